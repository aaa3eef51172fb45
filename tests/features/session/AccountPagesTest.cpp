/*
 * Runs the profile, password, registration and onboarding pages in the application's own window
 * and checks what a user would see, down to the colours drawn. Each test starts on the onboarding
 * route after a full bootstrap, opens its page through the navigator or the profile view model and
 * then works on items found by name. The parts of a form field share the field's name with an
 * ending such as _input, _error or _label. Replies are registered before the step that asks for
 * them. Tests that measure pixels first wait until the window is still, so they do not measure a
 * running transition.
 */
#include "app/Bootstrap.h"
#include "features/session/KvkkViewModel.h"
#include "features/session/ProfileViewModel.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/TapThrottle.h"
#include "tests/app/AppStartFixture.h"
#include "tests/features/session/KvkkFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/forms/FormHelper.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// Half the side of the square at a dot's middle that lies inside even the smaller dots.
constexpr qreal dotMiddleHalfSide = 3;

QString accountPagesTr(const char *key)
{
    // An empty key gives an empty string, the same as error() gives for a field without a message,
    // so a table can write "" for "no error". The key must not be null, since its first character
    // is read.
    return *key ? KitLocale::translate(QString::fromLatin1(key)) : QString();
}

// The account pages in the real window, from the login page on.
class AccountPagesTest : public test::AppStartFixture
{
protected:
    void SetUp() override
    {
        AppStartFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        // Home, under these pages, checks the consents; the service gives no token here, so
        // no refusal of it can cover the page's own message.
        backend.onJson("POST", "/consent/getToken", R"({"token":null})");
        // Both routes above are in place before this starts. The wait after it is separate,
        // because the finished bootstrap alone does not say that the first page's route has been
        // reached.
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(
            test::waitUntil([&] { return navigator().currentRoute() == "/onboarding"; }, 10s));
    }
    void TearDown() override
    {
        // A test may end with a sheet or dialog still open; it is closed before the base fixture
        // tears down the rest.
        serviceLocator().get<ModalStack>().closeAll();
        AppStartFixture::TearDown();
    }

    // Reads go through the whole visual tree (a hidden error text, a step not shown); taps and
    // typing reach only what is on screen, through real input events.
    QQuickItem *item(const QString &name)
    {
        return test::PageDriver::findAnyIn(shell.window->rootObject(), name);
    }
    QQuickItem *page(const QString &name)
    {
        QQuickItem *found = nullptr;
        // The pointer is taken inside the condition, so what is returned is the item that ended
        // the wait. When the time runs out it is null, which is why callers check it before they
        // use the page.
        test::waitUntil([&] { return (found = item(name)) != nullptr; });
        return found;
    }
    QQuickItem *inPage(QQuickItem *page, const QString &name)
    {
        return test::PageDriver::findAnyIn(page, name);
    }
    int currentStep(QQuickItem *page)
    {
        // Steps count from 0. Only for pages that hold a multiStepForm, as the result of the
        // search is used directly.
        return inPage(page, "multiStepForm")->property("currentIndex").toInt();
    }
    void type(QQuickItem *page, const QString &field, const QString &text)
    {
        // Replaces what the field held, so an empty text clears it. The assertion ends this helper
        // if the field cannot be reached on screen.
        ASSERT_TRUE(driver.retypeInto(page, field + "_input", text))
            << "no field on screen: " << field.toStdString();
    }
    QString error(QQuickItem *page, const QString &field)
    {
        QQuickItem *text = inPage(page, field + "_error");
        // A hidden message counts as none, even if its item still holds an old text, and so does a
        // field that has no error item.
        return text && text->isVisible() ? text->property("text").toString() : QString();
    }
    // A tap as a user makes it after the button's throttle has let go of the previous one.
    void tap(QQuickItem *page, const QString &name)
    {
        // The throttles are shared by all pages, so a tap right after another one could be
        // swallowed. All three are waited for, since a button may belong to any of them.
        ASSERT_TRUE(test::waitUntil([] {
            return !TapThrottle::buttons().isBusy() && !TapThrottle::stepper().isBusy()
                && !TapThrottle::saveBar().isBusy();
        }));
        ASSERT_TRUE(driver.tap(page, name)) << "nothing to tap: " << name.toStdString();
    }

    // Ayşe Kaya's profile over home.
    QQuickItem *openProfile()
    {
        // Set before the profile opens, since the page shows these details from the start.
        backend.onJson("GET", "/api/app/user-profile/user-details",
                       R"({"status":{"success":true},"data":{"firstName":"Ayşe",)"
                       R"("lastName":"Kaya","cellPhone":"05321234567",)"
                       R"("email":"ayse@example.com"}})");
        // Home lies under the profile, as it does for a signed-in user. The page returned may be
        // null, so callers check it.
        navigator().pushNamed("/home");
        locator.get<ProfileViewModel>().openProfile();
        return page("ProfilePage");
    }
    // How far apart two colours are, the differences of their channels added up.
    static int colourDistance(const QColor &a, const QColor &b)
    {
        // Ranges from 0 to 765 and ignores alpha. From (61, 36, 161) to white it is 194 + 219 + 94
        // = 507.
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
            + std::abs(a.blue() - b.blue());
    }

    // The window is fetched at each use, because this member is initialised before SetUp has run
    // and there is no window yet.
    test::PageDriver driver {[this] { return static_cast<QQuickWindow *>(shell.window.get()); }};
};

} // namespace

TEST_F(AccountPagesTest, ResetPasswordStepsThroughTheCodeAndTheNewPassword)
{
    backend.onJson("POST", "/api/app/user-profile/send-reset-password-token",
                   R"({"status":{"success":true},"data":{"email":"ayse@example.com",)"
                   R"("nextTryInMinutes":2}})");
    backend.onJson("POST", "/api/app/user-profile/reset-password",
                   R"({"status":{"success":true}})");
    locator.get<ProfileViewModel>().openResetPassword();
    QQuickItem *reset = page("ResetPasswordPage");
    ASSERT_NE(reset, nullptr);

    type(reset, "email", "ayse@example.com");
    EXPECT_TRUE(error(reset, "email").isEmpty());
    tap(reset, "nextStepButton");
    ASSERT_TRUE(test::waitUntil([&] { return currentStep(reset) == 1; }));
    // The reply asks for two minutes before another code is sent. That wait must not hold up the
    // step on which the code is typed in.
    EXPECT_FALSE(inPage(reset, "nextStepButton")->property("disabled").toBool());

    struct Case
    {
        const char *password;
        const char *confirm;
        const char *passwordError;
        const char *confirmError;
    };
    // The rows go from a mismatch, told only at the second field, to five characters, twenty-five
    // characters and nothing, which are told at both fields although the two texts agree. The
    // valid pair comes last because it stays in the fields and is what gets sent below.
    const Case cases[] = {
        {"Yeni1234", "Yeni12", "", "password_not_match_message"},
        {"Yeni1", "Yeni1", "min_password_length", "min_password_length"},
        {"1234567890123456789012345", "1234567890123456789012345", "max_password_length",
         "max_password_length"},
        {"", "", "valid_passworrd_message", "valid_passworrd_message"},
        {"Yeni1234", "Yeni1234", "", ""},
    };
    for (const auto &c : cases) {
        // Both fields are filled before either message is read, since the second is checked
        // against the first. There is no tap in the loop: the messages have to follow the typing.
        type(reset, "new_password", c.password);
        type(reset, "new_password_confirm", c.confirm);
        EXPECT_EQ(error(reset, "new_password"), accountPagesTr(c.passwordError)) << c.password;
        EXPECT_EQ(error(reset, "new_password_confirm"), accountPagesTr(c.confirmError))
            << c.confirm;
    }
    type(reset, "token", "482913");
    tap(reset, "nextStepButton");
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/onboarding"; }));
    const auto posts = backend.requestsTo("POST", "/api/app/user-profile/reset-password");
    ASSERT_EQ(posts.size(), 1u);
    // Compared as raw text, so the order of the keys counts here, and the email typed on the first
    // step has to be carried along to the last one.
    EXPECT_EQ(posts.front().body,
              R"({"email":"ayse@example.com","password":"Yeni1234",)"
              R"("passwordConfirm":"Yeni1234","token":"482913"})");
    EXPECT_EQ(snackbars().message(), accountPagesTr("password_reset_success"));
}

TEST_F(AccountPagesTest, ResetCodeCountdownBlocksContinueForTheSameAddress)
{
    backend.onJson("POST", "/api/app/user-profile/send-reset-password-token",
                   R"({"status":{"success":true},"data":{"email":"ayse@example.com",)"
                   R"("nextTryInMinutes":2}})");
    auto &profile = locator.get<ProfileViewModel>();
    profile.setEmail(QStringLiteral("ayse@example.com"));
    // The code is asked for before the page exists, so the countdown is already running when the
    // page opens.
    ASSERT_TRUE(test::awaitTask(profile.sendPasswordResetToken()));

    profile.openResetPassword();
    QQuickItem *reset = page("ResetPasswordPage");
    ASSERT_NE(reset, nullptr);
    type(reset, "email", "ayse@example.com");
    EXPECT_TRUE(inPage(reset, "nextStepButton")->property("disabled").toBool());
    EXPECT_TRUE(inPage(reset, "retryCountdown")->isVisible());
    // The wait belongs to the address that got the code. Another address may go on at once,
    // although the two minutes are not over.
    type(reset, "email", "baska@example.com");
    EXPECT_FALSE(inPage(reset, "nextStepButton")->property("disabled").toBool());
}

TEST_F(AccountPagesTest, ChangePasswordSendsNothingWhileTheFormIsInvalid)
{
    backend.onJson("POST", "/api/app/user-profile/change-password",
                   R"({"status":{"success":true}})");
    navigator().pushNamed("/home");
    locator.get<ProfileViewModel>().openChangePassword();
    QQuickItem *change = page("ChangePasswordPage");
    ASSERT_NE(change, nullptr);

    type(change, "current_password", "Eski1234");
    type(change, "new_password", "Yeni1234");
    type(change, "new_password_confirm", "Yeni123");
    // Announced before the tap that brings the message up.
    expectError(accountPagesTr("required_fields_error"));
    tap(change, "saveButton");
    EXPECT_EQ(snackbars().message(), accountPagesTr("required_fields_error"));
    EXPECT_EQ(error(change, "new_password_confirm"), accountPagesTr("password_not_match_message"));
    EXPECT_TRUE(backend.requestsTo("POST", "/api/app/user-profile/change-password").empty());

    type(change, "new_password_confirm", "Yeni1234");
    tap(change, "saveButton");
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/home"; }));
    // One request over both taps: the refused first one sent nothing.
    EXPECT_EQ(backend.requestsTo("POST", "/api/app/user-profile/change-password").size(), 1u);
}

TEST_F(AccountPagesTest, ProfileOpensWithTheUsersDetailsAndOffersPasswordAndDeletion)
{
    QQuickItem *profile = openProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(inPage(profile, "first_name_input")->property("text"), "Ayşe");
    EXPECT_EQ(inPage(profile, "email_input")->property("text"), "ayse@example.com");
    // The page may still be moving in after it is found, and the picture should show it at rest.
    driver.waitUntilStill();
    const QImage shot = static_cast<QQuickWindow *>(shell.window.get())->grabWindow();
    ASSERT_FALSE(shot.isNull());
    // Saving an image does not create the directory it goes to, so it is made here; if it exists
    // already, nothing happens.
    QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
    ASSERT_TRUE(shot.save(QStringLiteral(BRANTEL_SCREENSHOT_DIR "/profile.png")));

    type(profile, "first_name", "");
    EXPECT_FALSE(error(profile, "first_name").isEmpty()) << "the profile checks on every change";

    tap(profile, "profileSettingsButton");
    ASSERT_TRUE(test::waitUntil([&] { return item("optionTile_delete_user_account"); }));
    EXPECT_NE(item("optionTile_change_password"), nullptr);
    // Called while the option sheet is still open, as a tap on its tile would be. One modal
    // afterwards means that the dialog took the sheet's place and does not lie on top of it.
    locator.get<ProfileViewModel>().confirmAccountDeletion();
    ASSERT_TRUE(test::waitUntil([&] { return item("countdownConfirmDialog"); }));
    EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 1)
        << "the sheet closed before the dialog opened";
    EXPECT_EQ(navigator().currentRoute(), "/profile");
}

// The onboarding's current step dot is filled in the main colour with a small light icon
// inside; the other dots are plain. Read from the drawn window, on the first page and after
// a move.
TEST_F(AccountPagesTest, OnboardingsCurrentDotCarriesASmallIcon)
{
    QQuickItem *onboarding = page("OnboardingPage");
    ASSERT_NE(onboarding, nullptr);
    // How many pixels in the middle of a dot stand out of its fill: the icon's strokes.
    const auto iconPixels = [&](int index, QColor fill) {
        QQuickItem *dot = inPage(onboarding, QStringLiteral("pageDot_%1").arg(index));
        // A dot that is not found gives -1, which fails both checks below: it is not above 0 and
        // not equal to 0.
        if (!dot)
            return -1;
        const QImage shot = static_cast<QQuickWindow *>(shell.window.get())->grabWindow();
        // The picture is measured in device pixels and the scene in logical ones, so each scene
        // coordinate is multiplied by this ratio before a pixel is read.
        const qreal ratio = shot.devicePixelRatio();
        const QPointF centre = dot->mapToScene(QPointF(dot->width() / 2, dot->height() / 2));
        // At a ratio of 1 this is 3, so the loops read a square of 7 by 7 pixels; at 2 it is 6 and
        // the square is 13 by 13.
        const int half = int(dotMiddleHalfSide * ratio);
        int standOut = 0;
        for (int y = int(centre.y() * ratio) - half; y <= int(centre.y() * ratio) + half; ++y) {
            for (int x = int(centre.x() * ratio) - half; x <= int(centre.x() * ratio) + half; ++x) {
                // The limit leaves out the soft edges and slight shades of the fill. The two fills
                // used below lie 177 + 201 + 82 = 460 apart, so a dot with the wrong fill stands
                // out in every pixel.
                if (colourDistance(shot.pixelColor(x, y), fill) > 120)
                    ++standOut;
            }
        }
        return standOut;
    };
    const QColor primary(0x3D, 0x24, 0xA1);
    const QColor plain(0xEE, 0xED, 0xF3);
    // The first round presses no key and the second presses Right twice, which leads from page 0
    // to page 2. The rounds build on each other: a further value would need only the difference in
    // key presses.
    for (int shown : {0, 2}) {
        SCOPED_TRACE(shown);
        for (int i = 0; i < shown; ++i)
            driver.pressKey(Qt::Key_Right);
        ASSERT_TRUE(driver.waitUntilStill());
        for (int index = 0; index < 4; ++index) {
            if (index == shown) {
                EXPECT_GT(iconPixels(index, primary), 0) << "no icon in the current dot";
            } else {
                EXPECT_EQ(iconPixels(index, plain), 0) << "dot " << index << " is not plain";
            }
        }
    }
}

// The consent sentence and its ticks stand in from the window's edge as far as the fields
// above them, on the profile page and on the registration's consent step. Read from the drawn
// window: the first column that holds ink.
TEST_F(AccountPagesTest, ConsentSentenceAndTicksStandInLikeTheFields)
{
    // Goes column by column from the window's own edge, not from the item's, but only through the
    // rows the item covers. Anything drawn further left in those rows therefore counts too. The
    // result is in logical pixels, like the field's position it is compared with.
    const auto leftmostInk = [&](QQuickItem *item) {
        const QImage shot = static_cast<QQuickWindow *>(shell.window.get())->grabWindow();
        const qreal ratio = shot.devicePixelRatio();
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        for (int x = 0; x < int(box.right() * ratio); ++x) {
            for (int y = int(box.top() * ratio); y < int(box.bottom() * ratio); ++y) {
                const QColor drawn = shot.pixelColor(x, y);
                // Ink is a pixel whose channels average below 200, a sum under 600. White has 765
                // and is background; a dark violet such as (61, 36, 161) has 258 and is ink.
                if (drawn.red() + drawn.green() + drawn.blue() < 3 * 200)
                    return x / ratio;
            }
        }
        // Without ink the result is -1, which fails the comparison with a field that stands in
        // from the edge.
        return -1.0;
    };
    const auto fieldLeft = [&](QQuickItem *page, const char *field) {
        // The label's left edge, mapped from the item's own origin to the scene, serves as the
        // edge of the field.
        return inPage(page, QString::fromLatin1(field) + "_label")->mapToScene(QPointF()).x();
    };

    QQuickItem *profile = openProfile();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(driver.waitUntilStill());
    const qreal profileLeft = fieldLeft(profile, "first_name");
    // Were the field at the window's edge, the check below would pass for a sentence placed
    // anywhere.
    ASSERT_GT(profileLeft, 4);
    // One pixel is allowed for soft glyph edges and rounding.
    EXPECT_GE(leftmostInk(inPage(profile, "kvkkConsentLinks")), profileLeft - 1);

    // The sign-up sheet loads the consents before the registration opens.
    navigator().pushNamedAndRemoveAll("/onboarding");
    // Replaces the empty token given in SetUp; here the consents themselves are needed, since the
    // tiles are built from them.
    backend.onJson("POST", "/consent/getToken", R"({"token":"consent-token"})");
    backend.onJson("POST", "/consent/getApp",
                   QByteArray::fromStdString(R"({"data":{"consent":[)"
                                             + test::KvkkFixture::consentJson(6, "Aydınlatma Metni")
                                             + "]}}"));
    test::awaitTask(locator.get<KvkkViewModel>().getAppConsents());
    navigator().pushNamedAndRemoveAll("/register-without-company");
    QQuickItem *plainPage = page("RegisterWithoutCompanyPage");
    ASSERT_NE(plainPage, nullptr);
    // The profile step is still empty, but this page lets it be left unchecked until the
    // registration is completed.
    tap(plainPage, "nextStepButton");
    ASSERT_EQ(currentStep(plainPage), 1);
    // The tile may come after the step has changed, so it is waited for before anything is
    // measured.
    ASSERT_TRUE(test::waitUntil([&] { return inPage(plainPage, "kvkkConsentTile0"); }));
    ASSERT_TRUE(driver.waitUntilStill());
    const qreal stepLeft = fieldLeft(plainPage, "password");
    for (const char *name : {"kvkkConsentTile0", "kvkkConsentLinks"}) {
        SCOPED_TRACE(name);
        QQuickItem *item = inPage(inPage(plainPage, "kvkkConsentStep"), name);
        ASSERT_NE(item, nullptr);
        EXPECT_GE(leftmostInk(item), stepLeft - 1);
    }
}

// The deletion of the account warns in the alert colour; the password change keeps the
// plain ink. Read from the drawn window.
TEST_F(AccountPagesTest, TheAccountDeletionTileDrawsItsIconInTheAlertColour)
{
    QQuickItem *profile = openProfile();
    ASSERT_NE(profile, nullptr);
    tap(profile, "profileSettingsButton");
    ASSERT_TRUE(test::waitUntil([&] { return item("optionTile_delete_user_account"); }));
    ASSERT_TRUE(driver.waitUntilStill());
    const QImage shot = static_cast<QQuickWindow *>(shell.window.get())->grabWindow();
    const qreal ratio = shot.devicePixelRatio();
    // How many pixels of the tile's icon are drawn close to the colour.
    const auto iconPixelsNear = [&](const char *tile, QColor colour) {
        QQuickItem *icon = inPage(item(QString::fromLatin1(tile)), "tileIcon");
        // A missing icon gives -1, so it cannot pass for one that has no pixel in the alert
        // colour.
        if (!icon)
            return -1;
        const QRectF box = icon->mapRectToScene(QRectF(0, 0, icon->width(), icon->height()));
        int near = 0;
        for (int y = int(box.top() * ratio); y < int(box.bottom() * ratio); ++y) {
            for (int x = int(box.left() * ratio); x < int(box.right() * ratio); ++x) {
                // Under 24 over three channels is about 8 for each, so only pixels drawn almost
                // exactly in the colour count and the blended edges drop out.
                if (colourDistance(shot.pixelColor(x, y), colour) < 24)
                    ++near;
            }
        }
        return near;
    };
    const QColor alert(0xDF, 0x4D, 0x79);
    EXPECT_GT(iconPixelsNear("optionTile_delete_user_account", alert), 5);
    EXPECT_EQ(iconPixelsNear("optionTile_change_password", alert), 0);
    // Shows that the second tile's icon is drawn at all; without this, the zero above could also
    // come from an empty icon.
    EXPECT_GT(iconPixelsNear("optionTile_change_password", QColor(0, 0, 0)), 5);
}

TEST_F(AccountPagesTest, RegisterProfileStepChecksEachFieldAndFillsTheCompanyUntilLeft)
{
    // A step left with a field missing is refused with the error of every form.
    expectError(accountPagesTr("required_fields_error"));
    navigator().pushNamed("/register");
    QQuickItem *registerPage = page("RegisterPage");
    ASSERT_NE(registerPage, nullptr);
    // Written out as the user reads them, not looked up by key like the other messages.
    const QString required = QStringLiteral("Bu alan boş olamaz.");
    const QString length11 = QStringLiteral("Değerin uzunluğu 11 olmalıdır.");
    struct Case
    {
        const char *field;
        const char *typed;
        QString expected;
    };
    // The order of the rows matters. Each field is tried with a bad value and then left with a
    // good one, so the fields before it are valid when its turn comes. A single space counts as
    // empty, and ten digits are refused where eleven are needed. Only after the last row is the
    // whole step valid.
    const Case cases[] = {
        {"name", "", required},
        {"name", "Ayşe", {}},
        {"surname", " ", required},
        {"surname", "Kaya", {}},
        {"email", "ayse@", accountPagesTr("please_type_valid_email")},
        {"email", "ayse@example.com", {}},
        {"cellphone", "0532123456", length11},
        {"cellphone", "05321234567", {}},
        {"password", "Gizli", accountPagesTr("min_password_length")},
        {"password", "Gizli123", {}},
        {"password_confirm", "Gizli12", accountPagesTr("password_not_match_message")},
        {"password_confirm", "Gizli123", {}},
    };
    for (const auto &c : cases) {
        type(registerPage, c.field, c.typed);
        tap(registerPage, "nextStepButton");
        EXPECT_EQ(error(registerPage, c.field), c.expected) << c.field << " = " << c.typed;
        // Checked only for the bad values: the last good one completes the step, and the form
        // moves on with that tap.
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(currentStep(registerPage), 0)
                << "an invalid profile step is not left: " << c.field;
        }
    }
    ASSERT_EQ(currentStep(registerPage), 1);
    // Leaving the profile step copied the name, email and phone into the company's own fields.
    EXPECT_EQ(inPage(registerPage, "company_owner_name_input")->property("text"), "Ayşe");
    EXPECT_EQ(inPage(registerPage, "company_email_input")->property("text"), "ayse@example.com");
    EXPECT_EQ(inPage(registerPage, "company_phone_input")->property("text"), "05321234567");

    // The field changes what is typed: the space is dropped and the letters become capitals, so
    // "ab c1x" turns into "ABC1X".
    type(registerPage, "company_partner_code", "ab c1x");
    EXPECT_EQ(inPage(registerPage, "company_partner_code_input")->property("text"), "ABC1X");

    tap(registerPage, "previousStepButton");
    ASSERT_EQ(currentStep(registerPage), 0);
    // The step was left once, so a later change of the name no longer reaches the company's
    // fields.
    type(registerPage, "name", "Ayten");
    EXPECT_EQ(inPage(registerPage, "company_owner_name_input")->property("text"), "Ayşe")
        << "once the profile step was left, the company keeps the earlier owner";
}

// A completion refused for empty fields shows their messages; filling a field in takes its
// message away at once, and emptying it again brings it back.
TEST_F(AccountPagesTest, RegistrationChecksAgainWhileEditingAfterAFailedCompletion)
{
    expectError(accountPagesTr("required_fields_error"));
    const QString required = QStringLiteral("Bu alan boş olamaz.");
    navigator().pushNamed("/register-without-company");
    QQuickItem *plainPage = page("RegisterWithoutCompanyPage");
    ASSERT_NE(plainPage, nullptr);
    EXPECT_EQ(error(plainPage, "name"), QString()) << "nothing is checked before a step change";
    // The empty profile step is left without a check; the errors come only with the second tap, on
    // the last step.
    tap(plainPage, "nextStepButton");
    ASSERT_EQ(currentStep(plainPage), 1);
    tap(plainPage, "nextStepButton"); // "Tamamla"
    // The refused completion leads back to the step that holds the empty fields, where their
    // messages can be seen.
    ASSERT_TRUE(test::waitUntil([&] { return currentStep(plainPage) == 0; }));
    ASSERT_EQ(error(plainPage, "name"), required);
    ASSERT_EQ(error(plainPage, "surname"), required);

    type(plainPage, "name", "Ayşe");
    EXPECT_EQ(error(plainPage, "name"), QString()) << "a filled field keeps its message";
    // The new check concerns the edited field; the message of the other empty field stays.
    EXPECT_EQ(error(plainPage, "surname"), required);
    type(plainPage, "name", "");
    EXPECT_EQ(error(plainPage, "name"), required);
}

TEST_F(AccountPagesTest, RegisterWithCodeShowsNoConsentStep)
{
    // A step left with a field missing is refused with the error of every form.
    expectError(accountPagesTr("required_fields_error"));
    navigator().pushNamed("/register-with-code");
    QQuickItem *codePage = page("RegisterWithCodePage");
    ASSERT_NE(codePage, nullptr);
    EXPECT_EQ(inPage(codePage, "kvkkConsentStep"), nullptr);
    // Unlike the page opened further down, this one checks its first step when Next is tapped, so
    // the empty code is told at once.
    tap(codePage, "nextStepButton");
    EXPECT_EQ(error(codePage, "code"), QStringLiteral("Bu alan boş olamaz."));

    navigator().pushNamedAndRemoveAll("/register-without-company");
    QQuickItem *plainPage = page("RegisterWithoutCompanyPage");
    ASSERT_NE(plainPage, nullptr);
    tap(plainPage, "nextStepButton");
    EXPECT_EQ(currentStep(plainPage), 1)
        << "this road checks its profile step only when it completes";
    // Finding the step here also proves the name searched for above, where the same search had to
    // find nothing.
    EXPECT_TRUE(test::waitUntil([&] { return inPage(plainPage, "kvkkConsentStep"); }));
}
