import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// One return reference: its document number and issue date. Apply keeps a new one until the
// draft is saved, or changes a stored one on the backend at once; cancel keeps what was typed.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "DocRefFormSheet"
    implicitHeight: column.implicitHeight

    readonly property real innerWidth: width - 2 * column.padding

    DateTimePicker { id: picker }

    Column {
        id: column
        width: sheet.width
        padding: AppTheme.spaceL
        spacing: AppTheme.spaceM

        TranslatedText {
            objectName: "docRefFormTitle"
            width: sheet.innerWidth
            key: ReturnDocRefs.isUpdateMode ? "doc_ref_update_form_title" : "doc_ref_add_form_title"
            font.weight: Font.DemiBold
        }
        AppForm {
            helper: ReturnDocRefs.docRefFormModel
            width: sheet.innerWidth
            mainAction: () => ReturnDocRefs.applyDocRefForm()
            AppTextField {
                objectName: "doc_ref_no"
                width: parent.width
                labelKey: "doc_ref_no"
                initialValue: ReturnDocRefs.docNoText
                validator: Rules.requiredText()
                validatesWhileTyping: true
                onChanged: value => ReturnDocRefs.setDocNo(value || "")
            }
            AppTextField {
                id: dateBox
                objectName: "doc_ref_issue_date"
                width: parent.width
                labelKey: "doc_ref_issue_date"
                readOnly: true
                initialValue: ReturnDocRefs.issueDateText
                validator: Rules.requiredText()
                validatesWhileTyping: true
                onTapped: picker.open(ReturnDocRefs.issueDateValue(), moment => {
                    dateBox.field.setValueAsTyped(ReturnDocRefs.pickIssueDate(moment))
                })
            }
        }
        FieldRow {
            width: sheet.innerWidth
            AppButton {
                objectName: "docRefFormCancel"
                key: "cancel"
                variant: AppButton.Outlined
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "docRefFormApply"
                key: "apply"
                onClicked: ReturnDocRefs.applyDocRefForm()
            }
        }
    }
}
