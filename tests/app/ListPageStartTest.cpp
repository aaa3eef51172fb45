#include "features/invoices/notes/InvoiceNoteViewModel.h"
#include "features/invoices/schemas/InvoiceSchemaViewModel.h"
#include "features/marketplace/MarketplaceViewModel.h"
#include "features/stock/WarehouseViewModel.h"
#include "tests/app/PageFixture.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/Settled.h"
#include "ui_kit/PageLifecycle.h"

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

enum class Start { delayed, immediate, none };

// The list pages in the real window, each with whatever its load asks answered empty.
class ListPageStartTest : public test::PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        answerAnyOtherCallEmpty();
        answerStartAndHome();
        startWithFirstCompany();
    }
};

} // namespace

// A page whose list the opener has loaded loads nothing; the others load as the page starts
// or after the half-second a page closed at once never waits for.
TEST_F(ListPageStartTest, EachListPageStartsItsFirstLoadAsItsTableSays)
{
    struct Case
    {
        const char *route;
        const char *page;
        Start start;
    };
    const Case cases[] = {
        {"/get-money", "GetMoneyPage", Start::immediate},
        {"/payment", "PaymentPage", Start::immediate},
        {"/turnover-receipt", "TurnoverReceiptPage", Start::immediate},
        {"/draft-invoices", "DraftInvoicesPage", Start::immediate},
        {"/invoice-note", "InvoiceNotePage", Start::immediate},
        {"/invoice-schema", "InvoiceSchemaPage", Start::immediate},
        {"/marketplace-orders", "MarketplaceOrdersPage", Start::immediate},
        {"/despatch-note", "DespatchNotePage", Start::immediate},
        {"/stock-price-definition", "StockPriceDefinitionPage", Start::immediate},
        {"/divd-account-invoice", "DivdAccountInvoicePage", Start::immediate},
        {"/act-address-list", "ActAddressListPage", Start::delayed},
        {"/act-contact-list", "ActContactListPage", Start::delayed},
        {"/company-address-list", "CompanyAddressListPage", Start::delayed},
        {"/company-doc-template-list", "CompanyDocTemplateListPage", Start::delayed},
        {"/incoming-invoice-list", "IncomingInvoiceListPage", Start::delayed},
        {"/outgoing-invoice-list", "OutgoingInvoiceListPage", Start::delayed},
        {"/measure-unit", "MeasureUnitPage", Start::delayed},
        {"/cash", "CashPage", Start::none},
        {"/bank", "BankPage", Start::none},
        {"/bank-branch", "BankBranchPage", Start::none},
        {"/warehouse", "WarehousePage", Start::none},
        {"/stock", "StockPage", Start::none},
        {"/stock-price-list", "StockPriceListPage", Start::none},
        {"/marketplace-conf", "MarketplaceConfPage", Start::none},
        {"/invoice-archive", "InvoiceArchivePage", Start::none},
        {"/divd-invoice", "DivdInvoicePage", Start::none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        const std::size_t before = backend.requests().size();
        navigator().pushNamed(QString::fromLatin1(c.route));
        // As the page is made, before anything else runs on the event loop.
        QQuickItem *page = driver.topPage();
        ASSERT_TRUE(page);
        ASSERT_EQ(page->objectName(), QString::fromLatin1(c.page));
        const auto *lifecycle = page->findChild<PageLifecycle *>();
        ASSERT_TRUE(lifecycle);
        EXPECT_EQ(lifecycle->isFirstLoadStarted(), c.start == Start::immediate);
        EXPECT_EQ(lifecycle->isFirstLoadPending(), c.start == Start::delayed);
        ASSERT_TRUE(driver.waitAtRest(page));
        ASSERT_TRUE(test::waitUntilSettled());
        if (c.start == Start::none) {
            driver.waitUntilStill();
            EXPECT_EQ(backend.requests().size(), before) << "a page without a load asked";
        } else if (c.start == Start::immediate) {
            EXPECT_GT(backend.requests().size(), before);
        }
        navigator().pop();
        ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() != c.route; }));
        driver.waitUntilStill();
    }
    // The empty answers fit not every page's reader; what a page shows of them is not asked here.
    expectErrorsShown();
}

// Leaving a list page that shows its disabled (or passive) rows on request puts the switch back,
// loading nothing, so the next opening shows the default list; the warehouse page keeps its
// switch as chosen.
TEST_F(ListPageStartTest, LeavingAListPageSetsItsSwitchBackAndLoadsNothing)
{
    struct Case
    {
        const char *route;
        std::function<void(bool)> set;
        std::function<bool()> get;
        bool chosen;
        bool afterLeaving;
    };
    auto &notes = locator.get<InvoiceNoteViewModel>();
    auto &schemas = locator.get<InvoiceSchemaViewModel>();
    auto &marketplace = locator.get<MarketplaceViewModel>();
    auto &warehouses = locator.get<WarehouseViewModel>();
    const Case cases[] = {
        {"/invoice-note", [&](bool on) { notes.setInvoiceNoteShowDisabled(on); },
         [&] { return notes.invoiceNoteShowDisabled(); }, true, false},
        {"/invoice-schema", [&](bool on) { schemas.setIsActive(on); },
         [&] { return schemas.isActive(); }, false, true},
        {"/marketplace-conf", [&](bool on) { marketplace.setConfShowDisabled(on); },
         [&] { return marketplace.confShowDisabled(); }, true, false},
        {"/warehouse", [&](bool on) { warehouses.setWarehouseShowDisabled(on); },
         [&] { return warehouses.warehouseShowDisabled(); }, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        navigator().pushNamed(QString::fromLatin1(c.route));
        ASSERT_TRUE(driver.waitAtRest(driver.topPage()));
        c.set(c.chosen);
        ASSERT_TRUE(test::waitUntilSettled());
        ASSERT_EQ(c.get(), c.chosen);
        const std::size_t before = backend.requests().size();
        navigator().pop();
        ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() != c.route; }));
        driver.waitUntilStill();
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(c.get(), c.afterLeaving);
        EXPECT_EQ(backend.requests().size(), before) << "the end loaded something";
    }
    expectErrorsShown();
}
