import QtQuick
import QtQuick.Controls
import Brantel.Shell

// Holds the app while its version is below the lowest one the backend
// accepts; it has no way to close.
Popup {
    id: dialog
    objectName: "updateDialog"
    modal: true
    closePolicy: Popup.NoAutoClose
    visible: AppVersion.updateDialogVisible
    anchors.centerIn: Overlay.overlay
    width: parent ? parent.width - 2 * AppTheme.fixed.spaceXl : 300
    padding: AppTheme.fixed.spaceXl
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250 } }

    background: Rectangle { color: AppTheme.surface; radius: AppTheme.radiusL }

    Column {
        width: parent.width
        spacing: AppTheme.fixed.spaceL
        Text {
            width: parent.width
            text: qsTr("update_required")
            font.bold: true
            font.pixelSize: AppTheme.fontTitle
            color: AppTheme.ink
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: qsTr("update_required_desc")
            font.pixelSize: AppTheme.fontBody
            color: AppTheme.ink
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "updateVersionButton"
            anchors.right: parent.right
            text: qsTr("update_version")
            onClicked: AppVersion.openUpdatePage()
        }
    }
}
