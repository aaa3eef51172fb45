#include "features/session/ProfileViewModel.h"
#include "platform/ServiceLocator.h"
#include "shell/LoadingOverlay.h"
#include "shell/MessageStore.h"
#include "tests/features/session/SessionFixture.h"
#include "tests/support/SecondForm.h"

#include <QStringList>

#include <functional>
#include <utility>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString formSavesDetailsPath = QStringLiteral("/api/app/user-profile/change-user-details");
const QString formSavesUserPath = QStringLiteral("/api/app/user-profile/user-details");

// A password form, which no read follows: opened (0 or 1) wherever the user is and typed into,
// its save taps "Kaydet"; `typed` tells what the form holds now.
struct PasswordForm
{
    const char *name;
    QString path;
    QStringList onForm;
    QStringList onList;
    std::function<void()> open;
    std::function<void(const QString &)> type;
    std::function<QString()> typed;
    std::function<void()> submit;
    QString success;
};

// The account's forms whose saves the loading overlay does not guard (it shows after a wait): the
// user may leave a form while its save waits and open it again.
class SessionFormSavesTest : public test::SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        navigator().setRoutes({{"/home", {}},
                               {"/login", {}},
                               {"/profile", {}},
                               {"/change-password", {}},
                               {"/reset-password", {}}},
                              {"/error", {}});
        auth().setTokenResponse(TokenResponse("a1", "Bearer", 3600, "r"));
        storeToken(*auth().tokenResponse());
        navigator().pushNamedAndRemoveAll("/home");
        backend.onJson("GET", formSavesUserPath,
                       R"({"status":{"success":true},"data":{"id":"u1","firstName":"Ayşe",)"
                       R"("lastName":"Kaya","cellPhone":"05321234567",)"
                       R"("email":"ayse@example.com","emailConfirmed":true}})");
        QObject::connect(&messages(), &MessageStore::messageChanged, &messages(), [this] {
            if (!messages().message().isEmpty())
                shown.append(messages().message());
        });
    }

    ProfileViewModel &profile() { return locator.get<ProfileViewModel>(); }
    MessageStore &messages() { return locator.get<MessageStore>(); }

    // A password form left while its change waits, and opened again: two taps of one opening
    // send one request, and the new opening's own goes out while the first waits. The first
    // answer, as the case says, neither shows its success over the form opened again nor forgets
    // what was typed there; the second answer closes that form with its own.
    void savePasswordFormTwice(const PasswordForm &f, test::FirstAnswer answer)
    {
        const QString first = QStringLiteral("Yeni1234");
        const QString second = QStringLiteral("Baska5678");
        FakeBackend::Reply held;
        held.noAnswer = true;
        const FakeBackend::Reply done = FakeBackend::json(R"({"status":{"success":true}})");
        using test::FirstAnswer;
        messages().reset();
        shown.clear();
        backend.clearRequests();
        const auto sent = [&] { return backend.requestsTo("POST", f.path); };
        const auto said
            = [&] { return test::waitUntil([&] { return shown.count(f.success) == 1; }); };
        backend.on("POST", f.path, answer == FirstAnswer::OnTime ? done : held);
        f.open();
        f.type(first);
        f.submit();
        f.submit();
        if (answer == FirstAnswer::OnTime) {
            ASSERT_TRUE(said());
            ASSERT_EQ(sent().size(), 1u) << "one request for two taps";
            EXPECT_EQ(navigator().stackNames(), f.onList);
            messages().reset();
            shown.clear();
        } else {
            ASSERT_TRUE(test::waitUntil([&] { return sent().size() == 1; }));
        }
        EXPECT_TRUE(sent()[0].body.contains(first.toUtf8()));
        f.open();
        ASSERT_EQ(navigator().stackNames(), f.onForm);
        f.type(second);
        if (answer != FirstAnswer::MovedOn && answer != FirstAnswer::OnTime) {
            f.submit();
            ASSERT_TRUE(test::waitUntil([&] { return sent().size() == 2; }))
                << "the form opened again sends its own while the first waits";
        }
        if (answer != FirstAnswer::OnTime) {
            // The first answer ends its save; the second's, if sent, still waits.
            const int waiting = answer == FirstAnswer::MovedOn ? 0 : 1;
            ASSERT_EQ(backend.answerHeld("POST", f.path,
                                         answer == FirstAnswer::Failed
                                             ? FakeBackend::refused("Şifre değiştirilemedi")
                                             : done,
                                         1),
                      1u);
            ASSERT_TRUE(test::waitUntil(
                [&] { return serviceLocator().get<LoadingOverlay>().running() == waiting; }));
            if (answer == FirstAnswer::Failed) {
                EXPECT_TRUE(shown.contains("Şifre değiştirilemedi")) << "its own failure";
            }
            EXPECT_FALSE(shown.contains(f.success)) << shown.join(" | ").toStdString();
            EXPECT_EQ(navigator().stackNames(), f.onForm) << "the form opened again stays";
            EXPECT_EQ(f.typed(), second) << "what was typed there stays";
        }
        backend.on("POST", f.path, done);
        if (answer == FirstAnswer::Late || answer == FirstAnswer::Failed)
            ASSERT_EQ(backend.answerHeld("POST", f.path, done), 1u);
        else
            f.submit();
        ASSERT_TRUE(said()) << "the second form's own success";
        ASSERT_EQ(sent().size(), 2u) << "one request a form";
        EXPECT_TRUE(sent()[1].body.contains(second.toUtf8())) << sent()[1].body.toStdString();
        EXPECT_EQ(navigator().stackNames(), f.onList) << "it closes with its own answer";
        EXPECT_TRUE(f.typed().isEmpty()) << "its own answer forgets what was typed";
        ASSERT_TRUE(test::waitUntilSettled());
    }

    // Every message shown since the last form's save began.
    QStringList shown;
};

} // namespace

// A form left while its save waits, and opened again: its new opening's save goes out, and each
// answer tells of its own opening only. The first answer shows no success over the form opened
// again and still reads the user in after the profile's save; the second answer closes the form
// with its own.
TEST_F(SessionFormSavesTest, ASecondFormSendsItsOwnSaveWhileTheFirstWaits)
{
    const auto profileForm = [this](int n) {
        navigator().pushNamedAndRemoveAll("/home");
        profile().openProfile();
        EXPECT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/profile"; }));
        const QString phone
            = n == 0 ? QStringLiteral("05329998877") : QStringLiteral("05441112233");
        profile().userDetails()->setCellPhone(phone);
        return phone.toUtf8();
    };
    const auto form = test::formSaves(
        shown, [this] { messages().reset(); }, FakeBackend::json(R"({"status":{"success":true}})"),
        FakeBackend::refused("Kayıt reddedildi"), QStringLiteral("Kayıt reddedildi"));
    const test::SecondFormRow forms[] = {
        {"the profile",
         form(
             "POST", formSavesDetailsPath, formSavesUserPath, {"/home"}, profileForm,
             [this] { profile().saveUserDetails(); }, "user_details_updated")},
    };
    test::saveTwoFormsOfEach(backend, navigator(), forms);
    // The password forms are read by nothing after their save: the road waits for the answer's
    // end instead.
    const PasswordForm passwordForms[] = {
        {"the password change",
         QStringLiteral("/api/app/user-profile/change-password"),
         {"/home", "/profile", "/change-password"},
         {"/home", "/profile"},
         [this] {
             navigator().pushNamedAndRemoveAll("/home");
             navigator().pushNamed("/profile");
             profile().openChangePassword();
         },
         [this](const QString &password) {
             profile().passwordChange()->setCurrentPassword("Eski1234");
             profile().passwordChange()->setNewPassword(password);
             profile().passwordChange()->setNewPasswordConfirm(password);
         },
         [this] { return profile().passwordChange()->newPassword(); },
         [this] { profile().submitPasswordChange(); },
         "password_change_success"},
        {"the password reset",
         QStringLiteral("/api/app/user-profile/reset-password"),
         {"/login", "/reset-password"},
         {"/login"},
         [this] {
             navigator().pushNamedAndRemoveAll("/login");
             profile().openResetPassword();
         },
         [this](const QString &password) {
             profile().passwordReset()->setEmail("ayse@example.com");
             profile().passwordReset()->setToken("482913");
             profile().passwordReset()->setPassword(password);
             profile().passwordReset()->setPasswordConfirm(password);
         },
         [this] { return profile().passwordReset()->password(); },
         [this] { profile().submitPasswordReset(); },
         "password_reset_success"},
    };
    for (const PasswordForm &f : passwordForms)
        for (const auto &[caseName, answer] : test::firstAnswerCases) {
            SCOPED_TRACE(std::string(f.name) + ", answered " + caseName);
            ASSERT_NO_FATAL_FAILURE(savePasswordFormTwice(f, answer));
        }
}
