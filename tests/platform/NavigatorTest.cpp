/*
 * Drives one Navigator through pushes, pops and replacements and checks its stack, its transition
 * signal, page arguments and the results handed back to callers. No view is attached: tests that
 * need one connect to transition, which carries how many pages to pop and which page to make. The
 * later tests use a page's scope object as its identity, so that an action that ends late closes
 * the page it began on and not whichever is on top.
 */
#include "platform/Navigator.h"
#include "tests/support/TestAwait.h"

#include <QElapsedTimer>
#include <QPointer>

#include <functional>

#include <gtest/gtest.h>

using namespace brantel;

namespace {

class NavigatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<Navigator::Route> routes;
        // The names bring their own slash, so "/home" gives "qrc:/page/home.qml".
        for (const char *name : {"/splash", "/onboarding", "/home", "/settings", "/profile",
                                 "/despatch_stock-unmatched", "/payment-receipt-success"})
            routes.push_back({name, QUrl(QStringLiteral("qrc:/page%1.qml").arg(name))});
        navigator.setRoutes(routes, {"/error", QUrl("qrc:/error.qml")});
        // Every test starts with "/splash" at the bottom of the stack.
        navigator.pushNamed("/splash");
    }

    Navigator navigator;
};

} // namespace

TEST_F(NavigatorTest, UnknownNamesOpenTheErrorRoute)
{
    struct Case
    {
        const char *name;
        const char *opens;
    };
    // Names match exactly, case and hyphens included, once the query is cut off. An empty name and
    // "/error" itself both lead to the error route.
    const Case cases[] = {
        {"/home", "/home"},
        {"/Home", "/error"},
        {"/despatch_stock-unmatched", "/despatch_stock-unmatched"},
        {"/despatch-stock-unmatched", "/error"},
        {"/payment-receipt-success?isPayment=true", "/payment-receipt-success"},
        {"/error", "/error"},
        {"", "/error"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(navigator.resolve(c.name).name.toStdString(), c.opens) << c.name;
}

TEST_F(NavigatorTest, StackOperations)
{
    navigator.pushNamedAndRemoveAll("/home");
    EXPECT_EQ(navigator.stackNames(), QStringList {"/home"});
    navigator.pushNamed("/settings");
    navigator.pushNamed("/profile");
    navigator.pushReplacementNamed("/onboarding");
    EXPECT_EQ(navigator.stackNames(), (QStringList {"/home", "/settings", "/onboarding"}));
    // Removes from the top down to "/home", which stays, and then pushes: "/onboarding" and
    // "/settings" go.
    navigator.pushNamedAndRemoveUntil("/profile", "/home");
    EXPECT_EQ(navigator.stackNames(), (QStringList {"/home", "/profile"}));
    navigator.pushNamed("/settings");
    navigator.popUntil("/home");
    EXPECT_EQ(navigator.stackNames(), QStringList {"/home"});
    navigator.pop();
    EXPECT_EQ(navigator.stackNames(), QStringList {"/home"}) << "the last route stays";
}

TEST_F(NavigatorTest, TransitionsTellTheViewWhatToPopAndPush)
{
    std::vector<std::pair<int, QUrl>> seen;
    QObject::connect(&navigator, &Navigator::transition,
                     [&](int popCount, const QUrl &page) { seen.emplace_back(popCount, page); });
    navigator.pushNamed("/home");
    navigator.pushNamedAndRemoveAll("/onboarding");
    navigator.pushNamed("/settings");
    navigator.pop();
    // SetUp pushed "/splash" before the connection was made, so it is not among the four. The
    // assertion also guards the indexing below.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], std::make_pair(0, QUrl("qrc:/page/home.qml")));
    // Both "/splash" and "/home" leave the stack, hence 2.
    EXPECT_EQ(seen[1], std::make_pair(2, QUrl("qrc:/page/onboarding.qml")));
    EXPECT_EQ(seen[2].first, 0);
    // A pop uncovers a page that already exists, so the URL is empty.
    EXPECT_EQ(seen[3], std::make_pair(1, QUrl()));
}

TEST_F(NavigatorTest, ArgumentsAndQueryReachThePage)
{
    navigator.pushNamed("/payment-receipt-success?isPayment=false", QVariant(42));
    EXPECT_EQ(navigator.currentRoute(), "/payment-receipt-success");
    EXPECT_EQ(navigator.queryValue("isPayment"), "false");
    EXPECT_EQ(navigator.arguments().toInt(), 42);
}

TEST_F(NavigatorTest, PushForResultCompletesWithThePoppedValue)
{
    // A QCoro task runs up to its first suspension when called, so "/settings" is already on the
    // stack when pop comes.
    auto pending = navigator.pushForResult("/settings");
    navigator.pop(QVariant("picked"));
    EXPECT_EQ(test::awaitTask(std::move(pending)).toString(), "picked");

    auto removed = navigator.pushForResult("/profile");
    // Removing the page without a value still completes the waiting task, with an invalid
    // QVariant; otherwise its caller would wait forever.
    navigator.pushNamedAndRemoveAll("/home");
    EXPECT_FALSE(test::awaitTask(std::move(removed)).isValid());
}

TEST_F(NavigatorTest, PageMakingTimeRunsOnlyWhileAPushedPageIsMade)
{
    // The view makes the page inside the transition; a page's first-load timer reads how long
    // that has taken so far.
    std::vector<int> readInside;
    QObject::connect(&navigator, &Navigator::transition, &navigator, [&](int, const QUrl &page) {
        QElapsedTimer making;
        making.start();
        // Spins for 30 ms in place of a view building a page; a pop's empty URL skips the loop.
        while (!page.isEmpty() && making.elapsed() < 30) { }
        readInside.push_back(navigator.pageMakingMs());
    });
    navigator.pushNamed("/home");
    navigator.pop();
    ASSERT_EQ(readInside.size(), 2u);
    EXPECT_GE(readInside[0], 30) << "a push counts from before its page was made";
    EXPECT_EQ(readInside[1], 0) << "a pop makes no page";
    EXPECT_EQ(navigator.pageMakingMs(), 0) << "outside a push";
}

TEST_F(NavigatorTest, APageLeftByALateActionIsThatPageAloneWhereverTheUserWent)
{
    struct Case
    {
        const char *name;
        // What the user does between the action's start on "/settings" and its end.
        std::function<void(Navigator &)> meanwhile;
        QStringList afterLeave;
        // Then the user goes back once.
        QStringList afterBack;
        // What "/settings" was popped with.
        QVariant result;
    };
    const QVariant saved("saved");
    // The rows cover three states of the page when popPage comes. On top, it is popped at once.
    // Already gone, the stack is untouched and the result stays invalid. Covered, it stays until
    // the page directly above it is popped and then goes too: with "/profile" over "/settings",
    // one back removes both and "/settings" still yields the saved value.
    const Case cases[] = {
        {"the user stays", [](Navigator &) {}, {"/splash", "/home"}, {"/splash"}, saved},
        {"the user went back",
         [](Navigator &n) { n.pop(); },
         {"/splash", "/home"},
         {"/splash"},
         {}},
        {"the user went back and opened another page",
         [](Navigator &n) {
             n.pop();
             n.pushNamed("/profile");
         },
         {"/splash", "/home", "/profile"},
         {"/splash", "/home"},
         {}},
        {"a page in its place",
         [](Navigator &n) { n.pushReplacementNamed("/profile"); },
         {"/splash", "/home", "/profile"},
         {"/splash", "/home"},
         {}},
        {"a page opened over it goes with the user's back",
         [](Navigator &n) { n.pushNamed("/profile"); },
         {"/splash", "/home", "/settings", "/profile"},
         {"/splash", "/home"},
         saved},
        {"two pages over it",
         [](Navigator &n) {
             n.pushNamed("/profile");
             n.pushNamed("/onboarding");
         },
         {"/splash", "/home", "/settings", "/profile", "/onboarding"},
         {"/splash", "/home", "/settings", "/profile"},
         saved},
    };
    for (const auto &c : cases) {
        navigator.pushNamedAndRemoveAll("/splash");
        navigator.pushNamed("/home");
        auto popped = navigator.pushForResult("/settings");
        // QPointer turns null when the scope is destroyed, so a page that has gone reaches popPage
        // as null and not as a dangling pointer.
        const QPointer<QObject> page = navigator.topPageScope();
        EXPECT_TRUE(navigator.isTopPage(page)) << c.name;
        c.meanwhile(navigator);
        navigator.popPage(page, saved);
        EXPECT_EQ(navigator.stackNames(), c.afterLeave) << c.name;
        navigator.pop();
        EXPECT_EQ(navigator.stackNames(), c.afterBack) << c.name;
        // In the last row "/settings" still lies under "/profile" here; clearing the stack ends it
        // in every row before its scope and result are checked.
        navigator.pushNamedAndRemoveAll("/splash");
        EXPECT_TRUE(page.isNull()) << c.name << ": its scope goes with the page";
        EXPECT_EQ(test::awaitTask(std::move(popped)), c.result) << c.name;
    }
}

TEST_F(NavigatorTest, TheLastPageIsNeverLeftByAnAction)
{
    navigator.pushNamedAndRemoveAll("/home");
    const QPointer<QObject> page = navigator.topPageScope();
    // The only page on the stack is kept, as with pop, and its scope stays alive with it.
    navigator.popPage(page);
    EXPECT_EQ(navigator.stackNames(), QStringList {"/home"});
    EXPECT_FALSE(page.isNull());
}
