/*
 * Drives the invoice features from the call a page would make to the effects it leaves: requests
 * recorded by the backend, modals on the stack, the navigator's route and files handed to the
 * share sheet. SetUp puts recording or local pieces in place of the signing steps, known folders,
 * share sheet and action sheets, and TearDown takes them out again before the base fixture ends.
 * Many tests loop over a table of cases within one fixture, so a round first clears what the round
 * before may have left, or its checks would count old requests, modals or shares. Work that runs
 * on after a call returns is waited for before its result is read, while a request that must not
 * be sent is looked for after a short spin of the event loop. Two tests need no fixture and check
 * plain functions.
 */
#include "BuildSettings.h"
#include "api/serialization/Iso8601.h"
#include "features/invoices/InvoiceRows.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceSuccessActions.h"
#include "features/invoices/batch/DraftInvoicesViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "platform/ShareSheet.h"
#include "tests/features/invoices/FakeInvoiceSteps.h"
#include "tests/features/invoices/InvoiceFixture.h"
#include "tests/support/Settled.h"
#include "ui_kit/documents/DocumentViewers.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/documents/ViewerArguments.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/modals/CountdownConfirmation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString documentsSuccessOutgoingBase = QStringLiteral("/api/app/outgoing-invoice");
const QString documentsSuccessIncomingBase = QStringLiteral("/api/app/incoming-invoice");
const QString savePath = documentsSuccessOutgoingBase + "/save";
const QString downloadPath = documentsSuccessOutgoingBase + "/download-invoice-file";
const QString draftStreamPath = documentsSuccessOutgoingBase + "/draft-invoice-as-stream";
const QString linkPath = documentsSuccessOutgoingBase + "/invoice-svc-document-link";
const QString documentsSuccessInvoicesPath = QStringLiteral("/api/app/invoice-query/invoices");
// Taken from the build's settings, so the expected file names follow whatever prefix the build
// uses.
const QString prefix = QString::fromUtf8(settings::documentFilePrefix);

// The content type is the same for all documents, so the extensions the tests expect (.xml, .html,
// .pdf, .jpg) cannot come from the answer's header. An empty body is allowed and gives the "no
// bytes" failure case.
FakeBackend::Reply bytes(const QByteArray &body)
{
    FakeBackend::Reply reply;
    reply.body = body;
    reply.contentType = "application/octet-stream";
    return reply;
}

// The signing guards, the document entries and the share sheet, the success page's ways out
// and the drafts page's view model, against the fake backend.
class DocumentsSuccessTest : public test::InvoiceFixture
{
protected:
    // Handed to the outgoing view model by address, so TearDown must set that pointer to null
    // before this member is destroyed with the fixture.
    test::FakeInvoiceSteps steps;
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        // Marks translated text with "T:", so a check can tell a key the app looked up from a text
        // the backend sent. The total's key gets a real pattern instead, because the tests check
        // the amount put in place of @TOTAL.
        KitLocale::setTranslator([](const QString &key) {
            return key == "max_invoice_total_limit_exceed" ? QStringLiteral("Toplam @TOTAL")
                                                           : "T:" + key;
        });
        // These are the answers for the good path. A test that needs a failure registers the same
        // method and path again with its own reply.
        backend.onJson("POST", savePath,
                       R"({"status":{"success":true},"data":{"invoiceId":"i1"}})");
        backend.on("POST", downloadPath, bytes("%PDF-1.7 belge"));
        backend.on("POST", documentsSuccessIncomingBase + "/download-invoice-file",
                   bytes("%PDF-1.7 gelen"));
        backend.on("GET", draftStreamPath, bytes("<html>taslak</html>"));
        backend.onJson("GET", linkPath,
                       test::dataJson(R"({"content":"https://belge.example/i1"})"));
        test::FakeInvoiceSteps::Receiver receiver;
        receiver.hasSelectedAct = [] { return true; };
        receiver.hasGibUserPkAlias = [] { return false; };
        steps.setReceiver(receiver);
        outgoing().setSteps(&steps);
        // Points downloads at the temporary directory, so a test can list what was written there
        // and nothing lands in the user's own folder.
        auto folders = std::make_unique<FakeKnownFolders>();
        folders->downloadsFolder = downloads.path();
        store().setKnownFolders(std::move(folders));
        auto sheet = std::make_unique<FakeShareSheet>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. It
        // only observes: ownership goes to setShareSheet, so it must not be used once TearDown has
        // replaced the sheet.
        shares = sheet.get();
        setShareSheet(std::move(sheet));
        InvoiceActionSheets sheets;
        // Opening an action sheet just adds a line to calls, with the direction and the invoice's
        // id. Both lambdas capture this, which is why TearDown replaces them with empty ones.
        sheets.outgoing = [this](const api::InvoiceDto &invoice) {
            calls << "outgoing sheet:" + QString::fromStdString(invoice.id().value_or(""));
        };
        sheets.incoming = [this](const api::InvoiceDto &invoice) {
            calls << "incoming sheet:" + QString::fromStdString(invoice.id().value_or(""));
        };
        store().setActionSheets(std::move(sheets));
    }
    // Undoes SetUp first and calls the base last, while the store, the view models and the locator
    // can still be used. The drafts view model comes from the locator and not from this class, so
    // its ticks and progress are reset by hand to keep them out of the next test.
    void TearDown() override
    {
        store().setActionSheets({});
        setShareSheet(nullptr);
        store().setKnownFolders(std::make_unique<FakeKnownFolders>());
        outgoing().setSteps(nullptr);
        locator.get<DraftInvoicesViewModel>().setSelectedInvoicesToSign({});
        locator.get<DraftInvoicesViewModel>().setProgress(0);
        InvoiceFixture::TearDown();
    }

    // The values feed the expected file names. "Çelik Ltd. Şti." becomes "Celik_Ltd_Sti": Turkish
    // letters turn plain, dots go and spaces become underscores. A document number gives
    // "GIB2026000000007" and the date "05_Mart_2026". Noon UTC keeps the local date at 5 March in
    // zones from UTC-12 up to just under UTC+12.
    static api::InvoiceDto invoice(api::InvoiceStatuses status = api::InvoiceStatuses::Sent,
                                   api::InvoiceScenarios scenario = api::InvoiceScenarios::EArsiv,
                                   api::InvoiceDirection direction
                                   = api::InvoiceDirection::Outgoing)
    {
        return api::InvoiceDtoBuilder()
            .setId("i1")
            .setActId("a1")
            .setActName("Çelik Ltd. Şti.")
            .setDocNo("GIB2026000000007")
            .setStatus(status)
            .setScenario(scenario)
            .setDirection(direction)
            .setIssueDate(api::DateTime::utc(2026, 3, 5, 12))
            .build();
    }
    // Puts a modal on the stack before the call under test, so a later count of 0 or 1 shows that
    // the call closed it.
    void openActionSheet() { modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml"))); }
    QString topSource()
    {
        auto &stack = locator.get<ModalStack>();
        return stack.top() ? stack.top()->source().toString() : QString();
    }
    // Reads the question's object from the top modal's properties. The result is null when no
    // modal is open, and also when the top one has no such property, so a test asserts on it
    // before using it.
    CountdownConfirmation *countdown()
    {
        return modals().top()
            ? modals().top()->properties().value("countdown").value<CountdownConfirmation *>()
            : nullptr;
    }
    // Returns as soon as at least that many saves were sent, and false after five seconds.
    // Requests are counted since the last clearRequests, so a loop has to clear them first.
    bool waitForSaves(std::size_t count)
    {
        return test::waitUntil([&] { return sent("POST", savePath) >= count; }, 5s);
    }

    QTemporaryDir downloads;
    FakeShareSheet *shares = nullptr;
};

// An issue date typed that long before now, in the form the app writes it.
api::DateTime daysAgo(const QDateTime &now, double days)
{
    // Fractions of a day count: 7 + 23/24 days is 687,600,000 ms, or 7 days and 23 hours. A
    // negative number gives a later time, so -1 is this time tomorrow. The local clock is used
    // because a typed issue date is a local time.
    return apiDate(now.toLocalTime().addMSecs(-qint64(days * 86'400'000.0)));
}

} // namespace

// The table pins both limits. 100000 is signed at once and 100000.01 is asked about; 7 days and 23
// hours is still seven whole days, while 8 days is asked about. A missing total or date and a date
// in the future raise no question.
TEST_F(DocumentsSuccessTest, SigningAsksAboutALargeTotalOrAnOldDateAndSignsOnlyAfterOk)
{
    // Read once and used both to make the issue dates and as the time of signing. With two
    // readings of the clock the ages would drift by the time between them.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    struct Case
    {
        const char *name;
        std::optional<double> total;
        std::optional<double> ageInDays; // none: no issue date
        // 0 means OK works at once, as for a large total; the question about an old date holds OK
        // back for 5 seconds.
        int askedSeconds; // -1: signed at once
        QString message;
    };
    const Case cases[] = {
        {"a total of exactly 100000", 100000.0, 1, -1, {}},
        {"a total above it, issued a month ago", 100000.01, 30, 0, "Toplam 100.000,01 TL"},
        {"a missing total, 7 days and 23 hours old", std::nullopt, 7 + 23.0 / 24, -1, {}},
        {"8 days old", 1200.0, 8, 5, "T:max_allowed_date_exceed"},
        {"no issue date", 1200.0, std::nullopt, -1, {}},
        {"issued tomorrow", 1200.0, -1, -1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's signing ends first: one write on a stored invoice runs at a time.
        ASSERT_TRUE(test::waitUntilSettled());
        // Cleared after the wait, so a save still on its way from the last case cannot be counted
        // for this one.
        backend.clearRequests();
        modals().closeAll();
        api::InvoiceDtoBuilder builder = invoice(api::InvoiceStatuses::Draft).toBuilder();
        builder.setTotal(c.total);
        builder.setIssueDate(c.ageInDays ? std::optional(daysAgo(now, *c.ageInDays))
                                         : std::nullopt);
        const api::InvoiceDto draft = builder.build();
        // Opened for cases with and without a question: the sheet has to close either way, leaving
        // 0 modals after a direct signing and 1 when something is asked.
        openActionSheet();
        outgoing().confirmAndSignOutgoingInvoice(draft, now);
        if (c.askedSeconds < 0) {
            ASSERT_TRUE(waitForSaves(1));
            EXPECT_EQ(only("POST", savePath).body, R"({"companyId":"c1","invoiceId":"i1"})");
            EXPECT_EQ(modals().count(), 0) << "the action sheet went first";
            continue;
        }
        ASSERT_EQ(modals().count(), 1) << "the sheet went, the question came";
        CountdownConfirmation *question = countdown();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(modals().top()->properties().value("message").toString(), c.message);
        EXPECT_EQ(question->remainingSeconds(), c.askedSeconds);
        if (c.askedSeconds > 0) {
            // confirm() reports false while seconds remain, and the spin that follows gives a
            // wrongly started save time to reach the backend before the count is checked.
            EXPECT_FALSE(question->confirm()) << "OK waits for the count";
            test::spinFor(100ms);
            EXPECT_EQ(sent("POST", savePath), 0u);
            question->cancel();
            test::spinFor(100ms);
            EXPECT_EQ(sent("POST", savePath), 0u) << "a cancelled question sends nothing";
            EXPECT_EQ(modals().count(), 0);
            continue;
        }
        // This case is also 30 days old, so both limits are passed. The question about the total
        // comes first and its OK covers the date too; otherwise a second modal would be open after
        // the save.
        EXPECT_TRUE(question->confirm());
        ASSERT_TRUE(waitForSaves(1));
        EXPECT_EQ(modals().count(), 0) << "no second question about the date";
    }
}

// The issue date was typed as a local time: the question comes when eight whole days have
// passed since that time, whether the backend answers the date marked "Z" (as the app wrote
// it) or without a zone, whatever the machine's zone.
TEST_F(DocumentsSuccessTest, TheOldDateQuestionCountsFromTheTypedIssueTime)
{
    // Built in the machine's own zone, so the signing time is the same wall clock reading wherever
    // the test runs.
    const auto localTime = [](int day, int hour, int minute, int second) {
        return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second), Qt::LocalTime);
    };
    struct Case
    {
        const char *issued;
        QDateTime now;
        bool asks;
    };
    // The pairs stand one second apart around the limit: 1 December 00:00:00 plus eight days is 9
    // December 00:00:00, which asks, while 23:59:59 on the 8th does not. The 17:45 pair shows the
    // count starts at the typed time and not at midnight. If the "Z" were taken as UTC, a machine
    // at UTC+3 would read 17:45 as 20:45 and ask three hours late.
    const Case cases[] = {
        {"2026-12-01T00:00:00.000Z", localTime(9, 0, 0, 0), true},
        {"2026-12-01T00:00:00.000Z", localTime(8, 23, 59, 59), false},
        {"2026-12-01T00:00:00", localTime(9, 0, 0, 0), true},
        {"2026-12-01T00:00:00", localTime(8, 23, 59, 59), false},
        {"2026-12-01T17:45:00.000Z", localTime(9, 17, 45, 0), true},
        {"2026-12-01T17:45:00.000Z", localTime(9, 17, 44, 59), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.issued << " at " << c.now.toString(Qt::ISODate).toStdString());
        ASSERT_TRUE(test::waitUntilSettled());
        backend.clearRequests();
        modals().closeAll();
        api::InvoiceDtoBuilder builder = invoice(api::InvoiceStatuses::Draft).toBuilder();
        // 1200 is far below the limit for totals, so a question here can only be about the date.
        builder.setTotal(1200.0).setIssueDate(api::parseIso8601DateTime(c.issued));
        openActionSheet();
        outgoing().confirmAndSignOutgoingInvoice(builder.build(), c.now);
        if (!c.asks) {
            ASSERT_TRUE(waitForSaves(1)) << "signed without a question";
            continue;
        }
        ASSERT_NE(countdown(), nullptr) << "the question about the date";
        EXPECT_EQ(modals().top()->properties().value("message").toString(),
                  "T:max_allowed_date_exceed");
        // Cancelling keeps this case from sending a save; the short spin before the count lets one
        // show up if it were sent after all.
        countdown()->cancel();
        test::spinFor(50ms);
        EXPECT_EQ(sent("POST", savePath), 0u);
    }
}

// The backend refuses the save with a text of its own, which has to reach the user as it is,
// without the "T:" of a translated key.
TEST_F(DocumentsSuccessTest, ASigningFailureAfterTheQuestionIsShownOnce)
{
    backend.onJson("POST", savePath, R"({"error":{"message":"Fatura imzalanamadı"}})", 400);
    api::InvoiceDtoBuilder builder = invoice(api::InvoiceStatuses::Draft).toBuilder();
    builder.setTotal(250000.0);
    // No time is passed, so how old the issue date counts as depends on the day of the run. The
    // result does not: the total is asked about first, and one OK is enough.
    outgoing().confirmAndSignOutgoingInvoice(builder.build());
    ASSERT_NE(countdown(), nullptr);
    // Works without waiting because the question about a total starts at 0 seconds; the question
    // about the date would refuse OK here.
    countdown()->confirm();
    EXPECT_EQ(message(), "Fatura imzalanamadı");
    EXPECT_EQ(modals().count(), 0);
}

// The status picks the request and the scenario what follows. Draft and saved invoices use the GET
// stream and are named by issue date. A sent one is fetched by POST and named by document number:
// on paper it is asked for as type 30 and shared as .html, as e-archive it is asked for as type 40
// and opens in the viewer.
TEST_F(DocumentsSuccessTest, PreviewFetchesTheDraftStreamOrTheProvidersDocument)
{
    struct Case
    {
        const char *name;
        api::InvoiceStatuses status;
        api::InvoiceScenarios scenario;
        QString path; // the request sent
        QString shared; // the file shared, empty when the viewer opened
        int type; // of the document asked for, -1 for the draft stream
    };
    const Case cases[] = {
        {"a draft", api::InvoiceStatuses::Draft, api::InvoiceScenarios::EArsiv, draftStreamPath,
         prefix + "_Celik_Ltd_Sti_05_Mart_2026.html", -1},
        {"a saved invoice", api::InvoiceStatuses::Saved, api::InvoiceScenarios::EArsiv,
         draftStreamPath, prefix + "_Celik_Ltd_Sti_05_Mart_2026.html", -1},
        {"a sent paper invoice", api::InvoiceStatuses::Sent, api::InvoiceScenarios::Paper,
         downloadPath, prefix + "_Celik_Ltd_Sti_GIB2026000000007.html", 30},
        {"a sent e-archive invoice",
         api::InvoiceStatuses::Sent,
         api::InvoiceScenarios::EArsiv,
         downloadPath,
         {},
         40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        shares->shares.clear();
        // Gives each case the same starting route, so "/viewer" or "/home" at the end tells what
        // this case did.
        navigator().pushNamedAndRemoveAll("/home");
        openActionSheet();
        test::awaitTask(store().previewInvoiceFromSheet(invoice(c.status, c.scenario)));
        EXPECT_EQ(backend.requests().size(), 1u);
        const auto request = only(c.path == draftStreamPath ? "GET" : "POST", c.path);
        if (c.type < 0) {
            // The draft stream is asked for with Type=40 although its file is shared as .html, so
            // the extension cannot be worked out from that number here.
            EXPECT_EQ(queryOf(request), (QStringList {"Type=40", "CompanyId=c1", "InvoiceId=i1"}));
        } else {
            EXPECT_EQ(request.body,
                      QStringLiteral(R"({"companyId":"c1","invoiceId":"i1","type":%1})")
                          .arg(c.type)
                          .toUtf8());
        }
        EXPECT_EQ(modals().count(), 0) << "the action sheet went";
        // The two outcomes exclude each other: a document that opens in the viewer is not shared,
        // and a shared one leaves the route alone.
        if (c.shared.isEmpty()) {
            EXPECT_EQ(navigator().currentRoute(), "/viewer");
            EXPECT_TRUE(shares->shares.empty());
        } else {
            ASSERT_EQ(shares->shares.size(), 1u);
            EXPECT_EQ(shares->shares[0].name, c.shared);
            EXPECT_EQ(navigator().currentRoute(), "/home");
        }
    }
    // Nothing without an invoice.
    backend.clearRequests();
    test::awaitTask(store().previewInvoiceFromSheet(std::nullopt));
    EXPECT_TRUE(backend.requests().empty());
}

// Walks through the entries of the share sheet. Type 40 is shared here like the others, while the
// preview opens the same type in the viewer.
TEST_F(DocumentsSuccessTest, TheShareSheetSharesEachTypeAndItsQrEntryOpensTheLink)
{
    openActionSheet();
    store().openInvoiceShareSheetFromSheet(invoice());
    ASSERT_EQ(modals().count(), 1) << "the action sheet gave way to the share sheet";
    EXPECT_TRUE(topSource().endsWith("InvoiceShareSheet.qml"));
    EXPECT_EQ(modals().top()->properties().value("withQr").toBool(), true);

    const struct
    {
        int type;
        const char *extension;
    } types[] = {{10, ".xml"}, {30, ".html"}, {40, ".pdf"}, {60, ".jpg"}};
    for (const auto &t : types) {
        SCOPED_TRACE(t.type);
        backend.clearRequests();
        shares->shares.clear();
        modals().closeAll();
        // Must come before shareInvoiceAs, which takes only a type: the invoice is the one the
        // sheet was shown for.
        store().showInvoiceShareSheet(invoice());
        store().shareInvoiceAs(t.type);
        // shareInvoiceAs returns before the document has arrived, so the share is waited for; the
        // checks below then look at a finished run.
        ASSERT_TRUE(test::waitUntil([&] { return shares->shares.size() == 1; }));
        EXPECT_EQ(only("POST", downloadPath).body,
                  QStringLiteral(R"({"companyId":"c1","invoiceId":"i1","type":%1})")
                      .arg(t.type)
                      .toUtf8());
        EXPECT_EQ(shares->shares[0].name, prefix + "_Celik_Ltd_Sti_GIB2026000000007" + t.extension);
        EXPECT_EQ(navigator().currentRoute(), "/home") << "the PDF entry shares, never opens";
        EXPECT_EQ(modals().count(), 0) << "the share sheet went";
    }

    store().showInvoiceShareSheet(invoice());
    // The QR entry fetches a link and no file: it sends a GET to the link path, and the link in
    // the answer goes to the QR page as part of its arguments.
    store().shareInvoiceQr();
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/qr-viewer"; }));
    EXPECT_EQ(queryOf(only("GET", linkPath)),
              (QStringList {"Type=40", "CompanyId=c1", "InvoiceId=i1"}));
    EXPECT_EQ(navigator().arguments().value<QrViewerArguments>().link, "https://belge.example/i1");
    EXPECT_EQ(modals().count(), 0);
}

// The order is part of the contract, because a tile is run by its position. The QR entry stands
// last, so leaving it out does not move the other four.
TEST(InvoiceShareEntries, EveryDocumentTypeInItsOrderAndTheQrOnlyWhenAskedFor)
{
    using Type = api::DocumentFileOutputTypes;
    // The QR entry has no document type, as it leads to a page and not to a file. The case without
    // QR is checked against the first four of this list.
    const std::pair<std::optional<Type>, QString> all[] = {
        {Type::Ubl, "share_as_ubl"},     {Type::Html, "share_as_html"}, {Type::Pdf, "share_as_pdf"},
        {Type::Image, "share_as_image"}, {std::nullopt, "share_as_qr"},
    };
    const struct
    {
        bool withQr;
        size_t count;
    } cases[] = {{true, 5}, {false, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.withQr);
        const auto entries = invoiceShareEntries(c.withQr);
        // Has to stop the test on a wrong size, since the loop below uses the same index in the
        // list of five.
        ASSERT_EQ(entries.size(), c.count);
        for (size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(entries[i].type, all[i].first);
            EXPECT_EQ(entries[i].labelKey, all[i].second);
            EXPECT_TRUE(entries[i].glyph != 0 || !entries[i].iconSource.isEmpty());
        }
    }
}

// The flag must match the sheet that is open, as it decides how many tiles exist. Without QR the
// valid positions are 0 to 3, so 4 does nothing; with QR, 4 is the QR entry. Position 1 is HTML.
TEST_F(DocumentsSuccessTest, AShareTileRunsItsOwnEntryAndOneBeyondTheSheetNothing)
{
    store().showInvoiceShareSheet(invoice(), false);
    backend.clearRequests();
    store().shareInvoiceEntry(false, 4);
    store().shareInvoiceEntry(false, -1);
    EXPECT_TRUE(backend.requests().empty()) << "a sheet without QR has four tiles";

    store().shareInvoiceEntry(false, 1);
    ASSERT_TRUE(test::waitUntil([&] { return shares->shares.size() == 1; }));
    EXPECT_TRUE(shares->shares[0].name.endsWith(".html"));

    store().showInvoiceShareSheet(invoice());
    store().shareInvoiceEntry(true, 4);
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/qr-viewer"; }));
}

TEST_F(DocumentsSuccessTest, TheViewersSheetSharesItsOwnFileAndTheQrPagesHasNoQrEntry)
{
    const QString written = downloads.filePath("paper.pdf");
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 kağıt");
    // Closing writes out QFile's buffer, so the whole text is on disk before it is shared by path.
    file.close();
    ViewerArguments arguments;
    arguments.file = written;
    arguments.fileName = "paper.pdf";
    arguments.invoice = invoice(api::InvoiceStatuses::Sent, api::InvoiceScenarios::Paper);
    // The viewer's arguments carry the file's path and name along with the invoice, which lets the
    // share use what is already on disk.
    serviceLocator().get<DocumentViewers>().shareDocument(QVariant::fromValue(arguments));
    ASSERT_TRUE(topSource().endsWith("InvoiceShareSheet.qml"));
    EXPECT_TRUE(modals().top()->properties().value("withQr").toBool());
    backend.clearRequests();
    // 40 is the type of the PDF the viewer holds. Nothing has to be fetched, so the share is
    // checked straight away without a wait.
    store().shareInvoiceAs(40);
    ASSERT_EQ(shares->shares.size(), 1u);
    EXPECT_EQ(shares->shares[0].name, "paper.pdf");
    EXPECT_EQ(shares->shares[0].bytes, "%PDF-1.4 kağıt");
    EXPECT_TRUE(backend.requests().empty()) << "the viewer's file is not fetched again";

    QrViewerArguments qr;
    qr.invoice = invoice();
    qr.link = "https://belge.example/i1";
    serviceLocator().get<DocumentViewers>().shareInvoice(QVariant::fromValue(qr));
    ASSERT_TRUE(topSource().endsWith("InvoiceShareSheet.qml"));
    EXPECT_FALSE(modals().top()->properties().value("withQr").toBool());
}

TEST_F(DocumentsSuccessTest, AShareThatFailsSaysWhyAndSharesNothing)
{
    // Brings the "no answer" case to its end within the test's patience, since only a time-out can
    // finish that request.
    shortenTimeOuts();
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        QString message; // empty: any text but a success
    };
    FakeBackend::Reply hang;
    hang.noAnswer = true;
    // Covers an error from the backend, a good answer with an empty body, a connection lost in the
    // middle and silence. The first two have a fixed text; for the others any text will do.
    const Case cases[] = {
        {"refused", FakeBackend::json(R"({"error":{"message":"Belge bulunamadı"}})", 404),
         "Belge bulunamadı"},
        {"no bytes", bytes(""), "T:invoice_couldnt_retrieve_document"},
        {"dropped half way", FakeBackend::faulty(FakeBackend::Fault::DropMidBody), {}},
        {"no answer", hang, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        snackbars().closeAll();
        shares->shares.clear();
        backend.on("POST", downloadPath, c.reply);
        store().showInvoiceShareSheet(invoice());
        store().shareInvoiceAs(30);
        const QString shown = message();
        EXPECT_FALSE(shown.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(shown, c.message);
        }
        EXPECT_TRUE(shares->shares.empty());
        // A download that broke off may leave no part of a file behind in the folder.
        EXPECT_TRUE(QDir(downloads.path()).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(modals().count(), 1) << "the sheet stays for another try";
        // Closed by hand, because a failed share keeps its sheet open and it would add to the next
        // case's count.
        modals().closeAll();
    }
    // A link answer without a link is silent; a garbled one says so.
    backend.onJson("GET", linkPath, test::dataJson("{}"));
    test::awaitTask(store().showInvoiceDocumentQr(invoice()));
    EXPECT_EQ(navigator().currentRoute(), "/home");
    snackbars().closeAll();
    // A number where the link's text belongs cannot be read, so the task itself fails, a message
    // is shown and the route stays put.
    backend.onJson("GET", linkPath, R"({"data":{"content":12}})");
    EXPECT_TRUE(failureOf(store().showInvoiceDocumentQr(invoice())));
    EXPECT_FALSE(message().isEmpty());
    EXPECT_EQ(navigator().currentRoute(), "/home");
}

TEST_F(DocumentsSuccessTest, TheSuccessPageLeavesForTheListOrHomeWithTheActionSheet)
{
    // begin() takes over the store's selected invoice and reports whether there was one; leave()
    // later works from that. They have to be called in this order.
    InvoiceSuccessActions success(store(), navigator());
    // Builds the stack a user has after finishing the form: home, form, success page. With the
    // list routes left out, leave() has no list to go to and ends on home.
    const auto withLists = [this](bool registered) {
        std::vector<Navigator::Route> routes {
            {"/home", {}}, {"/outgoing-invoice-form", {}}, {"/invoice-success", {}}};
        if (registered) {
            routes.push_back({"/outgoing-invoice-list", {}});
            routes.push_back({"/incoming-invoice-list", {}});
        }
        navigator().setRoutes(std::move(routes), {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/outgoing-invoice-form");
        navigator().pushNamed("/invoice-success");
    };
    struct Case
    {
        const char *name;
        bool registered;
        std::optional<api::InvoiceDto> selected;
        bool withActions;
        QStringList stack;
        QString sheet;
    };
    const auto incoming = invoice(api::InvoiceStatuses::Saved, api::InvoiceScenarios::Paper,
                                  api::InvoiceDirection::Incoming);
    // The invoice's direction picks the list, and without an invoice it is the outgoing one. A
    // sheet opens only when actions are asked for and an invoice exists, even if the lists are not
    // registered and the page left for is home.
    const Case cases[] = {
        {"an incoming invoice's actions",
         true,
         incoming,
         true,
         {"/home", "/incoming-invoice-list"},
         "incoming sheet:i1"},
        {"an outgoing invoice's list",
         true,
         invoice(),
         false,
         {"/home", "/outgoing-invoice-list"},
         {}},
        {"no invoice", true, std::nullopt, false, {"/home", "/outgoing-invoice-list"}, {}},
        {"no invoice asks for no sheet",
         true,
         std::nullopt,
         true,
         {"/home", "/outgoing-invoice-list"},
         {}},
        {"the lists not built yet", false, invoice(), true, {"/home"}, "outgoing sheet:i1"},
        {"the lists not built yet, no sheet", false, incoming, false, {"/home"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        withLists(c.registered);
        store().setSelectedInvoice(c.selected);
        EXPECT_EQ(success.begin(), c.selected.has_value());
        // What the form finished is read once: a later change does not move the page.
        store().setSelectedInvoice(std::nullopt);
        success.leave(c.withActions);
        EXPECT_EQ(navigator().stackNames(), c.stack);
        EXPECT_EQ(calls, c.sheet.isEmpty() ? QStringList() : QStringList {c.sheet});
    }
}

TEST_F(DocumentsSuccessTest, DraftRowsKeepTheirPlaceWhileTicksChangeAndATapOpensTheSheet)
{
    DraftInvoicesViewModel &drafts = locator.get<DraftInvoicesViewModel>();
    store().setDraftInvoicesList({});
    EXPECT_TRUE(drafts.isAllDraftInvoicesSelected()) << "none of none is all";
    drafts.toggleAll();
    EXPECT_EQ(drafts.selectedInvoicesToSignCount(), 0);

    // One answer holds both directions: the entries made with 20 end up in the outgoing rows and
    // the one with 10 in the incoming rows.
    backend.onJson(
        "GET", documentsSuccessInvoicesPath,
        test::pagedJson({test::invoiceJson("o1", 10, 20, "2026-12-01T10:00:00.000Z",
                                           R"(,"total":1500.5,"currencyId":949)"),
                         test::invoiceJson("n1", 10, 10), test::invoiceJson("o2", 10, 20)}));
    test::awaitTask(store().getDraftInvoices());
    const auto query = queryOf(only("GET", documentsSuccessInvoicesPath));
    for (const char *pair :
         {"Statuses=10", "Sorting=createdOn desc", "MaxResultCount=100", "CompanyId=c1"})
        EXPECT_TRUE(query.contains(QString::fromLatin1(pair))) << pair;
    // Together with the four pairs above this rules out any further parameter in the query.
    EXPECT_EQ(query.size(), 4);
    ASSERT_EQ(drafts.outgoingRows()->count(), 2);
    ASSERT_EQ(drafts.incomingRows()->count(), 1);
    const QVariantMap first = drafts.outgoingRows()->get(0);
    EXPECT_EQ(first.value("actName").toString(), "Güneş Yapı Ltd. Şti.");
    EXPECT_EQ(first.value("total").toDouble(), 1500.5);
    EXPECT_EQ(first.value("currencyId").toLongLong(), 949);
    EXPECT_EQ(first.value("type").toInt(), 10);
    EXPECT_EQ(first.value("status").toInt(), 10);
    EXPECT_FALSE(first.value("issued").toString().isEmpty());

    // Ticking builds no row again: the ticks are apart from the rows.
    int resets = 0;
    QObject::connect(drafts.outgoingRows(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    // With only o2 ticked, toggleAll ticks the rest instead of clearing. The ids come back in the
    // order of the list and not of the ticking: o1, n1, o2. Once all three are ticked, the next
    // toggleAll clears them.
    drafts.toggle("o2");
    drafts.toggleAll();
    EXPECT_EQ(drafts.selectedIds(), (QStringList {"o1", "n1", "o2"})) << "both tabs ticked";
    drafts.toggle("n1");
    EXPECT_EQ(drafts.selectedIds(), (QStringList {"o1", "o2"}));
    drafts.toggleAll();
    EXPECT_EQ(drafts.selectedInvoicesToSignCount(), 3);
    drafts.toggleAll();
    EXPECT_EQ(drafts.selectedInvoicesToSignCount(), 0);
    EXPECT_EQ(resets, 0);

    // The invoice's own direction picks the sheet, and an id that is not in the list opens
    // nothing.
    drafts.openActions("n1");
    drafts.openActions("o2");
    drafts.openActions("gone");
    EXPECT_EQ(calls, (QStringList {"incoming sheet:n1", "outgoing sheet:o2"}));
}

// Of three drafts the one in the middle fails, in a different way in each case. The run has to go
// on to the third, report the failure and not claim that everything was signed.
TEST_F(DocumentsSuccessTest, TheSigningRunSkipsEveryKindOfFailureAndKeepsItsProgress)
{
    shortenTimeOuts();
    DraftInvoicesViewModel &drafts = locator.get<DraftInvoicesViewModel>();
    navigator().pushNamed("/draft-invoices");
    FakeBackend::Reply hang;
    hang.noAnswer = true;
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        QString message; // empty: any text
    };
    const Case cases[] = {
        {"refused", FakeBackend::json(R"({"error":{"message":"Tarih hatalı"}})", 400),
         "Tarih hatalı"},
        {"refused in a success answer",
         FakeBackend::json(R"({"status":{"success":false,"message":"İmzalanamadı"}})"),
         "İmzalanamadı"},
        {"garbage", FakeBackend::faulty(FakeBackend::Fault::Garbage), {}},
        {"a body cut short", FakeBackend::faulty(FakeBackend::Fault::DropMidBody), {}},
        {"no answer", hang, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        snackbars().closeAll();
        drafts.setProgress(0);
        // Looks at the request's body to answer, so d2 meets the failure whatever its place in the
        // run, and the other two succeed.
        backend.on("POST", savePath, [&c](const FakeBackend::Request &request) {
            return request.body.contains("\"d2\"")
                ? c.reply
                : FakeBackend::json(R"({"status":{"success":true},"data":{"invoiceId":"x"}})");
        });
        // From here on the list of drafts holds d2 alone, the one a run leaves unsigned.
        backend.onJson("GET", documentsSuccessInvoicesPath,
                       test::pagedJson({test::invoiceJson("d2")}));
        // Hides the fixture's member of the same name within this loop. The watch is connected
        // after setProgress(0), so the reset is not recorded as a step.
        std::vector<double> steps;
        const auto watch = QObject::connect(&drafts, &DraftInvoicesViewModel::progressChanged,
                                            [&] { steps.push_back(drafts.progress()); });
        const auto out = api::InvoiceDirection::Outgoing;
        const auto made = [out](const char *id, int hour) {
            return api::InvoiceDtoBuilder()
                .setId(id)
                .setDirection(out)
                .setCreatedOn(api::DateTime::utc(2026, 12, 1, hour))
                .build();
        };
        // Ticked newest first; signed oldest first.
        drafts.setSelectedInvoicesToSign({made("d3", 3), made("d2", 2), made("d1", 1)});
        test::awaitTask(drafts.signSelectedInvoices(), 30s);
        // The lambda writes into a vector that ends with this round, so it must not stay connected
        // for the next.
        QObject::disconnect(watch);
        // Three drafts give two steps, as the failed one adds none: d1 brings 1/3, d2 nothing, d3
        // 2/3, shown as "66,67%".
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_DOUBLE_EQ(steps[0], 1.0 / 3);
        EXPECT_DOUBLE_EQ(steps[1], 2.0 / 3);
        EXPECT_EQ(drafts.progressText(), "66,67%") << "the bar keeps the last value";
        const QString shown = message();
        EXPECT_FALSE(shown.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(shown, c.message);
        }
        EXPECT_NE(shown, "T:successfully_signed_all_invoices");
        EXPECT_EQ(navigator().currentRoute(), "/draft-invoices") << "the failed draft is left";
        // The ticks go even though d2 failed, so signing it again means ticking it again.
        EXPECT_EQ(drafts.selectedInvoicesToSignCount(), 0);
    }
}

// A missing currency, type or status becomes -1, which tells it from a real value such as 10. A
// missing total becomes 0 and looks the same as a total of zero.
TEST(InvoiceRow, AnInvoiceWithoutItsFieldsStillMakesARow)
{
    const QVariantMap row = invoiceRow(api::InvoiceDtoBuilder().build());
    EXPECT_EQ(row.value("id").toString(), "");
    EXPECT_EQ(row.value("total").toDouble(), 0);
    EXPECT_EQ(row.value("currencyId").toLongLong(), -1);
    EXPECT_EQ(row.value("type").toInt(), -1);
    EXPECT_EQ(row.value("status").toInt(), -1);
    EXPECT_EQ(row.value("issued").toString(), "");
}
