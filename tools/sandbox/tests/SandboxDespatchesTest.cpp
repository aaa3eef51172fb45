/*
 * Runs a sandbox backend inside the test process and talks to it through a client on its port, so
 * that what is checked is the HTTP answers and not the backend's own objects. A test changes
 * something with a POST, PUT or DELETE, then reads the note or list again with a fresh GET to see
 * what was kept. The fixture supplies the backend, the client and two helpers. The expected
 * counts, ids and status numbers come from the sample data the backend is started with, so a
 * change to those samples has to be matched here. Within a test the order of steps matters, since
 * later requests rely on what earlier ones left.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

#include <vector>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// The one list route serves both directions: the query's Direction, 20 for outgoing notes and 10
// for incoming ones, picks which.
const QString listPath = QStringLiteral("/api/app/despatch-query/despatches");
const QString despatchDeniz = QStringLiteral("5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10");
// The part after the year is the first eight characters of despatchDeniz. The last test builds the
// same text for both sample companies with left(8), so this id and that rule have to stay in step.
const std::string despatchDenizPeriod = "p-2026-5b8e7c2a";
const QString despatchYildiz = QStringLiteral("9d4c2b1a-6e5f-4a3b-8c7d-1e2f3a4b5c60");
// A company registered in the run: its period ends with its id.

// The sandbox's despatch notes: both lists, a draft's life from its save to its sending, and
// the answer to a waiting incoming note.
class SandboxDespatchesTest : public testing::Test
{
protected:
    // gtest makes a new fixture object for each test, so each one has its own backend. That lets
    // one test delete desp-4 while another still reads it.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    // Declared after the backend because members are built in the order they are declared: the
    // port can be asked for only once the backend exists. Destruction runs the other way, so the
    // client goes first.
    SandboxClient client {backend.port()};

    // Reads the note anew on each call, so two calls around a request show the state before and
    // after it. The object is returned by value and outlives the answer it was taken from.
    boost::json::object despatch(const std::string &id)
    {
        const Answer answer = client.get(QStringLiteral("/api/app/despatch-query/%1/despatch-by-id")
                                             .arg(QString::fromStdString(id)));
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns one. After a failed status the code goes on, and at("data") throws
        // if the answer has no such key, which also fails the test.
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return answer.json().at("data").as_object();
    }
    // The PUT counterpart of the client's postJson: the body is serialized here and sent with its
    // content type. The caller judges the status, so that refusals can be tested too.
    Answer put(const QString &path, const boost::json::value &body)
    {
        return client.send("PUT", path, QByteArray::fromStdString(boost::json::serialize(body)),
                           "application/json");
    }
};

} // namespace

TEST_F(SandboxDespatchesTest, EachListHoldsItsDirection)
{
    // Each row is a query and the number of notes it must find in the first company. The rows
    // after the first two narrow one direction further: of the three incoming notes one has status
    // 30, and of the five outgoing ones one matches the search text.
    const struct
    {
        const char *query;
        std::int64_t total;
    } cases[] = {
        {"Direction=20", 5},
        {"Direction=10", 3},
        {"Direction=10&Statuses=30", 1},
        {"Direction=20&CriteriaStr=karadeniz", 1},
        // The days asked for: the 15th holds IRS…019 only, the 8th to the 12th two notes.
        {"Direction=20&IssueDateStart=2026-12-15T00:00:00.000Z"
         "&IssueDateEnd=2026-12-15T23:59:59.999Z",
         1},
        {"Direction=20&IssueDateStart=2026-12-08T00:00:00.000Z"
         "&IssueDateEnd=2026-12-12T23:59:59.999Z",
         2},
    };
    for (const auto &c : cases) {
        // The company is named in each query, since a list asked for without one comes back empty.
        // The page size of 20 is above the largest total here, so paging plays no part.
        const Answer answer
            = client.get(listPath + "?" + QString::fromLatin1(c.query)
                         + "&CompanyId=" + despatchDeniz + "&SkipCount=0&MaxResultCount=20");
        // The failing query is told by the message on the total below. A wrong status ends the
        // test here, because there would be no totalCount to read.
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        EXPECT_EQ(answer.json().at("totalCount").as_int64(), c.total) << c.query;
    }
}

TEST_F(SandboxDespatchesTest, ADraftIsSavedWithItsLineSignedAndSent)
{
    // No docNo is sent: the note has to get its number later, at signing. The party's actName is
    // what the saved note must show as its own actName.
    const Answer created = client.postJson(
        "/api/app/outgoing-despatch/draft",
        boost::json::object {
            {"scenario", 10},
            {"type", 10},
            {"description", "Cuma teslim"},
            {"despatchPartyCreateDtos",
             boost::json::array {boost::json::object {{"actName", "Ege Market Zincirleri A.Ş."},
                                                      {"actVknTckn", "4810022334"}}}}});
    // An ASSERT, as the rest of the test works on the id in this answer.
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());
    EXPECT_EQ(despatch(id).at("status").as_int64(), 10);
    EXPECT_EQ(despatch(id).at("actName").as_string(), "Ege Market Zincirleri A.Ş.");

    // The vatPercent is a fraction, so 0.2 stands for 20 percent. The total must hold the tax: 10
    // × 400 = 4000, and 4000 × 1.2 = 4800.
    const Answer line = client.postJson("/api/app/outgoing-despatch/item",
                                        boost::json::object {{"despatchId", id},
                                                             {"name", "Un 50 kg"},
                                                             {"quantity", 10},
                                                             {"unitPrice", 400},
                                                             {"vatPercent", 0.2}});
    ASSERT_EQ(line.status, 200) << line.body.toStdString();
    // A JSON number may be parsed as an integer or as a double, and as_double would throw on an
    // integer. The to_number call takes either, so the check does not depend on how the backend
    // writes 4800.
    EXPECT_DOUBLE_EQ(despatch(id).at("total").to_number<double>(), 4800);
    const Answer lines = client.get(QStringLiteral("/api/app/despatch-query/%1/despatch-items")
                                        .arg(QString::fromStdString(id)));
    // The line must be listed as well as summed: the total alone would not show that the item was
    // kept under this note.
    EXPECT_EQ(lines.json().at("data").as_array().size(), 1u);

    // Sending goes only after signing; signing numbers the despatch.
    const boost::json::object which {{"despatchId", id}};
    // The refusal must leave the draft as it was, for the same note is signed by the next request
    // and then sent with this same body.
    EXPECT_EQ(client.postJson("/api/app/outgoing-despatch/send-to-provider", which).status, 400);
    EXPECT_EQ(client.postJson("/api/app/outgoing-despatch/save", which).status, 200);
    // The status numbers do not rise with the note's life: a draft is 10, a signed note 21 and a
    // sent one 20. Code that compares them by size would take a sent note for an earlier stage
    // than a signed one.
    EXPECT_EQ(despatch(id).at("status").as_int64(), 21);
    EXPECT_FALSE(despatch(id).at("docNo").as_string().empty());
    EXPECT_EQ(client.postJson("/api/app/outgoing-despatch/send-to-provider", which).status, 200);
    // Sent with the body that was refused above; the signing in between is the only change, so it
    // is what opens the way.
    EXPECT_EQ(despatch(id).at("status").as_int64(), 20);
    // A sent despatch is no draft to delete.
    EXPECT_EQ(client
                  .send("DELETE",
                        QStringLiteral("/api/app/outgoing-despatch/%1/draft-despatch")
                            .arg(QString::fromStdString(id)),
                        {}, {})
                  .status,
              400);

    // The word RED as the description brings the refusal. The missing party is not the cause, for
    // a draft without one is accepted in ADraftsPartsAndDocumentsAnswer. The same word works as a
    // reject reason in the next test.
    EXPECT_EQ(client
                  .postJson("/api/app/outgoing-despatch/draft",
                            boost::json::object {{"description", "RED"}})
                  .status,
              400)
        << "the sample refusal";
}

// The steps share one note and go from the refused answers to the accepted one. After each refusal
// the status is read again to show that the note still waits, as otherwise the next answer would
// be tested on a note already closed.
TEST_F(SandboxDespatchesTest, AWaitingIncomingDespatchIsRejectedOnlyWithAReason)
{
    const char *advice = "/api/app/incoming-despatch/send-receipt-advice";
    // Two spaces are sent and not an empty text, so a check for emptiness alone would let this
    // through: a reason of blanks has to count as none.
    EXPECT_EQ(client
                  .postJson(advice,
                            boost::json::object {{"despatchId", "desp-in-1"},
                                                 {"isAccepted", false},
                                                 {"rejectReason", "  "}})
                  .status,
              400);
    // Still 30, the status of a note waiting for its answer, so the refused request has changed
    // nothing.
    EXPECT_EQ(despatch("desp-in-1").at("status").as_int64(), 30);
    // This reason is not blank, so the refusal comes from the word itself and not from the rule on
    // reasons.
    EXPECT_EQ(client
                  .postJson(advice,
                            boost::json::object {{"despatchId", "desp-in-1"},
                                                 {"isAccepted", false},
                                                 {"rejectReason", "RED"}})
                  .status,
              400)
        << "the sample refusal";
    EXPECT_EQ(despatch("desp-in-1").at("status").as_int64(), 30);
    EXPECT_EQ(client
                  .postJson(advice,
                            boost::json::object {{"despatchId", "desp-in-1"},
                                                 {"isAccepted", false},
                                                 {"rejectReason", "Eksik teslim"}})
                  .status,
              200);
    // The rejection moves the note from 30 to 50 and keeps the reason with it, so both are read
    // back from the note and not from the answer to the request.
    EXPECT_EQ(despatch("desp-in-1").at("status").as_int64(), 50);
    EXPECT_EQ(despatch("desp-in-1").at("rejectReason").as_string(), "Eksik teslim");
    // The other answer is tried the second time: a rejected note can't be turned into an accepted
    // one. No reason is sent, as an acceptance is not what needs one.
    EXPECT_EQ(client
                  .postJson(advice,
                            boost::json::object {{"despatchId", "desp-in-1"}, {"isAccepted", true}})
                  .status,
              400)
        << "answered already";
}

TEST_F(SandboxDespatchesTest, AnImportWaitsForItsAnswerAndAReceiptIsImportedOnce)
{
    // The same body is sent twice. The first import brings the note to status 30, where it waits
    // for an answer, and the second finds it there and is refused.
    const boost::json::object incoming {{"despatchId", "desp-in-3"}};
    ASSERT_EQ(client.postJson("/api/app/incoming-despatch/import", incoming).status, 200);
    EXPECT_EQ(despatch("desp-in-3").at("status").as_int64(), 30);
    EXPECT_EQ(client.postJson("/api/app/incoming-despatch/import", incoming).status, 400)
        << "imported already";

    const char *receipt = "/api/app/outgoing-despatch/import-partially-accepted";
    // Works on an outgoing note: what is imported is the receiver's receipt, and it is recorded on
    // the note already there. The answer therefore carries the same id, desp-5, and the result is
    // read from receiptAdviceStatus and not from status.
    const Answer imported
        = client.postJson(receipt, boost::json::object {{"despatchId", "desp-5"}});
    ASSERT_EQ(imported.status, 200) << imported.body.toStdString();
    EXPECT_EQ(imported.json().at("data").at("id").as_string(), "desp-5");
    EXPECT_EQ(despatch("desp-5").at("receiptAdviceStatus").as_int64(), 50);
    // A note that exists but has no receipt to import gets 400 and not 404.
    EXPECT_EQ(client.postJson(receipt, boost::json::object {{"despatchId", "desp-2"}}).status, 400)
        << "no receipt waits";
}

TEST_F(SandboxDespatchesTest, TheFormsListsAnswerAndADraftChangesAndGoes)
{
    // Only the status is checked for these lists, not what they hold. They run before the changes
    // below, because desp-4 is deleted at the end and five of the paths name it.
    for (const char *path :
         {"/api/app/despatch-note?companyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10",
          "/api/app/despatch-party?despatchId=desp-4",
          "/api/app/despatch-doc-ref?despatchId=desp-4",
          "/api/app/despatch-transport-equipment?despatchId=desp-4",
          "/api/app/despatch-shipment-stage?despatchId=desp-4",
          "/api/app/despatch-query/desp-4/despatch-brief"}) {
        const Answer answer = client.get(QString::fromLatin1(path));
        EXPECT_EQ(answer.status, 200) << path << " " << answer.body.toStdString();
    }
    // Only the id and the changed field are sent. The id goes in the body, while the DELETE
    // further down has it in the path.
    EXPECT_EQ(put("/api/app/outgoing-despatch/draft",
                  boost::json::object {{"id", "desp-4"}, {"description", "Kapıda teslim"}})
                  .status,
              200);
    EXPECT_EQ(despatch("desp-4").at("description").as_string(), "Kapıda teslim");
    EXPECT_EQ(
        client.send("DELETE", "/api/app/outgoing-despatch/desp-4/draft-despatch", {}, {}).status,
        200);
    // Asked through the client directly, because the despatch helper expects 200 and would report
    // the wanted 404 as a failure.
    EXPECT_EQ(client.get("/api/app/despatch-query/desp-4/despatch-by-id").status, 404);
}

// Only a note the provider has got has a provider status: a draft's details name none.
TEST_F(SandboxDespatchesTest, OnlyASentNoteHasAProviderStatus)
{
    // One sent note and one draft from the samples. Both answer 200, so the difference lies in the
    // details themselves.
    const struct
    {
        const char *id;
        bool withStatus;
    } cases[] = {{"desp-1", true}, {"desp-4", false}};
    for (const auto &c : cases) {
        const Answer brief
            = client.get(QStringLiteral("/api/app/despatch-query/%1/despatch-brief").arg(c.id));
        ASSERT_EQ(brief.status, 200) << brief.body.toStdString();
        // The test is for the key and not for its value: a draft must leave the field out
        // altogether, and a null or an empty text under that name would fail.
        EXPECT_EQ(brief.json().at("data").as_object().contains("integratorStatusDescription"),
                  c.withStatus)
            << c.id;
    }
}

// A received note entered by hand: an incoming draft with the sender's number and the sender
// as its act, listed with the incoming notes, its line summed and taken away again.
TEST_F(SandboxDespatchesTest, AnIncomingDraftKeepsTheSendersNumber)
{
    // The period ties the draft to the first company, which is why it shows up in that company's
    // list below. Two parties are sent, and the one of type 30, the sender, must become the note's
    // act; the type 10 party is the receiving company.
    const Answer created = client.postJson(
        "/api/app/incoming-despatch/draft",
        boost::json::object {
            {"companyPeriodId", despatchDenizPeriod},
            {"scenario", 30},
            {"type", 10},
            {"docNo", "GLN2026000000077"},
            {"despatchPartyCreateDtos",
             boost::json::array {boost::json::object {{"actName", "Anadolu Tedarik"}, {"type", 30}},
                                 boost::json::object {{"actName", "Deniz Gıda"}, {"type", 10}}}}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());
    // One copy serves the three checks, as nothing changes the note between them. Later checks
    // call despatch again, since this copy would not show the new line or number.
    const boost::json::object saved = despatch(id);
    EXPECT_EQ(saved.at("direction").as_int64(), 10);
    EXPECT_EQ(saved.at("docNo").as_string(), "GLN2026000000077");
    EXPECT_EQ(saved.at("actName").as_string(), "Anadolu Tedarik");
    const Answer list = client.get(listPath + "?Direction=10&CompanyId=" + despatchDeniz
                                   + "&SkipCount=0&MaxResultCount=20");
    // The three incoming notes of the samples and this draft make four, so a draft entered by hand
    // is counted along with the received ones.
    EXPECT_EQ(list.json().at("totalCount").as_int64(), 4);

    const Answer line = client.postJson("/api/app/incoming-despatch/item",
                                        boost::json::object {{"despatchId", id},
                                                             {"name", "Un 50 kg"},
                                                             {"quantity", 2},
                                                             {"unitPrice", 100},
                                                             {"vatPercent", 0.2}});
    ASSERT_EQ(line.status, 200) << line.body.toStdString();
    // 2 × 100 = 200, and with 20 percent tax 240: incoming notes are summed by the same rule as
    // outgoing ones.
    EXPECT_DOUBLE_EQ(despatch(id).at("total").to_number<double>(), 240);
    // The sender's number can still be changed while the note is a draft. An outgoing draft has no
    // such step here: its number comes from signing.
    EXPECT_EQ(put("/api/app/incoming-despatch/draft",
                  boost::json::object {{"id", id}, {"docNo", "GLN2026000000078"}})
                  .status,
              200);
    EXPECT_EQ(despatch(id).at("docNo").as_string(), "GLN2026000000078");
    // The route for deleting takes the line's own id, which comes from the answer that added it,
    // and not the id of the note.
    const std::string lineId(line.json().at("data").at("id").as_string());
    EXPECT_EQ(client
                  .send("DELETE",
                        QStringLiteral("/api/app/incoming-despatch/%1/item")
                            .arg(QString::fromStdString(lineId)),
                        {}, {})
                  .status,
              200);
    // With its only line gone the note must fall back from 240 to 0, so the total has to follow a
    // deletion as well as an addition.
    EXPECT_DOUBLE_EQ(despatch(id).at("total").to_number<double>(), 0);
}

// Received items tied to stock: the unmatched ones, one despatch's items, and a match applied
// (an existing stock for one, a new one made for the other) that takes them off the unmatched.
TEST_F(SandboxDespatchesTest, MatchedItemsLeaveTheUnmatchedList)
{
    const QString base = QStringLiteral("/api/app/stock-match/");
    // Takes the path after the common base and gives the number of rows under data. It sends a new
    // request on each call, so the same query can be counted before and after the match.
    const auto count = [&](const QString &path) {
        const Answer answer = client.get(base + path);
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return answer.json().at("data").as_array().size();
    };
    // Three received lines have no stock at first, and two belong to desp-in-2. The second query
    // goes by note, so it can be used again after the match to see what the lines were tied to.
    EXPECT_EQ(count("unmatched-despatch-items?CompanyId=" + despatchDeniz), 3u);
    EXPECT_EQ(
        count("despatch-items-for-rematch?CompanyId=" + despatchDeniz + "&DocRefId=desp-in-2"), 2u);
    // One request ties two lines in the two ways allowed: the first names an existing stock by
    // stockId, the second asks for a new one with createNewStock and gives its type.
    const Answer applied = client.postJson(
        base + "apply-despatch-items-matches",
        boost::json::object {
            {"companyId", despatchDeniz.toStdString()},
            {"items",
             boost::json::array {
                 boost::json::object {{"despatchItemId", "line-in-2-1"}, {"stockId", "stk-d-02"}},
                 boost::json::object {{"despatchItemId", "line-in-2-2"},
                                      {"createNewStock", true},
                                      {"stockType", 20}}}}});
    ASSERT_EQ(applied.status, 200) << applied.body.toStdString();
    // Three unmatched less the two just tied leave one. That one, line-in-1-1, is used for the
    // refusal below.
    EXPECT_EQ(count("unmatched-despatch-items?CompanyId=" + despatchDeniz), 1u);
    // The lines that left the unmatched list are still listed here, now with their matchedStock.
    // The check reads the first row, so it relies on the line tied to stk-d-02 coming first.
    const boost::json::value again = client
                                         .get(base + "despatch-items-for-rematch?CompanyId="
                                              + despatchDeniz + "&DocRefId=desp-in-2")
                                         .json();
    EXPECT_EQ(again.at("data").at(0).at("matchedStock").at("name").as_string(),
              "Beyaz Peynir 500 g");
    EXPECT_EQ(client
                  .postJson(base + "apply-despatch-items-matches",
                            boost::json::object {{"companyId", despatchDeniz.toStdString()},
                                                 {"items",
                                                  boost::json::array {boost::json::object {
                                                      {"despatchItemId", "line-in-1-1"}}}}})
                  .status,
              400)
        << "neither a stock nor a new one";
}

// The despatch notes texts: one added, changed whole (disabled), listed only with the disabled
// ones then, and deleted; an empty text is refused.
TEST_F(SandboxDespatchesTest, ADespatchNoteIsAddedDisabledAndDeleted)
{
    const QString path = QStringLiteral("/api/app/despatch-note");
    // Counts the company's notes texts with or without the disabled ones. The flag is written out
    // as true or false because it travels in the query string.
    const auto listed = [&](bool disabledToo) {
        const Answer answer = client.get(path + "?companyId=" + despatchDeniz
                                         + "&includeDisabled=" + (disabledToo ? "true" : "false"));
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return answer.json().at("data").as_array().size();
    };
    EXPECT_EQ(listed(false), 2u);
    const Answer added
        = client.postJson(path,
                          boost::json::object {{"companyId", despatchDeniz.toStdString()},
                                               {"note", "Kapıda teslim"}});
    ASSERT_EQ(added.status, 200) << added.body.toStdString();
    const std::string id(added.json().at("data").at("id").as_string());
    EXPECT_EQ(listed(false), 3u);
    // The text is sent again though only the flag changes, because this PUT replaces the whole
    // entry.
    EXPECT_EQ(
        put(path, boost::json::object {{"id", id}, {"note", "Kapıda teslim"}, {"isDisabled", true}})
            .status,
        200);
    // The pair of counts tells disabling from deleting: the text leaves the plain list, 3 to 2,
    // but stays in the full one at 3. After the DELETE below the full list falls to 2 as well.
    EXPECT_EQ(listed(false), 2u);
    EXPECT_EQ(listed(true), 3u);
    EXPECT_EQ(client.postJson(path, boost::json::object {{"note", " "}}).status, 400);
    EXPECT_EQ(client.send("DELETE", path + "/" + QString::fromStdString(id), {}, {}).status, 200);
    EXPECT_EQ(listed(true), 2u);
}

// The parts a new draft carries are listed under it, and each part of a draft is added, changed
// and deleted on its own; the documents come as PDFs and the lists as workbooks.
TEST_F(SandboxDespatchesTest, ADraftsPartsAndDocumentsAnswer)
{
    // The parts travel inside the draft's own request, one reference and one vehicle, and must
    // afterwards be found through their own routes.
    const Answer created = client.postJson(
        "/api/app/outgoing-despatch/draft",
        boost::json::object {
            {"description", "Parçalı"},
            {"docRefCreateDtos", boost::json::array {boost::json::object {{"docNo", "SIP-1"}}}},
            {"transportEquipmentCreateDtos",
             boost::json::array {boost::json::object {{"plateNumber", "34 DOR 01"}}}}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const QString id
        = QString::fromStdString(std::string(created.json().at("data").at("id").as_string()));
    // Returns a copy of the array, so refs below keeps the first reference's id and number as they
    // were before the changes, whatever the later requests do.
    const auto listed = [&](const char *kind) {
        const Answer answer
            = client.get(QStringLiteral("/api/app/%1?despatchId=%2").arg(QLatin1String(kind), id));
        EXPECT_EQ(answer.status, 200) << kind;
        return answer.json().at("data").as_array();
    };
    const auto refs = listed("despatch-doc-ref");
    // The size is asserted before refs[0] is read, since indexing an empty array is undefined.
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].at("docNo").as_string(), "SIP-1");
    ASSERT_EQ(listed("despatch-transport-equipment").size(), 1u);

    // A second reference added, the first changed, then deleted.
    ASSERT_EQ(
        client
            .postJson("/api/app/"
                      "despatch-doc-ref?companyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10&despatchId="
                          + id,
                      boost::json::object {{"docNo", "SIP-2"}})
            .status,
        200);
    const std::string first(refs[0].at("id").as_string());
    EXPECT_EQ(put("/api/app/despatch-doc-ref?companyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10",
                  boost::json::object {{"id", first}, {"docNo", "SIP-1A"}})
                  .status,
              200);
    // Read by position: the changed reference must keep its place at the head of the list and not
    // move behind SIP-2.
    EXPECT_EQ(listed("despatch-doc-ref")[0].at("docNo").as_string(), "SIP-1A");
    EXPECT_EQ(client
                  .send("DELETE",
                        "/api/app/despatch-doc-ref/" + QString::fromStdString(first)
                            + "?companyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10",
                        {}, {})
                  .status,
              200);
    const auto left = listed("despatch-doc-ref");
    // One left is not enough: the number is checked too, as deleting the wrong reference would
    // also leave one.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].at("docNo").as_string(), "SIP-2");

    // The plate is deleted by the id the app sends under despatchId.
    const std::string plate(listed("despatch-transport-equipment")[0].at("id").as_string());
    EXPECT_EQ(client
                  .send("DELETE",
                        "/api/app/"
                        "despatch-transport-equipment?companyId=5b8e7c2a-1f3d-4e6b-9a0c-"
                        "7d2e4f6a8b10&despatchId="
                            + QString::fromStdString(plate),
                        {}, {})
                  .status,
              200);
    EXPECT_TRUE(listed("despatch-transport-equipment").empty());

    // A signed note takes no new part.
    EXPECT_EQ(
        client
            .postJson(
                "/api/app/"
                "despatch-doc-ref?companyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10&despatchId=desp-1",
                boost::json::object {{"docNo", "SIP-3"}})
            .status,
        400);

    // A PDF begins with the characters %PDF, so the first bytes tell a document from a JSON error.
    // The content is not looked at.
    const Answer document = client.postJson("/api/app/outgoing-despatch/download-despatch-file",
                                            boost::json::object {{"despatchId", "desp-2"}});
    EXPECT_EQ(document.status, 200);
    EXPECT_TRUE(document.body.startsWith("%PDF"));
    // The note is an outgoing draft, yet its preview is asked for under the incoming route, so
    // that route must find notes of either direction.
    const Answer draft = client.get(
        "/api/app/incoming-despatch/draft-despatch-as-stream?Type=40&DespatchId=" + id);
    EXPECT_TRUE(draft.body.startsWith("%PDF"));
    // An id that names no note gives 404, unlike the 400 for a request that a known note does not
    // allow.
    EXPECT_EQ(client
                  .postJson("/api/app/incoming-despatch/download-receipt-file",
                            boost::json::object {{"despatchId", "nope"}})
                  .status,
              404);
    const Answer workbook = client.postJson(
        "/api/app/outgoing-despatch/export-despatch-list-file",
        boost::json::object {{"companyId", "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"},
                             {"outputType", 20}});
    EXPECT_EQ(workbook.status, 200);
    EXPECT_TRUE(workbook.body.startsWith("PK")) << "an xlsx is a zip";
}

// Each company has only its own despatch notes, notes texts and received items: the second
// sample company and a new one start empty, and neither ties the first one's items.
TEST_F(SandboxDespatchesTest, EachCompanyHasOnlyItsOwnDespatches)
{
    // The key is a parameter because the answers differ in shape: the despatch list has its rows
    // under items, the other routes under data.
    const auto listed = [&](const QString &query, const char *key) {
        const Answer answer = client.get(query);
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return answer.json().at(key).as_array().size();
    };
    // Checks the 403 itself and gives 0, so that a refused query can stand as one of the counts in
    // the vector below and compare equal to an empty list.
    const auto refused = [&](const QString &query) {
        EXPECT_EQ(client.get(query).status, 403);
        return std::size_t(0);
    };
    // A company of the run, read by its owner; her period is not named by the id's start.
    const SandboxClient::Owner fresh = client.signUpWithCompany("irsaliye@example.com");
    // Gives six counts in a fixed order: outgoing notes, incoming notes, all notes of the period,
    // notes texts, unmatched items and the items of desp-in-2. Checks below pick single counts by
    // index, [3] for the texts and [4] for the unmatched items, so a new count belongs at the end.
    const auto lists = [&](const QString &company) {
        // A sample company's period is made from its id, so 9d4c2b1a-… gives p-2026-9d4c2b1a. The
        // new company's period comes from the sign-up.
        const QString period
            = company == fresh.company ? fresh.period : "p-2026-" + company.left(8);
        return std::vector<std::size_t> {
            listed(listPath + "?Direction=20&CompanyId=" + company, "items"),
            listed(listPath + "?Direction=10&CompanyId=" + company, "items"),
            listed(listPath + "?CompanyPeriodId=" + period, "items"),
            listed("/api/app/despatch-note?companyId=" + company + "&includeDisabled=true", "data"),
            listed("/api/app/stock-match/unmatched-despatch-items?CompanyId=" + company, "data"),
            // The first company's despatch is not the new owner's to name.
            company == fresh.company
                ? refused("/api/app/stock-match/despatch-items-for-rematch?CompanyId=" + company
                          + "&DocRefId=desp-in-2")
                : listed("/api/app/stock-match/despatch-items-for-rematch?CompanyId=" + company
                             + "&DocRefId=desp-in-2",
                         "data")};
    };
    // The query by period names no direction and must find both: 5 + 3 = 8. These numbers also
    // show that the queries find something, without which the zeros for the other companies would
    // prove nothing.
    EXPECT_EQ(lists(despatchDeniz), (std::vector<std::size_t> {5, 3, 8, 2, 3, 2}));
    for (const QString &other : {despatchYildiz, fresh.company}) {
        SCOPED_TRACE(other.toStdString());
        // The sample company comes first in the loop, while the client still acts as the user it
        // started with. From here on it acts as the new owner, and this lasts beyond the loop.
        if (other == fresh.company)
            client.actAs(fresh.bearer);
        EXPECT_EQ(lists(other), (std::vector<std::size_t> {0, 0, 0, 0, 0, 0}));
        const Answer tied = client.postJson(
            "/api/app/stock-match/apply-despatch-items-matches",
            boost::json::object {
                {"companyId", other.toStdString()},
                {"items",
                 boost::json::array {boost::json::object {{"despatchItemId", "line-in-1-1"},
                                                          {"createNewStock", true}}}}});
        // Her own company's request naming another's line is refused before it is looked at.
        EXPECT_EQ(tied.status, other == fresh.company ? 403 : 404)
            << "another company's item is tied to nothing";
        const Answer workbook
            = client.postJson("/api/app/outgoing-despatch/export-despatch-list-file",
                              boost::json::object {{"companyId", other.toStdString()}});
        ASSERT_EQ(workbook.status, 200);
        // The number is searched for in the raw bytes of the zip, which works because the entries
        // are stored without compression. The last check of this test finds it the same way in the
        // first company's file.
        EXPECT_FALSE(workbook.body.contains("IRS2026000000011"));
    }
    // Back to the demo user, as the checks below read and change both sample companies, and the
    // client is still the new owner after the loop.
    client.actAs(client.signIn("demo@brantelone.test", "Demo1234!"));
    EXPECT_EQ(listed(listPath + "?Direction=10", "items"), 0u) << "a query naming no company";
    // Here the company and the line belong together and only the stock is foreign, so the 404 is
    // for the stock.
    EXPECT_EQ(client
                  .postJson("/api/app/stock-match/apply-despatch-items-matches",
                            boost::json::object {
                                {"companyId", despatchDeniz.toStdString()},
                                {"items",
                                 boost::json::array {boost::json::object {
                                     {"despatchItemId", "line-in-1-1"}, {"stockId", "stk-y-01"}}}}})
                  .status,
              404)
        << "nor to another company's card";
    // Counts the first company's unmatched items again: still three after the three refused
    // attempts to tie line-in-1-1.
    EXPECT_EQ(lists(despatchDeniz)[4], 3u) << "nothing was tied";

    // A note the second company adds is its own.
    ASSERT_EQ(client
                  .postJson("/api/app/despatch-note",
                            boost::json::object {{"companyId", despatchYildiz.toStdString()},
                                                 {"note", "Rampa 3'e teslim"}})
                  .status,
              200);
    // Both companies are counted after the addition: the second goes from 0 to 1, and the first
    // stays at its 2.
    EXPECT_EQ(lists(despatchYildiz)[3], 1u);
    EXPECT_EQ(lists(despatchDeniz)[3], 2u);
    const Answer workbook
        = client.postJson("/api/app/outgoing-despatch/export-despatch-list-file",
                          boost::json::object {{"companyId", despatchDeniz.toStdString()}});
    EXPECT_TRUE(workbook.body.contains("IRS2026000000011"));
}
