#pragma once

namespace brantel {

class FeatureRegistry;

// E-despatch notes: the despatch store, the provider import and their QML types.
void registerDespatchFeature(FeatureRegistry &registry);

} // namespace brantel
