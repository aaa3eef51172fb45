"""C++ emitter: one header per record and enum, record code in a few sources per domain."""

import zlib

DIRECT = {"bool": "bool", "int": "std::int64_t", "double": "double", "String": "std::string",
          "Json": "JsonValue"}
REGISTRY_SCALARS = {"DateTime": "DateTime", "Date": "Date"}
BY_VALUE = {"bool", "int", "double"}
COLLECTION_BUILDERS = {"List": "ListBuilder", "Set": "SetBuilder", "Map": "MapBuilder"}
RECORDS_PER_SOURCE = 16
# The shared operation tables of the scalar slots (api/serialization/FieldOps.h).
SCALAR_OPS = {("bool", False): "optionalBool", ("int", False): "optionalInt",
              ("double", False): "optionalDouble", ("String", False): "optionalString",
              ("String", True): "requiredString", ("DateTime", False): "optionalDateTime",
              ("Date", False): "optionalDate", ("Json", False): "optionalJson"}
OPS_TOKENS = {"<": "Of", ">": "End", ",": "And", "?": "Null", " ": ""}


def camel(text):
    return "".join(part[:1].upper() + part[1:] for part in text.replace("-", "_").split("_"))


def upper_first(text):
    return text[:1].upper() + text[1:]


def lower_first(text):
    return text[:1].lower() + text[1:]


class Emitter:
    def __init__(self, schema, registry_function="addGeneratedSerializers",
                 rest_function="addRestBuilderFactories"):
        self.schema = schema
        self.registry_function = registry_function
        self.rest_function = rest_function

    # ---- types

    def kind(self, t):
        if t.name in DIRECT:
            return "direct"
        if t.name in REGISTRY_SCALARS or t.name in self.schema.enums:
            return "plain"
        if t.name in self.schema.records:
            return "record"
        return "collection"

    def cpp(self, t, qualified=False):
        if t.name in DIRECT:
            return DIRECT[t.name]
        if t.name in REGISTRY_SCALARS:
            return REGISTRY_SCALARS[t.name]
        if t.is_collection():
            return f"{t.name}<{self.element(t.params[-1], qualified)}>"
        return f"::brantel::api::{t.name}" if qualified else t.name

    def element(self, t, qualified=False):
        if t.nullable and t.name != "Json":
            return f"std::optional<{self.cpp(t, qualified)}>"
        return self.cpp(t, qualified)

    def full_type(self, t, nullable=None):
        nullable = t.nullable if nullable is None else nullable
        params = ", ".join(self.full_type(p) for p in t.params)
        if params or nullable:
            return f'FullType("{t.name}", {{{params}}}, {"true" if nullable else "false"})'
        return f'FullType("{t.name}")'

    def builder_type(self, t, qualified=False):
        if self.kind(t) == "record":
            return f"{self.cpp(t, qualified)}Builder"
        return f"{COLLECTION_BUILDERS[t.name]}<{self.element(t.params[-1], qualified)}>"

    def factory(self, t):
        kind = {"List": "ListFactory", "Set": "SetFactory", "Map": "MapFactory"}[t.name]
        return f"{kind}<{self.element(t.params[-1])}>"

    def header_path(self, name):
        owner = self.schema.records.get(name) or self.schema.enums[name]
        return f"api/records/{owner.domain}/{name}.h"

    def named_types(self, types):
        names = set()
        for t in types:
            for part in t.walk():
                if part.name in self.schema.records or part.name in self.schema.enums:
                    names.add(part.name)
        return names

    # ---- files

    def outputs(self):
        """Path (relative to the output folder) -> text."""
        files = {}
        for record in self.schema.records.values():
            files[f"include/{self.header_path(record.name)}"] = self.record_header(record)
        for enum in self.schema.enums.values():
            files[f"include/{self.header_path(enum.name)}"] = self.enum_header(enum)
        for domain in self.schema.domains():
            for index, names in enumerate(self.chunks(domain)):
                files[f"src/{domain}/records_{index}.cpp"] = self.chunk_source(names)
            files[f"src/{domain}/registration.cpp"] = self.registration_source(domain)
        files["src/GeneratedSerializers.cpp"] = self.registry_source()
        return files

    def chunks(self, domain):
        names = sorted(n for n, r in self.schema.records.items() if r.domain == domain)
        names += sorted(n for n, e in self.schema.enums.items() if e.domain == domain)
        count = 1
        while count * RECORDS_PER_SOURCE < len(names):
            count *= 2
        # A stable bucket per name, so adding a record recompiles one source of its domain.
        buckets = [[] for _ in range(count)]
        for name in names:
            buckets[zlib.crc32(name.encode()) % count].append(name)
        return [sorted(b) for b in buckets]

    # ---- enum

    def enum_header(self, enum):
        members = ",\n".join(f"    {m.cpp_name} = {m.wire}" for m in enum.members)
        return f"""// Generated from {enum.where[0].split('/api/')[-1]}; do not edit.
#pragma once

#include <cstdint>
#include <string_view>

namespace brantel::api {{

enum class {enum.name} : std::int64_t {{
{members},
}};

// The member's name as the wire table spells it.
std::string_view enumMemberName({enum.name} value);

}} // namespace brantel::api
"""

    def enum_source(self, enum):
        table = ",\n".join(f'    {{"{m.name}", {m.wire}}}' for m in enum.members)
        cases = "\n".join(f'    case {enum.name}::{m.cpp_name}:\n        return "{m.name}";'
                          for m in enum.members)
        return f"""
// ---- {enum.name}

namespace {{

constexpr EnumMember k{enum.name}Members[] = {{
{table},
}};

}} // namespace

std::string_view enumMemberName({enum.name} value)
{{
    switch (value) {{
{cases}
    }}
    return {{}};
}}

namespace generated {{

const Serializer &serializerOf{enum.name}()
{{
    static const WireEnum wireEnum(
        "{enum.name}", typeid({enum.name}), k{enum.name}Members,
        [](const std::any &value) -> std::optional<std::int64_t> {{
            if (const auto *member = std::any_cast<{enum.name}>(&value))
                return static_cast<std::int64_t>(*member);
            return std::nullopt;
        }},
        [](std::int64_t wire) -> std::any {{ return static_cast<{enum.name}>(wire); }});
    return wireEnum.serializer();
}}

}} // namespace generated
"""

    # ---- record header

    def record_header(self, r):
        includes = {"<cstdint>", "<memory>", "<optional>", "<string>", "<string_view>",
                    '"api/serialization/FullType.h"', '"api/serialization/PackedFields.h"'}
        forward = set()
        for f in r.fields:
            for part in f.type.walk():
                if part.name in ("List", "Set", "Map"):
                    includes.add(f'"api/serialization/{part.name}.h"')
                    includes.add(f'"api/serialization/{COLLECTION_BUILDERS[part.name]}.h"')
                elif part.name == "Json":
                    includes.add('"api/serialization/JsonValue.h"')
                elif part.name in REGISTRY_SCALARS:
                    includes.add(f'"api/serialization/{REGISTRY_SCALARS[part.name]}.h"')
                elif part.name in self.schema.enums:
                    includes.add(f'"{self.header_path(part.name)}"')
                elif part.name in self.schema.records and part.name != r.name:
                    forward.add(part.name)
        system = sorted(i for i in includes if i.startswith("<"))
        local = sorted(i for i in includes if i.startswith('"'))
        forwards = "".join(f"class {n};\nclass {n}Builder;\n" for n in sorted(forward))
        accessors, getters, slots = [], [], []
        for f in r.fields:
            accessors.append(f"    {self.accessor_type(f)}{f.cpp_name}() const;")
            getters.append(self.builder_declarations(r, f))
            slots.append(f"    {self.slot_type(f)} m_{f.cpp_name};")
        b = f"{r.name}Builder"
        return f"""// Generated from {r.where[0].split('/api/')[-1]}; do not edit.
#pragma once

{chr(10).join(f'#include {i}' for i in local)}

{chr(10).join(f'#include {i}' for i in system)}

namespace brantel::api {{

class RecordLayout;
{forwards}class {b};

// Wire record "{r.name}": an immutable value; copies share its fields.
class {r.name} final
{{
public:
{chr(10).join(accessors)}

    {b} toBuilder() const;
    // 29 bits, from every field in declared order.
    std::int64_t hashCode() const;
    std::string toString() const;
    bool isSameAs(const {r.name} &other) const {{ return m_data.sameAs(other.m_data); }}

    static std::string_view wireName();
    static const FullType &fullType();
    // The field table that the shared record code works on.
    static const RecordLayout &layout();

    friend bool operator==(const {r.name} &a, const {r.name} &b);

private:
    struct Data;
    explicit {r.name}(PackedFields data);

    PackedFields m_data;
    friend class {b};
}};

// Starts empty or holding a record, copies the record's fields out at the first field access,
// and builds the held record itself when nothing was touched.
class {b} final
{{
public:
    {b}();
    ~{b}();
    {b}({b} &&other) noexcept;
    {b} &operator=({b} &&other) noexcept;

{chr(10).join(getters)}

    {b} &replace(const {r.name} &other);
    // ArgumentError "other" when absent.
    {b} &replace(const std::optional<{r.name}> &other);
    {r.name} build();

private:
    void materialize();
    void fill({r.name}::Data &data);
    void rethrowNestedFailure();

    PackedFields m_held;
{chr(10).join(slots)}
}};

}} // namespace brantel::api
"""

    def accessor_type(self, f):
        if f.required:
            return f"const {self.cpp(f.type, True)} &"
        return f"const std::optional<{self.cpp(f.type, True)}> &"

    def slot_type(self, f):
        if self.kind(f.type) in ("record", "collection"):
            return f"std::unique_ptr<{self.builder_type(f.type, True)}>"
        return f"std::optional<{self.cpp(f.type, True)}>"

    def builder_declarations(self, r, f):
        b = f"{r.name}Builder"
        setter = f"set{upper_first(f.cpp_name)}"
        if self.kind(f.type) in ("record", "collection"):
            nested = self.builder_type(f.type, True)
            return (f"    // Never absent: an empty builder is made on first use.\n"
                    f"    {nested} &{f.cpp_name}();\n"
                    f"    {b} &{setter}(std::optional<{nested}> builder);")
        value = f"std::optional<{self.cpp(f.type, True)}>"
        getter = f"{value} " if f.type.name in BY_VALUE else f"const {value} &"
        return (f"    {getter}{f.cpp_name}();\n"
                f"    {b} &{setter}({value} value);")

    # ---- record source

    def chunk_source(self, names):
        headers = set()
        ops = set()
        for name in names:
            headers.add(self.header_path(name))
            if name in self.schema.records:
                record = self.schema.records[name]
                headers |= {self.header_path(n)
                            for n in self.named_types(f.type for f in record.fields)}
                ops |= {self.ops_name(record, f) for f in record.fields}
        body = "".join(self.record_source(self.schema.records[n]) if n in self.schema.records
                       else self.enum_source(self.schema.enums[n]) for n in names)
        includes = "\n".join(f'#include "{h}"' for h in sorted(headers))
        declarations = ""
        for space in sorted({space for space, _ in ops}):
            if space == "fieldops":
                continue
            names_in = "".join(f"extern const FieldOps {o};\n" for sp, o in sorted(ops)
                               if sp == space)
            declarations += f"\nnamespace generated::{space} {{\n{names_in}}}\n"
        return f"""// Generated; do not edit.
{includes}

#include "api/serialization/ArgumentError.h"
#include "api/serialization/MissingFieldError.h"
#include "api/serialization/NestedBuildError.h"
#include "api/serialization/RecordLayout.h"
#include "api/serialization/WireEnum.h"

#include <typeinfo>

namespace brantel::api {{
{declarations}{body}
}} // namespace brantel::api
"""

    def ops_space(self, domain):
        return "domain_" + "".join(c if c.isalnum() else "_" for c in domain)

    def ops_name(self, record, f):
        """(namespace, name) of the operation table of a field's slot."""
        scalar = SCALAR_OPS.get((f.type.name, f.required))
        if scalar and not f.type.params:
            return ("fieldops", scalar)
        text = f.type.without_outer_null().text()
        for token, word in OPS_TOKENS.items():
            text = text.replace(token, word)
        return (self.ops_space(record.domain),
                ("required" if f.required else "optional") + text)

    def record_source(self, r):
        n, b = r.name, f"{r.name}Builder"
        fields = r.fields
        members = "\n".join(f"    {self.data_type(f)} {f.cpp_name};" for f in fields)
        accessors = "\n".join(
            f"{self.accessor_type(f)}{n}::{f.cpp_name}() const\n{{\n"
            f"    return m_data.get<{self.data_type(f)}>({i});\n}}\n"
            for i, f in enumerate(fields))
        table = "\n".join(self.field_info(r, f) for f in fields)
        cases = "\n".join(f"            case {i}:\n                return &d.{f.cpp_name};"
                           for i, f in enumerate(fields))
        nested = [f for f in fields if self.kind(f.type) in ("record", "collection")]
        return f"""
// ---- {n}

struct {n}::Data
{{
{members}
}};

{n}::{n}(PackedFields data)
    : m_data(std::move(data))
{{}}

{accessors}
{b} {n}::toBuilder() const
{{
    {b} builder;
    builder.replace(*this);
    return builder;
}}

bool operator==(const {n} &a, const {n} &b)
{{
    return a.m_data.sameAs(b.m_data) || {n}::layout().equal(a.m_data.block(), b.m_data.block());
}}

std::int64_t {n}::hashCode() const
{{
    return layout().hash(m_data.block());
}}

std::string {n}::toString() const
{{
    return layout().text(m_data.block());
}}

std::string_view {n}::wireName()
{{
    return "{n}";
}}

const FullType &{n}::fullType()
{{
    return layout().fullType();
}}

const RecordLayout &{n}::layout()
{{
    static constexpr FieldInfo fields[] = {{
{table}
    }};
    static const RecordLayout layout(
        "{n}", typeid({n}), fields,
        [](const void *data, std::size_t index) -> const void * {{
            const Data &d = *static_cast<const Data *>(data);
            switch (index) {{
{cases}
            }}
            return nullptr;
        }},
        [](const std::any &value) -> const void * {{
            const auto *record = std::any_cast<{n}>(&value);
            return record ? record->m_data.block() : nullptr;
        }},
        [](const RecordLayout &self, const Registry &registry,
           const RecordEntries &entries) -> std::any {{
            return {n}(self.read(registry, entries));
        }});
    return layout;
}}

{b}::{b}() = default;
{b}::~{b}() = default;
{b}::{b}({b} &&other) noexcept = default;
{b} &{b}::operator=({b} &&other) noexcept = default;

{"".join(self.builder_accessors(r, f) for f in fields)}
{b} &{b}::replace(const {n} &other)
{{
    m_held = other.m_data;
    return *this;
}}

{b} &{b}::replace(const std::optional<{n}> &other)
{{
    if (!other)
        throw ArgumentError("other", "Must not be null");
    return replace(*other);
}}

void {b}::materialize()
{{
    if (!m_held)
        return;
    const PackedFields &data = m_held;
{chr(10).join(self.materialize_line(f, i) for i, f in enumerate(fields))}
    m_held.reset();
}}

void {b}::fill({n}::Data &data)
{{
{chr(10).join(self.fill_line(r, f) for f in fields)}
}}

void {b}::rethrowNestedFailure()
{{
{self.nested_guard(r, nested)}
}}

{n} {b}::build()
{{
    if (m_held)
        return {n}(m_held);
    const auto data = std::make_unique<{n}::Data>();
{self.build_body(nested)}
    m_held = {n}::layout().pack(data.get());
    return {n}(m_held);
}}

namespace generated {{

const Serializer &serializerOf{n}()
{{
    return {n}::layout().serializer();
}}

}} // namespace generated
"""

    def field_info(self, r, f):
        space, name = self.ops_name(r, f)
        qualified = name if space == "fieldops" else f"generated::{space}::{name}"
        flags = []
        if f.required and f.type.name == "String":
            flags.append("FieldInfo::Required")
        if f.secret:
            flags.append("FieldInfo::Secret")
        flag_text = " | ".join(flags) or "0"
        return (f'        {{"{f.key}", "{f.print_name}", "{f.type.text()}", &'
                f'{"fieldops::" if space == "fieldops" else ""}{qualified}, {flag_text}}},')

    def data_type(self, f):
        if f.required:
            return self.cpp(f.type)
        return f"std::optional<{self.cpp(f.type)}>"

    def builder_accessors(self, r, f):
        b = f"{r.name}Builder"
        setter = f"set{upper_first(f.cpp_name)}"
        slot = f"m_{f.cpp_name}"
        if self.kind(f.type) in ("record", "collection"):
            nested = self.builder_type(f.type)
            return f"""{nested} &{b}::{f.cpp_name}()
{{
    materialize();
    if (!{slot})
        {slot} = std::make_unique<{nested}>();
    return *{slot};
}}

{b} &{b}::{setter}(std::optional<{nested}> builder)
{{
    materialize();
    {slot} = builder ? std::make_unique<{nested}>(std::move(*builder)) : nullptr;
    return *this;
}}

"""
        value = f"std::optional<{self.cpp(f.type)}>"
        getter = f"{value} " if f.type.name in BY_VALUE else f"const {value} &"
        return f"""{getter}{b}::{f.cpp_name}()
{{
    materialize();
    return {slot};
}}

{b} &{b}::{setter}({value} value)
{{
    materialize();
    {slot} = std::move(value);
    return *this;
}}

"""

    def materialize_line(self, f, index):
        slot, source = f"m_{f.cpp_name}", f"data.get<{self.data_type(f)}>({index})"
        kind = self.kind(f.type)
        if kind == "record":
            return (f"    {slot} = {source} ? std::make_unique<{self.builder_type(f.type)}>("
                    f"{source}->toBuilder())\n        : nullptr;")
        if kind == "collection":
            nested = self.builder_type(f.type)
            if f.required:
                return f"    {slot} = std::make_unique<{nested}>({source});"
            return f"    {slot} = {source} ? std::make_unique<{nested}>(*{source}) : nullptr;"
        return f"    {slot} = {source};"

    def fill_line(self, r, f):
        slot, target = f"m_{f.cpp_name}", f"data.{f.cpp_name}"
        if self.kind(f.type) in ("record", "collection"):
            if f.required:
                return f"    {target} = {f.cpp_name}().build();"
            return f"    if ({slot})\n        {target} = {slot}->build();"
        if f.required:
            return (f"    if (!{slot})\n        throw MissingFieldError(\"{r.name}\", \"{f.key}\");\n"
                    f"    {target} = *{slot};")
        return f"    {target} = {slot};"

    def nested_guard(self, r, nested):
        if not nested:
            return "    // No nested or collection fields."
        parts = []
        for f in nested:
            parts.append(f"""    if (m_{f.cpp_name}) {{
        try {{
            m_{f.cpp_name}->build();
        }} catch (const std::exception &error) {{
            throw NestedBuildError("{r.name}", "{f.key}", error.what());
        }}
    }}""")
        return "\n".join(parts)

    def build_body(self, nested):
        if not nested:
            return "    fill(*data);"
        return """    try {
        fill(*data);
    } catch (const std::exception &) {
        // The first failing nested builder names the failure; else the first failure stands.
        rethrowNestedFailure();
        throw;
    }"""

    # ---- registration

    def collection_types(self, records):
        found = {}
        for r in records:
            for f in r.fields:
                for part in f.type.walk():
                    if part.is_collection():
                        plain = part.without_outer_null()
                        found.setdefault(plain.text(), plain)
        return [found[k] for k in sorted(found)]

    def registration_source(self, domain):
        records = [r for r in self.schema.records.values() if r.domain == domain]
        generated = self.collection_types(records)
        rest = [t.without_outer_null() for t, d, _ in self.schema.factories if d == domain]
        slots = {}
        for r in records:
            for f in r.fields:
                space, name = self.ops_name(r, f)
                if space != "fieldops":
                    slots.setdefault(name, self.data_type(f))
        field_types = [f.type for r in records for f in r.fields]
        headers = {self.header_path(n) for n in self.named_types(generated + rest + field_types)}
        includes = "".join(f'#include "{h}"\n' for h in sorted(headers))
        ops = "".join(f"extern const FieldOps {name};\nconst FieldOps {name} = "
                      f"FieldOpsOf<{slots[name]}>::ops;\n" for name in sorted(slots))

        def adds(types):
            return "\n".join(f"    builder.addBuilderFactory({self.full_type(t)},\n"
                             f"                              &factoryMadeOnFirstUse<{self.factory(t)}>);"
                             for t in types) or "    static_cast<void>(builder);"

        name = camel(domain)
        return f"""// Generated; do not edit.
{includes}
#include "api/serialization/RecordSupport.h"

namespace brantel::api {{

// The operation tables of the field slots of this domain's records.
namespace generated::{self.ops_space(domain)} {{

{ops}
}} // namespace generated::{self.ops_space(domain)}

namespace generated {{

void addBuilderFactoriesOf{name}(RegistryBuilder &builder)
{{
{adds(generated)}
}}

void addRestBuilderFactoriesOf{name}(RegistryBuilder &builder)
{{
{adds(rest)}
}}

}} // namespace generated

}} // namespace brantel::api
"""

    def registry_source(self):
        names = sorted(list(self.schema.records) + list(self.schema.enums),
                       key=lambda s: s.encode())
        domains = [camel(d) for d in self.schema.domains()]
        declarations = "\n".join(f"const Serializer &serializerOf{n}();" for n in names)
        domain_declarations = "\n".join(
            f"void addBuilderFactoriesOf{d}(RegistryBuilder &builder);\n"
            f"void addRestBuilderFactoriesOf{d}(RegistryBuilder &builder);" for d in domains)
        # Each entry is made on its first lookup; typeid needs the complete type.
        headers = "".join(f'#include "{self.header_path(n)}"\n' for n in sorted(names))
        adds = "\n".join(f'    builder.add("{n}", typeid({n}), &serializerOf{n});' for n in names)
        factories = "\n".join(f"    addBuilderFactoriesOf{d}(builder);" for d in domains)
        rest = "\n".join(f"    addRestBuilderFactoriesOf{d}(builder);" for d in domains)
        return f"""// Generated; do not edit.
{headers}
#include "api/serialization/RegistryBuilder.h"

#include <typeinfo>

namespace brantel::api {{

namespace generated {{

{declarations}
{domain_declarations}

}} // namespace generated

void {self.registry_function}(RegistryBuilder &builder);
void {self.rest_function}(RegistryBuilder &builder);

// Ascending byte order of wire name.
void {self.registry_function}(RegistryBuilder &builder)
{{
    using namespace generated;
{adds}
{factories}
}}

void {self.rest_function}(RegistryBuilder &builder)
{{
    using namespace generated;
{rest}
}}

}} // namespace brantel::api
"""
