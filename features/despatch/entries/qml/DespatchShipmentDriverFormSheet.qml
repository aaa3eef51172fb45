import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// One driver of the stage: the tax or identity number (its names can be looked up by it) and
// the names. Apply keeps the driver in the stage, which is saved with the stage.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "DespatchShipmentDriverFormSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    readonly property var driver: OutgoingDespatchShipmentViewModel.driverForm

    FormHelper { id: form; name: "driver_form"; checksWhileEditing: true }

    function apply() {
        if (!form.validate()) {
            Messages.showErrorText(qsTr("required_fields_error"))
            return
        }
        OutgoingDespatchShipmentViewModel.applyDriverForm()
    }

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "despatch_shipment_driver_form_title"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppForm {
            helper: form
            width: parent.width
            mainAction: () => sheet.apply()
            Item {
                width: parent.width
                implicitHeight: number.implicitHeight
                AppTextField {
                    id: number
                    width: parent.width - search.width - AppTheme.spaceS
                    labelKey: "vkntckn"
                    kind: "taxNumber"
                    initialValue: sheet.driver.vknTckn
                    validator: sheet.driver.rule("vknTckn")
                    onChanged: value => sheet.driver.vknTckn = value
                }
                AppIconButton {
                    id: search
                    objectName: "driverSearch"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    glyph: Icons.glyph("search")
                    onClicked: OutgoingDespatchShipmentViewModel.searchDriver()
                }
            }
            FieldRow {
                AppTextField {
                    labelKey: "first_name"
                    initialValue: sheet.driver.firstName
                    validator: sheet.driver.rule("firstName")
                    onChanged: value => sheet.driver.firstName = value
                }
                AppTextField {
                    labelKey: "last_name"
                    initialValue: sheet.driver.lastName
                    validator: sheet.driver.rule("lastName")
                    onChanged: value => sheet.driver.lastName = value
                }
            }
        }
        FieldRow {
            AppButton {
                objectName: "driverCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "driverApply"
                key: "apply"
                onClicked: sheet.apply()
            }
        }
    }
}
