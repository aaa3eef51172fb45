/*
 * Checks the view models of the collection and payment lists without their pages: the exact
 * queries and bodies they send, the rows and figures they keep, and the messages they show. The
 * fixture fixes their clock and answers the list with two drafts, so date ranges and totals can be
 * compared as literal texts. Most tests await the task a call returns and look at the results
 * straight after. Calls that start their work themselves, such as loadMore, runRowAction and
 * tapEntry, are followed by a wait for the request or route. Requests and messages are cleared
 * between steps, because the checks count them exactly.
 */
#include "features/finance/receipts/ReceiptViewModel.h"

#include "features/acts/ActQueryStore.h"
#include "features/company/SettingsViewModel.h"

#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ShareSheet.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include "tests/features/finance/FinanceFixture.h"
#include "tests/support/Settled.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// The list is read from this path with GET and a draft is deleted on it with DELETE. Processing,
// undoing and exporting add their own ending.
const QString receiptViewModelListPath = QStringLiteral("/api/app/payment-receipt");

// Looks a key up in the app's translations, so that expected texts can be put together from keys
// and not from one language's wording.
QString receiptViewModelTr(const char *key)
{
    return KitLocale::translate(QString::fromLatin1(key));
}

// Ids count from zero: prefix "r" and count 2 give r0 and r1, each a draft of 10.
QStringList receiptsNamed(const char *prefix, int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral(R"({"id":"%1%2","amount":10,"isDraft":true})").arg(prefix).arg(i);
    return items;
}

// Count and total are given apart from the rows, so a test can answer an empty page that still
// claims 40 receipts. The rows are filled in first, so they must not hold a percent sign followed
// by a digit, which the later arg calls would replace.
QByteArray receiptViewModelPageJson(const QStringList &items, int total, double amount)
{
    return QStringLiteral(R"({"status":{"success":true},"items":[%1],"totalCount":%2,)"
                          R"("totalAmount":%3})")
        .arg(items.join(u','))
        .arg(total)
        .arg(amount)
        .toUtf8();
}

class ReceiptViewModelTest : public test::FinanceFixture
{
protected:
    void SetUp() override
    {
        // The base prepares what the lines below use, so it runs before the clocks are set and the
        // list's answer is registered.
        FinanceFixture::SetUp();
        // Wednesday 16 December 2026, 14:30 local.
        for (ReceiptViewModel *vm : {static_cast<ReceiptViewModel *>(&collections()),
                                     static_cast<ReceiptViewModel *>(&payments())})
            vm->now = [] { return QDateTime(QDate(2026, 12, 16), QTime(14, 30)); };
        // Two drafts of 10, r0 and r1, and a total of 20. Tests that need other rows register
        // their own answer over this one.
        backend.onJson("GET", receiptViewModelListPath,
                       receiptViewModelPageJson(receiptsNamed("r", 2), 2, 20));
    }
    void TearDown() override
    {
        // Closes the sheets and dialogs a test left open while the modal stack can still be had
        // from the locator, that is, before the base tears down.
        locator.get<ModalStack>().closeAll();
        FinanceFixture::TearDown();
    }

    // Both accessors return the instance the locator holds, so the clock set in SetUp and a filter
    // set in one line are still there in the next.
    GetMoneyViewModel &collections() { return locator.get<GetMoneyViewModel>(); }
    PaymentViewModel &payments() { return locator.get<PaymentViewModel>(); }
};

} // namespace

// Follows one query through its forms: the plain first page, a filter with another currency, a new
// date range, and a search text. The whole query is compared as text, so the order of its
// parameters counts too.
TEST_F(ReceiptViewModelTest, TheListAsksForTheKindCurrencyAndRangeWithTheFilter)
{
    test::awaitTask(collections().loadList());
    // Collections ask with ReceiptType 10 and payments with 20. SkipCount 0 with a maximum of 20
    // is the first page, and the range is the fixed day from its first second to its last.
    EXPECT_EQ(queryOf(only("GET", receiptViewModelListPath)),
              "CompanyId=c1&CurrencyId=949&TransactionDateStart=2026-12-16T00:00:00.000Z"
              "&TransactionDateEnd=2026-12-16T23:59:59.000Z&ReceiptType=10&SkipCount=0"
              "&MaxResultCount=20")
        << "today in TRY, no IsDraft while the switch is off";
    EXPECT_EQ(collections().receiptCount(), 2);
    EXPECT_EQ(collections().receiptTotal(), 20.0);
    EXPECT_EQ(collections().receiptList().size(), 2);

    backend.clearRequests();
    // The filter is written directly and nothing is sent for it yet; the change of currency below
    // reads the list and takes the filter along. processedOnly goes out as IsDraft=false.
    payments().filter.vknTckn = "1234567890";
    payments().filter.processedOnly = true;
    test::awaitTask(payments().applyCurrencyType(CurrencyType::USD));
    EXPECT_EQ(queryOf(only("GET", receiptViewModelListPath)),
              "CompanyId=c1&ActVknTckn=1234567890&CurrencyId=840"
              "&TransactionDateStart=2026-12-16T00:00:00.000Z"
              "&TransactionDateEnd=2026-12-16T23:59:59.000Z&ReceiptType=20&IsDraft=false"
              "&SkipCount=0&MaxResultCount=20");

    // A range type clears the whole filter; the search text goes as the act name.
    backend.clearRequests();
    // The month comes from the fixed clock, so it runs from 1 to 31 December 2026, as the query
    // below shows. The currency chosen before stays.
    test::awaitTask(payments().applyDateRangeFilterType(DateRangeFilterType::thisMonth));
    EXPECT_FALSE(payments().filter.vknTckn);
    EXPECT_FALSE(payments().filter.processedOnly);
    backend.clearRequests();
    // The text is passed to this one load and appears as ActName. The filter fields were emptied
    // above, so neither ActVknTckn nor IsDraft is in the query.
    test::awaitTask(payments().loadList(QStringLiteral("Ege")));
    EXPECT_EQ(queryOf(only("GET", receiptViewModelListPath)),
              "CompanyId=c1&ActName=Ege&CurrencyId=840"
              "&TransactionDateStart=2026-12-01T00:00:00.000Z"
              "&TransactionDateEnd=2026-12-31T23:59:59.000Z&ReceiptType=20&SkipCount=0"
              "&MaxResultCount=20");
}

TEST_F(ReceiptViewModelTest, TheFilterSheetsDatesWinAndUnreadableOnesFallBackToToday)
{
    // Stands in for the filter sheet, so that its closing can be seen in the stack's count.
    locator.get<ModalStack>().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    test::awaitTask(collections().applyFilterSheet("2026-11-02", "2026-11-20"));
    // Typed dates belong to none of the named ranges, so the type changes from today to other.
    EXPECT_EQ(collections().dateRangeFilterType(), DateRangeFilterType::other);
    // The values are compared decoded, so it does not matter how the URL writes the colons in the
    // times.
    const auto request = only("GET", receiptViewModelListPath);
    EXPECT_EQ(request.query.queryItemValue("TransactionDateStart", QUrl::FullyDecoded),
              "2026-11-02T00:00:00.000Z");
    EXPECT_EQ(request.query.queryItemValue("TransactionDateEnd", QUrl::FullyDecoded),
              "2026-11-20T23:59:59.000Z");
    EXPECT_EQ(locator.get<ModalStack>().count(), 0) << "the sheet closes";

    backend.clearRequests();
    // Neither text can be read as a date, so the start falls back to the fixed day, 16 December,
    // and not to the 2 November of the sheet before.
    test::awaitTask(collections().applyFilterSheet("2. Kasım", ""));
    EXPECT_EQ(only("GET", receiptViewModelListPath)
                  .query.queryItemValue("TransactionDateStart", QUrl::FullyDecoded),
              "2026-12-16T00:00:00.000Z");
}

// Four reads ask for the rows from 0, 20, 40 and 40 again. The third is answered with no rows, and
// the place to continue from must not move on because of it.
TEST_F(ReceiptViewModelTest, PagesAppendAndAnEmptyPageAsksForTheSameRowsAgain)
{
    // Counts the answers given, so that just the third read gets the empty page.
    int answers = 0;
    backend.on("GET", receiptViewModelListPath, [&answers](const FakeBackend::Request &request) {
        const int skip = request.query.queryItemValue("SkipCount").toInt();
        if (++answers == 3)
            return FakeBackend::json(receiptViewModelPageJson({}, 40, 400));
        // The rows are named after the page they belong to: a SkipCount of 20 gives 20-0 to 20-19,
        // so no two pages of this test share an id.
        return FakeBackend::json(receiptViewModelPageJson(
            receiptsNamed(QByteArray::number(skip).append('-').constData(), 20), 40, 400));
    });
    test::awaitTask(collections().loadList());
    // The second argument makes this a further page, added to the rows there are; without it the
    // list starts over.
    test::awaitTask(collections().loadList(std::nullopt, true));
    EXPECT_EQ(collections().receiptList().size(), 40);
    test::awaitTask(collections().loadList(std::nullopt, true));
    test::awaitTask(collections().loadList(std::nullopt, true));
    const auto requests = backend.requestsTo("GET", receiptViewModelListPath);
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2].query.queryItemValue("SkipCount"), "40");
    EXPECT_EQ(requests[3].query.queryItemValue("SkipCount"), "40") << "the empty page counted not";
    // 20 + 20 + 0 + 20 rows. The backend's count of 40 does not stop the list from asking or from
    // taking what it gets.
    EXPECT_EQ(collections().receiptList().size(), 60);

    // A refresh answer without a body empties the list and its figures.
    backend.on("GET", receiptViewModelListPath, FakeBackend::json(""));
    // An answer with an empty body ends without a failure and clears the list, unlike the failed
    // reads of the next test, which keep the rows.
    test::awaitTask(collections().loadList());
    EXPECT_TRUE(collections().receiptList().isEmpty());
    EXPECT_EQ(collections().receiptCount(), 0);
    EXPECT_EQ(collections().receiptTotal(), 0.0);
}

TEST_F(ReceiptViewModelTest, AFailedListIsShownPassedOnAndKeepsTheRows)
{
    // One good read first, so that there are two rows for the failing reads to keep.
    test::awaitTask(collections().loadList());
    // Set before the cases, as one of them never gets an answer and would otherwise wait out the
    // full time.
    shortenTimeOuts();
    // Five ways for a read to fail: a refusal, an answer whose items are an object and not an
    // array, a reset connection, no answer, and a body that breaks off. The view model has to
    // treat them alike.
    const std::vector<std::pair<const char *, FakeBackend::Reply>> cases {
        {"refused", FakeBackend::json(test::financeRefusedJson, 400)},
        {"malformed", FakeBackend::json(R"({"items":{"id":"r1"}})")},
        {"connection reset", FakeBackend::faulty(FakeBackend::Fault::Reset)},
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang)},
        {"half a body", FakeBackend::faulty(FakeBackend::Fault::DropMidBody)},
    };
    for (const auto &[name, reply] : cases) {
        // Closed before each case, so that a visible message belongs to this failure and not to
        // the one before.
        snackbars().closeAll();
        backend.on("GET", receiptViewModelListPath, reply);
        // The failure is shown to the user and also reaches the caller of the task; both are
        // expected for the same read.
        EXPECT_TRUE(failureOf(collections().loadList())) << name;
        EXPECT_TRUE(snackbars().isVisible()) << name;
        EXPECT_EQ(collections().receiptList().size(), 2) << name;
        EXPECT_EQ(collections().receiptCount(), 2) << name;
    }
}

// Each command runs twice, once accepted and once refused, to show that the reload and the success
// message depend on the backend's answer.
TEST_F(ReceiptViewModelTest, RowCommandsSendTheReceiptReloadAndSaySo)
{
    struct Case
    {
        const char *name;
        QString method;
        QString path;
        // Filled for the POST commands, which send the ids in the body. The DELETE sends them in
        // the query below and leaves the body empty.
        QByteArray body;
        std::string query;
        std::function<QCoro::Task<>()> run;
        QString success;
    };
    // Process runs on the collections and the other two on the payments, and the success texts
    // follow that: the keys begin with get_money or with payment.
    const std::vector<Case> cases {
        {"process", "POST", receiptViewModelListPath + "/process",
         R"({"id":"r1","companyId":"c1"})", "",
         [this] { return collections().processPaymentReceiptDraft(std::string("r1")); },
         "T:get_money_draft_process_success"},
        {"undo", "POST", receiptViewModelListPath + "/undo-process",
         R"({"id":"r1","companyId":"c1"})", "",
         [this] { return payments().undoProcessPaymentReceiptDraft(std::string("r1")); },
         "T:payment_draft_undo_process_success"},
        {"delete", "DELETE", receiptViewModelListPath, "", "Id=r1&CompanyId=c1",
         [this] { return payments().deletePaymentReceiptDraft(std::string("r1")); },
         "T:payment_draft_delete_success"},
    };
    for (const auto &entry : cases) {
        backend.onJson(entry.method, entry.path, test::financeIdJson);
        // The load of an earlier case must not count: only() and the single reload below expect
        // this command's requests alone.
        backend.clearRequests();
        snackbars().closeAll();
        test::awaitTask(entry.run());
        const auto sent = only(entry.method, entry.path);
        EXPECT_EQ(sent.body, entry.body) << entry.name;
        if (entry.method == "DELETE") {
            EXPECT_EQ(queryOf(sent), entry.query) << entry.name;
        }
        EXPECT_EQ(backend.requestsTo("GET", receiptViewModelListPath).size(), 1u)
            << entry.name << ": reloaded";
        EXPECT_EQ(snackbars().message(), entry.success) << entry.name;

        // Refused: shown, no reload, no success message.
        backend.on(entry.method, entry.path, FakeBackend::json(test::financeRefusedJson, 400));
        // Cleared again after the accepted run, whose reload and message would otherwise be taken
        // for those of the refused one.
        backend.clearRequests();
        snackbars().closeAll();
        EXPECT_TRUE(failureOf(entry.run())) << entry.name;
        EXPECT_EQ(snackbars().message(), "Kayıt reddedildi") << entry.name;
        EXPECT_TRUE(backend.requestsTo("GET", receiptViewModelListPath).empty()) << entry.name;
    }
}

// Processing a receipt or undoing it moves its act's balance: the act list reads that act's
// balances again after the receipt list. A failed read is shown as its own and the command
// stays done; a receipt of an act the act list does not hold asks nothing more.
TEST_F(ReceiptViewModelTest, AProcessOrUndoFromTheListReadsItsActsBalancesAgain)
{
    const QString balancesPath = QStringLiteral("/api/app/act-balance/get-all-multiple");
    // The act list holds a1 alone. The second receipt below belongs to another act, which is how
    // the last part gets an act that is not listed.
    backend.onJson("GET", "/api/app/act-query",
                   R"({"totalCount":1,"items":[{"id":"a1","name":"Ege Ltd"}]})");
    backend.onJson("POST", balancesPath,
                   test::financeListJson({R"({"actId":"a1","currencyId":949,"rem":12})"}));
    ActQueryStore &acts = locator.get<ActQueryStore>();
    // The act list and its balances have to be loaded before any command runs, since just the acts
    // it holds are read again.
    test::awaitTask(acts.getActQueryBalanceList());
    backend.onJson(
        "GET", receiptViewModelListPath,
        receiptViewModelPageJson({R"({"id":"r1","actId":"a1","amount":10,"isDraft":true})",
                                  R"({"id":"r2","actId":"elsewhere","amount":5,"isDraft":true})"},
                                 2, 15));
    // The commands are given a receipt's id and no act, so both lists are loaded first for the act
    // to be found in their rows.
    test::awaitTask(collections().loadList());
    test::awaitTask(payments().loadList());
    // The balance now held for a1: the rem of its first entry, or nothing while the list does not
    // hold exactly one act with balances.
    const auto balance = [&acts]() -> std::optional<double> {
        const auto &rows = acts.actQueryBalanceList();
        if (rows.size() == 1 && rows[0].balances())
            for (const auto &entry : *rows[0].balances())
                return entry.rem();
        return std::nullopt;
    };

    struct Case
    {
        const char *name;
        QString path;
        std::function<QCoro::Task<>()> run;
        // The balance read after the command is refused, while the command itself still succeeds.
        bool readFails;
        QString success;
    };
    const std::vector<Case> cases {
        {"process", receiptViewModelListPath + "/process",
         [this] { return collections().processPaymentReceiptDraft(std::string("r1")); }, false,
         "T:get_money_draft_process_success"},
        {"undo, its read failing", receiptViewModelListPath + "/undo-process",
         [this] { return payments().undoProcessPaymentReceiptDraft(std::string("r1")); }, true,
         "T:payment_draft_undo_process_success"},
    };
    // The backend's balance grows by 100 in each case, from 12 to 112 and then 212, so a balance
    // that was not read again cannot pass for a new one.
    double rem = 12;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.onJson("POST", c.path, test::financeIdJson);
        rem += 100;
        backend.onJson(
            "POST", balancesPath,
            test::financeListJson(
                {QStringLiteral(R"({"actId":"a1","currencyId":949,"rem":%1})").arg(rem)}));
        // Set after the new answer was registered. It stands in front of that answer for the read
        // the command causes.
        if (c.readFails)
            backend.failAnswer("POST", balancesPath, 1, FakeBackend::refused("Bakiye yok"));
        backend.clearRequests();
        shown.clear();
        // Read before the command, and without a check for nothing: the loads above have to have
        // left a balance.
        const double before = *balance();
        test::awaitTask(c.run());
        EXPECT_EQ(backend.requestsTo("POST", c.path).size(), 1u);
        EXPECT_EQ(backend.requestsTo("POST", balancesPath).size(), 1u) << "one read, of a1";
        if (c.readFails) {
            // The order matters: the command's success comes first and the failure of the later
            // read second, as a message of its own.
            EXPECT_EQ(shown, (QStringList {c.success, "Bakiye yok"}));
            // The backend would now say 212, but the refused read leaves the 112 of the case
            // before.
            EXPECT_EQ(balance(), before) << "the rows stay as they were";
        } else {
            EXPECT_EQ(shown, (QStringList {c.success}));
            EXPECT_EQ(balance(), rem);
        }
    }

    backend.onJson("POST", receiptViewModelListPath + "/process", test::financeIdJson);
    backend.clearRequests();
    // r2 belongs to an act that the act list does not hold. The receipt is processed as usual and
    // no balances are asked for.
    test::awaitTask(collections().processPaymentReceiptDraft(std::string("r2")));
    EXPECT_EQ(backend.requestsTo("POST", receiptViewModelListPath + "/process").size(), 1u);
    EXPECT_TRUE(backend.requestsTo("POST", balancesPath).empty()) << "its act is not listed";
}

TEST_F(ReceiptViewModelTest, ADeleteClosesTheRowSheetOnlyWhenItWorked)
{
    ModalStack &modals = locator.get<ModalStack>();
    modals.showSheet(QUrl(QStringLiteral("qrc:/rowSheet.qml")));
    // A refusal can come as HTTP 400 or as HTTP 200 with the refusal in its body. Both have to
    // count as failed, or the second would close the sheet.
    for (const int status : {400, 200}) {
        snackbars().closeAll();
        backend.on(
            "DELETE", receiptViewModelListPath,
            FakeBackend::json(status == 200 ? test::financeRefusedOkJson : test::financeRefusedJson,
                              status));
        EXPECT_TRUE(failureOf(collections().deletePaymentReceiptDraft(std::string("r1"))))
            << status;
        EXPECT_EQ(modals.count(), 1) << status << ": a failed delete leaves the sheet open";
        EXPECT_EQ(snackbars().message(), "Kayıt reddedildi") << status;
    }
    // A refused processing says so instead of its success.
    backend.on("POST", receiptViewModelListPath + "/process",
               FakeBackend::json(test::financeRefusedOkJson));
    EXPECT_TRUE(failureOf(collections().processPaymentReceiptDraft(std::string("r1"))));
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");

    // Now the delete is accepted, and the same sheet that stayed open through both refusals
    // closes.
    backend.onJson("DELETE", receiptViewModelListPath, test::financeIdJson);
    test::awaitTask(collections().deletePaymentReceiptDraft(std::string("r1")));
    EXPECT_EQ(modals.count(), 0);

    // Without a company or an id nothing goes.
    backend.clearRequests();
    // A missing id ends the command before anything is sent, and awaiting it still finishes
    // without a failure.
    test::awaitTask(collections().deletePaymentReceiptDraft(std::nullopt));
    test::awaitTask(collections().processPaymentReceiptDraft(std::nullopt));
    // Without a company even a good id is not enough, and the list is not read either. This comes
    // last, as nothing can be sent from here on.
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(collections().undoProcessPaymentReceiptDraft(std::string("r1")));
    test::awaitTask(collections().loadList());
    // Looks at the requests to every path, so a stray list read would be noticed as well.
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(ReceiptViewModelTest, TheExportSavesTheListsSpanIntoDownloads)
{
    QTemporaryDir downloads;
    auto folders = std::make_unique<FakeKnownFolders>();
    // Downloads lead to a temporary directory that starts out empty, so the files found there are
    // those of this test.
    folders->downloadsFolder = downloads.path();
    payments().setKnownFolders(std::move(folders));
    auto sheet = std::make_unique<FakeShareSheet>();
    // Kept before the sheet is handed over by move. The pointer is good only as long as that sheet
    // is in place, which ends with the last line of this test.
    FakeShareSheet *shares = sheet.get();
    setShareSheet(std::move(sheet));
    const QString exportPath = receiptViewModelListPath + "/export-payment-receipt-list-file";

    backend.on("POST", exportPath, FakeBackend::json(test::financeRefusedJson, 400));
    // Refused first, while the directory is still empty, to show that a failed export leaves no
    // file behind.
    EXPECT_TRUE(failureOf(payments().exportReceiptList()));
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");
    EXPECT_TRUE(QDir(downloads.path()).entryList(QDir::Files).isEmpty());

    FakeBackend::Reply workbook;
    // Begins with bytes that are not plain text. They are compared below as they were sent, so any
    // conversion on the way would show.
    workbook.body = QByteArray("PK\x03\x04 workbook", 14);
    workbook.contentType = "application/octet-stream";
    backend.on("POST", exportPath, workbook);
    backend.clearRequests();
    snackbars().closeAll();
    test::awaitTask(payments().exportReceiptList());
    // The body holds the company, the kind (20 for payments) and the span of dates. Neither the
    // currency nor the page is part of it.
    EXPECT_EQ(only("POST", exportPath).body,
              R"({"companyId":"c1","type":20,"transactionDateStart":"2026-12-16T00:00:00.000Z",)"
              R"("transactionDateEnd":"2026-12-16T23:59:59.000Z"})");
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files).size(), 1);
    // The file is there when the task ends, but the sharing is waited for and not taken to be done
    // by then.
    ASSERT_TRUE(test::waitUntil([&] { return !shares->shares.empty(); }));
    EXPECT_EQ(shares->shares.front().bytes, workbook.body);
    // Takes the fake out again, after the last use of the pointer into it.
    setShareSheet(nullptr);
}

// Checks the pure functions behind a row and its sheet on receipts built here; no list is loaded
// and nothing is sent.
TEST_F(ReceiptViewModelTest, ARowsSheetOffersWhatItsStateAllows)
{
    struct Case
    {
        const char *name;
        std::optional<bool> isDraft;
        // One value for each entry, in the order the sheet lists them.
        std::vector<bool> enabled;
        const char *statusKey;
    };
    // edit, delete, process, undo_process
    const Case cases[] = {
        {"a draft", true, {true, true, true, false}, "draft"},
        {"a processed receipt", false, {false, true, false, true}, "processed"},
        {"no flag counts as processed", std::nullopt, {false, true, false, true}, "processed"},
    };
    for (const Case &c : cases) {
        api::PaymentReceiptDtoBuilder builder;
        builder.setId(std::string("r1")).setAmount(-25.5);
        // Set just when the case has a flag, so the third receipt is one whose draft state is
        // missing and not false.
        if (c.isDraft)
            builder.setIsDraft(*c.isDraft);
        const api::PaymentReceiptDto receipt = builder.build();
        const auto entries = receiptRowMenuEntries(receipt);
        ASSERT_EQ(entries.size(), 4u) << c.name;
        std::vector<bool> enabled;
        for (const auto &entry : entries)
            enabled.push_back(entry.enabled);
        EXPECT_EQ(enabled, c.enabled) << c.name;
        // Pins the last place to undo_process, which the row of enabled values above relies on for
        // its fourth value.
        EXPECT_EQ(entries[3].action, "undo_process");
        const QVariantMap row = receiptRow(receipt);
        EXPECT_EQ(row.value("statusKey").toString(), c.statusKey) << c.name;
        // The amount was set to -25.5. The row gives the figure alone, as 25.5.
        EXPECT_EQ(row.value("amount").toDouble(), 25.5) << "shown without its sign";
    }
}

TEST_F(ReceiptViewModelTest, TheFiguresSayTheCurrencyAndADebtAndLoadMoreAsksPastTheCount)
{
    // A negative total over two receipts, which is what makes the text speak of a debt.
    backend.onJson("GET", receiptViewModelListPath,
                   receiptViewModelPageJson(receiptsNamed("r", 2), 2, -1250.5));
    test::awaitTask(collections().loadList());
    // -1250.5 appears as 1.250,50 without its minus, followed by the currency's name and the word
    // for a debt. The word takes the place of the sign.
    EXPECT_EQ(collections().totalText(),
              receiptViewModelTr("total").replace("@TOTAL",
                                                  "1.250,50 "
                                                      + currencyDisplayName(CurrencyType::TRY) + " "
                                                      + receiptViewModelTr("debt")));
    // The range is today, so the same date stands on both sides.
    EXPECT_EQ(collections().rangeText(),
              receiptViewModelTr("date_between") + " 2026-12-16 - 2026-12-16");
    EXPECT_EQ(collections().rows()->count(), 2);

    // Every receipt is in; the end of the list still asks, and an empty page keeps the rows.
    backend.onJson("GET", receiptViewModelListPath, receiptViewModelPageJson({}, 2, -1250.5));
    backend.clearRequests();
    // loadMore starts its read without handing back a task, so the request is waited for first and
    // then the end of the work.
    collections().loadMore();
    ASSERT_TRUE(test::waitUntil(
        [&] { return !backend.requestsTo("GET", receiptViewModelListPath).empty(); }));
    ASSERT_TRUE(test::waitUntilSettled());
    // Just two rows are in, yet the next page starts at 20: after a page with rows the place moves
    // on by the page size, 0 + 20, and not by the rows received.
    EXPECT_EQ(backend.requestsTo("GET", receiptViewModelListPath)
                  .back()
                  .query.queryItemValue("SkipCount"),
              "20");
    EXPECT_EQ(collections().rows()->count(), 2);
}

TEST_F(ReceiptViewModelTest, RowEntriesCloseTheSheetFirstAndDeleteAsksBeforeIt)
{
    const QString processPath = QStringLiteral("/api/app/payment-receipt/process");
    backend.onJson("POST", processPath, R"({"status":{"success":true}})");
    backend.onJson("DELETE", receiptViewModelListPath, R"({"status":{"success":true}})");
    test::awaitTask(collections().loadList());
    ModalStack &modals = locator.get<ModalStack>();

    // The address leads to no real sheet; the stack's count is all that is looked at.
    modals.showSheet(QUrl(QStringLiteral("qrc:/nothing.qml")));
    // The sheet closes within the call and the request follows later. That is why the first check
    // finds no request and the next one waits for it.
    collections().runRowAction("process", "r0");
    EXPECT_EQ(modals.count(), 0) << "the sheet goes at once";
    EXPECT_TRUE(backend.requestsTo("POST", processPath).empty()) << "the work waits a moment";
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.requestsTo("POST", processPath).size() == 1; }));
    EXPECT_EQ(backend.requestsTo("POST", processPath)[0].body, R"({"id":"r0","companyId":"c1"})");

    modals.showSheet(QUrl(QStringLiteral("qrc:/nothing.qml")));
    collections().runRowAction("delete", "r1");
    // Delete leaves the row's sheet open under its question, where process closed it at once.
    ASSERT_EQ(modals.count(), 2) << "the question over the sheet";
    // Confirms through the dialog's state object, which the stack keeps in the properties of its
    // top entry, so no button has to be on screen.
    modals.top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("DELETE", receiptViewModelListPath).size() == 1; }));
    EXPECT_EQ(queryOf(backend.requestsTo("DELETE", receiptViewModelListPath)[0]),
              "Id=r1&CompanyId=c1");
    // The question and the sheet are both gone once the delete has been accepted.
    ASSERT_TRUE(test::waitUntil([&] { return modals.count() == 0; }));

    backend.clearRequests();
    collections().runRowAction("process", "");
    // No condition tells a request that is never sent: a short spin gives one time to arrive.
    QTest::qWait(600);
    EXPECT_TRUE(backend.requestsTo("POST", processPath).empty()) << "a row without id does nothing";
}

// The row reads what the backend did at once, so a list that does not read again on any try
// neither offers the process again nor keeps a deleted receipt.
TEST_F(ReceiptViewModelTest, RowCommandsStayDoneWhenTheListAfterThemFails)
{
    struct Case
    {
        const char *name;
        QString method;
        QString path;
        // The view model whose rows are checked after the command; it has to be the same one that
        // run calls.
        ReceiptViewModel *vm;
        std::function<QCoro::Task<>()> run;
        QString success;
        std::optional<bool> draftAfter; // none: the row is gone
    };
    const std::vector<Case> cases {
        {"process", "POST", receiptViewModelListPath + "/process", &collections(),
         [this] { return collections().processPaymentReceiptDraft(std::string("r1")); },
         "T:get_money_draft_process_success", false},
        {"undo", "POST", receiptViewModelListPath + "/undo-process", &payments(),
         [this] { return payments().undoProcessPaymentReceiptDraft(std::string("r1")); },
         "T:payment_draft_undo_process_success", true},
        {"delete", "DELETE", receiptViewModelListPath, &payments(),
         [this] { return payments().deletePaymentReceiptDraft(std::string("r1")); },
         "T:payment_draft_delete_success", std::nullopt},
    };
    ModalStack &modals = locator.get<ModalStack>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // r1 starts in the state its command needs. After an undo it should be a draft, so it
        // starts as processed. After a process or a delete it starts as a draft: a missing
        // draftAfter does not equal true.
        backend.onJson(
            "GET", receiptViewModelListPath,
            receiptViewModelPageJson({R"({"id":"r0","amount":10,"isDraft":true})",
                                      QStringLiteral(R"({"id":"r1","amount":10,"isDraft":%1})")
                                          .arg(c.draftAfter == true ? "false" : "true")},
                                     2, 20));
        test::awaitTask(c.vm->loadList());
        backend.onJson(c.method, c.path, test::financeIdJson);
        modals.closeAll();
        modals.showSheet(QUrl(QStringLiteral("qrc:/rowSheet.qml")));
        // Set after the list was loaded, so the rows are there and the read that follows the
        // command fails each time it is tried.
        backend.failAnswer("GET", receiptViewModelListPath, 1, FakeBackend::refused("Liste yok"),
                           true);
        backend.clearRequests();
        shown.clear();
        // Awaited without expecting a failure: the command counts as done although the list could
        // not be read after it.
        test::awaitTask(c.run());
        backend.clearFailures();
        EXPECT_EQ(backend.requestsTo(c.method, c.path).size(), 1u);
        // First the command's success, then the failed read, each shown once.
        EXPECT_EQ(shown, (QStringList {c.success, "Liste yok"}));
        // Stays empty when r1 is no longer among the rows, which is what the delete expects.
        std::optional<bool> draft;
        for (const auto &receipt : c.vm->receiptList())
            if (receipt.id() == "r1")
                draft = receipt.isDraft();
        EXPECT_EQ(draft, c.draftAfter) << "the row reads what the backend did";
        // Asks whether draftAfter holds a value, not whether it is true. After a process it holds
        // false and the count is still 2; just the delete, with no value, expects 1.
        EXPECT_EQ(c.vm->receiptCount(), c.draftAfter ? 2 : 1);
        if (c.method == "DELETE") {
            EXPECT_EQ(modals.count(), 0) << "the row's sheet closes as on success";
        }
    }
}

// The settings list's entries: each prepares its list and then opens its page.
TEST_F(ReceiptViewModelTest, TheSettingsEntriesPrepareTheirListsBeforeTheyOpenThem)
{
    Navigator &navigator = locator.get<Navigator>();
    // Routes without pages are enough here, as the test looks at the current route and the
    // requests and not at anything drawn.
    navigator.setRoutes({{"/home", {}},
                         {"/get-money", {}},
                         {"/payment", {}},
                         {"/cash", {}},
                         {"/bank-account", {}},
                         {"/bank", {}}},
                        {"/error", {}});
    navigator.pushNamedAndRemoveAll("/home");
    backend.onJson("GET", "/api/app/definitions/currencies", R"([{"id":949,"name":"TL"}])");
    backend.onJson("GET", "/api/app/cash-account", test::financeListJson({}));
    backend.onJson("GET", "/api/app/bank-account", test::financeListJson({}));
    backend.onJson("GET", "/api/app/bank", test::financeListJson({}));
    // Both lists get a range, a currency and a filter that differ from the defaults, so that what
    // an entry resets can be told from what it leaves.
    for (ReceiptViewModel *vm : {static_cast<ReceiptViewModel *>(&collections()),
                                 static_cast<ReceiptViewModel *>(&payments())}) {
        test::awaitTask(vm->applyDateRangeFilterType(DateRangeFilterType::thisMonth));
        test::awaitTask(vm->applyCurrencyType(CurrencyType::USD));
        vm->filter.vknTckn = "1112223334";
    }
    backend.clearRequests();
    SettingsViewModel &settings = locator.get<SettingsViewModel>();

    settings.tapEntry("get_money");
    ASSERT_TRUE(test::waitUntil([&] { return navigator.currentRoute() == "/get-money"; }));
    // Both requests were made by the time the route is open: first the currencies, then the list.
    // A read that started with the page would come too late for this count.
    ASSERT_EQ(backend.requests().size(), 2u);
    EXPECT_EQ(backend.requests()[0].path, "/api/app/definitions/currencies");
    EXPECT_EQ(queryOf(backend.requests()[1]),
              "CompanyId=c1&CurrencyId=949&TransactionDateStart=2026-12-16T00:00:00.000Z"
              "&TransactionDateEnd=2026-12-16T23:59:59.000Z&ReceiptType=10&SkipCount=0"
              "&MaxResultCount=20")
        << "today's first page in lira, without the filter it had";

    // Back to the home route, so that the next entry opens over it and the route waited for is a
    // new one.
    navigator.pop();
    backend.clearRequests();
    settings.tapEntry("payment");
    ASSERT_TRUE(test::waitUntil([&] { return navigator.currentRoute() == "/payment"; }));
    EXPECT_TRUE(backend.requestsTo("GET", receiptViewModelListPath).empty())
        << "the payment list loads on its page";
    // The payment entry resets the range and the filter but keeps the dollars, where the
    // collection entry went back to lira.
    EXPECT_EQ(payments().dateRangeFilterType(), DateRangeFilterType::today);
    EXPECT_EQ(payments().currencyType(), CurrencyType::USD) << "its currency stays";
    EXPECT_FALSE(payments().filter.vknTckn);

    const std::tuple<const char *, const char *, const char *> listEntries[]
        = {{"cash_accounts", "/cash", "/api/app/cash-account"},
           {"bank_accounts", "/bank-account", "/api/app/bank-account"},
           {"banks", "/bank", "/api/app/bank"}};
    for (const auto &[entry, route, path] : listEntries) {
        // Leaves the page opened by the entry before, the payment list in the first turn.
        navigator.pop();
        backend.clearRequests();
        settings.tapEntry(entry);
        ASSERT_TRUE(test::waitUntil([&] { return navigator.currentRoute() == route; })) << entry;
        // These entries open their page without the test expecting the list to be there already,
        // so the request is waited for after the route.
        EXPECT_TRUE(test::waitUntil([&] { return backend.requestsTo("GET", path).size() == 1; }))
            << entry << " starts its list's load";
    }
}
