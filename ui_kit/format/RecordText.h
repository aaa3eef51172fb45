#pragma once

#include <QString>

#include <optional>
#include <string>

namespace brantel {

// A record's optional text as a page shows it: the empty text when absent.
inline QString textOr(const std::optional<std::string> &text)
{
    return text ? QString::fromStdString(*text) : QString();
}

} // namespace brantel
