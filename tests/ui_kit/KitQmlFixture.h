#pragma once

#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/IconFont.h"
#include "shell/LanguageStore.h"
#include "shell/LoadingOverlay.h"
#include "shell/LoadingStore.h"
#include "shell/MessageStore.h"
#include "shell/QmlRegistration.h"
#include "shell/ScreenScale.h"
#include "shell/ThemeStore.h"
#include "tests/support/AppStateScope.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/KitQml.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace brantel::test {

// A window holding kit elements, the modal host, the loading overlay and the snackbar host,
// as the app's root has them. Items are found by objectName in the visual tree.
class KitQmlFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        locator.registerSingleton(std::make_unique<MessageStore>(snackbars()));
        locator.registerSingleton(std::make_unique<LanguageStore>());
        locator.registerSingleton(std::make_unique<ThemeStore>());
        locator.registerSingleton(std::make_unique<LoadingStore>());
        screenScale().init(QSizeF(450, 820));
        loadIconFont();
        registerQmlTypes();
        registerKitQmlTypes();
        snackbars().closeAll();
    }

    void TearDown() override
    {
        locator.get<ModalStack>().closeAll();
        snackbars().closeAll();
        view.reset();
    }

    // Shows the body inside a 450 × 750 window with the hosts above it.
    void load(const QString &body, const QString &extraImports = {})
    {
        const QString text = QStringLiteral("import QtQuick\nimport QtQuick.Controls\n"
                                            "import Brantel.Shell\nimport Brantel.Kit\n")
            + extraImports + QStringLiteral("\nItem {\n id: root\n width: 450; height: 750\n")
            + body
            + QStringLiteral("\n ModalHost { anchors.fill: parent; z: 10 }\n"
                             " LoadingOverlayHost { anchors.fill: parent; z: 20 }\n"
                             " SnackbarHost { anchors.fill: parent; z: 30 }\n}\n");
        QFile file(dir.filePath(QStringLiteral("Harness.qml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/brantel/qml"));
        view->setSource(QUrl::fromLocalFile(file.fileName()));
        ASSERT_EQ(view->status(), QQuickView::Ready) << "harness did not load";
        view->resize(450, 750);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    QQuickItem *rootItem() const { return view->rootObject(); }
    Navigator &navigator() { return app.navigator(); }
    SnackbarQueue &snackbars() { return app.snackbars(); }

    static QQuickItem *findIn(QQuickItem *root, const QString &name)
    {
        return PageDriver::findIn(root, name);
    }
    static int countIn(QQuickItem *root, const QString &name)
    {
        return PageDriver::countIn(root, name);
    }

    // A visible item of that name, waited for.
    QQuickItem *find(const QString &name, std::chrono::milliseconds timeout = 2s)
    {
        return driver.find(name, timeout);
    }
    bool isShown(const QString &name) { return driver.isShown(name); }
    void tapAt(QPointF scenePoint) { driver.tapAt(scenePoint); }
    void tap(QQuickItem *item) { ASSERT_TRUE(driver.tap(item)); }
    void tap(const QString &name)
    {
        ASSERT_TRUE(driver.tap(name)) << "no visible item " << name.toStdString();
    }
    // Types the text into the focused item, one key event a character.
    void typeText(const QString &text) { driver.typeText(text); }

    QVariant rootProperty(const char *name) const { return rootItem()->property(name); }

    // Lets an opening sheet or dialog finish its animation: its length, then until the window
    // stands still, which a busy machine may draw later.
    void settle()
    {
        spinFor(std::chrono::milliseconds(450));
        EXPECT_TRUE(driver.waitUntilStill()) << "the window kept changing";
    }

    // Waits out every shared tap throttle so that the next tap is accepted.
    static void passThrottles() { spinFor(std::chrono::milliseconds(1050)); }

    AppStateScope app {registerKitInfrastructure};
    ServiceLocator &locator = app.locator();
    QTemporaryDir dir;
    std::unique_ptr<QQuickView> view;
    PageDriver driver {[this] { return static_cast<QQuickWindow *>(view.get()); }};
};

} // namespace brantel::test
