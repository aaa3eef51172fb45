/*
 * Checks how the base set of serializers turns JSON into values and back, for single values,
 * patterns and untyped collections. The tests share one constant registry, built on first use, and
 * go through it by type name, mostly with writtenAs and readAs. They also tell two kinds of
 * failure apart: a text that cannot be parsed gives a FormatError, and a value of the wrong kind
 * gives a DeserializationError that names the type.
 */
#include "tests/api/TestJson.h"

#include "api/serialization/BaseSet.h"
#include "api/serialization/BigInteger.h"
#include "api/serialization/ByteList.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/Duration.h"
#include "api/serialization/FormatError.h"
#include "api/serialization/JsonValue.h"
#include "api/serialization/List.h"
#include "api/serialization/Map.h"
#include "api/serialization/RegExp.h"
#include "api/serialization/RegistryBuilder.h"
#include "api/serialization/Set.h"
#include "api/serialization/Uri.h"

#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

const Registry &baseSet()
{
    static const Registry registry = [] {
        RegistryBuilder builder;
        addBaseSet(builder);
        return builder.build();
    }();
    return registry;
}

std::string writtenAs(const std::any &value, const char *type)
{
    return boost::json::serialize(baseSet().write(value, FullType(type)));
}

// Only for texts that yield a value, since the result is dereferenced without a check.
template<class T> T readAs(const char *text, const char *type)
{
    return *baseSet().readValue<T>(json(text), FullType(type));
}

} // namespace

TEST(BaseSet, ValueKindsRoundTrip)
{
    // Base64 turns three bytes into four characters: 00 ff 10 gives AP8Q, and the byte left over,
    // 41, gives QQ and two padding signs.
    const auto bytes = std::vector<std::uint8_t> {0x00, 0xff, 0x10, 0x41};
    struct Case
    {
        std::any value;
        const char *type;
        const char *json;
    };
    // Some texts are normalized on writing: BigInt loses its leading zeros, and the double 2.5
    // comes out as 2.5E0. 1 << 40 needs more than 32 bits, so it shows that Int64 is not narrowed.
    const Case cases[] = {
        {*BigInteger::parse("-000123456789012345678901234567890"), "BigInt",
         R"("-123456789012345678901234567890")"},
        {Duration::fromMicroseconds(-1500), "Duration", "-1500"},
        {*Uri::parse("https://example.com/a?b=%20c#d"), "Uri",
         R"("https://example.com/a?b=%20c#d")"},
        {*RegExp::parse("^[0-9]{10,11}$"), "RegExp", R"("^[0-9]{10,11}$")"},
        {ByteList(bytes), "UInt8List", R"("AP8QQQ==")"},
        {std::int32_t(-7), "Int32", "-7"},
        {std::int64_t(1) << 40, "Int64", "1099511627776"},
        {std::nullptr_t(), "Null", "null"},
        {2.5, "num", "2.5E0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(writtenAs(c.value, c.type), c.json);
        // std::any has no equality of its own, so the value read is compared through the text it
        // is written as.
        const std::any back = baseSet().read(json(c.json), FullType(c.type));
        EXPECT_EQ(writtenAs(back, c.type), c.json);
    }
    EXPECT_EQ(readAs<BigInteger>("12", "BigInt").text(), "12") << "a JSON integer reads too";
    // Zero carries no sign, so the minus is dropped.
    EXPECT_EQ(readAs<BigInteger>(R"("-0")", "BigInt").text(), "0");
    EXPECT_EQ(readAs<std::int64_t>("3", "num"), 3) << "a whole number stays whole";
    EXPECT_EQ(readAs<ByteList>(R"("")", "UInt8List").bytes().size(), 0u);
    EXPECT_EQ(readAs<Uri>(R"("/relative/path")", "Uri").scheme(), "");
    EXPECT_EQ(readAs<Uri>(R"("mailto:a@b.c")", "Uri").scheme(), "mailto");
}

TEST(BaseSet, BadTextsFailAsFormatErrorsAndBadKindsAsWrappedTypeErrors)
{
    // The byte lists break one base64 rule each: a padding sign is missing, unused bits are not
    // zero, padding stands in the middle, or a character is outside the alphabet. In AP8QQR== the
    // R is 010001, of which the last byte takes only the top two bits, so the final 1 would be
    // lost.
    const std::pair<const char *, const char *> unparsable[] = {
        {"BigInt", R"("12a")"},         {"BigInt", R"("")"},
        {"BigInt", R"("- 1")"},         {"Uri", R"("a b")"},
        {"Uri", R"("100%")"},           {"Uri", R"("1http://x")"},
        {"RegExp", R"x("([a-z)")x"},    {"UInt8List", R"("AP8QQQ=")"},
        {"UInt8List", R"("AP8QQR==")"}, {"UInt8List", R"("A=8QQQ==")"},
        {"UInt8List", R"("AP8*")"},
    };
    for (const auto &[type, text] : unparsable) {
        EXPECT_THROW(baseSet().read(json(text), FullType(type)), FormatError)
            << type << " " << text;
    }

    // 2147483648 is 2^31, one more than an Int32 holds. It counts as a wrong kind and not as a bad
    // text, as does a fraction for a Duration.
    const std::pair<const char *, const char *> wrongKinds[] = {
        {"Duration", "1.5"}, {"Int32", "2147483648"}, {"Uri", "1"},
        {"Null", "0"},       {"num", R"("1")"},
    };
    for (const auto &[type, text] : wrongKinds) {
        // Caught by hand because the message is checked too. ADD_FAILURE throws nothing, so a read
        // that succeeds is reported and the loop goes on.
        try {
            baseSet().read(json(text), FullType(type));
            ADD_FAILURE() << type << " " << text;
        } catch (const DeserializationError &error) {
            // The quote after the type name is left open, so the message may go on in its own way.
            // rfind with position 0 matches only at the start.
            const std::string start = "Deserializing to '" + std::string(type);
            EXPECT_EQ(std::string(error.what()).rfind(start, 0), 0u) << error.what();
        }
    }
}

TEST(BaseSet, ARegularExpressionBeyondTheCompilersReachIsRefusedNotCrashed)
{
    // One pattern is 100000 groups deep and the other is long without a single group, so a limit
    // on depth alone would not pass this test.
    const std::string nested = std::string(100000, '(') + "a" + std::string(100000, ')');
    const std::string flat(100000, 'a');
    for (const std::string *pattern : {&nested, &flat}) {
        EXPECT_FALSE(RegExp::parse(*pattern)) << pattern->size();
        const std::string text = "\"" + *pattern + "\"";
        EXPECT_THROW(baseSet().read(json(text), FullType("RegExp")), FormatError);
    }
    // Parentheses inside a class or escaped do not count as groups.
    const std::string literal = "[(]{600}" + std::string(600, 'x');
    EXPECT_TRUE(RegExp::parse(literal));
    EXPECT_TRUE(RegExp::parse(std::string(20, '(') + "a" + std::string(20, ')')));
}

TEST(BaseSet, UntypedListsAndMapsHoldRawJson)
{
    const auto list = readAs<List<JsonValue>>(R"([1,"a",null,{"b":[true]}])", "List");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(writtenAs(list, "List"), R"([1,"a",null,{"b":[true]}])");
    const auto map = readAs<Map<JsonValue>>(R"({"z":1,"a":null})", "Map");
    EXPECT_EQ(writtenAs(map, "Map"), R"({"z":1,"a":null})") << "insertion order stays";
}

// Raw JSON is held to be written back as it came; a number beyond a double's range would come
// back as a text that is no JSON ("Infinity"), so the read refuses it.
TEST(BaseSet, RawJsonWithANumberBeyondADoublesRangeIsRefused)
{
    // The largest double is about 1.8e308, so 1e400 is out of range and the 1e300 below is not.
    // The second text hides its number inside an object and an array, so the check has to reach
    // nested values.
    for (const char *text : {"[1e400]", R"({"a":{"b":[-1e999]}})"}) {
        EXPECT_THROW(baseSet().read(json(text), FullType("Json")), DeserializationError) << text;
        EXPECT_THROW(baseSet().read(json(text), FullType("List")), DeserializationError) << text;
    }
    const auto list = readAs<List<JsonValue>>("[1e300,-2.5]", "List");
    EXPECT_EQ(writtenAs(list, "List"), "[1E300,-2.5E0]") << "within the range: as it came";
}

TEST(BaseSet, UntypedSetsCollapseEqualValuesOfAnyRepresentation)
{
    // Equality goes by value, so neither the form of a number nor the order of keys counts. Null
    // is an element like the others, and seven inputs leave four.
    const auto set
        = readAs<Set<JsonValue>>(R"([3,"a",3.0,{"x":1,"y":2},{"y":2,"x":1},null,null])", "Set");
    EXPECT_EQ(set.size(), 4u) << "3 and 3.0, the reordered object and the second null collapse";
    EXPECT_EQ(writtenAs(set, "Set"), R"([3,"a",{"x":1,"y":2},null])") << "first seen stays";
}

TEST(BaseSet, UntypedMultimapsGroupValuesUnderTheirKeys)
{
    // The repeated "a" stays in the list form and goes in the set form. The empty "en" is lost in
    // both, so this text does not come back as it was read.
    const char *text = R"({"tr":["a","b","a"],"en":[],"de":[1]})";
    const auto lists = readAs<Map<List<JsonValue>>>(text, "ListMultimap");
    ASSERT_EQ(lists.size(), 2u) << "a key without values is no entry of a multimap";
    EXPECT_EQ(writtenAs(lists, "ListMultimap"), R"({"tr":["a","b","a"],"de":[1]})");
    const auto sets = readAs<Map<Set<JsonValue>>>(text, "SetMultimap");
    EXPECT_EQ(writtenAs(sets, "SetMultimap"), R"({"tr":["a","b"],"de":[1]})");
    EXPECT_THROW(baseSet().read(json(R"({"tr":"a"})"), FullType("ListMultimap")),
                 DeserializationError)
        << "values must come as an array";
}
