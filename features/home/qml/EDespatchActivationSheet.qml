import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Home

// Asks for e-despatch for the company, or says that the request is under way.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "eDespatchActivationSheet"
    property bool requested: false
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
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
            id: mainButton
            objectName: "eDespatchApplyNow"
            visible: !sheet.requested
            width: parent.width
            height: AppTheme.controlHeight
            key: "apply_now"
            onClicked: Home.requestDespatchActivation()
        }
    }
}
