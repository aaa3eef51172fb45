/*
 * Names, stores and dates the gateway's documents and notices for the pages that show them. The
 * save decodes, writes, reports and navigates in that order, so that neither the saved message nor
 * the viewer speaks of a file that was not written. Failures of decoding and of writing meet in
 * one handler, which logs the technical reason, shows a translated text and raises it as already
 * shown.
 */
#include "features/taxoffice/DivdDocuments.h"

#include "platform/KitLocale.h"
#include "platform/Logger.h"
#include "platform/Navigator.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
#include "ui_kit/documents/DocumentFileError.h"
#include "ui_kit/documents/DocumentFiles.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QDateTime>

namespace brantel {

QString cleanDivdFileName(QString name)
{
    // Characters are swapped one for one, so the length stays: "a/b:c.pdf" becomes "a_b_c.pdf".
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = u'_';
    }
    return name;
}

QString divdDocumentFileName(const std::optional<QString> &name)
{
    // Only lower-case ".imz" is exchanged, wherever it stands: "x/12.imz" turns into "x/12.pdf",
    // then into "x_12.pdf". An absent name gives an empty one.
    return cleanDivdFileName(
        name.value_or(QString()).replace(QStringLiteral(".imz"), QStringLiteral(".pdf")));
}

void saveAndOpenDivdDocument(const KnownFolders &folders, MessageStore &messages,
                             Navigator &navigator, const ActionPage &page, const QString &fileName,
                             const std::optional<QString> &base64, FileTypes kind)
{
    // Without the abort option Qt would skip illegal characters and hand back damaged bytes as a
    // success. An absent text decodes to zero bytes, which is a success and writes an empty file.
    const auto content = QByteArray::fromBase64Encoding(base64.value_or(QString()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QString name = cleanDivdFileName(fileName);
    QString path;
    try {
        // A broken document is not written as if it were one.
        if (!content)
            throw DocumentFileError("The document's content is not Base64");
        path = downloadsFilePath(folders, name);
        writeFileReplacing(path, content.decoded);
    } catch (const DocumentFileError &error) {
        logError(QStringLiteral("A tax office document was not saved: %1").arg(error.what()));
        const QString text = KitLocale::translate(QStringLiteral("divd_document_not_saved"));
        messages.showError(text);
        throw ShownFailure(text);
    }
    messages.showInfo(savedFileMessage(path));
    if (!page.isOnTop())
        return;
    DivdDocumentArguments arguments;
    arguments.file = path;
    arguments.name = name;
    arguments.path = path;
    arguments.kind = kind;
    navigator.pushNamed(QStringLiteral("/divd-pdf-viewer"), QVariant::fromValue(arguments));
}

QString noticeDateText(const std::optional<QString> &text)
{
    const QString given = text.value_or(QString()).trimmed();
    if (given.isEmpty())
        return {};
    for (const QString &format :
         {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy HH:mm")}) {
        // The whole text must fit the format, so "05/03/2024 14:30" fails the first form and reads
        // with the second; a bare date fails both and is tried below.
        const QDateTime at = QDateTime::fromString(given, format);
        if (at.isValid())
            return formatDateTimeLong(at, false);
    }
    const QDate day = QDate::fromString(given, QStringLiteral("dd/MM/yyyy"));
    if (day.isValid())
        return KitLocale::locale().toString(day, QStringLiteral("dd MMMM yyyy"));
    return given;
}

QString gatewayReadingTime(bool withTime)
{
    return QDateTime::currentDateTime().toString(withTime ? QStringLiteral("dd/MM/yyyy HH:mm")
                                                          : QStringLiteral("dd/MM/yyyy"));
}

} // namespace brantel
