#include "features/stock/StockRowMenus.h"

#include "ui_kit/Icons.h"

#include <QVariantMap>

namespace brantel {

QVariantList stockMenuVariant(const std::vector<StockMenuEntry> &entries)
{
    QVariantList menu;
    for (const StockMenuEntry &entry : entries)
        menu.append(QVariantMap {{"action", entry.action},
                                 {"labelKey", entry.labelKey},
                                 {"glyph", entry.glyph},
                                 {"enabled", entry.enabled}});
    return menu;
}

namespace {

StockMenuEntry toggleEntry(bool active)
{
    return active ? StockMenuEntry {"toggle", "set_disabled", icons::glyph("block")}
                  : StockMenuEntry {"toggle", "set_enabled", icons::glyph("check_circle")};
}

const StockMenuEntry editEntry {"edit", "edit", icons::glyph("edit")};
const StockMenuEntry deleteEntry {"delete", "delete", icons::glyph("delete")};
const StockMenuEntry makeDefaultEntry {"makeDefault", "make_default", icons::glyph("star")};

} // namespace

std::vector<StockMenuEntry> stockRowMenuEntries(const api::StockDto &stock)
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

std::vector<StockMenuEntry> stockPriceRowMenuEntries(const api::StockPriceDto &price)
{
    std::vector<StockMenuEntry> entries {editEntry, deleteEntry};
    if (price.isDefault() == false)
        entries.push_back(makeDefaultEntry);
    return entries;
}

std::vector<StockMenuEntry> warehouseRowMenuEntries(const api::WarehouseDto &warehouse)
{
    std::vector<StockMenuEntry> entries {editEntry, deleteEntry};
    if (!warehouse.isDefault().value_or(false))
        entries.push_back(makeDefaultEntry);
    entries.push_back(toggleEntry(warehouse.isActive().value_or(false)));
    return entries;
}

std::vector<StockMenuEntry> measureUnitRowMenuEntries(const api::MeasurementUnitModel &unit)
{
    const bool own = !unit.seedId().has_value();
    return {
        {"edit", "edit", icons::glyph("edit"), own},
        {"delete", "delete", icons::glyph("delete"), own},
    };
}

std::vector<StockMenuEntry> stockReceiptRowMenuEntries(const api::StockReceiptDto &receipt)
{
    const bool draft = receipt.isDraft().value_or(false);
    return {
        {"edit", "edit", icons::glyph("edit"), draft},
        {"undo", "undo_process", icons::glyph("undo"), !draft},
        {"process", "process", icons::glyph("check_circle"), draft},
        {"delete", "delete", icons::glyph("delete"), draft},
    };
}

std::vector<StockMenuEntry> priceDefinitionRowMenuEntries(const api::StockPriceListDto &definition)
{
    return {
        editEntry,
        deleteEntry,
        {"showActs", "show_acts", icons::glyph("group"),
         definition.type() == api::StockPriceListTypes::Specific},
    };
}

} // namespace brantel
