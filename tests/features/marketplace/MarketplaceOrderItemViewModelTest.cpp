/*
 * Checks that opening a marketplace order's detail loads its items and, where the order names one,
 * its invoice, and that the detail route is reached only when those loads succeed. SetUp scripts
 * the fake backend's good answers and starts at the home route. The tests then await
 * openOrderDetail and compare the requests sent, the view model's state and the current route,
 * replacing an answer first where a failure is wanted.
 */
#include "features/marketplace/MarketplaceOrderItemViewModel.h"

#include "features/invoices/InvoiceStore.h"
#include "platform/Navigator.h"
#include "ui_kit/modals/ModalStack.h"

#include "tests/features/marketplace/MarketplaceFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString itemsPath = QStringLiteral("/api/app/marketplace-order-item");
const QString marketplaceOrderItemViewModelInvoicePath
    = QStringLiteral("/api/app/invoice-query/i1/invoice-by-id");

class MarketplaceOrderItemViewModelTest : public test::MarketplaceFixture
{
protected:
    void SetUp() override
    {
        MarketplaceFixture::SetUp();
        vm.emplace(locator.get<ApiClient>(), messages(), locator.get<ModalStack>(), navigator(),
                   companies(), locator.get<InvoiceStore>());
        navigator().setRoutes({{"/home", {}}, {"/marketplace-order-detail", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        // The second item has no totalPrice, so the load also covers an item with that field left
        // out.
        backend.onJson("GET", itemsPath,
                       R"({"status":{"success":true},"data":[)"
                       R"({"productName":"Kupa","quantity":2,"totalPrice":180.5},)"
                       R"({"productName":"Tabak","quantity":1}]})");
        backend.onJson(
            "GET", marketplaceOrderItemViewModelInvoicePath,
            R"({"status":{"success":true},"data":{"id":"i1","documentNumber":"ABC2026"}})");
    }
    Navigator &navigator() { return locator.get<Navigator>(); }
    static api::MarketplaceOrderDto order(std::optional<std::string> invoiceId)
    {
        return api::MarketplaceOrderDtoBuilder().setId("o7").setInvoiceId(invoiceId).build();
    }

    std::optional<MarketplaceOrderItemViewModel> vm;
};

} // namespace

TEST_F(MarketplaceOrderItemViewModelTest, TheDetailOpensWithTheItemsAndTheInvoice)
{
    test::awaitTask(vm->openOrderDetail(order("i1")));
    const auto sent = backend.requestsTo("GET", itemsPath);
    ASSERT_EQ(sent.size(), 1u);
    // Comparing the whole decoded query fixes the order of the parameters as well as their values;
    // o7 comes from order().
    EXPECT_EQ(sent.front().query.toString(QUrl::FullyDecoded).toStdString(),
              "MarketplaceOrderId=o7&CompanyPeriodId=p1");
    ASSERT_EQ(vm->itemCount(), 2);
    EXPECT_EQ(vm->marketplaceOrderItemList()[0].productName(), "Kupa");
    ASSERT_TRUE(vm->selectedOrderInvoice());
    EXPECT_EQ(vm->selectedOrderInvoice()->id(), "i1");
    EXPECT_EQ(navigator().currentRoute(), "/marketplace-order-detail");
}

TEST_F(MarketplaceOrderItemViewModelTest, AnOrderWithoutInvoiceAsksForNoneAndStillOpens)
{
    // This first opening leaves an invoice behind for the second one to clear. Going home and
    // forgetting the requests makes the checks below speak for the second opening alone.
    test::awaitTask(vm->openOrderDetail(order("i1")));
    navigator().pushNamedAndRemoveAll("/home");
    backend.clearRequests();
    test::awaitTask(vm->openOrderDetail(order(std::nullopt)));
    EXPECT_FALSE(vm->selectedOrderInvoice()) << "the previous order's invoice is gone";
    EXPECT_TRUE(backend.requestsTo("GET", marketplaceOrderItemViewModelInvoicePath).empty());
    EXPECT_EQ(navigator().currentRoute(), "/marketplace-order-detail");
}

TEST_F(MarketplaceOrderItemViewModelTest, AFailedLoadIsShownOnceAndOpensNothing)
{
    backend.onJson("GET", itemsPath, R"({"error":{"message":"Sipariş yok"}})", 400);
    EXPECT_TRUE(failureOf(vm->openOrderDetail(order("i1"))));
    EXPECT_EQ(shown, QStringList {"Sipariş yok"});
    EXPECT_EQ(navigator().currentRoute(), "/home");

    // The items now load, as an empty list, so the failure can come from the invoice alone. A
    // missing invoice is enough to keep the detail closed.
    backend.onJson("GET", itemsPath, R"({"status":{"success":true},"data":[]})");
    backend.onJson("GET", marketplaceOrderItemViewModelInvoicePath,
                   R"({"error":{"message":"Fatura yok"}})", 404);
    shown.clear();
    EXPECT_TRUE(failureOf(vm->openOrderDetail(order("i1"))));
    EXPECT_EQ(shown, QStringList {"Fatura yok"});
    EXPECT_EQ(navigator().currentRoute(), "/home");
}
