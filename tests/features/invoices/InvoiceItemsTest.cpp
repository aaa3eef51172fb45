/*
 * Drives the invoice line editor through its view models and reads back three things: the text the
 * form shows, the requests a fake backend received and the messages that appeared. A test usually
 * registers answers, picks an invoice type and scenario, puts a line into the editor, saves or
 * checks it and then compares. The view models and stores come from one service locator, so the
 * draft, the selected invoice and the edited line are shared state that each table round has to
 * set again. Answers must be registered before the step that requests them, because a save goes on
 * to reload the draft by itself. The plain tests on export rules and item cards call functions
 * directly and need neither backend nor draft.
 */
#include "tests/features/invoices/InvoiceFixture.h"
#include "tests/support/SecondForm.h"
#include "tests/support/Settled.h"

#include "api/records/invoice/TaxExemptReasonCodeLists.h"
#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/lines/ExportLineRule.h"
#include "features/invoices/lines/OutgoingInvoiceItemDeliveryViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemPricingViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemRecords.h"
#include "features/invoices/lines/OutgoingInvoiceItemTaxesViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceLine.h"
#include "features/invoices/lines/QuickOtherTaxesViewModel.h"
#include "features/invoices/lines/QuickTaxExemptsViewModel.h"
#include "features/invoices/lines/QuickTevkifatViewModel.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockStore.h"
#include "platform/KitLocale.h"
#include "ui_kit/format/FixedPoint.h"
#include "ui_kit/format/LineTotal.h"
#include "ui_kit/format/NumberFormat.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

using namespace brantel;
using api::InvoiceScenarios;
using api::InvoiceTypes;
using brantel::test::FakeBackend;

namespace {

// New and changed lines share this path; POST or PUT is what tells them apart, so expectations
// name the method together with the path.
const QString invoiceItemsItemPath = QStringLiteral("/api/app/outgoing-invoice/item");
const QString invoiceItemsItemsPath = QStringLiteral("/api/app/invoice-query/d1/invoice-items");
// The draft id d1 is written into both read paths. openDraftD1() and selectInvoice() have to keep
// that id, or the reloads would ask for paths that have no answer here.
const QString invoiceItemsDraftPath = QStringLiteral("/api/app/invoice-query/d1/invoice-by-id");

// Looks the key up when called, so an expected text follows whichever translator is installed at
// that moment and the test need not spell out the wording.
QString tr(const char *key)
{
    return KitLocale::translate(QString::fromLatin1(key));
}

// Returns the object by value because the parsed document is a temporary that ends with the
// statement. A body that is not JSON makes parse() throw, and at() on a missing field throws as
// well, so either one ends the test with an exception and not with a plain mismatch.
boost::json::object invoiceItemsBodyOf(const FakeBackend::Request &request)
{
    return boost::json::parse(request.body.toStdString()).as_object();
}

// The extra fields land directly behind the currency id, so a non-empty argument has to begin with
// a comma: ,"total":240 gives "currencyId":949,"total":240}. An empty argument leaves a complete
// object without any totals. Type and scenario are fixed at 10 and 100; a test that needs others
// replaces that piece of the text.
QByteArray draftJson(const QString &totals)
{
    return test::dataJson(QStringLiteral(R"({"id":"d1","status":10,"direction":20,"type":10,)"
                                         R"("scenario":100,"currencyId":949%1})")
                              .arg(totals));
}

// The line editor against the fake backend, on draft d1 of a sales invoice in TRY, with the
// warehouse w1 of the header step.
class InvoiceItemsTest : public test::InvoiceFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the answers, then the loads that use them, and the
        // draft last. Moving an awaited load above its answer would send the request before the
        // backend knows what to reply.
        InvoiceFixture::SetUp();
        answerLineLoads();
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"name":"Türk Lirası","code":"TRY","symbol":"₺",)"
                       R"("symbolName":"TL","symbolNameDecimal":"KR"},)"
                       R"({"id":840,"name":"Amerikan Doları","code":"USD","symbol":"$",)"
                       R"("symbolName":"Dolar","symbolNameDecimal":"Sent"},)"
                       R"({"id":978,"name":"Euro","code":"EUR","symbol":"€",)"
                       R"("symbolName":"Euro","symbolNameDecimal":"Sent"}])");
        // Rates are lira for one unit of the currency. The line total table uses the same two
        // figures, so a dollar price on a euro invoice converts at 32.5 / 35.25.
        backend.onJson("GET", "/api/app/definitions/currency-rates",
                       R"({"data":[{"currencyId":840,"currencyCode":"USD","forexSelling":32.5},)"
                       R"({"currencyId":978,"currencyCode":"EUR","forexSelling":35.25}]})");
        // From here on the answers are mostly empty lists, enough for the form's reads to succeed.
        // A test that needs content registers the same method and path again with its own data.
        backend.onJson("GET", invoiceItemsItemsPath, test::listJson({}));
        backend.onJson("GET", invoiceItemsDraftPath, draftJson({}));
        backend.onJson("GET", "/api/app/stock-query", test::pagedJson({}, 0));
        backend.onJson("GET", "/api/app/stock/balance", test::pagedJson({}, 0));
        backend.onJson("GET", "/api/app/stock-measurement-conversion/by-stock-id/*",
                       test::listJson({}));
        backend.onJson("POST", "/api/app/stock-price-list/search-price-list", test::listJson({}));
        backend.onJson("GET", "/api/app/warehouse", test::listJson({}));
        // These loads are awaited so that currencies, rates and units are in the definition store
        // before a test body starts. A test that changes one of these answers later has to load it
        // again itself.
        test::awaitTask(definitions().getCurrencies());
        test::awaitTask(definitions().getCurrencyRate());
        test::awaitTask(definitions().getMeasureUnits());
        openDraftD1();
    }

    // Draft d1 of a sales invoice in TRY for act a1, from warehouse w1.
    void openDraftD1()
    {
        // The invoice is held in three places: the draft id and the selected invoice in the store,
        // and the outgoing builder with its act, currency and rate. selectInvoice() touches only
        // the second, so a test that moves to another currency sets the builder's currency and
        // rate as well.
        store().setOutgoingInvoiceDraftId("d1");
        selectInvoice(InvoiceTypes::Satis, InvoiceScenarios::Temel);
        outgoing()
            .outgoingInvoiceDraftBuilder()
            .setActId("a1")
            .setCurrencyId(949)
            .setCurrencyExchangeRate(1.0);
        // This warehouse reaches the stored line even though fillLine() names none: the body of a
        // new line carries w1 as its warehouseId. The stock balance test keeps its balance under
        // the same id.
        outgoing().setSelectedWarehouse(
            api::WarehouseDtoBuilder().setId("w1").setName("Merkez Depo").build());
    }

    OutgoingInvoiceItemViewModel &items() { return locator.get<OutgoingInvoiceItemViewModel>(); }
    // Holds the line being edited together with its computed total and the form map. lineTotal is
    // a plain number that can also be assigned, which the item check test uses to place a total
    // exactly at a limit.
    OutgoingInvoiceLine &editedLine() { return locator.get<OutgoingInvoiceLine>(); }
    OutgoingInvoiceItemTaxesViewModel &taxes()
    {
        return locator.get<OutgoingInvoiceItemTaxesViewModel>();
    }
    OutgoingInvoiceItemPricingViewModel &pricingSheet()
    {
        return locator.get<OutgoingInvoiceItemPricingViewModel>();
    }
    DefinitionStore &definitions() { return locator.get<DefinitionStore>(); }
    // The builder behind the edited line, the same one that editedLine().reset() fills. Values set
    // through it bypass the form, so a test that reads the total afterwards calls updateTotal() or
    // a method that recomputes, such as removeVatFromUnitPrice().
    api::InvoiceItemCreateDtoBuilder &line() { return items().invoiceItemBuilder(); }

    // Replaces the whole selected invoice, so a total or any other figure from an earlier reload
    // is gone afterwards. The currency falls back to 949 unless it is given, also when the
    // previous call had chosen another one.
    void selectInvoice(InvoiceTypes type, InvoiceScenarios scenario, std::int64_t currency = 949)
    {
        store().setSelectedInvoice(api::InvoiceDtoBuilder()
                                       .setId("d1")
                                       .setType(type)
                                       .setScenario(scenario)
                                       .setCurrencyId(currency)
                                       .build());
    }
    // A line ready to store: 2 × 100 at 20 %.
    void fillLine()
    {
        // Without VAT this line comes to 200,00 and with it to 240,00, the two totals that many
        // tests tell apart. It has no stock, no exemption code and no discount. The reset replaces
        // the entire builder, so anything a test wants to add has to be set after this call.
        api::InvoiceItemCreateDtoBuilder builder;
        builder.setName("Zeytinyağı")
            .setMeasureUnitId("u-adet")
            .setQuantity(2.0)
            .setUnitPrice(100.0)
            .setVatPercent(0.2);
        editedLine().reset(std::move(builder));
        editedLine().updateTotal();
    }
    // The formatted text as the form shows it, already divided by the invoice's rate where that
    // applies. editedLine().lineTotal is the undivided number.
    QString shownTotal() { return editedLine().form().value("totalText").toString(); }
    // One exemption reason of each list, loaded as the item form loads them.
    void loadReasons()
    {
        // Code list 10 holds the İstisna reason 301, list 30 the İhraç Kayıtlı reason 701 and list
        // 20 the Özel Matrah reason 801. With one reason in each list, a code from the wrong list
        // can be tested simply by using another type's code.
        backend.onJson("GET", "/api/app/definitions/tax-exempt-reason",
                       R"([{"code":"301","name":"Mal ihracatı","codeList":10},)"
                       R"({"code":"701","name":"İhraç kayıtlı satış","codeList":30},)"
                       R"({"code":"801","name":"Özel matrah","codeList":20}])");
        // Awaited because validateItem() answers at once with a bool: the reasons have to be in
        // place before it is asked.
        test::awaitTask(locator.get<QuickTaxExemptsViewModel>().getTaxEtemptReasons());
    }
};

} // namespace

// The figure the item form shows is the kit's line total, divided by the invoice's rate only
// for a stock priced in another currency than the invoice's.
TEST_F(InvoiceItemsTest, LineTotalsShownAgreeWithTheKitFormula)
{
    // The line carries only a stock id and a price id. The currency of the price is found through
    // the stock in this store, so the stock has to be there with both of its prices before a line
    // refers to it.
    auto &stocks = locator.get<StockStore>();
    auto priced = [](const char *id, int currency) {
        return api::StockPriceDtoBuilder()
            .setId(id)
            .setStockId("s1")
            .setCurrencyId(currency)
            .setUnitPrice(10.0)
            .build();
    };
    stocks.setStockList(QList<api::StockDto> {
        api::StockDtoBuilder()
            .setId("s1")
            .setName("Motor yağı")
            .setPrices(api::ListBuilder<api::StockPriceDto>(api::List<api::StockPriceDto>(
                std::vector {priced("p-usd", 840), priced("p-try", 949)})))
            .build()});
    struct Case
    {
        // The fields behind the input have defaults, so a case without stock gives only a name and
        // an input and runs on a lira invoice at rate 1.
        const char *what;
        LineTotalInput input;
        std::optional<std::string> exemptCode = std::nullopt;
        std::optional<std::string> priceId = std::nullopt;
        std::int64_t invoiceCurrency = 949;
        double invoiceRate = 1;
        // What the expected total is divided by before it is formatted. It is given separately
        // from invoiceRate so that the table itself states whether a division is due.
        double divisor = 1;
        // The expected conversion text; null leaves the bar unchecked for that case.
        const char *bar = nullptr;
    };
    auto in = [](double quantity, double price, double vat) {
        LineTotalInput input;
        input.quantity = quantity;
        input.unitPrice = price;
        input.vatPercent = vat;
        return input;
    };
    std::vector<Case> cases;
    // 3 x 33.33 is 99.99, and with 20 % VAT 119.988, which does not end on two decimals, so the
    // form and the formula have to round alike.
    cases.push_back({"VAT excluded", in(3, 33.33, 0.2)});
    {
        // Here the typed 120 already contains its VAT: 100 net and 20 tax for one piece.
        Case c {"VAT included", in(1, 120, 0.2)};
        c.input.isVatIncluded = true;
        cases.push_back(c);
    }
    {
        Case c {"discount", in(7, 19.99, 0.1)};
        c.input.discountPercent = 0.15;
        cases.push_back(c);
    }
    {
        Case c {"ÖTV", in(4, 250, 0.2)};
        c.input.otvPercent = 0.25;
        cases.push_back(c);
    }
    {
        // The ratio is the share of the VAT that is withheld: 10 x 1500 is 15000, its VAT 3000, of
        // which 0.7 or 2100 is taken off, leaving 15900.
        Case c {"withholding", in(10, 1500, 0.2)};
        c.input.tevkifatRatio = 0.7;
        cases.push_back(c);
    }
    {
        // The code is written twice, once for the builder and once for the formula's input. If the
        // two differed, the form and the expected figure would be computed from different lines.
        Case c {"exemption", in(5, 80, 0.2)};
        c.exemptCode = "301";
        c.input.vatExemptCode = QStringLiteral("301");
        cases.push_back(c);
    }
    {
        // 2 x 10 with 20 % VAT is 24 dollars, and the line's own rate of 32.5 turns that into 780
        // lira. The invoice is in lira, so nothing is divided afterwards.
        Case c {"USD price on a TRY invoice", in(2, 10, 0.2)};
        c.input.currencyExchangeRate = 32.5;
        c.priceId = "p-usd";
        c.bar = "24,00 $ x 32,5000 => 780,00 ₺";
        cases.push_back(c);
    }
    {
        // The 780 lira of the case before are divided by the euro rate: 780 / 35.25 is 22,13. The
        // bar shows both steps as one rate, 32.5 / 35.25, rounded to 0,9220.
        Case c {"USD price on a EUR invoice", in(2, 10, 0.2)};
        c.input.currencyExchangeRate = 32.5;
        c.priceId = "p-usd";
        c.invoiceCurrency = 978;
        c.invoiceRate = 35.25;
        c.divisor = 35.25;
        c.bar = "24,00 $ x 0,9220 => 22,13 €";
        cases.push_back(c);
    }
    {
        // The price is in lira, so the line has no rate of its own and only the invoice's applies:
        // 24 / 35.25 is 0,68. The bar's rate is 1 / 35.25, rounded to 0,0284.
        Case c {"TRY price on a EUR invoice", in(2, 10, 0.2)};
        c.priceId = "p-try";
        c.invoiceCurrency = 978;
        c.invoiceRate = 35.25;
        c.divisor = 35.25;
        c.bar = "24,00 ₺ x 0,0284 => 0,68 €";
        cases.push_back(c);
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The rounds share one fixture, so currency and rate are written each time, for the
        // builder here and for the selected invoice below. Otherwise a case would run on what its
        // predecessor left.
        outgoing()
            .outgoingInvoiceDraftBuilder()
            .setCurrencyId(c.invoiceCurrency)
            .setCurrencyExchangeRate(c.invoiceRate);
        selectInvoice(InvoiceTypes::Satis, InvoiceScenarios::Temel, c.invoiceCurrency);
        api::InvoiceItemCreateDtoBuilder builder;
        builder.setQuantity(c.input.quantity)
            .setUnitPrice(c.input.unitPrice)
            .setVatPercent(c.input.vatPercent)
            .setDiscountPercent(c.input.discountPercent)
            .setOtvPercent(c.input.otvPercent)
            .setIsVatIncluded(c.input.isVatIncluded)
            .setTevkifatRatio(c.input.tevkifatRatio)
            .setVatExemptCode(c.exemptCode)
            .setCurrencyExchangeRate(c.input.currencyExchangeRate);
        // The stock and its price are set together or not at all. A line without them stays
        // undivided, which is why the cases without a price id keep a divisor of 1.
        if (c.priceId)
            builder.setStockId("s1").setStockPriceId(c.priceId);
        editedLine().reset(std::move(builder));
        editedLine().updateTotal();
        const double expected = calculateLineTotal(c.input);
        // The number is compared before the invoice's rate is applied and the text after it. In
        // the dollar on euro case lineTotal has to be 780 while the form reads 22,13.
        EXPECT_DOUBLE_EQ(editedLine().lineTotal, expected);
        EXPECT_EQ(shownTotal(), formatAmount(expected / c.divisor));
        if (c.bar) {
            EXPECT_EQ(editedLine().form().value("totalBar").toString(), QString::fromUtf8(c.bar));
        }
    }
}

// A stock line in TRY on a EUR invoice is divided by the invoice's rate; a rate of 0 (refused
// by the header, yet held) must not show an endless or undefined amount.
TEST_F(InvoiceItemsTest, AnInvoiceRateOfZeroShowsNoEndlessTotal)
{
    locator.get<StockStore>().setStockList(QList<api::StockDto> {
        api::StockDtoBuilder()
            .setId("s1")
            .setName("Motor yağı")
            .setPrices(api::ListBuilder<api::StockPriceDto>(
                api::List<api::StockPriceDto>(std::vector {api::StockPriceDtoBuilder()
                                                               .setId("p-try")
                                                               .setStockId("s1")
                                                               .setCurrencyId(949)
                                                               .setUnitPrice(10.0)
                                                               .build()})))
            .build()});
    outgoing().outgoingInvoiceDraftBuilder().setCurrencyId(978).setCurrencyExchangeRate(0.0);
    selectInvoice(InvoiceTypes::Satis, InvoiceScenarios::Temel, 978);
    // The two prices reach the two results a division by zero can have: 24 / 0 is infinite and 0 /
    // 0 is not a number. The form has to show the same text for both.
    for (const double price : {10.0, 0.0}) {
        api::InvoiceItemCreateDtoBuilder builder;
        builder.setQuantity(2.0)
            .setUnitPrice(price)
            .setVatPercent(0.2)
            .setStockId("s1")
            .setStockPriceId("p-try");
        editedLine().reset(std::move(builder));
        editedLine().updateTotal();
        EXPECT_EQ(shownTotal(), nonFiniteNumberText()) << price;
        const QString bar = editedLine().form().value("totalBar").toString();
        // The bar's exact wording is left open here; it is only searched for the spellings that
        // number formatting commonly gives to infinite and undefined values.
        for (const char *endless : {"Infinity", "inf", "NaN", "nan"})
            EXPECT_FALSE(bar.contains(QLatin1String(endless))) << price << " " << bar.toStdString();
        EXPECT_EQ(editedLine().amountInWords(), "") << price;
    }
}

// Covers the opposite of the stock cases: the line's own rate still multiplies, 240 x 2 = 480, but
// the euro rate is left alone. Divided by 35.25 the total would read 13,62.
TEST_F(InvoiceItemsTest, ALineWithoutStockIsNeverDividedByTheInvoiceRate)
{
    outgoing().outgoingInvoiceDraftBuilder().setCurrencyId(978).setCurrencyExchangeRate(35.25);
    fillLine();
    line().setCurrencyExchangeRate(2.0);
    editedLine().updateTotal();
    EXPECT_EQ(shownTotal(), QStringLiteral("480,00"));
    // The euro sign follows the outgoing builder, the only place this test moves to currency 978.
    // With nothing converted, the bar is the bare total without a rate or an arrow.
    EXPECT_EQ(editedLine().form().value("totalBar").toString(), QStringLiteral("480,00 €"));
    EXPECT_FALSE(editedLine().amountInWords().isEmpty());
}

// Taking 20 % VAT out of 120 leaves a unit price of 100, and the total adds the VAT back to give
// 120,00. A second removal would bring the price down to 83,33, so the exact 100 shows that it
// happened once.
TEST_F(InvoiceItemsTest, RemovingVatRecomputesOnceAndEmptyQuantityGivesZero)
{
    fillLine();
    line().setQuantity(1.0).setUnitPrice(120.0);
    taxes().removeVatFromUnitPrice();
    EXPECT_DOUBLE_EQ(line().unitPrice().value_or(-1), 100);
    EXPECT_EQ(shownTotal(), QStringLiteral("120,00"));
    // With no quantity the unit price has to become 0 and stay a number. The fallback of -1 tells
    // a price of 0 from a price that was removed.
    line().setUnitPrice(120.0).setQuantity(std::nullopt);
    taxes().removeVatFromUnitPrice();
    EXPECT_DOUBLE_EQ(line().unitPrice().value_or(-1), 0);
}

// The totals panel shows the draft as the backend last gave it; zero rows that are not always
// shown are left out and a missing figure reads 0.
TEST_F(InvoiceItemsTest, TotalsPanelShowsTheBackendsFiguresOfTheReloadedDraft)
{
    // Discount and withholding arrive as 0 and get no row. The cost with taxes is absent from the
    // answer but belongs to the rows that stay, so it reads 0,00. The figures are taken as sent
    // and not added up by the panel.
    backend.onJson("GET", invoiceItemsDraftPath,
                   draftJson(R"(,"totalPriceSum":1000,"discountPriceSum":0,"vatPriceSum":180,)"
                             R"("otvPriceSum":12.5,"tevkifatPriceSum":0,"total":1192.5)"));
    test::awaitTask(items().reloadDraftItemsAndTotals(std::string("d1")));
    QStringList shown;
    // Key and text are joined into one string for each row, so a single comparison covers which
    // rows appear, their order and their number format.
    for (const QVariant &row : items().totals().value("rows").toList())
        shown << row.toMap().value("key").toString() + u'=' + row.toMap().value("text").toString();
    EXPECT_EQ(shown,
              QStringList({"invoice_total_product_and_services_cost=1.000,00",
                           "invoice_total_vat=180,00", "invoice_total_otv=12,50",
                           "invoice_total_cost_with_taxes=0,00", "invoice_total_cost=1.192,50"}));
    // 1192.5 is spelled as 1192 TL and 50 KR, both names coming from the lira entry that SetUp()
    // registers. The space at the end belongs to the expected text.
    EXPECT_EQ(items().totals().value("amountInWords").toString(),
              QStringLiteral("BinYüzDoksanİki TL Elli KR "));
}

// Follows a save from start to end: one POST built from the edited line, then one read of the
// lines and one of the draft, whose answers fill the cards and the selected invoice.
TEST_F(InvoiceItemsTest, ANewLineIsStoredThenTheDraftIsReloaded)
{
    backend.onJson("POST", invoiceItemsItemPath, test::idJson);
    // Both read answers are registered before the save, because the save itself sends these reads
    // once the POST has succeeded. Registered later, the reloaded draft would still be the empty
    // one from SetUp().
    backend.onJson(
        "GET", invoiceItemsItemsPath,
        test::listJson({R"({"id":"it-1","invoiceId":"d1","name":"Zeytinyağı",)"
                        R"("quantity":2,"unitPrice":100,"vatPercent":0.2,"total":240})"}));
    backend.onJson("GET", invoiceItemsDraftPath, draftJson(R"(,"totalPriceSum":200,"total":240)"));
    fillLine();
    test::awaitTask(items().saveOutgoingInvoiceItem());
    const auto body = invoiceItemsBodyOf(only("POST", invoiceItemsItemPath));
    EXPECT_EQ(body.at("invoiceId"), "d1");
    EXPECT_EQ(body.at("warehouseId"), "w1");
    // fillLine() does not set this flag, yet the body carries an explicit false and does not leave
    // the field out.
    EXPECT_EQ(body.at("isVatIncluded"), false);
    EXPECT_EQ(body.at("quantity").to_number<double>(), 2);
    // A missing field and a null both count as no discount. A changed line behaves differently and
    // sends an explicit 0.
    EXPECT_FALSE(body.contains("discountPercent") && !body.at("discountPercent").is_null())
        << "a new line without a discount sends none";
    // The sales list is told once that it has to reload. An extra entry would fail here too, since
    // the whole list of calls is compared.
    EXPECT_EQ(calls, QStringList({"sales"}));
    EXPECT_EQ(sent("GET", invoiceItemsItemsPath), 1u);
    EXPECT_EQ(sent("GET", invoiceItemsDraftPath), 1u);
    ASSERT_EQ(items().itemCount(), 1);
    EXPECT_EQ(items().itemCards().at(0).toMap().value("name"), "Zeytinyağı");
    // This total comes from the reloaded draft's answer and lands in the store's selected invoice.
    // It is not the editor's own figure, which happens to be 240 as well.
    EXPECT_EQ(store().selectedInvoice()->total(), 240);
    EXPECT_FALSE(snackbars().isVisible()) << "no success message for a stored line";
}

// The stored line gives its VAT as a fraction, 0.2, but its ÖTV in percent, 18. Editing has to
// bring both to fractions, so the ÖTV goes back as 0.18. Without that step each edit would
// multiply the rate by a hundred.
TEST_F(InvoiceItemsTest, AChangedLineIsSentWithItsIdAndItsRatesAsFractions)
{
    backend.onJson("PUT", invoiceItemsItemPath, test::idJson);
    const auto stored = api::InvoiceItemDtoBuilder()
                            .setId("it-1")
                            .setInvoiceId("d1")
                            .setName("Zeytinyağı")
                            .setQuantity(2.0)
                            .setUnitPrice(100.0)
                            .setVatPercent(0.2)
                            .setOtvPercent(18.0)
                            .build();
    // Opening a stored line puts the editor into update mode. From then on the same save call
    // sends a PUT with the line's id where it would otherwise send a POST.
    test::awaitTask(items().editOutgoingInvoiceItem(stored));
    EXPECT_TRUE(items().isInvoiceItemUpdate());
    EXPECT_EQ(editedLine().form().value("saveKey"), "update");
    test::awaitTask(items().saveOutgoingInvoiceItem());
    const auto body = invoiceItemsBodyOf(only("PUT", invoiceItemsItemPath));
    EXPECT_EQ(body.at("id"), "it-1");
    EXPECT_EQ(body.at("discountPercent").to_number<double>(), 0);
    EXPECT_DOUBLE_EQ(body.at("otvPercent").to_number<double>(), 0.18);
    EXPECT_EQ(sent("POST", invoiceItemsItemPath), 0u);
}

// A refused or failed store shows its text, keeps the line and reloads nothing.
TEST_F(InvoiceItemsTest, AFailedStoreKeepsTheLineAndReloadsNothing)
{
    struct Case
    {
        const char *what;
        FakeBackend::Reply reply;
        // True where the backend supplied a text of its own, which then has to be shown word for
        // word. For a dropped connection or an unreadable answer some text must appear, but its
        // wording is left open.
        bool hasMessage;
    };
    FakeBackend::Reply refused;
    refused.body = test::refusedJson;
    refused.status = 400;
    FakeBackend::Reply refusedInEnvelope;
    // The status code is left at its default here, so the refusal can be recognised only by the
    // success flag inside the body.
    refusedInEnvelope.body = R"({"status":{"success":false,"message":"Kayıt reddedildi"}})";
    FakeBackend::Reply reset;
    reset.fault = FakeBackend::Fault::Reset;
    FakeBackend::Reply garbage;
    garbage.body = "<html>bakım</html>";
    const Case cases[] = {
        {"refusal", refused, true},
        {"envelope refusal", refusedInEnvelope, true},
        {"connection reset", reset, false},
        {"garbage answer", garbage, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Requests, list reloads and messages are cleared before each case. A message left from
        // the previous one would otherwise satisfy the check even if the current failure showed
        // nothing.
        backend.clearRequests();
        calls.clear();
        snackbars().closeAll();
        backend.on("POST", invoiceItemsItemPath, c.reply);
        fillLine();
        // The failure is shown and also thrown on to the caller, so code that awaits the save must
        // expect an exception.
        EXPECT_ANY_THROW(test::awaitTask(items().saveOutgoingInvoiceItem()));
        const QString shown = message();
        if (c.hasMessage)
            EXPECT_EQ(shown, "Kayıt reddedildi");
        else
            EXPECT_FALSE(shown.isEmpty());
        EXPECT_EQ(line().name(), std::optional<std::string>("Zeytinyağı"));
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_EQ(sent("GET", invoiceItemsItemsPath), 0u);
    }
}

// The rules run in a fixed order and the first failure decides the message: with quantity and
// price both 0 only the quantity is reported. The withholding limit is inclusive, so 1999.99 is
// refused and 2000 passes. It applies only to a line with a withholding code, which is why a total
// of 10 without one goes through. An energy charge in pieces fails on its unit.
TEST_F(InvoiceItemsTest, TheItemCheckStopsAtTheFirstFailingRule)
{
    backend.onJson("GET", "/api/app/definitions/withholding-limit-amount",
                   R"({"status":{"success":true},"data":2000})");
    test::awaitTask(definitions().getLimitAmountForTevkifat());
    struct Case
    {
        const char *what;
        InvoiceTypes type;
        double quantity, price;
        std::optional<std::string> tevkifatCode;
        double lineTotal;
        std::optional<std::string> unit;
        const char *message; // none: passes
    };
    const Case cases[] = {
        {"no quantity, no price", InvoiceTypes::Satis, 0, 0, {}, 0, "u-adet", "invalid_quantity"},
        {"no price", InvoiceTypes::Satis, 1, 0, {}, 0, "u-adet", "invalid_unit_price"},
        {"under the limit", InvoiceTypes::Tevkifat, 1, 1, "601", 1999.99, "u-adet",
         "tevkifat_limit_error"},
        {"at the limit", InvoiceTypes::Tevkifat, 1, 1, "601", 2000, "u-adet", nullptr},
        {"over the limit", InvoiceTypes::Tevkifat, 1, 1, "601", 2000.01, "u-adet", nullptr},
        {"no withholding code", InvoiceTypes::Tevkifat, 1, 1, {}, 10, "u-adet", nullptr},
        {"energy in pieces", InvoiceTypes::Charge, 1, 1, {}, 10, "u-adet", "measure_unit_error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        snackbars().closeAll();
        selectInvoice(c.type, InvoiceScenarios::Temel);
        api::InvoiceItemCreateDtoBuilder builder;
        builder.setQuantity(c.quantity)
            .setUnitPrice(c.price)
            .setTevkifatCode(c.tevkifatCode)
            .setMeasureUnitId(c.unit);
        editedLine().reset(std::move(builder));
        // Assigned directly, and after the reset, so that the total can sit exactly at the limit.
        // Calling updateTotal() here would replace it with the total of 1 x 1 and the limit cases
        // would lose their meaning.
        editedLine().lineTotal = c.lineTotal;
        EXPECT_EQ(items().validateItem(), c.message == nullptr);
        if (c.message) {
            QString wanted = tr(c.message);
            // The limit is put into the message with one decimal and a dot, not in the Turkish
            // number format of the form.
            wanted.replace(QStringLiteral("@LIMIT"), QStringLiteral("2000.0"));
            EXPECT_EQ(message(), wanted);
        }
    }
    EXPECT_EQ(sent("POST", invoiceItemsItemPath), 0u);
}

// An export line of an exempt type goes out only with an exemption reason of its type's list,
// which leaves its VAT out; without one the message names the default the company has to set,
// or, for İhraç Kayıtlı, which takes no default, the line's own reason field.
TEST_F(InvoiceItemsTest, AnExportLineWithoutAnExemptionReasonIsRefused)
{
    loadReasons();
    struct Case
    {
        InvoiceTypes type;
        std::optional<std::string> exemptCode;
        const char *message; // none: passes
        // The translation key of the reason's name, which takes the place of @REASON in the
        // expected message. It is null for the cases that pass.
        const char *reason;
    };
    const char *toSettings = "export_item_vat_exempt_code_required";
    const Case cases[] = {
        {InvoiceTypes::Istisna, std::nullopt, toSettings, "product_and_services_istisna"},
        {InvoiceTypes::OzelMatrah, std::nullopt, toSettings, "product_and_services_ozel_matrah"},
        {InvoiceTypes::Istisna, "301", nullptr, nullptr},
        {InvoiceTypes::IhracatKayitli, std::nullopt, "export_item_ihrac_reason_required",
         "product_and_services_ihrac"},
        {InvoiceTypes::IhracatKayitli, "701", nullptr, nullptr},
        // A reason of another type's list, as a stored line kept it through a type change.
        {InvoiceTypes::IhracatKayitli, "301", "export_item_ihrac_reason_required",
         "product_and_services_ihrac"},
        {InvoiceTypes::Istisna, "701", toSettings, "product_and_services_istisna"},
        // No reason belongs to a sales line; it goes as the form builds it.
        {InvoiceTypes::Satis, std::nullopt, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.exemptCode.value_or("none"));
        snackbars().closeAll();
        // The export scenario is what brings the exemption rule into play. The end of this test
        // checks the same kind of line on a basic invoice, where it passes without a reason.
        selectInvoice(c.type, InvoiceScenarios::Ihracat);
        fillLine();
        line().setVatExemptCode(c.exemptCode);
        EXPECT_EQ(items().validateItem(), c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(message(), tr(c.message).replace(QStringLiteral("@REASON"), tr(c.reason)));
        }
    }
    // The preview shows the VAT the stored line carries: none on a line of an exempt type,
    // with or without its reason, the typed VAT on the others.
    struct Preview
    {
        InvoiceTypes type;
        std::optional<std::string> exemptCode;
        bool carriesVat;
    };
    const Preview previews[] = {
        {InvoiceTypes::Istisna, "301", false},
        {InvoiceTypes::Istisna, std::nullopt, false},
        {InvoiceTypes::OzelMatrah, std::nullopt, false},
        {InvoiceTypes::IhracatKayitli, std::nullopt, false},
        {InvoiceTypes::IhracatKayitli, "701", false},
        {InvoiceTypes::Satis, std::nullopt, true},
    };
    for (const Preview &c : previews) {
        SCOPED_TRACE(testing::Message() << "preview " << int(c.type));
        selectInvoice(c.type, InvoiceScenarios::Ihracat);
        fillLine();
        line().setVatExemptCode(c.exemptCode);
        editedLine().updateTotal();
        // 200,00 is 2 x 100 alone and 240,00 includes the 20 % that fillLine() types in. The offer
        // to remove VAT has to follow the same decision, since a line without VAT has none to take
        // out.
        EXPECT_EQ(shownTotal(), c.carriesVat ? "240,00" : "200,00");
        EXPECT_EQ(taxes().taxes().value("showRemoveVat").toBool(), c.carriesVat);
    }
    // The same line on a basic invoice needs none.
    snackbars().closeAll();
    selectInvoice(InvoiceTypes::Istisna, InvoiceScenarios::Temel);
    fillLine();
    EXPECT_TRUE(items().validateItem());
    EXPECT_EQ(sent("POST", invoiceItemsItemPath), 0u);
}

// No default reason applies to İhraç Kayıtlı, so its line has a reason field on an export
// invoice too, offering the İhraç list; the line goes out as the exempt line it is, at VAT 0
// with the picked reason, and its preview and its stored card say so.
TEST_F(InvoiceItemsTest, AnExportRegisteredLinePicksItsReasonAndGoesOutAtVatZero)
{
    backend.onJson("GET", "/api/app/definitions/tax-exempt-reason",
                   R"([{"code":"301","name":"Mal ihracatı","codeList":10},)"
                   R"({"code":"701","name":"İhraç kayıtlı satış","codeList":30}])");
    struct Field
    {
        InvoiceTypes type;
        InvoiceScenarios scenario;
        bool shown;
    };
    // The reason field depends on type and scenario together. İhraç Kayıtlı has it on both kinds
    // of invoice, İstisna only on the basic one and a sales line not on the export invoice tested
    // here.
    const Field fields[] = {
        {InvoiceTypes::IhracatKayitli, InvoiceScenarios::Ihracat, true},
        {InvoiceTypes::IhracatKayitli, InvoiceScenarios::Temel, true},
        // These take the company's default reason on an export invoice.
        {InvoiceTypes::Istisna, InvoiceScenarios::Ihracat, false},
        {InvoiceTypes::OzelMatrah, InvoiceScenarios::Ihracat, false},
        {InvoiceTypes::Istisna, InvoiceScenarios::Temel, true},
        {InvoiceTypes::Satis, InvoiceScenarios::Ihracat, false},
    };
    for (const Field &c : fields) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " in " << int(c.scenario));
        selectInvoice(c.type, c.scenario);
        EXPECT_EQ(taxes().taxes().value("showExempts").toBool(), c.shown);
        EXPECT_EQ(taxes().taxes().value("showTaxes").toBool(), c.shown);
    }

    selectInvoice(InvoiceTypes::IhracatKayitli, InvoiceScenarios::Ihracat);
    // The type and scenario have to be selected before the reset, because the form picks its
    // defaults and its reason list by them.
    test::awaitTask(items().resetItemForm());
    EXPECT_FALSE(line().vatExemptCode()) << "no default applies to the type";
    EXPECT_EQ(taxes().taxes().value("exemptsHint"), "product_and_services_ihrac");
    EXPECT_EQ(taxes().taxes().value("vatMode"), "none") << "an export line has no VAT field";
    fillLine();
    const QVariantList rows = taxes().taxExemptRows();
    // Two reasons were loaded and only the one from list 30 is offered. The index given to
    // chooseTaxExempt() therefore counts the offered rows: 0 means 701 here, although 301 comes
    // first in the answer.
    ASSERT_EQ(rows.size(), 1) << "the İhraç list only";
    EXPECT_EQ(rows.at(0).toMap().value("title"), "701 - İhraç kayıtlı satış");
    taxes().chooseTaxExempt(0);
    EXPECT_EQ(line().vatExemptCode(), std::optional<std::string>("701"));
    EXPECT_EQ(taxes().taxes().value("exemptText"), "701 - İhraç kayıtlı satış");
    EXPECT_EQ(shownTotal(), "200,00") << "the preview carries no VAT";
    EXPECT_FALSE(taxes().taxes().value("showRemoveVat").toBool());

    backend.onJson("POST", invoiceItemsItemPath, test::idJson);
    backend.onJson("GET", invoiceItemsItemsPath,
                   test::listJson({R"({"id":"it-1","invoiceId":"d1","name":"Zeytinyağı",)"
                                   R"("quantity":2,"unitPrice":100,"vatPercent":0,"vatPrice":0,)"
                                   R"("vatExemptCode":"701","total":200})"}));
    // The replaced text must match draftJson() character for character. If it did not, replace()
    // would change nothing and the draft would come back with type 10 and scenario 100 in place of
    // 50 and 40.
    backend.onJson("GET", invoiceItemsDraftPath,
                   QByteArray(draftJson(R"(,"totalPriceSum":200,"total":200)"))
                       .replace(R"("type":10,"scenario":100)", R"("type":50,"scenario":40)"));
    test::awaitTask(items().saveOutgoingInvoiceItem());
    const auto body = invoiceItemsBodyOf(only("POST", invoiceItemsItemPath));
    // fillLine() typed 0.2 after the reset, so the 0 in the body comes from the save step and not
    // from an empty field.
    EXPECT_EQ(body.at("vatPercent").to_number<double>(), 0) << "stored as the exempt line it is";
    EXPECT_EQ(body.at("vatExemptCode"), "701");
    ASSERT_EQ(items().itemCount(), 1);
    EXPECT_EQ(items().itemCards().at(0).toMap().value("total").toDouble(), 200);
}

// A line of an exempt type on an export invoice, where the form has no VAT field, goes out at
// VAT 0 with its reason, new or changed. A domestic line keeps the VAT its field shows, and a
// special-base line is no exempt line.
TEST_F(InvoiceItemsTest, AnExportLineOfAnExemptTypeIsStoredAtVatZero)
{
    loadReasons();
    backend.onJson("POST", invoiceItemsItemPath, test::idJson);
    backend.onJson("PUT", invoiceItemsItemPath, test::idJson);
    // A stored export line opens with its delivery detail; these have none.
    backend.onJson("GET", "/api/app/invoice-item-delivery-detail/by-id", test::dataJson("null"));
    struct Case
    {
        InvoiceTypes type;
        InvoiceScenarios scenario;
        const char *reason;
        // The VAT expected in the request body. The line itself enters each round with 0.2, so a 0
        // here means that the save took it out.
        double storedVat;
    };
    const Case cases[] = {
        {InvoiceTypes::Istisna, InvoiceScenarios::Ihracat, "301", 0},
        {InvoiceTypes::IhracatKayitli, InvoiceScenarios::Ihracat, "701", 0},
        {InvoiceTypes::Istisna, InvoiceScenarios::Temel, "301", 0.2},
        {InvoiceTypes::OzelMatrah, InvoiceScenarios::Ihracat, "801", 0.2},
    };
    for (const Case &c : cases) {
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(c.type) << " in " << int(c.scenario)
                                            << (changed ? " changed" : " new"));
            // Needed in each round because the check below expects one write on the path, and the
            // rounds send theirs to the same one.
            backend.clearRequests();
            selectInvoice(c.type, c.scenario);
            if (changed)
                test::awaitTask(items().editOutgoingInvoiceItem(api::InvoiceItemDtoBuilder()
                                                                    .setId("it-1")
                                                                    .setInvoiceId("d1")
                                                                    .setName("Zeytinyağı")
                                                                    .setMeasureUnitId("u-adet")
                                                                    .setQuantity(2.0)
                                                                    .setUnitPrice(100.0)
                                                                    .setVatPercent(0.2)
                                                                    .setVatExemptCode(c.reason)
                                                                    .build()));
            else {
                // Starts a new line, so that no stored line from an earlier round decides the
                // method. fillLine() follows because the reset puts in defaults of its own, and
                // the reason comes last because fillLine() replaces the whole builder.
                test::awaitTask(items().resetItemForm());
                fillLine();
                line().setVatExemptCode(c.reason);
            }
            EXPECT_EQ(items().isInvoiceItemUpdate(), changed);
            test::awaitTask(items().saveOutgoingInvoiceItem());
            const auto body
                = invoiceItemsBodyOf(only(changed ? "PUT" : "POST", invoiceItemsItemPath));
            EXPECT_DOUBLE_EQ(body.at("vatPercent").to_number<double>(), c.storedVat);
            EXPECT_EQ(body.at("vatExemptCode"), c.reason);
        }
    }

    // The preview says so before the line is stored.
    selectInvoice(InvoiceTypes::Istisna, InvoiceScenarios::Ihracat);
    test::awaitTask(items().resetItemForm());
    fillLine();
    line().setVatExemptCode("301");
    editedLine().updateTotal();
    EXPECT_EQ(shownTotal(), "200,00");
}

// Nothing is sent until the dialog is confirmed. After that the delete is followed by one read of
// the lines and one of the draft, and the sales list reloads. A refused delete shows the backend's
// text and reads nothing.
TEST_F(InvoiceItemsTest, DeletingAStoredLineAsksFirstThenReloads)
{
    const QString deletePath = QStringLiteral("/api/app/outgoing-invoice/it-1/draft-invoice-item");
    backend.onJson("DELETE", deletePath, test::okJson);
    items().confirmDelete(QStringLiteral("it-1"));
    ASSERT_NE(topDialog(), nullptr);
    topDialog()->cancel();
    EXPECT_EQ(sent("DELETE", deletePath), 0u);

    items().confirmDelete(QStringLiteral("it-1"));
    ASSERT_NE(topDialog(), nullptr);
    topDialog()->confirm();
    // Confirming gives the test no task to await, so it polls until the draft has been read. By
    // then the delete and the read of the lines must have gone out once each.
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", invoiceItemsDraftPath) == 1; }));
    EXPECT_EQ(sent("DELETE", deletePath), 1u);
    EXPECT_EQ(sent("GET", invoiceItemsItemsPath), 1u);
    ASSERT_TRUE(test::waitUntil([&] { return calls == QStringList({"sales"}); }));

    backend.onJson("DELETE", deletePath, test::refusedJson, 400);
    // Clears the successful round, so that the count of 0 at the end speaks of the refused delete
    // alone.
    backend.clearRequests();
    items().confirmDelete(QStringLiteral("it-1"));
    topDialog()->confirm();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(sent("GET", invoiceItemsItemsPath), 0u);
}

// The defaults come from four places: the company's settings, the unit list, the warehouse list
// and the withholding list. The invoice type decides which of them apply, so the same settings are
// tried under two types.
TEST_F(InvoiceItemsTest, ANewLineStartsFromTheInvoicesDefaults)
{
    backend.onJson("GET", "/api/app/definitions/measurement-units",
                   R"({"data":[{"id":"u-adet","name":"Adet"},{"id":"u-kwh","name":"Kilovat Saat",)"
                   R"("code":"KWH"}]})");
    // The default warehouse stands second on purpose of the check: taking the first row would give
    // w0.
    backend.onJson("GET", "/api/app/warehouse",
                   R"({"data":[{"id":"w0","name":"Yan Depo","isDefault":false},)"
                   R"({"id":"w1","name":"Merkez Depo","isDefault":true}]})");
    backend.onJson("GET", "/api/app/definitions/tevkifat",
                   R"([{"id":7,"code":"601","name":"Yapım işleri","ratio":0.4}])");
    backend.onJson("GET", "/api/app/definitions/tax-exempt-reason", "[]");
    // SetUp() has already loaded the units once, so the new answer counts only after this second
    // load.
    test::awaitTask(definitions().getMeasureUnits());
    auto &settings = locator.get<AppSettingsStore>();
    settings.setDefaultVatPercent(0.1);
    // The setting holds the id of a withholding entry, not its ratio. Id 7 is looked up in the
    // answer above and yields code 601 with ratio 0.4.
    settings.setDefaultTevkifatRatioId(7);

    selectInvoice(InvoiceTypes::Charge, InvoiceScenarios::Temel);
    test::awaitTask(items().resetItemForm());
    // The energy type picks the kilowatt hour unit, although Adet comes first in the list. The
    // withholding type further down gets Adet.
    EXPECT_EQ(line().measureUnitId(), std::optional<std::string>("u-kwh"));
    EXPECT_EQ(line().quantity(), 1.0);
    EXPECT_EQ(line().vatPercent(), 0.1);
    EXPECT_EQ(line().warehouseId(), std::optional<std::string>("w1"));
    // The company has a default withholding entry, but it is not given to a line whose invoice is
    // of another type.
    EXPECT_FALSE(line().tevkifatCode());

    selectInvoice(InvoiceTypes::Tevkifat, InvoiceScenarios::Temel);
    test::awaitTask(items().resetItemForm());
    EXPECT_EQ(line().measureUnitId(), std::optional<std::string>("u-adet"));
    EXPECT_EQ(line().tevkifatCode(), std::optional<std::string>("601"));
    EXPECT_EQ(line().tevkifatRatio(), 0.4);
    editedLine().setQuantityText(QStringLiteral("1"));
    line().setUnitPrice(1000.0);
    editedLine().updateTotal();
    // 1 x 1000 with the default VAT of 0.1 makes 1100. Of the 100 VAT the ratio 0.4 withholds 40,
    // so 1060 remains.
    EXPECT_DOUBLE_EQ(editedLine().lineTotal, 1000 + 100 - 40) << "the withheld VAT is taken off";
}

// Only the withholding list fails here; the warehouse read has a good answer. The quantity of 1 is
// set regardless of the loads, while the warehouse stays empty because it is filled in only after
// the loads have succeeded. The message names the list that failed and the exception still reaches
// the caller.
TEST_F(InvoiceItemsTest, AFailedLoadLeavesTheDefaultsOut)
{
    backend.onJson("GET", "/api/app/warehouse",
                   R"({"data":[{"id":"w1","name":"Merkez Depo","isDefault":true}]})");
    FakeBackend::Reply down;
    down.fault = FakeBackend::Fault::Reset;
    backend.on("GET", "/api/app/definitions/tevkifat", down);
    backend.onJson("GET", "/api/app/definitions/tax-exempt-reason", "[]");
    EXPECT_ANY_THROW(test::awaitTask(items().resetItemForm()));
    EXPECT_EQ(line().quantity(), 1.0);
    EXPECT_FALSE(line().warehouseId()) << "the default warehouse waits for every load";
    EXPECT_EQ(message(), tr("failed_to_get_tevkifat_ratios"));
}

// An export line edited with its saved delivery detail, then the sheet closes: the next line
// starts without that detail, in its form field as in the line.
TEST_F(InvoiceItemsTest, ANewLineAfterAnEditedExportLineCarriesNoDeliveryDetail)
{
    backend.onJson("GET", "/api/app/definitions/invoice-delivery-terms",
                   R"({"data":[{"id":1,"code":"EXW","name":"Fabrikada Teslim"}]})");
    backend.onJson("GET", "/api/app/definitions/transport-mode-codes",
                   R"({"data":[{"id":3,"name":"Karayolu"}]})");
    // The saved detail holds ids only. These two lists supply the names that the form joins into
    // the delivery text, so they have to be loaded before the line is opened.
    test::awaitTask(definitions().getInvoiceDeliveryTerms());
    test::awaitTask(definitions().getTransportModeCodes());
    backend.onJson("GET", "/api/app/invoice-item-delivery-detail/by-id",
                   test::dataJson(R"({"id":"dd1","invoiceItemId":"it-1",)"
                                  R"("invoiceDeliveryTermId":1,"transportModeCodeId":3})"));
    backend.onJson("GET", "/api/app/definitions/tevkifat", "[]");
    backend.onJson("GET", "/api/app/definitions/tax-exempt-reason", "[]");
    selectInvoice(InvoiceTypes::Satis, InvoiceScenarios::Ihracat);
    // The scenario is set on the builder too, since selectInvoice() changes just the selected
    // invoice and the builder would stay without it.
    outgoing().outgoingInvoiceDraftBuilder().setScenario(InvoiceScenarios::Ihracat);

    test::awaitTask(items().editOutgoingInvoiceItem(
        api::InvoiceItemDtoBuilder().setId("it-1").setName("Fındık").build()));
    EXPECT_EQ(editedLine().form().value("deliveryText").toString(), "Fabrikada Teslim\nKarayolu");
    EXPECT_TRUE(line().build().invoiceItemDeliveryDetail());

    modals().closeAll();
    test::awaitTask(items().resetItemForm());
    // The invoice is still an export one, so the field stays visible. Only its content has to go.
    EXPECT_TRUE(editedLine().form().value("showDelivery").toBool());
    EXPECT_EQ(editedLine().form().value("deliveryText").toString(), "")
        << "the required field must not look filled";
    // A line without a detail object and one with an empty detail are both accepted; what must not
    // survive is the delivery term of the previous line.
    const auto fresh = line().build().invoiceItemDeliveryDetail();
    EXPECT_FALSE(fresh && fresh->invoiceDeliveryTermId()) << "the new line has no detail";
    // This view model keeps its own builder and update flag next to the line's. Clearing the line
    // alone would leave the old transport mode and the update mode behind for the next line.
    auto &delivery = locator.get<OutgoingInvoiceItemDeliveryViewModel>();
    EXPECT_FALSE(delivery.isUpdateMode());
    EXPECT_FALSE(delivery.deliveryDetailBuilder().transportModeCodeId());
}

// Opening a stored line has to carry its tax into the option list of the quick view model, which
// is separate from the line. The list starts unmarked through the reset, so a mark found later
// comes from the edit.
TEST_F(InvoiceItemsTest, EditingALineMarksItsOtherTax)
{
    locator.get<QuickOtherTaxesViewModel>().resetOtherTaxes();
    const auto stored = api::InvoiceItemDtoBuilder()
                            .setId("it-1")
                            .setName("Otel konaklaması")
                            .setQuantity(1.0)
                            .setUnitPrice(500.0)
                            .setVatPercent(0.1)
                            .setWithholdingTaxCode("0003")
                            .setWithholdingTaxPercent(0.05)
                            .build();
    test::awaitTask(items().editOutgoingInvoiceItem(stored));
    const auto &options = locator.get<QuickOtherTaxesViewModel>().otherTaxesList();
    // Index 0 is the accommodation tax and index 1 the withholding tax, the same positions the
    // pricing sheet's test toggles.
    EXPECT_FALSE(options[0].isChosen);
    EXPECT_TRUE(options[1].isChosen);
    EXPECT_EQ(options[1].taxPercent, 0.05);
    // The percentage is kept as the fraction 0.05 and shown multiplied by a hundred with two
    // decimals, hence %5,00.
    EXPECT_EQ(locator.get<QuickOtherTaxesViewModel>().selectedOtherTaxText,
              tr("withholding") + QStringLiteral(" - %5,00"));
    EXPECT_EQ(line().name(), std::optional<std::string>("Otel konaklaması"));
    EXPECT_NE(modals().top(), nullptr) << "the item sheet opened";
}

// The line is worth 2 x 100 = 200 before VAT. A discount typed as the amount 50 is kept as its
// share of that, 0.25, and 150 with 20 % VAT gives the 180 shown.
TEST_F(InvoiceItemsTest, ThePricingSheetTakesADiscountAmountAndOneOtherTax)
{
    fillLine();
    pricingSheet().setCalculateDiscountOnPercent(false);
    pricingSheet().setDiscountText(QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(line().discountPercent().value_or(-1), 0.25);
    EXPECT_TRUE(pricingSheet().applyPricing(QStringLiteral("50")));
    EXPECT_EQ(shownTotal(), formatAmount(180));
    // 250 is more than the 200 the line is worth, so it is refused. Switching back to percent
    // below still shows 25,00, so the refused amount did not replace the accepted one.
    EXPECT_FALSE(pricingSheet().applyPricing(QStringLiteral("250")));
    EXPECT_EQ(message(), tr("discount_cannot_be_higher_than_unit_price"));
    pricingSheet().setCalculateDiscountOnPercent(true);
    EXPECT_EQ(pricingSheet().pricing().value("discountText"), "25,00");

    auto &others = locator.get<QuickOtherTaxesViewModel>();
    others.resetOtherTaxes();
    pricingSheet().toggleOtherTax(0);
    pricingSheet().saveOtherTax();
    EXPECT_EQ(line().accommodationTaxCode(), std::optional<std::string>("0059"));
    EXPECT_EQ(line().accommodationTaxPercent(), 0.02);
    // Choosing the second tax drops the first: applying its percentage writes the withholding
    // share into the line and clears the accommodation code. The typed 5 is stored as 0.05.
    pricingSheet().toggleOtherTax(1);
    pricingSheet().setOtherTaxPercentText(QStringLiteral("5"));
    pricingSheet().applyOtherTaxPercent(true);
    EXPECT_FALSE(line().accommodationTaxCode()) << "one other tax at a time";
    EXPECT_EQ(line().withholdingTaxPercent(), 0.05);
    EXPECT_EQ(others.selectedOtherTaxText, tr("withholding") + QStringLiteral(" - %5,00"));
}

// The quantity allowed is the warehouse balance less what the invoice's other lines already take:
// 5 - 2 = 3. Exactly 3 passes and 4 is refused. The check applies to a stock that has quantity
// control switched on.
TEST_F(InvoiceItemsTest, AControlledStockBlocksAQuantityOverItsBalance)
{
    auto &stocks = locator.get<StockStore>();
    stocks.setStockList(QList<api::StockDto> {api::StockDtoBuilder()
                                                  .setId("s1")
                                                  .setName("Zeytinyağı")
                                                  .setStockQuantityControlEnabled(true)
                                                  .build()});
    stocks.setStockBalanceList(QList<api::StockBalanceDto> {
        api::StockBalanceDtoBuilder().setStockId("s1").setWarehouseId("w1").setRem(5.0).build()});
    // This stored line uses up 2 of the 5 pieces. The edited line is a new one and therefore comes
    // on top of it.
    items().setInvoiceItemList(api::List<api::InvoiceItemDto>(std::vector {
        api::InvoiceItemDtoBuilder().setId("it-1").setStockId("s1").setQuantity(2.0).build()}));
    api::InvoiceItemCreateDtoBuilder builder;
    builder.setStockId("s1").setQuantity(3.0);
    editedLine().reset(std::move(builder));
    EXPECT_EQ(items().quantityError(QStringLiteral("3")), QString()) << "exactly 0 remains";
    EXPECT_FALSE(items().formHasOverQuantity());
    // quantityError() judges the text it is given and formHasOverQuantity() the quantity in the
    // line, so the test has to change both.
    line().setQuantity(4.0);
    EXPECT_EQ(items().quantityError(QStringLiteral("4")), "stock_balance_not_enough");
    EXPECT_TRUE(items().formHasOverQuantity());
    EXPECT_EQ(items().quantityError(QString()), "required_field");
}

// Checks the number text and the card on their own. A dot groups thousands and a comma starts the
// decimals, so 12345 and 12.345 read almost alike. 1 / 12 stops at 0,08333, and a value that
// rounds to nothing reads 0 without a minus sign.
TEST(InvoiceItemRecords, NumbersAndCardsReadAsTheyAreShown)
{
    // The Turkish form, with the decimals the quantity has (five at most).
    const std::pair<double, const char *> quantities[] = {
        {10.0, "10"},          {2.5, "2,5"},     {12.345, "12,345"}, {12345, "12.345"},
        {1.0 / 12, "0,08333"}, {-1.75, "-1,75"}, {-0.000001, "0"},
    };
    for (const auto &[value, text] : quantities)
        EXPECT_EQ(numberToDisplayText(value), text) << value;
    // The unit id is not in the list passed in, and the card then reads Adet. The lira sign is
    // only a fallback and stays unused, because the item has a symbol of its own. The one tax line
    // is the VAT, as no other tax is set.
    const auto card = invoiceItemCard(
        api::InvoiceItemDtoBuilder()
            .setId("it-1")
            .setName("Kalem")
            .setMeasureUnitId("u-yok")
            .setQuantity(2.0)
            .setUnitPrice(10.0)
            .setCurrencySymbol("€")
            .setVatPercent(0.2)
            .setVatPrice(4.0)
            .setCorrelatedDespatchIds(api::ListBuilder<std::string>(
                api::List<std::string>(std::vector<std::string> {"x"})))
            .build(),
        QStringLiteral("₺"),
        api::List<api::MeasurementUnitModel>(std::vector {
            api::MeasurementUnitModelBuilder().setId("u-adet").setName("Adet").build()}));
    EXPECT_TRUE(card.value("quantityLine").toString().contains(QStringLiteral(" Adet X ")));
    EXPECT_EQ(card.value("taxLines").toStringList().size(), 1) << "only the VAT line";
    EXPECT_TRUE(card.value("quantityLine").toString().contains(QStringLiteral(" X 10,00 € ")))
        << "the unit price carries the item's own symbol as given";
    EXPECT_FALSE(card.value("deletable").toBool()) << "a line on a despatch note stays";
}

// Each line write the backend took stays done when the draft's read-back after it fails: one
// request although asked twice, the sheet closed as after a success, the read's own error, and
// the sales list still reloaded.
TEST_F(InvoiceItemsTest, LineWritesStayDoneWhenTheReadAfterThemFails)
{
    const QString deletePath = QStringLiteral("/api/app/outgoing-invoice/it-1/draft-invoice-item");
    backend.onJson("POST", invoiceItemsItemPath, test::idJson);
    backend.onJson("PUT", invoiceItemsItemPath, test::idJson);
    backend.onJson("DELETE", deletePath, test::okJson);
    // The read of the lines is refused in each of the three cases: the loop clears the requests
    // between them but not this failure.
    backend.failAnswer("GET", invoiceItemsItemsPath, 1, FakeBackend::refused("Kalemler okunamadı"),
                       true);
    recordShownMessages();
    struct Case
    {
        const char *name;
        std::function<void()> act;
        QString method;
        QString path;
    };
    const Case cases[] = {
        {"add",
         [this] {
             items().openOutgoingInvoiceItemSheet();
             fillLine();
             // The two saves follow each other without waiting, so the second arrives while the
             // first is still under way. It must not lead to a second write.
             items().save(true, false);
             items().save(true, false);
         },
         "POST", invoiceItemsItemPath},
        {"change",
         [this] {
             items().openOutgoingInvoiceItemSheet();
             fillLine();
             // Marking it-1 as the stored line is what turns this save into a PUT; the steps are
             // otherwise those of the added line.
             editedLine().setStoredLine(api::InvoiceItemDtoBuilder().setId("it-1").build());
             items().save(true, false);
             items().save(true, false);
         },
         "PUT", invoiceItemsItemPath},
        {"delete",
         [this] {
             // The line has to be in the list first. The read-back fails in this case, so the
             // final check for an empty list shows that the delete itself took the line out.
             items().setInvoiceItemList(api::List<api::InvoiceItemDto>(
                 std::vector {api::InvoiceItemDtoBuilder().setId("it-1").build()}));
             items().confirmDelete(QStringLiteral("it-1"));
             topDialog()->confirm();
             items().confirmDelete(QStringLiteral("it-1"));
             // A second dialog may or may not open while the first delete is running, and both are
             // accepted. If one opens it is confirmed too, and still only one request may go out.
             if (topDialog())
                 topDialog()->confirm();
         },
         "DELETE", deletePath},
    };
    for (const auto &c : cases) {
        modals().closeAll();
        messages().reset();
        shown.clear();
        calls.clear();
        backend.clearRequests();
        c.act();
        ASSERT_TRUE(test::waitUntil([&] { return shown.contains("Kalemler okunamadı"); }))
            << c.name << ": " << shown.join(u'|').toStdString();
        ASSERT_TRUE(test::waitUntil([&] { return calls.contains("sales"); })) << c.name;
        // The counts are taken only once the work has settled. Checked right after the message, a
        // late second request or a sheet still closing could go unnoticed.
        ASSERT_TRUE(test::waitUntilSettled()) << c.name;
        EXPECT_EQ(sent(c.method, c.path), 1u) << c.name;
        EXPECT_EQ(modals().count(), 0) << c.name;
    }
    EXPECT_TRUE(items().invoiceItemList().empty()) << "the deleted line leaves the list";
}

// A line's store, or the read of the draft after it, answered after its company was left or the
// session ended: none of the line form's later steps goes out, neither the new line's
// definitions and lists when its sheet closes (by the save or by the logout's leaving the
// page) nor the draft's read-back, and nothing is shown.
TEST_F(InvoiceItemsTest, ALineStoredWhileItsWorkEndsSendsNoLaterStep)
{
    struct Slow
    {
        const char *name;
        QString method;
        QString path;
        QByteArray answer;
    };
    // In the first round the write itself is held back, in the second the write is answered and
    // the read after it waits. The work therefore ends once before and once after the backend has
    // taken the line.
    const Slow slowSteps[] = {
        {"the store", "POST", invoiceItemsItemPath, test::idJson},
        {"the draft's read-back", "GET", invoiceItemsItemsPath, test::listJson({})},
    };
    // The reads that a new line's form or the draft's reload would send next. Finding one of them
    // after the end means that a finished step went on without its company or session.
    const QStringList laterReads {"/api/app/definitions/measurement-units",
                                  "/api/app/definitions/tax-exempt-reason",
                                  "/api/app/definitions/tevkifat",
                                  "/api/app/warehouse",
                                  "/api/app/stock-query",
                                  invoiceItemsDraftPath};
    backend.onJson("POST", invoiceItemsItemPath, test::idJson);
    for (const auto &slow : slowSteps) {
        for (const auto &leaving : waysOfLeaving()) {
            SCOPED_TRACE(std::string(slow.name) + ", " + leaving.name);
            // Leaving changes the page and the company, so each round builds the page stack, the
            // company and the draft anew.
            navigator().pushNamedAndRemoveAll("/home");
            navigator().pushNamed("/outgoing-invoice-form");
            selectCompany("c1");
            // Again: the end before forgot it.
            openDraftD1();
            modals().closeAll();
            // Opening the sheet sends reads of its own, which are legitimate. The wrapper notes
            // the number of requests just before it leaves, so only those sent later are searched.
            std::size_t sentBeforeTheEnd = 0;
            const Leaving noted {leaving.name, [&](CompanyFixture &f) {
                                     sentBeforeTheEnd = backend.requests().size();
                                     leaving.leave(f);
                                 }};
            leaveWhileWriting(noted, slow.method, slow.path, FakeBackend::json(slow.answer),
                              [this] {
                                  items().openOutgoingInvoiceItemSheet();
                                  fillLine();
                                  items().save(true, false);
                              });
            QStringList after;
            for (std::size_t i = sentBeforeTheEnd; i < backend.requests().size(); ++i)
                after << backend.requests()[i].method + u' ' + backend.requests()[i].path;
            for (const QString &path : laterReads)
                EXPECT_FALSE(after.contains("GET " + path)) << after.join(", ").toStdString();
            EXPECT_TRUE(shownTexts.isEmpty()) << shownTexts.join(", ").toStdString();
            // Registers the plain answer again, so that this step replies normally in the next
            // round, including the rounds where the other step is the slow one.
            backend.on(slow.method, slow.path, FakeBackend::json(slow.answer));
        }
    }
}

namespace {

api::TaxExemptReasonModel exportRuleReason(const char *code, api::TaxExemptReasonCodeLists list)
{
    return api::TaxExemptReasonModelBuilder().setCode(code).setName(code).setCodeList(list).build();
}

// One reason of each list.
const api::List<api::TaxExemptReasonModel> &exportRuleReasons()
{
    // Built on first use and kept until the program ends, so returning a reference is valid and
    // the cases read the same list.
    static const api::List<api::TaxExemptReasonModel> list {
        std::vector {exportRuleReason("301", api::TaxExemptReasonCodeLists::Istisna),
                     exportRuleReason("701", api::TaxExemptReasonCodeLists::IhracatKayitli),
                     exportRuleReason("801", api::TaxExemptReasonCodeLists::OzelMatrah)}};
    return list;
}

} // namespace

// Which reasons belong to which type on an export invoice, and the VAT its line is stored at.
TEST(ExportLineRule, AnExportLineCarriesAReasonOfItsTypesListAndTheExemptOnesGoOutAtVatZero)
{
    struct Case
    {
        std::optional<InvoiceScenarios> scenario;
        std::optional<InvoiceTypes> type;
        std::optional<std::string> reason;
        bool refused;
        // The VAT that the verdict carries, also for a refused line: an İstisna line without a
        // reason is refused and still comes out at 0.
        std::optional<double> storedVat; // the line's VAT is 0.2
    };
    const auto S = InvoiceScenarios::Ihracat;
    // An empty code counts as none, and 999 fails because it is in no list. Where the type has no
    // reason list of its own, the code is not judged, so 301 passes on a withholding invoice. A
    // missing type or scenario also leaves the line alone, with its VAT of 0.2.
    const Case cases[] = {
        {S, InvoiceTypes::Istisna, "301", false, 0.0},
        {S, InvoiceTypes::Istisna, std::nullopt, true, 0.0},
        {S, InvoiceTypes::Istisna, "", true, 0.0},
        {S, InvoiceTypes::Istisna, "701", true, 0.0},
        {S, InvoiceTypes::Istisna, "999", true, 0.0},
        {S, InvoiceTypes::IhracatKayitli, "701", false, 0.0},
        {S, InvoiceTypes::IhracatKayitli, "301", true, 0.0},
        {S, InvoiceTypes::IhracatKayitli, std::nullopt, true, 0.0},
        // Özel matrah is no exemption: a reason of its own list, its VAT kept.
        {S, InvoiceTypes::OzelMatrah, "801", false, 0.2},
        {S, InvoiceTypes::OzelMatrah, "301", true, 0.2},
        // No reason belongs to the other types.
        {S, InvoiceTypes::Satis, std::nullopt, false, 0.2},
        {S, InvoiceTypes::Tevkifat, "301", false, 0.2},
        {S, std::nullopt, std::nullopt, false, 0.2},
        // A domestic line is none of this rule's.
        {InvoiceScenarios::Temel, InvoiceTypes::IhracatKayitli, std::nullopt, false, 0.2},
        {InvoiceScenarios::EArsiv, InvoiceTypes::Istisna, "701", false, 0.2},
        {std::nullopt, InvoiceTypes::Istisna, std::nullopt, false, 0.2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scenario " << (c.scenario ? int(*c.scenario) : -1) << " type "
                     << (c.type ? int(*c.type) : -1) << " reason " << c.reason.value_or("none"));
        // The rule is a function of its arguments: scenario, type, the line's VAT and reason, and
        // the loaded reasons. It returns the adjusted taxes beside the refusal, so a caller has to
        // look at both.
        const ExportLineVerdict verdict
            = exportLineVerdict(c.scenario, c.type, {0.2, c.reason}, exportRuleReasons());
        EXPECT_EQ(verdict.refused, c.refused);
        EXPECT_EQ(verdict.taxes.vatPercent, c.storedVat);
        EXPECT_EQ(verdict.taxes.vatExemptCode, c.reason) << "a reason is never made up";
    }
    // Without the list a reason is none of its type's: the line is refused, never sent on a
    // guess.
    EXPECT_TRUE(exportLineVerdict(S, InvoiceTypes::Istisna, {0.2, "301"}, {}).refused);
}

// The message of a refused line is the items step's: the company's default for the types that
// take one, the line's own field for İhraç Kayıtlı.
TEST(ExportLineRule, ARefusedLineSaysWhereItsReasonIsChosen)
{
    // The two message keys get short texts that differ in their first word, and any other key is
    // cut to the part after its last underscore. product_and_services_ozel_matrah becomes matrah,
    // so the expected "default matrah" shows both which message was chosen and what replaced
    // @REASON.
    KitLocale::setTranslator([](const QString &key) {
        if (key == "export_item_vat_exempt_code_required")
            return QStringLiteral("default @REASON");
        if (key == "export_item_ihrac_reason_required")
            return QStringLiteral("field @REASON");
        return key.section(u'_', -1);
    });
    const struct
    {
        InvoiceTypes type;
        const char *message;
    } cases[] = {
        {InvoiceTypes::Istisna, "default istisna"},
        {InvoiceTypes::OzelMatrah, "default matrah"},
        {InvoiceTypes::IhracatKayitli, "field ihrac"},
    };
    for (const auto &c : cases) {
        const ExportLineVerdict verdict = exportLineVerdict(
            InvoiceScenarios::Ihracat, c.type, {0.2, std::nullopt}, exportRuleReasons());
        ASSERT_TRUE(verdict.refused);
        EXPECT_EQ(exportLineRefusalMessage(verdict), c.message);
    }
    // The translator is shared by the whole process, so it is put back for the tests that run
    // after this one.
    KitLocale::resetForTesting();
}

// An export line's reason is judged on the exemption list as read under the current company:
// a save before any read under it reads the list; a read that fails on every try is told as
// itself and stores nothing, and the next save reads again.
TEST_F(InvoiceItemsTest, AnExportLinesReasonIsJudgedOnTheListAsReadUnderItsCompany)
{
    const QString reasonsPath = QStringLiteral("/api/app/definitions/tax-exempt-reason");
    backend.onJson("POST", invoiceItemsItemPath, test::idJson);
    struct Case
    {
        InvoiceTypes type;
        const char *reason;
    };
    const Case cases[] = {{InvoiceTypes::Istisna, "301"},
                          {InvoiceTypes::OzelMatrah, "801"},
                          {InvoiceTypes::IhracatKayitli, "701"}};
    // Counts on across the cases, two ids for each: c1 and c2, then c3 and c4, then c5 and c6. A
    // list read in one case can therefore not pass for a list read under a later case's company.
    int company = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.type));
        const auto switchCompany = [this, &company] {
            companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder()
                                              .setId("c" + std::to_string(++company))
                                              .setMainCurrencyId(949)
                                              .build());
        };
        // The list as another company read it: none of its reasons.
        switchCompany();
        // Read under the first company and then left behind. If the save used this empty list, it
        // would refuse the line for its reason and not report the failed read that is expected
        // below.
        backend.onJson("GET", reasonsPath, "[]");
        test::awaitTask(locator.get<QuickTaxExemptsViewModel>().getTaxEtemptReasons());
        switchCompany();
        openDraftD1();
        // Has to follow openDraftD1(), which selects a basic sales invoice and would undo this
        // choice.
        selectInvoice(c.type, InvoiceScenarios::Ihracat);
        fillLine();
        line().setVatExemptCode(std::string(c.reason));
        // The good answer lies ready under the failure registered next, and comes through once
        // clearFailures() has run.
        backend.onJson("GET", reasonsPath,
                       R"([{"code":"301","name":"Mal ihracatı","codeList":10},)"
                       R"({"code":"701","name":"İhraç kayıtlı satış","codeList":30},)"
                       R"({"code":"801","name":"Özel matrah","codeList":20}])");
        backend.failAnswer("GET", reasonsPath, 1, FakeBackend::refused("Liste yok"), true);
        // The second attempt shows that a failed read is not remembered as a finished one: the
        // list is requested again and the line is still not stored.
        for (int attempt = 0; attempt < 2; ++attempt) {
            snackbars().closeAll();
            backend.clearRequests();
            EXPECT_ANY_THROW(test::awaitTask(items().saveOutgoingInvoiceItem()));
            EXPECT_EQ(message(), "T:failed_to_get_tax_etempt_reasons");
            // A lower bound, because one save may try the read more than once before it gives up.
            EXPECT_GE(backend.requestsTo("GET", reasonsPath).size(), 1u) << "each save reads";
            EXPECT_TRUE(backend.requestsTo("POST", invoiceItemsItemPath).empty());
        }
        backend.clearFailures();
        backend.clearRequests();
        snackbars().closeAll();
        test::awaitTask(items().saveOutgoingInvoiceItem());
        EXPECT_EQ(message(), "");
        const auto body = invoiceItemsBodyOf(only("POST", invoiceItemsItemPath));
        EXPECT_EQ(body.at("vatExemptCode"), c.reason);
    }
}

// A line's sheet closed while its save waits, and another opened (the "+", or another line's
// edit): that sheet's own save goes out, and each answer tells of its own sheet only. The first
// answer leaves the second sheet open with its line and still reads the lines; the second answer
// closes the second sheet.
TEST_F(InvoiceItemsTest, ASecondLineSheetSendsItsOwnSaveWhileTheFirstWaits)
{
    // The two lines get different names, which lets the request bodies of the two new lines be
    // told apart.
    const auto typed = [](int n) { return n == 0 ? std::string("Defter") : std::string("Kalem"); };
    // As Escape does. The closed sheet leaves a fresh line, read in before the next sheet opens;
    // a save still waiting stays under the overlay.
    const auto closeSheet = [this] {
        const LoadingOverlay &overlay = serviceLocator().get<LoadingOverlay>();
        const int waiting = overlay.running();
        modals().closeAll();
        EXPECT_TRUE(test::waitUntil([&] { return overlay.running() == waiting; }));
    };
    // Closes the previous sheet before it opens the next, then fills the line and names it. The
    // name goes last because fillLine() sets its own. The returned text is the piece by which the
    // two bodies differ.
    const auto newLine = [&](int n) {
        closeSheet();
        items().openOutgoingInvoiceItemSheet();
        fillLine();
        line().setName(typed(n));
        return QByteArray::fromStdString(typed(n));
    };
    const auto savedLine = [&](int n) {
        closeSheet();
        const std::string id = n == 0 ? "it-1" : "it-2";
        test::awaitTask(items().editOutgoingInvoiceItem(api::InvoiceItemDtoBuilder()
                                                            .setId(id)
                                                            .setInvoiceId("d1")
                                                            .setName(typed(n))
                                                            .setMeasureUnitId("u-adet")
                                                            .setQuantity(2.0)
                                                            .setUnitPrice(100.0)
                                                            .setVatPercent(0.2)
                                                            .build()));
        // For stored lines the id marks the body. The text is matched as written, "id":"it-1",
        // without a space after the colon.
        return QByteArray::fromStdString(R"("id":")" + id + R"(")");
    };
    // Describes one kind of save for the shared two-form check: the write, the read that follows
    // it, how a form is opened and saved, and the answers for success and refusal. A new line and
    // a changed one differ only in method and opening step.
    const auto sheet = [&](const char *method, std::function<QByteArray(int)> open) {
        test::SecondFormSave f = test::formSave(
            method, invoiceItemsItemPath, invoiceItemsItemsPath, navigator().stackNames(),
            std::move(open), [this] { items().save(true, false); }, "", shownTexts,
            [this] { messages().reset(); }, FakeBackend::json(test::idJson),
            FakeBackend::json(test::refusedJson, 400), QStringLiteral("Kayıt reddedildi"));
        // One open modal is the sign that the second sheet is still there while its save waits;
        // the first sheet was closed before it was opened.
        f.waiting = [this] { return modals().count() == 1; };
        return f;
    };
    const test::SecondFormRow sheets[] = {
        {"a new line", sheet("POST", newLine)},
        {"a stored line's change", sheet("PUT", savedLine)},
    };
    test::saveTwoFormsOfEach(backend, navigator(), sheets);
}
