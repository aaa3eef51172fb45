#include "tests/ui_kit/KitQmlFixture.h"
#include "ui_kit/lists/RecordListModel.h"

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
