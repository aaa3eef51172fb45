#include "features/despatch/DespatchStore.h"

#include "tests/features/despatch/DespatchFixture.h"
#include "ui_kit/documents/FakeKnownFolders.h"

#include <QDir>
#include <QTemporaryDir>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

QDateTime despatchStoreLocal(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

QStringList despatchesNamed(int from, int count, int direction = 20)
{
    QStringList items;
    for (int i = from; i < from + count; ++i) {
        const QByteArray id = "d" + QByteArray::number(i);
        items << test::despatchJson(id.constData(), id.constData(), direction);
    }
    return items;
}

class DespatchStoreTest : public test::DespatchFixture
{
protected:
    void chooseMarch(DespatchFilterModel &filter)
    {
        filter.startDate = despatchStoreLocal(2026, 3, 1, 15, 30);
        filter.endDate = despatchStoreLocal(2026, 3, 31, 9);
    }
};

} // namespace

TEST_F(DespatchStoreTest, TheListRangeTakesEachChosenDayOnItsOwnSide)
{
    const QDateTime now = despatchStoreLocal(2026, 5, 14, 10);
    struct Case
    {
        std::optional<QDateTime> start, end;
        DateRangeFilterType type;
        const char *from, *to;
    } cases[] = {
        {{}, {}, DateRangeFilterType::other, "2026-05-14T00:00:00Z", "2026-05-14T23:59:59Z"},
        {{}, {}, DateRangeFilterType::thisMonth, "2026-05-01T00:00:00Z", "2026-05-31T23:59:59Z"},
        {despatchStoreLocal(2026, 3, 2, 17),
         {},
         DateRangeFilterType::thisMonth,
         "2026-03-02T00:00:00Z",
         "2026-05-31T23:59:59Z"},
        {{},
         despatchStoreLocal(2026, 6, 3, 8),
         DateRangeFilterType::today,
         "2026-05-14T00:00:00Z",
         "2026-06-03T23:59:59Z"},
    };
    for (const auto &c : cases) {
        DespatchFilterModel filter;
        filter.startDate = c.start;
        filter.endDate = c.end;
        const DespatchListRange range = despatchListRange(filter, c.type, now);
        EXPECT_EQ(range.start.toString(Qt::ISODate), c.from);
        EXPECT_EQ(range.end.toString(Qt::ISODate), c.to);
        EXPECT_EQ(range.start.timeSpec(), Qt::UTC);
    }
}

TEST_F(DespatchStoreTest, OutgoingListChecksStatusesThenSendsItsFilter)
{
    backend.onJson("GET", queryPath, test::pagedJson(despatchesNamed(0, 2), 41));
    store().setOutgoingDespatchDateFilter(DateRangeFilterType::other);
    DespatchFilterModel &filter = store().outgoingDespatchFilterModel();
    chooseMarch(filter);
    filter.searchText = "irsaliye";
    filter.scenario = api::DespatchScenarios::Hks;
    filter.status = api::DespatchStatuses::Sent;
    filter.type = api::DespatchTypes::Matbu;
    test::awaitTask(store().getOutgoingDespatches());

    ASSERT_EQ(backend.requests().size(), 2u);
    EXPECT_EQ(backend.requests()[0].path, checkPath) << "the check goes before the list";
    EXPECT_EQ(backend.requests()[0].body,
              R"({"companyPeriodId":"p1","startDate":"2026-03-01T00:00:00.000Z",)"
              R"("endDate":"2026-03-31T23:59:59.000Z"})");
    EXPECT_EQ(query(only("GET", queryPath)),
              "CompanyId=c1&CriteriaStr=irsaliye&Direction=20&Scenarios=20&Types=20"
              "&IssueDateStart=2026-03-01T00:00:00.000Z&IssueDateEnd=2026-03-31T23:59:59.000Z"
              "&Statuses=20&Sorting=issueDate desc&SkipCount=0&MaxResultCount=20");
    EXPECT_EQ(store().outgoingDespatchCount(), 41);
    ASSERT_EQ(store().outgoingDespatches().size(), 2);
    EXPECT_EQ(store().outgoingDespatches()[1].docNo(), "d1");
    EXPECT_EQ(filter.searchText, "irsaliye") << "the sheet's filter holds under its own dates";

    // A preset range drops the sheet's filter; with a provider registration the check names it.
    registerProvider();
    store().setOutgoingDespatchDateFilter(DateRangeFilterType::thisYear);
    backend.clearRequests();
    test::awaitTask(store().getOutgoingDespatches());
    EXPECT_FALSE(store().outgoingDespatchFilterModel().searchText);
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(query(only("GET", queryPath)),
              "CompanyId=c1&Direction=20&IssueDateStart=" + year
                  + "-01-01T00:00:00.000Z"
                    "&IssueDateEnd="
                  + year
                  + "-12-31T23:59:59.000Z"
                    "&Sorting=issueDate desc&SkipCount=0&MaxResultCount=20");
    EXPECT_TRUE(
        only("POST", checkPath).body.startsWith(R"({"invoiceSvcProviderRegistrationId":"reg-1",)"));
}

TEST_F(DespatchStoreTest, AFailedListKeepsItsRowsAndAFailedCheckIsIgnored)
{
    backend.onJson("GET", queryPath, test::pagedJson(despatchesNamed(0, 1), 1));
    backend.onJson("POST", checkPath, test::refusedJson, 500);
    test::awaitTask(store().getOutgoingDespatches());
    EXPECT_EQ(store().outgoingDespatches().size(), 1) << "a refused check does not stop the list";
    EXPECT_EQ(message(), "");

    backend.onJson("GET", queryPath, test::refusedJson, 400);
    EXPECT_EQ(failureOf(store().getOutgoingDespatches()), "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(store().outgoingDespatches().size(), 1);
    EXPECT_EQ(store().outgoingDespatchCount(), 1);

    // An answer that does not read as a page fails the same way.
    snackbars().closeAll();
    backend.onJson("GET", queryPath, R"({"items":"none","totalCount":"many"})");
    EXPECT_TRUE(failureOf(store().getOutgoingDespatches()));
    EXPECT_NE(message(), "");
    EXPECT_EQ(store().outgoingDespatches().size(), 1);

    // No count and no items count as none.
    backend.onJson("GET", queryPath, R"({"status":{"success":true}})");
    test::awaitTask(store().getOutgoingDespatches());
    EXPECT_EQ(store().outgoingDespatchCount(), 0);
    EXPECT_TRUE(store().outgoingDespatches().isEmpty());
}

TEST_F(DespatchStoreTest, PagesAppendAndAnEmptyPageLeavesTheList)
{
    int calls = 0;
    backend.on("GET", queryPath, [&calls](const FakeBackend::Request &request) {
        const int skip = request.query.queryItemValue("SkipCount").toInt();
        if (++calls == 3)
            return FakeBackend::json(test::pagedJson({}, 40));
        return FakeBackend::json(test::pagedJson(despatchesNamed(skip, 20), 40));
    });
    test::awaitTask(store().getOutgoingDespatches());
    test::awaitTask(store().getOutgoingDespatches(true));
    EXPECT_EQ(store().outgoingDespatches().size(), 40);
    EXPECT_EQ(store().outgoingDespatches()[20].id(), "d20");
    test::awaitTask(store().getOutgoingDespatches(true));
    EXPECT_EQ(store().outgoingDespatches().size(), 40);
    EXPECT_EQ(store().outgoingPaging().page(), 2) << "an empty page leaves the pager";
    const auto requests = backend.requestsTo("GET", queryPath);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].query.queryItemValue("SkipCount"), "20");
    EXPECT_EQ(requests[2].query.queryItemValue("SkipCount"), "40");
    EXPECT_EQ(sent("POST", checkPath), 3u) << "a load-more checks the statuses too";

    test::awaitTask(store().getOutgoingDespatches());
    EXPECT_EQ(store().outgoingDespatches().size(), 20) << "a refresh starts over";
}

TEST_F(DespatchStoreTest, IncomingRefreshImportsFromTheProviderFirst)
{
    backend.onJson("GET", importPath, test::importedJson(3));
    backend.onJson("GET", queryPath, test::pagedJson(despatchesNamed(0, 20, 10), 25));
    store().setIncomingDespatchDateFilter(DateRangeFilterType::other);
    DespatchFilterModel &filter = store().incomingDespatchFilterModel();
    chooseMarch(filter);
    filter.searchText = "gelen";
    test::awaitTask(store().getIncomingDespatches());

    ASSERT_EQ(backend.requests().size(), 2u);
    EXPECT_EQ(backend.requests()[0].path, importPath);
    // The import takes the chosen moments as they are, the list their whole days.
    EXPECT_EQ(query(backend.requests()[0]),
              "CompanyPeriodId=p1&StartDate=2026-03-01T15:30:00.000Z"
              "&EndDate=2026-03-31T09:00:00.000Z");
    // The search narrows the incoming list as it does the outgoing one.
    EXPECT_EQ(query(backend.requests()[1]),
              "CompanyId=c1&CriteriaStr=gelen&Direction=10"
              "&IssueDateStart=2026-03-01T00:00:00.000Z"
              "&IssueDateEnd=2026-03-31T23:59:59.000Z&Sorting=issueDate desc&SkipCount=0"
              "&MaxResultCount=20");
    EXPECT_EQ(message(), "3T:despatch_import_message");
    EXPECT_EQ(store().incomingDespatchCount(), 25);

    // A load-more neither imports nor drops the filter, even under a preset range.
    store().setIncomingDespatchDateFilter(DateRangeFilterType::today);
    backend.clearRequests();
    test::awaitTask(store().getIncomingDespatches(true));
    EXPECT_EQ(sent("GET", importPath), 0u);
    EXPECT_EQ(store().incomingDespatchFilterModel().searchText, "gelen");
    EXPECT_EQ(store().incomingDespatches().size(), 40);

    // A refresh under the preset drops it after the import.
    test::awaitTask(store().getIncomingDespatches());
    EXPECT_FALSE(store().incomingDespatchFilterModel().searchText);
    EXPECT_FALSE(store().incomingDespatchFilterModel().startDate);
}

TEST_F(DespatchStoreTest, AFailedImportEndsTheIncomingRefreshBeforeItsList)
{
    backend.onJson("GET", importPath, test::refusedJson, 400);
    EXPECT_EQ(failureOf(store().getIncomingDespatches()), "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(sent("GET", queryPath), 0u);

    // A quiet import that finds nothing says nothing.
    snackbars().closeAll();
    backend.onJson("GET", importPath, test::importedJson(0));
    test::awaitTask(store().getIncomingDespatches());
    EXPECT_EQ(sent("GET", queryPath), 1u);
    EXPECT_EQ(message(), "");
    test::awaitTask(store().getIncomingDespatches(false, false));
    EXPECT_EQ(message(), "T:despatch_import_no_despatch");
}

TEST_F(DespatchStoreTest, ExportsWriteTheWorkbookOfTheListRange)
{
    QTemporaryDir downloads;
    auto folders = std::make_unique<FakeKnownFolders>();
    folders->downloadsFolder = downloads.path();
    folders->temporaryFolder = downloads.path();
    store().setKnownFolders(std::move(folders));
    FakeBackend::Reply workbook;
    workbook.body = "PK-workbook";
    workbook.contentType = "application/octet-stream";
    const QString outgoingExport = "/api/app/outgoing-despatch/export-despatch-list-file";
    const QString incomingExport = "/api/app/incoming-despatch/export-despatch-list-file";
    backend.on("POST", outgoingExport, workbook);
    store().setOutgoingDespatchDateFilter(DateRangeFilterType::other);
    chooseMarch(store().outgoingDespatchFilterModel());
    test::awaitTask(store().getOutgoingDespatchesExcelDocument());
    EXPECT_EQ(only("POST", outgoingExport).body,
              R"({"companyId":"c1","issueDateOnStart":"2026-03-01T00:00:00.000Z",)"
              R"("issueDateOnEnd":"2026-03-31T23:59:59.000Z","outputType":70})");
    // Each list's file is named by what it holds, apart from the income and expense lists'.
    backend.on("POST", incomingExport, workbook);
    store().setIncomingDespatchDateFilter(DateRangeFilterType::other);
    chooseMarch(store().incomingDespatchFilterModel());
    test::awaitTask(store().getIncomingDespatchesExcelDocument());
    QStringList files = QDir(downloads.path()).entryList(QDir::Files);
    files.sort();
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].endsWith("_2026-03-01_2026-03-31_Tincoming_despatches.xlsx"))
        << files[0].toStdString();
    EXPECT_TRUE(files[1].endsWith("_2026-03-01_2026-03-31_Toutgoing_despatches.xlsx"))
        << files[1].toStdString();

    // No bytes: no file, no word.
    snackbars().closeAll();
    FakeBackend::Reply empty = workbook;
    empty.body.clear();
    backend.on("POST", incomingExport, empty);
    test::awaitTask(store().getIncomingDespatchesExcelDocument());
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(message(), "");

    backend.onJson("POST", incomingExport, test::refusedJson, 400);
    EXPECT_EQ(failureOf(store().getIncomingDespatchesExcelDocument()), "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    store().setKnownFolders(std::make_unique<FakeKnownFolders>());
}

TEST_F(DespatchStoreTest, OneDespatchLoadsByIdOrByTheOutgoingDraft)
{
    const QString byId = "/api/app/despatch-query/*";
    backend.onJson("GET", byId,
                   QStringLiteral(R"({"status":{"success":true},"data":%1})")
                       .arg(test::despatchJson("d7", "IRS2026000000007"))
                       .toUtf8());
    test::awaitTask(store().getDespatchById());
    EXPECT_TRUE(backend.requests().empty()) << "no id and no draft: nothing is asked";

    store().setOutgoingDespatchDraftId("d7");
    test::awaitTask(store().getDespatchById());
    EXPECT_EQ(only("GET", "/api/app/despatch-query/d7/despatch-by-id").path,
              "/api/app/despatch-query/d7/despatch-by-id");
    ASSERT_TRUE(store().selectedDespatch());
    EXPECT_EQ(store().selectedDespatch()->docNo(), "IRS2026000000007");

    backend.onJson("GET", byId, test::refusedJson, 400);
    EXPECT_EQ(failureOf(store().getDespatchById(std::string("d8"))), "Kayıt reddedildi");
    EXPECT_EQ(message(), "") << "the caller decides what to show";
    EXPECT_EQ(store().selectedDespatch()->id(), "d7");
}
