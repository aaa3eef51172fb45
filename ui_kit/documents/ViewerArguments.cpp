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
    // The share sheet needs the invoice record itself.
    if (!arguments.invoice)
        return DocumentShareWay::ShareFile;
    const bool paper = arguments.invoice->scenario() == api::InvoiceScenarios::Paper;
    const bool draft = arguments.invoice->isDraft().value_or(false);
    return paper && !draft ? DocumentShareWay::InvoiceShareSheet : DocumentShareWay::ShareFile;
}

} // namespace brantel
