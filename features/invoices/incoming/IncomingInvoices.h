#pragma once

namespace brantel {

class FeatureRegistry;

// The incoming invoice form's view models: the draft and its supplier
// ("IncomingInvoices" in QML) and its lines ("IncomingInvoiceItems").
void registerIncomingInvoices(FeatureRegistry &registry);

} // namespace brantel
