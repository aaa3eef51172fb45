/*
 * Follows invoices through the sandbox as the app uses them: signing, sending and cancelling,
 * lists with their filters and totals, document files, the scenarios offered to an act, and the
 * separation of companies. The fixture's helpers reduce an answer to a list of ids or scenario
 * numbers, so most tests compare whole lists, often including order. Many expectations are tied to
 * the nine sample invoices of the demo company, and changing those means revisiting the counts
 * here. Tests that involve a newly signed-up company switch the client between users, so the
 * current user matters for each request.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// The sandbox's invoices as the invoice operations use them.
class SandboxInvoicesTest : public testing::Test
{
protected:
    // Returns the ids of one list answer in the order given, so callers can check sorting too. A
    // query containing CompanyId= is left as it is; any other is put behind the demo company's id,
    // whose text ends in & to join the two.
    std::vector<std::string> listedIds(const QString &query)
    {
        // The demo company's, unless the query names another.
        const QString company = query.contains(u"CompanyId=")
            ? QString()
            : QStringLiteral("CompanyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10&");
        const Answer answer = client.get("/api/app/invoice-query/invoices?" + company + query);
        // The helper returns a value, so it cannot use ASSERT. A failed status is recorded and
        // reading goes on.
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        std::vector<std::string> ids;
        const boost::json::value page = answer.json();
        for (const auto &invoice : page.at("items").as_array())
            ids.emplace_back(invoice.at("id").as_string());
        return ids;
    }

    // The scenario numbers the act is offered, in the answer's order.
    std::vector<std::int64_t> scenariosOf(const std::string &act)
    {
        const Answer offered = client.get(
            QString::fromStdString("/api/app/act-query/" + act + "/invoice-scenarios-by-act-id"));
        EXPECT_EQ(offered.status, 200) << offered.body.toStdString();
        std::vector<std::int64_t> ids;
        // After a failed request the answer stays null and the loop is skipped. The caller then
        // gets an empty list along with the recorded failure, not an exception from reading an
        // error body.
        const boost::json::value answer
            = offered.status == 200 ? offered.json() : boost::json::value();
        if (answer.is_object())
            for (const auto &map : answer.at("data").as_array())
                ids.push_back(map.at("scenario").at("id").as_int64());
        return ids;
    }

    // Declared before the client, which needs the port of a backend that already exists.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxInvoicesTest, ADraftIsSignedSentCancelledAndRevertedInTurn)
{
    // The sort is by creation time, which differs from the issue date order used in other tests;
    // the incoming draft i-5 falls between the two outgoing ones.
    const auto drafts = listedIds("Statuses=10&Sorting=createdOn%20desc&MaxResultCount=100");
    EXPECT_EQ(drafts, (std::vector<std::string> {"i-4", "i-5", "i-3"})) << "newest first";

    // From here the calls depend on one another: i-4 is signed, sent, cancelled and then set back
    // to sent. Each step expects the state that the one before it left.
    const Answer signedAnswer = client.postJson(
        "/api/app/outgoing-invoice/save",
        {{"companyId", "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"}, {"invoiceId", "i-4"}});
    ASSERT_EQ(signedAnswer.status, 200) << signedAnswer.body.toStdString();
    EXPECT_TRUE(signedAnswer.json().at("data").at("shouldSendToProvider").as_bool());
    // The same invoice once more: it is no longer a draft after the first save, so a second
    // signing answers 400.
    EXPECT_EQ(client.postJson("/api/app/outgoing-invoice/save", {{"invoiceId", "i-4"}}).status, 400)
        << "signed once";
    EXPECT_EQ(client.postJson("/api/app/outgoing-invoice/send-to-provider", {{"invoiceId", "i-4"}})
                  .status,
              200);
    EXPECT_EQ(
        client.postJson("/api/app/outgoing-invoice/cancel-invoice", {{"invoiceId", "i-4"}}).status,
        200);
    EXPECT_EQ(client
                  .postJson("/api/app/outgoing-invoice/set-cancelled-invoice-as-sent",
                            {{"invoiceId", "i-4"}})
                  .status,
              200);
    const Answer byId = client.get("/api/app/invoice-query/i-4/invoice-by-id");
    // Status 20 is the sent state, reached again after the cancellation, and the number given at
    // signing has survived all the steps.
    EXPECT_EQ(byId.json().at("data").at("status").as_int64(), 20);
    EXPECT_EQ(byId.json().at("data").at("docNo").as_string(), "DNZ2026000000042")
        << "numbered at signing after the last of the series";
    // There were three drafts at the start, and signing i-4 leaves two.
    EXPECT_EQ(listedIds("Statuses=10&MaxResultCount=100").size(), 2u);
}

TEST_F(SandboxInvoicesTest, EveryInvoiceAnswerFlagsExactlyTheDrafts)
{
    // Maps each listed id to its draft flag, so the comparison does not depend on the order of the
    // list. Looking up an id with at also fails the test if that invoice is not listed at all.
    const auto draftFlags = [&] {
        const Answer answer = client.get("/api/app/invoice-query/invoices?MaxResultCount=100"
                                         "&CompanyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10");
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        const boost::json::value page = answer.json();
        std::map<std::string, bool> flags;
        for (const auto &invoice : page.at("items").as_array())
            flags[std::string(invoice.at("id").as_string())] = invoice.at("isDraft").as_bool();
        return flags;
    };
    // The same flag from the single-invoice answer. Both are checked because a list entry and a
    // single invoice come from different endpoints and must agree.
    const auto flagById = [&](const std::string &id) {
        const Answer answer
            = client.get(QString::fromStdString("/api/app/invoice-query/" + id + "/invoice-by-id"));
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return answer.json().at("data").at("isDraft").as_bool();
    };
    const std::map<std::string, bool> sample {{"i-1", false}, {"i-2", false}, {"i-3", true},
                                              {"i-4", true},  {"i-5", true},  {"i-6", false},
                                              {"i-7", false}, {"i-8", false}, {"i-9", false}};
    // Compares the whole map, so it has to run before the test creates a draft of its own, which
    // would be a tenth entry.
    EXPECT_EQ(draftFlags(), sample) << "the incoming draft i-5 as well";
    EXPECT_TRUE(flagById("i-3"));
    EXPECT_FALSE(flagById("i-1"));

    // A draft the editor creates, and a draft signed and taken back to draft.
    const Answer created = client.postJson(
        "/api/app/outgoing-invoice/draft",
        {{"actId", "act-1003"}, {"scenario", 100}, {"type", 10}, {"currencyId", 949}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());
    EXPECT_TRUE(flagById(id));
    EXPECT_TRUE(draftFlags().at(id));
    // Signing must clear the flag and taking the invoice back must set it again, which shows that
    // it follows the invoice's state and is not fixed at creation.
    ASSERT_EQ(client.postJson("/api/app/outgoing-invoice/save", {{"invoiceId", id}}).status, 200);
    EXPECT_FALSE(flagById(id)) << "signed";
    EXPECT_FALSE(draftFlags().at(id));
    ASSERT_EQ(
        client.postJson("/api/app/outgoing-invoice/set-saved-invoice-as-draft", {{"invoiceId", id}})
            .status,
        200);
    EXPECT_TRUE(flagById(id)) << "a draft again";
}

// An act of the sample company with an e-invoice registration is offered the scenario it is
// invoiced under; one of the company without a registration is invoiced on paper.
TEST_F(SandboxInvoicesTest, EverySampleActIsOfferedTheScenarioItIsInvoicedUnder)
{
    // Loads the same data directory the backend was given, so the expectations come from the
    // sample itself and acts added to it later are covered without editing the test.
    const SandboxData data = SandboxData::load(QStringLiteral(BRANTEL_SANDBOX_DATA_DIR));
    const auto &registrations = data.at("company", "providerRegistrations").as_object();
    for (const auto &entry : data.at("acts", "acts").as_array()) {
        const auto &act = entry.as_object();
        const auto *stored = act.if_contains("scenario");
        // Acts with no whole-number scenario stored have nothing to compare with and are passed
        // over.
        if (!stored || !stored->is_int64())
            continue;
        // Registrations are keyed by company id. A company counts as registered only if it has an
        // entry and that entry's data is not empty.
        const auto *registration = registrations.if_contains(act.at("companyId").as_string());
        const bool registered = registration && !registration->at("data").as_array().empty();
        // Needs a name of its own because scenario may point at it; a temporary would be gone by
        // the time it is read.
        const boost::json::value paper(200);
        const boost::json::value *scenario = registered ? stored : &paper;
        const Answer offered
            = client.get(QStringLiteral("/api/app/act-query/%1/invoice-scenarios-by-act-id")
                             .arg(QString::fromStdString(std::string(act.at("id").as_string()))));
        ASSERT_EQ(offered.status, 200) << offered.body.toStdString();
        bool found = false;
        const boost::json::value answer = offered.json();
        // A scenario that is offered without any invoice types does not count as found, since no
        // invoice could be made under it.
        for (const auto &map : answer.at("data").as_array())
            if (map.at("scenario").at("id").as_int64() == scenario->as_int64())
                found = !map.at("types").as_array().empty();
        EXPECT_TRUE(found) << act.at("id").as_string() << " is invoiced under "
                           << scenario->as_int64() << ", which it is not offered";
    }
}

// With an e-invoice registration the company issues e-invoices to an act in the e-invoice
// registry (export too to an abroad one) and e-archive invoices to any other; paper to both.
TEST_F(SandboxInvoicesTest, ARegisteredCompanyIsOfferedWhatItsActsRegistrationAllows)
{
    // The offered lists are compared in order. The act abroad gets the same three as the
    // registered one, with 40 for export added at the end.
    const struct
    {
        const char *act;
        const char *why;
        std::vector<std::int64_t> offered;
    } cases[] = {
        {"act-1001", "in the e-invoice registry", {20, 10, 200}},
        {"act-1003", "outside it", {100, 200}},
        {"act-1006", "abroad", {20, 10, 200, 40}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scenariosOf(c.act), c.offered) << c.why;
}

// An account a new user makes for her own company, which has no e-invoice registration yet, is
// offered paper only, abroad too, and her company has a default number template for it and a
// paper one, so her first invoice gets past the receiver step; an account of no one is not
// found.
TEST_F(SandboxInvoicesTest, AnAccountOfTheRunIsOfferedItsScenarios)
{
    const SandboxClient::Owner owner = client.signUpWithCompany("ilkfatura@example.com");
    // The company belongs to the user who just signed up, so the requests that follow must be made
    // in her name.
    client.actAs(owner.bearer);
    // The third case uses the tax number that the sample invoices give for an e-invoice receiver.
    // It is still offered only paper, which shows that the missing registration of the issuing
    // company decides, not the receiver.
    const struct
    {
        bool abroad;
        const char *vknTckn;
    } cases[] = {{false, nullptr}, {true, nullptr}, {false, "4810022334"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.abroad ? "abroad" : c.vknTckn ? "an e-invoice user" : "at home");
        boost::json::object record {
            {"type", 10},     {"title", "Yeni Müşteri"}, {"companyId", owner.company.toStdString()},
            {"countryId", 1}, {"mainCurrencyId", 949},   {"isAbroadCustomer", c.abroad}};
        // The field is added only when the case has a number, so the other two cases send a record
        // without it instead of one holding null.
        if (c.vknTckn)
            record["vknTckn"] = c.vknTckn;
        const Answer created = client.postJson("/api/app/act/act", record);
        ASSERT_EQ(created.status, 200) << created.body.toStdString();
        const std::string act(created.json().at("data").at("id").as_string());
        // Kept for the exact comparison at the end of the loop, after the templates for the same
        // act have been checked.
        const auto offered = scenariosOf(act);
        EXPECT_FALSE(offered.empty());
        const Answer templates = client.get(QString::fromStdString(
            "/api/app/company-invoice-template/valid-templates-for-act?companyId="
            + owner.company.toStdString() + "&actId=" + act));
        ASSERT_EQ(templates.status, 200) << templates.body.toStdString();
        const boost::json::value valid = templates.json();
        // Exactly one template must be valid for the act, and the ASSERT also guards the access to
        // the first entry below.
        ASSERT_EQ(valid.at("data").as_array().size(), 1u) << templates.body.toStdString();
        EXPECT_TRUE(valid.at("data").at(0).at("isDefault").as_bool());
        EXPECT_EQ(offered, std::vector<std::int64_t> {200});
    }
    const Answer paper
        = client.get(QString::fromStdString("/api/app/company-invoice-template?CompanyId="
                                            + owner.company.toStdString() + "&Types=10"));
    ASSERT_EQ(paper.status, 200) << paper.body.toStdString();
    // The search text includes the quotation marks, so it matches KGT only as a whole JSON string
    // and not as part of a longer one.
    EXPECT_NE(paper.body.indexOf("\"KGT\""), -1) << paper.body.toStdString();
    EXPECT_EQ(client.get("/api/app/act-query/act-none/invoice-scenarios-by-act-id").status, 404);
}

// An abroad customer's export invoice can be of either type the export scenario takes: İstisna
// or the registered export one.
TEST_F(SandboxInvoicesTest, AnAbroadActsExportScenarioOffersBothExportTypes)
{
    const Answer offered = client.get("/api/app/act-query/act-1006/invoice-scenarios-by-act-id");
    ASSERT_EQ(offered.status, 200) << offered.body.toStdString();
    std::vector<std::int64_t> types;
    const boost::json::value answer = offered.json();
    // Collects types from scenario 40 alone. If that scenario were not offered, the list would
    // stay empty and the comparison below would fail.
    for (const auto &map : answer.at("data").as_array())
        if (map.at("scenario").at("id").as_int64() == 40)
            for (const auto &type : map.at("types").as_array())
                types.push_back(type.at("id").as_int64());
    EXPECT_EQ(types, (std::vector<std::int64_t> {20, 50})) << "İstisna and İhraç Kayıtlı";
}

TEST_F(SandboxInvoicesTest, DocumentsLinksAndTheActQueriesStayReachable)
{
    const Answer pdf = client.postJson("/api/app/outgoing-invoice/download-invoice-file",
                                       {{"invoiceId", "i-1"}, {"type", 40}});
    ASSERT_EQ(pdf.status, 200);
    // A PDF file starts with the bytes %PDF-, so this tells a real document from an error body
    // without depending on its content.
    EXPECT_TRUE(pdf.body.startsWith("%PDF-"));
    const Answer preview
        = client.get("/api/app/incoming-invoice/draft-invoice-as-stream?Type=40&InvoiceId=i-5");
    EXPECT_TRUE(preview.body.startsWith("%PDF-"));
    const Answer link
        = client.get("/api/app/outgoing-invoice/invoice-svc-document-link?Type=40&InvoiceId=i-1");
    EXPECT_FALSE(link.json().at("data").at("content").as_string().empty());
    EXPECT_EQ(client.get("/api/app/act-query/act-1001/invoice-scenarios-by-act-id").status, 200);
    EXPECT_EQ(client.get("/api/app/act-query/act-1001/by-id").status, 200)
        << "the act's own query is not shadowed";
    const Answer reason
        = client.postJson("/api/app/outgoing-invoice/get-reject-reason", {{"invoiceId", "i-6"}});
    EXPECT_EQ(reason.json().at("data").at("note").as_string(), "Birim fiyat yanlış");
    // Invoice i-1 has already been sent, so deleting it as a draft is refused with 400.
    EXPECT_EQ(client.send("DELETE", "/api/app/outgoing-invoice/i-1/draft-invoice", {}, {}).status,
              400)
        << "only drafts are deleted";
}

TEST_F(SandboxInvoicesTest, TheDirectionIsReadByNumberOrByName)
{
    // The whole lists are compared, ids and order, so the name and the number must select the same
    // invoices. The six outgoing and three incoming ones add up to the nine of the sample.
    const auto byName = listedIds("Direction=Outgoing&MaxResultCount=100");
    EXPECT_EQ(byName, listedIds("Direction=20&MaxResultCount=100"))
        << "home's last invoices ask by the name";
    EXPECT_EQ(byName.size(), 6u);
    EXPECT_EQ(listedIds("Direction=Incoming&MaxResultCount=100").size(), 3u)
        << "the incoming draft and the two incoming invoices to cancel or reject";
}

TEST_F(SandboxInvoicesTest, TheInvoiceListsSearchFlagPaymentsSumAndExport)
{
    // Puts the direction, sorting and page size in front, so each check below names only the
    // filter it is about.
    const auto sales = [this](const QString &query) {
        return listedIds("Direction=20&Sorting=issueDate%20desc&MaxResultCount=20&" + query);
    };
    EXPECT_EQ(sales(""), (std::vector<std::string> {"i-4", "i-1", "i-2", "i-3", "i-6", "i-9"}))
        << "newest issue date first";
    EXPECT_EQ(sales("CriteriaStr=ege"), (std::vector<std::string> {"i-4", "i-1", "i-9"}));
    EXPECT_EQ(sales("IsPaid=true"), (std::vector<std::string> {"i-2"}));
    EXPECT_EQ(sales("IsPartiallyPaid=true"), (std::vector<std::string> {"i-1"}));
    // The statuses are needed here: they leave out the drafts and other unpaid invoices, so that
    // only i-9 remains. Together the three payment checks place i-2 as paid, i-1 as partly paid
    // and i-9 as unpaid.
    EXPECT_EQ(sales("IsUnpaid=true&Statuses=20&Statuses=40"), std::vector<std::string> {"i-9"});
    const Answer page = client.get("/api/app/invoice-query/invoices?Direction=20&Statuses=40"
                                   "&CompanyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10");
    EXPECT_EQ(page.json().at("totalAmount").to_number<double>(), 15200.0) << "i-2 and i-9";

    const Answer workbook
        = client.postJson("/api/app/outgoing-invoice/export-invoice-list-file",
                          {{"companyId", "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"}});
    EXPECT_EQ(workbook.status, 200);
    // An xlsx workbook is a ZIP archive, and those begin with the letters PK.
    EXPECT_TRUE(workbook.body.startsWith("PK")) << "an xlsx file";
    // The file holds the days the list shows: the 15th holds i-1 alone.
    const Answer day = client.postJson("/api/app/outgoing-invoice/export-invoice-list-file",
                                       {{"companyId", "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"},
                                        {"issueDateOnStart", "2026-12-15T00:00:00Z"},
                                        {"issueDateOnEnd", "2026-12-15T23:59:59Z"}});
    ASSERT_EQ(day.status, 200);
    // The content is not unpacked; the size stands in for it. A day with a single invoice must
    // give a smaller workbook than the full list, which fails if the date range is ignored.
    EXPECT_GT(workbook.body.size(), day.body.size()) << "fewer rows than the whole list";
    EXPECT_EQ(client.postJson("/api/app/incoming-invoice/export-invoice-list-file", {}).status, 400)
        << "no company";
    const Answer pdf
        = client.get("/api/app/incoming-invoice/"
                     "incoming-documents?CompanyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"
                     "&InvoiceIds=i-5&Type=40");
    EXPECT_EQ(pdf.status, 200);
    EXPECT_TRUE(pdf.body.startsWith("%PDF"));
}

// The list keeps to the days, scenario, type and marketplace flag its query asks for.
TEST_F(SandboxInvoicesTest, TheListKeepsToItsQuery)
{
    // Names the statuses explicitly and asks for 100 entries, so that what is missing from a
    // result is missing because of the case's own filter.
    const QString all = "Statuses=10&Statuses=20&Statuses=21&Statuses=30&Statuses=40&Statuses=50"
                        "&Statuses=60&Sorting=issueDate%20desc&MaxResultCount=100";
    // The second case gives its start with an offset: 03:00 at +03:00 is midnight UTC on the 16th,
    // so i-1 of the 15th is left out. The plus sign is written %2B because a bare + in a query can
    // be read as a space. In the last case no sample invoice has the marketplace flag, and the
    // list must be empty, not unfiltered.
    const std::vector<std::pair<QString, std::vector<std::string>>> cases {
        {"&IssueDateStart=2026-12-15T00:00:00.000Z&IssueDateEnd=2026-12-15T23:59:59.999Z", {"i-1"}},
        {"&IssueDateStart=2026-12-16T03:00:00%2B03:00", {"i-7", "i-4"}},
        {"&IssueDateEnd=2026-12-05T23:59:59.000Z", {"i-6", "i-9"}},
        {"&Direction=10&Type=10&IssueDateStart=2026-12-12T00:00:00.000Z", {"i-7"}},
        {"&IsMarketplaceInvoice=true", {}},
    };
    for (const auto &[query, wanted] : cases) {
        SCOPED_TRACE(query.toStdString());
        EXPECT_EQ(listedIds(all + query), wanted);
    }
}

// A draft of the run names its currency and act as the backend does, and a foreign one counts in
// lira at its rate in the list's total.
TEST_F(SandboxInvoicesTest, ANewDraftKeepsItsCurrencyAndTheTotalIsInLira)
{
    const QString drafts
        = "/api/app/invoice-query/invoices?Statuses=10&Sorting=createdOn&MaxResultCount=100"
          "&CompanyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10";
    // The sample drafts already have a total, so the test measures how much it grows and does not
    // depend on their amounts.
    const double before = client.get(drafts).json().at("totalAmount").to_number<double>();
    struct Case
    {
        const char *path;
        std::int64_t currency;
        const char *code;
    };
    // One outgoing and one incoming draft in different currencies, so both creation endpoints are
    // covered.
    for (const Case &c : {Case {"/api/app/outgoing-invoice/draft", 840, "USD"},
                          Case {"/api/app/incoming-invoice/draft", 978, "EUR"}}) {
        SCOPED_TRACE(c.path);
        const Answer created = client.postJson(c.path,
                                               {{"actId", "act-1003"},
                                                {"scenario", 100},
                                                {"type", 10},
                                                {"issueDate", "2026-12-17T10:00:00Z"},
                                                {"currencyId", c.currency},
                                                {"currencyExchangeRate", 35.0},
                                                {"docNo", "GLN2026000000099"}});
        ASSERT_EQ(created.status, 200) << created.body.toStdString();
        const std::string id(created.json().at("data").at("id").as_string());
        const boost::json::value invoice
            = client.get(QString::fromStdString("/api/app/invoice-query/" + id + "/invoice-by-id"))
                  .json()
                  .at("data");
        // The request gave only the currency number and the act's id; the code and the act's name
        // must have been looked up from them.
        EXPECT_EQ(invoice.at("currencyCode").as_string(), c.code);
        EXPECT_EQ(invoice.at("actName").as_string(), "Marmara Soğuk Zincir Lojistik A.Ş.");
        // Only the dollar draft gets a line. The euro one stays without an amount and so must add
        // nothing to the total.
        if (c.currency != 840)
            continue;
        // One unit at 100 without VAT makes 100 dollars, and at the rate of 35 that is 3500 lira.
        ASSERT_EQ(client
                      .postJson("/api/app/outgoing-invoice/item",
                                {{"invoiceId", id},
                                 {"name", "Hizmet"},
                                 {"quantity", 1},
                                 {"unitPrice", 100},
                                 {"vatPercent", 0}})
                      .status,
                  200);
    }
    // The dollar draft's 100 count as 3.500 lira; the euro one has no total yet.
    EXPECT_NEAR(client.get(drafts).json().at("totalAmount").to_number<double>() - before, 3500,
                0.005);
}

// Each company lists and counts its own invoices, as it has its own balance: the second sample
// company and a company of the run start with none of the demo company's; a draft made for one
// shows in its own list and counts only, and a period counts only its own year's invoices.
TEST_F(SandboxInvoicesTest, EachCompanyListsAndCountsItsOwnInvoices)
{
    const QString demo = QStringLiteral("5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10");
    const QString second = QStringLiteral("9d4c2b1a-6e5f-4a3b-8c7d-1e2f3a4b5c60");
    // A company of the run, read by its owner.
    const SandboxClient::Owner owner = client.signUpWithCompany("fatura@example.com");
    const QString fresh = owner.company;
    // Kept so that the test can return to the demo user after acting as the owner of the new
    // company.
    const QByteArray demoUser = client.signIn("demo@brantelone.test", "Demo1234!");
    // Starts with & because it is appended after the company id. It names the statuses and a page
    // size well above the nine sample invoices.
    const QString all = "&Statuses=10&Statuses=20&Statuses=21&Statuses=30&Statuses=40"
                        "&Statuses=50&MaxResultCount=100";
    // Since the query already contains CompanyId=, listedIds does not add the demo company to it.
    const auto listed
        = [&](const QString &company) { return listedIds("CompanyId=" + company + all); };
    // Home's last transactions ask by the direction's name.
    const auto lastOutgoing = [&](const QString &company) {
        return listedIds("CompanyId=" + company + "&Direction=Outgoing" + all);
    };
    // The endpoint answers with several counts for one period; their sum is the number of its
    // invoices, which can be compared with the length of the list.
    const auto counted = [&](const QString &period) {
        const Answer answer = client.get("/api/app/invoice-query/invoice-counts/" + period);
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        const boost::json::value counts = answer.json();
        std::int64_t sum = 0;
        for (const auto &count : counts.at("data").as_array())
            sum += count.at("count").as_int64();
        return sum;
    };
    EXPECT_EQ(listed(demo).size(), 9u);
    EXPECT_EQ(counted("p-2026-5b8e7c2a"), 9);
    // Same company, different year: the period has to be taken into account and not only the
    // company behind it.
    EXPECT_EQ(counted("p-2025-5b8e7c2a"), 0) << "the demo company's invoices are of 2026";
    for (const QString &company : {second, fresh}) {
        SCOPED_TRACE(company.toStdString());
        // Each company is read by a user who belongs to it: the new one by its owner, the second
        // sample company by the demo user.
        client.actAs(company == fresh ? owner.bearer : demoUser);
        EXPECT_EQ(listed(company), std::vector<std::string> {});
        EXPECT_EQ(lastOutgoing(company), std::vector<std::string> {});
    }
    // The loop ends with the new company, so the client is still acting as its owner here. This
    // count has to come before the switch back to the demo user.
    EXPECT_EQ(counted(owner.period), 0);
    client.actAs(demoUser);
    EXPECT_EQ(counted("p-2026-9d4c2b1a"), 0);

    // No company id is sent. The period alone ties the draft to the second company, which the
    // lists and counts below confirm.
    const Answer created = client.postJson("/api/app/outgoing-invoice/draft",
                                           {{"companyPeriodId", "p-2026-9d4c2b1a"},
                                            {"actId", "act-2001"},
                                            {"scenario", 100},
                                            {"type", 10},
                                            {"issueDate", "2026-12-17T10:00:00"},
                                            {"currencyId", 949}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());
    EXPECT_EQ(listed(second), std::vector<std::string> {id});
    EXPECT_EQ(lastOutgoing(second), std::vector<std::string> {id});
    EXPECT_EQ(counted("p-2026-9d4c2b1a"), 1);
    // The new draft must appear in one company only: the demo company still lists nine and counts
    // nine.
    EXPECT_EQ(listed(demo).size(), 9u) << "not the demo company's";
    EXPECT_EQ(counted("p-2026-5b8e7c2a"), 9);
    // Back to the owner for the last check, since the new company's list is read as her.
    client.actAs(owner.bearer);
    EXPECT_EQ(listed(fresh), std::vector<std::string> {});
}
