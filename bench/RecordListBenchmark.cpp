// Reading and writing a large list of records through the registry, beside a plain parse and
// serialization of the same bytes: a 13-key country and a full 61-key invoice row. The reads and
// writes also give their time as a multiple of the plain step, timed once beside each run so that a
// change of the machine's load falls on both alike.

#include "api/records/framework/CountryModel.h"
#include "api/records/invoice/InvoiceDto.h"
#include "api/serialization/List.h"
#include "api/serialization/Serializers.h"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

namespace {

using namespace brantel::api;
using Clock = std::chrono::steady_clock;

// Out of line, so that a profiler counts the timed step alone:
// valgrind --tool=callgrind --toggle-collect='*timedStep*' record_list_bench ...
template<class F> [[gnu::noinline]] void timedStep(F run)
{
    run();
}

template<class F> double secondsOf(F run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs step under the benchmark's clock and plain beside it off the clock; the ratio of their
// sums is the x_plain counter.
template<class Step, class Plain>
void timedBesidePlain(benchmark::State &state, Step step, Plain plain)
{
    double seconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        plainSeconds += secondsOf(plain);
        state.ResumeTiming();
        seconds += secondsOf([&] { timedStep(step); });
    }
    state.counters["x_plain"] = seconds / plainSeconds;
}

const FullType &countryListType()
{
    static const FullType type = FullType::list(FullType("CountryModel"));
    return type;
}

std::string countriesJson(int count)
{
    boost::json::array countries;
    for (int i = 0; i < count; ++i) {
        countries.push_back(boost::json::object {
            {"id", i},
            {"name", "Country " + std::to_string(i)},
            {"nativeName", "Ülke " + std::to_string(i)},
            {"iso3", "TUR"},
            {"iso2", "TR"},
            {"numericCode", "792"},
            {"phoneCode", "+90"},
            {"capital", "Ankara"},
            {"currencyCode", "TRY"},
            {"currencyName", "Turkish lira"},
            {"currencySymbol", "₺"},
            {"geoLat", 39.92 + i * 1e-4},
            {"geoLon", 32.85 - i * 1e-4},
        });
    }
    return boost::json::serialize(countries);
}

void ParseOnly(benchmark::State &state)
{
    const std::string text = countriesJson(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void ParseAndReadRecords(benchmark::State &state)
{
    const std::string text = countriesJson(static_cast<int>(state.range(0)));
    const Registry &registry = serializers();
    timedBesidePlain(
        state,
        [&] {
            const auto countries = registry.readValue<List<CountryModel>>(boost::json::parse(text),
                                                                          countryListType());
            benchmark::DoNotOptimize(countries);
        },
        [&] { benchmark::DoNotOptimize(boost::json::parse(text)); });
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void SerializeOnly(benchmark::State &state)
{
    const boost::json::value json
        = boost::json::parse(countriesJson(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::serialize(json));
}

void WriteRecordsAndSerialize(benchmark::State &state)
{
    const Registry &registry = serializers();
    const boost::json::value json
        = boost::json::parse(countriesJson(static_cast<int>(state.range(0))));
    const List<CountryModel> countries
        = *registry.readValue<List<CountryModel>>(json, countryListType());
    timedBesidePlain(
        state,
        [&] {
            benchmark::DoNotOptimize(
                boost::json::serialize(registry.writeValue(countries, countryListType())));
        },
        [&] { benchmark::DoNotOptimize(boost::json::serialize(json)); });
}

const FullType &invoiceListType()
{
    static const FullType type = FullType::list(FullType("InvoiceDto"));
    return type;
}

// An invoice list row with every key the list answer gives, 61 of them.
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
        {"actDeliveryAddressId", "dadr-" + n},
        {"actCountryId", 90},
        {"actFullAddress", "Moda Cd. " + n + ", Kadıköy/İstanbul"},
        {"companyAddressId", "cadr-1"},
        {"receiverPkAlias", "urn:mail:defaultpk@example.com.tr"},
        {"eArchiveSendingType", 10},
        {"id", "inv-2024-" + n},
        {"categoryName", "Hizmet"},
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
        {"dueDate", "2024-04-05T00:00:00.000Z"},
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
    };
}

// A row that gives its required texts and a few others; the write still gives every field
// that always holds a value.
boost::json::object sparseInvoiceRow(int i)
{
    static constexpr std::string_view kept[] = {
        "companyPeriodId", "issueDate", "description", "actId", "id",
        "dueDate",         "actName",   "statusName",  "docNo", "currencyCode",
    };
    const boost::json::object full = invoiceRow(i);
    boost::json::object row;
    for (std::string_view key : kept)
        row.emplace(key, full.at(key));
    return row;
}

using InvoiceRow = boost::json::object (*)(int);

std::string invoicesJson(int count, InvoiceRow row = &invoiceRow)
{
    boost::json::array invoices;
    for (int i = 0; i < count; ++i)
        invoices.push_back(row(i));
    return boost::json::serialize(invoices);
}

void InvoiceRowsParseOnly(benchmark::State &state)
{
    const std::string text = invoicesJson(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void ParseAndReadInvoiceRows(benchmark::State &state)
{
    const std::string text = invoicesJson(static_cast<int>(state.range(0)));
    const Registry &registry = serializers();
    timedBesidePlain(
        state,
        [&] {
            const auto invoices
                = registry.readValue<List<InvoiceDto>>(boost::json::parse(text), invoiceListType());
            benchmark::DoNotOptimize(invoices);
        },
        [&] { benchmark::DoNotOptimize(boost::json::parse(text)); });
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

// The rows' records as a read makes them, with the value they were read from: the plain step
// serializes that value, which holds what the records' write gives.
struct InvoiceRows
{
    boost::json::value json;
    List<InvoiceDto> invoices;
};

InvoiceRows invoiceRows(const benchmark::State &state, InvoiceRow row)
{
    // What the records hold, written back: the plain step then serializes the same members.
    const Registry &registry = serializers();
    List<InvoiceDto> invoices = *registry.readValue<List<InvoiceDto>>(
        boost::json::parse(invoicesJson(static_cast<int>(state.range(0)), row)), invoiceListType());
    boost::json::value json = registry.writeValue(invoices, invoiceListType());
    return {std::move(json), std::move(invoices)};
}

void setRowsProcessed(benchmark::State &state)
{
    state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
}

void serializeRows(benchmark::State &state, InvoiceRow row)
{
    const InvoiceRows rows = invoiceRows(state, row);
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::serialize(rows.json));
    setRowsProcessed(state);
}

// The records written, as text straight (as a request's body is) or as a value serialized (as a
// query's value is).
template<bool text> void writeRows(benchmark::State &state, InvoiceRow row)
{
    const Registry &registry = serializers();
    const InvoiceRows rows = invoiceRows(state, row);
    timedBesidePlain(
        state,
        [&] {
            if constexpr (text)
                benchmark::DoNotOptimize(registry.writeValueText(rows.invoices, invoiceListType()));
            else
                benchmark::DoNotOptimize(
                    boost::json::serialize(registry.writeValue(rows.invoices, invoiceListType())));
        },
        [&] { benchmark::DoNotOptimize(boost::json::serialize(rows.json)); });
    setRowsProcessed(state);
}

} // namespace

BENCHMARK(ParseOnly)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseAndReadRecords)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SerializeOnly)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteRecordsAndSerialize)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(InvoiceRowsParseOnly)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseAndReadInvoiceRows)->Arg(10000)->Unit(benchmark::kMillisecond);

// The full rows' steps and the sparse rows' ones ("Sparse" in their names), after the reads.
const bool invoiceRowSteps = [] {
    const std::pair<std::string, InvoiceRow> kinds[]
        = {{"", &invoiceRow}, {"Sparse", &sparseInvoiceRow}};
    for (const auto &[kind, row] : kinds) {
        benchmark::RegisterBenchmark((kind + "InvoiceRowsSerializeOnly").c_str(), serializeRows,
                                     row)
            ->Arg(10000)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Write" + kind + "InvoiceRowsAndSerialize").c_str(),
                                     writeRows<false>, row)
            ->Arg(10000)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Write" + kind + "InvoiceRowsText").c_str(), writeRows<true>,
                                     row)
            ->Arg(10000)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

BENCHMARK_MAIN();
