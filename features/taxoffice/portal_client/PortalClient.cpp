#include "features/taxoffice/portal_client/PortalClient.h"

#include "features/taxoffice/portal_client/PortalApiException.h"
#include "features/taxoffice/portal_client/PortalErrorInterceptor.h"
#include "net/Endpoints.h"

namespace brantel::portal {

namespace {

const QByteArray authorization = QByteArrayLiteral("Authorization");

// The answer's record, read within the bound of every answer's read, after the answer step.
template<typename R> R answerOf(const HttpResponse &response)
{
    return withPortalAnswer(
        std::string_view(response.body.constData(), size_t(response.body.size())),
        [&](const boost::json::value &body) {
            return readPortalRecord<R>(PortalErrorInterceptor::checkAnswer(response, body));
        });
}

bool isSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

// A request body of texts in the given order, an absent one as null.
void addTexts(boost::json::object &)
{
}

template<typename... Rest>
void addTexts(boost::json::object &body, const char *key, const std::optional<QString> &value,
              const Rest &...rest)
{
    body[key] = value ? boost::json::value(boost::json::string(value->toStdString()))
                      : boost::json::value();
    addTexts(body, rest...);
}

template<typename... Members> boost::json::object textBody(const Members &...members)
{
    boost::json::object body;
    addTexts(body, members...);
    return body;
}

} // namespace

PortalClient::PortalClient(const QString &baseUrl)
    : PortalClient(baseUrl, Timeouts {})
{
}

PortalClient::PortalClient(const QString &baseUrl, Timeouts timeouts)
{
    HttpClient::Options options;
    options.baseUrl = baseUrl;
    options.headers = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    options.connectTimeout = timeouts.connect;
    options.receiveTimeout = timeouts.receive;
    options.sendTimeout = timeouts.send;
    options.validateStatus = isSuccessStatus;
    // The tax office session has a generation of its own: an answer after a switch or a
    // logout still arrives, so that a login the portal took is logged out there again.
    options.endsWithWork = false;
    m_http = std::make_shared<HttpClient>(std::move(options));
    m_http->addInterceptor(std::make_shared<PortalErrorInterceptor>());
}

PortalClient::~PortalClient() = default;

QString PortalClient::gatewayBaseUrl()
{
    return taxOfficeBaseUrl() + QStringLiteral("/apigateway");
}

bool PortalClient::hasSession() const
{
    return headerValue(m_http->options().headers, authorization).has_value();
}

QCoro::Task<HttpResponse> PortalClient::exchange(QByteArray method, QString path,
                                                 std::optional<boost::json::object> body)
{
    const std::shared_ptr<HttpClient> http = m_http;
    HttpRequest request = http->request(method, path);
    if (body)
        request.body = QByteArray::fromStdString(boost::json::serialize(*body));
    request.maxResponseBytes = maxAnswerBytes;
    co_return co_await http->send(std::move(request));
}

QCoro::Task<CaptchaDto> PortalClient::getNewCaptcha()
{
    co_return answerOf<CaptchaDto>(
        co_await exchange("GET", QStringLiteral("/captcha/getnewcaptcha"), std::nullopt));
}

QCoro::Task<LoginResponseDto> PortalClient::login(LoginDto body)
{
    // The client may be gone when the answer lands; its session header is the HttpClient's.
    const std::shared_ptr<HttpClient> http = m_http;
    const auto answer = answerOf<LoginResponseDto>(
        co_await exchange("POST", QStringLiteral("/auth/tdvd/login"), writePortalRecord(body)));
    if (answer.result.value_or(false))
        setHeaderValue(http->options().headers, authorization,
                       "Bearer " + answer.token.value_or(QString()).toUtf8());
    else
        removeHeader(http->options().headers, authorization);
    co_return answer;
}

QCoro::Task<UserInfoDto> PortalClient::getUserInfo()
{
    co_return answerOf<UserInfoDto>(
        co_await exchange("GET", QStringLiteral("/auth/tdvd/user-info"), std::nullopt));
}

QCoro::Task<> PortalClient::logout()
{
    const std::shared_ptr<HttpClient> http = m_http;
    std::exception_ptr failure;
    try {
        const HttpResponse response
            = co_await exchange("POST", QStringLiteral("/auth/tdvd/logout"), std::nullopt);
        withPortalAnswer(std::string_view(response.body.constData(), size_t(response.body.size())),
                         [&](const boost::json::value &body) {
                             PortalErrorInterceptor::checkAnswer(response, body);
                         });
    } catch (...) {
        failure = std::current_exception();
    }
    removeHeader(http->options().headers, authorization);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<DebtInformationResponseDto> PortalClient::getDebtSummary(PortalListQuery query)
{
    co_return answerOf<DebtInformationResponseDto>(co_await exchange(
        "POST", QStringLiteral("/payment/api/debtinformation-homepage-summary/true"),
        query.toJson()));
}

QCoro::Task<NoticeCountResponseDto> PortalClient::getNoticeCounts()
{
    co_return answerOf<NoticeCountResponseDto>(
        co_await exchange("GET", QStringLiteral("/api/etebligat/tebligat-sayilari"), std::nullopt));
}

QCoro::Task<NoticeResponseDto> PortalClient::getNoticeList(PortalListQuery query)
{
    co_return answerOf<NoticeResponseDto>(
        co_await exchange("POST", QStringLiteral("/api/etebligat/zarf-listele"), query.toJson()));
}

QCoro::Task<NoticeDetailResponseDto>
PortalClient::getNoticeDetail(std::optional<QString> zarfOid, std::optional<QString> zarfSecureId)
{
    co_return answerOf<NoticeDetailResponseDto>(
        co_await exchange("POST", QStringLiteral("/api/etebligat/zarf-detay-getir"),
                          textBody("zarfOid", zarfOid, "zarfSecureId", zarfSecureId)));
}

QCoro::Task<NoticeDetailDocumentDto>
PortalClient::downloadNoticeDocument(std::optional<QString> zarfBelgeOid,
                                     std::optional<QString> zarfBelgeSecureId)
{
    co_return answerOf<NoticeDetailDocumentDto>(co_await exchange(
        "POST", QStringLiteral("/api/etebligat/belge-indir"),
        textBody("zarfBelgeOid", zarfBelgeOid, "zarfBelgeSecureId", zarfBelgeSecureId)));
}

QCoro::Task<NoticeDetailAdditionalDocumentDto>
PortalClient::downloadNoticeAttachment(AttachmentRequest ids)
{
    co_return answerOf<NoticeDetailAdditionalDocumentDto>(
        co_await exchange("POST", QStringLiteral("/api/etebligat/belge-ek-indir"),
                          textBody("zarfBelgeEkOid", ids.zarfBelgeEkOid, "zarfBelgeEkSecureId",
                                   ids.zarfBelgeEkSecureId, "zarfBelgeOid", ids.zarfBelgeOid,
                                   "zarfBelgeSecureId", ids.zarfBelgeSecureId)));
}

QCoro::Task<OtherNoticeResponseDto> PortalClient::getOtherNoticeList(PortalListQuery query)
{
    co_return answerOf<OtherNoticeResponseDto>(co_await exchange(
        "POST", QStringLiteral("/api/etebligatdiger/tebligat-listele"), query.toJson()));
}

QCoro::Task<OtherNoticeDetailResponseDto>
PortalClient::getOtherNoticeDetail(std::optional<QString> tarafId,
                                   std::optional<QString> tarafSecureId)
{
    co_return answerOf<OtherNoticeDetailResponseDto>(
        co_await exchange("POST", QStringLiteral("/api/etebligatdiger/zarf-detay-sorgula"),
                          textBody("tarafId", tarafId, "tarafSecureId", tarafSecureId)));
}

QCoro::Task<OtherNoticeDetailAdditionalDto>
PortalClient::getOtherNoticeAdditionals(std::optional<QString> tebligId,
                                        std::optional<QString> tebligSecureId)
{
    co_return answerOf<OtherNoticeDetailAdditionalDto>(
        co_await exchange("POST", QStringLiteral("/api/etebligatdiger/belge-ek-listele"),
                          textBody("tebligId", tebligId, "tebligSecureId", tebligSecureId)));
}

QCoro::Task<OtherNoticeDetailDocumentDto>
PortalClient::getOtherNoticeDocument(OtherDocumentRequest ids)
{
    const std::optional<QString> belgeTip = QString::number(int(ids.belgeTip));
    co_return answerOf<OtherNoticeDetailDocumentDto>(
        co_await exchange("POST", QStringLiteral("/api/etebligatdiger/belge-getir"),
                          textBody("belgeTip", belgeTip, "id", ids.id, "secureId", ids.secureId,
                                   "tarafId", ids.tarafId, "tarafSecureId", ids.tarafSecureId)));
}

QCoro::Task<IncomingInvoiceResponseDto> PortalClient::fetchIncomingInvoices(PortalListQuery query)
{
    try {
        co_return answerOf<IncomingInvoiceResponseDto>(
            co_await exchange("POST", QStringLiteral("/api/earsiv/alici-list"), query.toJson()));
    } catch (const PortalApiException &failure) {
        // The message joins the texts of the answer's messages a line each; the first is it.
        if (failure.message().section(u'\n', 0, 0) != noIncomingInvoicesText)
            throw;
    }
    IncomingInvoiceResponseDto empty;
    empty.resultListDenormalized.emplace();
    co_return empty;
}

} // namespace brantel::portal
