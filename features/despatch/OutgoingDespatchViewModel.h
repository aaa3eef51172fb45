#pragma once

#include "api/records/despatch/DespatchDto.h"
#include "api/records/despatch/DespatchNoteDto.h"
#include "api/records/despatch/OutgoingDespatchCreateDto.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "features/despatch/DespatchFormSteps.h"
#include "net/RestCall.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace brantel {

class ActStore;
class ApiClient;
class CompanyStore;
class DefinitionStore;
class DespatchStore;
class MessageStore;
class ModalStack;
class Navigator;
class OutgoingDespatchDocViewModel;
class OutgoingDespatchItemViewModel;
class OutgoingDespatchPartyViewModel;
class OutgoingDespatchShipmentViewModel;
class OutgoingDespatchTransportViewModel;

// The outgoing despatch form: a new despatch, a draft edited again, or a despatch repeated as a
// new one. It owns the header and drives the party, reference, plate, stage and item view
// models; leaving the header step saves the header as a draft (created once, updated after),
// with the parties, delivery address and unsaved entries inside the create request, and from
// then on the form edits the saved draft. A refused save is shown and passed on, the form
// keeping what was typed.
class OutgoingDespatchViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isRepeatMode READ isRepeatMode NOTIFY modeChanged)
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY modeChanged)
public:
    struct Services
    {
        ApiClient &api;
        MessageStore &messages;
        ModalStack &modals;
        Navigator &navigator;
        DefinitionStore &definitions;
        CompanyStore &companies;
        DespatchStore &despatches;
        ActStore &acts;
        OutgoingDespatchDocViewModel &docs;
        OutgoingDespatchPartyViewModel &parties;
        OutgoingDespatchTransportViewModel &transports;
        OutgoingDespatchShipmentViewModel &shipments;
        OutgoingDespatchItemViewModel &items;
    };
    explicit OutgoingDespatchViewModel(Services services, QObject *parent = nullptr);

    api::OutgoingDespatchCreateDtoBuilder &despatchBuilder() { return m_despatch; }
    const std::optional<api::DespatchDto> &selectedDespatch() const { return m_selected; }
    bool isRepeatMode() const { return m_repeat; }
    bool isUpdateMode() const { return m_selected.has_value() && !m_repeat; }

    // Prepares the form for its mode and opens it; a new despatch then asks for its receiver.
    // A failed load ends it before the form opens.
    QCoro::Task<> openForm(std::optional<api::DespatchDto> despatch = std::nullopt,
                           bool repeat = false);
    // Saves the header as a draft and reads it back; true when a draft is loaded then.
    QCoro::Task<bool> submit();

    QCoro::Task<> initStores();
    QCoro::Task<> resetForm();
    void applyNewDespatchDefaults(const QDateTime &now = QDateTime::currentDateTime());
    void appendDefaultDespatchNotes(const api::DespatchNoteDto &note);
    QCoro::Task<> prepareBuildersForUpdate();
    QCoro::Task<> prepareBuildersForRepeat();
    QCoro::Task<> getDeliveryAddress();
    QCoro::Task<> createExternalBuilders();
    void clearUnsavedEntries();

    QString toString() const;

signals:
    void modeChanged();

private:
    void setSelectedDespatch(std::optional<api::DespatchDto> despatch);
    QCoro::Task<> createOutgoingDespatchDraft();
    QCoro::Task<> updateOutgoingDespatchDraft();
    // A save of the header: refused, it is shown and passed on; done, the draft id it names is
    // kept and the outgoing list reloaded.
    QCoro::Task<> saveDraft(QCoro::Task<RestResponse<api::ApiResultOfIdModel>> request);
    // The loads of the saved entries of the despatch the form was opened with.
    std::vector<QCoro::Task<>> savedEntryLoads();

    DespatchFormEntries entries() const;

    Services m_services;
    api::OutgoingDespatchCreateDtoBuilder m_despatch;
    std::optional<api::DespatchDto> m_selected;
    bool m_repeat = false;
};

} // namespace brantel
