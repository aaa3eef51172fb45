import QtQuick
import Brantel.Shell
import Brantel.Kit

// The are-you-sure dialog whose confirm button waits for a countdown shown beside the title.
Item {
    id: root
    objectName: "countdownConfirmDialog"
    property var route
    property string titleKey
    property string message
    property var countdown
    implicitWidth: AppTheme.s(360)
    implicitHeight: column.implicitHeight + AppTheme.s(40)

    Column {
        id: column
        x: AppTheme.s(20)
        y: AppTheme.s(20)
        width: root.width - 2 * x
        spacing: AppTheme.spaceM
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, badge.height)
            TranslatedText {
                id: title
                objectName: "countdownTitle"
                width: parent.width - badge.width - AppTheme.s(8)
                key: root.titleKey
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            Rectangle {
                id: badge
                objectName: "countdownBadge"
                anchors.right: parent.right
                visible: root.countdown.remainingSeconds > 0
                width: Math.max(height, badgeText.implicitWidth + AppTheme.s(12))
                height: badgeText.implicitHeight + AppTheme.s(6)
                radius: height / 2
                color: AppTheme.badge
                Text {
                    id: badgeText
                    objectName: "countdownBadgeText"
                    anchors.centerIn: parent
                    text: String(root.countdown.remainingSeconds)
                    color: AppTheme.inkOnPrimary
                    font.weight: Font.DemiBold
                }
            }
        }
        Flickable {
            width: parent.width
            height: Math.min(body.implicitHeight,
                             (root.Window.window ? root.Window.window.height : 800) * 0.5)
            contentHeight: body.implicitHeight
            clip: true
            TranslatedText {
                id: body
                objectName: "countdownMessage"
                width: parent.width
                key: root.message
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
        }
        Row {
            anchors.right: parent.right
            AppTextButton {
                objectName: "countdownCancel"
                key: "cancel"
                onClicked: root.route.close()
            }
            AppTextButton {
                objectName: "countdownOk"
                key: "okey"
                color: root.countdown.canConfirm ? AppTheme.accent : AppTheme.inactive
                onClicked: root.countdown.confirm()
            }
        }
    }
}
