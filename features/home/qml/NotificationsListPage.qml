import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Home

// The user's notifications of today, this week and the last month; a tap reads one and marks
// it read, the eye marks them all.
Rectangle {
    id: page
    objectName: "NotificationsListPage"
    color: AppTheme.surface

    AppTopBar {
        id: topBar
        width: page.width
        title: "notifications"
        showMore: Notifications.unreadNotificationCount > 0
        moreGlyph: Icons.glyph("visibility")
        onMore: () => Notifications.markAllRead()
    }

    component Section: Column {
        id: section
        property string titleKey
        property var rows
        objectName: "notificationSection_" + titleKey
        visible: rows.count > 0
        width: parent ? parent.width : 0
        spacing: AppTheme.spaceS
        TranslatedText {
            key: section.titleKey
            font.pixelSize: AppTheme.fontLead
            font.weight: Font.Bold
        }
        Repeater {
            model: section.rows
            // A row that an unread notification lets slide sideways, uncovering its eye.
            Flickable {
                id: tile
                required property var row
                readonly property real actionWidth: AppTheme.actionWidth
                objectName: "notification_" + row.id
                width: section.width
                height: card.height
                contentWidth: width + (row.isRead ? 0 : actionWidth)
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                interactive: !row.isRead
                clip: true
                onMovementEnded: settle.restart()
                onRowChanged: if (row.isRead) contentX = 0

                NumberAnimation {
                    id: settle
                    target: tile
                    property: "contentX"
                    to: tile.contentX > tile.actionWidth / 2 ? tile.actionWidth : 0
                    duration: 150
                }
                Rectangle {
                    id: card
                    width: tile.width
                    height: tileColumn.implicitHeight + 2 * AppTheme.spaceM
                    radius: AppTheme.radiusM
                    color: AppTheme.surface
                    border.color: AppTheme.border
                    Rectangle {
                        objectName: "unreadDot"
                        visible: !tile.row.isRead
                        x: AppTheme.spaceS
                        y: AppTheme.spaceM + AppTheme.spaceXs
                        width: AppTheme.spaceS
                        height: width
                        radius: width / 2
                        color: AppTheme.badge
                    }
                    Column {
                        id: tileColumn
                        x: AppTheme.spaceXl
                        y: AppTheme.spaceM
                        width: parent.width - x - AppTheme.spaceM
                        spacing: AppTheme.spaceXs
                        TranslatedText { width: parent.width; key: tile.row.title; font.weight: Font.DemiBold }
                        Text {
                            visible: text.length > 0
                            text: tile.row.dateText
                            color: AppTheme.secondaryText
                            font.pixelSize: AppTheme.fontCaption
                        }
                        TranslatedText {
                            width: parent.width
                            key: tile.row.message
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            maximumLineCount: 4
                        }
                    }
                    TapArea {
                        anchors.fill: parent
                        onTapped: {
                            tile.contentX = 0
                            Modals.confirm({ titleKey: tile.row.title, contentKey: tile.row.message,
                                             showCancel: false, okKey: "close" })
                            if (!tile.row.isRead)
                                Notifications.markRead(tile.row.id)
                        }
                    }
                }
                Rectangle {
                    visible: !tile.row.isRead && tile.contentX > 0
                    x: tile.width
                    width: tile.actionWidth
                    height: card.height
                    radius: AppTheme.radiusM
                    color: AppTheme.action
                    AppIconButton {
                        objectName: "notificationMarkRead_" + tile.row.id
                        anchors.centerIn: parent
                        glyph: Icons.glyph("visibility")
                        color: AppTheme.surface
                        onClicked: {
                            tile.contentX = 0
                            Notifications.markRead(tile.row.id)
                        }
                    }
                }
            }
        }
    }

    Flickable {
        id: list
        anchors.top: topBar.bottom
        anchors.bottom: page.bottom
        width: page.width
        contentHeight: column.implicitHeight + 2 * AppTheme.spaceL
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (contentY < -AppTheme.pullToReload) Notifications.refresh()
        Column {
            id: column
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: list.width - 2 * x
            spacing: AppTheme.spaceL
            Section { titleKey: "today"; rows: Notifications.todaysNotifications }
            Section { titleKey: "this_week_date"; rows: Notifications.thisWeeksNotifications }
            Section { titleKey: "this_month"; rows: Notifications.thisMonthsNotifications }
        }
        EmptyState {
            objectName: "notificationsEmpty"
            visible: Notifications.isEmpty
            y: AppTheme.notificationsEmptyTop
            width: list.width
        }
    }
}
