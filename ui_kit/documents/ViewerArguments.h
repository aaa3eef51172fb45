#pragma once

#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceUblDto.h"
#include "ui_kit/AppEnums.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace brantel {

// What "/viewer" opens: a written document and the invoice or archive entry it belongs to.
struct ViewerArguments
{
    Q_GADGET
    Q_PROPERTY(QString file MEMBER file)
    Q_PROPERTY(QUrl fileUrl READ fileUrl)
    Q_PROPERTY(QString fileName MEMBER fileName)
    Q_PROPERTY(QString savedPath MEMBER savedPath)
public:
    QString file;
    QString fileName;
    std::optional<api::InvoiceDto> invoice;
    std::optional<api::InvoiceUblDto> archiveInvoice;
    QString savedPath;

    QUrl fileUrl() const { return QUrl::fromLocalFile(file); }
};

// What "/qr-viewer" opens: an invoice and its public link.
struct QrViewerArguments
{
    Q_GADGET
    Q_PROPERTY(QString link MEMBER link)
    Q_PROPERTY(QString heading READ heading)
public:
    std::optional<api::InvoiceDto> invoice;
    QString link;

    // The invoice's number, or "-" without one.
    QString heading() const;
};

// What "/divd-pdf-viewer" opens: a tax-office document, a PDF or a picture.
struct DivdDocumentArguments
{
    Q_GADGET
    Q_PROPERTY(QString file MEMBER file)
    Q_PROPERTY(QUrl fileUrl READ fileUrl)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(bool isPdf READ isPdf)
public:
    QString file;
    QString name;
    QString path;
    FileTypes kind = FileTypes::pdf;

    QUrl fileUrl() const { return QUrl::fromLocalFile(file); }
    bool isPdf() const { return kind == FileTypes::pdf; }
};

// How the viewer's share button passes its document on.
enum class DocumentShareWay { InvoiceShareSheet, ShareFile, Nothing };

// A paper invoice that is not a draft goes through the invoice share sheet, which needs the
// invoice: a paper archive entry without it is not shared. Everything else shares the file.
DocumentShareWay documentShareWay(const ViewerArguments &arguments);

} // namespace brantel

Q_DECLARE_METATYPE(brantel::ViewerArguments)
Q_DECLARE_METATYPE(brantel::QrViewerArguments)
Q_DECLARE_METATYPE(brantel::DivdDocumentArguments)
