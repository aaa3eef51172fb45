#include "features/marketplace/MarketplaceRows.h"

#include "api/records/marketplace/MarketplaceInvoiceResultModel.h"
#include "platform/KitLocale.h"
#include "ui_kit/Icons.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"

#include <algorithm>
#include <cmath>

namespace brantel {

namespace {

using Status = api::MarketplaceOrderStatuses;

QString longDate(const std::optional<api::DateTime> &date)
{
    return instantLongText(date);
}

QString withSymbol(double amount, int decimals = 2)
{
    return formatAmount(amount, AmountFormat {QStringLiteral("TL"), decimals, false});
}

QString translated(const char *key)
{
    return KitLocale::translate(QString::fromLatin1(key));
}

} // namespace

QString orderStatusLabelKey(std::optional<api::MarketplaceOrderStatuses> status)
{
    if (!status)
        return {};
    switch (*status) {
    case Status::Created:
        return QStringLiteral("order_created");
    case Status::Open:
        return QStringLiteral("order_open");
    case Status::Picking:
        return QStringLiteral("order_picking");
    case Status::Invoiced:
        return QStringLiteral("order_invoiced");
    case Status::Shipped:
        return QStringLiteral("order_shipped");
    case Status::Cancelled:
        return QStringLiteral("order_cancelled");
    case Status::CancelledByCustomer:
        return QStringLiteral("order_cancelled_by_customer");
    case Status::CancelledByMerchant:
        return QStringLiteral("order_cancelled_by_merchant");
    case Status::CancelledBySap:
        return QStringLiteral("order_cancelled_by_sap");
    case Status::ClaimCreated:
        return QStringLiteral("order_claim_created");
    case Status::InTransit:
        return QStringLiteral("order_in_transit");
    case Status::Delivered:
        return QStringLiteral("order_delivered");
    case Status::UnDelivered:
        return QStringLiteral("order_undelivered");
    case Status::Returned:
        return QStringLiteral("order_returned");
    case Status::Packaged:
        return QStringLiteral("order_packaged");
    case Status::UnPacked:
        return QStringLiteral("order_unpacked");
    case Status::Repack:
        return QStringLiteral("order_repack");
    case Status::UnSupplied:
        return QStringLiteral("order_unsupplied");
    case Status::Awaiting:
    case Status::Other:
    case Status::Shipped_2:
        return {};
    }
    return {};
}

QString orderStatusTone(std::optional<api::MarketplaceOrderStatuses> status,
                        const QString &fallback)
{
    if (!status)
        return fallback;
    switch (*status) {
    case Status::Created:
    case Status::Open:
    case Status::Picking:
    case Status::Shipped:
    case Status::ClaimCreated:
    case Status::InTransit:
    case Status::Delivered:
    case Status::Packaged:
        return QStringLiteral("accent");
    case Status::Invoiced:
        return QStringLiteral("primary");
    default:
        return QStringLiteral("badge");
    }
}

bool isCancelledOrder(const api::MarketplaceOrderDto &order)
{
    const auto status = order.status();
    return status
        && (*status == Status::Cancelled || *status == Status::CancelledByCustomer
            || *status == Status::CancelledByMerchant || *status == Status::CancelledBySap);
}

bool isMarketplaceOrderInvoiced(const api::MarketplaceOrderDto &order)
{
    return order.isInvoiced().value_or(false) || order.invoicedByTheProvider().value_or(false);
}

QString marketplaceLogoName(std::optional<api::MarketplaceTypes> type)
{
    return type == api::MarketplaceTypes::HepsiBurada ? QStringLiteral("hepsiburada")
                                                      : QStringLiteral("trendyol");
}

std::vector<MenuEntry> marketplaceConfRowMenuEntries(const api::CompanyMarketplaceDto &connection)
{
    const bool active = connection.isActive().value_or(false);
    return {
        {QStringLiteral("delete"), QStringLiteral("delete"), icons::glyph("delete")},
        {QStringLiteral("update"), QStringLiteral("update"), icons::glyph("edit")},
        {QStringLiteral("toggle"),
         active ? QStringLiteral("set_disabled") : QStringLiteral("set_enabled"),
         active ? icons::glyph("block") : icons::glyph("check_circle")},
    };
}

QVariantMap marketplaceConfRow(const api::CompanyMarketplaceDto &connection)
{
    QString account;
    if (connection.hepsiBurada() && connection.hepsiBurada()->merchantId())
        account = QString::fromStdString(*connection.hepsiBurada()->merchantId());
    else if (connection.trendyol() && connection.trendyol()->supplierId())
        account = QString::number(*connection.trendyol()->supplierId());
    return {
        {QStringLiteral("id"), textOr(connection.id())},
        {QStringLiteral("name"), textOr(connection.name())},
        {QStringLiteral("account"), account},
        {QStringLiteral("logo"), marketplaceLogoName(connection.type())},
        {QStringLiteral("isActive"), connection.isActive().value_or(false)},
        {QStringLiteral("menu"), menuVariant(marketplaceConfRowMenuEntries(connection))},
    };
}

std::vector<MenuEntry> marketplaceOrderRowMenuEntries(const api::MarketplaceOrderDto &order)
{
    const std::optional<bool> byProvider = order.invoicedByTheProvider();
    const bool hasInvoice = order.invoiceId().has_value();
    // An order whose draft invoice was just made is invoiced before its invoice id is read.
    const bool convertible = byProvider == false && !hasInvoice
        && !order.isInvoiced().value_or(false) && !isCancelledOrder(order);
    const bool providerEnabled = !hasInvoice || byProvider == false;
    const bool markedByProvider = byProvider.value_or(false);
    return {
        {QStringLiteral("details"), QStringLiteral("see_order_details"),
         icons::glyph("description")},
        {QStringLiteral("preview"), QStringLiteral("preview"), icons::glyph("visibility"),
         order.isInvoiced().value_or(false)},
        {QStringLiteral("shipping"), QStringLiteral("shipping_template"),
         icons::glyph("local_shipping")},
        {QStringLiteral("convert"), QStringLiteral("convert_order_to_invoice"),
         icons::glyph("receipt"), convertible},
        {QStringLiteral("provider"),
         markedByProvider ? QStringLiteral("revert_invoiced")
                          : QStringLiteral("selected_by_provider"),
         markedByProvider ? icons::glyph("undo") : icons::glyph("done_all"), providerEnabled},
    };
}

QVariantMap marketplaceOrderRow(const api::MarketplaceOrderDto &order)
{
    QString providerName;
    if (order.type() == api::MarketplaceTypes::HepsiBurada)
        providerName = QStringLiteral("hepsiburada");
    else if (order.type() == api::MarketplaceTypes::Trendyol)
        providerName = QStringLiteral("trendyol");
    return {
        {QStringLiteral("id"), textOr(order.id())},
        {QStringLiteral("orderNumber"), textOr(order.orderNumber())},
        {QStringLiteral("customer"),
         (textOr(order.customerName()) + u' ' + textOr(order.customerLastName())).trimmed()},
        {QStringLiteral("date"), longDate(order.orderDate())},
        {QStringLiteral("itemsCount"), qint64(order.orderItemsCount().value_or(0))},
        {QStringLiteral("total"), order.totalPrice().value_or(0)},
        {QStringLiteral("hasTotal"), order.totalPrice().has_value()},
        {QStringLiteral("currencyId"), order.currencyId() ? qint64(*order.currencyId()) : -1},
        {QStringLiteral("statusKey"), orderStatusLabelKey(order.status())},
        {QStringLiteral("statusTone"), orderStatusTone(order.status(), QString())},
        {QStringLiteral("invoiced"), isMarketplaceOrderInvoiced(order)},
        {QStringLiteral("logo"), marketplaceLogoName(order.type())},
        {QStringLiteral("providerName"), providerName},
        {QStringLiteral("menu"), menuVariant(marketplaceOrderRowMenuEntries(order))},
    };
}

QVariantMap marketplaceOrderDetail(const api::MarketplaceOrderDto &order,
                                   const std::optional<std::string> &invoiceDocNo,
                                   const api::List<api::CompanyMarketplaceDto> &connections)
{
    QString connectionName;
    const auto found
        = std::find_if(connections.begin(), connections.end(), [&order](const auto &connection) {
              return connection.id() && connection.id() == order.companyMarketplaceId();
          });
    if (found != connections.end())
        connectionName = textOr(found->name());
    const QString taxOffice = textOr(order.customerTaxOffice());
    const QString address = textOr(order.fullAddress());
    return {
        {QStringLiteral("id"), textOr(order.id())},
        {QStringLiteral("logo"), marketplaceLogoName(order.type())},
        {QStringLiteral("connectionName"), connectionName},
        {QStringLiteral("orderNumber"), textOr(order.orderNumber())},
        {QStringLiteral("date"), longDate(order.orderDate())},
        {QStringLiteral("statusKey"), orderStatusLabelKey(order.status())},
        {QStringLiteral("statusTone"), orderStatusTone(order.status())},
        {QStringLiteral("isInvoiced"), order.isInvoiced().value_or(false)},
        {QStringLiteral("labelPrinted"), order.isShippingTemplatePrint().value_or(false)},
        {QStringLiteral("shippingNumber"), textOr(order.shippingNumber())},
        {QStringLiteral("invoiceDocNo"), textOr(invoiceDocNo)},
        {QStringLiteral("fullName"), textOr(order.customerFullName())},
        {QStringLiteral("identityNumber"), textOr(order.customerIdentityNumber())},
        {QStringLiteral("taxOffice"), taxOffice.isEmpty() ? QStringLiteral("-") : taxOffice},
        {QStringLiteral("address"), address.isEmpty() ? QStringLiteral("-") : address},
    };
}

QVariantList marketplaceOrderItemRows(const QList<api::MarketplaceOrderItemDto> &items,
                                      const api::List<api::MeasurementUnitModel> &units)
{
    QVariantList rows;
    for (const auto &item : items) {
        QString unitName;
        const auto unit = std::find_if(units.begin(), units.end(), [&item](const auto &candidate) {
            return candidate.id() && candidate.id() == item.measureUnitId();
        });
        if (unit != units.end())
            unitName = textOr(unit->name());
        const QString quantityLine = QString::number(item.quantity().value_or(0)) + u' ' + unitName
            + QStringLiteral(" X ") + withSymbol(item.amount().value_or(0)) + u' ';
        const QString vatLine = QStringLiteral("- ")
            + translated("vat")
                  .replace(QStringLiteral("@VAT"),
                           item.vatRate() ? percentNumber(*item.vatRate()) : QString())
                  .replace(QStringLiteral("@PRICE"),
                           item.vat() ? withSymbol(*item.vat(), 3) : QStringLiteral("0.00"));
        QString discountLine;
        if (item.discount() != 0.0)
            discountLine = QStringLiteral("- ")
                + translated("invoice_discount_percent")
                      .replace(QStringLiteral("@DISCOUNT"),
                               formatRatePercent(item.discountRate().value_or(0)))
                      .replace(QStringLiteral("@PRICE"),
                               item.discount() ? withSymbol(*item.discount())
                                               : QStringLiteral("0.00"));
        QString commissionLine;
        if (item.commission())
            commissionLine = QStringLiteral("- ")
                + translated("invoice_commison_percent")
                      .replace(QStringLiteral("@COMMISON"),
                               formatRatePercent(item.commissionRate().value_or(0)))
                      .replace(QStringLiteral("@PRICE"), withSymbol(*item.commission()));
        rows.append(QVariantMap {
            {QStringLiteral("name"), textOr(item.productName())},
            {QStringLiteral("code"), textOr(item.productCode())},
            {QStringLiteral("quantityLine"), quantityLine},
            {QStringLiteral("vatLine"), vatLine},
            {QStringLiteral("discountLine"), discountLine},
            {QStringLiteral("commissionLine"), commissionLine},
            {QStringLiteral("total"), item.totalPrice().value_or(0)},
            // Equal items share the last one's place: none of them gets a divider.
            {QStringLiteral("last"), item == items.back()},
        });
    }
    return rows;
}

QVariantMap quickMarketplaceResult(const std::vector<api::MarketplaceInvoiceResultModel> &results)
{
    int succeeded = 0;
    QVariantList failed;
    for (const auto &result : results) {
        if (result.isSuccess() == true) {
            ++succeeded;
        } else if (result.isSuccess() == false) {
            const QString message = textOr(result.errorMessage());
            const QString number = textOr(result.orderNumber());
            failed.append(QVariantMap {
                {QStringLiteral("message"), message.isEmpty() ? QStringLiteral("-") : message},
                {QStringLiteral("orderNumber"), number.isEmpty() ? QStringLiteral("-") : number},
            });
        }
    }
    const int total = int(results.size());
    return {
        {QStringLiteral("total"), total},
        {QStringLiteral("successCount"), succeeded},
        {QStringLiteral("allSucceeded"), succeeded == total},
        {QStringLiteral("failed"), failed},
    };
}

} // namespace brantel
