#include <QDirIterator>
#include <QStringList>
#include <QUrl>

#include <private/qqmlmetatype_p.h>

#include <gtest/gtest.h>

namespace {

// Every QML file of ours in the resources, wherever its module put it; Qt's own are left out.
QStringList ourQmlFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.startsWith(QLatin1String(":/qt-project.org/")))
            files << file;
    }
    return files;
}

} // namespace

// A QML file without a unit compiled into the app is compiled from its source at every start
// (and the first frame waits for it): each module has to go through qmlcachegen.
TEST(CompiledQml, EveryQmlFileOfTheAppHasAUnitCompiledAheadOfTime)
{
    const QStringList files = ourQmlFiles();
    ASSERT_TRUE(files.contains(QStringLiteral(":/brantel/qml/Brantel/App/AppRoot.qml")))
        << files.join(u' ').toStdString();
    QStringList missing;
    for (const QString &file : files) {
        auto status = QQmlMetaType::CachedUnitLookupError::NoError;
        if (!QQmlMetaType::findCachedCompilationUnit(QUrl(QStringLiteral("qrc") + file), &status))
            missing << file;
    }
    EXPECT_TRUE(missing.isEmpty()) << "compiled at run time: " << missing.join(u' ').toStdString();
}
