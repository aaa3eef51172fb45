/*
 * Loads small QML snippets into a window, sends key events, clicks and text to them, and checks
 * where the keyboard goes and what each key sets off. Outcomes are read back from QML: counters on
 * the loaded root or on a sheet, an item's text, the object name of the focused item. Dialogs and
 * sheets open through the shared ModalStack, so a test can compare what the top modal takes with
 * what reaches the page under it. Focus often moves after the event that causes it, so many checks
 * poll with waitUntil or call settle() first, and a check made too early would see the old focus.
 */
#include "tests/ui_kit/KitQmlFixture.h"

#include "ui_kit/KitQml.h"

#include <QColor>
#include <QQmlProperty>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// The kit's elements driven by the keyboard only, through key events sent to the window.
class KeyboardTest : public test::KitQmlFixture
{
protected:
    void SetUp() override
    {
        // The base class sets up first, as the throttle and navigator calls after it rely on the
        // fixture. The two routes give the Escape and loading overlay tests a page to step back
        // from and one to land on.
        KitQmlFixture::SetUp();
        passThrottles();
        navigator().setRoutes({{"/first", {}}, {"/second", {}}}, {"/unknown", {}});
    }

    // A form of a line, a note, a picker field and two buttons, the first one disabled; Enter in
    // the form counts saves, the picker counts its openings and the button its clicks.
    void loadForm()
    {
        // The object names used for lookup come from labelKey: "line" is found as line_input,
        // while the multiline "note" is found as note_editor. A click on the disabled button would
        // add 100 and one on the enabled button adds 1, so two proper clicks give 2 and a stray
        // one shows at once as 102. The enabled button has no throttle because a test presses it
        // twice in a row and expects both presses to count.
        load(
            QStringLiteral("property int saves: 0\n"
                           "property int picks: 0\n"
                           "property int clicks: 0\n"
                           "FormHelper { id: helper; name: \"keys\" }\n"
                           "AppForm { helper: helper; width: 400\n"
                           " mainAction: () => root.saves++\n"
                           " AppTextField { width: 400; labelKey: \"line\" }\n"
                           " AppTextField { width: 400; labelKey: \"note\"; kind: \"multiline\" }\n"
                           " AppTextField { width: 400; labelKey: \"pick\"; readOnly: true;"
                           "  onTapped: root.picks++ }\n"
                           " AppButton { objectName: \"offButton\"; key: \"off\"; disabled: true;"
                           "  onClicked: root.clicks += 100 }\n"
                           " AppButton { objectName: \"goButton\"; key: \"go\"; throttle: \"none\";"
                           "  onClicked: root.clicks++ }\n"
                           "}\n"));
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        driver.pressKey(key, modifiers);
    }
    QString focused() const { return driver.focusedName(); }
    // The name must be a property that the loaded root declares. An invalid QVariant converts to
    // 0, so with a misspelt name a check that expects 0 could pass without testing anything.
    int count(const char *name) const { return rootProperty(name).toInt(); }

    // A dialog with the given buttons; its answers are collected.
    ModalRoute *confirmDialog(bool showCancel, bool dismissible, bool confirmOnClose = false)
    {
        ConfirmDialogOptions options;
        options.confirmOnClose = confirmOnClose;
        options.titleKey = QStringLiteral("are_you_sure");
        options.showCancel = showCancel;
        // The two options are tied together: a dialog with a cancel button gets keepOpen false,
        // one without gets true. Tests therefore choose between two kinds of dialog with the
        // single showCancel argument.
        options.keepOpen = !showCancel;
        // The callback writes into the fixture through this, so it must not run once the fixture
        // is gone. A closing that reports nothing leaves the list empty, which is how tests tell
        // "no answer" from an answer of false.
        options.callback = [this](bool confirmed) { answers.append(confirmed); };
        ModalRoute *route = modals.showConfirmDialog(std::move(options), dismissible);
        // This is an EXPECT and not an ASSERT because the helper returns a value; gtest's fatal
        // assertions return without one and so compile only in void functions. The route goes back
        // to the caller, who may still change it, as the Escape test does with
        // setClosesOnBack(false).
        EXPECT_NE(find("confirmDialogOk"), nullptr);
        return route;
    }
    ModalRoute *sheet()
    {
        // This is the kit's own options sheet and it gets a title and nothing else. Tests use it
        // as a modal without an accept action, so Enter has nothing to run in it.
        ModalRoute *route = modals.showSheet(kitQmlUrl(QStringLiteral("OptionsSheet.qml")),
                                             {{QStringLiteral("titleKey"), "sheet_title"}});
        EXPECT_NE(find("optionsSheet"), nullptr);
        return route;
    }

    // This member is initialised when the fixture object is constructed, which gtest does before
    // it calls SetUp(). The locator must therefore be able to supply the stack by then. gtest
    // builds a new fixture object for each test, so answers starts empty every time.
    ModalStack &modals = serviceLocator().get<ModalStack>();
    QList<bool> answers;
};

} // namespace

TEST_F(KeyboardTest, TabWalksFieldsAndButtonsInOrderAndShiftTabWalksBack)
{
    loadForm();
    // The tap gives the walk a known start. Four Tabs then visit the note, the picker and the
    // enabled button and wrap to the line field; four Shift+Tabs go through the same stops in
    // reverse. If offButton were a stop, the third Tab would land on it and fail the comparison.
    tap("line_input");
    ASSERT_EQ(focused(), "line_input");
    const QStringList forward {"note_editor", "pick_input", "goButton", "line_input"};
    for (const QString &next : forward) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), next) << "the disabled button is no stop; the chain wraps";
    }
    const QStringList backward {"goButton", "pick_input", "note_editor", "line_input"};
    for (const QString &previous : backward) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), previous);
    }
    // A multiline editor can take Tab as text, so the right focus order alone would not show that
    // the note stayed unchanged. Both walks have passed through it by now.
    EXPECT_FALSE(find("note_editor")->property("text").toString().contains(u'\t'))
        << "Tab leaves the note instead of typing into it";
}

// A field that Tab reaches below or above what a scrolling form shows is brought into view.
// WCAG's contrast of two colours, 1 (the same) to 21 (black on white).
static double contrast(const QColor &a, const QColor &b)
{
    // Each channel is turned from its stored sRGB value into linear light and then weighted, green
    // the most. The weights add up to 1, so white gives 1 and black 0. For the grey #808080 a
    // channel is about 0.502, its linear value about 0.216, and the luminance is the same 0.216.
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger value on top makes the order of the two colours irrelevant, and the added
    // 0.05 keeps the divisor above zero for black. White against the grey #808080 gives 1.05 /
    // 0.266, about 3.9, which would pass the 3.0 asked of a focus ring below.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every stop of Tab shows that it holds the keyboard, with a ring that stands out from what lies
// under it: a light page, the primary top bar, a filled button, the floating add button.
TEST_F(KeyboardTest, EveryButtonTabReachesShowsItsFocusRing)
{
    load(QStringLiteral(
        "Column { width: 400; spacing: 8\n"
        " AppTextField { width: 400; labelKey: \"code\" }\n"
        " AppIconButton { objectName: \"onPage\"; glyph: Icons.glyph(\"search\") }\n"
        " Rectangle { objectName: \"bar\"; width: 400; height: 72; color: AppTheme.primary\n"
        "  AppIconButton { objectName: \"onBar\"; glyph: Icons.glyph(\"arrow_back\");"
        "   color: AppTheme.inkOnPrimary } }\n"
        " AppButton { objectName: \"filled\"; key: \"go\"; throttle: \"none\" }\n"
        " AddActionButton { objectName: \"fab\"; label: \"new\" }\n"
        "}\n"));
    struct Stop
    {
        const char *name;
        QColor under;
    };
    // The array follows the Tab order of the column, since the loop presses Tab once per entry.
    // Apart from the page's white, the colours are read from the loaded items, so the test follows
    // the theme instead of repeating its values. They are read before any stop has the focus.
    const Stop stops[] = {
        {"onPage", QColor("#FFFFFF")},
        {"onBar", find("bar")->property("color").value<QColor>()},
        {"filled", find("filled")->property("background").value<QColor>()},
        {"fab", find("fab")->property("color").value<QColor>()},
    };
    tap("code_input");
    // The text is there to be checked again at the end: walking the buttons with Tab must neither
    // add to the field nor clear it.
    typeText("A1");
    for (const Stop &stop : stops) {
        press(Qt::Key_Tab);
        ASSERT_EQ(focused(), stop.name);
        QQuickItem *button = find(stop.name);
        EXPECT_TRUE(button->property("visualFocus").toBool()) << stop.name;
        QQuickItem *ring = findIn(button, "focusRing");
        ASSERT_NE(ring, nullptr) << stop.name;
        EXPECT_TRUE(ring->isVisible()) << stop.name;
        QQuickItem *inner = findIn(ring, "focusRingInner");
        ASSERT_NE(inner, nullptr) << stop.name;
        const QColor outerLine = QQmlProperty::read(ring, "border.color").value<QColor>();
        const QColor innerLine = QQmlProperty::read(inner, "border.color").value<QColor>();
        // The ring has an outer and an inner line, and one of them standing out is enough, hence
        // the larger of the two contrasts. With a black and a white line on a white page the
        // values are 21 and 1, and the ring passes on the black line; on a dark bar the white line
        // would carry it.
        EXPECT_GE(std::max(contrast(outerLine, stop.under), contrast(innerLine, stop.under)), 3.0)
            << stop.name << ": a ring that shows on " << stop.under.name().toStdString();
    }
    EXPECT_FALSE(find("onPage")->property("visualFocus").toBool()) << "the ring goes with it";
    // By now the focus is on the last stop, so the first button's ring must be off. The result is
    // dereferenced without a null check, so this relies on the ring item existing in the button
    // even while it is not shown.
    EXPECT_FALSE(test::PageDriver::findAnyIn(find("onPage"), "focusRing")->isVisible());
    EXPECT_EQ(find("code_input")->property("text").toString(), "A1");
}

// A sheet whose only typing field is one field opens with the keyboard in it; with two fields
// the sheet keeps it, so Enter is still the sheet's.
TEST_F(KeyboardTest, ASheetOfOneFieldOpensWithTheKeyboardInIt)
{
    struct Case
    {
        const char *what;
        const char *fields;
        const char *focused;
    };
    // A read-only field is a picker and does not count as a typing field, so the note beside one
    // still gets the keyboard. With two typing fields the expected holder is the sheet's own
    // panel, not the first field.
    const Case cases[] = {
        {"one field", "AppTextField { width: 400; labelKey: \"name\" }", "name_input"},
        {"one note beside a picker",
         "AppTextField { width: 400; labelKey: \"pick\"; readOnly: true }\n"
         "AppTextField { width: 400; labelKey: \"note\"; kind: \"multiline\" }",
         "note_editor"},
        {"two fields",
         "AppTextField { width: 400; labelKey: \"name\" }\n"
         "AppTextField { width: 400; labelKey: \"code\" }",
         "sheetPanel"},
    };
    loadForm();
    // Each case gets a file of its own, as the QML engine caches components by URL and rewriting
    // one file could bring back the previous case's sheet. The files also stay on disk, and the
    // last part of the test opens the first one again.
    const auto sheetFile
        = [&](int index) { return dir.filePath(QStringLiteral("OneFieldSheet%1.qml").arg(index)); };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.what);
        QFile file(sheetFile(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The close button comes before the fields and the apply button after them. Giving the
        // keyboard to the first Tab stop would therefore not be enough to pass the one-field
        // cases. The %1 is replaced by the fields of the case.
        file.write(QStringLiteral("import QtQuick\nimport Brantel.Shell\nimport Brantel.Kit\n"
                                  "SheetScaffold {\n objectName: \"oneFieldSheet\";"
                                  " implicitHeight: 400\n"
                                  " Column { width: 400\n"
                                  "  AppIconButton { glyph: Icons.glyph(\"close\") }\n"
                                  "  %1\n"
                                  "  AppButton { key: \"apply\" } } }\n")
                       .arg(QString::fromLatin1(c.fields))
                       .toUtf8());
        // Closing flushes what was written; the sheet is loaded from this path right after, and
        // data still in the buffer would be missing from it.
        file.close();
        modals.showSheet(QUrl::fromLocalFile(file.fileName()));
        ASSERT_NE(find("oneFieldSheet"), nullptr);
        settle();
        EXPECT_TRUE(test::waitUntil([&] { return focused() == c.focused; }))
            << "focused: " << focused().toStdString();
        modals.closeAll();
        // All the cases use the same object name, so the old sheet has to be gone before the next
        // round looks its own up. Otherwise find() could return the sheet that is closing.
        ASSERT_TRUE(test::waitUntil([&] { return !isShown("oneFieldSheet"); }));
    }
    // Unlike in the loop, nothing waits for the focus between showing and closing, so focus
    // handling that the sheet has put off may come due when it is already on its way out.
    modals.showSheet(QUrl::fromLocalFile(sheetFile(0)));
    ASSERT_NE(find("oneFieldSheet"), nullptr);
    modals.closeAll();
    EXPECT_TRUE(test::waitUntil([&] { return !isShown("oneFieldSheet"); }))
        << "a sheet closed at once gives no focus after it has gone";
}

TEST_F(KeyboardTest, TabScrollsTheFieldItReachesIntoView)
{
    QString fields;
    for (int i = 0; i < 8; ++i)
        fields += QStringLiteral("  AppTextField { width: 400; labelKey: \"f%1\" }\n").arg(i);
    load(QStringLiteral("Flickable { id: scroller; objectName: \"scroller\"; width: 400;"
                        " height: 220; clip: true; contentHeight: column.height\n"
                        " Column { id: column; width: 400; spacing: 12\n%1 }\n}\n")
             .arg(fields));
    QQuickItem *scroller = find("scroller");
    ASSERT_NE(scroller, nullptr);
    // The box is the parent of the text input, so the whole frame must be visible and not just the
    // text line. Its position is mapped into the scroller itself, not its content, so the scroll
    // offset is already counted in. In the 220 high view a box 60 high at y 170 ends at 230 and
    // does not count as shown.
    const auto shown = [&](const QString &name) {
        QQuickItem *box = find(name)->parentItem();
        const QPointF top = box->mapToItem(scroller, QPointF(0, 0));
        return top.y() >= 0 && top.y() + box->height() <= scroller->height();
    };
    tap("f0_input");
    for (int i = 1; i < 8; ++i) {
        press(Qt::Key_Tab);
        const QString name = QStringLiteral("f%1_input").arg(i);
        ASSERT_EQ(focused(), name);
        EXPECT_TRUE(shown(name)) << name.toStdString();
    }
    // Without this, the checks above would also pass if all eight fields fitted into the view and
    // nothing had to scroll. The way back must then end at an offset of exactly 0, not merely with
    // the first field visible.
    EXPECT_GT(scroller->property("contentY").toReal(), 0);
    for (int i = 6; i >= 0; --i) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        const QString name = QStringLiteral("f%1_input").arg(i);
        EXPECT_TRUE(shown(name)) << name.toStdString();
    }
    EXPECT_EQ(scroller->property("contentY").toReal(), 0) << "back at the top";
}

TEST_F(KeyboardTest, AClickAnywhereInAFieldsBoxFocusesIt)
{
    loadForm();
    // Below the note's one line of text, and at the top edge of the line field's box.
    QQuickItem *noteBox = find("note_editor")->parentItem();
    // The points lie 4 pixels inside the bottom edge of the note and, further down, 4 pixels
    // inside the top edge of the line field, away from the text itself. tapAt() is given scene
    // coordinates here, so each point is mapped out of its box first.
    tapAt(noteBox->mapToScene(QPointF(noteBox->width() / 2, noteBox->height() - 4)));
    EXPECT_EQ(focused(), "note_editor");
    typeText("x");
    EXPECT_EQ(find("note_editor")->property("text").toString(), "x");
    QQuickItem *lineBox = find("line_input")->parentItem();
    tapAt(lineBox->mapToScene(QPointF(lineBox->width() / 2, 4)));
    EXPECT_EQ(focused(), "line_input");
}

TEST_F(KeyboardTest, EnterRunsTheFormsActionAndPressesTheFocusedControl)
{
    loadForm();
    tap("line_input");
    typeText("abc");
    press(Qt::Key_Return);
    EXPECT_EQ(count("saves"), 1);
    press(Qt::Key_Enter);
    EXPECT_EQ(count("saves"), 2) << "the keypad's Enter too";

    tap("note_editor");
    typeText("a");
    press(Qt::Key_Return);
    EXPECT_EQ(count("saves"), 2) << "Enter in a note makes a new line";
    // The note holds the typed letter and one line break, so Return went to the editor once and,
    // as the unchanged counter shows, did not reach the form's action as well.
    EXPECT_EQ(find("note_editor")->property("text").toString(), "a\n");

    // A picker field opens as on a tap; the focused button is pressed, not the disabled one.
    struct Stop
    {
        const char *name;
        const char *counter;
    };
    // The focus is still in the note, so the first Tab reaches the picker and the second the
    // enabled button, past the disabled one. Return and Space each trigger the control once, which
    // makes 2. The saves stay at 2 because a control that takes Return must keep it from the
    // form's action.
    for (const Stop stop : {Stop {"pick_input", "picks"}, Stop {"goButton", "clicks"}}) {
        press(Qt::Key_Tab);
        ASSERT_EQ(focused(), stop.name);
        press(Qt::Key_Return);
        press(Qt::Key_Space);
        EXPECT_EQ(count(stop.counter), 2) << stop.name;
        EXPECT_EQ(count("saves"), 2) << stop.name;
    }
}

// A picker of a text of several lines (an address, a delivery) opens as a one-line picker does.
TEST_F(KeyboardTest, APickerFieldOfSeveralLinesOpensOnATapAndFromTheKeyboard)
{
    // The doubled backslash leaves \n for QML to read, so the field starts with a real line break
    // in its text. Being both multiline and read-only, it is looked up as address_editor but
    // behaves as a picker.
    load(QStringLiteral("property int picks: 0\n"
                        "Column { width: 400\n"
                        " AppTextField { width: 400; labelKey: \"line\" }\n"
                        " AppTextField { width: 400; labelKey: \"address\"; kind: \"multiline\";"
                        "  readOnly: true; initialValue: \"Grosse Elbstrasse 145\\nHamburg\";"
                        "  onTapped: root.picks++ }\n"
                        "}\n"));
    tap("address_editor");
    EXPECT_EQ(count("picks"), 1) << "a tap on the text opens the picker";
    // Going to the other field and back by Tab makes sure that the picker has its focus from the
    // keyboard and not from the earlier tap. The tap counted 1; Return and Space add one each,
    // hence 3 below.
    tap("line_input");
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), "address_editor");
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    EXPECT_EQ(count("picks"), 3);
    EXPECT_EQ(find("address_editor")->property("text").toString(), "Grosse Elbstrasse 145\nHamburg")
        << "the keys open the picker and type nothing";
}

TEST_F(KeyboardTest, EscapeIsTheTopModalsCancelOrTheBackStep)
{
    loadForm();
    // The first call leaves a single page and the second puts another on top, so exactly one back
    // step is possible. Any Escape that slipped past a modal would show as a change of route from
    // /second to /first.
    navigator().pushNamedAndRemoveAll("/first");
    navigator().pushNamed("/second");

    // Escape closes a dialog as a tap beside it does: only its cancel button answers false.
    confirmDialog(true, true);
    press(Qt::Key_Escape);
    EXPECT_EQ(modals.count(), 0);
    EXPECT_EQ(answers, QList<bool> {}) << "a close by the back key reports nothing";
    // The third argument sets confirmOnClose, and the same Escape that reported nothing a moment
    // ago now answers true. The list is cleared afterwards so that the later checks for an empty
    // list stand on their own.
    confirmDialog(true, true, true);
    press(Qt::Key_Escape);
    EXPECT_EQ(modals.count(), 0);
    EXPECT_EQ(answers, QList<bool> {true}) << "unless the dialog reports every closing";
    answers.clear();

    sheet();
    // The dialog lies on top of the sheet, so two Escapes take the count from 2 to 1 to 0. The
    // route is compared afterwards to show that neither of them also went through to the page.
    confirmDialog(false, true);
    press(Qt::Key_Escape);
    EXPECT_EQ(modals.count(), 1) << "only the top modal closes";
    press(Qt::Key_Escape);
    EXPECT_EQ(modals.count(), 0) << "the sheet closes";
    EXPECT_EQ(answers, QList<bool> {}) << "a dialog without cancel closes without answer";
    EXPECT_EQ(navigator().currentRoute(), "/second");

    // A dialog that a tap beside it does not close still closes on the back key; only one that
    // must be answered stays.
    confirmDialog(true, false);
    tapAt(QPointF(5, 5));
    EXPECT_EQ(modals.count(), 1) << "a tap beside it does not close it";
    press(Qt::Key_Escape);
    EXPECT_EQ(modals.count(), 0) << "the back key does";
    EXPECT_EQ(answers, QList<bool> {});
    // Back closing is switched off on the returned route; the dismissible argument does not
    // control it, as the dialog just before shows by closing on Escape although it is not
    // dismissible. Since Escape cannot remove this one, closeAll() has to, or the page's own back
    // step could not be tested next.
    confirmDialog(false, false)->setClosesOnBack(false);
    press(Qt::Key_Escape);
    EXPECT_EQ(modals.count(), 1) << "a dialog that must be answered stays";
    modals.closeAll();

    press(Qt::Key_Escape);
    EXPECT_EQ(navigator().currentRoute(), "/first") << "without a modal: the page's back step";
    press(Qt::Key_Escape);
    EXPECT_EQ(navigator().currentRoute(), "/first") << "the last page stays";
}

TEST_F(KeyboardTest, TheTopModalKeepsTheKeyboardAndGivesItBack)
{
    loadForm();
    tap("line_input");
    confirmDialog(true, true);
    settle();
    QQuickItem *panel = find("dialogPanel");
    ASSERT_NE(panel, nullptr);
    // The panel itself counts as inside, because the dialog may hold the focus there before any
    // button has it. After opening, the condition is polled, as the focus can arrive late; after
    // each Tab it must hold at once.
    const auto focusInDialog = [&] {
        QQuickItem *item = driver.focusedItem();
        return item == panel || panel->isAncestorOf(item);
    };
    EXPECT_TRUE(test::waitUntil(focusInDialog));
    typeText("x");
    EXPECT_TRUE(find("line_input")->property("text").toString().isEmpty());

    QStringList stops;
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Tab);
        EXPECT_TRUE(focusInDialog()) << "Tab stays in the dialog";
        stops.append(focused());
    }
    // The dialog has two stops, so four Tabs run through cancel and OK twice, which shows that the
    // chain wraps inside the dialog instead of leaving it. It ends on OK, so one Shift+Tab leads
    // to cancel.
    EXPECT_EQ(stops,
              (QStringList {"confirmDialogCancel", "confirmDialogOk", "confirmDialogCancel",
                            "confirmDialogOk"}));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "confirmDialogCancel");
    // Return presses the focused button, so the answer is false. In the next test, where Tab has
    // not moved the focus to a button, the same key confirms the dialog with true.
    press(Qt::Key_Return);
    EXPECT_EQ(answers, QList<bool> {false}) << "Enter on the focused cancel";
    EXPECT_TRUE(test::waitUntil([&] { return focused() == "line_input"; }))
        << "the field has the keyboard again";
}

TEST_F(KeyboardTest, EnterConfirmsTheTopDialogWithoutReachingTheFormUnderIt)
{
    loadForm();
    tap("line_input");
    confirmDialog(true, true);
    settle();
    press(Qt::Key_Return);
    EXPECT_EQ(answers, QList<bool> {true});
    EXPECT_EQ(modals.count(), 0);
    EXPECT_EQ(count("saves"), 0) << "Enter does not reach the form under the dialog";

    sheet();
    settle();
    press(Qt::Key_Return);
    EXPECT_EQ(modals.count(), 1) << "a sheet without an accept action stays";
}

TEST_F(KeyboardTest, EnterOnASheetRunsOneActionEscapeClosesIt)
{
    // A sheet whose main button is its accept action, with a field in a form of its own main
    // action and a field outside it.
    QFile file(dir.filePath(QStringLiteral("EnterSheet.qml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The sheet counts its own applies and saves, apart from the saves of the form loaded under
    // it. The accept action presses the button instead of raising the counter itself, so the count
    // also shows that the button's click handler ran.
    file.write("import QtQuick\nimport Brantel.Shell\nimport Brantel.Kit\n"
               "SheetScaffold {\n id: sheet; objectName: \"enterSheet\"; implicitHeight: 400\n"
               " property int applies: 0\n property int saves: 0\n"
               " acceptAction: () => applyButton.press()\n"
               " Column { width: 400\n"
               "  AppForm { helper: FormHelper { name: \"inner\" }\n   width: 400\n"
               "   mainAction: () => sheet.saves++\n"
               "   AppTextField { width: 400; labelKey: \"inForm\" } }\n"
               "  AppTextField { width: 400; labelKey: \"loose\" }\n"
               "  AppButton { id: applyButton; key: \"apply\"; throttle: \"none\";"
               " onClicked: sheet.applies++ } } }\n");
    file.close();
    loadForm();
    modals.showSheet(QUrl::fromLocalFile(file.fileName()));
    QQuickItem *sheet = find("enterSheet");
    ASSERT_NE(sheet, nullptr);
    // The pair is read as applies, then saves. It goes from (1, 0) to (1, 1) to (2, 1), and since
    // both are compared each time, an Enter that ran the form's action and the sheet's together
    // would fail.
    const auto counts = [&] {
        return std::pair(sheet->property("applies").toInt(), sheet->property("saves").toInt());
    };

    press(Qt::Key_Return);
    EXPECT_EQ(counts(), std::pair(1, 0)) << "nothing focused: the sheet's accept action";
    find("inForm_input")->forceActiveFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(counts(), std::pair(1, 1)) << "a field of a form: that form's action, once";
    find("loose_input")->forceActiveFocus();
    press(Qt::Key_Enter);
    EXPECT_EQ(counts(), std::pair(2, 1)) << "a field outside one: the sheet's";
    // This counter is the one on the loaded root and not the sheet's property of the same name. It
    // has to stay 0 through all three presses.
    EXPECT_EQ(count("saves"), 0) << "the form under the sheet runs nothing";

    press(Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return modals.count() == 0; }));
}

// A click that nothing takes leaves the field without the keyboard, on a scrolling page as on
// one that does not scroll; a click an element takes, or a drag that scrolls, leaves it there.
TEST_F(KeyboardTest, AClickThatNothingTakesTakesTheKeyboardOffTheField)
{
    load(
        QStringLiteral("property int handled: 0\n"
                       "TapToDismissKeyboard {}\n"
                       "Flickable { objectName: \"scroller\"; width: 400; height: 300\n"
                       " contentHeight: 900\n"
                       " Column { width: 400\n"
                       "  AppTextField { width: 300; labelKey: \"line\" }\n"
                       "  Rectangle { objectName: \"handledBox\"; width: 100; height: 40\n"
                       "   TapHandler { onTapped: root.handled++ } }\n"
                       "  Item { objectName: \"blankInScroller\"; width: 400; height: 700 }\n"
                       " }\n"
                       "}\n"
                       "Item { objectName: \"blankOutside\"; y: 320; width: 400; height: 100 }\n"));
    QQuickItem *scroller = find("scroller");
    ASSERT_NE(scroller, nullptr);
    // The blank item is 700 high in a view of 300, so its own middle can lie outside what is
    // shown; the box is cut to the view before its centre is taken. An item from y 100 to 800 is
    // cut to 100 to 300 and clicked at 200. This holds for a scroller at the top left with its
    // content at offset 0.
    const auto middleOf = [&](const char *name) {
        QQuickItem *item = find(name);
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return scroller->isAncestorOf(item) ? box.intersected(QRectF(0, 0, 400, 300)).center()
                                            : box.center();
    };
    const auto drag = [&](const char *name) {
        const QPoint from = middleOf(name).toPoint();
        QTest::mousePress(view.get(), Qt::LeftButton, {}, from);
        // Ten moves of 10 pixels upwards make a drag of 100 that passes the distance from which a
        // Flickable starts to scroll. The content is 900 high in a view of 300, so there is room
        // to move.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(view.get(), from - QPoint(0, 10 * step));
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, from - QPoint(0, 100));
        QCoreApplication::processEvents();
    };
    struct Case
    {
        const char *name;
        const char *target;
        bool dragged;
        bool keepsKeyboard;
    };
    const Case cases[] = {
        {"blank space of a scrolling page", "blankInScroller", false, false},
        {"blank space that does not scroll", "blankOutside", false, false},
        {"an element's tap handler in the scrolling page", "handledBox", false, true},
        {"a drag that scrolls the page", "blankInScroller", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The offset goes back to 0 first because middleOf() measures the items where they lie
        // now, and a scroll left over from an earlier case would shift the click.
        scroller->setProperty("contentY", 0);
        tap("line_input");
        ASSERT_EQ(focused(), "line_input");
        QQuickItem *line = find("line_input");
        // The text is not cleared between cases, so each one compares with what it found. The
        // first two leave the field empty, the tap handler case makes it "z", and the drag case
        // starts from "z" and expects "zz".
        const QString before = line->property("text").toString();
        if (c.dragged)
            drag(c.target);
        else
            tapAt(middleOf(c.target));
        typeText("z");
        EXPECT_EQ(line->property("text").toString().toStdString(),
                  (c.keepsKeyboard ? before + "z" : before).toStdString());
        EXPECT_EQ(focused() == "line_input", c.keepsKeyboard) << focused().toStdString();
        if (c.dragged) {
            EXPECT_GT(scroller->property("contentY").toReal(), 0) << "the drag did not scroll";
        }
    }
    // Of the four cases only the third aims at the box with the handler. This proves that its tap
    // was really taken, so the field kept the keyboard for the reason the case is about.
    EXPECT_EQ(count("handled"), 1);
}

// In a sheet, a click on its blank space, where it scrolls or below, takes the keyboard off the
// field but keeps it in the sheet: Enter then runs the sheet's accept action, as with no field
// focused.
TEST_F(KeyboardTest, AClickOnASheetsBlankSpaceKeepsTheKeyboardInTheSheet)
{
    QFile file(dir.filePath(QStringLiteral("ScrollingSheet.qml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("import QtQuick\nimport Brantel.Shell\nimport Brantel.Kit\n"
               "SheetScaffold {\n id: sheet; objectName: \"scrollingSheet\"; implicitHeight: 400\n"
               " property int applies: 0\n"
               " acceptAction: () => sheet.applies++\n"
               " Flickable { width: 400; height: 300; contentHeight: 800\n"
               "  Column { width: 400\n"
               "   AppTextField { width: 400; labelKey: \"inSheet\" }\n"
               "   Item { objectName: \"scrollingBlank\"; width: 400; height: 600 } } }\n"
               " Item { objectName: \"blankBelow\"; y: 300; width: 400; height: 100 } }\n");
    file.close();
    load(QStringLiteral("TapToDismissKeyboard {}\n"));
    modals.showSheet(QUrl::fromLocalFile(file.fileName()));
    QQuickItem *sheet = find("scrollingSheet");
    ASSERT_NE(sheet, nullptr);
    settle();
    // The expected count lives outside the loop because the sheet stays open for both clicks. Each
    // Return must add exactly one, so the sheet's counter reads 1 after the first round and 2
    // after the second.
    int applies = 0;
    for (const char *blankName : {"scrollingBlank", "blankBelow"}) {
        SCOPED_TRACE(blankName);
        tap("inSheet_input");
        typeText("a");
        const QString typed = find("inSheet_input")->property("text").toString();
        QQuickItem *blank = find(blankName);
        // The click lands 40 pixels below the top of the blank item. The scrolling one is 600 high
        // in a view of 300, so its middle could be out of sight, while a point near its top is
        // visible.
        tapAt(blank->mapToScene(QPointF(blank->width() / 2, 40)));
        typeText("z");
        EXPECT_EQ(find("inSheet_input")->property("text").toString().toStdString(),
                  typed.toStdString());
        press(Qt::Key_Return);
        EXPECT_EQ(sheet->property("applies").toInt(), ++applies) << focused().toStdString();
    }
}

TEST_F(KeyboardTest, KeysWaitWhileATaskRunsUnderTheLoadingOverlay)
{
    loadForm();
    navigator().pushNamedAndRemoveAll("/first");
    navigator().pushNamed("/second");
    tap("line_input");
    LoadingOverlay &overlay = serviceLocator().get<LoadingOverlay>();
    // The overlay is entered before its layers are inserted and later taken down in the opposite
    // order. Anything that must see the keys blocked has to stand between the two pairs of calls.
    overlay.enter();
    overlay.insertLayers();
    ASSERT_NE(find("loadingSpinner"), nullptr);
    // Each key would leave a trace if it got through: Return a save, Tab another focused field,
    // Escape the route /first. The first and the last are checked under the overlay, the focus
    // once it is gone.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape})
        driver.pressKeyNow(key);
    EXPECT_EQ(count("saves"), 0);
    EXPECT_EQ(navigator().currentRoute(), "/second");
    overlay.removeLayers();
    overlay.leave();
    EXPECT_TRUE(test::waitUntil([&] { return focused() == "line_input"; }));
    press(Qt::Key_Return);
    // The count is 1 and not 2, so the Return pressed under the overlay was dropped and not kept
    // for later.
    EXPECT_EQ(count("saves"), 1);
}

// The arrows move a pager; its dots only show the page: a tap on one, or a key after it, moves
// nothing, and Tab passes them by.
TEST_F(KeyboardTest, ArrowsMoveAPagerAndItsDotsTakeNoTapOrKey)
{
    // The pager has three pages, and the text field sits on the last one, at index 2, away from
    // the first key presses. The dots take their count and index from the pager, and the button
    // after them gives Tab something to reach beyond the dots.
    load(
        QStringLiteral("AppPager { id: pager; objectName: \"pager\"; width: 400; height: 300\n"
                       " Item {} Item {}\n"
                       " Item { AppTextField { width: 300; labelKey: \"line\" } }\n"
                       "}\n"
                       "PageDots { y: 320; count: pager.count; currentIndex: pager.currentIndex }\n"
                       "AppButton { y: 360; objectName: \"afterDots\"; key: \"go\" }\n"));
    QQuickItem *pager = find("pager");
    ASSERT_NE(pager, nullptr);
    const auto page = [&] { return pager->property("currentIndex").toInt(); };
    press(Qt::Key_Right);
    EXPECT_EQ(page(), 1);
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(page(), 0) << "the first page is the end";
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // The tap aims at the dot of the last page while the first is shown, so a dot that reacted
        // would change the index to 2. The key after it would catch a dot that took the focus and
        // acts only when pressed.
        tap("pageDot_2");
        press(key);
        EXPECT_EQ(page(), 0) << "a tap on a dot, then key " << key;
    }
    QStringList stops;
    for (int i = 0; i < 6; ++i) {
        press(Qt::Key_Tab);
        stops << focused();
    }
    EXPECT_TRUE(stops.contains("afterDots")) << stops.join(", ").toStdString();
    EXPECT_FALSE(stops.join(",").contains("pageDot")) << stops.join(", ").toStdString();
    // The button lies outside the pager, so the arrow has to work without the focus being in it.
    // The index goes from 0 to 1, and the sheet opened next must leave it there.
    find("afterDots")->forceActiveFocus();
    press(Qt::Key_Right);
    EXPECT_EQ(page(), 1);

    sheet();
    press(Qt::Key_Right);
    EXPECT_EQ(page(), 1) << "a sheet above the pager keeps the arrows";
    modals.closeAll();

    press(Qt::Key_Right);
    ASSERT_EQ(page(), 2);
    settle();
    tap("line_input");
    typeText("ab");
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    // The cursor stands after "ab", so two presses bring it to 0 and the third has nowhere to go.
    // That last press is the edge case: the field must still keep the key, or the pager would turn
    // back to page 1.
    press(Qt::Key_Left);
    EXPECT_EQ(page(), 2) << "in a text field the arrows move the cursor";
    EXPECT_EQ(find("line_input")->property("cursorPosition").toInt(), 0);
}

// A number field shows its value with decimals ("0,0000"): a click or Tab into it selects it,
// so what is typed replaces it instead of going after the decimals. A text field keeps its text.
TEST_F(KeyboardTest, ANumberFieldIsTypedOverWhenItTakesTheFocus)
{
    load(QStringLiteral("FormHelper { id: helper; name: \"numbers\" }\n"
                        "AppForm { helper: helper; width: 400\n"
                        " AppTextField { width: 400; labelKey: \"price\"; kind: \"money\";"
                        "  initialValue: \"0,0000\" }\n"
                        " AppTextField { width: 400; labelKey: \"count\"; kind: \"quantity\";"
                        "  initialValue: \"1,0000\" }\n"
                        " AppTextField { width: 400; labelKey: \"name\"; initialValue: \"Kum\" }\n"
                        "}\n"));
    const auto textOf = [this](const char *name) {
        return find(QString::fromLatin1(name))->property("text").toString();
    };
    ASSERT_EQ(textOf("price_input"), "0,0000");
    // The click falls near the right edge, where it would normally put the cursor after the last
    // decimal. Typing would then give "0,0000110"; the expected "110" shows that the whole value
    // was selected.
    tapAt(find("price_input")->mapToScene(QPointF(find("price_input")->width() - 4, 20)));
    ASSERT_EQ(focused(), "price_input");
    // Pending events are handled before typing because the selection may be made only after the
    // click or Tab has been dealt with. The same wait follows each change of field below.
    QCoreApplication::processEvents();
    typeText("110");
    EXPECT_EQ(textOf("price_input"), "110");

    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), "count_input");
    QCoreApplication::processEvents();
    typeText("3");
    EXPECT_EQ(textOf("count_input"), "3");

    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), "name_input");
    QCoreApplication::processEvents();
    typeText("a");
    EXPECT_NE(textOf("name_input"), "a") << "a text field is not selected on focus";
}

// Whatever opens a modal gets the keyboard back when it closes, with its ring: a button
// clicked with the mouse or pressed from the keyboard, and a day sheet whose time list opens as
// the day sheet closes. Escape, a cancel and a pick all close.
TEST_F(KeyboardTest, ClosingAModalGivesTheKeyboardBackToWhatOpenedIt)
{
    // JavaScript counts months from 0, so the picker's range runs from 1 January to 31 December
    // 2026 and it starts at 14 May, 14:30. The bounds and the start are fixed, so the test does
    // not depend on the current day.
    load(QStringLiteral("DateTimePicker { id: picker }\n"
                        "Column { y: 200; width: 400\n"
                        " AppTextField { width: 400; labelKey: \"line\" }\n"
                        " AppTextButton { objectName: \"menuButton\"; key: \"menu\";"
                        "  onClicked: Modals.openSheet(Qt.resolvedUrl(\"qrc:/brantel/qml/Brantel/"
                        "Kit/OptionsSheet.qml\"), { titleKey: \"sheet_title\" }) }\n"
                        " AppTextButton { objectName: \"dateButton\"; key: \"date\";"
                        "  onClicked: picker.pick(\"issue_date\", new Date(2026, 0, 1),"
                        " new Date(2026, 11, 31), new Date(2026, 4, 14, 14, 30), at => {}) }\n"
                        "}\n"));
    struct Case
    {
        const char *opener;
        bool byKeyboard;
        bool throughTimeList;
    };
    const Case cases[] = {
        {"menuButton", false, false}, {"menuButton", true, false}, {"dateButton", false, false},
        {"dateButton", true, true},   {"dateButton", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.opener) + (c.byKeyboard ? " by keyboard" : " by mouse")
                     + (c.throughTimeList ? ", then its time list" : ""));
        // The keyboard was in the field before the button was used.
        tap("line_input");
        ASSERT_EQ(focused(), "line_input");
        passThrottles();
        if (c.byKeyboard) {
            ASSERT_TRUE(driver.pressUntilFocused(Qt::Key_Tab, QString::fromUtf8(c.opener)));
            press(Qt::Key_Return);
        } else {
            tap(QString::fromUtf8(c.opener));
        }
        ASSERT_TRUE(test::waitUntil([&] { return modals.count() == 1; }));
        settle();
        if (c.throughTimeList) {
            // Confirming the day closes its sheet and opens the time list, so the list is opened
            // while another modal is going away. The keyboard must still return to the button on
            // the page and not to something in the day sheet, which no longer exists.
            tap("datePickerOk");
            ASSERT_NE(find("listSearchSheet"), nullptr);
            settle();
        }
        press(Qt::Key_Escape);
        ASSERT_TRUE(test::waitUntil([&] { return modals.count() == 0; }));
        EXPECT_TRUE(test::waitUntil([&] { return focused() == QString::fromUtf8(c.opener); }))
            << focused().toStdString();
        // The focus being on the right item is not enough, as a user must also see it.
        // unseenFocus() gives a reason as text when the focus cannot be seen, so an empty string
        // is the good result.
        EXPECT_EQ(driver.unseenFocus(), QString());
    }
}

// A picker closes where it opened: its own field has the keyboard, nothing in it is selected,
// and the form around it has not moved, also when a number field had the keyboard before.
TEST_F(KeyboardTest, APickerGivesTheKeyboardBackToItsFieldWithoutMovingTheForm)
{
    QString fields;
    for (int i = 0; i < 6; ++i)
        fields += QStringLiteral("  AppTextField { width: 400; labelKey: \"f%1\" }\n").arg(i);
    load(
        QStringLiteral("property var chosen: []\n"
                       "Flickable { id: scroller; objectName: \"scroller\"; width: 400;"
                       " height: 300; clip: true; contentHeight: column.height\n"
                       " Column { id: column; width: 400; spacing: 12\n%1"
                       "  AppTextField { width: 400; labelKey: \"quantity\"; kind: \"quantity\" }\n"
                       "  DropdownField { width: 400; labelKey: \"vat\";"
                       "   items: [\"KDV 0\", \"KDV 10\", \"KDV 20\"];"
                       "   onChosen: item => root.chosen = root.chosen.concat([item]) }\n"
                       " }\n}\n")
            .arg(fields));
    QQuickItem *scroller = find("scroller");
    ASSERT_NE(scroller, nullptr);
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "Escape");
        tap("f0_input");
        QQuickItem *quantity = find("quantity_input");
        driver.scrollIntoView(quantity);
        // The number field takes the focus and a value first because such a field selects its text
        // on focus. If it got the keyboard back for a moment while the picker closes, the
        // selection checked below would give it away.
        tap("quantity_input");
        typeText("12");
        passThrottles();
        QQuickItem *vat = find("vat_input");
        driver.scrollIntoView(vat);
        tap("vat_input");
        ASSERT_NE(find("wheelPicker"), nullptr);
        settle();
        // The offset is taken with the picker open and settled, so scrolling the field into view
        // beforehand does not count. What is compared is the closing alone.
        const qreal before = scroller->property("contentY").toReal();
        press(Qt::Key_Down);
        if (complete)
            tap("wheelComplete");
        else
            press(Qt::Key_Escape);
        ASSERT_TRUE(test::waitUntil([&] { return modals.count() == 0; }));
        // The wait gives a late focus change or scroll time to happen. Polling alone would stop at
        // the first moment the focus is right and miss a jump that follows.
        test::spinFor(100ms);
        EXPECT_TRUE(test::waitUntil([&] { return focused() == "vat_input"; }))
            << focused().toStdString();
        EXPECT_EQ(quantity->property("selectedText").toString(), QString());
        EXPECT_EQ(driver.focusedItem()->property("selectedText").toString(), QString());
        EXPECT_EQ(scroller->property("contentY").toReal(), before) << "the form has not moved";
    }
}

// Every stop of the Tab chain comes into view when it takes the keyboard, buttons and tap
// targets as fields do.
TEST_F(KeyboardTest, TabBringsEveryStopIntoView)
{
    // Even numbers become buttons and odd ones tap areas, so every Tab changes the kind of stop.
    // The tap area sits in an Item of fixed height because a Column places its direct children
    // itself, and they must not fill it through anchors.
    QString stops;
    for (int i = 0; i < 10; ++i)
        stops += i % 2 == 0
            ? QStringLiteral(
                  "  AppButton { objectName: \"stop%1\"; key: \"b\"; throttle: \"none\" }\n")
                  .arg(i)
            : QStringLiteral("  Item { width: 400; height: 70\n"
                             "   TapArea { objectName: \"stop%1\"; anchors.fill: parent } }\n")
                  .arg(i);
    load(QStringLiteral("Flickable { id: scroller; objectName: \"scroller\"; width: 400;"
                        " height: 220; clip: true; contentHeight: column.height\n"
                        " Column { id: column; width: 400; spacing: 30\n%1 }\n}\n")
             .arg(stops));
    QQuickItem *scroller = find("scroller");
    ASSERT_NE(scroller, nullptr);
    // Here the focused item itself is measured, not its parent as for the text fields earlier,
    // because buttons and tap areas have no separate input inside a box.
    const auto inView = [&] {
        QQuickItem *item = driver.focusedItem();
        const QRectF box
            = item->mapRectToItem(scroller, QRectF(0, 0, item->width(), item->height()));
        return box.top() >= 0 && box.bottom() <= scroller->height();
    };
    // The reason passed with the focus tells the item that Tab brought it, so it starts in the
    // state a keyboard user would see. Nine Tabs then lead from stop0 to stop9, and the loop ends
    // before the chain can wrap.
    find("stop0")->forceActiveFocus(Qt::TabFocusReason);
    for (int i = 1; i < 10; ++i) {
        press(Qt::Key_Tab);
        ASSERT_TRUE(focused().startsWith("stop")) << focused().toStdString();
        EXPECT_TRUE(inView()) << focused().toStdString();
        EXPECT_EQ(driver.unseenFocus(), QString());
    }
    EXPECT_GT(scroller->property("contentY").toReal(), 0);
    for (int i = 8; i >= 0; --i) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_TRUE(inView()) << focused().toStdString();
    }
}

// A search box shows where the keyboard is with a ring, as the other stops do; every stop of a
// date picker shows its ring.
TEST_F(KeyboardTest, SearchBoxesAndDatePickerStopsShowTheirRing)
{
    load(QStringLiteral(
        "SearchField { objectName: \"search\"; width: 400 }\n"
        "Component { id: days; DatePickerSheet {} }\n"
        "function openDays() { Modals.openSheet(days, { earliest: new Date(2026, 0, 1),"
        " latest: new Date(2026, 11, 31), initial: new Date(2026, 4, 14) }) }\n"));
    QQuickItem *search = find("search");
    ASSERT_NE(search, nullptr);
    QQuickItem *ring = nullptr;
    find("searchInput")->forceActiveFocus(Qt::TabFocusReason);
    // The ring is looked up again on every poll, so it may be created only when the focus arrives.
    // A null result just means another try.
    ASSERT_TRUE(test::waitUntil([&] {
        ring = findIn(search, "focusRing");
        return ring && search->isAncestorOf(ring) && ring->isVisible();
    })) << "the search box shows its ring";
    press(Qt::Key_Tab);
    // Tab may stay inside the search box and reach another stop there, whose own ring is allowed.
    // What must be gone is the ring that lies beside the input under the same parent, the one for
    // the box itself.
    EXPECT_FALSE(findIn(search, "focusRing")
                 && findIn(search, "focusRing")->parentItem() == find("searchInput")->parentItem())
        << "the box's ring goes with the keyboard";

    QMetaObject::invokeMethod(rootItem(), "openDays");
    ASSERT_NE(find("datePickerSheet"), nullptr);
    settle();
    QStringList unseen;
    for (int i = 0; i < 45; ++i) {
        press(Qt::Key_Tab);
        const QString why = driver.unseenFocus();
        // Each reason is kept once, since the Tab chain can wrap and meet the same stop again.
        // Comparing after the loop reports all the failing stops together and not just the first.
        if (!why.isEmpty() && !unseen.contains(why))
            unseen.append(why);
    }
    EXPECT_EQ(unseen, QStringList()) << unseen.join("; ").toStdString();
}

// A page on the stack takes the keyboard at its first field; when its focused stop goes, hidden,
// disabled or destroyed, the keyboard goes back there, where typing reaches.
TEST_F(KeyboardTest, AStopThatGoesLeavesTheKeyboardInThePagesFirstField)
{
    struct Case
    {
        const char *what;
        const char *change;
    };
    // The second text is the name of a root property that the test sets to false. It hides the
    // stop, disables it, or switches off the Loader, which destroys it.
    const Case cases[] = {
        {"hidden", "shown"},
        {"disabled", "usable"},
        {"destroyed", "made"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The page is loaded anew for each case, so the field is empty and the stop exists again.
        // The stack is handed to KitFocus before the first push, so that the first page is covered
        // too.
        load(QStringLiteral(
            "property bool shown: true\n"
            "property bool usable: true\n"
            "property bool made: true\n"
            "Component { id: page\n"
            " Column { objectName: \"stopsPage\"\n"
            "  AppTextField { width: 400; labelKey: \"line\" }\n"
            "  Loader { active: root.made\n"
            "   sourceComponent: Rectangle { objectName: \"goingStop\"; width: 40; height: 40\n"
            "    activeFocusOnTab: true; visible: root.shown; enabled: root.usable } } } }\n"
            "StackView { id: stack; anchors.fill: parent\n"
            " Component.onCompleted: { KitFocus.setPages(stack);"
            " stack.push(page, {}, StackView.Immediate) } }\n"));
        QQuickItem *stop = find("goingStop");
        ASSERT_NE(stop, nullptr);
        ASSERT_TRUE(test::waitUntil([&] { return driver.focusedName() == "line_input"; }))
            << "a page shown takes the keyboard at its first field";
        stop->forceActiveFocus();
        ASSERT_EQ(driver.focusedItem(), stop);
        // In the last case this destroys the item that stop points to, so the pointer must not be
        // used below this line. The checks that follow look at the focused item and the field
        // instead.
        rootItem()->setProperty(c.change, false);
        EXPECT_TRUE(test::waitUntil([&] { return driver.focusedName() == "line_input"; }))
            << "focused: " << driver.focusedName().toStdString();
        typeText("ab");
        // The typed text has to arrive in the field. This goes beyond the focused name, which says
        // where the focus is but not that keys get there.
        EXPECT_EQ(find("line_input")->property("text").toString(), "ab");
    }
}

// A page without a field gives the keyboard to its first stop as it opens; the ring shows there
// only when a key opened it, not after a tap, and shows again once a key moves the keyboard.
TEST_F(KeyboardTest, TheRingShowsWhereAKeyPutTheKeyboardNotAfterATap)
{
    for (const bool byKeyboard : {false, true}) {
        SCOPED_TRACE(byKeyboard ? "opened by Enter" : "opened by a tap");
        load(QStringLiteral(
            "Component { id: second\n"
            " Column { objectName: \"secondPage\"\n"
            "  AppIconButton { objectName: \"backStop\"; glyph: Icons.glyph(\"arrow_back\") }\n"
            "  AppTextButton { objectName: \"laterStop\"; key: \"later\" } } }\n"
            "Component { id: first\n"
            " Column { objectName: \"firstPage\"\n"
            "  AppTextButton { objectName: \"openButton\"; key: \"open\";"
            "   onClicked: stack.push(second, {}, StackView.Immediate) } } }\n"
            "StackView { id: stack; anchors.fill: parent\n"
            " Component.onCompleted: { KitFocus.setPages(stack);"
            " stack.push(first, {}, StackView.Immediate) } }\n"));
        ASSERT_TRUE(test::waitUntil([&] { return focused() == "openButton"; }));
        // The open button sets no throttle: "none", unlike other buttons in these tests, so
        // throttles are passed before it is used.
        passThrottles();
        if (byKeyboard)
            press(Qt::Key_Return);
        else
            tap("openButton");
        ASSERT_TRUE(test::waitUntil([&] { return focused() == "backStop"; }))
            << focused().toStdString();
        settle();
        QQuickItem *back = find("backStop");
        // The back button has the focus either way; what differs is visualFocus, which must be
        // true after Return and false after the tap. The ring is then checked on its own, so the
        // flag and what is drawn cannot drift apart.
        EXPECT_EQ(back->property("visualFocus").toBool(), byKeyboard);
        // A button without a ring item counts as one whose ring is not shown, so the helper works
        // whether the ring is merely hidden or not there at all.
        const auto ringShown = [](QQuickItem *stop) {
            QQuickItem *ring = test::PageDriver::findAnyIn(stop, "focusRing");
            return ring && ring->isVisible();
        };
        EXPECT_EQ(ringShown(back), byKeyboard);
        // After the opening by tap, this is the first key press on the new page, and it must bring
        // the ring back. The tap that follows goes to the stop that already has the focus, so the
        // ring has to react to the kind of input and not just to a change of focus.
        press(Qt::Key_Tab);
        ASSERT_EQ(focused(), "laterStop");
        EXPECT_TRUE(ringShown(find("laterStop"))) << "Tab shows it";
        tap("laterStop");
        EXPECT_FALSE(ringShown(find("laterStop"))) << "a tap hides it";
    }
}
