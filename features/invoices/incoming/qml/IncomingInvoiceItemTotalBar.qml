import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The incoming line's total under its scrolling form, in the invoice's currency (converted from
// the price's own when they differ) with the amount in words; hidden while the on-screen
// keyboard is shown.
Column {
    id: bar
    objectName: "IncomingInvoiceItemTotalBar"
    readonly property var line: IncomingInvoiceItems.line
    readonly property bool keyboardShown: Qt.inputMethod.visible // qmllint disable type
    visible: !bar.keyboardShown
    height: visible ? implicitHeight : 0
    spacing: AppTheme.spaceXxs
    HorizontalRule { width: bar.width }
    Item {
        width: bar.width
        height: AppTheme.invoiceTotalLineHeight
        TranslatedText {
            anchors.verticalCenter: parent.verticalCenter
            key: "product_and_services_total_price"
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "incomingItemTotalBar"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: bar.line.totalBar || ""
            color: AppTheme.ink
            font.weight: Font.DemiBold
        }
    }
    Text {
        visible: text.length > 0
        width: bar.width
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        text: bar.line.amountInWords || ""
        color: AppTheme.secondaryText
        font.pixelSize: AppTheme.fontCaption
    }
}
