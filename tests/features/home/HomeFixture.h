/*
 * Gives tests of the home screen short access to its two view models through the locator, a helper
 * that puts a company and period straight into the company store, and the paths to match requests
 * against. A test has to call that helper itself, since nothing here runs it.
 */
#pragma once

#include "features/company/CompanyStore.h"
#include "features/home/HomeViewModel.h"
#include "features/home/NotificationsViewModel.h"
#include "tests/features/company/CompanyFixture.h"

#include <boost/json.hpp>

namespace brantel::test {

// The home stores against a fake backend, with a current company and its active period.
class HomeFixture : public CompanyFixture
{
protected:
    HomeViewModel &home() { return locator.get<HomeViewModel>(); }
    NotificationsViewModel &notifications() { return locator.get<NotificationsViewModel>(); }

    void selectCompanyWithPeriod()
    {
        companies().setCurrentCompany(
            api::CompanyWithRolesDtoBuilder().setId("c1").setName("Deniz Gıda").build());
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
    }

    static boost::json::object bodyOf(const FakeBackend::Request &request)
    {
        // An empty body is not valid JSON, so parse throws and the test fails here.
        return boost::json::parse(request.body.toStdString()).as_object();
    }

    static constexpr const char *notificationsPath = "/api/app/app-notification/notifications";
    static constexpr const char *devicePath = "/api/app/user-device/or-update-user-device";
    static constexpr const char *invoicesPath = "/api/app/invoice-query/invoices";
    // Ends in the period id that selectCompanyWithPeriod sets, p1, so the two must change
    // together.
    static constexpr const char *countsPath = "/api/app/invoice-query/invoice-counts/p1";
    static constexpr const char *balancePath = "/api/app/company/get-company-balance";
};

} // namespace brantel::test
