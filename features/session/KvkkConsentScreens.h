#pragma once

#include "shell/WriteAction.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>

namespace brantel {

class AuthStore;
class KvkkViewModel;
class MessageStore;
class ModalRoute;
class ModalStack;

// The consent dialog and sheet over the pages: the home page's check that asks each consent
// not yet given in turn, the sheet that shows a consent's text and can accept it, and the
// consent links of the registration step and the profile.
class KvkkConsentScreens final : public QObject
{
    Q_OBJECT
public:
    static inline const QString turkish = QStringLiteral("TR");

    KvkkConsentScreens(ModalStack &modals, KvkkViewModel &kvkk, AuthStore &auth,
                       MessageStore &messages, QObject *parent = nullptr);

    static QUrl dialogUrl();
    static QUrl sheetUrl();

    // Opens the consent's Turkish text as a sheet; false when the consent or its Turkish
    // text is not loaded. Does not reload the consents.
    bool showKvkkConsentSheet(std::int64_t consentId, bool readOnly = false,
                              std::function<void()> onAccepted = {});

    // The home page's start-up check: one dialog for the first consent not yet given. A failed
    // request is passed on; the other failures have shown their own message or none.
    QCoro::Task<> checkConsentsAtHome();

    Q_INVOKABLE void startHomeConsentCheck();
    // The registration step's links: the text, read-only, from the consents already loaded.
    Q_INVOKABLE bool showConsentText(int consentId);
    // The profile's links: reload the consents, then the text, read-only.
    Q_INVOKABLE void openConsentLink(int consentId);
    // The sheet's accept button.
    Q_INVOKABLE void acceptFromSheet(brantel::ModalRoute *route);
    // The dialog's buttons.
    Q_INVOKABLE void readFromDialog(int consentId);
    Q_INVOKABLE void acceptFromDialog(int consentId);
    Q_INVOKABLE void refuseFromDialog();
    // The dialog's message with the consent's title in place of its parameter.
    Q_INVOKABLE QString consentMessage(const QString &title) const;

private:
    struct SheetAcceptance
    {
        std::int64_t consentId;
        bool hasContent;
        std::function<void()> onAccepted;
    };

    QCoro::Task<> readAndShow(std::int64_t consentId);
    QCoro::Task<> acceptFromDialogTask(std::int64_t consentId);
    QCoro::Task<> acceptFromSheetTask(SheetAcceptance acceptance);
    QCoro::Task<> openLinkTask(std::int64_t consentId);

    ModalStack &m_modals;
    KvkkViewModel &m_kvkk;
    AuthStore &m_auth;
    MessageStore &m_messages;
    ActionGate m_accepting;
    std::map<ModalRoute *, SheetAcceptance> m_openSheets;
    // The consents the last home check found not given, less those accepted since.
    std::set<std::int64_t> m_notGivenAtHome;
};

} // namespace brantel
