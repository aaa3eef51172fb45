#pragma once

#include <QString>

#include <boost/json.hpp>

#include <map>
#include <stdexcept>

namespace brantel::sandbox {

class SandboxDataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The sample data of the sandbox: one JSON object per endpoint family, read
// from "<family>.json" in the data folder. Writes change only this copy in
// memory; the files are never written.
class SandboxData final
{
public:
    // Reads every *.json file of the folder; throws SandboxDataError naming
    // the file when one is not a JSON object.
    static SandboxData load(const QString &folder);

    // The member of a family; throws SandboxDataError when either is missing.
    const boost::json::value &at(const QString &family, const QString &key) const;

    bool contains(const QString &family, const QString &key) const;

private:
    std::map<QString, boost::json::object> m_families;
};

} // namespace brantel::sandbox
