/*
 * Changes the text first and then moves the selection and composing offsets to match, so a caller
 * can make one change after another, giving each position in the text as it stands by then.
 */
#include "ui_kit/input/EditBuffer.h"

namespace brantel {

namespace {

// Removing 2 to 4, end excluded, takes offset 5 to 3 and offset 3 to 2. Negative offsets mean none
// and must stay so.
void shiftForRemoval(int &offset, int start, int end)
{
    if (offset < 0)
        return;
    if (offset >= end)
        offset -= end - start;
    else if (offset > start)
        offset = start;
}

void shiftForInsertion(int &offset, int position, int length, bool movePast)
{
    if (offset < 0)
        return;
    if (offset > position || (offset == position && movePast))
        offset += length;
}

} // namespace

EditBuffer::EditBuffer(const TextEditingValue &value)
    : m_value(value)
{
}

void EditBuffer::remove(int start, int end)
{
    // An empty or reversed range changes nothing.
    if (end <= start)
        return;
    m_value.text.remove(start, end - start);
    for (int *offset : {&m_value.selection.baseOffset, &m_value.selection.extentOffset,
                        &m_value.composing.start, &m_value.composing.end})
        shiftForRemoval(*offset, start, end);
}

void EditBuffer::insert(int position, const QString &text, bool offsetsAtPointMovePast)
{
    if (text.isEmpty())
        return;
    m_value.text.insert(position, text);
    const int length = static_cast<int>(text.size());
    for (int *offset : {&m_value.selection.baseOffset, &m_value.selection.extentOffset,
                        &m_value.composing.start, &m_value.composing.end})
        shiftForInsertion(*offset, position, length, offsetsAtPointMovePast);
}

} // namespace brantel
