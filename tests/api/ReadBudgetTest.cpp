#include "api/serialization/ReadBudget.h"
#include "api/serialization/FormatError.h"

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace brantel::api;

// Every block comes back whole whatever size and alignment the caller gives back with it: what
// the heap holds returns to what it held, blocks of odd sizes and of any alignment are aligned
// and usable to their last byte, and each is charged at least its size.
TEST(ReadBudgetHeap, GivesBackEveryBlockWhateverSizeTheCallerFreesWith)
{
    boost::json::memory_resource *heap = ReadBudget::heap();
    const std::size_t before = ReadBudget::heapBytesInUse();

    struct Block
    {
        void *at;
        std::size_t bytes;
        std::size_t alignment;
    };
    std::vector<Block> blocks;
    {
        const ReadBudget budget(std::size_t(1) << 30);
        std::size_t charged = 0;
        for (const std::size_t bytes : {1u, 3u, 17u, 33u, 1000u, 4097u, 65537u})
            for (const std::size_t alignment : {1u, 2u, 8u, 16u, 32u, 64u, 256u, 4096u}) {
                void *at = heap->allocate(bytes, alignment);
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignment, 0u)
                    << bytes << " bytes aligned to " << alignment;
                std::memset(at, 0xa5, bytes);
                blocks.push_back({at, bytes, alignment});
                charged += bytes;
                EXPECT_GE(budget.spent(), charged);
            }
    }
    EXPECT_GT(ReadBudget::heapBytesInUse(), before);

    // Given back as Boost.JSON's arena does, short of what it asked for, and with sizes and
    // alignments that were never asked for.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block &b = blocks[i];
        const std::size_t claimed = i % 3 == 0 ? 0 : i % 3 == 1 ? b.bytes / 2 : b.bytes + 32;
        heap->deallocate(b.at, claimed, i % 2 ? 1 : b.alignment);
    }
    EXPECT_EQ(ReadBudget::heapBytesInUse(), before);
}

// A parse's arena over the heap hands back all it took once it is let go, though it frees its
// blocks with the sizes of what it keeps in them rather than of what it asked for.
TEST(ReadBudgetHeap, AnArenaOverItGivesBackAllItTook)
{
    const std::size_t before = ReadBudget::heapBytesInUse();
    std::string body = "[";
    for (int i = 0; i < 20000; ++i)
        body += (i ? ",{\"name\":\"" : "{\"name\":\"") + std::string(i % 40, 'x')
            + "\",\"n\":" + std::to_string(i) + "}";
    body += "]";
    {
        const ReadBudget budget(std::size_t(1) << 30);
        boost::json::monotonic_resource arena(1024, boost::json::storage_ptr(ReadBudget::heap()));
        const boost::json::value json = boost::json::parse(body, &arena);
        EXPECT_EQ(json.as_array().size(), 20000u);
        EXPECT_GT(ReadBudget::heapBytesInUse(), before + body.size());
        EXPECT_GE(budget.spent(), ReadBudget::heapBytesInUse() - before);
    }
    EXPECT_EQ(ReadBudget::heapBytesInUse(), before);
}

// The memory resource's contract: one heap, equal to itself only; a block the budget cannot
// pay for is refused with the read's error and takes nothing.
TEST(ReadBudgetHeap, KeepsTheMemoryResourceContract)
{
    boost::json::memory_resource *heap = ReadBudget::heap();
    EXPECT_EQ(heap, ReadBudget::heap());
    EXPECT_TRUE(heap->is_equal(*heap));
    boost::json::monotonic_resource other;
    EXPECT_FALSE(heap->is_equal(other));
    EXPECT_FALSE(other.is_equal(*heap));

    const std::size_t before = ReadBudget::heapBytesInUse();
    {
        const ReadBudget budget(1000);
        void *fits = heap->allocate(100, 8);
        EXPECT_THROW(heap->allocate(1000, 64), FormatError);
        heap->deallocate(fits, 100, 8);
    }
    EXPECT_EQ(ReadBudget::heapBytesInUse(), before);
}
