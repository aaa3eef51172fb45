#pragma once

#include "features/taxoffice/DivdNoticeList.h"
#include "features/taxoffice/portal_client/PortalOtherNoticeRecords.h"

#include <QString>

#include <optional>
#include <vector>

namespace brantel {

// Other institutions' notices: the paged list, a notice's detail with its attachments, and its
// documents written to the Downloads folder and opened in the viewer.
class DivdOtherNoticeViewModel final : public DivdNoticeList
{
    Q_OBJECT
public:
    using NoticeRows = std::vector<portal::OtherNoticeResponseDataNoticeDto>;
    using Attachments = std::vector<portal::OtherNoticeDetailAdditionalAttachmentDto>;

    DivdOtherNoticeViewModel(DivdAuthViewModel &auth, MessageStore &messages, Navigator &navigator,
                             QObject *parent = nullptr);
    ~DivdOtherNoticeViewModel() override;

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
    std::optional<qint64> noticeCount() const override;
    // As the gateway gives it; 0 without one.
    int totalPage() const override;
    std::optional<portal::OtherNoticeDetailDataDto> otherNoticeDetailResponseData() const;
    Attachments additionalList() const;

    // Every action reports a gateway failure and raises it again as shown.
    QCoro::Task<> getOtherNoticeList(bool loadMore = false);
    QCoro::Task<> loadMoreOtherNotices();
    // The detail, then its attachments. For an action begun now, or from `origin`: each read
    // after a wait belongs to the tap that asked for it, and the viewer opens only while its
    // page is on top.
    QCoro::Task<> fetchOtherNoticeDetails(portal::OtherNoticeResponseDataNoticeDto notice);
    QCoro::Task<> fetchOtherNoticeDetails(portal::OtherNoticeResponseDataNoticeDto notice,
                                          DivdActionOrigin origin);
    QCoro::Task<> fetchOtherNoticeAdditionals();
    QCoro::Task<> fetchOtherNoticeAdditionals(DivdActionOrigin origin);
    QCoro::Task<> fetchOtherNoticeDetailDocument();
    QCoro::Task<> fetchOtherNoticeDetailDocument(DivdActionOrigin origin);
    QCoro::Task<> openOtherNoticeAttachment(portal::OtherNoticeDetailAdditionalAttachmentDto file);

    QVariantList noticeRows() const override;
    // An attachment has no description here.
    QVariantList attachmentRows() const override;

    QString toString() const;

signals:
    void otherNoticeResponseChanged();
    void otherNoticeListChanged();
    void otherNoticeDetailResponseChanged();
    void otherNoticeAdditionalListChanged();

private:
    QCoro::Task<> loadList(bool loadMore) override { return getOtherNoticeList(loadMore); }
    std::size_t rowCount() const override { return m_list.size(); }
    QCoro::Task<> openRowDocument(std::size_t row) override;
    QCoro::Task<> loadRowDetails(std::size_t row) override;
    std::size_t attachmentCount() const override { return additionalList().size(); }
    QCoro::Task<> openAttachmentAt(std::size_t index) override;
    void forgetCompanyData() override;

    void setOtherNoticeResponse(std::optional<portal::OtherNoticeResponseDto> response);
    // The opened notice shows as read, as the gateway counts it after its document was opened.
    void markRead(const portal::OtherNoticeResponseDataNoticeDto &opened);
    void setOtherNoticeList(NoticeRows rows);
    void setOtherNoticeDetailResponse(std::optional<portal::OtherNoticeDetailResponseDto> detail);
    void setOtherNoticeAdditionalList(std::optional<portal::OtherNoticeDetailAdditionalDto> list);

    std::optional<portal::OtherNoticeResponseDto> m_response;
    NoticeRows m_list;
    std::optional<portal::OtherNoticeDetailResponseDto> m_detail;
    std::optional<portal::OtherNoticeDetailAdditionalDto> m_additionals;
    portal::PortalListQuery m_query = portal::otherNoticeListQuery();
};

} // namespace brantel
