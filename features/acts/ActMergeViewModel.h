#pragma once

#include "api/records/act/ActDto.h"
#include "api/records/act/ActMergeDto.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace brantel {

class ActQueryStore;
class ApiClient;
class CompanyStore;
class MessageStore;
class ModalStack;

// Merging one act of the company into another: the merge sheet with the act of the list row
// as the source, and the searchable picker of the act to merge into.
class ActMergeViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fromName READ fromName NOTIFY selectionChanged)
    Q_PROPERTY(QString toName READ toName NOTIFY selectionChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
public:
    ActMergeViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                      CompanyStore &companies, ActQueryStore &query, QObject *parent = nullptr);

    const QList<api::ActDto> &actList() const { return m_actList; }
    const std::optional<api::ActDto> &selectedFromAct() const { return m_from; }
    const std::optional<api::ActDto> &selectedToAct() const { return m_to; }
    api::ActMergeDtoBuilder &mergeRequest() { return m_request; }
    QString fromName() const;
    QString toName() const;
    QString searchText() const { return m_searchText; }
    RecordListModel *rows() { return &m_rows; }

    QCoro::Task<> openMergeForAct(api::ActDto act);
    void init();
    // False when the request failed; nothing is shown for it.
    QCoro::Task<bool> getActList(bool loadMore = false);
    bool validateMerge();
    // `form` is the sheet merged from (none: the view model): a merge still waiting for the
    // period when it has gone sends nothing.
    QCoro::Task<> mergeSelectedActs(const QObject *form = nullptr);

    // The act of the listed row with this id.
    Q_INVOKABLE void openForAct(const QString &actId);
    Q_INVOKABLE void showActPicker();
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void pick(const QString &actId);
    // Checks, then asks; a failed check also says that fields are missing. `form` is the
    // sheet asked from: the merge the dialog confirms ends with it.
    Q_INVOKABLE void submit(QObject *form = nullptr);
    // The confirm dialog's "okey".
    Q_INVOKABLE void confirmMerge();

    // The company is left: the two acts, the picker's acts and the request go.
    void forgetCompanyData();

signals:
    void selectionChanged();
    void searchTextChanged();

private:
    QCoro::Task<> openPicker();
    void showRows();

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    CompanyStore &m_companies;
    ActQueryStore &m_query;
    QString m_searchText;
    QList<api::ActDto> m_actList;
    ListPager m_pager;
    ActionGate m_merging;
    // The sheet the confirm dialog was opened from, when one was named.
    QPointer<QObject> m_mergeFrom;
    bool m_mergeFromGiven = false;
    std::optional<api::ActDto> m_from;
    std::optional<api::ActDto> m_to;
    api::ActMergeDtoBuilder m_request;
    PaginationHelper<api::ActDto> m_pagination;
    RecordListModel m_rows;
};

} // namespace brantel
