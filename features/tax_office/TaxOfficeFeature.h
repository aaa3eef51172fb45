#pragma once

namespace brantel {

class FeatureRegistry;

// The digital tax office: the gateway's client, the tax office session with the company's
// stored accounts, and the home's debt summary and notice counts.
void registerTaxOfficeFeature(FeatureRegistry &registry);

} // namespace brantel
