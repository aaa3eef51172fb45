/*
 * Backs the act list page by joining a shared query, which holds the acts, their paging and the
 * stored filter, to the rows and properties the page binds to. Filter edits write straight into
 * the query's filter and emit filterChanged, but they read nothing; a reload, an apply or the next
 * page starts a read. When the query announces a changed list, showRows turns it into cards with
 * their menus. Work that waits on the network runs as coroutines through runAction, and code that
 * touches the model after a wait first checks that it still exists.
 */
#include "features/acts/ActListScreenModel.h"

#include "api/records/act/ActFilterDto.h"
#include "api/records/company/DocumentFileOutputTypes.h"
#include "api/rest/ActQueryApi.h"
#include "features/acts/ActAddressViewModel.h"
#include "features/acts/ActBalances.h"
#include "features/acts/ActContactViewModel.h"
#include "features/acts/ActQueryStore.h"
#include "features/acts/ActStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/Icons.h"
#include "ui_kit/documents/ExcelExporter.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QDateTime>
#include <QPointer>
#include <QVariantMap>

namespace brantel {

namespace {

// Serves twice: as the full choice that prepareFilterSheet fills in, and as the list of values
// toggleType may add. A type missing here could be removed from a filter but not switched on.
const std::vector<api::ActTypes> everyActType
    = {api::ActTypes::Customer, api::ActTypes::Supplier, api::ActTypes::CustomerAndSupplier,
       api::ActTypes::Carrier};

// A listed act's card with its row menu.
QVariantList cardRows(const QList<ActBalanceSummary> &summaries, qsizetype from)
{
    // Starting at `from` lets showRows build just the new cards: with 20 rows shown and 40
    // summaries, from = 20 gives the last 20. When `from` equals the size the result is empty.
    QVariantList rows;
    for (qsizetype i = from; i < summaries.size(); ++i) {
        QVariantMap row = actCardRow(summaries[i]);
        row.insert(QStringLiteral("menu"), menuVariant(actRowMenuEntries(summaries[i])));
        rows.append(row);
    }
    return rows;
}

} // namespace

// A flag the act does not carry counts as false, so an act without a locked flag can be edited.
std::vector<MenuEntry> actRowMenuEntries(const ActBalanceSummary &summary)
{
    const api::ActDto &act = summary.act();
    const bool locked = act.isLocked().value_or(false);
    const bool disabled = act.isDisabled().value_or(false);
    // The toggle entry names the change it makes, not the present state: a disabled act offers
    // "set_enabled". For an act both locked and disabled, that entry is shown but greyed, while
    // transactions and turnover stay usable.
    std::vector<MenuEntry> entries {
        {"edit", "edit", icons::glyph("edit"), !locked},
        {"toggle", disabled ? "set_enabled" : "set_disabled",
         disabled ? icons::glyph("visibility") : icons::glyph("visibility_off"), !locked},
        {"addresses", "adress_and_contact_info", icons::glyph("location_on"), !locked},
        {"contacts", "act_contact_info", icons::glyph("group"), !locked},
        {"delete", "delete", icons::glyph("delete"), !locked && !summary.balance()},
        {"transactions", "act_transactions", icons::glyph("view_list"), true},
        {"turnover", "turnover_receipt_path", icons::glyph("receipt"), true},
    };
    // Merge is left out for a locked act rather than greyed like the other changes, so the sheet's
    // length differs: eight entries unlocked, seven locked.
    if (!locked)
        entries.push_back({"merge", "act_merge", icons::glyph("call_split"), true});
    return entries;
}

ActListScreenModel::ActListScreenModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                       ActStore &acts, ActQueryStore &query,
                                       CompanyStore &companies, DefinitionStore &definitions,
                                       ActAddressViewModel &addresses,
                                       ActContactViewModel &contacts, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_acts(acts)
    , m_query(query)
    , m_companies(companies)
    , m_definitions(definitions)
    , m_addresses(addresses)
    , m_contacts(contacts)
    , m_folders(std::make_unique<SystemKnownFolders>())
{
    // The signal's argument arrives as showRows' `appended`, which decides between adding cards
    // and rebuilding them.
    connect(&m_query, &ActQueryStore::actQueryBalanceListChanged, this,
            &ActListScreenModel::showRows);
    // The switch is kept in the act store, yet the showDisabled property notifies through
    // filterChanged; without this link a change made elsewhere would not reach the page.
    connect(&m_acts, &ActStore::actShowDisabledChanged, this, &ActListScreenModel::filterChanged);
    connect(&m_query, &ActQueryStore::listReadChanged, this, &ActListScreenModel::listReadChanged);
    // A shown list's acts and their balances are reads of the round: their period is the one
    // the round read, or its failure.
    companies.addRoundReload(
        this, [this](CompanyStore::RoundStart start) { return reloadInRound(start); });
    // The query outlives this model and may already hold a list, for which no change signal will
    // come, so its rows are built here once.
    showRows(false);
}

ActListScreenModel::~ActListScreenModel() = default;

void ActListScreenModel::showRows(bool appended)
{
    // The count is compared because appending starts at the number of rows shown: with 40 rows but
    // 20 summaries there is no valid place to continue, and the list is rebuilt.
    const QList<ActBalanceSummary> &summaries = m_query.actQueryBalanceList();
    // A page appended leaves the rows shown in place; anything else shows the list afresh.
    if (appended && m_rows.count() <= summaries.size())
        m_rows.appendRows(cardRows(summaries, m_rows.count()));
    else
        m_rows.setRows(cardRows(summaries, 0));
}

bool ActListScreenModel::showDisabled() const
{
    return m_acts.actShowDisabled();
}

bool ActListScreenModel::filterActive() const
{
    return m_query.actListFilter().isActive();
}

QString ActListScreenModel::criteriaStr() const
{
    return m_query.actListFilter().criteriaStr.value_or(QString());
}

QVariant ActListScreenModel::countryId() const
{
    const auto &country = m_query.actListFilter().country;
    // No country, or one without an id, gives an invalid QVariant, so the page can tell "none
    // chosen" from an id of 0.
    return country && country->id() ? QVariant(qint64(*country->id())) : QVariant();
}

QVariant ActListScreenModel::cityId() const
{
    const auto &city = m_query.actListFilter().city;
    return city && city->id() ? QVariant(qint64(*city->id())) : QVariant();
}

int ActListScreenModel::balanceType() const
{
    const auto &type = m_query.actListFilter().balanceType;
    return type ? int(*type) : -1;
}

QVariantList ActListScreenModel::types() const
{
    QVariantList types;
    for (api::ActTypes type : m_query.actListFilter().types)
        types.append(qint64(type));
    return types;
}

bool ActListScreenModel::answered() const
{
    return m_query.listRead() == ActQueryStore::ListRead::Read;
}

bool ActListScreenModel::readFailed() const
{
    return m_query.listRead() == ActQueryStore::ListRead::Failed;
}

void ActListScreenModel::setKnownFolders(std::unique_ptr<KnownFolders> folders)
{
    m_folders = std::move(folders);
}

void ActListScreenModel::reload()
{
    runAction(m_messages, m_query.getActQueryBalanceList());
}

QCoro::Task<> ActListScreenModel::reloadInRound(CompanyStore::RoundStart start)
{
    // With no list screen made, a company round costs no read of the acts.
    if (m_screens == 0)
        co_return;
    // A switch needs the new company's first page; other rounds only repeat a read that failed, so
    // a list already answered is left alone.
    if (start == CompanyStore::RoundStart::Switch)
        co_await m_query.readFirstPageOnce();
    else
        co_await m_query.readAgainIfFailed();
}

void ActListScreenModel::loadMore()
{
    // The read is handed over as a lambda, so it does not start unless the pager calls it.
    m_pager.loadMore(m_query.pagination(), m_messages,
                     [this] { return withLoading(m_query.getActQueryBalanceList(true)); });
}

void ActListScreenModel::screenStarted()
{
    ++m_screens;
}

void ActListScreenModel::screenShown()
{
    if (m_screens > 0)
        runAction(m_messages, m_query.readAgainIfFailed());
}

void ActListScreenModel::screenEnded()
{
    // The floor keeps an end without a start from going below 0. At -1 the next screenStarted
    // would only reach 0, and reloadInRound would take the shown list for absent.
    m_screens = std::max(0, m_screens - 1);
    m_query.resetPaging();
    m_acts.setActShowDisabled(false);
}

void ActListScreenModel::toggleShowDisabled()
{
    // The switch is set before the reload starts, so the read begins with the new value in the
    // store.
    m_acts.setActShowDisabled(!m_acts.actShowDisabled());
    reload();
}

void ActListScreenModel::clearFilter()
{
    // The whole filter is replaced, so a field added to ActListFilter later is cleared here too.
    m_query.actListFilter() = ActListFilter();
    emit filterChanged();
    reload();
}

void ActListScreenModel::prepareFilterSheet()
{
    // The four types are written into the stored filter itself, not into a copy for the sheet, so
    // they remain there even when the sheet is left without applying.
    if (m_query.actListFilter().types.empty())
        m_query.actListFilter().types = everyActType;
    emit filterChanged();
}

void ActListScreenModel::setCriteria(const QString &text)
{
    // Typing only stores the text; the list keeps its rows until applyFilter or another reload.
    m_query.actListFilter().criteriaStr = text;
    emit filterChanged();
}

// Loads the detail of `countryId`, then sets the filter's country from `country`; an empty map
// clears it. The map is taken by value because the coroutine still needs it after the wait.
QCoro::Task<> ActListScreenModel::loadCitiesAndPick(qint64 countryId, QVariantMap country)
{
    QPointer<ActListScreenModel> self(this);
    // The filter is edited after this wait, so a load that throws leaves the chosen country and
    // city as they were.
    co_await m_definitions.getCountryDetail(countryId);
    if (!self)
        co_return;
    ActListFilter &filter = m_query.actListFilter();
    // The city goes whichever way the country changes, since it was picked for the previous one.
    filter.city = std::nullopt;
    if (country.isEmpty()) {
        filter.country = std::nullopt;
    } else {
        // The country is first built from the three values of the page's map, so a choice exists
        // even when the store does not list it; the loop below then prefers the store's own record
        // with the same id.
        filter.country = api::CountryModelBuilder()
                             .setId(country.value("id").toLongLong())
                             .setName(country.value("name").toString().toStdString())
                             .setNativeName(country.value("nativeName").toString().toStdString())
                             .build();
        for (const auto &listed : m_definitions.countries())
            if (listed.id() == countryId)
                filter.country = listed;
    }
    emit filterChanged();
}

void ActListScreenModel::pickCountry(const QVariant &country)
{
    const QVariantMap map = country.toMap();
    // A choice without an id is ignored and keeps the current country; clearing goes through
    // clearCountry.
    if (!map.value("id").isValid())
        return;
    runAction(m_messages, loadCitiesAndPick(map.value("id").toLongLong(), map));
}

void ActListScreenModel::clearCountry()
{
    // It is the empty map that clears the country; the id only says which country's detail is
    // loaded.
    runAction(m_messages, loadCitiesAndPick(1, {}));
}

void ActListScreenModel::pickCity(const QVariant &city)
{
    const qint64 id = city.toMap().value("id").toLongLong();
    // The city is taken from the loaded definitions, not from the page's map. An id that is not
    // listed leaves the previous city in place.
    for (const auto &listed : m_definitions.cities())
        if (listed.id() == id)
            m_query.actListFilter().city = listed;
    emit filterChanged();
}

void ActListScreenModel::clearCity()
{
    m_query.actListFilter().city = std::nullopt;
    emit filterChanged();
}

void ActListScreenModel::toggleBalance(int type)
{
    auto &balance = m_query.actListFilter().balanceType;
    // Tapping the chosen side again clears it. With debtor (0) chosen, 0 gives none, 1 changes to
    // creditor, and a value that is neither keeps debtor.
    if (balance && int(*balance) == type)
        balance = std::nullopt;
    else if (type == int(ActCreditBalanceType::debtor)
             || type == int(ActCreditBalanceType::creditor))
        balance = ActCreditBalanceType(type);
    emit filterChanged();
}

void ActListScreenModel::toggleType(int type)
{
    auto &types = m_query.actListFilter().types;
    const auto found = std::find(types.begin(), types.end(), api::ActTypes(type));
    if (found != types.end())
        types.erase(found);
    else
        for (api::ActTypes known : everyActType)
            if (int(known) == type)
                types.push_back(known);
    emit filterChanged();
}

void ActListScreenModel::applyFilter()
{
    // The lambda captures nothing and takes its values as parameters, because a coroutine keeps
    // its parameters but not the captures of a temporary lambda. The sheet is noted before the
    // read starts, so the close concerns that sheet and not one opened meanwhile.
    runAction(m_messages,
              [](QPointer<ActListScreenModel> self, ActionModal sheet) -> QCoro::Task<> {
                  // If this read throws, the close below is skipped and the sheet stays open with
                  // its choices.
                  co_await self->m_query.getActQueryBalanceList();
                  if (self)
                      sheet.close();
              }(this, ActionModal(m_modals)));
}

bool ActListScreenModel::exportByBalanceType()
{
    // The sheet closes before the choice is looked at, so a page told false can put its question
    // in the sheet's place.
    closeTopModal(m_modals);
    const auto &type = m_query.actListFilter().balanceType;
    if (!type)
        return false;
    runAction(m_messages, exportActListByBalanceType(*type));
    return true;
}

void ActListScreenModel::exportList(int balanceType)
{
    closeTopModal(m_modals);
    runAction(m_messages, exportActListByBalanceType(ActCreditBalanceType(balanceType)));
}

QCoro::Task<> ActListScreenModel::exportActListByBalanceType(ActCreditBalanceType type)
{
    // The export is narrowed by company and balance side alone; the text, country, city and types
    // of the stored filter are not passed on.
    api::ActFilterDtoBuilder filter;
    filter.setCompanyId(m_companies.currentCompanyId());
    if (type == ActCreditBalanceType::debtor)
        filter.setHasDebit(true);
    else
        filter.setHasCredit(true);
    QPointer<ActListScreenModel> self(this);
    const auto answer
        = co_await showOnFailure(m_messages,
                                 withLoading(m_api.group<ActQueryApi>().exportActList(
                                     filter.build(), api::DocumentFileOutputTypes::Excel)));
    // The folders and messages used below belong to the model or are reached through it, so a
    // finished download is dropped once the model is gone.
    if (!self)
        co_return;
    saveExcelExport(*m_folders, m_messages, answer.data, KitLocale::translate(labelKey(type)),
                    QDateTime::currentDateTime());
}

std::optional<api::ActDto> ActListScreenModel::listedAct(const QString &id) const
{
    // Gives a copy, which stays valid when a later read replaces the list. An act without an id
    // matches no text, not even an empty one.
    for (const auto &act : m_query.acts())
        if (act.id() == id.toStdString())
            return act;
    return std::nullopt;
}

void ActListScreenModel::openAddresses(const QString &actId)
{
    // The row menu is closed before the page opens; in the other order the top modal could be what
    // was just opened. An act no longer listed closes the menu and opens nothing.
    closeTopModal(m_modals);
    if (const auto act = listedAct(actId))
        m_addresses.openActAddressList(*act);
}

void ActListScreenModel::openContacts(const QString &actId)
{
    closeTopModal(m_modals);
    if (const auto act = listedAct(actId))
        m_contacts.openActContactList(*act);
}

void ActListScreenModel::openTurnover(const QString &actId)
{
    closeTopModal(m_modals);
    const auto act = listedAct(actId);
    if (!act)
        return;
    // The first call fetches the stored opener, the second runs it with the act; an empty opener
    // leads to the message instead.
    if (m_acts.openTurnoverReceipts())
        m_acts.openTurnoverReceipts()(*act);
    else
        m_messages.showInfo(
            KitLocale::translate(QStringLiteral("turnover_receipts_not_available")));
}

ActListScreenModel *makeActListScreenModel(ServiceLocator &locator)
{
    return new ActListScreenModel(
        locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
        locator.get<ActStore>(), locator.get<ActQueryStore>(), locator.get<CompanyStore>(),
        locator.get<DefinitionStore>(), locator.get<ActAddressViewModel>(),
        locator.get<ActContactViewModel>());
}

} // namespace brantel
