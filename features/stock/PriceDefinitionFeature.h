#pragma once

namespace brantel {

class FeatureRegistry;

// The price definitions and their items: their view models, QML types and the routes of
// their list, two-step form and success pages.
void registerPriceDefinitions(FeatureRegistry &registry);

} // namespace brantel
