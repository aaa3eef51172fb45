#pragma once

#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "net/ApiClient.h"
#include "net/HttpClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/SnackbarQueue.h"
#include "shell/TapThrottle.h"
#include "tests/app/AppStartFixture.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PageDriver.h"
#include "tests/support/Settled.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>

#include <algorithm>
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
            ASSERT_TRUE(driver.waitAtRest(driver.topPage()));
            navigator().pop();
        }
    }
    ModalStack &modals() { return locator.get<ModalStack>(); }
    // Home, once its dashboard has loaded: the overlay of that load, a moment after home
    // shows, would take a tap meant for a page opened above it.
    void openHome()
    {
        const auto dashboardLoads = [&] {
            return std::count_if(backend.requests().begin(), backend.requests().end(),
                                 [](const FakeBackend::Request &request) {
                                     return request.path.startsWith(
                                         QLatin1String("/api/app/invoice-query/invoice-counts/"));
                                 });
        };
        const auto before = dashboardLoads();
        navigator().pushNamed(QStringLiteral("/home"));
        ASSERT_TRUE(
            test::waitUntil([&] { return dashboardLoads() > before; }, std::chrono::seconds(5)))
            << "home loads no dashboard";
        ASSERT_TRUE(test::waitUntilSettled(std::chrono::seconds(10)));
    }
    // Until the page on top has had its own first load, which a list page starts a while
    // after it opens, and the work it started has ended: the overlay of that load would take a
    // tap meant for a page opened above it, however long the test took to get there.
    void waitForFirstLoad()
    {
        QPointer<QQuickItem> top = driver.topPage();
        ASSERT_TRUE(top);
        ASSERT_TRUE(
            test::waitUntil([&] { return !top || top->property("firstLoadStarted").toBool(); },
                            std::chrono::seconds(5)))
            << top->objectName().toStdString() << " starts no load";
        ASSERT_TRUE(test::waitUntilSettled(std::chrono::seconds(10)));
    }
    static QString tr(const char *key) { return KitLocale::translate(QString::fromLatin1(key)); }

    // A tap where the last one was would make a double click of the two. A user taps once the
    // work the page started is over (a spinner's barrier takes the tap); a test that taps beside
    // a request left hanging goes on after a while.
    void settle()
    {
        test::waitUntil(test::noOverlayTaskRuns, std::chrono::seconds(3));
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
    // The page on top, once shown: typing and shownText look only inside it from then on (a
    // page below may hold fields of the same names).
    QQuickItem *page(const QString &name)
    {
        return m_page = driver.find(name, std::chrono::seconds(5));
    }
    void type(const QString &field, const QString &text)
    {
        ASSERT_TRUE(driver.retypeInto(m_page ? m_page : driver.root(), field, text))
            << "no field on screen: " << field.toStdString();
    }
    // The text of the item of that name on the page, empty while it is hidden.
    QString shownText(const QString &name)
    {
        QQuickItem *item = PageDriver::findAnyIn(m_page ? m_page : driver.root(), name);
        return item && item->isVisible() ? item->property("text").toString() : QString();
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
        QQuickItem *page = driver.find(name, std::chrono::seconds(5));
        ASSERT_TRUE(page) << name.toStdString();
        ASSERT_TRUE(driver.waitAtRest(page)) << name.toStdString() << " does not come to rest";
    }
    // Picks the entry of that index of the wheel the tapped field opens, with the arrow keys
    // from where the wheel starts (on nothing, or on the field's value), and closes it.
    void pickFromWheel(const QString &field, int entry)
    {
        tap(field);
        pickOnWheel(entry, field);
    }
    // The same on the wheel that is open.
    void pickOnWheel(int entry, const QString &field = QStringLiteral("the open wheel"))
    {
        QQuickItem *wheel = driver.find("wheelPicker", std::chrono::seconds(5));
        ASSERT_NE(wheel, nullptr) << field.toStdString();
        ASSERT_TRUE(driver.waitAtRest(wheel)) << field.toStdString();
        const auto shown = [wheel] { return wheel->property("currentIndex").toInt(); };
        // A wheel reports the entry each arrow key leaves it on, so an Up first reports the
        // entry to one that starts on it too (the first entry stays on it).
        driver.pressKey(Qt::Key_Up);
        // Fifty presses at the most: a wheel stops at its ends.
        for (int i = 0; i < 50 && shown() < entry; ++i)
            driver.pressKey(Qt::Key_Down);
        for (int i = 0; i < 50 && shown() > entry; ++i)
            driver.pressKey(Qt::Key_Up);
        ASSERT_EQ(shown(), entry) << field.toStdString() << " has no such entry";
        driver.pressKey(Qt::Key_Return);
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("wheelPicker"); }))
            << field.toStdString();
    }
    // The first entry of the list just opened: the first row of its search sheet, or of the
    // wheel a short list opens instead (a day's times up to now are few just after midnight).
    void pickFirstListed()
    {
        ASSERT_TRUE(test::waitUntil(
            [&] { return driver.isShown("listSearchSheet") || driver.isShown("wheelPicker"); }));
        if (driver.isShown("wheelPicker"))
            return pickOnWheel(0);
        // A list of times opens on the time it starts from: scroll back to its top first, once
        // the list has come to rest where it opened.
        if (QQuickItem *rows = driver.find("listSearchRows")) {
            ASSERT_TRUE(test::waitUntil([&] {
                QMetaObject::invokeMethod(rows, "positionViewAtBeginning");
                QTest::qWait(50);
                QQuickItem *first = test::PageDriver::findIn(rows, "listSearchRow_0");
                return first && first->y() >= rows->property("contentY").toReal()
                    && test::PageDriver::waitAtRest(first, std::chrono::seconds(1));
            }));
        }
        ASSERT_TRUE(driver.find("listSearchRow_0", std::chrono::seconds(5)));
        tap("listSearchRow_0");
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("listSearchSheet"); }));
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
    // Shown and not faded out: a mark such as a tick that stays in place while it is off.
    bool isDrawn(const QString &name)
    {
        QQuickItem *item = driver.find(name);
        return item && item->opacity() > 0;
    }
    QString textOf(const QString &name)
    {
        QQuickItem *item = driver.find(name);
        return item ? item->property("text").toString() : QString();
    }
    // When a second tap comes while the first one's write gets no answer, and when the client
    // gives up on it: 60 ms after, within the tap throttles' windows and before the loading
    // overlay; or after those windows, while the overlay is up.
    struct SecondTap
    {
        const char *name;
        std::chrono::milliseconds after;
        std::chrono::milliseconds timeOut;
    };
    static constexpr SecondTap secondTaps[] = {
        {"60 ms after the first", std::chrono::milliseconds(60), std::chrono::milliseconds(800)},
        {"past the throttles' windows", std::chrono::milliseconds(1100),
         std::chrono::milliseconds(1600)},
    };
    // Taps the item twice at one spot, as a user taps again while nothing seems to happen; the
    // write at `method` `path` gets no answer until the client gives up (its time-out
    // shortened). Waits for the failure's message and a while after it, when a second tap kept
    // back would have sent by then. How many requests reached the backend.
    std::size_t requestsForTwoTapsOnAHang(QQuickItem *item, const QString &method,
                                          const QString &path, const SecondTap &second)
    {
        using namespace std::chrono_literals;
        HttpClient::Options &options = locator.get<ApiClient>().httpClient().options();
        options.connectTimeout = options.receiveTimeout = second.timeOut;
        backend.on(method, path, FakeBackend::faulty(FakeBackend::Fault::Hang));
        backend.clearRequests();
        settle();
        if (!item || !driver.waitAtRest(item))
            return 0;
        const std::size_t shownBefore = errorsShown.size();
        // Straight to the window: the driver's own tap would wait out the throttles' windows.
        const QPointF spot = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        driver.tapAt(spot);
        // The second tap keeps its place before the time-out however late a busy machine wakes.
        test::spinThen(second.after, [&] { driver.tapAt(spot); });
        test::waitUntil([&] { return errorsShown.size() > shownBefore; }, 10s);
        test::spinFor(1500ms);
        expectErrorsShown();
        return backend.requestsTo(method, path).size();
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
        driver.waitUntilStill();
        QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
        const QImage image = window()->grabWindow();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QStringLiteral(BRANTEL_SCREENSHOT_DIR "/%1.png").arg(name)));
    }
#endif

    PageDriver driver {[this] { return window(); }};
    QQuickItem *m_page = nullptr;
};

} // namespace brantel::test
