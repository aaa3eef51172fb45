#pragma once

#include "api/records/framework/IdModel.h"
#include "api/serialization/List.h"
#include "net/AcceptedAnswer.h"
#include "net/RestCall.h"
#include "net/TransportError.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/FormSaveGate.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/forms/RecordForm.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brantel::finance {

// The steps the bank, branch, bank-account and cash definition forms share.

// Before an add or update: an empty hold while the form's last save is under way (a second tap
// sends nothing) or when its fields fail their rules; else the form is marked saving and the
// hold keeps the gate for the save. The gate is the form opening's: an opening since has its
// own, free to send.
inline FormSaveGate::Hold beginFormSave(FormSaveGate &saving, RecordForm &form)
{
    if (saving.running() || !form.validate())
        return {};
    form.setStatus(RecordForm::Status::Saving);
    return saving.enter();
}

// Sends an add or update begun by beginFormSave, without the loading overlay. A failure, also a
// refusal inside a 200 answer, is shown in a message and on the form, leaving the form open as
// typed. On success the list reloads on its own (its failure shown as its own) and the form page
// closes (the one the save began on, wherever the user is by then). The form takes the outcome
// and the success shows only while the form is still the one the save was sent from: a form
// opened again meanwhile holds another record, which this save did not write.
template<typename T, typename Reload>
QCoro::Task<> sendForm(QPointer<QObject> owner, FormSaveGate::Hold saving, RecordForm &form,
                       MessageStore &messages, Navigator &navigator,
                       QCoro::Task<RestResponse<T>> request, Reload reload, const char *successKey)
{
    const ActionPage page(navigator);
    try {
        co_await accepted(std::move(request));
    } catch (const TransportError &error) {
        if (owner) {
            if (saving.ownsForm())
                form.setStatus(RecordForm::Status::Failed, error.text());
            messages.showError(error.text());
        }
        co_return;
    }
    if (!owner)
        co_return;
    const bool ownsForm = saving.ownsForm();
    if (ownsForm) {
        form.setStatus(RecordForm::Status::Saved);
        form.markClean();
    }
    saving.release();
    runAction(messages, reload());
    page.leave();
    if (ownsForm)
        messages.showSuccess(KitLocale::translate(QString::fromLatin1(successKey)));
}

// Sends the update that makes a listed record passive (newDisabled) or active again, behind the
// loading overlay. A failure, also a refusal inside a 200 answer, is shown and the options sheet
// stays; on success the list reloads on its own, the sheet closes and the success shows under a
// key that names the state the record has just left: "<prefix>enabled_success" or
// "<prefix>disabled_success".
template<typename T, typename Reload>
QCoro::Task<> sendToggle(QPointer<QObject> owner, MessageStore &messages, ModalStack &modals,
                         QCoro::Task<RestResponse<T>> request, Reload reload, const char *prefix,
                         bool newDisabled, std::function<void()> done = {})
{
    const ActionModal sheet(modals);
    co_await showOnFailure(owner.data(), messages, accepted(withLoading(std::move(request))));
    if (!owner)
        co_return;
    // The row reads its new state at once: a failed reload offers the same change again.
    if (done)
        done();
    runAction(messages, reload());
    sheet.close();
    messages.showSuccess(KitLocale::translate(
        QString::fromLatin1(prefix)
        + (newDisabled ? QStringLiteral("enabled_success") : QStringLiteral("disabled_success"))));
}

// The list with the record of that id marked disabled or not.
template<typename Record>
api::List<Record> withDisabled(const api::List<Record> &list, const std::optional<std::string> &id,
                               bool disabled)
{
    std::vector<Record> records;
    for (const Record &record : list)
        records.push_back(record.id() == id ? record.toBuilder().setDisabled(disabled).build()
                                            : record);
    return api::List<Record>(std::move(records));
}

// Sends a quick sheet's add begun by beginFormSave, behind the loading overlay, and gives the new
// record's id. A failure, also a refusal inside a 200 answer, is shown on the form and in a
// message and passed on, the sheet left open as typed. The form shows the outcome only while
// `sheet`, the one the save began from, is open: a sheet opened again meanwhile holds a new
// record, which this save did not write.
template<typename T>
QCoro::Task<std::optional<std::string>> sendQuickSave(QPointer<QObject> owner, ActionModal sheet,
                                                      RecordForm &form, MessageStore &messages,
                                                      QCoro::Task<RestResponse<T>> request)
{
    std::optional<std::string> createdId;
    try {
        const RestResponse<T> answer = co_await showOnFailure(
            owner.data(), messages, accepted(withLoading(std::move(request))));
        if (answer.data && answer.data->data())
            createdId = answer.data->data()->id();
    } catch (const ShownFailure &failure) {
        if (owner && sheet.isOpen())
            form.setStatus(RecordForm::Status::Failed, QString::fromUtf8(failure.what()));
        throw;
    }
    if (owner && sheet.isOpen()) {
        form.setStatus(RecordForm::Status::Saved);
        form.markClean();
    }
    co_return createdId;
}

// Ends a quick sheet's add that the backend took: the gate is freed, the sheet the save began
// from closes (when the user has not closed it already) and the success shows at once, then the
// read that offers the new record runs, its failure shown as its own. The success is the sheet's
// only while no sheet of its kind was opened since: that one holds a record this save did not
// write.
template<typename Read>
QCoro::Task<> finishQuickSave(ActionModal sheet, FormSaveGate::Hold saving, MessageStore &messages,
                              const char *successKey, Read read)
{
    saving.release();
    sheet.close();
    if (saving.ownsForm())
        messages.showSuccess(KitLocale::translate(QString::fromLatin1(successKey)));
    co_await refreshAfterWrite(messages, read());
}

// The list with the record added at its end, unless one of its id is there already.
template<typename Record>
api::List<Record> withRecord(const api::List<Record> &list, const Record &record)
{
    std::vector<Record> records(list.begin(), list.end());
    if (std::none_of(records.begin(), records.end(),
                     [&](const Record &held) { return held.id() == record.id(); }))
        records.push_back(record);
    return api::List<Record>(std::move(records));
}

// The first record of a list with that id.
template<typename List>
auto findById(const List &list, const std::string &id) -> std::optional<typename List::value_type>
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const auto &record) { return record.id() == id; });
    if (found == list.end())
        return std::nullopt;
    return *found;
}

} // namespace brantel::finance
