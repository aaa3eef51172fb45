#pragma once

#include <QString>

#include <optional>

namespace brantel {

// The user's folders that the app saves into. None when the platform cannot say where a
// folder is; callers then fail instead of writing elsewhere.
class KnownFolders
{
public:
    virtual ~KnownFolders() = default;

    virtual std::optional<QString> downloads() const = 0;
    virtual std::optional<QString> temporary() const = 0;
    virtual std::optional<QString> documents() const = 0;
};

} // namespace brantel
