#include "features/taxoffice/TaxOfficeFeature.h"

#include "features/company/CompanyStore.h"
#include "features/company/SettingsViewModel.h"
#include "features/definitions/DefinitionStore.h"
#include "features/home/HomeEntries.h"
#include "features/session/AuthStore.h"
#include "features/taxoffice/DivdAppViewModel.h"
#include "features/taxoffice/DivdAuthViewModel.h"
#include "features/taxoffice/DivdHome.h"
#include "features/taxoffice/DivdInvoicePages.h"
#include "features/taxoffice/DivdInvoiceViewModel.h"
#include "features/taxoffice/DivdLoginForm.h"
#include "features/taxoffice/DivdNoticeViewModel.h"
#include "features/taxoffice/DivdOtherNoticeViewModel.h"
#include "features/taxoffice/portal_client/PortalClient.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

#include <QQmlEngine>

namespace brantel {

QUrl taxOfficeQmlUrl(TaxOfficeQml file)
{
    switch (file) {
    case TaxOfficeQml::DivdLoginSheet:
        return taxOfficeQmlUrl(QStringLiteral("DivdLoginSheet.qml"));
    }
    return {};
}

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
    registry.lazy<DivdInvoiceViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<DivdInvoiceViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<CompanyStore>(),
            locator.get<DefinitionStore>(), locator.get<DivdAuthViewModel>());
    });
    registry.lazy<DivdInvoicePages>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<DivdInvoicePages>(
            locator.get<DivdInvoiceViewModel>(), locator.get<DivdAuthViewModel>(),
            locator.get<DefinitionStore>(), locator.get<MessageStore>(), locator.get<Navigator>(),
            locator.get<ModalStack>());
    });
    registry.qmlTypes([] {
        const char *uri = "Brantel.TaxOffice";
        registerLocatorSingleton<DivdAuthViewModel>(uri, "DivdAuth");
        registerLocatorSingleton<DivdAppViewModel>(uri, "DivdApp");
        registerLocatorSingleton<DivdNoticeViewModel>(uri, "DivdNotices");
        registerLocatorSingleton<DivdOtherNoticeViewModel>(uri, "DivdOtherNotices");
        registerLocatorSingleton<DivdInvoicePages>(uri, "DivdInvoices");
        // The states of the home page and of its login form, made with each of them.
        qmlRegisterType<DivdLoginForm>(uri, 1, 0, "DivdLoginFormState");
        qmlRegisterType<DivdHome>(uri, 1, 0, "DivdHomeState");
    });
    registry.route(QStringLiteral("/divd-app-screen"),
                   taxOfficeQmlUrl(QStringLiteral("DivdAppPage.qml")));
    registry.route(QStringLiteral("/divd-notice-screen"),
                   taxOfficeQmlUrl(QStringLiteral("DivdNoticePage.qml")));
    registry.route(QStringLiteral("/divd-other-notice-screen"),
                   taxOfficeQmlUrl(QStringLiteral("DivdOtherNoticePage.qml")));
    registry.route(QStringLiteral("/divd-account-invoice"),
                   taxOfficeQmlUrl(QStringLiteral("DivdAccountInvoicePage.qml")));
    registry.route(QStringLiteral("/divd-invoice"),
                   taxOfficeQmlUrl(QStringLiteral("DivdInvoicePage.qml")));
    // The app's logout first ends the tax office session, while the token is still held; a
    // session never opened needs nothing.
    registry.whenReady([](ServiceLocator &locator) {
        // The settings list's entry prepares the login before the home opens.
        locator.get<SettingsOpeners>().setOpener(QStringLiteral("/divd-app-screen"), [] {
            serviceLocator().get<DivdAuthViewModel>().open();
        });
        // Home's incoming entry: the session's invoice page, or the login in a sheet first.
        locator.get<HomeEntries>().setOpener(QStringLiteral("/divd-invoice"), [] {
            DivdInvoicePages &pages = serviceLocator().get<DivdInvoicePages>();
            runAction(serviceLocator().get<MessageStore>(), pages.openFromAppHome());
        });
        locator.get<AuthStore>().addBeforeLogoutStep([&locator]() -> QCoro::Task<> {
            if (locator.isMade<DivdAuthViewModel>())
                return locator.get<DivdAuthViewModel>().endForAppLogout();
            return []() -> QCoro::Task<> { co_return; }();
        });
    });
}

} // namespace brantel
