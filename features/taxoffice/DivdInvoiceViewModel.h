#pragma once

#include "api/records/tax_office/AppDvDInvoiceDto.h"
#include "features/taxoffice/DivdActionOrigin.h"
#include "features/taxoffice/portal_client/PortalInvoiceRecords.h"
#include "features/taxoffice/portal_client/PortalListQuery.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/ShownChoice.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class CompanyStore;
class DefinitionStore;
class DivdAuthViewModel;
class KnownFolders;
class MessageStore;

// The custom range of the tax office's invoice lists; an absent date falls back to the preset.
struct DivdInvoiceFilterModel
{
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;
    bool operator==(const DivdInvoiceFilterModel &) const = default;
};

// The incoming e-archive invoices the gateway lists for the company, fetched window by window
// and page by page, and passed on to the backend's status check. A fetched list belongs to the
// company, period and range it was fetched for: a company switch drops it and ends a fetch
// still running, and only a list whose origin is the current one is sent on.
class DivdInvoiceViewModel final : public QObject
{
    Q_OBJECT
public:
    using IncomingList = std::vector<portal::IncomingInvoiceDto>;

    DivdInvoiceViewModel(ApiClient &api, MessageStore &messages, CompanyStore &companies,
                         DefinitionStore &definitions, DivdAuthViewModel &auth,
                         QObject *parent = nullptr);
    ~DivdInvoiceViewModel() override;

    // Where the Excel export is written; the system's folders unless a test gives others.
    void setKnownFolders(std::unique_ptr<KnownFolders> folders);

    // The pause before each further page of a window; tests shorten it.
    void setPagePause(std::chrono::milliseconds pause) { m_pagePause = pause; }

    // Observables; a value equal to the held one notifies nobody.
    const IncomingList &incominDivdInvoiceList() const { return m_incoming; }
    void setIncominDivdInvoiceList(IncomingList invoices);
    const QList<api::AppDvDInvoiceDto> &invoiceList() const { return m_invoiceList; }
    // The backend list's page leaves it empty behind.
    void clearInvoiceList() { setInvoiceList({}); }
    qint64 incomingInvoiceCount() const { return m_incomingInvoiceCount; }
    DateRangeFilterType dateFilter() const { return m_dateFilter; }
    void setDateFilter(DateRangeFilterType filter);
    const DivdInvoiceFilterModel &filterModel() const { return m_filterModel; }
    void setFilterModel(DivdInvoiceFilterModel filter);

    // The custom dates at 00:00:00 and 23:59:59, else the preset's span.
    QDateTime effectiveStart() const;
    QDateTime effectiveEnd() const;

    // Replaces the list with the gateway's for the effective range. A gateway failure is
    // reported and raised as shown, a company switch meanwhile ends it quietly; either way the
    // list stays as it was.
    QCoro::Task<> fetchInvoiceList();
    // Posts the list to the backend's status check once per fetch, when it was fetched for the
    // current company, period and range; a failure is shown and raised as shown.
    // `form` is the sheet sent from (none: the view model): a send still waiting for the
    // period when it has gone sends nothing.
    QCoro::Task<> sendInvoicesToService(const QObject *form = nullptr);
    // Whether the held list was fetched for the current company, period and range.
    bool listIsCurrent() const;

    // The backend's list of the invoices passed on, 20 rows a page, for the effective range. A
    // failure is shown and raised as shown; an answer that comes after a company switch is
    // dropped.
    QCoro::Task<> fetchInvoicesFromService(bool loadMore = false);
    // The paging of that list: the load its next page belongs to.
    const PaginationHelper<api::AppDvDInvoiceDto> &backendPager() const { return m_backendPager; }
    // The backend's list as an Excel file in the Downloads folder, offered for sharing.
    QCoro::Task<> exportInvoicesToExcel();
    // The gateway's list for the range, then sent on; a failed fetch sends nothing.
    QCoro::Task<> syncAndSendInvoices();
    // The gateway's list for the range only.
    QCoro::Task<> syncPortalInvoices();

    // The members of the text form, "name: value" each, in declared order.
    QString toString() const;

signals:
    void incominDivdInvoiceListChanged();
    void invoiceListChanged();
    void incomingInvoiceCountChanged();
    void dateFilterChanged();
    void filterModelChanged();

private:
    // What the service's rows are read for: the date chip and the sheet's days.
    struct Choice
    {
        DateRangeFilterType range = DateRangeFilterType::today;
        DivdInvoiceFilterModel filter;
    };
    QCoro::Task<> readInvoicesFromService(bool loadMore);
    struct Origin
    {
        std::optional<std::string> companyId;
        std::optional<std::string> companyPeriodId;
        QDateTime start;
        QDateTime end;
        bool operator==(const Origin &) const = default;
    };
    Origin currentOrigin() const;
    // Raised quietly when the company changed since the step began.
    void checkStillFor(unsigned generation) const;
    void onCompanyChanged();
    QCoro::Task<> postInvoices(IncomingList invoices, Origin origin);
    void setInvoiceList(QList<api::AppDvDInvoiceDto> rows);
    void setIncomingInvoiceCount(qint64 count);
    // One page of the walk that `origin` began: a page asked for after a pause still belongs
    // to it.
    QCoro::Task<portal::IncomingInvoiceResponseDto>
    fetchPage(portal::PortalListQuery query, unsigned generation, DivdActionOrigin origin);

    ApiClient &m_api;
    MessageStore &m_messages;
    CompanyStore &m_companies;
    DefinitionStore &m_definitions;
    DivdAuthViewModel &m_auth;
    std::unique_ptr<KnownFolders> m_folders;
    std::chrono::milliseconds m_pagePause {2500};

    IncomingList m_incoming;
    std::optional<Origin> m_incomingOrigin;
    // The held list was sent on (or is being sent); a new fetch gives a new one to send.
    bool m_incomingTaken = false;
    DateRangeFilterType m_dateFilter = DateRangeFilterType::today;
    DivdInvoiceFilterModel m_filterModel;
    // A first page of the service's list that fails puts the chip, the days and the paging back
    // on those of the rows shown.
    ShownChoice<Choice> m_shownChoice {Choice()};
    portal::PortalPager m_portalPager;
    QList<api::AppDvDInvoiceDto> m_invoiceList;
    qint64 m_incomingInvoiceCount = 0;
    PaginationHelper<api::AppDvDInvoiceDto> m_backendPager;
    // Counts company switches; a step begun under another count belongs to another company.
    unsigned m_generation = 0;
    std::optional<std::string> m_companyId;
};

} // namespace brantel
