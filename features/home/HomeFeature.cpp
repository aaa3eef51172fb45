/*
 * Connects home to the rest of the app through callbacks and signals: the session, company and top
 * bar stores are given lambdas that look home's objects up in the locator when they run. The user
 * store gets the device registration, the company store the dashboard's reload and its date range,
 * and the top bar the notifications and the user's name. Signals of a left company or an ended
 * session go the other way and clear what home holds. The QML singletons and the routes of home's
 * pages are registered last.
 */
#include "features/home/HomeFeature.h"

#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/company/EInvoiceQuizViewModel.h"
#include "features/home/HomeEntries.h"
#include "features/home/HomeViewModel.h"
#include "features/home/NotificationService.h"
#include "features/home/NotificationsViewModel.h"
#include "features/session/AuthStore.h"
#include "features/session/QuickResendMailViewModel.h"
#include "features/session/UserStore.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "ui_kit/TopBarSources.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

namespace {

// The locator is held by reference across the await, so it must outlive the registration even when
// the task runs in the background. A failure of init passes on to whoever awaits the task.
QCoro::Task<> registerDevice(ServiceLocator &locator)
{
    // The service is a local of the coroutine, so it lives in its frame until init has ended; each
    // registration makes its own.
    NotificationService service(locator.get<ApiClient>(), locator.get<MessageStore>());
    co_await service.init(locator.get<UserStore>());
}

} // namespace

QUrl homeQmlUrl(HomeQml file)
{
    switch (file) {
    case HomeQml::EDespatchActivationSheet:
        return homeQmlUrl(QStringLiteral("EDespatchActivationSheet.qml"));
    case HomeQml::QuickInvoiceActionsSheet:
        return homeQmlUrl(QStringLiteral("QuickInvoiceActionsSheet.qml"));
    case HomeQml::QuickResendMailSheet:
        return homeQmlUrl(QStringLiteral("QuickResendMailSheet.qml"));
    }
    // Reached only by a value outside the enumerators; the result is an empty URL.
    return {};
}

void registerHomeFeature(FeatureRegistry &registry)
{
    // The factories look up what they need when they run, not here, so this registration needs
    // none of those objects to exist yet.
    registry.lazy<NotificationsViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<NotificationsViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<TopBarSources>());
    });
    registry.infrastructure<HomeEntries>();
    registry.lazy<HomeViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<HomeViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<AppSettingsStore>(),
            locator.get<UserStore>(), locator.get<NotificationsViewModel>(),
            locator.get<EInvoiceQuizViewModel>(), locator.get<QuickResendMailViewModel>(),
            locator.get<HomeEntries>());
    });
    registry.whenReady([](ServiceLocator &locator) {
        // Every login registers the machine before the company is chosen; its failure keeps
        // the app off home with no company chosen.
        locator.get<UserStore>().setDeviceRegistration(
            [&locator] { return registerDevice(locator); });
        // The registration asks the public address on the sign-in's way: its connection too.
        locator.get<AuthStore>().addWarmUp([] { NotificationService::warmUpPublicIp(); });
        CompanyStore &companies = locator.get<CompanyStore>();
        // A company switch registers again without waiting and reloads the dashboard.
        companies.setNotificationRegistration(
            [&locator] { runInBackground(registerDevice(locator)); });
        // Both hooks look the view model up at each call. The first hands back the task of init,
        // so the caller can wait for the dashboard; the second tells the company store which range
        // is chosen on home.
        companies.setHomeDashboard(
            [&locator] { return locator.get<HomeViewModel>().init(); },
            [&locator] { return locator.get<HomeViewModel>().selectedHomeDateRangeFilterType(); });
        TopBarSources &topBar = locator.get<TopBarSources>();
        topBar.setNotificationsLoader([&locator] {
            runInBackground(locator.get<NotificationsViewModel>().getNotifications());
        });
        // The user's own choices on home end with the session; home made later starts afresh.
        QObject::connect(&locator.get<AuthStore>(), &AuthStore::sessionEnded, &companies,
                         [&locator] {
                             // Asking the locator for a view model that was never made would make
                             // it just to be cleared, so isMade comes first; the notifications
                             // below follow the same rule.
                             if (locator.isMade<HomeViewModel>())
                                 locator.get<HomeViewModel>().forgetSession();
                         });
        // The notifications are read again for the next company or user.
        QObject::connect(&companies, &CompanyStore::companyLeft, &companies, [&locator] {
            if (locator.isMade<NotificationsViewModel>())
                locator.get<NotificationsViewModel>().forget();
        });
        UserStore &user = locator.get<UserStore>();
        // The top bar is the connection's context, so the lambda is not called once either object
        // is gone. A missing first or last name is passed on as an empty string.
        QObject::connect(&user, &UserStore::currentUserChanged, &topBar, [&user, &topBar] {
            const auto &details = user.currentUser();
            topBar.setUser(QString::fromStdString(details.firstName().value_or("")),
                           QString::fromStdString(details.lastName().value_or("")));
        });
    });
    registry.qmlTypes([] {
        registerLocatorSingleton<HomeViewModel>("Brantel.Home", "Home");
        registerLocatorSingleton<NotificationsViewModel>("Brantel.Home", "Notifications");
    });
    // HomeViewModel::catchUpOnTop compares the navigator's current route with this same text;
    // renamed here alone, home would no longer notice that it is on top again.
    registry.route(QStringLiteral("/home"), homeQmlUrl(QStringLiteral("HomePage.qml")));
    registry.route(QStringLiteral("/home-fab-menu"),
                   homeQmlUrl(QStringLiteral("HomeFabMenuPage.qml")));
    registry.route(QStringLiteral("/user-settings"),
                   homeQmlUrl(QStringLiteral("UserSettingsPage.qml")));
    registry.route(QStringLiteral("/notifications-list"),
                   homeQmlUrl(QStringLiteral("NotificationsListPage.qml")));
}

} // namespace brantel
