import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The outside live chat inside the app, with the current company as the visitor. The web view
// is loaded by address, so that its engine loads when the page opens and not with the app.
Rectangle {
    id: page
    objectName: "SupportPage"
    color: AppTheme.surface

    AppTopBar {
        id: topBar
        width: page.width
        title: "support"
    }
    Loader {
        id: chat
        anchors.top: topBar.bottom
        anchors.left: page.left
        anchors.right: page.right
        anchors.bottom: page.bottom
        active: false
        source: "LiveChatView.qml"
        Component.onCompleted: {
            LiveChat.readyView()
            chat.active = true
        }
    }
}
