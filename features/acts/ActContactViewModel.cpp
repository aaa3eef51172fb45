/*
 * Lists the contacts of one selected act and adds, changes and deletes them through ActContactApi.
 * Opening the form resets the shared contact builder and m_updateDto, and the submit then sends
 * either a create or an update built from them. Requests are coroutines during which the user may
 * pick another act or the object may go away, so each checks a QPointer after waiting before it
 * touches members. Every successful write ends in a reload of the list through getActContactList.
 */
#include "features/acts/ActContactViewModel.h"

#include "api/records/act/ActContactCreateDto.h"
#include "api/records/act/ActContactUpdateDto.h"
#include "api/records/act/AddressConversions.h"
#include "api/records/act/ApiResultListOfActContactBaseDto.h"
#include "api/records/result/ApiResult.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/rest/ActContactApi.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/ResultData.h"
#include "net/UsableId.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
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

const QString actContactListRoute = QStringLiteral("/act-contact-list");
const QString actContactFormRoute = QStringLiteral("/act-contact-form");

QVariantMap displayRow(const api::ActContactBaseDto &contact)
{
    return {
        {"id", textOr(contact.id())},
        {"name", textOr(contact.firstName()) + QLatin1Char(' ') + textOr(contact.lastName())},
        {"cellPhone", textOr(contact.cellPhone())},
        {"menu", menuVariant(actContactRowMenuEntries(contact))},
    };
}

// The thirteen contact fields that the form edits and the requests carry.
template<typename To> void copyContactFields(api::ContactInfoBaseDtoBuilder &from, To &to)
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

} // namespace

// Both options find their contact by id, so a contact without one gets an empty menu.
std::vector<MenuEntry> actContactRowMenuEntries(const api::ActContactBaseDto &contact)
{
    if (textOr(contact.id()).isEmpty())
        return {};
    return {
        {"edit", "edit", icons::glyph("edit")},
        {"delete", "delete", icons::glyph("delete")},
    };
}

// The editor takes an address builder as well as a contact builder, but the requests sent from
// here read only m_contactBuilder.
ActContactViewModel::ActContactViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                         Navigator &navigator, DefinitionStore &definitions,
                                         QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_editor(m_unusedAddress, m_contactBuilder, definitions, messages)
{
}

QString ActContactViewModel::selectedActName() const
{
    return m_selectedAct ? textOr(m_selectedAct->legalName()) : QString();
}

// Clearing the selected act also makes a list request still under way drop its answer, since
// getActContactList checks the act after waiting. Reopening the gate keeps a running save from
// counting as the save of a later form.
void ActContactViewModel::forgetCompanyData()
{
    m_contactBuilder = api::ContactInfoBaseDtoBuilder();
    m_updateDto = std::nullopt;
    m_saving.reopen();
    m_selectedAct = std::nullopt;
    emit selectedActChanged();
    setList({});
}

// Replaces the records and their display rows together. Changes to m_list go through here,
// otherwise the page would show rows that no longer match the records.
void ActContactViewModel::setList(api::List<api::ActContactBaseDto> list)
{
    m_list = std::move(list);
    QVariantList rows;
    for (const auto &contact : m_list)
        rows.append(displayRow(contact));
    m_rows.setRows(rows);
}

void ActContactViewModel::openActContactList(api::ActDto act)
{
    m_selectedAct = std::move(act);
    emit selectedActChanged();
    // The rows of the act shown before must not stand under the new act's name. Nothing is loaded
    // here.
    setList({});
    if (m_navigator.currentRoute() != actContactListRoute)
        m_navigator.pushNamed(actContactListRoute);
}

QCoro::Task<> ActContactViewModel::getActContactList()
{
    if (!m_selectedAct || !isUsableId(m_selectedAct->id()))
        co_return;
    // A copy, because m_selectedAct can change while the request runs.
    const std::string actId = *m_selectedAct->id();
    QPointer<ActContactViewModel> self(this);
    const auto answer = co_await showOnFailure(
        m_messages, withLoading(m_api.group<ActContactApi>().getActContacts(actId)));
    // If act B was opened while the contacts of act A were loading, the ids differ and A's answer
    // is dropped instead of filling B's list.
    if (!self || !m_selectedAct || m_selectedAct->id() != actId)
        co_return;
    setList(dataOrEmpty(answer.data));
}

QCoro::Task<> ActContactViewModel::openFormForActContact(api::ActDto act,
                                                         std::optional<std::string> contactId)
{
    // Reset before the request, so that neither values nor the update record of an earlier form
    // carry over into this one.
    m_contactBuilder = api::ContactInfoBaseDtoBuilder();
    m_updateDto = std::nullopt;
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    m_selectedAct = act;
    emit selectedActChanged();
    if (contactId && isUsableId(act.id())) {
        QPointer<ActContactViewModel> self(this);
        // The contact is looked up in a fresh answer rather than in m_list, so the form starts
        // from what the server holds now.
        const auto answer = co_await showOnFailure(
            m_messages, withLoading(m_api.group<ActContactApi>().getActContacts(*act.id())));
        if (!self)
            co_return;
        const auto list = dataOrEmpty(answer.data);
        if (!list.empty()) {
            std::optional<api::ActContactBaseDto> found;
            for (const auto &contact : list)
                if (contact.id() == contactId)
                    found = contact;
            if (!found) {
                m_messages.showError(KitLocale::translate(QStringLiteral("no_data_found")));
                // The message is already on screen. Throwing ends the opening here, before
                // formOpened and the push, so no form appears for a contact that is gone.
                throw ShownFailure(QStringLiteral("contact not among the act's contacts"));
            }
            // Supplies the id that saveActContact sends; the builder supplies the editable fields.
            m_updateDto = found;
            m_contactBuilder = api::toContactInfoBaseDto(*found);
        }
    }
    // Comes after the last assignment to the builder and before the form is pushed, so the page
    // does not open on the editor's earlier state.
    m_editor.buildersWereReplaced();
    emit formOpened();
    m_navigator.pushNamed(actContactFormRoute);
}

void ActContactViewModel::submitForActContact()
{
    runAction(m_messages, actContactIsUpdate() ? saveActContact() : addActContact());
}

QCoro::Task<> ActContactViewModel::addActContact()
{
    if (!m_selectedAct)
        co_return;
    // Without a hold the call ends before anything is sent, so a repeated submit does not create a
    // second contact.
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    api::ActContactCreateDtoBuilder body;
    copyContactFields(m_contactBuilder, body);
    // The body is complete before the first wait, so later edits in the form or another selected
    // act do not alter this request.
    body.setActId(m_selectedAct->id());
    QPointer<ActContactViewModel> self(this);
    const ActionPage page(m_navigator);
    co_await showOnFailure(m_messages,
                           accepted(m_api.group<ActContactApi>().createActContact(body.build())));
    if (!self)
        co_return;
    saving.release();
    page.leave();
    // The hold loses the form once another one is opened or the company is left, and the success
    // message is then skipped. The reload runs either way, for whichever act is selected by then.
    if (saving.ownsForm())
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("act_contact_add_success")));
    co_await refreshAfterWrite(m_messages, getActContactList());
}

QCoro::Task<> ActContactViewModel::saveActContact()
{
    if (!m_selectedAct || !m_updateDto)
        co_return;
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    api::ActContactUpdateDtoBuilder body;
    copyContactFields(m_contactBuilder, body);
    // The update names the contact by its id alone, whereas the create names the act.
    body.setId(m_updateDto->id());
    QPointer<ActContactViewModel> self(this);
    const ActionPage page(m_navigator);
    co_await showOnFailure(m_messages,
                           accepted(m_api.group<ActContactApi>().updateActContact(body.build())));
    if (!self)
        co_return;
    saving.release();
    page.leave();
    if (saving.ownsForm())
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("act_contact_update_success")));
    co_await refreshAfterWrite(m_messages, getActContactList());
}

QCoro::Task<> ActContactViewModel::deleteContact(std::optional<std::string> contactId)
{
    // Taken before the request so that the same sheet can be closed after it. With an unusable id
    // the method returns without a request or a message.
    const ActionModal sheet(m_modals);
    if (!isUsableId(contactId))
        co_return;
    QPointer<ActContactViewModel> self(this);
    co_await showOnFailure(
        m_messages,
        accepted(withLoading(m_api.group<ActContactApi>().deleteActContact(*contactId))));
    if (!self)
        co_return;
    // The deleted contact leaves the list at once; the reload only refreshes it.
    if (auto kept = withoutRecord(m_list, contactId))
        setList(std::move(*kept));
    sheet.close();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("act_contact_delete_success")));
    // Started on its own instead of awaited as in the add and save, so the delete finishes without
    // waiting for the reload.
    runAction(m_messages, refreshAfterWrite(m_messages, getActContactList()));
}

void ActContactViewModel::reload()
{
    runAction(m_messages, getActContactList());
}

void ActContactViewModel::openAddForm()
{
    if (m_selectedAct)
        runAction(m_messages, openFormForActContact(*m_selectedAct));
}

void ActContactViewModel::openEditForm(const QString &contactId)
{
    if (contactId.isEmpty() || !m_selectedAct)
        return;
    // The row's menu is closed first, so that it does not stay open over the form.
    closeTopModal(m_modals);
    runAction(m_messages, openFormForActContact(*m_selectedAct, contactId.toStdString()));
}

void ActContactViewModel::confirmDelete(const QString &contactId)
{
    if (contactId.isEmpty())
        return;
    // The dialog keeps the callback until the user answers, by which time this object may be gone;
    // the guarded pointer turns a late answer into a no-op.
    QPointer<ActContactViewModel> self(this);
    m_modals.showAreYouSureDialog([self, contactId] {
        if (self)
            runOnce(self->m_rowAction, self->m_messages,
                    [self, contactId] { return self->deleteContact(contactId.toStdString()); });
    });
}

} // namespace brantel
