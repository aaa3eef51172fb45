/*
 * Opens the currency conversion sheet in the real window and checks what it shows and how it
 * saves. The fixture starts the app, then serves an invoice, a cash account, an act and its
 * balance in lira and euro, from which the preview builds its rows. The test opens the same model
 * twice, first to cancel and then to apply, and counts the draft requests the fake backend
 * received.
 */
#include "api/records/finance/PaymentReceiptCreateDto.h"
#include "api/rest/PaymentReceiptApi.h"
#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/receipts/ExchangeCurrencyViewModel.h"
#include "net/ApiClient.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "tests/features/finance/FinancePageFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// Used for the delayed answer and for counting saves, so it has to be the path
// createPaymentReceiptDraft posts to.
const QString financePagesDraftPath = QStringLiteral("/api/app/payment-receipt/draft");

// The finance sheets in the real window, with the company c1 and its period current.
class FinancePagesTest : public test::FinancePageFixture
{
protected:
    void SetUp() override
    {
        FinancePageFixture::SetUp();
        // The answer must be registered before getCurrencies() runs at the end of this method. Ids
        // 949 and 978 are the lira and euro the records below refer to.
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"name":"Türk Lirası","code":"TRY","symbol":"₺"},)"
                       R"({"id":978,"name":"Euro","code":"EUR","symbol":"€"}])");
        backend.onJson("GET", "/api/app/invoice-query/i1/invoice-by-id",
                       R"({"data":{"id":"i1","currencyId":978,"remTotal":100,"direction":20}})");
        backend.onJson("GET", "/api/app/cash-account/k1/by-id",
                       R"({"data":{"id":"k1","name":"Merkez","currencyId":949,"rem":5000}})");
        backend.onJson("GET", "/api/app/act-query/a1/by-id",
                       R"({"data":{"id":"a1","name":"Ege Zeytin Ltd","mainCurrencyId":949}})");
        backend.onJson("GET", "/api/app/act-balance",
                       R"({"items":[{"actId":"a1","currencyId":978,"currencyCode":"EUR",)"
                       R"("rem":100}]})");
        test::awaitTask(locator.get<DefinitionStore>().getCurrencies());
    }

    ExchangeCurrencyViewModel &preview() { return locator.get<ExchangeCurrencyViewModel>(); }
};

} // namespace

TEST_F(FinancePagesTest, TheConversionPreviewShowsEachBalanceAndApplySavesOnce)
{
    // A euro sales invoice with 100 open, 6000 lira collected into a lira cash account.
    ExchangeCurrencyModel model;
    // The amount is in lira and the invoice in euro, so the rate turns 6000 into 6000 × 0.02 = 120
    // euro. That is 20 more than the 100 open, which is why row 1 is marked as overpaid.
    model.operation = ExchangeOperation::INVOICE;
    model.actId = "a1";
    model.currencyId = 949;
    model.exchangeCurrencyId = 978;
    model.invoiceId = "i1";
    model.cashAccountId = "k1";
    model.amount = 6000;
    model.currencyExchangeRate = 0.02;
    // The sheet closes only after the draft call has returned, so an empty modal stack after
    // applying means the save is finished.
    model.onApply = [this]() -> QCoro::Task<> {
        co_await locator.get<ApiClient>().group<PaymentReceiptApi>().createPaymentReceiptDraft(
            api::PaymentReceiptCreateDtoBuilder().setCompanyId("c1").setAmount(6000).build());
        modals().closeAll();
    };
    test::FakeBackend::Reply slow
        = test::FakeBackend::json(R"({"status":{"success":true},"data":{"id":"r1"}})");
    // The delay keeps the first save under way while the second tap lands; with an instant answer
    // the sheet could be gone before it.
    slow.delay = 300ms;
    backend.on("POST", financePagesDraftPath, slow);

    test::awaitTask(preview().open(model));
    ASSERT_TRUE(driver.find("currencyConversionSheet", 5s));
    ASSERT_TRUE(driver.find("conversionRow_2"));
    EXPECT_TRUE(driver.isShown("conversionOverpaid_1")) << "120 euro against 100 open";
    EXPECT_FALSE(driver.isShown("conversionOverpaid_2"));
    EXPECT_TRUE(driver.isShown("conversionRate_0")) << "the act moves at the invoice's rate";
    // The cash account is in lira like the amount, so row 2 needs no conversion and shows no rate.
    EXPECT_FALSE(driver.isShown("conversionRate_2")) << "the cash moves as typed";
    screenshot("currency_conversion_sheet");

    // Cancel leaves without saving.
    tap("conversionCancel");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    EXPECT_TRUE(backend.requestsTo("POST", financePagesDraftPath).empty());

    test::awaitTask(preview().open(model));
    ASSERT_TRUE(driver.find("conversionApply", 5s));
    // Lets the sheet come to rest before the tap, so that the button is hit where it finally
    // stands.
    settle();
    ASSERT_TRUE(driver.tap("conversionApply"));
    // The result is ignored on purpose: whether or not this tap reaches the button, what counts is
    // that one request was sent.
    driver.tap("conversionApply");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }, 5s));
    EXPECT_EQ(backend.requestsTo("POST", financePagesDraftPath).size(), 1u) << "one tap, one save";
}
