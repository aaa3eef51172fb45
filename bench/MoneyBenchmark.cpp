// The money helpers an item form runs on every keystroke, beside printing the stored double's
// whole exact expansion, which is what they must agree with.

#include "ui_kit/format/AmountInWords.h"
#include "ui_kit/format/FixedPoint.h"
#include "ui_kit/format/LineTotal.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <vector>

namespace {

std::vector<double> amounts()
{
    std::vector<double> values;
    for (int i = 0; i < 256; ++i)
        values.push_back(i * 37.1234567 + 0.005 * (i % 3));
    return values;
}

void ExactExpansion(benchmark::State &state)
{
    const auto values = amounts();
    std::array<char, 1400> buffer;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto result
            = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                            values[i++ % values.size()], std::chars_format::fixed, 1074);
        benchmark::DoNotOptimize(result.ptr);
    }
}
BENCHMARK(ExactExpansion);

void FixedPointTextTwoDecimals(benchmark::State &state)
{
    const auto values = amounts();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(brantel::fixedPointText(values[i++ % values.size()], 2));
}
BENCHMARK(FixedPointTextTwoDecimals);

void Round2(benchmark::State &state)
{
    const auto values = amounts();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(brantel::round2(values[i++ % values.size()]));
}
BENCHMARK(Round2);

void AmountInWords(benchmark::State &state)
{
    const auto values = amounts();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(brantel::amountInWordsTr(values[i++ % values.size()]));
}
BENCHMARK(AmountInWords);

// One line with discount, ÖTV and VAT, as the item form computes it on a keystroke.
void LineTotal(benchmark::State &state)
{
    const auto values = amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        brantel::LineTotalInput item;
        item.quantity = 3;
        item.unitPrice = values[i++ % values.size()];
        item.discountPercent = 0.125;
        item.otvPercent = 0.2;
        item.vatPercent = 0.2;
        benchmark::DoNotOptimize(brantel::calculateLineTotal(item));
    }
}
BENCHMARK(LineTotal);

} // namespace

BENCHMARK_MAIN();
