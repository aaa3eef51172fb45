#include "LiveAllocations.h"

#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t Capacity = 4096;

void *g_blocks[Capacity];
std::size_t g_blockCount = 0;
bool g_recording = false;
bool g_overflowed = false;

void watch(void *block)
{
    if (g_blockCount == Capacity) {
        g_overflowed = true;
        return;
    }
    g_blocks[g_blockCount++] = block;
}

void unwatch(void *block)
{
    for (std::size_t i = 0; i < g_blockCount; ++i) {
        if (g_blocks[i] == block) {
            g_blocks[i] = nullptr;
            return;
        }
    }
}

} // namespace

void *operator new(std::size_t size)
{
    void *block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    if (g_recording)
        watch(block);
    return block;
}

void operator delete(void *block) noexcept
{
    if (block)
        unwatch(block);
    std::free(block);
}

void operator delete(void *block, std::size_t) noexcept
{
    operator delete(block);
}

LiveAllocations::LiveAllocations()
{
    g_blockCount = 0;
    g_overflowed = false;
    g_recording = true;
}

LiveAllocations::~LiveAllocations()
{
    g_recording = false;
    g_blockCount = 0;
}

void LiveAllocations::stopRecording()
{
    g_recording = false;
}

std::size_t LiveAllocations::count() const
{
    std::size_t live = 0;
    for (std::size_t i = 0; i < g_blockCount; ++i) {
        if (g_blocks[i])
            ++live;
    }
    return live;
}

bool LiveAllocations::overflowed() const
{
    return g_overflowed;
}
