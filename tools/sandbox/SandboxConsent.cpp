/*
 * Answers the consent service's four calls from memory. A client first trades the app key for a
 * random token in getToken; the other calls refuse with 401 unless their Authorization header
 * carries one of those tokens. setUserConsent records a pair of user and consent id in m_given,
 * and checkUserConsent looks the same pair up. Tokens and given consents last as long as the
 * object, and the list of consents does not change after the constructor has read it.
 */
#include "tools/sandbox/SandboxConsent.h"

#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxReplies.h"

#include <QUuid>

#include <boost/json.hpp>

#include <optional>

namespace brantel::sandbox {

namespace {

using namespace replies;

// The consent service's own refusal shape.
Reply declined(int status, const char *message)
{
    return jsonReply(boost::json::object {{"success", false}, {"message", message}}, status);
}

// The request's JSON object body; an empty one when it is none.
boost::json::object bodyObject(const Request &request)
{
    return bodyOf(request).value_or(boost::json::object());
}

// Gives a value only for a JSON number held as int64: the text "5", the number 5.0 and a missing
// key all give nullopt, so callers treat a wrong type like an absent field.
std::optional<std::int64_t> integerOf(const boost::json::object &body, const char *key)
{
    const auto *value = body.if_contains(key);
    if (!value || !value->is_int64())
        return std::nullopt;
    return value->get_int64();
}

// Addresses are e-mail addresses: their case does not matter.
std::string userKey(const std::string &handler)
{
    // Writing and looking up must both go through this key, so that a consent given by "ANN" is
    // found for "ann".
    return QString::fromStdString(handler).toLower().toStdString();
}

} // namespace

SandboxConsent::SandboxConsent(const SandboxData &data)
{
    const QString family = QStringLiteral("consent");
    const auto &key = data.at(family, QStringLiteral("appKey"));
    // May be empty, as the key of a build that was given none.
    if (!key.is_string())
        throw SandboxDataError("\"appKey\" of consent.json is not a text");
    m_appKey = std::string(key.get_string());
    m_consents = data.at(family, QStringLiteral("consents"));
    if (!m_consents.is_array())
        throw SandboxDataError("\"consents\" of consent.json is not a list");
    // Checked once here because consent() later calls get_object on each entry without testing it.
    for (const auto &entry : m_consents.get_array()) {
        if (!entry.is_object() || !integerOf(entry.get_object(), "consent_id"))
            throw SandboxDataError("a consent of consent.json has no \"consent_id\"");
    }
}

bool SandboxConsent::isAuthorized(const Request &request) const
{
    const QByteArray header = request.header("Authorization").value_or(QByteArray());
    // The scheme and its space are five characters, so "VRMO abc" looks up "abc"; a missing header
    // is an empty array by now and fails startsWith.
    return header.startsWith("VRMO ") && m_tokens.contains(QString::fromLatin1(header.mid(5)));
}

// The pointer leads into m_consents and is valid while this object lives. With a repeated id the
// first entry wins; an unknown id gives null.
const boost::json::object *SandboxConsent::consent(std::int64_t consentId) const
{
    for (const auto &entry : m_consents.get_array()) {
        if (integerOf(entry.get_object(), "consent_id") == consentId)
            return &entry.get_object();
    }
    return nullptr;
}

SandboxConsent::Reply SandboxConsent::getToken(const Request &request)
{
    if (textOf(bodyObject(request), "appKey") != m_appKey)
        return declined(401, "Unknown application key.");
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_tokens.insert(token);
    return jsonReply(boost::json::object {{"token", token.toStdString()}});
}

SandboxConsent::Reply SandboxConsent::getApp(const Request &request) const
{
    if (!isAuthorized(request))
        return declined(401, "Missing or unknown token.");
    if (textOf(bodyObject(request), "appKey") != m_appKey)
        return declined(401, "Unknown application key.");
    return jsonReply(boost::json::object {{"data", {{"consent", m_consents}}}});
}

SandboxConsent::Reply SandboxConsent::checkUserConsent(const Request &request) const
{
    if (!isAuthorized(request))
        return declined(401, "Missing or unknown token.");
    const boost::json::object body = bodyObject(request);
    const auto consentId = integerOf(body, "consent_id");
    if (!consentId || !consent(*consentId))
        return declined(400, "Unknown consent.");
    // A user who never gave the consent is not an error: the reply is a bare false.
    const bool given = m_given.contains({userKey(textOf(body, "user_handler")), *consentId});
    return jsonReply(given);
}

SandboxConsent::Reply SandboxConsent::setUserConsent(const Request &request)
{
    if (!isAuthorized(request))
        return declined(401, "Missing or unknown token.");
    const boost::json::object body = bodyObject(request);
    const std::string user = textOf(body, "user_handler");
    const auto consentId = integerOf(body, "consent_id");
    const boost::json::object *found = consentId ? consent(*consentId) : nullptr;
    if (user.empty() || !found)
        return declined(400, "Unknown user or consent.");
    const auto *type = found->if_contains("type");
    const auto typeId
        = type && type->is_object() ? integerOf(type->get_object(), "type_id") : std::nullopt;
    // Both sides are optional and compared as such: for a consent of type 2 a body with 3 or with
    // no type_id is refused, while a consent without a type accepts only a body without an integer
    // one.
    if (integerOf(body, "type_id") != typeId)
        return declined(400, "The consent has another type.");
    m_given.insert({userKey(user), *consentId});
    return jsonReply(boost::json::object {{"success", true}});
}

} // namespace brantel::sandbox
