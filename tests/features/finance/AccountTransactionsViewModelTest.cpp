/*
 * Opens bank and cash account statements against a fake backend and checks what reaches the user
 * and the wire: request dates, grid rows, sums, balance text, range line and shared extract link.
 * Setup pins both view models' clock and has the backend number its statements through the
 * balance, so a test can wait for one particular answer. Opening an account sends the first read
 * and each range change another; the page keeps its last good statement until a new one arrives.
 * Tests swap the POST handler of a path when they need a refused, sparse or held answer, so the
 * swap has to come before the call that sends the read.
 */
#include "features/finance/accounts/AccountTransactionsViewModel.h"
#include "features/finance/receipts/ReceiptViewModel.h"

#include "platform/Clipboard.h"
#include "platform/Navigator.h"
#include "platform/UrlLauncher.h"
#include "ui_kit/modals/ModalStack.h"

#include "tests/features/finance/FinanceFixture.h"

#include <boost/json.hpp>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString bankTransPath = QStringLiteral("/api/app/bank-account/bank-account-transactions");
const QString cashTransPath = QStringLiteral("/api/app/cash-account/cash-account-transactions");
const QString linkPath = QStringLiteral("/api/app/public-link/public-link");

// The first line carries multiplier -1 and the second 1, so the two amounts land in different grid
// columns. The second also lacks a source, date and description, which puts missing fields through
// the parser. The handlers find "rem":150 by its exact text and replace it; if it were spelled
// otherwise, each answer would carry 150 and the waits for a number would time out.
const QByteArray statementJson
    = R"({"data":{"rem":150,"currencyId":949,"items":[)"
      R"({"actName":"Ege Ltd","rootSourceName":"Tahsilat","multiplier":-1,"amount":100,)"
      R"("transactionDate":"2026-12-10T09:00:00Z","description":"Peşinat"},)"
      R"({"actName":"Anadolu Un","multiplier":1,"amount":250.5}]}})";

class AccountTransactionsViewModelTest : public test::FinanceFixture
{
protected:
    void SetUp() override
    {
        FinanceFixture::SetUp();
        navigator().setRoutes(
            {{"/home", {}}, {"/bank-account-trans-list", {}}, {"/cash-account-trans-list", {}}},
            {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        // The two view models have different types, so the casts to their common base let one list
        // hold both. With the clock pinned, today is 2026-12-16 and this month runs from 1 to 31
        // December, whatever day the suite runs.
        for (AccountTransactionsRange *vm : {static_cast<AccountTransactionsRange *>(&bank()),
                                             static_cast<AccountTransactionsRange *>(&cash())})
            vm->now = [] { return QDateTime(QDate(2026, 12, 16), QTime(14, 30)); };
        // Each statement's balance is its number, so a test can wait for the one it caused.
        for (const QString &path : {bankTransPath, cashTransPath})
            backend.on("POST", path, [this, path](const FakeBackend::Request &) {
                QByteArray json = statementJson;
                // The request being answered is already counted, so the first statement on a path
                // has balance 1 and the next 2. Bank and cash count separately, because the count
                // is taken per path.
                json.replace(
                    R"("rem":150)",
                    "\"rem\":"
                        + QByteArray::number(qulonglong(backend.requestsTo("POST", path).size())));
                return FakeBackend::json(json);
            });
    }

    Navigator &navigator() { return locator.get<Navigator>(); }
    // The texts a row of the bank page's grid shows.
    QStringList shownRow(int row)
    {
        // The cells run date, account name, source, description, then the two amounts. Tests use
        // mid(1) to skip the date and mid(4) to take just the amounts.
        TransactionGridModel *grid = bank().grid();
        QStringList texts;
        for (int column = 0; column < grid->columnCount(); ++column)
            texts << grid->data(grid->index(row, column), Qt::DisplayRole).toString();
        return texts;
    }
    BankAccountTransactionsViewModel &bank()
    {
        return locator.get<BankAccountTransactionsViewModel>();
    }
    CashAccountTransactionsViewModel &cash()
    {
        return locator.get<CashAccountTransactionsViewModel>();
    }
    boost::json::object lastBody(const QString &path)
    {
        // With nothing sent, the empty object makes a later at() throw, which fails the test
        // instead of reading the back of an empty list.
        const auto sent = backend.requestsTo("POST", path);
        return sent.empty() ? boost::json::object()
                            : boost::json::parse(sent.back().body.toStdString()).as_object();
    }
    // Until the statement with that number (its balance) has arrived.
    template<typename Trans> void waitForStatement(const Trans &trans, double number)
    {
        // trans() is tested first because there is no statement before the first answer. The exact
        // comparison of doubles holds since the numbers are small integers. A failed ASSERT here
        // returns from this helper only, so the calling test runs on to its next line.
        ASSERT_TRUE(test::waitUntil([&] { return trans() && trans()->rem() == number; }));
    }
};

} // namespace

TEST_F(AccountTransactionsViewModelTest, OpeningAnAccountLoadsTodayAndFillsTheGrid)
{
    bank().openBankAccountTransactions(api::BankAccountDtoBuilder().setId("b1").build());
    // The page is expected at once, before the statement has been waited for.
    EXPECT_EQ(navigator().currentRoute(), "/bank-account-trans-list");
    waitForStatement([this] { return bank().bankAccountTrans(); }, 1);
    const auto body = lastBody(bankTransPath);
    EXPECT_EQ(body.at("bankAccountId").as_string(), "b1");
    EXPECT_EQ(body.at("companyPeriodId").as_string(), "p1");
    // The bounds are the wall clock's day marked as UTC, not converted to it. From a zone three
    // hours ahead, a conversion would send 2026-12-15T21:00 and shift the range into the day
    // before.
    EXPECT_EQ(body.at("startDate").as_string(), "2026-12-16T00:00:00.000Z");
    EXPECT_EQ(body.at("endDate").as_string(), "2026-12-16T23:59:59.000Z");
    ASSERT_EQ(bank().grid()->rowCount(), 2);
    // An amount of 100 with multiplier -1 shows as a positive 100,00 in the first amount column
    // and 0,00 in the other. The sign chooses the column and is not printed.
    EXPECT_EQ(shownRow(0).mid(1), QStringList({"Ege Ltd", "Tahsilat", "Peşinat", "100,00", "0,00"}))
        << "a line leaving the account is debt";
    EXPECT_EQ(shownRow(1).mid(4), QStringList({"0,00", "250,50"}));

    // A month, then the filter sheet with an unreadable start.
    bank().setDateFilter(DateRangeFilterType::thisMonth);
    waitForStatement([this] { return bank().bankAccountTrans(); }, 2);
    EXPECT_EQ(lastBody(bankTransPath).at("startDate").as_string(), "2026-12-01T00:00:00.000Z");
    EXPECT_EQ(lastBody(bankTransPath).at("endDate").as_string(), "2026-12-31T23:59:59.000Z");
    // "bugün" does not parse as a date, so the start falls back to the pinned today, 2026-12-16,
    // and not to the 1 December of the range shown before. The readable end is still taken.
    bank().applyFilterSheet("bugün", "2026-12-20");
    waitForStatement([this] { return bank().bankAccountTrans(); }, 3);
    EXPECT_EQ(bank().dateFilter(), DateRangeFilterType::other);
    EXPECT_EQ(lastBody(bankTransPath).at("startDate").as_string(), "2026-12-16T00:00:00.000Z");
    EXPECT_EQ(lastBody(bankTransPath).at("endDate").as_string(), "2026-12-20T23:59:59.000Z");
}

TEST_F(AccountTransactionsViewModelTest, AFailedOrEmptyAnswerKeepsTheLines)
{
    cash().openCashAccountTransactions(api::CashAccountDtoBuilder().setId("k1").build());
    waitForStatement([this] { return cash().cashAccountTrans(); }, 1);
    ASSERT_TRUE(test::waitUntil([&] { return cash().cashAccountTransItemList().size() == 2; }));
    EXPECT_EQ(lastBody(cashTransPath).at("cashAccountId").as_string(), "k1");

    backend.on("POST", cashTransPath, FakeBackend::json(test::financeRefusedJson, 400));
    // The same account is read again, so a refusal must leave the statement and its two rows in
    // place. Opening another account clears them instead, as the next test shows.
    EXPECT_TRUE(failureOf(cash().getCashAccountTransList()));
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");
    EXPECT_TRUE(cash().cashAccountTrans());
    EXPECT_EQ(cash().dataSource().value("rows").toList().size(), 2);

    // A statement without lines still replaces the totals; lines and grid stay.
    backend.onJson("POST", cashTransPath, R"({"data":{"rem":7}})");
    test::awaitTask(cash().getCashAccountTransList());
    // A balance of 7 proves that this answer was applied, so the two lines below were kept through
    // it and not merely left by a read that never landed.
    EXPECT_EQ(cash().cashAccountTrans()->rem(), 7.0);
    EXPECT_EQ(cash().cashAccountTransItemList().size(), 2u);
    EXPECT_EQ(cash().dataSource().value("rows").toList().size(), 2);
}

TEST_F(AccountTransactionsViewModelTest, AnotherAccountOpensWithoutTheLinesOfTheLastOne)
{
    cash().openCashAccountTransactions(api::CashAccountDtoBuilder().setId("k1").build());
    ASSERT_TRUE(test::waitUntil([&] { return cash().grid()->count() == 2; }));
    EXPECT_EQ(cash().grid()->columnTitles().size(), 6);

    // The second account's read is refused so that no new rows can replace the old ones. The count
    // can then reach 0 only if opening the account clears the grid.
    backend.on("POST", cashTransPath, FakeBackend::json(test::financeRefusedJson, 400));
    cash().openCashAccountTransactions(api::CashAccountDtoBuilder().setId("k2").build());
    // The visible message marks the end of the refused read; checking earlier would not show what
    // the failure does to the grid.
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }));
    EXPECT_EQ(cash().grid()->count(), 0) << "k1's lines are not k2's";
    EXPECT_TRUE(cash().dataSource().value("rows").toList().isEmpty());
    EXPECT_EQ(cash().rangeText().left(3), "T:d") << "the range's caption";
}

TEST_F(AccountTransactionsViewModelTest, TheHeaderShowsTheAccountsCurrencyAndTheStatementsBalance)
{
    bank().openBankAccountTransactions(api::BankAccountDtoBuilder()
                                           .setId("b1")
                                           .setCurrencyName("Türk Lirası")
                                           .setCurrencySymbol("₺")
                                           .build());
    // Without a remainder the text is a plain "0.0", unlike a formatted amount such as "1,00".
    EXPECT_EQ(bank().balanceText(), "0.0") << "before the statement came";
    EXPECT_EQ(bank().currencyName(), "Türk Lirası");
    EXPECT_EQ(bank().currencySymbol(), "TL") << "the lira's one sign, not the record's symbol";
    waitForStatement([this] { return bank().bankAccountTrans(); }, 1);
    EXPECT_EQ(bank().balanceText(), "1,00");

    struct Case
    {
        const char *name;
        QByteArray answer;
        QString balance;
    };
    // A negative balance loses its minus sign and gains the debt caption, so -1234.5 reads
    // "1.234,50 T:debt". The order matters: the answer without a remainder follows the debt, so it
    // has to bring the text back to "0.0" and not keep the old figure.
    const std::vector<Case> cases {
        {"a debt", R"({"data":{"rem":-1234.5}})", "1.234,50 T:debt"},
        {"no remainder", R"({"data":{"items":[]}})", "0.0"},
        {"no statement", R"({"status":{"success":true}})", "0.0"},
    };
    for (const auto &c : cases) {
        backend.onJson("POST", bankTransPath, c.answer);
        test::awaitTask(bank().getBankAccountTransList());
        EXPECT_EQ(bank().balanceText(), c.balance) << c.name;
    }
}

TEST_F(AccountTransactionsViewModelTest,
       TheFilterSheetOpensOnTheRangeTypesDaysAndTheExtractTakesTheRange)
{
    cash().openCashAccountTransactions(api::CashAccountDtoBuilder().setId("k1").build());
    cash().applyFilterSheet("2026-11-02", "2026-11-20");
    // Days picked by hand belong to no range type, so the sheet's type texts stay on today while
    // the statement covers November. Picking this month moves them to that month's first and last
    // day.
    EXPECT_EQ(cash().typeStartText(), "2026-12-16") << "the chosen days are not the sheet's";
    EXPECT_EQ(cash().typeEndText(), "2026-12-16");
    cash().setDateFilter(DateRangeFilterType::thisMonth);
    EXPECT_EQ(cash().typeStartText(), "2026-12-01");
    EXPECT_EQ(cash().typeEndText(), "2026-12-31");
    // The November days are set again after this month was chosen, so an extract built from the
    // range type would send December dates and fail below.
    cash().applyFilterSheet("2026-11-02", "2026-11-20");

    auto clipboard = std::make_unique<FakeClipboard>();
    // The raw pointer is taken before the move empties the unique_ptr. It is only for looking at
    // the copied texts and must not be used once another clipboard is installed.
    const FakeClipboard *copied = clipboard.get();
    useClipboard(std::move(clipboard));
    useUrlLauncher(std::make_unique<FakeUrlLauncher>());
    backend.onJson(
        "POST", linkPath,
        R"({"status":{"success":true},"data":{"viewerLink":"https://paylas.example.com/v/4"}})");
    ModalStack &modals = locator.get<ModalStack>();
    // A sheet has to be open first, or the count of 0 after sharing would prove nothing.
    modals.showSheet(QUrl(QStringLiteral("qrc:/exportSheet.qml")));
    backend.clearRequests();
    cash().shareExtract();
    EXPECT_EQ(modals.count(), 0) << "the export sheet closes first";
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("POST", linkPath).empty(); }));
    const auto body = boost::json::parse(only("POST", linkPath).body.toStdString()).as_object();
    EXPECT_EQ(body.at("referenceId").as_string(), "k1");
    // The link request tells the two kinds of account apart by number: 4 for cash here and 3 for
    // bank below.
    EXPECT_EQ(body.at("type").as_int64(), 4);
    EXPECT_EQ(body.at("startDate").as_string(), "2026-11-02T00:00:00.000Z");
    EXPECT_EQ(body.at("endDate").as_string(), "2026-11-20T23:59:59.000Z");
    ASSERT_TRUE(test::waitUntil([&] { return !copied->copiedTexts().isEmpty(); }));
    EXPECT_EQ(copied->copiedTexts().back(), "https://paylas.example.com/v/4");

    // The cash link request must be forgotten first. Otherwise the wait below would end at once on
    // it, before the bank's own request was sent.
    backend.clearRequests();
    bank().openBankAccountTransactions(api::BankAccountDtoBuilder().setId("b1").build());
    bank().shareExtract();
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("POST", linkPath).empty(); }));
    EXPECT_EQ(boost::json::parse(only("POST", linkPath).body.toStdString()).at("type").as_int64(),
              3);
    useClipboard(std::make_unique<FakeClipboard>());
    useUrlLauncher(std::make_unique<FakeUrlLauncher>());
}

TEST_F(AccountTransactionsViewModelTest, AMovementLateInTheDayShowsTheDayItWasMade)
{
    // The offset is a precondition of the whole test. At three hours ahead, 22:30 marked UTC would
    // convert to 01:30 on 11 December, so a conversion shows up as the wrong day. In a UTC zone
    // the checks would pass either way.
    ASSERT_EQ(QDateTime(QDate(2026, 12, 10), QTime(12, 0)).offsetFromUtc(), 3 * 3600)
        << "the suite runs in Türkiye's time";
    // The backend keeps the wall clock of the movement, marked UTC.
    const api::DateTime lateEvening = api::DateTime::utc(2026, 12, 10, 22, 30);
    const QVariantMap bankTable
        = accountTransTable(api::List<api::BankAccountTransItemDto>(std::vector {
            api::BankAccountTransItemDtoBuilder().setTransactionDate(lateEvening).build()}));
    const QVariantMap cashTable
        = accountTransTable(api::List<api::CashAccountTransItemDto>(std::vector {
            api::CashAccountTransItemDtoBuilder().setTransactionDate(lateEvening).build()}));
    for (const QVariantMap &table : {bankTable, cashTable}) {
        const QVariantList rows = table.value("rows").toList();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].toStringList().at(0), "2026-12-10");
    }
    const QVariantMap receipt = receiptRow(api::PaymentReceiptDtoBuilder()
                                               .setId(std::string("r1"))
                                               .setTransactionDate(lateEvening)
                                               .build());
    EXPECT_EQ(receipt.value("date").toString(), "2026-12-10") << "as the statement shows it";
}

TEST_F(AccountTransactionsViewModelTest, TheGridSumsItsTwoAmountColumnsAndLeavesAMissingAmountEmpty)
{
    // The debts add up to 100 + 20.5 = 120,50 and the other column holds the single 250,50. The
    // last line has a multiplier but no amount, so it adds nothing to either sum.
    backend.onJson("POST", bankTransPath,
                   R"({"data":{"rem":0,"items":[)"
                   R"({"actName":"Ege Ltd","multiplier":-1,"amount":100},)"
                   R"({"actName":"Ege Ltd","multiplier":-1,"amount":20.5},)"
                   R"({"actName":"Anadolu Un","multiplier":1,"amount":250.5},)"
                   R"({"actName":"Eksik","multiplier":1}]}})");
    bank().openBankAccountTransactions(api::BankAccountDtoBuilder().setId("b1").build());
    ASSERT_TRUE(test::waitUntil([this] { return bank().grid()->rowCount() == 4; }));
    TransactionGridModel *grid = bank().grid();
    EXPECT_EQ(grid->summedColumns(), QStringList({"T:debt", "T:need_payment"}));
    // There is one text per column, and the four that are not summed stay empty, which keeps the
    // sums lined up with their columns.
    EXPECT_EQ(grid->sumTexts(), QStringList({"", "", "", "", "120,50", "250,50"}));
    // A missing amount leaves both cells blank, whereas a line with an amount shows 0,00 on its
    // other side.
    EXPECT_EQ(shownRow(3).mid(4), QStringList({"", ""})) << "no amount, no figure";
}

// On both statements: a range whose read fails leaves the chip, the date line, the balance and
// the lines of the range shown; asked again it shows its own. Of two ranges chosen one after the
// other, the first one's answer coming last is not shown.
TEST_F(AccountTransactionsViewModelTest, AFailedOrLateReadLeavesTheRangeOfTheStatementShown)
{
    struct Case
    {
        const char *name;
        QString path;
        AccountTransactionsRange *range;
        std::function<void()> open;
        // Bank and cash statements are reached through different accessors, so each case wraps its
        // own. The result is empty while no statement has arrived.
        std::function<std::optional<double>()> rem;
    };
    const Case cases[] = {
        {"bank", bankTransPath, &bank(),
         [this] {
             bank().openBankAccountTransactions(api::BankAccountDtoBuilder().setId("b1").build());
         },
         [this] {
             return bank().bankAccountTrans() ? bank().bankAccountTrans()->rem() : std::nullopt;
         }},
        {"cash", cashTransPath, &cash(),
         [this] {
             cash().openCashAccountTransactions(api::CashAccountDtoBuilder().setId("k1").build());
         },
         [this] {
             return cash().cashAccountTrans() ? cash().cashAccountTrans()->rem() : std::nullopt;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AccountTransactionsRange &range = *c.range;
        // Each statement's balance tells its range: today 1, this year 2, last month 3.
        backend.on("POST", c.path, [](const FakeBackend::Request &request) {
            // The answer is chosen by the start date asked for, not by a request count, because
            // this test must tell which range an answer belongs to even when answers come out of
            // order.
            const auto start = QString::fromStdString(std::string(
                boost::json::parse(request.body.toStdString()).at("startDate").as_string()));
            QByteArray json = statementJson;
            const char *rem = start.startsWith("2026-01-01") ? "2"
                : start.startsWith("2026-11-01")             ? "3"
                                                             : "1";
            json.replace(R"("rem":150)", QByteArray("\"rem\":") + rem);
            FakeBackend::Reply reply = FakeBackend::json(json);
            // This month's read waits until the test answers it.
            reply.noAnswer = start.startsWith("2026-12-01");
            return reply;
        });
        c.open();
        ASSERT_TRUE(test::waitUntilSettled());
        ASSERT_EQ(c.rem(), 1.0);
        // The date line is remembered as the view model wrote it, so the later checks do not
        // depend on its wording.
        const QString todayLine = range.rangeText();

        backend.failAnswer("POST", c.path, 1, FakeBackend::refused("Okunamadı"), true);
        range.chooseDateRange(int(DateRangeFilterType::thisYear));
        ASSERT_TRUE(test::waitUntilSettled());
        backend.clearFailures();
        EXPECT_EQ(snackbars().message(), "Okunamadı");
        // This year was asked for but today is still selected: a chosen range counts only once its
        // statement has arrived, so chip, line, balance and rows stay in step.
        EXPECT_EQ(range.dateFilter(), DateRangeFilterType::today);
        EXPECT_EQ(range.rangeText(), todayLine);
        EXPECT_EQ(range.balanceText(), "1,00");
        EXPECT_EQ(range.grid()->rowCount(), 2);

        // Choosing the same range again must send a new read. If the failed choice had been kept
        // as the current one, this call could be taken for no change.
        range.chooseDateRange(int(DateRangeFilterType::thisYear));
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(range.dateFilter(), DateRangeFilterType::thisYear);
        EXPECT_EQ(range.balanceText(), "2,00");
        EXPECT_NE(range.rangeText(), todayLine);

        // This month is held; last month answers; this month's answer then comes.
        range.chooseDateRange(int(DateRangeFilterType::thisMonth));
        // This month's request must have reached the backend before last month is chosen. Only
        // then is there a held answer to release later, and only then is the order of the two
        // reads certain.
        ASSERT_TRUE(test::waitUntil(
            [&] { return backend.requestsTo("POST", c.path).back().body.contains("2026-12-01"); }));
        range.chooseDateRange(int(DateRangeFilterType::lastMonth));
        // The wait is for balance 3 and not for everything to settle, since this month's read is
        // still unanswered at this point.
        ASSERT_TRUE(test::waitUntil([&] { return c.rem() == 3.0; }));
        const QString lastMonthLine = range.rangeText();
        // Balance 9 appears in no other answer, so it would be recognised if the late statement
        // were shown. The result of 1 confirms that exactly one held read was answered.
        ASSERT_EQ(
            backend.answerHeld(
                "POST", c.path,
                FakeBackend::json(QByteArray(statementJson).replace(R"("rem":150)", R"("rem":9)"))),
            1u);
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(c.rem(), 3.0) << "the earlier range's answer was shown";
        EXPECT_EQ(range.dateFilter(), DateRangeFilterType::lastMonth);
        EXPECT_EQ(range.rangeText(), lastMonthLine);
        // The message is cleared so that the refusal text from the bank round cannot satisfy the
        // same check in the cash round.
        messages().reset();
    }
}
