/*
 * Drives the incoming invoice line form and its API lookups against a fake backend, checking the
 * requests sent as well as the resulting line. Answers are registered by method and path, a task
 * is awaited to its end, and the line builder, the row maps and the recorded requests are then
 * read. The view models, stores and backend are shared through the fixture, so a draft id or
 * invoice must be set before the step that reads it, and recorded requests cleared before they are
 * counted. A second fixture adds currencies, day rates and price types for lines filled from a
 * stock.
 */
#include "features/invoices/incoming/IncomingInvoiceItemViewModel.h"
#include "features/invoices/incoming/IncomingInvoiceViewModel.h"

#include "api/rest/ActBalanceApi.h"
#include "api/rest/BankAccountApi.h"
#include "api/rest/DefinitionsApi.h"
#include "api/rest/PaymentReceiptApi.h"
#include "api/rest/StockQueryApi.h"
#include "api/rest/WarehouseApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/stock/StockStore.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "tests/features/invoices/InvoiceFixture.h"
#include "ui_kit/format/AmountInWords.h"
#include "ui_kit/format/NumberFormat.h"

#include <boost/json.hpp>

#include <functional>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// The draft id d1 is part of this path, so these answers are reached only when the form works on
// draft d1.
const QString incomingInvoiceItemsItemsPath
    = QStringLiteral("/api/app/invoice-query/d1/invoice-items");
const QString unitsPath = QStringLiteral("/api/app/definitions/measurement-units");

// Base fixture for the line form: two stored lines on draft d1 and a default VAT of 20. The stock
// tests further down build on it.
class IncomingInvoiceItemsTest : public test::InvoiceFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines after it already use the backend and the
        // locator.
        InvoiceFixture::SetUp();
        backend.onJson("GET", "/api/app/stock-query", test::pagedJson({}));
        // Two lines are enough to tell a loaded list from an emptied one; the tests compare
        // itemCount() with 2 and 0.
        backend.onJson(
            "GET", incomingInvoiceItemsItemsPath,
            test::listJson({R"({"id":"l1","name":"Un"})", R"({"id":"l2","name":"Şeker"})"}));
        locator.get<AppSettingsStore>().setDefaultVatPercent(20);
    }
    void TearDown() override
    {
        // The draft id is cleared while the fixture is still up, so it has to come before the base
        // TearDown.
        store().setIncomingInvoiceDraftId(std::nullopt);
        InvoiceFixture::TearDown();
    }
    // Tests write through one call and read through the next, so they depend on the locator
    // handing back the same view model within a test.
    IncomingInvoiceItemViewModel &items() { return locator.get<IncomingInvoiceItemViewModel>(); }
    ApiClient &api() { return locator.get<ApiClient>(); }
};

} // namespace

TEST_F(IncomingInvoiceItemsTest, ANewLineStartsWithOneAdetAndTheDefaultVat)
{
    // Before the units were ever loaded the line has no unit; they load in the same step.
    store().setIncomingInvoiceDraftId(std::string("d1"));
    // awaitTask runs the coroutine to its end and lets its exception through, which the failure
    // tests below rely on. Everything checked after it has therefore already settled.
    test::awaitTask(items().initItemForm());
    auto &line = items().invoiceItemBuilder();
    EXPECT_EQ(line.quantity(), 1.0);
    EXPECT_EQ(line.vatPercent(), 20.0);
    // The unit is empty although the units request has been sent by now: the new line is made
    // before that answer is in, and it is not filled in afterwards.
    EXPECT_EQ(line.measureUnitId(), "");
    EXPECT_EQ(sent("GET", unitsPath), 1u);
    EXPECT_EQ(items().itemCount(), 2);
    EXPECT_TRUE(items().canChangeMesaurementUnit());

    // Once they are in, "Adet" is the unit.
    items().setCanChangeMesaurementUnit(false);
    test::awaitTask(items().initItemForm());
    EXPECT_EQ(items().invoiceItemBuilder().measureUnitId(), "u-adet");
    EXPECT_EQ(items().invoiceItemBuilder().quantity(), 1.0);
    EXPECT_TRUE(items().canChangeMesaurementUnit());
}

TEST_F(IncomingInvoiceItemsTest, WithoutADraftTheLinesEmptyWithoutARequest)
{
    // The list is first filled with two lines, so the later count of 0 shows that the form cleared
    // it and not that it had never been loaded.
    store().setIncomingInvoiceDraftId(std::string("d1"));
    test::awaitTask(items().loadInvoiceItems(std::string("d1")));
    ASSERT_EQ(items().itemCount(), 2);
    store().setIncomingInvoiceDraftId(std::nullopt);
    // Drops the request made by the load above; without this the count of 0 at the end could not
    // hold.
    backend.clearRequests();
    test::awaitTask(items().initItemForm());
    EXPECT_EQ(items().itemCount(), 0);
    EXPECT_EQ(sent("GET", incomingInvoiceItemsItemsPath), 0u);
}

TEST_F(IncomingInvoiceItemsTest, AFailedLineFetchIsShownAndFailsTheFormAfterTheNewLine)
{
    store().setIncomingInvoiceDraftId(std::string("d1"));
    // Registering the same method and path again replaces the set-up's answer. The last argument
    // is the HTTP status.
    backend.onJson("GET", incomingInvoiceItemsItemsPath,
                   R"({"error":{"message":"Kalemler alınamadı"}})", 400);
    // A quantity of 7 marks the old line. Reading 1.0 after the exception shows that the new line
    // was started even though the fetch of the stored lines failed.
    items().invoiceItemBuilder().setQuantity(7);
    EXPECT_ANY_THROW(test::awaitTask(items().initItemForm()));
    EXPECT_EQ(message(), "Kalemler alınamadı");
    EXPECT_EQ(items().invoiceItemBuilder().quantity(), 1.0);

    // An answer without data is an empty list.
    backend.onJson("GET", incomingInvoiceItemsItemsPath, test::okJson);
    test::awaitTask(items().loadInvoiceItems(std::string("d1")));
    EXPECT_EQ(items().itemCount(), 0);
}

// Each case runs one API call and compares the whole query text, so a missing key, an extra key or
// a changed order fails it. Arguments left out or given as nullopt must add no key at all.
TEST_F(IncomingInvoiceItemsTest, LookupsSendTheirGivenKeysInTheirOrder)
{
    struct Case
    {
        // Printed with a failed check, since all cases share the same assertions.
        const char *name;
        QString path;
        QString query;
        // The callables are coroutine lambdas that capture by reference. A coroutine reaches its
        // captures through the closure object, so the closure must outlive the task; here it is
        // kept in `cases` until awaitTask returns.
        std::function<QCoro::Task<>()> call;
    };
    // Made outside the coroutines: GCC cannot build a braced list inside one.
    const api::List<api::StockTypes> stockTypes(
        std::vector {api::StockTypes::Goods, api::StockTypes::Services});
    const api::List<api::PaymentReceiptTypes> receiptTypes(
        std::vector {api::PaymentReceiptTypes::Proceed, api::PaymentReceiptTypes::Payment});
    const std::vector<Case> cases {
        {"stock search without choices", "/api/app/stock-query",
         "IncludePrice=true&Sorting=name&SkipCount=40&MaxResultCount=20",
         [&]() -> QCoro::Task<> {
             co_await api().group<StockQueryApi>().getStocks(true, "name", 40, 20);
         }},
        {"stock search with all", "/api/app/stock-query",
         "Name=Un&CriteriaStr=un&CompanyId=c1&Types=10&Types=20&VatPercent=0.2&IsActive=true&"
         "IncludePrice=true&Sorting=name&SkipCount=0&MaxResultCount=20",
         [&]() -> QCoro::Task<> {
             // The query order is not the argument order: the name and filters come last in the
             // call but ahead of IncludePrice in the query. The list becomes one Types key per
             // entry, and 0.2 is sent as a fraction.
             co_await api().group<StockQueryApi>().getStocks(true, "name", 0, 20, std::string("Un"),
                                                             std::string("un"), std::string("c1"),
                                                             stockTypes, 0.2, true);
         }},
        {"act balances without an act", "/api/app/act-balance", "CompanyPeriodId=p1",
         [&]() -> QCoro::Task<> {
             co_await api().group<ActBalanceApi>().getActBalances(std::nullopt, std::string("p1"));
         }},
        {"receipts of one invoice", "/api/app/payment-receipt",
         "CompanyPeriodId=p1&CompanyId=c1&InvoiceId=i1",
         [&]() -> QCoro::Task<> {
             // The arguments are positional, so each nullopt holds the place of one filter. Only
             // the first three are given, and only three keys appear.
             co_await api().group<PaymentReceiptApi>().getPaymentReceipts(
                 std::string("p1"), std::string("c1"), std::string("i1"), std::nullopt,
                 std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt, std::nullopt);
         }},
        {"receipts of both kinds", "/api/app/payment-receipt", "ReceiptType=10&ReceiptType=20",
         [&]() -> QCoro::Task<> {
             // The receipt types are the ninth argument. Miscounting the nullopts before it would
             // put the list in another filter's place.
             co_await api().group<PaymentReceiptApi>().getPaymentReceipts(
                 std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt, std::nullopt, receiptTypes, std::nullopt, std::nullopt,
                 std::nullopt);
         }},
        {"currency rates", "/api/app/definitions/currency-rates", QString(),
         [&]() -> QCoro::Task<> { co_await api().group<DefinitionsApi>().getCurrencyRates(); }},
        {"vat rates", "/api/app/definitions/vat-rates", QString(),
         [&]() -> QCoro::Task<> { co_await api().group<DefinitionsApi>().getVatRates(); }},
        {"bank accounts", "/api/app/bank-account", "CompanyId=c1&Disabled=false",
         [&]() -> QCoro::Task<> {
             // A false is a given value and is sent as Disabled=false; only an absent option drops
             // its key.
             co_await api().group<BankAccountApi>().getBankAccounts(std::string("c1"), false);
         }},
        {"warehouses without deactivated", "/api/app/warehouse",
         "companyId=c1&includeDeactivated=false",
         [&]() -> QCoro::Task<> {
             co_await api().group<WarehouseApi>().getWarehouses(false, std::string("c1"));
         }},
    };
    for (const Case &entry : cases) {
        backend.onJson("GET", entry.path, test::okJson);
        // The two stock searches share a path, as do the two receipt cases, so earlier requests
        // are removed before the current one is looked up.
        backend.clearRequests();
        test::awaitTask(entry.call());
        const auto request = only("GET", entry.path);
        EXPECT_EQ(queryOf(request).join(u'&'), entry.query) << entry.name;
        EXPECT_TRUE(request.body.isEmpty()) << entry.name;
    }
}

namespace {

const QString searchPath = QStringLiteral("/api/app/stock-price-list/search-price-list");
const QString balancePath = QStringLiteral("/api/app/stock/balance");

// Builds one price of stock s1. The type decides whether it counts as a purchase price: the cases
// below expect pt-buy prices to be used and pt-sale ones to be passed over, even when marked as
// default.
api::StockPriceDto priceOf(const char *id, const char *type, std::int64_t currency, double price,
                           bool isDefault = false, const char *unit = "u-kg")
{
    return api::StockPriceDtoBuilder()
        .setId(id)
        .setStockId("s1")
        .setStockPriceTypeId(type)
        .setCurrencyId(currency)
        .setUnitPrice(price)
        .setMeasureUnitId(unit)
        .setIsDefault(isDefault)
        .build();
}

// Builds stock s1 with the given prices, which may be none. The ÖTV is given in whole percent
// here: 18 on the stock is expected as 0.18 on the line.
api::StockDto stockWith(std::vector<api::StockPriceDto> prices, double otvPercent = 0)
{
    return api::StockDtoBuilder()
        .setId("s1")
        .setName("Fındık İçi")
        .setCode("FND-01")
        .setVatPercent(0.01)
        .setOtvPercent(otvPercent)
        .setMeasureUnitId("u-kg")
        .setPrices(api::ListBuilder<api::StockPriceDto>(api::List<api::StockPriceDto>(prices)))
        .build();
}

// Builds the JSON of one supplier price list holding stock s1. Each arg() call replaces every
// occurrence of the lowest remaining marker, so the calls must stay in the order id, price, stock
// price id. The embedded stock price of 12.5 is what a price of 0 falls back to.
QString specialPrice(const char *id, double price, const char *stockPriceId = "p-list")
{
    return QStringLiteral(R"({"id":"%1","name":"Tedarikçi listesi %1","type":20,)"
                          R"("item":{"id":"it-%1","stockId":"s1","stockPriceId":"%3",)"
                          R"("price":%2,"discountPercent":0.1,"stockName":"Fındık İçi",)"
                          R"("stockPrice":{"id":"%3","unitPrice":12.5,"currencyId":949}}})")
        .arg(QString::fromLatin1(id))
        .arg(price)
        .arg(QString::fromLatin1(stockPriceId));
}

// The line filled from a stock on a draft of supplier a1, with the day's USD and EUR rates.
class IncomingItemStockTest : public IncomingInvoiceItemsTest
{
protected:
    void SetUp() override
    {
        // Runs the parent set-up first, then registers the answers before the loads that need
        // them.
        IncomingInvoiceItemsTest::SetUp();
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"code":"TRY","symbol":"₺","symbolName":"TL"},)"
                       R"({"id":840,"code":"USD","symbol":"$","symbolName":"Dolar"},)"
                       R"({"id":978,"code":"EUR","symbol":"€","symbolName":"Euro"}])");
        backend.onJson("GET", "/api/app/definitions/currency-rates",
                       R"({"data":[{"currencyId":840,"currencyCode":"USD","forexSelling":32.5},)"
                       R"({"currencyId":978,"currencyCode":"EUR","forexSelling":35.0}]})");
        // Empty defaults for the two requests a stock selection makes; a test that wants special
        // prices or a failure registers its own search answer.
        backend.onJson("GET", balancePath, test::pagedJson({}, 0));
        backend.onJson("POST", searchPath, test::listJson({}));
        auto &definitions = locator.get<DefinitionStore>();
        // Currencies, rates, units, VAT rates and price types are loaded here, ahead of a test's
        // clearRequests(), so these requests do not enter its count.
        test::awaitTask(definitions.getCurrencies());
        test::awaitTask(definitions.getCurrencyRate());
        test::awaitTask(definitions.getMeasureUnits());
        test::awaitTask(definitions.getVATPercents());
        test::awaitTask(locator.get<StockStore>().getStockPriceTypeList());
        // The default invoice is in lira at rate 1; a test calls onInvoice() again for another
        // currency.
        onInvoice(949, 1);
        store().setIncomingInvoiceDraftId(std::string("d1"));
    }
    void onInvoice(std::int64_t currency, double rate)
    {
        // The header being typed names the supplier; the invoice read last may be another's.
        locator.get<IncomingInvoiceViewModel>().incomingInvoiceDraftBuilder().setActId("a1");
        // The selected invoice carries supplier a0 while the draft has a1, so the a1 expected in
        // the search body can only come from the draft.
        store().setSelectedInvoice(api::InvoiceDtoBuilder()
                                       .setId("d1")
                                       .setActId("a0")
                                       .setCurrencyId(currency)
                                       .setCurrencyExchangeRate(rate)
                                       .build());
    }
    void select(const api::StockDto &stock)
    {
        // The stock is put in the store's list before it is selected, so both hold the same stock.
        // Selecting starts the line again at quantity 1, so a test sets its own quantity after
        // this call.
        locator.get<StockStore>().setStockList({stock});
        test::awaitTask(items().selectStock(stock));
    }
    QString shown(const char *key) { return items().line().value(key).toString(); }
};

} // namespace

TEST_F(IncomingItemStockTest, AStockFillsTheLineWithItsPurchasePriceOrItsOneSpecialPrice)
{
    struct Case
    {
        // The expected outcome of one selection. A nullopt means that the line must hold no such
        // value, which is different from 0.
        const char *what;
        std::vector<api::StockPriceDto> prices;
        QStringList specials;
        std::optional<std::string> priceId;
        std::optional<double> unitPrice;
        std::optional<double> discount;
        int specialCount = 0;
    };
    const std::vector<Case> cases {
        {"the default purchase price",
         {priceOf("p-sale", "pt-sale", 949, 900, true), priceOf("p-a", "pt-buy", 949, 600),
          priceOf("p-b", "pt-buy", 949, 610, true)},
         {},
         "p-b",
         610.0,
         std::nullopt},
        {"the first purchase price without a default",
         {priceOf("p-sale", "pt-sale", 949, 900, true), priceOf("p-a", "pt-buy", 949, 600)},
         {},
         "p-a",
         600.0,
         std::nullopt},
        {"no purchase price",
         {priceOf("p-sale", "pt-sale", 949, 900, true)},
         {},
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"one special price of 0 takes its stock price and discount",
         {priceOf("p-b", "pt-buy", 949, 610, true)},
         {specialPrice("pl1", 0)},
         "p-list",
         12.5,
         0.1,
         1},
        {"two special prices wait to be picked",
         {priceOf("p-b", "pt-buy", 949, 610, true)},
         {specialPrice("pl1", 0), specialPrice("pl2", 14.75)},
         "p-b",
         610.0,
         std::nullopt,
         2},
    };
    for (const Case &entry : cases) {
        backend.onJson("POST", searchPath, test::listJson(entry.specials));
        // Leaves a typed name and a quantity of 7 behind, so that the name and the 1.0 checked
        // below must come from the selection and not from an untouched line.
        items().renameItem(QStringLiteral("önceki"));
        items().invoiceItemBuilder().setQuantity(7.0);
        backend.clearRequests();
        select(stockWith(entry.prices, 18));
        auto &line = items().invoiceItemBuilder();
        EXPECT_EQ(line.stockId(), "s1") << entry.what;
        EXPECT_EQ(line.stockPriceId(), entry.priceId) << entry.what;
        EXPECT_EQ(line.unitPrice(), entry.unitPrice) << entry.what;
        EXPECT_EQ(line.discountPercent(), entry.discount) << entry.what;
        EXPECT_EQ(line.quantity(), 1.0) << entry.what;
        EXPECT_EQ(line.otvPercent(), 0.18) << entry.what;
        EXPECT_EQ(line.name(), "Fındık İçi") << entry.what;
        // While a stock fills the line its unit is fixed; renaming the line, further down, makes
        // the unit changeable again.
        EXPECT_FALSE(items().canChangeMesaurementUnit()) << entry.what;
        EXPECT_EQ(items().line().value("specialPricesCount").toInt(), entry.specialCount)
            << entry.what;
        // The balances first, then the supplier's price lists of the stock.
        const auto sent = backend.requests();
        // This `sent` is the local request list and hides the fixture's counting helper of the
        // same name. The assertion stops the test before the list is indexed.
        ASSERT_EQ(sent.size(), 2u) << entry.what;
        EXPECT_EQ(sent[0].path, balancePath) << entry.what;
        EXPECT_EQ(sent[1].path, searchPath) << entry.what;
        const auto body = boost::json::parse(sent[1].body.toStdString()).as_object();
        EXPECT_EQ(body.at("stockId"), "s1") << entry.what;
        EXPECT_EQ(body.at("actId"), "a1") << entry.what;
        EXPECT_EQ(body.at("companyId"), "c1") << entry.what;
    }
    // From here on the test continues with the state of the last case, the one with two special
    // prices, so that case must stay last.
    EXPECT_EQ(shown("specialPricesText"),
              KitLocale::translate(QStringLiteral("special_prices")) + " (2)");

    // The second special price picked: its own price, rounded to cents, and its discount.
    items().openSpecialPrices();
    ASSERT_TRUE(modals().top());
    const QVariantList rows = items().specialPriceRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].toMap().value("price").toDouble(), 14.75);
    // The index is zero-based, so 1 picks pl2. Both lists carry p-list as stock price id, so it is
    // the 14.75 that proves which one was taken. Picking also closes the sheet.
    items().pickSpecialPrice(1);
    EXPECT_FALSE(modals().top());
    EXPECT_EQ(items().invoiceItemBuilder().unitPrice(), 14.75);
    EXPECT_EQ(items().invoiceItemBuilder().stockPriceId(), "p-list");
    EXPECT_EQ(items().invoiceItemBuilder().discountPercent(), 0.1);

    // A typed name frees the line from the stock.
    items().renameItem(QStringLiteral("Fındık İçi (açık)"));
    EXPECT_FALSE(items().invoiceItemBuilder().stockId());
    EXPECT_FALSE(items().invoiceItemBuilder().stockPriceId());
    EXPECT_TRUE(locator.get<StockStore>().stockPriceDefinitionList().isEmpty());
    EXPECT_TRUE(items().canChangeMesaurementUnit());
    EXPECT_FALSE(items().line().value("hasStock").toBool());
}

// The bar multiplies by the price currency's rate divided by the invoice's rate. For USD on EUR
// that is 32.5 / 35 = 0.92857, shown as 0,9286, and 100 becomes 92,86. Lira counts as 1, so 1 / 35
// gives 0,0286 and 2,86.
TEST_F(IncomingItemStockTest, APriceInAForeignCurrencyTakesTheDaysRateAndTheBarConverts)
{
    struct Case
    {
        const char *what;
        std::int64_t invoiceCurrency;
        double invoiceRate;
        std::int64_t priceCurrency;
        // The rate kept on the line itself. It is absent for a lira price, although the bar still
        // converts that one, and for a price already in the invoice's currency.
        std::optional<double> rate;
        const char *bar;
    };
    const std::vector<Case> cases {
        {"USD on a TRY invoice", 949, 1, 840, 32.5, "100,00 USD x 32,5000 => 3.250,00 TL"},
        {"USD on a EUR invoice", 978, 35.0, 840, 32.5, "100,00 USD x 0,9286 => 92,86 EUR"},
        {"TRY on a EUR invoice", 978, 35.0, 949, std::nullopt, "100,00 TL x 0,0286 => 2,86 EUR"},
        {"the invoice's own currency", 978, 35.0, 978, std::nullopt, "100,00 EUR"},
    };
    for (const Case &entry : cases) {
        onInvoice(entry.invoiceCurrency, entry.invoiceRate);
        select(stockWith({priceOf("p-b", "pt-buy", entry.priceCurrency, 50, true)}));
        // Set after the selection, which resets the quantity to 1. Two at 50 without VAT make the
        // round 100,00 that each bar starts with.
        items().invoiceItemBuilder().setQuantity(2.0).setVatPercent(0.0);
        EXPECT_EQ(items().invoiceItemBuilder().currencyExchangeRate(), entry.rate) << entry.what;
        EXPECT_EQ(items().line().value("showsRate").toBool(), entry.rate.has_value()) << entry.what;
        EXPECT_EQ(shown("totalBar"), QString::fromUtf8(entry.bar)) << entry.what;
    }

    // A rate typed in the field or picked in the rate sheet is the line's; an emptied field
    // clears it.
    onInvoice(949, 1);
    select(stockWith({priceOf("p-b", "pt-buy", 840, 50, true)}));
    // The field text uses a decimal comma, so "33,1" has to be read as 33.1.
    items().setRateText(QStringLiteral("33,1"));
    EXPECT_EQ(items().invoiceItemBuilder().currencyExchangeRate(), 33.1);
    // A picked rate is rounded to four decimals: 35.12346 becomes 35.1235 in the line, not just in
    // the shown text.
    items().pickCurrencyRate(35.12346);
    EXPECT_EQ(items().invoiceItemBuilder().currencyExchangeRate(), 35.1235);
    EXPECT_EQ(shown("rate"), "35,1235");
    items().setRateText(QString());
    EXPECT_FALSE(items().invoiceItemBuilder().currencyExchangeRate());

    // Another of the stock's prices, in lira: its unit and price, and no rate.
    items().applyStockPrice(priceOf("p-try", "pt-buy", 949, 1800, false, "u-adet"));
    EXPECT_EQ(items().invoiceItemBuilder().stockPriceId(), "p-try");
    EXPECT_EQ(items().invoiceItemBuilder().unitPrice(), 1800.0);
    EXPECT_EQ(items().invoiceItemBuilder().measureUnitId(), "u-adet");
    EXPECT_FALSE(items().invoiceItemBuilder().currencyExchangeRate());
    EXPECT_FALSE(items().line().value("showsRate").toBool());
}

TEST_F(IncomingItemStockTest, AFailedPriceListLoadIsShownAndKeepsTheTypedLine)
{
    // A typed name and price stand in the line before the selection, so any partial fill by the
    // failing selectStock() would show in the checks below.
    items().renameItem(QStringLiteral("Elle yazılan"));
    items().invoiceItemBuilder().setUnitPrice(42.0);
    backend.onJson("POST", searchPath, R"({"error":{"message":"Fiyat listesi alınamadı"}})", 400);
    const auto stock = stockWith({priceOf("p-b", "pt-buy", 949, 610, true)});
    locator.get<StockStore>().setStockList({stock});
    // The error reaches the caller as well as the shown message, and the line must stay free of
    // the stock with its unit still changeable.
    EXPECT_ANY_THROW(test::awaitTask(items().selectStock(stock)));
    EXPECT_EQ(message(), "Fiyat listesi alınamadı");
    EXPECT_EQ(items().invoiceItemBuilder().name(), "Elle yazılan");
    EXPECT_EQ(items().invoiceItemBuilder().unitPrice(), 42.0);
    EXPECT_FALSE(items().invoiceItemBuilder().stockId());
    EXPECT_TRUE(items().canChangeMesaurementUnit());
}

// A stock without a purchase price takes the typed price in the invoice's currency, and a
// converted total shows, and is spelled, as the rounded figure the invoice carries.
TEST_F(IncomingItemStockTest, ATypedPriceIsNotConvertedAndAConvertedTotalIsTheRoundedOne)
{
    onInvoice(840, 32.5);
    // Without any price there is no price currency to convert from. 100 x 2 plus 20% VAT gives 240
    // in USD, and the invoice's rate of 32.5 plays no part.
    select(stockWith({}));
    items().invoiceItemBuilder().setUnitPrice(100.0).setQuantity(2.0).setVatPercent(0.2);
    EXPECT_DOUBLE_EQ(items().lineTotal(), 240);
    EXPECT_EQ(shown("totalBar"), QString::fromUtf8("240,00 USD"));

    // 100 $ on a EUR invoice at 35: 92,857… shows as 92,86 and is spelled so.
    onInvoice(978, 35.0);
    select(stockWith({priceOf("p-b", "pt-buy", 840, 50, true)}));
    items().invoiceItemBuilder().setQuantity(2.0).setVatPercent(0.0);
    // 100 x 32.5 / 35 is 92.857…, and lineTotal() itself returns 92.86, so the rounding belongs to
    // the figure and not just to its display.
    EXPECT_DOUBLE_EQ(items().lineTotal(), 92.86);
    EXPECT_EQ(shown("amountInWords"), amountInWordsTr(92.86, "Euro", ""));
}

// A row of the items step: the invoice currency's code on its amounts, the VAT to three decimals
// of its own, and one line of the discount, ÖTV and withholding parts whose amounts are not 0.
TEST_F(IncomingItemStockTest, ARowShowsItsLineInTheInvoicesCurrencyCode)
{
    onInvoice(978, 35);
    // Only the three amounts vary; the percentages and the withholding code stay set in each case.
    // The amounts are not worked out from the rest: 15% of 2 x 1.25 would be 0.375, yet the row is
    // expected to show the 0,33 it was given.
    const auto line = [](double discount, double otv, double tevkifat) {
        return api::InvoiceItemDtoBuilder()
            .setId(std::string("l1"))
            .setName(std::string("Fındık İçi"))
            .setQuantity(2)
            .setMeasureUnitId(std::string("u-none"))
            .setUnitPrice(1.25)
            .setCurrencySymbol(std::string("€"))
            .setVatPercent(0.2)
            .setVatPrice(0.434)
            .setDiscountPercent(0.15)
            .setDiscountPrice(discount)
            .setOtvPercent(0.18)
            .setOtvPrice(otv)
            .setTevkifatCode(std::string("601"))
            .setTevkifatRatio(0.4)
            .setTevkifatPrice(tevkifat)
            .setTotal(2.6)
            .build();
    };
    // The expected texts are made from the same translated templates the row uses, so rewording a
    // translation does not break the test as long as the @ markers remain.
    const QString discount = KitLocale::translate(QStringLiteral("invoice_discount_percent"))
                                 .replace("@DISCOUNT", "15,00")
                                 .replace("@PRICE", "0,33 EUR");
    const QString otv = KitLocale::translate(QStringLiteral("invoice_otv_percent"))
                            .replace("@OTV", "18,00")
                            .replace("@PRICE", "0,39 EUR");
    const QString tevkifat = KitLocale::translate(QStringLiteral("invoice_tevkifat_percent"))
                                 .replace("@TEVKIFAT", "601")
                                 .replace("@PERCENT", "40,00")
                                 .replace("@PRICE", "0,17 EUR");
    struct Case
    {
        const char *what;
        double discount, otv, tevkifat;
        // The parts are joined by " - " after a leading "- ". A part with amount 0 is left out
        // even though its percentage is set, and with no parts the text is empty, without a lone
        // dash.
        QString extra;
    };
    const Case cases[] = {
        {"all three", 0.33, 0.39, 0.17, "- " + discount + " - " + otv + " - " + tevkifat},
        {"only the ÖTV", 0, 0.39, 0, "- " + otv},
        {"none", 0, 0, 0, QString()},
    };
    for (const auto &c : cases) {
        // The list is set directly, so no request is involved and the row depends only on this
        // line, the selected invoice and the loaded definitions.
        items().setInvoiceItemList(
            api::List<api::InvoiceItemDto>(std::vector {line(c.discount, c.otv, c.tevkifat)}));
        const QVariantList rows = items().itemCards();
        ASSERT_EQ(rows.size(), 1) << c.what;
        const QVariantMap row = rows[0].toMap();
        // The unit price with the line's own symbol; the taxes with the invoice's code.
        EXPECT_EQ(row.value("quantityLine").toString(), "2,00000 Adet X 1,25 € ") << c.what;
        // The VAT amount of 0.434 is shown as 0,43 with the invoice's code, while its percentage
        // goes through formatRatePercent().
        EXPECT_EQ(row.value("vatLine").toString(),
                  "- "
                      + KitLocale::translate(QStringLiteral("vat"))
                            .replace("@VAT", formatRatePercent(0.2))
                            .replace("@PRICE", "0,43 EUR"))
            << c.what;
        EXPECT_EQ(row.value("extraLine").toString(), c.extra) << c.what;
        EXPECT_EQ(row.value("code").toString(), "EUR") << c.what;
        // The total is passed on as the number the line carries, 2.6, in all three cases, so it
        // does not follow the changing parts.
        EXPECT_DOUBLE_EQ(row.value("total").toDouble(), 2.6) << c.what;
    }
}
