#pragma once

#include "api/records/invoice/InvoiceSchemaDto.h"
#include "api/records/invoice/OutgoingInvoiceCreateDto.h"

#include <QDateTime>

namespace brantel {

// A new outgoing draft holding a copy of the schema's header: its scenario and type, note,
// currency with the stored rate and document-number template, dated now. The draft is a copy,
// so editing it never changes the schema.
api::OutgoingInvoiceCreateDtoBuilder outgoingDraftFromSchema(const api::InvoiceSchemaDto &schema,
                                                             const QDateTime &now);

} // namespace brantel
