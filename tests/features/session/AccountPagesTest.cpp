#include "app/Bootstrap.h"
#include "features/session/ProfileViewModel.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/TapThrottle.h"
#include "tests/app/AppStartFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/forms/FormHelper.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

QString accountPagesTr(const char *key)
{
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
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(
            test::waitUntil([&] { return navigator().currentRoute() == "/onboarding"; }, 10s));
    }
    void TearDown() override
    {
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
        test::waitUntil([&] { return (found = item(name)) != nullptr; });
        return found;
    }
    QQuickItem *inPage(QQuickItem *page, const QString &name)
    {
        return test::PageDriver::findAnyIn(page, name);
    }
    int currentStep(QQuickItem *page)
    {
        return inPage(page, "multiStepForm")->property("currentIndex").toInt();
    }
    void type(QQuickItem *page, const QString &field, const QString &text)
    {
        ASSERT_TRUE(driver.retypeInto(page, field + "_input", text))
            << "no field on screen: " << field.toStdString();
    }
    QString error(QQuickItem *page, const QString &field)
    {
        QQuickItem *text = inPage(page, field + "_error");
        return text && text->isVisible() ? text->property("text").toString() : QString();
    }
    // A tap as a user makes it after the button's throttle has let go of the previous one.
    void tap(QQuickItem *page, const QString &name)
    {
        ASSERT_TRUE(test::waitUntil([] {
            return !TapThrottle::buttons().isBusy() && !TapThrottle::stepper().isBusy()
                && !TapThrottle::saveBar().isBusy();
        }));
        ASSERT_TRUE(driver.tap(page, name)) << "nothing to tap: " << name.toStdString();
    }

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
    EXPECT_FALSE(inPage(reset, "nextStepButton")->property("disabled").toBool());

    struct Case
    {
        const char *password;
        const char *confirm;
        const char *passwordError;
        const char *confirmError;
    };
    const Case cases[] = {
        {"Yeni1234", "Yeni12", "", "password_not_match_message"},
        {"Yeni1", "Yeni1", "min_password_length", "min_password_length"},
        {"1234567890123456789012345", "1234567890123456789012345", "max_password_length",
         "max_password_length"},
        {"", "", "valid_passworrd_message", "valid_passworrd_message"},
        {"Yeni1234", "Yeni1234", "", ""},
    };
    for (const auto &c : cases) {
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
    ASSERT_TRUE(test::awaitTask(profile.sendPasswordResetToken()));

    profile.openResetPassword();
    QQuickItem *reset = page("ResetPasswordPage");
    ASSERT_NE(reset, nullptr);
    type(reset, "email", "ayse@example.com");
    EXPECT_TRUE(inPage(reset, "nextStepButton")->property("disabled").toBool());
    EXPECT_TRUE(inPage(reset, "retryCountdown")->isVisible());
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
    expectError(accountPagesTr("required_fields_error"));
    tap(change, "saveButton");
    EXPECT_EQ(snackbars().message(), accountPagesTr("required_fields_error"));
    EXPECT_EQ(error(change, "new_password_confirm"), accountPagesTr("password_not_match_message"));
    EXPECT_TRUE(backend.requestsTo("POST", "/api/app/user-profile/change-password").empty());

    type(change, "new_password_confirm", "Yeni1234");
    tap(change, "saveButton");
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/home"; }));
    EXPECT_EQ(backend.requestsTo("POST", "/api/app/user-profile/change-password").size(), 1u);
}

TEST_F(AccountPagesTest, ProfileOpensWithTheUsersDetailsAndOffersPasswordAndDeletion)
{
    backend.onJson("GET", "/api/app/user-profile/user-details",
                   R"({"status":{"success":true},"data":{"firstName":"Ayşe","lastName":"Kaya",)"
                   R"("cellPhone":"05321234567","email":"ayse@example.com"}})");
    navigator().pushNamed("/home");
    locator.get<ProfileViewModel>().openProfile();
    QQuickItem *profile = page("ProfilePage");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(inPage(profile, "first_name_input")->property("text"), "Ayşe");
    EXPECT_EQ(inPage(profile, "email_input")->property("text"), "ayse@example.com");
    driver.waitUntilStill();
    const QImage shot = static_cast<QQuickWindow *>(shell.window.get())->grabWindow();
    ASSERT_FALSE(shot.isNull());
    QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
    ASSERT_TRUE(shot.save(QStringLiteral(BRANTEL_SCREENSHOT_DIR "/profile.png")));

    type(profile, "first_name", "");
    EXPECT_FALSE(error(profile, "first_name").isEmpty()) << "the profile checks on every change";

    tap(profile, "profileSettingsButton");
    ASSERT_TRUE(test::waitUntil([&] { return item("optionTile_delete_user_account"); }));
    EXPECT_NE(item("optionTile_change_password"), nullptr);
    locator.get<ProfileViewModel>().confirmAccountDeletion();
    ASSERT_TRUE(test::waitUntil([&] { return item("countdownConfirmDialog"); }));
    EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 1)
        << "the sheet closed before the dialog opened";
    EXPECT_EQ(navigator().currentRoute(), "/profile");
}

TEST_F(AccountPagesTest, RegisterProfileStepChecksEachFieldAndFillsTheCompanyUntilLeft)
{
    // A step left with a field missing is refused with the error of every form.
    expectError(accountPagesTr("required_fields_error"));
    navigator().pushNamed("/register");
    QQuickItem *registerPage = page("RegisterPage");
    ASSERT_NE(registerPage, nullptr);
    const QString required = QStringLiteral("Bu alan boş olamaz.");
    const QString length11 = QStringLiteral("Değerin uzunluğu 11 olmalıdır.");
    struct Case
    {
        const char *field;
        const char *typed;
        QString expected;
    };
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
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(currentStep(registerPage), 0)
                << "an invalid profile step is not left: " << c.field;
        }
    }
    ASSERT_EQ(currentStep(registerPage), 1);
    EXPECT_EQ(inPage(registerPage, "company_owner_name_input")->property("text"), "Ayşe");
    EXPECT_EQ(inPage(registerPage, "company_email_input")->property("text"), "ayse@example.com");
    EXPECT_EQ(inPage(registerPage, "company_phone_input")->property("text"), "05321234567");

    type(registerPage, "company_partner_code", "ab c1x");
    EXPECT_EQ(inPage(registerPage, "company_partner_code_input")->property("text"), "ABC1X");

    tap(registerPage, "previousStepButton");
    ASSERT_EQ(currentStep(registerPage), 0);
    type(registerPage, "name", "Ayten");
    EXPECT_EQ(inPage(registerPage, "company_owner_name_input")->property("text"), "Ayşe")
        << "once the profile step was left, the company keeps the earlier owner";
}

TEST_F(AccountPagesTest, RegisterWithCodeShowsNoConsentStep)
{
    // A step left with a field missing is refused with the error of every form.
    expectError(accountPagesTr("required_fields_error"));
    navigator().pushNamed("/register-with-code");
    QQuickItem *codePage = page("RegisterWithCodePage");
    ASSERT_NE(codePage, nullptr);
    EXPECT_EQ(inPage(codePage, "kvkkConsentStep"), nullptr);
    tap(codePage, "nextStepButton");
    EXPECT_EQ(error(codePage, "code"), QStringLiteral("Bu alan boş olamaz."));

    navigator().pushNamedAndRemoveAll("/register-without-company");
    QQuickItem *plainPage = page("RegisterWithoutCompanyPage");
    ASSERT_NE(plainPage, nullptr);
    tap(plainPage, "nextStepButton");
    EXPECT_EQ(currentStep(plainPage), 1)
        << "this road checks its profile step only when it completes";
    EXPECT_TRUE(test::waitUntil([&] { return inPage(plainPage, "kvkkConsentStep"); }));
}
