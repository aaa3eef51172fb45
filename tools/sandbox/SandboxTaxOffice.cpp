/*
 * Plays the tax office's gateway and the backend's own routes for its accounts and invoices, from
 * sample data loaded once. Gateway calls follow a fixed order: captcha issues an id, login spends
 * it and returns a token, and the other gateway calls except logout look that token up through
 * sessionUser. Incoming invoices are read from the gateway, while checkInvoiceStatus stores the
 * invoices sent to it per company period, for invoices and exportInvoices to read back. One
 * counter, m_lastId, numbers captchas, tokens, accounts and stored invoices alike.
 */
#include "tools/sandbox/SandboxTaxOffice.h"

#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxWorkbook.h"

#include "SandboxPaths.h"

#include <QDate>

#include <algorithm>

namespace brantel::sandbox {

namespace {

using namespace replies;

// The gateway's refusal: its words in "messages", as the gateway answers.
Reply gatewayRefusal(int status, const char *code, const char *text, bool withError = false)
{
    boost::json::object answer;
    // The refusals sent with status 200 set this, because their status alone would look like a
    // success. Those with 400, 401 or 500 leave it out.
    if (withError)
        answer["error"] = "1";
    answer["messages"] = boost::json::array {boost::json::object {{"code", code}, {"text", text}}};
    return jsonReply(answer, status);
}

// A missing header, an unknown token and a logged-out one all get this same answer.
Reply sessionExpired()
{
    return gatewayRefusal(401, "tdvd.auth.session.expired",
                          "Oturumunuzun süresi doldu. Lütfen tekrar giriş yapınız.");
}

// Dates written day first do not sort as text: "02/05" would come before "17/04". They have to be
// parsed into a QDate before they are compared.
const QString gatewayDateFormat = QStringLiteral("dd/MM/yyyy");

// `first` is the zero-based index of the first row to send. pageOf keeps `size` at 1 or more, and
// the list replies depend on that when they divide by it.
struct Page
{
    std::size_t first = 0;
    std::size_t size = 10;
};

// The page a gateway list query's "meta.pagination" asks for, pages counted from 1.
Page pageOf(const std::optional<boost::json::object> &body)
{
    // These defaults stand whenever the body, "meta", "pagination" or the number itself is missing
    // or of another type, so a malformed query gets the first ten rows instead of a refusal.
    std::int64_t pageNo = 1;
    std::int64_t pageSize = 10;
    if (body && body->contains("meta") && body->at("meta").is_object()) {
        const auto &meta = body->at("meta").as_object();
        if (meta.contains("pagination") && meta.at("pagination").is_object()) {
            const auto &pagination = meta.at("pagination").as_object();
            if (pagination.contains("pageNo") && pagination.at("pageNo").is_int64())
                pageNo = std::max<std::int64_t>(1, pagination.at("pageNo").as_int64());
            // The lower bound of 1 keeps the page counts from dividing by zero; the upper one caps
            // a reply at 1000 rows.
            if (pagination.contains("pageSize") && pagination.at("pageSize").is_int64())
                pageSize = std::clamp<std::int64_t>(pagination.at("pageSize").as_int64(), 1, 1000);
        }
    }
    // Page 3 with a size of 20 starts at row 2 * 20 = 40.
    return {std::size_t(pageNo - 1) * std::size_t(pageSize), std::size_t(pageSize)};
}

// The date part ("yyyy-MM-dd") of a backend date, empty when there is none.
std::string dayOf(const QString &isoDate)
{
    return isoDate.left(10).toStdString();
}

// The year comes first in these dates, so the ten characters compare as text in the order of the
// days, which storedInvoices relies on. A missing or shorter value is returned as it is, without
// an error.
std::string dayOf(const boost::json::object &object, const char *key)
{
    return textOf(object, key).substr(0, 10);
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
    for (const auto &notice : data.at("tax_office", "otherNotices").as_array())
        m_otherNotices.push_back(notice.as_object());
    // Accounts are kept by company id, as the account routes look them up, and not by gateway
    // user.
    for (const auto &[company, list] : data.at("tax_office", "accounts").as_object())
        m_accounts[std::string(company)] = list.as_array();
    // Some days before today, but never before the month's first day.
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    for (const auto &entry : data.at("tax_office", "incomingInvoices").as_array()) {
        boost::json::object invoice = entry.as_object();
        // Taking the later of the two dates keeps each invoice within the current month. For an
        // invoice 10 days ago, the 20th gives the 10th, while the 3rd gives the 1st.
        const QDate date = std::max(today.addDays(-intOf(invoice, "daysAgo")), monthStart);
        // The stored object is sent out as a row unchanged, so the offset that served only to work
        // out the date is dropped first.
        invoice.erase("daysAgo");
        // Written in the gateway's own form, because incomingInvoices parses it back with the same
        // format.
        invoice["duzenlenmeTarihi"] = date.toString(gatewayDateFormat).toStdString();
        m_incoming.push_back(std::move(invoice));
    }
}

// Two families share the table: paths under the gateway's base, which answer in its own shapes,
// and the backend's paths, which use the common reply helpers. The loop at the end tells them
// apart by that base, so a new gateway route has to start with it.
std::vector<Route> SandboxTaxOffice::routes()
{
    const QString gateway = gatewayBase;
    std::vector<Route> routes {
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
        {"POST", gateway + "/api/etebligatdiger/zarf-detay-sorgula",
         bound(this, &SandboxTaxOffice::otherNoticeDetail)},
        {"POST", gateway + "/api/etebligatdiger/belge-ek-listele",
         bound(this, &SandboxTaxOffice::otherNoticeAttachments)},
        {"POST", gateway + "/api/etebligatdiger/belge-getir",
         bound(this, &SandboxTaxOffice::otherNoticeDocument)},
        {"GET", paths::AppDvDApi::getAccounts, bound(this, &SandboxTaxOffice::accounts)},
        {"POST", paths::AppDvDApi::createAccount, bound(this, &SandboxTaxOffice::createAccount)},
        {"PUT", paths::AppDvDApi::updateAccount, bound(this, &SandboxTaxOffice::updateAccount)},
        {"POST", gateway + "/api/earsiv/alici-list",
         bound(this, &SandboxTaxOffice::incomingInvoices)},
        {"POST", paths::AppDvDApi::checkInvoiceStatus,
         bound(this, &SandboxTaxOffice::checkInvoiceStatus)},
        {"GET", paths::AppDvDApi::getInvoices, bound(this, &SandboxTaxOffice::invoices)},
        {"POST", paths::AppDvDApi::exportInvoiceListViaExcel,
         bound(this, &SandboxTaxOffice::exportInvoices)},
    };
    // The tax office's gateway checks its own session, not the sandbox's tokens.
    for (Route &route : routes)
        route.open = route.path.startsWith(gateway);
    return routes;
}

// Each call hands out a fresh id and remembers it, while the picture and its answer are the same
// every time. Earlier ids stay usable until a login spends them.
Reply SandboxTaxOffice::captcha(const Request &)
{
    const std::string cid = "sandbox-captcha-" + std::to_string(++m_lastId);
    m_captchas.insert(cid);
    return jsonReply(boost::json::object {
        {"cid", cid}, {"captchaImgBase64", m_captchaImage}, {"messages", boost::json::array()}});
}

// The id is erased before the code is compared, so a wrong code spends it, and so does a wrong
// password after a right code. Each further try needs a new captcha.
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
            // The session keeps the user's index in m_users, so that list must not be reordered or
            // shortened after loading. Logging in again adds another session and leaves the
            // earlier ones open.
            m_sessions[token] = i;
            return jsonReply(boost::json::object {{"token", token}, {"result", true}});
        }
    }
    return gatewayRefusal(200, "tdvd.auth.login.failed",
                          "Kullanıcı kodu veya şifre hatalı. Lütfen kontrol ediniz.", true);
}

// Gives the user behind the request's token, or null when there is no bearer header or no such
// session. The pointer leads into m_users, which the object owns.
const boost::json::object *SandboxTaxOffice::sessionUser(const Request &request) const
{
    const QByteArray header = request.header("Authorization").value_or(QByteArray());
    if (!header.startsWith("Bearer "))
        return nullptr;
    // "Bearer " is seven characters long, space included; what follows is the token as login
    // issued it.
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

// Logging out succeeds even without a header or with an unknown token, since erasing a key that is
// not there does nothing. Only the session of this token ends; others of the same user go on.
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
    // The figures are one set for the whole sandbox: the session is only checked, and its user
    // does not change the answer.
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
    const Page page = pageOf(bodyOf(request));
    boost::json::array rows;
    // A page beyond the end gives an empty list, still with the full "totalCount". Only the "row"
    // part of a notice is listed; the detail and the document have their own calls.
    for (std::size_t i = page.first; i < m_notices.size() && rows.size() < page.size; ++i)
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
        // Without a readable body nothing can match, so the loop runs out and the answer is the
        // not-found refusal. The document and attachment lookups below work the same way.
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
        // The document's id is kept in the notice's detail as "belgeOid", but the request sends it
        // as "zarfBelgeOid".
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
        // Attachments are searched across all notices, because the request is matched by the
        // attachment's id alone.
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

// These notices come in another envelope than the first kind: the total is "count", the rows are
// in "tebligatDtoList", and a separate "pageDetail" describes the page.
Reply SandboxTaxOffice::otherNoticeList(const Request &request) const
{
    if (!sessionUser(request))
        return sessionExpired();
    const Page page = pageOf(bodyOf(request));
    boost::json::array rows;
    for (std::size_t i = page.first; i < m_otherNotices.size() && rows.size() < page.size; ++i)
        rows.push_back(m_otherNotices[i].at("notice"));
    const auto total = std::int64_t(m_otherNotices.size());
    const auto size = std::int64_t(page.size);
    // The page number is worked back from the first row: 40 / 20 + 1 = 3. The page count rounds
    // up, so 41 notices at 20 a page give (41 + 19) / 20 = 3 pages, and none give 0.
    return jsonReply(boost::json::object {
        {"aciklama", "İşlem başarılı"},
        {"data", boost::json::object {{"count", total}, {"tebligatDtoList", std::move(rows)}}},
        {"messages", boost::json::object()},
        {"pageDetail",
         boost::json::object {{"pageNo", std::int64_t(page.first / page.size) + 1},
                              {"pageSize", size},
                              {"total", total},
                              {"totalPage", (total + size - 1) / size}}},
        {"sonucKodu", 0}});
}

Reply SandboxTaxOffice::otherNoticeDetail(const Request &request) const
{
    if (!sessionUser(request))
        return sessionExpired();
    const auto body = bodyOf(request);
    for (const auto &entry : m_otherNotices) {
        const auto &notice = entry.at("notice").as_object();
        if (!body || textOf(notice, "tarafId") != textOf(*body, "tarafId"))
            continue;
        // The detail is the row with the time it will be deemed read, after the reading time.
        boost::json::object data;
        // Copied field by field because the object keeps the order of insertion, which puts the
        // added time right behind the reading time. A notice without "mukellefOkumaZamani" gets no
        // added time.
        for (const auto &field : notice) {
            data[field.key()] = field.value();
            if (field.key() == "mukellefOkumaZamani")
                data["planlananOtomatikOkunmaZamani"] = entry.at("planlananOtomatikOkunmaZamani");
        }
        return jsonReply(boost::json::object {{"aciklama", "İşlem başarılı"},
                                              {"data", std::move(data)},
                                              {"messages", boost::json::object()},
                                              {"sonucKodu", 0}});
    }
    return gatewayRefusal(200, "etebligatdiger.tebligat.notfound", "Tebligat bulunamadı.", true);
}

Reply SandboxTaxOffice::otherNoticeAttachments(const Request &request) const
{
    if (!sessionUser(request))
        return sessionExpired();
    const auto body = bodyOf(request);
    for (const auto &entry : m_otherNotices) {
        const auto &notice = entry.at("notice").as_object();
        if (!body || textOf(notice, "tebligId") != textOf(*body, "tebligId"))
            continue;
        boost::json::array attachments;
        for (const auto &attachment : entry.at("attachments").as_array()) {
            // Erasing works on a copy, so the content stays in m_otherNotices for
            // otherNoticeDocument to send. The list itself carries only the description.
            boost::json::object listed = attachment.as_object();
            listed.erase("document");
            attachments.push_back(std::move(listed));
        }
        // The notice's own document is described apart from its attachments. Its "belgeTip" of "0"
        // and its "id" are the values otherNoticeDocument expects back to find it.
        return jsonReply(boost::json::object {
            {"ekler", std::move(attachments)},
            {"tebligBelge",
             boost::json::object {{"adi", textOf(notice, "belgeTuruAciklama")},
                                  {"belgeTip", "0"},
                                  {"id", textOf(notice, "tebligId")},
                                  {"secureId", textOf(notice, "tebligSecureId")},
                                  {"uzanti", "pdf"}}}});
    }
    return gatewayRefusal(200, "etebligatdiger.tebligat.notfound", "Tebligat bulunamadı.", true);
}

// "belgeTip" "0" asks for the notice's own document by its id, "1" for an attachment by its.
Reply SandboxTaxOffice::otherNoticeDocument(const Request &request) const
{
    if (!sessionUser(request))
        return sessionExpired();
    const auto body = bodyOf(request);
    // Shared by both kinds of document, so they come in the same envelope. "messages" is an empty
    // array here, where the detail and list replies have an empty object.
    const auto documentReply = [](const boost::json::value &content) {
        return jsonReply(boost::json::object {{"aciklama", "İşlem başarılı"},
                                              {"data", content},
                                              {"messages", boost::json::array()},
                                              {"sonucKodu", 0}});
    };
    for (const auto &entry : m_otherNotices) {
        const auto &notice = entry.at("notice").as_object();
        // The party must match before any id is looked at, so a document id sent with another
        // notice's "tarafId" is not found. When the party matches but the id does not, the search
        // goes on with the next notice.
        if (!body || textOf(notice, "tarafId") != textOf(*body, "tarafId"))
            continue;
        const std::string kind = textOf(*body, "belgeTip");
        if (kind == "0" && textOf(notice, "tebligId") == textOf(*body, "id"))
            return documentReply(entry.at("document"));
        for (const auto &attachment : entry.at("attachments").as_array()) {
            if (kind == "1" && textOf(attachment.as_object(), "id") == textOf(*body, "id"))
                return documentReply(attachment.at("document"));
        }
    }
    return gatewayRefusal(200, "etebligatdiger.belge.notfound", "Belge bulunamadı.", true);
}

Reply SandboxTaxOffice::accounts(const Request &request) const
{
    const auto found = m_accounts.find(queryValue(request, "CompanyId").toStdString());
    // A company without accounts gets an empty list, not a refusal.
    return result(found == m_accounts.end() ? boost::json::array() : found->second);
}

Reply SandboxTaxOffice::createAccount(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body || textOf(*body, "companyId").empty() || textOf(*body, "userName").empty())
        return errorReply(400, "Hesap bilgileri eksik.");
    // The lookup creates the list for a company that has no account yet. It comes after the
    // checks, so a refused request adds no empty entry.
    boost::json::array &list = m_accounts[textOf(*body, "companyId")];
    // Only a JSON true counts; a missing key, a null or the text "true" makes an ordinary account.
    const bool isDefault = body->contains("isDefault") && body->at("isDefault") == true;
    if (isDefault) {
        // A new default takes the mark from the company's other accounts, so that two are not
        // marked at once. This runs before the push, or the new account would lose its own mark.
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

// The account is searched only within the company named in the body, so an id of another company's
// account gives the 404. Just the user name and password are taken over; the id and the default
// mark stay.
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

Reply SandboxTaxOffice::incomingInvoices(const Request &request) const
{
    if (!sessionUser(request))
        return sessionExpired();
    const auto body = bodyOf(request);
    const boost::json::object *dates = nullptr;
    if (body && body->contains("data") && body->at("data").is_object())
        dates = &body->at("data").as_object();
    // A missing "data", a missing key and a text in another form all end as an invalid QDate,
    // which lets one check below refuse them together.
    const auto dateAt = [&](const char *key) {
        return dates
            ? QDate::fromString(QString::fromStdString(textOf(*dates, key)), gatewayDateFormat)
            : QDate();
    };
    const QDate first = dateAt("duzenlenmeTarihiBas");
    const QDate last = dateAt("duzenlenmeTarihiSon");
    if (!first.isValid() || !last.isValid())
        return gatewayRefusal(400, "tdvd.request.invalid", "İstek okunamadı.");
    // Pointers spare copying the invoices that do not reach the page. They hold because m_incoming
    // does not change during the call.
    std::vector<const boost::json::object *> matched;
    for (const auto &invoice : m_incoming) {
        const QDate date = QDate::fromString(
            QString::fromStdString(textOf(invoice, "duzenlenmeTarihi")), gatewayDateFormat);
        // Both ends count, so a range with the same first and last day still finds that day's
        // invoices.
        if (date >= first && date <= last)
            matched.push_back(&invoice);
    }
    // The gateway refuses a range without invoices rather than answer an empty list.
    if (matched.empty())
        return gatewayRefusal(500, "earsiv.fatura.notfound", "e-Arşiv Faturanız bulunmamaktadır.");
    // The highest number comes first, compared as text: "A9" would stand before "A10", so only
    // numbers of equal length sort by value. Sorting has to precede paging, or the pages would not
    // follow one another.
    std::sort(matched.begin(), matched.end(), [](const auto *a, const auto *b) {
        return textOf(*a, "faturaNo") > textOf(*b, "faturaNo");
    });
    const Page page = pageOf(body);
    boost::json::array rows;
    for (std::size_t i = page.first; i < matched.size() && rows.size() < page.size; ++i)
        rows.push_back(*matched[i]);
    const auto total = std::int64_t(matched.size());
    const auto size = std::int64_t(page.size);
    return jsonReply(boost::json::object {
        {"messages", boost::json::array()},
        {"pageDetail",
         boost::json::object {{"pageNo", std::int64_t(page.first / page.size) + 1},
                              {"pageSize", size},
                              {"total", total},
                              {"totalPage", (total + size - 1) / size}}},
        {"resultListDenormalized", std::move(rows)}});
}

// Stores the sent invoices under their company period, which is what invoices and exportInvoices
// read. A body without "invoices" is taken as an empty list and succeeds, while one of another
// type is refused.
Reply SandboxTaxOffice::checkInvoiceStatus(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body || textOf(*body, "companyPeriodId").empty())
        return errorReply(400, "Dönem bilgisi eksik.");
    const auto *list = body->if_contains("invoices");
    if (list && !list->is_array())
        return errorReply(400, "Fatura listesi okunamadı.");
    std::vector<boost::json::object> &stored = m_sent[textOf(*body, "companyPeriodId")];
    for (const auto &entry : list ? list->as_array() : boost::json::array()) {
        if (!entry.is_object())
            return errorReply(400, "Fatura listesi okunamadı.");
        boost::json::object invoice = entry.as_object();
        // The account comes once for the whole request and is written into each invoice,
        // overwriting a value the invoice may have brought.
        invoice["appDvDAccountId"] = textOf(*body, "appDvDAccountId");
        // An invoice sent again (same seller and number) replaces the one stored.
        const auto same = std::find_if(stored.begin(), stored.end(), [&](const auto &known) {
            // Both parts are needed, since two sellers may use the same document number.
            return textOf(known, "docNo") == textOf(invoice, "docNo")
                && textOf(known, "actVknTckn") == textOf(invoice, "actVknTckn");
        });
        if (same != stored.end()) {
            // A replaced invoice keeps its id and its place in the list, so whoever holds the id
            // still means the same invoice. No new number is used up.
            invoice["id"] = same->at("id");
            *same = std::move(invoice);
        } else {
            invoice["id"] = "divd-invoice-" + std::to_string(++m_lastId);
            stored.push_back(std::move(invoice));
        }
    }
    return result(nullptr);
}

// Shared by the list and the export, so both show the same invoices in the same order. The bounds
// are days as dayOf cuts them, and an empty bound leaves that side open.
std::vector<boost::json::object>
SandboxTaxOffice::storedInvoices(const std::string &companyPeriodId, const std::string &first,
                                 const std::string &last) const
{
    std::vector<boost::json::object> matched;
    const auto found = m_sent.find(companyPeriodId);
    // A period that nothing was sent for gives an empty result; find is used because a const
    // method cannot let the map add the key.
    if (found == m_sent.end())
        return matched;
    for (const auto &invoice : found->second) {
        // Cutting the time off makes the last day count in full: an invoice issued at 15:00 on
        // that day is still inside. One without an "issueDate" has an empty day, which fails any
        // first bound but passes a last one.
        const std::string day = dayOf(invoice, "issueDate");
        if ((first.empty() || day >= first) && (last.empty() || day <= last))
            matched.push_back(invoice);
    }
    // Newest first, by the full text with its time. The stable sort keeps invoices with equal
    // dates in the order they were stored, so paging does not shuffle them between requests.
    std::stable_sort(matched.begin(), matched.end(), [](const auto &a, const auto &b) {
        return textOf(a, "issueDate") > textOf(b, "issueDate");
    });
    return matched;
}

Reply SandboxTaxOffice::invoices(const Request &request) const
{
    const auto matched = storedInvoices(queryValue(request, "CompanyPeriodId").toStdString(),
                                        dayOf(queryValue(request, "StartDate")),
                                        dayOf(queryValue(request, "EndDate")));
    const int skip = std::max(0, queryValue(request, "SkipCount").toInt());
    const QString maxText = queryValue(request, "MaxResultCount");
    // No limit given means 1000 rows, but a limit that is 0, negative or unreadable gives none,
    // with the total still filled in.
    const int max = maxText.isEmpty() ? 1000 : std::max(0, maxText.toInt());
    boost::json::array items;
    // With 25 matches, a skip of 20 and a limit of 10, rows 20 to 24 are sent. A skip past the end
    // sends an empty page.
    for (int i = skip; i < int(matched.size()) && i < skip + max; ++i)
        items.push_back(matched[std::size_t(i)]);
    // The total is that of all the matches, not of the page, so the caller can tell how many pages
    // there are.
    return paged(std::move(items), matched.size());
}

Reply SandboxTaxOffice::exportInvoices(const Request &request) const
{
    const auto body = bodyOf(request);
    if (!body || textOf(*body, "companyPeriodId").empty())
        return errorReply(400, "Dönem bilgisi eksik.");
    // The first row holds the column titles, and the rows below must list their values in this
    // same order.
    QList<QVariantList> rows {{QStringLiteral("Fatura No"), QStringLiteral("Tarih"),
                               QStringLiteral("Satıcı"), QStringLiteral("VKN/TCKN"),
                               QStringLiteral("Tutar")}};
    // The export takes the whole range without paging, and reads its bounds from the body under
    // other names than the list's query uses.
    for (const auto &invoice :
         storedInvoices(textOf(*body, "companyPeriodId"), dayOf(*body, "transactionDateStart"),
                        dayOf(*body, "transactionDateEnd"))) {
        // The amount is passed as a number and the other columns as text, which keeps leading
        // zeros in the tax numbers.
        rows.append({QString::fromStdString(textOf(invoice, "docNo")),
                     QString::fromStdString(dayOf(invoice, "issueDate")),
                     QString::fromStdString(textOf(invoice, "actName")),
                     QString::fromStdString(textOf(invoice, "actVknTckn")),
                     numberOf(invoice, "total")});
    }
    // The body is the workbook's own bytes, so the reply is put together here with its content
    // type and does not go through the JSON helpers.
    Reply reply;
    reply.contentType = excelContentType;
    reply.body = excelWorkbook(QStringLiteral("Vergi Dairesi Faturaları"), rows);
    return reply;
}

} // namespace brantel::sandbox
