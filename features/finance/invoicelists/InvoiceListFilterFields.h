/*
 * Moves single filter fields between a list's filter struct and the QVariant values its properties
 * carry. read and write switch over the same FilterField values and share the enum conversions, so
 * an absent enum field travels as an invalid QVariant and comes back absent. Both are templates,
 * so one switch serves filters with different fields.
 */
#pragma once

#include "features/finance/invoicelists/InvoiceListViewModel.h"

#include <QVariant>

#include <optional>
#include <string>

// The filter sheet's fields of either list filter, as the list's properties read and write them.
namespace brantel::invoicelist {

template<typename Enum> QVariant enumValue(const std::optional<Enum> &value)
{
    return value ? QVariant(qint64(*value)) : QVariant();
}

template<typename Enum> std::optional<Enum> enumOf(const QVariant &value)
{
    // An empty choice clears the field. A value toLongLong cannot convert, such as the text "abc",
    // clears it too; a number is cast as it is, with no check that the enum has such a member.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? std::optional(Enum(number)) : std::nullopt;
}

using FilterField = InvoiceListViewModel::FilterField;

template<typename Filter> QVariant read(const Filter &filter, FilterField field)
{
    switch (field) {
    case FilterField::search:
        return QString::fromStdString(filter.criteriaStr.value_or(std::string()));
    case FilterField::status:
        return enumValue(filter.status);
    case FilterField::type:
        return enumValue(filter.type);
    case FilterField::paymentStatus:
        return filter.paymentStatus ? QVariant(int(*filter.paymentStatus)) : QVariant();
    case FilterField::scenario:
        // The requires test is settled at compile time for each Filter: a struct without this
        // field still compiles, and its read ends at the invalid QVariant below.
        if constexpr (requires { filter.scenario; })
            return enumValue(filter.scenario);
        break;
    case FilterField::marketplace:
        if constexpr (requires { filter.isMarketplaceInvoice; })
            return filter.isMarketplaceInvoice.value_or(false);
        break;
    }
    return {};
}

template<typename Filter> void write(Filter &filter, FilterField field, const QVariant &value)
{
    switch (field) {
    case FilterField::search: {
        const QString text = value.toString();
        filter.criteriaStr = text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
        break;
    }
    case FilterField::status:
        filter.status = enumOf<api::InvoiceStatuses>(value);
        break;
    case FilterField::type:
        filter.type = enumOf<api::InvoiceTypes>(value);
        break;
    case FilterField::paymentStatus: {
        using Status = typename decltype(filter.paymentStatus)::value_type;
        // The enum type comes from the field itself, so each filter can have its own payment
        // statuses.
        filter.paymentStatus = enumOf<Status>(value);
        break;
    }
    case FilterField::scenario:
        if constexpr (requires { filter.scenario; })
            filter.scenario = enumOf<api::InvoiceScenarios>(value);
        break;
    case FilterField::marketplace:
        if constexpr (requires { filter.isMarketplaceInvoice; })
            filter.isMarketplaceInvoice = value.toBool();
        break;
    }
}

} // namespace brantel::invoicelist
