import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// A new schema from the invoice whose action sheet is under this one: only its name is asked.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "CreateInvoiceSchemaSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    FormHelper { id: form; name: "create_invoice_schema" }

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "create_invoice_schema"
            font.weight: Font.DemiBold
        }
        AppForm {
            helper: form
            width: parent.width
            AppTextField {
                objectName: "schemaName"
                width: parent.width
                labelKey: "name"
                initialValue: InvoiceSchemas.createForm.name
                validator: InvoiceSchemas.createForm.rule("name")
                validatesWhileTyping: true
                onChanged: value => InvoiceSchemas.createForm.name = value || ""
            }
        }
        FieldRow {
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "schemaCreateCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "schemaCreateApply"
                key: "apply"
                disabled: InvoiceSchemas.saving
                onClicked: InvoiceSchemas.applyCreateSheet(sheet)
            }
        }
    }
}
