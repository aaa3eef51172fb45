/*
 * Starts a sandbox backend for each test, sends it requests over its port and checks that what one
 * request stores is what later reads return. The fixture's helpers unwrap the answer's "data"
 * member and turn failed or oddly shaped answers into empty values, so a test asserts on those
 * before going deeper. Most checks read the raw JSON; some also pass it through the app's own
 * serializers, which shows that the app can parse it. Within a test the order of requests matters,
 * because each one builds on the state the earlier ones left in that backend.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include "api/records/company/ApiResultListOfCompanyWithRolesDto.h"
#include "api/records/invoice/ApiResultOfInvoiceDto.h"
#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/OutgoingInvoiceCreateDto.h"
#include "api/serialization/Serializers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// What the sandbox is given it gives back: a draft's header, a line's delivery detail, the lines
// of the invoice a draft repeats, and each user's own notifications.
class SandboxGivenBackTest : public testing::Test
{
protected:
    // A status other than 200 is recorded as a failure with the body as its message, but the test
    // goes on with a null value. Calling at() on that null throws, so callers check is_object() or
    // is_array() first, or let the exception end the test.
    boost::json::value data(const Answer &answer)
    {
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return answer.status == 200 ? answer.json().at("data") : boost::json::value();
    }

    boost::json::value invoice(const std::string &id)
    {
        return data(
            client.get(QString::fromStdString("/api/app/invoice-query/" + id + "/invoice-by-id")));
    }

    // An answer whose data is no array becomes an empty array. An empty result therefore means "no
    // lines" only together with data() having recorded no failure.
    boost::json::array lines(const std::string &id)
    {
        const boost::json::value listed = data(
            client.get(QString::fromStdString("/api/app/invoice-query/" + id + "/invoice-items")));
        return listed.is_array() ? listed.as_array() : boost::json::array();
    }

    // Takes the header by value, so the caller's object stays as it was. Failure comes back as an
    // empty id, since gtest's ASSERT macros need a function returning void; the tests assert on
    // the id themselves.
    std::string createDraft(boost::json::object header)
    {
        // These six fields overwrite the same keys in the passed header, while other keys go
        // through untouched. A draft for another account can't be made here, because "actId"
        // always ends up as act-1001.
        header["actId"] = "act-1001";
        header["companyPeriodId"] = "p-2026-5b8e7c2a";
        header["scenario"] = 20;
        header["type"] = 10;
        header["issueDate"] = "2026-12-17T10:00:00Z";
        header["currencyId"] = 949;
        const boost::json::value created
            = data(client.postJson("/api/app/outgoing-invoice/draft", header));
        return created.is_object() ? std::string(created.at("id").as_string()) : std::string();
    }

    // The company as each read of it gives it: the list of "Şirketler" and the switch, the read
    // by id, its first period and its users.
    struct CompanyReads
    {
        // Each member stays an empty object when its read gave nothing, so contains() is false and
        // at() throws.
        boost::json::object listed;
        boost::json::object byId;
        boost::json::object period;
        boost::json::object user;
    };

    // The same bearer goes with all four requests, so the result is the company as one single user
    // sees it.
    CompanyReads readsOf(const std::string &company, const QByteArray &bearer = {})
    {
        CompanyReads reads;
        const Answer list = client.get("/api/app/user-profile/my-companies", bearer);
        // Parses the list with the app's own type as well, because raw JSON can hold the expected
        // keys and still not fit what the app reads. A mismatch is recorded and the remaining
        // reads still run.
        EXPECT_TRUE(
            brantel::api::serializers()
                .readValue<brantel::api::ApiResultListOfCompanyWithRolesDto>(
                    list.json(), brantel::api::ApiResultListOfCompanyWithRolesDto::fullType())
                .has_value())
            << "the app reads the list: " << list.body.toStdString();
        const boost::json::value rows = data(list);
        // A company missing from the list leaves reads.listed empty, which is how its absence
        // shows to the caller. The conditional yields a copy of the rows, which the range loop
        // keeps alive until it ends.
        for (const auto &row : rows.is_array() ? rows.as_array() : boost::json::array())
            if (row.at("id") == company.c_str())
                reads.listed = row.as_object();
        const QString id = QString::fromStdString(company);
        // Returns a copy, not a reference, because the value passed in is a temporary that is gone
        // after the statement. An empty or missing list gives an empty object instead of throwing
        // at index 0.
        const auto first = [](const boost::json::value &value) {
            return value.is_array() && !value.as_array().empty() ? value.at(0).as_object()
                                                                 : boost::json::object();
        };
        const boost::json::value byId
            = data(client.get("/api/app/company/" + id + "/by-id", bearer));
        reads.byId = byId.is_object() ? byId.as_object() : boost::json::object();
        reads.period = first(data(client.get("/api/app/company/company-periods/" + id, bearer)));
        reads.user
            = first(data(client.get("/api/app/company-role/roles-for-company/" + id, bearer)));
        return reads;
    }

    // The backend must be declared before the client: members are built in order of declaration,
    // and the client needs the port of a backend that already exists. They are destroyed in
    // reverse, so the client goes first. gtest builds a new fixture for each test, and with it a
    // new backend.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

const std::string sampleCompany = "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10";

} // namespace

// The company form's save is in every read of the company, sample or created in the run: a field
// the form left empty is gone and the currency's names follow a new currency.
TEST_F(SandboxGivenBackTest, ASavedCompanyIsInEveryReadOfIt)
{
    // The company starts with an e-mail and currency 949, so that the form below has something to
    // remove and something to change. Without the e-mail here, its absence afterwards would prove
    // nothing for this company.
    const boost::json::value created = data(client.postJson("/api/app/company/company",
                                                            {{"name", "Deniz Yazılım"},
                                                             {"companyEmail", "eski@deniz.example"},
                                                             {"mainCurrencyId", 949}}));
    ASSERT_TRUE(created.is_object());
    // Both companies go through the same checks, and the trace adds the id to a failure so that it
    // is clear which of the two it belongs to. A failing ASSERT leaves the whole test, not just
    // this round.
    for (const std::string &company : {sampleCompany, std::string(created.at("id").as_string())}) {
        SCOPED_TRACE(company);
        // "companyEmail" is left out on purpose: a save replaces the form's fields, so a missing
        // one has to disappear from the reads.
        const boost::json::object form {{"id", company},           {"name", "Deniz Gıda Yeni A.Ş."},
                                        {"vknTckn", "1234567890"}, {"mersisNo", "0123456789012345"},
                                        {"mainCurrencyId", 978},   {"taxOfficeName", "Üsküdar"},
                                        {"timeZoneOffset", 180},   {"companyPhone", "02165550000"},
                                        {"contactName", "Deniz"}};
        const Answer saved = client.putJson("/api/app/company/company", form);
        ASSERT_EQ(saved.status, 200) << saved.body.toStdString();

        const CompanyReads reads = readsOf(company);
        // The list and the read by id must carry the full form, while the period and the user are
        // checked below just for the fields they repeat. The inner name hides the outer one and is
        // a pointer to a read, not an id.
        for (const auto *company : {&reads.listed, &reads.byId}) {
            // A key the read lacks is compared as null, so the failure names the key; a plain at()
            // would throw and hide the remaining fields.
            for (const auto &[key, value] : form)
                EXPECT_EQ(company->if_contains(key) ? company->at(key) : nullptr, value) << key;
            // The key itself must be gone; a key left behind with a null value would fail here.
            EXPECT_FALSE(company->contains("companyEmail")) << "the form left it empty";
            // The form sends no currency code. It has to be derived from the new id: 978 gives
            // "EUR", in place of the code that belonged to the earlier currency.
            EXPECT_EQ(company->if_contains("mainCurrencyCode") ? company->at("mainCurrencyCode")
                                                               : nullptr,
                      "EUR");
        }
        // The role rows inside the list repeat the company's name, as do the period and the user,
        // so a save has to reach these copies too.
        ASSERT_TRUE(reads.listed.contains("roles"));
        EXPECT_EQ(reads.listed.at("roles").at(0).at("companyName"), "Deniz Gıda Yeni A.Ş.");
        EXPECT_EQ(reads.period.at("companyName"), "Deniz Gıda Yeni A.Ş.");
        EXPECT_EQ(reads.period.at("mainCurrencyId"), 978);
        EXPECT_EQ(reads.user.at("companyName"), "Deniz Gıda Yeni A.Ş.");
    }
}

// The switch of the company name on invoices is the company's, kept by a later save of its form;
// a user of another company neither changes it nor sees the saved company.
TEST_F(SandboxGivenBackTest, ACompanysSwitchIsKeptAndOnlyItsUsersSaveIt)
{
    const QString path = QString::fromStdString("/api/app/company/set-use-company-name-on-invoice/"
                                                + sampleCompany);
    // The refused "yes" comes after the accepted "true", so the reads further down also show that
    // a rejected value leaves the stored one alone.
    ASSERT_EQ(client.send("PATCH", path + "?value=true", {}, {}).status, 200);
    EXPECT_EQ(client.send("PATCH", path + "?value=yes", {}, {}).status, 400);
    // This form does not mention the switch. A save drops form fields that are left out, as the
    // test above expects of the e-mail, so the switch has to be exempt from that rule to survive.
    ASSERT_EQ(client
                  .putJson("/api/app/company/company",
                           {{"id", sampleCompany}, {"name", "Deniz Gıda"}, {"mainCurrencyId", 949}})
                  .status,
              200);
    CompanyReads reads = readsOf(sampleCompany);
    EXPECT_EQ(reads.listed.at("useCompanyNameOnInvoice"), true);
    EXPECT_EQ(reads.byId.at("useCompanyNameOnInvoice"), true);
    EXPECT_EQ(reads.listed.at("mainCurrencyCode"), "TRY");

    // Signs up a second user with a company of her own. The empty bearer check matters because the
    // requests below must be refused for who she is, not for a failed sign-up.
    const SandboxClient::Owner other = client.signUpWithCompany("baska@example.com");
    ASSERT_FALSE(other.bearer.isEmpty());
    // The body is put together by hand because this call goes through send(), which takes the raw
    // bytes and the other user's bearer.
    EXPECT_EQ(client
                  .send("PUT", "/api/app/company/company",
                        R"({"id":")" + QByteArray::fromStdString(sampleCompany)
                            + R"(","name":"Başkasının"})",
                        "application/json", other.bearer)
                  .status,
              403);
    // Asks for false while true is stored, so a request that took effect in spite of the 403 would
    // show in the next read.
    EXPECT_EQ(client.send("PATCH", path + "?value=false", {}, {}, other.bearer).status, 403);
    // Reads again without the other user's bearer, so these are the sample company's own reads
    // after both refused requests.
    reads = readsOf(sampleCompany);
    EXPECT_EQ(reads.listed.at("name"), "Deniz Gıda");
    EXPECT_EQ(reads.listed.at("useCompanyNameOnInvoice"), true);
    // Exactly one row means she sees her own company and the sample one has not leaked into her
    // list. The size is asserted first because at(0) would throw on an empty list.
    const boost::json::value theirs
        = data(client.get("/api/app/user-profile/my-companies", other.bearer));
    ASSERT_EQ(theirs.as_array().size(), 1u);
    EXPECT_EQ(theirs.at(0).at("name"), "Yeni Şirket");
}

// The header fields a draft is created or changed with are in its read, so "Düzenle" shows them:
// what the app's writer sends comes back in what its reader reads, the insurance and freight it
// sends as prices among them, read as the declared values.
TEST_F(SandboxGivenBackTest, ADraftsHeaderIsInItsRead)
{
    namespace api = brantel::api;
    // Lets the app's writer choose the JSON keys, so the test follows what the app really sends.
    // The amounts are set as prices here and read below under other names: 12.5 goes in through
    // setInsurancePrice and comes out of insuranceValueAmount.
    const auto sent = [](double insurance, double freight) {
        api::OutgoingInvoiceCreateDtoBuilder builder;
        builder.setInsurancePrice(insurance).setShippingPrice(freight);
        const boost::json::value written = api::serializers().writeValue(
            builder.build(), api::OutgoingInvoiceCreateDto::fullType());
        return written.is_object() ? written.as_object() : boost::json::object();
    };
    // Reads the invoice through the app's own reader. When parsing fails it records that and
    // returns a DTO built with nothing set, so the callers compare against it instead of
    // dereferencing an empty result.
    const auto readBack = [this](const std::string &id) {
        const Answer answer
            = client.get(QString::fromStdString("/api/app/invoice-query/" + id + "/invoice-by-id"));
        const auto read = api::serializers().readValue<api::ApiResultOfInvoiceDto>(
            answer.json(), api::ApiResultOfInvoiceDto::fullType());
        EXPECT_TRUE(read && read->data()) << "the app reads it: " << answer.body.toStdString();
        return read && read->data() ? *read->data() : api::InvoiceDtoBuilder().build();
    };
    // The amounts used here, such as 12.5 and 7.25, have exact binary forms, so they can be
    // compared with EXPECT_EQ after the trip through JSON.
    boost::json::object header = sent(12.5, 40);
    header["invoiceDeliveryTermId"] = 3;
    header["paymentMeanCodeId"] = 2;
    const std::string id = createDraft(header);
    ASSERT_FALSE(id.empty());
    const boost::json::value read = invoice(id);
    EXPECT_EQ(read.at("invoiceDeliveryTermId").as_int64(), 3);
    EXPECT_EQ(read.at("paymentMeanCodeId").as_int64(), 2);
    const api::InvoiceDto created = readBack(id);
    EXPECT_EQ(created.insuranceValueAmount(), 12.5) << "Sigorta Bedeli";
    EXPECT_EQ(created.declaredForCarriageValueAmount(), 40) << "Navlun Bedeli";

    // Every amount differs from the one at creation, so a read that still gave the old values
    // would fail: insurance goes from 12.5 to 7.25 and freight from 40 to 55.
    boost::json::object changed = sent(7.25, 55);
    // Adds the update's other fields to the object the writer produced. The "id" among them tells
    // the sandbox which draft to change, as the address does not name one.
    for (const auto &[key, value] : boost::json::object {{"id", id},
                                                         {"actId", "act-1001"},
                                                         {"companyPeriodId", "p-2026-5b8e7c2a"},
                                                         {"scenario", 20},
                                                         {"type", 10},
                                                         {"invoiceDeliveryTermId", 5}})
        changed[key] = value;
    ASSERT_EQ(client.sendJson("PUT", "/api/app/outgoing-invoice/invoice", changed).status, 200);
    // The term was 3 at creation, so 5 can only come from the update.
    EXPECT_EQ(invoice(id).at("invoiceDeliveryTermId").as_int64(), 5);
    const api::InvoiceDto updated = readBack(id);
    EXPECT_EQ(updated.insuranceValueAmount(), 7.25);
    EXPECT_EQ(updated.declaredForCarriageValueAmount(), 55);
}

// A line created with its delivery detail reads the detail back by the line's id; a line made
// without one has none.
TEST_F(SandboxGivenBackTest, ALinesDeliveryDetailIsKeptFromItsCreation)
{
    const std::string draft = createDraft({});
    ASSERT_FALSE(draft.empty());
    // Both lines get the same fields and differ just in what the caller passes in, so the delivery
    // detail is the only thing that can set their later reads apart. The argument is a copy, so
    // adding keys to it affects nobody else.
    const auto addLine = [&](boost::json::object line) {
        line["invoiceId"] = draft;
        line["name"] = "Zeytinyağı 5 l";
        line["quantity"] = 4;
        line["unitPrice"] = 350;
        line["vatPercent"] = 0.1;
        return std::string(
            data(client.postJson("/api/app/outgoing-invoice/item", line)).at("id").as_string());
    };
    // Boost.JSON turns a braced list into an object when each element is a pair that starts with a
    // string, so the inner braces make the detail a nested object, not an array.
    const std::string withDetail = addLine({{"invoiceItemDeliveryDetail",
                                             {{"deliveryAddressId", "aa-1"},
                                              {"invoiceDeliveryTermId", 7},
                                              {"transportModeCodeId", 1},
                                              {"actualPackageQuantity", 2}}}});
    const std::string without = addLine({});
    // Looks the detail up by the id of its line; the detail's own id is not needed.
    const auto detailOf = [&](const std::string &item) {
        return data(client.get(QString::fromStdString(
            "/api/app/invoice-item-delivery-detail/by-id?invoiceItemId=" + item)));
    };
    const boost::json::value detail = detailOf(withDetail);
    ASSERT_TRUE(detail.is_object()) << boost::json::serialize(detail);
    // The request had no "invoiceItemId" in the detail, as the line had no id yet. The sandbox has
    // to fill it in once the line is made.
    EXPECT_EQ(detail.at("invoiceItemId").as_string(), withDetail);
    EXPECT_EQ(detail.at("invoiceDeliveryTermId").as_int64(), 7);
    EXPECT_EQ(detail.at("deliveryAddressId").as_string(), "aa-1");
    EXPECT_FALSE(detail.at("id").as_string().empty());
    // data() also records a failure for any status but 200, so a line without a detail has to be
    // answered with 200 and null data, not with an error.
    EXPECT_TRUE(detailOf(without).is_null());
}

// "Tekrarla" creates a draft naming the invoice it repeats: the draft starts with that invoice's
// lines, under ids of its own, and its totals are theirs; the original keeps its lines.
TEST_F(SandboxGivenBackTest, ARepeatedInvoiceStartsWithTheOriginalsLines)
{
    // The original must have lines, or the comparisons below would pass without checking anything.
    const boost::json::array original = lines("i-8");
    ASSERT_FALSE(original.empty());
    const double originalTotal = invoice("i-8").at("total").to_number<double>();
    const std::string copy = createDraft({{"originalInvoiceId", "i-8"}});
    ASSERT_FALSE(copy.empty());
    const boost::json::array copied = lines(copy);
    ASSERT_EQ(copied.size(), original.size());
    // Lines are compared by position, so the copy has to keep their order as well. The size check
    // above keeps original[i] within range.
    for (std::size_t i = 0; i < copied.size(); ++i) {
        EXPECT_EQ(copied[i].at("name"), original[i].at("name"));
        EXPECT_EQ(copied[i].at("quantity"), original[i].at("quantity"));
        EXPECT_NE(copied[i].at("id"), original[i].at("id")) << "a line of its own";
    }
    // The allowed gap of 0.005 is half of the second decimal, so rounding noise passes and a
    // difference of 0.01 does not. to_number accepts a total written either as an integer or as a
    // fraction.
    EXPECT_NEAR(invoice(copy).at("total").to_number<double>(), originalTotal, 0.005);
    // Read a second time after the copy: lines that were moved instead of copied would leave fewer
    // here.
    EXPECT_EQ(lines("i-8").size(), original.size());
    EXPECT_TRUE(lines(createDraft({})).empty()) << "a draft repeating nothing has no lines";
}

// "Tekrarla" copies each line with its delivery details: the copied line reads back the details
// of the line it copies, under an id of its own; the original's stay as they were.
TEST_F(SandboxGivenBackTest, ARepeatedLineKeepsItsDeliveryDetails)
{
    // Uses a draft of its own with one line, so the detail that must be copied is known exactly.
    const std::string original = createDraft({});
    ASSERT_FALSE(original.empty());
    const std::string line = std::string(data(client.postJson("/api/app/outgoing-invoice/item",
                                                              {{"invoiceId", original},
                                                               {"name", "Zeytinyağı 5 l"},
                                                               {"quantity", 4},
                                                               {"unitPrice", 350},
                                                               {"vatPercent", 0.1},
                                                               {"invoiceItemDeliveryDetail",
                                                                {{"deliveryAddressId", "aa-1"},
                                                                 {"invoiceDeliveryTermId", 7},
                                                                 {"actualPackageQuantity", 2}}}}))
                                             .at("id")
                                             .as_string());
    const auto detailOf = [&](const std::string &item) {
        return data(client.get(QString::fromStdString(
            "/api/app/invoice-item-delivery-detail/by-id?invoiceItemId=" + item)));
    };
    const std::string copy = createDraft({{"originalInvoiceId", original}});
    ASSERT_FALSE(copy.empty());
    const boost::json::array copied = lines(copy);
    ASSERT_EQ(copied.size(), 1u);
    // The copied line has a new id, so its detail can only be found if the copying stored it again
    // under that id.
    const std::string copiedLine(copied.at(0).at("id").as_string());
    const boost::json::value detail = detailOf(copiedLine);
    ASSERT_TRUE(detail.is_object())
        << "the copied line's details: " << boost::json::serialize(detail);
    EXPECT_EQ(detail.at("invoiceItemId").as_string(), copiedLine);
    EXPECT_EQ(detail.at("invoiceDeliveryTermId").as_int64(), 7);
    EXPECT_EQ(detail.at("deliveryAddressId").as_string(), "aa-1");
    // Read after the repeat, so it shows that the detail was copied and not moved: the original
    // line still has one, it still points to that line, and its id differs from the copy's.
    const boost::json::value kept = detailOf(line);
    ASSERT_TRUE(kept.is_object());
    EXPECT_EQ(kept.at("invoiceItemId").as_string(), line);
    EXPECT_NE(kept.at("id"), detail.at("id")) << "a detail of its own";
}

// The despatch references a draft is saved with are the invoice's when it is opened again, with
// the despatches its reads list; an update with none takes them off.
TEST_F(SandboxGivenBackTest, ADraftsDespatchReferencesAreReadBack)
{
    const boost::json::object ref {{"type", 1},
                                   {"docNo", "IRS2026000000004"},
                                   {"issueDate", "2026-12-10T00:00:00"},
                                   {"despatchId", "desp-4"}};
    const std::string id = createDraft({{"despatchDocRefs", boost::json::array {ref}}});
    ASSERT_FALSE(id.empty());
    // Sends a new request at each call, so the same helper serves before and after the update.
    const auto refsOf = [&] {
        const boost::json::value listed = data(client.get(QString::fromStdString(
            "/api/app/invoice-despatch-doc-ref?invoiceId=" + id + "&companyId=" + sampleCompany)));
        return listed.is_array() ? listed.as_array() : boost::json::array();
    };
    const boost::json::array refs = refsOf();
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs.at(0).at("docNo"), "IRS2026000000004");
    EXPECT_EQ(refs.at(0).at("despatchId"), "desp-4");
    EXPECT_EQ(refs.at(0).at("type"), 1);
    EXPECT_FALSE(refs.at(0).at("id").as_string().empty());
    // This list was never sent; it follows from the reference's "despatchId", so the one reference
    // to desp-4 gives a list holding just "desp-4".
    EXPECT_EQ(invoice(id).at("correlatedDespatchIds"), boost::json::array {"desp-4"});

    // Sends the key with an empty array, which states outright that the draft has no references
    // left.
    ASSERT_EQ(client
                  .sendJson("PUT", "/api/app/outgoing-invoice/invoice",
                            {{"id", id},
                             {"actId", "act-1001"},
                             {"companyPeriodId", "p-2026-5b8e7c2a"},
                             {"scenario", 20},
                             {"type", 10},
                             {"despatchDocRefs", boost::json::array {}}})
                  .status,
              200);
    EXPECT_TRUE(refsOf().empty());
    // The key has to stay in the read with an empty array; at() would throw if it were gone.
    EXPECT_EQ(invoice(id).at("correlatedDespatchIds"), boost::json::array {});
}

// An account made in the run names what is addressed to it as a sample one does: the draft's
// read, the income list home and the action sheet show, the answer of its sending, a receipt
// from it and a price list's accounts.
TEST_F(SandboxGivenBackTest, AnAccountMadeInTheRunNamesItsDrafts)
{
    const Answer act = client.postJson("/api/app/act/act",
                                       {{"companyId", sampleCompany},
                                        {"title", "Yeni Müşteri A.Ş."},
                                        {"vknTckn", "1231231231"},
                                        {"mainCurrencyId", 949}});
    ASSERT_EQ(act.status, 200) << act.body.toStdString();
    const std::string actId(act.json().at("data").at("id").as_string());
    // Builds the draft by hand because createDraft() would replace "actId" with act-1001, and the
    // test needs the new account.
    const std::string fresh = [&] {
        boost::json::object draft {
            {"actId", actId}, {"companyPeriodId", "p-2026-5b8e7c2a"}, {"scenario", 20},
            {"type", 10},     {"issueDate", "2026-12-17T10:00:00Z"},  {"currencyId", 949}};
        const boost::json::value created
            = data(client.postJson("/api/app/outgoing-invoice/draft", draft));
        return created.is_object() ? std::string(created.at("id").as_string()) : std::string();
    }();
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(invoice(fresh).at("actName"), "Yeni Müşteri A.Ş.");
    // This answer has its rows under a top-level "items" and not under "data", so it is read
    // without the data() helper.
    const Answer list = client.get(QString::fromStdString(
        "/api/app/invoice-query/invoices?Statuses=10&MaxResultCount=100&CompanyId="
        + sampleCompany));
    ASSERT_EQ(list.status, 200) << list.body.toStdString();
    bool found = false;
    // Keeps the parsed page in a variable, since the loop holds references into it.
    const boost::json::value page = list.json();
    for (const auto &row : page.at("items").as_array())
        if (row.at("id") == fresh.c_str()) {
            found = true;
            EXPECT_EQ(row.at("actName"), "Yeni Müşteri A.Ş.");
        }
    EXPECT_TRUE(found) << list.body.toStdString();
    // One id is sent, so the row at index 0 is this draft's. The result is stored first because
    // row refers into it. It has to give the account's number as well as its name.
    const boost::json::value sentRows
        = data(client.postJson("/api/app/outgoing-invoice/multiple-save-and-send-to-provider",
                               {{"invoiceIds", boost::json::array {fresh.c_str()}}}));
    const auto &row = sentRows.at("saveAndSendToProviderResultDtos").at(0);
    EXPECT_EQ(row.at("actName"), "Yeni Müşteri A.Ş.");
    EXPECT_EQ(row.at("actVknTckn"), "1231231231");

    // A collection from it, and a price list's accounts naming it.
    const boost::json::value receipt
        = data(client.postJson("/api/app/payment-receipt/draft",
                               {{"companyId", sampleCompany},
                                {"companyPeriodId", "p-2026-5b8e7c2a"},
                                {"actId", actId},
                                {"currencyId", 949},
                                {"exchangeCurrencyId", 949},
                                {"currencyExchangeRate", 1.0},
                                {"receiptType", 10},
                                {"accountType", 10},
                                {"cashAccountId", "ka-1"},
                                {"amount", 100},
                                {"transactionDate", "2026-12-17T10:00:00.000Z"}}));
    // The creating answer is used just for its id; the name is checked in a separate read, so it
    // has to hold for the stored receipt.
    ASSERT_TRUE(receipt.is_object());
    const std::string receiptId(receipt.at("id").as_string());
    EXPECT_EQ(
        data(client.get(QString::fromStdString("/api/app/payment-receipt/by-id?Id=" + receiptId)))
            .at("actName"),
        "Yeni Müşteri A.Ş.");
    // Asking for one id must give exactly one account, so the new account is found and nothing
    // else comes with it.
    const boost::json::value priced
        = data(client.get(QString::fromStdString("/api/app/act-query/multiple-act?ids=" + actId)));
    ASSERT_TRUE(priced.is_array());
    ASSERT_EQ(priced.as_array().size(), 1u) << boost::json::serialize(priced);
    EXPECT_EQ(priced.at(0).at("id"), actId.c_str());
}

// The sample notifications are the demo user's; a user of the run has none of them.
TEST_F(SandboxGivenBackTest, EachUserHasHerOwnNotifications)
{
    // How many notifications the user has, and how many of them are unread.
    const auto counts = [&](const QByteArray &bearer) {
        // Takes both counts from one answer, so they describe the same moment. An entry adds 1 to
        // unread when its "isRead" is false: three entries with one already read give (3, 2).
        const Answer answer = client.get("/api/app/app-notification/notifications", bearer);
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        const boost::json::value listed = answer.json();
        std::size_t unread = 0;
        for (const auto &entry : listed.at("data").as_array())
            unread += entry.at("isRead").as_bool() ? 0 : 1;
        return std::make_pair(listed.at("data").as_array().size(), unread);
    };
    using Counts = std::pair<std::size_t, std::size_t>;
    // Both users are signed in before the first count, and each request names its bearer, so the
    // two lists are read side by side from the same backend.
    const QByteArray demo = client.signIn("demo@brantelone.test", "Demo1234!");
    const SandboxClient::Owner newUser = client.signUpWithCompany("bildirim@example.com");
    EXPECT_EQ(counts(demo), Counts(3, 2));
    EXPECT_EQ(counts(newUser.bearer), Counts(0, 0));

    // Marking as read must not remove anything: the demo user goes from (3, 2) to (3, 0). The new
    // user's (0, 0) is checked again to show that the call did not touch her list.
    ASSERT_EQ(client.postJson("/api/app/app-notification/mark-all-notifications-as-read", {}, demo)
                  .status,
              200);
    EXPECT_EQ(counts(demo), Counts(3, 0));
    EXPECT_EQ(counts(newUser.bearer), Counts(0, 0));
}
