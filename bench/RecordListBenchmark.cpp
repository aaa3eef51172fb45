// Reading and writing a large list of a wide record through the registry, beside a plain parse
// and serialization of the same bytes. The reads and writes also give their time as a multiple
// of the plain step, timed once beside each run so that a change of the machine's load falls on
// both alike.

#include "api/records/framework/CountryModel.h"
#include "api/serialization/List.h"
#include "api/serialization/Serializers.h"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <chrono>
#include <string>

namespace {

using namespace brantel::api;
using Clock = std::chrono::steady_clock;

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
        seconds += secondsOf(step);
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

} // namespace

BENCHMARK(ParseOnly)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseAndReadRecords)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SerializeOnly)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteRecordsAndSerialize)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
