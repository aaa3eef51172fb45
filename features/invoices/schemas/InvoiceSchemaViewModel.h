#pragma once

#include "api/records/framework/CurrencyModel.h"
#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceItemSchemaDto.h"
#include "api/records/invoice/InvoiceSchemaCreateDto.h"
#include "api/records/invoice/InvoiceSchemaDto.h"
#include "api/records/invoice/InvoiceSchemaUpdateDto.h"
#include "forms/invoice/InvoiceSchemaCreateForm.h"
#include "forms/invoice/InvoiceSchemaForm.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/modals/MenuEntry.h"

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ActionModal;
class ApiClient;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalRoute;
class ModalStack;
class Navigator;
class InvoiceSchemaInvoiceViewModel;
class WarehouseViewModel;

// A row's sheet on the schema list: a new invoice from it, disable or enable, edit, delete.
std::vector<MenuEntry> invoiceSchemaRowMenuEntries(const api::InvoiceSchemaDto &schema);

// The company period's invoice schemas: the list of active or of passive ones, page by page;
// enabling, disabling and deleting a schema; the schema form opened for a stored schema, and
// its save.
class InvoiceSchemaViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
    Q_PROPERTY(int invoiceSchemaCount READ invoiceSchemaCount NOTIFY invoiceSchemaListChanged)
    Q_PROPERTY(bool isUpdate READ isUpdate NOTIFY selectedInvoiceSchemaChanged)
    Q_PROPERTY(QString currencyText READ currencyText NOTIFY currencyChanged)
    Q_PROPERTY(QString currencyExchangeText READ currencyExchangeText NOTIFY currencyChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(brantel::forms::InvoiceSchemaForm *form READ form CONSTANT)
    Q_PROPERTY(brantel::forms::InvoiceSchemaCreateForm *createForm READ createForm CONSTANT)
    Q_PROPERTY(bool showsExchangeRate READ showsExchangeRate NOTIFY currencyChanged)
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QVariantList itemRows READ itemRows NOTIFY selectedInvoiceSchemaChanged)
public:
    // The currency whose rate is 1.
    static constexpr int liraCurrencyId = 949;

    InvoiceSchemaViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                           Navigator &navigator, CompanyStore &companies,
                           DefinitionStore &definitions, WarehouseViewModel &warehouses,
                           std::function<InvoiceSchemaInvoiceViewModel &()> invoiceFromSchema,
                           QObject *parent = nullptr);

    const QList<api::InvoiceItemSchemaDto> &invoiceItemSchemaList() const { return m_lines; }
    const QList<api::InvoiceSchemaDto> &invoiceSchemaList() const { return m_schemas; }
    int invoiceSchemaCount() const { return m_count; }
    bool isActive() const { return m_isActive; }
    // Flips the list between active and passive schemas and reloads its first page.
    void setIsActive(bool active);
    const std::optional<api::InvoiceSchemaDto> &selectedInvoiceSchema() const { return m_selected; }
    void setSelectedInvoiceSchema(std::optional<api::InvoiceSchemaDto> schema);
    bool isUpdate() const { return m_selected.has_value(); }
    api::InvoiceSchemaUpdateDtoBuilder &updateBuilder() { return m_update; }
    api::InvoiceSchemaCreateDtoBuilder &createBuilder() { return m_create; }
    QString currencyText() const { return m_currencyText; }
    QString currencyExchangeText() const { return m_exchangeText; }
    bool saving() const { return m_saving; }
    forms::InvoiceSchemaForm *form() { return &m_form; }
    forms::InvoiceSchemaCreateForm *createForm() { return &m_createForm; }
    // The rate field shows for a chosen currency other than the lira.
    bool showsExchangeRate() const;
    RecordListModel *rows() { return &m_rows; }
    // The list's rows as the page shows them.
    QVariantList rowValues() const;
    QVariantList itemRows() const;

    QCoro::Task<> getInvoiceSchemaList(bool loadMore = false);
    // Shown and passed on when refused; the list is then not reloaded.
    // `form` is the page or sheet the user acts from (none: the view model): a write still
    // waiting for the period when it has gone sends nothing.
    QCoro::Task<> toggleActivePassiveForSchema(std::optional<std::string> id,
                                               const QObject *form = nullptr);
    QCoro::Task<> deleteInvoiceSchema(std::optional<std::string> id, const QObject *form = nullptr);
    QCoro::Task<> initStores();
    QCoro::Task<> openUpdateForm(api::InvoiceSchemaDto schema);
    // The outgoing invoice form on a new draft made from the schema.
    QCoro::Task<> createInvoiceFromSchema(api::InvoiceSchemaDto schema);
    // The form's currency: its rate is 1 for the lira, else today's selling rate, or none.
    void chooseCurrency(const api::CurrencyModel &currency);
    // The create-schema sheet over an invoice's action sheet, with the name it suggests.
    void openCreateSheet(const api::InvoiceDto &invoice, const QString &name);
    // The form's save: an update for a stored schema, else a new one. True when the backend
    // took it; a refusal is shown and passed on, and the builders stay as typed.
    QCoro::Task<bool> submit(const QObject *form = nullptr);
    // `sheet` is the create sheet the save began from, which closes once the backend took it.
    QCoro::Task<bool> createSchema(ActionModal sheet);
    QCoro::Task<bool> updateSchema();

    // The list page's hooks; each starts its action, failures are shown.
    Q_INVOKABLE QVariantList rowMenu(const QString &id) const;
    Q_INVOKABLE void rowAction(const QString &action, const QString &id, QObject *form = nullptr);
    Q_INVOKABLE void load(bool loadMore = false);
    // The list page's end: the next opening starts at the first page of the active schemas.
    // Nothing is loaded.
    Q_INVOKABLE void listPageEnded();
    // The form's next: done(true) lets it move on. A tap while a save runs is ignored; a form
    // that does not validate says so and stays.
    Q_INVOKABLE void submitForm(const QJSValue &done = {}, QObject *form = nullptr);
    // The create-schema sheet's apply: a new schema, then the action sheet under it goes too.
    Q_INVOKABLE void applyCreateSheet(QObject *form = nullptr);
    Q_INVOKABLE void chooseCurrencyId(const QVariant &id);
    Q_INVOKABLE void pickExchangeRate(const QVariant &rate);
    Q_INVOKABLE QVariantList currencyOptions() const;
    Q_INVOKABLE QVariantList currencyRates() const;
    Q_INVOKABLE QVariantList templateOptions() const;
    Q_INVOKABLE QVariantList typeOptions() const;

    QString toString() const;

    // The company is left: its schemas, their count and the picked one go.
    void forgetCompanyData();

signals:
    void invoiceSchemaListChanged();
    void isActiveChanged();
    void selectedInvoiceSchemaChanged();
    void currencyChanged();
    void savingChanged();

private:
    std::optional<api::InvoiceSchemaDto> schemaOf(const std::string &id) const;
    // A schema the backend deleted or flipped leaves the list at once.
    void dropRow(const std::string &id);
    // The row's sheet goes, the first page is read again and the message shows.
    QCoro::Task<> reloadAndSay(ActionModal sheet, const char *key);
    void setSaving(bool saving);
    void submitSaving(const QJSValue &done, QObject *form);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    CompanyStore &m_companies;
    DefinitionStore &m_definitions;
    WarehouseViewModel &m_warehouses;
    std::function<InvoiceSchemaInvoiceViewModel &()> m_invoiceFromSchema;
    PaginationHelper<api::InvoiceSchemaDto> m_pages;
    ListPager m_pager;

    QList<api::InvoiceItemSchemaDto> m_lines;
    QList<api::InvoiceSchemaDto> m_schemas;
    int m_count = 0;
    bool m_isActive = true;
    std::optional<api::InvoiceSchemaDto> m_selected;
    api::InvoiceSchemaUpdateDtoBuilder m_update;
    api::InvoiceSchemaCreateDtoBuilder m_create;
    bool m_saving = false;
    // The sheet the create sheet opened over (the invoice's action sheet).
    QPointer<ModalRoute> m_createOver;
    // A row's toggle or delete runs once at a time.
    ActionGate m_rowWriting;
    forms::InvoiceSchemaForm m_form;
    RecordListModel m_rows;
    forms::InvoiceSchemaCreateForm m_createForm;
    QString m_currencyText;
    QString m_exchangeText;
};

} // namespace brantel
