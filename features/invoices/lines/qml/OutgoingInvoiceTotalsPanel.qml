import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The totals of the draft as the backend last gave them, never summed here: the detail rows
// (collapsible, kept per company), the invoice total, its words and, when asked, cancel and save.
Column {
    id: panel
    objectName: "OutgoingInvoiceTotalsPanel"
    property var onCancel: null
    property string cancelLabel: "cancel"
    property var onSave: null
    property string saveLabel: "invoice_save_invoice"
    property bool showButtons: true
    property bool showAmountInWords: false

    readonly property var totals: InvoiceItems.totals
    readonly property var rows: totals.rows || []
    readonly property bool collapsed: totals.collapsed === true
    spacing: AppTheme.spaceXs

    function cancel() {
        Modals.confirm({ titleKey: "are_you_sure", contentKey: "are_you_sure_message",
                         callback: confirmed => {
                             if (!confirmed)
                                 return
                             if (panel.onCancel)
                                 panel.onCancel()
                             else
                                 Navigator.pushNamedAndRemoveAll("/home")
                         } })
    }

    HorizontalRule {
        visible: !panel.showButtons
        width: panel.width
    }
    Item {
        id: body
        width: panel.width
        height: detail.height + totalRow.height
        clip: true
        Behavior on height { NumberAnimation { duration: 1000; easing.type: Easing.OutCubic } }

        MouseArea {
            anchors.fill: parent
            property real startY: 0
            property real startTime: 0
            onPressed: mouse => { startY = mouse.y; startTime = Date.now() }
            onReleased: mouse => {
                const moved = mouse.y - startY
                if (moved > AppTheme.swipeThreshold && panel.collapsed)
                    InvoiceItems.toggleDetails()
                else if (moved < -AppTheme.swipeThreshold && !panel.collapsed)
                    InvoiceItems.toggleDetails()
            }
        }
        Column {
            id: detail
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            height: panel.collapsed ? toggle.height : implicitHeight
            clip: true
            AppIconButton {
                id: toggle
                objectName: "toggleInvoiceDetails"
                anchors.horizontalCenter: parent.horizontalCenter
                glyph: panel.collapsed ? Icons.glyph("expand_less") : Icons.glyph("expand_more")
                iconSize: AppTheme.iconM
                onClicked: InvoiceItems.toggleDetails()
            }
            Repeater {
                model: panel.rows.slice(0, Math.max(0, panel.rows.length - 1))
                Item {
                    id: totalsRow
                    required property var modelData
                    objectName: "totalsRow_" + modelData.key
                    width: detail.width
                    height: AppTheme.invoiceSubtotalLineHeight
                    TranslatedText {
                        anchors.verticalCenter: parent.verticalCenter
                        key: totalsRow.modelData.key
                        color: AppTheme.secondaryText
                        font.pixelSize: AppTheme.fontCaption
                    }
                    Text {
                        objectName: "totalsAmount"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: totalsRow.modelData.text
                        color: AppTheme.ink
                        font.pixelSize: AppTheme.fontCaption
                    }
                }
            }
            HorizontalRule { width: detail.width }
        }
        Item {
            id: totalRow
            anchors.top: detail.bottom
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            height: AppTheme.invoiceTotalLineHeight
            readonly property var last: panel.rows.length > 0 ? panel.rows[panel.rows.length - 1]
                                                               : ({ key: "invoice_total_cost",
                                                                    text: "0,00" })
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: totalRow.last.key
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "invoiceTotalAmount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: totalRow.last.text
                color: AppTheme.ink
                font.weight: Font.DemiBold
            }
        }
    }
    Text {
        objectName: "invoiceTotalInWords"
        visible: panel.showAmountInWords
        x: AppTheme.spaceL
        width: panel.width - 2 * x
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        text: panel.totals.amountInWords || ""
        color: AppTheme.secondaryText
        font.pixelSize: AppTheme.fontCaption
    }
    FieldRow {
        visible: panel.showButtons
        x: AppTheme.spaceL
        width: panel.width - 2 * x
        AppButton {
            objectName: "totalsCancel"
            key: panel.cancelLabel
            variant: AppButton.Outlined
            onClicked: panel.cancel()
        }
        AppButton {
            objectName: "totalsSave"
            key: panel.saveLabel
            onClicked: if (panel.onSave) panel.onSave()
        }
    }
}
