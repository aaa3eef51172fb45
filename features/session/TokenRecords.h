#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <boost/json/object.hpp>

#include <optional>
#include <stdexcept>

namespace brantel {

using FormFields = QList<QPair<QString, QString>>;

// The form of the password grant.
class TokenRequest final
{
public:
    TokenRequest(QString username, QString password);

    FormFields toMap() const;

private:
    QString m_username;
    QString m_password;
};

// The form of the refresh-token grant.
class RefreshTokenRequest final
{
public:
    explicit RefreshTokenRequest(QString refreshToken);

    FormFields toMap() const;

private:
    QString m_refreshToken;
};

class TokenFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The token endpoint's answer, which is also the session kept between runs.
class TokenResponse final
{
public:
    // Without an expiry, the token expires expiresIn seconds from now.
    TokenResponse(QString accessToken, QString tokenType, qint64 expiresIn, QString refreshToken,
                  std::optional<QDateTime> expireAt = std::nullopt);

    static TokenResponse fromJson(const boost::json::object &json);
    static TokenResponse fromJsonText(const QString &text);
    boost::json::object toJson() const;
    QString toJsonText() const;

    const QString &accessToken() const { return m_accessToken; }
    const QString &tokenType() const { return m_tokenType; }
    qint64 expiresIn() const { return m_expiresIn; }
    const QString &refreshToken() const { return m_refreshToken; }
    const QDateTime &expireAt() const { return m_expireAt; }

    bool isExpired() const;
    bool isExpiredAt(const QDateTime &now) const;

    // The tokens print as a mask: a session must never reach a log or a page.
    QString toString() const;

    bool operator==(const TokenResponse &other) const = default;

private:
    QString m_accessToken;
    QString m_tokenType;
    qint64 m_expiresIn;
    QString m_refreshToken;
    QDateTime m_expireAt;
};

// Form encoding of the fields, in their order.
QByteArray encodeForm(const FormFields &fields);

} // namespace brantel
