/*
 * Assembles a record's text while a thread-local indent tracks nesting: the constructor raises it
 * by two and finish lowers it, so each form needs exactly one finish.
 */
#include "api/value/RecordTextForm.h"

namespace brantel::api {

namespace {

thread_local int textFormIndent = 0;

} // namespace

RecordTextForm::RecordTextForm(std::string_view className)
{
    m_text += className;
    m_text += " {\n";
    textFormIndent += 2;
}

std::string RecordTextForm::finish()
{
    // Lowered first, so the brace sits two blanks left of the fields.
    textFormIndent -= 2;
    m_text.append(static_cast<std::size_t>(textFormIndent), ' ');
    m_text += '}';
    // Moves the text out, so nothing may be added afterwards.
    return std::move(m_text);
}

int RecordTextForm::indent()
{
    return textFormIndent;
}

void RecordTextForm::beginLine(std::string_view name)
{
    m_text.append(static_cast<std::size_t>(textFormIndent), ' ');
    m_text += name;
    m_text += '=';
}

void RecordTextForm::addMask(std::string_view name)
{
    beginLine(name);
    m_text += mask;
    m_text += ",\n";
}

} // namespace brantel::api
