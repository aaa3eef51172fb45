/*
 * Holds the address list of one selected company and the add or edit form opened from it. The
 * plain slots called by the interface start the coroutines through runAction or runOnce, which are
 * given the message store for reporting. A write goes to CompanyAddressApi, and
 * getCompanyAddressList then reads the list again; updates and deletes also change their row
 * locally first. The selected company has to be set before any read or write, since its id goes
 * with each request. Answers can arrive after the user has moved on, so the form code checks the
 * current opening of m_saving and the page it started from.
 */
#include "features/company/CompanyAddressViewModel.h"

#include "api/records/act/AddressConversions.h"
#include "api/records/act/ContactInfoDto.h"
#include "api/records/company/CompanyAddressContactUpdateBaseDto.h"
#include "api/records/company/CompanyAddressUpdateDto.h"
#include "api/records/company/CompanyAddressWithContactCreateDto.h"
#include "api/rest/CompanyAddressApi.h"
#include "features/company/CompanyRowMenus.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Logger.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/FormSaveGate.h"
#include "shell/MessageStore.h"
#include "shell/OpeningRead.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QVariantMap>

namespace brantel {

namespace {

const QString companyAddressListRoute = QStringLiteral("/company-address-list");
const QString companyAddressFormRoute = QStringLiteral("/company-address-form");

// Turns one address into the map a list row reads. A missing street shows as "-", a missing
// isDisabled counts as enabled, and a missing type becomes an invalid QVariant, so it can't be
// mistaken for a type number.
QVariantMap displayRow(const api::CompanyAddressDto &address)
{
    const std::optional<api::AddressTypes> type = address.type();
    return {
        {"id", textOr(address.id())},
        {"districtOther", textOr(address.districtOther())},
        {"street", address.street() ? textOr(address.street()) : QStringLiteral("-")},
        {"type", type ? QVariant(qint64(*type)) : QVariant()},
        {"typeCaption", addressTypeCaption(type)},
        {"isDisabled", address.isDisabled().value_or(false)},
        {"menu", menuVariant(companyAddressRowMenuEntries(address))},
    };
}

// The contact fields from title to fax, from any record or builder that has them into a
// builder; the tax number is never copied.
template<typename From, typename To> void copyContactFields(const From &from, To &to)
{
    // Used in both directions: from the stored contact into the form's builder, and from the built
    // form into the update body. A contact field left out here is therefore neither loaded into
    // the form nor sent back on an update.
    to.setTitle(from.title())
        .setGreeting(from.greeting())
        .setFirstName(from.firstName())
        .setMidName(from.midName())
        .setLastName(from.lastName())
        .setIsPrimaryContact(from.isPrimaryContact())
        .setEmail(from.email())
        .setMainCellPhone(from.mainCellPhone())
        .setCellPhone(from.cellPhone())
        .setMainPhone(from.mainPhone())
        .setPhone(from.phone())
        .setMainFax(from.mainFax())
        .setWebsite(from.website())
        .setFax(from.fax());
}

} // namespace

// The editor is handed the same two builders and the same save gate that the methods below use.
// After openFormForCompanyAddress assigns new builders it has to call buildersWereReplaced, or the
// editor is not told that their contents changed.
CompanyAddressViewModel::CompanyAddressViewModel(ApiClient &api, MessageStore &messages,
                                                 ModalStack &modals, Navigator &navigator,
                                                 const CompanyStore &companies,
                                                 DefinitionStore &definitions, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_definitions(definitions)
    , m_editor(m_addressBuilder, m_contactBuilder, definitions, messages, &m_saving)
{
}

CompanyAddressViewModel::~CompanyAddressViewModel() = default;

// Sets the filter and signals, but reads nothing; flipShowDisabled adds the reload. An unchanged
// value gives no signal.
void CompanyAddressViewModel::setAddressShowDisabled(bool show)
{
    if (show == m_addressShowDisabled)
        return;
    m_addressShowDisabled = show;
    emit addressShowDisabledChanged();
}

QString CompanyAddressViewModel::selectedCompanyName() const
{
    return m_selectedCompany ? textOr(m_selectedCompany->name()) : QString();
}

// Clears everything tied to a company. Reopening the gate detaches a save still under way from the
// form, and with no selected company a list answer that arrives late is dropped in
// getCompanyAddressList.
void CompanyAddressViewModel::forgetCompanyData()
{
    m_saving.reopen();
    m_addressBuilder = api::AddressBaseDtoBuilder();
    m_contactBuilder = api::ContactInfoBaseDtoBuilder();
    m_updateDto = std::nullopt;
    emit updateTargetChanged();
    m_selectedCompany = std::nullopt;
    emit selectedCompanyChanged();
    setList({});
}

// The one place where m_list is assigned. The display rows are rebuilt from it in the same order
// before listChanged goes out, so a listener finds both in step.
void CompanyAddressViewModel::setList(api::List<api::CompanyAddressDto> list)
{
    m_list = std::move(list);
    QVariantList rows;
    for (const auto &address : m_list)
        rows.append(displayRow(address));
    m_rows.setRows(rows);
    emit listChanged();
}

// Returns a copy, so a coroutine can keep the row across a wait while the list is replaced. An
// address without an id matches nothing, not even an empty string.
std::optional<api::CompanyAddressDto> CompanyAddressViewModel::rowOf(const QString &id) const
{
    const std::string wanted = id.toStdString();
    for (const auto &address : m_list)
        if (address.id() == wanted)
            return address;
    return std::nullopt;
}

// Counts only what the loaded list holds, so the result depends on the last read. Two absent types
// compare equal, so addresses without a type are counted together.
int CompanyAddressViewModel::rowsOfType(std::optional<api::AddressTypes> type) const
{
    int count = 0;
    for (const auto &address : m_list)
        if (address.type() == type)
            ++count;
    return count;
}

// Selects the company and empties the list, so that no address of the company before shows under
// the new name. It doesn't load the new list; that is left to getCompanyAddressList.
void CompanyAddressViewModel::openCompanyAddressList(api::CompanyWithRolesDto company)
{
    m_selectedCompany = std::move(company);
    emit selectedCompanyChanged();
    setList({});
    // Reopening from the list page itself changes only the company and doesn't stack a second copy
    // of the page.
    if (m_navigator.currentRoute() != companyAddressListRoute)
        m_navigator.pushNamed(companyAddressListRoute);
}

// Swaps or removes one row and keeps the order of the rest. With rows A, B, C, passing B and a new
// record gives A, B', C, while passing B and nullopt gives A, C. An unknown id leaves the same
// rows, though the list is still rebuilt and signalled.
void CompanyAddressViewModel::replaceAddressRow(const std::string &id,
                                                std::optional<api::CompanyAddressDto> row)
{
    std::vector<api::CompanyAddressDto> rows;
    for (const auto &listed : m_list) {
        if (listed.id() != id)
            rows.push_back(listed);
        else if (row)
            rows.push_back(*row);
    }
    setList(api::List<api::CompanyAddressDto>(std::move(rows)));
}

QCoro::Task<> CompanyAddressViewModel::getCompanyAddressList()
{
    const std::optional<std::string> companyId = companyIdToSend(m_selectedCompany, m_messages);
    if (!companyId)
        co_return;
    // The view model may be destroyed during the wait, so it is checked before any member is
    // touched again.
    QPointer<CompanyAddressViewModel> self(this);
    const auto answer = co_await withLoading(m_api.group<CompanyAddressApi>().getAddresses(
        *companyId, std::nullopt, m_addressShowDisabled));
    // A late answer for a company that is no longer shown is dropped.
    if (!self || !m_selectedCompany || m_selectedCompany->id() != companyId)
        co_return;
    // An answer without data empties the list instead of leaving the old rows in place.
    const auto &data = answer.data ? answer.data->data() : std::nullopt;
    setList(data.value_or(api::List<api::CompanyAddressDto>()));
}

// Starts both reads without waiting for either, so the form can open before they finish. It has to
// run after m_saving.reopen(), because it captures the opening that is current at this moment.
void CompanyAddressViewModel::init()
{
    // A failure is told on this opening's form only, not on one opened since.
    const auto stands = [self = QPointer<CompanyAddressViewModel>(this),
                         opening = m_saving.opening()] { return self && opening.isCurrent(); };
    runAction(m_messages, readOfOpening(stands, withLoading(m_definitions.getCountries())));
    runAction(m_messages, readOfOpening(stands, m_definitions.getCountryDetail(1)));
}

// Opens the form empty when there is no address id, otherwise filled with the address read from
// the backend. Both parameters are taken by value because the coroutine can outlive the caller's
// arguments, and because the company passed in is often *m_selectedCompany, which is assigned
// below.
QCoro::Task<>
CompanyAddressViewModel::openFormForCompanyAddress(api::CompanyWithRolesDto company,
                                                   std::optional<std::string> addressId)
{
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    // The old form's contents go before anything is awaited, so an edit that stops early leaves no
    // values of the previous address behind.
    m_addressBuilder = api::AddressBaseDtoBuilder();
    m_contactBuilder = api::ContactInfoBaseDtoBuilder();
    m_updateDto = std::nullopt;
    m_editor.buildersWereReplaced();
    emit updateTargetChanged();
    init();
    m_selectedCompany = std::move(company);
    emit selectedCompanyChanged();
    // What is read for this opening lands only in it: once another form is opened, or the user
    // has left the list it opens from, its answer goes nowhere and no form opens.
    const ActionPage page(m_navigator);
    // Three conditions must hold together: the view model is alive, no other form was opened
    // since, and the page the opening began on is still on top. The pointer is tested first, so
    // nothing else is asked once the object is gone.
    const auto stands
        = [self = QPointer<CompanyAddressViewModel>(this), opening = m_saving.opening(), page] {
              return self && opening.isCurrent() && page.isOnTop();
          };
    if (addressId) {
        const std::optional<std::string> companyId = companyIdToSend(m_selectedCompany, m_messages);
        if (!companyId)
            co_return;
        // The address is read afresh and not taken from m_list, so the form starts from what the
        // backend holds now.
        const auto answer = co_await readOfOpening(
            stands, withLoading(m_api.group<CompanyAddressApi>().getAddresses(*companyId)));
        if (!stands())
            co_return;
        const auto &data = answer.data ? answer.data->data() : std::nullopt;
        if (data && !data->empty()) {
            const std::optional<api::CompanyAddressDto> found = [&] {
                for (const auto &address : *data)
                    if (address.id() == addressId)
                        return std::optional(address);
                return std::optional<api::CompanyAddressDto>();
            }();
            // The form never opens on another address than the one asked for.
            if (!found) {
                logError(QStringLiteral("company address %1 not among the company's addresses")
                             .arg(QString::fromStdString(*addressId)));
                m_messages.showError(KitLocale::translate(QStringLiteral("no_data_found")));
                co_return;
            }
            // The whole stored record is kept beside the builders. A later save takes the address
            // id and the stored type from it, and builds the updated row on top of it.
            m_updateDto = found;
            m_addressBuilder = api::toAddressBaseDto(*found);
            // An address without a contact leaves the empty contact builder set at the start.
            if (const auto &contact = found->contactInfoBase()) {
                api::ContactInfoBaseDtoBuilder builder;
                copyContactFields(*contact, builder);
                m_contactBuilder = std::move(builder);
            }
            // The builders were assigned a second time since the call above, so the editor has to
            // be told again.
            m_editor.buildersWereReplaced();
            emit updateTargetChanged();
        }
    }
    if (page.isOnTop())
        m_navigator.pushNamed(companyAddressFormRoute);
}

QCoro::Task<> CompanyAddressViewModel::submitForCompanyAddress()
{
    // While one save holds the gate, a second submit gets an empty hold and ends here. The hold
    // moves into the add or the update, which releases it once its write has succeeded.
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    if (companyAddressIsUpdate())
        co_await saveAddress(std::move(saving));
    else
        co_await addAddress(std::move(saving));
}

// Flips the isDisabled flag of one address. Despite the name it doesn't touch
// m_addressShowDisabled, the list's filter, which flipShowDisabled changes.
QCoro::Task<>
CompanyAddressViewModel::toggleAddressShowDisabled(std::optional<std::string> addressId)
{
    const ActionModal sheet(m_modals);
    if (!addressId)
        co_return;
    const std::optional<api::CompanyAddressDto> row = rowOf(QString::fromStdString(*addressId));
    if (!row)
        co_return;
    const std::optional<std::string> companyId = companyIdToSend(m_selectedCompany, m_messages);
    if (!companyId)
        co_return;
    // The old state is kept because both the value sent and the message at the end derive from it.
    // A missing flag counts as enabled, so the first toggle sends true.
    const bool wasDisabled = row->isDisabled().value_or(false);
    api::CompanyAddressUpdateDtoBuilder body;
    body.setType(row->type())
        .setCountryId(row->countryId())
        .setCityId(row->cityId())
        .setDistrictOther(row->districtOther())
        .setIsDisabled(!wasDisabled)
        .setAddressId(row->id())
        .setCompanyId(companyId);
    // If this throws, nothing below runs: the row keeps its old state and no success is shown.
    co_await accepted(withLoading(m_api.group<CompanyAddressApi>().updateAddress(body.build())));
    // The row reads its new state at once: a failed reload offers the same change again.
    replaceAddressRow(*addressId, row->toBuilder().setIsDisabled(!wasDisabled).build());
    sheet.close();
    runAction(m_messages, refreshAfterWrite(m_messages, getCompanyAddressList()));
    // The message key is built from the state before the change. For an address that was disabled,
    // wasDisabled is true and the key becomes company_address_set_enabled_success.
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("company_address_set_%1_success")
                                                    .arg(wasDisabled ? u"enabled" : u"disabled")));
}

// Runs once the user has confirmed, and refuses to delete the last listed address of a type. With
// one Invoice and two Contact rows, deleting the Invoice row stops here, while either Contact row
// goes on to deleteAddress. The count is taken now, not when the dialog opened.
void CompanyAddressViewModel::listRuleThenDelete(api::CompanyAddressDto row)
{
    if (rowsOfType(row.type()) <= 1) {
        closeTopModal(m_modals);
        m_messages.showError(
            translateWith(QStringLiteral("should_have_atleast_one_address_type"),
                          {{"ADDRESSTYPE", KitLocale::translate(addressTypeCaption(row.type()))}}));
        return;
    }
    // This is the same gate that toggleDisabled uses. The row is captured by value because the
    // caller's copy is gone when the coroutine runs.
    runOnce(m_rowAction, m_messages, [this, row] { return deleteAddress(row); });
}

QCoro::Task<> CompanyAddressViewModel::deleteAddress(api::CompanyAddressDto row)
{
    const ActionModal sheet(m_modals);
    // This check and the next use the counts kept by CompanyStore, not the rows counted in
    // listRuleThenDelete, so they can refuse a delete that the list alone would allow.
    if (row.type() == api::AddressTypes::Contact && m_companies.contactAddressesLength() == 1) {
        closeTopModal(m_modals);
        m_messages.showError(KitLocale::translate(QStringLiteral("must_have_a_contact_address")));
        co_return;
    }
    if (row.type() == api::AddressTypes::Invoice && m_companies.invoiceAddressesLength() == 1) {
        closeTopModal(m_modals);
        m_messages.showError(KitLocale::translate(QStringLiteral("must_have_a_invoice_address")));
        co_return;
    }
    const std::optional<std::string> companyId = companyIdToSend(m_selectedCompany, m_messages);
    if (!companyId)
        co_return;
    co_await accepted(
        withLoading(m_api.group<CompanyAddressApi>().deleteAddress(*companyId, row.id())));
    // Deleted: the row leaves the list at once, also when the reload fails.
    if (row.id())
        replaceAddressRow(*row.id(), std::nullopt);
    sheet.close();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("company_address_delete_success")));
    // Started and not awaited, so the delete is finished and reported whatever the reload brings.
    runAction(m_messages, refreshAfterWrite(m_messages, getCompanyAddressList()));
}

// Sends the address and its contact in one request. The new row isn't put into the list here; it
// appears with the reload at the end.
QCoro::Task<> CompanyAddressViewModel::addAddress(FormSaveGate::Hold saving)
{
    const std::optional<std::string> companyId = companyIdToSend(m_selectedCompany, m_messages);
    if (!companyId)
        co_return;
    api::CompanyAddressWithContactCreateDtoBuilder body;
    body.setCompanyId(companyId)
        .setAddress(api::toAddressCreateDto(m_addressBuilder))
        .setContact(m_editor.contactForCreate());
    // The page is noted before the wait, so that leaving concerns the page the save was sent from
    // and not one opened meanwhile.
    const ActionPage page(m_navigator);
    QPointer<CompanyAddressViewModel> self(this);
    // Not wrapped in withLoading, because submit already wraps the whole save.
    co_await accepted(m_api.group<CompanyAddressApi>().createAddress(body.build()));
    if (!self)
        co_return;
    // The read after the write runs outside the gate; a form opened since is told nothing.
    saving.release();
    page.leave();
    if (saving.ownsForm())
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("company_address_add_success")));
    co_await refreshAfterWrite(m_messages, getCompanyAddressList());
}

// Updates the address and its contact with two separate requests. Nothing changes in the list or
// on the page until both have succeeded.
QCoro::Task<> CompanyAddressViewModel::saveAddress(FormSaveGate::Hold saving)
{
    if (!m_updateDto)
        co_return;
    const std::optional<std::string> companyId = companyIdToSend(m_selectedCompany, m_messages);
    if (!companyId)
        co_return;
    const std::optional<api::AddressTypes> storedType = m_updateDto->type();
    // The last listed address of a type may not change to another type. With a single Invoice
    // address, switching it to Contact is refused here, but editing its street passes because the
    // type stays the same. With two Invoice addresses, either may change.
    if (rowsOfType(storedType) < 2 && m_addressBuilder.type() != storedType) {
        leavePage(m_navigator);
        m_messages.showError(
            translateWith(QStringLiteral("company_address_update_error"),
                          {{"ADDRESSTYPE", KitLocale::translate(addressTypeCaption(storedType))}}));
        co_return;
    }
    // Built once, before anything is sent, so the request and the local row come from the same
    // values even if the form is edited during the wait.
    const api::AddressBaseDto address = m_addressBuilder.build();
    api::CompanyAddressUpdateDtoBuilder addressBody;
    api::copyAddressFields(address, addressBody);
    addressBody.setIsDisabled(address.isDisabled())
        .setAddressId(m_updateDto->id())
        .setCompanyId(companyId);
    const api::ContactInfoBaseDto contact = m_contactBuilder.build();
    api::CompanyAddressContactUpdateBaseDtoBuilder contactBody;
    copyContactFields(contact, contactBody);
    contactBody.setCompanyId(companyId).setAddressId(m_updateDto->id());
    // The address sent, as its row reads once saved: the form may hold another by then.
    const api::CompanyAddressDto sentRow = [&] {
        // Starts from the stored record, so whatever copyAddressFields doesn't overwrite stays as
        // it was.
        api::CompanyAddressDtoBuilder row = m_updateDto->toBuilder();
        api::copyAddressFields(address, row);
        return row.build();
    }();
    const ActionPage page(m_navigator);
    QPointer<CompanyAddressViewModel> self(this);
    // Both start before either is awaited; the save waits for both.
    CompanyAddressApi group = m_api.group<CompanyAddressApi>();
    auto addressCall = accepted(group.updateAddress(addressBody.build()));
    auto contactCall = accepted(group.updateAddressContact(contactBody.build()));
    // Both calls are awaited even if the first fails, and only the first exception is kept. If
    // both fail, the caller gets the one from the address call.
    std::exception_ptr failure;
    try {
        co_await std::move(addressCall);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await std::move(contactCall);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // Rethrown ahead of the row change and page.leave(), so after a failure the form stays open
    // with what was typed.
    if (failure)
        std::rethrow_exception(failure);
    if (!self)
        co_return;
    saving.release();
    // The row reads the saved address at once, whatever the reload after it brings.
    if (const auto &id = sentRow.id())
        replaceAddressRow(*id, sentRow);
    page.leave();
    if (saving.ownsForm())
        m_messages.showSuccess(
            KitLocale::translate(QStringLiteral("company_address_update_success")));
    co_await refreshAfterWrite(m_messages, getCompanyAddressList());
}

// Looks the id up among the companies the store holds; an id not found there does nothing.
void CompanyAddressViewModel::openListForCompany(const QString &companyId)
{
    for (const auto &company : m_companies.companies())
        if (company.id() == companyId.toStdString()) {
            openCompanyAddressList(company);
            return;
        }
}

void CompanyAddressViewModel::reload()
{
    runAction(m_messages, getCompanyAddressList());
}

// The flag has to change before the reload, because the read passes it to the backend as its
// filter.
void CompanyAddressViewModel::flipShowDisabled()
{
    setAddressShowDisabled(!m_addressShowDisabled);
    reload();
}

void CompanyAddressViewModel::openAddForm()
{
    if (m_selectedCompany)
        runAction(m_messages, openFormForCompanyAddress(*m_selectedCompany));
}

// The top modal is closed first, also when no company is selected and no form follows.
void CompanyAddressViewModel::openEditForm(const QString &addressId)
{
    closeTopModal(m_modals);
    if (m_selectedCompany)
        runAction(m_messages,
                  openFormForCompanyAddress(*m_selectedCompany, addressId.toStdString()));
}

// The id is captured by value, since the reference is only good for the length of this call.
void CompanyAddressViewModel::toggleDisabled(const QString &addressId)
{
    runOnce(m_rowAction, m_messages,
            [this, addressId] { return toggleAddressShowDisabled(addressId.toStdString()); });
}

// The row is copied when the dialog opens, so a reload behind the dialog doesn't change which
// address is deleted. The pointer covers the case where the dialog outlives this view model.
void CompanyAddressViewModel::confirmDelete(const QString &addressId)
{
    const std::optional<api::CompanyAddressDto> row = rowOf(addressId);
    if (!row)
        return;
    QPointer<CompanyAddressViewModel> self(this);
    m_modals.showAreYouSureDialog([self, row = *row] {
        if (self)
            self->listRuleThenDelete(row);
    });
}

// The loading state covers the whole submit, including the list read that follows the write.
void CompanyAddressViewModel::submit()
{
    runAction(m_messages, withLoading(submitForCompanyAddress()));
}

// The two builders appear by type name only, without their contents; the list and the two records
// are written out in full.
QString CompanyAddressViewModel::toString() const
{
    QStringList rows;
    for (const auto &address : m_list)
        rows << QString::fromStdString(address.toString());
    return storeTextForm({
        {"companyAddressDtoBuilder", QStringLiteral("AddressBaseDtoBuilder")},
        {"companyContactDtoBuilder", QStringLiteral("ContactInfoBaseDtoBuilder")},
        {"companyAddressList", QStringLiteral("[") + rows.join(u", ") + QStringLiteral("]")},
        {"companyAdressUpdateDto", recordTextForm(m_updateDto)},
        {"selectedCompany", recordTextForm(m_selectedCompany)},
        {"addressShowDisabled", textFormOf(m_addressShowDisabled)},
        {"companyAddressIsUpdate", textFormOf(companyAddressIsUpdate())},
    });
}

} // namespace brantel
