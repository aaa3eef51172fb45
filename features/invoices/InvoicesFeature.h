#pragma once

#include <QString>
#include <QUrl>

namespace brantel {

class FeatureRegistry;

// A file of the invoices QML module "Brantel.Invoices" in the resources.
inline QUrl invoicesQmlUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/Invoices/") + fileName);
}

// The sheets and pages the feature's own code opens; each file is named once, in
// InvoicesFeature.cpp.
enum class InvoicesQml {
    ActSearchSheet,
    CancelInvoiceWithNoteSheet,
    CreateInvoiceSchemaSheet,
    DespatchDocRefFormSheet,
    DespatchPickerSheet,
    DocRefFormSheet,
    EligibleActPickerSheet,
    IncomingInvoiceImportDialog,
    IncomingInvoiceItemPricingSheet,
    IncomingInvoiceItemSheet,
    IncomingInvoiceNoteSheet,
    InvoiceActionSheet,
    InvoiceArchiveDefaultPage,
    InvoiceArchiveExportSheet,
    InvoiceArchiveFilePage,
    InvoiceArchiveFilterSheet,
    InvoiceArchivePage,
    InvoiceDetailsSheet,
    InvoiceItemDeliveryFormSheet,
    InvoicePaymentInfoSheet,
    InvoiceSchemaFormPage,
    InvoiceSchemaInvoiceFormPage,
    InvoiceSchemaPage,
    InvoiceSchemaReceiverCreatePage,
    InvoiceShareSheet,
    ItemPricingSheet,
    OutgoingInvoiceFormPage,
    OutgoingInvoiceItemSheet,
    OutgoingReceiverFormPage,
    PayeeBankAccountSheet,
    PriceDefinitionSheet,
    QuickActionResultSheet,
    QuickInvoiceActionsPage,
    QuickInvoiceNoteSheet,
    QuickOtherTaxesPercentForm,
    QuickOtherTaxesSheet,
    QuickTaxExemptsSheet,
    QuickTevkifatSheet,
};
QUrl invoicesQmlUrl(InvoicesQml file);

// The invoice store, the outgoing invoice's view model and their QML types, and each area's
// registration.
void registerInvoicesFeature(FeatureRegistry &registry);

} // namespace brantel
