#pragma once

#include "api/records/invoice/InvoiceDto.h"
#include "features/invoices/InvoiceSeams.h"
#include "shell/WriteAction.h"
#include "ui_kit/modals/ModalRoute.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class CompanyStore;
class InvoiceStore;
class MessageStore;
class ModalStack;

// What one entry of an invoice's action sheet does.
enum class InvoiceAction {
    // Outgoing invoices.
    DeleteOrReject,
    Preview,
    Share,
    PreviewDespatches,
    Sign,
    SendToProvider,
    Edit,
    SetAsDraftAndUpdate,
    Repeat,
    CancelArchive,
    KepGibCancel,
    KepGibCancelRevert,
    GetMoney,
    CreateSchema,
    Details,
    // Incoming invoices.
    IncomingEdit,
    IncomingPreview,
    IncomingShare,
    IncomingDelete,
    IncomingSign,
    IncomingDeleteDraft,
    IncomingReject,
    IncomingCancel,
    IncomingUndoCancel,
    IncomingSetAsDraftAndUpdate,
    IncomingProcess,
    IncomingUndoProcess,
    IncomingPayment,
    IncomingRematch,
};

struct InvoiceActionEntry
{
    InvoiceAction action;
    QString labelKey;
    // A Material Icons code point.
    int glyph = 0;
    friend bool operator==(const InvoiceActionEntry &, const InvoiceActionEntry &) = default;
};

// The entries an invoice's state allows, in the sheet's order. Flags count only in their stated
// sense (isDraft and the cancel flags when true, isPaid when false): a missing one hides.
std::vector<InvoiceActionEntry> outgoingInvoiceActions(const api::InvoiceDto &invoice,
                                                       bool hasInvoiceProviderRegistration);
std::vector<InvoiceActionEntry> incomingInvoiceActions(const api::InvoiceDto &invoice);

// The entries an invoice's state allows, of one direction.
using InvoiceEntriesOf = std::function<std::vector<InvoiceActionEntry>(const api::InvoiceDto &)>;

// The header card's texts of an invoice: title, docNo, date, amount, symbol, currencyId,
// statusKey, statusColor, typeKey.
QVariantMap invoiceCardData(const api::InvoiceDto &invoice);

// The default name of a schema made from the invoice: the act's name, " - " and the translated
// type code.
QString invoiceSchemaDefaultName(const api::InvoiceDto &invoice);

// What the entries call of features that own their targets. A hook nobody handed in makes its
// entry say that it is not available.
struct InvoiceActionHooks
{
    // The document-type sheet of an invoice that went out.
    std::function<void(const api::InvoiceDto &)> showInvoiceShareSheet;
    // Loads the invoice's despatch notes and opens them.
    std::function<void(const api::InvoiceDto &)> previewDespatches;
    // The quick payment sheet for the invoice, under the given title key.
    std::function<void(const api::InvoiceDto &, const QString &titleKey)> collectPayment;
    // The create-schema sheet, above the action sheet, with the suggested name.
    std::function<void(const api::InvoiceDto &, const QString &name)> createSchema;
    // The incoming invoice form for the invoice.
    std::function<void(const std::string &invoiceId)> openIncomingInvoiceForm;
    std::function<void(const std::string &invoiceId)> showIncomingRejectSheet;
    std::function<void(const std::string &invoiceId)> showIncomingCancelSheet;
    // Matches the invoice's lines with stock cards again ("/stock-rematch").
    std::function<void(const api::InvoiceDto &)> rematchStocks;
    // The purchase list: one row fetched again, and the whole list (quiet when missing).
    std::function<QCoro::Task<>(std::optional<std::string> invoiceId)> refreshIncomingInvoice;
    std::function<QCoro::Task<>()> getIncomingInvoices;
};

// What the outgoing entries do, handed in by the outgoing invoice's view model
// (outgoingInvoiceEntryWork). Each write starts unless one of its writes runs.
struct OutgoingInvoiceEntryWork
{
    // Asks first, or shows the receiver's reason.
    std::function<QCoro::Task<>(const api::InvoiceDto &)> deleteOrReject;
    // Closes the sheet itself, then asks first for a large total or an old issue date.
    std::function<void(const api::InvoiceDto &)> sign;
    std::function<void(const api::InvoiceDto &)> sendToProvider;
    std::function<QCoro::Task<>(const std::string &invoiceId, bool repeat)> openForm;
    std::function<void(const std::string &invoiceId)> setAsDraft;
    std::function<void(const std::string &invoiceId)> cancel;
    std::function<void(const std::string &invoiceId)> revertCancel;
};

// The action sheets of one outgoing or incoming invoice: the kit's options sheet with the
// invoice's card as header and the entries its state allows; each entry's work.
class InvoiceActionRunner final : public QObject
{
    Q_OBJECT
public:
    InvoiceActionRunner(ApiClient &api, MessageStore &messages, ModalStack &modals,
                        CompanyStore &companies, InvoiceStore &invoices,
                        OutgoingInvoiceEntryWork outgoing, QObject *parent = nullptr);
    ~InvoiceActionRunner() override;

    void setHooks(InvoiceActionHooks hooks) { m_hooks = std::move(hooks); }
    const InvoiceActionHooks &hooks() const { return m_hooks; }

    // Open the sheet over the current page; the route it opened, null for an invoice without id.
    ModalRoute *showOutgoing(const api::InvoiceDto &invoice);
    ModalRoute *showIncoming(const api::InvoiceDto &invoice);

    // An entry's work for the invoice; `sheet` is the route of the sheet it was chosen in.
    void run(InvoiceAction action, const api::InvoiceDto &invoice, ModalRoute *sheet);

    // The incoming invoice bodies; a failure is shown and passed on.
    QCoro::Task<> deleteIncomingInvoice(std::string invoiceId);
    QCoro::Task<> deleteIncomingInvoiceDraft(std::string invoiceId);
    QCoro::Task<> saveIncomingInvoiceDraft(std::string invoiceId);
    QCoro::Task<> confirmIncomingInvoice(std::string invoiceId);
    QCoro::Task<> undoCancelIncomingInvoice(std::string invoiceId);
    QCoro::Task<> setIncomingInvoiceAsDraft(std::string invoiceId);
    QCoro::Task<> importInvoice(std::string invoiceId);
    QCoro::Task<> undoImportInvoice(std::string invoiceId);

private:
    ModalRoute *show(const api::InvoiceDto &invoice, InvoiceEntriesOf entriesOf);
    void runOutgoing(InvoiceAction action, const api::InvoiceDto &invoice, ModalRoute *sheet);
    void runIncoming(InvoiceAction action, const api::InvoiceDto &invoice, ModalRoute *sheet);
    void close(ModalRoute *sheet);
    void notAvailable();
    void askTwiceThenCancel(std::string invoiceId);
    void preview(const api::InvoiceDto &invoice, ModalRoute *sheet);
    QCoro::Task<> refreshIncoming(std::string invoiceId);
    void refreshIncomingRow(std::string invoiceId);
    // An incoming invoice's write: one at a time, so a second tap sends nothing while it runs.
    template<typename Start> void runWrite(Start start)
    {
        runOnce(m_writing, m_messages, std::move(start));
    }
    // After the request: the purchase list's row again, then the success message.
    // The write's own answer sets the invoice's rows first.
    QCoro::Task<> refreshAndSay(QCoro::Task<> request, std::string invoiceId,
                                const char *successKey, InvoiceRowWrite written);
    // Runs the request; whatever its outcome, closes the sheet afterwards.
    QCoro::Task<> thenClose(QCoro::Task<> work, QPointer<ModalRoute> sheet);
    QCoro::Task<> closeOnSuccess(QCoro::Task<> work, QPointer<ModalRoute> sheet);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    CompanyStore &m_companies;
    InvoiceStore &m_invoices;
    OutgoingInvoiceEntryWork m_outgoing;
    InvoiceActionHooks m_hooks;
    ActionGate m_writing;
};

// What the sheet's QML reads: the card, the entries as tiles, and the tap of one.
class InvoiceActionSheetModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap card READ card NOTIFY invoiceChanged)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY invoiceChanged)
public:
    InvoiceActionSheetModel(InvoiceActionRunner &sheets, api::InvoiceDto invoice,
                            InvoiceEntriesOf entriesOf, QObject *parent = nullptr);

    QVariantMap card() const { return invoiceCardData(m_invoice); }
    QVariantList tiles() const;
    const std::vector<InvoiceActionEntry> &entries() const { return m_entries; }
    void setRoute(ModalRoute *route) { m_route = route; }

    Q_INVOKABLE void trigger(int index);

    // A write the backend took moved the sheet's invoice: the card and the entries follow, so
    // that the sheet offers nothing the invoice no longer allows.
    void showWritten(const std::string &invoiceId, const InvoiceRowWrite &written);

signals:
    void invoiceChanged();

private:
    QPointer<InvoiceActionRunner> m_sheets;
    api::InvoiceDto m_invoice;
    InvoiceEntriesOf m_entriesOf;
    std::vector<InvoiceActionEntry> m_entries;
    QPointer<ModalRoute> m_route;
};

// Hands the action sheets and the details sheet to the invoice store.
class FeatureRegistry;
// Hands the action sheets the hooks of a later feature; the hooks it leaves empty stay as they
// were.
void extendInvoiceActionHooks(InvoiceStore &store, const InvoiceActionHooks &more);

// `outgoing` is the outgoing entries' work.
void registerInvoiceActionSheets(FeatureRegistry &registry, OutgoingInvoiceEntryWork outgoing);

} // namespace brantel
