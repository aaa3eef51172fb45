#pragma once

#include <QString>

namespace brantel {

// The backend's base URL: the build setting, unless a test or a tool has
// pointed the process elsewhere.
QString backendBaseUrl();
void overrideBackendBaseUrl(const QString &url);

// The personal-data consent service's base URL, overridable the same way.
QString consentBaseUrl();
void overrideConsentBaseUrl(const QString &url);

} // namespace brantel
