/*
 * Checks the preview's view model from loading to applying. open() takes a model naming records by
 * id, fetches those records, puts them into the model and shows the conversion sheet; apply() then
 * runs the saving step the model carries. The fake backend has an answer ready for each record, so
 * a test can tell from the recorded requests which ones were fetched. A failed fetch must reach
 * both the caller and the snackbar and leave the sheet closed.
 */
#include "features/finance/receipts/ExchangeCurrencyViewModel.h"

#include "api/records/finance/PaymentReceiptCreateDto.h"
#include "api/rest/PaymentReceiptApi.h"
#include "features/definitions/DefinitionStore.h"
#include "net/ApiClient.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"

#include "tests/features/finance/FinanceFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// The ids are part of the paths, so a request recorded here also proves that the right record was
// asked for.
const QString cashByIdPath = QStringLiteral("/api/app/cash-account/k1/by-id");
const QString bankByIdPath = QStringLiteral("/api/app/bank-account/b1/by-id");
const QString invoiceByIdPath = QStringLiteral("/api/app/invoice-query/i1/invoice-by-id");
const QString actByIdPath = QStringLiteral("/api/app/act-query/a1/by-id");
const QString actBalancePath = QStringLiteral("/api/app/act-balance");

class ExchangeCurrencyViewModelTest : public test::FinanceFixture
{
protected:
    void SetUp() override
    {
        FinanceFixture::SetUp();
        backend.onJson("GET", cashByIdPath,
                       R"({"data":{"id":"k1","name":"Merkez","currencyId":949,"rem":5000}})");
        backend.onJson("GET", bankByIdPath,
                       R"({"data":{"id":"b1","name":"Vadesiz","currencyId":949,"rem":1000}})");
        // The direction decides the receipt type when the model is opened for this invoice: 10
        // makes it a payment.
        backend.onJson("GET", invoiceByIdPath,
                       R"({"data":{"id":"i1","currencyId":978,"remTotal":100,"direction":10}})");
        backend.onJson("GET", actByIdPath, R"({"data":{"id":"a1","name":"Ege Ltd"}})");
        // Two balances with different figures, so a balance picked in the wrong currency shows: 25
        // belongs to 840, 40 to 978.
        backend.onJson("GET", actBalancePath,
                       R"({"items":[{"actId":"a1","currencyId":840,"rem":25},)"
                       R"({"actId":"a1","currencyId":978,"rem":40}]})");
    }
    // An open sheet is closed first, while the base fixture is still in place.
    void TearDown() override
    {
        modals().closeAll();
        FinanceFixture::TearDown();
    }

    ExchangeCurrencyViewModel &vm() { return locator.get<ExchangeCurrencyViewModel>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }

    // Money collected from act a1 in currency 840 into the cash account k1, which is kept in 949.
    // It names neither invoice nor bank account, so those must not be fetched.
    static ExchangeCurrencyModel collection()
    {
        ExchangeCurrencyModel model;
        model.operation = ExchangeOperation::GETMONEY;
        model.actId = "a1";
        model.currencyId = 949;
        model.exchangeCurrencyId = 840;
        model.cashAccountId = "k1";
        model.amount = 10;
        model.currencyExchangeRate = 35;
        model.receiptType = api::PaymentReceiptTypes::Proceed;
        return model;
    }
};

} // namespace

TEST_F(ExchangeCurrencyViewModelTest, OpenLoadsWhatTheModelNamesThenShowsTheSheet)
{
    test::awaitTask(vm().open(collection()));
    EXPECT_EQ(backend.requestsTo("GET", cashByIdPath).size(), 1u);
    // The query names the act and the period but no currency; the right balance is picked from the
    // answer afterwards.
    EXPECT_EQ(queryOf(only("GET", actBalancePath)), "ActId=a1&CompanyPeriodId=p1");
    EXPECT_EQ(backend.requestsTo("GET", invoiceByIdPath).size(), 0u) << "no invoice named";
    EXPECT_EQ(backend.requestsTo("GET", bankByIdPath).size(), 0u);

    ASSERT_TRUE(vm().model().selectedActBalance);
    EXPECT_EQ(vm().model().selectedActBalance->balance()->rem(), 25.0)
        << "in the receipt's currency";
    ASSERT_EQ(modals().count(), 1);
    EXPECT_TRUE(modals().top()->source().toString().endsWith("CurrencyConversionSheet.qml"));
    // Reads the rows as the sheet receives them, from its content property, and not from the
    // model.
    const QVariantList rows
        = modals().top()->properties().value("content").toMap().value("rows").toList();
    ASSERT_EQ(rows.size(), 2) << "act and cash";
    EXPECT_EQ(rows[0].toMap().value("infoText"), "T:act_balance_info");
    EXPECT_EQ(rows[1].toMap().value("rateText"), "T:conversion_rate_used")
        << "the cash row moves at the form's rate and says so";
    // The act's row is already in the receipt's currency, so no rate is mentioned.
    EXPECT_EQ(rows[0].toMap().value("rateText"), "");
}

TEST_F(ExchangeCurrencyViewModelTest, AnIncomingInvoiceIsPaidOutAndOnlyThisPreviewsRecordsShow)
{
    // Neither receipt type, currencies nor act are set. The type is filled in from the loaded
    // invoice, and from it follows that the money leaves the bank account.
    ExchangeCurrencyModel model;
    model.operation = ExchangeOperation::INVOICE;
    model.invoiceId = "i1";
    model.bankAccountId = "b1";
    model.amount = 6000;
    model.currencyExchangeRate = 0.02;
    test::awaitTask(vm().open(model));
    EXPECT_EQ(vm().model().receiptType, api::PaymentReceiptTypes::Payment);
    const auto rows = vm().model().conversionRows();
    ASSERT_EQ(rows.size(), 2) << "no act without an act id and currency";
    EXPECT_EQ(rows[0].type, ExchangeCurrencyModelTypes::INVOICE);
    EXPECT_EQ(rows[1].directionText, "T:from_bank_account");
    EXPECT_TRUE(backend.requestsTo("GET", actByIdPath).empty());
    // Closed so that the second preview does not open on top of the first.
    modals().closeAll();

    // The next preview names no invoice: the earlier one stays in the view model only.
    test::awaitTask(vm().open(collection()));
    EXPECT_TRUE(vm().invoice());
    EXPECT_FALSE(vm().model().invoice);
    EXPECT_FALSE(vm().model().bankAccount);
}

TEST_F(ExchangeCurrencyViewModelTest, AFailedLoadIsShownAndNoSheetOpens)
{
    // Three ways to fail: an error status with a message, a successful answer whose data is an
    // array where a record is expected, and a broken connection.
    const std::vector<std::pair<const char *, FakeBackend::Reply>> cases {
        {"refused", FakeBackend::json(test::financeRefusedJson, 400)},
        {"malformed", FakeBackend::json(R"({"data":[1,2]})")},
        {"connection reset", FakeBackend::faulty(FakeBackend::Fault::Reset)},
    };
    for (const auto &[name, reply] : cases) {
        // Cleared in each round, so a visible message belongs to the case at hand.
        snackbars().closeAll();
        backend.on("GET", cashByIdPath, reply);
        EXPECT_TRUE(failureOf(vm().open(collection()))) << name;
        EXPECT_TRUE(snackbars().isVisible()) << name;
        EXPECT_EQ(modals().count(), 0) << name;
    }
    // Repeated on its own because this reply carries a text from the backend, which has to be
    // shown word for word.
    backend.on("GET", cashByIdPath, FakeBackend::json(test::financeRefusedJson, 400));
    snackbars().closeAll();
    failureOf(vm().open(collection()));
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");

    // A record the backend does not have is no failure: its row is left out.
    backend.onJson("GET", cashByIdPath, R"({"status":{"success":true}})");
    test::awaitTask(vm().open(collection()));
    EXPECT_EQ(modals().count(), 1);
    // Just the act's row remains, as the cash account is missing from the answer.
    EXPECT_EQ(vm().model().conversionRows().size(), 1);
}

TEST_F(ExchangeCurrencyViewModelTest, ApplyRunsTheSavingStepOnceAtATime)
{
    FakeBackend::Reply slow = FakeBackend::json(test::financeIdJson);
    // The delay keeps the first run waiting for its answer while apply() is called again.
    slow.delay = std::chrono::milliseconds(150);
    backend.on("POST", "/api/app/payment-receipt/draft", slow);
    ExchangeCurrencyModel model = collection();
    int runs = 0;
    // The sheet is closed after the awaited request has come back, so its disappearance marks the
    // end of the run.
    model.onApply = [this, &runs]() -> QCoro::Task<> {
        ++runs;
        co_await locator.get<ApiClient>().group<PaymentReceiptApi>().createPaymentReceiptDraft(
            api::PaymentReceiptCreateDtoBuilder().setCompanyId("c1").build());
        modals().closeAll();
    };
    test::awaitTask(vm().open(model));
    // Called twice with no wait in between, like a double click; the second call has to be ignored
    // while the first is still busy.
    vm().apply();
    vm().apply();
    test::waitUntil([this] { return modals().count() == 0; });
    // The counter shows how often the step was started, the request count how often it reached the
    // backend; both must be one.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(backend.requestsTo("POST", "/api/app/payment-receipt/draft").size(), 1u);
}
