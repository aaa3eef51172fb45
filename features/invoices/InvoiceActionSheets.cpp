/*
 * Decides which actions an invoice offers, shows them in a modal sheet and carries out the one
 * picked. Two functions turn the invoice's status, scenario and flags into an ordered list of
 * entries, which a sheet model holds beside its own copy of the invoice. A picked index goes back
 * to the runner as an action, and the runner closes the sheet, calls a hook or outgoing callable,
 * or starts a write as a coroutine. Incoming writes report their result to the invoice store,
 * whose signal lets an open sheet rebuild its entries. Registration creates the runner and sets
 * its hooks before handing the store its sheet openers; hooks added later are merged into the same
 * set.
 */
#include "features/invoices/InvoiceActionSheets.h"

#include "api/records/framework/IdNoteDto.h"
#include "api/records/invoice/IncomingInvoiceConfirmationDto.h"
#include "api/records/invoice/IncomingInvoiceImportDto.h"
#include "api/records/invoice/IncomingInvoiceSaveDto.h"
#include "api/records/invoice/IncomingInvoiceSetWaitingDto.h"
#include "api/records/invoice/SetIncomingInvoiceAsDraftDto.h"
#include "api/rest/IncomingInvoiceApi.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceDetailsModel.h"
#include "features/invoices/InvoiceLabels.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/InvoicesFeature.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/Icons.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"

#include <algorithm>

namespace brantel {

namespace {

using api::InvoiceScenarios;
using api::InvoiceStatuses;
using api::InvoiceTypes;

// The icons of the entries.
constexpr int deleteGlyph = icons::glyph("delete");
// Also the icon of IncomingDelete, which sets it apart from the draft's own delete entry: both
// carry the label key "delete", but only the draft's uses deleteGlyph.
constexpr int rejectGlyph = icons::glyph("block");
constexpr int previewGlyph = icons::glyph("visibility");
constexpr int shareGlyph = icons::glyph("share");
constexpr int despatchGlyph = icons::glyph("local_shipping");
// Signing shows the shield the despatch notes sign with, not a pencil like editing.
constexpr int signGlyph = icons::glyph("verified_user");
constexpr int sendGlyph = icons::glyph("send");
constexpr int editGlyph = icons::glyph("edit");
constexpr int undoGlyph = icons::glyph("undo");
constexpr int repeatGlyph = icons::glyph("repeat");
constexpr int moneyGlyph = icons::glyph("attach_money");
constexpr int schemaGlyph = icons::glyph("content_copy");
constexpr int detailsGlyph = icons::glyph("info");
constexpr int processGlyph = icons::glyph("done_all");
constexpr int rematchGlyph = icons::glyph("compare_arrows");
constexpr int cancelGlyph = icons::glyph("cancel");

// An invoice without a status matches no list. A negated test therefore passes for it: an outgoing
// non-paper invoice with no status is still offered Share.
bool is(const std::optional<InvoiceStatuses> &status, std::initializer_list<InvoiceStatuses> any)
{
    return status && std::find(any.begin(), any.end(), *status) != any.end();
}

// A missing flag counts as not true, so an entry that needs the flag stays hidden until it is
// known.
bool isTrue(const std::optional<bool> &flag)
{
    return flag.value_or(false);
}

// Not the opposite of isTrue: for a missing flag both return false. The payment entries use this,
// so they appear only when isPaid is present and false.
bool isFalse(const std::optional<bool> &flag)
{
    return flag.has_value() && !*flag;
}

// Missing and empty text are treated alike, so a caller may dereference the optional once this has
// returned true.
bool hasText(const std::optional<std::string> &text)
{
    return text && !text->empty();
}

// The request under the loading overlay; a refusal in the envelope fails it too. A failure is
// shown and ends the action.
template<typename Wrapper>
QCoro::Task<> refusedFails(MessageStore *messages, QCoro::Task<RestResponse<Wrapper>> request)
{
    co_await showOnFailure(*messages, accepted(withLoading(std::move(request))));
}

} // namespace

// The order of the add calls is the order of the tiles, and each condition stands alone. A Saved
// invoice of neither Paper nor EArsiv scenario, unpaid, with no marketplace order, despatches or
// type, isDraft false and a provider registration gets seven entries: Preview, SendToProvider,
// SetAsDraftAndUpdate, Repeat, GetMoney, CreateSchema and Details.
std::vector<InvoiceActionEntry> outgoingInvoiceActions(const api::InvoiceDto &invoice,
                                                       bool hasInvoiceProviderRegistration)
{
    const auto &status = invoice.status();
    const auto &scenario = invoice.scenario();
    const bool draft = is(status, {InvoiceStatuses::Draft});
    const bool saved = is(status, {InvoiceStatuses::Saved});
    const bool paper = scenario == InvoiceScenarios::Paper;
    const bool temel = scenario == InvoiceScenarios::Temel;
    const bool fromMarketplace = hasText(invoice.marketplaceOrderId());
    // Statuses for which neither CancelArchive nor GetMoney is offered. A missing status does not
    // count as closed.
    const bool closed = is(
        status, {InvoiceStatuses::Draft, InvoiceStatuses::Cancelled, InvoiceStatuses::Rejected});
    const auto &despatches = invoice.correlatedDespatchIds();
    const auto &type = invoice.type();

    std::vector<InvoiceActionEntry> entries;
    auto add = [&](bool shown, InvoiceAction action, const char *key, int glyph) {
        if (shown)
            entries.push_back({action, QString::fromUtf8(key), glyph});
    };
    // A rejected invoice is closed by cancelling it, so its entry says so.
    add(draft || is(status, {InvoiceStatuses::Rejected}), InvoiceAction::DeleteOrReject,
        draft ? "delete" : "cancel_invoice", draft ? deleteGlyph : rejectGlyph);
    add(true, InvoiceAction::Preview, "preview", previewGlyph);
    add(!paper
            && !is(status,
                   {InvoiceStatuses::Draft, InvoiceStatuses::Saved, InvoiceStatuses::Cancelled,
                    InvoiceStatuses::Rejected}),
        InvoiceAction::Share, "share", shareGlyph);
    // A missing list and an empty one both hide the entry.
    add(despatches && despatches->size() > 0, InvoiceAction::PreviewDespatches,
        "preview_despatches", despatchGlyph);
    // Goes by the isDraft flag, while Edit and the delete label go by the Draft status; the two
    // are read separately and nothing here ties them together.
    add(isTrue(invoice.isDraft()), InvoiceAction::Sign, "sign", signGlyph);
    add(saved && !paper && hasInvoiceProviderRegistration, InvoiceAction::SendToProvider,
        "invoice_send_to_provider", sendGlyph);
    // Edit and the next entry split by status, Draft or Saved, so at most one of them shows. An
    // invoice with a marketplace order id gets neither.
    add(draft && !fromMarketplace, InvoiceAction::Edit, "edit", editGlyph);
    add(saved && !fromMarketplace, InvoiceAction::SetAsDraftAndUpdate, "set_as_draft_and_update",
        undoGlyph);
    add(true, InvoiceAction::Repeat, "repeat", repeatGlyph);
    // Needs the scenario, the flag and an open status together. An EArsiv invoice that is Sent and
    // cancellable shows the entry; the same invoice once Cancelled does not, even if
    // canCancellable is still true.
    add((scenario == InvoiceScenarios::EArsiv || paper) && isTrue(invoice.canCancellable())
            && !closed,
        InvoiceAction::CancelArchive, "reject", rejectGlyph);
    // This and the revert below need the same scenario but different statuses, so they replace
    // each other: Sent offers the cancel, Cancelled offers the revert.
    add(is(status, {InvoiceStatuses::Sent}) && temel, InvoiceAction::KepGibCancel, "kep_gib_cancel",
        rejectGlyph);
    add(is(status, {InvoiceStatuses::Cancelled}) && temel, InvoiceAction::KepGibCancelRevert,
        "kep_gib_cancel_revert", undoGlyph);
    add(isFalse(invoice.isPaid()) && !closed, InvoiceAction::GetMoney, "invoice_get_money",
        moneyGlyph);
    // An invoice without a type passes; just the five listed types are kept from becoming a
    // schema. The incoming list has no such limit.
    add(!type
            || !(*type == InvoiceTypes::Charge || *type == InvoiceTypes::HksKomisyoncu
                 || *type == InvoiceTypes::HksSatis || *type == InvoiceTypes::InstantCharge
                 || *type == InvoiceTypes::Sgk),
        InvoiceAction::CreateSchema, "create_invoice_schema", schemaGlyph);
    add(true, InvoiceAction::Details, "invoice_details", detailsGlyph);
    return entries;
}

// Same scheme as the outgoing list, with its own actions, so that run can tell the two sides apart
// by the action alone. An unpaid Imported invoice of neither EArsiv nor Paper scenario, with both
// cancellation flags unset, gets Preview, Share, UndoProcess, Payment, Rematch, CreateSchema and
// Details.
std::vector<InvoiceActionEntry> incomingInvoiceActions(const api::InvoiceDto &invoice)
{
    const auto &status = invoice.status();
    const auto &scenario = invoice.scenario();
    const bool draft = is(status, {InvoiceStatuses::Draft});
    const bool paper = scenario == InvoiceScenarios::Paper;

    std::vector<InvoiceActionEntry> entries;
    auto add = [&](bool shown, InvoiceAction action, const char *key, int glyph) {
        if (shown)
            entries.push_back({action, QString::fromUtf8(key), glyph});
    };
    add(draft, InvoiceAction::IncomingEdit, "edit", editGlyph);
    add(true, InvoiceAction::IncomingPreview, "preview", previewGlyph);
    // Offered for drafts too, unlike the outgoing Share; runIncoming answers it with the draft
    // preview when isDraft is true.
    add(!paper, InvoiceAction::IncomingShare, "share", shareGlyph);
    // A draft has nothing to set back to draft: its own delete below is the one.
    add(!draft
            && (scenario == InvoiceScenarios::EArsiv
                || (paper && !is(status, {InvoiceStatuses::Cancelled}))),
        InvoiceAction::IncomingDelete, "delete", rejectGlyph);
    // One entry for two different writes: runIncoming confirms an invoice in WaitingConfirmation
    // and saves a Draft.
    add(is(status, {InvoiceStatuses::Draft, InvoiceStatuses::WaitingConfirmation}),
        InvoiceAction::IncomingSign, "sign", signGlyph);
    add(draft, InvoiceAction::IncomingDeleteDraft, "delete", deleteGlyph);
    add(is(status, {InvoiceStatuses::WaitingConfirmation}), InvoiceAction::IncomingReject,
        "reject_invoice", rejectGlyph);
    // This and the undo below rely on the invoice's own flags alone, whatever its status.
    add(isTrue(invoice.canCancellable()), InvoiceAction::IncomingCancel, "cancel_invoice",
        cancelGlyph);
    add(isTrue(invoice.canCancellationRollback()), InvoiceAction::IncomingUndoCancel, "undo_cancel",
        undoGlyph);
    add(is(status, {InvoiceStatuses::Saved}), InvoiceAction::IncomingSetAsDraftAndUpdate,
        "set_as_draft_and_update", undoGlyph);
    add(is(status, {InvoiceStatuses::WaitingImport}), InvoiceAction::IncomingProcess, "proccess",
        processGlyph);
    // Both statuses can be undone, but only Imported also offers the rematch below.
    add(is(status, {InvoiceStatuses::Imported, InvoiceStatuses::Accepted}),
        InvoiceAction::IncomingUndoProcess, "undo_process", undoGlyph);
    add(isFalse(invoice.isPaid())
            && !is(status,
                   {InvoiceStatuses::Draft, InvoiceStatuses::Cancelled, InvoiceStatuses::Rejected}),
        InvoiceAction::IncomingPayment, "invoice_payment", moneyGlyph);
    add(is(status, {InvoiceStatuses::Imported}), InvoiceAction::IncomingRematch,
        "rematch_stocks_or_services", rematchGlyph);
    add(true, InvoiceAction::CreateSchema, "create_invoice_schema", schemaGlyph);
    add(true, InvoiceAction::Details, "invoice_details", detailsGlyph);
    return entries;
}

// Values for the invoice card, each with a fallback so that no key is ever absent from the map. An
// invoice without a status gives an empty statusKey and the colour of Discarded, and one without a
// currency symbol shows "TL".
QVariantMap invoiceCardData(const api::InvoiceDto &invoice)
{
    // Chosen by presence, not by value: a total of 0.0 is shown as 0.0 even when
    // totalTaxesIncluded holds 120.0. Only a missing total falls through to the second amount, and
    // 0.0 is used when both are missing.
    const auto amount = invoice.total() ? invoice.total() : invoice.totalTaxesIncluded();
    return {
        {QStringLiteral("title"), QString::fromStdString(invoice.actName().value_or(""))},
        {QStringLiteral("docNo"), QString::fromStdString(invoice.docNo().value_or(""))},
        {QStringLiteral("date"), wallClockLongText(invoice.issueDate())},
        {QStringLiteral("amount"), amount.value_or(0.0)},
        {QStringLiteral("symbol"), QString::fromStdString(invoice.currencySymbol().value_or("TL"))},
        {QStringLiteral("currencyId"), optionalId(invoice.currencyId())},
        {QStringLiteral("statusKey"),
         invoice.status() ? invoiceStatusKey(*invoice.status()) : QString()},
        {QStringLiteral("statusColor"),
         invoiceStatusColor(invoice.status().value_or(InvoiceStatuses::Discarded))},
        {QStringLiteral("typeKey"), invoice.type() ? invoiceTypeCode(*invoice.type()) : QString()},
    };
}

// The separator is added whatever is missing: without a type the name ends in " - ", and without
// an actName it begins with it.
QString invoiceSchemaDefaultName(const api::InvoiceDto &invoice)
{
    const QString type
        = invoice.type() ? KitLocale::translate(invoiceTypeCode(*invoice.type())) : QString();
    return QString::fromStdString(invoice.actName().value_or("")) + QStringLiteral(" - ") + type;
}

// The services are kept as references and must outlive the runner. The outgoing callables are
// taken over by value.
InvoiceActionRunner::InvoiceActionRunner(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                         CompanyStore &companies, InvoiceStore &invoices,
                                         OutgoingInvoiceEntryWork outgoing, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
    , m_invoices(invoices)
    , m_outgoing(std::move(outgoing))
{
}

InvoiceActionRunner::~InvoiceActionRunner() = default;

ModalRoute *InvoiceActionRunner::showOutgoing(const api::InvoiceDto &invoice)
{
    // The entry function outlives this call inside the sheet's model, so it captures the company
    // store rather than the runner. The registration is asked again on each rebuild, so a rebuilt
    // list reflects its current value.
    CompanyStore &companies = m_companies;
    return show(invoice, [&companies](const api::InvoiceDto &shown) {
        return outgoingInvoiceActions(shown, companies.hasInvoiceProviderRegistration());
    });
}

ModalRoute *InvoiceActionRunner::showIncoming(const api::InvoiceDto &invoice)
{
    return show(invoice, incomingInvoiceActions);
}

// Returns null, and opens nothing, for an invoice without an id. The entry function is handed on
// to the model, which calls it at once and again after each write that changes the invoice.
ModalRoute *InvoiceActionRunner::show(const api::InvoiceDto &invoice, InvoiceEntriesOf entriesOf)
{
    // Every entry works on the invoice's id.
    if (!hasText(invoice.id()))
        return nullptr;
    // Created without a parent because the sheet needs the model before the route exists. The
    // route becomes its parent just below, so the model is destroyed together with the sheet.
    auto *model = new InvoiceActionSheetModel(*this, invoice, std::move(entriesOf));
    ModalRoute *route = m_modals.showSheet(invoicesQmlUrl(InvoicesQml::InvoiceActionSheet),
                                           {{QStringLiteral("model"), QVariant::fromValue(model)}});
    model->setParent(route);
    model->setRoute(route);
    // With the model as receiver, Qt drops the connection when the model goes, so a write that
    // ends after the sheet has closed finds nothing to update.
    connect(&m_invoices, &InvoiceStore::invoiceWritten, model,
            &InvoiceActionSheetModel::showWritten);
    return route;
}

void InvoiceActionRunner::close(ModalRoute *sheet)
{
    // Once at most: a sheet that went already stays gone.
    if (sheet)
        m_modals.close(sheet);
}

// The answer to an entry whose hook is not set. Callers test the hook before closing the sheet, so
// the sheet stays open under this message.
void InvoiceActionRunner::notAvailable()
{
    m_messages.showInfo(translated("invoice_action_not_available"));
}

// Entry point for a picked action. The id test here is what lets runOutgoing and runIncoming
// dereference the id without asking again. The invoice must not belong to the sheet's model, since
// closing the sheet may destroy that model while the action still reads the invoice.
void InvoiceActionRunner::run(InvoiceAction action, const api::InvoiceDto &invoice,
                              ModalRoute *sheet)
{
    if (!hasText(invoice.id()))
        return;
    if (action == InvoiceAction::CreateSchema) {
        // The sheet stays; the schema's sheet opens above it.
        if (m_hooks.createSchema)
            m_hooks.createSchema(invoice, invoiceSchemaDefaultName(invoice));
        else
            notAvailable();
        return;
    }
    // CreateSchema and Details stand in both lists, so they are handled before the split below;
    // neither of the two switches has a case for them.
    if (action == InvoiceAction::Details) {
        runAction(m_messages, m_invoices.showInvoiceDetails(invoice));
        return;
    }
    // Relies on the order of the enum: IncomingEdit is the first incoming action. A new outgoing
    // action must be declared before it and a new incoming one after it, or the action lands in
    // the wrong switch and its default drops it.
    if (action >= InvoiceAction::IncomingEdit)
        runIncoming(action, invoice, sheet);
    else
        runOutgoing(action, invoice, sheet);
}

// Shared by both sides. The sheet closes before the document is fetched, so a failed fetch leaves
// only its message.
void InvoiceActionRunner::preview(const api::InvoiceDto &invoice, ModalRoute *sheet)
{
    close(sheet);
    // These two statuses go through the draft preview; an invoice with another status, or with
    // none, has its document downloaded.
    if (is(invoice.status(), {InvoiceStatuses::Draft, InvoiceStatuses::Saved})) {
        runAction(m_messages, m_invoices.previewDraftInvoice(invoice));
        return;
    }
    // Paper alone is not enough: a Paper invoice that is not Incoming is fetched as Html, while an
    // Incoming one is fetched as Pdf like the rest.
    const bool html = invoice.direction() != api::InvoiceDirection::Incoming
        && invoice.scenario() == InvoiceScenarios::Paper;
    runAction(m_messages,
              m_invoices.downloadInvoiceDocument(invoice,
                                                 html ? api::DocumentFileOutputTypes::Html
                                                      : api::DocumentFileOutputTypes::Pdf));
}

// The callables in m_outgoing are used without a test, unlike the hooks, so the caller of
// registerInvoiceActionSheets must supply each one that an offered entry can reach.
void InvoiceActionRunner::runOutgoing(InvoiceAction action, const api::InvoiceDto &invoice,
                                      ModalRoute *sheet)
{
    const OutgoingInvoiceEntryWork &outgoing = m_outgoing;
    const std::string id = *invoice.id();
    switch (action) {
    case InvoiceAction::DeleteOrReject:
        // Asks first, or closes the sheet and shows the receiver's reason.
        runAction(m_messages, outgoing.deleteOrReject(invoice));
        return;
    case InvoiceAction::Preview:
        preview(invoice, sheet);
        return;
    case InvoiceAction::Share:
        if (!m_hooks.showInvoiceShareSheet)
            return notAvailable();
        close(sheet);
        m_hooks.showInvoiceShareSheet(invoice);
        return;
    case InvoiceAction::PreviewDespatches:
        if (!m_hooks.previewDespatches)
            return notAvailable();
        close(sheet);
        m_hooks.previewDespatches(invoice);
        return;
    case InvoiceAction::Sign:
        // Closes the sheet itself, then asks first for a large total or an old issue date.
        outgoing.sign(invoice);
        return;
    case InvoiceAction::SendToProvider:
        outgoing.sendToProvider(invoice);
        return;
    case InvoiceAction::Edit:
        close(sheet);
        // Edit and Repeat open the same form on the same id; the second argument, false here and
        // true for Repeat, is all that tells them apart.
        runAction(m_messages, outgoing.openForm(id, false));
        return;
    case InvoiceAction::SetAsDraftAndUpdate:
        close(sheet);
        outgoing.setAsDraft(id);
        return;
    case InvoiceAction::Repeat:
        close(sheet);
        runAction(m_messages, outgoing.openForm(id, true));
        return;
    case InvoiceAction::CancelArchive:
        // Closes the sheet when it succeeds.
        outgoing.cancel(id);
        return;
    case InvoiceAction::KepGibCancel:
        // The sheet stays open behind the questions, so answering no to either one returns to it
        // unchanged.
        askTwiceThenCancel(id);
        return;
    case InvoiceAction::KepGibCancelRevert:
        outgoing.revertCancel(id);
        return;
    case InvoiceAction::GetMoney:
        // Without an actId the entry does nothing and shows no message; the sheet stays.
        if (!hasText(invoice.actId()))
            return;
        if (!m_hooks.collectPayment)
            return notAvailable();
        close(sheet);
        // The incoming payment calls the same hook, and the key passed here tells the two uses
        // apart.
        m_hooks.collectPayment(invoice, QStringLiteral("invoice_get_money"));
        return;
    default:
        return;
    }
}

// Each answer arrives after this method has returned, so the callbacks own a copy of the id and
// test the guarded pointer before touching a member. Yes followed by no cancels nothing: the
// request starts only from the second callback.
void InvoiceActionRunner::askTwiceThenCancel(std::string invoiceId)
{
    QPointer<InvoiceActionRunner> self(this);
    ConfirmDialogOptions first;
    first.titleKey = QStringLiteral("are_you_sure");
    first.contentKey = QStringLiteral("e_invoice_cancel_message");
    first.callback = [this, self, invoiceId](bool confirmed) {
        if (!confirmed || !self)
            return;
        ConfirmDialogOptions second;
        second.titleKey = QStringLiteral("are_you_sure");
        second.contentKey = QStringLiteral("are_you_sure_message");
        second.callback = [this, self, invoiceId](bool sure) {
            if (sure && self)
                m_outgoing.cancel(invoiceId);
        };
        m_modals.showConfirmDialog(std::move(second));
    };
    m_modals.showConfirmDialog(std::move(first));
}

// Entries end in one of three ways: the sheet closes before the work starts, closes after it
// whatever the outcome (thenClose), or closes only if it succeeded (closeOnSuccess). Hook entries
// use the first way and test their hook beforehand.
void InvoiceActionRunner::runIncoming(InvoiceAction action, const api::InvoiceDto &invoice,
                                      ModalRoute *sheet)
{
    const std::string id = *invoice.id();
    // The user may dismiss the sheet while a write runs. This pointer turns null then, and close
    // ignores null.
    QPointer<ModalRoute> route(sheet);
    switch (action) {
    case InvoiceAction::IncomingEdit:
        if (!m_hooks.openIncomingInvoiceForm)
            return notAvailable();
        close(sheet);
        m_hooks.openIncomingInvoiceForm(id);
        return;
    case InvoiceAction::IncomingPreview:
        preview(invoice, sheet);
        return;
    case InvoiceAction::IncomingShare:
        if (isTrue(invoice.isDraft())) {
            close(sheet);
            runAction(m_messages, m_invoices.previewDraftInvoice(invoice));
            return;
        }
        if (!m_hooks.showInvoiceShareSheet)
            return notAvailable();
        close(sheet);
        m_hooks.showInvoiceShareSheet(invoice);
        return;
    case InvoiceAction::IncomingDelete:
        close(sheet);
        // A QCoro task starts running when its function is called, not when it is awaited. Passing
        // a lambda leaves it to runWrite when, and whether, the request begins.
        runWrite([this, id] { return deleteIncomingInvoice(id); });
        return;
    case InvoiceAction::IncomingSign:
        if (is(invoice.status(), {InvoiceStatuses::WaitingConfirmation})) {
            close(sheet);
            runWrite([this, id] { return confirmIncomingInvoice(id); });
        } else {
            // The sheet stays up during the save and goes even when the save is refused; the
            // message tells the outcome.
            runWrite([this, id, route] { return thenClose(saveIncomingInvoiceDraft(id), route); });
        }
        return;
    case InvoiceAction::IncomingDeleteDraft: {
        QPointer<InvoiceActionRunner> self(this);
        m_modals.showAreYouSureDialog([this, self, id, route] {
            // The answer may come after the runner is gone, so it is tested before runWrite. A
            // failed delete leaves the sheet open for another try.
            if (self)
                runWrite([this, id, route] {
                    return closeOnSuccess(deleteIncomingInvoiceDraft(id), route);
                });
        });
        return;
    }
    case InvoiceAction::IncomingReject:
        if (!m_hooks.showIncomingRejectSheet)
            return notAvailable();
        close(sheet);
        m_hooks.showIncomingRejectSheet(id);
        return;
    case InvoiceAction::IncomingCancel:
        if (!m_hooks.showIncomingCancelSheet)
            return notAvailable();
        close(sheet);
        m_hooks.showIncomingCancelSheet(id);
        return;
    case InvoiceAction::IncomingUndoCancel:
        // Its entries were those of the cancelled invoice: the sheet goes once it is undone.
        runWrite(
            [this, id, route] { return closeOnSuccess(undoCancelIncomingInvoice(id), route); });
        return;
    case InvoiceAction::IncomingSetAsDraftAndUpdate:
        // Closed first because a successful write opens the invoice form.
        close(sheet);
        runWrite([this, id] { return setIncomingInvoiceAsDraft(id); });
        return;
    case InvoiceAction::IncomingProcess:
        // Importing closes the sheet on failure too, while undoing the import below keeps it open
        // then.
        runWrite([this, id, route] { return thenClose(importInvoice(id), route); });
        return;
    case InvoiceAction::IncomingUndoProcess:
        runWrite([this, id, route] { return closeOnSuccess(undoImportInvoice(id), route); });
        return;
    case InvoiceAction::IncomingPayment:
        if (!hasText(invoice.actId()))
            return;
        if (!m_hooks.collectPayment)
            return notAvailable();
        close(sheet);
        m_hooks.collectPayment(invoice, QStringLiteral("invoice_payment"));
        return;
    case InvoiceAction::IncomingRematch:
        if (!m_hooks.rematchStocks)
            return notAvailable();
        close(sheet);
        m_hooks.rematchStocks(invoice);
        return;
    default:
        return;
    }
}

// Closes the sheet after the work, failed or not. The exception is kept aside so that the close
// runs on both paths and is then thrown on, so the caller still learns of the failure.
QCoro::Task<> InvoiceActionRunner::thenClose(QCoro::Task<> work, QPointer<ModalRoute> sheet)
{
    QPointer<InvoiceActionRunner> self(this);
    std::exception_ptr failure;
    try {
        co_await std::move(work);
    } catch (...) {
        failure = std::current_exception();
    }
    // The close goes through the runner's modal stack, so it is skipped if the runner was
    // destroyed during the wait.
    if (self)
        close(sheet);
    if (failure)
        std::rethrow_exception(failure);
}

// An exception leaves at the co_await, so the close is reached only after success.
QCoro::Task<> InvoiceActionRunner::closeOnSuccess(QCoro::Task<> work, QPointer<ModalRoute> sheet)
{
    QPointer<InvoiceActionRunner> self(this);
    co_await std::move(work);
    if (self)
        close(sheet);
}

// Finishes at once when no hook is set. The id is taken by value because a coroutine must own what
// it reads after a suspension.
QCoro::Task<> InvoiceActionRunner::refreshIncoming(std::string invoiceId)
{
    if (m_hooks.refreshIncomingInvoice)
        co_await m_hooks.refreshIncomingInvoice(std::move(invoiceId));
}

void InvoiceActionRunner::refreshIncomingRow(std::string invoiceId)
{
    // Not awaited: the write is done whatever the row's refresh does, and a failed refresh
    // shows its own error.
    runAction(m_messages, refreshIncoming(std::move(invoiceId)));
}

// Deleting takes two requests: the invoice is first set back to draft, then deleted as a draft. A
// refusal of the first ends the action before the delete is sent, and the success message comes
// from the second alone.
QCoro::Task<> InvoiceActionRunner::deleteIncomingInvoice(std::string invoiceId)
{
    api::SetIncomingInvoiceAsDraftDtoBuilder body;
    body.setInvoiceId(invoiceId).setCompanyId(m_companies.currentCompanyId());
    QPointer<InvoiceActionRunner> self(this);
    co_await refusedFails(
        &m_messages, m_api.group<IncomingInvoiceApi>().setIncomingInvoiceAsDraft(body.build()));
    if (self)
        co_await deleteIncomingInvoiceDraft(invoiceId);
}

QCoro::Task<> InvoiceActionRunner::deleteIncomingInvoiceDraft(std::string invoiceId)
{
    QPointer<InvoiceActionRunner> self(this);
    co_await refusedFails(&m_messages,
                          m_api.group<IncomingInvoiceApi>().deleteDraftInvoice(invoiceId));
    if (!self)
        co_return;
    m_messages.showSuccess(translated("invoice_draft_delete_success"));
    // A deleted draft has no status to move to, so nullopt stands where saveIncomingInvoiceDraft
    // passes Saved.
    m_invoices.showInvoiceWritten(invoiceId, api::InvoiceDirection::Incoming, std::nullopt);
    // Not awaited: the deleted draft's sheet closes at once.
    if (m_hooks.getIncomingInvoices)
        runAction(m_messages, m_hooks.getIncomingInvoices());
}

// Common ending of the incoming writes. The request is already running when it is passed in; if it
// fails, the exception skips the row, the message and the refresh alike. The success key is kept
// as a bare pointer across the wait, so it must be a string literal or live as long.
QCoro::Task<> InvoiceActionRunner::refreshAndSay(QCoro::Task<> request, std::string invoiceId,
                                                 const char *successKey, InvoiceRowWrite written)
{
    QPointer<InvoiceActionRunner> self(this);
    co_await std::move(request);
    if (!self)
        co_return;
    // The write's own answer sets the row, whatever its refresh brings.
    m_invoices.showInvoiceWritten(invoiceId, api::InvoiceDirection::Incoming, written);
    m_messages.showSuccess(translated(successKey));
    refreshIncomingRow(std::move(invoiceId));
}

// Ends like refreshAndSay, but gives the store a plain status instead of a function that works out
// the new row.
QCoro::Task<> InvoiceActionRunner::saveIncomingInvoiceDraft(std::string invoiceId)
{
    api::IncomingInvoiceSaveDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setInvoiceId(invoiceId);
    QPointer<InvoiceActionRunner> self(this);
    co_await refusedFails(&m_messages, m_api.group<IncomingInvoiceApi>().saveInvoice(body.build()));
    if (!self)
        co_return;
    // Signed: no draft any more, whatever the row's refresh does.
    m_invoices.showInvoiceWritten(invoiceId, api::InvoiceDirection::Incoming,
                                  api::InvoiceStatuses::Saved);
    m_messages.showSuccess(translated("incoming_invoice_save_success"));
    refreshIncomingRow(std::move(invoiceId));
}

QCoro::Task<> InvoiceActionRunner::confirmIncomingInvoice(std::string invoiceId)
{
    api::IncomingInvoiceConfirmationDtoBuilder body;
    // Accepts with an empty note. Rejecting does not pass through here: it goes to the
    // showIncomingRejectSheet hook.
    body.setId(invoiceId).setNote(std::string()).setAccepted(true);
    co_await refreshAndSay(
        refusedFails(&m_messages, m_api.group<IncomingInvoiceApi>().confirmInvoice(body.build())),
        invoiceId, "incoming_invoice_confirm_success", movedTo(InvoiceStatuses::Accepted));
}

// Names no target status, unlike its sibling writes: withCancellationUndone works out the new row
// from the invoice it is given.
QCoro::Task<> InvoiceActionRunner::undoCancelIncomingInvoice(std::string invoiceId)
{
    api::IdNoteDtoBuilder body;
    body.setId(invoiceId);
    co_await refreshAndSay(
        refusedFails(&m_messages,
                     m_api.group<IncomingInvoiceApi>().undoCancelledInvoice(body.build())),
        invoiceId, "incoming_invoice_undo_cancel_success", withCancellationUndone);
}

QCoro::Task<> InvoiceActionRunner::setIncomingInvoiceAsDraft(std::string invoiceId)
{
    api::SetIncomingInvoiceAsDraftDtoBuilder body;
    body.setInvoiceId(invoiceId).setCompanyId(m_companies.currentCompanyId());
    QPointer<InvoiceActionRunner> self(this);
    co_await refreshAndSay(
        refusedFails(&m_messages,
                     m_api.group<IncomingInvoiceApi>().setIncomingInvoiceAsDraft(body.build())),
        invoiceId, "incoming_invoice_set_draft_success", movedTo(InvoiceStatuses::Draft));
    // The pointer is tested again because refreshAndSay also returns normally when the runner has
    // gone. A failed write throws before this line, so the form opens only on an invoice that was
    // set to draft, and without waiting for the row's refresh.
    if (self && m_hooks.openIncomingInvoiceForm)
        m_hooks.openIncomingInvoiceForm(invoiceId);
}

QCoro::Task<> InvoiceActionRunner::importInvoice(std::string invoiceId)
{
    api::IncomingInvoiceImportDtoBuilder body;
    body.setId(invoiceId);
    co_await refreshAndSay(
        refusedFails(&m_messages, m_api.group<IncomingInvoiceApi>().importInvoice(body.build())),
        invoiceId, "invoice_imported", movedTo(InvoiceStatuses::Imported));
}

// Said like an import.
QCoro::Task<> InvoiceActionRunner::undoImportInvoice(std::string invoiceId)
{
    // The reverse of importInvoice: the row goes back to WaitingImport, where the Process entry is
    // offered again.
    api::IncomingInvoiceSetWaitingDtoBuilder body;
    body.setId(invoiceId);
    co_await refreshAndSay(
        refusedFails(&m_messages,
                     m_api.group<IncomingInvoiceApi>().undoImportedInvoice(body.build())),
        invoiceId, "invoice_imported", movedTo(InvoiceStatuses::WaitingImport));
}

// The entries are computed from the two members before them, and members are initialised in the
// order the class declares them. m_invoice and m_entriesOf must therefore stay declared ahead of
// m_entries.
InvoiceActionSheetModel::InvoiceActionSheetModel(InvoiceActionRunner &sheets,
                                                 api::InvoiceDto invoice,
                                                 InvoiceEntriesOf entriesOf, QObject *parent)
    : QObject(parent)
    , m_sheets(&sheets)
    , m_invoice(std::move(invoice))
    , m_entriesOf(std::move(entriesOf))
    , m_entries(m_entriesOf(m_invoice))
{
}

// Keeps an open sheet in step with a write. When an invoice in WaitingImport becomes Imported, the
// rebuilt list drops Process and gains UndoProcess and Rematch.
void InvoiceActionSheetModel::showWritten(const std::string &invoiceId,
                                          const InvoiceRowWrite &written)
{
    // The signal is not limited to this sheet's invoice, so writes to other ids are dropped here.
    if (m_invoice.id() != invoiceId)
        return;
    const auto now = written(m_invoice);
    // No resulting invoice, or an equal one, leaves the entries alone and emits nothing, so the
    // tiles are not rebuilt without need.
    if (!now || *now == m_invoice)
        return;
    // The invoice is replaced first because the entries are derived from it, and the signal comes
    // last so that listeners read both in their new state.
    m_invoice = *now;
    m_entries = m_entriesOf(m_invoice);
    emit invoiceChanged();
}

// One tile for each entry, in the same order: the position of a tile is the index trigger expects,
// so nothing may be filtered or sorted here. The label is a translation key, not the text itself.
QVariantList InvoiceActionSheetModel::tiles() const
{
    QVariantList tiles;
    for (const auto &entry : m_entries)
        tiles.append(QVariantMap {{QStringLiteral("labelKey"), entry.labelKey},
                                  {QStringLiteral("glyph"), entry.glyph}});
    return tiles;
}

// An index outside the current list is ignored: with seven entries, 0 to 6 are accepted and 7 is
// not. The index is read against the entries as they stand now, which a write may have rebuilt.
void InvoiceActionSheetModel::trigger(int index)
{
    if (!m_sheets || index < 0 || index >= int(m_entries.size()))
        return;
    // A copy: the entry may close the sheet, and this model with it.
    const api::InvoiceDto invoice = m_invoice;
    m_sheets->run(m_entries[size_t(index)].action, invoice, m_route);
}

// Does nothing while no invoice is selected.
void InvoiceStore::showSelectedInvoiceActionSheet() const
{
    if (m_selectedInvoice)
        showActionSheet(*m_selectedInvoice);
}

// Looks only among the drafts the store holds; an unknown id opens nothing. A draft without an id
// never matches, not even an empty search text.
void InvoiceStore::showDraftInvoiceActionSheet(const QString &invoiceId) const
{
    const std::string id = invoiceId.toStdString();
    const auto found = std::find_if(m_drafts.begin(), m_drafts.end(),
                                    [&](const api::InvoiceDto &draft) { return draft.id() == id; });
    if (found != m_drafts.end())
        showActionSheet(*found);
}

// Merges hooks into the runner that registration created. Called before the runner exists, it
// changes nothing and the hooks passed are not kept for later.
void extendInvoiceActionHooks(InvoiceStore &store, const InvoiceActionHooks &more)
{
    // The sheets live as a child of the store that opens them.
    auto *sheets = store.findChild<InvoiceActionRunner *>(QString(), Qt::FindDirectChildrenOnly);
    if (!sheets)
        return;
    InvoiceActionHooks hooks = sheets->hooks();
    // Only hooks that are set replace the present ones, so a caller can fill in its own few
    // without wiping the others, but cannot clear one. Each field is listed by hand below, so a
    // new hook needs its own line to be merged.
    auto take = [](auto &into, const auto &from) {
        if (from)
            into = from;
    };
    take(hooks.showInvoiceShareSheet, more.showInvoiceShareSheet);
    take(hooks.previewDespatches, more.previewDespatches);
    take(hooks.collectPayment, more.collectPayment);
    take(hooks.createSchema, more.createSchema);
    take(hooks.openIncomingInvoiceForm, more.openIncomingInvoiceForm);
    take(hooks.showIncomingRejectSheet, more.showIncomingRejectSheet);
    take(hooks.showIncomingCancelSheet, more.showIncomingCancelSheet);
    take(hooks.rematchStocks, more.rematchStocks);
    take(hooks.refreshIncomingInvoice, more.refreshIncomingInvoice);
    take(hooks.getIncomingInvoices, more.getIncomingInvoices);
    sheets->setHooks(std::move(hooks));
}

// The work waits until the registry is ready, since it takes its services from the locator. The
// outgoing callables are copied into the callback.
void registerInvoiceActionSheets(FeatureRegistry &registry, OutgoingInvoiceEntryWork outgoing)
{
    registry.whenReady([outgoing](ServiceLocator &locator) {
        InvoiceStore &store = locator.get<InvoiceStore>();
        // Lives as long as the store that opens it.
        auto *sheets = new InvoiceActionRunner(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), store, outgoing, &store);
        // The store keeps the openers below while the runner is its child, so they test this
        // pointer instead of holding a bare one.
        QPointer<InvoiceActionRunner> guarded(sheets);
        InvoiceActionHooks hooks;
        // Only three hooks are set here. The others stay empty until extendInvoiceActionHooks
        // supplies them, and until then their entries answer with notAvailable.
        hooks.showInvoiceShareSheet
            = [&store](const api::InvoiceDto &invoice) { store.showInvoiceShareSheet(invoice); };
        hooks.refreshIncomingInvoice
            = [&store](std::optional<std::string> invoiceId) -> QCoro::Task<> {
            // The store's list hooks are looked up on each call rather than copied now, so they
            // may be set after this registration. While unset, the refresh ends without doing
            // anything.
            if (const auto &refresh = store.incomingListHooks().refreshIncomingInvoice)
                co_await refresh(std::move(invoiceId));
        };
        hooks.getIncomingInvoices = [&store]() -> QCoro::Task<> {
            if (const auto &reload = store.incomingListHooks().getIncomingInvoices)
                co_await reload();
        };
        sheets->setHooks(std::move(hooks));
        // The outgoing opener comes first and the incoming one second. Both have the same
        // signature, so swapping them would still compile and show the wrong entries.
        store.setActionSheets({
            [guarded](const api::InvoiceDto &invoice) {
                if (guarded)
                    guarded->showOutgoing(invoice);
            },
            [guarded](const api::InvoiceDto &invoice) {
                if (guarded)
                    guarded->showIncoming(invoice);
            },
        });
        ModalStack &modals = locator.get<ModalStack>();
        MessageStore &messages = locator.get<MessageStore>();
        // Used by the Details entry through the store. The callback holds references to the store,
        // the modal stack and the messages, which must all live as long as the store can call it.
        store.setInvoiceDetailsSheet([&store, &modals, &messages](const api::InvoiceDto &invoice) {
            showInvoiceDetailsSheet(modals, store, messages, invoice);
        });
    });
}

} // namespace brantel
