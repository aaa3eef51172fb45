import QtQuick
import Brantel.Kit

// The are-you-sure dialog whose confirm button waits for a countdown shown beside the title.
Item {
    id: root
    objectName: "countdownConfirmDialog"
    property var route
    property string titleKey
    property string message
    property var countdown
    implicitWidth: KitTheme.s(360)
    implicitHeight: column.implicitHeight + KitTheme.s(40)

    Column {
        id: column
        x: KitTheme.s(20)
        y: KitTheme.s(20)
        width: root.width - 2 * x
        spacing: KitTheme.s(12)
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, badge.height)
            TranslatedText {
                id: title
                objectName: "countdownTitle"
                width: parent.width - badge.width - KitTheme.s(8)
                key: root.titleKey
                font.pixelSize: KitTheme.titleSize
                font.weight: Font.Bold
            }
            Rectangle {
                id: badge
                objectName: "countdownBadge"
                anchors.right: parent.right
                visible: root.countdown.remainingSeconds > 0
                width: Math.max(height, badgeText.implicitWidth + KitTheme.s(12))
                height: badgeText.implicitHeight + KitTheme.s(6)
                radius: height / 2
                color: KitTheme.badge
                Text {
                    id: badgeText
                    objectName: "countdownBadgeText"
                    anchors.centerIn: parent
                    text: String(root.countdown.remainingSeconds)
                    color: KitTheme.white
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
                color: root.countdown.canConfirm ? KitTheme.accent : KitTheme.inactiveText
                onClicked: root.countdown.confirm()
            }
        }
    }
}
