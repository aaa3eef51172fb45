#pragma once

#include <QString>

namespace brantel {

// What a text box holds while it is edited: the text, the selection (-1 offsets mean none) and
// the range still being composed by an input method (-1 when there is none).
struct TextSelection
{
    enum class Affinity { Upstream, Downstream };

    int baseOffset = -1;
    int extentOffset = -1;
    Affinity affinity = Affinity::Downstream;
    bool isDirectional = false;

    static TextSelection collapsed(int offset) { return {offset, offset}; }
    bool isCollapsed() const { return baseOffset == extentOffset; }
    bool operator==(const TextSelection &) const = default;
};

struct TextRange
{
    int start = -1;
    int end = -1;

    bool operator==(const TextRange &) const = default;
};

struct TextEditingValue
{
    QString text;
    TextSelection selection;
    TextRange composing;

    // The text with the cursor at its end, nothing being composed.
    static TextEditingValue withCursorAtEnd(const QString &text)
    {
        return {text, TextSelection::collapsed(static_cast<int>(text.size())), {}};
    }
    bool operator==(const TextEditingValue &) const = default;
};

} // namespace brantel
