#pragma once

#include "api/records/despatch/DespatchDto.h"
#include "api/records/despatch/DespatchNoteDto.h"
#include "api/records/despatch/OutgoingDespatchCreateDto.h"
#include "api/records/despatch/OutgoingDespatchUpdateDto.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace brantel {

// A list of records in a view model's text form: "[a, b]".
template<class Range> QString despatchListText(const Range &range)
{
    QStringList parts;
    for (const auto &entry : range)
        parts << QString::fromStdString(entry.toString());
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

// A stored date as the backend takes it back: the wall clock the user typed, marked UTC.
std::optional<api::DateTime> despatchLocalWallClock(const std::optional<api::DateTime> &wire);
// Between a picker's local date-time and a wall-clock date marked UTC.
api::DateTime despatchDateFromPicked(const QDateTime &local);
QDateTime despatchDateToPicked(const api::DateTime &wallClock);

// The description with a default note's text on a line of its own; a text the description
// already holds is not added again.
std::optional<std::string> withDespatchNote(const std::optional<std::string> &description,
                                            const api::DespatchNoteDto &note);

// The header of a despatch to edit again, or to send anew as a repeat: a repeat is dated now,
// an edit keeps the despatch's dates as local wall clock. Parties, address, references and
// equipment are left to their own editors.
api::OutgoingDespatchCreateDtoBuilder
toOutgoingDespatchCreateBuilder(const api::DespatchDto &despatch, bool repeat = false,
                                const QDateTime &now = QDateTime::currentDateTime());

// The header fields an update sends; the caller sets the id and the delivery address.
api::OutgoingDespatchUpdateDtoBuilder
toOutgoingDespatchUpdateBuilder(api::OutgoingDespatchCreateDtoBuilder &create);

} // namespace brantel
