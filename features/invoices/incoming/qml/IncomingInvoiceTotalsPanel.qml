import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The incoming draft's totals as the backend last gave them: the detail rows unfold while the
// company's preference says so, the total always shows; cancel and save when asked.
Column {
    id: panel
    objectName: "IncomingInvoiceTotalsPanel"
    property var onCancel: null
    property string cancelLabel: "cancel"
    property var onSave: null
    property string saveLabel: "invoice_save_invoice"
    property bool showButtons: true

    readonly property var totals: IncomingInvoiceItems.totals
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
        width: panel.width
        height: detail.height + totalRow.height
        clip: true
        Behavior on height { NumberAnimation { duration: 1000; easing.type: Easing.OutCubic } }

        MouseArea {
            anchors.fill: parent
            property real startY: 0
            onPressed: mouse => { startY = mouse.y }
            onReleased: mouse => {
                const moved = mouse.y - startY
                if (moved > AppTheme.swipeThreshold && !panel.collapsed)
                    IncomingInvoiceItems.toggleDetails()
                else if (moved < -AppTheme.swipeThreshold && panel.collapsed)
                    IncomingInvoiceItems.toggleDetails()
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
                objectName: "toggleIncomingDetails"
                anchors.horizontalCenter: parent.horizontalCenter
                glyph: panel.collapsed ? Icons.glyph("expand_less") : Icons.glyph("expand_more")
                iconSize: AppTheme.iconM
                onClicked: IncomingInvoiceItems.toggleDetails()
            }
            Repeater {
                model: panel.rows.slice(0, Math.max(0, panel.rows.length - 1))
                Item {
                    id: totalsRow
                    required property var modelData
                    objectName: "incomingTotalsRow_" + modelData.key
                    width: detail.width
                    height: AppTheme.invoiceSubtotalLineHeight
                    TranslatedText {
                        anchors.verticalCenter: parent.verticalCenter
                        key: totalsRow.modelData.key
                        color: AppTheme.secondaryText
                        font.pixelSize: AppTheme.fontCaption
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: totalsRow.modelData.text
                        color: AppTheme.ink
                        font.pixelSize: AppTheme.fontCaption
                        font.weight: Font.DemiBold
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
            }
            Text {
                objectName: "incomingTotalAmount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: totalRow.last.text
                color: AppTheme.ink
                font.weight: Font.Bold
            }
        }
    }
    FieldRow {
        visible: panel.showButtons
        x: AppTheme.spaceL
        width: panel.width - 2 * x
        AppButton {
            objectName: "incomingTotalsCancel"
            key: panel.cancelLabel
            variant: AppButton.Outlined
            onClicked: panel.cancel()
        }
        AppButton {
            objectName: "incomingTotalsSave"
            key: panel.saveLabel
            onClicked: if (panel.onSave) panel.onSave()
        }
    }
}
