#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brantel::api {

// A regular expression (ECMAScript syntax) by its pattern text; parsing refuses a pattern that
// does not compile, and one longer or more deeply grouped than any real pattern.
class RegExp final
{
public:
    static constexpr std::size_t patternLengthLimit = 4096;
    static constexpr std::size_t groupDepthLimit = 512;

    static std::optional<RegExp> parse(std::string_view pattern);

    const std::string &pattern() const { return m_pattern; }

    friend bool operator==(const RegExp &a, const RegExp &b) = default;

private:
    explicit RegExp(std::string pattern);

    std::string m_pattern;
};

} // namespace brantel::api
