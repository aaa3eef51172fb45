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

    function openMessage(row) {
        Modals.openDialog(messageDialog, { title: row.title, message: row.message })
    }

    AppTopBar {
        id: topBar
        width: page.width
        title: "notifications"
        showMore: Notifications.unreadNotificationCount > 0
        moreGlyph: Icons.glyph("visibility")
        onMore: () => Notifications.markAllRead()
    }

    // The message dialog of a notification: the title and the message centred, a divider, and
    // the close bar across the dialog's foot.
    Component {
        id: messageDialog
        Item {
            id: dialog
            objectName: "notificationDialog"
            property var route
            property string title
            property string message
            // The host rounds the dialog's panel by this.
            readonly property real panelRadius: AppTheme.radiusXl
            // Enter closes it, as its one button does.
            readonly property var acceptAction: () => Modals.backStep()
            implicitWidth: AppTheme.dialogWidth
            implicitHeight: texts.y + texts.implicitHeight + AppTheme.gutter + divider.height
                            + closeBar.height
            Component.onCompleted: if (route) route.barrierColor = AppTheme.notificationScrim

            Column {
                id: texts
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: dialog.width - 2 * x
                spacing: AppTheme.spaceL
                TranslatedText {
                    objectName: "notificationDialogTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    key: dialog.title
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                    wrapMode: Text.Wrap
                }
                TranslatedText {
                    objectName: "notificationDialogMessage"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    key: dialog.message
                    font.pixelSize: AppTheme.fontLead
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                }
            }
            Rectangle {
                id: divider
                objectName: "notificationDialogDivider"
                y: texts.y + texts.implicitHeight + AppTheme.gutter
                width: dialog.width
                height: 1
                color: AppTheme.divider
            }
            Item {
                id: closeBar
                objectName: "notificationDialogClose"
                anchors.bottom: parent.bottom
                width: dialog.width
                height: AppTheme.notificationCloseBarHeight
                clip: true
                // Only the bottom corners are round: the top ones lie above the clip.
                Rectangle {
                    y: -radius
                    width: parent.width
                    height: parent.height + radius
                    radius: dialog.panelRadius
                    color: AppTheme.subtleFill
                }
                TranslatedText {
                    anchors.centerIn: parent
                    key: "close"
                    font.pixelSize: AppTheme.fontBody
                    font.weight: Font.DemiBold
                }
                TapArea {
                    anchors.fill: parent
                    onTapped: Modals.backStep()
                }
            }
        }
    }

    component Section: Column {
        id: section
        property string titleKey
        property var rows
        // The list's scroll position: a row swiped open closes as soon as the list scrolls.
        property real scrollY: 0
        // Opens the message dialog of a row.
        property var openMessage: null
        objectName: "notificationSection_" + titleKey
        visible: rows.count > 0
        width: parent ? parent.width : 0
        spacing: AppTheme.spaceS
        TranslatedText {
            key: section.titleKey
            font.pixelSize: AppTheme.fontLead
            font.weight: Font.Bold
        }
        Column {
            width: section.width
            Repeater {
                model: section.rows
                // A notification's row over its divider; an unread one slides sideways to
                // uncover the eye that marks it read.
                Item {
                    id: notificationRow
                    required property var row
                    objectName: "notification_" + row.id
                    width: section.width
                    height: swipe.height + rowDivider.height
                    onRowChanged: if (row.isRead) swipe.close()

                    Flickable {
                        id: swipe
                        readonly property real actionWidth: width * 0.15
                        width: parent.width
                        height: tile.height
                        contentWidth: width + (notificationRow.row.isRead ? 0 : actionWidth)
                        contentHeight: height
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        interactive: !notificationRow.row.isRead
                        clip: true
                        onMovementEnded: settle.restart()
                        function close() {
                            settle.stop()
                            contentX = 0
                        }

                        Connections {
                            target: section
                            function onScrollYChanged() { swipe.close() }
                        }
                        NumberAnimation {
                            id: settle
                            target: swipe
                            property: "contentX"
                            to: swipe.contentX > swipe.actionWidth / 2 ? swipe.actionWidth : 0
                            duration: 150
                        }
                        PressScaleButton {
                            id: tile
                            objectName: "notificationTile"
                            width: swipe.width
                            height: Math.max(AppTheme.rowHeight, tileTexts.implicitHeight)
                            onPressed: () => {
                                swipe.close()
                                section.openMessage(notificationRow.row)
                                if (!notificationRow.row.isRead)
                                    Notifications.markRead(notificationRow.row.id)
                            }
                            Item {
                                width: tile.width
                                height: tile.height
                                Column {
                                    id: tileTexts
                                    x: AppTheme.spaceS
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - x - AppTheme.spaceS
                                           - (unreadDot.visible ? unreadDot.width + AppTheme.spaceS : 0)
                                    TranslatedText {
                                        objectName: "notificationTitle"
                                        width: parent.width
                                        key: notificationRow.row.title
                                        font.pixelSize: AppTheme.fontLead
                                        font.weight: Font.DemiBold
                                    }
                                    Text {
                                        objectName: "notificationDate"
                                        visible: text.length > 0
                                        width: parent.width
                                        text: notificationRow.row.dateText
                                        color: AppTheme.secondaryText
                                        font.pixelSize: AppTheme.fontCaption
                                        elide: Text.ElideRight
                                    }
                                    Item { width: 1; height: AppTheme.spaceXxs }
                                    TranslatedText {
                                        objectName: "notificationMessage"
                                        width: parent.width
                                        key: notificationRow.row.message
                                        color: AppTheme.secondaryText
                                        font.pixelSize: AppTheme.fontBody
                                        wrapMode: Text.Wrap
                                        elide: Text.ElideNone
                                        maximumLineCount: 4
                                        clip: true
                                    }
                                }
                                Rectangle {
                                    id: unreadDot
                                    objectName: "unreadDot"
                                    visible: !notificationRow.row.isRead
                                    anchors.right: parent.right
                                    anchors.rightMargin: AppTheme.spaceS
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: AppTheme.notificationDotSize
                                    height: width
                                    radius: width / 2
                                    color: AppTheme.accent
                                }
                            }
                        }
                        Rectangle {
                            objectName: "notificationAction"
                            visible: !notificationRow.row.isRead && swipe.contentX > 0
                            x: swipe.width
                            width: swipe.actionWidth
                            height: tile.height
                            radius: AppTheme.notificationActionRadius
                            color: "transparent"
                            AppIconButton {
                                objectName: "notificationMarkRead_" + notificationRow.row.id
                                anchors.centerIn: parent
                                glyph: Icons.glyph("visibility")
                                color: AppTheme.ink
                                onClicked: {
                                    swipe.close()
                                    Notifications.markRead(notificationRow.row.id)
                                }
                            }
                        }
                    }
                    Rectangle {
                        id: rowDivider
                        objectName: "notificationDivider"
                        y: swipe.height
                        width: parent.width
                        height: AppTheme.notificationDividerThickness
                        color: AppTheme.divider
                        // Thinner than a pixel: without it a line between pixel rows is not drawn.
                        antialiasing: true
                    }
                }
            }
        }
    }

    Flickable {
        id: list
        objectName: "notificationsList"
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
            Section {
                titleKey: "today"
                rows: Notifications.todaysNotifications
                scrollY: list.contentY
                openMessage: page.openMessage
            }
            Section {
                titleKey: "this_week_date"
                rows: Notifications.thisWeeksNotifications
                scrollY: list.contentY
                openMessage: page.openMessage
            }
            Section {
                titleKey: "this_month"
                rows: Notifications.thisMonthsNotifications
                scrollY: list.contentY
                openMessage: page.openMessage
            }
        }
        EmptyState {
            objectName: "notificationsEmpty"
            // Nothing is said before a read has answered; a failed one is told, not taken for none.
            visible: Notifications.isEmpty && (Notifications.answered || Notifications.readFailed)
            message: Notifications.readFailed ? "list_unread" : "no_data_found"
            y: AppTheme.notificationsEmptyTop
            width: list.width
        }
    }
}
