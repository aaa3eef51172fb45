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
// entries: the active/passive toggle for an account with an id, then its movements.
template<class Account> QVariantMap accountRowOf(const Account &account, const QString &title)
{
    std::vector<MenuEntry> menu;
    const bool disabled = account.disabled().value_or(false);
    if (account.id())
        menu.push_back({QStringLiteral("toggle"),
                        disabled ? QStringLiteral("set_enabled") : QStringLiteral("set_disabled"),
                        disabled ? icons::glyph("visibility") : icons::glyph("visibility_off")});
    menu.push_back({QStringLiteral("transactions"), QStringLiteral("account_transactions"),
                    icons::glyph("view_list")});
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
