#include "features/definitions/DefinitionsFeature.h"

#include "features/definitions/DefinitionStore.h"
#include "platform/FeatureRegistry.h"

namespace brantel {

void registerDefinitionsFeature(FeatureRegistry &registry,
                                std::function<const CompanyContext &()> company)
{
    registry.lazy<DefinitionStore>(
        [company = std::move(company)] { return std::make_unique<DefinitionStore>(company()); });
}

} // namespace brantel
