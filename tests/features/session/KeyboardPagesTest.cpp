/*
 * Starts the whole app in a window and works its session pages through a PageDriver, which sends
 * keys and taps and reads back focus, text and visibility. A test calls start() to run the
 * bootstrap and reach onboarding, then goes on with openLoginPage(), a tap or a navigator call.
 * The demo login replies are in place before that, and the fake backend's request list shows what
 * was sent or held back. Pages slide, tasks run under an overlay and taps are throttled, so steps
 * that depend on these wait first, with waitForIdle(), waitAtRest() or waitUntil().
 */
#include "app/Bootstrap.h"
#include "features/session/OnboardingStore.h"
#include "features/session/ProfileViewModel.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/TapThrottle.h"
#include "tests/app/AppStartFixture.h"
#include "tests/features/session/DemoLoginBackend.h"
#include "tests/support/PageDriver.h"
#include "tests/support/Settled.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QQuickItem>

#include <algorithm>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// The session's pages in the real window, used with the keyboard only: every key goes to the
// window as the keyboard sends it.
class KeyboardPagesTest : public test::AppStartFixture
{
protected:
    void SetUp() override
    {
        AppStartFixture::SetUp();
        test::answerDemoLogins(backend);
    }
    void TearDown() override
    {
        // A failed ASSERT can end a test with a sheet or dialog still open, so the modals are
        // closed before the base fixture takes the app down.
        serviceLocator().get<ModalStack>().closeAll();
        AppStartFixture::TearDown();
    }

    void start()
    {
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
    }
    // A page of that name once it is in the window.
    QQuickItem *page(const QString &name)
    {
        QQuickItem *found = nullptr;
        // The assignment inside the condition keeps the item and ends the wait as soon as it is
        // not null. If the wait runs out, page() returns null, which is why tests assert on the
        // result before using it.
        test::waitUntil([&] { return (found = driver.findAnyIn(driver.root(), name)); });
        return found;
    }
    // The message under the field, when it shows one.
    static QString error(QQuickItem *page, const QString &field)
    {
        QQuickItem *text = test::PageDriver::findAnyIn(page, field + "_error");
        // A hidden item may still carry an old text, so its visibility decides; a missing item and
        // a hidden one both give an empty string.
        return text && text->isVisible() ? text->property("text").toString() : QString();
    }
    static QStringList errors(QQuickItem *page, const QStringList &fields)
    {
        // The list keeps one entry for each field, empty where no message shows, so a comparison
        // also tells which field a message belongs to.
        QStringList shown;
        for (const QString &field : fields)
            shown.append(error(page, field));
        return shown;
    }
    // The name holding the focus, then the names it stops at on each further Tab.
    QStringList tabStops(int stops, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The result has one name more than the number of Tabs: tabStops(3) returns four.
        QStringList names {driver.focusedName()};
        for (int i = 0; i < stops; ++i) {
            driver.pressKey(Qt::Key_Tab, modifiers);
            names.append(driver.focusedName());
        }
        return names;
    }
    // Once no task runs under the loading overlay and every tap throttle has let go.
    void waitForIdle()
    {
        // The overlay and the four throttles must be free in the same poll, so a task that ends
        // while a throttle is still held does not end the wait.
        ASSERT_TRUE(test::waitUntil([&] {
            return test::noOverlayTaskRuns() && !TapThrottle::tiles().isBusy()
                && !TapThrottle::buttons().isBusy() && !TapThrottle::saveBar().isBusy()
                && !TapThrottle::stepper().isBusy();
        }));
    }
    // The arrows to the login page, then the wait until the pager has brought it in.
    void openLoginPage()
    {
        // The login page has index 3. The loop stops as soon as it is reached, so from page 1 it
        // presses twice, and from the login page not at all.
        for (int i = 0; i < 3 && pagerIndex() != 3; ++i)
            driver.pressKey(Qt::Key_Right);
        ASSERT_EQ(pagerIndex(), 3);
        ASSERT_TRUE(test::waitUntil([&] {
            QQuickItem *box = driver.find("email_input");
            // The index can change before the slide is over, so the field's place in the window is
            // what counts. A field that is not found gives -1, which fails the range check and
            // keeps the wait going.
            const qreal x = box ? box->mapToScene(QPointF()).x() : -1;
            return x >= 0 && x < shell.window->width();
        }));
    }
    int pagerIndex() { return page("onboardingPager")->property("currentIndex").toInt(); }
    std::size_t tokenPosts() const { return backend.requestsTo("POST", "/connect/token").size(); }
    // The driver is built together with the fixture, before start() runs the bootstrap on the
    // shell, so it gets a callback for the window and not a pointer.
    test::PageDriver driver {[this] { return static_cast<QQuickWindow *>(shell.window.get()); }};
};

// Expected texts are looked up by key, so a reworded translation does not break the tests.
QString keyboardPagesTr(const char *key)
{
    return KitLocale::translate(QString::fromLatin1(key));
}

// The validation kit's own message of an empty required field.
const QString required = QStringLiteral("Bu alan boş olamaz.");

} // namespace

// The arrows move the onboarding's pager; its dots only show the page: a tap on one leaves the
// page and gives a dot no keyboard for an Enter, and Tab passes them by.
TEST_F(KeyboardPagesTest, OnboardingPagerMovesWithTheArrowsAndNotWithTheDots)
{
    start();
    ASSERT_EQ(pagerIndex(), 0);
    driver.pressKey(Qt::Key_Right);
    EXPECT_EQ(pagerIndex(), 1);
    driver.pressKey(Qt::Key_Left);
    // The first Left goes from page 1 back to 0; this second one is pressed at the edge and must
    // not wrap round to the last page.
    driver.pressKey(Qt::Key_Left);
    EXPECT_EQ(pagerIndex(), 0);
    // Neither dot belongs to the current page, so a tap that worked would show in the index.
    for (const char *dot : {"pageDot_3", "pageDot_1"}) {
        ASSERT_TRUE(driver.tap(dot));
        EXPECT_EQ(pagerIndex(), 0) << "a tap on " << dot;
        EXPECT_FALSE(driver.focusedName().startsWith(u"pageDot"))
            << "the keyboard after a tap on " << dot;
    }
    // The page kept in the store is checked besides the pager's own index, since the two could
    // drift apart.
    EXPECT_EQ(locator.get<OnboardingStore>().currentPage(), 0);
    QStringList stops;
    for (int i = 0; i < 12; ++i) {
        driver.pressKey(Qt::Key_Tab);
        stops << driver.focusedName();
    }
    // Finding the skip button proves that the walk really crossed the page; without it, the
    // missing dots below would prove nothing.
    EXPECT_TRUE(stops.contains("skipButton")) << stops.join(", ").toStdString();
    EXPECT_FALSE(stops.join(",").contains("pageDot")) << stops.join(", ").toStdString();

    openLoginPage();
    EXPECT_EQ(locator.get<OnboardingStore>().currentPage(), 3);
    EXPECT_TRUE(test::waitUntil([&] { return !driver.isShown("skipButton"); }));
    ASSERT_TRUE(driver.tap("email_input"));
    driver.typeText("ab");
    // Two presses bring the cursor to the start of "ab". The third has nowhere to go in the text,
    // and even that one must not reach the pager.
    for (int i = 0; i < 3; ++i)
        driver.pressKey(Qt::Key_Left);
    EXPECT_EQ(pagerIndex(), 3) << "in the e-mail field the arrows move the cursor";
}

// The login page scrolls: a click on its blank space takes the keyboard off the password, so
// that what is typed next goes nowhere, as on a page that does not scroll.
TEST_F(KeyboardPagesTest, AClickOnTheLoginPagesBlankSpaceTakesTheKeyboardOffThePassword)
{
    start();
    openLoginPage();
    QQuickItem *login = page("LoginPage");
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(driver.typeInto("password_input", "Demo1234!"));
    QQuickItem *password = driver.find("password_input");
    ASSERT_EQ(password->property("text").toString(), "Demo1234!");
    // Beside the fields, in the page's margin.
    const QPointF field = password->mapToScene(QPointF(0, password->height() / 2));
    // Four pixels in from the page's left edge, level with the middle of the password field.
    const QPointF margin(login->mapToScene(QPointF()).x() + 4, field.y());
    // If the field began further left than this point, the click would land in it and the test
    // would check nothing.
    ASSERT_LT(margin.x(), field.x());
    driver.tapAt(margin);
    EXPECT_NE(driver.focusedName().toStdString(), "password_input");
    // With the focus still in the field, its text would become "Demo1234!yz".
    driver.typeText("yz");
    EXPECT_EQ(password->property("text").toString().toStdString(), "Demo1234!");
    EXPECT_EQ(pagerIndex(), 3) << "the click moved the pager";
}

TEST_F(KeyboardPagesTest, LoginSignsInWithEnterInThePasswordOrOnTheFocusedButton)
{
    start();
    openLoginPage();
    QQuickItem *login = page("LoginPage");
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(driver.tap(login, "email_input"));
    EXPECT_EQ(tabStops(5),
              (QStringList {"email_input", "password_input", "showHideButton", "forgotPasswordLink",
                            "signInButton", "signUpToolsButton"}));
    ASSERT_TRUE(driver.tap(login, "password_input"));
    // This walk leaves the focus in the e-mail field, so the Enter below is pressed there, and the
    // address is later typed there without a tap.
    EXPECT_EQ(tabStops(1, Qt::ShiftModifier), (QStringList {"password_input", "email_input"}));

    driver.pressKey(Qt::Key_Return);
    EXPECT_EQ(errors(login, {"email", "password"}), (QStringList {required, required}))
        << "Enter on an empty form checks it";
    EXPECT_EQ(tokenPosts(), 0u);

    driver.typeText("demo@brantelone.test");
    driver.pressKey(Qt::Key_Tab);
    driver.typeText("wrong");
    driver.pressKey(Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return tokenPosts() == 1; })) << "Enter in the password";
    // The overlay and the throttles of the refused attempt must be gone before the next one, or
    // the second sign-in could be held back.
    waitForIdle();
    EXPECT_EQ(navigator().currentRoute(), "/onboarding");
    ASSERT_TRUE(test::waitUntil([&] {
        return snackbars().message() == KitLocale::translate(QStringLiteral("login_error_message"));
    }));
    expectError(snackbars().message());

    // Replaces the refused password; plain typing would add to "wrong".
    ASSERT_TRUE(driver.retypeInto(login, "password_input", "Demo1234!"));
    ASSERT_TRUE(driver.pressUntilFocused(Qt::Key_Tab, "signInButton"));
    driver.pressKey(Qt::Key_Return);
    EXPECT_TRUE(driver.waitForRoute(navigator(), "/home")) << "Enter on the focused sign-in";
    // The total for the test: the refused attempt and this one.
    EXPECT_EQ(tokenPosts(), 2u);
}

TEST_F(KeyboardPagesTest, EscapeClosesTheSheetCancelsTheDialogAndTakesThePagesBackStep)
{
    start();
    openLoginPage();
    ASSERT_TRUE(driver.tap("signUpToolsButton"));
    ASSERT_NE(driver.find("signUpOptionsSheet"), nullptr);
    driver.pressKey(Qt::Key_Escape);
    EXPECT_TRUE(test::waitUntil([&] { return !driver.isShown("signUpOptionsSheet"); }));
    // Escape was used up by the sheet and did not also take a back step on the page under it.
    EXPECT_EQ(navigator().currentRoute(), "/onboarding");

    navigator().pushNamed("/register");
    QQuickItem *registerPage = page("RegisterPage");
    ASSERT_NE(registerPage, nullptr);
    waitForIdle();
    ASSERT_TRUE(driver.tap(registerPage, "stepperCancelButton"));
    ASSERT_NE(driver.find("confirmDialog"), nullptr);
    driver.pressKey(Qt::Key_Escape);
    EXPECT_TRUE(test::waitUntil([&] { return !driver.isShown("confirmDialog"); }));
    EXPECT_EQ(navigator().currentRoute(), "/register") << "Escape is the dialog's cancel";

    // No dialog is open now, so the same key reaches the page. Its back step on the first step
    // opens the confirm dialog, and the page is left only after the tap on its OK button.
    driver.pressKey(Qt::Key_Escape);
    ASSERT_NE(driver.find("confirmDialog"), nullptr)
        << "the first step's back step asks before it leaves";
    ASSERT_TRUE(driver.tap("confirmDialogOk"));
    EXPECT_TRUE(driver.waitForRoute(navigator(), "/onboarding"));

    // Home is pushed without a sign-in, just to lie under the change-password page, so that Escape
    // has a known page to return to.
    navigator().pushNamed("/home");
    locator.get<ProfileViewModel>().openChangePassword();
    ASSERT_NE(page("ChangePasswordPage"), nullptr);
    driver.pressKey(Qt::Key_Escape);
    EXPECT_TRUE(driver.waitForRoute(navigator(), "/home")) << "a page's back step";
}

TEST_F(KeyboardPagesTest, TabWalksEveryFieldOfTheFormsInOrder)
{
    start();
    struct Case
    {
        const char *route;
        const char *page;
        // The row's stops belong to the form's second step, which the loop must open first.
        bool secondStep;
        QStringList stops;
    };
    const Case cases[] = {
        {"/change-password",
         "ChangePasswordPage",
         false,
         {"current_password_input", "new_password_input", "new_password_confirm_input",
          "saveButton", "cancelButton"}},
        {"/register",
         "RegisterPage",
         false,
         {"name_input", "surname_input", "email_input", "cellphone_input", "password_input",
          "password_confirm_input", "nextStepButton", "stepperCancelButton"}},
        {"/register-with-code",
         "RegisterWithCodePage",
         false,
         {"code_input", "name_input", "surname_input", "email_input", "cellphone_input",
          "nextStepButton", "stepperCancelButton"}},
        // The steps that are not shown are no stops.
        {"/register-without-company",
         "RegisterWithoutCompanyPage",
         true,
         {"password_input", "password_confirm_input", "previousStepButton", "nextStepButton",
          "stepperCancelButton"}},
    };
    for (const Case &c : cases) {
        // Clears the stack, so that no earlier form with the same field names, such as
        // email_input, stays behind the new one.
        navigator().pushNamedAndRemoveAll(c.route);
        QQuickItem *form = page(c.page);
        ASSERT_NE(form, nullptr) << c.route;
        if (c.secondStep) {
            waitForIdle();
            // The empty profile step lets itself be left here. The previous-step button tells that
            // the change has happened, as the first-step chains in the table have none.
            ASSERT_TRUE(driver.tap(form, "nextStepButton"));
            ASSERT_TRUE(test::waitUntil(
                [&] { return driver.findIn(form, "previousStepButton") != nullptr; }));
        }
        // One Tab fewer than there are stops, because tabStops() also returns the starting name:
        // five stops take four Tabs.
        const auto last = static_cast<int>(c.stops.size()) - 1;
        ASSERT_TRUE(driver.tap(form, c.stops.front())) << c.route;
        EXPECT_EQ(tabStops(last), c.stops) << c.route;
        // The forward walk ended on the last stop, so the way back starts there without another
        // tap.
        QStringList back = c.stops;
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(tabStops(last, Qt::ShiftModifier), back) << c.route << ", with Shift";
    }
}

// These forms check at all times: a field shows its message whenever its value is invalid,
// also before it is touched, and the message follows every key.
TEST_F(KeyboardPagesTest, PasswordFormsShowEveryFieldsMessageAtAllTimes)
{
    start();
    navigator().pushNamed("/home");
    auto &profile = locator.get<ProfileViewModel>();
    profile.openChangePassword();
    QQuickItem *change = page("ChangePasswordPage");
    ASSERT_NE(change, nullptr);
    // Bare field names: error() adds "_error" to them, while the inputs carry "_input".
    const QStringList fields {"current_password", "new_password", "new_password_confirm"};
    const QString empty = keyboardPagesTr("valid_passworrd_message");
    EXPECT_TRUE(test::waitUntil([&] {
        return errors(change, fields) == QStringList {empty, empty, empty};
    })) << "every empty field shows its message on opening";

    ASSERT_TRUE(driver.tap(change, "new_password_input"));
    driver.typeText("a");
    driver.pressKey(Qt::Key_Backspace);
    EXPECT_EQ(errors(change, fields), (QStringList {empty, empty, empty})) << "typed, then cleared";
    driver.pressKey(Qt::Key_Tab);
    driver.typeText("Yeni1234");
    // The new password is still empty and the confirmation is "Yeni1234", so the confirmation's
    // message changes from the empty one to the mismatch.
    EXPECT_EQ(errors(change, fields),
              (QStringList {empty, empty, keyboardPagesTr("password_not_match_message")}));
    driver.pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    driver.typeText("Yeni1234");
    // Only the new password was typed in this step, yet the confirmation's message goes as well:
    // its check runs again when the other field changes.
    EXPECT_EQ(errors(change, fields), (QStringList {empty, {}, {}}))
        << "the confirmation follows the new password";

    // Leaves with both fields filled, so the page opened next shows whether old values or messages
    // were carried over.
    driver.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/home"));
    profile.openChangePassword();
    change = page("ChangePasswordPage");
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(test::waitUntil([&] {
        return errors(change, fields) == QStringList {empty, empty, empty};
    })) << "a new page shows the messages of its empty fields again";
    ASSERT_TRUE(driver.tap(change, "current_password_input"));
    // Announced before the Enter that brings it up.
    expectError(keyboardPagesTr("required_fields_error"));
    driver.pressKey(Qt::Key_Return);
    EXPECT_EQ(errors(change, fields), (QStringList {empty, empty, empty}))
        << "Enter in the untouched form tries to save, and the messages stay";
    EXPECT_EQ(snackbars().message(), keyboardPagesTr("required_fields_error"));
    // The save stopped at the form's check and never reached the backend.
    EXPECT_TRUE(backend.requestsTo("POST", "/api/app/user-profile/change-password").empty());

    profile.openResetPassword();
    QQuickItem *reset = page("ResetPasswordPage");
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return error(reset, "email") == required; }))
        << "the empty address shows its message on opening";
    waitForIdle();
    ASSERT_TRUE(driver.tap(reset, "nextStepButton"));
    EXPECT_EQ(error(reset, "email"), required)
        << "continuing with the untouched form keeps its message";
    EXPECT_TRUE(
        backend.requestsTo("POST", "/api/app/user-profile/send-reset-password-token").empty());
}

// Wherever Tab stops, the user sees it: on the onboarding page from its start to "Geç", and
// round the login page's whole chain.
TEST_F(KeyboardPagesTest, EveryTabStopOfOnboardingAndLoginCanBeSeen)
{
    start();
    QStringList unseen;
    // The limit of 30 keeps a broken chain from looping for ever. The focus is tested before each
    // Tab, so the skip button's own stop is still checked for being seen before the loop ends.
    for (int i = 0; i < 30 && driver.focusedName() != "skipButton"; ++i) {
        driver.pressKey(Qt::Key_Tab);
        if (const QString why = driver.unseenFocus(); !why.isEmpty())
            unseen << why;
    }
    EXPECT_EQ(driver.focusedName(), "skipButton");
    EXPECT_TRUE(unseen.isEmpty()) << "before skip: " << unseen.join("; ").toStdString();

    unseen.clear();
    openLoginPage();
    // Skip must be gone before the walk, or it could still turn up among the login page's stops.
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("skipButton"); }));
    ASSERT_TRUE(driver.tap("email_input"));
    int stops = 0;
    // The walk starts and ends on the e-mail field, so the first Tab has to come before the test;
    // a plain while loop would end without a step.
    do {
        driver.pressKey(Qt::Key_Tab);
        if (const QString why = driver.unseenFocus(); !why.isEmpty())
            unseen << why;
    } while (++stops < 30 && driver.focusedName() != "email_input");
    EXPECT_EQ(driver.focusedName(), "email_input") << "Tab comes round to the e-mail field";
    EXPECT_TRUE(unseen.isEmpty()) << "on the login page: " << unseen.join("; ").toStdString();
}

// Skip hides itself on the login page, pressed from the keyboard or with the mouse: the keyboard
// goes on to the login page's first field, where it can be seen and typing reaches it.
TEST_F(KeyboardPagesTest, SkipHandsTheKeyboardOnToTheLoginPage)
{
    start();
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "with the mouse" : "from the keyboard");
        if (mouse) {
            // The first run has left the pager on the login page with "ada" in the field. The
            // store is set back before the page is built anew, so that the new page opens at its
            // start with skip showing.
            locator.get<OnboardingStore>().setCurrentPage(0);
            navigator().pushNamedAndRemoveAll(QStringLiteral("/onboarding"));
            // A tap aims at a point, so the button must have stopped moving first.
            ASSERT_TRUE(driver.waitAtRest(driver.find("skipButton", 5s)));
            ASSERT_TRUE(driver.tap("skipButton"));
        } else {
            ASSERT_TRUE(driver.pressUntilFocused(Qt::Key_Tab, "skipButton", 30));
            driver.pressKey(Qt::Key_Return);
        }
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("skipButton"); }));
        EXPECT_TRUE(test::waitUntil([&] { return driver.focusedName() == "email_input"; }))
            << driver.focusedName().toStdString();
        // Once the pager has slid to the login page.
        EXPECT_TRUE(test::waitUntil([&] { return driver.unseenFocus().isEmpty(); }))
            << driver.unseenFocus().toStdString();
        driver.typeText("ada");
        EXPECT_EQ(driver.find("email_input")->property("text").toString(), "ada");
    }
}

// The registration's profile step left for the password step, by its continue button or by
// Enter in a field: the keyboard is in the password step's first field, not in the hidden step.
TEST_F(KeyboardPagesTest, TheRegistrationsNextStepHasTheKeyboardAtItsFirstField)
{
    // Set before start(), so that onboarding opens on the login page: the sign-up button is found
    // below without openLoginPage().
    savePreferenceBool("onboarding_done", true);
    start();
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter in the last name" : "the continue button");
        navigator().pushNamedAndRemoveAll(QStringLiteral("/onboarding"));
        ASSERT_TRUE(driver.find("signUpToolsButton", 5s));
        waitForIdle();
        ASSERT_TRUE(driver.tap("signUpToolsButton"));
        ASSERT_TRUE(driver.waitAtRest(driver.find("signUpOptionsSheet", 5s)));
        ASSERT_TRUE(driver.tap("optionTile_register_without_company"));
        // The sheet stays under the page.
        QQuickItem *form = page("RegisterWithoutCompanyPage");
        ASSERT_TRUE(driver.waitAtRest(form));
        waitForIdle();
        // Only the two names are filled; this form's profile step can be left without the address
        // and the phone.
        ASSERT_TRUE(driver.tap(form, "name_input"));
        driver.typeText("Ada");
        driver.pressKey(Qt::Key_Tab);
        driver.typeText("Demir");
        if (enter) {
            driver.pressKey(Qt::Key_Return);
        } else {
            waitForIdle();
            ASSERT_TRUE(driver.tap(form, "nextStepButton"));
        }
        ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("password_input"); }));
        EXPECT_TRUE(test::waitUntil([&] { return driver.focusedName() == "password_input"; }))
            << driver.focusedName().toStdString();
        EXPECT_EQ(driver.unseenFocus(), QString());
        driver.typeText("x");
        EXPECT_EQ(driver.find("password_input")->property("text").toString(), "x");
        // The profile step is hidden by now, so the lookup has to take in hidden items. Had the
        // key gone to the old field, it would read "Demirx".
        EXPECT_EQ(driver.findAnyIn(form, "surname_input")->property("text").toString(), "Demir");
    }
}

// Reached as a user reaches it, from the login page's sign-up sheet, the registration form still
// walks its fields with Tab: the closed sheet keeps no hold on the keyboard.
TEST_F(KeyboardPagesTest, TabWalksTheRegistrationFormOpenedFromTheSignUpSheet)
{
    savePreferenceBool("onboarding_done", true);
    start();
    ASSERT_TRUE(driver.find("signUpToolsButton", 5s));
    waitForIdle();
    ASSERT_TRUE(driver.tap("signUpToolsButton"));
    ASSERT_TRUE(driver.waitAtRest(driver.find("signUpOptionsSheet", 5s)));
    ASSERT_TRUE(driver.tap("optionTile_new_sign_up"));
    QQuickItem *form = page("RegisterPage");
    ASSERT_NE(form, nullptr);
    // The page can be there while the sheet is still closing, so the walk waits until no modal is
    // left that could hold the keyboard.
    ASSERT_TRUE(test::waitUntil([&] { return serviceLocator().get<ModalStack>().count() == 0; }));
    waitForIdle();
    ASSERT_TRUE(driver.tap(form, "name_input"));
    EXPECT_EQ(tabStops(3),
              (QStringList {"name_input", "surname_input", "email_input", "cellphone_input"}));
}

// A registration's password step reached by Enter in the last field of a filled profile step or
// on its focused continue button: the keyboard is in the password, where typing reaches, and a
// second Enter does not submit.
TEST_F(KeyboardPagesTest, EnterInAFilledProfileStepHandsTheKeyboardToThePassword)
{
    savePreferenceBool("onboarding_done", true);
    start();
    struct Case
    {
        const char *tile;
        const char *page;
        // Values in the form's Tab order, one for each field of the profile step; the form with a
        // code begins with that code.
        QStringList typed;
    };
    const Case cases[] = {
        {"optionTile_register_without_company",
         "RegisterWithoutCompanyPage",
         {"Ada", "Demir", "ada@example.com", "05321234567"}},
        {"optionTile_register_with_code",
         "RegisterWithCodePage",
         {"DAVET1", "Ada", "Demir", "ada@example.com", "05321234567"}},
    };
    // Each form runs twice, first with Enter in its last field, then with Enter on the continue
    // button.
    for (const auto &[c, byButton] : {std::pair {cases[0], false}, std::pair {cases[0], true},
                                      std::pair {cases[1], false}, std::pair {cases[1], true}}) {
        SCOPED_TRACE(std::string(c.page)
                     + (byButton ? ", Enter on continue" : ", Enter in a field"));
        navigator().pushNamedAndRemoveAll(QStringLiteral("/onboarding"));
        ASSERT_TRUE(driver.find("signUpToolsButton", 5s));
        waitForIdle();
        ASSERT_TRUE(driver.tap("signUpToolsButton"));
        ASSERT_TRUE(driver.waitAtRest(driver.find("signUpOptionsSheet", 5s)));
        ASSERT_TRUE(driver.tap(QString::fromLatin1(c.tile)));
        QQuickItem *form = page(QString::fromLatin1(c.page));
        ASSERT_TRUE(driver.waitAtRest(form));
        waitForIdle();
        // No field is tapped here: the page gives its first field the focus by itself, and typing
        // before that would be lost.
        ASSERT_TRUE(test::waitUntil([&] { return !driver.focusedName().isEmpty(); }));
        // The first value goes into the field that already has the focus, and no Tab follows the
        // last one, so the Enter below falls in the last field unless the button is focused first.
        for (qsizetype i = 0; i < c.typed.size(); ++i) {
            if (i > 0)
                driver.pressKey(Qt::Key_Tab);
            driver.typeText(c.typed[i]);
        }
        waitForIdle();
        if (byButton) {
            ASSERT_TRUE(driver.pressUntilFocused(Qt::Key_Tab, "nextStepButton"));
        }
        driver.pressKey(Qt::Key_Return);
        ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("password_input"); }));
        waitForIdle();
        EXPECT_TRUE(test::waitUntil([&] { return driver.focusedName() == "password_input"; }))
            << driver.focusedName().toStdString();
        driver.typeText("x");
        EXPECT_EQ(driver.find("password_input")->property("text").toString(), "x");
        // Counts requests of every kind, so a submit would show whichever address it went to.
        const auto posts = backend.requests().size();
        driver.pressKey(Qt::Key_Return);
        // Gives a submit the time to run; checking straight after the key could miss a request
        // sent a moment later.
        waitForIdle();
        EXPECT_TRUE(driver.isShown("password_input")) << "a second Enter left the step";
        EXPECT_EQ(backend.requests().size(), posts) << "a second Enter submitted";
    }
}
