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

// The sheets and pages the feature's own code opens; each file is named once, in
// StockFeature.cpp.
enum class StockQml {
    ItemStockPriceSheet,
    PriceDefinitionActSheet,
    PriceDefinitionStockSheet,
    QuickStockPriceSheet,
    QuickStockSheet,
    StockConversionFormSheet,
    StockMatchPickerSheet,
    StockPriceDefinitionActListSheet,
    StockReceiptItemFormSheet,
    StockReceiptSummarySheet,
    StockTransFilterSheet,
};
QUrl stockQmlUrl(StockQml file);

// Products and services, their prices, warehouses and balances: the stock store, the view
// models, their QML types and the routes of their pages.
void registerStockFeature(FeatureRegistry &registry);
// The stock receipt pages and their view models.
void registerStockReceipts(FeatureRegistry &registry);

// Opens the balance sheet of an item form over the given balance rows and returns at once.
void showStockBalanceSheet(ModalStack &modals, const StockBalanceDataSource &source);

} // namespace brantel
