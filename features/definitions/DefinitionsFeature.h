#pragma once

#include <functional>

namespace brantel {

class CompanyContext;
class FeatureRegistry;

// The shared reference data, scoped to the company the handed-in context names.
void registerDefinitionsFeature(FeatureRegistry &registry,
                                std::function<const CompanyContext &()> company);

} // namespace brantel
