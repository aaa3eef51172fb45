#pragma once

namespace brantel {

class FeatureRegistry;

// Banks, branches, bank and cash accounts and the receipts that move money through them:
// the bank and cash stores.
void registerFinanceFeature(FeatureRegistry &registry);

} // namespace brantel
