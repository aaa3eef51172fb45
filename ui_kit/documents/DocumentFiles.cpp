/*
 * Builds names for saved files, turns them into paths and writes the bytes. Names made from parts
 * or titles are cleaned by dropping characters, while filePathInFolder drops nothing and throws on
 * a name it does not accept. A download path passes that check first and then the search for a
 * free name. writeFileReplacing overwrites what lies at its path, so a caller that must keep an
 * older file has to pick a free path before it writes.
 */
#include "ui_kit/documents/DocumentFiles.h"

#include "BuildSettings.h"
#include "ui_kit/documents/DocumentFileError.h"
#include "ui_kit/documents/KnownFolders.h"
#include "ui_kit/format/DateHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace brantel {

namespace {

constexpr qsizetype fileNameLetters = 30;

bool isWhiteSpace(char32_t c)
{
    // U+FEFF, the zero width no-break space, is not a space to QChar, so it is named here.
    return QChar::isSpace(c) || c == 0xFEFF;
}

// Letters of any script, letter numbers, and the circled and squared Latin letters that count
// as alphabetic too.
bool isAlphabetic(char32_t c)
{
    const auto category = QChar::category(c);
    return QChar::isLetter(c) || category == QChar::Number_Letter || (c >= 0x24B6 && c <= 0x24E9)
        || (c >= 0x1F130 && c <= 0x1F189);
}

bool isKeptInFileName(char32_t c)
{
    const auto category = QChar::category(c);
    return isAlphabetic(c) || QChar::isMark(c) || category == QChar::Number_DecimalDigit
        || category == QChar::Punctuation_Connector || c == 0x200C || c == 0x200D
        || isWhiteSpace(c);
}

QString asciiTurkish(char32_t c)
{
    switch (c) {
    case U'ı':
        return QStringLiteral("i");
    case U'ğ':
        return QStringLiteral("g");
    case U'ü':
        return QStringLiteral("u");
    case U'ş':
        return QStringLiteral("s");
    case U'ö':
        return QStringLiteral("o");
    case U'ç':
        return QStringLiteral("c");
    case U'Ğ':
        return QStringLiteral("G");
    case U'Ü':
        return QStringLiteral("U");
    case U'Ş':
        return QStringLiteral("S");
    case U'İ':
        return QStringLiteral("I");
    case U'Ö':
        return QStringLiteral("O");
    case U'Ç':
        return QStringLiteral("C");
    default:
        break;
    }
    // Any white space, not only the blank: tabs and line breaks have no place in a file name.
    if (isWhiteSpace(c))
        return QStringLiteral("_");
    return QString::fromUcs4(&c, 1);
}

bool isForbiddenInFileName(char32_t c)
{
    // A QChar holds 16 bits, so a larger code point is answered first; none of the forbidden
    // characters is that large.
    if (c > 0xFFFF)
        return false;
    return c < 0x20 || c == 0x7F || QStringView(u"\\/:*?\"<>|").contains(QChar(c));
}

} // namespace

QString documentFileExtension(int outputType)
{
    switch (outputType) {
    case 10:
    case 50:
        return QStringLiteral(".xml");
    case 30:
        return QStringLiteral(".html");
    case 40:
        return QStringLiteral(".pdf");
    case 60:
        return QStringLiteral(".jpg");
    default:
        return {};
    }
}

QString sanitizeFileName(const std::optional<QString> &text)
{
    if (!text)
        return {};
    QString result;
    qsizetype kept = 0;
    // Counted in code points so that a letter outside the basic plane is never cut in half.
    for (const char32_t c : text->toUcs4()) {
        if (!isKeptInFileName(c))
            continue;
        // Dropped characters do not count towards the limit: the loop ends at the 31st kept one,
        // before it is added.
        if (kept++ == fileNameLetters)
            break;
        result += asciiTurkish(c);
    }
    return result;
}

QString documentFileName(const QStringList &parts, int outputType)
{
    // Blanks in a row, a blank where the name was cut or an empty part would put "__" into
    // the name: each part keeps single "_" between its words, and an empty part is left out.
    static const QRegularExpression runs(QStringLiteral("_+"));
    QStringList cleaned;
    for (const auto &part : parts) {
        // For example "A - B " is sanitized to "A__B_", as the dash is dropped and each blank
        // becomes "_"; the runs shrink to "A_B_" and the trimming below leaves "A_B".
        QString text = sanitizeFileName(part).replace(runs, QStringLiteral("_"));
        while (text.startsWith(u'_'))
            text.remove(0, 1);
        while (text.endsWith(u'_'))
            text.chop(1);
        if (!text.isEmpty())
            cleaned.append(text);
    }
    return QString::fromUtf8(settings::documentFilePrefix) + u'_' + cleaned.join(u'_')
        + documentFileExtension(outputType);
}

QString excelFileName(const QString &listTitle, const std::optional<QDateTime> &startDate,
                      const std::optional<QDateTime> &endDate)
{
    QString name = QString::fromUtf8(settings::documentFilePrefix);
    if (startDate)
        name += u'_' + dateOnlyText(*startDate);
    if (endDate)
        name += u'_' + dateOnlyText(*endDate);
    QString title;
    for (const char32_t c : listTitle.toUcs4()) {
        // White space is tested first, because a tab or line break is also a control character and
        // would otherwise vanish and join two words. The other characters stay as they are and no
        // length limit applies: "In/Out list" gives "InOut_list".
        if (isWhiteSpace(c))
            title += u'_';
        else if (!isForbiddenInFileName(c))
            title += QString::fromUcs4(&c, 1);
    }
    return name + u'_' + title + QStringLiteral(".xlsx");
}

QString downloadsFilePath(const KnownFolders &folders, const QString &fileName)
{
    const auto folder = folders.downloads();
    if (!folder || folder->isEmpty())
        throw DocumentFileError("The Downloads folder could not be found");
    // The name is checked before the search, as freeFilePath itself accepts a path to anywhere.
    return freeFilePath(filePathInFolder(*folder, fileName));
}

QString freeFilePath(const QString &path)
{
    const QFileInfo file(path);
    // exists() follows a link and is false when its target is gone; the link test makes such a
    // name count as taken.
    if (!file.exists() && !file.isSymLink())
        return path;
    // The number goes before the last extension; a name that starts with its only dot has none.
    const QString name = file.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QDir folder = file.dir();
    // Nothing is created or reserved here, so two calls without a write between them give the same
    // path.
    for (int number = 2;; ++number) {
        const QString candidate
            = folder.filePath(stem + QStringLiteral(" (%1)").arg(number) + extension);
        const QFileInfo taken(candidate);
        if (!taken.exists() && !taken.isSymLink())
            return candidate;
    }
}

QString filePathInFolder(const QString &folder, const QString &fileName)
{
    const auto unsafe = [&fileName](const char *why) {
        return DocumentFileError("Unsafe file name \"" + fileName.toStdString() + "\": " + why);
    };
    // These two consist of allowed characters, so the loop below would let them through.
    if (fileName.isEmpty() || fileName == u"." || fileName == u"..")
        throw unsafe("not a file name");
    for (const char32_t c : fileName.toUcs4()) {
        if (isForbiddenInFileName(c))
            throw unsafe("it holds a character that file names may not hold");
    }
    const QDir dir(folder);
    const QString path = QDir::cleanPath(dir.absoluteFilePath(fileName));
    // Both sides are cleaned so that a folder given with ".." steps still compares equal. The
    // parent must be the folder itself; a file in a folder below it is refused too.
    if (QFileInfo(path).absolutePath() != QDir::cleanPath(dir.absolutePath()))
        throw unsafe("it leaves its folder");
    return path;
}

void writeFileReplacing(const QString &path, const QByteArray &bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder is already there; QSaveFile creates none.
    if (!QDir().mkpath(folder))
        throw DocumentFileError("Cannot create the folder " + folder.toStdString());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DocumentFileError("Cannot write " + path.toStdString() + ": "
                                + file.errorString().toStdString());
    // The bytes go to a temporary file that commit() puts in place of the old one. A short write
    // throws before the commit, and the temporary file is then discarded.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw DocumentFileError("Cannot write " + path.toStdString() + ": "
                                + file.errorString().toStdString());
}

} // namespace brantel
