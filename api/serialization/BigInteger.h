#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brantel::api {

// An integer of any size, kept as its canonical decimal text: an optional "-", no leading zeros,
// and "0" never signed.
class BigInteger final
{
public:
    BigInteger();

    // Decimal digits with an optional sign; nothing else, not even blanks.
    static std::optional<BigInteger> parse(std::string_view text);

    const std::string &text() const { return m_text; }
    bool isNegative() const { return m_text.front() == '-'; }

    friend bool operator==(const BigInteger &a, const BigInteger &b) = default;

private:
    explicit BigInteger(std::string text);

    std::string m_text;
};

} // namespace brantel::api
