#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

namespace brantel {

class FeatureRegistry;

// A file of the session's QML module "Brantel.Session" in the resources.
inline QUrl sessionQmlUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/Session/") + fileName);
}

// The sheets and dialogs the feature's own code opens; each file is named once, in
// SessionFeature.cpp.
enum class SessionQml {
    KvkkConsentDialog,
    KvkkConsentSheet,
    SignUpOptionsSheet,
};
QUrl sessionQmlUrl(SessionQml file);

// The login session, the user, onboarding, registration, profile and consents: their
// services, QML types and routes. A new company's default currency is the app settings'
// one, which the composition hands in.
void registerSessionFeature(FeatureRegistry &registry, std::function<QVariant()> defaultCurrencyId);

} // namespace brantel
