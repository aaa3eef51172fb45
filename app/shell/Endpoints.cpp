/*
 * Answers with the process-wide override of the backend's base URL, or with the build setting
 * while that override is empty.
 */
#include "Endpoints.h"

#include "BuildSettings.h"

namespace brantel {

namespace {
QString &overridden()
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

} // namespace brantel
