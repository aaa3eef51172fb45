#include "api/serialization/RegExp.h"

#include <regex>

namespace brantel::api {

RegExp::RegExp(std::string pattern)
    : m_pattern(std::move(pattern))
{
}

std::optional<RegExp> RegExp::parse(std::string_view pattern)
{
    try {
        const std::regex compiled {std::string(pattern), std::regex::ECMAScript};
        static_cast<void>(compiled);
    } catch (const std::regex_error &) {
        return std::nullopt;
    }
    return RegExp(std::string(pattern));
}

} // namespace brantel::api
