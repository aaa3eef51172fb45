/*
 * Checks the REST helpers that turn values into query text and bodies, and answer bytes back into
 * records, with most weight on what reading an answer may cost. Helpers in the unnamed namespaces
 * build large bodies as text, some of them from the records' own layouts, and outcomeOf reduces a
 * read to one word. The cost tests build their bodies before a HeapPeak starts, run the read, and
 * then compare the growth with a fixed free part plus a multiple of the body's length. Hostile
 * shapes have to fail or stay within that limit, while answers of ordinary shape have to read.
 */
#include "tests/api/TestJson.h"

#include "api/records/act/ActDto.h"
#include "api/records/act/ApiResultPagedOfActDto.h"
#include "api/records/auth/ProfileDto.h"
#include "api/records/finance/BankAccountSummaryParam.h"
#include "api/records/framework/AppOptionDefinitionDto.h"
#include "api/records/framework/City.h"
#include "api/records/framework/CountryModel.h"
#include "api/records/framework/IdNameModel.h"
#include "api/records/framework/Method.h"
#include "api/records/invoice/ApiResultOfInvoiceDto.h"
#include "api/records/invoice/ApiResultPagedOfInvoiceSchemaDto.h"
#include "api/records/invoice/ApiResultWithTotalAmountPagedOfInvoiceDto.h"
#include "api/records/invoice/InvoiceItemSchemaDto.h"
#include "api/records/invoice/InvoiceSchemaDto.h"
#include "api/records/result/ApiResult.h"
#include "api/records/result/ApiResultListOfIdNameModel.h"
#include "api/records/result/ApiResultStatus.h"
#include "api/records/stock/ApiResultOfStockTranDto.h"
#include "api/records/stock/StockTranDto.h"
#include "api/records/stock/StockTranItemDto.h"
#include "api/serialization/ArgumentError.h"
#include "api/serialization/CollectionFactories.h"
#include "api/serialization/DateTime.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/FormatError.h"
#include "api/serialization/RangeError.h"
#include "api/serialization/ReadBudget.h"
#include "api/serialization/RecordLayout.h"
#include "api/serialization/RegistryBuilder.h"
#include "api/serialization/RestValues.h"
#include "api/serialization/Serializer.h"
#include "tests/api/HeapPeak.h"

#include <boost/json/monotonic_resource.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string_view>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// The REST registry with a factory for lists of a wire enum, as a schema factory line adds one.
const Registry &withMethodLists()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const Registry registry = [] {
        // Starting from the standard registry keeps its entries, such as the Method serializer
        // that the list's elements need.
        RegistryBuilder builder(standardSerializers());
        builder.addBuilderFactory(FullType::list(FullType("Method")),
                                  std::make_shared<const ListFactory<Method>>());
        return builder.build();
    }();
    return registry;
}

} // namespace

TEST(RestQuery, EncodesEachKindOfValue)
{
    struct Case
    {
        std::any value;
        FullType type;
        const char *expected;
    };
    // Text comes back as it is, without quotes or percent escapes, so a b&c keeps its blank and
    // ampersand. A whole double keeps its fraction, 2.0, an enum gives its wire number, a record
    // gives its JSON text, and an empty value gives empty text.
    const Case cases[] = {
        {std::string("a b&c"), FullType("String"), "a b&c"},
        {std::string(), FullType("String"), ""},
        {std::int64_t(-42), FullType("int"), "-42"},
        {2.0, FullType("double"), "2.0"},
        {0.1, FullType("double"), "0.1"},
        {true, FullType("bool"), "true"},
        {Method::Delete, FullType("Method"), "3"},
        {DateTime::utc(2024, 3, 1, 7), FullType("DateTime"), "2024-03-01T07:00:00.000Z"},
        {readRecord<City>(R"({"id":6,"name":"Ankara"})"), City::fullType(),
         R"({"id":6,"name":"Ankara"})"},
        {std::any(), FullType("String"), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rest::encodeQueryParameter(standardSerializers(), c.value, c.type), c.expected)
            << c.type.text();
}

// A local date-time is refused instead of being converted, and the error names the argument at
// fault.
TEST(RestQuery, RefusesALocalDateTime)
{
    try {
        rest::encodeQueryParameter(standardSerializers(), DateTime::local(2024, 3, 1, 10),
                                   FullType("DateTime"));
        ADD_FAILURE() << "a local date-time was encoded";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.name(), "dateTime");
        EXPECT_STREQ(error.what(), "Must be in utc for serialization.");
    }
}

TEST(RestQuery, ListsRepeatTheKeyPerElement)
{
    const FullType type = FullType::list(FullType("Method"));
    const List<Method> methods({Method::POST, Method::Delete});
    // The result holds one text per element, here 1 for POST and 3 for Delete, instead of one
    // joined text.
    EXPECT_EQ(rest::encodeCollectionQueryParameter(withMethodLists(), methods, type),
              (std::vector<std::string> {"1", "3"}));
    // An empty list gives no texts, which differs from a single empty text.
    EXPECT_TRUE(
        rest::encodeCollectionQueryParameter(withMethodLists(), List<Method>(), type).empty());

    // Text that looks like a joined list, a list of another element type, and no value at all:
    // each is refused by the C++ type it holds, before its content matters.
    const std::any wrong[] = {std::string("1,3"), List<std::string>({"x"}), std::any()};
    for (const std::any &value : wrong) {
        EXPECT_THROW(rest::encodeCollectionQueryParameter(withMethodLists(), value, type),
                     ArgumentError);
    }
    // Here the value is a proper list and the type is what does not fit, so the check covers both
    // arguments.
    try {
        rest::encodeCollectionQueryParameter(withMethodLists(), methods, FullType("Method"));
        ADD_FAILURE() << "a list was encoded under a type that is no list";
    } catch (const ArgumentError &error) {
        EXPECT_STREQ(error.what(), "Invalid value passed to encodeCollectionQueryParameter");
    }
}

TEST(RestBody, WritesRecordsAndReadsAnswersByFullType)
{
    const City city = readRecord<City>(R"({"id":6,"districts":[{"id":1}]})");
    // Keys that were absent when read, such as the city's name, are left out of the written body
    // instead of appearing as null.
    EXPECT_EQ(rest::writeBody(standardSerializers(), city), R"({"id":6,"districts":[{"id":1}]})");

    const std::string answer
        = R"({"status":{"success":true,"code":null},"data":[{"id":"7","name":"Merkez"}]})";
    // A record brings its own full type, so none is passed; the list further down has to be given
    // one.
    const auto wrapper
        = rest::readAnswerAs<ApiResultListOfIdNameModel>(standardSerializers(), answer);
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->data()->at(0).name(), "Merkez");
    EXPECT_FALSE(wrapper->status()->code()) << "a null member reads as absent";

    const auto countries = rest::readAnswerAs<List<CountryModel>>(
        standardSerializers(), R"([{"id":90}])", FullType::list(FullType("CountryModel")));
    ASSERT_TRUE(countries);
    EXPECT_EQ(countries->at(0).id(), 90);

    // A body of null is a valid answer without a value, so the result is empty and no error is
    // thrown.
    EXPECT_FALSE(rest::readAnswerAs<City>(standardSerializers(), "null"));
}

TEST(RestBody, RawJsonReadFromAnAnswerOutlivesTheParse)
{
    const auto result = rest::readAnswerAs<ApiResult>(
        standardSerializers(), R"({"data":{"names":["Çınar",null,1.5],"nested":{"a":[{}]}}})");
    ASSERT_TRUE(result && result->data());
    const boost::json::value &data = result->data()->json();
    // Compares the memory resources by address, the default one being what an empty storage_ptr
    // names. A value left in the parse's arena would point at released memory once the read has
    // returned.
    EXPECT_EQ(data.storage().get(), boost::json::storage_ptr().get())
        << "held in the default storage, not in the parse's arena";
    EXPECT_EQ(data, json(R"({"names":["Çınar",null,1.5],"nested":{"a":[{}]}})"));
}

TEST(RestBody, BadAnswersFailWithoutCrashing)
{
    struct Case
    {
        const char *bytes;
        const char *messageStart;
    };
    // The first two bodies fail in the parser. The last two are valid JSON of the wrong shape, an
    // array that starts with a number and an id given as text, so they fail while the record is
    // read and the message names the record.
    const Case cases[] = {
        {"{\"id\":", "The answer is not JSON: "},
        {"", "The answer is not JSON: "},
        {"[1]", "Deserializing to 'City' failed due to: "},
        {R"({"id":"6"})", "Deserializing to 'City' failed due to: "},
    };
    for (const Case &c : cases) {
        try {
            rest::readAnswerAs<City>(standardSerializers(), c.bytes);
            ADD_FAILURE() << c.bytes;
        } catch (const SerializationError &error) {
            // Searching backwards from position 0 can match only at the start, so this tests a
            // prefix.
            EXPECT_EQ(std::string(error.what()).rfind(c.messageStart, 0), 0u)
                << c.bytes << ": " << error.what();
        }
    }
    // An empty object reads well as a City; the error comes afterwards, because a City is not the
    // CountryModel that the caller asked for.
    EXPECT_THROW(rest::readAnswerAs<CountryModel>(standardSerializers(), "{}", City::fullType()),
                 TypeError)
        << "the read value must be of the asked type";
}

namespace {

// Builds a chain of records that each hold the next as their single child. With 2 levels, o0 holds
// a list with o1 in it, and o1 holds an empty list.
std::string nestedOptions(int levels)
{
    std::string text;
    for (int level = 0; level < levels; ++level)
        text += R"({"name":"o)" + std::to_string(level) + R"(","subAppOptionDefinitions":[)";
    for (int level = 0; level < levels; ++level)
        text += "]}";
    return text;
}

// Counts the records along the first children, which is the whole chain for text made by
// nestedOptions. The walk ends at an absent list as well as an empty one, and it loops instead of
// recursing, so depth costs no stack here.
int optionDepth(const AppOptionDefinitionDto &option)
{
    int depth = 1;
    const AppOptionDefinitionDto *level = &option;
    while (level->subAppOptionDefinitions() && !level->subAppOptionDefinitions()->empty()) {
        level = &level->subAppOptionDefinitions()->at(0);
        ++depth;
    }
    return depth;
}

} // namespace

TEST(RestBody, ReadsDeepAnswersAndRefusesOnesDeeperThanTheBound)
{
    // Far deeper than the JSON reader's own default of 32 levels.
    const auto options
        = rest::readAnswerAs<AppOptionDefinitionDto>(standardSerializers(), nestedOptions(255));
    ASSERT_TRUE(options);
    // Each record opens an object and a list, so 255 records take 510 levels of the 512 allowed.
    EXPECT_EQ(optionDepth(*options), 255) << "two levels of JSON each, up to the bound";

    // With the enclosing object this is 301 levels, within the bound, and it goes through the raw
    // JSON member instead of nested records.
    const std::string deepData
        = R"({"data":)" + std::string(300, '[') + "1" + std::string(300, ']') + "}";
    const auto result = rest::readAnswerAs<ApiResult>(standardSerializers(), deepData);
    ASSERT_TRUE(result && result->data());
    EXPECT_TRUE(result->data()->json().is_array());

    // A hostile answer gives a clear error, not a stack overflow.
    const std::string hostile = std::string(1000000, '[') + std::string(1000000, ']');
    // The error has to be the format error that states the bound, which shows that the depth was
    // checked and not some other limit.
    try {
        rest::readAnswerAs<ApiResult>(standardSerializers(), hostile);
        ADD_FAILURE() << "a million nested arrays were read";
    } catch (const FormatError &error) {
        EXPECT_STREQ(error.what(), "The answer is nested deeper than 512 levels");
    }
}

namespace {

// `count` copies of `element` joined by commas inside `open` and `close`.
std::string repeated(const std::string &open, const std::string &element, std::size_t count,
                     const std::string &close)
{
    std::string text = open;
    // Allows one comma per element, one more than is needed, so that appending to these long texts
    // does not reallocate over and over.
    text.reserve(open.size() + count * (element.size() + 1) + close.size());
    for (std::size_t i = 0; i < count; ++i) {
        // No comma before the first element; a count of 0 leaves just the opening and closing
        // text.
        if (i)
            text += ',';
        text += element;
    }
    return text + close;
}

// count members of distinct keys holding 1, between open and close.
std::string distinctKeys(const std::string &open, std::size_t count, const std::string &close)
{
    // A count of 2 gives the members "0":1,"1":1. Keys that repeat could be merged into one
    // member, and the map would then hold fewer entries than the body suggests.
    std::string text = open;
    for (std::size_t i = 0; i < count; ++i)
        text += (i ? ",\"" : "\"") + std::to_string(i) + "\":1";
    return text + close;
}

// AppOptionDefinitionDto records, each given as an array of keys and values, nested `levels`
// deep in one another; the innermost also holds an unknown key with `wide` numbers.
std::string nestedArrayOptions(int levels, std::size_t wide)
{
    // With 1 level and a width of 2 this gives
    // ["name","o","subAppOptionDefinitions",[["name","leaf","skipped",[1,1]]]]. Two brackets close
    // per level, one for the child list and one for the record's own array.
    std::string text;
    for (int level = 0; level < levels; ++level)
        text += R"(["name","o","subAppOptionDefinitions",[)";
    text += repeated(R"(["name","leaf","skipped",[)", "1", wide, "]]");
    for (int level = 0; level < levels; ++level)
        text += "]]";
    return text;
}

// What reading `body` as `type` does: "reads", or the kind of its failure.
std::string outcomeOf(const std::string &body, const FullType &type)
{
    // An exception of another kind is not caught here, so it fails the calling test instead of
    // passing as an expected outcome.
    try {
        rest::readAnswer(standardSerializers(), body, type);
        return "reads";
    } catch (const FormatError &) {
        return "FormatError";
    } catch (const DeserializationError &) {
        return "DeserializationError";
    }
}

} // namespace

// Whatever shape the records come in, what an answer costs stays a small multiple of its bytes,
// and one that would cost more fails with the answer's format error.
TEST(RestBody, HostileAnswersCostASmallMultipleOfTheirSize)
{
    // The cases below hold references to these types, so the types are kept in locals that live as
    // long as the table.
    const FullType actPage = ApiResultPagedOfActDto::fullType();
    const FullType countries = FullType::list(FullType("CountryModel"));
    const FullType untyped = ApiResult::fullType();
    const FullType option = AppOptionDefinitionDto::fullType();
    const FullType invoice = ApiResultOfInvoiceDto::fullType();
    const FullType summary = BankAccountSummaryParam::fullType();
    const FullType profile = ProfileDto::fullType();
    struct Case
    {
        const char *name;
        std::string body;
        const FullType &type;
        const char *outcome;
    };
    const std::size_t many = 400000;
    // Long enough that the free part hides nothing.
    const std::size_t longer = 2000000;
    // The elements are as short as JSON allows, since those ask for the most memory per byte: an
    // empty array and its comma take 3 bytes, yet each stands for a whole record. The case 100
    // deep has to read, so turning an array into keys and values must not copy the wide leaf again
    // for each level around it.
    const Case cases[] = {
        {"empty arrays as act rows", repeated(R"({"items":[)", "[]", many, "]}"), actPage,
         "FormatError"},
        {"empty objects as act rows", repeated(R"({"items":[)", "{}", many, "]}"), actPage,
         "FormatError"},
        // Empty records, but as many bytes of answer as they take.
        {"act rows of a null key each", repeated(R"({"items":[)", R"(["name",null])", many, "]}"),
         actPage, "reads"},
        {"empty arrays as a list of countries", repeated("[", "[]", many, "]"), countries,
         "FormatError"},
        {"empty arrays as the status's entries",
         repeated(R"({"status":[)", R"("x",[])", many, "]}"), untyped, "FormatError"},
        {"empty objects under a skipped key", repeated(R"({"skipped":[)", "{}", many, "]}"),
         untyped, "FormatError"},
        {"empty arrays as raw data", repeated(R"({"data":[)", "[]", many, "]}"), untyped,
         "FormatError"},
        {"records as arrays 100 deep over a wide leaf", nestedArrayOptions(100, 100000), option,
         "reads"},
        {"arrays 100000 deep", std::string(100000, '[') + std::string(100000, ']'), untyped,
         "FormatError"},
        // What the parse and the collections take counts as much as the records.
        {"numbers as raw data", repeated(R"({"data":[)", "1", longer, "]}"), untyped,
         "FormatError"},
        {"empty texts as raw data", repeated(R"({"data":[)", R"("")", longer, "]}"), untyped,
         "FormatError"},
        {"empty texts as a record's list of texts",
         repeated(R"({"data":{"correlatedDespatchIds":[)", R"("")", longer, "]}}"), invoice,
         "FormatError"},
        {"numbers as a record's list of numbers",
         repeated(R"({"currencyIds":[)", "1", longer, "]}"), summary, "FormatError"},
        {"numbers as a record's map of values",
         distinctKeys(R"({"extraProperties":{)", longer / 4, "}}"), profile, "FormatError"},
        {"numbers under a skipped key", repeated(R"({"skipped":[)", "1", longer, "]}"), untyped,
         "FormatError"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, after its body exists, so neither the text nor an earlier
        // case counts towards the growth.
        const HeapPeak heap;
        // The read runs here, so this check has to come before the one on heap growth.
        EXPECT_EQ(outcomeOf(c.body, c.type), c.outcome);
        // The parse, the records and all they hold, charged to one bound: 8 MiB of it free.
        EXPECT_LE(heap.grown(), rest::answerBytesFree + 32 * c.body.size())
            << c.body.size() << " bytes";
    }
}

namespace {

// A record as the backend gives it: every key of the record, with a value of its type, or null
// when `valued` is false, or the JSON text `given` names for the key.
std::string genuineRecord(const RecordLayout &layout, int number, bool valued,
                          const std::map<std::string_view, std::string> &given = {})
{
    std::string text = "{";
    for (const FieldInfo &field : layout.fields()) {
        // More than the opening brace means that a member has been written, so a comma is due.
        if (text.size() > 1)
            text += ',';
        text += '"' + std::string(field.key) + "\":";
        // Text given for a key is used as it stands, whatever valued says. This is how the page
        // helpers put rows inside a record.
        if (const auto it = given.find(field.key); it != given.end()) {
            text += it->second;
            continue;
        }
        // The value is chosen by the root name of the field's type, so the body follows the layout
        // when fields are added or change type.
        const std::string root = FullType::parse(field.type).root();
        const Serializer *serializer = standardSerializers().serializerForWireName(root);
        const bool scalar = root == "String" || root == "bool" || root == "int" || root == "double"
            || root == "DateTime" || root == "Json";
        // Scalars are excluded because the enum branch below comes before those for double, bool
        // and DateTime; one of them counted as an enum would be written as a whole number. The
        // pointer is tested before its kind is asked, since a root without a serializer gives
        // null.
        const bool wireEnum
            = !scalar && serializer && serializer->kind() == Serializer::Kind::Primitive;
        // Numbers cycle through 10, 20 and 30 and texts repeat after a thousand records, so record
        // 1004 gets "v4" and 30. Lists, maps and nested records fall to the last branch and are
        // null unless the caller gave text for them.
        if (!valued)
            text += "null";
        else if (root == "String")
            text += "\"v" + std::to_string(number % 1000) + '"';
        else if (root == "int" || wireEnum)
            text += std::to_string(10 * (number % 3 + 1));
        else if (root == "double")
            text += "12.5";
        else if (root == "bool")
            text += "true";
        else if (root == "DateTime")
            text += "\"2024-03-05T14:07:09.000Z\"";
        else
            text += "null";
    }
    return text + "}";
}

// The row's index serves as the record's number, so neighbouring rows differ in their values; zero
// rows give an empty array.
std::string genuineRows(const RecordLayout &layout, int rows, bool valued)
{
    std::string text = "[";
    for (int row = 0; row < rows; ++row)
        text += (row ? "," : "") + genuineRecord(layout, row, valued);
    return text + "]";
}

// Invoice schemas with all their rows, and a stock's movements, as the backend gives them.
std::string invoiceSchemaPage(int invoices, int rows, bool valued)
{
    const std::string status = R"({"success":true,"message":null,"code":null})";
    std::string items = "[";
    for (int invoice = 0; invoice < invoices; ++invoice) {
        // Row numbers start again at 0 for each invoice, so the invoices carry identical rows.
        // With 50 invoices of 40 rows a page holds 2000 rows.
        items += (invoice ? "," : "")
            + genuineRecord(InvoiceSchemaDto::layout(), invoice, valued,
                            {{"invoiceItemSchemas",
                              genuineRows(InvoiceItemSchemaDto::layout(), rows, valued)}});
    }
    // The count and the status are written in full even when the records hold nothing but nulls,
    // so the wrapper itself stays valid.
    return R"({"items":)" + items + R"(],"totalCount":)" + std::to_string(invoices)
        + R"(,"status":)" + status + "}";
}

std::string stockMovements(int rows, bool valued)
{
    // A single stock record holds the rows as its items, so here the length comes from one long
    // list instead of many parents.
    return R"({"status":{"success":true},"data":)"
        + genuineRecord(StockTranDto::layout(), 1, valued,
                        {{"items", genuineRows(StockTranItemDto::layout(), rows, valued)}})
        + "}";
}

} // namespace

// The bound grows with the answer, and the backend's answers take far less than it gives them
// per byte, whatever their length: a read as long as the backend sends reads.
TEST(RestBody, GenuineAnswersOfAnyLengthRead)
{
    // More objects than any fixed count would let through, for a long range's movements.
    const std::string names
        = repeated(R"({"status":{"success":true},"data":[)",
                   R"({"id":"3a0f6c2e-0000","name":"Merkez depo"})", 150000, "]}");
    const auto read = rest::readAnswerAs<ApiResultListOfIdNameModel>(standardSerializers(), names);
    ASSERT_TRUE(read && read->data());
    // The size is checked as well as the success of the read, so rows that were silently dropped
    // would show.
    EXPECT_EQ(read->data()->size(), 150000u);

    struct Case
    {
        const char *name;
        std::string body;
        const FullType &type;
        // Records keep only what they hold: of nulls, little is charged.
        std::size_t chargedAtLeastPerBytes;
    };
    // The last number is a divisor: 4 demands a charge of more than a quarter of the body's bytes,
    // and 32 more than a thirty-second. For a body of 3200000 bytes that is over 800000 or over
    // 100000.
    const Case cases[] = {
        {"invoice schemas with their rows", invoiceSchemaPage(50, 40, true),
         ApiResultPagedOfInvoiceSchemaDto::fullType(), 4},
        {"invoice schemas with their rows, every value null", invoiceSchemaPage(50, 40, false),
         ApiResultPagedOfInvoiceSchemaDto::fullType(), 32},
        {"stock movements", stockMovements(2000, true), ApiResultOfStockTranDto::fullType(), 4},
        {"stock movements, every value null", stockMovements(2000, false),
         ApiResultOfStockTranDto::fullType(), 32},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Half the allowance per byte and nothing free still reads them, so they read at any
        // length under the whole of it.
        boost::json::monotonic_resource arena;
        // The parsed value lives in the arena, so the arena is declared first and is destroyed
        // after it.
        const boost::json::value json = rest::parseAnswer(c.body, &arena);
        // The read below is not handed this object, yet its cost shows up in spent(). The budget
        // therefore works by being alive during the read, and has to be created before it and stay
        // in scope although it looks unused there. The allowance per byte is halved before it is
        // multiplied by the length.
        const ReadBudget budget(rest::answerBytesPerByte / 2 * c.body.size());
        EXPECT_TRUE(standardSerializers().read(json, c.type).has_value());
        // Without this lower limit the test would also pass if records were not charged at all,
        // and reading within the budget would then prove nothing.
        EXPECT_GT(budget.spent(), c.body.size() / c.chargedAtLeastPerBytes)
            << "every record is charged";
    }
}

// The backend leaves out what a row does not have, as our own writer does: long answers of rows
// of a few keys each, or of one key of the widest records, read far beyond what the bound gives
// any answer for nothing, and take no more than the bound's multiple of their bytes.
TEST(RestBody, GenuineAnswersOfSparseRowsRead)
{
    struct Case
    {
        const char *name;
        std::string body;
        const FullType &type;
    };
    // Rows with one short key are the hardest genuine case, as few bytes pay for a whole record. A
    // row {"status":20} takes 14 bytes with its comma, so 400000 of them come to about 5.6 MB.
    const Case cases[] = {
        {"a long range's stock movements of a few keys each",
         repeated(R"({"status":{"success":true},"data":{"stockId":"3a0f6c2e-stock-1","items":[)",
                  R"({"source":10,"stockId":"3a0f6c2e-stock-1","quantity":3.0,"amount":253.5})",
                  150000, "]}}"),
         ApiResultOfStockTranDto::fullType()},
        {"a long invoice list of rows that leave most fields out",
         repeated(R"({"status":{"success":true},"totalCount":60000,"items":[)",
                  R"({"id":"3a0f6c2e-9d41-4c0b-8a57-000000000001","docNo":"ABC2024000000001",)"
                  R"("status":20,"total":118.0,"actName":"Deniz Lojistik A.Ş."})",
                  60000, "]}"),
         ApiResultWithTotalAmountPagedOfInvoiceDto::fullType()},
        {"invoice rows of an id each",
         repeated(R"({"status":{"success":true},"totalCount":200000,"items":[)",
                  R"({"id":"3a0f6c2e-9d41-4c0b-8a57-000000000001"})", 200000, "]}"),
         ApiResultWithTotalAmountPagedOfInvoiceDto::fullType()},
        {"invoice rows of a status each",
         repeated(R"({"status":{"success":true},"totalCount":400000,"items":[)", R"({"status":20})",
                  400000, "]}"),
         ApiResultWithTotalAmountPagedOfInvoiceDto::fullType()},
        {"stock movements of a quantity each",
         repeated(R"({"status":{"success":true},"data":{"stockId":"3a0f6c2e-stock-1","items":[)",
                  R"({"quantity":3.0})", 400000, "]}}"),
         ApiResultOfStockTranDto::fullType()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Guards the test data: even at half the allowance per byte, the part earned by the body's
        // length must exceed the free part. A shorter body could read on the free part alone and
        // show nothing about the rate.
        EXPECT_GT(c.body.size() * rest::answerBytesPerByte / 2, rest::answerBytesFree);
        const HeapPeak heap;
        EXPECT_EQ(outcomeOf(c.body, c.type), "reads") << c.body.size() << " bytes";
        // The same limit as for hostile answers, so accepting sparse rows does not loosen what a
        // read may take.
        EXPECT_LE(heap.grown(), rest::answerBytesFree + 32 * c.body.size())
            << c.body.size() << " bytes";
    }
}

TEST(RestBody, ARawJsonValueThatCannotBeWrittenBackIsRefusedWhereItIsRead)
{
    // Both numbers lie beyond the largest double, about 1.8e308, and JSON has no text for an
    // infinity. The second sits inside an array in an object, so the check has to reach nested
    // values too.
    for (const char *answer : {R"({"data":1e400})", R"({"data":{"tutar":[1,-1e999]}})"}) {
        EXPECT_THROW(rest::readAnswerAs<ApiResult>(standardSerializers(), answer),
                     DeserializationError)
            << answer;
    }
    // Large but within range, so it is kept. It is written back as 1E300, which is the same number
    // in another spelling.
    const auto kept = rest::readAnswerAs<ApiResult>(standardSerializers(), R"({"data":1e300})");
    ASSERT_TRUE(kept && kept->data());
    EXPECT_EQ(rest::writeBody(standardSerializers(), *kept), R"({"data":1E300})");
}

namespace {

// The kind of the failure that a read's deserialization errors wrap, one level inside another.
std::string innermostKind(const DeserializationError &error)
{
    // The failures come nested, one wrapper per level of the record, so the cause is found by
    // rethrowing the inner exception until it is no longer a wrapper. The wrapper's handler stands
    // before the one for std::exception, which would otherwise be free to take it and end the
    // search too early.
    std::exception_ptr inner = error.inner();
    while (inner) {
        try {
            std::rethrow_exception(inner);
        } catch (const DeserializationError &wrapped) {
            // Replacing inner does not destroy wrapped, because C++ keeps an exception alive until
            // its handler ends. A wrapper with nothing inside sets inner to null, which ends the
            // loop with "none".
            inner = wrapped.inner();
        } catch (const RangeError &) {
            return "RangeError";
        } catch (const TypeError &) {
            return "TypeError";
        } catch (const std::exception &other) {
            return std::string("other: ") + other.what();
        }
    }
    return "none";
}

} // namespace

TEST(RestBody, AnArrayWhereARecordIsExpectedReadsAsItsKeysAndValues)
{
    // The array is read in pairs of key and value. The unknown key x is skipped together with its
    // value, and message appears twice to show which one stays.
    const auto status = rest::readAnswerAs<ApiResultStatus>(
        standardSerializers(), R"(["success",true,"message","first","message","later","x",1])");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->success(), true);
    EXPECT_EQ(status->message(), "later") << "a later value of a key wins";

    // A null beside a key that may be absent leaves what the key had; beside one that may not,
    // or beside a nested record, it fails as a value of the wrong type. An object's null member
    // is a missing key, whatever the key.
    struct Case
    {
        const char *body;
        const FullType &type;
        const char *failure;
    };
    const FullType &untyped = ApiResult::fullType();
    const FullType &plain = ApiResultStatus::fullType();
    // A null failure means that the body has to read. The pairs of similar bodies show the split:
    // code may be absent and accepts a null, while success may not and fails in an array, though
    // not in an object. A number in a key's place is a wrong type, and a missing value is an index
    // error even for the unknown key x.
    const Case cases[] = {
        {R"(["code","c1","code",null])", plain, nullptr},
        {R"(["message",null,"x",null])", plain, nullptr},
        {R"({"success":null})", plain, nullptr},
        {R"(["data",null])", untyped, nullptr},
        {R"(["success",null])", plain, "TypeError"},
        {R"(["code","c1","success",null])", plain, "TypeError"},
        {R"(["status",null])", untyped, "TypeError"},
        {R"({"status":["success",null]})", untyped, "TypeError"},
        {R"([1,true])", plain, "TypeError"},
        {R"(["success",true,5,"x"])", plain, "TypeError"},
        // The last key has no value: an index past the end.
        {R"(["success"])", plain, "RangeError"},
        {R"(["success",true,"code"])", plain, "RangeError"},
        {R"(["x"])", plain, "RangeError"},
        {R"(["status",["success",true,"message"]])", untyped, "RangeError"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        try {
            rest::readAnswer(standardSerializers(), c.body, c.type);
            // Reached when the read succeeded, so a case that names a failure must not get here.
            EXPECT_FALSE(c.failure) << "read";
        } catch (const DeserializationError &error) {
            // Stops the test before the next line, which would otherwise compare a text with a
            // null pointer.
            ASSERT_TRUE(c.failure) << error.what();
            // Compares the cause at the bottom of the nesting, so a fault inside the status record
            // is still seen through the wrapper that holds it.
            EXPECT_EQ(innermostKind(error), c.failure) << error.what();
            // The prefix has no closing quote, so it matches the start of the type's name as the
            // message gives it.
            EXPECT_EQ(std::string(error.what()).rfind("Deserializing to '" + c.type.text(), 0), 0u)
                << "the outermost level names the wrapper: " << error.what();
        }
    }
}
