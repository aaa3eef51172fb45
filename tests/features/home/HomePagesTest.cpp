#include "app/Bootstrap.h"
#include "features/home/HomeViewModel.h"
#include "features/home/NotificationsViewModel.h"
#include "features/session/QuickResendMailViewModel.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/Preferences.h"
#include "platform/SnackbarQueue.h"
#include "shell/LoadingOverlay.h"
#include "shell/MessageStore.h"
#include "tests/app/AppStartFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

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
            QTest::qWait(16);
            QTest::mouseMove(window(), from - QPoint(step * 12, 0));
        }
        QTest::mouseRelease(window(), Qt::LeftButton, {}, from - QPoint(120, 0));
    }
    void save(const QString &name)
    {
        QTest::qWait(400);
        const QImage image = window()->grabWindow();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QStringLiteral(BRANTEL_SCREENSHOT_DIR "/%1.png").arg(name)));
    }

    test::PageDriver driver {[this] { return window(); }};
};

} // namespace

TEST_F(HomePagesTest, EveryRouteOpensWithoutAWarning)
{
    for (const char *route : {"/home", "/home-fab-menu", "/user-settings", "/notifications-list"}) {
        navigator().pushNamedAndRemoveAll("/onboarding");
        navigator().pushNamed(route);
        ASSERT_TRUE(driver.waitForRoute(navigator(), route, 5s)) << route;
        QTest::qWait(700);
    }
    navigator().pushNamedAndRemoveAll("/onboarding");
    QTest::qWait(600);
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

TEST_F(HomePagesTest, ALastTransactionOpensItsInvoiceAndAddNewDespatchOpensTheDespatchForm)
{
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());
    tap("lastTransaction_0");
    EXPECT_NE(driver.find("InvoiceActionSheet", 5s), nullptr) << "the invoice's action sheet";
    locator.get<ModalStack>().closeAll();

    // The despatch form has no page of its own yet; here its route gets one, to tell it apart
    // from the list's.
    backend.onJson("GET", "/api/app/despatch-svc-registration-request/registration-request/c1",
                   R"({"status":{"success":true},"data":{"status":20}})");
    std::vector<Navigator::Route> routes = navigator().routes();
    routes.push_back(
        {QStringLiteral("/outgoing-despatch-form-screen"), navigator().unknownRoute().page});
    navigator().setRoutes(routes, navigator().unknownRoute());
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
    tap("resendMailSubmit");
    EXPECT_TRUE(test::waitUntil([&] {
        return locator.get<MessageStore>().message()
            == KitLocale::translate("required_fields_error");
    })) << locator.get<MessageStore>().message().toStdString()
        << " edit " << locator.get<QuickResendMailViewModel>().isEditMode() << " email "
        << locator.get<QuickResendMailViewModel>().email().toString().toStdString();
    EXPECT_TRUE(driver.isShown("quickResendMailSheet")) << "the sheet stays open";
    EXPECT_TRUE(backend.requestsTo("POST", "/api/app/user-profile/change-user-details").empty());
    EXPECT_TRUE(
        backend.requestsTo("POST", "/api/app/user-registration/resend-email-confirmation").empty());
}
