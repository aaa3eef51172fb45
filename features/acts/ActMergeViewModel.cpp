/*
 * Merges one act into another in steps: opening fixes the source, the picker reads acts by page
 * and search text to choose the target, submit checks both and asks for confirmation, and
 * confirming sends the merge. The chosen acts are held for display while their ids sit in the
 * request builder, so the two must change together. Reads can overlap while the user types, so an
 * answer is used only if its query is still the latest.
 */
#include "features/acts/ActMergeViewModel.h"

#include "api/records/act/ApiResultPagedOfActDto.h"
#include "api/records/result/ApiResult.h"
#include "api/rest/ActApi.h"
#include "api/rest/ActQueryApi.h"
#include "features/acts/ActQueryStore.h"
#include "features/acts/ActsFeature.h"
#include "features/company/CompanyStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "net/TransportError.h"
#include "net/UsableId.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QTimer>
#include <QVariantMap>

namespace brantel {

ActMergeViewModel::ActMergeViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                     CompanyStore &companies, ActQueryStore &query, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
    , m_query(query)
{
}

QString ActMergeViewModel::fromName() const
{
    return m_from ? textOr(m_from->legalName()) : QString();
}

QString ActMergeViewModel::toName() const
{
    return m_to ? textOr(m_to->legalName()) : QString();
}

// The row menu closes first, so the merge sheet is not the modal being closed. An id not in the
// list opens nothing.
void ActMergeViewModel::openForAct(const QString &actId)
{
    closeTopModal(m_modals);
    for (const auto &act : m_query.acts())
        if (act.id() == actId.toStdString()) {
            runAction(m_messages, openMergeForAct(act));
            return;
        }
}

QCoro::Task<> ActMergeViewModel::openMergeForAct(api::ActDto act)
{
    m_from = std::move(act);
    m_to = std::nullopt;
    // The source must be set before this call, which copies its id into the new request.
    init();
    emit selectionChanged();
    m_modals.showSheet(actsQmlUrl(ActsQml::ActMergeScreen));
    co_return;
}

void ActMergeViewModel::init()
{
    // A fresh builder also drops the target id of an earlier merge. The period set here is
    // provisional: mergeSelectedActs replaces it before sending.
    m_request = api::ActMergeDtoBuilder();
    m_searchText.clear();
    emit searchTextChanged();
    m_request.setCompanyPeriodId(m_companies.currentCompanyPeriodId());
    m_request.setFromActId(m_from ? m_from->id() : std::nullopt);
}

void ActMergeViewModel::forgetCompanyData()
{
    m_pagination.reset();
    m_from = std::nullopt;
    m_to = std::nullopt;
    m_request = api::ActMergeDtoBuilder();
    // The acts are cleared before the rows are rebuilt, so the picker ends up empty too.
    m_actList.clear();
    showRows();
    emit selectionChanged();
}

void ActMergeViewModel::showRows()
{
    // The rows can be fewer than the acts held: of 20 read with 3 locked, 17 are shown, while
    // m_actList keeps all 20 for merging in the next page.
    QVariantList rows;
    // A locked act cannot take the merge.
    for (const auto &act : m_actList)
        if (!act.isLocked().value_or(false))
            rows.append(QVariantMap {{"id", textOr(act.id())}, {"name", textOr(act.legalName())}});
    m_rows.setRows(rows);
}

// Returns true only when this read's answer was put into the list; a failed or overtaken read
// gives false and leaves the list as it was.
QCoro::Task<bool> ActMergeViewModel::getActList(bool loadMore)
{
    // Kept in a named local so that it lives until the coroutine ends, across the wait.
    const FirstPageHold firstPage = m_pagination.startPage(loadMore);
    // The offset and query number are taken before the wait, because another search may move the
    // paging on meanwhile.
    const int skip = m_pagination.skip();
    const int pageQuery = m_pagination.query();
    const std::optional<std::string> criteria
        = m_pagination.criteria(loadMore, m_searchText).toStdString();
    const std::string sorting("legalName");
    QPointer<ActMergeViewModel> self(this);
    auto request = m_api.group<ActQueryApi>().getActs(
        std::nullopt, std::nullopt, m_companies.currentCompanyId(), std::nullopt, std::nullopt,
        criteria, std::nullopt, std::nullopt, std::nullopt, sorting, skip,
        PaginationHelper<api::ActDto>::pageSize);
    std::optional<api::ApiResultPagedOfActDto> answer;
    // These two failures end the read quietly with false; other exceptions pass on to the caller.
    try {
        answer = (co_await std::move(request)).data;
    } catch (const TransportError &) {
        co_return false;
    } catch (const RetryFailedError &) {
        co_return false;
    }
    // If "ab" is searched and then "abc", a late answer for "ab" is dropped here instead of
    // overwriting the newer result.
    if (!self || !m_pagination.isLatest(pageQuery))
        co_return false;
    // An answer without items counts as an empty page, not as a failure.
    QList<api::ActDto> page;
    if (answer && answer->items())
        for (const auto &act : *answer->items())
            page.append(act);
    m_actList = m_pagination.mergePage(loadMore, page, m_actList);
    showRows();
    co_return true;
}

QCoro::Task<> ActMergeViewModel::openPicker()
{
    QPointer<ActMergeViewModel> self(this);
    const bool loaded = co_await getActList(false);
    // The picker opens only over a list just read, so a failed or overtaken read shows no sheet.
    if (self && loaded)
        m_modals.showSheet(actsQmlUrl(ActsQml::ActMergePicker));
}

void ActMergeViewModel::showActPicker()
{
    runAction(m_messages, openPicker());
}

void ActMergeViewModel::search(const QString &text)
{
    // The text is stored first because getActList takes its criteria from it.
    m_searchText = text;
    emit searchTextChanged();
    runAction(m_messages, getActList(false));
}

void ActMergeViewModel::loadMore()
{
    m_pager.loadMore(m_pagination, m_messages, [this] { return withLoading(getActList(true)); });
}

void ActMergeViewModel::pick(const QString &actId)
{
    // The search runs over all acts held, locked ones included, so the lock is tested again here
    // and not only when rows are built.
    for (const auto &act : m_actList)
        if (act.id() == actId.toStdString() && !act.isLocked().value_or(false)) {
            m_modals.backStep();
            m_to = act;
            m_request.setToActId(act.id());
            emit selectionChanged();
            return;
        }
}

// Reports the first failed check only. The comparison comes last, so two missing ids are reported
// as a missing source and not as the same act.
bool ActMergeViewModel::validateMerge()
{
    const auto fail = [this](const char *key) {
        m_messages.showError(KitLocale::translate(QString::fromLatin1(key)));
        return false;
    };
    if (!isUsableId(m_request.fromActId()))
        return fail("from_act_not_found");
    if (!isUsableId(m_request.toActId()))
        return fail("to_act_not_found");
    if (m_request.fromActId() == m_request.toActId())
        return fail("act_same_error");
    return true;
}

void ActMergeViewModel::submit(QObject *form)
{
    if (validateMerge()) {
        m_mergeFrom = form;
        // The guarded pointer is null both when no form was given and when the form has gone; this
        // flag lets confirmMerge tell the two apart.
        m_mergeFromGiven = form != nullptr;
        m_modals.showDialogRoute(actsQmlUrl(ActsQml::ActMergeConfirmDialog));
        return;
    }
    QPointer<ActMergeViewModel> self(this);
    // The general message follows the specific one from validateMerge half a second later.
    QTimer::singleShot(500, this, [self] {
        if (self)
            self->m_messages.showError(
                KitLocale::translate(QStringLiteral("required_fields_error")));
    });
}

void ActMergeViewModel::confirmMerge()
{
    // The confirm dialog closes first, so the merge sheet is on top again when mergeSelectedActs
    // takes hold of it.
    closeTopModal(m_modals);
    // The sheet asked from has gone meanwhile: nothing is merged.
    if (m_mergeFromGiven && !m_mergeFrom)
        return;
    runOnce(m_merging, m_messages,
            [this, form = m_mergeFrom.data()] { return mergeSelectedActs(form); });
}

QCoro::Task<> ActMergeViewModel::mergeSelectedActs(const QObject *form)
{
    QPointer<ActMergeViewModel> self(this);
    // The merge sheet: closed when the merge is done, unless the user closed it meanwhile.
    const ActionModal sheet(m_modals);
    // The period is the one of the moment of the merge, not of the sheet's opening.
    const auto period = co_await m_companies.periodForWrite(formOr(form, this));
    // Without a period nothing is sent.
    if (!self || !period)
        co_return;
    m_request.setCompanyPeriodId(period);
    const api::ActMergeDto merge = m_request.build();
    auto request = m_api.group<ActApi>().mergeActs(merge);
    // If this throws, the steps below are skipped: the sheet is not closed and no success is
    // shown.
    co_await showOnFailure(m_messages, accepted(withLoading(std::move(request))));
    if (!self)
        co_return;
    sheet.close();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("act_merge_success")));
    // The reload comes last, since the merge is already done and reported whatever becomes of the
    // list read.
    co_await refreshAfterWrite(m_messages, m_query.getActQueryBalanceList());
}

} // namespace brantel
