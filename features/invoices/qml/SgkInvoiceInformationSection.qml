import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The SGK reference of an Sgk invoice. The SGK type chosen in the header decides which fields
// show and how they are labelled; the last step checks them.
Column {
    id: section
    objectName: "SgkInvoiceInformationSection"
    // The header step's date format for the section's dates.
    property string dateFormat: "dd/MM/yyyy HH:mm"
    width: parent ? parent.width : 0
    spacing: AppTheme.spaceM

    RefDateTimePicker { id: picker }

    Loader {
        width: section.width
        active: SgkDocRefs.shown
        visible: active
        sourceComponent: Column {
            id: body
            spacing: AppTheme.spaceM
            readonly property var texts: SgkDocRefs.fieldTexts()
            readonly property var layout: SgkDocRefs.layout

            function pick(field, box) {
                picker.open(SgkDocRefs.dateValue(field), moment => {
                    box.field.setValueAsTyped(SgkDocRefs.pickDate(field, moment))
                })
            }

            TranslatedText {
                width: body.width
                key: "sgk_invoice_informations"
                font.weight: Font.DemiBold
            }
            FieldRow {
                // Relabelled with the SGK type: made anew so its label and form name follow.
                Loader {
                    active: body.layout.numberKey !== ""
                    visible: active
                    sourceComponent: AppTextField {
                        objectName: "sgk_doc_no"
                        labelKey: body.layout.numberKey
                        initialValue: body.texts.docNo
                        onChanged: value => SgkDocRefs.setText("docNo", value || "")
                    }
                }
                AppTextField {
                    id: issueBox
                    objectName: "sgk_doc_ref_issue_date"
                    labelKey: "sgk_doc_ref_issue_date"
                    readOnly: true
                    initialValue: body.texts.issueDate
                    onTapped: body.pick("issueDate", issueBox)
                }
            }
            FieldRow {
                visible: body.layout.showPeriod
                AppTextField {
                    id: periodStartBox
                    objectName: "sgk_doc_ref_period_start_date"
                    labelKey: "sgk_doc_ref_period_start_date"
                    readOnly: true
                    initialValue: body.texts.periodStart
                    onTapped: body.pick("periodStart", periodStartBox)
                }
                AppTextField {
                    id: periodEndBox
                    objectName: "sgk_doc_ref_period_end_date"
                    labelKey: "sgk_doc_ref_period_end_date"
                    readOnly: true
                    initialValue: body.texts.periodEnd
                    onTapped: body.pick("periodEnd", periodEndBox)
                }
            }
            Loader {
                width: body.width
                active: body.layout.nameKey !== ""
                visible: active
                sourceComponent: FieldRow {
                    AppTextField {
                        objectName: "sgk_tax_payer_name"
                        labelKey: body.layout.nameKey
                        initialValue: body.texts.taxPayerName
                        onChanged: value => SgkDocRefs.setText("taxPayerName", value || "")
                    }
                    AppTextField {
                        objectName: "sgk_tax_payer_code"
                        labelKey: body.layout.codeKey
                        initialValue: body.texts.taxPayerCode
                        onChanged: value => SgkDocRefs.setText("taxPayerCode", value || "")
                    }
                }
            }
        }
    }
}
