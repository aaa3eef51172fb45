#pragma once

#include "platform/KitLocale.h"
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
