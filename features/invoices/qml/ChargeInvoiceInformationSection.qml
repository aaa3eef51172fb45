import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The charge reference of an Energy or e-archive charging invoice: charging period, charge
// unit and vehicle. Other invoices show nothing of it, and its required fields then do not
// join the header's form.
Column {
    id: section
    objectName: "ChargeInvoiceInformationSection"
    // The header step's date format for the section's dates.
    property string dateFormat: "dd/MM/yyyy HH:mm"
    width: parent ? parent.width : 0
    spacing: AppTheme.spaceM

    RefDateTimePicker { id: picker }

    Loader {
        width: section.width
        active: ChargeDocRefs.shown
        visible: active
        sourceComponent: Column {
            id: body
            spacing: AppTheme.spaceM
            readonly property var texts: ChargeDocRefs.fieldTexts()

            function pick(field, box) {
                picker.open(ChargeDocRefs.dateValue(field), moment => {
                    box.field.setValueAsTyped(ChargeDocRefs.pickDate(field, moment))
                })
            }

            TranslatedText {
                width: body.width
                key: "charge_invoice_informations"
                font.weight: Font.DemiBold
            }
            FieldRow {
                AppTextField {
                    id: startBox
                    objectName: "charge_doc_ref_start_date"
                    labelKey: "charge_doc_ref_start_date"
                    readOnly: true
                    initialValue: body.texts.startDate
                    onTapped: body.pick("startDate", startBox)
                }
                AppTextField {
                    id: endBox
                    objectName: "charge_doc_ref_end_date"
                    labelKey: "charge_doc_ref_end_date"
                    readOnly: true
                    initialValue: body.texts.endDate
                    onTapped: body.pick("endDate", endBox)
                }
            }
            AppTextField {
                objectName: "charge_unit_number"
                width: body.width
                labelKey: "charge_unit_number"
                initialValue: body.texts.chargeUnitNumber
                validator: Rules.requiredText()
                validatesWhileTyping: true
                onChanged: value => ChargeDocRefs.setText("chargeUnitNumber", value || "")
            }
            FieldRow {
                AppTextField {
                    objectName: "number_plate"
                    kind: "plate"
                    labelKey: "number_plate"
                    initialValue: body.texts.numberPlate
                    validator: Rules.requiredText()
                    validatesWhileTyping: true
                    onChanged: value => ChargeDocRefs.setText("numberPlate", value || "")
                }
                AppTextField {
                    objectName: "vehicle_identification_number"
                    labelKey: "vehicle_identification_number"
                    initialValue: body.texts.vehicleIdentificationNumber
                    validator: Rules.requiredText()
                    validatesWhileTyping: true
                    onChanged: value => ChargeDocRefs.setText("vehicleIdentificationNumber",
                                                              value || "")
                }
            }
        }
    }
}
