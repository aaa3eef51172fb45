/*
 * Checks how the sandbox treats dates: which day a document falls under, in what form a date is
 * answered, and at what moment a stock movement is stamped. The day filter is tested by calling
 * inDays on a hand-built request, without a backend. The other tests use a fixture whose client
 * talks to a backend of its own, and they create a draft before reading it back. Two kinds of time
 * run through them: wall-clock dates typed by users, and instants stamped by the sandbox.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

class SandboxDatesTest : public testing::Test
{
protected:
    // Comes before the client, which takes its port from it; members are built in the order they
    // are declared.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

// Only the two bounds matter to the day filter. Their parameter names have to match the ones the
// test passes to inDays.
replies::Request requestFor(const QString &start, const QString &end)
{
    replies::Request request;
    request.method = QStringLiteral("GET");
    request.path = QStringLiteral("/api/app/invoice-query/invoices");
    request.query.addQueryItem(QStringLiteral("IssueDateStart"), start);
    request.query.addQueryItem(QStringLiteral("IssueDateEnd"), end);
    return request;
}

} // namespace

// The app sends a day filter's bounds as the local wall clock marked UTC: 00:00:00 of the first
// day and 23:59:59 of the last. A document typed near midnight at a month's edge stays in its
// own month whichever form its date is kept in.
TEST(SandboxDayFilters, AMonthKeepsItsEdgesInEitherForm)
{
    // Start first, end second, as requestFor takes them. December's end and January's start are
    // one second apart, so no typed second falls between the two months.
    const QString december[] = {"2026-12-01T00:00:00.000Z", "2026-12-31T23:59:59.000Z"};
    const QString january[] = {"2027-01-01T00:00:00.000Z", "2027-01-31T23:59:59.000Z"};
    struct Case
    {
        const char *typed;
        bool inDecember;
    };
    const Case cases[] = {
        {"2026-12-01T00:00:00", true},  {"2026-12-31T23:30:00", true},
        {"2026-12-31T23:59:59", true},  {"2027-01-01T00:00:00", false},
        {"2027-01-01T00:10:00", false}, {"2026-11-30T23:30:00", false},
    };
    // Each time is tried with and without the zone mark, and the answer must not depend on it.
    // Reading the mark as a real zone would move 23:30 on 31 December to 02:30 on 1 January on a
    // clock three hours ahead of UTC.
    for (const Case &c : cases)
        for (const QString &form : {QString::fromLatin1(c.typed) + QStringLiteral(".000Z"),
                                    QString::fromLatin1(c.typed)}) {
            const std::string kept = form.toStdString();
            EXPECT_EQ(replies::inDays(requestFor(december[0], december[1]), "IssueDateStart",
                                      "IssueDateEnd", kept),
                      c.inDecember)
                << kept << " in December";
            // Not being in December is not enough to be in January: the November time is in
            // neither month, which is why the year is looked at as well.
            EXPECT_EQ(replies::inDays(requestFor(january[0], january[1]), "IssueDateStart",
                                      "IssueDateEnd", kept),
                      !c.inDecember && form.startsWith(u"2027"))
                << kept << " in January";
        }
}

// The users' dates are answered as the hosted service answers them, without a zone; the times
// the sandbox stamps itself are instants with their "Z".
TEST_F(SandboxDatesTest, UsersDatesAreAnsweredWithoutAZoneAndStampsAsInstants)
{
    const boost::json::value invoice
        = client.get("/api/app/invoice-query/i-4/invoice-by-id").json().at("data");
    // Both forms in one record: the issue date has no zone, the creation stamp ends in Z.
    EXPECT_EQ(invoice.at("issueDate").as_string(), "2026-12-16T08:00:00");
    EXPECT_EQ(invoice.at("createdOn").as_string(), "2026-12-16T07:55:00Z");

    const Answer created
        = client.postJson("/api/app/outgoing-despatch/draft",
                          boost::json::object {{"issueDate", "2026-12-31T23:30:00.000Z"},
                                               {"actualDespatchDate", "2026-12-31T23:30:00.000Z"}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const QString id
        = QString::fromStdString(std::string(created.json().at("data").at("id").as_string()));
    // Taken after the draft was made, so the five seconds have to cover the time since then;
    // without them a correct stamp could look too early.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-5);
    const boost::json::value despatch
        = client.get("/api/app/despatch-query/" + id + "/despatch-by-id").json().at("data");
    // The zone mark and the milliseconds are dropped, but the clock time stays 23:30 and the day
    // stays the 31st, with no shift to local time.
    EXPECT_EQ(despatch.at("issueDate").as_string(), "2026-12-31T23:30:00");
    EXPECT_EQ(despatch.at("actualDespatchDate").as_string(), "2026-12-31T23:30:00");

    const boost::json::value brief
        = client.get("/api/app/despatch-query/" + id + "/despatch-brief").json().at("data");
    const QString stamped = QString::fromUtf8(brief.at("createdOn").as_string().c_str());
    EXPECT_TRUE(stamped.endsWith(u'Z')) << stamped.toStdString();
    // The Z makes this a UTC time, so it can be compared as an instant with the clock readings,
    // whatever zone the machine is in.
    const QDateTime createdOn = QDateTime::fromString(stamped, Qt::ISODateWithMs);
    EXPECT_GE(createdOn, before) << "stamped when it was made, not its issue date";
    EXPECT_LE(createdOn, QDateTime::currentDateTimeUtc().addSecs(5));
    EXPECT_FALSE(brief.as_object().contains("updatedOn")) << "not changed yet";

    // Sends nothing but the id and a description, so the checks after it also show that fields
    // left out of an update keep their values.
    ASSERT_EQ(client
                  .putJson("/api/app/outgoing-despatch/draft",
                           boost::json::object {{"id", id.toStdString()}, {"description", "Cuma"}})
                  .status,
              200);
    const boost::json::value changed
        = client.get("/api/app/despatch-query/" + id + "/despatch-brief").json().at("data");
    const QDateTime updatedOn = QDateTime::fromString(
        QString::fromUtf8(changed.at("updatedOn").as_string().c_str()), Qt::ISODateWithMs);
    // Equal is allowed, since the creation and the change may fall on the same tick of the clock.
    EXPECT_GE(updatedOn, createdOn);
    EXPECT_EQ(changed.at("createdOn"), brief.at("createdOn")) << "the creation stays";
    EXPECT_EQ(client.get("/api/app/despatch-query/" + id + "/despatch-by-id")
                  .json()
                  .at("data")
                  .at("issueDate")
                  .as_string(),
              "2026-12-31T23:30:00")
        << "the typed date stays";
}

// A note signed with the date the user typed moves its stock at that moment: the movement is
// stamped as the instant the typed time was on this machine's clock, and found under its day.
TEST_F(SandboxDatesTest, AMovementIsStampedAtItsDocumentsTypedTime)
{
    const std::string typed = "2026-12-27T17:56:00.000Z";
    const std::string id(client
                             .postJson("/api/app/outgoing-despatch/draft",
                                       boost::json::object {{"issueDate", typed}})
                             .json()
                             .at("data")
                             .at("id")
                             .as_string());
    ASSERT_EQ(client
                  .postJson("/api/app/outgoing-despatch/item",
                            boost::json::object {{"despatchId", id},
                                                 {"stockId", "stk-d-03"},
                                                 {"warehouseId", "wh-d-01"},
                                                 {"name", "Kuru Kayısı"},
                                                 {"quantity", 10},
                                                 {"unitPrice", 520}})
                  .status,
              200);
    // Saving signs the note, the step that moves the stock; the draft and its item have to exist
    // before it.
    ASSERT_EQ(client.postJson("/api/app/outgoing-despatch/save", {{"despatchId", id}}).status, 200);

    // Asks for the movements of this one stock between two bounds, written as wall-clock times
    // marked UTC like those of the day filters above.
    const auto moved = [this](const char *start, const char *end) {
        const Answer answer = client.postJson(
            "/api/app/stock/stock-transactions",
            boost::json::object {{"stockId", "stk-d-03"}, {"startDate", start}, {"endDate", end}});
        return answer.json().at("data").at("items").as_array();
    };
    const auto today = moved("2026-12-27T00:00:00.000Z", "2026-12-27T23:59:59.000Z");
    // Fatal, because front() needs an entry. Exactly one also means that the sample has no
    // movement of this stock on that day.
    ASSERT_EQ(today.size(), 1u);
    const QDateTime stamp = QDateTime::fromString(
        QString::fromUtf8(today.front().at("createdAt").as_string().c_str()), Qt::ISODateWithMs);
    // On a clock three hours ahead of UTC, 17:56 is stamped as 14:56Z and reads back as 17:56.
    // Eight hours behind UTC the stamp is 01:56Z on the 28th, yet the movement still has to be
    // found under the 27th.
    EXPECT_EQ(stamp.timeSpec(), Qt::UTC);
    EXPECT_EQ(stamp.toLocalTime().time(), QTime(17, 56)) << "read back on this clock as typed";
    // The next day must not list it, even where its UTC stamp carries that date.
    EXPECT_TRUE(moved("2026-12-28T00:00:00.000Z", "2026-12-28T23:59:59.000Z").empty());
}
