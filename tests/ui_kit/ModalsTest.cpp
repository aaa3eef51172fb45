/*
 * Opens dialogs, option sheets and snackbars in a QML view and works them as a user would, with
 * taps, back steps and page changes. A modal is opened from C++ or through a function on the root
 * item, its parts are looked up by object name, and the tests compare what the callbacks reported,
 * what the ModalStack counts and what is still drawn. These can disagree for a while: a closed
 * sheet leaves the count at once but is drawn until it has slid out. Tests that involve pages set
 * the navigator's routes before they open anything, since a modal is tied to the page on top at
 * that moment.
 */
#include "tests/ui_kit/KitQmlFixture.h"

#include "shell/Snackbars.h"
#include "ui_kit/modals/CountdownConfirmation.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

class ModalsTest : public test::KitQmlFixture
{
protected:
    void SetUp() override
    {
        KitQmlFixture::SetUp();
        passThrottles();
    }
    // Fetched while the fixture is constructed, which is before SetUp runs, so the service has to
    // be available by then.
    ModalStack &modals = serviceLocator().get<ModalStack>();
};

} // namespace

TEST_F(ModalsTest, ConfirmDialogButtonsReportAndClose)
{
    load({});
    struct Case
    {
        const char *button;
        bool expected;
    };
    for (const Case c : {Case {"confirmDialogOk", true}, Case {"confirmDialogCancel", false}}) {
        // A list and not a flag, so that a missing or a second report fails the comparison as
        // well.
        QList<bool> reports;
        ConfirmDialogOptions options;
        options.titleKey = QStringLiteral("are_you_sure");
        options.contentKey = QStringLiteral("are_you_sure_delete");
        options.callback = [&reports](bool confirmed) { reports.append(confirmed); };
        // The options are moved away, so each round builds its own.
        modals.showConfirmDialog(std::move(options));
        ASSERT_NE(find("confirmDialogOk"), nullptr) << c.button;
        EXPECT_EQ(find("confirmDialogTitle")->property("text").toString(), "are_you_sure")
            << "a key without a translation shows as itself";
        EXPECT_EQ(find("confirmDialogCancel")->property("visible").toBool(), true);
        tap(QString::fromLatin1(c.button));
        EXPECT_EQ(reports, QList<bool> {c.expected}) << c.button;
        EXPECT_EQ(modals.count(), 0) << c.button;
        // The count drops at once, but the next round looks up the same object names, so it waits
        // until this dialog is no longer shown.
        EXPECT_TRUE(test::waitUntil([&] { return !isShown("confirmDialog"); }));
    }
}

TEST_F(ModalsTest, KeepOpenDialogWithoutCancelStaysAndIgnoresTheBarrier)
{
    load({});
    int reports = 0;
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("update_title");
    options.okKey = QStringLiteral("update_version");
    options.showCancel = false;
    options.keepOpen = true;
    // The weights tell the outcomes apart in one number: one confirmation gives 1, two give 2, a
    // cancel gives 100.
    options.callback = [&reports](bool confirmed) { reports += confirmed ? 1 : 100; };
    // The second argument is what makes the barrier ignore taps, as the last check of this test
    // shows.
    modals.showConfirmDialog(std::move(options), false);
    ASSERT_NE(find("confirmDialogOk"), nullptr);
    EXPECT_FALSE(isShown("confirmDialogCancel"));
    tap("confirmDialogOk");
    EXPECT_EQ(reports, 1);
    // keepOpen separates reporting from closing: the callback has run, yet the dialog is still on
    // the stack.
    EXPECT_EQ(modals.count(), 1);
    // A point in the window's corner, beside the dialog, so the tap lands on the barrier.
    tapAt({10, 10});
    EXPECT_EQ(modals.count(), 1) << "the barrier is not dismissible";
}

TEST_F(ModalsTest, AreYouSureClosedByTheBarrierRunsNeitherAction)
{
    load({});
    int confirmed = 0;
    int cancelled = 0;
    modals.showAreYouSureDialog([&] { ++confirmed; }, [&] { ++cancelled; });
    ASSERT_NE(find("confirmDialog"), nullptr);
    // No texts were passed, so this is the message key the dialog takes by itself.
    EXPECT_EQ(find("confirmDialogMessage")->property("text").toString(), "are_you_sure_message");
    tapAt({10, 10});
    EXPECT_EQ(modals.count(), 0);
    // Neither counter can go below 0, so a sum of 0 means that neither action ran.
    EXPECT_EQ(confirmed + cancelled, 0);
}

TEST_F(ModalsTest, ConfirmOnCloseReportsTrueOnEveryClosingButNotWhenItGoesWithItsPage)
{
    load({});
    navigator().setRoutes({{QStringLiteral("/a"), {}}}, {QStringLiteral("/error"), {}});
    // Gives the dialog a page to belong to, which the second half of the test then removes.
    navigator().pushNamedAndRemoveAll(QStringLiteral("/a"));
    QList<bool> reports;
    const auto show = [&] {
        ConfirmDialogOptions options;
        options.confirmOnClose = true;
        options.callback = [&reports](bool confirmed) { reports.append(confirmed); };
        modals.showConfirmDialog(std::move(options));
        ASSERT_NE(find("confirmDialog"), nullptr);
    };
    show();
    // A tap on the barrier counts as a closing here and reports true, although OK was not pressed.
    tapAt({10, 10});
    EXPECT_EQ(reports, QList<bool> {true});

    // Nobody closed it, and its confirmed work belongs to a page that is gone.
    show();
    // The new page has the same name, but the old one is gone and takes its dialog along; the name
    // alone does not keep a modal.
    navigator().pushNamedAndRemoveAll(QStringLiteral("/a"));
    EXPECT_EQ(modals.count(), 0);
    // Still the one report from the first dialog: leaving with the page added none.
    EXPECT_EQ(reports, QList<bool> {true});
}

TEST_F(ModalsTest, ConfirmFromQmlCallsTheScriptCallback)
{
    // answer starts as null, so true can only come from the script callback.
    load(QStringLiteral("property var answer: null\n"
                        "function ask() { Modals.confirm({ titleKey: \"are_you_sure\","
                        " okKey: \"delete\", callback: function(ok) { root.answer = ok } }) }"));
    QMetaObject::invokeMethod(rootItem(), "ask");
    ASSERT_NE(find("confirmDialogOk"), nullptr);
    tap("confirmDialogOk");
    EXPECT_EQ(rootProperty("answer"), QVariant(true));
}

TEST_F(ModalsTest, OptionsSheetShowsVisibleTilesWithDividersBetweenThem)
{
    // The three tiles differ on purpose: edit has a badge count of 0, delete has no count, and
    // hidden is not visible.
    load(QStringLiteral(
        "property var pressed: []\n"
        "function open() { Modals.openSheet(Qt.resolvedUrl(\"qrc:/brantel/qml/Brantel/Kit/"
        "OptionsSheet.qml\"), { titleKey: \"actions\", tiles: [\n"
        " { labelKey: \"edit\", badgeCount: 0, onPressed: function() { root.pressed = "
        "root.pressed.concat([\"edit\"]) } },\n"
        " { labelKey: \"delete\", onPressed: function() { root.pressed = "
        "root.pressed.concat([\"delete\"]) } },\n"
        " { labelKey: \"hidden\", visible: false } ] }) }"));
    QMetaObject::invokeMethod(rootItem(), "open");
    ASSERT_NE(find("optionsSheet"), nullptr);
    settle();
    EXPECT_NE(find("optionTile_edit"), nullptr);
    EXPECT_NE(find("optionTile_delete"), nullptr);
    EXPECT_FALSE(isShown("optionTile_hidden"));
    // Two visible tiles have one gap between them. Counting the hidden tile too would give 2.
    EXPECT_EQ(countIn(rootItem(), "tileDivider"), 1);
    QQuickItem *badge = findIn(find("optionTile_edit"), "tileBadge");
    ASSERT_NE(badge, nullptr) << "a count of 0 still shows its badge";
    EXPECT_EQ(badge->childItems().first()->property("text").toString(), "0");
    // Without a badgeCount the badge item does not exist, unlike the count of 0 above.
    EXPECT_EQ(findIn(find("optionTile_delete"), "tileBadge"), nullptr);

    // Taps at once, inside the throttle's window (the driver's tap would wait it out).
    const auto tapNow = [this](const char *name) {
        // Looked up at each tap, then hit at its centre in scene coordinates.
        QQuickItem *item = find(name);
        ASSERT_NE(item, nullptr) << name;
        tapAt(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
    };
    tapNow("optionTile_edit");
    // 150 and 650 ms in, both counted from the first tap as the window is.
    QTimer again;
    again.setSingleShot(true);
    // Qt's default coarse timer may be off by 5 %; the precise one keeps the tap near 150 ms.
    again.setTimerType(Qt::PreciseTimer);
    QObject::connect(&again, &QTimer::timeout, [&] { tapNow("optionTile_edit"); });
    again.start(150ms);
    // Spinning the event loop here also lets the 150 ms timer fire. The taps come at about 0, 150
    // and 650 ms, all within the 1 s that the first one opened, so edit is recorded once and
    // delete not at all.
    test::spinThen(650ms, [&] { tapNow("optionTile_delete"); });
    EXPECT_EQ(rootProperty("pressed").toStringList(), QStringList {"edit"})
        << "one window of 1 s covers every tile";
    EXPECT_EQ(modals.count(), 1) << "a tile's tap does not close the sheet by itself";
}

// A closed option sheet slides out over 400 ms: it counts no more at once, lets taps through to
// the page and is not found by name, but it is drawn until it is out. A dialog goes at once.
TEST_F(ModalsTest, AClosedOptionSheetSlidesOutWhileADialogGoesAtOnce)
{
    load(QStringLiteral(
        "property int taps: 0\n"
        "MouseArea { objectName: \"under\"; anchors.fill: parent; onClicked: root.taps++ }\n"
        "function open() { Modals.openSheet(Qt.resolvedUrl(\"qrc:/brantel/qml/Brantel/Kit/"
        "OptionsSheet.qml\"), { titleKey: \"actions\", tiles: [{ labelKey: \"edit\" }] }) }"));
    QMetaObject::invokeMethod(rootItem(), "open");
    // A guarded pointer, because the panel may be deleted while the test still watches it; it then
    // reads as null.
    QPointer<QQuickItem> panel = find("sheetPanel");
    ASSERT_NE(panel, nullptr);
    // The slide in has to be over, or shownAt would be a point on the way and the later comparison
    // would mean nothing.
    ASSERT_TRUE(test::PageDriver::waitAtRest(panel));
    const qreal shownAt = panel->y();

    modals.closeTop();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(modals.count(), 0);
    EXPECT_FALSE(isShown("optionsSheet")) << "a closed sheet is not found by name";
    ASSERT_FALSE(panel.isNull());
    EXPECT_TRUE(panel->isVisible());
    tapAt(QPointF(225, 700));
    EXPECT_EQ(rootProperty("taps").toInt(), 1) << "the page takes a tap meanwhile";
    // It moves down until it is out, which takes its slide's time however late a busy machine
    // draws it.
    qreal lowest = shownAt;
    EXPECT_TRUE(test::waitUntil(
        [&] {
            // Takes the position only while the panel is in a window, since it may leave between
            // two polls. The greatest y is kept because y grows downwards.
            if (panel && panel->window())
                lowest = std::max(lowest, panel->y());
            // A panel taken out of its window counts as gone even if it has not been deleted yet.
            return panel.isNull() || !panel->window();
        },
        1s))
        << "and is gone once out";
    // Well under the 400 ms of the slide: it tells a slide from a removal at once and does not
    // measure its length.
    EXPECT_GE(clock.elapsed(), 150) << "the sheet went at once";
    EXPECT_GT(lowest, shownAt) << "it moves down";

    modals.showConfirmDialog({});
    QPointer<QQuickItem> dialog = find("dialogPanel");
    ASSERT_NE(dialog, nullptr);
    settle();
    modals.closeTop();
    // A single pass over the pending events, with no waiting, is all the dialog gets to disappear.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.isNull() || !dialog->window()) << "a dialog goes at once";
}

// In a phone's window the entries stand in by 5 % of its width; in a wide one they start where
// the sheet's title does, not further in.
TEST_F(ModalsTest, OptionsSheetEntriesStartWithTheTitleInAWideWindow)
{
    load(QStringLiteral(
        "function open() { Modals.openSheet(Qt.resolvedUrl(\"qrc:/brantel/qml/Brantel/Kit/"
        "OptionsSheet.qml\"), { titleKey: \"actions\", tiles: [\n"
        " { labelKey: \"edit\" }, { labelKey: \"delete\" } ] }) }"));
    // Makes the root item follow the view, so that resizing the view changes the width the sheet
    // is laid out in.
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    for (const QSize size : {QSize(450, 750), QSize(1440, 900)}) {
        SCOPED_TRACE(size.width());
        view->resize(size);
        // The sheet must open at the new width, so the root item has to have taken it over first.
        ASSERT_TRUE(test::waitUntil([&] { return rootItem()->width() == size.width(); }));
        QMetaObject::invokeMethod(rootItem(), "open");
        QQuickItem *sheet = find("optionsSheet");
        ASSERT_NE(sheet, nullptr);
        settle();
        QQuickItem *title = find("optionsSheetTitle");
        QQuickItem *divider = find("tileDivider");
        ASSERT_TRUE(title && divider);
        // The distance from the sheet's left edge to the divider, both in scene coordinates
        // because they have different parents.
        const qreal entries
            = divider->mapToScene(QPointF(0, 0)).x() - sheet->mapToScene(QPointF(0, 0)).x();
        // At 450 the inset is 450 * 0.05 = 22.5, give or take 0.5. The same share of 1440 would be
        // 72, so the wide window is compared with the title's edge instead.
        if (size.width() == 450)
            EXPECT_NEAR(entries, 450 * 0.05, 0.5);
        else
            EXPECT_NEAR(divider->mapToScene(QPointF(0, 0)).x(),
                        title->mapToScene(QPointF(0, 0)).x(), 1);
        modals.closeAll();
        // The next size opens a sheet with the same names, so this one must no longer be found.
        ASSERT_TRUE(test::waitUntil([&] { return !isShown("optionsSheet"); }));
    }
}

TEST_F(ModalsTest, CountdownDialogConfirmsOnlyAtZero)
{
    load({});
    int confirmed = 0;
    modals.showCountdownConfirmDialog(QStringLiteral("are_you_sure"),
                                      QStringLiteral("delete_user_account_message"), 2,
                                      [&] { ++confirmed; });
    QQuickItem *badge = find("countdownBadgeText");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->property("text").toString(), "2");
    tap("countdownOk");
    // A tap before zero neither confirms nor closes; the dialog stays and goes on counting.
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(modals.count(), 1);
    // The badge goes when the count reaches zero. The countdown starts at 2, so 3 s leave a
    // margin.
    ASSERT_TRUE(test::waitUntil([&] { return !isShown("countdownBadge"); }, 3s));
    tap("countdownOk");
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(modals.count(), 0);
}

TEST_F(ModalsTest, CountdownDialogClosedBesideItNeverConfirms)
{
    load({});
    int confirmed = 0;
    ModalRoute *route = modals.showCountdownConfirmDialog(
        QStringLiteral("are_you_sure"), QStringLiteral("x"), 1, [&] { ++confirmed; });
    // The countdown is a child object of the route, so it is reached through the returned pointer
    // and not by an item's name.
    auto *countdown = route->findChild<CountdownConfirmation *>();
    ASSERT_NE(countdown, nullptr);
    ASSERT_NE(find("countdownOk"), nullptr);
    // Beside the dialog: this one can be dismissed by its barrier while the count is still
    // running.
    tapAt({10, 10});
    EXPECT_EQ(modals.count(), 0);
    EXPECT_EQ(confirmed, 0);
}

TEST_F(ModalsTest, NewMessageReplacesTheBarOnScreen)
{
    load({});
    auto &messages = locator.get<MessageStore>();
    messages.showError(QStringLiteral("first failure"));
    QQuickItem *message = find("snackbarMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("text").toString(), "first failure");
    messages.showSuccess(QStringLiteral("saved"));
    // The change may take a few events to show, and the item is looked up again at each poll so
    // that a replaced bar is found too.
    EXPECT_TRUE(test::waitUntil(
        [&] { return find("snackbarMessage")->property("text").toString() == "saved"; }));
    EXPECT_EQ(find("snackbar")->property("color").value<QColor>(), QColor("#4CAF50"));
    // The second message took the place of the first and did not queue up behind it.
    EXPECT_EQ(snackbars().waiting(), 0u);
}

// A bar slides out as it slid in, still showing its message, and its icon pulses while it is up.
TEST_F(ModalsTest, ASnackbarSlidesOutAndItsIconPulses)
{
    load({});
    locator.get<MessageStore>().showError(QStringLiteral("gone soon"));
    QQuickItem *bar = find("snackbar");
    ASSERT_NE(bar, nullptr);
    QQuickItem *icon = find("snackbarIcon");
    ASSERT_NE(icon, nullptr);
    // One poll that finds the icon well below full opacity is enough to show that it does not stay
    // solid.
    EXPECT_TRUE(test::waitUntil([&] { return icon->opacity() < 0.6; }, 2s)) << "the icon pulses";
    // Measured once the bar has stopped, so that a smaller y afterwards means it is leaving and
    // not still arriving.
    ASSERT_TRUE(test::PageDriver::waitAtRest(bar));
    const qreal shownAt = bar->y();

    snackbars().closeAll();
    EXPECT_TRUE(bar->isVisible()) << "the bar does not vanish at once";
    // The text has to last through the slide, or an empty bar would be seen moving out.
    EXPECT_EQ(find("snackbarMessage")->property("text").toString(), "gone soon");
    EXPECT_TRUE(test::waitUntil([&] { return bar->y() < shownAt; }, 1s)) << "it moves up";
    EXPECT_TRUE(test::waitUntil([&] { return !bar->isVisible(); }, 3s))
        << "and is gone once above the window";
}

TEST_F(ModalsTest, BackStepClosesTheSnackbarThenTheDialogThenNothingOnTheLastPage)
{
    load({});
    navigator().setRoutes({{QStringLiteral("/home"), {}}}, {QStringLiteral("/error"), {}});
    navigator().pushNamedAndRemoveAll(QStringLiteral("/home"));
    modals.showAreYouSureDialog({});
    locator.get<MessageStore>().showInfo(QStringLiteral("note"));
    // backStep returns true when it had something to close, and each call handles one thing: first
    // the snackbar, then the dialog.
    EXPECT_TRUE(modals.backStep());
    EXPECT_FALSE(snackbars().isVisible());
    EXPECT_EQ(modals.count(), 1) << "closing the bar is all the first back does";
    EXPECT_TRUE(modals.backStep());
    EXPECT_EQ(modals.count(), 0);
    // False means that nothing was left to close, and the last page is kept and not popped.
    EXPECT_FALSE(modals.backStep());
    EXPECT_EQ(navigator().stackNames(), QStringList {"/home"});
}

// A modal belongs to the page it opened on: a later page covers it, and it goes with its page.
TEST_F(ModalsTest, AModalLiesBeneathLaterPagesAndGoesWithItsOwnPage)
{
    load({});
    navigator().setRoutes({{QStringLiteral("/a"), {}}, {QStringLiteral("/b"), {}}},
                          {QStringLiteral("/error"), {}});
    const QUrl sheet = kitQmlUrl(QStringLiteral("OptionsSheet.qml"));
    // left is the number of modals after the navigation, covered whether a page then lies over the
    // one that remains.
    const struct
    {
        const char *name;
        std::function<void(Navigator &)> navigate;
        int left;
        bool covered;
    } cases[] = {
        {"a page pushed over it", [](Navigator &n) { n.pushNamed("/b"); }, 1, true},
        {"that page popped",
         [](Navigator &n) {
             // Covers the modal and uncovers it again, so the state has to come back and not just
             // be set once.
             n.pushNamed("/b");
             n.pop();
         },
         1, false},
        {"its page replaced", [](Navigator &n) { n.pushReplacementNamed("/b"); }, 0, false},
        {"all pages removed", [](Navigator &n) { n.pushNamedAndRemoveAll("/a"); }, 0, false},
        {"a page over it replaced",
         [](Navigator &n) {
             // The page replaced here is the one above, so the modal's own page stays and the
             // modal with it.
             n.pushNamed("/b");
             n.pushReplacementNamed("/a");
         },
         1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind. The second /a becomes the modal's page and has
        // one beneath it, so replacing it removes the modal without emptying the stack.
        navigator().pushNamedAndRemoveAll(QStringLiteral("/a"));
        navigator().pushNamed(QStringLiteral("/a"));
        // Guarded, since the route can be destroyed together with its page.
        QPointer<ModalRoute> route = modals.showSheet(sheet, {{"titleKey", "actions"}});
        ASSERT_NE(find("optionsSheet"), nullptr);
        c.navigate(navigator());
        EXPECT_EQ(modals.count(), c.left);
        // The modal is gone in these cases, so there is no route left to ask.
        if (c.left == 0)
            continue;
        EXPECT_EQ(route->isCovered(), c.covered);
        // What is drawn may follow the route's state a little later, so this waits until the sheet
        // is hidden when covered and shown when not.
        EXPECT_TRUE(test::waitUntil([&] { return isShown("optionsSheet") != c.covered; }));
        modals.closeAll();
    }
}

TEST_F(ModalsTest, BackStepUnderACoveredModalLeavesThePageAboveIt)
{
    load({});
    navigator().setRoutes({{QStringLiteral("/a"), {}}, {QStringLiteral("/b"), {}}},
                          {QStringLiteral("/error"), {}});
    navigator().pushNamedAndRemoveAll(QStringLiteral("/a"));
    modals.showAreYouSureDialog({});
    navigator().pushNamed(QStringLiteral("/b"));
    // The dialog belongs to /a and lies beneath /b, so the back step takes the page above it and
    // leaves the dialog alone.
    EXPECT_TRUE(modals.backStep());
    EXPECT_EQ(navigator().stackNames(), QStringList {"/a"});
    EXPECT_EQ(modals.count(), 1) << "the page went, the dialog beneath it is back on top";
    // With its page on top again the dialog is the next thing to close, before /a itself.
    EXPECT_TRUE(modals.backStep());
    EXPECT_EQ(modals.count(), 0);
}
