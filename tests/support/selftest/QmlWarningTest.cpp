/*
 * Checks that a QML warning raised while a component is being created fails the running test, by
 * catching that failure as an expected one, and that QML without a warning passes.
 */
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

void loadQml(const QByteArray &source)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(source, QUrl("qrc:/selftest/Probe.qml"));
    std::unique_ptr<QObject> object(component.create());
}

} // namespace

TEST(TestMain, QmlWarningFailsTheRunningTest)
{
    EXPECT_NONFATAL_FAILURE(
        loadQml("import QtQuick\nItem { Component.onCompleted: missingThing.run() }"),
        "QML warning");
}

TEST(TestMain, CleanQmlPasses)
{
    loadQml("import QtQuick\nItem { width: 10 }");
}
