import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// One referenced document: its type, number and issue date, all required. Apply keeps it, or
// saves it when the despatch has an id; cancel only closes.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "DespatchDocRefFormSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    readonly property var entry: OutgoingDespatchDocViewModel.form

    FormHelper { id: form; name: "despatch_doc_form"; checksWhileEditing: true }

    function apply() {
        if (!form.validate()) {
            Messages.showErrorText(qsTr("required_fields_error"))
            return
        }
        OutgoingDespatchDocViewModel.apply()
    }

    DateTimePicker { id: dateTime; width: 0; height: 0 }

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "despatch_doc_form_title"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppForm {
            helper: form
            width: parent.width
            mainAction: () => sheet.apply()
            DropdownField {
                width: parent.width
                labelKey: "despatch_doc_type"
                items: OutgoingDespatchDocViewModel.typeChoices
                itemText: item => qsTr(item.key)
                initialValue: OutgoingDespatchDocViewModel.typeKey.length > 0
                              ? qsTr(OutgoingDespatchDocViewModel.typeKey) : ""
                validator: Rules.requiredText()
                onChosen: item => OutgoingDespatchDocViewModel.chooseType(item.value)
            }
            FieldRow {
                AppTextField {
                    labelKey: "despatch_doc_no"
                    initialValue: sheet.entry.docNo
                    validator: Rules.requiredText()
                    onChanged: value => sheet.entry.docNo = value
                }
                AppTextField {
                    labelKey: "despatch_doc_issue_date"
                    readOnly: true
                    initialValue: OutgoingDespatchDocViewModel.issueDateText
                    validator: Rules.requiredText()
                    onTapped: {
                        const now = new Date()
                        dateTime.pick("despatch_doc_issue_date",
                                      new Date(now.getFullYear() - 2, 0, 1), now, now,
                                      at => OutgoingDespatchDocViewModel.issueDate = at)
                    }
                }
            }
        }
        FieldRow {
            AppButton {
                objectName: "docRefCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "docRefApply"
                key: "apply"
                onClicked: sheet.apply()
            }
        }
    }
}
