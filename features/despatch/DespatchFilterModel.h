#pragma once

#include "api/records/despatch/DespatchScenarios.h"
#include "api/records/despatch/DespatchStatuses.h"
#include "api/records/despatch/DespatchTypes.h"

#include <QDateTime>

#include <optional>
#include <string>

namespace brantel {

// The filter of one despatch list as its filter sheet and the import dialog leave it; the
// dates are the days chosen, before the list turns them into a range.
struct DespatchFilterModel
{
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<std::string> searchText;
    std::optional<api::DespatchScenarios> scenario;
    std::optional<api::DespatchStatuses> status;
    std::optional<api::DespatchTypes> type;
};

} // namespace brantel
