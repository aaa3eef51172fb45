/*
 * Stands between the despatch store and the list, filter, success and detail views of both
 * directions. User actions change the store or start a coroutine through runAction; the store's
 * change signals come back through the constructor's connections, which refresh the rows and tell
 * the views. Filter values live in the store, so the filter fields, the date chips and the import
 * work on the same model. A row action looks its despatch up by id again and checks its current
 * menu before it runs. Code that resumes after an await tests a QPointer to this object before it
 * touches members.
 */
#include "features/despatch/DespatchPagesViewModel.h"

#include "api/records/company/DocumentFileOutputTypes.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/despatch/DespatchDetailsModel.h"
#include "features/despatch/DespatchFeature.h"
#include "features/despatch/DespatchPageRows.h"
#include "features/despatch/DespatchRowMenus.h"
#include "features/despatch/DespatchStore.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/AmountInWords.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/MenuEntry.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QDate>
#include <QPointer>

#include <algorithm>

namespace brantel {

namespace {

const QString outgoingRoute = QStringLiteral("/outgoing-despatch-list-screen");
const QString incomingRoute = QStringLiteral("/incoming-despatch-list-screen");

// A typed day at 00:00 local time; an empty or unreadable text is no day.
std::optional<QDateTime> parsedDay(const QString &text)
{
    const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    return QDateTime(day, QTime(0, 0));
}

// An unset date is shown as an empty text, which parsedDay reads back as no day.
QString dayText(const std::optional<QDateTime> &value)
{
    return value ? dateOnlyText(*value) : QString();
}

// The other half of choiceOf: none goes out as -1 and comes back as none. 0 cannot stand for none,
// because choiceOf takes it as an enumerator.
template<typename Enum> int valueOf(const std::optional<Enum> &value)
{
    return value ? int(*value) : -1;
}

// A sheet's choice: -1 and below is none.
template<typename Enum> std::optional<Enum> choiceOf(int value)
{
    return value < 0 ? std::nullopt : std::optional(static_cast<Enum>(value));
}

} // namespace

// Keeps references to the stores, the modals and the navigator, so all of them must outlive this
// object. The signals are linked before the rows are first filled at the end.
DespatchPagesViewModel::DespatchPagesViewModel(DespatchStore &despatches, MessageStore &messages,
                                               ModalStack &modals, Navigator &navigator,
                                               const CompanyStore &companies,
                                               AppSettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_despatches(despatches)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_settings(settings)
    , m_outgoingFilter(despatches, true)
    , m_incomingFilter(despatches, false)
{
    // A load or a date chip may change what the filter sheet would open with.
    connect(this, &DespatchPagesViewModel::outgoingChanged, &m_outgoingFilter,
            &DespatchFilterFields::changed);
    connect(this, &DespatchPagesViewModel::incomingChanged, &m_incomingFilter,
            &DespatchFilterFields::changed);
    // Every load (a next page too) reports here; rows kept from before are not built again.
    connect(&m_despatches, &DespatchStore::outgoingDespatchesChanged, this, [this] {
        m_outgoingRows.showRows(despatchCardRows(m_despatches.outgoingDespatches()));
        emit outgoingChanged();
    });
    connect(&m_despatches, &DespatchStore::incomingDespatchesChanged, this, [this] {
        m_incomingRows.showRows(despatchCardRows(m_despatches.incomingDespatches()));
        emit incomingChanged();
    });
    // A changed date chip reports through the same signal as a load but leaves the rows as they
    // are; they follow when the reload arrives.
    connect(&m_despatches, &DespatchStore::outgoingDespatchDateFilterChanged, this,
            &DespatchPagesViewModel::outgoingChanged);
    connect(&m_despatches, &DespatchStore::incomingDespatchDateFilterChanged, this,
            &DespatchPagesViewModel::incomingChanged);
    // totals() reads both the selected despatch and the collapse setting, so a change in either
    // has to announce it.
    connect(&m_despatches, &DespatchStore::selectedDespatchChanged, this,
            &DespatchPagesViewModel::totalsChanged);
    connect(&m_settings, &AppSettingsStore::collapseInvoiceDetailsChanged, this,
            &DespatchPagesViewModel::totalsChanged);
    // The store may already hold lists from an earlier load, and no signal comes for those.
    m_outgoingRows.setRows(despatchCardRows(m_despatches.outgoingDespatches()));
    m_incomingRows.setRows(despatchCardRows(m_despatches.incomingDespatches()));
}

int DespatchPagesViewModel::outgoingCount() const
{
    return m_despatches.outgoingDespatchCount();
}

int DespatchPagesViewModel::incomingCount() const
{
    return m_despatches.incomingDespatchCount();
}

int DespatchPagesViewModel::outgoingDateFilter() const
{
    return int(m_despatches.outgoingDespatchDateFilter());
}

int DespatchPagesViewModel::incomingDateFilter() const
{
    return int(m_despatches.incomingDespatchDateFilter());
}

QVariantList DespatchPagesViewModel::scenarioChoices() const
{
    return despatchScenarioChoices();
}

QVariantList DespatchPagesViewModel::typeChoices() const
{
    return despatchTypeChoices();
}

QVariantList DespatchPagesViewModel::statusChoices() const
{
    return despatchStatusChoices();
}

bool DespatchPagesViewModel::canImportFromProvider() const
{
    return m_companies.hasInvoiceProviderRegistrationActivation();
}

// A missing despatch is accepted: the amount in words is then that of 0, as it is for a despatch
// without a total.
QVariantMap DespatchPagesViewModel::totals() const
{
    const auto &despatch = m_despatches.selectedDespatch();
    return {
        {QStringLiteral("rows"), despatchTotalsRows(despatch)},
        {QStringLiteral("open"), m_settings.collapseInvoiceDetails()},
        {QStringLiteral("amountInWords"),
         amountInWordsTr(despatch ? despatch->total().value_or(0) : 0)},
    };
}

// Emits nothing itself: the setting's change signal, linked in the constructor, makes the panel
// read the totals again.
void DespatchPagesViewModel::toggleDetails()
{
    m_settings.toggleCollapseInvoiceDetails();
}

// Loads first and navigates after, so the list opens on loaded rows. If the load throws, the push
// is not reached and the user stays on the current page.
QCoro::Task<> DespatchPagesViewModel::openOutgoingList()
{
    // Taken before the await, to remember the page the user started from. If another page is on
    // top when the answer comes, the push is dropped.
    const ActionPage page(m_navigator);
    QPointer<DespatchPagesViewModel> self(this);
    co_await m_despatches.getOutgoingDespatches();
    if (self && page.isOnTop())
        m_navigator.pushNamed(outgoingRoute);
}

// The incoming twin of openOutgoingList, with the same order and the same two tests after the
// await.
QCoro::Task<> DespatchPagesViewModel::openIncomingList()
{
    const ActionPage page(m_navigator);
    QPointer<DespatchPagesViewModel> self(this);
    co_await m_despatches.getIncomingDespatches();
    if (self && page.isOnTop())
        m_navigator.pushNamed(incomingRoute);
}

void DespatchPagesViewModel::showOutgoingList()
{
    brantel::runAction(m_messages, openOutgoingList());
}

void DespatchPagesViewModel::showIncomingList()
{
    brantel::runAction(m_messages, openIncomingList());
}

// Not a coroutine itself: it hands on the store's task, which the caller awaits or runs. The call
// without arguments starts the list anew, where loadMore passes true for the next page.
QCoro::Task<> DespatchPagesViewModel::reloadFirstPage(bool outgoing)
{
    if (outgoing)
        return m_despatches.getOutgoingDespatches();
    return m_despatches.getIncomingDespatches();
}

// The store gets the new range before the reload starts, because the load is given no range of its
// own.
void DespatchPagesViewModel::chooseDateFilter(bool outgoing, int type)
{
    // The number is cast as it is, so the caller has to pass the value of a DateRangeFilterType.
    const auto range = static_cast<DateRangeFilterType>(type);
    if (outgoing)
        m_despatches.setOutgoingDespatchDateFilter(range);
    else
        m_despatches.setIncomingDespatchDateFilter(range);
    brantel::runAction(m_messages, reloadFirstPage(outgoing));
}

void DespatchPagesViewModel::reload(bool outgoing)
{
    brantel::runAction(m_messages, reloadFirstPage(outgoing));
}

// Asks for the next page of one list. With 45 despatches counted and 20 held the pager is asked;
// with all 45 held the call ends early, and so does an empty list with a count of 0.
void DespatchPagesViewModel::loadMore(bool outgoing)
{
    // Everything held: the end of the list asks for nothing.
    const bool allHeld = outgoing
        ? m_despatches.outgoingDespatchCount() == int(m_despatches.outgoingDespatches().size())
        : m_despatches.incomingDespatchCount() == int(m_despatches.incomingDespatches().size());
    if (allHeld)
        return;
    const auto &paging = outgoing ? m_despatches.outgoingPaging() : m_despatches.incomingPaging();
    // The request is passed as a function, so nothing is asked until the pager calls it. The
    // direction is captured by value, as the function may run after this call has returned.
    m_despatches.nextPages(outgoing).loadMore(paging, m_messages, [this, outgoing] {
        return outgoing ? m_despatches.getOutgoingDespatches(true)
                        : m_despatches.getIncomingDespatches(true);
    });
}

void DespatchPagesViewModel::listPageEnded(bool outgoing)
{
    m_despatches.resetPaging(outgoing);
}

// The modal on top is closed at once, not after the work as applyFilterTask does with its sheet,
// so a failed export does not leave it open.
void DespatchPagesViewModel::exportExcel(bool outgoing)
{
    m_modals.closeTop();
    brantel::runAction(m_messages,
                       outgoing ? m_despatches.getOutgoingDespatchesExcelDocument()
                                : m_despatches.getIncomingDespatchesExcelDocument());
}

// Holds no filter values: the flag picks which of the store's two filters the properties read and
// write.
DespatchFilterFields::DespatchFilterFields(DespatchStore &despatches, bool outgoing,
                                           QObject *parent)
    : QObject(parent)
    , m_despatches(despatches)
    , m_outgoing(outgoing)
{
}

// A const method can return a writable reference here, since the model belongs to the store and
// not to this object. The setters write straight through it.
DespatchFilterModel &DespatchFilterFields::filter() const
{
    return m_outgoing ? m_despatches.outgoingDespatchFilterModel()
                      : m_despatches.incomingDespatchFilterModel();
}

QString DespatchFilterFields::search() const
{
    return QString::fromStdString(filter().searchText.value_or(""));
}

// An emptied field is stored as no search text, not as an empty one. The store has the change at
// once, but no load starts here; applyFilter does that.
void DespatchFilterFields::setSearch(const QString &text)
{
    filter().searchText = text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
    emit changed();
}

int DespatchFilterFields::scenario() const
{
    return valueOf(filter().scenario);
}

// Here and in the two setters below, a negative value clears the choice; any other number is cast
// to the enum as it is.
void DespatchFilterFields::setScenario(int value)
{
    filter().scenario = choiceOf<api::DespatchScenarios>(value);
    emit changed();
}

int DespatchFilterFields::type() const
{
    return valueOf(filter().type);
}

void DespatchFilterFields::setType(int value)
{
    filter().type = choiceOf<api::DespatchTypes>(value);
    emit changed();
}

int DespatchFilterFields::status() const
{
    return valueOf(filter().status);
}

void DespatchFilterFields::setStatus(int value)
{
    filter().status = choiceOf<api::DespatchStatuses>(value);
    emit changed();
}

// The stored dates count only while the range is other. For a preset the text is worked out from
// the range, so the sheet opens with the preset's days even when older custom dates are still in
// the model.
QString DespatchFilterFields::startText() const
{
    const DateRangeFilterType range = m_outgoing ? m_despatches.outgoingDespatchDateFilter()
                                                 : m_despatches.incomingDespatchDateFilter();
    return range == DateRangeFilterType::other ? dayText(filter().startDate)
                                               : dateOnlyText(dateRangeStartDate(range));
}

// Follows the rule of startText, for the last day of the range.
QString DespatchFilterFields::endText() const
{
    const DateRangeFilterType range = m_outgoing ? m_despatches.outgoingDespatchDateFilter()
                                                 : m_despatches.incomingDespatchDateFilter();
    return range == DateRangeFilterType::other ? dayText(filter().endDate)
                                               : dateOnlyText(dateRangeEndDate(range));
}

// Takes the texts by value, because the task can outlive the strings that applyFilter got by
// reference. The search text and the choices are not passed, as the filter fields have already
// written them to the store.
QCoro::Task<> DespatchPagesViewModel::applyFilterTask(bool outgoing, QString start, QString end)
{
    // Taken before the await, so that the close at the end is meant for the filter sheet and not
    // for a modal opened meanwhile.
    const ActionModal sheet(m_modals);
    DespatchFilterModel &filter = outgoing ? m_despatches.outgoingDespatchFilterModel()
                                           : m_despatches.incomingDespatchFilterModel();
    // Typed days are a custom range; under a preset, startText and endText would ignore the dates
    // stored below.
    if (outgoing)
        m_despatches.setOutgoingDespatchDateFilter(DateRangeFilterType::other);
    else
        m_despatches.setIncomingDespatchDateFilter(DateRangeFilterType::other);
    // A cleared or unreadable day removes the bound here, whereas importFromProvider keeps the
    // stored one.
    filter.startDate = parsedDay(start);
    filter.endDate = parsedDay(end);
    QPointer<DespatchPagesViewModel> self(this);
    co_await reloadFirstPage(outgoing);
    // Not reached when the load throws, so the sheet then stays open for another try.
    if (self)
        sheet.close();
}

void DespatchPagesViewModel::applyFilter(bool outgoing, const QString &start, const QString &end)
{
    brantel::runAction(m_messages, applyFilterTask(outgoing, start, end));
}

// With the 5th to the 20th stored, typing the 10th to the 25th gives the 5th to the 25th. An empty
// or unreadable text leaves its bound alone, and a bound not yet set takes the typed day.
void DespatchPagesViewModel::importFromProvider(const QString &start, const QString &end)
{
    // A reference into the store, so the widened range stays behind as the incoming list's filter.
    DespatchFilterModel &filter = m_despatches.incomingDespatchFilterModel();
    m_despatches.setIncomingDespatchDateFilter(DateRangeFilterType::other);
    // The range only widens: a custom range already wider is imported whole.
    if (const auto from = parsedDay(start);
        from && (!filter.startDate || *filter.startDate > *from))
        filter.startDate = from;
    if (const auto to = parsedDay(end); to && (!filter.endDate || *filter.endDate < *to))
        filter.endDate = to;
    m_modals.closeTop();
    brantel::runAction(m_messages, m_despatches.getIncomingDespatches(false, false));
}

// Returns a copy, so the caller keeps a whole record when a load replaces the list. The list is
// searched before the selected despatch, and a row without an id matches nothing.
std::optional<api::DespatchDto> DespatchPagesViewModel::find(bool outgoing, const QString &id) const
{
    const auto &rows
        = outgoing ? m_despatches.outgoingDespatches() : m_despatches.incomingDespatches();
    const std::string wanted = id.toStdString();
    for (const auto &row : rows)
        if (row.id() == wanted)
            return row;
    // The success page's despatch may not be in the list's range.
    const auto &selected = m_despatches.selectedDespatch();
    if (selected && selected->id() == wanted)
        return selected;
    return std::nullopt;
}

// The sheet gets the direction, the card and the entries as values made now. They are a snapshot
// of the row, which is why runEntryTask works the menu out again.
void DespatchPagesViewModel::showActionSheet(bool outgoing, const api::DespatchDto &despatch)
{
    const auto entries = outgoing ? outgoingDespatchRowMenuEntries(despatch)
                                  : incomingDespatchRowMenuEntries(despatch);
    m_modals.showSheet(despatchQmlUrl(DespatchQml::DespatchActionSheet),
                       {{QStringLiteral("outgoing"), outgoing},
                        {QStringLiteral("card"), despatchCardRow(despatch)},
                        {QStringLiteral("entries"), menuVariant(entries)}});
}

// An id found neither in the list nor in the selection opens nothing.
void DespatchPagesViewModel::openActions(bool outgoing, const QString &id)
{
    if (const auto despatch = find(outgoing, id))
        showActionSheet(outgoing, *despatch);
}

// Runs one menu entry on one row. The branches up to sign serve both directions; the outgoing
// entries come next and the incoming ones last. An action without a branch ends silently, so a new
// menu entry needs a branch here with exactly the same string.
QCoro::Task<> DespatchPagesViewModel::runEntryTask(bool outgoing, QString action, std::string id)
{
    // The list may have been reloaded since the sheet opened, so the id is resolved afresh; a row
    // that is gone ends the task.
    const auto found = find(outgoing, QString::fromStdString(id));
    if (!found)
        co_return;
    const api::DespatchDto despatch = *found;
    // An entry that the row's state does not allow (the row changed under its sheet: signed,
    // sent) does nothing.
    const auto entries = outgoing ? outgoingDespatchRowMenuEntries(despatch)
                                  : incomingDespatchRowMenuEntries(despatch);
    if (std::none_of(entries.cbegin(), entries.cend(), [&action](const MenuEntry &entry) {
            return entry.action == action && entry.enabled;
        }))
        co_return;
    DespatchStore &store = m_despatches;
    // The row's sheet the entry was picked on.
    const ActionModal sheet(m_modals);
    QPointer<DespatchPagesViewModel> self(this);
    // Each store call is awaited on its own: a conditional inside co_await is miscompiled into
    // a double destruction of the call's frame.
    if (action == QLatin1String("details")) {
        co_await showDespatchDetail(despatch);
        co_return;
    }
    // This task ends once the question is shown. The delete runs later from the callback, as an
    // action of its own, when this frame and its locals are gone; the callback therefore holds
    // copies of the id and the direction and a guarded pointer to the view model.
    if (action == QLatin1String("delete")) {
        ConfirmDialogOptions question;
        question.titleKey = QStringLiteral("are_you_sure");
        question.contentKey = QStringLiteral("are_you_sure_delete");
        question.callback = [self, outgoing, id](bool confirmed) {
            if (!confirmed || !self)
                return;
            DespatchStore &despatches = self->m_despatches;
            brantel::runAction(self->m_messages,
                               outgoing ? despatches.deleteOutgoingDespatch(id)
                                        : despatches.deleteIncomingDespatch(id));
        };
        m_modals.showConfirmDialog(std::move(question));
        co_return;
    }
    if (action == QLatin1String("preview")) {
        if (outgoing)
            co_await store.previewOutgoingDraftDespatch(despatch);
        else
            co_await store.previewIncomingDraftDespatch(despatch);
        co_return;
    }
    if (action == QLatin1String("previewDocument")) {
        if (outgoing)
            co_await store.previewOutgoingDespatch(despatch);
        else
            co_await store.previewIncomingDespatch(despatch);
        co_return;
    }
    if (action == QLatin1String("previewReceipt")) {
        if (outgoing)
            co_await store.previewOutgoingReceipt(despatch);
        else
            co_await store.previewIncomingReceipt(despatch);
        co_return;
    }
    // The sign entry leads to the store's save call of its direction.
    if (action == QLatin1String("sign")) {
        if (outgoing)
            co_await store.saveOutgoingDespatch(id);
        else
            co_await store.saveIncomingDespatch(id);
        co_return;
    }
    // A local copy of the hooks, since the task of a hook may still be running when this object is
    // gone, and the function that started it has to live as long as that task.
    const DespatchEntryHooks hooks = m_entryHooks;
    if (outgoing) {
        if (action == QLatin1String("edit")) {
            // An unset hook is skipped and the entry then does nothing. The flag is false for edit
            // and true for repeat.
            if (hooks.openOutgoingForm)
                co_await hooks.openOutgoingForm(despatch, false);
        } else if (action == QLatin1String("repeat")) {
            if (hooks.openOutgoingForm)
                co_await hooks.openOutgoingForm(despatch, true);
        } else if (action == QLatin1String("previewInvoice")) {
            const auto &invoices = despatch.correlatedInvoiceIds();
            // Of several linked invoices only the first is previewed.
            if (invoices && invoices->size() > 0)
                co_await store.previewOutgoingDespatchInvoice(*invoices->begin());
        } else if (action == QLatin1String("send")) {
            // The sheet closes after the send; if the store call throws, the close is not reached
            // and the sheet stays open.
            co_await store.sendOutgoingDespatch(id);
            if (self)
                sheet.close();
        } else if (action == QLatin1String("setAsDraft")) {
            // The change to a draft is finished before the form opens, and a throw from the store
            // keeps the form from opening at all.
            co_await store.setSavedOutgoingDespatchAsDraft(id);
            if (self && hooks.openOutgoingForm)
                co_await hooks.openOutgoingForm(despatch, false);
        } else if (action == QLatin1String("processReceipt")) {
            co_await store.processOutgoingReceipt(despatch);
        } else if (action == QLatin1String("share")) {
            m_modals.showSheet(despatchQmlUrl(DespatchQml::DespatchShareSheet),
                               {{QStringLiteral("despatchId"), QString::fromStdString(id)},
                                {QStringLiteral("entries"), menuVariant(despatchShareEntries())}});
        }
        co_return;
    }
    if (action == QLatin1String("edit")) {
        if (hooks.openIncomingForm)
            co_await hooks.openIncomingForm(despatch);
    } else if (action == QLatin1String("reject")) {
        // The row's sheet is closed first, so the reject form takes its place; the share sheet
        // opens above it instead.
        m_modals.closeTop();
        m_modals.showSheet(despatchQmlUrl(DespatchQml::DespatchRejectForm),
                           {{QStringLiteral("despatchId"), QString::fromStdString(id)}});
    } else if (action == QLatin1String("rematch")) {
        if (hooks.openRematch)
            co_await hooks.openRematch(despatch);
    } else if (action == QLatin1String("confirm")) {
        co_await store.confirmIncomingDespatch(id);
    } else if (action == QLatin1String("import")) {
        co_await store.importIncomingDespatch(id);
    }
}

// The task gets its own copies of the action and the id, because it may go on after the caller's
// strings are gone. An empty id names no row and stops here.
void DespatchPagesViewModel::runEntry(bool outgoing, const QString &action, const QString &id)
{
    if (id.isEmpty())
        return;
    brantel::runAction(m_messages, runEntryTask(outgoing, action, id.toStdString()));
}

// Looks among the outgoing despatches and then at the selected one; an id found in neither shares
// nothing.
void DespatchPagesViewModel::share(const QString &id, int outputType)
{
    const auto despatch = find(true, id);
    if (!despatch)
        return;
    // The store closes the type sheet once the document is shared (the row's sheet stays under
    // it) and keeps it open on an empty answer.
    brantel::runAction(m_messages,
                       m_despatches.getDespatchDocument(
                           *despatch, static_cast<api::DocumentFileOutputTypes>(outputType)));
}

void DespatchPagesViewModel::reject(const QString &id, const QString &reason)
{
    // A reason of blanks alone counts as empty, but an accepted one is sent as typed, with any
    // outer blanks.
    if (reason.trimmed().isEmpty()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        return;
    }
    // Passed as a function and not as a started task, so no request exists until runOnce calls it.
    runOnce(m_rejecting, m_messages, [this, id, reason] {
        return m_despatches.rejectIncomingDespatch(id.toStdString(), reason);
    });
}

// False without a selected despatch as well as for an outgoing one; leaveSuccess tells the two
// apart by testing the selection itself.
bool DespatchPagesViewModel::successIsIncoming() const
{
    const auto &selected = m_despatches.selectedDespatch();
    return selected && selected->direction() == api::DespatchDirection::Incoming;
}

void DespatchPagesViewModel::leaveSuccess(bool actions, bool reload)
{
    // Copied before the reload and the navigation, which may change the selection, so the sheet at
    // the end shows the despatch of the page being left.
    const auto selected = m_despatches.selectedDespatch();
    const bool incoming = successIsIncoming();
    // With no despatch the page cannot tell its direction: the actions lead to the incoming
    // list, back and home to the outgoing one.
    const bool toIncoming = actions ? !selected || incoming : incoming;
    // reloadFirstPage takes an outgoing flag, so the direction is turned round here. Leaving
    // through the actions without a despatch makes toIncoming true: the incoming list is reloaded
    // and opened, and no sheet follows.
    if (reload)
        brantel::runAction(m_messages, reloadFirstPage(!toIncoming));
    // Home stays under the list: a list left alone on the stack would have no way back.
    m_navigator.pushNamedAndRemoveUntil(toIncoming ? incomingRoute : outgoingRoute,
                                        QStringLiteral("/home"));
    // Comes after the navigation, so that the sheet lies over the list and not over the page being
    // removed.
    if (actions && selected)
        showActionSheet(!toIncoming, *selected);
}

// Takes the despatch by value so that it lasts through the await. The sheet is shown only if the
// store holds the briefs afterwards; without them nothing opens.
QCoro::Task<> DespatchPagesViewModel::showDespatchDetail(api::DespatchDto despatch)
{
    QPointer<DespatchPagesViewModel> self(this);
    co_await m_despatches.getDespatchBriefs(despatch.id());
    if (self && m_despatches.despatchBriefs())
        showDespatchDetailsSheet(m_modals, m_despatches, m_messages, despatch);
}

} // namespace brantel
