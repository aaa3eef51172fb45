#pragma once

#include "features/session/KvkkRecords.h"
#include "net/HttpRequest.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <boost/json/object.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace brantel {

class HttpClient;
class MessageStore;
class ModalStack;
class Navigator;

// A consent id that is not among the loaded consents.
class KvkkConsentNotFound : public std::runtime_error
{
public:
    KvkkConsentNotFound()
        : std::runtime_error("Kvkk Metni bulunamadı")
    {
    }
};

// The consent service answered with a status that is not 200: it could not be reached.
class KvkkUnavailableError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The app's client of the outside personal-data consent service: loads the app's consents,
// finds those the user has not given and records the ones the user accepts. It also holds
// the two ticks of the registration consent step.
class KvkkViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList consentIds READ consentIds NOTIFY kvkkConsentsChanged)
    Q_PROPERTY(
        bool isKvkkApproved READ isKvkkApproved WRITE setKvkkApproved NOTIFY isKvkkApprovedChanged)
    Q_PROPERTY(bool isResponsibilityApproved READ isResponsibilityApproved WRITE
                   setResponsibilityApproved NOTIFY isResponsibilityApprovedChanged)
public:
    static constexpr std::int64_t informationTextId = 6;
    static constexpr std::int64_t responsibilityDeclarationId = 11;
    static constexpr std::chrono::milliseconds publicAddressLimit {1000};
    static inline const QString unreachableMessage
        = QStringLiteral("Kvkk Sistemine Erişilemedi. Lütfen Daha Sonra Tekrar Deneyin.");

    KvkkViewModel(ModalStack &modals, Navigator &navigator, MessageStore &messages,
                  QObject *parent = nullptr);
    ~KvkkViewModel() override;

    const std::vector<KvkkConsent> &kvkkConsents() const { return m_kvkkConsents; }
    const std::vector<KvkkConsent> &unApprovedConsents() const { return m_unApprovedConsents; }
    // The first loaded consent with that id, or null.
    const KvkkConsent *consent(std::int64_t consentId) const;
    QVariantList consentIds() const;

    bool isKvkkApproved() const { return m_isKvkkApproved; }
    void setKvkkApproved(bool approved);
    bool isResponsibilityApproved() const { return m_isResponsibilityApproved; }
    void setResponsibilityApproved(bool approved);

    // Whether the last getToken left a token; the token itself never leaves this object.
    bool hasAccessToken() const { return m_accessToken.has_value(); }

    // Each ends with a back step on a refused status, and acceptUserConsent with one when it
    // is done: on what was on top when the operation began, or on the page given.
    QCoro::Task<> getToken();
    QCoro::Task<> getAppConsents();
    QCoro::Task<> checkUserConsent();
    QCoro::Task<> acceptUserConsent(std::int64_t consentId);
    QCoro::Task<> acceptUserConsent(std::int64_t consentId, ActionBackStep backStep);

    QString toString() const;

signals:
    void kvkkConsentsChanged();
    void unApprovedConsentsChanged();
    void isKvkkApprovedChanged();
    void isResponsibilityApprovedChanged();

private:
    ActionBackStep backStepOfNow() const;
    QCoro::Task<HttpResponse> post(QString path, boost::json::object body, bool authorized,
                                   ActionBackStep backStep);
    QCoro::Task<> getToken(ActionBackStep backStep);
    QCoro::Task<> getAppConsents(ActionBackStep backStep);
    QCoro::Task<> checkOne(std::int64_t consentId, std::optional<QString> mail,
                           std::shared_ptr<std::exception_ptr> firstFailure,
                           ActionBackStep backStep);

    std::vector<KvkkConsent> m_kvkkConsents;
    std::vector<KvkkConsent> m_unApprovedConsents;
    bool m_isKvkkApproved = false;
    bool m_isResponsibilityApproved = false;
    // In memory only: never logged, shown or stored.
    std::optional<QString> m_accessToken = QString();
    ModalStack &m_modals;
    Navigator &m_navigator;
    MessageStore &m_messages;
    std::unique_ptr<HttpClient> m_client;
};

} // namespace brantel
