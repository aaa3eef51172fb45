// A statement of 50 and of 5,000 rows shown in the transaction grid, from the page taking its
// rows to the first drawn frame, beside a plain table of the same rows (the table the grid
// stands on, one text a cell, fixed widths), timed once beside each run so that a change of
// the machine's load falls on both alike; its time also as a multiple of the plain one. Each
// run makes a fresh engine, so both times include loading their types (the grid's controls
// and kit elements): what grows with the rows is the difference between 50 and 5,000. Runs
// offscreen with the software scene graph.

#include "platform/FeatureRegistry.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/IconFont.h"
#include "shell/LanguageStore.h"
#include "shell/LoadingStore.h"
#include "shell/MessageStore.h"
#include "shell/QmlRegistration.h"
#include "shell/ScreenScale.h"
#include "shell/ThemeStore.h"
#include "ui_kit/KitQml.h"
#include "ui_kit/lists/TransactionGridModel.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace brantel;

const QByteArray gridQml = "import QtQuick\nimport Brantel.Kit\n"
                           "TransactionsDataGrid { width: 450; height: 750 }\n";
const QByteArray plainQml
    = "import QtQuick\n"
      "TableView { width: 450; height: 750; clip: true\n"
      " property alias source: table.model\n id: table\n"
      " columnWidthProvider: column => 120\n"
      " delegate: Text { required property string display; text: display; padding: 4 } }\n";

TransactionGridModel &statement(int rows)
{
    static TransactionGridModel model;
    if (model.count() != rows) {
        model.setColumns(
            {"transaction_date", "act", "transaction_type", "description", "debt", "need_payment"},
            {"debt", "need_payment"});
        QList<QVariantList> list;
        list.reserve(rows);
        for (int i = 0; i < rows; ++i)
            list.append({QStringLiteral("2026-12-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                         "Marmara Soğuk Zincir Lojistik", i % 2 ? "collection" : "payment",
                         QStringLiteral("Aralık ayı kira ve hizmet bedeli %1").arg(i), 1234.5 * i,
                         20.25 * (i % 7)});
        model.setRows(std::move(list));
    }
    return model;
}

QUrl written(const QTemporaryDir &dir, const char *name, const QByteArray &text)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return {};
    return QUrl::fromLocalFile(file.fileName());
}

// Seconds from the rows given to the first frame drawn with them.
double secondsToShow(const QUrl &page, TransactionGridModel &rows)
{
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/brantel/qml"));
    view.resize(450, 750);
    view.setInitialProperties({{QStringLiteral("source"), QVariant::fromValue(&rows)}});
    QElapsedTimer clock;
    clock.start();
    view.setSource(page);
    if (view.status() != QQuickView::Ready)
        return -1;
    const QImage frame = view.grabWindow();
    const double seconds = clock.nsecsElapsed() / 1e9;
    return frame.isNull() ? -1 : seconds;
}

void gridShows(benchmark::State &state)
{
    QTemporaryDir dir;
    const QUrl gridPage = written(dir, "Grid.qml", gridQml);
    const QUrl plainPage = written(dir, "Plain.qml", plainQml);
    TransactionGridModel &rows = statement(static_cast<int>(state.range(0)));
    double gridTotal = 0;
    double plainTotal = 0;
    for (auto _ : state) {
        const double plain = secondsToShow(plainPage, rows);
        const double shown = secondsToShow(gridPage, rows);
        if (shown < 0 || plain < 0) {
            state.SkipWithError("the page did not load");
            return;
        }
        state.SetIterationTime(shown);
        gridTotal += shown;
        plainTotal += plain;
    }
    if (plainTotal > 0)
        state.counters["x_plain"] = gridTotal / plainTotal;
}

void plainTableShows(benchmark::State &state)
{
    QTemporaryDir dir;
    const QUrl plainPage = written(dir, "Plain.qml", plainQml);
    TransactionGridModel &rows = statement(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const double shown = secondsToShow(plainPage, rows);
        if (shown < 0) {
            state.SkipWithError("the page did not load");
            return;
        }
        state.SetIterationTime(shown);
    }
}

BENCHMARK(gridShows)->Arg(50)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(plainTableShows)->Arg(50)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    ServiceLocator locator;
    ServiceLocatorScope scope {locator};
    {
        FeatureRegistry registry;
        registerKitInfrastructure(registry);
        registry.registerInfrastructure(locator);
    }
    locator.registerSingleton(std::make_unique<MessageStore>(locator.get<SnackbarQueue>()));
    locator.registerSingleton(std::make_unique<LanguageStore>());
    locator.registerSingleton(std::make_unique<ThemeStore>());
    locator.registerSingleton(std::make_unique<LoadingStore>());
    screenScale().init(QSizeF(450, 820));
    loadIconFont();
    registerQmlTypes();
    registerKitQmlTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    locator.clear();
    return 0;
}
