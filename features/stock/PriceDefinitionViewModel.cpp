/*
 * Runs the price definitions: the paged list, the form that creates or edits one, the sheet with a
 * definition's acts and the picker that adds acts. The form edits m_builder in both modes; submit
 * saves it as a create or an update, and submitDefinition then sends the item changes and leaves
 * the form. Requests are coroutines, so after a wait the code looks at a QPointer to this object
 * before it goes on with its members. Opening another form or act list reopens the matching gate,
 * which lets an older request finish without changing what is shown now. After a write the list is
 * read again as a separate step, when the write itself is already done.
 */
#include "features/stock/PriceDefinitionViewModel.h"

#include "api/records/framework/IdModel.h"
#include "api/records/stock/StockPriceListTypes.h"
#include "api/rest/PriceListActQueryApi.h"
#include "api/rest/StockPriceListApi.h"
#include "features/acts/QuickActViewModel.h"
#include "features/company/CompanyStore.h"
#include "features/stock/PriceDefinitionItemsViewModel.h"
#include "features/stock/PriceDefinitionRows.h"
#include "features/stock/StepSave.h"
#include "features/stock/StockFeature.h"
#include "features/stock/StockRowMenus.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <algorithm>

namespace brantel {

namespace {

const QString priceDefinitionFormRoute = QStringLiteral("/stock-price-definition-form");
const QString successRoute = QStringLiteral("/stock-price-definition-success");
// Includes the time, unlike the list row, which hands its own format without a time to the same
// date line function.
const QString formDateFormat = QStringLiteral("dd/MM/yyyy HH:mm");

// Keeps an absent list apart from an empty one: no ids stay no ids instead of becoming a list of
// length zero.
std::optional<api::ListBuilder<std::string>>
copyIds(const std::optional<api::List<std::string>> &ids)
{
    if (!ids)
        return std::nullopt;
    return api::ListBuilder<std::string>(*ids);
}

QString formDate(const std::optional<api::DateTime> &date)
{
    return date ? wallClockOf(*date).toString(formDateFormat) : QString();
}

// The picked day at the present time of day.
QDateTime atTimeOfDay(const QDateTime &day)
{
    // The picker supplies the day and the clock supplies the time, cut to the minute: a day picked
    // at 14:30:45 becomes that day at 14:30:00.
    const QTime now = QTime::currentTime();
    return QDateTime(day.date(), QTime(now.hour(), now.minute()));
}

// The fields a definition, its create record and its update record share.
template<typename From, typename To> void copyDefinitionFields(From &from, To &to)
{
    // From is deduced as const for a finished record and as non-const for a builder, so one
    // template reads both. The id and the act ids are left to the callers, which treat them
    // differently.
    to.setCompanyId(from.companyId())
        .setName(from.name())
        .setStartDate(wallClockApiDate(from.startDate()))
        .setEndDate(wallClockApiDate(from.endDate()))
        .setType(from.type());
}

} // namespace

// Fills the form's builder also when a definition is edited. The id is not copied; it stays with
// m_selected, from which updateStockPriceList takes it.
api::StockPriceListCreateDtoBuilder
stockPriceListToCreateBuilder(const api::StockPriceListDto &from)
{
    api::StockPriceListCreateDtoBuilder builder;
    copyDefinitionFields(from, builder);
    builder.setActIds(copyIds(from.actIds()));
    return builder;
}

// Carries the id and the shared fields along, so that adding acts from the act list sheet sends
// the definition's name, dates and type together with the new act ids.
api::StockPriceListUpdateDtoBuilder
stockPriceListToUpdateBuilder(const api::StockPriceListDto &from)
{
    api::StockPriceListUpdateDtoBuilder builder;
    copyDefinitionFields(from, builder);
    builder.setId(from.id()).setActIds(copyIds(from.actIds()));
    return builder;
}

// Sets no id: the caller has to add one before sending, as updateStockPriceList does with that of
// the selected definition.
api::StockPriceListUpdateDtoBuilder
stockPriceListCreateToUpdateBuilder(api::StockPriceListCreateDtoBuilder &from)
{
    api::StockPriceListUpdateDtoBuilder builder;
    copyDefinitionFields(from, builder);
    // An absent act id list goes as an empty one.
    builder.setActIds(api::ListBuilder<std::string>(from.actIds().build()));
    return builder;
}

StockPriceDefinitionsViewModel::StockPriceDefinitionsViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
    const CompanyStore &companies, StockStore &stocks, QuickActViewModel &quickActs,
    QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_stocks(stocks)
    , m_quickActs(quickActs)
{
    // The picker's rows are built from the list that quickActs holds, so a change of that list
    // rebuilds them with the current picks. A change of the search text alters no row and needs
    // just the signal.
    connect(&quickActs, &QuickActViewModel::listChanged, this,
            &StockPriceDefinitionsViewModel::showPickerRows);
    connect(&quickActs, &QuickActViewModel::searchTextChanged, this,
            &StockPriceDefinitionsViewModel::pickerChanged);
}

// Takes the complete list to show, not one page: callers merge pages or remove entries beforehand.
// The rows and m_definitions are replaced together because a tapped row comes back as an id that
// definitionById looks up in m_definitions.
void StockPriceDefinitionsViewModel::setStockPriceDefinitions(QList<api::StockPriceListDto> list)
{
    m_definitions = std::move(list);
    QVariantList rows;
    for (const auto &definition : m_definitions) {
        QVariantMap row = priceDefinitionRow(definition);
        row.insert(QStringLiteral("menu"), menuVariant(priceDefinitionRowMenuEntries(definition)));
        rows.append(row);
    }
    m_rows.showRows(rows);
    emit listChanged();
}

void StockPriceDefinitionsViewModel::setTotalStockPriceDefinitions(int total)
{
    m_total = total;
    emit listChanged();
}

void StockPriceDefinitionsViewModel::setSelectedStockPriceDefinition(
    std::optional<api::StockPriceListDto> definition)
{
    m_selected = std::move(definition);
    emit selectedChanged();
}

void StockPriceDefinitionsViewModel::setActList(QList<api::ActDto> acts)
{
    m_actList = std::move(acts);
    emit actListChanged();
}

void StockPriceDefinitionsViewModel::formWasChanged()
{
    emit formChanged();
}

// Besides emptying the lists, this reopens the three form gates, so that a request begun for the
// old company no longer counts as belonging to the current form or act sheet. Dropping m_onChosen
// makes confirmPickedActs do nothing until a picker is opened again.
void StockPriceDefinitionsViewModel::forgetCompanyData()
{
    m_paging.reset();
    setTotalStockPriceDefinitions(0);
    setStockPriceDefinitions({});
    setSelectedStockPriceDefinition(std::nullopt);
    setActList({});
    m_saving.reopen();
    m_completing.reopen();
    m_builder = api::StockPriceListCreateDtoBuilder();
    formWasChanged();
    m_actSaving.reopen();
    m_shown.reset();
    emit shownDefinitionChanged();
    m_onChosen = nullptr;
    m_alreadyChosen.clear();
    m_pickerDefinition.reset();
    m_picked.clear();
    m_pickerRows.showRows({});
    emit pickerChanged();
}

QCoro::Task<> StockPriceDefinitionsViewModel::initStore()
{
    // The item view model takes this object by reference in its constructor, so it is looked up
    // here at the time of the call instead of being handed to this constructor.
    auto &items = serviceLocator().get<StockPriceDefinitionsItemViewModel>();
    m_builder = api::StockPriceListCreateDtoBuilder();
    // The updates and the typed edits of an earlier form go before the items are read; otherwise
    // the new form would start with them.
    items.setStockPriceListItemUpdateDtoBuilders({});
    items.forgetEdits();
    setActList({});
    formWasChanged();
    QPointer<StockPriceDefinitionsViewModel> self(this);
    co_await items.getStockPriceListItems();
    if (self)
        co_await m_stocks.getStockPriceTypeList();
}

QCoro::Task<>
StockPriceDefinitionsViewModel::openForm(std::optional<api::StockPriceListDto> stockPriceDefinition)
{
    // Both are taken before the first wait, so they stand for the sheet and the page the user was
    // on when asking for the form, not for whatever is on top later.
    const ActionModal sheet(m_modals);
    const ActionPage page(m_navigator);
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    m_completing.reopen();
    // Also runs for a new form, where it clears the definition selected before; a selection left
    // over would belong to the form edited last.
    setSelectedStockPriceDefinition(stockPriceDefinition);
    QPointer<StockPriceDefinitionsViewModel> self(this);
    // The form does not open; the user hears why.
    co_await showOnFailure(self, m_messages, initStore());
    if (!self)
        co_return;
    if (stockPriceDefinition) {
        // Has to follow initStore, which puts an empty builder in place; a definition copied in
        // earlier would be lost.
        m_builder = stockPriceListToCreateBuilder(*stockPriceDefinition);
        formWasChanged();
        sheet.close();
        if (stockPriceDefinition->actIds()) {
            QList<std::string> ids;
            for (const auto &id : *stockPriceDefinition->actIds())
                ids.append(id);
            co_await loadActs(std::move(ids));
            if (!self)
                co_return;
        }
    }
    // A user who went to another page during the loading is not pulled into the form.
    if (page.isOnTop())
        pushOnce(m_navigator, priceDefinitionFormRoute);
}

QCoro::Task<> StockPriceDefinitionsViewModel::getStockPriceDefinitions(bool loadMore)
{
    // The paging values are read before the wait because another call may change them meanwhile.
    // The query number then identifies this request: if a reload starts while a slow page is still
    // loading, the slow answer no longer matches and is dropped below.
    const FirstPageHold firstPage = m_paging.startPage(loadMore);
    const int skip = m_paging.skip();
    const int pageQuery = m_paging.query();
    QPointer<StockPriceDefinitionsViewModel> self(this);
    const auto answer = co_await withLoading(m_api.group<StockPriceListApi>().getStockPriceLists(
        skip, PaginationHelper<api::StockPriceListDto>::pageSize, m_companies.currentCompanyId()));
    if (!self || !m_paging.isLatest(pageQuery))
        co_return;
    // An answer without data counts as a total of 0 with no entries. The definitions shown so far
    // go into the merge, since with loadMore the new page has to join them.
    setTotalStockPriceDefinitions(answer.data ? int(answer.data->totalCount().value_or(0)) : 0);
    setStockPriceDefinitions(m_paging.mergePage(
        loadMore, toQList(answer.data ? answer.data->items() : std::nullopt), m_definitions));
}

QCoro::Task<> StockPriceDefinitionsViewModel::loadActs(QList<std::string> ids)
{
    QPointer<StockPriceDefinitionsViewModel> self(this);
    // No ids means that the query parameter stays absent; it is not sent as an empty list.
    std::optional<api::List<std::string>> query;
    if (!ids.isEmpty())
        query = api::List<std::string>(std::vector<std::string>(ids.begin(), ids.end()));
    const auto answer = co_await showOnFailure(
        self, m_messages, withLoading(m_api.group<PriceListActQueryApi>().getMultipleActs(query)));
    // The acts land in m_actList, which the edit form and the act list sheet both fill through
    // this method. Callers that may have been overtaken therefore check their opening before they
    // call it.
    if (self)
        setActList(toQList(answer.data ? answer.data->data() : std::nullopt));
}

QCoro::Task<> StockPriceDefinitionsViewModel::getStockPriceListActs(QList<std::string> ids)
{
    co_await loadActs(std::move(ids));
}

QCoro::Task<>
StockPriceDefinitionsViewModel::deleteStockPriceDefinition(std::optional<std::string> id)
{
    const ActionModal sheet(m_modals);
    if (!id)
        co_return;
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        throw std::invalid_argument("a definition is deleted for the current company");
    // One row action runs at a time: a second delete while the first still waits ends here without
    // a request.
    ActionGate::Hold hold = m_rowAction.enter();
    if (!hold)
        co_return;
    QPointer<StockPriceDefinitionsViewModel> self(this);
    // The rows and the total change after the answer, so a delete that throws leaves the list as
    // it was.
    co_await accepted(
        withLoading(m_api.group<StockPriceListApi>().deleteStockPriceList(*id, *companyId)));
    if (!self)
        co_return;
    const QList<api::StockPriceListDto> left = withoutId(m_definitions, id);
    // The total drops by the number of entries really removed. With 20 loaded of 45 and one match,
    // 19 are left and the total becomes 45 - (20 - 19) = 44; if a reload has taken the entry out
    // already, nothing is subtracted. The lower bound keeps the total from going negative.
    setTotalStockPriceDefinitions(std::max(0, m_total - int(m_definitions.size() - left.size())));
    setStockPriceDefinitions(left);
    sheet.close();
    m_messages.showSuccess(
        KitLocale::translate(QStringLiteral("stock_price_definition_deleted_successfully")));
    // Released before the list is read again, so that the next row action does not have to wait
    // for that read.
    hold.release();
    co_await refreshAfterWrite(m_messages, getStockPriceDefinitions());
}

QCoro::Task<>
StockPriceDefinitionsViewModel::addActToStockPrice(api::StockPriceListUpdateDtoBuilder builder)
{
    const ActionModal sheet(m_modals);
    // The ids are copied out before the request, as the reload after it needs them to fetch the
    // acts of the sheet.
    QList<std::string> ids;
    const api::ListBuilder<std::string> &actIds = builder.actIds();
    for (std::size_t i = 0; i < actIds.size(); ++i)
        ids.append(actIds[i]);
    // A second tap of this sheet sends nothing; another definition's sheet sends its own.
    FormSaveGate::Hold hold = m_actSaving.enter();
    if (!hold)
        co_return;
    QPointer<StockPriceDefinitionsViewModel> self(this);
    co_await accepted(
        withLoading(m_api.group<StockPriceListApi>().updateStockPriceList(builder.build())));
    if (!self)
        co_return;
    sheet.close();
    hold.release();
    // An act list shown since is another definition's: it is told nothing of this one.
    if (hold.ownsForm())
        m_messages.showSuccess(KitLocale::translate(
            QStringLiteral("stock_price_definition_acts_updated_successfully")));
    co_await refreshAfterWrite(m_messages, reloadWithActs(std::move(ids), hold.opening()));
}

// The definitions are read first, and the acts follow if the same act list is still the current
// one. Otherwise loadActs would put this definition's acts under another one's sheet.
QCoro::Task<> StockPriceDefinitionsViewModel::reloadWithActs(QList<std::string> ids,
                                                             FormSaveGate::Opening shown)
{
    QPointer<StockPriceDefinitionsViewModel> self(this);
    co_await getStockPriceDefinitions();
    if (self && shown.isCurrent())
        co_await getStockPriceListActs(std::move(ids));
}

// Returns true when the form's step may move on. A request that fails leaves through its exception
// and gives no result. The opening is taken before any wait, since by the end it has to tell
// whether the form is still the one that was saved.
QCoro::Task<bool> StockPriceDefinitionsViewModel::submit()
{
    const FormSaveGate::Opening opening = m_saving.opening();
    m_builder.setCompanyId(m_companies.currentCompanyId());
    // The type follows from the acts: none listed means every act.
    m_builder.setType(m_builder.actIds().empty() ? api::StockPriceListTypes::All
                                                 : api::StockPriceListTypes::Specific);
    QPointer<StockPriceDefinitionsViewModel> self(this);
    if (isUpdateMode())
        co_await updateStockPriceList(opening);
    else
        co_await createStockPriceList(opening);
    // The step of a form left meanwhile does not move on.
    co_return !self.isNull() && opening.isCurrent();
}

QCoro::Task<> StockPriceDefinitionsViewModel::reloadAfterSave(std::optional<std::string> id,
                                                              FormSaveGate::Opening opening)
{
    // A QCoro task starts when its function is called, so both reads are under way before awaitAll
    // waits for them.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(getStockPriceDefinitions());
    // A form opened since holds another definition: only the list reads this one in.
    if (opening.isCurrent())
        loads.push_back(getStockPriceDefinitionById(std::move(id)));
    co_await awaitAll(std::move(loads));
}

QCoro::Task<> StockPriceDefinitionsViewModel::createStockPriceList(FormSaveGate::Opening opening)
{
    QPointer<StockPriceDefinitionsViewModel> self(this);
    // The definition as sent, kept for the answer: a form opened since holds another one.
    api::StockPriceListDtoBuilder sent;
    sent.setCompanyId(m_builder.companyId())
        .setName(m_builder.name())
        .setStartDate(m_builder.startDate())
        .setEndDate(m_builder.endDate())
        .setType(m_builder.type())
        .setActIds(m_builder.actIds());
    const auto answer = co_await accepted(
        withLoading(m_api.group<StockPriceListApi>().createStockPriceList(m_builder.build())));
    if (!self)
        co_return;
    const std::optional<std::string> id
        = answer.data && answer.data->data() ? answer.data->data()->id() : std::nullopt;
    // The definition is saved: a retry of the step updates it, also when the read below fails.
    if (opening.isCurrent())
        setSelectedStockPriceDefinition(sent.setId(id).build());
    co_await refreshAfterWrite(m_messages, reloadAfterSave(id, opening));
}

QCoro::Task<> StockPriceDefinitionsViewModel::updateStockPriceList(FormSaveGate::Opening opening)
{
    if (!m_selected)
        co_return;
    api::StockPriceListUpdateDtoBuilder body = stockPriceListCreateToUpdateBuilder(m_builder);
    // The id is set on the request and also kept in a local, because m_selected may hold another
    // definition by the time the reload needs it.
    body.setId(m_selected->id());
    const std::optional<std::string> id = m_selected->id();
    QPointer<StockPriceDefinitionsViewModel> self(this);
    co_await accepted(
        withLoading(m_api.group<StockPriceListApi>().updateStockPriceList(body.build())));
    if (self)
        co_await refreshAfterWrite(m_messages, reloadAfterSave(id, opening));
}

QCoro::Task<>
StockPriceDefinitionsViewModel::getStockPriceDefinitionById(std::optional<std::string> id)
{
    // Without an id nothing is read and the selected definition stays as it is.
    if (!id)
        co_return;
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        throw std::invalid_argument("a definition is read for the current company");
    // A form opened while the read waits holds another definition: the answer lands nowhere.
    const FormSaveGate::Opening opening = m_saving.opening();
    QPointer<StockPriceDefinitionsViewModel> self(this);
    const auto answer = co_await withLoading(
        m_api.group<StockPriceListApi>().getStockPriceListById(*id, *companyId));
    if (self && opening.isCurrent())
        setSelectedStockPriceDefinition(answer.data ? answer.data->data() : std::nullopt);
}

QCoro::Task<> StockPriceDefinitionsViewModel::submitDefinition()
{
    // A second tap of this form sends nothing; another form's completion goes out.
    FormSaveGate::Hold hold = m_completing.enter();
    if (!hold)
        co_return;
    // Remembers the form's page before the wait, so that the code after it can tell whether the
    // user is still there.
    const ActionPage page(m_navigator);
    QPointer<StockPriceDefinitionsViewModel> self(this);
    // The item changes go out first. If this throws, neither the navigation nor the reload below
    // runs, and the user keeps the form with its input.
    co_await serviceLocator().get<StockPriceDefinitionsItemViewModel>().updateStockPriceItems();
    if (!self)
        co_return;
    // The success page takes the place of the form the user is on; a form the user left goes
    // alone, and the page the user is on stays.
    if (page.isOnTop())
        m_navigator.pushNamedAndRemoveAll(successRoute);
    else
        page.leave();
    hold.release();
    co_await refreshAfterWrite(m_messages, getStockPriceDefinitions());
}

// The pointer leads into m_definitions and holds until that list is replaced, so callers pass the
// record on by value before any wait. An id with no match, such as that of an entry removed since,
// gives null and the callers do nothing.
const api::StockPriceListDto *
StockPriceDefinitionsViewModel::definitionById(const QString &id) const
{
    for (const auto &definition : m_definitions)
        if (textOr(definition.id()) == id)
            return &definition;
    return nullptr;
}

void StockPriceDefinitionsViewModel::reload()
{
    runAction(m_messages, getStockPriceDefinitions());
}

void StockPriceDefinitionsViewModel::loadMore()
{
    // Passed as a function because calling getStockPriceDefinitions would start the request at
    // once; this way the pager determines when it starts.
    m_pager.loadMore(m_paging, m_messages, [this] { return getStockPriceDefinitions(true); });
}

void StockPriceDefinitionsViewModel::openNewForm()
{
    runAction(m_messages, openForm());
}

void StockPriceDefinitionsViewModel::openEditForm(const QString &id)
{
    if (const api::StockPriceListDto *definition = definitionById(id))
        runAction(m_messages, openForm(*definition));
}

void StockPriceDefinitionsViewModel::confirmDelete(const QString &id)
{
    if (id.isEmpty())
        return;
    // The dialog may still be open when this object is gone, hence the QPointer. The callback
    // keeps the id instead of a pointer to the record, as the list may be replaced before the user
    // answers.
    QPointer<StockPriceDefinitionsViewModel> self(this);
    m_modals.showAreYouSureDialog([self, id = id.toStdString()] {
        if (self)
            runAction(self->m_messages, self->deleteStockPriceDefinition(id));
    });
}

void StockPriceDefinitionsViewModel::showActs(const QString &id)
{
    if (const api::StockPriceListDto *definition = definitionById(id))
        runAction(m_messages, showActsOf(*definition));
}

QCoro::Task<> StockPriceDefinitionsViewModel::showActsOf(api::StockPriceListDto definition)
{
    // Another definition's acts: an add of the one before, still under way, is that one's.
    m_actSaving.reopen();
    closeTopModal(m_modals);
    QPointer<StockPriceDefinitionsViewModel> self(this);
    if (definition.actIds()) {
        QList<std::string> ids;
        for (const auto &actId : *definition.actIds())
            ids.append(actId);
        co_await getStockPriceListActs(std::move(ids));
        if (!self)
            co_return;
    }
    // Set after the acts have been waited for, so that the sheet opens with the definition and its
    // acts together.
    m_shown = definition;
    emit shownDefinitionChanged();
    m_modals.showSheet(stockQmlUrl(StockQml::StockPriceDefinitionActListSheet));
}

QVariantMap StockPriceDefinitionsViewModel::shownDefinition() const
{
    // With no definition shown the map is empty, and the sheet finds no fields in it.
    return m_shown ? priceDefinitionRow(*m_shown) : QVariantMap();
}

QString StockPriceDefinitionsViewModel::formName()
{
    return textOr(m_builder.name());
}

QString StockPriceDefinitionsViewModel::startDateText()
{
    return formDate(m_builder.startDate());
}

QString StockPriceDefinitionsViewModel::endDateText()
{
    return formDate(m_builder.endDate());
}

QString StockPriceDefinitionsViewModel::formDateLine()
{
    return priceDefinitionDateLine(m_builder.startDate(), m_builder.endDate(), formDateFormat);
}

// The upper bound for pickStartDate. Without an end date it is the present moment, so a start in
// the future needs an end date first.
QDateTime StockPriceDefinitionsViewModel::startLatest()
{
    return m_builder.endDate() ? wallClockOf(*m_builder.endDate()) : QDateTime::currentDateTime();
}

// Counted from the current year: during 2030 the earliest end is 1 January 2028 at 00:00.
QDateTime StockPriceDefinitionsViewModel::endEarliest() const
{
    return QDateTime(QDate(QDate::currentDate().year() - 2, 1, 1), QTime(0, 0));
}

// Unlike the date setters this emits no formChanged; the typed name is just kept for the next
// save.
void StockPriceDefinitionsViewModel::setName(const QString &name)
{
    m_builder.setName(name.toStdString());
}

void StockPriceDefinitionsViewModel::pickStartDate(const QDateTime &day)
{
    QDateTime moment = atTimeOfDay(day);
    // Never after the end date, or after the present moment without one.
    moment = std::min(moment, startLatest());
    // The lower bound is applied last. With an end on the 10th at 12:00, picking the 12th gives
    // the 10th at 12:00, and this line leaves that value alone.
    moment = std::max(moment, QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    m_builder.setStartDate(apiDate(moment));
    formWasChanged();
}

void StockPriceDefinitionsViewModel::pickEndDate(const QDateTime &day)
{
    QDateTime moment = atTimeOfDay(day);
    // A day before the earliest end moves up to it and loses its time of day: in 2030, a day
    // picked in 2027 becomes 1 January 2028 at 00:00.
    moment = std::max(moment, endEarliest());
    moment = std::min(moment, QDateTime(QDate(2100, 12, 31), QTime(23, 59, 59)));
    m_builder.setEndDate(apiDate(moment));
    formWasChanged();
}

void StockPriceDefinitionsViewModel::clearStartDate()
{
    m_builder.setStartDate(std::nullopt);
    formWasChanged();
}

void StockPriceDefinitionsViewModel::clearEndDate()
{
    m_builder.setEndDate(std::nullopt);
    formWasChanged();
}

QVariantList StockPriceDefinitionsViewModel::actRows() const
{
    QVariantList rows;
    for (const auto &act : m_actList)
        rows.append(priceDefinitionActRow(act));
    return rows;
}

// The builder's ids and m_actList have to change together: the rows come from the acts, while
// submit reads the ids. Nothing is sent here. Removing the last act leaves an empty id list, and
// the next submit then saves the definition with the type All.
void StockPriceDefinitionsViewModel::removeAct(const QString &id)
{
    QList<api::ActDto> acts = m_actList;
    acts.removeIf([&](const api::ActDto &act) { return textOr(act.id()) == id; });
    api::ListBuilder<std::string> ids;
    for (const auto &act : acts)
        ids.add(act.id().value_or(std::string()));
    m_builder.setActIds(std::move(ids));
    setActList(std::move(acts));
}

void StockPriceDefinitionsViewModel::submitStep(const QJSValue &resolve)
{
    // A second tap of this form sends nothing; another form's save goes out.
    FormSaveGate::Hold hold = m_saving.enter();
    if (!hold)
        return;
    // The hold moves into tellStep along with the running save, so the gate stays taken after this
    // method has returned.
    runAction(m_messages, tellStep(this, resolve, std::move(hold), submit()));
}

void StockPriceDefinitionsViewModel::complete()
{
    // The pointer is a parameter and not a capture: parameters are copied into the coroutine's
    // frame, whereas captures live in the lambda object, which is gone once this statement ends,
    // while the coroutine may still be waiting. Exceptions other than ShownFailure pass on to
    // runAction.
    runAction(m_messages, [](QPointer<StockPriceDefinitionsViewModel> self) -> QCoro::Task<> {
        try {
            co_await self->submitDefinition();
        } catch (const ShownFailure &) {
            // Each failed item has shown its own message; the form stays with what was typed.
        }
    }(this));
}

void StockPriceDefinitionsViewModel::returnHome()
{
    m_navigator.pushNamedAndRemoveAll(QStringLiteral("/home"));
}

QCoro::Task<> StockPriceDefinitionsViewModel::showActSelectionSheet(
    std::function<void(QList<api::ActDto>)> onChosen, QList<api::ActDto> chosen,
    std::optional<api::StockPriceListDto> definition)
{
    QPointer<StockPriceDefinitionsViewModel> self(this);
    // The search is cleared and the acts are loaded before the sheet is shown, so it does not open
    // on the results of an earlier search.
    m_quickActs.setSearchText(QString());
    co_await m_quickActs.getActQueryBalanceList();
    if (!self)
        co_return;
    // Set after the wait and together, so an opening that fails leaves the picker's state
    // untouched. showPickerRows reads these members and therefore has to come after them.
    m_onChosen = std::move(onChosen);
    m_alreadyChosen = std::move(chosen);
    m_pickerDefinition = std::move(definition);
    m_picked.clear();
    showPickerRows();
    m_modals.showSheet(stockQmlUrl(StockQml::PriceDefinitionActSheet));
}

// Two callers mark acts in two ways. The form hands over its act records, which are compared as
// whole records and decide alone when there are any; the act list sheet hands over a definition,
// whose act ids are compared. With neither, as in a form without acts, every act can be picked.
bool StockPriceDefinitionsViewModel::isAlreadyChosen(const api::ActDto &act) const
{
    if (!m_alreadyChosen.isEmpty())
        return m_alreadyChosen.contains(act);
    if (m_pickerDefinition && m_pickerDefinition->actIds() && act.id())
        for (const auto &id : *m_pickerDefinition->actIds())
            if (id == *act.id())
                return true;
    return false;
}

// The picks live in m_picked, apart from the loaded list, so an act picked before a search is
// still marked when it appears again afterwards.
void StockPriceDefinitionsViewModel::showPickerRows()
{
    QVariantList rows;
    for (const auto &summary : m_quickActs.actQueryBalanceList()) {
        const api::ActDto &act = summary.act();
        QVariantMap row = priceDefinitionActRow(act);
        row.insert(QStringLiteral("alreadyChosen"), isAlreadyChosen(act));
        row.insert(QStringLiteral("selected"), m_picked.contains(act));
        rows.append(row);
    }
    m_pickerRows.showRows(rows);
    emit pickerChanged();
}

int StockPriceDefinitionsViewModel::pickerTotal() const
{
    return m_quickActs.actListLength();
}

QString StockPriceDefinitionsViewModel::pickerSearchText() const
{
    return m_quickActs.searchText();
}

void StockPriceDefinitionsViewModel::openFormActPicker()
{
    QPointer<StockPriceDefinitionsViewModel> self(this);
    runAction(m_messages,
              showActSelectionSheet(
                  [self](QList<api::ActDto> picked) {
                      if (!self)
                          return;
                      // The picks join the acts already in the form. They do not repeat those the
                      // picker was opened with, as togglePickedAct refuses an act that is already
                      // chosen. The ids wait in the builder until the form is saved.
                      QList<api::ActDto> acts = self->m_actList;
                      acts.append(picked);
                      api::ListBuilder<std::string> ids;
                      for (const auto &act : acts)
                          ids.add(act.id().value_or(std::string()));
                      self->m_builder.setActIds(std::move(ids));
                      self->setActList(std::move(acts));
                      closeTopModal(self->m_modals);
                  },
                  m_actList, std::nullopt));
}

void StockPriceDefinitionsViewModel::openDefinitionActPicker()
{
    if (!m_shown)
        return;
    QPointer<StockPriceDefinitionsViewModel> self(this);
    // Copied because m_shown may change while the picker is open; the callback has to update the
    // definition the picker was opened for.
    const api::StockPriceListDto definition = *m_shown;
    // The definition's act list sheet the picker opens from.
    const QPointer<ModalRoute> listSheet = m_modals.top();
    runAction(m_messages,
              showActSelectionSheet(
                  [self, definition, listSheet](QList<api::ActDto> picked) {
                      if (!self)
                          return;
                      api::StockPriceListUpdateDtoBuilder builder
                          = stockPriceListToUpdateBuilder(definition);
                      // The list set on the builder replaces the one it had, so the definition's
                      // own ids go in first: ids a and b with the pick c are sent as a, b, c.
                      api::ListBuilder<std::string> ids;
                      if (definition.actIds())
                          for (const auto &id : *definition.actIds())
                              ids.add(id);
                      for (const auto &act : picked)
                          ids.add(act.id().value_or(std::string()));
                      builder.setActIds(std::move(ids));
                      // As in complete, what the coroutine needs is passed as parameters, so that
                      // it outlives the lambda during the request.
                      runAction(
                          self->m_messages,
                          [](QPointer<StockPriceDefinitionsViewModel> vm,
                             api::StockPriceListUpdateDtoBuilder body,
                             ActionModal list) -> QCoro::Task<> {
                              // Closes the picker sheet itself once the update is accepted. If it
                              // throws, the line that closes the act list sheet is not reached and
                              // that sheet stays open.
                              co_await vm->addActToStockPrice(std::move(body));
                              // The act list sheet goes too, not a sheet opened since.
                              if (vm)
                                  list.close();
                          }(self, std::move(builder), ActionModal(self->m_modals, listSheet)));
                  },
                  {}, definition));
}

void StockPriceDefinitionsViewModel::togglePickedAct(const QString &id)
{
    for (const auto &summary : m_quickActs.actQueryBalanceList()) {
        const api::ActDto &act = summary.act();
        if (textOr(act.id()) != id)
            continue;
        // An act that already belongs to the form or the definition cannot be picked, which keeps
        // its id from being added twice.
        if (isAlreadyChosen(act))
            return;
        // removeOne reports whether the act was among the picks: if it was, this tap takes it out,
        // otherwise the tap adds it.
        if (!m_picked.removeOne(act))
            m_picked.append(act);
        break;
    }
    showPickerRows();
}

// Does nothing without a pick or a receiver. The picks are not cleared here; the next opening of
// the picker does that. Closing the sheet is left to the receiver, since for an existing
// definition it has to wait for the request.
void StockPriceDefinitionsViewModel::confirmPickedActs()
{
    if (m_picked.isEmpty() || !m_onChosen)
        return;
    m_onChosen(m_picked);
}

void StockPriceDefinitionsViewModel::pickerSearch(const QString &text)
{
    // The stored text is the one pickerSearchText gives back to the sheet, while the argument
    // below is what the query searches for.
    m_quickActs.setSearchText(text);
    runAction(m_messages, m_quickActs.getActQueryBalanceList(text));
}

void StockPriceDefinitionsViewModel::pickerClear()
{
    m_quickActs.setSearchText(QString());
    runAction(m_messages, m_quickActs.getActQueryBalanceList());
}

void StockPriceDefinitionsViewModel::pickerLoadMore()
{
    m_quickActs.loadMore();
}

void StockPriceDefinitionsViewModel::pickerAddAct()
{
    // The act form is opened with the customer and supplier type. An act added there reaches the
    // picker's rows through the listChanged connection when the list of quickActs changes.
    runAction(m_messages, m_quickActs.openForm(api::ActTypes::CustomerAndSupplier));
}

} // namespace brantel
