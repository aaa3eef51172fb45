#include "features/marketplace/MarketplaceViewModel.h"

#include "api/records/framework/IdModel.h"
#include "api/records/marketplace/CompanyMarketplaceActivitySetDto.h"
#include "api/records/marketplace/CompanyMarketplaceUpdateDto.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/rest/CompanyMarketplaceApi.h"
#include "api/rest/MarketplaceOrderInvoiceApi.h"
#include "features/company/CompanyStore.h"
#include "features/marketplace/MarketplaceConfServices.h"
#include "features/marketplace/MarketplaceRows.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QScopeGuard>

#include <algorithm>

namespace brantel {

namespace {

template<typename Builder, typename Record> Builder builderOf(const std::optional<Record> &record)
{
    return record ? record->toBuilder() : Builder();
}

// A template as its picker shows it: "name - prefix".
QVariantList templateItems(const DocNoTemplateList &templates)
{
    QVariantList items;
    for (const auto &docNoTemplate : templates)
        items.append(QVariantMap {
            {QStringLiteral("id"), QString::fromStdString(docNoTemplate.id().value_or(""))},
            {QStringLiteral("text"),
             QString::fromStdString(docNoTemplate.name().value_or("")) + QStringLiteral(" - ")
                 + QString::fromStdString(docNoTemplate.docNoPrefix().value_or(""))},
        });
    return items;
}

} // namespace

MarketplaceViewModel::MarketplaceViewModel(MarketplaceServices services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    connect(&m_trendyolForm, &forms::TrendyolConfForm::supplierIdChanged, this,
            &MarketplaceViewModel::supplierIdTextChanged);
    connect(&m_services.companies, &CompanyStore::companyLeft, this,
            &MarketplaceViewModel::forgetCompanyData);
}

void MarketplaceViewModel::forgetCompanyData()
{
    m_saving.reopen();
    // The connection's draft held the last company's templates and typed keys.
    m_builder = api::CompanyMarketplaceCreateDtoBuilder();
    m_trendyolConf = api::CompanyMarketplaceTrendyolDtoBuilder();
    m_hepsiBuradaConf = api::CompanyMarketplaceHepsiBuradaDtoBuilder();
    m_confForm.load(m_builder);
    m_trendyolForm.load(m_trendyolConf);
    m_hepsiBuradaForm.load(m_hepsiBuradaConf);
    setFormsStatus(RecordForm::Status::Idle);
    emit templatesChanged();
    setSelected(std::nullopt);
    m_list = {};
    showRows();
    emit companyMarketplaceListChanged();
    setNotInvoicedCount(0);
    setNoConnection(false);
}

QString MarketplaceViewModel::supplierIdText() const
{
    const QVariant id = m_trendyolForm.supplierId();
    return id.isValid() ? QString::number(id.toLongLong()) : QString();
}

void MarketplaceViewModel::setSupplierIdText(const QString &text)
{
    bool whole = false;
    const qint64 id = text.trimmed().toLongLong(&whole);
    m_trendyolForm.setSupplierId(whole ? QVariant(id) : QVariant());
}

void MarketplaceViewModel::setSelection(bool trendyol, bool hepsiBurada)
{
    if (m_isTrendyolSelected == trendyol && m_isHepsiBuradaSelected == hepsiBurada)
        return;
    m_isTrendyolSelected = trendyol;
    m_isHepsiBuradaSelected = hepsiBurada;
    emit selectionChanged();
}

void MarketplaceViewModel::selectMarketplace(api::MarketplaceTypes type)
{
    const bool hepsiBurada = type == api::MarketplaceTypes::HepsiBurada;
    setSelection(!hepsiBurada, hepsiBurada);
}

void MarketplaceViewModel::setSelected(std::optional<api::CompanyMarketplaceDto> connection)
{
    m_selected = std::move(connection);
    emit selectedMarketplaceConfChanged();
}

void MarketplaceViewModel::setConfShowDisabled(bool value)
{
    if (m_confShowDisabled == value)
        return;
    m_confShowDisabled = value;
    emit confShowDisabledChanged();
}

void MarketplaceViewModel::setNotInvoicedCount(int count)
{
    if (m_notInvoicedCount == count)
        return;
    m_notInvoicedCount = count;
    emit notInvoicedMarketplaceOrderCountChanged();
}

QCoro::Task<> MarketplaceViewModel::loadCompanyMarketplaces()
{
    // A failed read of the periods is no company without connections: it ends the load here.
    const std::optional<std::string> period = co_await m_services.companies.periodForRead(this);
    if (!period)
        co_return;
    const auto answer
        = co_await showOnFailure(this, m_services.messages,
                                 withLoading(m_services.api.group<CompanyMarketplaceApi>().getList(
                                     period, !m_confShowDisabled)));
    m_list = answer.data ? answer.data->data().value_or(api::List<api::CompanyMarketplaceDto>())
                         : api::List<api::CompanyMarketplaceDto>();
    showRows();
    emit companyMarketplaceListChanged();
    co_await updateNotInvoicedCount(m_list);
}

QCoro::Task<>
MarketplaceViewModel::updateNotInvoicedCount(const api::List<api::CompanyMarketplaceDto> &list)
{
    if (list.empty()) {
        setNotInvoicedCount(0);
        co_return;
    }
    std::vector<std::string> ids;
    for (const auto &connection : list)
        ids.push_back(connection.id().value_or(std::string()));
    api::List<std::string> idList(std::move(ids));
    const auto answer = co_await showOnFailure(
        this, m_services.messages,
        withLoading(m_services.api.group<MarketplaceOrderInvoiceApi>().getNotInvoicedCounts(
            std::move(idList))));
    setNotInvoicedCount(answer.data ? int(answer.data->data().value_or(0)) : 0);
}

void MarketplaceViewModel::setFormsStatus(RecordForm::Status status, const QString &text)
{
    m_confForm.setStatus(status, text);
    m_trendyolForm.setStatus(status, text);
    m_hepsiBuradaForm.setStatus(status, text);
}

QCoro::Task<> MarketplaceViewModel::resetConfForm()
{
    // Every opening of the form starts here: a save of the one before, still under way, is
    // that one's.
    m_saving.reopen();
    co_await showOnFailure(this, m_services.messages,
                           m_services.companies.getCompanyDocNoTemplates());
    m_builder = api::CompanyMarketplaceCreateDtoBuilder();
    m_trendyolConf = api::CompanyMarketplaceTrendyolDtoBuilder();
    m_hepsiBuradaConf = api::CompanyMarketplaceHepsiBuradaDtoBuilder();
    setSelected(std::nullopt);
    const auto eArchive = m_services.companies.companyEArchiveDocNoTemplates();
    if (!eArchive.empty())
        m_builder.setCompanyEArchiveDocTemplateId(eArchive[0].id());
    const auto eInvoice = m_services.companies.companyEInvoiceDocNoTemplates();
    if (!eInvoice.empty())
        m_builder.setCompanyEInvoiceDocTemplateId(eInvoice[0].id());
    m_confForm.load(m_builder);
    m_trendyolForm.load(m_trendyolConf);
    m_hepsiBuradaForm.load(m_hepsiBuradaConf);
    setFormsStatus(RecordForm::Status::Idle);
    emit templatesChanged();
}

QCoro::Task<> MarketplaceViewModel::loadConfById(std::string id)
{
    // Arguments are made before the wait: GCC 12 mishandles temporaries inside a co_await.
    std::optional<std::string> connectionId = std::move(id);
    const std::optional<std::string> period = co_await m_services.companies.periodForRead(this);
    const auto answer
        = co_await showOnFailure(this, m_services.messages,
                                 withLoading(m_services.api.group<CompanyMarketplaceApi>().getById(
                                     std::move(connectionId), period, m_confShowDisabled)));
    setSelected(answer.data ? answer.data->data() : std::nullopt);
}

QCoro::Task<> MarketplaceViewModel::loadConfForm(std::optional<std::string> id)
{
    const ActionModal sheet(m_services.modals);
    setNoConnection(false);
    co_await resetConfForm();
    if (id) {
        co_await loadConfById(*id);
        sheet.close();
        if (!m_selected)
            co_return;
        const api::CompanyMarketplaceDto &connection = *m_selected;
        m_builder.setName(connection.name())
            .setCompanyEArchiveDocTemplateId(connection.companyEArchiveDocTemplateId())
            .setCompanyEInvoiceDocTemplateId(connection.companyEInvoiceDocTemplateId())
            .setNotifyAfterOrderImport(connection.notifyAfterOrderImport());
        m_trendyolConf
            = builderOf<api::CompanyMarketplaceTrendyolDtoBuilder>(connection.trendyol());
        m_hepsiBuradaConf
            = builderOf<api::CompanyMarketplaceHepsiBuradaDtoBuilder>(connection.hepsiBurada());
        m_confForm.load(m_builder);
        m_trendyolForm.load(m_trendyolConf);
        m_hepsiBuradaForm.load(m_hepsiBuradaConf);
        const bool hasApiKey = connection.trendyol() && connection.trendyol()->apiKey();
        const bool hasMerchant = connection.hepsiBurada() && connection.hepsiBurada()->merchantId();
        setSelection(hasApiKey, hasMerchant);
    }
    openConfFormSheet();
}

void MarketplaceViewModel::openConfFormSheet(bool resetForm)
{
    if (resetForm)
        runAction(m_services.messages, resetConfForm());
    emit confFormSheetRequested(resetForm);
}

api::CompanyMarketplaceCreateDto MarketplaceViewModel::formBody()
{
    m_confForm.writeTo(m_builder);
    m_trendyolForm.writeTo(m_trendyolConf);
    m_hepsiBuradaForm.writeTo(m_hepsiBuradaConf);
    m_builder.setCompanyPeriodId(m_services.companies.currentCompanyPeriodId());
    if (m_isHepsiBuradaSelected) {
        m_builder.setHepsiBurada(m_hepsiBuradaConf.build().toBuilder());
        m_builder.setTrendyol(std::nullopt);
    } else {
        m_builder.setTrendyol(m_trendyolConf.build().toBuilder());
        m_builder.setHepsiBurada(std::nullopt);
    }
    return m_builder.build();
}

QCoro::Task<bool> MarketplaceViewModel::verifyConfiguration(api::CompanyMarketplaceCreateDto body)
{
    // The settings are made before the wait: GCC 12 destroys a builder temporary of a co_await
    // twice.
    if (body.hepsiBurada()) {
        api::CompanyMarketplaceHepsiBuradaDto settings = *body.hepsiBurada();
        co_return co_await m_services.hepsiBurada.verifyConfiguration(std::move(settings));
    }
    api::CompanyMarketplaceTrendyolDto settings
        = body.trendyol().value_or(api::CompanyMarketplaceTrendyolDtoBuilder().build());
    co_return co_await m_services.trendyol.verifyConfiguration(std::move(settings));
}

QCoro::Task<> MarketplaceViewModel::saveConf(const QObject *form)
{
    // One tap, one save: a second tap of this opening while the check or the request runs sends
    // nothing; a form opened since sends its own.
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    // The sheet it is sent from, the one its answer closes; named before the wait (GCC 12
    // mishandles temporaries inside a co_await).
    const ActionModal sheet(m_services.modals);
    co_await verifyAndSendConf(std::move(saving), sheet, form);
}

QCoro::Task<> MarketplaceViewModel::verifyAndSendConf(FormSaveGate::Hold saving, ActionModal sheet,
                                                      const QObject *form)
{
    const FormSaveGate::Opening opening = saving.opening();
    setFormsStatus(RecordForm::Status::Saving);
    // Whatever ends the save, the typed fields stay and the form can be sent again.
    const auto release = qScopeGuard([this, opening] {
        if (opening.isCurrent() && m_confForm.status() == RecordForm::Status::Saving)
            setFormsStatus(RecordForm::Status::Idle);
    });
    // What the form holds as the save begins: a form opened while it waits holds another
    // connection.
    const api::CompanyMarketplaceCreateDto typed = formBody();
    const bool update = isUpdateMode();
    const std::optional<std::string> connectionId = m_selected ? m_selected->id() : std::nullopt;
    QPointer<MarketplaceViewModel> self(this);
    const auto period = co_await m_services.companies.periodForWrite(formOr(form, this));
    if (!self || !period)
        co_return;
    // The body takes the period once it is there.
    api::CompanyMarketplaceCreateDtoBuilder withPeriod = typed.toBuilder();
    withPeriod.setCompanyPeriodId(m_services.companies.currentCompanyPeriodId());
    const api::CompanyMarketplaceCreateDto body = withPeriod.build();
    if (!co_await verifyConfiguration(body))
        co_return;
    if (update)
        co_await updateConf(std::move(saving), sheet, body, connectionId);
    else
        co_await createConf(std::move(saving), sheet, body);
}

QCoro::Task<> MarketplaceViewModel::refreshAfterChange()
{
    co_await refreshAfterWrite(m_services.messages, loadCompanyMarketplaces());
    if (m_ordersReload)
        co_await refreshAfterWrite(m_services.messages, m_ordersReload());
}

QCoro::Task<> MarketplaceViewModel::createConf(FormSaveGate::Hold saving, ActionModal sheet,
                                               api::CompanyMarketplaceCreateDto body)
{
    const auto created = co_await showOnFailure(
        this, m_services.messages,
        accepted(withLoading(m_services.api.group<CompanyMarketplaceApi>().create(body))));
    // The read after the write runs outside the gate.
    saving.release();
    if (saving.ownsForm()) {
        // Created: the form holds the stored connection at once, so that a save after a failed
        // reload updates it instead of creating a second one. A form opened since holds
        // another connection and is told nothing of this one.
        api::CompanyMarketplaceDtoBuilder stored;
        stored
            .setId(created.data && created.data->data() ? created.data->data()->id() : std::nullopt)
            .setName(body.name());
        setSelected(stored.build());
        setFormsStatus(RecordForm::Status::Saved);
    }
    sheet.close();
    if (saving.ownsForm())
        m_services.messages.showSuccess(
            KitLocale::translate(QStringLiteral("marketplace_conf_create_success")));
    co_await refreshAfterWrite(m_services.messages, loadCompanyMarketplaces());
}

QCoro::Task<> MarketplaceViewModel::updateConf(FormSaveGate::Hold saving, ActionModal sheet,
                                               api::CompanyMarketplaceCreateDto body,
                                               std::optional<std::string> connectionId)
{
    api::CompanyMarketplaceUpdateDtoBuilder update;
    update.setName(body.name())
        .setNotifyAfterOrderImport(body.notifyAfterOrderImport())
        .setCompanyEArchiveDocTemplateId(body.companyEArchiveDocTemplateId())
        .setCompanyEInvoiceDocTemplateId(body.companyEInvoiceDocTemplateId())
        .setId(std::move(connectionId))
        .setCompanyPeriodId(body.companyPeriodId());
    if (body.hepsiBurada())
        update.setHepsiBurada(body.hepsiBurada()->toBuilder());
    if (body.trendyol())
        update.setTrendyol(body.trendyol()->toBuilder());
    const api::CompanyMarketplaceUpdateDto updated = update.build();
    co_await showOnFailure(
        this, m_services.messages,
        accepted(withLoading(m_services.api.group<CompanyMarketplaceApi>().update(updated))));
    saving.release();
    if (saving.ownsForm())
        setFormsStatus(RecordForm::Status::Saved);
    sheet.close();
    if (saving.ownsForm())
        m_services.messages.showSuccess(
            KitLocale::translate(QStringLiteral("marketplace_conf_update_success")));
    co_await refreshAfterChange();
}

QCoro::Task<> MarketplaceViewModel::toggleActivePassiveForMarketplaceConf(std::string id,
                                                                          const QObject *form)
{
    const ActionModal sheet(m_services.modals);
    if (id.empty())
        co_return;
    QPointer<MarketplaceViewModel> self(this);
    const auto period = co_await m_services.companies.periodForWrite(formOr(form, this));
    if (!self || !period)
        co_return;
    const auto found = std::find_if(m_list.begin(), m_list.end(), [&id](const auto &connection) {
        return connection.id() == id;
    });
    const bool wasActive = found != m_list.end() && found->isActive().value_or(false);
    const api::CompanyMarketplaceActivitySetDto body
        = api::CompanyMarketplaceActivitySetDtoBuilder()
              .setId(found != m_list.end() ? found->id() : std::nullopt)
              .setCompanyPeriodId(period)
              .build();
    co_await showOnFailure(
        this, m_services.messages,
        accepted(withLoading(
            m_services.api.group<CompanyMarketplaceApi>().setMarketplaceActivity(body))));
    showConnectionWritten(id, !wasActive);
    sheet.close();
    m_services.messages.showSuccess(KitLocale::translate(
        QStringLiteral("marketplace_conf_set_%1_success")
            .arg(wasActive ? QStringLiteral("disabled") : QStringLiteral("enabled"))));
    // The reload is not awaited; its failure is shown as its own.
    runAction(m_services.messages,
              refreshAfterWrite(m_services.messages, loadCompanyMarketplaces()));
}

QCoro::Task<> MarketplaceViewModel::deleteConf(std::string id, const QObject *form)
{
    const ActionModal sheet(m_services.modals);
    if (id.empty())
        co_return;
    std::optional<std::string> connectionId = id;
    QPointer<MarketplaceViewModel> self(this);
    const std::optional<std::string> period
        = co_await m_services.companies.periodForWrite(formOr(form, this));
    if (!self || !period)
        co_return;
    co_await showOnFailure(
        this, m_services.messages,
        accepted(withLoading(m_services.api.group<CompanyMarketplaceApi>().deleteMarketplace(
            std::move(connectionId), period))));
    showConnectionWritten(id, std::nullopt);
    sheet.close();
    m_services.messages.showSuccess(
        KitLocale::translate(QStringLiteral("marketplace_conf_delete_success")));
    co_await refreshAfterChange();
}

QCoro::Task<> MarketplaceViewModel::openConfForm(bool noConnection)
{
    setNoConnection(noConnection);
    co_await resetConfForm();
    openConfFormSheet();
}

std::optional<ActionPage> MarketplaceViewModel::pageOfNow() const
{
    if (!m_services.navigator)
        return std::nullopt;
    return ActionPage(*m_services.navigator);
}

QCoro::Task<> MarketplaceViewModel::openMarketplace()
{
    // What it opens, it opens over the page it was asked from, not over one opened meanwhile.
    const std::optional<ActionPage> page = pageOfNow();
    co_await loadCompanyMarketplaces();
    if (page && !page->isOnTop())
        co_return;
    if (m_list.empty()) {
        co_await openConfForm(true);
        co_return;
    }
    if (m_services.navigator)
        m_services.navigator->pushNamed(QStringLiteral("/marketplace-orders"));
}

QCoro::Task<> MarketplaceViewModel::openConfList()
{
    const std::optional<ActionPage> page = pageOfNow();
    co_await loadCompanyMarketplaces();
    if (page && page->isOnTop())
        m_services.navigator->pushNamed(QStringLiteral("/marketplace-conf"));
}

QVariantList MarketplaceViewModel::eArchiveTemplates() const
{
    return templateItems(m_services.companies.companyEArchiveDocNoTemplates());
}

QVariantList MarketplaceViewModel::eInvoiceTemplates() const
{
    return templateItems(m_services.companies.companyEInvoiceDocNoTemplates());
}

void MarketplaceViewModel::showConnectionWritten(const std::string &id, std::optional<bool> active)
{
    std::vector<api::CompanyMarketplaceDto> kept;
    for (const auto &connection : m_list) {
        if (connection.id() != id)
            kept.push_back(connection);
        else if (active && (*active || m_confShowDisabled))
            kept.push_back(connection.toBuilder().setIsActive(*active).build());
    }
    m_list = api::List<api::CompanyMarketplaceDto>(std::move(kept));
    showRows();
    emit companyMarketplaceListChanged();
}

void MarketplaceViewModel::showRows()
{
    std::vector<api::CompanyMarketplaceDto> connections(m_list.begin(), m_list.end());
    m_rows.showRows(m_rowCache.rows(connections, marketplaceConfRow));
}

void MarketplaceViewModel::setNoConnection(bool value)
{
    if (m_noConnection == value)
        return;
    m_noConnection = value;
    emit noConnectionChanged();
}

void MarketplaceViewModel::start(QCoro::Task<> task)
{
    brantel::runAction(m_services.messages, std::move(task));
}

void MarketplaceViewModel::switchMarketplace()
{
    setSelection(!m_isTrendyolSelected, !m_isHepsiBuradaSelected);
    // The fields the form shows through the switch start empty again: the name and the
    // template choices. Each marketplace's credentials keep what was typed into them.
    m_confForm.setName(QString());
    m_confForm.setCompanyEArchiveDocTemplateId(QString());
    m_confForm.setCompanyEInvoiceDocTemplateId(QString());
}

bool MarketplaceViewModel::templatesChosen() const
{
    // A picker is shown, and required, only when the company has templates of its kind.
    const bool eArchive = m_services.companies.companyEArchiveDocNoTemplates().empty()
        || !m_confForm.companyEArchiveDocTemplateId().isEmpty();
    const bool eInvoice = m_services.companies.companyEInvoiceDocNoTemplates().empty()
        || !m_confForm.companyEInvoiceDocTemplateId().isEmpty();
    return eArchive && eInvoice;
}

void MarketplaceViewModel::flipShowDisabled()
{
    setConfShowDisabled(!m_confShowDisabled);
    reload();
}

void MarketplaceViewModel::confirmDelete(const QString &id, QObject *form)
{
    m_services.modals.showAreYouSureDialog(
        [this, id, from = QPointer(form), given = form != nullptr] {
            // The sheet it was asked from closed meanwhile: nothing is deleted.
            if (from || !given)
                deleteConnection(id, from);
        });
}

void MarketplaceViewModel::reload()
{
    runAction(m_services.messages, loadCompanyMarketplaces());
}

void MarketplaceViewModel::openAddForm()
{
    runAction(m_services.messages, loadConfForm());
}

void MarketplaceViewModel::openEditForm(const QString &id)
{
    runAction(m_services.messages, loadConfForm(id.toStdString()));
}

void MarketplaceViewModel::submitConf(QObject *form)
{
    const bool marketplaceValid
        = m_isHepsiBuradaSelected ? m_hepsiBuradaForm.validate() : m_trendyolForm.validate();
    const bool formValid = m_confForm.validate();
    if (!formValid || !marketplaceValid || !templatesChosen()) {
        m_services.messages.showError(
            KitLocale::translate(QStringLiteral("required_fields_error")));
        return;
    }
    runAction(m_services.messages, saveConf(form));
}

void MarketplaceViewModel::toggleActivePassive(const QString &id, QObject *form)
{
    runOnce(m_toggling, m_services.messages, [this, id, form] {
        return toggleActivePassiveForMarketplaceConf(id.toStdString(), form);
    });
}

void MarketplaceViewModel::deleteConnection(const QString &id, QObject *form)
{
    runOnce(m_deleting, m_services.messages,
            [this, id, form] { return deleteConf(id.toStdString(), form); });
}

} // namespace brantel
