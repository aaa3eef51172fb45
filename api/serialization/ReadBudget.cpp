#include "api/serialization/ReadBudget.h"

#include "api/serialization/FormatError.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <new>
#include <string>

namespace brantel::api {

namespace {

thread_local ReadBudget *currentBudget = nullptr;

// Each block is freed with exactly what it was taken with, kept in front of it: a caller's own
// size and alignment on the way back are not trusted (Boost.JSON's arena gives back its blocks with
// the size of what it keeps in them, not of what it asked for).
class ChargedHeap final : public boost::json::memory_resource
{
public:
    std::size_t bytesInUse() const { return m_inUse.load(std::memory_order_relaxed); }

private:
    // Kept right before the block, in a front of one alignment, which keeps the block aligned.
    struct Taken
    {
        std::size_t bytes;
        std::size_t alignment;
    };
    static_assert(sizeof(Taken) <= alignof(std::max_align_t));

    static bool overAligned(std::size_t alignment)
    {
        return alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    }

    void *do_allocate(std::size_t bytes, std::size_t alignment) override
    {
        const std::size_t front = std::max(alignment, alignof(std::max_align_t));
        if (bytes > std::numeric_limits<std::size_t>::max() - front)
            throw std::bad_alloc();
        const std::size_t total = front + bytes;
        ReadBudget::charge(heapBlockBytes(total));
        char *taken = static_cast<char *>(overAligned(front)
                                              ? ::operator new(total, std::align_val_t(front))
                                              : ::operator new(total));
        char *block = taken + front;
        ::new (block - sizeof(Taken)) Taken {total, front};
        m_inUse.fetch_add(total, std::memory_order_relaxed);
        return block;
    }
    void do_deallocate(void *block, std::size_t, std::size_t) override
    {
        const Taken taken
            = *std::launder(reinterpret_cast<Taken *>(static_cast<char *>(block) - sizeof(Taken)));
        m_inUse.fetch_sub(taken.bytes, std::memory_order_relaxed);
        // Unsized: clang does not declare the sized forms without -fsized-deallocation.
        char *start = static_cast<char *>(block) - taken.alignment;
        if (overAligned(taken.alignment))
            ::operator delete(start, std::align_val_t(taken.alignment));
        else
            ::operator delete(start);
    }
    bool do_is_equal(const memory_resource &other) const noexcept override
    {
        return this == &other;
    }

    std::atomic<std::size_t> m_inUse {0};
};

ChargedHeap &chargedHeap()
{
    static ChargedHeap heap;
    return heap;
}

} // namespace

ReadBudget::ReadBudget(std::size_t bytes)
    : m_limit(bytes)
    , m_outer(currentBudget)
{
    currentBudget = this;
}

ReadBudget::~ReadBudget()
{
    currentBudget = m_outer;
}

void ReadBudget::charge(std::size_t bytes)
{
    ReadBudget *budget = currentBudget;
    if (!budget)
        return;
    budget->m_spent += bytes;
    if (budget->m_spent > budget->m_limit)
        throw FormatError("The answer would take more than " + std::to_string(budget->m_limit)
                          + " bytes to read");
}

boost::json::memory_resource *ReadBudget::heap()
{
    return &chargedHeap();
}

std::size_t ReadBudget::heapBytesInUse()
{
    return chargedHeap().bytesInUse();
}

} // namespace brantel::api
