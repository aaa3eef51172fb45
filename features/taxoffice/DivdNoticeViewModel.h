#pragma once

#include "features/taxoffice/DivdNoticeList.h"
#include "features/taxoffice/portal_client/PortalNoticeRecords.h"
#include "features/taxoffice/portal_client/PortalRecords.h"

#include <QString>

#include <optional>
#include <vector>

namespace brantel {

// The tax office's e-notices: the counts the tax office home shows, the paged list, a notice's
// attachments, and its documents written to the Downloads folder and opened in the viewer.
class DivdNoticeViewModel final : public DivdNoticeList
{
    Q_OBJECT
    Q_PROPERTY(
        QString unreadNoticeCountStr READ unreadNoticeCountStr NOTIFY noticeCountResponseDtoChanged)
public:
    using NoticeRows = std::vector<portal::NoticeResponseDataListDto>;

    DivdNoticeViewModel(DivdAuthViewModel &auth, MessageStore &messages, Navigator &navigator,
                        QObject *parent = nullptr);
    ~DivdNoticeViewModel() override;

    // Observables; a value equal to the held one notifies nobody.
    const std::optional<portal::NoticeCountResponseDto> &noticeCountResponseDto() const
    {
        return m_counts;
    }
    void setNoticeCountResponseDto(std::optional<portal::NoticeCountResponseDto> counts);
    const std::optional<portal::NoticeResponseDto> &noticeResponse() const { return m_response; }
    const NoticeRows &noticeList() const { return m_list; }
    const std::optional<portal::NoticeDetailResponseDto> &noticeDetailResponse() const
    {
        return m_detail;
    }

    // Computed.
    QString unreadNoticeCountStr() const;
    std::optional<portal::NoticeResponseDataDto> noticeData() const;
    std::optional<qint64> noticeCount() const override;
    // Pages of ten over the notice count; 0 without one.
    int totalPage() const override;
    std::vector<portal::NoticeDetailDocList> noticeDetailDocumentList() const;

    // Under the loading overlay; a gateway failure is reported, then raised, and the counts stay.
    // For an action begun now, or from `origin` (a page's load, the read after a login).
    QCoro::Task<> getNoticeCount();
    QCoro::Task<> getNoticeCount(DivdActionOrigin origin);
    // Page 1 replaces the list; a load-more appends the pager's page.
    QCoro::Task<> getNoticeList(bool loadMore = false);
    // The list reached its end: the next page, when there is one.
    QCoro::Task<> loadMoreNotices();
    // For an action begun now, or from `origin`: the document's read after the detail's belongs
    // to the tap that asked for both, and the viewer opens only while its page is on top.
    QCoro::Task<> fetchNoticeDetails(portal::NoticeResponseDataListDto row);
    QCoro::Task<> fetchNoticeDetails(portal::NoticeResponseDataListDto row,
                                     DivdActionOrigin origin);
    QCoro::Task<> fetchNoticeDetailDocument(portal::NoticeResponseDataListDto row);
    // An attachment of the notice whose detail is held; a gateway failure is reported and ends it.
    QCoro::Task<> openNoticeAttachment(portal::NoticeDetailDocList attachment);

    QVariantList noticeRows() const override;
    QVariantList attachmentRows() const override;

    QString toString() const;

signals:
    void noticeCountResponseDtoChanged();
    void noticeResponseChanged();
    void noticeListChanged();
    void noticeDetailResponseChanged();

private:
    QCoro::Task<> loadList(bool loadMore) override { return getNoticeList(loadMore); }
    std::size_t rowCount() const override { return m_list.size(); }
    QCoro::Task<> openRowDocument(std::size_t row) override;
    QCoro::Task<> loadRowDetails(std::size_t row) override;
    std::size_t attachmentCount() const override { return noticeDetailDocumentList().size(); }
    QCoro::Task<> openAttachmentAt(std::size_t index) override;
    void forgetCompanyData() override;

    void setNoticeResponse(std::optional<portal::NoticeResponseDto> response);
    // The opened notice shows as read, as the gateway counts it after its document was opened.
    void markRead(const portal::NoticeResponseDataListDto &opened);
    void setNoticeList(NoticeRows rows);
    void setNoticeDetailResponse(std::optional<portal::NoticeDetailResponseDto> detail);
    // Writes the document to the Downloads folder and opens it in the viewer over `page`.
    void saveAndOpen(const ActionPage &page, const std::optional<QString> &name,
                     const std::optional<QString> &base64);

    std::optional<portal::NoticeCountResponseDto> m_counts;
    std::optional<portal::NoticeResponseDto> m_response;
    NoticeRows m_list;
    std::optional<portal::NoticeDetailResponseDto> m_detail;
    portal::PortalListQuery m_query = portal::noticeListQuery();
};

} // namespace brantel
