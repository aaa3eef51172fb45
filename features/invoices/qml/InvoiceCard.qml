import QtQuick
import Brantel.Shell
import Brantel.Kit

// One invoice as the invoice lists show it: the status bar, the act, the document number and
// date, the status and type, and the amount. In its header form (the action sheets' header) it
// has no chevron and a tap does nothing.
Rectangle {
    id: invoiceCard
    objectName: "invoiceCard"
    // The texts of invoiceCardData: title, docNo, date, amount, symbol, currencyId, statusKey,
    // statusColor, typeKey.
    property var card: ({})
    property bool headerForm: false
    property var onTap: null
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceM
    color: AppTheme.surface

    Rectangle {
        objectName: "invoiceCardStatusBar"
        x: AppTheme.spaceS
        anchors.verticalCenter: parent.verticalCenter
        width: AppTheme.stripeWidth
        height: column.implicitHeight
        radius: width / 2
        color: invoiceCard.card.statusColor ?? AppTheme.badge
    }
    Column {
        id: column
        x: AppTheme.gutter
        anchors.verticalCenter: parent.verticalCenter
        width: invoiceCard.width - x - AppTheme.spaceL - (chevron.visible ? chevron.width : 0)
        spacing: AppTheme.spaceXs
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, amount.implicitHeight)
            Text {
                id: title
                objectName: "invoiceCardTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - amount.width - AppTheme.spaceS
                text: invoiceCard.card.title ?? ""
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
            AmountText {
                id: amount
                objectName: "invoiceCardAmount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                amount: invoiceCard.card.amount ?? 0
                symbol: invoiceCard.card.symbol ?? "TL"
                currencyId: invoiceCard.card.currencyId
                pixelSize: AppTheme.fontBody
            }
        }
        Text {
            objectName: "invoiceCardDocNo"
            width: parent.width
            visible: text.length > 0
            text: [invoiceCard.card.docNo ?? "", invoiceCard.card.date ?? ""]
                  .filter(part => part.length > 0).join("  ·  ")
            elide: Text.ElideRight
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Row {
            spacing: AppTheme.spaceS
            TranslatedText {
                objectName: "invoiceCardStatus"
                key: invoiceCard.card.statusKey ?? ""
                visible: key.length > 0
                color: invoiceCard.card.statusColor ?? AppTheme.badge
                font.pixelSize: AppTheme.fontCaption
                font.weight: Font.DemiBold
            }
            TranslatedText {
                objectName: "invoiceCardType"
                key: invoiceCard.card.typeKey ?? ""
                visible: key.length > 0
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
        }
    }
    Text {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: AppTheme.spaceS
        anchors.verticalCenter: parent.verticalCenter
        visible: !invoiceCard.headerForm
        text: Icons.text("chevron_right")
        font.family: Icons.family
        font.pixelSize: AppTheme.fontTitle
        color: AppTheme.inactive
    }
    TapArea {
        anchors.fill: parent
        enabled: !invoiceCard.headerForm && invoiceCard.onTap !== null
        onTapped: invoiceCard.onTap()
    }
    HorizontalRule { anchors.bottom: parent.bottom; width: parent.width }
}
