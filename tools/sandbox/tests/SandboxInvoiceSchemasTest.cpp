/*
 * Checks the invoice schema endpoints: paging, creation from an invoice, refusals, updates,
 * switching activity, deletion and the acts a schema can be used for. The fixture's helpers fetch
 * a page and pick values from it, and each fetched page is also read through the app's own
 * serializers, so a wrong shape fails along with wrong values. The tests count on the sample data
 * starting with three active schemas and one passive one. Tests that change something compare
 * against those counts afterwards.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include "api/records/act/ApiResultPagedOfActDto.h"
#include "api/records/invoice/ApiResultPagedOfInvoiceSchemaDto.h"
#include "api/serialization/Serializers.h"

#include <QStringList>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// Completes the eligible-acts queries that do not name a company themselves.
constexpr char schemasCompany[] = "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10";

// The invoice schemas as the schema pages ask for them.
class SandboxInvoiceSchemasTest : public testing::Test
{
protected:
    // A page of the schemas, which must read as the app's record.
    boost::json::object schemas(bool active, int skip = 0, int max = 20)
    {
        // The three chained arg calls fill %1, %2 and %3 in turn: activity, skip and page size.
        // With the defaults the page holds up to 20, enough for all the schemas these tests have
        // at once.
        const Answer answer = client.get(
            QStringLiteral("/api/app/invoice-schema?IsActive=%1&CompanyPeriodId=p-2026-5b8e7c2a"
                           "&SkipCount=%2&MaxResultCount=%3")
                .arg(active ? "true" : "false")
                .arg(skip)
                .arg(max));
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        const boost::json::value body = answer.json();
        // Reading into the typed record catches a missing or wrongly typed field that the looser
        // JSON checks would let through. The record itself is dropped; only the absence of an
        // exception matters.
        EXPECT_NO_THROW(
            brantel::api::serializers().readValue<brantel::api::ApiResultPagedOfInvoiceSchemaDto>(
                body, brantel::api::ApiResultPagedOfInvoiceSchemaDto::fullType()))
            << answer.body.toStdString();
        // The body is const, so this copies the object out and the caller owns its page.
        return body.as_object();
    }

    static std::int64_t total(const boost::json::object &page)
    {
        // Converts with to_number, which accepts a JSON number whether it was parsed as signed or
        // unsigned, where as_int64 would insist on one kind.
        return page.at("totalCount").to_number<std::int64_t>();
    }

    // Returns a reference into the page that was passed in, so that page must outlive it. Calling
    // it on a temporary page works only within the same expression, or when the element taken from
    // it is copied, as the tests below do.
    static const boost::json::array &items(const boost::json::object &page)
    {
        return page.at("items").as_array();
    }

    // A missing key gives null instead of throwing, so a comparison loop reports the key by name
    // and carries on with the rest.
    static boost::json::value valueAt(const boost::json::object &record, const char *key)
    {
        const auto *value = record.if_contains(key);
        return value ? *value : boost::json::value();
    }

    static std::string idOf(const boost::json::value &record)
    {
        return std::string(record.at("id").as_string());
    }

    // The backend comes first because the client is built from its port.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxInvoiceSchemasTest, TheListPagesTheSchemasOfTheAskedActivity)
{
    // Three active schemas in pages of two: skipping none gives two, skipping two gives the
    // remaining one, and both pages report a total of 3.
    const auto first = schemas(true, 0, 2);
    const auto second = schemas(true, 2, 2);
    EXPECT_EQ(total(first), 3);
    EXPECT_EQ(total(second), 3);
    ASSERT_EQ(items(first).size(), 2u);
    ASSERT_EQ(items(second).size(), 1u);
    // Collecting ids in a set exposes overlap: had the second page repeated a schema from the
    // first, the set would hold two ids instead of three.
    std::set<std::string> ids;
    for (const auto *page : {&first, &second})
        for (const auto &schema : items(*page)) {
            ids.insert(idOf(schema));
            EXPECT_TRUE(schema.at("isActive").as_bool());
        }
    EXPECT_EQ(ids.size(), 3u) << "the pages do not overlap";

    const auto passive = schemas(false);
    EXPECT_EQ(total(passive), 1);
    ASSERT_EQ(items(passive).size(), 1u);
    EXPECT_FALSE(items(passive).at(0).at("isActive").as_bool());

    // A fresh sandbox shows a dollar and an e-archive schema, each with its lines.
    bool dollar = false;
    bool eArchive = false;
    // Goes over both active pages and the passive one, so the dollar and e-archive schemas may sit
    // in any of them.
    for (const auto *page : {&first, &second, &passive})
        for (const auto &entry : items(*page)) {
            const auto &schema = entry.as_object();
            dollar = dollar || schema.at("currencyExchangeCode") == "USD";
            eArchive = eArchive || schema.at("scenario") == 100;
            const auto lines = schema.at("invoiceItemSchemas").as_array().size();
            EXPECT_TRUE(lines >= 1 && lines <= 3) << idOf(entry);
        }
    EXPECT_TRUE(dollar);
    EXPECT_TRUE(eArchive);
}

TEST_F(SandboxInvoiceSchemasTest, ASchemaFromAnInvoiceCopiesItsHeaderAndLines)
{
    // The draft gets non-default values, such as dollars and a fractional rate, so that a header
    // field left uncopied shows up as a difference.
    const Answer draft = client.postJson("/api/app/outgoing-invoice/draft",
                                         {{"actId", "act-1001"},
                                          {"scenario", 100},
                                          {"type", 10},
                                          {"description", "Aylık depolama"},
                                          {"currencyId", 840},
                                          {"currencyExchangeRate", 42.7105},
                                          {"templateId", "tpl-1"}});
    ASSERT_EQ(draft.status, 200) << draft.body.toStdString();
    const std::string invoice(draft.json().at("data").at("id").as_string());
    // Fills nearly every line field with a distinct value, so that two fields swapped in the copy
    // would mostly be noticed.
    const boost::json::object line {{"invoiceId", invoice},
                                    {"stockId", "stk-d-03"},
                                    {"name", "Kuru Kayısı"},
                                    {"code", "KYS-KG"},
                                    {"gtip", "0813.10"},
                                    {"measureUnitId", "6f1b2c3d-0002-4000-8000-000000000002"},
                                    {"warehouseId", "wh-d-01"},
                                    {"quantity", 5},
                                    {"unitPrice", 6.4},
                                    {"vatPercent", 0.01},
                                    {"discountPercent", 0.05},
                                    {"otvPercent", 0.1},
                                    {"otvTaxCode", 10},
                                    {"tevkifatRatio", 0.5},
                                    {"tevkifatCode", "601"},
                                    {"vatExemptCode", "301"},
                                    {"currencyExchangeRate", 42.7105},
                                    {"isVatIncluded", true}};
    // The second line carries only a name, a quantity and a price, to show that a sparse line is
    // copied as well.
    for (const auto &body :
         {line,
          boost::json::object {
              {"invoiceId", invoice}, {"name", "Depolama"}, {"quantity", 1}, {"unitPrice", 90}}})
        ASSERT_EQ(client.postJson("/api/app/outgoing-invoice/item", body).status, 200);

    const Answer created = client.postJson("/api/app/invoice-schema",
                                           {{"invoiceId", invoice},
                                            {"companyPeriodId", "p-2026-5b8e7c2a"},
                                            {"name", "Depolama şablonu"}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    // Copies the data out of the answer, since its id is compared again long after this statement.
    const boost::json::value data = created.json().at("data");
    EXPECT_EQ(data.at("name"), "Depolama şablonu");

    const auto active = schemas(true);
    EXPECT_EQ(total(active), 4);
    // Relies on a new schema being placed first. The ASSERT below stops the test if it is not, as
    // the remaining checks would then compare some other schema.
    const auto &schema = items(active).at(0).as_object();
    ASSERT_EQ(schema.at("id"), data.at("id")) << "the new schema leads the first page";
    // The schema names some fields differently from the draft: description becomes note,
    // currencyId becomes currencyExhangeId and templateId becomes companyTemplateId. The spelling
    // of currencyExhangeId is the key the answer uses, so it must stay as it is. The code USD was
    // not sent; it follows from currency 840.
    const struct
    {
        const char *key;
        boost::json::value value;
    } header[] = {
        {"name", "Depolama şablonu"},
        {"scenario", 100},
        {"type", 10},
        {"note", "Aylık depolama"},
        {"currencyExhangeId", 840},
        {"currencyExchangeRate", 42.7105},
        {"companyTemplateId", "tpl-1"},
        {"currencyExchangeCode", "USD"},
        {"isActive", true},
        {"isDefault", false},
    };
    for (const auto &c : header)
        EXPECT_EQ(valueAt(schema, c.key), c.value) << c.key;

    const auto &lines = schema.at("invoiceItemSchemas").as_array();
    ASSERT_EQ(lines.size(), 2u);
    // Lines keep the order in which they were added to the invoice, so the detailed one is at
    // index 0.
    const auto &copied = lines.at(0).as_object();
    // Line fields are renamed too, for example vatPercent to vatRate, otvTaxCode to otvCode and
    // measureUnitId to measurementId. The header keeps the rate 42.7105, while the line's is
    // rounded to 43.
    const struct
    {
        const char *key;
        boost::json::value value;
    } fields[] = {
        {"invoiceSchemaId", data.at("id")},
        {"stockId", "stk-d-03"},
        {"stockName", "Kuru Kayısı"},
        {"stockCode", "KYS-KG"},
        {"stockGtip", "0813.10"},
        {"measurementId", "6f1b2c3d-0002-4000-8000-000000000002"},
        {"warehouseId", "wh-d-01"},
        {"quantity", 5},
        {"unitPrice", 6.4},
        {"vatRate", 0.01},
        {"discountPercent", 0.05},
        {"otvRate", 0.1},
        {"otvCode", 10},
        {"tevkifatPercent", 0.5},
        {"tevkifatCode", "601"},
        {"vatExemptCode", "301"},
        // A schema line's rate is a whole number.
        {"currencyExchangeRate", 43},
        {"isVatIncluded", true},
    };
    for (const auto &c : fields)
        EXPECT_EQ(valueAt(copied, c.key), c.value) << c.key;
    EXPECT_EQ(lines.at(1).at("stockName"), "Depolama");
    // Copied lines get ids of their own; a shared id would make them impossible to tell apart.
    EXPECT_NE(lines.at(0).at("id"), lines.at(1).at("id"));
}

TEST_F(SandboxInvoiceSchemasTest, RefusalsSayWhyAndChangeNothing)
{
    // A real id, so that the update to a blank name can fail only for its name and not for an
    // unknown schema.
    const std::string passive = idOf(items(schemas(false)).at(0));
    // Each case is a complete request. The deletes carry their arguments in the query string, and
    // nullptr stands for a null JSON body.
    const struct
    {
        const char *what;
        QByteArray method;
        QString path;
        boost::json::value body;
    } cases[] = {
        {"unknown invoice",
         "POST",
         "/api/app/invoice-schema",
         {{"invoiceId", "i-none"}, {"companyPeriodId", "p-2026-5b8e7c2a"}, {"name", "Yeni"}}},
        {"blank name",
         "POST",
         "/api/app/invoice-schema",
         {{"invoiceId", "i-1"}, {"companyPeriodId", "p-2026-5b8e7c2a"}, {"name", "  "}}},
        {"no name", "POST", "/api/app/invoice-schema", {{"invoiceId", "i-1"}}},
        {"not an object", "POST", "/api/app/invoice-schema", boost::json::array {}},
        {"update of an unknown id",
         "PUT",
         "/api/app/invoice-schema",
         {{"id", "schema-none"}, {"name", "Yeni"}, {"scenario", 20}, {"type", 10}}},
        {"update to a blank name",
         "PUT",
         "/api/app/invoice-schema",
         {{"id", passive}, {"name", ""}, {"scenario", 20}, {"type", 10}}},
        {"delete of an unknown id", "DELETE",
         "/api/app/invoice-schema?Id=schema-none&CompanyPeriodId=p-2026-5b8e7c2a", nullptr},
        {"delete without an id", "DELETE",
         "/api/app/invoice-schema?CompanyPeriodId=p-2026-5b8e7c2a", nullptr},
        {"activity of an unknown id",
         "POST",
         "/api/app/invoice-schema/set-activity",
         {{"id", "schema-none"}, {"companyPeriodId", "p-2026-5b8e7c2a"}}},
    };
    for (const auto &c : cases) {
        const Answer answer = client.sendJson(c.method, c.path, c.body);
        EXPECT_EQ(answer.status, 400) << c.what;
        const boost::json::value body = answer.json();
        const auto *error = body.as_object().if_contains("error");
        // Must be an ASSERT, because the next line dereferences the pointer, which is null when
        // the answer has no error object.
        ASSERT_TRUE(error) << c.what;
        EXPECT_FALSE(error->at("message").as_string().empty()) << c.what;
    }
    // Checked once after all the refusals: the counts are still 3 and 1, so no create or delete
    // took effect, and the passive schema still has its old name despite the blank update.
    EXPECT_EQ(total(schemas(true)), 3);
    const auto kept = schemas(false);
    EXPECT_EQ(total(kept), 1);
    EXPECT_EQ(items(kept).at(0).at("name"), "Eski Kumaş Fiyatları");
}

TEST_F(SandboxInvoiceSchemasTest, AnUpdateChangesTheHeaderAndKeepsTheLines)
{
    // Takes a copy, since the page it comes from is a temporary. The sample's dollar schema is
    // expected second among the active ones, and the next line confirms it.
    const auto before = items(schemas(true)).at(1).as_object();
    ASSERT_EQ(before.at("currencyExchangeCode"), "USD") << "the seeded dollar schema";
    const Answer updated = client.sendJson("PUT", "/api/app/invoice-schema",
                                           {{"id", before.at("id")},
                                            {"companyPeriodId", "p-2026-5b8e7c2a"},
                                            {"name", "Lira ile İade"},
                                            {"scenario", 20},
                                            {"type", 60},
                                            {"note", nullptr},
                                            {"currencyExhangeId", 949},
                                            {"currencyExchangeRate", 1},
                                            {"companyTemplateId", "tpl-2"}});
    ASSERT_EQ(updated.status, 200) << updated.body.toStdString();
    EXPECT_EQ(updated.json().at("data").at("name"), "Lira ile İade");

    // Read from the same position as before: an update leaves the schema's place in the list and
    // its activity alone.
    const auto after = items(schemas(true)).at(1).as_object();
    EXPECT_EQ(after.at("id"), before.at("id"));
    EXPECT_EQ(after.at("name"), "Lira ile İade");
    EXPECT_EQ(after.at("type"), 60);
    // The request sent only the currency number 949; the code has been changed to match it.
    EXPECT_EQ(after.at("currencyExchangeCode"), "TRY");
    EXPECT_EQ(after.at("companyTemplateId"), "tpl-2");
    EXPECT_FALSE(after.contains("note")) << "a null note clears it";
    // The request did not mention the lines, and they must come through the update unchanged, ids
    // included.
    EXPECT_EQ(after.at("invoiceItemSchemas"), before.at("invoiceItemSchemas"));
}

TEST_F(SandboxInvoiceSchemasTest, ActivityFlipsAndDeleteRemoves)
{
    const std::string passive = idOf(items(schemas(false)).at(0));
    // The body does not say which activity is wanted, so the endpoint toggles. Sending the same
    // body twice takes the passive and active counts from 1 and 3 to 0 and 4, and back again.
    const boost::json::object flip {{"id", passive}, {"companyPeriodId", "p-2026-5b8e7c2a"}};
    ASSERT_EQ(client.postJson("/api/app/invoice-schema/set-activity", flip).status, 200);
    EXPECT_EQ(total(schemas(false)), 0);
    EXPECT_EQ(total(schemas(true)), 4);
    ASSERT_EQ(client.postJson("/api/app/invoice-schema/set-activity", flip).status, 200);
    EXPECT_EQ(total(schemas(false)), 1);
    EXPECT_EQ(total(schemas(true)), 3);

    const QString remove
        = QStringLiteral("/api/app/invoice-schema?Id=%1&CompanyPeriodId=p-2026-5b8e7c2a")
              .arg(passive.c_str());
    EXPECT_EQ(client.sendJson("DELETE", remove, nullptr).status, 200);
    EXPECT_EQ(total(schemas(false)), 0);
    EXPECT_EQ(total(schemas(true)), 3) << "only that schema goes";
    EXPECT_EQ(client.sendJson("DELETE", remove, nullptr).status, 400) << "it is gone";
}

TEST_F(SandboxInvoiceSchemasTest, EligibleActsMatchTypesCriteriaAndScenario)
{
    const QString other = QStringLiteral("9d4c2b1a-6e5f-4a3b-8c7d-1e2f3a4b5c60");
    // Each expected id list is written in ascending order because the answer is sorted before
    // comparing. The first and third cases together show the type filter: act-1003 is absent for
    // type 10 but found when no type is given. Moving from scenario 100 to 20 drops act-1004 and
    // act-1008.
    const struct
    {
        const char *what;
        QString query;
        std::vector<std::string> ids;
    } cases[] = {
        {"customers, e-archive",
         "Types=10&Scenario=100",
         {"act-1001", "act-1004", "act-1006", "act-1008"}},
        {"two types, paper",
         "Types=10&Types=30&Scenario=200",
         {"act-1001", "act-1003", "act-1004", "act-1006", "act-1008"}},
        {"criteria ignores case, Turkish letters too",
         "CriteriaStr=SOĞUK&Scenario=100",
         {"act-1003"}},
        {"criteria matches a person's name",
         "CriteriaStr=ayşe&Types=10&Scenario=100",
         {"act-1004"}},
        {"criteria matches the tax number", "CriteriaStr=4810022&Scenario=100", {"act-1001"}},
        {"e-invoice only to its users and abroad customers",
         "Types=10&Scenario=20",
         {"act-1001", "act-1006"}},
        {"disabled acts are left out", "CriteriaStr=Fındık&Scenario=100", {}},
        {"another company's acts", "Types=10&Scenario=100&CompanyId=" + other, {"act-2001"}},
    };
    for (const auto &c : cases) {
        QString query = "/api/app/invoice-schema/eligible-acts-by-scenario?SkipCount=0"
                        "&MaxResultCount=20&"
            + c.query;
        // The demo company is added only when the case has not named one, so that the query does
        // not carry two companies.
        if (!c.query.contains(u"CompanyId"))
            query += QStringLiteral("&CompanyId=") + schemasCompany;
        const Answer answer = client.get(query);
        ASSERT_EQ(answer.status, 200) << c.what << answer.body.toStdString();
        const boost::json::value body = answer.json();
        EXPECT_NO_THROW(brantel::api::serializers().readValue<brantel::api::ApiResultPagedOfActDto>(
            body, brantel::api::ApiResultPagedOfActDto::fullType()))
            << c.what;
        std::vector<std::string> ids;
        for (const auto &act : body.at("items").as_array())
            ids.push_back(idOf(act));
        // Sorting makes this a check of which acts match, not of the order in which they are
        // listed.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids) << c.what;
        // The total can be compared with the list size because the longest case has five acts,
        // well within the page of 20.
        EXPECT_EQ(body.at("totalCount").to_number<std::size_t>(), c.ids.size()) << c.what;
    }

    // The first case above, with four matches, asked again from the fourth on: skipping 3 leaves
    // one act although two were allowed, and the total remains 4.
    const Answer paged = client.get(
        QStringLiteral("/api/app/invoice-schema/eligible-acts-by-scenario?CompanyId=%1&Types=10"
                       "&Scenario=100&SkipCount=3&MaxResultCount=2")
            .arg(schemasCompany));
    const boost::json::value page = paged.json();
    EXPECT_EQ(page.at("totalCount").to_number<int>(), 4);
    EXPECT_EQ(page.at("items").as_array().size(), 1u) << "the last of four";
}
