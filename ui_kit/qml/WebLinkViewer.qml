import QtQuick
import Brantel.Kit

// A link: the desktop app has no web view of its own, so the link opens in the user's browser;
// the more button shares it.
Rectangle {
    id: viewer
    objectName: "webLinkViewer"
    property string link
    color: "#FFFFFF"

    AppTopBar {
        id: bar
        width: viewer.width
        showMore: true
        moreSource: "qrc:/brantel/assets/icons/share.svg"
        onMore: () => Viewers.shareLink(viewer.link)
    }
    Column {
        anchors.top: bar.bottom
        anchors.topMargin: KitTheme.s(32)
        x: KitTheme.s(16)
        width: viewer.width - 2 * x
        spacing: KitTheme.s(16)
        Text {
            objectName: "webLinkText"
            width: parent.width
            text: viewer.link
            wrapMode: Text.WrapAnywhere
            horizontalAlignment: Text.AlignHCenter
            color: KitTheme.barBlue
            font.pixelSize: KitTheme.s(16)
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
