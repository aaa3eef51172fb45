#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace brantel::sandbox {

// A small Excel workbook (.xlsx) of one sheet, so that the sandbox's exports open in a
// spreadsheet. Numbers become number cells, anything else text cells; the first row is
// usually the column titles.
inline constexpr const char *excelContentType
    = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

QByteArray excelWorkbook(const QString &sheetName, const QList<QVariantList> &rows);

} // namespace brantel::sandbox
