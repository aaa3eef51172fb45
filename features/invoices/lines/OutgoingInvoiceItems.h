#pragma once

namespace brantel {

class FeatureRegistry;

// The line editor's QML face: the items step, the item sheet with its form, the totals panel
// and the tax and pricing sheets reach the line editor as the singleton "InvoiceItems".
void registerOutgoingInvoiceItems(FeatureRegistry &registry);

} // namespace brantel
