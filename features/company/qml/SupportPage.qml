import QtQuick
import QtWebView
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The outside live chat inside the app, with the current company as the visitor.
Rectangle {
    id: page
    objectName: "SupportPage"
    color: AppTheme.surface

    AppTopBar {
        id: topBar
        width: page.width
        title: "support"
    }
    WebView {
        objectName: "liveChatView"
        anchors.top: topBar.bottom
        anchors.left: page.left
        anchors.right: page.right
        anchors.bottom: page.bottom
        url: LiveChat.chatPageUrl
    }
}
