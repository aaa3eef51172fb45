import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit

// "/html-viewer": an HTML document from outside, shown without scripts or pictures from
// elsewhere; its links open in the user's browser.
Rectangle {
    id: page
    objectName: "HtmlViewerPage"
    readonly property string html: Viewers.htmlArgument(Navigator.arguments())
    color: AppTheme.surface

    AppTopBar {
        id: bar
        width: page.width
    }
    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: page.width
        contentWidth: width
        contentHeight: document.implicitHeight + AppTheme.s(32)
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Text {
            id: document
            objectName: "htmlDocument"
            x: AppTheme.s(16)
            y: AppTheme.s(16)
            width: page.width - 2 * x
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            text: Viewers.htmlForDisplay(page.html)
            onLinkActivated: link => Viewers.openExternally(link)
        }
    }
}
