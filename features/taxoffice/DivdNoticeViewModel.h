#pragma once

#include "features/taxoffice/portal_client/PortalListQuery.h"
#include "features/taxoffice/portal_client/PortalNoticeRecords.h"
#include "features/taxoffice/portal_client/PortalRecords.h"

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

// The tax office's e-notices: the counts the tax office home shows, the paged list, a notice's
// attachments, and its documents written to the Downloads folder and opened in the viewer.
class DivdNoticeViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        QString unreadNoticeCountStr READ unreadNoticeCountStr NOTIFY noticeCountResponseDtoChanged)
    // The rows as the page shows them: read, unit, number, kind.
    Q_PROPERTY(QVariantList noticeRows READ noticeRows NOTIFY noticeListChanged)
    // The same rows as a list model: a further page is appended to the rows shown.
    Q_PROPERTY(brantel::RecordListModel *noticeRowModel READ noticeRowModel CONSTANT)
    Q_PROPERTY(int noticeTotal READ noticeTotal NOTIFY noticeResponseChanged)
    // The attachments of the notice whose detail is held: description, name.
    Q_PROPERTY(QVariantList attachmentRows READ attachmentRows NOTIFY noticeDetailResponseChanged)
public:
    using NoticeRows = std::vector<portal::NoticeResponseDataListDto>;

    DivdNoticeViewModel(DivdAuthViewModel &auth, MessageStore &messages, Navigator &navigator,
                        QObject *parent = nullptr);
    ~DivdNoticeViewModel() override;

    // Where documents are written; the system's folders unless a test gives others.
    void setKnownFolders(std::unique_ptr<KnownFolders> folders);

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
    std::optional<qint64> noticeCount() const;
    // Pages of ten over the notice count; 0 without one.
    int totalPage() const;
    std::vector<portal::NoticeDetailDocList> noticeDetailDocumentList() const;
    const portal::PortalPager &pager() const { return m_pager; }

    // Under the loading overlay; a gateway failure is reported, then raised, and the counts stay.
    QCoro::Task<> getNoticeCount();
    // Page 1 replaces the list; a load-more appends the pager's page.
    QCoro::Task<> getNoticeList(bool loadMore = false);
    // The list reached its end: the next page, when there is one.
    QCoro::Task<> loadMoreNotices();
    QCoro::Task<> fetchNoticeDetails(portal::NoticeResponseDataListDto row);
    QCoro::Task<> fetchNoticeDetailDocument(portal::NoticeResponseDataListDto row);
    // An attachment of the notice whose detail is held; a gateway failure is reported and ends it.
    QCoro::Task<> openNoticeAttachment(portal::NoticeDetailDocList attachment);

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
    // The notice's attachments, then attachmentsLoaded for the page to show them.
    Q_INVOKABLE void showAttachments(int row);
    Q_INVOKABLE void openAttachment(int index);

    QString toString() const;

signals:
    void attachmentsLoaded();
    void noticeCountResponseDtoChanged();
    void noticeResponseChanged();
    void noticeListChanged();
    void noticeDetailResponseChanged();

private:
    void setNoticeResponse(std::optional<portal::NoticeResponseDto> response);
    // The opened notice shows as read, as the gateway counts it after its document was opened.
    void markRead(const portal::NoticeResponseDataListDto &opened);
    void setNoticeList(NoticeRows rows);
    void setNoticeDetailResponse(std::optional<portal::NoticeDetailResponseDto> detail);
    // Writes the document to the Downloads folder and opens it in the viewer.
    void saveAndOpen(const std::optional<QString> &name, const std::optional<QString> &base64);
    void forgetCompanyData();

    DivdAuthViewModel &m_auth;
    MessageStore &m_messages;
    Navigator &m_navigator;
    std::unique_ptr<KnownFolders> m_folders;
    RecordListModel m_rowModel;
    std::optional<portal::NoticeCountResponseDto> m_counts;
    std::optional<portal::NoticeResponseDto> m_response;
    NoticeRows m_list;
    std::optional<portal::NoticeDetailResponseDto> m_detail;
    portal::PortalListQuery m_query = portal::noticeListQuery();
    portal::PortalPager m_pager;
};

} // namespace brantel
