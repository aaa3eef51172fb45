/*
 * Runs a QuickMarketplaceViewModel against a scripted backend and checks the requests it sends,
 * the selection it keeps and what follows each write. The fixture gathers one events list from
 * three places: the home reload, the snackbar queue and the orders route, so a test can compare a
 * whole sequence at once. Most tests load the orders, pick some, set the reply of a write and then
 * run it. A route registered again answers with its later reply, which is how a test turns a
 * working route into a refusing one midway.
 */
#include "features/marketplace/QuickMarketplaceViewModel.h"

#include "BuildSettings.h"
#include "api/records/company/CompanyPeriodDto.h"
#include "features/marketplace/MarketplaceViewModel.h"
#include "platform/Navigator.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include <QFile>
#include <QTemporaryDir>

#include "tests/features/company/PeriodWriteRoads.h"
#include "tests/features/marketplace/MarketplaceFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString quickMarketplaceViewModelConnectionsPath
    = QStringLiteral("/api/app/company-marketplace");
const QString countsPath
    = QStringLiteral("/api/app/marketplace-order-invoice/marketplace-order-not-invoiced-counts");
const QString quickMarketplaceViewModelOrdersPath = QStringLiteral("/api/app/marketplace-order");
const QString quickMarketplaceViewModelMultiplePath = QStringLiteral(
    "/api/app/marketplace-order-invoice/multiple-draft-invoices-from-marketplace-order");
const QString singlePath
    = QStringLiteral("/api/app/marketplace-order-invoice/draft-invoice-from-marketplace-order");
// The message has no translation prefix, so a test finds exactly this text in the snackbar. The
// HTTP status is given separately where the route is set, 400 or 500.
const QByteArray quickMarketplaceViewModelRefusedJson
    = R"({"error":{"message":"Sipariş bulunamadı"},"status":{"success":false}})";
// Compared with the source of the top modal, which tells the result sheet from the confirm dialog
// that was there before it.
const QUrl quickMarketplaceViewModelResultSheet(QStringLiteral("qrc:/test/ResultSheet.qml"));

// The two numbers are independent: count is how many rows are written out, total is what the
// backend claims to hold. ordersJson(2, 1500) gives the rows o1 and o2 under a totalCount of 1500.
QByteArray ordersJson(int count, int total)
{
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items << QStringLiteral(R"({"id":"o%1","orderNumber":"N%1","status":20})").arg(i);
    // The rows go in last, so their text is not searched for place markers when the total is
    // filled in.
    return QStringLiteral(R"({"totalCount":%1,"items":[%2]})")
        .arg(total)
        .arg(items.join(u','))
        .toUtf8();
}

class QuickMarketplaceViewModelTest : public test::MarketplaceFixture
{
protected:
    void SetUp() override
    {
        // Comes before the view models are built, since they take the locator's services and the
        // marketplace members of the base fixture.
        MarketplaceFixture::SetUp();
        marketplaces.emplace(MarketplaceServices {locator.get<ApiClient>(), messages(),
                                                  locator.get<ModalStack>(), companies(), *trendyol,
                                                  *hepsiBurada});
        // Takes the marketplaces view model built just above, so the order of the two emplace
        // calls matters. A load of the orders shows in the counts of that other view model too.
        vm.emplace(QuickMarketplaceServices {locator.get<ApiClient>(), messages(),
                                             locator.get<ModalStack>(), locator.get<Navigator>(),
                                             companies(), *marketplaces});
        vm->setResultSheet(quickMarketplaceViewModelResultSheet);
        // Stands for the home page's reload: it leaves its mark in events and ends at once, so
        // nothing waits on a real page.
        vm->setHomeReload([this]() -> QCoro::Task<> {
            events.append("home");
            co_return;
        });
        // The signal tells of a change in the queue, which may also leave nothing showing. The
        // visibility check keeps such changes out of events.
        QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, &snackbars(), [this] {
            if (snackbars().isVisible())
                events.append("message " + snackbars().message());
        });
        // One connection is enough for a load to go on to the orders; with an empty list it stops
        // before them.
        backend.onJson("GET", quickMarketplaceViewModelConnectionsPath,
                       R"({"status":{"success":true},"data":[{"id":"m1","type":10}]})");
        backend.onJson("GET", countsPath, R"({"status":{"success":true},"data":3})");
        setOrders(3, 3);
    }
    void setOrders(int count, int total)
    {
        // Answered by a function so that each request also leaves "orders" in events. The numbers
        // are captured by value because they are used after setOrders has returned. A test that
        // puts a fixed reply on this path gets no "orders" event from it.
        backend.on("GET", quickMarketplaceViewModelOrdersPath,
                   [this, count, total](const FakeBackend::Request &) {
                       events.append("orders");
                       return FakeBackend::json(ordersJson(count, total));
                   });
    }
    QStringList picked() const { return vm->selectedIds(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }
    void confirmTop()
    {
        ASSERT_GE(modals().count(), 1);
        // The dialog's state travels as the modal's "dialog" property. Confirming it here does
        // what the confirm button would, without a window, and the write then goes on by itself,
        // so callers wait for its outcome.
        modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    }

    // Declared before vm, which is built from it. Members are destroyed in reverse order, so vm
    // goes first.
    std::optional<MarketplaceViewModel> marketplaces;
    std::optional<QuickMarketplaceViewModel> vm;
    QStringList events;
};

} // namespace

TEST_F(QuickMarketplaceViewModelTest, TheLoadAsksForTheRangesOpenOrdersThatNeedAnInvoice)
{
    test::awaitTask(vm->getQuickMarketplaceOrders());
    // The last request is the one of the load just awaited. Statuses is a key repeated once for
    // each value, which is why the next line asks for all its values; they are compared in order.
    const auto request = backend.requestsTo("GET", quickMarketplaceViewModelOrdersPath).back();
    QStringList statuses = request.query.allQueryItemValues("Statuses");
    EXPECT_EQ(statuses,
              (QStringList {"10", "20", "30", "40", "50", "100", "110", "120", "130", "140", "150",
                            "160", "170", "180", "190", "200", "210"}));
    EXPECT_EQ(request.query.queryItemValue("IsInvoiced"), "false");
    EXPECT_EQ(request.query.queryItemValue("InvoicedByTheProvider"), "false");
    EXPECT_EQ(request.query.queryItemValue("MaxResultCount"), "1000");
    EXPECT_EQ(request.query.queryItemValue("Sorting"), "orderDate desc");
    EXPECT_EQ(request.query.queryItemValue("CompanyPeriodId"), "p1");
    // The load is a single page of up to 1000 orders, so it names no offset, and without a filter
    // by marketplace or text those keys are left out instead of sent empty.
    for (const char *absent : {"SkipCount", "MarketplaceTypes", "CriteriaStr"})
        EXPECT_FALSE(request.query.hasQueryItem(QString::fromLatin1(absent))) << absent;
    // The date is decoded fully because its colons may be escaped in the query. Only the start of
    // the value is fixed: the first of January of the running year at midnight.
    EXPECT_TRUE(request.query.queryItemValue("BeginDate", QUrl::FullyDecoded)
                    .contains(QStringLiteral("%1-01-01T00:00:00").arg(QDate::currentDate().year())))
        << "this year";
    EXPECT_EQ(vm->quickMarketplaceOrderCount(), 3);
    EXPECT_EQ(vm->rows()->count(), 3);
    EXPECT_EQ(marketplaces->notInvoicedMarketplaceOrderCount(), 3) << "the connections came first";
}

// The first load leaves three orders behind. The second one, after the connections are gone, has
// to empty the rows and the count as well as skip the request, or the old orders would stay on
// show.
TEST_F(QuickMarketplaceViewModelTest, ACompanyWithoutConnectionsAsksForNoOrders)
{
    test::awaitTask(vm->getQuickMarketplaceOrders());
    backend.onJson("GET", quickMarketplaceViewModelConnectionsPath,
                   R"({"status":{"success":true},"data":[]})");
    // Forgets the first load's requests, so the check below sees only those of the second.
    backend.clearRequests();
    test::awaitTask(vm->getQuickMarketplaceOrders());
    EXPECT_TRUE(backend.requestsTo("GET", quickMarketplaceViewModelOrdersPath).empty());
    EXPECT_EQ(vm->quickMarketplaceOrderCount(), 0);
    EXPECT_EQ(vm->rows()->count(), 0);
}

TEST_F(QuickMarketplaceViewModelTest, SelectAllFollowsTheBackendsCountNotTheLoadedRows)
{
    test::awaitTask(vm->getQuickMarketplaceOrders());
    // Three picked of a total of three counts as all; two of three does not.
    vm->toggleSelectAll();
    EXPECT_TRUE(vm->isAllInvoicesSelected());
    vm->toggleOrderSelection("o2");
    EXPECT_FALSE(vm->isAllInvoicesSelected()) << "one unpicked";
    EXPECT_EQ(picked(), (QStringList {"o1", "o3"}));
    vm->toggleOrderSelection("o2");
    // Picking o2 again puts it at the end instead of back in its old place.
    EXPECT_EQ(picked(), (QStringList {"o1", "o3", "o2"})) << "in picking order";
    EXPECT_TRUE(vm->isAllInvoicesSelected());
    vm->toggleSelectAll();
    EXPECT_TRUE(picked().isEmpty());

    // Two rows under a total of 1500 act like a page cut off by the limit, without building a
    // thousand rows.
    setOrders(2, 1500);
    test::awaitTask(vm->getQuickMarketplaceOrders());
    vm->toggleSelectAll();
    EXPECT_EQ(picked(), (QStringList {"o1", "o2"}));
    EXPECT_FALSE(vm->isAllInvoicesSelected()) << "the backend holds more than the loaded 1000";
    // Two picked of 1500 is not all, so this toggle picks the rows instead of clearing them. The
    // list must come out the same, with no id in it twice.
    vm->toggleSelectAll();
    EXPECT_EQ(picked(), (QStringList {"o1", "o2"})) << "picked again";

    // Not awaited: the next check runs before any reply can have come, and so proves that the
    // selection is emptied at once.
    vm->changeDateRange(int(enums::DateRangeFilterType::thisMonth));
    EXPECT_TRUE(picked().isEmpty()) << "emptied before the new orders arrive";
    EXPECT_EQ(vm->dateRangeFilterType(), enums::DateRangeFilterType::thisMonth);
}

TEST_F(QuickMarketplaceViewModelTest, DraftInvoicesOfThePickedOrdersEndInTheResultSheet)
{
    test::awaitTask(vm->getQuickMarketplaceOrders());
    // Picked against the order of the rows, so the body checked below shows whether the picking
    // order is sent.
    vm->toggleOrderSelection("o3");
    vm->toggleOrderSelection("o1");
    // The request as a whole succeeds while one of its orders fails, so success has to be read
    // from each result and not from the status alone.
    backend.onJson("POST", quickMarketplaceViewModelMultiplePath,
                   R"({"status":{"success":true},"data":[{"orderNumber":"N3","isSuccess":true},)"
                   R"({"orderNumber":"N1","isSuccess":false,"errorMessage":"Stok yok"}]})");
    // Drops the "orders" of the first load, which would otherwise satisfy the wait for the reload.
    events.clear();
    vm->confirmMultipleDraftInvoices();
    confirmTop();
    ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; }));
    // The reloads follow the sheet.
    ASSERT_TRUE(test::waitUntil([this] { return events.contains("orders"); }));

    // Compared as parsed JSON: the order of the keys does not matter, but the order of the ids in
    // the array does.
    const auto body
        = boost::json::parse(backend.requestsTo("POST", quickMarketplaceViewModelMultiplePath)
                                 .back()
                                 .body.toStdString());
    EXPECT_EQ(body,
              boost::json::parse(R"({"companyPeriodId":"p1","marketplaceOrderIds":["o3","o1"]})"));
    EXPECT_TRUE(events.contains("home"));
    EXPECT_TRUE(events.contains("orders"));
    EXPECT_TRUE(picked().isEmpty());
    EXPECT_EQ(modals().top()->source(), quickMarketplaceViewModelResultSheet);
    const QVariantMap result = modals().top()->properties().value("result").toMap();
    // Two results came back and one succeeded, so the totals are 2 and 1 and allSucceeded is
    // false.
    EXPECT_EQ(result.value("total").toInt(), 2);
    EXPECT_EQ(result.value("successCount").toInt(), 1);
    EXPECT_FALSE(result.value("allSucceeded").toBool());
    EXPECT_FALSE(std::any_of(events.begin(), events.end(), [](const QString &event) {
        return event.startsWith("message");
    })) << "the sheet is the report";
}

TEST_F(QuickMarketplaceViewModelTest, AReloadThatFailsAfterTheBatchStillShowsItsResults)
{
    test::awaitTask(vm->getQuickMarketplaceOrders());
    vm->toggleSelectAll();
    backend.onJson("POST", quickMarketplaceViewModelMultiplePath,
                   R"({"status":{"success":true},"data":[{"orderNumber":"N1","isSuccess":true}]})");
    // Set only after the first load has worked, so the reload after the batch is what fails.
    backend.onJson("GET", quickMarketplaceViewModelOrdersPath, quickMarketplaceViewModelRefusedJson,
                   500);
    events.clear();
    vm->confirmMultipleDraftInvoices();
    confirmTop();
    ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; }));
    EXPECT_EQ(modals().top()->source(), quickMarketplaceViewModelResultSheet)
        << "the invoices were made: say so";
    EXPECT_EQ(modals().top()->properties().value("result").toMap().value("successCount").toInt(),
              1);
    EXPECT_TRUE(test::waitUntil([this] { return events.contains("message Sipariş bulunamadı"); }))
        << "the failed reload is told";
    EXPECT_TRUE(picked().isEmpty());
}

TEST_F(QuickMarketplaceViewModelTest, ARefusedBatchLetsThePickedOrdersGoAndOpensNoSheet)
{
    test::awaitTask(vm->getQuickMarketplaceOrders());
    vm->toggleSelectAll();
    backend.onJson("POST", quickMarketplaceViewModelMultiplePath,
                   quickMarketplaceViewModelRefusedJson, 400);
    events.clear();
    vm->confirmMultipleDraftInvoices();
    confirmTop();
    ASSERT_TRUE(test::waitUntil([this] { return !events.isEmpty(); }));
    // The whole list is compared, so a "home" or "orders" event beside the message would fail the
    // test.
    EXPECT_EQ(events, QStringList {"message Sipariş bulunamadı"}) << "no reload";
    EXPECT_TRUE(picked().isEmpty());
    // Neither the confirm dialog nor a result sheet is left.
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(backend.requestsTo("POST", quickMarketplaceViewModelMultiplePath).size(), 1u);
}

TEST_F(QuickMarketplaceViewModelTest, OneOrdersDraftInvoiceReloadsAndClosesItsSheet)
{
    test::awaitTask(vm->getQuickMarketplaceOrders());
    // Opened by hand as the sheet the write is started from: a refusal has to leave it open, a
    // success has to close it.
    modals().showSheet(QUrl(QStringLiteral("qrc:/test/OrderSheet.qml")));
    backend.onJson("POST", singlePath, quickMarketplaceViewModelRefusedJson, 400);
    events.clear();
    vm->draftInvoice("o2");
    ASSERT_TRUE(test::waitUntil([this] { return !events.isEmpty(); }));
    EXPECT_EQ(events, QStringList {"message Sipariş bulunamadı"});
    EXPECT_EQ(modals().count(), 1) << "the sheet stays for another try";

    backend.onJson("POST", singlePath, R"({"status":{"success":true},"data":{"isSuccess":true}})");
    events.clear();
    test::awaitTask(vm->createDraftInvoice("o2"));
    EXPECT_EQ(boost::json::parse(backend.requestsTo("POST", singlePath).back().body.toStdString()),
              boost::json::parse(R"({"companyPeriodId":"p1","marketplaceOrderId":"o2"})"));
    // The "T:" comes from the test's translated messages and shows the key that was used. The
    // message comes before the reload, and home is not among the events.
    EXPECT_EQ(events, (QStringList {"message T:marketplace_order_invoice_created", "orders"}));
    EXPECT_EQ(modals().count(), 0);
}

TEST_F(QuickMarketplaceViewModelTest, AnExportOfThePickedOrdersOpensOnePdfAndKeepsThemPicked)
{
    auto folders = std::make_unique<FakeKnownFolders>();
    QTemporaryDir downloads;
    // Exports go to a temporary directory that is removed at the end of the test. The path is set
    // before the folders are moved into the view model.
    folders->downloadsFolder = downloads.path();
    vm->setKnownFolders(std::move(folders));
    Navigator &navigator = locator.get<Navigator>();
    // The viewer needs a route of its own, since a successful export ends there.
    navigator.setRoutes({{"/home", {}}, {"/viewer", {}}}, {"/error", {}});
    navigator.pushNamedAndRemoveAll("/home");
    const QString exportPath = quickMarketplaceViewModelOrdersPath + "/export-shipping-templates";
    FakeBackend::Reply pdf;
    pdf.body = "%PDF-1.4 first";
    pdf.contentType = "application/pdf";
    backend.on("POST", exportPath, pdf);
    test::awaitTask(vm->getQuickMarketplaceOrders());
    vm->toggleOrderSelection("o3");
    vm->toggleOrderSelection("o1");

    test::awaitTask(vm->exportMultipleShippingTemplates());
    // Two picked orders make one request and one PDF, not one for each order.
    ASSERT_EQ(backend.requestsTo("POST", exportPath).size(), 1u);
    const auto body
        = boost::json::parse(backend.requestsTo("POST", exportPath).back().body.toStdString())
              .as_object();
    EXPECT_EQ(body.at("orderIds"), boost::json::parse(R"(["o3","o1"])")) << "in picking order";
    EXPECT_EQ(body.at("companyPeriodId").as_string(), "p1");
    EXPECT_FALSE(body.contains("startDate"));
    EXPECT_FALSE(body.contains("endDate"));
    EXPECT_EQ(navigator.currentRoute(), "/viewer");
    EXPECT_EQ(picked(), (QStringList {"o3", "o1"})) << "an export keeps the picked orders";

    // A second export keeps the file of the first and takes the next numbered name.
    pdf.body = "%PDF-1.4 second";
    backend.on("POST", exportPath, pdf);
    test::awaitTask(vm->exportMultipleShippingTemplates());
    // The translated title is part of the file name, here without the colon of its "T:" prefix.
    const QString name
        = QString::fromUtf8(settings::documentFilePrefix) + QStringLiteral("Tshipping_templates");
    QFile first(downloads.filePath(name + ".pdf"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "%PDF-1.4 first");
    QFile second(downloads.filePath(name + " (2).pdf"));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), "%PDF-1.4 second");
    EXPECT_EQ(messages().message(), savedFileMessage(downloads.filePath(name + " (2).pdf")))
        << "the message names the file written, not the first one's name";

    // The earlier exports ended in the viewer. Going home first gives the route check below a
    // meaning: a refused export must not move on.
    navigator.pushNamedAndRemoveAll("/home");
    backend.onJson("POST", exportPath, quickMarketplaceViewModelRefusedJson, 400);
    events.clear();
    EXPECT_TRUE(failureOf(vm->exportMultipleShippingTemplates()));
    EXPECT_EQ(events, QStringList {"message Sipariş bulunamadı"});
    EXPECT_EQ(navigator.currentRoute(), "/home");
    EXPECT_EQ(picked(), (QStringList {"o3", "o1"}));
}

// A company without an active period makes no invoice of an order and changes no connection: each
// write says why and sends nothing.
TEST_F(QuickMarketplaceViewModelTest, WithoutTheCompanysPeriodNoWriteIsSent)
{
    // Loaded and picked while the period is still there, so that the period is the only thing the
    // writes lack.
    test::awaitTask(vm->getQuickMarketplaceOrders());
    vm->toggleSelectAll();
    // The company does have a period, p9, but an inactive one, which must count as none.
    companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
        std::vector {api::CompanyPeriodDtoBuilder().setId("p9").setIsActive(false).build()}));
    struct Case
    {
        const char *name;
        // A function instead of a task, so that the write starts in its own round of the loop,
        // after the old message and requests are cleared.
        std::function<QCoro::Task<>()> write;
    };
    const Case cases[] = {
        {"one order's draft invoice", [this] { return vm->createDraftInvoice("o2"); }},
        {"the picked orders' draft invoices", [this] { return vm->createMultipleDraftInvoices(); }},
        {"a connection's activity",
         [this] { return marketplaces->toggleActivePassiveForMarketplaceConf("m1"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the message of the case before would satisfy the wait at once.
        snackbars().dismiss();
        backend.clearRequests();
        test::awaitTask(c.write());
        ASSERT_TRUE(test::waitUntil([this] { return snackbars().isVisible(); }));
        EXPECT_EQ(snackbars().message(),
                  KitLocale::translate(QStringLiteral("company_period_missing")));
        // Reads are allowed; a request with another method would be a write that got through.
        for (const auto &request : backend.requests())
            EXPECT_EQ(request.method, "GET") << request.path.toStdString();
    }
}

// An order's draft invoice takes the period when it is made: it waits for a read under way, reads
// a failed one again, and tells a read that fails again as that failure.
TEST_F(QuickMarketplaceViewModelTest,
       AnOrdersInvoiceTakesThePeriodOnceItIsReadAndAFailedReadIsToldAsOne)
{
    backend.allowUnrouted();
    backend.onJson("POST", singlePath, R"({"status":{"success":true},"data":{"id":"i1"}})");
    // The first function prepares the road by loading the orders and the second starts the write.
    // The write runs in the background, because the walk has to go on while it waits for the
    // period.
    test::walkPeriodRoads(
        {{"one order's draft invoice", "POST", singlePath,
          [this] { test::awaitTask(vm->getQuickMarketplaceOrders()); },
          [this](QObject *form) { runInBackground(vm->createDraftInvoice("o2", form)); }}},
        test::periodRoadsContext(backend, companies(), snackbars()));
}
