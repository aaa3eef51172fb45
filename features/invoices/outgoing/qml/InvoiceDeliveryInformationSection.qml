import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The invoice-level delivery of an export invoice: date, term, insurance and carriage values,
// kept in the draft. Other invoices show nothing of it, and its term is then not required.
// The fields follow the draft's delivery.
Column {
    id: section
    objectName: "InvoiceDeliveryInformationSection"
    // The header step's date format for the section's dates.
    property string dateFormat: "dd/MM/yyyy HH:mm"
    width: parent ? parent.width : 0
    spacing: AppTheme.spaceM

    DateTimePicker { id: picker }

    Loader {
        width: section.width
        active: ItemDelivery.shown
        visible: active
        sourceComponent: Column {
            id: body
            spacing: AppTheme.spaceM
            readonly property var delivery: InvoiceDelivery

            function positions(list) { return list.map((entry, i) => String(i)) }

            TranslatedText {
                width: body.width
                key: "invoice_delivery_informations"
                font.weight: Font.DemiBold
            }
            FieldRow {
                AppTextField {
                    objectName: "invoice_delivery_date"
                    labelKey: "invoice_delivery_date"
                    readOnly: true
                    initialValue: body.delivery.dateText
                    onTapped: picker.open(body.delivery.dateValue(),
                                          moment => body.delivery.pickDate(moment))
                }
                DropdownField {
                    objectName: "invoice_delivery_term"
                    labelKey: "delivery_term"
                    // Positions as texts: a choice finds its very entry.
                    items: body.positions(ItemDelivery.deliveryTermItems)
                    itemText: i => ItemDelivery.deliveryTermItems[i].text
                    initialValue: body.delivery.termText
                    validator: Rules.requiredText()
                    validatesWhileTyping: true
                    onChosen: i => body.delivery.chooseTerm(ItemDelivery.deliveryTermItems[i].id)
                }
            }
            FieldRow {
                AppTextField {
                    objectName: "insurance_value_amount"
                    kind: "amount"
                    labelKey: "insurance_value_amount"
                    initialValue: body.delivery.insuranceText
                    onChanged: value => body.delivery.insuranceText = value || ""
                }
                AppTextField {
                    objectName: "declared_for_carriage_value_amount"
                    kind: "amount"
                    labelKey: "declared_for_carriage_value_amount"
                    initialValue: body.delivery.carriageText
                    onChanged: value => body.delivery.carriageText = value || ""
                }
            }
        }
    }
}
