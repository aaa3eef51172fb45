#pragma once

#include "net/AcceptedAnswer.h"
#include "net/TransportError.h"
#include "shell/FormSaveGate.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/forms/RecordForm.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace brantel {

namespace detail {

template<typename Answer>
QCoro::Task<bool> sendFormWrite(QPointer<const QObject> owner, std::function<bool()> own,
                                RecordForm &form, MessageStore &messages, QCoro::Task<Answer> write)
{
    form.setStatus(RecordForm::Status::Saving);
    try {
        co_await accepted(withLoading(std::move(write)));
    } catch (const TransportError &error) {
        if (owner) {
            if (own())
                form.setStatus(RecordForm::Status::Failed, error.text());
            messages.showError(error.text());
        }
        co_return false;
    }
    if (!owner)
        co_return false;
    if (own()) {
        form.setStatus(RecordForm::Status::Saved);
        form.markClean();
    }
    co_return true;
}

} // namespace detail

// Sends the write of a stock form under the loading overlay. The form shows it saving, then
// saved and clean once the backend took it; a refusal or a failed request leaves it failed with
// the failure's text, which the messages show too. True when the write was taken and its owner,
// which holds the form, still lives.
template<typename Answer>
QCoro::Task<bool> sendFormWrite(QPointer<const QObject> owner, RecordForm &form,
                                MessageStore &messages, QCoro::Task<Answer> write)
{
    return detail::sendFormWrite(
        owner, [] { return true; }, form, messages, std::move(write));
}

// The same for a form on its own page, which shows the outcome only while `page` is open: the
// form opened again on a new page meanwhile holds a new record, which this write did not make.
template<typename Answer>
QCoro::Task<bool> sendFormWrite(QPointer<const QObject> owner, const ActionPage &page,
                                RecordForm &form, MessageStore &messages, QCoro::Task<Answer> write)
{
    return detail::sendFormWrite(
        owner, [page] { return page.isOpen(); }, form, messages, std::move(write));
}

// The same for a form that its view model opens afresh for each record: the outcome shows on the
// form only while it is still the opening the save was sent from.
template<typename Answer>
QCoro::Task<bool> sendFormWrite(QPointer<const QObject> owner, FormSaveGate::Opening opening,
                                RecordForm &form, MessageStore &messages, QCoro::Task<Answer> write)
{
    return detail::sendFormWrite(
        owner, [opening] { return opening.isCurrent(); }, form, messages, std::move(write));
}

} // namespace brantel
