#pragma once

#include <functional>

namespace brantel {

class CompanyContext;
class CurrencySymbols;
class DefinitionStore;
class FeatureRegistry;

// Keeps the amount element's currency symbols equal to the store's currencies.
void publishCurrencySymbols(DefinitionStore &store, CurrencySymbols &symbols);

// The shared reference data, scoped to the company the handed-in context names.
void registerDefinitionsFeature(FeatureRegistry &registry,
                                std::function<const CompanyContext &()> company);

} // namespace brantel
