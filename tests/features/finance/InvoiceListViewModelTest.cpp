/*
 * Drives the sales and purchase invoice lists against a scripted backend and checks both what they
 * send and what they then show: rows, counts, totals, messages, saved files and routes. The
 * fixture pins both lists' clock to 16 December 2026 and registers default answers, and a test
 * changes an answer by registering the same path again or by assigning listAnswer. Some tests
 * await a task directly, while others start an action such as chooseDateRange, applyFilter or
 * loadMore and poll until its effect appears, because the action returns before its work is over.
 * The backend's request log grows until it is cleared, so a test clears it before the step whose
 * requests it counts. The lists share one path with home's last invoices, which the helpers tell
 * apart by the Sorting value.
 */
#include "api/records/company/InvoiceSvcProviderActivationDto.h"
#include "api/records/company/InvoiceSvcProviderRegistrationWithActivationsDto.h"
#include "features/company/AppSettingsStore.h"
#include "features/finance/invoicelists/ExpenseViewModel.h"
#include "features/finance/invoicelists/IncomeViewModel.h"
#include "features/invoices/InvoiceStore.h"
#include "platform/ShareSheet.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/documents/ViewerArguments.h"

#include "tests/features/company/PeriodWriteRoads.h"
#include "tests/features/finance/FinanceFixture.h"

#include "platform/KitLocale.h"
#include "tests/support/Settled.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// Both lists read from this path. Direction=20 marks the sales list and Direction=10 the purchase
// list, so a route registered here answers either of them.
const QString invoiceListViewModelListPath = QStringLiteral("/api/app/invoice-query/invoices");
const QString checkPath = QStringLiteral("/api/app/outgoing-invoice/check-invoice-responses");
const QString importPath = QStringLiteral("/api/app/incoming-invoice/list-incoming-invoices");
// Expected queries are compared as one string, so the order of the values here is part of the
// check. The last one, -100, is the cancelled status, which drops out while cancelled invoices are
// hidden.
const QString allStatuses
    = QStringLiteral("Statuses=10&Statuses=20&Statuses=21&Statuses=30&Statuses=40&Statuses=50"
                     "&Statuses=60&Statuses=70&Statuses=80&Statuses=-100");

// The row carries no status, so tests that depend on which rows can be exported use
// invoiceWithStatus instead. The category name has non-ASCII letters and a dot on purpose: file
// names derived from it have to be cleaned.
QString invoiceJson(const QString &id, double total = 10)
{
    return QStringLiteral(R"({"id":"%1","total":%2,"categoryName":"Satış Ltd."})")
        .arg(id)
        .arg(total);
}

// The numbering starts at 0 on each call, so invoicesNamed("s", 2) gives s0 and s1. Pages that
// must hold different invoices need different prefixes.
QStringList invoicesNamed(const QString &prefix, int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << invoiceJson(prefix + QString::number(i));
    return items;
}

// The total is what the backend claims for the whole span and is independent of how many items the
// page holds, which lets a test answer 2 rows of 7. The items are put in first, so an item
// containing %2 or %3 would have it replaced by the following arguments.
QByteArray invoiceListViewModelPageJson(const QStringList &items, int total, double amount)
{
    return QStringLiteral(R"({"status":{"success":true},"items":[%1],"totalCount":%2,)"
                          R"("totalAmount":%3})")
        .arg(items.join(u','))
        .arg(total)
        .arg(amount)
        .toUtf8();
}

// The number of entries is what the import reports: importedJson(3) ends in a message that begins
// with 3, and importedJson(0) stands for an import that brought nothing.
QByteArray importedJson(int count)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << QStringLiteral(R"({"id":"in-%1"})").arg(i);
    return test::financeListJson(ids);
}

std::vector<QString> idsOf(const QList<api::InvoiceDto> &rows)
{
    std::vector<QString> ids;
    // A row without an id becomes an empty string rather than being skipped, so positions in the
    // result still match positions in the list.
    for (const auto &row : rows)
        ids.push_back(QString::fromStdString(row.id().value_or("")));
    return ids;
}

FakeBackend::Reply fileReply(const QByteArray &bytes)
{
    FakeBackend::Reply reply;
    reply.body = bytes;
    reply.contentType = "application/octet-stream";
    return reply;
}

// Both lists run on the same fake backend, clock and navigator. The tests reach them through
// sales() and purchases(), or through their common base type where one body of checks serves both.
class InvoiceListViewModelTest : public test::FinanceFixture
{
protected:
    void SetUp() override
    {
        // The navigator, locator and backend used below are inherited, so the base sets up first.
        FinanceFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {"/viewer", {}}, {"/income-despatch", {}}},
                              {"/error", {}});
        // Tests read navigation from the route name: an export that opens its file ends on
        // /viewer, while still being on /home shows that nothing was opened.
        navigator().pushNamedAndRemoveAll("/home");
        // Wednesday 16 December 2026, 14:30 local.
        for (InvoiceListViewModel *vm : {static_cast<InvoiceListViewModel *>(&sales()),
                                         static_cast<InvoiceListViewModel *>(&purchases())})
            vm->now = [] { return QDateTime(QDate(2026, 12, 16), QTime(14, 30)); };
        // The sales list's page and home's last invoices share the path.
        backend.on("GET", invoiceListViewModelListPath,
                   [this](const FakeBackend::Request &request) {
                       // Home's last invoices get an empty page, so a background refresh of home
                       // cannot be mistaken for the list's own answer.
                       if (request.query.queryItemValue("Sorting") == "createdOn desc")
                           return FakeBackend::json(invoiceListViewModelPageJson({}, 0, 0));
                       // listAnswer is read at each request and not copied when the route is
                       // registered, so a test can assign another page later and the next load
                       // receives it.
                       return FakeBackend::json(listAnswer);
                   });
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/*", test::financeListJson({}));
        backend.onJson("POST", "/api/app/company/*", test::financeIdJson);
        backend.onJson("POST", checkPath, R"({"status":{"success":true}})");
        // By default the provider has nothing new, so a silent purchase load shows no message
        // unless a test answers otherwise.
        backend.onJson("POST", importPath, importedJson(0));
        // The purchase list's count of items still to match, which these tests do not look at.
        backend.onJson("GET", "/api/app/stock-match/unmatched-invoice-items",
                       R"({"status":{"success":true},"items":[],"totalCount":0})");
    }
    void TearDown() override
    {
        // Put back before the base tears down, so that a test which hid the cancelled invoices
        // does not change the statuses a later test expects.
        locator.get<AppSettingsStore>().setIsCancelledInvoicesHidden(false);
        FinanceFixture::TearDown();
    }

    IncomeViewModel &sales() { return locator.get<IncomeViewModel>(); }
    ExpenseViewModel &purchases() { return locator.get<ExpenseViewModel>(); }

    // True leaves the company with one registration holding a single invoice activation, and false
    // with an empty list. The sales load sends its response check only in the first case.
    void setRegistration(bool eInvoice)
    {
        std::vector<api::InvoiceSvcProviderRegistrationWithActivationsDto> list;
        if (eInvoice) {
            api::InvoiceSvcProviderActivationDtoBuilder activation;
            activation.setType(api::InvoiceSvcProviderActivationTypes::Invoice);
            api::InvoiceSvcProviderRegistrationWithActivationsDtoBuilder registration;
            registration.setId(std::string("reg-1"));
            registration.setActivations(api::ListBuilder<api::InvoiceSvcProviderActivationDto>(
                api::List<api::InvoiceSvcProviderActivationDto>(std::vector {activation.build()})));
            list.push_back(registration.build());
        }
        companies().setInvoiceSvcProviderRegistrationWithActivations(
            api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto>(list));
    }

    // Leaves out home's requests, which share the path. Without this a count of list requests
    // would depend on whether home's refresh had already gone out.
    std::vector<FakeBackend::Request> listRequests() const
    {
        std::vector<FakeBackend::Request> found;
        for (const auto &request : backend.requestsTo("GET", invoiceListViewModelListPath))
            if (request.query.queryItemValue("Sorting") != "createdOn desc")
                found.push_back(request);
        return found;
    }
    // Looks at the whole log since it was last cleared, so clear it first when asking whether one
    // particular step refreshed home.
    bool lastTransactionsAsked() const
    {
        for (const auto &request : backend.requestsTo("GET", invoiceListViewModelListPath))
            if (request.query.queryItemValue("Sorting") == "createdOn desc")
                return true;
        return false;
    }

    // Both lists save into the folder; the sales and purchase documents answer a PDF each.
    void answerPdfsInto(const QTemporaryDir &downloads)
    {
        for (InvoiceListViewModel *vm : {static_cast<InvoiceListViewModel *>(&sales()),
                                         static_cast<InvoiceListViewModel *>(&purchases())}) {
            // Each list takes ownership of its own fake, and both fakes point at one directory.
            // The caller's QTemporaryDir deletes that directory when it is destroyed, so it has to
            // live until the exports are over.
            auto folders = std::make_unique<FakeKnownFolders>();
            folders->downloadsFolder = downloads.path();
            vm->setKnownFolders(std::move(folders));
        }
        // The two bodies differ, so the content of a saved file tells which list's document it
        // holds.
        backend.on("GET", salesPath, fileReply("%PDF sales"));
        backend.on("GET", purchasePath, fileReply("%PDF purchases"));
    }

    const QString salesPath = QStringLiteral("/api/app/outgoing-invoice/outgoing-documents");
    const QString purchasePath = QStringLiteral("/api/app/incoming-invoice/incoming-documents");
    // Two rows of 10 each, but a count of 7 and an amount of 1250.5. A list that counted or summed
    // its rows would show 2 and 20, so the figures reveal where they come from.
    QByteArray listAnswer = invoiceListViewModelPageJson(invoicesNamed("s", 2), 7, 1250.5);
};

} // namespace

// One load is repeated under three conditions: registered with the provider, not registered, and
// registered with a check that fails. The list request has to go out in the first and the last;
// only the response check and its silence vary.
TEST_F(InvoiceListViewModelTest, ASalesFirstLoadChecksResponsesAsksForTodayAndRefreshesHome)
{
    setRegistration(true);
    test::awaitTask(sales().getOutgoingInvoices());
    EXPECT_EQ(only("POST", checkPath).body,
              R"({"companyPeriodId":"p1","cancelRejected":false,"cancelRejectedNote":""})");
    const auto requests = listRequests();
    ASSERT_EQ(requests.size(), 1u);
    // The whole query is compared, so an extra or reordered parameter fails as well. The clock's
    // 14:30 does not appear: today is widened to the full day, from 00:00:00 to 23:59:59, and the
    // first page skips 0 and takes 20.
    EXPECT_EQ(queryOf(requests[0]),
              ("CompanyId=c1&Direction=20&IssueDateStart=2026-12-16T00:00:00.000Z"
               "&IssueDateEnd=2026-12-16T23:59:59.000Z&"
               + allStatuses + "&Sorting=issueDate desc&SkipCount=0&MaxResultCount=20")
                  .toStdString());
    EXPECT_EQ(sales().outgoingInvoiceCount(), 7) << "the backend's count, not the rows'";
    EXPECT_EQ(sales().outgoingInvoiceTotal(), 1250.5);
    EXPECT_EQ(idsOf(sales().outgoingFilteredInvoices()), (std::vector<QString> {"s0", "s1"}));
    // Home's refresh may still be on its way when the awaited load has ended, so it is polled for
    // instead of being checked at once.
    EXPECT_TRUE(test::waitUntil([this] { return lastTransactionsAsked(); }));

    // Without the provider's registration no check goes; a failing check stops nothing.
    setRegistration(false);
    // The first load already sent a check, which would make the next expectation fail if it stayed
    // in the log.
    backend.clearRequests();
    test::awaitTask(sales().getOutgoingInvoices());
    EXPECT_TRUE(backend.requestsTo("POST", checkPath).empty());
    setRegistration(true);
    backend.on("POST", checkPath, FakeBackend::faulty(FakeBackend::Fault::Reset));
    backend.clearRequests();
    // Closed beforehand, so that a message visible afterwards can only come from this load.
    snackbars().closeAll();
    test::awaitTask(sales().getOutgoingInvoices());
    EXPECT_EQ(listRequests().size(), 1u);
    EXPECT_FALSE(snackbars().isVisible()) << "the check fails quietly";
}

// The sheet's fields are filled once under the free span and sent, then a preset is chosen without
// touching them. That way their absence from the second request shows that the preset cleared
// them.
TEST_F(InvoiceListViewModelTest, TheFilterSheetGoesOnlyWithTheOtherSpanAndAPresetDropsIt)
{
    sales().setDateFilter(DateRangeFilterType::other);
    // The hours are deliberately uneven. The query must widen them to whole days, so 09:15 on the
    // 2nd becomes 00:00:00 and 08:00 on the 20th becomes 23:59:59.
    sales().filter.startDate = QDateTime(QDate(2026, 11, 2), QTime(9, 15));
    sales().filter.endDate = QDateTime(QDate(2026, 11, 20), QTime(8, 0));
    sales().filter.criteriaStr = "Ege";
    sales().filter.scenario = api::InvoiceScenarios::Ticari;
    sales().filter.status = api::InvoiceStatuses::Cancelled;
    // A payment status travels as a flag of its own: partly paid sends IsPartiallyPaid=true and no
    // other payment flag, as the full comparison below proves.
    sales().filter.paymentStatus = IncomePaymentStatuses::partiallyPaid;
    sales().filter.isMarketplaceInvoice = false;
    // Stays on for the rest of the test. Here the explicitly chosen cancelled status wins over it,
    // and after the preset it takes -100 out of the preferred statuses.
    locator.get<AppSettingsStore>().setIsCancelledInvoicesHidden(true);
    test::awaitTask(sales().getOutgoingInvoices());
    auto requests = listRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(queryOf(requests[0]),
              "CompanyId=c1&CriteriaStr=Ege&Direction=20&Scenario="
                  + std::to_string(int(api::InvoiceScenarios::Ticari))
                  + "&IssueDateStart=2026-11-02T00:00:00.000Z"
                    "&IssueDateEnd=2026-11-20T23:59:59.000Z&Statuses=-100&IsPartiallyPaid=true"
                    "&IsMarketplaceInvoice=false&Sorting=issueDate desc&SkipCount=0"
                    "&MaxResultCount=20")
        << "a chosen status goes alone, cancelled too while they are hidden";

    backend.clearRequests();
    sales().setDateFilter(DateRangeFilterType::today);
    test::awaitTask(sales().getOutgoingInvoices());
    requests = listRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].query.hasQueryItem("CriteriaStr"));
    EXPECT_FALSE(requests[0].query.hasQueryItem("IsPartiallyPaid"));
    EXPECT_EQ(requests[0].query.queryItemValue("IssueDateStart", QUrl::FullyDecoded),
              "2026-12-16T00:00:00.000Z");
    EXPECT_FALSE(requests[0].query.allQueryItemValues("Statuses").contains("-100"))
        << "the preferred statuses leave out the hidden cancelled ones";
    // The preset empties the filter itself and does not merely leave it out of the request, so
    // reopening the sheet cannot bring the old search back.
    EXPECT_FALSE(sales().filter.criteriaStr);

    // The purchase list sends neither scenario nor marketplace, and its own flags.
    backend.clearRequests();
    purchases().setDateFilter(DateRangeFilterType::other);
    purchases().filter.startDate = QDateTime(QDate(2026, 11, 2), QTime(0, 0));
    purchases().filter.paymentStatus = ExpensePaymentStatuses::unpaid;
    purchases().filter.type = api::InvoiceTypes::Istisna;
    test::awaitTask(purchases().getIncomingInvoices());
    requests = listRequests();
    ASSERT_EQ(requests.size(), 1u);
    // 10 is the purchase direction. The payment status comes from a different enum than on the
    // sales side, though unpaid again turns into one flag.
    EXPECT_EQ(requests[0].query.queryItemValue("Direction"), "10");
    EXPECT_EQ(requests[0].query.queryItemValue("IsUnpaid"), "true");
    EXPECT_EQ(requests[0].query.queryItemValue("Type"),
              QString::number(int(api::InvoiceTypes::Istisna)));
    EXPECT_FALSE(requests[0].query.hasQueryItem("Scenario"));
    EXPECT_FALSE(requests[0].query.hasQueryItem("IsMarketplaceInvoice"));
    EXPECT_FALSE(requests[0].query.hasQueryItem("IsPaid"));
}

// Follows the paging through 20 rows, 40 rows, an empty answer and a retry that reaches 60. The
// backend claims a count of 40 throughout, so these calls also show that asking for a next page
// directly is not stopped by the count.
TEST_F(InvoiceListViewModelTest, PagesAppendAnEmptyPageAsksAgainAndNoCompanyEmptiesTheList)
{
    int answers = 0;
    backend.on("GET", invoiceListViewModelListPath,
               [&answers](const FakeBackend::Request &request) {
                   // Home's requests return before the counter is raised. If they were counted, a
                   // background refresh would shift which list answer comes back empty.
                   if (request.query.queryItemValue("Sorting") == "createdOn desc")
                       return FakeBackend::json(invoiceListViewModelPageJson({}, 0, 0));
                   const QString skip = request.query.queryItemValue("SkipCount");
                   if (++answers == 3)
                       return FakeBackend::json(invoiceListViewModelPageJson({}, 40, 400));
                   // The skipped count becomes the id prefix, so the second page holds 20-0 to
                   // 20-19 and differs from the first.
                   return FakeBackend::json(
                       invoiceListViewModelPageJson(invoicesNamed(skip + "-", 20), 40, 400));
               });
    test::awaitTask(sales().getOutgoingInvoices());
    // For the sales list the single argument means load more. The purchase list's method takes its
    // silence flag first and load more second, so the same call there would mean something else.
    test::awaitTask(sales().getOutgoingInvoices(true));
    EXPECT_EQ(sales().loadedCount(), 40);
    test::awaitTask(sales().getOutgoingInvoices(true));
    test::awaitTask(sales().getOutgoingInvoices(true));
    const auto requests = listRequests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2].query.queryItemValue("SkipCount"), "40");
    // The pager advances only on a page that brought rows. Had the empty page counted, this
    // request would skip 60 and twenty invoices would be passed over.
    EXPECT_EQ(requests[3].query.queryItemValue("SkipCount"), "40") << "the empty page counted not";
    EXPECT_EQ(sales().loadedCount(), 60);

    // Leaving the page restarts the paging.
    sales().setExportMode(true);
    // Closing the page has to undo both the export mode and the page position, otherwise the next
    // visit would begin in the middle of the list.
    sales().pageClosed();
    EXPECT_FALSE(sales().exportMode());
    EXPECT_EQ(sales().pager.page(), 0);

    backend.clearRequests();
    // With no company there is nobody to ask for, so neither the lists, the provider import nor
    // the response check sends a request. The rows already loaded are dropped too, since they
    // belong to the company that was left.
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(sales().getOutgoingInvoices());
    test::awaitTask(purchases().getIncomingInvoices());
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(sales().outgoingFilteredInvoices().isEmpty());
    EXPECT_EQ(sales().outgoingInvoiceCount(), 0) << "the company left takes its count along";
}

// A failure has two audiences: the user, who gets a message, and the caller, whose task fails. In
// the meantime the earlier rows and count stay as they were.
TEST_F(InvoiceListViewModelTest, AFailedLoadIsShownPassedOnAndKeepsTheRows)
{
    // Both lists are loaded successfully first, so there are 2 rows and a count of 7 to be kept.
    test::awaitTask(sales().getOutgoingInvoices());
    test::awaitTask(purchases().getIncomingInvoices());
    // One case below hangs until the request times out, so the limits are shortened to keep the
    // test quick. This comes after the good loads, which do not need it.
    shortenTimeOuts();
    // The kinds cover a refusal with a readable body, a body whose items is an object instead of a
    // list, a broken connection, silence, and a body that stops halfway. Each of them has to end
    // the same way in both lists.
    const std::vector<std::pair<const char *, FakeBackend::Reply>> cases {
        {"refused", FakeBackend::json(test::financeRefusedJson, 400)},
        {"malformed", FakeBackend::json(R"({"items":{"id":"x"}})")},
        {"connection reset", FakeBackend::faulty(FakeBackend::Fault::Reset)},
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang)},
        {"half a body", FakeBackend::faulty(FakeBackend::Fault::DropMidBody)},
    };
    for (const auto &[name, reply] : cases) {
        backend.on("GET", invoiceListViewModelListPath, reply);
        for (InvoiceListViewModel *vm : {static_cast<InvoiceListViewModel *>(&sales()),
                                         static_cast<InvoiceListViewModel *>(&purchases())}) {
            // Closed for each list and each case, so the visible message is proof of this failure
            // and not a remnant of the one before.
            snackbars().closeAll();
            // The two loads have different names and no common entry point here, so the pointer
            // decides which one is called.
            const auto failure = vm == &sales() ? failureOf(sales().getOutgoingInvoices())
                                                : failureOf(purchases().getIncomingInvoices());
            EXPECT_TRUE(failure) << name;
            EXPECT_TRUE(snackbars().isVisible()) << name;
            EXPECT_EQ(vm->loadedCount(), 2) << name;
            EXPECT_EQ(vm->invoiceCount(), 7) << name;
        }
    }
}

// A single invoice is fetched again by its id and replaces its row without a new list request. The
// sales list also refreshes home, while the purchase list leaves home alone.
TEST_F(InvoiceListViewModelTest, ARefreshPutsTheFreshInvoiceInPlace)
{
    // Three rows, so that the refreshed one sits in the middle and a change of order would show.
    listAnswer = invoiceListViewModelPageJson(
        {invoiceJson("a"), invoiceJson("b"), invoiceJson("c")}, 3, 30);
    test::awaitTask(sales().getOutgoingInvoices());
    test::awaitTask(purchases().getIncomingInvoices());
    const QString byIdPath = QStringLiteral("/api/app/invoice-query/b/invoice-by-id");
    backend.onJson("GET", byIdPath,
                   QStringLiteral(R"({"status":{"success":true},"data":%1})")
                       .arg(invoiceJson("b", 99))
                       .toUtf8());
    backend.clearRequests();
    test::awaitTask(sales().refreshInvoice(std::string("b")));
    EXPECT_EQ(backend.requestsTo("GET", byIdPath).size(), 1u);
    EXPECT_EQ(idsOf(sales().outgoingFilteredInvoices()), (std::vector<QString> {"a", "b", "c"}));
    // The row at index 1 goes from the 10 it was loaded with to the fetched 99, so the content is
    // replaced and not only the place kept.
    EXPECT_EQ(sales().outgoingFilteredInvoices()[1].total(), 99.0);
    EXPECT_TRUE(lastTransactionsAsked()) << "the sales list refreshes home's last invoices";

    backend.clearRequests();
    test::awaitTask(purchases().refreshIncomingInvoice(std::string("b")));
    EXPECT_EQ(purchases().incomingFilteredInvoices()[1].total(), 99.0);
    EXPECT_FALSE(lastTransactionsAsked()) << "the purchase list does not";

    // An invoice that is not loaded changes nothing, but home is still refreshed.
    backend.onJson("GET", "/api/app/invoice-query/z/invoice-by-id",
                   QStringLiteral(R"({"status":{"success":true},"data":%1})")
                       .arg(invoiceJson("z", 5))
                       .toUtf8());
    // The route for z would answer properly, so the missing request below shows that the lists
    // decided not to ask, not that a fetch failed.
    backend.clearRequests();
    test::awaitTask(sales().refreshInvoice(std::string("z")));
    test::awaitTask(purchases().refreshIncomingInvoice(std::string("z")));
    EXPECT_EQ(idsOf(sales().outgoingFilteredInvoices()), (std::vector<QString> {"a", "b", "c"}));
    EXPECT_TRUE(lastTransactionsAsked());
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/invoice-query/z/invoice-by-id").empty())
        << "a row the list does not show is not fetched";

    // No id: nothing; a failure passes on without a message of its own.
    backend.clearRequests();
    // Without an id even home is left alone, unlike the case of an unknown id above.
    test::awaitTask(sales().refreshInvoice(std::nullopt));
    EXPECT_TRUE(backend.requests().empty());
    backend.on("GET", byIdPath, FakeBackend::json(test::financeRefusedJson, 400));
    snackbars().closeAll();
    // Unlike a list load, this failure shows no message: the caller gets it and has to tell the
    // user if that is wanted.
    EXPECT_TRUE(failureOf(purchases().refreshIncomingInvoice(std::string("b"))));
    EXPECT_FALSE(snackbars().isVisible());
}

// The ids go out as repeated Ids parameters, and the fetched notes are kept on the sales list for
// the page it then opens.
TEST_F(InvoiceListViewModelTest, TheDespatchNotesOfAnInvoiceOpenTheirPage)
{
    const QString path = QStringLiteral("/api/app/despatch-query/despatches");
    backend.onJson("GET", path, R"({"status":{"success":true},"items":[{"id":"d1"},{"id":"d2"}]})");
    test::awaitTask(sales().getCorrelatedDespatches({"d1", "d2"}));
    EXPECT_EQ(queryOf(only("GET", path)), "Ids=d1&Ids=d2&IsInvoiced=true");
    EXPECT_EQ(sales().correlatedDespatches().size(), 2);
    EXPECT_EQ(navigator().currentRoute(), "/income-despatch");
}

// Exports both lists into one directory while their spans differ, which shows that each takes its
// own dates and names its own file.
TEST_F(InvoiceListViewModelTest, TheExcelExportsSendTheSpanAndSaveTheWorkbook)
{
    QTemporaryDir downloads;
    for (InvoiceListViewModel *vm : {static_cast<InvoiceListViewModel *>(&sales()),
                                     static_cast<InvoiceListViewModel *>(&purchases())}) {
        auto folders = std::make_unique<FakeKnownFolders>();
        folders->downloadsFolder = downloads.path();
        vm->setKnownFolders(std::move(folders));
    }
    auto sheet = std::make_unique<FakeShareSheet>();
    // The raw pointer is taken before ownership moves away. It is read only until the share sheet
    // is replaced at the end of the test.
    FakeShareSheet *shares = sheet.get();
    setShareSheet(std::move(sheet));
    // These local names hide the fixture's salesPath and purchasePath, which lead to the PDF
    // documents; the Excel exports post to other paths.
    const QString salesPath = QStringLiteral("/api/app/outgoing-invoice/export-invoice-list-file");
    const QString purchasePath
        = QStringLiteral("/api/app/incoming-invoice/export-invoice-list-file");
    // The refusal goes first, while the download directory is still empty, so the two files
    // counted later come from the two good exports.
    backend.on("POST", salesPath, FakeBackend::json(test::financeRefusedJson, 400));
    EXPECT_TRUE(failureOf(sales().exportIncomeExcel()));
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");

    backend.on("POST", salesPath, fileReply("PK sales"));
    backend.on("POST", purchasePath, fileReply("PK purchases"));
    // Only the sales list changes its span, to 1 to 31 December. The purchase list stays on today,
    // which is why its body and file name carry the 16th twice.
    sales().setDateFilter(DateRangeFilterType::thisMonth);
    // Set after the preset, which would have cleared it. The export body must not contain it: the
    // workbook covers the company's span regardless of the search.
    sales().filter.criteriaStr = "not sent";
    backend.clearRequests();
    test::awaitTask(sales().exportIncomeExcel());
    test::awaitTask(purchases().exportExpenseExcel());
    EXPECT_EQ(only("POST", salesPath).body,
              R"({"companyId":"c1","issueDateOnStart":"2026-12-01T00:00:00.000Z",)"
              R"("issueDateOnEnd":"2026-12-31T23:59:59.000Z"})");
    EXPECT_EQ(only("POST", purchasePath).body,
              R"({"companyId":"c1","issueDateOnStart":"2026-12-16T00:00:00.000Z",)"
              R"("issueDateOnEnd":"2026-12-16T23:59:59.000Z"})");
    // Sorting by name makes the order certain: both names start alike, and 2026-12-01 comes before
    // 2026-12-16.
    const QStringList files = QDir(downloads.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files,
              (QStringList {"BrantelOne_2026-12-01_2026-12-31_Tincome.xlsx",
                            "BrantelOne_2026-12-16_2026-12-16_Texpense.xlsx"}))
        << files.join(", ").toStdString();
    // Sharing is waited for because it may follow the save. This is also the last use of the
    // pointer before the sheet is given up on the next line.
    ASSERT_TRUE(test::waitUntil([&] { return shares->shares.size() == 2; }));
    setShareSheet(nullptr);
}

// Covers chosen ids, the whole span, a missing category, an empty document and a refusal. The
// navigator goes back to /home between cases, so that the route tells whether that case opened the
// viewer.
TEST_F(InvoiceListViewModelTest, ThePdfExportsSendTheChosenIdsAndOpenTheSavedFile)
{
    QTemporaryDir downloads;
    answerPdfsInto(downloads);
    // The issue date has a fraction of 250000 microseconds, which the purchase file name shows as
    // 250 milliseconds: 9:05:07.25 on 3 December becomes 20261203_090507250Z.
    const api::InvoiceDto first
        = api::InvoiceDtoBuilder()
              .setId(std::string("a"))
              .setCategoryName(std::string("Satış Ltd."))
              .setIssueDate(api::DateTime::utc(2026, 12, 3, 9, 5, 7, 250000))
              .build();

    // The sales file is named by the list's span and not by this invoice's issue date. From the
    // invoice only the category is used.
    test::awaitTask(sales().exportOutgoingDocumentsPdf(first, std::vector<std::string> {"a", "b"}));
    EXPECT_EQ(queryOf(only("GET", salesPath)),
              "CompanyId=c1&InvoiceIds=a&InvoiceIds=b&StartDate=2026-12-16T00:00:00.000Z"
              "&EndDate=2026-12-16T23:59:59.000Z&Type=40");
    EXPECT_EQ(navigator().currentRoute(), "/viewer");
    const auto arguments = navigator().arguments().value<ViewerArguments>();
    // Cleaning turns the Turkish letters into plain ones, the space into an underscore, and drops
    // the final dot, so that Satış Ltd. becomes Satis_Ltd.
    EXPECT_EQ(arguments.fileName, "BrantelOne_2026-12-16_2026-12-16_Satis_Ltd.pdf")
        << "the sender's category is cleaned before it names a file";
    EXPECT_EQ(arguments.savedPath, QDir(downloads.path()).filePath(arguments.fileName));
    // Read back from the disk, because the viewer's arguments alone would not prove that the bytes
    // were written.
    QFile saved(arguments.savedPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "%PDF sales");

    // The purchase list names the file by the first invoice's issue date; the whole span goes
    // without ids.
    navigator().pushNamedAndRemoveAll("/home");
    test::awaitTask(purchases().exportIncomingDocumentsPdf(first));
    EXPECT_EQ(queryOf(only("GET", purchasePath)),
              "CompanyId=c1&StartDate=2026-12-16T00:00:00.000Z"
              "&EndDate=2026-12-16T23:59:59.000Z&Type=40");
    EXPECT_EQ(navigator().arguments().value<ViewerArguments>().fileName,
              "BrantelOne20261203_090507250Z_Satis_Ltd.pdf");

    // No category reads "null"; an empty answer saves and opens nothing.
    navigator().pushNamedAndRemoveAll("/home");
    test::awaitTask(sales().exportOutgoingDocumentsPdf(api::InvoiceDtoBuilder().build()));
    EXPECT_EQ(navigator().arguments().value<ViewerArguments>().fileName,
              "BrantelOne_2026-12-16_2026-12-16_null.pdf");
    // The case before ended on /viewer, which would hide whether the empty answer opened it again.
    navigator().pushNamedAndRemoveAll("/home");
    backend.on("GET", salesPath, fileReply(""));
    test::awaitTask(sales().exportOutgoingDocumentsPdf(first));
    EXPECT_EQ(navigator().currentRoute(), "/home");

    backend.on("GET", purchasePath, FakeBackend::json(test::financeRefusedJson, 400));
    EXPECT_TRUE(failureOf(purchases().exportIncomingDocumentsPdf(first)));
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");
    EXPECT_EQ(navigator().currentRoute(), "/home");
}

// The import has to finish before the list is asked, or the list would miss what it just brought
// in. The calls that follow vary who asked, how much came and whether it failed.
TEST_F(InvoiceListViewModelTest, APurchaseFirstLoadImportsTheSpanFromTheProviderFirst)
{
    test::awaitTask(purchases().getIncomingInvoices());
    // Exactly two requests: no response check and no refresh of home, both of which belong to the
    // sales list.
    ASSERT_EQ(backend.requests().size(), 2u);
    EXPECT_EQ(backend.requests()[0].path, importPath) << "the import goes before the list";
    EXPECT_EQ(backend.requests()[0].body,
              R"({"companyPeriodId":"p1","startDate":"2026-12-16T00:00:00.000Z",)"
              R"("endDate":"2026-12-16T23:59:59.000Z"})");
    EXPECT_FALSE(snackbars().isVisible()) << "a silent import that brought nothing says nothing";

    // The dialog's import says so; one that brought invoices counts them.
    test::awaitTask(purchases().getIncomingInvoices(false));
    // The first argument switches silence off, as when the user asks for the import. Only then is
    // an import that brought nothing worth a message.
    EXPECT_EQ(snackbars().message(), "T:invoice_import_no_invoice");
    backend.onJson("POST", importPath, importedJson(3));
    snackbars().closeAll();
    // This load is silent again and still reports the three invoices, so silence hides only the
    // empty result.
    test::awaitTask(purchases().getIncomingInvoices());
    EXPECT_EQ(snackbars().message(), "3 T:invoice_import_message");

    // A load-more imports nothing.
    backend.clearRequests();
    // The second argument asks for the next page. The first page's load has already imported the
    // span, so a repeat would only cost time.
    test::awaitTask(purchases().getIncomingInvoices(true, true));
    EXPECT_TRUE(backend.requestsTo("POST", importPath).empty());

    // The sheet's end date reaches the import as given, the list at the end of that day.
    backend.clearRequests();
    purchases().setDateFilter(DateRangeFilterType::other);
    purchases().filter.startDate = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    purchases().filter.endDate = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    test::awaitTask(purchases().getIncomingInvoices());
    // The same end date takes two forms: the import gets midnight at the start of the 10th, as the
    // sheet gave it, and the list gets 23:59:59 so that invoices of that day are included.
    EXPECT_EQ(only("POST", importPath).body,
              R"({"companyPeriodId":"p1","startDate":"2026-12-01T00:00:00.000Z",)"
              R"("endDate":"2026-12-10T00:00:00.000Z"})");
    EXPECT_EQ(listRequests().at(0).query.queryItemValue("IssueDateEnd", QUrl::FullyDecoded),
              "2026-12-10T23:59:59.000Z");

    // A failed import is shown and stops the load.
    backend.on("POST", importPath, FakeBackend::json(test::financeRefusedJson, 400));
    backend.clearRequests();
    // The failure reaches the caller and no list request follows, so old figures are not presented
    // as the result of a fresh import.
    EXPECT_TRUE(failureOf(purchases().getIncomingInvoices()));
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");
    EXPECT_TRUE(listRequests().empty());
}

// Spans longer than sixty whole days are split. Each window starts on the day the previous one
// ended, so that day is asked twice and no gap can open between windows.
TEST_F(InvoiceListViewModelTest, ALongSpanIsImportedInWholeSixtyDayWindows)
{
    struct Case
    {
        const char *name;
        QDateTime start;
        QDateTime end;
        // The first and last day of each expected window, in ascending order because the requests
        // found are sorted before they are compared.
        std::vector<std::pair<QString, QString>> windows;
    };
    const auto at = [](int year, int month, int day, int hour = 0) {
        return QDateTime(QDate(year, month, day), QTime(hour, 0));
    };
    // Sixty days from 1 October lead to 30 November, so that span is one window. Sixty-one days
    // need a second, 30 November to 29 January. The year has 364 days between its ends, which
    // makes seven windows, and 7 times 60 days runs on to 25 February. A span that is not split
    // keeps its own end, even when that lies before the start.
    const std::vector<Case> cases {
        {"sixty days", at(2026, 10, 1), at(2026, 11, 30), {{"2026-10-01", "2026-11-30"}}},
        // Sixty and a half days count as sixty.
        {"part of a day", at(2026, 10, 1, 12), at(2026, 12, 1), {{"2026-10-01", "2026-12-01"}}},
        {"an end before the start",
         at(2026, 12, 1),
         at(2026, 10, 1),
         {{"2026-12-01", "2026-10-01"}}},
        // The last window is whole: it reaches past the end.
        {"sixty-one days",
         at(2026, 10, 1),
         at(2026, 12, 1),
         {{"2026-10-01", "2026-11-30"}, {"2026-11-30", "2027-01-29"}}},
        {"a year",
         at(2026, 1, 1),
         at(2026, 12, 31),
         {{"2026-01-01", "2026-03-02"},
          {"2026-03-02", "2026-05-01"},
          {"2026-05-01", "2026-06-30"},
          {"2026-06-30", "2026-08-29"},
          {"2026-08-29", "2026-10-28"},
          {"2026-10-28", "2026-12-27"},
          {"2026-12-27", "2027-02-25"}}},
    };
    // Chosen once ahead of the cases, because only the free span takes its dates from the filter;
    // each case then replaces both ends.
    purchases().setDateFilter(DateRangeFilterType::other);
    for (const auto &entry : cases) {
        purchases().filter.startDate = entry.start;
        purchases().filter.endDate = entry.end;
        backend.clearRequests();
        test::awaitTask(purchases().getIncomingInvoices());
        std::vector<std::pair<QString, QString>> windows;
        for (const auto &request : backend.requestsTo("POST", importPath)) {
            const QString body = QString::fromUtf8(request.body);
            // The offsets step over the key and the three characters between it and its value:
            // startDate has 9 letters, so 12, and endDate has 7, so 10. The ten characters taken
            // are the day, without its time.
            windows.emplace_back(body.mid(body.indexOf("startDate") + 12, 10),
                                 body.mid(body.indexOf("endDate") + 10, 10));
        }
        // The order in which the windows go out is not part of the rule, so it is removed before
        // comparing.
        std::sort(windows.begin(), windows.end());
        EXPECT_EQ(windows, entry.windows) << entry.name;
    }
}

// The windows act as one import: their counts become one sum in one message, and a single refusal
// fails the whole.
TEST_F(InvoiceListViewModelTest, WindowsAddUpTheirCountsAndOneRefusedWindowFailsTheImport)
{
    purchases().setDateFilter(DateRangeFilterType::other);
    purchases().filter.startDate = QDateTime(QDate(2026, 7, 1), QTime(0, 0));
    // From 1 July to 1 October is 92 days, hence two windows, starting on 1 July and 30 August.
    // They answer 3 and 4 invoices, and the message has to say 7.
    purchases().filter.endDate = QDateTime(QDate(2026, 10, 1), QTime(0, 0));
    backend.on("POST", importPath, [](const FakeBackend::Request &request) {
        return FakeBackend::json(
            importedJson(request.body.contains(R"("startDate":"2026-07-01)") ? 3 : 4));
    });
    test::awaitTask(purchases().getIncomingInvoices());
    EXPECT_EQ(backend.requestsTo("POST", importPath).size(), 2u);
    EXPECT_EQ(snackbars().message(), "7 T:invoice_import_message");

    // Three windows, the middle one refused: nothing is counted and the list is not asked.
    purchases().filter.endDate = QDateTime(QDate(2026, 11, 28), QTime(0, 0));
    backend.on("POST", importPath, [](const FakeBackend::Request &request) {
        // From 1 July to 28 November is 150 days, so the third window starts on 29 October and
        // this is the middle one. The other two succeed with 2 each, yet neither count may be
        // shown.
        if (request.body.contains(R"("startDate":"2026-08-30)"))
            return FakeBackend::json(test::financeRefusedJson, 400);
        return FakeBackend::json(importedJson(2));
    });
    snackbars().closeAll();
    backend.clearRequests();
    EXPECT_TRUE(failureOf(purchases().getIncomingInvoices()));
    // All three windows were sent although one is refused, so the failure does not hold back the
    // others.
    EXPECT_EQ(backend.requestsTo("POST", importPath).size(), 3u);
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");
    EXPECT_TRUE(listRequests().empty());
}

namespace {

// Looks the expected text up by its key, so that the checks name the message and do not depend on
// its wording.
QString invoiceListViewModelTr(const char *key)
{
    return KitLocale::translate(QString::fromLatin1(key));
}

// The status is the backend's plain number. It decides whether a row can be picked for export,
// which invoiceJson leaves open.
QString invoiceWithStatus(const QString &id, int status)
{
    return QStringLiteral(R"({"id":"%1","total":10,"status":%2})").arg(id).arg(status);
}

// Until the actions a test started without awaiting are over.
void drain()
{
    // A failed assertion here returns only from this helper, and the calling test goes on with its
    // failure recorded. Tests call it last, so that unfinished work does not run on into the
    // tear-down.
    ASSERT_TRUE(test::waitUntilSettled());
}

// Twenty loaded purchases, five of them imported (status 70), of 57 in the span.
QByteArray mixedPurchases()
{
    // p0 to p4 can be exported and p5 to p19 cannot. The other 37 of the 57 are not loaded, so
    // their statuses are unknown to the list.
    QStringList items;
    for (int i = 0; i < 20; ++i)
        items << invoiceWithStatus(QStringLiteral("p%1").arg(i), i < 5 ? 70 : 10);
    return invoiceListViewModelPageJson(items, 57, 5700);
}

} // namespace

// In export mode a tap picks or unpicks, outside it the same tap opens the action sheet. Picking
// everything works on the whole span and not just on the loaded rows.
TEST_F(InvoiceListViewModelTest, ExportModePicksOnlyExportableRowsAndSelectAllCountsTheSpan)
{
    listAnswer = mixedPurchases();
    test::awaitTask(purchases().getIncomingInvoices());
    purchases().enterExportMode();

    snackbars().closeAll();
    // p7 has status 10, so the tap is answered with a message and the selection stays empty.
    purchases().tapInvoice("p7");
    EXPECT_EQ(snackbars().message(), invoiceListViewModelTr("only_sent_invoices_can_be_exported"))
        << "a draft cannot be picked";
    EXPECT_TRUE(purchases().pickedIds().isEmpty());
    purchases().tapInvoice("p1");
    EXPECT_EQ(purchases().pickedIds(), QStringList {"p1"});
    // The row model has to agree with the list of picked ids, since it is what the view draws. p1
    // is the row at index 1.
    EXPECT_TRUE(purchases().rows()->get(1).value("selected").toBool());
    purchases().tapInvoice("p1");
    EXPECT_TRUE(purchases().pickedIds().isEmpty()) << "a second tap unpicks";
    EXPECT_FALSE(purchases().rows()->get(1).value("selected").toBool());

    purchases().setAllPicked(true);
    // The 37 invoices not yet loaded count as exportable because nothing is known against them: 5
    // loaded ones plus 37 make 42.
    EXPECT_EQ(purchases().pickedCount(), 42) << "57 less the 15 loaded drafts";
    EXPECT_TRUE(purchases().allPicked());
    purchases().setAllPicked(false);
    EXPECT_EQ(purchases().pickedCount(), 0);
    EXPECT_FALSE(purchases().allPicked());

    // Outside export mode a tap opens the invoice's action sheet instead.
    std::vector<std::string> opened;
    // The callback writes into a local by reference, so no tap may reach the sheet after this test
    // has returned.
    purchases().setActionSheet(
        [&opened](const api::InvoiceDto &invoice) { opened.push_back(*invoice.id()); });
    purchases().leaveExportMode();
    // The same draft that could not be picked opens its sheet normally: the status restricts
    // exports only.
    purchases().tapInvoice("p7");
    EXPECT_EQ(opened, std::vector<std::string> {"p7"});
    EXPECT_TRUE(purchases().pickedIds().isEmpty());
    drain();
}

// Three outcomes of one button: nothing picked, single picks sent by id, and everything picked,
// which sends the span without ids provided it is short enough.
TEST_F(InvoiceListViewModelTest, TheExportButtonSendsThePickedOrTheSpanWithinItsLimit)
{
    QTemporaryDir downloads;
    answerPdfsInto(downloads);

    // Nothing picked only leaves export mode.
    listAnswer = mixedPurchases();
    test::awaitTask(purchases().getIncomingInvoices());
    purchases().enterExportMode();
    // Nothing is sent, but the mode is still left, so the button never leaves the user stuck in
    // it.
    purchases().exportPicked();
    EXPECT_FALSE(purchases().exportMode());
    EXPECT_TRUE(backend.requestsTo("GET", purchasePath).empty());

    // Picked ones go by their ids.
    purchases().enterExportMode();
    purchases().togglePick("p0");
    purchases().togglePick("p3");
    purchases().exportPicked();
    // The mode and the picks are cleared as soon as the export starts. The request must therefore
    // carry its own copy of the ids, which the check on InvoiceIds confirms.
    EXPECT_FALSE(purchases().exportMode());
    EXPECT_TRUE(purchases().pickedIds().isEmpty());
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.requestsTo("GET", purchasePath).size() == 1; }));
    EXPECT_EQ(backend.requestsTo("GET", purchasePath)[0].query.allQueryItemValues("InvoiceIds"),
              (QStringList {"p0", "p3"}));
    // Waits for the viewer before going home. Otherwise the late navigation could land in the
    // first case below and pass for its result.
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/viewer"; }));
    navigator().pushNamedAndRemoveAll("/home");

    // Select-all: a year, or more whole days than the list allows, is refused.
    struct Case
    {
        const char *name;
        InvoiceListViewModel *list;
        const QString *path;
        DateRangeFilterType type;
        // Zero or more sets a free span of that many days from 1 November; -1 means that the
        // preset in type is chosen instead.
        int days;
        bool refused;
    };
    // Both lists receive this same page, so it holds rows of two statuses; with everything picked,
    // each list needs something it may export.
    listAnswer = invoiceListViewModelPageJson(
        {invoiceWithStatus("s0", 20), invoiceWithStatus("p0", 70)}, 2, 20);
    // The limits differ by list: 31 days are refused for purchases, where 30 still pass, while
    // sales accept 31. The day counts are differences, so 31 days from 1 November end on 2
    // December. This year and last year are refused outright.
    const Case cases[] = {
        {"purchases this year", &purchases(), &purchasePath, DateRangeFilterType::thisYear, -1,
         true},
        {"sales last year", &sales(), &salesPath, DateRangeFilterType::lastYear, -1, true},
        {"purchases 31 days", &purchases(), &purchasePath, DateRangeFilterType::other, 31, true},
        {"sales 31 days", &sales(), &salesPath, DateRangeFilterType::other, 31, false},
        {"purchases 30 days", &purchases(), &purchasePath, DateRangeFilterType::other, 30, false},
        {"sales this month", &sales(), &salesPath, DateRangeFilterType::thisMonth, -1, false},
    };
    for (const Case &c : cases) {
        backend.clearRequests();
        snackbars().closeAll();
        navigator().pushNamedAndRemoveAll("/home");
        if (c.days >= 0)
            c.list->applyFilter("2026-11-01",
                                QDate(2026, 11, 1).addDays(c.days).toString(Qt::ISODate));
        else
            c.list->chooseDateRange(int(c.type));
        ASSERT_TRUE(test::waitUntil([&] { return c.list->loadedCount() == 2; })) << c.name;
        c.list->enterExportMode();
        c.list->setAllPicked(true);
        c.list->exportPicked();
        // A refused export leaves the mode as well, so the user starts the selection again after
        // narrowing the span.
        EXPECT_FALSE(c.list->exportMode()) << c.name;
        if (c.refused) {
            EXPECT_EQ(snackbars().message(), invoiceListViewModelTr("export_pdf_limit_error"))
                << c.name;
            // No condition tells a request that is never sent: a short spin gives one time to
            // arrive.
            QTest::qWait(50);
            EXPECT_TRUE(backend.requestsTo("GET", *c.path).empty()) << c.name;
        } else {
            ASSERT_TRUE(test::waitUntil([&] {
                return backend.requestsTo("GET", *c.path).size() == 1;
            })) << c.name;
            EXPECT_FALSE(backend.requestsTo("GET", *c.path)[0].query.hasQueryItem("InvoiceIds"))
                << c.name << ": the whole span goes without ids";
            ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/viewer"; }))
                << c.name;
        }
    }
    drain();
}

// Reaching the end of the list can be signalled several times. One request may result, the rows
// must be appended instead of rebuilt, and nothing is asked once the backend's count is reached.
TEST_F(InvoiceListViewModelTest, LoadMoreAsksOnceForTheNextPageAndNotPastTheEnd)
{
    backend.on("GET", invoiceListViewModelListPath, [](const FakeBackend::Request &request) {
        if (request.query.queryItemValue("Sorting") == "createdOn desc")
            return FakeBackend::json(invoiceListViewModelPageJson({}, 0, 0));
        FakeBackend::Reply reply
            = FakeBackend::json(invoiceListViewModelPageJson(invoicesNamed("n", 20), 40, 400));
        if (request.query.queryItemValue("SkipCount") == "20") {
            reply
                = FakeBackend::json(invoiceListViewModelPageJson(invoicesNamed("m", 20), 40, 400));
            // The delay keeps the second page under way while loadMore is called again, which is
            // the situation under test.
            reply.delay = std::chrono::milliseconds(200);
        }
        return reply;
    });
    test::awaitTask(sales().getOutgoingInvoices());
    // The spies start after the first page is in, so they count only what the next page does to
    // the model.
    QSignalSpy resets(sales().rows(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(sales().rows(), &QAbstractItemModel::rowsInserted);
    backend.clearRequests();
    sales().loadMore();
    sales().loadMore();
    ASSERT_TRUE(test::waitUntil([&] { return sales().loadedCount() == 40; }));
    EXPECT_EQ(listRequests().size(), 1u) << "the end reached twice while the page loads";
    EXPECT_EQ(resets.count(), 0) << "the rows shown are not built again";
    // Twenty rows arrive as one insertion. A reset would make the view forget its place in the
    // list.
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(sales().rows()->count(), 40);

    backend.clearRequests();
    sales().loadMore();
    // No condition tells a request that is never sent: a short spin gives one time to arrive.
    QTest::qWait(50);
    EXPECT_TRUE(listRequests().empty()) << "every invoice is in";
    drain();
}

// The sheet writes its choices through properties straight into the filter, and applyFilter then
// adds the two days as text and loads. The properties are used by name here, as the page would use
// them.
TEST_F(InvoiceListViewModelTest, TheFilterSheetWritesAtOnceAndApplyTakesTheDays)
{
    // The sheet opens with the preset's days; a chosen payment chip, chosen again, clears.
    sales().chooseDateRange(int(DateRangeFilterType::thisMonth));
    ASSERT_TRUE(test::waitUntil([&] { return !listRequests().empty(); }));
    EXPECT_EQ(sales().property("filterStartText").toString(), "2026-12-01");
    EXPECT_EQ(sales().property("filterEndText").toString(), "2026-12-31");
    sales().setProperty("filterPaymentStatus", 1);
    EXPECT_EQ(sales().filter.paymentStatus, IncomePaymentStatuses::unpaid);
    // An invalid variant clears the optional value, which is how the chip is switched off. The 1
    // set before it stood for unpaid.
    sales().setProperty("filterPaymentStatus", QVariant());
    EXPECT_FALSE(sales().filter.paymentStatus);

    struct Case
    {
        const char *name;
        QString start;
        QString end;
        const char *sentStart;
        const char *sentEnd;
    };
    // The days are read as ISO dates. A text that cannot be read counts the same as an empty one
    // and falls back to the clock's day, the 16th; 03.12.2026 is such a text. Both ends are taken
    // as given, so a start after the end is sent unchanged.
    const Case cases[] = {
        {"both empty is today", "", "", "2026-12-16T00:00:00.000Z", "2026-12-16T23:59:59.000Z"},
        {"a start alone ends today", "2026-12-02", "", "2026-12-02T00:00:00.000Z",
         "2026-12-16T23:59:59.000Z"},
        {"an unreadable end is today's", "2026-11-03", "03.12.2026", "2026-11-03T00:00:00.000Z",
         "2026-12-16T23:59:59.000Z"},
        {"a start after the end goes unchecked", "2026-12-10", "2026-12-01",
         "2026-12-10T00:00:00.000Z", "2026-12-01T23:59:59.000Z"},
    };
    for (const Case &c : cases) {
        // Written anew for each case so that every request carries the same choices, whatever the
        // case before left behind. Accepted goes out as status 40.
        sales().setProperty("filterStatus", qint64(api::InvoiceStatuses::Accepted));
        sales().setProperty("filterSearch", "Ege");
        sales().setProperty("filterMarketplace", true);
        backend.clearRequests();
        sales().applyFilter(c.start, c.end);
        // The range changes at once, before the answer arrives, so it can be checked without
        // waiting.
        EXPECT_EQ(sales().outgoingDateFilter(), DateRangeFilterType::other) << c.name;
        ASSERT_TRUE(test::waitUntil([&] { return listRequests().size() == 1; })) << c.name;
        const QUrlQuery query = listRequests()[0].query;
        EXPECT_EQ(query.queryItemValue("IssueDateStart", QUrl::FullyDecoded), c.sentStart)
            << c.name;
        EXPECT_EQ(query.queryItemValue("IssueDateEnd", QUrl::FullyDecoded), c.sentEnd) << c.name;
        EXPECT_EQ(query.allQueryItemValues("Statuses"), QStringList {"40"}) << c.name;
        EXPECT_EQ(query.queryItemValue("CriteriaStr"), "Ege") << c.name;
        EXPECT_EQ(query.queryItemValue("IsMarketplaceInvoice"), "true") << c.name;
    }
    EXPECT_EQ(sales().property("filterStartText").toString(), "2026-12-10");
    EXPECT_EQ(sales().property("filterStatus").toLongLong(), 40);

    // The marketplace switch turned off asks for the other invoices.
    sales().setProperty("filterMarketplace", false);
    backend.clearRequests();
    sales().applyFilter("2026-12-01", "2026-12-10");
    ASSERT_TRUE(test::waitUntil([&] { return listRequests().size() == 1; }));
    // Off is not the same as unset: the flag is still sent, as false. Leaving it out would return
    // the marketplace invoices along with the others.
    EXPECT_EQ(listRequests()[0].query.queryItemValue("IsMarketplaceInvoice"), "false");

    // A preset chosen afterwards loads the preferred statuses again.
    backend.clearRequests();
    sales().chooseDateRange(int(DateRangeFilterType::today));
    ASSERT_TRUE(test::waitUntil([&] { return listRequests().size() == 1; }));
    // More than one status shows that the single 40 chosen in the sheet is gone and the preferred
    // set is back.
    EXPECT_GT(listRequests()[0].query.allQueryItemValues("Statuses").size(), 1);
    EXPECT_FALSE(listRequests()[0].query.hasQueryItem("CriteriaStr"));
    drain();
}

// The import writes the company's incoming invoices in its period: without one the sheet's
// import says so and sends nothing, and the list's own silent import is left out.
TEST_F(InvoiceListViewModelTest, WithoutTheCompanysPeriodNothingIsImported)
{
    companies().setCompanyPeriods({});
    snackbars().closeAll();
    test::awaitTask(purchases().getIncomingInvoices(false));
    EXPECT_EQ(snackbars().message(), "T:company_period_missing");
    snackbars().closeAll();
    test::awaitTask(purchases().getIncomingInvoices());
    EXPECT_FALSE(snackbars().isVisible());
    // The log was not cleared in between, so this covers both the asked import and the silent one.
    EXPECT_TRUE(backend.requestsTo("POST", importPath).empty());
    drain();
}

// The import the sheet asks for takes the period as it is read: a load under way waited for, a
// failed one read again, a read that fails again told as that failure, and the page it was asked
// from left meanwhile imports nothing.
TEST_F(InvoiceListViewModelTest, TheAskedImportTakesThePeriodOnceItIsRead)
{
    backend.allowUnrouted();
    test::walkPeriodRoads({{"provider import", "POST", importPath, [] {},
                            [this](QObject *form) {
                                // The import is started as an action and not awaited, since the
                                // walk has to change the period's state while it waits. The form
                                // passed along ties it to the page it was asked from.
                                runAction(messages(),
                                          purchases().importFromProvider(QDate(2026, 12, 1),
                                                                         QDate(2026, 12, 6), form));
                            }}},
                          test::periodRoadsContext(backend, companies(), snackbars()));
    drain();
}

// The import's days and the list's span are merged, so that the list shows the invoices just
// fetched without losing those it already covered.
TEST_F(InvoiceListViewModelTest, TheProviderImportSheetWidensTheSpanAndSaysWhenNoneCame)
{
    purchases().setDateFilter(DateRangeFilterType::other);
    purchases().filter.startDate = QDateTime(QDate(2026, 12, 5), QTime(0, 0));
    purchases().filter.endDate = QDateTime(QDate(2026, 12, 8), QTime(0, 0));
    snackbars().closeAll();
    // The list spans 5 to 8 December and the import 1 to 6. The earlier start and the later end
    // are taken, which gives 1 to 8 December.
    test::awaitTask(purchases().importFromProvider(QDate(2026, 12, 1), QDate(2026, 12, 6)));
    ASSERT_TRUE(test::waitUntil([&] { return listRequests().size() == 1; }));
    EXPECT_EQ(purchases().filter.startDate->date(), QDate(2026, 12, 1)) << "an earlier start";
    EXPECT_EQ(purchases().filter.endDate->date(), QDate(2026, 12, 8)) << "the later end kept";
    EXPECT_EQ(snackbars().message(), invoiceListViewModelTr("invoice_import_no_invoice"))
        << "the sheet's import is not silent";

    // The list's own first load is silent about an empty import.
    snackbars().closeAll();
    backend.clearRequests();
    // The same empty answer from the provider as above, but now without the user asking for it.
    test::awaitTask(purchases().getIncomingInvoices());
    EXPECT_FALSE(snackbars().isVisible());
    drain();
}

// The scroll signal comes last in a chain of import, invoices and unmatched items, and a link that
// fails stops what follows.
TEST_F(InvoiceListViewModelTest, APurchaseRangeReloadsInvoicesThenUnmatchedItemsBeforeGoingToTop)
{
    const QString unmatchedPath = QStringLiteral("/api/app/stock-match/unmatched-invoice-items");
    backend.onJson("GET", unmatchedPath, test::financeListJson({}));
    QSignalSpy tops(&purchases(), &InvoiceListViewModel::scrollToTop);
    purchases().chooseDateRange(int(DateRangeFilterType::thisMonth));
    // Since the scroll ends the chain, its arrival means that the requests before it are already
    // in the log.
    ASSERT_TRUE(test::waitUntil([&] { return tops.count() == 1; }));
    std::vector<QString> order;
    for (const auto &request : backend.requests())
        if (request.path == invoiceListViewModelListPath || request.path == unmatchedPath)
            order.push_back(request.path);
    // One entry of each path also shows that the purchase list does not ask for home's last
    // invoices, which would appear here as a second list request.
    EXPECT_EQ(order, (std::vector<QString> {invoiceListViewModelListPath, unmatchedPath}));
    EXPECT_EQ(only("GET", unmatchedPath).query.queryItemValue("StartDate", QUrl::FullyDecoded),
              "2026-12-01T00:00:00.000Z");

    // A failed reload ends there: no scroll; the unmatched items' failure is not shown.
    backend.clearRequests();
    backend.on("GET", unmatchedPath, FakeBackend::json(test::financeRefusedJson, 400));
    purchases().chooseDateRange(int(DateRangeFilterType::today));
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.requestsTo("GET", unmatchedPath).size() == 1; }));
    // The absence of a scroll and of a message can only be checked once everything has come to
    // rest.
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(tops.count(), 1);
    EXPECT_FALSE(snackbars().isVisible());
    backend.clearRequests();
    backend.on("GET", invoiceListViewModelListPath,
               FakeBackend::json(test::financeRefusedJson, 400));
    purchases().chooseDateRange(int(DateRangeFilterType::thisWeek));
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }));
    // The invoices failed this time, so the unmatched items are not asked at all, and this failure
    // is shown while theirs was not.
    EXPECT_TRUE(backend.requestsTo("GET", unmatchedPath).empty());
    EXPECT_EQ(tops.count(), 1);
}

// Switching the company has to empty the list at once and cut off the load still running for the
// old one. Otherwise one company's invoices would appear under another's name.
TEST_F(InvoiceListViewModelTest,
       AnotherCompanyShowsNoneOfTheLastCompanysInvoicesAndDropsItsLateAnswer)
{
    // Each company answers its own rows; the first company's second load answers late.
    std::chrono::milliseconds c1Delay {0};
    // The delay is captured by reference, so raising it later slows only the answers for c1 that
    // follow. The ids and amounts name their company: c1 has 500 and c2 has 70.
    backend.on("GET", invoiceListViewModelListPath, [&](const FakeBackend::Request &request) {
        if (request.query.queryItemValue("Sorting") == "createdOn desc")
            return FakeBackend::json(invoiceListViewModelPageJson({}, 0, 0));
        const QString company = request.query.queryItemValue("CompanyId");
        auto reply = FakeBackend::json(invoiceListViewModelPageJson(invoicesNamed(company + "-", 2),
                                                                    2, company == "c1" ? 500 : 70));
        if (company == "c1")
            reply.delay = c1Delay;
        return reply;
    });
    // Reads the model that the view draws from. The list's own invoices are checked separately,
    // because the two could come apart.
    auto drawnIds = [this] {
        std::vector<QString> ids;
        RecordListModel *rows = sales().rows();
        for (int i = 0; i < rows->rowCount(); ++i)
            ids.push_back(rows->get(i).value(QStringLiteral("id")).toString());
        return ids;
    };
    test::awaitTask(sales().getOutgoingInvoices());
    ASSERT_EQ(drawnIds(), (std::vector<QString> {"c1-0", "c1-1"}));
    sales().enterExportMode();
    ASSERT_TRUE(sales().exportMode());

    c1Delay = std::chrono::milliseconds(300);
    // Started without being awaited, so its answer is still some 300 milliseconds away when the
    // company changes.
    auto late = sales().getOutgoingInvoices();
    companies().setCurrentCompany(
        api::CompanyWithRolesDtoBuilder().setId("c2").setMainCurrencyId(949).build());
    EXPECT_TRUE(drawnIds().empty()) << "nothing of c1 while c2's list loads";
    EXPECT_TRUE(sales().invoices().isEmpty());
    EXPECT_EQ(sales().invoiceCount(), 0);
    EXPECT_EQ(sales().invoiceTotal(), 0);
    EXPECT_FALSE(sales().exportMode());

    // The old load has to have ended before the checks are repeated. Before that, an empty list
    // would only mean that nothing had arrived yet.
    awaitEndedWork(std::move(late));
    EXPECT_TRUE(drawnIds().empty()) << "c1's late answer is dropped";
    EXPECT_EQ(sales().invoiceCount(), 0);

    test::awaitTask(sales().getOutgoingInvoices());
    EXPECT_EQ(drawnIds(), (std::vector<QString> {"c2-0", "c2-1"}));
    EXPECT_EQ(sales().invoiceTotal(), 70);
    // Position 0 means that the query begins with c2's id, so the reload did not reuse the old
    // company.
    EXPECT_EQ(queryOf(listRequests().back()).find("CompanyId=c2"), 0u);
}

namespace {

// Today has 25 invoices, this year 7 and last month 3: a page of each range's own rows, the
// ids named by the range.
FakeBackend::Reply rangePage(const FakeBackend::Request &request)
{
    if (request.query.queryItemValue("Sorting") == "createdOn desc")
        return FakeBackend::json(invoiceListViewModelPageJson({}, 0, 0));
    const QString start = request.query.queryItemValue("IssueDateStart", QUrl::FullyDecoded);
    // The range is recognised by its first day, and anything that is neither this year nor last
    // month counts as today. The amounts are written as doubles because all three branches must
    // give the same tuple type.
    const auto [name, total, amount] = start.startsWith("2026-01-01")
        ? std::tuple(QStringLiteral("year"), 7, 3538.5)
        : start.startsWith("2026-11-01") ? std::tuple(QStringLiteral("month"), 3, 900.0)
                                         : std::tuple(QStringLiteral("today"), 25, 300.0);
    const int skip = request.query.queryItemValue("SkipCount").toInt();
    QStringList items;
    // Stops at the range's total: for today, skipping 20 gives the rows 20 to 24, and skipping
    // past the total gives an empty page.
    for (int row = skip; row < std::min(skip + 20, total); ++row)
        items << invoiceJson(name + QString::number(row));
    return FakeBackend::json(invoiceListViewModelPageJson(items, total, amount));
}

} // namespace

// A read for another range that fails, on each road it can fail on: the error is shown, and the
// list stays on the range whose rows, count and total it shows. Its chip and the sheet's days
// go back to that range, and the end of the list pages on after those rows with their query.
// Chosen again and answered, the range shows its own rows.
TEST_F(InvoiceListViewModelTest, AFailedRangeReadLeavesTheListOnTheRangeOfItsRows)
{
    backend.on("GET", invoiceListViewModelListPath, rangePage);
    struct Case
    {
        const char *name;
        bool purchases;
        QString method;
        QString path;
    };
    // Only the purchase list has the third way to fail, because its load begins with the provider
    // import. In that case the list itself is not asked.
    const Case cases[] = {
        {"sales, list refused", false, "GET", invoiceListViewModelListPath},
        {"purchases, list refused", true, "GET", invoiceListViewModelListPath},
        {"purchases, provider import refused", true, "POST", importPath},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches are cast to the base type, since the two classes have no common type the
        // conditional could find by itself.
        InvoiceListViewModel &list = c.purchases ? static_cast<InvoiceListViewModel &>(purchases())
                                                 : static_cast<InvoiceListViewModel &>(sales());
        list.chooseDateRange(int(DateRangeFilterType::today));
        ASSERT_TRUE(test::waitUntilSettled());
        ASSERT_EQ(list.loadedCount(), 20);
        // Remembered as the sheet shows it, so that the way back can be compared with the very
        // text from before.
        const QString todayStart = list.startText();

        // A custom span applied, then "this year" chosen: both fail.
        for (const auto &choose : std::vector<std::function<void()>> {
                 [&] { list.applyFilter("2026-11-02", "2026-11-20"); },
                 [&] { list.chooseDateRange(int(DateRangeFilterType::thisYear)); }}) {
            // The failure is laid over the normal route, so rangePage answers again as soon as the
            // failures are cleared.
            backend.failAnswer(c.method, c.path, 1, FakeBackend::refused("Okunamadı"), true);
            snackbars().closeAll();
            QSignalSpy chip(&list, &InvoiceListViewModel::dateFilterChanged);
            choose();
            ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }));
            ASSERT_TRUE(test::waitUntilSettled());
            backend.clearFailures();
            EXPECT_EQ(snackbars().message(), "Okunamadı");
            EXPECT_EQ(list.dateFilter(), DateRangeFilterType::today);
            // Two notifications at least: one when the new range is chosen and one when it is
            // given back. With a single one the chip would keep showing the range that failed.
            EXPECT_GE(chip.count(), 2) << "the chip was not told it went back";
            EXPECT_EQ(list.startText(), todayStart) << "the sheet opens on the range shown";
            EXPECT_EQ(list.loadedCount(), 20);
            EXPECT_EQ(list.invoiceCount(), 25);
            EXPECT_EQ(list.invoiceTotal(), 300.0);
            EXPECT_EQ(idsOf(list.invoices()).front(), "today0");
        }

        // The end of the list: today's next page, put under today's rows.
        backend.clearRequests();
        list.loadMore();
        ASSERT_TRUE(test::waitUntil([&] { return list.loadedCount() == 25; }));
        ASSERT_TRUE(test::waitUntilSettled());
        auto asked = listRequests();
        ASSERT_EQ(asked.size(), 1u);
        // Skipping 20 shows that the failed reads did not move the page position, and the start
        // day below that their range did not stay in the query.
        EXPECT_EQ(asked[0].query.queryItemValue("SkipCount"), "20");
        EXPECT_EQ(asked[0].query.queryItemValue("IssueDateStart", QUrl::FullyDecoded),
                  "2026-12-16T00:00:00.000Z");
        EXPECT_EQ(idsOf(list.invoices()).back(), "today24");

        // Asked again and answered.
        list.chooseDateRange(int(DateRangeFilterType::thisYear));
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(list.dateFilter(), DateRangeFilterType::thisYear);
        EXPECT_EQ(list.loadedCount(), 7);
        EXPECT_EQ(list.invoiceCount(), 7);
        EXPECT_EQ(list.invoiceTotal(), 3538.5);
        // Clears what this case showed, so the next one starts without a message.
        messages().reset();
    }
}

// Two ranges chosen one after the other: the first one's answer, or its failure, coming after
// the second's answer changes nothing of what the second shows. A failed next page keeps the
// rows and the range and is asked again at the next end.
TEST_F(InvoiceListViewModelTest, AnEarlierRangesLateEndLeavesTheLaterRangeShown)
{
    struct Case
    {
        const char *name;
        // A reply with an empty body stands for an ordinary answer: the loop then builds this
        // year's page in its place. Any other reply is delivered as it is.
        FakeBackend::Reply lateEnd;
    };
    const Case cases[] = {
        {"late answer", FakeBackend::Reply()},
        {"late failure", FakeBackend::refused("Okunamadı")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Registered again for each case, because the route that holds this year's read replaced
        // it in the round before.
        backend.on("GET", invoiceListViewModelListPath, rangePage);
        sales().chooseDateRange(int(DateRangeFilterType::today));
        ASSERT_TRUE(test::waitUntilSettled());
        // This year's read is held; last month's is answered at once.
        backend.on("GET", invoiceListViewModelListPath, [](const FakeBackend::Request &request) {
            if (request.query.queryItemValue("IssueDateStart", QUrl::FullyDecoded)
                    .startsWith("2026-01-01")) {
                FakeBackend::Reply held;
                // The request stays open until answerHeld supplies the reply, which lets the test
                // decide the order of the answers instead of relying on delays.
                held.noAnswer = true;
                return held;
            }
            return rangePage(request);
        });
        sales().chooseDateRange(int(DateRangeFilterType::thisYear));
        // This year's read must have gone out before the next range is chosen, or there would be
        // nothing to hold and the late end could not be tested.
        ASSERT_TRUE(test::waitUntil([&] { return listRequests().size() > 0; }));
        backend.clearRequests();
        sales().chooseDateRange(int(DateRangeFilterType::lastMonth));
        ASSERT_TRUE(test::waitUntil([&] { return sales().loadedCount() == 3; }));
        FakeBackend::Reply late = c.lateEnd;
        if (late.body.isEmpty()) {
            QStringList year;
            for (int i = 0; i < 7; ++i)
                year << invoiceJson("year" + QString::number(i));
            late = FakeBackend::json(invoiceListViewModelPageJson(year, 7, 3538.5));
        }
        // Exactly one request was held. It is answered only now that last month's three rows are
        // shown, so any effect it had would replace them with 7 rows and 3538.5.
        ASSERT_EQ(backend.answerHeld("GET", invoiceListViewModelListPath, late), 1u);
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(sales().dateFilter(), DateRangeFilterType::lastMonth);
        EXPECT_EQ(sales().loadedCount(), 3);
        EXPECT_EQ(sales().invoiceCount(), 3);
        EXPECT_EQ(sales().invoiceTotal(), 900.0);
        messages().reset();
    }

    // A next page that fails.
    backend.on("GET", invoiceListViewModelListPath, rangePage);
    sales().chooseDateRange(int(DateRangeFilterType::today));
    ASSERT_TRUE(test::waitUntilSettled());
    // Only the next page fails here, while the range stays the same, so there is no range to go
    // back to and the 20 rows simply remain.
    backend.failAnswer("GET", invoiceListViewModelListPath, 1, FakeBackend::refused("Okunamadı"),
                       true);
    sales().loadMore();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }));
    ASSERT_TRUE(test::waitUntilSettled());
    backend.clearFailures();
    EXPECT_EQ(sales().dateFilter(), DateRangeFilterType::today);
    EXPECT_EQ(sales().loadedCount(), 20);
    EXPECT_EQ(sales().invoiceCount(), 25);
    backend.clearRequests();
    sales().loadMore();
    ASSERT_TRUE(test::waitUntil([&] { return sales().loadedCount() == 25; }));
    // The retry skips 20 again, so the failed page was not counted and no invoices are left out
    // between the two pages.
    EXPECT_EQ(listRequests().back().query.queryItemValue("SkipCount"), "20");
    messages().reset();
}
