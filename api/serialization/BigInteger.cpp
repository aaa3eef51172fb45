/*
 * Parses decimal text into one canonical form, so that comparing two values is a plain text
 * comparison.
 */
#include "api/serialization/BigInteger.h"

namespace brantel::api {

BigInteger::BigInteger()
    : m_text("0")
{
}

BigInteger::BigInteger(std::string text)
    : m_text(std::move(text))
{
}

std::optional<BigInteger> BigInteger::parse(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    // Dropping the leading zeros also settles the sign of zero: "-007" becomes "-7", while "-0"
    // and "+000" have no digit left and give "0".
    const std::size_t firstDigit = text.find_first_not_of('0');
    if (firstDigit == std::string_view::npos)
        return BigInteger();
    std::string canonical = negative ? "-" : "";
    canonical += text.substr(firstDigit);
    return BigInteger(std::move(canonical));
}

} // namespace brantel::api
