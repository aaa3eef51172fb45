/*
 * Drives the company and settings pages in a running app window against a fake backend. The
 * fixture registers the answers the start needs, runs the bootstrap, makes c1 the current company
 * and offers helpers that tap, wait and read texts. A test registers further answers before the
 * step that asks for them, acts through the items' object names, then checks three sides: what the
 * page shows, which requests the backend received, and what the stores or preferences hold. Most
 * steps are asynchronous, so the tests wait for a condition before they act on its result.
 */
#include "BuildSettings.h"
#include "api/records/company/CompanyPeriodDto.h"
#include "app/AppRoutes.h"
#include "app/Bootstrap.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/company/CompanyUserViewModel.h"
#include "features/company/EInvoiceQuizViewModel.h"
#include "features/company/SettingsViewModel.h"
#include "features/definitions/DefinitionStore.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/Preferences.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/TapThrottle.h"
#include "tests/app/AppStartFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// The id at the end must be that of the company SetUp makes current, or the answer registered here
// is not the one the users page asks for.
const QString rolesPath = QStringLiteral("/api/app/company-role/roles-for-company/c1");

// The company pages in the real window, with the company c1 current, as a user walks them.
class CompanySettingsPagesTest : public test::AppStartFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, and the answers below are registered before the bootstrap
        // runs, so that requests made during the start already find them.
        AppStartFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","companyPhone":"02125550000",)"
                       R"("companyEmail":"info@denizgida.test","roles":[]}]})");
        backend.onJson("GET", rolesPath,
                       R"({"data":[{"id":"r1","userId":"u-1","userFullName":"Ayşe Demir",)"
                       R"("userEmail":"ayse@example.test","roleName":"Company_Owner"},)"
                       R"({"id":"r2","userId":"u-2","userFullName":"Can Yıldız",)"
                       R"("userEmail":"can@example.test","roleName":"Company_Accountant"}]})");
        test::awaitTask(bootstrap(shell), 20s);
        // The start has to settle on /onboarding before the tests push pages on top of it; the
        // quiz test later expects to land there again.
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        CompanyStore &companies = locator.get<CompanyStore>();
        // The load is awaited because the next line takes the first company by index, which needs
        // a filled list.
        test::awaitTask(companies.getCompanies());
        companies.setCurrentCompany(companies.companies()[0]);
        // Its period as read after the choice: home's and the lists' reads go with it.
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        // Saving an image does not create missing folders, so the target folder is made here;
        // mkpath also succeeds when it already exists.
        QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
    }
    void TearDown() override
    {
        // A test that stops halfway can leave a sheet or dialog open, so the modals are closed
        // while the app still stands, before the base fixture takes it down.
        serviceLocator().get<ModalStack>().closeAll();
        AppStartFixture::TearDown();
    }

    // The cast is unchecked: it relies on the shell's window being a QQuickWindow, and on the
    // bootstrap having created it.
    QQuickWindow *window() { return static_cast<QQuickWindow *>(shell.window.get()); }
    ModalStack &modals() { return locator.get<ModalStack>(); }

    // An ASSERT in this helper ends the helper, not the test that called it. The failure is
    // recorded and the test goes on to its next line, which is why the tests follow a tap with a
    // check of its effect.
    void tap(const QString &name)
    {
        // Buttons and tiles have a throttle each, and the name alone does not tell which one a tap
        // will meet, so both must be free of the tap before.
        ASSERT_TRUE(test::waitUntil(
            [] { return !TapThrottle::buttons().isBusy() && !TapThrottle::tiles().isBusy(); }));
        // A frame of what is on screen now, so that the tap aims at where items stand.
        window()->grabWindow();

        // Apart in the events' own clock from the tap before, which may have hit the same
        // spot: two taps there within the double-click time would make a double click.
        QTest::mouseMove(window(), QPoint(1, 1),
                         QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1);
        ASSERT_TRUE(driver.tap(name)) << "nothing to tap: " << name.toStdString();
    }
    void waitForMessage(const QString &message)
    {
        // The message is announced to the fixture before the wait, for success texts as well as
        // for refusals.
        expectError(message);
        ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == message; }))
            << "shown: " << snackbars().message().toStdString();
        // Closing the message once it is seen keeps it from being taken for the next one, as when
        // a test waits for several in a row.
        snackbars().closeAll();
    }
    void screenshot(const QString &name)
    {
        // A grab in the middle of an animation would differ from run to run, so the page must come
        // to rest first.
        driver.waitUntilStill();
        const QImage image = window()->grabWindow();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QStringLiteral(BRANTEL_SCREENSHOT_DIR "/%1.png").arg(name)));
    }
    // Opens the route and waits until its page takes input: the page stack refuses taps while
    // a page slides in.
    void openPage(const QString &route, const QString &pageName)
    {
        // Pushing only starts the change of page. The wait that follows covers both the page's
        // appearance and the end of its slide.
        navigator().pushNamed(route);
        ASSERT_TRUE(driver.waitAtRest(driver.find(pageName)));
    }
    // The Turkish label of a key; a key without one fails the test.
    static QString label(const char *key)
    {
        // A translation equal to its key is taken as missing. The keys are compared as UTF-8 on
        // both sides, and the text is returned even after a failure, so the test goes on.
        const QString text = KitLocale::translate(QString::fromUtf8(key));
        EXPECT_NE(text, QString::fromUtf8(key)) << "no label for " << key;
        return text;
    }
    QString textOf(const QString &name)
    {
        // A missing item gives an empty text instead of a null access, so a comparison with a real
        // text fails with a readable message.
        QQuickItem *item = driver.find(name);
        return item ? item->property("text").toString() : QString();
    }

    // The driver is built with the fixture, before SetUp has run the bootstrap. It therefore takes
    // a function that looks the window up when needed, not a pointer fixed too early.
    test::PageDriver driver {[this] { return window(); }};
};

} // namespace

TEST_F(CompanySettingsPagesTest, UsersPageInvitesChangesARoleAndRemovesAUser)
{
    // The view model is called directly here, and the page is expected to open as a result; the
    // test itself pushes no route.
    locator.get<CompanyUserViewModel>().openCompanyUsers("c1");
    ASSERT_TRUE(driver.waitAtRest(driver.find("CompanyUsersPage")));
    // Rows count from 0, so row 1 stands for the second of the two users and shows that the whole
    // answer has arrived.
    ASSERT_TRUE(driver.find("companyUserRow_1"));
    EXPECT_EQ(textOf("selectedCompanyName"), "Deniz Gıda");
    // The roles by their Turkish labels, not their codes.
    EXPECT_EQ(test::PageDriver::findAnyIn(driver.find("companyUserRow_0"), "userRoleName")
                  ->property("text")
                  .toString(),
              label("Company_Owner"));
    EXPECT_EQ(test::PageDriver::findAnyIn(driver.find("companyUserRow_1"), "userRoleName")
                  ->property("text")
                  .toString(),
              label("Company_Accountant"));
    screenshot("company_users_page");

    // An invitation without an e-mail is refused on the sheet; one with it goes out.
    backend.onJson("POST", "/api/app/company-role/invite-user-to-role",
                   R"({"status":{"success":true},"data":{"id":"x"}})");
    // With the e-mail left empty, Apply must show the error and keep the sheet open. That nothing
    // was sent is proved further down, where the request count is 1 after two taps on Apply.
    tap("newUserButton");
    ASSERT_TRUE(driver.find("inviteCompanyUserSheet"));
    screenshot("invite_company_user_sheet");
    tap("sheetApplyButton");
    waitForMessage(KitLocale::translate("required_fields_error"));
    EXPECT_TRUE(driver.isShown("inviteCompanyUserSheet"));
    ASSERT_TRUE(driver.typeInto("email_input", "yeni@example.test"));
    tap("sheetApplyButton");
    waitForMessage(KitLocale::translate("company_user_invited"));
    const auto invites = backend.requestsTo("POST", "/api/app/company-role/invite-user-to-role");
    ASSERT_EQ(invites.size(), 1u);
    // The test picks no role, so the 30 in the body is what the sheet sends when its role field is
    // left alone.
    EXPECT_EQ(invites.front().body.toStdString(),
              R"({"companyId":"c1","role":30,"email":"yeni@example.test"})");
    // The sheet must be gone before the rows beneath it are tapped again.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));

    // The second row's menu: a new role through the wheel.
    backend.onJson("POST", "/api/app/company-role/change-user-role",
                   R"({"status":{"success":true},"data":{"id":"r2"}})");
    tap("companyUserRow_1");
    ASSERT_TRUE(driver.find("companyUserMenu"));
    tap("optionTile_edit");
    ASSERT_TRUE(driver.find("changeCompanyUserRoleSheet"));
    EXPECT_EQ(textOf("changedUserName"), "Can Yıldız");
    tap("company_role_input");
    ASSERT_TRUE(driver.find("wheelEntry_0"));
    // Keys are sent only once the wheel is at rest, so that each press counts from the entry it
    // opened on.
    ASSERT_TRUE(driver.waitAtRest(driver.find("wheelPicker")));
    // The wheel opens on the accountant; two steps up is the owner.
    QTest::keyClick(window(), Qt::Key_Up);
    QTest::keyClick(window(), Qt::Key_Up);
    // The keys only move the wheel; the choice is taken over with this tap, and the request leaves
    // with the sheet's own Apply.
    tap("wheelComplete");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("wheelPicker"); }));
    tap("sheetApplyButton");
    waitForMessage(KitLocale::translate("company_user_role_changed"));
    const auto changes = backend.requestsTo("POST", "/api/app/company-role/change-user-role");
    ASSERT_EQ(changes.size(), 1u);
    // The role is addressed by the id of its record, r2, and not by the user's id, u-2. The two
    // steps up the wheel arrive as newRole 10.
    EXPECT_EQ(changes.front().body.toStdString(),
              R"({"companyId":"c1","companyRoleId":"r2","newRole":10})");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));

    // Removal asks first.
    backend.onJson("DELETE", "/api/app/company-role/user-role",
                   R"({"status":{"success":true},"data":{"id":"r2"}})");
    tap("companyUserRow_1");
    tap("optionTile_remove");
    ASSERT_TRUE(driver.find("confirmDialog"));
    // At this point the dialog is open and no DELETE may have gone out; the single one counted
    // below must come from the confirmation.
    EXPECT_TRUE(backend.requestsTo("DELETE", "/api/app/company-role/user-role").empty());
    tap("confirmDialogOk");
    waitForMessage(KitLocale::translate("company_user_removed"));
    EXPECT_EQ(backend.requestsTo("DELETE", "/api/app/company-role/user-role").size(), 1u);
    // Removing a user leaves the list page open.
    EXPECT_EQ(navigator().currentRoute(), "/company-users");
}

TEST_F(CompanySettingsPagesTest, QuizAsksBothQuestionsAfterANoAndThenSendsTheRequest)
{
    // The path is kept in one place because the registered answer and the later count of requests
    // must name the same one.
    const QString send = QStringLiteral(
        "/api/app/invoice-svc-provider-registration-tran/send-registration-request/c1");
    backend.onJson("POST", send, R"({"status":{"success":true}})");
    backend.onJson("GET", "/api/app/invoice-svc-provider-registration-tran/current-status/c1",
                   R"({"data":{"status":10,"creationTime":"2026-12-17T07:00:00Z"}})");
    backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/c1",
                   R"({"data":[]})");
    openPage("/e-invoice-quiz", "EInvoiceQuizPage");
    // At first only the opening question is there: the follow-up questions and the apply button
    // stay hidden until it is answered with no.
    EXPECT_FALSE(driver.isShown("applyToRegisterButton"));
    EXPECT_FALSE(driver.isShown("firstQuestionYes"));

    tap("alreadyRegisteredNo");
    // The view model's state is added to the failure text, since a hidden question alone does not
    // tell which answer was registered.
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("firstQuestionYes"); }))
        << locator.get<EInvoiceQuizViewModel>().toString().toStdString();
    tap("firstQuestionYes");
    EXPECT_FALSE(driver.isShown("applyToRegisterButton")) << "one yes is not enough";
    EXPECT_TRUE(driver.isShown("secondQuestionApplyNow"));
    tap("secondQuestionYes");
    // The apply button needs a yes to both questions. The second yes also takes away the
    // secondQuestionApplyNow item, which was shown while that answer was open.
    ASSERT_TRUE(driver.find("applyToRegisterButton"));
    EXPECT_FALSE(driver.isShown("secondQuestionApplyNow"));
    screenshot("e_invoice_quiz_page");

    tap("applyToRegisterButton");
    waitForMessage(KitLocale::translate("e_invoice_register_success"));
    EXPECT_EQ(backend.requestsTo("POST", send).size(), 1u);
    // After a successful request the quiz is left, and the app is back on the route where SetUp
    // had brought it.
    EXPECT_EQ(navigator().currentRoute(), "/onboarding");
}

TEST_F(CompanySettingsPagesTest, SettingsPageListsSearchesAndOpensAnEntry)
{
    openPage("/settings", "SettingsPage");
    // The entries arrive a little after the page, so either state is accepted here; the next line
    // then requires the entries themselves.
    EXPECT_TRUE(driver.isShown("settingsEmpty") || driver.isShown("settingsEntry_banks"));
    ASSERT_TRUE(driver.find("settingsEntry_banks"));
    EXPECT_TRUE(driver.isShown("settingsEntry_payment"));
    screenshot("settings_page");

    ASSERT_TRUE(driver.typeInto("searchInput", "bank"));
    // The filter does not act at once. Waiting for an entry that does not match to vanish shows
    // that it has run, and only then are the others checked.
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("settingsEntry_cash_accounts"); }));
    EXPECT_TRUE(driver.isShown("settingsEntry_bank_accounts"));
    EXPECT_FALSE(driver.isShown("moduleSection")) << "a section without entries hides";
    ASSERT_TRUE(driver.typeInto("searchInput", "xyz"));
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("settingsEmpty"); }));
    tap("searchClear");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("settingsEntry_payment"); }));

    // An entry starts its list's load and opens its page.
    backend.onJson("GET", "/api/app/bank", R"({"data":[{"id":"b1","name":"Ziraat"}]})");
    tap("settingsEntry_banks");
    ASSERT_TRUE(driver.find("BankPage"));
    EXPECT_EQ(navigator().currentRoute(), "/bank");
    // The page may open before its request reaches the backend, so the request is waited for as
    // well.
    EXPECT_TRUE(
        test::waitUntil([&] { return !backend.requestsTo("GET", "/api/app/bank").empty(); }));
}

// A user types what she reads: the shown Turkish titles find their entries, whatever the case
// of the dotted and dotless i, and the English keys still do.
TEST_F(CompanySettingsPagesTest, SettingsSearchFindsTheShownTitlesAsTheKeys)
{
    // The expected keys stand in the order of the settings list, because the shown ones are
    // gathered in that order: for "notlar", despatch_notes comes before invoice_notes.
    const struct
    {
        const char *typed;
        QStringList shown;
    } cases[] = {
        {"Kasa", {"cash_accounts"}},      {"İrsaliye", {"despatch_notes"}},
        {"irsaliye", {"despatch_notes"}}, {"IRSALIYE", {"despatch_notes"}},
        {"cash", {"cash_accounts"}},      {"notlar", {"despatch_notes", "invoice_notes"}},
    };
    // The keys come from the view model's full list rather than from the cases, so an entry that
    // stays visible by mistake is noticed too.
    const QStringList keys = [] {
        QStringList all;
        for (const auto &item : serviceLocator().get<SettingsViewModel>().settingsListItems())
            all.append(item.titleKey);
        return all;
    }();
    openPage("/settings", "SettingsPage");
    ASSERT_TRUE(driver.find("settingsEntry_banks"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The field still holds the text of the case before, so it is typed anew; the literals are
        // UTF-8 and need fromUtf8 for letters such as İ.
        ASSERT_TRUE(driver.retypeInto(driver.topPage(), "searchInput", QString::fromUtf8(c.typed)));
        const auto shownKeys = [&] {
            QStringList shown;
            for (const QString &key : keys)
                if (driver.isShown("settingsEntry_" + key))
                    shown.append(key);
            return shown;
        };
        // Whole lists are compared, so the wait ends only when the matching entries are shown and
        // the rest are hidden.
        EXPECT_TRUE(test::waitUntil([&] { return shownKeys() == c.shown; }, 3s))
            << "shown: " << shownKeys().join(", ").toStdString();
        EXPECT_FALSE(driver.isShown("settingsEmpty"));
    }
}

TEST_F(CompanySettingsPagesTest, SupportPageShowsTheChatWithTheCompanyAsVisitor)
{
    openPage("/support", "SupportPage");
    QQuickItem *chat = driver.find("liveChatView");
    ASSERT_TRUE(chat) << "the chat is shown inside the app";
    // The address is checked in two parts: the base without its query against the build setting,
    // then the query's values one by one.
    const QUrl shown = chat->property("url").toUrl();
    EXPECT_EQ(shown.adjusted(QUrl::RemoveQuery), QUrl(QString::fromUtf8(settings::liveChatUrl)));
    // The visitor's name joins the company's name and phone with " - ". Full decoding is needed to
    // compare it, since spaces and letters such as ı are percent-encoded in a URL.
    EXPECT_EQ(QUrlQuery(shown).queryItemValue("name", QUrl::FullyDecoded),
              "Deniz Gıda - 02125550000");
    EXPECT_EQ(QUrlQuery(shown).queryItemValue("email", QUrl::FullyDecoded), "info@denizgida.test");
    EXPECT_GT(chat->height(), driver.find("SupportPage")->height() / 2) << "it fills the page";
    // Whether the chat page answers or not, the view ends its load.
    EXPECT_TRUE(test::waitUntil([&] { return !chat->property("loading").toBool(); }, 10s));
    screenshot("support_page");
}

TEST_F(CompanySettingsPagesTest, AppSettingsPagePicksDefaultsAndFlipsTheSwitches)
{
    backend.onJson("GET", "/api/app/definitions/vat-rates",
                   R"({"data":[{"id":1,"rate":0.1},{"id":2,"rate":0.2}]})");
    backend.onJson("GET", "/api/app/definitions/tevkifat",
                   R"([{"id":601,"code":"601","name":"Yapım işleri","ratio":0.4},)"
                   R"({"id":602,"code":"602","name":"Etüt","ratio":0.9}])");
    backend.onJson("GET", "/api/app/definitions/tax-exempt-reason",
                   R"([{"code":"301","name":"Mal ihracatı","codeList":10}])");
    backend.onJson("PATCH", "/api/app/company/set-use-company-name-on-invoice/c1",
                   R"({"error":{"message":"Değiştirilemedi"}})", 400);
    // The side menu's entry loads what the page shows, then opens it.
    openPage("/user-settings", "UserSettingsPage");
    tap("sideMenu_settings");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/app-settings", 10s));
    ASSERT_TRUE(driver.waitAtRest(driver.find("AppSettingsPage")));
    // Before a choice is made, the page shows the VAT rate 0.2 as %20, the SATIS type and no
    // tevkifat.
    EXPECT_EQ(textOf("vat_percent_value"), "%20");
    EXPECT_EQ(textOf("invoice_type_value"), label("SATIS"));
    EXPECT_EQ(textOf("product_and_services_tevkifat_value"), "");
    screenshot("app_settings_page");

    tap("product_and_services_tevkifat_row");
    ASSERT_TRUE(driver.find("wheelEntry_1")) << "the loaded ratios are offered";
    ASSERT_TRUE(driver.waitAtRest(driver.find("wheelPicker")));
    // One step down reaches 601, the first ratio in the answer, so the wheel opens on an entry
    // above it. The row then shows code, name and ratio, with 0.4 written as %40,00.
    QTest::keyClick(window(), Qt::Key_Down);
    tap("wheelComplete");
    ASSERT_TRUE(test::waitUntil([&] {
        return textOf("product_and_services_tevkifat_value") == "601 - Yapım işleri - %40,00";
    }));
    // Preference keys start with the company's id, which keeps the defaults of different companies
    // apart. The stored value is 601, not the ratio 0.4.
    EXPECT_EQ(readPreferenceInt("c1_default_tevkifat_ratio"), 601);

    tap("vat_percent_row");
    ASSERT_TRUE(driver.find("wheelEntry_0"));
    ASSERT_TRUE(driver.waitAtRest(driver.find("wheelPicker")));
    // The rates are offered in the order of the answer, so one step up from %20 gives %10. It is
    // stored as the fraction 0.1, not as 10.
    QTest::keyClick(window(), Qt::Key_Up);
    tap("wheelComplete");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("vat_percent_value") == "%10"; }));
    EXPECT_EQ(readPreferenceDouble("c1_default_vat_percent"), 0.1);

    tap("invoice_type_row");
    ASSERT_TRUE(driver.find("listSearchRow_3")) << "thirteen types open the searchable list";
    // Each type by its Turkish label, as the row shows it.
    const std::vector<std::pair<int, const char *>> offered {
        {0, "SATIS"}, {4, "IHRACKAYITLI"}, {7, "HKSSATIS"}, {9, "KAGITFATURA"}};
    // A sample of rows spread over the list is compared, which pins both the order of the types
    // and their labels.
    for (const auto &[row, key] : offered) {
        QQuickItem *entry = driver.find(QStringLiteral("listSearchRow_%1").arg(row));
        ASSERT_TRUE(entry) << row;
        EXPECT_EQ(entry->property("title").toString(), label(key));
    }
    screenshot("app_settings_invoice_types");
    // Row 3 is TEVKIFAT, but the preference holds the type's code, 40, and not the row's index.
    tap("listSearchRow_3");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("invoice_type_value") == label("TEVKIFAT"); }));
    EXPECT_EQ(readPreferenceInt("c1_default_invoice_type"), 40);

    tap("showCancelledInvoicesSwitch");
    // The switch speaks of showing and the store of hiding, so the two are opposites: one tap on
    // the switch sets the hidden flag to true.
    ASSERT_TRUE(test::waitUntil(
        [&] { return locator.get<AppSettingsStore>().isCancelledInvoicesHidden(); }));
    EXPECT_EQ(readPreferenceBool("c1_is_cancelled_invoices_hidden"), true);

    // The backend answers this change with status 400. The text of its error body must reach the
    // user, and the switch must not stay on.
    tap("useCompanyNameOnInvoiceSwitch");
    waitForMessage("Değiştirilemedi");
    EXPECT_FALSE(driver.find("useCompanyNameOnInvoiceSwitch")->property("checked").toBool())
        << "a refused change leaves the switch off";
}

TEST_F(CompanySettingsPagesTest, EveryRouteOfThesePagesOpensWithoutAWarning)
{
    const std::pair<const char *, const char *> routes[] = {
        {"/company-users", "CompanyUsersPage"}, {"/e-invoice-quiz", "EInvoiceQuizPage"},
        {"/settings", "SettingsPage"},          {"/support", "SupportPage"},
        {"/app-settings", "AppSettingsPage"},
    };
    for (const auto &[route, page] : routes) {
        openPage(route, page);
        EXPECT_EQ(navigator().currentRoute(), route);
        navigator().pop();
        // The popped page can remain visible for a while, so its disappearance is awaited before
        // the next route is pushed.
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown(page); })) << route;
    }
}

TEST_F(CompanySettingsPagesTest, InviteSheetSendsOnEnterAndEscapeClosesIt)
{
    locator.get<CompanyUserViewModel>().openCompanyUsers("c1");
    ASSERT_TRUE(driver.find("companyUserRow_1"));
    EXPECT_EQ(textOf("selectedCompanyName"), "Deniz Gıda");
    tap("newUserButton");
    ASSERT_TRUE(driver.find("inviteCompanyUserSheet"));
    ASSERT_TRUE(driver.typeInto("email_input", "vazgec@example.test"));
    // Escape is pressed with an e-mail already typed, so the count at the end also shows that
    // closing the sheet discards the entry without sending it.
    QTest::keyClick(window(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    // An empty modal stack does not mean the sheet has left the screen. Without this second wait,
    // the search for the new sheet could find the old one.
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("inviteCompanyUserSheet"); }));

    backend.onJson("POST", "/api/app/company-role/invite-user-to-role",
                   R"({"status":{"success":true},"data":{"id":"x"}})");
    tap("newUserButton");
    ASSERT_TRUE(driver.find("inviteCompanyUserSheet"));
    ASSERT_TRUE(driver.typeInto("email_input", "yeni@example.test"));
    QTest::keyClick(window(), Qt::Key_Return);
    waitForMessage(KitLocale::translate("company_user_invited"));
    const auto invites = backend.requestsTo("POST", "/api/app/company-role/invite-user-to-role");
    ASSERT_EQ(invites.size(), 1u) << "one Enter sends once; the closed sheet sent nothing";
    EXPECT_TRUE(invites.front().body.contains("yeni@example.test"));
}

// The settings page shows its entries half a second after it starts; left sooner, it never
// does.
TEST_F(CompanySettingsPagesTest, SettingsPageLeftWithinItsFirstHalfSecondShowsNothingLater)
{
    SettingsViewModel &settings = locator.get<SettingsViewModel>();
    navigator().pushNamed("/settings");
    // The page is only looked for, not awaited at rest as openPage does, because the wait for the
    // slide would use up part of the half second.
    ASSERT_TRUE(driver.find("SettingsPage"));
    EXPECT_EQ(settings.filteredCount(), 0);
    // The condition waited for after this is never true, so that wait lasts its full 700 ms and
    // passes the moment when the entries would have been set.
    navigator().pop();
    // The page goes later: until then it is off the stack but still there.
    test::waitUntil([] { return false; }, 700ms);
    EXPECT_EQ(settings.filteredCount(), 0) << "the entries were set after the page was left";

    // The counter-check: when the page stays open, the entries do arrive, so the zero above comes
    // from leaving early and not from an empty list.
    openPage("/settings", "SettingsPage");
    EXPECT_TRUE(test::waitUntil([&] { return settings.filteredCount() > 0; }));
    EXPECT_TRUE(driver.find("settingsEntry_banks", 2s));
}
