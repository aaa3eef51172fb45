#pragma once

#include <QString>
#include <QUrl>

namespace brantel {

class FeatureRegistry;

// A file of the kit's QML module in the resources.
inline QUrl kitQmlUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/Kit/") + fileName);
}

// Registers the kit's C++ types and singletons under "Brantel.Kit".
void registerKitQmlTypes();

// The objects under the app's services up to the kit: the shell's, the modal stack, the top
// bar's sources and the document viewers. For tests that stand on the kit alone; the app has
// them from the shell's and the kit's features.
void registerKitInfrastructure(FeatureRegistry &registry);

// The kit's infrastructure, its QML types and the routes of its document viewer pages.
void registerKitFeature(FeatureRegistry &registry);

} // namespace brantel
