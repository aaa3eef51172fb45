#pragma once

#include <optional>
#include <string>

namespace brantel {

// An id that can fill a path segment: present and not empty. An empty id would make a path
// that names another endpoint, so callers send nothing without one.
inline bool isUsableId(const std::optional<std::string> &id)
{
    return id && !id->empty();
}

} // namespace brantel
