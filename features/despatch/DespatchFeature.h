#pragma once

#include <QString>
#include <QUrl>

namespace brantel {

class FeatureRegistry;

// A file of the despatch QML module "Brantel.Despatch" in the resources.
inline QUrl despatchQmlUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/Despatch/") + fileName);
}

// The sheets the feature's own code opens; each file is named once, in DespatchFeature.cpp.
enum class DespatchQml {
    DespatchActionSheet,
    DespatchShareSheet,
    DespatchRejectForm,
    DespatchDetailsSheet,
    OutgoingDespatchItemFormSheet,
    DespatchShipmentListSheet,
    DespatchShipmentFormSheet,
    DespatchShipmentDriverFormSheet,
    DespatchDocRefListSheet,
    DespatchDocRefFormSheet,
    DespatchTransportListSheet,
    DespatchTransportFormSheet,
};
QUrl despatchQmlUrl(DespatchQml file);

// E-despatch notes: the despatch store, the provider import, the forms' view models, their QML
// types and the routes of their pages.
void registerDespatchFeature(FeatureRegistry &registry);

} // namespace brantel
