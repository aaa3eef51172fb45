#include "features/finance/ReceiptViewModel.h"
#include "platform/Navigator.h"
#include "shell/LoadingOverlay.h"
#include "tests/features/finance/FinancePageFixture.h"
#include "tests/support/PageDriver.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

const QString listPath = QStringLiteral("/api/app/payment-receipt");
const QString processPath = QStringLiteral("/api/app/payment-receipt/process");

// The collection and payment lists in the real window.
class ReceiptPagesTest : public test::FinancePageFixture
{
protected:
    void SetUp() override
    {
        FinancePageFixture::SetUp();
        backend.onJson(
            "GET", listPath,
            R"({"items":[{"id":"r1","actName":"Ege Market Zincirleri A.Ş.","amount":1500,)"
            R"("currencyCode":"TRY","transactionDate":"2026-12-16T09:30:00Z","isDraft":true},)"
            R"({"id":"r2","actName":"Marmara Yapı A.Ş.","amount":-320.75,"currencyCode":"TRY",)"
            R"("transactionDate":"2026-12-15T11:00:00Z","isDraft":false}],)"
            R"("totalCount":2,"totalAmount":1820.75})");
        backend.onJson("POST", processPath, R"({"status":{"success":true}})");
    }
    void waitForRest()
    {
        ASSERT_TRUE(test::waitUntil(
            [this] { return locator.get<LoadingOverlay>().depth() == 0 && modals().count() == 0; },
            10s));
    }
};

} // namespace

TEST_F(ReceiptPagesTest, EveryRouteOpensWithoutAWarning)
{
    const std::pair<const char *, const char *> routes[] = {
        {"/get-money", "GetMoneyPage"},
        {"/payment", "PaymentPage"},
        {"/payment-receipt-success", "PaymentReceiptSuccessPage"},
    };
    for (const auto &[route, name] : routes) {
        navigator().pushNamed(route);
        waitForPage(name);
        EXPECT_EQ(navigator().currentRoute(), route);
        waitForRest();
        navigator().pop();
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown(name); })) << route;
    }
}

TEST_F(ReceiptPagesTest, ACollectionIsProcessedFromItsRowAndTheSuccessPageLeadsBack)
{
    navigator().pushNamed("/get-money");
    waitForPage("GetMoneyPage");
    ASSERT_TRUE(driver.find("receiptRow_1", 5s));
    EXPECT_EQ(textOf("receiptCount"), tr("piece").replace("@PIECE", "2"));
    EXPECT_TRUE(textOf("receiptTotal").contains("1.820,75"))
        << textOf("receiptTotal").toStdString();
    waitForRest();
    screenshot("get_money_list");

    tap("receiptRow_0");
    ASSERT_TRUE(driver.find("receiptRowSheet", 5s));
    QTest::qWait(400);
    screenshot("get_money_row_sheet");
    tap("optionTile_process");
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.requestsTo("POST", processPath).size() == 1; }, 5s));
    waitForMessage(tr("get_money_draft_process_success"));

    // After a saved payment: the texts of a payment, and back to the list.
    navigator().pushNamed("/payment-receipt-success", QVariantMap {{"isPayment", "true"}});
    waitForPage("PaymentReceiptSuccessPage");
    EXPECT_EQ(textOf("receiptSuccessText"), tr("payment_draft_add_success"));
    screenshot("payment_receipt_success");
    tap("receiptSuccessReturn");
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/get-money"; }));
    waitForRest();
}
