// How long a company switch holds the app when the backend never answers the company's periods:
// the switch to the end of its dashboard's reload, with every request under the app's stores
// against a loopback fake backend. The periods route keeps each request open without an answer;
// the shared client gives up after `giveUp` (the app's own time-outs are 15 s), so a read of the
// periods costs its tries times that. The counter `periodsTries` is the periods requests one
// switch made. With the argument 1 the act list has been shown before the switch: the switch
// reads its acts and their balances in the period too.

#include "app/Dependencies.h"
#include "features/acts/ActListScreenModel.h"
#include "features/company/CompanyStore.h"
#include "net/ApiClient.h"
#include "net/Endpoints.h"
#include "net/HttpClient.h"
#include "platform/KeyboardNameChannel.h"
#include "platform/Navigator.h"
#include "platform/Preferences.h"
#include "platform/PublicIpLookup.h"
#include "platform/SecretStore.h"
#include "tests/support/AppStateScope.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/Settled.h"
#include "tests/support/TestAwait.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;
using brantel::test::FakeBackend;

constexpr std::chrono::milliseconds giveUp {200};
const QString heldPeriods = QStringLiteral("/api/app/company/company-periods/c1");

// Every other request of a switch and its dashboard, answered at once.
void answerTheRest(FakeBackend &backend)
{
    // Whatever else a company's data brings, answered empty; the later routes win over it.
    backend.onJson("GET", "/api/app/*", R"({"status":{"success":true},"data":[]})");
    backend.onJson("GET", "/api/app/user-profile/my-companies",
                   R"({"data":[{"id":"c1","name":"Deniz Gıda A.Ş.",)"
                   R"("roles":[{"userId":"u-1","roleType":10}]},)"
                   R"({"id":"c2","name":"Yıldız Lojistik Ltd. Şti.",)"
                   R"("roles":[{"userId":"u-1","roleType":30}]}]})");
    backend.onJson("GET", "/api/app/company/company-periods/c2",
                   R"({"data":[{"id":"p2","isActive":true,"companyId":"c2"}]})");
    backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/*",
                   R"({"data":[]})");
    backend.onJson("GET", "/api/app/invoice-svc-provider-registration-tran/current-status/*",
                   R"({"status":{"success":true},"data":null})");
    backend.onJson("POST", "/api/app/company/get-company-balance", R"({"data":null})");
    backend.onJson("GET", "/api/app/invoice-query/invoices", R"({"totalCount":0,"items":[]})");
    backend.onJson("GET", "/api/app/invoice-query/invoice-counts/*", R"({"data":[]})");
    backend.onJson("GET", "/api/app/company-marketplace",
                   R"({"status":{"success":true},"data":[]})");
    backend.onJson("GET", "/api/app/app-notification/notifications",
                   R"({"status":{"success":true},"data":[]})");
    backend.onJson("POST", "/api/app/user-device/or-update-user-device",
                   R"({"status":{"success":true}})");
    backend.onJson("GET", "/api/app/user-profile/user-details",
                   R"({"status":{"success":true},"data":{"id":"u-1"}})");
    backend.onJson("GET", "/api/app/act-query",
                   R"({"totalCount":1,"status":{"success":true},"items":[{"id":"a1","type":10,)"
                   R"("legalName":"Ege Market","mainCurrencyId":949}]})");
    backend.onJson("POST", "/api/app/act-balance/get-all-multiple",
                   R"({"status":{"success":true},"data":[]})");
    backend.onJson("GET", "/api/app/definitions/ping", "{}");
    FakeBackend::Reply address = FakeBackend::json("203.0.113.7");
    address.contentType = "text/plain";
    backend.on("GET", "/public-ip", address);
}

// Makes the company current as the switcher does, to the end of its dashboard's reload.
bool switchTo(brantel::CompanyStore &companies, const QString &id)
{
    int switched = 0;
    const auto connection = QObject::connect(&companies, &brantel::CompanyStore::companySwitched,
                                             &companies, [&switched] { ++switched; });
    companies.switchToCompanyId(id);
    const bool ended = brantel::test::waitUntil([&] { return switched == 1; }, 60s);
    QObject::disconnect(connection);
    return ended && brantel::test::waitUntilSettled(60s);
}

void switchWithThePeriodsHeld(benchmark::State &state)
{
    QTemporaryDir dir;
    FakeBackend backend;
    answerTheRest(backend);
    FakeBackend::Reply held;
    held.noAnswer = true;
    backend.on("GET", heldPeriods, held);
    brantel::test::AppStateScope app;
    brantel::usePreferencesFile(dir.filePath("prefs.ini"));
    brantel::overrideBackendBaseUrl(backend.baseUrl().toString());
    brantel::usePublicIpLookup(std::make_unique<brantel::HttpPublicIpLookup>(
        QUrl(backend.baseUrl().toString() + "/public-ip")));
    brantel::useKeyboardNameChannel(std::make_unique<brantel::UnansweredKeyboardNameChannel>());
    brantel::useSecretStore(std::make_unique<brantel::MemorySecretStore>());
    brantel::registerDependencies(app.locator());
    brantel::Navigator &navigator = app.navigator();
    navigator.setRoutes({{"/home", {}}}, {"/error", {}});
    navigator.pushNamedAndRemoveAll("/home");
    brantel::HttpClient::Options &options = app.get<brantel::ApiClient>().httpClient().options();
    options.connectTimeout = giveUp;
    options.receiveTimeout = giveUp;
    auto &companies = app.get<brantel::CompanyStore>();
    brantel::test::awaitTask(companies.getCompanies(), 10s);
    // The act tab's list, as its screen holds it once shown.
    std::unique_ptr<brantel::ActListScreenModel> actList;
    if (state.range(0) == 1) {
        actList.reset(brantel::makeActListScreenModel(app.locator()));
        actList->screenStarted();
    }

    std::size_t tries = 0;
    for (auto _ : state) {
        if (!switchTo(companies, QStringLiteral("c2"))) {
            state.SkipWithError("the switch to the answering company did not end");
            break;
        }
        backend.clearRequests();
        QElapsedTimer clock;
        clock.start();
        const bool ended = switchTo(companies, QStringLiteral("c1"));
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!ended) {
            state.SkipWithError("the switch to the held company did not end");
            break;
        }
        tries += backend.requestsTo("GET", heldPeriods).size();
    }
    state.counters["periodsTries"]
        = benchmark::Counter(double(tries), benchmark::Counter::kAvgIterations);
    actList.reset();
    brantel::overrideBackendBaseUrl({});
    brantel::usePublicIpLookup(nullptr);
}
BENCHMARK(switchWithThePeriodsHeld)
    ->ArgName("actListShown")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (runtime.path() + QStringLiteral("/config")).toUtf8());
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
