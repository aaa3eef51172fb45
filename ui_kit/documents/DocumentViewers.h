#pragma once

#include "ui_kit/documents/ViewerArguments.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace brantel {

// Passes bytes on under a file name through the platform's share sheet; a failure shows its
// message, a cancelled share nothing. True when the bytes were shared. The saved path names
// the copy the caller wrote already (the share then does not save them again), or is empty.
bool shareFiles(const QByteArray &bytes, const QString &fileName, const QString &savedPath = {});

// Drops what a document from an outside sender could run or fetch when it is shown: scripts,
// frames, objects, event handler attributes, and every picture and background from anywhere
// but the document itself (data URIs).
QString documentHtmlForDisplay(const QString &html);

// The actions of the document viewers. The invoice feature installs the invoice share sheet
// and the document download.
class MessageStore;

class DocumentViewers final : public QObject
{
    Q_OBJECT
public:
    using InvoiceShareSheet
        = std::function<void(const api::InvoiceDto &invoice, const ViewerArguments *sharedFile)>;
    using InvoiceAction = std::function<void(const api::InvoiceDto &invoice)>;

    explicit DocumentViewers(MessageStore &messages, QObject *parent = nullptr)
        : QObject(parent)
        , m_messages(messages)
    {
    }

    // Given the viewer's arguments, its PDF entry shares that file; without them (the QR page)
    // the sheet leaves out its QR entry.
    void setInvoiceShareSheet(InvoiceShareSheet show) { m_showShareSheet = std::move(show); }
    void setDocumentDownload(InvoiceAction download) { m_download = std::move(download); }

    Q_INVOKABLE void shareDocument(const QVariant &viewerArguments);
    Q_INVOKABLE void shareFile(const QString &path, const QString &name);
    Q_INVOKABLE void shareDivdDocument(const QVariant &argument);
    Q_INVOKABLE void shareLink(const QString &link);
    Q_INVOKABLE void copyLink(const QString &link);
    Q_INVOKABLE void openExternally(const QString &link);
    Q_INVOKABLE void preview(const QVariant &qrArguments);
    Q_INVOKABLE void shareInvoice(const QVariant &qrArguments);
    Q_INVOKABLE QString htmlForDisplay(const QString &html) const;
    // What the viewer pages read of their route arguments.
    Q_INVOKABLE bool isLink(const QVariant &argument) const;
    Q_INVOKABLE QUrl documentUrl(const QVariant &argument) const;
    Q_INVOKABLE QString documentName(const QVariant &argument) const;
    Q_INVOKABLE bool isPdf(const QVariant &argument) const;
    Q_INVOKABLE QString qrLink(const QVariant &argument) const;
    Q_INVOKABLE QString qrHeading(const QVariant &argument) const;
    // The route argument of "/html-viewer": a text, none read as empty.
    Q_INVOKABLE QString htmlArgument(const QVariant &argument) const;

private:
    MessageStore &m_messages;
    InvoiceShareSheet m_showShareSheet;
    InvoiceAction m_download;
};

} // namespace brantel
