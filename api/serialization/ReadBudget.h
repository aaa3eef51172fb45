#pragma once

#include <boost/json/memory_resource.hpp>

#include <cstddef>

namespace brantel::api {

// What one answer's read may take of the heap, all of it: the parse's arena and stack, the
// records, the collections, the texts and the raw JSON made from it. Each is charged as it is
// made, and the read fails with a FormatError once the budget is spent, so a hostile body stops
// at the bound instead of after it. A budget covers the reads on its thread while it lives;
// reads outside any budget are not charged.
class ReadBudget final
{
public:
    explicit ReadBudget(std::size_t bytes);
    ~ReadBudget();
    ReadBudget(const ReadBudget &) = delete;
    ReadBudget &operator=(const ReadBudget &) = delete;

    // Charges the budget of this thread's current read, if there is one.
    static void charge(std::size_t bytes);

    // The heap, charging each block it hands out to the current read's budget: the upstream
    // of a parse's arena and the parser's own stack.
    static boost::json::memory_resource *heap();
    // What heap() holds now, on every thread: nothing once each block it gave is back.
    static std::size_t heapBytesInUse();

    std::size_t limit() const { return m_limit; }
    std::size_t spent() const { return m_spent; }

private:
    std::size_t m_limit;
    std::size_t m_spent = 0;
    ReadBudget *m_outer;
};

// What a heap block of that many bytes takes with the allocator's header.
constexpr std::size_t heapBlockBytes(std::size_t bytes)
{
    return bytes + 16;
}

// What a std::string of that length takes of the heap beyond its own size.
constexpr std::size_t textHeapBytes(std::size_t length)
{
    return length > 15 ? heapBlockBytes(length + 1) : 0;
}

} // namespace brantel::api
