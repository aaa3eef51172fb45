import QtQuick
import Brantel.Finance

// A new bank or one being renamed.
BankNameFormLayout {
    objectName: "BankFormPage"
    appBarTitle: "bank_form_app_bar_title"
    formName: "bank"
    nameForm: Banks.form
    onSave: () => Banks.submitForBank()
}
