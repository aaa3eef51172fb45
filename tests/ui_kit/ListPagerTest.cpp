#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <deque>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

namespace brantel {
namespace {

QList<int> rows(int first, int count)
{
    QList<int> list(count);
    std::iota(list.begin(), list.end(), first);
    return list;
}

// An answer the test lets land when it chooses. The coroutine awaits its waiter (the task's
// promise takes awaitables by value).
class HeldAnswer
{
public:
    struct Waiter
    {
        HeldAnswer *answer;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) { answer->m_waiting = waiting; }
        QList<int> await_resume() const { return answer->m_rows; }
    };
    Waiter waiter() { return {this}; }

    void land(QList<int> answer)
    {
        ASSERT_TRUE(m_waiting) << "nothing waits for this answer";
        m_rows = std::move(answer);
        std::exchange(m_waiting, {}).resume();
    }

private:
    std::coroutine_handle<> m_waiting;
    QList<int> m_rows;
};

// A list paged as the view models page theirs: skip, answer, merge while the load is the latest;
// its end reached through the list's pager.
class PagedList
{
public:
    QCoro::Task<> fetch(bool loadMore)
    {
        const int skip = paging.skipCount(loadMore);
        const int query = paging.query();
        asked.push_back(skip);
        HeldAnswer &answer = answers.emplace_back();
        const QList<int> page = co_await answer.waiter();
        if (paging.isLatest(query))
            shown = paging.mergePage(loadMore, page, shown);
    }

    void load(bool loadMore) { running.push_back(fetch(loadMore)); }

    // The end of the list reached: whether a page was asked for.
    bool reachEnd()
    {
        auto page = pager.next(paging, [this] { return fetch(true); });
        if (!page)
            return false;
        running.push_back(std::move(*page));
        return true;
    }

    PaginationHelper<int> paging;
    ListPager pager;
    QList<int> shown;
    std::vector<int> asked;
    std::deque<HeldAnswer> answers;
    std::vector<QCoro::Task<>> running;
};

TEST(ListPager, TheEndReachedAgainWhileAPageIsOnItsWayAsksForNothing)
{
    PagedList t;
    t.load(false);
    t.answers.back().land(rows(0, 20));

    EXPECT_TRUE(t.reachEnd());
    EXPECT_TRUE(t.pager.loading(t.paging));
    EXPECT_FALSE(t.reachEnd());
    EXPECT_EQ(t.asked, (std::vector {0, 20}));
    t.answers.back().land(rows(20, 20));
    EXPECT_FALSE(t.pager.loading(t.paging));
    EXPECT_EQ(t.shown, rows(0, 40));

    EXPECT_TRUE(t.reachEnd());
    EXPECT_EQ(t.asked, (std::vector {0, 20, 40}));
}

// The first page of a load holds the gate: an end reached while it loads (the first visit, or a
// refresh over a shown list) asks for nothing, else its rows 0-19 would be asked for and shown
// twice; once it lands the end asks for page 2. An empty first answer frees the gate as well.
TEST(ListPager, TheFirstPageOfALoadHoldsTheGate)
{
    struct Case
    {
        const char *name;
        bool listShownBefore;
        QList<int> firstPage;
        int nextSkip;
    };
    const Case cases[] = {
        {"the first visit", false, rows(0, 20), 20},
        {"a refresh over a shown list", true, rows(100, 20), 20},
        {"an empty first answer", true, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PagedList t;
        if (c.listShownBefore) {
            t.load(false);
            t.answers.back().land(rows(0, 20));
        }
        t.load(false);
        EXPECT_TRUE(t.pager.loading(t.paging));
        EXPECT_FALSE(t.reachEnd()) << "the end asked again while the first page loads";

        t.answers.back().land(c.firstPage);
        EXPECT_EQ(t.shown, c.firstPage);
        EXPECT_FALSE(t.pager.loading(t.paging));
        ASSERT_TRUE(t.reachEnd());
        EXPECT_EQ(t.asked.back(), c.nextSkip);
        EXPECT_EQ(t.asked.size(), c.listShownBefore ? 3U : 2U);
        t.answers.back().land({});
    }
}

// Page 2 of a list is on its way when a new load starts. The end of the new list asks for its
// next page at once; the old page, when it lands, is dropped and frees nothing of the new page's
// gate.
TEST(ListPager, APageOfAnOlderLoadNeitherLandsNorHoldsTheGate)
{
    struct Case
    {
        const char *name;
        std::function<void(PagedList &)> newLoad;
        int nextSkip;
        QList<int> shownBefore;
        QList<int> shownAfter;
    };
    const Case cases[] = {
        {"a refresh or a search",
         [](PagedList &t) {
             t.load(false);
             t.answers.back().land(rows(100, 20));
         },
         20, rows(100, 20), rows(100, 40)},
        {"the list reset as its page ended", [](PagedList &t) { t.paging.reset(); }, 0, rows(0, 20),
         rows(200, 20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PagedList t;
        t.load(false);
        t.answers.back().land(rows(0, 20));
        ASSERT_TRUE(t.reachEnd());
        HeldAnswer &oldPage = t.answers.back();

        c.newLoad(t);
        EXPECT_FALSE(t.pager.loading(t.paging)) << "the old page holds the new list's gate";
        ASSERT_TRUE(t.reachEnd()) << "the new list's end asked for nothing";
        EXPECT_EQ(t.asked.back(), c.nextSkip);
        HeldAnswer &newPage = t.answers.back();

        oldPage.land(rows(20, 20));
        EXPECT_EQ(t.shown, c.shownBefore) << "the old page landed";
        EXPECT_TRUE(t.pager.loading(t.paging));
        EXPECT_FALSE(t.reachEnd()) << "the old page's end freed the new page's gate";

        newPage.land(c.shownAfter.mid(c.shownAfter.size() - 20));
        EXPECT_EQ(t.shown, c.shownAfter);
        EXPECT_TRUE(t.reachEnd());
        t.answers.back().land({});
    }
}

} // namespace
} // namespace brantel
