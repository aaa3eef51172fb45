#include "tools/sandbox/SandboxTaxOffice.h"

#include "tools/sandbox/SandboxData.h"

#include "SandboxPaths.h"

#include <algorithm>

namespace brantel::sandbox {

namespace {

using namespace replies;

// The gateway's refusal: its words in "messages", as the gateway answers.
Reply gatewayRefusal(int status, const char *code, const char *text, bool withError = false)
{
    boost::json::object answer;
    if (withError)
        answer["error"] = "1";
    answer["messages"] = boost::json::array {boost::json::object {{"code", code}, {"text", text}}};
    return jsonReply(answer, status);
}

Reply sessionExpired()
{
    return gatewayRefusal(401, "tdvd.auth.session.expired",
                          "Oturumunuzun süresi doldu. Lütfen tekrar giriş yapınız.");
}

} // namespace

SandboxTaxOffice::SandboxTaxOffice(const SandboxData &data)
{
    const auto &captcha = data.at("tax_office", "captcha").as_object();
    m_captchaAnswer = textOf(captcha, "answer");
    m_captchaImage = textOf(captcha, "imageBase64");
    for (const auto &user : data.at("tax_office", "users").as_array())
        m_users.push_back(user.as_object());
    m_debts = data.at("tax_office", "debts").as_object();
    m_noticeCounts = data.at("tax_office", "noticeCounts").as_object();
    for (const auto &notice : data.at("tax_office", "notices").as_array())
        m_notices.push_back(notice.as_object());
    for (const auto &[company, list] : data.at("tax_office", "accounts").as_object())
        m_accounts[std::string(company)] = list.as_array();
}

std::vector<Route> SandboxTaxOffice::routes()
{
    const QString gateway = gatewayBase;
    return {
        {"GET", gateway + "/captcha/getnewcaptcha", bound(this, &SandboxTaxOffice::captcha)},
        {"POST", gateway + "/auth/tdvd/login", bound(this, &SandboxTaxOffice::login)},
        {"GET", gateway + "/auth/tdvd/user-info", bound(this, &SandboxTaxOffice::userInfo)},
        {"POST", gateway + "/auth/tdvd/logout", bound(this, &SandboxTaxOffice::logout)},
        {"POST", gateway + "/payment/api/debtinformation-homepage-summary/true",
         bound(this, &SandboxTaxOffice::debts)},
        {"GET", gateway + "/api/etebligat/tebligat-sayilari",
         bound(this, &SandboxTaxOffice::noticeCounts)},
        {"POST", gateway + "/api/etebligat/zarf-listele",
         bound(this, &SandboxTaxOffice::noticeList)},
        {"POST", gateway + "/api/etebligat/zarf-detay-getir",
         bound(this, &SandboxTaxOffice::noticeDetail)},
        {"POST", gateway + "/api/etebligat/belge-indir",
         bound(this, &SandboxTaxOffice::noticeDocument)},
        {"POST", gateway + "/api/etebligat/belge-ek-indir",
         bound(this, &SandboxTaxOffice::noticeAttachment)},
        {"POST", gateway + "/api/etebligatdiger/tebligat-listele",
         bound(this, &SandboxTaxOffice::otherNoticeList)},
        {"GET", paths::AppDvDApi::getAccounts, bound(this, &SandboxTaxOffice::accounts)},
        {"POST", paths::AppDvDApi::createAccount, bound(this, &SandboxTaxOffice::createAccount)},
        {"PUT", paths::AppDvDApi::updateAccount, bound(this, &SandboxTaxOffice::updateAccount)},
    };
}

Reply SandboxTaxOffice::captcha(const Request &)
{
    const std::string cid = "sandbox-captcha-" + std::to_string(++m_lastId);
    m_captchas.insert(cid);
    return jsonReply(boost::json::object {
        {"cid", cid}, {"captchaImgBase64", m_captchaImage}, {"messages", boost::json::array()}});
}

Reply SandboxTaxOffice::login(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return gatewayRefusal(400, "tdvd.request.invalid", "İstek okunamadı.");
    // A captcha answers one login only.
    if (!m_captchas.erase(textOf(*body, "imageId")) || textOf(*body, "dk") != m_captchaAnswer)
        return gatewayRefusal(200, "tdvd.captcha.invalid", "Doğrulama kodu hatalı.", true);
    for (std::size_t i = 0; i < m_users.size(); ++i) {
        if (textOf(m_users[i], "userid") == textOf(*body, "userid")
            && textOf(m_users[i], "password") == textOf(*body, "sifre")) {
            const std::string token = "sandbox-divd-token-" + std::to_string(++m_lastId);
            m_sessions[token] = i;
            return jsonReply(boost::json::object {{"token", token}, {"result", true}});
        }
    }
    return gatewayRefusal(200, "tdvd.auth.login.failed",
                          "Kullanıcı kodu veya şifre hatalı. Lütfen kontrol ediniz.", true);
}

const boost::json::object *SandboxTaxOffice::sessionUser(const Request &request) const
{
    const QByteArray header = request.header("Authorization").value_or(QByteArray());
    if (!header.startsWith("Bearer "))
        return nullptr;
    const auto found = m_sessions.find(header.mid(7).toStdString());
    return found == m_sessions.end() ? nullptr : &m_users[found->second];
}

Reply SandboxTaxOffice::userInfo(const Request &request) const
{
    const boost::json::object *user = sessionUser(request);
    if (!user)
        return sessionExpired();
    return jsonReply(user->at("userInfo"));
}

Reply SandboxTaxOffice::logout(const Request &request)
{
    const QByteArray header = request.header("Authorization").value_or(QByteArray());
    if (header.startsWith("Bearer "))
        m_sessions.erase(header.mid(7).toStdString());
    return jsonReply(boost::json::object {{"messages", boost::json::array()}});
}

Reply SandboxTaxOffice::debts(const Request &request) const
{
    if (!sessionUser(request))
        return sessionExpired();
    return jsonReply(m_debts);
}

Reply SandboxTaxOffice::noticeCounts(const Request &request) const
{
    if (!sessionUser(request))
        return sessionExpired();
    return jsonReply(m_noticeCounts);
}

Reply SandboxTaxOffice::noticeList(const Request &request) const
{
    if (!sessionUser(request))
        return sessionExpired();
    const auto body = bodyOf(request);
    std::int64_t pageNo = 1;
    std::int64_t pageSize = 10;
    if (body && body->contains("meta") && body->at("meta").is_object()) {
        const auto &meta = body->at("meta").as_object();
        if (meta.contains("pagination") && meta.at("pagination").is_object()) {
            const auto &pagination = meta.at("pagination").as_object();
            if (pagination.contains("pageNo") && pagination.at("pageNo").is_int64())
                pageNo = std::max<std::int64_t>(1, pagination.at("pageNo").as_int64());
            if (pagination.contains("pageSize") && pagination.at("pageSize").is_int64())
                pageSize = std::max<std::int64_t>(1, pagination.at("pageSize").as_int64());
        }
    }
    boost::json::array rows;
    for (std::size_t i = std::size_t((pageNo - 1) * pageSize);
         i < m_notices.size() && rows.size() < std::size_t(pageSize); ++i)
        rows.push_back(m_notices[i].at("row"));
    return jsonReply(boost::json::object {
        {"data",
         boost::json::object {{"totalCount", std::int64_t(m_notices.size())}, {"list", rows}}}});
}

Reply SandboxTaxOffice::noticeDetail(const Request &request) const
{
    if (!sessionUser(request))
        return sessionExpired();
    const auto body = bodyOf(request);
    for (const auto &notice : m_notices) {
        if (body && textOf(notice.at("row").as_object(), "zarfOid") == textOf(*body, "zarfOid"))
            return jsonReply(notice.at("detail"));
    }
    return gatewayRefusal(200, "etebligat.zarf.notfound", "Tebligat bulunamadı.", true);
}

Reply SandboxTaxOffice::noticeDocument(const Request &request) const
{
    if (!sessionUser(request))
        return sessionExpired();
    const auto body = bodyOf(request);
    for (const auto &notice : m_notices) {
        if (body
            && textOf(notice.at("detail").as_object(), "belgeOid") == textOf(*body, "zarfBelgeOid"))
            return jsonReply(notice.at("document"));
    }
    return gatewayRefusal(200, "etebligat.belge.notfound", "Belge bulunamadı.", true);
}

Reply SandboxTaxOffice::noticeAttachment(const Request &request) const
{
    if (!sessionUser(request))
        return sessionExpired();
    const auto body = bodyOf(request);
    for (const auto &notice : m_notices) {
        for (const auto &attachment : notice.at("detail").at("ekList").as_array()) {
            if (body
                && textOf(attachment.as_object(), "ekOid") == textOf(*body, "zarfBelgeEkOid")) {
                // Every attachment is the notice's document under the attachment's name.
                boost::json::object document = notice.at("document").as_object();
                document["adi"] = attachment.at("adi");
                return jsonReply(document);
            }
        }
    }
    return gatewayRefusal(200, "etebligat.ek.notfound", "Ek belge bulunamadı.", true);
}

// The sample users have no notices of other institutions.
Reply SandboxTaxOffice::otherNoticeList(const Request &request) const
{
    if (!sessionUser(request))
        return sessionExpired();
    return jsonReply(boost::json::object {
        {"data", boost::json::object {{"count", 0}, {"tebligatDtoList", boost::json::array()}}},
        {"pageDetail", boost::json::object {{"total", 0}, {"totalPage", 0}}}});
}

Reply SandboxTaxOffice::accounts(const Request &request) const
{
    const auto found = m_accounts.find(queryValue(request, "CompanyId").toStdString());
    return result(found == m_accounts.end() ? boost::json::array() : found->second);
}

Reply SandboxTaxOffice::createAccount(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body || textOf(*body, "companyId").empty() || textOf(*body, "userName").empty())
        return errorReply(400, "Hesap bilgileri eksik.");
    boost::json::array &list = m_accounts[textOf(*body, "companyId")];
    const bool isDefault = body->contains("isDefault") && body->at("isDefault") == true;
    if (isDefault) {
        for (auto &account : list)
            account.as_object()["isDefault"] = false;
    }
    const std::string id = "divd-acc-new-" + std::to_string(++m_lastId);
    list.push_back(boost::json::object {{"userName", textOf(*body, "userName")},
                                        {"password", textOf(*body, "password")},
                                        {"id", id},
                                        {"isDisabled", false},
                                        {"isDefault", isDefault}});
    return idResult(id);
}

Reply SandboxTaxOffice::updateAccount(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return errorReply(400, "Hesap bilgileri eksik.");
    const auto found = m_accounts.find(textOf(*body, "companyId"));
    if (found != m_accounts.end()) {
        for (auto &account : found->second) {
            auto &stored = account.as_object();
            if (textOf(stored, "id") != textOf(*body, "id"))
                continue;
            copyKeys(*body, stored, {"userName", "password"});
            return result(nullptr);
        }
    }
    return errorReply(404, "Vergi dairesi hesabı bulunamadı.");
}

} // namespace brantel::sandbox
