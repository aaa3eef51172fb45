#pragma once

#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "tests/app/PageFixture.h"
#include "tests/support/Settled.h"
#include "tests/support/TestAwait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace brantel::test {

// The finance pages in the real window, with the company c1 and its period p1 current.
class FinancePageFixture : public PageFixture
{
protected:
    void SetUp() override
    {
        using namespace std::chrono_literals;
        AppStartFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","mainCurrencyId":949,)"
                       R"("roles":[]}]})");
        backend.onJson("GET", "/api/app/definitions/currency-rates", R"({"data":[]})");
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        CompanyStore &companies = locator.get<CompanyStore>();
        test::awaitTask(companies.getCompanies());
        companies.setCurrentCompany(companies.companies()[0]);
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
    }
    // The sales and purchase lists answer with what the two texts hold when asked; home's last
    // invoices with none, and the provider import with nothing new.
    void serveInvoiceLists(const QByteArray &sales, const QByteArray &purchases)
    {
        backend.on("GET", "/api/app/invoice-query/invoices",
                   [&sales, &purchases](const test::FakeBackend::Request &request) {
                       if (request.query.queryItemValue("Sorting") == "createdOn desc")
                           return test::FakeBackend::json(R"({"items":[],"totalCount":0})");
                       const bool incoming = request.query.queryItemValue("Direction") == "10";
                       return test::FakeBackend::json(incoming ? purchases : sales);
                   });
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/*", R"({"items":[]})");
        backend.onJson("POST", "/api/app/incoming-invoice/list-incoming-invoices",
                       R"({"status":{"success":true},"data":[]})");
    }
    // Waits for `done` while the deferred deletes run, with which a popped page goes.
    template<typename Done> bool goneWith(Done done)
    {
        using namespace std::chrono_literals;
        return test::waitUntil(
            [&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return done();
            },
            5s);
    }
    // Nothing loading and no sheet open.
    void waitForRest()
    {
        using namespace std::chrono_literals;
        ASSERT_TRUE(test::waitUntil(
            [this] { return test::noOverlayTaskRuns() && modals().count() == 0; }, 10s));
    }
};

} // namespace brantel::test
