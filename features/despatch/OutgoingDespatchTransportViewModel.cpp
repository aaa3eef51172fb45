/*
 * Manages the transport equipment of an outgoing despatch, with one entry form over two lists:
 * equipment read from the backend and create records not yet sent. Choosing an entry fills the
 * form and remembers which list it came from. Applying the form sends the entry and reads the
 * saved list again when the store has an outgoing draft id; otherwise it only changes the unsaved
 * list. Deleting and applying both end by popping the page. After a wait, members are touched only
 * once a QPointer shows that the object still exists.
 */
#include "features/despatch/OutgoingDespatchTransportViewModel.h"

#include "api/records/despatch/ApiResultListOfDespatchTransportEquipmentDto.h"
#include "api/records/despatch/DespatchTransportEquipmentUpdateDto.h"
#include "api/rest/DespatchTransportEquipmentApi.h"
#include "features/company/CompanyStore.h"
#include "features/despatch/DespatchStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"

#include <QPointer>

namespace brantel {

OutgoingDespatchTransportViewModel::OutgoingDespatchTransportViewModel(
    ApiClient &api, MessageStore &messages, Navigator &navigator, const CompanyStore &companies,
    const DespatchStore &despatches, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_despatches(despatches)
{
}

// Replaces the whole list and announces it; the loading and moving code goes through here so that
// listsChanged follows each change.
void OutgoingDespatchTransportViewModel::setSelectedDespatchTransports(
    QList<api::DespatchTransportEquipmentDto> refs)
{
    m_saved = std::move(refs);
    emit listsChanged();
}

void OutgoingDespatchTransportViewModel::setTransportCreateBuilders(
    QList<api::DespatchTransportEquipmentCreateDto> refs)
{
    m_unsaved = std::move(refs);
    emit listsChanged();
}

// Builds a fresh record from the form's present values on each call. It does not validate, so
// applyTransportForm does that before it stores or sends anything.
api::DespatchTransportEquipmentCreateDtoBuilder
OutgoingDespatchTransportViewModel::transportBuilder() const
{
    api::DespatchTransportEquipmentCreateDtoBuilder builder;
    m_form.writeTo(builder);
    return builder;
}

// Without a draft id there is nothing to ask for, and the saved list stays as it is. With one, the
// answer replaces the list as a whole.
QCoro::Task<> OutgoingDespatchTransportViewModel::getDespatchTransportEquipments()
{
    const auto draftId = m_despatches.outgoingDespatchDraftId();
    if (!draftId)
        co_return;
    QPointer<OutgoingDespatchTransportViewModel> self(this);
    const auto answer
        = co_await showOnFailure(self, m_messages,
                                 withLoading(m_api.group<DespatchTransportEquipmentApi>().list(
                                     m_companies.currentCompanyId(), draftId)));
    if (!self)
        co_return;
    // Stays empty when the answer carries no data, which then clears the saved list.
    QList<api::DespatchTransportEquipmentDto> refs;
    if (answer.data && answer.data->data())
        for (const auto &each : *answer.data->data())
            refs.append(each);
    setSelectedDespatchTransports(std::move(refs));
}

// Drops a saved selection before setting the unsaved one, so the two are not set together. The
// selected entry is a copy, which replaceUnsavedTransport later looks up by value.
void OutgoingDespatchTransportViewModel::editUnsavedTransport(int index)
{
    if (index < 0 || index >= m_unsaved.size())
        return;
    m_selectedSaved.reset();
    m_selectedUnsaved = m_unsaved[index];
    m_form.load(*m_selectedUnsaved);
    emit selectionChanged();
}

void OutgoingDespatchTransportViewModel::editSavedTransport(int index)
{
    if (index < 0 || index >= m_saved.size())
        return;
    m_selectedUnsaved.reset();
    m_selectedSaved = m_saved[index];
    // Only type and value go into the form; the id stays behind in m_selectedSaved, where
    // updateUpdateTransport fetches it.
    api::DespatchTransportEquipmentCreateDtoBuilder builder;
    builder.setType(m_selectedSaved->type()).setValue(m_selectedSaved->value());
    m_form.load(builder);
    emit selectionChanged();
}

// Invalid input shows the error and ends here, with the page still open. Otherwise the draft id
// chooses between a request and the local list, and the page is popped once that has finished.
QCoro::Task<> OutgoingDespatchTransportViewModel::applyTransportForm()
{
    if (!m_form.validate()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        co_return;
    }
    QPointer<OutgoingDespatchTransportViewModel> self(this);
    if (m_despatches.outgoingDespatchDraftId()) {
        // A refused save keeps the entry form open with its values.
        co_await submitUpdateTransport();
        if (!self)
            co_return;
    } else {
        saveUnsavedTransport();
    }
    m_navigator.pop();
}

void OutgoingDespatchTransportViewModel::apply()
{
    runAction(m_messages, applyTransportForm());
}

// Both branches read the form, and replacing also reads the selection, so the entry may only be
// reset after them.
void OutgoingDespatchTransportViewModel::saveUnsavedTransport()
{
    if (isCreateUpdateMode())
        replaceUnsavedTransport();
    else
        addUnsavedTransport();
    resetTransportEntry();
}

void OutgoingDespatchTransportViewModel::addUnsavedTransport()
{
    // Works on a copy, since assigning through the setter is what emits listsChanged.
    QList<api::DespatchTransportEquipmentCreateDto> refs = m_unsaved;
    refs.append(transportBuilder().build());
    setTransportCreateBuilders(std::move(refs));
}

void OutgoingDespatchTransportViewModel::replaceUnsavedTransport()
{
    if (!m_selectedUnsaved)
        return;
    const qsizetype at = m_unsaved.indexOf(*m_selectedUnsaved);
    // The selected entry is no longer in the list, so nothing is replaced and nothing is added in
    // its place.
    if (at < 0)
        return;
    QList<api::DespatchTransportEquipmentCreateDto> refs = m_unsaved;
    refs[at] = transportBuilder().build();
    setTransportCreateBuilders(std::move(refs));
}

void OutgoingDespatchTransportViewModel::resetTransportEntry()
{
    // Noted before the selections are cleared, so that selectionChanged is emitted only if there
    // was one to lose.
    const bool selected = m_selectedSaved || m_selectedUnsaved;
    m_selectedSaved.reset();
    m_selectedUnsaved.reset();
    api::DespatchTransportEquipmentCreateDtoBuilder empty;
    m_form.load(empty);
    if (selected)
        emit selectionChanged();
}

// If the request or the reload throws, the reset below is not reached and the entry can be applied
// again with its values and selection.
QCoro::Task<> OutgoingDespatchTransportViewModel::submitUpdateTransport()
{
    QPointer<OutgoingDespatchTransportViewModel> self(this);
    if (isUpdateMode())
        co_await updateUpdateTransport();
    else
        co_await createUpdateTransport();
    if (self)
        resetTransportEntry();
}

// The record is built from the form before the wait. The new equipment enters the saved list
// through the reload, not by being appended here.
QCoro::Task<> OutgoingDespatchTransportViewModel::createUpdateTransport()
{
    QPointer<OutgoingDespatchTransportViewModel> self(this);
    co_await showOnFailure(self, m_messages,
                           accepted(m_api.group<DespatchTransportEquipmentApi>().create(
                               transportBuilder().build(), m_companies.currentCompanyId(),
                               m_despatches.outgoingDespatchDraftId())));
    if (self)
        co_await getDespatchTransportEquipments();
}

// Joins the form's type and value with the id of the selected equipment and the current draft id.
// Without a saved selection there is no id to update, so no request is made.
QCoro::Task<> OutgoingDespatchTransportViewModel::updateUpdateTransport()
{
    if (!m_selectedSaved)
        co_return;
    api::DespatchTransportEquipmentCreateDtoBuilder entry = transportBuilder();
    api::DespatchTransportEquipmentUpdateDtoBuilder update;
    update.setType(entry.type())
        .setValue(entry.value())
        .setId(m_selectedSaved->id())
        .setDespatchId(m_despatches.outgoingDespatchDraftId());
    QPointer<OutgoingDespatchTransportViewModel> self(this);
    co_await showOnFailure(self, m_messages,
                           accepted(withLoading(m_api.group<DespatchTransportEquipmentApi>().update(
                               update.build(), m_companies.currentCompanyId()))));
    if (self)
        co_await getDespatchTransportEquipments();
}

// Taking the id by value keeps it alive in the coroutine's frame across the wait. The object is
// checked twice, after the delete and after the reload, because it may go away during either.
QCoro::Task<>
OutgoingDespatchTransportViewModel::deleteUpdateTransport(std::optional<std::string> id)
{
    if (!id)
        co_return;
    QPointer<OutgoingDespatchTransportViewModel> self(this);
    co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(m_api.group<DespatchTransportEquipmentApi>().deleteEquipment(
            std::move(*id), m_companies.currentCompanyId()))));
    if (!self)
        co_return;
    co_await getDespatchTransportEquipments();
    if (self)
        m_navigator.pop();
}

// An empty id is passed on as none, and then neither the request nor the pop takes place.
void OutgoingDespatchTransportViewModel::deleteSavedTransport(const QString &id)
{
    runAction(m_messages,
              deleteUpdateTransport(id.isEmpty() ? std::nullopt : std::optional(id.toStdString())));
}

// Purely local: the entry was not sent, so removing it from the list is enough. An index out of
// range leaves both list and page alone.
void OutgoingDespatchTransportViewModel::deleteUnsavedTransport(int index)
{
    if (index < 0 || index >= m_unsaved.size())
        return;
    QList<api::DespatchTransportEquipmentCreateDto> refs = m_unsaved;
    refs.removeAt(index);
    setTransportCreateBuilders(std::move(refs));
    m_navigator.pop();
}

// Copies type and value of each saved item to the end of the unsaved list, leaving the ids out, so
// the copies count as new equipment. With two saved items listsChanged is emitted three times:
// once for each copy and once when the saved list is emptied.
void OutgoingDespatchTransportViewModel::moveSavedTransportsToUnsaved()
{
    for (const auto &saved : m_saved) {
        api::DespatchTransportEquipmentCreateDtoBuilder copy;
        copy.setType(saved.type()).setValue(saved.value());
        QList<api::DespatchTransportEquipmentCreateDto> refs = m_unsaved;
        refs.append(copy.build());
        setTransportCreateBuilders(std::move(refs));
    }
    // A selection made before the move would point at an entry of the saved list that is about to
    // be emptied, so it is dropped first.
    resetTransportEntry();
    setSelectedDespatchTransports({});
}

QString OutgoingDespatchTransportViewModel::toString() const
{
    return storeTextForm({
        {"selectedDespatchTransports", despatchListText(m_saved)},
        {"selectedDespatchTransport", recordTextForm(m_selectedSaved)},
        {"transportCreateBuilders", despatchListText(m_unsaved)},
        {"selectedCreateTransport", recordTextForm(m_selectedUnsaved)},
        {"isUpdateMode", textFormOf(isUpdateMode())},
        {"isCreateUpdateMode", textFormOf(isCreateUpdateMode())},
    });
}

} // namespace brantel
