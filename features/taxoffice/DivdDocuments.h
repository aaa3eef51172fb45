#pragma once

#include "ui_kit/documents/ViewerArguments.h"

#include <QString>

#include <optional>

namespace brantel {

class ActionPage;
class KnownFolders;
class MessageStore;
class Navigator;

// Every character a file name may not hold (separators and control characters included)
// becomes "_", so that a name from the gateway keeps the file directly in its folder.
QString cleanDivdFileName(QString name);

// An e-notice's document name: ".imz" becomes ".pdf", then the name is cleaned.
QString divdDocumentFileName(const std::optional<QString> &name);

// Writes a gateway document (Base64, none for no bytes) to the Downloads folder under the
// cleaned name (an older copy keeps its file), and opens it on "/divd-pdf-viewer" over `page`,
// the page it was asked for on: only while that page is on top, so that a page the user went to
// meanwhile stays on top (the saved message names the file). A document that is no Base64 or
// cannot be written is shown and raised as shown; nothing opens then.
void saveAndOpenDivdDocument(const KnownFolders &folders, MessageStore &messages,
                             Navigator &navigator, const ActionPage &page, const QString &fileName,
                             const std::optional<QString> &base64, FileTypes kind);

// A notice's date as the gateway writes it ("dd/MM/yyyy", maybe with " HH:mm" or " HH:mm:ss")
// in the app's date forms: "dd MMMM yyyy", with " | HH:mm" when a time is given. A text that does
// not read shows as it came; none shows nothing.
QString noticeDateText(const std::optional<QString> &text);

// Now in the gateway's form of a notice's reading date ("dd/MM/yyyy") or time (with " HH:mm"):
// the read mark of a notice whose document was opened here, until the list is read again.
QString gatewayReadingTime(bool withTime);

} // namespace brantel
