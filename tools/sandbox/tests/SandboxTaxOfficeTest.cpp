#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <QDate>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

const char *const taxOfficeCompany = "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10";
const QString gateway = QStringLiteral("/tax-office/apigateway");

} // namespace

TEST(SandboxTaxOffice, TheFixedCaptchaLogsTheSampleUserInToTheirDebtsAndNotices)
{
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};

    EXPECT_EQ(client.get(gateway + "/auth/tdvd/user-info").json().at("messages").at(0).at("code"),
              "tdvd.auth.session.expired");
    const auto captcha = client.get(gateway + "/captcha/getnewcaptcha").json();
    const std::string cid(captcha.at("cid").as_string());
    EXPECT_FALSE(captcha.at("captchaImgBase64").as_string().empty());

    const auto wrongAnswer = client.postJson(
        gateway + "/auth/tdvd/login",
        {{"dk", "00000"}, {"userid", "1234567890"}, {"sifre", "Divd1234"}, {"imageId", cid}});
    EXPECT_EQ(wrongAnswer.json().at("messages").at(0).at("text"), "Doğrulama kodu hatalı.");
    const auto usedCaptcha = client.postJson(
        gateway + "/auth/tdvd/login",
        {{"dk", "12345"}, {"userid", "1234567890"}, {"sifre", "Divd1234"}, {"imageId", cid}});
    EXPECT_TRUE(usedCaptcha.json().as_object().contains("error")) << "a captcha answers once";

    const std::string fresh(
        client.get(gateway + "/captcha/getnewcaptcha").json().at("cid").as_string());
    const auto login = client.postJson(
        gateway + "/auth/tdvd/login",
        {{"dk", "12345"}, {"userid", "1234567890"}, {"sifre", "Divd1234"}, {"imageId", fresh}});
    ASSERT_EQ(login.status, 200) << login.body.toStdString();
    ASSERT_EQ(login.json().at("result"), true) << login.body.toStdString();
    const QByteArray bearer
        = "Bearer " + QByteArray::fromStdString(std::string(login.json().at("token").as_string()));

    EXPECT_EQ(client.get(gateway + "/auth/tdvd/user-info", bearer).json().at("vkn"), "1234567890");
    EXPECT_EQ(
        client.postJson(gateway + "/payment/api/debtinformation-homepage-summary/true", {}, bearer)
            .json()
            .at("ozetBilgi")
            .as_array()
            .size(),
        2u);
    EXPECT_EQ(client.get(gateway + "/api/etebligat/tebligat-sayilari", bearer)
                  .json()
                  .at("gibOkunmamisTebligatSayisi"),
              2);

    // The e-notices, two to a page here, a notice's detail, its document and an attachment.
    const auto secondPage
        = client
              .postJson(gateway + "/api/etebligat/zarf-listele",
                        {{"meta", {{"pagination", {{"pageNo", 2}, {"pageSize", 2}}}}}}, bearer)
              .json();
    EXPECT_EQ(secondPage.at("data").at("totalCount"), 3);
    ASSERT_EQ(secondPage.at("data").at("list").as_array().size(), 1u);
    const auto &row = secondPage.at("data").at("list").at(0);
    const auto detail
        = client
              .postJson(gateway + "/api/etebligat/zarf-detay-getir",
                        {{"zarfOid", row.at("zarfOid")}, {"zarfSecureId", row.at("zarfSecureId")}},
                        bearer)
              .json();
    const auto document = client
                              .postJson(gateway + "/api/etebligat/belge-indir",
                                        {{"zarfBelgeOid", detail.at("belgeOid")},
                                         {"zarfBelgeSecureId", detail.at("belgeSecureOid")}},
                                        bearer)
                              .json();
    const QByteArray pdf = QByteArray::fromBase64(
        QByteArray::fromStdString(std::string(document.at("byteArrayBase64Str").as_string())));
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(16).toStdString();
    const auto firstPage
        = client.postJson(gateway + "/api/etebligat/zarf-listele", {}, bearer).json();
    // The sample notices are named in Turkish, with its letters.
    std::vector<std::string> kinds;
    for (const auto &notice : firstPage.at("data").at("list").as_array())
        kinds.emplace_back(notice.at("belgeTuru").as_string());
    EXPECT_EQ(kinds, (std::vector<std::string> {"İhbarname", "Ödeme emri", "Bilgi isteme yazısı"}));
    const auto &withAttachments = firstPage.at("data").at("list").at(1);
    const auto attachments = client
                                 .postJson(gateway + "/api/etebligat/zarf-detay-getir",
                                           {{"zarfOid", withAttachments.at("zarfOid")}}, bearer)
                                 .json()
                                 .at("ekList");
    ASSERT_EQ(attachments.as_array().size(), 2u);
    EXPECT_EQ(attachments.at(0).at("ekAciklama"), "Borç listesi");
    EXPECT_EQ(attachments.at(1).at("ekAciklama"), "Tahakkuk fişi");
    EXPECT_EQ(client
                  .postJson(gateway + "/api/etebligat/belge-ek-indir",
                            {{"zarfBelgeEkOid", attachments.at(1).at("ekOid")}}, bearer)
                  .json()
                  .at("adi"),
              attachments.at(1).at("adi"));

    // Other institutions' notices: the list, a notice's detail and attachments, its own
    // document and an attachment's.
    const auto others
        = client.postJson(gateway + "/api/etebligatdiger/tebligat-listele", {}, bearer).json();
    EXPECT_EQ(others.at("data").at("count"), 2);
    EXPECT_EQ(others.at("pageDetail").at("totalPage"), 1);
    EXPECT_TRUE(others.at("messages").is_object());
    const auto &other = others.at("data").at("tebligatDtoList").at(0);
    const auto otherDetail = client
                                 .postJson(gateway + "/api/etebligatdiger/zarf-detay-sorgula",
                                           {{"tarafId", other.at("tarafId")},
                                            {"tarafSecureId", other.at("tarafSecureId")}},
                                           bearer)
                                 .json()
                                 .at("data");
    EXPECT_EQ(otherDetail.at("belgeNo"), other.at("belgeNo"));
    EXPECT_TRUE(otherDetail.as_object().contains("planlananOtomatikOkunmaZamani"));
    const auto otherAttachments
        = client
              .postJson(gateway + "/api/etebligatdiger/belge-ek-listele",
                        {{"tebligId", otherDetail.at("tebligId")},
                         {"tebligSecureId", otherDetail.at("tebligSecureId")}},
                        bearer)
              .json()
              .at("ekler");
    ASSERT_EQ(otherAttachments.as_array().size(), 1u);
    EXPECT_FALSE(otherAttachments.at(0).as_object().contains("document"));
    const auto otherDocument = [&](const char *kind, const boost::json::value &id) {
        const auto answer = client
                                .postJson(gateway + "/api/etebligatdiger/belge-getir",
                                          {{"belgeTip", kind},
                                           {"id", id},
                                           {"tarafId", otherDetail.at("tarafId")},
                                           {"tarafSecureId", otherDetail.at("tarafSecureId")}},
                                          bearer)
                                .json();
        return QByteArray::fromBase64(
            QByteArray::fromStdString(std::string(answer.at("data").as_string())));
    };
    const QByteArray own = otherDocument("0", otherDetail.at("tebligId"));
    const QByteArray attached = otherDocument("1", otherAttachments.at(0).at("id"));
    EXPECT_TRUE(own.startsWith("%PDF-")) << own.left(16).toStdString();
    EXPECT_TRUE(attached.startsWith("%PDF-")) << attached.left(16).toStdString();
    EXPECT_NE(own, attached);
    EXPECT_TRUE(client
                    .postJson(gateway + "/api/etebligatdiger/belge-getir",
                              {{"belgeTip", "1"},
                               {"id", otherDetail.at("tebligId")},
                               {"tarafId", otherDetail.at("tarafId")}},
                              bearer)
                    .json()
                    .as_object()
                    .contains("error"))
        << "the notice's own id is no attachment";

    client.postJson(gateway + "/auth/tdvd/logout", {}, bearer);
    EXPECT_EQ(client.get(gateway + "/auth/tdvd/user-info", bearer).status, 401);
    EXPECT_EQ(client.postJson(gateway + "/api/etebligat/zarf-listele", {}, bearer).status, 401);
    EXPECT_EQ(
        client.postJson(gateway + "/api/etebligatdiger/zarf-detay-sorgula", {}, bearer).status,
        401);
}

TEST(SandboxTaxOffice, StoredAccountsAreKeptPerCompany)
{
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
    const QString accounts = QStringLiteral("/api/app/app-dv-d/accounts?CompanyId=");
    EXPECT_EQ(client.get(accounts + taxOfficeCompany).json().at("data").as_array().size(), 1u);

    const auto created = client.postJson("/api/app/app-dv-d/account",
                                         {{"userName", "5556667778"},
                                          {"password", "Yeni1234"},
                                          {"companyId", taxOfficeCompany},
                                          {"isDefault", true}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());
    ASSERT_EQ(client
                  .send("PUT", "/api/app/app-dv-d/account",
                        R"({"userName":"5556667778","password":"Degisti1","companyId":")"
                            + QByteArray(taxOfficeCompany) + R"(","id":")"
                            + QByteArray::fromStdString(id) + R"("})",
                        "application/json")
                  .status,
              200);

    const auto list = client.get(accounts + taxOfficeCompany).json().at("data").as_array();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].at("isDefault"), false) << "one default account";
    EXPECT_EQ(list[1].at("password"), "Degisti1");
    EXPECT_TRUE(client.get(accounts + "9d4c2b1a-6e5f-4a3b-8c7d-1e2f3a4b5c60")
                    .json()
                    .at("data")
                    .as_array()
                    .empty());
}

TEST(SandboxTaxOffice, IncomingInvoicesOfTheMonthAreSentOnListedAndExported)
{
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
    const std::string cid(
        client.get(gateway + "/captcha/getnewcaptcha").json().at("cid").as_string());
    const auto login = client.postJson(
        gateway + "/auth/tdvd/login",
        {{"dk", "12345"}, {"userid", "1234567890"}, {"sifre", "Divd1234"}, {"imageId", cid}});
    const QByteArray bearer
        = "Bearer " + QByteArray::fromStdString(std::string(login.json().at("token").as_string()));

    const auto query = [](QDate first, QDate last, int pageNo, int pageSize) {
        const QString format = QStringLiteral("dd/MM/yyyy");
        return boost::json::object {
            {"data",
             {{"duzenlenmeTarihiBas", first.toString(format).toStdString()},
              {"duzenlenmeTarihiSon", last.toString(format).toStdString()}}},
            {"meta", {{"pagination", {{"pageNo", pageNo}, {"pageSize", pageSize}}}}}};
    };
    const QString list = gateway + "/api/earsiv/alici-list";
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);

    // Refusals: no session, a range without invoices, dates that do not read.
    EXPECT_EQ(client.postJson(list, query(monthStart, today, 1, 10)).status, 401);
    const auto empty = client.postJson(
        list, query(monthStart.addYears(-1), monthStart.addYears(-1), 1, 10), bearer);
    EXPECT_EQ(empty.status, 500);
    EXPECT_EQ(empty.json().at("messages").at(0).at("text"), "e-Arşiv Faturanız bulunmamaktadır.");
    EXPECT_EQ(
        client.postJson(list, {{"data", {{"duzenlenmeTarihiBas", "2026-12-01"}}}}, bearer).status,
        400);

    // The month's invoices, two to a page.
    std::vector<boost::json::object> fetched;
    for (int pageNo = 1; pageNo <= 2; ++pageNo) {
        const auto page = client.postJson(list, query(monthStart, today, pageNo, 2), bearer);
        ASSERT_EQ(page.status, 200) << page.body.toStdString();
        const auto answer = page.json();
        EXPECT_EQ(answer.at("pageDetail").at("total"), 3);
        for (const auto &row : answer.at("resultListDenormalized").as_array())
            fetched.push_back(row.as_object());
    }
    ASSERT_EQ(fetched.size(), 3u);
    for (const auto &invoice : fetched) {
        const QDate date = QDate::fromString(
            QString::fromStdString(std::string(invoice.at("duzenlenmeTarihi").as_string())),
            QStringLiteral("dd/MM/yyyy"));
        EXPECT_TRUE(date >= monthStart && date <= today) << boost::json::serialize(invoice);
    }

    // Sent on as the app sends them; a second send of the same invoices stores none twice.
    boost::json::array items;
    for (const auto &invoice : fetched) {
        const QDate date = QDate::fromString(
            QString::fromStdString(std::string(invoice.at("duzenlenmeTarihi").as_string())),
            QStringLiteral("dd/MM/yyyy"));
        items.push_back({{"docNo", invoice.at("faturaNo")},
                         {"actVknTckn", invoice.at("tcknVkn")},
                         {"actName", invoice.at("unvan")},
                         {"currencyId", 949},
                         {"total", invoice.at("toplamTutar")},
                         {"issueDate", date.toString(Qt::ISODate).toStdString() + "T00:00:00Z"}});
    }
    const boost::json::object sent {{"appDvDAccountId", "divd-acc-1"},
                                    {"companyPeriodId", "p-2026-5b8e7c2a"},
                                    {"invoices", items}};
    const QString check = QStringLiteral("/api/app/app-dv-d/check-invoice-status");
    ASSERT_EQ(client.postJson(check, sent).status, 200);
    ASSERT_EQ(client.postJson(check, sent).status, 200);
    EXPECT_EQ(client.postJson(check, {{"invoices", items}}).status, 400) << "no company period";

    const QString range = QStringLiteral("&StartDate=%1T00:00:00Z&EndDate=%2T23:59:59Z")
                              .arg(monthStart.toString(Qt::ISODate), today.toString(Qt::ISODate));
    const auto firstPage = client
                               .get("/api/app/app-dv-d/invoices?CompanyPeriodId=p-2026-5b8e7c2a"
                                    + range + "&SkipCount=0&MaxResultCount=2")
                               .json();
    EXPECT_EQ(firstPage.at("totalCount"), 3);
    const auto &rows = firstPage.at("items").as_array();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_GE(rows[0].at("issueDate").as_string(), rows[1].at("issueDate").as_string())
        << "newest first";
    EXPECT_EQ(rows[0].at("appDvDAccountId"), "divd-acc-1");
    EXPECT_FALSE(rows[0].at("id").as_string().empty());
    EXPECT_EQ(client
                  .get("/api/app/app-dv-d/invoices?CompanyPeriodId=p-2026-5b8e7c2a" + range
                       + "&SkipCount=2&MaxResultCount=2")
                  .json()
                  .at("items")
                  .as_array()
                  .size(),
              1u);
    EXPECT_EQ(client.get("/api/app/app-dv-d/invoices?CompanyPeriodId=p-2026-9d4c2b1a" + range)
                  .json()
                  .at("totalCount"),
              0)
        << "another company's period";

    const auto workbook = client.postJson(
        "/api/app/app-dv-d/export-dvd-invoice-list-via-excel",
        {{"companyPeriodId", "p-2026-5b8e7c2a"},
         {"accountId", "divd-acc-1"},
         {"transactionDateStart", monthStart.toString(Qt::ISODate).toStdString() + "T00:00:00Z"},
         {"transactionDateEnd", today.toString(Qt::ISODate).toStdString() + "T23:59:59Z"}});
    ASSERT_EQ(workbook.status, 200);
    EXPECT_TRUE(workbook.body.startsWith("PK\x03\x04"));
    for (const auto &invoice : fetched)
        EXPECT_TRUE(workbook.body.contains(QByteArray(invoice.at("faturaNo").as_string().c_str())));
}
