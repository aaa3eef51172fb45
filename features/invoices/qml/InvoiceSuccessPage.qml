import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The end of an invoice form: the result, then the invoice's list, with its action sheet over
// it when asked. Back leads to the list as well.
Rectangle {
    id: page
    objectName: "InvoiceSuccessPage"
    color: AppTheme.surface
    // The invoice the form finished, read once.
    readonly property bool hasInvoice: InvoiceSuccess.begin()
    readonly property bool edited: InvoiceSuccess.edited()

    Component.onCompleted: Modals.guardBack(page, function() { InvoiceSuccess.leave(false) })
    Component.onDestruction: Modals.clearBackGuard(page)

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * AppTheme.spaceL
        spacing: AppTheme.spaceM
        Text {
            objectName: "invoiceSuccessIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Icons.text("check_circle")
            font.family: Icons.family
            font.pixelSize: AppTheme.fontHero
            color: AppTheme.accent
        }
        TranslatedText {
            objectName: "invoiceSuccessTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            key: "congratulations"
            font.pixelSize: AppTheme.fontLarge
            font.weight: Font.Bold
        }
        TranslatedText {
            objectName: "invoiceSuccessText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            key: page.edited ? "invoice_update_success" : "invoice_success"
        }
        Item { width: 1; height: AppTheme.spaceS }
        FieldRow {
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "invoiceSuccessActions"
                key: "actions"
                disabled: !page.hasInvoice
                onClicked: InvoiceSuccess.leave(true)
            }
            AppButton {
                objectName: "invoiceSuccessReturn"
                key: "return_homepage"
                variant: AppButton.AccentOutlined
                onClicked: InvoiceSuccess.leave(false)
            }
        }
    }
}
