#include "tools/sandbox/SandboxAccounts.h"

#include "tools/sandbox/SandboxAuth.h"
#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxReplies.h"

#include <QDate>
#include <QUrl>

#include <boost/json.hpp>

namespace brantel::sandbox {

namespace {

using namespace replies;

QString text(const boost::json::object &object, const char *key)
{
    return QString::fromStdString(textOf(object, key));
}

qint64 wholeNumber(const SandboxData &data, const char *key)
{
    const auto &value = data.at(QStringLiteral("registration"), QString::fromLatin1(key));
    if (!value.is_int64() || value.get_int64() < 0)
        throw SandboxDataError(std::string("\"") + key
                               + "\" of registration.json is not a whole number");
    return value.get_int64();
}

} // namespace

SandboxAccounts::SandboxAccounts(const SandboxData &data, SandboxAuth &auth)
    : m_auth(auth)
    , m_codeLifetime(wholeNumber(data, "resetCodeLifetimeMinutes"))
    , m_nextTry(wholeNumber(data, "nextTryInMinutes"))
{
    const auto &code = data.at(QStringLiteral("registration"), QStringLiteral("resetCode"));
    if (!code.is_string() || code.get_string().empty())
        throw SandboxDataError("\"resetCode\" of registration.json is no text");
    m_resetCode = QString::fromUtf8(code.get_string().data(), qsizetype(code.get_string().size()));
}

SandboxAccounts::Reply SandboxAccounts::sendResetCode(const Request &request)
{
    const QString email = queryValue(request, "email");
    if (!m_auth.hasUser(email))
        return errorReply(400, "Bu e-posta adresiyle kayıtlı bir kullanıcı bulunamadı.");
    m_codesSent.insert(email.toLower());
    return result({{"expireInMinutes", m_codeLifetime},
                   {"email", email.toStdString()},
                   {"nextTryInMinutes", m_nextTry}});
}

SandboxAccounts::Reply SandboxAccounts::resetPassword(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return errorReply(400, "Geçersiz istek.");
    const QString email = text(*body, "email");
    const QString password = text(*body, "password");
    if (!m_codesSent.contains(email.toLower()) || text(*body, "token") != m_resetCode)
        return errorReply(400, "Doğrulama kodu geçersiz.");
    if (password.size() < 6 || password != text(*body, "passwordConfirm"))
        return errorReply(400, "Şifreler eşleşmiyor veya çok kısa.");
    m_auth.setPassword(email, password);
    m_codesSent.remove(email.toLower());
    return result(nullptr);
}

SandboxAccounts::Reply SandboxAccounts::resendConfirmation(const Request &request)
{
    if (!m_auth.hasUser(queryValue(request, "email")))
        return errorReply(400, "Bu e-posta adresiyle kayıtlı bir kullanıcı bulunamadı.");
    return result(nullptr);
}

SandboxAccounts::Reply SandboxAccounts::registerUser(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return errorReply(400, "Geçersiz istek.");
    const QString email = text(*body, "eMail");
    const QString password = text(*body, "password");
    if (email.isEmpty() || password.size() < 6 || password != text(*body, "passwordConfirm"))
        return errorReply(400, "Kayıt bilgileri eksik veya şifreler eşleşmiyor.");
    if (m_auth.hasUser(email))
        return errorReply(400, "Bu e-posta adresi zaten kayıtlı.");
    m_auth.addUser(email, password);
    ++m_registered;
    const std::string id = "sandbox-user-" + std::to_string(m_registered);
    m_details[email.toLower()] = {{"id", id},
                                  {"userName", email.toStdString()},
                                  {"firstName", text(*body, "firstName").toStdString()},
                                  {"lastName", text(*body, "lastName").toStdString()},
                                  {"cellPhone", text(*body, "cellPhone").toStdString()},
                                  {"email", email.toStdString()},
                                  {"phoneNumberConfirmed", false},
                                  {"emailConfirmed", false},
                                  {"systemRoles", boost::json::array {"user"}},
                                  {"isDeleted", false},
                                  {"isActive", true}};
    const std::string name
        = (text(*body, "firstName") + u' ' + text(*body, "lastName")).trimmed().toStdString();
    return result({{"id", id}, {"name", name}});
}

SandboxAccounts::Reply SandboxAccounts::registerUserAndCompany(const Request &request)
{
    const auto body = bodyOf(request);
    const auto *user = body ? body->if_contains("userCreate") : nullptr;
    const auto *company = body ? body->if_contains("company") : nullptr;
    if (!user || !user->is_object() || !company || !company->is_object())
        return errorReply(400, "Geçersiz istek.");
    if (text(company->get_object(), "name").isEmpty())
        return errorReply(400, "Firma adı boş olamaz.");
    Request userRequest = request;
    userRequest.body = QByteArray::fromStdString(boost::json::serialize(*user));
    Reply registered = registerUser(userRequest);
    if (registered.status != 200)
        return registered;
    const auto created = boost::json::parse(registered.body.toStdString()).at("data");
    const std::string companyId = "sandbox-company-" + std::to_string(m_registered);
    const std::string companyName = text(company->get_object(), "name").toStdString();
    listCompany(text(user->get_object(), "eMail"), created, company->get_object(), companyId);
    return result({{"user", created}, {"company", {{"id", companyId}, {"name", companyName}}}});
}

SandboxAccounts::Reply SandboxAccounts::createCompany(const Request &request, const QString &user,
                                                      const boost::json::value *stored)
{
    const auto body = bodyOf(request);
    if (!body || text(*body, "name").isEmpty())
        return errorReply(400, "Firma adı boş olamaz.");
    std::optional<boost::json::object> details = detailsOf(user);
    const auto *data
        = stored && stored->is_object() ? stored->get_object().if_contains("data") : nullptr;
    if (!details && data && data->is_object())
        details = data->get_object();
    if (!details || text(*details, "id").isEmpty())
        return errorReply(403, "Bu kullanıcı firma oluşturamaz.");
    const std::string companyId = "sandbox-own-company-" + std::to_string(++m_created);
    const QString name
        = (text(*details, "firstName") + u' ' + text(*details, "lastName")).trimmed();
    listCompany(user, {{"id", details->at("id")}, {"name", name.toStdString()}}, *body, companyId);
    return result({{"id", companyId}, {"name", text(*body, "name").toStdString()}});
}

void SandboxAccounts::listCompany(const QString &email, const boost::json::value &user,
                                  const boost::json::object &company, const std::string &companyId)
{
    const std::string userId(user.at("id").as_string());
    const std::string companyName = text(company, "name").toStdString();
    // The company as the company list shows it, owned by the user; a field of another
    // type than the list's is left out, so that the list stays readable.
    boost::json::object listed;
    for (const char *key :
         {"name", "vknTckn", "mersisNo", "tradeRegisterNo", "taxOfficeName", "companyEmail",
          "companyPhone", "contactName", "contactSurname", "contactEmail", "partnerCode"}) {
        const auto *value = company.if_contains(key);
        if (value && value->is_string())
            listed[key] = *value;
    }
    for (const char *key : {"mainCurrencyId", "timeZoneOffset"}) {
        const auto *value = company.if_contains(key);
        if (value && value->is_int64())
            listed[key] = *value;
    }
    if (!listed.contains("mainCurrencyId"))
        listed["mainCurrencyId"] = 949; // the Turkish lira, the app's default
    listed["ownerId"] = userId;
    listed["id"] = companyId;
    listed["useCompanyNameOnInvoice"] = false;
    listed["roles"] = boost::json::array {{{"id", companyId + "-owner"},
                                           {"companyId", companyId},
                                           {"companyName", companyName},
                                           {"roleId", "owner"},
                                           {"roleName", "Company_Owner"},
                                           {"roleType", 10},
                                           {"userId", userId},
                                           {"userFullName", user.at("name")},
                                           {"userEmail", email.toStdString()}}};
    m_companies[email.toLower()].push_back(std::move(listed));
}

SandboxAccounts::Reply SandboxAccounts::changeUserDetails(const Request &request,
                                                          const QString &user,
                                                          const boost::json::value *stored)
{
    const auto body = bodyOf(request);
    if (!body)
        return errorReply(400, "Geçersiz istek.");
    for (const char *key : {"firstName", "lastName", "cellPhone", "email"})
        if (text(*body, key).trimmed().isEmpty())
            return errorReply(400, "Ad, soyad, telefon ve e-posta boş olamaz.");
    auto found = m_details.find(user.toLower());
    if (found == m_details.end()) {
        const auto *data
            = stored && stored->is_object() ? stored->get_object().if_contains("data") : nullptr;
        found = m_details
                    .emplace(user.toLower(),
                             data && data->is_object() ? data->get_object() : boost::json::object())
                    .first;
    }
    for (const char *key : {"firstName", "lastName", "cellPhone", "email"})
        found->second[key] = text(*body, key).toStdString();
    return result(nullptr);
}

SandboxAccounts::Reply SandboxAccounts::changePassword(const Request &request, const QString &user)
{
    const auto body = bodyOf(request);
    if (!body)
        return errorReply(400, "Geçersiz istek.");
    const QString next = text(*body, "newPassword");
    if (!m_auth.checkPassword(user, text(*body, "currentPassword")))
        return errorReply(400, "Mevcut şifre yanlış.");
    if (next.size() < 6 || next != text(*body, "newPasswordConfirm"))
        return errorReply(400, "Şifreler eşleşmiyor veya çok kısa.");
    m_auth.setPassword(user, next);
    return result(nullptr);
}

SandboxAccounts::Reply SandboxAccounts::setUserIsPassive(const Request &request,
                                                         const QString &user)
{
    if (queryValue(request, "email").compare(user, Qt::CaseInsensitive) != 0)
        return errorReply(403, "Yalnızca kendi hesabınızı kapatabilirsiniz.");
    // A passive account can no longer log in.
    m_auth.setPassword(user, QString());
    return result(nullptr);
}

std::optional<boost::json::object> SandboxAccounts::detailsOf(const QString &user) const
{
    const auto found = m_details.find(user.toLower());
    if (found == m_details.end())
        return std::nullopt;
    return found->second;
}

boost::json::array SandboxAccounts::companiesOf(const QString &user) const
{
    const auto found = m_companies.find(user.toLower());
    return found == m_companies.end() ? boost::json::array() : found->second;
}

const boost::json::object *SandboxAccounts::registeredCompany(const QString &companyId) const
{
    for (const auto &[user, companies] : m_companies) {
        for (const auto &company : companies) {
            if (company.at("id").as_string() == companyId.toStdString())
                return &company.get_object();
        }
    }
    return nullptr;
}

boost::json::array SandboxAccounts::usersOf(const QString &companyId) const
{
    const boost::json::object *company = registeredCompany(companyId);
    const auto *roles = company ? company->if_contains("roles") : nullptr;
    return roles && roles->is_array() ? roles->get_array() : boost::json::array();
}

std::optional<boost::json::array> SandboxAccounts::periodsOf(const QString &companyId) const
{
    const boost::json::object *company = registeredCompany(companyId);
    if (!company)
        return std::nullopt;
    const std::string year = std::to_string(QDate::currentDate().year());
    return boost::json::array {{{"id", "p-" + year + "-" + companyId.toStdString()},
                                {"name", year},
                                {"companyId", companyId.toStdString()},
                                {"companyName", company->at("name")},
                                {"mainCurrencyId", company->at("mainCurrencyId")},
                                {"isActive", true},
                                {"hasActiveImportJob", false}}};
}

} // namespace brantel::sandbox
