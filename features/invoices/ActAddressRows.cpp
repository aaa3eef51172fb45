#include "features/invoices/ActAddressRows.h"

#include "ui_kit/format/RecordText.h"

#include <QStringList>
#include <QVariantMap>

namespace brantel {

std::vector<api::ActAddressDto> offeredAddresses(const api::List<api::ActAddressDto> &addresses)
{
    std::vector<api::ActAddressDto> rows;
    for (const auto &address : addresses)
        if (address.street() && !address.street()->empty())
            rows.push_back(address);
    return rows;
}

QVariantList offeredAddressRows(const api::List<api::ActAddressDto> &addresses)
{
    QVariantList rows;
    for (const auto &address : offeredAddresses(addresses)) {
        QStringList parts;
        for (const auto &part :
             {address.street(), address.districtName(), address.cityName(), address.countryName()})
            if (part && !part->empty())
                parts << QString::fromStdString(*part);
        rows.append(QVariantMap {{"id", textOr(address.id())},
                                 {"street", textOr(address.street())},
                                 {"text", parts.join(QStringLiteral(", "))}});
    }
    return rows;
}

int offeredAddressIndex(const api::List<api::ActAddressDto> &addresses,
                        const std::optional<std::string> &id)
{
    const auto rows = offeredAddresses(addresses);
    for (size_t i = 0; i < rows.size(); ++i)
        if (id && rows[i].id() == id)
            return int(i);
    return -1;
}

} // namespace brantel
