#pragma once

#include "api/records/despatch/DespatchDto.h"
#include "ui_kit/modals/MenuEntry.h"

#include <vector>

namespace brantel {

// The entries of a despatch row's action sheet in their order, each greyed where the
// despatch's status does not allow it. An entry's action names the step the sheet runs.

// "edit", "delete", "preview" (draft rendering), "previewDocument", "previewReceipt", "sign",
// "reject", "rematch", "confirm", "import", "details".
std::vector<MenuEntry> incomingDespatchRowMenuEntries(const api::DespatchDto &despatch);
// "edit", "preview" (draft rendering), "previewDocument", "previewInvoice", "sign", "delete",
// "send", "setAsDraft", "previewReceipt", "processReceipt", "share", "repeat", "details".
std::vector<MenuEntry> outgoingDespatchRowMenuEntries(const api::DespatchDto &despatch);

// The document-type sheet of an outgoing despatch's "share": its action is the wire number of
// the output type (UBL, HTML, PDF, image).
std::vector<MenuEntry> despatchShareEntries();

} // namespace brantel
