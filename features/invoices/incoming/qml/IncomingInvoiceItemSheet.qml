import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The incoming line's sheet: a header with the close icon, the scrolling item form, the line's
// total and the bottom bar — the totals panel with back and add or update, or while the
// on-screen keyboard is shown a compact bar.
SheetScaffold {
    id: sheet
    objectName: "IncomingInvoiceItemSheet"
    windowShare: 0.92
    readonly property FormHelper itemForm: IncomingInvoiceItems.productAndServicesFormModel
    readonly property string saveKey: IncomingInvoiceItems.isInvoiceItemUpdate ? "update" : "add"
    cancelAction: () => IncomingInvoices.closeItemSheet()
    acceptAction: () => IncomingInvoices.saveItem()

    Row {
        id: header
        x: AppTheme.spaceM
        y: AppTheme.spaceM
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceS
        AppIconButton {
            objectName: "incomingItemSheetClose"
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: qsTr("close")
            glyph: Icons.glyph("close")
            unthrottled: true
            onClicked: IncomingInvoices.closeItemSheet()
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
        objectName: "incomingItemFormScroll"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: lineTotal.top
        width: sheet.width
        contentHeight: form.implicitHeight
        clip: true
        IncomingInvoiceItemForm {
            id: form
            width: body.width
            mainAction: () => IncomingInvoices.saveItem()
        }
    }
    IncomingInvoiceItemTotalBar {
        id: lineTotal
        anchors.bottom: bar.top
        anchors.bottomMargin: AppTheme.spaceS
        x: AppTheme.spaceL
        width: sheet.width - 2 * x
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
                        x: AppTheme.spaceL
                        anchors.verticalCenter: parent.verticalCenter
                        key: "back"
                        onClicked: Qt.inputMethod.hide() // qmllint disable type
                    }
                    AppTextButton {
                        objectName: "incomingCompactSave"
                        anchors.right: parent.right
                        anchors.rightMargin: AppTheme.spaceL
                        anchors.verticalCenter: parent.verticalCenter
                        key: sheet.saveKey
                        onClicked: {
                            Qt.inputMethod.hide() // qmllint disable type
                            IncomingInvoices.saveItem()
                        }
                    }
                }
            }
        }
        IncomingInvoiceTotalsPanel {
            objectName: "incomingItemSheetTotals"
            width: sheet.width
            showButtons: true
            cancelLabel: "back"
            saveLabel: sheet.saveKey
            onCancel: () => IncomingInvoices.closeItemSheet()
            onSave: () => IncomingInvoices.saveItem()
        }
    }
}
