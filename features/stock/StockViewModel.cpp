/*
 * Runs the stock list and the stock form: it reads stocks page by page, turns them into rows,
 * creates, updates, deletes and switches stocks, and opens the price, balance, conversion and
 * movement pages of a chosen one. Page actions start coroutines through runAction. Changes to the
 * list go through setList, which rebuilds the rows before it signals. The form edits m_builder,
 * and m_updateStock holds the stock under edit, so a save is either a create or an update. The
 * model can be destroyed while a request is under way, so a coroutine that resumes must check its
 * QPointer before it touches a member.
 */
#include "features/stock/StockViewModel.h"

#include "api/records/framework/IdModel.h"
#include "api/records/stock/DefaultStockPriceCreateDto.h"
#include "api/records/stock/StockUpdateDto.h"
#include "api/rest/StockApi.h"
#include "api/rest/StockQueryApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/stock/StockBalanceViewModel.h"
#include "features/stock/StockConversionViewModel.h"
#include "features/stock/StockFormWrite.h"
#include "features/stock/StockPriceViewModel.h"
#include "features/stock/StockRowMenus.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockStore.h"
#include "features/stock/StockTransactionsViewModel.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/LeastWait.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <algorithm>

namespace brantel {

namespace {

const QString stockFormRoute = QStringLiteral("/stock-form");

// The sixteen fields a stock, its create builder and its update builder share.
template<typename From, typename To> void copyStockFields(From &from, To &to)
{
    to.setName(from.name())
        .setDescription(from.description())
        .setBrandName(from.brandName())
        .setModelName(from.modelName())
        .setCompanyId(from.companyId())
        .setType(from.type())
        .setVatPercent(from.vatPercent())
        .setOtvPercent(from.otvPercent())
        .setIsActive(from.isActive())
        .setCode(from.code())
        .setOtvTaxCode(from.otvTaxCode())
        .setGtip(from.gtip())
        .setActId(from.actId())
        .setMeasureUnitId(from.measureUnitId())
        .setStockTrackingEnabled(from.stockTrackingEnabled())
        .setStockQuantityControlEnabled(from.stockQuantityControlEnabled());
}

} // namespace

// QCoro tasks start running when they are created, so the loads overlap and the wait lasts about
// as long as the slowest one. The store is held by reference across that wait and must outlive it.
QCoro::Task<> loadStockFormDefinitions(DefinitionStore &definitions, bool withVatRates)
{
    std::vector<QCoro::Task<>> loads;
    loads.push_back(definitions.getCurrencies());
    if (withVatRates)
        loads.push_back(definitions.getVATPercents());
    loads.push_back(definitions.getMeasureUnits());
    co_await awaitAll(std::move(loads));
}

StockViewModel::StockViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                               Navigator &navigator, const CompanyStore &companies,
                               DefinitionStore &definitions, const AppSettingsStore &settings,
                               const StockStore &stocks, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_definitions(definitions)
    , m_settings(settings)
    , m_stocks(stocks)
    , m_editor(m_builder, definitions)
{
    // The list and the price types load together: rows built before the types know no price.
    connect(&m_stocks, &StockStore::stockPriceTypeListChanged, this, &StockViewModel::showRows);
}

void StockViewModel::setUpdateStock(std::optional<api::StockDto> stock)
{
    m_updateStock = std::move(stock);
    emit updateStockChanged();
}

// Only a real change is signalled, and nothing is loaded here: flipShowActive adds the read
// itself, while listPageEnded sets the switch without one.
void StockViewModel::setStockShowActive(bool show)
{
    if (show == m_showActive)
        return;
    m_showActive = show;
    emit showActiveChanged();
}

void StockViewModel::setSelectedStock(std::optional<api::StockDto> stock)
{
    m_selectedStock = std::move(stock);
    emit selectedStockChanged();
}

QString StockViewModel::selectedStockName() const
{
    return m_selectedStock && m_selectedStock->name()
        ? QString::fromStdString(*m_selectedStock->name())
        : QString();
}

// The rows are rebuilt before listChanged, so a slot sees rows that match the list. A caller that
// also changes m_totalCount sets it first, for the same reason.
void StockViewModel::setList(QList<api::StockDto> list)
{
    m_list = std::move(list);
    showRows();
    emit listChanged();
}

// Also runs on its own when the price types arrive, with the list unchanged. Until then the sale
// and purchase ids are empty, and stockRow gets nullopt for both.
void StockViewModel::showRows()
{
    const auto sale = m_stocks.saleStockPriceType();
    const auto purchase = m_stocks.purchaseStockPriceType();
    QVariantList rows;
    for (const auto &stock : m_list) {
        QVariantMap row = stockRow(stock, sale ? sale->id() : std::nullopt,
                                   purchase ? purchase->id() : std::nullopt);
        row.insert(QStringLiteral("menu"), menuVariant(stockRowMenuEntries(stock)));
        rows.append(row);
    }
    // A next page only appends its rows; the rows shown stay as they are.
    m_rows.showRows(rows);
}

// Searches only the pages loaded so far and gives nullopt for any other id. The result is a copy,
// so it stays valid when the list is replaced during a later wait.
std::optional<api::StockDto> StockViewModel::stockOf(const QString &id) const
{
    const std::string wanted = id.toStdString();
    for (const auto &stock : m_list)
        if (stock.id() == wanted)
            return stock;
    return std::nullopt;
}

// Empties the form's state before the wait, so nothing of the previous stock is left while the
// definitions load. Whatever openForm puts into the builder must therefore come after this call.
QCoro::Task<> StockViewModel::initStore()
{
    m_builder = api::StockCreateDtoBuilder();
    setUpdateStock(std::nullopt);
    m_editor.builderWasReplaced(false);
    QPointer<StockViewModel> self(this);
    co_await loadStockFormDefinitions(m_definitions, true);
    if (self)
        m_editor.definitionsWereLoaded();
}

// The stock is taken by value because it must survive both the wait and the clearing done by
// initStore. Without a stock the form starts from defaults; with one it starts from that stock's
// fields.
QCoro::Task<> StockViewModel::openForm(std::optional<api::StockDto> stock)
{
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    const ActionPage page(m_navigator);
    QPointer<StockViewModel> self(this);
    co_await initStore();
    if (!self)
        co_return;
    // A new stock starts as goods with the VAT rate and currency from the settings. The unit is
    // looked up among the loaded measure units, so this can only run after initStore has finished.
    if (!stock) {
        m_builder.setType(api::StockTypes::Goods)
            .setVatPercent(m_settings.defaultVatPercent())
            .setMeasureUnitId(adetUnitId(m_definitions.measureUnits()))
            .setStockQuantityControlEnabled(false)
            .setStockTrackingEnabled(false);
        m_builder.price()
            .setSaleCurrencyId(m_settings.defaultCurrencyId())
            .setPurchaseCurrencyId(m_settings.defaultCurrencyId());
    } else {
        // m_updateStock is set before isUpdateMode() is asked below; in the other order the editor
        // would be told that this is a new stock.
        setUpdateStock(stock);
        api::StockCreateDtoBuilder builder;
        copyStockFields(*stock, builder);
        m_builder = std::move(builder);
    }
    // m_builder was changed behind the editor's back, so the editor has to be told. The same call
    // follows the replacements in initStore and forgetCompanyData.
    m_editor.builderWasReplaced(isUpdateMode());
    // The load may take a while; if the user has moved to another page by then, the form is not
    // pushed over it.
    if (page.isOnTop())
        pushOnce(m_navigator, stockFormRoute);
}

// Reads the first page, or the next one with loadMore, for the current company. Without a company
// the list and the total are emptied and no request is sent.
QCoro::Task<> StockViewModel::getStockList(bool loadMore)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId) {
        m_totalCount = 0;
        setList({});
        co_return;
    }
    // The hold is a local of the coroutine, so it lasts through the request and ends on every way
    // out, including an exception.
    const FirstPageHold firstPage = paging.startPage(loadMore);
    const int skip = paging.skip();
    const int pageQuery = paging.query();
    // From here on the request uses asked and showActive, not the members: the filter setters can
    // change those at any moment without starting a read.
    const auto [asked, showActive]
        = paging.criteria(loadMore, std::pair<StockListFilter, bool>(filter, m_showActive));
    std::optional<api::List<api::StockTypes>> types;
    if (asked.stockType)
        types = api::List<api::StockTypes>(std::vector {*asked.stockType});
    const std::optional<double> vat = asked.vatRate ? asked.vatRate->rate() : std::nullopt;
    QPointer<StockViewModel> self(this);
    const auto answer = co_await showOnFailure(
        self, m_messages,
        withLoading(m_api.group<StockQueryApi>().getStocks(
            true, std::string("name"), skip, PaginationHelper<api::StockDto>::pageSize,
            std::nullopt, asked.searchText, companyId, types, vat, showActive)));
    // The query number was taken before the request. If another read has started since, this
    // answer is dropped whole, so an old filter's stocks cannot overwrite newer ones or their
    // total.
    if (!self || !paging.isLatest(pageQuery))
        co_return;
    const auto &page = answer.data;
    // An answer without a page counts as an empty one, with a total of 0 and no items to merge.
    m_totalCount = page ? int(page->totalCount().value_or(0)) : 0;
    setList(paging.mergePage(loadMore, toQList(page ? page->items() : std::nullopt), m_list));
}

QCoro::Task<> StockViewModel::deleteStock(std::optional<std::string> id)
{
    const ActionModal sheet(m_modals);
    if (!id)
        co_return;
    // Shared with toggleThenReload, so one row action runs at a time. A second one started
    // meanwhile ends here without a request or a message.
    ActionGate::Hold hold = m_rowAction.enter();
    if (!hold)
        co_return;
    QPointer<StockViewModel> self(this);
    co_await showOnFailure(self, m_messages,
                           accepted(withLoading(m_api.group<StockApi>().deleteStock(*id))));
    if (!self)
        co_return;
    const QList<api::StockDto> left = withoutId(m_list, id);
    // Subtracts what really left the list. With a total of 45 and 20 stocks loaded, a match leaves
    // 19 and a total of 44; if a reload has already dropped the stock, the difference is 0 and the
    // total stays. The total never goes below 0.
    m_totalCount = std::max(0, m_totalCount - int(m_list.size() - left.size()));
    setList(left);
    sheet.close();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("stock_delete_success")));
    // The deletion is complete, so the gate opens before the reload; otherwise a slow read would
    // block the next row action.
    hold.release();
    co_await refreshAfterWrite(m_messages, getStockList());
}

void StockViewModel::toggleActivePassiveForStock(std::optional<std::string> id)
{
    if (!id)
        return;
    const std::optional<api::StockDto> stock = stockOf(QString::fromStdString(*id));
    if (!stock)
        return;
    // A stock with no active flag counts as passive, so the request made for it switches it on.
    runAction(m_messages, toggleThenReload(*id, stock->isActive().value_or(false)));
}

QCoro::Task<> StockViewModel::toggleThenReload(std::string id, bool wasActive)
{
    const ActionModal sheet(m_modals);
    ActionGate::Hold hold = m_rowAction.enter();
    if (!hold)
        co_return;
    QPointer<StockViewModel> self(this);
    co_await showOnFailure(
        self, m_messages, accepted(withLoading(m_api.group<StockApi>().setActive(id, !wasActive))));
    if (!self)
        co_return;
    // The row reads its new state at once; the switch does not flip it back on a failed reload.
    QList<api::StockDto> list = m_list;
    // m_list is read after the answer, so pages loaded during the wait are kept. Rebuilding
    // through toBuilder() changes the flag alone and leaves the stock's other fields as they were.
    for (auto &stock : list)
        if (stock.id() == id)
            stock = stock.toBuilder().setIsActive(!wasActive).build();
    setList(list);
    sheet.close();
    // The key names the new state: a stock that was active gives "stock_set_disabled_success".
    m_messages.showSuccess(KitLocale::translate(
        QStringLiteral("stock_set_%1_success").arg(wasActive ? u"disabled" : u"enabled")));
    hold.release();
    co_await refreshAfterWrite(m_messages, getStockList());
}

// Refreshes one stock in place after an edit, so the pages already loaded and the row's position
// are kept, which a reload of the first page would not do.
QCoro::Task<> StockViewModel::getAndReplaceStockById(std::optional<std::string> id)
{
    if (!id)
        co_return;
    QPointer<StockViewModel> self(this);
    const auto answer = co_await withLoading(m_api.group<StockQueryApi>().getStockById(*id));
    if (!self)
        co_return;
    const std::optional<api::StockDto> fresh = answer.data ? answer.data->data() : std::nullopt;
    if (!fresh)
        co_return;
    // The position is taken after the answer, since the list may have been reloaded meanwhile;
    // a stock no longer listed is not put back.
    const std::string wanted = *id;
    auto isWanted = [wanted](const api::StockDto &stock) { return stock.id() == wanted; };
    QList<api::StockDto> list = m_list;
    const auto at = std::find_if(list.begin(), list.end(), isWanted);
    if (at == list.end())
        co_return;
    const qsizetype position = at - list.begin();
    // Removes every entry with this id, then inserts one at the first one's position: A, B, C, B
    // with B wanted becomes A, fresh B, C.
    list.removeIf(isWanted);
    list.insert(std::min(position, list.size()), *fresh);
    // listChanged is emitted twice, the first time for an empty list, so slots must cope with that
    // short state in between.
    setList({});
    setList(list);
}

// Returns true once the server has taken the stock, even if another form has been opened since, so
// that submit still reloads the list. A missing company or a transport error gives false.
QCoro::Task<bool> StockViewModel::addStock(FormSaveGate::Opening opening)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return false;
    const ActionPage page(m_navigator);
    m_builder.setCompanyId(companyId).setIsActive(true);
    // What was sent: a form opened since holds another stock.
    const api::StockCreateDto body = m_builder.build();
    QPointer<StockViewModel> self(this);
    // The form belongs to the model's editor, so this reference may be used after the wait only
    // once self has been checked, as the error path does too.
    forms::StockForm &form = *m_editor.form();
    form.setStatus(RecordForm::Status::Saving);
    std::optional<std::string> newId;
    try {
        const auto answer
            = co_await accepted(withLoading(m_api.group<StockApi>().createStock(body)));
        if (answer.data && answer.data->data())
            newId = answer.data->data()->id();
    } catch (const TransportError &error) {
        if (self) {
            // A late failure still shows its message, but it marks the form as failed only if that
            // form is still the one that was sent.
            if (opening.isCurrent())
                form.setStatus(RecordForm::Status::Failed, error.text());
            m_messages.showError(error.text());
        }
        co_return false;
    }
    if (!self)
        co_return false;
    page.leave();
    // Past this point m_updateStock and the form's status would be those of another stock, so they
    // are left alone.
    if (!opening.isCurrent())
        co_return true;
    // The stock is saved: a retry from here updates it.
    api::StockDtoBuilder saved;
    copyStockFields(m_builder, saved);
    setUpdateStock(saved.setId(newId).build());
    form.setStatus(RecordForm::Status::Saved);
    form.markClean();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("stock_add_success")));
    co_return true;
}

// Sends the builder's fields under the edited stock's id. A false result means that the list,
// m_updateStock and the page are left as they were.
QCoro::Task<bool> StockViewModel::saveStock(FormSaveGate::Opening opening)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId || !m_updateStock)
        co_return false;
    api::StockUpdateDtoBuilder body;
    copyStockFields(m_builder, body);
    body.setId(m_updateStock->id()).setCompanyId(companyId);
    // The row as saved, taken before the wait: a form opened since holds another stock.
    api::StockDtoBuilder saved = m_updateStock->toBuilder();
    copyStockFields(m_builder, saved);
    const api::StockDto row = saved.build();
    const ActionPage page(m_navigator);
    if (!co_await sendFormWrite(this, opening, *m_editor.form(), m_messages,
                                m_api.group<StockApi>().updateStock(body.build())))
        co_return false;
    // Saved: the row reads what was saved at once, whatever the read after it brings.
    if (opening.isCurrent())
        setUpdateStock(row);
    // The list is updated even when another form is open by now, because the row belongs to the
    // saved stock and not to the form.
    QList<api::StockDto> list = m_list;
    for (auto &stock : list)
        if (stock.id() == row.id())
            stock = row;
    setList(list);
    page.leave();
    if (opening.isCurrent())
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("stock_edit_success")));
    co_return true;
}

// Saves the form and then refreshes the list. A second press during a save finds the gate held and
// does nothing; a form that writeForm refuses sends nothing.
QCoro::Task<> StockViewModel::submit()
{
    FormSaveGate::Hold hold = m_saving.enter();
    if (!hold || !m_editor.writeForm())
        co_return;
    // A price entered in the form is always per the stock's own unit, so the unit is copied once
    // the form has been written to the builder.
    m_builder.price().setMeasureUnitId(m_builder.measureUnitId());
    // Mode and id are taken before the save: addStock sets m_updateStock when it succeeds, and a
    // form opened meanwhile replaces it, so asking afterwards could refresh the wrong stock.
    const bool updating = isUpdateMode();
    const std::optional<std::string> stockId = updating ? m_updateStock->id() : std::nullopt;
    QPointer<StockViewModel> self(this);
    bool taken = false;
    if (updating)
        taken = co_await saveStock(hold.opening());
    else
        taken = co_await addStock(hold.opening());
    if (!self || !taken)
        co_return;
    hold.release();
    // The read after the write is its own: its failure is shown and the stock stays saved.
    if (updating)
        co_await refreshAfterWrite(m_messages, getAndReplaceStockById(stockId));
    else
        co_await refreshAfterWrite(m_messages, getStockList());
}

// Shared path of the four detail pages: select the stock, load its data, then push the route. The
// stock, the loader and the route are taken by value because they must live in the coroutine
// across the wait.
QCoro::Task<> StockViewModel::openAfterLoad(api::StockDto stock,
                                            std::function<QCoro::Task<>()> load, QString route)
{
    const ActionPage page(m_navigator);
    // The load reads the selected stock, so it starts only once the stock is selected.
    setSelectedStock(std::move(stock));
    QPointer<StockViewModel> self(this);
    QCoro::Task<> loading = load();
    co_await std::move(loading);
    // An exception from the load leaves the coroutine before this line, so the route is not
    // pushed, but the stock stays selected.
    if (self && page.isOnTop())
        pushOnce(m_navigator, route);
}

QCoro::Task<> StockViewModel::openStockPriceList(api::StockDto stock)
{
    return openAfterLoad(
        std::move(stock),
        [] { return serviceLocator().get<StockPriceViewModel>().getStockPriceList(); },
        QStringLiteral("/stock-price-list"));
}

QCoro::Task<> StockViewModel::openStockBalances(api::StockDto stock)
{
    return openAfterLoad(
        std::move(stock),
        [] { return serviceLocator().get<StockBalanceViewModel>().getStockBalance(); },
        QStringLiteral("/stock-balance-list"));
}

QCoro::Task<> StockViewModel::openStockConversionList(api::StockDto stock)
{
    return openAfterLoad(
        std::move(stock),
        [] { return serviceLocator().get<StockConversionViewModel>().getStockConversionList(); },
        QStringLiteral("/stock-conversion-list"));
}

QCoro::Task<> StockViewModel::openStockTransactions(api::StockDto stock)
{
    return openAfterLoad(
        std::move(stock),
        [] { return serviceLocator().get<StockTransactionsViewModel>().getStockTranList(); },
        QStringLiteral("/stock-trans"));
}

QCoro::Task<> StockViewModel::openStockList()
{
    const ActionPage page(m_navigator);
    // The list shows its own failure; the price types' failure is shown here.
    std::vector<QCoro::Task<>> loads;
    // Both reads are already running before the wait below, which puts a single loading state
    // around the pair.
    loads.push_back(getStockList());
    loads.push_back(
        showOnFailure(m_messages, serviceLocator().get<StockStore>().getStockPriceTypeList()));
    QPointer<StockViewModel> self(this);
    co_await withLoading(awaitAll(std::move(loads)));
    if (self && page.isOnTop())
        pushOnce(m_navigator, QStringLiteral("/stock"));
}

void StockViewModel::openList()
{
    runAction(m_messages, openStockList());
}

void StockViewModel::reload()
{
    runAction(m_messages, getStockList());
}

void StockViewModel::loadMore()
{
    nextPages.loadMore(paging, m_messages, [this] { return getStockList(true); });
}

void StockViewModel::openAddForm()
{
    runAction(m_messages, openForm());
}

// The stock is copied out of the list before the menu closes, so a reload during the pause cannot
// change which stock the form opens with. An id that is not loaded leaves the menu open.
void StockViewModel::openEditForm(const QString &id)
{
    const std::optional<api::StockDto> stock = stockOf(id);
    if (!stock)
        return;
    closeTopModal(m_modals);
    runAction(m_messages, editAfterPause(*stock));
}

QCoro::Task<> StockViewModel::editAfterPause(api::StockDto stock)
{
    QPointer<StockViewModel> self(this);
    // Gives the menu that was just closed at least half a second before the form starts to open.
    co_await sleepAtLeast(std::chrono::milliseconds(500));
    if (self)
        co_await openForm(std::move(stock));
}

void StockViewModel::confirmDelete(const QString &id)
{
    if (id.isEmpty())
        return;
    QPointer<StockViewModel> self(this);
    // The dialog may be answered much later, so the callback owns its copy of the id and checks
    // that the model still exists.
    m_modals.showAreYouSureDialog([self, id = id.toStdString()] {
        if (self)
            runAction(self->m_messages, self->deleteStock(id));
    });
}

void StockViewModel::toggleActive(const QString &id)
{
    toggleActivePassiveForStock(idOf(id));
}

void StockViewModel::openPrices(const QString &id)
{
    openFromRow(id, &StockViewModel::openStockPriceList);
}

void StockViewModel::openBalances(const QString &id)
{
    openFromRow(id, &StockViewModel::openStockBalances);
}

void StockViewModel::openConversions(const QString &id)
{
    openFromRow(id, &StockViewModel::openStockConversionList);
}

void StockViewModel::openTransactions(const QString &id)
{
    openFromRow(id, &StockViewModel::openStockTransactions);
}

// Takes one of the open methods as a member pointer, so the lookup, the closing of the row's menu
// and the error handling are the same for each detail page.
void StockViewModel::openFromRow(const QString &id,
                                 QCoro::Task<> (StockViewModel::*open)(api::StockDto))
{
    const std::optional<api::StockDto> stock = stockOf(id);
    if (!stock)
        return;
    closeTopModal(m_modals);
    runAction(m_messages, (this->*open)(*stock));
}

void StockViewModel::flipShowActive()
{
    setStockShowActive(!m_showActive);
    runAction(m_messages, getStockList());
}

// Drops the criteria and reloads at once; the active switch is not part of the filter and keeps
// its value.
void StockViewModel::clearFilter()
{
    filter = StockListFilter();
    emit filterChanged();
    runAction(m_messages, getStockList());
}

void StockViewModel::submitForm()
{
    runAction(m_messages, submit());
}

QString StockViewModel::filterSearchText() const
{
    return filter.searchText ? QString::fromStdString(*filter.searchText) : QString();
}

// Changes the criterion only. The list is read again when applyFilter runs, so typing does not
// send requests.
void StockViewModel::setFilterSearchText(const QString &text)
{
    filter.searchText = text.toStdString();
    emit filterChanged();
}

QVariant StockViewModel::filterVatRate() const
{
    return filter.vatRate && filter.vatRate->rate() ? QVariant(*filter.vatRate->rate())
                                                    : QVariant();
}

// An invalid or null rate clears the criterion, which is also what filterVatRate returns when none
// is set. Only the number reaches the request; the name is kept beside it in the filter.
void StockViewModel::pickFilterVat(const QVariant &rate, const QString &name)
{
    if (!rate.isValid() || rate.isNull())
        filter.vatRate = std::nullopt;
    else
        filter.vatRate = api::VatRateModelBuilder()
                             .setRate(rate.toDouble())
                             .setName(name.toStdString())
                             .build();
    emit filterChanged();
}

QVariant StockViewModel::filterStockType() const
{
    return filter.stockType ? QVariant(qint64(*filter.stockType)) : QVariant();
}

// The value is the number behind the stock type, in the form filterStockType hands out; an invalid
// or null one means stocks of all types.
void StockViewModel::pickFilterStockType(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        filter.stockType = std::nullopt;
    else
        filter.stockType = api::StockTypes(value.toLongLong());
    emit filterChanged();
}

void StockViewModel::applyFilter()
{
    runAction(m_messages, applyThenClose());
}

QCoro::Task<> StockViewModel::applyThenClose()
{
    const ActionModal sheet(m_modals);
    QPointer<StockViewModel> self(this);
    // The sheet stays open during the read and is closed only after getStockList has returned
    // normally.
    co_await getStockList();
    if (self)
        sheet.close();
}

// Puts paging, switch and filter back to their starting values without a read, so the next opening
// of the list starts from active stocks and no criteria.
void StockViewModel::listPageEnded()
{
    paging.reset();
    setStockShowActive(true);
    priceListPageEnded();
}

void StockViewModel::forgetCompanyData()
{
    // The filter and the active switch stay; the paging starts over.
    paging.reset();
    m_totalCount = 0;
    setList({});
    setSelectedStock(std::nullopt);
    // A save still under way for the company left behind no longer counts as the current form's,
    // so its answer cannot fill the emptied form.
    m_saving.reopen();
    m_builder = api::StockCreateDtoBuilder();
    setUpdateStock(std::nullopt);
    m_editor.builderWasReplaced(false);
}

// Also the last step of listPageEnded, so both pages leave an empty filter behind; the list itself
// is not reloaded.
void StockViewModel::priceListPageEnded()
{
    filter = StockListFilter();
    emit filterChanged();
}

} // namespace brantel
