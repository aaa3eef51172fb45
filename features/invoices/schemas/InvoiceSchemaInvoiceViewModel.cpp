/*
 * Turns a stored invoice schema into a new outgoing invoice, from opening the form to sending the
 * lines. startInvoiceFromSchema loads the stores, fills the draft and its lines, and opens the
 * form with the receiver picker over it; selectAct then puts the chosen receiver into the draft.
 * save runs submit, which validates, creates the draft on the backend and posts the lines one by
 * one. The created id and the count of posted lines outlive a failed try, so the next one resumes.
 * The longer coroutines hold a QPointer to the object and test it after a wait, since it may be
 * gone by then.
 */
#include "features/invoices/schemas/InvoiceSchemaInvoiceViewModel.h"

#include "api/records/framework/AddressCreateDto.h"
#include "api/records/framework/ContactInfoBaseCreateDto.h"
#include "api/records/framework/IdModel.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/rest/ActAddressApi.h"
#include "api/rest/ActContactApi.h"
#include "api/rest/GibUserApi.h"
#include "api/rest/InvoiceSchemaApi.h"
#include "api/rest/OutgoingInvoiceApi.h"
#include "api/rest/OutgoingInvoiceItemApi.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/ActAddressRows.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceSuccessActions.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/lines/ExportLineRule.h"
#include "features/invoices/lines/QuickOtherTaxesViewModel.h"
#include "features/invoices/lines/QuickTaxExemptsViewModel.h"
#include "features/invoices/lines/QuickTevkifatViewModel.h"
#include "features/invoices/schemas/InvoiceSchemaDraft.h"
#include "features/stock/StockFormEditor.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/ResultData.h"
#include "platform/KitLocale.h"
#include "platform/LeastWait.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/FixedPoint.h"
#include "ui_kit/format/LineTotal.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace brantel {

namespace {

QString invoiceSchemaInvoiceTranslated(const char *key)
{
    return KitLocale::translate(QString::fromLatin1(key));
}

// Treats a missing text and an empty one alike, so validateBeforeSubmit refuses both for the
// receiver's id and name.
bool empty(const std::optional<std::string> &text)
{
    return !text || text->empty();
}

// The first entry, or nullopt for an empty list. selectAct uses it to choose a receiver's address,
// contact and alias, so the order of the lists decides which ones are taken.
template<class T> std::optional<T> first(const api::List<T> &list)
{
    if (list.empty())
        return std::nullopt;
    return *list.begin();
}

// The VAT flag is a parameter, not read from the item, because itemCard computes the same line
// under two different flags.
LineTotalInput lineTotalInput(const api::InvoiceItemCreateDto &item, bool vatIncluded)
{
    LineTotalInput input;
    input.discountPercent = item.discountPercent();
    input.isVatIncluded = vatIncluded;
    input.otvPercent = item.otvPercent();
    input.quantity = item.quantity();
    input.unitPrice = item.unitPrice();
    if (item.vatExemptCode())
        input.vatExemptCode = QString::fromStdString(*item.vatExemptCode());
    // A line without a tevkifat ratio is calculated with 0, while the other rates are handed on as
    // they are, missing or not.
    input.tevkifatRatio = item.tevkifatRatio().value_or(0);
    input.vatPercent = item.vatPercent();
    input.accommodationTaxPercent = item.accommodationTaxPercent();
    input.specialCommunicationTaxPercent = item.specialCommunicationTaxPercent();
    input.withholdingTaxPercent = item.withholdingTaxPercent();
    input.currencyExchangeRate = item.currencyExchangeRate();
    return input;
}

// A typed amount in the Turkish form; an empty or unreadable text counts as 0.
double typedAmount(const QString &text)
{
    const auto value = tryParseAmount(text);
    return value.value_or(0);
}

} // namespace

// Carries one schema line over to an invoice line, where several fields have other names: vatRate
// becomes vatPercent, otvRate otvPercent, stockName name and stockCode code. The invoice id is
// left out because it is not known until the draft is created. The result is a builder, so that
// initInvoiceBuilder can still replace the VAT before building.
api::InvoiceItemCreateDtoBuilder schemaItemToCreateBuilder(const api::InvoiceItemSchemaDto &line)
{
    api::InvoiceItemCreateDtoBuilder item;
    item.setStockId(line.stockId())
        .setStockPriceId(line.stockPriceId())
        .setName(line.stockName())
        .setMeasureUnitId(line.measurementId())
        .setWarehouseId(line.warehouseId())
        .setQuantity(line.quantity())
        .setUnitPrice(line.unitPrice())
        .setVatPercent(line.vatRate())
        .setDiscountPercent(line.discountPercent())
        .setOtvPercent(line.otvRate())
        .setTevkifatRatio(line.tevkifatPercent())
        .setTevkifatCode(line.tevkifatCode())
        .setOtvTaxCode(line.otvCode())
        .setAccommodationTaxPercent(line.accommodationTaxPercent())
        .setAccommodationTaxCode(line.accommodationTaxCode())
        .setWithholdingTaxPercent(line.withholdingTaxPercent())
        .setWithholdingTaxCode(line.withholdingTaxCode())
        .setSpecialCommunicationTaxPercent(line.specialCommunicationTaxPercent())
        .setSpecialCommunicationTaxCode(line.specialCommunicationTaxCode())
        .setCode(line.stockCode())
        .setVatExemptCode(line.vatExemptCode())
        .setOtvExemptCode(line.otvExemptCode())
        .setIsVatIncluded(line.isVatIncluded());
    return item;
}

InvoiceSchemaInvoiceViewModel::InvoiceSchemaInvoiceViewModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

// False while no receiver is picked and also when the record lacks the flag, so the locked-name
// steps are skipped in both cases.
bool InvoiceSchemaInvoiceViewModel::isSelectedActLocked() const
{
    return m_selectedAct && m_selectedAct->isLocked().value_or(false);
}

bool InvoiceSchemaInvoiceViewModel::isSelectActAbroad() const
{
    return m_selectedAct && m_selectedAct->isAbroadCustomer().value_or(false);
}

QString InvoiceSchemaInvoiceViewModel::toString() const
{
    return storeTextForm({
        {"eligibleActs", recordListTextForm(m_eligible)},
        {"selectedAct", recordTextForm(m_selectedAct)},
        {"actCreateBuilder", QString::fromStdString(m_actCreate.build().toString())},
        {"invoiceItemCreateBuilderList", recordListTextForm(m_items)},
        {"isSelectedActLocked", textFormOf(isSelectedActLocked())},
        {"isSelectActAbroad", textFormOf(isSelectActAbroad())},
    });
}

// An unchanged text returns early, which keeps a field bound to this property from being notified
// of its own value.
void InvoiceSchemaInvoiceViewModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

QVariantMap InvoiceSchemaInvoiceViewModel::receiver() const
{
    if (!m_selectedAct)
        return {};
    return {{"legalName", textOr(m_selectedAct->legalName())},
            {"vknTckn", textOr(m_selectedAct->vknTckn())}};
}

// The rows keep the order of m_eligible, one for one. pickEligibleAct relies on this, as it uses
// the row's index to find the record.
QVariantList InvoiceSchemaInvoiceViewModel::eligibleActRows() const
{
    QVariantList rows;
    for (const auto &act : m_eligible)
        rows.append(QVariantMap {{"legalName", textOr(act.legalName())},
                                 {"vknTckn", textOr(act.vknTckn())},
                                 {"isAbroadCustomer", act.isAbroadCustomer().value_or(false)},
                                 {"isCommunityCompany", act.isCommunityCompany().value_or(false)},
                                 {"chips", QVariantList()}});
    return rows;
}

// Clears what the previous invoice left in the shared stores before loading what the form needs.
// The two resets come first so that they cannot wipe anything these loads bring in.
QCoro::Task<> InvoiceSchemaInvoiceViewModel::initStores()
{
    m_services.definitions.setCompanyDocNoTemplatesBasedOnAct({});
    m_services.otherTaxes.resetOtherTaxes();
    // A QCoro task starts running when it is created, so these loads overlap, and the wait at the
    // end lasts about as long as the slowest of them.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_services.companies.initForInvoice());
    loads.push_back(m_services.definitions.getCurrencies());
    loads.push_back(m_services.definitions.getMeasureUnits());
    loads.push_back(m_services.tevkifat.getTevkifatRatios());
    loads.push_back(m_services.exempts.getTaxEtemptReasons());
    co_await awaitAll(std::move(loads));
}

// Starts over for one schema. The old receiver, draft and progress of the last save go before the
// wait; the new header and lines are set after it, since they need the company ids and exemption
// reasons that the stores load.
QCoro::Task<> InvoiceSchemaInvoiceViewModel::initInvoiceBuilder(api::InvoiceSchemaDto schema)
{
    QPointer<InvoiceSchemaInvoiceViewModel> self(this);
    m_schema = schema;
    // Without these two resets, submit would take the new invoice for a retry of the previous one
    // and add its lines to that draft.
    m_createdInvoiceId.reset();
    m_postedItems = 0;
    m_invoice = api::OutgoingInvoiceCreateDtoBuilder();
    m_actCreate = api::ActCreateDtoBuilder();
    m_selectedAct.reset();
    emit selectedActChanged();
    co_await initStores();
    if (!self)
        co_return;
    // The header has to be in place before the lines are built, because exportVerdictOf reads the
    // scenario and type from m_invoice.
    m_invoice = outgoingDraftFromSchema(schema, QDateTime::currentDateTime());
    CompanyStore &companies = m_services.companies;
    m_invoice.setCompanyPeriodId(companies.currentCompanyPeriodId())
        .setCompanyAddressId(companies.currentCompanyInvoiceAddressId())
        .setCompanyContactAddressId(companies.currentCompanyContactAddressId());
    // Kept apart from the draft for itemCard, which picks the title of the exemption text by it.
    m_type = schema.type();
    QList<api::InvoiceItemCreateDto> items;
    if (schema.invoiceItemSchemas())
        for (const auto &line : *schema.invoiceItemSchemas()) {
            api::InvoiceItemCreateDtoBuilder item = schemaItemToCreateBuilder(line);
            // A line of an export invoice takes the VAT the export rule gives it; one it
            // refuses stops the save.
            const ExportLineTaxes taxes = exportVerdictOf(item.build()).taxes;
            item.setVatPercent(taxes.vatPercent).setVatExemptCode(taxes.vatExemptCode);
            items.append(item.build());
        }
    setItems(std::move(items));
}

// Prepares the invoice under the loading overlay, then shows the form and the picker. The page on
// top is remembered before the wait: if the user has moved on by the time the loads end, no form
// is pushed over the new page.
QCoro::Task<> InvoiceSchemaInvoiceViewModel::startInvoiceFromSchema(api::InvoiceSchemaDto schema)
{
    const ActionPage page(m_services.navigator);
    QPointer<InvoiceSchemaInvoiceViewModel> self(this);
    // The overlay's delay starts before the form's loads do: its turn then covers them all,
    // rather than going with the first load that took it.
    co_await withLoading([](QPointer<InvoiceSchemaInvoiceViewModel> self,
                            api::InvoiceSchemaDto schema) -> QCoro::Task<> {
        // Even a wait of zero suspends the coroutine until the event loop runs again, so
        // withLoading already holds the task when the first load begins.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (self)
            co_await self->initInvoiceBuilder(std::move(schema));
    }(self, std::move(schema)));
    if (!self || !page.isOnTop())
        co_return;
    m_services.navigator.pushNamed(QStringLiteral("/invoice-schema-invoice-form"));
    // The page slides in first; the picker then lies over it.
    co_await sleepAtLeast(std::chrono::milliseconds(500));
    // The user may have left the form during the half second, and the picker must not open over
    // another page.
    if (self
        && m_services.navigator.currentRoute() == QStringLiteral("/invoice-schema-invoice-form"))
        showEligibleActPicker();
}

// Replaces the whole list of lines. The sizes are compared before the move, while the old list is
// still there. Swapping three lines for three others emits itemsChanged alone; going from three to
// two emits itemCountChanged first.
void InvoiceSchemaInvoiceViewModel::setItems(QList<api::InvoiceItemCreateDto> items)
{
    const bool countChanged = items.size() != m_items.size();
    m_items = std::move(items);
    ++m_revision;
    if (countChanged)
        emit itemCountChanged();
    emit itemsChanged();
}

// Fetches the invoice addresses, contacts and aliases of a receiver side by side into m_details.
// The old values are overwritten as answers arrive, so a caller that may need them back has to
// save them first, as selectAct does.
QCoro::Task<> InvoiceSchemaInvoiceViewModel::loadActDetails(api::ActDto act)
{
    QPointer<InvoiceSchemaInvoiceViewModel> self(this);
    m_details.act = act;
    ApiClient &api = m_services.api;
    MessageStore &messages = m_services.messages;
    const std::optional<std::string> actId = act.id();
    // The contacts request takes a plain string, so a missing id goes out as an empty one; the
    // address request takes the optional itself.
    const std::string contactId = act.id().value_or(std::string());
    const std::optional<api::AddressTypes> invoiceType = api::AddressTypes::Invoice;
    const std::optional<std::string> taxNumber = act.vknTckn();
    std::vector<QCoro::Task<>> loads;
    // These lambdas capture nothing and get their values as parameters. Parameters are copied into
    // the coroutine's frame, whereas captures would live in the temporary lambda object and be
    // gone when the load resumes.
    loads.push_back([](QPointer<InvoiceSchemaInvoiceViewModel> self, ApiClient &api,
                       MessageStore &messages, std::optional<std::string> actId,
                       std::optional<api::AddressTypes> type) -> QCoro::Task<> {
        const auto answer = co_await showOnFailure(
            self, messages,
            withLoading(api.group<ActAddressApi>().getActAddresses(actId, type, std::nullopt)));
        if (self)
            self->m_details.invoiceAddresses = dataOrEmpty(answer.data);
    }(self, api, messages, actId, invoiceType));
    loads.push_back([](QPointer<InvoiceSchemaInvoiceViewModel> self, ApiClient &api,
                       MessageStore &messages, std::string id) -> QCoro::Task<> {
        const auto answer = co_await showOnFailure(
            self, messages, withLoading(api.group<ActContactApi>().getActContacts(id)));
        if (self)
            self->m_details.contacts = dataOrEmpty(answer.data);
    }(self, api, messages, contactId));
    loads.push_back([](QPointer<InvoiceSchemaInvoiceViewModel> self, ApiClient &api,
                       MessageStore &messages,
                       std::optional<std::string> taxNumber) -> QCoro::Task<> {
        const auto answer
            = co_await showOnFailure(self, messages,
                                     // Every alias of the tax number, of any type.
                                     withLoading(api.group<GibUserApi>().getGibUserAlias(
                                         std::nullopt, taxNumber, std::nullopt, std::nullopt)));
        if (self)
            self->m_details.gibAliases = dataOrEmpty(answer.data);
    }(self, api, messages, taxNumber));
    co_await awaitAll(std::move(loads));
}

// Makes an act the receiver of the draft, or drops the selection when given nullopt. The details
// are loaded first; the selection, the act builder and the draft then change together without a
// wait in between, and the signal comes last.
QCoro::Task<> InvoiceSchemaInvoiceViewModel::selectAct(std::optional<api::ActDto> act)
{
    QPointer<InvoiceSchemaInvoiceViewModel> self(this);
    if (!act) {
        m_selectedAct = act;
        emit selectedActChanged();
        co_return;
    }
    setSearchText(QString());
    // A pick takes effect whole or not at all: until its details are in, the card and the
    // draft keep the receiver they had.
    const SelectedActDetails before = m_details;
    try {
        co_await loadActDetails(*act);
    } catch (const ShownFailure &shown) {
        // Each load has said what failed.
        if (shown.failure() && !isShownRequestFailure(shown))
            throw;
        // One load may have succeeded beside the one that failed, leaving details of two receivers
        // mixed, so the saved set goes back as a whole.
        if (self)
            m_details = before;
        co_return;
    }
    if (!self)
        co_return;
    m_selectedAct = act;
    // Starts from an empty builder so that nothing of the previous receiver remains. The title set
    // here is what applyLockedActName later reads as the default name of a locked act.
    api::ActCreateDtoBuilder builder;
    builder.setVknTckn(act->vknTckn())
        .setTitle(act->title())
        .setTaxOfficeName(act->taxOfficeName());
    const auto address = first(m_details.invoiceAddresses);
    const auto contact = first(m_details.contacts);
    if (address)
        builder.setAddress(actAddressToCreateDto(*address));
    if (contact)
        builder.setActContact(actContactToCreateDto(*contact));
    m_actCreate = std::move(builder);
    const auto alias = first(m_details.gibAliases);
    // A missing address or alias is written as nullopt on purpose: skipping the call would leave
    // the previous receiver's value in the draft.
    m_invoice.setActId(act->id())
        .setActAddressId(address ? address->id() : std::nullopt)
        .setActTaxOfficeName(act->taxOfficeName())
        .setActCountryId(act->countryId())
        .setReceiverPkAlias(alias ? alias->alias() : std::nullopt);
    emit selectedActChanged();
}

// Loads a page of acts that may receive an invoice of the draft's scenario and merges it into the
// picker's list. With loadMore false it asks for the first page of the current search.
QCoro::Task<> InvoiceSchemaInvoiceViewModel::getEligibleInvoiceActsByScenario(bool loadMore)
{
    QPointer<InvoiceSchemaInvoiceViewModel> self(this);
    const FirstPageHold firstPage = m_actPages.startPage(loadMore);
    const int skip = m_actPages.skip();
    // Remembered so that the answer can be matched to its request. When the user types quickly, a
    // slow answer to an older search finds that it is no longer the latest and is dropped.
    const int pageQuery = m_actPages.query();
    const auto [searched, scenario]
        = m_actPages.criteria(loadMore, std::pair(m_searchText, m_invoice.scenario()));
    const std::string criteria = searched.toStdString();
    const std::optional<std::string> companyId = m_services.companies.currentCompanyId();
    // Acts that are suppliers and nothing else are not asked for, as the receiver of an outgoing
    // invoice is a customer.
    const std::optional<api::List<api::ActTypes>> types = api::List<api::ActTypes>(
        std::vector {api::ActTypes::Customer, api::ActTypes::CustomerAndSupplier});
    const auto answer
        = co_await withLoading(m_services.api.group<InvoiceSchemaApi>().getEligibleActsByScenario(
            criteria, skip, PaginationHelper<api::ActDto>::pageSize, companyId, types, scenario));
    if (!self || !m_actPages.isLatest(pageQuery))
        co_return;
    QList<api::ActDto> page;
    if (answer.data && answer.data->items())
        for (const auto &act : *answer.data->items())
            page.append(act);
    // Counted before the merge, so that the new rows can be cut off afterwards. With 20 rows shown
    // and 20 more merged behind them, mid(20) yields the last 20, and the rows already on screen
    // are left alone.
    const qsizetype shown = m_eligible.size();
    const bool appended = loadMore && m_actPages.page() > 0;
    m_eligible = m_actPages.mergePage(loadMore, page, m_eligible);
    const QVariantList rows = eligibleActRows();
    if (appended)
        m_eligibleRows.appendRows(rows.mid(shown));
    else
        m_eligibleRows.setRows(rows);
    emit eligibleActsChanged();
}

// The sheet opens at once and the list fills when the answer comes. The search text left from
// before still applies.
void InvoiceSchemaInvoiceViewModel::showEligibleActPicker()
{
    m_services.modals.showSheet(invoicesQmlUrl(InvoicesQml::EligibleActPickerSheet));
    runAction(m_services.messages, getEligibleInvoiceActsByScenario());
}

// Starts a first-page load on each call without waiting for earlier ones;
// getEligibleInvoiceActsByScenario discards the answers that were overtaken.
void InvoiceSchemaInvoiceViewModel::search(const QString &text)
{
    setSearchText(text);
    runAction(m_services.messages, getEligibleInvoiceActsByScenario());
}

void InvoiceSchemaInvoiceViewModel::loadMoreActs()
{
    m_actPager.loadMore(m_actPages, m_services.messages,
                        [this] { return getEligibleInvoiceActsByScenario(true); });
}

// Ignores an index outside the list, which can happen when the list was replaced after the row was
// drawn.
void InvoiceSchemaInvoiceViewModel::pickEligibleAct(int index)
{
    if (index < 0 || index >= m_eligible.size())
        return;
    // A copy, since the list may change while the receiver's details are loading.
    const api::ActDto act = m_eligible.at(index);
    closeTopModal(m_services.modals);
    runAction(m_services.messages, selectAct(act));
}

QCoro::Task<> InvoiceSchemaInvoiceViewModel::openCreateForm(QString searchText)
{
    co_await m_services.openReceiverForm(std::move(searchText), *this);
}

void InvoiceSchemaInvoiceViewModel::startCreateForm(const QString &typed)
{
    runAction(m_services.messages, openCreateForm(typed));
}

// Searches by the tax number, so that a newly added act shows up in the picker's list. It does not
// select the act.
QCoro::Task<> InvoiceSchemaInvoiceViewModel::findCreatedAct(QString taxNumber)
{
    setSearchText(taxNumber);
    co_await getEligibleInvoiceActsByScenario();
}

// Drops what belongs to the company: draft, receiver, schema, lines and the picker's pages. The
// created id and the posted count go too, so that a later save cannot add lines to a draft made
// before the change.
void InvoiceSchemaInvoiceViewModel::forgetCompanyData()
{
    m_invoice = api::OutgoingInvoiceCreateDtoBuilder();
    clearReceiver();
    m_schema.reset();
    m_details = SelectedActDetails();
    m_type.reset();
    setItems({});
    m_actPages.reset();
    m_eligible.clear();
    m_eligibleRows.setRows({});
    emit eligibleActsChanged();
    m_createdInvoiceId.reset();
    m_postedItems = 0;
}

// Empties the same draft fields that selectAct fills, together with the selection and the act
// builder, so the card and the draft agree that there is no receiver.
void InvoiceSchemaInvoiceViewModel::clearReceiver()
{
    m_selectedAct.reset();
    m_actCreate = api::ActCreateDtoBuilder();
    m_invoice.setActId(std::nullopt)
        .setActAddressId(std::nullopt)
        .setActTaxOfficeName(std::nullopt)
        .setActCountryId(std::nullopt)
        .setReceiverPkAlias(std::nullopt);
    emit selectedActChanged();
}

// Changes the act builder alone. The name reaches the invoice when submit calls
// applyLockedActName.
void InvoiceSchemaInvoiceViewModel::setLockedActName(const QString &name)
{
    m_actCreate.setTitle(name.toStdString());
}

// Copies the name and tax office of a locked act into the draft; for other acts it does nothing. A
// title wins over name and surname whenever it is present. Trimming turns a title of blanks into
// an empty text, which validateBeforeSubmit then refuses.
void InvoiceSchemaInvoiceViewModel::applyLockedActName()
{
    if (!isSelectedActLocked())
        return;
    QString name;
    if (m_actCreate.title())
        name = QString::fromStdString(*m_actCreate.title());
    else
        name = textOr(m_actCreate.name()) + u' ' + textOr(m_actCreate.surname());
    m_invoice.setActTaxOfficeName(m_actCreate.taxOfficeName())
        .setActName(name.trimmed().toStdString())
        .setIsDefaultAct(true);
}

// Shows the first problem found and returns false, so the user sees one message per try. It
// expects applyLockedActName to have run, because it checks the name that was put into the draft.
bool InvoiceSchemaInvoiceViewModel::validateBeforeSubmit()
{
    const auto refuse = [this](const char *key) {
        m_services.messages.showError(invoiceSchemaInvoiceTranslated(key));
        return false;
    };
    if (empty(m_invoice.actId()))
        return refuse("act_required");
    if (isSelectedActLocked() && empty(m_invoice.actName()))
        return refuse("act_name_required");
    for (const auto &item : m_items) {
        // A missing price or quantity counts as 0 and is refused. This also catches text that
        // could not be read: typing "abc" as a price stores 0 through typedAmount, and the save
        // stops here.
        if (item.unitPrice().value_or(0) <= 0)
            return refuse("invalid_unit_price");
        if (item.quantity().value_or(0) <= 0)
            return refuse("invalid_quantity");
    }
    // A second pass, so that a wrong price or quantity on any line is reported before the export
    // rule is applied.
    for (const auto &item : m_items)
        if (const auto verdict = exportVerdictOf(item); verdict.refused) {
            m_services.messages.showError(exportLineRefusalMessage(verdict));
            return false;
        }
    return true;
}

// Judges a line by the draft's current scenario and type and the loaded exemption reasons. The
// same line can get another verdict once one of these changes, which is why it is asked again at
// save.
ExportLineVerdict
InvoiceSchemaInvoiceViewModel::exportVerdictOf(const api::InvoiceItemCreateDto &item)
{
    return exportLineVerdict(m_invoice.scenario(), m_invoice.type(),
                             {item.vatPercent(), item.vatExemptCode()},
                             m_services.exempts.everyTaxExemptReason());
}

// Sends the invoice in order: name, exemption reasons, validation, draft, lines, then the reads
// that follow. False means that it stopped before any line was sent in this try; a line that fails
// leaves as an exception instead.
QCoro::Task<bool> InvoiceSchemaInvoiceViewModel::submit(const QObject *form)
{
    // Taken before the first wait, while the form is still the page on top.
    const ActionPage formPage(m_services.navigator);
    QPointer<InvoiceSchemaInvoiceViewModel> self(this);
    applyLockedActName();
    // The lines' reasons are judged on the list as read under this company: a failed read is
    // shown and sends nothing; the next save reads again.
    if (!m_items.isEmpty() && exportLineTakesReason(m_invoice.scenario(), m_invoice.type())) {
        try {
            co_await m_services.exempts.readEveryTaxExemptReason();
        } catch (const ShownFailure &) {
            co_return false;
        }
        if (!self)
            co_return true;
    }
    if (!validateBeforeSubmit())
        co_return false;
    // A retry after a failed line goes on from where the last try stopped: the draft and the
    // lines the backend took are not sent again.
    if (!m_createdInvoiceId) {
        // The draft goes out with the period of the moment it is saved.
        const auto period = co_await m_services.companies.periodForWrite(formOr(form, this));
        if (!self || !period)
            co_return false;
        m_invoice.setCompanyPeriodId(period);
        const api::OutgoingInvoiceCreateDto body = m_invoice.build();
        const auto answer = co_await showOnFailure(
            self, m_services.messages,
            withLoading(accepted(m_services.api.group<OutgoingInvoiceApi>().createDraft(body))));
        if (!self)
            co_return true;
        const auto created = answer.data ? answer.data->data() : std::nullopt;
        if (!created || !created->id() || created->id()->empty()) {
            // Nothing to add the lines to: the form stays as typed.
            m_services.messages.showError(invoiceSchemaInvoiceTranslated("error_message"));
            co_return false;
        }
        // Stored before the first line goes out, so that a failing line finds the id in place for
        // the retry.
        m_createdInvoiceId = created->id();
    }
    // A local copy, because forgetCompanyData can reset the member while the calls below are
    // waiting.
    const std::string invoiceId = *m_createdInvoiceId;
    co_await addItemsToRepeatInvoice(invoiceId);
    if (!self)
        co_return true;
    // Every line is stored: the page goes, and what is read after it fails as itself. The
    // list opens only over the page the user then is on, unless the user went on elsewhere.
    const bool onForm = formPage.isOnTop();
    formPage.leave();
    const ActionPage leftOn(m_services.navigator);
    co_await refreshAfterWrite(m_services.messages,
                               m_services.invoices.loadSelectedInvoice(invoiceId));
    if (!self)
        co_return true;
    // The list's reload hook may be unset, in which case the list is not read again.
    if (const auto &reload = m_services.invoices.listHooks().getOutgoingInvoices) {
        co_await refreshAfterWrite(m_services.messages, reload());
        if (!self)
            co_return true;
    }
    // A failed read leaves the selection as it was, another invoice's or none: never offer its
    // sheet. The list then opens with the success, after the read's own error.
    const auto &selected = m_services.invoices.selectedInvoice();
    const bool readBack = selected && selected->id() == invoiceId;
    const bool userStayed = onForm && leftOn.isOnTop();
    if (!readBack)
        m_services.invoices.setSelectedInvoice(std::nullopt);
    // The message appears here when the invoice could not be read back or the user has gone
    // elsewhere. If it was read back and the user stayed, the success is left to
    // InvoiceSuccessActions below.
    if (!readBack || !userStayed)
        m_services.messages.showSuccess(invoiceSchemaInvoiceTranslated("invoice_success"));
    if (!userStayed)
        co_return true;
    InvoiceSuccessActions leaving(m_services.invoices, m_services.navigator);
    leaving.begin();
    leaving.leave(readBack);
    co_return true;
}

// Posts the lines one after another in list order, starting after those already accepted. With
// five lines and a failure on the third, m_postedItems stays at 2, and the next try begins at
// index 2, the third line.
QCoro::Task<> InvoiceSchemaInvoiceViewModel::addItemsToRepeatInvoice(std::string invoiceId)
{
    QPointer<InvoiceSchemaInvoiceViewModel> self(this);
    // Works on a copy, so an edit made during a wait does not change the list under the loop.
    const QList<api::InvoiceItemCreateDto> items = m_items;
    for (int index = m_postedItems; index < items.size(); ++index) {
        const api::InvoiceItemCreateDto body
            = items[index].toBuilder().setInvoiceId(invoiceId).build();
        co_await showOnFailure(
            self, m_services.messages,
            withLoading(accepted(m_services.api.group<OutgoingInvoiceItemApi>().createItem(body))));
        if (!self)
            co_return;
        // Counted once the backend has accepted the line; counting earlier would make a retry skip
        // a line that failed.
        m_postedItems = index + 1;
    }
}

// Ignores a second press while a save is running, which would otherwise create a second draft
// before the first id is known.
void InvoiceSchemaInvoiceViewModel::save(QObject *form)
{
    if (m_saving)
        return;
    m_saving = true;
    runAction(m_services.messages,
              [](QPointer<InvoiceSchemaInvoiceViewModel> self, QObject *form) -> QCoro::Task<> {
                  // The destructor clears the flag on any way out of the coroutine, an exception
                  // included, so a failed save does not block the next one. It goes through the
                  // QPointer because the view model may be destroyed first.
                  struct Done
                  {
                      QPointer<InvoiceSchemaInvoiceViewModel> self;
                      ~Done()
                      {
                          if (self)
                              self->m_saving = false;
                      }
                  } done {self};
                  co_await self->submit(form);
              }(this, form));
}

// Announces a change inside a line. The number of lines is the same, so itemCountChanged is not
// emitted, unlike in setItems.
void InvoiceSchemaInvoiceViewModel::itemEdited()
{
    // The item stays where it is: the cards follow the list by position, so a line that moved
    // while typed in would take the next card's typing.
    ++m_revision;
    emit itemsChanged();
}

void InvoiceSchemaInvoiceViewModel::setItemQuantity(int index, const QString &text)
{
    if (index < 0 || index >= m_items.size())
        return;
    // The line is rebuilt from its own builder and put back in the same slot, which keeps its
    // other fields. Empty text becomes 0 and stays allowed until the save.
    m_items[index] = m_items[index].toBuilder().setQuantity(typedAmount(text)).build();
    itemEdited();
}

void InvoiceSchemaInvoiceViewModel::setItemUnitPrice(int index, const QString &text)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items[index] = m_items[index].toBuilder().setUnitPrice(typedAmount(text)).build();
    itemEdited();
}

// Builds what one line's card shows, from the line and the lists in the stores. It changes
// nothing, and an index outside the list gives an empty map.
QVariantMap InvoiceSchemaInvoiceViewModel::itemCard(int index) const
{
    if (index < 0 || index >= m_items.size())
        return {};
    const api::InvoiceItemCreateDto &item = m_items.at(index);
    std::optional<api::CurrencyModel> currency;
    // The currency comes from the schema. Without a schema or a matching entry the symbol stays
    // empty.
    if (m_schema)
        for (const auto &candidate : m_services.definitions.currencies())
            if (candidate.id() && candidate.id() == m_schema->currencyExhangeId())
                currency = candidate;
    const QString symbol = currency ? textOr(currency->symbol()) : QString();

    QString unitName;
    // The unit named "Adet" is the fallback; the next loop replaces it when the line's own unit is
    // in the list.
    for (const auto &unit : m_services.definitions.measureUnits())
        if (unit.name() == std::string("Adet"))
            unitName = textOr(unit.name());
    for (const auto &unit : m_services.definitions.measureUnits())
        if (unit.id() && unit.id() == item.measureUnitId())
            unitName = textOr(unit.name());

    // Rates are fractions, so 0.20 means 20 percent. Quantity 2 at 100 with a discount of 0.10
    // gives a gross of 200 and a discount of 20. The VAT at 0.20 on the remaining 180 is 36 when
    // added on top, or 180 * 0.20 / 1.20 = 30 when the price includes it.
    const double gross = item.quantity().value_or(0) * item.unitPrice().value_or(0);
    const double discount = item.discountPercent() ? round2(gross * *item.discountPercent()) : 0;
    const bool included = item.isVatIncluded().value_or(false);
    // The VAT of the discounted amount: the VAT that the card's total holds.
    const double vat = item.vatPercent()
        ? round2((gross - discount) * *item.vatPercent() / (included ? 1 + *item.vatPercent() : 1))
        : 0;
    // The header amount is calculated with the VAT-included flag set, the total with the line's
    // own flag. For a line whose price includes VAT the two are the same.
    const double header = calculateLineTotal(lineTotalInput(item, true));
    const double total = calculateLineTotal(lineTotalInput(item, included));

    // A code that is missing or not in the list gives an empty name, and the tax line then shows
    // its rate alone.
    const auto otherTaxName = [&](const std::optional<std::string> &code) {
        if (!code)
            return QString();
        for (const auto &choice : m_services.otherTaxes.otherTaxesList())
            if (choice.taxCode == QString::fromStdString(*code))
                return choice.taxName;
        return QString();
    };
    // One name is looked up for the card, from the first code present in this order:
    // accommodation, withholding, special communication.
    const std::optional<std::string> otherCode = item.accommodationTaxCode()
        ? item.accommodationTaxCode()
        : item.withholdingTaxCode() ? item.withholdingTaxCode()
                                    : item.specialCommunicationTaxCode();
    const QString otherName = otherTaxName(otherCode);

    QStringList lines;
    // Tests the rounded amount, so a discount that comes to 0, as on a line with no price yet, is
    // not listed. A positive amount also proves that discountPercent holds a value, which makes
    // the dereference valid.
    if (discount > 0)
        lines << QStringLiteral("* ")
                + invoiceSchemaInvoiceTranslated("product_and_services_discount")
                + QStringLiteral(" - %") + formatRatePercent(*item.discountPercent());
    // Here and in the taxes below, a rate above 0 implies that the optional is set, so it can be
    // dereferenced.
    if (item.otvPercent().value_or(0) > 0)
        lines << QStringLiteral("*")
                + (item.otvTaxCode() ? otvTaxCodeLabel(item.otvTaxCode()) : QString()) + u' '
                + invoiceSchemaInvoiceTranslated("product_and_services_otv")
                + QStringLiteral(" - %") + formatRatePercent(*item.otvPercent());
    if (item.accommodationTaxPercent().value_or(0) > 0)
        lines << QStringLiteral("* ") + otherName + QStringLiteral(" - %")
                + formatRatePercent(*item.accommodationTaxPercent());
    if (item.withholdingTaxPercent().value_or(0) > 0)
        lines << otherName + QStringLiteral(" - %")
                + formatRatePercent(*item.withholdingTaxPercent());
    if (item.specialCommunicationTaxPercent().value_or(0) > 0)
        lines << otherName + QStringLiteral(" - %")
                + formatRatePercent(*item.specialCommunicationTaxPercent());

    QVariantMap card {
        {"name", textOr(item.name())},
        {"header",
         formatAmount(header, {currencySign(symbol), 2, false}) + QStringLiteral(" + ")
             + formatAmount(vat) + QStringLiteral(" KDV")},
        {"lines", lines},
        {"quantityLabel",
         invoiceSchemaInvoiceTranslated("product_and_services_quantity_with_measure")
             .replace(QStringLiteral("@MEASURE"), unitName)},
        {"quantityText", item.quantity() ? formatNumberTr(*item.quantity(), 5) : QString()},
        {"unitPriceText", item.unitPrice() ? formatAmount(*item.unitPrice()) : QString()},
        {"total", total},
        {"symbol", symbol},
    };
    // The tevkifat keys exist in the map when the line has a code, so the card can tell by their
    // presence whether to show the part. A code not found in the list leaves the text empty but
    // keeps the title.
    if (item.tevkifatCode()) {
        QString ratioText;
        for (const auto &ratio : m_services.tevkifat.tevkifatRatioList())
            if (ratio.code() == item.tevkifatCode())
                ratioText = textOr(ratio.code()) + QStringLiteral(" -  %")
                    + formatRatePercent(ratio.ratio().value_or(0)) + QStringLiteral(" - ")
                    + textOr(ratio.name());
        card["tevkifatTitle"] = invoiceSchemaInvoiceTranslated("product_and_services_tevkifat");
        card["tevkifatText"] = ratioText;
    }
    if (item.vatExemptCode()) {
        // The invoice type from the schema selects the title: one for Istisna, one for
        // IhracatKayitli, and the ozel matrah title for any other type, including none.
        const auto type = m_type;
        const char *title = type == api::InvoiceTypes::Istisna ? "product_and_services_istisna"
            : type == api::InvoiceTypes::IhracatKayitli        ? "product_and_services_ihrac"
                                                               : "product_and_services_ozel_matrah";
        QString reasonText;
        for (const auto &reason : m_services.exempts.allTaxEtemptReasonsList())
            if (reason.code() == item.vatExemptCode())
                reasonText = textOr(reason.code()) + QStringLiteral(" - ") + textOr(reason.name());
        card["exemptTitle"] = invoiceSchemaInvoiceTranslated(title);
        card["exemptText"] = reasonText;
    }
    return card;
}

} // namespace brantel
