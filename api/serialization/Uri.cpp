/*
 * Checks a URI reference in one pass over its characters, then checks the scheme if there is one.
 * The accepted text is stored unchanged, with no decoding or case folding, so equality compares
 * the exact spelling. The scheme is not stored but found again from the text on request.
 */
#include "api/serialization/Uri.h"

#include <cctype>

namespace brantel::api {

namespace {

// The cast matters: isxdigit is undefined for a negative char.
bool isHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The scheme's length, or 0 when the text has no scheme.
std::size_t schemeLength(std::string_view text)
{
    const std::size_t colon = text.find(':');
    const std::size_t end = text.find_first_of("/?#");
    if (colon == std::string_view::npos || colon == 0
        || (end != std::string_view::npos && end < colon))
        return 0;
    return colon;
}

} // namespace

Uri::Uri(std::string text)
    : m_text(std::move(text))
{
}

std::optional<Uri> Uri::parse(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // As unsigned, bytes from 0x80 up compare above 0x7f instead of turning negative.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^'
            || c == '`' || c == '{' || c == '|' || c == '}')
            return std::nullopt;
        // The length test comes first and keeps both lookups inside the text: for "%4", i + 2
        // equals the size and the text is refused.
        if (c == '%' && (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])))
            return std::nullopt;
    }
    const std::size_t length = schemeLength(text);
    if (length > 0) {
        if (!std::isalpha(static_cast<unsigned char>(text[0])))
            return std::nullopt;
        for (const char c : text.substr(0, length)) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
                return std::nullopt;
        }
    }
    return Uri(std::string(text));
}

std::string_view Uri::scheme() const
{
    // A view into m_text, valid only while this Uri lives and its text is unchanged.
    return std::string_view(m_text).substr(0, schemeLength(m_text));
}

} // namespace brantel::api
