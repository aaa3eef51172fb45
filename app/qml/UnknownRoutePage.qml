import QtQuick
import QtQuick.Controls
import Brantel.Shell

Page {
    objectName: "UnknownRoutePage"

    Column {
        anchors.centerIn: parent
        spacing: 16
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("page_not_found")
            font.pixelSize: 18
            color: "#383644"
        }
        Button {
            objectName: "backButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: Navigator.canPop()
            text: qsTr("back")
            onClicked: Navigator.pop()
        }
    }
}
