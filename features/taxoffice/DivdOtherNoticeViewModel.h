#pragma once

#include "features/taxoffice/portal_client/PortalListQuery.h"
#include "features/taxoffice/portal_client/PortalOtherNoticeRecords.h"

#include "ui_kit/lists/RecordListModel.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace brantel {

class DivdAuthViewModel;
class KnownFolders;
class MessageStore;
class Navigator;

// Other institutions' notices: the paged list, a notice's detail with its attachments, and its
// documents written to the Downloads folder and opened in the viewer.
class DivdOtherNoticeViewModel final : public QObject
{
    Q_OBJECT
    // The rows as the page shows them: read, unit, number, kind.
    Q_PROPERTY(QVariantList noticeRows READ noticeRows NOTIFY otherNoticeListChanged)
    // The same rows as a list model: a further page is appended to the rows shown.
    Q_PROPERTY(brantel::RecordListModel *noticeRowModel READ noticeRowModel CONSTANT)
    Q_PROPERTY(int noticeTotal READ noticeTotal NOTIFY otherNoticeResponseChanged)
    // The attachments of the notice whose detail is held: description (none), name.
    Q_PROPERTY(
        QVariantList attachmentRows READ attachmentRows NOTIFY otherNoticeAdditionalListChanged)
public:
    using NoticeRows = std::vector<portal::OtherNoticeResponseDataNoticeDto>;
    using Attachments = std::vector<portal::OtherNoticeDetailAdditionalAttachmentDto>;

    DivdOtherNoticeViewModel(DivdAuthViewModel &auth, MessageStore &messages, Navigator &navigator,
                             QObject *parent = nullptr);
    ~DivdOtherNoticeViewModel() override;

    void setKnownFolders(std::unique_ptr<KnownFolders> folders);

    // Observables; a value equal to the held one notifies nobody.
    const std::optional<portal::OtherNoticeResponseDto> &otherNoticeResponse() const
    {
        return m_response;
    }
    const NoticeRows &otherNoticeList() const { return m_list; }
    const std::optional<portal::OtherNoticeDetailResponseDto> &otherNoticeDetailResponse() const
    {
        return m_detail;
    }
    const std::optional<portal::OtherNoticeDetailAdditionalDto> &otherNoticeAdditionalList() const
    {
        return m_additionals;
    }

    // Computed.
    std::optional<portal::OtherNoticeResponseDataDto> noticeData() const;
    std::optional<qint64> noticeCount() const;
    // As the gateway gives it; 0 without one.
    int totalPage() const;
    std::optional<portal::OtherNoticeDetailDataDto> otherNoticeDetailResponseData() const;
    Attachments additionalList() const;
    const portal::PortalPager &pager() const { return m_pager; }

    // Every action reports a gateway failure and raises it again as shown.
    QCoro::Task<> getOtherNoticeList(bool loadMore = false);
    QCoro::Task<> loadMoreOtherNotices();
    // The detail, then its attachments.
    QCoro::Task<> fetchOtherNoticeDetails(portal::OtherNoticeResponseDataNoticeDto notice);
    QCoro::Task<> fetchOtherNoticeAdditionals();
    QCoro::Task<> fetchOtherNoticeDetailDocument();
    QCoro::Task<> openOtherNoticeAttachment(portal::OtherNoticeDetailAdditionalAttachmentDto file);

    QVariantList noticeRows() const;
    RecordListModel *noticeRowModel() { return &m_rowModel; }
    int noticeTotal() const { return int(noticeCount().value_or(0)); }
    QVariantList attachmentRows() const;

    // The page's requests; each failure has been reported where it happened.
    // The home's tile: page 1, then the list's page.
    Q_INVOKABLE void openNoticeList();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void openDocument(int row);
    // The notice's detail and attachments, then attachmentsLoaded for the page to show them.
    Q_INVOKABLE void showAttachments(int row);
    Q_INVOKABLE void openAttachment(int index);

    QString toString() const;

signals:
    void attachmentsLoaded();
    void otherNoticeResponseChanged();
    void otherNoticeListChanged();
    void otherNoticeDetailResponseChanged();
    void otherNoticeAdditionalListChanged();

private:
    void setOtherNoticeResponse(std::optional<portal::OtherNoticeResponseDto> response);
    // The opened notice shows as read, as the gateway counts it after its document was opened.
    void markRead(const portal::OtherNoticeResponseDataNoticeDto &opened);
    void setOtherNoticeList(NoticeRows rows);
    void setOtherNoticeDetailResponse(std::optional<portal::OtherNoticeDetailResponseDto> detail);
    void setOtherNoticeAdditionalList(std::optional<portal::OtherNoticeDetailAdditionalDto> list);
    void forgetCompanyData();

    DivdAuthViewModel &m_auth;
    MessageStore &m_messages;
    Navigator &m_navigator;
    std::unique_ptr<KnownFolders> m_folders;
    RecordListModel m_rowModel;
    std::optional<portal::OtherNoticeResponseDto> m_response;
    NoticeRows m_list;
    std::optional<portal::OtherNoticeDetailResponseDto> m_detail;
    std::optional<portal::OtherNoticeDetailAdditionalDto> m_additionals;
    portal::PortalListQuery m_query = portal::otherNoticeListQuery();
    portal::PortalPager m_pager;
};

} // namespace brantel
