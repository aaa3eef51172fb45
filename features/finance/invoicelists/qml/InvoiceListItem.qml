import QtQuick
import Brantel.Shell
import Brantel.Kit

// One invoice of the sales or purchase list: the act and document number, the amount and type,
// the issue date with the status and payment chips. In export mode a check box picks it (only
// an exportable one; the others are greyed). As a header it has no chevron and takes a tap only
// when given `onTap`.
Item {
    id: item
    // invoiceListRow's map, with `selected`.
    required property var row
    property bool headerMode: false
    property bool exportMode: false
    property bool wideRightInset: false
    // The room kept free at the right of the text (for a button laid over the card's corner).
    property real rightInset: wideRightInset ? AppTheme.spaceXl : AppTheme.spaceM
    property var onTap: null
    property var onPick: null
    implicitHeight: card.height + AppTheme.spaceS

    function toneColor(tone) {
        switch (tone) {
        case "negative": return AppTheme.badge
        case "partial": return AppTheme.amber
        case "waiting": return AppTheme.primary
        default: return AppTheme.accent
        }
    }

    Rectangle {
        id: card
        objectName: "invoiceListCard_" + item.row.id
        x: AppTheme.spaceL
        width: item.width - 2 * x
        height: content.implicitHeight + 2 * AppTheme.spaceM
        radius: AppTheme.radiusM
        color: item.exportMode && !item.row.exportable ? AppTheme.unavailableFill : AppTheme.surface
        border.color: AppTheme.border
        border.width: 1
        scale: area.pressed ? 0.8 : 1.0
        Behavior on scale { NumberAnimation { duration: 200 } }
        TapArea {
            id: area
            anchors.fill: parent
            radius: card.radius
            highlightColor: "transparent"
            enabled: !item.headerMode || !!item.onTap
            onTapped: if (item.onTap) item.onTap()
        }
        AppIconButton {
            id: pick
            objectName: "invoicePick_" + item.row.id
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            visible: item.exportMode && item.row.exportable
            width: visible ? implicitWidth : 0
            unthrottled: true
            glyph: item.row.selected ? Icons.glyph("check_box") : Icons.glyph("check_box_outline_blank")
            color: item.row.selected ? AppTheme.primary : AppTheme.inactive
            onClicked: if (item.onPick) item.onPick()
        }
        Column {
            id: content
            anchors.left: pick.right
            anchors.leftMargin: AppTheme.spaceM
            anchors.right: parent.right
            anchors.rightMargin: item.rightInset
            anchors.verticalCenter: parent.verticalCenter
            spacing: AppTheme.spaceXs
            Item {
                width: parent.width
                height: Math.max(actName.implicitHeight, docNo.implicitHeight)
                Text {
                    id: actName
                    objectName: "invoiceActName"
                    width: parent.width - docNo.width - chevron.width - AppTheme.spaceS
                    text: item.row.actName
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontBody
                    font.weight: Font.DemiBold
                }
                Text {
                    id: docNo
                    objectName: "invoiceDocNo"
                    anchors.right: chevron.left
                    text: item.row.docNo
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
                Text {
                    id: chevron
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !item.headerMode
                    width: visible ? implicitWidth : 0
                    text: Icons.text("chevron_right")
                    font.family: Icons.family
                    font.pixelSize: AppTheme.fontTitle
                    color: AppTheme.inactive
                }
            }
            Item {
                width: parent.width
                height: Math.max(amount.implicitHeight, typeRow.implicitHeight)
                AmountText {
                    id: amount
                    objectName: "invoiceAmount"
                    amount: item.row.total
                    symbol: item.row.currencyCode
                    pixelSize: AppTheme.fontBody
                }
                Row {
                    id: typeRow
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - amount.width - AppTheme.spaceS)
                    spacing: AppTheme.spaceXs
                    Text {
                        objectName: "invoiceMarketplaceIcon"
                        visible: item.row.marketplace
                        text: Icons.text("store")
                        font.family: Icons.family
                        font.pixelSize: AppTheme.fontBody
                        color: AppTheme.secondaryText
                    }
                    Text {
                        objectName: "invoiceDespatchIcon"
                        visible: item.row.despatches
                        text: Icons.text("local_shipping")
                        font.family: Icons.family
                        font.pixelSize: AppTheme.fontBody
                        color: AppTheme.secondaryText
                    }
                    TranslatedText {
                        objectName: "invoiceType"
                        key: item.row.typeKey
                        elide: Text.ElideRight
                        color: AppTheme.secondaryText
                        font.pixelSize: AppTheme.fontCaption
                    }
                }
            }
            Item {
                width: parent.width
                height: Math.max(date.implicitHeight, chips.implicitHeight)
                Text {
                    id: date
                    objectName: "invoiceDate"
                    anchors.verticalCenter: parent.verticalCenter
                    text: item.row.date
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
                Row {
                    id: chips
                    anchors.right: parent.right
                    spacing: AppTheme.spaceXs
                    Repeater {
                        model: [
                            { name: "invoiceStatusChip", key: item.row.statusKey, tone: item.row.statusTone },
                            { name: "invoicePaymentChip", key: item.row.paymentKey, tone: item.row.paymentTone }
                        ]
                        delegate: Rectangle {
                            id: chip
                            required property var modelData
                            objectName: modelData.name
                            visible: modelData.key.length > 0
                            radius: height / 2
                            color: item.toneColor(modelData.tone)
                            width: chipText.implicitWidth + AppTheme.spaceM
                            height: chipText.implicitHeight + AppTheme.spaceXxs
                            TranslatedText {
                                id: chipText
                                objectName: chip.modelData.name + "Text"
                                anchors.centerIn: parent
                                key: chip.modelData.key
                                color: AppTheme.inkOnPrimary
                                font.pixelSize: AppTheme.fontCaption
                            }
                        }
                    }
                }
            }
        }
    }
}
