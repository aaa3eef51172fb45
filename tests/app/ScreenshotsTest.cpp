/*
 * Runs the whole application against canned server answers, walks it as a user would and saves
 * what the window shows as PNG files. The fixture prepares the answers and the output folder; the
 * first test goes from login to a confirm dialog, the second measures page and sheet at two window
 * widths. Both store the preference, await bootstrap and wait for the login route before touching
 * a page.
 */
#include "app/Bootstrap.h"
#include "features/session/ProfileViewModel.h"
#include "platform/Navigator.h"
#include "platform/Preferences.h"
#include "tests/app/AppStartFixture.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// Pictures of the real window with its translations and icon font, for a person to look at:
// the login page, an options sheet and a dialog, written to the build tree.
class ScreenshotsTest : public test::AppStartFixture
{
protected:
    void SetUp() override
    {
        AppStartFixture::SetUp();
        answerVersionAndUser();
        backend.onJson("POST", "/consent/getToken", R"({"token":null})");
        backend.onJson("POST", "/connect/token",
                       R"({"access_token":"a","token_type":"Bearer",)"
                       R"("expires_in":3600,"refresh_token":"r"})");
        // QImage::save makes no folders, so this one has to exist before the first picture; mkpath
        // also succeeds when it is already there.
        QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
    }

    void save(const QString &name)
    {
        // The sheets and dialogs come in before the picture.
        page.waitUntilStill();
        const QImage image = window()->grabWindow();
        // An ASSERT leaves only save() itself: the calling test is marked as failed but walks on.
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QStringLiteral(BRANTEL_SCREENSHOT_DIR "/%1.png").arg(name)));
    }

    QQuickWindow *window() { return static_cast<QQuickWindow *>(shell.window.get()); }
    // The driver gets a function instead of a pointer, because this member is built before the
    // test runs bootstrap(shell).
    test::PageDriver page {[this] { return window(); }};
};

} // namespace

TEST_F(ScreenshotsTest, LoginPageSheetAndDialog)
{
    savePreferenceBool("onboarding_done", true);
    test::awaitTask(bootstrap(shell), 20s);
    ASSERT_TRUE(page.waitForRoute(navigator(), "/onboarding", 10s));
    ASSERT_TRUE(page.typeInto("email_input", "demo@brantelone.test"));
    // The sign-in further down uses these typed values, so they have to survive the sheet that
    // opens and closes in between.
    ASSERT_TRUE(page.typeInto("password_input", "Demo1234!"));
    save(QStringLiteral("login_page"));

    ASSERT_TRUE(page.tap("signUpToolsButton"));
    ASSERT_TRUE(page.find("signUpOptionsSheet"));
    save(QStringLiteral("sign_up_options_sheet"));
    locator.get<ModalStack>().closeAll();
    // The next tap is meant for the page below, so the sheet has to be off the screen first.
    ASSERT_TRUE(test::waitUntil([&] { return !page.isShown("signUpOptionsSheet"); }));

    ASSERT_TRUE(page.tap("signInButton"));
    ASSERT_TRUE(page.waitForRoute(navigator(), "/home", 10s));
    locator.get<ProfileViewModel>().openProfile();
    ASSERT_TRUE(page.find("ProfilePage"));
    ASSERT_TRUE(page.tap("profileSettingsButton"));
    ASSERT_TRUE(page.tap("optionTile_delete_user_account"));
    ASSERT_TRUE(page.find("countdownConfirmDialog"));
    save(QStringLiteral("delete_account_dialog"));
}

// A wide window keeps the pages and sheets in a centred column, so that a row's amount stays
// beside its name; the window of 450 wide is filled as before.
TEST_F(ScreenshotsTest, AWideWindowKeepsPagesAndSheetsInACentredColumn)
{
    savePreferenceBool("onboarding_done", true);
    test::awaitTask(bootstrap(shell), 20s);
    ASSERT_TRUE(page.waitForRoute(navigator(), "/onboarding", 10s));
    struct Case
    {
        QSize window;
        bool column;
    };
    for (const Case &c : {Case {{450, 750}, false}, Case {{1440, 900}, true}}) {
        SCOPED_TRACE(c.window.width());
        window()->resize(c.window);
        // A resize can take effect later, and boxes measured too early would belong to the old
        // size.
        ASSERT_TRUE(test::waitUntil([&] { return window()->size() == c.window; }));
        ASSERT_TRUE(page.tap("signUpToolsButton"));
        QQuickItem *sheet = page.find("sheetPanel", 5s);
        ASSERT_NE(sheet, nullptr);
        QQuickItem *pages = page.find("routeStack");
        ASSERT_NE(pages, nullptr);
        ASSERT_TRUE(page.waitAtRest(sheet));
        // Scene coordinates make both boxes comparable with the middle of the window, 1440 / 2 =
        // 720. A column 600 wide, for instance, would reach from 420 to 1020.
        const QRectF pageBox = pages->mapRectToScene(pages->boundingRect());
        const QRectF sheetBox = sheet->mapRectToScene(sheet->boundingRect());
        if (c.column) {
            EXPECT_LT(pageBox.width(), 800) << "a bounded column";
            EXPECT_NEAR(pageBox.center().x(), 720, 1) << "centred";
            EXPECT_NEAR(sheetBox.width(), pageBox.width(), 1) << "the sheet as wide as the page";
            EXPECT_NEAR(sheetBox.center().x(), 720, 1);
            save(QStringLiteral("wide_window_sheet"));
        } else {
            EXPECT_EQ(pageBox.width(), 450);
            EXPECT_EQ(sheetBox.width(), 450);
        }
        // Each round opens its own sheet; one left over could be found and measured in place of
        // the new one.
        locator.get<ModalStack>().closeAll();
        ASSERT_TRUE(test::waitUntil([&] { return !page.isShown("sheetPanel"); }));
    }
}
