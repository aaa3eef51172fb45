#include "features/acts/QuickActViewModel.h"
#include "features/company/CompanyStore.h"
#include "features/despatch/DespatchPagesViewModel.h"
#include "features/despatch/DespatchStore.h"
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

#include <QSet>

#include <functional>
#include <vector>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// A paged list of the app: the route its pages come from, its first page, the end of the list
// reached (as its page or sheet reaches it), and the rows it holds.
struct PagedList
{
    const char *name;
    QString path;
    std::function<QCoro::Task<>(ServiceLocator &)> firstPage;
    std::function<void(ServiceLocator &)> reachEnd;
    std::function<int(ServiceLocator &)> rows;
};

template<typename T> int sizeOf(const T &list)
{
    return int(list.size());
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
         [](ServiceLocator &l) { return sizeOf(l.get<StockViewModel>().stockList()); }},
        {"the quick stock picker", stockQuery,
         [](ServiceLocator &l) { return l.get<StockStore>().getStockList(); },
         [](ServiceLocator &l) { l.get<QuickStockViewModel>().loadMore(); },
         [](ServiceLocator &l) { return sizeOf(l.get<StockStore>().stockList()); }},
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
         [](ServiceLocator &l) { return sizeOf(l.get<QuickActViewModel>().actList()); }},
        {"the act picker", actQuery,
         [](ServiceLocator &l) { return l.get<QuickActViewModel>().getActQueryBalanceList(); },
         [](ServiceLocator &l) { l.get<QuickActViewModel>().loadMore(); },
         [](ServiceLocator &l) { return sizeOf(l.get<QuickActViewModel>().actList()); }},
        {"the invoice's receiver picker", actQuery,
         [](ServiceLocator &l) {
             return l.get<OutgoingInvoiceReceiverViewModel>().getActQueryBalanceList();
         },
         [](ServiceLocator &l) { l.get<OutgoingInvoiceReceiverViewModel>().loadMore(); },
         [](ServiceLocator &l) {
             return sizeOf(l.get<OutgoingInvoiceReceiverViewModel>().actPageList());
         }},
        {"the invoice's despatch picker", despatchQuery,
         [](ServiceLocator &l) {
             return l.get<OutgoingInvoiceDespatchViewModel>().getOutgoingDespatches();
         },
         [](ServiceLocator &l) {
             l.get<OutgoingInvoiceDespatchViewModel>().loadMoreDespatches(QString());
         },
         [](ServiceLocator &l) {
             return sizeOf(l.get<OutgoingInvoiceDespatchViewModel>().outgoingDespatches());
         }},
        {"the schema list", QStringLiteral("/api/app/invoice-schema"),
         [](ServiceLocator &l) { return l.get<InvoiceSchemaViewModel>().getInvoiceSchemaList(); },
         [](ServiceLocator &l) { l.get<InvoiceSchemaViewModel>().load(true); },
         [](ServiceLocator &l) {
             return sizeOf(l.get<InvoiceSchemaViewModel>().invoiceSchemaList());
         }},
        {"the outgoing despatch list", despatchQuery,
         [](ServiceLocator &l) { return l.get<DespatchStore>().getOutgoingDespatches(); },
         [](ServiceLocator &l) { l.get<DespatchPagesViewModel>().loadMore(true); },
         [](ServiceLocator &l) { return sizeOf(l.get<DespatchStore>().outgoingDespatches()); }},
        {"the incoming despatch list", despatchQuery,
         [](ServiceLocator &l) { return l.get<DespatchStore>().getIncomingDespatches(); },
         [](ServiceLocator &l) { l.get<DespatchPagesViewModel>().loadMore(false); },
         [](ServiceLocator &l) { return sizeOf(l.get<DespatchStore>().incomingDespatches()); }},
        {"marketplace orders", QStringLiteral("/api/app/marketplace-order"),
         [](ServiceLocator &l) { return l.get<MarketplaceOrderViewModel>().getOrders(); },
         [](ServiceLocator &l) { l.get<MarketplaceOrderViewModel>().loadMore(); },
         [](ServiceLocator &l) { return l.get<MarketplaceOrderViewModel>().rows()->count(); }},
    };
}

constexpr int totalRows = 45;

// The rows of 45 that the request's SkipCount and MaxResultCount ask for.
FakeBackend::Reply pageOf45(const FakeBackend::Request &request)
{
    const int skip = request.query.queryItemValue(QStringLiteral("SkipCount")).toInt();
    const int size = request.query.queryItemValue(QStringLiteral("MaxResultCount")).toInt();
    QStringList rows;
    for (int row = skip; row < std::min(skip + size, totalRows); ++row)
        rows << QStringLiteral(R"({"id":"r%1","name":"Row %1","legalName":"Row %1"})").arg(row);
    return FakeBackend::json(QStringLiteral(R"({"totalCount":%1,"items":[%2]})")
                                 .arg(totalRows)
                                 .arg(rows.join(u','))
                                 .toUtf8());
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
