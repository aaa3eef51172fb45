#pragma once

#include <QObject>
#include <QString>

#include <string_view>

namespace brantel {

namespace icons {

struct NamedIcon
{
    std::string_view name;
    int glyph;
};

// The icons pages may name, by the icon font's own names, sorted by name.
inline constexpr NamedIcon table[] = {
    {"account_balance", 0xE84F},
    {"account_balance_wallet", 0xE850},
    {"add", 0xE145},
    {"archive", 0xE149},
    {"arrow_back", 0xE5C4},
    {"arrow_drop_down", 0xE5C5},
    {"arrow_drop_up", 0xE5C7},
    {"arrow_forward", 0xE5C8},
    {"attach_money", 0xE227},
    {"block", 0xE14B},
    {"business", 0xE0AF},
    {"call_split", 0xE0B6},
    {"cancel", 0xE5C9},
    {"check", 0xE5CA},
    {"check_box", 0xE834},
    {"check_box_outline_blank", 0xE835},
    {"check_circle", 0xE86C},
    {"chevron_left", 0xE5CB},
    {"chevron_right", 0xE5CC},
    {"clear", 0xE14C},
    {"close", 0xE5CD},
    {"code", 0xE86F},
    {"compare_arrows", 0xE915},
    {"content_copy", 0xE14D},
    {"create", 0xE150},
    {"delete", 0xE872},
    {"description", 0xE873},
    {"done", 0xE876},
    {"done_all", 0xE877},
    {"edit", 0xE3C9},
    {"email", 0xE0BE},
    {"error", 0xE000},
    {"expand_less", 0xE5CE},
    {"expand_more", 0xE5CF},
    {"file_download", 0xE2C4},
    {"file_upload", 0xE2C6},
    {"filter_alt", 0xEF4F},
    {"filter_list", 0xE152},
    {"group", 0xE7EF},
    {"highlight_off", 0xE888},
    {"image", 0xE3F4},
    {"inbox", 0xE156},
    {"info", 0xE88E},
    {"inventory", 0xE179},
    {"inventory_2", 0xE1A1},
    {"live_help", 0xE0C6},
    {"local_offer", 0xE54E},
    {"local_shipping", 0xE558},
    {"location_on", 0xE0C8},
    {"logout", 0xE9BA},
    {"monetization_on", 0xE263},
    {"more_horiz", 0xE5D3},
    {"more_vert", 0xE5D4},
    {"move_to_inbox", 0xE168},
    {"notifications", 0xE7F4},
    {"payment", 0xE8A1},
    {"person", 0xE7FD},
    {"person_add", 0xE7FE},
    {"picture_as_pdf", 0xE415},
    {"place", 0xE55F},
    {"qr_code", 0xEF6B},
    {"receipt", 0xE8B0},
    {"refresh", 0xE5D5},
    {"remove", 0xE15B},
    {"repeat", 0xE040},
    {"save", 0xE161},
    {"search", 0xE8B6},
    {"send", 0xE163},
    {"settings", 0xE8B8},
    {"share", 0xE80D},
    {"shopping_cart", 0xE8CC},
    {"star", 0xE838},
    {"storage", 0xE1DB},
    {"store", 0xE8D1},
    {"straighten", 0xE41C},
    {"swap_horiz", 0xE8D4},
    {"trending_down", 0xE8E3},
    {"trending_up", 0xE8E5},
    {"tune", 0xE429},
    {"unarchive", 0xE169},
    {"undo", 0xE166},
    {"verified_user", 0xE8E8},
    {"view_list", 0xE8EF},
    {"visibility", 0xE8F4},
    {"visibility_off", 0xE8F5},
};

// A name missing from the table does not compile.
consteval int glyph(std::string_view name)
{
    for (const NamedIcon &icon : table) {
        if (icon.name == name)
            return icon.glyph;
    }
    throw "no icon of that name";
}

// 0 for a name the table lacks.
int glyphOf(std::string_view name);

} // namespace icons

// The icon table as QML elements ask for it: `Icons.glyph("delete")`, `Icons.text("delete")`
// and `Icons.family` for a text drawn in the icon font.
class IconTable final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString family READ family CONSTANT)
public:
    using QObject::QObject;

    QString family() const;
    // 0, with a warning, for a name the table lacks.
    Q_INVOKABLE int glyph(const QString &name) const;
    // The glyph as text; empty for a name the table lacks.
    Q_INVOKABLE QString text(const QString &name) const;
};

} // namespace brantel
