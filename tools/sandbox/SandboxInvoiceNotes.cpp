/*
 * Keeps the companies' invoice notes in memory, starting from the sample data, and answers the
 * routes that list, create, change and remove them. Listing goes by company and by the disabled
 * flag, while changing and removing find a note by its id. Changes last as long as this object
 * does.
 */
#include "tools/sandbox/SandboxInvoiceNotes.h"

#include "tools/sandbox/SandboxData.h"

#include "SandboxPaths.h"

namespace brantel::sandbox {

namespace {

using namespace replies;

// Text made up of white space alone counts as blank.
bool textIsBlank(const boost::json::object &body)
{
    return QString::fromStdString(textOf(body, "note")).trimmed().isEmpty();
}

} // namespace

// The count is read from m_notes, so that member must be declared before m_lastId. With 3 sample
// notes the first one created is n-4.
SandboxInvoiceNotes::SandboxInvoiceNotes(const SandboxData &data)
    : m_notes(data.at("invoices", "notes").as_array())
    , m_lastId(int(m_notes.size()))
{
}

std::vector<Route> SandboxInvoiceNotes::routes()
{
    return {
        {"GET", paths::InvoiceNoteApi::getInvoiceNotes, bound(this, &SandboxInvoiceNotes::list)},
        {"POST", paths::InvoiceNoteApi::createInvoiceNote,
         bound(this, &SandboxInvoiceNotes::create)},
        {"PUT", paths::InvoiceNoteApi::updateInvoiceNote,
         bound(this, &SandboxInvoiceNotes::update)},
        {"DELETE", paths::InvoiceNoteApi::deleteInvoiceNote,
         bound(this, &SandboxInvoiceNotes::remove)},
    };
}

Reply SandboxInvoiceNotes::list(const Request &request) const
{
    const bool withDisabled = queryFlag(request, "includeDisabled");
    // Each company its own notes.
    const std::string company = queryValue(request, "companyId").toStdString();
    boost::json::array notes;
    for (const auto &entry : m_notes)
        if ((withDisabled || !flagOf(entry.as_object(), "isDisabled"))
            && textOf(entry.as_object(), "companyId") == company)
            notes.push_back(entry);
    return result(std::move(notes));
}

Reply SandboxInvoiceNotes::create(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "Geçersiz istek.");
    // Comes before the at("note") below, which would throw if the key were missing.
    if (textIsBlank(*body))
        return refusal(400, "Not boş olamaz.");
    // The counter does not go back when a note is removed, so a number it gave out is not used
    // again.
    const std::string id = "n-" + std::to_string(++m_lastId);
    m_notes.push_back(boost::json::object {
        {"id", id},
        {"companyId", textOf(*body, "companyId")},
        {"note", body->at("note")},
        {"isDefault", flagOf(*body, "isDefault")},
        {"isDisabled", flagOf(*body, "isDisabled")},
    });
    return idResult(id);
}

Reply SandboxInvoiceNotes::update(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "Geçersiz istek.");
    const std::string id = textOf(*body, "id");
    // An empty id matches nothing and ends in the refusal below. The note's company is left as it
    // was.
    for (auto &entry : m_notes) {
        auto &note = entry.as_object();
        if (id.empty() || textOf(note, "id") != id)
            continue;
        if (textIsBlank(*body))
            return refusal(400, "Not boş olamaz.");
        note["note"] = body->at("note");
        note["isDefault"] = flagOf(*body, "isDefault");
        note["isDisabled"] = flagOf(*body, "isDisabled");
        return idResult(id);
    }
    return refusal(400, "Fatura notu bulunamadı.");
}

Reply SandboxInvoiceNotes::remove(const Request &request)
{
    const std::string id = segment(request.path, 0);
    for (auto it = m_notes.begin(); it != m_notes.end(); ++it) {
        if (textOf(it->as_object(), "id") == id) {
            // The iterator is invalid after this, so the loop is left at once.
            m_notes.erase(it);
            return result(nullptr);
        }
    }
    return refusal(400, "Fatura notu bulunamadı.");
}

} // namespace brantel::sandbox
