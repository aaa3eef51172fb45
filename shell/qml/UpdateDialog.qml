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
    width: parent ? parent.width - 48 : 300
    padding: 24
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250 } }

    background: Rectangle { color: "#FFFFFF"; radius: ScreenScale.size12 }

    Column {
        width: parent.width
        spacing: 16
        Text {
            width: parent.width
            text: qsTr("update_required")
            font.bold: true
            font.pixelSize: ScreenScale.size18
            color: "#383644"
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: qsTr("update_required_desc")
            font.pixelSize: ScreenScale.size14
            color: "#383644"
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
