#pragma once

#include "net/AcceptedAnswer.h"
#include "net/TransportError.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/forms/RecordForm.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>

namespace brantel {

// Sends the write of a stock form under the loading overlay. The form shows it saving, then
// saved and clean once the backend took it; a refusal or a failed request leaves it failed with
// the failure's text, which the messages show too. True when the write was taken and its owner,
// which holds the form, still lives. `stillOwn`, when given, says whether the form still holds
// what was sent: a form opened again meanwhile is a new record and shows neither outcome.
template<typename Answer>
QCoro::Task<bool> sendFormWrite(QPointer<const QObject> owner, RecordForm &form,
                                MessageStore &messages, QCoro::Task<Answer> write,
                                std::function<bool()> stillOwn = {})
{
    form.setStatus(RecordForm::Status::Saving);
    try {
        co_await accepted(withLoading(std::move(write)));
    } catch (const TransportError &error) {
        if (owner) {
            if (!stillOwn || stillOwn())
                form.setStatus(RecordForm::Status::Failed, error.text());
            messages.showError(error.text());
        }
        co_return false;
    }
    if (!owner)
        co_return false;
    if (!stillOwn || stillOwn()) {
        form.setStatus(RecordForm::Status::Saved);
        form.markClean();
    }
    co_return true;
}

} // namespace brantel
