/*
 * Builds the option sheet entries for one record at a time, keeping no state between calls. The
 * shared constants are copied into each returned vector. An action that does not apply is either
 * left out, as with make default, or kept in its place with the entry's fourth value false, so the
 * order of the sheet stays the same.
 */
#include "features/stock/StockRowMenus.h"

#include "ui_kit/Icons.h"

#include <QVariantMap>

namespace brantel {

namespace {

// Both states share the id "toggle", so a handler sees the same action either way; only label and
// icon tell the direction.
MenuEntry toggleEntry(bool active)
{
    return active ? MenuEntry {"toggle", "set_disabled", icons::glyph("block")}
                  : MenuEntry {"toggle", "set_enabled", icons::glyph("check_circle")};
}

const MenuEntry editEntry {"edit", "edit", icons::glyph("edit")};
const MenuEntry deleteEntry {"delete", "delete", icons::glyph("delete")};
const MenuEntry makeDefaultEntry {"makeDefault", "make_default", icons::glyph("star")};

} // namespace

std::vector<MenuEntry> stockRowMenuEntries(const api::StockDto &stock)
{
    return {
        editEntry,
        deleteEntry,
        toggleEntry(stock.isActive().value_or(false)),
        {"prices", "stock_prices", icons::glyph("attach_money")},
        {"conversions", "stock_conversions", icons::glyph("swap_horiz")},
        {"balances", "stock_balances", icons::glyph("storage")},
        {"transactions", "stock_transactions", icons::glyph("receipt")},
    };
}

std::vector<MenuEntry> stockPriceRowMenuEntries(const api::StockPriceDto &price)
{
    std::vector<MenuEntry> entries {editEntry, deleteEntry};
    // An optional equals false only when it holds false; a price without the flag gets no entry
    // here, unlike a warehouse below.
    if (price.isDefault() == false)
        entries.push_back(makeDefaultEntry);
    return entries;
}

std::vector<MenuEntry> warehouseRowMenuEntries(const api::WarehouseDto &warehouse)
{
    std::vector<MenuEntry> entries {editEntry, deleteEntry};
    if (!warehouse.isDefault().value_or(false))
        entries.push_back(makeDefaultEntry);
    entries.push_back(toggleEntry(warehouse.isActive().value_or(false)));
    return entries;
}

std::vector<MenuEntry> measureUnitRowMenuEntries(const api::MeasurementUnitModel &unit)
{
    const bool own = !unit.seedId().has_value();
    return {
        {"edit", "edit", icons::glyph("edit"), own},
        {"delete", "delete", icons::glyph("delete"), own},
    };
}

std::vector<MenuEntry> stockReceiptRowMenuEntries(const api::StockReceiptDto &receipt)
{
    // A receipt without the flag counts as processed, which leaves undo as its only enabled entry.
    const bool draft = receipt.isDraft().value_or(false);
    return {
        {"edit", "edit", icons::glyph("edit"), draft},
        {"undo", "undo_process", icons::glyph("undo"), !draft},
        {"process", "process", icons::glyph("check_circle"), draft},
        {"delete", "delete", icons::glyph("delete"), draft},
    };
}

std::vector<MenuEntry> priceDefinitionRowMenuEntries(const api::StockPriceListDto &definition)
{
    // A definition without a type compares unequal to Specific, so its last entry is disabled.
    return {
        editEntry,
        deleteEntry,
        {"showActs", "show_acts", icons::glyph("group"),
         definition.type() == api::StockPriceListTypes::Specific},
    };
}

} // namespace brantel
