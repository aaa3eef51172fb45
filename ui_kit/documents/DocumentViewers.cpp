/*
 * Prepares document HTML for display and passes documents, links and invoices on to the share
 * sheet, the clipboard or the callbacks that are set. Pages hand their arguments over as
 * QVariants, and the type inside decides what happens: an argument of another type is ignored or
 * gets an empty answer. A saved file goes through shareFile, which reads it, to shareFiles, which
 * shares it and reports a failure. HTML is first stripped of active tags by pattern, then read by
 * a document that loads nothing, and rebuilt only if it names resources from elsewhere.
 */
#include "ui_kit/documents/DocumentViewers.h"

#include "platform/Clipboard.h"
#include "platform/KitLocale.h"
#include "platform/ServiceLocator.h"
#include "platform/ShareSheet.h"
#include "platform/UrlLauncher.h"
#include "shell/MessageStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <iterator>
#include <vector>

namespace brantel {

bool shareFiles(const QByteArray &bytes, const QString &fileName, const QString &savedPath)
{
    // Only a completed share gives true. A cancelled one gives false without a message, as the
    // user chose it; a failed one is reported below, so callers need not report it again.
    switch (shareSheet().shareFile(bytes, fileName, savedPath)) {
    case ShareSheet::Outcome::Shared:
        return true;
    case ShareSheet::Outcome::Cancelled:
        return false;
    case ShareSheet::Outcome::Failed:
        break;
    }
    // The saved copy is there even when nothing could show it: the user is told which folder
    // could not be opened and that the copy lies in it.
    MessageStore &messages = serviceLocator().get<MessageStore>();
    if (!savedPath.isEmpty() && QFile::exists(savedPath))
        messages.showInfo(
            KitLocale::translate(QStringLiteral("folder_not_opened_document_saved"))
                .replace(QStringLiteral("@FOLDER"),
                         QDir::toNativeSeparators(QFileInfo(savedPath).absolutePath())));
    else
        messages.showError(KitLocale::translate(QStringLiteral("share_failed")));
    return false;
}

namespace {

bool isInlineResource(const QString &name)
{
    // Whatever does not start with "data:" counts as outside, a relative name or a local path
    // included.
    return name.trimmed().startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

// A document that loads nothing while it reads a text and lays it out: the pictures and style
// sheets the text names stay names, noted here.
class UnloadedResourcesDocument final : public QTextDocument
{
public:
    // Set once and never cleared, so each text needs a new document to be tested.
    bool namedOutside = false;

protected:
    QVariant loadResource(int, const QUrl &name) override
    {
        // The invalid value returned means that the resource was not found. Inline data gets the
        // same answer but leaves the flag alone.
        namedOutside = namedOutside || !isInlineResource(name.toString());
        return {};
    }
};

// The names a read document still holds: pictures and backgrounds.
constexpr int resourceProperties[] = {QTextFormat::ImageName, QTextFormat::BackgroundImageUrl};

bool holdsOutsideResource(const QTextDocument &document)
{
    // A name can be stored in a format without loadResource being asked for it, so the flag alone
    // would miss it; namesOutside joins both tests.
    const QList<QTextFormat> formats = document.allFormats();
    return std::any_of(formats.begin(), formats.end(), [](const QTextFormat &format) {
        return std::any_of(std::begin(resourceProperties), std::end(resourceProperties),
                           [&format](int property) {
                               return format.hasProperty(property)
                                   && !isInlineResource(format.stringProperty(property));
                           });
    });
}

template<class Format> Format withoutOutsideBackground(Format format)
{
    // Inline backgrounds stay. The format is a copy, so a caller must set the result back for it
    // to take effect.
    if (format.hasProperty(QTextFormat::BackgroundImageUrl)
        && !isInlineResource(format.stringProperty(QTextFormat::BackgroundImageUrl)))
        format.clearProperty(QTextFormat::BackgroundImageUrl);
    return format;
}

// Takes out of the read document every picture and background that is not inline data.
void dropOutsideResources(QTextDocument &document)
{
    // Walks the frame tree with a list instead of recursion. Tables are frames too, but their
    // cells carry formats of their own and are visited one by one. A merged cell comes up once for
    // each place it spans, and the later visits change nothing.
    std::vector<QTextFrame *> frames {document.rootFrame()};
    while (!frames.empty()) {
        QTextFrame *frame = frames.back();
        frames.pop_back();
        frame->setFrameFormat(withoutOutsideBackground(frame->frameFormat()));
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column < table->columns(); ++column) {
                    QTextTableCell cell = table->cellAt(row, column);
                    cell.setFormat(withoutOutsideBackground(cell.format()));
                }
            }
        }
        const QList<QTextFrame *> children = frame->childFrames();
        frames.insert(frames.end(), children.begin(), children.end());
    }
    // Noted first and changed after, as a change moves the blocks and fragments a walk is on;
    // pictures go last, from the end, so that one taken out moves none still to go.
    struct Span
    {
        int position;
        int length;
        QTextCharFormat format;
    };
    std::vector<Span> pictures;
    std::vector<Span> backgrounds;
    std::vector<int> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        blocks.push_back(block.position());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            Span span {fragment.position(), fragment.length(), format};
            // A picture from elsewhere is taken out whole, so its background needs no separate
            // entry. An inline picture stays and can still land in the second list.
            if (format.isImageFormat() && !isInlineResource(format.toImageFormat().name()))
                pictures.push_back(span);
            else if (format.hasProperty(QTextFormat::BackgroundImageUrl))
                backgrounds.push_back(span);
        }
    }
    QTextCursor cursor(&document);
    // Setting formats changes no text length, so the positions noted for backgrounds and pictures
    // still hold after this loop and the next.
    for (int position : blocks) {
        cursor.setPosition(position);
        cursor.setBlockFormat(withoutOutsideBackground(cursor.blockFormat()));
        cursor.setBlockCharFormat(withoutOutsideBackground(cursor.blockCharFormat()));
    }
    for (const Span &span : backgrounds) {
        cursor.setPosition(span.position);
        cursor.setPosition(span.position + span.length, QTextCursor::KeepAnchor);
        // Sets the whole format instead of merging it: a merge only adds or overwrites properties
        // and could not take the background away.
        cursor.setCharFormat(withoutOutsideBackground(span.format));
    }
    // With pictures of length 1 at 4 and 9, taking out 9 first leaves 4 right; the other way
    // round, the second would have moved to 8.
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

} // namespace

QString documentHtmlForDisplay(const QString &html)
{
    using Re = QRegularExpression;
    // Removes an element together with its content, up to the nearest closing tag of the same
    // name, across line breaks.
    static const Re blocks(
        QStringLiteral(R"(<(script|iframe|object|embed|frame|frameset|applet)\b.*?</\1\s*>)"),
        Re::CaseInsensitiveOption | Re::DotMatchesEverythingOption);
    // Takes the tags left without a closing partner and those that have none, such as link and
    // meta. It must run after the pattern above: with the opening script tag already gone, the
    // script's content would stay behind as text.
    static const Re lone(
        QStringLiteral(R"(<(script|iframe|object|embed|frame|applet|link|meta|base)\b[^>]*>)"),
        Re::CaseInsensitiveOption);
    // The value may stand in double quotes, in single quotes or bare, where it ends at a blank or
    // ">".
    static const Re handlers(QStringLiteral(R"(\s+on[a-z]+\s*=\s*("[^"]*"|'[^']*'|[^\s>]+))"),
                             Re::CaseInsensitiveOption);
    QString text = html;
    text.remove(blocks);
    text.remove(lone);
    text.remove(handlers);
    // What the text names is found as the rich text reader itself reads it, however it is
    // written (an attribute, a style, a background of the page, a table or a cell): pictures
    // from elsewhere would be fetched unbounded and tell the sender that the text was read. A
    // text that names none is shown as it came; one that does is shown as read, without them.
    const auto namesOutside = [](const QString &html) {
        UnloadedResourcesDocument document;
        document.setHtml(html);
        return document.namedOutside || holdsOutsideResource(document);
    };
    if (!namesOutside(text))
        return text;
    UnloadedResourcesDocument document;
    document.setHtml(text);
    dropOutsideResources(document);
    const QString shown = QTextDocumentFragment(&document).toHtml();
    // The rebuilt HTML is read and tested again. If it still names something outside, only the
    // plain text is shown, escaped before the line breaks become tags, since escaping afterwards
    // would turn those tags into visible text.
    if (namesOutside(shown))
        return document.toPlainText().toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
    return shown;
}

void DocumentViewers::shareDocument(const QVariant &viewerArguments)
{
    if (!viewerArguments.canConvert<ViewerArguments>())
        return;
    const auto arguments = viewerArguments.value<ViewerArguments>();
    const DocumentShareWay way = documentShareWay(arguments);
    if (way == DocumentShareWay::Nothing)
        return;
    // Without a callback for the sheet, an invoice document is shared as a plain file. The
    // callback gets a pointer to a local variable, so it may use the arguments only until it
    // returns.
    if (way == DocumentShareWay::InvoiceShareSheet && m_showShareSheet) {
        m_showShareSheet(*arguments.invoice, &arguments);
        return;
    }
    shareFile(arguments.file, arguments.fileName);
}

void DocumentViewers::shareDivdDocument(const QVariant &argument)
{
    if (!argument.canConvert<DivdDocumentArguments>())
        return;
    const auto document = argument.value<DivdDocumentArguments>();
    shareFile(document.file, document.name);
}

void DocumentViewers::shareFile(const QString &path, const QString &name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_messages.showError(KitLocale::translate(QStringLiteral("share_failed")));
        return;
    }
    // The path goes along as the saved copy, so that a failure message can name its folder.
    shareFiles(file.readAll(), name, path);
}

void DocumentViewers::shareLink(const QString &link)
{
    // A cancelled share stays silent, as in shareFiles.
    if (shareSheet().shareText(link, KitLocale::translate(QStringLiteral("share_document")))
        == ShareSheet::Outcome::Failed)
        m_messages.showError(KitLocale::translate(QStringLiteral("share_failed")));
}

void DocumentViewers::copyLink(const QString &link)
{
    // The clipboard refuses an empty link, and then nothing is said.
    if (link.isEmpty() || !clipboard().setText(link))
        return;
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("qr_share_link_copied")));
}

void DocumentViewers::openExternally(const QString &link)
{
    if (!link.isEmpty())
        openLink(QUrl(link));
}

void DocumentViewers::preview(const QVariant &qrArguments)
{
    // A variant of another type yields default-made arguments here instead of an error.
    const auto arguments = qrArguments.value<QrViewerArguments>();
    if (arguments.invoice && m_download)
        m_download(*arguments.invoice);
}

void DocumentViewers::shareInvoice(const QVariant &qrArguments)
{
    const auto arguments = qrArguments.value<QrViewerArguments>();
    // The null pointer marks a share that does not come from an open document viewer, unlike the
    // call in shareDocument.
    if (arguments.invoice && m_showShareSheet)
        m_showShareSheet(*arguments.invoice, nullptr);
}

QString DocumentViewers::htmlForDisplay(const QString &html) const
{
    return documentHtmlForDisplay(html);
}

bool DocumentViewers::isLink(const QVariant &argument) const
{
    // Tests the exact type, because canConvert would also accept a number, which converts to a
    // string.
    return argument.typeId() == QMetaType::QString;
}

QUrl DocumentViewers::documentUrl(const QVariant &argument) const
{
    if (argument.canConvert<ViewerArguments>())
        return argument.value<ViewerArguments>().fileUrl();
    if (argument.canConvert<DivdDocumentArguments>())
        return argument.value<DivdDocumentArguments>().fileUrl();
    return {};
}

QString DocumentViewers::documentName(const QVariant &argument) const
{
    if (argument.canConvert<DivdDocumentArguments>())
        return argument.value<DivdDocumentArguments>().name;
    return {};
}

bool DocumentViewers::isPdf(const QVariant &argument) const
{
    return argument.canConvert<DivdDocumentArguments>()
        && argument.value<DivdDocumentArguments>().isPdf();
}

QString DocumentViewers::qrLink(const QVariant &argument) const
{
    return argument.canConvert<QrViewerArguments>() ? argument.value<QrViewerArguments>().link
                                                    : QString();
}

QString DocumentViewers::qrHeading(const QVariant &argument) const
{
    // The dash stands in when the argument is of another type.
    return argument.canConvert<QrViewerArguments>() ? argument.value<QrViewerArguments>().heading()
                                                    : QStringLiteral("-");
}

QString DocumentViewers::htmlArgument(const QVariant &argument) const
{
    return argument.typeId() == QMetaType::QString ? argument.toString() : QString();
}

} // namespace brantel
