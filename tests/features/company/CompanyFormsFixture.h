/*
 * Brings a test to a known start: the routes are set, home is the only page and the companies are
 * already loaded. Derived fixtures call this SetUp before adding their own answers, and reach the
 * view models through accessors that ask the locator on each call, so no reference is kept between
 * tests.
 */
#pragma once

#include "features/company/CompanyAddressViewModel.h"
#include "features/company/CompanyDocTemplateViewModel.h"
#include "features/company/CompanyUserViewModel.h"
#include "features/company/CompanyViewModel.h"
#include "tests/features/company/CompanyFixture.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel::test {

// The company's forms above home against the fake backend: the routes of their pages, the user's
// two companies (c1 Deniz Gıda, c2 Yıldız Lojistik) and the view models that open the forms.
class CompanyFormsFixture : public CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        navigator().setRoutes({{"/home", {}},
                               {"/companies", {}},
                               {"/company-form", {}},
                               {"/company-users", {}},
                               {"/company-address-list", {}},
                               {"/company-address-form", {}},
                               {"/company-doc-template-list", {}},
                               {"/company-doc-template-form", {}}},
                              {"/error", {}});
        // Comes after setRoutes, since the route must be known before it is pushed.
        navigator().pushNamedAndRemoveAll("/home");
        answerCompanies({companyJson("c1", "Deniz Gıda"), companyJson("c2", "Yıldız Lojistik")});
        // Awaited, so a test never starts with the company list still on its way.
        test::awaitTask(companies().getCompanies());
    }
    void TearDown() override
    {
        // Modals are closed while the base fixture is still up, as the stack comes from its
        // locator.
        modals().closeAll();
        CompanyFixture::TearDown();
    }

    CompanyAddressViewModel &addresses() { return locator.get<CompanyAddressViewModel>(); }
    CompanyDocTemplateViewModel &templates() { return locator.get<CompanyDocTemplateViewModel>(); }
    CompanyViewModel &companyForms() { return locator.get<CompanyViewModel>(); }
    CompanyUserViewModel &users() { return locator.get<CompanyUserViewModel>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }

    static api::CompanyWithRolesDto company()
    {
        // Matches the first company answered in SetUp; only the id and name are filled.
        return api::CompanyWithRolesDtoBuilder().setId("c1").setName("Deniz Gıda").build();
    }
};

} // namespace brantel::test
