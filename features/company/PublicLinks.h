#pragma once

#include "api/records/invoice/PublicLinkType.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace brantel {

struct PublicLinkOptions
{
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;
    std::optional<std::int64_t> preferredCurrencyId;
};

// Asks the backend for a public link to a document of the current company,
// valid for 30 days, copies it to the clipboard (shipping templates excepted)
// and opens it in the browser. Without a document id nothing happens. A failed
// request ends it and is passed on: the action that started it (runAction) shows it.
QCoro::Task<> sharePublicLink(std::optional<QString> referenceId, api::PublicLinkType type,
                              PublicLinkOptions options = {},
                              QDateTime now = QDateTime::currentDateTime());

} // namespace brantel
