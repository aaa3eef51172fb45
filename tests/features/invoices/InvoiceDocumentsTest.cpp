/*
 * Follows an invoice document from the backend's answer to where it ends up: a file in the
 * Downloads folder, then the viewer, the share sheet or a QR page. The fixture gives the store
 * fake folders over temporary directories and installs a fake share sheet, so a test can read back
 * the files written and the shares made. The tests ask the store for a download, a draft preview
 * or a link, then compare the request sent, the file name, the bytes on disk and the message
 * shown. Replies registered inside a test replace the ones SetUp gave for the same route.
 */
#include "features/invoices/InvoiceStore.h"

#include "BuildSettings.h"
#include "platform/ShareSheet.h"
#include "tests/features/invoices/InvoiceFixture.h"
#include "tests/support/PacedAnswerServer.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/documents/ViewerArguments.h"
#include "ui_kit/format/TranslatedMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString invoiceDocumentsOutgoingBase = QStringLiteral("/api/app/outgoing-invoice");
const QString invoiceDocumentsIncomingBase = QStringLiteral("/api/app/incoming-invoice");
const QString prefix = QString::fromUtf8(settings::documentFilePrefix);

// The store and the global share sheet own the fakes; the fixture keeps raw pointers to them,
// which are good only until TearDown puts others in their place.
class InvoiceDocumentsTest : public test::InvoiceFixture
{
protected:
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        // The raw pointer is taken before the move, as the unique_ptr is empty afterwards. Tests
        // use it to take a folder away halfway through.
        auto folders = std::make_unique<FakeKnownFolders>();
        knownFolders = folders.get();
        folders->downloadsFolder = downloads.path();
        folders->temporaryFolder = temporary.path();
        store().setKnownFolders(std::move(folders));
        auto sheet = std::make_unique<FakeShareSheet>();
        shares = sheet.get();
        setShareSheet(std::move(sheet));
        // Outgoing and incoming invoices have the same two routes under different bases, so one
        // loop answers both with the same bytes.
        for (const auto &base : {invoiceDocumentsOutgoingBase, invoiceDocumentsIncomingBase}) {
            backend.on("POST", base + "/download-invoice-file", bytes("%PDF-1.7 belge"));
            backend.on("GET", base + "/draft-invoice-as-stream", bytes("<html>taslak</html>"));
        }
    }
    void TearDown() override
    {
        // Both fakes are replaced while the fixture is still whole, so the store does not go on
        // holding paths of temporary directories that are deleted with the fixture.
        setShareSheet(nullptr);
        store().setKnownFolders(std::make_unique<FakeKnownFolders>());
        InvoiceFixture::TearDown();
    }

    // The neutral content type says nothing of what the body is, so a file extension that differs
    // between two replies must come from the request or from the bytes.
    static FakeBackend::Reply bytes(const QByteArray &body)
    {
        FakeBackend::Reply reply;
        reply.body = body;
        reply.contentType = "application/octet-stream";
        return reply;
    }
    // The name carries Turkish letters, dots and spaces on purpose: file names are expected to
    // turn "Güneş Yapı Ltd. Şti." into "Gunes_Yapi_Ltd_Sti".
    static api::InvoiceDto invoice(const char *docNo = "GIB2026000000001",
                                   api::InvoiceDirection direction
                                   = api::InvoiceDirection::Outgoing)
    {
        api::InvoiceDtoBuilder builder;
        builder.setId("i1")
            .setActName("Güneş Yapı Ltd. Şti.")
            .setDirection(direction)
            .setIssueDate(api::DateTime::utc(2026, 3, 5, 12));
        // A null docNo leaves the number unset, which the file name then spells as "null".
        if (docNo)
            builder.setDocNo(docNo);
        return builder.build();
    }
    QStringList savedFiles(const QTemporaryDir &dir) const
    {
        return QDir(dir.path()).entryList(QDir::Files);
    }
    void openSheet() { modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml"))); }

    QTemporaryDir downloads;
    QTemporaryDir temporary;
    // Borrowed: the object belongs to the store once SetUp has moved it there.
    FakeKnownFolders *knownFolders = nullptr;
    FakeShareSheet *shares = nullptr;
};

} // namespace

TEST_F(InvoiceDocumentsTest, APdfOpensInTheViewerAndOtherTypesAreSharedFromTheirSheet)
{
    openSheet();
    test::awaitTask(store().downloadInvoiceDocument(invoice(), api::DocumentFileOutputTypes::Pdf));
    const auto request = only("POST", invoiceDocumentsOutgoingBase + "/download-invoice-file");
    // The body is compared as text, so the order of its keys counts too. A PDF is asked for as
    // type 40.
    EXPECT_EQ(request.body, R"({"companyId":"c1","invoiceId":"i1","type":40})");
    const QString name = prefix + "_Gunes_Yapi_Ltd_Sti_GIB2026000000001.pdf";
    EXPECT_EQ(savedFiles(downloads), QStringList {name});
    EXPECT_EQ(navigator().currentRoute(), "/viewer");
    const auto arguments = navigator().arguments().value<ViewerArguments>();
    EXPECT_EQ(arguments.fileName, name);
    EXPECT_EQ(arguments.file, downloads.filePath(name));
    EXPECT_EQ(messages().message(), savedFileMessage(downloads.filePath(name)))
        << "the user is told where the document is";
    // The sheet opened at the start is still there: opening the viewer leaves it alone, while
    // sharing, checked below, closes it.
    EXPECT_EQ(modals().count(), 1) << "the viewer closes nothing";
    EXPECT_TRUE(shares->shares.empty());

    struct Case
    {
        api::DocumentFileOutputTypes type;
        const char *extension;
    };
    // The extension follows the type asked for, as the body is the same in all six cases. Ubl and
    // Xml end in one name, so the second writes over the first, and Excel's name stops at "null"
    // with no extension.
    const Case cases[] = {{api::DocumentFileOutputTypes::Ubl, ".xml"},
                          {api::DocumentFileOutputTypes::Xml, ".xml"},
                          {api::DocumentFileOutputTypes::Html, ".html"},
                          {api::DocumentFileOutputTypes::Image, ".jpg"},
                          {api::DocumentFileOutputTypes::Excel, ""},
                          {api::DocumentFileOutputTypes::Pdf, ".pdf"}};
    for (const auto &c : cases) {
        shares->shares.clear();
        // Starting from exactly one open sheet makes the count of 0 below mean that the share
        // closed it.
        modals().closeAll();
        openSheet();
        // With false as the last argument even the Pdf case goes to the share sheet instead of the
        // viewer.
        test::awaitTask(store().downloadInvoiceDocument(invoice(nullptr), c.type, false));
        ASSERT_EQ(shares->shares.size(), 1u) << c.extension;
        EXPECT_EQ(shares->shares[0].name, prefix + "_Gunes_Yapi_Ltd_Sti_null" + c.extension);
        EXPECT_EQ(shares->shares[0].bytes, "%PDF-1.7 belge");
        EXPECT_EQ(modals().count(), 0) << "the share sheet closes";
    }
    // The same document again replaces the file of its name: no numbered copy beside it.
    const QStringList before = savedFiles(downloads);
    {
        // Other content goes into the file first, so reading the PDF bytes afterwards proves that
        // it was written anew. The inner block closes the file, which flushes "eski" to disk
        // before the download starts.
        QFile stale(downloads.filePath(name));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stale.write("eski");
    }
    test::awaitTask(store().downloadInvoiceDocument(invoice(), api::DocumentFileOutputTypes::Pdf));
    EXPECT_EQ(savedFiles(downloads), before);
    QFile again(downloads.filePath(name));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "%PDF-1.7 belge");
    EXPECT_EQ(navigator().arguments().value<ViewerArguments>().file, downloads.filePath(name));

    // Incoming invoices ask their own endpoint.
    backend.clearRequests();
    // The requests were cleared just above, so the count of 1 belongs to this call alone.
    test::awaitTask(store().downloadInvoiceDocument(invoice("X1", api::InvoiceDirection::Incoming),
                                                    api::DocumentFileOutputTypes::Html));
    EXPECT_EQ(sent("POST", invoiceDocumentsIncomingBase + "/download-invoice-file"), 1u);
}

TEST_F(InvoiceDocumentsTest, ANumberFromOutsideNeverLeavesTheFolder)
{
    // The number tries to climb out of the folder with both kinds of slash. Dots, slashes, colon
    // and star are dropped from "../../..\evil:doc*", which leaves "evildoc".
    test::awaitTask(store().downloadInvoiceDocument(invoice("../../..\\evil:doc*"),
                                                    api::DocumentFileOutputTypes::Ubl, false));
    ASSERT_EQ(savedFiles(downloads).size(), 1u);
    EXPECT_EQ(savedFiles(downloads)[0], prefix + "_Gunes_Yapi_Ltd_Sti_evildoc.xml");
    EXPECT_TRUE(QDir(downloads.path() + "/..").entryList({"*.xml"}, QDir::Files).isEmpty());

    // Without a Downloads folder the file goes into the temporary one.
    knownFolders->downloadsFolder.reset();
    test::awaitTask(
        store().downloadInvoiceDocument(invoice(), api::DocumentFileOutputTypes::Html, false));
    EXPECT_EQ(savedFiles(temporary).size(), 1u);
    // With both folders gone there is nowhere to write, so the task itself fails and the user
    // reads why.
    knownFolders->temporaryFolder.reset();
    EXPECT_TRUE(
        failureOf(store().downloadInvoiceDocument(invoice(), api::DocumentFileOutputTypes::Html)));
    EXPECT_EQ(message(), "The Downloads folder could not be found");
}

TEST_F(InvoiceDocumentsTest, NoBytesOrAFailedRequestWritesNothing)
{
    // An empty body is no failure of the request: the task ends normally, says that the document
    // could not be fetched, and opens no viewer.
    backend.on("POST", invoiceDocumentsOutgoingBase + "/download-invoice-file", bytes(""));
    test::awaitTask(store().downloadInvoiceDocument(invoice(), api::DocumentFileOutputTypes::Pdf));
    EXPECT_EQ(message(), "T:invoice_couldnt_retrieve_document");
    EXPECT_TRUE(savedFiles(downloads).isEmpty());
    EXPECT_EQ(navigator().currentRoute(), "/home");

    // The first message is closed so that the check below reads the one of the refused request.
    // Unlike the empty body, a 400 makes the task fail.
    snackbars().closeAll();
    backend.onJson("POST", invoiceDocumentsOutgoingBase + "/download-invoice-file",
                   test::refusedJson, 400);
    EXPECT_TRUE(
        failureOf(store().downloadInvoiceDocument(invoice(), api::DocumentFileOutputTypes::Pdf)));
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_TRUE(savedFiles(downloads).isEmpty());
}

// A document in an encoding the client did not ask for is no document: nothing is saved, the
// older file of its name stays as it was, no copy is left beside it and the user is told of a
// bad answer. A gzip answer padded with zeros is saved as its decoded bytes.
TEST_F(InvoiceDocumentsTest, ADocumentInAnEncodingItCannotReadIsNeverSaved)
{
    const std::string document = "%PDF-1.7 belge";
    const std::string gzipped = test::PacedAnswerServer::compressed(document, "gzip");
    // The header alone sets some cases apart: "br" and "x-squeeze" carry the plain PDF bytes, so
    // code that ignored the header would save a good looking file and fail here. The two gzip
    // cases differ only in what follows the stream: "<html>" is refused, 64 zero bytes are
    // accepted.
    const struct
    {
        const char *name;
        QByteArray encoding;
        std::string body;
        bool saved;
    } cases[] = {
        {"zstd", "zstd", "\x28\xb5\x2f\xfd" + document, false},
        {"br", "br", document, false},
        {"an unknown encoding", "x-squeeze", document, false},
        {"gzip with garbage after it", "gzip", gzipped + "<html>", false},
        {"gzip padded with zeros", "gzip", gzipped + std::string(64, '\0'), true},
        {"identity", "identity", document, true},
        {"none", "none", document, true},
        {"None", "None", document, true},
    };
    const QString name = prefix + "_Gunes_Yapi_Ltd_Sti_GIB2026000000001.pdf";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages().reset();
        shares->shares.clear();
        {
            // The older file is written again for each case, since a saved case before it may have
            // left the document there. It also means the file can be opened below whatever the
            // outcome.
            QFile older(downloads.filePath(name));
            ASSERT_TRUE(older.open(QIODevice::WriteOnly | QIODevice::Truncate));
            older.write("eski");
        }
        FakeBackend::Reply reply = bytes(QByteArray::fromStdString(c.body));
        reply.headers = {{"Content-Encoding", c.encoding}};
        backend.on("POST", invoiceDocumentsOutgoingBase + "/download-invoice-file", reply);
        const std::optional<QString> failure = failureOf(
            store().downloadInvoiceDocument(invoice(), api::DocumentFileOutputTypes::Pdf, false));
        QFile file(downloads.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.saved ? QByteArray::fromStdString(document) : "eski");
        // One file of one name: neither a numbered copy nor a partial download may stay beside it.
        EXPECT_EQ(savedFiles(downloads), QStringList {name});
        EXPECT_TRUE(savedFiles(temporary).isEmpty());
        if (c.saved) {
            EXPECT_FALSE(failure);
            ASSERT_EQ(shares->shares.size(), 1u);
            EXPECT_EQ(shares->shares[0].bytes, QByteArray::fromStdString(document));
        } else {
            // The failure reaches the caller and the user alike, with the same text.
            EXPECT_EQ(failure, "T:generic_network_error");
            EXPECT_EQ(message(), "T:generic_network_error");
            EXPECT_TRUE(shares->shares.empty());
        }
    }
}

TEST_F(InvoiceDocumentsTest, ADraftPreviewIsNamedByWhatTheAnswerIs)
{
    // A preview is asked for as type 40, the PDF type, yet the answer here is HTML. The name takes
    // its extension from the answer's bytes, and the issue date stands where a download has the
    // document number.
    test::awaitTask(store().previewDraftInvoice(invoice()));
    const auto request = only("GET", invoiceDocumentsOutgoingBase + "/draft-invoice-as-stream");
    EXPECT_EQ(queryOf(request), (QStringList {"Type=40", "CompanyId=c1", "InvoiceId=i1"}));
    // An HTML answer is shared from its saved copy: it is not saved a second time.
    const QString html = prefix + "_Gunes_Yapi_Ltd_Sti_05_Mart_2026.html";
    ASSERT_EQ(shares->shares.size(), 1u);
    EXPECT_EQ(shares->shares[0].name, html);
    EXPECT_EQ(shares->shares[0].savedPath, downloads.filePath(html));
    EXPECT_EQ(navigator().currentRoute(), "/home") << "a preview never opens the viewer";

    backend.on("GET", invoiceDocumentsIncomingBase + "/draft-invoice-as-stream", bytes("%PDF-1.4"));
    // Neither name nor date is set: the name part is left out and the date reads "null", which
    // gives the prefix and "_null.pdf".
    api::InvoiceDtoBuilder undated;
    undated.setId("i2").setDirection(api::InvoiceDirection::Incoming);
    test::awaitTask(store().previewDraftInvoice(undated.build()));
    ASSERT_EQ(shares->shares.size(), 2u);
    EXPECT_EQ(shares->shares[1].name, prefix + "_null.pdf");
    EXPECT_TRUE(QFile::exists(downloads.filePath(prefix + "_null.pdf")));
    EXPECT_EQ(navigator().currentRoute(), "/home");

    backend.on("GET", invoiceDocumentsIncomingBase + "/draft-invoice-as-stream", bytes(""));
    test::awaitTask(store().previewDraftInvoice(undated.build()));
    EXPECT_EQ(message(), "T:invoice_couldnt_retrieve_document");
    // Still the two shares from before: the empty answer added none.
    EXPECT_EQ(shares->shares.size(), 2u);
}

TEST_F(InvoiceDocumentsTest, TheDocumentLinkOpensAsAQrCode)
{
    const QString path = invoiceDocumentsOutgoingBase + "/invoice-svc-document-link";
    backend.onJson("GET", path, test::dataJson(R"({"content":"https://belge.example/i1"})"));
    // The sheet is open beforehand so that the count of 0 below shows it was closed on the way to
    // the QR page.
    openSheet();
    test::awaitTask(store().showInvoiceDocumentQr(invoice()));
    EXPECT_EQ(queryOf(only("GET", path)),
              (QStringList {"Type=40", "CompanyId=c1", "InvoiceId=i1"}));
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(navigator().currentRoute(), "/qr-viewer");
    EXPECT_EQ(navigator().arguments().value<QrViewerArguments>().link, "https://belge.example/i1");

    // Back to the home page first, or the route left from the first half would hide whether the
    // second call opened anything.
    navigator().pushNamedAndRemoveAll("/home");
    // An answer without content is passed over quietly: no page and no message.
    backend.onJson("GET", path, test::dataJson("{}"));
    test::awaitTask(store().showInvoiceDocumentQr(invoice()));
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_FALSE(snackbars().isVisible());
}
