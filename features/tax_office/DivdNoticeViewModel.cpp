#include "features/tax_office/DivdNoticeViewModel.h"

#include "features/tax_office/DivdAuthViewModel.h"
#include "features/tax_office/portal_client/PortalClient.h"
#include "net/TransportError.h"
#include "platform/KitLocale.h"
#include "platform/Logger.h"
#include "platform/Navigator.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
#include "shell/WithLoading.h"
#include "ui_kit/documents/DocumentFileError.h"
#include "ui_kit/documents/DocumentFiles.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/documents/ViewerArguments.h"

#include <QPointer>

namespace brantel {

namespace {

constexpr int noticePageSize = 10;

} // namespace

QString divdDocumentFileName(const std::optional<QString> &name)
{
    QString file = name.value_or(QString());
    file.replace(QStringLiteral(".imz"), QStringLiteral(".pdf"));
    for (QChar &c : file) {
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = u'_';
    }
    return file;
}

DivdNoticeViewModel::DivdNoticeViewModel(DivdAuthViewModel &auth, MessageStore &messages,
                                         Navigator &navigator, QObject *parent)
    : QObject(parent)
    , m_auth(auth)
    , m_messages(messages)
    , m_navigator(navigator)
    , m_folders(std::make_unique<SystemKnownFolders>())
{
    // What was read belongs to the company it was read for.
    connect(&m_auth, &DivdAuthViewModel::companySessionEnded, this,
            &DivdNoticeViewModel::forgetCompanyData);
}

DivdNoticeViewModel::~DivdNoticeViewModel() = default;

void DivdNoticeViewModel::setKnownFolders(std::unique_ptr<KnownFolders> folders)
{
    m_folders = std::move(folders);
}

void DivdNoticeViewModel::setNoticeCountResponseDto(
    std::optional<portal::NoticeCountResponseDto> counts)
{
    if (counts == m_counts)
        return;
    m_counts = std::move(counts);
    emit noticeCountResponseDtoChanged();
}

void DivdNoticeViewModel::setNoticeResponse(std::optional<portal::NoticeResponseDto> response)
{
    if (response == m_response)
        return;
    m_response = std::move(response);
    emit noticeResponseChanged();
}

void DivdNoticeViewModel::setNoticeList(NoticeRows rows)
{
    if (rows == m_list)
        return;
    m_list = std::move(rows);
    emit noticeListChanged();
}

void DivdNoticeViewModel::setNoticeDetailResponse(
    std::optional<portal::NoticeDetailResponseDto> detail)
{
    if (detail == m_detail)
        return;
    m_detail = std::move(detail);
    emit noticeDetailResponseChanged();
}

void DivdNoticeViewModel::forgetCompanyData()
{
    setNoticeCountResponseDto(std::nullopt);
    setNoticeResponse(std::nullopt);
    setNoticeList({});
    setNoticeDetailResponse(std::nullopt);
    m_pager.page = 1;
}

QString DivdNoticeViewModel::unreadNoticeCountStr() const
{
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
    const qint64 count = std::max<qint64>(0, noticeCount().value_or(0));
    return int((count + noticePageSize - 1) / noticePageSize);
}

std::vector<portal::NoticeDetailDocList> DivdNoticeViewModel::noticeDetailDocumentList() const
{
    return m_detail && m_detail->ekList ? *m_detail->ekList
                                        : std::vector<portal::NoticeDetailDocList>();
}

QCoro::Task<> DivdNoticeViewModel::getNoticeCount()
{
    QPointer self(this);
    auto counts
        = co_await m_auth.reportingFailures(withLoading(m_auth.portalClient().getNoticeCounts()));
    if (self)
        setNoticeCountResponseDto(std::move(counts));
}

QCoro::Task<> DivdNoticeViewModel::getNoticeList(bool loadMore)
{
    QPointer self(this);
    if (!loadMore)
        m_pager.page = 1;
    m_query.pageNo = m_pager.page;
    auto answer = co_await m_auth.reportingFailures(
        withLoading(m_auth.portalClient().getNoticeList(m_query)));
    if (!self)
        co_return;
    NoticeRows rows;
    if (answer.data && answer.data->list)
        rows = *answer.data->list;
    setNoticeResponse(std::move(answer));
    setNoticeList(m_pager.merge(loadMore, rows, m_list));
}

QCoro::Task<> DivdNoticeViewModel::loadMoreNotices()
{
    const int page = m_pager.page;
    if (totalPage() < page + 1)
        co_return;
    m_pager.page = page + 1;
    QPointer self(this);
    try {
        co_await getNoticeList(true);
    } catch (...) {
        // The page that failed is asked for again next time, not skipped.
        if (self)
            m_pager.page = page;
        throw;
    }
}

QCoro::Task<> DivdNoticeViewModel::fetchNoticeDetails(portal::NoticeResponseDataListDto row)
{
    QPointer self(this);
    auto detail = co_await m_auth.reportingFailures(
        withLoading(m_auth.portalClient().getNoticeDetail(row.zarfOid, row.zarfSecureId)));
    if (self)
        setNoticeDetailResponse(std::move(detail));
}

QCoro::Task<> DivdNoticeViewModel::fetchNoticeDetailDocument(portal::NoticeResponseDataListDto row)
{
    QPointer self(this);
    co_await fetchNoticeDetails(row);
    if (!self || !m_detail)
        co_return;
    const auto document = co_await m_auth.reportingFailures(
        withLoading(m_auth.portalClient().downloadNoticeDocument(m_detail->belgeOid,
                                                                 m_detail->belgeSecureOid)));
    if (self)
        saveAndOpen(document.adi, document.byteArrayBase64Str);
}

QCoro::Task<> DivdNoticeViewModel::openNoticeAttachment(portal::NoticeDetailDocList attachment)
{
    QPointer self(this);
    std::exception_ptr failure;
    try {
        const portal::PortalClient::AttachmentRequest ids {
            attachment.ekOid, attachment.ekSecureId, attachment.oidBelge,
            m_detail ? m_detail->belgeSecureOid : std::nullopt};
        const auto document
            = co_await withLoading(m_auth.portalClient().downloadNoticeAttachment(ids));
        if (!self)
            co_return;
        saveAndOpen(document.adi, document.byteArrayBase64Str);
    } catch (const TransportError &) {
        failure = std::current_exception();
    }
    if (failure && self)
        m_auth.handlePortalError(failure);
}

void DivdNoticeViewModel::saveAndOpen(const std::optional<QString> &name,
                                      const std::optional<QString> &base64)
{
    const auto content = QByteArray::fromBase64Encoding(base64.value_or(QString()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QString fileName = divdDocumentFileName(name);
    QString path;
    try {
        // A broken document is not written as if it were one.
        if (!content)
            throw DocumentFileError("The document's content is not Base64");
        path = downloadsFilePath(*m_folders, fileName);
        writeFileReplacing(path, content.decoded);
    } catch (const DocumentFileError &error) {
        logError(QStringLiteral("A tax office document was not saved: %1").arg(error.what()));
        const QString text = QStringLiteral("divd_document_not_saved");
        m_messages.showError(KitLocale::translate(text));
        throw ShownFailure(text);
    }
    DivdDocumentArguments arguments;
    arguments.file = path;
    arguments.name = fileName;
    arguments.path = path;
    arguments.kind = FileTypes::pdf;
    m_navigator.pushNamed(QStringLiteral("/divd-pdf-viewer"), QVariant::fromValue(arguments));
}

QString DivdNoticeViewModel::toString() const
{
    QStringList rows;
    for (const auto &row : m_list)
        rows.append(portal::portalText(row));
    QStringList attachments;
    for (const auto &attachment : noticeDetailDocumentList())
        attachments.append(portal::portalText(attachment));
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
