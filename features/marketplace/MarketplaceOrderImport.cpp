/*
 * Imports marketplace orders for a set of connections and tells the user how it went. For each
 * request the backend prepares a payload, the relay sends it, and the raw answer goes back to the
 * backend, which processes it and returns a count of orders. The Trendyol service repeats this
 * page by page, while the Hepsiburada service does it once per connection. Both add to a counter
 * of their own, which a run sets to zero at its start and sums at its end. The run starts the
 * imports side by side, waits for them all, then shows either the total or the names of the
 * connections not fully read.
 */
#include "features/marketplace/MarketplaceOrderImport.h"

#include "api/records/marketplace/HepsiBuradaOrderFetchDto.h"
#include "api/records/marketplace/MarketplaceOrderFetchResultDto.h"
#include "api/records/marketplace/RawResponseModelOfHepsiBuradaOrderFetchDto.h"
#include "api/records/marketplace/RawResponseModelOfTrendyolOrderFetchDto.h"
#include "api/records/marketplace/TrendyolOrderFetchDto.h"
#include "api/records/result/ApiResultStatus.h"
#include "api/rest/MarketplaceHepsiBuradaOrderApi.h"
#include "api/rest/MarketplaceTrendyolOrderApi.h"
#include "features/company/CompanyStore.h"
#include "features/marketplace/MarketplaceConfServices.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/ApiDates.h"

#include <boost/json.hpp>

#include <memory>

namespace brantel {

namespace {

// The page count of a Trendyol order answer; none when the body has no whole number there.
std::optional<std::int64_t> totalPagesOf(const QByteArray &body)
{
    // Parsing with an error code keeps a malformed body from throwing. It gives no page count, as
    // does valid JSON whose top level is not an object.
    boost::system::error_code failed;
    const boost::json::value value
        = boost::json::parse(std::string_view(body.constData(), std::size_t(body.size())), failed);
    if (failed || !value.is_object())
        return std::nullopt;
    const auto *pages = value.as_object().if_contains("totalPages");
    if (!pages)
        return std::nullopt;
    if (pages->is_int64())
        return pages->as_int64();
    if (pages->is_uint64())
        return std::int64_t(pages->as_uint64());
    return std::nullopt;
}

int fetchCountOf(const std::optional<api::ApiResultOfMarketplaceOrderFetchResultDto> &answer)
{
    // An answer without data, or with data but no count, adds 0 and leaves the running total as it
    // was.
    if (!answer || !answer->data())
        return 0;
    return int(answer->data()->fetchCount().value_or(0));
}

// Once a page is in, stopping short of the last leaves the connection partly read.
ConnectionImport stoppedAt(std::int64_t pagesRead)
{
    // The caller passes its page index, which equals the number of pages already processed because
    // it rises only after a page is done. Index 0 gives Ended; index 2 means pages 0 and 1 are in
    // and gives Partial.
    return pagesRead > 0 ? ConnectionImport::Partial : ConnectionImport::Ended;
}

QString connectionLabel(const api::CompanyMarketplaceDto &connection)
{
    // The label ends up in the failure message, so it must not be blank: a missing or empty name
    // falls back to the id, and a missing id to "?".
    if (connection.name() && !connection.name()->empty())
        return QString::fromStdString(*connection.name());
    return QString::fromStdString(connection.id().value_or(std::string("?")));
}

} // namespace

TrendyolOrderService::TrendyolOrderService(ApiClient &api, MessageStore &messages,
                                           CompanyStore &companies, TrendyolConfService &conf)
    : m_api(api)
    , m_messages(messages)
    , m_companies(companies)
    , m_conf(conf)
{
}

// Reads one connection from page 0 to its last page, each page going through check, period,
// prepare, relay and process in that order. The parameters are taken by value because the
// coroutine still needs them after its waits. Quiet stops are returned as Ended or Partial, while
// failures leave as exceptions.
QCoro::Task<ConnectionImport>
TrendyolOrderService::importOrdersPage(api::DateTime begin, api::CompanyMarketplaceDto connection,
                                       api::DateTime end)
{
    // A connection without Trendyol settings is checked with an empty settings record, so that the
    // configuration check decides what happens to it.
    const api::CompanyMarketplaceTrendyolDto settings
        = connection.trendyol().value_or(api::CompanyMarketplaceTrendyolDtoBuilder().build());
    // Each connection keeps its own page, so imports that run side by side never share one.
    std::int64_t page = 0;
    for (;;) {
        // The check and the period are asked for again before each page, so a long import stops
        // between pages once either is no longer given.
        if (!co_await m_conf.verifyConfiguration(settings))
            co_return stoppedAt(page);
        const std::optional<std::string> period = co_await m_companies.periodForWrite();
        if (!period)
            co_return stoppedAt(page);
        const api::TrendyolOrderFetchDto fetch = api::TrendyolOrderFetchDtoBuilder()
                                                     .setCompanyMarketplaceId(connection.id())
                                                     .setCompanyPeriodId(period)
                                                     .setBeginDate(begin)
                                                     .setEndDate(end)
                                                     .setPage(page)
                                                     .build();
        const auto prepared = co_await showOnFailure(
            m_messages,
            accepted(m_api.group<MarketplaceTrendyolOrderApi>().fetchPreparePayload(fetch)));
        // Without a prepared payload there is nothing to send. The import stops here without a
        // message of its own.
        if (!prepared.data || !prepared.data->data())
            co_return stoppedAt(page);
        const RelaySend sent = co_await m_conf.executeRawRequest(*prepared.data->data());
        if (showRelayRefusal(sent, m_messages))
            throw ShownFailure(KitLocale::translate(QStringLiteral("marketplace_relay_refused")));
        // This covers only a result marked as an answer that carries none. Another kind without an
        // answer goes on, gets no page count below and ends as unreadable.
        if (sent.kind == RelaySend::Kind::Answer && !sent.answer)
            co_return stoppedAt(page);
        const std::optional<std::int64_t> totalPages
            = sent.answer ? totalPagesOf(sent.answer->body) : std::nullopt;
        // Without a page count the loop could not know where to stop, so the page is given up
        // before it is processed. Past this block sent.answer is certain to be set, because a
        // count can only come from its body; the dereference below relies on that.
        if (!totalPages) {
            const QString text
                = KitLocale::translate(QStringLiteral("marketplace_order_fetch_unreadable"));
            m_messages.showError(text);
            throw ShownFailure(text);
        }
        // Built before the wait: a builder temporary inside a co_await is destroyed twice by
        // GCC 12.
        api::RawResponseModelOfTrendyolOrderFetchDto answer
            = api::RawResponseModelOfTrendyolOrderFetchDtoBuilder()
                  .setResponse(relayAnswerText(*sent.answer))
                  .setProcessModel(fetch.toBuilder())
                  .build();
        const auto processed = co_await showOnFailure(
            m_messages,
            accepted(
                m_api.group<MarketplaceTrendyolOrderApi>().fetchProcessResult(std::move(answer))));
        // Added page by page, so pages processed before a later failure stay in the counter. The
        // sum is done after the wait has ended, which keeps side by side imports from overwriting
        // each other's additions.
        m_importedCount += fetchCountOf(processed.data);
        // Pages count from 0. With 3 pages in total the loop ends after page 2, since 2 >= 3 - 1.
        // With a total of 0 it ends after the first request, since 0 >= -1.
        if (page >= *totalPages - 1)
            break;
        ++page;
    }
    // The orders are in: a failed reload is shown as its own and leaves the connection read.
    if (m_ordersReload)
        co_await refreshAfterWrite(m_messages, m_ordersReload());
    co_return ConnectionImport::Read;
}

HepsiBuradaOrderService::HepsiBuradaOrderService(ApiClient &api, MessageStore &messages,
                                                 CompanyStore &companies,
                                                 HepsiBuradaConfService &conf)
    : m_api(api)
    , m_messages(messages)
    , m_companies(companies)
    , m_conf(conf)
{
}

// Runs the same steps as the Trendyol import, but with one request for the whole date range. It
// therefore never returns Partial: it is Ended, Read or an exception.
QCoro::Task<ConnectionImport>
HepsiBuradaOrderService::importOrders(api::DateTime begin, api::CompanyMarketplaceDto connection,
                                      api::DateTime end)
{
    const api::CompanyMarketplaceHepsiBuradaDto settings
        = connection.hepsiBurada().value_or(api::CompanyMarketplaceHepsiBuradaDtoBuilder().build());
    if (!co_await m_conf.verifyConfiguration(settings))
        co_return ConnectionImport::Ended;
    const std::optional<std::string> period = co_await m_companies.periodForWrite();
    if (!period)
        co_return ConnectionImport::Ended;
    const api::HepsiBuradaOrderFetchDto fetch = api::HepsiBuradaOrderFetchDtoBuilder()
                                                    .setCompanyMarketplaceId(connection.id())
                                                    .setCompanyPeriodId(period)
                                                    .setBeginDate(begin)
                                                    .setEndDate(end)
                                                    .build();
    const auto prepared = co_await showOnFailure(
        m_messages,
        accepted(m_api.group<MarketplaceHepsiBuradaOrderApi>().fetchPreparePayload(fetch)));
    if (!prepared.data || !prepared.data->data())
        co_return ConnectionImport::Ended;
    const RelaySend sent = co_await m_conf.executeRawRequest(*prepared.data->data());
    if (showRelayRefusal(sent, m_messages))
        throw ShownFailure(KitLocale::translate(QStringLiteral("marketplace_relay_refused")));
    // Without an answer the text "null" is sent on as the response, so the backend still gets a
    // JSON value and decides the outcome.
    api::RawResponseModelOfHepsiBuradaOrderFetchDto answer
        = api::RawResponseModelOfHepsiBuradaOrderFetchDtoBuilder()
              .setResponse(sent.answer ? relayBodyAsJson(*sent.answer) : std::string("null"))
              .setProcessModel(fetch.toBuilder())
              .build();
    // A refusal inside the answer fails the import of this connection.
    const auto processed = co_await showOnFailure(
        m_messages,
        accepted(
            m_api.group<MarketplaceHepsiBuradaOrderApi>().fetchProcessResult(std::move(answer))));
    m_importedCount += fetchCountOf(processed.data);
    // The reload is optional. It comes after the count is added, so the imported orders are
    // counted whatever the reload does.
    if (m_ordersReload)
        co_await refreshAfterWrite(m_messages, m_ordersReload());
    co_return ConnectionImport::Read;
}

MarketplaceOrderFetchService::MarketplaceOrderFetchService(MessageStore &messages,
                                                           TrendyolOrderService &trendyol,
                                                           HepsiBuradaOrderService &hepsiBurada)
    : m_messages(messages)
    , m_trendyol(trendyol)
    , m_hepsiBurada(hepsiBurada)
{
}

// Both counters outlive a run, so without this the next run would add its orders to those of the
// last one.
void MarketplaceOrderFetchService::reset()
{
    m_trendyol.resetImportedCount();
    m_hepsiBurada.resetImportedCount();
}

void MarketplaceOrderFetchService::showResult()
{
    const int count = m_trendyol.importedCount() + m_hepsiBurada.importedCount();
    if (count != 0)
        m_messages.showSuccess(KitLocale::translate(
            QString::number(count) + QStringLiteral(" Adet sipariş içeri aktarıldı")));
    else
        m_messages.showInfo(
            KitLocale::translate(QStringLiteral("marketplace_order_fetch_no_order_found")));
}

// Starts an import for each Trendyol and Hepsiburada connection; one of another type is passed
// over and not named as failed. An empty list therefore ends in the message that no order was
// found.
QCoro::Task<> MarketplaceOrderFetchService::run(api::List<api::CompanyMarketplaceDto> connections,
                                                QDateTime begin, QDateTime end)
{
    reset();
    const api::DateTime from = apiDate(begin);
    const api::DateTime to = apiDate(end);
    struct Failed
    {
        QString name;
        std::exception_ptr failure;
    };
    // The list is shared by pointer because each guarded import is a coroutine of its own that
    // adds to it whenever it happens to end. The names are thus in the order of failing, not of
    // the connections.
    auto failed = std::make_shared<std::vector<Failed>>();
    // Each import shows its own failure where it happens; the run only notes which failed.
    auto guarded = [](QCoro::Task<ConnectionImport> task, QString name,
                      std::shared_ptr<std::vector<Failed>> failed) -> QCoro::Task<> {
        try {
            // A connection not read to its last page, also one never read at all (a refused
            // check, a marketplace that did not answer), is named with the failed.
            if (co_await std::move(task) != ConnectionImport::Read)
                failed->push_back({std::move(name), nullptr});
        } catch (...) {
            // Keeping the exception here instead of letting it out means one failed connection
            // does not cut short the wait for the others.
            failed->push_back({std::move(name), std::current_exception()});
        }
    };
    // QCoro tasks start running when they are created, so the imports are already under way while
    // this list is being filled.
    std::vector<QCoro::Task<>> imports;
    for (const api::CompanyMarketplaceDto &connection : connections) {
        if (connection.type() == api::MarketplaceTypes::Trendyol)
            imports.push_back(guarded(m_trendyol.importOrdersPage(from, connection, to),
                                      connectionLabel(connection), failed));
        else if (connection.type() == api::MarketplaceTypes::HepsiBurada)
            imports.push_back(guarded(m_hepsiBurada.importOrders(from, connection, to),
                                      connectionLabel(connection), failed));
    }
    co_await withLoading([](std::vector<QCoro::Task<>> all) -> QCoro::Task<> {
        // Waiting in turn does not run the imports in turn, as they have all started. The loop
        // reaches the last one because the guard lets no import failure through.
        for (auto &task : all)
            co_await std::move(task);
    }(std::move(imports)));
    if (!failed->empty()) {
        // A connection that failed or stopped short, also after some of its pages, is named;
        // no count is shown as imported.
        QStringList names;
        std::exception_ptr first;
        for (const Failed &entry : *failed) {
            names.append(entry.name);
            // A connection that merely stopped short has no exception, so the first real one is
            // passed on. From none, E1, E2 it takes E1; if there is none at all, it stays null.
            if (!first)
                first = entry.failure;
        }
        const QString text
            = KitLocale::translate(QStringLiteral("marketplace_order_fetch_failed_for"))
                  .replace(QStringLiteral("@NAMES"), names.join(QStringLiteral(", ")));
        m_messages.showError(text);
        throw ShownFailure(text, first);
    }
    showResult();
}

} // namespace brantel
