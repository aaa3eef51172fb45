#pragma once

#include "features/taxoffice/DivdActionOrigin.h"
#include "features/taxoffice/portal_client/PortalListQuery.h"

#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <memory>
#include <optional>

namespace brantel {

class DivdAuthViewModel;
class KnownFolders;
class MessageStore;
class Navigator;

// What the tax office's two notice lists share (its own e-notices and other institutions'): the
// paged rows as the list page shows them, the page's actions on a row or an attachment, and the
// folders the documents are written to. Each list says how the gateway lists, details and
// opens its notices.
class DivdNoticeList : public QObject
{
    Q_OBJECT
    // The rows as the page shows them: read, unit, number, kind.
    Q_PROPERTY(QVariantList noticeRows READ noticeRows NOTIFY rowsChanged)
    // The same rows as a list model: a further page is appended to the rows shown.
    Q_PROPERTY(brantel::RecordListModel *noticeRowModel READ noticeRowModel CONSTANT)
    Q_PROPERTY(int noticeTotal READ noticeTotal NOTIFY totalChanged)
    // The attachments of the notice whose detail is held: description, name.
    Q_PROPERTY(QVariantList attachmentRows READ attachmentRows NOTIFY attachmentRowsChanged)
public:
    ~DivdNoticeList() override;

    // Where documents are written; the system's folders unless a test gives others.
    void setKnownFolders(std::unique_ptr<KnownFolders> folders);

    const portal::PortalPager &pager() const { return m_pager; }
    RecordListModel *noticeRowModel() { return &m_rowModel; }
    int noticeTotal() const { return int(noticeCount().value_or(0)); }

    virtual QVariantList noticeRows() const = 0;
    virtual QVariantList attachmentRows() const = 0;
    virtual std::optional<qint64> noticeCount() const = 0;
    virtual int totalPage() const = 0;

    // The page's requests; each failure has been reported where it happened.
    // The home's tile: page 1, then the list's page.
    Q_INVOKABLE void openNoticeList();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void openDocument(int row);
    // The notice's detail with its attachments, then attachmentsLoaded for the page to show them.
    Q_INVOKABLE void showAttachments(int row);
    Q_INVOKABLE void openAttachment(int index);

signals:
    void attachmentsLoaded();
    void rowsChanged();
    void totalChanged();
    void attachmentRowsChanged();

protected:
    // The list's page opens at `route`. What was read belongs to the company it was read for:
    // forgetCompanyData runs when its session ends.
    DivdNoticeList(DivdAuthViewModel &auth, MessageStore &messages, Navigator &navigator,
                   QString route, QObject *parent);

    // Page 1 replaces the rows; a load-more appends the pager's page.
    virtual QCoro::Task<> loadList(bool loadMore) = 0;
    virtual std::size_t rowCount() const = 0;
    // The row's document, written and opened; the row then shows as read.
    virtual QCoro::Task<> openRowDocument(std::size_t row) = 0;
    // The row's detail and attachments.
    virtual QCoro::Task<> loadRowDetails(std::size_t row) = 0;
    virtual std::size_t attachmentCount() const = 0;
    virtual QCoro::Task<> openAttachmentAt(std::size_t index) = 0;
    virtual void forgetCompanyData() = 0;

    // The list reached its end: the next page, when there is one.
    QCoro::Task<> loadNextPage();
    // The rows changed: the row model shows them.
    void showRows();

    DivdAuthViewModel &m_auth;
    MessageStore &m_messages;
    Navigator &m_navigator;
    std::unique_ptr<KnownFolders> m_folders;
    portal::PortalPager m_pager;
    ListPager m_nextPages;

private:
    QString m_route;
    RecordListModel m_rowModel;
};

} // namespace brantel
