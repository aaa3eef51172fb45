/*
 * Runs the form that creates or edits an act, and the list's row actions that edit, switch or
 * delete one. The values being edited live in three builders for act, address and contact;
 * showBuilder() loads the act builder into m_form, and takeFormEdit() writes typed changes back.
 * An opening resets all of this in init() before loadActOver() fills in a stored act. submit()
 * then updates the act, creates it, or completes one whose delivery address is still to be sent. A
 * tax number is looked up first among the existing acts and then in the registry, with m_fill
 * between the findings and the typed values. Because answers can come late, m_saving tells whether
 * the form that asked is still the open one.
 */
#include "features/acts/ActViewModel.h"

#include "api/records/act/ActAddressCreateDto.h"
#include "api/records/act/ActDtoConversion.h"
#include "api/records/act/AddressConversions.h"
#include "api/records/act/ApiResultOfActDto.h"
#include "api/records/act/TaxPayerModel.h"
#include "api/records/framework/AddressTypes.h"
#include "api/records/framework/IdNameModel.h"
#include "api/records/result/ApiResult.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/records/result/ApiResultOfIdNameModel.h"
#include "api/rest/ActAddressApi.h"
#include "api/rest/ActApi.h"
#include "api/rest/ActQueryApi.h"
#include "api/serialization/ListBuilder.h"
#include "features/acts/ActAddressViewModel.h"
#include "features/acts/ActQueryStore.h"
#include "features/acts/ActStore.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/UsableId.h"
#include "platform/KitLocale.h"
#include "platform/LeastWait.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/forms/Validators.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QScopedValueRollback>

#include <chrono>

namespace brantel {

namespace {

const QString actFormRoute = QStringLiteral("/act-form");

// Matching against a list keeps a number that is no member from being cast to the enum. A value
// that cannot be read as a number becomes 0 and so matches only a member with that value.
template<typename Enum>
std::optional<Enum> enumOf(const QVariant &value, std::initializer_list<Enum> members)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const qint64 wire = value.toLongLong();
    for (Enum member : members)
        if (qint64(member) == wire)
            return member;
    return std::nullopt;
}

// Both the order of the type picker and the set of values that actTypeKey() recognises.
const std::initializer_list<api::ActTypes> allActTypes
    = {api::ActTypes::Customer, api::ActTypes::Supplier, api::ActTypes::CustomerAndSupplier,
       api::ActTypes::Carrier};

QString actScenarioText(std::optional<api::InvoiceScenarios> scenario)
{
    if (!scenario)
        return {};
    return KitLocale::translate(
        invoiceScenarioProfileCode(QString::fromUtf8(api::enumMemberName(*scenario).data())));
}

std::optional<std::string> actStdText(const std::optional<QString> &text)
{
    // No text stays no text and does not become an empty string.
    return text ? std::optional<std::string>(text->toStdString()) : std::nullopt;
}

// The act the backend has just made, as far as what follows needs it: its id for an update and
// the address pages, its names, and the active state of a new act.
api::ActDto createdAct(const api::IdNameModel &created, api::ActCreateDtoBuilder &act)
{
    // The name the backend sends back wins over the one that was sent.
    return api::ActDtoBuilder()
        .setId(created.id())
        .setType(act.type())
        .setName(created.name() ? created.name() : act.name())
        .setSurname(act.surname())
        .setVknTckn(act.vknTckn())
        .setTitle(act.title())
        .setCompanyId(act.companyId())
        .setIsDisabled(false)
        .build();
}

} // namespace

std::optional<api::InvoiceScenarios> scenarioOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // Compared with the full set and not with the scenarios offered at the moment, so a scenario
    // outside a narrowed picker is still recognised.
    for (api::InvoiceScenarios member : DefinitionStore::allInvoiceScenarios())
        if (qint64(member) == value.toLongLong())
            return member;
    return std::nullopt;
}

QVariantList currencyItems(const DefinitionStore &definitions)
{
    QVariantList items;
    for (const auto &currency : definitions.currencies())
        items.append(
            QVariantMap {{"id", optionalId(currency.id())}, {"name", textOr(currency.name())}});
    return items;
}

void onActFieldsEdited(forms::ActForm &form, QObject *context, std::function<void()> edited)
{
    using F = forms::ActForm;
    // Name and surname are missing from this list on purpose of use: the constructor connects them
    // itself, because they also feed the contact's names. The connections end when context is
    // destroyed.
    for (auto changed :
         {&F::typeChanged, &F::vknTcknChanged, &F::titleChanged, &F::actFullAddressChanged,
          &F::taxOfficeNameChanged, &F::mainCurrencyIdChanged, &F::isAbroadCustomerChanged,
          &F::sendEmailAfterIntegrationChanged, &F::sendInvoiceEmailChanged,
          &F::useActLegalNameChanged, &F::scenarioChanged})
        QObject::connect(&form, changed, context, edited);
}

api::ActUpdateDtoBuilder toActUpdateDto(api::ActCreateDtoBuilder &act)
{
    api::ActUpdateDtoBuilder update;
    // Fields are copied one by one, so a field added to the form must be added here to reach an
    // update. The id and the disabled state to send come from the callers: createdActFields() sets
    // false, updateExistingAct() the stored act's own state.
    update.setType(act.type())
        .setName(act.name())
        .setSurname(act.surname())
        .setVknTckn(act.vknTckn())
        .setTitle(act.title())
        .setCompanyId(act.companyId())
        .setCountryId(act.countryId())
        .setCityId(act.cityId())
        .setActFullAddress(act.actFullAddress())
        .setTaxOfficeName(act.taxOfficeName())
        .setMainCurrencyId(act.mainCurrencyId())
        .setIsCommunityCompany(act.isCommunityCompany())
        .setIsAbroadCustomer(act.isAbroadCustomer())
        .setSendEmailAfterIntegration(act.sendEmailAfterIntegration())
        .setSendInvoiceEmail(act.sendInvoiceEmail())
        .setUseActLegalName(act.useActLegalName())
        .setScenario(act.scenario())
        .setIsDisabled(!act.isDisabled().value_or(false));
    update.setAdditionalSendInvoiceEmails(
        api::ListBuilder<std::string>(act.additionalSendInvoiceEmails().build()));
    return update;
}

api::ActUpdateDto createdActFields(api::ActCreateDtoBuilder &act, const std::string &id)
{
    // Built the same way after the create and at a later save, so that the two results can be
    // compared as a whole.
    return toActUpdateDto(act).setId(id).setIsDisabled(false).build();
}

QCoro::Task<api::ActUpdateDto> updateChangedActFields(ApiClient &api, MessageStore &messages,
                                                      api::ActUpdateDto stored,
                                                      api::ActUpdateDto now)
{
    // Equal fields send nothing. The result is what the backend holds after the call, and the
    // caller keeps it for the next comparison; if the update throws, the caller's former record
    // stands and the change goes out again with the next save.
    if (now == stored)
        co_return stored;
    co_await showOnFailure(messages, accepted(withLoading(api.group<ActApi>().updateAct(now))));
    co_return now;
}

ActViewModel::ActViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                           Navigator &navigator, ActStore &acts, ActQueryStore &query,
                           const CompanyStore &companies, const AppSettingsStore &settings,
                           DefinitionStore &definitions, ActAddressViewModel &addresses,
                           QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_acts(acts)
    , m_query(query)
    , m_companies(companies)
    , m_settings(settings)
    , m_definitions(definitions)
    , m_addresses(addresses)
    , m_editor(m_addressBuilder, m_contactBuilder, definitions, messages)
{
    connect(&m_definitions, &DefinitionStore::definitionsChanged, this,
            &ActViewModel::definitionsChanged);
    // showOpenAddress() depends on the address list, so a change of that list has to be announced
    // as a change of the form too.
    connect(&m_addresses, &ActAddressViewModel::listChanged, this, &ActViewModel::formChanged);
    onActFieldsEdited(m_form, this, [this] { takeFormEdit(); });
    for (auto changed : {&forms::ActForm::nameChanged, &forms::ActForm::surnameChanged})
        connect(&m_form, changed, this, [this] {
            // A name set by showBuilder() is not typed by the user. takeFormEdit() has this test
            // itself, but syncContactNames() does not, and without it loading the form would
            // overwrite the contact's names.
            if (m_showingBuilder)
                return;
            takeFormEdit();
            syncContactNames();
        });
}

QVariantList ActViewModel::currencies() const
{
    return currencyItems(m_definitions);
}

QVariantList ActViewModel::scenarios() const
{
    QVariantList items;
    // Lists what is offered right now, which selectDefaultScenario() can narrow to Ihracat alone.
    for (api::InvoiceScenarios scenario : m_definitions.invoiceScenarios())
        items.append(
            QVariantMap {{"value", qint64(scenario)}, {"text", actScenarioText(scenario)}});
    return items;
}

QVariantList ActViewModel::actTypes()
{
    QVariantList items;
    for (api::ActTypes type : allActTypes)
        items.append(QVariantMap {{"value", qint64(type)}, {"key", actTypeKey(qint64(type))}});
    return items;
}

QString ActViewModel::actTypeKey(const QVariant &value)
{
    switch (enumOf(value, allActTypes).value_or(api::ActTypes(0))) {
    case api::ActTypes::Customer:
        return QStringLiteral("customer");
    case api::ActTypes::Supplier:
        return QStringLiteral("supplier");
    case api::ActTypes::CustomerAndSupplier:
        return QStringLiteral("customer_and_supplier");
    case api::ActTypes::Carrier:
        return QStringLiteral("carrier");
    }
    return {};
}

QString ActViewModel::scenarioKey(const QVariant &value)
{
    const auto scenario = scenarioOf(value);
    return scenario
        ? invoiceScenarioProfileCode(QString::fromUtf8(api::enumMemberName(*scenario).data()))
        : QString();
}

QStringList ActViewModel::additionalEmails()
{
    QStringList emails;
    for (const auto &email : m_actBuilder.additionalSendInvoiceEmails().build())
        emails << QString::fromStdString(email);
    return emails;
}

bool ActViewModel::showOpenAddress() const
{
    return isUpdateMode() && m_addresses.actAddressList().empty();
}

int ActViewModel::taxNumberLength()
{
    // No number counts as length 0. applyTaxPayerLookup() goes by this length to tell which names
    // to fill.
    return int(QString::fromStdString(m_actBuilder.vknTckn().value_or(std::string())).size());
}

void ActViewModel::showBuilder()
{
    // The currency picker starts on the company's default.
    if (!m_actBuilder.mainCurrencyId())
        m_actBuilder.setMainCurrencyId(m_settings.defaultCurrencyId());
    {
        // Loading sets the form's fields and so raises their change signals. The flag makes
        // takeFormEdit() ignore these; otherwise the first changed field would write a half-loaded
        // form over the builder. The inner block ends the flag before formChanged is emitted, so
        // an edit made in answer to that signal counts.
        const QScopedValueRollback showing(m_showingBuilder, true);
        m_form.load(m_actBuilder);
    }
    emit formChanged();
}

void ActViewModel::takeFormEdit()
{
    if (!m_showingBuilder)
        m_form.writeTo(m_actBuilder);
}

void ActViewModel::setUpdateAct(std::optional<api::ActDto> act)
{
    m_updateAct = std::move(act);
    emit updateActChanged();
}

void ActViewModel::forgetCompanyData()
{
    // Every opening starts here: a save of the form before, still under way, is that one's.
    m_saving.reopen();
    setUpdateAct(std::nullopt);
    m_actBuilder = api::ActCreateDtoBuilder();
    m_addressBuilder = api::AddressBaseDtoBuilder();
    m_contactBuilder = api::ContactInfoBaseDtoBuilder();
    // Starting values of a new act. init() loads the detail of the same country, id 1.
    m_actBuilder.setType(api::ActTypes::CustomerAndSupplier).setCountryId(1);
    m_manualEntry = false;
    m_savedTaxNumber = std::nullopt;
    // Forgets the number last checked; otherwise the same number typed into the next form could
    // pass as already answered.
    m_fill.forget();
    m_createdAct = std::nullopt;
    m_createdFields = std::nullopt;
    // The address and contact builders were assigned anew above, so the editor working on them has
    // to be told.
    m_editor.buildersWereReplaced();
    showBuilder();
}

QCoro::Task<> ActViewModel::init()
{
    // The reset comes before the first wait, so no value of the former form is left while the
    // definitions load.
    forgetCompanyData();
    // The three loads are started together and awaited as one.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_definitions.getCurrencies());
    loads.push_back(m_definitions.getCountries());
    loads.push_back(m_definitions.getCountryDetail(1));
    co_await withLoading(awaitAll(std::move(loads)));
}

QCoro::Task<> ActViewModel::loadAct(std::optional<std::string> id)
{
    // The page is noted at the time of the call, so that loadActOver() can tell whether another
    // one was opened during the loading.
    return loadActOver(std::move(id), ActionPage(m_navigator));
}

QCoro::Task<> ActViewModel::loadActOver(std::optional<std::string> id, ActionPage page)
{
    QPointer<ActViewModel> self(this);
    co_await init();
    if (!self)
        co_return;
    if (id) {
        // An empty id would ask for another path; it names no act.
        if (id->empty()) {
            m_messages.showError(KitLocale::translate(QStringLiteral("act_not_found")));
            co_return;
        }
        const auto answer = co_await showOnFailure(
            m_messages, withLoading(m_api.group<ActQueryApi>().getActById(*id)));
        if (!self)
            co_return;
        const std::optional<api::ActDto> act = answer.data ? answer.data->data() : std::nullopt;
        if (!act) {
            m_messages.showError(KitLocale::translate(QStringLiteral("act_not_found")));
            co_return;
        }
        setUpdateAct(act);
        // The builder is filled here, but the form is loaded only after the addresses, the
        // country's detail and the registered users have been read. If one of these reads throws,
        // the form page is not opened.
        m_actBuilder = api::toActCreateDto(*act);
        m_addresses.setSelectedAct(act);
        co_await m_addresses.getActAddressList();
        // An act without a country gets the detail of country 1, the same default as a new act.
        co_await m_definitions.getCountryDetail(act->countryId().value_or(1));
        if (act->vknTckn())
            co_await m_acts.loadGibUsers(*act->vknTckn());
        if (!self)
            co_return;
        showBuilder();
    }
    // The form opens over the page it was asked from, not over one opened meanwhile.
    if (page.isOnTop() && m_navigator.currentRoute() != actFormRoute)
        m_navigator.pushNamed(actFormRoute);
}

QCoro::Task<> ActViewModel::editActFromList(std::optional<std::string> id)
{
    if (!id)
        co_return;
    closeTopModal(m_modals);
    // Noted after the modal is closed and before the pause, so a page the user opens during that
    // half second or the loading keeps the form from being pushed over it.
    const ActionPage page(m_navigator);
    co_await sleepAtLeast(std::chrono::milliseconds(500));
    co_await loadActOver(id, page);
}

void ActViewModel::prepareAct()
{
    m_actBuilder.setCompanyId(m_companies.currentCompanyId());
    if (!m_actBuilder.countryId())
        m_actBuilder.setCountryId(1);
    if (!m_actBuilder.mainCurrencyId())
        m_actBuilder.setMainCurrencyId(m_settings.defaultCurrencyId());
    // The number alone decides this flag at save time: 2222222222 sets it, while another number or
    // none clears it, whatever pickScenario() had set.
    m_actBuilder.setIsAbroadCustomer(m_actBuilder.vknTckn() == std::string(abroadTaxNumber));
    // Defaults filled in above also have to reach m_form, because its next edit writes the form
    // back into the builder.
    showBuilder();
}

bool ActViewModel::prepareCreate()
{
    // The address goes out with the act as its invoice address; createDeliveryAddress() sends it a
    // second time as the delivery address.
    m_addressBuilder.setType(api::AddressTypes::Invoice);
    m_actBuilder.setAddress(api::toAddressCreateDto(m_addressBuilder));
    const bool contactLeftOut = isContactLeftOut(m_contactBuilder.build());
    // Both contact fields are emptied explicitly, so a contact from an earlier attempt does not
    // stay in the body.
    if (contactLeftOut) {
        m_actBuilder.setActContact(std::nullopt).setAddressContact(std::nullopt);
    } else {
        m_actBuilder.setActContact(api::toContactInfoBaseCreateDto(m_contactBuilder))
            .setAddressContact(api::toContactInfoBaseCreateDto(m_contactBuilder));
    }
    // For a new act the country and city come from the address part of the form and replace what
    // the act builder held, including the default from prepareAct().
    m_actBuilder.setCountryId(m_addressBuilder.countryId()).setCityId(m_addressBuilder.cityId());
    return contactLeftOut;
}

bool ActViewModel::isContactLeftOut(const api::ContactInfoBaseDto &contact)
{
    const auto empty
        = [](const std::optional<std::string> &text) { return !text || text->empty(); };
    // A contact needs both names: a first name with an empty last name leaves out the whole
    // contact, whatever else was filled in.
    return empty(contact.firstName()) || empty(contact.lastName());
}

ActViewModel::ActDraft ActViewModel::draftOfForm()
{
    // A copy of all three builders. What is typed during a request changes the builders but not
    // what this save sends.
    return ActDraft {m_actBuilder.build(), m_addressBuilder.build(), m_contactBuilder.build()};
}

QCoro::Task<> ActViewModel::submit()
{
    // A second tap of this opening sends nothing; a form opened since sends its own.
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    // Kept apart because the hold itself is moved into one of the three paths below, while the
    // opening is still needed after it.
    const FormSaveGate::Opening opening = saving.opening();
    prepareAct();
    QPointer<ActViewModel> self(this);
    const ActionPage page(m_navigator);
    m_form.setStatus(RecordForm::Status::Saving);
    try {
        // Tested first: m_createdAct means an earlier save made the act but did not get to its
        // end. Going to createNewAct() again would create the act a second time.
        if (m_createdAct)
            co_await completeNewAct(std::move(saving), page);
        else if (!m_updateAct)
            co_await createNewAct(std::move(saving), page);
        else
            co_await updateExistingAct(std::move(saving), page);
    } catch (...) {
        // A form opened since keeps its own status; the failure belongs to the one before.
        if (self && opening.isCurrent())
            m_form.setStatus(RecordForm::Status::Failed);
        throw;
    }
    // createNewAct() can also end without an exception after setting Failed, so the status is
    // tested before the form is marked as saved and clean.
    if (!self || !opening.isCurrent() || m_form.status() != RecordForm::Status::Saving)
        co_return;
    m_form.setStatus(RecordForm::Status::Saved);
    m_form.markClean();
}

QCoro::Task<> ActViewModel::createNewAct(FormSaveGate::Hold saving, ActionPage page)
{
    const bool contactLeftOut = prepareCreate();
    // Taken after prepareCreate(), which puts the address and the contact into the act body.
    ActDraft draft = draftOfForm();
    QPointer<ActViewModel> self(this);
    const auto answer = co_await showOnFailure(
        m_messages, accepted(withLoading(m_api.group<ActApi>().createAct(draft.act))));
    if (!self)
        co_return;
    const std::optional<api::IdNameModel> created
        = answer.data ? answer.data->data() : std::nullopt;
    if (!created || !isUsableId(created->id())) {
        // The act may exist, but without its id nothing can follow; the form keeps its values.
        const QString failure = KitLocale::translate(QStringLiteral("error_message"));
        if (saving.ownsForm())
            m_form.setStatus(RecordForm::Status::Failed, failure);
        m_messages.showError(failure);
        co_return;
    }
    const std::string id = *created->id();
    // The act exists: from here on a save of this form only sends what it still lacks, its
    // delivery address. A form opened since holds another act and is told nothing of it.
    if (saving.ownsForm()) {
        // Built from the draft and not from m_actBuilder, so it records what was really sent. An
        // edit made while the create was under way then shows up as a difference in
        // completeNewAct().
        api::ActCreateDtoBuilder sent = draft.act.toBuilder();
        m_createdAct = createdAct(*created, sent);
        m_createdFields = createdActFields(sent, id);
        m_addresses.setSelectedAct(m_createdAct);
    }
    // Goes on even when another form has been opened since: the draft and the id are copies, so
    // this act still gets its delivery address.
    co_await finishNewAct(std::move(saving), page, std::move(draft), id, contactLeftOut);
}

QCoro::Task<> ActViewModel::completeNewAct(FormSaveGate::Hold saving, ActionPage page)
{
    if (!m_createdAct || !m_createdAct->id())
        co_return;
    QPointer<ActViewModel> self(this);
    const std::string id = *m_createdAct->id();
    ActDraft draft = draftOfForm();
    if (m_createdFields) {
        // What was corrected in the act since its create goes out first.
        api::ActCreateDtoBuilder now = draft.act.toBuilder();
        // If only the title was changed since the create, this differs from m_createdFields and
        // one update goes out before the delivery address. With no change, the delivery address is
        // the only write.
        api::ActUpdateDto corrected = createdActFields(now, id);
        const api::ActUpdateDto stored = co_await updateChangedActFields(
            m_api, m_messages, *m_createdFields, std::move(corrected));
        if (!self)
            co_return;
        // Recorded at once, before the delivery address is tried. If that fails, the next save
        // compares with the corrected fields and does not send them again.
        if (saving.ownsForm()) {
            m_createdFields = stored;
            m_createdAct = m_createdAct->toBuilder()
                               .setTitle(stored.title())
                               .setName(stored.name())
                               .setSurname(stored.surname())
                               .setVknTckn(stored.vknTckn())
                               .build();
        }
    }
    // Worked out anew from this draft, since the names of the contact may have been filled in or
    // removed since the create.
    const bool contactLeftOut = isContactLeftOut(draft.contact);
    co_await finishNewAct(std::move(saving), page, std::move(draft), id, contactLeftOut);
}

QCoro::Task<> ActViewModel::finishNewAct(FormSaveGate::Hold saving, ActionPage page, ActDraft draft,
                                         std::string actId, bool contactLeftOut)
{
    QPointer<ActViewModel> self(this);
    // If this throws, the lines below are skipped and m_createdAct stays set, so the next save
    // continues in completeNewAct() instead of creating again.
    co_await createDeliveryAddress(std::move(actId), contactLeftOut, std::move(draft));
    if (!self)
        co_return;
    // The read after the write runs outside the gate.
    saving.release();
    page.leave();
    // Cleared only for the form that was saved; a form opened since may have recorded a created
    // act of its own.
    if (saving.ownsForm()) {
        m_createdAct = std::nullopt;
        m_createdFields = std::nullopt;
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("act_add_success")));
    }
    co_await refreshAfterWrite(m_messages, m_query.getActQueryBalanceList());
}

QCoro::Task<> ActViewModel::createDeliveryAddress(std::string actId, bool contactLeftOut,
                                                  ActDraft draft)
{
    // A copy of the draft's address that differs only in its type, so the draft's invoice address
    // is not altered.
    api::AddressBaseDtoBuilder address = draft.address.toBuilder();
    address.setType(api::AddressTypes::Delivery);
    api::ActAddressCreateDtoBuilder body;
    body.setActId(actId).setAddress(api::toAddressCreateDto(address));
    if (!contactLeftOut) {
        api::ContactInfoBaseDtoBuilder contact = draft.contact.toBuilder();
        body.setContact(api::toContactInfoBaseCreateDto(contact));
    }
    co_await showOnFailure(
        m_messages,
        accepted(withLoading(m_api.group<ActAddressApi>().createActAddress(body.build()))));
}

QCoro::Task<> ActViewModel::updateExistingAct(FormSaveGate::Hold saving, ActionPage page)
{
    if (!m_updateAct)
        co_return;
    api::ActUpdateDtoBuilder update = toActUpdateDto(m_actBuilder);
    // Sends the state the act was loaded with, so saving the form does not switch the act between
    // active and disabled.
    update.setId(m_updateAct->id()).setIsDisabled(m_updateAct->isDisabled());
    QPointer<ActViewModel> self(this);
    co_await showOnFailure(m_messages,
                           accepted(withLoading(m_api.group<ActApi>().updateAct(update.build()))));
    if (!self)
        co_return;
    saving.release();
    page.leave();
    // The success message belongs to the form that was saved. The balance list is read again in
    // either case, because the act was written.
    if (saving.ownsForm())
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("act_update_success")));
    co_await refreshAfterWrite(m_messages, m_query.getActQueryBalanceList());
}

std::optional<api::ActDto> ActViewModel::listedAct(const std::string &id) const
{
    // Returns a copy, which stays valid when the list is replaced by a later read.
    for (const auto &act : m_query.acts())
        if (act.id() == id)
            return act;
    return std::nullopt;
}

QCoro::Task<> ActViewModel::toggleActivePassiveForAct(std::optional<std::string> id)
{
    if (!isUsableId(id))
        co_return;
    const std::optional<api::ActDto> act = listedAct(*id);
    if (!act)
        co_return;
    // A missing state counts as active, so the first switch disables the act.
    const bool wasDisabled = act->isDisabled().value_or(false);
    QPointer<ActViewModel> self(this);
    co_await showOnFailure(
        m_messages, accepted(withLoading(m_api.group<ActApi>().setActive(*id, !wasDisabled))));
    if (!self)
        co_return;
    // The store learns of the new state before the list is read again, and so does not depend on
    // that read.
    m_query.showActWritten(*id, !wasDisabled);
    // An act that was disabled gives the key act_enabled_success, an active one
    // act_disabled_success.
    m_messages.showSuccess(KitLocale::translate(
        QStringLiteral("act_%1_success").arg(wasDisabled ? u"enabled" : u"disabled")));
    co_await refreshAfterWrite(m_messages, m_query.getActQueryBalanceList());
}

QCoro::Task<> ActViewModel::deleteAct(std::optional<std::string> id)
{
    // Taken before the request, so it refers to the modal of this action and not to one opened
    // during the wait.
    const ActionModal sheet(m_modals);
    if (!isUsableId(id))
        co_return;
    QPointer<ActViewModel> self(this);
    co_await showOnFailure(m_messages, accepted(withLoading(m_api.group<ActApi>().deleteAct(*id))));
    if (!self)
        co_return;
    // No state is passed for a deleted act, where the switch passes the new one.
    m_query.showActWritten(*id, std::nullopt);
    // Started without being awaited, unlike after the switch: the sheet closes and the message
    // appears while the list is still being read.
    runAction(m_messages, refreshAfterWrite(m_messages, m_query.getActQueryBalanceList()));
    sheet.close();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("act_delete_success")));
}

void ActViewModel::openNew()
{
    runAction(m_messages, loadAct());
}

void ActViewModel::save()
{
    runAction(m_messages, submit());
}

void ActViewModel::editFromList(const QString &id)
{
    runAction(m_messages, editActFromList(id.toStdString()));
}

void ActViewModel::toggleActive(const QString &id)
{
    closeTopModal(m_modals);
    // Shares m_rowAction with confirmDelete(), so a switch and a delete do not run side by side.
    runOnce(m_rowAction, m_messages,
            [this, id] { return toggleActivePassiveForAct(id.toStdString()); });
}

void ActViewModel::confirmDelete(const QString &id)
{
    // The dialog's callback may come after this object is gone. The gate is entered only on
    // confirmation, so an open dialog does not hold up other row actions.
    QPointer<ActViewModel> self(this);
    m_modals.showAreYouSureDialog([self, id] {
        if (self)
            runOnce(self->m_rowAction, self->m_messages,
                    [self, id] { return self->deleteAct(id.toStdString()); });
    });
}

void ActViewModel::syncContactNames()
{
    // Only a new act passes its names on to the contact; an act being edited keeps the contact it
    // has.
    if (isUpdateMode())
        return;
    m_contactBuilder.setFirstName(m_actBuilder.name()).setLastName(m_actBuilder.surname());
    m_editor.buildersWereReplaced();
}

void ActViewModel::pickScenario(const QVariant &value)
{
    const std::optional<api::InvoiceScenarios> chosen = scenarioOf(value);
    // Ihracat replaces the tax number, so the typed one is kept aside. With 1234567890 typed,
    // choosing Ihracat shows 2222222222, and choosing another scenario next brings 1234567890
    // back. A further change between two other scenarios drops the saved number.
    if (chosen == api::InvoiceScenarios::Ihracat) {
        m_savedTaxNumber = m_actBuilder.vknTckn();
    } else if (m_actBuilder.scenario() == api::InvoiceScenarios::Ihracat) {
        m_actBuilder.setVknTckn(m_savedTaxNumber);
    } else {
        m_savedTaxNumber = std::nullopt;
    }
    // Set only now, because the test above needs the former scenario to know whether Ihracat is
    // being left.
    m_actBuilder.setScenario(chosen);
    if (chosen == api::InvoiceScenarios::Ihracat) {
        m_actBuilder.setIsAbroadCustomer(true).setIsCommunityCompany(false);
        m_actBuilder.setVknTckn(std::string(abroadTaxNumber));
        // The abroad number is no one the registry filled the form for: that fill goes.
        LookupValues values = lookupValues();
        m_fill.replaceNumber(std::string(abroadTaxNumber), values);
        showLookupValues(values);
        m_manualEntry = true;
    } else if (chosen == api::InvoiceScenarios::Kamu) {
        // The community and abroad flags exclude each other, so each branch sets both.
        m_actBuilder.setIsCommunityCompany(true).setIsAbroadCustomer(false);
        m_manualEntry = false;
    } else {
        m_actBuilder.setIsAbroadCustomer(false).setIsCommunityCompany(false);
        m_manualEntry = false;
    }
    showBuilder();
}

void ActViewModel::clearTaxNumber()
{
    m_actBuilder.setVknTckn(std::nullopt);
    // The same number typed again must count as unchecked, or leaving the field would not look it
    // up.
    m_fill.forget();
    clearTaxPayerFields();
}

void ActViewModel::clearTaxPayerFields()
{
    // Only the act builder is cleared; the street, district and city of the address builder stay.
    m_actBuilder.setTitle(std::nullopt)
        .setName(std::nullopt)
        .setSurname(std::nullopt)
        .setTaxOfficeName(std::nullopt)
        .setCityId(std::nullopt);
    m_manualEntry = true;
    showBuilder();
}

// Only leaving the field skips a known number; the button looks the same number up again.
void ActViewModel::checkTaxNumber(bool fromButton, bool taxNumberFocused)
{
    // Leaving the field asks nothing of a number checked or being checked: what the user typed
    // since its check stays.
    if (!fromButton && m_fill.answers(m_actBuilder.vknTckn()))
        return;
    runAction(m_messages, actDuplicateCheck(fromButton, taxNumberFocused));
}

QCoro::Task<> ActViewModel::actDuplicateCheck(bool fromButton, bool taxNumberFocused)
{
    showBuilder();
    std::optional<std::string> number = m_actBuilder.vknTckn();
    // Fewer than 10 characters are not looked up: "12345" ends here, with no request and no
    // message.
    if (!number || QString::fromStdString(*number).size() < 10) {
        if (fromButton && taxNumberFocused)
            emit releaseTaxNumberFocus();
        co_return;
    }
    const LookupFill::Check check = beginCheck(*number);
    // Lives until the coroutine ends, so each return below, and an exception, ends the running
    // check.
    const LookupFill::Running running(m_fill, check, this);
    // The field gives up the focus; its own check on leaving finds this one under way.
    if (fromButton && taxNumberFocused)
        emit releaseTaxNumberFocus();
    QPointer<ActViewModel> self(this);
    const FormSaveGate::Opening opening = m_saving.opening();
    // A copy to compare with after the waits, since number itself is moved into the registry
    // lookup.
    const std::optional<std::string> checked = number;
    // The act being edited is left out of the search; otherwise it would be found as a duplicate
    // of itself.
    std::optional<std::string> ownId = m_updateAct ? m_updateAct->id() : std::nullopt;
    std::optional<api::ActDto> existing = co_await m_acts.findActByTaxNumber(number, ownId);
    if (!self || !checkStands(opening, checked))
        co_return;
    // While an act is being edited, another act with the same number is not offered and the lookup
    // goes on to the registry.
    if (existing && !isUpdateMode() && (!m_updateAct || existing->id() != m_updateAct->id())) {
        offerExistingAct(*existing, check);
        co_return;
    }
    // False means that a later lookup has taken this one's place: what m_acts holds then answers
    // another number and must not fill this form.
    const bool latest = co_await m_acts.getTaxPayer(std::move(number));
    if (self && latest && checkStands(opening, checked))
        applyTaxPayerLookup(check);
}

LookupFill::Check ActViewModel::beginCheck(const std::string &number)
{
    LookupValues values = lookupValues();
    // The values pass through m_fill and then back into the builders, so what it changes in them
    // reaches the form.
    LookupFill::Check check = m_fill.begin(number, values);
    showLookupValues(values);
    // Manual entry is open while the lookup runs; applyTaxPayerLookup() ends it when something is
    // found.
    m_manualEntry = true;
    showBuilder();
    return check;
}

LookupValues ActViewModel::lookupValues()
{
    LookupValues values;
    values.title = m_actBuilder.title();
    values.name = m_actBuilder.name();
    values.surname = m_actBuilder.surname();
    values.taxOffice = m_actBuilder.taxOfficeName();
    // For an act being edited the city is the act's own, and street and district stay unset; for a
    // new act all three come from the address builder. showLookupValues() makes the same
    // distinction when writing back.
    if (isUpdateMode()) {
        values.cityId = m_actBuilder.cityId();
        return values;
    }
    values.street = m_addressBuilder.street();
    values.district = m_addressBuilder.districtOther();
    values.cityId = m_addressBuilder.cityId();
    return values;
}

void ActViewModel::showLookupValues(const LookupValues &values)
{
    m_actBuilder.setTitle(values.title)
        .setName(values.name)
        .setSurname(values.surname)
        .setTaxOfficeName(values.taxOffice)
        .setCityId(values.cityId);
    // Stops here for an act being edited: its values carry no street or district, and writing them
    // would empty the address builder.
    if (isUpdateMode())
        return;
    m_addressBuilder.setStreet(values.street)
        .setDistrictOther(values.district)
        .setCityId(values.cityId);
    m_editor.buildersWereReplaced();
}

bool ActViewModel::checkStands(const FormSaveGate::Opening &opening,
                               const std::optional<std::string> &checked)
{
    // Another form, or a number changed since, is the next check's to fill.
    return opening.isCurrent() && m_actBuilder.vknTckn() == checked;
}

void ActViewModel::offerExistingAct(const api::ActDto &existing, LookupFill::Check check)
{
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("act_already_exists");
    options.contentKey = translateWith(QStringLiteral("act_already_exists_message"),
                                       {{"ACT", textOr(existing.legalName())}});
    options.cancelKey = QStringLiteral("no");
    options.okKey = QStringLiteral("yes");
    // Copied out because existing is only a reference, while the callback runs later, when the
    // user answers.
    const std::optional<std::string> existingId = existing.id();
    QPointer<ActViewModel> self(this);
    options.callback = [self, existingId, check](bool confirmed) {
        if (!self)
            return;
        if (confirmed) {
            // The present form is left first; loadAct() then notes the page beneath it as the one
            // to open over.
            leavePage(self->m_navigator);
            runAction(self->m_messages, self->loadAct(existingId));
            return;
        }
        // The user goes on without that act: the number counts as checked, and nothing the
        // user typed is cleared.
        if (self->m_actBuilder.vknTckn() == check.number) {
            LookupValues values = self->lookupValues();
            // With nothing found to fill in, this only settles the check for the number.
            self->m_fill.fill(check, values, {});
        }
        self->m_manualEntry = true;
        self->showBuilder();
    };
    m_modals.showConfirmDialog(std::move(options), false);
}

void ActViewModel::applyTaxPayerLookup(const LookupFill::Check &check)
{
    LookupValues found;
    // With neither a registered user nor a tax payer, found stays empty and the user types the
    // names.
    if (!m_acts.gibUser() && !m_acts.taxPayer()) {
        m_manualEntry = true;
    } else {
        // The length picks the fields: a number of 10 characters such as 1234567890 fills the
        // title, one of 11 the name and surname. With another length neither is filled.
        const int digits = taxNumberLength();
        if (digits == 10) {
            found.title = actStdText(m_acts.taxPayerOrGibTitle());
        } else if (digits == 11) {
            found.name = actStdText(m_acts.taxPayerOrGibName());
            found.surname = actStdText(m_acts.taxPayerOrGibSurname());
        }
        m_manualEntry = false;
    }
    selectDefaultScenario();
    // Called even when nothing was found, so that the check is settled in m_fill either way.
    fillFromTaxPayer(check, found);
    showBuilder();
}

void ActViewModel::selectDefaultScenario()
{
    const auto &offered = m_definitions.invoiceScenarios();
    // With no scenario offered, the one in the builder stays.
    if (offered.empty())
        return;
    // Copied before the call below, because offered is a reference to the list that call sets
    // anew.
    api::InvoiceScenarios scenario = offered.front();
    if (m_actBuilder.vknTckn() == std::string(abroadTaxNumber)) {
        m_definitions.setInvoiceScenarios({api::InvoiceScenarios::Ihracat});
        scenario = api::InvoiceScenarios::Ihracat;
    }
    m_actBuilder.setScenario(scenario);
}

void ActViewModel::fillFromTaxPayer(const LookupFill::Check &check, LookupValues found)
{
    const auto &taxPayer = m_acts.taxPayer();
    // The tax office comes from the tax payer alone; a registered user without one leaves it
    // empty.
    found.taxOffice = taxPayer ? taxPayer->taxOfficeName() : std::nullopt;
    // The registry's address is taken only for a new act; an act being edited keeps its own. The
    // country goes to both builders, so that act and address agree.
    if (!isUpdateMode() && m_acts.taxPayerAddress()) {
        const std::optional<std::int64_t> countryId = takeRegistryAddress(m_acts, found);
        m_addressBuilder.setCountryId(countryId);
        m_actBuilder.setCountryId(countryId);
    }
    // What was typed stays; only what the registry found goes in.
    LookupValues values = lookupValues();
    m_fill.fill(check, values, found);
    showLookupValues(values);
}

void ActViewModel::addEmail(const QString &email)
{
    if (!email.isEmpty())
        m_actBuilder.additionalSendInvoiceEmails().add(email.toStdString());
    // An empty text adds nothing, but the form is reloaded in either case.
    showBuilder();
}

void ActViewModel::removeEmail(int index)
{
    auto &emails = m_actBuilder.additionalSendInvoiceEmails();
    // With two emails only 0 and 1 pass. The sign is tested before the cast, since -1 as an
    // unsigned size would become a huge index.
    if (index >= 0 && std::size_t(index) < emails.build().size())
        emails.removeAt(std::size_t(index));
    showBuilder();
}

} // namespace brantel
