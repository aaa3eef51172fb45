// The money helpers an item form runs on every keystroke, beside printing the stored double's
// whole exact expansion, which is what they must agree with. Each also counts the heap blocks
// it takes a call ("allocs_per_call"), through malloc, which both operator new and Qt's
// containers reach.

#include "ui_kit/format/AmountInWords.h"
#include "ui_kit/format/FixedPoint.h"
#include "ui_kit/format/LineTotal.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <charconv>
#include <cstddef>
#include <vector>

extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
}

namespace {
std::atomic<long> heapBlocks {0};
} // namespace

// The C library's allocator behind a count.
extern "C" void *malloc(std::size_t size)
{
    heapBlocks.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void *calloc(std::size_t count, std::size_t size)
{
    heapBlocks.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
extern "C" void *realloc(void *block, std::size_t size)
{
    heapBlocks.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}

namespace {

// Counts the heap blocks taken while the benchmark runs, per iteration.
class BlockCount
{
public:
    explicit BlockCount(benchmark::State &state)
        : m_state(state)
        , m_start(heapBlocks.load())
    {
    }
    ~BlockCount()
    {
        m_state.counters["allocs_per_call"]
            = double(heapBlocks.load() - m_start) / double(m_state.iterations());
    }

private:
    benchmark::State &m_state;
    long m_start;
};

// Totals past 2^53 / 100, where the hundredths no longer fit a double's mantissa.
std::vector<double> largeAmounts()
{
    std::vector<double> values;
    for (int i = 0; i < 256; ++i)
        values.push_back(9.1e13 + i * 1.0e12 + 0.37);
    return values;
}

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
    const BlockCount blocks(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(brantel::round2(values[i++ % values.size()]));
}
BENCHMARK(Round2);

void Round2Large(benchmark::State &state)
{
    const auto values = largeAmounts();
    std::size_t i = 0;
    const BlockCount blocks(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(brantel::round2(values[i++ % values.size()]));
}
BENCHMARK(Round2Large);

void AmountInWords(benchmark::State &state)
{
    const auto values = amounts();
    std::size_t i = 0;
    const BlockCount blocks(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(brantel::amountInWordsTr(values[i++ % values.size()]));
}
BENCHMARK(AmountInWords);

// One line with discount, ÖTV and VAT, as the item form computes it on a keystroke.
void lineTotals(benchmark::State &state, const std::vector<double> &values)
{
    std::size_t i = 0;
    const BlockCount blocks(state);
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
void LineTotal(benchmark::State &state)
{
    lineTotals(state, amounts());
}
BENCHMARK(LineTotal);
void LineTotalLarge(benchmark::State &state)
{
    lineTotals(state, largeAmounts());
}
BENCHMARK(LineTotalLarge);

} // namespace

BENCHMARK_MAIN();
