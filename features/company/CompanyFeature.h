#pragma once

#include <QString>
#include <QUrl>

namespace brantel {

class FeatureRegistry;

// A file of the company's QML module "Brantel.Company" in the resources.
inline QUrl companyQmlUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/Company/") + fileName);
}

// The company the user works in and its settings: the stores, their after-login steps, the
// The sheets and pages the feature's own code opens; each file is named once, in
// CompanyFeature.cpp.
enum class CompanyQml {
    ChangeCompanyUserRoleSheet,
    InviteCompanyUserSheet,
};
QUrl companyQmlUrl(CompanyQml file);

// QML types and the company switch route.
void registerCompanyFeature(FeatureRegistry &registry);

} // namespace brantel
