import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// Asks for one consent the user has not given: read its text, accept it, or refuse it and
// end the session.
Item {
    id: root
    objectName: "kvkkConsentDialog"
    property var route
    property int consentId
    property string title
    implicitWidth: AppTheme.dialogWidth
    // The dialog opens on its accept button: Enter accepts, Tab walks the others.
    Component.onCompleted: acceptButton.takeKeyboard()
    implicitHeight: Math.min(column.implicitHeight + 2 * AppTheme.gutter,
                             (root.Window.window ? root.Window.window.height : 800) * 0.85)

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * AppTheme.gutter
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: AppTheme.gutter
            y: AppTheme.gutter
            width: root.width - 2 * x
            spacing: AppTheme.spaceM
            TranslatedText {
                objectName: "kvkkDialogTitle"
                width: parent.width
                key: root.title
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
            Text {
                objectName: "kvkkDialogMessage"
                width: parent.width
                // Read again when the language changes.
                text: Language.revision >= 0 ? KvkkScreens.consentMessage(root.title) : ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
            }
            AppTextButton {
                objectName: "kvkkReadButton"
                anchors.horizontalCenter: parent.horizontalCenter
                key: "kvkk_read"
                color: AppTheme.accent
                onClicked: KvkkScreens.readFromDialog(root.consentId)
            }
            Item {
                width: parent.width
                height: acceptButton.implicitHeight
                AppTextButton {
                    objectName: "kvkkDontAcceptButton"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    key: "dont_accept"
                    onClicked: KvkkScreens.refuseFromDialog()
                }
                AppButton {
                    id: acceptButton
                    objectName: "kvkkAcceptButton"
                    anchors.right: parent.right
                    key: "accept"
                    onClicked: KvkkScreens.acceptFromDialog(root.consentId)
                }
            }
        }
    }
}
