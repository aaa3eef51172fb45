import QtQuick
import Brantel.Shell
import Brantel.Kit

// A link: the desktop app has no web view of its own, so the link opens in the user's browser;
// the more button shares it.
Rectangle {
    id: viewer
    objectName: "webLinkViewer"
    property string link
    color: AppTheme.surface

    AppTopBar {
        id: bar
        width: viewer.width
        showMore: true
        moreSource: "qrc:/brantel/assets/icons/share.svg"
        onMore: () => Viewers.shareLink(viewer.link)
    }
    Column {
        anchors.top: bar.bottom
        anchors.topMargin: AppTheme.spaceXxl
        x: AppTheme.s(16)
        width: viewer.width - 2 * x
        spacing: AppTheme.spaceL
        Text {
            objectName: "webLinkText"
            width: parent.width
            text: viewer.link
            wrapMode: Text.WrapAnywhere
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.primary
            font.pixelSize: AppTheme.fontLead
            font.weight: Font.DemiBold
        }
        AppButton {
            objectName: "openLinkButton"
            anchors.horizontalCenter: parent.horizontalCenter
            key: "open_in_browser"
            onClicked: Viewers.openExternally(viewer.link)
        }
    }
}
