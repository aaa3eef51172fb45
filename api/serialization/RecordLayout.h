#pragma once

#include "api/serialization/FieldOps.h"
#include "api/serialization/FullType.h"
#include "api/serialization/PackedFields.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace brantel::api {

class RecordEntries;
class Serializer;

// One field of a record as the shared record code sees it.
struct FieldInfo
{
    // Required: a text that must hold a value (a required list is empty when absent instead).
    // Secret: the text form prints a mask.
    enum Flag : unsigned { Required = 1, Secret = 2 };

    std::string_view key;
    std::string_view printName;
    // The full type named in read errors, as FullType::parse reads it.
    std::string_view type;
    const FieldOps *ops;
    unsigned flags = 0;
};

// A record kind described by its fields: equality, hash code, text form, JSON writer and reader
// and the registry entry of every generated record run here, on a table of fields, instead of
// in code of their own. A record is kept packed: the "packed" arguments are PackedFields::block()
// of a record. A read makes the packed block straight away; a builder fills data with a slot for
// every field, reached through slotOf, and packs it.
class RecordLayout final
{
public:
    using SlotOf = const void *(*)(const void *data, std::size_t index);
    // The packed fields of the record held in a std::any, or null for another value.
    using DataOf = const void *(*)(const std::any &value);
    // Reads the packed fields and wraps them in a record.
    using Make = std::any (*)(const RecordLayout &layout, const Registry &registry,
                              const RecordEntries &entries);

    RecordLayout(std::string_view wireName, std::type_index type, std::span<const FieldInfo> fields,
                 SlotOf slotOf, DataOf dataOf, Make make);
    ~RecordLayout();
    RecordLayout(const RecordLayout &) = delete;
    RecordLayout &operator=(const RecordLayout &) = delete;

    std::string_view wireName() const { return m_wireName; }
    const FullType &fullType() const { return m_fullType; }
    const Serializer &serializer() const { return *m_serializer; }
    std::span<const FieldInfo> fields() const { return m_fields; }

    bool equal(const void *packedA, const void *packedB) const;
    std::int64_t hash(const void *packed) const;
    std::string text(const void *packed) const;
    // Keys in declared order; absent fields are left out.
    void write(const Registry &registry, const void *packed, boost::json::object &out) const;
    // The JSON text of write's object appended to out.
    void writeText(const Registry &registry, const void *packed, std::string &out) const;
    // The fields the entries give and the slots that always hold a value, read into a block
    // of their own; unknown keys are skipped, and so are null members of an object. A null in
    // an array fails for a field that may not be absent. A required text without a value fails
    // as build would. Failures come in the entries' order, as a read of one entry after the
    // other would meet them. Charges the block to the read's budget.
    PackedFields read(const Registry &registry, const RecordEntries &entries) const;
    // The present slots of data moved into one block of their size; data keeps moved-from
    // slots. Charges the block to the read's budget.
    PackedFields pack(void *data) const;

private:
    friend class PackedFields;
    static constexpr std::size_t noField = static_cast<std::size_t>(-1);
    std::size_t indexOf(std::string_view key) const;
    // The same, for a key that mostly belongs to one of the fields from next on.
    std::size_t indexAfter(std::size_t next, std::string_view key) const;
    // The slot of a packed record's field, a slot without a value when it is not kept.
    const void *slotIn(const void *packed, std::size_t index) const;
    // A block for the fields whose bit mask has set, each slot made by place(index, ops, at)
    // and, once the block holds it, given to fill(index, ops, at).
    template<class Place, class Fill>
    PackedFields makeBlock(const std::uint64_t *mask, Place &&place, Fill &&fill) const;

    std::string_view m_wireName;
    FullType m_fullType;
    std::span<const FieldInfo> m_fields;
    // Mask words a record of this kind has, the fields whose slot always holds a value and the
    // required ones.
    std::size_t m_words;
    std::vector<std::uint64_t> m_alwaysHeld;
    std::vector<std::uint64_t> m_required;
    // The bytes of all the fields' slots laid out in field order.
    std::size_t m_slotBytes = 0;
    std::vector<FullType> m_types;
    // Each field's key as the text writer puts it after a member: a comma, the quoted key and
    // a colon.
    std::vector<std::string> m_keyTexts;
    // The fields' keys in sorted order with their index, for members out of declared order.
    std::vector<std::pair<std::string_view, std::size_t>> m_keys;
    SlotOf m_slotOf;
    std::unique_ptr<const Serializer> m_serializer;
};

} // namespace brantel::api
