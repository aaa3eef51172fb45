#include "features/tax_office/TaxOfficeFeature.h"

#include "features/company/CompanyStore.h"
#include "features/session/AuthStore.h"
#include "features/tax_office/DivdAppViewModel.h"
#include "features/tax_office/DivdAuthViewModel.h"
#include "features/tax_office/DivdNoticeViewModel.h"
#include "features/tax_office/DivdOtherNoticeViewModel.h"
#include "features/tax_office/portal_client/PortalClient.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

void registerTaxOfficeFeature(FeatureRegistry &registry)
{
    // The gateway's one client, made on first use and kept for the process.
    registry.infrastructure<portal::PortalClient>();
    registry.lazy<DivdAuthViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<DivdAuthViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<Navigator>(),
            locator.get<ModalStack>(), locator.get<CompanyStore>(),
            locator.get<portal::PortalClient>());
    });
    registry.lazy<DivdAppViewModel>([] {
        return std::make_unique<DivdAppViewModel>(serviceLocator().get<DivdAuthViewModel>());
    });
    registry.lazy<DivdNoticeViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<DivdNoticeViewModel>(locator.get<DivdAuthViewModel>(),
                                                     locator.get<MessageStore>(),
                                                     locator.get<Navigator>());
    });
    registry.lazy<DivdOtherNoticeViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<DivdOtherNoticeViewModel>(locator.get<DivdAuthViewModel>(),
                                                          locator.get<MessageStore>(),
                                                          locator.get<Navigator>());
    });
    // The app's logout first ends the tax office session, while the token is still held; a
    // session never opened needs nothing.
    registry.whenReady([](ServiceLocator &locator) {
        locator.get<AuthStore>().addBeforeLogoutStep([&locator]() -> QCoro::Task<> {
            if (locator.isMade<DivdAuthViewModel>())
                return locator.get<DivdAuthViewModel>().endForAppLogout();
            return []() -> QCoro::Task<> { co_return; }();
        });
    });
}

} // namespace brantel
