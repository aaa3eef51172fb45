/*
 * Asks the provider's API for incoming despatches over a range of days and counts what came back.
 * The range is measured in whole days and goes out as one call or as several fixed windows that
 * run together, whose counts meet in one shared total. That total decides which message the user
 * sees. The period is read once, before the first call, and copied into each window.
 */
#include "features/despatch/DespatchListService.h"

#include "api/records/framework/IdModel.h"
#include "api/rest/IncomingDespatchApi.h"
#include "features/company/CompanyStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/ApiDates.h"

#include <cmath>
#include <memory>
#include <vector>

namespace brantel {

namespace {

// 24 * 60 * 60 * 1000. The 64-bit type matters: one 60-day window is 5,184,000,000 ms, more than
// 32 bits hold.
constexpr qint64 dayMSecs = 86'400'000;

} // namespace

std::optional<std::string> providerRegistrationId(const CompanyStore &companies)
{
    const auto registration = companies.svcRegistration();
    if (!registration)
        return std::nullopt;
    return registration->id();
}

DespatchListService::DespatchListService(ApiClient &api, const CompanyStore &companies,
                                         MessageStore &messages)
    : m_api(api)
    , m_companies(companies)
    , m_messages(messages)
{
}

QCoro::Task<int> DespatchListService::importWindow(QDateTime start, QDateTime end,
                                                   std::optional<std::string> period)
{
    const std::optional<std::string> registrationId = providerRegistrationId(m_companies);
    auto request = m_api.group<IncomingDespatchApi>().despatchAndCheckStatuses(
        apiDate(start), apiDate(end), registrationId, std::move(period));
    const auto answer = co_await accepted(withLoading(std::move(request)));
    // An answer without data, at either level, counts as zero despatches and not as a failure.
    if (!answer.data || !answer.data->data())
        co_return 0;
    co_return int(answer.data->data()->size());
}

// Takes the end first, while importWindow takes the start first; both are QDateTime, so swapped
// arguments would still compile.
QCoro::Task<> DespatchListService::importDespatches(QDateTime end, QDateTime start, bool quiet)
{
    // The division drops a part day: 60 days and 23 hours give 60 and still go out as one call.
    const qint64 days = start.msecsTo(end) / dayMSecs;
    // Every window goes out with the period once it is there; a failed read of it is shown.
    const std::optional<std::string> period
        = co_await showOnFailure(m_messages, m_companies.periodForRead());
    int total = 0;
    if (days <= windowDays) {
        total = co_await showOnFailure(m_messages, importWindow(start, end, period));
    } else {
        // The cast to double keeps the fraction for ceil: 61 days give 2 windows, where an integer
        // division would give 1.
        const auto windows = qint64(std::ceil(double(days) / windowDays));
        // Every window is as long as the first, the last one too; neighbours share a bound.
        auto sum = std::make_shared<int>(0);
        std::vector<QCoro::Task<>> calls;
        for (qint64 i = 0; i < windows; ++i) {
            const QDateTime from = start.addMSecs(i * windowDays * dayMSecs);
            const QDateTime to = start.addMSecs((i + 1) * windowDays * dayMSecs);
            // The values go in as parameters, which the coroutine frame keeps; captures would be
            // gone with this temporary lambda once the call has suspended.
            calls.push_back([](DespatchListService *self, QDateTime from, QDateTime to,
                               std::optional<std::string> period,
                               std::shared_ptr<int> sum) -> QCoro::Task<> {
                *sum += co_await self->importWindow(from, to, std::move(period));
            }(this, from, to, period, sum));
        }
        co_await showOnFailure(m_messages, withLoading(awaitAll(std::move(calls))));
        total = *sum;
    }
    if (total > 0)
        m_messages.showSuccess(QString::number(total)
                               + KitLocale::translate(QStringLiteral("despatch_import_message")));
    else if (!quiet)
        m_messages.showInfo(KitLocale::translate(QStringLiteral("despatch_import_no_despatch")));
}

} // namespace brantel
