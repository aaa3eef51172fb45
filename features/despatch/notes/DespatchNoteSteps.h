#pragma once

#include "api/records/despatch/ApiResultListOfDespatchNoteDto.h"
#include "api/records/despatch/DespatchNoteDto.h"
#include "net/AcceptedAnswer.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/FormSaveGate.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/forms/RecordForm.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <utility>

namespace brantel {

// The steps the despatch note form and the picker's quick form share.

// The notes of a list answer; none gives an empty list.
inline QList<api::DespatchNoteDto>
despatchNotesOf(const std::optional<api::ApiResultListOfDespatchNoteDto> &answer)
{
    QList<api::DespatchNoteDto> notes;
    if (answer && answer->data())
        for (const auto &note : *answer->data())
            notes.append(note);
    return notes;
}

// A note as a page reads its row.
inline QVariantMap despatchNoteMap(const api::DespatchNoteDto &note)
{
    return {
        {QStringLiteral("id"), QString::fromStdString(note.id().value_or(std::string()))},
        {QStringLiteral("note"), QString::fromStdString(note.note().value_or(std::string()))},
        {QStringLiteral("isDefault"), note.isDefault().value_or(false)},
        {QStringLiteral("isDisabled"), note.isDisabled().value_or(false)},
    };
}

// The text shown for the step's failure, which then ends the action quietly; none when it was
// done.
inline QCoro::Task<std::optional<QString>> shownFailureOf(QObject *owner, MessageStore &messages,
                                                          QCoro::Task<> step)
{
    try {
        co_await showOnFailure(owner, messages, std::move(step));
    } catch (const ShownFailure &shown) {
        co_return shown.text();
    }
    co_return std::nullopt;
}

// Before a save from a note form, once its gate is held: false when its fields fail their rules;
// else the form is marked saving.
inline bool markNoteSaving(RecordForm &form)
{
    if (!form.validate())
        return false;
    form.setStatus(RecordForm::Status::Saving);
    return true;
}

// Runs a save begun by markNoteSaving, then the reads after it. A refused write is shown and
// leaves the form open as typed; a done one closes the form page and shows the success at once,
// and a failed read after it is shown as the read's own. The save's gate is held until the
// write is answered, so that the reads after it do not keep a next save out. The form takes the
// outcome and the success shows only while the form is still the one the save was sent from: a
// form opened again meanwhile holds another note.
inline QCoro::Task<> finishNoteSave(QObject *owner, FormSaveGate::Hold saving, RecordForm &form,
                                    MessageStore &messages, Navigator &navigator,
                                    QCoro::Task<> write, std::function<QCoro::Task<>()> refresh,
                                    const char *successKey)
{
    FormSaveGate::Hold held = std::move(saving);
    const ActionPage page(navigator);
    QPointer<QObject> self(owner);
    const auto failed = co_await shownFailureOf(owner, messages, std::move(write));
    if (!self)
        co_return;
    const bool ownsForm = held.ownsForm();
    if (failed) {
        if (ownsForm)
            form.setStatus(RecordForm::Status::Failed, *failed);
        co_return;
    }
    held.release();
    if (ownsForm) {
        form.setStatus(RecordForm::Status::Saved);
        form.markClean();
    }
    page.leave();
    if (ownsForm)
        messages.showSuccess(KitLocale::translate(QString::fromLatin1(successKey)));
    co_await refreshAfterWrite(messages, refresh());
}

// A write whose answer only counts for its envelope.
template<typename T> QCoro::Task<> noteWriteDone(QCoro::Task<T> request)
{
    co_await accepted(withLoading(std::move(request)));
}

} // namespace brantel
