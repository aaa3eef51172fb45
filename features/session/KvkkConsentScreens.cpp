#include "features/session/KvkkConsentScreens.h"

#include "features/session/AuthStore.h"
#include "features/session/KvkkViewModel.h"
#include "features/session/SessionFeature.h"
#include "net/TransportError.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/GuardedZone.h"
#include "shell/WriteAction.h"
#include "ui_kit/documents/DocumentViewers.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QColor>
#include <QPointer>

namespace brantel {

namespace {

// The home dialog's dark backdrop.
const QColor dialogBackdrop(0, 0, 0, 221);

} // namespace

KvkkConsentScreens::KvkkConsentScreens(ModalStack &modals, KvkkViewModel &kvkk, AuthStore &auth,
                                       MessageStore &messages, QObject *parent)
    : QObject(parent)
    , m_modals(modals)
    , m_kvkk(kvkk)
    , m_auth(auth)
    , m_messages(messages)
{
}

QUrl KvkkConsentScreens::dialogUrl()
{
    return sessionQmlUrl(SessionQml::KvkkConsentDialog);
}

QUrl KvkkConsentScreens::sheetUrl()
{
    return sessionQmlUrl(SessionQml::KvkkConsentSheet);
}

bool KvkkConsentScreens::showKvkkConsentSheet(std::int64_t consentId, bool readOnly,
                                              std::function<void()> onAccepted)
{
    const KvkkConsent *consent = m_kvkk.consent(consentId);
    if (!consent)
        return false;
    const KvkkContent *content = consent->firstContent(turkish.toStdString());
    if (!content)
        return false;
    ModalRoute *route = m_modals.showSheet(
        sheetUrl(),
        {{QStringLiteral("consentId"), qint64(consentId)},
         {QStringLiteral("title"), QString::fromStdString(consent->title)},
         {QStringLiteral("html"), documentHtmlForDisplay(QString::fromStdString(content->text))},
         {QStringLiteral("readOnly"), readOnly}});
    m_openSheets[route] = {consentId, !consent->contents.empty(), std::move(onAccepted)};
    QPointer<KvkkConsentScreens> self(this);
    route->setOnClosed([self, route] {
        if (self)
            self->m_openSheets.erase(route);
    });
    return true;
}

void KvkkConsentScreens::acceptFromSheet(ModalRoute *route)
{
    const auto found = m_openSheets.find(route);
    if (found == m_openSheets.end())
        return;
    SheetAcceptance acceptance = std::move(found->second);
    m_openSheets.erase(found);
    // The sheet closes at once; the acceptance runs on for the dialog below it.
    m_modals.close(route);
    runAction(m_messages, acceptFromSheetTask(std::move(acceptance)));
}

QCoro::Task<> KvkkConsentScreens::acceptFromSheetTask(SheetAcceptance acceptance)
{
    const ActionModal dialog(m_modals);
    // Ends with a back step of its own, which closes that dialog.
    co_await m_kvkk.acceptUserConsent(acceptance.consentId);
    dialog.close();
    if (acceptance.hasContent && acceptance.onAccepted)
        acceptance.onAccepted();
}

QCoro::Task<> KvkkConsentScreens::checkConsentsAtHome()
{
    KvkkViewModel &model = m_kvkk;
    try {
        co_await model.checkUserConsent();
    } catch (const TransportError &) {
        throw;
    } catch (const std::exception &) {
        // The failure has shown its own message or none; no dialog.
        co_return;
    }
    m_notGivenAtHome.clear();
    for (const KvkkConsent &consent : model.unApprovedConsents())
        m_notGivenAtHome.insert(consent.consent_id);
    if (model.unApprovedConsents().empty())
        co_return;
    const KvkkConsent &consent = model.unApprovedConsents().front();
    if (consent.contents.empty())
        co_return;
    ModalRoute *route = m_modals.showDialogRoute(
        dialogUrl(),
        {{QStringLiteral("consentId"), qint64(consent.consent_id)},
         {QStringLiteral("title"), QString::fromStdString(consent.title)}},
        false);
    route->setBarrierColor(dialogBackdrop);
    // Answered only by accepting or refusing it: neither a tap beside it nor the back key
    // closes it.
    route->setClosesOnBack(false);
}

void KvkkConsentScreens::startHomeConsentCheck()
{
    runAction(m_messages, checkConsentsAtHome());
}

void KvkkConsentScreens::readFromDialog(int consentId)
{
    runAction(m_messages, readAndShow(consentId));
}

QCoro::Task<> KvkkConsentScreens::readAndShow(std::int64_t consentId)
{
    co_await m_kvkk.getAppConsents();
    QPointer<KvkkConsentScreens> self(this);
    showKvkkConsentSheet(consentId, false, [self] {
        if (self)
            self->startHomeConsentCheck();
    });
}

void KvkkConsentScreens::acceptFromDialog(int consentId)
{
    // One acceptance a tap: a second tap while the first is sent does nothing.
    runOnce(m_accepting, m_messages, [this, consentId] { return acceptFromDialogTask(consentId); });
}

QCoro::Task<> KvkkConsentScreens::acceptFromDialogTask(std::int64_t consentId)
{
    KvkkViewModel &model = m_kvkk;
    const ActionModal dialog(m_modals);
    // Ends with the back step that closes the dialog; what is on top by then stays.
    co_await model.acceptUserConsent(consentId);
    dialog.close();
    // Reading the text reloaded the consents, which empties the list of those not given; what
    // the check found still counts, or the others would wait for the next login.
    m_notGivenAtHome.erase(consentId);
    if (!model.unApprovedConsents().empty() || !m_notGivenAtHome.empty())
        co_await checkConsentsAtHome();
}

void KvkkConsentScreens::refuseFromDialog()
{
    // The session ends under the dialog; nothing of it may stay over the onboarding pages.
    m_modals.closeAll();
    runInBackground(m_auth.logout());
}

bool KvkkConsentScreens::showConsentText(int consentId)
{
    return showKvkkConsentSheet(consentId, true);
}

void KvkkConsentScreens::openConsentLink(int consentId)
{
    runAction(m_messages, openLinkTask(consentId));
}

QCoro::Task<> KvkkConsentScreens::openLinkTask(std::int64_t consentId)
{
    co_await m_kvkk.getAppConsents();
    showKvkkConsentSheet(consentId, true);
}

QString KvkkConsentScreens::consentMessage(const QString &title) const
{
    return KitLocale::translate(QStringLiteral("kvkk_message"))
        .replace(QStringLiteral("@CONSENT"), title);
}

} // namespace brantel
