import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// A new warehouse or a new name for one; save adds or renames it.
Rectangle {
    id: page
    objectName: "WarehouseFormPage"
    color: AppTheme.surface

    FormHelper { id: warehouseForm; name: "warehouse" }

    // The required message shows as soon as the form is there.
    Timer { running: true; interval: 0; onTriggered: warehouseForm.validate() }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "warehouse_form_title"
    }
    RequiredFieldsForm {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: warehouseForm
        onSave: Warehouses.submitForm()

        Item {
            width: parent.width
            height: fields.implicitHeight + 2 * AppTheme.spaceL
            AppForm {
                id: fields
                helper: warehouseForm
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: parent.width - 2 * x
                TranslatedText {
                    width: parent.width
                    key: "warehouse_form_title"
                    font.weight: Font.DemiBold
                }
                AppTextField {
                    objectName: "warehouseName"
                    width: parent.width
                    labelKey: "name"
                    initialValue: Warehouses.name()
                    validator: Rules.requiredText()
                    onChanged: value => { Warehouses.setName(value); warehouseForm.validate() }
                }
            }
        }
    }
}
