/*
 * Builds the form fields sent to the token endpoint and turns its answer into a checked
 * TokenResponse, which can be written as JSON text and read back. The request types give ordered
 * field lists through toMap, and encodeForm makes a request body of such a list. An endpoint
 * answer and a stored session share one reader, fromJson; a stored one carries the moment of
 * expiry that toJson wrote, while an answer without it has the moment counted from its lifetime.
 * Missing or mistyped fields end in a TokenFormatError.
 */
#include "features/session/TokenRecords.h"

#include "BuildSettings.h"

#include <QUrl>

#include <boost/json.hpp>

namespace brantel {

namespace {

// The offline_access scope is what asks for a refresh token, and fromJson refuses an answer that
// has none.
const QString passwordScope
    = QStringLiteral("address email phone profile roles offline_access Brantel");

QString clientId()
{
    return QString::fromUtf8(settings::oauthClientId);
}

QString clientSecret()
{
    return QString::fromUtf8(settings::oauthClientSecret);
}

// Refuses a missing key, null and any other non-text value; an empty text passes. The error names
// the key but not the value, so no part of a token gets into the message.
QString requiredText(const boost::json::object &json, const char *key)
{
    const auto *value = json.if_contains(key);
    if (!value || !value->is_string())
        throw TokenFormatError(std::string("The token answer has no text \"") + key + "\"");
    return QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
}

} // namespace

TokenRequest::TokenRequest(QString username, QString password)
    : m_username(std::move(username))
    , m_password(std::move(password))
{
}

// The values stay raw here; escaping is left to encodeForm, and doing it here too would escape
// them twice.
FormFields TokenRequest::toMap() const
{
    return {{QStringLiteral("grant_type"), QStringLiteral("password")},
            {QStringLiteral("client_id"), clientId()},
            {QStringLiteral("client_secret"), clientSecret()},
            {QStringLiteral("username"), m_username},
            {QStringLiteral("password"), m_password},
            {QStringLiteral("scope"), passwordScope}};
}

RefreshTokenRequest::RefreshTokenRequest(QString refreshToken)
    : m_refreshToken(std::move(refreshToken))
{
}

// Asks for offline_access alone, unlike the password grant with its full scope list.
FormFields RefreshTokenRequest::toMap() const
{
    return {{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
            {QStringLiteral("client_id"), clientId()},
            {QStringLiteral("client_secret"), clientSecret()},
            {QStringLiteral("scope"), QStringLiteral("offline_access")},
            {QStringLiteral("refresh_token"), m_refreshToken}};
}

// Without expireAt the count starts at the local clock's present time: made at 12:00:00 with
// expiresIn 3600, the token expires at 13:00:00. A stored token therefore has to bring its
// expire_at, or each load would start the count anew.
TokenResponse::TokenResponse(QString accessToken, QString tokenType, qint64 expiresIn,
                             QString refreshToken, std::optional<QDateTime> expireAt)
    : m_accessToken(std::move(accessToken))
    , m_tokenType(std::move(tokenType))
    , m_expiresIn(expiresIn)
    , m_refreshToken(std::move(refreshToken))
    , m_expireAt(expireAt.value_or(QDateTime::currentDateTime().addSecs(expiresIn)))
{
}

TokenResponse TokenResponse::fromJson(const boost::json::object &json)
{
    const auto *expiresIn = json.if_contains("expires_in");
    // Accepts whole JSON numbers only: 3600 passes, while 3600.0, which is parsed as a double, and
    // the text "3600" are refused.
    if (!expiresIn || !(expiresIn->is_int64() || expiresIn->is_uint64()))
        throw TokenFormatError("The token answer has no whole \"expires_in\"");
    std::optional<QDateTime> expireAt;
    // Absent and null mean the same: the constructor works the expiry out. A value that is present
    // but unreadable is an error and does not fall back to that.
    if (const auto *at = json.if_contains("expire_at"); at && !at->is_null()) {
        if (!at->is_string())
            throw TokenFormatError("\"expire_at\" of the token is not a text");
        const QString text
            = QString::fromUtf8(at->get_string().data(), qsizetype(at->get_string().size()));
        // A text without a zone is read as local time, which matches what toJson writes.
        QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!parsed.isValid())
            throw TokenFormatError("\"expire_at\" of the token is not a date-time");
        expireAt = parsed;
    }
    return TokenResponse(requiredText(json, "access_token"), requiredText(json, "token_type"),
                         expiresIn->to_number<qint64>(), requiredText(json, "refresh_token"),
                         expireAt);
}

// Parses with an error code, so that broken syntax and an empty text end in the same
// TokenFormatError as JSON that is not an object.
TokenResponse TokenResponse::fromJsonText(const QString &text)
{
    boost::system::error_code ec;
    // Kept in a variable because the string_view below points into its bytes during the parse.
    const QByteArray bytes = text.toUtf8();
    const boost::json::value value
        = boost::json::parse(std::string_view(bytes.constData(), size_t(bytes.size())), ec);
    if (ec || !value.is_object())
        throw TokenFormatError("The stored token is not a JSON object");
    return fromJson(value.get_object());
}

// Writes the same keys that fromJson reads; a key changed on one side alone makes stored sessions
// unreadable.
boost::json::object TokenResponse::toJson() const
{
    boost::json::object json;
    json["access_token"] = m_accessToken.toStdString();
    json["token_type"] = m_tokenType.toStdString();
    // The lifetime as first granted, not what is left of it; expiry is judged by expire_at alone.
    json["expires_in"] = m_expiresIn;
    json["refresh_token"] = m_refreshToken.toStdString();
    // Local time without a zone, so that reading it back gives the same time.
    json["expire_at"] = m_expireAt.toLocalTime()
                            .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
                            .toStdString();
    return json;
}

QString TokenResponse::toJsonText() const
{
    return QString::fromStdString(boost::json::serialize(toJson()));
}

bool TokenResponse::isExpired() const
{
    return isExpiredAt(QDateTime::currentDateTime());
}

// The comparison is strict: a token that expires at 13:00:00.000 still counts as valid at that
// very moment and as expired one millisecond later.
bool TokenResponse::isExpiredAt(const QDateTime &now) const
{
    return m_expireAt < now;
}

QString TokenResponse::toString() const
{
    return QStringLiteral("TokenResponse(accessToken: ***, tokenType: %1, expiresIn: %2, "
                          "refreshToken: ***, expireAt: %3)")
        .arg(m_tokenType)
        .arg(m_expiresIn)
        .arg(m_expireAt.toString(Qt::ISODateWithMs));
}

// Escapes names and values apart from the separators, so a & or = inside a value cannot split a
// field: (a, "b c") and (d, "e&f") give a=b%20c&d=e%26f. An empty list gives an empty body.
QByteArray encodeForm(const FormFields &fields)
{
    QByteArray body;
    for (const auto &field : fields) {
        // An empty body marks the first field reliably, since each field adds at least its equals
        // sign.
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
    }
    return body;
}

} // namespace brantel
