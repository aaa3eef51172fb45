import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// A bank made on the spot from the branch sheet, which then shows it as the branch's bank.
QuickFormSheet {
    id: sheet
    objectName: "QuickBankSheet"
    titleKey: "quick_bank_form_title"
    formName: "bank"
    onApply: () => QuickBankSheets.submitBank()
    readonly property var bankForm: QuickBankSheets.bankForm

    AppTextField {
        objectName: "bank_name"
        width: parent.width
        labelKey: "bank_name"
        initialValue: sheet.bankForm.name
        validator: Rules.requiredText()
        validatesWhileTyping: true
        onChanged: value => sheet.bankForm.name = value ?? ""
    }
}
