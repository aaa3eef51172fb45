import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The live chat with the current company as the visitor; it opens in the user's browser.
Rectangle {
    id: page
    objectName: "SupportPage"
    color: AppTheme.surface

    AppTopBar {
        id: topBar
        width: page.width
        title: "support"
    }
    Column {
        anchors.top: topBar.bottom
        anchors.topMargin: AppTheme.spaceXxl
        x: AppTheme.spaceL
        width: page.width - 2 * x
        spacing: AppTheme.spaceL
        Text {
            objectName: "supportVisitorName"
            width: parent.width
            text: LiveChat.visitorName
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontLead
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "supportVisitorEmail"
            width: parent.width
            visible: text.length > 0
            text: LiveChat.visitorEmail
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontBody
        }
        AppButton {
            objectName: "openLiveChatButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width * 0.6
            key: "open_in_browser"
            onClicked: LiveChat.open()
        }
    }
}
