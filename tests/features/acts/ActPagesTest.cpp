/*
 * Runs the act pages in the real window with a fake backend, and checks both what the user sees
 * and what is sent. SetUp registers default answers, starts the app up to the onboarding route and
 * puts a company with one period in the stores; a test then replaces the answers it needs to
 * differ. Tests move by routes, taps and typing, and wait for a state before the next step, since
 * pages, sheets and answers arrive through the event loop. Request bodies are read with body(),
 * which expects exactly one matching request in the log, so a test clears the log when the same
 * path is used twice.
 */
#include "api/records/company/CompanyPeriodDto.h"
#include "app/Bootstrap.h"
#include "features/acts/ActQueryStore.h"
#include "features/acts/ActStore.h"
#include "features/acts/ActViewModel.h"
#include "features/acts/ActsFeature.h"
#include "features/acts/QuickActViewModel.h"
#include "features/company/CompanyStore.h"
#include "features/session/AuthStore.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/SnackbarQueue.h"
#include "shell/ActionRunner.h"
#include "shell/TapThrottle.h"
#include "tests/app/PageFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/TopBarSources.h"
#include "ui_kit/modals/ModalStack.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <functional>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// The turnover receipt list's view model as its filter sheet sees it.
class FakeTurnoverFilter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int turnoverDateFilter MEMBER type CONSTANT)
public:
    // Records the call instead of filtering, so a test can tell that nothing was called from what
    // was called. A value that is no date becomes an invalid QDateTime.
    Q_INVOKABLE void selectDateFilter(int chosen, const QVariant &start, const QVariant &end)
    {
        calls.append({chosen, start.toDateTime(), end.toDateTime()});
    }
    struct Call
    {
        int type;
        QDateTime start;
        QDateTime end;
    };
    // The sheet reads this through turnoverDateFilter, which has no change signal, so a test has
    // to set it before it opens the sheet.
    int type = 2;
    QList<Call> calls;
};

const QString queryPath = QStringLiteral("/api/app/act-query");
const QString actPath = QStringLiteral("/api/app/act/act");
const QString addressPath = QStringLiteral("/api/app/act-address");

QString actJson(const char *id, const char *name, const char *vkn, const char *city)
{
    // All four values are put in by one arg() call, so a percent sign inside a name is not taken
    // for another marker. %2 stands twice, as title and as legalName. The remaining fields are
    // fixed: an act shown in Ankara still carries cityId 2170.
    return QStringLiteral(R"({"type":10,"vknTckn":"%3","title":"%2","companyId":"c1",)"
                          R"("countryId":1,"cityId":2170,"mainCurrencyId":949,"scenario":200,)"
                          R"("id":"%1","typeName":"Müşteri","legalName":"%2",)"
                          R"("mainCurrencyCode":"TRY","cityName":"%4","taxOfficeName":"Kadıköy"})")
        .arg(id, QString::fromUtf8(name), vkn, QString::fromUtf8(city));
}

// The act pages in the real window, driven by taps and typing.
class ActPagesTest : public test::PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // The answers are registered before bootstrap, so that whatever the app asks while it
        // starts already has one.
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/definitions/countries",
                       R"([{"id":1,"name":"Turkey","nativeName":"Türkiye"}])");
        // The registry gives a city by name, and the form has to find its id in this list:
        // "Ankara" becomes 2171.
        backend.onJson("GET", "/api/app/definitions/country-details/*",
                       R"({"id":1,"name":"Turkey","cities":[{"id":2170,"name":"İstanbul",)"
                       R"("districts":[]},{"id":2171,"name":"Ankara","districts":[]}]})");
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"name":"Türk Lirası"},{"id":840,"name":"ABD Doları"}])");
        const QString list = QStringLiteral(R"({"items":[%1,%2],"totalCount":2,"status":{}})")
                                 .arg(actJson("a1", "Ege Market A.Ş.", "4810022334", "İzmir"),
                                      actJson("a2", "Anadolu Un Ltd.", "7350091122", "Ankara"));
        // The number check finds no act with the typed number.
        backend.on("GET", queryPath, [list](const test::FakeBackend::Request &request) {
            // The list load and the number check share one path, and the VknTckn parameter tells
            // them apart. The list is captured by value because the handler outlives SetUp.
            return test::FakeBackend::json(request.query.hasQueryItem("VknTckn") ? QByteArray(
                                               R"({"items":[],"totalCount":0,"status":{}})")
                                                                                 : list.toUtf8());
        });
        // a1 has two balances and a2 none. The statement's currency chip and the second balance
        // chip in the quick picker rest on a1 having more than one.
        backend.onJson("POST", "/api/app/act-balance/get-all-multiple",
                       R"({"status":{"success":true},"data":[{"actId":"a1","currencyId":949,)"
                       R"("currencyCode":"TRY","rem":18450.75},{"actId":"a1","currencyId":840,)"
                       R"("currencyCode":"USD","rem":1250}]})");
        backend.onJson("GET", "/api/app/act-query/a1/by-id",
                       "{\"status\":{\"success\":true},\"data\":"
                           + actJson("a1", "Ege Market A.Ş.", "4810022334", "İzmir").toUtf8()
                           + "}");
        backend.onJson("GET", addressPath,
                       R"({"status":{"success":true},"data":[{"type":10,"countryId":1,)"
                       R"("cityId":2170,"districtOther":"Kadıköy","street":"Moda Cad.","id":"ad1",)"
                       R"("actId":"a1"}]})");
        backend.onJson("POST", "/api/app/gib-user/search-user",
                       R"({"status":{"success":true},"data":[]})");
        backend.onJson("GET", "/api/app/turmob/tax-payer-by-vkn-tckn",
                       R"({"status":{"success":true},"data":{"identityTitle":"GÜNEŞ TEKSTİL A.Ş.",)"
                       R"("taxOfficeName":"Uludağ","taxPayerAddress":[{"city":"Ankara",)"
                       R"("district":"Çankaya","street":"Atatürk Blv.","buildingNumber":"5"}]}})");
        // A created act gets the id a9 and a saved one keeps a1.
        backend.onJson("POST", actPath, R"({"status":{"success":true},"data":{"id":"a9"}})");
        backend.onJson("PUT", actPath, R"({"status":{"success":true},"data":{"id":"a1"}})");
        backend.onJson("POST", addressPath, R"({"status":{"success":true},"data":{"id":"ad9"}})");
        QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        locator.get<TopBarSources>().setCurrentCompany(QStringLiteral("Deniz Gıda A.Ş."));
        CompanyStore &companies = locator.get<CompanyStore>();
        // Put straight into the stores once the app is up. p1 is the companyPeriodId that the
        // merge test expects in its body.
        companies.setCurrentCompany(
            api::CompanyWithRolesDtoBuilder().setId("c1").setName("Deniz Gıda A.Ş.").build());
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
    }

    void tap(const QString &name)
    {
        // A tap that follows another too soon would be swallowed by the throttle, so each tap
        // first waits until it can count.
        test::PageDriver::waitOutTapThrottles();
        // A failed ASSERT leaves only this helper; the calling test goes on unless it checks for a
        // fatal failure itself.
        ASSERT_TRUE(driver.tap(name)) << "nothing to tap: " << name.toStdString();
    }
    boost::json::object body(const QString &method, const QString &path)
    {
        const auto requests = backend.requestsTo(method, path);
        // A second request is reported too, because a save sent twice is an error even when both
        // bodies are right. The first body is still returned, so the checks after it can run.
        EXPECT_EQ(requests.size(), 1u) << method.toStdString() << " " << path.toStdString();
        // With no request the object is empty, and at() on it throws, which ends the test after
        // the message above.
        if (requests.empty())
            return {};
        return boost::json::parse(requests.front().body.toStdString()).as_object();
    }
};

} // namespace

TEST_F(ActPagesTest, EveryRouteOpensWithoutAWarning)
{
    for (const char *route :
         {"/act-list", "/act-form", "/act-address-list", "/act-address-form", "/act-contact-list",
          "/act-contact-form", "/act-trans-list", "/quick-act-form"}) {
        // Each route is opened over the onboarding page alone, so a page is not tested on top of
        // the one before it.
        navigator().pushNamedAndRemoveAll("/onboarding");
        navigator().pushNamed(route);
        ASSERT_TRUE(driver.waitForRoute(navigator(), route, 5s)) << route;
        ASSERT_TRUE(driver.waitAtRest(driver.topPage())) << route;
    }
    // Leaving the last route as well makes its page go away inside the test, as the pages before
    // it did.
    navigator().pushNamedAndRemoveAll("/onboarding");
    ASSERT_TRUE(driver.waitAtRest(driver.topPage()));
}

// What an act owes and what it is owed are told alike: one caption, in one size and colour,
// beside the amount without a sign.
TEST_F(ActPagesTest, OwedAndDueBalancesHaveOneCaptionStyle)
{
    // Replaces SetUp's answer: a1 now has a positive balance and a2 a negative one, so the two
    // rows show both captions.
    backend.onJson("POST", "/api/app/act-balance/get-all-multiple",
                   R"({"status":{"success":true},"data":[{"actId":"a1","currencyId":949,)"
                   R"("currencyCode":"TRY","rem":18450.75},{"actId":"a2","currencyId":949,)"
                   R"("currencyCode":"TRY","rem":-7320.4}]})");
    navigator().pushNamed("/act-list");
    ASSERT_NE(driver.find("actRow_1", 5s), nullptr);
    // Both rows use the same object name for their caption, so the search has to start from the
    // row and not from the page.
    QQuickItem *due = test::PageDriver::findAnyIn(driver.find("actRow_0"), "actBalanceCaption");
    QQuickItem *owed = test::PageDriver::findAnyIn(driver.find("actRow_1"), "actBalanceCaption");
    ASSERT_NE(due, nullptr);
    ASSERT_NE(owed, nullptr);
    EXPECT_EQ(due->property("text").toString(), tr("need_payment"));
    EXPECT_EQ(owed->property("text").toString(), tr("debt"));
    EXPECT_TRUE(due->isVisible() && owed->isVisible());
    EXPECT_EQ(due->property("font").value<QFont>().pixelSize(),
              owed->property("font").value<QFont>().pixelSize());
    EXPECT_EQ(due->property("color").value<QColor>(), owed->property("color").value<QColor>());
    const QString owedAmount = test::PageDriver::findAnyIn(driver.find("actRow_1"), "actBalance")
                                   ->property("shownText")
                                   .toString();
    // -7320.4 is shown as 7.320,40. With a sign kept, the text would start with a minus and this
    // would fail.
    EXPECT_TRUE(owedAmount.startsWith("7.320,40 ")) << owedAmount.toStdString();
    EXPECT_FALSE(owedAmount.contains(tr("debt"))) << "the caption tells the debt, once";
}

TEST_F(ActPagesTest, ListCreateAndEdit)
{
    navigator().pushNamed("/act-list");
    ASSERT_NE(page("ActListPage"), nullptr);
    ASSERT_NE(driver.find("actRow_1", 5s), nullptr) << "the list loads as the page opens";
    QQuickItem *first = driver.find("actRow_0");
    EXPECT_EQ(test::PageDriver::findAnyIn(first, "actLegalName")->property("text").toString(),
              "Ege Market A.Ş.");
    // The subtitle joins the act's cityName and taxOfficeName and adds the translated word for a
    // tax office.
    EXPECT_EQ(test::PageDriver::findAnyIn(first, "actSubtitle")->property("text").toString(),
              "İzmir, Kadıköy " + tr("tax_office"));
    const QString balance
        = test::PageDriver::findAnyIn(first, "actBalance")->property("shownText").toString();
    EXPECT_TRUE(balance.startsWith("18.450,75 ")) << balance.toStdString();
    EXPECT_EQ(balance, "18.450,75 TRY") << "the card shows the balance's code as given";
    EXPECT_FALSE(balance.contains(tr("debt"))) << "a balance owed to the company is no debt";
    EXPECT_FALSE(driver.isShown("actFilterRemove"));
    EXPECT_EQ(driver.find("actShowDisabledButton")->property("key").toString(), "show")
        << "the active acts are listed: the eye says a click shows the disabled ones";
    screenshot(QStringLiteral("act_list"));

    tap("actRow_0");
    ASSERT_NE(driver.find("optionsSheet"), nullptr);
    screenshot(QStringLiteral("act_row_menu"));
    serviceLocator().get<ModalStack>().closeAll();
    // The sheet lies over the list, so the next tap waits until it has gone.
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("optionsSheet"); }));

    // A new act: the number's registry answer fills the title and the address step.
    tap("addActionButton");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/act-form", 10s));
    ASSERT_NE(page("ActFormPage"), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("vkntckn_input"); }, 5s));
    // Typing alone is not relied on for the look-up; the search button below asks for it.
    type("vkntckn_input", "1112223334");
    tap("actTaxNumberSearch");
    ASSERT_TRUE(
        test::waitUntil([&] { return shownText("title_input") == "GÜNEŞ TEKSTİL A.Ş."; }, 10s))
        << "the title comes from the registry";
    EXPECT_EQ(shownText("tax_office_input"), "Uludağ");
    screenshot(QStringLiteral("act_form_create"));
    tap("nextStepButton");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("first_name_input"); }));
    type("first_name_input", "Selin");
    type("last_name_input", "Kara");
    type("cellphone_input", "05321234567");
    tap("nextStepButton");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("open_address_editor"); }));
    // This value was not typed: the registry's answer carried an address, and the form kept it for
    // this later step.
    EXPECT_EQ(shownText("district_input"), "Çankaya") << "the address step is filled too";
    screenshot(QStringLiteral("act_form_address"));
    // On the last step the same button saves, and a successful save leads back to the list.
    tap("nextStepButton");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/act-list", 10s));
    const auto created = body("POST", actPath);
    EXPECT_EQ(created.at("vknTckn"), "1112223334");
    EXPECT_EQ(created.at("title"), "GÜNEŞ TEKSTİL A.Ş.");
    // 2171 is the id of Ankara, found by the registry's city name. The listed acts all carry 2170,
    // so the id cannot come from one of them.
    EXPECT_EQ(created.at("cityId"), 2171);
    EXPECT_EQ(created.at("actContact").at("cellPhone"), "05321234567");
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == tr("act_add_success"); }));

    // Editing a listed act on one page.
    snackbars().closeAll();
    ASSERT_NE(page("ActListPage"), nullptr);
    tap("actRow_0");
    ASSERT_NE(driver.find("optionsSheet"), nullptr);
    tap("optionTile_edit");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/act-form", 10s));
    ASSERT_NE(page("ActFormPage"), nullptr);
    // An existing act is edited in one layout, without the steps of a new one, and is saved by
    // saveButton instead of nextStepButton.
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("actUpdateLayout"); }, 5s));
    EXPECT_EQ(shownText("title_input"), "Ege Market A.Ş.");
    type("tax_office_input", "Bornova");
    screenshot(QStringLiteral("act_form_update"));
    tap("saveButton");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/act-list", 10s));
    const auto updated = body("PUT", actPath);
    EXPECT_EQ(updated.at("id"), "a1");
    EXPECT_EQ(updated.at("taxOfficeName"), "Bornova");
    // Saving an edited act leaves its addresses out of the body; they have a path and pages of
    // their own.
    EXPECT_FALSE(updated.contains("address"));
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == tr("act_update_success"); }));
}

TEST_F(ActPagesTest, TheAddressAndContactRowsOfferWhatTheirStateAllows)
{
    backend.onJson("PUT", addressPath, R"({"status":{"success":true},"data":{"id":"ad1"}})");
    backend.onJson("GET", "/api/app/act-contact/a1/contacts",
                   R"({"status":{"success":true},"data":[{"firstName":"Selin","lastName":"Kara",)"
                   R"("cellPhone":"0532","id":"k1","actId":"a1"}]})");
    navigator().pushNamed("/act-list");
    ASSERT_NE(page("ActListPage"), nullptr);
    ASSERT_NE(driver.find("actRow_0", 5s), nullptr);

    // The filter's chips: a chosen balance kind is drawn filled, the others quiet.
    tap("actFilterButton");
    ASSERT_NE(driver.find("actFilterSheet"), nullptr);
    // The property is read anew at each call, because the chip's look changes after the tap.
    const auto variant = [&](const char *chip) {
        return driver.find(QString::fromLatin1(chip))->property("variant").toInt();
    };
    // The look of an untouched chip serves as the measure, so the test does not depend on the
    // number behind any variant.
    const int quiet = variant("actFilterBalance_creditor");
    tap("actFilterBalance_debtor");
    EXPECT_TRUE(test::waitUntil([&] { return variant("actFilterBalance_debtor") != quiet; }));
    EXPECT_EQ(variant("actFilterBalance_creditor"), quiet);
    screenshot(QStringLiteral("act_filter"));
    // The sheet is closed without its apply button, as only the drawing of the chips is tested
    // here.
    serviceLocator().get<ModalStack>().closeAll();
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("actFilterSheet"); }));

    // The first act's page that the tile opens, and the sheet of that page's first row.
    const auto openRowSheet = [&](const char *tile, const char *pageName, const char *row) {
        // Starts from the act list, so a caller has to be back on that page. A failed ASSERT in
        // here only leaves the lambda, which is why the calls are wrapped in
        // ASSERT_NO_FATAL_FAILURE.
        tap("actRow_0");
        ASSERT_NE(driver.find("optionsSheet"), nullptr);
        tap(QString::fromLatin1(tile));
        ASSERT_NE(page(QString::fromLatin1(pageName)), nullptr);
        ASSERT_NE(driver.find(QString::fromLatin1(row), 5s), nullptr);
        tap(QString::fromLatin1(row));
        // The act's row and the row on the opened page both use a sheet of this name. The page and
        // its row are waited for in between, so this is the second sheet.
        ASSERT_NE(driver.find("optionsSheet"), nullptr);
    };

    // An enabled address offers to disable it; the tap sends the new state.
    ASSERT_NO_FATAL_FAILURE(
        openRowSheet("optionTile_adress_and_contact_info", "ActAddressListPage", "addressRow_0"));
    EXPECT_TRUE(driver.isShown("optionTile_edit"));
    EXPECT_TRUE(driver.isShown("optionTile_delete"));
    // The address answer has no isDisabled field, and the row treats that as enabled: it offers
    // set_disabled and not its opposite.
    EXPECT_FALSE(driver.isShown("optionTile_set_enabled"));
    screenshot(QStringLiteral("act_address_row_menu"));
    tap("optionTile_set_disabled");
    ASSERT_TRUE(test::waitUntil(
        [&] { return snackbars().message() == tr("act_address_set_disabled_success"); }, 10s));
    // The changed address is sent nested under "address", not at the top of the body.
    EXPECT_EQ(body("PUT", addressPath).at("address").at("isDisabled"), true);

    // A stored contact is edited from its row's sheet.
    snackbars().closeAll();
    // openRowSheet begins at the act's row, so the address page has to be left before the contact
    // page can be reached the same way.
    navigator().pop();
    ASSERT_NE(page("ActListPage"), nullptr);
    ASSERT_NO_FATAL_FAILURE(
        openRowSheet("optionTile_act_contact_info", "ActContactListPage", "contactRow_0"));
    EXPECT_TRUE(driver.isShown("optionTile_delete"));
    tap("optionTile_edit");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/act-contact-form", 10s));
}

// "Yeni Cari" with a number the registry does not know: the title and the tax office are typed
// by hand. Leaving the number again, or "Devam" and back, looks nothing up and keeps them; a
// search of the same number clears nothing either. A number the registry knows fills the form,
// and the next number clears only what that fill put in.
TEST_F(ActPagesTest, WhatIsTypedForAnUnknownNumberStaysThroughItsLookUps)
{
    const QString unknown = QStringLiteral("5550001112");
    const QString notRegistered = QStringLiteral("Vergi numarası kayıtlı değil.");
    backend.on("GET", "/api/app/turmob/tax-payer-by-vkn-tckn",
               [](const test::FakeBackend::Request &request) {
                   // One number is known and gets a title and a tax office. Any other number is
                   // answered with 404 and the message that the test waits for.
                   return request.query.queryItemValue("vknTckn") == "1112223334"
                       ? test::FakeBackend::json(
                           R"({"status":{"success":true},"data":{"identityTitle":)"
                           R"("GÜNEŞ TEKSTİL A.Ş.","taxOfficeName":"Uludağ"}})")
                       : test::FakeBackend::json(
                           R"({"error":{"message":"Vergi numarası kayıtlı değil."}})", 404);
               });
    const auto lookUps = [this] {
        std::size_t n = 0;
        // A look-up can make up to three kinds of request: the search among the company's own
        // acts, the gib-user search and the registry. Each request adds at most one, since the
        // whole condition is a bool. A plain list load has no VknTckn and is not counted.
        for (const auto &request : backend.requests())
            n += (request.path == queryPath && request.query.hasQueryItem("VknTckn"))
                || request.path == "/api/app/gib-user/search-user"
                || request.path == "/api/app/turmob/tax-payer-by-vkn-tckn";
        return n;
    };
    navigator().pushNamed("/act-list");
    ASSERT_NE(page("ActListPage"), nullptr);
    tap("addActionButton");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/act-form", 10s));
    ASSERT_NE(page("ActFormPage"), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("vkntckn_input"); }, 5s));
    type("vkntckn_input", unknown);
    tap("actTaxNumberSearch");
    waitForMessage(notRegistered);
    type("title_input", "Deniz Nakliyat");
    type("tax_office_input", "Moda");
    // Checks the fields on the page and the view model's form, because a field could keep its text
    // while the form behind it had been cleared.
    const auto typedStays = [this](const char *road) {
        EXPECT_EQ(shownText("title_input"), "Deniz Nakliyat") << road;
        EXPECT_EQ(shownText("tax_office_input"), "Moda") << road;
        EXPECT_EQ(locator.get<ActViewModel>().form()->taxOfficeName(), "Moda") << road;
    };

    struct Road
    {
        const char *name;
        std::function<void()> walk;
    };
    const Road roads[] = {
        {"the caret put back in the number and Tab",
         [this] {
             tap("vkntckn_input");
             // Leaving the number field is what could start a look-up. Tab is pressed until the
             // tax office has the focus, so the count of fields between them does not matter.
             ASSERT_TRUE(driver.pressUntilFocused(Qt::Key_Tab, "tax_office_input"));
         }},
        {"Devam, then Geri",
         [this] {
             tap("nextStepButton");
             ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("first_name_input"); }));
             tap("previousStepButton");
             ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("vkntckn_input"); }));
             // Returning to the step is not enough: the number is entered and left once more, now
             // on a page that was rebuilt or shown again.
             tap("vkntckn_input");
             ASSERT_TRUE(driver.pressUntilFocused(Qt::Key_Tab, "tax_office_input"));
         }},
    };
    for (const Road &road : roads) {
        // The first search has already made requests, so each road counts from an empty log.
        backend.clearRequests();
        road.walk();
        // Without this wait a look-up that was just about to be sent would be missed, and a count
        // of zero would prove nothing.
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(lookUps(), 0u) << road.name << ": a number checked is not looked up again";
        typedStays(road.name);
    }

    // The search asks again for the same number: still unknown, nothing cleared.
    backend.clearRequests();
    tap("actTaxNumberSearch");
    waitForMessage(notRegistered);
    ASSERT_TRUE(test::waitUntilSettled());
    // The button asks again even for a number already checked, unlike leaving the field, which did
    // not on the roads above.
    EXPECT_GT(lookUps(), 0u);
    typedStays("the search of the same number");

    // A number the registry knows takes its title and office; the tax office is then edited.
    type("vkntckn_input", "1112223334");
    ASSERT_TRUE(driver.pressUntilFocused(Qt::Key_Tab, "tax_office_input"));
    ASSERT_TRUE(
        test::waitUntil([&] { return shownText("title_input") == "GÜNEŞ TEKSTİL A.Ş."; }, 10s));
    EXPECT_EQ(shownText("tax_office_input"), "Uludağ");
    // From here the tax office is the user's text, while the title is still the one the registry
    // filled in.
    type("tax_office_input", "Bornova");
    // Another unknown number: the registry's title goes, the office typed over its fill stays.
    type("vkntckn_input", "5550001113");
    ASSERT_TRUE(driver.pressUntilFocused(Qt::Key_Tab, "tax_office_input"));
    waitForMessage(notRegistered);
    ASSERT_TRUE(test::waitUntilSettled());
    // Traced through: the fill gave "GÜNEŞ TEKSTİL A.Ş." and "Uludağ", then "Uludağ" was typed
    // over with "Bornova". The next number clears the title, which still holds the fill, and
    // leaves "Bornova".
    EXPECT_EQ(shownText("title_input"), "") << "what the fill of another number put in goes";
    EXPECT_EQ(shownText("tax_office_input"), "Bornova");
    EXPECT_TRUE(driver.find("title_input")->isEnabled()) << "the title is to be typed";
}

TEST_F(ActPagesTest, ARefusedSaveLeavesTheFormAsTyped)
{
    backend.onJson("PUT", actPath, R"({"error":{"message":"Cari kilitli"}})", 400);
    // Loads the act through the view model, which also leads to the form page, so no list or row
    // menu is needed here.
    test::awaitTask(locator.get<ActViewModel>().loadAct(std::string("a1")));
    ASSERT_NE(page("ActFormPage"), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("tax_office_input"); }, 5s));
    type("tax_office_input", "Bornova");
    tap("saveButton");
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Cari kilitli"; }, 10s));
    expectError("Cari kilitli");
    EXPECT_EQ(navigator().currentRoute(), "/act-form");
    EXPECT_EQ(shownText("tax_office_input"), "Bornova");
    // The form object has to hold the typed value too, or a second try at saving would send the
    // old one.
    EXPECT_EQ(locator.get<ActViewModel>().form()->taxOfficeName(), "Bornova");
}

TEST_F(ActPagesTest, AnActsTransactionsFromItsRowMenu)
{
    // The amounts agree with each other: 20000 with multiplier 1, less 1549.25 with multiplier -1,
    // leaves 18450.75.
    backend.onJson("POST", "/api/app/act/act-transactions",
                   R"({"status":{"success":true},"data":{"actId":"a1","rem":18450.75,"items":[)"
                   R"({"rootSourceName":"Satış Faturası","rootDocDate":"2026-03-02T14:05:00Z",)"
                   R"("documentNo":"A-1","multiplier":1,"amount":20000,"balance":20000},)"
                   R"({"rootSourceName":"Tahsilat","rootDocDate":"2026-03-04T09:30:00Z",)"
                   R"("documentNo":"T-2","description":"Nakit","multiplier":-1,"amount":1549.25,)"
                   R"("balance":18450.75}]}})");
    navigator().pushNamed("/act-list");
    ASSERT_NE(page("ActListPage"), nullptr);
    ASSERT_NE(driver.find("actRow_0", 5s), nullptr);
    tap("actRow_0");
    ASSERT_NE(driver.find("optionsSheet"), nullptr);
    EXPECT_TRUE(driver.isShown("optionTile_turnover_receipt_path"))
        << "offered before the finance feature hands in its page";
    tap("optionTile_act_transactions");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/act-trans-list", 10s));
    ASSERT_NE(page("ActTransListPage"), nullptr);
    // A cell of the second row is waited for, so both items are in the grid before the sums are
    // read.
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("gridCell_1_1"); }, 10s));
    EXPECT_EQ(shownText("actTransActName"), "Ege Market A.Ş.");
    EXPECT_TRUE(shownText("actTransTotal").contains("18.450,75")) << "the remaining balance";
    EXPECT_TRUE(driver.isShown("currencyFilterSelector")) << "two balances offer the currency chip";
    QQuickItem *sum = test::PageDriver::findAnyIn(m_page, "gridSum_4");
    ASSERT_NE(sum, nullptr);
    // Column 4 adds up the rows with multiplier -1. Here that is the single receipt of 1549.25,
    // and the 20000 is not in it.
    EXPECT_EQ(sum->property("shownText").toString(), "1.549,25");
    screenshot(QStringLiteral("act_transactions"));

    // The filter sheet: a source kind and the custom days, applied.
    backend.clearRequests();
    tap("actTransFilterButton");
    ASSERT_NE(driver.find("actTransFilterSheet"), nullptr);
    screenshot(QStringLiteral("act_transactions_filter"));
    // Nothing is changed in the sheet: applying it as it opened already reads the transactions
    // again.
    tap("sheetApplyButton");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("actTransFilterSheet"); }, 10s));
    const auto sent = body("POST", "/api/app/act/act-transactions");
    EXPECT_EQ(sent.at("actId"), "a1");
    EXPECT_EQ(sent.at("currencyId"), 949);
    EXPECT_TRUE(driver.isShown("filterRemoveButton")) << "the custom days show as a removable chip";
}

TEST_F(ActPagesTest, TheStatementShowsEveryCellWholeInTheNarrowWindow)
{
    // 1250000.5 less 1268451.25 gives -18450.75. The long amounts, description and document number
    // are there to fill the cells.
    backend.onJson(
        "POST", "/api/app/act/act-transactions",
        R"({"status":{"success":true},"data":{"actId":"a1","rem":-18450.75,"items":[)"
        R"({"rootSourceName":"Satış Faturası","rootDocDate":"2026-12-17T20:53:00Z",)"
        R"("documentNo":"DGT2026000000412","description":"Aralık sevkiyatı ve iade farkı",)"
        R"("multiplier":1,"amount":1250000.5,"balance":1250000.5},)"
        R"({"rootSourceName":"Tahsilat","rootDocDate":"2026-12-01T10:01:00Z",)"
        R"("documentNo":"T-2","multiplier":-1,"amount":1268451.25,"balance":-18450.75}]}})");
    // Resized before the page opens, so the grid is laid out for this width from the start.
    window()->resize(450, 750);
    navigator().pushNamed("/act-list");
    ASSERT_NE(page("ActListPage"), nullptr);
    ASSERT_NE(driver.find("actRow_0", 5s), nullptr);
    tap("actRow_0");
    ASSERT_NE(driver.find("optionsSheet"), nullptr);
    tap("optionTile_act_transactions");
    ASSERT_NE(page("ActTransListPage"), nullptr);
    // The last column of the last row: once it is shown, the whole grid can be measured.
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("gridCell_1_6"); }, 10s));
    // The widths measured below mean something only if the window really took the size asked for.
    ASSERT_EQ(window()->width(), 450);

    const auto cellText = [&](int row, int column) {
        QQuickItem *cell = test::PageDriver::findAnyIn(
            m_page, QStringLiteral("gridCell_%1_%2").arg(row).arg(column));
        // A missing cell gives an empty text, so a comparison fails with a message instead of
        // reading through a null pointer.
        return cell ? cell->property("shownText").toString() : QString();
    };
    EXPECT_EQ(cellText(0, 0), "17/12/2026 20:53") << "day/month/year and the 24-hour clock";
    EXPECT_EQ(cellText(1, 0), "01/12/2026 10:01") << "every field two digits";
    EXPECT_EQ(cellText(0, 5), "1.250.000,50");
    // The balance of -18450.75 loses its sign and gets the word for debt, in the cell as in the
    // total line.
    EXPECT_EQ(cellText(1, 6), "18.450,75 " + tr("debt"));
    EXPECT_EQ(shownText("actTransTotal"),
              tr("total_acc_balance") + " 18.450,75 " + tr("turkish_lira") + " " + tr("debt"));

    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 7; ++column) {
            QQuickItem *cell = test::PageDriver::findAnyIn(
                m_page, QStringLiteral("gridCell_%1_%2").arg(row).arg(column));
            ASSERT_NE(cell, nullptr) << row << "," << column;
            ASSERT_FALSE(cell->childItems().isEmpty());
            // The cell's first child is its text. implicitWidth is the room the text wants and
            // width the room it has, and half a pixel is allowed for rounding.
            QQuickItem *text = cell->childItems().first();
            EXPECT_LE(text->implicitWidth(), text->width() + 0.5)
                << "cut off: " << cellText(row, column).toStdString();
        }
    for (int column = 0; column < 7; ++column) {
        QQuickItem *sum
            = test::PageDriver::findAnyIn(m_page, QStringLiteral("gridSum_%1").arg(column));
        ASSERT_NE(sum, nullptr);
        ASSERT_FALSE(sum->childItems().isEmpty());
        // A sum is measured against the width of its whole cell, not of the text item inside it.
        EXPECT_LE(sum->childItems().first()->implicitWidth(), sum->width()) << column;
    }
    screenshot(QStringLiteral("act_transactions_450"));
    QQuickItem *total = test::PageDriver::findAnyIn(m_page, "actTransTotal");
    EXPECT_LE(total->implicitWidth(), total->width() + 0.5) << "the balance line is whole too";
    // The grid scrolls sideways to its last columns.
    QQuickItem *sideways = nullptr;
    // Climbs from the table through its parents. There is no break, so the outermost flickable
    // with content wider than the window is kept.
    for (QQuickItem *up = test::PageDriver::findAnyIn(m_page, "gridTable"); up;
         up = up->parentItem())
        if (up->inherits("QQuickFlickable") && up->property("contentWidth").toReal() > 450)
            sideways = up;
    ASSERT_NE(sideways, nullptr);
    // The furthest position is the content's width less the visible width: content of 900 in a
    // view of 450 would end at 450.
    sideways->setProperty("contentX",
                          sideways->property("contentWidth").toReal() - sideways->width());
    screenshot(QStringLiteral("act_transactions_450_scrolled"));
}

TEST_F(ActPagesTest, MergeOneActIntoAnother)
{
    backend.onJson("POST", "/api/app/act/act-merge", R"({"status":{"success":true}})");
    navigator().pushNamed("/act-list");
    ASSERT_NE(page("ActListPage"), nullptr);
    ASSERT_NE(driver.find("actRow_0", 5s), nullptr);
    tap("actRow_0");
    ASSERT_NE(driver.find("optionsSheet"), nullptr);
    tap("optionTile_act_merge");
    ASSERT_NE(page("actMergeScreen"), nullptr);
    EXPECT_EQ(shownText("actMergeFrom"), "");
    tap("actMergeTo");
    // The picker shows the acts in the list's order, so row 1 is a2, the toActId expected at the
    // end.
    ASSERT_NE(driver.find("actMergeRow_1", 5s), nullptr);
    screenshot(QStringLiteral("act_merge_picker"));
    tap("actMergeRow_1");
    // The picker covers the merge sheet, so it has to be gone before the button under it is
    // tapped.
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("actMergePicker"); }));
    screenshot(QStringLiteral("act_merge"));
    tap("actMergeButton");
    ASSERT_NE(driver.find("actMergeConfirmDialog", 5s), nullptr);
    screenshot(QStringLiteral("act_merge_confirm"));
    tap("confirmDialogOk");
    ASSERT_TRUE(
        test::waitUntil([&] { return snackbars().message() == tr("act_merge_success"); }, 10s));
    EXPECT_EQ(boost::json::serialize(body("POST", "/api/app/act/act-merge")),
              R"({"companyPeriodId":"p1","fromActId":"a1","toActId":"a2"})");
    // The sheet closes by itself after the merge; the test has only pressed the dialog's button.
    EXPECT_FALSE(driver.isShown("actMergeScreen"));
}

TEST_F(ActPagesTest, AFormPicksItsActQuickly)
{
    navigator().pushNamed("/act-list");
    ASSERT_NE(page("ActListPage"), nullptr);
    // Stays empty until the callback runs, which tells a picker that closed without a choice from
    // one that returned an act.
    std::optional<api::ActDto> chosen;
    test::awaitTask(
        openQuickActPicker([&](api::ActDto act) { chosen = act; }, {api::ActTypes::Customer}, true),
        10s);
    ASSERT_NE(page("quickActSheet"), nullptr);
    ASSERT_NE(driver.find("quickActRow_1", 5s), nullptr);
    // Chip 1 is the second of a1's balances from SetUp, the 1250 in USD; chip 0 would be the one
    // in TRY.
    QQuickItem *chip = test::PageDriver::findAnyIn(m_page, "actSearchChip_1");
    ASSERT_NE(chip, nullptr);
    // The chip writes the amount in another form than the list: 1250.0 and not 1.250,00.
    EXPECT_EQ(chip->property("shownText").toString(), "1250.0 USD " + tr("need_payment"));
    screenshot(QStringLiteral("quick_act_picker"));
    tap("quickActRow_1");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("quickActSheet"); }));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id(), "a2");
}

TEST_F(ActPagesTest, AMissingActIsAddedFromThePicker)
{
    navigator().pushNamed("/act-list");
    ASSERT_NE(page("ActListPage"), nullptr);
    // The callback does nothing, as no act is chosen here: the test ends with the picker still
    // open.
    test::awaitTask(openQuickActPicker([](api::ActDto) {}, {api::ActTypes::Customer}), 10s);
    ASSERT_NE(page("quickActSheet"), nullptr);
    tap("searchAdd");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/quick-act-form", 10s));
    ASSERT_NE(page("QuickActFormPage"), nullptr);
    type("vkntckn_input", "1112223334");
    tap("quickActTaxNumberSearch");
    ASSERT_TRUE(
        test::waitUntil([&] { return shownText("title_input") == "GÜNEŞ TEKSTİL A.Ş."; }, 10s));
    EXPECT_EQ(shownText("tax_office_input"), "Uludağ");
    screenshot(QStringLiteral("quick_act_form"));
    tap("saveButton");
    ASSERT_TRUE(
        test::waitUntil([&] { return snackbars().message() == tr("act_add_success"); }, 10s));
    // The quick form was a route pushed above the list, while the picker is a modal. Saving takes
    // away the route only.
    EXPECT_EQ(navigator().currentRoute(), "/act-list") << "back on the picker";
    EXPECT_TRUE(driver.isShown("quickActSheet"));
    // The number check and the registry use other paths, so the save is the one POST on this path.
    const auto created = body("POST", actPath);
    EXPECT_EQ(created.at("title"), "GÜNEŞ TEKSTİL A.Ş.");
    EXPECT_EQ(created.at("type"), 30);
}

TEST_F(ActPagesTest, TheTurnoverFilterSheetHandsItsDaysToTheList)
{
    navigator().pushNamed("/act-list");
    ASSERT_NE(page("ActListPage"), nullptr);
    // Lives on the test's stack and reaches the sheet as a plain pointer, so the sheet must be
    // closed before the test returns. Both rounds below wait for that.
    FakeTurnoverFilter turnover;
    ModalStack &modals = serviceLocator().get<ModalStack>();
    const auto open = [&] {
        // The cast stores the pointer in the QVariant as a plain QObject, the type QML handles for
        // any object.
        modals.showSheet(actsQmlUrl(QStringLiteral("TurnoverReceiptFilterSheet.qml")),
                         {{"viewModel", QVariant::fromValue(static_cast<QObject *>(&turnover))}});
        // The result is returned because gtest's ASSERT macros cannot be used in a function that
        // returns a value; the callers assert on it.
        return page("turnoverReceiptFilterSheet") != nullptr;
    };
    ASSERT_TRUE(open());
    const QDate today = QDate::currentDate();
    // The expected days run from the first to the last of the current month, for example
    // 2026-02-01 to 2026-02-28.
    const QDate first(today.year(), today.month(), 1);
    EXPECT_EQ(shownText("start_date_input"), first.toString(Qt::ISODate)) << "this month's days";
    EXPECT_EQ(shownText("end_date_input"),
              QDate(today.year(), today.month(), today.daysInMonth()).toString(Qt::ISODate));
    screenshot(QStringLiteral("turnover_receipt_filter"));
    tap("sheetCancelButton");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("turnoverReceiptFilterSheet"); }));
    EXPECT_TRUE(turnover.calls.isEmpty()) << "cancel changes nothing";

    // Opened a second time on the same fake, whose empty call list shows that a call recorded
    // below comes from applying.
    ASSERT_TRUE(open());
    tap("sheetApplyButton");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("turnoverReceiptFilterSheet"); }));
    ASSERT_EQ(turnover.calls.size(), 1);
    // Applying sends the type for freely chosen days together with the dates, even though the
    // dates were left as the sheet proposed them.
    EXPECT_EQ(turnover.calls.front().type, int(DateRangeFilterType::other));
    EXPECT_EQ(turnover.calls.front().start.date(), first) << "the previous type's days";
    EXPECT_EQ(turnover.calls.front().start.time(), QTime(0, 0));
}

#include "ActPagesTest.moc"

// The act list's first load waits half a second after the list is shown, and a list left
// sooner never loads.
TEST_F(ActPagesTest, TheListLoadsHalfASecondAfterItIsShownAndNotWhenLeftSooner)
{
    // Counts list reads from the log at the moment of the call, so the same lambda serves for
    // checks and for waits.
    const auto listLoads = [&] { return backend.requestsTo("GET", queryPath).size(); };
    navigator().pushNamed("/act-list");
    ASSERT_NE(driver.find("ActListScreen", 5s), nullptr);
    // Left with the back key 150 ms in, before the half second is over.
    std::size_t early = 0;
    test::spinThen(150ms, [&] {
        // The count is taken before the key press in the same callback, so no load can slip in
        // between. It is checked after the spin.
        early = listLoads();
        driver.pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(early, 0u) << "loaded as soon as it was shown";
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/onboarding"; }));
    // 150 ms before leaving and 600 ms after it make 750 ms, well past the half second, so a timer
    // still running would have fired by now.
    test::spinFor(600ms);
    EXPECT_EQ(listLoads(), 0u) << "a list left within its first half second loaded";

    navigator().pushNamed("/act-list");
    ASSERT_NE(driver.find("actRow_1", 5s), nullptr) << "the list loads once its timer fires";
    EXPECT_EQ(listLoads(), 1u);

    // Left while it lists the disabled ones too: the next list starts at its first page with
    // the active ones only.
    tap("actShowDisabledButton");
    ASSERT_TRUE(test::waitUntil([&] { return listLoads() == 2u; }));
    ActQueryStore &query = locator.get<ActQueryStore>();
    // The second request has been sent, but the page number moves only when its answer is taken
    // in; leaving earlier would test another case.
    ASSERT_TRUE(test::waitUntil([&] { return query.pagination().page() == 1; }));
    EXPECT_TRUE(locator.get<ActStore>().actShowDisabled());
    navigator().pop();
    EXPECT_TRUE(test::waitUntil([&] {
        // A popped page is deleted by a deferred delete, which nested event loops may leave
        // waiting. Sending those events here lets the page go, and the reset of the store comes
        // with it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return query.pagination().page() == 0;
    }));
    EXPECT_FALSE(locator.get<ActStore>().actShowDisabled());
    EXPECT_EQ(query.actQueryBalanceList().size(), 2) << "the rows stay";
}

// An edit saved on the page answers after the user has logged out: the login page shows no
// success of it, and the list is not read for whoever signs in next.
TEST_F(ActPagesTest, ASaveAnsweredAfterALogoutShowsNothingOnTheLoginPage)
{
    test::FakeBackend::Reply slow
        = test::FakeBackend::json(R"({"status":{"success":true},"data":{"id":"a1"}})");
    // Long enough for the logout to finish while the save is still unanswered.
    slow.delay = 700ms;
    backend.on("PUT", actPath, slow);
    test::awaitTask(locator.get<ActViewModel>().loadAct(std::string("a1")));
    ASSERT_NE(page("ActFormPage"), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("tax_office_input"); }, 5s));
    type("tax_office_input", "Bornova");
    tap("saveButton");
    // The save has to be on its way before the logout starts, or there would be no late answer to
    // test.
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("PUT", actPath).empty(); }));
    // Emptied after the save was seen, so the last check would show a save sent a second time.
    backend.clearRequests();
    QStringList shown;
    // As the connection's context, watch ends the connection when it is destroyed. It is declared
    // after shown and so goes first, and the lambda cannot reach a list that no longer exists.
    QObject watch;
    QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, &watch, [&] {
        // A change to an empty queue is a change as well; only a message on show is recorded.
        if (snackbars().isVisible())
            shown.append(snackbars().message());
    });
    // Not awaited: the logout runs while the save is pending, and the route tells when it has come
    // through.
    runInBackground(locator.get<AuthStore>().logout());
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 5s));
    // 1200 ms is more than the answer's 700 ms, so the save is answered within this spin, with the
    // login page already up.
    test::spinFor(1200ms);
    EXPECT_EQ(navigator().currentRoute(), "/onboarding");
    EXPECT_TRUE(shown.isEmpty()) << shown.join(", ").toStdString();
    EXPECT_TRUE(backend.requestsTo("GET", queryPath).empty()) << "the list was read again";
    EXPECT_TRUE(backend.requestsTo("PUT", actPath).empty());
}
