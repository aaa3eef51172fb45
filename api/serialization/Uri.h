#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brantel::api {

// A URI reference as text. Parsing refuses what no URI holds: blanks, control characters,
// characters outside ASCII, a "%" not followed by two hex digits, and a scheme that does not
// start with a letter or holds other than letters, digits, "+", "-" and ".".
class Uri final
{
public:
    static std::optional<Uri> parse(std::string_view text);

    const std::string &text() const { return m_text; }
    // Empty for a relative reference.
    std::string_view scheme() const;

    friend bool operator==(const Uri &a, const Uri &b) = default;

private:
    explicit Uri(std::string text);

    std::string m_text;
};

} // namespace brantel::api
