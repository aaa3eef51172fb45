// Reading and writing a large list of a wide record through the registry, beside a plain parse
// and serialization of the same bytes.

#include "api/records/framework/CountryModel.h"
#include "api/serialization/List.h"
#include "api/serialization/Serializers.h"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <string>

namespace {

using namespace brantel::api;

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
    for (auto _ : state) {
        const auto countries
            = registry.readValue<List<CountryModel>>(boost::json::parse(text), countryListType());
        benchmark::DoNotOptimize(countries);
    }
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
    const List<CountryModel> countries = *registry.readValue<List<CountryModel>>(
        boost::json::parse(countriesJson(static_cast<int>(state.range(0)))), countryListType());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            boost::json::serialize(registry.writeValue(countries, countryListType())));
}

} // namespace

BENCHMARK(ParseOnly)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseAndReadRecords)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SerializeOnly)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteRecordsAndSerialize)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
