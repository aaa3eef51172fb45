/*
 * Names the QML files of the invoices module and registers what the feature adds to the app.
 * registerInvoicesFeature hands the registry factories, QML types, routes and the registrations of
 * the sub-areas; the factories here fetch their dependencies from the service locator when they
 * run. Its whenReady step then links objects across features: it empties open forms when a company
 * is left, lets home open and load invoices, and gives the document viewers their download. From
 * then on, data flows from InvoiceStore to HomeEntries through signals, with the handlers reading
 * the store's current values.
 */
#include "features/invoices/InvoicesFeature.h"

#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/home/HomeEntries.h"
#include "features/home/HomeViewModel.h"
#include "features/invoices/InvoiceActionSheets.h"
#include "features/invoices/InvoiceDocumentsFeature.h"
#include "features/invoices/InvoiceLabels.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/archive/InvoiceArchives.h"
#include "features/invoices/batch/DraftInvoicesViewModel.h"
#include "features/invoices/batch/InvoiceBatchFeature.h"
#include "features/invoices/batch/QuickInvoiceQueryViewModel.h"
#include "features/invoices/incoming/IncomingInvoiceItemViewModel.h"
#include "features/invoices/incoming/IncomingInvoiceViewModel.h"
#include "features/invoices/incoming/IncomingInvoices.h"
#include "features/invoices/lines/OutgoingInvoiceItemDeliveryViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItems.h"
#include "features/invoices/lines/OutgoingInvoiceLine.h"
#include "features/invoices/notes/InvoiceNotesFeature.h"
#include "features/invoices/outgoing/OutgoingInvoiceChargeDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDespatchViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceFormService.h"
#include "features/invoices/outgoing/OutgoingInvoiceParts.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverFormViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceSgkDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "features/invoices/outgoing/QuickBankViewModel.h"
#include "features/invoices/schemas/InvoiceSchemaInvoiceViewModel.h"
#include "features/invoices/schemas/InvoiceSchemasFeature.h"
#include "features/stock/StockStore.h"
#include "features/stock/WarehouseViewModel.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ActionRunner.h"
#include "shell/ForgetWhen.h"
#include "shell/MessageStore.h"
#include "ui_kit/documents/DocumentViewers.h"
#include "ui_kit/modals/ModalStack.h"

#include <QQmlEngine>

namespace brantel {

// The argument type picks the overload: the calls below pass a QString and so reach the inline one
// in the header, which puts the module's resource folder in front. InvoicesQml::DocRefFormSheet,
// for example, becomes that folder followed by DocRefFormSheet.qml.
QUrl invoicesQmlUrl(InvoicesQml file)
{
    // There is no default case, so a compiler that checks enum switches can report a member added
    // to InvoicesQml but not handled here. The file names are plain strings: a misspelt one still
    // compiles and shows up only when the file is loaded.
    switch (file) {
    case InvoicesQml::ActSearchSheet:
        return invoicesQmlUrl(QStringLiteral("ActSearchSheet.qml"));
    case InvoicesQml::CancelInvoiceWithNoteSheet:
        return invoicesQmlUrl(QStringLiteral("CancelInvoiceWithNoteSheet.qml"));
    case InvoicesQml::CreateInvoiceSchemaSheet:
        return invoicesQmlUrl(QStringLiteral("CreateInvoiceSchemaSheet.qml"));
    case InvoicesQml::DespatchDocRefFormSheet:
        return invoicesQmlUrl(QStringLiteral("DespatchDocRefFormSheet.qml"));
    case InvoicesQml::DespatchPickerSheet:
        return invoicesQmlUrl(QStringLiteral("DespatchPickerSheet.qml"));
    case InvoicesQml::DocRefFormSheet:
        return invoicesQmlUrl(QStringLiteral("DocRefFormSheet.qml"));
    case InvoicesQml::EligibleActPickerSheet:
        return invoicesQmlUrl(QStringLiteral("EligibleActPickerSheet.qml"));
    case InvoicesQml::IncomingInvoiceImportDialog:
        return invoicesQmlUrl(QStringLiteral("IncomingInvoiceImportDialog.qml"));
    case InvoicesQml::IncomingInvoiceItemPricingSheet:
        return invoicesQmlUrl(QStringLiteral("IncomingInvoiceItemPricingSheet.qml"));
    case InvoicesQml::IncomingInvoiceItemSheet:
        return invoicesQmlUrl(QStringLiteral("IncomingInvoiceItemSheet.qml"));
    case InvoicesQml::IncomingInvoiceNoteSheet:
        return invoicesQmlUrl(QStringLiteral("IncomingInvoiceNoteSheet.qml"));
    case InvoicesQml::InvoiceActionSheet:
        return invoicesQmlUrl(QStringLiteral("InvoiceActionSheet.qml"));
    case InvoicesQml::InvoiceArchiveDefaultPage:
        return invoicesQmlUrl(QStringLiteral("InvoiceArchiveDefaultPage.qml"));
    case InvoicesQml::InvoiceArchiveExportSheet:
        return invoicesQmlUrl(QStringLiteral("InvoiceArchiveExportSheet.qml"));
    case InvoicesQml::InvoiceArchiveFilePage:
        return invoicesQmlUrl(QStringLiteral("InvoiceArchiveFilePage.qml"));
    case InvoicesQml::InvoiceArchiveFilterSheet:
        return invoicesQmlUrl(QStringLiteral("InvoiceArchiveFilterSheet.qml"));
    case InvoicesQml::InvoiceArchivePage:
        return invoicesQmlUrl(QStringLiteral("InvoiceArchivePage.qml"));
    case InvoicesQml::InvoiceDetailsSheet:
        return invoicesQmlUrl(QStringLiteral("InvoiceDetailsSheet.qml"));
    case InvoicesQml::InvoiceItemDeliveryFormSheet:
        return invoicesQmlUrl(QStringLiteral("InvoiceItemDeliveryFormSheet.qml"));
    case InvoicesQml::InvoicePaymentInfoSheet:
        return invoicesQmlUrl(QStringLiteral("InvoicePaymentInfoSheet.qml"));
    case InvoicesQml::InvoiceSchemaFormPage:
        return invoicesQmlUrl(QStringLiteral("InvoiceSchemaFormPage.qml"));
    case InvoicesQml::InvoiceSchemaInvoiceFormPage:
        return invoicesQmlUrl(QStringLiteral("InvoiceSchemaInvoiceFormPage.qml"));
    case InvoicesQml::InvoiceSchemaPage:
        return invoicesQmlUrl(QStringLiteral("InvoiceSchemaPage.qml"));
    case InvoicesQml::InvoiceSchemaReceiverCreatePage:
        return invoicesQmlUrl(QStringLiteral("InvoiceSchemaReceiverCreatePage.qml"));
    case InvoicesQml::InvoiceShareSheet:
        return invoicesQmlUrl(QStringLiteral("InvoiceShareSheet.qml"));
    case InvoicesQml::ItemPricingSheet:
        return invoicesQmlUrl(QStringLiteral("ItemPricingSheet.qml"));
    case InvoicesQml::OutgoingInvoiceFormPage:
        return invoicesQmlUrl(QStringLiteral("OutgoingInvoiceFormPage.qml"));
    case InvoicesQml::OutgoingInvoiceItemSheet:
        return invoicesQmlUrl(QStringLiteral("OutgoingInvoiceItemSheet.qml"));
    case InvoicesQml::OutgoingReceiverFormPage:
        return invoicesQmlUrl(QStringLiteral("OutgoingReceiverFormPage.qml"));
    case InvoicesQml::PayeeBankAccountSheet:
        return invoicesQmlUrl(QStringLiteral("PayeeBankAccountSheet.qml"));
    case InvoicesQml::PriceDefinitionSheet:
        return invoicesQmlUrl(QStringLiteral("PriceDefinitionSheet.qml"));
    case InvoicesQml::QuickActionResultSheet:
        return invoicesQmlUrl(QStringLiteral("QuickActionResultSheet.qml"));
    case InvoicesQml::QuickInvoiceActionsPage:
        return invoicesQmlUrl(QStringLiteral("QuickInvoiceActionsPage.qml"));
    case InvoicesQml::QuickInvoiceNoteSheet:
        return invoicesQmlUrl(QStringLiteral("QuickInvoiceNoteSheet.qml"));
    case InvoicesQml::QuickOtherTaxesPercentForm:
        return invoicesQmlUrl(QStringLiteral("QuickOtherTaxesPercentForm.qml"));
    case InvoicesQml::QuickOtherTaxesSheet:
        return invoicesQmlUrl(QStringLiteral("QuickOtherTaxesSheet.qml"));
    case InvoicesQml::QuickTaxExemptsSheet:
        return invoicesQmlUrl(QStringLiteral("QuickTaxExemptsSheet.qml"));
    case InvoicesQml::QuickTevkifatSheet:
        return invoicesQmlUrl(QStringLiteral("QuickTevkifatSheet.qml"));
    }
    // Reached only by a value that is no InvoicesQml member; the caller then gets an empty QUrl.
    return {};
}

void registerInvoicesFeature(FeatureRegistry &registry)
{
    // The factory captures nothing and asks the locator when it is called, so its six dependencies
    // need not exist yet at registration, only by the time the store is built.
    registry.eager<InvoiceStore>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<InvoiceStore>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<AppSettingsStore>());
    });
    // The last argument is a function, not a number: it asks HomeViewModel for the tab index at
    // each call, so the form sees the current tab and this factory does not itself fetch
    // HomeViewModel. InvoiceStore is a constructor dependency, so building the store must not ask
    // for this view model, or the two would wait on each other in a circle.
    registry.lazy<OutgoingInvoiceViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<OutgoingInvoiceViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<DefinitionStore>(), locator.get<InvoiceStore>(),
            locator.get<CompanyStore>(), locator.get<StockStore>(),
            locator.get<WarehouseViewModel>(),
            [] { return serviceLocator().get<HomeViewModel>().bottomNavigationBarIndex(); });
    });
    registerOutgoingInvoiceParts(registry);
    registerOutgoingInvoiceItems(registry);
    registerInvoiceDocuments(registry);
    // The entry work gets a function that finds the outgoing view model, not the view model
    // itself, so this call does not look it up during registration.
    registerInvoiceActionSheets(registry,
                                outgoingInvoiceEntryWork([]() -> OutgoingInvoiceViewModel & {
                                    return serviceLocator().get<OutgoingInvoiceViewModel>();
                                }));
    registerOutgoingInvoiceForm(registry);
    registerIncomingInvoices(registry);
    registerInvoiceNotes(registry);
    // Opens the receiver form on behalf of a schema's invoice page. The page goes along twice: as
    // a pointer, and captured by reference in the callback that hands a tax number to its
    // findCreatedAct. Both mean the same object, so the page must live as long as the form may use
    // either.
    registerInvoiceSchemas(registry, [](QString searchText, InvoiceSchemaInvoiceViewModel &page) {
        return serviceLocator().get<OutgoingInvoiceReceiverFormViewModel>().openForSchema(
            std::move(searchText), &page,
            [&page](QString taxNumber) { return page.findCreatedAct(std::move(taxNumber)); });
    });
    registerInvoiceBatch(registry);
    registerInvoiceArchives(registry);

    // QML sees OutgoingInvoiceViewModel under the name OutgoingInvoices, so renaming the class
    // leaves the QML files alone, while changing the module or singleton strings breaks the files
    // that use them.
    registry.qmlTypes([] {
        const char *uri = "Brantel.Invoices";
        registerLocatorSingleton<InvoiceStore>(uri, "InvoiceStore");
        registerLocatorSingleton<OutgoingInvoiceViewModel>(uri, "OutgoingInvoices");
    });

    // This page and the next are reached by route name, and their files are not members of
    // InvoicesQml. Route paths are plain text, so the strings here and those used to navigate must
    // agree.
    registry.route(QStringLiteral("/invoice-success"),
                   invoicesQmlUrl(QStringLiteral("InvoiceSuccessPage.qml")));
    registry.route(QStringLiteral("/incoming-invoice-form"),
                   invoicesQmlUrl(QStringLiteral("IncomingInvoiceFormPage.qml")));

    // The wiring needs objects of other features, such as CompanyStore and HomeEntries, so it
    // waits for this callback instead of running while features are still being registered.
    registry.whenReady([](ServiceLocator &locator) {
        // The open forms start over empty; the batch pages, pickers and lines drop the rows
        // and picks of the company left. The header and delivery steps follow the draft.
        forgetWhen<OutgoingInvoiceViewModel, OutgoingInvoiceItemViewModel, OutgoingInvoiceLine,
                   OutgoingInvoiceItemDeliveryViewModel, OutgoingInvoiceDocRefViewModel,
                   OutgoingInvoiceSgkDocRefViewModel, OutgoingInvoiceChargeDocRefViewModel,
                   OutgoingInvoiceDespatchViewModel, QuickBankViewModel, IncomingInvoiceViewModel,
                   IncomingInvoiceItemViewModel, QuickInvoiceQueryViewModel,
                   DraftInvoicesViewModel>(locator, locator.get<CompanyStore>(),
                                           &CompanyStore::companyLeft);
        // An invoice of home's last transactions opens its action sheet.
        HomeEntries &home = locator.get<HomeEntries>();
        // Without a capture, the opener looks the store up afresh for each invoice it opens.
        home.setInvoiceOpener([](const api::InvoiceDto &invoice) {
            serviceLocator().get<InvoiceStore>().showActionSheet(invoice);
        });
        // Home shows this store's last invoices and counts, so that every reload after an
        // invoice action reaches it; a draft made or opened in a form marks them to be read
        // again once home is back on top.
        InvoiceStore &store = locator.get<InvoiceStore>();
        // The lambdas bind to the InvoiceStore object, not to the local name store, so they stay
        // valid after this callback returns; the store itself must outlive home's use of them.
        // They hand back what the store's load returns, which leaves the moment of loading to
        // home.
        home.setInvoiceLoads([&store] { return store.getLastTransactions(); },
                             [&store] { return store.getInvoiceStatusesAndCounts(); });
        home.setInvoiceStatusKey(&invoiceStatusKey);
        // home is the context object, so Qt drops the connection when either side is destroyed and
        // the handler cannot run on a dead home. The signal is only a notice: the handler reads
        // the list from the store when it runs.
        QObject::connect(&store, &InvoiceStore::lastTransactionsChanged, &home,
                         [&store, &home] { home.showLastTransactions(store.lastTransactions()); });
        QObject::connect(
            &store, &InvoiceStore::invoiceStatusesAndCountsChanged, &home,
            [&store, &home] { home.showInvoiceCounts(store.invoiceStatusesAndCounts()); });
        // The ids are tested because the signal tells only that they changed, not whether a draft
        // is there now. With an outgoing draft id set and no incoming one, home is marked; with
        // both empty, nothing is marked.
        QObject::connect(&store, &InvoiceStore::draftIdsChanged, &home, [&store, &home] {
            if (store.outgoingInvoiceDraftId() || store.incomingInvoiceDraftId())
                home.markInvoicesChanged();
        });
        // The viewers' download entry fetches the invoice's PDF and opens it.
        locator.get<DocumentViewers>().setDocumentDownload([](const api::InvoiceDto &invoice) {
            InvoiceStore &store = serviceLocator().get<InvoiceStore>();
            // The lambda is no coroutine and cannot await the download, so the task is handed to
            // runAction together with the MessageStore.
            runAction(serviceLocator().get<MessageStore>(),
                      store.downloadInvoiceDocument(invoice, api::DocumentFileOutputTypes::Pdf));
        });
    });
}

} // namespace brantel
