/*
 * Holds the addresses of one selected act and carries each change to them from the page to the
 * server and back into the list. Whatever fills or edits the list passes through setList, which
 * rebuilds the display rows with it. The form works on two builders shared with m_editor: opening
 * fills them, and submitting turns them into a create or an update body. The coroutines keep a
 * QPointer to the view model and test it after a wait before they touch members, since it may be
 * gone by then. After a write the list is fetched again, so local edits only bridge the gap.
 */
#include "features/acts/ActAddressViewModel.h"

#include "api/records/act/ActAddressCreateDto.h"
#include "api/records/act/ActAddressUpdateContactDto.h"
#include "api/records/act/ActAddressUpdateDto.h"
#include "api/records/act/AddressConversions.h"
#include "api/records/act/ApiResultListOfActAddressDto.h"
#include "api/records/act/ContactInfoDto.h"
#include "api/records/framework/IdModel.h"
#include "api/records/result/ApiResult.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/rest/ActAddressApi.h"
#include "features/acts/ActStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/ResultData.h"
#include "net/UsableId.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/FormSaveGate.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/Icons.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/lists/RecordListEdits.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QVariantMap>

namespace brantel {

namespace {

const QString actAddressListRoute = QStringLiteral("/act-address-list");
const QString actAddressFormRoute = QStringLiteral("/act-address-form");

// Flattens an address into the map a list row shows. A missing street reads "-", and a missing
// type stays an invalid QVariant instead of turning into some number, so a row can tell "no type"
// from a real one.
QVariantMap displayRow(const api::ActAddressDto &address)
{
    const std::optional<api::AddressTypes> type = address.type();
    return {
        {"id", textOr(address.id())},
        {"districtOther", textOr(address.districtOther())},
        {"street", address.street() ? textOr(address.street()) : QStringLiteral("-")},
        {"type", type ? QVariant(qint64(*type)) : QVariant()},
        {"typeCaption", addressTypeCaption(type)},
        {"isDisabled", address.isDisabled().value_or(false)},
        {"menu", menuVariant(actAddressRowMenuEntries(address))},
    };
}

// The thirteen contact fields that travel: not the web site, not the tax number.
template<typename To> void copyThirteenContactFields(api::ContactInfoBaseDtoBuilder &from, To &to)
{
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
        .setFax(from.fax());
}

// Only asks whether a value is set: an empty string that is set still counts as a name, and the
// contact is then sent.
bool hasName(const std::optional<std::string> &name)
{
    return name.has_value();
}

// A second builder holding what this one holds.
template<typename Builder> Builder copyOf(Builder &builder)
{
    // The copy is handed to a request body while the original stays with the form, so the form
    // still holds what was typed if the save fails.
    Builder copy;
    copy.replace(builder.build());
    return copy;
}

} // namespace

// The entry's id stays "toggle" in both states and only its caption and icon change: a disabled
// address offers "set_enabled" with check_circle, an enabled one "set_disabled" with block. An
// address that doesn't say whether it is disabled counts as enabled.
std::vector<MenuEntry> actAddressRowMenuEntries(const api::ActAddressDto &address)
{
    const bool disabled = address.isDisabled().value_or(false);
    return {
        {"edit", "edit", icons::glyph("edit")},
        {"toggle", disabled ? "set_enabled" : "set_disabled",
         disabled ? icons::glyph("check_circle") : icons::glyph("block")},
        {"delete", "delete", icons::glyph("delete")},
    };
}

// m_editor is given the very builders this object owns. They are therefore always reset by
// assignment, in place, so that the editor and the save read the same objects.
ActAddressViewModel::ActAddressViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                         Navigator &navigator, const CompanyStore &companies,
                                         DefinitionStore &definitions, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_definitions(definitions)
    , m_editor(m_addressBuilder, m_contactBuilder, definitions, messages)
{
}

// Signals even when the same act is set again, as its details may have changed under the same id.
void ActAddressViewModel::setSelectedAct(std::optional<api::ActDto> act)
{
    m_selectedAct = std::move(act);
    emit selectedActChanged();
}

// Changes the flag alone and loads nothing; flipShowDisabled adds the reload.
void ActAddressViewModel::setAddressShowDisabled(bool show)
{
    if (show == m_addressShowDisabled)
        return;
    m_addressShowDisabled = show;
    emit addressShowDisabledChanged();
}

// Counts within the loaded list, not on the server: with disabled addresses left out of the list,
// they are left out here too. An address without a type equals neither kind and is not counted.
// deleteAddress relies on this to keep the last one.
int ActAddressViewModel::invoiceAddressesLength() const
{
    int count = 0;
    for (const auto &address : m_list)
        count += address.type() == api::AddressTypes::Invoice ? 1 : 0;
    return count;
}

int ActAddressViewModel::deliveryAddressesLength() const
{
    int count = 0;
    for (const auto &address : m_list)
        count += address.type() == api::AddressTypes::Delivery ? 1 : 0;
    return count;
}

QString ActAddressViewModel::selectedActName() const
{
    return m_selectedAct ? textOr(m_selectedAct->legalName()) : QString();
}

// The rows are rebuilt before listChanged goes out, so a listener that reads the rows or the
// counts finds both already matching the new list.
void ActAddressViewModel::setList(api::List<api::ActAddressDto> list)
{
    m_list = std::move(list);
    QVariantList rows;
    for (const auto &address : m_list)
        rows.append(displayRow(address));
    m_rows.setRows(rows);
    emit listChanged();
}

// Clearing the selected act also disarms a list load still under way: getActAddressList finds no
// act when its answer arrives and drops it, so the old company's addresses can't come back.
void ActAddressViewModel::forgetCompanyData()
{
    m_saving.reopen();
    m_addressBuilder = api::AddressBaseDtoBuilder();
    m_contactBuilder = api::ContactInfoBaseDtoBuilder();
    m_updateDto = std::nullopt;
    setSelectedAct(std::nullopt);
    setList({});
}

// Returns a copy, which stays valid when a later setList replaces the list. An address without an
// id never matches.
std::optional<api::ActAddressDto> ActAddressViewModel::rowOf(const std::string &id) const
{
    for (const auto &address : m_list)
        if (address.id() == id)
            return address;
    return std::nullopt;
}

void ActAddressViewModel::init()
{
    auto loads = [](DefinitionStore *definitions) -> QCoro::Task<> {
        // All three loads are started before the first is awaited, so they run side by side.
        auto currencies = definitions->getCurrencies();
        auto countries = definitions->getCountries();
        auto cities = definitions->getCountryDetail(1);
        std::exception_ptr failure;
        // Each load is awaited even after one has failed, so that the others can finish. Only the
        // first failure is kept, and it is rethrown once all three are done.
        for (auto *load : {&currencies, &countries, &cities}) {
            try {
                co_await std::move(*load);
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
    };
    // Nobody receives these failures: they are logged, and the lists that loaded are kept.
    ++m_initLoads;
    // The lambda captures nothing and takes what it needs as parameters, because parameters are
    // kept in the coroutine's frame while captures would die with the temporary lambda at the
    // first wait. m_initLoads is a count, not a flag, as init can be called again while loads run:
    // two overlapping calls take it to 2, and it is 0 only when both have ended, failed or not.
    [](QPointer<ActAddressViewModel> self, QCoro::Task<> task) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            onUncaughtError(std::current_exception());
        }
        if (self)
            --self->m_initLoads;
    }(QPointer<ActAddressViewModel>(this), withLoading(loads(&m_definitions)));
}

// The list is emptied at once so that the previous act's addresses don't stand under the new act's
// name. The route is pushed only when it isn't already the current one, which avoids stacking the
// page on itself.
void ActAddressViewModel::openActAddressList(api::ActDto act)
{
    setSelectedAct(std::move(act));
    setList({});
    if (m_navigator.currentRoute() != actAddressListRoute)
        m_navigator.pushNamed(actAddressListRoute);
}

QCoro::Task<> ActAddressViewModel::getActAddressList()
{
    if (!m_selectedAct)
        co_return;
    // Kept from before the wait, to compare with the act that is selected when the answer comes.
    const std::optional<std::string> actId = m_selectedAct->id();
    QPointer<ActAddressViewModel> self(this);
    const auto answer
        = co_await showOnFailure(m_messages,
                                 withLoading(m_api.group<ActAddressApi>().getActAddresses(
                                     actId, std::nullopt, m_addressShowDisabled)));
    // A late answer for another act is dropped.
    if (!self || !m_selectedAct || m_selectedAct->id() != actId)
        co_return;
    setList(dataOrEmpty(answer.data));
}

// Resets the form, fills in defaults and, for an edit, replaces them with the stored address
// before the page is pushed. The address is fetched afresh from the server, without the
// show-disabled argument, and not taken from the list on the page. Without an act nothing happens.
QCoro::Task<> ActAddressViewModel::openFormForActAddress(std::optional<api::ActDto> act,
                                                         bool disableAddressTypes,
                                                         api::AddressTypes type,
                                                         std::optional<std::string> addressId,
                                                         QObject *opener)
{
    if (!act)
        co_return;
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    m_formOpener = opener;
    m_addressBuilder = api::AddressBaseDtoBuilder();
    m_contactBuilder = api::ContactInfoBaseDtoBuilder();
    m_updateDto = std::nullopt;
    init();
    setSelectedAct(act);
    m_disableAddressTypes = disableAddressTypes;
    // These are the values of a new address: an act without a country gets country 1, and one
    // without a city gets the current company's city. For an edit, the found address overwrites
    // them all, the type included.
    m_addressBuilder.setType(type)
        .setCountryId(act->countryId().value_or(1))
        .setCityId(act->cityId() ? act->cityId() : m_companies.currentCompanyCityId());
    if (addressId) {
        QPointer<ActAddressViewModel> self(this);
        const auto answer = co_await showOnFailure(
            m_messages, withLoading(m_api.group<ActAddressApi>().getActAddresses(act->id())));
        if (!self)
            co_return;
        const auto list = dataOrEmpty(answer.data);
        if (!list.empty()) {
            std::optional<api::ActAddressDto> found;
            for (const auto &address : list)
                if (address.id() == addressId)
                    found = address;
            // The form never opens on another address than the one asked for.
            if (!found) {
                m_messages.showError(KitLocale::translate(QStringLiteral("no_data_found")));
                throw ShownFailure(QStringLiteral("address not among the act's addresses"));
            }
            // m_updateDto keeps the address as the server gave it; saveAddress takes the id from
            // it and whether there was a contact, which the edited builders can't tell.
            m_updateDto = found;
            m_addressBuilder = api::toAddressBaseDto(*found);
            if (const auto &contact = found->contactInfo())
                m_contactBuilder = api::toContactInfoBaseDto(*contact);
        }
    }
    // The editor hears of the new contents before formOpened and before the page is pushed, so the
    // form comes up on the right values.
    m_editor.buildersWereReplaced();
    emit formOpened();
    m_navigator.pushNamed(actAddressFormRoute);
}

// Sends the form as an update or a new address, then reloads the act's own details. A failed save
// throws out of the await, and the reload is skipped.
QCoro::Task<> ActAddressViewModel::submitForActAddress()
{
    if (!m_selectedAct)
        co_return;
    // An empty Hold ends the submit before anything is sent. A valid one is moved into the save,
    // which releases it once the server has accepted.
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    // The address always takes the act's country, whatever the builder held before.
    m_addressBuilder.setCountryId(m_selectedAct->countryId().value_or(1));
    QPointer<ActAddressViewModel> self(this);
    if (actAddressIsUpdate())
        co_await saveAddress(std::move(saving));
    else
        co_await addAddress(std::move(saving));
    if (self)
        co_await refreshAfterWrite(m_messages,
                                   serviceLocator().get<ActStore>().loadSelectedActDetails());
}

QCoro::Task<> ActAddressViewModel::addAddress(FormSaveGate::Hold saving)
{
    api::ActAddressCreateDtoBuilder body;
    body.setActId(m_selectedAct->id()).setAddress(api::toAddressCreateDto(m_addressBuilder));
    if (hasName(m_contactBuilder.firstName()) || hasName(m_contactBuilder.lastName()))
        body.setContact(api::toContactInfoBaseCreateDto(m_contactBuilder));
    // Built before the wait and kept, because the builders may belong to another form by the time
    // the answer comes; the fallback record below is made from it.
    const api::ActAddressCreateDto posted = body.build();
    // The form below this one now: a later opening has its own.
    const QPointer<QObject> opener = m_formOpener;
    QPointer<ActAddressViewModel> self(this);
    const ActionPage page(m_navigator);
    const auto answer = co_await showOnFailure(
        m_messages, accepted(m_api.group<ActAddressApi>().createActAddress(posted)));
    if (!self)
        co_return;
    // Either level of the answer may be missing; the id is then empty and no addressMade is sent.
    const std::optional<std::string> madeId
        = answer.data && answer.data->data() ? answer.data->data()->id() : std::nullopt;
    saving.release();
    page.leave();
    if (saving.ownsForm())
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("act_address_add_success")));
    co_await refreshAfterWrite(m_messages, getActAddressList());
    // The opener is a QPointer, so it reads null once that object is destroyed, and there is
    // nobody left to tell.
    if (!self || !opener || !isUsableId(madeId))
        co_return;
    std::optional<api::ActAddressDto> made = rowOf(*madeId);
    // The reloaded list may lack the new address, for example when another act was selected
    // meanwhile. The opener then gets a record made of the posted address fields and the new id.
    if (!made) {
        api::ActAddressDtoBuilder asPosted;
        if (const auto &address = posted.address())
            api::copyAddressFields(*address, asPosted);
        made = asPosted.setId(madeId).setActId(posted.actId()).build();
    }
    emit addressMade(opener, *made);
}

// An address and its contact are updated by separate calls. Both are started before either is
// awaited, and the save succeeds only if both do. The contact call is made only when the stored
// address had a contact.
QCoro::Task<> ActAddressViewModel::saveAddress(FormSaveGate::Hold saving)
{
    if (!m_updateDto)
        co_return;
    api::ActAddressUpdateDtoBuilder body;
    body.setId(m_updateDto->id()).setAddress(copyOf(m_addressBuilder));
    const bool hadContact = m_updateDto->contactInfo().has_value();
    const ActionPage page(m_navigator);
    ActAddressApi group = m_api.group<ActAddressApi>();
    std::optional<QCoro::Task<RestResponse<api::ApiResultOfIdModel>>> contactCall;
    if (hadContact) {
        body.setContact(copyOf(m_contactBuilder));
        api::ActAddressUpdateContactDtoBuilder contact;
        copyThirteenContactFields(m_contactBuilder, contact);
        contact.setAddressId(m_updateDto->id());
        contactCall = accepted(group.updateAddressContact(contact.build()));
    }
    auto addressCall = accepted(group.updateActAddress(body.build()));
    // A transport error in the address call doesn't stop the wait for the contact call. The first
    // text is kept, so if both fail the address's error is the one shown, and the form stays open.
    std::optional<QString> failure;
    QPointer<ActAddressViewModel> self(this);
    try {
        co_await std::move(addressCall);
    } catch (const TransportError &error) {
        failure = error.text();
    }
    if (contactCall) {
        try {
            co_await std::move(*contactCall);
        } catch (const TransportError &error) {
            if (!failure)
                failure = error.text();
        }
    }
    if (!self)
        co_return;
    if (failure) {
        m_messages.showError(*failure);
        throw ShownFailure(*failure);
    }
    saving.release();
    page.leave();
    if (saving.ownsForm())
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("act_address_update_success")));
    co_await refreshAfterWrite(m_messages, getActAddressList());
}

QCoro::Task<>
ActAddressViewModel::toggleActivePassiveForAddress(std::optional<std::string> addressId)
{
    const ActionModal sheet(m_modals);
    if (!addressId)
        co_return;
    const std::optional<api::ActAddressDto> row = rowOf(*addressId);
    if (!row)
        co_return;
    // A missing flag counts as enabled, so the first toggle of such an address disables it.
    const bool nowDisabled = !row->isDisabled().value_or(false);
    api::AddressBaseDtoBuilder address;
    address.setType(row->type())
        .setCountryId(row->countryId())
        .setCityId(row->cityId())
        .setDistrictId(row->districtId())
        .setDistrictOther(row->districtOther())
        .setIsDisabled(nowDisabled);
    api::ActAddressUpdateDtoBuilder body;
    body.setId(row->id()).setAddress(std::move(address));
    QPointer<ActAddressViewModel> self(this);
    co_await showOnFailure(
        m_messages,
        accepted(withLoading(m_api.group<ActAddressApi>().updateActAddress(body.build()))));
    if (!self)
        co_return;
    // The row reads its new state at once; a disabled one leaves a list without them.
    if (nowDisabled && !m_addressShowDisabled) {
        if (auto kept = withoutRecord(m_list, row->id()))
            setList(std::move(*kept));
    } else {
        // Disabling with disabled ones shown, or enabling, keeps the row in its place and changes
        // only its flag. Going through setList also redraws its menu entry.
        std::vector<api::ActAddressDto> shown(m_list.begin(), m_list.end());
        for (auto &listed : shown)
            if (listed.id() == row->id())
                listed = listed.toBuilder().setIsDisabled(nowDisabled).build();
        setList(api::List<api::ActAddressDto>(std::move(shown)));
    }
    // Started without waiting, so the sheet closes and the success text shows while the list is
    // still loading.
    runAction(m_messages, refreshAfterWrite(m_messages, getActAddressList()));
    sheet.close();
    m_messages.showSuccess(KitLocale::translate(
        QStringLiteral("act_address_set_%1_success").arg(nowDisabled ? u"disabled" : u"enabled")));
}

// Refuses to remove the last invoice or delivery address in the loaded list, before any request:
// with two invoice addresses one can go, and the remaining one is then refused.
QCoro::Task<> ActAddressViewModel::deleteAddress(api::ActAddressDto address)
{
    const ActionModal sheet(m_modals);
    const auto refuse = [this](const char *key) {
        closeTopModal(m_modals);
        m_messages.showError(KitLocale::translate(QString::fromLatin1(key)));
    };
    if (address.type() == api::AddressTypes::Invoice && invoiceAddressesLength() == 1) {
        refuse("must_have_a_invoice_address");
        co_return;
    }
    if (address.type() == api::AddressTypes::Delivery && deliveryAddressesLength() == 1) {
        refuse("must_have_a_delivery_address");
        co_return;
    }
    if (!isUsableId(address.id()))
        co_return;
    QPointer<ActAddressViewModel> self(this);
    co_await showOnFailure(
        m_messages,
        accepted(withLoading(m_api.group<ActAddressApi>().deleteActAddress(*address.id()))));
    if (!self)
        co_return;
    // The row goes at once, and the sheet closes before the reload is awaited.
    if (auto kept = withoutRecord(m_list, address.id()))
        setList(std::move(*kept));
    sheet.close();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("act_address_delete_success")));
    co_await refreshAfterWrite(m_messages, getActAddressList());
}

void ActAddressViewModel::reload()
{
    runAction(m_messages, getActAddressList());
}

void ActAddressViewModel::flipShowDisabled()
{
    setAddressShowDisabled(!m_addressShowDisabled);
    reload();
}

void ActAddressViewModel::openAddForm()
{
    runAction(m_messages, openFormForActAddress(m_selectedAct));
}

// The type passed here is only a placeholder, replaced by the stored address's own once it is
// found.
void ActAddressViewModel::openEditForm(const QString &addressId)
{
    if (addressId.isEmpty())
        return;
    closeTopModal(m_modals);
    runAction(m_messages,
              openFormForActAddress(m_selectedAct, false, api::AddressTypes::Invoice,
                                    addressId.toStdString()));
}

void ActAddressViewModel::toggleDisabled(const QString &addressId)
{
    // Shares m_rowAction with the confirmed delete, so both row actions pass through the same
    // guard.
    runOnce(m_rowAction, m_messages,
            [this, addressId] { return toggleActivePassiveForAddress(addressId.toStdString()); });
}

void ActAddressViewModel::confirmDelete(const QString &addressId)
{
    const std::optional<api::ActAddressDto> row = rowOf(addressId.toStdString());
    if (!row)
        return;
    // The dialog may outlive this object, hence the QPointer. It carries its own copy of the row,
    // so a reload behind the dialog can't change which address is deleted.
    QPointer<ActAddressViewModel> self(this);
    m_modals.showAreYouSureDialog([self, row = *row] {
        if (self)
            runOnce(self->m_rowAction, self->m_messages,
                    [self, row] { return self->deleteAddress(row); });
    });
}

void ActAddressViewModel::submit()
{
    runAction(m_messages, submitForActAddress());
}

} // namespace brantel
