// What reading an answer costs. Hostile answers of empty records and of long lists of tiny
// values (a number or an empty text in two or three bytes): the memory the app grows by while it
// reads one, as a multiple of the answer's bytes, and whether it read. Genuine long answers as the
// backend gives them, rows with every key, rows of a few keys and rows of one key: they read, in
// what time beside Boost.JSON's own parse of the same bytes, what the app grows by and what the
// whole read is charged per byte of answer beside the bound's allowance.
//
// Each read runs in a child process, whose peak resident size less its size at the start is
// what the read alone took: freed blocks of earlier runs do not hide it.

#include "api/records/act/ApiResultPagedOfActDto.h"
#include "api/records/framework/AppOptionDefinitionDto.h"
#include "api/records/invoice/ApiResultOfInvoiceDto.h"
#include "api/records/invoice/ApiResultPagedOfInvoiceSchemaDto.h"
#include "api/records/invoice/ApiResultWithTotalAmountPagedOfInvoiceDto.h"
#include "api/records/result/ApiResult.h"
#include "api/records/stock/ApiResultOfStockTranDto.h"
#include "api/serialization/ReadBudget.h"
#include "api/serialization/RestValues.h"
#include "api/serialization/Serializers.h"
#include "bench/ChildCost.h"

#include <benchmark/benchmark.h>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <chrono>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using namespace brantel::api;

using brantel::bench::Cost;

// Runs `step` in a child process; it reads (true) or fails (false).
template<class Step> Cost costInChild(Step step)
{
    return brantel::bench::costInChild([&] {
        const brantel::bench::PeakWatch watch;
        const bool read = step();
        return watch.cost(read);
    });
}

Cost readInChild(const std::string &body, const FullType &type)
{
    // The registry makes its serializers on first use: made here, they are not the read's cost.
    rest::readAnswer(serializers(), "{}", type);
    return costInChild([&] {
        try {
            benchmark::DoNotOptimize(rest::readAnswer(serializers(), body, type));
            return true;
        } catch (const SerializationError &) {
            return false;
        }
    });
}

// Boost.JSON's own parse of the same bytes, in a child alike.
Cost parseInChild(const std::string &body)
{
    return costInChild([&] {
        benchmark::DoNotOptimize(boost::json::parse(body));
        return true;
    });
}

// count copies of element, comma-separated.
std::string joined(const std::string &element, std::size_t count)
{
    std::string text = element;
    while (--count > 0)
        text += "," + element;
    return text;
}

void hostile(benchmark::State &state, const std::string &body, const FullType &type)
{
    Cost cost;
    for (auto _ : state) {
        cost = readInChild(body, type);
        state.SetIterationTime(cost.seconds);
    }
    state.counters["answer_MB"] = double(body.size()) / 1e6;
    state.counters["grown_MB"] = cost.grownBytes / 1e6;
    state.counters["grown_x_bytes"] = cost.grownBytes / double(body.size());
    state.counters["read"] = cost.read;
}

// 10^6 empty arrays, three megabytes, where act rows are due.
void HostileEmptyArraysAsActRows(benchmark::State &state)
{
    static const std::string body = R"({"items":[)" + joined("[]", 1000000) + "]}";
    hostile(state, body, ApiResultPagedOfActDto::fullType());
}

void HostileEmptyObjectsAsActRows(benchmark::State &state)
{
    static const std::string body = R"({"items":[)" + joined("{}", 1000000) + "]}";
    hostile(state, body, ApiResultPagedOfActDto::fullType());
}

// 2 * 10^6 numbers as an untyped answer's raw data, and empty texts as an invoice's list of ids.
void HostileNumbersAsRawData(benchmark::State &state)
{
    static const std::string body = R"({"data":[)" + joined("1", 2000000) + "]}";
    hostile(state, body, ApiResult::fullType());
}

void HostileEmptyTextsAsAListOfTexts(benchmark::State &state)
{
    static const std::string body
        = R"({"data":{"correlatedDespatchIds":[)" + joined(R"("")", 2000000) + "]}}";
    hostile(state, body, ApiResultOfInvoiceDto::fullType());
}

// Option records given as arrays of keys and values, 100 deep, over a leaf with an unknown key
// of 200,000 numbers: a record read from an array must not copy what it holds.
void HostileNestedArrayRecords(benchmark::State &state)
{
    static const std::string body = [] {
        std::string text;
        for (int level = 0; level < 100; ++level)
            text += R"(["name","o","subAppOptionDefinitions",[)";
        text += R"(["name","leaf","skipped",[)" + joined("1", 200000) + "]]";
        for (int level = 0; level < 100; ++level)
            text += "]]";
        return text;
    }();
    hostile(state, body, AppOptionDefinitionDto::fullType());
}

boost::json::object schemaRow(int invoice, int row)
{
    const std::string n = std::to_string(invoice) + "-" + std::to_string(row);
    return {
        {"stockId", "3a0f6c2e-stock-" + n},
        {"stockPriceId", "3a0f6c2e-price-" + n},
        {"stockName", "Galvaniz boru 1/2\" " + n},
        {"stockCode", "GB-" + n},
        {"stockGtip", nullptr},
        {"currencyId", 949},
        {"currencyExchangeRate", 1},
        {"measurementId", "3a0f6c2e-unit-adet"},
        {"quantity", 12.0},
        {"unitPrice", 84.5 + row},
        {"vatRate", 20.0},
        {"vatExemptCode", nullptr},
        {"discountPercent", 0.0},
        {"otvRate", 0.0},
        {"otvCode", 0},
        {"otvExemptCode", nullptr},
        {"accommodationTaxPercent", 0.0},
        {"accommodationTaxCode", nullptr},
        {"specialCommunicationTaxPercent", 0.0},
        {"specialCommunicationTaxCode", nullptr},
        {"withholdingTaxPercent", 0.0},
        {"withholdingTaxCode", nullptr},
        {"tevkifatPercent", 0.0},
        {"tevkifatCode", nullptr},
        {"isVatIncluded", false},
        {"warehouseId", "3a0f6c2e-warehouse-1"},
        {"id", "3a0f6c2e-row-" + n},
        {"invoiceSchemaId", "3a0f6c2e-schema-" + std::to_string(invoice)},
        {"stockPriceCurrencyName", "Türk Lirası"},
        {"stockPriceCurrencySymbol", "₺"},
        {"stockPriceCurrencyCode", "TRY"},
        {"stockPriceUnitPrice", 84.5},
        {"stockPriceDescription", nullptr},
        {"stockPriceMeasurementUnitName", "Adet"},
        {"stockPriceMeasurementUnitCode", "C62"},
        {"currencyName", "Türk Lirası"},
        {"currencyCode", "TRY"},
        {"currencySymbol", "₺"},
        {"measureUnitName", "Adet"},
        {"measureUnitCode", "C62"},
    };
}

// A page of 1,000 saved invoices with all their rows, 100 each: 101,000 records.
std::string invoiceSchemaPage()
{
    boost::json::array items;
    for (int invoice = 0; invoice < 1000; ++invoice) {
        boost::json::array rows;
        for (int row = 0; row < 100; ++row)
            rows.push_back(schemaRow(invoice, row));
        const std::string n = std::to_string(invoice);
        items.push_back(boost::json::object {
            {"name", "Aylık bakım " + n},
            {"scenario", 20},
            {"type", 10},
            {"companyTemplateId", "3a0f6c2e-template-1"},
            {"note", nullptr},
            {"currencyExhangeId", 949},
            {"currencyExchangeRate", 1.0},
            {"id", "3a0f6c2e-schema-" + n},
            {"companyDocNoTemplateDisplayInfo", "ABC2024000000001"},
            {"companyDocNoTemplateName", "ABC"},
            {"companyDocNoTemplateDescription", nullptr},
            {"companyDocNoTemplateType", 10},
            {"warehouseName", "Merkez depo"},
            {"currencyExchangeName", "Türk Lirası"},
            {"currencyExchangeCode", "TRY"},
            {"currencyExchangeSymbol", "₺"},
            {"isActive", true},
            {"isDefault", invoice == 0},
            {"invoiceItemSchemas", std::move(rows)},
        });
    }
    return boost::json::serialize(boost::json::object {
        {"items", std::move(items)},
        {"totalCount", 1000},
        {"status",
         boost::json::object {{"success", true}, {"message", nullptr}, {"code", nullptr}}},
    });
}

// A stock's movements over a long range, unpaged: 150,000 rows.
std::string stockMovements()
{
    boost::json::array rows;
    for (int row = 0; row < 150000; ++row) {
        const std::string n = std::to_string(row);
        const bool receipt = row % 3 != 0;
        rows.push_back(boost::json::object {
            {"source", receipt ? 10 : 20},
            {"rootSourceName", receipt ? "Stok fişi" : "Fatura"},
            {"stockReceiptId", receipt ? boost::json::value("3a0f6c2e-receipt-" + n) : nullptr},
            {"invoiceId", receipt ? nullptr : boost::json::value("3a0f6c2e-invoice-" + n)},
            {"invoiceDocNo", receipt ? nullptr : boost::json::value("ABC2024" + n)},
            {"despatchId", nullptr},
            {"warehouseId", "3a0f6c2e-warehouse-1"},
            {"warehouseName", "Merkez depo"},
            {"stockId", "3a0f6c2e-stock-1"},
            {"stockName", "Galvaniz boru 1/2\""},
            {"stockDefaultMeasureUnitId", "3a0f6c2e-unit-adet"},
            {"stockDefaultMeasureUnitName", "Adet"},
            {"tranMeasureUnitId", "3a0f6c2e-unit-adet"},
            {"tranMeasureUnitName", "Adet"},
            {"measureUnitConversionMultiplier", 1.0},
            {"measureUnitConversionDivider", 1.0},
            {"unitPrice", 84.5},
            {"quantity", 3.0 + row % 7},
            {"amount", 253.5},
            {"multiplier", receipt ? 1.0 : -1.0},
            {"tranCurrencyId", 949},
            {"transCurrencyName", "Türk Lirası"},
            {"transCurrencyCode", "TRY"},
            {"transCurrencySymbol", "₺"},
            {"currencyExchangeRate", 1.0},
            {"companyCurrencyId", 949},
            {"targetStockPriceCurrencyName", "Türk Lirası"},
            {"targetStockPriceCurrencyCode", "TRY"},
            {"targetStockPriceCurrencySymbol", "₺"},
            {"actName", receipt ? nullptr : boost::json::value("Deniz Lojistik A.Ş.")},
            {"createdAt", "2024-03-05T14:07:09.000Z"},
            {"updatedAt", nullptr},
        });
    }
    return boost::json::serialize(boost::json::object {
        {"status", boost::json::object {{"success", true}}},
        {"data",
         boost::json::object {
             {"stockId", "3a0f6c2e-stock-1"},
             {"stockName", "Galvaniz boru 1/2\""},
             {"companyPeriodId", "3a0f6c2e-period-2024"},
             {"currencyId", 949},
             {"currencyCode", "TRY"},
             {"currencyName", "Türk Lirası"},
             {"currencySymbol", "₺"},
             {"itemsCount", 150000},
             {"itemsAmountTotal", 38025000.0},
             {"items", std::move(rows)},
         }},
    });
}

// What the whole read of the answer, its parse included, is charged per byte of it.
double chargedBytesPerByte(const std::string &body, const FullType &type)
{
    const ReadBudget budget(std::numeric_limits<std::size_t>::max());
    boost::json::monotonic_resource arena(1024, boost::json::storage_ptr(ReadBudget::heap()));
    const boost::json::value json = rest::parseAnswer(body, &arena);
    benchmark::DoNotOptimize(serializers().read(json, type));
    return double(budget.spent()) / double(body.size());
}

void genuine(benchmark::State &state, const std::string &body, const FullType &type)
{
    Cost cost;
    double plain = 0;
    double seconds = 0;
    for (auto _ : state) {
        plain += parseInChild(body).seconds;
        cost = readInChild(body, type);
        seconds += cost.seconds;
        state.SetIterationTime(cost.seconds);
    }
    state.counters["answer_MB"] = double(body.size()) / 1e6;
    state.counters["read"] = cost.read;
    state.counters["x_plain"] = seconds / plain;
    state.counters["grown_x_bytes"] = cost.grownBytes / double(body.size());
    state.counters["charged_x_bytes"] = chargedBytesPerByte(body, type);
    state.counters["allowed_x_bytes"] = double(rest::answerBytesPerByte);
}

void GenuineInvoiceSchemasWithRows(benchmark::State &state)
{
    static const std::string body = invoiceSchemaPage();
    genuine(state, body, ApiResultPagedOfInvoiceSchemaDto::fullType());
}

void GenuineStockMovements(benchmark::State &state)
{
    static const std::string body = stockMovements();
    genuine(state, body, ApiResultOfStockTranDto::fullType());
}

// Rows that leave out what they do not have: 150,000 movements of four keys, and 60,000 invoice
// rows of five. A record keeps only the fields it is given.
void GenuineSparseStockMovements(benchmark::State &state)
{
    static const std::string body
        = R"({"status":{"success":true},"data":{"stockId":"3a0f6c2e-stock-1","items":[)"
        + joined(R"({"source":10,"stockId":"3a0f6c2e-stock-1","quantity":3.0,"amount":253.5})",
                 150000)
        + "]}}";
    genuine(state, body, ApiResultOfStockTranDto::fullType());
}

void GenuineSparseInvoiceRows(benchmark::State &state)
{
    static const std::string body = R"({"status":{"success":true},"totalCount":60000,"items":[)"
        + joined(R"({"id":"3a0f6c2e-9d41-4c0b-8a57-000000000001","docNo":"ABC2024000000001",)"
                 R"("status":20,"total":118.0,"actName":"Deniz Lojistik A.Ş."})",
                 60000)
        + "]}";
    genuine(state, body, ApiResultWithTotalAmountPagedOfInvoiceDto::fullType());
}

// One key of the widest record: 200,000 invoice rows of an id each.
void GenuineInvoiceRowsOfAnIdEach(benchmark::State &state)
{
    static const std::string body = R"({"status":{"success":true},"totalCount":200000,"items":[)"
        + joined(R"({"id":"3a0f6c2e-9d41-4c0b-8a57-000000000001"})", 200000) + "]}";
    genuine(state, body, ApiResultWithTotalAmountPagedOfInvoiceDto::fullType());
}

} // namespace

BENCHMARK(HostileEmptyArraysAsActRows)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(HostileEmptyObjectsAsActRows)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(HostileNumbersAsRawData)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(HostileEmptyTextsAsAListOfTexts)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(HostileNestedArrayRecords)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(GenuineInvoiceSchemasWithRows)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GenuineStockMovements)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(GenuineSparseStockMovements)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GenuineSparseInvoiceRows)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(GenuineInvoiceRowsOfAnIdEach)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
