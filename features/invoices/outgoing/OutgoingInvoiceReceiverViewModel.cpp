/*
 * Holds the outgoing invoice's receiver, reads what belongs to it and writes the consequences into
 * the draft. selectAct is the main path: it loads addresses, contacts, registration, scenarios and
 * templates together, applies the rules for registration date, scenario, template and type, and
 * last fills the draft and the shown fields. Each selection has a token made by beginPick; a newer
 * one turns the older token null, and code resuming from an await has to test its token before it
 * writes. Tax number lookups carry a separate token, bound to a page where one is given, and the
 * act search tells its answers apart by a query number.
 */
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"

#include "api/records/act/ActDtoConversion.h"
#include "api/records/act/ApiResultListOfActAddressDto.h"
#include "api/records/act/ApiResultListOfActBalanceDto.h"
#include "api/records/act/ApiResultListOfActContactBaseDto.h"
#include "api/records/act/ApiResultOfActDto.h"
#include "api/records/act/ApiResultOfTaxPayerModel.h"
#include "api/records/act/ApiResultPagedOfActDto.h"
#include "api/records/act/MultipleActBalanceFilterDto.h"
#include "api/records/framework/AddressCreateDto.h"
#include "api/records/framework/ContactInfoBaseCreateDto.h"
#include "api/records/invoice/ApiResultListOfGibUserAliasDto.h"
#include "api/records/invoice/ApiResultListOfGibUserDto.h"
#include "api/records/invoice/GibAliasTypes.h"
#include "api/records/result/ApiResultOfIdNameModel.h"
#include "api/rest/ActAddressApi.h"
#include "api/rest/ActApi.h"
#include "api/rest/ActBalanceApi.h"
#include "api/rest/ActContactApi.h"
#include "api/rest/ActQueryApi.h"
#include "api/rest/GibUserApi.h"
#include "api/rest/TurmobApi.h"
#include "features/acts/ActAddressViewModel.h"
#include "features/acts/ActViewModel.h"
#include "features/company/AppSettingsPageModel.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/ActAddressRows.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "features/invoices/outgoing/ReceiverRules.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/Failures.h"
#include "net/RetryRequest.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/format/SearchText.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/forms/FormField.h"
#include "ui_kit/forms/Validators.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

#include <algorithm>

namespace brantel {

using api::InvoiceScenarios;

namespace {

// Copies the first element out, and turns an empty list into no value, so callers need no check of
// their own before reading it.
template<class T> std::optional<T> firstOf(const api::List<T> &list)
{
    if (list.empty())
        return std::nullopt;
    return *list.begin();
}

// The unnamed second parameter only lets the compiler deduce T, which is why callers pass an empty
// list. An answer without a body, a body without data and an empty list all come out as an empty
// list.
template<class Wrapper, class T>
api::List<T> dataList(const RestResponse<Wrapper> &answer, const api::List<T> &)
{
    if (!answer.data || !answer.data->data())
        return {};
    return *answer.data->data();
}

} // namespace

OutgoingInvoiceReceiverViewModel::OutgoingInvoiceReceiverViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, CompanyStore &companies,
    const AppSettingsStore &settings, DefinitionStore &definitions, InvoiceStore &invoices,
    OutgoingInvoiceViewModel &outgoing, ActAddressViewModel &addresses, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
    , m_settings(settings)
    , m_definitions(definitions)
    , m_invoices(invoices)
    , m_outgoing(outgoing)
    , m_addresses(addresses)
{
    // A typed invoice address is the draft's only while the act offers none to pick.
    connect(&m_fields, &OutgoingInvoiceReceiverFields::invoiceAddressTyped, this,
            [this](std::optional<std::string> address) {
                if (offeredAddresses(m_invoiceAddresses).empty())
                    m_outgoing.draft().setActFullAddress(std::move(address));
            });
    // The alias field's text follows the draft, whichever step set the alias.
    connect(&m_outgoing.draft(), &OutgoingInvoiceDraft::aliasChanged, this,
            &OutgoingInvoiceReceiverViewModel::receiverPkAliasChanged);
    // What the other steps read of the receiver's registration goes into the draft.
    const auto tellDraft
        = [this] { m_outgoing.draft().setReceiverRegistration(isGibUser(), m_gibUserInfo); };
    // isGibUser depends on the registered users and on the act being abroad, and gibUserChanged is
    // emitted when either is set, so the draft hears of both.
    connect(this, &OutgoingInvoiceReceiverViewModel::gibUserChanged, this, tellDraft);
    connect(this, &OutgoingInvoiceReceiverViewModel::gibUserInfoChanged, this, tellDraft);
    connect(&companies, &CompanyStore::companyLeft, this,
            &OutgoingInvoiceReceiverViewModel::forgetCompanyData);
}

void OutgoingInvoiceReceiverViewModel::setSelectedAct(std::optional<api::ActDto> act)
{
    // The whole record is compared, not just the id: the same act read again with a changed field
    // counts as new, while an equal one sends no signals.
    if (act == m_selectedAct)
        return;
    // The member is set before the draft is told, because isSelectedActAbroad reads it, and the
    // draft is told before the signals, so listeners find both in step.
    m_selectedAct = std::move(act);
    // What the draft's type check reads of the receiver.
    m_outgoing.draft().setReceiver(m_selectedAct, isSelectedActAbroad());
    emit selectedActChanged();
    // An abroad customer counts as registered, so a change of act can change isGibUser without any
    // change in the user list.
    emit gibUserChanged();
}

void OutgoingInvoiceReceiverViewModel::setGibUserPkAliasList(api::List<api::GibUserAliasDto> list)
{
    // Unlike setTaxPayer there is no comparison: setting an equal list emits the signal again.
    m_aliases = std::move(list);
    emit gibUserChanged();
}

void OutgoingInvoiceReceiverViewModel::setGibUserList(api::List<api::GibUserDto> list)
{
    m_gibUsers = std::move(list);
    emit gibUserChanged();
}

void OutgoingInvoiceReceiverViewModel::setTaxPayer(std::optional<api::TaxPayerModel> taxPayer)
{
    if (taxPayer == m_taxPayer)
        return;
    m_taxPayer = std::move(taxPayer);
    emit taxPayerChanged();
}

void OutgoingInvoiceReceiverViewModel::setGibUserInfo(std::optional<QString> info)
{
    if (info == m_gibUserInfo)
        return;
    m_gibUserInfo = std::move(info);
    emit gibUserInfoChanged();
}

void OutgoingInvoiceReceiverViewModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

bool OutgoingInvoiceReceiverViewModel::isSelectedActLocked() const
{
    // The flag is optional. Comparing with true makes a missing flag count as not locked.
    return m_selectedAct && m_selectedAct->isLocked() == true;
}

bool OutgoingInvoiceReceiverViewModel::isSelectedActAbroad() const
{
    return m_selectedAct && m_selectedAct->isAbroadCustomer() == true;
}

std::optional<api::ActAddressDto>
OutgoingInvoiceReceiverViewModel::selectedActInvoiceAddress() const
{
    return firstOf(m_invoiceAddresses);
}

std::optional<api::ActAddressDto>
OutgoingInvoiceReceiverViewModel::selectedActDeliveryAddress() const
{
    return firstOf(m_deliveryAddresses);
}

std::optional<api::ActAddressDto>
OutgoingInvoiceReceiverViewModel::selectedActContactAddress() const
{
    // No value here means either that the contact addresses were not read or that the act has
    // none; m_contactAddresses itself keeps the two apart.
    return m_contactAddresses ? firstOf(*m_contactAddresses) : std::nullopt;
}

std::optional<api::ActContactBaseDto> OutgoingInvoiceReceiverViewModel::selectedActContact() const
{
    return firstOf(m_contacts);
}

// Skips entries whose alias is missing or empty, so a caller that gets an entry can use its text.
std::optional<api::GibUserAliasDto> OutgoingInvoiceReceiverViewModel::gibUserPkAlias() const
{
    for (const auto &alias : m_aliases)
        if (alias.alias() && !alias.alias()->empty())
            return alias;
    return std::nullopt;
}

std::optional<api::GibUserDto> OutgoingInvoiceReceiverViewModel::gibUser() const
{
    // A user counts only when the record says outright that it is not disabled; a missing flag
    // compares unequal to false and is passed over.
    for (const auto &user : m_gibUsers)
        if (user.isDisabled() == false)
            return user;
    return std::nullopt;
}

// True for an abroad customer even without a registered user, so code that needs the user's own
// data has to ask gibUser and expect no value.
bool OutgoingInvoiceReceiverViewModel::isGibUser() const
{
    return gibUser().has_value() || isSelectedActAbroad();
}

std::optional<api::List<api::TaxPayerAddressModel>>
OutgoingInvoiceReceiverViewModel::taxPayerAddressList() const
{
    if (!m_taxPayer)
        return std::nullopt;
    return m_taxPayer->taxPayerAddress();
}

std::optional<api::TaxPayerAddressModel> OutgoingInvoiceReceiverViewModel::taxPayerAddress() const
{
    const auto list = taxPayerAddressList();
    return list ? firstOf(*list) : std::nullopt;
}

// The separators stay when parts are missing: without any address the result is four blanks and "
// / ", not an empty text. Test taxPayerAddress to learn whether there is an address.
QString OutgoingInvoiceReceiverViewModel::taxPayerAddressString() const
{
    const auto address = taxPayerAddress();
    // Takes a getter of the address model and returns an empty text when there is no address, so
    // the chain below needs no checks.
    auto part = [&address](const std::optional<std::string> &(api::TaxPayerAddressModel::*field)()
                               const) { return address ? textOr((*address.*field)()) : QString(); };
    using A = api::TaxPayerAddressModel;
    return part(&A::neighborhood) + u' ' + part(&A::street) + u' ' + part(&A::buildingNumber) + u' '
        + part(&A::doorNumber) + u' ' + part(&A::district) + QStringLiteral(" / ") + part(&A::city);
}

std::optional<api::CityModelWithDistricts>
OutgoingInvoiceReceiverViewModel::taxPayerAddressCity() const
{
    const auto address = taxPayerAddress();
    if (!address || !address->city())
        return std::nullopt;
    // Both names go through searchFolded before they are compared, since the registry's spelling
    // need not match the definitions' letter for letter.
    const QString wanted = searchFolded(QString::fromStdString(*address->city()));
    for (const auto &city : m_definitions.cities())
        if (city.name() && searchFolded(QString::fromStdString(*city.name())) == wanted)
            return city;
    return std::nullopt;
}

std::optional<api::CountryModel> OutgoingInvoiceReceiverViewModel::taxPayerAddressCountry() const
{
    // The country is looked up by the fixed id 1 and does not depend on the registry's address; it
    // is missing only when the definitions do not hold that id.
    for (const auto &country : m_definitions.countries())
        if (country.id() == 1)
            return country;
    return std::nullopt;
}

std::optional<QString> OutgoingInvoiceReceiverViewModel::taxPayerOrGibTitle() const
{
    if (!isEitherGibUserOrTaxPayer())
        return std::nullopt;
    // A tax payer without a title falls through to the registered user. The name and surname
    // getters below differ: once there is a tax payer, they do not look at the user.
    if (m_taxPayer && m_taxPayer->identityTitle())
        return QString::fromStdString(*m_taxPayer->identityTitle());
    const auto user = gibUser();
    if (user && user->name())
        return QString::fromStdString(*user->name());
    return std::nullopt;
}

// The tax payer's record has separate name fields, the registered user just one text, which is cut
// at its last blank: "AYSE NUR KAYA" gives "AYSE NUR " here, with the blank kept, and "KAYA" as
// surname.
std::optional<QString> OutgoingInvoiceReceiverViewModel::taxPayerOrGibName() const
{
    if (!isEitherGibUserOrTaxPayer())
        return std::nullopt;
    if (m_taxPayer)
        return m_taxPayer->name() ? std::optional(QString::fromStdString(*m_taxPayer->name()))
                                  : std::nullopt;
    const auto user = gibUser();
    if (!user || !user->name())
        return std::nullopt;
    const QString name = QString::fromStdString(*user->name());
    const qsizetype blank = name.lastIndexOf(u' ');
    // A single word is taken as the surname, so the name is empty but present.
    return blank < 0 ? QString() : name.left(blank + 1);
}

std::optional<QString> OutgoingInvoiceReceiverViewModel::taxPayerOrGibSurname() const
{
    if (!isEitherGibUserOrTaxPayer())
        return std::nullopt;
    if (m_taxPayer)
        return m_taxPayer->surname() ? std::optional(QString::fromStdString(*m_taxPayer->surname()))
                                     : std::nullopt;
    const auto user = gibUser();
    if (!user || !user->name())
        return std::nullopt;
    const QString name = QString::fromStdString(*user->name());
    // Without a blank lastIndexOf returns -1, so the cut starts at 0 and the whole text is the
    // surname.
    return name.mid(name.lastIndexOf(u' ') + 1);
}

std::optional<QString> OutgoingInvoiceReceiverViewModel::taxPayerOrGibFullName() const
{
    if (!isEitherGibUserOrTaxPayer())
        return std::nullopt;
    if (m_taxPayer) {
        // A company's record has no person's name: the parts it has, without a stray blank.
        QStringList parts;
        if (m_taxPayer->name())
            parts << QString::fromStdString(*m_taxPayer->name());
        if (m_taxPayer->surname())
            parts << QString::fromStdString(*m_taxPayer->surname());
        return parts.isEmpty() ? std::nullopt : std::optional(parts.join(u' '));
    }
    const auto user = gibUser();
    if (user && user->name())
        return QString::fromStdString(*user->name());
    return std::nullopt;
}

// --- act selection ---------------------------------------------------------------------------

QCoro::Task<> OutgoingInvoiceReceiverViewModel::initStore()
{
    setSelectedAct(std::nullopt);
    setGibUserPkAliasList({});
    m_receiverActBuilder = api::ActCreateDtoBuilder();
    co_return;
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::selectAct(api::ActDto act)
{
    // Comes first, so that reads still running for the act before cannot write into this one's
    // lists.
    const Pick pick = beginPick();
    setSelectedAct(std::move(act));
    // Emptied before the reads, so the pickers do not offer the last act's addresses or aliases
    // while the new ones load.
    emptyPickLists();
    const bool loaded = co_await setReceiverInformations(pick);
    // Tested before `loaded`, because setReceiverInformations also returns false when the pick was
    // replaced, and that has to end with the exception.
    throwIfLeft(pick);
    if (!loaded)
        co_return;
    // The rules run before the fill. They can replace m_receiverActBuilder, as updateActScenario
    // does, or clear the receiver, as failedActInformations does; the builder is then made anew
    // from what is left, and without an act the fill returns at once.
    co_await checkReceiverRegistrationDate(true);
    throwIfLeft(pick);
    buildReceiverActBuilder();
    fillReceiverFromAct();
}

void OutgoingInvoiceReceiverViewModel::emptyPickLists()
{
    m_invoiceAddresses = {};
    m_deliveryAddresses = {};
    // Reset to no value rather than to an empty list, which marks the contact addresses as not
    // read yet.
    m_contactAddresses.reset();
    m_contacts = {};
    emit addressesChanged();
    setGibUserPkAliasList({});
    setGibUserList({});
    m_invoices.forgetActScenarios();
    m_definitions.forgetActTemplates();
}

namespace {

// What the reads of one pick came to: a read that failed, whether one of those said so, and an
// act without any invoice address (a prompt, not a failed read).
struct PickReads
{
    bool failed = false;
    bool told = false;
    bool addressMissing = false;
};

// Turns a read's failure into flags, so that one failed read does not hide how the others ended.
// Failures of other kinds pass through. `reads` points into the awaiting coroutine's frame, which
// has to outlive the read.
QCoro::Task<> pickRead(QCoro::Task<> read, PickReads *reads)
{
    try {
        co_await std::move(read);
    } catch (const ShownFailure &shown) {
        // A ShownFailure without an underlying failure is the prompt thrown by
        // getActAddressDetail. The one from throwIfLeft looks the same, but then the pick is gone
        // and the flags are not used.
        if (!shown.failure()) {
            reads->addressMissing = true;
            co_return;
        }
        if (!isShownRequestFailure(shown))
            throw;
        reads->failed = true;
        // The user has already seen this failure, so setReceiverInformations does not add its own
        // message.
        reads->told = true;
    } catch (const TransportError &) {
        // `told` stays false: nothing was shown yet, and the caller has to say so.
        reads->failed = true;
    } catch (const RetryFailedError &) {
        reads->failed = true;
    }
}

} // namespace

QCoro::Task<bool> OutgoingInvoiceReceiverViewModel::setReceiverInformations(Pick pick)
{
    // Copied before the reads start, so the scenario and template reads ask for the same act
    // whatever happens to the selection meanwhile.
    const auto actId = m_selectedAct ? m_selectedAct->id() : std::nullopt;
    PickReads reads;
    // A QCoro task starts running when it is called, so the reads are under way side by side as
    // they are pushed and awaitAll just gathers their ends. They must not depend on each other's
    // results.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(pickRead(getActAddressDetail(pick), &reads));
    loads.push_back(pickRead(getActDeliveryAddressDetail(pick), &reads));
    loads.push_back(pickRead(getActContactAddressDetail(pick), &reads));
    loads.push_back(pickRead(getActContactDetail(pick), &reads));
    loads.push_back(pickRead(
        getGibUser(m_selectedAct ? m_selectedAct->vknTckn() : std::nullopt, pick), &reads));
    loads.push_back(pickRead(getGibUserPkAlias(pick), &reads));
    loads.push_back(
        pickRead(m_invoices.getInvoiceScenariosAndTypesBasedOnAct(actId, pick), &reads));
    loads.push_back(pickRead(m_definitions.getCompanyDocTemplatesBasedOnAct(actId, pick), &reads));
    co_await awaitAll(std::move(loads));
    // A newer pick owns the members now, so neither the clearing nor the messages below may happen
    // for this one.
    if (!pick)
        co_return false;
    if (reads.failed) {
        // No rule decides, and nothing is written to the act, on what was not read for it: the
        // pick ends without a receiver, saying so unless a failed read has.
        m_outgoing.draft().keepReceiverForRepick();
        // Comes after keepReceiverForRepick, since clearing empties the draft's receiver entries.
        // It is clearReceiver and not clearAct because clearAct begins a new pick, and selectAct
        // would then take its own pick for a replaced one.
        clearReceiver();
        if (!reads.told)
            m_messages.showError(translated("failed_to_get_act_informations"));
        co_return false;
    }
    if (reads.addressMissing) {
        // The receiver form starts over. Its fields are emptied at once, without the kit's
        // delayed second reset, which would wipe the fill that the selection writes right after.
        m_fields.clear();
        for (FormField *field : m_receiverForm.fields())
            field->setValueAsTyped({});
        setSearchText(QString());
    }
    // Also reached with the invoice address missing: the selection goes on while the dialog asks
    // for the address.
    co_return true;
}

// No value means that no act was selected; an act without addresses of the type gives an empty
// list. Callers leave their member untouched in the first case and overwrite it in the second.
QCoro::Task<std::optional<api::List<api::ActAddressDto>>>
OutgoingInvoiceReceiverViewModel::addressesOfType(int type, Pick pick)
{
    if (!m_selectedAct)
        co_return std::nullopt;
    // Bound before the await, so the code that resumes does not go through `this`, which may be
    // gone by then.
    MessageStore &messages = m_messages;
    // Arguments are named locals: a temporary inside an awaited expression is not safe with
    // this compiler's coroutines.
    const std::optional<std::string> actId = m_selectedAct->id();
    const std::optional<api::AddressTypes> addressType = api::AddressTypes(type);
    const auto answer
        = co_await showOnFailure(pick, messages,
                                 withLoading(m_api.group<ActAddressApi>().getActAddresses(
                                     actId, addressType, std::nullopt)));
    co_return dataList(answer, api::List<api::ActAddressDto>());
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::getActAddressDetail(Pick pick)
{
    if (!m_selectedAct)
        co_return;
    const auto list = co_await addressesOfType(int(api::AddressTypes::Invoice), pick);
    if (!pick || !list)
        co_return;
    m_invoiceAddresses = *list;
    emit addressesChanged();
    // An act can carry its address as one text of its own. The user is asked only when there is
    // neither an address record nor such a text.
    if (!m_invoiceAddresses.empty() || !m_selectedAct || m_selectedAct->actFullAddress())
        co_return;
    askForActInvoiceAddress();
    // Thrown after the dialog is up, to let pickRead note the missing address. The exception
    // carries no failed request, which is how it is told from a read that failed.
    throw ShownFailure(translated("failed_to_get_act_invoice_address"));
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::getActDeliveryAddressDetail(Pick pick)
{
    const auto list = co_await addressesOfType(int(api::AddressTypes::Delivery), pick);
    if (!pick || !list)
        co_return;
    m_deliveryAddresses = *list;
    emit addressesChanged();
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::getActContactAddressDetail(Pick pick)
{
    const auto list = co_await addressesOfType(int(api::AddressTypes::Contact), pick);
    if (!pick || !list)
        co_return;
    m_contactAddresses = *list;
    emit addressesChanged();
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::getActContactDetail(Pick pick)
{
    if (!m_selectedAct)
        co_return;
    MessageStore &messages = m_messages;
    const std::string actId = m_selectedAct->id().value_or("");
    const auto answer = co_await showOnFailure(
        pick, messages, withLoading(m_api.group<ActContactApi>().getActContacts(actId)));
    if (!pick)
        co_return;
    m_contacts = dataList(answer, api::List<api::ActContactBaseDto>());
    emit addressesChanged();
}

void OutgoingInvoiceReceiverViewModel::askForActInvoiceAddress()
{
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("failed_to_get_act_invoice_address");
    options.contentKey = QStringLiteral("failed_to_get_act_invoice_address_desc");
    options.okKey = QStringLiteral("yes");
    // The dialog can be answered after this object is gone, so the callback holds a guarded
    // pointer instead of `this`.
    QPointer<OutgoingInvoiceReceiverViewModel> self(this);
    options.callback = [self](bool confirmed) {
        if (confirmed && self)
            self->openActInvoiceAddressForm();
    };
    m_modals.showConfirmDialog(std::move(options), true);
}

void OutgoingInvoiceReceiverViewModel::openActInvoiceAddressForm()
{
    // The act is read when the dialog is answered, not when it was shown; if the receiver was
    // cleared in between, nothing opens.
    if (m_selectedAct)
        runAction(m_messages, m_addresses.openFormForActAddress(m_selectedAct, true));
}

// Starts from an empty builder, so no field of the act before survives. Without a selected act the
// result has neither number nor address nor contact.
void OutgoingInvoiceReceiverViewModel::buildReceiverActBuilder()
{
    api::ActCreateDtoBuilder builder;
    if (m_selectedAct)
        builder.setVknTckn(m_selectedAct->vknTckn())
            .setTitle(m_selectedAct->title())
            .setTaxOfficeName(m_selectedAct->taxOfficeName());
    const auto address = selectedActInvoiceAddress();
    builder.setAddress(address ? std::optional(actAddressToCreateDto(*address)) : std::nullopt);
    const auto contact = selectedActContact();
    builder.setActContact(contact ? std::optional(actContactToCreateDto(*contact)) : std::nullopt);
    m_receiverActBuilder = std::move(builder);
}

// Writes the loaded act into the draft and the shown fields. It expects the address lists, the
// aliases and the rules' results to be in place, so it runs last in selectAct.
void OutgoingInvoiceReceiverViewModel::fillReceiverFromAct()
{
    if (!m_selectedAct)
        return;
    // A copy, so that the values stay the same whatever the draft's setters below set off.
    const api::ActDto act = *m_selectedAct;
    OutgoingInvoiceDraft &entries = m_outgoing.draft();
    api::OutgoingInvoiceCreateDtoBuilder &draft = entries.builder();
    // Has to run before setActId: it compares the draft's act id with this act's, and with the id
    // already written every act would look like the draft's own.
    const bool ownEntries = takeReceiverEntriesOf(act.id());
    entries.setActId(act.id());
    const auto invoiceAddress = selectedActInvoiceAddress();
    entries.setActAddressId(invoiceAddress ? invoiceAddress->id() : std::nullopt);
    // The receiver's act holds what its fields show; a locked act's name is typed as its title.
    api::ActCreateDtoBuilder &shown = m_receiverActBuilder;
    shown.setVknTckn(act.vknTckn());
    if (isSelectedActLocked()) {
        // What the draft holds for a locked act, such as entries restored just above, wins over
        // the act's own name and tax office.
        const auto name = draft.actName() ? draft.actName() : act.legalName();
        const auto office
            = draft.actTaxOfficeName() ? draft.actTaxOfficeName() : act.taxOfficeName();
        shown.setTitle(std::nullopt).setName(std::nullopt).setSurname(std::nullopt);
        shown.setTaxOfficeName(office);
        // Shown while title, name and surname are empty, so that the name field gets its text from
        // showLockedName alone; the builder takes the name afterwards.
        m_fields.showAct(shown);
        shown.setTitle(name);
        m_fields.showLockedName(name);
        // A locked act has no delivery address to pick; nothing of the act before stays shown.
        m_fields.showDeliveryAddress(std::nullopt);
        m_fields.showPkAlias(draft.receiverPkAlias());
    } else {
        shown.setTitle(act.title())
            .setName(act.name())
            .setSurname(act.surname())
            .setTaxOfficeName(act.taxOfficeName());
        m_fields.showAct(shown);
        // The act's own address text is the start value and stays when the draft's address id
        // matches none of the loaded addresses.
        std::optional<std::string> street = act.actFullAddress();
        const auto addressId = draft.actAddressId();
        for (const auto &address : m_invoiceAddresses)
            if (address.id() == addressId) {
                street = address.street();
                break;
            }
        m_fields.showInvoiceAddress(street);
        // The same rule as for a typed address in the constructor: the free text belongs to the
        // draft only while there is no address to pick.
        if (offeredAddresses(m_invoiceAddresses).empty())
            entries.setActFullAddress(street);
        // Filled only when the draft's delivery address is among this act's; otherwise the field
        // is emptied, so no other act's street stays shown.
        std::optional<std::string> delivery;
        const auto deliveryId = draft.actDeliveryAddressId();
        for (const auto &address : m_deliveryAddresses)
            if (address.id() == deliveryId) {
                delivery = address.street();
                break;
            }
        m_fields.showDeliveryAddress(delivery);
        // An updated or repeated invoice keeps the alias it holds for its act; another act
        // takes its own.
        if (!ownEntries || (!m_outgoing.isUpdateMode() && !m_outgoing.isRepeatMode())) {
            // On a new invoice this runs for the draft's own act too. In update or repeat mode it
            // is skipped when the entries were this act's already.
            const auto alias = gibUserPkAlias();
            entries.setReceiverPkAlias(alias ? alias->alias() : std::nullopt);
        }
        m_fields.showPkAlias(draft.receiverPkAlias());
    }
    // Runs after both branches on purpose: for an abroad act that is not locked it replaces the
    // street shown above with the draft's full address.
    if (isSelectedActAbroad() || isSelectedActLocked()) {
        m_fields.showInvoiceAddress(draft.actFullAddress());
        const auto &countries = m_definitions.countries();
        std::optional<api::CountryModel> country;
        for (const auto &candidate : countries)
            if (candidate.id() == act.countryId()) {
                country = candidate;
                break;
            }
        // An act without a known country gets the first one of the definitions, so the draft has
        // an id whenever there are any countries.
        if (!country)
            country = firstOf(countries);
        entries.setActCountryId(country ? country->id() : std::nullopt);
        // Without any known country the field stays empty rather than showing " ()".
        m_fields.showCountry(country ? textOr(country->nativeName()) + QStringLiteral(" (")
                                     + textOr(country->name()) + u')'
                                     : QString());
    }
}

// Decides whose receiver entries the draft goes on with, and returns true when they belong to this
// act. The order is the draft's current entries, then those kept from a failed pick, then the
// stored invoice's, so the user's latest input wins.
bool OutgoingInvoiceReceiverViewModel::takeReceiverEntriesOf(
    const std::optional<std::string> &actId)
{
    OutgoingInvoiceDraft &draft = m_outgoing.draft();
    const auto kept = draft.takeKeptReceiver();
    // The test for an id matters: two missing ids compare equal, and an act without id would
    // otherwise inherit the entries of a draft without act.
    if (actId && draft.builder().actId() == actId)
        return true;
    // The act whose pick a failed read ended, picked again: what the user left for it.
    if (actId && kept && kept->actId == actId) {
        draft.setReceiverEntries(*kept);
        return true;
    }
    // The act the stored invoice was made out to, picked again after a failed read or another
    // act: what the invoice holds for it comes back.
    const auto &stored = draft.storedReceiver();
    if (actId && stored && stored->actId == actId) {
        draft.setReceiverEntries(*stored);
        return true;
    }
    // Nothing of another act, nor of the stored invoice's, is used for this one.
    draft.setReceiverEntries({});
    return false;
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::setInvoiceReceiverForUpdateRepeat(
    std::optional<std::string> actId)
{
    co_await selectActById(std::move(actId));
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::selectActById(std::optional<std::string> actId)
{
    if (!actId)
        co_return;
    // Covers the record's read alone. selectAct begins a pick of its own, which turns this token
    // null, so it must not be tested after that call.
    const Pick pick = beginPick();
    co_await readActRecord(*actId, pick);
    // selectAct takes its act by value, so the copy holds while it changes the selection. Its
    // setSelectedAct finds the act unchanged.
    if (pick && m_selectedAct)
        co_await selectAct(*m_selectedAct);
}

// The light variant: it reads the record, the registration and the alias, but no addresses, and
// neither applies the rules nor fills the draft.
QCoro::Task<> OutgoingInvoiceReceiverViewModel::getActById(std::optional<std::string> actId)
{
    if (!actId)
        co_return;
    co_await loadActById(*actId, beginPick());
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::readActRecord(std::string actId, Pick pick)
{
    try {
        const auto answer = co_await withLoading(m_api.group<ActQueryApi>().getActById(actId));
        throwIfLeft(pick);
        // An answer without data clears the selection, which selectActById then takes as a reason
        // to stop.
        setSelectedAct(answer.data ? answer.data->data() : std::nullopt);
    } catch (...) {
        // The failure of a read for a receiver left is nobody's to see.
        throwIfLeft(pick);
        throw;
    }
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::loadActById(std::string actId, Pick pick)
{
    co_await readActRecord(std::move(actId), pick);
    try {
        // Needs the act that readActRecord has just set, so these reads come after it and not
        // beside it.
        const std::optional<std::string> taxNumber
            = m_selectedAct ? m_selectedAct->vknTckn() : std::nullopt;
        co_await getGibUser(taxNumber, pick);
        throwIfLeft(pick);
        co_await getGibUserPkAlias(pick);
    } catch (...) {
        // The failure of a read for a receiver left is nobody's to see.
        throwIfLeft(pick);
        throw;
    }
}

void OutgoingInvoiceReceiverViewModel::clearAct()
{
    // The returned token is not needed: the call is made to end the reads and the lookup still
    // under way, which could otherwise fill the emptied receiver again.
    beginPick();
    clearReceiver();
}

// Leaves the current pick alone, because failed loads and rules call it in the middle of one and
// test their token afterwards. Use clearAct to end the pick as well.
void OutgoingInvoiceReceiverViewModel::clearReceiver()
{
    setSelectedAct(std::nullopt);
    setGibUserPkAliasList({});
    m_outgoing.draft().clearReceiverEntries();
    // Emptied first: the kit's reset then shows the fields' empty values.
    m_fields.clear();
    m_receiverForm.clearFields();
    m_deliveryForm.clearFields();
    setSearchText(QString());
}

void OutgoingInvoiceReceiverViewModel::resetForm()
{
    clearAct();
    m_receiverActBuilder = api::ActCreateDtoBuilder();
    // The header's pickers offer nothing of the last form's act either.
    emptyPickLists();
    setTaxPayer(std::nullopt);
    setGibUserInfo(std::nullopt);
}

OutgoingInvoiceReceiverViewModel::Pick OutgoingInvoiceReceiverViewModel::beginPick()
{
    // Assigning the new object destroys the one before, and with it every older Pick turns null.
    // The object serves as a token and carries no data.
    m_pick = std::make_unique<QObject>();
    // A new selection also ends a running tax number lookup, whose users would otherwise replace
    // those of the selected act.
    m_lookup.reset();
    return m_pick.get();
}

void OutgoingInvoiceReceiverViewModel::throwIfLeft(const Pick &pick)
{
    // The empty text marks an end that has nothing to tell the user; the exception takes the whole
    // chain of awaiting rules down at once.
    if (!pick)
        throw ShownFailure(QString());
}

bool OutgoingInvoiceReceiverViewModel::lookupLive(const Pick &lookup) const
{
    // A null m_lookupPage can mean a lookup without a page or a page that is gone. m_lookupOnPage
    // tells them apart, and only the second ends the lookup.
    return lookup && (!m_lookupOnPage || m_lookupPage);
}

// --- the receiver rules ----------------------------------------------------------------------

void OutgoingInvoiceReceiverViewModel::failedActInformations()
{
    // The pick goes on to its last rules, as for a receiver without data.
    clearReceiver();
    m_messages.showError(translated("failed_to_get_act_informations"));
}

QCoro::Task<>
OutgoingInvoiceReceiverViewModel::checkReceiverRegistrationDate(bool setRequiredFields)
{
    // Without a registration there is no date to compare, so the normal rules apply at once.
    if (!isGibUser() && setRequiredFields) {
        co_await setRequiredFieldsBasedOnAct();
        co_return;
    }
    const auto issueDate = m_outgoing.outgoingInvoiceDraftBuilder().issueDate();
    // May have no value although isGibUser is true, as for an abroad customer; the registration
    // date is then missing too.
    const auto user = gibUser();
    const auto registered = user ? user->firstCreationTime() : std::nullopt;
    // An invoice dated 3 March for a receiver registered on 10 March takes the registration path,
    // and the rules of setRequiredFieldsBasedOnAct are skipped. `registered` is dereferenced
    // inside, so the test has to be false for a missing date.
    if (issuedBeforeRegistration(issueDate, registered)) {
        try {
            registrationDatePath(*registered);
        } catch (...) {
            m_messages.showError(translated("failed_to_get_act_informations"));
            throw;
        }
        co_return;
    }
    // A caller that passes false gets the date check alone and keeps the draft's scenario,
    // template and type otherwise.
    if (setRequiredFields)
        co_await setRequiredFieldsBasedOnAct();
}

void OutgoingInvoiceReceiverViewModel::registrationDatePath(const api::DateTime &registered)
{
    setGibUserInfo(KitLocale::translate(QStringLiteral("svc_registration_date_error"))
                       .replace(QStringLiteral("@DATE"), turkishLongDate(registered)));
    std::optional<api::CompanyDocNoTemplateDto> eArchive;
    // The first template of the e-archive type is taken. With none, applyDocNoTemplate clears the
    // draft's template id.
    for (const auto &candidate : m_definitions.companyDocNoTemplates())
        if (candidate.type() == api::DocNoTemplateTypes::EArchiveInvoice) {
            eArchive = candidate;
            break;
        }
    OutgoingInvoiceDraft &draft = m_outgoing.draft();
    draft.setScenario(InvoiceScenarios::EArsiv);
    draft.setEArchiveSendingType(api::InvoiceEArchiveSendingTypes::Electronic);
    m_outgoing.setSelectedDocNoTemplate(eArchive);
    applyDocNoTemplate(eArchive);
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::setRequiredFieldsBasedOnAct()
{
    const Pick pick = currentPick();
    // Awaited alone, because the template and the type are both chosen by the scenario it leaves
    // in the draft. The two rules after it do not need each other and run together.
    co_await setScenario();
    throwIfLeft(pick);
    std::vector<QCoro::Task<>> rules;
    rules.push_back(setDocNoTemplates());
    rules.push_back(setTypes());
    co_await awaitAll(std::move(rules));
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::setScenario()
{
    // Removes the registration notice of an earlier check, which no longer applies once this rule
    // is reached.
    setGibUserInfo(std::nullopt);
    OutgoingInvoiceDraft &draft = m_outgoing.draft();
    const ScenarioChoice choice = receiverScenario(
        draft.builder().scenario(), m_definitions.invoiceScenarios(), isGibUser(),
        isSelectedActLocked(), m_selectedAct ? m_selectedAct->scenario() : std::nullopt);
    // Returns before the comparison with the act's own scenario, so a kept scenario does not write
    // to the act.
    if (choice.keep)
        co_return;
    // The receiver is cleared but the rule goes on; checkIfActHasDifferentScenario then runs
    // without a selected act and can still set the paper scenario.
    if (choice.missing)
        failedActInformations();
    else
        draft.setScenario(choice.scenario);
    co_await checkIfActHasDifferentScenario();
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::setDocNoTemplates()
{
    if (!m_definitions.defaultCompanyDocNoTemplateForAct()) {
        failedActInformations();
        co_return;
    }
    // Read only while the list is empty. The await makes the token test necessary, since the
    // choice below writes to the draft.
    if (m_definitions.companyPaperDocNoTemplates().empty()) {
        const Pick pick = currentPick();
        co_await m_definitions.getCompanyPaperDocTemplates();
        throwIfLeft(pick);
    }
    api::OutgoingInvoiceCreateDtoBuilder &draft = m_outgoing.outgoingInvoiceDraftBuilder();
    // The scenario is read from the draft after the await, so it is the current one.
    const auto chosen
        = receiverTemplate(draft.scenario(), m_definitions.companyPaperDocNoTemplates(),
                           m_definitions.defaultCompanyDocNoTemplateForAct());
    applyDocNoTemplate(chosen);
    if (chosen && chosen->type() == api::DocNoTemplateTypes::EArchiveInvoice)
        m_outgoing.draft().setEArchiveSendingType(api::InvoiceEArchiveSendingTypes::Electronic);
}

void OutgoingInvoiceReceiverViewModel::applyDocNoTemplate(
    const std::optional<api::CompanyDocNoTemplateDto> &docNoTemplate)
{
    OutgoingInvoiceDraft &draft = m_outgoing.draft();
    m_outgoing.setSelectedDocNoTemplate(docNoTemplate);
    draft.setTemplateId(docNoTemplate ? docNoTemplate->id() : std::nullopt);
    // Without a template there is no last document date, so the issue date stays as it is.
    if (!docNoTemplate)
        return;
    // Compares the draft's issue date with the date of the template's last document; the draft is
    // written only when a date comes back.
    const auto raised
        = raisedIssueDate(draft.builder().issueDate(), docNoTemplate->relatedLastDocDate());
    if (raised)
        draft.setIssueDate(raised);
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::setTypes()
{
    const Pick pick = currentPick();
    // Loads the valid types into the invoice store, from which receiverType reads them below, so
    // the choice has to wait for it.
    co_await m_invoices.getInvoiceTypesBasedOnScenario(
        m_outgoing.outgoingInvoiceDraftBuilder().scenario());
    throwIfLeft(pick);
    api::OutgoingInvoiceCreateDtoBuilder &draft = m_outgoing.outgoingInvoiceDraftBuilder();
    const TypeChoice choice = receiverType(m_invoices.validTypesForScenario(), draft.type(),
                                           m_settings.defaultInvoiceTypeValue(),
                                           m_selectedAct ? m_selectedAct->vknTckn() : std::nullopt);
    // Tested before `keep`: with no usable type the receiver is cleared and the draft's type is
    // left alone.
    if (choice.missing) {
        failedActInformations();
        co_return;
    }
    if (choice.keep)
        co_return;
    m_outgoing.draft().setType(choice.type);
}

// --- e-invoice registration ------------------------------------------------------------------

QCoro::Task<> OutgoingInvoiceReceiverViewModel::getGibUser(std::optional<std::string> taxNumber,
                                                           Pick pick)
{
    if (!taxNumber)
        co_return;
    // A failure is not shown here but passed on; within a selection pickRead notes it, and
    // setReceiverInformations tells the user.
    const auto users = co_await searchGibUsers(*taxNumber);
    if (pick)
        takeGibUsers(users);
}

// Returns the users without storing them, so that a selection and a lookup can each test their own
// token before anything is written.
QCoro::Task<api::List<api::GibUserDto>>
OutgoingInvoiceReceiverViewModel::searchGibUsers(std::string taxNumber)
{
    const std::optional<std::string> criteria = std::move(taxNumber);
    const auto answer
        = co_await withLoading(m_api.group<GibUserApi>().searchUser(criteria, std::nullopt));
    co_return dataList(answer, api::List<api::GibUserDto>());
}

void OutgoingInvoiceReceiverViewModel::takeGibUsers(api::List<api::GibUserDto> users)
{
    setGibUserList(std::move(users));
    // Has to follow setGibUserList, which gibUser reads. It asks for a real registered user, so
    // being an abroad customer does not count here as it does in isGibUser.
    m_definitions.loadInvoiceScenarios(gibUser().has_value());
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::getGibUserPkAlias(Pick pick)
{
    MessageStore &messages = m_messages;
    // Read from the selected act before the first await, so the request belongs to the act this
    // pick was begun for.
    const std::optional<std::string> taxNumber
        = m_selectedAct ? m_selectedAct->vknTckn() : std::nullopt;
    const auto answer = co_await showOnFailure(
        pick, messages,
        withLoading(m_api.group<GibUserApi>().getGibUserAlias(api::GibAliasTypes::Pk, taxNumber,
                                                              std::nullopt, std::nullopt)));
    if (pick)
        setGibUserPkAliasList(dataList(answer, api::List<api::GibUserAliasDto>()));
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::checkIfActHasDifferentScenario()
{
    const auto sync = actScenarioSync(isGibUser(), m_selectedAct);
    // The draft is set before the act is updated, so the invoice has the right scenario even when
    // the update fails.
    if (sync) {
        m_outgoing.draft().setScenario(sync);
        const Pick pick = currentPick();
        try {
            co_await updateActScenario(sync);
        } catch (const ShownFailure &) {
            // Shown by the update; the draft keeps the new scenario.
        }
        throwIfLeft(pick);
    }
    api::OutgoingInvoiceCreateDtoBuilder &draft = m_outgoing.outgoingInvoiceDraftBuilder();
    // Comes last, so it overrides every choice made before: a company without provider
    // registration ends with the paper scenario.
    if (!m_companies.hasInvoiceProviderRegistration()
        && draft.scenario() != InvoiceScenarios::Paper)
        m_outgoing.draft().setScenario(InvoiceScenarios::Paper);
}

QCoro::Task<>
OutgoingInvoiceReceiverViewModel::updateActScenario(std::optional<InvoiceScenarios> scenario)
{
    if (!m_selectedAct)
        co_return;
    // Copied before the await, since the selection can change while the update is sent.
    const api::ActDto act = *m_selectedAct;
    // The update is built from the whole act, not from the scenario alone. This replaces
    // m_receiverActBuilder, which selectAct builds again once the rules are done.
    m_receiverActBuilder = api::toActCreateDto(act);
    m_receiverActBuilder.setScenario(scenario.value_or(InvoiceScenarios::Temel));
    api::ActUpdateDtoBuilder update = toActUpdateDto(m_receiverActBuilder);
    update.setId(act.id()).setIsDisabled(act.isDisabled());
    QPointer<OutgoingInvoiceReceiverViewModel> self(this);
    MessageStore &messages = m_messages;
    const api::ActUpdateDto body = update.build();
    co_await showOnFailure(self, messages,
                           withLoading(accepted(m_api.group<ActApi>().updateAct(body))));
    // After the await only the parameter and the local reference are used, so no test of `self` is
    // needed. Scenarios other than these two change without a message.
    if (scenario == InvoiceScenarios::EArsiv)
        messages.showInfo(translated("act_scenario_changed_to_e_archive"));
    else if (scenario == InvoiceScenarios::Temel)
        messages.showInfo(translated("act_scenario_changed_to_e_invoice"));
}

// --- receiver lookups ------------------------------------------------------------------------

QCoro::Task<> OutgoingInvoiceReceiverViewModel::getTaxPayer(std::optional<std::string> taxNumber,
                                                            const QObject *page)
{
    if (!taxNumber)
        co_return;
    // Replacing the token ends the lookup before: typing a second number while the first is still
    // being read leaves the first answer unused.
    m_lookup = std::make_unique<QObject>();
    m_lookupPage = page;
    // Remembered apart from the pointer, which turns null when the page goes and would then look
    // like a lookup without a page.
    m_lookupOnPage = page != nullptr;
    const Pick lookup = m_lookup.get();
    // Emptied before the request, so the form cannot be filled from the number looked up before.
    setTaxPayer(std::nullopt);
    setGibUserList({});
    MessageStore &messages = m_messages;
    try {
        const auto answer = co_await withLoading(m_api.group<TurmobApi>().getTaxPayer(*taxNumber));
        if (!lookupLive(lookup))
            co_return;
        setTaxPayer(answer.data ? answer.data->data() : std::nullopt);
    } catch (const DeadlineExceededException &) {
        // A slow registry is no news: the user types the fields.
    } catch (const TransportError &failure) {
        // A failed registry read is a notice and not an error, and for the abroad customers'
        // shared number it is left unsaid. Either way the search for registered users below still
        // runs.
        if (lookupLive(lookup) && *taxNumber != abroadCustomerTaxNumber)
            messages.showInfo(failure.text());
    }
    if (!lookupLive(lookup))
        co_return;
    // Declared outside the try block and without a value, as it is set there and used only after
    // it.
    std::optional<api::List<api::GibUserDto>> users;
    try {
        users = co_await searchGibUsers(*taxNumber);
    } catch (...) {
        // The failure of a lookup for a page left is nobody's to see.
        if (!lookupLive(lookup))
            throw ShownFailure(QString());
        throw;
    }
    // The last await may have outlived the lookup, so the token is tested once more before the
    // list is replaced.
    if (lookupLive(lookup))
        takeGibUsers(*users);
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::getActQueryBalanceList(bool isLoadMore)
{
    // Looks unused, but it is held until the coroutine ends.
    const FirstPageHold firstPage = m_actPages.startPage(isLoadMore);
    const int skip = m_actPages.skip();
    // Noted before the request and compared after it, so when the user types on, the answer to the
    // older text is dropped instead of replacing the newer one.
    const int pageQuery = m_actPages.query();
    const std::optional<std::string> criteria
        = m_actPages.criteria(isLoadMore, m_searchText).toStdString();
    // Only customers, and acts that are customer and supplier at once, can receive an invoice, so
    // pure suppliers are not asked for.
    const std::optional<api::List<api::ActTypes>> types = api::List<api::ActTypes>(
        std::vector {api::ActTypes::Customer, api::ActTypes::CustomerAndSupplier});
    QPointer<OutgoingInvoiceReceiverViewModel> self(this);
    MessageStore &messages = m_messages;
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    const std::optional<std::string> sorting = std::string("legalName");
    const std::optional<std::int64_t> skipCount = skip;
    const std::optional<std::int64_t> pageSize = PaginationHelper<api::ActDto>::pageSize;
    const auto answer = co_await showOnFailure(
        self, messages,
        withLoading(m_api.group<ActQueryApi>().getActs(
            types, std::nullopt, companyId, std::nullopt, std::nullopt, criteria, std::nullopt,
            std::nullopt, std::nullopt, sorting, skipCount, pageSize)));
    if (!self || !m_actPages.isLatest(pageQuery))
        co_return;
    QList<api::ActDto> page;
    if (answer.data && answer.data->items())
        for (const auto &act : *answer.data->items())
            page.append(act);
    m_actListLength = answer.data ? int(answer.data->totalCount().value_or(0)) : 0;
    // Merged with the pages already loaded, as isLoadMore says; m_actPageList is replaced as a
    // whole.
    m_actPageList = m_actPages.mergePage(isLoadMore, page, m_actPageList);
    const QList<api::ActDto> acts = m_actPageList;
    // Asked for all acts of the merged list and not just for the new page, because the rows below
    // are built anew from that list. If the read fails, m_balanceRows keeps its earlier rows.
    const auto balances = co_await getActBalanceList(acts);
    if (!self)
        co_return;
    QList<ActBalanceSummary> rows;
    for (const auto &act : acts) {
        // No value means that the balances were not read, which ActBalanceSummary can tell from a
        // list that is empty.
        std::optional<api::List<api::ActBalanceDto>> own;
        if (balances)
            own = balancesOfAct(*balances, act.id());
        rows.append(ActBalanceSummary(act, own));
    }
    m_balanceRows = rows;
    emit actQueryBalanceListChanged();
}

QCoro::Task<std::optional<api::List<api::ActBalanceDto>>>
OutgoingInvoiceReceiverViewModel::getActBalanceList(QList<api::ActDto> acts)
{
    // Without a company or without acts no request is sent, and the missing value says so to the
    // caller.
    if (!m_companies.currentCompany() || acts.isEmpty())
        co_return std::nullopt;
    std::vector<std::string> ids;
    // An act without id still adds an entry, an empty text, so the list sent is as long as the
    // acts.
    for (const auto &act : acts)
        ids.push_back(act.id().value_or(""));
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    api::MultipleActBalanceFilterDtoBuilder filter;
    filter.setActIds(api::ListBuilder<std::string>(api::List<std::string>(std::move(ids))))
        .setCompanyPeriodId(period);
    const api::MultipleActBalanceFilterDto body = filter.build();
    // The period is awaited first, so the filter is complete when the body is built.
    const auto answer = co_await withLoading(m_api.group<ActBalanceApi>().getAllMultiple(body));
    co_return dataList(answer, api::List<api::ActBalanceDto>());
}

void OutgoingInvoiceReceiverViewModel::search(const QString &text)
{
    setSearchText(text);
    runAction(m_messages, getActQueryBalanceList(false));
}

void OutgoingInvoiceReceiverViewModel::loadMore()
{
    // The lambda asks for the next page when the pager calls it, going through the same method as
    // a new search, with isLoadMore set.
    m_actPager.loadMore(m_actPages, m_messages, [this] { return getActQueryBalanceList(true); });
}

void OutgoingInvoiceReceiverViewModel::clear()
{
    clearAct();
}

QString OutgoingInvoiceReceiverViewModel::toString() const
{
    QStringList rows;
    for (const auto &row : m_balanceRows)
        rows << QString::fromStdString(row.act().toString());
    // Derived values are computed anew through their getters at the time of the call. Contact
    // addresses not read yet appear as "null", an empty list as a list.
    return storeTextForm({
        {"selectedAct", recordTextForm(m_selectedAct)},
        {"selectedActInvoiceAddresses", rangeText(m_invoiceAddresses)},
        {"selectedActDeliveryAddresses", rangeText(m_deliveryAddresses)},
        {"selectedActContactAddresses",
         m_contactAddresses ? rangeText(*m_contactAddresses) : QStringLiteral("null")},
        {"selectedActContacts", rangeText(m_contacts)},
        {"gibUserPkAliasList", rangeText(m_aliases)},
        {"gibUserList", rangeText(m_gibUsers)},
        {"taxPayer", recordTextForm(m_taxPayer)},
        {"gibUserInfo", textFormOf(m_gibUserInfo)},
        {"actQueryBalanceList", u'[' + rows.join(QStringLiteral(", ")) + u']'},
        {"actListLength", QString::number(m_actListLength)},
        {"isSelectedActLocked", textFormOf(isSelectedActLocked())},
        {"isSelectedActAbroad", textFormOf(isSelectedActAbroad())},
        {"selectedActInvoiceAddress", recordTextForm(selectedActInvoiceAddress())},
        {"selectedActDeliveryAddress", recordTextForm(selectedActDeliveryAddress())},
        {"selectedActContactAddress", recordTextForm(selectedActContactAddress())},
        {"selectedActContact", recordTextForm(selectedActContact())},
        {"gibUserPkAlias", recordTextForm(gibUserPkAlias())},
        {"isTaxPayer", textFormOf(isTaxPayer())},
        {"taxPayerAddressList",
         taxPayerAddressList() ? rangeText(*taxPayerAddressList()) : QStringLiteral("null")},
        {"taxPayerAddress", recordTextForm(taxPayerAddress())},
        {"taxPayerAddressString", taxPayerAddressString()},
        {"taxPayerAddressCity", recordTextForm(taxPayerAddressCity())},
        {"taxPayerAddressCountry", recordTextForm(taxPayerAddressCountry())},
        {"gibUser", recordTextForm(gibUser())},
        {"isGibUser", textFormOf(isGibUser())},
        {"isEitherGibUserOrTaxPayer", textFormOf(isEitherGibUserOrTaxPayer())},
        {"taxPayerOrGibTitle", textFormOf(taxPayerOrGibTitle())},
        {"taxPayerOrGibName", textFormOf(taxPayerOrGibName())},
        {"taxPayerOrGibSurname", textFormOf(taxPayerOrGibSurname())},
        {"taxPayerOrGibFullName", textFormOf(taxPayerOrGibFullName())},
    });
}

} // namespace brantel
