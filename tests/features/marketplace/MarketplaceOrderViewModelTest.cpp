/*
 * Runs the marketplace order list against a fake backend: paging, filters, selection for export,
 * invoice actions, the import sheet and opening an order's invoice. The backend builds each page
 * of orders from the SkipCount it receives and from the fixture's list of cancelled ids, so a test
 * sets that list before it loads. Tests drive the view model and then read the newest recorded
 * request, the messages shown and the current route. Exported files land in a temporary folder
 * that belongs to the fixture.
 */
#include "features/marketplace/MarketplaceOrderViewModel.h"

#include "BuildSettings.h"
#include "features/invoices/InvoiceStore.h"
#include "platform/Navigator.h"
#include "platform/ShareSheet.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ModalStack.h"

#include <QFile>
#include <QTemporaryDir>

#include "tests/features/marketplace/MarketplaceFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString marketplaceOrderViewModelOrdersPath = QStringLiteral("/api/app/marketplace-order");
// Ends in a slash, so action names are appended directly, whereas the orders path has none and
// needs "/export-shipping-templates".
const QString marketplaceOrderViewModelInvoicePath
    = QStringLiteral("/api/app/marketplace-order-invoice/");
const QByteArray marketplaceOrderViewModelRefusedJson
    = R"({"error":{"message":"Sipariş bulunamadı"},"status":{"success":false}})";

// A page of orders "<first>" to "<first + count - 1>"; status 60 (cancelled) for the ids given.
QByteArray pageJson(int first, int count, const QList<int> &cancelled = {}, int total = 45)
{
    // The total does not depend on how many items are built: pageJson(20, 20) gives o20 to o39 and
    // still reports 45. Orders not listed as cancelled alternate by parity, so o4 has status 20
    // and o5 has status 70, which puts both kinds on each full page.
    QStringList items;
    for (int i = first; i < first + count; ++i)
        items << QStringLiteral(R"({"id":"o%1","orderNumber":"N%1","status":%2})")
                     .arg(i)
                     .arg(cancelled.contains(i) ? 60 : (i % 2 ? 70 : 20));
    // Each arg() fills the lowest marker left, so the total has to go in before the joined items.
    return QStringLiteral(R"({"totalCount":%1,"totalAmount":1250.5,"items":[%2]})")
        .arg(total)
        .arg(items.join(u','))
        .toUtf8();
}

class MarketplaceOrderViewModelTest : public test::MarketplaceFixture
{
protected:
    void SetUp() override
    {
        MarketplaceFixture::SetUp();
        vm.emplace(locator.get<ApiClient>(), messages(), locator.get<ModalStack>(),
                   locator.get<Navigator>(), companies());
        // Saved files go to the temporary folder, where the export tests can look for them. The
        // view model takes ownership of the fake, so the path has to be set before the move.
        auto folders = std::make_unique<FakeKnownFolders>();
        folders->downloadsFolder = downloads.path();
        vm->setKnownFolders(std::move(folders));
        navigator().setRoutes({{"/home", {}}, {"/viewer", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        // The page is built when the request arrives, so a change to the cancelled list shows from
        // the next load on. The handler does not stop at the total: SkipCount 40 returns o40 to
        // o59 although 45 orders are reported.
        backend.on("GET", marketplaceOrderViewModelOrdersPath,
                   [this](const FakeBackend::Request &request) {
                       const int skip = request.query.queryItemValue("SkipCount").toInt();
                       return FakeBackend::json(pageJson(skip, 20, cancelled));
                   });
    }
    std::string lastQuery()
    {
        return backend.requestsTo("GET", marketplaceOrderViewModelOrdersPath)
            .back()
            .query.toString(QUrl::FullyDecoded)
            .toStdString();
    }
    // At least one orders request must have been recorded, as back() needs an element. A parameter
    // that was not sent reads as an empty string here, so tests that must tell absent from empty
    // use hasQueryItem instead.
    QString lastValue(const char *key)
    {
        return backend.requestsTo("GET", marketplaceOrderViewModelOrdersPath)
            .back()
            .query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }

    Navigator &navigator() { return locator.get<Navigator>(); }
    // Gives the newest export's body, or an empty object when no export was sent; at() on a
    // missing key then throws and fails the test.
    boost::json::object exportBody()
    {
        const auto sent = backend.requestsTo(
            "POST", marketplaceOrderViewModelOrdersPath + "/export-shipping-templates");
        return sent.empty() ? boost::json::object()
                            : boost::json::parse(sent.back().body.toStdString()).as_object();
    }

    QTemporaryDir downloads;
    std::optional<MarketplaceOrderViewModel> vm;
    // Numbers without the "o" prefix: 3 stands for order "o3".
    QList<int> cancelled;
};

} // namespace

TEST_F(MarketplaceOrderViewModelTest, PagesAppendAndARefreshStartsOverAndLeavesExportMode)
{
    vm->orderFilter().beginDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    vm->orderFilter().endDate = QDateTime(QDate(2026, 12, 31), QTime(0, 0));
    test::awaitTask(vm->getOrders());
    EXPECT_TRUE(lastValue("BeginDate").startsWith("2026-01-01T00:00:00"));
    EXPECT_TRUE(lastValue("EndDate").startsWith("2026-12-31T00:00:00"));
    EXPECT_EQ(lastValue("CompanyPeriodId"), "p1");
    // The key is repeated, once per marketplace, so the values are read as a list; queryItemValue
    // would return just the first.
    EXPECT_EQ(backend.requestsTo("GET", marketplaceOrderViewModelOrdersPath)
                  .back()
                  .query.allQueryItemValues("MarketplaceTypes"),
              (QStringList {"10", "20"}));
    EXPECT_EQ(lastValue("Sorting"), "orderDate desc");
    EXPECT_EQ(lastValue("MaxResultCount"), "20");
    EXPECT_EQ(lastValue("SkipCount"), "0");
    // With no restriction chosen, the parameter has to be missing altogether, which an empty value
    // from lastValue could not show.
    EXPECT_FALSE(backend.requestsTo("GET", marketplaceOrderViewModelOrdersPath)
                     .back()
                     .query.hasQueryItem("Statuses"));
    EXPECT_FALSE(backend.requestsTo("GET", marketplaceOrderViewModelOrdersPath)
                     .back()
                     .query.hasQueryItem("IsInvoiced"));
    EXPECT_EQ(vm->orderCount(), 45);
    EXPECT_DOUBLE_EQ(vm->orderTotalPrice(), 1250.5);

    // Passing true asks for the following page and appends it. The skips run 0, 20, 40, and three
    // full pages from the fake make 60 orders, ending with o59.
    test::awaitTask(vm->getOrders(true));
    test::awaitTask(vm->getOrders(true));
    EXPECT_EQ(lastValue("SkipCount"), "40") << "the third page";
    ASSERT_EQ(vm->marketplaceOrderList().size(), 60);
    EXPECT_EQ(vm->marketplaceOrderList()[59].id(), "o59");

    // Export mode is switched on first so that the plain reload can be seen to end it, along with
    // cutting the list from 60 orders back to 20.
    vm->enterExportMode();
    test::awaitTask(vm->getOrders());
    EXPECT_EQ(lastValue("SkipCount"), "0");
    EXPECT_EQ(vm->marketplaceOrderList().size(), 20);
    EXPECT_FALSE(vm->exportMode());
}

TEST_F(MarketplaceOrderViewModelTest, TheInvoicedFlagsRestrictOnlyWhenTheyDiffer)
{
    // Both flags on and both flags off mean the same thing, no restriction. When they differ, the
    // value sent equals the invoiced flag.
    const struct
    {
        bool invoiced;
        bool notInvoiced;
        const char *sent; // none when empty
    } cases[]
        = {{true, true, ""}, {false, false, ""}, {true, false, "true"}, {false, true, "false"}};
    for (const auto &c : cases) {
        // Both flags are set in each round, so no case depends on what the one before it left in
        // the filter.
        vm->orderFilter().isInvoiced = c.invoiced;
        vm->orderFilter().isNotInvoiced = c.notInvoiced;
        test::awaitTask(vm->getOrders());
        EXPECT_EQ(lastValue("IsInvoiced"), QString::fromLatin1(c.sent))
            << c.invoiced << " " << c.notInvoiced;
    }
}

TEST_F(MarketplaceOrderViewModelTest, SelectingEveryOrderCoversTheNextPageButNotCancelledOnes)
{
    // One cancelled order falls on each of the first two pages: o3 on o0 to o19, o25 on o20 to
    // o39. Ticking the first page gives 19 ids and the next page adds 19 by itself, hence the 38
    // below.
    cancelled = {3, 25};
    test::awaitTask(vm->getOrders());
    vm->enterExportMode();
    for (const auto &order : vm->marketplaceOrderList()) {
        // Skips status 60 but not 70, so o1 and o5 are ticked. The "all selected" check would fail
        // if status 70 were left out of what can be exported.
        if (order.status() != api::MarketplaceOrderStatuses::Cancelled)
            vm->toggleSelected(QString::fromStdString(*order.id()), true);
    }
    EXPECT_TRUE(vm->isAllSelectedForExport()) << "status 70 (cancelled by the customer) counts";
    test::awaitTask(vm->getOrders(true));
    EXPECT_EQ(vm->additionalDocRefList().size(), 38);
    EXPECT_TRUE(vm->additionalDocRefList().contains("o39"));
    EXPECT_FALSE(vm->additionalDocRefList().contains("o25"));
    EXPECT_TRUE(vm->isAllSelectedForExport());

    // Dropping o0 takes the selection from 38 to 37 and ends "all selected". The third page then
    // arrives with nothing ticked, so the count does not move.
    vm->toggleSelected("o0", false);
    test::awaitTask(vm->getOrders(true));
    EXPECT_EQ(vm->additionalDocRefList().size(), 37) << "a partial selection stays as it is";
}

TEST_F(MarketplaceOrderViewModelTest, OrderActionsSendTheOrderThenReloadTheFirstPage)
{
    // The draft's own result may say it failed: the request was taken all the same.
    backend.onJson("POST",
                   marketplaceOrderViewModelInvoicePath + "draft-invoice-from-marketplace-order",
                   R"({"status":{"success":true},"data":{"isSuccess":false}})");
    backend.onJson("POST", marketplaceOrderViewModelInvoicePath + "set-invoiced-by-provider",
                   R"({"status":{"success":true},"data":{"id":"o1"}})");
    // Paging is moved on before the action, so SkipCount 0 afterwards proves a restart from the
    // first page and not a continuation. Clearing the requests makes sure the value read comes
    // from the reload that follows the action.
    test::awaitTask(vm->getOrders(true));
    test::awaitTask(vm->getOrders(true));
    backend.clearRequests();

    test::awaitTask(vm->createDraftInvoice("o1"));
    // Parsed values are compared rather than text, so the order of the keys does not matter, while
    // an extra or missing key still fails.
    EXPECT_EQ(boost::json::parse(backend
                                     .requestsTo("POST",
                                                 marketplaceOrderViewModelInvoicePath
                                                     + "draft-invoice-from-marketplace-order")
                                     .back()
                                     .body.toStdString()),
              boost::json::parse(R"({"companyPeriodId":"p1","marketplaceOrderId":"o1"})"));
    EXPECT_EQ(lastValue("SkipCount"), "0");
    EXPECT_EQ(snackbars().message(), "T:marketplace_order_invoice_created");

    // This request carries the order id without the company period, unlike the draft's.
    test::awaitTask(vm->setInvoicedByProvider("o1"));
    EXPECT_EQ(boost::json::parse(
                  backend
                      .requestsTo("POST",
                                  marketplaceOrderViewModelInvoicePath + "set-invoiced-by-provider")
                      .back()
                      .body.toStdString()),
              boost::json::parse(R"({"marketplaceOrderId":"o1"})"));
    EXPECT_EQ(snackbars().message(), "T:marketplace_order_invoiced_by_provider");
}

TEST_F(MarketplaceOrderViewModelTest, AFailedCallIsShownAndKeepsTheList)
{
    test::awaitTask(vm->getOrders());
    backend.onJson("POST",
                   marketplaceOrderViewModelInvoicePath + "draft-invoice-from-marketplace-order",
                   marketplaceOrderViewModelRefusedJson, 400);
    // Forgets the first load, so that a GET found below could only be a reload made after the
    // refused draft.
    backend.clearRequests();
    // The call is not awaited here, so the test waits for the message to appear before it checks
    // anything else.
    vm->draftInvoice("o1");
    ASSERT_TRUE(test::waitUntil([this] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, QStringList {"Sipariş bulunamadı"});
    EXPECT_TRUE(backend.requestsTo("GET", marketplaceOrderViewModelOrdersPath).empty())
        << "no reload after a failure";

    // Now the list request itself is refused. The 20 orders and the total of 45 from the first
    // load must survive, so the old page may be replaced only once a new one has been read.
    backend.onJson("GET", marketplaceOrderViewModelOrdersPath, marketplaceOrderViewModelRefusedJson,
                   400);
    shown.clear();
    vm->reload();
    ASSERT_TRUE(test::waitUntil([this] { return !shown.isEmpty(); }));
    EXPECT_EQ(vm->marketplaceOrderList().size(), 20);
    EXPECT_EQ(vm->orderCount(), 45);
}

TEST_F(MarketplaceOrderViewModelTest, ABackendThatBreaksOffSaysWhyAndKeepsTheList)
{
    test::awaitTask(vm->getOrders());
    // Needed for the hanging reply: the request has to give up within the 5 seconds that the waits
    // below allow.
    shortenTimeOuts();
    // The first three replies break the exchange itself or its JSON. The last is valid JSON whose
    // items are an object where a list is expected, so it fails at reading the orders.
    const struct
    {
        const char *name;
        FakeBackend::Reply reply;
        bool breaksTheDraft; // a draft invoice's answer is not read, so only a broken one fails
    } cases[] = {
        {"half a body", FakeBackend::faulty(FakeBackend::Fault::DropMidBody), true},
        {"a time-out", FakeBackend::faulty(FakeBackend::Fault::Hang), true},
        {"garbage", FakeBackend::faulty(FakeBackend::Fault::Garbage), true},
        {"items of another shape", FakeBackend::json(R"({"totalCount":3,"items":{"a":1}})"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", marketplaceOrderViewModelOrdersPath, c.reply);
        // Emptied before each call, so that the wait ends on this call's message and the count of
        // one excludes a message shown twice.
        shown.clear();
        vm->reload();
        ASSERT_TRUE(test::waitUntil([this] { return !shown.isEmpty(); }, 5s));
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(vm->marketplaceOrderList().size(), 20);
        EXPECT_EQ(vm->orderCount(), 45);
        if (!c.breaksTheDraft)
            continue;

        backend.on("POST",
                   marketplaceOrderViewModelInvoicePath + "draft-invoice-from-marketplace-order",
                   c.reply);
        // Clears the failed list request as well, since the check for "no reload" below looks for
        // a GET on the same path.
        backend.clearRequests();
        shown.clear();
        vm->draftInvoice("o1");
        ASSERT_TRUE(test::waitUntil([this] { return !shown.isEmpty(); }, 5s));
        // Exactly one POST: a broken answer does not tell whether the draft was made, and sending
        // it again could make a second one.
        EXPECT_EQ(backend
                      .requestsTo("POST",
                                  marketplaceOrderViewModelInvoicePath
                                      + "draft-invoice-from-marketplace-order")
                      .size(),
                  1u);
        EXPECT_TRUE(backend.requestsTo("GET", marketplaceOrderViewModelOrdersPath).empty())
            << "no reload after it";
    }
}

TEST_F(MarketplaceOrderViewModelTest, AnExportSavesOnePdfOfTheSelectionAndOpensIt)
{
    FakeBackend::Reply pdf;
    pdf.body = "%PDF-1.4 templates";
    pdf.contentType = "application/pdf";
    backend.on("POST", marketplaceOrderViewModelOrdersPath + "/export-shipping-templates", pdf);
    // Has no effect on the first export, which goes by ids. It supplies the startDate that the
    // second export is checked for.
    vm->orderFilter().beginDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    test::awaitTask(vm->getOrders());
    vm->enterExportMode();
    // Two of the 20 loaded orders are a partial selection, so the body names them and carries no
    // date range.
    vm->toggleSelected("o2", true);
    vm->toggleSelected("o5", true);
    test::awaitTask(vm->exportMultipleShippingTemplates());
    auto body = exportBody();
    EXPECT_EQ(body.at("orderIds"), boost::json::parse(R"(["o2","o5"])"));
    EXPECT_FALSE(body.contains("startDate"));
    EXPECT_EQ(body.at("companyPeriodId").as_string(), "p1");
    EXPECT_EQ(body.at("type").as_int64(), 40);

    // The "T" is the mark that the test translations put before a key, as in
    // "T:required_fields_error"; the file name has it without the colon.
    const QString name = QString::fromUtf8(settings::documentFilePrefix)
        + QStringLiteral("Tshipping_templates.pdf");
    QFile file(downloads.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(file.readAll(), "%PDF-1.4 templates");
    EXPECT_EQ(messages().message(), savedFileMessage(downloads.filePath(name)))
        << "the user is told where the templates are";
    EXPECT_EQ(navigator().currentRoute(), "/viewer");
    EXPECT_FALSE(vm->exportMode());
    EXPECT_TRUE(vm->additionalDocRefList().isEmpty());

    // Every order selected: the range goes instead of the ids.
    test::awaitTask(vm->getOrders());
    // The first export ended export mode and emptied the selection, so both are built up again.
    vm->enterExportMode();
    // Ticks the 20 loaded orders although 45 are reported. With the loaded ones all ticked, the
    // export is meant for the whole range, including the 25 orders whose ids are not known yet, so
    // the dates are sent instead.
    for (const auto &order : vm->marketplaceOrderList())
        vm->toggleSelected(QString::fromStdString(*order.id()), true);
    test::awaitTask(vm->exportMultipleShippingTemplates());
    body = exportBody();
    EXPECT_FALSE(body.contains("orderIds"));
    EXPECT_TRUE(std::string(body.at("startDate").as_string()).starts_with("2026-03-01T00:00:00"));
    EXPECT_TRUE(body.contains("endDate"));
}

TEST_F(MarketplaceOrderViewModelTest, AnExportWithoutBytesWritesAndOpensNothing)
{
    // Differs from the PDF reply of the export test in its body alone, so it is the lack of bytes
    // that keeps the file from being written and the viewer from opening.
    FakeBackend::Reply empty;
    empty.contentType = "application/pdf";
    backend.on("POST", marketplaceOrderViewModelOrdersPath + "/export-shipping-templates", empty);
    test::awaitTask(vm->getOrders());
    vm->enterExportMode();
    vm->toggleSelected("o2", true);
    test::awaitTask(vm->exportMultipleShippingTemplates());
    EXPECT_TRUE(QDir(downloads.path()).isEmpty());
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_TRUE(vm->exportMode()) << "the selection stays for another try";
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(MarketplaceOrderViewModelTest,
       UnselectingTheLastOrderLeavesExportModeAndSelectAllSkipsCancelled)
{
    // Both cancelled orders are on the first page, so select-all picks 20 - 2 = 18 ids.
    cancelled = {0, 1};
    test::awaitTask(vm->getOrders());
    vm->enterExportMode();
    vm->toggleSelectAllForExport();
    EXPECT_EQ(vm->additionalDocRefList().size(), 18) << "the cancelled ones are not picked";
    EXPECT_TRUE(vm->allTicked());
    // The figure shown is the reported total and not the number of ids held: 45 here against 18 in
    // the list.
    EXPECT_EQ(vm->selectedCount(), 45) << "everything selected counts the whole range";
    vm->toggleSelectAllForExport();
    EXPECT_TRUE(vm->additionalDocRefList().isEmpty());
    EXPECT_TRUE(vm->exportMode()) << "unticking select-all stays in export mode";
    EXPECT_FALSE(vm->allTicked());

    // Toggling o5 twice takes it out again and leaves o7. Unticking o7 then empties the selection
    // and ends export mode, which emptying it through select-all does not do.
    vm->toggleOrderSelection("o5");
    vm->toggleOrderSelection("o7");
    vm->toggleOrderSelection("o5");
    EXPECT_EQ(vm->additionalDocRefList(), QStringList {"o7"});
    EXPECT_TRUE(vm->exportMode());
    vm->toggleOrderSelection("o7");
    EXPECT_FALSE(vm->exportMode()) << "the last one unselected";
}

TEST_F(MarketplaceOrderViewModelTest, TheFilterSheetsDatesAreTheDaysPickedAndItsChoicesCountAtOnce)
{
    // Typing and then clearing is not the same as leaving the field alone: the cleared search is
    // sent as an empty CriteriaStr, while an untouched one is not sent. Likewise, switching the
    // provider filter on and off again sends "false" rather than nothing.
    vm->setFilterSearchText("Ayşe");
    vm->setFilterSearchText("");
    vm->setFilterInvoiced(false);
    vm->setFilterByProvider(true);
    vm->setFilterByProvider(false);
    // Switching Trendyol off leaves "20" as the type sent; switching HepsiBurada off further down
    // leaves "10".
    vm->setFilterTrendyol(false);
    test::awaitTask(vm->applyFilter("2026-03-10", "2026-03-13"));
    // The test does not count on the request having gone out when applyFilter finishes, so it
    // waits for it.
    ASSERT_TRUE(test::waitUntil([this] {
        return !backend.requestsTo("GET", marketplaceOrderViewModelOrdersPath).empty();
    }));
    EXPECT_EQ(vm->marketplaceDateFilter(), enums::DateRangeFilterType::other);
    EXPECT_TRUE(lastValue("BeginDate").startsWith("2026-03-10T00:00:00"));
    EXPECT_TRUE(lastValue("EndDate").startsWith("2026-03-13T00:00:00")) << "that day at 00:00";
    const auto query = backend.requestsTo("GET", marketplaceOrderViewModelOrdersPath).back().query;
    EXPECT_TRUE(query.hasQueryItem("CriteriaStr")) << "a cleared search still goes";
    EXPECT_EQ(lastValue("CriteriaStr"), "");
    EXPECT_EQ(lastValue("IsInvoiced"), "false");
    EXPECT_EQ(lastValue("InvoicedByTheProvider"), "false");
    EXPECT_EQ(query.allQueryItemValues("MarketplaceTypes"), QStringList {"20"});
    EXPECT_EQ(vm->filterStartText(), "2026-03-10");

    vm->clearFilter();
    // Requests are not cleared in this test, so the counts add up: one from the first filter, a
    // second from clearing, a third from the last filter.
    ASSERT_TRUE(test::waitUntil([this] {
        return backend.requestsTo("GET", marketplaceOrderViewModelOrdersPath).size() == 2;
    }));
    const auto cleared
        = backend.requestsTo("GET", marketplaceOrderViewModelOrdersPath).back().query;
    EXPECT_EQ(vm->marketplaceDateFilter(), enums::DateRangeFilterType::thisYear);
    // Checked with hasQueryItem because "false" and an empty search were sent a moment ago; after
    // clearing, the keys themselves must be gone.
    for (const char *absent : {"CriteriaStr", "IsInvoiced", "InvoicedByTheProvider"})
        EXPECT_FALSE(cleared.hasQueryItem(QString::fromLatin1(absent))) << absent;
    EXPECT_EQ(cleared.allQueryItemValues("MarketplaceTypes"), (QStringList {"10", "20"}));

    vm->setFilterHepsiBurada(false);
    // An empty start and an end that is no date leave no picked day to use. The start text is then
    // empty, and the BeginDate sent is today's.
    test::awaitTask(vm->applyFilter("", "not a date"));
    ASSERT_TRUE(test::waitUntil([this] {
        return backend.requestsTo("GET", marketplaceOrderViewModelOrdersPath).size() == 3;
    }));
    EXPECT_EQ(vm->filterStartText(), "") << "an emptied field falls back to the range";
    EXPECT_EQ(backend.requestsTo("GET", marketplaceOrderViewModelOrdersPath)
                  .back()
                  .query.allQueryItemValues("MarketplaceTypes"),
              QStringList {"10"});
    EXPECT_TRUE(lastValue("BeginDate").startsWith(QDate::currentDate().toString("yyyy-MM-dd")));
}

TEST_F(MarketplaceOrderViewModelTest, TheImportSheetRunsTheImportWithItsDaysOrSaysADateIsMissing)
{
    QList<std::pair<QDateTime, QDateTime>> runs;
    // Stands in for the real import: it notes the days it is given and finishes at once. It refers
    // to the local list, so it must not run after this test ends.
    vm->setImportRun([&runs](QDateTime begin, QDateTime end) -> QCoro::Task<> {
        runs.append({begin, end});
        co_return;
    });
    ModalStack &modals = locator.get<ModalStack>();
    modals.showSheet(QUrl(QStringLiteral("qrc:/test/FetchSheet.qml")));
    // One missing day is enough to stop the import before the callback is reached, and the sheet
    // stays open for the user to fill it in.
    test::awaitTask(vm->importOrders("2026-03-10", ""));
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_EQ(modals.count(), 1) << "the sheet stays with what was typed";
    ASSERT_TRUE(test::waitUntil([this] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown.back(), "T:required_fields_error");

    // With both days given the sheet closes and the import runs. A count of one also confirms that
    // the first attempt did not start it.
    test::awaitTask(vm->importOrders("2026-03-10", "2026-03-13"));
    EXPECT_EQ(modals.count(), 0);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].first, QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    EXPECT_EQ(runs[0].second, QDateTime(QDate(2026, 3, 13), QTime(0, 0)));
}

TEST_F(MarketplaceOrderViewModelTest, AnOrdersInvoiceOpensItsDocumentOnceTheProviderHasIt)
{
    using S = api::InvoiceStatuses;
    struct Case
    {
        const char *name;
        S status;
        api::InvoiceScenarios scenario;
        bool document;
    };
    // The last column says which request is expected: the provider's document by POST when true,
    // the draft stream by GET when false. Status alone does not decide it: a cancelled Ticari
    // invoice gets the draft, a cancelled Temel one the document.
    const Case cases[] = {
        {"draft", S::Draft, api::InvoiceScenarios::Temel, false},
        {"saved", S::Saved, api::InvoiceScenarios::Temel, false},
        {"waiting for confirmation", S::WaitingConfirmation, api::InvoiceScenarios::Ticari, false},
        {"discarded", S::Discarded, api::InvoiceScenarios::EArsiv, false},
        {"cancelled commercial", S::Cancelled, api::InvoiceScenarios::Ticari, false},
        {"cancelled basic", S::Cancelled, api::InvoiceScenarios::Temel, true},
        {"sent", S::Sent, api::InvoiceScenarios::EArsiv, true},
        {"sent on paper", S::Sent, api::InvoiceScenarios::Paper, true},
        {"accepted", S::Accepted, api::InvoiceScenarios::Ticari, true},
        {"rejected", S::Rejected, api::InvoiceScenarios::Ticari, true},
    };
    InvoiceStore &invoices = locator.get<InvoiceStore>();
    // The invoice store has a known-folders object of its own, so the one given to the view model
    // in SetUp does not cover the files saved here.
    auto folders = std::make_unique<FakeKnownFolders>();
    folders->downloadsFolder = downloads.path();
    invoices.setKnownFolders(std::move(folders));
    auto sheet = std::make_unique<FakeShareSheet>();
    setShareSheet(std::move(sheet));
    vm->setInvoiceStore(invoices);
    const QString outgoing = QStringLiteral("/api/app/outgoing-invoice");
    FakeBackend::Reply pdf;
    pdf.body = "%PDF-1.7 belge";
    pdf.contentType = "application/octet-stream";
    backend.on("POST", outgoing + "/download-invoice-file", pdf);
    backend.on("GET", outgoing + "/draft-invoice-as-stream", pdf);
    for (const Case &c : cases) {
        // The same invoice id is answered anew for each case, with just its status and scenario
        // changed, so these two must account for the different request.
        backend.onJson("GET", QStringLiteral("/api/app/invoice-query/i1/invoice-by-id"),
                       QStringLiteral(R"({"status":{"success":true},"data":{"id":"i1",)"
                                      R"("direction":20,"status":%1,"scenario":%2}})")
                           .arg(int(c.status))
                           .arg(int(c.scenario))
                           .toUtf8());
        // Requests and route are reset in each round; otherwise a download or an open viewer from
        // the case before could satisfy the checks.
        backend.clearRequests();
        navigator().pushNamedAndRemoveAll("/home");
        test::awaitTask(vm->showOrderInvoice("i1"));
        const auto downloaded = backend.requestsTo("POST", outgoing + "/download-invoice-file");
        EXPECT_EQ(downloaded.size(), c.document ? 1u : 0u) << c.name;
        EXPECT_EQ(backend.requestsTo("GET", outgoing + "/draft-invoice-as-stream").size(),
                  c.document ? 0u : 1u)
            << c.name;
        // The size check above does not stop the test when it fails, so front() is guarded against
        // an empty list.
        if (c.document && !downloaded.empty()) {
            EXPECT_TRUE(downloaded.front().body.contains(R"("type":40)")) << c.name << ": a PDF";
            EXPECT_EQ(navigator().currentRoute(), "/viewer") << c.name;
        }
    }
    // The share sheet and the store's folders were replaced for this test, so both are put back to
    // neutral ones before it ends.
    setShareSheet(nullptr);
    invoices.setKnownFolders(std::make_unique<FakeKnownFolders>());
}
