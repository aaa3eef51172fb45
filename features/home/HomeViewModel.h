#pragma once

#include "features/home/HomeEntries.h"

#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceStatuses.h"
#include "api/records/invoice/InvoiceStatusesAndCountsDto.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QObject>
#include <QProperty>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class CompanyStore;
class EInvoiceQuizViewModel;
class MessageStore;
class ModalStack;
class Navigator;
class NotificationsViewModel;
class QuickResendMailViewModel;
class UserStore;

// One entry of the quick invoice actions sheet: the list it opens, with its `action` ("sign" or
// "process") on the invoices in `status`, under the entry's label; `badgeCount` is how many
// wait, 0 when none (no badge).
struct QuickInvoiceActionEntry
{
    QString action;
    QString labelKey;
    api::InvoiceStatuses status;
    int badgeCount = 0;
    friend bool operator==(const QuickInvoiceActionEntry &, const QuickInvoiceActionEntry &)
        = default;
};

// The sheet's entries in its order: the drafts to sign, then the incoming invoices to process.
std::vector<QuickInvoiceActionEntry> quickInvoiceActionEntries(int drafts, int waitingImport);

// The home page's store: which of its six tabs shows, the date range of the dashboard's
// balance, and the dashboard's start-up loads. It also holds what the dashboard shows of the
// invoices (the last outgoing ones and the counts by status) until the invoice feature does.
class HomeViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int bottomNavigationBarIndex READ bottomNavigationBarIndex WRITE
                   setBottomNavigationBarIndex NOTIFY bottomNavigationBarIndexChanged)
    Q_PROPERTY(int pageDuration READ pageDuration CONSTANT)
    Q_PROPERTY(int selectedHomeDateRangeFilterType READ selectedRangeValue NOTIFY
                   selectedHomeDateRangeFilterTypeChanged)
    Q_PROPERTY(brantel::RecordListModel *lastTransactions READ lastTransactionsModel CONSTANT)
    Q_PROPERTY(int draftInvoicesCount READ draftInvoicesCount NOTIFY invoiceCountsChanged)
    Q_PROPERTY(
        int waitingImportInvoicesCount READ waitingImportInvoicesCount NOTIFY invoiceCountsChanged)
    Q_PROPERTY(int totalQuickInvoiceActionsCount READ totalQuickInvoiceActionsCount NOTIFY
                   invoiceCountsChanged)
    // The quick invoice actions sheet's entries: action, labelKey, status and, when some wait,
    // badgeCount.
    Q_PROPERTY(
        QVariantList quickInvoiceActions READ quickInvoiceActions NOTIFY invoiceCountsChanged)
    Q_PROPERTY(int notInvoicedMarketplaceOrderCount READ notInvoicedMarketplaceOrderCount NOTIFY
                   marketplaceCountChanged)
    Q_PROPERTY(QVariantList balanceTiles READ balanceTiles NOTIFY balanceTilesChanged)
    Q_PROPERTY(
        QString registrationStatusLabel READ registrationStatusLabel NOTIFY registrationChanged)
    Q_PROPERTY(bool registrationNotStarted READ registrationNotStarted NOTIFY registrationChanged)
    Q_PROPERTY(QUrl actListPage READ actListPage CONSTANT)
    Q_PROPERTY(bool showCompanyBalance READ showCompanyBalance NOTIFY showCompanyBalanceChanged)
    // False until a load of the last transactions has answered, so that the empty state is not
    // shown before.
    Q_PROPERTY(bool lastTransactionsLoaded READ lastTransactionsLoaded NOTIFY
                   lastTransactionsLoadedChanged)
    // The last read of the last transactions failed: an empty list is not "none", and it is read
    // again by the next pull or once home is on top again.
    Q_PROPERTY(bool lastTransactionsFailed READ lastTransactionsFailed NOTIFY
                   lastTransactionsFailedChanged)
public:
    static constexpr int tabCount = 6;

    HomeViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
                  CompanyStore &companies, AppSettingsStore &settings, UserStore &user,
                  NotificationsViewModel &notifications, EInvoiceQuizViewModel &eInvoiceQuiz,
                  QuickResendMailViewModel &resendMail, HomeEntries &entries,
                  QObject *parent = nullptr);

    int bottomNavigationBarIndex() const { return m_index; }
    void setBottomNavigationBarIndex(int index);
    int pageDuration() const { return 750; }
    DateRangeFilterType selectedHomeDateRangeFilterType() const { return m_range; }
    int selectedRangeValue() const { return int(m_range); }

    // The five loads of the dashboard at once under one loading overlay; fails with the first
    // failure once all have ended.
    QCoro::Task<> init();
    // Asks the page to show the tab; the page reports the tab it reached.
    Q_INVOKABLE void changePage(int index, bool animate = true);
    // Reloads the balance, also for the range already chosen.
    QCoro::Task<> setHomeDateRangeFilterType(DateRangeFilterType type);
    // One tab back, or the leave question on the first tab: true when the user leaves.
    QCoro::Task<bool> onLeaveButtonPress();

    // The invoice part of the dashboard.
    const std::vector<api::InvoiceDto> &lastTransactions() const { return m_lastTransactions; }
    QCoro::Task<> getLastTransactions();
    QCoro::Task<> getInvoiceStatusesAndCounts();
    int draftInvoicesCount() const;
    int waitingImportInvoicesCount() const;
    int totalQuickInvoiceActionsCount() const
    {
        return draftInvoicesCount() + waitingImportInvoicesCount();
    }
    QVariantList quickInvoiceActions() const;
    // The marketplace feature hands in its load of the orders not yet invoiced, which gives
    // their number; until then there are none.
    void setMarketplaceOrdersLoad(std::function<QCoro::Task<int>()> load);
    int notInvoicedMarketplaceOrderCount() const { return m_marketplaceCount; }
    // The act tab's page and its new-act action, as the act feature hands them in.
    QUrl actListPage() const { return m_entries.actListPage(); }
    Q_INVOKABLE void openNewAct() const { m_entries.openNewAct(); }
    // A menu entry's page: through the opener its feature handed in, else by route name.
    Q_INVOKABLE void openRoute(const QString &route);

    QVariantList balanceTiles() const;
    bool showCompanyBalance() const;
    // The pieces an amount is drawn from: whole units, decimals, symbol and the debt word.
    QString registrationStatusLabel() const;
    bool registrationNotStarted() const;

    RecordListModel *lastTransactionsModel() { return &m_lastTransactionRows; }
    bool lastTransactionsLoaded() const { return m_lastTransactionsLoaded; }
    bool lastTransactionsFailed() const { return m_lastTransactionsFailed; }
    // The row's own tap: the invoice's action sheet; nothing for a row that is not there.
    Q_INVOKABLE void openLastTransaction(int index) const;

    // For the pages; nobody waits, failures are shown or logged.
    Q_INVOKABLE void start();
    Q_INVOKABLE void showTab(int index, bool animate = true);
    Q_INVOKABLE void chooseDateRange(int type);
    Q_INVOKABLE void leave();
    Q_INVOKABLE void toggleShowCompanyBalance();
    Q_INVOKABLE void openWebSite();
    Q_INVOKABLE void openResendMailSheet();
    Q_INVOKABLE void submitResendMail();
    Q_INVOKABLE void toggleResendMailEdit();
    Q_INVOKABLE void showQuickInvoiceActionsSheet();
    Q_INVOKABLE void openQuickInvoiceActions(const QString &action, const QString &titleKey,
                                             int status);
    // The despatch list of the direction, or the activation sheet without despatch access.
    Q_INVOKABLE void openDespatchFlow(bool outgoing);
    // The add-new page's entry: the form of a new outgoing despatch, or the activation sheet.
    Q_INVOKABLE void openNewOutgoingDespatch();
    Q_INVOKABLE void openEDespatchActivationSheet();
    Q_INVOKABLE void requestDespatchActivation();

    // Another company has become current: its invoices, counts and orders are not shown.
    void forgetCompanyData();
    // The session has ended: also the user's date range goes back to today. The chosen tab
    // stays.
    void forgetSession();

    QString toString() const;

signals:
    void bottomNavigationBarIndexChanged();
    void selectedHomeDateRangeFilterTypeChanged();
    void invoiceCountsChanged();
    void marketplaceCountChanged();
    void balanceTilesChanged();
    void showCompanyBalanceChanged();
    void registrationChanged();
    void lastTransactionsLoadedChanged();
    void lastTransactionsFailedChanged();
    // The page moves its pager; changePage does not write the index.
    void pageRequested(int index, bool animate);
    // The leave question was answered yes on the first tab.
    void leaveConfirmed();

private:
    void showLastTransactions(const std::vector<api::InvoiceDto> &invoices);
    void showInvoiceCounts(const std::vector<api::InvoiceStatusesAndCountsDto> &counts);
    void setLastTransactionsLoaded();
    void setLastTransactionsFailed(bool failed);
    int countOf(api::InvoiceStatuses status) const;
    QCoro::Task<> getQuickMarketplaceOrders();
    QCoro::Task<> readLastTransactions();
    // Runs the read, noting when it ended without the invoices shown for the company.
    QCoro::Task<> readAndNoteLastTransactions();
    QCoro::Task<> readInvoiceCounts();
    QCoro::Task<> readMarketplaceCount();
    QCoro::Task<> readBalance();
    // Runs the read, noting when it ended while the company's periods stood failed.
    QCoro::Task<> noteMissedPeriod(std::function<QCoro::Task<>()> read);
    // Home on top again: invoices changed away from it, and figures missed for want of the
    // period once the period is known, are read again once.
    void catchUpOnTop(bool returned);
    bool takeMissedFigures();
    QCoro::Task<> readMissedFigures();
    QCoro::Task<> readPeriodsAgain();
    // The pull's work, as one round of reads of the company store.
    QCoro::Task<> reload();
    QCoro::Task<> showQuickResendMailSheet();
    QCoro::Task<> despatchFlow(QString route);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    CompanyStore &m_companies;
    AppSettingsStore &m_settings;
    UserStore &m_user;
    NotificationsViewModel &m_notifications;
    EInvoiceQuizViewModel &m_eInvoiceQuiz;
    QuickResendMailViewModel &m_resendMail;

    int m_index = 0;
    DateRangeFilterType m_range = DateRangeFilterType::today;
    std::vector<api::InvoiceDto> m_lastTransactions;
    std::vector<api::InvoiceStatusesAndCountsDto> m_counts;
    std::function<QCoro::Task<int>()> m_marketplaceLoad;
    int m_marketplaceCount = 0;
    HomeEntries &m_entries;
    RecordListModel m_lastTransactionRows;
    bool m_lastTransactionsLoaded = false;
    bool m_lastTransactionsFailed = false;
    // How often invoices were shown, and the reads of them under way.
    quint64 m_lastTransactionShows = 0;
    int m_lastTransactionReads = 0;
    bool m_invoicesStale = false;
    // The company whose period-dependent figures were read while its periods had failed.
    std::optional<std::string> m_figuresMissedFor;
};

} // namespace brantel
