#pragma once

#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/SnackbarQueue.h"
#include "shell/TapThrottle.h"
#include "tests/app/AppStartFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>

#include <chrono>
#include <initializer_list>
#include <utility>

namespace brantel::test {

// The app started in its real window, with the steps a page test takes in it: taps that are
// never read as a double click, typing, waiting for a page or a message, and screenshots into
// the folder the test target names (BRANTEL_SCREENSHOT_DIR).
class PageFixture : public AppStartFixture
{
protected:
    void TearDown() override
    {
        serviceLocator().get<ModalStack>().closeAll();
        AppStartFixture::TearDown();
    }

    QQuickWindow *window() { return static_cast<QQuickWindow *>(shell.window.get()); }

    // What start-up and the home page behind the pages ask for, with one company "c1".
    void answerStartAndHome()
    {
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","roles":[]}]})");
        backend.onJson("GET", "/api/app/invoice-query/invoices", R"({"totalCount":0,"items":[]})");
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/*", R"({"data":[]})");
        backend.onJson("POST", "/api/app/company/get-company-balance", R"({"data":null})");
        backend.onJson("GET", "/api/app/company-marketplace",
                       R"({"status":{"success":true},"data":[]})");
    }
    // The app started and signed in as far as onboarding, with the first company the backend
    // lists current and its active period "p1".
    void startWithFirstCompany()
    {
        test::awaitTask(bootstrap(shell), std::chrono::seconds(20));
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", std::chrono::seconds(10)));
        CompanyStore &companies = locator.get<CompanyStore>();
        test::awaitTask(companies.getCompanies());
        ASSERT_FALSE(companies.companies().empty());
        companies.setCurrentCompany(companies.companies()[0]);
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
    }
    // Each route pushed and popped again; a QML warning on the way fails the test.
    void openEachRoute(std::initializer_list<const char *> routes)
    {
        for (const char *route : routes) {
            SCOPED_TRACE(route);
            navigator().pushNamed(QString::fromLatin1(route));
            ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == route; }));
            QTest::qWait(300);
            navigator().pop();
        }
    }
    ModalStack &modals() { return locator.get<ModalStack>(); }
    static QString tr(const char *key) { return KitLocale::translate(QString::fromLatin1(key)); }

    // A tap where the last one was would make a double click of the two.
    void settle()
    {
        ASSERT_TRUE(test::waitUntil(
            [] { return !TapThrottle::buttons().isBusy() && !TapThrottle::tiles().isBusy(); }));
        window()->grabWindow();
        QTest::mouseMove(window(), QPoint(1, 1),
                         QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1);
    }
    void tap(const QString &name)
    {
        settle();
        ASSERT_TRUE(driver.tap(name)) << "nothing to tap: " << name.toStdString();
    }
    void tapIn(const QString &scope, const QString &name)
    {
        QQuickItem *outer = driver.find(scope, std::chrono::seconds(5));
        ASSERT_NE(outer, nullptr) << scope.toStdString();
        settle();
        ASSERT_TRUE(driver.tap(outer, name)) << name.toStdString();
    }
    void type(const QString &field, const QString &text)
    {
        ASSERT_TRUE(driver.retypeInto(driver.root(), field, text)) << field.toStdString();
    }
    void typeIn(const QString &scope, const QString &field, const QString &text)
    {
        QQuickItem *outer = driver.find(scope, std::chrono::seconds(5));
        ASSERT_NE(outer, nullptr) << scope.toStdString();
        ASSERT_TRUE(driver.retypeInto(outer, field, text)) << field.toStdString();
    }
    void waitForMessage(const QString &message)
    {
        expectError(message);
        ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == message; },
                                    std::chrono::seconds(10)))
            << "shown: " << snackbars().message().toStdString();
        snackbars().closeAll();
    }
    // Until the page is there and its slide-in is over.
    void waitForPage(const QString &name)
    {
        ASSERT_TRUE(driver.find(name, std::chrono::seconds(5))) << name.toStdString();
        QTest::qWait(450);
    }
    // Each route, opened by its name, shows its page and is left again.
    void expectRoutesOpen(std::initializer_list<std::pair<const char *, const char *>> routes)
    {
        for (const auto &[route, page] : routes) {
            SCOPED_TRACE(route);
            navigator().pushNamed(QString::fromLatin1(route));
            waitForPage(QString::fromLatin1(page));
            EXPECT_EQ(navigator().currentRoute(), QString::fromLatin1(route));
            navigator().pop();
            ASSERT_TRUE(
                test::waitUntil([&] { return !driver.isShown(QString::fromLatin1(page)); }));
        }
    }
    QString textOf(const QString &name)
    {
        QQuickItem *item = driver.find(name);
        return item ? item->property("text").toString() : QString();
    }
    // Every request the backend had, one a line, for a failure's message.
    std::string requestsSoFar() const
    {
        std::string sent;
        for (const auto &r : backend.requests())
            sent += (r.method + " " + r.path + "?" + r.query.toString() + "\n").toStdString();
        return sent;
    }
#ifdef BRANTEL_SCREENSHOT_DIR
    void screenshot(const QString &name)
    {
        QTest::qWait(400);
        QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
        const QImage image = window()->grabWindow();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QStringLiteral(BRANTEL_SCREENSHOT_DIR "/%1.png").arg(name)));
    }
#endif

    PageDriver driver {[this] { return window(); }};
};

} // namespace brantel::test
