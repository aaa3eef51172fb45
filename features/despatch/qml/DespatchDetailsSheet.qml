import QtQuick
import Brantel.Shell
import Brantel.Kit

// Who made and last changed a despatch and when, and the provider's word on its status, with a
// button that asks the provider again; the rows follow the store's brief in place. The model is
// the DespatchDetailsModel of this opening; its status tone colours the round mark.
RecordDetailsSheet {
    objectName: "DespatchDetailsSheet"
    readonly property string tone: model ? model.statusTone : "badge"
    titleKey: "despatch_details"
    namePrefix: "despatchDetails"
    markName: "despatchDetailsStatusMark"
    markWidth: AppTheme.iconS
    markHeight: AppTheme.iconS
    markColor: tone === "primary" ? AppTheme.primary
                                  : tone === "badge" ? AppTheme.badge : AppTheme.accent
}
