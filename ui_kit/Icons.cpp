/*
 * Looks up icon font glyphs by name at run time, for C++ and QML, by binary search in the
 * compile-time table; QML callers also get a missing name logged.
 */
#include "ui_kit/Icons.h"

#include "shell/IconFont.h"

#include <QLoggingCategory>

#include <algorithm>

namespace brantel {

namespace {

Q_LOGGING_CATEGORY(iconLog, "brantel.kit.icons")

static_assert(std::ranges::is_sorted(icons::table, {}, &icons::NamedIcon::name),
              "the icon table is looked up by halving");

} // namespace

int icons::glyphOf(std::string_view name)
{
    // lower_bound gives the first name not less than the one asked: "adds" lands on "archive", and
    // the equality check turns that into 0.
    const auto found = std::ranges::lower_bound(table, name, {}, &NamedIcon::name);
    return found != std::end(table) && found->name == name ? found->glyph : 0;
}

QString IconTable::family() const
{
    return QString::fromLatin1(iconFontFamily);
}

int IconTable::glyph(const QString &name) const
{
    const QByteArray latin = name.toLatin1();
    const int found = icons::glyphOf(std::string_view(latin.constData(), latin.size()));
    if (found == 0)
        qCWarning(iconLog) << "no icon named" << name;
    return found;
}

QString IconTable::text(const QString &name) const
{
    const int code = glyph(name);
    // One UTF-16 unit is enough, as the table's codes all lie below 0x10000.
    return code == 0 ? QString() : QString(QChar(char16_t(code)));
}

} // namespace brantel
