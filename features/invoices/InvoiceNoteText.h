#pragma once

#include "api/records/invoice/InvoiceNoteDto.h"

#include <optional>
#include <string>

namespace brantel {

// Adds the note's text to an invoice description, on a line of its own; false, and nothing
// changed, when the description holds that text already, so a note is never added twice.
inline bool appendNoteText(std::optional<std::string> &description, const api::InvoiceNoteDto &note)
{
    const std::string text = note.note().value_or(std::string());
    if (description && description->find(text) != std::string::npos)
        return false;
    if (!description || description->empty())
        description = note.note();
    else
        description = *description + "\n" + text;
    return true;
}

} // namespace brantel
