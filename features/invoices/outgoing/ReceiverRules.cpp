/*
 * Decides what a chosen receiver changes on an invoice draft: its scenario, number template, type
 * and issue date. A draft value that is still allowed wins over any default, and the results come
 * back as values with flags, leaving it to the caller to apply them. Dates are compared as
 * microsecond counts, so both sides must first be brought to the same kind of reading.
 */
#include "features/invoices/outgoing/ReceiverRules.h"

#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>

namespace brantel {

using api::InvoiceScenarios;

// Equal times count as not before. In a UTC+3 zone a typed 10:00 is 07:00 UTC, so it lies before a
// stamp of 08:00 UTC although its digits are larger.
bool issuedBeforeRegistration(const std::optional<api::DateTime> &issueDate,
                              const std::optional<api::DateTime> &firstCreationTime)
{
    if (!issueDate || !firstCreationTime)
        return false;
    // The issue date is a typed local time; the joining time is the backend's own stamp.
    return wallClockInstant(*issueDate).microsecondsSinceEpoch()
        < firstCreationTime->microsecondsSinceEpoch();
}

ScenarioChoice receiverScenario(const std::optional<InvoiceScenarios> &draftScenario,
                                const std::vector<InvoiceScenarios> &offered, bool isGibUser,
                                bool isLocked, const std::optional<InvoiceScenarios> &actScenario)
{
    ScenarioChoice choice;
    if (draftScenario && std::ranges::find(offered, *draftScenario) != offered.end()) {
        choice.keep = true;
        choice.scenario = draftScenario;
        return choice;
    }
    // An e-invoice user is handled before the empty list is looked at, so `missing` is set only
    // for other receivers. The act's scenario may itself be empty, which leaves the choice without
    // one.
    if (isGibUser) {
        choice.scenario = actScenario;
    } else if (!offered.empty()) {
        // A locked act takes the first offered scenario, so the order of `offered` matters.
        choice.scenario = isLocked ? std::optional(offered.front()) : actScenario;
    } else {
        choice.missing = true;
        choice.scenario = draftScenario;
    }
    return choice;
}

std::optional<InvoiceScenarios> actScenarioSync(bool isGibUser,
                                                const std::optional<api::ActDto> &act)
{
    // Comparing the optional with false also stops on an unknown flag, since an empty optional is
    // not equal to false. An empty result means the stored scenario stays.
    if (!act || act->isAbroadCustomer() != false)
        return std::nullopt;
    const auto stored = act->scenario();
    if (isGibUser)
        return stored == InvoiceScenarios::EArsiv ? std::optional(InvoiceScenarios::Temel)
                                                  : std::nullopt;
    // An act with no stored scenario passes this check and gets EArsiv, whereas for an e-invoice
    // user an empty one stays empty.
    if (stored == InvoiceScenarios::EArsiv || stored == InvoiceScenarios::Paper)
        return std::nullopt;
    return InvoiceScenarios::EArsiv;
}

std::optional<api::CompanyDocNoTemplateDto>
receiverTemplate(const std::optional<InvoiceScenarios> &scenario,
                 const api::List<api::CompanyDocNoTemplateDto> &paperTemplates,
                 const std::optional<api::CompanyDocNoTemplateDto> &defaultForAct)
{
    if (scenario == InvoiceScenarios::Paper) {
        // A paper invoice without paper templates gets none; the act's default is not used in its
        // place.
        if (paperTemplates.empty())
            return std::nullopt;
        return *paperTemplates.begin();
    }
    return defaultForAct;
}

TypeChoice receiverType(const std::vector<api::InvoiceTypes> &valid,
                        const std::optional<api::InvoiceTypes> &draftType,
                        std::int64_t defaultTypeWire,
                        const std::optional<std::string> &receiverTaxNumber)
{
    TypeChoice choice;
    if (valid.empty()) {
        choice.missing = true;
        return choice;
    }
    if (draftType && std::ranges::find(valid, *draftType) != valid.end()) {
        choice.keep = true;
        choice.type = draftType;
        return choice;
    }
    // Compared by wire number, so a default that matches no valid type simply falls through to the
    // first valid one.
    const auto byDefault = std::ranges::find_if(valid, [defaultTypeWire](api::InvoiceTypes type) {
        return std::int64_t(type) == defaultTypeWire;
    });
    // The receiver's tax number counts only once the default type is found valid. Otherwise the
    // first valid type is taken, even for the Sgk number.
    if (byDefault == valid.end())
        choice.type = valid.front();
    else if (receiverTaxNumber == sgkReceiverTaxNumber)
        choice.type = api::InvoiceTypes::Sgk;
    else
        choice.type = *byDefault;
    return choice;
}

api::DateTime apiWallClock(const api::DateTime &stored)
{
    return wallClockApiDate(stored);
}

std::optional<api::DateTime> raisedIssueDate(const std::optional<api::DateTime> &issueDate,
                                             const std::optional<api::DateTime> &relatedLastDocDate)
{
    if (!issueDate || !relatedLastDocDate)
        return std::nullopt;
    const api::DateTime last = apiWallClock(*relatedLastDocDate);
    // An issue date of 09:00 against a last document of 14:30 the same day becomes exactly 14:30;
    // an equal date stays.
    if (issueDate->microsecondsSinceEpoch() < last.microsecondsSinceEpoch())
        return last;
    return std::nullopt;
}

QString turkishLongDate(const api::DateTime &instant)
{
    // Needs a true instant: 22:30 UTC on 4 May reads as 5 May in a UTC+3 zone, so a wall-clock
    // value marked UTC could show the wrong day.
    const QDateTime local
        = QDateTime::fromMSecsSinceEpoch(instant.microsecondsSinceEpoch() / 1000).toLocalTime();
    return QLocale(QLocale::Turkish, QLocale::Turkey)
        .toString(local, QStringLiteral("dd MMMM yyyy"));
}

QString wallClockDateTimeText(const api::DateTime &wallClock)
{
    return wallClockShortText(wallClock);
}

} // namespace brantel
