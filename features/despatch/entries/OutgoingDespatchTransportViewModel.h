#pragma once

#include "api/records/despatch/DespatchTransportEquipmentCreateDto.h"
#include "api/records/despatch/DespatchTransportEquipmentDto.h"
#include "features/despatch/entries/DraftEntries.h"
#include "forms/despatch/DespatchTransportEquipmentForm.h"
#include "shell/WriteAction.h"

#include <QList>
#include <QObject>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class DespatchStore;
class MessageStore;
class ModalStack;

// The transport equipment (trailer plates) of the outgoing despatch being edited, kept as its
// document references are: unsaved before the draft exists, saved one by one after. The incoming
// form's plates are the same on the incoming draft (IncomingDespatchTransportViewModel).
class OutgoingDespatchTransportViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::DespatchTransportEquipmentForm *form READ form CONSTANT)
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectionChanged)
    Q_PROPERTY(bool isCreateUpdateMode READ isCreateUpdateMode NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listsChanged)
    Q_PROPERTY(int entryCount READ entryCount NOTIFY listsChanged)
    Q_PROPERTY(QVariantList typeChoices READ typeChoices CONSTANT)
    Q_PROPERTY(QString typeKey READ typeKey NOTIFY typeKeyChanged)
public:
    OutgoingDespatchTransportViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                       const CompanyStore &companies,
                                       const DespatchStore &despatches,
                                       DespatchDraft which = DespatchDraft::Outgoing,
                                       QObject *parent = nullptr);

    forms::DespatchTransportEquipmentForm *form() { return &m_form; }

    const QList<api::DespatchTransportEquipmentDto> &selectedDespatchTransports() const
    {
        return m_entries.saved();
    }
    void setSelectedDespatchTransports(QList<api::DespatchTransportEquipmentDto> refs);
    const std::optional<api::DespatchTransportEquipmentDto> &selectedDespatchTransport() const
    {
        return m_entries.selectedSaved();
    }
    const QList<api::DespatchTransportEquipmentCreateDto> &transportCreateBuilders() const
    {
        return m_entries.unsaved();
    }
    void setTransportCreateBuilders(QList<api::DespatchTransportEquipmentCreateDto> refs);
    const std::optional<api::DespatchTransportEquipmentCreateDto> &selectedCreateTransport() const
    {
        return m_entries.selectedUnsaved();
    }
    bool isUpdateMode() const { return m_entries.isUpdateMode(); }
    bool isCreateUpdateMode() const { return m_entries.isCreateUpdateMode(); }

    // The entry form's record.
    api::DespatchTransportEquipmentCreateDtoBuilder transportBuilder() const;

    // The saved equipment of the draft; nothing without one. Failures are shown and passed on.
    QCoro::Task<> getDespatchTransportEquipments();
    // Picks an entry of the list the sheet shows for the entry form.
    Q_INVOKABLE void editUnsavedTransport(int index);
    Q_INVOKABLE void editSavedTransport(int index);
    // Validates the entry form, keeps or saves it, then closes the form.
    QCoro::Task<> applyTransportForm();
    Q_INVOKABLE void apply();
    QCoro::Task<> submitUpdateTransport();
    // A saved entry away, then the list read again and the sheet closed.
    QCoro::Task<> deleteUpdateTransport(std::optional<std::string> id);
    Q_INVOKABLE void deleteSavedTransport(const QString &id);
    Q_INVOKABLE void deleteUnsavedTransport(int index);

    void saveUnsavedTransport();
    void addUnsavedTransport();
    void replaceUnsavedTransport();
    Q_INVOKABLE void resetTransportEntry();
    // A repeat: the equipment loaded from the source despatch become unsaved entries.
    void moveSavedTransportsToUnsaved();

    QString toString() const;

    // The section's sheets: the listed entries (the unsaved ones while the despatch has no id,
    // else the saved ones), the type choices { value, key }, the form's type label key.
    QVariantList rows() const;
    QVariantList typeChoices() const;
    QString typeKey() const;
    int entryCount() const { return int(m_entries.saved().size() + m_entries.unsaved().size()); }
    Q_INVOKABLE void chooseType(int value);
    Q_INVOKABLE void openNewEntry();
    Q_INVOKABLE void showEntryList();
    Q_INVOKABLE void editListed(int index);
    Q_INVOKABLE void deleteListed(int index);

    // The company is left: the draft's entries, saved and not, and the one edited go.
    void forgetCompanyData()
    {
        m_entries.setSaved({});
        m_entries.setUnsaved({});
        m_entries.reset();
    }

signals:
    void typeKeyChanged();
    void selectionChanged();
    void listsChanged();

private:
    ActionGate m_applying;
    using Entries = DraftEntries<api::DespatchTransportEquipmentDto,
                                 api::DespatchTransportEquipmentCreateDto>;
    DraftEntryKind<api::DespatchTransportEquipmentDto, api::DespatchTransportEquipmentCreateDto>
    kind();

    ApiClient &m_api;
    MessageStore &m_messages;
    const CompanyStore &m_companies;
    forms::DespatchTransportEquipmentForm m_form;
    Entries m_entries;
};

} // namespace brantel
