/*
 * Compares the serializer registry with the expected names kept in text lists beside the tests.
 * One test covers the wire names of records and enums, the other the collection types that have
 * builder factories. The base set is built separately and subtracted from the factories, so the
 * lists need to name only what comes on top of it. Differences are reported as missing and
 * unexpected names; order and duplicates are checked separately.
 */
#include "api/serialization/BaseSet.h"
#include "api/serialization/RegistryBuilder.h"
#include "api/serialization/Serializers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace brantel::api;

namespace {

// The lists beside this file, by their "# section" headings, in file order.
std::map<std::string, std::vector<std::string>> readSections(const char *fileName)
{
    // BRANTEL_REGISTRY_LISTS is a macro that supplies the directory holding the list files.
    std::ifstream in(std::string(BRANTEL_REGISTRY_LISTS) + "/" + fileName);
    // A missing file does not stop the function: the map comes back empty, and the size checks in
    // the tests then fail.
    EXPECT_TRUE(in) << fileName;
    std::map<std::string, std::vector<std::string>> sections;
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        // rfind with position 0 can match only at the start, so this is a prefix test; "# records"
        // opens the section "records". A heading without lines creates no entry.
        if (line.rfind("# ", 0) == 0)
            section = line.substr(2);
        else
            sections[section].push_back(line);
    }
    return sections;
}

std::set<std::string> factoryTexts(const Registry &registry)
{
    // A set gives the sorted order that without() needs, and folds equal texts into one.
    std::set<std::string> texts;
    for (const FullType &type : registry.builderFactoryTypes())
        texts.insert(type.text());
    return texts;
}

std::set<std::string> baseSetFactoryTexts()
{
    // Building a registry from the base set alone gives the exact texts to subtract, with no
    // second list to maintain.
    RegistryBuilder builder;
    addBaseSet(builder);
    return factoryTexts(builder.build());
}

std::vector<std::string> without(const std::set<std::string> &all,
                                 const std::set<std::string> &left)
{
    std::vector<std::string> rest;
    // set_difference requires both ranges sorted, which std::set guarantees. With a, b, c in all
    // and b in left, the result is a, c.
    std::set_difference(all.begin(), all.end(), left.begin(), left.end(), std::back_inserter(rest));
    return rest;
}

std::string joined(const std::vector<std::string> &names)
{
    std::string text;
    for (const std::string &name : names)
        text += " " + name;
    return text;
}

// Names both ways, so a failure says what is missing and what is extra instead of two long lists.
void expectSameNames(const std::set<std::string> &actual, const std::set<std::string> &expected,
                     const char *what)
{
    // An empty difference joins to an empty text, so any leftover name breaks the comparison and
    // is printed in the failure.
    EXPECT_EQ(joined(without(expected, actual)), "") << what << ": missing";
    EXPECT_EQ(joined(without(actual, expected)), "") << what << ": not expected";
}

} // namespace

TEST(RegistryContent, HoldsEveryRecordAndWireEnumOnceInByteOrder)
{
    auto lists = readSections("expected_wire_names.txt");
    // The fixed counts catch a shortened or badly split list file before it is used as the
    // expectation; they must be updated whenever names are added or removed.
    ASSERT_EQ(lists["records"].size(), 733u);
    ASSERT_EQ(lists["enums"].size(), 58u);
    std::vector<std::string> expected = lists["records"];
    expected.insert(expected.end(), lists["enums"].begin(), lists["enums"].end());
    // Records and enums share one sequence, so the merged list is sorted by std::string
    // comparison, which puts uppercase letters before lowercase ones.
    std::sort(expected.begin(), expected.end());

    const std::vector<std::string> &order = generatedSerializers().additionOrder();
    // This name marks where the base set ends, and everything from it onwards is compared. A new
    // name sorting before it would be cut off and reported as missing, so the marker has to change
    // along with the list.
    const auto first = std::find(order.begin(), order.end(), "AbpLoginResult");
    ASSERT_NE(first, order.end());
    const std::vector<std::string> added(first, order.end());
    expectSameNames(std::set<std::string>(added.begin(), added.end()),
                    std::set<std::string>(expected.begin(), expected.end()), "wire names");
    // The set comparison above hides repeats and order; comparing the vectors catches a name added
    // twice or out of place.
    EXPECT_EQ(added, expected) << "the records and enums, once each, after the base set";

    for (const std::string &name : lists["records"]) {
        const Serializer *serializer = serializers().serializerForWireName(name);
        ASSERT_NE(serializer, nullptr) << name;
        EXPECT_EQ(serializer->kind(), Serializer::Kind::Structured) << name;
        EXPECT_EQ(serializer->wireName(), name);
        // Each type a serializer claims must lead back to that same object, compared by pointer,
        // so a type taken over by another serializer fails.
        for (const std::type_index &type : serializer->types())
            EXPECT_EQ(serializers().serializerForType(type), serializer) << name;
    }
    for (const std::string &name : lists["enums"]) {
        const Serializer *serializer = serializers().serializerForWireName(name);
        ASSERT_NE(serializer, nullptr) << name;
        EXPECT_EQ(serializer->kind(), Serializer::Kind::Primitive) << name;
    }
}

TEST(RegistryContent, HoldsTheCollectionFactoriesOfRecordFieldsAndRestCalls)
{
    auto lists = readSections("expected_factories.txt");
    const std::set<std::string> generatedExpected(lists["generated"].begin(),
                                                  lists["generated"].end());
    // Measured on the set, so a line repeated in the file would lower the count and fail.
    ASSERT_EQ(generatedExpected.size(), 217u);
    const std::set<std::string> base = baseSetFactoryTexts();

    const std::vector<std::string> generated = without(factoryTexts(generatedSerializers()), base);
    expectSameNames(std::set<std::string>(generated.begin(), generated.end()), generatedExpected,
                    "generated factories");

    // The two sections overlap: 217 and 36 make 253 entries, but 241 distinct ones, so 12 texts
    // stand in both. That is why the union is counted separately.
    std::set<std::string> allExpected = generatedExpected;
    allExpected.insert(lists["serializers"].begin(), lists["serializers"].end());
    ASSERT_EQ(lists["serializers"].size(), 36u);
    ASSERT_EQ(allExpected.size(), 241u);
    const std::vector<std::string> all = without(factoryTexts(serializers()), base);
    expectSameNames(std::set<std::string>(all.begin(), all.end()), allExpected, "all factories");
}
