#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Names and places of the documents and exports the app saves. Names built from server or
// sender data are cleaned as a whole, and every path is checked to stay inside its folder.
namespace brantel {

class KnownFolders;

// The extension of a saved document by the wire value of its output type: ".xml" for UBL (10)
// and XML (50), ".html" (30), ".pdf" (40), ".jpg" for images (60); the empty text for Excel
// (70) and anything else.
QString documentFileExtension(int outputType);

// Keeps letters, marks, decimal digits, connector punctuation, join controls and white space,
// at most 30 of them, then spells Turkish letters in ASCII and turns white space into "_":
// "Güneş Yapı Ltd. Şti." gives "Gunes_Yapi_Ltd_Sti". None gives the empty text.
QString sanitizeFileName(const std::optional<QString> &text);

// The build's prefix, "_", the cleaned parts joined by "_", and the extension of the type.
// No "_" doubles: runs inside a part are one, a part's ends lose theirs, empty parts go.
QString documentFileName(const QStringList &parts, int outputType);

// The prefix, the dates that are given ("_yyyy-MM-dd"), "_", the list title with blanks as
// "_", and ".xlsx". Characters that no file name may hold are left out of the title.
QString excelFileName(const QString &listTitle, const std::optional<QDateTime> &startDate,
                      const std::optional<QDateTime> &endDate);

// A new file in the user's Downloads folder: the name itself, or while a file of that name is
// there the first free numbered name (freeFilePath), so a save never replaces a file the user
// keeps. Throws DocumentFileError when the platform knows no Downloads folder or when the name
// would not be a plain file inside it.
QString downloadsFilePath(const KnownFolders &folders, const QString &fileName);

// The path while nothing is there; otherwise the first free name numbered as file managers
// number copies: "a.xlsx" gives "a (2).xlsx", then "a (3).xlsx"; "a" gives "a (2)".
QString freeFilePath(const QString &path);

// The file of that name directly inside the folder; throws DocumentFileError for a name that
// is empty, holds a path separator or a character Windows forbids, or is "." or "..".
QString filePathInFolder(const QString &folder, const QString &fileName);

// Creates missing folders and writes the bytes whole, replacing an older file: a failed write
// leaves the older file as it was. Throws DocumentFileError with the file system's reason.
void writeFileReplacing(const QString &path, const QByteArray &bytes);

} // namespace brantel
