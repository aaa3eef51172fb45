#pragma once

#include "api/records/stock/WarehouseCreateDto.h"
#include "api/records/stock/WarehouseDto.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ActionModal;
class ActionPage;
class ApiClient;
class CompanyStore;
class MessageStore;
class ModalStack;
class Navigator;

// The company's warehouses, the one source of them for every form: the list with or without
// the disabled ones, the warehouse form, and creating, renaming, deleting, enabling, disabling
// and making one the default.
class WarehouseViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool warehouseShowDisabled READ warehouseShowDisabled NOTIFY showDisabledChanged)
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectedWarehouseChanged)
public:
    WarehouseViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                       Navigator &navigator, const CompanyStore &companies,
                       QObject *parent = nullptr);

    const QList<api::WarehouseDto> &warehouseList() const { return m_list; }
    void setWarehouseList(QList<api::WarehouseDto> list);
    const std::optional<api::WarehouseDto> &selectedWarehouse() const { return m_selected; }
    void setSelectedWarehouse(std::optional<api::WarehouseDto> warehouse);
    bool warehouseShowDisabled() const { return m_showDisabled; }
    void setWarehouseShowDisabled(bool show);
    bool isUpdateMode() const { return m_selected.has_value(); }
    api::WarehouseCreateDtoBuilder &warehouseBuilder() { return m_builder; }
    RecordListModel *rows() { return &m_rows; }

    // The company is left: its warehouses, the picked one and the form's draft go.
    void forgetCompanyData();
    QCoro::Task<> getWarehouseList();
    QCoro::Task<> openForm(std::optional<api::WarehouseDto> warehouse = std::nullopt);
    QCoro::Task<> submit();
    QCoro::Task<> createWarehouse(FormSaveGate::Hold saving);
    QCoro::Task<> updateWarehouse(FormSaveGate::Hold saving);
    QCoro::Task<> setAsDefault(std::optional<std::string> id);
    QCoro::Task<> deleteWarehouse(std::optional<std::string> id);
    // Starts the switch and returns; the reload and the message follow its answer.
    void toggleActivePassiveForWarehouse(std::optional<std::string> id);

    // The pages' actions, started without waiting; failures are shown.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void flipShowDisabled();
    Q_INVOKABLE void openAddForm();
    // Closes the options sheet, then opens the form on that warehouse.
    Q_INVOKABLE void openEditForm(const QString &id);
    // Asks first; the options sheet stays open under the question.
    Q_INVOKABLE void confirmDelete(const QString &id);
    Q_INVOKABLE void makeDefault(const QString &id);
    Q_INVOKABLE void toggleActive(const QString &id);
    Q_INVOKABLE QString name();
    Q_INVOKABLE void setName(const QVariant &name);
    Q_INVOKABLE void submitForm();

signals:
    void listChanged();
    void showDisabledChanged();
    void selectedWarehouseChanged();

private:
    std::optional<api::WarehouseDto> warehouseOf(const QString &id) const;
    // Leaves the form's page when the action began on it (read before the first await), else
    // closes the action's sheet; the success shows when `say`.
    QCoro::Task<> reloadCloseAndSay(ActionModal sheet, QString successKey,
                                    const ActionPage *form = nullptr, bool say = true);
    QCoro::Task<> toggleThenReload(std::string id, bool wasActive);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    QList<api::WarehouseDto> m_list;
    std::optional<api::WarehouseDto> m_selected;
    bool m_showDisabled = false;
    api::WarehouseCreateDtoBuilder m_builder;
    RecordListModel m_rows;
    FormSaveGate m_saving;
    ActionGate m_rowAction;
};

} // namespace brantel
