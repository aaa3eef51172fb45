#pragma once

namespace brantel {

class FeatureRegistry;

// The parts of the outgoing invoice around its draft: the receiver step and its rules, the
// quick receiver form, the document references, the line editor with its tax pickers, and the
// quick invoice actions page. Registered by the invoices feature.
void registerOutgoingInvoiceParts(FeatureRegistry &registry);

} // namespace brantel
