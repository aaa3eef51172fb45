/*
 * Wires the despatch feature into the application: how its stores and view models are built, which
 * of them QML can name, what happens once the services are ready, and which page each route opens.
 * The factories find their dependencies through the service locator when they run, not when they
 * are registered, so their order here is free but their dependencies must not form a circle. A
 * view model used from QML needs two entries, a factory and a singleton registration under the
 * same type. The sheets opened from C++ get their addresses from the enum overload of
 * despatchQmlUrl.
 */
#include "features/despatch/DespatchFeature.h"

#include "features/acts/ActAddressViewModel.h"
#include "features/acts/ActStore.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/despatch/DespatchDetailsModel.h"
#include "features/despatch/DespatchListService.h"
#include "features/despatch/DespatchPagesViewModel.h"
#include "features/despatch/DespatchStore.h"
#include "features/despatch/entries/IncomingDespatchEntryViewModels.h"
#include "features/despatch/entries/OutgoingDespatchDocViewModel.h"
#include "features/despatch/entries/OutgoingDespatchShipmentViewModel.h"
#include "features/despatch/entries/OutgoingDespatchTransportViewModel.h"
#include "features/despatch/form/IncomingDespatchItemViewModel.h"
#include "features/despatch/form/IncomingDespatchPartyViewModel.h"
#include "features/despatch/form/IncomingDespatchViewModel.h"
#include "features/despatch/form/OutgoingDespatchItemViewModel.h"
#include "features/despatch/form/OutgoingDespatchPartyViewModel.h"
#include "features/despatch/form/OutgoingDespatchViewModel.h"
#include "features/despatch/match/IncomingDespatchMatchViewModel.h"
#include "features/despatch/notes/DespatchNoteViewModel.h"
#include "features/despatch/notes/QuickDespatchNoteViewModel.h"
#include "features/home/HomeEntries.h"
#include "features/invoices/InvoiceStore.h"
#include "features/stock/QuickStockPriceViewModel.h"
#include "features/stock/QuickStockViewModel.h"
#include "features/stock/StockStore.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ForgetWhen.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

#include <QQmlEngine>

namespace brantel {

QUrl despatchQmlUrl(DespatchQml file)
{
    // There is no default case, so a compiler that checks switches over enums can point out an
    // enumerator added without its file. Each case calls the overload taking a file name, which
    // adds the resource prefix.
    switch (file) {
    case DespatchQml::DespatchActionSheet:
        return despatchQmlUrl(QStringLiteral("DespatchActionSheet.qml"));
    case DespatchQml::DespatchShareSheet:
        return despatchQmlUrl(QStringLiteral("DespatchShareSheet.qml"));
    case DespatchQml::DespatchRejectForm:
        return despatchQmlUrl(QStringLiteral("DespatchRejectForm.qml"));
    case DespatchQml::DespatchDetailsSheet:
        return despatchQmlUrl(QStringLiteral("DespatchDetailsSheet.qml"));
    case DespatchQml::OutgoingDespatchItemFormSheet:
        return despatchQmlUrl(QStringLiteral("OutgoingDespatchItemFormSheet.qml"));
    case DespatchQml::DespatchShipmentListSheet:
        return despatchQmlUrl(QStringLiteral("DespatchShipmentListSheet.qml"));
    case DespatchQml::DespatchShipmentFormSheet:
        return despatchQmlUrl(QStringLiteral("DespatchShipmentFormSheet.qml"));
    case DespatchQml::DespatchShipmentDriverFormSheet:
        return despatchQmlUrl(QStringLiteral("DespatchShipmentDriverFormSheet.qml"));
    case DespatchQml::DespatchDocRefListSheet:
        return despatchQmlUrl(QStringLiteral("DespatchDocRefListSheet.qml"));
    case DespatchQml::DespatchDocRefFormSheet:
        return despatchQmlUrl(QStringLiteral("DespatchDocRefFormSheet.qml"));
    case DespatchQml::DespatchTransportListSheet:
        return despatchQmlUrl(QStringLiteral("DespatchTransportListSheet.qml"));
    case DespatchQml::DespatchTransportFormSheet:
        return despatchQmlUrl(QStringLiteral("DespatchTransportFormSheet.qml"));
    }
    // Reached only by a value that is none of the enumerators; the caller then gets an empty URL.
    return {};
}

namespace {

// The view models both directions have, each made the same way.

// A list entry of the form (references, plates, stages).
template<typename T> void lazyEntryViewModel(FeatureRegistry &registry)
{
    // T must have a constructor taking exactly these five services in this order, or the
    // instantiation does not compile. The lambda captures nothing, so it can outlive the
    // registration call without holding on to the registry.
    registry.lazy<T>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<T>(locator.get<ApiClient>(), locator.get<MessageStore>(),
                                   locator.get<ModalStack>(), locator.get<CompanyStore>(),
                                   locator.get<DespatchStore>());
    });
}

// Makes the party view model of either direction. Besides the common services it needs the act
// store, the definitions and the address view model, so asking for a party view model asks the
// locator for those as well.
template<typename T> void lazyPartyViewModel(FeatureRegistry &registry)
{
    registry.lazy<T>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<T>(locator.get<ApiClient>(), locator.get<MessageStore>(),
                                   locator.get<ActStore>(), locator.get<CompanyStore>(),
                                   locator.get<DespatchStore>(), locator.get<DefinitionStore>(),
                                   locator.get<ActAddressViewModel>());
    });
}

// Makes the item view model of either direction. The two quick stock view models are passed in as
// dependencies, and T must accept all nine arguments in this order.
template<typename T> void lazyItemViewModel(FeatureRegistry &registry)
{
    registry.lazy<T>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<T>(locator.get<ApiClient>(), locator.get<MessageStore>(),
                                   locator.get<ModalStack>(), locator.get<Navigator>(),
                                   locator.get<DespatchStore>(), locator.get<DefinitionStore>(),
                                   locator.get<StockStore>(), locator.get<QuickStockViewModel>(),
                                   locator.get<QuickStockPriceViewModel>());
    });
}

} // namespace

void registerDespatchFeature(FeatureRegistry &registry)
{
    // DespatchListService is registered only after this, which works because the lookup sits
    // inside the factory. None of the services fetched here may ask for DespatchStore in its own
    // factory, or the store would be requested while it is still being built.
    registry.lazy<DespatchStore>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<DespatchStore>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(),
            locator.get<DespatchListService>(), locator.get<InvoiceStore>());
    });
    // Takes no DespatchStore, which keeps the dependency one way: the store knows the list
    // service, and the service is built without the store.
    registry.lazy<DespatchListService>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<DespatchListService>(
            locator.get<ApiClient>(), locator.get<CompanyStore>(), locator.get<MessageStore>());
    });

    registry.lazy<IncomingDespatchMatchViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<IncomingDespatchMatchViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<DespatchStore>(), locator.get<CompanyStore>(),
            locator.get<DefinitionStore>());
    });

    // Three of the list entry view models share one constructor shape and so one helper; the
    // shipment one further down makes the fourth.
    lazyEntryViewModel<OutgoingDespatchDocViewModel>(registry);
    lazyEntryViewModel<OutgoingDespatchTransportViewModel>(registry);
    lazyEntryViewModel<IncomingDespatchDocViewModel>(registry);
    // Written out because its constructor takes a sixth argument, the incoming document view
    // model, which lazyEntryViewModel does not pass. Creating the transport view model therefore
    // asks for the document one too.
    registry.lazy<IncomingDespatchTransportViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<IncomingDespatchTransportViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<DespatchStore>(),
            locator.get<IncomingDespatchDocViewModel>());
    });
    // Shipments are registered for the outgoing direction only; the incoming form below is given
    // no shipment view model.
    lazyEntryViewModel<OutgoingDespatchShipmentViewModel>(registry);
    lazyPartyViewModel<OutgoingDespatchPartyViewModel>(registry);
    lazyItemViewModel<OutgoingDespatchItemViewModel>(registry);
    // The outgoing form gathers the view models of its parts, so the first request for it asks for
    // the document, party, transport, shipment, item and quick note view models as well. This cost
    // is why the pages below reach the form through a hook instead of a constructor argument.
    registry.lazy<OutgoingDespatchViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        // Designated initializers have to follow the order in which Services declares its fields;
        // a field added there belongs at the matching place here.
        return std::make_unique<OutgoingDespatchViewModel>(OutgoingDespatchViewModel::Services {
            .api = locator.get<ApiClient>(),
            .messages = locator.get<MessageStore>(),
            .modals = locator.get<ModalStack>(),
            .navigator = locator.get<Navigator>(),
            .definitions = locator.get<DefinitionStore>(),
            .companies = locator.get<CompanyStore>(),
            .despatches = locator.get<DespatchStore>(),
            .acts = locator.get<ActStore>(),
            .docs = locator.get<OutgoingDespatchDocViewModel>(),
            .parties = locator.get<OutgoingDespatchPartyViewModel>(),
            .transports = locator.get<OutgoingDespatchTransportViewModel>(),
            .shipments = locator.get<OutgoingDespatchShipmentViewModel>(),
            .items = locator.get<OutgoingDespatchItemViewModel>(),
            .notes = locator.get<QuickDespatchNoteViewModel>(),
        });
    });
    lazyPartyViewModel<IncomingDespatchPartyViewModel>(registry);
    lazyItemViewModel<IncomingDespatchItemViewModel>(registry);
    // Built like the outgoing form but with fewer parts: acts, shipments and notes are not among
    // its services.
    registry.lazy<IncomingDespatchViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<IncomingDespatchViewModel>(IncomingDespatchViewModel::Services {
            .api = locator.get<ApiClient>(),
            .messages = locator.get<MessageStore>(),
            .modals = locator.get<ModalStack>(),
            .navigator = locator.get<Navigator>(),
            .definitions = locator.get<DefinitionStore>(),
            .companies = locator.get<CompanyStore>(),
            .despatches = locator.get<DespatchStore>(),
            .docs = locator.get<IncomingDespatchDocViewModel>(),
            .parties = locator.get<IncomingDespatchPartyViewModel>(),
            .transports = locator.get<IncomingDespatchTransportViewModel>(),
            .items = locator.get<IncomingDespatchItemViewModel>(),
        });
    });
    registry.lazy<DespatchNoteViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<DespatchNoteViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<DespatchStore>());
    });
    // Takes neither the modal stack nor the despatch store, unlike the full note view model above.
    // The outgoing form is handed this one as its notes.
    registry.lazy<QuickDespatchNoteViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<QuickDespatchNoteViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<Navigator>(),
            locator.get<CompanyStore>());
    });

    registry.lazy<DespatchPagesViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        // Kept in a local so that the hooks can be set before anyone receives the object. The
        // constructor arguments hold no form or match view model, so opening a list does not build
        // the forms.
        auto pages = std::make_unique<DespatchPagesViewModel>(
            locator.get<DespatchStore>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<AppSettingsStore>());
        // The form and match view models are made when an entry first needs them.
        pages->setEntryHooks({
            .openOutgoingForm =
                [](api::DespatchDto despatch, bool repeat) {
                    // Looked up on each call instead of being captured, so the hook holds no
                    // reference to a view model. The despatch arrives by value and is moved on,
                    // and the repeat flag is passed through unchanged.
                    return serviceLocator().get<OutgoingDespatchViewModel>().openForm(
                        std::move(despatch), repeat);
                },
            .openIncomingForm =
                [](api::DespatchDto despatch) {
                    return serviceLocator().get<IncomingDespatchViewModel>().openForm(
                        std::move(despatch));
                },
            .openRematch =
                [](api::DespatchDto despatch) {
                    // Rematching goes to the match view model directly, without building the
                    // incoming form first.
                    return serviceLocator().get<IncomingDespatchMatchViewModel>().openRematch(
                        std::move(despatch));
                },
        });
        // Handed over only now, with all three hooks in place, so no user of the pages can meet
        // one that is unset.
        return pages;
    });

    // Registers what QML may name under the module Brantel.Despatch, version 1.0. The types fall
    // into two groups: objects that a view model hands out, and singletons supplied by the
    // locator.
    registry.qmlTypes([] {
        const char *uri = "Brantel.Despatch";
        const QString given = QStringLiteral("given by a view model");
        // Uncreatable types let QML use the type name and read the object's properties, while an
        // attempt to instantiate one in QML fails with the text in "given".
        qmlRegisterUncreatableType<forms::DespatchPartyForm>(uri, 1, 0, "DespatchPartyForm", given);
        qmlRegisterUncreatableType<forms::AddressCreateForm>(uri, 1, 0, "AddressCreateForm", given);
        qmlRegisterUncreatableType<forms::DespatchItemForm>(uri, 1, 0, "DespatchItemForm", given);
        // Has no factory above because there is one model for each opened sheet:
        // showDespatchDetailsSheet creates it and gives it to its route.
        qmlRegisterUncreatableType<DespatchDetailsModel>(uri, 1, 0, "DespatchDetailsModel", given);
        qmlRegisterUncreatableType<DespatchFilterFields>(uri, 1, 0, "DespatchFilterFields", given);
        // Each type registered as a locator singleton from here on has a factory above. A new one
        // needs both, as the registration names only the type and gives no way to build it.
        registerLocatorSingleton<DespatchPagesViewModel>(uri, "DespatchPages");
        registerLocatorSingleton<DespatchStore>("Brantel.Despatch", "DespatchStore");
        registerLocatorSingleton<OutgoingDespatchDocViewModel>("Brantel.Despatch",
                                                               "OutgoingDespatchDocViewModel");
        registerLocatorSingleton<OutgoingDespatchTransportViewModel>(
            "Brantel.Despatch", "OutgoingDespatchTransportViewModel");
        registerLocatorSingleton<OutgoingDespatchShipmentViewModel>(
            "Brantel.Despatch", "OutgoingDespatchShipmentViewModel");
        registerLocatorSingleton<OutgoingDespatchPartyViewModel>("Brantel.Despatch",
                                                                 "OutgoingDespatchPartyViewModel");
        registerLocatorSingleton<OutgoingDespatchItemViewModel>("Brantel.Despatch",
                                                                "OutgoingDespatchItemViewModel");
        registerLocatorSingleton<IncomingDespatchDocViewModel>("Brantel.Despatch",
                                                               "IncomingDespatchDocViewModel");
        registerLocatorSingleton<IncomingDespatchTransportViewModel>(
            "Brantel.Despatch", "IncomingDespatchTransportViewModel");
        registerLocatorSingleton<IncomingDespatchPartyViewModel>("Brantel.Despatch",
                                                                 "IncomingDespatchPartyViewModel");
        registerLocatorSingleton<IncomingDespatchItemViewModel>("Brantel.Despatch",
                                                                "IncomingDespatchItemViewModel");
        registerLocatorSingleton<IncomingDespatchViewModel>("Brantel.Despatch",
                                                            "IncomingDespatchViewModel");
        registerLocatorSingleton<OutgoingDespatchViewModel>("Brantel.Despatch",
                                                            "OutgoingDespatchViewModel");
        registerLocatorSingleton<IncomingDespatchMatchViewModel>("Brantel.Despatch",
                                                                 "IncomingDespatchMatchViewModel");
        registerLocatorSingleton<DespatchNoteViewModel>("Brantel.Despatch",
                                                        "DespatchNoteViewModel");
        registerLocatorSingleton<QuickDespatchNoteViewModel>("Brantel.Despatch",
                                                             "QuickDespatchNoteViewModel");
    });

    // Put off until the registry reports ready, because this part fetches services from the
    // locator at once, among them CompanyStore and HomeEntries from other features, instead of
    // leaving the lookup to a factory.
    registry.whenReady([](ServiceLocator &locator) {
        // Ties the twelve listed view models to the moment a company is left, as they work on one
        // company's despatches. The list is explicit: a new view model that holds form or note
        // state is covered only if its type is added here.
        forgetWhen<OutgoingDespatchViewModel, IncomingDespatchViewModel,
                   OutgoingDespatchItemViewModel, IncomingDespatchItemViewModel,
                   IncomingDespatchMatchViewModel, DespatchNoteViewModel,
                   QuickDespatchNoteViewModel, OutgoingDespatchDocViewModel,
                   IncomingDespatchDocViewModel, OutgoingDespatchTransportViewModel,
                   IncomingDespatchTransportViewModel, OutgoingDespatchShipmentViewModel>(
            locator, locator.get<CompanyStore>(), &CompanyStore::companyLeft);
        // Home's menu and quick action: the lists open once their first page has loaded, the
        // form on a new despatch.
        HomeEntries &entries = locator.get<HomeEntries>();
        // The openers look the view model up when they are used, so setting them does not build
        // the pages. Their keys are the same strings as the routes registered below and have to be
        // changed together with them.
        entries.setOpener(QStringLiteral("/outgoing-despatch-list-screen"), [] {
            serviceLocator().get<DespatchPagesViewModel>().showOutgoingList();
        });
        entries.setOpener(QStringLiteral("/incoming-despatch-list-screen"), [] {
            serviceLocator().get<DespatchPagesViewModel>().showIncomingList();
        });
        // Goes straight to the outgoing form's view model instead of through the pages' hook,
        // since a new form has no despatch to pass along.
        entries.setOpener(QStringLiteral("/outgoing-despatch-form-screen"),
                          [] { serviceLocator().get<OutgoingDespatchViewModel>().openNewForm(); });
    });
    // Pages are given by file name, through the overload that adds the resource prefix; the
    // DespatchQml enum covers the sheets that code opens itself. Registering a route only links a
    // path to a URL and builds no view model.
    registry.route(QStringLiteral("/outgoing-despatch-list-screen"),
                   despatchQmlUrl(QStringLiteral("OutgoingDespatchListPage.qml")));
    registry.route(QStringLiteral("/outgoing-despatch-form-screen"),
                   despatchQmlUrl(QStringLiteral("OutgoingDespatchFormPage.qml")));
    registry.route(QStringLiteral("/despatch-success"),
                   despatchQmlUrl(QStringLiteral("DespatchSuccessPage.qml")));
    registry.route(QStringLiteral("/incoming-despatch-list-screen"),
                   despatchQmlUrl(QStringLiteral("IncomingDespatchListPage.qml")));
    registry.route(QStringLiteral("/incoming-despatch-form-screen"),
                   despatchQmlUrl(QStringLiteral("IncomingDespatchFormPage.qml")));
    // The two stock paths mix an underscore with a hyphen, unlike the others. Paths are plain
    // strings, so code that pushes one must spell it exactly like this; the compiler does not
    // catch a mismatch.
    registry.route(QStringLiteral("/despatch_stock-unmatched"),
                   despatchQmlUrl(QStringLiteral("DespatchStockUnmatchedPage.qml")));
    registry.route(QStringLiteral("/despatch_stock-rematch"),
                   despatchQmlUrl(QStringLiteral("DespatchStockRematchPage.qml")));
    registry.route(QStringLiteral("/despatch-note"),
                   despatchQmlUrl(QStringLiteral("DespatchNotePage.qml")));
    registry.route(QStringLiteral("/despatch-note-form"),
                   despatchQmlUrl(QStringLiteral("DespatchNoteFormPage.qml")));
    // The quick note has a path and page of its own, separate from the note form above, matching
    // its separate view model.
    registry.route(QStringLiteral("/quick-despatch-note-form"),
                   despatchQmlUrl(QStringLiteral("QuickDespatchNoteFormPage.qml")));
}

} // namespace brantel
