/*
 * Runs the despatch store's document downloads against a fake backend and checks what reaches the
 * user: a saved file opened in the viewer, a file handed to the share sheet, or a message when the
 * answer was empty or refused. The fixture gives the endpoints of both directions fixed answers,
 * and a test registers a new answer for the one it wants to go wrong. Outcomes are read from a
 * temporary downloads folder, a recording share sheet, and the open modals, messages and route.
 * Files and sheets pile up within a test, so later names and counts depend on the calls before
 * them.
 */
#include "features/despatch/DespatchPagesViewModel.h"
#include "features/despatch/DespatchRowMenus.h"
#include "features/despatch/DespatchStore.h"
#include "features/invoices/InvoiceStore.h"

#include "BuildSettings.h"
#include "platform/ShareSheet.h"
#include "tests/features/despatch/DespatchFixture.h"
#include "tests/support/MenuLines.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/documents/ViewerArguments.h"
#include "ui_kit/format/TranslatedMessages.h"

#include <QDir>
#include <QTemporaryDir>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString despatchDocumentsOutgoingBase = QStringLiteral("/api/app/outgoing-despatch");
const QString despatchDocumentsIncomingBase = QStringLiteral("/api/app/incoming-despatch");
const QString prefix = QString::fromUtf8(settings::documentFilePrefix);

// PDF and HTML bodies go out under the same neutral content type, so the .pdf and .html endings
// expected below cannot have been taken from it.
FakeBackend::Reply bytes(const QByteArray &body)
{
    FakeBackend::Reply reply;
    reply.body = body;
    reply.contentType = "application/octet-stream";
    return reply;
}

// Passing null for the number or the name leaves that field unset, which is how the tests reach
// the fallbacks in file naming. The issue date is at noon UTC, so it stays 5 March in zones from
// twelve hours behind UTC to less than twelve ahead.
api::DespatchDto despatch(const char *docNo = "ABC2024000000001",
                          const char *actName = "Öz Ticaret A.Ş.")
{
    api::DespatchDtoBuilder builder;
    builder.setId("d1").setIssueDate(api::DateTime::utc(2024, 3, 5, 12));
    if (docNo)
        builder.setDocNo(docNo);
    if (actName)
        builder.setActName(actName);
    return builder.build();
}

class DespatchDocumentsTest : public test::DespatchFixture
{
protected:
    void SetUp() override
    {
        DespatchFixture::SetUp();
        // The viewer route has to be known before a preview can land on it, and starting from
        // /home makes /viewer a visible change.
        navigator().setRoutes({{"/home", {}}, {"/viewer", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        auto folders = std::make_unique<FakeKnownFolders>();
        folders->downloadsFolder = downloads.path();
        store().setKnownFolders(std::move(folders));
        auto sheet = std::make_unique<FakeShareSheet>();
        // The raw pointer is taken before the move, since the unique_ptr is empty after it. The
        // installed sheet owns the object, so the pointer must not be used once TearDown has
        // replaced it.
        shares = sheet.get();
        setShareSheet(std::move(sheet));
        for (const auto &base : {despatchDocumentsOutgoingBase, despatchDocumentsIncomingBase}) {
            backend.on("POST", base + "/download-despatch-file", bytes("%PDF-1.7 irsaliye"));
            backend.on("POST", base + "/download-receipt-file", bytes("%PDF-1.7 yanit"));
            backend.on("GET", base + "/draft-despatch-as-stream", bytes("<html>taslak</html>"));
        }
    }
    void TearDown() override
    {
        // The store is given fresh folders here so that it does not keep the path of a temporary
        // directory that is deleted with the fixture. The base class tears down last because the
        // store is still needed until then.
        setShareSheet(nullptr);
        store().setKnownFolders(std::make_unique<FakeKnownFolders>());
        DespatchFixture::TearDown();
    }
    // QDir sorts by name unless told otherwise, so a test may compare the whole list in order.
    QStringList savedFiles() const { return QDir(downloads.path()).entryList(QDir::Files); }
    void openSheet() { modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml"))); }

    QTemporaryDir downloads;
    FakeShareSheet *shares = nullptr;
};

} // namespace

TEST_F(DespatchDocumentsTest, PreviewsOpenTheViewerAndKeepDocumentAndReceiptApart)
{
    openSheet();
    test::awaitTask(store().previewOutgoingDespatch(despatch()));
    EXPECT_EQ(only("POST", despatchDocumentsOutgoingBase + "/download-despatch-file").body,
              R"({"companyId":"c1","despatchId":"d1","type":40})");
    // The name is traced from "Öz Ticaret A.Ş.": letters fold to plain ASCII, dots go and spaces
    // become underscores, giving Oz_Ticaret_AS, followed by the document number.
    const QString name = prefix + "_Oz_Ticaret_AS_ABC2024000000001.pdf";
    EXPECT_EQ(modals().count(), 0) << "the row's sheet closes";
    EXPECT_EQ(navigator().currentRoute(), "/viewer");
    const auto arguments = navigator().arguments().value<ViewerArguments>();
    EXPECT_EQ(arguments.fileName, name);
    EXPECT_EQ(arguments.file, downloads.filePath(name));
    EXPECT_EQ(messages().message(), savedFileMessage(downloads.filePath(name)))
        << "the user is told where the document is";
    EXPECT_FALSE(arguments.invoice);

    // The same despatch is used on purpose: both files share the stem, and only the
    // _receipt_advice suffix keeps them from colliding.
    test::awaitTask(store().previewIncomingReceipt(despatch()));
    EXPECT_EQ(sent("POST", despatchDocumentsIncomingBase + "/download-receipt-file"), 1u);
    EXPECT_EQ(savedFiles(),
              QStringList({name, prefix + "_Oz_Ticaret_AS_ABC2024000000001_receipt_advice.pdf"}))
        << "a receipt advice does not overwrite its despatch's document";
    // Two files exist by now and the first already has this name, so the third gets " (2)" before
    // its extension.
    test::awaitTask(store().previewOutgoingDespatch(despatch()));
    EXPECT_EQ(savedFiles().size(), 3) << "the same document again keeps the earlier file";
    EXPECT_TRUE(savedFiles().contains(prefix + "_Oz_Ticaret_AS_ABC2024000000001 (2).pdf"));

    // A number from outside stays a plain name inside the folder.
    test::awaitTask(store().previewIncomingDespatch(despatch("../../..\\evil:doc*", nullptr)));
    // The dots, slashes, backslash, colon and asterisk are dropped, which leaves evildoc. With no
    // name set, its part is left out along with its underscore.
    EXPECT_TRUE(savedFiles().contains(prefix + "_evildoc.pdf"));
}

TEST_F(DespatchDocumentsTest, EmptyOrRefusedDownloadsSayWhyAndWriteNothing)
{
    backend.on("POST", despatchDocumentsOutgoingBase + "/download-despatch-file", bytes(""));
    openSheet();
    test::awaitTask(store().previewOutgoingDespatch(despatch()));
    EXPECT_EQ(message(), "T:invoice_couldnt_retrieve_document");
    EXPECT_EQ(modals().count(), 0) << "an empty preview has closed the sheet first";

    // The next step expects the very same key, so the old message must be gone for the check to
    // prove anything.
    snackbars().closeAll();
    backend.on("GET", despatchDocumentsIncomingBase + "/draft-despatch-as-stream", bytes(""));
    openSheet();
    test::awaitTask(store().previewIncomingDraftDespatch(despatch()));
    EXPECT_EQ(message(), "T:invoice_couldnt_retrieve_document");
    EXPECT_EQ(modals().count(), 1) << "an empty draft rendering leaves the sheet open";

    snackbars().closeAll();
    backend.onJson("POST", despatchDocumentsIncomingBase + "/download-despatch-file",
                   test::refusedJson, 400);
    // The backend's own text both fails the task and is shown. The sheet counted below is the one
    // left open by the empty draft.
    EXPECT_EQ(failureOf(store().previewIncomingDespatch(despatch())), "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 1);

    // A typed document's refusal is its caller's to show; an empty one says so here.
    snackbars().closeAll();
    backend.onJson("POST", despatchDocumentsOutgoingBase + "/download-despatch-file",
                   test::refusedJson, 400);
    EXPECT_TRUE(
        failureOf(store().getDespatchDocument(despatch(), api::DocumentFileOutputTypes::Ubl)));
    // The failure reached the caller, but no message was shown. This is where a typed document
    // differs from the refused preview above.
    EXPECT_EQ(message(), "");
    backend.on("POST", despatchDocumentsOutgoingBase + "/download-despatch-file", bytes(""));
    test::awaitTask(store().getDespatchDocument(despatch(), api::DocumentFileOutputTypes::Ubl));
    EXPECT_EQ(message(), "T:despatch_couldnt_retrieve_document");
    // Checked once at the end, this covers each step above: none of them may have saved or shared
    // a file.
    EXPECT_TRUE(savedFiles().isEmpty());
    EXPECT_TRUE(shares->shares.empty());
}

TEST_F(DespatchDocumentsTest, DraftsAndTypedDocumentsAreShared)
{
    openSheet();
    test::awaitTask(store().previewOutgoingDraftDespatch(despatch(nullptr)));
    EXPECT_EQ(query(only("GET", despatchDocumentsOutgoingBase + "/draft-despatch-as-stream")),
              "Type=40&CompanyId=c1&DespatchId=d1");
    ASSERT_EQ(shares->shares.size(), 1u);
    // Without a document number the issue date takes its place, so 2024-03-05 becomes
    // 05_Mart_2024.
    EXPECT_EQ(shares->shares[0].name, prefix + "_Oz_Ticaret_AS_05_Mart_2024.html");
    EXPECT_EQ(modals().count(), 0);

    // The backend sends identical bytes for each type, so the extension can only follow from the
    // type asked for.
    struct Case
    {
        api::DocumentFileOutputTypes type;
        const char *extension;
    } cases[] = {{api::DocumentFileOutputTypes::Ubl, ".xml"},
                 {api::DocumentFileOutputTypes::Html, ".html"},
                 {api::DocumentFileOutputTypes::Pdf, ".pdf"},
                 {api::DocumentFileOutputTypes::Image, ".jpg"}};
    // This sheet plays the row's sheet and stays at the bottom. Each pass opens a second one over
    // it, so the count goes from 1 to 2 and back to 1.
    openSheet();
    for (const auto &c : cases) {
        shares->shares.clear();
        openSheet();
        test::awaitTask(store().getDespatchDocument(despatch(), c.type));
        ASSERT_EQ(shares->shares.size(), 1u) << c.extension;
        EXPECT_EQ(shares->shares[0].name, prefix + "_Oz_Ticaret_AS_ABC2024000000001" + c.extension);
        EXPECT_EQ(shares->shares[0].bytes, "%PDF-1.7 irsaliye");
        EXPECT_EQ(modals().count(), 1) << "only the type sheet closes";
    }
    EXPECT_NE(navigator().currentRoute(), "/viewer");
    EXPECT_EQ(test::menuLines(despatchShareEntries()),
              QStringList({"10 share_as_ubl code", "30 share_as_html description",
                           "40 share_as_pdf picture_as_pdf", "60 share_as_image image"}));
}

TEST_F(DespatchDocumentsTest, TheCorrelatedInvoiceOpensByItsStatus)
{
    auto folders = std::make_unique<FakeKnownFolders>();
    folders->downloadsFolder = downloads.path();
    // The preview goes through the invoice store, which holds its own folders, so it needs the
    // temporary directory as well.
    locator.get<InvoiceStore>().setKnownFolders(std::move(folders));
    const QString byId = "/api/app/invoice-query/i1/invoice-by-id";
    // Only the status varies between the two answers: 40 leads to the download and the viewer, 21
    // to the draft stream and the share sheet.
    const auto invoiceAnswer = [](int status) {
        return QStringLiteral(R"({"status":{"success":true},"data":{"id":"i1","direction":20,)"
                              R"("status":%1,"docNo":"GIB1","actName":"Öz"}})")
            .arg(status)
            .toUtf8();
    };
    backend.on("POST", "/api/app/outgoing-invoice/download-invoice-file", bytes("%PDF-fatura"));
    backend.on("GET", "/api/app/outgoing-invoice/draft-invoice-as-stream", bytes("%PDF-taslak"));

    backend.onJson("GET", byId, invoiceAnswer(40));
    test::awaitTask(store().previewOutgoingDespatchInvoice(std::string("i1")));
    EXPECT_EQ(sent("POST", "/api/app/outgoing-invoice/download-invoice-file"), 1u);
    EXPECT_EQ(navigator().currentRoute(), "/viewer");

    backend.onJson("GET", byId, invoiceAnswer(21));
    test::awaitTask(store().previewOutgoingDespatchInvoice(std::string("i1")));
    EXPECT_EQ(sent("GET", "/api/app/outgoing-invoice/draft-invoice-as-stream"), 1u);
    EXPECT_EQ(shares->shares.size(), 1u) << "a signed invoice shares its draft rendering";
    // The fixture's TearDown resets the despatch store alone, so this store has to be put back
    // here. The checks above are EXPECTs, which let the test run on to this line after a failure.
    locator.get<InvoiceStore>().setKnownFolders(std::make_unique<FakeKnownFolders>());
}

// Sharing from a row's sheet: the type sheet closes once the document is shared and the row's
// sheet stays under it; an empty answer keeps both open.
TEST_F(DespatchDocumentsTest, SharingClosesOnlyTheTypeSheet)
{
    backend.onJson("GET", queryPath,
                   test::pagedJson({test::despatchJson("d0", "ABC2024000000001", 20, 40)}, 1));
    // The list is loaded first because the page calls below name the row by its id alone.
    test::awaitTask(store().getOutgoingDespatches());
    DespatchPagesViewModel &pages = locator.get<DespatchPagesViewModel>();
    pages.openActions(true, "d0");
    pages.runEntry(true, "share", "d0");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 2; })) << "the type sheet";

    backend.on("POST", despatchDocumentsOutgoingBase + "/download-despatch-file", bytes(""));
    pages.share("d0", int(api::DocumentFileOutputTypes::Pdf));
    // No task is handed back to wait on here, so the test polls for the visible result.
    ASSERT_TRUE(test::waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), "T:despatch_couldnt_retrieve_document");
    EXPECT_EQ(modals().count(), 2) << "an empty answer keeps the type sheet";

    backend.on("POST", despatchDocumentsOutgoingBase + "/download-despatch-file",
               bytes("%PDF-1.7 irsaliye"));
    pages.share("d0", int(api::DocumentFileOutputTypes::Pdf));
    ASSERT_TRUE(test::waitUntil([&] { return shares->shares.size() == 1; }));
    // The share is recorded before the sheets have necessarily finished closing. The extra time
    // lets a wrongly closed second sheet show up in the count.
    test::spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(modals().count(), 1) << "the row's sheet stays";
}
