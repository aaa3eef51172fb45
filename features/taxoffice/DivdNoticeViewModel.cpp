/*
 * Reads notice counts, list pages, details and documents from the gateway and holds the answers as
 * observable state. Each read passes through withLoading and the auth view model's
 * reportingForSession, and a QPointer is checked after the wait before this object is touched
 * again. Answers are stored through setters, whose signals refresh the row model and the page's
 * properties. Opening a notice's document takes two reads, the detail first because it holds the
 * ids for the download; the file is then saved and opened, and the row is marked as read.
 */
#include "features/taxoffice/DivdNoticeViewModel.h"

#include "features/taxoffice/DivdAuthViewModel.h"
#include "features/taxoffice/DivdDocuments.h"
#include "features/taxoffice/DivdGatewaySteps.h"
#include "features/taxoffice/portal_client/PortalClient.h"
#include "net/TransportError.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
#include "shell/WithLoading.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QVariantMap>

namespace brantel {

namespace {

constexpr int noticePageSize = 10;

} // namespace

DivdNoticeViewModel::DivdNoticeViewModel(DivdAuthViewModel &auth, MessageStore &messages,
                                         Navigator &navigator, QObject *parent)
    : DivdNoticeList(auth, messages, navigator, QStringLiteral("/divd-notice-screen"), parent)
{
    // The row model is refreshed before rowsChanged goes out, so a listener finds the model and
    // noticeRows in step.
    connect(this, &DivdNoticeViewModel::noticeListChanged, this, [this] {
        showRows();
        emit rowsChanged();
    });
    connect(this, &DivdNoticeViewModel::noticeResponseChanged, this, &DivdNoticeList::totalChanged);
    connect(this, &DivdNoticeViewModel::noticeDetailResponseChanged, this,
            &DivdNoticeList::attachmentRowsChanged);
}

DivdNoticeViewModel::~DivdNoticeViewModel() = default;

void DivdNoticeViewModel::setNoticeCountResponseDto(
    std::optional<portal::NoticeCountResponseDto> counts)
{
    assignObservable(this, m_counts, std::move(counts),
                     &DivdNoticeViewModel::noticeCountResponseDtoChanged);
}

void DivdNoticeViewModel::setNoticeResponse(std::optional<portal::NoticeResponseDto> response)
{
    assignObservable(this, m_response, std::move(response),
                     &DivdNoticeViewModel::noticeResponseChanged);
}

void DivdNoticeViewModel::setNoticeList(NoticeRows rows)
{
    assignObservable(this, m_list, std::move(rows), &DivdNoticeViewModel::noticeListChanged);
}

void DivdNoticeViewModel::setNoticeDetailResponse(
    std::optional<portal::NoticeDetailResponseDto> detail)
{
    assignObservable(this, m_detail, std::move(detail),
                     &DivdNoticeViewModel::noticeDetailResponseChanged);
}

// With m_response empty, noticeCount is null and totalPage is 0; with m_list and m_detail empty,
// the index checks of the page's actions reject every row and attachment.
void DivdNoticeViewModel::forgetCompanyData()
{
    setNoticeCountResponseDto(std::nullopt);
    setNoticeResponse(std::nullopt);
    setNoticeList({});
    setNoticeDetailResponse(std::nullopt);
    m_pager.reset();
}

QString DivdNoticeViewModel::unreadNoticeCountStr() const
{
    // An empty string means the count is not known; a known count of zero gives "0".
    if (!m_counts || !m_counts->gibOkunmamisTebligatSayisi)
        return {};
    return QString::number(*m_counts->gibOkunmamisTebligatSayisi);
}

std::optional<portal::NoticeResponseDataDto> DivdNoticeViewModel::noticeData() const
{
    return m_response ? m_response->data : std::nullopt;
}

std::optional<qint64> DivdNoticeViewModel::noticeCount() const
{
    const auto data = noticeData();
    return data ? data->totalCount : std::nullopt;
}

int DivdNoticeViewModel::totalPage() const
{
    // A missing or negative count is taken as 0, and the division rounds up: 21 notices give 30 /
    // 10 = 3 pages, 20 give 29 / 10 = 2, and 0 gives 0.
    const qint64 count = std::max<qint64>(0, noticeCount().value_or(0));
    return int((count + noticePageSize - 1) / noticePageSize);
}

// The attachment index the page sends back counts into this list. It is a copy, and empty both
// without a held detail and when the detail carries no list.
std::vector<portal::NoticeDetailDocList> DivdNoticeViewModel::noticeDetailDocumentList() const
{
    return m_detail && m_detail->ekList ? *m_detail->ekList
                                        : std::vector<portal::NoticeDetailDocList>();
}

QCoro::Task<> DivdNoticeViewModel::getNoticeCount()
{
    // The origin is taken at the call, before any wait, so it stands for the moment the action
    // began.
    return getNoticeCount(m_auth.actionOrigin());
}

QCoro::Task<> DivdNoticeViewModel::getNoticeCount(DivdActionOrigin origin)
{
    QPointer self(this);
    auto counts = co_await m_auth.reportingForSession(
        withLoading(m_auth.portalClient().getNoticeCounts()), std::move(origin));
    if (self)
        setNoticeCountResponseDto(std::move(counts));
}

QCoro::Task<> DivdNoticeViewModel::getNoticeList(bool loadMore)
{
    QPointer self(this);
    // Held until the coroutine ends, also when the read throws. The page number is read only after
    // start, and the load's number is kept in a local so that it can be compared with the latest
    // one after the wait.
    const FirstPageHold firstPage = m_pager.start(loadMore);
    m_query.pageNo = m_pager.page;
    const int load = m_pager.query();
    auto answer = co_await m_auth.reportingForSession(
        withLoading(m_auth.portalClient().getNoticeList(m_query)));
    // A page of a load the list shows no longer (a pull or a new visit came meanwhile) is dropped.
    if (!self || !m_pager.isLatest(load))
        co_return;
    // The rows are copied out before the answer is moved away below. An answer without data or
    // without a list counts as a page with no rows.
    NoticeRows rows;
    if (answer.data && answer.data->list)
        rows = *answer.data->list;
    // The response is set before the list, so a handler of rowsChanged already reads the count and
    // page total that came with these rows.
    setNoticeResponse(std::move(answer));
    setNoticeList(m_pager.merge(loadMore, rows, m_list));
}

QCoro::Task<> DivdNoticeViewModel::loadMoreNotices()
{
    return loadNextPage();
}

QCoro::Task<> DivdNoticeViewModel::fetchNoticeDetails(portal::NoticeResponseDataListDto row)
{
    return fetchNoticeDetails(std::move(row), m_auth.actionOrigin());
}

// The row is taken by value: the coroutine needs its own copy, as m_list may be replaced during
// the wait.
QCoro::Task<> DivdNoticeViewModel::fetchNoticeDetails(portal::NoticeResponseDataListDto row,
                                                      DivdActionOrigin origin)
{
    QPointer self(this);
    auto detail = co_await m_auth.reportingForSession(
        withLoading(m_auth.portalClient().getNoticeDetail(row.zarfOid, row.zarfSecureId)),
        std::move(origin));
    if (self)
        setNoticeDetailResponse(std::move(detail));
}

QCoro::Task<> DivdNoticeViewModel::fetchNoticeDetailDocument(portal::NoticeResponseDataListDto row)
{
    QPointer self(this);
    const DivdActionOrigin origin = m_auth.actionOrigin();
    // A failed detail read throws out of here, so the download is not tried with the ids of a
    // notice opened earlier.
    co_await fetchNoticeDetails(row, origin);
    if (!self || !m_detail)
        co_return;
    const auto document = co_await m_auth.reportingForSession(
        withLoading(m_auth.portalClient().downloadNoticeDocument(m_detail->belgeOid,
                                                                 m_detail->belgeSecureOid)),
        origin);
    if (!self)
        co_return;
    // Reached only after the download succeeded; a failed one throws above and leaves the row
    // unread.
    saveAndOpen(origin.page, document.adi, document.byteArrayBase64Str);
    markRead(row);
}

// Finds the notice by both its ids and not by its index, since the list may have been reloaded
// during the download; if it is no longer there, nothing changes. A row that already has a reading
// time is skipped, so opening a notice again does not lower the count twice: 3 unread become 2,
// and stay 2.
void DivdNoticeViewModel::markRead(const portal::NoticeResponseDataListDto &opened)
{
    // The change is made on a copy because the setter compares with the held list; rows edited in
    // place would look equal and notify nobody.
    NoticeRows rows = m_list;
    bool newlyRead = false;
    for (auto &row : rows) {
        if (row.zarfOid == opened.zarfOid && row.zarfSecureId == opened.zarfSecureId
            && row.mukellefOkumaTarihi.value_or(QString()).isEmpty()) {
            row.mukellefOkumaTarihi = gatewayReadingTime(false);
            newlyRead = true;
        }
    }
    setNoticeList(std::move(rows));
    // The home badge counts the unread notices: one read here is one fewer, as the gateway
    // counts it.
    if (newlyRead && m_counts && m_counts->gibOkunmamisTebligatSayisi.value_or(0) > 0) {
        // The check above ensures that the optional holds a value and that the count cannot drop
        // below zero.
        auto counts = *m_counts;
        --*counts.gibOkunmamisTebligatSayisi;
        setNoticeCountResponseDto(std::move(counts));
    }
}

QCoro::Task<> DivdNoticeViewModel::openNoticeAttachment(portal::NoticeDetailDocList attachment)
{
    QPointer self(this);
    const DivdActionOrigin origin = m_auth.actionOrigin();
    // The ids are gathered before the wait, so another notice's detail loaded meanwhile cannot
    // alter this request. Without a held detail the last id is null.
    const portal::PortalClient::AttachmentRequest ids {
        attachment.ekOid, attachment.ekSecureId, attachment.oidBelge,
        m_detail ? m_detail->belgeSecureOid : std::nullopt};
    std::optional<portal::NoticeDetailAdditionalDocumentDto> document;
    try {
        document = co_await m_auth.reportingForSession(
            withLoading(m_auth.portalClient().downloadNoticeAttachment(ids)), origin);
    } catch (const ShownFailure &) {
        // Reported, or dropped with the company it was asked for: it goes no further.
        co_return;
    }
    // document is set whenever this line is reached: a ShownFailure has returned above, and any
    // other exception has left the coroutine.
    if (self)
        saveAndOpen(origin.page, document->adi, document->byteArrayBase64Str);
}

void DivdNoticeViewModel::saveAndOpen(const ActionPage &page, const std::optional<QString> &name,
                                      const std::optional<QString> &base64)
{
    saveAndOpenDivdDocument(*m_folders, m_messages, m_navigator, page, divdDocumentFileName(name),
                            base64, FileTypes::pdf);
}

QVariantList DivdNoticeViewModel::noticeRows() const
{
    // A notice counts as read when its reading time is not empty. Missing texts become empty
    // strings. showRows feeds the row model from these same maps.
    QVariantList rows;
    for (const auto &row : m_list) {
        rows.append(QVariantMap {
            {QStringLiteral("read"), !row.mukellefOkumaTarihi.value_or(QString()).isEmpty()},
            {QStringLiteral("unit"), row.birimAdi.value_or(QString())},
            {QStringLiteral("number"), row.etebBelgeNo.value_or(QString())},
            {QStringLiteral("kind"), row.belgeTuru.value_or(QString())},
            {QStringLiteral("date"), noticeDateText(row.tebligTarihi)}});
    }
    return rows;
}

QVariantList DivdNoticeViewModel::attachmentRows() const
{
    QVariantList rows;
    for (const auto &attachment : noticeDetailDocumentList()) {
        rows.append(
            QVariantMap {{QStringLiteral("description"), attachment.ekAciklama.value_or(QString())},
                         {QStringLiteral("name"), attachment.adi.value_or(QString())}});
    }
    return rows;
}

QCoro::Task<> DivdNoticeViewModel::openRowDocument(std::size_t row)
{
    // openDocument has checked the index against rowCount; the row is copied into the task at the
    // call, so later changes to m_list do not reach it.
    return fetchNoticeDetailDocument(m_list[row]);
}

QCoro::Task<> DivdNoticeViewModel::loadRowDetails(std::size_t row)
{
    return fetchNoticeDetails(m_list[row]);
}

QCoro::Task<> DivdNoticeViewModel::openAttachmentAt(std::size_t index)
{
    return openNoticeAttachment(noticeDetailDocumentList()[index]);
}

QString DivdNoticeViewModel::toString() const
{
    QStringList rows;
    for (const auto &row : m_list)
        rows.append(portal::portalText(row));
    QStringList attachments;
    for (const auto &attachment : noticeDetailDocumentList())
        attachments.append(portal::portalText(attachment));
    // Prints "null" for a value that is not held. In the same state totalPage still prints 0 and
    // the unread count prints as empty text.
    const auto orNull = [](const auto &value) {
        return value ? portal::portalText(*value) : QStringLiteral("null");
    };
    const auto count = noticeCount();
    const QStringList members {
        QStringLiteral("noticeResponse: ") + orNull(m_response),
        QStringLiteral("noticeList: [") + rows.join(QStringLiteral(", ")) + u']',
        QStringLiteral("noticeDetailResponse: ") + orNull(m_detail),
        QStringLiteral("noticeCountResponseDto: ") + orNull(m_counts),
        QStringLiteral("noticeData: ") + orNull(noticeData()),
        QStringLiteral("noticeCount: ")
            + (count ? QString::number(*count) : QStringLiteral("null")),
        QStringLiteral("totalPage: ") + QString::number(totalPage()),
        QStringLiteral("noticeDetailDocumentList: [") + attachments.join(QStringLiteral(", "))
            + u']',
        QStringLiteral("unreadNoticeCountStr: ") + unreadNoticeCountStr(),
    };
    return members.join(QStringLiteral(",\n")) + QStringLiteral("\n    ");
}

} // namespace brantel
