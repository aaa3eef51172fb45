import QtQuick
import Brantel.Shell
import Brantel.Kit

// The page of a route the table does not know, in the look of the other pages: the app's bar,
// the kit's empty state and a way back.
Rectangle {
    id: page
    objectName: "UnknownRoutePage"
    color: AppTheme.surface
    readonly property bool canGoBack: Navigator.canPop()

    AppTopBar {
        id: bar
        width: page.width
        hideBack: !page.canGoBack
    }

    Item {
        anchors.top: bar.bottom
        anchors.bottom: page.bottom
        width: page.width
        Column {
            anchors.centerIn: parent
            width: parent.width - 2 * AppTheme.spaceXl
            spacing: AppTheme.spaceXl
            EmptyState {
                objectName: "unknownRouteMessage"
                width: parent.width
                message: "page_not_found"
            }
            AppButton {
                objectName: "backButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, AppTheme.s(240))
                visible: page.canGoBack
                key: "back"
                onClicked: Navigator.pop()
            }
        }
    }
}
