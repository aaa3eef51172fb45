/*
 * Compares the icons that the QML sources ask for with what the icon font and the name table can
 * deliver. The sources are read as text from the source tree and searched with regular
 * expressions: one scan gathers code points to look up in the loaded font, another gathers icon
 * names to look up in the table. Both tests also require that the scan found something, since an
 * empty result would pass without checking anything.
 */
#include "shell/IconFont.h"
#include "ui_kit/Icons.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QMap>
#include <QRawFont>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

using namespace brantel;

namespace {

QStringList qmlFiles()
{
    const QDir root(QStringLiteral(BRANTEL_SOURCE_DIR));
    QStringList files;
    // A page in a folder outside this list is not scanned, so a new top-level folder with QML has
    // to be added here.
    for (const char *folder : {"app", "features", "shell", "ui_kit"}) {
        QDirIterator it(root.filePath(QLatin1String(folder)), {"*.qml"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
    }
    return files;
}

// Code points a page hands to the icon font, with the files that use each: the icon table's,
// the value of a glyph property, the argument of String.fromCodePoint and private-use escapes
// in strings.
QMap<uint, QStringList> iconCodePointsInPages()
{
    static const QRegularExpression sources[] = {
        QRegularExpression(R"re(\b\w*[gG]lyph\s*:([^\n]*))re"),
        QRegularExpression(R"re(String\.fromCodePoint\(([^)]*)\))re"),
    };
    static const QRegularExpression hex(R"re(\b0x([0-9A-Fa-f]+)\b)re");
    // Four digits starting with E or F; the capture leaves out the backslash and the u, so note()
    // gets "E5CC".
    static const QRegularExpression escape(R"re(\\u([EeFf][0-9A-Fa-f]{3}))re");
    const QDir root(QStringLiteral(BRANTEL_SOURCE_DIR));
    QMap<uint, QStringList> found;
    const auto note = [&](const QString &digits, const QString &file) {
        QStringList &files = found[digits.toUInt(nullptr, 16)];
        // One line can match both source patterns, as "iconGlyph: String.fromCodePoint(0xE5CC)"
        // does, and the file should still be listed once.
        if (!files.contains(file))
            files.append(file);
    };
    for (const brantel::icons::NamedIcon &icon : brantel::icons::table)
        found[uint(icon.glyph)].append(QStringLiteral("ui_kit/Icons.h"));
    for (const QString &path : qmlFiles()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString name = root.relativeFilePath(file.fileName());
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto &source : sources) {
            for (auto match = source.globalMatch(text); match.hasNext();) {
                const QString code = match.next().captured(1);
                // The patterns above yield a piece of code, not a number, so each hexadecimal
                // literal in it is picked out separately.
                for (auto number = hex.globalMatch(code); number.hasNext();)
                    note(number.next().captured(1), name);
            }
        }
        for (auto match = escape.globalMatch(text); match.hasNext();)
            note(match.next().captured(1), name);
    }
    return found;
}

} // namespace

TEST(IconFont, RegistersTheFamilyThePagesName)
{
    EXPECT_EQ(loadIconFont(), QLatin1String(iconFontFamily));
    // Loading again adds no second copy.
    EXPECT_EQ(loadIconFont(), QLatin1String(iconFontFamily));
    // QFont would just repeat the requested name; QFontInfo tells which family was really matched,
    // so a silent fallback to another font shows up.
    EXPECT_EQ(QFontInfo(QFont {QLatin1String(iconFontFamily)}).family(),
              QLatin1String(iconFontFamily));
}

TEST(IconFont, HasAGlyphForEveryIconThePagesUse)
{
    ASSERT_EQ(loadIconFont(), QLatin1String(iconFontFamily));
    QFont font {QLatin1String(iconFontFamily)};
    font.setPixelSize(24);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    // Guards the glyph checks below: a substitute font would answer for its own characters, not
    // for those of the icon font.
    ASSERT_EQ(raw.familyName(), QLatin1String(iconFontFamily));

    const QMap<uint, QStringList> used = iconCodePointsInPages();
    // The scan must see the pages' icons, or it proves nothing.
    ASSERT_TRUE(used.contains(0xE5CC)) << "no icon code points found in the QML";
    // All gaps are collected before the test fails, so one run names every missing code point and
    // the files that use it.
    QStringList missing;
    for (auto it = used.cbegin(); it != used.cend(); ++it) {
        if (!raw.supportsCharacter(it.key())) {
            missing.append(QStringLiteral("0x%1 in %2")
                               .arg(QString::number(it.key(), 16).toUpper(),
                                    it.value().join(QLatin1String(", "))));
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << "the icon font has no glyph for:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

TEST(IconFont, EveryIconNameThePagesUseIsInTheTable)
{
    // Finds names written as a literal directly in the call, such as Icons.glyph("add"). A name
    // held in a variable or chosen by an expression is not seen.
    static const QRegularExpression named(R"re(\bIcons\.(?:glyph|text)\(\s*"([^"]*)"\s*\))re");
    const QDir root(QStringLiteral(BRANTEL_SOURCE_DIR));
    QStringList unknown;
    int seen = 0;
    for (const QString &path : qmlFiles()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = named.globalMatch(text); match.hasNext();) {
            // The string_view below points into this array, so it must be a named variable that
            // lives through the lookup.
            const QByteArray name = match.next().captured(1).toLatin1();
            ++seen;
            if (icons::glyphOf(std::string_view(name.constData(), name.size())) == 0)
                unknown.append(root.relativeFilePath(path) + QLatin1String(": ")
                               + QString::fromLatin1(name));
        }
    }
    ASSERT_GT(seen, 0) << "no named icons found in the QML";
    EXPECT_TRUE(unknown.isEmpty()) << "icons the table lacks:\n"
                                   << unknown.join(QLatin1Char('\n')).toStdString();
}

TEST(IconFont, TheTableLooksUpItsNamesAndRefusesOthers)
{
    EXPECT_EQ(icons::glyphOf("delete"), icons::glyph("delete"));
    EXPECT_EQ(icons::glyphOf("add"), 0xE145);
    EXPECT_EQ(icons::glyphOf("visibility_off"), 0xE8F5);
    EXPECT_EQ(icons::glyphOf(""), 0);
    // One letter short and one letter long: the lookup must match the whole name, not a prefix.
    // Zero means the name is not in the table.
    EXPECT_EQ(icons::glyphOf("delet"), 0);
    EXPECT_EQ(icons::glyphOf("deletes"), 0);
    const IconTable table;
    EXPECT_EQ(table.text(QStringLiteral("add")), QString(QChar(0xE145)));
    EXPECT_TRUE(table.text(QStringLiteral("nonesuch")).isEmpty());
    EXPECT_EQ(table.family(), QLatin1String(iconFontFamily));
}
