import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brantel.App

// The landing page after login.
Page {
    objectName: "HomePage"
    // The consents not yet given are asked as soon as home opens.
    Component.onCompleted: KvkkScreens.startHomeConsentCheck()
    background: Rectangle { color: "#FFFFFF" }

    header: ToolBar {
        background: Rectangle { color: "#FFFFFF" }
        RowLayout {
            anchors.fill: parent
            Label {
                Layout.leftMargin: 16
                Layout.fillWidth: true
                text: "BrantelOne"
                font.bold: true
                font.pixelSize: ScreenScale.size18
                color: "#383644"
            }
            ToolButton {
                objectName: "logoutButton"
                text: qsTr("logout")
                onClicked: Auth.signOut()
            }
        }
    }

    Label {
        anchors.centerIn: parent
        text: qsTr("welcome")
        font.pixelSize: ScreenScale.size20
        color: "#383644"
    }
}
