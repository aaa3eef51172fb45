import QtQuick
import QtQuick.Controls
import Brantel.Shell

Page {
    objectName: "UnknownRoutePage"

    Column {
        anchors.centerIn: parent
        spacing: AppTheme.fixed.spaceL
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("page_not_found")
            font.pixelSize: AppTheme.fixed.fontTitle
            color: AppTheme.ink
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
