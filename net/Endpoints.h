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

// The tax office gateway's host, overridable the same way.
QString taxOfficeBaseUrl();
void overrideTaxOfficeBaseUrl(const QString &url);

} // namespace brantel
