/*
 * Serves the header step by reading the draft and the stores afresh on each call, so no text or
 * option list is cached here and a change elsewhere only needs the one changed() signal. Picks
 * arrive as row indexes, are checked against the list as it stands at that moment and are written
 * into the draft, whose own signals then refresh the texts. The option texts and the matching pick
 * must therefore walk the same list in the same order. Typed fields run both ways: each form edit
 * goes into the draft, and a replaced draft is loaded back into the form under a flag that stops
 * the echo.
 */
#include "features/invoices/outgoing/InvoiceHeaderStepModel.h"

#include "api/records/framework/CurrencyModel.h"
#include "api/records/framework/CurrencyRateModel.h"
#include "api/records/invoice/InvoiceChargeDocRefCreateDto.h"
#include "api/records/invoice/InvoiceSgkDocRefCreateDto.h"
#include "features/company/AppSettingsPageModel.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/outgoing/OutgoingInvoiceDraft.h"
#include "features/invoices/outgoing/OutgoingInvoiceSgkDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "features/invoices/outgoing/ReceiverRules.h"
#include "features/stock/WarehouseViewModel.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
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

// Only a null string becomes no value. An empty but non-null string is kept as empty text, so a
// cleared field and one never set can differ in the draft.
std::optional<std::string> typedText(const QString &text)
{
    return text.isNull() ? std::nullopt : std::optional(text.toStdString());
}

using api::InvoiceEArchiveSendingTypes;
using api::SgkDocRefTypes;

// The order here is the order of the rows offered, and pickEArchiveSendingType indexes straight
// into it, with the length 3 written out there as its bound.
const InvoiceEArchiveSendingTypes sendingTypes[]
    = {InvoiceEArchiveSendingTypes::Electronic, InvoiceEArchiveSendingTypes::Paper,
       InvoiceEArchiveSendingTypes::Portal};
// The position ties three places together: the codes in sgkTypeLabel, the rows of sgkDocTypeTexts
// and the index taken by pickSgkDocType. A new type has to be added at the same place in the
// codes, and the written-out 7 raised in both functions.
const SgkDocRefTypes sgkTypes[]
    = {SgkDocRefTypes::Pharmacy, SgkDocRefTypes::Hospital,     SgkDocRefTypes::Optic,
       SgkDocRefTypes::Medical,  SgkDocRefTypes::Subscription, SgkDocRefTypes::GoodsAndServices,
       SgkDocRefTypes::Other};

QString tr(const char *key)
{
    return KitLocale::translate(QString::fromLatin1(key));
}

// Portal has no label and gives the empty text, as a missing type does. Its row still exists in
// the options, so the indexes keep matching sendingTypes.
QString sendingTypeLabel(std::optional<InvoiceEArchiveSendingTypes> type)
{
    if (type == InvoiceEArchiveSendingTypes::Electronic)
        return tr("electronic");
    if (type == InvoiceEArchiveSendingTypes::Paper)
        return tr("paper");
    return QString();
}

QString sgkTypeLabel(std::optional<SgkDocRefTypes> type)
{
    if (!type)
        return QString();
    // Paired with sgkTypes by position: Pharmacy at 0 takes the first code, Other at 6 the last.
    static const char *codes[]
        = {"ECZANE", "HASTANE", "OPTIK", "MEDIKAL", "ABONELIK", "MALVEHIZMET", "OTHER"};
    for (int i = 0; i < 7; ++i)
        if (sgkTypes[i] == *type)
            return tr(codes[i]);
    return QString();
}

QString scenarioLabel(std::optional<api::InvoiceScenarios> scenario)
{
    return scenario ? KitLocale::translate(invoiceScenarioProfileCode(enumText(scenario)))
                    : QString();
}

QString typeLabel(std::optional<api::InvoiceTypes> type)
{
    return type ? KitLocale::translate(invoiceTypeCode(*type)) : QString();
}

QString templateLabel(const api::CompanyDocNoTemplateDto &docNoTemplate)
{
    return textOr(docNoTemplate.name()) + QStringLiteral(" - ")
        + textOr(docNoTemplate.docNoPrefix());
}

QString currencyLabel(const api::CurrencyModel &currency)
{
    return textOr(currency.code()) + QStringLiteral(" - ") + textOr(currency.name());
}

// pickCurrency parses this label back into a number, so the format and the fixed text for a
// missing rate must both stay readable to tryParseAmount.
QString rateLabel(std::optional<double> rate)
{
    AmountFormat format;
    format.decimalDigits = 4;
    return rate ? formatAmount(*rate, format) : QStringLiteral("1,0000");
}

// Gives a copy of the entry, so the caller's value holds even if the list is reloaded afterwards.
// An index of -1 or one past the end gives nothing, which the picks take as no choice.
template<class T> std::optional<T> invoiceHeaderStepAt(const api::List<T> &list, int index)
{
    if (index < 0 || index >= int(list.size()))
        return std::nullopt;
    return *std::next(list.begin(), index);
}

} // namespace

InvoiceHeaderStepModel::InvoiceHeaderStepModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    // These signals carry no data that is used here: each one only says that some text may have
    // changed, and touch() has them all read again.
    OutgoingInvoiceViewModel *outgoing = &m_services.outgoing;
    for (auto signal : {&OutgoingInvoiceViewModel::outgoingInvoiceDraftBuilderChanged,
                        &OutgoingInvoiceViewModel::selectedWarehouseChanged,
                        &OutgoingInvoiceViewModel::selectedDocNoTemplateChanged})
        connect(outgoing, signal, this, &InvoiceHeaderStepModel::touch);
    connect(&m_services.invoices, &InvoiceStore::validScenariosForActChanged, this,
            &InvoiceHeaderStepModel::touch);
    connect(&m_services.invoices, &InvoiceStore::validTypesForScenarioChanged, this,
            &InvoiceHeaderStepModel::touch);
    connect(&outgoing->draft(), &OutgoingInvoiceDraft::receiverChanged, this,
            &InvoiceHeaderStepModel::touch);
    connect(&outgoing->draft(), &OutgoingInvoiceDraft::headerChanged, this,
            &InvoiceHeaderStepModel::touch);
    // The SGK type's text follows the reference, whichever step chose the type.
    connect(&outgoing->draft(), &OutgoingInvoiceDraft::docRefsChanged, this,
            &InvoiceHeaderStepModel::touch);
    // draftChanged() sends this same signal, so a scenario or type pick reloads the form too.
    // Nothing typed is lost by that, because the connections below have already put each edit into
    // the draft.
    connect(outgoing, &OutgoingInvoiceViewModel::outgoingInvoiceDraftBuilderChanged, this,
            &InvoiceHeaderStepModel::reloadForm);
    // Each typed field goes into the draft as it changes; the draft's other fields stay.
    connect(&m_form, &forms::OutgoingInvoiceHeaderForm::descriptionChanged, this, [this] {
        if (!m_loadingForm)
            draft().setDescription(typedText(m_form.description()));
    });
    connect(&m_form, &forms::OutgoingInvoiceHeaderForm::payeeIbanChanged, this, [this] {
        if (!m_loadingForm)
            draft().setPayeeIban(typedText(m_form.payeeIban()));
    });
    connect(&m_form, &forms::OutgoingInvoiceHeaderForm::payeeVknTcknChanged, this, [this] {
        if (!m_loadingForm)
            draft().setPayeeVknTckn(typedText(m_form.payeeVknTckn()));
    });
    // The draft may hold values before its first signal reaches this model, so the form is filled
    // once by hand.
    reloadForm();
}

void InvoiceHeaderStepModel::touch()
{
    emit changed();
}

// Loading sets the form's fields, and their change signals would run the writers connected in the
// constructor. The flag covers the whole load, so that a field being filled from the draft is not
// written back into it as if the user had typed it.
void InvoiceHeaderStepModel::reloadForm()
{
    m_loadingForm = true;
    m_form.load(m_services.outgoing.outgoingInvoiceDraftBuilder());
    m_loadingForm = false;
}

// Sends the outgoing view model's signal on its behalf. Besides touch() and reloadForm() here, it
// reaches the other listeners, such as the charge reference, whose visibility hangs on the
// scenario and type. It must come after the draft has been written, as listeners read the draft at
// once.
void InvoiceHeaderStepModel::draftChanged()
{
    // The reference and delivery sections show or hide by the draft's scenario and type; the
    // model itself follows through its connection.
    emit m_services.outgoing.outgoingInvoiceDraftBuilderChanged();
}

// Const concerns this model only; the draft handed out can be changed. The constructor's
// connections are tied to the object returned at that time, so they work as long as the view model
// keeps the same draft object and changes its content.
OutgoingInvoiceDraft &InvoiceHeaderStepModel::draft() const
{
    return m_services.outgoing.draft();
}

QString InvoiceHeaderStepModel::issueDateText() const
{
    const auto &issueDate = draft().builder().issueDate();
    return issueDate ? wallClockDateTimeText(*issueDate) : QString();
}

QString InvoiceHeaderStepModel::warehouseText() const
{
    const auto &warehouse = m_services.outgoing.selectedWarehouse();
    return warehouse ? textOr(warehouse->name()) : QString();
}

// The draft holds just the id, so the label is looked up among the loaded currencies; an id that
// is not among them gives an empty text.
QString InvoiceHeaderStepModel::currencyText() const
{
    const auto id = draft().builder().currencyId();
    for (const auto &candidate : m_services.definitions.currencies())
        if (candidate.id() == id)
            return currencyLabel(candidate);
    return QString();
}

QString InvoiceHeaderStepModel::rateText() const
{
    return rateLabel(draft().builder().currencyExchangeRate());
}

int InvoiceHeaderStepModel::currencyId() const
{
    const auto id = draft().builder().currencyId();
    return id ? static_cast<int>(*id) : -1;
}

QString InvoiceHeaderStepModel::scenarioText() const
{
    return scenarioLabel(draft().builder().scenario());
}

// A receiver with the SGK tax number is shown with the SGK type whatever type the draft holds.
// This affects the text alone: showsSgk() goes by the draft's own type.
QString InvoiceHeaderStepModel::typeText() const
{
    return draft().receiverTaxNumber() == std::string(sgkReceiverTaxNumber)
        ? typeLabel(api::InvoiceTypes::Sgk)
        : typeLabel(draft().builder().type());
}

QString InvoiceHeaderStepModel::docNoTemplateText() const
{
    // The chosen template shows even when it is not among the act's (the e-archive one the
    // receiver's registration date calls for); an opened invoice names its template by id.
    const auto &id = draft().builder().templateId();
    if (!id)
        return QString();
    // The selected template counts only while its id is the draft's. If the draft names another
    // one, the lists below are searched instead, the act's first and then the paper ones, whatever
    // the scenario.
    const auto &chosen = m_services.outgoing.selectedDocNoTemplate();
    if (chosen && chosen->id() == id)
        return templateLabel(*chosen);
    for (const auto *list : {&m_services.definitions.companyDocNoTemplatesBasedOnAct(),
                             &m_services.definitions.companyPaperDocNoTemplates()})
        for (const auto &candidate : *list)
            if (candidate.id() == id)
                return templateLabel(candidate);
    return QString();
}

QString InvoiceHeaderStepModel::eArchiveSendingTypeText() const
{
    return sendingTypeLabel(draft().builder().eArchiveSendingType());
}

// The type held by the SGK view model's builder goes first; the draft's reference is the fallback
// when that builder has none.
QString InvoiceHeaderStepModel::sgkDocTypeText() const
{
    const auto &sgkType = m_services.sgk.sgkDocRefBuilder().type();
    return sgkTypeLabel(sgkType ? sgkType : draft().builder().sgkDocRef().type());
}

// The rate matters only to a company whose main currency is 949. With main currency 949 and a
// draft in 840 the field shows; with both at 949, with another main currency, or with no company
// it does not. A draft without a currency counts as different from 949, so the field shows then as
// well.
bool InvoiceHeaderStepModel::showsCurrencyRate() const
{
    const auto &company = m_services.companies.currentCompany();
    const auto mainCurrency = company ? company->mainCurrencyId() : std::nullopt;
    return mainCurrency == 949 && draft().builder().currencyId() != mainCurrency;
}

bool InvoiceHeaderStepModel::showsEArchive() const
{
    return draft().builder().scenario() == api::InvoiceScenarios::EArsiv;
}

bool InvoiceHeaderStepModel::showsSgk() const
{
    return draft().builder().type() == api::InvoiceTypes::Sgk;
}

bool InvoiceHeaderStepModel::showsPayee() const
{
    return draft().builder().scenario() == api::InvoiceScenarios::Kamu;
}

bool InvoiceHeaderStepModel::showsBadge() const
{
    return m_services.companies.hasInvoiceProviderRegistration() || draft().receiverEInvoiceUser();
}

// A registration note replaces the usual wording. badgeKind() makes the same test in the same
// order, and the two must stay in step or the badge's text and kind would disagree.
QString InvoiceHeaderStepModel::badgeText() const
{
    if (const auto &note = draft().receiverRegistrationNote(); note && !note->isEmpty())
        return *note;
    return draft().receiverEInvoiceUser() ? tr("selected_act_is_e_invoice")
                                          : tr("selected_act_is_e_archive");
}

QString InvoiceHeaderStepModel::badgeKind() const
{
    if (const auto &note = draft().receiverRegistrationNote(); note && !note->isEmpty())
        return QStringLiteral("info");
    return draft().receiverEInvoiceUser() ? QStringLiteral("invoice") : QStringLiteral("archive");
}

bool InvoiceHeaderStepModel::showsMinDate() const
{
    return m_services.outgoing.minAllowedInvoiceDate().has_value();
}

// Needs the chosen template as well as the date, since the sentence names both. With a template
// named Web and the prefix WB, the translated text's @TEMPLATE becomes "(Web - WB)" and @DATE the
// short form of the date.
QString InvoiceHeaderStepModel::minDateText() const
{
    const auto minDate = m_services.outgoing.minAllowedInvoiceDate();
    const auto &chosen = m_services.outgoing.selectedDocNoTemplate();
    if (!minDate || !chosen)
        return QString();
    return tr("min_allowed_invoice_date")
        .replace(QStringLiteral("@TEMPLATE"),
                 u'(' + textOr(chosen->name()) + QStringLiteral(" - ")
                     + textOr(chosen->docNoPrefix()) + u')')
        .replace(QStringLiteral("@DATE"), wallClockShortText(minDate));
}

// A warehouse without a name still takes a row: skipping it would shift the rows after it, and
// pickWarehouse would select the wrong one.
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
        texts.append(currencyLabel(currency));
    return texts;
}

QStringList InvoiceHeaderStepModel::scenarioTexts() const
{
    QStringList texts;
    for (const auto scenario : m_services.invoices.validScenariosForAct())
        texts.append(scenarioLabel(scenario));
    return texts;
}

QStringList InvoiceHeaderStepModel::typeTexts() const
{
    QStringList texts;
    for (const auto type : m_services.invoices.validTypesForScenario())
        texts.append(typeLabel(type));
    return texts;
}

// The paper scenario has templates of its own. pickDocNoTemplate chooses between the two lists by
// the same test, which must stay the same for the index to mean the row shown here.
QStringList InvoiceHeaderStepModel::templateTexts() const
{
    const bool paper = m_services.outgoing.outgoingInvoiceDraftBuilder().scenario()
        == api::InvoiceScenarios::Paper;
    QStringList texts;
    for (const auto &candidate : paper ? m_services.definitions.companyPaperDocNoTemplates()
                                       : m_services.definitions.companyDocNoTemplatesBasedOnAct())
        texts.append(templateLabel(candidate));
    return texts;
}

QStringList InvoiceHeaderStepModel::eArchiveSendingTypeTexts() const
{
    QStringList texts;
    for (const auto type : sendingTypes)
        texts.append(sendingTypeLabel(type));
    return texts;
}

QStringList InvoiceHeaderStepModel::sgkDocTypeTexts() const
{
    QStringList texts;
    for (const auto type : sgkTypes)
        texts.append(sgkTypeLabel(type));
    return texts;
}

// The template's minimum date sets the limit when there is one. Otherwise it is midnight on 1
// January two years back: on any day of 2025 that is 1 January 2023.
QDateTime InvoiceHeaderStepModel::earliestIssueDate() const
{
    if (const auto minDate = m_services.outgoing.minAllowedInvoiceDate())
        return wallClockOf(*minDate);
    const QDate today = QDate::currentDate();
    return QDateTime(QDate(today.year() - 2, 1, 1), QTime(0, 0));
}

// A draft without an issue date starts the picker at the present moment; the draft itself is not
// given that date.
QDateTime InvoiceHeaderStepModel::issueDateValue() const
{
    const auto &issueDate = m_services.outgoing.outgoingInvoiceDraftBuilder().issueDate();
    return issueDate ? wallClockOf(*issueDate) : QDateTime::currentDateTime();
}

// std::clamp returns a reference to one of its arguments, and the two limits are temporaries, so
// the result has to be copied into a value in the same statement. The draft is written before
// issueDatePicked() goes out, so that a listener checking the receiver again reads the new date.
void InvoiceHeaderStepModel::pickIssueDate(const QDateTime &local)
{
    // Kept inside the picker's range even when a caller hands more.
    QDateTime picked = std::clamp(local, earliestIssueDate(), QDateTime::currentDateTime());
    draft().setIssueDate(apiDate(picked));
    emit issueDatePicked();
}

void InvoiceHeaderStepModel::pickWarehouse(int index)
{
    const auto &list = m_services.warehouses.warehouseList();
    if (index < 0 || index >= list.size())
        return;
    m_services.outgoing.setSelectedWarehouse(list.at(index));
}

// Currency and rate go into the draft in one call, so the draft does not pass through a state with
// the new currency and the old rate. A table rate of 32.12344 is formatted to four decimals and
// read back, and 32.1234 is stored.
void InvoiceHeaderStepModel::pickCurrency(int index)
{
    const auto currency = invoiceHeaderStepAt(m_services.definitions.currencies(), index);
    if (!currency)
        return;
    const auto &company = m_services.companies.currentCompany();
    std::optional<double> rate;
    // The company's own currency needs no table entry, its rate is 1. For another currency, or
    // with no current company, the first entry with its id gives the selling rate.
    if (company && currency->id() == company->mainCurrencyId()) {
        rate = 1.0;
    } else {
        for (const auto &entry : m_services.definitions.currencyRates())
            if (entry.currencyId() == currency->id()) {
                rate = entry.forexSelling();
                break;
            }
    }
    // The rate kept is the one its field shows: four decimals, 1 when none is known.
    draft().setCurrency(currency->id(), tryParseAmount(rateLabel(rate)));
}

QVariantList InvoiceHeaderStepModel::currencyRates() const
{
    return m_services.definitions.currencyRateRows();
}

void InvoiceHeaderStepModel::pickCurrencyRate(const QVariant &forexSelling)
{
    const std::optional<double> rate = forexSelling.isValid() && !forexSelling.isNull()
        ? std::optional<double>(forexSelling.toDouble())
        : std::nullopt;
    draft().setCurrencyExchangeRate(rate);
}

void InvoiceHeaderStepModel::pickInvoiceNote(const QString &note)
{
    if (note.isEmpty())
        return;
    m_services.outgoing.appendInvoiceNote(
        api::InvoiceNoteDtoBuilder().setNote(note.toStdString()).build());
    // The typed fields are in the draft already: reading it again brings the note's field along.
    reloadForm();
}

void InvoiceHeaderStepModel::typeCurrencyRate(const QString &text)
{
    // Unreadable text leaves no rate; the field's check then says so.
    draft().setCurrencyExchangeRate(text.isEmpty() ? std::nullopt : tryParseAmount(text));
}

// The validator outlives this call, so it holds its own copy of the translated message. The finite
// check is needed beside the comparison, since neither NaN nor positive infinity is caught by "<=
// 0". A value of 0 is refused, the smallest fraction above it passes.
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

QCoro::Task<> InvoiceHeaderStepModel::reloadTypesForScenario()
{
    // The model can be destroyed while the answer is awaited. The guarded pointer is tested right
    // after the wait, before any member is touched.
    QPointer<InvoiceHeaderStepModel> self(this);
    co_await m_services.invoices.getInvoiceTypesBasedOnScenario(draft().builder().scenario());
    if (!self)
        co_return;
    // With no types offered for the scenario, the draft keeps its type and its references.
    const auto &types = m_services.invoices.validTypesForScenario();
    if (types.empty())
        co_return;
    // Sent while the draft still holds the old type. The SGK and charge references belong to that
    // type, so both are dropped before the first offered type takes its place, and draftChanged()
    // announces the finished state once.
    emit typeChanging();
    draft().setSgkDocRef(std::nullopt);
    draft().setChargeDocRef(std::nullopt);
    draft().setType(types.front());
    draftChanged();
}

// Paper takes the first of the paper templates, every other scenario the store's default for the
// act. If there is none, the earlier template stays chosen. The selection and the draft's template
// id are set together, because docNoTemplateText() trusts the selection only when the two ids
// match.
void InvoiceHeaderStepModel::selectDefaultDocNoTemplate()
{
    std::optional<api::CompanyDocNoTemplateDto> chosen;
    if (draft().builder().scenario() == api::InvoiceScenarios::Paper) {
        const auto &paper = m_services.definitions.companyPaperDocNoTemplates();
        if (!paper.empty())
            chosen = *paper.begin();
    } else {
        chosen = m_services.definitions.defaultCompanyDocNoTemplateForAct();
    }
    if (!chosen)
        return;
    m_services.outgoing.setSelectedDocNoTemplate(chosen);
    draft().setTemplateId(chosen->id());
}

void InvoiceHeaderStepModel::pickScenario(int index)
{
    const auto &scenarios = m_services.invoices.validScenariosForAct();
    if (index < 0 || index >= int(scenarios.size()))
        return;
    // The scenario has to be in the draft first: both the reload of the types and the default
    // template read it from there.
    draft().setScenario(scenarios[index]);
    // Not awaited, so the draft can still hold the old type when draftChanged() is sent below. The
    // reload sends it again once the new type is in.
    runAction(m_services.messages, reloadTypesForScenario());
    selectDefaultDocNoTemplate();
    draftChanged();
}

// typeChanging() goes out before the type is written, as in reloadTypesForScenario(), but the
// references in the draft are left alone here.
void InvoiceHeaderStepModel::pickInvoiceType(int index)
{
    const auto &types = m_services.invoices.validTypesForScenario();
    if (index < 0 || index >= int(types.size()))
        return;
    emit typeChanging();
    draft().setType(types[index]);
    draftChanged();
}

void InvoiceHeaderStepModel::pickDocNoTemplate(int index)
{
    const auto chosen
        = invoiceHeaderStepAt(draft().builder().scenario() == api::InvoiceScenarios::Paper
                                  ? m_services.definitions.companyPaperDocNoTemplates()
                                  : m_services.definitions.companyDocNoTemplatesBasedOnAct(),
                              index);
    if (!chosen)
        return;
    m_services.outgoing.setSelectedDocNoTemplate(chosen);
    draft().setTemplateId(chosen->id());
    // The template's last document date can call for a later issue date. The draft's date is
    // replaced only when raisedIssueDate gives one.
    if (const auto raised
        = raisedIssueDate(draft().builder().issueDate(), chosen->relatedLastDocDate()))
        draft().setIssueDate(raised);
}

void InvoiceHeaderStepModel::pickEArchiveSendingType(int index)
{
    if (index < 0 || index >= 3)
        return;
    draft().setEArchiveSendingType(sendingTypes[index]);
}

// The choice goes to the SGK view model, not straight into the draft; index 1, for example, hands
// it Hospital. This model has no connection to that view model, so draftChanged() is what makes
// sure the type's text is read again.
void InvoiceHeaderStepModel::pickSgkDocType(int index)
{
    if (index < 0 || index >= 7)
        return;
    m_services.sgk.chooseType(sgkTypes[index]);
    draftChanged();
}

// Set through the form so that the field shows the account, while the form's change signal carries
// it into the draft as if it had been typed.
void InvoiceHeaderStepModel::takePayeeIban(const QString &iban)
{
    m_form.setPayeeIban(iban);
}

} // namespace brantel
