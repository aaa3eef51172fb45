/*
 * Sets up a company, a page and canned answers so that act tests can run the stores and view
 * models taken from the locator against a fake backend. SetUp registers the default answers; a
 * test replaces some with the JSON builders, drives a store or view model, then checks what was
 * sent or shown. The builders, SetUp and the tests share a few ids (company c1, period p1, country
 * 1, city 2170, currency 949), so an id changed in one place must change in the others.
 */
#pragma once

#include "api/records/company/CompanyPeriodDto.h"
#include "features/acts/ActAddressViewModel.h"
#include "features/acts/ActContactViewModel.h"
#include "features/acts/ActListScreenModel.h"
#include "features/acts/ActQueryStore.h"
#include "features/acts/ActStore.h"
#include "features/acts/ActViewModel.h"
#include "features/company/CompanyStore.h"
#include "platform/SnackbarQueue.h"
#include "tests/features/company/CompanyFixture.h"
#include "tests/support/PageRoads.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include <boost/json.hpp>

#include <QStringList>

namespace brantel::test {

inline const QString actQueryPath = QStringLiteral("/api/app/act-query");
inline const QString balancesPath = QStringLiteral("/api/app/act-balance/get-all-multiple");
inline const QString actPath = QStringLiteral("/api/app/act/act");
inline const QString actAddressPath = QStringLiteral("/api/app/act-address");
inline const QByteArray okEmpty = R"({"status":{"success":true}})";
inline const QByteArray refusedJson = R"({"error":{"message":"Cari kaydedilemedi"}})";

// One act of an answer; extra is spliced in as JSON members.
inline QString actJson(const char *id, const char *legalName, const char *vkn = "1234567890",
                       const QString &extra = {})
{
    // Markers are numbered by argument, not by place in the text, so %3 comes first and still
    // takes vkn. Values go in unescaped: a quote or backslash in a name must arrive already
    // escaped. Write extra without a leading comma or braces: "note":"x" becomes ,"note":"x" just
    // before the closing brace.
    return QStringLiteral(R"({"type":10,"vknTckn":"%3","companyId":"c1","countryId":1,)"
                          R"("cityId":2170,"mainCurrencyId":949,"id":"%1","typeName":"Müşteri",)"
                          R"("legalName":"%2","mainCurrencyCode":"TRY","cityName":"İstanbul")")
               .arg(id, QString::fromUtf8(legalName), vkn)
        + (extra.isEmpty() ? QString() : QStringLiteral(",") + extra) + QStringLiteral("}");
}

inline QByteArray pagedJson(const QStringList &acts, int total = -1)
{
    // A negative total means "as many as there are acts". Two acts with total 5 give an answer
    // that carries 2 items but claims 5, as one page of a longer list does; an explicit 0 stays 0.
    // The arg() calls are chained, so the act text must not itself hold a marker such as %1, or
    // the next call would fill it.
    return QStringLiteral(R"({"items":[%1],"totalCount":%2,"status":{"success":true}})")
        .arg(acts.join(u','))
        .arg(total < 0 ? acts.size() : total)
        .toUtf8();
}

inline QByteArray listJson(const QStringList &items)
{
    return QStringLiteral(R"({"status":{"success":true},"data":[%1]})")
        .arg(items.join(u','))
        .toUtf8();
}

inline QString balanceJson(const char *actId, int currencyId, const char *code, double rem)
{
    // Without an L in the marker, arg() writes the number in the C locale, so 12.5 keeps its dot
    // and stays valid JSON on a machine that uses decimal commas.
    return QStringLiteral(R"({"actId":"%1","currencyId":%2,"currencyCode":"%3","rem":%4,)"
                          R"("companyPeriodId":"p1"})")
        .arg(actId)
        .arg(currencyId)
        .arg(code)
        .arg(rem);
}

// The act feature's stores and view models against a fake backend, for company c1 in its
// period p1, on the home page.
class ActsFixture : public CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        // The routes are registered before the push to /home below, which needs its route to be
        // known.
        navigator().setRoutes({{"/home", {}},
                               {"/act-list", {}},
                               {"/act-form", {}},
                               {"/act-address-list", {}},
                               {"/act-address-form", {}},
                               {"/act-contact-list", {}},
                               {"/act-contact-form", {}},
                               {"/act-trans-list", {}},
                               {"/quick-act-form", {}},
                               {otherPageRoute, {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        companies().setCurrentCompany(
            api::CompanyWithRolesDtoBuilder().setId("c1").setName("Deniz Gıda").build());
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        backend.onJson("GET", "/api/app/definitions/countries",
                       R"([{"id":1,"name":"Turkey","nativeName":"Türkiye"}])");
        backend.onJson(
            "GET", "/api/app/definitions/country-details/*",
            R"({"id":1,"cities":[{"id":2170,"name":"İSTANBUL"},{"id":2171,"name":"Ankara"}]})");
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"name":"Türk Lirası"},{"id":840,"name":"ABD Doları"}])");
        // Balances are empty by default, so a list load that asks for them still gets a valid
        // answer; showActs puts its own in place of this one.
        backend.onJson("POST", balancesPath, listJson({}));
    }
    void TearDown() override
    {
        // The screen is built from the locator but owned here, so it goes first, while the stores
        // it was made with still exist.
        m_listScreen.reset();
        // The address form's loads run on their own; they end before the stores do.
        waitUntil([&] { return !addresses().initLoadsRunning(); }, std::chrono::seconds(10));
        modals().closeAll();
        CompanyFixture::TearDown();
    }

    ActStore &acts() { return locator.get<ActStore>(); }
    ActQueryStore &query() { return locator.get<ActQueryStore>(); }
    ActViewModel &form() { return locator.get<ActViewModel>(); }
    ActAddressViewModel &addresses() { return locator.get<ActAddressViewModel>(); }
    ActContactViewModel &contacts() { return locator.get<ActContactViewModel>(); }
    // The list screen, made on first use as the QML engine makes it.
    ActListScreenModel &listScreen()
    {
        // The factory's raw pointer is owned from here on, and later calls return the same screen
        // until TearDown.
        if (!m_listScreen)
            m_listScreen.reset(makeActListScreenModel(locator));
        return *m_listScreen;
    }
    ModalStack &modals() { return locator.get<ModalStack>(); }

    // The list loaded with these acts (and balances), then the requests forgotten.
    void showActs(const QStringList &actsJson, const QStringList &balances = {})
    {
        // Both answers must be in place before the load starts, since the load is awaited to its
        // end below.
        backend.onJson("GET", actQueryPath, pagedJson(actsJson));
        backend.onJson("POST", balancesPath, listJson(balances));
        awaitTask(query().getActQueryBalanceList());
        // From here on sent() and onlyBody() count just what the test itself causes, not the
        // requests of this first load.
        backend.clearRequests();
    }

    void answerTopDialog(bool confirm)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on, so its later checks
        // may fail too.
        ASSERT_GT(modals().count(), 0);
        // The dialog state travels as a pointer inside a variant property; a top modal without
        // such a property gives null, which the next check catches.
        auto *dialog = modals().top()->properties().value("dialog").value<ConfirmDialogState *>();
        ASSERT_NE(dialog, nullptr);
        if (confirm)
            dialog->confirm();
        else
            dialog->cancel();
    }

    boost::json::object onlyBody(const QString &method, const QString &path)
    {
        const auto requests = backend.requestsTo(method, path);
        // EXPECT is used because ASSERT cannot return from a function that has a result. With no
        // request the caller gets an empty object; with two the test fails but the first body is
        // still returned. The body must be a JSON object.
        EXPECT_EQ(requests.size(), 1u) << method.toStdString() << " " << path.toStdString();
        if (requests.empty())
            return {};
        return boost::json::parse(requests.front().body.toStdString()).as_object();
    }

    std::size_t sent(const QString &method, const QString &path)
    {
        return backend.requestsTo(method, path).size();
    }

    // What the snackbar says once it shows.
    QString shownMessage()
    {
        // The message may arrive some time after the call that causes it, so it is read only after
        // the wait.
        waitUntil([&] { return snackbars().isVisible(); }, std::chrono::seconds(10));
        return snackbars().message();
    }

private:
    std::unique_ptr<ActListScreenModel> m_listScreen;
};

} // namespace brantel::test
