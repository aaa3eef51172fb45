#pragma once

#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockTypes.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/lists/ShownChoice.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace brantel {

// Whether an item changed again is listed again in the selection, or stays listed once.
enum class StockMatchRepeats { listedAgain, listedOnce };

// The days of an unmatched list and the preset it shows; type is empty when the preset stays.
struct StockMatchSpan
{
    QDateTime start;
    QDateTime end;
    std::optional<DateRangeFilterType> type;
};

// The range an unmatched list's rows are read for: its chip and its days.
struct StockMatchRange
{
    DateRangeFilterType type = DateRangeFilterType::today;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
};

// Runs an unmatched list's read for the chip and days it set before it first waits; failed
// while no later one began, they go back to those of the rows shown and `changed` tells the
// page. The fields are the list's own and are written only while `owner` lives.
template<typename Changed>
QCoro::Task<> keepShownStockMatchRange(ShownChoice<StockMatchRange> &shown, const QObject *owner,
                                       DateRangeFilterType &type, std::optional<QDateTime> &start,
                                       std::optional<QDateTime> &end, QCoro::Task<> read,
                                       Changed changed)
{
    return shown.run(owner, StockMatchRange {type, start, end}, std::move(read),
                     [&type, &start, &end, changed](const StockMatchRange &back) {
                         type = back.type;
                         start = back.start;
                         end = back.end;
                         changed();
                     });
}

// The given days, else the source list's own days, else the source list's preset at now. Given
// days leave the preset as it is; the list's own days make it "other".
StockMatchSpan stockMatchSpan(const std::optional<QDateTime> &start,
                              const std::optional<QDateTime> &end,
                              const std::optional<QDateTime> &listStart,
                              const std::optional<QDateTime> &listEnd, DateRangeFilterType listType,
                              const QDateTime &now);

// Items by document number, groups in the order they first come; items without a number
// gather under the empty one.
template<typename Item>
QList<std::pair<QString, QList<Item>>> stockMatchGroupsByDocNo(const QList<Item> &items)
{
    QList<std::pair<QString, QList<Item>>> groups;
    for (const auto &item : items) {
        const QString docNo = QString::fromStdString(item.docNo().value_or(""));
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&docNo](const auto &entry) { return entry.first == docNo; });
        if (group == groups.end()) {
            groups.append({docNo, {}});
            group = std::prev(groups.end());
        }
        group->second.append(item);
    }
    return groups;
}

// The match entries the user makes for items tied to stock, one entry per item, with the
// items changed and the stocks picked for them. Match names the item and entry types and
// gives an item's id (of an item and of an entry) and a fresh entry for an item.
template<typename Match> class StockMatchCore
{
public:
    using Item = typename Match::Item;
    using Entry = typename Match::Entry;
    using EntryBuilder = decltype(std::declval<const Entry &>().toBuilder());

    // changed is told after every change of the selection.
    StockMatchCore(StockMatchRepeats repeats, std::function<void()> changed)
        : m_repeats(repeats)
        , m_changed(std::move(changed))
    {
    }

    const QList<Item> &selected() const { return m_selected; }
    const QList<Entry> &entries() const { return m_entries; }
    const QMap<std::string, api::StockDto> &stocks() const { return m_stocks; }

    void reset()
    {
        m_selected.clear();
        m_entries.clear();
        m_stocks.clear();
        m_changed();
    }

    // After a match is sent: the entries stay for the page that shows them.
    void clearSelected()
    {
        m_selected.clear();
        m_changed();
    }

    // A row's match entry: the one kept for the item, else a new one for it.
    Entry entryFor(const Item &item) const
    {
        for (const auto &entry : m_entries)
            if (Match::itemId(entry) == Match::itemId(item))
                return entry;
        return Match::freshEntry(item);
    }

    void change(const Item &item, const Entry &entry, bool matched)
    {
        const auto sameItem
            = [&item](const auto &kept) { return Match::itemId(kept) == Match::itemId(item); };
        m_entries.removeIf(sameItem);
        if (!matched || m_repeats == StockMatchRepeats::listedOnce)
            m_selected.removeIf(sameItem);
        if (matched) {
            m_selected.append(item);
            m_entries.append(entry);
        }
        m_changed();
    }

    // Kept only once the entry names a stock or a new one.
    void changeIfNamed(const Item &item, EntryBuilder entry)
    {
        const Entry built = entry.build();
        if (built.stockId() || built.createNewStock().value_or(false))
            change(item, built, true);
    }

    void pickStock(const Item &item, const api::StockDto &stock)
    {
        if (const auto &id = Match::itemId(item))
            m_stocks.insert(*id, stock);
        change(item,
               entryFor(item).toBuilder().setStockId(stock.id()).setCreateNewStock(false).build(),
               true);
    }

    void chooseNewStock(const Item &item)
    {
        if (const auto &id = Match::itemId(item))
            m_stocks.remove(*id);
        change(item,
               entryFor(item)
                   .toBuilder()
                   .setStockId(std::nullopt)
                   .setCreateNewStock(true)
                   .setStockType(api::StockTypes::Goods)
                   .build(),
               true);
    }

    void cancelNewStock(const Item &item)
    {
        change(item, entryFor(item).toBuilder().setCreateNewStock(false).build(), false);
    }

    void clearStock(const Item &item)
    {
        if (const auto &id = Match::itemId(item))
            m_stocks.remove(*id);
        change(item,
               entryFor(item).toBuilder().setStockId(std::nullopt).setCreateNewStock(false).build(),
               false);
    }

    void setSalePriceText(const Item &item, const QString &text)
    {
        auto entry = entryFor(item).toBuilder();
        // What is no amount (yet) leaves the price unset.
        entry.setSalePrice(text.trimmed().isEmpty() ? std::nullopt : tryParseAmount(text));
        changeIfNamed(item, std::move(entry));
    }

    // The item's unit price raised by the percent; false when no percent is given or it is
    // no number.
    bool addProfit(const Item &item, const QString &percentText)
    {
        const std::optional<double> percent
            = percentText.trimmed().isEmpty() ? std::nullopt : tryParseAmount(percentText);
        if (!percent)
            return false;
        const double unitPrice = item.unitPrice().value_or(0);
        auto entry = entryFor(item).toBuilder();
        entry.setSalePrice(unitPrice + unitPrice * *percent / 100);
        changeIfNamed(item, std::move(entry));
        return true;
    }

private:
    StockMatchRepeats m_repeats;
    std::function<void()> m_changed;
    QMap<std::string, api::StockDto> m_stocks;
    QList<Entry> m_entries;
    QList<Item> m_selected;
};

} // namespace brantel
