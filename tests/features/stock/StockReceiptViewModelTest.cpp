/*
 * Exercises the receipt and line view models without pages: methods are called directly, a fake
 * backend answers, and results are read from the view models, messages, navigator, modal stack and
 * recorded requests. The line view model works on the receipt selected in the receipt view model,
 * so tests that touch lines first load or create receipt r1. Before the action under test the
 * request log is cleared where counts matter, and open messages are closed where the next one is
 * read. Calls wrapped in awaitTask have finished when they return; calls made bare are followed by
 * a wait for a visible effect. Much of it guards one rule: once a write has succeeded, failing
 * reads after it must neither undo it nor cause it to be sent again.
 */
#include "features/stock/StockReceiptViewModel.h"
#include "features/stock/StockReceiptItemViewModel.h"

#include "features/definitions/DefinitionStore.h"
#include "features/stock/StockRowMenus.h"
#include "features/stock/WarehouseViewModel.h"
#include "shell/ActionRunner.h"
#include "tests/features/company/PeriodWriteRoads.h"
#include "tests/features/stock/StockFixture.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/MenuEntry.h"

#include <boost/json.hpp>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

const QString stockReceiptViewModelPath = QStringLiteral("/api/app/stock-receipt");
const QString conversionPath = QStringLiteral("/api/app/stock-measurement-conversion");

// Without a target both target keys are left out altogether, not sent as null; with one, the
// target's name is fixed and only its id varies.
QString receiptJson(const char *id, int type, bool draft, const char *target = nullptr)
{
    const QString targetPart = target
        ? QStringLiteral(R"("targetWarehouseId":"%1","targetWarehouseName":"Şube",)")
              .arg(QLatin1String(target))
        : QString();
    // Each arg call fills the lowest numbered places left: the id, then the type, then the target
    // part with the draft flag. The target part ends in its own comma and stands before the next
    // key, so the JSON is valid with and without it.
    return QStringLiteral(R"({"id":"%1","companyPeriodId":"p1","type":%2,)"
                          R"("transactionDate":"2026-12-01T10:30:00Z","warehouseId":"w1",)"
                          R"(%3"warehouseName":"Merkez Depo","description":"Sayım","isDraft":%4})")
        .arg(QLatin1String(id))
        .arg(type)
        .arg(targetPart, draft ? "true" : "false");
}

// The line carries two units: its own, given by the caller, and the stock's, fixed as Adet. When
// they differ, as with Koli, the quantity has to be converted before it can be compared with a
// balance.
QString stockReceiptViewModelItemJson(const char *id, const char *stockId, double quantity,
                                      const char *unit)
{
    return QStringLiteral(R"({"id":"%1","stockReceiptId":"r1","stockId":"%2","warehouseId":"w1",)"
                          R"("quantity":%3,"unitPrice":10,"stockPriceId":"pr-buy",)"
                          R"("currencyExchangeRate":1,"stockName":"Vida","measureUnitName":"%4",)"
                          R"("stockMeasureUnitName":"Adet","currencyName":"TL"})")
        .arg(QLatin1String(id), QLatin1String(stockId))
        .arg(quantity)
        .arg(QLatin1String(unit));
}

// Wraps an answer with the success flag, which the view models require before they take a write as
// done.
QByteArray dataJson(const QString &data)
{
    return QStringLiteral(R"({"status":{"success":true},"data":%1})").arg(data).toUtf8();
}

// parse throws on anything that is not JSON, so a request sent without a body fails the test
// instead of comparing as empty.
boost::json::value bodyOf(const test::FakeBackend::Request &request)
{
    return boost::json::parse(request.body.toStdString());
}

class StockReceiptViewModelTest : public test::StockFixture
{
protected:
    // The defaults let a plain run succeed: r1 is a draft that can be processed or deleted, r2 is
    // processed and can be undone. Tests register another answer on the same path where they need
    // a failure or other data.
    void SetUp() override
    {
        StockFixture::SetUp();
        // The routes get empty entries, as the tests look at currentRoute and never at a page.
        navigator().setRoutes({{"/home", {}},
                               {"/stock-receipt", {}},
                               {"/stock-receipt-list", {}},
                               {"/stock-receipt-form", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        // The default warehouse w1 stands second, so code that simply took the first one would
        // show Eski Depo and be noticed.
        backend.onJson("GET", "/api/app/warehouse",
                       R"({"data":[{"id":"w0","name":"Eski Depo","isDefault":false},)"
                       R"({"id":"w1","name":"Merkez Depo","isDefault":true},)"
                       R"({"id":"w2","name":"Şube","isDefault":false}]})");
        backend.onJson("GET", "/api/app/definitions/currency-rates",
                       R"({"data":[{"currencyId":840,"currencyCode":"USD","forexSelling":34.5}]})");
        // Two rows against a total of 42 keep the backend's count apart from the number of rows.
        backend.onJson(
            "GET", stockReceiptViewModelPath + "/stock-receipt-list",
            test::pagedJson({receiptJson("r1", 10, true), receiptJson("r2", 10, false)}, 42));
        backend.onJson("GET", stockReceiptViewModelPath + "/r1/stock-receipt-by-id",
                       dataJson(receiptJson("r1", 10, true)));
        backend.onJson("GET", stockReceiptViewModelPath + "/r1/stock-receipt-item-list",
                       test::listJson({}));
        // The create answers with r1, the id that the reads above serve, so the reads following a
        // create find their receipt.
        backend.onJson("POST", stockReceiptViewModelPath + "/stock-receipt",
                       R"({"status":{"success":true},"data":{"id":"r1"}})");
        backend.onJson("PUT", stockReceiptViewModelPath + "/stock-receipt",
                       R"({"status":{"success":true},"data":{"id":"r1"}})");
        backend.onJson("POST", stockReceiptViewModelPath + "/r1/process-stock-receipt",
                       R"({"status":{"success":true},"data":{"id":"r1"}})");
        backend.onJson("POST", stockReceiptViewModelPath + "/r2/undo-process-stock-receipt",
                       R"({"status":{"success":true},"data":{"id":"r2"}})");
        backend.onJson("DELETE", stockReceiptViewModelPath + "/r1/stock-receipt", test::okJson);
        backend.onJson("GET", conversionPath + "/by-stock-id/s1", test::listJson({}));
    }

    StockReceiptViewModel &vm() { return locator.get<StockReceiptViewModel>(); }
    StockReceiptItemViewModel &items() { return locator.get<StockReceiptItemViewModel>(); }
    // Receipt r1 selected, and stock s1 with its default purchase price, whose line is saved
    // as i9.
    std::optional<api::StockDto> stockOfReceiptR1()
    {
        // The price types come first: a price names only its type's id, and the purchase price of
        // the stock is found through that type.
        test::awaitTask(store().getStockPriceTypeList());
        test::awaitTask(vm().getStockReceiptById(std::string("r1")));
        backend.onJson("GET", "/api/app/stock/balance", R"({"items":[]})");
        backend.onJson("POST", stockReceiptViewModelPath + "/stock-receipt-item",
                       dataJson(R"({"id":"i9"})"));
        backend.onJson("GET", "/api/app/stock-query/s1/by-id",
                       dataJson(test::stockJson("s1", "Vida", true,
                                                {test::priceJson("pr-buy", "pt-buy", true)})));
        // The result is empty when the stock was not read, so callers assert on it before using
        // it.
        return test::awaitTask(store().getStockById(std::string("s1")));
    }
};

} // namespace

// Covers a load that succeeds, one that is refused, and one with nothing to filter by. Navigation
// comes after the load, which is why a refusal leaves the route alone.
TEST_F(StockReceiptViewModelTest, ATypeTileOpensTheFirstPageOfItsReceiptsOnceLoaded)
{
    vm().chooseType(20);
    ASSERT_TRUE(
        test::waitUntil([&] { return navigator().currentRoute() == "/stock-receipt-list"; }));
    const auto list = only("GET", stockReceiptViewModelPath + "/stock-receipt-list");
    // The whole query is compared, so an added, missing or reordered key fails. The first page
    // skips 0 and asks for 20 rows.
    EXPECT_EQ(list.query.toString(), "CompanyPeriodId=p1&Type=20&SkipCount=0&MaxResultCount=20");
    EXPECT_EQ(vm().totalStockReceipt(), 42) << "the backend's count, not the rows'";
    ASSERT_EQ(vm().rows()->count(), 2);
    EXPECT_EQ(vm().rows()->get(0).value("title"), "Merkez Depo");
    EXPECT_EQ(vm().rows()->get(0).value("isDraft"), true);
    EXPECT_EQ(vm().listTitleKey(), "stock_receipts_exit");

    // A refused load leaves the user where he is, with the list as it was.
    navigator().pushNamedAndRemoveAll("/home");
    backend.onJson("GET", stockReceiptViewModelPath + "/stock-receipt-list", test::refusedJson,
                   400);
    vm().chooseType(10);
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(navigator().currentRoute(), "/home");
    // These are the rows of the exit list loaded before; the refusal has not emptied them.
    EXPECT_EQ(vm().rows()->count(), 2);

    // With no type and no period the keys are left out.
    backend.clearRequests();
    backend.onJson("GET", stockReceiptViewModelPath + "/stock-receipt-list", test::pagedJson({}));
    companies().setCompanyPeriods({});
    vm().setSelectedReceiptType(std::nullopt);
    test::awaitTask(vm().getStockReceiptList());
    // The type and the period are dropped from the query rather than sent empty.
    EXPECT_EQ(only("GET", stockReceiptViewModelPath + "/stock-receipt-list").query.toString(),
              "SkipCount=0&MaxResultCount=20");
    EXPECT_EQ(vm().totalStockReceipt(), 0);
}

// Follows one new receipt from the opened form through its first save to a second save. The id
// taken from the first answer is what turns the second save into an update.
TEST_F(StockReceiptViewModelTest, TheHeaderIsCreatedOnceThenUpdatedWithItsId)
{
    vm().setSelectedReceiptType(api::StockReceiptTypes::Transfer);
    test::awaitTask(vm().openForm());
    EXPECT_EQ(navigator().currentRoute(), "/stock-receipt-form");
    // The lists that the form needs are each fetched once when it opens, not again for each field
    // that uses them.
    EXPECT_EQ(sent("GET", "/api/app/warehouse"), 1u);
    EXPECT_EQ(sent("GET", "/api/app/definitions/currency-rates"), 1u);
    EXPECT_EQ(sent("GET", "/api/app/stock-price-type"), 1u);
    EXPECT_FALSE(vm().isUpdateMode());
    EXPECT_EQ(vm().warehouseName(), "Merkez Depo") << "the default warehouse first";
    EXPECT_FALSE(vm().transactionDateText().isEmpty());
    vm().chooseTargetWarehouse("w2");
    vm().setDescription("Şubeye sevk");
    // Three days ahead is cut back to the present. The comparison reads the clock after the pick,
    // so a value cut to the earlier moment cannot be greater than it.
    vm().pickTransactionDateTime(QDateTime::currentDateTime().addDays(3));
    EXPECT_LE(vm().transactionDateValue(), QDateTime::currentDateTime()) << "nothing after now";
    vm().pickTransactionDateTime(QDateTime(QDate(2025, 3, 4), QTime(9, 45)));
    EXPECT_EQ(vm().transactionDateText(), "04/03/2025 09:45");
    // Only the day of the given value is used: its midnight is ignored and the 09:45 picked before
    // stays.
    vm().pickTransactionDate(QDateTime(QDate(2025, 3, 8), QTime(0, 0)));
    EXPECT_EQ(vm().transactionDateText(), "08/03/2025 09:45") << "a new day keeps the time";

    backend.clearRequests();
    EXPECT_TRUE(test::awaitTask(vm().submit()));
    const auto created
        = bodyOf(only("POST", stockReceiptViewModelPath + "/stock-receipt")).as_object();
    EXPECT_EQ(created.at("companyPeriodId"), "p1");
    // The transfer type goes out as 50; the number is what the backend stores, so it is part of
    // the contract.
    EXPECT_EQ(created.at("type").to_number<int>(), 50);
    EXPECT_EQ(created.at("warehouseId"), "w1");
    EXPECT_EQ(created.at("targetWarehouseId"), "w2");
    EXPECT_EQ(created.at("description"), "Şubeye sevk");
    EXPECT_TRUE(created.contains("transactionDate"));
    // After a create the receipt, its lines and the list are each read once.
    EXPECT_EQ(sent("GET", stockReceiptViewModelPath + "/r1/stock-receipt-by-id"), 1u);
    EXPECT_EQ(sent("GET", stockReceiptViewModelPath + "/r1/stock-receipt-item-list"), 1u)
        << "loading the receipt reloads its items";
    EXPECT_EQ(sent("GET", stockReceiptViewModelPath + "/stock-receipt-list"), 1u);
    EXPECT_TRUE(vm().isUpdateMode());

    // Nothing has been entered since the first save. Submitting again, as a user does who goes
    // back a step, must not create another receipt.
    backend.clearRequests();
    EXPECT_TRUE(test::awaitTask(vm().submit()));
    EXPECT_EQ(sent("POST", stockReceiptViewModelPath + "/stock-receipt"), 0u)
        << "no second receipt";
    EXPECT_EQ(bodyOf(only("PUT", stockReceiptViewModelPath + "/stock-receipt")).at("id"), "r1");
}

// The write and the reads after it are judged apart. Once the POST has answered with r1 the header
// is stored, so submit returns true even though a read fails and is reported.
TEST_F(StockReceiptViewModelTest, ACreatedHeaderStaysItsOwnWhenTheReadsAfterItFail)
{
    struct Case
    {
        const char *name;
        QString read;
    };
    const Case cases[] = {
        {"the receipt", stockReceiptViewModelPath + "/r1/stock-receipt-by-id"},
        {"the list", stockReceiptViewModelPath + "/stock-receipt-list"},
    };
    for (const auto &c : cases) {
        // Opening the form anew drops the receipt of the round before; otherwise this round would
        // begin in update mode and send no POST at all.
        vm().setSelectedReceiptType(api::StockReceiptTypes::Entry);
        test::awaitTask(vm().openForm());
        ASSERT_FALSE(vm().isUpdateMode()) << c.name;
        backend.clearRequests();
        messages().reset();
        shownTexts.clear();
        backend.failAnswer("GET", c.read, 1, test::FakeBackend::refused("Fiş okunamadı"));
        EXPECT_TRUE(test::awaitTask(vm().submit())) << c.name << ": the header step moves on";
        // The list of requests serves only the failure text below, to show how far the submit
        // came.
        QStringList seen;
        for (const auto &request : backend.requests())
            seen << request.method + " " + request.path;
        EXPECT_TRUE(shownTexts.contains("Fiş okunamadı"))
            << c.name << ": " << shownTexts.join(" | ").toStdString() << " after "
            << seen.join(", ").toStdString();
        EXPECT_TRUE(vm().isUpdateMode()) << c.name << ": the receipt r1 exists";

        // The id has to come from the create's own answer, since in the first case the receipt was
        // never read back. Without it this submit would be a second POST.
        backend.clearRequests();
        EXPECT_TRUE(test::awaitTask(vm().submit())) << c.name;
        EXPECT_EQ(sent("POST", stockReceiptViewModelPath + "/stock-receipt"), 0u)
            << c.name << ": no second receipt";
        EXPECT_EQ(bodyOf(only("PUT", stockReceiptViewModelPath + "/stock-receipt")).at("id"), "r1")
            << c.name;
    }
}

TEST_F(StockReceiptViewModelTest, AFailedHeaderSaveKeepsTheStepAndWhatWasEntered)
{
    vm().setSelectedReceiptType(api::StockReceiptTypes::Entry);
    test::awaitTask(vm().openForm());
    vm().setDescription("Yarım kalan fiş");

    // A null message means that some text has to be shown but its wording is left open, as it
    // comes from the failure's kind and not from the backend.
    struct Case
    {
        const char *name;
        test::FakeBackend::Reply reply;
        const char *message;
    };
    // Three different ways to fail: a proper refusal, an answer that is not JSON though its status
    // is not an error, and a connection lost in the middle of the body.
    const Case cases[] = {
        {"refused", test::FakeBackend::json(test::refusedJson, 400), "Kayıt reddedildi"},
        {"garbage", test::FakeBackend::json("<html>not json</html>"), nullptr},
        {"dropped", test::FakeBackend::faulty(test::FakeBackend::Fault::DropMidBody), nullptr},
    };
    for (const auto &c : cases) {
        // Closed first, so the message read below belongs to this round and not to the one before.
        snackbars().closeAll();
        backend.clearRequests();
        backend.on("POST", stockReceiptViewModelPath + "/stock-receipt", c.reply);
        EXPECT_TRUE(failureOf(vm().submit())) << c.name;
        const QString shown = message();
        if (c.message)
            EXPECT_EQ(shown, c.message) << c.name;
        else
            EXPECT_FALSE(shown.isEmpty()) << c.name;
        EXPECT_FALSE(vm().isUpdateMode()) << c.name;
        EXPECT_EQ(vm().description(), "Yarım kalan fiş") << c.name;
        // A failed write starts no reads, so the list is left alone.
        EXPECT_EQ(sent("GET", stockReceiptViewModelPath + "/stock-receipt-list"), 0u) << c.name;
    }

    // A success without the new id is no receipt: it fails, and says so.
    snackbars().closeAll();
    // The flag says success, yet there is nothing to update later. Taking it as saved would leave
    // a form without an id, whose next submit creates again.
    backend.onJson("POST", stockReceiptViewModelPath + "/stock-receipt",
                   R"({"status":{"success":true},"data":null})");
    EXPECT_TRUE(failureOf(vm().submit()));
    EXPECT_EQ(message(), "T:generic_network_error");
    EXPECT_FALSE(vm().isUpdateMode());
}

// A company without an active period stores no receipt: the header step says why, sends
// nothing and stays where it is.
TEST_F(StockReceiptViewModelTest, AHeaderWithoutTheCompanysPeriodSaysSoAndSendsNothing)
{
    // A period exists but is not active, so the check cannot stop at the list being non-empty.
    companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
        std::vector {api::CompanyPeriodDtoBuilder().setId("p9").setIsActive(false).build()}));
    vm().setSelectedReceiptType(api::StockReceiptTypes::Entry);
    test::awaitTask(vm().openForm());
    backend.clearRequests();
    snackbars().closeAll();
    // submit has three outcomes: true when the header is stored, false when it declined to send,
    // and a failure when the request went wrong. This is the second one, hence no failureOf here.
    EXPECT_FALSE(test::awaitTask(vm().submit()));
    EXPECT_EQ(message(), "T:company_period_missing");
    EXPECT_EQ(sent("POST", stockReceiptViewModelPath + "/stock-receipt"), 0u);
    EXPECT_FALSE(vm().isUpdateMode());
}

// The header step takes the period when it is saved: it waits for a read under way, reads a
// failed one again, and tells a read that fails again as that failure.
TEST_F(StockReceiptViewModelTest, TheHeaderTakesThePeriodOnceItIsReadAndAFailedReadIsToldAsOne)
{
    backend.allowUnrouted();
    backend.onJson("POST", stockReceiptViewModelPath + "/stock-receipt",
                   R"({"status":{"success":true},"data":{"id":"r1"}})");
    // The road names its request, then how to prepare it and how to start it. The preparation
    // opens a new form, so the save is a POST and not the PUT of a receipt saved before. The save
    // runs in the background because it may have to wait for the period to be read, and the walk
    // has to be able to act meanwhile.
    test::walkPeriodRoads({{"stock receipt", "POST", stockReceiptViewModelPath + "/stock-receipt",
                            [&] {
                                vm().setSelectedReceiptType(api::StockReceiptTypes::Entry);
                                test::awaitTask(vm().openForm());
                            },
                            [&](QObject *form) { runInBackground(vm().submit(form)); }}},
                          test::periodRoadsContext(backend, companies(), snackbars()));
}

// Process and undo act at once, delete asks first, and all three end in the same way: close the
// sheet, tell the result, reload the list. The later parts take a refusal and a time-out, where
// none of the three may happen.
TEST_F(StockReceiptViewModelTest, ProcessUndoAndDeleteReloadTheListAndSaySo)
{
    test::awaitTask(vm().getStockReceiptList());
    struct Case
    {
        const char *name;
        std::function<void()> act;
        QString method;
        QString requestPath;
        QString successKey;
    };
    // Each action gets the receipt whose state allows it: the draft r1 is processed and the
    // processed r2 is undone.
    const Case cases[] = {
        {"process", [&] { vm().processFromList("r1"); }, "POST",
         stockReceiptViewModelPath + "/r1/process-stock-receipt",
         "T:stock_receipt_processed_successfully"},
        {"undo", [&] { vm().undoFromList("r2"); }, "POST",
         stockReceiptViewModelPath + "/r2/undo-process-stock-receipt",
         "T:stock_receipt_undo_processed_successfully"},
    };
    for (const auto &c : cases) {
        snackbars().closeAll();
        backend.clearRequests();
        // An open sheet takes the place of the row's options, so its closing can be counted.
        modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
        c.act();
        EXPECT_EQ(message(), c.successKey) << c.name;
        // The receipt's id travels in the path, so these writes have no body.
        EXPECT_TRUE(only(c.method, c.requestPath).body.isEmpty()) << c.name;
        // The message may be shown before the reload has been sent, so the request is waited for
        // and not checked at once.
        EXPECT_TRUE(test::waitUntil([&] {
            return sent("GET", stockReceiptViewModelPath + "/stock-receipt-list") == 1u;
        })) << c.name
            << ": the list reloads after the message";
        EXPECT_EQ(modals().count(), 0) << "the options sheet closes first: " << c.name;
    }

    // Delete asks first; a refusal keeps the sheet and the list.
    snackbars().closeAll();
    backend.clearRequests();
    modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    vm().confirmDelete("r1");
    // Two modals are open now, the sheet with the question on top of it.
    ASSERT_EQ(modals().count(), 2);
    EXPECT_TRUE(backend.requests().empty()) << "nothing is deleted before the answer";
    backend.onJson("DELETE", stockReceiptViewModelPath + "/r1/stock-receipt", test::refusedJson,
                   400);
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    // Only the question has closed. The sheet stays, so the user can try again from the same
    // place.
    EXPECT_EQ(modals().count(), 1);
    EXPECT_EQ(sent("GET", stockReceiptViewModelPath + "/stock-receipt-list"), 0u);

    snackbars().closeAll();
    backend.onJson("DELETE", stockReceiptViewModelPath + "/r1/stock-receipt", test::okJson);
    vm().confirmDelete("r1");
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    EXPECT_EQ(message(), "T:stock_receipt_deleted_successfully");
    // The refused and the accepted delete both count, since the log was not cleared between them.
    EXPECT_EQ(sent("DELETE", stockReceiptViewModelPath + "/r1/stock-receipt"), 2u);
    EXPECT_EQ(modals().count(), 0);
    EXPECT_TRUE(test::waitUntil(
        [&] { return sent("GET", stockReceiptViewModelPath + "/stock-receipt-list") == 1u; }));

    // A process that times out is shown and changes nothing.
    snackbars().closeAll();
    backend.clearRequests();
    // The request is never answered, so the failure comes from the client's own time-out.
    backend.on("POST", stockReceiptViewModelPath + "/r1/process-stock-receipt",
               test::FakeBackend::faulty(test::FakeBackend::Fault::Hang));
    EXPECT_TRUE(failureOf(vm().processStockReceipt(std::string("r1"))));
    EXPECT_FALSE(message().isEmpty());
    // Without a confirmed change there is nothing to reload.
    EXPECT_EQ(sent("GET", stockReceiptViewModelPath + "/stock-receipt-list"), 0u);
}

// Opens a stored receipt for editing and saves it without a real change, to show that the header
// goes back as it was read.
TEST_F(StockReceiptViewModelTest, EditingKeepsTheStoredHeaderAndTheWarehouse)
{
    test::awaitTask(vm().getStockReceiptList());
    vm().openEditForm("r1");
    // openEditForm returns before the receipt has arrived, so the route is what tells that the
    // form is ready.
    ASSERT_TRUE(
        test::waitUntil([&] { return navigator().currentRoute() == "/stock-receipt-form"; }));
    EXPECT_TRUE(vm().isUpdateMode());
    // The stored 10:30 with its Z is shown as 10:30, with no shift to the local zone.
    EXPECT_EQ(vm().transactionDateText(), "01/12/2026 10:30") << "the stored date as it came";
    // The choice of w2 is ignored without an error, as the receipt already belongs to w1.
    vm().chooseWarehouse("w2");
    EXPECT_EQ(vm().warehouseName(), "Merkez Depo") << "an edit keeps its warehouse";
    backend.clearRequests();
    EXPECT_TRUE(test::awaitTask(vm().submit()));
    const auto body = bodyOf(only("PUT", stockReceiptViewModelPath + "/stock-receipt")).as_object();
    EXPECT_EQ(body.at("id"), "r1");
    // The same clock time goes back, now with milliseconds; a shift on either way would show here
    // as another hour.
    EXPECT_EQ(body.at("transactionDate"), "2026-12-01T10:30:00.000Z");
    EXPECT_EQ(body.at("description"), "Sayım");
}

TEST_F(StockReceiptViewModelTest, CompletingWithoutItemsSaysSoAndOpensNothing)
{
    // SetUp answers the lines of r1 with an empty list, which is the state to be refused.
    test::awaitTask(vm().getStockReceiptById(std::string("r1")));
    vm().complete();
    EXPECT_EQ(message(), "T:stock_receipt_item_empty");
    EXPECT_EQ(snackbars().title(), "T:error_title") << "a refused completion is an error";
    EXPECT_EQ(modals().count(), 0);

    snackbars().closeAll();
    backend.onJson("GET", stockReceiptViewModelPath + "/r1/stock-receipt-item-list",
                   test::listJson({stockReceiptViewModelItemJson("i1", "s1", 2, "Adet")}));
    // complete() looks at the lines already held, so the changed answer has to be read in before
    // it is called again.
    test::awaitTask(items().getStockReceiptItemList());
    backend.onJson("GET", "/api/app/stock/balance", R"({"items":[]})");
    vm().complete();
    // The summary opens only after its balances have loaded, hence the wait.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    EXPECT_FALSE(snackbars().isVisible());
}

// The summary loads the balances of the items' stocks itself (no stock need have been picked)
// and reads each item's own stock's, not another's in the same warehouse.
TEST_F(StockReceiptViewModelTest, TheSummaryPreviewsTheBalancesItChanges)
{
    // The balance of another stock in the same warehouse comes first. Matching by warehouse alone
    // would take its 99 and give 104 for the entry instead of 17.
    backend.onJson(
        "GET", "/api/app/stock/balance",
        R"({"items":[{"stockId":"s2","warehouseId":"w1","measureUnitName":"Adet","rem":99},)"
        R"({"stockId":"s1","warehouseId":"w1","measureUnitName":"Adet","rem":12},)"
        R"({"stockId":"s1","warehouseId":"w2","measureUnitName":"Adet","rem":3}]})");
    backend.onJson("GET", stockReceiptViewModelPath + "/r1/stock-receipt-item-list",
                   test::listJson({stockReceiptViewModelItemJson("i1", "s1", 5, "Adet")}));
    struct Case
    {
        api::StockReceiptTypes type;
        const char *target;
        const char *sourceAfter;
        bool decreasing;
        bool hasTarget;
    };
    // The line has 5. An entry gives 12 + 5 = 17 in w1, an exit 12 - 5 = 7, and a transfer takes
    // the same 5 from w1 and adds them to w2, where 3 + 5 = 8.
    const Case cases[] = {
        {api::StockReceiptTypes::Entry, nullptr, "17 Adet", false, false},
        {api::StockReceiptTypes::Exit, nullptr, "7 Adet", true, false},
        {api::StockReceiptTypes::Transfer, "w2", "7 Adet", true, true},
    };
    for (const auto &c : cases) {
        vm().setSelectedReceiptType(c.type);
        test::awaitTask(vm().openForm());
        if (c.target)
            vm().chooseTargetWarehouse(c.target);
        // Saving the header selects r1 and loads its lines, which the summary needs; only then is
        // the log cleared and the summary asked for.
        test::awaitTask(vm().submit());
        backend.clearRequests();
        test::awaitTask(vm().submitReceipt());
        ASSERT_EQ(backend.requestsTo("GET", "/api/app/stock/balance").size(), 1u);
        EXPECT_EQ(backend.requestsTo("GET", "/api/app/stock/balance")
                      .front()
                      .query.queryItemValue("StockId"),
                  "s1");
        // The sheet is closed before the next round, and the summary is read from the view model,
        // where it outlives the sheet.
        modals().closeAll();
        const QVariantMap summary = vm().summary();
        const QVariantMap row = summary.value("rows").toList().value(0).toMap();
        // The balance before comes without a unit; the unit is written once, after the resulting
        // balance.
        EXPECT_EQ(row.value("sourceRem"), "12");
        EXPECT_EQ(row.value("sourceAfter"), c.sourceAfter);
        EXPECT_EQ(row.value("decreasing"), c.decreasing);
        EXPECT_EQ(row.value("hasTarget"), c.hasTarget);
        if (c.hasTarget) {
            EXPECT_EQ(row.value("targetAfter"), "8 Adet");
            EXPECT_EQ(summary.value("title"), "Merkez Depo → Şube");
            EXPECT_TRUE(summary.value("sentence")
                            .toString()
                            .startsWith("T:stock_receipt_transfer_info_desc"));
        }
    }
}

// Follows a stock from being picked to its edited line. The line is saved first and shown second,
// so the sheet works on something that already has an id and its save is an update.
TEST_F(StockReceiptViewModelTest, APickedStockIsSavedAtOnceWithItsDefaultPrice)
{
    test::awaitTask(store().getStockPriceTypeList());
    test::awaitTask(vm().getStockReceiptById(std::string("r1")));
    backend.onJson("GET", "/api/app/stock/balance", R"({"items":[]})");
    backend.onJson("POST", stockReceiptViewModelPath + "/stock-receipt-item",
                   R"({"status":{"success":true},"data":{"id":"i9"}})");
    // The saved line is read back by its new id i9 before its sheet is filled.
    backend.onJson("GET", stockReceiptViewModelPath + "/i9/stock-receipt-item-by-id",
                   dataJson(stockReceiptViewModelItemJson("i9", "s1", 1, "Adet")));
    // Each of the other prices meets just one condition: pr-sale is a default but for sales, and
    // pr-buy2 is for purchases but no default. Only pr-buy meets both, though it stands last.
    backend.onJson("GET", "/api/app/stock-query/s1/by-id",
                   dataJson(test::stockJson("s1", "Vida", true,
                                            {test::priceJson("pr-sale", "pt-sale", true),
                                             test::priceJson("pr-buy2", "pt-buy", false),
                                             test::priceJson("pr-buy", "pt-buy", true)})));
    backend.onJson("GET", conversionPath + "/by-stock-id/s1", test::listJson({}));
    const auto stock = test::awaitTask(store().getStockById(std::string("s1")));
    ASSERT_TRUE(stock);
    backend.clearRequests();
    test::awaitTask(items().addStockToReceipt(*stock));
    const auto body
        = bodyOf(only("POST", stockReceiptViewModelPath + "/stock-receipt-item")).as_object();
    EXPECT_EQ(body.at("stockReceiptId"), "r1");
    EXPECT_EQ(body.at("warehouseId"), "w1");
    EXPECT_EQ(body.at("stockPriceId"), "pr-buy") << "the default purchase price of an entry";
    // A picked stock starts with one unit, and its price in the company's own currency gets the
    // rate 1.
    EXPECT_EQ(body.at("quantity").to_number<double>(), 1.0);
    EXPECT_EQ(body.at("currencyExchangeRate").to_number<double>(), 1.0);
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    EXPECT_TRUE(items().isUpdateMode()) << "the saved item opens in update mode";

    // The sheet's save closes it only once the change is taken.
    backend.onJson("PUT", stockReceiptViewModelPath + "/stock-receipt-item", test::refusedJson,
                   400);
    items().setQuantityText("3");
    items().apply(true);
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 1) << "a refused save keeps the sheet and what was typed";
    // The typed 3 is still in the line under edit, so the second apply can send it without new
    // typing.
    EXPECT_EQ(items().stockReceiptItemBuilder().quantity(), 3.0);
    snackbars().closeAll();
    backend.onJson("PUT", stockReceiptViewModelPath + "/stock-receipt-item",
                   R"({"status":{"success":true},"data":{"id":"i9"}})");
    items().apply(true);
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    // The last update is the accepted one; the refused one stands before it in the log.
    EXPECT_EQ(
        bodyOf(backend.requestsTo("PUT", stockReceiptViewModelPath + "/stock-receipt-item").back())
            .at("id"),
        "i9");
}

// The sums are kept in the stock's own unit. The lines use 2 Koli, worth 4 Adet, and 1 Adet,
// together 5, which is the whole balance of w1.
TEST_F(StockReceiptViewModelTest, AnOutgoingReceiptChecksTheWarehouseBalanceFirst)
{
    // Type 20 makes the receipt an exit; for an entry the balance would not hold anything back.
    backend.onJson("GET", stockReceiptViewModelPath + "/r1/stock-receipt-by-id",
                   dataJson(receiptJson("r1", 20, true)));
    backend.onJson("GET", stockReceiptViewModelPath + "/r1/stock-receipt-item-list",
                   test::listJson({stockReceiptViewModelItemJson("i1", "s1", 2, "Koli"),
                                   stockReceiptViewModelItemJson("i2", "s1", 1, "Adet")}));
    // A line's quantity is multiplied by the multiplier and divided by the divider: 2 Koli x 2 / 1
    // = 4 Adet.
    backend.onJson("GET", conversionPath + "/by-stock-id/s1",
                   test::listJson({R"({"id":"k1","stockId":"s1","measurementName":"Koli",)"
                                   R"("multiplier":2,"divider":1})"}));
    backend.onJson(
        "GET", "/api/app/stock/balance",
        R"({"items":[{"stockId":"s1","warehouseId":"w1","measureUnitName":"Adet","rem":5}]})");
    test::awaitTask(vm().getStockReceiptById(std::string("r1")));
    // Both lines hold s1, so its conversions are asked for twice and arrive twice. The list must
    // still keep k1 once, or later look-ups would meet it double.
    EXPECT_EQ(sent("GET", conversionPath + "/by-stock-id/s1"), 2u) << "one request per item";
    EXPECT_EQ(items().stockConversionList().size(), 1) << "one entry per conversion";
    EXPECT_EQ(items().baseQuantity(items().stockReceiptItemList().at(0)), 4.0);
    // The chip is there to show a line's quantity in both units.
    EXPECT_EQ(items().rows()->get(0).value("chip"), "2 Koli → 4 Adet");

    api::StockDto stock = api::StockDtoBuilder()
                              .setId("s1")
                              .setStockTrackingEnabled(true)
                              .setStockQuantityControlEnabled(true)
                              .build();
    backend.clearRequests();
    // The check comes before the save, so neither a request nor a sheet follows the message.
    test::awaitTask(items().addStockToReceipt(stock));
    EXPECT_EQ(message(), "T:stock_balance_not_valid") << "5 left, 5 used, one more does not fit";
    EXPECT_EQ(sent("POST", stockReceiptViewModelPath + "/stock-receipt-item"), 0u);
    EXPECT_EQ(modals().count(), 0);

    // In the sheet the quantity rule counts the other items and this one's unit.
    snackbars().closeAll();
    // The line in the form has no id of its own, so both stored lines count as others: 5 - 4 - 1 =
    // 0 is left for it.
    items().stockReceiptItemBuilder().setStockId(std::string("s1")).setQuantity(0.0);
    EXPECT_EQ(items().remainingBalance(), 0.0);
    // An empty text is reported as missing, ahead of any word on the balance.
    EXPECT_EQ(items().quantityError(""), "required_field");
}

// A line that was never saved has no id. Deleting or reading it has to end quietly, as there is no
// path to send it to.
TEST_F(StockReceiptViewModelTest, ItemDeleteAsksAndLoadsWithoutAnIdSendNothing)
{
    test::awaitTask(vm().getStockReceiptById(std::string("r1")));
    backend.clearRequests();
    test::awaitTask(items().deleteStockReceiptItem(std::nullopt));
    test::awaitTask(items().getStockReceiptItemById(std::nullopt));
    EXPECT_TRUE(backend.requests().empty());

    backend.onJson("DELETE", stockReceiptViewModelPath + "/i1/stock-receipt-item", test::okJson);
    items().confirmDelete("i1");
    ASSERT_EQ(modals().count(), 1);
    // Until the question is answered nothing leaves, just as with a receipt's delete.
    EXPECT_TRUE(backend.requests().empty());
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    // The lines are reloaded once the delete has been accepted, so this wait covers both requests.
    ASSERT_TRUE(test::waitUntil([&] {
        return sent("GET", stockReceiptViewModelPath + "/r1/stock-receipt-item-list") == 1;
    }));
    EXPECT_EQ(sent("DELETE", stockReceiptViewModelPath + "/i1/stock-receipt-item"), 1u);
}

// Checks the two plain functions without a fixture. A missing type is handled in each: it counts
// as outgoing for the direction and gives empty text for the title.
TEST(StockReceiptTypes, DirectionAndTexts)
{
    EXPECT_FALSE(isOutgoingReceipt(api::StockReceiptTypes::Entry));
    EXPECT_FALSE(isOutgoingReceipt(api::StockReceiptTypes::Adjustment));
    EXPECT_TRUE(isOutgoingReceipt(api::StockReceiptTypes::Loss));
    EXPECT_TRUE(isOutgoingReceipt(std::nullopt)) << "no receipt counts as outgoing";
    EXPECT_EQ(stockReceiptTypeTexts(api::StockReceiptTypes::Transfer).headerLabel,
              "stock_receipts_transfer_add");
    EXPECT_TRUE(stockReceiptTypeTexts(std::nullopt).listTitle.isEmpty());
}

// Picking such a stock asks to switch its tracking on. Declining ends there; agreeing updates the
// stock, reloads it and goes on to the line.
TEST_F(StockReceiptViewModelTest, AStockWithoutTrackingIsAddedOnlyOnceTrackingIsOn)
{
    test::awaitTask(store().getStockPriceTypeList());
    test::awaitTask(vm().getStockReceiptById(std::string("r1")));
    backend.onJson("GET", "/api/app/stock/balance", R"({"items":[]})");
    backend.onJson("GET", "/api/app/stock-query", test::pagedJson({}));
    backend.onJson("PUT", "/api/app/stock", R"({"status":{"success":true},"data":{"id":"s1"}})");
    // The stock is answered without prices, so no purchase price can be found and the line cannot
    // be saved by itself.
    backend.onJson("GET", "/api/app/stock-query/s1/by-id", dataJson(test::stockJson("s1", "Vida")));
    const api::StockDto stock
        = api::StockDtoBuilder().setId("s1").setName("Vida").setStockTrackingEnabled(false).build();
    backend.clearRequests();
    // onStockPicked is the entry that asks the question.
    items().onStockPicked(stock);
    ASSERT_EQ(modals().count(), 1);
    auto *dialog = modals().top()->properties().value("dialog").value<ConfirmDialogState *>();
    ASSERT_NE(dialog, nullptr);
    dialog->cancel();
    // The dialog was opened from the data in hand, so even the asking has sent nothing.
    EXPECT_TRUE(backend.requests().empty()) << "a declined question changes nothing";

    items().onStockPicked(stock);
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    // Both conditions are needed: the question itself is one modal, so a count of 1 alone could be
    // true before the work has begun. The two balance requests show that the adding has run
    // through.
    ASSERT_TRUE(test::waitUntil([&] {
        return sent("GET", "/api/app/stock/balance") == 2 && modals().count() == 1;
    })) << "the item sheet opens for the new item";
    EXPECT_EQ(bodyOf(only("PUT", "/api/app/stock")).at("stockTrackingEnabled"), true);
    EXPECT_EQ(sent("GET", "/api/app/stock-query"), 1u) << "the stock list is reloaded";
    EXPECT_EQ(sent("POST", stockReceiptViewModelPath + "/stock-receipt-item"), 0u)
        << "a stock without a purchase price opens a new, unsaved item";
    EXPECT_FALSE(items().isUpdateMode());
    // The unsaved line already knows its stock, so the user has only the missing values to fill
    // in.
    EXPECT_EQ(items().stockReceiptItemBuilder().stockId(), "s1");
}

TEST_F(StockReceiptViewModelTest, AForeignPriceCarriesTheDaysRateAndShowsTheRateField)
{
    test::awaitTask(store().getStockPriceTypeList());
    // The day's rates have to be loaded before the stock is added, because the line takes its rate
    // from them when it is created.
    test::awaitTask(locator.get<DefinitionStore>().getCurrencyRate());
    test::awaitTask(vm().getStockReceiptById(std::string("r1")));
    backend.onJson("GET", "/api/app/stock/balance", R"({"items":[]})");
    backend.onJson("POST", stockReceiptViewModelPath + "/stock-receipt-item",
                   R"({"status":{"success":true},"data":{"id":"i9"}})");
    // The line read back has to point to pr-usd; with pr-buy it would name a price that this stock
    // does not have.
    backend.onJson(
        "GET", stockReceiptViewModelPath + "/i9/stock-receipt-item-by-id",
        dataJson(stockReceiptViewModelItemJson("i9", "s1", 1, "Adet").replace("pr-buy", "pr-usd")));
    // The price text is made for currency 949. Its id is changed to 840 so that it matches the
    // rate SetUp answers for USD.
    QString usd = test::priceJson("pr-usd", "pt-buy", true, "Adet", "USD", 12);
    usd.replace(R"("currencyId":949)", R"("currencyId":840)");
    backend.onJson("GET", "/api/app/stock-query/s1/by-id",
                   dataJson(test::stockJson("s1", "Vida", true, {usd})));
    const auto stock = test::awaitTask(store().getStockById(std::string("s1")));
    ASSERT_TRUE(stock);
    test::awaitTask(items().addStockToReceipt(*stock));
    EXPECT_EQ(bodyOf(only("POST", stockReceiptViewModelPath + "/stock-receipt-item"))
                  .at("currencyExchangeRate")
                  .to_number<double>(),
              34.5);
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    EXPECT_TRUE(items().sheet().value("showsExchangeRate").toBool());
    // Picking another rate reads the same key from the chosen row and replaces the value in the
    // line.
    items().pickExchangeRate({{"forexSelling", 35.25}});
    EXPECT_EQ(items().stockReceiptItemBuilder().currencyExchangeRate(), 35.25);
    // The rate is shown with four decimals and a comma, so 35.25 becomes 35,2500.
    EXPECT_EQ(items().sheet().value("exchangeRateText"), "35,2500");
}

// The line's version of the rule for headers: the id from the create's answer is enough to make
// the line the form's own, with neither read after it succeeding.
TEST_F(StockReceiptViewModelTest, ASavedLineStaysItsOwnWhenTheReadsAfterItFail)
{
    const auto stock = stockOfReceiptR1();
    ASSERT_TRUE(stock);
    backend.onJson("PUT", stockReceiptViewModelPath + "/stock-receipt-item",
                   R"({"status":{"success":true},"data":{"id":"i9"}})");
    backend.onJson("GET", stockReceiptViewModelPath + "/i9/stock-receipt-item-by-id",
                   dataJson(stockReceiptViewModelItemJson("i9", "s1", 1, "Adet")));
    backend.clearRequests();
    // Both reads after the create are refused: the receipt's lines and the line itself.
    backend.failAnswer("GET", stockReceiptViewModelPath + "/r1/stock-receipt-item-list", 1,
                       test::FakeBackend::refused("Satırlar okunamadı"));
    backend.failAnswer("GET", stockReceiptViewModelPath + "/i9/stock-receipt-item-by-id", 1,
                       test::FakeBackend::refused("Satır okunamadı"));
    test::awaitTask(items().addStockToReceipt(*stock));
    EXPECT_EQ(sent("POST", stockReceiptViewModelPath + "/stock-receipt-item"), 1u);
    EXPECT_TRUE(items().isUpdateMode()) << "the saved line is the form's";
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }))
        << "the saved line's sheet opens";

    // The sheet's save, tapped twice, updates the saved line once and closes.
    items().setQuantityText("3");
    items().apply(true);
    // This call comes while the first update is under way and is dropped; otherwise two updates
    // would be counted below.
    items().apply(true);
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    EXPECT_EQ(sent("POST", stockReceiptViewModelPath + "/stock-receipt-item"), 1u)
        << "no second line";
    ASSERT_EQ(sent("PUT", stockReceiptViewModelPath + "/stock-receipt-item"), 1u);
    EXPECT_EQ(bodyOf(only("PUT", stockReceiptViewModelPath + "/stock-receipt-item")).at("id"),
              "i9");
}

// A date is kept as a clock time without being moved between zones. It is followed through every
// place that shows it and back into the update.
TEST_F(StockReceiptViewModelTest, AStoredDateReadsAsTypedInTheListTheFormAndTheSummary)
{
    // Typed at 23:30 on the last day of the year, answered as it was written or without a zone.
    const QString typed = formatDateTimeLong(QDateTime(QDate(2026, 12, 31), QTime(23, 30)), false);
    // At 23:30 on the last day of the year, a shift of an hour forward would change the day, the
    // month and the year, so it could not pass unnoticed.
    for (const char *answered : {"2026-12-31T23:30:00.000Z", "2026-12-31T23:30:00"}) {
        QString receipt = receiptJson("r1", 10, true);
        receipt.replace(QStringLiteral("2026-12-01T10:30:00Z"), QLatin1String(answered));
        backend.onJson("GET", stockReceiptViewModelPath + "/stock-receipt-list",
                       test::pagedJson({receipt}));
        backend.onJson("GET", stockReceiptViewModelPath + "/r1/stock-receipt-by-id",
                       dataJson(receipt));
        test::awaitTask(vm().getStockReceiptList());
        ASSERT_EQ(vm().rows()->count(), 1);
        EXPECT_EQ(vm().rows()->get(0).value("date"), typed) << answered;

        vm().openEditForm("r1");
        ASSERT_TRUE(test::waitUntil([&] { return vm().isUpdateMode(); }));
        EXPECT_EQ(vm().transactionDateText(), "31/12/2026 23:30") << answered;
        EXPECT_EQ(vm().summary().value("date"), typed) << answered;
        backend.clearRequests();
        EXPECT_TRUE(test::awaitTask(vm().submit()));
        // Both forms go back alike, with milliseconds and a Z, even when the answer had no zone.
        EXPECT_EQ(bodyOf(only("PUT", stockReceiptViewModelPath + "/stock-receipt"))
                      .as_object()
                      .at("transactionDate"),
                  "2026-12-31T23:30:00.000Z")
            << answered << ": sent back unmoved";
        // The next round starts from home and not from the form that this one opened.
        navigator().pushNamedAndRemoveAll("/home");
    }
}

namespace {

// Whether the listed receipt's menu offers the action; nothing when the receipt is not listed.
std::optional<bool> offers(const StockReceiptViewModel &vm, const char *id, const char *action)
{
    for (const auto &receipt : vm.stockReceiptList())
        if (receipt.id() == id)
            for (const MenuEntry &entry : stockReceiptRowMenuEntries(receipt))
                if (entry.action == QLatin1String(action))
                    return entry.enabled;
    return std::nullopt;
}

} // namespace

// Process, undo and delete from the row, process from the summary: a second tap while the first
// runs sends nothing, and the row reads what the backend did although every read after fails.
TEST_F(StockReceiptViewModelTest, ARowWriteRunsOnceAndStaysDoneWhenEveryReadAfterItFails)
{
    const QString list = stockReceiptViewModelPath + "/stock-receipt-list";
    // Answers whichever dialog is on top, so it may be called only while one is open.
    const auto confirmTop = [this] {
        modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    };
    struct Case
    {
        const char *name;
        std::function<void()> act;
        QString method;
        QString path;
        const char *success;
        const char *id;
        const char *action;
        // Empty when the receipt has to be gone from the list, false when it stays with the action
        // disabled.
        std::optional<bool> offeredAfter;
    };
    const Case cases[] = {
        {"process", [&] { vm().processFromList("r1"); }, "POST",
         stockReceiptViewModelPath + "/r1/process-stock-receipt",
         "T:stock_receipt_processed_successfully", "r1", "process", false},
        {"undo", [&] { vm().undoFromList("r2"); }, "POST",
         stockReceiptViewModelPath + "/r2/undo-process-stock-receipt",
         "T:stock_receipt_undo_processed_successfully", "r2", "undo", false},
        {"delete",
         [&] {
             // The number of modals tells what is open: 1 is the sheet alone, 2 the sheet with its
             // question. The second call may find either already closed, so each step runs only
             // when its modal is there, and top() is not asked of an empty stack.
             if (modals().count() == 1)
                 vm().confirmDelete("r1");
             if (modals().count() == 2)
                 confirmTop();
         },
         "DELETE", stockReceiptViewModelPath + "/r1/stock-receipt",
         "T:stock_receipt_deleted_successfully", "r1", "delete", std::nullopt},
        {"process from the summary", [&] { vm().processFromSummary(); }, "POST",
         stockReceiptViewModelPath + "/r1/process-stock-receipt",
         "T:stock_receipt_processed_successfully", "r1", "process", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every round starts again from a draft r1 and a processed r2, as the round before has
        // changed or removed one of them.
        backend.onJson(
            "GET", list,
            test::pagedJson({receiptJson("r1", 10, true), receiptJson("r2", 10, false)}, 2));
        test::awaitTask(vm().getStockReceiptList());
        // The process from the summary takes no id; it works on the selected receipt, which has to
        // be r1.
        vm().setSelectedStockReceipt(vm().stockReceiptList().at(0));
        ASSERT_EQ(vm().stockReceiptList().size(), 2);
        modals().closeAll();
        modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
        backend.clearRequests();
        snackbars().closeAll();
        shownTexts.clear();
        // Registered after the list was loaded, so from here on each reload is refused and the
        // rows can change only locally.
        backend.onJson("GET", list, test::refusedJson, 400);
        c.act();
        c.act();
        // This text belongs to the refused reload. Once it is shown the write has been answered
        // too, so the counts below are final.
        ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("Kayıt reddedildi"); }))
            << shownTexts.join(" | ").toStdString();
        EXPECT_EQ(sent(c.method, c.path), 1u) << "one write for two taps";
        // The success is told before the failed reload, so the user does not take the error for
        // the write's own.
        EXPECT_EQ(shownTexts.value(0), c.success);
        EXPECT_GE(sent("GET", list), 1u);
        EXPECT_EQ(offers(vm(), c.id, c.action), c.offeredAfter) << "not offered again";
        // Deleting takes one off the total at once, 2 - 1 = 1, though no new total came from the
        // backend. The other actions leave the total at 2.
        EXPECT_EQ(vm().totalStockReceipt(), c.method == "DELETE" ? 1 : 2);
    }
}

// An answer that is not the backend's word on the write is no success: the row stays as it was
// and offers the action again.
TEST_F(StockReceiptViewModelTest, ARowWriteAnsweredInAnotherShapeFailsAndKeepsTheRow)
{
    const QString process = stockReceiptViewModelPath + "/r1/process-stock-receipt";
    const QString remove = stockReceiptViewModelPath + "/r1/stock-receipt";
    // None of these is an error by its status. Each lacks the success flag, and the missing flag
    // has to count as a failure, even where an id is present.
    const std::pair<const char *, QByteArray> answers[] = {
        {"a page of rows", R"({"items":[],"totalCount":0})"},
        {"empty", ""},
        {"no status", R"({"data":{"id":"r1"}})"},
        {"a status without its flag", R"({"status":{},"data":{"id":"r1"}})"},
    };
    test::awaitTask(vm().getStockReceiptList());
    for (const auto &[name, body] : answers) {
        SCOPED_TRACE(name);
        backend.onJson("POST", process, body);
        backend.onJson("DELETE", remove, body);
        backend.clearRequests();
        EXPECT_TRUE(failureOf(vm().processStockReceipt(std::string("r1"))));
        // The row survived the failed process, so the delete is tried on the same receipt in the
        // same round.
        EXPECT_TRUE(failureOf(vm().deleteStockReceipt(std::string("r1"))));
        EXPECT_FALSE(message().isEmpty());
        // The row is still listed and still a draft; a change made too early would read false or
        // nothing here.
        EXPECT_EQ(offers(vm(), "r1", "process"), true);
        EXPECT_EQ(sent("GET", stockReceiptViewModelPath + "/stock-receipt-list"), 0u);
        snackbars().closeAll();
    }
}

// A created header or line goes on only with its id.
TEST_F(StockReceiptViewModelTest, ACreateAnsweredWithoutTheNewIdKeepsTheForm)
{
    // The answer reports success but brings no id of a receipt.
    backend.onJson("POST", stockReceiptViewModelPath + "/stock-receipt", test::okJson);
    vm().openAddForm();
    // openAddForm loads its lists in the background; the text is set only once the form is open,
    // so that the opening cannot reset it.
    ASSERT_TRUE(
        test::waitUntil([&] { return navigator().currentRoute() == "/stock-receipt-form"; }));
    vm().setDescription("Sayım");
    EXPECT_TRUE(failureOf(vm().submit()));
    EXPECT_FALSE(vm().isUpdateMode()) << "no receipt to update";
    EXPECT_EQ(vm().description(), "Sayım") << "what was typed stays";
    EXPECT_EQ(message(), "T:generic_network_error");
    EXPECT_EQ(sent("GET", stockReceiptViewModelPath + "/stock-receipt-list"), 0u);
}

// A stock picked twice while its line is saved adds one line; the line stays the form's when
// every read after it fails.
TEST_F(StockReceiptViewModelTest, AStockPickedTwiceWhileItsLineIsSavedAddsOneLine)
{
    const auto stock = stockOfReceiptR1();
    ASSERT_TRUE(stock);
    backend.clearRequests();
    // Unlike a single failed answer these refusals stay, so the reads after the later pick below
    // fail as well.
    backend.onJson("GET", stockReceiptViewModelPath + "/r1/stock-receipt-item-list",
                   test::refusedJson, 400);
    backend.onJson("GET", stockReceiptViewModelPath + "/i9/stock-receipt-item-by-id",
                   test::refusedJson, 400);
    items().onStockPicked(*stock);
    // The first pick's save is still running, so this one is ignored.
    items().onStockPicked(*stock);
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }))
        << "the saved line's sheet opens";
    EXPECT_EQ(sent("POST", stockReceiptViewModelPath + "/stock-receipt-item"), 1u);
    EXPECT_TRUE(items().isUpdateMode()) << "the saved line is the form's";
    // The guard lasts only as long as the save. Adding the same stock again later is a wish of its
    // own, so the count goes from 1 to 2.
    items().onStockPicked(*stock);
    EXPECT_TRUE(test::waitUntil([&] {
        return sent("POST", stockReceiptViewModelPath + "/stock-receipt-item") == 2u;
    })) << "a later pick adds its own line";
}

// Two taps of a draft's process while the first runs send one request, from the row and from
// the summary: also when the first ends in a time-out.
TEST_F(StockReceiptViewModelTest, TwoProcessTapsWhileTheFirstRunsSendOneRequest)
{
    const QString process = stockReceiptViewModelPath + "/r1/process-stock-receipt";
    // Both ways to the same request are tried, since the guard has to hold wherever the tap comes
    // from.
    const std::pair<const char *, std::function<void()>> taps[] = {
        {"row", [&] { vm().processFromList("r1"); }},
        {"summary", [&] { vm().processFromSummary(); }},
    };
    for (const auto &[name, tap] : taps) {
        for (const FirstRun run : {FirstRun::SlowAnswer, FirstRun::TimeOut}) {
            SCOPED_TRACE(std::string(name)
                         + (run == FirstRun::TimeOut ? ", after a time-out" : ", slow answer"));
            // After a slow but successful answer the row reads processed. Loading the list brings
            // the draft back, so the next round has something to process.
            test::awaitTask(vm().getStockReceiptList());
            vm().setSelectedStockReceipt(vm().stockReceiptList().at(0));
            modals().closeAll();
            EXPECT_EQ(requestsForTwoTaps("POST", process, tap, run,
                                         R"({"status":{"success":true},"data":{"id":"r1"}})"),
                      1u);
        }
    }
}

// A deleted line leaves the items at once: with every reload after it failing it is not
// listed, and its delete has nothing to send again.
TEST_F(StockReceiptViewModelTest, ADeletedLineLeavesTheListWhenEveryReloadFails)
{
    const QString itemList = stockReceiptViewModelPath + "/r1/stock-receipt-item-list";
    const QString deletePath = stockReceiptViewModelPath + "/i9/stock-receipt-item";
    // The receipt is selected before its lines are read, because the lines' request takes its id
    // from there.
    test::awaitTask(vm().getStockReceiptById(std::string("r1")));
    // The id and the name are enough here, as the test only looks at which lines are listed.
    backend.onJson("GET", itemList,
                   test::listJson({R"({"id":"i8","stockName":"Vida"})",
                                   R"({"id":"i9","stockName":"Somun"})"}));
    test::awaitTask(items().getStockReceiptItemList());
    ASSERT_EQ(items().stockReceiptItemList().size(), 2);
    backend.onJson("DELETE", deletePath, test::okJson);
    // The list has been loaded with both lines by now; the refusals meet only what follows the
    // delete.
    backend.failAnswer("GET", itemList, 1, test::FakeBackend::refused("Liste okunamadı"), true);
    backend.clearRequests();
    shownTexts.clear();
    items().confirmDelete("i9");
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("Liste okunamadı"); }))
        << shownTexts.join(" | ").toStdString();
    EXPECT_EQ(sent("DELETE", deletePath), 1u);
    ASSERT_EQ(items().stockReceiptItemList().size(), 1) << "the deleted line is listed";
    // The line that stays is checked by its id, since a count of 1 would also fit if the wrong one
    // had been removed.
    EXPECT_EQ(items().stockReceiptItemList()[0].id(), "i8");
    backend.clearFailures();
}
