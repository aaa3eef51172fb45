#pragma once

namespace brantel {

class FeatureRegistry;

// The UBL archive's view models ("InvoiceArchive" and "InvoiceArchiveFiles" in QML), its
// pages, and the settings entry that loads the archive's periods before it opens them.
void registerInvoiceArchives(FeatureRegistry &registry);

} // namespace brantel
