#pragma once

#include "api/records/despatch/DespatchShipmentStageCreateDto.h"
#include "api/records/despatch/DespatchShipmentStageDriverDto.h"
#include "api/records/despatch/DespatchShipmentStageDto.h"
#include "api/records/despatch/TransportMeansDto.h"
#include "features/despatch/entries/DraftEntries.h"
#include "forms/despatch/DespatchShipmentStageDriverForm.h"
#include "forms/despatch/TransportMeansForm.h"
#include "shell/WriteAction.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class DespatchStore;
class MessageStore;
class ModalStack;

// The shipment stages of the outgoing despatch being edited, kept as its references are: unsaved
// before the draft exists, saved one by one after. A stage is its transport means
// (`shipmentForm`) with its drivers, which live only inside the stage: they are added or changed
// in memory (`driverForm`) until the stage is applied, and a stage needs at least one.
class OutgoingDespatchShipmentViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::TransportMeansForm *shipmentForm READ shipmentForm CONSTANT)
    Q_PROPERTY(brantel::forms::DespatchShipmentStageDriverForm *driverForm READ driverForm CONSTANT)
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectionChanged)
    Q_PROPERTY(bool isCreateUpdateMode READ isCreateUpdateMode NOTIFY selectionChanged)
    // Unsaved plus saved stages, for the sheet's title.
    Q_PROPERTY(int shipmentCount READ shipmentCount NOTIFY listsChanged)
    Q_PROPERTY(int driverCount READ driverCount NOTIFY driversChanged)
    // The list sheet's rows: the unsaved stages while the despatch has no id, else the saved
    // ones; each { index, id, saved, typeKey, identifier }.
    Q_PROPERTY(QVariantList stageRows READ stageRows NOTIFY listsChanged)
    // The drivers of the stage form: { index, name, vknTckn }.
    Q_PROPERTY(QVariantList driverRows READ driverRows NOTIFY driversChanged)
    // The transport types in the order the type field offers them: { value, key }.
    Q_PROPERTY(QVariantList typeChoices READ typeChoices CONSTANT)
    // The label key of the stage form's type; empty without one.
    Q_PROPERTY(QString typeKey READ typeKey NOTIFY typeKeyChanged)
public:
    OutgoingDespatchShipmentViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                      const CompanyStore &companies,
                                      const DespatchStore &despatches, QObject *parent = nullptr);

    forms::TransportMeansForm *shipmentForm() { return &m_shipmentForm; }
    forms::DespatchShipmentStageDriverForm *driverForm() { return &m_driverForm; }

    const QList<api::DespatchShipmentStageDto> &selectedDespatchShipments() const
    {
        return m_entries.saved();
    }
    void setSelectedDespatchShipments(QList<api::DespatchShipmentStageDto> stages);
    const std::optional<api::DespatchShipmentStageDto> &selectedDespatchShipment() const
    {
        return m_entries.selectedSaved();
    }
    const QList<api::DespatchShipmentStageCreateDto> &shipmentCreateBuilders() const
    {
        return m_entries.unsaved();
    }
    void setShipmentCreateBuilders(QList<api::DespatchShipmentStageCreateDto> stages);
    const std::optional<api::DespatchShipmentStageCreateDto> &selectedCreateShipment() const
    {
        return m_entries.selectedUnsaved();
    }
    bool isUpdateMode() const { return m_entries.isUpdateMode(); }
    bool isCreateUpdateMode() const { return m_entries.isCreateUpdateMode(); }
    int shipmentCount() const { return int(m_entries.saved().size() + m_entries.unsaved().size()); }

    // The drivers of the stage being edited, and the one the driver form edits (an index of
    // them; none for a new driver).
    const QList<api::DespatchShipmentStageDriverDto> &driverBuilders() const { return m_drivers; }
    int driverCount() const { return int(m_drivers.size()); }
    std::optional<int> selectedDriver() const { return m_selectedDriver; }

    // The stage form's record: its transport means and drivers.
    api::DespatchShipmentStageCreateDto shipmentBuilder() const;
    // The driver form's record.
    api::DespatchShipmentStageDriverDto driverBuilder() const;

    // The saved stages of the draft; nothing without one. Failures are shown and passed on.
    QCoro::Task<> getDespatchShipmentEquipments();
    Q_INVOKABLE void editUnsavedShipment(int index);
    Q_INVOKABLE void editSavedShipment(int index);
    // Validates the stage form and asks for a driver, keeps or saves the stage, then closes the
    // form.
    QCoro::Task<> applyShipmentForm();
    Q_INVOKABLE void apply();
    QCoro::Task<> submitUpdateShipment();
    // A saved stage away, then the list read again and the sheet closed.
    QCoro::Task<> deleteUpdateShipment(std::optional<std::string> id);
    Q_INVOKABLE void deleteSavedShipment(const QString &id);
    Q_INVOKABLE void deleteUnsavedShipment(int index);

    void saveUnsavedShipment();
    void addUnsavedShipment();
    void replaceUnsavedShipment();
    Q_INVOKABLE void resetShipmentEntry();
    // A repeat: the stages loaded from the source despatch become unsaved stages.
    void moveSavedShipmentsToUnsaved();

    // Drivers of the stage being edited. The driver form is opened by the page after
    // openDriverForm; its apply validates, keeps the driver and closes it.
    Q_INVOKABLE void resetDriverEntry();
    // One of driverBuilders by its index, or a new driver for any other index.
    Q_INVOKABLE void openDriverForm(int index = -1);
    Q_INVOKABLE void applyDriverForm();
    void saveDriver();
    void addDriver();
    void replaceDriver();
    Q_INVOKABLE QVariantMap driverAt(int index) const;

    // The names of the driver whose tax number is given, from the tax-payer service; a number
    // shorter than ten characters asks nothing. A failure is passed on, the names left as they
    // were.
    QCoro::Task<> getDriverInformationsFromTurmob(std::optional<QString> vknTckn);
    Q_INVOKABLE void searchDriver();

    // The section and its sheets: a new stage's form, the list (read again first when the
    // despatch has an id), a row of it edited or deleted, a driver's form, a driver removed.
    QVariantList stageRows() const;
    QVariantList driverRows() const;
    QVariantList typeChoices() const;
    QString typeKey() const;
    Q_INVOKABLE void chooseType(int value);
    Q_INVOKABLE void openNewStage();
    Q_INVOKABLE void showStageList();
    Q_INVOKABLE void editStage(int index);
    Q_INVOKABLE void deleteStage(int index);
    Q_INVOKABLE void showDriverForm(int index = -1);
    Q_INVOKABLE void removeDriver(int index);

    QString toString() const;

    // The company is left: the draft's entries, saved and not, and the one edited go.
    void forgetCompanyData()
    {
        m_entries.setSaved({});
        m_entries.setUnsaved({});
        m_entries.reset();
        resetDriverEntry();
        m_loadedMeans.reset();
    }

signals:
    void typeKeyChanged();
    void selectionChanged();
    void listsChanged();
    void driversChanged();

private:
    ActionGate m_applying;
    using Entries
        = DraftEntries<api::DespatchShipmentStageDto, api::DespatchShipmentStageCreateDto>;
    DraftEntryKind<api::DespatchShipmentStageDto, api::DespatchShipmentStageCreateDto> kind();
    void load(const std::optional<api::DespatchShipmentStageCreateDto> &stage);
    void setDrivers(QList<api::DespatchShipmentStageDriverDto> drivers);
    void clearDriverForm();

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    const CompanyStore &m_companies;
    forms::TransportMeansForm m_shipmentForm;
    // The transport means loaded, whose fields the form does not edit stay as they were.
    std::optional<api::TransportMeansDto> m_loadedMeans;
    forms::DespatchShipmentStageDriverForm m_driverForm;
    std::optional<std::string> m_driverTitle;
    QList<api::DespatchShipmentStageDriverDto> m_drivers;
    std::optional<int> m_selectedDriver;
    Entries m_entries;
};

} // namespace brantel
