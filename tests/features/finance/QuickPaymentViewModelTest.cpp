#include "features/finance/receipts/QuickPaymentViewModel.h"
#include "platform/KitLocale.h"

#include "features/acts/ActQueryStore.h"
#include "features/finance/invoicelists/ExpenseViewModel.h"
#include "features/finance/invoicelists/IncomeViewModel.h"
#include "features/finance/receipts/ExchangeCurrencyViewModel.h"
#include "ui_kit/format/FixedPoint.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"

#include "tests/features/finance/FinanceFixture.h"
#include "tests/support/SecondForm.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString quickPaymentViewModelDraftPath = QStringLiteral("/api/app/payment-receipt/draft");
const QString receiptsPath = QStringLiteral("/api/app/payment-receipt");
const QString invoiceListPath = QStringLiteral("/api/app/invoice-query/invoices");
const QString invoiceByIdPath = QStringLiteral("/api/app/invoice-query/i1/invoice-by-id");
const QString secondInvoiceByIdPath = QStringLiteral("/api/app/invoice-query/i2/invoice-by-id");

// A euro sales invoice of act a1 with 100 still open.
api::InvoiceDto euroInvoice(std::optional<double> remTotal = 100.0,
                            api::InvoiceDirection direction = api::InvoiceDirection::Outgoing)
{
    return api::InvoiceDtoBuilder()
        .setId(std::string("i1"))
        .setActId(std::string("a1"))
        .setCompanyPeriodId(std::string("p1"))
        .setCurrencyId(978)
        .setCurrencyCode(std::string("EUR"))
        .setTotal(150.0)
        .setRemTotal(remTotal)
        .setDescription(std::string("Aralık faturası"))
        .setDirection(direction)
        .build();
}

QString rateOf(std::int64_t currency, double forexSelling)
{
    return QStringLiteral(R"({"currencyId":%1,"forexSelling":%2})").arg(currency).arg(forexSelling);
}

QJsonObject bodyOf(const FakeBackend::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

class QuickPaymentViewModelTest : public test::FinanceFixture
{
protected:
    void SetUp() override
    {
        FinanceFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {"/outgoing-invoice-list", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        backend.onJson(
            "GET", "/api/app/cash-account",
            test::financeListJson({R"({"id":"k-try","currencyId":949,"currencyCode":"TRY"})",
                                   R"({"id":"k-eur","currencyId":978,"currencyCode":"EUR"})"}));
        backend.onJson(
            "GET", "/api/app/bank-account",
            test::financeListJson({R"({"id":"b-usd","currencyId":840,"currencyCode":"USD"})"}));
        answerRates({rateOf(978, 50)});
        backend.onJson("GET", receiptsPath,
                       R"({"status":{"success":true},"items":[{"id":"r0","amount":20}]})");
        backend.onJson("GET", "/api/app/act-query/a1/by-id",
                       R"({"status":{"success":true},"data":{"id":"a1","name":"Ege Ltd"}})");
        backend.onJson("GET", "/api/app/act-balance", R"({"status":{"success":true},"items":[]})");
        backend.onJson("GET", "/api/app/cash-account/*", R"({"data":{"id":"k-try","rem":5}})");
        backend.onJson("GET", "/api/app/bank-account/*", R"({"data":{"id":"b-usd","rem":5}})");
        backend.onJson(
            "GET", invoiceByIdPath,
            R"({"status":{"success":true},"data":{"id":"i1","total":150,"remTotal":0}})");
        backend.onJson("GET", invoiceListPath,
                       R"({"status":{"success":true},"items":[],"totalCount":0})");
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/*", test::financeListJson({}));
        backend.onJson("POST", "/api/app/company/*", test::financeIdJson);
        backend.onJson("POST", quickPaymentViewModelDraftPath, test::financeIdJson);
    }
    void TearDown() override
    {
        modals().closeAll();
        FinanceFixture::TearDown();
    }

    QuickPaymentViewModel &vm() { return locator.get<QuickPaymentViewModel>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }
    // The draft of an invoice in that currency, through the account of that id.
    void startWithAccount(std::int64_t invoiceCurrency, const QString &account)
    {
        test::awaitTask(
            vm().initStore(euroInvoice().toBuilder().setCurrencyId(invoiceCurrency).build()));
        if (account.startsWith('b'))
            vm().selectBankAccount(account);
        else
            vm().selectCashAccount(account);
    }
    void answerRates(const QStringList &rates)
    {
        backend.onJson("GET", "/api/app/definitions/currency-rates", test::financeListJson(rates));
    }

    // The sheet open on the invoice, the lira cash account picked and the amount typed; the
    // conversion preview shown on top.
    void payIntoLiraCash(const api::InvoiceDto &invoice, double typed)
    {
        locator.get<IncomeViewModel>().setInvoices({invoice});
        test::awaitTask(vm().openQuickPaymentSheet(QStringLiteral("invoice_get_money"), invoice));
        vm().selectCashAccount(QStringLiteral("k-try"));
        vm().form()->setAmount(typed);
        test::awaitTask(vm().openCurrencyExchange(invoice));
        ASSERT_EQ(modals().count(), 2) << "the conversion sheet over the quick payment sheet";
    }
    void applyConversion()
    {
        locator.get<ExchangeCurrencyViewModel>().apply();
        test::waitUntil([this] { return !snackbars().message().isEmpty(); });
    }
};

} // namespace

TEST(InvoicePaymentSplitTest, WhatExceedsTheOpenAmountGoesToASecondReceipt)
{
    struct Case
    {
        const char *name;
        double typed;
        std::optional<double> rate;
        double open;
        double amount;
        std::optional<double> excess;
    };
    const std::vector<Case> cases {
        {"euro invoice paid in lira beyond what is open", 6000, 0.02, 100, 5000, 1000.0},
        {"within what is open", 4000, 0.02, 100, 4000, std::nullopt},
        {"exactly what is open", 5000, 0.02, 100, 5000, std::nullopt},
        {"a conversion a hair above is no excess", 3, 1.0 / 3.0, 1, 3, std::nullopt},
        {"no rate counts as 1", 80, std::nullopt, 50, 50, 30.0},
        {"a zero rate never divides", 80, 0.0, 50, 80, std::nullopt},
    };
    for (const auto &entry : cases) {
        const InvoicePaymentSplit split = splitInvoicePayment(entry.typed, entry.rate, entry.open);
        EXPECT_EQ(split.amount, entry.amount) << entry.name;
        EXPECT_EQ(split.excess, entry.excess) << entry.name;
    }
}

TEST_F(QuickPaymentViewModelTest, OpeningPrefillsTheDraftFromTheInvoiceAndShowsTheSheet)
{
    test::awaitTask(vm().openQuickPaymentSheet(QStringLiteral("invoice_get_money"), euroInvoice()));
    EXPECT_EQ(vm().selectedActId(), "a1");
    auto &draft = vm().paymentDraftBuilder();
    EXPECT_EQ(draft.accountType(), api::PaymentAccountTypes::Cash);
    EXPECT_EQ(draft.exchangeCurrencyId(), 978);
    EXPECT_EQ(draft.cashAccountId(), "k-eur") << "the first cash account in the invoice's currency";
    EXPECT_EQ(draft.currencyId(), 978);
    EXPECT_EQ(draft.currencyExchangeRate(), 1.0);
    EXPECT_EQ(vm().form()->cashAccountId(), "k-eur");
    EXPECT_FALSE(vm().showsRate());
    EXPECT_EQ(queryOf(only("GET", receiptsPath)), "CompanyPeriodId=p1&CompanyId=c1&InvoiceId=i1");
    EXPECT_EQ(vm().paymentReceiptList().size(), 1u);
    ASSERT_TRUE(vm().actSummary());
    EXPECT_EQ(vm().actSummary()->act().name(), "Ege Ltd");
    ASSERT_EQ(modals().count(), 1);
    EXPECT_TRUE(modals().top()->source().toString().endsWith("QuickPaymentSheet.qml"));
    EXPECT_EQ(modals().top()->properties().value("titleKey"), "invoice_get_money");
    EXPECT_EQ(vm().proposedAmountText(), "T:remaining_rem")
        << "the fixture's translator leaves the parameters out";
    EXPECT_EQ(vm().proposedAmount(), 100.0);

    // No cash account in the invoice's currency: no account and no currency.
    modals().closeAll();
    api::InvoiceDto dollars = euroInvoice().toBuilder().setCurrencyId(840).build();
    test::awaitTask(vm().openQuickPaymentSheet(QStringLiteral("invoice_get_money"), dollars));
    EXPECT_FALSE(vm().paymentDraftBuilder().cashAccountId());
    EXPECT_FALSE(vm().paymentDraftBuilder().currencyId());

    // A failing act load is shown and the sheet stays shut.
    modals().closeAll();
    backend.on("GET", "/api/app/act-query/a1/by-id",
               FakeBackend::json(test::financeRefusedJson, 400));
    EXPECT_TRUE(failureOf(vm().openQuickPaymentSheet(QStringLiteral("x"), euroInvoice())));
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 0);
}

TEST_F(QuickPaymentViewModelTest, PickingAnAccountProposesTheRateBetweenItsCurrencyAndTheInvoices)
{
    struct Case
    {
        const char *name;
        std::int64_t invoiceCurrency;
        QString account;
        QStringList rates;
        std::optional<double> rate;
        QString text;
    };
    const std::vector<Case> cases {
        {"same currency", 978, "k-eur", {rateOf(978, 50)}, 1.0, "1.0000"},
        {"two foreign currencies", 978, "b-usd", {rateOf(978, 50)}, 1.0, "1.0000"},
        {"lira account, euro invoice", 978, "k-try", {rateOf(978, 35.5)}, 1 / 35.5, "0.0282"},
        {"lira account without the rate", 978, "k-try", {}, std::nullopt, ""},
        {"lira account, a zero rate listed", 978, "k-try", {rateOf(978, 0)}, std::nullopt, ""},
        {"lira invoice, dollar account", 949, "b-usd", {rateOf(840, 34.257)}, 34.257, "34.2570"},
        {"lira invoice without the dollar rate", 949, "b-usd", {rateOf(978, 50)}, std::nullopt, ""},
    };
    for (const auto &entry : cases) {
        answerRates(entry.rates);
        startWithAccount(entry.invoiceCurrency, entry.account);
        EXPECT_EQ(vm().paymentDraftBuilder().currencyExchangeRate(), entry.rate) << entry.name;
        EXPECT_EQ(vm().rateText(), entry.text) << entry.name;
    }
    EXPECT_EQ(vm().paymentDraftBuilder().accountType(), api::PaymentAccountTypes::Bank);
    EXPECT_FALSE(vm().paymentDraftBuilder().cashAccountId()) << "one account at a time";
}

TEST_F(QuickPaymentViewModelTest, TheRateSheetListsTheForeignCurrencyAndThePickedRateIsKept)
{
    struct Case
    {
        const char *name;
        std::int64_t invoiceCurrency;
        QString account;
        int sheetCurrency;
        bool inverse;
        double selling;
        double rate;
    };
    const std::vector<Case> cases {
        {"lira account, euro invoice", 978, "k-try", 978, true, 35.5, 1 / 35.5},
        {"lira invoice, dollar account", 949, "b-usd", 840, false, 34.257, 34.257},
    };
    for (const auto &entry : cases) {
        answerRates({rateOf(978, 35.5), rateOf(840, 34.257)});
        startWithAccount(entry.invoiceCurrency, entry.account);
        EXPECT_TRUE(vm().showsRateSheet()) << entry.name;
        locator.get<ModalStack>().closeAll();
        test::awaitTask(vm().showRateSheet());
        ModalRoute *sheet = locator.get<ModalStack>().top();
        ASSERT_NE(sheet, nullptr) << entry.name;
        EXPECT_EQ(sheet->properties().value("currencyId").toInt(), entry.sheetCurrency)
            << entry.name;
        EXPECT_EQ(sheet->properties().value("inverse").toBool(), entry.inverse) << entry.name;
        vm().pickRate(entry.selling);
        EXPECT_EQ(vm().paymentDraftBuilder().currencyExchangeRate(), entry.rate) << entry.name;
        locator.get<ModalStack>().closeAll();
    }
}

TEST_F(QuickPaymentViewModelTest, MoneyIsConvertedAtTheFullRateNotAtTheFourDecimalsShown)
{
    // 4.501,80 EUR open, paid from lira cash at 49,9911: the field shows 0,0200.
    answerRates({rateOf(978, 49.9911)});
    const double rate = 1 / 49.9911;
    const api::InvoiceDto invoice = euroInvoice(4501.80).toBuilder().setTotal(4501.80).build();
    locator.get<IncomeViewModel>().setInvoices({invoice});
    test::awaitTask(vm().openQuickPaymentSheet(QStringLiteral("invoice_get_money"), invoice));
    vm().selectCashAccount(QStringLiteral("k-try"));
    EXPECT_EQ(vm().rateFieldText(), "0,0200");
    EXPECT_EQ(vm().paymentDraftBuilder().currencyExchangeRate(), rate);
    EXPECT_EQ(vm().proposedAmount(), 225049.93) << "4.501,80 × 49,9911, not ÷ 0,0200";

    // The field handing its text back keeps the rate; an amount converts at it.
    vm().setRateText(QStringLiteral("0,0200"));
    vm().setAmountText(QStringLiteral("10.000"));
    EXPECT_EQ(vm().totalText(), "200,04");

    vm().useProposedAmount();
    test::awaitTask(vm().openCurrencyExchange(invoice));
    const ExchangeCurrencyModel &model = locator.get<ExchangeCurrencyViewModel>().model();
    EXPECT_EQ(model.currencyExchangeRate, rate);
    for (const CurrencyConversionRow &row : model.conversionRows()) {
        if (row.type == ExchangeCurrencyModelTypes::INVOICE) {
            EXPECT_EQ(round2(row.converted), 4501.80) << "the open amount moves by all of it";
        }
    }
    backend.clearRequests();
    applyConversion();
    const auto posts = backend.requestsTo("POST", quickPaymentViewModelDraftPath);
    ASSERT_EQ(posts.size(), 1u) << "no excess receipt of a rounding";
    EXPECT_EQ(bodyOf(posts[0]).value("amount").toDouble(), 225049.93);
    EXPECT_DOUBLE_EQ(bodyOf(posts[0]).value("currencyExchangeRate").toDouble(), rate);

    // A rate typed is taken as typed.
    test::awaitTask(vm().initStore(invoice));
    vm().selectCashAccount(QStringLiteral("k-try"));
    vm().setRateText(QStringLiteral("0,0201"));
    EXPECT_EQ(vm().paymentDraftBuilder().currencyExchangeRate(), 0.0201);
    vm().setAmountText(QStringLiteral("10.000"));
    EXPECT_EQ(vm().totalText(), "201,00");
}

TEST_F(QuickPaymentViewModelTest, AnAmountBeyondWhatIsOpenIsPostedAsTwoReceipts)
{
    payIntoLiraCash(euroInvoice(), 6000);
    EXPECT_EQ(locator.get<ExchangeCurrencyViewModel>().model().currencyExchangeRate, 0.02)
        << "the conversion carries the rate between two currencies";
    backend.clearRequests();
    locator.get<ExchangeCurrencyViewModel>().apply();
    applyConversion();

    const auto posts = backend.requestsTo("POST", quickPaymentViewModelDraftPath);
    ASSERT_EQ(posts.size(), 2u) << "a second tap while posting sends nothing";
    const QJsonObject first = bodyOf(posts[0]);
    EXPECT_EQ(first.value("amount").toDouble(), 5000);
    EXPECT_EQ(first.value("referencedInvoiceId").toString(), "i1");
    EXPECT_EQ(first.value("companyPeriodId").toString(), "p1");
    EXPECT_EQ(first.value("companyId").toString(), "c1");
    EXPECT_EQ(first.value("actId").toString(), "a1");
    EXPECT_EQ(first.value("cashAccountId").toString(), "k-try");
    EXPECT_FALSE(first.contains("bankAccountId")) << "the account not chosen is not sent empty";
    EXPECT_EQ(first.value("currencyId").toInt(), 949);
    EXPECT_EQ(first.value("exchangeCurrencyId").toInt(), 978);
    EXPECT_EQ(first.value("currencyExchangeRate").toDouble(), 0.02);
    EXPECT_EQ(first.value("description").toString(), "Aralık faturası")
        << "the invoice's description when none was typed";
    EXPECT_EQ(first.value("receiptType").toInt(), 10);
    EXPECT_EQ(first.value("accountType").toInt(), 10);
    EXPECT_TRUE(first.value("autoProcess").toBool());
    EXPECT_TRUE(first.value("transactionDate").toString().endsWith("Z"));
    const QJsonObject second = bodyOf(posts[1]);
    EXPECT_EQ(second.value("amount").toDouble(), 1000);
    EXPECT_FALSE(second.contains("referencedInvoiceId"));
    EXPECT_EQ(second.value("cashAccountId").toString(), "k-try");

    ASSERT_TRUE(test::waitUntil([this] {
        return locator.get<IncomeViewModel>().invoices().at(0).remTotal() == 0.0;
    })) << "the row is fetched again";
    EXPECT_EQ(backend.requestsTo("GET", invoiceByIdPath).size(), 1u);
    EXPECT_EQ(snackbars().message(), "T:invoice_payment_success");
    EXPECT_EQ(modals().count(), 0) << "both sheets close";
}

TEST_F(QuickPaymentViewModelTest, ABankAccountChosenIsTheOnlyAccountThePreviewAndThePostName)
{
    const api::InvoiceDto invoice = euroInvoice();
    locator.get<IncomeViewModel>().setInvoices({invoice});
    test::awaitTask(vm().openQuickPaymentSheet(QStringLiteral("invoice_get_money"), invoice));
    vm().selectBankAccount(QStringLiteral("b-usd"));
    vm().form()->setAmount(50.0);
    backend.clearRequests();
    test::awaitTask(vm().openCurrencyExchange(invoice));
    for (const auto &request : backend.requests())
        EXPECT_FALSE(request.path.startsWith("/api/app/cash-account/"))
            << "no cash account is read: " << request.path.toStdString();
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/bank-account/b-usd/by-id").size(), 1u);
    applyConversion();
    const auto posts = backend.requestsTo("POST", quickPaymentViewModelDraftPath);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(bodyOf(posts[0]).value("bankAccountId").toString(), "b-usd");
    EXPECT_FALSE(bodyOf(posts[0]).contains("cashAccountId"));
}

TEST_F(QuickPaymentViewModelTest, APaymentWithinWhatIsOpenIsOneReceiptAndAPurchaseReloadsItsList)
{
    const api::InvoiceDto purchase = euroInvoice(std::nullopt, api::InvoiceDirection::Incoming);
    locator.get<ExpenseViewModel>().setInvoices({purchase});
    test::awaitTask(vm().openQuickPaymentSheet(QStringLiteral("invoice_payment"), purchase));
    vm().form()->setAmount(40.0);
    vm().form()->setDescription(QStringLiteral("Kısmi ödeme"));
    test::awaitTask(vm().openCurrencyExchange(purchase));
    EXPECT_FALSE(locator.get<ExchangeCurrencyViewModel>().model().currencyExchangeRate)
        << "the same currency carries no rate";
    backend.clearRequests();
    applyConversion();
    const auto posts = backend.requestsTo("POST", quickPaymentViewModelDraftPath);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(bodyOf(posts[0]).value("amount").toDouble(), 40);
    EXPECT_EQ(bodyOf(posts[0]).value("receiptType").toInt(), 20);
    EXPECT_EQ(bodyOf(posts[0]).value("description").toString(), "Kısmi ödeme");
    EXPECT_TRUE(test::waitUntil(
        [this] { return backend.requestsTo("GET", invoiceByIdPath).size() == 1u; }));
    EXPECT_TRUE(backend.requestsTo("GET", invoiceListPath).empty())
        << "the purchase list refreshes no last invoices";
    EXPECT_EQ(snackbars().message(), "T:invoice_payment_success");
}

TEST_F(QuickPaymentViewModelTest, ARefusedPaymentIsShownAndLeavesTheSheetsAsTyped)
{
    shortenTimeOuts();
    const std::vector<std::pair<const char *, FakeBackend::Reply>> cases {
        {"refused", FakeBackend::json(test::financeRefusedJson, 400)},
        {"refused with 200", FakeBackend::json(test::financeRefusedJson, 200)},
        {"malformed answer", FakeBackend::json(R"({"data":["r-1"]})")},
        {"a success without the new id", FakeBackend::json(R"({"status":{"success":true}})")},
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang)},
    };
    std::vector<std::pair<const char *, FakeBackend::Reply>> all = cases;
    for (const auto &failure : test::notBackendAnswers())
        all.emplace_back(failure.name, failure.reply);
    for (const auto &[name, reply] : all) {
        modals().closeAll();
        snackbars().closeAll();
        backend.on("POST", quickPaymentViewModelDraftPath, reply);
        payIntoLiraCash(euroInvoice(), 6000);
        backend.clearRequests();
        applyConversion();
        EXPECT_EQ(backend.requestsTo("POST", quickPaymentViewModelDraftPath).size(), 1u)
            << name << ": no second";
        EXPECT_TRUE(backend.requestsTo("GET", invoiceByIdPath).empty()) << name;
        EXPECT_NE(snackbars().message(), "T:invoice_payment_success") << name;
        EXPECT_EQ(modals().count(), 2) << name;
        EXPECT_EQ(vm().form()->amount(), 6000.0) << name << ": the amount as typed";
        EXPECT_EQ(vm().rateText(), "0.0200") << name << ": the rate as shown";
    }

    // The second receipt refused: shown, no reload.
    int posted = 0;
    backend.on("POST", quickPaymentViewModelDraftPath, [&posted](const FakeBackend::Request &) {
        return ++posted == 1 ? FakeBackend::json(test::financeIdJson)
                             : FakeBackend::json(test::financeRefusedJson, 400);
    });
    modals().closeAll();
    snackbars().closeAll();
    payIntoLiraCash(euroInvoice(), 6000);
    backend.clearRequests();
    applyConversion();
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");
    EXPECT_TRUE(backend.requestsTo("GET", invoiceByIdPath).empty());
    EXPECT_EQ(modals().count(), 2);

    // Applied again, only the excess goes: the invoice's receipt was taken.
    backend.onJson("POST", quickPaymentViewModelDraftPath, test::financeIdJson);
    backend.clearRequests();
    shown.clear();
    applyConversion();
    ASSERT_TRUE(wasShown("T:invoice_payment_success"));
    const auto posts = backend.requestsTo("POST", quickPaymentViewModelDraftPath);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(bodyOf(posts[0]).value("amount").toDouble(), 1000);
    EXPECT_FALSE(bodyOf(posts[0]).contains("referencedInvoiceId"));
    EXPECT_EQ(modals().count(), 0);
}

TEST_F(QuickPaymentViewModelTest, APaymentTakenStaysTakenWhenTheRowAfterItFails)
{
    struct Case
    {
        const char *name;
        double typed;
        std::size_t posts;
    };
    const Case cases[] = {{"one receipt", 4000, 1u}, {"with an excess", 6000, 2u}};
    for (const Case &c : cases) {
        modals().closeAll();
        payIntoLiraCash(euroInvoice(), c.typed);
        backend.failAnswer("GET", invoiceByIdPath, 1, FakeBackend::refused("Satır okunamadı"));
        backend.clearRequests();
        shown.clear();
        applyConversion();
        ASSERT_TRUE(wasShown("Satır okunamadı")) << c.name;
        EXPECT_EQ(backend.requestsTo("POST", quickPaymentViewModelDraftPath).size(), c.posts)
            << c.name;
        EXPECT_EQ(shown, (QStringList {"T:invoice_payment_success", "Satır okunamadı"})) << c.name;
        EXPECT_EQ(modals().count(), 0) << c.name << ": both sheets close as on success";
        EXPECT_FALSE(vm().form()->dirty()) << c.name;
    }
}

TEST_F(QuickPaymentViewModelTest, APaymentReadsThePaidActsBalancesAgainIntoTheActList)
{
    const QString balancesPath = QStringLiteral("/api/app/act-balance/get-all-multiple");
    backend.onJson("GET", "/api/app/act-query",
                   R"({"status":{"success":true},"items":[{"id":"a1","legalName":"Ege Ltd"}],)"
                   R"("totalCount":1})");
    backend.onJson("POST", balancesPath,
                   R"({"status":{"success":true},"data":[{"actId":"a1","currencyId":978,)"
                   R"("currencyCode":"EUR","rem":100}]})");
    ActQueryStore &acts = locator.get<ActQueryStore>();
    test::awaitTask(acts.getActQueryBalanceList());
    const auto euroBalance = [&acts] {
        const auto &rows = acts.actQueryBalanceList();
        if (rows.size() == 1 && rows[0].balances())
            for (const auto &balance : *rows[0].balances())
                return balance.rem();
        return std::optional<double>();
    };
    ASSERT_EQ(euroBalance(), 100.0);
    backend.onJson("POST", balancesPath,
                   R"({"status":{"success":true},"data":[{"actId":"a1","currencyId":978,)"
                   R"("currencyCode":"EUR","rem":20}]})");

    // The read after the payment fails: shown as its own, the payment stays saved.
    payIntoLiraCash(euroInvoice(), 4000);
    backend.failAnswer("POST", balancesPath, 1, FakeBackend::refused("Bakiye okunamadı"));
    backend.clearRequests();
    shown.clear();
    applyConversion();
    ASSERT_TRUE(test::waitUntil([this] { return wasShown("Bakiye okunamadı"); }));
    EXPECT_EQ(shown, (QStringList {"T:invoice_payment_success", "Bakiye okunamadı"}));
    EXPECT_EQ(backend.requestsTo("POST", quickPaymentViewModelDraftPath).size(), 1u);
    EXPECT_EQ(modals().count(), 0) << "both sheets close as on success";
    EXPECT_EQ(euroBalance(), 100.0) << "the rows stay as they were";

    // Next time the balance after the payment shows, from one read.
    payIntoLiraCash(euroInvoice(), 4000);
    backend.clearRequests();
    applyConversion();
    ASSERT_TRUE(test::waitUntil([&] { return euroBalance() == 20.0; }));
    EXPECT_EQ(backend.requestsTo("POST", balancesPath).size(), 1u);
}

TEST_F(QuickPaymentViewModelTest, ApplyAsksForARateAboveZeroAndTheAccountItsTypeNames)
{
    test::awaitTask(vm().openQuickPaymentSheet(QStringLiteral("invoice_get_money"), euroInvoice()));
    vm().selectCashAccount(QStringLiteral("k-try"));
    vm().setAmountText("4000");
    ASSERT_TRUE(vm().showsRate());
    const QString required = QStringLiteral("Bu alan boş olamaz.");
    const struct
    {
        const char *rate;
        const char *message;
        QString fieldError;
    } rates[] = {
        {"", "T:required_fields_error", required},
        {"abc", "T:required_fields_error", required},
        {"0", "T:invalid_currency_rate", "T:invalid_currency_rate"},
        {"-1", "T:invalid_currency_rate", "T:invalid_currency_rate"},
    };
    for (const auto &[rate, message, fieldError] : rates) {
        snackbars().closeAll();
        vm().setRateText(rate);
        vm().apply();
        EXPECT_EQ(snackbars().message(), message) << "rate '" << rate << "'";
        EXPECT_EQ(vm().rateFieldError(QString::fromLatin1(rate)), fieldError)
            << "the field is marked at rate '" << rate << "'";
        // No condition tells a sheet that never opens: a short spin gives one time to show.
        QTest::qWait(20);
        EXPECT_EQ(modals().count(), 1) << "no preview at rate '" << rate << "'";
    }
    vm().setRateText("0,02");
    EXPECT_EQ(vm().rateFieldError(QStringLiteral("0,02")), "");
    vm().apply();
    ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 2; })) << "a rate typed";
    modals().closeAll();

    // "Bank" chosen, the preselected cash account is no bank account.
    test::awaitTask(vm().openQuickPaymentSheet(QStringLiteral("invoice_get_money"), euroInvoice()));
    vm().setAmountText("40");
    vm().form()->setAccountType(int(api::PaymentAccountTypes::Bank));
    snackbars().closeAll();
    vm().apply();
    EXPECT_EQ(snackbars().message(), "T:required_fields_error");
    // No condition tells a sheet that never opens: a short spin gives one time to show.
    QTest::qWait(20);
    EXPECT_EQ(modals().count(), 1);
}

// A euro invoice paid from lira on a day without the euro's rate: at 1 the invoice would read
// settled for a hundredth of its worth.
TEST_F(QuickPaymentViewModelTest, WithoutTheDaysRateAForeignInvoiceIsNotPaidAtOne)
{
    answerRates({rateOf(840, 34.257)});
    test::awaitTask(vm().openQuickPaymentSheet(QStringLiteral("invoice_get_money"), euroInvoice()));
    vm().selectCashAccount(QStringLiteral("k-try"));
    vm().setAmountText("100");
    ASSERT_TRUE(vm().showsRate());
    EXPECT_EQ(vm().rateFieldText(), "") << "no rate is proposed";
    EXPECT_EQ(vm().rateFieldError(vm().rateFieldText()), "Bu alan boş olamaz.");
    backend.clearRequests();
    vm().apply();
    EXPECT_EQ(snackbars().message(), "T:required_fields_error");
    // No condition tells a sheet that never opens: a short spin gives one time to show.
    QTest::qWait(20);
    EXPECT_EQ(modals().count(), 1) << "no preview";
    EXPECT_TRUE(backend.requestsTo("POST", quickPaymentViewModelDraftPath).empty());
}

TEST_F(QuickPaymentViewModelTest, ApplyNeedsTheAmountAndAnAccount)
{
    test::awaitTask(vm().openQuickPaymentSheet(
        QStringLiteral("invoice_get_money"), euroInvoice().toBuilder().setCurrencyId(840).build()));
    vm().form()->setAmount(10.0);
    vm().apply();
    EXPECT_EQ(snackbars().message(), "T:required_fields_error") << "no account in dollars";
    EXPECT_EQ(modals().count(), 1);

    vm().selectBankAccount(QStringLiteral("b-usd"));
    vm().form()->setAmount(QVariant());
    snackbars().closeAll();
    vm().apply();
    EXPECT_EQ(snackbars().message(), "T:required_fields_error") << "no amount";
    EXPECT_EQ(modals().count(), 1);

    // Without a total the post does nothing.
    backend.clearRequests();
    test::awaitTask(vm().createPaymentReceiptDraft(
        api::InvoiceDtoBuilder().setId(std::string("i1")).build(), {}));
    EXPECT_TRUE(backend.requestsTo("POST", quickPaymentViewModelDraftPath).empty());
}

TEST_F(QuickPaymentViewModelTest, TheSheetsTypedTextsSetTheDraftAndTheTotalInTheInvoicesCurrency)
{
    test::awaitTask(vm().initStore(euroInvoice()));
    vm().selectCashAccount(QStringLiteral("k-try"));
    struct Case
    {
        QVariant amount;
        QVariant rate;
        std::optional<double> amountValue;
        std::optional<double> rateValue;
        QString total;
    };
    const std::vector<Case> cases {
        {"1.000,50", "0,0200", 1000.5, 0.02, "20,01"},
        {"50", "", 50.0, std::nullopt, "50,00"},
        {"", "0,5", std::nullopt, 0.5, ""},
        {QVariant(), QVariant(), std::nullopt, std::nullopt, ""},
        {"0", "2", 0.0, 2.0, ""},
    };
    for (const auto &entry : cases) {
        vm().setAmountText(entry.amount.toString());
        vm().setRateText(entry.rate.toString());
        const auto amount = vm().form()->amount();
        EXPECT_EQ(amount.isNull() ? std::nullopt : std::optional<double>(amount.toDouble()),
                  entry.amountValue)
            << entry.amount.toString().toStdString();
        const auto rate = vm().form()->currencyExchangeRate();
        EXPECT_EQ(rate.isNull() ? std::nullopt : std::optional<double>(rate.toDouble()),
                  entry.rateValue)
            << "an emptied rate is none: " << entry.rate.toString().toStdString();
        EXPECT_EQ(vm().totalText(), entry.total) << entry.amount.toString().toStdString();
    }
    vm().setRateText("0,0282");
    EXPECT_EQ(vm().rateFieldText(), "0,0282")
        << "the field's own number form, which reads back unchanged";
    vm().form()->setDescription("Kapora");
    EXPECT_EQ(vm().form()->description(), "Kapora");
}

TEST_F(QuickPaymentViewModelTest, AnAccountChosenClearsTheAmountWhileATypeAloneKeepsTheAccount)
{
    test::awaitTask(vm().initStore(euroInvoice()));
    EXPECT_EQ(vm().accountTypeText(), "T:payment_type_cash");
    vm().setAmountText("70");
    vm().form()->setAccountType(int(api::PaymentAccountTypes::Bank));
    EXPECT_TRUE(vm().isBank());
    EXPECT_EQ(vm().form()->cashAccountId(), "k-eur") << "kept until an account is chosen";
    EXPECT_EQ(vm().form()->amount().toDouble(), 70.0);
    vm().selectBankAccount(QStringLiteral("b-usd"));
    EXPECT_TRUE(vm().form()->amount().isNull()) << "a new account starts without an amount";
    EXPECT_EQ(vm().form()->cashAccountId(), QString());
    EXPECT_EQ(vm().amountText(), QString());

    struct Case
    {
        api::InvoiceDirection direction;
        const char *totalFieldKey;
    };
    for (const Case &entry : {Case {api::InvoiceDirection::Outgoing, "invoice_total_get_money"},
                              Case {api::InvoiceDirection::Incoming, "invoice_total_cost"}}) {
        test::awaitTask(vm().initStore(euroInvoice(100.0, entry.direction)));
        EXPECT_EQ(vm().totalFieldKey(), entry.totalFieldKey);
        EXPECT_EQ(vm().invoiceCurrencyCode(), "EUR");
    }
}

TEST_F(QuickPaymentViewModelTest, ADoubleTapOnApplyOpensOnePreview)
{
    const api::InvoiceDto invoice = euroInvoice();
    locator.get<IncomeViewModel>().setInvoices({invoice});
    test::awaitTask(vm().openQuickPaymentSheet(QStringLiteral("invoice_get_money"), invoice));
    vm().selectCashAccount(QStringLiteral("k-try"));
    vm().form()->setAmount(6000.0);
    FakeBackend::Reply slow = FakeBackend::json(
        R"({"status":{"success":true},"data":{"id":"i1","currencyId":978,"remTotal":100}})");
    slow.delay = std::chrono::milliseconds(150);
    backend.on("GET", invoiceByIdPath, slow);
    backend.clearRequests();
    vm().apply();
    vm().apply();
    ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 2; }));
    // No condition tells a sheet that never opens: a short spin gives one time to show.
    QTest::qWait(300);
    EXPECT_EQ(modals().count(), 2) << "one preview over the quick payment sheet";
    EXPECT_EQ(backend.requestsTo("GET", invoiceByIdPath).size(), 1u);
}

TEST_F(QuickPaymentViewModelTest, TheRemainingAmountReadsInTurkishNumbers)
{
    KitLocale::setTranslator([](const QString &key) {
        return key == "remaining_rem" ? QStringLiteral("Kalan: {REM} {CURRENCY}") : "T:" + key;
    });
    answerRates({rateOf(978, 40)});
    test::awaitTask(vm().initStore(euroInvoice(100.0)));
    vm().selectCashAccount(QStringLiteral("k-try"));
    EXPECT_EQ(vm().proposedAmountText(), "Kalan: 4.000,00 TRY") << "as the amount field shows it";
    vm().useProposedAmount();
    EXPECT_EQ(vm().amountText(), "4.000,00");
    KitLocale::setTranslator([](const QString &key) { return "T:" + key; });
}

namespace {

// A second euro sales invoice of act a1, another sheet's.
api::InvoiceDto secondInvoice()
{
    return euroInvoice()
        .toBuilder()
        .setId(std::string("i2"))
        .setDescription(std::string("Ocak faturası"))
        .build();
}

class QuickPaymentSecondSheetTest : public QuickPaymentViewModelTest
{
protected:
    void SetUp() override
    {
        QuickPaymentViewModelTest::SetUp();
        backend.onJson(
            "GET", secondInvoiceByIdPath,
            R"({"status":{"success":true},"data":{"id":"i2","total":150,"remTotal":0}})");
        locator.get<IncomeViewModel>().setInvoices({euroInvoice(), secondInvoice()});
    }

    // The sheets left closed, as the user leaves one, then the sheet opened on the first (0) or
    // the second (1) invoice and `typed` lira typed into its lira cash account.
    void openSheet(int n, double typed)
    {
        modals().closeAll();
        test::awaitTask(vm().openQuickPaymentSheet(QStringLiteral("invoice_get_money"),
                                                   n == 0 ? euroInvoice() : secondInvoice()));
        paymentSheets.emplace_back(modals().top());
        vm().selectCashAccount(QStringLiteral("k-try"));
        vm().setAmountText(QString::number(typed));
    }
    // The sheet's apply and the preview's apply on top of it.
    void pay()
    {
        vm().apply();
        ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 2; }));
        locator.get<ExchangeCurrencyViewModel>().apply();
    }
    // The pages, then a name for each quick payment sheet still open.
    QStringList screens() const
    {
        QStringList names = locator.get<Navigator>().stackNames();
        for (const QPointer<ModalRoute> &sheet : paymentSheets)
            if (sheet && !sheet->isClosed())
                names << QStringLiteral("quick payment sheet");
        return names;
    }
    std::vector<QPointer<ModalRoute>> paymentSheets;
};

QByteArray paidInvoice(int n)
{
    return n == 0 ? QByteArray(R"("referencedInvoiceId":"i1")")
                  : QByteArray(R"("referencedInvoiceId":"i2")");
}

} // namespace

// A quick payment sheet closed while its payment waits, and the sheet opened for another invoice:
// that sheet's payment goes out, and each answer tells of its own sheet only. The first answer
// shows no success over the second sheet and closes none of its sheets, and still reads its own
// invoice's row; the second answer closes the second sheet with its own success.
TEST_F(QuickPaymentSecondSheetTest, ASecondFormSendsItsOwnSaveWhileTheFirstWaits)
{
    const test::SecondFormRow forms[] = {
        {"an invoice's quick payment",
         test::formSave(
             "POST", quickPaymentViewModelDraftPath, invoiceByIdPath, {QStringLiteral("/home")},
             [this](int n) {
                 openSheet(n, 4000);
                 return paidInvoice(n);
             },
             [this] { pay(); }, "T:invoice_payment_success", shown,
             [this] { snackbars().closeAll(); }, FakeBackend::json(test::financeIdJson),
             FakeBackend::json(test::financeRefusedJson, 400), QStringLiteral("Kayıt reddedildi")),
         nullptr, [this] { return screens(); }},
    };
    test::saveTwoFormsOfEach(backend, navigator(), forms);
}

// The first sheet's payment goes as two receipts, its invoice's and its excess. A second sheet
// opened while the first's receipts wait posts its own invoice's receipt, and each sheet's excess
// is its own: the first's goes with the first's receipt alone, and its refusal leaves the second
// sheet nothing to send again but its whole payment.
TEST_F(QuickPaymentSecondSheetTest, AnExcessStillToGoIsItsOwnSheets)
{
    FakeBackend::Reply held;
    held.noAnswer = true;
    openSheet(0, 6000);
    backend.on("POST", quickPaymentViewModelDraftPath, held);
    backend.clearRequests();
    const auto sent = [this] { return backend.requestsTo("POST", quickPaymentViewModelDraftPath); };
    pay();
    ASSERT_TRUE(test::waitUntil([&] { return sent().size() == 1u; }));
    openSheet(1, 4000);
    pay();
    ASSERT_TRUE(test::waitUntil([&] { return sent().size() == 2u; }))
        << "the second sheet's payment goes out while the first waits";
    EXPECT_TRUE(sent()[1].body.contains(paidInvoice(1))) << sent()[1].body.toStdString();
    EXPECT_EQ(bodyOf(sent()[1]).value("amount").toDouble(), 4000);

    // The first invoice's receipt is taken: the first's excess follows, its own receipt's.
    ASSERT_EQ(backend.answerHeld("POST", quickPaymentViewModelDraftPath,
                                 FakeBackend::json(test::financeIdJson), 1),
              1u);
    ASSERT_TRUE(test::waitUntil([&] { return sent().size() == 3u; }));
    const QJsonObject excess = bodyOf(sent()[2]);
    EXPECT_EQ(excess.value("amount").toDouble(), 1000);
    EXPECT_FALSE(excess.contains("referencedInvoiceId"));
    EXPECT_EQ(excess.value("description").toString(), "Aralık faturası");
    // The first's excess refused, then the second's payment.
    ASSERT_EQ(backend.answerHeld("POST", quickPaymentViewModelDraftPath,
                                 FakeBackend::json(test::financeRefusedJson, 400), 1),
              1u);
    ASSERT_TRUE(wasShown("Kayıt reddedildi"));
    snackbars().closeAll();
    ASSERT_EQ(backend.answerHeld("POST", quickPaymentViewModelDraftPath,
                                 FakeBackend::json(test::financeRefusedJson, 400), 1),
              1u);
    ASSERT_TRUE(test::waitUntil([&] { return shown.count("Kayıt reddedildi") == 2; }));
    EXPECT_FALSE(shown.contains("T:invoice_payment_success"));
    EXPECT_EQ(screens(), (QStringList {"/home", "quick payment sheet"}));
    EXPECT_EQ(modals().count(), 2) << "the second sheet and its preview stay";

    // Applied again, the second sheet sends its whole payment: it took no receipt yet.
    backend.onJson("POST", quickPaymentViewModelDraftPath, test::financeIdJson);
    locator.get<ExchangeCurrencyViewModel>().apply();
    ASSERT_TRUE(wasShown("T:invoice_payment_success"));
    ASSERT_EQ(sent().size(), 4u);
    EXPECT_TRUE(sent()[3].body.contains(paidInvoice(1))) << sent()[3].body.toStdString();
    EXPECT_EQ(bodyOf(sent()[3]).value("amount").toDouble(), 4000);
    EXPECT_EQ(modals().count(), 0);
}

// The first sheet's preview still loading when the user leaves it for another invoice's sheet:
// that sheet's preview opens, and the first's, answered late, shows no sheet and puts nothing of
// its invoice into the preview shown.
TEST_F(QuickPaymentSecondSheetTest, ASecondSheetsPreviewOpensWhileTheFirstsLoads)
{
    ASSERT_NO_FATAL_FAILURE(previewTwoForms(
        invoiceByIdPath,
        FakeBackend::json(
            R"({"status":{"success":true},"data":{"id":"i1","total":150,"remTotal":0}})"),
        FakeBackend::json(R"({"data":{"id":"i1","total":150,"remTotal":100}})"),
        [this](int n) { openSheet(n, 4000); }, [this] { vm().apply(); }, 2));
    const ExchangeCurrencyViewModel &exchange = locator.get<ExchangeCurrencyViewModel>();
    EXPECT_EQ(exchange.model().invoiceId, "i2");
    ASSERT_TRUE(exchange.model().invoice);
    EXPECT_EQ(exchange.model().invoice->id(), "i2");

    backend.clearRequests();
    locator.get<ExchangeCurrencyViewModel>().apply();
    ASSERT_TRUE(wasShown("T:invoice_payment_success"));
    const auto posts = backend.requestsTo("POST", quickPaymentViewModelDraftPath);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(posts[0].body.contains(paidInvoice(1))) << posts[0].body.toStdString();
}
