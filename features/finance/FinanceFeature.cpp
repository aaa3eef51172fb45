#include "features/finance/FinanceFeature.h"

#include "features/company/CompanyStore.h"
#include "features/finance/BankStore.h"
#include "features/finance/CashStore.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "shell/MessageStore.h"

namespace brantel {

void registerFinanceFeature(FeatureRegistry &registry)
{
    registry.eager<BankStore>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<BankStore>(locator.get<ApiClient>(), locator.get<MessageStore>(),
                                           locator.get<CompanyStore>());
    });
    registry.eager<CashStore>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<CashStore>(locator.get<ApiClient>(), locator.get<CompanyStore>());
    });
}

} // namespace brantel
