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
#include <cstdint>

namespace brantel::api {

namespace {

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

// What make_shared takes of the heap beside the data: its counts and the allocator's header.
constexpr std::size_t sharedBlockOverhead = 32;

RecordLayout::RecordLayout(std::string_view wireName, std::type_index type, std::size_t dataSize,
                           std::span<const FieldInfo> fields, SlotOf slotOf, DataOf dataOf,
                           Make make)
    : m_wireName(wireName)
    , m_fullType(std::string(wireName))
    , m_cost(dataSize + sharedBlockOverhead)
    , m_fields(fields)
    , m_slotOf(slotOf)
    , m_serializer(std::make_unique<LayoutSerializer>(*this, type, dataOf, make))
{
    m_types.reserve(fields.size());
    m_keys.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        m_types.push_back(FullType::parse(fields[i].type));
        m_keys.emplace_back(fields[i].key, i);
        m_hasRequired = m_hasRequired || (fields[i].flags & FieldInfo::Required);
    }
    std::sort(m_keys.begin(), m_keys.end());
}

std::size_t RecordLayout::indexOf(std::string_view key) const
{
    const auto it
        = std::lower_bound(m_keys.begin(), m_keys.end(), key,
                           [](const auto &entry, std::string_view k) { return entry.first < k; });
    return it != m_keys.end() && it->first == key ? it->second : noField;
}

RecordLayout::~RecordLayout() = default;

bool RecordLayout::equal(const void *a, const void *b) const
{
    if (a == b)
        return true;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_fields[i].ops->equal(m_slotOf(a, i), m_slotOf(b, i)))
            return false;
    }
    return true;
}

std::int64_t RecordLayout::hash(const void *data) const
{
    std::uint32_t h = 0;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        h = hashCombine(h, m_fields[i].ops->hash(m_slotOf(data, i)));
    return hashFinish(h);
}

std::string RecordLayout::text(const void *data) const
{
    RecordTextForm form(m_wireName);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const FieldInfo &field = m_fields[i];
        const void *slot = m_slotOf(data, i);
        if (!field.ops->present(slot))
            continue;
        if (field.flags & FieldInfo::Secret)
            form.addMask(field.printName);
        else
            field.ops->text(form, field.printName, slot);
    }
    return form.finish();
}

void RecordLayout::write(const Registry &registry, const void *data, boost::json::object &out) const
{
    out.reserve(out.size() + m_fields.size());
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const void *slot = m_slotOf(data, i);
        if (m_fields[i].ops->present(slot))
            m_fields[i].ops->write(registry, slot, m_types[i], m_fields[i].key, out);
    }
}

void RecordLayout::writeText(const Registry &registry, const void *data, std::string &out) const
{
    out += '{';
    bool first = true;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const void *slot = m_slotOf(data, i);
        if (!m_fields[i].ops->present(slot))
            continue;
        if (!first)
            out += ',';
        first = false;
        jsontext::appendString(out, m_fields[i].key);
        out += ':';
        m_fields[i].ops->writeText(registry, slot, m_types[i], out);
    }
    out += '}';
}

void RecordLayout::read(const Registry &registry, const RecordEntries &entries, void *data) const
{
    ReadBudget::charge(m_cost);
    const std::size_t count = m_fields.size();
    // A bit a field, on the stack for records of up to 256 fields.
    std::array<std::uint64_t, 4> inlineSeen {};
    std::vector<std::uint64_t> heapSeen;
    std::uint64_t *seen = inlineSeen.data();
    if (m_hasRequired && count > inlineSeen.size() * 64) {
        heapSeen.assign((count + 63) / 64, 0);
        seen = heapSeen.data();
    }
    std::size_t next = 0;
    entries.forEach([&](std::string_view key, const boost::json::value &value) {
        // Members mostly arrive in declared order: the field after the last one is tried first.
        const std::size_t i = next < count && m_fields[next].key == key ? next : indexOf(key);
        if (i == noField)
            return;
        next = i + 1;
        if (value.is_null()) {
            if (entries.nullIsAValue() && !m_types[i].isNullable())
                throw TypeError("Expected a value of " + m_types[i].text() + " for "
                                + std::string(key) + " of " + std::string(m_wireName)
                                + ", not null");
            return;
        }
        // The slot belongs to data that the caller made and still owns mutably.
        void *slot = const_cast<void *>(m_slotOf(data, i));
        m_fields[i].ops->read(registry, value, m_types[i], slot);
        if (m_hasRequired)
            seen[i / 64] |= std::uint64_t(1) << (i % 64);
    });
    if (!m_hasRequired)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        const FieldInfo &field = m_fields[i];
        if ((field.flags & FieldInfo::Required) && !(seen[i / 64] & (std::uint64_t(1) << (i % 64))))
            throw MissingFieldError(m_wireName, field.key);
    }
}

} // namespace brantel::api
