/*
 * Checks how document and Excel files are named, placed and written. Names are cleaned part by
 * part and joined after the build's prefix; a path is then formed inside one folder, numbered if
 * it is taken, and written. The naming tests compare plain texts, while the others work on real
 * files in temporary folders that go away with each test. The export fixture runs the whole path
 * with a fake downloads folder and records what the user would be told and offered.
 */
#include "ui_kit/documents/DocumentFiles.h"
#include "BuildSettings.h"
#include "tests/ui_kit/UiKitTestSupport.h"
#include "ui_kit/documents/DocumentFileError.h"
#include "ui_kit/documents/ExcelExporter.h"
#include "ui_kit/documents/FakeKnownFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace brantel {
namespace {

// Taken from the build settings, so the expected names follow whatever prefix the build has.
const QString prefix = QString::fromUtf8(settings::documentFilePrefix);

QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0), Qt::LocalTime);
}

// A file that cannot be opened reads as empty, so a comparison with some content fails instead of
// stopping the test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SanitizeFileName, KeepsLettersDigitsAndBlanksOnly)
{
    struct Case
    {
        const char *text;
        const char *name;
    };
    // Turkish letters are turned into plain Latin ones, other alphabets stay as they are. Each
    // blank becomes its own underscore, and an underscore already there is kept, while a hyphen,
    // dot or slash is dropped: "a_b-c" gives "a_bc".
    const Case cases[] = {
        {"Güneş Yapı Ltd. Şti.", "Gunes_Yapi_Ltd_Sti"},
        {"A/B:C*D", "ABCD"},
        {"  ", "__"},
        {"", ""},
        {"..\\..\\Windows\\system32", "Windowssystem32"},
        {"FTR2024000000123", "FTR2024000000123"},
        {"İĞÜŞÖÇ ığüşöç", "IGUSOC_igusoc"},
        {"a_b-c", "a_bc"},
        {"Σίσυφος Ltd", "Σίσυφος_Ltd"},
        {"e\u0301t\u00e9", "e\u0301t\u00e9"}, // a combining mark stays with its letter
        {"satır\nsonu\tve", "satir_sonu_ve"}, // no control characters in a name
        {"x\u200dy", "x\u200dy"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sanitizeFileName(QString::fromUtf8(c.text)), QString::fromUtf8(c.name)) << c.text;
    // No text at all is treated like an empty one.
    EXPECT_EQ(sanitizeFileName(std::nullopt), "");
}

TEST(SanitizeFileName, CutsAtThirtyBeforeReplacing)
{
    const QString forty = QString(40, u'a');
    EXPECT_EQ(sanitizeFileName(forty), QString(30, u'a'));
    // The removed characters do not count; the blanks do.
    EXPECT_EQ(sanitizeFileName(QString(10, u'.') + QString(29, u'b') + QStringLiteral(" c")),
              QString(29, u'b') + u'_');
    // Letters outside the basic plane count once and are never cut in half.
    QString wide;
    // Each of these letters takes two UTF-16 units, so 31 of them make 62 units, and a cut to 30
    // letters has to leave 60.
    for (int i = 0; i < 31; ++i)
        wide += QString::fromUcs4(U"\U0001D400", 1);
    const QString cut = sanitizeFileName(wide);
    EXPECT_EQ(cut.toUcs4().size(), 30);
    // A cut by units could end on the first half of a pair; the last unit must be a second half.
    EXPECT_FALSE(cut.back().isHighSurrogate());
}

TEST(DocumentFileExtension, ByOutputType)
{
    struct Case
    {
        int type;
        const char *extension;
    };
    // Types 10 and 50 share one extension; 70, 0 and 20 have none and give an empty text.
    const Case cases[] = {{10, ".xml"}, {30, ".html"}, {40, ".pdf"}, {50, ".xml"},
                          {60, ".jpg"}, {70, ""},      {0, ""},      {20, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(documentFileExtension(c.type), c.extension) << c.type;
}

TEST(DocumentFileName, JoinsCleanedPartsAfterThePrefix)
{
    // The slashes are dropped, not replaced, so "FTR/2024/1" runs together as FTR20241.
    EXPECT_EQ(documentFileName({"Güneş Ltd.", "FTR/2024/1"}, 40),
              prefix + "_Gunes_Ltd_FTR20241.pdf");
}

TEST(DocumentFileName, NeverDoublesTheSeparator)
{
    struct Case
    {
        QStringList parts;
        QString name;
    };
    // Cleaning alone can leave doubled or outer underscores: "Deniz Gıda - Merkez" loses its
    // hyphen and keeps both blanks around it. The joined name has single ones, and a part with
    // nothing left, such as "?!", adds no separator. The word "null" is text like any other.
    const Case cases[] = {
        // Cut after 30 letters on a blank.
        {{"Marmara Soğuk Zincir Lojistik A.Ş.", "EFT2026"},
         "_Marmara_Soguk_Zincir_Lojistik_EFT2026.pdf"},
        {{"Deniz Gıda - Merkez", "17 Aralık 2026"}, "_Deniz_Gida_Merkez_17_Aralik_2026.pdf"},
        {{" Ege ", "1"}, "_Ege_1.pdf"},
        {{"", "null"}, "_null.pdf"},
        {{"?!", "A1"}, "_A1.pdf"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(documentFileName(c.parts, 40), prefix + c.name)
            << c.parts.join('|').toStdString();
}

// The dates come before the title here, and a missing one leaves no gap. Unlike in a document
// name, Turkish letters are kept and two blanks stay two underscores.
TEST(ExcelFileName, NamesTheListAndItsDates)
{
    EXPECT_EQ(excelFileName("Cari Hareketler", day(2024, 3, 1), day(2024, 3, 31)),
              prefix + "_2024-03-01_2024-03-31_Cari_Hareketler.xlsx");
    EXPECT_EQ(excelFileName("Gider", std::nullopt, std::nullopt), prefix + "_Gider.xlsx");
    EXPECT_EQ(excelFileName("Gider", day(2024, 3, 1), std::nullopt),
              prefix + "_2024-03-01_Gider.xlsx");
    EXPECT_EQ(excelFileName("Stok  Hareketleri", {}, {}), prefix + "_Stok__Hareketleri.xlsx");
    // A translated title may hold a slash; it must not open a sub-folder.
    EXPECT_EQ(excelFileName("Alış/Satış", {}, {}), prefix + "_AlışSatış.xlsx");
}

TEST(FilePathInFolder, KeepsTheFileInsideItsFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(filePathInFolder(dir.path(), "a.pdf"), QDir(dir.path()).filePath("a.pdf"));
    // Empty and dot names, both kinds of slash, a drive colon, a control character and a wildcard
    // are refused alike, also on systems where some of them are ordinary characters in a name.
    for (const char *name :
         {"", ".", "..", "../a.pdf", "sub/a.pdf", "..\\a.pdf", "C:a.pdf", "a\nb.pdf", "a?.pdf"})
        EXPECT_THROW(filePathInFolder(dir.path(), name), DocumentFileError) << name;
}

TEST(DownloadsFilePath, MissingDownloadsFolderIsAnError)
{
    FakeKnownFolders folders;
    EXPECT_THROW(downloadsFilePath(folders, "a.pdf"), DocumentFileError);
    // A folder that is set but empty counts as missing, just like one that was never set.
    folders.downloadsFolder = QString();
    EXPECT_THROW(downloadsFilePath(folders, "a.pdf"), DocumentFileError);
    folders.downloadsFolder = "/home/u/Downloads";
    EXPECT_EQ(downloadsFilePath(folders, "a.pdf"), "/home/u/Downloads/a.pdf");
}

TEST(WriteFileReplacing, CreatesFoldersAndReplacesWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Neither of the two folders exists yet, so the first write has to make both.
    const QString path = dir.filePath("new/folder/a.xlsx");
    // The longer text goes first: if the second write did not replace the whole file, the tail of
    // this one would still be there.
    writeFileReplacing(path, "first, longer content");
    writeFileReplacing(path, "second");
    EXPECT_EQ(readAll(path), "second");
}

TEST(WriteFileReplacing, FailedWriteIsAnError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An ordinary file blocks the path whatever rights the test runs with, which a write-protected
    // folder would not do.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A file stands where the folder should be.
    EXPECT_THROW(writeFileReplacing(dir.filePath("file/a.xlsx"), "x"), DocumentFileError);
}

// Gives each test its own downloads folder and collects the exporter's two callbacks in lists.
class ExcelExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a folder.
        ASSERT_TRUE(dir.isValid());
        // Only named, not created: the export has to make it, and a test can tell from its absence
        // that nothing was written.
        folders.downloadsFolder = dir.filePath("Downloads");
    }
    // Makes a new exporter at each call, so nothing is remembered between two saves. The callbacks
    // hold the fixture, which outlives the exporter.
    ExcelExporter exporter()
    {
        return ExcelExporter(
            folders, [this](const QString &key) { messages.append(key); },
            [this](const QString &path) { offered.append(path); });
    }

    QTemporaryDir dir;
    FakeKnownFolders folders;
    // Holds message keys, not translated texts, so the checks do not depend on the language.
    QStringList messages;
    QStringList offered;
};

TEST_F(ExcelExport, WritesTellsAndOffers)
{
    // The blank after \x04 also ends the escape, which would otherwise take in any hex digits that
    // follow.
    const auto path = exporter().exportExcelFile(QByteArray("PK\x03\x04 workbook"), "Gelir Listesi",
                                                 day(2024, 3, 1), day(2024, 3, 31));
    ASSERT_TRUE(path);
    EXPECT_EQ(*path,
              dir.filePath("Downloads/" + prefix + "_2024-03-01_2024-03-31_Gelir_Listesi.xlsx"));
    EXPECT_EQ(readAll(*path), QByteArray("PK\x03\x04 workbook"));
    EXPECT_EQ(messages, QStringList {"excel_file_created"});
    EXPECT_EQ(offered, QStringList {*path});
}

// A save never replaces a file: the same export again keeps the first and takes the next
// numbered name, as file managers number copies.
TEST_F(ExcelExport, TheSameSaveTwiceKeepsBothFiles)
{
    QStringList paths;
    for (const char *content : {"first", "second", "third"}) {
        // The same title and dates each time, through a new exporter, so the number can only come
        // from the files already in the folder.
        const auto path = exporter().exportExcelFile(QByteArray(content), "Gider", day(2026, 12, 1),
                                                     day(2026, 12, 31));
        ASSERT_TRUE(path);
        paths.append(*path);
    }
    const QString name = dir.filePath("Downloads/" + prefix + "_2026-12-01_2026-12-31_Gider");
    // Numbering starts at 2, as the first file without a number counts as one.
    EXPECT_EQ(paths, (QStringList {name + ".xlsx", name + " (2).xlsx", name + " (3).xlsx"}));
    EXPECT_EQ(readAll(paths[0]), "first");
    EXPECT_EQ(readAll(paths[1]), "second");
    EXPECT_EQ(offered, paths) << "each save offers its own file";
}

TEST(FreeFilePath, NumbersTheNameBeforeItsExtension)
{
    struct Case
    {
        const char *asked;
        QStringList taken;
        const char *free;
    };
    // The lowest free number is taken, even below one in use: with "a (3).pdf" there, the answer
    // is "a (2).pdf". Only the last suffix counts as the extension, and a name that merely begins
    // with a dot has none.
    const Case cases[] = {
        {"a.pdf", {}, "a.pdf"},
        {"a.pdf", {"a.pdf"}, "a (2).pdf"},
        {"a.pdf", {"a.pdf", "a (2).pdf"}, "a (3).pdf"},
        {"a.pdf", {"a.pdf", "a (3).pdf"}, "a (2).pdf"},
        {"rapor", {"rapor"}, "rapor (2)"},
        {"arsiv.tar.gz", {"arsiv.tar.gz"}, "arsiv.tar (2).gz"},
        {".gizli", {".gizli"}, ".gizli (2)"},
    };
    for (const auto &c : cases) {
        // A new folder for each case, so the files of one do not take names in the next.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const auto &name : c.taken) {
            QFile file(dir.filePath(name));
            // Opening for writing is enough to create the empty file that takes the name.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        }
        EXPECT_EQ(freeFilePath(dir.filePath(c.asked)), dir.filePath(c.free)) << c.free;
    }
    // Nor does a save take the name of a folder.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("liste.xlsx"));
    EXPECT_EQ(freeFilePath(dir.filePath("liste.xlsx")), dir.filePath("liste (2).xlsx"));
}

TEST_F(ExcelExport, NoBytesDoNothing)
{
    EXPECT_FALSE(exporter().exportExcelFile(std::nullopt, "Gider", std::nullopt));
    EXPECT_TRUE(messages.isEmpty());
    // Not even the folder is made, so missing bytes are noticed before anything touches the disk.
    EXPECT_FALSE(QDir(*folders.downloadsFolder).exists());
}

TEST_F(ExcelExport, FailureShowsNoSuccess)
{
    // Without a downloads folder the export fails before it has a path; the empty lists below show
    // that neither callback runs ahead of a finished save.
    folders.downloadsFolder.reset();
    EXPECT_THROW(exporter().exportExcelFile(QByteArray("x"), "Gider", std::nullopt),
                 DocumentFileError);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(offered.isEmpty());
}

} // namespace
} // namespace brantel
