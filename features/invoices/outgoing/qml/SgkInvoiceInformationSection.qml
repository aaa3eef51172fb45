import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The SGK reference of an Sgk invoice. The SGK type chosen in the header decides which fields
// show and how they are labelled; the last step checks them. The fields follow the reference's
// form and its date texts.
Column {
    id: section
    objectName: "SgkInvoiceInformationSection"
    // The header step's date format for the section's dates.
    property string dateFormat: "dd/MM/yyyy HH:mm"
    width: parent ? parent.width : 0
    spacing: AppTheme.spaceM

    DateTimePicker { id: picker }

    Loader {
        width: section.width
        active: SgkDocRefs.shown
        visible: active
        sourceComponent: Column {
            id: body
            spacing: AppTheme.spaceM
            readonly property var refs: SgkDocRefs
            readonly property var layout: SgkDocRefs.layout

            function pick(field) {
                picker.open(refs.dateValue(field), moment => refs.pickDate(field, moment))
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
                        initialValue: body.refs.form.docNo
                        onChanged: value => body.refs.form.docNo = value || ""
                    }
                }
                AppTextField {
                    objectName: "sgk_doc_ref_issue_date"
                    labelKey: "sgk_doc_ref_issue_date"
                    readOnly: true
                    initialValue: body.refs.issueDateText
                    onTapped: body.pick("issueDate")
                }
            }
            FieldRow {
                visible: body.layout.showPeriod
                AppTextField {
                    objectName: "sgk_doc_ref_period_start_date"
                    labelKey: "sgk_doc_ref_period_start_date"
                    readOnly: true
                    initialValue: body.refs.periodStartText
                    onTapped: body.pick("periodStart")
                }
                AppTextField {
                    objectName: "sgk_doc_ref_period_end_date"
                    labelKey: "sgk_doc_ref_period_end_date"
                    readOnly: true
                    initialValue: body.refs.periodEndText
                    onTapped: body.pick("periodEnd")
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
                        initialValue: body.refs.form.taxPayerName
                        onChanged: value => body.refs.form.taxPayerName = value || ""
                    }
                    AppTextField {
                        objectName: "sgk_tax_payer_code"
                        labelKey: body.layout.codeKey
                        initialValue: body.refs.form.taxPayerCode
                        onChanged: value => body.refs.form.taxPayerCode = value || ""
                    }
                }
            }
        }
    }
}
