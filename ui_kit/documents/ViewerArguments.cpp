/*
 * Picks the heading of the QR page and the way a viewed document is shared, from whichever
 * optional records the arguments carry.
 */
#include "ui_kit/documents/ViewerArguments.h"

namespace brantel {

QString QrViewerArguments::heading() const
{
    if (invoice && invoice->docNo() && !invoice->docNo()->empty())
        return QString::fromStdString(*invoice->docNo());
    return QStringLiteral("-");
}

DocumentShareWay documentShareWay(const ViewerArguments &arguments)
{
    // The invoice's scenario, else the archive entry's.
    std::optional<api::InvoiceScenarios> scenario;
    if (arguments.invoice)
        scenario = arguments.invoice->scenario();
    // The archive entry also decides when an invoice is present but has no scenario.
    if (!scenario && arguments.archiveInvoice)
        scenario = arguments.archiveInvoice->invoiceScenario();
    const bool draft = arguments.invoice && arguments.invoice->isDraft().value_or(false);
    // An unset scenario differs from Paper too, so a document without any record is shared as a
    // file.
    if (scenario != api::InvoiceScenarios::Paper || draft)
        return DocumentShareWay::ShareFile;
    return arguments.invoice ? DocumentShareWay::InvoiceShareSheet : DocumentShareWay::Nothing;
}

} // namespace brantel
