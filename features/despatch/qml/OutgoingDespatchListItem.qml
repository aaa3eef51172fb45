import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// One outgoing despatch as its list shows it: the receiver, the number, the type and invoice
// mark, the receipt advice's state, the issue date, the status and whether it is invoiced. In
// its header form (the action sheet's header) it has no arrow and a tap does nothing.
Rectangle {
    id: card
    objectName: "outgoingDespatchCard"
    // The card of despatchCardRow.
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
            height: title.implicitHeight
            Text {
                id: title
                objectName: "despatchCardAct"
                width: parent.width - (arrow.visible ? arrow.width + AppTheme.spaceS : 0)
                text: card.despatch.actName ?? ""
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
            Text {
                id: arrow
                anchors.right: parent.right
                visible: !card.headerForm
                text: Icons.text("chevron_right")
                font.family: Icons.family
                font.pixelSize: AppTheme.fontTitle
                color: AppTheme.inactive
            }
        }
        Item {
            width: parent.width
            height: Math.max(docNo.implicitHeight, typeRow.implicitHeight)
            Text {
                id: docNo
                objectName: "despatchCardDocNo"
                text: card.despatch.docNo ?? ""
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Row {
                id: typeRow
                anchors.right: parent.right
                spacing: AppTheme.spaceXs
                Text {
                    objectName: "despatchCardInvoiceMark"
                    visible: card.despatch.hasInvoices === true
                    text: Icons.text("receipt")
                    font.family: Icons.family
                    font.pixelSize: AppTheme.fontBody
                    color: AppTheme.accent
                }
                TranslatedText {
                    objectName: "despatchCardType"
                    key: card.despatch.typeKey ?? ""
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
            }
        }
        Row {
            spacing: AppTheme.spaceXs
            visible: card.despatch.receiptWaiting === true || card.despatch.receiptImported === true
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: AppTheme.spaceS
                height: width
                radius: width / 2
                color: card.despatch.receiptWaiting === true ? AppTheme.primary : AppTheme.accent
            }
            TranslatedText {
                objectName: "despatchCardReceipt"
                key: card.despatch.receiptWaiting === true ? "despatch_has_waiting_receipt"
                                                      : "despatch_receipt_available"
                font.pixelSize: AppTheme.fontCaption
            }
        }
        Item {
            width: parent.width
            height: Math.max(date.implicitHeight, badges.implicitHeight)
            Text {
                id: date
                objectName: "despatchCardDate"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - badges.width - AppTheme.spaceS
                text: card.despatch.date ?? ""
                elide: Text.ElideRight
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Row {
                id: badges
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: AppTheme.spaceXs
                DespatchBadge {
                    objectName: "despatchCardStatus"
                    key: card.despatch.statusKey ?? ""
                    tone: card.despatch.statusTone ?? "accent"
                }
                DespatchBadge {
                    objectName: "despatchCardInvoiced"
                    key: card.despatch.hasInvoices === true ? "despatch_invoiced" : "despatch_not_invoiced"
                    tone: card.despatch.hasInvoices === true ? "accent" : "badge"
                }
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
