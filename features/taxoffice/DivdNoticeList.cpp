/*
 * Starts the actions of a notice list page, leaving the gateway calls to the derived class's
 * overrides. Each action hands a task to runOnGatewayData; an index from the page is first checked
 * against the current rows or attachments, and one out of range does nothing. The tasks built here
 * hold this object through a QPointer, since it may be destroyed while they wait.
 */
#include "features/taxoffice/DivdNoticeList.h"

#include "features/taxoffice/DivdAuthViewModel.h"
#include "features/taxoffice/DivdGatewaySteps.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

DivdNoticeList::DivdNoticeList(DivdAuthViewModel &auth, MessageStore &messages,
                               Navigator &navigator, QString route, QObject *parent)
    : QObject(parent)
    , m_auth(auth)
    , m_messages(messages)
    , m_navigator(navigator)
    , m_folders(std::make_unique<SystemKnownFolders>())
    , m_route(std::move(route))
{
    connect(&m_auth, &DivdAuthViewModel::companySessionEnded, this,
            [this] { forgetCompanyData(); });
}

// Defined here because the header only forward-declares KnownFolders, and destroying the
// unique_ptr needs the complete type.
DivdNoticeList::~DivdNoticeList() = default;

void DivdNoticeList::setKnownFolders(std::unique_ptr<KnownFolders> folders)
{
    m_folders = std::move(folders);
}

QCoro::Task<> DivdNoticeList::loadNextPage()
{
    return loadNextPortalPage(this, m_pager, totalPage(), &DivdNoticeList::loadList);
}

void DivdNoticeList::showRows()
{
    m_rowModel.showRows(noticeRows());
}

void DivdNoticeList::openNoticeList()
{
    // The list opens over the page it was asked from, not over one opened meanwhile.
    runOnGatewayData(m_messages,
                     [](QPointer<DivdNoticeList> self, ActionPage page) -> QCoro::Task<> {
                         // self and page are parameters, not captures: the coroutine frame keeps
                         // its parameters, while captures would go with the temporary closure.
                         co_await self->loadList(false);
                         if (self && page.isOnTop())
                             pushOnce(self->m_navigator, self->m_route);
                     }(this, ActionPage(m_navigator)));
}

void DivdNoticeList::reload()
{
    runOnGatewayData(m_messages, loadList(false));
}

void DivdNoticeList::loadMore()
{
    if (auto page = m_nextPages.next(m_pager, [this] { return loadNextPage(); }))
        runOnGatewayData(m_messages, std::move(*page));
}

void DivdNoticeList::openDocument(int row)
{
    // With 10 rows, 0 to 9 pass; -1 and 10 are ignored.
    if (row >= 0 && std::size_t(row) < rowCount())
        runOnGatewayData(m_messages, openRowDocument(std::size_t(row)));
}

void DivdNoticeList::showAttachments(int row)
{
    if (row < 0 || std::size_t(row) >= rowCount())
        return;
    // The sheet opens over the list it was asked from, not over a page opened meanwhile.
    runOnGatewayData(
        m_messages,
        [](QPointer<DivdNoticeList> self, ActionPage page, QCoro::Task<> details) -> QCoro::Task<> {
            // A failed read throws here, so attachmentsLoaded is emitted only once the details
            // have arrived.
            co_await std::move(details);
            if (self && page.isOnTop())
                emit self->attachmentsLoaded();
        }(this, ActionPage(m_navigator), loadRowDetails(std::size_t(row))));
}

void DivdNoticeList::openAttachment(int index)
{
    if (index >= 0 && std::size_t(index) < attachmentCount())
        runOnGatewayData(m_messages, openAttachmentAt(std::size_t(index)));
}

} // namespace brantel
