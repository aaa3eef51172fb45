/*
 * Answers token requests from the accounts and clients read out of auth.json, and maps issued
 * tokens back to their users. A request is checked for its body type, then its client, then its
 * grant, and both grants end in issueTokens. That fills the two token maps which refreshGrant and
 * userOf look up later. Accounts and tokens live in members for the run, so a password replaced by
 * setPassword counts from the next password grant. Malformed data throws SandboxDataError during
 * construction, whereas a bad request gets a 400 answer.
 */
#include "tools/sandbox/SandboxAuth.h"

#include "tools/sandbox/SandboxData.h"

#include <QRandomGenerator>
#include <QUrl>

#include <boost/json.hpp>

#include <algorithm>
#include <array>

namespace brantel::sandbox {

namespace {

using Reply = test::FakeBackend::Reply;

// A client may have an empty secret: a build without one set sends an empty client_secret.
QString text(const boost::json::object &object, const char *key, const char *what,
             bool mayBeEmpty = false)
{
    // The type is tested before the text is read, so an absent key, a value of another type and a
    // disallowed empty text end in the same error.
    const auto *value = object.if_contains(key);
    if (!value || !value->is_string() || (!mayBeEmpty && value->get_string().empty()))
        throw SandboxDataError(std::string("a ") + what + " of auth.json has no text \"" + key
                               + "\"");
    return QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
}

const boost::json::array &array(const SandboxData &data, const char *key)
{
    const boost::json::value &value = data.at(QStringLiteral("auth"), QString::fromLatin1(key));
    if (!value.is_array())
        throw SandboxDataError(std::string("\"") + key + "\" of auth.json is not a list");
    return value.get_array();
}

Reply refusal(const char *error, const char *description)
{
    // A null description leaves its member out of the body, as for an unsupported grant.
    boost::json::object body;
    body["error"] = error;
    if (description)
        body["error_description"] = description;
    return test::FakeBackend::json(QByteArray::fromStdString(boost::json::serialize(body)), 400);
}

QString randomToken()
{
    // Eight 32-bit words are 32 random bytes, which toHex writes as 64 characters.
    std::array<quint32, 8> words {};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(words.data()), sizeof(words)).toHex());
}

} // namespace

SandboxAuth::SandboxAuth(const SandboxData &data)
{
    for (const auto &entry : array(data, "users")) {
        if (!entry.is_object())
            throw SandboxDataError("a user of auth.json is not an object");
        m_users.push_back({text(entry.get_object(), "username", "user"),
                           text(entry.get_object(), "password", "user")});
    }
    for (const auto &entry : array(data, "clients")) {
        if (!entry.is_object())
            throw SandboxDataError("a client of auth.json is not an object");
        // Assigning means that a clientId listed twice keeps the secret of its last entry.
        m_clientSecrets[text(entry.get_object(), "clientId", "client")]
            = text(entry.get_object(), "clientSecret", "client", true);
    }
    const auto &lifetime
        = data.at(QStringLiteral("auth"), QStringLiteral("accessTokenLifetimeSeconds"));
    // A value written as 3600.0 is parsed as a double and refused, just like zero or a negative
    // number.
    if (!lifetime.is_int64() || lifetime.get_int64() <= 0)
        throw SandboxDataError("\"accessTokenLifetimeSeconds\" of auth.json is not a whole "
                               "number above zero");
    m_accessTokenLifetime = lifetime.get_int64();
}

bool SandboxAuth::hasUser(const QString &username) const
{
    return std::any_of(m_users.begin(), m_users.end(), [&](const Account &account) {
        return account.username.compare(username, Qt::CaseInsensitive) == 0;
    });
}

void SandboxAuth::addUser(const QString &username, const QString &password)
{
    // Appends without looking for the name; hasUser is the separate question for that.
    m_users.push_back({username, password});
}

bool SandboxAuth::checkPassword(const QString &username, const QString &password) const
{
    return std::any_of(m_users.begin(), m_users.end(), [&](const Account &account) {
        return account.username.compare(username, Qt::CaseInsensitive) == 0
            && account.password == password;
    });
}

void SandboxAuth::setPassword(const QString &username, const QString &password)
{
    // The loop runs on after a match, so entries that differ just in case are updated together; an
    // unknown name changes nothing.
    for (Account &account : m_users)
        if (account.username.compare(username, Qt::CaseInsensitive) == 0)
            account.password = password;
}

SandboxAuth::Fields SandboxAuth::decodeForm(const QByteArray &body)
{
    Fields fields;
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        // The plus signs become spaces before the percent decoding, so an encoded plus survives:
        // "x+y%2Bz" gives "x y+z".
        const auto decode
            = [](QByteArray part) { return QUrl::fromPercentEncoding(part.replace('+', ' ')); };
        const QString name = decode(equals < 0 ? pair : pair.left(equals));
        if (!fields.contains(name))
            fields.insert(name, equals < 0 ? QString() : decode(pair.mid(equals + 1)));
    }
    return fields;
}

Reply SandboxAuth::answer(const test::FakeBackend::Request &request)
{
    const QByteArray type = request.header("Content-Type").value_or(QByteArray());
    // The prefix test lets a type with a charset parameter pass.
    if (!type.startsWith("application/x-www-form-urlencoded"))
        return refusal("invalid_request", "The token request must be a form post.");
    const Fields fields = decodeForm(request.body);
    // The client is checked ahead of the grant, so an unknown client gets invalid_client whatever
    // grant it asks for.
    if (!isKnownClient(fields))
        return refusal("invalid_client", "The client is unknown or its secret is wrong.");
    const QString grant = fields.value(QStringLiteral("grant_type"));
    if (grant == u"password")
        return passwordGrant(fields);
    if (grant == u"refresh_token")
        return refreshGrant(fields);
    return refusal("unsupported_grant_type", nullptr);
}

bool SandboxAuth::isKnownClient(const Fields &fields) const
{
    // An absent field reads as an empty text, so a client whose stored secret is empty may leave
    // client_secret out.
    const auto found = m_clientSecrets.find(fields.value(QStringLiteral("client_id")));
    return found != m_clientSecrets.end()
        && found->second == fields.value(QStringLiteral("client_secret"));
}

Reply SandboxAuth::passwordGrant(const Fields &fields)
{
    const QString username = fields.value(QStringLiteral("username"));
    const QString password = fields.value(QStringLiteral("password"));
    if (username.isEmpty() || password.isEmpty())
        return refusal("invalid_request", "The username and password are required.");
    // The token is issued for the account's own spelling of the name, not for the one typed in.
    for (const Account &account : m_users) {
        // Logins are e-mail addresses: their case does not matter, the password's does.
        if (account.username.compare(username, Qt::CaseInsensitive) == 0
            && account.password == password)
            return issueTokens(account.username);
    }
    return refusal("invalid_grant", "Invalid username or password!");
}

Reply SandboxAuth::refreshGrant(const Fields &fields)
{
    const auto found = m_refreshTokens.find(fields.value(QStringLiteral("refresh_token")));
    if (found == m_refreshTokens.end())
        return refusal("invalid_grant", "The refresh token is invalid or was used already.");
    // The name is copied first because the erase invalidates `found`; the erase is what makes a
    // second use of the token fail.
    const QString username = found->second;
    m_refreshTokens.erase(found);
    return issueTokens(username);
}

Reply SandboxAuth::issueTokens(const QString &username)
{
    const QString refreshToken = randomToken();
    // Earlier tokens of the user stay in the maps, so several sessions of one account can run side
    // by side.
    m_refreshTokens[refreshToken] = username;
    const QString accessToken = randomToken();
    m_accessTokens[accessToken] = username;
    boost::json::object body;
    body["access_token"] = accessToken.toStdString();
    body["token_type"] = "Bearer";
    body["expires_in"] = m_accessTokenLifetime;
    body["refresh_token"] = refreshToken.toStdString();
    return test::FakeBackend::json(QByteArray::fromStdString(boost::json::serialize(body)));
}

std::optional<QString> SandboxAuth::userOf(const test::FakeBackend::Request &request) const
{
    const QByteArray header = request.header("Authorization").value_or(QByteArray());
    if (!header.startsWith("Bearer "))
        return std::nullopt;
    // Seven is the length of "Bearer " with its space.
    const auto found = m_accessTokens.find(QString::fromLatin1(header.mid(7)));
    if (found == m_accessTokens.end())
        return std::nullopt;
    return found->second;
}

} // namespace brantel::sandbox
