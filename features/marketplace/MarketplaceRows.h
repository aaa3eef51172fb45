#pragma once

#include "api/records/marketplace/CompanyMarketplaceDto.h"
#include "api/records/marketplace/CompanyMarketplaceHepsiBuradaDto.h"
#include "api/records/marketplace/CompanyMarketplaceTrendyolDto.h"
#include "api/records/marketplace/MarketplaceOrderDto.h"
#include "api/records/marketplace/MarketplaceOrderItemDto.h"
#include "api/records/stock/MeasurementUnitModel.h"
#include "api/serialization/List.h"
#include "ui_kit/modals/MenuEntry.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace brantel {

namespace api {
class MarketplaceInvoiceResultModel;
}

// The translation key of a status's label; empty for Awaiting, Other, Shipped_2 and none.
QString orderStatusLabelKey(std::optional<api::MarketplaceOrderStatuses> status);
// The theme colour of a status's chip: "accent" (fine), "badge" (cancelled, returned and the
// statuses without label), "primary" (Invoiced); none gives `fallback`.
QString orderStatusTone(std::optional<api::MarketplaceOrderStatuses> status,
                        const QString &fallback = QStringLiteral("accent"));
// One of the four cancelled statuses.
bool isCancelledOrder(const api::MarketplaceOrderDto &order);
// Invoiced in the app or marked as invoiced by the marketplace.
bool isMarketplaceOrderInvoiced(const api::MarketplaceOrderDto &order);
// "trendyol" or "hepsiburada" by type; Trendyol for none.
QString marketplaceLogoName(std::optional<api::MarketplaceTypes> type);

// A connection row: id, name, account (the merchant id, else the supplier id, else empty),
// logo, isActive and its sheet's entries: "delete", "update", "toggle".
QVariantMap marketplaceConfRow(const api::CompanyMarketplaceDto &connection);
std::vector<MenuEntry> marketplaceConfRowMenuEntries(const api::CompanyMarketplaceDto &connection);

// An order row of the order list and of the quick page: id, orderNumber, customer, date,
// itemsCount, total, currencyId, statusKey, statusTone (empty without status), invoiced, logo,
// providerName and its sheet's entries: "details", "preview", "shipping", "convert",
// "provider".
QVariantMap marketplaceOrderRow(const api::MarketplaceOrderDto &order);
std::vector<MenuEntry> marketplaceOrderRowMenuEntries(const api::MarketplaceOrderDto &order);

// The detail page's order: its lines as the page shows them, the invoice's number (empty for
// a draft or when none was loaded) and the connection's name from the listed connections.
QVariantMap marketplaceOrderDetail(const api::MarketplaceOrderDto &order,
                                   const std::optional<std::string> &invoiceDocNo,
                                   const api::List<api::CompanyMarketplaceDto> &connections);

// An item line: name, code, quantityLine ("2 Adet X 10,00 TL "), vatLine, discountLine (empty
// when the discount is 0), commissionLine (empty without commission), total, and last: false
// for every item but the one equal to the list's last.
QVariantList marketplaceOrderItemRows(const QList<api::MarketplaceOrderItemDto> &items,
                                      const api::List<api::MeasurementUnitModel> &units);

// What a multiple draft-invoice answer did: total, successCount, allSucceeded and the failed
// results (message and orderNumber, "-" when missing), in answer order.
QVariantMap quickMarketplaceResult(const std::vector<api::MarketplaceInvoiceResultModel> &results);

} // namespace brantel
