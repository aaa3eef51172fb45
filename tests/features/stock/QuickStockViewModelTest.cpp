/*
 * Drives the quick stock picker, its form and the price view model against a fake backend, and
 * checks the requests sent, the route, the open sheets and the messages shown. Set-up registers an
 * answer for each route the tests share, and a test changes one by registering the same route
 * again, so the later registration has to win. The price tests load the price types and the stock
 * list through the store before they hand a stock to the price view model. A task that is awaited
 * has ended when the next line runs, while a read that is merely started is polled for with
 * waitUntil.
 */
#include "features/stock/QuickStockViewModel.h"
#include "api/records/stock/DefaultStockPriceCreateDto.h"
#include "features/stock/QuickStockPriceViewModel.h"

#include "tests/features/stock/StockFixture.h"
#include "tests/support/SecondForm.h"

#include <boost/json.hpp>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// The same constant registers the answer and counts the requests. Were the two spelled apart, a
// count would be 0 although the read went out.
const QString quickStockViewModelQueryPath = QStringLiteral("/api/app/stock-query");
const QString quickStockViewModelPricePath = QStringLiteral("/api/app/stock-price");

// Builds a price in memory, with no request behind it. A null name, code or symbol becomes an
// absent optional and not an empty string, and the check comes before std::string is built, which
// must not be given a null pointer. The unit has no such check and must not be null.
api::StockPriceDto price(const char *unit, const char *name, const char *code,
                         const char *symbol = nullptr)
{
    api::StockPriceDtoBuilder builder;
    builder.setMeasureUnitName(name ? std::optional<std::string>(name) : std::nullopt)
        .setCurrencyCode(code ? std::optional<std::string>(code) : std::nullopt)
        .setCurrencySymbol(symbol ? std::optional<std::string>(symbol) : std::nullopt)
        .setMeasureUnitId(std::string(unit));
    return builder.build();
}

// Adds the picker's and the price form's routes to the stock fixture, so that a test registers
// just the answer it wants to differ.
class QuickStockViewModelTest : public test::StockFixture
{
protected:
    // The base set-up runs first, so the answers registered here come after whatever it registers
    // itself.
    void SetUp() override
    {
        StockFixture::SetUp();
        // One stock, s1 named Defter, with a total of 1. The tests below count on it when they
        // pick "s1" or take the first row of the list.
        backend.onJson("GET", quickStockViewModelQueryPath,
                       test::pagedJson({test::stockJson("s1", "Defter")}, 1));
        backend.onJson("POST", "/api/app/stock", test::idJson);
        backend.onJson("PUT", "/api/app/stock", test::idJson);
        backend.onJson("POST", quickStockViewModelPricePath, test::idJson);
        // The wildcard takes the id of whichever stock is asked for. The single conversion, to
        // u-kg, decides which prices count as the stock's own further down: one in kilograms is
        // kept, one in litres is not.
        backend.onJson("GET", "/api/app/stock-measurement-conversion/by-stock-id/*",
                       test::listJson({R"({"id":"cv","measureUnitId":"u-kg"})"}));
    }

    // Both accessors ask the locator at each call and need the same instance back every time: a
    // test opens the form through one call and reads its editor through the next.
    QuickStockViewModel &quick() { return locator.get<QuickStockViewModel>(); }
    QuickStockPriceViewModel &prices() { return locator.get<QuickStockPriceViewModel>(); }
};

} // namespace

TEST_F(QuickStockViewModelTest, TheSheetOpensAfterItsLoadsAndAPickHandsTheStockOver)
{
    // Stays empty until the callback runs. The check right after pick() has no wait before it, so
    // the stock has to be handed over before pick() returns.
    std::optional<api::StockDto> picked;
    // The two flags come back as sheetIsSale() and sheetMarksUnavailable(), in that order, which
    // is why one is false and the other true: swapped flags would fail both checks.
    test::awaitTask(quick().showQuickStockSheet([&picked](api::StockDto stock) { picked = stock; },
                                                false, true));
    EXPECT_EQ(sent("GET", quickStockViewModelQueryPath), 1u);
    EXPECT_EQ(sent("GET", "/api/app/stock-price-type"), 1u);
    ASSERT_EQ(modals().count(), 1);
    EXPECT_FALSE(quick().sheetIsSale());
    EXPECT_TRUE(quick().sheetMarksUnavailable());

    quick().search("def");
    // search() is not awaited, so its request is polled for. The count of 2 is the read made by
    // the opening plus this one.
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", quickStockViewModelQueryPath) == 2; }));
    EXPECT_EQ(
        backend.requestsTo("GET", quickStockViewModelQueryPath).back().query.queryItemValue("Name"),
        "def");

    // Without this the reload after the pick would be the third query and not the first, and
    // front() below would return the opening's read instead of the reload.
    backend.clearRequests();
    quick().pick("s1");
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->id(), "s1");
    EXPECT_EQ(modals().count(), 0);
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", quickStockViewModelQueryPath) == 1; }))
        << "the closed sheet reloads the unfiltered first page";
    EXPECT_FALSE(
        backend.requestsTo("GET", quickStockViewModelQueryPath).front().query.hasQueryItem("Name"));
    // The filter lives in the store, outside the picker, so it would outlast the closed sheet if
    // it were not emptied.
    EXPECT_FALSE(store().filter.isSet());

    // A failed load opens no sheet.
    backend.onJson("GET", quickStockViewModelQueryPath, test::refusedJson, 400);
    // The empty braces take the place of a callback, as no pick follows. A value from failureOf
    // means that the failure reached the caller of the task.
    EXPECT_TRUE(failureOf(quick().showQuickStockSheet({})));
    EXPECT_EQ(modals().count(), 0);
}

TEST_F(QuickStockViewModelTest, AQuickStockIsSavedThenListedByItsName)
{
    test::awaitTask(quick().openForm());
    ASSERT_EQ(navigator().currentRoute(), "/quick-stock-form");
    // Typed once for two saves: the refused one has to leave the form as it is, or the second
    // would not send this name.
    quick().editor()->form()->setName("Not Defteri");

    backend.onJson("POST", "/api/app/stock", test::refusedJson, 400);
    test::awaitTask(quick().saveQuickStock());
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(navigator().currentRoute(), "/quick-stock-form");

    // The refused save's message and requests are dropped, so that message() and only() below
    // speak of the second save alone.
    snackbars().closeAll();
    backend.clearRequests();
    backend.onJson("POST", "/api/app/stock", test::idJson);
    test::awaitTask(quick().saveQuickStock());
    // Parsed and read by key, so the order of the fields does not matter. The test typed nothing
    // but a name: the company, the unit and the currency are the defaults that openForm() put in.
    const auto body = boost::json::parse(only("POST", "/api/app/stock").body.toStdString());
    EXPECT_EQ(body.at("companyId"), "c1");
    EXPECT_EQ(body.at("price").at("measureUnitId"), "u-adet");
    EXPECT_EQ(body.at("price").at("saleCurrencyId"), 949);
    EXPECT_EQ(quick().searchText(), "Not Defteri");
    EXPECT_EQ(only("GET", quickStockViewModelQueryPath).query.queryItemValue("Name"),
              "Not Defteri");
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_EQ(message(), "T:stock_add_success");
}

// The quick form opened again while its first save waits is another stock: its own save goes
// out, the first answer searches the picker for the stock that answer made (not for what the
// new form holds) and tells no success over the new form, whose own answer then tells its own.
TEST_F(QuickStockViewModelTest, AFormOpenedAgainDuringTheFirstSaveKeepsItsOwnSave)
{
    using test::FirstAnswer;
    const QString stockPath = QStringLiteral("/api/app/stock");
    const QString success = QStringLiteral("T:stock_add_success");
    // A request that meets this reply waits until answerHeld() releases it, which keeps the first
    // save under way while the form is left and opened again.
    FakeBackend::Reply held;
    held.noAnswer = true;
    // Hides the fixture's sent(method, path) inside this test. It returns the requests themselves
    // and not their count, in the order they went out, so sent()[1] is the second form's save.
    const auto sent = [&] { return backend.requestsTo("POST", stockPath); };
    // The name the stock list was last read with.
    const auto searched = [&] {
        // The placeholder tells "no read at all" from a read without a Name, for which
        // queryItemValue gives an empty string.
        const auto reads = backend.requestsTo("GET", quickStockViewModelQueryPath);
        return reads.empty() ? QStringLiteral("(none)")
                             : reads.back().query.queryItemValue(QStringLiteral("Name"));
    };
    // A failed ASSERT leaves the lambda and not the test, so the calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE to stop there.
    const auto open = [&](const char *name) {
        test::awaitTask(quick().openForm());
        ASSERT_EQ(navigator().currentRoute(), "/quick-stock-form");
        quick().editor()->form()->setName(QString::fromUtf8(name));
    };
    for (const auto &[caseName, answer] : test::firstAnswerCases) {
        SCOPED_TRACE(std::string("answered ") + caseName);
        // The cases run in one test on one backend and one set of view models, so messages, route
        // and search are put back before each.
        messages().reset();
        navigator().pushNamedAndRemoveAll("/home");
        quick().clearSearch();
        // clearSearch() starts a list read of its own. It has to end before the requests are
        // cleared, or searched() could later find that read instead of the one a save made.
        ASSERT_TRUE(test::waitUntilSettled());
        ASSERT_NO_FATAL_FAILURE(open("Not Defteri"));
        backend.clearRequests();
        shownTexts.clear();
        // The plain course, for comparison: each save is answered before the next form opens, so
        // each searches for its own name and tells its own success. shownTexts keeps what was
        // shown before messages().reset(), hence the count of 2.
        if (answer == FirstAnswer::OnTime) {
            test::awaitTask(quick().saveQuickStock());
            EXPECT_EQ(quick().searchText(), "Not Defteri");
            messages().reset();
            ASSERT_NO_FATAL_FAILURE(open("Kalem"));
            test::awaitTask(quick().saveQuickStock());
            ASSERT_EQ(sent().size(), 2u);
            EXPECT_TRUE(sent()[1].body.contains("Kalem"));
            EXPECT_EQ(quick().searchText(), "Kalem");
            EXPECT_EQ(searched(), "Kalem");
            EXPECT_EQ(shownTexts.count(success), 2);
            continue;
        }
        // Stays registered until the plain answer replaces it further down, so the second form's
        // save is held as well when it is sent early.
        backend.on("POST", stockPath, held);
        // Kept as a task and not awaited, since it cannot end while its answer is held. The wait
        // that follows makes sure the request is out before the user leaves the form.
        auto firstSave = quick().saveQuickStock();
        ASSERT_TRUE(test::waitUntil([&] { return sent().size() == 1; }));
        // The user leaves the form and opens it again from the picker.
        navigator().pop();
        ASSERT_NO_FATAL_FAILURE(open("Kalem"));
        // Empty at first because the moment differs: in the MovedOn case the second save starts
        // after the first answer, in the others while both requests wait.
        std::optional<QCoro::Task<>> secondSave;
        if (answer != FirstAnswer::MovedOn) {
            secondSave.emplace(quick().saveQuickStock());
            ASSERT_TRUE(test::waitUntil([&] { return sent().size() == 2; }))
                << "the second form's save goes out while the first waits";
            EXPECT_TRUE(sent()[1].body.contains("Kalem"));
        }
        // The last argument limits the release to one request. With two waiting, the older one is
        // answered, and the second stays held for the checks on the form that is still saving.
        ASSERT_EQ(backend.answerHeld("POST", stockPath,
                                     answer == FirstAnswer::Failed
                                         ? FakeBackend::json(test::refusedJson, 400)
                                         : FakeBackend::json(test::idJson),
                                     1),
                  1u);
        test::awaitTask(std::move(firstSave));
        // The reference is read once more after the save has closed the form's page, so the
        // editor's form has to live longer than its route.
        forms::StockForm &form = *quick().editor()->form();
        EXPECT_EQ(navigator().currentRoute(), "/quick-stock-form") << "the new form stays";
        EXPECT_EQ(form.name(), "Kalem") << "the new form keeps what was typed";
        // In the MovedOn case the name is typed but nothing was sent, so the form is Idle. In the
        // others its own request still waits, and a first answer that marked this form Saved or
        // Idle would fail here.
        EXPECT_EQ(form.status(),
                  answer == FirstAnswer::MovedOn ? RecordForm::Status::Idle
                                                 : RecordForm::Status::Saving);
        EXPECT_FALSE(shownTexts.contains(success)) << shownTexts.join(" | ").toStdString();
        if (answer == FirstAnswer::Failed) {
            EXPECT_TRUE(shownTexts.contains("Kayıt reddedildi")) << "its own failure";
            // A refused save made no stock to look for, so the search stays empty, as
            // clearSearch() left it.
            EXPECT_EQ(quick().searchText(), "");
        } else {
            EXPECT_EQ(quick().searchText(), "Not Defteri") << "the stock the answer made";
            ASSERT_TRUE(test::waitUntil([&] { return searched() == "Not Defteri"; }))
                << "the list is read for that stock, not unfiltered: " << searched().toStdString();
        }
        // This counts for requests sent from now on: the MovedOn case's second save is answered at
        // once. A request that already waits is not touched by it and has to be released through
        // answerHeld().
        backend.onJson("POST", stockPath, test::idJson);
        if (answer == FirstAnswer::MovedOn) {
            secondSave.emplace(quick().saveQuickStock());
        } else {
            ASSERT_EQ(backend.answerHeld("POST", stockPath, FakeBackend::json(test::idJson)), 1u);
        }
        test::awaitTask(std::move(*secondSave));
        ASSERT_EQ(sent().size(), 2u) << "one request a form";
        EXPECT_TRUE(sent()[1].body.contains("Kalem"));
        EXPECT_EQ(form.status(), RecordForm::Status::Saved);
        EXPECT_EQ(quick().searchText(), "Kalem");
        EXPECT_EQ(searched(), "Kalem");
        // Counted since shownTexts was cleared for this case. One text for two saves shows that
        // the first, whether taken or refused, told no success.
        EXPECT_EQ(shownTexts.count(success), 1) << shownTexts.join(" | ").toStdString();
        EXPECT_EQ(navigator().currentRoute(), "/home") << "the second form closes";
    }
}

TEST_F(QuickStockViewModelTest, TheQuickFormStartsAfreshWithTheUnitNamedExactlyAdet)
{
    test::awaitTask(quick().openForm());
    // Not used after the form is opened again below; the later checks ask for the builder anew,
    // since that opening starts it afresh.
    api::StockCreateDtoBuilder &builder = quick().stockBuilder();
    EXPECT_EQ(builder.companyId(), "c1");
    EXPECT_EQ(builder.type(), api::StockTypes::Goods);
    EXPECT_EQ(builder.measureUnitId(), "u-adet");
    EXPECT_EQ(builder.stockTrackingEnabled(), false);
    EXPECT_EQ(builder.stockQuantityControlEnabled(), false);
    EXPECT_EQ(builder.price().purchaseCurrencyId(), 949);
    quick().editor()->form()->setName("Kalem");

    // Opened again, nothing typed before remains; "ADET" is not "Adet".
    backend.onJson("GET", "/api/app/definitions/measurement-units",
                   R"({"data":[{"id":"u-up","name":"ADET"},{"id":"u-kg","name":"Kilogram"}]})");
    // Neither ADET nor Kilogram equals "Adet", so the unit stays unset. The first unit of the list
    // is not taken in its place, and the form opens all the same.
    test::awaitTask(quick().openForm());
    EXPECT_EQ(quick().editor()->form()->name(), "");
    EXPECT_FALSE(quick().stockBuilder().name());
    EXPECT_FALSE(quick().stockBuilder().measureUnitId());
    EXPECT_EQ(navigator().currentRoute(), "/quick-stock-form");
}

TEST_F(QuickStockViewModelTest, ClearingTheSearchDropsTheWholeFilter)
{
    // Three parts are set because a clear that emptied the text alone would go unnoticed with one:
    // the type or the rate would still be sent, as Types or VatPercent.
    store().filter.searchText = "def";
    store().filter.stockType = api::StockTypes::Services;
    store().filter.vatRate = api::VatRateModelBuilder().setRate(0.2).build();
    quick().setSearchText(QStringLiteral("def"));
    backend.clearRequests();
    quick().clearSearch();
    EXPECT_FALSE(store().filter.isSet());
    EXPECT_EQ(quick().searchText(), "");
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", quickStockViewModelQueryPath) == 1; }));
    const QUrlQuery query = backend.requestsTo("GET", quickStockViewModelQueryPath).front().query;
    for (const char *key : {"Name", "Types", "VatPercent"})
        EXPECT_FALSE(query.hasQueryItem(QString::fromLatin1(key))) << key;
}

TEST_F(QuickStockViewModelTest, TrackingIsSwitchedOnWithTheOtherFieldsUnchanged)
{
    // Fills stockList(); before this read there is no row for at(0) to return.
    test::awaitTask(store().getStockList());
    backend.clearRequests();
    // The PUT carries a whole stock and not the flag alone, so the name and the id have to be
    // taken over from the listed row. The price key has to be absent from the body; a null under
    // that key would fail too.
    test::awaitTask(quick().updateStockTracking(store().stockList().at(0)));
    const auto body = boost::json::parse(only("PUT", "/api/app/stock").body.toStdString());
    EXPECT_EQ(body.at("stockTrackingEnabled"), true);
    EXPECT_EQ(body.at("name"), "Defter");
    EXPECT_EQ(body.at("id"), "s1");
    EXPECT_FALSE(body.as_object().contains("price"));
}

TEST_F(QuickStockViewModelTest, ThePricesAreNarrowedToTheStockUnitsAndTheSearch)
{
    const QList<api::StockPriceDto> all = {
        price("u1", "Adet", "USD"), price("u1", "Kutu", "TRY", "₺"), price("u1", nullptr, nullptr)};
    // Any of the three texts can match, in either case and in part: "usd" finds the code USD, "₺"
    // the symbol of the second price, "kUT" the start of Kutu. The third price has none of them,
    // so it matches no text, yet an empty search keeps it.
    EXPECT_EQ(pricesMatching(all, "usd").size(), 1);
    EXPECT_EQ(pricesMatching(all, "₺").size(), 1);
    EXPECT_EQ(pricesMatching(all, "kUT").size(), 1);
    EXPECT_EQ(pricesMatching(all, "").size(), 3);

    // These reads come first because setStock() takes a row of the loaded list, and the sale and
    // purchase lists below are told apart by the types pt-sale and pt-buy.
    test::awaitTask(store().getStockPriceTypeList());
    test::awaitTask(store().getStockList());
    prices().setStock(store().stockList().at(0));
    backend.onJson(
        "GET", quickStockViewModelPricePath,
        test::listJson({test::priceJson("a", "pt-sale", false, "Kilogram", "TRY", 1, "u-kg"),
                        test::priceJson("b", "pt-sale", true, "Adet", "USD", 2),
                        test::priceJson("c", "pt-sale", false, "Kilogram", "USD", 3, "u-kg"),
                        test::priceJson("d", "pt-sale", false, "Litre", "TRY", 4, "u-lt"),
                        test::priceJson("e", "pt-buy", false, "Adet", "TRY", 5)}));
    test::awaitTask(prices().getSelectedStockMeasurementConversions());
    test::awaitTask(prices().getStockPriceList());
    // Traced: a and c are in u-kg, which the stock's conversion covers, b and e are in Adet, and d
    // is in u-lt, which nothing covers, so 5 prices leave 4. Of these e alone is a purchase price,
    // and a, b and c are left for the sale groups.
    EXPECT_EQ(prices().stockPriceList().size(), 5);
    EXPECT_EQ(prices().stockPriceConversionList().size(), 4) << "litre has no conversion";
    EXPECT_EQ(prices().purchaseStockPriceList().size(), 1);
    // Grouped by unit, then by currency. Kilogram comes before Adet, which is the order of the
    // prices in the answer and not of the alphabet; its TRY group holds a and its USD group holds
    // c.
    const PriceGroups sale = prices().groupedSaleStockMeasurePriceList();
    ASSERT_EQ(sale.size(), 2);
    EXPECT_EQ(sale[0].first, "Kilogram");
    ASSERT_EQ(sale[0].second.size(), 2);
    EXPECT_EQ(sale[0].second[0].first, "TRY");
    EXPECT_EQ(sale[0].second[1].first, "USD");
    EXPECT_EQ(sale[1].first, "Adet");
}

TEST_F(QuickStockViewModelTest, ANewPriceNarrowsTheListToItsCurrencyOnlyWhenItWasLong)
{
    test::awaitTask(store().getStockPriceTypeList());
    test::awaitTask(store().getStockList());
    prices().setStock(store().stockList().at(0));
    QStringList listed;
    for (const char *id : {"a", "b", "c"})
        listed << test::priceJson(id, "pt-sale", false);
    // A fixed answer that does not grow with the POST: the list has three prices before the save
    // and after it.
    backend.onJson("GET", quickStockViewModelPricePath, test::listJson(listed));
    test::awaitTask(prices().getStockPriceList());
    test::awaitTask(prices().openForm(true));
    ASSERT_EQ(navigator().currentRoute(), "/quick-stock-price-form");
    // openForm(true) opens the form for a sale price and fills in the type, the currency and the
    // unit, so the unit price is the one value left to type.
    EXPECT_EQ(prices().stockPriceCreateBuilder().stockPriceTypeId(), "pt-sale");
    EXPECT_EQ(prices().stockPriceCreateBuilder().currencyId(), 949);
    EXPECT_EQ(prices().stockPriceCreateBuilder().measureUnitId(), "u-adet");
    prices().editor()->setUnitPrice("3");
    test::awaitTask(prices().submit());
    EXPECT_EQ(prices().searchText(), "") << "three prices leave the search";
    EXPECT_EQ(message(), "T:stock_price_add_success");

    snackbars().closeAll();
    // One price more than before, with everything else the same, puts the limit between three and
    // four. The search then takes the currency's name, not its code.
    listed << test::priceJson("d", "pt-sale", false);
    backend.onJson("GET", quickStockViewModelPricePath, test::listJson(listed));
    test::awaitTask(prices().getStockPriceList());
    test::awaitTask(prices().openForm(true));
    prices().editor()->setUnitPrice("3");
    test::awaitTask(prices().submit());
    EXPECT_EQ(prices().searchText(), "Türk Lirası") << "four narrow to the new currency";
}

TEST_F(QuickStockViewModelTest, ASavedPriceWhoseListFailsToReloadStaysSaved)
{
    test::awaitTask(store().getStockPriceTypeList());
    test::awaitTask(store().getStockList());
    prices().setStock(store().stockList().at(0));
    backend.onJson("GET", quickStockViewModelPricePath, test::listJson({}));
    test::awaitTask(prices().openForm(true));
    prices().editor()->setUnitPrice("3");
    // Changed after the form has opened, so that the POST is taken and the list read following it
    // is the step that fails.
    backend.onJson("GET", quickStockViewModelPricePath, test::refusedJson, 400);
    // message() gives the current text alone, so each is noted as it appears; read at the end, the
    // success would already have been replaced.
    QStringList shown;
    // The context of the connection. Declared after the list, it is destroyed before it, and the
    // connection ends with it, so the lambda cannot write to a list that is gone.
    QObject watch;
    QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, &watch, [&] {
        if (snackbars().isVisible())
            shown << snackbars().message();
    });
    // No failure reaches the caller although the reload was refused: that one is told in the
    // snackbar, and the submit counts as done.
    EXPECT_EQ(failureOf(prices().submit()), std::nullopt) << "the write is done";
    EXPECT_EQ(sent("POST", quickStockViewModelPricePath), 1u);
    EXPECT_EQ(shown, (QStringList {"T:stock_price_add_success", "Kayıt reddedildi"}))
        << "the success, then the read's failure once";
    EXPECT_NE(navigator().currentRoute(), "/quick-stock-price-form") << "the form closes";
    // The requests are not cleared in between, so the count below is the sum of both submits.
    test::awaitTask(prices().submit());
    EXPECT_EQ(sent("POST", quickStockViewModelPricePath), 1u) << "a retry sends no second price";
}
