import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Home

// Asks for e-despatch for the company, or says that the request is under way.
Item {
    id: sheet
    objectName: "eDespatchActivationSheet"
    property var route
    property bool requested: false
    implicitHeight: column.implicitHeight + AppTheme.s(32)
    Keys.onEscapePressed: sheet.route.close()

    Column {
        id: column
        x: AppTheme.s(16)
        y: AppTheme.s(16)
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        Row {
            spacing: AppTheme.spaceS
            Text {
                text: Icons.text("info")
                font.family: Icons.family
                font.pixelSize: AppTheme.fontXLarge
                color: sheet.requested ? AppTheme.action : AppTheme.badge
            }
            TranslatedText {
                objectName: "eDespatchTitle"
                key: sheet.requested ? "e_despatch_activation_request_in_progress"
                                     : "e_despatch_activation_required"
                font.pixelSize: AppTheme.fontLead
                font.weight: Font.Bold
            }
        }
        TranslatedText {
            width: parent.width
            key: sheet.requested ? "e_despatch_activation_request_in_progress_desc"
                                 : "e_despatch_activation_required_desc"
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
        AppButton {
            objectName: "eDespatchApplyNow"
            visible: !sheet.requested
            width: parent.width
            height: AppTheme.s(48)
            key: "apply_now"
            onClicked: Home.requestDespatchActivation()
        }
    }
}
