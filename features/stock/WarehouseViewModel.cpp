#include "features/stock/WarehouseViewModel.h"

#include "api/records/stock/WarehouseUpdateDto.h"
#include "api/rest/WarehouseApi.h"
#include "features/company/CompanyStore.h"
#include "features/stock/StockRowMenus.h"
#include "features/stock/StockRows.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

namespace {

const QString warehouseFormRoute = QStringLiteral("/warehouse-form");

} // namespace

WarehouseViewModel::WarehouseViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                       Navigator &navigator, const CompanyStore &companies,
                                       QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
{
}

void WarehouseViewModel::setWarehouseList(QList<api::WarehouseDto> list)
{
    m_list = std::move(list);
    QVariantList rows;
    for (const auto &warehouse : m_list) {
        QVariantMap row = warehouseRow(warehouse);
        row.insert(QStringLiteral("menu"), menuVariant(warehouseRowMenuEntries(warehouse)));
        rows.append(row);
    }
    m_rows.setRows(rows);
    emit listChanged();
}

void WarehouseViewModel::setSelectedWarehouse(std::optional<api::WarehouseDto> warehouse)
{
    m_selected = std::move(warehouse);
    emit selectedWarehouseChanged();
}

void WarehouseViewModel::setWarehouseShowDisabled(bool show)
{
    if (show == m_showDisabled)
        return;
    m_showDisabled = show;
    emit showDisabledChanged();
}

std::optional<api::WarehouseDto> WarehouseViewModel::warehouseOf(const QString &id) const
{
    const std::string wanted = id.toStdString();
    for (const auto &warehouse : m_list)
        if (warehouse.id() == wanted)
            return warehouse;
    return std::nullopt;
}

QCoro::Task<> WarehouseViewModel::getWarehouseList()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId) {
        setWarehouseList({});
        co_return;
    }
    QPointer<WarehouseViewModel> self(this);
    const auto answer = co_await withLoading(
        m_api.group<WarehouseApi>().getWarehouses(m_showDisabled, companyId));
    if (self)
        setWarehouseList(toQList(answer.data ? answer.data->data() : std::nullopt));
}

void WarehouseViewModel::forgetCompanyData()
{
    setWarehouseList({});
    setSelectedWarehouse(std::nullopt);
    m_saving.reopen();
    m_builder = api::WarehouseCreateDtoBuilder();
}

QCoro::Task<> WarehouseViewModel::openForm(std::optional<api::WarehouseDto> warehouse)
{
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    m_builder = api::WarehouseCreateDtoBuilder();
    setSelectedWarehouse(warehouse);
    if (warehouse)
        m_builder.setName(warehouse->name()).setCompanyId(warehouse->companyId());
    m_navigator.pushNamed(warehouseFormRoute);
    co_return;
}

QCoro::Task<> WarehouseViewModel::submit()
{
    m_builder.setCompanyId(m_companies.currentCompanyId());
    // Without a company the request cannot be made; nothing is sent and nothing shown.
    if (!m_builder.companyId())
        co_return;
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    if (isUpdateMode())
        co_await updateWarehouse(std::move(saving));
    else
        co_await createWarehouse(std::move(saving));
}

QCoro::Task<> WarehouseViewModel::reloadCloseAndSay(ActionModal sheet, QString successKey,
                                                    const ActionPage *form, bool say)
{
    if (form)
        form->leave();
    else
        sheet.close();
    if (say)
        m_messages.showSuccess(KitLocale::translate(successKey));
    co_await refreshAfterWrite(m_messages, getWarehouseList());
}

QCoro::Task<> WarehouseViewModel::createWarehouse(FormSaveGate::Hold saving)
{
    const ActionModal sheet(m_modals);
    const ActionPage page(m_navigator);
    QPointer<WarehouseViewModel> self(this);
    co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(m_api.group<WarehouseApi>().createWarehouse(m_builder.build()))));
    if (!self)
        co_return;
    // The read after the write runs outside the gate; a form opened since is told nothing.
    saving.release();
    co_await reloadCloseAndSay(sheet, QStringLiteral("warehouse_add_success"), &page,
                               saving.ownsForm());
}

QCoro::Task<> WarehouseViewModel::updateWarehouse(FormSaveGate::Hold saving)
{
    const ActionModal sheet(m_modals);
    const ActionPage page(m_navigator);
    api::WarehouseUpdateDtoBuilder body;
    body.setName(m_builder.name())
        .setCompanyId(m_builder.companyId())
        .setId(m_selected ? m_selected->id() : std::nullopt);
    QPointer<WarehouseViewModel> self(this);
    co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(m_api.group<WarehouseApi>().updateWarehouse(body.build()))));
    if (!self)
        co_return;
    saving.release();
    co_await reloadCloseAndSay(sheet, QStringLiteral("warehouse_update_success"), &page,
                               saving.ownsForm());
}

QCoro::Task<> WarehouseViewModel::setAsDefault(std::optional<std::string> id)
{
    const ActionModal sheet(m_modals);
    if (!id)
        co_return;
    QPointer<WarehouseViewModel> self(this);
    co_await showOnFailure(self, m_messages,
                           accepted(withLoading(m_api.group<WarehouseApi>().setDefault(*id))));
    if (self)
        co_await reloadCloseAndSay(sheet, QStringLiteral("warehouse_set_default_success"));
}

QCoro::Task<> WarehouseViewModel::deleteWarehouse(std::optional<std::string> id)
{
    const ActionModal sheet(m_modals);
    if (!id)
        co_return;
    QPointer<WarehouseViewModel> self(this);
    co_await showOnFailure(self, m_messages,
                           accepted(withLoading(m_api.group<WarehouseApi>().deleteWarehouse(*id))));
    if (!self)
        co_return;
    setWarehouseList(withoutId(m_list, id));
    co_await reloadCloseAndSay(sheet, QStringLiteral("warehouse_delete_success"));
}

void WarehouseViewModel::toggleActivePassiveForWarehouse(std::optional<std::string> id)
{
    if (!id)
        return;
    const std::optional<api::WarehouseDto> warehouse = warehouseOf(QString::fromStdString(*id));
    if (!warehouse)
        return;
    // A warehouse that does not say is offered "set_enabled", so it is enabled.
    runOnce(m_rowAction, m_messages,
            [this, id = *id, active = warehouse->isActive().value_or(false)] {
                return toggleThenReload(id, active);
            });
}

QCoro::Task<> WarehouseViewModel::toggleThenReload(std::string id, bool wasActive)
{
    const ActionModal sheet(m_modals);
    QPointer<WarehouseViewModel> self(this);
    try {
        co_await accepted(withLoading(m_api.group<WarehouseApi>().setActive(id, !wasActive)));
    } catch (const TransportError &error) {
        if (self)
            m_messages.showError(error.text());
        co_return;
    }
    if (!self)
        co_return;
    const QString said
        = QStringLiteral("warehouse_set_%1_success").arg(wasActive ? u"disabled" : u"enabled");
    co_await reloadCloseAndSay(sheet, said);
}

void WarehouseViewModel::reload()
{
    runAction(m_messages, getWarehouseList());
}

void WarehouseViewModel::flipShowDisabled()
{
    setWarehouseShowDisabled(!m_showDisabled);
    runAction(m_messages, getWarehouseList());
}

void WarehouseViewModel::openAddForm()
{
    runAction(m_messages, openForm());
}

void WarehouseViewModel::openEditForm(const QString &id)
{
    const std::optional<api::WarehouseDto> warehouse = warehouseOf(id);
    if (!warehouse)
        return;
    closeTopModal(m_modals);
    runAction(m_messages, openForm(*warehouse));
}

void WarehouseViewModel::confirmDelete(const QString &id)
{
    if (id.isEmpty())
        return;
    QPointer<WarehouseViewModel> self(this);
    m_modals.showAreYouSureDialog(
        [self, id = id.toStdString()] {
            if (self)
                runOnce(self->m_rowAction, self->m_messages,
                        [self, id] { return self->deleteWarehouse(id); });
        },
        {}, QStringLiteral("are_you_sure_delete"));
}

void WarehouseViewModel::makeDefault(const QString &id)
{
    runOnce(m_rowAction, m_messages, [this, id] { return setAsDefault(idOf(id)); });
}

void WarehouseViewModel::toggleActive(const QString &id)
{
    toggleActivePassiveForWarehouse(idOf(id));
}

QString WarehouseViewModel::name()
{
    const auto &name = m_builder.name();
    return name ? QString::fromStdString(*name) : QString();
}

void WarehouseViewModel::setName(const QVariant &name)
{
    if (!name.isValid() || name.isNull())
        m_builder.setName(std::nullopt);
    else
        m_builder.setName(name.toString().toStdString());
}

void WarehouseViewModel::submitForm()
{
    runAction(m_messages, submit());
}

} // namespace brantel
