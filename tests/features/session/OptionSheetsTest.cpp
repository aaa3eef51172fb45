// The session's option sheets in the real window: which entries close their sheet, and that a
// sheet an entry keeps lies beneath the page it opened, not over it.

#include "app/Bootstrap.h"
#include "features/session/ProfileViewModel.h"
#include "features/session/RegisterViewModel.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/TapThrottle.h"
#include "tests/app/AppStartFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

class OptionSheetsTest : public test::AppStartFixture
{
protected:
    void SetUp() override
    {
        AppStartFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        const QString definitions = "/api/app/definitions";
        backend.onJson("GET", definitions + "/currencies", R"([{"id":949,"name":"Türk Lirası"}])");
        backend.onJson("GET", definitions + "/countries", R"([{"id":1,"nativeName":"Türkiye"}])");
        backend.onJson("GET", definitions + "/country-details/1",
                       R"({"id":1,"cities":[{"id":34,"name":"İstanbul"}]})");
        backend.onJson("POST", "/consent/getToken", R"({"token":"consent-token"})");
        backend.onJson("POST", "/consent/getApp", R"({"data":{"consent":[]}})");
        backend.onJson("GET", "/api/app/user-profile/user-details",
                       R"({"status":{"success":true},"data":{"firstName":"Ayşe",)"
                       R"("lastName":"Kaya","cellPhone":"05321234567","email":"a@example.com"}})");
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(
            test::waitUntil([&] { return navigator().currentRoute() == "/onboarding"; }, 10s));
    }
    void TearDown() override
    {
        modals().closeAll();
        AppStartFixture::TearDown();
    }

    ModalStack &modals() { return serviceLocator().get<ModalStack>(); }

    // A tap as a user makes it, once the shared throttles have let go of the last one.
    void tap(const QString &name)
    {
        ASSERT_TRUE(test::waitUntil(
            [] { return !TapThrottle::tiles().isBusy() && !TapThrottle::buttons().isBusy(); }));
        ASSERT_TRUE(driver.tap(name)) << "nothing to tap: " << name.toStdString();
    }
    void tapEntry(const QString &labelKey) { tap("optionTile_" + labelKey); }

    test::PageDriver driver {[this] { return static_cast<QQuickWindow *>(shell.window.get()); }};
};

} // namespace

TEST_F(OptionSheetsTest, SignUpEntriesCloseTheSheetOrKeepItBeneathTheirPage)
{
    const struct
    {
        const char *entry;
        const char *route;
        bool keepsSheet;
    } cases[] = {
        {"new_sign_up", "/register", false},
        {"resend_confirmation_mail", "/resend-mail-form", false},
        {"register_with_code", "/register-with-code", true},
        {"register_without_company", "/register-without-company", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        navigator().pushNamedAndRemoveAll("/onboarding");
        ASSERT_EQ(modals().count(), 0) << "the pages that went took their sheets along";
        serviceLocator().get<RegisterViewModel>().showSignUpOptions();
        ASSERT_NE(driver.find("signUpOptionsSheet"), nullptr);
        tapEntry(c.entry);
        ASSERT_TRUE(test::PageDriver::waitForRoute(navigator(), c.route));
        EXPECT_EQ(modals().count(), c.keepsSheet ? 1 : 0);
        // Once the sheet's closing animation is over, which a busy machine draws later.
        test::spinFor(450ms);
        EXPECT_TRUE(driver.waitUntilStill());
        EXPECT_FALSE(driver.isShown("signUpOptionsSheet")) << "nothing lies over the new page";
        EXPECT_FALSE(driver.isShown("modalBarrier"));
        if (!c.keepsSheet)
            continue;
        // Leaving the page, as a completed registration does, shows the sheet again.
        navigator().pop();
        EXPECT_NE(driver.find("signUpOptionsSheet"), nullptr);
        EXPECT_TRUE(modals().backStep());
        EXPECT_EQ(modals().count(), 0) << "the back step closes the sheet once it is on top";
        EXPECT_EQ(navigator().currentRoute(), "/onboarding");
    }
}

// A page opened with a tap on the entry of a sheet it keeps beneath itself takes the keyboard:
// Tab walks its fields, and what is typed lands in the field Tab reached.
TEST_F(OptionSheetsTest, APageOverAKeptSheetTabsThroughItsFields)
{
    const struct
    {
        const char *entry;
        const char *route;
        QStringList stops;
    } cases[] = {
        {"register_without_company",
         "/register-without-company",
         {"name_input", "surname_input", "email_input", "cellphone_input"}},
        {"register_with_code",
         "/register-with-code",
         {"code_input", "name_input", "surname_input", "email_input"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        navigator().pushNamedAndRemoveAll("/onboarding");
        serviceLocator().get<RegisterViewModel>().showSignUpOptions();
        ASSERT_NE(driver.find("signUpOptionsSheet"), nullptr);
        tapEntry(c.entry);
        ASSERT_TRUE(test::PageDriver::waitForRoute(navigator(), c.route));
        ASSERT_EQ(modals().count(), 1) << "the sheet stays beneath the page";
        test::spinFor(450ms);
        tap(c.stops.front());
        driver.typeText("Ayşe");
        QStringList reached {driver.focusedName()};
        for (qsizetype i = 1; i < c.stops.size(); ++i) {
            driver.pressKey(Qt::Key_Tab);
            reached.append(driver.focusedName());
            if (i == 1)
                driver.typeText("Kaya");
        }
        EXPECT_EQ(reached, c.stops);
        EXPECT_EQ(driver.find(c.stops.at(0))->property("text").toString(), "Ayşe");
        EXPECT_EQ(driver.find(c.stops.at(1))->property("text").toString(), "Kaya");
    }
}

TEST_F(OptionSheetsTest, BackStepOverAKeptSheetLeavesThePageFirst)
{
    serviceLocator().get<RegisterViewModel>().showSignUpOptions();
    tapEntry("register_with_code");
    ASSERT_TRUE(test::PageDriver::waitForRoute(navigator(), "/register-with-code"));
    ASSERT_EQ(modals().count(), 1);
    // The page's own back on its first step asks before it leaves; the sheet stays where it is.
    EXPECT_TRUE(modals().backStep());
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("confirmDialog"); }));
    EXPECT_EQ(modals().count(), 2);
    EXPECT_FALSE(driver.isShown("signUpOptionsSheet"));
    EXPECT_TRUE(modals().backStep()) << "closes the question";
    EXPECT_EQ(navigator().currentRoute(), "/register-with-code");
    EXPECT_EQ(modals().count(), 1);
}

TEST_F(OptionSheetsTest, ProfileSettingsEntriesCloseTheSheetFirst)
{
    const struct
    {
        const char *entry;
        const char *route;
        const char *shownAfter;
    } cases[] = {
        {"change_password", "/change-password", nullptr},
        {"delete_user_account", "/profile", "countdownConfirmDialog"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        navigator().pushNamedAndRemoveAll("/home");
        modals().closeAll();
        serviceLocator().get<ProfileViewModel>().openProfile();
        ASSERT_TRUE(test::PageDriver::waitForRoute(navigator(), "/profile"));
        tap("profileSettingsButton");
        tapEntry(c.entry);
        ASSERT_TRUE(test::PageDriver::waitForRoute(navigator(), c.route));
        if (c.shownAfter) {
            ASSERT_NE(driver.find(c.shownAfter), nullptr);
            EXPECT_EQ(modals().count(), 1) << "only what the entry opened";
        } else {
            EXPECT_EQ(modals().count(), 0);
        }
        // The sheet's tiles go with it once its closing animation is over, which a busy machine
        // draws later.
        test::spinFor(450ms);
        EXPECT_TRUE(test::waitUntil([&] {
            return test::PageDriver::countIn(driver.root(), "optionTile_change_password") == 0;
        }));
    }
}
