/*
 * Sends a prepared request to a marketplace and hands back the answer, as long as its URL matches
 * one of the listed origins. The origin list is built first, from a comma-separated setting, and
 * each send checks the URL and headers against it before a client exists. A send ends in a result
 * kind rather than a thrown TransportError. The free functions at the end turn an answer's body
 * into text or JSON, sharing one parser that reports malformed input as no value.
 */
#include "features/marketplace/MarketplaceRelay.h"

#include "BuildSettings.h"
#include "net/BuildHttpClient.h"
#include "net/TransportError.h"
#include "shell/WithLoading.h"

#include <QHostAddress>

#include <boost/json.hpp>

namespace brantel {

namespace {

// An unwritten port counts as the scheme's default, so an https URL without a port equals the same
// one with :443.
int effectivePort(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

// Path and query play no part: one listed origin covers every path on that host and port.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && effectivePort(a) == effectivePort(b);
}

bool soundHeaderText(const std::string &text)
{
    // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the
    // string would end before it.
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// The prepared headers as they go out; none when one would break the request's framing.
std::optional<HttpHeaders> preparedHeaders(const api::RawRequestModel &prepared)
{
    HttpHeaders headers;
    // No header map gives an empty list, which is still sent; only nullopt makes send() refuse.
    if (!prepared.headers())
        return headers;
    for (const auto &[name, value] : *prepared.headers()) {
        if (name.empty() || !soundHeaderText(name) || (value && !soundHeaderText(*value)))
            return std::nullopt;
        // A header without a value is not sent.
        if (value)
            headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(*value)});
    }
    return headers;
}

std::optional<boost::json::value> parsedBody(const HttpResponse &answer)
{
    // With an error code, malformed or empty text comes back as an error instead of an exception.
    // A body of null is still a value.
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(
        std::string_view(answer.body.constData(), std::size_t(answer.body.size())), error);
    if (error)
        return std::nullopt;
    return value;
}

} // namespace

RelayOrigins::RelayOrigins(const QStringList &origins)
{
    for (const QString &text : origins) {
        const QUrl url(text.trimmed(), QUrl::StrictMode);
        // An entry that does not parse strictly or has no host is dropped silently.
        if (url.isValid() && !url.host().isEmpty())
            m_origins.append(url);
    }
}

RelayOrigins RelayOrigins::fromBuildSettings()
{
    return fromList(QString::fromUtf8(settings::marketplaceOrigins), settings::sandbox);
}

RelayOrigins RelayOrigins::fromList(const QString &listed, bool sandbox)
{
    QStringList kept;
    for (const QString &origin : listed.split(u',', Qt::SkipEmptyParts)) {
        const QUrl url(origin.trimmed());
        // The sandbox build's stand-in for the marketplaces answers on this machine only.
        const bool sandboxLoopback = sandbox && url.scheme() == QLatin1String("http")
            && QHostAddress(url.host()).isLoopback();
        if (url.scheme() == QLatin1String("https") || sandboxLoopback)
            kept.append(origin);
    }
    return RelayOrigins(kept);
}

bool RelayOrigins::allows(const QUrl &url) const
{
    // User info is refused here because the origin comparison does not look at it. With no origins
    // listed, every URL is refused.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    for (const QUrl &origin : m_origins) {
        if (sameOrigin(origin, url))
            return true;
    }
    return false;
}

MarketplaceRelay::MarketplaceRelay(RelayOrigins origins, qint64 maxAnswerBytes)
    : m_origins(std::move(origins))
    , m_maxAnswerBytes(maxAnswerBytes)
{
}

QCoro::Task<RelaySend> MarketplaceRelay::send(const api::RawRequestModel &prepared) const
{
    const QString urlText = QString::fromStdString(prepared.url().value_or(std::string()));
    const std::optional<HttpHeaders> headers = preparedHeaders(prepared);
    if (!headers || !m_origins.allows(QUrl(urlText, QUrl::StrictMode)))
        co_return RelaySend {RelaySend::Kind::Refused, std::nullopt, false};

    // A client for this send alone, so that sends that overlap each keep their own address
    // and headers; without the app's interceptors nothing is logged or added.
    std::unique_ptr<HttpClient> client = buildHttpClient(urlText, *headers, m_timeout, false);
    client->clearInterceptors();
    // The prepared method and body are not used: the relay only reads.
    HttpRequest request = client->request("GET", QString());
    request.headers = *headers;
    request.maxResponseBytes = m_maxAnswerBytes;
    try {
        HttpResponse answer = co_await withLoading(client->send(std::move(request)));
        co_return RelaySend {RelaySend::Kind::Answer, std::move(answer), false};
    } catch (const TransportError &failure) {
        // Checked before the kind, so a failure that carries a response is passed on as an answer,
        // marked true, even when its kind is BadResponse.
        if (failure.response())
            co_return RelaySend {RelaySend::Kind::Answer, failure.response(), true};
        if (failure.kind() == TransportErrorKind::BadResponse)
            co_return RelaySend {RelaySend::Kind::TooLarge, std::nullopt, false};
    }
    co_return RelaySend {RelaySend::Kind::NoAnswer, std::nullopt, false};
}

std::string relayAnswerText(const HttpResponse &answer)
{
    if (const auto value = parsedBody(answer))
        return boost::json::serialize(*value);
    return answer.body.toStdString();
}

// The result is JSON either way: a body of oops becomes "oops" with its quotes.
std::string relayBodyAsJson(const HttpResponse &answer)
{
    if (const auto value = parsedBody(answer))
        return boost::json::serialize(*value);
    return boost::json::serialize(boost::json::string(answer.body.toStdString()));
}

// [1,2] gives 1 and [] gives null; a body that is not an array is returned whole.
std::string relayFirstElementAsJson(const HttpResponse &answer)
{
    const auto value = parsedBody(answer);
    if (!value || !value->is_array())
        return relayBodyAsJson(answer);
    const boost::json::array &list = value->as_array();
    return list.empty() ? std::string("null") : boost::json::serialize(list.front());
}

} // namespace brantel
