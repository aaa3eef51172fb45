/*
 * Holds the prices of one stock for a selection sheet, and a form that adds a price to it. For the
 * sheet, the stock is set first, its conversions and prices are read together, and a picked price
 * goes to the stored callback. For the form, a new builder is filled with defaults, sent on
 * submit, and the price list is read again. The prices kept are those that matched the search text
 * when they were read; the sale and purchase groups are derived from them on demand, by unit and
 * then by price type, and pricesChanged tells the sheet to ask again.
 */
#include "features/stock/QuickStockPriceViewModel.h"

#include "api/rest/StockMeasurementConversionApi.h"
#include "api/rest/StockPriceApi.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/stock/StockFeature.h"
#include "features/stock/StockStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/SearchText.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QUrl>

#include <stdexcept>
#include <vector>

namespace brantel {

namespace {

const QString quickStockPriceFormRoute = QStringLiteral("/quick-stock-price-form");

} // namespace

// Empty text keeps the whole list. Otherwise one matching field is enough, with both sides folded
// by searchFolded before the comparison; a field without a value never matches.
QList<api::StockPriceDto> pricesMatching(const QList<api::StockPriceDto> &prices,
                                         const QString &text)
{
    if (text.isEmpty())
        return prices;
    const QString wanted = searchFolded(text);
    QList<api::StockPriceDto> kept;
    for (const auto &price : prices) {
        for (const auto *field : {&price.measureUnitName(), &price.currencyName(),
                                  &price.currencySymbol(), &price.currencyCode()}) {
            if (*field && searchFolded(QString::fromStdString(**field)).contains(wanted)) {
                kept.append(price);
                // Stops at the first match, so a price whose currency name and code both contain
                // the text is added once, not twice.
                break;
            }
        }
    }
    return kept;
}

QuickStockPriceViewModel::QuickStockPriceViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
    const CompanyStore &companies, DefinitionStore &definitions, const StockStore &stocks,
    const AppSettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_definitions(definitions)
    , m_stocks(stocks)
    , m_editor(m_builder, definitions, stocks, settings)
{
    // The sale and purchase lists look up their price type in the stock store, so they can change
    // although the prices here stay the same.
    connect(&stocks, &StockStore::stockPriceTypeListChanged, this,
            &QuickStockPriceViewModel::pricesChanged);
}

void QuickStockPriceViewModel::setStock(std::optional<api::StockDto> stock)
{
    m_stock = std::move(stock);
    emit pricesChanged();
}

void QuickStockPriceViewModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

// A price stays when its unit is the stock's own or that of one of the loaded conversions. For a
// stock in unit A with one conversion to unit B, prices in A, B and C give those in A and B.
QList<api::StockPriceDto> QuickStockPriceViewModel::stockPriceConversionList() const
{
    QList<api::StockPriceDto> kept;
    for (const auto &price : m_prices) {
        const auto &unit = price.measureUnitId();
        bool known = m_stock && m_stock->measureUnitId() == unit;
        for (const auto &conversion : m_conversions)
            known = known || conversion.measureUnitId() == unit;
        if (known)
            kept.append(price);
    }
    return kept;
}

QList<api::StockPriceDto>
QuickStockPriceViewModel::ofType(const std::optional<api::StockPriceTypeDto> &type) const
{
    // A missing type and a price without a type id both become an empty string here, so asking for
    // no type yields the untyped prices, not an empty list.
    const std::string wanted = type ? type->id().value_or(std::string()) : std::string();
    QList<api::StockPriceDto> kept;
    for (const auto &price : stockPriceConversionList())
        if (price.stockPriceTypeId().value_or(std::string()) == wanted)
            kept.append(price);
    return kept;
}

QList<api::StockPriceDto> QuickStockPriceViewModel::saleStockPriceList() const
{
    return ofType(m_stocks.saleStockPriceType());
}

QList<api::StockPriceDto> QuickStockPriceViewModel::purchaseStockPriceList() const
{
    return ofType(m_stocks.purchaseStockPriceType());
}

PriceGroups QuickStockPriceViewModel::groupedSaleStockMeasurePriceList() const
{
    return groupPricesByUnitAndCurrency(saleStockPriceList());
}

PriceGroups QuickStockPriceViewModel::groupedPurchaseStockMeasurePriceList() const
{
    return groupPricesByUnitAndCurrency(purchaseStockPriceList());
}

QVariantList QuickStockPriceViewModel::sheetGroups() const
{
    const QList<api::StockPriceDto> prices
        = m_isSale ? saleStockPriceList() : purchaseStockPriceList();
    return priceGroupsVariant(groupPricesByUnitAndCurrency(prices), prices,
                              m_stocks.stockPriceTypeList(), m_definitions.measureUnits());
}

void QuickStockPriceViewModel::forgetCompanyData()
{
    m_prices.clear();
    m_conversions.clear();
    m_onSelect = nullptr;
    // A save still waiting for its answer loses its claim on the form, so it will not mark the
    // emptied form as saved or failed.
    m_saving.reopen();
    m_builder = api::StockPriceCreateDtoBuilder();
    m_editor.builderWasReplaced();
    // Comes last because it emits pricesChanged: whoever reads the lists then finds the prices and
    // conversions already cleared.
    setStock(std::nullopt);
}

QCoro::Task<> QuickStockPriceViewModel::initStore()
{
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_definitions.getCurrencies());
    loads.push_back(m_definitions.getMeasureUnits());
    // The view model may be destroyed while the loads are awaited, so members are touched
    // afterwards only if this pointer is still set. The other coroutines here follow the same
    // rule.
    QPointer<QuickStockPriceViewModel> self(this);
    co_await awaitAll(std::move(loads));
    if (self)
        m_editor.definitionsWereLoaded();
}

QCoro::Task<> QuickStockPriceViewModel::getStockPriceList()
{
    if (!m_stock)
        co_return;
    if (!m_stock->id())
        throw std::invalid_argument("the stock of the price list has no id");
    QPointer<QuickStockPriceViewModel> self(this);
    const auto answer = co_await showOnFailure(
        self, m_messages, withLoading(m_api.group<StockPriceApi>().getStockPrices(m_stock->id())));
    if (!self)
        co_return;
    // The search is applied to the answer, with the text as it stands when the answer arrives.
    // Prices that do not match are dropped, so a wider search needs a new read. An answer without
    // data empties the list.
    m_prices
        = pricesMatching(toQList(answer.data ? answer.data->data() : std::nullopt), m_searchText);
    emit pricesChanged();
}

QCoro::Task<> QuickStockPriceViewModel::getSelectedStockMeasurementConversions()
{
    if (!m_stock)
        co_return;
    if (!m_stock->id())
        throw std::invalid_argument("the stock of the conversions has no id");
    QPointer<QuickStockPriceViewModel> self(this);
    // Unlike the price read, this one is not wrapped in showOnFailure, so a failure goes straight
    // to the caller.
    const auto answer = co_await withLoading(
        m_api.group<StockMeasurementConversionApi>().getByStockId(*m_stock->id()));
    if (!self)
        co_return;
    m_conversions = toQList(answer.data ? answer.data->data() : std::nullopt);
    emit pricesChanged();
}

QCoro::Task<> QuickStockPriceViewModel::openForm(bool isSale)
{
    // Taken before the definitions load, so that the form is pushed later only if the page that
    // asked for it is still on top.
    const ActionPage page(m_navigator);
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    m_builder = api::StockPriceCreateDtoBuilder();
    QPointer<QuickStockPriceViewModel> self(this);
    co_await initStore();
    if (!self)
        co_return;
    const auto &company = m_companies.currentCompany();
    const auto type = isSale ? m_stocks.saleStockPriceType() : m_stocks.purchaseStockPriceType();
    m_builder.setStockId(m_stock ? m_stock->id() : std::nullopt)
        .setCurrencyId(company ? company->mainCurrencyId() : std::nullopt)
        .setMeasureUnitId(m_stock ? m_stock->measureUnitId() : std::nullopt)
        .setStockPriceTypeId(type && m_stock ? type->id() : std::nullopt);
    // Told only after the defaults are set, so the editor takes up the filled builder, not the
    // blank one.
    m_editor.builderWasReplaced();
    if (page.isOnTop())
        m_navigator.pushNamed(quickStockPriceFormRoute);
}

QCoro::Task<> QuickStockPriceViewModel::submit()
{
    FormSaveGate::Hold hold = m_saving.enter();
    // Without a hold, or when the form's input cannot be written to the builder, nothing is sent.
    if (!hold || !m_editor.writeForm())
        co_return;
    const ActionPage page(m_navigator);
    QPointer<QuickStockPriceViewModel> self(this);
    forms::StockPriceForm &form = *m_editor.form();
    // A form whose price was saved sends it no second time; a retry only reads again.
    if (form.status() != RecordForm::Status::Saved) {
        // The form opened again meanwhile holds a new price, which this save did not make.
        const api::StockPriceCreateDto sent = m_builder.build();
        form.setStatus(RecordForm::Status::Saving);
        try {
            co_await showOnFailure(
                self, m_messages,
                accepted(withLoading(m_api.group<StockPriceApi>().createStockPrice(sent))));
        } catch (const ShownFailure &failure) {
            // The form belongs to this view model, so its survival is checked first, then whether
            // the form is still the one this save came from. The rethrow skips the refresh.
            if (self && hold.ownsForm())
                form.setStatus(RecordForm::Status::Failed, failure.text());
            throw;
        }
        if (!self)
            co_return;
        if (hold.ownsForm()) {
            form.setStatus(RecordForm::Status::Saved);
            form.markClean();
        }
        // With four or more prices loaded, the search is set to the saved price's currency name,
        // so the read below narrows the list to matches for it. With three or fewer the search
        // text stays. A currency that is not found or has no name clears the search.
        if (m_prices.size() > 3) {
            QString name;
            for (const auto &currency : m_definitions.currencies())
                if (currency.id() && currency.id() == sent.currencyId()) {
                    name = currency.name() ? QString::fromStdString(*currency.name()) : QString();
                    break;
                }
            setSearchText(name);
        }
        page.leave();
        if (hold.ownsForm())
            m_messages.showSuccess(KitLocale::translate(QStringLiteral("stock_price_add_success")));
    }
    // Released before the list is read, so the hold covers the write only.
    hold.release();
    co_await refreshAfterWrite(m_messages, getStockPriceList());
}

void QuickStockPriceViewModel::showQuickStockPriceSheet(OnSelect onSelect, bool isSale)
{
    m_onSelect = std::move(onSelect);
    m_isSale = isSale;
    emit sheetChanged();
    // Sent even though the prices are the same, because the sheet's groups also depend on the sale
    // or purchase side just set.
    emit pricesChanged();
    m_modals.showSheet(stockQmlUrl(StockQml::QuickStockPriceSheet));
}

QCoro::Task<> QuickStockPriceViewModel::showSheetForStock(std::optional<api::StockDto> stock,
                                                          OnSelect onSelect, bool isSale)
{
    // Must precede both loads, which take the stock's id from the member. With no stock they
    // return at once and the sheet still opens.
    setStock(std::move(stock));
    QPointer<QuickStockPriceViewModel> self(this);
    std::vector<QCoro::Task<>> loads;
    loads.push_back(getSelectedStockMeasurementConversions());
    loads.push_back(getStockPriceList());
    co_await awaitAll(std::move(loads));
    if (self)
        showQuickStockPriceSheet(std::move(onSelect), isSale);
}

void QuickStockPriceViewModel::search(const QString &text)
{
    setSearchText(text);
    // Reads from the server again, since the kept prices are already narrowed by the previous
    // text.
    runAction(m_messages, getStockPriceList());
}

void QuickStockPriceViewModel::clearSearch()
{
    setSearchText(QString());
    runAction(m_messages, getStockPriceList());
}

void QuickStockPriceViewModel::openAddForm()
{
    runAction(m_messages, openForm(m_isSale));
}

void QuickStockPriceViewModel::pick(const QString &id)
{
    // The price is copied out, so the callback's argument stays valid even if the callback leads
    // to the list being replaced.
    std::optional<api::StockPriceDto> picked;
    for (const auto &price : m_prices)
        if (price.id() == id.toStdString()) {
            picked = price;
            break;
        }
    // Closed before the callback runs, so a modal the callback opens is not the one closed. An
    // unknown id closes the sheet too, without calling back.
    closeTopModal(m_modals);
    if (picked && m_onSelect)
        m_onSelect(*picked);
}

void QuickStockPriceViewModel::submitForm()
{
    runAction(m_messages, submit());
}

} // namespace brantel
