/*
 * Opens the stock picker sheet over canned backend replies and checks which stock it shows as the
 * current match, which it lists, and what price each row carries. SetUp registers three stocks
 * whose prices differ, so the amount on a row tells which price was chosen. openPicker shows the
 * sheet and takes the StockMatchPicker out of the top modal's properties. Its callback stores the
 * picked stock and the number of open modals at that moment, and the tests read both after a pick.
 */
#include "features/stock/StockMatchPicker.h"

#include "tests/features/stock/StockFixture.h"

using namespace brantel;

namespace {

const QString stockMatchPickerQueryPath = QStringLiteral("/api/app/stock-query");

// The expense matching's stock picker over the stock store of company c1.
class StockMatchPickerTest : public test::StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/ping", "{}");
        // s1 gets a default purchase at 8 and a plain sale at 12; s2 gets purchases at 7 and 8,
        // with the 8 as default.
        const QString saleOther = test::priceJson("s-2", "pt-sale", false, "Adet", "TRY", 12);
        const QString buyDefault = test::priceJson("b-def", "pt-buy", true, "Adet", "TRY", 8);
        const QString buy = test::priceJson("b-1", "pt-buy", false, "Adet", "TRY", 7);
        backend.onJson(
            "GET", stockMatchPickerQueryPath,
            test::pagedJson({test::stockJson("s1", "Defter", true, {buyDefault, saleOther}),
                             test::stockJson("s2", "Kalem", true, {buy, buyDefault}),
                             test::stockJson("s3", "Silgi")},
                            3));
    }

    // Returns an optional so that a test can pass the result or std::nullopt in the same place.
    // The type is Services, which the current match later shows as the key "service".
    std::optional<api::StockDto> stock(const char *id, const char *name)
    {
        return api::StockDtoBuilder()
            .setId(id)
            .setName(name)
            .setType(api::StockTypes::Services)
            .build();
    }
    // Returns nullptr when no modal is open, so callers must assert on it. The count is checked
    // with EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    StockMatchPicker *openPicker(std::optional<api::StockDto> matched,
                                 std::optional<api::StockDto> assigned)
    {
        test::awaitTask(showStockMatchPicker(std::move(matched), std::move(assigned),
                                             [this](api::StockDto picked) {
                                                 this->picked = picked;
                                                 modalsWhenPicked = modals().count();
                                             }));
        EXPECT_EQ(modals().count(), 1);
        return modals().count()
            ? modals().top()->properties().value("picker").value<StockMatchPicker *>()
            : nullptr;
    }

    std::optional<api::StockDto> picked;
    // -1 is no possible count, so a callback that never ran cannot pass for one that ran with 0
    // modals.
    int modalsWhenPicked = -1;
};

} // namespace

TEST_F(StockMatchPickerTest, TheMatchedStockComesFirstAndLeavesTheStoreList)
{
    StockMatchPicker *picker = openPicker(stock("s2", "Kalem"), stock("s3", "Silgi"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->currentMatch().value("id").toString(), "s2") << "matched before assigned";
    EXPECT_EQ(picker->currentMatch().value("key").toString(), "service");
    ASSERT_EQ(store().stockList().size(), 2) << "the current match is out of the store's list";
    ASSERT_EQ(picker->rows()->count(), 2);
    const QVariantMap first = picker->rows()->get(0);
    EXPECT_EQ(first.value("name").toString(), "Defter");
    EXPECT_EQ(first.value("amount").toDouble(), 12.0) << "a sale price before a default purchase";
    EXPECT_EQ(first.value("key").toString(), "product");
    EXPECT_EQ(first.value("tone").toString(), "badge");
    EXPECT_EQ(first.value("balanceLine").toString(), "T:acc_balance: 5 Adet");
    // With s2 taken out as the match, row 1 is s3, which was given no prices.
    EXPECT_FALSE(picker->rows()->get(1).value("hasPrice").toBool());

    picker->pick("s3");
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->id(), "s3");
    EXPECT_EQ(modalsWhenPicked, 0) << "the sheet closes before the stock is handed on";
}

TEST_F(StockMatchPickerTest, WithoutAMatchEveryStockIsListedAndTheAssignedOneServesOtherwise)
{
    StockMatchPicker *picker = openPicker(std::nullopt, std::nullopt);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->currentMatch().isEmpty());
    EXPECT_EQ(picker->rows()->count(), 3);
    // Only purchase prices: the default one.
    EXPECT_EQ(picker->rows()->get(1).value("amount").toDouble(), 8.0);
    // openPicker expects exactly one modal, so the first sheet has to go before the second opens.
    modals().closeAll();

    picker = openPicker(std::nullopt, stock("s1", "Defter"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->currentMatch().value("id").toString(), "s1");
    picker->pickCurrentMatch();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->id(), "s1");

    // A failed load opens nothing.
    backend.onJson("GET", stockMatchPickerQueryPath, test::refusedJson, 400);
    // An empty callback will do here, as no sheet opens to pick from.
    EXPECT_TRUE(failureOf(showStockMatchPicker(std::nullopt, std::nullopt, {})));
    EXPECT_EQ(modals().count(), 0);
}
