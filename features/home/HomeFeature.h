#pragma once

#include <QString>
#include <QUrl>

namespace brantel {

class FeatureRegistry;

// A file of the home QML module "Brantel.Home" in the resources.
inline QUrl homeQmlUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/Home/") + fileName);
}

// The home page with its dashboard, side menu and module menus, the notifications and the
// The sheets and pages the feature's own code opens; each file is named once, in
// HomeFeature.cpp.
enum class HomeQml {
    EDespatchActivationSheet,
    QuickInvoiceActionsSheet,
    QuickResendMailSheet,
};
QUrl homeQmlUrl(HomeQml file);

// device registration: their services, QML types, routes and the hooks they fill.
void registerHomeFeature(FeatureRegistry &registry);

} // namespace brantel
