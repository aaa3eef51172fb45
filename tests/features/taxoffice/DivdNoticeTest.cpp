/*
 * Drives the notice view models against a fake backend and checks what the user would see. A test
 * registers canned JSON for a gateway path, runs a load or an opening, then reads the rows, the
 * requests sent, the snackbar, the route and the files written. Opening a notice runs in two
 * steps: the detail request yields the document's ids, and the document request made with them
 * yields the content that is saved and shown. The later paging tests delay or refuse single pages
 * to overlap a load-more with a pull. There the order of the waits matters, since each one fixes
 * which request is still open when the next begins.
 */
#include "tests/features/taxoffice/TaxOfficeFixture.h"

#include "features/taxoffice/DivdDocuments.h"
#include "features/taxoffice/DivdOtherNoticeViewModel.h"

#include "shell/ShownFailure.h"
#include "tests/support/Settled.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/documents/ViewerArguments.h"
#include "ui_kit/format/TranslatedMessages.h"

#include <QFile>
#include <QSignalSpy>

#include <functional>

namespace brantel::test {
namespace {

// Paths are kept without the gateway's prefix, so each use wraps them in gateway(), both when an
// answer is registered and when the sent requests are looked up.
const QString divdNoticeListPath = "/api/etebligat/zarf-listele";
const QString divdNoticeDetailPath = "/api/etebligat/zarf-detay-getir";
const QString divdNoticeDocumentPath = "/api/etebligat/belge-indir";
const QString attachmentPath = "/api/etebligat/belge-ek-indir";

// totalCount is independent of the rows given, so a page can claim 25 notices and carry two. The
// ids derive from the number: "7" gives zarfOid z-7 and zarfSecureId zs-7, which the document test
// expects back in the detail request.
QByteArray noticePageJson(int totalCount, const QStringList &numbers)
{
    QStringList rows;
    for (const auto &number : numbers)
        rows << QStringLiteral(R"({"birimAdi":"Kadıköy VD","etebBelgeNo":"%1","zarfOid":"z-%1",)"
                               R"("zarfSecureId":"zs-%1","belgeTuru":"İhbarname"})")
                    .arg(number);
    return QStringLiteral(R"({"data":{"totalCount":%1,"list":[%2]}})")
        .arg(totalCount)
        .arg(rows.join(u','))
        .toUtf8();
}

// The e-notices of a logged-in session, with documents written to a temporary Downloads folder.
class DivdNoticeTest : public TaxOfficeFixture
{
protected:
    // The base fixture is set up first, because the lines after it work on its notices, navigator
    // and backend. The detail answer registered here serves every test of this fixture and does
    // not depend on the notice asked for: it names document b-1 / bs-1 and one attachment.
    void SetUp() override
    {
        TaxOfficeFixture::SetUp();
        auto folders = std::make_unique<FakeKnownFolders>();
        folders->downloadsFolder = downloads.path();
        divdNotices().setKnownFolders(std::move(folders));
        // Tests in which nothing may open expect to find the route still at /splash, so a move to
        // the viewer shows up as a changed route.
        navigator().setRoutes({{"/splash", {}}, {"/divd-pdf-viewer", {}}}, {"/error", {}});
        backend.onJson(
            "POST", gateway(divdNoticeDetailPath),
            R"({"belgeOid":"b-1","belgeSecureOid":"bs-1","ekList":[{"adi":"ek.imz",)"
            R"("ekAciklama":"Ek 1","ekOid":"e-1","ekSecureId":"es-1","oidBelge":"ob-1"}]})");
    }

    // Reads the page number out of the newest list request, so at least one must have been sent:
    // back() on an empty result is undefined.
    int pageNoSent() const
    {
        const auto body = bodyOf(backend.requestsTo("POST", gateway(divdNoticeListPath)).back());
        return body["meta"].toObject()["pagination"].toObject()["pageNo"].toInt();
    }

    // The two notice lists, each a page of rows numbered as given, of a list with three pages.
    struct List
    {
        const char *name;
        QString path;
        // Returned as the shared base type, so one test body can run against both view models. The
        // view model is looked up when this is called, not when the table is built.
        std::function<DivdNoticeList &()> list;
        // Wraps the numbers in the answer format of this list's own path. The caller decides how
        // many rows a page holds, while the total stays at 30.
        std::function<QByteArray(const QStringList &)> page;
    };
    // The entries capture this, so they must not outlive the test that asked for them.
    std::vector<List> noticeLists()
    {
        return {
            {"e-notices", divdNoticeListPath,
             [this]() -> DivdNoticeList & { return divdNotices(); },
             [](const QStringList &numbers) { return noticePageJson(30, numbers); }},
            {"other notices", "/api/etebligatdiger/tebligat-listele",
             [this]() -> DivdNoticeList & { return locator.get<DivdOtherNoticeViewModel>(); },
             [](const QStringList &numbers) {
                 QStringList rows;
                 for (const auto &number : numbers)
                     rows << QStringLiteral(R"({"belgeNo":"%1","tarafId":"t-%1"})").arg(number);
                 // This gateway answer states its page count outright, 3 for 30 rows, whereas the
                 // e-notice answer gives a total alone and the page count has to be worked out
                 // from it.
                 return QStringLiteral(R"({"data":{"tebligatDtoList":[%1]},"messages":{},)"
                                       R"("pageDetail":{"total":30,"totalPage":3}})")
                     .arg(rows.join(u','))
                     .toUtf8();
             }},
        };
    }

    // The rows' numbers as one text, so that a failure reads.
    static std::string shownNumbers(const DivdNoticeList &list)
    {
        QStringList numbers;
        for (const auto &row : list.noticeRows())
            numbers << row.toMap().value("number").toString();
        return numbers.join(u' ').toStdString();
    }

    // Takes the request as an argument, unlike pageNoSent, so that a handler can choose its answer
    // by page and a test can walk through all the pages asked.
    static int pageNoOf(const FakeBackend::Request &request)
    {
        return bodyOf(request)["meta"].toObject()["pagination"].toObject()["pageNo"].toInt();
    }

    // GoogleTest builds a new fixture for each test, so each gets its own folder, removed with its
    // contents at the end. Names such as belge.pdf can therefore recur between tests, and a check
    // that a file does not exist cannot meet a leftover.
    QTemporaryDir downloads;
};

// Walks one list from its first page past its last and back. The next page comes from counting
// pages, not rows: page 1 brings two rows of 25, and the next request still asks for page 2.
TEST_F(DivdNoticeTest, TheListLoadsPageByPage)
{
    logIn();
    backend.onJson("POST", gateway(divdNoticeListPath), noticePageJson(25, {"1", "2"}));

    awaitTask(divdNotices().getNoticeList());
    EXPECT_EQ(pageNoSent(), 1);
    EXPECT_EQ(divdNotices().noticeCount(), 25);
    EXPECT_EQ(divdNotices().totalPage(), 3);
    ASSERT_EQ(divdNotices().noticeList().size(), 2u);
    // The canned rows carry no mukellefOkumaTarihi, the date that marks a notice as read.
    EXPECT_FALSE(divdNotices().noticeList().front().isRead());

    RecordListModel *rows = divdNotices().noticeRowModel();
    EXPECT_EQ(rows->count(), 2);
    // The spies are attached after the first load, so they count the load-more alone. It has to
    // arrive as one insertion, since a reset would make an attached view rebuild the rows it
    // already shows.
    QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(rows, &QAbstractItemModel::rowsInserted);
    backend.onJson("POST", gateway(divdNoticeListPath), noticePageJson(25, {"3"}));
    awaitTask(divdNotices().loadMoreNotices());
    EXPECT_EQ(pageNoSent(), 2);
    EXPECT_EQ(divdNotices().noticeList().size(), 3u) << "a load-more appends";
    EXPECT_EQ(rows->count(), 3);
    EXPECT_EQ(resets.count(), 0) << "the rows shown are not built again";
    EXPECT_EQ(inserts.count(), 1);
    // The same canned answer serves page 3 too, so row 3 comes in twice. Here the page number
    // asked is what counts.
    awaitTask(divdNotices().loadMoreNotices());
    EXPECT_EQ(pageNoSent(), 3);

    // Page 3 of 3 has been loaded, so a further load-more must finish normally without sending
    // anything. Comparing the count before and after shows that, as the newest request would be
    // page 3 either way.
    const auto sent = backend.requestsTo("POST", gateway(divdNoticeListPath)).size();
    awaitTask(divdNotices().loadMoreNotices());
    EXPECT_EQ(backend.requestsTo("POST", gateway(divdNoticeListPath)).size(), sent) << "no page 4";

    awaitTask(divdNotices().getNoticeList());
    EXPECT_EQ(pageNoSent(), 1);
    EXPECT_EQ(divdNotices().pager().page, 1);
    EXPECT_EQ(divdNotices().noticeList().size(), 1u) << "a plain load replaces the list";

    // An answer without data counts as an empty list, not as a failure: the task does not throw,
    // the old rows go and the page count falls to 0.
    backend.onJson("POST", gateway(divdNoticeListPath), "{}");
    awaitTask(divdNotices().getNoticeList());
    EXPECT_FALSE(divdNotices().noticeCount());
    EXPECT_EQ(divdNotices().totalPage(), 0);
    EXPECT_TRUE(divdNotices().noticeList().empty());
}

TEST_F(DivdNoticeTest, AFailedLoadMoreIsShownAndAskedForAgain)
{
    logIn();
    backend.onJson("POST", gateway(divdNoticeListPath), noticePageJson(25, {"1"}));
    awaitTask(divdNotices().getNoticeList());

    backend.onJson("POST", gateway(divdNoticeListPath),
                   R"({"messages":[{"text":"Tebligatlar alınamadı","code":"x"}]})", 500);
    // The refusal reaches the user with the gateway's own text and also ends the task with
    // ShownFailure. The row from page 1 must survive it.
    EXPECT_THROW(awaitTask(divdNotices().loadMoreNotices()), ShownFailure);
    EXPECT_EQ(snackbars().message(), "Tebligatlar alınamadı");
    EXPECT_EQ(divdNotices().noticeList().size(), 1u);

    // Had the failed try moved the page on, this load-more would ask for page 3 and the rows of
    // page 2 would be missing from the list.
    backend.onJson("POST", gateway(divdNoticeListPath), noticePageJson(25, {"2"}));
    awaitTask(divdNotices().loadMoreNotices());
    EXPECT_EQ(pageNoSent(), 2) << "the failed page, not the one after it";
}

TEST_F(DivdNoticeTest, ADocumentIsWrittenToDownloadsUnderItsOwnNameAndOpened)
{
    logIn();
    backend.onJson("POST", gateway(divdNoticeListPath), noticePageJson(1, {"7"}));
    awaitTask(divdNotices().getNoticeList());
    // The name holds a parent folder step and a colon. Both "/" and ":" become "_" and .imz
    // becomes .pdf, so "../Tebligat:7.imz" is saved as ".._Tebligat_7.pdf" directly inside
    // Downloads.
    backend.onJson("POST", gateway(divdNoticeDocumentPath),
                   R"({"adi":"../Tebligat:7.imz","byteArrayBase64Str":"JVBERi0xLjQ="})");

    awaitTask(divdNotices().fetchNoticeDetailDocument(divdNotices().noticeList().front()));

    // Bodies are compared as text, so the order of the keys counts as well as their values. The
    // ids here come from the list row; those in the document request come from the detail answer.
    EXPECT_EQ(only("POST", gateway(divdNoticeDetailPath)).body,
              R"({"zarfOid":"z-7","zarfSecureId":"zs-7"})");
    EXPECT_EQ(only("POST", gateway(divdNoticeDocumentPath)).body,
              R"({"zarfBelgeOid":"b-1","zarfBelgeSecureId":"bs-1"})");
    const QString file = downloads.filePath(".._Tebligat_7.pdf");
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_EQ(written.readAll(), "%PDF-1.4");
    EXPECT_EQ(snackbars().message(), savedFileMessage(file)) << "the user is told where it is";
    EXPECT_NE(snackbars().message(), "");
    EXPECT_EQ(navigator().currentRoute(), "/divd-pdf-viewer");
    const auto arguments = navigator().arguments().value<DivdDocumentArguments>();
    EXPECT_EQ(arguments.name, ".._Tebligat_7.pdf");
    EXPECT_EQ(arguments.file, file);

    // An attachment goes with its own ids and the open notice's secure id.
    navigator().pushNamedAndRemoveAll("/splash");
    backend.onJson("POST", gateway(attachmentPath), R"({"adi":"ek.imz","byteArrayBase64Str":""})");
    awaitTask(divdNotices().openNoticeAttachment(divdNotices().noticeDetailDocumentList().front()));
    // The document id sent is the attachment's oidBelge, ob-1, and not the open notice's b-1; bs-1
    // alone is taken from the notice.
    EXPECT_EQ(only("POST", gateway(attachmentPath)).body,
              R"({"zarfBelgeEkOid":"e-1","zarfBelgeEkSecureId":"es-1","zarfBelgeOid":"ob-1",)"
              R"("zarfBelgeSecureId":"bs-1"})");
    EXPECT_TRUE(QFile::exists(downloads.filePath("ek.pdf"))) << "an empty document still opens";
    EXPECT_EQ(navigator().currentRoute(), "/divd-pdf-viewer");
}

TEST_F(DivdNoticeTest, ABrokenDocumentOrARefusalOpensNothing)
{
    logIn();
    // A row made by hand is enough, with no list loaded, because the detail answer is the same for
    // any notice.
    portal::NoticeResponseDataListDto row;
    row.zarfOid = "z-1";
    backend.onJson("POST", gateway(divdNoticeDocumentPath),
                   R"({"adi":"belge.imz","byteArrayBase64Str":"not base64!"})");
    // The detail request succeeds and the content then fails to decode, so the failure falls after
    // the ids are known and before anything is written or opened.
    EXPECT_THROW(awaitTask(divdNotices().fetchNoticeDetailDocument(row)), ShownFailure);
    EXPECT_EQ(snackbars().message(), "T:divd_document_not_saved");
    EXPECT_FALSE(QFile::exists(downloads.filePath("belge.pdf")));
    EXPECT_EQ(navigator().currentRoute(), "/splash");

    backend.onJson("POST", gateway(attachmentPath),
                   R"({"messages":[{"text":"Ek bulunamadı","code":"x"}]})", 404);
    // A refused attachment is told in the snackbar but does not throw, unlike the document above;
    // an exception here would fail the test. The attachment list is filled although the document
    // failed, because it comes from the detail answer.
    awaitTask(divdNotices().openNoticeAttachment(divdNotices().noticeDetailDocumentList().front()));
    EXPECT_EQ(snackbars().message(), "Ek bulunamadı");
    EXPECT_EQ(navigator().currentRoute(), "/splash");
}

TEST_F(DivdNoticeTest, AListAnswerThatDoesNotReadIsToldAndOpensNothing)
{
    logIn();
    // The total is sent as a string where a number is expected, which makes the whole answer
    // unreadable even though its list is well formed.
    backend.onJson("POST", gateway(divdNoticeListPath), R"({"data":{"totalCount":"2","list":[]}})");
    // There is no task to await here, so the snackbar text is the sign that the load has ended.
    // The route and rows are checked after it.
    divdNotices().openNoticeList();
    ASSERT_TRUE(waitUntil([&] { return !snackbars().message().isEmpty(); }));
    EXPECT_EQ(snackbars().message(), "An unexpected error occurred.");
    EXPECT_EQ(navigator().currentRoute(), "/splash");
    EXPECT_TRUE(divdNotices().noticeList().empty());
}

// A notice row shows when it was notified; opening its document marks it read at once, as the
// gateway counts it, and a failed opening leaves it unread.
TEST_F(DivdNoticeTest, ARowShowsItsDateAndAnOpenedNoticeShowsAsRead)
{
    logIn();
    backend.onJson("POST", gateway(divdNoticeListPath),
                   R"({"data":{"totalCount":2,"list":[)"
                   R"({"etebBelgeNo":"1","zarfOid":"z-1","zarfSecureId":"zs-1",)"
                   R"("tebligTarihi":"15/12/2026"},)"
                   R"({"etebBelgeNo":"2","zarfOid":"z-2","zarfSecureId":"zs-2",)"
                   R"("tebligTarihi":"16/12/2026 08:30","mukellefOkumaTarihi":"16/12/2026"}]}})");
    awaitTask(divdNotices().getNoticeList());
    // Fetches the row from the model on each call, so a check after an opening sees the updated
    // row and not an earlier copy.
    const auto rowAt = [&](int index) { return divdNotices().noticeRowModel()->get(index); };
    EXPECT_EQ(rowAt(0).value("date").toString(), "15 Aralık 2026");
    EXPECT_EQ(rowAt(1).value("date").toString(), "16 Aralık 2026 | 08:30");
    EXPECT_FALSE(rowAt(0).value("read").toBool());

    // The failing opening has to come before the successful one: once the row is read, a mark set
    // wrongly by the failure could no longer be told apart.
    backend.onJson("POST", gateway(divdNoticeDocumentPath),
                   R"({"adi":"belge.imz","byteArrayBase64Str":"not base64!"})");
    EXPECT_THROW(awaitTask(divdNotices().fetchNoticeDetailDocument(divdNotices().noticeList()[0])),
                 ShownFailure);
    EXPECT_FALSE(rowAt(0).value("read").toBool()) << "nothing was opened";

    backend.onJson("POST", gateway(divdNoticeDocumentPath),
                   R"({"adi":"belge.imz","byteArrayBase64Str":"JVBERi0xLjQ="})");
    awaitTask(divdNotices().fetchNoticeDetailDocument(divdNotices().noticeList()[0]));
    EXPECT_TRUE(rowAt(0).value("read").toBool());
    EXPECT_TRUE(rowAt(1).value("read").toBool());
    EXPECT_EQ(divdNotices().noticeList()[1].mukellefOkumaTarihi, "16/12/2026")
        << "a notice read before keeps its date";

    // Seconds are dropped and the day keeps its leading zero: "05/03/2024 09:07:41" gives "05 Mart
    // 2024 | 09:07". Text in another format is shown as it came, and a missing date gives an empty
    // text.
    const std::pair<const char *, const char *> dates[] = {
        {"05/03/2024 09:07:41", "05 Mart 2024 | 09:07"},
        {"2024-03-05", "2024-03-05"},
        {"", ""},
    };
    for (const auto &[given, shown] : dates)
        EXPECT_EQ(noticeDateText(QString::fromUtf8(given)), QString::fromUtf8(shown)) << given;
    EXPECT_EQ(noticeDateText(std::nullopt), "");
}

// The home badge shows the unread count: a notice read here counts once, one read before not.
TEST_F(DivdNoticeTest, TheUnreadBadgeCountsANoticeOpenedHere)
{
    logIn();
    backend.onJson("GET", gateway("/api/etebligat/tebligat-sayilari"),
                   R"({"gibOkunmusTebligatSayisi":1,"gibOkunmamisTebligatSayisi":2})");
    // The count is asked for once, and the canned answer would say 2 each time. A badge of 1 or 0
    // further down can therefore come only from counting the openings locally.
    awaitTask(divdNotices().getNoticeCount());
    ASSERT_EQ(divdNotices().unreadNoticeCountStr(), "2");
    backend.onJson("POST", gateway(divdNoticeListPath),
                   R"({"data":{"totalCount":3,"list":[)"
                   R"({"etebBelgeNo":"1","zarfOid":"z-1","zarfSecureId":"zs-1"},)"
                   R"({"etebBelgeNo":"2","zarfOid":"z-2","zarfSecureId":"zs-2"},)"
                   R"({"etebBelgeNo":"3","zarfOid":"z-3","zarfSecureId":"zs-3",)"
                   R"("mukellefOkumaTarihi":"16/12/2026"}]}})");
    awaitTask(divdNotices().getNoticeList());
    backend.onJson("POST", gateway(divdNoticeDocumentPath),
                   R"({"adi":"belge.imz","byteArrayBase64Str":"JVBERi0xLjQ="})");

    // Starting at 2, opening row 0 gives 1 and opening it again changes nothing. Row 2 arrived
    // with a read date, so the badge stays at 1, and row 1 brings it to 0.
    const struct
    {
        int row;
        const char *badge;
    } steps[] = {{0, "1"}, {0, "1"}, {2, "1"}, {1, "0"}};
    for (const auto &step : steps) {
        awaitTask(divdNotices().fetchNoticeDetailDocument(divdNotices().noticeList()[step.row]));
        EXPECT_EQ(divdNotices().unreadNoticeCountStr(), step.badge) << "row " << step.row;
    }
}

// Both notice lists, three pages of ten: page 2 of the old rows is on its way when the user pulls
// the list, and comes either before or after the new list's end is reached. The new first page
// shows, the new list's end asks for its page 2 at once, and the old page 2 lands nowhere.
TEST_F(DivdNoticeTest, APullWhilePageTwoIsOnItsWayShowsOnlyTheNewLoad)
{
    const auto lists = noticeLists();
    const struct
    {
        const char *name;
        std::chrono::milliseconds oldPageTwoDelay;
        bool oldPageLandsFirst;
    } orders[] = {
        {"the old page lands before the next end-reach", 300ms, true},
        {"the old page lands after the new page 2", 1500ms, false},
    };
    logIn();
    for (const auto &l : lists) {
        for (const auto &order : orders) {
            SCOPED_TRACE(std::string(l.name) + ", " + order.name);
            DivdNoticeList &list = l.list();
            // The handler holds this by reference and picks the rows when a request arrives. An
            // old page 2 that is delayed past the pull thus still carries "old" numbers, and any
            // row of it that slips in is visible by name.
            bool pulled = false;
            backend.on("POST", gateway(l.path), [&](const FakeBackend::Request &request) {
                const int pageNo
                    = bodyOf(request)["meta"].toObject()["pagination"].toObject()["pageNo"].toInt();
                QStringList numbers;
                for (int row = (pageNo - 1) * 10; row < pageNo * 10; ++row)
                    numbers << QStringLiteral("%1-%2").arg(pulled ? "new" : "old").arg(row);
                FakeBackend::Reply reply = FakeBackend::json(l.page(numbers));
                // Only the page 2 asked before the pull is held back; the new load's page 2 is
                // answered without delay and can overtake it.
                if (!pulled && pageNo == 2)
                    reply.delay = order.oldPageTwoDelay;
                return reply;
            });
            // The rows' numbers as one text, so that a failure reads.
            const auto shown = [&] {
                QStringList numbers;
                for (const auto &row : list.noticeRows())
                    numbers << row.toMap().value("number").toString();
                return numbers.join(u' ').toStdString();
            };
            const auto expected = [](const char *load, int count) {
                QStringList numbers;
                for (int row = 0; row < count; ++row)
                    numbers << QStringLiteral("%1-%2").arg(load).arg(row);
                return numbers.join(u' ').toStdString();
            };
            const auto sent = [&] { return backend.requestsTo("POST", gateway(l.path)).size(); };
            // The backend is shared by all combinations, so earlier requests are dropped for
            // sent() to count from zero.
            backend.clearRequests();

            list.reload();
            ASSERT_TRUE(waitUntil([&] { return shown() == expected("old", 10); }));
            list.loadMore();
            // Waits until page 2 has been asked for, not answered. Pulling sooner could let that
            // request be served as part of the new load.
            ASSERT_TRUE(waitUntil([&] { return sent() == 2; }));

            pulled = true;
            list.reload();
            ASSERT_TRUE(waitUntil([&] { return shown().starts_with("new-0 "); }));
            // In the first order the old page is given time to land while ten new rows show, and
            // must add nothing. In the second the next load-more follows at once, with the old
            // page still open, and must not be held up by it.
            if (order.oldPageLandsFirst) {
                ASSERT_TRUE(waitUntilSettled());
                EXPECT_EQ(shown(), expected("new", 10)) << "the old page 2 landed";
            }
            list.loadMore();
            EXPECT_TRUE(waitUntil([&] { return list.noticeRows().size() == 20; }))
                << "the new list's end asked for nothing";
            ASSERT_TRUE(waitUntilSettled());
            EXPECT_EQ(shown(), expected("new", 20));
            EXPECT_EQ(list.pager().page, 2);
            // Pages 1 and 2 of the old load and pages 1 and 2 of the new one; a repeated or
            // skipped request would change the sum.
            EXPECT_EQ(sent(), 4u);
        }
    }
}

// Both notice lists, three pages of ten: page 2 is on its way when the user pulls the list, and
// the pull's page 1 fails on every try. The rows shown stay, page 2 of them lands or fails before
// or after that failure and is dropped either way, and the list's next end-reach (also one while
// that page is still on its way) asks page 2 again: rows 10-19 show under 0-9, then page 3.
TEST_F(DivdNoticeTest, APullThatFailsWhilePageTwoIsOnItsWaySkipsNoRows)
{
    const struct
    {
        const char *name;
        std::chrono::milliseconds pageTwoDelay;
        bool pageTwoFails;
        bool endReachedAtTheFailure; // before the page on its way has ended
    } cases[] = {
        {"page 2 lands before the pull fails", 0ms, false, false},
        {"page 2 lands after the pull failed", 1200ms, false, false},
        {"page 2 fails after the pull failed", 1200ms, true, false},
        {"the end is reached while page 2 is still on its way", 1200ms, false, true},
    };
    const QByteArray refusal = R"({"messages":[{"text":"Tebligatlar alınamadı","code":"x"}]})";
    logIn();
    for (const auto &l : noticeLists()) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(l.name) + ", " + c.name);
            DivdNoticeList &list = l.list();
            bool pulling = false;
            int pageTwos = 0;
            backend.on("POST", gateway(l.path), [&](const FakeBackend::Request &request) {
                const int pageNo = pageNoOf(request);
                if (pulling && pageNo == 1) {
                    FakeBackend::Reply failure = FakeBackend::json(refusal, 500);
                    failure.delay = 600ms;
                    return failure;
                }
                QStringList numbers;
                for (int row = (pageNo - 1) * 10; row < pageNo * 10; ++row)
                    numbers << QString::number(row);
                FakeBackend::Reply reply = FakeBackend::json(l.page(numbers));
                // The counter grows on page 2 requests alone, as && stops before it for other
                // pages. The first page 2 gets the delay or the refusal, and the one asked again
                // after the failed pull is answered normally.
                if (pageNo == 2 && ++pageTwos == 1) {
                    if (c.pageTwoFails)
                        reply = FakeBackend::json(refusal, 500);
                    reply.delay = c.pageTwoDelay;
                }
                return reply;
            });
            const auto numbers = [](int count) {
                QStringList rows;
                for (int row = 0; row < count; ++row)
                    rows << QString::number(row);
                return rows.join(u' ').toStdString();
            };
            const auto sent = [&] { return backend.requestsTo("POST", gateway(l.path)).size(); };
            backend.clearRequests();

            list.reload();
            ASSERT_TRUE(waitUntil([&] { return shownNumbers(list) == numbers(10); }));
            list.loadMore();
            ASSERT_TRUE(waitUntil([&] { return sent() == 2; }));
            pulling = true;
            list.reload();
            ASSERT_TRUE(waitUntil([&] { return sent() == 3; }));
            // The pager itself says when the pull has ended, however many tries it took, so the
            // test need not guess the time.
            ASSERT_TRUE(waitUntil([&] { return !list.pager().firstPageOnItsWay(); }));
            pulling = false;
            // When the end is reached early this wait is skipped, since it would let page 2 finish
            // first. In the other cases page 2 has ended by now, and even a successful one must
            // leave ten rows, not twenty.
            if (!c.endReachedAtTheFailure) {
                ASSERT_TRUE(waitUntilSettled());
                EXPECT_EQ(shownNumbers(list), numbers(10)) << "the rows shown did not stay";
            }

            // The dropped page 2 must be asked for again: going on to page 3 would leave a gap at
            // rows 10-19, and waiting for the old request would leave the list stuck at ten.
            list.loadMore();
            EXPECT_TRUE(waitUntil([&] { return list.noticeRows().size() == 20; }))
                << "the end after the failed pull asked for nothing";
            ASSERT_TRUE(waitUntilSettled());
            EXPECT_EQ(shownNumbers(list), numbers(20));
            list.loadMore();
            EXPECT_TRUE(waitUntil([&] { return list.noticeRows().size() == 30; }));
            ASSERT_TRUE(waitUntilSettled());
            EXPECT_EQ(shownNumbers(list), numbers(30));

            // The pages asked, each try of the failing pull counted once.
            std::vector<int> asked;
            // The first three requests are taken as they come, so a doubled page 1 at the start
            // would show. After that a page 1 directly following another is skipped: 1, 2, 1, 1,
            // 2, 3 becomes 1, 2, 1, 2, 3.
            for (const auto &request : backend.requestsTo("POST", gateway(l.path)))
                if (asked.size() < 3 || asked.back() != 1 || pageNoOf(request) != 1)
                    asked.push_back(pageNoOf(request));
            EXPECT_EQ(asked, (std::vector {1, 2, 1, 2, 3}));
            // Clears what the refusals left behind before the next case runs on the same fixture.
            messages().reset();
        }
    }
}

// Needs neither login nor fixture, as the function works on the name alone.
TEST(DivdDocumentFileName, KeepsTheGatewaysNameInsideItsFolder)
{
    struct Case
    {
        std::optional<QString> name;
        const char *file;
    };
    const Case cases[] = {
        {QString("tebligat.imz"), "tebligat.pdf"},
        {QString("rapor.pdf"), "rapor.pdf"},
        {QString(R"(a\b/c:d*e?f"g<h>i|j.imz)"), "a_b_c_d_e_f_g_h_i_j.pdf"},
        {QString("satır\nsonu.imz"), "satır_sonu.pdf"},
        {std::nullopt, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(divdDocumentFileName(c.name), c.file) << c.file;
}

} // namespace
} // namespace brantel::test
