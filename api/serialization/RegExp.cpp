#include "api/serialization/RegExp.h"

#include <regex>

namespace brantel::api {

RegExp::RegExp(std::string pattern)
    : m_pattern(std::move(pattern))
{
}

std::optional<RegExp> RegExp::parse(std::string_view pattern)
{
    // The compiler recurses once a term and once a group: a pattern past these bounds would
    // run it off the end of the stack instead of failing.
    if (pattern.size() > patternLengthLimit)
        return std::nullopt;
    std::size_t depth = 0;
    bool escaped = false;
    bool inClass = false;
    for (const char c : pattern) {
        if (escaped) {
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
        } else if (inClass) {
            inClass = c != ']';
        } else if (c == '[') {
            inClass = true;
        } else if (c == '(') {
            if (++depth > groupDepthLimit)
                return std::nullopt;
        } else if (c == ')' && depth > 0) {
            --depth;
        }
    }
    try {
        const std::regex compiled {std::string(pattern), std::regex::ECMAScript};
        static_cast<void>(compiled);
    } catch (const std::regex_error &) {
        return std::nullopt;
    }
    return RegExp(std::string(pattern));
}

} // namespace brantel::api
