/*
 * Checks the invoice archive below its pages: the two view models, the zip download with its
 * worker, the saved files with their records, and the row made from an invoice. The fixture
 * answers from a fake backend, sets the archive's clock to 15 March 2024 and points both view
 * models at one temporary downloads folder. An export uses the count of the last loaded list, so
 * the export tests load a list first, then export, then look at the request, the file, the record
 * and the message. A record is a preference whose key is the zip's path with native separators.
 */
#include "features/invoices/archive/ArchiveZipDownload.h"
#include "features/invoices/archive/InvoiceArchiveFileViewModel.h"
#include "features/invoices/archive/InvoiceArchiveFiles.h"
#include "features/invoices/archive/InvoiceArchiveViewModel.h"

#include "BuildSettings.h"
#include "features/session/AuthStore.h"
#include "features/session/UserStore.h"
#include "net/ApiClient.h"
#include "net/Endpoints.h"
#include "platform/KitLocale.h"
#include "platform/Preferences.h"
#include "platform/ShareSheet.h"
#include "shell/LoadingOverlay.h"
#include "tests/features/invoices/InvoiceFixture.h"
#include "ui_kit/documents/DocumentFileError.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/documents/ViewerArguments.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// The two paths that end in p1 carry the company period's id, the same that the list sends as
// CompanyPeriodId. A request for another period would not match them.
const QString listPath = QStringLiteral("/api/app/invoice-ubl");
const QString defaultsPath = QStringLiteral("/api/app/invoice-ubl/default-filters/p1");
const QString exportPath = QStringLiteral("/api/app/invoice-ubl/export-list");
const QString documentPath = QStringLiteral("/api/app/invoice-ubl/document/p1");

// Index 0 gives ettn e0 and docNo GIB20240, index 20 gives GIB202420. The tests tell rows apart by
// these two values, as the rest is the same in each row.
QString archiveJson(int index)
{
    return QStringLiteral(R"({"companyPeriodId":"p1","ettn":"e%1","docNo":"GIB2024%1",)"
                          R"("receiverName":"Güneş Yapı Ltd. Şti.","total":118.5,)"
                          R"("currencyCode":"TRY","status":"BASARIYLA TAMAMLANDI",)"
                          R"("invoiceType":10,"invoiceScenario":20})")
        .arg(index);
}

// Rows from up to but not including to, with a total that need not match them: pageJson(0, 20, 45)
// is a first page of 20 out of 45, and pageJson(0, 1, 201) is one row that claims 201. The rows go
// in before the total, which works because no row holds a % marker of its own.
QByteArray pageJson(int from, int to, int total)
{
    QStringList items;
    for (int i = from; i < to; ++i)
        items << archiveJson(i);
    return QStringLiteral(R"({"status":{"success":true},"items":[%1],"totalCount":%2})")
        .arg(items.join(u','))
        .arg(total)
        .toUtf8();
}

class InvoiceArchiveTest : public test::InvoiceFixture
{
protected:
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        // The routes have no page behind them; the tests look at the name of the current route and
        // at its arguments.
        navigator().setRoutes({{"/home", {}},
                               {"/invoice-archive-default", {}},
                               {"/invoice-archive", {}},
                               {"/invoice-archive-file", {}},
                               {"/viewer", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        archive().setKnownFolders(folders());
        files().setKnownFolders(folders());
        // The middle of a month in a leap year: this month is 1 to 31 March, last month is 1 to 29
        // February, and today is the 15th. The dates expected in requests and zip names follow
        // from it.
        archive().setClock([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); });
        auto sheet = std::make_unique<FakeShareSheet>();
        // The raw pointer is read before the move empties sheet. It stays usable until TearDown
        // puts another sheet in place.
        shares = sheet.get();
        setShareSheet(std::move(sheet));
        // The user's id is the first folder below downloads, so it has to agree with the u-1 in
        // zipFolder().
        locator.get<UserStore>().setCurrentUser(api::UserDetailsDtoBuilder().setId("u-1").build());
        // The token that an export has to carry as its Bearer header. A refresh token is given as
        // well, so that a renewal would be possible and its absence after a 401 means something.
        auth().setTokenResponse(TokenResponse("tok-1", "Bearer", 3600, "refresh-1"));
        backend.onJson("GET", listPath, pageJson(0, 3, 3));
        FakeBackend::Reply zip;
        zip.body = "PK\x03\x04 zip";
        zip.contentType = "application/zip";
        backend.on("POST", exportPath, zip);
    }
    // Puts back what the tests change on the archive view model: the range, the filter, the clock
    // and the export time-out, which one test cuts to 400 ms.
    void TearDown() override
    {
        setShareSheet(nullptr);
        archive().setArchiveDateFilter(DateRangeFilterType::thisMonth);
        archive().filter() = InvoiceArchiveFilterModel();
        archive().setClock([] { return QDateTime::currentDateTime(); });
        archive().setExportTimeout(InvoiceArchiveViewModel::exportTimeout);
        InvoiceFixture::TearDown();
    }

    // Makes a new object on each call because setKnownFolders takes ownership. All of them point
    // at the same directory, so what the archive saves is what the file list finds.
    std::unique_ptr<FakeKnownFolders> folders()
    {
        auto folders = std::make_unique<FakeKnownFolders>();
        folders->downloadsFolder = downloads.path();
        return folders;
    }
    InvoiceArchiveViewModel &archive() { return locator.get<InvoiceArchiveViewModel>(); }
    InvoiceArchiveFileViewModel &files() { return locator.get<InvoiceArchiveFileViewModel>(); }
    // Mirrors the layout the export writes: user, company, then invoice_archives. Several tests
    // check that this folder or a zip in it exists or does not, so it must follow the layout in
    // the code.
    QString zipFolder(const char *company = "c1") const
    {
        return downloads.filePath(QStringLiteral("u-1/%1/invoice_archives").arg(company));
    }
    QStringList query(const FakeBackend::Request &request) const { return queryOf(request); }
    // Lists a range with that many invoices counted, so that the export sees the count.
    void listCounted(int total)
    {
        // One row is enough, since the export goes by the total: listCounted(201) loads a single
        // invoice and still stands for 201. The requests are cleared afterwards, so that a test
        // counts from zero.
        backend.onJson("GET", listPath, pageJson(0, 1, total));
        test::awaitTask(archive().loadInvoiceList());
        backend.clearRequests();
    }

    QTemporaryDir downloads;
    FakeShareSheet *shares = nullptr;
};

} // namespace

TEST_F(InvoiceArchiveTest, TheListAsksForItsRangeAPageAtATime)
{
    backend.onJson("GET", listPath, pageJson(0, 20, 45));
    test::awaitTask(archive().loadInvoiceList());
    // The whole query is compared, order included. The range is March by the fixture's clock, with
    // the last day running to 23:59:59, and the page size is 20.
    EXPECT_EQ(query(only("GET", listPath)),
              (QStringList {"CompanyPeriodId=p1", "IssueDateStart=2024-03-01T00:00:00.000Z",
                            "IssueDateEnd=2024-03-31T23:59:59.000Z", "Sorting=issueDate desc",
                            "SkipCount=0", "MaxResultCount=20"}));
    EXPECT_EQ(archive().invoiceCount(), 45);
    EXPECT_EQ(archive().rows()->count(), 20);
    // 20 rows of 45 are in, so there is more to load.
    EXPECT_TRUE(archive().hasMore());
    const QString text = archive().toString();
    // Each entry is searched for from where the last one was found, which checks the order as well
    // as the presence. A missing entry gives -1 and fails; max() then keeps the old position, so
    // the entries after it are still checked.
    qsizetype at = 0;
    for (const char *entry :
         {"invoiceList: [", "invoiceCount: 45", "invoiceTotal: 0", "archiveDateFilter: thisMonth",
          "defaultFilterList: [", "isArchivedZipLoading: false"}) {
        const qsizetype found = text.indexOf(QString::fromLatin1(entry), at);
        EXPECT_GE(found, at) << entry << " in order in " << text.toStdString();
        at = std::max(at, found);
    }

    backend.onJson("GET", listPath, pageJson(20, 40, 45));
    backend.clearRequests();
    archive().loadMore();
    // loadMore() hands back nothing to await, so the test waits for the rows: 20 there and 20
    // added.
    test::waitUntil([&] { return archive().rows()->count() == 40; });
    EXPECT_TRUE(query(only("GET", listPath)).contains("SkipCount=20"));
    // Row 20 is the first of the second page, so the new rows were put after the old ones.
    EXPECT_EQ(archive().rows()->get(20).value("docNo"), "GIB202420");

    // All rows in: scrolling to the end asks for nothing more.
    backend.onJson("GET", listPath, pageJson(40, 45, 45));
    // With true the load goes on from the rows shown: 40 and these 5 make 45, which equals the
    // total and ends the paging.
    test::awaitTask(archive().loadInvoiceList(true));
    backend.clearRequests();
    archive().loadMore();
    EXPECT_EQ(sent("GET", listPath), 0u);

    // A refresh whose first rows are those shown shows them anew: a changed status shows.
    backend.onJson("GET", listPath, pageJson(0, 3, 3));
    // Without the argument the load starts over, and the 45 rows give way to 3.
    test::awaitTask(archive().loadInvoiceList());
    ASSERT_EQ(archive().rows()->count(), 3);
    QByteArray changed = pageJson(0, 4, 4);
    // Only the status of e0 changes. The pattern repeats archiveJson() literally, and replace()
    // does nothing when it finds no match, which is why the assertion after it must stay: without
    // it a change to the template would go unnoticed here.
    changed.replace(R"("ettn":"e0","docNo":"GIB20240",)"
                    R"("receiverName":"Güneş Yapı Ltd. Şti.","total":118.5,)"
                    R"("currencyCode":"TRY","status":"BASARIYLA TAMAMLANDI")",
                    R"("ettn":"e0","docNo":"GIB20240",)"
                    R"("receiverName":"Güneş Yapı Ltd. Şti.","total":118.5,)"
                    R"("currencyCode":"TRY","status":"Cancelled")");
    ASSERT_TRUE(changed.contains("Cancelled"));
    backend.onJson("GET", listPath, changed);
    test::awaitTask(archive().loadInvoiceList());
    EXPECT_EQ(archive().rows()->count(), 4);
    EXPECT_EQ(archive().rows()->get(0).value("statusText"), "T:Cancelled");

    // A refused load is shown and keeps the rows.
    backend.onJson("GET", listPath, R"({"error":{"message":"Arşiv okunamadı"}})", 500);
    // The failure reaches the awaiting caller as an exception and the user as the backend's own
    // message.
    EXPECT_THROW(test::awaitTask(archive().loadInvoiceList()), std::exception);
    EXPECT_EQ(message(), "Arşiv okunamadı");
    EXPECT_EQ(archive().rows()->count(), 4);
}

TEST_F(InvoiceArchiveTest, AChosenRangeKeepsItsFiltersAPresetDropsThem)
{
    archive().setCriteriaStr("Güneş");
    archive().setScenario(int(api::InvoiceScenarios::Ticari));
    archive().setType(int(api::InvoiceTypes::Iade));
    archive().applyFilter("2024-02-01", "2024-02-29");
    test::waitUntil([&] { return sent("GET", listPath) == 1u; });
    // All three filters go out with the chosen range. The end is given as a day, 2024-02-29, and
    // is sent as that day's last second, so invoices of the last day are included.
    EXPECT_EQ(query(only("GET", listPath)),
              (QStringList {"CompanyPeriodId=p1", "CriteriaStr=Güneş", "Scenario=20",
                            QStringLiteral("Type=%1").arg(int(api::InvoiceTypes::Iade)),
                            "IssueDateStart=2024-02-01T00:00:00.000Z",
                            "IssueDateEnd=2024-02-29T23:59:59.000Z", "Sorting=issueDate desc",
                            "SkipCount=0", "MaxResultCount=20"}));
    EXPECT_EQ(archive().archiveDateFilter(), DateRangeFilterType::other);

    // A start that does not read leaves that end to the chosen range's own day, today.
    backend.clearRequests();
    archive().applyFilter("2024-02-3x", "2024-03-20");
    test::waitUntil([&] { return sent("GET", listPath) == 1u; });
    // 2024-02-3x is no date, so the start falls back to the clock's day, 15 March. The end, which
    // does read, is not in question here.
    EXPECT_TRUE(query(only("GET", listPath)).contains("IssueDateStart=2024-03-15T00:00:00.000Z"));

    backend.clearRequests();
    // Last month seen from 15 March 2024 is February, up to the 29th. Choosing a preset also
    // clears the search text and the scenario set above, in the request as well as in the view
    // model.
    archive().chooseRange(int(DateRangeFilterType::lastMonth));
    test::waitUntil([&] { return sent("GET", listPath) == 1u; });
    const QStringList asked = query(only("GET", listPath));
    EXPECT_FALSE(asked.join(u'&').contains("CriteriaStr"));
    EXPECT_FALSE(asked.join(u'&').contains("Scenario"));
    EXPECT_TRUE(asked.contains("IssueDateStart=2024-02-01T00:00:00.000Z"));
    EXPECT_EQ(archive().criteriaStr(), "");
    // The filter sheet of a preset starts with the preset's days.
    EXPECT_EQ(archive().filterStartText(), "2024-02-01");
    EXPECT_EQ(archive().filterEndText(), "2024-02-29");
}

TEST_F(InvoiceArchiveTest, TheProposedPeriodsComeNewestFirstAndOneOpensItsList)
{
    // The answer comes in the order January, March, February, so that a list shown as received
    // would fail. February has no isCompleted at all, which counts as not completed.
    backend.onJson(
        "GET", defaultsPath,
        R"({"status":{"success":true},"data":[)"
        R"({"startDate":"2024-01-01T00:00:00Z","endDate":"2024-01-31T20:59:59Z","isCompleted":true,"totalCount":4},)"
        R"({"startDate":"2024-03-01T00:00:00Z","endDate":"2024-03-31T20:59:59Z","isCompleted":true,"totalCount":9},)"
        R"({"startDate":"2024-02-01T00:00:00Z","endDate":"2024-02-28T20:59:59Z","totalCount":2}]})");
    archive().openDefaultPage();
    test::waitUntil([&] { return navigator().currentRoute() == "/invoice-archive-default"; });
    const QVariantList rows = archive().defaultRows();
    ASSERT_EQ(rows.size(), 3);
    QStringList states;
    for (const auto &row : rows)
        states << row.toMap().value("stateKey").toString();
    // March comes first and, though its isCompleted is true, is still waiting because it is the
    // clock's current month. February is waiting as a past month, and January is the one fully
    // archived.
    EXPECT_EQ(states,
              (QStringList {"invoices_waiting_to_be_archived_this_month",
                            "invoices_waiting_to_be_archived", "all_invoices_archived"}));

    backend.clearRequests();
    // Index 1 counts in the sorted rows, so it is February and not the second entry of the answer,
    // which is March.
    archive().openPeriod(1);
    test::waitUntil([&] { return navigator().currentRoute() == "/invoice-archive"; });
    EXPECT_TRUE(query(only("GET", listPath)).contains("IssueDateStart=2024-02-01T00:00:00.000Z"));
    EXPECT_EQ(archive().archiveDateFilter(), DateRangeFilterType::other);

    // A refused load leaves the page unopened.
    navigator().pushNamedAndRemoveAll("/home");
    backend.onJson("GET", defaultsPath, R"({"error":{"message":"Dönemler okunamadı"}})", 500);
    archive().openDefaultPage();
    EXPECT_EQ(message(), "Dönemler okunamadı");
    EXPECT_EQ(navigator().currentRoute(), "/home");
}

TEST_F(InvoiceArchiveTest, TheLimitHoldsForDocumentsNotForTheExcelList)
{
    // One export: how many invoices the list counts, which kinds are ticked, and whether a request
    // is expected.
    struct Case
    {
        int count;
        bool pdf, ubl, excel;
        bool sent;
    };
    // 200 invoices still pass with documents ticked, 201 with UBL alone are refused, and 5000 pass
    // when the Excel list is the only kind. A document kind is what brings the limit in.
    for (const Case &c : {Case {200, true, true, true, true}, Case {201, false, true, false, false},
                          Case {5000, false, false, true, true}}) {
        SCOPED_TRACE(c.count);
        listCounted(c.count);
        // The choices are addressed by position: 0 is PDF, 1 is UBL, 2 is Excel.
        auto &choices = archive().exportChoices();
        choices[0].selected = c.pdf;
        choices[1].selected = c.ubl;
        choices[2].selected = c.excel;
        test::awaitTask(archive().exportArchiveBody());
        // listCounted() cleared the requests at the start of the round, so the count belongs to
        // this case alone.
        EXPECT_EQ(sent("POST", exportPath), c.sent ? 1u : 0u);
        if (!c.sent) {
            EXPECT_EQ(message(), "T:max_allowed_invoices_to_archive");
        }
        // Closed so that the next round cannot read this round's message as its own.
        snackbars().closeAll();
    }

    // Nothing ticked: said, and the sheet stays.
    for (auto &choice : archive().exportChoices())
        choice.selected = false;
    backend.clearRequests();
    modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    archive().applyExport();
    EXPECT_EQ(message(), "T:no_export_choice_selected");
    EXPECT_EQ(modals().count(), 1);
    EXPECT_EQ(sent("POST", exportPath), 0u);
}

TEST_F(InvoiceArchiveTest, TheZipIsWrittenAndRecordedBeforeItIsReported)
{
    listCounted(3);
    archive().setCriteriaStr("Güneş");
    // The range is set to other so that the days given next are the ones exported, and not those
    // of a preset.
    archive().setArchiveDateFilter(DateRangeFilterType::other);
    // An invalid QTime with a valid date means midnight. The request then starts at 00:00:00,
    // while the end, also given as midnight, is widened to 23:59:59.
    archive().filter().startDate = QDateTime(QDate(2024, 3, 1), QTime());
    archive().filter().endDate = QDateTime(QDate(2024, 3, 31), QTime());
    archive().filter().scenario = api::InvoiceScenarios::Ticari;
    test::awaitTask(archive().exportArchiveBody());

    const auto request = only("POST", exportPath);
    // The period, the search text and the kinds; never the list's scenario.
    EXPECT_EQ(
        request.body,
        R"({"companyPeriodId":"p1","includeExcel":true,"includePdf":true,"includeUbl":true,)"
        R"("filter":{"companyPeriodId":"p1","criteriaStr":"Güneş",)"
        R"("issueDateStart":"2024-03-01T00:00:00.000Z","issueDateEnd":"2024-03-31T23:59:59.000Z"}})");
    EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer tok-1"));

    // The name is made of the first and last day of the range, so one range has one file name in
    // its folder.
    const QString zip = zipFolder() + "/2024-03-01_2024-03-31.zip";
    QFile file(zip);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("PK\x03\x04 zip"));
    EXPECT_EQ(message(), "T:archived_zip_file_created");
    EXPECT_FALSE(archive().isArchivedZipLoading());

    files().loadArchiveFiles();
    ASSERT_EQ(files().invoiceArchiveFileList().size(), 1u);
    const auto &entry = files().invoiceArchiveFileList().front();
    // The count comes from the list loaded before the export, not from the zip, whose bytes here
    // hold no invoices.
    EXPECT_EQ(entry.itemCount, 3);
    EXPECT_EQ(entry.path, QDir::toNativeSeparators(zip));
    EXPECT_EQ(entry.fileBaseName(), "2024-03-01_2024-03-31");

    // Tapping the message opens the saved zips; the same period again keeps one file.
    snackbars().tap();
    EXPECT_EQ(navigator().currentRoute(), "/invoice-archive-file");
    EXPECT_FALSE(snackbars().isVisible());
    // The second export of the range writes to the same path and so to the same record key: it
    // replaces both, and there is still one entry and one file.
    test::awaitTask(archive().exportArchiveBody());
    files().loadArchiveFiles();
    EXPECT_EQ(files().invoiceArchiveFileList().size(), 1u);
    EXPECT_EQ(QDir(zipFolder()).entryList(QDir::Files).size(), 1);
}

TEST_F(InvoiceArchiveTest, AFailedOrEmptyExportWritesNothing)
{
    // A name for the trace and the backend's answer. What is expected is the same for each case,
    // so it is not part of the struct.
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
    };
    FakeBackend::Reply refused;
    refused.status = 500;
    FakeBackend::Reply empty;
    empty.contentType = "application/zip";
    FakeBackend::Reply expired;
    expired.status = 401;
    FakeBackend::Reply portal;
    // A web page in place of the zip, as a login portal might answer. The next case has the right
    // content type but bytes that are no zip, so the type alone must not be enough.
    portal.body = "<html><body>Oturum açın</body></html>";
    portal.contentType = "text/html";
    FakeBackend::Reply notZip;
    notZip.body = "zip değil";
    notZip.contentType = "application/zip";
    FakeBackend::Reply dropped;
    dropped.body = QByteArray(4096, 'z');
    dropped.fault = FakeBackend::Fault::DropMidBody;
    // The worker gives up on a silent backend after its own time-out.
    archive().setExportTimeout(std::chrono::milliseconds(400));
    listCounted(3);
    for (const Case &c :
         {Case {"refused", refused}, Case {"empty", empty}, Case {"portal page", portal},
          Case {"not a zip", notZip}, Case {"expired", expired}, Case {"dropped", dropped},
          Case {"hung", FakeBackend::faulty(FakeBackend::Fault::Hang, "PK zip")},
          Case {"stalled", FakeBackend::faulty(FakeBackend::Fault::StallAfterHeaders, "PK zip")},
          Case {"reset", FakeBackend::faulty(FakeBackend::Fault::Reset)},
          Case {"garbage", FakeBackend::faulty(FakeBackend::Fault::Garbage)}}) {
        SCOPED_TRACE(c.name);
        backend.on("POST", exportPath, c.reply);
        test::awaitTask(archive().exportArchiveBody());
        EXPECT_EQ(message(), "T:archived_zip_file_error");
        EXPECT_FALSE(archive().isArchivedZipLoading());
        // Even the folder must be missing: nothing may be made on disk until a usable zip has
        // arrived. No case in the loop may leave the folder behind, or the ones after it would
        // fail too.
        EXPECT_FALSE(QDir(zipFolder()).exists());
        snackbars().closeAll();
    }
    // The zip's own client does not renew the token.
    EXPECT_EQ(tokenPosts(), 0u);

    // No backend to reach at all.
    overrideBackendBaseUrl("http://127.0.0.1:1");
    test::awaitTask(archive().exportArchiveBody());
    // Put back at once, so that whatever runs after this export reaches the fake backend again.
    overrideBackendBaseUrl(backend.baseUrl().toString());
    EXPECT_EQ(message(), "T:archived_zip_file_error");
    EXPECT_FALSE(QDir(zipFolder()).exists());
}

TEST_F(InvoiceArchiveTest, ASlowZipShowsWhatHasArrivedUntilItEnds)
{
    FakeBackend::Reply drip;
    // 4 bytes of signature and 296 of filling make 300, the bound for the progress and the size of
    // the saved file.
    drip.body = QByteArray("PK\x03\x04") + QByteArray(296, 'z');
    drip.contentType = "application/zip";
    drip.fault = FakeBackend::Fault::Drip;
    drip.dripInterval = std::chrono::milliseconds(20);
    backend.on("POST", exportPath, drip);
    listCounted(3);
    qint64 seen = 0;
    QString shown;
    // The connection ends with this object. It is declared after seen and shown and therefore
    // destroyed before them, so the lambda cannot run on locals that are gone.
    QObject watch;
    QObject::connect(&archive(), &InvoiceArchiveViewModel::zipProgressChanged, &watch, [&] {
        // The highest value is kept because the counter is back at 0 when the export has ended.
        // For the same reason the first text that is not empty is kept.
        seen = std::max(seen, archive().zipReceived());
        if (shown.isEmpty())
            shown = archive().zipProgressText();
    });
    test::awaitTask(archive().exportArchiveBody());
    EXPECT_GT(seen, 0);
    EXPECT_LE(seen, 300);
    EXPECT_FALSE(shown.isEmpty());
    // Done: nothing left counted, and the whole zip is the one saved.
    EXPECT_EQ(archive().zipReceived(), 0);
    EXPECT_EQ(archive().zipProgressText(), "");
    QFile file(zipFolder() + "/2024-03-01_2024-03-31.zip");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), 300);
}

TEST_F(InvoiceArchiveTest, AZipThatCannotBeWrittenIsNeitherRecordedNorSaidCreated)
{
    // Downloads is a file here, so no folder can be made under it.
    QFile blocker(downloads.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto folders = std::make_unique<FakeKnownFolders>();
    folders->downloadsFolder = blocker.fileName();
    archive().setKnownFolders(std::move(folders));
    listCounted(3);
    test::awaitTask(archive().exportArchiveBody());
    // The request did go out, so the failure lies in the saving and not in the download.
    EXPECT_EQ(sent("POST", exportPath), 1u);
    EXPECT_EQ(message(), "T:archived_zip_file_error") << "ours, without the folder's path";
    EXPECT_FALSE(snackbars().tappable());
    EXPECT_FALSE(archive().isArchivedZipLoading());
    const QString wouldBe = QDir::toNativeSeparators(
        blocker.fileName() + "/u-1/c1/invoice_archives/2024-03-01_2024-03-31.zip");
    // The record would be stored under this path. If it were written before the file, it would
    // still be there after the failure.
    EXPECT_FALSE(readPreferenceString(wouldBe).has_value());
}

TEST_F(InvoiceArchiveTest, AnEndedDownloadStopsItsWorker)
{
    // A download given up half way (its owner gone) ends at once instead of waiting.
    backend.on("POST", exportPath, FakeBackend::faulty(FakeBackend::Fault::Hang, "PK"));
    // What the worker is given to work with: the export's parameters, the backend's address, the
    // token and the time-out. It is passed in by value, so the test can do without the view model
    // here.
    const ArchiveDownloadRequest request {
        api::InvoiceUblExportParamDtoBuilder().setCompanyPeriodId("p1").build(),
        backend.baseUrl().toString(), "tok-1", InvoiceArchiveViewModel::exportTimeout};
    auto download = std::make_unique<ArchiveZipDownload>(request);
    // Waits until the request has arrived, so that the reset hits a download under way and not one
    // that has yet to start.
    ASSERT_TRUE(test::waitUntil([&] { return sent("POST", exportPath) == 1u; }));
    download.reset();
    EXPECT_EQ(only("POST", exportPath).header("Authorization"), QByteArray("Bearer tok-1"));

    // The worker's client: the given token by hand, no renewal, the long time-out.
    const auto client = archiveZipClient(request, {});
    EXPECT_EQ(client->httpClient().options().receiveTimeout,
              std::chrono::milliseconds(InvoiceArchiveViewModel::exportTimeout));
    EXPECT_EQ(client->httpClient().interceptors().size(), 1u);
}

TEST_F(InvoiceArchiveTest, SavedZipsAreTheUsersAndCompanysOnly)
{
    const QByteArray bytes = "PK";
    const QDateTime start(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC);
    const QDateTime end(QDate(2024, 3, 31), QTime(23, 59, 59), Qt::UTC);
    FakeKnownFolders folders;
    folders.downloadsFolder = downloads.path();
    // The three saves differ in their counts, so the 7 found below can only be the zip of u-1 and
    // c1. 8 would mean a company's and 9 a user's zip had been mixed in.
    saveInvoiceArchiveZip(folders, "u-1", "c1", bytes, start, end, 7);
    saveInvoiceArchiveZip(folders, "u-1", "c2", bytes, start, end, 8);
    saveInvoiceArchiveZip(folders, "u-2", "c1", bytes, start, end, 9);
    // A file with no record is not a saved archive.
    QFile stray(zipFolder() + "/elle-konan.zip");
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();

    files().loadArchiveFiles();
    ASSERT_EQ(files().invoiceArchiveFileList().size(), 1u);
    EXPECT_EQ(files().invoiceArchiveFileList().front().itemCount, 7);
    const QVariantMap row = files().rows().front().toMap();
    EXPECT_EQ(row.value("startText"), "T:archive_start_date");

    // Ids that would name another folder are refused before anything is written.
    for (const char *id : {"../c1", "..", "a/b", ""})
        EXPECT_THROW(saveInvoiceArchiveZip(folders, id, "c1", bytes, start, end, 1),
                     DocumentFileError)
            << id;

    // Deleting asks, then removes the file and its record.
    files().confirmDelete(0);
    ASSERT_NE(topDialog(), nullptr);
    topDialog()->confirm();
    // The list is already empty without another load, so deleting also updates what is shown.
    EXPECT_TRUE(files().invoiceArchiveFileList().empty());
    EXPECT_FALSE(QFile::exists(zipFolder() + "/2024-03-01_2024-03-31.zip"));
    EXPECT_FALSE(
        readPreferenceString(QDir::toNativeSeparators(zipFolder() + "/2024-03-01_2024-03-31.zip"))
            .has_value());

    // An entry that is not the entry's JSON fails the whole read: said, the list kept as it
    // was, and the page not opened.
    saveInvoiceArchiveZip(folders, "u-1", "c1", bytes, start, end, 7);
    files().loadArchiveFiles();
    ASSERT_EQ(files().invoiceArchiveFileList().size(), 1u);
    // The entry gets both its file and its record, so that it is a saved archive in all but the
    // record's content: itemCount is a string where a number belongs.
    QFile broken(zipFolder() + "/2024-04-01_2024-04-30.zip");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.close();
    savePreferenceString(QDir::toNativeSeparators(broken.fileName()), R"({"itemCount":"many"})");
    files().openArchiveFiles();
    EXPECT_FALSE(message().isEmpty());
    EXPECT_NE(navigator().currentRoute(), "/invoice-archive-file");
    // The good entry is still the one listed: the read failed as a whole and did not replace the
    // list with a part of it.
    EXPECT_EQ(files().invoiceArchiveFileList().size(), 1u);
    // With the broken record gone and the good zip still saved, the empty list below can come only
    // from the missing company.
    removePreference(QDir::toNativeSeparators(broken.fileName()));

    // No company: nothing is listed.
    companies().setCurrentCompany(std::nullopt);
    files().loadArchiveFiles();
    EXPECT_TRUE(files().invoiceArchiveFileList().empty());
}

TEST_F(InvoiceArchiveTest, TheSavedZipsOfACompanyLeftAreListedNoMore)
{
    FakeKnownFolders folders;
    folders.downloadsFolder = downloads.path();
    const QDateTime start(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC);
    const QDateTime end(QDate(2024, 3, 31), QTime(23, 59, 59), Qt::UTC);
    saveInvoiceArchiveZip(folders, "u-1", "c1", "PK", start, end, 7);
    // Each way starts again from a listed zip. That the row is back in each round also shows that
    // leaving clears what is shown and not what is saved.
    for (const auto &leaving : waysOfLeaving()) {
        SCOPED_TRACE(leaving.name);
        selectCompany("c1");
        files().loadArchiveFiles();
        ASSERT_EQ(files().rows().size(), 1);
        leaving.leave(*this);
        // Gives the event loop a moment, so that anything the leaving set off later has run before
        // the rows are looked at.
        test::spinFor(std::chrono::milliseconds(50));
        EXPECT_TRUE(files().rows().isEmpty());
        // A tap on the row still drawn deletes nothing of the last company.
        files().confirmDelete(0);
        // Index 0 is past the end of the now empty list, and no dialog may open for it.
        EXPECT_EQ(topDialog(), nullptr);
    }
    EXPECT_TRUE(QFile::exists(zipFolder() + "/2024-03-01_2024-03-31.zip"));
}

TEST_F(InvoiceArchiveTest, TheStoredEntryReadsBackOrFailsWhole)
{
    // The creation time has 123 ms, so a format that cut to whole seconds would fail the round
    // trip.
    const InvoiceArchiveFileModel entry {QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC),
                                         QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59), Qt::UTC),
                                         QDateTime::fromMSecsSinceEpoch(1710496800123), 12,
                                         QStringLiteral("/d/u-1/c1/invoice_archives/x.zip")};
    // Times are stored as milliseconds since 1970 in UTC: 1709251200000 is 1 March 2024, 00:00:00,
    // and 1711929599000 is 31 March 2024, 23:59:59.
    EXPECT_EQ(entry.toJson(),
              R"({"startDate":1709251200000,"endDate":1711929599000,"createdOn":1710496800123,)"
              R"("itemCount":12,"path":"/d/u-1/c1/invoice_archives/x.zip"})");
    // QDateTime compares points in time, so the entry is equal even if a date is read back in
    // another time zone than it was written in.
    EXPECT_EQ(InvoiceArchiveFileModel::fromJson(entry.toJson()), entry);
    EXPECT_EQ(InvoiceArchiveFileModel().toJson(),
              R"({"startDate":null,"endDate":null,"createdOn":null,"itemCount":null,"path":null})");

    // Each line breaks one rule: a string for a number, a number for a string, text for a time, an
    // array in place of the object, and no JSON at all. All have to end in the same exception,
    // which is how the list knows that a read has failed.
    for (const char *bad :
         {R"({"itemCount":"12"})", R"({"path":3})", R"({"startDate":"x"})", "[1]", "not json"})
        EXPECT_THROW(InvoiceArchiveFileModel::fromJson(bad), ArchiveEntryError) << bad;
}

TEST_F(InvoiceArchiveTest, AnArchivedDocumentIsSavedThenSharedOrViewed)
{
    FakeBackend::Reply xml;
    xml.body = "<Invoice/>";
    xml.contentType = "application/xml";
    backend.on("GET", documentPath, xml);
    test::awaitTask(archive().loadInvoiceList());
    backend.clearRequests();

    modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    // The row index picks the invoice, whose ettn e0 goes into the query; the kind "ubl" becomes
    // type=50.
    archive().openDocument(0, "ubl");
    test::waitUntil([&] { return shares->shares.size() == 1; });
    EXPECT_EQ(query(only("GET", documentPath)), (QStringList {"invoiceEttn=e0", "type=50"}));
    // The receiver's name goes into the file name in plain ASCII, without full stops and with
    // underscores for spaces: "Güneş Yapı Ltd. Şti." becomes Gunes_Yapi_Ltd_Sti. The docNo and the
    // ending follow.
    const QString name
        = QString::fromUtf8(settings::documentFilePrefix) + "_Gunes_Yapi_Ltd_Sti_GIB20240.xml";
    EXPECT_EQ(shares->shares.front().name, name);
    EXPECT_TRUE(QFile::exists(downloads.filePath(name)));
    // After a success the type sheet closes by itself, unlike in the failed cases below.
    EXPECT_EQ(modals().count(), 0);

    archive().openDocument(0, "preview");
    test::waitUntil([&] { return navigator().currentRoute() == "/viewer"; });
    const auto arguments = navigator().arguments().value<ViewerArguments>();
    // The viewer is handed the invoice itself and not a file.
    ASSERT_TRUE(arguments.archiveInvoice.has_value());
    EXPECT_EQ(arguments.archiveInvoice->ettn(), std::optional<std::string>("e0"));

    // A refused or broken download is said, writes nothing and leaves the type sheet open;
    // an answer without bytes ends without a word.
    QFile::remove(downloads.filePath(name));
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        // Three meanings: a text has to match exactly, an empty string accepts any message as long
        // as there is one, and a null pointer expects none.
        const char *said; // none: nothing is said
    };
    FakeBackend::Reply empty;
    empty.contentType = "application/xml";
    for (const Case &c :
         {Case {"refused", FakeBackend::json(R"({"error":{"message":"Belge yok"}})", 404),
                "Belge yok"},
          Case {"reset", FakeBackend::faulty(FakeBackend::Fault::Reset), ""},
          Case {"empty", empty, nullptr}}) {
        SCOPED_TRACE(c.name);
        snackbars().closeAll();
        modals().closeAll();
        modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
        backend.on("GET", documentPath, c.reply);
        backend.clearRequests();
        archive().openDocument(0, "ubl");
        // Both halves are needed: the overlay's depth can be 0 before the download has begun, and
        // a request that was sent may still be running.
        ASSERT_TRUE(test::waitUntil([&] {
            return sent("GET", documentPath) == 1u && locator.get<LoadingOverlay>().depth() == 0;
        }));
        if (c.said) {
            const QString shown = message();
            EXPECT_FALSE(shown.isEmpty());
            if (*c.said) {
                EXPECT_EQ(shown, c.said);
            }
        } else {
            EXPECT_FALSE(snackbars().isVisible());
        }
        EXPECT_EQ(modals().count(), 1);
        // The one share is from the successful download above; the failed ones add none.
        EXPECT_EQ(shares->shares.size(), 1u);
        EXPECT_FALSE(QFile::exists(downloads.filePath(name)));
    }
}

TEST(InvoiceArchiveRow, TheStatusChipSaysAndColoursTheArchiveState)
{
    // This test has no fixture, so it sets the translator itself and has to clear it again at the
    // end. The T: prefix shows which texts went through translation.
    KitLocale::setTranslator([](const QString &key) { return "T:" + key; });
    struct Case
    {
        const char *status; // none: no status at all
        bool hasStatus;
        const char *text;
        const char *colour;
    };
    // The success status gets the green colour in capitals and in small letters alike, while its
    // text key differs: the capitals map to completed_successfully, the small letters stay as they
    // are. The other statuses, Draft included, get the red one and are their own key.
    const Case cases[] = {
        {"BASARIYLA TAMAMLANDI", true, "T:completed_successfully", "#37B08B"},
        {"Rejected", true, "T:Rejected", "#DF4D79"},
        {"Draft", true, "T:Draft", "#DF4D79"},
        {"Cancelled", true, "T:Cancelled", "#DF4D79"},
        {"basariyla tamamlandi", true, "T:basariyla tamamlandi", "#37B08B"},
        {nullptr, false, "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status ? c.status : "no status");
        api::InvoiceUblDtoBuilder record;
        if (c.status)
            record.setStatus(std::string(c.status));
        const QVariantMap row = invoiceArchiveRow(record.build());
        EXPECT_EQ(row.value("hasStatus").toBool(), c.hasStatus);
        // Without a status there is no text or colour to compare, and the null colour of that case
        // must not reach the comparison.
        if (!c.hasStatus)
            continue;
        EXPECT_EQ(row.value("statusText").toString(), c.text);
        EXPECT_EQ(row.value("statusColour").toString(), c.colour);
    }
    // Without a total the amount is left out, the type stays.
    const QVariantMap row
        = invoiceArchiveRow(api::InvoiceUblDtoBuilder().setInvoiceTypeName("SATIŞ").build());
    EXPECT_FALSE(row.value("hasTotal").toBool());
    EXPECT_EQ(row.value("typeName").toString(), "SATIŞ");
    KitLocale::setTranslator({});
}
