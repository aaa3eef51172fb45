import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// A saved collection or payment: the result, another one, or back where the form came from.
Rectangle {
    id: page
    objectName: "PaymentReceiptSuccessPage"
    color: AppTheme.surface
    readonly property var routeArguments: Navigator.arguments()
    readonly property bool isPayment: !!routeArguments && routeArguments.isPayment === "true"

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * AppTheme.spaceL
        spacing: AppTheme.spaceM
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Icons.text("check_circle")
            font.family: Icons.family
            font.pixelSize: AppTheme.fontHero
            color: AppTheme.accent
        }
        TranslatedText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            key: "congratulations"
            font.pixelSize: AppTheme.fontLarge
            font.weight: Font.Bold
        }
        TranslatedText {
            objectName: "receiptSuccessText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            key: page.isPayment ? "payment_draft_add_success" : "get_money_draft_add_success"
        }
        Item { width: 1; height: AppTheme.spaceS }
        FieldRow {
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "receiptSuccessAdd"
                variant: AppButton.Outlined
                key: page.isPayment ? "add_payment" : "add_get_money"
                onClicked: page.isPayment ? PaymentReceipts.newReceipt()
                                          : GetMoneyReceipts.newReceipt()
            }
            AppButton {
                objectName: "receiptSuccessReturn"
                key: "payment_receipt_return_home"
                onClicked: Navigator.pop()
            }
        }
    }
}
