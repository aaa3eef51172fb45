/*
 * Tests how documents are shown and shared: the choice of the share way, HTML prepared for
 * display, QR codes, PDF rendering and the viewer pages. A page test pushes a route with its
 * arguments and then loads the page, whose QML text names no arguments, so the push has to come
 * first. Taps on the page end in fakes for the share sheet, the clipboard and the URL launcher,
 * which record what they were given. The fakes are owned by process-wide slots that TearDown
 * empties; the tests keep only raw pointers to them.
 */
#include "platform/Clipboard.h"
#include "platform/ShareSheet.h"
#include "platform/UrlLauncher.h"
#include "tests/ui_kit/KitQmlFixture.h"
#include "ui_kit/documents/DocumentViewers.h"
#include "ui_kit/documents/PdfPageItem.h"
#include "ui_kit/documents/QrCodeItem.h"
#include "ui_kit/documents/ViewerArguments.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFormat>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// Each optional goes into the invoice as it is, so a missing draft flag stays missing and can be
// tested apart from false.
api::InvoiceDto invoiceOf(std::optional<api::InvoiceScenarios> scenario, std::optional<bool> draft,
                          std::optional<std::string> docNo = {})
{
    return api::InvoiceDtoBuilder()
        .setScenario(scenario)
        .setIsDraft(draft)
        .setDocNo(std::move(docNo))
        .build();
}

} // namespace

// A paper invoice goes to the sheet unless its draft flag is true; a missing flag counts as no
// draft. If the invoice has no scenario, that of the archive entry decides. Paper without an
// invoice shares nothing, and the other cases share the file.
TEST(DocumentShareWay, OnlyAPaperInvoiceThatIsNoDraftGoesThroughTheInvoiceShareSheet)
{
    const auto archived = [](api::InvoiceScenarios scenario) {
        return api::InvoiceUblDtoBuilder().setEttn("e0").setInvoiceScenario(scenario).build();
    };
    struct Case
    {
        const char *name;
        std::optional<api::InvoiceDto> invoice;
        std::optional<api::InvoiceUblDto> archiveInvoice;
        DocumentShareWay way;
    };
    const Case cases[] = {
        {"paper, not a draft",
         invoiceOf(api::InvoiceScenarios::Paper, false),
         {},
         DocumentShareWay::InvoiceShareSheet},
        {"paper, draft flag missing",
         invoiceOf(api::InvoiceScenarios::Paper, {}),
         {},
         DocumentShareWay::InvoiceShareSheet},
        {"paper draft",
         invoiceOf(api::InvoiceScenarios::Paper, true),
         {},
         DocumentShareWay::ShareFile},
        {"e-archive",
         invoiceOf(api::InvoiceScenarios::EArsiv, false),
         {},
         DocumentShareWay::ShareFile},
        {"no invoice", std::nullopt, {}, DocumentShareWay::ShareFile},
        // The share sheet needs the invoice, which a paper archive entry does not carry.
        {"a paper archive entry", std::nullopt, archived(api::InvoiceScenarios::Paper),
         DocumentShareWay::Nothing},
        {"an e-archive archive entry", std::nullopt, archived(api::InvoiceScenarios::EArsiv),
         DocumentShareWay::ShareFile},
        {"an invoice without a scenario, archived on paper", invoiceOf({}, false),
         archived(api::InvoiceScenarios::Paper), DocumentShareWay::InvoiceShareSheet},
    };
    // Fresh arguments for each case, so nothing carries over from the one before. File and name
    // stay unset: the way is chosen without them.
    for (const Case &c : cases) {
        ViewerArguments arguments;
        arguments.invoice = c.invoice;
        arguments.archiveInvoice = c.archiveInvoice;
        EXPECT_EQ(documentShareWay(arguments), c.way) << c.name;
    }
}

TEST(DocumentHtml, ShowsTheDocumentWithoutWhatItCouldRunOrFetch)
{
    // The inline picture and the link must survive: the picture brings its own bytes, and a link
    // fetches nothing until it is followed, whereas a remote picture or frame would be fetched
    // just by showing the text.
    const QString shown = documentHtmlForDisplay(
        "<p onclick=\"steal()\">Fatura <b>1</b></p><script>alert(1)</script>"
        "<img src=\"https://tracker.example/p.gif\"><img src=\"data:image/png;base64,AAAA\">"
        "<iframe src=\"https://x.example\"></iframe><a href=\"https://brantel.example\">link</a>");
    EXPECT_TRUE(shown.contains("Fatura"));
    EXPECT_FALSE(shown.contains("script"));
    EXPECT_FALSE(shown.contains("onclick"));
    EXPECT_FALSE(shown.contains("tracker.example"));
    EXPECT_FALSE(shown.contains("iframe"));
    EXPECT_TRUE(shown.contains("data:image/png;base64,AAAA"));
    EXPECT_TRUE(shown.contains("href=\"https://brantel.example\""));
}

namespace {

// A document that notes each resource it is asked for while it reads and lays out a text.
class NotingDocument final : public QTextDocument
{
public:
    QStringList asked;

protected:
    // QTextDocument asks here for a resource it does not hold. The empty answer replaces the usual
    // loading, so nothing is read from disk or network and only the name is kept.
    QVariant loadResource(int, const QUrl &name) override
    {
        asked.push_back(name.toString());
        return {};
    }
};

// The resources a text names that are not inline data, as the rich text reader finds them.
QStringList outsideResources(const QString &html)
{
    NotingDocument document;
    document.setHtml(html);
    // Pictures are asked for during layout, so a width is set and the size requested to force one;
    // the size itself is not used.
    document.setTextWidth(400);
    static_cast<void>(document.size());
    QStringList outside;
    // A picture named in a format, such as a background, need not be asked for during layout, so
    // the formats are searched as well. A name may be listed twice, which does no harm because the
    // callers only look at whether the list is empty.
    for (const QTextFormat &format : document.allFormats()) {
        for (int property : {QTextFormat::ImageName, QTextFormat::BackgroundImageUrl}) {
            if (format.hasProperty(property))
                document.asked.push_back(format.stringProperty(property));
        }
    }
    // An inline picture carries its bytes in its name and needs nothing from outside, so names
    // that start with data: are dropped.
    for (const QString &name : std::as_const(document.asked)) {
        if (!name.startsWith(QLatin1String("data:")))
            outside.push_back(name);
    }
    return outside;
}

} // namespace

// Each way a rich text names a picture from elsewhere: the shown text names none of them and
// keeps its words; a text that names none is shown as it came.
TEST(DocumentHtml, KeepsNoPictureFromElsewhereInAnyWayItIsNamed)
{
    // The shapes name a picture by attribute, inline style, style sheet, character reference
    // (&#104; is the letter h), a second src, an unclosed tag, and local or relative names. In the
    // shape with a title, src=data:x is only title text; the real source follows it, so a plain
    // search for those words would take the wrong one.
    const char *shapes[] = {
        "<p>Metin</p><img src=\"http://127.0.0.1:9/a.png\">",
        "<table background=\"http://127.0.0.1:9/a.png\"><tr><td>Metin</td></tr></table>",
        "<table><tr><td background=\"http://127.0.0.1:9/a.png\">Metin</td></tr></table>",
        "<html><body background=\"http://127.0.0.1:9/a.png\"><p>Metin</p></body></html>",
        "<p style=\"background-image: url(http://127.0.0.1:9/a.png)\">Metin</p>",
        "<p style=\"background: url('http://127.0.0.1:9/a.png')\">Metin</p>",
        "<style>p { background-image: url(http://127.0.0.1:9/a.png) }</style><p>Metin</p>",
        "<style>@import url(http://127.0.0.1:9/a.css);</style><p>Metin</p>",
        "<p>Metin</p><img title=\" src=data:x\" src=\"http://127.0.0.1:9/a.png\">",
        "<p>Metin</p><img src=\"data:image/png;base64,AAAA\" src=\"http://127.0.0.1:9/a.png\">",
        "<p>Metin</p><img src=\"&#104;ttp://127.0.0.1:9/a.png\">",
        "<p>Metin</p><IMG SRC = http://127.0.0.1:9/a.png",
        "<p>Metin</p><img src=\"file:///dev/zero\">",
        "<p>Metin</p><img src=\"a.png\">",
    };
    for (const char *shape : shapes) {
        const QString html = QString::fromUtf8(shape);
        // Shows first that the rich text reader does find an outside name in this shape; without
        // that, the check on the shown text could pass while proving nothing.
        ASSERT_FALSE(outsideResources(html).isEmpty()) << "names a picture: " << shape;
        const QString shown = documentHtmlForDisplay(html);
        EXPECT_EQ(outsideResources(shown), QStringList()) << shape;
        // An empty result would also name no picture, so the words are read back to show that the
        // text itself was kept.
        QTextDocument read;
        read.setHtml(shown);
        EXPECT_TRUE(read.toPlainText().contains(QLatin1String("Metin"))) << shape;
    }
    const QString plain = QStringLiteral(
        "<h1>Başlık</h1><p>Metin <b>kalın</b> <a href=\"https://brantel.example\">bağ</a></p>"
        "<img src=\"data:image/png;base64,AAAA\">");
    // Equal to the last character: a text with nothing to remove must not come back rewritten, and
    // its link and inline picture stay.
    EXPECT_EQ(documentHtmlForDisplay(plain), plain);
}

TEST(QrCode, EncodesALinkWithItsPositionMarkersAndRefusesNothing)
{
    const auto matrix = encodeQr("https://brantel.example/p/ABC123");
    ASSERT_TRUE(matrix.has_value());
    // The smallest QR code has 21 modules a side. Position markers are 7 by 7 and sit in three
    // corners, so (6, 6) is the innermost module of the first one, (size - 1, 0) lies in another,
    // and the corner opposite the first has none.
    EXPECT_GE(matrix->size, 21);
    EXPECT_TRUE(matrix->isDark(0, 0));
    EXPECT_TRUE(matrix->isFinder(6, 6));
    EXPECT_TRUE(matrix->isFinder(matrix->size - 1, 0));
    EXPECT_FALSE(matrix->isFinder(matrix->size - 1, matrix->size - 1));
    // An empty text gives no matrix at all, not one of size zero.
    EXPECT_FALSE(encodeQr({}).has_value());
}

namespace {

// Adds to the QML fixture a recording share sheet, the routes of the viewer pages and helpers that
// write small documents into the fixture's directory.
class ViewersTest : public test::KitQmlFixture
{
protected:
    void SetUp() override
    {
        KitQmlFixture::SetUp();
        // The pages' more buttons share the 1 s window of every throttled icon button.
        passThrottles();
        // The raw pointer is taken before the move, as the unique_ptr is empty afterwards.
        auto sheet = std::make_unique<FakeShareSheet>();
        shares = sheet.get();
        setShareSheet(std::move(sheet));
        // The routes that the tests push have to be listed here. With /home at the bottom, a
        // viewer is pushed on top of a page, not onto an empty stack.
        navigator().setRoutes({{"/home", {}},
                               {"/viewer", {}},
                               {"/qr-viewer", {}},
                               {"/html-viewer", {}},
                               {"/divd-pdf-viewer", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
    }
    // The base class tears down first, while the fakes are still in place for whatever it runs.
    // Clipboard and launcher are reset after each test, although only some tests replace them.
    void TearDown() override
    {
        KitQmlFixture::TearDown();
        setShareSheet(nullptr);
        useClipboard(nullptr);
        useUrlLauncher(nullptr);
    }

    // The page count is part of the file name, so documents of different lengths do not overwrite
    // each other within a test.
    QString writePdf(int pages = 1)
    {
        const QString path = dir.filePath(QStringLiteral("document_%1.pdf").arg(pages));
        QPdfWriter writer(path);
        QPainter painter(&writer);
        // The writer starts out on its first page, so newPage is called only from the second page
        // on; a call for page 0 would leave a blank page in front.
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            // Enough on each page that drawing it takes a moment.
            for (int line = 0; line < 60; ++line)
                painter.drawText(100, 150 + line * 160,
                                 QStringLiteral("Fatura %1 satır %2").arg(page).arg(line));
        }
        // Ending the painter completes the PDF, so the file can be read by the time its path is
        // returned.
        painter.end();
        return path;
    }

    QString writePng()
    {
        const QString path = dir.filePath("document.png");
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path);
        return path;
    }

    // Qt PDF renders on its own thread; a view is left only once its page is drawn.
    void waitForPdf(QQuickItem *view)
    {
        QObject *document = pdfDocumentOf(view);
        ASSERT_NE(document, nullptr);
        // Waits for exactly one page, so this helper suits only documents written with the default
        // page count.
        ASSERT_TRUE(test::waitUntil([&] { return document->property("pageCount").toInt() == 1; }));
        settle();
    }

    // Gives null for a view that was not found, so that waitForPdf can fail with an assertion.
    QObject *pdfDocumentOf(QQuickItem *view)
    {
        return view ? view->property("document").value<QObject *>() : nullptr;
    }

    // Owned by the share sheet slot, and valid from SetUp until TearDown empties that slot.
    FakeShareSheet *shares = nullptr;
};

} // namespace

// A paper draft is shared as a file. On disk the file is called document_1.pdf, so the shared name
// can only come from the arguments, and the leading %PDF shows that the file's bytes were handed
// over.
TEST_F(ViewersTest, ViewerShowsTheWrittenPdfAndSharesItUnderItsName)
{
    ViewerArguments arguments;
    arguments.file = writePdf();
    arguments.fileName = "BRN_2024_1.pdf";
    arguments.invoice = invoiceOf(api::InvoiceScenarios::Paper, true);
    navigator().pushNamed("/viewer", QVariant::fromValue(arguments));
    load(QStringLiteral("ViewerPage { anchors.fill: parent }\n"));
    waitForPdf(find("pdfView"));
    tap("topBarMore");
    ASSERT_EQ(shares->shares.size(), 1u);
    EXPECT_EQ(shares->shares[0].name, "BRN_2024_1.pdf");
    EXPECT_TRUE(shares->shares[0].bytes.startsWith("%PDF"));
}

TEST_F(ViewersTest, ASavedCopyThatCannotBeShownIsNamedAsSavedNotAsAFailure)
{
    // The fake fails both times, so only the saved path makes the difference: with the copy in
    // place the message says that the document was saved, while gone.pdf was never written and
    // leaves the plain failure.
    shares->answer = ShareSheet::Outcome::Failed;
    const QString saved = writePdf();
    EXPECT_FALSE(shareFiles("%PDF-1.4", "BRN_2024_1.pdf", saved));
    EXPECT_EQ(snackbars().message(), "folder_not_opened_document_saved")
        << "the folder that could not be opened is named, and the copy in it";
    EXPECT_FALSE(shareFiles("%PDF-1.4", "BRN_2024_1.pdf", dir.filePath("gone.pdf")));
    EXPECT_EQ(snackbars().message(), "share_failed");
}

TEST_F(ViewersTest, ViewerOfAPaperInvoiceOpensTheInvoiceShareSheetWithTheFile)
{
    QString sharedThroughSheet;
    // The file arguments may be null. The word none would mark a call without them, whereas an
    // empty text means that the sheet was not called.
    serviceLocator().get<DocumentViewers>().setInvoiceShareSheet(
        [&](const api::InvoiceDto &, const ViewerArguments *file) {
            sharedThroughSheet = file ? file->fileName : QStringLiteral("none");
        });
    ViewerArguments arguments;
    arguments.file = writePdf();
    arguments.fileName = "paper.pdf";
    // The draft flag is what separates this invoice from the paper draft that is shared as a file.
    arguments.invoice = invoiceOf(api::InvoiceScenarios::Paper, false);
    navigator().pushNamed("/viewer", QVariant::fromValue(arguments));
    load(QStringLiteral("ViewerPage { anchors.fill: parent }\n"));
    waitForPdf(find("pdfView"));
    tap("topBarMore");
    EXPECT_EQ(sharedThroughSheet, "paper.pdf");
    EXPECT_TRUE(shares->shares.empty());

    // A paper archive entry comes without its invoice, which the sheet needs: nothing is shared.
    sharedThroughSheet.clear();
    ViewerArguments archived;
    archived.file = arguments.file;
    archived.fileName = "archived.pdf";
    archived.archiveInvoice = api::InvoiceUblDtoBuilder()
                                  .setEttn("e0")
                                  .setInvoiceScenario(api::InvoiceScenarios::Paper)
                                  .build();
    // Calls the service directly, without a page: the outcome depends on the arguments, and here
    // neither way of sharing may be used.
    serviceLocator().get<DocumentViewers>().shareDocument(QVariant::fromValue(archived));
    EXPECT_TRUE(sharedThroughSheet.isEmpty());
    EXPECT_TRUE(shares->shares.empty());
}

// Previews open and close the viewer often: going away while its pages still render leaves
// nothing behind that a render could reach, and a viewer left open draws every page.
TEST_F(ViewersTest, AViewerClosedWhilePagesRenderLeavesNothingBehind)
{
    // Eight filled pages give the renderer work that is still going on when the viewer is closed.
    ViewerArguments arguments;
    arguments.file = writePdf(8);
    arguments.fileName = "long.pdf";
    navigator().pushNamed("/viewer", QVariant::fromValue(arguments));
    // The Loader creates and destroys the page through its active property, so the viewer can come
    // and go many times in one scene.
    load(QStringLiteral("Loader { objectName: \"viewerLoader\"; anchors.fill: parent\n"
                        "  sourceComponent: Component { ViewerPage {} } }\n"));
    QQuickItem *loader = find("viewerLoader");
    ASSERT_NE(loader, nullptr);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        loader->setProperty("active", true);
        // The first page's render has started; the viewer goes at once.
        ASSERT_NE(find("pdfPage_0"), nullptr);
        loader->setProperty("active", false);
        // Deferred deletion happens only when its events are delivered. Sending them here destroys
        // the page at once, while a render may still be running, instead of at some later turn of
        // the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opened and closed in one go, before a page was even laid out.
    for (int round = 0; round < 4; ++round) {
        loader->setProperty("active", true);
        loader->setProperty("active", false);
    }
    // A static count, so it can be read although the page items are gone. It is waited for because
    // renders end on their own time.
    EXPECT_TRUE(test::waitUntil([] { return PdfPageItem::rendersInFlight() == 0; }));

    loader->setProperty("active", true);
    QQuickItem *pages = find("pdfView");
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(
        test::waitUntil([&] { return pdfDocumentOf(pages)->property("pageCount").toInt() == 8; }));
    // After all the early closings a viewer that stays open must still get its first page drawn.
    QQuickItem *first = find("pdfPage_0");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return first->property("rendered").toBool(); }));
    // The whole window goes while the later pages render.
    view.reset();
    // This time the pages went with the window while the loader was still active, a different way
    // of destruction from the one above, and the count must reach zero here too.
    EXPECT_TRUE(test::waitUntil([] { return PdfPageItem::rendersInFlight() == 0; }));
}

TEST(PdfPage, RendersAPageAtTheWidthAskedAndNothingOfWhatItCannotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("two.pdf");
    {
        // The inner scope destroys the painter and then the writer, so the file is complete before
        // it is read.
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.drawText(100, 100, "1");
        writer.newPage();
        painter.drawText(100, 100, "2");
    }
    // Pages count from 0, so 1 is the second page of this file and 2 is already past its end.
    const QImage page = PdfPageItem::renderPage(path, 1, 300);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width(), 300);
    // The width is met exactly and the height follows from the page: QPdfWriter starts with
    // portrait A4, which at 300 wide is about 424 high.
    EXPECT_GT(page.height(), 300) << "a portrait page keeps its shape";
    EXPECT_TRUE(PdfPageItem::renderPage(path, 2, 300).isNull()) << "no such page";
    EXPECT_TRUE(PdfPageItem::renderPage(dir.filePath("missing.pdf"), 0, 300).isNull());
    QFile garbage(dir.filePath("garbage.pdf"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // Begins like a PDF but has no valid body, so the file opens and then cannot be parsed. Like
    // the missing page and the missing file, it must give a null image.
    garbage.write("%PDF-1.7 not really");
    // Closing writes the buffered bytes to disk; before that, the renderer could find an empty
    // file.
    garbage.close();
    EXPECT_TRUE(PdfPageItem::renderPage(garbage.fileName(), 0, 300).isNull());
}

// Here the route's argument is a plain text, not a ViewerArguments, and the page treats it as a
// link: the link is shared as text with a subject.
TEST_F(ViewersTest, LinkViewerSharesTheLinkAsText)
{
    navigator().pushNamed("/viewer", QStringLiteral("https://brantel.example/d/1"));
    load(QStringLiteral("ViewerPage { anchors.fill: parent }\n"));
    EXPECT_EQ(find("webLinkText")->property("text").toString(), "https://brantel.example/d/1");
    tap("topBarMore");
    ASSERT_EQ(shares->shares.size(), 1u);
    EXPECT_EQ(shares->shares[0].text, "https://brantel.example/d/1");
    EXPECT_EQ(shares->shares[0].subject, "share_document");
}

TEST_F(ViewersTest, TaxOfficeViewerShowsAPictureOrAPdf)
{
    DivdDocumentArguments picture {writePng(), "Bildirim", {}, FileTypes::png};
    navigator().pushNamed("/divd-pdf-viewer", QVariant::fromValue(picture));
    load(QStringLiteral("DivdPdfViewerPage { anchors.fill: parent }\n"));
    QQuickItem *image = find("documentImage");
    ASSERT_NE(image, nullptr);
    // 1 is Image.Ready, and a QML picture may reach it some time after the page is loaded.
    EXPECT_TRUE(test::waitUntil([&] { return image->property("status").toInt() == 1; }))
        << "the picture is ready";
    EXPECT_FALSE(isShown("pdfView"));
    EXPECT_EQ(find("topBarTitle")->property("text").toString(), "Bildirim");

    // A second page in the same test. The picture was never shared, so the single share counted
    // below belongs to the PDF, under the name given in its arguments.
    DivdDocumentArguments pdf {writePdf(), "Beyan", {}, FileTypes::pdf};
    navigator().pushNamed("/divd-pdf-viewer", QVariant::fromValue(pdf));
    load(QStringLiteral("DivdPdfViewerPage { anchors.fill: parent }\n"));
    waitForPdf(find("pdfView"));
    tap("topBarMore");
    ASSERT_EQ(shares->shares.size(), 1u);
    EXPECT_EQ(shares->shares[0].name, "Beyan");
}

TEST_F(ViewersTest, HtmlViewerShowsTheDocumentWithoutScriptsAndOpensLinksOutside)
{
    auto fake = std::make_unique<FakeUrlLauncher>();
    FakeUrlLauncher *launcher = fake.get();
    useUrlLauncher(std::move(fake));
    navigator().pushNamed("/html-viewer",
                          QStringLiteral("<h1>Fatura</h1><script>alert(1)</script>"));
    load(QStringLiteral("HtmlViewerPage { anchors.fill: parent }\n"));
    QQuickItem *document = find("htmlDocument");
    const QString text = document->property("text").toString();
    EXPECT_TRUE(text.contains("<h1>Fatura</h1>"));
    EXPECT_FALSE(text.contains("alert"));
    // Invoking a signal emits it. The document contains no link to tap, so the address that
    // reaches the launcher can only be the one passed here.
    QMetaObject::invokeMethod(document, "linkActivated",
                              Q_ARG(QString, QStringLiteral("https://brantel.example/a")));
    EXPECT_EQ(launcher->openedUrls(), QList<QUrl> {QUrl("https://brantel.example/a")});
}

TEST_F(ViewersTest, QrPageShowsTheCodeAndBothCopyWaysCopyTheLink)
{
    auto fake = std::make_unique<FakeClipboard>();
    FakeClipboard *copied = fake.get();
    useClipboard(std::move(fake));
    // The invoice has no document number, so the heading falls back to a dash.
    QrViewerArguments arguments {invoiceOf(api::InvoiceScenarios::EArsiv, false),
                                 "https://b.example/q"};
    navigator().pushNamed("/qr-viewer", QVariant::fromValue(arguments));
    load(QStringLiteral("QrViewerPage { anchors.fill: parent }\n"));
    EXPECT_EQ(find("qrHeading")->property("text").toString(), "-") << "no document number";
    EXPECT_GT(find("qrCode")->property("moduleCount").toInt(), 0);
    tap("qrShareRow");
    EXPECT_EQ(snackbars().message(), "qr_share_link_copied");
    // Both ways of copying show the same message, so the first one is closed before the second
    // tap; otherwise the last check could pass on the old message.
    snackbars().closeAll();
    // The link card lies below the fold of the test window; the tap scrolls to it.
    passThrottles();
    tap("qrCopyButton");
    // The link appears twice, once for the row and once for the button.
    EXPECT_EQ(copied->copiedTexts(), (QStringList {"https://b.example/q", "https://b.example/q"}));
    EXPECT_EQ(snackbars().message(), "qr_share_link_copied");
}
