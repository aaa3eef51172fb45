/*
 * Lets a test make blocking HTTP calls to a local sandbox and read each answer as a plain value.
 * Requests end in raw, the one place that builds them and waits for the reply; the general calls
 * pass through send first, which chooses the authorization. The client holds one bearer, filled by
 * the first call that needs it or set by actAs, and later calls share it. Signing in and signing
 * up use raw directly, so they return a token without changing who the client acts as.
 */
#pragma once

#include "tests/support/TestAwait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <boost/json.hpp>

#include <memory>

namespace brantel::sandbox::test {

// Status is 0 when no HTTP answer came, as after a refused connection, so a comparison with 200
// covers network failures too.
struct Answer
{
    int status = 0;
    QByteArray body;

    // Parses anew on each call and throws when the body is not one whole JSON text, an empty body
    // included.
    boost::json::value json() const
    {
        return boost::json::parse(std::string_view(body.constData(), size_t(body.size())));
    }
};

// Declared ahead of the class because signIn calls it from the class body. The default secret
// cannot be repeated at the definition below.
inline QByteArray passwordForm(const QByteArray &username, const QByteArray &password,
                               const QByteArray &secret = "sandbox-client-secret");

// Plain HTTP calls to a sandbox on a port of 127.0.0.1. A call given no authorization carries
// the demo user's token, signed in at the first such call, unless the client is signed out.
class SandboxClient final
{
public:
    enum class User { Demo, None };

    explicit SandboxClient(quint16 port, User user = User::Demo)
        : m_base(QStringLiteral("http://127.0.0.1:%1").arg(port))
        , m_user(user)
    {
    }

    // A user signed up in the run with a company of her own.
    struct Owner
    {
        QByteArray bearer;
        QString company;
        QString period;
    };

    // Registers, signs in, then asks for the periods with the new token and keeps the first one. A
    // refused registration gives an Owner with all fields empty. To go on as this user, pass the
    // bearer to actAs. The email goes into the JSON text as it is, so it must need no escaping.
    Owner signUpWithCompany(const QByteArray &email)
    {
        const QByteArray form = R"({"userCreate":{"eMail":")" + email
            + R"(","password":"Sahip1234","passwordConfirm":"Sahip1234","firstName":"Yeni"},)"
              R"("company":{"name":"Yeni Şirket","mainCurrencyId":949}})";
        const Answer registered
            = raw("POST", QStringLiteral("/api/app/user-registration/register-user-and-company"),
                  form, "application/json", {});
        if (registered.status != 200)
            return {};
        Owner owner;
        owner.bearer = signIn(email, "Sahip1234");
        owner.company = QString::fromUtf8(
            registered.json().at("data").at("company").at("id").as_string().c_str());
        const Answer periods
            = raw("GET", "/api/app/company/company-periods/" + owner.company, {}, {}, owner.bearer);
        owner.period
            = QString::fromUtf8(periods.json().at("data").at(0).at("id").as_string().c_str());
        return owner;
    }

    // A lira bank account of the company, on a bank and branch of its own, holding what a
    // processed collection of the amount from a new act brought in; empty when a step fails.
    std::string collectIntoNewBankAccount(const std::string &company, const std::string &period,
                                          double amount, const QByteArray &authorization = {})
    {
        // Posts one record and gives back data.id, or an empty string when the status is not 200
        // or the id is missing or not a string. The parsed answer is kept by name because data and
        // id point into it.
        const auto idOf = [&](const char *path, const boost::json::object &body) {
            const Answer made = postJson(QString::fromLatin1(path), body, authorization);
            if (made.status != 200)
                return std::string();
            const boost::json::value answer = made.json();
            const auto *data = answer.as_object().if_contains("data");
            const auto *id
                = data && data->is_object() ? data->as_object().if_contains("id") : nullptr;
            return id && id->is_string() ? std::string(id->as_string()) : std::string();
        };
        // The order follows the references: the branch carries the bank's id and the account
        // carries the branch's.
        const std::string bank
            = idOf("/api/app/bank", {{"companyId", company}, {"name", "Yeni Banka"}});
        const std::string branch = idOf(
            "/api/app/bank/branch", {{"companyId", company}, {"bankId", bank}, {"name", "Merkez"}});
        const std::string account = idOf("/api/app/bank-account",
                                         {{"companyId", company},
                                          {"bankBranchId", branch},
                                          {"accountNumber", "1001-1"},
                                          {"type", 10},
                                          {"currencyId", 949}});
        const std::string act = idOf(
            "/api/app/act/act", {{"companyId", company}, {"name", "İlk Müşteri"}, {"type", 10}});
        if (account.empty() || act.empty())
            return {};
        // The transaction date is fixed whatever the day of the run, so a caller reading by a
        // range of days has to include it.
        const std::string receipt = idOf("/api/app/payment-receipt/draft",
                                         {{"companyId", company},
                                          {"companyPeriodId", period},
                                          {"actId", act},
                                          {"currencyId", 949},
                                          {"exchangeCurrencyId", 949},
                                          {"currencyExchangeRate", 1.0},
                                          {"receiptType", 10},
                                          {"accountType", 20},
                                          {"bankAccountId", account},
                                          {"amount", amount},
                                          {"transactionDate", "2026-12-17T10:00:00.000Z"},
                                          {"autoProcess", true}});
        // Gives the account's id, not the receipt's, and only once the receipt was accepted too.
        return receipt.empty() ? std::string() : account;
    }

    // Calls given no authorization carry this "Bearer <token>" from now on.
    void actAs(const QByteArray &bearer) { m_bearer = bearer; }

    // "Bearer <token>" of a user signed in with the password grant; empty when refused.
    QByteArray signIn(const QByteArray &username, const QByteArray &password)
    {
        // Sent by raw with no authorization, which lets send call this while it fills m_bearer.
        const Answer token
            = raw("POST", QStringLiteral("/connect/token"), passwordForm(username, password),
                  "application/x-www-form-urlencoded", {});
        if (token.status != 200)
            return {};
        return "Bearer " + QByteArray(token.json().at("access_token").as_string().c_str());
    }

    Answer get(const QString &path, const QByteArray &authorization = {})
    {
        return send("GET", path, {}, {}, authorization);
    }

    Answer postJson(const QString &path, const boost::json::value &body,
                    const QByteArray &authorization = {})
    {
        return sendJson("POST", path, body, authorization);
    }

    Answer sendJson(const QByteArray &method, const QString &path, const boost::json::value &body,
                    const QByteArray &authorization = {})
    {
        return send(method, path, QByteArray::fromStdString(boost::json::serialize(body)),
                    "application/json", authorization);
    }

    Answer putJson(const QString &path, const boost::json::value &body)
    {
        return send("PUT", path, QByteArray::fromStdString(boost::json::serialize(body)),
                    "application/json");
    }

    Answer postForm(const QString &path, const QByteArray &form)
    {
        return send("POST", path, form, "application/x-www-form-urlencoded");
    }

    // An authorization passed in wins, even on a signed-out client. The token endpoint is called
    // without the held bearer, and the match is on the whole path. Otherwise the first call costs
    // two requests, one to sign in and one for itself.
    Answer send(const QByteArray &method, const QString &path, const QByteArray &body,
                const QByteArray &contentType, const QByteArray &authorization = {})
    {
        if (!authorization.isEmpty() || m_user == User::None || path == u"/connect/token")
            return raw(method, path, body, contentType, authorization);
        // A refused sign-in leaves this empty, so the call goes out without the header and the
        // next one tries again.
        if (m_bearer.isEmpty())
            m_bearer = signIn("demo@brantelone.test", "Demo1234!");
        return raw(method, path, body, contentType, m_bearer);
    }

private:
    Answer raw(const QByteArray &method, const QString &path, const QByteArray &body,
               const QByteArray &contentType, const QByteArray &authorization)
    {
        QNetworkRequest request(QUrl(m_base + path));
        if (!contentType.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        if (!authorization.isEmpty())
            request.setRawHeader("Authorization", authorization);
        // Shorter than the wait below, so a request that gets no answer is aborted by Qt, and
        // counts as finished, before the 10 seconds run out.
        request.setTransferTimeout(5000);
        // The caller owns the reply from sendCustomRequest; it is released on return, after its
        // status and body were read.
        std::unique_ptr<QNetworkReply> reply(m_network.sendCustomRequest(request, method, body));
        brantel::test::waitUntil([&] { return reply->isFinished(); }, std::chrono::seconds(10));
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->readAll()};
    }

    QString m_base;
    User m_user;
    // The whole header value, scheme included. Empty means nobody is signed in yet, so actAs with
    // an empty value makes a Demo client sign in its demo user again at the next call.
    QByteArray m_bearer;
    QNetworkAccessManager m_network;
};

// The password grant as the app sends it.
inline QByteArray passwordForm(const QByteArray &username, const QByteArray &password,
                               const QByteArray &secret)
{
    // Username and password are percent-encoded because a bare & or + would change the form: a&b
    // goes out as a%26b. The secret is added as given, so it must already be form-ready.
    return "grant_type=password&client_id=Brantel_Mobile&client_secret=" + secret
        + "&username=" + QUrl::toPercentEncoding(QString::fromUtf8(username))
        + "&password=" + QUrl::toPercentEncoding(QString::fromUtf8(password))
        + "&scope=address%20email%20phone%20profile%20roles%20offline_access%20Brantel";
}

inline QByteArray refreshForm(const std::string &refreshToken)
{
    return "grant_type=refresh_token&client_id=Brantel_Mobile&client_secret=sandbox-client-secret"
           "&scope=offline_access&refresh_token="
        + QUrl::toPercentEncoding(QString::fromStdString(refreshToken));
}

} // namespace brantel::sandbox::test
