#pragma once

#include "features/finance/invoicelists/InvoiceListViewModel.h"

#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <string>

// The filter sheet's fields of either list filter, as QML reads and writes them.
namespace brantel::invoicelist {

template<typename Enum> QVariant enumValue(const std::optional<Enum> &value)
{
    return value ? QVariant(qint64(*value)) : QVariant();
}

template<typename Enum> std::optional<Enum> enumOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? std::optional(Enum(number)) : std::nullopt;
}

template<typename Filter> QVariantMap stateOf(const Filter &filter)
{
    QVariantMap state {
        {QStringLiteral("searchText"),
         QString::fromStdString(filter.criteriaStr.value_or(std::string()))},
        {QStringLiteral("status"), enumValue(filter.status)},
        {QStringLiteral("type"), enumValue(filter.type)},
        {QStringLiteral("paymentStatus"),
         filter.paymentStatus ? QVariant(int(*filter.paymentStatus)) : QVariant()},
    };
    if constexpr (requires { filter.scenario; }) {
        state.insert(QStringLiteral("scenario"), enumValue(filter.scenario));
        state.insert(QStringLiteral("marketplace"), filter.isMarketplaceInvoice.value_or(false));
    }
    return state;
}

// Unknown keys are ignored; an empty search is no search.
template<typename Filter> void write(Filter &filter, const QString &key, const QVariant &value)
{
    if (key == u"searchText") {
        const QString text = value.toString();
        filter.criteriaStr = text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
    } else if (key == u"status") {
        filter.status = enumOf<api::InvoiceStatuses>(value);
    } else if (key == u"type") {
        filter.type = enumOf<api::InvoiceTypes>(value);
    } else if (key == u"paymentStatus") {
        using Status = typename decltype(filter.paymentStatus)::value_type;
        filter.paymentStatus = enumOf<Status>(value);
    } else if constexpr (requires { filter.scenario; }) {
        if (key == u"scenario")
            filter.scenario = enumOf<api::InvoiceScenarios>(value);
        else if (key == u"marketplace")
            // Switched off, the list asks for the invoices not made from marketplace orders.
            filter.isMarketplaceInvoice = value.toBool();
    }
}

} // namespace brantel::invoicelist
