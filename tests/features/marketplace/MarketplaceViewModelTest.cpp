/*
 * Runs MarketplaceViewModel against two fake servers, one for the app's own API and one for the
 * marketplace, and checks what is sent, shown and reloaded. A save first has the credentials
 * checked through a relay path on the backend and a request to the market, and only then creates
 * or updates the connection. Messages, list requests and order reloads go into one event list, so
 * their order can be compared. Tests change a reply by registering another one for the same method
 * and path.
 */
#include "features/marketplace/MarketplaceViewModel.h"

#include "platform/Navigator.h"
#include "ui_kit/modals/ModalStack.h"

#include "tests/features/marketplace/MarketplaceFixture.h"
#include "tests/support/HeldPageWrite.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

using namespace std::chrono_literals;

const QString marketplaceViewModelConnectionsPath = QStringLiteral("/api/app/company-marketplace");
const QString countsPath
    = QStringLiteral("/api/app/marketplace-order-invoice/marketplace-order-not-invoiced-counts");
const QString templatesPath = QStringLiteral("/api/app/company-invoice-template");
const QString marketplaceViewModelMarketPath = QStringLiteral("/suppliers/42/addresses");
// A create needs the id in this answer; a success without it is treated as a failed save.
const QByteArray idJson = R"({"status":{"success":true},"data":{"id":"m9"}})";
const QByteArray okJson = R"({"status":{"success":true}})";
const QByteArray marketplaceViewModelRefusedJson
    = R"({"error":{"message":"Bağlantı adı kullanımda"},"status":{"success":false}})";

// One connection is active and the other is not, so the two cover the switch in both directions.
// Neither names an invoice template, which matters when one is edited and saved.
const QString trendyolConnection
    = R"({"id":"m1","name":"Trendyol mağaza","type":10,"isActive":true,)"
      R"("trendyol":{"supplierId":42,"apiKey":"key-1","apiSecretKey":"secret-1"}})";
const QString hepsiBuradaConnection
    = R"({"id":"m2","name":"HB mağaza","type":20,"isActive":false,)"
      R"("hepsiBurada":{"username":"magaza","password":"parola-1","merchantId":"m-7"}})";

QByteArray listJson(const QStringList &items)
{
    return QStringLiteral(R"({"status":{"success":true},"data":[%1]})")
        .arg(items.join(u','))
        .toUtf8();
}

// The view model sits in an optional so that a test can rebuild it with a navigator. Rebuilding
// drops what was attached to the old one: the sheet signal must be connected again and the orders
// reload is no longer set. The snackbar recording stays, as it hangs on the queue.
class MarketplaceViewModelTest : public test::MarketplaceFixture
{
protected:
    // Makes success the default for the templates, list, count, both checks and the market, so a
    // test replaces only the replies it is about.
    void SetUp() override
    {
        MarketplaceFixture::SetUp();
        vm.emplace(MarketplaceServices {locator.get<ApiClient>(), messages(),
                                        locator.get<ModalStack>(), companies(), *trendyol,
                                        *hepsiBurada});
        vm->setOrdersReload([this]() -> QCoro::Task<> {
            events.append("orders");
            co_return;
        });
        QObject::connect(&*vm, &MarketplaceViewModel::confFormSheetRequested, &*vm,
                         [this](bool reset) { sheets.append(reset); });
        // Only a visible message is recorded, so hiding one adds no event. Texts starting with T:
        // stand for a message key; the others are the server's own words.
        QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, &snackbars(), [this] {
            if (snackbars().isVisible())
                events.append("message " + snackbars().message());
        });
        // Both templates are of the kind the e-archive picker uses, which leaves the e-invoice
        // picker without a choice.
        backend.onJson(
            "GET", templatesPath,
            R"({"totalCount":2,"items":[{"id":"t-a1","type":30},{"id":"t-a2","type":30}]})");
        // The event marks the moment the list is requested. A test that registers its own reply
        // for this path gets no list event.
        backend.on(
            "GET", marketplaceViewModelConnectionsPath, [this](const FakeBackend::Request &) {
                events.append("list");
                return FakeBackend::json(listJson({trendyolConnection, hepsiBuradaConnection}));
            });
        backend.onJson("GET", countsPath, R"({"status":{"success":true},"data":5})");
        prepareTo(test::trendyolRelayPath, marketUrl());
        prepareTo(test::hepsiBuradaRelayPath, marketUrl());
        judge(test::trendyolRelayPath, okJson);
        judge(test::hepsiBuradaRelayPath, okJson);
        market.onJson("GET", marketplaceViewModelMarketPath, "{}");
    }

    // Sets no template. Call it after loadConfForm, which empties the name and preselects a
    // template.
    void typeTrendyol(const char *name)
    {
        vm->confForm()->setName(QString::fromUtf8(name));
        vm->trendyolForm()->setSupplierId(42);
        vm->trendyolForm()->setApiKey(QStringLiteral("key-1"));
        vm->trendyolForm()->setApiSecretKey(QStringLiteral("secret-1"));
    }
    // Gives an empty object when nothing was sent. A check that a key is absent would then pass as
    // well, so pair it with one on a key that must be there.
    boost::json::object lastBody(const QString &method, const QString &path)
    {
        const auto sent = backend.requestsTo(method, path);
        return sent.empty() ? boost::json::object()
                            : boost::json::parse(sent.back().body.toStdString()).as_object();
    }
    static std::string queryOf(const FakeBackend::Request &request)
    {
        return request.query.toString(QUrl::FullyDecoded).toStdString();
    }
    // Saves through the form's button and waits for the save to end.
    void submit()
    {
        vm->submitConf();
        // This relies on the status being Saving already when submitConf returns from a form that
        // passed its rules. The list reload may still be running afterwards, so tests that need it
        // wait for its event.
        test::waitUntil([this] { return vm->confForm()->status() != RecordForm::Status::Saving; });
    }

    std::optional<MarketplaceViewModel> vm;
    QStringList events;
    // One entry for each request to open the form sheet, holding its reset flag.
    QList<bool> sheets;
};

} // namespace

// The count request repeats its parameter for each loaded connection, so it can only follow the
// list. An empty list sends no count request and sets the count to 0.
TEST_F(MarketplaceViewModelTest, TheListAsksForActiveOrDisabledConnectionsAndTheirOpenOrders)
{
    test::awaitTask(vm->loadCompanyMarketplaces());
    ASSERT_EQ(vm->companyMarketplaceList().size(), 2u);
    EXPECT_EQ(queryOf(backend.requestsTo("GET", marketplaceViewModelConnectionsPath).back()),
              "CompanyPeriodId=p1&IsActive=true");
    EXPECT_EQ(queryOf(backend.requestsTo("GET", countsPath).back()),
              "companyMarketplaceIds=m1&companyMarketplaceIds=m2");
    EXPECT_EQ(vm->notInvoicedMarketplaceOrderCount(), 5);

    // Showing disabled connections asks for them instead of the active ones, not in addition. The
    // new reply is a success without data, which counts as an empty list.
    vm->setConfShowDisabled(true);
    backend.on("GET", marketplaceViewModelConnectionsPath,
               FakeBackend::json(R"({"status":{"success":true}})"));
    // Otherwise the count request of the first load would still be recorded and fail the last
    // check.
    backend.clearRequests();
    test::awaitTask(vm->loadCompanyMarketplaces());
    EXPECT_EQ(queryOf(backend.requestsTo("GET", marketplaceViewModelConnectionsPath).back()),
              "CompanyPeriodId=p1&IsActive=false");
    EXPECT_TRUE(vm->companyMarketplaceList().empty());
    EXPECT_EQ(vm->notInvoicedMarketplaceOrderCount(), 0);
    EXPECT_TRUE(backend.requestsTo("GET", countsPath).empty()) << "no ids, no count request";
}

// A failed read must not be taken for an empty list: the two connections loaded before stay.
TEST_F(MarketplaceViewModelTest, AFailedListLoadIsShownOnceAndKeepsTheList)
{
    test::awaitTask(vm->loadCompanyMarketplaces());
    backend.onJson("GET", marketplaceViewModelConnectionsPath, marketplaceViewModelRefusedJson,
                   400);
    events.clear();
    vm->reload();
    ASSERT_TRUE(test::waitUntil([this] { return !events.isEmpty(); }));
    EXPECT_EQ(events, QStringList {"message Bağlantı adı kullanımda"});
    EXPECT_EQ(vm->companyMarketplaceList().size(), 2u);
}

// Opening a new form discards what was left in it, then preselects the first template of each
// kind, here t-a1 out of t-a1 and t-a2. A kind without templates stays empty.
TEST_F(MarketplaceViewModelTest, ANewFormStartsEmptyWithTheFirstTemplateOfEachKind)
{
    vm->confForm()->setName(QStringLiteral("left over"));
    test::awaitTask(vm->loadConfForm());
    EXPECT_EQ(vm->confForm()->name(), "");
    EXPECT_EQ(vm->confForm()->companyEArchiveDocTemplateId(), "t-a1");
    EXPECT_EQ(vm->confForm()->companyEInvoiceDocTemplateId(), "")
        << "the company has no e-invoice template";
    EXPECT_FALSE(vm->isUpdateMode());
    EXPECT_TRUE(vm->isTrendyolSelected());
    EXPECT_EQ(sheets, QList<bool> {false});
}

TEST_F(MarketplaceViewModelTest, EditingAHepsiBuradaConnectionSelectsItsPartAndFillsTheForm)
{
    backend.onJson("GET", marketplaceViewModelConnectionsPath + "/by-id",
                   QStringLiteral(R"({"status":{"success":true},"data":%1})")
                       .arg(hepsiBuradaConnection)
                       .toUtf8());
    test::awaitTask(vm->loadConfForm("m2"));
    // The lookup sends IsActive=false although the list asks for active connections by default.
    EXPECT_EQ(
        queryOf(backend.requestsTo("GET", marketplaceViewModelConnectionsPath + "/by-id").back()),
        "Id=m2&CompanyPeriodId=p1&IsActive=false");
    EXPECT_TRUE(vm->isUpdateMode());
    EXPECT_TRUE(vm->isHepsiBuradaSelected());
    EXPECT_FALSE(vm->isTrendyolSelected());
    EXPECT_EQ(vm->confForm()->name(), "HB mağaza");
    EXPECT_EQ(vm->hepsiBuradaForm()->merchantId(), "m-7");
    EXPECT_EQ(sheets, QList<bool> {false});

    // A success without data loads nothing: the update mode left by m2 is dropped and no second
    // sheet is requested.
    backend.onJson("GET", marketplaceViewModelConnectionsPath + "/by-id",
                   R"({"status":{"success":true}})");
    test::awaitTask(vm->loadConfForm("gone"));
    EXPECT_FALSE(vm->isUpdateMode());
    EXPECT_EQ(sheets.size(), 1) << "nothing loaded, no form";
}

TEST_F(MarketplaceViewModelTest, ANewTrendyolConnectionIsCheckedThenCreatedWithItsPartOnly)
{
    backend.on("POST", marketplaceViewModelConnectionsPath, [this](const FakeBackend::Request &) {
        events.append("create");
        return FakeBackend::json(idJson);
    });
    test::awaitTask(vm->loadConfForm());
    // This goes into the form that is not selected and must not reach the request body.
    vm->hepsiBuradaForm()->setMerchantId(QStringLiteral("typed then left"));
    typeTrendyol("Yeni mağaza");
    events.clear();
    submit();
    // The reload comes after the save, so submit returning is not enough to compare the events.
    ASSERT_TRUE(test::waitUntil([this] { return events.contains("list"); }));

    EXPECT_EQ(processed(test::trendyolRelayPath).size(), 1u) << "checked first";
    const auto body = lastBody("POST", marketplaceViewModelConnectionsPath);
    EXPECT_EQ(body.at("name").as_string(), "Yeni mağaza");
    EXPECT_EQ(body.at("companyPeriodId").as_string(), "p1");
    EXPECT_EQ(body.at("companyEArchiveDocTemplateId").as_string(), "t-a1");
    EXPECT_EQ(
        body.at("trendyol"),
        boost::json::parse(R"({"supplierId":42,"apiKey":"key-1","apiSecretKey":"secret-1"})"));
    EXPECT_FALSE(body.contains("hepsiBurada"));
    EXPECT_EQ(events,
              (QStringList {"create", "message T:marketplace_conf_create_success", "list"}));
    EXPECT_EQ(vm->confForm()->status(), RecordForm::Status::Saved);
}

// Three failures in a row on one form: the check is refused, the create is refused, and the create
// succeeds without an id. Each time the form has to accept another submit.
TEST_F(MarketplaceViewModelTest, AFailedCheckOrSaveSendsNothingMoreAndKeepsWhatWasTyped)
{
    test::awaitTask(vm->loadConfForm());
    typeTrendyol("Yeni mağaza");

    judge(test::trendyolRelayPath, R"({"status":{"success":false,"message":"Anahtar geçersiz"}})");
    submit();
    EXPECT_TRUE(backend.requestsTo("POST", marketplaceViewModelConnectionsPath).empty());
    EXPECT_TRUE(events.contains("message Anahtar geçersiz"));

    // The check passes again, so the next failure can only come from the create.
    judge(test::trendyolRelayPath, okJson);
    backend.onJson("POST", marketplaceViewModelConnectionsPath, marketplaceViewModelRefusedJson,
                   400);
    events.clear();
    submit();
    EXPECT_EQ(backend.requestsTo("POST", marketplaceViewModelConnectionsPath).size(), 1u);
    EXPECT_EQ(events, QStringList {"message Bağlantı adı kullanımda"});
    EXPECT_EQ(vm->confForm()->name(), "Yeni mağaza");
    EXPECT_EQ(vm->trendyolForm()->apiSecretKey(), "secret-1");
    EXPECT_NE(vm->confForm()->status(), RecordForm::Status::Saving) << "the form can be sent again";

    // Taken without the new connection's id: a later save could only create it again.
    backend.onJson("POST", marketplaceViewModelConnectionsPath, R"({"status":{"success":true}})");
    events.clear();
    submit();
    EXPECT_EQ(events, QStringList {"message T:generic_network_error"});
    EXPECT_EQ(vm->confForm()->name(), "Yeni mağaza");
    EXPECT_NE(vm->confForm()->status(), RecordForm::Status::Saved);
}

// Each fault is tried while the check is being prepared and again at the create. Both must give
// one message and leave the form usable.
TEST_F(MarketplaceViewModelTest, ASaveTheBackendBreaksOffSaysWhyAndKeepsWhatWasTyped)
{
    test::awaitTask(vm->loadConfForm());
    typeTrendyol("Yeni mağaza");
    // A hanging reply ends only through the time-out, so a short one keeps the wait brief.
    shortenTimeOuts();
    const std::pair<const char *, FakeBackend::Reply> cases[] = {
        {"half a body", FakeBackend::faulty(FakeBackend::Fault::DropMidBody)},
        {"a time-out", FakeBackend::faulty(FakeBackend::Fault::Hang)},
        {"garbage", FakeBackend::faulty(FakeBackend::Fault::Garbage)},
    };
    for (const auto &[name, reply] : cases) {
        SCOPED_TRACE(name);
        // Once at the check's first step, once at the save after a check that passed.
        backend.on("POST", test::trendyolRelayPath + "verify-configuration-prepare-payload", reply);
        // The previous round's create and market requests are still recorded and would fail the
        // two emptiness checks below.
        backend.clearRequests();
        market.clearRequests();
        events.clear();
        submit();
        EXPECT_EQ(events.size(), 1) << events.join(" | ").toStdString();
        EXPECT_TRUE(backend.requestsTo("POST", marketplaceViewModelConnectionsPath).empty());
        EXPECT_TRUE(market.requestsTo("GET", marketplaceViewModelMarketPath).empty());

        // A good prepare reply lets the check pass, so the fault now hits the create.
        prepareTo(test::trendyolRelayPath, marketUrl());
        backend.on("POST", marketplaceViewModelConnectionsPath, reply);
        events.clear();
        submit();
        EXPECT_EQ(events.size(), 1) << events.join(" | ").toStdString();
        EXPECT_FALSE(events.contains("list")) << "nothing reloaded";
        EXPECT_EQ(vm->confForm()->name(), "Yeni mağaza");
        EXPECT_EQ(vm->trendyolForm()->apiKey(), "key-1");
        EXPECT_NE(vm->confForm()->status(), RecordForm::Status::Saving);
    }
}

// The second call comes while the first save is running and must be dropped, not queued.
TEST_F(MarketplaceViewModelTest, ADoubleTapSendsOneSave)
{
    backend.on("POST", test::trendyolRelayPath + "verify-configuration-prepare-payload",
               [this](const FakeBackend::Request &) {
                   FakeBackend::Reply reply = FakeBackend::json(preparedJson(marketUrl()));
                   // The delay holds the first save in its check, well past the second submitConf.
                   reply.delay = 200ms;
                   return reply;
               });
    backend.onJson("POST", marketplaceViewModelConnectionsPath, idJson);
    test::awaitTask(vm->loadConfForm());
    typeTrendyol("Yeni mağaza");
    vm->submitConf();
    vm->submitConf();
    ASSERT_TRUE(
        test::waitUntil([this] { return vm->confForm()->status() == RecordForm::Status::Saved; }));
    EXPECT_EQ(prepared(test::trendyolRelayPath), 1u);
    EXPECT_EQ(backend.requestsTo("POST", marketplaceViewModelConnectionsPath).size(), 1u);
}

// The name and the preselected template are there but the Trendyol credentials are not. The rules
// run before anything is sent, and the message is already up when submitConf returns, so no wait
// is needed.
TEST_F(MarketplaceViewModelTest, AFormThatFailsItsRulesSaysSoAndSendsNothing)
{
    test::awaitTask(vm->loadConfForm());
    vm->confForm()->setName(QStringLiteral("Adı var"));
    events.clear();
    vm->submitConf();
    EXPECT_EQ(events, QStringList {"message T:required_fields_error"});
    EXPECT_EQ(prepared(test::trendyolRelayPath), 0u);
}

// Fields the user didn't touch go back as they were loaded, here key-1. The orders reload comes
// last, so waiting for it covers the other events.
TEST_F(MarketplaceViewModelTest, AnUpdateSendsTheStoredIdThenReloadsConnectionsAndOrders)
{
    backend.onJson("GET", marketplaceViewModelConnectionsPath + "/by-id",
                   QStringLiteral(R"({"status":{"success":true},"data":%1})")
                       .arg(trendyolConnection)
                       .toUtf8());
    backend.onJson("PUT", marketplaceViewModelConnectionsPath, idJson);
    test::awaitTask(vm->loadConfForm("m1"));
    vm->confForm()->setName(QStringLiteral("Yeni ad"));
    // The stored connection has no template, the company has: the picker asks for one.
    vm->confForm()->setCompanyEArchiveDocTemplateId(QStringLiteral("t-a1"));
    events.clear();
    submit();
    ASSERT_TRUE(test::waitUntil([this] { return events.contains("orders"); }));
    const auto body = lastBody("PUT", marketplaceViewModelConnectionsPath);
    EXPECT_EQ(body.at("id").as_string(), "m1");
    EXPECT_EQ(body.at("name").as_string(), "Yeni ad");
    EXPECT_EQ(body.at("trendyol").at("apiKey").as_string(), "key-1");
    EXPECT_FALSE(body.contains("hepsiBurada"));
    EXPECT_EQ(events,
              (QStringList {"message T:marketplace_conf_update_success", "list", "orders"}));
}

// The request holds only the id and the period, and the answer states no new state. The message
// therefore goes by the list loaded beforehand: active m1 reports disabled, inactive m2 reports
// enabled.
TEST_F(MarketplaceViewModelTest, ASwitchNamesTheStateTheConnectionLeft)
{
    backend.onJson("POST", marketplaceViewModelConnectionsPath + "/set-marketplace-activity",
                   okJson);
    test::awaitTask(vm->loadCompanyMarketplaces());
    const struct
    {
        const char *id;
        const char *message;
    } cases[] = {
        {"m1", "T:marketplace_conf_set_disabled_success"},
        {"m2", "T:marketplace_conf_set_enabled_success"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // The count request follows the list read, so one more of them shows that the reload got
        // that far before the next round.
        const std::size_t counted = backend.requestsTo("GET", countsPath).size();
        test::awaitTask(vm->toggleActivePassiveForMarketplaceConf(c.id));
        EXPECT_EQ(snackbars().message(), c.message);
        // The list reloads on its own after the switch.
        EXPECT_TRUE(test::waitUntil(
            [&] { return backend.requestsTo("GET", countsPath).size() > counted; }));
        EXPECT_EQ(boost::json::value(lastBody(
                      "POST", marketplaceViewModelConnectionsPath + "/set-marketplace-activity")),
                  boost::json::parse(QStringLiteral(R"({"id":"%1","companyPeriodId":"p1"})")
                                         .arg(QLatin1String(c.id))
                                         .toStdString()));
    }
}

// Awaiting deleteConf covers both reloads, so the events can be compared without a further wait.
TEST_F(MarketplaceViewModelTest, ADeleteShowsItsMessageThenReloadsConnectionsAndOrders)
{
    backend.onJson("DELETE", marketplaceViewModelConnectionsPath, okJson);
    test::awaitTask(vm->deleteConf("m1"));
    EXPECT_EQ(queryOf(backend.requestsTo("DELETE", marketplaceViewModelConnectionsPath).back()),
              "CompanyMarketplaceId=m1&CompanyPeriodId=p1");
    EXPECT_EQ(events,
              (QStringList {"message T:marketplace_conf_delete_success", "list", "orders"}));

    backend.onJson("DELETE", marketplaceViewModelConnectionsPath, marketplaceViewModelRefusedJson,
                   400);
    events.clear();
    // This call is not awaited, so the test polls. A refusal shows its reason and reloads nothing.
    vm->deleteConnection(QStringLiteral("m1"));
    ASSERT_TRUE(test::waitUntil([this] { return !events.isEmpty(); }));
    EXPECT_EQ(events, QStringList {"message Bağlantı adı kullanımda"});
}

// With a connection the entry opens the orders page; with none it stays where it is and asks for
// the form of a first connection.
TEST_F(MarketplaceViewModelTest, TheSettingsEntryOpensTheOrdersOrTheFirstConnectionsForm)
{
    Navigator &navigator = locator.get<Navigator>();
    navigator.setRoutes({{"/home", {}}, {"/marketplace-orders", {}}}, {"/error", {}});
    navigator.pushNamedAndRemoveAll("/home");
    vm.emplace(MarketplaceServices {locator.get<ApiClient>(), messages(), locator.get<ModalStack>(),
                                    companies(), *trendyol, *hepsiBurada, &navigator});
    // The earlier sheet connection ended with the view model it belonged to.
    QObject::connect(&*vm, &MarketplaceViewModel::confFormSheetRequested, &*vm,
                     [this](bool reset) { sheets.append(reset); });

    test::awaitTask(vm->openMarketplace());
    EXPECT_EQ(navigator.currentRoute(), "/marketplace-orders");
    EXPECT_TRUE(sheets.isEmpty());
    EXPECT_EQ(vm->rows()->count(), 2);
    EXPECT_EQ(vm->rows()->get(1).value("id"), "m2") << "rows keyed by the connection's id";

    navigator.pushNamedAndRemoveAll("/home");
    backend.on("GET", marketplaceViewModelConnectionsPath, FakeBackend::json(listJson({})));
    test::awaitTask(vm->openMarketplace());
    EXPECT_EQ(navigator.currentRoute(), "/home");
    EXPECT_EQ(sheets.size(), 1);
    EXPECT_TRUE(vm->noConnection());
    EXPECT_FALSE(vm->isUpdateMode());
    EXPECT_EQ(vm->rows()->count(), 0);

    // noConnection marks only a form opened for lack of connections; loading a new form the usual
    // way clears it.
    test::awaitTask(vm->loadConfForm());
    EXPECT_FALSE(vm->noConnection()) << "the add button's form is no first connection";
}

// A switch clears the shared form, name and template, but the two marketplace forms keep their
// values in both directions.
TEST_F(MarketplaceViewModelTest, TheSwitchSwapsTheMarketplaceClearsTheFormAndKeepsTheCredentials)
{
    test::awaitTask(vm->loadConfForm());
    ASSERT_TRUE(vm->isTrendyolSelected());
    typeTrendyol("Yeni mağaza");
    vm->trendyolForm()->setApiKey(QStringLiteral("typed key"));
    ASSERT_EQ(vm->confForm()->companyEArchiveDocTemplateId(), "t-a1");
    vm->switchMarketplace();
    EXPECT_TRUE(vm->isHepsiBuradaSelected());
    EXPECT_FALSE(vm->isTrendyolSelected());
    EXPECT_EQ(vm->confForm()->name(), "") << "the shown fields start empty";
    EXPECT_EQ(vm->confForm()->companyEArchiveDocTemplateId(), "");
    vm->hepsiBuradaForm()->setMerchantId(QStringLiteral("m-9"));
    vm->switchMarketplace();
    EXPECT_TRUE(vm->isTrendyolSelected());
    EXPECT_EQ(vm->trendyolForm()->apiKey(), "typed key");
    EXPECT_EQ(vm->hepsiBuradaForm()->merchantId(), "m-9");

    // The template picker is required while the company has templates of its kind.
    vm->confForm()->setName(QStringLiteral("Yeni mağaza"));
    events.clear();
    // Name and credentials are filled in, so the template emptied by the switch is what the rules
    // reject.
    vm->submitConf();
    EXPECT_EQ(events, QStringList {"message T:required_fields_error"});
    EXPECT_EQ(prepared(test::trendyolRelayPath), 0u);

    backend.onJson("POST", marketplaceViewModelConnectionsPath, idJson);
    // t-a2 is not the preselected template, so finding it in the body proves that the picked value
    // was sent.
    vm->confForm()->setCompanyEArchiveDocTemplateId(QStringLiteral("t-a2"));
    submit();
    ASSERT_EQ(backend.requestsTo("POST", marketplaceViewModelConnectionsPath).size(), 1u);
    EXPECT_EQ(lastBody("POST", marketplaceViewModelConnectionsPath)
                  .at("companyEArchiveDocTemplateId")
                  .as_string(),
              "t-a2");
}

// The settings entry's orders and the connections list open over the page they were asked from
// once the connections are read: a page the user opened meanwhile stays on top, and a failed
// read opens nothing.
TEST_F(MarketplaceViewModelTest, TheOrdersAndTheConnectionsOpenOnlyOverThePageTheyWereAskedFrom)
{
    Navigator &navigator = locator.get<Navigator>();
    navigator.setRoutes({{"/home", {}},
                         {"/settings", {}},
                         {"/marketplace-orders", {}},
                         {"/marketplace-conf", {}},
                         {test::otherPageRoute, {}}},
                        {"/error", {}});
    vm.emplace(MarketplaceServices {locator.get<ApiClient>(), messages(), locator.get<ModalStack>(),
                                    companies(), *trendyol, *hepsiBurada, &navigator});
    // Both openings depend on this one read, which is given two outcomes: the two connections, or
    // a refusal with status 400.
    const test::HeldOpening read {
        {},
        "GET",
        marketplaceViewModelConnectionsPath,
        {},
        FakeBackend::json(listJson({trendyolConnection, hepsiBuradaConnection})),
        FakeBackend::json(marketplaceViewModelRefusedJson, 400)};
    // Each route is paired with the call that should open it, so both openings go through the same
    // checks.
    test::openEachAcrossRoads(backend, navigator, read,
                              {{"/marketplace-orders", [this] { return vm->openMarketplace(); }},
                               {"/marketplace-conf", [this] { return vm->openConfList(); }}},
                              {"/home", "/settings"});
}
