/*
 * Checks shared page elements at two levels: plain functions for word segments and date ranges are
 * called directly, and QML elements are built from source strings inside each test. The QML tests
 * load a snippet, look items up by object name, act through taps, keys or shared services, and
 * then read properties or scene geometry. State such as the user, company, notifications and
 * currencies lives in service objects that the loaded elements follow, so a test can change it
 * after loading. Movement and layout take time, so a test has to wait for an item to come to rest
 * before measuring it.
 */
#include "platform/KitLocale.h"
#include "tests/ui_kit/KitQmlFixture.h"
#include "ui_kit/TopBarSources.h"
#include "ui_kit/format/CurrencySymbols.h"
#include "ui_kit/format/WordSegments.h"
#include "ui_kit/forms/DateRangePicking.h"
#include "ui_kit/forms/FormHelper.h"

#include <QColor>
#include <QElapsedTimer>

using namespace brantel;
using namespace std::chrono_literals;

// Each word carries a trailing blank, the last one included, so joining segments is plain
// concatenation: with no bold word, "a b c" becomes the single segment "a b c ". A change of
// boldness starts a new segment, which gives three when just the middle word is bold.
TEST(WordSegments, JoinsNeighbouringWordsOfTheSameBoldness)
{
    const auto onlyB = [](const QString &word) { return word == u"b"; };
    EXPECT_EQ(wordSegments("a b c", onlyB),
              (QList<TextSegment> {{"a ", false}, {"b ", true}, {"c ", false}}));
    EXPECT_EQ(wordSegments("a b c", [](const QString &) { return false; }),
              (QList<TextSegment> {{"a b c ", false}}));
    EXPECT_EQ(wordSegments("b", onlyB), (QList<TextSegment> {{"b ", true}}));
}

// Without a span, the other end is kept if it has a date and otherwise takes the picked one. With
// a span, the other end is computed from the pick, even when it already held a date.
TEST(DateRangePicking, APickFillsOrMovesTheOtherEnd)
{
    struct Case
    {
        const char *name;
        DateRangeTexts before;
        bool pickStart;
        QDate picked;
        // Days between the two ends, not the number of days covered: 5 March plus 6 gives 11
        // March, a range of seven calendar days. Picking 11 March as the end with the same span
        // replaces a start of 1 January by 5 March. No value means the length is free.
        std::optional<int> span;
        DateRangeTexts after;
    };
    const QDate march5(2024, 3, 5);
    const QDate march11(2024, 3, 11);
    const Case cases[] = {
        {"empty, start picked", {}, true, march5, {}, {"2024-03-05", "2024-03-05"}},
        {"start picked, end kept",
         {"", "2024-04-01"},
         true,
         march5,
         {},
         {"2024-03-05", "2024-04-01"}},
        {"start picked with span", {}, true, march5, 6, {"2024-03-05", "2024-03-11"}},
        {"end picked with span",
         {"2024-01-01", ""},
         false,
         march11,
         6,
         {"2024-03-05", "2024-03-11"}},
        {"empty, end picked", {}, false, march11, {}, {"2024-03-11", "2024-03-11"}},
    };
    for (const Case &c : cases) {
        // The flag chooses which function gets the same three arguments, so one table covers both
        // directions.
        const DateRangeTexts after = c.pickStart ? pickStartDate(c.before, c.picked, c.span)
                                                 : pickEndDate(c.before, c.picked, c.span);
        // The case name and both resulting texts go into the message, since one assertion serves
        // the whole table.
        EXPECT_EQ(after, c.after) << c.name << ": " << after.start.toStdString() << " "
                                  << after.end.toStdString();
    }
}

TEST(DateRangePicking, PickersNeverOfferDatesAfterTodayOrAfterTheChosenEnd)
{
    const QDate today(2024, 6, 15);
    // An end is already chosen here, and it lies before today, so it becomes the latest start on
    // offer. The missing lower limit falls back to 1 January 2022; the later check passes a limit
    // of 1 July 2023 and gets that back instead.
    const auto start = startPickerBounds({"", "2024-05-01"}, std::nullopt, today);
    EXPECT_EQ(start.earliest, QDate(2022, 1, 1));
    EXPECT_EQ(start.latest, QDate(2024, 5, 1));
    EXPECT_EQ(start.initial, today);
    // The end picker mirrors this: the chosen start is its lower bound and today its upper one.
    const auto end = endPickerBounds({"2024-02-10", ""}, today);
    EXPECT_EQ(end.earliest, QDate(2024, 2, 10));
    EXPECT_EQ(end.latest, today);
    EXPECT_EQ(startPickerBounds({}, QDate(2023, 7, 1), today).earliest, QDate(2023, 7, 1));
    // Unreadable text gives no value at all, so callers test the optional and not the validity of
    // a date.
    EXPECT_EQ(parseDateText("not a date"), std::nullopt);
}

namespace {

// Adds a small route table and access to the top bar's data to the common QML fixture. Tests that
// need neither still use it for loading, finding and tapping.
class PageElementsTest : public test::KitQmlFixture
{
protected:
    void SetUp() override
    {
        KitQmlFixture::SetUp();
        // The routes have no content, because the tests look at nothing but the name of the
        // current route. A route that an element navigates to in a test has to be listed here.
        navigator().setRoutes({{"/home", {}}, {"/notifications-list", {}}, {"/user-settings", {}}},
                              {"/error", {}});
        // Starting from a known route is what makes the later change to the notifications route
        // meaningful.
        navigator().pushNamedAndRemoveAll("/home");
    }
    void TearDown() override { KitQmlFixture::TearDown(); }
    // Returns the shared instance, not a copy: what a test sets here reaches a top bar that is
    // already loaded.
    TopBarSources &sources() { return serviceLocator().get<TopBarSources>(); }
};

} // namespace

TEST_F(PageElementsTest, TopBarTitleIsTheCompanyOrElseTheUser)
{
    // The bar gets no title of its own, so the text has to come from the user and company data.
    load(QStringLiteral("AppTopBar { width: 450 }\n"));
    // The same item is read after every change below, which also proves that the text follows the
    // data without a reload.
    QQuickItem *title = find("topBarTitle");
    sources().setUser("Ada", "Yılmaz");
    EXPECT_EQ(title->property("text").toString(), "Ada Yılmaz");
    // A company with a null name falls back to the user's full name instead of leaving the title
    // blank.
    sources().setCurrentCompany(QString());
    EXPECT_EQ(title->property("text").toString(), "Ada Yılmaz") << "a company without a name";
    sources().setCurrentCompany(QStringLiteral("Güneş Yapı"));
    EXPECT_EQ(title->property("text").toString(), "Güneş Yapı");
}

// Reached by Tab, the back button's ring stands clear of the title beside it.
TEST_F(PageElementsTest, TheBackButtonsFocusRingKeepsClearOfTheTitle)
{
    load(QStringLiteral("AppTopBar { width: 450; title: \"Cari Listesi\" }\n"));
    QQuickItem *back = find("topBarBack");
    QQuickItem *title = find("topBarTitle");
    ASSERT_TRUE(back && title);
    // Focus has to arrive by key, because the ring is expected for keyboard focus; the call
    // presses Tab until the named item has it.
    ASSERT_TRUE(driver.pressUntilFocused(Qt::Key_Tab, "topBarBack"));
    QQuickItem *ring = findIn(back, "focusRing");
    ASSERT_TRUE(ring && ring->isVisible());
    // The button fades in while it slides, so full opacity serves as the sign that it has arrived.
    // Measured earlier, the gap would belong to a position on the way.
    ASSERT_TRUE(test::waitUntil([&] { return back->opacity() == 1; })) << "the button slid in";
    // Left edge of the title minus right edge of the ring. Both are mapped to the scene because
    // the items have different parents; an overlap would give a negative gap.
    const qreal gap
        = title->mapToScene(QPointF(0, 0)).x() - ring->mapRectToScene(ring->boundingRect()).right();
    EXPECT_GE(gap, 4) << "the ring touches the title";
}

TEST_F(PageElementsTest, TopBarShowsTheTitleForASingleCompanyEvenInSwitchMode)
{
    // Set before loading, so the bar is first built for one company. Raising the count to 2 later
    // has to swap the two items in the same bar.
    sources().setCompanyCount(1);
    load(QStringLiteral("AppTopBar { width: 450; title: \"x\"; companySwitchTitle: true;"
                        " companySwitch: Component { Item { objectName: \"switcher\";"
                        " implicitWidth: 180; implicitHeight: 30 } } }\n"));
    EXPECT_TRUE(isShown("topBarTitle"));
    EXPECT_FALSE(isShown("switcher"));
    sources().setCompanyCount(2);
    EXPECT_TRUE(isShown("switcher"));
    EXPECT_FALSE(isShown("topBarTitle"));

    // The switch keeps its own size, level with the bell, not stretched over the bar.
    QQuickItem *switcher = find("switcher");
    // Scene rectangles make the switch and the bar comparable, although one is nested in the
    // other.
    const QRectF box = switcher->mapRectToScene(switcher->boundingRect());
    const QRectF bar = find("appTopBar")->mapRectToScene(find("appTopBar")->boundingRect());
    EXPECT_EQ(box.size(), QSizeF(180, 30));
    // One pixel of tolerance leaves room for rounding when a 30 high item is centred in the bar.
    EXPECT_NEAR(box.center().y(), bar.center().y(), 1);
}

TEST_F(PageElementsTest, BellBadgeCountsUnreadAndThePressNavigatesAtOnce)
{
    int loads = 0;
    // The loader captures a local variable, so it must not be called once this test body has
    // ended. The count of 1 after the tap also shows that building the bar and setting the list
    // did not call it.
    sources().setNotificationsLoader([&loads] { ++loads; });
    load(QStringLiteral("AppTopBar { width: 450; showNotifications: true }\n"));
    // Each entry is a read flag, so two true values mean nothing is unread and the badge stays
    // hidden.
    sources().setNotifications({true, true});
    EXPECT_FALSE(isShown("notificationBadge"));
    // One read, one without a flag and one unread: the last two count, which makes 2.
    sources().setNotifications({true, std::nullopt, false});
    ASSERT_TRUE(isShown("notificationBadge")) << "a missing read flag counts as unread";
    EXPECT_EQ(find("notificationBadgeText")->property("text").toString(), "2");
    // It slides in from above its place, for half a second: it still moves 150 ms in, however
    // late a busy machine draws it (a slide ends no sooner than its length).
    const auto badgeTop = [this] { return find("notificationBadge")->mapToScene({0, 0}).y(); };
    // Taken as soon as the badge is known to be shown, while it is still near the start of its
    // slide. Any work added before this line would use up part of the movement.
    const qreal first = badgeTop();
    QElapsedTimer clock;
    clock.start();
    qreal seen = first;
    // Stays at -1 if no movement is ever seen, which makes the check against 150 fail.
    qint64 lastMoved = -1;
    // Samples the position and notes the time of the latest change, so after many samples the
    // value tells when movement was last observed.
    const auto watch = [&] {
        if (badgeTop() != seen) {
            seen = badgeTop();
            lastMoved = clock.elapsed();
        }
    };
    // Used for its repeated polling, not its result: each poll takes a sample, and 600 ms outlasts
    // the half second slide.
    test::waitUntil([&] {
        watch();
        return clock.elapsed() >= 600;
    });
    ASSERT_TRUE(test::PageDriver::waitAtRest(find("notificationBadge")));
    // One more sample after the badge has come to rest. On a slow machine the last step may come
    // after the polling has ended, and this still records it.
    watch();
    const qreal rest = badgeTop();
    // Scene y grows downwards, so a smaller first value means the badge started higher up.
    EXPECT_LT(first, rest);
    EXPECT_GE(lastMoved, 150) << "still on its way after 150 ms";
    tap("topBarBell");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(navigator().currentRoute(), "/notifications-list");
}

TEST_F(PageElementsTest, AddButtonWithoutACompanyAsksForOneUnlessUsableWithoutIt)
{
    // The first button keeps its default object name and the second gets its own, so each can be
    // tapped by name. Both raise the same counter, which shows whether an action ran.
    load(QStringLiteral(
        "property int added: 0\n"
        "AddActionButton { id: plain; label: \"add\"; onPressed: () => root.added++ }\n"
        "AddActionButton { objectName: \"free\"; y: 100; label: \"add\";"
        " usableWithoutCompany: true; onPressed: () => root.added++ }\n"));
    tap("addActionButton");
    // With no company set, the tap is answered by a message and the action does not run.
    EXPECT_EQ(rootProperty("added").toInt(), 0);
    EXPECT_EQ(snackbars().message(), "create_a_company");
    tap("free");
    EXPECT_EQ(rootProperty("added").toInt(), 1);
    sources().setCurrentCompany(QStringLiteral("Güneş Yapı"));
    snackbars().closeAll(); // the hint lies over the button once it has slid in
    tap("addActionButton");
    // The count goes from 1 to 2: the button that refused before now runs its action, without
    // being rebuilt.
    EXPECT_EQ(rootProperty("added").toInt(), 2);
}

// A list page's first load waits half a second. A page covered by another one in that time is
// still in the stack and loads; a page taken off the stack in that time never does, even while
// it waits to be deleted.
TEST_F(PageElementsTest, AListPageTakenOffTheStackBeforeItsFirstLoadNeverLoads)
{
    // Immediate operations put pages on and off the stack without a transition, so the times below
    // measure the page's own delay and not an animation.
    load(QStringLiteral("property int loads: 0\n"
                        "Component { id: listPage\n"
                        " ListPageScaffold { onFirstLoad: root.loads++ } }\n"
                        "Component { id: otherPage\n Item {} }\n"
                        "StackView { id: stack; objectName: \"stack\"; anchors.fill: parent }\n"
                        "function pushList() { stack.push(listPage, {}, StackView.Immediate) }\n"
                        "function pushOther() { stack.push(otherPage, {}, StackView.Immediate) }\n"
                        "function pop() { stack.pop(StackView.Immediate) }\n"));
    // An assertion that fails in here leaves the lambda alone; the test itself goes on with its
    // next line.
    const auto call = [this](const char *function) {
        ASSERT_TRUE(QMetaObject::invokeMethod(rootItem(), function));
    };
    call("pushList");
    call("pushOther");
    // The list page is covered right after being pushed, so a count of 1 proves that a covered
    // page still does its first load.
    ASSERT_TRUE(test::waitUntil([&] { return rootProperty("loads").toInt() == 1; }))
        << "a covered page never loaded";
    call("pop");
    call("pop");
    // StackView's pop leaves the bottom page in place, so this second list page lies above the
    // first. That is what allows the pop below to take it off.
    call("pushList");
    // Taken off 100 ms in, before its half second is over.
    test::spinThen(100ms, [&] { call("pop"); });
    // Together with the 100 ms before it this makes 700 ms since the push, well past the half
    // second in which a load would have come.
    test::spinFor(600ms);
    // The single load is that of the first page. Uncovering that page again has not made it load a
    // second time either.
    EXPECT_EQ(rootProperty("loads").toInt(), 1) << "a page taken off the stack loaded";
}

// A list under a page's add button ends with room for the button: scrolled to its end, the
// last row lies clear of it. Without the button there is no room.
TEST_F(PageElementsTest, AListUnderTheAddButtonEndsClearOfIt)
{
    // The handler depends on a root property, so the test can take the button away from a live
    // page. Thirty rows of 56 are 1680 high, more than the 750 high page, so the list really
    // scrolls.
    load(QStringLiteral(
        "property bool adds: true\n"
        "ListPageScaffold { width: 450; height: 750; addLabel: \"new\";"
        " onAdd: root.adds ? () => {} : null\n"
        " PagedListView { objectName: \"rows\"; anchors.fill: parent; model: 30\n"
        "  delegate: Rectangle { required property int index; objectName: \"row_\" + index;"
        "   width: 450; height: 56 } } }\n"));
    auto *list = find("rows");
    QQuickItem *button = find("addActionButton");
    ASSERT_TRUE(list && button);
    // As far down as a finger can scroll it.
    const auto value = [list](const char *name) { return list->property(name).toReal(); };
    // The bottom margin is part of how far the list can move. Without it the position would stop
    // short by exactly the room under test, and the last row could lie under the button.
    list->setProperty("contentY",
                      value("originY") + value("contentHeight") + value("bottomMargin")
                          - value("height"));
    // Looked up after scrolling, because a QML list builds its rows near the visible part and the
    // last one may not exist before.
    QQuickItem *last = find("row_29");
    ASSERT_NE(last, nullptr);
    const QRectF buttonBox = button->mapRectToScene(button->boundingRect());
    EXPECT_FALSE(last->mapRectToScene(last->boundingRect()).intersects(buttonBox))
        << "the last row ends under the add button";
    // This turns the handler into null, which stands for a page without an add action; the list
    // has to give the margin back.
    rootItem()->setProperty("adds", false);
    EXPECT_EQ(list->property("bottomMargin").toReal(), 0) << "no button, no room";
}

// In a wide window the page column leaves room beside it: the add button stands there, so at
// rest or scrolled to the end it covers no row's amount, and the list keeps no room for it.
// Narrowed again, the button is back in the column's corner, whole.
TEST_F(PageElementsTest, InAWideWindowTheAddButtonCoversNoRowsAmount)
{
    // The page takes the smaller of the window's width and the column's maximum, and is centred.
    // In a window wider than the maximum, this leaves free space on both sides.
    load(QStringLiteral(
        "ListPageScaffold { objectName: \"page\"; width: Math.min(root.width, "
        "AppTheme.pageColumnMaxWidth); height: root.height;"
        " anchors.horizontalCenter: parent.horizontalCenter; addLabel: \"new\"; onAdd: () => {}\n"
        " PagedListView { id: rows; objectName: \"rows\"; anchors.fill: parent; model: 30\n"
        "  delegate: Item { required property int index; width: rows.width; height: 56\n"
        "   Text { objectName: \"amount_\" + parent.index; anchors.right: parent.right;"
        " anchors.rightMargin: 16; text: \"1.234,56 TL\" } } } }\n"));
    // Makes the root item follow the window, so that resizing the view below also resizes the
    // page.
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    auto *list = find("rows");
    QQuickItem *button = find("addActionButton");
    QQuickItem *page = find("page");
    ASSERT_TRUE(list && button && page);
    const auto value = [list](const char *name) { return list->property(name).toReal(); };
    const QSize wide(1440, 900);
    // Wide comes first, so the narrow round also checks that the button returns from its place
    // beside the column.
    for (const QSize size : {wide, QSize(450, 750)}) {
        SCOPED_TRACE(size.width());
        view->resize(size);
        // The root takes its new width some time after the resize call. The events processed next
        // let dependent positions follow before they are measured.
        ASSERT_TRUE(test::waitUntil([&] { return rootItem()->width() == size.width(); }));
        QCoreApplication::processEvents();
        const QRectF buttonBox = button->mapRectToScene(button->boundingRect());
        // Comparing with the implicit width catches a button squeezed into too little space, which
        // could still pass the check for lying inside the window.
        EXPECT_NEAR(buttonBox.width(), button->implicitWidth(), 0.5) << "the button is whole";
        EXPECT_TRUE(QRectF(QPointF(0, 0), size).contains(buttonBox)) << "and in the window";
        // In the narrow window the button does lie over the list, so the margin must be there and
        // the row by row check does not apply.
        if (size != wide) {
            EXPECT_TRUE(page->mapRectToScene(page->boundingRect()).contains(buttonBox))
                << "in the column's corner";
            EXPECT_GT(value("bottomMargin"), 0) << "over the list, which keeps room for it";
            continue;
        }
        // Here the margin must be exactly 0: room kept for a button that stands elsewhere would
        // leave a gap under the last row.
        EXPECT_EQ(value("bottomMargin"), 0) << "the button is not over the list";
        for (const bool atEnd : {false, true}) {
            SCOPED_TRACE(atEnd ? "scrolled to the end" : "at rest");
            if (atEnd)
                list->setProperty("contentY",
                                  value("originY") + value("contentHeight") + value("bottomMargin")
                                      - value("height"));
            int rowsSeen = 0;
            for (int index = 0; index < 30; ++index) {
                QQuickItem *amount = findIn(rootItem(), QStringLiteral("amount_%1").arg(index));
                // Rows far from the visible part have no item, so a missing one is skipped and not
                // counted as an error.
                if (!amount)
                    continue;
                ++rowsSeen;
                EXPECT_FALSE(amount->mapRectToScene(amount->boundingRect()).intersects(buttonBox))
                    << "row " << index << "'s amount lies under the add button";
            }
            // Guards against passing with nothing checked. A list 900 high fits about sixteen rows
            // of 56, so more than ten have to be found in either position.
            EXPECT_GT(rowsSeen, 10);
        }
    }
}

TEST_F(PageElementsTest, RequiredFieldsFormSavesOnlyAValidForm)
{
    // The save handler counts calls, so the test can tell a refused tap from one that went
    // through. The single field is required and starts empty, which makes the form invalid at
    // first.
    load(QStringLiteral(
        "property int saves: 0\n"
        "FormHelper { id: helper }\n"
        "RequiredFieldsForm { width: 450; height: 700; form: helper;"
        " onSave: root.saves++\n"
        " AppForm { helper: helper; width: 400\n"
        "  AppTextField { width: 400; labelKey: \"name\"; validator: Rules.required() } } }\n"));
    tap("saveButton");
    EXPECT_EQ(rootProperty("saves").toInt(), 0);
    EXPECT_EQ(snackbars().message(), "required_fields_error");
    EXPECT_EQ(snackbars().title(), "info_title") << "missing fields are an information message";
    EXPECT_EQ(snackbars().background(), QColor("#FF8F00"));
    snackbars().closeAll(); // once it has slid in, the message lies over the field
    tap("name_input");
    typeText("Ada");
    passThrottles();
    tap("saveButton");
    // The same button and form now save once; filling the field was enough, with no reset of the
    // earlier error.
    EXPECT_EQ(rootProperty("saves").toInt(), 1);
}

TEST_F(PageElementsTest, DateFieldsOpenThePickerAndFillBothEndsFromOnePick)
{
    // The alias makes the item readable as a property of the root, since QML ids cannot be reached
    // from C++.
    load(QStringLiteral("property alias fields: fields\n"
                        "DateRangeFields { id: fields; width: 420 }\n"));
    tap("start_date_input");
    settle();
    QQuickItem *sheet = find("datePickerSheet");
    ASSERT_NE(sheet, nullptr);
    // No end is chosen yet, so the start picker is limited by today.
    EXPECT_EQ(sheet->property("latest").toDate(), QDate::currentDate());
    // Confirmed without touching a day, so the picker hands over the day it opened on, which is
    // today.
    tap("datePickerOk");
    QObject *fields = rootProperty("fields").value<QObject *>();
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // Both ends get the date, as in the table case where an empty range has its start picked.
    EXPECT_EQ(fields->property("startText").toString(), today);
    EXPECT_EQ(fields->property("endText").toString(), today);
    // The text on screen is checked as well as the value behind it.
    EXPECT_EQ(find("end_date_input")->property("text").toString(), today);
}

TEST_F(PageElementsTest, TheDatePickerLaysItsDaysOutAndATapChoosesOne)
{
    load(QStringLiteral("property alias fields: fields\n"
                        "DateRangeFields { id: fields; width: 420 }\n"));
    tap("start_date_input");
    settle();
    // The first of the month exists in every month and is never after today, so it can always be
    // chosen. The second may still lie in the future, so it is measured but not tapped.
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    QQuickItem *day = find("day_" + first.toString("yyyy-MM-dd"));
    QQuickItem *next = find("day_" + first.addDays(1).toString("yyyy-MM-dd"));
    ASSERT_NE(day, nullptr);
    ASSERT_NE(next, nullptr);
    // A layout that fails to size its cells would leave them at or near zero, and taps by name
    // could then miss.
    EXPECT_GT(day->width(), 20);
    EXPECT_GT(day->height(), 20);
    EXPECT_NE(day->mapToScene({0, 0}), next->mapToScene({0, 0})) << "two days share one place";
    tap("day_" + first.toString("yyyy-MM-dd"));
    // Tapping a day marks it; the fields are read after this button has confirmed the choice.
    tap("datePickerOk");
    QObject *fields = rootProperty("fields").value<QObject *>();
    EXPECT_EQ(fields->property("startText").toString(), first.toString("yyyy-MM-dd"));
}

TEST_F(PageElementsTest, TheDatePickerNamesItsMonthAndWeekdaysInTheActiveLanguage)
{
    // The locale is set before loading, so the sheet is built with it from the start.
    KitLocale::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Months count from zero in a JavaScript Date, so 11 is December: the sheet opens on 16
    // December 2026. The latest date is in December 2027, which leaves room for the step to the
    // next month.
    load(QStringLiteral("DatePickerSheet { width: 420; initial: new Date(2026, 11, 16);"
                        " earliest: new Date(2026, 0, 1); latest: new Date(2027, 11, 31) }\n"));
    EXPECT_EQ(find("shownMonth")->property("text").toString(), "Aralık 2026");
    QStringList weekdays;
    QList<QQuickItem *> names;
    // The names sit two levels down. Children without a text property give an invalid variant and
    // are passed over, so helper items among them do no harm.
    for (QQuickItem *row : find("weekdayNames")->childItems())
        for (QQuickItem *child : row->childItems())
            if (const QVariant text = child->property("text"); text.isValid()) {
                weekdays << text.toString();
                names << child;
            }
    // Must stop the test on failure, because the first and last entries are used below and an
    // empty list has neither.
    ASSERT_EQ(weekdays.size(), 7) << weekdays.join(u',').toStdString();
    EXPECT_EQ(weekdays.first(), "Pzt") << "a Turkish week starts on Monday";
    EXPECT_EQ(weekdays.last(), "Paz");
    // Centres are compared instead of left edges, because a name and a day cell may differ in
    // width.
    const auto centreX = [](QQuickItem *item) {
        return item->mapToScene({item->width() / 2, 0}).x();
    };
    // 7 December 2026 is a Monday and 13 December the Sunday of the same week, so the two checks
    // pin both outer columns of the grid.
    EXPECT_NEAR(centreX(names.first()), centreX(find("day_2026-12-07")), 1) << "over Mondays";
    EXPECT_NEAR(centreX(names.last()), centreX(find("day_2026-12-13")), 1) << "over Sundays";
    tap("nextMonth");
    // Stepping on from December also has to move the year, from 2026 to 2027.
    EXPECT_EQ(find("shownMonth")->property("text").toString(), "Ocak 2027");
    // The locale is static state that outlives this test, so it is put back for the ones that
    // follow.
    KitLocale::resetForTesting();
}

TEST_F(PageElementsTest, ImageTileWithoutAnImageShowsThePlaceholderAndNoClearIcon)
{
    load(QStringLiteral("ImagePickTile { objectName: \"empty\"; base64Image: \"\" }\n"
                        "ImagePickTile { objectName: \"broken\"; y: 150; base64Image: \"!!\" }\n"));
    // The search stays inside one tile, because both tiles use the same inner object names.
    QQuickItem *empty = find("empty");
    EXPECT_NE(findIn(empty, "imagePlaceholder"), nullptr);
    EXPECT_EQ(findIn(empty, "imageClearButton"), nullptr);
    QQuickItem *broken = find("broken");
    // The clear button depends on there being data, not on the data being readable, so a user can
    // remove a broken image.
    EXPECT_TRUE(findIn(broken, "imageClearButton") != nullptr);
    // That the data cannot be shown may be known only after loading has been tried, so the
    // placeholder is waited for.
    EXPECT_TRUE(test::waitUntil([&] { return findIn(broken, "imagePlaceholder") != nullptr; }))
        << "an unreadable image shows the placeholder";
}

TEST_F(PageElementsTest, WordStyledTextMarksTheBoldWords)
{
    load(QStringLiteral("WordStyledText { words: \"a b c\"; isBold: w => w === \"b\" }\n"));
    const QString html = find("wordStyledText")->property("text").toString();
    // Three words with the middle one bold make three styled pieces, one of weight 700 and two of
    // 500.
    EXPECT_EQ(html.count("font-weight:700"), 1);
    EXPECT_EQ(html.count("font-weight:500"), 2);
}

// Decimals appear when the fraction is not zero: 1234.56 ends in ",56", while 1234 has none. A
// negative amount is written without a minus sign and marked by the caption, so -12.5 reads "12,50
// TL debt" unless the caption is hidden.
TEST_F(PageElementsTest, AmountTextDrawsUnitsDecimalsSymbolAndDebt)
{
    struct Case
    {
        const char *properties;
        const char *shown;
        bool decimalsShown;
        bool debtShown;
    };
    // Dots group the thousands and a comma starts the decimals. The digits are rounded to the
    // requested number, so 0.12345 with four digits ends in 1235.
    const Case cases[] = {
        {"amount: 1234.56", "1.234,56 TL", true, false},
        {"amount: 1234", "1.234 TL", false, false},
        {"amount: 0", "0 TL", false, false},
        {"amount: 2360; symbol: \"TRY\"", "2.360 TRY", false, false},
        {"amount: 2360; symbol: \"Türk Lirası\"", "2.360 Türk Lirası", false, false},
        {"amount: 2360.5; symbol: \"€\"", "2.360,50 €", true, false},
        {"amount: 7; decimalDigits: 0", "7 TL", false, false},
        {"amount: -12.5", "12,50 TL debt", true, true},
        {"amount: -12.5; hideDebt: true", "12,50 TL", true, false},
        {"amount: 0.12345; decimalDigits: 4", "0,1235 TL", true, false},
        {"amount: 5.25; symbol: \"EUR\"", "5,25 EUR", true, false},
        {"amount: -3", "3 TL debt", false, true},
    };
    for (const Case &c : cases) {
        load(QStringLiteral("AmountText { objectName: \"amount\"; %1 }\n")
                 .arg(QString::fromUtf8(c.properties)));
        // Looked up again in each round, because every case loads its own page.
        QQuickItem *amount = find("amount");
        EXPECT_EQ(amount->property("shownText").toString(), QString::fromUtf8(c.shown))
            << c.properties;
        // The symbol as drawn: the blank and what follows the units, up to the caption.
        QString symbol = QString::fromUtf8(c.shown);
        if (c.debtShown)
            symbol.chop(QStringLiteral(" debt").size());
        // Cutting at the first blank keeps symbols of several words whole: "2.360 Türk Lirası"
        // leaves " Türk Lirası". For a debt the caption has gone before, so "12,50 TL debt"
        // becomes "12,50 TL" and then " TL".
        symbol = symbol.mid(symbol.indexOf(u' '));
        EXPECT_EQ(test::PageDriver::findAnyIn(amount, "amountSymbol")->property("text").toString(),
                  symbol)
            << c.properties;
        // The decimals and the caption are expected to be hidden in some cases, so this search has
        // to return hidden items too.
        EXPECT_EQ(test::PageDriver::findAnyIn(amount, "amountDecimals")->isVisible(),
                  c.decimalsShown)
            << c.properties;
        EXPECT_EQ(test::PageDriver::findAnyIn(amount, "amountDebt")->isVisible(), c.debtShown)
            << c.properties;
    }
}

TEST_F(PageElementsTest, AmountTextTakesTheSignOfItsCurrency)
{
    auto &symbols = serviceLocator().get<CurrencySymbols>();
    // Loaded before any currency is defined, so the amounts first show their default symbol and
    // have to change when definitions arrive.
    load(QStringLiteral("AmountText { objectName: \"amount\"; amount: 3; currencyId: 36 }\n"
                        "AmountText { objectName: \"lira\"; amount: 3; currencyId: 949 }\n"));
    QQuickItem *amount = find("amount");
    EXPECT_EQ(amount->property("shownText").toString(), "3 TL") << "no definitions: the symbol";
    // The list order differs from the order of the items on the page, so a match by position
    // instead of id would show the wrong sign.
    symbols.setCurrencies({{949, QStringLiteral("₺"), QStringLiteral("TRY")},
                           {36, QStringLiteral("A$"), QStringLiteral("AUD")}});
    EXPECT_EQ(amount->property("shownText").toString(), "3 A$");
    EXPECT_EQ(find("lira")->property("shownText").toString(), "3 ₺");
    // Taking the definitions away has to bring the default back, so a sign must not be remembered
    // from an earlier lookup.
    symbols.setCurrencies({});
    EXPECT_EQ(amount->property("shownText").toString(), "3 TL");
    // A defined currency whose symbol is empty draws no symbol, not the caller's.
    symbols.setCurrencies({{36, QStringLiteral(""), QStringLiteral("AUD")}});
    EXPECT_EQ(test::PageDriver::findAnyIn(amount, "amountSymbol")->property("text").toString(),
              " ");
}

TEST_F(PageElementsTest, AmountTextWithOnTapIsATapTarget)
{
    load(QStringLiteral(
        "property int taps: 0\n"
        "AmountText { objectName: \"plain\"; amount: 1 }\n"
        "AmountText { objectName: \"tappable\"; y: 100; amount: 2; onTap: () => root.taps++;"
        " width: 300; trailing: Component { Text { objectName: \"trail\"; text: \">\" } } }\n"));
    tap("plain");
    // Without a handler the tap has no effect, and it does not reach the other amount's counter
    // either.
    EXPECT_EQ(rootProperty("taps").toInt(), 0);
    tap("tappable");
    EXPECT_EQ(rootProperty("taps").toInt(), 1);
    QQuickItem *trail = find("trail");
    // The item is 300 wide and its text short, so an x beyond 200 shows that the trailing element
    // is pushed to the far edge and does not simply follow the text.
    EXPECT_GT(trail->mapToScene({0, 0}).x(), 200) << "the trailing element stands at the end";
}

// Every tap area and press target shows the hand, one that takes no taps too; a plain amount
// is no press target and shows what lies around it.
TEST_F(PageElementsTest, OnlyAPlainAmountGivesUpTheHand)
{
    // One amount lies on a tap area and one on bare ground. Comparing them shows that a plain
    // amount sets no cursor and lets the one beneath it through.
    load(QStringLiteral(
        "Rectangle { width: 450; height: 50\n"
        " TapArea { anchors.fill: parent; onTapped: {} }\n"
        " AmountText { objectName: \"amountOnACard\"; x: 10; amount: 5 } }\n"
        "AmountText { objectName: \"plainAmount\"; y: 60; amount: 1 }\n"
        "AmountText { objectName: \"tappableAmount\"; y: 110; amount: 2; onTap: () => {} }\n"
        "PressScaleButton { objectName: \"inertPressTarget\"; y: 160; Text { text: \"x\" } }\n"
        "PressScaleButton { objectName: \"pressTarget\"; y: 210; onPressed: () => {}\n"
        " Text { text: \"x\" } }\n"
        "TapArea { objectName: \"inertTapArea\"; y: 260; width: 100; height: 40;"
        " enabled: false }\n"
        "AppButton { objectName: \"disabledButton\"; y: 310; key: \"save\"; disabled: true }\n"
        "RecordListCard { objectName: \"inertCard\"; y: 380; width: 450; title: \"Kart\";"
        " noOptions: true }\n"));
    struct Case
    {
        const char *name;
        Qt::CursorShape shown;
    };
    const Case cases[] = {
        {"plainAmount", Qt::ArrowCursor},           {"amountOnACard", Qt::PointingHandCursor},
        {"tappableAmount", Qt::PointingHandCursor}, {"inertPressTarget", Qt::PointingHandCursor},
        {"pressTarget", Qt::PointingHandCursor},    {"inertTapArea", Qt::PointingHandCursor},
        {"disabledButton", Qt::PointingHandCursor}, {"inertCard", Qt::PointingHandCursor},
    };
    for (const Case &c : cases) {
        QQuickItem *item = find(QString::fromLatin1(c.name));
        ASSERT_TRUE(item) << c.name;
        // Asks which cursor results with the pointer over the item, not which one the item
        // declares, so what lies underneath counts as well.
        EXPECT_EQ(driver.cursorOver(item), c.shown) << c.name;
    }
}

// Every completed tap, by the mouse or the keyboard, runs the action once and ends with one
// shrink to 0.8 and a return to full size.
TEST_F(PageElementsTest, APressScaleButtonShrinksAndReturnsAfterEachTap)
{
    load(QStringLiteral("property int taps: 0\n"
                        "PressScaleButton { objectName: \"pressable\"; x: 50; y: 50;"
                        " onPressed: () => root.taps++\n"
                        " Rectangle { width: 120; height: 60; color: \"gray\" } }\n"));
    // The item that holds the child and is scaled.
    QQuickItem *content = find("pressable")->childItems().value(0);
    ASSERT_NE(content, nullptr);
    // Follows the scale until the shrink has been seen and the item is back at exactly 1. Both are
    // needed, because the scale is also 1 before the animation starts. If no shrink comes within
    // two seconds, the result stays near 1 and the caller's check fails.
    const auto smallestScaleUntilRest = [&] {
        qreal smallest = content->scale();
        test::waitUntil(
            [&] {
                smallest = std::min(smallest, content->scale());
                return smallest < 0.81 && content->scale() == 1.0;
            },
            2s);
        return smallest;
    };
    tap("pressable");
    EXPECT_EQ(rootProperty("taps").toInt(), 1);
    // The limit is a little above 0.8 because polling may miss the very lowest moment of the
    // animation.
    EXPECT_LT(smallestScaleUntilRest(), 0.81) << "a click shrinks it to 0.8";
    EXPECT_EQ(content->scale(), 1.0) << "and it comes back";

    // The second round starts at full size, which the check before it has confirmed, so the shrink
    // measured next belongs to the key press.
    ASSERT_TRUE(driver.pressUntilFocused(Qt::Key_Tab, "pressable"));
    driver.pressKey(Qt::Key_Return);
    EXPECT_EQ(rootProperty("taps").toInt(), 2);
    EXPECT_LT(smallestScaleUntilRest(), 0.81) << "so does Enter";
    EXPECT_EQ(content->scale(), 1.0);
}

TEST_F(PageElementsTest, AFieldRowSharesItsWidthAmongTheFieldsShown)
{
    load(QStringLiteral("property bool third: true\n"
                        "FieldRow { width: 416; spacing: 8\n"
                        " Item { objectName: \"a\"; height: 10 }\n"
                        " Item { objectName: \"b\"; height: 10 }\n"
                        " Item { objectName: \"c\"; height: 10; visible: root.third } }\n"));
    const auto widths = [this] { return QList<qreal> {find("a")->width(), find("b")->width()}; };
    // Spacing is taken off before dividing: 416 minus two gaps of 8 leaves 400, and a third of
    // that is 133.33.
    EXPECT_EQ(widths(), (QList<qreal> {133.33333333333334, 133.33333333333334}));
    // The third field starts after two widths and two gaps.
    EXPECT_EQ(find("c")->x(), 2 * (133.33333333333334 + 8));
    rootItem()->setProperty("third", false);
    // The new layout may come after the property change, so it is waited for. Two fields share 416
    // minus one gap: 408 / 2 = 204 each.
    EXPECT_TRUE(test::waitUntil([&] {
        return widths() == QList<qreal> {204, 204};
    })) << "a hidden field gives its share to the others";
    // One width plus one gap, 204 + 8. The hidden field must not leave a gap behind.
    EXPECT_EQ(find("b")->x(), 212);
}

TEST_F(PageElementsTest, AButtonsVariantGivesItsColours)
{
    load(QStringLiteral("AppButton { objectName: \"filled\"; key: \"ok\" }\n"
                        "AppButton { objectName: \"outlined\"; key: \"cancel\";"
                        " variant: AppButton.Outlined }\n"
                        "AppButton { objectName: \"danger\"; key: \"delete\";"
                        " variant: AppButton.Danger }\n"));
    // Colours are compared as text with the alpha first, so a transparent border differs from an
    // opaque black one, and a failure prints readable values.
    const auto colours = [this](const char *name) {
        QQuickItem *button = find(QString::fromLatin1(name));
        return QStringList {button->property("background").value<QColor>().name(QColor::HexArgb),
                            button->property("labelColor").value<QColor>().name(QColor::HexArgb),
                            button->property("borderColor").value<QColor>().name(QColor::HexArgb)};
    };
    // No variant is named for this button, so these are the default colours; the border has alpha
    // 00 and is not seen.
    EXPECT_EQ(colours("filled"), (QStringList {"#ff37b08b", "#ffffffff", "#00000000"}));
    // The border's alpha of 1a is 26 of 255, about a tenth, so it shows as a faint line on the
    // white background.
    EXPECT_EQ(colours("outlined"), (QStringList {"#ffffffff", "#ff383644", "#1a070414"}));
    EXPECT_EQ(colours("danger"), (QStringList {"#ffdf4d79", "#ffffffff", "#00000000"}));
}

TEST_F(PageElementsTest, ASheetScaffoldTakesItsShareOfTheWindowAndNamesItsCancel)
{
    load(QStringLiteral(
        "property int cancels: 0\n"
        "Component { id: tall; SheetScaffold { objectName: \"tall\"; windowShare: 0.8 } }\n"
        "Component { id: kept; SheetScaffold { objectName: \"kept\"; implicitHeight: 120;"
        " cancelAction: () => root.cancels++ } }\n"
        "function open(which) { Modals.openSheet(which === 0 ? tall : kept) }\n"));
    // A QML function with an untyped parameter takes it as a QVariant, so the argument has to be
    // passed as one for the call to be found.
    QMetaObject::invokeMethod(rootItem(), "open", Q_ARG(QVariant, 0));
    QQuickItem *tall = find("tall");
    ASSERT_NE(tall, nullptr);
    // A share of 0.8 in a window 750 high gives 600.
    EXPECT_EQ(tall->implicitHeight(), 600);
    driver.pressKey(Qt::Key_Escape);
    // Closing may take a moment, so the count is polled. The stack must be empty before the next
    // sheet opens, or the last count would include this one.
    EXPECT_TRUE(test::waitUntil([] { return serviceLocator().get<ModalStack>().count() == 0; }))
        << "without a cancel of its own, Escape closes the sheet";

    QMetaObject::invokeMethod(rootItem(), "open", Q_ARG(QVariant, 1));
    ASSERT_NE(find("kept"), nullptr);
    driver.pressKey(Qt::Key_Escape);
    // The sheet's own action runs in place of the default closing. It does no more than count, so
    // the sheet stays on the stack.
    EXPECT_EQ(rootProperty("cancels").toInt(), 1);
    EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 1) << "its cancel decides";
}
