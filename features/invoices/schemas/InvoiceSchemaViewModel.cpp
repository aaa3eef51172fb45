/*
 * Lists a company's invoice schemas by active or passive state, page by page, and carries out what
 * a row or form asks of them: create, edit, toggle, delete, or start an invoice. List reads end in
 * m_schemas and m_count, and invoiceSchemaListChanged then rebuilds the rows on screen. Writes
 * fetch the company period first, send the request, and read the list again once it is accepted.
 * The edit path keeps a builder, a form and a display text that have to agree, while creating uses
 * a builder and form of its own. Coroutines hold a QPointer to the view model and check it after
 * waiting, since it may be destroyed meanwhile.
 */
#include "features/invoices/schemas/InvoiceSchemaViewModel.h"

#include "api/records/invoice/InvoiceSchemaSetActivityDto.h"
#include "api/rest/InvoiceSchemaApi.h"
#include "features/company/AppSettingsPageModel.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/schemas/InvoiceSchemaInvoiceViewModel.h"
#include "features/stock/WarehouseViewModel.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/Icons.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/Validators.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <algorithm>

namespace brantel {

// The first text of an entry is the action key that rowAction compares with, so the two must
// change together. Both toggle entries share one key and differ in label and icon.
std::vector<MenuEntry> invoiceSchemaRowMenuEntries(const api::InvoiceSchemaDto &schema)
{
    // A schema without a state counts as passive and is offered "set_enabled".
    // toggleActivePassiveForSchema treats it the same way when it picks its message.
    const bool active = schema.isActive().value_or(false);
    return {
        {"create_invoice", "create_invoice", icons::glyph("receipt")},
        active ? MenuEntry {"toggle", "set_disabled", icons::glyph("block")}
               : MenuEntry {"toggle", "set_enabled", icons::glyph("check_circle")},
        {"edit", "edit", icons::glyph("edit")},
        {"delete", "delete", icons::glyph("delete")},
    };
}

// The invoice view model comes in as a function that createInvoiceFromSchema calls when it needs
// it, so nothing is fetched from it here. The connection below makes invoiceSchemaListChanged the
// one thing a method has to emit after changing m_schemas; m_rows follows from it.
InvoiceSchemaViewModel::InvoiceSchemaViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
    CompanyStore &companies, DefinitionStore &definitions, WarehouseViewModel &warehouses,
    std::function<InvoiceSchemaInvoiceViewModel &()> invoiceFromSchema, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_definitions(definitions)
    , m_warehouses(warehouses)
    , m_invoiceFromSchema(std::move(invoiceFromSchema))
{
    // Rows already shown stay as they are when a page is added.
    connect(this, &InvoiceSchemaViewModel::invoiceSchemaListChanged, this,
            [this] { m_rows.showRows(rowValues()); });
}

// List, count and lines are emptied before the signal, so the rows are rebuilt from the empty
// list. The selection goes last through its setter, which signals only if a schema was selected.
// The active or passive choice stays as it is.
void InvoiceSchemaViewModel::forgetCompanyData()
{
    m_pages.reset();
    m_count = 0;
    m_schemas.clear();
    m_lines.clear();
    emit invoiceSchemaListChanged();
    setSelectedInvoiceSchema(std::nullopt);
}

// The new state must be stored before load(), because getInvoiceSchemaList reads m_isActive for
// its request. Setting the same state again sends nothing.
void InvoiceSchemaViewModel::setIsActive(bool active)
{
    if (active == m_isActive)
        return;
    m_isActive = active;
    emit isActiveChanged();
    load();
}

// Compares by value, so selecting an equal schema again gives no signal. A caller that changed
// something else shown with the selection has to emit by itself, as openUpdateForm does.
void InvoiceSchemaViewModel::setSelectedInvoiceSchema(std::optional<api::InvoiceSchemaDto> schema)
{
    if (schema == m_selected)
        return;
    m_selected = std::move(schema);
    emit selectedInvoiceSchemaChanged();
}

// Returns a copy, which stays valid when a reload replaces m_schemas while an action on the row is
// still running. Only loaded rows are searched, so a schema on a page not yet read gives nullopt.
std::optional<api::InvoiceSchemaDto> InvoiceSchemaViewModel::schemaOf(const std::string &id) const
{
    for (const auto &schema : m_schemas)
        if (schema.id() == id)
            return schema;
    return std::nullopt;
}

// Reads one page and either replaces the list or adds to it, as loadMore says.
QCoro::Task<> InvoiceSchemaViewModel::getInvoiceSchemaList(bool loadMore)
{
    QPointer<InvoiceSchemaViewModel> self(this);
    // Held in a local to the end of the coroutine. The skip, query number and state below are also
    // taken before the first co_await, so a filter changed during the wait can't mix into this
    // request.
    const FirstPageHold firstPage = m_pages.startPage(loadMore);
    const int skip = m_pages.skip();
    const int pageQuery = m_pages.query();
    const bool isActive = m_pages.criteria(loadMore, m_isActive);
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    const auto answer = co_await withLoading(m_api.group<InvoiceSchemaApi>().getInvoiceSchemas(
        isActive, skip, PaginationHelper<api::InvoiceSchemaDto>::pageSize, period));
    // While this request waited, a newer one may have started, for example after a switch from
    // active to passive. Its answer must not be overwritten by the older one, so an outdated
    // answer is dropped without a signal.
    if (!self || !m_pages.isLatest(pageQuery))
        co_return;
    QList<api::InvoiceSchemaDto> items;
    if (answer.data && answer.data->items())
        for (const auto &schema : *answer.data->items())
            items.append(schema);
    // The count is the backend's total, not the number of rows loaded: with 45 schemas and 20
    // read, it is 45. An answer without data sets it to 0.
    m_count = answer.data ? int(answer.data->totalCount().value_or(0)) : 0;
    m_schemas = m_pages.mergePage(loadMore, items, m_schemas);
    emit invoiceSchemaListChanged();
}

// Takes a written row out at once, without waiting for the reload that follows. The total falls by
// as many rows as were removed: 45 becomes 44 for one row. It never goes below 0, and an id not in
// the list changes nothing and gives no signal.
void InvoiceSchemaViewModel::dropRow(const std::string &id)
{
    const qsizetype dropped = m_schemas.removeIf(
        [&id](const api::InvoiceSchemaDto &schema) { return schema.id() == id; });
    if (dropped == 0)
        return;
    m_count = std::max(0, m_count - int(dropped));
    emit invoiceSchemaListChanged();
}

QCoro::Task<> InvoiceSchemaViewModel::reloadAndSay(ActionModal sheet, const char *key)
{
    // The write is done: its sheet goes and its success shows before the list is read again.
    sheet.close();
    m_messages.showSuccess(KitLocale::translate(QString::fromLatin1(key)));
    co_await refreshAfterWrite(m_messages, getInvoiceSchemaList());
}

QCoro::Task<> InvoiceSchemaViewModel::toggleActivePassiveForSchema(std::optional<std::string> id,
                                                                   const QObject *form)
{
    // Taken before the first co_await, so that it stands for the sheet the action came from and
    // not for one opened during the wait.
    const ActionModal sheet(m_modals);
    QPointer<InvoiceSchemaViewModel> self(this);
    const auto period = co_await m_companies.periodForWrite(formOr(form, this));
    if (!self || !period)
        co_return;
    // The request carries no state: the backend flips it, so the message follows the row.
    bool wasActive = false;
    // Has to be read before the row is dropped further down. A row that was active gives the
    // "disabled" message; a passive one, or one no longer in the list, gives the "enabled"
    // message.
    for (const auto &schema : m_schemas)
        if (id && schema.id() == id && schema.isActive()) {
            wasActive = *schema.isActive();
            break;
        }
    const auto body
        = api::InvoiceSchemaSetActivityDtoBuilder().setId(id).setCompanyPeriodId(period).build();
    co_await showOnFailure(
        self, m_messages, withLoading(accepted(m_api.group<InvoiceSchemaApi>().setActivity(body))));
    if (!self)
        co_return;
    // The list holds the active or the passive schemas only: a flipped schema leaves it.
    dropRow(*id);
    const char *said = wasActive ? "schema_set_disabled_success" : "schema_set_enabled_success";
    co_await reloadAndSay(sheet, said);
}

// Without an id it returns before a period is asked for. Without a period nothing is sent and the
// row stays. A refused request throws past dropRow, so the row leaves the list only after the
// backend took the deletion.
QCoro::Task<> InvoiceSchemaViewModel::deleteInvoiceSchema(std::optional<std::string> id,
                                                          const QObject *form)
{
    if (!id)
        co_return;
    const ActionModal sheet(m_modals);
    QPointer<InvoiceSchemaViewModel> self(this);
    const std::optional<std::string> period
        = co_await m_companies.periodForWrite(formOr(form, this));
    if (!self || !period)
        co_return;
    co_await showOnFailure(
        self, m_messages,
        withLoading(accepted(m_api.group<InvoiceSchemaApi>().deleteInvoiceSchema(*id, period))));
    if (!self)
        co_return;
    dropRow(*id);
    co_await reloadAndSay(sheet, "invoice_schema_delete_success");
}

// QCoro tasks start running when they are called, so the five loads are under way together and the
// wait is about as long as the slowest, not their sum.
QCoro::Task<> InvoiceSchemaViewModel::initStores()
{
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_definitions.getCurrencies());
    loads.push_back(m_definitions.getCurrencyRate());
    loads.push_back(m_definitions.getMeasureUnits());
    loads.push_back(m_companies.getCompanyDocNoTemplates());
    loads.push_back(m_warehouses.getWarehouseList());
    co_await awaitAll(std::move(loads));
}

// Fills the edit state from the schema and then opens the form page. The stores must be loaded
// first, because the currency name is looked up in the definitions.
QCoro::Task<> InvoiceSchemaViewModel::openUpdateForm(api::InvoiceSchemaDto schema)
{
    const ActionPage page(m_navigator);
    QPointer<InvoiceSchemaViewModel> self(this);
    setSelectedInvoiceSchema(schema);
    // A fresh builder, so no field of a schema edited earlier is carried into this one.
    m_update = api::InvoiceSchemaUpdateDtoBuilder();
    co_await initStores();
    if (!self)
        co_return;
    m_update.setName(schema.name())
        .setScenario(schema.scenario())
        .setType(schema.type())
        .setCompanyTemplateId(schema.companyTemplateId())
        .setNote(schema.note())
        .setCurrencyExhangeId(schema.currencyExhangeId())
        .setCurrencyExchangeRate(schema.currencyExchangeRate())
        .setId(schema.id())
        .setCompanyPeriodId(m_companies.currentCompanyPeriodId());
    m_lines.clear();
    if (schema.invoiceItemSchemas())
        for (const auto &line : *schema.invoiceItemSchemas())
            m_lines.append(line);
    m_form.load(m_update);
    // Cleared first, so a schema whose currency isn't found shows no name left from the last one.
    // The id check in the loop matters because two empty optionals compare equal: a currency
    // without id would otherwise match a schema without currency.
    m_currencyText.clear();
    for (const auto &currency : m_definitions.currencies())
        if (currency.id() && currency.id() == schema.currencyExhangeId())
            m_currencyText = QString::fromStdString(currency.name().value_or(std::string()));
    m_exchangeText = formatAmount(schema.currencyExchangeRate().value_or(1), {QString(), 4, true});
    emit currencyChanged();
    // The setter above signalled before m_lines was filled, or not at all for an equal schema.
    // This signal goes out when lines, form and texts are complete.
    emit selectedInvoiceSchemaChanged();
    // Loading may take a while. If another page has come on top meanwhile, the form isn't pushed
    // over it.
    if (page.isOnTop())
        m_navigator.pushNamed(QStringLiteral("/invoice-schema-form"));
}

QCoro::Task<> InvoiceSchemaViewModel::createInvoiceFromSchema(api::InvoiceSchemaDto schema)
{
    setSelectedInvoiceSchema(schema);
    co_await m_invoiceFromSchema().startInvoiceFromSchema(std::move(schema));
}

// Keeps m_update, m_form and the shown text in step, and signals once all three are set. Lira has
// the fixed rate 1. Another currency takes the forex selling rate of its first entry in the rates.
void InvoiceSchemaViewModel::chooseCurrency(const api::CurrencyModel &currency)
{
    m_update.setCurrencyExhangeId(currency.id());
    m_currencyText = QString::fromStdString(currency.name().value_or(std::string()));
    if (currency.id() == liraCurrencyId) {
        m_update.setCurrencyExchangeRate(1.0);
        m_form.setCurrencyExchangeRate(1.0);
        m_exchangeText = formatAmount(1.0, {QString(), 4, true});
    } else {
        std::optional<double> rate;
        for (const auto &entry : m_definitions.currencyRates())
            if (entry.currencyId() == currency.id()) {
                rate = entry.forexSelling();
                break;
            }
        // With no rate found, builder, form and text all become empty. submitForm then refuses to
        // save until a rate is picked, as a foreign currency needs one.
        m_update.setCurrencyExchangeRate(rate);
        m_form.setCurrencyExchangeRate(rate ? QVariant(*rate) : QVariant());
        m_exchangeText = rate ? formatAmount(*rate, {QString(), 4, true}) : QString();
    }
    m_form.setCurrencyExhangeId(currency.id() ? QVariant::fromValue(*currency.id()) : QVariant());
    emit currencyChanged();
}

// False means nothing was sent: no period was given or the view model is gone. A refusal by the
// backend arrives as an exception instead, so callers must handle both.
QCoro::Task<bool> InvoiceSchemaViewModel::submit(const QObject *form)
{
    // The schema goes out with the period of the moment it is saved.
    const ActionModal sheet(m_modals);
    QPointer<InvoiceSchemaViewModel> self(this);
    const auto period = co_await m_companies.periodForWrite(formOr(form, this));
    if (!self || !period)
        co_return false;
    if (isUpdate()) {
        m_update.setCompanyPeriodId(period);
        co_return co_await updateSchema();
    }
    m_create.setCompanyPeriodId(period);
    co_return co_await createSchema(sheet);
}

// Returns true even if the view model went during the request, since the schema was created by
// then. Only the message and the reload are left out.
QCoro::Task<bool> InvoiceSchemaViewModel::createSchema(ActionModal sheet)
{
    QPointer<InvoiceSchemaViewModel> self(this);
    co_await showOnFailure(self, m_messages,
                           withLoading(accepted(m_api.group<InvoiceSchemaApi>().createInvoiceSchema(
                               m_create.build()))));
    if (!self)
        co_return true;
    // The create-schema sheet goes.
    co_await reloadAndSay(sheet, "invoice_schema_add_success");
    co_return true;
}

// Shows no success message and closes nothing itself; submitSaving reports the result to the form
// through its callback.
QCoro::Task<bool> InvoiceSchemaViewModel::updateSchema()
{
    QPointer<InvoiceSchemaViewModel> self(this);
    co_await showOnFailure(self, m_messages,
                           withLoading(accepted(m_api.group<InvoiceSchemaApi>().updateInvoiceSchema(
                               m_update.build()))));
    if (!self)
        co_return true;
    co_await refreshAfterWrite(m_messages, getInvoiceSchemaList());
    co_return true;
}

// Checks an edited schema before sending it. A call during a running save returns without calling
// `done`.
void InvoiceSchemaViewModel::submitForm(const QJSValue &done, QObject *form)
{
    if (m_saving)
        return;
    if (isUpdate()) {
        // A rate is required only for a currency other than lira, so this is checked here beside
        // the form's own validation.
        const bool rateMissing = showsExchangeRate() && !m_form.currencyExchangeRate().isValid();
        if (!m_form.validate() || rateMissing) {
            m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
            if (done.isCallable())
                done.call({QJSValue(false)});
            return;
        }
        // Written over only after the checks passed; refused input stays in the form and leaves
        // the builder untouched.
        m_form.writeTo(m_update);
    }
    submitSaving(done, form);
}

void InvoiceSchemaViewModel::submitSaving(const QJSValue &done, QObject *form)
{
    if (m_saving)
        return;
    setSaving(true);
    // The lambda takes its values as parameters, not captures. Parameters are copied into the
    // coroutine's frame, while the lambda object itself is gone after this statement, so captures
    // would dangle after the first co_await.
    runAction(m_messages,
              [](QPointer<InvoiceSchemaViewModel> self, QJSValue done,
                 QPointer<QObject> form) -> QCoro::Task<> {
                  bool saved = false;
                  try {
                      saved = co_await self->submit(form);
                  } catch (...) {
                      // The form stays as typed; the refusal has shown its message.
                      if (self)
                          self->setSaving(false);
                      if (done.isCallable())
                          done.call({QJSValue(false)});
                      // Saving is reset and `done` has its false by now; the exception goes on to
                      // runAction.
                      throw;
                  }
                  if (self)
                      self->setSaving(false);
                  // True needs both a sent save and a view model that still exists.
                  if (done.isCallable())
                      done.call({QJSValue(saved && self)});
              }(this, done, form));
}

void InvoiceSchemaViewModel::setSaving(bool saving)
{
    m_saving = saving;
    emit savingChanged();
}

QVariantList InvoiceSchemaViewModel::rowMenu(const QString &id) const
{
    const auto schema = schemaOf(id.toStdString());
    return schema ? menuVariant(invoiceSchemaRowMenuEntries(*schema)) : QVariantList();
}

// The row is looked up again by id, so an action on a row that has left the list does nothing.
// Creating and editing close the menu first because they lead to another page; toggling and
// deleting leave their sheet to reloadAndSay, which closes it after success.
void InvoiceSchemaViewModel::rowAction(const QString &action, const QString &id, QObject *form)
{
    const auto schema = schemaOf(id.toStdString());
    if (!schema)
        return;
    QPointer<InvoiceSchemaViewModel> self(this);
    if (action == QStringLiteral("create_invoice")) {
        closeTopModal(m_modals);
        runAction(m_messages, createInvoiceFromSchema(*schema));
    } else if (action == QStringLiteral("toggle")) {
        runOnce(m_rowWriting, m_messages,
                [this, id = schema->id(), form] { return toggleActivePassiveForSchema(id, form); });
    } else if (action == QStringLiteral("edit")) {
        closeTopModal(m_modals);
        runAction(m_messages, openUpdateForm(*schema));
    } else if (action == QStringLiteral("delete")) {
        // A QPointer is null both when no form was given and when the form was destroyed, so
        // `given` tells them apart. Without a form the deletion goes ahead; with one that has gone
        // it does not.
        m_modals.showAreYouSureDialog(
            [self, id = schema->id(), from = QPointer(form), given = form != nullptr] {
                // The sheet it was asked from closed meanwhile: nothing is deleted.
                if (self && (from || !given))
                    runOnce(self->m_rowWriting, self->m_messages,
                            [self, id, from] { return self->deleteInvoiceSchema(id, from); });
            });
    }
}

// Puts the filter back to active without loading, unlike setIsActive, since the page is being
// left.
void InvoiceSchemaViewModel::listPageEnded()
{
    m_pages.reset();
    if (m_isActive)
        return;
    m_isActive = true;
    emit isActiveChanged();
}

void InvoiceSchemaViewModel::load(bool loadMore)
{
    if (loadMore)
        m_pager.loadMore(m_pages, m_messages, [this] { return getInvoiceSchemaList(true); });
    else
        runAction(m_messages, getInvoiceSchemaList(false));
}

// Reads the form and not the selected schema, so it follows a currency just chosen. No currency
// means no rate.
bool InvoiceSchemaViewModel::showsExchangeRate() const
{
    const QVariant id = m_form.currencyExhangeId();
    return id.isValid() && !id.isNull() && id.toInt() != liraCurrencyId;
}

QVariantList InvoiceSchemaViewModel::rowValues() const
{
    using S = api::InvoiceScenarios;
    QVariantList rows;
    for (const auto &schema : m_schemas) {
        QString scenario;
        QString colour;
        if (const auto value = schema.scenario()) {
            const auto name = api::enumMemberName(*value);
            scenario = KitLocale::translate(invoiceScenarioProfileCode(
                QString::fromLatin1(name.data(), qsizetype(name.size()))));
            // Scenarios not named here share the default colour. A schema without a scenario never
            // gets here and keeps both texts empty.
            switch (*value) {
            case S::EArsiv:
                colour = QStringLiteral("#37B08B");
                break;
            case S::Paper:
                colour = QStringLiteral("#4E37BE");
                break;
            case S::Temel:
            case S::Ticari:
            case S::YolcuBeraber:
            case S::Ihracat:
            case S::Kamu:
            case S::Hks:
            case S::Energy:
                colour = QStringLiteral("#3D24A1");
                break;
            default:
                colour = QStringLiteral("#DF4D79");
            }
        }
        rows.append(QVariantMap {
            {"id", textOr(schema.id())},
            {"name", textOr(schema.name())},
            {"scenario", scenario},
            {"scenarioColour", colour},
            {"type",
             schema.type() ? KitLocale::translate(invoiceTypeCode(*schema.type())) : QString()},
            {"isDefault", schema.isDefault().value_or(false)},
        });
    }
    return rows;
}

// Needs the definitions that initStores loads. A line whose unit isn't found falls back to "Adet",
// which is itself empty as long as the units aren't loaded.
QVariantList InvoiceSchemaViewModel::itemRows() const
{
    std::optional<api::CurrencyModel> currency;
    if (m_selected)
        for (const auto &candidate : m_definitions.currencies())
            if (candidate.id() && candidate.id() == m_selected->currencyExhangeId())
                currency = candidate;
    QString adet;
    for (const auto &unit : m_definitions.measureUnits())
        if (unit.name() == std::string("Adet"))
            adet = textOr(unit.name());
    QVariantList rows;
    for (const auto &line : m_lines) {
        QString unitName = adet;
        for (const auto &unit : m_definitions.measureUnits())
            if (unit.id() && unit.id() == line.measurementId())
                unitName = textOr(unit.name());
        const QString code = currency ? textOr(currency->code()) : QString();
        rows.append(QVariantMap {
            {"name", textOr(line.stockName())},
            {"line",
             QStringLiteral("%1 %2 X %3 %4 ")
                 .arg(formatNumberTr(line.quantity().value_or(0), 5), unitName,
                      formatAmount(line.unitPrice().value_or(0), {QString(), 2, true}), code)},
            {"unitPrice", line.unitPrice().value_or(0)},
            {"symbol", currency ? currencySign(textOr(currency->symbol())) : QString()},
        });
    }
    return rows;
}

void InvoiceSchemaViewModel::openCreateSheet(const api::InvoiceDto &invoice, const QString &name)
{
    m_create = api::InvoiceSchemaCreateDtoBuilder();
    m_create.setInvoiceId(invoice.id())
        .setCompanyPeriodId(m_companies.currentCompanyPeriodId())
        .setName(name.toStdString());
    setSelectedInvoiceSchema(std::nullopt);
    m_createForm.load(m_create);
    // Must be read before showSheet, which puts the create sheet on top. applyCreateSheet uses it
    // to close the sheet underneath after the save.
    m_createOver = m_modals.top();
    m_modals.showSheet(invoicesQmlUrl(InvoicesQml::CreateInvoiceSchemaSheet));
}

// Two sheets are involved: submit closes the create sheet on success, and the coroutine here
// closes the one below it. A refused or failed save reaches neither close.
void InvoiceSchemaViewModel::applyCreateSheet(QObject *form)
{
    if (m_saving)
        return;
    if (!m_createForm.validate()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        return;
    }
    m_createForm.writeTo(m_create);
    setSaving(true);
    runAction(m_messages,
              [](QPointer<InvoiceSchemaViewModel> self, QPointer<QObject> form,
                 ActionModal actions) -> QCoro::Task<> {
                  bool taken = false;
                  try {
                      taken = co_await self->submit(form);
                  } catch (...) {
                      if (self)
                          self->setSaving(false);
                      throw;
                  }
                  if (!self)
                      co_return;
                  self->setSaving(false);
                  // A save refused before it was sent keeps both sheets as typed.
                  if (!taken)
                      co_return;
                  // The invoice's action sheet under the create sheet goes as well, not a sheet
                  // opened meanwhile.
                  actions.close();
              }(this, form, ActionModal(m_modals, m_createOver)));
}

// An id that matches no currency leaves the present choice. Currencies without an id are skipped,
// though currencyOptions lists them with 0.
void InvoiceSchemaViewModel::chooseCurrencyId(const QVariant &id)
{
    for (const auto &currency : m_definitions.currencies())
        if (currency.id() && QVariant::fromValue(*currency.id()).toInt() == id.toInt()) {
            chooseCurrency(currency);
            return;
        }
}

// An invalid or null value clears the rate in builder, form and text together, which makes
// submitForm refuse a foreign currency.
void InvoiceSchemaViewModel::pickExchangeRate(const QVariant &rate)
{
    const bool has = rate.isValid() && !rate.isNull();
    m_update.setCurrencyExchangeRate(has ? std::optional(rate.toDouble()) : std::nullopt);
    m_form.setCurrencyExchangeRate(has ? QVariant(rate.toDouble()) : QVariant());
    m_exchangeText = has ? formatAmount(rate.toDouble(), {QString(), 4, true}) : QString();
    emit currencyChanged();
}

QVariantList InvoiceSchemaViewModel::currencyOptions() const
{
    QVariantList options;
    for (const auto &currency : m_definitions.currencies())
        options.append(QVariantMap {{"id", QVariant::fromValue(currency.id().value_or(0))},
                                    {"name", textOr(currency.name())}});
    return options;
}

QVariantList InvoiceSchemaViewModel::currencyRates() const
{
    return m_definitions.currencyRateRows();
}

QVariantList InvoiceSchemaViewModel::templateOptions() const
{
    QVariantList options;
    for (const auto &docTemplate : m_companies.companyDocNoTemplates())
        options.append(
            QVariantMap {{"id", textOr(docTemplate.id())}, {"name", textOr(docTemplate.name())}});
    return options;
}

QVariantList InvoiceSchemaViewModel::typeOptions() const
{
    return invoiceTypeOptions();
}

QString InvoiceSchemaViewModel::toString() const
{
    return storeTextForm({
        {"invoiceItemSchemaList", recordListTextForm(m_lines)},
        {"invoiceSchemaList", recordListTextForm(m_schemas)},
        {"invoiceSchemaCount", QString::number(m_count)},
        {"isActive", textFormOf(m_isActive)},
        {"selectedInvoiceSchema", recordTextForm(m_selected)},
        {"isUpdate", textFormOf(isUpdate())},
    });
}

} // namespace brantel
