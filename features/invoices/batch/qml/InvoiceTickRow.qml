import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// An invoice row with a tick box in a bordered card: the act name (with the document number
// when asked), the total and the type, the issue date and the status badge. The card shrinks
// while pressed; the tick box takes its own taps.
Item {
    id: row
    required property var invoice
    property var onPressed: null
    property bool ticked: false
    property bool showDocNo: false
    property color statusFill: AppTheme.idleFill
    property color statusInk: AppTheme.ink
    property var onTick: null
    property string tickName: "tick_" + row.invoice.id
    implicitHeight: card.height

    Rectangle {
        id: card
        width: row.width
        height: content.implicitHeight + 2 * AppTheme.spaceM
        radius: AppTheme.radiusM
        color: AppTheme.surface
        border.color: AppTheme.border
        border.width: 1
        scale: area.pressed ? 0.8 : 1.0
        Behavior on scale { NumberAnimation { duration: 200 } }
        TapArea {
            id: area
            objectName: "card_" + row.invoice.id
            anchors.fill: parent
            radius: card.radius
            highlightColor: "transparent"
            onTapped: if (row.onPressed) row.onPressed()
        }
        AppIconButton {
            id: tick
            objectName: row.tickName
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            unthrottled: true
            glyph: row.ticked ? Icons.glyph("check_box") : Icons.glyph("check_box_outline_blank")
            color: row.ticked ? AppTheme.accent : AppTheme.inactive
            onClicked: if (row.onTick) row.onTick()
        }
        Column {
            id: content
            anchors.left: tick.right
            anchors.right: parent.right
            anchors.rightMargin: AppTheme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            spacing: AppTheme.spaceXs
            Item {
                width: parent.width
                height: Math.max(name.implicitHeight, docNo.implicitHeight)
                Text {
                    id: name
                    width: parent.width - (docNo.visible ? docNo.implicitWidth + AppTheme.spaceS : 0)
                    text: row.invoice.actName
                    maximumLineCount: 2
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                    font.pixelSize: AppTheme.fontBody
                    font.weight: Font.DemiBold
                    color: AppTheme.ink
                }
                Text {
                    id: docNo
                    anchors.right: parent.right
                    visible: row.showDocNo
                    text: row.invoice.docNo
                    font.pixelSize: AppTheme.fontCaption
                    color: AppTheme.secondaryText
                }
            }
            Item {
                width: parent.width
                height: Math.max(amount.implicitHeight, type.implicitHeight)
                AmountText {
                    id: amount
                    amount: row.invoice.total
                    currencyId: row.invoice.currencyId >= 0 ? row.invoice.currencyId : undefined
                    pixelSize: AppTheme.fontLead
                }
                TranslatedText {
                    id: type
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    key: InvoiceRowLabels.typeKey(row.invoice.type)
                    font.pixelSize: AppTheme.fontCaption
                    color: AppTheme.secondaryText
                }
            }
            Item {
                width: parent.width
                height: Math.max(issued.implicitHeight, badge.height)
                Text {
                    id: issued
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.invoice.issued
                    font.pixelSize: AppTheme.fontCaption
                    color: AppTheme.secondaryText
                }
                Rectangle {
                    id: badge
                    objectName: "status_" + row.invoice.id
                    anchors.right: parent.right
                    visible: statusText.text.length > 0
                    width: statusText.implicitWidth + 2 * AppTheme.spaceS
                    height: statusText.implicitHeight + AppTheme.spaceXsPlus
                    radius: AppTheme.pillRadius
                    color: row.statusFill
                    TranslatedText {
                        id: statusText
                        anchors.centerIn: parent
                        key: InvoiceRowLabels.statusKey(row.invoice.status)
                        font.pixelSize: AppTheme.fontCaption
                        color: row.statusInk
                    }
                }
            }
        }
    }
}
