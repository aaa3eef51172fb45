import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The item sheet: a header with the close icon, the item form and the bottom bar — the totals
// panel with back and save, or while the on-screen keyboard is shown a compact bar.
SheetScaffold {
    id: sheet
    objectName: "OutgoingInvoiceItemSheet"
    windowShare: 0.92
    readonly property FormHelper itemForm: InvoiceLine.productAndServicesFormModel
    readonly property string saveKey: InvoiceItems.isInvoiceItemUpdate ? "update" : "add"
    // Escape closes as the close icon does, so that the edited line's state keeps in step.
    cancelAction: () => InvoiceItems.closeSheet()
    acceptAction: () => sheet.saveFromPanel()

    function saveFromPanel() {
        InvoiceItems.save(sheet.itemForm.validate(), true)
    }

    Row {
        id: header
        x: AppTheme.spaceM
        y: AppTheme.spaceM
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceS
        AppIconButton {
            objectName: "itemSheetClose"
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.glyph("close")
            unthrottled: true
            onClicked: InvoiceItems.closeSheet()
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            TranslatedText {
                key: "product_and_services_form_title"
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            TranslatedText {
                key: "product_and_services_form_subtitle"
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
        }
    }
    Flickable {
        id: body
        objectName: "itemFormScroll"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: bar.top
        width: sheet.width
        contentHeight: form.implicitHeight
        clip: true
        OutgoingInvoiceItemForm {
            id: form
            width: body.width
            mainAction: () => sheet.saveFromPanel()
        }
    }
    KeyboardAwareSwap {
        id: bar
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.spaceS
        width: sheet.width
        replacement: Component {
            Column {
                width: sheet.width
                HorizontalRule { width: parent.width }
                Item {
                    width: parent.width
                    height: AppTheme.compactRowHeight
                    AppTextButton {
                        objectName: "compactBack"
                        x: AppTheme.spaceL
                        anchors.verticalCenter: parent.verticalCenter
                        key: "back"
                        onClicked: Qt.inputMethod.hide() // qmllint disable type
                    }
                    AppTextButton {
                        objectName: "compactSave"
                        anchors.right: parent.right
                        anchors.rightMargin: AppTheme.spaceL
                        anchors.verticalCenter: parent.verticalCenter
                        key: sheet.saveKey
                        onClicked: InvoiceItems.save(sheet.itemForm.validate(), false)
                    }
                }
            }
        }
        OutgoingInvoiceTotalsPanel {
            objectName: "itemSheetTotals"
            width: sheet.width
            showButtons: true
            showAmountInWords: false
            cancelLabel: "back"
            saveLabel: sheet.saveKey
            onCancel: () => InvoiceItems.closeSheet()
            onSave: () => sheet.saveFromPanel()
        }
    }
}
