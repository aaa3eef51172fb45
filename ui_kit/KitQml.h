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

// The kit's QML types and the routes of its document viewer pages.
void registerKitFeature(FeatureRegistry &registry);

} // namespace brantel
