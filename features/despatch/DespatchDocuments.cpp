// The despatch store's documents: previews in the viewer, draft renderings and typed documents
// shared, each saved in the Downloads folder first.
#include "features/despatch/DespatchStore.h"

#include "api/records/despatch/GetDespatchDocumentParamDto.h"
#include "api/rest/IncomingDespatchApi.h"
#include "api/rest/OutgoingDespatchApi.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceStore.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/documents/DocumentFileError.h"
#include "ui_kit/documents/DocumentFiles.h"
#include "ui_kit/documents/DocumentViewers.h"
#include "ui_kit/documents/ViewerArguments.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QLocale>
#include <QPointer>

namespace brantel {

namespace {

QString textOf(const std::optional<std::string> &text)
{
    return text ? QString::fromStdString(*text) : QString();
}

bool noBytes(const std::optional<QByteArray> &bytes)
{
    // A missing body and a body of zero length count as the same failure, so callers may
    // dereference the bytes once this has returned false.
    return !bytes || bytes->isEmpty();
}

} // namespace

QString despatchDocumentFileName(const api::DespatchDto &despatch,
                                 api::DocumentFileOutputTypes type, bool receiptAdvice)
{
    // The number comes from the sender: it is cleaned like the name.
    QStringList parts {textOf(despatch.actName()), textOf(despatch.docNo())};
    // Without this extra part a despatch and its receipt advice, having the same name, number and
    // type, would get the same file name.
    if (receiptAdvice)
        parts << QStringLiteral("receipt_advice");
    return documentFileName(parts, int(type));
}

QString despatchDraftFileName(const api::DespatchDto &despatch, const QByteArray &bytes)
{
    // Stays empty when the despatch has no issue date; the empty part is still handed on. The
    // Turkish locale is fixed, so the month does not follow the device's language: 5 March 2024
    // gives "05 Mart 2024".
    QString date;
    if (const auto &issued = despatch.issueDate())
        date = QLocale(QLocale::Turkish)
                   .toString(wallClockOf(*issued), QStringLiteral("dd MMMM yyyy"));
    // Asked for as a PDF: named by what the backend sent.
    const auto type = bytes.startsWith("%PDF") ? api::DocumentFileOutputTypes::Pdf
                                               : api::DocumentFileOutputTypes::Html;
    return documentFileName({textOf(despatch.actName()), date}, int(type));
}

// Saves the bytes in the downloads folder and returns the path, telling the user where the file
// went. A DocumentFileError is shown and then thrown again, so a caller never reaches its viewer
// or share step with a file that was not written.
QString DespatchStore::writeDocument(const QString &fileName, const QByteArray &bytes)
{
    try {
        const QString path = downloadsFilePath(*m_folders, fileName);
        writeFileReplacing(path, bytes);
        m_messages.showInfo(savedFileMessage(path));
        return path;
    } catch (const DocumentFileError &error) {
        m_messages.showError(QString::fromUtf8(error.what()));
        throw;
    }
}

// Fetches the PDF of a despatch or of its receipt advice, saves it and opens the viewer on the
// saved copy. The despatch is taken by value because the coroutine still needs it for the file
// name after the await, when a caller's reference might be gone.
QCoro::Task<> DespatchStore::previewDocument(api::DespatchDto despatch, bool outgoing,
                                             bool receiptAdvice)
{
    const ActionModal sheet(m_modals);
    api::GetDespatchDocumentParamDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId())
        .setDespatchId(despatch.id())
        .setType(api::DocumentFileOutputTypes::Pdf);
    // Chosen before the await: a conditional around two awaits is not safe with this compiler.
    auto request = outgoing
        ? (receiptAdvice ? m_api.group<OutgoingDespatchApi>().downloadReceiptFile(body.build())
                         : m_api.group<OutgoingDespatchApi>().downloadDespatchFile(body.build()))
        : (receiptAdvice ? m_api.group<IncomingDespatchApi>().downloadReceiptFile(body.build())
                         : m_api.group<IncomingDespatchApi>().downloadDespatchFile(body.build()));
    // The store can be destroyed while the request runs. The guard is tested before any member is
    // touched again; after a null result even m_messages would be a dangling access.
    QPointer<DespatchStore> self(this);
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    if (!self)
        co_return;
    // Closed before the answer is checked, so the error message and the viewer both come after the
    // action sheet has gone.
    sheet.close();
    if (noBytes(answer.data)) {
        m_messages.showError(
            KitLocale::translate(QStringLiteral("invoice_couldnt_retrieve_document")));
        co_return;
    }
    const QString fileName
        = despatchDocumentFileName(despatch, api::DocumentFileOutputTypes::Pdf, receiptAdvice);
    ViewerArguments arguments;
    // Must come before the push: if writing throws, the coroutine ends here and no viewer opens.
    arguments.file = writeDocument(fileName, *answer.data);
    arguments.fileName = fileName;
    arguments.savedPath = arguments.file;
    m_navigator.pushNamed(QStringLiteral("/viewer"), QVariant::fromValue(arguments));
}

// Unlike previewDocument, this shares the rendering instead of opening the viewer, and the file is
// named from the bytes received, since a PDF is asked for but HTML may come back.
QCoro::Task<> DespatchStore::previewDraft(api::DespatchDto despatch, bool outgoing)
{
    const ActionModal sheet(m_modals);
    const auto companyId = m_companies.currentCompanyId();
    auto request = outgoing ? m_api.group<OutgoingDespatchApi>().draftDespatchAsStream(
                       api::DocumentFileOutputTypes::Pdf, companyId, despatch.id())
                            : m_api.group<IncomingDespatchApi>().draftDespatchAsStream(
                                api::DocumentFileOutputTypes::Pdf, companyId, despatch.id());
    QPointer<DespatchStore> self(this);
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    if (!self)
        co_return;
    if (noBytes(answer.data)) {
        m_messages.showError(
            KitLocale::translate(QStringLiteral("invoice_couldnt_retrieve_document")));
        co_return;
    }
    // Reached only with bytes in hand. The sheet is closed before the file is written and shared,
    // so the share step does not start with it still open.
    sheet.close();
    const QString fileName = despatchDraftFileName(despatch, *answer.data);
    const QString path = writeDocument(fileName, *answer.data);
    shareFiles(*answer.data, fileName, path);
}

// Downloads the despatch in the type the caller picked, through the outgoing API only, then saves
// and shares it. The file name follows the requested type and not the content, as it does for a
// draft.
QCoro::Task<> DespatchStore::getDespatchDocument(api::DespatchDto despatch,
                                                 api::DocumentFileOutputTypes type)
{
    const ActionModal sheet(m_modals);
    api::GetDespatchDocumentParamDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setDespatchId(despatch.id()).setType(type);
    QPointer<DespatchStore> self(this);
    const auto answer = co_await withLoading(
        m_api.group<OutgoingDespatchApi>().downloadDespatchFile(body.build()));
    if (!self)
        co_return;
    if (noBytes(answer.data)) {
        m_messages.showError(
            KitLocale::translate(QStringLiteral("despatch_couldnt_retrieve_document")));
        co_return;
    }
    const QString fileName = despatchDocumentFileName(despatch, type);
    // Written while the sheet is still open: a failed write throws past the explicit close and the
    // share below.
    const QString path = writeDocument(fileName, *answer.data);
    // The type sheet goes; the row's sheet beneath it stays.
    sheet.close();
    shareFiles(*answer.data, fileName, path);
}

// The six wrappers from here on only fix the flags and return the task unchanged. For
// previewDocument the first flag picks the outgoing or incoming API and the second the receipt
// advice; previewDraft has only the direction flag.
QCoro::Task<> DespatchStore::previewOutgoingDespatch(api::DespatchDto despatch)
{
    return previewDocument(std::move(despatch), true, false);
}

QCoro::Task<> DespatchStore::previewOutgoingReceipt(api::DespatchDto despatch)
{
    return previewDocument(std::move(despatch), true, true);
}

QCoro::Task<> DespatchStore::previewOutgoingDraftDespatch(api::DespatchDto despatch)
{
    return previewDraft(std::move(despatch), true);
}

QCoro::Task<> DespatchStore::previewIncomingDespatch(api::DespatchDto despatch)
{
    return previewDocument(std::move(despatch), false, false);
}

QCoro::Task<> DespatchStore::previewIncomingReceipt(api::DespatchDto despatch)
{
    return previewDocument(std::move(despatch), false, true);
}

QCoro::Task<> DespatchStore::previewIncomingDraftDespatch(api::DespatchDto despatch)
{
    return previewDraft(std::move(despatch), false);
}

// Shows the invoice tied to a despatch. No id, or an invoice that cannot be fetched, ends quietly
// without a message from here.
QCoro::Task<> DespatchStore::previewOutgoingDespatchInvoice(std::optional<std::string> invoiceId)
{
    if (!invoiceId)
        co_return;
    // Bound to a local before the first await, so nothing after it reads a member of this store;
    // that is why there is no QPointer guard as in the other coroutines.
    InvoiceStore &invoices = m_invoices;
    const auto invoice = co_await invoices.fetchInvoiceById(*invoiceId);
    if (!invoice)
        co_return;
    // Drafts and saved invoices take the draft preview; an invoice in any other status is
    // downloaded as a PDF document.
    const auto status = invoice->status();
    if (status == api::InvoiceStatuses::Draft || status == api::InvoiceStatuses::Saved)
        co_await invoices.previewDraftInvoice(invoice);
    else
        co_await invoices.downloadInvoiceDocument(invoice, api::DocumentFileOutputTypes::Pdf);
}

} // namespace brantel
