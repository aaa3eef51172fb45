#pragma once

#include "api/records/despatch/DespatchDto.h"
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

    // The filter sheet: its fields as they open (scenario, type and status values, -1 for
    // none, their label keys, start and end as "yyyy-MM-dd"); each choice is kept at once, and
    // apply loads the first page of the range typed, leaving the sheet open on a failure.
    Q_INVOKABLE QVariantMap filterValues(bool outgoing) const;
    Q_INVOKABLE void setFilterSearch(bool outgoing, const QString &text);
    Q_INVOKABLE void setFilterChoice(bool outgoing, const QString &field, int value);
    Q_INVOKABLE void applyFilter(bool outgoing, const QString &start, const QString &end);
    // The incoming list's manual import over the days typed; the list is read again after it.
    Q_INVOKABLE void importFromProvider(const QString &start, const QString &end);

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
    RecordListModel m_outgoingRows;
    RecordListModel m_incomingRows;
};

} // namespace brantel
