import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// One incoming despatch as its list shows it: the sender and the number, the total when there
// is one, the issue date and the status. In its header form it has no arrow and ignores taps.
Rectangle {
    id: card
    objectName: "incomingDespatchCard"
    property var despatch: ({})
    property bool headerForm: false
    property var onTap: null
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceM
    radius: AppTheme.radiusM
    color: AppTheme.surface
    border.width: 1
    border.color: AppTheme.border
    scale: tap.pressed ? 0.8 : 1
    Behavior on scale { NumberAnimation { duration: 200 } }

    Column {
        id: column
        x: AppTheme.spaceM
        anchors.verticalCenter: parent.verticalCenter
        width: card.width - 2 * x
        spacing: AppTheme.spaceXs
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, right.implicitHeight)
            Text {
                id: title
                objectName: "despatchCardAct"
                width: parent.width - right.width - AppTheme.spaceS
                text: card.despatch.actName ?? ""
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.Bold
            }
            Row {
                id: right
                anchors.right: parent.right
                spacing: AppTheme.spaceXs
                Text {
                    objectName: "despatchCardDocNo"
                    text: card.despatch.docNo ?? ""
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
                Text {
                    visible: !card.headerForm
                    text: Icons.text("chevron_right")
                    font.family: Icons.family
                    font.pixelSize: AppTheme.fontTitle
                    color: AppTheme.inactive
                }
            }
        }
        AmountText {
            objectName: "despatchCardTotal"
            visible: (card.despatch.total ?? 0) > 0
            amount: card.despatch.total ?? 0
            symbol: ""
            pixelSize: AppTheme.fontBody
        }
        Item {
            width: parent.width
            height: Math.max(date.implicitHeight, status.implicitHeight)
            Text {
                id: date
                objectName: "despatchCardDate"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - status.width - AppTheme.spaceS
                text: card.despatch.date ?? ""
                elide: Text.ElideRight
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            DespatchBadge {
                id: status
                objectName: "despatchCardStatus"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                key: card.despatch.statusKey ?? ""
                tone: card.despatch.statusTone ?? "accent"
            }
        }
    }
    TapArea {
        id: tap
        anchors.fill: parent
        enabled: !card.headerForm || card.onTap !== null
        onTapped: if (card.onTap) card.onTap()
    }
}
