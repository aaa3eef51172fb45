#include "features/acts/ActsFeature.h"

#include "features/acts/ActAddressViewModel.h"
#include "features/acts/ActContactViewModel.h"
#include "features/acts/ActListScreenModel.h"
#include "features/acts/ActMergeViewModel.h"
#include "features/acts/ActQueryStore.h"
#include "features/acts/ActStore.h"
#include "features/acts/ActTransactionsViewModel.h"
#include "features/acts/ActViewModel.h"
#include "features/acts/QuickActViewModel.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/home/HomeEntries.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ActionRunner.h"
#include "shell/ForgetWhen.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

namespace {

// The company form's lookup: what the registry and the e-invoice user list say of the number.
QCoro::Task<TaxPayerFill> taxPayerFillOf(ActStore &store, std::string number)
{
    const bool latest = co_await store.getTaxPayer(std::move(number));
    TaxPayerFill fill;
    // A lookup begun since holds the store: this one found nothing it can tell.
    if (!latest)
        co_return fill;
    fill.found = store.isEitherGibUserOrTaxPayer();
    fill.title = store.taxPayerOrGibTitle();
    fill.fullName = store.taxPayerOrGibFullName();
    fill.name = store.taxPayerOrGibName();
    fill.surname = store.taxPayerOrGibSurname();
    const auto &taxPayer = store.taxPayer();
    if (taxPayer && taxPayer->taxOfficeName())
        fill.taxOfficeName = QString::fromStdString(*taxPayer->taxOfficeName());
    co_return fill;
}

} // namespace

QUrl actsQmlUrl(ActsQml file)
{
    switch (file) {
    case ActsQml::ActMergeConfirmDialog:
        return actsQmlUrl(QStringLiteral("ActMergeConfirmDialog.qml"));
    case ActsQml::ActMergePicker:
        return actsQmlUrl(QStringLiteral("ActMergePicker.qml"));
    case ActsQml::ActMergeScreen:
        return actsQmlUrl(QStringLiteral("ActMergeScreen.qml"));
    case ActsQml::QuickActSheet:
        return actsQmlUrl(QStringLiteral("QuickActSheet.qml"));
    }
    return {};
}

void registerActsFeature(FeatureRegistry &registry)
{
    registry.eager<ActStore>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<ActStore>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(),
            []() -> DefinitionStore & { return serviceLocator().get<DefinitionStore>(); });
    });
    registry.eager<ActQueryStore>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<ActQueryStore>(
            locator.get<ApiClient>(), locator.get<CompanyStore>(), locator.get<ActStore>());
    });
    registry.lazy<ActAddressViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<ActAddressViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<DefinitionStore>());
    });
    registry.lazy<ActViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<ActViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<ActStore>(), locator.get<ActQueryStore>(),
            locator.get<CompanyStore>(), locator.get<AppSettingsStore>(),
            locator.get<DefinitionStore>(), locator.get<ActAddressViewModel>());
    });
    registry.lazy<ActContactViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<ActContactViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<DefinitionStore>());
    });
    registry.lazy<ActTransactionsViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<ActTransactionsViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<ActQueryStore>());
    });
    registry.lazy<ActMergeViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<ActMergeViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<ActQueryStore>());
    });
    registry.lazy<QuickActViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<QuickActViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<AppSettingsStore>(),
            locator.get<DefinitionStore>(), locator.get<ActStore>());
    });
    registry.whenReady([](ServiceLocator &locator) {
        forgetWhen<ActAddressViewModel, ActViewModel, ActContactViewModel, ActTransactionsViewModel,
                   ActMergeViewModel, QuickActViewModel>(locator, locator.get<CompanyStore>(),
                                                         &CompanyStore::companyLeft);
        locator.get<CompanyStore>().setTaxPayerLookup([&locator](std::string number) {
            return taxPayerFillOf(locator.get<ActStore>(), std::move(number));
        });
        // Home shows the act list as its act tab, whose button opens the form for a new act.
        locator.get<HomeEntries>().setActTab(actsQmlUrl(QStringLiteral("ActListScreen.qml")), [] {
            serviceLocator().get<ActViewModel>().openNew();
        });
        // Confirming the missing invoice address opens the address form for a new invoice
        // address of that act, its type locked.
        locator.get<ActStore>().setOpenInvoiceAddressForm([](api::ActDto act) {
            ActAddressViewModel &addresses = serviceLocator().get<ActAddressViewModel>();
            runAction(serviceLocator().get<MessageStore>(),
                      addresses.openFormForActAddress(std::move(act), true));
        });
    });
    registry.qmlTypes([] {
        const char *uri = "Brantel.Acts";
        // A page helper the engine owns, over the act stores.
        qmlRegisterSingletonType<ActListScreenModel>(
            uri, 1, 0, "ActList", [](QQmlEngine *, QJSEngine *) -> QObject * {
                return makeActListScreenModel(serviceLocator());
            });
        registerLocatorSingleton<ActViewModel>(uri, "ActForms");
        qmlRegisterUncreatableType<forms::ActForm>(uri, 1, 0, "ActForm",
                                                   QStringLiteral("given by a view model"));
        registerLocatorSingleton<ActAddressViewModel>(uri, "ActAddresses");
        registerLocatorSingleton<ActContactViewModel>(uri, "ActContacts");
        registerLocatorSingleton<ActTransactionsViewModel>(uri, "ActTransactions");
        registerLocatorSingleton<ActMergeViewModel>(uri, "ActMerge");
        registerLocatorSingleton<QuickActViewModel>(uri, "QuickActs");
    });
    registry.route(QStringLiteral("/act-list"), actsQmlUrl(QStringLiteral("ActListPage.qml")));
    registry.route(QStringLiteral("/act-form"), actsQmlUrl(QStringLiteral("ActFormPage.qml")));
    registry.route(QStringLiteral("/act-address-list"),
                   actsQmlUrl(QStringLiteral("ActAddressListPage.qml")));
    registry.route(QStringLiteral("/act-address-form"),
                   actsQmlUrl(QStringLiteral("ActAddressFormPage.qml")));
    registry.route(QStringLiteral("/act-contact-list"),
                   actsQmlUrl(QStringLiteral("ActContactListPage.qml")));
    registry.route(QStringLiteral("/act-contact-form"),
                   actsQmlUrl(QStringLiteral("ActContactFormPage.qml")));
    registry.route(QStringLiteral("/quick-act-form"),
                   actsQmlUrl(QStringLiteral("QuickActFormPage.qml")));
    registry.route(QStringLiteral("/act-trans-list"),
                   actsQmlUrl(QStringLiteral("ActTransListPage.qml")));
}

} // namespace brantel
