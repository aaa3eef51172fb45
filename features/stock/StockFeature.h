#pragma once

#include <QString>
#include <QUrl>

namespace brantel {

class FeatureRegistry;
class ModalStack;
class StockBalanceDataSource;

// A file of the stock QML module "Brantel.Stock" in the resources.
inline QUrl stockQmlUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/Stock/") + fileName);
}

// Products and services, their prices, warehouses and balances: the stock store, the view
// models, their QML types and the routes of their pages.
void registerStockFeature(FeatureRegistry &registry);
// The stock receipt pages and their view models.
void registerStockReceipts(FeatureRegistry &registry);

// Opens the balance sheet of an item form over the given balance rows and returns at once.
void showStockBalanceSheet(ModalStack &modals, const StockBalanceDataSource &source);

} // namespace brantel
