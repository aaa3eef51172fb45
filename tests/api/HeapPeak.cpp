/*
 * Replaces the global operator new and delete to keep a count of live heap bytes and its peak. A
 * HeapPeak sets the peak back to the live count when it is made, and grown() tells how far the
 * peak has risen since. The counters belong to the whole process, so other threads count too, and
 * a second HeapPeak resets the peak for the first.
 */
#include "tests/api/HeapPeak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> liveBytes {0};
std::atomic<std::size_t> peakBytes {0};

void *counted(std::size_t size)
{
    // malloc(0) may return null, which would look like a failure here.
    void *block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    // Counts the usable size, which uncounted can ask for again, so both sides move by the same
    // number.
    const std::size_t live = liveBytes += malloc_usable_size(block);
    std::size_t peak = peakBytes.load();
    // A failed exchange reloads peak, so the loop ends once another thread has stored a higher
    // one.
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) { }
    return block;
}

void uncounted(void *block) noexcept
{
    if (!block)
        return;
    liveBytes -= malloc_usable_size(block);
    std::free(block);
}

} // namespace

void *operator new(std::size_t size)
{
    return counted(size);
}

void *operator new[](std::size_t size)
{
    return counted(size);
}

void operator delete(void *block) noexcept
{
    uncounted(block);
}

void operator delete[](void *block) noexcept
{
    uncounted(block);
}

void operator delete(void *block, std::size_t) noexcept
{
    uncounted(block);
}

void operator delete[](void *block, std::size_t) noexcept
{
    uncounted(block);
}

namespace brantel::api::test {

HeapPeak::HeapPeak()
    : m_start(liveBytes.load())
{
    peakBytes = m_start;
}

std::size_t HeapPeak::grown() const
{
    return peakBytes.load() - m_start;
}

} // namespace brantel::api::test
