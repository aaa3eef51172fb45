import QtQuick
import QtWebView
import Brantel.Company

// The live chat's web view, loaded by the support page once the engine is readied for it.
WebView {
    objectName: "liveChatView"
    url: LiveChat.chatPageUrl
}
