#pragma once

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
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
};

// Asks a web service that answers a GET with the caller's address as plain text.
class HttpPublicIpLookup final : public PublicIpLookup
{
public:
    explicit HttpPublicIpLookup(QUrl service);
    QCoro::Task<QString> publicAddress() override;

private:
    QUrl m_service;
};

// The process's lookup: the service of the build settings unless another was
// put in place.
PublicIpLookup &publicIpLookup();
void usePublicIpLookup(std::unique_ptr<PublicIpLookup> lookup);

} // namespace brantel
