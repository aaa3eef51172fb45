// The despatch store's changes of one despatch note, its reloads, its brief and live status.
#include "features/despatch/DespatchStore.h"

#include "api/records/company/CompanyDespatchParamDto.h"
#include "api/records/despatch/IncomingDespatchSaveDto.h"
#include "api/records/despatch/OutgoingDespatchSaveDto.h"
#include "api/records/despatch/OutgoingDespatchSendToProviderDto.h"
#include "api/records/despatch/SendReceiptAdviceDto.h"
#include "api/rest/DespatchQueryApi.h"
#include "api/rest/IncomingDespatchApi.h"
#include "api/rest/OutgoingDespatchApi.h"
#include "features/company/CompanyStore.h"
#include "features/despatch/DespatchListService.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "net/WorkGeneration.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
#include "shell/WithLoading.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace brantel {

namespace {

// A request whose answer nobody reads but whose envelope must say it was done.
template<typename T> QCoro::Task<> answered(QCoro::Task<T> request)
{
    // The answer's content is dropped, so requests with different answer types all become the
    // plain Task<> that applyChange awaits.
    co_await accepted(std::move(request));
}

// A failed request, whether its text was shown already or not; a programming fault is none.
bool isFailedRequest(const std::exception_ptr &failure)
{
    // Thrown again only to sort it by type. A ShownFailure is judged by the failure it wraps, and
    // one that wraps nothing counts as a failed request.
    try {
        std::rethrow_exception(failure);
    } catch (const ShownFailure &shown) {
        return !shown.failure() || detail::isRequestFailure(shown.failure());
    } catch (...) {
        return detail::isRequestFailure(std::current_exception());
    }
}

} // namespace

// Fetches one despatch and puts it in place of its row in the incoming or outgoing list. The row
// is looked up after the answer has come, so a list changed meanwhile is respected: a despatch no
// longer listed is dropped, not inserted.
QCoro::Task<> DespatchStore::replaceById(bool outgoing, std::optional<std::string> id)
{
    // A reject started without an id reloads nothing.
    if (!id || id->empty())
        co_return;
    QPointer<DespatchStore> self(this);
    auto request = m_api.group<DespatchQueryApi>().despatchById(*id);
    const auto answer = co_await withLoading(std::move(request));
    // The store may be destroyed during the wait, so self is tested before a member is touched. An
    // answer without a despatch leaves the row as it was.
    if (!self || !answer.data || !answer.data->data())
        co_return;
    QList<api::DespatchDto> &rows = outgoing ? m_outgoing : m_incoming;
    const auto at = std::find_if(rows.cbegin(), rows.cend(),
                                 [&id](const api::DespatchDto &row) { return row.id() == id; });
    if (at == rows.cend())
        co_return;
    const qsizetype index = at - rows.cbegin();
    QList<api::DespatchDto> changed = rows;
    // Every row with this id goes, then the fresh one takes the first one's place: with A, B, C
    // and a new B the index is 1, the rest is A, C, and inserting at 1 gives A, B, C again.
    changed.removeIf([&id](const api::DespatchDto &row) { return row.id() == id; });
    changed.insert(std::min(index, changed.size()), *answer.data->data());
    rows = std::move(changed);
    if (outgoing)
        emit outgoingDespatchesChanged();
    else
        emit incomingDespatchesChanged();
}

QCoro::Task<> DespatchStore::getAndReplaceIncomingDespatchById(std::optional<std::string> id)
{
    return replaceById(false, std::move(id));
}

QCoro::Task<> DespatchStore::getAndReplaceOutgoingDespatchById(std::optional<std::string> id)
{
    return replaceById(true, std::move(id));
}

// Starts the reload a change has named. The two list reloads ignore the id; the two single ones
// take their own copy, so the caller's string need not outlive the call.
QCoro::Task<> DespatchStore::reload(Reload what, const std::string &id)
{
    switch (what) {
    case Reload::Incoming:
        return getAndReplaceIncomingDespatchById(id);
    case Reload::Outgoing:
        return getAndReplaceOutgoingDespatchById(id);
    case Reload::IncomingList:
        return getIncomingDespatches();
    case Reload::OutgoingList:
        return getOutgoingDespatches();
    }
    return getOutgoingDespatches();
}

// Runs one change from start to end: enters the gate, sends the request, then either reports the
// refusal and throws ShownFailure, or updates the row, closes the sheet, shows the success and
// reloads. False means the gate gave no hold and nothing was sent. True is also returned when the
// store is gone, so a caller that goes on tests the store itself.
QCoro::Task<bool> DespatchStore::applyChange(std::function<QCoro::Task<>()> request, std::string id,
                                             ChangeSteps steps)
{
    // The sheet the change was asked on; a late answer closes no sheet opened since.
    const ActionModal sheet(m_modals);
    // The request comes as a function, not as a started task, so nothing is sent without a hold.
    // The hold is a local of this coroutine and lasts through the reload.
    ActionGate::Hold hold = m_changing.enter();
    if (!hold)
        co_return false;
    QPointer<DespatchStore> self(this);
    std::exception_ptr refused;
    try {
        co_await withLoading(request());
    } catch (const WorkEndedError &) {
        // Ended work is passed on as it is: no message, no closed sheet, no reload.
        throw;
    } catch (...) {
        // C++ allows no co_await inside a catch handler, so the failure is kept and dealt with
        // below, where the reload can be awaited.
        refused = std::current_exception();
    }
    if (!self)
        co_return true;
    if (refused) {
        // Closed before the reload, so the sheet does not stay open for that wait.
        if (steps.failureCloses)
            sheet.close();
        if (steps.failureReloads) {
            try {
                co_await reload(steps.reload, id);
            } catch (...) {
                // The refusal is what the user is told; a fault of the reload goes on.
                if (!isFailedRequest(std::current_exception()))
                    throw;
            }
        }
        const QString text = failureText(refused);
        // The reload was another wait, so the store is tested again before its messages are used.
        if (self)
            m_messages.showError(text);
        // The original failure travels along, which lets isFailedRequest still tell a failed
        // request from a programming fault after the text was shown.
        throw ShownFailure(text, refused);
    }
    // Done: the row and the sheets show it at once; the reload only brings the row's details.
    showDone(steps, id);
    if (steps.closes)
        sheet.close();
    if (!steps.successKey.isEmpty())
        m_messages.showSuccess(KitLocale::translate(steps.successKey));
    // The reload starts only here, after showDone has written the rows, so its answer replaces the
    // provisional row and not the other way round. No member is used after this wait, so self
    // needs no further test.
    co_await refreshAfterWrite(m_messages, reload(steps.reload, id));
    co_return true;
}

// Writes the expected outcome into the list without asking the backend: the row gets its new
// status or is taken out. The changed signal goes out only if a row was really altered.
void DespatchStore::showDone(const ChangeSteps &steps, const std::string &id)
{
    if (!steps.doneStatus && !steps.doneReceiptStatus && !steps.removesRow)
        return;
    // The kind of reload also tells which list is meant, so a change must name the reload of its
    // own side even if only the row's status matters.
    const bool outgoing = steps.reload == Reload::Outgoing || steps.reload == Reload::OutgoingList;
    QList<api::DespatchDto> &rows = outgoing ? m_outgoing : m_incoming;
    bool changed = false;
    QList<api::DespatchDto> shown;
    for (const auto &row : rows) {
        // A status the change does not name counts as shown. With doneStatus Accepted and no
        // doneReceiptStatus, a row already Accepted is kept untouched and causes no signal,
        // whatever its receipt status.
        const bool showsDone = (!steps.doneStatus || row.status() == steps.doneStatus)
            && (!steps.doneReceiptStatus || row.receiptAdviceStatus() == steps.doneReceiptStatus);
        // When a removal names no status, showsDone is true for every row; without the removesRow
        // test the deleted row would be kept.
        if (row.id() != id || (!steps.removesRow && showsDone)) {
            shown.append(row);
            continue;
        }
        changed = true;
        if (steps.removesRow)
            continue;
        api::DespatchDtoBuilder done = row.toBuilder();
        if (steps.doneStatus)
            done.setStatus(steps.doneStatus);
        if (steps.doneReceiptStatus)
            done.setReceiptAdviceStatus(steps.doneReceiptStatus);
        shown.append(done.build());
    }
    if (!changed)
        return;
    if (steps.removesRow) {
        int &count = outgoing ? m_outgoingCount : m_incomingCount;
        // Must run before rows takes over shown, because the difference in size is the number of
        // dropped rows: 20 rows, 19 shown and a count of 57 give 56. The count never falls below
        // 0.
        count = std::max(0, count - int(rows.size() - shown.size()));
    }
    rows = std::move(shown);
    if (outgoing)
        emit outgoingDespatchesChanged();
    else
        emit incomingDespatchesChanged();
}

QCoro::Task<> DespatchStore::importIncomingDespatch(std::optional<std::string> id)
{
    if (!id)
        co_return;
    api::CompanyDespatchParamDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setDespatchId(id);
    // The body is built here and captured by value, so the request owns what it sends and names
    // the company that was current when the import was asked for.
    const ChangeRequest request = [this, body = body.build()] {
        return answered(m_api.group<IncomingDespatchApi>().importDespatch(body));
    };
    co_await applyChange(request, *id,
                         {.reload = Reload::Incoming,
                          .closes = true,
                          .successKey = QStringLiteral("despatch_imported_successfully"),
                          // Imported, the despatch waits for its receipt advice.
                          .doneStatus = api::DespatchStatuses::WaitingConfirmation});
}

QCoro::Task<> DespatchStore::confirmIncomingDespatch(std::optional<std::string> id)
{
    if (!id)
        co_return;
    api::SendReceiptAdviceDtoBuilder body;
    // Confirm and reject share one endpoint; this flag tells them apart.
    body.setCompanyId(m_companies.currentCompanyId()).setDespatchId(id).setIsAccepted(true);
    const ChangeRequest request = [this, body = body.build()] {
        return answered(m_api.group<IncomingDespatchApi>().sendReceiptAdvice(body));
    };
    // A refused confirm closes the sheet and still reloads the row, so the list can show the state
    // the backend holds.
    co_await applyChange(request, *id,
                         {.reload = Reload::Incoming,
                          .closes = true,
                          .successKey = QStringLiteral("despatch_confirmed_successfully"),
                          .doneStatus = api::DespatchStatuses::Accepted,
                          .failureReloads = true,
                          .failureCloses = true});
}

// Unlike the other changes, this one has no early return for a missing id: the body carries the
// unset id, and applyChange gets an empty string, for which the reload ends at once.
QCoro::Task<> DespatchStore::rejectIncomingDespatch(std::optional<std::string> id, QString reason)
{
    api::SendReceiptAdviceDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId())
        .setDespatchId(id)
        .setIsAccepted(false)
        .setRejectReason(reason.toStdString());
    const ChangeRequest request = [this, body = body.build()] {
        return answered(m_api.group<IncomingDespatchApi>().sendReceiptAdvice(body));
    };
    // failureCloses is left out, so after a refusal the sheet stays open while the row is
    // reloaded.
    co_await applyChange(request, id.value_or(std::string()),
                         {.reload = Reload::Incoming,
                          .closes = true,
                          .successKey = QStringLiteral("despatch_rejected_successfully"),
                          .doneStatus = api::DespatchStatuses::Rejected,
                          .failureReloads = true});
}

QCoro::Task<> DespatchStore::saveIncomingDespatch(std::optional<std::string> id)
{
    if (!id)
        co_return;
    api::IncomingDespatchSaveDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId())
        .setDespatchId(id)
        .setInvoiceSvcProviderRegistrationId(providerRegistrationId(m_companies));
    const ChangeRequest request = [this, body = body.build()] {
        return answered(m_api.group<IncomingDespatchApi>().save(body));
    };
    co_await applyChange(request, *id,
                         {.reload = Reload::Incoming,
                          .closes = true,
                          .successKey = QStringLiteral("despatch_saved_successfully"),
                          .doneStatus = api::DespatchStatuses::Saved});
}

QCoro::Task<> DespatchStore::deleteIncomingDespatch(std::optional<std::string> id)
{
    if (!id)
        co_return;
    const ChangeRequest request = [this, id] {
        return answered(m_api.group<IncomingDespatchApi>().deleteDraftDespatch(*id));
    };
    // The whole list is loaded again, since a reload by id finds no row to replace once showDone
    // has taken it out.
    co_await applyChange(request, *id,
                         {.reload = Reload::IncomingList,
                          .closes = true,
                          .successKey = QStringLiteral("despatch_deleted_successfully"),
                          .removesRow = true});
}

// Saves the despatch, then asks whether to send it to the provider. A refused save leaves
// applyChange by exception, so the question does not follow it. No successKey is given; the
// question comes up in place of a success message.
QCoro::Task<> DespatchStore::saveOutgoingDespatch(std::optional<std::string> id)
{
    if (!id)
        co_return;
    api::OutgoingDespatchSaveDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId())
        .setDespatchId(id)
        .setInvoiceSvcProviderRegistrationId(providerRegistrationId(m_companies));
    QPointer<DespatchStore> self(this);
    const ChangeRequest request = [this, body = body.build()] {
        return answered(m_api.group<OutgoingDespatchApi>().save(body));
    };
    const bool signedNow = co_await applyChange(
        request, *id,
        {.reload = Reload::Outgoing, .closes = true, .doneStatus = api::DespatchStatuses::Saved});
    // False means the gate gave no hold; true may also come from a store that is gone, hence both
    // tests.
    if (!signedNow || !self)
        co_return;
    ConfirmDialogOptions question;
    question.titleKey = QStringLiteral("despatch_will_be_send_to_provider");
    question.contentKey = QStringLiteral("despatch_will_be_send_to_provider_desc");
    // The dialog may be answered after this coroutine has ended, so the callback keeps its own id
    // and a QPointer to the store.
    question.callback = [self, id = *id](bool confirmed) {
        if (confirmed && self)
            runAction(self->m_messages, self->sendOutgoingDespatch(id));
    };
    m_modals.showConfirmDialog(std::move(question));
}

QCoro::Task<> DespatchStore::sendOutgoingDespatch(std::optional<std::string> id)
{
    if (!id)
        co_return;
    api::OutgoingDespatchSendToProviderDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId())
        .setDespatchId(id)
        .setInvoiceSvcProviderRegistrationId(providerRegistrationId(m_companies));
    const ChangeRequest request = [this, body = body.build()] {
        return answered(m_api.group<OutgoingDespatchApi>().sendToProvider(body));
    };
    // closes is not set, so sending leaves an open sheet alone while the row turns Sent at once.
    co_await applyChange(request, *id,
                         {.reload = Reload::Outgoing,
                          .successKey = QStringLiteral("despatch_sent_successfully"),
                          .doneStatus = api::DespatchStatuses::Sent});
}

QCoro::Task<> DespatchStore::setSavedOutgoingDespatchAsDraft(std::optional<std::string> id)
{
    if (!id)
        co_return;
    api::CompanyDespatchParamDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setDespatchId(id);
    const ChangeRequest request = [this, body = body.build()] {
        return answered(m_api.group<OutgoingDespatchApi>().setSavedAsDraft(body));
    };
    co_await applyChange(request, *id,
                         {.reload = Reload::Outgoing,
                          .closes = true,
                          .successKey = QStringLiteral("despatch_saved_as_draft"),
                          .doneStatus = api::DespatchStatuses::Draft});
}

QCoro::Task<> DespatchStore::deleteOutgoingDespatch(std::optional<std::string> id)
{
    if (!id)
        co_return;
    const ChangeRequest request = [this, id] {
        return answered(m_api.group<OutgoingDespatchApi>().deleteDraftDespatch(*id));
    };
    co_await applyChange(request, *id,
                         {.reload = Reload::OutgoingList,
                          .closes = true,
                          .successKey = QStringLiteral("despatch_deleted_successfully"),
                          .removesRow = true});
}

QCoro::Task<> DespatchStore::processOutgoingReceipt(std::optional<api::DespatchDto> despatch)
{
    if (!despatch || !despatch->id())
        co_return;
    api::CompanyDespatchParamDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setDespatchId(despatch->id());
    const ChangeRequest request = [this, body = body.build()] {
        return answered(m_api.group<OutgoingDespatchApi>().importPartiallyAccepted(body));
    };
    // Only the receipt advice status is named, so showDone leaves the despatch's own status as it
    // is.
    co_await applyChange(request, *despatch->id(),
                         {.reload = Reload::Outgoing,
                          .closes = true,
                          .successKey = QStringLiteral("despatch_receipt_successfully_processed"),
                          .doneReceiptStatus = api::ReceiptAdviceStatuses::Imported});
}

QCoro::Task<> DespatchStore::getDespatchBriefs(std::optional<std::string> id)
{
    if (!id)
        co_return;
    QPointer<DespatchStore> self(this);
    auto request = m_api.group<DespatchQueryApi>().despatchBrief(*id);
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    // An answer without data hands over nullopt instead of leaving an earlier despatch's brief in
    // place.
    if (self)
        setDespatchBriefs(answer.data ? answer.data->data() : std::nullopt);
}

// Asks the backend for the despatch's current status, drops the content of that answer and then
// loads the brief, which is what the store takes in.
QCoro::Task<> DespatchStore::getGIBLiveStatus(std::optional<api::DespatchDto> despatch)
{
    if (!despatch)
        co_return;
    const auto companyId = m_companies.currentCompanyId();
    QPointer<DespatchStore> self(this);
    // Whatever is not Outgoing takes the incoming endpoint.
    if (despatch->direction() == api::DespatchDirection::Outgoing) {
        co_await showOnFailure(
            m_messages,
            withLoading(answered(m_api.group<OutgoingDespatchApi>().despatchCurrentStatus(
                companyId, despatch->id()))));
    } else {
        co_await showOnFailure(
            m_messages,
            withLoading(answered(m_api.group<IncomingDespatchApi>().despatchCurrentStatus(
                companyId, despatch->id()))));
    }
    // A despatch without an id ends inside getDespatchBriefs with no brief asked for.
    if (self)
        co_await getDespatchBriefs(despatch->id());
}

} // namespace brantel
