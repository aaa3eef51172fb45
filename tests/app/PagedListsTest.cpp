#include "features/acts/QuickActViewModel.h"
#include "features/company/CompanyStore.h"
#include "features/despatch/DespatchPagesViewModel.h"
#include "features/despatch/DespatchStore.h"
#include "features/finance/receipts/ReceiptViewModel.h"
#include "features/invoices/archive/InvoiceArchiveViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDespatchViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"
#include "features/invoices/schemas/InvoiceSchemaViewModel.h"
#include "features/marketplace/MarketplaceOrderViewModel.h"
#include "features/stock/PriceDefinitionViewModel.h"
#include "features/stock/QuickStockViewModel.h"
#include "features/stock/StockStore.h"
#include "features/stock/StockViewModel.h"

#include "tests/features/company/CompanyFixture.h"
#include "tests/support/Settled.h"
#include "ui_kit/AppEnums.h"

#include <QSet>

#include <functional>
#include <vector>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// A paged list of the app: the route its pages come from, its first page, the end of the list
// reached (as its page or sheet reaches it), and the rows it holds. Where the list can be
// searched (or its range changed), the search as its page starts it and the request's key that
// carries what was searched. Where a filter sheet writes what is typed into the list, an edit
// of its fields as the sheet makes them, the sheet then closed without applying. Where a chip
// chooses the list's range, that choice as its page makes it, and the range the chip shows.
struct PagedList
{
    const char *name;
    QString path;
    std::function<QCoro::Task<>(ServiceLocator &)> firstPage;
    std::function<void(ServiceLocator &)> reachEnd;
    std::function<int(ServiceLocator &)> rows;
    std::function<void(ServiceLocator &)> search = {};
    QString searchKey = {};
    std::function<void(ServiceLocator &)> editFilter = {};
    std::function<void(ServiceLocator &)> chooseRange = {};
    std::function<int(ServiceLocator &)> rangeShown = {};
};

const QString searched = QStringLiteral("Ara");

template<typename T> int sizeOf(const T &list)
{
    return int(list.size());
}

// Collections and payments: one list each, searched by the act's name.
template<typename Receipts> PagedList receiptList(const char *name)
{
    return {name,
            QStringLiteral("/api/app/payment-receipt"),
            [](ServiceLocator &l) { return l.get<Receipts>().loadList(); },
            [](ServiceLocator &l) { l.get<Receipts>().loadMore(); },
            [](ServiceLocator &l) { return sizeOf(l.get<Receipts>().receiptList()); },
            [](ServiceLocator &l) { l.get<Receipts>().search(searched); },
            QStringLiteral("ActName"),
            [](ServiceLocator &l) {
                l.get<Receipts>().setFilterVknTckn(QStringLiteral("1234567890"));
                l.get<Receipts>().setFilterProcessedOnly(true);
            },
            [](ServiceLocator &l) {
                l.get<Receipts>().chooseDateRange(int(DateRangeFilterType::thisYear));
            },
            [](ServiceLocator &l) { return int(l.get<Receipts>().dateRangeFilterType()); }};
}

std::vector<PagedList> pagedLists()
{
    const QString actQuery = QStringLiteral("/api/app/act-query");
    const QString stockQuery = QStringLiteral("/api/app/stock-query");
    const QString despatchQuery = QStringLiteral("/api/app/despatch-query/despatches");
    return {
        {"the stock list", stockQuery,
         [](ServiceLocator &l) { return l.get<StockViewModel>().getStockList(); },
         [](ServiceLocator &l) { l.get<StockViewModel>().loadMore(); },
         [](ServiceLocator &l) { return sizeOf(l.get<StockViewModel>().stockList()); },
         [](ServiceLocator &l) {
             l.get<StockViewModel>().setFilterSearchText(searched);
             l.get<StockViewModel>().applyFilter();
         },
         QStringLiteral("CriteriaStr"),
         [](ServiceLocator &l) { l.get<StockViewModel>().setFilterSearchText(searched); }},
        {"the quick stock picker", stockQuery,
         [](ServiceLocator &l) { return l.get<StockStore>().getStockList(); },
         [](ServiceLocator &l) { l.get<QuickStockViewModel>().loadMore(); },
         [](ServiceLocator &l) { return sizeOf(l.get<StockStore>().stockList()); },
         [](ServiceLocator &l) { l.get<QuickStockViewModel>().search(searched); },
         QStringLiteral("Name")},
        {"price definitions", QStringLiteral("/api/app/stock-price-list"),
         [](ServiceLocator &l) {
             return l.get<StockPriceDefinitionsViewModel>().getStockPriceDefinitions();
         },
         [](ServiceLocator &l) { l.get<StockPriceDefinitionsViewModel>().loadMore(); },
         [](ServiceLocator &l) {
             return sizeOf(l.get<StockPriceDefinitionsViewModel>().stockPriceDefinitions());
         }},
        {"the price definition's act picker", actQuery,
         [](ServiceLocator &l) { return l.get<QuickActViewModel>().getActQueryBalanceList(); },
         [](ServiceLocator &l) { l.get<StockPriceDefinitionsViewModel>().pickerLoadMore(); },
         [](ServiceLocator &l) { return sizeOf(l.get<QuickActViewModel>().actList()); },
         [](ServiceLocator &l) { l.get<StockPriceDefinitionsViewModel>().pickerSearch(searched); },
         QStringLiteral("CriteriaStr")},
        {"the act picker", actQuery,
         [](ServiceLocator &l) { return l.get<QuickActViewModel>().getActQueryBalanceList(); },
         [](ServiceLocator &l) { l.get<QuickActViewModel>().loadMore(); },
         [](ServiceLocator &l) { return sizeOf(l.get<QuickActViewModel>().actList()); },
         [](ServiceLocator &l) { l.get<QuickActViewModel>().search(searched); },
         QStringLiteral("CriteriaStr")},
        {"the invoice's receiver picker", actQuery,
         [](ServiceLocator &l) {
             return l.get<OutgoingInvoiceReceiverViewModel>().getActQueryBalanceList();
         },
         [](ServiceLocator &l) { l.get<OutgoingInvoiceReceiverViewModel>().loadMore(); },
         [](ServiceLocator &l) {
             return sizeOf(l.get<OutgoingInvoiceReceiverViewModel>().actPageList());
         },
         [](ServiceLocator &l) { l.get<OutgoingInvoiceReceiverViewModel>().search(searched); },
         QStringLiteral("CriteriaStr")},
        {"the invoice's despatch picker", despatchQuery,
         [](ServiceLocator &l) {
             return l.get<OutgoingInvoiceDespatchViewModel>().getOutgoingDespatches();
         },
         [](ServiceLocator &l) { l.get<OutgoingInvoiceDespatchViewModel>().loadMoreDespatches(); },
         [](ServiceLocator &l) {
             return sizeOf(l.get<OutgoingInvoiceDespatchViewModel>().outgoingDespatches());
         },
         [](ServiceLocator &l) {
             l.get<OutgoingInvoiceDespatchViewModel>().searchDespatches(searched);
         },
         QStringLiteral("CriteriaStr")},
        {"the schema list", QStringLiteral("/api/app/invoice-schema"),
         [](ServiceLocator &l) { return l.get<InvoiceSchemaViewModel>().getInvoiceSchemaList(); },
         [](ServiceLocator &l) { l.get<InvoiceSchemaViewModel>().load(true); },
         [](ServiceLocator &l) {
             return sizeOf(l.get<InvoiceSchemaViewModel>().invoiceSchemaList());
         }},
        {"the outgoing despatch list",
         despatchQuery,
         [](ServiceLocator &l) { return l.get<DespatchStore>().getOutgoingDespatches(); },
         [](ServiceLocator &l) { l.get<DespatchPagesViewModel>().loadMore(true); },
         [](ServiceLocator &l) { return sizeOf(l.get<DespatchStore>().outgoingDespatches()); },
         {},
         {},
         {},
         [](ServiceLocator &l) {
             l.get<DespatchPagesViewModel>().chooseDateFilter(true,
                                                              int(DateRangeFilterType::lastYear));
         },
         [](ServiceLocator &l) {
             return int(l.get<DespatchStore>().outgoingDespatchDateFilter());
         }},
        {"the incoming despatch list",
         despatchQuery,
         [](ServiceLocator &l) { return l.get<DespatchStore>().getIncomingDespatches(); },
         [](ServiceLocator &l) { l.get<DespatchPagesViewModel>().loadMore(false); },
         [](ServiceLocator &l) { return sizeOf(l.get<DespatchStore>().incomingDespatches()); },
         {},
         {},
         {},
         [](ServiceLocator &l) {
             l.get<DespatchPagesViewModel>().chooseDateFilter(false,
                                                              int(DateRangeFilterType::lastYear));
         },
         [](ServiceLocator &l) {
             return int(l.get<DespatchStore>().incomingDespatchDateFilter());
         }},
        {"marketplace orders", QStringLiteral("/api/app/marketplace-order"),
         [](ServiceLocator &l) { return l.get<MarketplaceOrderViewModel>().getOrders(); },
         [](ServiceLocator &l) { l.get<MarketplaceOrderViewModel>().loadMore(); },
         [](ServiceLocator &l) { return l.get<MarketplaceOrderViewModel>().rows()->count(); },
         [](ServiceLocator &l) {
             l.get<MarketplaceOrderViewModel>().setFilterSearchText(searched);
             l.get<MarketplaceOrderViewModel>().reload();
         },
         QStringLiteral("CriteriaStr"),
         [](ServiceLocator &l) {
             l.get<MarketplaceOrderViewModel>().setFilterSearchText(searched);
             l.get<MarketplaceOrderViewModel>().setFilterInvoiced(true);
         },
         [](ServiceLocator &l) {
             l.get<MarketplaceOrderViewModel>().chooseDateRange(int(DateRangeFilterType::lastYear));
         },
         [](ServiceLocator &l) {
             return int(l.get<MarketplaceOrderViewModel>().marketplaceDateFilter());
         }},
        {"the invoice archive",
         QStringLiteral("/api/app/invoice-ubl"),
         [](ServiceLocator &l) { return l.get<InvoiceArchiveViewModel>().loadInvoiceList(); },
         [](ServiceLocator &l) { l.get<InvoiceArchiveViewModel>().loadMore(); },
         [](ServiceLocator &l) { return sizeOf(l.get<InvoiceArchiveViewModel>().invoiceList()); },
         {},
         {},
         {},
         [](ServiceLocator &l) {
             l.get<InvoiceArchiveViewModel>().chooseRange(int(DateRangeFilterType::lastMonth));
         },
         [](ServiceLocator &l) {
             return int(l.get<InvoiceArchiveViewModel>().archiveDateFilter());
         }},
        receiptList<GetMoneyViewModel>("collections"),
        receiptList<PaymentViewModel>("payments"),
    };
}

constexpr int totalRows = 45;

// The rows of `total` that the request's SkipCount and MaxResultCount ask for.
FakeBackend::Reply pageOf(const FakeBackend::Request &request, int total)
{
    const int skip = request.query.queryItemValue(QStringLiteral("SkipCount")).toInt();
    const int size = request.query.queryItemValue(QStringLiteral("MaxResultCount")).toInt();
    QStringList rows;
    for (int row = skip; row < std::min(skip + size, total); ++row)
        rows << QStringLiteral(R"({"id":"r%1","name":"Row %1","legalName":"Row %1"})").arg(row);
    return FakeBackend::json(QStringLiteral(R"({"totalCount":%1,"items":[%2]})")
                                 .arg(total)
                                 .arg(rows.join(u','))
                                 .toUtf8());
}

FakeBackend::Reply pageOf45(const FakeBackend::Request &request)
{
    return pageOf(request, totalRows);
}

// The paged lists against the fake backend, with c1 and its period current; every other read
// of the lists (balances, the acts of price definitions) answers with nothing.
class PagedListsTest : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        backend.onJson("GET", "/api/app/*", "{}");
        backend.onJson("POST", "/api/app/*", R"({"status":{"success":true},"data":[]})");
        companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder().setId("c1").build());
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
    }

    // The SkipCount of every page asked of the list's route, in order.
    QList<int> askedSkips(const PagedList &list) const
    {
        QList<int> skips;
        for (const auto &request : backend.requestsTo("GET", list.path))
            skips << request.query.queryItemValue(QStringLiteral("SkipCount")).toInt();
        return skips;
    }

    void loadFirstPage(const PagedList &list)
    {
        backend.on("GET", list.path, pageOf45);
        backend.clearRequests();
        test::awaitTask(list.firstPage(locator));
        ASSERT_EQ(list.rows(locator), 20);
    }

    // The end of the list reached twice at once, as a wheel notch down and up at the end does,
    // while the next page is on its way; waits until the list holds more rows and all its work
    // has ended.
    void reachTheEndTwiceForMore(const PagedList &list)
    {
        const int before = list.rows(locator);
        list.reachEnd(locator);
        list.reachEnd(locator);
        ASSERT_TRUE(test::waitUntil([&] { return list.rows(locator) > before; }));
        ASSERT_TRUE(test::waitUntilSettled());
    }
};

} // namespace

TEST_F(PagedListsTest, ASecondReachWhileAPageIsOnItsWayAsksNothingAndEveryRowLoadsOnce)
{
    for (const auto &list : pagedLists()) {
        SCOPED_TRACE(list.name);
        loadFirstPage(list);
        for (int reach = 0; reach < 4 && list.rows(locator) < totalRows; ++reach)
            reachTheEndTwiceForMore(list);
        EXPECT_EQ(list.rows(locator), totalRows);
        EXPECT_EQ(askedSkips(list), (QList<int> {0, 20, 40}));
    }
}

TEST_F(PagedListsTest, ANextPageThatFailedIsAskedAgainAtTheNextReach)
{
    for (const auto &list : pagedLists()) {
        SCOPED_TRACE(list.name);
        loadFirstPage(list);
        backend.failAnswer("GET", list.path, 1, FakeBackend::dropped(), true);
        list.reachEnd(locator);
        list.reachEnd(locator);
        ASSERT_TRUE(test::waitUntil([&] { return askedSkips(list).size() > 1; }));
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(list.rows(locator), 20);
        // However often the read tried it, it asked only for the page after the first.
        const QList<int> asked = askedSkips(list);
        EXPECT_EQ(QSet<int>(asked.cbegin(), asked.cend()), (QSet<int> {0, 20}));
        backend.clearFailures();
        reachTheEndTwiceForMore(list);
        EXPECT_EQ(list.rows(locator), 40);
        EXPECT_EQ(askedSkips(list).back(), 20);
        messages().reset();
    }
}

// A search whose first page fails on every try, then the end of the list reached. The rows shown
// stay, with what was searched still set: the end asks that search's first page, whose rows replace
// them, and then its second page. No page of the search is put under the rows of the query before
// it (which would show 30 rows of a search of 30 at once).
TEST_F(PagedListsTest, AFailedSearchThenTheEndAsksTheSearchsFirstPageInPlaceOfTheRowsShown)
{
    constexpr int searchRows = 30;
    for (const auto &list : pagedLists()) {
        if (!list.search)
            continue;
        SCOPED_TRACE(list.name);
        loadFirstPage(list);
        const QString before
            = backend.requestsTo("GET", list.path).back().query.queryItemValue(list.searchKey);
        backend.failAnswer("GET", list.path, 1, FakeBackend::dropped(), true);
        list.search(locator);
        ASSERT_TRUE(test::waitUntil([&] { return askedSkips(list).size() > 1; }));
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(list.rows(locator), 20) << "the rows shown did not stay";
        const auto failed = backend.requestsTo("GET", list.path);
        const QString after = failed.back().query.queryItemValue(list.searchKey);
        ASSERT_NE(after, before) << "the search asked what was asked before";

        backend.clearFailures();
        backend.on("GET", list.path,
                   [](const FakeBackend::Request &request) { return pageOf(request, searchRows); });
        list.reachEnd(locator);
        ASSERT_TRUE(test::waitUntil(
            [&] { return backend.requestsTo("GET", list.path).size() > failed.size(); }));
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(list.rows(locator), 20) << "the search's page went under the rows shown";
        list.reachEnd(locator);
        EXPECT_TRUE(test::waitUntil([&] { return list.rows(locator) == searchRows; }));
        ASSERT_TRUE(test::waitUntilSettled());

        // What the end asked after the failure: the search's first page, then its second.
        const auto asked = backend.requestsTo("GET", list.path);
        ASSERT_EQ(asked.size(), failed.size() + 2);
        for (std::size_t i = failed.size(); i < asked.size(); ++i) {
            EXPECT_EQ(asked[i].query.queryItemValue(QStringLiteral("SkipCount")).toInt(),
                      20 * int(i - failed.size()));
            EXPECT_EQ(asked[i].query.queryItemValue(list.searchKey), after);
        }
        messages().reset();
    }
}

// The query of a request without its page (SkipCount), as sent.
QList<std::pair<QString, QString>> queryBesidesSkip(const FakeBackend::Request &request)
{
    QList<std::pair<QString, QString>> items = request.query.queryItems(QUrl::FullyEncoded);
    items.removeIf([](const auto &item) { return item.first == QStringLiteral("SkipCount"); });
    return items;
}

// A filter sheet's fields edited (they are written into the list as typed), the sheet closed
// without applying, then the end of the list reached: the next page is of the query of the rows
// shown (only its skip differs) and goes under them. A reload then asks the edited filter from
// its first page.
TEST_F(PagedListsTest, AFilterEditedButNotAppliedLeavesTheNextPageOfTheRowsShown)
{
    for (const auto &list : pagedLists()) {
        if (!list.editFilter)
            continue;
        SCOPED_TRACE(list.name);
        loadFirstPage(list);
        const FakeBackend::Request first = backend.requestsTo("GET", list.path).back();
        list.editFilter(locator);
        reachTheEndTwiceForMore(list);
        EXPECT_EQ(list.rows(locator), 40);
        const auto asked = backend.requestsTo("GET", list.path);
        ASSERT_EQ(asked.size(), 2U);
        EXPECT_EQ(asked.back().query.queryItemValue(QStringLiteral("SkipCount")).toInt(), 20);
        EXPECT_EQ(queryBesidesSkip(asked.back()), queryBesidesSkip(first))
            << "the next page was asked with the filter as edited";

        test::awaitTask(list.firstPage(locator));
        EXPECT_EQ(list.rows(locator), 20);
        const FakeBackend::Request applied = backend.requestsTo("GET", list.path).back();
        EXPECT_EQ(applied.query.queryItemValue(QStringLiteral("SkipCount")).toInt(), 0);
        EXPECT_NE(queryBesidesSkip(applied), queryBesidesSkip(first));
        messages().reset();
    }
}

// The act picker pages the act types of the rows it shows, whoever reaches its end: the price
// definition's picker reaches it without types of its own.
TEST_F(PagedListsTest, TheActPickersNextPageIsOfTheTypesOfTheRowsShown)
{
    const QString actQuery = QStringLiteral("/api/app/act-query");
    backend.on("GET", actQuery, pageOf45);
    backend.clearRequests();
    auto &acts = locator.get<QuickActViewModel>();
    test::awaitTask(acts.getActQueryBalanceList(
        searched, false,
        std::vector {api::ActTypes::Supplier, api::ActTypes::CustomerAndSupplier}));
    ASSERT_EQ(acts.actList().size(), 20);
    const FakeBackend::Request first = backend.requestsTo("GET", actQuery).back();
    ASSERT_FALSE(first.query.queryItemValue(QStringLiteral("Types")).isEmpty());

    locator.get<StockPriceDefinitionsViewModel>().pickerLoadMore();
    ASSERT_TRUE(test::waitUntil([&] { return acts.actList().size() == 40; }));
    ASSERT_TRUE(test::waitUntilSettled());
    const auto asked = backend.requestsTo("GET", actQuery);
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked.back().query.queryItemValue(QStringLiteral("SkipCount")).toInt(), 20);
    EXPECT_EQ(queryBesidesSkip(asked.back()), queryBesidesSkip(first));
}

// A range chosen on a list's chip whose first page fails on every try, then the end of the list
// reached: the chip is back on the range of the rows shown, and the end asks their next page,
// with their query, and puts it under them. No page of the range that failed goes under them.
TEST_F(PagedListsTest, AFailedRangeLeavesTheChipAndTheNextPageOfTheRowsShown)
{
    for (const auto &list : pagedLists()) {
        if (!list.chooseRange)
            continue;
        SCOPED_TRACE(list.name);
        loadFirstPage(list);
        const FakeBackend::Request first = backend.requestsTo("GET", list.path).back();
        const int chip = list.rangeShown(locator);
        backend.failAnswer("GET", list.path, 1, FakeBackend::dropped(), true);
        list.chooseRange(locator);
        ASSERT_TRUE(test::waitUntil([&] { return askedSkips(list).size() > 1; }));
        ASSERT_TRUE(test::waitUntilSettled());
        backend.clearFailures();
        EXPECT_EQ(list.rangeShown(locator), chip) << "the chip names a range that was not read";
        EXPECT_EQ(list.rows(locator), 20);

        const std::size_t before = backend.requestsTo("GET", list.path).size();
        reachTheEndTwiceForMore(list);
        EXPECT_EQ(list.rows(locator), 40);
        const auto asked = backend.requestsTo("GET", list.path);
        ASSERT_EQ(asked.size(), before + 1);
        EXPECT_EQ(asked.back().query.queryItemValue(QStringLiteral("SkipCount")).toInt(), 20);
        EXPECT_EQ(queryBesidesSkip(asked.back()), queryBesidesSkip(first))
            << "the next page was asked for the range that failed";
        messages().reset();
    }
}
