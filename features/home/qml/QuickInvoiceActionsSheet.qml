import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Home

// The invoices that wait for a quick action: drafts to sign and incoming ones to process.
SheetScaffold {
    id: sheet
    objectName: "quickInvoiceActionsSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    Column {
        id: column
        y: AppTheme.spaceL
        width: sheet.width
        spacing: AppTheme.spaceS
        TranslatedText {
            x: AppTheme.spaceL
            key: "invoice_quick_actions_title"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        // Each entry opens its list of the invoices that wait, titled by the entry's label.
        Repeater {
            model: Home.quickInvoiceActions
            LabeledButton {
                id: entry
                required property var modelData
                objectName: "quickInvoiceAction_" + modelData.action
                width: column.width
                labelKey: modelData.labelKey
                badgeCount: modelData.badgeCount
                onPressed: () => Home.openQuickInvoiceActions(entry.modelData.action,
                                                              entry.modelData.labelKey,
                                                              entry.modelData.status)
            }
        }
    }
}
