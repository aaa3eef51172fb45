#pragma once

#include <QString>
#include <QUrl>

namespace brantel {

class FeatureRegistry;

// A file of the marketplace QML module "Brantel.Marketplace" in the resources.
inline QUrl marketplaceQmlUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/Marketplace/") + fileName);
}

// The company's Trendyol and Hepsiburada connections and the relay that checks them.
void registerMarketplaceFeature(FeatureRegistry &registry);

} // namespace brantel
