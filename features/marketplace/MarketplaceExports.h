#pragma once

#include "api/records/marketplace/ShippingTemplateExportDto.h"

#include <QObject>

#include <qcoro/qcorotask.h>

namespace brantel {

class KnownFolders;
class MessageStore;
class Navigator;

// Asks for one PDF of the shipping templates through a client of its own (a long export: 420 s,
// the token still travels), saves it in Downloads under the build's prefix and the translated
// name, replacing an earlier one, says where, and opens it in the viewer. False when nothing was
// opened: an answer without bytes, or a file that could not be written (said). A failed request is
// shown and passed on.
QCoro::Task<bool> exportShippingTemplatesPdf(QObject *owner, MessageStore &messages,
                                             Navigator &navigator, const KnownFolders &folders,
                                             api::ShippingTemplateExportDto body);

} // namespace brantel
