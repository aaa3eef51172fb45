#include "features/session/KvkkViewModel.h"

#include "BuildSettings.h"
#include "net/BuildHttpClient.h"
#include "net/Endpoints.h"
#include "net/HttpClient.h"
#include "platform/Navigator.h"
#include "platform/PreferenceKeys.h"
#include "platform/PublicIpLookup.h"
#include "platform/ServiceLocator.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/modals/ModalStack.h"

#include <boost/json.hpp>

#include <algorithm>

namespace brantel {

namespace {

const std::string turkish = "TR";

boost::json::value parsedBody(const HttpResponse &answer)
{
    boost::system::error_code ec;
    boost::json::value value = boost::json::parse(
        std::string_view(answer.body.constData(), size_t(answer.body.size())), ec);
    if (ec)
        throw KvkkFormatError("The consent service's answer is not JSON");
    return value;
}

// The service answers a recorded consent with JSON of its own (true); an empty or unreadable
// body, or a plain false, records nothing.
bool tookConsent(const HttpResponse &answer)
{
    boost::system::error_code ec;
    const boost::json::value value = boost::json::parse(
        std::string_view(answer.body.constData(), size_t(answer.body.size())), ec);
    return !ec && !(value.is_bool() && !value.get_bool());
}

const boost::json::value &memberOf(const boost::json::value &value, const char *key)
{
    const auto *object = value.if_object();
    const auto *member = object ? object->if_contains(key) : nullptr;
    if (!member)
        throw KvkkFormatError(std::string("The consent service's answer has no \"") + key + "\"");
    return *member;
}

boost::json::value mailValue(const std::optional<QString> &mail)
{
    if (!mail)
        return nullptr;
    return boost::json::string(mail->toStdString());
}

boost::json::object appKeyBody()
{
    boost::json::object body;
    body["appKey"] = std::string_view(settings::consentAppKey);
    return body;
}

} // namespace

KvkkViewModel::KvkkViewModel(ModalStack &modals, Navigator &navigator, MessageStore &messages,
                             QObject *parent)
    : QObject(parent)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_messages(messages)
    // Every request sets its own JSON content type over this default.
    , m_client(buildHttpClient(consentBaseUrl(),
                               {{"Content-Type", "application/x-www-form-urlencoded"}},
                               std::nullopt, false))
{
}

KvkkViewModel::~KvkkViewModel() = default;

const KvkkConsent *KvkkViewModel::consent(std::int64_t consentId) const
{
    const auto found
        = std::find_if(m_kvkkConsents.begin(), m_kvkkConsents.end(),
                       [&](const auto &consent) { return consent.consent_id == consentId; });
    return found == m_kvkkConsents.end() ? nullptr : &*found;
}

QVariantList KvkkViewModel::consentIds() const
{
    QVariantList ids;
    for (const auto &consent : m_kvkkConsents)
        ids.append(qint64(consent.consent_id));
    return ids;
}

void KvkkViewModel::setKvkkApproved(bool approved)
{
    if (approved == m_isKvkkApproved)
        return;
    m_isKvkkApproved = approved;
    emit isKvkkApprovedChanged();
}

void KvkkViewModel::setResponsibilityApproved(bool approved)
{
    if (approved == m_isResponsibilityApproved)
        return;
    m_isResponsibilityApproved = approved;
    emit isResponsibilityApprovedChanged();
}

ActionBackStep KvkkViewModel::backStepOfNow() const
{
    return ActionBackStep(m_modals, m_navigator);
}

QCoro::Task<HttpResponse> KvkkViewModel::post(QString path, boost::json::object body,
                                              bool authorized, ActionBackStep backStep)
{
    HttpRequest request = m_client->request("POST", path);
    setHeaderValue(request.headers, "Content-Type", "application/json");
    if (authorized)
        setHeaderValue(request.headers, "Authorization",
                       "VRMO " + m_accessToken.value_or(QString()).toUtf8());
    request.body = QByteArray::fromStdString(boost::json::serialize(body));
    // A failed request goes on to the action that started it (runAction), which shows it.
    std::optional<HttpResponse> answer = co_await withLoading(m_client->send(std::move(request)));
    if (answer->status != 200) {
        backStep.take();
        m_messages.showError(unreachableMessage);
        // An answer of another status is no answer of the service: the operation stops.
        throw KvkkUnavailableError("The consent service answered with status "
                                   + std::to_string(answer->status));
    }
    co_return std::move(*answer);
}

QCoro::Task<> KvkkViewModel::getToken()
{
    return getToken(backStepOfNow());
}

QCoro::Task<> KvkkViewModel::getToken(ActionBackStep backStep)
{
    const HttpResponse answer
        = co_await post(QStringLiteral("/getToken"), appKeyBody(), false, backStep);
    const boost::json::value body = parsedBody(answer);
    if (!body.is_object())
        throw KvkkFormatError("The consent service's token answer is not an object");
    const auto *token = body.get_object().if_contains("token");
    if (!token || token->is_null()) {
        m_accessToken.reset();
        co_return;
    }
    if (!token->is_string())
        throw KvkkFormatError("The consent service's token is not a text");
    m_accessToken
        = QString::fromUtf8(token->get_string().data(), qsizetype(token->get_string().size()));
}

QCoro::Task<> KvkkViewModel::getAppConsents()
{
    return getAppConsents(backStepOfNow());
}

QCoro::Task<> KvkkViewModel::getAppConsents(ActionBackStep backStep)
{
    m_unApprovedConsents.clear();
    emit unApprovedConsentsChanged();
    setKvkkApproved(false);
    setResponsibilityApproved(false);

    co_await getToken(backStep);
    if (!m_accessToken)
        co_return;
    const HttpResponse answer
        = co_await post(QStringLiteral("/getApp"), appKeyBody(), true, backStep);
    const boost::json::value body = parsedBody(answer);
    const auto &list = memberOf(memberOf(body, "data"), "consent");
    if (!list.is_array())
        throw KvkkFormatError("The consent list is not an array");
    std::vector<KvkkConsent> consents;
    for (const auto &element : list.get_array())
        consents.push_back(KvkkConsent::fromJson(element).inLanguage(turkish));
    m_kvkkConsents = std::move(consents);
    emit kvkkConsentsChanged();
}

QCoro::Task<> KvkkViewModel::checkOne(std::int64_t consentId, std::optional<QString> mail,
                                      std::shared_ptr<std::exception_ptr> firstFailure,
                                      ActionBackStep backStep)
{
    try {
        boost::json::object body;
        body["user_handler"] = mailValue(mail);
        body["consent_id"] = consentId;
        const HttpResponse answer
            = co_await post(QStringLiteral("/checkUserConsent"), std::move(body), true, backStep);
        boost::system::error_code ec;
        const boost::json::value given = boost::json::parse(
            std::string_view(answer.body.constData(), size_t(answer.body.size())), ec);
        // Only a plain false means "not given"; any other answer counts as given.
        if (!ec && given.is_bool() && !given.get_bool()) {
            if (const KvkkConsent *found = consent(consentId)) {
                m_unApprovedConsents.push_back(*found);
                emit unApprovedConsentsChanged();
            }
        }
    } catch (...) {
        if (!*firstFailure)
            *firstFailure = std::current_exception();
    }
}

QCoro::Task<> KvkkViewModel::checkUserConsent()
{
    const ActionBackStep backStep = backStepOfNow();
    co_await getAppConsents(backStep);
    std::vector<std::int64_t> ids;
    for (const auto &consent : m_kvkkConsents)
        ids.push_back(consent.consent_id);
    const std::optional<QString> mail = readPreference(prefs::userMail);

    // All checks are in flight together; each adds its consent when its own answer comes.
    auto firstFailure = std::make_shared<std::exception_ptr>();
    std::vector<QCoro::Task<>> checks;
    checks.reserve(ids.size());
    for (const std::int64_t id : ids)
        checks.push_back(checkOne(id, mail, firstFailure, backStep));
    for (auto &check : checks)
        co_await std::move(check);
    if (*firstFailure)
        std::rethrow_exception(*firstFailure);
}

QCoro::Task<> KvkkViewModel::acceptUserConsent(std::int64_t consentId)
{
    return acceptUserConsent(consentId, backStepOfNow());
}

QCoro::Task<> KvkkViewModel::acceptUserConsent(std::int64_t consentId, ActionBackStep backStep)
{
    const std::optional<QString> mail = readPreference(prefs::userMail);
    if (!mail)
        co_return;
    if (m_kvkkConsents.empty())
        co_await getAppConsents(backStep);
    co_await getToken(backStep);
    const KvkkConsent *found = consent(consentId);
    if (!found)
        throw KvkkConsentNotFound();
    const std::int64_t typeId = found->type.type_id;
    const QString address = co_await publicAddressWithin(publicAddressLimit);
    // Comes back only with status 200.
    boost::json::object body;
    body["user_handler"] = mail->toStdString();
    body["consent_id"] = consentId;
    body["type_id"] = typeId;
    body["ip"] = address.toStdString();
    const HttpResponse answer
        = co_await post(QStringLiteral("/setUserConsent"), std::move(body), true, backStep);
    if (!tookConsent(answer)) {
        // Not given: the consent stays among those to give, as after a refused status.
        backStep.take();
        m_messages.showError(unreachableMessage);
        throw KvkkUnavailableError("The consent service did not record the consent");
    }
    std::erase_if(m_unApprovedConsents,
                  [&](const auto &consent) { return consent.consent_id == consentId; });
    emit unApprovedConsentsChanged();
    backStep.take();
}

QString KvkkViewModel::toString() const
{
    const auto titles = [](const std::vector<KvkkConsent> &consents) {
        QStringList list;
        for (const auto &consent : consents)
            list.append(QString::fromStdString(consent.title));
        return u'[' + list.join(QStringLiteral(", ")) + u']';
    };
    return QStringLiteral("kvkkConsents: %1\nunApprovedConsents: %2\nisKvkkApproved: %3\n"
                          "isResponsibilityApproved: %4")
        .arg(titles(m_kvkkConsents), titles(m_unApprovedConsents), textFormOf(m_isKvkkApproved),
             textFormOf(m_isResponsibilityApproved));
}

} // namespace brantel
