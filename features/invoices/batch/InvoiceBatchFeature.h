#pragma once

namespace brantel {

class FeatureRegistry;

// The signing of several drafts ("DraftInvoices" in QML) and the quick actions on the invoices
// of one status ("QuickInvoiceActions", "QuickInvoiceQuery"), with their pages.
void registerInvoiceBatch(FeatureRegistry &registry);

} // namespace brantel
