/*
 * Drives the tax office login against a fake backend, from the captcha through login, user check
 * and account storage to logout, including company switches, page changes and session ends while a
 * call is pending. Paths built with gateway() belong to the portal, while accountPath and
 * accountsPath hold the stored accounts of the company. A login first needs a captcha, whose id
 * goes into the request, and then the typed values; the token it returns authorises the user
 * check, and an account may be stored after that. The view models keep their state within a test,
 * so loops over cases log out or wait for the portal session to end before the next round. Late
 * answers are produced by changing the state inside a backend handler or by helpers that hold the
 * reply while the user navigates.
 */
#include "tests/features/taxoffice/TaxOfficeFixture.h"

#include "features/company/SettingsViewModel.h"
#include "features/session/AuthStore.h"
#include "features/session/TokenRecords.h"
#include "features/taxoffice/DivdLoginForm.h"
#include "features/taxoffice/DivdOtherNoticeViewModel.h"
#include "features/taxoffice/portal_client/PortalApiException.h"
#include "shell/ActionRunner.h"
#include "tests/support/HeldPageWrite.h"
#include "tests/support/PageRoads.h"
#include "tests/support/Settled.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel::test {
namespace {

using DivdAuthTest = TaxOfficeFixture;

TEST_F(DivdAuthTest, ARememberedLoginStoresTheAccountAsTheCompanysDefault)
{
    // The id in this answer is what the selection and any later update of the account rest on.
    backend.onJson("POST", accountPath, R"({"status":{"success":true},"data":{"id":"a-9"}})");
    awaitTask(divdAuth().getCaptcha());
    typeLogin("4445556667", "secret-1");
    divdAuth().setRememberMe(true);
    // The reload after the creation lists the new account.
    backend.onJson("GET", accountsPath,
                   accountsJson({accountJson("a-9", "4445556667", "secret-1", true)}));

    awaitTask(divdAuth().login());

    // The login request joins three sources: the typed code ABC12, the typed user and password,
    // and cid-1 from the captcha fetched before. Without that fetch there would be no imageId to
    // send.
    const auto login = only("POST", gateway("/auth/tdvd/login"));
    EXPECT_EQ(login.body,
              R"({"dk":"ABC12","userid":"4445556667","sifre":"secret-1","imageId":"cid-1"})");
    // The user check runs with the token of the login just answered, not with a token of the app.
    const auto userInfo = only("GET", gateway("/auth/tdvd/user-info"));
    EXPECT_EQ(userInfo.header("Authorization"), QByteArray("Bearer tok-1"));
    // A creation is marked as default and carries no id. The update checked further down has the
    // id and no isDefault.
    EXPECT_EQ(
        only("POST", accountPath).body,
        R"({"userName":"4445556667","password":"secret-1","companyId":"c1","isDefault":true})");
    EXPECT_EQ(only("GET", accountsPath).query.toString(), "CompanyId=c1");
    EXPECT_TRUE(divdAuth().isLoggedIn());
    EXPECT_EQ(divdAuth().userFullName(), "Ayşe Kaya");
    ASSERT_TRUE(divdAuth().selectedAccount());
    EXPECT_EQ(divdAuth().selectedAccount()->id(), "a-9");
    // The form is cleared, remember me reset, and no password is kept after the login.
    EXPECT_EQ(divdAuth().accountForm()->userName(), "");
    EXPECT_EQ(divdAuth().accountForm()->password(), "");
    EXPECT_EQ(divdAuth().captchaAnswer(), "");
    EXPECT_FALSE(divdAuth().rememberMe());
    // The reload has just returned the account with its password, so it has to be removed from the
    // selected account as well as from the list.
    EXPECT_FALSE(divdAuth().selectedAccount()->password());
    for (const auto &account : divdAuth().appDvDAccounts())
        EXPECT_FALSE(account.password());
    // A fresh captcha for the next login.
    EXPECT_TRUE(waitUntil(
        [&] { return backend.requestsTo("GET", gateway("/captcha/getnewcaptcha")).size() == 2; }));
}

// A login the gateway refuses inside a 200, without a token, is told on the form; the typed
// values stay for another try and nobody is logged in.
TEST_F(DivdAuthTest, ALoginRefusedInsideA200IsToldOnTheForm)
{
    // By its HTTP status this reply is a success. The missing token is what makes it a refusal.
    backend.onJson("POST", gateway("/auth/tdvd/login"), R"({"result":false})");
    awaitTask(divdAuth().getCaptcha());
    typeLogin("4445556667", "secret-1");

    awaitTask(divdAuth().login());

    EXPECT_FALSE(divdAuth().isLoggedIn());
    EXPECT_FALSE(portalClient().hasSession());
    // The reply has no words of its own, so the fallback text is told, both in the snackbar and as
    // the failure of the form.
    EXPECT_EQ(snackbars().message(), portal::PortalErrorHandler::fallbackText);
    EXPECT_EQ(divdAuth().accountForm()->status(), RecordForm::Status::Failed);
    EXPECT_EQ(divdAuth().accountForm()->failureText(), portal::PortalErrorHandler::fallbackText);
    EXPECT_EQ(divdAuth().accountForm()->userName(), "4445556667");
    EXPECT_EQ(divdAuth().accountForm()->password(), "secret-1");
    // Without a token there is nothing to authorise the user check with, so it must not be sent.
    EXPECT_TRUE(backend.requestsTo("GET", gateway("/auth/tdvd/user-info")).empty());

    // With the good reply back in place the same form is submitted again, without typing the user
    // or the password anew.
    backend.onJson("POST", gateway("/auth/tdvd/login"), loginJson);
    awaitTask(divdAuth().login());
    EXPECT_TRUE(divdAuth().isLoggedIn()) << "the next try goes through";
}

// A stored password prefilled into the login form goes when the form is left without a login;
// a password the user typed stays for the next visit.
TEST_F(DivdAuthTest, AStoredPasswordPrefilledGoesWhenTheFormIsLeft)
{
    backend.onJson("GET", accountsPath,
                   accountsJson({accountJson("a-2", "4445556667", "stored-1", true)}));
    // openDivdApp ends by showing /divd-app-screen, so that route has to be registered before the
    // call.
    navigator().setRoutes({{"/splash", {}}, {"/divd-app-screen", {}}}, {"/error", {}});
    awaitTask(divdAuth().openDivdApp());
    // Makes sure that the stored password really was filled in; otherwise finding it empty after
    // the visit would prove nothing.
    ASSERT_EQ(divdAuth().accountForm()->password(), "stored-1");
    {
        // The lifetime of this object is the visit to the form. It is destroyed at the end of the
        // block with no login in between, and that is when the stored password has to go.
        DivdLoginForm form(divdAuth(), divdApp(), divdNotices(), navigator(),
                           locator.get<ModalStack>());
    }
    EXPECT_EQ(divdAuth().accountForm()->password(), "");
    EXPECT_EQ(divdAuth().accountForm()->userName(), "4445556667");
    for (const auto &account : divdAuth().appDvDAccounts())
        EXPECT_FALSE(account.password());
    ASSERT_TRUE(divdAuth().selectedAccount());
    EXPECT_FALSE(divdAuth().selectedAccount()->password());

    // Opened again, the form reads the stored password afresh.
    awaitTask(divdAuth().openDivdApp());
    EXPECT_EQ(divdAuth().accountForm()->password(), "stored-1");
    // Emptying the field first is what turns a prefilled password into a typed one. Changing the
    // prefilled text directly would still count as an edit of the stored password.
    divdAuth().accountForm()->setPassword("");
    divdAuth().accountForm()->setPassword("typed-9");
    {
        DivdLoginForm form(divdAuth(), divdApp(), divdNotices(), navigator(),
                           locator.get<ModalStack>());
    }
    EXPECT_EQ(divdAuth().accountForm()->password(), "typed-9");
}

// The account the backend stored stays stored when the read after it fails: it is selected at
// once, the read's failure is told as its own, and the next login updates it, never creates it
// again.
TEST_F(DivdAuthTest, AnAccountStoredStaysSoWhenTheReadAfterItFails)
{
    backend.onJson("POST", accountPath, R"({"status":{"success":true},"data":{"id":"a-9"}})");
    backend.onJson("PUT", accountPath, R"({"status":{"success":true}})");
    // The creation succeeds and the read after it is refused, so the id a-9 from the creation's
    // answer is all there is to select the account by.
    backend.failAnswer("GET", accountsPath, 1, FakeBackend::refused("Hesaplar okunamadı"));
    awaitTask(divdAuth().getCaptcha());
    typeLogin("4445556667", "secret-1");
    divdAuth().setRememberMe(true);

    awaitTask(divdAuth().login());

    EXPECT_EQ(backend.requestsTo("POST", accountPath).size(), 1u);
    EXPECT_TRUE(divdAuth().isLoggedIn());
    ASSERT_TRUE(divdAuth().selectedAccount());
    EXPECT_EQ(divdAuth().selectedAccount()->id(), "a-9");
    EXPECT_FALSE(divdAuth().selectedAccount()->password()) << "not kept beyond the login";
    EXPECT_EQ(snackbars().message(), "Hesaplar okunamadı");

    awaitTask(divdAuth().getCaptcha());
    // Another password than in the first login, so that an update is due. The account selected
    // then, a-9, is what turns this save into a PUT.
    typeLogin("4445556667", "secret-2");
    divdAuth().setRememberMe(true);
    awaitTask(divdAuth().login());
    // The log has not been cleared since the start, so the single POST covers both logins.
    EXPECT_EQ(backend.requestsTo("POST", accountPath).size(), 1u) << "no second account";
    ASSERT_EQ(backend.requestsTo("PUT", accountPath).size(), 1u);
    EXPECT_TRUE(backend.requestsTo("PUT", accountPath).front().body.contains(R"("id":"a-9")"));
}

// A refusal inside a 200 stores nothing: it is told, and no account is taken for stored.
// A refusal, or a stored account without the id a later login would update, stores nothing.
TEST_F(DivdAuthTest, AnAccountWriteRefusedInsideA200IsToldAndStoresNothing)
{
    const QByteArray refusal = R"({"status":{"success":false,"message":"Hesap kaydedilemedi"}})";
    // Two answers that store nothing. The first says so and brings its own text; the second claims
    // success but has no data.id, so there is no account to update later, and a general text is
    // shown.
    const std::pair<QByteArray, QString> answers[] = {
        {refusal, "Hesap kaydedilemedi"},
        {R"({"status":{"success":true}})", "T:generic_network_error"},
    };
    for (const auto &[answer, message] : answers) {
        SCOPED_TRACE(message.toStdString());
        backend.onJson("POST", accountPath, answer);
        awaitTask(divdAuth().getCaptcha());
        // Cleared after the captcha, so that the log holds just what this round's login sends.
        backend.clearRequests();
        typeLogin("4445556667", "secret-1");
        divdAuth().setRememberMe(true);
        awaitTask(divdAuth().login());
        EXPECT_EQ(snackbars().message(), message);
        EXPECT_FALSE(divdAuth().selectedAccount());
        // A stored account is followed by a read of the list. Nothing was stored here, so no read
        // may follow.
        EXPECT_TRUE(backend.requestsTo("GET", accountsPath).empty()) << "nothing to read again";
        // This has to come after the check above, because a logout reads the accounts itself.
        awaitTask(divdAuth().logout());
        snackbars().closeAll();
    }

    // The same refusal, now for an update. The default account a-1 is selected and typed-2 differs
    // from its stored-1, so one PUT is sent, and its refusal is told in the same way.
    backend.onJson("PUT", accountPath, refusal);
    backend.onJson("GET", accountsPath,
                   accountsJson({accountJson("a-1", "4445556667", "stored-1", true)}));
    awaitTask(divdAuth().getLoginInformations());
    divdAuth().setSelectedAccount(divdAuth().defaultAccount());
    awaitTask(divdAuth().getCaptcha());
    typeLogin("4445556667", "typed-2");
    awaitTask(divdAuth().login());
    EXPECT_EQ(backend.requestsTo("PUT", accountPath).size(), 1u);
    EXPECT_EQ(snackbars().message(), "Hesap kaydedilemedi");
}

TEST_F(DivdAuthTest, AStoredAccountIsUpdatedOnlyWhenTheTypedPasswordDiffers)
{
    struct Case
    {
        const char *name;
        const char *user;
        const char *password;
        bool remember;
        const char *selected; // the account selected at login, none for ""
        int updates;
    };
    // An update needs a stored user and a password that differs from the stored one. In the second
    // row typed-22 meets stored-1 of a-1 and gives one PUT. The third row types the user of a-2
    // with its own password, so the selection moves from a-1 to a-2 without a PUT. In the last row
    // the user matches no account, so nothing stays selected.
    const Case cases[] = {
        {"same user, stored password", "4445556667", "stored-1", false, "a-1", 0},
        {"same user, another password", "4445556667", "typed-22", false, "a-1", 1},
        {"another stored user", "7778889990", "other-33", true, "a-2", 0},
        {"unknown user, not remembered", "1212121212", "typed-22", false, "", 0},
    };
    backend.onJson("GET", accountsPath,
                   accountsJson({accountJson("a-1", "4445556667", "stored-1", true),
                                 accountJson("a-2", "7778889990", "other-33", false)}));
    backend.onJson("PUT", accountPath, R"({"status":{"success":true}})");
    for (const auto &c : cases) {
        backend.clearRequests();
        // Read afresh in each round, because a login and a logout change the accounts, the
        // selection and the passwords held.
        awaitTask(divdAuth().getLoginInformations());
        // Every round starts with a-1 selected, so that a selection of a-2 or of none is the work
        // of the login.
        divdAuth().setSelectedAccount(divdAuth().defaultAccount());
        awaitTask(divdAuth().getCaptcha());
        typeLogin(c.user, c.password);
        divdAuth().setRememberMe(c.remember);
        awaitTask(divdAuth().login());

        EXPECT_TRUE(divdAuth().isLoggedIn()) << c.name;
        const auto selected = divdAuth().selectedAccount();
        EXPECT_EQ(selected ? QString::fromStdString(*selected->id()) : QString(), c.selected)
            << c.name;
        const auto puts = backend.requestsTo("PUT", accountPath);
        // An ASSERT, because front() below needs at least one request in the list.
        ASSERT_EQ(int(puts.size()), c.updates) << c.name;
        if (c.updates) {
            EXPECT_EQ(puts.front().body,
                      R"({"userName":"4445556667","password":"typed-22",)"
                      R"("companyId":"c1","id":"a-1"})")
                << c.name;
        }
        // Even the remembered login of the third row must not create anything, since its user is
        // stored already.
        EXPECT_TRUE(backend.requestsTo("POST", accountPath).empty()) << c.name;
        awaitTask(divdAuth().logout());
    }
}

TEST_F(DivdAuthTest, TheUserCheckAcceptsOnlyAnAccountOfTheCompanysTaxNumber)
{
    struct Case
    {
        const char *name;
        const char *companyNumber; // none for nullptr
        QByteArray userInfo;
        bool loggedIn;
        QString message;
    };
    // One matching number is enough. In the second row the company's 11111111111 is not the
    // 9999999999 passed to userInfoJson, and the login stands on the other number. In the fourth
    // row neither side has a number, and two missing numbers are no match. The last row is refused
    // without a message, because the phone state is not known to be false.
    const Case cases[] = {
        {"vkn", "1234567890", userInfoJson("1234567890"), true, {}},
        {"tckn", "11111111111", userInfoJson("9999999999"), true, {}},
        {"neither", "1234567890", userInfoJson("9999999999"), false, "T:divd_different_user_info"},
        {"company without a number", nullptr, R"({"telNoGuncel":true})", false,
         "T:divd_different_user_info"},
        {"phone not confirmed", "1234567890", userInfoJson("1234567890", "false"), false,
         "T:divd_phone_number_not_updated"},
        {"phone state absent", "1234567890", R"({"vkn":"1234567890"})", false, {}},
    };
    for (const auto &c : cases) {
        snackbars().closeAll();
        backend.clearRequests();
        api::CompanyWithRolesDtoBuilder company;
        company.setId("c1");
        // The number is left unset for nullptr, since a std::string must not be built from a null
        // pointer.
        if (c.companyNumber)
            company.setVknTckn(std::string(c.companyNumber));
        // Set before the login, because the user check compares against the number of the current
        // company.
        companies().setCurrentCompany(company.build());
        backend.onJson("GET", gateway("/auth/tdvd/user-info"), c.userInfo);
        awaitTask(divdAuth().getCaptcha());
        typeLogin("4445556667", "secret-1");

        awaitTask(divdAuth().login());

        EXPECT_EQ(divdAuth().isLoggedIn(), c.loggedIn) << c.name;
        EXPECT_EQ(snackbars().message(), c.message) << c.name;
        // A refused account's gateway session does not stay open.
        const bool refused = c.message == "T:divd_different_user_info";
        // Just the differing tax number makes the login end the gateway session by itself. The two
        // phone cases send no logout at this point.
        EXPECT_EQ(backend.requestsTo("POST", gateway("/auth/tdvd/logout")).size(),
                  refused ? 1u : 0u)
            << c.name;
        if (refused) {
            EXPECT_FALSE(portalClient().hasSession()) << c.name;
        }
        // The gateway accepted the login call in every row, so the form is cleared even where the
        // user check then refuses the account.
        EXPECT_EQ(divdAuth().accountForm()->userName(), "") << c.name << ": the call answered";
        // A phone case is not logged in but may still hold the user info of its open session. It
        // is logged out here so that the next case starts without it.
        if (divdAuth().isLoggedIn() || divdAuth().userInfo())
            awaitTask(divdAuth().logout());
    }
}

TEST_F(DivdAuthTest, ARefusedLoginCallShowsTheGatewaysWordsAndKeepsWhatWasTyped)
{
    // Here the gateway words its refusal, and that text is shown in place of the fallback. The
    // choice to be remembered has to survive along with the typed values, so that another try
    // needs no more than a new code.
    backend.onJson("POST", gateway("/auth/tdvd/login"),
                   R"({"messages":[{"text":"Kullanıcı adı veya şifre hatalı","code":"x"}]})", 400);
    awaitTask(divdAuth().getCaptcha());
    typeLogin("4445556667", "secret-1");
    divdAuth().setRememberMe(true);

    awaitTask(divdAuth().login());

    EXPECT_EQ(snackbars().message(), "Kullanıcı adı veya şifre hatalı");
    EXPECT_FALSE(divdAuth().isLoggedIn());
    EXPECT_EQ(divdAuth().accountForm()->userName(), "4445556667");
    EXPECT_EQ(divdAuth().accountForm()->password(), "secret-1");
    EXPECT_TRUE(divdAuth().rememberMe());
    EXPECT_TRUE(backend.requestsTo("GET", gateway("/auth/tdvd/user-info")).empty());
}

// The gateway takes a captcha for one login: after it has refused one, its next captcha is on
// the form by itself, the code typed for the used one is gone, and the right code for the new
// one logs in. A login that got no answer keeps its captcha.
TEST_F(DivdAuthTest, AFailedLoginShowsTheGatewaysNextCaptcha)
{
    struct Case
    {
        const char *name;
        FakeBackend::Reply refusal;
        // Tells whether the gateway replied at all, and with that whether the captcha counts as
        // used.
        bool answered;
    };
    const Case cases[] = {
        {"wrong code, refused inside a 200",
         FakeBackend::json(R"({"error":"1","messages":[{"code":"tdvd.captcha.invalid",)"
                           R"("text":"Doğrulama kodu hatalı."}]})"),
         true},
        {"refused with a 400",
         FakeBackend::json(R"({"messages":[{"text":"Kullanıcı adı veya şifre hatalı"}]})", 400),
         true},
        {"a 200 without token", FakeBackend::json(R"({"result":false})"), true},
        {"connection reset", FakeBackend::faulty(FakeBackend::Fault::Reset), false},
    };
    for (const auto &c : cases) {
        // The form first gets the captcha cid-1. The reply is then changed to cid-2, so a fetch
        // made after the failure can be told from the first one by its id.
        backend.onJson("GET", gateway("/captcha/getnewcaptcha"), captchaJson);
        awaitTask(divdAuth().getCaptcha());
        backend.onJson("GET", gateway("/captcha/getnewcaptcha"),
                       R"({"cid":"cid-2","captchaImgBase64":"iVBORw0KGgo="})");
        backend.on("POST", gateway("/auth/tdvd/login"), c.refusal);
        // Drops the fetch of the setup, so that the one request counted below can come from the
        // failed login alone.
        backend.clearRequests();
        typeLogin("4445556667", "secret-1", "WRONG");

        awaitTask(divdAuth().login());

        EXPECT_FALSE(divdAuth().isLoggedIn()) << c.name;
        EXPECT_EQ(divdAuth().accountForm()->userName(), "4445556667") << c.name;
        EXPECT_EQ(divdAuth().accountForm()->password(), "secret-1") << c.name;
        if (!c.answered) {
            EXPECT_EQ(divdAuth().captchaAnswer(), "WRONG") << c.name;
            EXPECT_TRUE(backend.requestsTo("GET", gateway("/captcha/getnewcaptcha")).empty())
                << c.name << ": the captcha was not used";
            // With no answer the old captcha and its code stay, and nobody is logged in, so
            // neither the second try nor the logout applies.
            continue;
        }
        // Waited for, because the new captcha may still be loading when login() has returned.
        EXPECT_TRUE(waitUntil([&] { return divdAuth().captchaDto()->cid == "cid-2"; })) << c.name;
        EXPECT_EQ(backend.requestsTo("GET", gateway("/captcha/getnewcaptcha")).size(), 1u)
            << c.name;
        EXPECT_EQ(divdAuth().captchaAnswer(), "") << c.name;

        backend.onJson("POST", gateway("/auth/tdvd/login"), loginJson);
        // The code is the one thing typed again. User and password are still on the form from the
        // failed try.
        divdAuth().setCaptchaAnswer("RIGHT");
        awaitTask(divdAuth().login());
        EXPECT_TRUE(divdAuth().isLoggedIn()) << c.name;
        // The log also holds the refused login with the old captcha, so the latest request is the
        // one to read.
        const auto sent = bodyOf(backend.requestsTo("POST", gateway("/auth/tdvd/login")).back());
        EXPECT_EQ(sent["imageId"].toString(), "cid-2") << c.name;
        EXPECT_EQ(sent["dk"].toString(), "RIGHT") << c.name;
        awaitTask(divdAuth().logout());
    }
}

TEST_F(DivdAuthTest, AFailedAccountSaveIsShownOnceAndTheLoginStands)
{
    // The refusal comes as an HTTP error this time, not inside a 200. The login has to stand all
    // the same, with no account taken for stored.
    backend.onJson("POST", accountPath, R"({"error":{"message":"Hesap kaydedilemedi"}})", 400);
    awaitTask(divdAuth().getCaptcha());
    typeLogin("4445556667", "secret-1");
    divdAuth().setRememberMe(true);

    awaitTask(divdAuth().login());

    EXPECT_EQ(snackbars().message(), "Hesap kaydedilemedi");
    // Had the failure been reported twice, the second message would be waiting behind the first
    // one.
    EXPECT_EQ(snackbars().waiting(), 0u);
    EXPECT_TRUE(divdAuth().isLoggedIn());
    EXPECT_FALSE(divdAuth().selectedAccount());
}

TEST_F(DivdAuthTest, TheGatewaysSessionCodesEndTheSessionAndALateCaptchaIsRenewed)
{
    logIn();
    navigator().pushNamed("/home");
    backend.clearRequests();
    // The exceptions below need a request to carry; its content plays no part in the checks.
    const HttpRequest request;

    // The failure is handed to the handler directly, with no call made. Its code says that the
    // session is over, which brings three effects: the gateway's text is shown, the open page
    // closes and a logout is sent.
    divdAuth().handlePortalError(std::make_exception_ptr(portal::PortalApiException(
        "Oturum süresi doldu", QStringLiteral("tdvd.auth.session.expired"), 401, request)));

    EXPECT_EQ(snackbars().message(), "Oturum süresi doldu");
    EXPECT_EQ(navigator().currentRoute(), "/splash") << "the open page closes";
    // The logout goes on after the handler has returned, so its end is waited for.
    EXPECT_TRUE(waitUntil([&] { return !divdAuth().isLoggedIn(); }));
    EXPECT_EQ(backend.requestsTo("POST", gateway("/auth/tdvd/logout")).size(), 1u);

    // Two codes on two lines are no session code.
    divdAuth().handlePortalError(std::make_exception_ptr(portal::PortalApiException(
        "a\nb", QStringLiteral("tdvd.auth.token.invalid\nother"), 401, request)));
    EXPECT_EQ(snackbars().message(), "a\nb");
    EXPECT_EQ(navigator().currentRoute(), "/splash");

    // Sets the count of captcha requests back to zero for the check that follows.
    backend.clearRequests();
    // There is no code in this failure, so the expired captcha has to be recognised by its
    // wording, here with other text before and after the phrase.
    divdAuth().handlePortalError(std::make_exception_ptr(portal::PortalApiException(
        "Hata: Doğrulama kodunu girmek için süre sınırı aşıldı. Tekrar deneyin", std::nullopt, 400,
        request)));
    EXPECT_TRUE(waitUntil(
        [&] { return backend.requestsTo("GET", gateway("/captcha/getnewcaptcha")).size() == 1; }));

    // A failure the gateway did not word.
    divdAuth().handlePortalError(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_EQ(snackbars().message(), "An unexpected error occurred.");
}

// A call held while the user goes on, refused for an ended session: the session ends, and what
// closes is the page the call began on, never the page the user is on by then.
TEST_F(DivdAuthTest, ASessionRefusedLateClosesThePageTheCallBeganOn)
{
    // Each page the roads can lead to has to be registered, including the other page a user may
    // open and /onboarding.
    navigator().setRoutes({{"/splash", {}},
                           {"/onboarding", {}},
                           {"/home", {}},
                           {"/divd-notices", {}},
                           {otherPageRoute, {}}},
                          {"/error", {}});
    const QString countsPath = gateway("/api/etebligat/tebligat-sayilari");
    // The code beside the text is what marks this refusal as the end of the session.
    const QByteArray sessionRefusal
        = R"({"messages":[{"text":"Oturum geçersiz","code":"tdvd.auth.token.invalid"}]})";
    // One round for each way the user can move while the call is held. A round ends the session,
    // so the next one logs in again.
    for (const PageRoad road : allPageRoads) {
        SCOPED_TRACE(pageRoadName(road));
        logIn();
        // Builds the stack /splash, /home, /divd-notices from the bottom up and drops what the
        // round before left on it.
        navigator().pushNamedAndRemoveAll("/splash");
        navigator().pushNamed("/home");
        navigator().pushNamed("/divd-notices");
        snackbars().closeAll();
        backend.clearRequests();
        // The held call is a read. What counts is that its refusal arrives after the user has
        // moved along the road.
        ASSERT_TRUE(saveAcrossRoad(
            backend, "GET", countsPath, [&] { return divdNotices().getNoticeCount(); }, road,
            navigator(), FakeBackend::json(sessionRefusal, 401)));
        EXPECT_EQ(snackbars().message(), "Oturum geçersiz");
        // Two expectations come from the road: the stack once the refusal has been handled, and
        // the stack after one step back.
        const PagesAfterRoad pages = pagesAfterRoad(road, {"/splash", "/home"}, "/divd-notices");
        EXPECT_EQ(navigator().stackNames(), pages.atAnswer);
        // The step back checks the pages underneath too, in case the wrong one was taken out of
        // the stack.
        navigator().pop();
        EXPECT_EQ(navigator().stackNames(), pages.afterBack);
        EXPECT_TRUE(waitUntil([&] { return !divdAuth().isLoggedIn(); })) << "the session ends";
        // The logout of this round has to be over before the next login, or it could end the new
        // session.
        ASSERT_TRUE(waitUntil([&] { return !portalClient().hasSession(); }));
    }
}

// The captcha fetched after a login, or after a failure that asks for a new one, belongs to the
// action it follows: refused for an ended session, it closes the page that action began on,
// never the page the user went to meanwhile ("Kasalar").
TEST_F(DivdAuthTest, ACaptchaRefusedLateClosesThePageOfTheActionItFollows)
{
    navigator().setRoutes(
        {{"/splash", {}}, {"/divd-app-screen", {}}, {"/divd-notices", {}}, {otherPageRoute, {}}},
        {"/error", {}});
    const QString captchaPath = gateway("/captcha/getnewcaptcha");
    const QString loginPath = gateway("/auth/tdvd/login");
    const QByteArray sessionRefusal
        = R"({"messages":[{"text":"Oturum süresi doldu","code":"tdvd.auth.token.invalid"}]})";
    struct Case
    {
        const char *name;
        QString method;
        QString path;
        std::function<QCoro::Task<>()> act;
        FakeBackend::Reply answer;
        // Says how a round begins: with an open session for the notice count, or with just a
        // captcha on the form for the two logins.
        bool loggedIn;
        // The page on which the action begins, and so the one its refused captcha has to close.
        QString page;
    };
    // Three ways to a follow-up captcha: a login that succeeded, a login refused for a wrong code,
    // and a notice count whose text says that the captcha timed out. The action gets its own
    // answer in each case, and it is the captcha fetched afterwards that meets the ended session.
    const Case cases[] = {
        {"a login the gateway took", "POST", loginPath, [this] { return divdAuth().login(); },
         FakeBackend::json(loginJson), false, "/divd-app-screen"},
        {"a login the gateway refused", "POST", loginPath, [this] { return divdAuth().login(); },
         FakeBackend::json(R"({"error":"1","messages":[{"code":"tdvd.captcha.invalid",)"
                           R"("text":"Doğrulama kodu hatalı."}]})"),
         false, "/divd-app-screen"},
        {"a notice count refused for a late captcha", "GET",
         gateway("/api/etebligat/tebligat-sayilari"),
         [this] { return divdNotices().getNoticeCount(); },
         FakeBackend::json(R"({"messages":[{"text":"Hata: Doğrulama kodunu girmek için süre )"
                           R"(sınırı aşıldı. Tekrar deneyin"}]})",
                           400),
         true, "/divd-notices"},
    };
    for (const Case &c : cases) {
        for (const PageRoad road : allPageRoads) {
            SCOPED_TRACE(std::string(c.name) + ", " + pageRoadName(road));
            // The setup needs a working captcha, so the refusal is registered further down, once
            // the form is ready. Registered here already, it would hit the fetch of the setup.
            backend.onJson("GET", captchaPath, captchaJson);
            if (c.loggedIn)
                logIn();
            else
                awaitTask(divdAuth().getCaptcha());
            typeLogin("4445556667", "secret-1");
            navigator().pushNamedAndRemoveAll("/splash");
            navigator().pushNamed(c.page);
            backend.on("GET", captchaPath, FakeBackend::json(sessionRefusal, 401));
            snackbars().closeAll();
            backend.clearRequests();
            ASSERT_TRUE(
                saveAcrossRoad(backend, c.method, c.path, c.act, road, navigator(), c.answer));
            // A case may have answered the login path with its own reply, so the accepted login is
            // put back for the next round.
            backend.onJson("POST", loginPath, loginJson);
            ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("GET", captchaPath).empty(); }))
                << "a new captcha is asked for";
            // The request is in the log before its refusal has been handled. Message and pages are
            // compared after that work has come to rest.
            ASSERT_TRUE(waitUntilSettled());
            EXPECT_EQ(snackbars().message(), "Oturum süresi doldu");
            const PagesAfterRoad pages = pagesAfterRoad(road, {"/splash"}, c.page);
            EXPECT_EQ(navigator().stackNames(), pages.atAnswer);
            navigator().pop();
            EXPECT_EQ(navigator().stackNames(), pages.afterBack);
            EXPECT_TRUE(waitUntil([&] { return !divdAuth().isLoggedIn(); }));
            ASSERT_TRUE(waitUntil([&] { return !portalClient().hasSession(); }));
            // Lets the logout's remaining work finish, so that it cannot touch the stack the next
            // round builds.
            ASSERT_TRUE(waitUntilSettled());
        }
    }
}

// The tax office opens over the page it was asked from, once its login is prepared: a page the
// user opened meanwhile stays on top, and a failed read opens nothing.
TEST_F(DivdAuthTest, TheTaxOfficeOpensOnlyOverThePageItWasAskedFrom)
{
    navigator().setRoutes(
        {{"/splash", {}}, {"/home", {}}, {"/divd-app-screen", {}}, {otherPageRoute, {}}},
        {"/error", {}});
    // The read of the accounts is the call that is held, since the page opens after it. An empty
    // list is enough, because what is checked is the navigation and not the prefilled login.
    const HeldOpening opening {
        [this] { return divdAuth().openDivdApp(); },
        "GET",
        accountsPath,
        "/divd-app-screen",
        FakeBackend::json(accountsJson({})),
        FakeBackend::json(R"({"error":{"message":"Hesaplar okunamadı"}})", 400)};
    const QStringList below {"/splash", "/home"};
    for (const OpeningRoadCase &c : openingRoads(below))
        openAcrossRoad(backend, navigator(), opening, below, c);
}

TEST_F(DivdAuthTest, OpeningPrefillsTheDefaultAccountWithoutRevealingItsPassword)
{
    // The default account is second in the list, so taking simply the first one would be noticed.
    backend.onJson("GET", accountsPath,
                   accountsJson({accountJson("a-1", "7778889990", "other-33", false),
                                 accountJson("a-2", "4445556667", "stored-1", true)}));
    navigator().setRoutes({{"/splash", {}}, {"/divd-app-screen", {}}}, {"/error", {}});

    awaitTask(divdAuth().openDivdApp());

    // Opening fetches the captcha as well, so the form can be used without another call.
    ASSERT_TRUE(divdAuth().captchaDto());
    EXPECT_EQ(divdAuth().captchaDto()->cid, "cid-1");
    EXPECT_FALSE(divdAuth().captchaImageSource().isEmpty());
    ASSERT_TRUE(divdAuth().selectedAccount());
    EXPECT_EQ(divdAuth().selectedAccount()->id(), "a-2");
    EXPECT_EQ(divdAuth().accountForm()->userName(), "4445556667");
    EXPECT_EQ(divdAuth().accountForm()->password(), "stored-1");
    EXPECT_EQ(navigator().currentRoute(), "/divd-app-screen");

    divdAuth().togglePasswordVisible();
    EXPECT_FALSE(divdAuth().isPasswordVisible()) << "a stored password is never shown";
    EXPECT_FALSE(divdAuth().canRevealPassword());
    // The text left over still comes from the stored password, so shortening it must not make it
    // visible.
    divdAuth().accountForm()->setPassword("stored-");
    divdAuth().togglePasswordVisible();
    EXPECT_FALSE(divdAuth().isPasswordVisible()) << "nor an edit of it";
    // Once the field has been empty, nothing of the stored password is left in it, and what
    // follows is the user's own text.
    divdAuth().accountForm()->setPassword("");
    divdAuth().accountForm()->setPassword("typed-1");
    divdAuth().togglePasswordVisible();
    EXPECT_TRUE(divdAuth().isPasswordVisible()) << "what the user typed anew may be shown";
    // The account was read with stored-1 as its password, so this checks that the text form of the
    // view model does not give it away.
    EXPECT_FALSE(divdAuth().toString().contains("stored-1")) << divdAuth().toString().toStdString();
}

TEST_F(DivdAuthTest, LogoutEndsTheSessionAndKeepsOnlyTheDefaultUserName)
{
    logIn();
    // Registered after the login, so this list can reach the view model just through the read that
    // the logout makes. The selection of a-2 below shows that the read took place.
    backend.onJson("GET", accountsPath,
                   accountsJson({accountJson("a-2", "4445556667", "stored-1", true)}));

    awaitTask(divdAuth().logout());

    EXPECT_EQ(backend.requestsTo("POST", gateway("/auth/tdvd/logout")).size(), 1u);
    EXPECT_FALSE(portalClient().hasSession());
    EXPECT_FALSE(divdAuth().isLoggedIn());
    EXPECT_FALSE(divdAuth().userInfo());
    ASSERT_TRUE(divdAuth().selectedAccount());
    EXPECT_EQ(divdAuth().selectedAccount()->id(), "a-2");
    EXPECT_EQ(divdAuth().accountForm()->userName(), "4445556667");
    // A logout prefills the name of the default account and leaves the password out, unlike
    // openDivdApp, which fills in both.
    EXPECT_EQ(divdAuth().accountForm()->password(), "");
    EXPECT_FALSE(divdAuth().selectedAccount()->password()) << "the reloaded password is not kept";
    for (const auto &account : divdAuth().appDvDAccounts())
        EXPECT_FALSE(account.password());

    // What is kept of it still tells the stored password from a changed one.
    backend.onJson("PUT", accountPath, R"({"status":{"success":true}})");
    awaitTask(divdAuth().getCaptcha());
    typeLogin("4445556667", "stored-1");
    awaitTask(divdAuth().login());
    ASSERT_TRUE(divdAuth().isLoggedIn());
    // The typed password equals the stored one, so no update is due, although the account itself
    // no longer holds a password to compare with.
    EXPECT_TRUE(backend.requestsTo("PUT", accountPath).empty());
    awaitTask(divdAuth().logout());
    awaitTask(divdAuth().getCaptcha());
    typeLogin("4445556667", "changed-2");
    awaitTask(divdAuth().login());
    // The log has run on since the start of the test, so this one PUT belongs to changed-2 and
    // none to stored-1.
    EXPECT_EQ(backend.requestsTo("PUT", accountPath).size(), 1u);
    awaitTask(divdAuth().logout());

    // A logout the gateway refuses still logs out here, and the caller hears of it.
    logIn();
    // The login has cleared the form, so a value is put back to show that a failing logout clears
    // it too.
    divdAuth().accountForm()->setUserName("left over");
    backend.onJson("POST", gateway("/auth/tdvd/logout"), R"({"messages":[{"text":"hata"}]})", 500);
    EXPECT_EQ(failureOf(divdAuth().logout()), "hata");
    EXPECT_FALSE(divdAuth().isLoggedIn());
    EXPECT_FALSE(portalClient().hasSession());
    // After the refused logout the name stays empty. The default account is not filled in as it
    // was after the accepted one.
    EXPECT_EQ(divdAuth().accountForm()->userName(), "");
}

TEST_F(DivdAuthTest, ACompanySwitchEndsTheSessionAndForgetsTheAccounts)
{
    backend.onJson("GET", accountsPath,
                   accountsJson({accountJson("a-2", "4445556667", "stored-1", true)}));
    // Opening fetches the captcha and fills in the stored user and password, so the login can
    // follow without typing them.
    awaitTask(divdAuth().openDivdApp());
    awaitTask(divdAuth().login());
    ASSERT_TRUE(divdAuth().isLoggedIn());
    backend.clearRequests();

    companies().setCurrentCompany(
        api::CompanyWithRolesDtoBuilder().setId("c2").setVknTckn("5555555555").build());

    // The local state has to be gone as soon as the company has changed, so these checks do not
    // wait. The gateway's logout takes a call, and its end is waited for below.
    EXPECT_FALSE(divdAuth().isLoggedIn());
    EXPECT_TRUE(divdAuth().appDvDAccounts().empty());
    EXPECT_FALSE(divdAuth().selectedAccount());
    EXPECT_EQ(divdAuth().accountForm()->userName(), "");
    EXPECT_TRUE(waitUntil([&] { return !portalClient().hasSession(); }));
    EXPECT_EQ(backend.requestsTo("POST", gateway("/auth/tdvd/logout")).size(), 1u);

    // A login prepared and not made: the prefilled stored password goes with the company.
    companies().setCurrentCompany(
        api::CompanyWithRolesDtoBuilder().setId("c1").setVknTckn("1234567890").build());
    awaitTask(divdAuth().openDivdApp());
    // Shows that the password was on the form before the switch, without which the empty field
    // afterwards would say nothing.
    ASSERT_EQ(divdAuth().accountForm()->password(), "stored-1");
    companies().setCurrentCompany(
        api::CompanyWithRolesDtoBuilder().setId("c2").setVknTckn("5555555555").build());
    EXPECT_EQ(divdAuth().accountForm()->password(), "");
    EXPECT_TRUE(divdAuth().appDvDAccounts().empty());
}

TEST_F(DivdAuthTest, WhatAnEndedSessionStillAnswersIsDropped)
{
    struct Case
    {
        const char *name;
        const char *method;
        const char *path;
        QByteArray answer;
        std::function<QCoro::Task<>()> call;
        // Returns true if the view model has taken over the answer, which must not happen after
        // the switch.
        std::function<bool()> kept;
    };
    DivdOtherNoticeViewModel &others = locator.get<DivdOtherNoticeViewModel>();
    // The answers contain one entry or a count each, so a late answer that was accepted would show
    // in kept(). Paths are given without the gateway's prefix, which is added at registration.
    const Case cases[] = {
        {"debt summary", "POST", "/payment/api/debtinformation-homepage-summary/true",
         R"({"ozetBilgi":[{"tip":"1","toplam":"5"}]})",
         [&] { return divdApp().getDebtInformations(); },
         [&] { return !divdApp().debtInformationList().empty(); }},
        {"notice counts", "GET", "/api/etebligat/tebligat-sayilari",
         R"({"gibOkunmamisTebligatSayisi":3})", [&] { return divdNotices().getNoticeCount(); },
         [&] { return !divdNotices().unreadNoticeCountStr().isEmpty(); }},
        {"e-notices", "POST", "/api/etebligat/zarf-listele",
         R"({"data":{"totalCount":1,"list":[{"etebBelgeNo":"N-1"}]}})",
         [&] { return divdNotices().getNoticeList(); },
         [&] { return !divdNotices().noticeList().empty(); }},
        {"other notices", "POST", "/api/etebligatdiger/tebligat-listele",
         R"({"data":{"tebligatDtoList":[{"belgeNo":"O-1"}]}})",
         [&] { return others.getOtherNoticeList(); },
         [&] { return !others.otherNoticeList().empty(); }},
    };
    // The switch ended the session the call was made in, so the gateway may refuse it too.
    const QByteArray sessionRefusal
        = R"({"messages":[{"text":"Oturum geçersiz","code":"tdvd.auth.token.invalid"}]})";
    for (const auto &c : cases) {
        // Both outcomes have to be dropped silently: an answer must not fill a list, and a refusal
        // must not show a message or close a page.
        for (const bool refused : {false, true}) {
            const std::string label = std::string(c.name) + (refused ? ", refused" : ", answered");
            // The round before ended in c2, so c1 is chosen again before logging in.
            companies().setCurrentCompany(
                api::CompanyWithRolesDtoBuilder().setId("c1").setVknTckn("1234567890").build());
            logIn();
            navigator().pushNamed("/home");
            snackbars().closeAll();
            // The company changes inside the handler, which is after the request has left and
            // before its answer is back. That makes the answer late in every run, without
            // depending on timing.
            backend.on(c.method, gateway(c.path), [&, refused](const FakeBackend::Request &) {
                selectCompany("c2");
                return refused ? FakeBackend::json(sessionRefusal, 401)
                               : FakeBackend::json(c.answer);
            });

            // The call may end normally or with an empty failure. A failure with words would mean
            // that the dropped answer was still reported.
            const auto failure = failureOf(c.call());

            EXPECT_TRUE(!failure || failure->isEmpty()) << label << ": " << failure->toStdString();
            EXPECT_FALSE(c.kept()) << label;
            EXPECT_EQ(snackbars().message(), "") << label;
            EXPECT_EQ(navigator().currentRoute(), "/home") << label << ": nothing is closed";
            // The switch's own logout ends before the next login.
            ASSERT_TRUE(waitUntil([&] { return !portalClient().hasSession(); })) << label;
        }
    }

    // Nor are the stored accounts (and their passwords) of a company left while they load.
    companies().setCurrentCompany(
        api::CompanyWithRolesDtoBuilder().setId("c1").setVknTckn("1234567890").build());
    // The same switch during the read of the accounts. The answer holds a default account with a
    // password, so taking it over would show in the list, the selection and the form.
    backend.on("GET", accountsPath, [this](const FakeBackend::Request &) {
        selectCompany("c2");
        return FakeBackend::json(
            accountsJson({accountJson("a-2", "4445556667", "stored-1", true)}));
    });
    navigator().setRoutes({{"/splash", {}}, {"/onboarding", {}}, {"/divd-app-screen", {}}},
                          {"/error", {}});
    awaitEndedWork(divdAuth().openDivdApp());
    EXPECT_TRUE(divdAuth().appDvDAccounts().empty());
    EXPECT_FALSE(divdAuth().selectedAccount());
    EXPECT_EQ(divdAuth().accountForm()->password(), "");

    // A login answered after a switch: its session ends, nothing is checked or stored for
    // the company now current.
    companies().setCurrentCompany(
        api::CompanyWithRolesDtoBuilder().setId("c1").setVknTckn("1234567890").build());
    // Replaces the handler above, which would otherwise switch the company again at the next read
    // of the accounts.
    backend.onJson("GET", accountsPath, accountsJson({}));
    awaitTask(divdAuth().getCaptcha());
    typeLogin("4445556667", "secret-1");
    divdAuth().setRememberMe(true);
    backend.clearRequests();
    // The new company has the same tax number as the old one, so the user check would accept this
    // login. That it does not stand can therefore only be due to the switch.
    backend.on("POST", gateway("/auth/tdvd/login"), [this](const FakeBackend::Request &) {
        companies().setCurrentCompany(
            api::CompanyWithRolesDtoBuilder().setId("c2").setVknTckn("1234567890").build());
        return FakeBackend::json(loginJson);
    });
    awaitTask(divdAuth().login());
    EXPECT_FALSE(divdAuth().isLoggedIn());
    // The answer did bring a token, so this shows that the session it opened was not kept.
    EXPECT_FALSE(portalClient().hasSession());
    EXPECT_TRUE(backend.requestsTo("GET", gateway("/auth/tdvd/user-info")).empty());
    EXPECT_TRUE(backend.requestsTo("POST", accountPath).empty());
    EXPECT_FALSE(divdAuth().rememberMe()) << "the answered login spent it";
    // Puts the plain answer back, since the next logIn would otherwise change the company in the
    // middle of its call.
    backend.onJson("POST", gateway("/auth/tdvd/login"), loginJson);

    // The app's logout while a list loads: its late refusal closes nothing of the way out.
    companies().setCurrentCompany(
        api::CompanyWithRolesDtoBuilder().setId("c1").setVknTckn("1234567890").build());
    backend.onJson("GET", accountsPath, accountsJson({}));
    // Gives the app a login of its own, so that its logout has a token to drop. The wait further
    // down uses that token to see when the logout is through.
    auth().setTokenResponse(TokenResponse::fromJsonText(
        R"({"access_token":"app-token","token_type":"Bearer","expires_in":3600,"refresh_token":"r"})"));
    logIn();
    snackbars().closeAll();
    backend.on("POST", gateway("/api/etebligat/zarf-listele"), [&](const FakeBackend::Request &) {
        // Started and not awaited, because the handler has to return the refusal while the logout
        // is still under way.
        runInBackground(auth().logout());
        return FakeBackend::json(sessionRefusal, 401);
    });
    const auto failure = failureOf(divdNotices().getNoticeList());
    EXPECT_TRUE(!failure || failure->isEmpty()) << failure->toStdString();
    ASSERT_TRUE(waitUntil([&] { return !auth().tokenResponse(); }));
    // This is where the app's logout leads. The late refusal must not move the user on from there.
    EXPECT_EQ(navigator().currentRoute(), "/onboarding");
    EXPECT_EQ(snackbars().message(), "");
}

TEST_F(DivdAuthTest, TheSettingsEntryPreparesTheLoginBeforeTheHomeOpens)
{
    backend.onJson("GET", accountsPath,
                   accountsJson({accountJson("a-2", "4445556667", "stored-1", true)}));
    navigator().setRoutes({{"/splash", {}}, {"/divd-app-screen", {}}}, {"/error", {}});
    // The login below types another password than the stored one, which updates the account.
    backend.onJson("PUT", accountPath, R"({"status":{"success":true}})");

    locator.get<SettingsViewModel>().tapEntry("divd");

    // The tap does not hand back anything to await, so the route is what tells that the
    // preparation is done.
    ASSERT_TRUE(waitUntil([&] { return navigator().currentRoute() == "/divd-app-screen"; }));
    // Captcha and accounts were each read once for the opening, and the user of the default
    // account is on the form by the time the page shows.
    EXPECT_EQ(backend.requestsTo("GET", gateway("/captcha/getnewcaptcha")).size(), 1u);
    EXPECT_EQ(only("GET", accountsPath).query.toString(), "CompanyId=c1");
    EXPECT_EQ(divdAuth().accountForm()->userName(), "4445556667");
    EXPECT_TRUE(divdAuth().takeLoginPrepared()) << "the home need not prepare it again";

    // Logged in, the entry opens the home at once.
    navigator().pop();
    // With a session open there is nothing to prepare, so after the log is cleared the same tap
    // must open the page without reading the accounts.
    logIn();
    backend.clearRequests();
    locator.get<SettingsViewModel>().tapEntry("divd");
    ASSERT_TRUE(waitUntil([&] { return navigator().currentRoute() == "/divd-app-screen"; }));
    EXPECT_TRUE(backend.requestsTo("GET", accountsPath).empty());
}

TEST_F(DivdAuthTest, TheAppsLogoutEndsTheTaxOfficeSessionFirst)
{
    // A login after a logout chooses the company again: the logout forgot it.
    const auto signInAgain = [this] {
        // Token and company are both needed: the token for the app's logout, the company for the
        // user check of the next tax office login.
        auth().setTokenResponse(TokenResponse::fromJsonText(
            R"({"access_token":"app-token","token_type":"Bearer","expires_in":3600,"refresh_token":"r"})"));
        companies().setCurrentCompany(
            api::CompanyWithRolesDtoBuilder().setId("c1").setVknTckn("1234567890").build());
    };
    auth().setTokenResponse(TokenResponse::fromJsonText(
        R"({"access_token":"app-token","token_type":"Bearer","expires_in":3600,"refresh_token":"r"})"));
    // Never opened: nothing to end.
    awaitTask(auth().logout());
    EXPECT_TRUE(backend.requestsTo("POST", gateway("/auth/tdvd/logout")).empty());

    signInAgain();
    logIn();
    // Starts as false, so the test also fails if the gateway's logout is never called.
    bool tokenHeldAtPortalLogout = false;
    backend.on("POST", gateway("/auth/tdvd/logout"), [&](const FakeBackend::Request &) {
        // Noted at the moment the gateway's logout arrives, since the order of the two logouts can
        // no longer be seen once both are over. The app's token still has to be there.
        tokenHeldAtPortalLogout = auth().tokenResponse().has_value();
        return FakeBackend::json("{}");
    });

    awaitTask(auth().logout());

    EXPECT_TRUE(tokenHeldAtPortalLogout);
    EXPECT_FALSE(portalClient().hasSession());
    EXPECT_FALSE(divdAuth().isLoggedIn());
    EXPECT_FALSE(auth().tokenResponse());
    EXPECT_EQ(navigator().currentRoute(), "/onboarding");

    // A session the app does not count as logged in (refused phone) ends as well, and a
    // failing gateway does not stop the app's logout.
    signInAgain();
    // The phone is not confirmed, so the login leaves a gateway session open while isLoggedIn()
    // stays false. The logout has to go by the session and not by that flag.
    backend.onJson("GET", gateway("/auth/tdvd/user-info"), userInfoJson("1234567890", "false"));
    awaitTask(divdAuth().getCaptcha());
    typeLogin("4445556667", "secret-1");
    awaitTask(divdAuth().login());
    ASSERT_TRUE(portalClient().hasSession());
    // An error status with a body that is not JSON: neither may keep the app from dropping its
    // token.
    backend.on("POST", gateway("/auth/tdvd/logout"), FakeBackend::json("oops", 500));
    awaitTask(auth().logout());
    EXPECT_FALSE(portalClient().hasSession());
    EXPECT_FALSE(auth().tokenResponse());

    // A password typed and not yet used goes with the app's logout too.
    signInAgain();
    // Typed without a login after it, so no login call has cleared the form.
    typeLogin("4445556667", "typed-3");
    awaitTask(auth().logout());
    EXPECT_EQ(divdAuth().accountForm()->password(), "");
    // The password is also held in the login request, so emptying the form field alone would not
    // be enough.
    EXPECT_FALSE(divdAuth().loginRequest().sifre);
}

} // namespace
} // namespace brantel::test
