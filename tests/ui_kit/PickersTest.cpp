/*
 * Tests the pickers behind a drop-down field and the date-time picker by loading small QML
 * snippets and using them as a user would; the first two tests call the matching function
 * directly. In the drop-down tests the snippet's root gathers what the field reports in the list
 * chosen, so each load starts from an empty record. A test then opens the picker by tap or key and
 * compares chosen, the rows or entries on screen and the number of open modals. Input and geometry
 * checks mostly follow settle(), and a picker left open is closed through ModalStack before
 * another snippet is loaded.
 */
#include "tests/ui_kit/KitQmlFixture.h"
#include "ui_kit/lists/ListSearchModel.h"

#include <QFont>
#include <QWheelEvent>

#include <cmath>

using namespace brantel;
using namespace std::chrono_literals;

// The result holds positions in labels, in list order, and a match may stand anywhere in the
// label. "AN" is found in Ankara (1) and Antalya (4) in spite of its capitals, an empty query
// keeps every position, and a query found nowhere gives an empty list.
TEST(ListSearchModelTest, KeepsMatchesInOrderWithUnicodeLowerCasing)
{
    struct Case
    {
        const char *query;
        QList<int> expected;
    };
    const QStringList labels {"İzmir", "Ankara", "Isparta", "ığdır", "Antalya"};
    const Case cases[] = {
        {"AN", {1, 4}}, {"", {0, 1, 2, 3, 4}}, {"is", {2}}, {"ığ", {3}}, {"zzz", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListSearchModel::matchingIndices(labels, QString::fromUtf8(c.query)), c.expected)
            << c.query;
}

// İ, I, ı and i all count as one letter. Case mapping alone can't give this: Unicode's full lower
// case of İ is an i followed by a combining dot, which would keep "izmir" from matching "İzmir".
TEST(ListSearchModelTest, TakesTheDottedAndDotlessIAsOneLetter)
{
    struct Case
    {
        const char *query;
        QList<int> expected;
    };
    const QStringList labels {"İzmir", "ISPARTA", "Iğdır", "istanbul", "Kırıkkale"};
    // "i" finds all five labels, Kırıkkale through its dotless ı. Only the i is folded this way:
    // "IGDIR" finds nothing, because a plain G is not the ğ of Iğdır.
    const Case cases[] = {
        {"izmir", {0}}, {"İZMİR", {0}},    {"ısparta", {1}},   {"ığdır", {2}},
        {"IGDIR", {}},  {"İstanbul", {3}}, {"KIRIKKALE", {4}}, {"i", {0, 1, 2, 3, 4}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListSearchModel::matchingIndices(labels, QString::fromUtf8(c.query)), c.expected)
            << c.query;
}

namespace {

// Both helpers serve the drop-down tests: one loads a field whose choices are recorded, the other
// reads back what its search sheet shows.
class PickersTest : public test::KitQmlFixture
{
protected:
    // items is the text of a JavaScript array and goes into the snippet as it stands, so its
    // strings need their own quotes. It must hold no place marker such as %1, since the second
    // arg() would fill that in with the threshold. A list longer than threshold opens the search
    // sheet, any other the wheel. The wait at the end keeps the test's first tap from being
    // dropped by a throttle.
    void loadDropdown(const QString &items, int threshold = 6)
    {
        load(QStringLiteral("property var chosen: []\n"
                            "DropdownField { objectName: \"cityField\"; width: 400;"
                            " labelKey: \"city\"; items: %1; searchThreshold: %2;"
                            " onChosen: item => root.chosen = root.chosen.concat([item]) }\n")
                 .arg(items)
                 .arg(threshold));
        passThrottles();
    }
    // Gives the titles of the visible rows, or an empty list when no search list is open. The
    // result is sorted, so it tells which rows are shown but not in what order.
    QStringList shownRows()
    {
        QStringList rows;
        QQuickItem *list = find("listSearchRows");
        if (!list)
            return rows;
        QQuickItem *content = list->property("contentItem").value<QQuickItem *>();
        // The content item's children need not all be rows, and a row that exists may be hidden,
        // so both the name and the visibility are checked.
        for (QQuickItem *row : content->childItems())
            if (row->objectName().startsWith("listSearchRow_") && row->isVisible())
                rows.append(findIn(row, "cardTitle")->property("text").toString());
        // childItems() doesn't promise the order seen on screen. Sorting goes by code unit, which
        // puts "Ankara" before "İzmir", and the expected lists are written in that order.
        rows.sort();
        return rows;
    }
};

} // namespace

TEST_F(PickersTest, SearchSheetFiltersAfterTypingAndClearingShowsAll)
{
    // A threshold of 0 makes two entries enough for the search sheet.
    loadDropdown(QStringLiteral("[\"İzmir\", \"Ankara\"]"), 0);
    tap("city_input");
    ASSERT_NE(find("listSearchSheet"), nullptr);
    settle();
    // The title is built from the field's labelKey and the key list_search, and both appear here
    // as bare keys.
    EXPECT_EQ(find("listSearchTitle")->property("text").toString(), "city list_search");
    EXPECT_EQ(shownRows(), (QStringList {"Ankara", "İzmir"}));
    find("searchInput")->forceActiveFocus();
    typeText("AN");
    EXPECT_EQ(shownRows().size(), 2) << "nothing is searched before 400 ms of quiet";
    EXPECT_TRUE(test::waitUntil([&] { return shownRows() == QStringList {"Ankara"}; }));
    tap("searchClear");
    // Clearing takes effect at once, with no quiet time to wait out, so this is compared directly
    // and not through waitUntil.
    EXPECT_EQ(shownRows(), (QStringList {"Ankara", "İzmir"}));
    // Rows are numbered from 0 in the order of the items, not in the sorted order of shownRows():
    // with the filter gone, row 1 is Ankara, the second item given.
    tap("listSearchRow_1");
    EXPECT_EQ(rootProperty("chosen").toStringList(), QStringList {"Ankara"});
    EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 0) << "a row's tap closes the sheet";
}

// With object entries, itemText supplies only the text of a row, while onChosen receives the entry
// itself. The handler can therefore read item.name, and row 3, counted from 0, gives "d". A
// missing entry would be recorded as "none" instead of raising an error in the handler.
TEST_F(PickersTest, SearchSheetReportsTheTappedObjectEntry)
{
    load(QStringLiteral(
        "property var chosen: []\n"
        "DropdownField { objectName: \"cityField\"; width: 400; labelKey: \"city\";"
        " items: [\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\"].map(n => ({ name: n }));"
        " itemText: item => item.name;"
        " onChosen: item => root.chosen = root.chosen.concat([item ? item.name : \"none\"]) }\n"));
    passThrottles();
    tap("city_input");
    ASSERT_NE(find("listSearchSheet"), nullptr);
    settle();
    tap("listSearchRow_3");
    EXPECT_EQ(rootProperty("chosen").toStringList(), QStringList {"d"});
}

// The threshold itself still belongs to the wheel: with 6, seven entries open the sheet and six do
// not. The sheet is closed before the second load so that the second tap meets no open modal.
TEST_F(PickersTest, SevenItemsGetTheSearchSheetSixTheWheel)
{
    loadDropdown(QStringLiteral("[\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\"]"));
    tap("city_input");
    EXPECT_NE(find("listSearchSheet"), nullptr);
    serviceLocator().get<ModalStack>().closeAll();
    loadDropdown(QStringLiteral("[\"a\",\"b\",\"c\",\"d\",\"e\",\"f\"]"));
    tap("city_input");
    EXPECT_NE(find("wheelPicker"), nullptr);
}

TEST_F(PickersTest, WheelArrowsReportTheCurrentEntryAndStopAtTheEnds)
{
    loadDropdown(QStringLiteral("[\"TRY\", \"USD\"]"));
    tap("city_input");
    ASSERT_NE(find("wheelPicker"), nullptr);
    settle();
    QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_TRUE(rootProperty("chosen").toList().isEmpty())
        << "up with nothing chosen yet chooses nothing";
    // The three steps go from no entry to 0, then 1, then stay on 1. The report comes with the
    // key's release and not with a change of entry, which is why the third step adds a second
    // "USD".
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(rootProperty("chosen").toStringList(), (QStringList {"TRY", "USD", "USD"}))
        << "no selected value starts before the first entry; the last one is reported again";
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 0) << "Enter closes the wheel";
}

// The wheel has two ends: the last entries are not drawn above the first, and a drag past the
// first entry stops there instead of coming round to the last.
TEST_F(PickersTest, TheWheelStopsAtItsEnds)
{
    loadDropdown(QStringLiteral("[\"TRY\", \"USD\", \"EUR\"]"));
    tap("city_input");
    ASSERT_NE(find("wheelPicker"), nullptr);
    settle();
    // An entry's own y is relative to its parent, so the positions are compared in scene
    // coordinates.
    const auto top = [&](int index) {
        QQuickItem *entry = find(QStringLiteral("wheelEntry_%1").arg(index));
        return entry ? entry->mapToScene(QPointF(0, 0)).y() : -1.0;
    };
    EXPECT_LT(top(0), top(1));
    EXPECT_LT(top(1), top(2)) << "the last entry lies below the others, not above the first";

    QQuickItem *wheel = find("wheel");
    const QPointF start = wheel->mapToScene(QPointF(wheel->width() / 2, wheel->height() / 2));
    QTest::mousePress(view.get(), Qt::LeftButton, {}, start.toPoint());
    // Twenty moves of 8 pixels, 10 ms apart, pull the wheel down by 160 pixels, towards the
    // entries before the first. Many small moves are taken as a drag, and the release falls on the
    // last point so that it adds no jump.
    for (int step = 1; step <= 20; ++step)
        QTest::mouseMove(view.get(), (start + QPointF(0, step * 8)).toPoint(), 10);
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, (start + QPointF(0, 160)).toPoint(), 10);
    // The wheel may still be rolling after the release, so its entry is read only once it has
    // stopped.
    EXPECT_TRUE(test::waitUntil([&] { return !wheel->property("moving").toBool(); }));
    settle();
    EXPECT_EQ(wheel->property("currentIndex").toInt(), 0);
    // The loop accepts no report at all as well as "TRY" reported several times; only another
    // entry fails.
    for (const QString &chosen : rootProperty("chosen").toStringList())
        EXPECT_EQ(chosen, "TRY") << "a drag before the first entry chooses no other";
}

// A field that shows its choice as text, with no selected value, opens on that entry: the wheel
// starts there, so one step down takes the entry after it.
TEST_F(PickersTest, AFieldShowingItsChoiceAsTextOpensOnIt)
{
    // In both cases a wheel that ignored the shown text would stand before the first entry and
    // report "TRY" after one step down. Since "USD" and "EUR" are expected, the start must have
    // come from the text.
    const std::pair<const char *, const char *> cases[] = {{"TRY", "USD"}, {"USD", "EUR"}};
    for (const auto &[shown, next] : cases) {
        SCOPED_TRACE(shown);
        load(QStringLiteral("property var chosen: []\n"
                            "DropdownField { objectName: \"cityField\"; width: 400;"
                            " labelKey: \"city\"; items: [\"TRY\", \"USD\", \"EUR\"];"
                            " initialValue: \"%1\";"
                            " onChosen: item => root.chosen = root.chosen.concat([item]) }\n")
                 .arg(QString::fromUtf8(shown)));
        passThrottles();
        tap("city_input");
        ASSERT_NE(find("wheelPicker"), nullptr);
        settle();
        QTest::keyClick(view.get(), Qt::Key_Down);
        EXPECT_EQ(rootProperty("chosen").toStringList(), QStringList {QString::fromUtf8(next)});
        serviceLocator().get<ModalStack>().closeAll();
    }
}

// A character typed on a picker field, where no text can go, opens its picker: the search
// sheet starts its search with it and takes the rest of the typing; the wheel starts on the
// first entry that begins with it. A shortcut opens nothing.
TEST_F(PickersTest, ACharacterTypedOnAPickerFieldOpensItsPickerWithIt)
{
    loadDropdown(QStringLiteral("[\"Ankara\", \"İzmir\", \"Kayseri\", \"Konya\", \"Bursa\","
                                " \"Adana\", \"Muğla\"]"));
    // Focus by itself must not open the picker either: the count below is still 0 after both the
    // focus and the shortcut.
    find("city_input")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 0) << "a shortcut opens nothing";
    typeText("k");
    ASSERT_NE(find("listSearchSheet"), nullptr);
    EXPECT_EQ(find("searchInput")->property("text").toString(), "k");
    // The letter that opened the sheet filters at once, without the quiet time that later typing
    // has to wait for. "k" also matches inside a word, hence Ankara.
    EXPECT_EQ(shownRows(), (QStringList {"Ankara", "Kayseri", "Konya"}));
    // The next letter goes to whichever item has the focus, so the test waits until the search box
    // has it. The text then becomes "ko", which only Konya contains.
    ASSERT_TRUE(test::waitUntil([&] { return driver.focusedName() == "searchInput"; }));
    typeText("o");
    EXPECT_TRUE(test::waitUntil([&] { return shownRows() == QStringList {"Konya"}; }))
        << shownRows().join(", ").toStdString();
    serviceLocator().get<ModalStack>().closeAll();

    loadDropdown(QStringLiteral("[\"TRY\", \"USD\", \"EUR\"]"));
    find("city_input")->forceActiveFocus(Qt::TabFocusReason);
    typeText("u");
    ASSERT_NE(find("wheelPicker"), nullptr);
    settle();
    // One step down from USD gives EUR. As "EUR" is the only choice recorded, opening the wheel
    // with a letter reported nothing by itself.
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(rootProperty("chosen").toStringList(), QStringList {"EUR"})
        << "the wheel started on USD";
}

// A wheel started with nothing chosen stands above its first entry: its middle is empty, and
// closing it untouched chooses nothing. The first step down brings the first entry there.
TEST_F(PickersTest, AnUntouchedWheelWithNothingChosenShowsNoEntryInItsMiddleAndChoosesNothing)
{
    // Measures how far an entry's middle lies below the wheel's middle, in entry heights: 0 is in
    // the middle, 1 is one place below. With entries 40 high, middles at 340 and 300 give 1.0. A
    // missing item gives -1000, which fails both checks made with it.
    const auto middleOffset = [&](int index) {
        QQuickItem *wheel = find("wheel");
        QQuickItem *entry = find(QStringLiteral("wheelEntry_%1").arg(index));
        if (!wheel || !entry)
            return -1000.0;
        const qreal entryMiddle = entry->mapToScene(QPointF(0, entry->height() / 2)).y();
        const qreal wheelMiddle = wheel->mapToScene(QPointF(0, wheel->height() / 2)).y();
        return (entryMiddle - wheelMiddle) / entry->height();
    };
    // Closing by button and by Enter must behave alike. Each round loads the field anew, so a
    // choice made in one could not show up in the other.
    for (const bool byEnter : {false, true}) {
        const char *how = byEnter ? "Enter" : "complete";
        loadDropdown(QStringLiteral("[\"Sipariş\", \"Matbu\"]"));
        tap("city_input");
        ASSERT_NE(find("wheelPicker"), nullptr);
        settle();
        EXPECT_NEAR(middleOffset(0), 1.0, 0.05) << "the first entry stands below the middle";
        EXPECT_EQ(find("wheelEntry_0")->property("font").value<QFont>().bold(), false) << how;
        if (byEnter)
            QTest::keyClick(view.get(), Qt::Key_Return);
        else
            tap("wheelComplete");
        EXPECT_TRUE(rootProperty("chosen").toStringList().isEmpty()) << how;
        EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 0) << how;
    }

    loadDropdown(QStringLiteral("[\"Sipariş\", \"Matbu\"]"));
    tap("city_input");
    settle();
    QTest::keyClick(view.get(), Qt::Key_Down);
    // The entry may take time to travel to the middle, so its place is polled, not read once.
    EXPECT_TRUE(test::waitUntil([&] { return std::abs(middleOffset(0)) < 0.05; }))
        << middleOffset(0);
    QTest::keyClick(view.get(), Qt::Key_Down);
    tap("wheelComplete");
    EXPECT_EQ(rootProperty("chosen").toStringList(), (QStringList {"Sipariş", "Matbu"}))
        << "closing adds no further choice";
}

// The mouse wheel's notches move as the arrows do: up from nothing chosen chooses nothing, down
// brings the first entry, and each further notch the next one.
TEST_F(PickersTest, AWheelNotchFromNothingChosenMovesAsTheArrowDoes)
{
    loadDropdown(QStringLiteral("[\"Sipariş\", \"Matbu\"]"));
    tap("city_input");
    ASSERT_NE(find("wheelPicker"), nullptr);
    settle();
    // Sends one wheel event at the middle of the wheel. The angle is in eighths of a degree, so
    // 120 is the usual 15 degree notch and a positive value turns up. With no pixel delta and no
    // scroll phase it looks like a plain mouse and not a touchpad. The settle() lets one notch
    // finish before the next.
    const auto notch = [this](int angle) {
        QQuickItem *wheel = find("wheel");
        const QPointF at = wheel->mapToScene(QPointF(wheel->width() / 2, wheel->height() / 2));
        QWheelEvent event(at, view->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(view.get(), &event);
        settle();
    };
    notch(120);
    EXPECT_TRUE(rootProperty("chosen").toStringList().isEmpty()) << "a notch up chose";
    notch(-120);
    EXPECT_EQ(rootProperty("chosen").toStringList(), QStringList {"Sipariş"});
    notch(-120);
    EXPECT_EQ(rootProperty("chosen").toStringList(), (QStringList {"Sipariş", "Matbu"}));
}

// Every key release reports the current entry, not only the arrows'; with nothing chosen there
// is nothing to report.
TEST_F(PickersTest, EveryKeyReleaseOnTheWheelReportsItsCurrentEntry)
{
    load(QStringLiteral("property var chosen: []\n"
                        "DropdownField { objectName: \"cityField\"; width: 400;"
                        " labelKey: \"city\"; items: [\"TRY\", \"USD\", \"EUR\"];"
                        " initialValue: \"USD\";"
                        " onChosen: item => root.chosen = root.chosen.concat([item]) }\n"));
    passThrottles();
    tap("city_input");
    ASSERT_NE(find("wheelPicker"), nullptr);
    settle();
    // Neither Right nor Space moves the wheel, so the two releases report the same entry twice.
    QTest::keyClick(view.get(), Qt::Key_Right);
    QTest::keyClick(view.get(), Qt::Key_Space);
    EXPECT_EQ(rootProperty("chosen").toStringList(), (QStringList {"USD", "USD"}));
    serviceLocator().get<ModalStack>().closeAll();

    loadDropdown(QStringLiteral("[\"TRY\", \"USD\"]"));
    tap("city_input");
    settle();
    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_TRUE(rootProperty("chosen").toStringList().isEmpty());
}

// The time list of the date-time picker is long (a search sheet): it opens on the initial time,
// not at midnight.
TEST_F(PickersTest, TheTimeListOpensAtTheInitialTime)
{
    // JavaScript counts months from 0 and QDate from 1: the months 0 and 11 here span the whole
    // year, while the 5 below is May. pick() hands its result to a callback, and this test leaves
    // picked unread.
    load(QStringLiteral("property var picked: null\n"
                        "DateTimePicker { id: picker }\n"
                        "function ask(initial) {\n"
                        " picker.pick(\"issue_date\", new Date(2026, 0, 1), new Date(2026, 11, 31),"
                        "  initial, at => root.picked = at) }\n"));
    // A QML function with untyped parameters takes them as QVariant, so the date has to be wrapped
    // in one for the call to find it.
    QMetaObject::invokeMethod(rootItem(), "ask",
                              Q_ARG(QVariant, QDateTime(QDate(2026, 5, 14), QTime(14, 30))));
    ASSERT_NE(find("datePickerSheet"), nullptr);
    settle();
    tap("datePickerOk");
    QQuickItem *list = find("listSearchRows");
    ASSERT_NE(list, nullptr);
    settle();
    // Lists the times whose row middle lies inside the visible part of the list. isVisible() isn't
    // enough, because a list view may also keep rows just outside that part. With contentY 1000
    // and height 400, a row at 1380 that is 48 high has its middle at 1404 and is left out. The
    // local view is a rectangle and hides the fixture's window of that name.
    const auto shownTimes = [&] {
        QStringList times;
        const qreal top = list->property("contentY").toReal();
        const QRectF view(0, top, list->width(), list->height());
        QQuickItem *content = list->property("contentItem").value<QQuickItem *>();
        for (QQuickItem *row : content->childItems())
            if (row->objectName().startsWith("listSearchRow_") && row->isVisible()
                && view.contains(QPointF(1, row->y() + row->height() / 2)))
                times.append(findIn(row, "cardTitle")->property("text").toString());
        times.sort();
        return times;
    };
    const QStringList shown = shownTimes();
    EXPECT_TRUE(shown.contains("14:30")) << shown.join(", ").toStdString();
    EXPECT_FALSE(shown.contains("00:00")) << shown.join(", ").toStdString();
}

// No entries is not above the threshold, so the wheel opens. Its one entry is a placeholder with
// the key no_data_found, and completing the wheel on it must not report that as a choice.
TEST_F(PickersTest, EmptyListWheelChoosesNothing)
{
    loadDropdown(QStringLiteral("[]"));
    tap("city_input");
    QQuickItem *entry = find("wheelEntry_0");
    ASSERT_NE(entry, nullptr);
    settle();
    EXPECT_EQ(entry->property("text").toString(), "no_data_found");
    tap("wheelComplete");
    EXPECT_TRUE(rootProperty("chosen").toList().isEmpty());
}
