import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The charge reference of an Energy or e-archive charging invoice: charging period, charge
// unit and vehicle. Other invoices show nothing of it, and its required fields then do not
// join the header's form. The fields follow the reference's form and its date texts.
Column {
    id: section
    objectName: "ChargeInvoiceInformationSection"
    // The header step's date format for the section's dates.
    property string dateFormat: "dd/MM/yyyy HH:mm"
    width: parent ? parent.width : 0
    spacing: AppTheme.spaceM

    DateTimePicker { id: picker }

    Loader {
        width: section.width
        active: ChargeDocRefs.shown
        visible: active
        sourceComponent: Column {
            id: body
            spacing: AppTheme.spaceM
            readonly property var refs: ChargeDocRefs

            function pick(field) {
                picker.open(refs.dateValue(field), moment => refs.pickDate(field, moment))
            }

            TranslatedText {
                width: body.width
                key: "charge_invoice_informations"
                font.weight: Font.DemiBold
            }
            FieldRow {
                AppTextField {
                    objectName: "charge_doc_ref_start_date"
                    labelKey: "charge_doc_ref_start_date"
                    readOnly: true
                    initialValue: body.refs.startDateText
                    onTapped: body.pick("startDate")
                }
                AppTextField {
                    objectName: "charge_doc_ref_end_date"
                    labelKey: "charge_doc_ref_end_date"
                    readOnly: true
                    initialValue: body.refs.endDateText
                    onTapped: body.pick("endDate")
                }
            }
            AppTextField {
                objectName: "charge_unit_number"
                width: body.width
                labelKey: "charge_unit_number"
                initialValue: body.refs.form.chargeUnitNumber
                validator: body.refs.form.rule("chargeUnitNumber")
                validatesWhileTyping: true
                onChanged: value => body.refs.form.chargeUnitNumber = value || ""
            }
            FieldRow {
                AppTextField {
                    objectName: "number_plate"
                    kind: "plate"
                    labelKey: "number_plate"
                    initialValue: body.refs.form.numberPlate
                    validator: body.refs.form.rule("numberPlate")
                    validatesWhileTyping: true
                    onChanged: value => body.refs.form.numberPlate = value || ""
                }
                AppTextField {
                    objectName: "vehicle_identification_number"
                    labelKey: "vehicle_identification_number"
                    initialValue: body.refs.form.vehicleIdentificationNumber
                    validator: body.refs.form.rule("vehicleIdentificationNumber")
                    validatesWhileTyping: true
                    onChanged: value => body.refs.form.vehicleIdentificationNumber = value || ""
                }
            }
        }
    }
}
