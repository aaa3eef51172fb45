#pragma once

#include "api/records/despatch/DespatchDto.h"
#include "api/records/despatch/IncomingDespatchCreateDto.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "features/despatch/DespatchFormSteps.h"
#include "net/RestCall.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace brantel {

class ApiClient;
class CompanyStore;
class DefinitionStore;
class DespatchStore;
class IncomingDespatchDocViewModel;
class IncomingDespatchItemViewModel;
class IncomingDespatchPartyViewModel;
class IncomingDespatchTransportViewModel;
class MessageStore;
class ModalStack;
class Navigator;

// The incoming despatch form: a received despatch note entered by hand, or an incoming draft
// edited again. It owns the header and drives the party, reference, plate and item view models
// (the delivery address and its switch live in the party view model, as in the outgoing form).
// Leaving the header step saves the header as a draft: created while the form was opened
// without a draft (again on every save of that opening), updated when it was opened for one.
// A refused save empties what the create request would have carried, is shown and passed on.
class IncomingDespatchViewModel final : public QObject
{
    Q_OBJECT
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
        IncomingDespatchDocViewModel &docs;
        IncomingDespatchPartyViewModel &parties;
        IncomingDespatchTransportViewModel &transports;
        IncomingDespatchItemViewModel &items;
    };
    explicit IncomingDespatchViewModel(Services services, QObject *parent = nullptr);

    api::IncomingDespatchCreateDtoBuilder &despatchBuilder() { return m_despatch; }
    const std::optional<api::DespatchDto> &selectedDespatch() const { return m_selected; }
    bool isUpdateMode() const { return m_selected.has_value(); }

    // Prepares the form for a new despatch or for the draft given, and opens it. A failed load
    // ends it before the form opens.
    QCoro::Task<> openForm(std::optional<api::DespatchDto> despatch = std::nullopt);
    // Saves the header draft and reloads it with its items; true when the store holds a despatch
    // then.
    QCoro::Task<bool> submit();

    QCoro::Task<> initStores();
    void applyNewDespatchDefaults(const QDateTime &now = QDateTime::currentDateTime());
    QCoro::Task<> prepareBuildersForUpdate();
    QCoro::Task<> getDeliveryAddress();
    // Without a carrier the missing carrier is shown and the header is saved as it stands.
    QCoro::Task<> createExternalBuilders();
    void clearUnsavedEntries();

    QString toString() const;

signals:
    void modeChanged();

private:
    QCoro::Task<> createIncomingDespatchDraft();
    QCoro::Task<> updateIncomingDespatchDraft();
    // The save and the reload of the incoming list after it; a failure of either empties the
    // unsaved entries and is passed on.
    QCoro::Task<> saveDraft(QCoro::Task<RestResponse<api::ApiResultOfIdModel>> request);

    DespatchFormEntries entries() const;

    Services m_services;
    api::IncomingDespatchCreateDtoBuilder m_despatch;
    std::optional<api::DespatchDto> m_selected;
};

} // namespace brantel
