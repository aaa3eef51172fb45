#include "app/AppRoutes.h"
#include "app/Bootstrap.h"
#include "app/Dependencies.h"
#include "features/home/HomeViewModel.h"
#include "features/session/AuthStore.h"
#include "features/session/OnboardingStore.h"
#include "features/session/TokenRecords.h"
#include "net/Endpoints.h"
#include "platform/Logger.h"
#include "platform/Navigator.h"
#include "platform/Preferences.h"
#include "platform/SecretStore.h"
#include "platform/ServiceLocator.h"
#include "platform/UrlLauncher.h"
#include "shell/AppVersionStore.h"
#include "shell/ConnectivityStore.h"
#include "shell/LanguageStore.h"
#include "tests/app/AppStartFixture.h"
#include "tests/support/EndlessBodyServer.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PageDriver.h"
#include "tests/support/Settled.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

QQuickItem *findPage(QQuickView &window, const QString &name)
{
    return window.rootObject()->findChild<QQuickItem *>(name);
}

QString textOf(QQuickItem *root)
{
    QString all;
    for (auto *item : root->findChildren<QQuickItem *>()) {
        const QVariant text = item->property("text");
        if (text.isValid())
            all += text.toString() + u'\n';
    }
    return all;
}

class RootAppTest : public test::AppStartFixture
{
protected:
    void start()
    {
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(test::waitUntil([&] { return findPage(*shell.window, "SplashPage"); }));
    }

    // Started without the backend (its ping fails): the app goes to the login page under the
    // offline cover without reading the version. The login's fields hold what a user typed.
    void startWithoutTheBackend()
    {
        savePreferenceBool("onboarding_done", true);
        backend.onJson("GET", "/api/app/definitions/ping", "{}", 503);
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(page.waitForRoute(navigator(), "/onboarding", 10s));
        ASSERT_TRUE(page.find("LoginPage", 5s));
        ASSERT_TRUE(test::waitUntil([&] { return page.isShown("snackbarBarrier"); }, 5s));
        ASSERT_TRUE(page.find("snackbar") && page.waitAtRest(page.find("snackbar")));
        EXPECT_TRUE(backend.requestsTo("GET", versionPath).empty());
        for (const char *field : {"email_input", "password_input"}) {
            QQuickItem *input = page.find(QString::fromLatin1(field));
            ASSERT_NE(input, nullptr) << field;
            input->setProperty("text", QStringLiteral("demo@brantelone.test"));
        }
        // A sign-in that went out would be let in.
        backend.onJson("POST", "/connect/token",
                       R"({"access_token":"a1","token_type":"Bearer","expires_in":3600,)"
                       R"("refresh_token":"r1"})");
    }
    // The update dialog on screen and at rest, as it reads: its title, its text and its one
    // button.
    testing::AssertionResult updateDialogShown() const
    {
        QQuickItem *ok = page.find("confirmDialogOk", 5s);
        if (!ok)
            return testing::AssertionFailure() << "no update dialog on screen";
        if (page.find("confirmDialogTitle")->property("text").toString()
                != KitLocale::translate("update_required")
            || page.find("confirmDialogMessage")->property("text").toString()
                != KitLocale::translate("update_required_desc")
            || ok->property("key").toString() != "update_version")
            return testing::AssertionFailure() << "not the update dialog's texts";
        if (page.isShown("confirmDialogCancel"))
            return testing::AssertionFailure() << "a cancel button";
        if (!page.waitAtRest(ok))
            return testing::AssertionFailure() << "the dialog does not come to rest";
        return testing::AssertionSuccess();
    }
    std::size_t signInsSent() const { return backend.requestsTo("POST", "/connect/token").size(); }
    bool keyboardIsIn(const QString &name) const
    {
        QQuickItem *scope = page.find(name);
        for (QQuickItem *item = page.focusedItem(); scope && item; item = item->parentItem())
            if (item == scope)
                return true;
        return false;
    }
    // Tab, typing and Enter as a user at the login page would press them.
    void tabTypeAndEnter()
    {
        for (int press = 0; press < 6; ++press) {
            page.pressKey(Qt::Key_Tab);
            EXPECT_FALSE(keyboardIsIn("LoginPage")) << "Tab reached the login under the hold";
        }
        page.typeText(QStringLiteral("x"));
        page.pressKey(Qt::Key_Return);
        EXPECT_EQ(page.find("email_input")->property("text").toString(), "demo@brantelone.test")
            << "typing reached the login under the hold";
    }
    void tapTheSignInButton()
    {
        QQuickItem *button = page.find("signInButton");
        ASSERT_NE(button, nullptr);
        page.tapAt(button->mapToScene(QPointF(button->width() / 2, button->height() / 2)));
    }

    // The keyboard on the item of that name, inside the page on top of the stack.
    bool keyboardOnTopPageAt(const QString &name) const
    {
        auto *stack = page.find(QStringLiteral("routeStack"));
        auto *top = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
        QQuickItem *focused = page.focusedItem();
        return top && focused && top->isAncestorOf(focused) && page.focusedName() == name
            && focused->hasActiveFocus() && focused->isVisible();
    }

    const QString versionPath = QStringLiteral("/api/app/definitions/app-version");
    test::PageDriver page {[this] { return static_cast<QQuickWindow *>(shell.window.get()); }};
};

// The app resumed on home from a stored session.
class RootAppHomeTest : public RootAppTest
{
protected:
    void SetUp() override
    {
        RootAppTest::SetUp();
        answerVersionAndUser();
        test::awaitTask(secretStore().write(AuthStore::tokenKey,
                                            TokenResponse("a", "Bearer", 3600, "r").toJsonText()));
    }

    void goHome()
    {
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(page.waitForRoute(navigator(), "/home", 10s));
        ASSERT_TRUE(page.find("HomePage"));
        ASSERT_TRUE(page.waitUntilStill());
    }
};

} // namespace

TEST_F(RootAppHomeTest, AConfirmedQuitOnHomeEndsTheApp)
{
    goHome();
    // The user's back on home's first tab asks whether to leave.
    locator.get<ModalStack>().backStep();
    ASSERT_TRUE(page.find("confirmDialogOk"));
    // Answered inside the app's event loop, which the quit ends; a loop still running after
    // a while says it did not.
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [this] { page.tap("confirmDialogOk"); });
    answer.start(0);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(10s);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the app went on after the quit was confirmed";
}

// Roads whose end leaves the keyboard on no stop: home, which has no field, has it at its first
// stop (the bell) after "all" and Escape; after the user's own logout the login's e-mail field
// has it, and typing reaches it.
TEST_F(RootAppHomeTest, TheKeyboardLeftWithNowhereToGoIsOnThePageOnTop)
{
    savePreferenceBool("onboarding_done", true);
    goHome();
    const auto tabShown = [&](int index) {
        return test::waitUntil(
            [&] { return locator.get<HomeViewModel>().bottomNavigationBarIndex() == index; });
    };
    {
        SCOPED_TRACE("all of the last transactions, then Escape");
        ASSERT_TRUE(page.tap("lastTransactionsAll"));
        ASSERT_TRUE(tabShown(1));
        ASSERT_TRUE(page.waitUntilStill());
        page.pressKey(Qt::Key_Escape);
        ASSERT_TRUE(tabShown(0));
        ASSERT_TRUE(page.waitUntilStill());
        EXPECT_TRUE(test::waitUntil([&] { return keyboardOnTopPageAt("topBarBell"); }, 3s))
            << "focused: " << page.focusedName().toStdString();
        EXPECT_EQ(page.unseenFocus(), QString());
    }
    {
        SCOPED_TRACE("the user's own logout from the side menu");
        ASSERT_TRUE(page.tap("topBarMore"));
        ASSERT_TRUE(page.waitAtRest(page.find("UserSettingsPage", 5s)));
        ASSERT_TRUE(page.tap("sideMenu_logout"));
        ASSERT_TRUE(page.waitForRoute(navigator(), "/onboarding", 10s));
        ASSERT_TRUE(test::waitUntil([&] {
            QQuickItem *login = page.find(QStringLiteral("LoginPage"));
            return login && login->isVisible() && login->isEnabled();
        }));
        ASSERT_TRUE(page.waitUntilStill());
        EXPECT_TRUE(test::waitUntil([&] { return keyboardOnTopPageAt("email_input"); }, 3s))
            << "focused: " << page.focusedName().toStdString();
        page.typeText(QStringLiteral("ada@"));
        EXPECT_EQ(page.find("email_input")->property("text").toString(), "ada@");
    }
}

// The pages' own ends (home's back guard, the loading overlay's host) still find the stores
// they reach when the app ends.
TEST_F(RootAppHomeTest, EndingTheAppOnHomeLeavesNoQmlErrors)
{
    goHome();
    endApp(shell);
    EXPECT_EQ(shell.window, nullptr);
}

// Below the lowest accepted version the app's alert dialog holds it: one button, which opens
// the web site each time and leaves the dialog open; neither Escape nor a tap beside it closes it.
TEST_F(RootAppTest, AVersionBelowTheMinimumHoldsTheAppUnderTheAlertDialog)
{
    auto launcher = std::make_unique<FakeUrlLauncher>();
    FakeUrlLauncher *browser = launcher.get();
    useUrlLauncher(std::move(launcher));
    backend.onJson("GET", "/api/app/definitions/app-version",
                   R"({"status":{"success":true},"data":"999.0.0"})");
    start();
    ASSERT_TRUE(updateDialogShown());
    ASSERT_TRUE(page.waitUntilStill());
    for (int press = 0; press < 2; ++press) {
        test::spinFor(1100ms); // past the shared tap throttle
        ASSERT_TRUE(page.tap("confirmDialogOk"));
    }
    EXPECT_EQ(browser->openedUrls().size(), 2);
    QTest::keyClick(shell.window.get(), Qt::Key_Escape);
    page.tapAt(QPointF(5, 5)); // beside the dialog
    test::spinFor(300ms);
    EXPECT_TRUE(page.isShown("confirmDialogOk")) << "the dialog closed";
    EXPECT_EQ(navigator().stackNames(), QStringList {"/splash"});
    useUrlLauncher(std::make_unique<FakeUrlLauncher>());
}

// A version read the backend did not answer (a 500 without its envelope) holds the splash under
// the offline cover, as drawn; tapping the cover reads the version again, and only its answer
// lets the app on to the login.
TEST_F(RootAppTest, TheLoginIsReachedOnlyAfterTheBackendToldTheVersion)
{
    savePreferenceBool("onboarding_done", true);
    backend.onJson("GET", "/api/app/definitions/app-version", "", 500);
    start();
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return page.isShown("snackbarBarrier") && page.find("snackbar")
                && textOf(page.find("snackbar")).contains(KitLocale::translate("offline_message"));
        },
        5s));
    // Past the next check, which reads the version again and must not lift the cover: its failure
    // shows its own text a moment, then the offline bar comes back; "online" never shows.
    bool saidOnline = false;
    test::waitUntil(
        [&] {
            saidOnline = saidOnline
                || snackbars().message().contains(KitLocale::translate("online_message"));
            return false;
        },
        3500ms);
    EXPECT_FALSE(saidOnline);
    EXPECT_TRUE(test::waitUntil([&] { return page.isShown("snackbarBarrier"); }, 2s));
    EXPECT_TRUE(findPage(*shell.window, "SplashPage"));
    EXPECT_FALSE(findPage(*shell.window, "OnboardingPage"));
    EXPECT_EQ(navigator().stackNames(), QStringList {"/splash"});
    const auto asked = backend.requestsTo("GET", "/api/app/definitions/app-version").size();
    EXPECT_GE(asked, 2u) << "the cover's check did not read the version again";

    expectErrorsShown(); // the failed reads' own texts
    answerVersionAndUser();
    ASSERT_TRUE(page.tap("snackbar"));
    ASSERT_TRUE(page.waitForRoute(navigator(), "/onboarding", 5s));
    EXPECT_TRUE(test::waitUntil([&] { return !page.isShown("snackbarBarrier"); }, 3s));
    EXPECT_TRUE(locator.get<AppVersionStore>().canLoginApp());
}

// Started without the backend, the app waits on the login page; when the backend comes back
// with a minimum above the app's version, the update dialog holds the app there as it does over
// the splash: Tab stays in the dialog, typing reaches no field, Enter is the dialog's button,
// Escape closes nothing, and a tap on the sign-in button beside it sends nothing.
TEST_F(RootAppTest, TheBackendFoundAfterAStartWithoutItHoldsAnOldAppUnderTheUpdateDialog)
{
    auto launcher = std::make_unique<FakeUrlLauncher>();
    FakeUrlLauncher *browser = launcher.get();
    useUrlLauncher(std::move(launcher));
    startWithoutTheBackend();
    backend.onJson("GET", "/api/app/definitions/ping", "{}");
    backend.onJson("GET", versionPath, R"({"status":{"success":true},"data":"999.0.0"})");
    ASSERT_TRUE(page.tap("snackbar")); // the cover's check, at once

    ASSERT_TRUE(updateDialogShown());
    EXPECT_TRUE(test::waitUntil([&] { return !page.isShown("snackbarBarrier"); }, 3s))
        << "the backend answered: the offline cover lifts";

    tabTypeAndEnter();
    EXPECT_TRUE(keyboardIsIn("updateRequiredHold"));
    EXPECT_EQ(browser->openedUrls().size(), 1) << "Enter is the dialog's button";
    page.pressKey(Qt::Key_Escape);
    test::PageDriver::waitOutTapThrottles();
    tapTheSignInButton();
    ASSERT_TRUE(test::waitUntilSettled(5s));
    test::spinFor(300ms);
    EXPECT_TRUE(page.isShown("confirmDialogOk")) << "the dialog closed";
    EXPECT_EQ(signInsSent(), 0u);
    EXPECT_EQ(backend.requestsTo("GET", versionPath).size(), 1u);
    EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"});
    useUrlLauncher(std::make_unique<FakeUrlLauncher>());
}

// Started without the backend, the app waits on the login page under the offline cover; when the
// backend answers with a version the app meets, the cover lifts and the login's e-mail field has
// the keyboard: typing reaches it, and Tab walks the login as after a start with the backend.
TEST_F(RootAppTest, TheLoginHasTheKeyboardAtItsEmailOnceTheOfflineCoverLifts)
{
    startWithoutTheBackend();
    EXPECT_TRUE(keyboardIsIn("offlineCoverKeys")) << "the cover holds the keyboard";
    answerVersionAndUser();
    backend.onJson("GET", "/api/app/definitions/ping", "{}");
    ASSERT_TRUE(page.tap("snackbar")); // the cover's check, at once
    ASSERT_TRUE(test::waitUntil([&] { return !page.isShown("snackbarBarrier"); }, 5s));
    ASSERT_TRUE(test::waitUntil([&] { return locator.get<AppVersionStore>().canLoginApp(); }));

    EXPECT_TRUE(test::waitUntil([&] { return keyboardOnTopPageAt("email_input"); }, 3s))
        << "focused: " << page.focusedName().toStdString();
    EXPECT_EQ(page.unseenFocus(), QString());
    page.typeText(QStringLiteral("x"));
    EXPECT_EQ(page.find("email_input")->property("text").toString(), "demo@brantelone.testx");
    for (const char *next :
         {"password_input", "showHideButton", "forgotPasswordLink", "signInButton"}) {
        page.pressKey(Qt::Key_Tab);
        EXPECT_TRUE(keyboardOnTopPageAt(QString::fromLatin1(next)))
            << next << " expected, focused: " << page.focusedName().toStdString();
    }
}

// A sheet or dialog on the login page gives the keyboard to the page on top, at its first field,
// when its opener is gone: the login replaced while it was open (which closes it), or a page
// opened above it.
TEST_F(RootAppTest, ALayerWhoseOpenerIsGoneGivesTheKeyboardToThePageOnTopAtItsFirstField)
{
    struct Case
    {
        const char *what;
        bool sheet;
        bool replaced;
    };
    const Case cases[] = {
        {"sheet, login replaced", true, true},
        {"dialog, login replaced", false, true},
        {"sheet, a page opened above it", true, false},
    };
    savePreferenceBool("onboarding_done", true);
    answerVersionAndUser();
    start();
    ASSERT_TRUE(page.waitForRoute(navigator(), "/onboarding", 10s));
    ASSERT_TRUE(test::waitUntilSettled(5s));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases)
            navigator().pushNamedAndRemoveAll(QStringLiteral("/onboarding"));
        ASSERT_TRUE(test::waitUntil([&] {
            QQuickItem *login = page.find(QStringLiteral("LoginPage"));
            return login && login->isVisible() && login->isEnabled();
        }));
        ASSERT_TRUE(page.waitUntilStill());
        test::PageDriver::waitOutTapThrottles();
        const QString panel
            = c.sheet ? QStringLiteral("sheetPanel") : QStringLiteral("dialogPanel");
        if (c.sheet) {
            ASSERT_TRUE(page.tap("signUpToolsButton"));
        } else {
            ASSERT_TRUE(page.tap("email_input"));
            ConfirmDialogOptions options;
            options.titleKey = QStringLiteral("are_you_sure");
            options.callback = [](bool) {};
            locator.get<ModalStack>().showConfirmDialog(std::move(options), true);
        }
        ASSERT_TRUE(test::waitUntil([&] { return keyboardIsIn(panel); }, 5s));
        if (c.replaced)
            navigator().pushNamedAndRemoveAll(QStringLiteral("/reset-password"));
        else
            navigator().pushNamed(QStringLiteral("/reset-password"));
        ASSERT_TRUE(page.waitForRoute(navigator(), "/reset-password"));
        EXPECT_TRUE(test::waitUntil(
            [&] { return keyboardOnTopPageAt("email_input") && keyboardIsIn("ResetPasswordPage"); },
            3s))
            << "focused: " << page.focusedName().toStdString();
        EXPECT_EQ(page.unseenFocus(), QString());
    }
}

// A page opened from a sheet on the login page (the sign-up sheet's resend-mail form) goes back
// with Escape: the keyboard is on the sign-up button the sheet was opened from, typing and Tab
// walk on from it on the login page, not from the window's root.
TEST_F(RootAppTest, APageOpenedFromASheetGoesBackWithTheKeyboardOnTheSheetsOpener)
{
    savePreferenceBool("onboarding_done", true);
    answerVersionAndUser();
    start();
    ASSERT_TRUE(page.waitForRoute(navigator(), "/onboarding", 10s));
    ASSERT_TRUE(test::waitUntilSettled(5s));
    ASSERT_TRUE(test::waitUntil([&] {
        QQuickItem *login = page.find(QStringLiteral("LoginPage"));
        return login && login->isVisible() && login->isEnabled();
    }));
    ASSERT_TRUE(page.waitUntilStill());
    ASSERT_TRUE(page.tap("signUpToolsButton"));
    ASSERT_TRUE(test::waitUntil([&] { return keyboardIsIn("sheetPanel"); }, 5s));
    ASSERT_TRUE(page.tap("optionTile_resend_confirmation_mail"));
    ASSERT_TRUE(page.waitForRoute(navigator(), "/resend-mail-form"));
    ASSERT_TRUE(page.find("ResendMailFormPage", 5s));
    ASSERT_TRUE(page.waitUntilStill());
    page.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(page.waitForRoute(navigator(), "/onboarding"));
    ASSERT_TRUE(test::waitUntilSettled(5s));
    ASSERT_TRUE(page.waitUntilStill());
    EXPECT_TRUE(test::waitUntil([&] { return keyboardOnTopPageAt("signUpToolsButton"); }, 3s))
        << "focused: " << page.focusedName().toStdString();
    EXPECT_EQ(page.unseenFocus(), QString());
    page.pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(keyboardOnTopPageAt("signInButton"))
        << "focused: " << page.focusedName().toStdString();
}

// Started without the backend and with a saved session, nobody signs in while the backend's
// version read fails: under the offline cover the keyboard reaches no field, a tap on the
// sign-in button in the moment that the read's error text stands in the cover's place sends no
// login, and the saved session is not resumed.
TEST_F(RootAppTest, NoSignInGoesOutWhileTheVersionReadAfterAStartWithoutTheBackendFails)
{
    answerVersionAndUser();
    test::awaitTask(secretStore().write(AuthStore::tokenKey,
                                        TokenResponse("a", "Bearer", 3600, "r").toJsonText()));
    startWithoutTheBackend();
    tabTypeAndEnter();
    EXPECT_EQ(signInsSent(), 0u);

    backend.onJson("GET", "/api/app/definitions/ping", "{}");
    backend.onJson("GET", versionPath, "", 500);
    ASSERT_TRUE(page.tap("snackbar"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return snackbars().isVisible() && !snackbars().dimBackground(); }, 5s))
        << "the failed read's text";
    EXPECT_FALSE(page.isShown("snackbarBarrier"));
    tapTheSignInButton();
    ASSERT_TRUE(test::waitUntilSettled(5s));
    EXPECT_TRUE(test::waitUntil([&] { return page.isShown("snackbarBarrier"); }, 3s))
        << "the cover comes back";
    EXPECT_EQ(signInsSent(), 0u);
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/user-profile/user-details").empty())
        << "the saved session was resumed";
    EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"});
    EXPECT_FALSE(locator.get<AppVersionStore>().canLoginApp());
    expectErrorsShown(); // the failed reads' own texts
}

TEST_F(RootAppTest, StartsOnSplashAfterTheFirstConnectivityCheck)
{
    start();
    EXPECT_EQ(navigator().stackNames(), QStringList {"/splash"});
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/definitions/ping").size(), 1u);
    EXPECT_TRUE(locator.get<ConnectivityStore>().isConnnected());
}

TEST_F(RootAppTest, WindowWaitsForTheFirstCheckInTheSplashColourNotBlack)
{
    FakeBackend::Reply slowPing;
    slowPing.body = "{}";
    slowPing.delay = 1500ms;
    backend.on("GET", "/api/app/definitions/ping", slowPing);
    auto started = bootstrap(shell);
    ASSERT_TRUE(test::waitUntil([&] { return shell.window && shell.window->isVisible(); }));
    test::spinFor(300ms);
    EXPECT_EQ(shell.window->rootObject(), nullptr) << "the root app waits for the check";
    EXPECT_EQ(shell.window->color(), QColor(0xF6, 0xF4, 0xFE));

    test::awaitTask(std::move(started), 20s);
    EXPECT_NE(shell.window->rootObject(), nullptr);
    EXPECT_EQ(shell.window->color(), QColor(Qt::transparent)) << "the app draws on a clear window";
}

TEST_F(RootAppTest, UnknownRouteOpensTheErrorPage)
{
    start();
    navigator().pushNamed("/no-such-page");
    EXPECT_TRUE(test::waitUntil([&] { return findPage(*shell.window, "UnknownRoutePage"); }));
    EXPECT_EQ(navigator().currentRoute(), "/error");
}

TEST_F(RootAppTest, LanguageSwitchUpdatesVisibleTexts)
{
    start();
    navigator().pushNamed("/no-such-page");
    QQuickItem *page = nullptr;
    ASSERT_TRUE(
        test::waitUntil([&] { return page = findPage(*shell.window, "UnknownRoutePage"); }));
    EXPECT_TRUE(textOf(page).contains("Sayfa bulunamadı"));
    locator.get<LanguageStore>().changeLanguage("en");
    EXPECT_TRUE(test::waitUntil([&] { return textOf(page).contains("Page not found"); }));
}

TEST_F(RootAppTest, FinishedOnboardingOpensOnTheLoginPage)
{
    savePreferenceBool("onboarding_done", true);
    start();
    EXPECT_EQ(locator.get<OnboardingStore>().currentPage(), OnboardingStore::loginPage);
}

TEST_F(RootAppTest, MissingLanguageFileStopsTheStartUpAndIsLogged)
{
    QDir(work.path()).mkpath("assets/lang");
    setAssetRoot(work.path());
    EXPECT_THROW(test::awaitTask(bootstrap(shell), 20s), TranslationFileError);
    setAssetRoot(":/brantel");
    EXPECT_EQ(shell.window->rootObject(), nullptr) << "no page is shown";
}

// The app's engine fetches nothing from elsewhere, whatever names it: a picture, a text that
// reads as rich, or a rich text of a peer in any of the ways it names one. Inline data shows.
TEST_F(RootAppTest, TheEngineFetchesNothingFromElsewhere)
{
    start();
    test::EndlessBodyServer elsewhere(test::EndlessBodyServer::Framing::UntilClose, 200, 4096);
    const QString at = elsewhere.baseUrl();
    // Each refusal is said as the item's warning, which here is the outcome looked for.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler before
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
              warnings.push_back(message);
          });
    const auto restore = qScopeGuard([before] { qInstallMessageHandler(before); });
    QQmlComponent component(shell.window->engine());
    component.setData("import QtQuick\nColumn {\n"
                      " Text { objectName: 'rich'; textFormat: Text.RichText }\n"
                      " Text { objectName: 'auto' }\n"
                      " Image { objectName: 'remote' }\n"
                      " Image { objectName: 'inline' }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/brantel/qml/EngineProbe.qml")));
    std::unique_ptr<QQuickItem> probe(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_TRUE(probe) << component.errorString().toStdString();
    probe->setParentItem(shell.window->contentItem());
    const auto item = [&](const char *name) { return probe->findChild<QQuickItem *>(name); };
    item("rich")->setProperty(
        "text",
        QStringLiteral("<html><body background='%1/body.png'><img src='%1/img.png'>"
                       "<table background='%1/table.png'><tr><td background='%1/cell.png'>a"
                       "</td></tr></table><p style='background-image: url(%1/style.png)'>b</p>"
                       "<img title=' src=data:x' src='%1/title.png'></body></html>")
            .arg(at));
    item("auto")->setProperty("text", QStringLiteral("<img src='%1/auto.png'>").arg(at));
    item("remote")->setProperty("source", QUrl(at + QStringLiteral("/image.png")));
    item("inline")->setProperty(
        "source",
        QUrl(QStringLiteral(
            "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlE"
            "QVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==")));
    // The picture item's fetch is refused and the inline one reads: by then the engine has
    // taken every request the texts above made.
    const auto status = [&](const char *name) { return item(name)->property("status").toInt(); };
    EXPECT_TRUE(test::waitUntil([&] { return status("remote") == 3; }, 5s)) << "refused";
    EXPECT_TRUE(test::waitUntil([&] { return status("inline") == 1; }, 5s)) << "shown";
    static_cast<void>(shell.window->grabWindow());
    EXPECT_FALSE(test::waitUntil([&] { return elsewhere.requests() > 0; }, 300ms));
    EXPECT_EQ(elsewhere.requests(), 0);
    EXPECT_FALSE(warnings.isEmpty());
    for (const QString &warning : std::as_const(warnings))
        EXPECT_TRUE(warning.contains(QLatin1String("Nothing is fetched from elsewhere")))
            << warning.toStdString();
}
