/*
 * Registers what the company feature offers: its stores and view models, the types and singletons
 * its QML pages use, and the route of each page. The factories capture nothing and ask the service
 * locator for their dependencies when they run, so those have to be obtainable then and not at
 * registration. A page is reached by its route, finds its view model as a singleton of the
 * Brantel.Company module, and through it the stores. One step run when the locator is ready ties
 * the stores and the form view models to login and to the end of the session.
 */
#include "features/company/CompanyFeature.h"

#include "features/company/AddressContactEditor.h"
#include "features/company/AppSettingsPageModel.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyAddressViewModel.h"
#include "features/company/CompanyDocTemplateViewModel.h"
#include "features/company/CompanyStore.h"
#include "features/company/CompanyUserViewModel.h"
#include "features/company/CompanyViewModel.h"
#include "features/company/EInvoiceQuizViewModel.h"
#include "features/company/LiveChat.h"
#include "features/company/SettingsViewModel.h"
#include "features/definitions/DefinitionStore.h"
#include "features/session/AuthStore.h"
#include "features/session/UserStore.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ForgetWhen.h"
#include "shell/MessageStore.h"
#include "shell/ThemeStore.h"
#include "ui_kit/TopBarSources.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

// Maps the sheets that code opens by enum to their files; the pages below pass their file names to
// the text overload directly.
QUrl companyQmlUrl(CompanyQml file)
{
    switch (file) {
    case CompanyQml::ChangeCompanyUserRoleSheet:
        return companyQmlUrl(QStringLiteral("ChangeCompanyUserRoleSheet.qml"));
    case CompanyQml::InviteCompanyUserSheet:
        return companyQmlUrl(QStringLiteral("InviteCompanyUserSheet.qml"));
    }
    // Only a number outside the enum gets here, and it gives an empty URL.
    return {};
}

void registerCompanyFeature(FeatureRegistry &registry)
{
    registry.eager<CompanyStore>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<CompanyStore>(locator.get<ApiClient>(), locator.get<MessageStore>(),
                                              locator.get<TopBarSources>(),
                                              locator.get<ModalStack>());
    });
    // The company store is registered before the settings, so they can be handed it.
    registry.eager<AppSettingsStore>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<AppSettingsStore>(
            locator.get<CompanyStore>(), locator.get<ApiClient>(), locator.get<MessageStore>());
    });
    registry.lazy<EInvoiceQuizViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<EInvoiceQuizViewModel>(locator.get<ApiClient>(),
                                                       locator.get<CompanyStore>());
    });
    // After login the saved company (or one where the user holds a role) becomes current,
    // then its settings load.
    registry.whenReady([](ServiceLocator &locator) {
        AuthStore &auth = locator.get<AuthStore>();
        CompanyStore &companies = locator.get<CompanyStore>();
        AppSettingsStore &settings = locator.get<AppSettingsStore>();
        // The steps hold references to the two stores, which therefore have to live as long as
        // auth can run them.
        auth.addAfterLoginStep([&companies] { return companies.selectSavedCompany(); });
        auth.addAfterLoginStep([&settings] { return settings.load(); });
        // With the store as receiver, Qt drops the connection when either side is destroyed.
        QObject::connect(&auth, &AuthStore::sessionEnded, &companies, &CompanyStore::forgetSession);
        // The forms of the user's companies, whichever is current, end with the session: a
        // switch their own save makes leaves them as they are.
        forgetWhen<CompanyViewModel, CompanyAddressViewModel, CompanyDocTemplateViewModel,
                   CompanyUserViewModel>(locator, auth, &AuthStore::sessionEnded);
    });
    // The second name is the one QML uses. It may differ from the class name, as with CompanyForms
    // for CompanyViewModel below.
    registry.qmlTypes(
        [] { registerLocatorSingleton<CompanyStore>("Brantel.Company", "CompanyStore"); });
    // The path is what callers give the navigator, so renaming one means changing each place that
    // pushes it.
    registry.route(QStringLiteral("/company-switch"),
                   companyQmlUrl(QStringLiteral("CompanySwitchPage.qml")));

    // The company form, registered before the address and template view models.
    registry.lazy<CompanyViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<CompanyViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<DefinitionStore>(),
            locator.get<AppSettingsStore>());
    });

    // The company's addresses and document-number templates.
    registry.lazy<CompanyAddressViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<CompanyAddressViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<DefinitionStore>());
    });
    // Takes no definition store, because the template types are a fixed array in its own source.
    // The arguments follow the constructor's order.
    registry.lazy<CompanyDocTemplateViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<CompanyDocTemplateViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>());
    });
    // Registers the types of the objects that view models hand out as properties, so a page can
    // bind to their fields. QML cannot create them; the last argument is the message shown when a
    // page tries.
    registry.qmlTypes([] {
        const char *uri = "Brantel.Company";
        qmlRegisterUncreatableType<AddressContactEditor>(uri, 1, 0, "AddressContactEditor",
                                                         QStringLiteral("given by a view model"));
        qmlRegisterUncreatableType<forms::AddressForm>(uri, 1, 0, "AddressForm",
                                                       QStringLiteral("given by a view model"));
        qmlRegisterUncreatableType<forms::ContactForm>(uri, 1, 0, "ContactForm",
                                                       QStringLiteral("given by a view model"));
        qmlRegisterUncreatableType<forms::CompanyDetailsForm>(
            uri, 1, 0, "CompanyDetailsForm", QStringLiteral("given by a view model"));
        // The type behind the form property of CompanyDocTemplateViewModel, which owns the object
        // as a member.
        qmlRegisterUncreatableType<forms::DocNoTemplateForm>(
            uri, 1, 0, "DocNoTemplateForm", QStringLiteral("given by a view model"));
        registerLocatorSingleton<CompanyAddressViewModel>(uri, "CompanyAddresses");
        // Pages read rows, form and templateTypes through this name and call its invokable
        // methods, such as reload and submit.
        registerLocatorSingleton<CompanyDocTemplateViewModel>(uri, "CompanyDocTemplates");
    });
    registry.route(QStringLiteral("/company-address-list"),
                   companyQmlUrl(QStringLiteral("CompanyAddressListPage.qml")));
    registry.route(QStringLiteral("/company-address-form"),
                   companyQmlUrl(QStringLiteral("CompanyAddressFormPage.qml")));
    // This path and the form's below are repeated as constants in CompanyDocTemplateViewModel.cpp,
    // which pushes them; both places have to change together.
    registry.route(QStringLiteral("/company-doc-template-list"),
                   companyQmlUrl(QStringLiteral("CompanyDocTemplateListPage.qml")));
    registry.route(QStringLiteral("/company-doc-template-form"),
                   companyQmlUrl(QStringLiteral("CompanyDocTemplateFormPage.qml")));

    // The users of a company and their roles.
    registry.lazy<CompanyUserViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<CompanyUserViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<UserStore>());
    });
    registry.qmlTypes(
        [] { registerLocatorSingleton<CompanyUserViewModel>("Brantel.Company", "CompanyUsers"); });
    registry.route(QStringLiteral("/company-users"),
                   companyQmlUrl(QStringLiteral("CompanyUsersPage.qml")));

    // The e-invoice registration questions and request, beside the registration status.
    registry.qmlTypes(
        [] { registerLocatorSingleton<EInvoiceQuizViewModel>("Brantel.Company", "EInvoiceQuiz"); });
    registry.route(QStringLiteral("/e-invoice-quiz"),
                   companyQmlUrl(QStringLiteral("EInvoiceQuizPage.qml")));

    // The settings index and the support page's live chat.
    registry.infrastructure<SettingsOpeners>();
    registry.lazy<SettingsViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        auto viewModel = std::make_unique<SettingsViewModel>(
            locator.get<Navigator>(), locator.get<MessageStore>(), locator.get<DefinitionStore>(),
            locator.get<ThemeStore>());
        // Handed over after construction and by plain pointer, so the openers stay with the
        // locator and have to outlive the view model's use of them.
        viewModel->setOpeners(&locator.get<SettingsOpeners>());
        return viewModel;
    });
    registry.qmlTypes([] {
        registerLocatorSingleton<SettingsViewModel>("Brantel.Company", "Settings");
        // A page helper of the engine's own, not a service of the app.
        qmlRegisterSingletonType<LiveChat>(
            "Brantel.Company", 1, 0, "LiveChat", [](QQmlEngine *, QJSEngine *) -> QObject * {
                // The QML engine takes ownership of what this callback returns, which is why it is
                // a plain new without a parent. The company store it refers to stays with the
                // locator.
                return new LiveChat(serviceLocator().get<CompanyStore>());
            });
    });
    registry.route(QStringLiteral("/settings"), companyQmlUrl(QStringLiteral("SettingsPage.qml")));
    registry.route(QStringLiteral("/support"), companyQmlUrl(QStringLiteral("SupportPage.qml")));

    // The app settings page over the settings store.
    registry.qmlTypes([] {
        // Made by the engine when a page first uses it, one for each engine, whereas the settings
        // store behind it is the app's shared one.
        qmlRegisterSingletonType<AppSettingsPageModel>(
            "Brantel.Company", 1, 0, "AppSettingsPageModel",
            [](QQmlEngine *, QJSEngine *) -> QObject * {
                // The locator is asked inside the callback, so registering the type does not touch
                // the stores.
                ServiceLocator &locator = serviceLocator();
                return new AppSettingsPageModel(locator.get<AppSettingsStore>(),
                                                locator.get<DefinitionStore>());
            });
    });
    registry.route(QStringLiteral("/app-settings"),
                   companyQmlUrl(QStringLiteral("AppSettingsPage.qml")));

    // The companies page and the company form with its logo and signature.
    registry.qmlTypes(
        [] { registerLocatorSingleton<CompanyViewModel>("Brantel.Company", "CompanyForms"); });
    // The list of companies and the form below it share the view model registered as CompanyForms.
    registry.route(QStringLiteral("/companies"),
                   companyQmlUrl(QStringLiteral("CompaniesPage.qml")));
    registry.route(QStringLiteral("/company-form"),
                   companyQmlUrl(QStringLiteral("CompanyFormPage.qml")));
}

} // namespace brantel
