import QtQuick
import Brantel.Shell
import Brantel.Kit

// "/viewer": a written document, or a link when the argument is a text.
Item {
    id: page
    objectName: "ViewerPage"
    readonly property var routeArguments: Navigator.arguments()
    readonly property bool isLink: Viewers.isLink(routeArguments)

    Loader {
        anchors.fill: parent
        sourceComponent: page.isLink ? linkViewer : documentViewer
    }
    Component {
        id: documentViewer
        DocumentFileViewer { viewerArguments: page.routeArguments }
    }
    Component {
        id: linkViewer
        WebLinkViewer { link: page.routeArguments }
    }
}
