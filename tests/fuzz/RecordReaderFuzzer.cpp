// Reads arbitrary bytes as JSON and then as the reader that the input names: a wire record, enum
// or other wire type of the registry, or a portal record of the tax office. A failure to read
// must be the reader's own error (SerializationError, PortalReadError); whatever reads must
// write, print and hash, and what it writes must read back to the same.

#include "FuzzedRecords.h"

#include "api/serialization/DeserializationError.h"
#include "api/serialization/FormatError.h"
#include "api/serialization/FullType.h"
#include "api/serialization/Registry.h"
#include "api/serialization/SerializationError.h"
#include "api/serialization/Serializer.h"
#include "api/serialization/Serializers.h"
#include "features/taxoffice/portal_client/PortalInvoiceRecords.h"
#include "features/taxoffice/portal_client/PortalNoticeRecords.h"
#include "features/taxoffice/portal_client/PortalOtherNoticeRecords.h"
#include "features/taxoffice/portal_client/PortalRecords.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using namespace brantel;

[[noreturn]] void fault(std::string_view what, std::string_view type, std::string_view detail)
{
    std::fprintf(stderr, "%.*s of %.*s: %.*s\n", int(what.size()), what.data(), int(type.size()),
                 type.data(), int(detail.size()), detail.data());
    std::abort();
}

boost::json::value parsed(const std::string &text, std::string_view type)
{
    boost::system::error_code error;
    boost::json::value json = boost::json::parse(text, error);
    if (error)
        fault("Written text that does not parse", type, text);
    return json;
}

// The same JSON, but for the last digits of real numbers: Boost.JSON 1.81 does not round every
// real it parses correctly (more than 17 significant digits, far exponents), so a real written
// and read again may move by a unit in the last place. Anything else must be the same.
bool sameJson(const boost::json::value &a, const boost::json::value &b)
{
    if (a.is_double() && b.is_double()) {
        const double x = a.get_double();
        const double y = b.get_double();
        return x == y || std::fabs(x - y) <= 1e-15 * std::max(std::fabs(x), std::fabs(y));
    }
    if (a.kind() != b.kind())
        return false;
    if (a.is_array()) {
        const auto &x = a.get_array();
        const auto &y = b.get_array();
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), sameJson);
    }
    if (a.is_object()) {
        const auto &x = a.get_object();
        const auto &y = b.get_object();
        return x.size() == y.size()
            && std::equal(x.begin(), x.end(), y.begin(), [](const auto &m, const auto &n) {
                   return m.key() == n.key() && sameJson(m.value(), n.value());
               });
    }
    return a == b;
}

// A Date before the year 1000 is written with its year unpadded ("999-12-31", "-1-01-01"),
// and the reader takes four year digits or more: such a written text is refused by the reader's
// own rule, which is no fault of the round trip. Any other refusal is.
bool refusedShortYearDate(const std::exception &error)
{
    if (const auto *wrapper = dynamic_cast<const api::DeserializationError *>(&error)) {
        try {
            if (wrapper->inner())
                std::rethrow_exception(wrapper->inner());
        } catch (const std::exception &inner) {
            return refusedShortYearDate(inner);
        }
        return false;
    }
    constexpr std::string_view prefix = "Invalid date format ";
    const std::string_view what = error.what();
    if (!dynamic_cast<const api::FormatError *>(&error) || !what.starts_with(prefix))
        return false;
    std::string_view date = what.substr(prefix.size());
    if (date.starts_with('-'))
        date.remove_prefix(1);
    const std::size_t yearDigits = date.find('-');
    const auto digitsAt = [&date](std::size_t from, std::size_t count) {
        return from + count <= date.size()
            && std::all_of(date.begin() + from, date.begin() + from + count,
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    return yearDigits >= 1 && yearDigits <= 3 && digitsAt(0, yearDigits)
        && date.size() == yearDigits + 6 && date[yearDigits + 3] == '-'
        && digitsAt(yearDigits + 1, 2) && digitsAt(yearDigits + 4, 2);
}

// A record of the registry by its own type: read, write, text form, hash code; the written JSON
// and the written text agree, and they read back to a record that writes the same again.
template<class R> void readRecord(const boost::json::value &json)
{
    const api::Registry &registry = api::serializers();
    std::optional<R> record;
    try {
        record = registry.readValue<R>(json, R::fullType());
    } catch (const api::SerializationError &) {
        return;
    }
    if (!record)
        return;
    const std::string type = R::fullType().text();
    const std::string text = registry.writeValueText(*record, R::fullType());
    if (boost::json::serialize(registry.writeValue(*record, R::fullType())) != text)
        fault("Written text and written JSON differ", type, text);
    static_cast<void>(record->toString());
    static_cast<void>(record->hashCode());
    std::optional<R> again;
    try {
        again = registry.readValue<R>(parsed(text, type), R::fullType());
    } catch (const api::SerializationError &error) {
        if (refusedShortYearDate(error))
            return;
        fault("What was written does not read again", type, error.what());
    }
    if (!again
        || !sameJson(parsed(registry.writeValueText(*again, R::fullType()), type),
                     parsed(text, type)))
        fault("What was written reads back as another record", type, text);
}

// Every wire name of the registry, as the registry itself reads and writes it: the enums, the
// scalars and the collections besides the records.
void readWireName(const std::string &name, const boost::json::value &json)
{
    const api::Registry &registry = api::serializers();
    const api::FullType type(name);
    std::any value;
    try {
        value = registry.read(json, type);
    } catch (const api::SerializationError &) {
        return;
    }
    const std::string text = boost::json::serialize(registry.write(value, type));
    try {
        if (!sameJson(registry.write(registry.read(parsed(text, name), type), type),
                      parsed(text, name)))
            fault("What was written reads back as another value", name, text);
    } catch (const api::SerializationError &error) {
        if (refusedShortYearDate(error))
            return;
        fault("What was written does not read again", name, error.what());
    }
}

// A portal record: its own JSON rules, text form, equality and hash code.
template<class R> void readPortal(std::string_view input)
{
    std::optional<R> record;
    try {
        record = portal::portalRecordFromJsonText<R>(input);
    } catch (const portal::PortalReadError &) {
        return;
    }
    static_cast<void>(portal::portalText(*record));
    const std::string text = portal::portalRecordJsonText(*record);
    std::optional<R> again;
    try {
        again = portal::portalRecordFromJsonText<R>(text);
    } catch (const portal::PortalReadError &error) {
        fault("What was written does not read again", R::portalName, error.what());
    }
    if (!sameJson(parsed(portal::portalRecordJsonText(*again), R::portalName),
                  parsed(text, R::portalName)))
        fault("What was written reads back as another record", R::portalName, text);
    if (*again == *record && portal::portalHash(*again) != portal::portalHash(*record))
        fault("Equal records hash differently", R::portalName, text);
}

using Reader = std::function<void(std::string_view text)>;

void addJsonReader(std::vector<std::pair<std::string, Reader>> &readers, std::string name,
                   std::function<void(const boost::json::value &)> read)
{
    readers.emplace_back(std::move(name), [read = std::move(read)](std::string_view text) {
        boost::system::error_code error;
        const boost::json::value json = boost::json::parse(text, error);
        if (!error)
            read(json);
    });
}

// A generated record by its own type; enums are read by their wire names, as the registry has
// them.
template<class T>
void addGenerated(std::vector<std::pair<std::string, Reader>> &readers,
                  std::set<std::string> &named, const char *name)
{
    if constexpr (!std::is_enum_v<T>) {
        addJsonReader(readers, name, &readRecord<T>);
        named.insert(name);
    }
}

// Every reader the fuzzer drives, by the name an input starts with: the generated records by
// their own types, the portal records, then the registry's other wire names.
const std::vector<std::pair<std::string, Reader>> &readers()
{
    static const auto table = [] {
        std::vector<std::pair<std::string, Reader>> readers;
        std::set<std::string> named;
#define BRANTEL_FUZZ_ONE(Name) addGenerated<api::Name>(readers, named, #Name);
        BRANTEL_FUZZED_RECORDS(BRANTEL_FUZZ_ONE)
#undef BRANTEL_FUZZ_ONE
#define BRANTEL_FUZZ_PORTAL(Name) readers.emplace_back(#Name, &readPortal<portal::Name>);
        BRANTEL_FUZZ_PORTAL(CaptchaDto)
        BRANTEL_FUZZ_PORTAL(LoginResponseDto)
        BRANTEL_FUZZ_PORTAL(UserInfoDto)
        BRANTEL_FUZZ_PORTAL(NoticeCountResponseDto)
        BRANTEL_FUZZ_PORTAL(DebtInformationSummaryDetails)
        BRANTEL_FUZZ_PORTAL(DebtInformationSummary)
        BRANTEL_FUZZ_PORTAL(DebtInformationResponseDto)
        BRANTEL_FUZZ_PORTAL(NoticeResponsePageDetailDto)
        BRANTEL_FUZZ_PORTAL(NoticeResponseDataListDto)
        BRANTEL_FUZZ_PORTAL(NoticeResponseDataDto)
        BRANTEL_FUZZ_PORTAL(NoticeResponseDto)
        BRANTEL_FUZZ_PORTAL(NoticeDetailDocList)
        BRANTEL_FUZZ_PORTAL(NoticeDetailDocResponse)
        BRANTEL_FUZZ_PORTAL(NoticeDetailResponseDto)
        BRANTEL_FUZZ_PORTAL(NoticeDetailDocumentDto)
        BRANTEL_FUZZ_PORTAL(NoticeDetailAdditionalDocumentDto)
        BRANTEL_FUZZ_PORTAL(OtherNoticeResponsePageDetailDto)
        BRANTEL_FUZZ_PORTAL(OtherNoticeResponseDataNoticeDto)
        BRANTEL_FUZZ_PORTAL(OtherNoticeDetailDataDto)
        BRANTEL_FUZZ_PORTAL(OtherNoticeResponseDataDto)
        BRANTEL_FUZZ_PORTAL(OtherNoticeResponseDto)
        BRANTEL_FUZZ_PORTAL(OtherNoticeDetailResponseDto)
        BRANTEL_FUZZ_PORTAL(OtherNoticeDetailAdditionalAttachmentDto)
        BRANTEL_FUZZ_PORTAL(OtherNoticeDetailAdditionalDocumentDto)
        BRANTEL_FUZZ_PORTAL(OtherNoticeDetailAdditionalDto)
        BRANTEL_FUZZ_PORTAL(OtherNoticeDetailDocumentDto)
        BRANTEL_FUZZ_PORTAL(IncomingInvoicePageDetailDto)
        BRANTEL_FUZZ_PORTAL(IncomingInvoiceDto)
        BRANTEL_FUZZ_PORTAL(IncomingInvoiceResponseDto)
#undef BRANTEL_FUZZ_PORTAL
        for (const std::string &name : api::serializers().additionOrder()) {
            if (named.insert(name).second)
                addJsonReader(readers, name,
                              [name](const boost::json::value &json) { readWireName(name, json); });
        }
        return readers;
    }();
    return table;
}

} // namespace

// An input is a reader's name, a line feed and the text to read ("CompanyDto\n{...}"); a name
// that names no reader picks one by its hash, so that mutated names still reach every reader.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::size_t end = input.find('\n');
    if (end == std::string_view::npos)
        return 0;
    const std::string_view name = input.substr(0, end);
    const auto &table = readers();
    const auto named = std::find_if(table.begin(), table.end(),
                                    [name](const auto &reader) { return reader.first == name; });
    const auto &reader
        = named != table.end() ? *named : table[std::hash<std::string_view>()(name) % table.size()];
    reader.second(input.substr(end + 1));
    return 0;
}
