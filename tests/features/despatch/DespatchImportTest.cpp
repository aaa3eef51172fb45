/*
 * Checks how an import over a date range is cut into requests of at most sixty days and how their
 * answers become one outcome. Each test calls importDespatches, which takes the end before the
 * start and then a quiet flag, and waits for it to finish. The requests recorded by the fake
 * backend show the windows; the snackbar shows the single message that results, whether a total, a
 * notice that nothing was found or a refusal.
 */
#include "features/despatch/DespatchListService.h"

#include "tests/features/despatch/DespatchFixture.h"

#include <algorithm>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// Builds a local time. The expected bounds below show the same clock digits followed by Z.
QDateTime despatchImportLocal(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

class DespatchImportTest : public test::DespatchFixture
{
protected:
    // The windows asked for, as "start/end", in order of their start.
    QStringList windows() const
    {
        QStringList bounds;
        for (const auto &request : backend.requestsTo("GET", importPath))
            bounds << request.query.queryItemValue("StartDate", QUrl::FullyDecoded) + "/"
                    + request.query.queryItemValue("EndDate", QUrl::FullyDecoded);
        // The stamps have a fixed width with the year first, so sorting the text sorts by start
        // date, and the checks do not depend on the order in which requests were recorded.
        std::sort(bounds.begin(), bounds.end());
        return bounds;
    }
};

} // namespace

TEST_F(DespatchImportTest, LongRangesGoInSixtyDayWindows)
{
    struct Case
    {
        QDateTime start, end;
        qsizetype calls;
        const char *last;
    } cases[] = {
        {despatchImportLocal(2026, 1, 1), despatchImportLocal(2026, 3, 2), 1,
         "2026-01-01T00:00:00.000Z/2026-03-02T00:00:00.000Z"},
        {despatchImportLocal(2026, 1, 1), despatchImportLocal(2026, 3, 2, 23, 59), 1,
         "2026-01-01T00:00:00.000Z/2026-03-02T23:59:00.000Z"},
        // 61 days: two windows of 60, the second ending 120 days after the start.
        {despatchImportLocal(2026, 1, 1), despatchImportLocal(2026, 3, 3), 2,
         "2026-03-02T00:00:00.000Z/2026-05-01T00:00:00.000Z"},
        // A whole year spans 364 whole days; the seventh window reaches into the next year.
        {despatchImportLocal(2026, 1, 1), despatchImportLocal(2026, 12, 31, 23, 59, 59), 7,
         "2026-12-27T00:00:00.000Z/2027-02-25T00:00:00.000Z"},
    };
    for (const auto &c : cases) {
        // Drops the previous case's requests, which would otherwise be counted again.
        backend.clearRequests();
        test::awaitTask(imports().importDespatches(c.end, c.start, true));
        const QStringList asked = windows();
        // Stops here on a wrong count, because the lines below index into the list.
        ASSERT_EQ(asked.size(), c.calls) << c.last;
        EXPECT_EQ(asked.last().toStdString(), c.last);
        if (c.calls > 1) {
            EXPECT_EQ(asked[0].section('/', 1), asked[1].section('/', 0, 0))
                << "neighbours share their bound";
        }
    }
    EXPECT_EQ(message(), "") << "a quiet import that finds nothing says nothing";
}

TEST_F(DespatchImportTest, TheCountsOfAllWindowsMakeOneMessage)
{
    registerProvider();
    // 1 January to 10 March is 68 days, so two windows: the first finds 2 and the second 3, giving
    // the 5 in the message. The quiet flag does not suppress a count above zero.
    backend.on("GET", importPath, [](const FakeBackend::Request &request) {
        const bool first = request.query.queryItemValue("StartDate", QUrl::FullyDecoded)
                               .startsWith("2026-01-01");
        return FakeBackend::json(test::importedJson(first ? 2 : 3));
    });
    test::awaitTask(imports().importDespatches(despatchImportLocal(2026, 3, 10),
                                               despatchImportLocal(2026, 1, 1), true));
    EXPECT_EQ(message(), "5T:despatch_import_message");
    for (const auto &request : backend.requestsTo("GET", importPath))
        EXPECT_EQ(request.query.queryItemValue("InvoiceSvcProviderRegistrationId"), "reg-1");

    // Nothing found from the import dialog says so.
    backend.onJson("GET", importPath, R"({"status":{"success":true}})");
    // Eight days make one window, and its answer has no "data" at all, which counts as nothing
    // found.
    test::awaitTask(imports().importDespatches(despatchImportLocal(2026, 1, 9),
                                               despatchImportLocal(2026, 1, 1), false));
    EXPECT_EQ(message(), "T:despatch_import_no_despatch");
}

TEST_F(DespatchImportTest, OneFailedWindowFailsTheImportWithoutACount)
{
    backend.on("GET", importPath, [](const FakeBackend::Request &request) {
        if (request.query.queryItemValue("StartDate", QUrl::FullyDecoded).startsWith("2026-01-01"))
            return FakeBackend::json(test::importedJson(4));
        return FakeBackend::json(test::refusedJson, 400);
    });
    // 1 January to 1 June is 151 days, hence three windows. The first finds 4 and the other two
    // are refused; the refusal is shown and the 4 is not reported.
    EXPECT_EQ(failureOf(imports().importDespatches(despatchImportLocal(2026, 6, 1),
                                                   despatchImportLocal(2026, 1, 1), false)),
              "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(windows().size(), 3) << "every window was asked before the import failed";
}
