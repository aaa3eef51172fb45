/*
 * Loads the JSON files of a folder into a map keyed by file name and hands out members of those
 * objects by reference. Only load touches the disk; afterwards contains asks without throwing,
 * while at turns a missing file or member into a SandboxDataError.
 */
#include "tools/sandbox/SandboxData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace brantel::sandbox {

namespace {

boost::json::object readFamily(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SandboxDataError("cannot read " + path.toStdString());
    const QByteArray bytes = file.readAll();
    boost::system::error_code ec;
    // With an error code, parse reports bad text through ec instead of throwing, so the message
    // can name the path; an empty file ends up there too.
    boost::json::value value
        = boost::json::parse(std::string_view(bytes.constData(), size_t(bytes.size())), ec);
    if (ec)
        throw SandboxDataError(path.toStdString() + " is not valid JSON: " + ec.message());
    if (!value.is_object())
        throw SandboxDataError(path.toStdString() + " does not hold a JSON object");
    // The object is a part of a local value, so without the move it would be copied.
    return std::move(value.get_object());
}

std::string describe(const QString &family, const QString &key)
{
    return "\"" + key.toStdString() + "\" of " + family.toStdString() + ".json";
}

} // namespace

SandboxData SandboxData::load(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        throw SandboxDataError("the data folder " + folder.toStdString() + " does not exist");
    SandboxData data;
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files);
    // A file that fails throws out of the loop, so a caller never gets half the data. The key
    // drops only the last suffix: "a.b.json" becomes the family "a.b".
    for (const QFileInfo &file : files)
        data.m_families.emplace(file.completeBaseName(), readFamily(file.filePath()));
    return data;
}

bool SandboxData::contains(const QString &family, const QString &key) const
{
    const auto found = m_families.find(family);
    return found != m_families.end() && found->second.contains(key.toStdString());
}

// The reference leads into m_families, so it must not outlive this object.
const boost::json::value &SandboxData::at(const QString &family, const QString &key) const
{
    const auto found = m_families.find(family);
    if (found == m_families.end())
        throw SandboxDataError("no data file " + family.toStdString() + ".json");
    const auto *value = found->second.if_contains(key.toStdString());
    if (!value)
        throw SandboxDataError("no " + describe(family, key));
    return *value;
}

} // namespace brantel::sandbox
