#include "tools/sandbox/SandboxWorkbook.h"

#include <QtEndian>

#include <array>
#include <cstdint>

namespace brantel::sandbox {

namespace {

std::uint32_t crc32(const QByteArray &data)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries {};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void put16(QByteArray &out, std::uint16_t value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, std::uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// A zip archive whose entries are stored as they are (no compression), which every
// spreadsheet reads.
class StoredZip
{
public:
    void add(const QByteArray &name, const QByteArray &data)
    {
        const std::uint32_t crc = crc32(data);
        const auto offset = static_cast<std::uint32_t>(m_body.size());
        writeHeader(m_body, 0x04034b50u, name, data, crc, false, 0);
        m_body.append(name);
        m_body.append(data);
        writeHeader(m_directory, 0x02014b50u, name, data, crc, true, offset);
        m_directory.append(name);
        ++m_count;
    }

    QByteArray finish() const
    {
        QByteArray out = m_body + m_directory;
        put32(out, 0x06054b50u);
        put16(out, 0);
        put16(out, 0);
        put16(out, m_count);
        put16(out, m_count);
        put32(out, static_cast<std::uint32_t>(m_directory.size()));
        put32(out, static_cast<std::uint32_t>(m_body.size()));
        put16(out, 0);
        return out;
    }

private:
    static void writeHeader(QByteArray &out, std::uint32_t signature, const QByteArray &name,
                            const QByteArray &data, std::uint32_t crc, bool central,
                            std::uint32_t offset)
    {
        // 1 January 2026, 00:00, in the archive's own date form.
        constexpr std::uint16_t dosDate = ((2026 - 1980) << 9) | (1 << 5) | 1;
        put32(out, signature);
        if (central)
            put16(out, 20); // made by
        put16(out, 20); // needed to extract
        put16(out, 0); // flags
        put16(out, 0); // stored
        put16(out, 0); // time
        put16(out, dosDate);
        put32(out, crc);
        put32(out, static_cast<std::uint32_t>(data.size()));
        put32(out, static_cast<std::uint32_t>(data.size()));
        put16(out, static_cast<std::uint16_t>(name.size()));
        put16(out, 0); // extra field
        if (central) {
            put16(out, 0); // comment
            put16(out, 0); // disk
            put16(out, 0); // internal attributes
            put32(out, 0); // external attributes
            put32(out, offset);
        }
    }

    QByteArray m_body;
    QByteArray m_directory;
    std::uint16_t m_count = 0;
};

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString columnName(qsizetype index)
{
    QString name;
    for (qsizetype n = index + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
    return name;
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QByteArray sheetXml(const QList<QVariantList> &rows)
{
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData>");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString rowNumber = QString::number(r + 1);
        xml += QStringLiteral("<row r=\"%1\">").arg(rowNumber);
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const QVariant &value = rows[r][c];
            const QString ref = columnName(c) + rowNumber;
            if (isNumber(value))
                xml += QStringLiteral("<c r=\"%1\"><v>%2</v></c>")
                           .arg(ref, QString::number(value.toDouble(), 'g', 15));
            else
                xml += QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>")
                           .arg(ref, escaped(value.toString()));
        }
        xml += QStringLiteral("</row>");
    }
    xml += QStringLiteral("</sheetData></worksheet>");
    return xml.toUtf8();
}

// A sheet name has at most 31 characters and none of []:*?/\.
QString sheetTitle(const QString &name)
{
    QString title;
    for (const QChar ch : name)
        if (!QStringLiteral("[]:*?/\\").contains(ch))
            title += ch;
    title = title.left(31).trimmed();
    return title.isEmpty() ? QStringLiteral("Sayfa1") : title;
}

} // namespace

QByteArray excelWorkbook(const QString &sheetName, const QList<QVariantList> &rows)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    StoredZip zip;
    zip.add("[Content_Types].xml",
            head
                + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Default Extension=\"rels\" "
                  "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                  "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                  "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                  "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                  "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
                  "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                  "</Types>");
    zip.add("_rels/.rels",
            head
                + "<Relationships "
                  "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                  "officeDocument/2006/relationships/officeDocument\" "
                  "Target=\"xl/workbook.xml\"/></Relationships>");
    zip.add("xl/workbook.xml",
            head
                + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                  "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                  "relationships\"><sheets><sheet name=\""
                + escaped(sheetTitle(sheetName)).toUtf8()
                + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    zip.add("xl/_rels/workbook.xml.rels",
            head
                + "<Relationships "
                  "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                  "officeDocument/2006/relationships/worksheet\" "
                  "Target=\"worksheets/sheet1.xml\"/></Relationships>");
    zip.add("xl/worksheets/sheet1.xml", sheetXml(rows));
    return zip.finish();
}

} // namespace brantel::sandbox
