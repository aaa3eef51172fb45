// Reading and writing a 10 MB page of the invoice list answer through the registry, beside
// Boost.JSON alone on the same bytes. Each registry figure also gives its time as a multiple of
// the plain parse or serialization.

#include "api/records/invoice/ApiResultWithTotalAmountPagedOfInvoiceDto.h"
#include "api/serialization/Serializers.h"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <chrono>
#include <string>

namespace {

using namespace brantel::api;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kPageBytes = 10 * 1024 * 1024;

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
        return boost::json::serialize(boost::json::object {
            {"items", std::move(items)},
            {"totalCount", count},
            {"status", boost::json::object {{"success", true}, {"message", ""}, {"code", "200"}}},
            {"totalAmount", 48250.75},
        });
    }();
    return text;
}

template<class F> double secondsPerRun(F run)
{
    constexpr int kRuns = 5;
    const auto start = Clock::now();
    for (int i = 0; i < kRuns; ++i)
        run();
    return std::chrono::duration<double>(Clock::now() - start).count() / kRuns;
}

void finish(benchmark::State &state, std::size_t bytes, double seconds, double plainSeconds)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    if (plainSeconds > 0)
        state.counters["x_plain"] = seconds / double(state.iterations()) / plainSeconds;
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
    const double plain = secondsPerRun([&] { benchmark::DoNotOptimize(boost::json::parse(text)); });
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto page = registry.readValue<ApiResultWithTotalAmountPagedOfInvoiceDto>(
            boost::json::parse(text), type);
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

void WritePageAndSerialize(benchmark::State &state)
{
    const std::string text = invoicePageJson();
    const Registry &registry = serializers();
    const FullType &type = ApiResultWithTotalAmountPagedOfInvoiceDto::fullType();
    const auto page = *registry.readValue<ApiResultWithTotalAmountPagedOfInvoiceDto>(
        boost::json::parse(text), type);
    const boost::json::value json = boost::json::parse(text);
    const double plain
        = secondsPerRun([&] { benchmark::DoNotOptimize(boost::json::serialize(json)); });
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(boost::json::serialize(registry.writeValue(page, type)));
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    finish(state, text.size(), seconds, plain);
}

} // namespace

BENCHMARK(ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseAndReadPage)->Unit(benchmark::kMillisecond);
BENCHMARK(SerializeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(WritePageAndSerialize)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
