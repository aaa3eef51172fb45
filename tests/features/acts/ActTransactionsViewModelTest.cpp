/*
 * Exercises the statement of one act end to end: the view model comes from the locator and gets a
 * fixed clock, a temporary downloads folder and a fake share sheet, while a fake backend answers
 * its requests. A test sets the backend's answer, opens act a1 through open(), then picks a
 * currency, range or filter and compares the request bodies with the rows, chips and totals. The
 * backend's record of requests runs on through a test, so counts include the opening load unless
 * the record is cleared. Loads are asynchronous, so most expectations follow a wait.
 */
#include "tests/features/acts/ActsFixture.h"
#include "tests/support/Settled.h"

#include "features/acts/ActTransactionsViewModel.h"
#include "platform/Clipboard.h"
#include "platform/ShareSheet.h"
#include "platform/UrlLauncher.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/format/DateHelpers.h"

#include <QDir>
#include <QTemporaryDir>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString transPath = QStringLiteral("/api/app/act/act-transactions");
const QString exportPath
    = QStringLiteral("/api/app/act-query/export-filtered-act-tran-content-file");
const QString linkPath = QStringLiteral("/api/app/public-link/public-link");
// A fixed Wednesday afternoon.
const QDateTime fixedNow(QDate(2026, 3, 11), QTime(15, 0));

// Wraps ready-made row objects in a statement answer. An empty items string gives an empty array.
// The rem argument is pasted in as raw JSON, so it has to be a valid number literal.
QByteArray transJson(const QString &items, const char *rem = "-120.5")
{
    // Both values go in through one arg call, which fills the two places in a single pass, so a
    // percent sign followed by a digit inside the rows is not taken for a placeholder.
    return QStringLiteral(R"({"status":{"success":true},"data":{"actId":"a1","rem":%1,)"
                          R"("items":[%2]}})")
        .arg(QLatin1String(rem), items)
        .toUtf8();
}

class ActTransactionsViewModelTest : public test::ActsFixture
{
protected:
    // Pins the clock before anything is loaded, so the default range is 11 March 2026 whatever the
    // real date is, and points exports at the temporary folder instead of the user's own
    // downloads.
    void SetUp() override
    {
        ActsFixture::SetUp();
        trans().setNow([] { return fixedNow; });
        auto folders = std::make_unique<FakeKnownFolders>();
        folders->downloadsFolder = downloads.path();
        trans().setKnownFolders(std::move(folders));
        auto sheet = std::make_unique<FakeShareSheet>();
        // The raw pointer is taken before the move, because the unique_ptr is null afterwards. The
        // share sheet is owned elsewhere from then on, and the test just reads what was shared
        // through it.
        shares = sheet.get();
        setShareSheet(std::move(sheet));
        // The default answer is a statement without rows, so a test that is not about rows can
        // call open() without preparing the backend.
        backend.onJson("POST", transPath, transJson({}));
    }
    // The share sheet and the clock are put back before the base fixture is torn down, in the
    // reverse of the order in SetUp.
    void TearDown() override
    {
        setShareSheet(nullptr);
        trans().setNow({});
        ActsFixture::TearDown();
    }

    ActTransactionsViewModel &trans() { return locator.get<ActTransactionsViewModel>(); }

    // Opens the statement of a listed act and waits for its first load.
    void open(const QString &actJson, const QStringList &balances)
    {
        // The act and its balances have to be listed before the statement opens, because the
        // starting currency is derived from them. The id a1 is fixed here, so actJson must
        // describe that act.
        showActs({actJson}, balances);
        trans().openForAct(QStringLiteral("a1"));
        // The count must be exactly 1, so a test that opens a statement twice has to clear the
        // recorded requests first. A failed assertion here leaves this helper but does not stop
        // the calling test.
        ASSERT_TRUE(test::waitUntil([&] { return sent("POST", transPath) == 1; }));
        // The result is deliberately not checked: a statement without rows never fills the list,
        // and the wait then simply runs out after 200 ms.
        test::waitUntil([&] { return !trans().actTransItemList().isEmpty(); },
                        std::chrono::milliseconds(200));
    }

    // GoogleTest builds a new fixture object for each test, so each export test starts with an
    // empty folder, and the directory is removed along with the fixture.
    QTemporaryDir downloads;
    FakeShareSheet *shares = nullptr;
};

} // namespace

TEST_F(ActTransactionsViewModelTest, TheStartingCurrencyFollowsTheActsBalances)
{
    struct Case
    {
        const char *name;
        int mainCurrency;
        QStringList balances;
        CurrencyType expected;
        QVariantList chips;
    };
    // The main currency wins when the act has a balance in it; a single balance in another
    // currency wins over it, so main 949 with one USD balance starts on USD. In the third case the
    // USD balance belongs to a2 and gives no chip, and TRY comes before EUR although EUR is listed
    // first. The unknown main currency 999 falls back to TRY without any chip.
    const Case cases[] = {
        {"main only",
         949,
         {test::balanceJson("a1", 949, "TRY", 10)},
         CurrencyType::TRY,
         {int(CurrencyType::TRY)}},
        {"one balance elsewhere",
         949,
         {test::balanceJson("a1", 840, "USD", 10)},
         CurrencyType::USD,
         {int(CurrencyType::USD)}},
        {"two balances",
         949,
         {test::balanceJson("a1", 978, "EUR", 5), test::balanceJson("a1", 949, "TRY", 10),
          test::balanceJson("a2", 840, "USD", 1)},
         CurrencyType::TRY,
         {int(CurrencyType::TRY), int(CurrencyType::EUR)}},
        {"unknown main, no balances", 999, {}, CurrencyType::TRY, {}},
    };
    for (const auto &c : cases) {
        // Each round opens the same act again, and both open() and onlyBody() count on a single
        // recorded load.
        backend.clearRequests();
        open(test::actJson("a1", "Ege Ltd", "1234567890",
                           QStringLiteral(R"("mainCurrencyId":%1)").arg(c.mainCurrency)),
             c.balances);
        EXPECT_EQ(trans().actCurrencyFilter(), c.expected) << c.name;
        EXPECT_EQ(trans().currencies(), c.chips) << c.name;
        // The flag has to agree with the chips: one chip is not multiple, two are.
        EXPECT_EQ(trans().actHasMultipleBalance(), c.chips.size() > 1) << c.name;
        EXPECT_EQ(navigator().currentRoute(), "/act-trans-list");
        const auto body = onlyBody("POST", transPath);
        EXPECT_EQ(body.at("currencyId").as_int64(), currencyId(c.expected)) << c.name;
    }
}

TEST_F(ActTransactionsViewModelTest, TheLoadSendsTheActPeriodAndDaysAndFillsTheGrid)
{
    // Three rows cover the cases the grid must tell apart: multiplier -1, multiplier 1, and a row
    // with nothing but a document number.
    backend.onJson(
        "POST", transPath,
        transJson(R"({"rootSourceName":"Satış Faturası","rootDocDate":"2026-03-02T14:05:00Z",)"
                  R"("documentNo":"A-1","multiplier":-1,"amount":100.5,"balance":-100.5},)"
                  R"({"rootSourceName":"Tahsilat","documentNo":"T-2","description":"nakit",)"
                  R"("multiplier":1,"amount":20,"balance":-80.5},)"
                  R"({"documentNo":"X-3"})"));
    open(test::actJson("a1", "Ege Ltd"), {test::balanceJson("a1", 949, "TRY", -80.5)});
    ASSERT_TRUE(test::waitUntil([&] { return trans().grid()->count() == 3; }));

    const auto body = onlyBody("POST", transPath);
    // Comparing the serialized text checks the key order too, and proves that nothing beyond these
    // five keys is sent. The clock stands at 15:00, yet the range runs from 00:00:00 to 23:59:59
    // of that day.
    EXPECT_EQ(boost::json::serialize(body),
              R"({"actId":"a1","companyPeriodId":"p1","startDate":"2026-03-11T00:00:00.000Z",)"
              R"("endDate":"2026-03-11T23:59:59.000Z","currencyId":949})")
        << "today's whole day as wall-clock UTC, no source kind";

    TransactionGridModel &grid = *trans().grid();
    // Reads what the view would display. An invalid QVariant turns into an empty string, so
    // comparing with "" accepts a cell without a value as well.
    auto cell = [&](int row, int column) {
        return grid.data(grid.index(row, column), Qt::DisplayRole).toString();
    };
    EXPECT_EQ(cell(0, 0), "02/03/2026 14:05") << "the 24-hour clock, as received";
    EXPECT_EQ(cell(0, 1), "A-1");
    EXPECT_EQ(cell(0, 2), "Satış Faturası");
    // The amount is sent unsigned and the multiplier picks the column: -1 puts 100.5 into column 4
    // and 1 puts 20 into column 5, while the opposite column shows 0,00 rather than staying blank.
    EXPECT_EQ(cell(0, 4), "100,50") << "multiplier -1 is a debt";
    EXPECT_EQ(cell(0, 5), "0,00");
    EXPECT_EQ(cell(1, 3), "nakit");
    EXPECT_EQ(cell(1, 4), "0,00");
    EXPECT_EQ(cell(1, 5), "20,00");
    EXPECT_EQ(cell(2, 0), "");
    EXPECT_EQ(cell(2, 5), "") << "an absent amount shows an empty cell";
    EXPECT_EQ(cell(2, 6), "0,00");
    // The row without an amount adds nothing to the sums, and column 6 gets no sum at all.
    EXPECT_EQ(grid.sumTexts(), QStringList({"", "", "", "", "100,50", "20,00", ""}));
    // The total comes from rem in the answer, not from the rows: they add up to 20 - 100.5 =
    // -80.5, while the text shows 120,50. The minus sign is dropped and the debt word at the end
    // stands in for it.
    EXPECT_TRUE(trans().totalText().startsWith("T:total_acc_balance 120,50"));
    EXPECT_TRUE(trans().totalText().endsWith("T:debt"));

    // An answer without data empties the list and the total.
    backend.onJson("POST", transPath, test::okEmpty);
    // Awaiting the reload directly means the rows and the total can be compared at once, without
    // polling.
    test::awaitTask(trans().getActTransList());
    EXPECT_EQ(grid.count(), 0);
    EXPECT_EQ(trans().totalText(), "T:total_acc_balance 0.0");
}

// Runs three kinds of failure against three ways of changing the filter, nine rounds in all, on a
// statement that already shows one row.
TEST_F(ActTransactionsViewModelTest, AFailedLoadSaysWhyAndKeepsTheRows)
{
    backend.onJson("POST", transPath,
                   transJson(R"({"documentNo":"A-1","multiplier":1,"amount":5})"));
    open(test::actJson("a1", "Ege Ltd"), {});
    ASSERT_TRUE(test::waitUntil([&] { return trans().grid()->count() == 1; }));
    const struct
    {
        const char *name;
        FakeBackend::Reply reply;
    } cases[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400)},
        {"cut off", FakeBackend::faulty(FakeBackend::Fault::DropMidBody)},
        {"garbage", FakeBackend::json("{not json", 200)},
    };
    // Each chip and the filter sheet: the chips and the filter go back to the statement shown.
    const std::pair<const char *, std::function<void()>> choices[] = {
        {"currency chip", [this] { trans().selectCurrency(int(CurrencyType::USD)); }},
        {"date chip", [this] { trans().selectDateFilter(int(DateRangeFilterType::thisYear)); }},
        {"filter sheet", [this] { trans().applyFilterSheet("2026-01-05", "2026-02-05"); }},
    };
    for (const auto &c : cases) {
        for (const auto &[choice, choose] : choices) {
            SCOPED_TRACE(std::string(c.name) + ", " + choice);
            // Messages of the previous round are closed first, so the text found below belongs to
            // this failure.
            snackbars().closeAll();
            backend.on("POST", transPath, c.reply);
            choose();
            EXPECT_FALSE(shownMessage().isEmpty());
            // The filter goes back after the failed answer has been handled, so the state is
            // compared once everything has settled.
            ASSERT_TRUE(test::waitUntilSettled());
            EXPECT_EQ(trans().grid()->count(), 1);
            EXPECT_EQ(trans().actTransItemList().size(), 1);
            // All three parts of the filter are checked whichever one was changed: USD has to
            // return to TRY, this year to today, and the sheet's start day to no start day.
            EXPECT_EQ(trans().actCurrencyFilter(), CurrencyType::TRY);
            EXPECT_EQ(trans().actTransDateFilter(), DateRangeFilterType::today);
            EXPECT_FALSE(trans().filter().startDate);
        }
    }
    modals().closeAll();

    // Asked again and answered, the chosen range shows its own rows.
    backend.onJson("POST", transPath,
                   transJson(R"({"documentNo":"A-1","multiplier":1,"amount":5},)"
                             R"({"documentNo":"A-2","multiplier":1,"amount":7})"));
    trans().selectDateFilter(int(DateRangeFilterType::thisYear));
    // Two rows tell the new answer apart from the single row kept through the failures.
    ASSERT_TRUE(test::waitUntil([&] { return trans().grid()->count() == 2; }));
    EXPECT_EQ(trans().actTransDateFilter(), DateRangeFilterType::thisYear);
}

// Two ranges chosen one after the other: the first one's answer coming last is not shown.
TEST_F(ActTransactionsViewModelTest, AnEarlierRangesLateAnswerIsNotShown)
{
    // The default answer has no rows, so a grid count of 1 further down can come only from a later
    // answer.
    open(test::actJson("a1", "Ege Ltd"), {});
    backend.on("POST", transPath, [](const FakeBackend::Request &request) {
        FakeBackend::Reply reply
            = FakeBackend::json(transJson(R"({"documentNo":"M-1","multiplier":1,"amount":3})"));
        // With the clock in March 2026 this year starts on 1 January, so that request is left
        // hanging. A request whose body lacks this start gets one row at once.
        reply.noAnswer = request.body.contains("2026-01-01T00:00:00");
        return reply;
    });
    trans().selectDateFilter(int(DateRangeFilterType::thisYear));
    // Two requests are the opening load and the one for this year. Waiting here makes sure the
    // first range was really asked for before the second one is chosen.
    ASSERT_TRUE(test::waitUntil([&] { return sent("POST", transPath) == 2; }));
    trans().selectDateFilter(int(DateRangeFilterType::lastMonth));
    ASSERT_TRUE(test::waitUntil([&] { return trans().grid()->count() == 1; }));
    // The returned count of 1 proves that the earlier request was still open when it was answered.
    // Its two rows would raise the grid from 1 to 2 if they were wrongly shown.
    ASSERT_EQ(backend.answerHeld("POST", transPath,
                                 FakeBackend::json(transJson(
                                     R"({"documentNo":"Y-1","multiplier":1,"amount":3},)"
                                     R"({"documentNo":"Y-2","multiplier":1,"amount":4})"))),
              1u);
    // Gives the late answer time to be processed; without the wait the check could pass before it
    // arrived.
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(trans().grid()->count(), 1) << "the earlier range's rows were shown";
    EXPECT_EQ(trans().actTransDateFilter(), DateRangeFilterType::lastMonth);
}

// The statement is read by POST, by the read rules: an empty answer is a statement without rows.
TEST_F(ActTransactionsViewModelTest, AnEmptyAnswerIsAStatementWithoutRows)
{
    backend.onJson("POST", transPath,
                   transJson(R"({"documentNo":"A-1","multiplier":1,"amount":5})"));
    open(test::actJson("a1", "Ege Ltd"), {});
    ASSERT_TRUE(test::waitUntil([&] { return trans().grid()->count() == 1; }));
    snackbars().closeAll();
    backend.onJson("POST", transPath, "");
    test::awaitTask(trans().getActTransList());
    // The opening load and this reload make two, so the empty body was not asked for again.
    EXPECT_EQ(sent("POST", transPath), 2u);
    EXPECT_EQ(trans().grid()->count(), 0);
    EXPECT_TRUE(trans().actTransItemList().isEmpty());
    EXPECT_FALSE(snackbars().isVisible()) << snackbars().message().toStdString();
}

TEST_F(ActTransactionsViewModelTest, TheFilterSheetAndTheDateChipShareOneFilter)
{
    open(test::actJson("a1", "Ege Ltd"), {});
    backend.clearRequests();

    // A source picked and the sheet cancelled: no load, but the next one carries it.
    trans().setRootSource(int(api::RootSources::SalesInvoice));
    // Setting the source just changes the filter that is kept; the load below is started by the
    // currency chip.
    EXPECT_EQ(sent("POST", transPath), 0u);
    trans().selectCurrency(int(CurrencyType::EUR));
    ASSERT_TRUE(test::waitUntil([&] { return sent("POST", transPath) == 1; }));
    EXPECT_EQ(onlyBody("POST", transPath).at("rootSource").as_int64(), 20);

    // The date chip drops it.
    backend.clearRequests();
    trans().selectDateFilter(int(DateRangeFilterType::thisMonth));
    ASSERT_TRUE(test::waitUntil([&] { return sent("POST", transPath) == 1; }));
    auto body = onlyBody("POST", transPath);
    // The key is left out altogether, not sent as null.
    EXPECT_FALSE(body.contains("rootSource"));
    EXPECT_EQ(body.at("startDate").as_string(), "2026-03-01T00:00:00.000Z");
    EXPECT_EQ(trans().startText(), "2026-03-01") << "the sheet opens on the chip's days";

    // Applying the sheet switches to the custom days; an unreadable day falls back to today.
    backend.clearRequests();
    trans().setRootSource(int(api::RootSources::TurnOver));
    // A placeholder sheet stands in for the filter sheet, so that applying the filter has
    // something to close.
    modals().openSheet(QUrl(QStringLiteral("qrc:/nothing.qml")));
    const int before = modals().count();
    trans().applyFilterSheet(QStringLiteral("2026-02-03"), QStringLiteral("gibberish"));
    // The expected count is relative to what was open before, so exactly one sheet has to go. Its
    // closing also shows that the load is over and its body can be read.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == before - 1; }))
        << "the sheet closes after the load";
    body = onlyBody("POST", transPath);
    EXPECT_EQ(trans().actTransDateFilter(), DateRangeFilterType::other);
    EXPECT_EQ(body.at("startDate").as_string(), "2026-02-03T00:00:00.000Z");
    // The unreadable end day becomes 11 March, the day of the fixed clock, while the readable
    // start day is kept.
    EXPECT_EQ(body.at("endDate").as_string(), "2026-03-11T23:59:59.000Z");
    EXPECT_EQ(body.at("rootSource").as_int64(), 50);
    EXPECT_EQ(trans().rangeStartText(), "2026-02-03");
}

TEST_F(ActTransactionsViewModelTest, TheExcelExportLandsInDownloadsUnderBothDays)
{
    open(test::actJson("a1", "Ege Ltd"), {});
    FakeBackend::Reply workbook;
    workbook.body = QByteArray("PK\x03\x04 workbook", 14);
    workbook.contentType = "application/octet-stream";
    backend.on("POST", exportPath, workbook);
    trans().exportExcel();
    EXPECT_EQ(shownMessage(), "T:excel_file_created");
    const auto requests = backend.requestsTo("POST", exportPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().query.toString(), "outputType=70");
    // The export carries the same act, period, days and currency as the statement on screen.
    EXPECT_EQ(requests.front().body,
              R"({"actId":"a1","companyPeriodId":"p1","startDate":"2026-03-11T00:00:00.000Z",)"
              R"("endDate":"2026-03-11T23:59:59.000Z","currencyId":949})");
    const QStringList files = QDir(downloads.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // Just the end of the name is compared: both days, here the same one, followed by the
    // translated title.
    EXPECT_TRUE(files.front().endsWith(u"_2026-03-11_2026-03-11_Tact_transactions.xlsx"))
        << files.front().toStdString();
    ASSERT_TRUE(test::waitUntil([&] { return !shares->shares.empty(); }));

    // A refused export writes nothing.
    snackbars().closeAll();
    backend.onJson("POST", exportPath, test::refusedJson, 400);
    trans().exportExcel();
    EXPECT_EQ(shownMessage(), "Cari kaydedilemedi");
    // The one file is still the workbook of the first export.
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(ActTransactionsViewModelTest, TheExtractLinkAsksForACurrencyOnlyWithSeveral)
{
    useClipboard(std::make_unique<FakeClipboard>());
    useUrlLauncher(std::make_unique<FakeUrlLauncher>());
    backend.onJson("POST", linkPath, R"({"data":{"viewerLink":"https://paylas.example.com/v/1"}})");
    open(test::actJson("a1", "Ege Ltd"), {test::balanceJson("a1", 949, "TRY", 3)});
    // The return value tells the page what to do: true means the link was requested, false means
    // the user has to choose first and nothing has been sent.
    EXPECT_TRUE(trans().exportPdf()) << "one currency: the link at once";
    ASSERT_TRUE(test::waitUntil([&] { return sent("POST", linkPath) == 1; }));
    auto body = onlyBody("POST", linkPath);
    EXPECT_EQ(body.at("referenceId").as_string(), "a1");
    EXPECT_EQ(body.at("type").as_int64(), 2);
    EXPECT_FALSE(body.contains("preferredCurrencyId"));

    // The first statement's load is still on record, and open() waits for exactly one.
    backend.clearRequests();
    open(test::actJson("a1", "Ege Ltd"),
         {test::balanceJson("a1", 949, "TRY", 3), test::balanceJson("a1", 840, "USD", 3)});
    backend.clearRequests();
    EXPECT_FALSE(trans().exportPdf()) << "several: the page asks";
    EXPECT_EQ(sent("POST", linkPath), 0u);
    trans().shareLink(true);
    ASSERT_TRUE(test::waitUntil([&] { return sent("POST", linkPath) == 1; }));
    // After the page has asked, the currency travels with the request: 949, the id of the TRY
    // balance. The request for the single-currency act had no such key.
    EXPECT_EQ(onlyBody("POST", linkPath).at("preferredCurrencyId").as_int64(), 949);
    useClipboard(std::make_unique<FakeClipboard>());
    useUrlLauncher(std::make_unique<FakeUrlLauncher>());
}
