#pragma once

#include "ui_kit/input/TextEditingValue.h"

namespace brantel {

// A text under edit whose selection and composing range follow every removal and insertion:
// offsets after a change shift with it, offsets inside a removed range move to its start, and
// an offset exactly at an insertion point moves past the inserted text only when asked to.
class EditBuffer final
{
public:
    explicit EditBuffer(const TextEditingValue &value);

    const QString &text() const { return m_value.text; }
    int size() const { return static_cast<int>(m_value.text.size()); }
    QChar at(int index) const { return m_value.text.at(index); }
    const TextSelection &selection() const { return m_value.selection; }

    void remove(int start, int end);
    void insert(int position, const QString &text, bool offsetsAtPointMovePast);

    const TextEditingValue &value() const { return m_value; }

private:
    TextEditingValue m_value;
};

} // namespace brantel
