#include "net/Endpoints.h"

#include "BuildSettings.h"

namespace brantel {

namespace {
QString &overridden()
{
    static QString url;
    return url;
}

QString &overriddenConsent()
{
    static QString url;
    return url;
}

QString &overriddenTaxOffice()
{
    static QString url;
    return url;
}
} // namespace

QString backendBaseUrl()
{
    return overridden().isEmpty() ? QString::fromUtf8(settings::backendBaseUrl) : overridden();
}

void overrideBackendBaseUrl(const QString &url)
{
    overridden() = url;
}

QString consentBaseUrl()
{
    return overriddenConsent().isEmpty() ? QString::fromUtf8(settings::consentBaseUrl)
                                         : overriddenConsent();
}

void overrideConsentBaseUrl(const QString &url)
{
    overriddenConsent() = url;
}

QString taxOfficeBaseUrl()
{
    return overriddenTaxOffice().isEmpty() ? QString::fromUtf8(settings::taxOfficeBaseUrl)
                                           : overriddenTaxOffice();
}

void overrideTaxOfficeBaseUrl(const QString &url)
{
    overriddenTaxOffice() = url;
}

} // namespace brantel
