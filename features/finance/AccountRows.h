#pragma once

#include "ui_kit/Icons.h"
#include "ui_kit/modals/MenuEntry.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <string>
#include <vector>

namespace brantel::finance {

// The row of a cash or bank account: id, title, rem, currencyCode, disabled, and its sheet's
// entries: "edit" (for an editable account) and the active/passive toggle for an account with
// an id, then its movements and its turnover receipts.
template<class Account>
QVariantMap accountRowOf(const Account &account, const QString &title, bool editable = false)
{
    std::vector<MenuEntry> menu;
    const bool disabled = account.disabled().value_or(false);
    if (account.id() && editable)
        menu.push_back({QStringLiteral("edit"), QStringLiteral("edit"), icons::glyph("edit")});
    if (account.id())
        menu.push_back({QStringLiteral("toggle"),
                        disabled ? QStringLiteral("set_enabled") : QStringLiteral("set_disabled"),
                        disabled ? icons::glyph("visibility") : icons::glyph("visibility_off")});
    menu.push_back({QStringLiteral("transactions"), QStringLiteral("account_transactions"),
                    icons::glyph("view_list")});
    menu.push_back({QStringLiteral("turnover"), QStringLiteral("turnover_receipt_path"),
                    icons::glyph("receipt")});
    return {
        {QStringLiteral("id"), QString::fromStdString(account.id().value_or(""))},
        {QStringLiteral("title"), title},
        {QStringLiteral("rem"), account.rem().value_or(0)},
        {QStringLiteral("currencyCode"),
         QString::fromStdString(account.currencyCode().value_or(""))},
        {QStringLiteral("disabled"), disabled},
        {QStringLiteral("menu"), menuVariant(menu)},
    };
}

// The row sheet of a receipt kept as a draft or processed: "edit", "delete" and "process" for a
// draft (delete for a processed one too when `deletesProcessed`), "undo_process" for a processed
// one; every entry is listed, the others disabled.
inline std::vector<MenuEntry> draftRowMenuEntries(bool draft, bool deletesProcessed)
{
    return {
        {QStringLiteral("edit"), QStringLiteral("edit"), icons::glyph("edit"), draft},
        {QStringLiteral("delete"), QStringLiteral("delete"), icons::glyph("delete"),
         draft || deletesProcessed},
        {QStringLiteral("process"), QStringLiteral("process"), icons::glyph("done"), draft},
        {QStringLiteral("undo_process"), QStringLiteral("undo_process"), icons::glyph("undo"),
         !draft},
    };
}

// A text or id a form holds emptied: none, as the backend takes an absent one.
inline std::optional<std::string> noneIfEmpty(const std::optional<std::string> &text)
{
    return text && !text->empty() ? text : std::nullopt;
}

// The account of that id in the list, handed to `open`; nothing for an id not listed.
template<class List, class Open> void openAccountOf(const List &list, const QString &id, Open &open)
{
    for (const auto &account : list)
        if (account.id() && QString::fromStdString(*account.id()) == id) {
            if (open)
                open(account);
            return;
        }
}

} // namespace brantel::finance
