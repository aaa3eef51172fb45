#pragma once

#include "ui_kit/documents/ViewerArguments.h"

#include <QString>

#include <optional>

namespace brantel {

class KnownFolders;
class MessageStore;
class Navigator;

// Every character a file name may not hold (separators and control characters included)
// becomes "_", so that a name from the gateway keeps the file directly in its folder.
QString cleanDivdFileName(QString name);

// An e-notice's document name: ".imz" becomes ".pdf", then the name is cleaned.
QString divdDocumentFileName(const std::optional<QString> &name);

// Writes a gateway document (Base64, none for no bytes) to the Downloads folder under the
// cleaned name, replacing an older copy, and opens it on "/divd-pdf-viewer". A document that is
// no Base64 or cannot be written is shown and raised as shown; nothing opens then.
void saveAndOpenDivdDocument(const KnownFolders &folders, MessageStore &messages,
                             Navigator &navigator, const QString &fileName,
                             const std::optional<QString> &base64, FileTypes kind);

} // namespace brantel
