import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// One piece of transport equipment: its type and its plate, both required. Apply keeps it, or
// saves it when the despatch has an id; cancel only closes.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "DespatchTransportFormSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    readonly property var entry: OutgoingDespatchTransportViewModel.form

    FormHelper { id: form; name: "despatch_transport_form"; checksWhileEditing: true }

    function apply() {
        if (!form.validate()) {
            Messages.showErrorText(qsTr("required_fields_error"))
            return
        }
        OutgoingDespatchTransportViewModel.apply()
    }

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "despatch_transport_form_title"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppForm {
            helper: form
            width: parent.width
            mainAction: () => sheet.apply()
            DropdownField {
                width: parent.width
                labelKey: "despatch_transport_type"
                items: OutgoingDespatchTransportViewModel.typeChoices
                itemText: item => qsTr(item.key)
                initialValue: OutgoingDespatchTransportViewModel.typeKey.length > 0
                              ? qsTr(OutgoingDespatchTransportViewModel.typeKey) : ""
                validator: Rules.requiredText()
                onChosen: item => OutgoingDespatchTransportViewModel.chooseType(item.value)
            }
            AppTextField {
                width: parent.width
                labelKey: "despatch_transport_value"
                initialValue: sheet.entry.value
                validator: Rules.requiredText()
                onChanged: value => sheet.entry.value = value
            }
        }
        FieldRow {
            AppButton {
                objectName: "transportCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "transportApply"
                key: "apply"
                onClicked: sheet.apply()
            }
        }
    }
}
