#include "features/definitions/DefinitionsFeature.h"

#include "features/definitions/DefinitionStore.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "shell/MessageStore.h"

namespace brantel {

void registerDefinitionsFeature(FeatureRegistry &registry,
                                std::function<const CompanyContext &()> company)
{
    registry.lazy<DefinitionStore>([company = std::move(company)] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<DefinitionStore>(locator.get<ApiClient>(),
                                                 locator.get<MessageStore>(), company());
    });
}

} // namespace brantel
