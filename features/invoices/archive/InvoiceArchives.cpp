/*
 * Wires the invoice archive into the application: factories for its two view models, their QML
 * names, three page routes, the settings entry and the clean-up when a company is left. Both view
 * models get their collaborators from the service locator inside their factories, so nothing is
 * looked up at registration time. The archive view model reaches session data, the files view
 * model and the snackbar through small callbacks, and its zip state is forwarded by signals to the
 * top bar.
 */
#include "features/invoices/archive/InvoiceArchives.h"

#include "features/company/CompanyStore.h"
#include "features/company/SettingsViewModel.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/archive/InvoiceArchiveFileViewModel.h"
#include "features/invoices/archive/InvoiceArchiveViewModel.h"
#include "features/session/AuthStore.h"
#include "features/session/UserStore.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "platform/SnackbarQueue.h"
#include "shell/ForgetWhen.h"
#include "shell/MessageStore.h"
#include "ui_kit/TopBarSources.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

namespace {

// Handed to both view models as a function rather than a value, so the id is read from the user
// store at each call and follows a change of user.
QString currentUserId()
{
    return textOr(serviceLocator().get<UserStore>().currentUser().id());
}

} // namespace

void registerInvoiceArchives(FeatureRegistry &registry)
{
    registry.lazy<InvoiceArchiveViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        InvoiceArchiveExportSeams seams;
        seams.userId = &currentUserId;
        // Read at call time for the same reason as the user id; without a token response the
        // result is a null QString.
        seams.accessToken = [] {
            const auto &token = serviceLocator().get<AuthStore>().tokenResponse();
            return token ? token->accessToken() : QString();
        };
        // The files view model is looked up when the callback runs, so building the archive view
        // model does not need the other one.
        seams.openArchiveFiles
            = [] { serviceLocator().get<InvoiceArchiveFileViewModel>().openArchiveFiles(); };
        seams.closeMessage = [] { serviceLocator().get<SnackbarQueue>().dismiss(); };
        auto archive = std::make_unique<InvoiceArchiveViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), std::move(seams));
        // Every page's top bar tells that a zip is on its way.
        TopBarSources &topBar = locator.get<TopBarSources>();
        // The raw model pointer stays valid when the unique_ptr is returned, because moving the
        // owner leaves the object in place, and the lambda runs only on that object's own signal.
        // topBar is itself a reference, so capturing it reaches the store's object and not a local
        // of this factory. With topBar as the context, Qt drops the connection when either end is
        // destroyed.
        QObject::connect(archive.get(), &InvoiceArchiveViewModel::isArchivedZipLoadingChanged,
                         &topBar, [&topBar, model = archive.get()] {
                             topBar.setArchiveZipLoading(model->isArchivedZipLoading());
                         });
        QObject::connect(archive.get(), &InvoiceArchiveViewModel::zipProgressChanged, &topBar,
                         [&topBar, model = archive.get()] {
                             topBar.setArchiveZipProgress(model->zipProgressText());
                         });
        return archive;
    });
    registry.lazy<InvoiceArchiveFileViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<InvoiceArchiveFileViewModel>(
            locator.get<MessageStore>(), locator.get<ModalStack>(), locator.get<Navigator>(),
            locator.get<CompanyStore>(), &currentUserId);
    });
    registry.qmlTypes([] {
        registerLocatorSingleton<InvoiceArchiveViewModel>("Brantel.Invoices", "InvoiceArchive");
        registerLocatorSingleton<InvoiceArchiveFileViewModel>("Brantel.Invoices",
                                                              "InvoiceArchiveFiles");
    });
    registry.route(QStringLiteral("/invoice-archive-default"),
                   invoicesQmlUrl(InvoicesQml::InvoiceArchiveDefaultPage));
    registry.route(QStringLiteral("/invoice-archive"),
                   invoicesQmlUrl(InvoicesQml::InvoiceArchivePage));
    registry.route(QStringLiteral("/invoice-archive-file"),
                   invoicesQmlUrl(InvoicesQml::InvoiceArchiveFilePage));
    SettingsViewModel::setEntryTap(QStringLiteral("invoice_archive"), [] {
        serviceLocator().get<InvoiceArchiveViewModel>().openDefaultPage();
    });
    // Resolving CompanyStore has to wait until the locator is ready, which is why this is not done
    // directly in the registration.
    registry.whenReady([](ServiceLocator &locator) {
        forgetWhen<InvoiceArchiveViewModel, InvoiceArchiveFileViewModel>(
            locator, locator.get<CompanyStore>(), &CompanyStore::companyLeft);
    });
}

} // namespace brantel
