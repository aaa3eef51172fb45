/*
 * Checks how amounts become cell text, when two quick invoice actions compare equal, and how the
 * QML data grid lays out, sums and scrolls its rows. The grid tests load a QML text through the
 * fixture, give a model its columns and then its rows, and find the items by names such as
 * gridCell_row_column, gridHeader_column and gridSum_column, with rows and columns counted from 0.
 * What the grid did is read back from item properties: shownText, width, contentX and contentY.
 * Layout can lag behind a change, so geometry that takes time to settle is waited for before it is
 * compared.
 */
#include "tests/ui_kit/KitQmlFixture.h"
#include "tests/ui_kit/UiKitTestSupport.h"
#include "ui_kit/lists/QuickInvoiceActionModel.h"
#include "ui_kit/lists/TransactionGridModel.h"

#include <QSet>

#include <cmath>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// The base class supplies the translator that turns the key debt into Borç, the word expected
// after a negative amount.
class TransactionCellTest : public test::TurkishKit
{
};

} // namespace

TEST_F(TransactionCellTest, NumbersShowAsAmountsAndEverythingElseAsText)
{
    struct Case
    {
        const char *name;
        QVariant value;
        const char *text;
    };
    // A real gets two decimals, a dot for thousands and a comma for the fraction; a negative one
    // loses its minus sign and carries Borç instead. An integer is no amount and stays 1234,
    // ungrouped. The text debt comes back as it is although the translator knows that key, so cell
    // texts are not translated. An invalid variant gives an empty text, not 0,00.
    const Case cases[] = {
        {"real", 1234.5, "1.234,50"}, {"negative real", -1234.5, "1.234,50 Borç"},
        {"integer", 1234, "1234"},    {"text", QStringLiteral("debt"), "debt"},
        {"missing", QVariant(), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(transactionCellText(c.value), QString::fromUtf8(c.text)) << c.name;
    // An amount that arrives as text is read with a dot as its decimal sign and shown with a
    // comma. Text that is no number counts as zero here, whereas transactionCellText shows a text
    // as it stands.
    EXPECT_EQ(amountTextCellText("12.5"), "12,50");
    EXPECT_EQ(amountTextCellText("no number"), "0,00");
}

TEST(QuickInvoiceActionModel, EqualOnlyWithTheSameActionObject)
{
    // Two callables with the same empty body in separate shared pointers. std::function has no
    // comparison between two functions, so only the identity of the object can tell them apart.
    const auto action = std::make_shared<const std::function<void()>>([] {});
    const auto lookalike = std::make_shared<const std::function<void()>>([] {});
    const std::vector<api::InvoiceDto> invoices {api::InvoiceDtoBuilder().setDocNo("A1").build()};
    // Against a, c differs in the action object alone and d in the status alone, so each
    // inequality below has a single cause.
    const QuickInvoiceActionModel a {api::InvoiceStatuses::Draft, invoices, action};
    const QuickInvoiceActionModel b {api::InvoiceStatuses::Draft, invoices, action};
    const QuickInvoiceActionModel c {api::InvoiceStatuses::Draft, invoices, lookalike};
    const QuickInvoiceActionModel d {api::InvoiceStatuses::WaitingImport, invoices, action};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c) << "actions made separately differ";
    EXPECT_NE(a, d);
    EXPECT_NE(std::optional<QuickInvoiceActionModel>(a), std::nullopt);
}

namespace {

// A grid of four columns: 0 date, 1 act, 2 debt and 3 need_payment, the last two summed. The QML
// text creates the model, so the pointer has to be fetched again after each load.
class TransactionGridTest : public test::KitQmlFixture
{
protected:
    void loadGrid()
    {
        // An id is known only inside the QML text; the alias on the root makes the model readable
        // from C++ through rootProperty.
        load(QStringLiteral("property alias model: model\n"
                            "TransactionGridModel { id: model }\n"
                            "TransactionsDataGrid { width: 450; height: 600; source: model }\n"));
        // The cast gives null if the property is missing or holds another type. ASSERT_NE returns
        // from the function it stands in, which is why this helper returns void.
        model = qvariant_cast<TransactionGridModel *>(rootProperty("model"));
        ASSERT_NE(model, nullptr);
        model->setColumns({"transaction_date", "act", "debt", "need_payment"},
                          {"debt", "need_payment"});
    }

    QString cell(int row, int column)
    {
        QQuickItem *item = find(QStringLiteral("gridCell_%1_%2").arg(row).arg(column));
        return item ? item->property("shownText").toString() : QStringLiteral("<none>");
    }

    // Needs a grid whose sum row is shown, which the caller asserts first. A column that is not
    // summed has an item here too, with an empty text.
    QString sum(int column)
    {
        return find(QStringLiteral("gridSum_%1").arg(column))->property("shownText").toString();
    }

    TransactionGridModel *model = nullptr;
};

} // namespace

TEST_F(TransactionGridTest, EmptyListShowsTheEmptyStateNotAGridWithASumRow)
{
    loadGrid();
    EXPECT_TRUE(isShown("scrollableEmptyState"));
    EXPECT_FALSE(isShown("gridSumRow"));
}

TEST_F(TransactionGridTest, RowsKeepTheSourceOrderAndTheBottomRowSumsTheSummedColumns)
{
    loadGrid();
    // The dates run 02, 01, 03, so any sorting by date would change row 0. The third debt is an
    // invalid variant: its cell is empty and it adds nothing, so the sums are 100 + 1234.5 =
    // 1334.5 and 0 + 20.25 + 5 = 25.25.
    model->setRows({{"2024-03-02", "Güneş Yapı", 100.0, 0.0},
                    {"2024-03-01", "Ada Ltd", 1234.5, 20.25},
                    {"2024-03-03", "Beta", QVariant(), 5.0}});
    ASSERT_TRUE(isShown("gridSumRow"));
    EXPECT_FALSE(isShown("scrollableEmptyState"));
    EXPECT_EQ(cell(0, 1), "Güneş Yapı");
    EXPECT_EQ(cell(1, 2), "1.234,50");
    EXPECT_EQ(cell(2, 2), "");
    EXPECT_EQ(sum(0), "");
    EXPECT_EQ(sum(2), "1.334,50");
    EXPECT_EQ(sum(3), "25,25");
    tap("gridHeader_0");
    EXPECT_EQ(cell(0, 0), "2024-03-02") << "a header tap does not sort";
    EXPECT_EQ(find("gridHeader_0")->findChild<QQuickItem *>() != nullptr, true);
}

namespace {

// Notes which rows the grid reads.
class RowReadingModel : public TransactionGridModel
{
public:
    // The base method is const, so the record must be mutable. The value is passed on unchanged,
    // and a row read for several columns or roles counts once in the set.
    QVariant data(const QModelIndex &index, int role) const override
    {
        rowsRead.insert(index.row());
        return TransactionGridModel::data(index, role);
    }
    // Never cleared, so a later limit also covers the rows read earlier in the test.
    mutable QSet<int> rowsRead;
};

// The cells the grid has built and shows, each by its row.
QList<int> builtRows(QQuickItem *item)
{
    QList<int> rows;
    // A hidden item ends the walk for its whole subtree, so cells that exist but are not shown are
    // left out.
    if (!item || !item->isVisible())
        return rows;
    const QString name = item->objectName();
    // gridCell_12_3 splits at the underscores into gridCell, 12 and 3; section 1 is the row, 12.
    if (name.startsWith(QStringLiteral("gridCell_")))
        rows.append(name.section(QLatin1Char('_'), 1, 1).toInt());
    // Follows the visual tree, not QObject ownership. A row turns up once for each of its cells,
    // so a caller that counts rows must drop the duplicates.
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        rows += builtRows(child);
    return rows;
}

} // namespace

// A long statement builds and reads only the rows in view; a row wider than those scrolls into
// view with its column widened (header and sum too), so that its text is not cut.
TEST_F(TransactionGridTest, BuildsOnlyTheRowsInViewAndWidensAColumnForAWiderRowScrolledIn)
{
    // Loaded without a source: the grid gets the model only once all 5000 rows are in it.
    load(QStringLiteral("TransactionsDataGrid { width: 450; height: 600 }\n"));
    RowReadingModel model;
    model.setColumns({"transaction_date", "act", "description", "debt"}, {"debt"});
    constexpr int rowCount = 5000;
    constexpr int wideRow = 4000;
    const QString wide = QStringLiteral("Marmara Soğuk Zincir Lojistik ve Depolama A.Ş.");
    QList<QVariantList> rows;
    for (int i = 0; i < rowCount; ++i)
        rows.append({"2026-12-01", "Ada", i == wideRow ? wide : QStringLiteral("Kira"), 10.0});
    model.setRows(rows);
    QQuickItem *grid = find("transactionsDataGrid");
    ASSERT_NE(grid, nullptr);
    grid->setProperty("source", QVariant::fromValue(static_cast<QObject *>(&model)));
    QQuickItem *table = find("gridTable");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return !builtRows(table).isEmpty(); }));

    const qreal rowHeight = find("gridCell_0_0")->height();
    // Rows that fit, rounded up, and one more for a row cut at both edges: a table 500 high with
    // rows of 40 gives 13 + 1 = 14. Reading may reach twice as far as building, still a small part
    // of 5000 rows.
    const int inView = static_cast<int>(std::ceil(table->height() / rowHeight)) + 1;
    const QList<int> built = builtRows(table);
    const int builtRowCount = static_cast<int>(QSet<int>(built.begin(), built.end()).size());
    EXPECT_LE(builtRowCount, inView) << "rows built for " << inView << " in view";
    EXPECT_LE(model.rowsRead.size(), 2 * inView) << "rows read for " << inView << " in view";

    // Empty when the text, the cell's first child item, has its full implicit width, give or take
    // half a pixel. A cell that is not built gives a message too, so waiting for an empty result
    // also waits for the cell.
    const auto cut = [&](int row, int column) {
        QQuickItem *cell = find(QStringLiteral("gridCell_%1_%2").arg(row).arg(column));
        if (!cell)
            return QStringLiteral("no cell");
        QQuickItem *text = cell->childItems().value(0);
        const qreal needed = text->implicitWidth();
        return needed > text->width() + 0.5
            ? QStringLiteral("needs %1, has %2").arg(needed).arg(text->width())
            : QString();
    };
    // Measured before the wide row has been in view; the column must exceed this width after the
    // scroll and return to it with the new list.
    const qreal narrow = find("gridHeader_2")->width();
    // Rows share one height, so row n starts at n * rowHeight and the wide row lands at the top
    // edge.
    table->setProperty("contentY", wideRow * rowHeight);
    ASSERT_NE(find(QStringLiteral("gridCell_%1_2").arg(wideRow)), nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return cut(wideRow, 2).isEmpty(); }))
        << cut(wideRow, 2).toStdString();
    const qreal widened = find("gridHeader_2")->width();
    EXPECT_GT(widened, narrow);
    EXPECT_EQ(find("gridSum_2")->width(), widened) << "the sum row keeps to the columns";
    EXPECT_EQ(find(QStringLiteral("gridCell_%1_2").arg(wideRow))->width(), widened);
    // Twice inView for each of the two places visited; the rows jumped over in between must not be
    // read.
    EXPECT_LE(model.rowsRead.size(), 4 * inView);

    table->setProperty("contentY", 0);
    ASSERT_TRUE(driver.waitAtRest(find("gridCell_0_2")));
    EXPECT_EQ(find("gridCell_0_2")->width(), widened) << "scrolled back, the column narrowed";

    // A new list fits the columns again.
    rows[wideRow][2] = QStringLiteral("Kira");
    // Setting rows on the same model drops the widened width, and with Kira in every row the
    // column must measure exactly what it did at first.
    model.setRows(rows);
    EXPECT_TRUE(test::waitUntil([&] { return find("gridHeader_2")->width() == narrow; }))
        << find("gridHeader_2")->width() << " after a new list, " << narrow << " before";
}

namespace {

// A statement whose six columns need more than a narrow page: its amounts lie beyond the edge.
class TransactionGridScrollTest : public TransactionGridTest
{
protected:
    // Each call loads a new scene and replaces model and columns, so items found before a second
    // call must be looked up again.
    void loadWideGrid(int width)
    {
        // The app's root takes the keyboard on a tap that nothing else takes.
        load(QStringLiteral("property alias model: model\n"
                            "TapToDismissKeyboard {}\n"
                            "TransactionGridModel { id: model }\n"
                            "TransactionsDataGrid { width: %1; height: 600; source: model }\n")
                 .arg(width));
        model = qvariant_cast<TransactionGridModel *>(rootProperty("model"));
        ASSERT_NE(model, nullptr);
        model->setColumns(
            {"transaction_date", "act", "transaction_type", "description", "debt", "need_payment"},
            {"debt", "need_payment"});
        QList<QVariantList> rows;
        // i % 9 + 1 keeps the day to one digit after the fixed 0: i = 8 gives 09 and i = 9 gives
        // 01 again. Forty rows overflow the height, so the rows can scroll as well as the columns.
        for (int i = 0; i < 40; ++i)
            rows.append({"2026-12-0" + QString::number(i % 9 + 1), "Marmara Soğuk Zincir Lojistik",
                         "collection", "Aralık ayı kira ve hizmet bedeli", 1234.5 * i, 20.25});
        model->setRows(rows);
        columns = find("gridColumns");
        ASSERT_TRUE(columns);
        // Once the headers are laid out in their row.
        ASSERT_TRUE(driver.waitAtRest(find("gridHeader_5")));
    }
    qreal contentX() const { return columns->property("contentX").toReal(); }
    // The furthest contentX may go: content 700 wide in a view of 450 gives 250. Zero or less
    // means that the columns fit.
    qreal mostX() const { return columns->property("contentWidth").toReal() - columns->width(); }
    // Where the column's header lies in the grid's view.
    QRectF inTheView(int column)
    {
        // Mapped to the scrolling item, not to its content, so the result follows contentX: a
        // header 600 from the start lies at 350 once contentX is 250.
        QQuickItem *header = find(QStringLiteral("gridHeader_%1").arg(column));
        return header->mapRectToItem(columns, QRectF(0, 0, header->width(), header->height()));
    }
    // Whether the column's header lies wholly inside the grid's view.
    bool inView(int column)
    {
        const QRectF box = inTheView(column);
        return box.left() >= -0.5 && box.right() <= columns->width() + 0.5;
    }
    std::string viewText(int column)
    {
        const QRectF box = inTheView(column);
        return QStringLiteral("column %1 at %2..%3 of a view %4 wide")
            .arg(column)
            .arg(box.left())
            .arg(box.right())
            .arg(columns->width())
            .toStdString();
    }
    QQuickItem *columns = nullptr;
};

} // namespace

// Columns that do not fit show a scroll bar under the grid; dragging it brings the last
// column into view. Columns that fit show none.
TEST_F(TransactionGridScrollTest, AScrollBarShowsWhenTheColumnsDoNotFit)
{
    loadWideGrid(450);
    ASSERT_GT(mostX(), 0) << "the columns fit a narrow page";
    QQuickItem *bar = find("gridScrollBar");
    ASSERT_TRUE(bar) << "no scroll bar for columns out of reach";
    // In a Qt Quick Controls scroll bar the contentItem is the handle. It can exist and still be
    // faded out, so its opacity and width are checked too.
    QQuickItem *handle = bar->property("contentItem").value<QQuickItem *>();
    ASSERT_TRUE(handle);
    EXPECT_GT(handle->opacity(), 0) << "the scroll bar is not drawn";
    EXPECT_GT(handle->width(), 0);
    EXPECT_FALSE(inView(5)) << viewText(5);
    QQuickItem *sums = find("gridSumRow");
    EXPECT_GE(bar->mapToScene({0, 0}).y(), sums->mapToScene({0, sums->height()}).y())
        << "the bar covers the sums";

    // Dragged to the right end, as a mouse without a sideways wheel does.
    const QPoint from = handle->mapToScene({handle->width() / 2, handle->height() / 2}).toPoint();
    // Twenty pixels past the bar's end, at the same height: the pointer goes further than the
    // handle can, so the columns must stop at their own end.
    const QPoint to(static_cast<int>(bar->mapToScene({bar->width(), 0}).x()) + 20, from.y());
    QTest::mousePress(view.get(), Qt::LeftButton, {}, from);
    // Moves in ten equal parts, the last of them ending on the target, so that the press is
    // followed as a drag and not taken for a click.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(view.get(), from + (to - from) * step / 10);
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, to);
    EXPECT_TRUE(test::waitUntil([&] { return inView(5); })) << viewText(5);

    loadWideGrid(4000);
    EXPECT_FALSE(isShown("gridScrollBar")) << "columns that fit need no scroll bar";
}

// Shift with the wheel moves the columns, a plain wheel the rows; a sideways wheel moves the
// columns too, and none goes past the last column.
TEST_F(TransactionGridScrollTest, ShiftWithTheWheelMovesTheColumns)
{
    loadWideGrid(450);
    QQuickItem *table = find("gridTable");
    // 120 is one notch of an ordinary wheel in Qt's units, and a negative y scrolls down.
    driver.wheelOver(columns, {0, -120});
    EXPECT_TRUE(test::waitUntil([&] { return table->property("contentY").toReal() > 0; }))
        << "a plain wheel moves the rows";
    EXPECT_EQ(contentX(), 0) << "a plain wheel moved the columns";

    driver.wheelOver(columns, {0, -120}, Qt::ShiftModifier);
    EXPECT_GT(contentX(), 0);
    const qreal oneNotch = contentX();
    driver.wheelOver(columns, {0, 120}, Qt::ShiftModifier);
    EXPECT_EQ(contentX(), 0) << "a notch back returns";
    driver.wheelOver(find("gridHeader_1"), {0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(contentX(), oneNotch) << "over the header as over the rows";
    // Far more notches than the columns need, so contentX must stop exactly at mostX.
    for (int i = 0; i < 100; ++i)
        driver.wheelOver(columns, {0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(contentX(), mostX());
    EXPECT_TRUE(inView(5)) << viewText(5);
    // Twenty notches sideways in one event. A positive x leads back towards the first column, so
    // from the end contentX gets smaller.
    driver.wheelOver(columns, {120 * 20, 0});
    EXPECT_TRUE(test::waitUntil([&] { return contentX() < mostX(); }))
        << "a sideways wheel moves them too";
}

// Tab or a click gives the grid the keyboard, with a ring; the arrows then move the columns
// and the rows, within their ends.
TEST_F(TransactionGridScrollTest, TheArrowKeysMoveTheGridThatHoldsTheKeyboard)
{
    loadWideGrid(450);
    driver.pressKey(Qt::Key_Right);
    EXPECT_EQ(contentX(), 0) << "the keys moved a grid that does not hold them";
    ASSERT_TRUE(driver.pressUntilFocused(Qt::Key_Tab, "transactionsDataGrid"));
    EXPECT_EQ(driver.unseenFocus(), "");
    driver.pressKey(Qt::Key_Right);
    EXPECT_GT(contentX(), 0);
    driver.pressKey(Qt::Key_Left);
    EXPECT_EQ(contentX(), 0);
    driver.pressKey(Qt::Key_Left);
    EXPECT_EQ(contentX(), 0) << "past the first column";
    for (int i = 0; i < 100; ++i)
        driver.pressKey(Qt::Key_Right);
    EXPECT_EQ(contentX(), mostX());
    EXPECT_TRUE(inView(5)) << viewText(5);
    QQuickItem *table = find("gridTable");
    driver.pressKey(Qt::Key_Down);
    EXPECT_GT(table->property("contentY").toReal(), 0);
    driver.pressKey(Qt::Key_Up);
    EXPECT_EQ(table->property("contentY").toReal(), 0);

    // A click on a cell gives it the keyboard as well.
    loadWideGrid(450);
    // The new scene has lost the focus that Tab gave, so only this tap can bring the keyboard to
    // the grid.
    tap("gridCell_0_1");
    EXPECT_TRUE(test::waitUntil([&] { return driver.focusedName() == "transactionsDataGrid"; }))
        << driver.focusedName().toStdString();
    driver.pressKey(Qt::Key_Right);
    EXPECT_GT(contentX(), 0);
}
