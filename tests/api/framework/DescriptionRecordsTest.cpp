/*
 * Reads JSON texts into API description, load option, column and background job records and writes
 * them back to see what survives. A round trip compares the written record with canonical text,
 * which keeps member order, so a key written in the wrong place fails just as a wrong value does.
 * Two tests also feed the reader a reversed copy of the text, which shows that the output order
 * comes from the record and not from the input. The remaining checks pin down which JSON kinds a
 * field refuses and how null, false and absent differ.
 */
#include "tests/api/framework/RecordChecks.h"

#include "api/records/framework/ApplicationApiDescriptionModel.h"
#include "api/records/framework/BackgroundJobRecordDto.h"
#include "api/records/framework/ColumnMetadataModel.h"
#include "api/records/framework/DataSourceLoadOptions.h"
#include "api/records/framework/PropertyApiDescriptionModel.h"
#include "api/serialization/DeserializationError.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// The same object with its members, at every level, in reverse order.
boost::json::value reversed(const boost::json::value &value)
{
    // Elements keep their positions, because list order is part of the data; only the objects
    // inside them are turned round.
    if (value.is_array()) {
        boost::json::array out;
        for (const auto &element : value.as_array())
            out.push_back(reversed(element));
        return out;
    }
    if (!value.is_object())
        return value;
    // The recursion happens while collecting, so nested objects are already reversed when this
    // level is.
    std::vector<std::pair<std::string, boost::json::value>> members;
    for (const auto &member : value.as_object())
        members.emplace_back(std::string(member.key()), reversed(member.value()));
    std::reverse(members.begin(), members.end());
    // boost::json::object iterates in insertion order, so refilling an empty one fixes the new
    // order: {"a":1,"b":2} comes back as {"b":2,"a":1}.
    boost::json::object out;
    for (auto &[key, member] : members)
        out[key] = std::move(member);
    return out;
}

// Members must stand in the order the records write them, since this text is also the expected
// output. The mixed enumValues and the nested empty list in defaultValue check that free-form
// values pass through unchanged.
const char *const description = R"({
  "modules": {"app": {"rootPath": "app", "remoteServiceName": "Default", "controllers": {
    "Acts": {"controllerName": "Act", "controllerGroupName": "Act", "isRemoteService": true,
      "isIntegrationService": false, "apiVersion": "1.0", "type": "Acts.ActAppService",
      "interfaces": [{"type": "IActAppService", "name": "IActAppService", "methods": [
        {"name": "GetAsync", "parametersOnMethod": [{"name": "id", "typeAsString": "System.Guid",
          "type": "System.Guid", "typeSimple": "string", "isOptional": false}], "returnValue": {"type": "ActDto", "typeSimple": "ActDto"}}]}],
      "actions": {"GetAsyncById": {"uniqueName": "GetAsyncById", "name": "GetAsync",
        "httpMethod": "GET", "url": "api/app/act/{id}", "supportedVersions": ["1.0"],
        "parametersOnMethod": [], "parameters": [{"nameOnMethod": "id", "name": "id",
          "jsonName": "id", "type": "System.Guid", "typeSimple": "string", "isOptional": true,
          "defaultValue": {"empty": []}, "constraintTypes": [], "bindingSourceId": "Path",
          "descriptorName": ""}],
        "returnValue": {"type": "ActDto", "typeSimple": "ActDto"}, "allowAnonymous": false,
        "implementFrom": "Acts.IActAppService"}}}}}},
  "types": {"ActTypes": {"baseType": "System.Enum", "isEnum": true,
    "enumNames": ["Customer", "Supplier"], "enumValues": [1, "two", null, {"x": 3}],
    "genericArguments": [], "properties": [{"name": "Title", "jsonName": "title",
      "type": "System.String", "typeSimple": "string", "isRequired": true, "minLength": 0,
      "maxLength": 256, "minimum": "0", "maximum": "1E3", "regex": "^[A-Z]"}]}}
})";

} // namespace

TEST(DescriptionRecords, FullApiDescriptionIsWrittenInDeclaredOrderWhateverTheReadOrder)
{
    const auto inOrder = readRecord<ApplicationApiDescriptionModel>(description);
    // The reversed input is a JSON value rather than text, so it goes to the registry directly
    // with the record's full type.
    const auto fromReversed = serializers().readValue<ApplicationApiDescriptionModel>(
        reversed(json(description)), ApplicationApiDescriptionModel::fullType());
    // The result may be empty, so this has to stop the test before the dereference below.
    ASSERT_TRUE(fromReversed);
    // Only the record read in order is written out; the reversed one is tied to it by the equality
    // check that follows.
    EXPECT_EQ(written(inOrder), canonical(description));
    EXPECT_EQ(*fromReversed, inOrder) << "maps compare without their order";
}

TEST(DescriptionRecords, TextLimitsStayTexts)
{
    // The quotes must survive: a limit of "0" may not turn into the number 0.
    EXPECT_EQ(written(readRecord<PropertyApiDescriptionModel>(R"({"minimum":"0"})")),
              R"({"minimum":"0"})");
    // Each text has one field of the wrong kind: a number for a text, a text for a number, a text
    // for a flag, and a fraction for a whole number. None of them is converted.
    const char *const failing[] = {R"({"minimum":0})", R"({"maxLength":"10"})",
                                   R"({"isRequired":"true"})", R"({"maxLength":10.5})"};
    for (const char *text : failing)
        EXPECT_THROW(readRecord<PropertyApiDescriptionModel>(text), DeserializationError) << text;
}

TEST(LoadOptions, AllKeysAreWrittenInDeclaredOrderAndListsCompareInOrder)
{
    // Keys stand in the order expected on output. The filter list mixes a nested list, text, null,
    // a number, a flag and an object, so its elements cannot be read as one fixed type.
    const std::string text
        = R"({"requireTotalCount":true,"requireGroupCount":false,"isCountQuery":false,)"
          R"("isSummaryQuery":false,"skip":0,"take":20,"sort":[{"selector":"name","desc":false},)"
          R"({"selector":"date","desc":true}],"group":[{"selector":"type","desc":false,)"
          R"("groupInterval":"month","isExpanded":true}],"filter":[["name","contains","a"],)"
          R"("and",null,1,true,{"x":1}],"totalSummary":[{"selector":"total","summaryType":"sum"}],)"
          R"("groupSummary":[],"select":["name"],"preSelect":[],"remoteSelect":true,)"
          R"("remoteGrouping":true,"expandLinqSumType":false,"primaryKey":["id"],)"
          R"("defaultSort":"id","stringToLower":true,"paginateViaPrimaryKey":false,)"
          R"("sortByPrimaryKey":true,"allowAsyncOverSync":false})";
    const auto options = serializers().readValue<DataSourceLoadOptions>(
        reversed(json(text)), DataSourceLoadOptions::fullType());
    ASSERT_TRUE(options);
    EXPECT_EQ(written(*options), canonical(text));

    // The same two sort entries swapped make unequal records, as the first selector takes
    // precedence over the second.
    EXPECT_NE(readRecord<DataSourceLoadOptions>(R"({"sort":[{"selector":"a"},{"selector":"b"}]})"),
              readRecord<DataSourceLoadOptions>(R"({"sort":[{"selector":"b"},{"selector":"a"}]})"));
    // A flag set to false is a value of its own and is not equal to a flag that was never given.
    EXPECT_NE(readRecord<DataSourceLoadOptions>(R"({"isCountQuery":false})"),
              readRecord<DataSourceLoadOptions>("{}"));
    // Null for a list or a number reads as absent, so neither key is written again.
    EXPECT_EQ(written(readRecord<DataSourceLoadOptions>(R"({"sort":null,"skip":null})")), "{}");
}

TEST(TableRecords, ColumnSizesAreTexts)
{
    // The input order is height, width, key, while the output follows the record: key, width,
    // height.
    EXPECT_EQ(written(readRecord<ColumnMetadataModel>(
                  R"({"height":"2em","width":"120px","key":"name"})")),
              R"({"key":"name","width":"120px","height":"2em"})");
    EXPECT_THROW(readRecord<ColumnMetadataModel>(R"({"width":120})"), DeserializationError);
}

TEST(JobRecords, FalseAndZeroAreValuesAndAbsentTimesAreLeftOut)
{
    // jobArgs is itself JSON inside a string and must come back as the same string, not as an
    // object. The comparison is on the whole text, so dropping tryCount 0 or isAbandoned false, or
    // adding a key for a time not given, would fail.
    const std::string text
        = R"({"id":"j1","jobName":"SendMail","jobArgs":"{\"to\":1}","tryCount":0,)"
          R"("creationTime":"2024-03-01T07:00:00.000Z","nextTryTime":"2024-03-01T07:05:00.000Z",)"
          R"("isAbandoned":false})";
    EXPECT_EQ(written(readRecord<BackgroundJobRecordDto>(text)), canonical(text));
    // A count in quotes and a 0 in place of false are both refused instead of being converted.
    EXPECT_THROW(readRecord<BackgroundJobRecordDto>(R"({"tryCount":"1"})"), DeserializationError);
    EXPECT_THROW(readRecord<BackgroundJobRecordDto>(R"({"isAbandoned":0})"), DeserializationError);
}
