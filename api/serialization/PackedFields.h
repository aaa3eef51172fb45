#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace brantel::api {

class RecordLayout;

// A record's fields as it keeps them: only the slots that hold a value, one after another behind
// a bit a field, so that a record takes what it holds rather than a slot for each field it could
// hold. Made once by RecordLayout::pack and never changed; copies share it.
class PackedFields final
{
public:
    PackedFields() noexcept = default;
    PackedFields(const PackedFields &other) noexcept
        : m_block(other.m_block)
    {
        if (m_block)
            m_block->refs.fetch_add(1, std::memory_order_relaxed);
    }
    PackedFields(PackedFields &&other) noexcept
        : m_block(other.m_block)
    {
        other.m_block = nullptr;
    }
    PackedFields &operator=(const PackedFields &other) noexcept
    {
        PackedFields copy(other);
        swap(copy);
        return *this;
    }
    PackedFields &operator=(PackedFields &&other) noexcept
    {
        PackedFields taken(static_cast<PackedFields &&>(other));
        swap(taken);
        return *this;
    }
    ~PackedFields() { reset(); }

    explicit operator bool() const { return m_block != nullptr; }
    bool sameAs(const PackedFields &other) const { return m_block == other.m_block; }
    // What RecordLayout works on.
    const void *block() const { return m_block; }
    void reset() noexcept
    {
        if (m_block && m_block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            release(m_block);
        m_block = nullptr;
    }

    // The field's slot, or a slot without a value when the record does not hold the field.
    template<class Slot> const Slot &get(std::size_t index) const
    {
        if (const void *slot = find(m_block, index))
            return *static_cast<const Slot *>(slot);
        static const Slot absent {};
        return absent;
    }

    // Calls f(index, slot) for each field the block holds, in field order.
    template<class F> static void forEachHeld(const void *block, F &&f)
    {
        if (!block)
            return;
        const auto *held = static_cast<const Block *>(block);
        const std::uint64_t *bits = held->mask();
        const std::uint32_t *offsets = held->offsets();
        std::size_t rank = 0;
        for (std::size_t word = 0; word < held->words; ++word) {
            for (std::uint64_t rest = bits[word]; rest; rest &= rest - 1) {
                const std::size_t index = word * 64 + std::countr_zero(rest);
                f(index,
                  static_cast<const void *>(reinterpret_cast<const std::byte *>(held)
                                            + offsets[rank++]));
            }
        }
    }

    // The slot of the field in a block, or null when it holds no value there.
    static const void *find(const void *block, std::size_t index)
    {
        return block ? static_cast<const Block *>(block)->find(index) : nullptr;
    }

private:
    friend class RecordLayout;

    // Followed by a mask word for each 64 fields, the offset of each held slot from the block's
    // start, and the slots.
    struct Block
    {
        std::atomic<std::uint32_t> refs;
        std::uint32_t words;
        const RecordLayout *layout;

        const std::uint64_t *mask() const
        {
            return reinterpret_cast<const std::uint64_t *>(this + 1);
        }
        const std::uint32_t *offsets() const
        {
            return reinterpret_cast<const std::uint32_t *>(mask() + words);
        }
        const void *find(std::size_t index) const
        {
            const std::size_t word = index / 64;
            if (word >= words)
                return nullptr;
            const std::uint64_t *bits = mask();
            const std::uint64_t bit = std::uint64_t(1) << (index % 64);
            if (!(bits[word] & bit))
                return nullptr;
            std::size_t rank = std::popcount(bits[word] & (bit - 1));
            for (std::size_t w = 0; w < word; ++w)
                rank += std::popcount(bits[w]);
            return reinterpret_cast<const std::byte *>(this) + offsets()[rank];
        }
    };
    static_assert(sizeof(Block) % alignof(std::uint64_t) == 0);

    explicit PackedFields(Block *block) noexcept
        : m_block(block)
    {
    }
    void swap(PackedFields &other) noexcept
    {
        Block *mine = m_block;
        m_block = other.m_block;
        other.m_block = mine;
    }
    static void release(Block *block) noexcept;

    Block *m_block = nullptr;
};

} // namespace brantel::api
