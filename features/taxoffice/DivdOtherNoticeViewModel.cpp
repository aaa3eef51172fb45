#include "features/taxoffice/DivdOtherNoticeViewModel.h"

#include "features/taxoffice/DivdAuthViewModel.h"
#include "features/taxoffice/DivdDocuments.h"
#include "features/taxoffice/DivdGatewaySteps.h"
#include "features/taxoffice/portal_client/PortalClient.h"
#include "shell/ActionRunner.h"
#include "shell/WithLoading.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QVariantMap>

namespace brantel {

namespace {

const QString fallbackName = QStringLiteral("other_notice");

// An attachment opens as a PDF when it says it is one, else as a picture.
FileTypes attachmentKind(const portal::OtherNoticeDetailAdditionalAttachmentDto &file)
{
    const bool pdf = file.adi.value_or(QString()).endsWith(u".pdf", Qt::CaseInsensitive)
        || file.uzanti.value_or(QString()).compare(u"pdf", Qt::CaseInsensitive) == 0 || !file.adi;
    return pdf ? FileTypes::pdf : FileTypes::png;
}

template<typename T> QString orNull(const std::optional<T> &value)
{
    return value ? portal::portalText(*value) : QStringLiteral("null");
}

} // namespace

DivdOtherNoticeViewModel::DivdOtherNoticeViewModel(DivdAuthViewModel &auth, MessageStore &messages,
                                                   Navigator &navigator, QObject *parent)
    : DivdNoticeList(auth, messages, navigator, QStringLiteral("/divd-other-notice-screen"), parent)
{
    connect(this, &DivdOtherNoticeViewModel::otherNoticeListChanged, this, [this] {
        showRows();
        emit rowsChanged();
    });
    connect(this, &DivdOtherNoticeViewModel::otherNoticeResponseChanged, this,
            &DivdNoticeList::totalChanged);
    connect(this, &DivdOtherNoticeViewModel::otherNoticeAdditionalListChanged, this,
            &DivdNoticeList::attachmentRowsChanged);
}

DivdOtherNoticeViewModel::~DivdOtherNoticeViewModel() = default;

void DivdOtherNoticeViewModel::setOtherNoticeResponse(
    std::optional<portal::OtherNoticeResponseDto> response)
{
    assignObservable(this, m_response, std::move(response),
                     &DivdOtherNoticeViewModel::otherNoticeResponseChanged);
}

void DivdOtherNoticeViewModel::setOtherNoticeList(NoticeRows rows)
{
    assignObservable(this, m_list, std::move(rows),
                     &DivdOtherNoticeViewModel::otherNoticeListChanged);
}

void DivdOtherNoticeViewModel::setOtherNoticeDetailResponse(
    std::optional<portal::OtherNoticeDetailResponseDto> detail)
{
    assignObservable(this, m_detail, std::move(detail),
                     &DivdOtherNoticeViewModel::otherNoticeDetailResponseChanged);
}

void DivdOtherNoticeViewModel::setOtherNoticeAdditionalList(
    std::optional<portal::OtherNoticeDetailAdditionalDto> list)
{
    assignObservable(this, m_additionals, std::move(list),
                     &DivdOtherNoticeViewModel::otherNoticeAdditionalListChanged);
}

void DivdOtherNoticeViewModel::forgetCompanyData()
{
    setOtherNoticeResponse(std::nullopt);
    setOtherNoticeList({});
    setOtherNoticeDetailResponse(std::nullopt);
    setOtherNoticeAdditionalList(std::nullopt);
    m_pager.reset();
}

std::optional<portal::OtherNoticeResponseDataDto> DivdOtherNoticeViewModel::noticeData() const
{
    return m_response ? m_response->data : std::nullopt;
}

std::optional<qint64> DivdOtherNoticeViewModel::noticeCount() const
{
    return m_response && m_response->pageDetail ? m_response->pageDetail->total : std::nullopt;
}

int DivdOtherNoticeViewModel::totalPage() const
{
    return m_response && m_response->pageDetail ? int(m_response->pageDetail->totalPage.value_or(0))
                                                : 0;
}

std::optional<portal::OtherNoticeDetailDataDto>
DivdOtherNoticeViewModel::otherNoticeDetailResponseData() const
{
    return m_detail ? m_detail->data : std::nullopt;
}

DivdOtherNoticeViewModel::Attachments DivdOtherNoticeViewModel::additionalList() const
{
    return m_additionals && m_additionals->ekler ? *m_additionals->ekler : Attachments();
}

QCoro::Task<> DivdOtherNoticeViewModel::getOtherNoticeList(bool loadMore)
{
    QPointer self(this);
    const FirstPageHold firstPage = m_pager.start(loadMore);
    m_query.pageNo = m_pager.page;
    const int load = m_pager.query();
    auto answer = co_await m_auth.reportingForSession(
        withLoading(m_auth.portalClient().getOtherNoticeList(m_query)));
    // A page of a load the list shows no longer (a pull or a new visit came meanwhile) is dropped.
    if (!self || !m_pager.isLatest(load))
        co_return;
    NoticeRows rows;
    if (answer.data && answer.data->tebligatDtoList)
        rows = *answer.data->tebligatDtoList;
    setOtherNoticeResponse(std::move(answer));
    setOtherNoticeList(m_pager.merge(loadMore, rows, m_list));
}

QCoro::Task<> DivdOtherNoticeViewModel::loadMoreOtherNotices()
{
    return loadNextPage();
}

QCoro::Task<>
DivdOtherNoticeViewModel::fetchOtherNoticeDetails(portal::OtherNoticeResponseDataNoticeDto notice)
{
    return fetchOtherNoticeDetails(std::move(notice), m_auth.actionOrigin());
}

QCoro::Task<>
DivdOtherNoticeViewModel::fetchOtherNoticeDetails(portal::OtherNoticeResponseDataNoticeDto notice,
                                                  DivdActionOrigin origin)
{
    QPointer self(this);
    auto detail = co_await m_auth.reportingForSession(
        withLoading(
            m_auth.portalClient().getOtherNoticeDetail(notice.tarafId, notice.tarafSecureId)),
        origin);
    if (!self)
        co_return;
    setOtherNoticeDetailResponse(std::move(detail));
    co_await fetchOtherNoticeAdditionals(std::move(origin));
}

QCoro::Task<> DivdOtherNoticeViewModel::fetchOtherNoticeAdditionals()
{
    return fetchOtherNoticeAdditionals(m_auth.actionOrigin());
}

QCoro::Task<> DivdOtherNoticeViewModel::fetchOtherNoticeAdditionals(DivdActionOrigin origin)
{
    QPointer self(this);
    // Named before the call: GCC 12 mishandles conditional temporaries in a co_await.
    const auto data = otherNoticeDetailResponseData().value_or(portal::OtherNoticeDetailDataDto());
    std::optional<QString> id = data.tebligId;
    std::optional<QString> secureId = data.tebligSecureId;
    auto list = co_await m_auth.reportingForSession(
        withLoading(
            m_auth.portalClient().getOtherNoticeAdditionals(std::move(id), std::move(secureId))),
        std::move(origin));
    if (self)
        setOtherNoticeAdditionalList(std::move(list));
}

QCoro::Task<> DivdOtherNoticeViewModel::fetchOtherNoticeDetailDocument()
{
    return fetchOtherNoticeDetailDocument(m_auth.actionOrigin());
}

QCoro::Task<> DivdOtherNoticeViewModel::fetchOtherNoticeDetailDocument(DivdActionOrigin origin)
{
    QPointer self(this);
    const auto data = otherNoticeDetailResponseData().value_or(portal::OtherNoticeDetailDataDto());
    portal::PortalClient::OtherDocumentRequest ids;
    ids.belgeTip = portal::DocumentTypes::main;
    ids.id = data.tebligId;
    ids.secureId = data.tebligSecureId;
    ids.tarafId = data.tarafId;
    ids.tarafSecureId = data.tarafSecureId;
    const QString name = data.belgeTuruAciklama.value_or(fallbackName) + QStringLiteral(".pdf");
    const auto document = co_await m_auth.reportingForSession(
        withLoading(m_auth.portalClient().getOtherNoticeDocument(std::move(ids))), origin);
    if (self)
        saveAndOpenDivdDocument(*m_folders, m_messages, m_navigator, origin.page, name,
                                document.data, FileTypes::pdf);
}

QCoro::Task<> DivdOtherNoticeViewModel::openOtherNoticeAttachment(
    portal::OtherNoticeDetailAdditionalAttachmentDto file)
{
    QPointer self(this);
    const DivdActionOrigin origin = m_auth.actionOrigin();
    const auto data = otherNoticeDetailResponseData().value_or(portal::OtherNoticeDetailDataDto());
    portal::PortalClient::OtherDocumentRequest ids;
    ids.belgeTip = portal::DocumentTypes::additional;
    ids.id = file.id;
    ids.secureId = file.secureId;
    ids.tarafId = data.tarafId;
    ids.tarafSecureId = data.tarafSecureId;
    const QString name = file.adi.value_or(fallbackName + QStringLiteral(".pdf"));
    const FileTypes kind = attachmentKind(file);
    const auto document = co_await m_auth.reportingForSession(
        withLoading(m_auth.portalClient().getOtherNoticeDocument(std::move(ids))), origin);
    if (self)
        saveAndOpenDivdDocument(*m_folders, m_messages, m_navigator, origin.page, name,
                                document.data, kind);
}

void DivdOtherNoticeViewModel::markRead(const portal::OtherNoticeResponseDataNoticeDto &opened)
{
    NoticeRows rows = m_list;
    for (auto &row : rows) {
        if (row.tarafId == opened.tarafId && row.tarafSecureId == opened.tarafSecureId
            && !row.isRead())
            row.mukellefOkumaZamani = gatewayReadingTime(true);
    }
    setOtherNoticeList(std::move(rows));
}

QVariantList DivdOtherNoticeViewModel::noticeRows() const
{
    QVariantList rows;
    for (const auto &row : m_list) {
        rows.append(QVariantMap {{QStringLiteral("read"), row.isRead()},
                                 {QStringLiteral("unit"), row.kurumAciklama.value_or(QString())},
                                 {QStringLiteral("number"), row.belgeNo.value_or(QString())},
                                 {QStringLiteral("kind"), row.altKurum.value_or(QString())},
                                 {QStringLiteral("date"), noticeDateText(row.tebligZamani)}});
    }
    return rows;
}

QVariantList DivdOtherNoticeViewModel::attachmentRows() const
{
    QVariantList rows;
    for (const auto &attachment : additionalList()) {
        rows.append(QVariantMap {{QStringLiteral("description"), QString()},
                                 {QStringLiteral("name"), attachment.adi.value_or(QString())}});
    }
    return rows;
}

QCoro::Task<> DivdOtherNoticeViewModel::openRowDocument(std::size_t row)
{
    const portal::OtherNoticeResponseDataNoticeDto notice = m_list[row];
    QPointer self(this);
    const DivdActionOrigin origin = m_auth.actionOrigin();
    co_await fetchOtherNoticeDetails(notice, origin);
    if (!self)
        co_return;
    co_await fetchOtherNoticeDetailDocument(origin);
    if (self)
        markRead(notice);
}

QCoro::Task<> DivdOtherNoticeViewModel::loadRowDetails(std::size_t row)
{
    return fetchOtherNoticeDetails(m_list[row]);
}

QCoro::Task<> DivdOtherNoticeViewModel::openAttachmentAt(std::size_t index)
{
    return openOtherNoticeAttachment(additionalList()[index]);
}

QString DivdOtherNoticeViewModel::toString() const
{
    QStringList rows;
    for (const auto &row : m_list)
        rows.append(portal::portalText(row));
    QStringList attachments;
    for (const auto &attachment : additionalList())
        attachments.append(portal::portalText(attachment));
    const auto count = noticeCount();
    const QStringList members {
        QStringLiteral("otherNoticeResponse: ") + orNull(m_response),
        QStringLiteral("otherNoticeList: [") + rows.join(QStringLiteral(", ")) + u']',
        QStringLiteral("otherNoticeDetailResponse: ") + orNull(m_detail),
        QStringLiteral("otherNoticeAdditionalList: ") + orNull(m_additionals),
        QStringLiteral("noticeData: ") + orNull(noticeData()),
        QStringLiteral("noticeCount: ")
            + (count ? QString::number(*count) : QStringLiteral("null")),
        QStringLiteral("totalPage: ") + QString::number(totalPage()),
        QStringLiteral("otherNoticeDetailResponseData: ") + orNull(otherNoticeDetailResponseData()),
        QStringLiteral("additionalList: [") + attachments.join(QStringLiteral(", ")) + u']',
    };
    return members.join(QStringLiteral(",\n")) + QStringLiteral("\n    ");
}

} // namespace brantel
