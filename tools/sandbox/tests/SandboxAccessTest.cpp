#include "SandboxPaths.h"
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <QDate>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

const QString demoCompany = QStringLiteral("5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10");
const QString demoPeriod = QStringLiteral("p-2026-5b8e7c2a");

// The routes asked before anyone is signed in, and the outside services that check their own
// keys; every other route wants a token of the run.
bool isOpen(const QString &method, const QString &path)
{
    static const std::set<std::pair<QString, QString>> open {
        {"GET", "/api/app/definitions/ping"},
        {"GET", "/api/app/definitions/app-version"},
        {"GET", "/api/app/definitions/countries"},
        {"GET", "/api/app/definitions/country-details/*"},
        {"GET", "/api/app/definitions/currencies"},
        {"POST", "/connect/token"},
        {"POST", "/api/app/user-registration/register-user-and-company"},
        {"POST", "/api/app/user-registration/register-user"},
        {"POST", "/api/app/user-registration/resend-email-confirmation"},
        {"POST", "/api/app/user-profile/send-reset-password-token"},
        {"POST", "/api/app/user-profile/reset-password"},
        {"GET", "/public/*"},
        {"GET", "/live-chat"},
        {"GET", "/public-ip"},
        {"POST", "/consent/getToken"},
        {"POST", "/consent/getApp"},
        {"POST", "/consent/checkUserConsent"},
        {"POST", "/consent/setUserConsent"},
        {"GET", "/marketplace-api/*"},
    };
    return path == u"*" || path.startsWith(u"/tax-office/apigateway/")
        || open.contains({method, path});
}

class SandboxAccessTest : public testing::Test
{
protected:
    // A second user, signed up with her own company: "Bearer <token>" and the company's id.
    std::pair<QByteArray, QString> secondUser()
    {
        const QByteArray form
            = R"({"userCreate":{"eMail":"ikinci@example.com","password":"Ikinci123",)"
              R"("passwordConfirm":"Ikinci123","firstName":"Elif","lastName":"Ak"},)"
              R"("company":{"name":"İkinci Ltd.","mainCurrencyId":949,"vknTckn":"9876543210"}})";
        const Answer registered
            = client.send("POST", "/api/app/user-registration/register-user-and-company", form,
                          "application/json");
        EXPECT_EQ(registered.status, 200) << registered.body.toStdString();
        const QByteArray bearer = client.signIn("ikinci@example.com", "Ikinci123");
        EXPECT_FALSE(bearer.isEmpty());
        const auto company = registered.json().at("data").at("company").at("id").as_string();
        return {bearer, QString::fromUtf8(company.c_str())};
    }

    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
    SandboxClient signedOut {backend.port(), SandboxClient::User::None};
};

} // namespace

// Every route of the table but the open ones refuses a request with no token, or with one the
// run did not issue, as the hosted service does: 401, so the app refreshes or signs out.
TEST_F(SandboxAccessTest, EveryRouteButTheOpenOnesRefusesARequestWithoutAToken)
{
    for (const auto &[method, path] : backend.routeTable()) {
        if (isOpen(method, path))
            continue;
        QString concrete = path;
        if (concrete.endsWith(u'*'))
            concrete = concrete.chopped(1) + "x";
        SCOPED_TRACE((method + " " + concrete).toStdString());
        const QByteArray body = R"({"companyId":")" + demoCompany.toUtf8() + R"("})";
        EXPECT_EQ(signedOut.send(method.toLatin1(), concrete, body, "application/json").status,
                  401);
        EXPECT_EQ(signedOut
                      .send(method.toLatin1(), concrete, body, "application/json",
                            "Bearer 0123456789abcdef")
                      .status,
                  401);
    }
    // A refused write stores nothing.
    const auto listed = [this] {
        return client.get("/api/app/act-query?MaxResultCount=100&CompanyId=" + demoCompany)
            .json()
            .at("totalCount");
    };
    const auto before = listed();
    EXPECT_EQ(signedOut
                  .postJson("/api/app/act/act",
                            {{"companyId", demoCompany.toStdString()}, {"name", "Gizli Cari"}})
                  .status,
              401);
    EXPECT_EQ(listed(), before);
}

// A second user, signed in with her own company, reads and writes none of the demo company's
// books, by its id, its period's or a record's own id; her own company answers her.
TEST_F(SandboxAccessTest, AnotherUserIsRefusedTheDemoCompanysRecords)
{
    const auto [bearer, own] = secondUser();
    const QString ownPeriod = QStringLiteral("p-2026-") + own;
    const struct
    {
        const char *what;
        QString demo;
        QString hers; // the same read of her own company, empty when there is none
    } reads[] = {
        {"accounts", "/api/app/act-query?MaxResultCount=10&CompanyId=" + demoCompany,
         "/api/app/act-query?MaxResultCount=10&CompanyId=" + own},
        {"an account", "/api/app/act-query/act-1001/by-id", {}},
        {"invoices", "/api/app/invoice-query/invoices?MaxResultCount=10&CompanyId=" + demoCompany,
         "/api/app/invoice-query/invoices?MaxResultCount=10&CompanyId=" + own},
        {"an invoice", "/api/app/invoice-query/i-1/invoice-by-id", {}},
        {"stock",
         "/api/app/"
         "stock-query?MaxResultCount=10&IncludePrice=false&Sorting=name&SkipCount=0&CompanyId="
             + demoCompany,
         "/api/app/"
         "stock-query?MaxResultCount=10&IncludePrice=false&Sorting=name&SkipCount=0&CompanyId="
             + own},
        {"bank accounts", "/api/app/bank-account?CompanyId=" + demoCompany,
         "/api/app/bank-account?CompanyId=" + own},
        {"cash accounts", "/api/app/cash-account?CompanyId=" + demoCompany,
         "/api/app/cash-account?CompanyId=" + own},
        {"a cash account", "/api/app/cash-account/ka-1/by-id", {}},
        {"receipts", "/api/app/payment-receipt?MaxResultCount=10&CompanyId=" + demoCompany,
         "/api/app/payment-receipt?MaxResultCount=10&CompanyId=" + own},
        {"a receipt", "/api/app/payment-receipt/by-id?Id=pr-1", {}},
        {"despatches",
         "/api/app/despatch-query/despatches?MaxResultCount=10&CompanyPeriodId=" + demoPeriod,
         "/api/app/despatch-query/despatches?MaxResultCount=10&CompanyPeriodId=" + ownPeriod},
        {"a despatch", "/api/app/despatch-query/desp-1/despatch-by-id", {}},
        {"periods", "/api/app/company/company-periods/" + demoCompany,
         "/api/app/company/company-periods/" + own},
        {"the company", "/api/app/company/" + demoCompany + "/by-id",
         "/api/app/company/" + own + "/by-id"},
        {"addresses", "/api/app/company-address/" + demoCompany + "/addresses",
         "/api/app/company-address/" + own + "/addresses"},
        {"roles", "/api/app/company-role/roles-for-company/" + demoCompany,
         "/api/app/company-role/roles-for-company/" + own},
        {"archive", "/api/app/invoice-ubl/default-filters/" + demoPeriod,
         "/api/app/invoice-ubl/default-filters/" + ownPeriod},
    };
    for (const auto &read : reads) {
        SCOPED_TRACE(read.what);
        const Answer demo = client.get(read.demo);
        EXPECT_EQ(demo.status, 200) << "the demo user reads her own: " << demo.body.toStdString();
        const Answer refused = client.get(read.demo, bearer);
        EXPECT_EQ(refused.status, 403) << refused.body.toStdString();
        EXPECT_FALSE(refused.body.contains("act-1001") || refused.body.contains("TR"))
            << "nothing of the record leaks";
        if (!read.hers.isEmpty()) {
            const Answer hers = client.get(read.hers, bearer);
            EXPECT_EQ(hers.status, 200) << hers.body.toStdString();
        }
    }

    // Writes naming the demo company, or one of its records, are refused and store nothing.
    const auto demoActs = [this] {
        return client.get("/api/app/act-query?MaxResultCount=100&CompanyId=" + demoCompany)
            .json()
            .at("totalCount");
    };
    const auto before = demoActs();
    EXPECT_EQ(client
                  .postJson("/api/app/act/act",
                            {{"companyId", demoCompany.toStdString()}, {"name", "Sızma Cari"}},
                            bearer)
                  .status,
              403);
    EXPECT_EQ(demoActs(), before);
    EXPECT_EQ(client.send("DELETE", "/api/app/act/act-1001/act", {}, {}, bearer).status, 403);
    // Her own period does not open another company's account.
    EXPECT_EQ(client
                  .postJson("/api/app/act/act-transactions",
                            {{"actId", "act-1001"}, {"companyPeriodId", ownPeriod.toStdString()}},
                            bearer)
                  .status,
              403);
    EXPECT_EQ(client.get("/api/app/act-query/act-1001/by-id").status, 200) << "still there";
}

// Every call of the app's REST groups, as generated from its schemas, reaches a route of the
// sandbox: a call the app gains fails here until the sandbox serves it or names it below.
TEST_F(SandboxAccessTest, EveryCallOfTheAppIsServed)
{
    // Calls the sandbox leaves out on purpose, with why.
    static const std::set<std::string> leftOut {};
    std::set<std::string> unserved;
    for (const paths::Call &call : paths::calls) {
        QStringList parts = QString::fromLatin1(call.path).split(u'/');
        const std::string_view name = call.name;
        const bool ofCompany
            = name.starts_with("CompanyApi.") || name.starts_with("CompanyAddressApi.");
        for (QString &part : parts) {
            if (!part.startsWith(u'{'))
                continue;
            if (part == u"{companyId}" || (part == u"{id}" && ofCompany))
                part = demoCompany;
            else if (part == u"{companyPeriodId}" || part == u"{periodId}")
                part = demoPeriod;
            else
                part = QStringLiteral("x");
        }
        const Answer answer = client.send(call.method, parts.join(u'/'), "{}", "application/json");
        if (answer.body.contains("The sandbox has no such endpoint."))
            unserved.insert(call.name);
    }
    EXPECT_EQ(unserved, leftOut);
}

// A company the demo user creates is hers as one she signed up with would be: listed after her
// sample companies, owned by her and listed among its users, with an active period of this year
// and a default number template, and she keeps her books there; another user is refused it.
TEST_F(SandboxAccessTest, ACompanyTheDemoUserCreatesIsHers)
{
    const Answer created = client.postJson("/api/app/company/company",
                                           {{"name", "Deniz Yazılım"}, {"mainCurrencyId", 949}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const QString company
        = QString::fromUtf8(created.json().at("data").at("id").as_string().c_str());

    const Answer listed = client.get("/api/app/user-profile/my-companies");
    ASSERT_EQ(listed.status, 200) << listed.body.toStdString();
    const boost::json::value list = listed.json();
    const auto &companies = list.at("data").as_array();
    ASSERT_EQ(companies.size(), 3u) << "her sample companies stay: " << listed.body.toStdString();
    EXPECT_EQ(companies.at(0).at("id").as_string(), demoCompany.toStdString());
    EXPECT_EQ(companies.at(2).at("id").as_string(), company.toStdString());
    EXPECT_EQ(companies.at(2).at("name"), "Deniz Yazılım");
    EXPECT_EQ(companies.at(2).at("roles").at(0).at("userId"),
              "3a0f6c1e-8d2b-4f7a-9c51-2b7d4e8a1f60")
        << "she owns it";
    EXPECT_EQ(client.get("/api/app/company/" + company + "/by-id").status, 200);
    const Answer users = client.get("/api/app/company-role/roles-for-company/" + company);
    ASSERT_EQ(users.status, 200) << users.body.toStdString();
    const boost::json::value userList = users.json();
    ASSERT_EQ(userList.at("data").as_array().size(), 1u) << users.body.toStdString();
    EXPECT_EQ(userList.at("data").at(0).at("userEmail"), "demo@brantelone.test");
    EXPECT_EQ(userList.at("data").at(0).at("roleType"), 10) << "as its owner";

    const Answer periods = client.get("/api/app/company/company-periods/" + company);
    ASSERT_EQ(periods.status, 200) << periods.body.toStdString();
    const boost::json::value periodList = periods.json();
    ASSERT_EQ(periodList.at("data").as_array().size(), 1u);
    EXPECT_TRUE(periodList.at("data").at(0).at("isActive").as_bool());
    EXPECT_EQ(periodList.at("data").at(0).at("name").as_string(),
              std::to_string(QDate::currentDate().year()));
    const QString period
        = QString::fromUtf8(periodList.at("data").at(0).at("id").as_string().c_str());

    const Answer account = client.postJson("/api/app/act/act",
                                           {{"companyId", company.toStdString()},
                                            {"title", "İlk Müşteri A.Ş."},
                                            {"vknTckn", "1111111111"},
                                            {"mainCurrencyId", 949}});
    ASSERT_EQ(account.status, 200) << account.body.toStdString();
    const std::string act(account.json().at("data").at("id").as_string());
    const Answer templates
        = client.get("/api/app/company-invoice-template/valid-templates-for-act?companyId="
                     + company + "&actId=" + QString::fromStdString(act));
    ASSERT_EQ(templates.status, 200) << templates.body.toStdString();
    const boost::json::value valid = templates.json();
    ASSERT_EQ(valid.at("data").as_array().size(), 1u) << templates.body.toStdString();
    EXPECT_TRUE(valid.at("data").at(0).at("isDefault").as_bool());
    const Answer draft = client.postJson("/api/app/outgoing-invoice/draft",
                                         {{"companyPeriodId", period.toStdString()},
                                          {"actId", act},
                                          {"scenario", 100},
                                          {"type", 10},
                                          {"issueDate", "2026-12-17T10:00:00"},
                                          {"currencyId", 949}});
    ASSERT_EQ(draft.status, 200) << draft.body.toStdString();
    const Answer invoices = client.get(
        "/api/app/invoice-query/invoices?Statuses=10&CompanyId=" + company + "&MaxResultCount=10");
    ASSERT_EQ(invoices.status, 200) << invoices.body.toStdString();
    EXPECT_EQ(invoices.json().at("totalCount").as_int64(), 1);

    const auto [bearer, own] = secondUser();
    for (const QString &path :
         {"/api/app/company/company-periods/" + company, "/api/app/company/" + company + "/by-id",
          "/api/app/act-query?MaxResultCount=10&CompanyId=" + company,
          "/api/app/act-query/" + QString::fromStdString(act) + "/by-id"}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(client.get(path, bearer).status, 403);
    }
    EXPECT_EQ(client
                  .postJson("/api/app/act/act",
                            {{"companyId", company.toStdString()}, {"name", "Sızma Cari"}}, bearer)
                  .status,
              403);
    const boost::json::value hers = client.get("/api/app/user-profile/my-companies", bearer).json();
    ASSERT_EQ(hers.at("data").as_array().size(), 1u);
    EXPECT_EQ(hers.at("data").at(0).at("id").as_string(), own.toStdString());
}

// Each company of the run answers for its own period only, though one's id begins with
// another's: the notes of the first company are not the tenth's.
TEST_F(SandboxAccessTest, APeriodIsOnlyOfTheCompanyItNames)
{
    std::vector<QString> companies;
    for (int i = 1; i <= 10; ++i) {
        const Answer created
            = client.postJson("/api/app/company/company", {{"name", "Firma " + std::to_string(i)}});
        ASSERT_EQ(created.status, 200) << created.body.toStdString();
        companies.push_back(
            QString::fromUtf8(created.json().at("data").at("id").as_string().c_str()));
    }
    ASSERT_TRUE(companies.back().startsWith(companies.front()))
        << "the fixture needs one id to begin with another";
    const auto periodOf = [this](const QString &company) {
        return client.get("/api/app/company/company-periods/" + company)
            .json()
            .at("data")
            .at(0)
            .at("id")
            .as_string();
    };
    const Answer despatch
        = client.postJson("/api/app/outgoing-despatch/draft",
                          {{"companyPeriodId", periodOf(companies.front())},
                           {"scenario", 10},
                           {"type", 10},
                           {"despatchPartyCreateDtos",
                            boost::json::array {{{"actName", "Ege"}, {"actVknTckn", "1"}}}}});
    ASSERT_EQ(despatch.status, 200) << despatch.body.toStdString();
    const auto countOf = [this](const QString &company) {
        const Answer answer = client.get("/api/app/despatch-query/despatches?CompanyId=" + company
                                         + "&SkipCount=0&MaxResultCount=20");
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return answer.json().at("totalCount").as_int64();
    };
    EXPECT_EQ(countOf(companies.front()), 1);
    EXPECT_EQ(countOf(companies.back()), 0);
}
