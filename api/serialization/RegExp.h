#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brantel::api {

// A regular expression (ECMAScript syntax) by its pattern text; parsing refuses a pattern that
// does not compile.
class RegExp final
{
public:
    static std::optional<RegExp> parse(std::string_view pattern);

    const std::string &pattern() const { return m_pattern; }

    friend bool operator==(const RegExp &a, const RegExp &b) = default;

private:
    explicit RegExp(std::string pattern);

    std::string m_pattern;
};

} // namespace brantel::api
