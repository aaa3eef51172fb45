#pragma once

#include "features/taxoffice/portal_client/PortalInvoiceRecords.h"
#include "features/taxoffice/portal_client/PortalListQuery.h"
#include "features/taxoffice/portal_client/PortalNoticeRecords.h"
#include "features/taxoffice/portal_client/PortalOtherNoticeRecords.h"
#include "features/taxoffice/portal_client/PortalRecords.h"
#include "net/HttpClient.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

namespace brantel::portal {

// The one client of the tax office gateway: its own settings and session header, no token or
// backend error interceptor, and PortalErrorInterceptor for the gateway's error answers.
class PortalClient final
{
public:
    struct Timeouts
    {
        std::chrono::milliseconds connect {30000};
        std::chrono::milliseconds receive {30000};
        std::chrono::milliseconds send {30000};
    };

    // A longer answer fails unread: the longest the gateway gives is a notice's document in
    // Base64.
    static constexpr qint64 maxAnswerBytes = qint64(32) << 20;

    explicit PortalClient(const QString &baseUrl = gatewayBaseUrl());
    PortalClient(const QString &baseUrl, Timeouts timeouts);
    ~PortalClient();
    PortalClient(const PortalClient &) = delete;
    PortalClient &operator=(const PortalClient &) = delete;

    // The gateway's address: the tax office host's "/apigateway".
    static QString gatewayBaseUrl();

    QCoro::Task<CaptchaDto> getNewCaptcha();
    // Sets the session header when the answer's result is true, removes it when false.
    QCoro::Task<LoginResponseDto> login(LoginDto body);
    QCoro::Task<UserInfoDto> getUserInfo();
    // Removes the session header when the call ends, failed or not; a failure is raised again.
    QCoro::Task<> logout();
    QCoro::Task<DebtInformationResponseDto> getDebtSummary(PortalListQuery query);
    QCoro::Task<NoticeCountResponseDto> getNoticeCounts();

    // The e-notices: a page of the list, a notice's detail, its main document, one attachment.
    QCoro::Task<NoticeResponseDto> getNoticeList(PortalListQuery query);
    QCoro::Task<NoticeDetailResponseDto> getNoticeDetail(std::optional<QString> zarfOid,
                                                         std::optional<QString> zarfSecureId);
    QCoro::Task<NoticeDetailDocumentDto>
    downloadNoticeDocument(std::optional<QString> zarfBelgeOid,
                           std::optional<QString> zarfBelgeSecureId);
    struct AttachmentRequest
    {
        std::optional<QString> zarfBelgeEkOid;
        std::optional<QString> zarfBelgeEkSecureId;
        std::optional<QString> zarfBelgeOid;
        std::optional<QString> zarfBelgeSecureId;
    };
    QCoro::Task<NoticeDetailAdditionalDocumentDto> downloadNoticeAttachment(AttachmentRequest ids);

    // Other institutions' notices: a page of the list, a notice's detail, its attachments, and
    // its own document (DocumentTypes::main) or an attachment (DocumentTypes::additional).
    QCoro::Task<OtherNoticeResponseDto> getOtherNoticeList(PortalListQuery query);
    QCoro::Task<OtherNoticeDetailResponseDto>
    getOtherNoticeDetail(std::optional<QString> tarafId, std::optional<QString> tarafSecureId);
    QCoro::Task<OtherNoticeDetailAdditionalDto>
    getOtherNoticeAdditionals(std::optional<QString> tebligId,
                              std::optional<QString> tebligSecureId);
    struct OtherDocumentRequest
    {
        DocumentTypes belgeTip = DocumentTypes::main;
        std::optional<QString> id;
        std::optional<QString> secureId;
        std::optional<QString> tarafId;
        std::optional<QString> tarafSecureId;
    };
    QCoro::Task<OtherNoticeDetailDocumentDto> getOtherNoticeDocument(OtherDocumentRequest ids);

    // A page of the incoming e-archive invoices of a date window. The gateway's refusal that the
    // window holds none reads as an empty page without a page count.
    QCoro::Task<IncomingInvoiceResponseDto> fetchIncomingInvoices(PortalListQuery query);

    // Whether a login's session header is held.
    bool hasSession() const;
    HttpClient &http() { return *m_http; }

private:
    QCoro::Task<HttpResponse> exchange(QByteArray method, QString path,
                                       std::optional<boost::json::object> body);

    // Shared with every request on its way: an answer that lands after the client is gone (one
    // of a logout at a company switch) resumes into this HttpClient, never into the client.
    std::shared_ptr<HttpClient> m_http;
};

} // namespace brantel::portal
