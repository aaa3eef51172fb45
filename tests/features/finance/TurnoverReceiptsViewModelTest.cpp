/*
 * Tests the turnover receipt view model against a fake backend, with no window: it opens the page
 * for an owner, loads pages, saves the form, runs the row commands and compares requests, rows,
 * messages and open sheets. Opening comes first, because it sets the owner, currency and range
 * that the list query and the form use. SetUp registers answers that succeed, and a test replaces
 * a route or injects a failure to get another outcome. Recorded requests and messages outlive a
 * step, so tests clear them before the step they want to measure. The row function, which turns a
 * receipt into what a row shows and offers, is tested without the fixture.
 */
#include "features/finance/receipts/TurnoverReceiptsViewModel.h"

#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"

#include "tests/features/company/PeriodWriteRoads.h"
#include "tests/features/finance/FinanceFixture.h"
#include "tests/support/Settled.h"

#include <QTest>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// One path serves two methods: GET reads the list and DELETE removes a receipt, so routes and
// checks name the method as well.
const QString turnoverReceiptsViewModelListPath = QStringLiteral("/api/app/turn-over-receipt");
const QString turnoverReceiptsViewModelDraftPath
    = QStringLiteral("/api/app/turn-over-receipt/draft");
const QString byIdPath = QStringLiteral("/api/app/turn-over-receipt/by-id");
const QString turnoverReceiptsViewModelProcessPath
    = QStringLiteral("/api/app/turn-over-receipt/process");
const QString undoPath = QStringLiteral("/api/app/turn-over-receipt/undo-process");
const QString actsPath = QStringLiteral("/api/app/act-query");

// The date, 10 December, lies before the test clock's 16 December. A save that keeps a receipt's
// date can thus be told from one that stamps the current time.
QString receiptJson(const char *id, double amount, bool draft = true)
{
    return QStringLiteral(R"({"id":"%1","amount":%2,"isDraft":%3,"currencyId":949,)"
                          R"("receiptType":10,"transactionType":20,"cashAccountId":"k1",)"
                          R"("companyId":"c1","companyPeriodId":"p1",)"
                          R"("transactionDate":"2026-12-10T09:30:00.000Z"})")
        .arg(id)
        .arg(amount)
        .arg(draft ? "true" : "false");
}

// totalCount is the number of items passed in, not the size of a longer list: a page of 20 items
// claims a total of 20 even when a test serves more afterwards.
QByteArray turnoverReceiptsViewModelPageJson(const QStringList &items)
{
    return QStringLiteral(R"({"status":{"success":true},"items":[%1],"totalCount":%2})")
        .arg(items.join(u','))
        .arg(items.size())
        .toUtf8();
}

class TurnoverReceiptsViewModelTest : public test::FinanceFixture
{
protected:
    void SetUp() override
    {
        FinanceFixture::SetUp();
        // Opening the receipts navigates, so its route has to be known before any test calls it.
        navigator().setRoutes({{"/home", {}}, {"/turnover-receipt", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        // A fixed clock makes the today range and the date of a new receipt exact: 16 December
        // 2026, 14:30.
        vm().now = [] { return QDateTime(QDate(2026, 12, 16), QTime(14, 30)); };
        // The same three drafts answer whatever page is asked for, so loading a second page gives
        // six rows with repeated ids.
        backend.onJson("GET", turnoverReceiptsViewModelListPath,
                       turnoverReceiptsViewModelPageJson(
                           {receiptJson("t1", 10), receiptJson("t2", 20), receiptJson("t3", 30)}));
        // Empty but valid answers for the lists around the receipts, which the view model may read
        // or refresh after a save or a command.
        backend.onJson("GET", "/api/app/definitions/currencies", "[]");
        backend.onJson("GET", "/api/app/cash-account", test::financeListJson({}));
        backend.onJson("GET", "/api/app/bank-account", test::financeListJson({}));
        backend.onJson("GET", actsPath, R"({"items":[]})");
        for (const QString &path :
             {turnoverReceiptsViewModelDraftPath, turnoverReceiptsViewModelProcessPath, undoPath})
            backend.onJson("POST", path, test::financeIdJson);
        backend.onJson("PUT", turnoverReceiptsViewModelDraftPath, test::financeIdJson);
        backend.onJson("DELETE", turnoverReceiptsViewModelListPath, test::financeIdJson);
        // Answers t2 as processed whatever id is asked for, while the list has t2 as a draft. A
        // row that turns processed in place can be recognised by that.
        backend.onJson("GET", byIdPath,
                       QStringLiteral(R"({"status":{"success":true},"data":%1})")
                           .arg(receiptJson("t2", 20, false))
                           .toUtf8());
    }
    void TearDown() override
    {
        // Sheets left open by a test are closed while the fixture is still up.
        modals().closeAll();
        FinanceFixture::TearDown();
    }

    TurnoverReceiptsViewModel &vm() { return locator.get<TurnoverReceiptsViewModel>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }
    // The owner is passed by position: act, bank account, cash account. The first two are left
    // empty here.
    void openForCash()
    {
        vm().openTurnoverReceipts(
            std::nullopt, std::nullopt,
            api::CashAccountDtoBuilder().setId("k1").setCurrencyId(949).build());
    }
    // Returns at once if an older message is still visible, so callers close the snackbars before
    // the step whose message they want. A failed ASSERT ends only this helper; the calling test
    // goes on.
    void waitForMessage()
    {
        ASSERT_TRUE(test::waitUntil([this] { return snackbars().isVisible(); }));
    }
};

} // namespace

TEST_F(TurnoverReceiptsViewModelTest, OpeningTakesTheAccountsCurrencyAndTodaysRange)
{
    struct Case
    {
        const char *name;
        std::function<void()> open;
        CurrencyType currency;
    };
    // The expected filter follows the owner's currency code: 840 gives USD and 978 gives EUR. An
    // act with no main currency, or with 756, which the filter does not offer, falls back to TRY.
    const std::vector<Case> cases {
        {"dollar bank account",
         [this] {
             vm().openTurnoverReceipts(
                 std::nullopt, api::BankAccountDtoBuilder().setId("b1").setCurrencyId(840).build());
         },
         CurrencyType::USD},
        {"act without a main currency",
         [this] { vm().openTurnoverReceipts(api::ActDtoBuilder().setId("a1").build()); },
         CurrencyType::TRY},
        {"act in a currency outside the list",
         [this] {
             vm().openTurnoverReceipts(
                 api::ActDtoBuilder().setId("a1").setMainCurrencyId(756).build());
         },
         CurrencyType::TRY},
        {"euro act",
         [this] {
             vm().openTurnoverReceipts(
                 api::ActDtoBuilder().setId("a1").setMainCurrencyId(978).build());
         },
         CurrencyType::EUR},
    };
    for (const auto &entry : cases) {
        // Puts a different range and route in place before each case, so today and the receipt
        // route must come from the opening itself. The currency left by the case before is tested
        // in the same way: the first act has to replace the bank account's USD.
        vm().setDateFilter(DateRangeFilterType::thisYear);
        navigator().pushNamedAndRemoveAll("/home");
        entry.open();
        EXPECT_EQ(vm().turnoverCurrencyFilter(), entry.currency) << entry.name;
        EXPECT_EQ(vm().turnoverDateFilter(), DateRangeFilterType::today) << entry.name;
        EXPECT_EQ(vm().filterStartDate()->date(), QDate(2026, 12, 16)) << entry.name;
        EXPECT_EQ(navigator().currentRoute(), "/turnover-receipt") << entry.name;
    }
    // Reads the state left by the last case, which has to stay an act for this check to hold.
    EXPECT_TRUE(vm().currencyChoosable()) << "an act's receipt may take another currency";
}

TEST_F(TurnoverReceiptsViewModelTest, TheListAsksForTheOwnerCurrencyAndRangeByPages)
{
    openForCash();
    test::awaitTask(vm().getTurnoverReceiptList());
    // The whole query is compared, order included. The day of the fixed clock is widened to
    // 00:00:00 through 23:59:59, and the first page starts at 0 with a size of 20.
    EXPECT_EQ(queryOf(only("GET", turnoverReceiptsViewModelListPath)),
              "CompanyPeriodId=p1&CompanyId=c1&CashAccountId=k1&CurrencyId=949"
              "&TransactionDateStart=2026-12-16T00:00:00.000Z"
              "&TransactionDateEnd=2026-12-16T23:59:59.000Z&SkipCount=0&MaxResultCount=20");
    EXPECT_EQ(vm().turnoverReceiptsList().size(), 3);

    backend.clearRequests();
    // The argument true asks for the next page. SkipCount moves by the page size, so it is 20
    // although only three rows are loaded, and the new rows are appended: 3 + 3 = 6.
    test::awaitTask(vm().getTurnoverReceiptList(true));
    EXPECT_EQ(only("GET", turnoverReceiptsViewModelListPath).query.queryItemValue("SkipCount"),
              "20");
    EXPECT_EQ(vm().turnoverReceiptsList().size(), 6);

    // A currency or a range reloads the first page.
    backend.clearRequests();
    // The setter starts the load itself, with no task to await, so the test polls for the request.
    vm().setCurrencyFilter(CurrencyType::EUR);
    ASSERT_TRUE(test::waitUntil(
        [this] { return !backend.requestsTo("GET", turnoverReceiptsViewModelListPath).empty(); }));
    EXPECT_EQ(only("GET", turnoverReceiptsViewModelListPath).query.queryItemValue("CurrencyId"),
              "978");
    backend.clearRequests();
    // Both ends are 08:00 on the same day. The query still has to cover that whole day, from
    // 00:00:00 to 23:59:59.
    vm().setDateFilter(DateRangeFilterType::other, QDateTime(QDate(2026, 11, 3), QTime(8, 0)),
                       QDateTime(QDate(2026, 11, 3), QTime(8, 0)));
    ASSERT_TRUE(test::waitUntil(
        [this] { return !backend.requestsTo("GET", turnoverReceiptsViewModelListPath).empty(); }));
    const auto request = only("GET", turnoverReceiptsViewModelListPath);
    EXPECT_EQ(request.query.queryItemValue("TransactionDateStart", QUrl::FullyDecoded),
              "2026-11-03T00:00:00.000Z");
    EXPECT_EQ(request.query.queryItemValue("TransactionDateEnd", QUrl::FullyDecoded),
              "2026-11-03T23:59:59.000Z");
    // The second page loaded earlier must not carry over into the new range.
    EXPECT_EQ(request.query.queryItemValue("SkipCount"), "0");
}

TEST_F(TurnoverReceiptsViewModelTest, ANewReceiptIsProcessedAtOnceAndAChangedOneStaysADraft)
{
    vm().openTurnoverReceipts(api::ActDtoBuilder().setId("a1").setMainCurrencyId(978).build());
    test::awaitTask(vm().getTurnoverReceiptList());
    test::awaitTask(vm().openTurnoverReceiptForm());
    EXPECT_TRUE(modals().top()->source().toString().endsWith("TurnoverReceiptFormSheet.qml"));
    EXPECT_FALSE(vm().isUpdateMode());

    // Nothing has been entered yet, so the save is refused before any request is made.
    vm().submit();
    EXPECT_EQ(snackbars().message(), "T:required_fields_error");
    EXPECT_TRUE(backend.requestsTo("POST", turnoverReceiptsViewModelDraftPath).empty());

    vm().form()->setAmount(250.0);
    vm().form()->setDescription(QStringLiteral("Açılış"));
    backend.clearRequests();
    snackbars().closeAll();
    // The second call arrives while the first save is still running and has to be dropped; a
    // second POST would create the receipt twice.
    vm().submit();
    vm().submit();
    waitForMessage();
    // The act supplies currency 978, receipt type 20 and actId, and the clock supplies the date.
    // The body is compared as text, so key order and the number format, 2.5E2 for 250, count too.
    EXPECT_EQ(only("POST", turnoverReceiptsViewModelDraftPath).body.toStdString(),
              R"({"companyPeriodId":"p1","companyId":"c1","amount":2.5E2,"currencyId":978,)"
              R"("description":"Açılış","receiptType":20,"transactionType":10,)"
              R"("transactionDate":"2026-12-16T14:30:00.000Z","actId":"a1","autoProcess":true})")
        << "one tap, one receipt";
    EXPECT_EQ(snackbars().message(), "T:turnover_receipt_add_success");
    EXPECT_EQ(modals().count(), 0);
    // Both reloads may still be on their way when the message shows, so they are polled for.
    EXPECT_TRUE(test::waitUntil([this] {
        return !backend.requestsTo("GET", actsPath).empty()
            && !backend.requestsTo("GET", turnoverReceiptsViewModelListPath).empty();
    })) << "the act list and the first page reload";

    // A listed draft changed: put with its id, its date as it was, and no processing.
    test::awaitTask(vm().openTurnoverReceiptForm(std::string("t2")));
    EXPECT_TRUE(vm().isUpdateMode());
    EXPECT_EQ(vm().form()->amount(), 20.0);
    vm().form()->setAmount(25.0);
    backend.clearRequests();
    snackbars().closeAll();
    vm().submit();
    waitForMessage();
    // Every owner field comes from the receipt, not from the act the page was opened for: the body
    // has currency 949, type 10 and cashAccountId k1 where the new receipt had 978, 20 and actId.
    // The receipt has no description, so that key is absent.
    EXPECT_EQ(
        only("PUT", turnoverReceiptsViewModelDraftPath).body,
        R"({"companyPeriodId":"p1","companyId":"c1","amount":2.5E1,"currencyId":949,)"
        R"("receiptType":10,"transactionType":20,"transactionDate":"2026-12-10T09:30:00.000Z",)"
        R"("cashAccountId":"k1","id":"t2","autoProcess":false})");
    EXPECT_EQ(snackbars().message(), "T:turnover_receipt_update_success");
    // No condition tells a request that is never sent: a short spin gives one time to arrive.
    QTest::qWait(50);
    EXPECT_TRUE(backend.requestsTo("GET", actsPath).empty()) << "a change moves no balance";
}

TEST_F(TurnoverReceiptsViewModelTest, ProcessingReplacesTheRowInPlaceAndReloadsTheOwnersList)
{
    openForCash();
    test::awaitTask(vm().getTurnoverReceiptList());
    // Stands in for the row's sheet. The modal count then tells whether a command closed it (0) or
    // left it open (1).
    modals().showSheet(QUrl(QStringLiteral("qrc:/rowSheet.qml")));
    backend.clearRequests();
    test::awaitTask(vm().processTurnoverReceipt(std::string("t2")));
    EXPECT_EQ(only("POST", turnoverReceiptsViewModelProcessPath).body,
              R"({"id":"t2","companyId":"c1"})");
    EXPECT_EQ(queryOf(only("GET", byIdPath)), "Id=t2&CompanyId=c1");
    // The by-id answer replaces the row at its old index: still three rows, with t2 second and no
    // longer a draft.
    ASSERT_EQ(vm().turnoverReceiptsList().size(), 3);
    EXPECT_EQ(vm().turnoverReceiptsList()[1].id(), "t2");
    EXPECT_EQ(vm().turnoverReceiptsList()[1].isDraft(), false);
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(snackbars().message(), "T:turnover_receipt_process_success");
    // The page was opened for a cash account, so that is the list refreshed after processing.
    EXPECT_TRUE(test::waitUntil(
        [this] { return !backend.requestsTo("GET", "/api/app/cash-account").empty(); }));

    // A refused processing is shown and changes nothing.
    backend.on("POST", turnoverReceiptsViewModelProcessPath,
               FakeBackend::json(test::financeRefusedJson, 200));
    modals().showSheet(QUrl(QStringLiteral("qrc:/rowSheet.qml")));
    // The failure has to reach the caller through the task as well as being shown, and the sheet
    // stays open.
    EXPECT_TRUE(failureOf(vm().processTurnoverReceipt(std::string("t1"))));
    EXPECT_EQ(snackbars().message(), "T:error_message");
    EXPECT_EQ(modals().count(), 1);

    backend.clearRequests();
    // Without an id both commands finish quietly; not even a list read is sent.
    test::awaitTask(vm().processTurnoverReceipt(std::nullopt));
    test::awaitTask(vm().deleteTurnoverReceipt(std::nullopt));
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(TurnoverReceiptsViewModelTest, ADeleteReloadsThePageAndTheOwnersList)
{
    vm().openTurnoverReceipts(std::nullopt,
                              api::BankAccountDtoBuilder().setId("b1").setCurrencyId(840).build());
    backend.on("DELETE", turnoverReceiptsViewModelListPath,
               FakeBackend::json(test::financeRefusedJson, 400));
    modals().showSheet(QUrl(QStringLiteral("qrc:/rowSheet.qml")));
    // The receipts were never loaded in this test: a delete needs only the id, not a listed row.
    EXPECT_TRUE(failureOf(vm().deleteTurnoverReceipt(std::string("t1"))));
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 1);

    // Registering the route again replaces the refusal, so the same delete now succeeds.
    backend.onJson("DELETE", turnoverReceiptsViewModelListPath, test::financeIdJson);
    backend.clearRequests();
    test::awaitTask(vm().deleteTurnoverReceipt(std::string("t1")));
    EXPECT_EQ(queryOf(only("DELETE", turnoverReceiptsViewModelListPath)), "Id=t1&CompanyId=c1");
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(snackbars().message(), "T:turnover_receipt_delete_success");
    // The owner is a bank account this time, so the bank list is read again together with the
    // receipts.
    EXPECT_TRUE(test::waitUntil([this] {
        return !backend.requestsTo("GET", "/api/app/bank-account").empty()
            && !backend.requestsTo("GET", turnoverReceiptsViewModelListPath).empty();
    }));
}

TEST(TurnoverReceiptRowTest, ADraftIsEditedDeletedOrProcessedAndAProcessedOneOnlyTakenBack)
{
    struct Case
    {
        const char *name;
        std::optional<bool> draft;
        std::optional<api::TurnOverTransactionTypes> type;
        QString typeKey;
        QString statusKey;
        QStringList enabled;
    };
    // A missing draft flag counts as processed, so such a row offers only undo_process. A missing
    // type gives an empty key and not a default one.
    const std::vector<Case> cases {
        {"a debit draft",
         true,
         api::TurnOverTransactionTypes::Debit,
         "need_payment",
         "draft",
         {"edit", "delete", "process"}},
        {"a processed credit",
         false,
         api::TurnOverTransactionTypes::Credit,
         "debt",
         "processed",
         {"undo_process"}},
        {"no state or type", std::nullopt, std::nullopt, "", "processed", {"undo_process"}},
    };
    for (const auto &entry : cases) {
        api::TurnOverReceiptDtoBuilder builder;
        builder.setId("t1").setDescription("Devir").setAmount(12.5).setCurrencyCode("TRY");
        // The fields are set only when the case has a value; otherwise the builder leaves them
        // unset, which is what the last case tests.
        if (entry.draft)
            builder.setIsDraft(*entry.draft);
        if (entry.type)
            builder.setTransactionType(*entry.type);
        const QVariantMap row = turnoverReceiptRow(builder.build());
        EXPECT_EQ(row["typeKey"].toString(), entry.typeKey) << entry.name;
        EXPECT_EQ(row["statusKey"].toString(), entry.statusKey) << entry.name;
        EXPECT_EQ(row["title"].toString(), "Devir") << entry.name;
        QStringList all;
        QStringList enabled;
        // The menu keeps the same four entries in the same order for every case, and only their
        // enabled flags differ. Both lists are collected to check the two rules apart.
        for (const auto &item : row["menu"].toList()) {
            all << item.toMap()["action"].toString();
            if (item.toMap()["enabled"].toBool())
                enabled << item.toMap()["action"].toString();
        }
        EXPECT_EQ(all, QStringList({"edit", "delete", "process", "undo_process"})) << entry.name;
        EXPECT_EQ(enabled, entry.enabled) << entry.name;
    }
}

TEST_F(TurnoverReceiptsViewModelTest, TheEndOfTheListAsksForOneFurtherPageEachTimeItIsReached)
{
    // Exactly one full page of 20 receipts, so the next page is the one that starts at 20.
    QStringList full;
    for (int i = 0; i < 20; ++i)
        full << receiptJson(qPrintable(QStringLiteral("f%1").arg(i)), i + 1);
    backend.onJson("GET", turnoverReceiptsViewModelListPath,
                   turnoverReceiptsViewModelPageJson(full));
    openForCash();
    test::awaitTask(vm().getTurnoverReceiptList());
    backend.clearRequests();

    backend.onJson("GET", turnoverReceiptsViewModelListPath,
                   turnoverReceiptsViewModelPageJson({receiptJson("g1", 5)}));
    // Two calls in a row stand for the list's end being reached twice. Had both run, there would
    // be two requests and more than 21 rows.
    vm().loadMore();
    vm().loadMore();
    ASSERT_TRUE(test::waitUntil([this] { return vm().turnoverReceiptsList().size() == 21; }));
    EXPECT_EQ(only("GET", turnoverReceiptsViewModelListPath).query.queryItemValue("SkipCount"),
              "20")
        << "the second call came while the first ran";
    EXPECT_EQ(vm().rows()->rowCount(), 21);

    // A short page stops nothing: the end reached again asks on, and an empty page keeps the
    // rows.
    backend.onJson("GET", turnoverReceiptsViewModelListPath, turnoverReceiptsViewModelPageJson({}));
    backend.clearRequests();
    vm().loadMore();
    ASSERT_TRUE(test::waitUntil(
        [this] { return !backend.requestsTo("GET", turnoverReceiptsViewModelListPath).empty(); }));
    // The request is recorded before its answer has been handled, so the test lets everything
    // settle before it checks that the rows stayed.
    ASSERT_TRUE(test::waitUntilSettled());
    // The offset counts pages asked for and not rows held: after pages at 0 and 20 the next one
    // starts at 40, although only 21 rows are loaded.
    EXPECT_EQ(only("GET", turnoverReceiptsViewModelListPath).query.queryItemValue("SkipCount"),
              "40");
    EXPECT_EQ(vm().rows()->rowCount(), 21);
}

TEST_F(TurnoverReceiptsViewModelTest, AFailedSaveIsShownAndLeavesTheSheetAsTyped)
{
    shortenTimeOuts();
    openForCash();
    test::awaitTask(vm().getTurnoverReceiptList());
    test::awaitTask(vm().openTurnoverReceiptForm());
    vm().form()->setAmount(250.0);
    vm().form()->setDescription(QStringLiteral("Açılış"));
    // All failures hit the same open sheet one after another, so text lost in one case would also
    // show up in the cases after it.
    for (const auto &c : test::allSaveFailures()) {
        backend.on("POST", turnoverReceiptsViewModelDraftPath, c.reply);
        backend.clearRequests();
        snackbars().closeAll();
        vm().submit();
        waitForMessage();
        // A case with no message of its own accepts any text here; the check below still rules out
        // the success message.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(snackbars().message(), c.message) << c.name;
        }
        EXPECT_NE(snackbars().message(), "T:turnover_receipt_add_success") << c.name;
        // Where a request may be resent, the number of POSTs is left open. In the other cases one
        // submit has to mean one request.
        if (!c.mayBeResent) {
            EXPECT_EQ(backend.requestsTo("POST", turnoverReceiptsViewModelDraftPath).size(), 1u)
                << c.name;
        }
        EXPECT_EQ(modals().count(), 1) << c.name << ": the sheet stays open";
        EXPECT_EQ(vm().form()->amount(), 250.0) << c.name;
        EXPECT_EQ(vm().form()->description(), QStringLiteral("Açılış")) << c.name;
        EXPECT_TRUE(backend.requestsTo("GET", "/api/app/cash-account").empty())
            << c.name << ": no balance moved";
    }

    // The same sheet saves once the backend takes it.
    backend.onJson("POST", turnoverReceiptsViewModelDraftPath, test::financeIdJson);
    // Clears the failed attempts, so the count below covers this submit alone.
    backend.clearRequests();
    snackbars().closeAll();
    vm().submit();
    waitForMessage();
    EXPECT_EQ(snackbars().message(), "T:turnover_receipt_add_success");
    EXPECT_EQ(backend.requestsTo("POST", turnoverReceiptsViewModelDraftPath).size(), 1u);
    EXPECT_EQ(modals().count(), 0);
}

TEST_F(TurnoverReceiptsViewModelTest, ACommandStaysDoneWhenTheReadAfterItFails)
{
    // Pairs a command's own request with the read that follows it: the receipt by id after process
    // and undo, the list after delete.
    struct Case
    {
        const char *name;
        QString method;
        QString path;
        QString readPath;
        std::function<QCoro::Task<>()> run;
        QString success;
    };
    const std::vector<Case> cases {
        {"process", "POST", turnoverReceiptsViewModelProcessPath, byIdPath,
         [this] { return vm().processTurnoverReceipt(std::string("t2")); },
         "T:turnover_receipt_process_success"},
        {"undo", "POST", undoPath, byIdPath,
         [this] { return vm().undoProcessTurnoverReceipt(std::string("t2")); },
         "T:turnover_receipt_undo_process_success"},
        {"delete", "DELETE", turnoverReceiptsViewModelListPath, turnoverReceiptsViewModelListPath,
         [this] { return vm().deleteTurnoverReceipt(std::string("t1")); },
         "T:turnover_receipt_delete_success"},
    };
    openForCash();
    test::awaitTask(vm().getTurnoverReceiptList());
    for (const Case &c : cases) {
        modals().showSheet(QUrl(QStringLiteral("qrc:/rowSheet.qml")));
        // Only the read after the command is refused; the command itself keeps its successful
        // route.
        backend.failAnswer("GET", c.readPath, 1, FakeBackend::refused("Okunamadı"));
        backend.clearRequests();
        shown.clear();
        // The task has to end normally: a read that fails afterwards must not make a finished
        // command look failed to its caller.
        test::awaitTask(c.run());
        // Also protects shown.first() below, which needs a non-empty list. The order matters:
        // success is told first, then the failed read.
        ASSERT_TRUE(wasShown("Okunamadı")) << c.name;
        EXPECT_EQ(backend.requestsTo(c.method, c.path).size(), 1u) << c.name;
        EXPECT_EQ(shown.first(), c.success) << c.name;
        EXPECT_EQ(modals().count(), 0) << c.name << ": the row's sheet closes as on success";
    }
}

// The row's process, undo and delete tapped twice while every read after them fails: one
// request each, and the row reads what the backend did, so the sheet does not offer it again.
TEST_F(TurnoverReceiptsViewModelTest, ARowCommandRunsOnceAndItsRowReadsDoneWhenEveryReadFails)
{
    struct Case
    {
        const char *name;
        const char *action;
        const char *id;
        QString method;
        QString path;
        QString success;
        std::optional<bool> draftAfter; // none: the row is gone
    };
    // Each command starts from a row that allows it: t1 and t2 are listed as drafts for process
    // and delete, t3 as processed for undo.
    const std::vector<Case> cases {
        {"process", "process", "t1", "POST", turnoverReceiptsViewModelProcessPath,
         "T:turnover_receipt_process_success", false},
        {"undo", "undo_process", "t3", "POST", undoPath, "T:turnover_receipt_undo_process_success",
         true},
        {"delete", "delete", "t2", "DELETE", turnoverReceiptsViewModelListPath,
         "T:turnover_receipt_delete_success", std::nullopt},
    };
    openForCash();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The list is loaded afresh for each case, because the case before has changed or removed
        // a row.
        backend.onJson(
            "GET", turnoverReceiptsViewModelListPath,
            turnoverReceiptsViewModelPageJson(
                {receiptJson("t1", 10), receiptJson("t2", 20), receiptJson("t3", 30, false)}));
        test::awaitTask(vm().getTurnoverReceiptList());
        // From here on both the list and the by-id read are refused, so a changed row can only
        // come from the command's own success.
        backend.onJson("GET", turnoverReceiptsViewModelListPath, test::financeRefusedJson, 400);
        backend.onJson("GET", byIdPath, test::financeRefusedJson, 400);
        modals().closeAll();
        modals().showSheet(QUrl(QStringLiteral("qrc:/rowSheet.qml")));
        backend.clearRequests();
        shown.clear();
        for (int tap = 0; tap < 2; ++tap) {
            vm().runRowAction(QString::fromLatin1(c.action), QString::fromLatin1(c.id));
            // Delete asks first: its dialog lies over the row's sheet, which makes two modals, and
            // is confirmed here through the properties of the top one. The count check passes over
            // a tap that left no dialog open.
            if (c.draftAfter == std::nullopt && modals().count() == 2)
                locator.get<ModalStack>()
                    .top()
                    ->properties()
                    .value("dialog")
                    .value<ConfirmDialogState *>()
                    ->confirm();
        }
        // The refused read is reported after the success, so once it is shown the command has
        // finished.
        ASSERT_TRUE(test::waitUntil([&] { return wasShown("Kayıt reddedildi"); }))
            << shown.join(" | ").toStdString();
        EXPECT_EQ(backend.requestsTo(c.method, c.path).size(), 1u) << "one request for two taps";
        EXPECT_EQ(shown.value(0), c.success);
        // Stays empty if no row has the id, which is how a deleted receipt matches its expected
        // value. Process on t1 gives false and undo on t3 gives true.
        std::optional<bool> draft;
        for (const auto &row : vm().turnoverReceiptsList())
            if (row.id() == c.id)
                draft = row.isDraft().value_or(false);
        EXPECT_EQ(draft, c.draftAfter) << "the row reads what the backend did";
    }
}

// An answer that is not the backend's word on the command is no success: the row stays.
TEST_F(TurnoverReceiptsViewModelTest, ACommandAnsweredInAnotherShapeFailsAndKeepsTheRow)
{
    openForCash();
    test::awaitTask(vm().getTurnoverReceiptList());
    // These arrive as ordinary answers, not as errors. The last one even carries the receipt's id,
    // but without a status it does not count as done.
    const std::pair<const char *, QByteArray> answers[] = {
        {"a page of rows", R"({"items":[],"totalCount":0})"},
        {"empty", ""},
        {"no status", R"({"data":{"id":"t1"}})"},
    };
    for (const auto &[name, body] : answers) {
        SCOPED_TRACE(name);
        backend.onJson("POST", turnoverReceiptsViewModelProcessPath, body);
        // Only the DELETE answer changes; GET on the same path keeps the three drafts from SetUp.
        backend.onJson("DELETE", turnoverReceiptsViewModelListPath, body);
        EXPECT_TRUE(failureOf(vm().processTurnoverReceipt(std::string("t1"))));
        EXPECT_TRUE(failureOf(vm().deleteTurnoverReceipt(std::string("t1"))));
        ASSERT_EQ(vm().turnoverReceiptsList().size(), 3);
        EXPECT_EQ(vm().turnoverReceiptsList()[0].isDraft(), true);
    }
}

// A company without an active period saves no receipt: the save says why and sends nothing.
TEST_F(TurnoverReceiptsViewModelTest, ASaveWithoutTheCompanysPeriodSaysSoAndSendsNothing)
{
    // The company has a period, but it is not active, so there is none for a save to use.
    companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
        std::vector {api::CompanyPeriodDtoBuilder().setId("p9").setIsActive(false).build()}));
    openForCash();
    // The form opens without a period; its absence matters only at the save.
    test::awaitTask(vm().openTurnoverReceiptForm());
    vm().form()->setAmount(250.0);
    backend.clearRequests();
    snackbars().closeAll();
    vm().submit();
    waitForMessage();
    EXPECT_EQ(snackbars().message(), "T:company_period_missing");
    // No condition tells a request that is never sent: a short spin gives one time to arrive.
    QTest::qWait(50);
    EXPECT_TRUE(backend.requestsTo("POST", turnoverReceiptsViewModelDraftPath).empty());
    EXPECT_EQ(modals().count(), 1) << "the sheet stays as typed";
}

// A new receipt takes the period when it is saved, not when its sheet opened: it waits for a read
// under way, reads a failed one again, and tells a read that fails again as that failure.
TEST_F(TurnoverReceiptsViewModelTest, ASaveTakesThePeriodOnceItIsReadAndAFailedReadIsToldAsOne)
{
    // The walk below may send requests that have no route in this fixture.
    backend.allowUnrouted();
    backend.onJson("POST", turnoverReceiptsViewModelDraftPath, test::financeIdJson);
    // The shared walk is given the request to watch for and two steps: one opens a filled form,
    // the other submits it. The first step closes all sheets beforehand, so it can be run again
    // from a clean stack.
    test::walkPeriodRoads({{"turnover receipt", "POST", turnoverReceiptsViewModelDraftPath,
                            [&] {
                                modals().closeAll();
                                openForCash();
                                test::awaitTask(vm().openTurnoverReceiptForm());
                                vm().form()->setAmount(250.0);
                            },
                            [&](QObject *form) { vm().submit(form); }}},
                          test::periodRoadsContext(backend, companies(), snackbars()));
}

// The date and currency chips through reads that fail: the chips and the date line go back to
// those of the receipts shown, and the end of the list pages on after them with their query.
// Asked again, the chosen range shows its own receipts.
TEST_F(TurnoverReceiptsViewModelTest, AFailedReadLeavesTheChipsAndTheNextPageOfTheRowsShown)
{
    // Serves 25 receipts by offset: SkipCount 0 gives t0 to t19, 20 gives t20 to t24, and anything
    // from 25 on gives an empty page.
    backend.on("GET", turnoverReceiptsViewModelListPath, [](const FakeBackend::Request &request) {
        const int skip = request.query.queryItemValue("SkipCount").toInt();
        QStringList items;
        for (int row = skip; row < std::min(skip + 20, 25); ++row)
            items << receiptJson(qPrintable(QStringLiteral("t%1").arg(row)), row);
        return FakeBackend::json(
            QStringLiteral(R"({"status":{"success":true},"items":[%1],"totalCount":25})")
                .arg(items.join(u','))
                .toUtf8());
    });
    openForCash();
    test::awaitTask(vm().getTurnoverReceiptList());
    ASSERT_EQ(vm().turnoverReceiptsList().size(), 20);
    const QString todayLine = vm().rangeText();
    // Kept as a copy, since the recorded requests are cleared before the comparison with the next
    // page's query.
    const auto first = backend.requestsTo("GET", turnoverReceiptsViewModelListPath).back();

    const std::pair<const char *, std::function<void()>> choices[] = {
        {"date chip", [this] { vm().selectDateFilter(int(DateRangeFilterType::thisYear)); }},
        {"currency chip", [this] { vm().chooseCurrency(int(CurrencyType::USD)); }},
    };
    for (const auto &[name, choose] : choices) {
        SCOPED_TRACE(name);
        // Refuses the list read that the chip starts, until clearFailures() is called below.
        backend.failAnswer("GET", turnoverReceiptsViewModelListPath, 1,
                           FakeBackend::refused("Okunamadı"), true);
        snackbars().closeAll();
        choose();
        waitForMessage();
        // The message alone does not show that the old filters are back, so the test waits until
        // all work has settled.
        ASSERT_TRUE(test::waitUntilSettled());
        backend.clearFailures();
        EXPECT_EQ(vm().turnoverDateFilter(), DateRangeFilterType::today);
        EXPECT_EQ(vm().turnoverCurrencyFilter(), CurrencyType::TRY);
        EXPECT_EQ(vm().rangeText(), todayLine);
        EXPECT_EQ(vm().turnoverReceiptsList().size(), 20);
    }

    backend.clearRequests();
    vm().loadMore();
    ASSERT_TRUE(test::waitUntil([&] { return vm().turnoverReceiptsList().size() == 25; }));
    ASSERT_TRUE(test::waitUntilSettled());
    const auto asked = backend.requestsTo("GET", turnoverReceiptsViewModelListPath);
    // One request at offset 20 shows that the two failed reads did not move the paging on. A
    // leftover currency choice would send 840 here in place of 949.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].query.queryItemValue("SkipCount"), "20");
    EXPECT_EQ(asked[0].query.queryItemValue("TransactionDateStart", QUrl::FullyDecoded),
              first.query.queryItemValue("TransactionDateStart", QUrl::FullyDecoded));
    EXPECT_EQ(asked[0].query.queryItemValue("CurrencyId"),
              first.query.queryItemValue("CurrencyId"));

    // With the failure removed, the same choice now sticks. The 25 rows give way to the first 20
    // of the new range and are not added to.
    vm().selectDateFilter(int(DateRangeFilterType::thisYear));
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(vm().turnoverDateFilter(), DateRangeFilterType::thisYear);
    EXPECT_EQ(vm().turnoverReceiptsList().size(), 20);
    EXPECT_NE(vm().rangeText(), todayLine);
}
