/*
 * Runs a sheet for picking a stock and a short form for creating one, both working on the stock
 * list and filter held by m_stocks. Showing the sheet first loads the list and the price types,
 * then keeps the caller's callback in m_onSelect, which pick() calls with the chosen stock.
 * openForm() resets the builder, loads the definitions and fills in defaults before the form page
 * is pushed. saveQuickStock() sends the built stock, then narrows the list to its name and reloads
 * it. The store is only referenced here, so a filter set for the sheet stays in it until
 * clearSearch() or sheetClosed() replaces it.
 */
#include "features/stock/QuickStockViewModel.h"

#include "api/records/stock/DefaultStockPriceCreateDto.h"
#include "api/records/stock/StockUpdateDto.h"
#include "api/rest/StockApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/stock/StockFeature.h"
#include "features/stock/StockFormWrite.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockStore.h"
#include "features/stock/StockViewModel.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QUrl>

namespace brantel {

namespace {

const QString quickStockFormRoute = QStringLiteral("/quick-stock-form");

} // namespace

QuickStockViewModel::QuickStockViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                         Navigator &navigator, const CompanyStore &companies,
                                         DefinitionStore &definitions,
                                         const AppSettingsStore &settings, StockStore &stocks,
                                         StockViewModel &stockForms, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_definitions(definitions)
    , m_settings(settings)
    , m_stocks(stocks)
    , m_stockForms(stockForms)
    , m_editor(m_builder, definitions)
{
}

void QuickStockViewModel::setSearchText(const QString &text)
{
    // Unchanged text raises no signal. Only the displayed text changes here; callers that want the
    // list narrowed set the store's filter themselves.
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

void QuickStockViewModel::forgetCompanyData()
{
    m_saving.reopen();
    // With the callback emptied, a pick() from a sheet still open closes it and calls nobody.
    m_onSelect = nullptr;
    m_builder = api::StockCreateDtoBuilder();
    m_editor.builderWasReplaced(false);
}

QCoro::Task<> QuickStockViewModel::initStore()
{
    // The editor was made on m_builder, so it is told of the fresh builder before the definitions
    // are awaited. The view model may be gone after that wait, hence the guard on the second call.
    m_builder = api::StockCreateDtoBuilder();
    m_editor.builderWasReplaced(false);
    QPointer<QuickStockViewModel> self(this);
    co_await loadStockFormDefinitions(m_definitions, false);
    if (self)
        m_editor.definitionsWereLoaded();
}

QCoro::Task<> QuickStockViewModel::openForm()
{
    const ActionPage page(m_navigator);
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    m_stockForms.setUpdateStock(std::nullopt);
    QPointer<QuickStockViewModel> self(this);
    co_await initStore();
    if (!self)
        co_return;
    // Defaults go in only after initStore(), which replaces the builder and would drop them, and
    // which also loads the definitions that adetUnitId() looks through.
    m_builder.setCompanyId(m_companies.currentCompanyId())
        .setType(api::StockTypes::Goods)
        .setVatPercent(m_settings.defaultVatPercent())
        .setMeasureUnitId(adetUnitId(m_definitions.measureUnits()))
        .setStockQuantityControlEnabled(false)
        .setStockTrackingEnabled(false);
    m_builder.price()
        .setSaleCurrencyId(m_settings.defaultCurrencyId())
        .setPurchaseCurrencyId(m_settings.defaultCurrencyId());
    // The editor is told a second time because the defaults were written straight into the builder
    // after initStore() had announced it.
    m_editor.builderWasReplaced(false);
    // The page was noted before the load, so if the user has moved elsewhere meanwhile, the form
    // is prepared but not pushed.
    if (page.isOnTop())
        m_navigator.pushNamed(quickStockFormRoute);
}

QCoro::Task<> QuickStockViewModel::saveQuickStock()
{
    // The hold lasts across the awaits below, until release() or an early return ends it. Without
    // a hold, or when writeForm() returns false, nothing is sent.
    FormSaveGate::Hold hold = m_saving.enter();
    if (!hold || !m_editor.writeForm())
        co_return;
    const ActionPage page(m_navigator);
    forms::StockForm &form = *m_editor.form();
    // A form whose stock was saved sends it no second time; a retry only reads again.
    if (form.status() != RecordForm::Status::Saved) {
        // The price takes the stock's own unit, copied just before build() so that the last choice
        // counts: a stock with unit id "u2" is sent with a price in "u2".
        m_builder.price().setMeasureUnitId(m_builder.measureUnitId());
        const api::StockCreateDto stock = m_builder.build();
        // What the picker's search takes, as sent: the form opened again while the stock is
        // made holds another stock.
        const std::string name = stock.name().value_or(std::string());
        // The form page opened again meanwhile holds a new stock, which this save did not make.
        const ActionPage formPage(m_navigator);
        if (!co_await sendFormWrite(this, formPage, form, m_messages,
                                    m_api.group<StockApi>().createStock(stock)))
            co_return;
        // The store's filter and the sheet's text both take the new name, so the reload at the end
        // asks for a list narrowed to the new stock. A retry after the stock was saved skips this
        // block and leaves the filter as it is.
        m_stocks.filter.searchText = name;
        setSearchText(QString::fromStdString(name));
        page.leave();
        if (hold.ownsForm())
            m_messages.showSuccess(KitLocale::translate(QStringLiteral("stock_add_success")));
    }
    // Released before the reload, so a slow or failed list request does not keep the form held;
    // the stock itself is already saved by then.
    hold.release();
    co_await refreshAfterWrite(m_messages, m_stocks.getStockList());
}

QCoro::Task<> QuickStockViewModel::updateStockTracking(api::StockDto stock)
{
    // The body repeats the stock's present values field by field; only the tracking flag is not
    // copied but set to true.
    api::StockUpdateDtoBuilder body;
    body.setName(stock.name())
        .setDescription(stock.description())
        .setBrandName(stock.brandName())
        .setModelName(stock.modelName())
        .setCompanyId(stock.companyId())
        .setType(stock.type())
        .setVatPercent(stock.vatPercent())
        .setOtvPercent(stock.otvPercent())
        .setIsActive(stock.isActive())
        .setCode(stock.code())
        .setOtvTaxCode(stock.otvTaxCode())
        .setGtip(stock.gtip())
        .setActId(stock.actId())
        .setMeasureUnitId(stock.measureUnitId())
        .setStockTrackingEnabled(true)
        .setStockQuantityControlEnabled(stock.stockQuantityControlEnabled())
        .setId(stock.id());
    QPointer<QuickStockViewModel> self(this);
    co_await showOnFailure(
        self, m_messages, accepted(withLoading(m_api.group<StockApi>().updateStock(body.build()))));
}

QCoro::Task<> QuickStockViewModel::showQuickStockSheet(OnSelect onSelect, bool isSale,
                                                       bool markUnavailable)
{
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_stocks.getStockList());
    loads.push_back(m_stocks.getStockPriceTypeList());
    QPointer<QuickStockViewModel> self(this);
    co_await awaitAll(std::move(loads));
    if (!self)
        co_return;
    // Set only after both loads have succeeded: a failure leaves by exception above, so the
    // earlier callback and flags stay. The signal goes out before the sheet is shown, so the sheet
    // starts with the new flags.
    m_onSelect = std::move(onSelect);
    m_isSale = isSale;
    m_markUnavailable = markUnavailable;
    emit sheetChanged();
    // The route holds this handler and may close after the view model is destroyed, so the handler
    // keeps a guarded pointer.
    QPointer<QuickStockViewModel> owner(this);
    if (ModalRoute *route = m_modals.showSheet(stockQmlUrl(StockQml::QuickStockSheet)))
        route->setOnClosed([owner] {
            if (owner)
                owner->sheetClosed();
        });
}

void QuickStockViewModel::showSheet(const QJSValue &onSelect, bool isSale, bool markUnavailable)
{
    QJSValue callback = onSelect;
    runAction(m_messages,
              showQuickStockSheet(
                  [callback](api::StockDto stock) mutable {
                      // The script receives just the id, not the record. A stock without an id is
                      // passed as an empty string, and a value that is no function is ignored.
                      if (callback.isCallable())
                          callback.call({QJSValue(
                              QString::fromStdString(stock.id().value_or(std::string())))});
                  },
                  isSale, markUnavailable));
}

void QuickStockViewModel::sheetOpened()
{
    setSearchText(QString());
}

void QuickStockViewModel::search(const QString &text)
{
    setSearchText(text);
    m_stocks.filter.searchText = text.toStdString();
    runAction(m_messages, m_stocks.getStockList());
}

void QuickStockViewModel::clearSearch()
{
    // The whole filter is replaced, not just its search text as in search(), so any other
    // narrowing goes too.
    m_stocks.filter = StockListFilter();
    runAction(m_messages, m_stocks.getStockList());
    setSearchText(QString());
}

void QuickStockViewModel::loadMore()
{
    m_stocks.nextPages.loadMore(m_stocks.paging, m_messages,
                                [this] { return m_stocks.getStockList(true); });
}

void QuickStockViewModel::openAddForm()
{
    runAction(m_messages, openForm());
}

void QuickStockViewModel::pick(const QString &id)
{
    // The stock is copied out before the sheet closes, because closing leads to sheetClosed(),
    // whose reload can replace the list the entry came from. An id that is not in the list still
    // closes the sheet but calls nobody.
    std::optional<api::StockDto> picked;
    for (const auto &stock : m_stocks.stockList())
        if (stock.id() == id.toStdString()) {
            picked = stock;
            break;
        }
    closeTopModal(m_modals);
    if (picked && m_onSelect)
        m_onSelect(*picked);
}

void QuickStockViewModel::sheetClosed()
{
    m_stocks.filter = StockListFilter();
    m_stocks.paging.reset();
    runAction(m_messages, m_stocks.getStockList());
}

void QuickStockViewModel::submitForm()
{
    runAction(m_messages, saveQuickStock());
}

} // namespace brantel
