#pragma once

#include "tests/support/FakeBackend.h"

#include <QHash>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace brantel::sandbox {

class SandboxData;

// The token endpoint of the sandbox: the password grant for the users of
// auth.json and the refresh grant for the refresh tokens it issued in this
// run. A refresh token is good for one refresh; the answer carries the next.
class SandboxAuth final
{
public:
    using Fields = QHash<QString, QString>;

    // Reads "clients", "users" and "accessTokenLifetimeSeconds" of auth.json;
    // throws SandboxDataError when they are missing or malformed.
    explicit SandboxAuth(const SandboxData &data);

    test::FakeBackend::Reply answer(const test::FakeBackend::Request &request);

    // The user whose access token of this run the request carries as "Bearer <token>".
    std::optional<QString> userOf(const test::FakeBackend::Request &request) const;
    // The accounts of the run: registrations add one, a password reset or change replaces its
    // password. Logins are e-mail addresses, matched without regard to case.
    bool hasUser(const QString &username) const;
    void addUser(const QString &username, const QString &password);
    bool checkPassword(const QString &username, const QString &password) const;
    void setPassword(const QString &username, const QString &password);

    // A form body ("a=1&b=x+y"); the first of repeated names counts.
    static Fields decodeForm(const QByteArray &body);

private:
    struct Account
    {
        QString username;
        QString password;
    };

    test::FakeBackend::Reply passwordGrant(const Fields &fields);
    test::FakeBackend::Reply refreshGrant(const Fields &fields);
    test::FakeBackend::Reply issueTokens(const QString &username);
    bool isKnownClient(const Fields &fields) const;

    std::vector<Account> m_users;
    std::map<QString, QString> m_clientSecrets;
    qint64 m_accessTokenLifetime = 0;
    std::map<QString, QString> m_refreshTokens; // refresh token -> username
    std::map<QString, QString> m_accessTokens; // access token -> username
};

} // namespace brantel::sandbox
