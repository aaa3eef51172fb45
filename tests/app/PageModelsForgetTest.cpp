/*
 * Checks that three paged view models drop their rows and counts when the company changes or the
 * user logs out. One table of cases drives everything: the set-up passes it to a shared helper
 * that loads the lists, and each test triggers one event and passes the table to a shared
 * emptiness check. The table is rebuilt at each use, which works because its functions capture
 * nothing and look the view models up in the locator they are given.
 */
#include "features/acts/QuickActViewModel.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/schemas/InvoiceSchemaViewModel.h"
#include "features/marketplace/MarketplaceOrderViewModel.h"
#include "features/session/AuthStore.h"

#include "tests/features/company/CompanyFixture.h"
#include "tests/features/company/CompanyLeftCases.h"

#include <functional>
#include <vector>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// The last two functions of a case read the row model's count and the view model's own count
// separately, so a total left behind shows even when the rows are gone. Each body holds one item
// under a larger totalCount, such as 45 for orders.
std::vector<test::ListCase> pageModelCases()
{
    return {
        {"marketplace orders", QStringLiteral("/api/app/marketplace-order"),
         R"({"totalCount":45,"totalAmount":10,"items":[{"id":"o1","orderNumber":"N1"}]})",
         [](ServiceLocator &l) { return l.get<MarketplaceOrderViewModel>().getOrders(); },
         [](ServiceLocator &l) { return l.get<MarketplaceOrderViewModel>().rows()->count(); },
         [](ServiceLocator &l) { return l.get<MarketplaceOrderViewModel>().orderCount(); }},
        {"the act picker", QStringLiteral("/api/app/act-query"),
         R"({"totalCount":7,"items":[{"id":"a1","legalName":"Ege Ltd","isLocked":false}]})",
         [](ServiceLocator &l) { return l.get<QuickActViewModel>().getActQueryBalanceList(); },
         [](ServiceLocator &l) { return l.get<QuickActViewModel>().rows()->count(); },
         [](ServiceLocator &l) { return l.get<QuickActViewModel>().actListLength(); }},
        {"invoice schemas", QStringLiteral("/api/app/invoice-schema"),
         R"({"totalCount":3,"items":[{"id":"s1","name":"Kira"}]})",
         [](ServiceLocator &l) { return l.get<InvoiceSchemaViewModel>().getInvoiceSchemaList(); },
         [](ServiceLocator &l) { return l.get<InvoiceSchemaViewModel>().rows()->count(); },
         [](ServiceLocator &l) { return l.get<InvoiceSchemaViewModel>().invoiceSchemaCount(); }},
    };
}

// The page models of the app's features against the fake backend, with c1 and its period
// current.
class PageModelsForgetTest : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        // Registered before the company is set and the lists load, so a balance read started by
        // either step gets a successful, empty answer.
        backend.onJson("POST", "/api/app/act-balance/get-all-multiple",
                       R"({"status":{"success":true},"data":[]})");
        companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder().setId("c1").build());
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        // Comes last so that the lists load with c1 and p1 already current.
        test::loadEveryListThenHoldTheRoutes(pageModelCases(), locator, backend);
    }
};

} // namespace

TEST_F(PageModelsForgetTest, ASwitchLeavesNoRowsOrCountsOfTheLastCompany)
{
    // Differs from the c1 of the set-up, so the current company really changes.
    selectCompany("c2");
    test::expectEveryListEmpty(pageModelCases(), locator, "a switch");
}

TEST_F(PageModelsForgetTest, ALogoutLeavesNoRowsOrCountsForTheNextUser)
{
    // Awaited, so the lists are checked only after the logout task has ended.
    test::awaitTask(locator.get<AuthStore>().logout());
    test::expectEveryListEmpty(pageModelCases(), locator, "a logout");
}
