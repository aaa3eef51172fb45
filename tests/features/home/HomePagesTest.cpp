#include "BuildSettings.h"
#include "app/Bootstrap.h"
#include "features/acts/ActQueryStore.h"
#include "features/company/CompanyStore.h"
#include "features/home/HomeViewModel.h"
#include "features/home/NotificationsViewModel.h"
#include "features/invoices/InvoiceStore.h"
#include "features/session/QuickResendMailViewModel.h"
#include "net/RetryRequest.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/Preferences.h"
#include "platform/SnackbarQueue.h"
#include "platform/UrlLauncher.h"
#include "shell/LoadingOverlay.h"
#include "shell/MessageStore.h"
#include "tests/app/AppStartFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/Settled.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPointingDevice>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

const QString notificationsPath = QStringLiteral("/api/app/app-notification/notifications");
const QString markPath = QStringLiteral("/api/app/app-notification/mark-notification-as-read/n1");

// The home page, its menus and the notification list in the real window, after a login typed
// into the login page.
class HomePagesTest : public test::AppStartFixture
{
protected:
    void SetUp() override
    {
        AppStartFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/user-profile/user-details",
                       R"({"status":{"success":true},"data":{"id":"u-1","firstName":"Ada",)"
                       R"("lastName":"Demir","email":"demo@brantelone.test",)"
                       R"("emailConfirmed":false}})");
        backend.onJson("POST", "/consent/getToken", R"({"token":null})");
        backend.onJson("GET", "/api/app/act-query",
                       R"({"items":[],"totalCount":0,"status":{"success":true}})");
        backend.onJson("POST", "/connect/token",
                       R"({"access_token":"a","token_type":"Bearer",)"
                       R"("expires_in":3600,"refresh_token":"r"})");
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda A.Ş.",)"
                       R"("roles":[{"userId":"u-1","roleType":10}]}]})");
        backend.onJson("GET", "/api/app/company/company-periods/c1",
                       R"({"data":[{"id":"p1","isActive":true,"companyId":"c1"}]})");
        backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/c1",
                       R"({"data":[]})");
        backend.onJson("POST", "/api/app/company/get-company-balance",
                       R"({"data":{"companyPeriodId":"p1","filteredIncomingInvoicesTotal":-10,)"
                       R"("filteredOutgoingInvoicesTotal":15250.75,"actDebit":4000,)"
                       R"("actCredit":1200,"bankAccountRem":-250.5,"cashAccountRem":900}})");
        backend.onJson("GET", "/api/app/invoice-query/invoices",
                       R"({"totalCount":1,"items":[{"id":"i1","actName":"Ege Tekstil A.Ş.",)"
                       R"("issueDate":"2026-12-12T14:10:00Z","statusName":"Gönderildi",)"
                       R"("totalTaxesIncluded":3200}]})");
        backend.onJson("GET", "/api/app/company-marketplace",
                       R"({"status":{"success":true},"data":[]})");
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/p1",
                       R"({"data":[{"status":10,"count":3}]})");
        const QString today
            = QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODateWithMs);
        backend.onJson("GET", notificationsPath,
                       QStringLiteral(R"({"status":{"success":true},"data":[)"
                                      R"({"id":"n1","title":"Bakım çalışması",)"
                                      R"("message":"Cumartesi kısa bir bakım yapılacak.",)"
                                      R"("isRead":false,"creationTime":"%1"}]})")
                           .arg(today)
                           .toUtf8());
        backend.onJson("POST", markPath, R"({"status":{"success":true}})");
        QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
        savePreferenceBool("onboarding_done", true);
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
    }
    void TearDown() override
    {
        serviceLocator().get<ModalStack>().closeAll();
        AppStartFixture::TearDown();
    }

    void login()
    {
        ASSERT_TRUE(driver.typeInto("email_input", "demo@brantelone.test"));
        ASSERT_TRUE(driver.typeInto("password_input", "Demo1234!"));
        ASSERT_TRUE(driver.tap("signInButton"));
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/home", 10s))
            << snackbars().message().toStdString();
        ASSERT_NE(driver.find("HomePage", 5s), nullptr);
    }

    // The dashboard's rows can show before its load ends; the overlay that comes up after its
    // delay would then take a tap meant for a row.
    void waitForDashboard()
    {
        ASSERT_NE(driver.find("lastTransaction_0", 10s), nullptr) << "the dashboard loads";
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return locator.get<LoadingOverlay>().running() == 0
                    && !driver.isShown("loadingBarrier");
            },
            10s))
            << "the dashboard's load ends";
    }

    HomeViewModel &home() { return locator.get<HomeViewModel>(); }
    QQuickWindow *window() { return static_cast<QQuickWindow *>(shell.window.get()); }
    void tap(const QString &name)
    {
        ASSERT_TRUE(driver.tap(name)) << "nothing to tap: " << name.toStdString();
    }
    QString textOf(const QString &name)
    {
        QQuickItem *item = driver.find(name, 5s);
        return item ? item->property("text").toString() : QString();
    }
    bool tabIs(int index)
    {
        return test::waitUntil([&] { return home().bottomNavigationBarIndex() == index; }, 5s);
    }
    // A finger drawn from the row's middle to the left, as a swipe.
    void swipeLeft(const QString &name)
    {
        QQuickItem *item = driver.find(name, 5s);
        ASSERT_NE(item, nullptr) << name.toStdString();
        const QPoint from
            = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step) {
            // The pace of a finger: a swipe's speed is its moves over time.
            QTest::qWait(16);
            QTest::mouseMove(window(), from - QPoint(step * 12, 0));
        }
        QTest::mouseRelease(window(), Qt::LeftButton, {}, from - QPoint(120, 0));
    }
    void save(const QString &name)
    {
        driver.waitUntilStill();
        const QImage image = window()->grabWindow();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QStringLiteral(BRANTEL_SCREENSHOT_DIR "/%1.png").arg(name)));
    }

    // One notch of the mouse wheel over the item, turned towards the user.
    void wheelDown(const QString &name)
    {
        QQuickItem *item = driver.find(name, 5s);
        ASSERT_NE(item, nullptr) << name.toStdString();
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QWheelEvent event(at, window()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(window(), &event);
    }
    QString rangeBoxText()
    {
        QQuickItem *input = test::PageDriver::find(driver.find("homeDateRange", 5s), "_input");
        return input ? input->property("text").toString() : QString();
    }
    // The user may work for a second company, whose period answers.
    void answerASecondCompany()
    {
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda A.Ş.",)"
                       R"("roles":[{"userId":"u-1","roleType":10}]},)"
                       R"({"id":"c2","name":"Yıldız Lojistik Ltd. Şti.",)"
                       R"("roles":[{"userId":"u-1","roleType":30}]}]})");
        backend.onJson("GET", "/api/app/company/company-periods/c2",
                       R"({"data":[{"id":"p2","isActive":true,"companyId":"c2"}]})");
        backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/c2",
                       R"({"data":[]})");
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/p2",
                       R"({"data":[{"status":10,"count":2}]})");
    }
    // Switches as the switcher does, to the end of the switch.
    void switchTo(const char *company)
    {
        CompanyStore &companies = locator.get<CompanyStore>();
        int switched = 0;
        const auto connection = QObject::connect(&companies, &CompanyStore::companySwitched,
                                                 &companies, [&switched] { ++switched; });
        companies.switchToCompanyId(QString::fromLatin1(company));
        const bool ended = test::waitUntil([&] { return switched == 1; }, 30s);
        QObject::disconnect(connection);
        ASSERT_TRUE(ended) << "the switch to " << company << " ends";
    }
    // What a case fails on every try from now on: the company's periods, the act balances, the
    // acts; the routes answer again first.
    void failOnEveryTry(const QString &company, bool periods, bool actBalances, bool acts = false)
    {
        backend.clearFailures();
        if (periods)
            backend.failAnswer("GET", QStringLiteral("/api/app/company/company-periods/") + company,
                               1, test::FakeBackend::refused("Dönemler okunamadı"), true);
        if (actBalances)
            backend.failAnswer("POST", QStringLiteral("/api/app/act-balance/get-all-multiple"), 1,
                               test::FakeBackend::refused("Bakiyeler okunamadı"), true);
        if (acts)
            backend.failAnswer("GET", QStringLiteral("/api/app/act-query"), 1,
                               test::FakeBackend::refused("Cariler okunamadı"), true);
    }
    size_t balanceLoads() { return backend.requestsTo("POST", balancePath).size(); }
    size_t invoiceLoads() { return backend.requestsTo("GET", invoicesPath).size(); }
    void answerInvoices(const char *statusName, int status)
    {
        backend.onJson("GET", invoicesPath,
                       QStringLiteral(R"({"totalCount":2,"items":[)"
                                      R"({"id":"i2","actName":"Marmara Gıda Ltd. Şti.",)"
                                      R"("issueDate":"2026-12-15T09:30:00Z","statusName":"%1",)"
                                      R"("status":%2,"totalTaxesIncluded":18450.75},)"
                                      R"({"id":"i1","actName":"Ege Tekstil A.Ş.",)"
                                      R"("issueDate":"2026-12-12T14:10:00Z","status":20,)"
                                      R"("totalTaxesIncluded":3200}]})")
                           .arg(QString::fromUtf8(statusName))
                           .arg(status)
                           .toUtf8());
    }

    static constexpr const char *balancePath = "/api/app/company/get-company-balance";
    static constexpr const char *invoicesPath = "/api/app/invoice-query/invoices";
    test::PageDriver driver {[this] { return window(); }};
};

} // namespace

TEST_F(HomePagesTest, EveryRouteOpensWithoutAWarning)
{
    for (const char *route : {"/home", "/home-fab-menu", "/user-settings", "/notifications-list"}) {
        navigator().pushNamedAndRemoveAll("/onboarding");
        navigator().pushNamed(route);
        ASSERT_TRUE(driver.waitForRoute(navigator(), route, 5s)) << route;
        ASSERT_TRUE(driver.waitAtRest(driver.topPage())) << route;
    }
    navigator().pushNamedAndRemoveAll("/onboarding");
    ASSERT_TRUE(driver.waitAtRest(driver.topPage()));
}

TEST_F(HomePagesTest, FromLoginThroughTheDashboardTabsAndNotifications)
{
    ASSERT_NO_FATAL_FAILURE(login());
    EXPECT_EQ(backend.requestsTo("POST", "/api/app/user-device/or-update-user-device").size(), 1u)
        << "the login registered the device";
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("quickInvoiceActionsCard"); }));
    EXPECT_TRUE(driver.isShown("emailNotConfirmedCard"));
    EXPECT_FALSE(driver.isShown("noCompaniesCard"));
    EXPECT_TRUE(test::waitUntil([&] { return textOf("notificationBadgeText") == "1"; }))
        << "the bell counts the unread notification";
    save(QStringLiteral("home_dashboard"));

    // A tile shows its tab; the bar's items and its back button move between tabs.
    tap("dashboardTile_incomes");
    EXPECT_TRUE(tabIs(1));
    tap("bottomBarButton_incoming");
    EXPECT_TRUE(tabIs(2));
    ASSERT_NE(driver.find("moduleEntry_incoming_invoices"), nullptr);
    save(QStringLiteral("home_incoming_menu"));
    tap("topBarBack");
    EXPECT_TRUE(tabIs(0));
    // The act tab is the act feature's list, made when the tab is first shown.
    EXPECT_EQ(driver.findAnyIn(driver.find("actTab"), "ActListScreen"), nullptr);
    tap("bottomBarButton_act");
    EXPECT_TRUE(tabIs(3));
    EXPECT_NE(driver.find("ActListScreen", 5s), nullptr);
    locator.get<ModalStack>().closeAll();
    tap("topBarBack");
    EXPECT_TRUE(tabIs(0));

    // The bell opens the list; a tap reads a notification and marks it read.
    tap("topBarBell");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/notifications-list", 5s));
    ASSERT_NE(driver.find("notification_n1", 5s), nullptr);
    save(QStringLiteral("notifications_list"));
    // Once the page's own load has answered, which shows the rows afresh.
    ASSERT_TRUE(test::waitUntilSettled(10s));
    // Swiped sideways, the unread row shows its eye, which marks it read.
    swipeLeft("notification_n1");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("notificationMarkRead_n1"); }))
        << "the swipe reveals the mark-read action";
    EXPECT_TRUE(backend.requestsTo("POST", markPath).empty()) << "a swipe alone marks nothing";
    const size_t loads = backend.requestsTo("GET", notificationsPath).size();
    tap("notificationMarkRead_n1");
    EXPECT_TRUE(test::waitUntil([&] { return backend.requestsTo("POST", markPath).size() == 1; }));
    EXPECT_TRUE(test::waitUntil([&] {
        return backend.requestsTo("GET", notificationsPath).size() > loads;
    })) << "marked read, the list is loaded again";
    EXPECT_TRUE(test::waitUntil([&] { return !driver.isShown("notificationMarkRead_n1"); }));
    tap("notification_n1");
    EXPECT_TRUE(test::waitUntil([&] { return locator.get<ModalStack>().count() == 1; }))
        << "a tap opens the notification";
    EXPECT_TRUE(test::waitUntil([&] { return backend.requestsTo("POST", markPath).size() == 2; }));
    locator.get<ModalStack>().closeAll();
    navigator().pop();
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/home", 5s));

    // The side menu: who is logged in and the company list.
    tap("topBarMore");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/user-settings", 5s));
    EXPECT_EQ(textOf("sideMenuInitials"), "AD");
    EXPECT_EQ(textOf("sideMenuFullName"), "Ada Demir");
    EXPECT_EQ(textOf("sideMenu_company_form_title_trailing"),
              "1 " + KitLocale::translate("company").toLower());
    save(QStringLiteral("side_menu"));
    tap("sideMenu_company_form_title");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/companies", 5s));
    navigator().popUntil("/home");

    // The add-new page, left through its bottom bar.
    tap("homeFab");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/home-fab-menu", 5s));
    ASSERT_NE(driver.find("fabEntry_outgoing_invoice"), nullptr);
    save(QStringLiteral("home_fab_menu"));
    tap("bottomBarButton_stock");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/home", 5s));
    EXPECT_TRUE(tabIs(4));

    // The stock entry opens the list once its first page has loaded.
    backend.onJson("GET", "/api/app/stock-query",
                   R"({"items":[{"id":"s1","name":"Zeytinyağı"}],"totalCount":1,)"
                   R"("status":{"success":true}})");
    backend.onJson("GET", "/api/app/stock-price-type", R"({"data":[]})");
    tap("moduleEntry_product_or_services_list");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/stock", 5s));
    EXPECT_FALSE(backend.requestsTo("GET", "/api/app/stock-query").empty());
}

// A notification's row stands over a divider with its unread dot at the right and a message of
// at most four lines; swiped open, its action takes 15 % of the row and closes when the list
// scrolls; a tap opens the message dialog: the title and the message centred, a divider and a
// close bar across its foot.
TEST_F(HomePagesTest, ANotificationRowAndItsMessageDialogAreDrawnAsTheListShowsThem)
{
    const QString today = QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODateWithMs);
    QStringList rows {QStringLiteral(R"({"id":"n1","title":"Bakım çalışması","message":"%1",)"
                                     R"("isRead":false,"creationTime":"%2"})")
                          .arg(QStringList(10,
                                           QStringLiteral("Cumartesi kısa bir bakım "
                                                          "yapılacak."))
                                   .join(u' '),
                               today)};
    for (int i = 2; i <= 14; ++i)
        rows << QStringLiteral(R"({"id":"n%1","title":"Duyuru %1","message":"Okundu.",)"
                               R"("isRead":true,"creationTime":"%2"})")
                    .arg(i)
                    .arg(today);
    backend.onJson(
        "GET", notificationsPath,
        QStringLiteral(R"({"status":{"success":true},"data":[%1]})").arg(rows.join(u',')).toUtf8());
    test::awaitTask(locator.get<NotificationsViewModel>().getNotifications());
    navigator().pushNamed("/notifications-list");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/notifications-list", 5s));
    QQuickItem *unread = driver.find("notification_n1", 5s);
    QQuickItem *read = driver.find("notification_n2", 5s);
    ASSERT_TRUE(unread && read);
    ASSERT_TRUE(driver.waitAtRest(unread));

    const auto sceneRect = [](QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    const QRectF row = sceneRect(unread);
    QQuickItem *divider = test::PageDriver::findIn(unread, "notificationDivider");
    QQuickItem *tile = test::PageDriver::findIn(unread, "notificationTile");
    ASSERT_TRUE(divider && tile);
    EXPECT_NEAR(sceneRect(divider).top(), sceneRect(tile).bottom(), 0.5) << "under the row";
    EXPECT_NEAR(sceneRect(divider).width(), row.width(), 0.5);
    QQuickItem *dot = test::PageDriver::findIn(unread, "unreadDot");
    ASSERT_NE(dot, nullptr);
    EXPECT_GT(sceneRect(dot).left(), row.center().x()) << "the unread dot stands at the right";
    EXPECT_EQ(test::PageDriver::findIn(read, "unreadDot"), nullptr);
    QQuickItem *message = test::PageDriver::findIn(unread, "notificationMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("lineCount").toInt(), 4) << "at most four lines";

    swipeLeft("notification_n1");
    QQuickItem *action = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        action = test::PageDriver::findIn(unread, "notificationAction");
        return action && driver.waitAtRest(action, 1s);
    }));
    EXPECT_NEAR(action->width(), row.width() * 0.15, 1);
    EXPECT_NEAR(sceneRect(action).right(), row.right(), 1) << "swiped fully open";
    save(QStringLiteral("notifications_swiped"));
    QQuickItem *list = driver.find("notificationsList");
    ASSERT_NE(list, nullptr);
    list->setProperty("contentY", 40);
    EXPECT_TRUE(test::waitUntil([&] {
        return test::PageDriver::findIn(unread, "notificationAction") == nullptr;
    })) << "scrolling the list closes the swipe";
    list->setProperty("contentY", 0);

    driver.tap("notification_n2");
    QQuickItem *dialog = driver.find("notificationDialog", 5s);
    ASSERT_NE(dialog, nullptr) << "the notification's own dialog, not the confirm dialog";
    EXPECT_FALSE(driver.isShown("confirmDialog"));
    ASSERT_TRUE(driver.waitAtRest(dialog));
    save(QStringLiteral("notification_dialog"));
    for (const char *text : {"notificationDialogTitle", "notificationDialogMessage"})
        EXPECT_EQ(test::PageDriver::findIn(dialog, text)->property("horizontalAlignment").toInt(),
                  int(Qt::AlignHCenter))
            << text;
    EXPECT_EQ(
        test::PageDriver::findIn(dialog, "notificationDialogTitle")->property("text").toString(),
        "Duyuru 2");
    QQuickItem *close = test::PageDriver::findIn(dialog, "notificationDialogClose");
    QQuickItem *line = test::PageDriver::findIn(dialog, "notificationDialogDivider");
    ASSERT_TRUE(close && line);
    EXPECT_NEAR(sceneRect(close).width(), sceneRect(dialog).width(), 0.5) << "across the dialog";
    EXPECT_NEAR(sceneRect(close).bottom(), sceneRect(dialog).bottom(), 0.5);
    EXPECT_LE(sceneRect(line).bottom(), sceneRect(close).top() + 0.5) << "the divider above it";
    EXPECT_TRUE(backend.requestsTo("POST", markPath).empty()) << "a read row is not marked again";
    driver.tap(close);
    EXPECT_TRUE(test::waitUntil([&] { return locator.get<ModalStack>().count() == 0; }));
}

TEST_F(HomePagesTest, ALastTransactionOpensItsInvoiceAndAddNewDespatchOpensTheDespatchForm)
{
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    tap("lastTransaction_0");
    EXPECT_NE(driver.find("InvoiceActionSheet", 5s), nullptr) << "the invoice's action sheet";
    locator.get<ModalStack>().closeAll();

    // The despatch form opens on a new despatch once its lists are loaded, all empty here.
    backend.onJson("GET", "/api/app/despatch-svc-registration-request/registration-request/c1",
                   R"({"status":{"success":true},"data":{"status":20}})");
    const QByteArray none = R"({"status":{"success":true},"data":[]})";
    for (const char *path :
         {"/api/app/company-address/c1/addresses", "/api/app/despatch-note",
          "/api/app/definitions/vat-rates", "/api/app/definitions/measurement-units",
          "/api/app/definitions/currency-rates", "/api/app/stock-price-type"})
        backend.onJson("GET", QString::fromLatin1(path), none);
    for (const char *path : {"/api/app/definitions/countries", "/api/app/definitions/currencies"})
        backend.onJson("GET", QString::fromLatin1(path), "[]");
    backend.onJson("GET", "/api/app/definitions/country-details/*", R"({"id":1,"cities":[]})");
    backend.onJson("GET", "/api/app/company-invoice-template",
                   R"({"status":{"success":true},"totalCount":0,"items":[]})");
    tap("homeFab");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/home-fab-menu", 5s));
    tap("fabEntry_outgoing_despatch");
    EXPECT_TRUE(driver.waitForRoute(navigator(), "/outgoing-despatch-form-screen", 5s))
        << navigator().stackNames().join(u' ').toStdString();
}

TEST_F(HomePagesTest, TheEmailCardsSheetRefusesABadAddressAndKeepsWhatWasTyped)
{
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    tap("emailNotConfirmedCard");
    ASSERT_NE(driver.find("quickResendMailSheet", 5s), nullptr);
    save(QStringLiteral("resend_mail_sheet"));
    tap("resendMailEditToggle");
    ASSERT_TRUE(
        test::waitUntil([&] { return locator.get<QuickResendMailViewModel>().isEditMode(); }));
    QQuickItem *sheet = driver.find("quickResendMailSheet");
    ASSERT_TRUE(driver.retypeInto(sheet, "email_input", "ada@"));
    locator.get<MessageStore>().reset();
    expectError(KitLocale::translate("required_fields_error"));
    tap("resendMailSubmit");
    EXPECT_TRUE(test::waitUntil([&] {
        return locator.get<MessageStore>().message()
            == KitLocale::translate("required_fields_error");
    })) << locator.get<MessageStore>().message().toStdString()
        << " edit " << locator.get<QuickResendMailViewModel>().isEditMode() << " email "
        << locator.get<QuickResendMailViewModel>().details()->email().toStdString();
    EXPECT_EQ(locator.get<MessageStore>().type(), MessageType::Error)
        << "a form refused for its fields says so as an error, as every form does";
    EXPECT_TRUE(driver.isShown("quickResendMailSheet")) << "the sheet stays open";
    EXPECT_TRUE(backend.requestsTo("POST", "/api/app/user-profile/change-user-details").empty());
    EXPECT_TRUE(
        backend.requestsTo("POST", "/api/app/user-registration/resend-email-confirmation").empty());
}

TEST_F(HomePagesTest, TheQuickActionsSheetCountsTheDraftsAndOpensTheirList)
{
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("quickInvoiceActionsCard"); }));
    tap("quickInvoiceActionsCard");
    ASSERT_NE(driver.find("quickInvoiceActionsSheet", 5s), nullptr);
    QQuickItem *drafts = driver.find("quickInvoiceAction_sign", 5s);
    QQuickItem *waiting = driver.find("quickInvoiceAction_process");
    ASSERT_TRUE(drafts && waiting);
    QQuickItem *badge = test::PageDriver::findAnyIn(drafts, "tileBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_FALSE(test::PageDriver::findAnyIn(waiting, "tileBadge")->isVisible())
        << "no badge where none waits";
    save(QStringLiteral("home_quick_invoice_actions"));
    tap("quickInvoiceAction_sign");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/quick-invoice-actions", 5s));
    EXPECT_EQ(locator.get<ModalStack>().count(), 0) << "the sheet closed first";
}

TEST_F(HomePagesTest, TheDateRangeWheelTurnsOnAClickAndTheMouseWheelAndTheBoxShowsTheChoice)
{
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    EXPECT_EQ(rangeBoxText(), KitLocale::translate("today"));
    tap("homeDateRange");
    ASSERT_TRUE(driver.waitAtRest(driver.find("wheelPicker", 5s)));

    // A click on an entry chooses it and reloads the balance for it.
    const size_t before = balanceLoads();
    tap("wheelEntry_2");
    EXPECT_TRUE(test::waitUntil([&] {
        return home().selectedHomeDateRangeFilterType() == DateRangeFilterType::thisMonth;
    })) << "a click turns the wheel";
    EXPECT_TRUE(test::waitUntil([&] { return balanceLoads() > before; }));
    // A notch of the mouse wheel moves one entry on, once the click's turn is over.
    ASSERT_TRUE(driver.waitAtRest(driver.find("wheelEntry_2")));
    ASSERT_NO_FATAL_FAILURE(wheelDown("wheel"));
    EXPECT_TRUE(test::waitUntil([&] {
        return home().selectedHomeDateRangeFilterType() == DateRangeFilterType::lastMonth;
    })) << "the mouse wheel turns the wheel";
    save(QStringLiteral("home_date_range_wheel"));
    tap("wheelComplete");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("wheelPicker"); }));

    // The box reads the range now chosen, not the first one.
    EXPECT_TRUE(test::waitUntil([&] {
        return rangeBoxText() == KitLocale::translate("last_month");
    })) << rangeBoxText().toStdString();
    save(QStringLiteral("home_date_range_chosen"));
}

TEST_F(HomePagesTest, InvoicesMadeOrSignedElsewhereShowOnHomeWithoutANewLogin)
{
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    EXPECT_FALSE(driver.isShown("lastTransaction_1"));

    // A draft made in the invoice form: home reads its invoices again once it is on top.
    answerInvoices("Taslak", 10);
    navigator().pushNamed("/user-settings");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/user-settings", 5s));
    const size_t loads = invoiceLoads();
    locator.get<InvoiceStore>().setOutgoingInvoiceDraftId(std::string("i2"));
    // No condition tells a request that is never sent: a short spin gives one time to arrive.
    QTest::qWait(200);
    EXPECT_EQ(invoiceLoads(), loads) << "nothing is read while home is covered";
    navigator().pop();
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/home", 5s));
    ASSERT_NE(driver.find("lastTransaction_1", 5s), nullptr) << "the new draft shows";
    EXPECT_EQ(textOf("lastTransactionStatus"), KitLocale::translate("draft"));

    // Signed and sent from its action sheet: the sheet's refresh reaches home's rows.
    answerInvoices("Gönderildi", 20);
    test::awaitTask(locator.get<InvoiceStore>().refreshShownInvoice(std::string("i2")), 10s);
    EXPECT_TRUE(test::waitUntil([&] {
        return textOf("lastTransactionStatus") == KitLocale::translate("sent");
    })) << textOf("lastTransactionStatus").toStdString();
}

TEST_F(HomePagesTest, NoInvoiceYetShowsOnlyOnceTheLoadHasAnsweredEmpty)
{
    test::FakeBackend::Reply slow = test::FakeBackend::json(R"({"totalCount":0,"items":[]})");
    slow.delay = 1500ms;
    backend.on("GET", invoicesPath, slow);
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_TRUE(test::waitUntil([&] { return invoiceLoads() > 0; }, 10s));
    EXPECT_FALSE(driver.isShown("lastTransactionsEmpty")) << "nothing is said before the answer";
    EXPECT_TRUE(test::waitUntil([&] { return driver.isShown("lastTransactionsEmpty"); }, 10s));
}

TEST_F(HomePagesTest, AtFourHundredFiftyWideTheNewButtonLeavesEveryAmountInView)
{
    window()->resize(450, 760);
    answerInvoices("Gönderildi", 20);
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    ASSERT_NE(driver.find("lastTransaction_1", 5s), nullptr);
    // Lira amounts read "TL" on every part of home; dates in the long form.
    EXPECT_EQ(driver.find("lastTransactionAmount")->property("shownText").toString(),
              "18.450,75 TL");
    EXPECT_TRUE(textOf("lastTransactionDate").contains(" 2026 | "))
        << textOf("lastTransactionDate").toStdString();

    // Scrolled to its end, the last row's amount stands clear of the button.
    // The cards above may still be laying out: it is scrolled to the end again until then.
    auto *tab = qobject_cast<QQuickItem *>(driver.find("HomeDashboardTab"));
    ASSERT_NE(tab, nullptr);
    QQuickItem *fab = driver.find("homeFab");
    QQuickItem *lastRow = driver.find("lastTransaction_1");
    ASSERT_TRUE(fab && lastRow);
    EXPECT_TRUE(test::waitUntil([&] {
        tab->setProperty("contentY",
                         std::max(0.0, tab->property("contentHeight").toDouble() - tab->height()));
        QCoreApplication::processEvents();
        const QRectF fabRect = fab->mapRectToScene(QRectF(0, 0, fab->width(), fab->height()));
        const QRectF rowRect
            = lastRow->mapRectToScene(QRectF(0, 0, lastRow->width(), lastRow->height()));
        return !fabRect.intersects(rowRect);
    })) << "the button covers the last row";
    save(QStringLiteral("home_dashboard_450_end"));
    tab->setProperty("contentY", 0);
    save(QStringLiteral("home_dashboard_450"));
}

// The balance's eye is as high as the date box beside it and level with it, at both sizes.
TEST_F(HomePagesTest, TheBalanceEyeSitsLevelWithTheDateBox)
{
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    for (const QSize size : {QSize(450, 750), QSize(1440, 900)}) {
        SCOPED_TRACE(size.width());
        window()->resize(size);
        ASSERT_TRUE(test::waitUntil([&] { return window()->size() == size; }));
        QQuickItem *eye = driver.find("balanceEyeBox", 5s);
        QQuickItem *range = driver.find("homeDateRange", 5s);
        ASSERT_TRUE(eye && range);
        // The field's box, under its (empty) label.
        QQuickItem *box = nullptr;
        for (QQuickItem *child : range->childItems())
            if (!box && child->inherits("QQuickRectangle"))
                box = child;
        ASSERT_NE(box, nullptr);
        QCoreApplication::processEvents();
        const QRectF eyeBox = eye->mapRectToScene(eye->boundingRect());
        const QRectF dateBox = box->mapRectToScene(box->boundingRect());
        EXPECT_NEAR(eyeBox.height(), dateBox.height(), 1);
        EXPECT_NEAR(eyeBox.top(), dateBox.top(), 1) << "the eye floats beside the box";
        EXPECT_LT(dateBox.left() - eyeBox.right(), 20) << "and stands next to it";
    }
    save(QStringLiteral("home_dashboard_1440"));
}

// A resize while a tab slides in ends on that tab, in the new width, not between two tabs.
TEST_F(HomePagesTest, AResizeDuringASlideEndsOnTheTabSlidTo)
{
    window()->resize(450, 750);
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    QQuickItem *pager = driver.find("homePager", 5s);
    ASSERT_NE(pager, nullptr);
    for (const QSize size : {QSize(1440, 900), QSize(450, 750)}) {
        SCOPED_TRACE(size.width());
        const int to = size.width() == 1440 ? 4 : 1;
        tap(to == 4 ? "bottomBarButton_stock" : "bottomBarButton_outgoing");
        ASSERT_TRUE(test::waitUntil([&] { return pager->property("contentX").toReal() > 0; }));
        window()->resize(size);
        EXPECT_TRUE(tabIs(to));
        EXPECT_TRUE(test::waitUntil([&] {
            return pager->property("contentX").toReal() == to * pager->width();
        })) << pager->property("contentX").toReal()
            << " for " << to * pager->width();
        tap("topBarBack");
        ASSERT_TRUE(tabIs(0));
        ASSERT_TRUE(test::waitUntil([&] { return pager->property("contentX").toReal() == 0; }));
    }
}

// The bottom card is raised: a shadow lies along its edge. Where the floating button reaches
// into it, a notch shows the page around the button with a margin.
TEST_F(HomePagesTest, TheBottomCardIsRaisedAndNotchedWhereTheButtonReachesIn)
{
    window()->resize(450, 750);
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    QQuickItem *bar = driver.find("bottom_nav_bar", 5s);
    QQuickItem *fab = driver.find("homeFab", 5s);
    ASSERT_TRUE(bar && fab);
    const auto pixel = [&](QPointF scene) {
        QCoreApplication::processEvents();
        const QImage image = window()->grabWindow();
        return image.pixelColor(scene.toPoint());
    };
    const QRectF barBox = bar->mapRectToScene(bar->boundingRect());
    const QColor fill = pixel(barBox.topLeft() + QPointF(8, 8));
    const QColor page = pixel(barBox.topLeft() + QPointF(8, -12));
    EXPECT_LT(pixel(barBox.topLeft() + QPointF(8, -1)).lightness(), page.lightness() - 8)
        << "a shadow above the edge";
    EXPECT_FALSE(bar->property("notched").toBool()) << "the button floats clear of the card";

    QQmlProperty(fab, QStringLiteral("anchors.bottomMargin")).write(-fab->height() / 2);
    ASSERT_TRUE(test::waitUntil([&] { return bar->property("notched").toBool(); }));
    const QRectF fabBox = fab->mapRectToScene(fab->boundingRect());
    // Just inside the card, two pixels before the button's end (within the notch's margin of
    // 4) and eight pixels before it.
    const qreal inside = barBox.top() + 2;
    EXPECT_EQ(pixel(QPointF(fabBox.left() - 2, inside)), page) << "the notch shows the page";
    EXPECT_EQ(pixel(QPointF(fabBox.left() - 8, inside)), fill) << "beside it the card goes on";
    EXPECT_EQ(pixel(QPointF(fabBox.left() + 6, inside)), fab->property("color").value<QColor>())
        << "the button lies above the card";
    save(QStringLiteral("home_bottom_bar_notch"));
}

TEST_F(HomePagesTest, AnUnknownPageLooksLikeTheOthersAndLeadsBack)
{
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    navigator().pushNamed("/no-such-page");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/error", 5s));
    QQuickItem *page = driver.find("UnknownRoutePage", 5s);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(test::PageDriver::findIn(page, "appTopBar"), nullptr) << "the app's own bar";
    EXPECT_EQ(textOf("emptyStateMessage"), KitLocale::translate("page_not_found"));
    QQuickItem *back = test::PageDriver::findIn(page, "backButton");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->property("key").toString(), "back") << "the kit's button";
    save(QStringLiteral("unknown_route"));
    tap("backButton");
    EXPECT_TRUE(driver.waitForRoute(navigator(), "/home", 5s));
}

// On the act tab the dashboard lies off to the left: Tab stops only where the user sees it,
// and soon reaches the act list.
TEST_F(HomePagesTest, OnTheActTabEveryTabStopCanBeSeen)
{
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    tap("bottomBarButton_act");
    ASSERT_TRUE(tabIs(3));
    QQuickItem *acts = driver.find("ActListScreen", 5s);
    ASSERT_TRUE(acts);
    ASSERT_TRUE(driver.waitAtRest(acts));
    ASSERT_TRUE(test::waitUntil([&] { return locator.get<LoadingOverlay>().running() == 0; }));

    QStringList unseen;
    bool reachedActs = false;
    for (int i = 0; i < 12; ++i) {
        driver.pressKey(Qt::Key_Tab);
        if (const QString why = driver.unseenFocus(); !why.isEmpty())
            unseen << why;
        for (QQuickItem *up = driver.focusedItem(); up; up = up->parentItem())
            reachedActs = reachedActs || up == acts;
    }
    EXPECT_TRUE(unseen.isEmpty()) << unseen.join("; ").toStdString();
    EXPECT_TRUE(reachedActs) << "twelve stops stay outside the act list";
}

// "Destek" on a desktop without a browser says which link could not be opened, as drawn.
TEST_F(HomePagesTest, ASupportLinkThatCannotBeOpenedIsNamedToTheUser)
{
    auto launcher = std::make_unique<FakeUrlLauncher>();
    launcher->failing = true;
    useUrlLauncher(std::move(launcher));
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    navigator().pushNamed("/user-settings");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/user-settings", 5s));
    const QString expected
        = KitLocale::translate("link_not_opened")
              .replace("@LINK", QUrl(QString::fromUtf8(settings::webSiteUrl)).toDisplayString());
    expectError(expected);
    ASSERT_TRUE(driver.tap("sideMenu_support"));
    QQuickItem *shown = driver.find("snackbarMessage", 5s);
    ASSERT_NE(shown, nullptr) << "nothing is said";
    EXPECT_EQ(shown->property("text").toString(), expected);
    useUrlLauncher(nullptr);
}

// The "new" menu keeps Tab on its own entries, not on the bar drawn under it; Escape closes it
// and the keyboard is back on the button that opened it, with its ring.
TEST_F(HomePagesTest, TheNewMenuKeepsTabOnItsEntriesAndEscapeGivesTheKeyboardBack)
{
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    ASSERT_TRUE(driver.tap("homeFab"));
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/home-fab-menu", 5s));
    ASSERT_TRUE(driver.waitAtRest(driver.find("HomeFabMenuPage", 5s)));
    QStringList stops;
    for (int i = 0; i < 8; ++i) {
        driver.pressKey(Qt::Key_Tab);
        stops << driver.focusedName();
    }
    for (const QString &stop : stops)
        EXPECT_FALSE(stop.startsWith("bottomBar")) << stops.join(", ").toStdString();
    EXPECT_TRUE(stops.contains("fabEntry_payment")) << stops.join(", ").toStdString();
    driver.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/home", 5s));
    EXPECT_TRUE(test::waitUntil([&] { return driver.focusedName() == "homeFab"; }))
        << driver.focusedName().toStdString();
    EXPECT_EQ(driver.unseenFocus(), QString());
}

// Periods that failed at login leave the tiles at 0 TL; read by another page, they bring the
// figures onto the tiles once home is back, without a pull.
TEST_F(HomePagesTest, TilesMissedWhileThePeriodsFailedShowTheFiguresOnceHomeIsBack)
{
    const QString periodsPath = QStringLiteral("/api/app/company/company-periods/c1");
    backend.failAnswer("GET", periodsPath, 1, test::FakeBackend::dropped(), true);
    CompanyStore &companies = locator.get<CompanyStore>();
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return companies.periodsState() == CompanyStore::PeriodsState::ReadFailed
                && test::noOverlayTaskRuns();
        },
        30s));
    const auto tileAmount = [&](const QString &label) {
        QQuickItem *tile = driver.find("dashboardTile_" + label, 5s);
        QQuickItem *amount = tile ? test::PageDriver::findIn(tile, "tileAmount") : nullptr;
        return amount ? amount->property("shownText").toString() : QString();
    };
    EXPECT_EQ(tileAmount("bank_account_total"), "0 TL");

    backend.clearFailures();
    navigator().pushNamed("/notifications-list");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/notifications-list", 5s));
    test::awaitTask(companies.periodForRead(), 10s);
    const size_t before = balanceLoads();
    navigator().pop();
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/home", 5s));
    EXPECT_TRUE(
        test::waitUntil([&] { return tileAmount("bank_account_total_debt") == "250,50 TL"; }, 10s))
        << tileAmount("bank_account_total").toStdString();
    EXPECT_EQ(tileAmount("incomes"), "15.250,75 TL");
    ASSERT_TRUE(test::waitUntilSettled(10s));
    EXPECT_EQ(balanceLoads(), before + 1);
}

// A notification list whose reads failed on every try, home's and the bell's, says that it could
// not be read rather than that there is none; its pull with the route back lists them.
TEST_F(HomePagesTest, ANotificationListWhoseReadsFailSaysSoAndItsPullListsThem)
{
    backend.failAnswer("GET", notificationsPath, 1,
                       test::FakeBackend::refused("Bildirimler okunamadı"), true);
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    const auto reads = [&] { return backend.requestsTo("GET", notificationsPath).size(); };
    ASSERT_TRUE(test::waitUntil([&] { return reads() == std::size_t(retryAttempts); }, 20s));
    // The bell lies under the top bar's snackbar while one shows.
    ASSERT_TRUE(test::waitUntil([&] { return !snackbars().isVisible(); }, 20s));
    tap("topBarBell");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/notifications-list", 5s));
    ASSERT_TRUE(test::waitUntil([&] { return reads() == 2u * retryAttempts; }, 20s));
    ASSERT_TRUE(test::waitUntilSettled(20s));
    QQuickItem *empty = driver.find("notificationsEmpty", 5s);
    ASSERT_NE(empty, nullptr);
    QQuickItem *message = test::PageDriver::findIn(empty, "emptyStateMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("text").toString().toStdString(),
              KitLocale::translate("list_unread").toStdString());
    expectErrorsShown();

    backend.clearFailures();
    // What the page's pull runs.
    locator.get<NotificationsViewModel>().refresh();
    EXPECT_NE(driver.find("notification_n1", 10s), nullptr);
    EXPECT_FALSE(driver.isShown("notificationsEmpty"));
}

// A company switch reads the company's periods once: when that read fails, the dashboard's reads
// that need the period (the balance, the counts, the marketplace's) go by its failure, which
// shows once, and none goes out without a period. Once the route answers again, the next pull or
// the next read of the periods by another page brings the figures, with one more read.
TEST_F(HomePagesTest, ASwitchWhosePeriodsFailReadsThemOnceAndShowsTheFailureOnce)
{
    enum class Then { Nothing, PullWithTheRouteBack, PageReadWithTheRouteBack };
    struct Case
    {
        const char *name;
        const char *company;
        bool periodsFail;
        Then then;
    };
    // Each case switches away from the company the last one left current.
    const Case cases[] = {
        {"to a company without marketplaces, failing", "c2", true, Then::Nothing},
        {"to a company with a marketplace, failing", "c1", true, Then::Nothing},
        {"failing, then a pull with the route back", "c2", true, Then::PullWithTheRouteBack},
        {"failing, then another page's read with the route back", "c1", true,
         Then::PageReadWithTheRouteBack},
        {"to a company without marketplaces, answering", "c2", false, Then::Nothing},
        {"to a company with a marketplace, answering", "c1", false, Then::Nothing},
    };
    const QString marketplacesPath = QStringLiteral("/api/app/company-marketplace");
    const QString ordersPath = QStringLiteral("/api/app/marketplace-order");
    answerASecondCompany();
    // The first company sells on a marketplace: home counts its open orders in the period.
    backend.on("GET", marketplacesPath, [](const test::FakeBackend::Request &request) {
        return test::FakeBackend::json(
            request.query.queryItemValue("CompanyPeriodId") == "p1"
                ? R"({"status":{"success":true},"data":[{"id":"mp1","name":"Mağaza",)"
                  R"("type":10,"isActive":true}]})"
                : R"({"status":{"success":true},"data":[]})");
    });
    backend.onJson("GET",
                   "/api/app/marketplace-order-invoice/marketplace-order-not-invoiced-counts",
                   R"({"status":{"success":true},"data":0})");
    backend.onJson("GET", ordersPath, R"({"totalCount":4,"items":[]})");
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    CompanyStore &companies = locator.get<CompanyStore>();
    const auto tileAmount = [&](const QString &label) {
        QQuickItem *tile = driver.find("dashboardTile_" + label, 5s);
        QQuickItem *amount = tile ? test::PageDriver::findIn(tile, "tileAmount") : nullptr;
        return amount ? amount->property("shownText").toString() : QString();
    };
    const auto failuresShown = [&] {
        return std::count_if(errorsShown.begin(), errorsShown.end(), [](const QString &error) {
            return error.startsWith("Exception: Request Failed after");
        });
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString periodsPath = QStringLiteral("/api/app/company/company-periods/") + c.company;
        const QString period = c.company == QLatin1String("c1") ? "p1" : "p2";
        const auto periodsReads = [&] { return backend.requestsTo("GET", periodsPath).size(); };
        backend.clearFailures();
        if (c.periodsFail)
            backend.failAnswer("GET", periodsPath, 1,
                               test::FakeBackend::refused("Dönemler okunamadı"), true);
        backend.clearRequests();
        errorsShown.clear();
        ASSERT_NO_FATAL_FAILURE(switchTo(c.company));
        ASSERT_TRUE(test::waitUntilSettled(30s));
        ASSERT_EQ(companies.currentCompanyId(), c.company);

        if (!c.periodsFail) {
            EXPECT_EQ(periodsReads(), 1u) << "no read more when the first answers";
            EXPECT_EQ(failuresShown(), 0);
            EXPECT_EQ(tileAmount("bank_account_total_debt"), "250,50 TL");
            const auto orders = backend.requestsTo("GET", ordersPath);
            EXPECT_EQ(orders.size(), c.company == QLatin1String("c1") ? 1u : 0u);
            for (const auto &read : orders)
                EXPECT_EQ(read.query.queryItemValue("CompanyPeriodId"), period);
            continue;
        }
        // One read of its tries, however many of the dashboard's reads needed the period.
        EXPECT_EQ(periodsReads(), std::size_t(retryAttempts));
        EXPECT_EQ(failuresShown(), 1) << "one failure, not one a reader";
        expectErrorsShown();
        EXPECT_TRUE(backend.requestsTo("POST", balancePath).empty()) << "no balance of no period";
        EXPECT_TRUE(backend.requestsTo("GET", ordersPath).empty()) << "no orders of no period";
        EXPECT_TRUE(
            backend.requestsTo("GET", "/api/app/invoice-query/invoice-counts/" + period).empty());
        EXPECT_EQ(tileAmount("bank_account_total"), "0 TL");
        if (c.then == Then::Nothing)
            continue;

        backend.clearFailures();
        if (c.then == Then::PullWithTheRouteBack) {
            home().start();
        } else {
            navigator().pushNamed("/notifications-list");
            ASSERT_TRUE(driver.waitForRoute(navigator(), "/notifications-list", 5s));
            EXPECT_EQ(test::awaitTask(companies.periodForRead(), 10s), period.toStdString());
            navigator().pop();
            ASSERT_TRUE(driver.waitForRoute(navigator(), "/home", 5s));
        }
        EXPECT_TRUE(test::waitUntil(
            [&] { return tileAmount("bank_account_total_debt") == "250,50 TL"; }, 10s))
            << tileAmount("bank_account_total").toStdString();
        ASSERT_TRUE(test::waitUntilSettled(10s));
        EXPECT_EQ(periodsReads(), std::size_t(retryAttempts) + 1) << "one read more";
        EXPECT_EQ(failuresShown(), 1) << "nothing more shown";
    }
}

// A sign-in whose periods read fails leaves home's first load one read of them again, which all
// of its reads that need the period share, even one that comes after that read has failed (the
// counts read after the last transactions, answered late); the failure shows once.
TEST_F(HomePagesTest, ASignInWhosePeriodsFailLeavesHomeOneReadOfThemAgain)
{
    const QString periodsPath = QStringLiteral("/api/app/company/company-periods/c1");
    backend.failAnswer("GET", periodsPath, 1, test::FakeBackend::refused("Dönemler okunamadı"),
                       true);
    test::FakeBackend::Reply lateInvoices = test::FakeBackend::json(
        R"({"totalCount":1,"items":[{"id":"i1","actName":"Ege Tekstil A.Ş.",)"
        R"("issueDate":"2026-12-12T14:10:00Z","totalTaxesIncluded":3200}]})");
    lateInvoices.delay = 3s;
    backend.on("GET", invoicesPath, lateInvoices);
    CompanyStore &companies = locator.get<CompanyStore>();
    ASSERT_NO_FATAL_FAILURE(login());
    // The login's read, then home's first load's.
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("GET", periodsPath).size() >= 2u * retryAttempts; }, 30s));
    test::spinFor(300ms);
    ASSERT_TRUE(test::waitUntilSettled(30s));
    EXPECT_EQ(backend.requestsTo("GET", periodsPath).size(), 2u * retryAttempts);
    EXPECT_EQ(companies.periodsState(), CompanyStore::PeriodsState::ReadFailed);
    EXPECT_EQ(std::count_if(errorsShown.begin(), errorsShown.end(),
                            [](const QString &error) {
                                return error.startsWith("Exception: Request Failed after");
                            }),
              1);
    expectErrorsShown();
    EXPECT_TRUE(backend.requestsTo("POST", balancePath).empty());
    EXPECT_EQ(invoiceLoads(), 1u) << "the last transactions are read without the period";
}

// Once the act tab has been shown, a company switch reads the new company's acts too, and their
// balances in its period: that read goes by the switch's one read of the periods, like the
// dashboard's. Periods that fail on every try are read once (its tries), the failure shows once
// and no balance of no period is asked for; a failed read of the act balances shows once and
// reads no periods again. Each case switches away from the company the last one left current.
TEST_F(HomePagesTest, ASwitchAfterTheActTabWasShownReadsThePeriodsOnce)
{
    enum class Fails { Nothing, Periods, ActBalances };
    struct Case
    {
        const char *name;
        const char *company;
        bool tabShown;
        Fails fails;
    };
    // The tab, once shown, stays made: the cases without it come first.
    const Case cases[] = {
        {"tab not shown, periods failing", "c2", false, Fails::Periods},
        {"tab not shown, periods answering", "c1", false, Fails::Nothing},
        {"tab shown, periods answering", "c2", true, Fails::Nothing},
        {"tab shown, periods failing on every try", "c1", true, Fails::Periods},
        {"tab shown, a second switch, periods failing again", "c2", true, Fails::Periods},
        {"tab shown, the act balances failing", "c1", true, Fails::ActBalances},
        {"tab shown, periods answering after the failures", "c2", true, Fails::Nothing},
    };
    const QString actsPath = QStringLiteral("/api/app/act-query");
    const QString actBalancesPath = QStringLiteral("/api/app/act-balance/get-all-multiple");
    answerASecondCompany();
    // Each company has one act.
    backend.on("GET", actsPath, [](const test::FakeBackend::Request &request) {
        const QString company = request.query.queryItemValue("CompanyId");
        return test::FakeBackend::json(
            QStringLiteral(R"({"totalCount":1,"status":{"success":true},"items":[)"
                           R"({"id":"a-%1","type":10,"legalName":"Müşteri %1",)"
                           R"("companyId":"%1","mainCurrencyId":949,"mainCurrencyCode":"TRY"}]})")
                .arg(company)
                .toUtf8());
    });
    backend.onJson("POST", actBalancesPath, R"({"status":{"success":true},"data":[]})");
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    CompanyStore &companies = locator.get<CompanyStore>();
    bool tabShown = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(!tabShown || c.tabShown) << "the table's order";
        if (c.tabShown && !tabShown) {
            tap("bottomBarButton_act");
            ASSERT_TRUE(tabIs(3));
            ASSERT_NE(driver.find("ActListScreen", 5s), nullptr);
            ASSERT_TRUE(test::waitUntil(
                [&] { return !backend.requestsTo("POST", actBalancesPath).empty(); }, 10s));
            ASSERT_TRUE(test::waitUntilSettled(10s));
            // The switch is on the first tab's top bar; the act tab stays made.
            tap("topBarBack");
            ASSERT_TRUE(tabIs(0));
            tabShown = true;
        }
        const QString periodsPath = QStringLiteral("/api/app/company/company-periods/") + c.company;
        const QString period = c.company == QLatin1String("c1") ? "p1" : "p2";
        failOnEveryTry(QString::fromLatin1(c.company), c.fails == Fails::Periods,
                       c.fails == Fails::ActBalances);
        backend.clearRequests();
        errorsShown.clear();
        ASSERT_NO_FATAL_FAILURE(switchTo(c.company));
        // Whatever a read of the switch set off after it has ended.
        test::spinFor(300ms);
        ASSERT_TRUE(test::waitUntilSettled(30s));
        ASSERT_EQ(companies.currentCompanyId(), c.company);

        const std::size_t periodsReads = backend.requestsTo("GET", periodsPath).size();
        EXPECT_EQ(periodsReads, c.fails == Fails::Periods ? std::size_t(retryAttempts) : 1u)
            << "one read of the periods a switch";
        EXPECT_EQ(errorsShown.size(), c.fails == Fails::Nothing ? 0u : 1u)
            << QStringList(errorsShown.begin(), errorsShown.end()).join(" | ").toStdString();
        expectErrorsShown();
        const auto actReads = backend.requestsTo("GET", actsPath);
        EXPECT_EQ(actReads.size(), c.tabShown ? 1u : 0u) << "the tab's list, once";
        for (const auto &read : actReads)
            EXPECT_EQ(read.query.queryItemValue("CompanyId"), c.company);
        const auto balanceReads = backend.requestsTo("POST", actBalancesPath);
        EXPECT_EQ(balanceReads.size(), c.tabShown && c.fails != Fails::Periods ? 1u : 0u)
            << "no balance of no period";
        for (const auto &read : balanceReads)
            EXPECT_EQ(boost::json::parse(read.body.toStdString()).at("companyPeriodId"),
                      period.toStdString().c_str());
        // The tab lists the new company's act once its balances are read, and nothing before.
        const auto &rows = locator.get<ActQueryStore>().actQueryBalanceList();
        if (c.tabShown && c.fails == Fails::Nothing) {
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0].act().companyId(), c.company);
        } else {
            EXPECT_TRUE(rows.isEmpty());
        }
    }
}

// The act tab's list, read in a company switch's round. A read of it that failed there (the
// periods on every try, its balances, its acts) shows the list's failure, never "no data", and
// the failure once; the list is read again, once, by home's next pull or when the tab is shown
// again, even by both at once, and then lists the company's act; a read again that fails on
// keeps the failure on the list and tells it once more. A list read on time lists it at once and
// is not read again; while the periods answer late it says nothing; a list left by another
// switch shows nothing of the company left, neither its failure nor its late answer.
TEST_F(HomePagesTest, AnActListWhoseReadFailedInASwitchSaysSoAndIsReadAgainOnce)
{
    enum class Fails { Nothing, Periods, ActBalances, Acts, PeriodsLate, LeftWhileBalancesWait };
    enum class Then { Nothing, Pull, ShowTab, PullAndShowTab };
    struct Case
    {
        const char *name;
        const char *company;
        Fails fails;
        Then then;
        // The failed route answers again before the case's then; else it fails on.
        bool routeBack = true;
    };
    // Each case switches away from the company the last one left current.
    const Case cases[] = {
        {"on time, then a pull", "c2", Fails::Nothing, Then::Pull},
        {"on time, then the tab shown again", "c1", Fails::Nothing, Then::ShowTab},
        {"periods failing on every try, then a pull", "c2", Fails::Periods, Then::Pull},
        {"periods failing on every try, then the tab shown again", "c1", Fails::Periods,
         Then::ShowTab},
        {"periods failing, then a pull and the tab shown at once", "c2", Fails::Periods,
         Then::PullAndShowTab},
        {"the balances failing on every try, then a pull", "c1", Fails::ActBalances, Then::Pull},
        {"the acts failing, then the tab shown again", "c2", Fails::Acts, Then::ShowTab},
        {"periods failing, then a pull with them failing on", "c1", Fails::Periods, Then::Pull,
         false},
        {"the balances failing, then the tab shown again with them failing on", "c2",
         Fails::ActBalances, Then::ShowTab, false},
        {"periods failing, left as it is", "c1", Fails::Periods, Then::Nothing},
        {"moved on from the failed list, on time", "c2", Fails::Nothing, Then::Nothing},
        {"periods answering late", "c1", Fails::PeriodsLate, Then::Nothing},
        {"moved on while the balances wait", "c1", Fails::LeftWhileBalancesWait, Then::Nothing},
    };
    const QString actsPath = QStringLiteral("/api/app/act-query");
    const QString actBalancesPath = QStringLiteral("/api/app/act-balance/get-all-multiple");
    const auto actName = [](const QString &company) {
        return company == QLatin1String("c1") ? QStringLiteral("Ege Market")
                                              : QStringLiteral("Akdeniz Dağıtım");
    };
    answerASecondCompany();
    // The periods of either company, late while a case wants them so.
    std::chrono::milliseconds periodsDelay {0};
    backend.on("GET", "/api/app/company/company-periods/*",
               [&periodsDelay](const test::FakeBackend::Request &request) {
                   const QString company = request.path.section('/', -1);
                   const QString period = company == QLatin1String("c1") ? "p1" : "p2";
                   auto reply = test::FakeBackend::json(
                       QStringLiteral(R"({"data":[{"id":"%1","isActive":true,"companyId":"%2"}]})")
                           .arg(period, company)
                           .toUtf8());
                   reply.delay = periodsDelay;
                   return reply;
               });
    // Each company has one act, owed 5.600 TRY in its period; the second company's balances
    // are held while a case wants them so.
    backend.on("GET", actsPath, [&actName](const test::FakeBackend::Request &request) {
        const QString company = request.query.queryItemValue("CompanyId");
        return test::FakeBackend::json(
            QStringLiteral(R"({"totalCount":1,"status":{"success":true},"items":[)"
                           R"({"id":"a-%1","type":10,"legalName":"%2","companyId":"%1",)"
                           R"("mainCurrencyId":949,"mainCurrencyCode":"TRY"}]})")
                .arg(company, actName(company))
                .toUtf8());
    });
    bool holdBalances = false;
    backend.on("POST", actBalancesPath, [&holdBalances](const test::FakeBackend::Request &request) {
        const auto body = boost::json::parse(request.body.toStdString()).as_object();
        const std::string act(body.at("actIds").as_array().at(0).as_string());
        auto reply = test::FakeBackend::json(
            QStringLiteral(R"({"status":{"success":true},"data":[{"actId":"%1",)"
                           R"("currencyId":949,"currencyCode":"TRY","rem":5600}]})")
                .arg(QString::fromStdString(act))
                .toUtf8());
        reply.noAnswer = holdBalances;
        return reply;
    });
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    CompanyStore &companies = locator.get<CompanyStore>();
    // The act tab, once shown, stays made; the switch is on the first tab's top bar.
    tap("bottomBarButton_act");
    ASSERT_TRUE(tabIs(3));
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("GET", actsPath).empty(); }, 10s));
    ASSERT_TRUE(test::waitUntilSettled(10s));
    tap("topBarBack");
    ASSERT_TRUE(tabIs(0));
    // What the list shows: its first act's name and balance, else its empty state's text, else
    // nothing.
    const auto listShows = [&]() -> QString {
        QQuickItem *rows = driver.find("actRows", 5s);
        if (!rows)
            return QStringLiteral("no list");
        if (QQuickItem *row = test::PageDriver::findIn(rows, "actRow_0")) {
            QQuickItem *name = test::PageDriver::findIn(row, "actLegalName");
            QQuickItem *amount = test::PageDriver::findIn(row, "actBalance");
            return (name ? name->property("text").toString() : QString()) + QStringLiteral(" | ")
                + (amount ? amount->property("shownText").toString() : QString());
        }
        QQuickItem *empty = test::PageDriver::findIn(rows, "emptyStateMessage");
        return empty ? empty->property("text").toString() : QString();
    };
    const QString unread = KitLocale::translate("list_unread");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString company = QString::fromLatin1(c.company);
        const QString periodsPath = QStringLiteral("/api/app/company/company-periods/") + company;
        const QString listed = actName(company) + QStringLiteral(" | 5.600 TRY");
        const auto reads = [&](const QString &method, const QString &path) {
            return backend.requestsTo(method, path).size();
        };
        failOnEveryTry(company, c.fails == Fails::Periods, c.fails == Fails::ActBalances,
                       c.fails == Fails::Acts);
        backend.clearRequests();
        errorsShown.clear();

        if (c.fails == Fails::PeriodsLate) {
            periodsDelay = 1500ms;
            int switched = 0;
            const auto connection = QObject::connect(&companies, &CompanyStore::companySwitched,
                                                     &companies, [&switched] { ++switched; });
            companies.switchToCompanyId(company);
            ASSERT_TRUE(test::waitUntil([&] { return reads("GET", periodsPath) == 1; }, 10s));
            EXPECT_EQ(listShows().toStdString(), "") << "nothing is said before the answer";
            test::spinFor(500ms);
            EXPECT_EQ(listShows().toStdString(), "") << "nothing is said before the answer";
            ASSERT_TRUE(test::waitUntil([&] { return switched == 1; }, 30s));
            QObject::disconnect(connection);
            periodsDelay = 0ms;
        } else if (c.fails == Fails::LeftWhileBalancesWait) {
            // A switch to the other company whose list's balances are held, left for this one.
            const QString other = company == QLatin1String("c1") ? "c2" : "c1";
            holdBalances = true;
            companies.switchToCompanyId(other);
            ASSERT_TRUE(test::waitUntil([&] { return reads("POST", actBalancesPath) == 1; }, 10s));
            holdBalances = false;
            ASSERT_NO_FATAL_FAILURE(switchTo(c.company));
            EXPECT_EQ(listShows().toStdString(), listed.toStdString());
            EXPECT_EQ(backend.answerHeld(
                          "POST", actBalancesPath,
                          test::FakeBackend::json(R"({"status":{"success":true},"data":[{"actId":)"
                                                  R"("a-left","currencyId":949,"rem":1}]})")),
                      1u);
        } else {
            ASSERT_NO_FATAL_FAILURE(switchTo(c.company));
        }
        test::spinFor(300ms);
        ASSERT_TRUE(test::waitUntilSettled(30s));
        ASSERT_EQ(companies.currentCompanyId(), c.company);

        const bool failed
            = c.fails == Fails::Periods || c.fails == Fails::ActBalances || c.fails == Fails::Acts;
        EXPECT_EQ(errorsShown.size(), failed ? 1u : 0u)
            << QStringList(errorsShown.begin(), errorsShown.end()).join(" | ").toStdString();
        expectErrorsShown();
        EXPECT_EQ(listShows().toStdString(), (failed ? unread : listed).toStdString())
            << "after the switch";
        EXPECT_EQ(reads("GET", periodsPath),
                  c.fails == Fails::Periods ? std::size_t(retryAttempts) : 1u);
        const std::size_t actsBefore = reads("GET", actsPath);
        const std::size_t balancesBefore = reads("POST", actBalancesPath);
        const std::size_t periodsBefore = reads("GET", periodsPath);
        if (c.then == Then::Nothing)
            continue;

        if (c.routeBack)
            backend.clearFailures();
        switch (c.then) {
        case Then::Pull:
            home().start();
            break;
        case Then::ShowTab:
            tap("bottomBarButton_act");
            ASSERT_TRUE(tabIs(3));
            break;
        case Then::PullAndShowTab:
            home().start();
            home().showTab(3, false);
            break;
        case Then::Nothing:
            break;
        }
        if (c.routeBack) {
            EXPECT_TRUE(test::waitUntil([&] { return listShows() == listed; }, 10s))
                << listShows().toStdString();
        } else {
            ASSERT_TRUE(test::waitUntil([&] { return reads("GET", actsPath) > actsBefore; }, 10s));
        }
        test::spinFor(300ms);
        ASSERT_TRUE(test::waitUntilSettled(30s));
        EXPECT_EQ(listShows().toStdString(), (c.routeBack ? listed : unread).toStdString());
        // Read again once, whoever asked: the acts, their balances (none of no period) and the
        // periods (a failing read of them is its tries); a failure that goes on shows once more.
        const bool periodsFailOn = c.fails == Fails::Periods && !c.routeBack;
        EXPECT_EQ(reads("GET", actsPath), actsBefore + (failed ? 1 : 0));
        EXPECT_EQ(reads("POST", actBalancesPath),
                  balancesBefore + (failed && !periodsFailOn ? 1 : 0));
        EXPECT_EQ(reads("GET", periodsPath),
                  periodsBefore
                      + (c.fails != Fails::Periods ? 0 : (periodsFailOn ? retryAttempts : 1)));
        EXPECT_EQ(errorsShown.size(), failed ? (c.routeBack ? 1u : 2u) : 0u)
            << QStringList(errorsShown.begin(), errorsShown.end()).join(" | ").toStdString();
        expectErrorsShown();
        // Back to the switch's tab (a snackbar may still lie over the top bar's back button).
        home().showTab(0, false);
        ASSERT_TRUE(tabIs(0));
    }
}

// Home's last transactions, read in a company switch's round: a read that failed on every try
// says so, never "no invoice yet"; home on top again reads them again, once, as a pull does, and
// shows them, or a failure that goes on, told once more. Read on time, they are not read again.
TEST_F(HomePagesTest, LastTransactionsWhoseReadFailedInASwitchSaySoAndAreReadAgain)
{
    enum class Then { HomeOnTopAgain, Pull };
    struct Case
    {
        const char *name;
        const char *company;
        bool fails;
        Then then;
        bool routeBack;
    };
    // Each case switches away from the company the last one left current.
    const Case cases[] = {
        {"failing on every try, then home on top again", "c2", true, Then::HomeOnTopAgain, true},
        {"failing on every try, then a pull", "c1", true, Then::Pull, true},
        {"failing, then home on top again with them failing on", "c2", true, Then::HomeOnTopAgain,
         false},
        {"on time, then home on top again", "c1", false, Then::HomeOnTopAgain, true},
    };
    answerASecondCompany();
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    // What the list shows: its first invoice's buyer, else its empty state's text, else nothing.
    const auto listShows = [&]() -> std::string {
        if (QQuickItem *row = driver.find("lastTransaction_0", 0ms))
            return row->property("row").toMap().value("actName").toString().toStdString();
        QQuickItem *empty = driver.find("lastTransactionsEmpty", 0ms);
        QQuickItem *message
            = empty ? test::PageDriver::findIn(empty, "emptyStateMessage") : nullptr;
        return message ? message->property("text").toString().toStdString() : std::string();
    };
    const std::string unread = KitLocale::translate("list_unread").toStdString();
    const std::string listed = "Ege Tekstil A.Ş.";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearFailures();
        if (c.fails)
            backend.failAnswer("GET", invoicesPath, 1,
                               test::FakeBackend::refused("Faturalar okunamadı"), true);
        backend.clearRequests();
        errorsShown.clear();
        ASSERT_NO_FATAL_FAILURE(switchTo(c.company));
        test::spinFor(300ms);
        ASSERT_TRUE(test::waitUntilSettled(30s));
        EXPECT_EQ(listShows(), c.fails ? unread : listed) << "after the switch";
        EXPECT_EQ(errorsShown.size(), c.fails ? 1u : 0u);
        expectErrorsShown();
        const std::size_t before = invoiceLoads();

        if (c.routeBack)
            backend.clearFailures();
        if (c.then == Then::Pull) {
            home().start();
        } else {
            navigator().pushNamed("/notifications-list");
            ASSERT_TRUE(driver.waitForRoute(navigator(), "/notifications-list", 5s));
            navigator().pop();
            ASSERT_TRUE(driver.waitForRoute(navigator(), "/home", 5s));
        }
        test::spinFor(300ms);
        ASSERT_TRUE(test::waitUntilSettled(30s));
        EXPECT_TRUE(
            test::waitUntil([&] { return listShows() == (c.routeBack ? listed : unread); }, 10s))
            << listShows();
        EXPECT_EQ(invoiceLoads(), before + (c.fails || c.then == Then::Pull ? 1 : 0));
        EXPECT_EQ(errorsShown.size(), c.fails ? (c.routeBack ? 1u : 2u) : 0u);
        expectErrorsShown();
    }
}
