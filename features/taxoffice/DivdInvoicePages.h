#pragma once

#include "api/records/framework/CurrencyModel.h"
#include "api/records/tax_office/AppDvDInvoiceDto.h"
#include "api/serialization/List.h"
#include "features/taxoffice/portal_client/PortalInvoiceRecords.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

namespace brantel {

class DefinitionStore;
class DivdAuthViewModel;
class DivdInvoiceViewModel;
class MessageStore;
class ModalStack;
class Navigator;

namespace divd {

// A row of the backend's list: title (the seller), docNo, date ("dd MMMM yyyy" in Turkish of
// the issue date in local time, of today without one), amount (0 without one) and currency
// (the code of the currency with that id, empty without one).
QVariantMap invoiceRow(const api::AppDvDInvoiceDto &invoice,
                       const api::List<api::CurrencyModel> &currencies, const QDate &today);
// A row of the gateway's list: title, docNo, date as the gateway wrote it, amount (0 when it
// is absent or does not read) and currency.
QVariantMap portalInvoiceRow(const portal::IncomingInvoiceDto &invoice);
// "dd MMMM yyyy - dd MMMM yyyy" in Turkish.
QString rangeText(const QDateTime &start, const QDateTime &end);

// The page of the tax office's invoices a session opens: the backend's list when a stored
// account is selected, else the gateway's list.
QString invoicePageRoute(const DivdAuthViewModel &auth);

} // namespace divd

// What the two invoice pages and their sheets show and start; the lists, the range and the
// fetches are DivdInvoiceViewModel's.
class DivdInvoicePages final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *accountRows READ accountRows CONSTANT)
    Q_PROPERTY(brantel::RecordListModel *portalRows READ portalRows CONSTANT)
    // The backend's total, not the rows loaded.
    Q_PROPERTY(double accountCount READ accountCount NOTIFY accountCountChanged)
    Q_PROPERTY(int dateFilter READ dateFilter NOTIFY rangeChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY rangeChanged)
    // The earliest start the sync sheet offers, a date.
    Q_PROPERTY(QVariant syncFirstDate READ syncFirstDate CONSTANT)
    // A sync is running: its layer covers the window.
    Q_PROPERTY(bool syncing READ syncing NOTIFY syncingChanged)
public:
    static constexpr int syncSpanDays = 30;

    DivdInvoicePages(DivdInvoiceViewModel &invoices, DivdAuthViewModel &auth,
                     DefinitionStore &definitions, MessageStore &messages, Navigator &navigator,
                     ModalStack &modals, QObject *parent = nullptr);

    RecordListModel *accountRows() { return &m_accountRows; }
    RecordListModel *portalRows() { return &m_portalRows; }
    double accountCount() const;
    int dateFilter() const;
    QString rangeText() const;
    QVariant syncFirstDate() const { return QDate::currentDate().addMonths(-2); }
    bool syncing() const { return m_syncing; }

    // The tax office home's module: the gateway's list at once, or the currencies and then
    // the backend's list of the selected account.
    QCoro::Task<> openFromTaxOfficeHome();
    // The app home's incoming entry: the session's list page at once when logged in, else the
    // login in a sheet, which opens it after the login.
    QCoro::Task<> openFromAppHome();

    // The sheets' date fields, "yyyy-MM-dd" or empty: the custom range's dates while the range
    // is a custom one, else the preset's span.
    Q_INVOKABLE QVariantMap sheetDates() const;

    // The pages' actions, started without waiting; failures are shown where they happen.
    Q_INVOKABLE void openHomeModule();
    Q_INVOKABLE void reloadAccountList();
    Q_INVOKABLE void loadMoreAccountList();
    // A preset range; the backend's page loads it, the gateway's page only shows it.
    Q_INVOKABLE void chooseRange(int type, bool load);
    Q_INVOKABLE void removeRange(bool load);
    // The filter sheet's apply: the two dates as a custom range, loaded, then the sheet closes.
    Q_INVOKABLE void applyFilter(const QString &startText, const QString &endText);
    // The sync sheet's apply: the two dates as a custom range, the gateway's list fetched
    // under the sync layer, sent on when `send`, then the sheet closes.
    Q_INVOKABLE void sync(const QString &startText, const QString &endText, bool send);
    // Closes the options sheet, then exports.
    Q_INVOKABLE void exportExcel();
    // Leaving a page empties its list.
    Q_INVOKABLE void accountPageEnded();
    Q_INVOKABLE void portalPageEnded();

signals:
    void accountCountChanged();
    void rangeChanged();
    void syncingChanged();

private:
    void setCustomRange(const QString &startText, const QString &endText);
    QCoro::Task<> applyThenClose(QString startText, QString endText);
    QCoro::Task<> syncThenClose(QString startText, QString endText, bool send);
    QCoro::Task<> loadAfterRangeChange();
    void showAccountRows();
    void showPortalRows();

    DivdInvoiceViewModel &m_invoices;
    DivdAuthViewModel &m_auth;
    DefinitionStore &m_definitions;
    MessageStore &m_messages;
    Navigator &m_navigator;
    ModalStack &m_modals;
    RecordListModel m_accountRows;
    RecordListModel m_portalRows;
    bool m_syncing = false;
    bool m_applying = false;
    ListPager m_nextPages;
};

} // namespace brantel
