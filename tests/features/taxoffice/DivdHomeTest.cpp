#include "tests/features/taxoffice/TaxOfficeFixture.h"

#include "features/taxoffice/DivdHome.h"
#include "features/taxoffice/DivdLoginForm.h"
#include "features/taxoffice/portal_client/PortalErrorInterceptor.h"
#include "shell/ShownFailure.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel::test {
namespace {

using DivdHomeTest = TaxOfficeFixture;

const QString debtPath = "/payment/api/debtinformation-homepage-summary/true";
const QString countPath = "/api/etebligat/tebligat-sayilari";

TEST(DivdDebtCard, KindTitleAndAmountOfASummaryRow)
{
    struct Case
    {
        std::optional<QString> tip;
        std::optional<QString> toplam;
        DebtCard::Kind kind;
        const char *title;
        const char *amount;
    };
    const Case cases[] = {
        {"1", "1234.5", DebtCard::Kind::Overdue, "divd_debt_overdue", "1.234,50 TL"},
        {"2", "-10", DebtCard::Kind::Paid, "divd_debt_paid", "10,00 debt TL"},
        {"3", "abc", DebtCard::Kind::Waiting, "divd_debt_waiting", "0,00 TL"},
        {std::nullopt, std::nullopt, DebtCard::Kind::Waiting, "divd_debt_waiting", "0,00 TL"},
    };
    for (const auto &c : cases) {
        portal::DebtInformationSummary row;
        row.tip = c.tip;
        row.toplam = c.toplam;
        const DebtCard card = debtCardOf(row);
        EXPECT_EQ(card.kind, c.kind) << c.title << " " << c.amount;
        EXPECT_EQ(card.titleKey, c.title);
        EXPECT_EQ(card.amountText, c.amount) << card.amountText.toStdString();
    }
}

TEST_F(DivdHomeTest, TheDebtSummaryAndTheUnreadCountLoadAndStayOnAFailure)
{
    logIn();
    backend.onJson("POST", gateway(debtPath),
                   R"({"ozetBilgi":[{"tip":"1","toplam":"10"},{"tip":"2","toplam":"5"}]})");
    backend.onJson("GET", gateway(countPath),
                   R"({"gibOkunmamisTebligatSayisi":12,"digerKurumOkunmamisTebligatSayisi":1})");
    EXPECT_EQ(divdNotices().unreadNoticeCountStr(), "");
    EXPECT_TRUE(divdApp().toString().startsWith(
        "debtInformationResponseDto: null,\ndebtInformationList: []"));

    awaitTask(divdApp().getDebtInformations());
    awaitTask(divdNotices().getNoticeCount());

    EXPECT_EQ(divdApp().debtInformationList().size(), 2u);
    EXPECT_EQ(divdApp().debtCards().size(), 2);
    EXPECT_EQ(divdNotices().unreadNoticeCountStr(), "12");
    EXPECT_EQ(only("POST", gateway(debtPath)).header("Authorization"), QByteArray("Bearer tok-1"));

    // The same answer again notifies nobody.
    int debtChanges = 0;
    QObject::connect(&divdApp(), &DivdAppViewModel::debtInformationResponseDtoChanged,
                     [&debtChanges] { ++debtChanges; });
    awaitTask(divdApp().getDebtInformations());
    EXPECT_EQ(debtChanges, 0);

    // The gateway's refusal is shown and the summary stays; a bad count fails the read.
    backend.onJson("POST", gateway(debtPath),
                   R"({"messages":[{"text":"Borç bilgisi alınamadı","code":"d"}]})", 500);
    awaitTask(divdApp().getDebtInformations());
    EXPECT_EQ(snackbars().message(), "Borç bilgisi alınamadı");
    EXPECT_EQ(divdApp().debtInformationList().size(), 2u);

    backend.onJson("GET", gateway(countPath), R"({"gibOkunmamisTebligatSayisi":"3"})");
    EXPECT_THROW(awaitTask(divdNotices().getNoticeCount()), portal::PortalReadError);
    backend.on("GET", gateway(countPath), FakeBackend::faulty(FakeBackend::Fault::Garbage));
    snackbars().closeAll();
    EXPECT_THROW(awaitTask(divdNotices().getNoticeCount()), ShownFailure);
    EXPECT_EQ(snackbars().message(), portal::portalUnreachableText);
    EXPECT_EQ(divdNotices().unreadNoticeCountStr(), "12");

    // Both belong to the company they were read for.
    companies().setCurrentCompany(
        api::CompanyWithRolesDtoBuilder().setId("c2").setVknTckn("5555555555").build());
    EXPECT_TRUE(divdApp().debtInformationList().empty());
    EXPECT_EQ(divdNotices().unreadNoticeCountStr(), "");
}

TEST_F(DivdHomeTest, TheHomesLoadsTellAnAnswerThatDoesNotRead)
{
    logIn();
    backend.onJson("POST", gateway(debtPath), R"({"ozetBilgi":[{"tip":1}]})");
    backend.onJson("GET", gateway(countPath), R"({"gibOkunmamisTebligatSayisi":4})");
    DivdHome home(divdAuth(), divdApp(), divdNotices(), locator.get<MessageStore>(), navigator());
    snackbars().closeAll();
    home.firstLoad();
    ASSERT_TRUE(waitUntil([&] { return !snackbars().message().isEmpty(); }));
    EXPECT_EQ(snackbars().message(), "An unexpected error occurred.");
    EXPECT_TRUE(waitUntil([&] { return divdNotices().unreadNoticeCountStr() == "4"; }))
        << "the counts beside it still load";
    EXPECT_TRUE(divdApp().debtInformationList().empty());
}

class DivdLoginFormTest : public TaxOfficeFixture
{
protected:
    DivdLoginForm &form(bool openInvoices)
    {
        m_form = std::make_unique<DivdLoginForm>(divdAuth(), divdApp(), divdNotices(), navigator(),
                                                 locator.get<ModalStack>());
        m_form->setOpenInvoicesAfterLogin(openInvoices);
        return *m_form;
    }

private:
    std::unique_ptr<DivdLoginForm> m_form;
};

TEST_F(DivdLoginFormTest, TheFieldsAreCheckedBeforeAnyCall)
{
    struct Case
    {
        const char *name;
        QString user;
        QString password;
        QString captcha;
        bool valid;
    };
    const Case cases[] = {
        {"all given", "4445556667", "secret", "ABC12", true},
        {"24 characters", "4445556667", QString(24, u'x'), "ABC12", true},
        {"password of 5", "4445556667", "12345", "ABC12", false},
        {"password of 25", "4445556667", QString(25, u'x'), "ABC12", false},
        {"no user name", "", "secret", "ABC12", false},
        {"no captcha answer", "4445556667", "secret", "", false},
    };
    DivdLoginForm &login = form(false);
    for (const auto &c : cases) {
        typeLogin(c.user, c.password, c.captcha);
        EXPECT_EQ(login.validate(), c.valid) << c.name;
    }
    typeLogin("4445556667", "12345", "");
    awaitTask(login.onLoginPressed());
    EXPECT_TRUE(backend.requestsTo("POST", gateway("/auth/tdvd/login")).empty());
    EXPECT_EQ(divdAuth().accountForm()->errors().value("password"), "T:min_password_length");
    EXPECT_FALSE(login.captchaError().isEmpty());
}

TEST_F(DivdLoginFormTest, ALoginOnTheHomeLoadsTheSummaryThenTheCounts)
{
    backend.onJson("POST", gateway(debtPath), R"({"ozetBilgi":[{"tip":"1"}]})");
    backend.onJson("GET", gateway(countPath), R"({"gibOkunmamisTebligatSayisi":4})");
    awaitTask(divdAuth().getCaptcha());
    typeLogin("4445556667", "secret-1");
    DivdLoginForm &login = form(false);

    login.submit();
    login.submit();

    EXPECT_TRUE(waitUntil([&] { return divdNotices().unreadNoticeCountStr() == "4"; }));
    EXPECT_TRUE(divdAuth().isLoggedIn());
    EXPECT_EQ(divdApp().debtInformationList().size(), 1u);
    EXPECT_EQ(backend.requestsTo("POST", gateway("/auth/tdvd/login")).size(), 1u)
        << "one tap, one login";
    EXPECT_FALSE(login.busy());
}

TEST_F(DivdLoginFormTest, ALoginFromTheSheetOpensTheInvoicePageOfItsAccount)
{
    navigator().setRoutes({{"/splash", {}}, {"/divd-invoice", {}}, {"/divd-account-invoice", {}}},
                          {"/error", {}});
    awaitTask(divdAuth().getCaptcha());
    typeLogin("4445556667", "secret-1");
    awaitTask(form(true).onLoginPressed());
    EXPECT_EQ(navigator().currentRoute(), "/divd-invoice");

    navigator().pushNamedAndRemoveAll("/splash");
    awaitTask(divdAuth().logout());
    backend.onJson("GET", accountsPath,
                   accountsJson({accountJson("a-2", "4445556667", "secret-1", true)}));
    awaitTask(divdAuth().getLoginInformations());
    typeLogin("4445556667", "secret-1");
    awaitTask(form(true).onLoginPressed());
    EXPECT_EQ(navigator().currentRoute(), "/divd-account-invoice");

    // A refused user check leaves the form where it is.
    navigator().pushNamedAndRemoveAll("/splash");
    awaitTask(divdAuth().logout());
    backend.onJson("GET", gateway("/auth/tdvd/user-info"), userInfoJson("9999999999"));
    typeLogin("4445556667", "secret-1");
    awaitTask(form(true).onLoginPressed());
    EXPECT_EQ(navigator().currentRoute(), "/splash");
}

} // namespace
} // namespace brantel::test
