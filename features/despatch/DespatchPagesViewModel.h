#pragma once

#include "api/records/despatch/DespatchDto.h"
#include "features/despatch/DespatchFilterModel.h"
#include "features/despatch/DespatchSeams.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class AppSettingsStore;
class CompanyStore;
class DespatchStore;
class MessageStore;
class ModalStack;
class Navigator;

// The filter of one despatch list as its filter sheet edits it: the search and the scenario,
// type and status values (-1 for none) are kept in the store as they are set.
class DespatchFilterFields final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    Q_PROPERTY(int scenario READ scenario WRITE setScenario NOTIFY changed)
    Q_PROPERTY(int type READ type WRITE setType NOTIFY changed)
    Q_PROPERTY(int status READ status WRITE setStatus NOTIFY changed)
public:
    DespatchFilterFields(DespatchStore &despatches, bool outgoing, QObject *parent = nullptr);

    QString search() const;
    void setSearch(const QString &text);
    int scenario() const;
    void setScenario(int value);
    int type() const;
    void setType(int value);
    int status() const;
    void setStatus(int value);
    // The list's range as the sheet opens with it, its first and last day as "yyyy-MM-dd"; the
    // sheet's apply takes the days as typed.
    Q_INVOKABLE QString startText() const;
    Q_INVOKABLE QString endText() const;

signals:
    void changed();

private:
    DespatchFilterModel &filter() const;

    DespatchStore &m_despatches;
    bool m_outgoing;
};

// The despatch store as the list pages, their row sheets and the success page use it: the rows
// of both lists as cards, the date filters and the filter sheets' values, and what a row sheet's
// entry does. The lists' state stays in the store.
class DespatchPagesViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *outgoingRows READ outgoingRows CONSTANT)
    Q_PROPERTY(brantel::RecordListModel *incomingRows READ incomingRows CONSTANT)
    Q_PROPERTY(int outgoingCount READ outgoingCount NOTIFY outgoingChanged)
    Q_PROPERTY(int incomingCount READ incomingCount NOTIFY incomingChanged)
    Q_PROPERTY(int outgoingDateFilter READ outgoingDateFilter NOTIFY outgoingChanged)
    Q_PROPERTY(int incomingDateFilter READ incomingDateFilter NOTIFY incomingChanged)
    Q_PROPERTY(QVariantList scenarioChoices READ scenarioChoices CONSTANT)
    Q_PROPERTY(QVariantList typeChoices READ typeChoices CONSTANT)
    Q_PROPERTY(QVariantList statusChoices READ statusChoices CONSTANT)
    Q_PROPERTY(brantel::DespatchFilterFields *outgoingFilter READ outgoingFilter CONSTANT)
    Q_PROPERTY(brantel::DespatchFilterFields *incomingFilter READ incomingFilter CONSTANT)
    Q_PROPERTY(bool canImportFromProvider READ canImportFromProvider NOTIFY incomingChanged)
    // The totals panel: { rows, open, amountInWords } of the despatch a form loaded last.
    Q_PROPERTY(QVariantMap totals READ totals NOTIFY totalsChanged)
public:
    DespatchPagesViewModel(DespatchStore &despatches, MessageStore &messages, ModalStack &modals,
                           Navigator &navigator, const CompanyStore &companies,
                           AppSettingsStore &settings, QObject *parent = nullptr);

    RecordListModel *outgoingRows() { return &m_outgoingRows; }
    RecordListModel *incomingRows() { return &m_incomingRows; }
    int outgoingCount() const;
    int incomingCount() const;
    int outgoingDateFilter() const;
    int incomingDateFilter() const;
    QVariantList scenarioChoices() const;
    QVariantList typeChoices() const;
    QVariantList statusChoices() const;
    bool canImportFromProvider() const;
    QVariantMap totals() const;
    // The detail rows opened or closed, kept per company.
    Q_INVOKABLE void toggleDetails();

    // The first page loaded, then the list opened; a failed load opens nothing.
    QCoro::Task<> openOutgoingList();
    QCoro::Task<> openIncomingList();
    Q_INVOKABLE void showOutgoingList();
    Q_INVOKABLE void showIncomingList();

    // The date chips: the range chosen, the first page loaded again.
    Q_INVOKABLE void chooseDateFilter(bool outgoing, int type);
    Q_INVOKABLE void reload(bool outgoing);
    Q_INVOKABLE void loadMore(bool outgoing);
    // A list page that ends resets its list's paging.
    Q_INVOKABLE void listPageEnded(bool outgoing);
    Q_INVOKABLE void exportExcel(bool outgoing);

    // The filter sheet: its fields of each list; apply loads the first page of the range typed,
    // leaving the sheet open on a failure.
    DespatchFilterFields *outgoingFilter() { return &m_outgoingFilter; }
    DespatchFilterFields *incomingFilter() { return &m_incomingFilter; }
    Q_INVOKABLE void applyFilter(bool outgoing, const QString &start, const QString &end);
    // The incoming list's manual import over the days typed; the list is read again after it.
    Q_INVOKABLE void importFromProvider(const QString &start, const QString &end);

    // What the edit, repeat, set-as-draft and rematch entries open.
    void setEntryHooks(DespatchEntryHooks hooks) { m_entryHooks = std::move(hooks); }

    // A row's sheet: its card and the entries its despatch allows.
    Q_INVOKABLE void openActions(bool outgoing, const QString &id);
    QCoro::Task<> runEntryTask(bool outgoing, QString action, std::string id);
    Q_INVOKABLE void runEntry(bool outgoing, const QString &action, const QString &id);
    Q_INVOKABLE void share(const QString &id, int outputType);
    // The receipt-advice rejection: an empty reason (or blanks only) is refused and sends
    // nothing; the reason goes as typed.
    Q_INVOKABLE void reject(const QString &id, const QString &reason);

    // The success page: what the form saved, and the list of its direction (with the row's
    // sheet over it when asked).
    Q_INVOKABLE bool successIsIncoming() const;
    Q_INVOKABLE void leaveSuccess(bool actions, bool reload = true);

    // The details sheet of the despatch, opened once its brief is loaded.
    QCoro::Task<> showDespatchDetail(api::DespatchDto despatch);

signals:
    void outgoingChanged();
    void incomingChanged();
    void totalsChanged();

private:
    ActionGate m_rejecting;
    std::optional<api::DespatchDto> find(bool outgoing, const QString &id) const;
    QCoro::Task<> reloadFirstPage(bool outgoing);
    QCoro::Task<> applyFilterTask(bool outgoing, QString start, QString end);
    void showActionSheet(bool outgoing, const api::DespatchDto &despatch);

    DespatchStore &m_despatches;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    AppSettingsStore &m_settings;
    DespatchEntryHooks m_entryHooks;
    DespatchFilterFields m_outgoingFilter;
    DespatchFilterFields m_incomingFilter;
    RecordListModel m_outgoingRows;
    RecordListModel m_incomingRows;
};

} // namespace brantel
