/*
 * Makes the note features reachable from the rest of the program: it registers how both view
 * models are built, their QML names, the page routes and their reaction to a company being left.
 * The factories fetch their dependencies from the service locator when they run, not at
 * registration.
 */
#include "features/invoices/notes/InvoiceNotesFeature.h"

#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/notes/InvoiceNoteViewModel.h"
#include "features/invoices/notes/QuickInvoiceNoteViewModel.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ForgetWhen.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

void registerInvoiceNotes(FeatureRegistry &registry)
{
    registry.lazy<InvoiceNoteViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<InvoiceNoteViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<InvoiceStore>());
    });
    registry.lazy<QuickInvoiceNoteViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<QuickInvoiceNoteViewModel>(
            locator.get<ApiClient>(), locator.get<Navigator>(), locator.get<CompanyStore>(),
            locator.get<MessageStore>());
    });
    registry.qmlTypes([] {
        registerLocatorSingleton<InvoiceNoteViewModel>("Brantel.Invoices", "InvoiceNotes");
        registerLocatorSingleton<QuickInvoiceNoteViewModel>("Brantel.Invoices",
                                                            "QuickInvoiceNotes");
    });
    // The view models push the two form routes by these same texts and compare the current route
    // with them after a submit. A route renamed only here would break both the opening of its form
    // and the leaving after a save.
    registry.route(QStringLiteral("/invoice-note"),
                   invoicesQmlUrl(QStringLiteral("InvoiceNotePage.qml")));
    registry.route(QStringLiteral("/invoice-note-form"),
                   invoicesQmlUrl(QStringLiteral("InvoiceNoteFormPage.qml")));
    registry.route(QStringLiteral("/quick-invoice-note-form"),
                   invoicesQmlUrl(QStringLiteral("QuickInvoiceNoteFormPage.qml")));
    // This step needs the company store itself, so it waits until the locator is ready. Both view
    // models hold notes of one company, which must not outlive it.
    registry.whenReady([](ServiceLocator &locator) {
        forgetWhen<InvoiceNoteViewModel, QuickInvoiceNoteViewModel>(
            locator, locator.get<CompanyStore>(), &CompanyStore::companyLeft);
    });
}

} // namespace brantel
