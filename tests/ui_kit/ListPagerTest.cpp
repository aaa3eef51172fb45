#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/ShownChoice.h"

#include <QObject>

#include <gtest/gtest.h>

#include <coroutine>
#include <deque>
#include <functional>
#include <numeric>
#include <stdexcept>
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
        QList<int> await_resume() const
        {
            if (answer->m_failed)
                throw std::runtime_error("the request failed");
            return answer->m_rows;
        }
    };
    Waiter waiter() { return {this}; }

    void land(QList<int> answer)
    {
        ASSERT_TRUE(m_waiting) << "nothing waits for this answer";
        m_rows = std::move(answer);
        std::exchange(m_waiting, {}).resume();
    }

    void fail()
    {
        ASSERT_TRUE(m_waiting) << "nothing waits for this answer";
        m_failed = true;
        std::exchange(m_waiting, {}).resume();
    }

private:
    std::coroutine_handle<> m_waiting;
    QList<int> m_rows;
    bool m_failed = false;
};

// A list paged as the view models page theirs: skip, answer, merge while the load is the latest;
// its end reached through the list's pager.
class PagedList
{
public:
    QCoro::Task<> fetch(bool loadMore)
    {
        const FirstPageHold firstPage = paging.startPage(loadMore);
        const int skip = paging.skip();
        const int query = paging.query();
        asked.push_back(skip);
        askedWith.push_back(paging.criteria(loadMore, criteria));
        HeldAnswer &answer = answers.emplace_back();
        const QList<int> page = co_await answer.waiter();
        if (paging.isLatest(query))
            shown = paging.mergePage(loadMore, page, shown);
    }

    void load(bool loadMore) { running.push_back(fetch(loadMore)); }

    // Shows `pages` pages of rows; with `nextOnItsWay` the next page is then asked for and held,
    // and its answer is given back.
    HeldAnswer *showPages(int pages, bool nextOnItsWay)
    {
        if (pages > 0) {
            load(false);
            answers.back().land(rows(0, 20));
        }
        for (int page = 1; page < pages; ++page) {
            EXPECT_TRUE(reachEnd());
            answers.back().land(rows(page * 20, 20));
        }
        if (!nextOnItsWay)
            return nullptr;
        EXPECT_TRUE(reachEnd());
        return &answers.back();
    }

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
    // The criteria the list holds (a search text, a filter), as a view model holds its own; a
    // search sets them and then loads, a filter sheet may set them and load nothing.
    int criteria = 0;
    std::vector<int> asked;
    std::vector<int> askedWith;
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

// A search or a refresh whose first page fails leaves the list its rows and frees the gate that
// page held. The criteria the user set stay (the search field still shows them), while the rows
// shown are of the ones before: the end asks the first page of the criteria set, and its answer
// replaces the rows; a next page of them is never put under rows of others. So also after two
// failing in a row, over a list not paged yet, with a page of the old rows on its way that lands
// after the failure, and for a refresh of unchanged criteria.
TEST(ListPager, AFailedFirstPageFreesTheGateAndTheEndAsksTheFirstPageOfTheCriteriaSet)
{
    struct Case
    {
        const char *name;
        int pagesShown;
        int refreshes;
        bool newCriteria;
        bool oldPageOnItsWay;
    };
    const Case cases[] = {
        {"a search over one page", 1, 1, true, false},
        {"a search over two pages", 2, 1, true, false},
        {"two searches failing", 2, 2, true, false},
        {"nothing shown yet", 0, 1, true, false},
        {"a search while page 2 of the old rows is on its way", 1, 1, true, true},
        {"a refresh of the same criteria", 2, 1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PagedList t;
        HeldAnswer *oldPage = t.showPages(c.pagesShown, c.oldPageOnItsWay);
        const QList<int> before = t.shown;
        for (int i = 0; i < c.refreshes; ++i) {
            t.criteria += c.newCriteria ? 1 : 0;
            t.load(false);
        }
        for (int i = 0; i < c.refreshes; ++i)
            t.answers[t.answers.size() - c.refreshes + i].fail();
        if (oldPage)
            oldPage->land(rows(20, 20));
        EXPECT_EQ(t.shown, before);
        EXPECT_FALSE(t.pager.loading(t.paging));
        const std::size_t askedBefore = t.asked.size();

        ASSERT_TRUE(t.reachEnd()) << "the end asks for nothing after a failed first page";
        EXPECT_EQ(t.asked.back(), 0);
        EXPECT_EQ(t.askedWith.back(), t.criteria);
        t.answers.back().land(rows(1000, 20));
        EXPECT_EQ(t.shown, rows(1000, 20)) << "the first page went under the rows shown";

        ASSERT_TRUE(t.reachEnd());
        EXPECT_EQ(t.asked.back(), 20);
        t.answers.back().land(rows(1020, 20));
        EXPECT_EQ(t.shown, rows(1000, 40));
        const std::vector<int> askedAfter(t.askedWith.begin() + long(askedBefore),
                                          t.askedWith.end());
        EXPECT_EQ(askedAfter, (std::vector {t.criteria, t.criteria}))
            << "a page was asked with criteria other than those set";
    }
}

// The first page of an older refresh fails after a newer one started: the newer one's first page
// still holds the gate, and once it lands the end asks for its second page.
// Criteria changed without a load (a filter sheet edited and closed unapplied): the end asks
// the next page of the criteria of the rows shown, so no page of the edited filter goes under
// rows of the old one. A load then asks the edited criteria from their first page. After a reset
// the end starts over with the criteria the list holds.
TEST(ListPager, TheEndAsksTheNextPageOfTheCriteriaOfTheRowsShown)
{
    struct Case
    {
        const char *name;
        int pagesShown;
        bool pageOnItsWay; // the next page was asked before the edit
        bool reset;
    };
    const Case cases[] = {
        {"edited over one page", 1, false, false},
        {"edited over two pages", 2, false, false},
        {"edited while the next page is on its way", 1, true, false},
        {"edited, then the paging reset", 1, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PagedList t;
        t.load(false);
        t.answers.back().land(rows(0, 20));
        for (int page = 1; page < c.pagesShown; ++page) {
            ASSERT_TRUE(t.reachEnd());
            t.answers.back().land(rows(page * 20, 20));
        }
        if (c.pageOnItsWay) {
            ASSERT_TRUE(t.reachEnd());
        }
        t.criteria = 7;
        if (c.pageOnItsWay)
            t.answers.back().land(rows(20, 20));
        if (c.reset)
            t.paging.reset();
        const int shownPages = int(t.shown.size()) / 20;

        ASSERT_TRUE(t.reachEnd());
        if (c.reset) {
            EXPECT_EQ(t.asked.back(), 0);
            EXPECT_EQ(t.askedWith.back(), 7);
            t.answers.back().land(rows(500, 20));
            EXPECT_EQ(t.shown, rows(500, 20));
            continue;
        }
        EXPECT_EQ(t.asked.back(), shownPages * 20);
        EXPECT_EQ(t.askedWith.back(), 0) << "a next page was asked with the edited criteria";
        t.answers.back().land(rows(shownPages * 20, 20));
        EXPECT_EQ(t.shown, rows(0, (shownPages + 1) * 20));

        t.load(false);
        EXPECT_EQ(t.asked.back(), 0);
        EXPECT_EQ(t.askedWith.back(), 7);
        t.answers.back().land(rows(500, 20));
        ASSERT_TRUE(t.reachEnd());
        EXPECT_EQ(t.asked.back(), 20);
        EXPECT_EQ(t.askedWith.back(), 7);
        t.answers.back().land(rows(520, 20));
        EXPECT_EQ(t.shown, rows(500, 40));
    }
}

TEST(ListPager, AStaleFirstPagesFailureLeavesTheNewerLoadsGate)
{
    PagedList t;
    t.load(false);
    t.answers.back().land(rows(0, 20));
    t.load(false);
    t.load(false);
    t.answers[1].fail();
    EXPECT_TRUE(t.pager.loading(t.paging));
    EXPECT_FALSE(t.reachEnd()) << "the end asked while the newer first page loads";

    t.answers[2].land(rows(100, 20));
    EXPECT_EQ(t.shown, rows(100, 20));
    ASSERT_TRUE(t.reachEnd());
    EXPECT_EQ(t.asked, (std::vector {0, 0, 0, 20}));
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

// A list whose chip goes back to the rows shown when a load's first page fails (as the view
// model's restore does it: the criteria back, then the paging back to their load). The end then
// asks the next page of the rows shown, with their criteria, and puts it under them.
TEST(ListPager, BackToTheShownLoadTheEndPagesOnAfterTheRowsShown)
{
    struct Case
    {
        const char *name;
        int pagesShown;
        int choices; // chosen one after the other, all failing
        bool oldPageOnItsWay;
    };
    const Case cases[] = {
        {"one page shown", 1, 1, false},
        {"two pages shown", 2, 1, false},
        {"two choices failing", 2, 2, false},
        {"nothing shown yet", 0, 1, false},
        {"page 2 of the rows shown on its way", 1, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PagedList t;
        HeldAnswer *oldPage = t.showPages(c.pagesShown, c.oldPageOnItsWay);
        const QList<int> before = t.shown;
        const int shownCriteria = t.criteria;
        for (int i = 0; i < c.choices; ++i) {
            ++t.criteria;
            t.load(false);
        }
        for (int i = 0; i < c.choices; ++i)
            t.answers[t.answers.size() - c.choices + i].fail();
        t.criteria = shownCriteria;
        t.paging.backToShownLoad();
        if (oldPage)
            oldPage->land(rows(20, 20));
        EXPECT_EQ(t.shown, before) << "a page of an older load landed";

        ASSERT_TRUE(t.reachEnd());
        EXPECT_EQ(t.asked.back(), 20 * c.pagesShown);
        EXPECT_EQ(t.askedWith.back(), shownCriteria);
        t.answers.back().land(rows(20 * c.pagesShown, 20));
        EXPECT_EQ(t.shown, rows(0, 20 * (c.pagesShown + 1)));
    }
}

// What a list's chip shows through reads that end on time, fail, end late after a later one,
// and are asked again: the chip goes back only when the latest read fails, to the choice of the
// last read that ended well.
TEST(ShownChoice, AFailedLatestReadGivesBackTheChoiceOfTheRowsShown)
{
    struct Read
    {
        int choice;
        bool fails;
    };
    struct Case
    {
        const char *name;
        std::vector<Read> reads; // started in this order
        std::vector<std::size_t> ends; // the order in which they end once all began; none: each
                                       // ends before the next begins
        std::vector<int> restored; // what the list was given back, in order
        int shown;
    };
    const Case cases[] = {
        {"answered", {{1, false}}, {0}, {}, 1},
        {"failed", {{1, true}}, {0}, {0}, 0},
        {"failed, then asked again", {{1, true}, {1, false}}, {}, {0}, 1},
        {"answered, then another failed", {{1, false}, {2, true}}, {}, {1}, 1},
        {"an earlier answer after a later one", {{1, false}, {2, false}}, {1, 0}, {}, 2},
        {"an earlier failure after a later answer", {{1, true}, {2, false}}, {1, 0}, {}, 2},
        {"an earlier answer after a later failure", {{1, false}, {2, true}}, {1, 0}, {0}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QObject owner;
        ShownChoice<int> choice(0);
        std::deque<HeldAnswer> answers;
        std::vector<QCoro::Task<>> runs;
        std::vector<int> restored;
        int failures = 0;
        int expectedFailures = 0;
        const auto end = [&](std::size_t index) {
            if (c.reads[index].fails) {
                answers[index].fail();
                ++expectedFailures;
            } else {
                answers[index].land({});
            }
        };
        for (const Read &read : c.reads) {
            HeldAnswer &answer = answers.emplace_back();
            auto body = [](HeldAnswer *held) -> QCoro::Task<> { co_await held->waiter(); };
            auto run = [](ShownChoice<int> *shown, QObject *list, int chosen, QCoro::Task<> read,
                          std::vector<int> *given, int *failed) -> QCoro::Task<> {
                try {
                    co_await shown->run(list, chosen, std::move(read),
                                        [given](const int &back) { given->push_back(back); });
                } catch (const std::runtime_error &) {
                    ++*failed;
                }
            };
            runs.push_back(run(&choice, &owner, read.choice, body(&answer), &restored, &failures));
            if (c.ends.empty())
                end(answers.size() - 1);
        }
        for (std::size_t index : c.ends)
            end(index);
        EXPECT_EQ(restored, c.restored);
        EXPECT_EQ(choice.shown(), c.shown);
        EXPECT_EQ(failures, expectedFailures) << "a failure was not passed on";
    }
}

} // namespace
} // namespace brantel
