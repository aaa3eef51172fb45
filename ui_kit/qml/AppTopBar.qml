import QtQuick
import Brantel.Shell
import Brantel.Kit

// The bar of nearly every page: back, the title (or the company switch), the bell with its
// unread badge and the more button.
Rectangle {
    id: bar
    objectName: "appTopBar"
    property var onBack: null
    property bool showNotifications: false
    property bool showMore: false
    property bool hideBack: false
    property bool companySwitchTitle: false
    // The company switch element, shown instead of the title for a user of several companies.
    property Component companySwitch: null
    property string title
    property int moreGlyph: Icons.glyph("more_vert")
    property url moreSource
    property var onMore: null
    readonly property bool showsCompanySwitch: companySwitchTitle && companySwitch !== null
                                               && TopBarSources.companyCount > 1
    implicitHeight: AppTheme.s(72)
    color: AppTheme.primary

    Row {
        anchors.fill: parent
        anchors.leftMargin: AppTheme.spaceXs
        anchors.rightMargin: AppTheme.spaceXs
        spacing: 0
        AppIconButton {
            id: backButton
            objectName: "topBarBack"
            visible: !bar.hideBack
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.glyph("arrow_back")
            iconSize: AppTheme.s(24)
            color: AppTheme.inkOnPrimary
            unthrottled: true
            onClicked: bar.onBack ? bar.onBack() : Modals.backStep()
            opacity: 0
            transform: Translate { id: slide; x: -100 }
            Component.onCompleted: enter.start()
            ParallelAnimation {
                id: enter
                NumberAnimation { target: backButton; property: "opacity"; to: 1; duration: 600
                                  easing.type: Easing.Bezier
                                  easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
                NumberAnimation { target: slide; property: "x"; to: 0; duration: 600
                                  easing.type: Easing.Bezier
                                  easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
            }
        }
        // The back button's focus ring keeps clear of the title.
        Item { width: backButton.visible ? AppTheme.spaceS : 0; height: 1 }
        Item {
            id: titleRow
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (backButton.visible ? backButton.width + AppTheme.spaceS : 0)
                   - (bell.visible ? bell.width + AppTheme.s(8) : 0)
                   - (more.visible ? more.width : 0)
            height: parent.height
            Row {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: AppTheme.spaceS
                visible: !bar.showsCompanySwitch
                TranslatedText {
                    objectName: "topBarTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - (spinner.visible ? spinner.width + parent.spacing : 0) - (progress.visible ? progress.width + parent.spacing : 0))
                    key: bar.title.length > 0 ? bar.title : TopBarSources.defaultTitle
                    color: AppTheme.inkOnPrimary
                    font.pixelSize: AppTheme.fontLead
                    font.weight: Font.DemiBold
                }
                BusyIndicatorDot {
                    id: spinner
                    objectName: "topBarArchiveLoading"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: TopBarSources.archiveZipLoading
                }
                TranslatedText {
                    id: progress
                    objectName: "topBarArchiveProgress"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: TopBarSources.archiveZipLoading && text.length > 0
                    text: TopBarSources.archiveZipProgress
                    color: AppTheme.inkOnPrimary
                    font.pixelSize: AppTheme.fontCaption
                }
            }
            // The switch keeps its own size, centred on the bar's height.
            Loader {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                active: bar.showsCompanySwitch
                sourceComponent: bar.companySwitch
            }
        }
        Item {
            id: bell
            objectName: "topBarBell"
            visible: bar.showNotifications
            width: bellButton.width
            height: parent.height
            AppIconButton {
                id: bellButton
                anchors.verticalCenter: parent.verticalCenter
                glyph: Icons.glyph("notifications")
                iconSize: AppTheme.s(28)
                color: AppTheme.inkOnPrimary
                onClicked: {
                    TopBarSources.loadNotifications()
                    Navigator.pushNamed("/notifications-list")
                }
            }
            Rectangle {
                id: badge
                objectName: "notificationBadge"
                visible: TopBarSources.unreadNotificationCount > 0
                // Each time it is shown it slides down into its place over 500 ms.
                transform: Translate { id: badgeSlide }
                onVisibleChanged: if (visible) badgeSlideIn.restart()
                Component.onCompleted: if (visible) badgeSlideIn.restart()
                NumberAnimation {
                    id: badgeSlideIn
                    target: badgeSlide
                    property: "y"
                    from: -badge.height
                    to: 0
                    duration: 500
                    easing.type: Easing.OutCubic
                }
                x: bellButton.x + bellButton.width - width / 2 + AppTheme.s(2)
                y: bellButton.y - AppTheme.s(4)
                width: Math.max(badgeText.implicitWidth + 10, height)
                height: badgeText.implicitHeight + 10
                radius: height / 2
                color: AppTheme.errorInk
                Text {
                    id: badgeText
                    objectName: "notificationBadgeText"
                    anchors.centerIn: parent
                    text: TopBarSources.unreadNotificationCount
                    color: AppTheme.inkOnPrimary
                    font.pixelSize: AppTheme.fontMicro
                }
            }
        }
        Item { width: bell.visible ? AppTheme.s(8) : 0; height: 1 }
        AppIconButton {
            id: more
            objectName: "topBarMore"
            visible: bar.showMore
            anchors.verticalCenter: parent.verticalCenter
            glyph: bar.moreSource.toString().length > 0 ? 0 : bar.moreGlyph // qmllint disable type
            source: bar.moreSource
            iconSize: AppTheme.s(28)
            color: AppTheme.inkOnPrimary
            onClicked: bar.onMore ? bar.onMore() : Navigator.pushNamed("/user-settings")
        }
    }
}
