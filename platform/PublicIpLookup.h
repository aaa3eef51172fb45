#pragma once

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

namespace brantel {

// The longest answer a public address service is taken at: an address as text is some tens of
// bytes.
inline constexpr qint64 publicAddressMaxBytes = 1024;

class PublicIpLookupError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The device's public IP address as a web service sees it.
class PublicIpLookup
{
public:
    virtual ~PublicIpLookup() = default;

    // The address as text; throws PublicIpLookupError when it cannot be had.
    virtual QCoro::Task<QString> publicAddress() = 0;
    // Opens the connection a lookup soon after will take.
    virtual void warmUp() { }
};

// Asks a web service that answers a GET with the caller's address as plain text, status 200.
// A redirect is no answer: nothing is sent on to another origin. An empty service asks nobody.
class HttpPublicIpLookup final : public PublicIpLookup
{
public:
    explicit HttpPublicIpLookup(QUrl service);
    QCoro::Task<QString> publicAddress() override;
    // Again only a minute after the last time.
    void warmUp() override;

private:
    QUrl m_service;
    std::optional<std::chrono::steady_clock::time_point> m_warmedAt;
};

// The process's lookup: the service of the build settings unless another was put in place;
// none puts the build settings' back.
PublicIpLookup &publicIpLookup();
void usePublicIpLookup(std::unique_ptr<PublicIpLookup> lookup);

// The process's lookup waited for at most `limit`: an empty text when it fails or is later (its
// late answer is dropped).
QCoro::Task<QString> publicAddressWithin(std::chrono::milliseconds limit);

} // namespace brantel
