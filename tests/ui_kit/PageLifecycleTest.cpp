#include "ui_kit/PageLifecycle.h"
#include "tests/ui_kit/KitQmlFixture.h"
#include "ui_kit/lists/PaginationHelper.h"

#include <memory>

using namespace brantel;
using namespace std::chrono_literals;

TEST(PageLifecycle, PageClosedBeforeTheTimerNeverLoads)
{
    int loads = 0;
    int ends = 0;
    auto page = std::make_unique<PageLifecycle>();
    page->setFirstLoad([&loads] { ++loads; });
    page->addEndStep([&ends] { ++ends; });
    page->start();
    // Closed 200 ms in, before its timer.
    test::spinThen(200ms, [&page] { page.reset(); });
    test::spinFor(450ms);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(ends, 1) << "the end steps still run";
}

TEST(PageLifecycle, FirstLoadRunsOnceAfterTheTimerAndTheEndRunsOnce)
{
    int loads = 0;
    int ends = 0;
    PageLifecycle page;
    page.setFirstLoad([&loads] { ++loads; });
    page.addEndStep([&ends] { ++ends; });
    page.start();
    page.start();
    EXPECT_TRUE(page.isFirstLoadPending());
    ASSERT_TRUE(test::waitUntil([&] { return loads == 1; }, 2s));
    test::spinFor(550ms);
    EXPECT_EQ(loads, 1);
    page.end();
    page.end();
    EXPECT_EQ(ends, 1);
}

TEST(PageLifecycle, DeactivationCancelsAndAnImmediatePageLoadsAtStart)
{
    int loads = 0;
    PageLifecycle deactivated;
    deactivated.setFirstLoad([&loads] { ++loads; });
    deactivated.start();
    deactivated.deactivate();
    test::spinFor(600ms);
    EXPECT_EQ(loads, 0);

    PageLifecycle immediate;
    immediate.setImmediate(true);
    immediate.setFirstLoad([&loads] { ++loads; });
    immediate.start();
    EXPECT_EQ(loads, 1);
}

TEST(PageLifecycle, PagingResetKeepsRowsButStartsTheNextFetchOver)
{
    PaginationHelper<int> paging;
    QList<int> rows = paging.mergePage(false, {1, 2}, {});
    const FirstPageHold more = paging.startPage(true);
    rows = paging.mergePage(true, {3}, rows);
    ASSERT_EQ(paging.page(), 2);
    paging.reset();
    const FirstPageHold next = paging.startPage(true);
    EXPECT_EQ(paging.skip(), 0) << "a load-more asks for the first page";
    EXPECT_EQ(rows.size(), 3);
}

TEST(FilterPrefill, UserPickedRangeShowsItsOwnDatesElseThePeriod)
{
    const QDateTime now(QDate(2024, 3, 14), QTime(10, 0));
    const auto custom = filterPrefillDates(
        DateRangeFilterType::other, QDateTime(QDate(2024, 1, 2), QTime(0, 0)), std::nullopt, now);
    EXPECT_EQ(custom, (DateRangeTexts {"2024-01-02", ""}));
    EXPECT_EQ(filterPrefillDates(DateRangeFilterType::thisMonth, std::nullopt, std::nullopt, now),
              (DateRangeTexts {"2024-03-01", "2024-03-31"}));
}

namespace {

class PageLifecycleQmlTest : public test::KitQmlFixture
{
};

} // namespace

TEST_F(PageLifecycleQmlTest, QmlPageStartsItsTimerWhenItIsComplete)
{
    load(QStringLiteral("property int loads: 0\n"
                        "PageLifecycle { onFirstLoad: root.loads++ }\n"
                        "PageLifecycle { immediate: true; onFirstLoad: root.loads += 10 }\n"));
    EXPECT_EQ(rootProperty("loads").toInt(), 10);
    ASSERT_TRUE(test::waitUntil([&] { return rootProperty("loads").toInt() == 11; }, 2s));
}
