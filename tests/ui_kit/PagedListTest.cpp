#include "tests/ui_kit/KitQmlFixture.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/lists/RecordRows.h"

using namespace brantel;
using namespace std::chrono_literals;

namespace {

QVariantList page(int first, int count)
{
    QVariantList rows;
    for (int i = first; i < first + count; ++i)
        rows.append(QVariantMap {{"title", QStringLiteral("row %1").arg(i)}});
    return rows;
}

class PagedListTest : public test::KitQmlFixture
{
};

} // namespace

TEST(RecordListModelTest, ShowRowsAppendsWhenTheAnswerExtendsTheShownRows)
{
    RecordListModel model;
    model.showRows(page(0, 20));
    int inserted = 0;
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    model.showRows(page(0, 40));
    EXPECT_EQ(model.count(), 40);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(resets, 0) << "the shown rows are not rebuilt";
    model.showRows(page(5, 3));
    EXPECT_EQ(resets, 1) << "a different list starts over";
    EXPECT_EQ(model.get(0).value("title").toString(), "row 5");
}

TEST(RecordListModelTest, ShowRowsTouchesOnlyTheRowsThatChanged)
{
    struct Case
    {
        const char *name;
        std::vector<int> next;
        int changed, inserted, removed;
    };
    const Case cases[] = {
        {"one row changed", {0, 1, 9, 3, 4}, 1, 0, 0},
        {"one row gone", {0, 1, 3, 4}, 0, 0, 1},
        {"one row new at the start", {8, 0, 1, 2, 3, 4}, 0, 1, 0},
        {"two rows for one", {0, 7, 8, 2, 3, 4}, 1, 1, 0},
        {"the same rows", {0, 1, 2, 3, 4}, 0, 0, 0},
    };
    const auto rowsOf = [](const std::vector<int> &numbers) {
        QVariantList rows;
        for (const int n : numbers)
            rows.append(QVariantMap {{"title", "row " + QString::number(n)}});
        return rows;
    };
    for (const Case &c : cases) {
        RecordListModel model;
        model.showRows(rowsOf({0, 1, 2, 3, 4}));
        int changed = 0, inserted = 0, removed = 0, resets = 0;
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex &from, const QModelIndex &to) {
                             changed += to.row() - from.row() + 1;
                         });
        QObject::connect(
            &model, &QAbstractItemModel::rowsInserted,
            [&](const QModelIndex &, int first, int last) { inserted += last - first + 1; });
        QObject::connect(
            &model, &QAbstractItemModel::rowsRemoved,
            [&](const QModelIndex &, int first, int last) { removed += last - first + 1; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
        model.showRows(rowsOf(c.next));
        EXPECT_EQ(changed, c.changed) << c.name;
        EXPECT_EQ(inserted, c.inserted) << c.name;
        EXPECT_EQ(removed, c.removed) << c.name;
        EXPECT_EQ(resets, 0) << c.name;
        ASSERT_EQ(model.count(), int(c.next.size())) << c.name;
        for (int i = 0; i < model.count(); ++i)
            EXPECT_EQ(model.get(i).value("title").toString(), "row " + QString::number(c.next[i]))
                << c.name;
    }
}

TEST(RecordRowsTest, BuildsOnlyTheRowsOfNewOrChangedRecords)
{
    RecordRows<int> cache;
    int built = 0;
    const auto build = [&](int n) {
        ++built;
        return QVariantMap {{"n", n}};
    };
    const auto shown = [&](const std::vector<int> &records) {
        built = 0;
        QList<int> numbers;
        for (const QVariant &row : cache.rows(records, build))
            numbers.append(row.toMap().value("n").toInt());
        return numbers;
    };
    EXPECT_EQ(shown({1, 2, 3}), (QList<int> {1, 2, 3}));
    EXPECT_EQ(built, 3);
    EXPECT_EQ(shown({1, 2, 3, 4}), (QList<int> {1, 2, 3, 4}));
    EXPECT_EQ(built, 1) << "a next page builds its own rows only";
    EXPECT_EQ(shown({1, 3, 4}), (QList<int> {1, 3, 4}));
    EXPECT_EQ(built, 0) << "the rows after a removed one are kept";
    EXPECT_EQ(shown({1, 5, 4}), (QList<int> {1, 5, 4}));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(shown({}), QList<int> {});
    EXPECT_EQ(shown({1}), QList<int> {1});
    EXPECT_EQ(built, 1) << "an emptied list forgets its rows";
}

// A next page's rows are built once and remembered: the whole list shown after builds none.
TEST(RecordRowsTest, AppendedRowsAreBuiltOnceAndKept)
{
    RecordRows<int> cache;
    int built = 0;
    const auto build = [&](int n) {
        ++built;
        return QVariantMap {{"n", n}};
    };
    const auto numbers = [](const QVariantList &rows) {
        QList<int> out;
        for (const QVariant &row : rows)
            out.append(row.toMap().value("n").toInt());
        return out;
    };
    cache.rows(std::vector<int> {1, 2}, build);
    built = 0;
    EXPECT_EQ(numbers(cache.append(QList<int> {3, 4}, build)), (QList<int> {3, 4}));
    EXPECT_EQ(built, 2) << "the page's rows only";
    EXPECT_EQ(numbers(cache.rows(std::vector<int> {1, 2, 3, 4}, build)), (QList<int> {1, 2, 3, 4}));
    EXPECT_EQ(built, 2) << "the appended rows are kept";
    EXPECT_EQ(numbers(cache.rows(std::vector<int> {1, 2, 4}, build)), (QList<int> {1, 2, 4}));
    EXPECT_EQ(built, 2) << "and matched after a removed one";
}

TEST_F(PagedListTest, ScrollingToTheEndLoadsTheNextPageWithoutRebuildingShownRows)
{
    load(QStringLiteral(
        "property alias rows: rows\n"
        "property int loads: 0\n"
        "RecordListModel { id: rows }\n"
        "PagedListView { id: list; width: 450; height: 300; model: rows\n"
        " delegate: RecordListCard { objectName: \"row_\" + index; width: 450;"
        "  title: row.title; noOptions: true }\n"
        " onLoadMore: { root.loads++; rows.showRows(root.nextRows()) } }\n"
        "function nextRows() { let all = []; for (let i = 0; i < rows.count + 20; ++i)"
        " all.push({ title: \"row \" + i }); return all }\n"
        "SaveCancelBar { y: 320; width: 450 }\n"
        "AppButton { y: 420; key: \"save\" }\n"));
    auto *rows = qvariant_cast<RecordListModel *>(rootProperty("rows"));
    ASSERT_NE(rows, nullptr);
    rows->showRows(page(0, 20));
    QQuickItem *first = find("row_0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(rootProperty("loads").toInt(), 0);
    QQuickItem *list = find("pagedList");
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    ASSERT_TRUE(test::waitUntil([&] { return rootProperty("loads").toInt() == 1; }));
    EXPECT_EQ(rows->count(), 40);
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    EXPECT_EQ(find("row_0"), first) << "the first row was built again";
}

TEST_F(PagedListTest, EmptyListShowsTheEmptyState)
{
    load(QStringLiteral("RecordListModel { id: rows }\n"
                        "PagedListView { width: 450; height: 300; model: rows;"
                        " delegate: Item {} }\n"));
    QQuickItem *message = find("emptyStateMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("text").toString(), "no_data_found");
}

namespace {

// A card with every part of its face, whose sheet has one entry and an extra line.
QString fullCard(bool headerVisible)
{
    return QStringLiteral(
               "property int edited: 0\n"
               "property int refreshed: 0\n"
               "RecordListCard { objectName: \"card\"; width: 450; title: \"Ege Market\";"
               " subtitle: \"Müşteri\"; detail: \"16.12.2026\"; badge1: \"Taslak\";"
               " badge2: \"TRY\"; badge2Color: AppTheme.accent; headerVisible: %1;"
               " showRefresh: true; onRefresh: () => root.refreshed++;"
               " titleTrailing: Component { Text { objectName: \"titleMark\"; text: \"!\" } }\n"
               " trailing: Component { AppIconButton { objectName: \"rowButton\";"
               "  glyph: Icons.glyph(\"search\") } }\n"
               " sheetExtra: Component { Text { objectName: \"sheetExtraLine\"; text: \"+\" } }\n"
               " options: [{ labelKey: \"edit\", onPressed: () => root.edited++ }] }\n")
        .arg(headerVisible ? "true" : "false");
}

QString textIn(QQuickItem *scope, const char *name)
{
    QQuickItem *item = test::PageDriver::findIn(scope, QString::fromLatin1(name));
    return item ? item->property("text").toString() : QStringLiteral("(none)");
}

} // namespace

// A card opens its action sheet: its entries and its extra line, under a copy of the card with
// the same texts and badges but without the more mark, the refresh button, the trailing
// element or a tap of its own; a card asked for no header gets the entries alone.
TEST_F(PagedListTest, ACardsSheetListsItsEntriesUnderACopyOfTheCard)
{
    for (const bool headerVisible : {true, false}) {
        SCOPED_TRACE(headerVisible ? "with the header" : "without the header");
        load(fullCard(headerVisible));
        QQuickItem *card = find("card");
        ASSERT_TRUE(card);
        EXPECT_EQ(textIn(card, "cardBadge1Text"), "Taslak");
        EXPECT_EQ(textIn(card, "cardBadge2Text"), "TRY");
        EXPECT_EQ(textIn(card, "cardDetail"), "16.12.2026");
        EXPECT_TRUE(findIn(card, "titleMark") && findIn(card, "rowButton"));
        EXPECT_EQ(findIn(card, "cardMore")->opacity(), 1);

        tap(findIn(card, "cardTitle"));
        QQuickItem *sheet = find("recordSheet");
        ASSERT_TRUE(sheet);
        settle();
        EXPECT_TRUE(findIn(sheet, "sheetExtraLine"));
        QQuickItem *header = findIn(sheet, "recordSheetHeader");
        EXPECT_EQ(header != nullptr, headerVisible);
        if (header) {
            EXPECT_EQ(textIn(header, "cardTitle"), "Ege Market");
            EXPECT_EQ(textIn(header, "cardSubtitle"), "Müşteri");
            EXPECT_EQ(textIn(header, "cardDetail"), "16.12.2026");
            EXPECT_EQ(textIn(header, "cardBadge2Text"), "TRY");
            EXPECT_EQ(findIn(header, "cardBadge2")->property("color").value<QColor>(),
                      QColor("#37B08B"));
            EXPECT_TRUE(findIn(header, "titleMark"));
            EXPECT_EQ(findIn(header, "cardMore")->opacity(), 0) << "no more mark";
            EXPECT_FALSE(findIn(header, "cardRefresh"));
            EXPECT_FALSE(findIn(header, "rowButton"));
            EXPECT_EQ(driver.cursorOver(header), Qt::PointingHandCursor)
                << "a press target that does nothing still shows the hand";
            tap(findIn(header, "cardTitle"));
            settle();
            EXPECT_EQ(locator.get<ModalStack>().count(), 1) << "the header opens nothing";
        }
        tap(findIn(sheet, "optionTile_edit"));
        EXPECT_TRUE(test::waitUntil([&] { return rootProperty("edited").toInt() == 1; }));
        locator.get<ModalStack>().closeAll();
        passThrottles();
    }
}

// What a press on a card does: a picker's card picks, the refresh button refreshes its row, a
// card without options and without a pick does nothing; none of them opens a sheet.
TEST_F(PagedListTest, ACardsPressPicksRefreshesOrDoesNothing)
{
    struct Case
    {
        const char *name;
        const char *card;
        const char *pressed;
        int picks;
        int refreshes;
    };
    const Case cases[] = {
        {"a picker's card", "onTap: () => root.picks++", "cardTitle", 1, 0},
        {"the refresh button",
         "showRefresh: true; onRefresh: () => root.refreshes++; noOptions: true", "cardRefresh", 0,
         1},
        {"no options and no pick", "noOptions: true", "cardTitle", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(QStringLiteral("property int picks: 0\nproperty int refreshes: 0\n"
                            "RecordListCard { objectName: \"card\"; width: 450; title: \"row\";"
                            " options: [{ labelKey: \"edit\" }]; %1 }\n")
                 .arg(QString::fromLatin1(c.card)));
        tap(findIn(find("card"), QString::fromLatin1(c.pressed)));
        settle();
        EXPECT_EQ(rootProperty("picks").toInt(), c.picks);
        EXPECT_EQ(rootProperty("refreshes").toInt(), c.refreshes);
        EXPECT_EQ(locator.get<ModalStack>().count(), 0) << "no sheet opens";
        passThrottles();
    }
}

// The grid lays its cells out in two columns, row under row; empty, it shows the empty state
// and can still be pulled to refresh.
TEST_F(PagedListTest, TheGridHasTwoColumnsAndAnEmptyGridCanBePulled)
{
    load(QStringLiteral(
        "property int cells: 5\nproperty int refreshes: 0\n"
        "PagedGridView { objectName: \"grid\"; width: 450; height: 400; model: root.cells;"
        " rowExtent: 60; onRefresh: () => root.refreshes++\n"
        " delegate: Rectangle { required property int index; objectName: \"cell_\" + index;"
        "  width: GridView.view.cellContentWidth; height: 60; color: AppTheme.idleFill } }\n"));
    QQuickItem *first = find("cell_0");
    QQuickItem *second = find("cell_1");
    QQuickItem *third = find("cell_2");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(second->y(), first->y());
    EXPECT_GE(second->x(), first->x() + first->width() + 5) << "5 pixels between the columns";
    EXPECT_EQ(third->x(), first->x());
    EXPECT_EQ(third->y(), first->y() + 60 + 10) << "10 pixels between the rows";
    EXPECT_FALSE(isShown("emptyStateMessage"));

    rootItem()->setProperty("cells", 0);
    QQuickItem *message = find("emptyStateMessage");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->property("text").toString(), "no_data_found");
    QQuickWindow *window = view.get();
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(200, 100));
    for (int y = 110; y <= 300; y += 10)
        QTest::mouseMove(window, QPoint(200, y), 10);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(200, 300), 10);
    EXPECT_TRUE(test::waitUntil([&] { return rootProperty("refreshes").toInt() == 1; }));
}
