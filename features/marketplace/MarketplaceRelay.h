#pragma once

#include "api/records/marketplace/RawRequestModel.h"
#include "net/HttpRequest.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <string>

namespace brantel {

// The origins (scheme, host and port) the relay may send a prepared request to. The build's
// list holds https origins only; a test hands in its loopback server.
class RelayOrigins final
{
public:
    explicit RelayOrigins(const QStringList &origins);
    // The build settings' list; an entry that is not https is left out, except a loopback
    // http origin in the sandbox build (its stand-in for the marketplaces).
    static RelayOrigins fromBuildSettings();
    // A comma-separated list filtered as the build's is; `sandbox` keeps loopback http origins.
    static RelayOrigins fromList(const QString &listed, bool sandbox);

    bool allows(const QUrl &url) const;
    const QList<QUrl> &origins() const { return m_origins; }

private:
    QList<QUrl> m_origins;
};

// What one send of a prepared request gave.
struct RelaySend
{
    enum class Kind {
        Answer, // an answer came: an accepted status, or the one a failed status carried
        NoAnswer, // a time-out, a refused, broken or cancelled connection
        Refused, // not sent: the address is off the allow-list or the headers are not sound
        TooLarge, // cut off: the answer is longer than the relay takes
    };

    Kind kind = Kind::NoAnswer;
    std::optional<HttpResponse> answer;
    // The answer came with a status outside 200 to 302.
    bool failedStatus = false;
};

// Sends a request that the backend prepared to the marketplace, with a client of its own made
// for this one send: no interceptor of the app (no token, no refresh, no logging), the
// prepared headers only, always a GET without a body, no redirect followed, the answer capped.
// Nothing of the request is logged: its headers carry the marketplace credentials.
class MarketplaceRelay final
{
public:
    static constexpr qint64 defaultMaxAnswerBytes = 8 * 1024 * 1024;

    explicit MarketplaceRelay(RelayOrigins origins, qint64 maxAnswerBytes = defaultMaxAnswerBytes);

    // Connect and receive time-outs (15 s each unless set).
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // Runs under the loading overlay; a transport failure becomes the result, never a throw.
    QCoro::Task<RelaySend> send(const api::RawRequestModel &prepared) const;

private:
    RelayOrigins m_origins;
    qint64 m_maxAnswerBytes;
    std::optional<std::chrono::milliseconds> m_timeout;
};

// The answer's text form as it travels back: a JSON body re-encoded compactly, any other body
// as its text.
std::string relayAnswerText(const HttpResponse &answer);

// The body encoded as JSON text: a JSON body as it is, any other text as a JSON string.
std::string relayBodyAsJson(const HttpResponse &answer);

// The first element of a JSON array body as JSON text; a body of another shape as
// relayBodyAsJson gives it, an empty array as "null".
std::string relayFirstElementAsJson(const HttpResponse &answer);

} // namespace brantel
