#pragma once

#include "features/company/CompanyStore.h"
#include "features/session/AuthStore.h"
#include "platform/ServiceLocator.h"

namespace brantel {

namespace detail {

// Calls forgetCompanyData on each of the models that exists; one not made yet holds nothing to
// forget and is not made for it.
template<typename... Models> void forgetIfMade(ServiceLocator &locator)
{
    const auto forget = [&locator]<typename Model>(Model *) {
        if (locator.isMade<Model>())
            locator.get<Model>().forgetCompanyData();
    };
    (forget(static_cast<Models *>(nullptr)), ...);
}

} // namespace detail

// The page models forget what they hold of a company (rows, counts, picks, a draft) when that
// company is left: a switch, and the end of the session.
template<typename... Models> void forgetOnCompanyLeft(ServiceLocator &locator)
{
    CompanyStore &companies = locator.get<CompanyStore>();
    QObject::connect(&companies, &CompanyStore::companyLeft, &companies,
                     [services = &locator] { detail::forgetIfMade<Models...>(*services); });
}

// The same for models of the user's companies whichever is current (the company list's forms):
// they forget when the session ends, and a switch their own save makes leaves them as they are.
template<typename... Models> void forgetOnSessionEnded(ServiceLocator &locator)
{
    AuthStore &auth = locator.get<AuthStore>();
    QObject::connect(&auth, &AuthStore::sessionEnded, &auth,
                     [services = &locator] { detail::forgetIfMade<Models...>(*services); });
}

} // namespace brantel
