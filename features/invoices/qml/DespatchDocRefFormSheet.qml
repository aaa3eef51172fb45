import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// One despatch reference by hand: its type, number and issue date; or "select" to pick one of
// the company's sent despatch notes instead.
Column {
    id: sheet
    objectName: "DespatchDocRefFormSheet"
    property var route
    width: parent ? parent.width : 0
    padding: AppTheme.spaceL
    spacing: AppTheme.spaceM

    readonly property real innerWidth: width - 2 * padding
    readonly property var texts: DespatchDocRefs.formTexts()
    readonly property var types: DespatchDocRefs.docRefTypes()

    RefDateTimePicker { id: picker }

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
            id: typeBox
            objectName: "despatch_doc_ref_type"
            width: parent.width
            labelKey: "despatch_doc_ref_type"
            // Positions as texts: a choice finds its very entry.
            items: sheet.types.map((entry, i) => String(i))
            itemText: i => qsTr(sheet.types[i].key)
            initialValue: sheet.texts.type
            validator: Rules.requiredText()
            onChosen: i => {
                const item = sheet.types[i]
                DespatchDocRefs.setDocRefType(item.value)
                typeBox.field.setValueAsTyped(qsTr(item.key))
            }
        }
        AppTextField {
            objectName: "despatch_doc_ref_doc_no"
            width: parent.width
            labelKey: "despatch_doc_ref_doc_no"
            initialValue: sheet.texts.docNo
            validator: Rules.requiredText()
            onChanged: value => DespatchDocRefs.setDocNo(value || "")
        }
        AppTextField {
            id: dateBox
            objectName: "despatch_doc_ref_issue_date"
            width: parent.width
            labelKey: "despatch_doc_ref_issue_date"
            readOnly: true
            initialValue: sheet.texts.issueDate
            validator: Rules.requiredText()
            onTapped: picker.open(DespatchDocRefs.issueDateValue(), moment => {
                dateBox.field.setValueAsTyped(DespatchDocRefs.pickIssueDate(moment))
            })
        }
    }
    Row {
        width: sheet.innerWidth
        spacing: AppTheme.spaceS
        AppButton {
            objectName: "despatchFormCancel"
            width: (parent.width - parent.spacing) / 2
            key: "cancel"
            background: AppTheme.surface
            labelColor: AppTheme.ink
            borderColor: AppTheme.divider
            onClicked: Modals.closeTop()
        }
        AppButton {
            objectName: "despatchFormApply"
            width: (parent.width - parent.spacing) / 2
            key: "apply"
            onClicked: DespatchDocRefs.applyDespatchDocRefForm()
        }
    }
}
