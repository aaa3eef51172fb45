#pragma once

#include <QString>
#include <QUrl>

namespace brantel {

class FeatureRegistry;

// A file of the acts' QML module "Brantel.Acts" in the resources.
inline QUrl actsQmlUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/Acts/") + fileName);
}

// The company's current accounts: the act stores, the act list, form, addresses and
// contacts, their QML types and routes, and the company data step that loads what the act
// The sheets and pages the feature's own code opens; each file is named once, in
// ActsFeature.cpp.
enum class ActsQml {
    ActMergeConfirmDialog,
    ActMergePicker,
    ActMergeScreen,
    QuickActSheet,
};
QUrl actsQmlUrl(ActsQml file);

// address form shows.
void registerActsFeature(FeatureRegistry &registry);

} // namespace brantel
