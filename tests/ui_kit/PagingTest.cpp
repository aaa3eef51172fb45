#include "ui_kit/lists/LoadMoreRules.h"
#include "ui_kit/lists/PaginationHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace brantel {
namespace {

QList<int> rows(int first, int count)
{
    QList<int> list(count);
    std::iota(list.begin(), list.end(), first);
    return list;
}

class Paging : public ::testing::Test
{
protected:
    // One fetch as the view models run it: skip, answer, merge.
    int fetch(bool loadMore, const QList<int> &answer)
    {
        const FirstPageHold firstPage = helper.startPage(loadMore);
        const int skip = helper.skip();
        shown = helper.mergePage(loadMore, answer, shown);
        return skip;
    }

    PaginationHelper<int> helper;
    QList<int> shown;
};

TEST_F(Paging, LoadMoreSkipsThePagesTaken)
{
    EXPECT_EQ(fetch(false, rows(0, 20)), 0);
    EXPECT_EQ(fetch(true, rows(20, 20)), 20);
    EXPECT_EQ(fetch(true, rows(40, 5)), 40);
    EXPECT_EQ(shown, rows(0, 45));
    EXPECT_EQ(helper.page(), 3);
}

// The in-place append gives what mergePage gives, wherever it says it appended; elsewhere it
// leaves the rows and the count alone for mergePage to take over.
TEST(PagingInPlace, AppendPageAgreesWithMergePage)
{
    struct Case
    {
        const char *name;
        bool pageTaken;
        bool loadMore;
        QList<int> answer;
        bool appended;
    };
    const Case cases[] = {
        {"a load-more after a page", true, true, rows(20, 20), true},
        {"an empty load-more", true, true, {}, true},
        {"a refresh", true, false, rows(100, 20), false},
        {"a load-more before any page", false, true, rows(20, 20), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PaginationHelper<int> merging;
        PaginationHelper<int> appending;
        QList<int> shown;
        if (c.pageTaken) {
            shown = merging.mergePage(false, rows(0, 20), {});
            appending.mergePage(false, rows(0, 20), {});
        }
        const QList<int> before = shown;
        const int pageBefore = appending.page();
        const QList<int> merged = merging.mergePage(c.loadMore, c.answer, shown);
        EXPECT_EQ(appending.appendPage(c.loadMore, c.answer, shown), c.appended);
        if (c.appended) {
            EXPECT_EQ(shown, merged);
            EXPECT_EQ(appending.page(), merging.page());
        } else {
            EXPECT_EQ(shown, before);
            EXPECT_EQ(appending.page(), pageBefore);
        }
    }
}

TEST_F(Paging, RefreshAfterThreePagesStartsAFreshList)
{
    fetch(false, rows(0, 20));
    fetch(true, rows(20, 20));
    fetch(true, rows(40, 20));
    EXPECT_EQ(fetch(false, rows(100, 20)), 0);
    EXPECT_EQ(shown, rows(100, 20));
    EXPECT_EQ(helper.page(), 1);
}

TEST_F(Paging, EmptyAnswerKeepsRowsAndAsksForTheSameSkipAgain)
{
    fetch(false, rows(0, 20));
    EXPECT_EQ(fetch(true, {}), 20);
    EXPECT_EQ(shown, rows(0, 20));
    EXPECT_EQ(helper.page(), 1);
    EXPECT_EQ(fetch(true, rows(20, 3)), 20);
    EXPECT_EQ(shown, rows(0, 23));
}

TEST_F(Paging, LoadMoreBeforeAnyPageStartsAFreshList)
{
    shown = rows(500, 3); // rows of another filter still on screen
    EXPECT_EQ(fetch(true, rows(0, 20)), 0);
    EXPECT_EQ(shown, rows(0, 20));
}

TEST_F(Paging, EmptyRefreshClearsTheList)
{
    fetch(false, rows(0, 20));
    fetch(false, {});
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(helper.page(), 0);
}

// A refresh, a filter change (which refreshes) or the page's end starts a new query; the answer
// of a load-more asked before it is no longer the list's, while a load-more of the new query is.
TEST(PagingQueries, OnlyTheLatestQuerysAnswersBelongToTheList)
{
    struct Case
    {
        const char *name;
        std::function<void(PaginationHelper<int> &)> between;
        bool stillLatest;
    };
    const Case cases[] = {
        {"nothing", [](PaginationHelper<int> &) {}, true},
        {"another load-more", [](PaginationHelper<int> &h) { (void)h.startPage(true); }, true},
        {"a refresh", [](PaginationHelper<int> &h) { (void)h.startPage(false); }, false},
        {"the page ended", [](PaginationHelper<int> &h) { h.reset(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PaginationHelper<int> helper;
        {
            const FirstPageHold first = helper.startPage(false);
            helper.mergePage(false, rows(0, 20), {});
        }
        const FirstPageHold more = helper.startPage(true);
        EXPECT_EQ(helper.skip(), 20);
        const int asked = helper.query();
        c.between(helper);
        EXPECT_EQ(helper.isLatest(asked), c.stillLatest);
    }
}

TEST(LoadMoreRules, AsksOnlyAtTheEndAndWhileRowsAreMissing)
{
    EXPECT_TRUE(loadMore::isAtListEnd(640, 640));
    EXPECT_FALSE(loadMore::isAtListEnd(639.5, 640));

    EXPECT_TRUE(loadMore::countGuardAllows(20, 45));
    EXPECT_FALSE(loadMore::countGuardAllows(45, 45));

    EXPECT_TRUE(loadMore::pageGuardAllows(3, 2));
    EXPECT_FALSE(loadMore::pageGuardAllows(3, 3));
}

} // namespace
} // namespace brantel
