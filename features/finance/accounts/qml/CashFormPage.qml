import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// A new cash account: its type and currency, the company's default currency first.
Rectangle {
    id: page
    objectName: "CashFormPage"
    color: AppTheme.surface
    readonly property var cashForm: CashAccounts.form

    FormHelper { id: cashHelper; name: "cash"; checksWhileEditing: true }
    Component.onCompleted: CashLists.startForm(page.cashForm)

    AppTopBar {
        id: topBar
        width: parent.width
        title: "cash_form_app_bar_title"
    }
    RequiredFieldsForm {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: cashHelper
        onSave: CashAccounts.submitForCash()

        Item {
            width: parent.width
            height: column.implicitHeight + 2 * AppTheme.spaceL
            AppForm {
                id: column
                helper: cashHelper
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: parent.width - 2 * x
                TranslatedText {
                    width: parent.width
                    key: "cash_form_title"
                    font.weight: Font.Bold
                }
                DropdownField {
                    objectName: "cash_account_type"
                    width: parent.width
                    labelKey: "cash_account_type"
                    items: CashLists.typeChoices()
                    itemText: item => item.text
                    initialValue: CashLists.typeText(page.cashForm.type)
                    onChosen: item => page.cashForm.type = item.id
                }
                DropdownField {
                    objectName: "currency"
                    width: parent.width
                    labelKey: "currency"
                    items: CashLists.currencyChoices()
                    itemText: item => item.text
                    initialValue: CashLists.currencyText(page.cashForm.currencyId)
                    onChosen: item => page.cashForm.currencyId = item.id
                }
            }
        }
    }
}
