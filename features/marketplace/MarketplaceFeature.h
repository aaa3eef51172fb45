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

// The sheets the feature's own code opens; each file is named once, in MarketplaceFeature.cpp.
enum class MarketplaceQml {
    MarketplaceConfFormSheet,
    QuickMarketplaceResultSheet,
};
QUrl marketplaceQmlUrl(MarketplaceQml file);

// The company's Trendyol and Hepsiburada connections, the relay that checks them and imports
// their orders, the order pages and the quick marketplace page.
void registerMarketplaceFeature(FeatureRegistry &registry);

} // namespace brantel
