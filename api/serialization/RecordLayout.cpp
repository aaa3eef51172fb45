#include "api/serialization/RecordLayout.h"

#include "api/serialization/JsonText.h"
#include "api/serialization/MissingFieldError.h"
#include "api/serialization/ReadBudget.h"
#include "api/serialization/RecordEntries.h"
#include "api/serialization/StructuredSerializer.h"
#include "api/serialization/TypeError.h"
#include "api/value/RecordTextForm.h"
#include "api/value/ValueHash.h"

#include <boost/json/object.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace brantel::api {

namespace {

// An alignment is a power of two: no division for each slot.
constexpr std::size_t alignUp(std::size_t at, std::size_t to)
{
    return (at + to - 1) & ~(to - 1);
}

class LayoutSerializer final : public StructuredSerializer
{
public:
    LayoutSerializer(const RecordLayout &layout, std::type_index type, RecordLayout::DataOf dataOf,
                     RecordLayout::Make make)
        : m_layout(layout)
        , m_type(type)
        , m_dataOf(dataOf)
        , m_make(make)
    {
    }

    std::string_view wireName() const override { return m_layout.wireName(); }
    std::vector<std::type_index> types() const override { return {m_type}; }

    void serialize(const Registry &registry, const std::any &value, const FullType &,
                   boost::json::object &out) const override
    {
        const void *data = m_dataOf(value);
        if (!data)
            throw TypeError("Expected a " + std::string(m_layout.wireName()) + " record");
        m_layout.write(registry, data, out);
    }

    bool writeText(const Registry &registry, const std::any &value, const FullType &,
                   std::string &out) const override
    {
        const void *data = m_dataOf(value);
        if (!data)
            throw TypeError("Expected a " + std::string(m_layout.wireName()) + " record");
        m_layout.writeText(registry, data, out);
        return true;
    }

    std::any deserialize(const Registry &registry, const RecordEntries &entries,
                         const FullType &) const override
    {
        return m_make(m_layout, registry, entries);
    }

private:
    const RecordLayout &m_layout;
    std::type_index m_type;
    RecordLayout::DataOf m_dataOf;
    RecordLayout::Make m_make;
};

} // namespace

RecordLayout::RecordLayout(std::string_view wireName, std::type_index type,
                           std::span<const FieldInfo> fields, SlotOf slotOf, DataOf dataOf,
                           Make make)
    : m_wireName(wireName)
    , m_fullType(std::string(wireName))
    , m_fields(fields)
    , m_words((fields.size() + 63) / 64)
    , m_slotOf(slotOf)
    , m_serializer(std::make_unique<LayoutSerializer>(*this, type, dataOf, make))
{
    m_types.reserve(fields.size());
    m_keyTexts.reserve(fields.size());
    m_keys.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        m_types.push_back(FullType::parse(fields[i].type));
        std::string keyText(1, ',');
        jsontext::appendString(keyText, fields[i].key);
        keyText += ':';
        m_keyTexts.push_back(std::move(keyText));
        m_keys.emplace_back(fields[i].key, i);
    }
    std::sort(m_keys.begin(), m_keys.end());
    m_alwaysHeld.assign(m_words, 0);
    m_required.assign(m_words, 0);
    // No row's slots, laid out in field order, take more than all of them do.
    for (const FieldInfo &field : fields)
        m_slotBytes = alignUp(m_slotBytes, field.ops->align) + field.ops->size;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::uint64_t bit = std::uint64_t(1) << (i % 64);
        if (fields[i].ops->present(fields[i].ops->absent))
            m_alwaysHeld[i / 64] |= bit;
        if (fields[i].flags & FieldInfo::Required)
            m_required[i / 64] |= bit;
    }
}

std::size_t RecordLayout::indexOf(std::string_view key) const
{
    const auto it
        = std::lower_bound(m_keys.begin(), m_keys.end(), key,
                           [](const auto &entry, std::string_view k) { return entry.first < k; });
    return it != m_keys.end() && it->first == key ? it->second : noField;
}

std::size_t RecordLayout::indexAfter(std::size_t next, std::string_view key) const
{
    // Members that arrive in declared order leave out a few fields between them at most: the
    // next fields are tried, the length before the bytes, before a search of all keys.
    const std::size_t end = std::min(m_fields.size(), next + 8);
    for (std::size_t i = next; i < end; ++i) {
        if (m_fields[i].key == key)
            return i;
    }
    return indexOf(key);
}

RecordLayout::~RecordLayout() = default;

const void *RecordLayout::slotIn(const void *packed, std::size_t index) const
{
    const void *slot = PackedFields::find(packed, index);
    return slot ? slot : m_fields[index].ops->absent;
}

namespace {

// A bit a field, on the stack for records of up to 256 fields.
class FieldMask
{
public:
    explicit FieldMask(std::size_t words)
    {
        if (words > m_inline.size()) {
            m_heap.assign(words, 0);
            m_bits = m_heap.data();
        }
    }
    std::uint64_t *bits() { return m_bits; }

private:
    std::array<std::uint64_t, 4> m_inline {};
    std::vector<std::uint64_t> m_heap;
    std::uint64_t *m_bits = m_inline.data();
};

template<class F> void forEachBit(const std::uint64_t *bits, std::size_t words, F &&f)
{
    for (std::size_t word = 0; word < words; ++word) {
        for (std::uint64_t rest = bits[word]; rest; rest &= rest - 1)
            f(word * 64 + std::size_t(std::countr_zero(rest)));
    }
}

} // namespace

PackedFields RecordLayout::pack(void *data) const
{
    FieldMask held(m_words);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].ops->present(m_slotOf(data, i)))
            held.bits()[i / 64] |= std::uint64_t(1) << (i % 64);
    }
    return makeBlock(
        held.bits(),
        [&](std::size_t i, const FieldOps &ops, void *at) {
            // The slot belongs to data that the caller made and still owns mutably.
            ops.moveInto(const_cast<void *>(m_slotOf(data, i)), at);
        },
        [](std::size_t, const FieldOps &, void *) {});
}

template<class Place, class Fill>
PackedFields RecordLayout::makeBlock(const std::uint64_t *mask, Place &&place, Fill &&fill) const
{
    std::size_t held = 0;
    std::size_t slotBytes = 0;
    forEachBit(mask, m_words, [&](std::size_t i) {
        const FieldOps &ops = *m_fields[i].ops;
        slotBytes = alignUp(slotBytes, ops.align) + ops.size;
        ++held;
    });
    using Block = PackedFields::Block;
    const std::size_t slotsAt
        = alignUp(sizeof(Block) + m_words * sizeof(std::uint64_t) + held * sizeof(std::uint32_t),
                  alignof(std::max_align_t));
    const std::size_t bytes = slotsAt + slotBytes;
    ReadBudget::charge(heapBlockBytes(bytes));
    auto *raw = static_cast<std::byte *>(::operator new(bytes));
    auto *block = new (raw) Block {{1}, std::uint32_t(m_words), this};
    // The mask gains each slot once it is made, before it is filled, so that a slot that fails
    // to be made or filled leaves a block that holds the ones made, and is let go.
    auto *maskOut = reinterpret_cast<std::uint64_t *>(block + 1);
    std::fill(maskOut, maskOut + m_words, 0);
    PackedFields packed(block);
    auto *offsets = reinterpret_cast<std::uint32_t *>(maskOut + m_words);
    std::size_t at = slotsAt;
    std::size_t rank = 0;
    forEachBit(mask, m_words, [&](std::size_t i) {
        const FieldOps &ops = *m_fields[i].ops;
        at = alignUp(at, ops.align);
        offsets[rank++] = std::uint32_t(at);
        place(i, ops, static_cast<void *>(raw + at));
        maskOut[i / 64] |= std::uint64_t(1) << (i % 64);
        fill(i, ops, static_cast<void *>(raw + at));
        at += ops.size;
    });
    return packed;
}

namespace {

// The slots of a row read on the stack before its block is made; a wider row is read into its
// block.
constexpr std::size_t scratchBytes = 4096;

// The entries a record reads its fields from, in their order: the field and its value. On the
// stack for rows of the widest records (a full invoice row gives some sixty keys): a row that
// spilled to the heap paid for two allocations, and left the heap strewn with their holes.
class GivenFields
{
public:
    void add(std::size_t index, const boost::json::value &value)
    {
        if (m_count == inlineCount && m_heapIndex.empty()) {
            m_heapIndex.reserve(2 * inlineCount);
            m_heapValue.reserve(2 * inlineCount);
            m_heapIndex.assign(m_inlineIndex.begin(), m_inlineIndex.end());
            m_heapValue.assign(m_inlineValue.begin(), m_inlineValue.end());
        }
        if (!m_heapIndex.empty()) {
            m_heapIndex.push_back(std::uint32_t(index));
            m_heapValue.push_back(&value);
        } else {
            m_inlineIndex[m_count] = std::uint32_t(index);
            m_inlineValue[m_count] = &value;
        }
        ++m_count;
    }
    std::size_t size() const { return m_count; }
    // The fields and their values, k-th entry at k; good until the next add.
    const std::uint32_t *indices() const
    {
        return m_heapIndex.empty() ? m_inlineIndex.data() : m_heapIndex.data();
    }
    const boost::json::value *const *values() const
    {
        return m_heapValue.empty() ? m_inlineValue.data() : m_heapValue.data();
    }

private:
    // Indices and values apart, so that no padding doubles what the stack holds.
    static constexpr std::size_t inlineCount = 96;
    std::array<std::uint32_t, inlineCount> m_inlineIndex;
    std::array<const boost::json::value *, inlineCount> m_inlineValue;
    std::vector<std::uint32_t> m_heapIndex;
    std::vector<const boost::json::value *> m_heapValue;
    std::size_t m_count = 0;
};

} // namespace

PackedFields RecordLayout::read(const Registry &registry, const RecordEntries &entries) const
{
    // First which fields the entries give, so that the block is made once at its size; then the
    // values are read into its slots in the entries' order, and a failure met on the way (a key
    // the entries cannot give, a null where a value must be) comes where that order puts it.
    FieldMask held(m_words);
    GivenFields given;
    std::size_t nullFor = noField;
    std::exception_ptr entriesFailed;
    const std::size_t count = m_fields.size();
    // Whether each field given comes after the one before it, as members mostly arrive.
    bool inFieldOrder = true;
    std::size_t lastGiven = noField;
    try {
        std::size_t next = 0;
        entries.forEach([&](std::string_view key, const boost::json::value &value) {
            if (nullFor != noField)
                return;
            // Members mostly arrive in declared order: the field after the last one is tried
            // first.
            const std::size_t i
                = next < count && m_fields[next].key == key ? next : indexAfter(next + 1, key);
            if (i == noField)
                return;
            next = i + 1;
            if (value.is_null()) {
                if (entries.nullIsAValue() && !m_types[i].isNullable())
                    nullFor = i;
                return;
            }
            // A field given again, or before one given earlier.
            if (lastGiven != noField && lastGiven >= i)
                inFieldOrder = false;
            lastGiven = i;
            given.add(i, value);
            held.bits()[i / 64] |= std::uint64_t(1) << (i % 64);
        });
    } catch (...) {
        // Past a null that ends the read, the entries are not looked at.
        if (nullFor == noField)
            entriesFailed = std::current_exception();
    }
    std::uint64_t *mask = held.bits();
    std::size_t missing = noField;
    for (std::size_t word = 0; word < m_words; ++word) {
        // The first required text the entries leave out; its slot is made all the same.
        if (const std::uint64_t left = m_required[word] & ~mask[word]; left && missing == noField)
            missing = word * 64 + std::size_t(std::countr_zero(left));
        // A slot that is not optional always holds a value.
        mask[word] |= m_alwaysHeld[word];
    }
    const std::uint32_t *indices = given.indices();
    const boost::json::value *const *values = given.values();
    const std::size_t givenCount = given.size();
    // Fields given in their order are the block's slots in order, some always held among them.
    // Their values are read into slots on the stack laid out as the block's and moved into the
    // block made after them: a row's texts then lie before its block, in the order its write
    // meets them, which the write's walk through the rows is the faster for.
    PackedFields record;
    if (inFieldOrder && m_slotBytes <= scratchBytes) {
        alignas(std::max_align_t) std::byte scratch[scratchBytes];
        // Ends the slots made on the stack and not moved into the block, when a read or the
        // block's making fails.
        struct OnStack
        {
            const RecordLayout &layout;
            const std::uint64_t *mask;
            std::byte *slots;
            std::size_t made = 0;
            std::size_t moved = 0;
            ~OnStack()
            {
                if (moved == made)
                    return;
                std::size_t at = 0;
                std::size_t rank = 0;
                forEachBit(mask, layout.m_words, [&](std::size_t i) {
                    const FieldOps &ops = *layout.m_fields[i].ops;
                    at = alignUp(at, ops.align);
                    if (rank >= moved && rank < made)
                        ops.destroy(slots + at);
                    at += ops.size;
                    ++rank;
                });
            }
        } onStack {*this, mask, scratch};
        std::size_t at = 0;
        std::size_t next = 0;
        forEachBit(mask, m_words, [&](std::size_t i) {
            const FieldOps &ops = *m_fields[i].ops;
            at = alignUp(at, ops.align);
            ops.construct(scratch + at);
            ++onStack.made;
            if (next < givenCount && indices[next] == i)
                ops.read(registry, *values[next++], m_types[i], scratch + at);
            at += ops.size;
        });
        at = 0;
        record = makeBlock(
            mask,
            [&](std::size_t, const FieldOps &ops, void *to) {
                at = alignUp(at, ops.align);
                ops.moveInto(scratch + at, to);
                ops.destroy(scratch + at);
                ++onStack.moved;
                at += ops.size;
            },
            [](std::size_t, const FieldOps &, void *) {});
    } else {
        // Each field given is read into its slot once the block is made.
        record = makeBlock(
            mask, [](std::size_t, const FieldOps &ops, void *at) { ops.construct(at); },
            [](std::size_t, const FieldOps &, void *) {});
        auto *block = static_cast<const PackedFields::Block *>(record.block());
        for (std::size_t k = 0; k < givenCount; ++k) {
            // The block is new and this read's alone.
            void *slot = const_cast<void *>(block->find(indices[k]));
            m_fields[indices[k]].ops->read(registry, *values[k], m_types[indices[k]], slot);
        }
    }
    if (entriesFailed)
        std::rethrow_exception(entriesFailed);
    if (nullFor != noField)
        throw TypeError("Expected a value of " + m_types[nullFor].text() + " for "
                        + std::string(m_fields[nullFor].key) + " of " + std::string(m_wireName)
                        + ", not null");
    if (missing != noField)
        throw MissingFieldError(m_wireName, m_fields[missing].key);
    return record;
}

void PackedFields::release(Block *block) noexcept
{
    const std::span<const FieldInfo> fields = block->layout->m_fields;
    forEachHeld(block, [&](std::size_t i, const void *slot) {
        fields[i].ops->destroy(const_cast<void *>(slot));
    });
    block->~Block();
    ::operator delete(static_cast<void *>(block));
}

bool RecordLayout::equal(const void *a, const void *b) const
{
    if (a == b)
        return true;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_fields[i].ops->equal(slotIn(a, i), slotIn(b, i)))
            return false;
    }
    return true;
}

std::int64_t RecordLayout::hash(const void *data) const
{
    std::uint32_t h = 0;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        h = hashCombine(h, m_fields[i].ops->hash(slotIn(data, i)));
    return hashFinish(h);
}

// The text form and the writers go over the fields a record holds, which are its present ones.
std::string RecordLayout::text(const void *data) const
{
    RecordTextForm form(m_wireName);
    PackedFields::forEachHeld(data, [&](std::size_t i, const void *slot) {
        const FieldInfo &field = m_fields[i];
        if (field.flags & FieldInfo::Secret)
            form.addMask(field.printName);
        else
            field.ops->text(form, field.printName, slot);
    });
    return form.finish();
}

void RecordLayout::write(const Registry &registry, const void *data, boost::json::object &out) const
{
    // The slots held are the mask's bits: counted a word at a time, not a slot at a time.
    std::size_t held = 0;
    if (const auto *block = static_cast<const PackedFields::Block *>(data)) {
        for (std::size_t word = 0; word < block->words; ++word)
            held += std::size_t(std::popcount(block->mask()[word]));
    }
    out.reserve(out.size() + held);
    PackedFields::forEachHeld(data, [&](std::size_t i, const void *slot) {
        m_fields[i].ops->write(registry, slot, m_types[i], m_fields[i].key, out);
    });
}

void RecordLayout::writeText(const Registry &registry, const void *data, std::string &out) const
{
    out += '{';
    // The first member's key goes without its comma.
    std::size_t skip = 1;
    PackedFields::forEachHeld(data, [&](std::size_t i, const void *slot) {
        const std::string &keyText = m_keyTexts[i];
        out.append(keyText, skip);
        skip = 0;
        m_fields[i].ops->writeText(registry, slot, m_types[i], out);
    });
    out += '}';
}

} // namespace brantel::api
