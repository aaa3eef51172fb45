/*
 * Splits a long date span into 60-day requests, has the backend import the provider's invoices for
 * each, and reports one total. The company period is settled first, because every request carries
 * it and nothing is sent without a usable one. The requests overlap and add to one shared counter,
 * which is read only after they have been awaited.
 */
#include "features/finance/invoicelists/ProviderInvoiceImport.h"

#include "api/records/framework/IdModel.h"
#include "api/records/invoice/ImportInvoicesFromProviderFilterDto.h"
#include "api/rest/IncomingInvoiceApi.h"
#include "features/company/CompanyStore.h"
#include "net/ApiClient.h"
#include "net/UsableId.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/ApiDates.h"

#include <memory>
#include <vector>

namespace brantel {

namespace {

constexpr int windowDays = 60;

// Sends one window and adds the length of the returned list to the total; an answer without a list
// adds nothing. The body and the pointer are taken by value, so the coroutine's frame keeps both
// while the request is out.
QCoro::Task<> importWindow(ApiClient &api, api::ImportInvoicesFromProviderFilterDto body,
                           std::shared_ptr<qsizetype> imported)
{
    const auto answer
        = co_await withLoading(api.group<IncomingInvoiceApi>().listIncomingInvoices(body));
    if (answer.data && answer.data->data())
        *imported += qsizetype(answer.data->data()->size());
}

} // namespace

QCoro::Task<> importProviderInvoices(ApiClient &api, MessageStore &messages,
                                     CompanyStore &companies, QDateTime start, QDateTime end,
                                     bool silent, const QObject *waiter)
{
    // The import writes the company's incoming invoices: never without its period. The silent
    // one, which nobody asked for, goes out only with a period there is now and tells nothing.
    std::optional<std::string> periodId = companies.currentCompanyPeriodId();
    if (!silent) {
        const auto taken = co_await companies.periodForWrite(waiter);
        periodId = taken;
    }
    // Without a usable period the import ends here with no message of its own.
    if (!isUsableId(periodId))
        co_return;
    auto imported = std::make_shared<qsizetype>(0);
    std::vector<QCoro::Task<>> windows;
    // Whole days of 24 hours, truncated: 60 days and 23 hours count as 60.
    constexpr qint64 msecsPerDay = 24 * 60 * 60 * 1000;
    const qint64 days = start.msecsTo(end) / msecsPerDay;
    if (days <= windowDays) {
        windows.push_back(importWindow(api,
                                       api::ImportInvoicesFromProviderFilterDtoBuilder()
                                           .setCompanyPeriodId(periodId)
                                           .setStartDate(apiDate(start))
                                           .setEndDate(apiDate(end))
                                           .build(),
                                       imported));
    } else {
        // Rounded up: 61 days give (61 + 59) / 60 = 2 windows, 120 still give 2, and 121 give 3.
        const qint64 count = (days + windowDays - 1) / windowDays;
        // Every window is whole, the last one too: it may reach past the end.
        for (qint64 i = 0; i < count; ++i) {
            // A window starts at the instant the one before it ends. For 61 days the second runs
            // from day 60 to day 120.
            const QDateTime from = start.addMSecs(i * windowDays * msecsPerDay);
            const QDateTime to = start.addMSecs((i + 1) * windowDays * msecsPerDay);
            windows.push_back(importWindow(api,
                                           api::ImportInvoicesFromProviderFilterDtoBuilder()
                                               .setCompanyPeriodId(periodId)
                                               .setStartDate(apiDate(from))
                                               .setEndDate(apiDate(to))
                                               .build(),
                                           imported));
        }
    }
    co_await showOnFailure(messages, awaitAll(std::move(windows)));
    // A count above zero is told even by a silent import; silent drops only the message that
    // nothing came.
    if (*imported > 0)
        messages.showSuccess(QString::number(*imported) + u' '
                             + KitLocale::translate(QStringLiteral("invoice_import_message")));
    else if (!silent)
        messages.showInfo(KitLocale::translate(QStringLiteral("invoice_import_no_invoice")));
}

} // namespace brantel
