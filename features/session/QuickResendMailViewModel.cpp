/*
 * Sends the confirmation mail again from a sheet where the address can be corrected first. When
 * the address differs from the stored one, the details are saved before the mail goes out;
 * otherwise the mail goes alone. Both ways end in the same resend step, which closes the sheet,
 * and share one gate.
 */
#include "features/session/QuickResendMailViewModel.h"

#include "api/rest/UserProfileApi.h"
#include "api/rest/UserRegistrationApi.h"
#include "features/session/UserStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/TransportError.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/GuardedZone.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

QuickResendMailViewModel::QuickResendMailViewModel(ApiClient &api, MessageStore &messages,
                                                   ModalStack &modals, UserStore &userStore,
                                                   QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_userStore(userStore)
{
    writeEditsInto(m_details, m_userDetailsBuilder);
}

QuickResendMailViewModel::~QuickResendMailViewModel() = default;

void QuickResendMailViewModel::setUserDetailsBuilder(api::UserDetailsChangeDtoBuilder builder)
{
    m_userDetailsBuilder = std::move(builder);
    m_details.load(m_userDetailsBuilder);
}

void QuickResendMailViewModel::restoreEmail(std::optional<std::string> stored)
{
    // Just the address goes back; the other details in the builder stay as they are.
    m_userDetailsBuilder.setEmail(std::move(stored));
    m_details.load(m_userDetailsBuilder);
}

QCoro::Task<> QuickResendMailViewModel::changeUserDetails()
{
    // The whole details record is sent, not the address alone, so the builder has to hold the
    // user's other fields too.
    const api::UserDetailsChangeDto body = m_userDetailsBuilder.build();
    QPointer<QuickResendMailViewModel> self(this);
    co_await accepted(withLoading(m_api.group<UserProfileApi>().changeUserDetails(body)));
    if (!self)
        co_return;
    // Has to come before the mail: submit() compares with this stored address to decide whether a
    // save is still needed.
    m_userStore.showDetailsSaved(body);
    co_await resendEmailConfirmation();
}

void QuickResendMailViewModel::submit()
{
    runOnce(m_sending, m_messages, [this] {
        // An exact comparison, so a change of letter case alone counts as a new address. If both
        // are absent they are equal, and the resend then ends for want of an address.
        return m_userDetailsBuilder.email() == m_userStore.currentUser().email()
            ? resendEmailConfirmation()
            : changeUserDetails();
    });
}

QCoro::Task<> QuickResendMailViewModel::resendEmailConfirmation()
{
    // Taken before the request, so that the sheet closed afterwards is the one the send began on.
    const ActionModal sheet(m_modals);
    // Read from the builder, so the mail goes to the address shown in the sheet.
    const std::optional<std::string> email = m_userDetailsBuilder.email();
    if (!email)
        co_return;
    co_await accepted(
        withLoading(m_api.group<UserRegistrationApi>().resendEmailConfirmation(email)));
    // Not awaited: the sheet closes and the message appears without waiting for the fresh record.
    runInBackground(m_userStore.getUserDetail());
    sheet.close();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("resend_mail_success")));
}

QString QuickResendMailViewModel::toString() const
{
    return storeTextForm({
        {"userDetailsBuilder", QStringLiteral("UserDetailsChangeDtoBuilder")},
        {"isEditMode", textFormOf(isEditMode())},
    });
}

} // namespace brantel
