/*
 * Shows and edits the items of the selected price definition, and adds stocks to it through a
 * sheet. Each item has a card in m_cards holding its typed texts, chosen price and pending update,
 * while m_updates holds the bodies that updateStockPriceItems sends. A parsed edit goes first into
 * the card and then through putIntoList into m_updates, so the two agree. Loading replaces m_items
 * first, which prunes the cards, and then rebuilds m_updates from items and edited cards; that
 * order matters. Stock and price lists come from the shared StockStore, whose signals refresh the
 * rows here.
 */
#include "features/stock/PriceDefinitionItemsViewModel.h"

#include "api/records/stock/StockPriceListItemCreateDto.h"
#include "api/records/stock/SysPriceTypes.h"
#include "api/rest/StockPriceListApi.h"
#include "features/company/CompanyStore.h"
#include "features/stock/PriceDefinitionRows.h"
#include "features/stock/PriceDefinitionViewModel.h"
#include "features/stock/StockFeature.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

namespace {

// Carries over the item's other values too, so a later edit through toBuilder changes one field
// and still sends the rest. The company is given by the caller, not read from the item.
api::StockPriceListItemUpdateDto toUpdate(const api::StockPriceListItemDto &item,
                                          const std::optional<std::string> &companyId)
{
    api::StockPriceListItemUpdateDtoBuilder builder;
    builder.setId(item.id())
        .setCompanyId(companyId)
        .setStockId(item.stockId())
        .setStockPriceListId(item.stockPriceListId())
        .setStockPriceId(item.stockPriceId())
        .setPrice(item.price())
        .setDiscountPercent(item.discountPercent())
        .setAddDiscount(item.addDiscount());
    return builder.build();
}

// No price gives an empty field, which differs from a price of 0; up to this text's four decimal
// digits, small unit prices remain visible.
QString priceText(const std::optional<double> &price)
{
    return price ? formatAmount(*price, AmountFormat {.decimalDigits = 4}) : QString();
}

QString discountText(const std::optional<double> &discount)
{
    return discount ? formatRatePercent(*discount, true) : QString();
}

} // namespace

StockPriceDefinitionsItemViewModel::StockPriceDefinitionsItemViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, const CompanyStore &companies,
    StockStore &stocks, StockPriceDefinitionsViewModel &definitions, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
    , m_stocks(stocks)
    , m_definitions(definitions)
{
    // Stock rows are rebuilt when the store's list changes, for instance after a filter or another
    // page of stocks.
    connect(&stocks, &StockStore::stockListChanged, this,
            &StockPriceDefinitionsItemViewModel::showStockRows);
    connect(&stocks, &StockStore::stockPriceListChanged, this,
            &StockPriceDefinitionsItemViewModel::priceSheetChanged);
    // The selector text of an item contains the price type's name, so item rows are built again
    // once the types arrive.
    connect(&stocks, &StockStore::stockPriceTypeListChanged, this,
            &StockPriceDefinitionsItemViewModel::showItemRows);
}

void StockPriceDefinitionsItemViewModel::setStockPriceDefinitionsItems(
    QList<api::StockPriceListItemDto> items)
{
    m_items = std::move(items);
    // Cards of items that went are dropped; the others keep what was typed in them.
    QSet<QString> ids;
    for (const auto &item : m_items)
        ids.insert(textOr(item.id()));
    // A card stays only if its item is still listed and it was edited. Say only a was edited out
    // of a and b, and the new list is a and c: a's card stays, b's goes, and c gets a new one.
    // Unedited cards go even if their item stays, so that showItemRows builds them from the new
    // values.
    for (auto it = m_cards.begin(); it != m_cards.end();)
        it = ids.contains(it.key()) && it->edited ? std::next(it) : m_cards.erase(it);
    // Must come after the pruning, because building a row creates the missing cards through
    // cardOf.
    showItemRows();
    emit itemsChanged();
}

// Empties the items, edits, stock choices and the item of the price sheet, since they hold ids of
// the company that was left. The stock rows are drawn again because their marks come from the
// lists cleared here.
void StockPriceDefinitionsItemViewModel::forgetCompanyData()
{
    m_updates.clear();
    m_cards.clear();
    setStockPriceDefinitionsItems({});
    m_stocksInDefinition.clear();
    m_chosenStocks.clear();
    m_priceSheetItem.clear();
    showStockRows();
    emit stockSheetChanged();
}

void StockPriceDefinitionsItemViewModel::setStockPriceListItemUpdateDtoBuilders(
    QList<api::StockPriceListItemUpdateDto> updates)
{
    m_updates = std::move(updates);
}

// Finds the item's card or creates one from the item's present values. The reference points into
// m_cards, so use it before anything adds or removes a card and do not keep it across a wait.
StockPriceDefinitionsItemViewModel::CardState &
StockPriceDefinitionsItemViewModel::cardOf(const api::StockPriceListItemDto &item)
{
    const QString id = textOr(item.id());
    auto it = m_cards.find(id);
    if (it == m_cards.end()) {
        CardState state {toUpdate(item, m_companies.currentCompanyId()), item.stockPrice(),
                         discountText(item.discountPercent()), priceText(item.price())};
        it = m_cards.insert(id, std::move(state));
    }
    return *it;
}

// The pointer leads into m_items and ends with the next change of that list; nullptr means that no
// item has this id. Code that runs later copies the item instead.
const api::StockPriceListItemDto *
StockPriceDefinitionsItemViewModel::itemById(const QString &id) const
{
    for (const auto &item : m_items)
        if (textOr(item.id()) == id)
            return &item;
    return nullptr;
}

QVariantMap StockPriceDefinitionsItemViewModel::itemRow(const api::StockPriceListItemDto &item)
{
    CardState &card = cardOf(item);
    QString selector = KitLocale::translate(QStringLiteral("select_stock_price"));
    // Until the card has a price the selector shows the prompt. After that it shows type name,
    // amount and currency symbol, with 0 for a price that has no amount.
    if (card.price)
        selector
            = QStringLiteral("%1 %2 %3")
                  .arg(priceTypeName(m_stocks.stockPriceTypeList(), card.price->stockPriceTypeId()),
                       formatAmount(card.price->unitPrice().value_or(0)),
                       textOr(card.price->currencySymbol()));
    return {{QStringLiteral("id"), textOr(item.id())},
            {QStringLiteral("stockName"), textOr(item.stockName())},
            {QStringLiteral("hasStock"), item.stockId().has_value()},
            {QStringLiteral("selectorText"), selector},
            {QStringLiteral("discountText"), card.discountText},
            {QStringLiteral("priceText"), card.priceText}};
}

void StockPriceDefinitionsItemViewModel::showItemRows()
{
    QVariantList rows;
    for (const auto &item : m_items)
        rows.append(itemRow(item));
    m_itemRows.setRows(rows);
}

// Keeps one body per stock: an earlier one for the same stock is removed and the new one goes to
// the end. With bodies for stocks a, b and c, a new one for a leaves b, c, a. The match is by
// stock id, not by item id.
void StockPriceDefinitionsItemViewModel::putIntoList(const api::StockPriceListItemUpdateDto &update)
{
    for (qsizetype i = 0; i < m_updates.size(); ++i)
        if (m_updates[i].stockId() == update.stockId()) {
            m_updates.removeAt(i);
            break;
        }
    m_updates.append(update);
}

QCoro::Task<> StockPriceDefinitionsItemViewModel::getStockPriceListItems()
{
    const std::optional<api::StockPriceListDto> &selected
        = m_definitions.selectedStockPriceDefinition();
    // Without a selected definition the items, cards and updates are all emptied, so nothing of an
    // earlier definition can be shown or sent.
    if (!selected) {
        m_cards.clear();
        setStockPriceDefinitionsItems({});
        setStockPriceListItemUpdateDtoBuilders({});
        co_return;
    }
    QPointer<StockPriceDefinitionsItemViewModel> self(this);
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    const auto answer = co_await withLoading(
        m_api.group<StockPriceListApi>().getStockPriceListItems(selected->id(), companyId));
    if (!self)
        co_return;
    setStockPriceDefinitionsItems(toQList(answer.data ? answer.data->data() : std::nullopt));
    // Built anew with one body for each loaded item, so after a load updateStockPriceItems sends
    // unedited items as well as edited ones.
    QList<api::StockPriceListItemUpdateDto> updates;
    for (const auto &item : m_items) {
        // An item whose card was edited goes with its edits, not as the answer had it.
        const auto card = m_cards.constFind(textOr(item.id()));
        updates.append(card != m_cards.cend() && card->edited
                           ? card->update
                           : toUpdate(item, m_companies.currentCompanyId()));
    }
    setStockPriceListItemUpdateDtoBuilders(std::move(updates));
}

QCoro::Task<> StockPriceDefinitionsItemViewModel::addStockPriceItem(api::StockDto stock)
{
    // The item starts with the stock's preferred price. A stock without one is still added, with
    // neither a price id nor an amount.
    const std::optional<api::StockPriceDto> price = preferredStockPrice(
        stock, m_stocks.saleStockPriceType(), m_stocks.purchaseStockPriceType());
    const std::optional<api::StockPriceListDto> &selected
        = m_definitions.selectedStockPriceDefinition();
    api::StockPriceListItemCreateDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId())
        .setStockPriceListId(selected ? selected->id() : std::nullopt)
        .setStockId(stock.id())
        .setStockPriceId(price ? price->id() : std::nullopt)
        .setPrice(price ? price->unitPrice() : std::nullopt);
    QPointer<StockPriceDefinitionsItemViewModel> self(this);
    co_await showOnFailure(
        self, m_messages,
        accepted(
            withLoading(m_api.group<StockPriceListApi>().createStockPriceListItem(body.build()))));
    if (!self)
        co_return;
    // The stock is on the definition now: a retry of the sheet sends it no second time.
    if (m_chosenStocks.removeOne(stock)) {
        showStockRows();
        emit stockSheetChanged();
    }
    co_await refreshAfterWrite(m_messages, getStockPriceListItems());
}

QCoro::Task<>
StockPriceDefinitionsItemViewModel::deleteStockPriceItem(api::StockPriceListItemDto item)
{
    // Checked before the gate and the request, because both ids are dereferenced below. The
    // exception is kept in the task and reaches whoever awaits it.
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId || !item.id())
        throw std::invalid_argument("an item is deleted by its id for the current company");
    // While one delete is under way a second call ends here without sending anything.
    ActionGate::Hold hold = m_rowAction.enter();
    if (!hold)
        co_return;
    QPointer<StockPriceDefinitionsItemViewModel> self(this);
    co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(
            m_api.group<StockPriceListApi>().deleteStockPriceListItem(*item.id(), *companyId))));
    if (!self)
        co_return;
    // The pending update has to go along with the card: left in m_updates, it would be sent for an
    // item that no longer exists.
    m_cards.remove(textOr(item.id()));
    m_updates.removeIf(
        [&](const api::StockPriceListItemUpdateDto &update) { return update.id() == item.id(); });
    // Deleted: the item leaves the list at once, so that a failed reload offers it no more.
    QList<api::StockPriceListItemDto> kept = m_items;
    kept.removeIf(
        [&](const api::StockPriceListItemDto &listed) { return listed.id() == item.id(); });
    setStockPriceDefinitionsItems(std::move(kept));
    // Released before the reload, so another item can be deleted while the list is still loading.
    hold.release();
    co_await refreshAfterWrite(m_messages, getStockPriceListItems());
}

QCoro::Task<> StockPriceDefinitionsItemViewModel::updateStockPriceItems()
{
    std::vector<QCoro::Task<>> puts;
    QPointer<StockPriceDefinitionsItemViewModel> self(this);
    // The coroutine lambda captures nothing and takes its values as parameters, because captures
    // would die with the temporary lambda while parameters are kept in the coroutine. QCoro tasks
    // start when called, so the requests run side by side.
    for (const auto &update : m_updates)
        puts.push_back([](QPointer<StockPriceDefinitionsItemViewModel> vm, ApiClient *api,
                          MessageStore *messages,
                          api::StockPriceListItemUpdateDto body) -> QCoro::Task<> {
            co_await showOnFailure(
                vm, *messages,
                accepted(
                    withLoading(api->group<StockPriceListApi>().updateStockPriceListItem(body))));
        }(self, &m_api, &m_messages, update));
    co_await awaitAll(std::move(puts));
}

void StockPriceDefinitionsItemViewModel::setItemDiscount(const QString &itemId, const QString &text)
{
    const api::StockPriceListItemDto *item = itemById(itemId);
    if (!item)
        return;
    CardState &card = cardOf(*item);
    // The raw text is kept even if it does not parse, so a redraw of the rows shows what was
    // typed. The rows are not rebuilt here, which leaves the field alone during typing.
    card.discountText = text;
    const std::optional<double> typed = tryParseAmount(text);
    // Text that is no number yet changes nothing that would be sent.
    if (!typed)
        return;
    // The update holds the discount as a fraction: a typed 20 is stored as 0.2, and 100 becomes
    // exactly 1, which the test below leaves as it is.
    double value = *typed / 100;
    if (value > 1)
        value /= 100;
    card.update = card.update.toBuilder().setDiscountPercent(value).build();
    card.edited = true;
    putIntoList(card.update);
}

void StockPriceDefinitionsItemViewModel::setItemPrice(const QString &itemId, const QString &text)
{
    const api::StockPriceListItemDto *item = itemById(itemId);
    if (!item)
        return;
    CardState &card = cardOf(*item);
    // Works like the discount: the text is stored first, and the update and the edited mark change
    // only once it parses. The price goes in as typed, without scaling.
    card.priceText = text;
    const std::optional<double> typed = tryParseAmount(text);
    if (!typed)
        return;
    card.update = card.update.toBuilder().setPrice(*typed).build();
    card.edited = true;
    putIntoList(card.update);
}

void StockPriceDefinitionsItemViewModel::confirmDeleteItem(const QString &itemId)
{
    const api::StockPriceListItemDto *item = itemById(itemId);
    if (!item)
        return;
    QPointer<StockPriceDefinitionsItemViewModel> self(this);
    // Captures a copy of the item, because a reload while the dialog is open replaces m_items and
    // would leave the pointer dangling.
    m_modals.showAreYouSureDialog([self, item = *item] {
        if (self)
            runAction(self->m_messages, self->deleteStockPriceItem(item));
    });
}

void StockPriceDefinitionsItemViewModel::reload()
{
    runAction(m_messages, getStockPriceListItems());
}

void StockPriceDefinitionsItemViewModel::openItemPriceSheet(const QString &itemId)
{
    const api::StockPriceListItemDto *item = itemById(itemId);
    // The sheet lists the prices of the item's stock, so an item without a stock has nothing to
    // choose from.
    if (!item || !item->stockId())
        return;
    runAction(m_messages,
              [](QPointer<StockPriceDefinitionsItemViewModel> self, std::string id,
                 std::string stockId) -> QCoro::Task<> {
                  // Only a TransportError ends quietly here; other exceptions go on to runAction.
                  try {
                      co_await self->openPriceSheet(std::move(id), std::move(stockId));
                  } catch (const TransportError &) {
                      // The sheet does not open; the load shows nothing.
                  }
              }(this, itemId.toStdString(), *item->stockId()));
}

QCoro::Task<> StockPriceDefinitionsItemViewModel::openPriceSheet(std::string itemId,
                                                                 std::string stockId)
{
    std::vector<QCoro::Task<>> loads;
    // Both loads are started before the wait, so they run together, and the sheet opens after
    // both: priceRows needs the types to label the prices.
    loads.push_back(m_stocks.getStockPriceTypeList());
    loads.push_back(m_stocks.getSelectedStockPrices(stockId));
    QPointer<StockPriceDefinitionsItemViewModel> self(this);
    co_await awaitAll(std::move(loads));
    if (!self)
        co_return;
    // Set only after the loads, just before the sheet opens, since chooseItemPrice applies the
    // tapped price to this item.
    m_priceSheetItem = QString::fromStdString(itemId);
    emit priceSheetChanged();
    m_modals.showSheet(stockQmlUrl(StockQml::ItemStockPriceSheet));
}

QVariantList StockPriceDefinitionsItemViewModel::priceRows() const
{
    QVariantList rows;
    for (const auto &price : m_stocks.stockPriceList()) {
        QString badge;
        QString tone = QStringLiteral("accent");
        // Finds the type of the price for its badge. A purchase price gets its own badge and tone,
        // a sales price its badge with the default tone, and other types show no badge. The id
        // must be present, or a type and a price that both lack one would match.
        for (const auto &type : m_stocks.stockPriceTypeList())
            if (type.id() && type.id() == price.stockPriceTypeId()) {
                if (type.type() == api::SysPriceTypes::Purchase) {
                    badge = QStringLiteral("purchase_type");
                    tone = QStringLiteral("badge");
                } else if (type.type() == api::SysPriceTypes::Sales) {
                    badge = QStringLiteral("sales_type");
                }
                break;
            }
        rows.append(QVariantMap {{QStringLiteral("id"), textOr(price.id())},
                                 {QStringLiteral("unit"), textOr(price.measureUnitName())},
                                 {QStringLiteral("badgeKey"), badge},
                                 {QStringLiteral("tone"), tone},
                                 {QStringLiteral("amount"), price.unitPrice().value_or(0)},
                                 {QStringLiteral("currencyCode"), textOr(price.currencyCode())}});
    }
    return rows;
}

void StockPriceDefinitionsItemViewModel::chooseItemPrice(const QString &priceId)
{
    const api::StockPriceListItemDto *item = itemById(m_priceSheetItem);
    // Holds a copy of the price, so the card does not depend on the store's list, which is
    // replaced when another stock's prices load.
    std::optional<api::StockPriceDto> chosen;
    for (const auto &price : m_stocks.stockPriceList())
        if (textOr(price.id()) == priceId)
            chosen = price;
    // The sheet closes even if the item or the price is no longer there; the choice then changes
    // nothing.
    closeTopModal(m_modals);
    if (!item || !chosen)
        return;
    CardState &card = cardOf(*item);
    card.price = chosen;
    // The price id and the amount are set together, so the update does not pair one price's id
    // with the amount of another. A price typed before is overwritten.
    card.update = card.update.toBuilder()
                      .setStockPriceId(chosen->id())
                      .setPrice(chosen->unitPrice())
                      .build();
    card.priceText = priceText(chosen->unitPrice());
    card.edited = true;
    putIntoList(card.update);
    // Needed here, unlike after typing, because the selector text and the price field both changed
    // from outside the row.
    showItemRows();
}

void StockPriceDefinitionsItemViewModel::openStockSheet()
{
    // The page does not wait for the load. The lambda takes the pointer as a parameter, so it
    // stays valid inside the coroutine after this call returns.
    runAction(m_messages, [](QPointer<StockPriceDefinitionsItemViewModel> self) -> QCoro::Task<> {
        try {
            co_await self->showStockSheet();
        } catch (const TransportError &) {
            // A failed load opens no sheet and shows nothing.
        }
    }(this));
}

QCoro::Task<> StockPriceDefinitionsItemViewModel::showStockSheet()
{
    // Gathers the stock ids of the present items before the wait; they are put into
    // m_stocksInDefinition only when the loads have succeeded.
    QStringList inDefinition;
    for (const auto &item : m_items)
        inDefinition.append(textOr(item.stockId()));
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_stocks.getStockList());
    loads.push_back(m_stocks.getStockPriceTypeList());
    QPointer<StockPriceDefinitionsItemViewModel> self(this);
    co_await awaitAll(std::move(loads));
    if (!self)
        co_return;
    // Both lists are set before showStockRows, which reads them for the marks. Choices from an
    // earlier opening are dropped, so the sheet starts with none.
    m_stocksInDefinition = inDefinition;
    m_chosenStocks.clear();
    showStockRows();
    emit stockSheetChanged();
    StockStore *stocks = &m_stocks;
    MessageStore *messages = &m_messages;
    // The close handler uses the two stores and not this view model, so it needs no check of self.
    // It resets filter and paging before the reload, because the reload is meant to use the reset
    // values.
    if (ModalRoute *route = m_modals.showSheet(stockQmlUrl(StockQml::PriceDefinitionStockSheet)))
        route->setOnClosed([stocks, messages] {
            // The next stock list shown anywhere starts unfiltered.
            stocks->filter = StockListFilter();
            stocks->paging.reset();
            runAction(*messages, stocks->getStockList());
        });
}

void StockPriceDefinitionsItemViewModel::showStockRows()
{
    QVariantList rows;
    for (const auto &stock : m_stocks.stockList()) {
        const QString id = textOr(stock.id());
        const std::optional<api::StockPriceDto> price = preferredStockPrice(
            stock, m_stocks.saleStockPriceType(), m_stocks.purchaseStockPriceType());
        QVariantMap row = stockTypeChip(stock);
        row.insert(QStringLiteral("id"), id);
        row.insert(QStringLiteral("name"), textOr(stock.name()));
        // Tells a stock without a price from one that costs 0: both have the amount 0, but only
        // the second has hasPrice set.
        row.insert(QStringLiteral("hasPrice"), price && price->unitPrice());
        row.insert(QStringLiteral("amount"), price ? price->unitPrice().value_or(0) : 0.0);
        row.insert(QStringLiteral("currencyCode"),
                   price ? textOr(price->currencyCode()) : QString());
        row.insert(QStringLiteral("inDefinition"), m_stocksInDefinition.contains(id));
        row.insert(QStringLiteral("chosen"), m_chosenStocks.contains(stock));
        rows.append(row);
    }
    m_stockRows.showRows(rows);
}

void StockPriceDefinitionsItemViewModel::toggleStock(const QString &stockId)
{
    // A stock that already is in the definition cannot be chosen, so it is not added a second
    // time.
    if (m_stocksInDefinition.contains(stockId))
        return;
    for (const auto &stock : m_stocks.stockList())
        if (textOr(stock.id()) == stockId) {
            // A tap on a chosen stock takes it off, otherwise it is added. The whole record is
            // kept, so the choice survives when the store's list changes to other stocks.
            if (!m_chosenStocks.removeOne(stock))
                m_chosenStocks.append(stock);
            break;
        }
    showStockRows();
    emit stockSheetChanged();
}

void StockPriceDefinitionsItemViewModel::addChosenStocks()
{
    runAction(m_messages, addStocks());
}

QCoro::Task<> StockPriceDefinitionsItemViewModel::addStocks()
{
    const ActionModal sheet(m_modals);
    // The gate stops a second tap from sending the same stocks again while the first adds are
    // running.
    ActionGate::Hold hold = m_adding.enter();
    if (!hold)
        co_return;
    // Each add takes its stock off the chosen ones when the backend has it.
    const QList<api::StockDto> chosen = m_chosenStocks;
    std::vector<QCoro::Task<>> adds;
    // Loops over the copy, because each add removes its stock from m_chosenStocks. If a, b and c
    // are chosen and only b fails, b alone stays chosen and a retry sends just that one.
    for (const auto &stock : chosen)
        adds.push_back(addStockPriceItem(stock));
    QPointer<StockPriceDefinitionsItemViewModel> self(this);
    // When any add fails the sheet stays open.
    co_await awaitAll(std::move(adds));
    if (self)
        sheet.close();
}

} // namespace brantel
