// Reading and writing a 10 MB page of the invoice list answer through the registry, beside
// Boost.JSON alone on the same bytes; and a 1,000-row page read into the invoice list model
// (records, then the rows the list shows), beside the plain parse of the same bytes, with the
// append of a next page that builds only the new rows, and a page of 20 appended under 20 and
// under 2,000 rows, through the whole list and as its new rows only. Each figure past a plain one
// also gives its time as a multiple of it, the plain step timed once beside each run so that a
// change of the machine's load falls on both alike.

#include "api/records/invoice/ApiResultWithTotalAmountPagedOfInvoiceDto.h"
#include "api/serialization/RestValues.h"
#include "api/serialization/Serializers.h"
#include "features/invoices/InvoiceRows.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/lists/RecordRows.h"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace brantel::api;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kPageBytes = 10 * 1024 * 1024;
constexpr int kListPageRows = 1000;

boost::json::object invoiceRow(int i)
{
    const std::string n = std::to_string(i);
    return boost::json::object {
        {"companyPeriodId", "3a0f6c2e-period-2024"},
        {"scenario", i % 3 == 0 ? 100 : 20},
        {"type", i % 7 == 0 ? 60 : 10},
        {"issueDate", "2024-03-05T14:07:09.000Z"},
        {"description", "Mart ayı hizmet bedeli " + n},
        {"actId", "act-" + n},
        {"currencyId", 949},
        {"currencyExchangeRate", 1.0},
        {"templateId", "tpl-e-invoice"},
        {"invoiceItemNamePreference", 10},
        {"actAddressId", "adr-" + n},
        {"actCountryId", 90},
        {"actFullAddress", "Moda Cd. " + n + ", Kadıköy/İstanbul"},
        {"companyAddressId", "cadr-1"},
        {"receiverPkAlias", "urn:mail:defaultpk@example.com.tr"},
        {"eArchiveSendingType", 10},
        {"id", "inv-2024-" + n},
        {"scenarioName", "Ticari"},
        {"typeName", "Satış"},
        {"isPaid", i % 2 == 0},
        {"remTotal", 400.5 + i},
        {"totalPriceSum", 1000.0 + i},
        {"discountPriceSum", 0.0},
        {"vatPriceSum", 200.0},
        {"otvPriceSum", 0.0},
        {"taxTotal", 200.0},
        {"totalTaxesIncluded", 1200.0 + i},
        {"subTotalPrice", 1000.0 + i},
        {"total", 1200.0 + i},
        {"insurancePrice", 0.0},
        {"shippingPrice", 0.0},
        {"netTotalSum", 1000.0 + i},
        {"tevkifatPriceSum", 0.0},
        {"isDraft", false},
        {"currencyName", "Türk Lirası"},
        {"currencyCode", "TRY"},
        {"currencySymbol", "₺"},
        {"accommodationPriceSum", 0.0},
        {"withholdingPriceSum", 0.0},
        {"specialCommunicationPriceSum", 0.0},
        {"createdOn", "2024-03-05T14:00:00.123456Z"},
        {"direction", 20},
        {"actVknTckn", "2940123456"},
        {"actName", "Deniz Lojistik A.Ş. " + n},
        {"actTaxOfficeName", "Kadıköy"},
        {"status", 40},
        {"previousStatus", 21},
        {"statusName", "Kabul edildi"},
        {"ettn", "5f0c3f6e-8b8e-4a53-9d51-" + n},
        {"integratorSentOn", "2024-03-05T14:10:00.000Z"},
        {"integratorSendStatus", 3},
        {"integratorSendCount", 1},
        {"docNo", "ABC2024" + n},
        {"orderNo", i},
        {"hasPublicLink", false},
        {"canCancellable", true},
        {"canCancellationRollback", false},
        {"correlatedDespatchIds", boost::json::array {"desp-" + n}},
        {"canBeDiscarded", false},
        {"canBeDiscardReverted", false},
    };
}

std::string pageJson(boost::json::array items, std::int64_t totalCount)
{
    return boost::json::serialize(boost::json::object {
        {"items", std::move(items)},
        {"totalCount", totalCount},
        {"status", boost::json::object {{"success", true}, {"message", ""}, {"code", "200"}}},
        {"totalAmount", 48250.75},
    });
}

std::string invoicePageJson()
{
    static const std::string text = [] {
        boost::json::array items;
        std::size_t bytes = 0;
        for (int i = 0; bytes < kPageBytes; ++i) {
            items.push_back(invoiceRow(i));
            bytes += boost::json::serialize(items.back()).size() + 1;
        }
        const auto count = static_cast<std::int64_t>(items.size());
        return pageJson(std::move(items), count);
    }();
    return text;
}

// Rows first to first + count of a list answer.
std::string rowsPageJson(int first, int count)
{
    boost::json::array items;
    for (int i = first; i < first + count; ++i)
        items.push_back(invoiceRow(i));
    return pageJson(std::move(items), 2 * kListPageRows);
}

template<class F> double secondsOf(F run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One run of the plain step, off the benchmark's own clock.
template<class F> double plainSecondsOf(benchmark::State &state, F run)
{
    state.PauseTiming();
    const double seconds = secondsOf(run);
    state.ResumeTiming();
    return seconds;
}

// seconds and plainSeconds are the sums over the runs.
void finish(benchmark::State &state, std::size_t bytes, double seconds, double plainSeconds)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    if (plainSeconds > 0)
        state.counters["x_plain"] = seconds / plainSeconds;
}

void ParseOnly(benchmark::State &state)
{
    const std::string text = invoicePageJson();
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(text));
    finish(state, text.size(), 0, 0);
}

void ParseAndReadPage(benchmark::State &state)
{
    const std::string text = invoicePageJson();
    const Registry &registry = serializers();
    const FullType &type = ApiResultWithTotalAmountPagedOfInvoiceDto::fullType();
    double plain = 0;
    double seconds = 0;
    for (auto _ : state) {
        plain += plainSecondsOf(state, [&] { benchmark::DoNotOptimize(boost::json::parse(text)); });
        const auto start = Clock::now();
        // As an answer body is read: the bytes to the records.
        const auto page
            = rest::readAnswerAs<ApiResultWithTotalAmountPagedOfInvoiceDto>(registry, text, type);
        benchmark::DoNotOptimize(page);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    finish(state, text.size(), seconds, plain);
}

void SerializeOnly(benchmark::State &state)
{
    const std::string text = invoicePageJson();
    const boost::json::value json = boost::json::parse(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::serialize(json));
    finish(state, text.size(), 0, 0);
}

// Writes the page with write and compares it with serializing the page's parsed value.
template<typename Write> void writePage(benchmark::State &state, Write write)
{
    const std::string text = invoicePageJson();
    const Registry &registry = serializers();
    const FullType &type = ApiResultWithTotalAmountPagedOfInvoiceDto::fullType();
    const auto page = *registry.readValue<ApiResultWithTotalAmountPagedOfInvoiceDto>(
        boost::json::parse(text), type);
    const boost::json::value json = boost::json::parse(text);
    double plain = 0;
    double seconds = 0;
    for (auto _ : state) {
        plain += plainSecondsOf(state,
                                [&] { benchmark::DoNotOptimize(boost::json::serialize(json)); });
        const auto start = Clock::now();
        benchmark::DoNotOptimize(write(registry, page, type));
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    finish(state, text.size(), seconds, plain);
}

void WritePageAndSerialize(benchmark::State &state)
{
    writePage(state, [](const Registry &registry, const auto &page, const FullType &type) {
        return boost::json::serialize(registry.writeValue(page, type));
    });
}

// The same page written straight to JSON text, as request bodies are.
void WritePageAsText(benchmark::State &state)
{
    writePage(state, [](const Registry &registry, const auto &page, const FullType &type) {
        return registry.writeValueText(page, type);
    });
}

std::vector<InvoiceDto> readInvoices(const std::string &text)
{
    const auto page
        = rest::readAnswerAs<ApiResultWithTotalAmountPagedOfInvoiceDto>(serializers(), text);
    std::vector<InvoiceDto> invoices;
    if (page && page->items())
        invoices.assign(page->items()->begin(), page->items()->end());
    return invoices;
}

void ThousandRowsParseOnly(benchmark::State &state)
{
    const std::string text = rowsPageJson(0, kListPageRows);
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(text));
    finish(state, text.size(), 0, 0);
}

// The bytes of one page to the rows a fresh list shows: parse, records, row maps, model.
void ThousandRowsIntoListModel(benchmark::State &state)
{
    const std::string text = rowsPageJson(0, kListPageRows);
    double plain = 0;
    double seconds = 0;
    for (auto _ : state) {
        plain += plainSecondsOf(state, [&] { benchmark::DoNotOptimize(boost::json::parse(text)); });
        brantel::RecordListModel model;
        const auto start = Clock::now();
        model.showRows(brantel::invoiceRows(readInvoices(text)));
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(model.count());
    }
    finish(state, text.size(), seconds, plain);
}

// The next page appended under 1,000 rows already shown: only its rows are built and inserted.
void NextThousandRowsAppended(benchmark::State &state)
{
    const std::string next = rowsPageJson(kListPageRows, kListPageRows);
    const QVariantList shown = brantel::invoiceRows(readInvoices(rowsPageJson(0, kListPageRows)));
    double plain = 0;
    double seconds = 0;
    int resets = 0;
    int inserted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        plain += secondsOf([&] { benchmark::DoNotOptimize(boost::json::parse(next)); });
        brantel::RecordListModel model;
        model.showRows(shown);
        QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
        QObject::connect(
            &model, &QAbstractItemModel::rowsInserted,
            [&](const QModelIndex &, int first, int last) { inserted += last - first + 1; });
        state.ResumeTiming();
        const auto start = Clock::now();
        // As the list view model does it: the rows shown, then the new page's.
        QVariantList all = shown;
        all.append(brantel::invoiceRows(readInvoices(next)));
        model.showRows(all);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(model.count());
    }
    finish(state, next.size(), seconds, plain);
    state.counters["resets"] = resets;
    state.counters["rows_inserted_per_run"] = double(inserted) / double(state.iterations());
}

// One invoice of 1,000 shown changes its status, as after a sign: the list is read again and
// shown through the row cache, which builds that one row and touches only it in the model.
void OneChangedRowInAThousand(benchmark::State &state)
{
    const std::vector<InvoiceDto> before = readInvoices(rowsPageJson(0, kListPageRows));
    std::vector<InvoiceDto> after = readInvoices(rowsPageJson(0, kListPageRows));
    after[500] = after[500].toBuilder().setStatus(InvoiceStatuses::Rejected).build();
    double seconds = 0;
    int changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        brantel::RecordRows<InvoiceDto> cache;
        brantel::RecordListModel model;
        model.showRows(cache.rows(before, brantel::invoiceRow));
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex &from, const QModelIndex &to) {
                             changed += to.row() - from.row() + 1;
                         });
        state.ResumeTiming();
        const auto start = Clock::now();
        model.showRows(cache.rows(after, brantel::invoiceRow));
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(model.count());
    }
    state.counters["rows_changed_per_run"] = double(changed) / double(state.iterations());
    state.counters["ms_per_run"] = seconds * 1000 / double(state.iterations());
}

// A row as the invoice list shows it: the row with its tick.
QVariant ticked(const QVariant &row)
{
    QVariantMap map = row.toMap();
    map.insert(QStringLiteral("selected"), false);
    return map;
}

// state.range(0) invoices shown, as the invoice list holds them: the records, their pager, their
// rows ticked in a model through their row cache; and a next page of 20.
struct ShownAndNextPage
{
    explicit ShownAndNextPage(int shownRows)
        : shown(invoiceList(rowsPageJson(0, shownRows)))
        , next(invoiceList(rowsPageJson(shownRows, 20)))
    {
    }
    static QList<InvoiceDto> invoiceList(const std::string &text)
    {
        const std::vector<InvoiceDto> invoices = readInvoices(text);
        return QList<InvoiceDto>(invoices.begin(), invoices.end());
    }
    struct List
    {
        QList<InvoiceDto> records;
        brantel::PaginationHelper<InvoiceDto> pager;
        brantel::RecordRows<InvoiceDto> cache;
        brantel::RecordListModel model;
    };
    // A fresh list showing `shown`, its records held by it alone, its first page taken.
    void show(List &list) const
    {
        list.records = list.pager.mergePage(false, shown, {});
        list.records.detach();
        QVariantList rows;
        const std::vector<InvoiceDto> records(shown.cbegin(), shown.cend());
        for (const QVariant &row : list.cache.rows(records, brantel::invoiceRow))
            rows.append(ticked(row));
        list.model.showRows(rows);
    }
    QList<InvoiceDto> shown;
    QList<InvoiceDto> next;
};

// Out of line, so that a profiler counts the timed step alone:
// valgrind --tool=callgrind --toggle-collect='*timedStep*' invoice_list_bench ...
template<class Step> [[gnu::noinline]] void timedStep(Step step)
{
    step();
}

// The chunks that a free gave back are sorted into malloc's bins by its next calls. The previous
// run's list, freed off the clock, would so be sorted on it, at a cost that grows with the rows
// freed: one allocation larger than any free chunk makes malloc sort them all here.
void sortFreedChunks()
{
    void *block = std::malloc(std::size_t(1) << 20);
    benchmark::DoNotOptimize(block);
    std::free(block);
}

// Pages appended one after the other to a list made off the clock, as a user scrolls on: each
// list takes this many, so it shows from state.range(0) to state.range(0) + 180 rows.
constexpr int kPagesPerList = 10;

// Times `append` (records, cache, model) on a list showing state.range(0) rows and more.
template<class Append> void appendPageOf20(benchmark::State &state, Append append)
{
    const ShownAndNextPage lists(int(state.range(0)));
    // Made and let go off the clock: their size is not the append's cost.
    std::unique_ptr<ShownAndNextPage::List> list;
    int pages = kPagesPerList;
    for (auto _ : state) {
        if (pages == kPagesPerList) {
            state.PauseTiming();
            list.reset();
            list = std::make_unique<ShownAndNextPage::List>();
            lists.show(*list);
            sortFreedChunks();
            pages = 0;
            state.ResumeTiming();
        }
        ++pages;
        timedStep([&] { append(*list, lists.next); });
        benchmark::DoNotOptimize(list->model.count());
    }
}

// A next page of 20 appended under state.range(0) rows shown, the way the invoice list did it
// before: a merged copy of the records, every record's row taken from the cache and ticked
// again, then the whole list compared with the one shown.
void PageOf20AppendedThroughWholeList(benchmark::State &state)
{
    appendPageOf20(state, [](ShownAndNextPage::List &list, const QList<InvoiceDto> &next) {
        list.records = list.pager.mergePage(true, next, list.records);
        const std::vector<InvoiceDto> records(list.records.cbegin(), list.records.cend());
        QVariantList again;
        for (const QVariant &row : list.cache.rows(records, brantel::invoiceRow))
            again.append(ticked(row));
        list.model.showRows(again);
    });
}

// The same page appended as the invoice list does it now: the records appended in place, only
// the new records' rows built, ticked and inserted; the rows shown are not looked at.
void PageOf20AppendedAsNewRowsOnly(benchmark::State &state)
{
    appendPageOf20(state, [](ShownAndNextPage::List &list, const QList<InvoiceDto> &next) {
        list.pager.appendPage(true, next, list.records);
        QVariantList added;
        for (const QVariant &row : list.cache.append(next, brantel::invoiceRow))
            added.append(ticked(row));
        list.model.appendRows(added);
    });
}

} // namespace

BENCHMARK(PageOf20AppendedThroughWholeList)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PageOf20AppendedAsNewRowsOnly)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

BENCHMARK(OneChangedRowInAThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(ThousandRowsParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(ThousandRowsIntoListModel)->Unit(benchmark::kMillisecond);
BENCHMARK(NextThousandRowsAppended)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseAndReadPage)->Unit(benchmark::kMillisecond);
BENCHMARK(SerializeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(WritePageAndSerialize)->Unit(benchmark::kMillisecond);
BENCHMARK(WritePageAsText)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
