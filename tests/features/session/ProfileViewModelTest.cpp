/*
 * Drives the profile view models against a fake backend and checks what went out, which page is
 * open and what the snackbar says. A test queues an answer for a path, fills a form, then either
 * awaits the task itself or calls the void method a page would call and waits for its effect. The
 * two differ on failure: an awaited task throws and shows nothing, while the void call shows the
 * message. View models, navigator, snackbars and recorded requests live on through a test, so
 * loops over several cases clear them between rounds. The later tests run one shared table of
 * account writes through double taps, failed reads, page changes during the call and malformed
 * answers.
 */
#include "features/session/ProfileViewModel.h"
#include "features/session/QuickResendMailViewModel.h"
#include "features/session/UserStore.h"
#include "net/ApiClient.h"
#include "net/TransportError.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "tests/features/session/SessionFixture.h"
#include "tests/support/HeldPageWrite.h"
#include "tests/support/PageRoads.h"
#include "ui_kit/modals/ModalStack.h"

#include <boost/json.hpp>

#include <functional>
#include <map>
#include <utility>
#include <vector>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const char *const profilePath = "/api/app/user-profile";
// Success without a data part. That is enough for writes that need just a yes; the reset code
// request needs data and treats this answer as not sent.
const QByteArray profileViewModelOk = R"({"status":{"success":true}})";
// Queued with status 400 in these tests; the message inside is the text the snackbar is expected
// to show word for word.
const QByteArray refused = R"({"error":{"message":"Kod geçersiz"}})";

// Joins base and endpoint with a slash: profile("user-details") gives
// "/api/app/user-profile/user-details".
QString profile(const char *endpoint)
{
    return QString::fromLatin1(profilePath) + u'/' + QLatin1String(endpoint);
}

// The profile view models against the fake backend, signed in, with a page open on top of
// the home page.
class ProfileViewModelTest : public test::SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        navigator().setRoutes({{"/onboarding", {}},
                               {"/home", {}},
                               {"/profile", {}},
                               {"/reset-password", {}},
                               {"/change-password", {}},
                               {"/resend-mail-form", {}},
                               {test::otherPageRoute, {}}},
                              {"/error", {}});
        // The token is both set and stored, so the deletion test starts from a signed-in state and
        // its checks for a logged-out user and empty secrets mean something.
        auth().setTokenResponse(TokenResponse("a1", "Bearer", 3600, "r"));
        storeToken(*auth().tokenResponse());
        navigator().pushNamedAndRemoveAll("/home");
        // Default answer to the user read. Its e-mail is the address the account deletion sends,
        // and its names and phone fill the profile form; a test that needs a failing read queues
        // its own answer over this one.
        backend.onJson("GET", profile("user-details"),
                       R"({"status":{"success":true},"data":{"id":"u1","firstName":"Ayşe",)"
                       R"("lastName":"Kaya","cellPhone":"05321234567",)"
                       R"("email":"ayse@example.com","emailConfirmed":false}})");
    }
    // Open dialogs are closed before the base fixture takes its services down, since closing them
    // needs the modal stack.
    void TearDown() override
    {
        serviceLocator().get<ModalStack>().closeAll();
        SessionFixture::TearDown();
    }

    // Tests set a value through one call and read it through the next, so they rely on the locator
    // returning the same object each time.
    ProfileViewModel &vm() { return locator.get<ProfileViewModel>(); }

    // The one request to the path, its body read as JSON.
    boost::json::object bodyOf(const QString &method, const QString &path)
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. With no
        // request the check fails and an empty object comes back, which keeps front() off an empty
        // list; with several, the check fails and the first body is read.
        const auto requests = backend.requestsTo(method, path);
        EXPECT_EQ(requests.size(), 1u) << path.toStdString();
        if (requests.empty())
            return {};
        return boost::json::parse(requests.front().body.toStdString()).as_object();
    }
};

} // namespace

TEST_F(ProfileViewModelTest, ResetCodeStartsTheCountdownThatBlocksTheSameAddressOnly)
{
    // The two times differ on purpose for the check below: the code is valid for 3 minutes, the
    // next request is allowed after 2.
    backend.onJson("POST", profile("send-reset-password-token"),
                   R"({"status":{"success":true},"data":{"expireInMinutes":3,)"
                   R"("email":"ayse@example.com","nextTryInMinutes":2}})");
    vm().setEmail(QStringLiteral("ayse@example.com"));

    EXPECT_TRUE(test::awaitTask(vm().sendPasswordResetToken()));

    // The address travels in the query and the body stays empty. Full decoding makes the
    // comparison independent of how characters such as @ were escaped.
    const auto requests = backend.requestsTo("POST", profile("send-reset-password-token"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().query.queryItemValue("email", QUrl::FullyDecoded),
              "ayse@example.com");
    EXPECT_TRUE(requests.front().body.isEmpty());
    EXPECT_EQ(vm().passwordReset()->email(), "ayse@example.com");
    // The countdown comes from nextTryInMinutes, 2 * 60 = 120. Had it come from expireInMinutes,
    // it would be 180, whatever the property's name suggests.
    EXPECT_EQ(vm().expireInSeconds(), 120);
    EXPECT_EQ(vm().savedPasswordMail(), QString("ayse@example.com"));
    EXPECT_TRUE(vm().isTokenSent());
    EXPECT_TRUE(vm().cannotRetryRequest());
    EXPECT_EQ(snackbars().message(), "forgot_password_mail_sent");

    // The block holds while the countdown runs and the typed address equals the saved one. Typing
    // another address lifts it, and typing the first one again brings it back without a new
    // request.
    vm().setEmail(QStringLiteral("baska@example.com"));
    EXPECT_FALSE(vm().cannotRetryRequest()) << "another address lifts the block at once";
    vm().setEmail(QStringLiteral("ayse@example.com"));
    EXPECT_TRUE(vm().cannotRetryRequest());

    // One tick is enough to show that the countdown runs. The wait is for exactly 119, so it must
    // poll more often than the countdown moves on to 118.
    ASSERT_TRUE(test::waitUntil([&] { return vm().expireInSeconds() == 119; }, 2s));
}

TEST_F(ProfileViewModelTest, ResetCodeWithoutWaitTimeNeverBlocksAndTheCountdownStops)
{
    // The answer has no nextTryInMinutes, which counts as a wait of zero.
    backend.onJson("POST", profile("send-reset-password-token"),
                   R"({"status":{"success":true},"data":{"email":"ayse@example.com"}})");
    vm().setEmail(QStringLiteral("ayse@example.com"));
    EXPECT_TRUE(test::awaitTask(vm().sendPasswordResetToken()));
    // Zero is visible first and already does not block. The countdown then stops and the value
    // becomes empty, so this check has to come before the wait: zero means a countdown about to
    // stop, empty means none.
    EXPECT_EQ(vm().expireInSeconds(), 0);
    EXPECT_FALSE(vm().cannotRetryRequest());
    ASSERT_TRUE(test::waitUntil([&] { return !vm().isCountdownRunning(); }, 2s));
    EXPECT_EQ(vm().expireInSeconds(), std::nullopt);
}

TEST_F(ProfileViewModelTest, ResetCodeAnswerWithoutDataOrAFailureDoesNotMoveOn)
{
    vm().setEmail(QStringLiteral("ayse@example.com"));
    // The request succeeds, but without data there is no address or wait time to keep, so the task
    // returns false and the code does not count as sent.
    backend.onJson("POST", profile("send-reset-password-token"), profileViewModelOk);
    EXPECT_FALSE(test::awaitTask(vm().sendPasswordResetToken()));
    EXPECT_FALSE(vm().isTokenSent());
    EXPECT_FALSE(snackbars().isVisible()) << "an answer without data shows nothing";

    backend.onJson("POST", profile("send-reset-password-token"), refused, 400);
    EXPECT_THROW(test::awaitTask(vm().sendPasswordResetToken()), TransportError);
    EXPECT_FALSE(snackbars().isVisible()) << "the task passes the failure on unshown";
    // The same refusal through the void call: it returns before the answer is in, hence the wait,
    // and here the message does reach the snackbar.
    vm().askPasswordResetToken(QJSValue());
    ASSERT_TRUE(test::waitUntil([this] { return snackbars().message() == "Kod geçersiz"; }));
    EXPECT_FALSE(vm().isCountdownRunning());
}

TEST_F(ProfileViewModelTest, ResetPasswordSendsTheFormLeavesThePageAndForgetsThePasswords)
{
    navigator().pushNamed("/reset-password");
    backend.onJson("POST", profile("reset-password"), profileViewModelOk);
    vm().passwordReset()->setEmail("ayse@example.com");
    vm().passwordReset()->setToken("482913");
    vm().passwordReset()->setPassword("Yeni1234");
    vm().passwordReset()->setPasswordConfirm("Yeni1234");

    test::awaitTask(vm().resetPassword());

    const auto body = bodyOf("POST", profile("reset-password"));
    // Comparing the serialized text pins the order of the keys as well as their values. The token
    // comes last although it was set second, so the order does not follow the setters.
    EXPECT_EQ(boost::json::serialize(body),
              R"({"email":"ayse@example.com","password":"Yeni1234",)"
              R"("passwordConfirm":"Yeni1234","token":"482913"})");
    EXPECT_EQ(backend.requests().back().header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_EQ(snackbars().message(), "password_reset_success");
    // Both passwords are gone from the builder after success, so reopening the form cannot show or
    // resend them.
    EXPECT_FALSE(vm().passwordResetBuilder().password());
    EXPECT_FALSE(vm().passwordResetBuilder().passwordConfirm());
}

// A refused password change or reset shows why and stays on its page; what was typed stays too,
// for another try.
TEST_F(ProfileViewModelTest, FailedPasswordChangeShowsTheErrorAndStaysOnThePage)
{
    using Field = std::pair<const char *, const char *>;
    // Lets one loop run both forms: the form is reached through a function and the submit through
    // a member pointer, so a further form needs just another row.
    struct Case
    {
        const char *route;
        const char *endpoint;
        // The page's form, its fields reached by name.
        RecordForm *(*form)(ProfileViewModel &);
        // Returns nothing to await, so the test watches the snackbar to learn that the answer has
        // arrived.
        void (ProfileViewModel::*submit)();
        std::vector<Field> fields;
        const char *body;
    };
    const Case cases[] = {
        {"/change-password",
         "change-password",
         [](ProfileViewModel &vm) -> RecordForm * { return vm.passwordChange(); },
         &ProfileViewModel::submitPasswordChange,
         {{"currentPassword", "Eski1234"},
          {"newPassword", "Yeni1234"},
          {"newPasswordConfirm", "Yeni1234"}},
         R"({"currentPassword":"Eski1234","newPassword":"Yeni1234",)"
         R"("newPasswordConfirm":"Yeni1234"})"},
        {"/reset-password",
         "reset-password",
         [](ProfileViewModel &vm) -> RecordForm * { return vm.passwordReset(); },
         &ProfileViewModel::submitPasswordReset,
         {{"email", "ayse@example.com"},
          {"token", "482913"},
          {"password", "Yeni1234"},
          {"passwordConfirm", "Yeni1234"}},
         R"({"email":"ayse@example.com","password":"Yeni1234",)"
         R"("passwordConfirm":"Yeni1234","token":"482913"})"},
    };
    for (const auto &c : cases) {
        // The previous case left the same message open. Without this the wait below would pass at
        // once, before the new answer came.
        snackbars().closeAll();
        navigator().pushNamed(c.route);
        backend.onJson("POST", profile(c.endpoint), refused, 400);
        // Fields are set by name, which the compiler cannot check; the comparison of the sent body
        // shows that each value reached its field.
        for (const auto &[key, value] : c.fields)
            c.form(vm())->setProperty(key, QString::fromUtf8(value));

        (vm().*c.submit)();
        ASSERT_TRUE(test::waitUntil([this] { return snackbars().isVisible(); })) << c.route;

        // bodyOf() also demands exactly one request. The two cases use different endpoints, so the
        // first does not disturb the count of the second.
        EXPECT_EQ(boost::json::serialize(bodyOf("POST", profile(c.endpoint))), c.body) << c.route;
        EXPECT_EQ(navigator().currentRoute(), c.route);
        EXPECT_EQ(snackbars().message(), "Kod geçersiz") << c.route;
        for (const auto &[key, value] : c.fields)
            EXPECT_EQ(c.form(vm())->property(key).toString(), value) << c.route << " keeps " << key;
    }
}

TEST_F(ProfileViewModelTest, PasswordChangeLeavesThePageWithItsMessage)
{
    navigator().pushNamed("/change-password");
    backend.onJson("POST", profile("change-password"), profileViewModelOk);
    // The new password alone is filled in and the call still goes through: changePassword() itself
    // does not insist on a complete form.
    vm().passwordChange()->setNewPassword("Yeni1234");
    test::awaitTask(vm().changePassword());
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_EQ(snackbars().message(), "password_change_success");
    EXPECT_FALSE(vm().passwordChangeBuilder().newPassword()) << "forgotten once changed";
}

TEST_F(ProfileViewModelTest, ConfirmationMailGoesOnlyToATypedAddress)
{
    navigator().pushNamed("/resend-mail-form");
    const QString path = "/api/app/user-registration/resend-email-confirmation";
    backend.onJson("POST", path, profileViewModelOk);

    // Without an address the task ends quietly: no request and no exception. The path has an
    // answer queued, so a request sent by mistake would be recorded here.
    vm().setEmail(std::nullopt);
    test::awaitTask(vm().resendEmailConfirmation());
    EXPECT_TRUE(backend.requestsTo("POST", path).empty());

    vm().setEmail(QStringLiteral("yeni@example.com"));
    test::awaitTask(vm().resendEmailConfirmation());
    const auto requests = backend.requestsTo("POST", path);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().query.queryItemValue("email", QUrl::FullyDecoded),
              "yeni@example.com");
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_EQ(snackbars().message(), "resend_mail_success");
}

TEST_F(ProfileViewModelTest, OpeningTheProfileLoadsTheUserAndSavingSendsTheEditedDetails)
{
    backend.onJson("POST", profile("change-user-details"), profileViewModelOk);
    // The page opens after the user has been read, so once the route has changed the form is
    // already filled and can be checked without another wait.
    vm().openProfile();
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/profile"; }));
    EXPECT_EQ(vm().userDetails()->firstName(), "Ayşe");

    vm().userDetails()->setCellPhone("05329998877");
    // Drops the read made by openProfile(), so that the single GET expected at the end can only be
    // the reload after the save.
    backend.clearRequests();
    test::awaitTask(vm().changeUserDetails());

    // The edited phone goes out together with the untouched fields. The id and the confirmation
    // flag from the read are not part of the body.
    EXPECT_EQ(boost::json::serialize(bodyOf("POST", profile("change-user-details"))),
              R"({"firstName":"Ayşe","lastName":"Kaya","cellPhone":"05329998877",)"
              R"("email":"ayse@example.com"})");
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_EQ(snackbars().message(), "user_details_updated");
    // The reload may still be on its way when the save task has finished, so it is waited for and
    // not checked at once.
    EXPECT_TRUE(test::waitUntil([&] {
        return backend.requestsTo("GET", profile("user-details")).size() == 1;
    })) << "the details are reloaded after a save";
}

TEST_F(ProfileViewModelTest, FailedProfileSaveKeepsThePageAndTheValues)
{
    backend.onJson("POST", profile("change-user-details"), refused, 400);
    // The page is pushed directly, without openProfile(), so no user is read and the first name
    // typed below is all the form holds.
    navigator().pushNamed("/profile");
    vm().userDetails()->setFirstName("Ayşe");
    vm().saveUserDetails();
    ASSERT_TRUE(test::waitUntil([this] { return snackbars().isVisible(); }));
    EXPECT_EQ(navigator().currentRoute(), "/profile");
    EXPECT_EQ(snackbars().message(), "Kod geçersiz");
    EXPECT_EQ(vm().userDetails()->firstName(), "Ayşe");
}

TEST_F(ProfileViewModelTest, DeletingTheAccountMakesTheUserPassiveAndEndsTheSession)
{
    backend.onJson("POST", profile("set-user-is-passive"), profileViewModelOk);
    // Loads the user first, because the deletion takes the address from there.
    vm().openProfile();
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/profile"; }));

    test::awaitTask(vm().deleteUserAccount());

    const auto requests = backend.requestsTo("POST", profile("set-user-is-passive"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().query.queryItemValue("email", QUrl::FullyDecoded),
              "ayse@example.com");
    EXPECT_EQ(snackbars().message(), "delete_user_success");
    EXPECT_FALSE(auth().isLogged());
    EXPECT_TRUE(secrets->entries().isEmpty());
    // The whole stack is compared, not just the top page: no signed-in page may remain for a back
    // step to reach.
    EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"});
}

TEST_F(ProfileViewModelTest, DeletionFailureOrUnknownAddressKeepsTheUserSignedIn)
{
    backend.onJson("POST", profile("set-user-is-passive"), refused, 400);
    // No profile has been opened yet, so there is no address and the call returns before the
    // refusal queued above can matter.
    test::awaitTask(vm().deleteUserAccount());
    EXPECT_TRUE(backend.requestsTo("POST", profile("set-user-is-passive")).empty())
        << "no user loaded, no address: nothing is sent";

    vm().openProfile();
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/profile"; }));
    // Now an address is known, the request goes out and the refusal is thrown to the caller. The
    // session and the page must survive it.
    EXPECT_THROW(test::awaitTask(vm().deleteUserAccount()), TransportError);
    EXPECT_FALSE(snackbars().isVisible()) << "the dialog's action shows it";
    EXPECT_TRUE(auth().isLogged());
    EXPECT_EQ(navigator().currentRoute(), "/profile");
}

TEST_F(ProfileViewModelTest, CountdownDialogConfirmsOnlyAfterFifteenSeconds)
{
    navigator().pushNamed("/profile");
    vm().confirmAccountDeletion();
    ASSERT_EQ(serviceLocator().get<ModalStack>().count(), 1);
    // The countdown object is handed to the dialog as a property. A missing or wrongly typed one
    // converts to null, which the next check catches before it is used.
    auto *countdown = serviceLocator()
                          .get<ModalStack>()
                          .top()
                          ->properties()
                          .value("countdown")
                          .value<QObject *>();
    ASSERT_NE(countdown, nullptr);
    // Read right after opening, so the count still stands at its start. The test does not sit out
    // the fifteen seconds; it checks the start value and that confirming is not yet possible.
    EXPECT_EQ(countdown->property("remainingSeconds").toInt(), 15);
    EXPECT_FALSE(countdown->property("canConfirm").toBool());
    // Closing the dialog counts as a no: nothing is sent and the user stays signed in.
    serviceLocator().get<ModalStack>().closeTop();
    EXPECT_TRUE(backend.requestsTo("POST", profile("set-user-is-passive")).empty());
    EXPECT_TRUE(auth().isLogged());
}

TEST_F(ProfileViewModelTest, QuickResendSavesAChangedAddressBeforeResending)
{
    const QString resend = "/api/app/user-registration/resend-email-confirmation";
    backend.onJson("POST", profile("change-user-details"), profileViewModelOk);
    backend.onJson("POST", resend, profileViewModelOk);
    auto &quick = locator.get<QuickResendMailViewModel>();

    // Checked against all requests, not just the resend path, so neither a save nor a resend may
    // slip out without an address.
    test::awaitTask(quick.resendEmailConfirmation());
    EXPECT_TRUE(backend.requests().empty()) << "no address in the builder: nothing is sent";

    api::UserDetailsChangeDtoBuilder builder;
    builder.setFirstName("Ayşe").setLastName("Kaya").setCellPhone("05321234567");
    // The builder brings names and phone but no e-mail. The address is then typed through the
    // form, and the body below shows both parts merged.
    quick.setUserDetailsBuilder(std::move(builder));
    quick.details()->setEmail("yeni@example.com");
    test::awaitTask(quick.changeUserDetails());
    // changeUserDetails() starts the resend itself after the save; the test never calls it again.
    // The resend may outlast the awaited task, hence the wait.
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("POST", resend).empty(); }));

    // At least two, not exactly two, as other requests may be recorded beside the save and the
    // resend. What counts is that the save is the first, so the backend knows the new address
    // before it is asked to mail it.
    ASSERT_GE(backend.requests().size(), 2u);
    EXPECT_EQ(backend.requests()[0].path, profile("change-user-details"));
    EXPECT_EQ(boost::json::serialize(bodyOf("POST", profile("change-user-details"))),
              R"({"firstName":"Ayşe","lastName":"Kaya","cellPhone":"05321234567",)"
              R"("email":"yeni@example.com"})");
    EXPECT_EQ(backend.requestsTo("POST", resend)
                  .front()
                  .query.queryItemValue("email", QUrl::FullyDecoded),
              "yeni@example.com");
}

TEST_F(ProfileViewModelTest, ForgotPasswordAlwaysOpensAnEmptyResetFormButKeepsTheCountdown)
{
    backend.onJson("POST", profile("send-reset-password-token"),
                   R"({"status":{"success":true},"data":{"email":"ayse@example.com",)"
                   R"("nextTryInMinutes":2}})");
    vm().setEmail(QStringLiteral("ayse@example.com"));
    ASSERT_TRUE(test::awaitTask(vm().sendPasswordResetToken()));
    // A half-filled form with a sent code, so that the reset on reopening has something to clear.
    vm().passwordReset()->setToken("482913");

    navigator().pushNamedAndRemoveAll("/onboarding");
    vm().openResetPassword();

    EXPECT_EQ(navigator().currentRoute(), "/reset-password");
    // Form, sent flag and typed address are all emptied. The countdown and the address it belongs
    // to are kept, or leaving and reopening the page would get around the wait.
    EXPECT_FALSE(vm().passwordResetBuilder().email());
    EXPECT_FALSE(vm().passwordResetBuilder().token());
    EXPECT_FALSE(vm().isTokenSent());
    EXPECT_EQ(vm().email(), std::nullopt);
    EXPECT_EQ(vm().expireInSeconds(), 120) << "the countdown outlives the page";
    // Typing the same address again restores the block, which shows that the saved address
    // survived too.
    vm().setEmail(QStringLiteral("ayse@example.com"));
    EXPECT_TRUE(vm().cannotRetryRequest());
}

TEST_F(ProfileViewModelTest, TextFormListsTheFormStateInOrderWithoutTheFormsFields)
{
    vm().setEmail(QStringLiteral("ayse@example.com"));
    // The builders appear by type name alone, so typed passwords do not show up in this text.
    // Empty values read "null", and the closing line break with four spaces is part of the
    // expected text.
    EXPECT_EQ(vm().toString(),
              "passwordChangeBuilder: PasswordChangeDtoBuilder,\n"
              "passwordResetBuilder: ResetPasswordParamDtoBuilder,\n"
              "userDetailsBuilder: UserDetailsChangeDtoBuilder,\n"
              "passwordResetDto: null,\n"
              "expireInSeconds: null,\n"
              "savedPasswordMail: null,\n"
              "email: ayse@example.com,\n"
              "isTokenSent: false,\n"
              "cannotRetryRequest: false\n    ");
    EXPECT_EQ(locator.get<QuickResendMailViewModel>().toString(),
              "userDetailsBuilder: UserDetailsChangeDtoBuilder,\nisEditMode: false\n    ");
}

namespace {

// An account write of the profile pages: opened on `page`, typed by `fill`, made by `submit`;
// the backend takes it at `writePath` with `answer`, and it says `success`, on `pageAfter`.
struct AccountWrite
{
    const char *name;
    const char *page;
    QString writePath;
    std::function<void(ProfileViewModel &)> fill;
    std::function<void(ProfileViewModel &)> submit;
    const char *success;
    // The last two members have defaults that suit a write that returns to the home page with a
    // plain success. The reset code, which stays on its page and needs data, overrides both.
    const char *pageAfter = "/home";
    QByteArray answer = profileViewModelOk;
};

std::vector<AccountWrite> accountWrites()
{
    return {
        {"profile details", "/profile", profile("change-user-details"),
         [](ProfileViewModel &vm) { vm.userDetails()->setFirstName("Ayşe Nur"); },
         [](ProfileViewModel &vm) { vm.saveUserDetails(); }, "user_details_updated"},
        {"password change", "/change-password", profile("change-password"),
         [](ProfileViewModel &vm) { vm.passwordChange()->setNewPassword("Yeni1234"); },
         [](ProfileViewModel &vm) { vm.submitPasswordChange(); }, "password_change_success"},
        {"password reset", "/reset-password", profile("reset-password"),
         [](ProfileViewModel &vm) {
             vm.passwordReset()->setEmail("ayse@example.com");
             vm.passwordReset()->setToken("482913");
             vm.passwordReset()->setPassword("Yeni1234");
             vm.passwordReset()->setPasswordConfirm("Yeni1234");
         },
         [](ProfileViewModel &vm) { vm.submitPasswordReset(); }, "password_reset_success"},
        {"e-mail confirmation", "/resend-mail-form",
         "/api/app/user-registration/resend-email-confirmation",
         [](ProfileViewModel &vm) { vm.setEmail(QStringLiteral("yeni@example.com")); },
         [](ProfileViewModel &vm) { vm.submitEmailConfirmation(); }, "resend_mail_success"},
        {"reset code", "/reset-password", profile("send-reset-password-token"),
         [](ProfileViewModel &vm) { vm.setEmail(QStringLiteral("ayse@example.com")); },
         [](ProfileViewModel &vm) { vm.askPasswordResetToken(); }, "forgot_password_mail_sent",
         "/reset-password",
         R"({"status":{"success":true},"data":{"email":"ayse@example.com","nextTryInMinutes":2}})"},
    };
}

} // namespace

// Each account write with every try of the read after it failing: the write went through once
// for two quick taps, the page is left with its success (the code's page stays, counting down),
// and the failed read takes none of it back. The account deletion, behind a fifteen-second
// confirmation, has its own test; nothing is read after it.
TEST_F(ProfileViewModelTest, AnAccountWriteTakenOnceStaysDoneWhenTheReadAfterItFails)
{
    backend.failAnswer("GET", profile("user-details"), 1, FakeBackend::dropped(), true);
    for (const auto &c : accountWrites()) {
        auto slow = FakeBackend::json(c.answer);
        // Keeps the first request open long enough for the second submit to arrive while it is
        // still running.
        slow.delay = 150ms;
        backend.on("POST", c.writePath, slow);
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed(c.page);
        backend.clearRequests();
        snackbars().closeAll();
        c.fill(vm());
        c.submit(vm());
        c.submit(vm());
        ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); })) << c.name;
        // Leaves time for a second request or the failing read to show itself; checking at once
        // could miss a message that replaces the success.
        test::spinFor(100ms);
        EXPECT_EQ(backend.requestsTo("POST", c.writePath).size(), 1u) << c.name;
        EXPECT_EQ(navigator().currentRoute(), c.pageAfter) << c.name;
        EXPECT_EQ(snackbars().message(), c.success) << c.name;
    }
    // Set by the first case and still there after the others. As each read fails, the name can
    // only come from what was saved, not from the backend.
    EXPECT_EQ(locator.get<UserStore>().currentUser().firstName(), "Ayşe Nur")
        << "the saved details read as saved though the user could not be read";
    EXPECT_TRUE(vm().cannotRetryRequest()) << "the code's countdown holds the same address back";
}

// Each account write that leaves its page, held while the user goes on: its answer leaves the
// page the write began on, never the page the user is on by then; a refused one keeps the page.
TEST_F(ProfileViewModelTest, ALateAccountWriteLeavesItsOwnPageWhereverTheUserWent)
{
    // The awaitable form of each submit, found by page. The reset code shares "/reset-password"
    // but is skipped in the loop, so the key stays unambiguous; at() throws if a new write that
    // leaves its page has no entry here.
    const std::map<QString, std::function<QCoro::Task<>(ProfileViewModel &)>> sends {
        {"/profile", [](ProfileViewModel &vm) { return vm.changeUserDetails(); }},
        {"/change-password", [](ProfileViewModel &vm) { return vm.changePassword(); }},
        {"/reset-password", [](ProfileViewModel &vm) { return vm.resetPassword(); }},
        {"/resend-mail-form", [](ProfileViewModel &vm) { return vm.resendEmailConfirmation(); }},
    };
    struct Case
    {
        test::PageRoad road;
        bool refused;
    };
    std::vector<Case> cases;
    // A success is tried on each road the user can take meanwhile. The refusal is tried once, with
    // the user staying, as it must leave the stack untouched.
    for (const test::PageRoad road : test::allPageRoads)
        cases.push_back({road, false});
    cases.push_back({test::PageRoad::Stays, true});
    for (const auto &write : accountWrites()) {
        // One side is made a QString so that the texts are compared and not two pointers. This
        // skips the reset code, whose page stays open.
        if (QString(write.pageAfter) == write.page)
            continue;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(write.name) + ": " + test::pageRoadName(c.road)
                         + (c.refused ? ", refused" : ""));
            navigator().pushNamedAndRemoveAll("/home");
            navigator().pushNamed(write.page);
            snackbars().closeAll();
            write.fill(vm());
            backend.clearRequests();
            ASSERT_TRUE(test::saveAcrossRoad(
                backend, "POST", write.writePath,
                [&] {
                    // Its failure shown, as the tap's runner shows it.
                    return showOnFailure(locator.get<MessageStore>(),
                                         sends.at(QString(write.page))(vm()));
                },
                c.road, navigator(),
                c.refused ? FakeBackend::json(refused, 400) : FakeBackend::json(write.answer)));
            backend.onJson("POST", write.writePath, write.answer);
            if (c.refused) {
                EXPECT_EQ(navigator().stackNames(), (QStringList {"/home", write.page}));
                EXPECT_EQ(snackbars().message(), "Kod geçersiz");
                continue;
            }
            // The expected stacks depend on the road: one for the moment the answer arrives and
            // one after a back step. Checking both shows that the write's page was taken out even
            // from beneath another page.
            const test::PagesAfterRoad pages = test::pagesAfterRoad(c.road, {"/home"}, write.page);
            EXPECT_EQ(navigator().stackNames(), pages.atAnswer);
            EXPECT_EQ(snackbars().message(), write.success);
            navigator().pop();
            EXPECT_EQ(navigator().stackNames(), pages.afterBack);
            // Counted after the back step, so a request sent on returning to an earlier page would
            // be noticed as well.
            EXPECT_EQ(backend.requestsTo("POST", write.writePath).size(), 1u) << "sent once";
        }
    }
}

// A 200 that is not the backend's answer does nothing: the failure shows, the page stays with
// what was typed, and the user stays signed in.
TEST_F(ProfileViewModelTest, AnAnswerThatIsNotTheBackendsLeavesEveryAccountWriteUndone)
{
    std::vector<AccountWrite> writes = accountWrites();
    writes.push_back({"account deletion", "/profile", profile("set-user-is-passive"),
                      [](ProfileViewModel &) {
                          // Without a loaded user the deletion has no address and would send
                          // nothing, and the wait for a message would run out.
                          test::awaitTask(serviceLocator().get<UserStore>().getUserDetail());
                      },
                      [](ProfileViewModel &vm) {
                          // deleteUserAccount() passes its failure on unshown, so it runs through
                          // runAction(), which puts it in the snackbar as the dialog's action
                          // does.
                          runAction(serviceLocator().get<MessageStore>(), vm.deleteUserAccount());
                      },
                      "delete_user_success", "/profile"});
    for (const auto &c : writes) {
        for (const auto &bad : notWriteAnswers()) {
            backend.on("POST", c.writePath, bad.reply);
            navigator().pushNamedAndRemoveAll("/home");
            navigator().pushNamed(c.page);
            c.fill(vm());
            ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == c.page; }));
            // Comes after the fill, whose user read is not part of the write under test; the
            // snackbars are cleared here for the same reason.
            backend.clearRequests();
            snackbars().closeAll();
            c.submit(vm());
            ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }))
                << c.name << ", " << bad.name;
            test::spinFor(50ms);
            EXPECT_EQ(snackbars().message(), "generic_network_error") << c.name << ", " << bad.name;
            EXPECT_EQ(backend.requestsTo("POST", c.writePath).size(), 1u)
                << c.name << ", " << bad.name;
            EXPECT_EQ(navigator().currentRoute(), c.page) << c.name << ", " << bad.name;
            EXPECT_TRUE(auth().isLogged()) << c.name << ", " << bad.name;
            // The typed name must not reach the stored user, since no save was confirmed.
            EXPECT_NE(locator.get<UserStore>().currentUser().firstName(), "Ayşe Nur")
                << c.name << ", " << bad.name;
        }
    }
    // The deletion cases ran last and read the user as "Ayşe" again, yet the form still holds the
    // typed name: a read by the store does not overwrite it.
    EXPECT_EQ(vm().userDetails()->firstName(), "Ayşe Nur") << "what was typed is kept";
    EXPECT_EQ(vm().passwordReset()->password(), "Yeni1234");
    EXPECT_EQ(vm().passwordChange()->newPassword(), "Yeni1234");
    EXPECT_FALSE(vm().isTokenSent());
}

// The profile opens over the page it was asked from once the user is read: a page the user
// opened meanwhile stays on top, and a failed read opens nothing.
TEST_F(ProfileViewModelTest, TheProfileOpensOnlyOverThePageItWasAskedFrom)
{
    // openProfile() returns at once and the coroutine ends with it, so the opening is recognised
    // by its request and route, not by the task. The lambda must outlive its coroutine, which
    // holds because it is kept here for the whole loop. The last two answers are the successful
    // read and the failed one.
    const test::HeldOpening opening {
        [this]() -> QCoro::Task<> {
            vm().openProfile();
            co_return;
        },
        "GET",
        profile("user-details"),
        "/profile",
        FakeBackend::json(R"({"status":{"success":true},"data":{"id":"u1","firstName":"Ayşe"}})"),
        FakeBackend::json(R"({"error":{"message":"Okunamadı"}})", 500)};
    // Asked from the home page and from a page above it, so that the rule is tested with one and
    // with two pages beneath the profile.
    for (const QStringList &below :
         {QStringList {"/home"}, QStringList {"/home", "/change-password"}})
        for (const test::OpeningRoadCase &c : test::openingRoads(below))
            test::openAcrossRoad(backend, navigator(), opening, below, c);
}
