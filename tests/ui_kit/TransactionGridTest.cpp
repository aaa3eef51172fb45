#include "tests/ui_kit/KitQmlFixture.h"
#include "tests/ui_kit/UiKitTestSupport.h"
#include "ui_kit/lists/QuickInvoiceActionModel.h"
#include "ui_kit/lists/TransactionGridModel.h"

using namespace brantel;
using namespace std::chrono_literals;

namespace {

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
    const Case cases[] = {
        {"real", 1234.5, "1.234,50"}, {"negative real", -1234.5, "1.234,50 Borç"},
        {"integer", 1234, "1234"},    {"text", QStringLiteral("debt"), "debt"},
        {"missing", QVariant(), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(transactionCellText(c.value), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(amountTextCellText("12.5"), "12,50");
    EXPECT_EQ(amountTextCellText("no number"), "0,00");
}

TEST(QuickInvoiceActionModel, EqualOnlyWithTheSameActionObject)
{
    const auto action = std::make_shared<const std::function<void()>>([] {});
    const auto lookalike = std::make_shared<const std::function<void()>>([] {});
    const std::vector<api::InvoiceDto> invoices {api::InvoiceDtoBuilder().setDocNo("A1").build()};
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

class TransactionGridTest : public test::KitQmlFixture
{
protected:
    void loadGrid()
    {
        load(QStringLiteral("property alias model: model\n"
                            "TransactionGridModel { id: model }\n"
                            "TransactionsDataGrid { width: 450; height: 600; source: model }\n"));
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
