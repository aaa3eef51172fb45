import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// One despatch reference by hand: its type, number and issue date; or "select" to pick one of
// the company's sent despatch notes instead. The fields follow the reference being edited.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "DespatchDocRefFormSheet"
    implicitHeight: column.implicitHeight

    readonly property real innerWidth: width - 2 * column.padding
    readonly property var refs: DespatchDocRefs
    readonly property var types: DespatchDocRefs.docRefTypes()

    DateTimePicker { id: picker }

    Column {
        id: column
        width: sheet.width
        padding: AppTheme.spaceL
        spacing: AppTheme.spaceM

        Item {
            width: sheet.innerWidth
            height: selectButton.height
            TranslatedText {
                anchors.left: parent.left
                anchors.right: selectButton.left
                anchors.verticalCenter: parent.verticalCenter
                key: "invoice_despatch_doc_ref"
                font.weight: Font.DemiBold
            }
            AppTextButton {
                id: selectButton
                objectName: "despatchSelect"
                anchors.right: parent.right
                key: "select"
                color: AppTheme.primary
                onClicked: DespatchDocRefs.openDespatchPicker()
            }
        }
        AppForm {
            helper: DespatchDocRefs.despatchFormModel
            width: sheet.innerWidth
            mainAction: () => DespatchDocRefs.applyDespatchDocRefForm()
            DropdownField {
                objectName: "despatch_doc_ref_type"
                width: parent.width
                labelKey: "despatch_doc_ref_type"
                // Positions as texts: a choice finds its very entry.
                items: sheet.types.map((entry, i) => String(i))
                itemText: i => qsTr(sheet.types[i].key)
                initialValue: sheet.refs.typeText
                validator: Rules.requiredText()
                onChosen: i => sheet.refs.setDocRefType(sheet.types[i].value)
            }
            AppTextField {
                objectName: "despatch_doc_ref_doc_no"
                width: parent.width
                labelKey: "despatch_doc_ref_doc_no"
                initialValue: sheet.refs.form.docNo
                validator: Rules.requiredText()
                onChanged: value => sheet.refs.form.docNo = value || ""
            }
            AppTextField {
                objectName: "despatch_doc_ref_issue_date"
                width: parent.width
                labelKey: "despatch_doc_ref_issue_date"
                readOnly: true
                initialValue: sheet.refs.issueDateText
                validator: Rules.requiredText()
                onTapped: picker.open(sheet.refs.issueDateValue(),
                                      moment => sheet.refs.pickIssueDate(moment))
            }
        }
        FieldRow {
            width: sheet.innerWidth
            AppButton {
                objectName: "despatchFormCancel"
                key: "cancel"
                variant: AppButton.Outlined
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "despatchFormApply"
                key: "apply"
                onClicked: DespatchDocRefs.applyDespatchDocRefForm()
            }
        }
    }
}
