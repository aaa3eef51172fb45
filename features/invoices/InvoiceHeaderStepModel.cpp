/*
 * Connects the header step of the outgoing invoice form to a draft shared with other view models.
 * The text, visibility and list getters turn the draft, the receiver and the stores into what the
 * page displays. The index-based pick methods take a row of one of those lists, write the choice
 * into the draft and mirror its text into the shared form. Changes come back through the signals
 * joined in the constructor, which emit changed and reload the typed fields. Picking a scenario
 * also starts an asynchronous load of its types, so the type may change after the pick has
 * returned.
 */
#include "features/invoices/InvoiceHeaderStepModel.h"

#include "api/records/framework/CurrencyModel.h"
#include "api/records/framework/CurrencyRateModel.h"
#include "api/records/invoice/InvoiceChargeDocRefCreateDto.h"
#include "api/records/invoice/InvoiceSgkDocRefCreateDto.h"
#include "features/company/AppSettingsPageModel.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/OutgoingInvoiceReceiverViewModel.h"
#include "features/invoices/OutgoingInvoiceSgkDocRefViewModel.h"
#include "features/invoices/OutgoingInvoiceViewModel.h"
#include "features/invoices/ReceiverRules.h"
#include "features/stock/WarehouseViewModel.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/FormField.h"
#include "ui_kit/forms/Validators.h"

#include <QPointer>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace brantel {

namespace {

// Keeps null and empty apart: a null QString clears the draft's value, while an empty but non-null
// one is stored as "".
std::optional<std::string> typedText(const QString &text)
{
    return text.isNull() ? std::nullopt : std::optional(text.toStdString());
}

using api::InvoiceEArchiveSendingTypes;
using api::SgkDocRefTypes;

// The order here is the order of the rows offered, and pickEArchiveSendingType uses the row index
// directly on this array. Reordering it moves both together; changing its length also means
// changing the bound of 3 in that method.
const InvoiceEArchiveSendingTypes sendingTypes[]
    = {InvoiceEArchiveSendingTypes::Electronic, InvoiceEArchiveSendingTypes::Paper,
       InvoiceEArchiveSendingTypes::Portal};
// Row order of the document type list, and the index base for pickSgkDocType. sgkTypeText pairs it
// by position with its own array of codes, so an entry added, removed or moved here needs the same
// change there, as well as in the two bounds of 7.
const SgkDocRefTypes sgkTypes[]
    = {SgkDocRefTypes::Pharmacy, SgkDocRefTypes::Hospital,     SgkDocRefTypes::Optic,
       SgkDocRefTypes::Medical,  SgkDocRefTypes::Subscription, SgkDocRefTypes::GoodsAndServices,
       SgkDocRefTypes::Other};

QString tr(const char *key)
{
    return KitLocale::translate(QString::fromLatin1(key));
}

QString sendingTypeText(std::optional<InvoiceEArchiveSendingTypes> type)
{
    if (type == InvoiceEArchiveSendingTypes::Electronic)
        return tr("electronic");
    if (type == InvoiceEArchiveSendingTypes::Paper)
        return tr("paper");
    return QString();
}

QString sgkTypeText(std::optional<SgkDocRefTypes> type)
{
    if (!type)
        return QString();
    // Parallel to sgkTypes: Optic sits at index 2 there, so it is translated from codes[2],
    // "OPTIK". A mismatch in order would compile and show the wrong label.
    static const char *codes[]
        = {"ECZANE", "HASTANE", "OPTIK", "MEDIKAL", "ABONELIK", "MALVEHIZMET", "OTHER"};
    for (int i = 0; i < 7; ++i)
        if (sgkTypes[i] == *type)
            return tr(codes[i]);
    return QString();
}

QString scenarioText(std::optional<api::InvoiceScenarios> scenario)
{
    return scenario ? KitLocale::translate(invoiceScenarioProfileCode(enumText(scenario)))
                    : QString();
}

QString typeText(std::optional<api::InvoiceTypes> type)
{
    return type ? KitLocale::translate(invoiceTypeCode(*type)) : QString();
}

QString templateText(const api::CompanyDocNoTemplateDto &docNoTemplate)
{
    return textOr(docNoTemplate.name()) + QStringLiteral(" - ")
        + textOr(docNoTemplate.docNoPrefix());
}

QString currencyText(const api::CurrencyModel &currency)
{
    return textOr(currency.code()) + QStringLiteral(" - ") + textOr(currency.name());
}

QString rateText(std::optional<double> rate)
{
    AmountFormat format;
    format.decimalDigits = 4;
    return rate ? formatAmount(*rate, format) : QStringLiteral("1,0000");
}

// Returns a copy, so the chosen record stays valid even if the store replaces its list afterwards.
// An index outside the list, such as the -1 of an empty selection, gives nullopt, which callers
// treat as nothing picked.
template<class T> std::optional<T> at(const api::List<T> &list, int index)
{
    if (index < 0 || index >= int(list.size()))
        return std::nullopt;
    return *std::next(list.begin(), index);
}

// Treats the value as a real instant and shifts it to the device's time zone, dropping anything
// below a millisecond. The draft's issue date must not go through here, since it holds a
// wall-clock reading; issueDateValue handles that one.
QDateTime localOf(const api::DateTime &instant)
{
    return QDateTime::fromMSecsSinceEpoch(instant.microsecondsSinceEpoch() / 1000).toLocalTime();
}

} // namespace

InvoiceHeaderStepModel::InvoiceHeaderStepModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    OutgoingInvoiceViewModel *outgoing = &m_services.outgoing;
    // The loop works because these three signals have the same member pointer type. The builder is
    // edited in place through plain setters, so the page follows it through
    // outgoingInvoiceDraftBuilderChanged or an explicit touch.
    for (auto signal : {&OutgoingInvoiceViewModel::outgoingInvoiceDraftBuilderChanged,
                        &OutgoingInvoiceViewModel::selectedWarehouseChanged,
                        &OutgoingInvoiceViewModel::selectedDocNoTemplateChanged})
        connect(outgoing, signal, this, &InvoiceHeaderStepModel::touch);
    connect(&m_services.invoices, &InvoiceStore::validScenariosForActChanged, this,
            &InvoiceHeaderStepModel::touch);
    connect(&m_services.invoices, &InvoiceStore::validTypesForScenarioChanged, this,
            &InvoiceHeaderStepModel::touch);
    connect(&m_services.receiver, &OutgoingInvoiceReceiverViewModel::selectedActChanged, this,
            &InvoiceHeaderStepModel::touch);
    connect(&m_services.receiver, &OutgoingInvoiceReceiverViewModel::gibUserInfoChanged, this,
            &InvoiceHeaderStepModel::touch);
    connect(&m_services.receiver, &OutgoingInvoiceReceiverViewModel::gibUserChanged, this,
            &InvoiceHeaderStepModel::touch);
    // Second connection to the same signal, made after the one to touch. Qt calls slots in the
    // order they were connected, so changed goes out before the typed fields are loaded again.
    connect(outgoing, &OutgoingInvoiceViewModel::outgoingInvoiceDraftBuilderChanged, this,
            &InvoiceHeaderStepModel::reloadForm);
    // Each typed field goes into the draft as it changes; the draft's other fields stay.
    const auto draft = [this]() -> api::OutgoingInvoiceCreateDtoBuilder * {
        // Null while reloadForm runs, so the handlers below skip their write. Without this,
        // filling the form would send its change signals straight back into the draft it is being
        // filled from. The builder is fetched anew on each signal rather than kept.
        return m_loadingForm ? nullptr : &m_services.outgoing.outgoingInvoiceDraftBuilder();
    };
    connect(&m_form, &forms::OutgoingInvoiceHeaderForm::descriptionChanged, this, [this, draft] {
        if (auto *builder = draft())
            builder->setDescription(typedText(m_form.description()));
    });
    connect(&m_form, &forms::OutgoingInvoiceHeaderForm::payeeIbanChanged, this, [this, draft] {
        if (auto *builder = draft())
            builder->setPayeeIban(typedText(m_form.payeeIban()));
    });
    connect(&m_form, &forms::OutgoingInvoiceHeaderForm::payeeVknTcknChanged, this, [this, draft] {
        if (auto *builder = draft())
            builder->setPayeeVknTckn(typedText(m_form.payeeVknTckn()));
    });
    // Fills the typed fields once at the start, as the draft may already hold values before any
    // signal arrives. It comes after the handlers are connected, so it relies on the loading flag
    // as later reloads do.
    reloadForm();
}

void InvoiceHeaderStepModel::touch()
{
    emit changed();
}

// The flag must span the whole load, because the form's change signals arrive during it.
void InvoiceHeaderStepModel::reloadForm()
{
    m_loadingForm = true;
    m_form.load(m_services.outgoing.outgoingInvoiceDraftBuilder());
    m_loadingForm = false;
}

// Emits the view model's own signal rather than this model's, so other listeners of the draft hear
// of the change too. Here it results in both touch and reloadForm, so the typed fields are read
// from the draft again; methods that need only a repaint of this page call touch instead.
void InvoiceHeaderStepModel::draftChanged()
{
    // The reference and delivery sections show or hide by the draft's scenario and type; the
    // model itself follows through its connection.
    emit m_services.outgoing.outgoingInvoiceDraftBuilderChanged();
}

// Updates only the shared form's copy of a field, by name; the draft is not written here. Callers
// set the draft separately, and the names have to match those the page's fields use, which are
// also the keys of texts().
void InvoiceHeaderStepModel::setField(const QString &name, const QVariant &value)
{
    m_services.outgoing.invoiceForm()->setFieldValue(name, value);
}

QVariantMap InvoiceHeaderStepModel::texts() const
{
    api::OutgoingInvoiceCreateDtoBuilder &draft = m_services.outgoing.outgoingInvoiceDraftBuilder();
    QVariantMap texts;
    texts["invoice_issue_date"]
        = draft.issueDate() ? wallClockDateTimeText(*draft.issueDate()) : QString();
    const auto &warehouse = m_services.outgoing.selectedWarehouse();
    texts["product_and_services_warehouse"] = warehouse ? textOr(warehouse->name()) : QString();
    QString currency;
    for (const auto &candidate : m_services.definitions.currencies())
        if (candidate.id() == draft.currencyId())
            currency = currencyText(candidate);
    texts["invoice_currency"] = currency;
    texts["invoice_currex"] = rateText(draft.currencyExchangeRate());
    texts["invoice_scenarios"] = scenarioText(draft.scenario());
    // A receiver with this tax number shows the Sgk type whatever type the draft holds. Only the
    // displayed text is affected: the draft's type stays as it is, and shown() still decides on
    // the sgk section from the draft.
    const auto &act = m_services.receiver.receiverActBuilder().vknTckn();
    texts["invoice_type"] = act == std::string(sgkReceiverTaxNumber)
        ? typeText(api::InvoiceTypes::Sgk)
        : typeText(draft.type());
    QString docNoTemplate;
    for (const auto &candidate : m_services.definitions.companyDocNoTemplatesBasedOnAct())
        if (candidate.id() && candidate.id() == draft.templateId())
            docNoTemplate = templateText(candidate);
    texts["invoice_doc_no_template"] = docNoTemplate;
    texts["invoice_earchive_sending_type"] = sendingTypeText(draft.eArchiveSendingType());
    // The reference view model's type wins, and the draft's own reference fills in when that one
    // has none. pickSgkDocType writes both to keep them in step.
    const auto &sgkType = m_services.sgk.sgkDocRefBuilder().type();
    texts["invoice_sgk_doc_type"] = sgkTypeText(sgkType ? sgkType : draft.sgkDocRef().type());
    return texts;
}

QVariantMap InvoiceHeaderStepModel::shown() const
{
    api::OutgoingInvoiceCreateDtoBuilder &draft = m_services.outgoing.outgoingInvoiceDraftBuilder();
    const auto &company = m_services.companies.currentCompany();
    const auto mainCurrency = company ? company->mainCurrencyId() : std::nullopt;
    const OutgoingInvoiceReceiverViewModel &receiver = m_services.receiver;
    QVariantMap shown;
    // The rate field needs a main currency of id 949 and a different currency in the draft. With
    // no company loaded mainCurrency is empty, which never equals 949, so the field stays hidden.
    shown["currencyRate"] = mainCurrency == 949 && draft.currencyId() != mainCurrency;
    shown["eArchive"] = draft.scenario() == api::InvoiceScenarios::EArsiv;
    shown["sgk"] = draft.type() == api::InvoiceTypes::Sgk;
    shown["payee"] = draft.scenario() == api::InvoiceScenarios::Kamu;
    shown["badge"] = m_services.companies.hasInvoiceProviderRegistration() || receiver.isGibUser();
    // A text supplied by the receiver takes precedence and is shown as "info". Only when it is
    // absent or empty does the badge fall back to one of two fixed texts, chosen by whether the
    // receiver is a registered user.
    QString badge = receiver.gibUserInfo().value_or(QString());
    QString badgeKind = QStringLiteral("info");
    if (badge.isEmpty()) {
        badge = receiver.isGibUser() ? tr("selected_act_is_e_invoice")
                                     : tr("selected_act_is_e_archive");
        badgeKind = receiver.isGibUser() ? QStringLiteral("invoice") : QStringLiteral("archive");
    }
    shown["badgeText"] = badge;
    shown["badgeKind"] = badgeKind;
    const auto minDate = m_services.outgoing.minAllowedInvoiceDate();
    const auto &chosen = m_services.outgoing.selectedDocNoTemplate();
    shown["minDate"] = minDate.has_value();
    // The sentence names the template, so it needs one to be selected. For a template named Main
    // with prefix ABC, @TEMPLATE becomes "(Main - ABC)", and @DATE becomes the limit in local
    // time, such as 05/03/2024 14:30.
    if (minDate && chosen)
        shown["minDateText"]
            = tr("min_allowed_invoice_date")
                  .replace(QStringLiteral("@TEMPLATE"),
                           u'(' + textOr(chosen->name()) + QStringLiteral(" - ")
                               + textOr(chosen->docNoPrefix()) + u')')
                  .replace(QStringLiteral("@DATE"),
                           localOf(*minDate).toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    return shown;
}

// One text per warehouse, in list order and without skipping any, because pickWarehouse applies
// the row index to the same list. The other list getters keep the same bond with their pick
// methods, so filtering or sorting in one place only would select the wrong record.
QStringList InvoiceHeaderStepModel::warehouseTexts() const
{
    QStringList texts;
    for (const auto &warehouse : m_services.warehouses.warehouseList())
        texts.append(textOr(warehouse.name()));
    return texts;
}

QStringList InvoiceHeaderStepModel::currencyTexts() const
{
    QStringList texts;
    for (const auto &currency : m_services.definitions.currencies())
        texts.append(currencyText(currency));
    return texts;
}

QStringList InvoiceHeaderStepModel::scenarioTexts() const
{
    QStringList texts;
    for (const auto scenario : m_services.invoices.validScenariosForAct())
        texts.append(scenarioText(scenario));
    return texts;
}

QStringList InvoiceHeaderStepModel::typeTexts() const
{
    QStringList texts;
    for (const auto type : m_services.invoices.validTypesForScenario())
        texts.append(typeText(type));
    return texts;
}

QStringList InvoiceHeaderStepModel::templateTexts() const
{
    // The same test picks the list in pickDocNoTemplate. If the two ever differed, a row shown
    // from one list would be looked up in the other.
    const bool paper = m_services.outgoing.outgoingInvoiceDraftBuilder().scenario()
        == api::InvoiceScenarios::Paper;
    QStringList texts;
    for (const auto &candidate : paper ? m_services.definitions.companyPaperDocNoTemplates()
                                       : m_services.definitions.companyDocNoTemplatesBasedOnAct())
        texts.append(templateText(candidate));
    return texts;
}

QStringList InvoiceHeaderStepModel::eArchiveSendingTypeTexts() const
{
    QStringList texts;
    for (const auto type : sendingTypes)
        texts.append(sendingTypeText(type));
    return texts;
}

QStringList InvoiceHeaderStepModel::sgkDocTypeTexts() const
{
    QStringList texts;
    for (const auto type : sgkTypes)
        texts.append(sgkTypeText(type));
    return texts;
}

// The lower limit of the date picker: the minimum the view model gives, when there is one,
// otherwise midnight on 1 January two years back. On any day of 2024 that fallback is 1 January
// 2022, 00:00.
QDateTime InvoiceHeaderStepModel::earliestIssueDate() const
{
    if (const auto minDate = m_services.outgoing.minAllowedInvoiceDate())
        return localOf(*minDate);
    const QDate today = QDate::currentDate();
    return QDateTime(QDate(today.year() - 2, 1, 1), QTime(0, 0));
}

QDateTime InvoiceHeaderStepModel::issueDateValue() const
{
    // The draft holds the wall-clock reading marked UTC; the picker shows that reading.
    const auto &issueDate = m_services.outgoing.outgoingInvoiceDraftBuilder().issueDate();
    if (!issueDate)
        return QDateTime::currentDateTime();
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(issueDate->microsecondsSinceEpoch() / 1000,
                                                         QTimeZone::utc());
    // Rebuilds the same date and clock time as local time instead of converting. A draft value of
    // 14:30 UTC is shown as 14:30; in a zone three hours ahead, toLocalTime would have shown
    // 17:30.
    return QDateTime(utc.date(), utc.time());
}

void InvoiceHeaderStepModel::pickIssueDate(const QDateTime &local)
{
    // Kept inside the picker's range even when a caller hands more.
    QDateTime picked = std::clamp(local, earliestIssueDate(), QDateTime::currentDateTime());
    const api::DateTime issueDate = apiDate(picked);
    m_services.outgoing.outgoingInvoiceDraftBuilder().setIssueDate(issueDate);
    setField(QStringLiteral("invoice_issue_date"), wallClockDateTimeText(issueDate));
    QPointer<InvoiceHeaderStepModel> self(this);
    // The lambda captures nothing and receives the pointer as a parameter, because a coroutine's
    // parameters are copied into its frame while captures would vanish with the temporary lambda.
    // The model may be destroyed during the check, so the pointer is tested again before touch.
    runAction(m_services.messages, [](QPointer<InvoiceHeaderStepModel> self) -> QCoro::Task<> {
        co_await self->m_services.receiver.checkReceiverRegistrationDate(false);
        if (self)
            self->touch();
    }(self));
    // Repaints with the new date at once, without waiting for the registration check, which
    // triggers its own repaint when it ends.
    touch();
}

void InvoiceHeaderStepModel::pickWarehouse(int index)
{
    const auto &list = m_services.warehouses.warehouseList();
    if (index < 0 || index >= list.size())
        return;
    // No touch is needed here, since the constructor already follows selectedWarehouseChanged.
    m_services.outgoing.setSelectedWarehouse(list.at(index));
    setField(QStringLiteral("product_and_services_warehouse"), textOr(list.at(index).name()));
}

void InvoiceHeaderStepModel::pickCurrency(int index)
{
    const auto currency = at(m_services.definitions.currencies(), index);
    if (!currency)
        return;
    api::OutgoingInvoiceCreateDtoBuilder &draft = m_services.outgoing.outgoingInvoiceDraftBuilder();
    draft.setCurrencyId(currency->id());
    setField(QStringLiteral("invoice_currency"), currencyText(*currency));
    const auto &company = m_services.companies.currentCompany();
    // The company's main currency always has rate 1.0 and needs no lookup. For another currency
    // the forex selling rate of the first entry with its id is taken, so an entry of 32.5 puts
    // 32.5 into the draft. The draft's currency must be set before this, as the search compares
    // against it.
    if (company && currency->id() == company->mainCurrencyId()) {
        draft.setCurrencyExchangeRate(1.0);
    } else {
        std::optional<double> rate;
        for (const auto &entry : m_services.definitions.currencyRates())
            if (entry.currencyId() == draft.currencyId()) {
                rate = entry.forexSelling();
                break;
            }
        draft.setCurrencyExchangeRate(rate);
    }
    setField(QStringLiteral("invoice_currex"), rateText(draft.currencyExchangeRate()));
    touch();
}

// Takes the rate as it is typed. Neither the form field nor changed is touched here, so nothing
// rewrites the text under the user's cursor.
void InvoiceHeaderStepModel::typeCurrencyRate(const QString &text)
{
    // Unreadable text leaves no rate; the field's check then says so.
    m_services.outgoing.outgoingInvoiceDraftBuilder().setCurrencyExchangeRate(
        text.isEmpty() ? std::nullopt : tryParseAmount(text));
}

// Hands the page a validator that refuses a missing, unreadable, infinite, zero or negative rate:
// 0.5 passes, while 0 and -1 do not. The message is translated when the rule is built, so a rule
// made before a language change keeps the old wording.
QVariant InvoiceHeaderStepModel::currencyRateRule() const
{
    const QString refused = KitLocale::translate(QStringLiteral("invalid_currency_rate"));
    const FieldValidator aboveZero = [refused](const QVariant &value) -> std::optional<QString> {
        const std::optional<double> rate = tryParseAmount(value.toString().trimmed());
        if (!rate || !std::isfinite(*rate) || *rate <= 0)
            return refused;
        return std::nullopt;
    };
    return QVariant::fromValue(composeValidators({rules::required(), aboveZero}));
}

// Clears the item form's fields first and then sets up its starting state; the other way round,
// the clearing would wipe what initItemForm had just filled in.
void InvoiceHeaderStepModel::resetItemForm()
{
    m_services.items.productAndServicesFormModel()->clearFields();
    m_services.items.initItemForm();
}

// Loads the types for the draft's scenario and selects the first one. Saved references of the
// previous type are dropped and the item form starts over, so a half-entered item is lost.
QCoro::Task<> InvoiceHeaderStepModel::reloadTypesForScenario()
{
    QPointer<InvoiceHeaderStepModel> self(this);
    api::OutgoingInvoiceCreateDtoBuilder &draft = m_services.outgoing.outgoingInvoiceDraftBuilder();
    co_await m_services.invoices.getInvoiceTypesBasedOnScenario(draft.scenario());
    // The page may have closed during the request; no member may be used before this test.
    if (!self)
        co_return;
    const auto &types = m_services.invoices.validTypesForScenario();
    // With no types to choose from, the draft keeps its type and references and the item form
    // stays untouched.
    if (types.empty())
        co_return;
    resetItemForm();
    draft.setType(types.front());
    setField(QStringLiteral("invoice_type"), typeText(types.front()));
    draft.setSgkDocRef(std::nullopt).setChargeDocRef(std::nullopt);
    draftChanged();
}

// Paper invoices take the first template of the paper list, others the store's default for the
// receiver. If there is none, the previous selection stays in the draft, the view model and the
// form. It reads the scenario from the draft, so that must be set beforehand.
void InvoiceHeaderStepModel::selectDefaultDocNoTemplate()
{
    api::OutgoingInvoiceCreateDtoBuilder &draft = m_services.outgoing.outgoingInvoiceDraftBuilder();
    std::optional<api::CompanyDocNoTemplateDto> chosen;
    if (draft.scenario() == api::InvoiceScenarios::Paper) {
        const auto &paper = m_services.definitions.companyPaperDocNoTemplates();
        if (!paper.empty())
            chosen = *paper.begin();
    } else {
        chosen = m_services.definitions.defaultCompanyDocNoTemplateForAct();
    }
    if (!chosen)
        return;
    m_services.outgoing.setSelectedDocNoTemplate(chosen);
    draft.setTemplateId(chosen->id());
    setField(QStringLiteral("invoice_doc_no_template"), templateText(*chosen));
}

void InvoiceHeaderStepModel::pickScenario(int index)
{
    const auto &scenarios = m_services.invoices.validScenariosForAct();
    if (index < 0 || index >= int(scenarios.size()))
        return;
    // The scenario goes into the draft first, since both the type reload and the default template
    // below depend on it. Its text is also taken before the reload starts, while the list behind
    // the reference is still the one the index was chosen from.
    m_services.outgoing.outgoingInvoiceDraftBuilder().setScenario(scenarios[index]);
    setField(QStringLiteral("invoice_scenarios"), scenarioText(scenarios[index]));
    runAction(m_services.messages, reloadTypesForScenario());
    selectDefaultDocNoTemplate();
    // Announces the new scenario right away; reloadTypesForScenario announces again once the type
    // has been replaced.
    draftChanged();
}

void InvoiceHeaderStepModel::pickInvoiceType(int index)
{
    const auto &types = m_services.invoices.validTypesForScenario();
    if (index < 0 || index >= int(types.size()))
        return;
    // Changing the type starts the item form over, even when the same type is picked again.
    resetItemForm();
    m_services.outgoing.outgoingInvoiceDraftBuilder().setType(types[index]);
    setField(QStringLiteral("invoice_type"), typeText(types[index]));
    draftChanged();
}

void InvoiceHeaderStepModel::pickDocNoTemplate(int index)
{
    api::OutgoingInvoiceCreateDtoBuilder &draft = m_services.outgoing.outgoingInvoiceDraftBuilder();
    const auto chosen = at(draft.scenario() == api::InvoiceScenarios::Paper
                               ? m_services.definitions.companyPaperDocNoTemplates()
                               : m_services.definitions.companyDocNoTemplatesBasedOnAct(),
                           index);
    if (!chosen)
        return;
    m_services.outgoing.setSelectedDocNoTemplate(chosen);
    draft.setTemplateId(chosen->id());
    setField(QStringLiteral("invoice_doc_no_template"), templateText(*chosen));
    // A template can push the issue date forward: when raisedIssueDate returns a value, based on
    // the current date and the template's last document, it replaces the draft's date and the
    // field follows. No value leaves the date as chosen.
    if (const auto raised = raisedIssueDate(draft.issueDate(), chosen->relatedLastDocDate())) {
        draft.setIssueDate(raised);
        setField(QStringLiteral("invoice_issue_date"), wallClockDateTimeText(*raised));
    }
    touch();
}

void InvoiceHeaderStepModel::pickEArchiveSendingType(int index)
{
    if (index < 0 || index >= 3)
        return;
    m_services.outgoing.outgoingInvoiceDraftBuilder().setEArchiveSendingType(sendingTypes[index]);
    setField(QStringLiteral("invoice_earchive_sending_type"), sendingTypeText(sendingTypes[index]));
}

void InvoiceHeaderStepModel::pickSgkDocType(int index)
{
    if (index < 0 || index >= 7)
        return;
    // Both builders get the type, because texts() prefers the reference view model's value over
    // the draft's. Setting the draft alone could leave the earlier type on display.
    m_services.outgoing.outgoingInvoiceDraftBuilder().sgkDocRef().setType(sgkTypes[index]);
    m_services.sgk.sgkDocRefBuilder().setType(sgkTypes[index]);
    setField(QStringLiteral("invoice_sgk_doc_type"), sgkTypeText(sgkTypes[index]));
    m_services.outgoing.invoiceForm()->clearFields();
    draftChanged();
}

// Accepts an IBAN from outside the typed field. The draft is reached indirectly, through the
// payeeIbanChanged handler connected in the constructor; the second call then updates the shared
// form's field, which that handler does not do.
void InvoiceHeaderStepModel::takePayeeIban(const QString &iban)
{
    m_form.setPayeeIban(iban);
    setField(QStringLiteral("payee_iban"), iban);
}

} // namespace brantel
