/*
 * Tests the filter drop-downs, the parts of the stepper and two currency sheets, each loaded from
 * a QML snippet. Handlers in the snippet store what a control reports in properties of the root,
 * which the tests read back. The drop-down's menu lies outside the loaded root, so it is searched
 * from the window's content item, and a test first waits for the menu and then looks at its
 * entries. Tests that may leave a page set up routes first and check the navigator afterwards.
 */
#include "tests/ui_kit/KitQmlFixture.h"
#include "ui_kit/forms/FormHelper.h"

using namespace brantel;
using namespace std::chrono_literals;

namespace {

class StepperAndFiltersTest : public test::KitQmlFixture
{
protected:
    // Popups live in the window's overlay, beside the harness.
    QQuickItem *findInWindow(const QString &name)
    {
        QQuickItem *item = nullptr;
        // Tries for up to 2 seconds, because a popup may appear some time after the tap. If it
        // never does, item is still null, so the tests assert on the menu before they go on.
        test::waitUntil([&] { return (item = findIn(view->contentItem(), name)) != nullptr; }, 2s);
        return item;
    }

    // Counts filterEntry_0, filterEntry_1 and so on up to the first missing number. It doesn't
    // wait, so the menu must already be open; with no menu it gives 0.
    int entriesShown()
    {
        int count = 0;
        while (findIn(view->contentItem(), QStringLiteral("filterEntry_%1").arg(count)))
            ++count;
        return count;
    }
};

} // namespace

// Type 2 is this_month, and the entries carry the number of their type, so tapping entry 3 reports
// 3. chosen starts at -1, which is no entry's number. The two year periods are the only difference
// between the rounds.
TEST_F(StepperAndFiltersTest, DateRangeSelectorOffersFourOrSixPeriodsAndReportsTheChoice)
{
    for (const bool years : {false, true}) {
        load(QStringLiteral("property int chosen: -1\n"
                            "DateRangeFilterSelector { x: 200; width: 200; showYears: %1;"
                            " selectedType: 2; onChanged: type => root.chosen = type }\n")
                 .arg(years ? "true" : "false"));
        EXPECT_EQ(find("filterDropdownLabel")->property("text").toString(), "this_month");
        tap("filterDropdownButton");
        ASSERT_NE(findInWindow("filterMenu"), nullptr);
        EXPECT_EQ(entriesShown(), years ? 6 : 4);
        EXPECT_TRUE(findInWindow("filterEntry_2")->property("isSelected").toBool());
        tap(findInWindow("filterEntry_3"));
        EXPECT_EQ(rootProperty("chosen").toInt(), 3) << "last month";
    }
}

// The menu takes the keyboard: Enter opens it on the chosen entry, the arrows walk it, Enter
// picks, Escape closes only the menu, and the focus comes back to the dropdown each time.
TEST_F(StepperAndFiltersTest, TheDropdownsMenuIsUsedFromTheKeyboard)
{
    // Two pages are stacked so that an Escape taken for a back step would show: the route would
    // then be "/first".
    navigator().setRoutes({{"/first", {}}, {"/second", {}}}, {"/unknown", {}});
    navigator().pushNamedAndRemoveAll("/first");
    navigator().pushNamed("/second");
    // The handler writes the choice back to selectedType, so the menu opens on entry 1 the second
    // time. The other button comes before the drop-down, so Tab has to move past it.
    load(QStringLiteral(
        "property int chosen: -1\n"
        "Column { x: 200; width: 200\n"
        " AppButton { objectName: \"before\"; key: \"before\"; throttle: \"none\" }\n"
        " DateRangeFilterSelector { width: 200; selectedType: 2;"
        "  onChanged: type => { root.chosen = type; selectedType = type } }\n"
        "}\n"));
    passThrottles();
    ASSERT_TRUE(driver.pressUntilFocused(Qt::Key_Tab, QStringLiteral("filterDropdownButton")));
    driver.pressKey(Qt::Key_Return);
    ASSERT_NE(findInWindow("filterMenu"), nullptr);
    EXPECT_EQ(driver.focusedName(), "filterEntry_2") << "the chosen entry holds the keyboard";
    driver.pressKey(Qt::Key_Down);
    EXPECT_EQ(driver.focusedName(), "filterEntry_3");
    // The menu opened on entry 2 and went to 3, so two steps up end on 1.
    driver.pressKey(Qt::Key_Up);
    driver.pressKey(Qt::Key_Up);
    EXPECT_EQ(driver.focusedName(), "filterEntry_1");
    driver.pressKey(Qt::Key_Return);
    EXPECT_EQ(rootProperty("chosen").toInt(), 1) << "this week";
    // The menu may take time to vanish, and the focus is checked only after it has gone.
    EXPECT_TRUE(test::waitUntil([&] { return !findIn(view->contentItem(), "filterMenu"); }));
    EXPECT_EQ(driver.focusedName(), "filterDropdownButton");

    // The drop-down was used a moment ago, and a throttle could swallow the key that opens it
    // again.
    passThrottles();
    driver.pressKey(Qt::Key_Space);
    ASSERT_NE(findInWindow("filterMenu"), nullptr);
    EXPECT_EQ(driver.focusedName(), "filterEntry_1");
    driver.pressKey(Qt::Key_Escape);
    EXPECT_TRUE(test::waitUntil([&] { return !findIn(view->contentItem(), "filterMenu"); }));
    EXPECT_EQ(rootProperty("chosen").toInt(), 1) << "Escape picks nothing";
    EXPECT_EQ(navigator().currentRoute(), "/second") << "and is not the page's back step";
    EXPECT_EQ(driver.focusedName(), "filterDropdownButton");
}

// Type 6 stands for a range the user picked. It has no entry in the menu, so the drop-down gives
// way to a button that takes the range off.
TEST_F(StepperAndFiltersTest, UserPickedRangeShowsOnlyTheRemoveButton)
{
    load(QStringLiteral("property int removed: 0\n"
                        "DateRangeFilterSelector { x: 200; width: 200; selectedType: 6;"
                        " onRemoved: root.removed++ }\n"));
    EXPECT_FALSE(isShown("filterDropdownButton"));
    tap("filterRemoveButton");
    EXPECT_EQ(rootProperty("removed").toInt(), 1);
}

TEST_F(StepperAndFiltersTest, CurrencySelectorListsTheOfferedCurrenciesInOrder)
{
    load(QStringLiteral("property int chosen: -1\n"
                        "CurrencyFilterSelector { x: 200; width: 200; currencies: [4, 3, 6];"
                        " selected: 4; onChanged: c => root.chosen = c }\n"));
    tap("filterDropdownButton");
    ASSERT_NE(findInWindow("filterMenu"), nullptr);
    EXPECT_EQ(entriesShown(), 3);
    // Entries are numbered by their place in currencies, not by the currency: entry 2 is the third
    // one offered, which is 6.
    tap(findInWindow("filterEntry_2"));
    EXPECT_EQ(rootProperty("chosen").toInt(), 6) << "EUR";
    EXPECT_FALSE(isShown("filterRemoveButton"));
}

TEST_F(StepperAndFiltersTest, NavigationBarButtonsFollowTheStep)
{
    load(QStringLiteral("property alias bar: bar\n"
                        "StepperNavigationBar { id: bar; width: 400; isFirstStep: true }\n"));
    // The alias gives the test the bar itself, so its step can be changed in place and the buttons
    // have to follow without a new load.
    QObject *bar = rootProperty("bar").value<QObject *>();
    EXPECT_FALSE(isShown("previousStepButton"));
    QQuickItem *next = find("nextStepButton");
    EXPECT_DOUBLE_EQ(next->width(), 400) << "the next button takes the whole row";
    EXPECT_EQ(next->property("key").toString(), "continue");
    bar->setProperty("isFirstStep", false);
    bar->setProperty("isLastStep", true);
    EXPECT_EQ(find("previousStepButton")->property("key").toString(), "previous");
    EXPECT_EQ(find("nextStepButton")->property("key").toString(), "complete");
    // On the last step the previous button is back, and the next button has less than half of the
    // 400 instead of all of it.
    EXPECT_LT(find("nextStepButton")->width(), 200);
}

TEST_F(StepperAndFiltersTest, NavigationBarCancelConfirmedClosesThePage)
{
    navigator().setRoutes({{"/home", {}}, {"/form", {}}}, {"/error", {}});
    navigator().pushNamedAndRemoveAll("/home");
    navigator().pushNamed("/form");
    load(QStringLiteral("StepperNavigationBar { width: 400 }\n"));
    tap("stepperCancelButton");
    // Cancel only asks; the page closes after the confirmation. The dialog must have settled
    // before its button is tapped, and the count shows that just one modal is open.
    settle();
    ASSERT_EQ(serviceLocator().get<ModalStack>().count(), 1);
    tap("confirmDialogOk");
    EXPECT_EQ(navigator().stackNames(), QStringList {"/home"});
}

TEST_F(StepperAndFiltersTest, ProgressHeaderMarksOnlyEarlierDoneSteps)
{
    load(QStringLiteral("StepperProgressHeader { width: 450; currentIndex: 2;"
                        " titles: [\"a\", \"b\", \"c\", \"d\"]; doneSteps: [0, 3] }\n"));
    // Step 1 lies before the current one but isn't in doneSteps, so it is idle. Step 3 is in
    // doneSteps but comes after step 2, the current one, so it is idle too.
    const char *expected[] = {"done", "idle", "current", "idle"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(find(QStringLiteral("stepDot_%1").arg(i))->property("dotState").toString(),
                  expected[i])
            << "step " << i;
}

// The steps are given as components, and only the current one, here the first, is on screen.
// hasAction is changed on the living body, so the button has to appear without a new load.
TEST_F(StepperAndFiltersTest, StepperBodyShowsTheActionButtonOnlyForAStepWithAnAction)
{
    load(QStringLiteral("property alias body: body\n"
                        "StepperBody { id: body; width: 400; height: 400; hasAction: false;"
                        " steps: [a, b] }\n"
                        "Component { id: a; Item { objectName: \"first\" } }\n"
                        "Component { id: b; Item { objectName: \"second\" } }\n"));
    EXPECT_FALSE(isShown("stepActionButton"));
    EXPECT_TRUE(isShown("first"));
    EXPECT_FALSE(isShown("second"));
    rootProperty("body").value<QObject *>()->setProperty("hasAction", true);
    EXPECT_TRUE(isShown("stepActionButton"));
}

TEST_F(StepperAndFiltersTest, CurrencyRateSheetShowsTheGivenCurrencyAndInverseRates)
{
    load(QStringLiteral(
        "property var picked: null\n"
        "CurrencyRateSheet { width: 450; height: 600; currencyId: 840; inverse: true;"
        " rates: [{ currencyId: 978, currencyCode: \"EUR\", forexSelling: 45 },"
        "         { currencyId: 840, currencyCode: \"USD\", forexSelling: 40 }];"
        " onSelect: rate => root.picked = rate.currencyCode }\n"));
    EXPECT_FALSE(isShown("rateRow_EUR"));
    QQuickItem *usd = find("rateRow_USD");
    ASSERT_NE(usd, nullptr);
    // The inverse of 40 is 1 / 40 = 0.025, shown with four decimals and a decimal comma. EUR has a
    // rate too, but its id is not the given currencyId, so it gets no row.
    EXPECT_EQ(findIn(usd, "rateAmount")->property("text").toString(), "0,0250");
    tap(usd);
    EXPECT_EQ(rootProperty("picked").toString(), "USD");
}

TEST_F(StepperAndFiltersTest, CurrencyCheckerSheetRunsEachAction)
{
    load(QStringLiteral("property string ran\n"
                        "CurrencyCheckerSheet { width: 450; currencies: [4, 3];"
                        " allCurrenciesAction: () => root.ran += \"all \";"
                        " selectedCurrencyAction: () => root.ran += \"selected\" }\n"));
    tap("allCurrenciesButton");
    // Without this wait the second tap could fall into the throttle window of the first. Both
    // actions append to ran, so the final text proves that each ran once and in this order.
    passThrottles();
    tap("selectedCurrencyButton");
    EXPECT_EQ(rootProperty("ran").toString(), "all selected");
}
