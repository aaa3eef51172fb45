#include "features/taxoffice/DivdDocuments.h"

#include "platform/KitLocale.h"
#include "platform/Logger.h"
#include "platform/Navigator.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
#include "ui_kit/documents/DocumentFileError.h"
#include "ui_kit/documents/DocumentFiles.h"

namespace brantel {

QString cleanDivdFileName(QString name)
{
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = u'_';
    }
    return name;
}

QString divdDocumentFileName(const std::optional<QString> &name)
{
    return cleanDivdFileName(
        name.value_or(QString()).replace(QStringLiteral(".imz"), QStringLiteral(".pdf")));
}

void saveAndOpenDivdDocument(const KnownFolders &folders, MessageStore &messages,
                             Navigator &navigator, const QString &fileName,
                             const std::optional<QString> &base64, FileTypes kind)
{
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
    DivdDocumentArguments arguments;
    arguments.file = path;
    arguments.name = name;
    arguments.path = path;
    arguments.kind = kind;
    navigator.pushNamed(QStringLiteral("/divd-pdf-viewer"), QVariant::fromValue(arguments));
}

} // namespace brantel
