import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The incoming despatch's referenced documents above its trailer plates: each with its count,
// its list and its entry form on the step. The step's add button applies whichever form is
// complete (both when both are); kept unsaved before the draft exists, saved on it after.
Column {
    id: panel
    objectName: "IncomingDespatchRefsTransportPanel"
    spacing: AppTheme.spaceM

    readonly property var docRef: IncomingDespatchDocViewModel.form
    readonly property var transport: IncomingDespatchTransportViewModel.form

    FormHelper { id: docForm; name: "doc_ref_form"; checksWhileEditing: true }
    FormHelper { id: transportForm; name: "transport_form"; checksWhileEditing: true }

    function applyEntries() {
        // Both forms show what they miss; the view model applies the complete ones.
        transportForm.validate()
        docForm.validate()
        IncomingDespatchTransportViewModel.add()
    }
    // An applied entry empties its form.
    Connections {
        target: IncomingDespatchDocViewModel
        function onListsChanged() { docForm.clearFields() }
    }
    Connections {
        target: IncomingDespatchTransportViewModel
        function onListsChanged() { transportForm.clearFields() }
    }

    DateTimePicker { id: dateTime; width: 0; height: 0 }

    DespatchEntrySection {
        width: parent.width
        name: "docRef"
        titleKey: "despatch_doc_form_title"
        emptyKey: "despatch_doc_list_empty"
        listKey: "despatch_doc_list"
        infoKey: "doc_info"
        glyph: "description"
        adds: false
        resets: true
        count: IncomingDespatchDocViewModel.entryCount
        onInfo: IncomingDespatchDocViewModel.showEntryList()
        onReset: {
            IncomingDespatchDocViewModel.resetDocRefEntry()
            docForm.clearFields()
        }
    }
    AppForm {
        helper: docForm
        width: parent.width
        mainAction: () => panel.applyEntries()
        DropdownField {
            width: parent.width
            labelKey: "despatch_doc_type"
            items: IncomingDespatchDocViewModel.typeChoices
            itemText: item => qsTr(item.key)
            initialValue: IncomingDespatchDocViewModel.typeKey.length > 0
                          ? qsTr(IncomingDespatchDocViewModel.typeKey) : ""
            validator: Rules.requiredText()
            onChosen: item => IncomingDespatchDocViewModel.chooseType(item.value)
        }
        FieldRow {
            AppTextField {
                labelKey: "despatch_doc_no"
                initialValue: panel.docRef.docNo
                validator: Rules.requiredText()
                onChanged: value => panel.docRef.docNo = value || ""
            }
            AppTextField {
                labelKey: "despatch_doc_issue_date"
                readOnly: true
                initialValue: IncomingDespatchDocViewModel.issueDateText
                validator: Rules.requiredText()
                onTapped: {
                    const now = new Date()
                    dateTime.pick("despatch_doc_issue_date",
                                  new Date(now.getFullYear() - 2, 0, 1), now, now,
                                  at => IncomingDespatchDocViewModel.issueDate = at)
                }
            }
        }
    }

    HorizontalRule { width: parent.width }
    DespatchEntrySection {
        width: parent.width
        name: "transport"
        titleKey: "despatch_transport_form_title"
        emptyKey: "despatch_transport_list_empty"
        listKey: "despatch_transport_list"
        infoKey: "transport_info"
        glyph: "local_shipping"
        adds: false
        resets: true
        count: IncomingDespatchTransportViewModel.entryCount
        onInfo: IncomingDespatchTransportViewModel.showEntryList()
        onReset: {
            IncomingDespatchTransportViewModel.resetTransportEntry()
            transportForm.clearFields()
        }
    }
    AppForm {
        helper: transportForm
        width: parent.width
        mainAction: () => panel.applyEntries()
        FieldRow {
            DropdownField {
                labelKey: "despatch_transport_type"
                items: IncomingDespatchTransportViewModel.typeChoices
                itemText: item => qsTr(item.key)
                initialValue: IncomingDespatchTransportViewModel.typeKey.length > 0
                              ? qsTr(IncomingDespatchTransportViewModel.typeKey) : ""
                validator: Rules.requiredText()
                onChosen: item => IncomingDespatchTransportViewModel.chooseType(item.value)
            }
            AppTextField {
                labelKey: "despatch_transport_value"
                initialValue: panel.transport.value
                validator: Rules.requiredText()
                onChanged: value => panel.transport.value = value || ""
            }
        }
    }
}
