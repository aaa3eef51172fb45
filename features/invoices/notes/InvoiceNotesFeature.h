#pragma once

namespace brantel {

class FeatureRegistry;

// The company's invoice notes ("InvoiceNotes" in QML), the note picker of the invoice forms
// ("QuickInvoiceNotes") and the note pages.
void registerInvoiceNotes(FeatureRegistry &registry);

} // namespace brantel
