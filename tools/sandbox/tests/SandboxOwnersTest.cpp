/*
 * Checks that records of one company stay closed to a user of another, and that refused requests
 * leave the backend's state as it was. The tests set up what they need and sign up a second user,
 * take a snapshot with keptBy, send requests that must answer 403, and compare a second snapshot
 * with the first. Requests without a bearer act for the demo company, whose sample records serve
 * as targets. A last test reads the sandbox's headers and matches their JSON members against the
 * collections the backend names, which are also what keptBy writes out.
 */
#include "SandboxPaths.h"
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// The company the sample records belong to. It fills {companyId} when the demo side reads a
// sample, so it has to match the ids in the samples table.
const std::string sampleCompany = "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10";

// Everything the parts keep, written out, to show that a refused request changed nothing.
std::string keptBy(const SandboxBackend &backend)
{
    std::string all;
    // Writes one line for each collection, its name and then its content. The snapshots are
    // compared as text, so a change in the order of records counts as a change too.
    for (const Collection &collection : backend.collections()) {
        all += std::string(collection.name) + ":";
        // The records are one of several types, and the branch is picked at compile time from the
        // type held. A collection without records (monostate) adds only its name.
        std::visit(
            [&all](const auto &records) {
                using Records = std::decay_t<decltype(records)>;
                if constexpr (std::is_same_v<Records, std::monostate>) {
                } else if constexpr (
                    std::is_same_v<Records,
                                   const boost::json::array
                                       *> || std::is_same_v<Records, const boost::json::object *>) {
                    all += boost::json::serialize(*records);
                } else if constexpr (std::is_same_v<Records,
                                                    const std::vector<boost::json::object> *>) {
                    for (const auto &record : *records)
                        all += boost::json::serialize(record);
                } else if constexpr (std::is_same_v<Records,
                                                    const std::map<std::string, std::string> *>) {
                    // Plain strings are written as they are, for example "key=value;", whereas the
                    // last branch serializes its values as JSON.
                    for (const auto &[key, value] : *records)
                        all += key + "=" + value + ";";
                } else {
                    // Takes whatever type is left, which must be a keyed map with JSON values. A
                    // new kind of records that is not one fails to compile here until it gets its
                    // own branch.
                    for (const auto &[key, value] : *records)
                        all += key + "=" + boost::json::serialize(value) + ";";
                }
            },
            collection.records);
        all += "\n";
    }
    return all;
}

class SandboxOwnersTest : public testing::Test
{
protected:
    // Declared before client, whose initializer reads backend.port(): members are built in the
    // order of declaration. googletest makes a new fixture for each test, so no test sees
    // another's changes.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

// Every call of the app that names a record by its id in the path is refused to a user of
// another company, whichever record kind it is: a read, a delete, a toggle, and the update of
// the same kind by the body's id, each 403 and none changing anything the sandbox keeps. A
// by-id call the app gains fails here until it names a sample record of its kind.
TEST_F(SandboxOwnersTest, EveryRecordKindByItsIdIsOnlyItsCompanys)
{
    // Creates a record for the demo company and returns the id the backend gave it. On failure it
    // records the error and returns "none", which lets the rest of the test run.
    const auto made = [this](const QString &path, const boost::json::value &body) {
        const Answer answer = client.postJson(path, body);
        EXPECT_EQ(answer.status, 200) << path.toStdString() << answer.body.toStdString();
        return answer.status == 200 ? std::string(answer.json().at("data").at("id").as_string())
                                    : std::string("none");
    };
    // Both doc refs are made before the snapshot, or their creation would show up as a change made
    // by a refused request.
    const std::string despatchRef
        = made(QString::fromStdString("/api/app/despatch-doc-ref?companyId=" + sampleCompany
                                      + "&despatchId=desp-4"),
               {{"docNo", "IRS-1"}, {"issueDate", "2026-12-01T00:00:00"}});
    const std::string invoiceRef = made(QString::fromStdString("/api/app/invoice-doc-ref?companyId="
                                                               + sampleCompany + "&invoiceId=i-3"),
                                        {{"docNo", "FAT-1"}, {"issueDate", "2026-12-01T00:00:00"}});
    // A sample record of the demo company for each call, by its name or its group's.
    const std::map<std::string, std::string> samples {
        {"ActApi", "act-1002"},
        {"ActQueryApi", "act-1001"},
        {"ActAddressApi", "ad-1"},
        {"ActContactApi", "ct-1"},
        {"ActContactApi.getActContacts", "act-1001"},
        {"BankAccountApi", "ba-1"},
        {"CashAccountApi", "ka-1"},
        {"CompanyInvoiceTemplateApi", "t-paper"},
        {"DespatchQueryApi", "desp-4"},
        {"OutgoingDespatchApi", "desp-4"},
        {"OutgoingDespatchApi.deleteItem", "line-desp-4-1"},
        {"IncomingDespatchApi", "desp-in-1"},
        {"IncomingDespatchApi.deleteItem", "line-in-1-1"},
        {"DespatchDocRefApi", despatchRef},
        {"DespatchNoteApi", "note-1"},
        {"InvoiceQueryApi", "i-3"},
        {"OutgoingInvoiceApi", "i-3"},
        {"IncomingInvoiceApi", "i-5"},
        {"IncomingInvoiceApi.deleteDraftInvoiceItem", "it-5-1"},
        {"InvoiceActQueryApi", "act-1001"},
        {"InvoiceNoteApi", "n-1"},
        {"OutgoingInvoiceItemApi", "it-3-1"},
        {"InvoiceChargeDocRefApi", "i-3"},
        {"InvoiceDocRefApi", invoiceRef},
        {"StockApi", "stk-d-01"},
        {"StockQueryApi", "stk-d-01"},
        {"StockPriceApi", "sp-d-01"},
        {"StockPriceListApi", "pd-d-01"},
        {"StockPriceListApi.deleteStockPriceListItem", "pdi-d-01"},
        {"StockMeasurementConversionApi", "cnv-d-01"},
        {"StockMeasurementConversionApi.getByStockId", "stk-d-01"},
        {"WarehouseApi", "wh-d-01"},
        {"CompanyMeasurementUnitApi", "cmu-d-01"},
        {"StockReceiptApi", "sr-d-01"},
        {"StockReceiptApi.getStockReceiptItemById", "sri-d-01"},
        {"StockReceiptApi.deleteStockReceiptItem", "sri-d-01"},
    };
    // Looks for the full call name first and then for the part before the dot.
    // "OutgoingDespatchApi.deleteItem" gives line-desp-4-1, another call of that group gives
    // desp-4, and a group that is not listed gives an empty string.
    const auto sampleOf = [&samples](const paths::Call &call) -> std::string {
        if (const auto named = samples.find(call.name); named != samples.end())
            return named->second;
        const std::string_view name = call.name;
        const auto group = samples.find(std::string(name.substr(0, name.find('.'))));
        return group != samples.end() ? group->second : std::string();
    };
    const SandboxClient::Owner other = client.signUpWithCompany("ikinci@example.com");
    ASSERT_FALSE(other.bearer.isEmpty());
    // Taken after the sign-up, since the new user and her company may themselves add to what is
    // kept.
    const std::string before = keptBy(backend);

    // Counts the calls that were really tried, so the test cannot pass by skipping the whole list.
    int asked = 0;
    for (const paths::Call &call : paths::calls) {
        const std::string_view name = call.name;
        QString path = QString::fromLatin1(call.path);
        // {companyId} is left out on purpose: a path with that placeholder alone names a company
        // and no record.
        const bool byId = path.contains(u"{id}") || path.contains(u"{invoiceId}")
            || path.contains(u"{stockId}");
        if (name.starts_with("CompanyApi.") || name.starts_with("CompanyAddressApi."))
            continue; // a company's own id, checked as the company it names
        // A PUT can name its record in the body instead of the path, so it is tried even without a
        // placeholder.
        const bool update = QByteArrayView(call.method) == "PUT";
        if (!byId && !update)
            continue;
        const std::string sample = sampleOf(call);
        if (sample.empty()) {
            // An update of a kind with no sample record is no record's (the user's profile).
            if (byId)
                ADD_FAILURE() << call.name << " names a record by id: give it a sample record";
            continue;
        }
        SCOPED_TRACE(std::string(call.method) + " " + call.name + " " + sample);
        // A path gets the same sample id for whichever of these placeholders it has, so the sample
        // must fit the placeholder its call uses.
        for (const char *parameter : {"{id}", "{invoiceId}", "{stockId}"})
            path.replace(QLatin1String(parameter), QString::fromStdString(sample));
        // Must be made before the next line fills {companyId} in path itself, after which there
        // would be no placeholder left to replace.
        const QString demoPath = QString(path).replace(QStringLiteral("{companyId}"),
                                                       QString::fromStdString(sampleCompany));
        // The refused request names the user's own company wherever it can, here and in the body.
        // Only the record is foreign, so a check of the company alone would let the request
        // through and fail the test.
        path.replace(QStringLiteral("{companyId}"), other.company);
        const boost::json::object body {{"id", sample},
                                        {"companyId", other.company.toStdString()},
                                        {"companyPeriodId", other.period.toStdString()}};
        // Shows that the sample exists and can be read, so the 403 that follows is not just the
        // answer to an unknown id. Only reads are tried this way, as other methods would change
        // the sample.
        if (QByteArrayView(call.method) == "GET") {
            const Answer demo = client.get(demoPath);
            EXPECT_EQ(demo.status, 200)
                << "the sample is the demo company's: " << demo.body.toStdString();
        }
        // The body goes with every method, so a GET or DELETE also carries the foreign id next to
        // the user's own company.
        const Answer refused = client.sendJson(call.method, path, body, other.bearer);
        EXPECT_EQ(refused.status, 403) << refused.body.toStdString();
        ++asked;
    }
    EXPECT_GT(asked, 0);
    // One comparison after the loop covers all the calls. When it fails it does not tell which
    // call made the change.
    EXPECT_EQ(keptBy(backend), before) << "a refused request changed what the sandbox keeps";
}

// The ids a request names anywhere are checked: the members of its query, of its body at any
// depth and in its lists, whatever their name. A second user merging away the demo company's
// accounts, issuing its draft or tying her own draft to its despatch is refused and changes
// nothing; the same requests on her own company's records go through.
TEST_F(SandboxOwnersTest, EveryIdARequestNamesIsChecked)
{
    const SandboxClient::Owner other = client.signUpWithCompany("ikinci@example.com");
    ASSERT_FALSE(other.bearer.isEmpty());
    const std::string period = other.period.toStdString();
    const std::string company = other.company.toStdString();
    // As above, the snapshot follows the sign-up so that only the requests in the table can make a
    // difference.
    const std::string before = keptBy(backend);
    const struct
    {
        const char *what;
        const char *method;
        std::string path;
        // nullptr marks a request without a body, which the loop sends with send() instead of
        // sendJson().
        boost::json::value body;
    } cases[] = {
        {"a merge under her period",
         "POST",
         "/api/app/act/act-merge",
         {{"companyPeriodId", period}, {"fromActId", "act-1002"}, {"toActId", "act-1001"}}},
        {"a merge naming no company",
         "POST",
         "/api/app/act/act-merge",
         {{"fromActId", "act-1002"}, {"toActId", "act-1001"}}},
        {"a draft in a list of ids",
         "POST",
         "/api/app/outgoing-invoice/multiple-save-and-send-to-provider",
         {{"invoiceIds", boost::json::array {"i-3"}}}},
        {"a line of her draft on another's stock",
         "POST",
         "/api/app/outgoing-invoice/draft",
         {{"companyPeriodId", period},
          {"scenario", 100},
          {"type", 10},
          {"despatchDocRefs", boost::json::array {{{"despatchId", "desp-4"}}}}}},
        {"a balance asked by the query", "GET",
         "/api/app/act-balance?ActId=act-1001&CompanyPeriodId=" + period, nullptr},
        {"a price read with her company", "GET",
         "/api/app/stock-price/sp-d-01/by-id?companyId=" + company, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = c.body.is_null()
            ? client.send(c.method, QString::fromStdString(c.path), {}, {}, other.bearer)
            : client.sendJson(c.method, QString::fromStdString(c.path), c.body, other.bearer);
        EXPECT_EQ(answer.status, 403) << answer.body.toStdString();
        // A refusal may still carry data in its message, so the body is searched for two pieces of
        // the buyer's details as well.
        EXPECT_FALSE(answer.body.contains("Ege") || answer.body.contains("4810022334"))
            << "nothing of the buyer leaks";
    }
    // Has to come before the merge below, which is allowed and does change what is kept.
    EXPECT_EQ(keptBy(backend), before) << "a refused request changed what the sandbox keeps";

    // Her own accounts merge.
    std::vector<std::string> acts;
    // Two accounts of her own, for the same kind of merge that the table has refused. If it goes
    // through, the refusals were about whose accounts they are and not about merging.
    for (const char *title : {"Birinci Cari", "İkinci Cari"}) {
        const Answer act = client.postJson("/api/app/act/act",
                                           {{"companyId", company},
                                            {"title", title},
                                            {"vknTckn", "1111111111"},
                                            {"mainCurrencyId", 949}},
                                           other.bearer);
        // Stops the test before the id is read from an answer that may not have one.
        ASSERT_EQ(act.status, 200) << act.body.toStdString();
        acts.emplace_back(act.json().at("data").at("id").as_string());
    }
    const Answer merged = client.postJson(
        "/api/app/act/act-merge",
        {{"companyPeriodId", period}, {"fromActId", acts.at(0)}, {"toActId", acts.at(1)}},
        other.bearer);
    EXPECT_EQ(merged.status, 200) << merged.body.toStdString();
}

// Every collection a part keeps is named to the owner lookup, as records or with why it holds
// none of a company's: a collection added to a part without a rule fails here.
TEST_F(SandboxOwnersTest, EveryCollectionAPartKeepsHasAnOwnerRule)
{
    std::set<std::string> named;
    for (const Collection &collection : backend.collections()) {
        // insert() reports false in second when the name is already there, so a collection listed
        // twice is caught.
        EXPECT_TRUE(named.insert(collection.name).second) << collection.name << " named twice";
        if (std::holds_alternative<std::monostate>(collection.records)) {
            // Both parts are needed: the reason must be given, and it must not be empty text.
            EXPECT_TRUE(collection.noRecordsBecause && *collection.noRecordsBecause)
                << collection.name << " says why it holds no company's records";
        }
    }
    // The test reads the headers from the source tree, one level above the data directory, and so
    // needs that tree at run time.
    const QDir parts(QStringLiteral(BRANTEL_SANDBOX_DATA_DIR "/.."));
    // A member holding JSON, or a map or list of it.
    const QRegularExpression member(
        QStringLiteral(R"(^\s+(boost::json::(array|object|value)|std::\w+<.*boost::json::.*>)\s+)"
                       R"((m_\w+)( = [^;]*)?;)"),
        QRegularExpression::MultilineOption);
    // Filled with names in the form the backend uses, header name without ".h", then "::", then
    // the member. A line "boost::json::array m_items;" in SandboxParts.h would give
    // "SandboxParts::m_items".
    std::set<std::string> kept;
    std::map<std::string, QString> headers;
    for (const QString &header : parts.entryList({QStringLiteral("Sandbox*.h")})) {
        QFile file(parts.filePath(header));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << header.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        // The whole text is kept for the check in the other direction at the end.
        headers[header.chopped(2).toStdString()] = text;
        // The loop has no step of its own, as next() in the body moves on. Group 3 is the member
        // name; groups 1 and 2 belong to its type.
        for (auto match = member.globalMatch(text); match.hasNext();)
            kept.insert(header.chopped(2).toStdString()
                        + "::" + match.next().captured(3).toStdString());
    }
    // If the directory or the pattern stopped matching, kept would be empty and the loop below
    // would pass without checking anything.
    ASSERT_FALSE(kept.empty());
    for (const std::string &collection : kept)
        EXPECT_TRUE(named.contains(collection))
            << collection << " is kept without an owner rule: name it in its part's collections()";
    // The other direction: a named collection must still exist in its header, so a rule left
    // behind after a member is renamed or removed fails.
    for (const std::string &name : named) {
        const auto split = name.find("::");
        const auto header = headers.find(name.substr(0, split));
        // This pattern ignores the member's type, because a collection can also be a map of plain
        // strings, which the JSON pattern above does not find. It accepts the name followed by a
        // semicolon, with or without "= value" between them.
        EXPECT_TRUE(header != headers.end()
                    && header->second.contains(QRegularExpression(
                        QStringLiteral("\\s%1( = [^;]*)?;")
                            .arg(QString::fromStdString(name.substr(split + 2))))))
            << name << " names no member of its part";
    }
}
