#include "ui_kit/lists/LoadMoreRules.h"
#include "ui_kit/lists/PaginationHelper.h"

#include <gtest/gtest.h>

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
        const int skip = helper.skipCount(loadMore);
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
