#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brantel {

// What an outgoing invoice holds of its receiver: the act and the entries the receiver step
// fills for it (its addresses, PK alias, typed address, country, a locked act's name and tax
// office).
struct ReceiverEntries
{
    std::optional<std::string> actId;
    std::optional<std::string> actAddressId;
    std::optional<std::string> actDeliveryAddressId;
    std::optional<std::string> receiverPkAlias;
    std::optional<std::string> actFullAddress;
    std::optional<std::int64_t> actCountryId;
    std::optional<std::string> actName;
    std::optional<std::string> actTaxOfficeName;

    bool operator==(const ReceiverEntries &) const = default;
};

// The receiver entries of a stored invoice, a draft's record or a save's body.
template<class Record> ReceiverEntries receiverEntriesOf(Record &&record)
{
    return {record.actId(),           record.actAddressId(),    record.actDeliveryAddressId(),
            record.receiverPkAlias(), record.actFullAddress(),  record.actCountryId(),
            record.actName(),         record.actTaxOfficeName()};
}

} // namespace brantel
