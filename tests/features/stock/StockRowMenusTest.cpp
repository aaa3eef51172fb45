/*
 * Checks which entries the row menus of the stock pages offer for one record, and in which order.
 * Each test builds a DTO or model with just an id and the fields that decide, passes it to the
 * menu function under test and compares the result as text lines. The cases always include a field
 * left unset, because an unset flag is not read the same way in every menu. A leading minus marks
 * the entries that the test's name rules out: they stay in the menu.
 */
#include "features/stock/StockRowMenus.h"

#include "tests/support/MenuLines.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace brantel;

namespace {

// Turns a menu into plain lines so that one comparison covers the entries, their order and the
// minus marks, and a failure prints both lists.
QStringList shown(const std::vector<MenuEntry> &entries)
{
    return test::menuLines(entries);
}

// Serves the tests where a single optional flag decides the menu.
struct FlagCase
{
    const char *name;
    // Three states, not two: nullopt means the record says nothing, and each table states what
    // that comes to.
    std::optional<bool> flag;
    QStringList entries;
};

} // namespace

TEST(StockRowMenus, AStockOffersTheSwitchItsActiveFlagCallsFor)
{
    // These four entries follow whatever the active flag says, so a case differs only in its
    // toggle line.
    const QStringList tail {
        "prices stock_prices attach_money", "conversions stock_conversions swap_horiz",
        "balances stock_balances storage", "transactions stock_transactions receipt"};
    // The toggle names the step to come and not the present state: true gives set_disabled. A
    // silent stock is treated like a passive one.
    const FlagCase cases[] = {
        {"active", true, QStringList {"toggle set_disabled block"} + tail},
        {"passive", false, QStringList {"toggle set_enabled check_circle"} + tail},
        {"silent", std::nullopt, QStringList {"toggle set_enabled check_circle"} + tail},
    };
    for (const auto &c : cases) {
        const auto stock = api::StockDtoBuilder().setId("s1").setIsActive(c.flag).build();
        EXPECT_EQ(shown(stockRowMenuEntries(stock)),
                  QStringList({"edit edit edit", "delete delete delete"}) + c.entries)
            << c.name;
    }
}

TEST(StockRowMenus, OnlyAPriceThatSaysItIsNotTheDefaultOffersToBecomeIt)
{
    const QStringList both {"edit edit edit", "delete delete delete"};
    // Only an explicit false adds makeDefault. A silent price gets the same two entries as the
    // default one, so reading nullopt as false would break the third case.
    const FlagCase cases[] = {
        {"not the default", false, both + QStringList {"makeDefault make_default star"}},
        {"the default", true, both},
        {"silent", std::nullopt, both},
    };
    for (const auto &c : cases) {
        const auto price = api::StockPriceDtoBuilder().setId("p1").setIsDefault(c.flag).build();
        EXPECT_EQ(shown(stockPriceRowMenuEntries(price)), c.entries) << c.name;
    }
}

TEST(StockRowMenus, AWarehouseBecomesTheDefaultUnlessItIsAndSwitchesByItsActiveFlag)
{
    struct Case
    {
        const char *name;
        std::optional<bool> isDefault;
        std::optional<bool> isActive;
        QStringList entries;
    };
    // Here a silent default flag does count as "not the default", unlike for a price. The two
    // flags work independently: the first decides whether makeDefault is there, the second which
    // toggle follows it.
    const Case cases[] = {
        {"active default", true, true, {"toggle set_disabled block"}},
        {"active other",
         false,
         true,
         {"makeDefault make_default star", "toggle set_disabled block"}},
        {"passive, silent on the default",
         std::nullopt,
         false,
         {"makeDefault make_default star", "toggle set_enabled check_circle"}},
        {"silent on both",
         std::nullopt,
         std::nullopt,
         {"makeDefault make_default star", "toggle set_enabled check_circle"}},
    };
    for (const auto &c : cases) {
        const auto warehouse = api::WarehouseDtoBuilder()
                                   .setId("w1")
                                   .setIsDefault(c.isDefault)
                                   .setIsActive(c.isActive)
                                   .build();
        EXPECT_EQ(shown(warehouseRowMenuEntries(warehouse)),
                  QStringList({"edit edit edit", "delete delete delete"}) + c.entries)
            << c.name;
    }
}

TEST(StockRowMenus, AUnitOfTheSystemIsNeitherEditedNorDeleted)
{
    struct Case
    {
        const char *name;
        std::optional<std::int64_t> seedId;
        QStringList entries;
    };
    // Having a seed id at all makes a unit one of the system. The case with 0 fails if the number
    // itself is tested for truth instead of its presence.
    const Case cases[] = {
        {"the company's own", std::nullopt, {"edit edit edit", "delete delete delete"}},
        {"of the system", 7, {"-edit edit edit", "-delete delete delete"}},
        {"built in, its id 0", 0, {"-edit edit edit", "-delete delete delete"}},
    };
    for (const auto &c : cases) {
        const auto unit
            = api::MeasurementUnitModelBuilder().setId("u1").setSeedId(c.seedId).build();
        EXPECT_EQ(shown(measureUnitRowMenuEntries(unit)), c.entries) << c.name;
    }
}

TEST(StockRowMenus, ADraftReceiptIsWorkedOnAndAProcessedOneOnlyUndone)
{
    // Both menus hold the same four entries in the same order; only the minus marks change sides.
    const QStringList draft {"edit edit edit", "-undo undo_process undo",
                             "process process check_circle", "delete delete delete"};
    const QStringList processed {"-edit edit edit", "undo undo_process undo",
                                 "-process process check_circle", "-delete delete delete"};
    // A receipt that does not say it is a draft counts as processed, so edit, process and delete
    // are off and undo is on.
    const FlagCase cases[] = {
        {"draft", true, draft},
        {"processed", false, processed},
        {"silent", std::nullopt, processed},
    };
    for (const auto &c : cases) {
        const auto receipt = api::StockReceiptDtoBuilder().setId("r1").setIsDraft(c.flag).build();
        EXPECT_EQ(shown(stockReceiptRowMenuEntries(receipt)), c.entries) << c.name;
    }
}

TEST(StockRowMenus, OnlyADefinitionForChosenActsShowsItsActs)
{
    struct Case
    {
        const char *name;
        std::optional<api::StockPriceListTypes> type;
        QStringList entries;
    };
    const QStringList both {"edit edit edit", "delete delete delete"};
    // The showActs entry is present in each case and loses its minus only for Specific; a missing
    // type is handled like All.
    const Case cases[] = {
        {"chosen acts", api::StockPriceListTypes::Specific,
         both + QStringList {"showActs show_acts group"}},
        {"all acts", api::StockPriceListTypes::All,
         both + QStringList {"-showActs show_acts group"}},
        {"no type", std::nullopt, both + QStringList {"-showActs show_acts group"}},
    };
    for (const auto &c : cases) {
        const auto definition = api::StockPriceListDtoBuilder().setId("d1").setType(c.type).build();
        EXPECT_EQ(shown(priceDefinitionRowMenuEntries(definition)), c.entries) << c.name;
    }
}
