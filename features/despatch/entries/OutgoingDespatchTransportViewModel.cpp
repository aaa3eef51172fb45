#include "features/despatch/entries/OutgoingDespatchTransportViewModel.h"

#include "api/records/despatch/ApiResultListOfDespatchTransportEquipmentDto.h"
#include "api/records/despatch/DespatchTransportEquipmentUpdateDto.h"
#include "api/rest/DespatchTransportEquipmentApi.h"
#include "features/company/CompanyStore.h"
#include "features/despatch/DespatchStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"

#include <QPointer>

namespace brantel {

OutgoingDespatchTransportViewModel::OutgoingDespatchTransportViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, const CompanyStore &companies,
    const DespatchStore &despatches, DespatchDraft which, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_companies(companies)
    , m_entries(
          *this, messages, modals, despatches, which, kind(), [this] { emit listsChanged(); },
          [this] { emit selectionChanged(); })
{
    connect(&m_form, &forms::DespatchTransportEquipmentForm::typeChanged, this,
            &OutgoingDespatchTransportViewModel::typeKeyChanged);
}

DraftEntryKind<api::DespatchTransportEquipmentDto, api::DespatchTransportEquipmentCreateDto>
OutgoingDespatchTransportViewModel::kind()
{
    using Saved = api::DespatchTransportEquipmentDto;
    using Unsaved = api::DespatchTransportEquipmentCreateDto;
    return {
        .edited = [this] { return transportBuilder().build(); },
        .load =
            [this](const std::optional<Unsaved> &entry) {
                if (entry) {
                    m_form.load(*entry);
                } else {
                    api::DespatchTransportEquipmentCreateDtoBuilder empty;
                    m_form.load(empty);
                }
            },
        .unsavedOf =
            [](const Saved &saved) {
                api::DespatchTransportEquipmentCreateDtoBuilder copy;
                copy.setType(saved.type()).setValue(saved.value());
                return copy.build();
            },
        .list = [this](std::string draftId) -> QCoro::Task<QList<Saved>> {
            const auto answer
                = co_await withLoading(m_api.group<DespatchTransportEquipmentApi>().list(
                    m_companies.currentCompanyId(), draftId));
            QList<Saved> entries;
            if (answer.data && answer.data->data())
                for (const auto &each : *answer.data->data())
                    entries.append(each);
            co_return entries;
        },
        .create =
            [this](Unsaved entry, std::string draftId) {
                return draftEntryDone(accepted(m_api.group<DespatchTransportEquipmentApi>().create(
                    entry, m_companies.currentCompanyId(), draftId)));
            },
        .update =
            [this](Saved saved, Unsaved entry, std::string draftId) {
                api::DespatchTransportEquipmentUpdateDtoBuilder update;
                update.setType(entry.type())
                    .setValue(entry.value())
                    .setId(saved.id())
                    .setDespatchId(draftId);
                return draftEntryDone(
                    accepted(withLoading(m_api.group<DespatchTransportEquipmentApi>().update(
                        update.build(), m_companies.currentCompanyId()))));
            },
        .remove =
            [this](std::string id) {
                return draftEntryDone(accepted(
                    withLoading(m_api.group<DespatchTransportEquipmentApi>().deleteEquipment(
                        id, m_companies.currentCompanyId()))));
            },
    };
}

void OutgoingDespatchTransportViewModel::setSelectedDespatchTransports(
    QList<api::DespatchTransportEquipmentDto> refs)
{
    m_entries.setSaved(std::move(refs));
}

void OutgoingDespatchTransportViewModel::setTransportCreateBuilders(
    QList<api::DespatchTransportEquipmentCreateDto> refs)
{
    m_entries.setUnsaved(std::move(refs));
}

api::DespatchTransportEquipmentCreateDtoBuilder
OutgoingDespatchTransportViewModel::transportBuilder() const
{
    api::DespatchTransportEquipmentCreateDtoBuilder builder;
    m_form.writeTo(builder);
    return builder;
}

QCoro::Task<> OutgoingDespatchTransportViewModel::getDespatchTransportEquipments()
{
    return m_entries.load();
}

void OutgoingDespatchTransportViewModel::editUnsavedTransport(int index)
{
    m_entries.editUnsaved(index);
}

void OutgoingDespatchTransportViewModel::editSavedTransport(int index)
{
    m_entries.editSaved(index);
}

QCoro::Task<> OutgoingDespatchTransportViewModel::applyTransportForm()
{
    if (!m_form.validate()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        co_return;
    }
    co_await m_entries.apply();
}

void OutgoingDespatchTransportViewModel::apply()
{
    runOnce(m_applying, m_messages, [this] { return applyTransportForm(); });
}

QCoro::Task<> OutgoingDespatchTransportViewModel::submitUpdateTransport()
{
    return m_entries.submit();
}

QCoro::Task<>
OutgoingDespatchTransportViewModel::deleteUpdateTransport(std::optional<std::string> id)
{
    return m_entries.deleteSaved(std::move(id));
}

void OutgoingDespatchTransportViewModel::deleteSavedTransport(const QString &id)
{
    runAction(m_messages,
              deleteUpdateTransport(id.isEmpty() ? std::nullopt : std::optional(id.toStdString())));
}

void OutgoingDespatchTransportViewModel::deleteUnsavedTransport(int index)
{
    m_entries.deleteUnsaved(index);
}

void OutgoingDespatchTransportViewModel::saveUnsavedTransport()
{
    m_entries.keepUnsaved();
}

void OutgoingDespatchTransportViewModel::addUnsavedTransport()
{
    m_entries.addUnsaved();
}

void OutgoingDespatchTransportViewModel::replaceUnsavedTransport()
{
    m_entries.replaceUnsaved();
}

void OutgoingDespatchTransportViewModel::resetTransportEntry()
{
    m_entries.reset();
}

void OutgoingDespatchTransportViewModel::moveSavedTransportsToUnsaved()
{
    m_entries.moveSavedToUnsaved();
}

QString OutgoingDespatchTransportViewModel::toString() const
{
    return storeTextForm({
        {"selectedDespatchTransports", despatchListText(m_entries.saved())},
        {"selectedDespatchTransport", recordTextForm(m_entries.selectedSaved())},
        {"transportCreateBuilders", despatchListText(m_entries.unsaved())},
        {"selectedCreateTransport", recordTextForm(m_entries.selectedUnsaved())},
        {"isUpdateMode", textFormOf(isUpdateMode())},
        {"isCreateUpdateMode", textFormOf(isCreateUpdateMode())},
    });
}

} // namespace brantel
