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

namespace brantel {

bool shareFiles(const QByteArray &bytes, const QString &fileName, const QString &savedPath)
{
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

QString documentHtmlForDisplay(const QString &html)
{
    using Re = QRegularExpression;
    static const Re blocks(
        QStringLiteral(R"(<(script|iframe|object|embed|frame|frameset|applet)\b.*?</\1\s*>)"),
        Re::CaseInsensitiveOption | Re::DotMatchesEverythingOption);
    static const Re lone(
        QStringLiteral(R"(<(script|iframe|object|embed|frame|applet|link|meta|base)\b[^>]*>)"),
        Re::CaseInsensitiveOption);
    static const Re handlers(QStringLiteral(R"(\s+on[a-z]+\s*=\s*("[^"]*"|'[^']*'|[^\s>]+))"),
                             Re::CaseInsensitiveOption);
    static const Re images(QStringLiteral(R"(<img\b[^>]*>)"), Re::CaseInsensitiveOption);
    static const Re inlineSource(QStringLiteral(R"(\ssrc\s*=\s*["']?\s*data:)"),
                                 Re::CaseInsensitiveOption);
    QString text = html;
    text.remove(blocks);
    text.remove(lone);
    text.remove(handlers);
    // Pictures fetched from elsewhere would tell the sender that the document was opened.
    QString kept;
    qsizetype last = 0;
    for (auto it = images.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        kept += QStringView(text).mid(last, match.capturedStart() - last);
        if (inlineSource.match(match.captured()).hasMatch())
            kept += match.captured();
        last = match.capturedEnd();
    }
    kept += QStringView(text).mid(last);
    return kept;
}

void DocumentViewers::shareDocument(const QVariant &viewerArguments)
{
    if (!viewerArguments.canConvert<ViewerArguments>())
        return;
    const auto arguments = viewerArguments.value<ViewerArguments>();
    const DocumentShareWay way = documentShareWay(arguments);
    if (way == DocumentShareWay::Nothing)
        return;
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
    shareFiles(file.readAll(), name, path);
}

void DocumentViewers::shareLink(const QString &link)
{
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
    const auto arguments = qrArguments.value<QrViewerArguments>();
    if (arguments.invoice && m_download)
        m_download(*arguments.invoice);
}

void DocumentViewers::shareInvoice(const QVariant &qrArguments)
{
    const auto arguments = qrArguments.value<QrViewerArguments>();
    if (arguments.invoice && m_showShareSheet)
        m_showShareSheet(*arguments.invoice, nullptr);
}

QString DocumentViewers::htmlForDisplay(const QString &html) const
{
    return documentHtmlForDisplay(html);
}

bool DocumentViewers::isLink(const QVariant &argument) const
{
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
    return argument.canConvert<QrViewerArguments>() ? argument.value<QrViewerArguments>().heading()
                                                    : QStringLiteral("-");
}

QString DocumentViewers::htmlArgument(const QVariant &argument) const
{
    return argument.typeId() == QMetaType::QString ? argument.toString() : QString();
}

} // namespace brantel
