#include "features/taxoffice/DivdInvoiceViewModel.h"

#include "api/records/tax_office/AppDvDInvoiceCheckStatusListDto.h"
#include "api/records/tax_office/ExportAppDvdInvoiceFilterDto.h"
#include "api/rest/AppDvDApi.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/taxoffice/DivdAuthViewModel.h"
#include "features/taxoffice/DivdGatewaySteps.h"
#include "features/taxoffice/DivdInvoiceMapping.h"
#include "features/taxoffice/portal_client/PortalClient.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/LeastWait.h"
#include "platform/Logger.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/documents/ExcelExporter.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"

#include <QPointer>

namespace brantel {

namespace {

constexpr int portalPageSize = 10;

} // namespace

DivdInvoiceViewModel::DivdInvoiceViewModel(ApiClient &api, MessageStore &messages,
                                           CompanyStore &companies, DefinitionStore &definitions,
                                           DivdAuthViewModel &auth, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_companies(companies)
    , m_definitions(definitions)
    , m_auth(auth)
    , m_folders(std::make_unique<SystemKnownFolders>())
    , m_companyId(companies.currentCompanyId())
{
    connect(&m_companies, &CompanyStore::currentCompanyChanged, this,
            &DivdInvoiceViewModel::onCompanyChanged);
}

DivdInvoiceViewModel::~DivdInvoiceViewModel() = default;

void DivdInvoiceViewModel::setKnownFolders(std::unique_ptr<KnownFolders> folders)
{
    m_folders = std::move(folders);
}

void DivdInvoiceViewModel::setInvoiceList(QList<api::AppDvDInvoiceDto> rows)
{
    assignObservable(this, m_invoiceList, std::move(rows),
                     &DivdInvoiceViewModel::invoiceListChanged);
}

void DivdInvoiceViewModel::setIncomingInvoiceCount(qint64 count)
{
    assignObservable(this, m_incomingInvoiceCount, count,
                     &DivdInvoiceViewModel::incomingInvoiceCountChanged);
}

void DivdInvoiceViewModel::setIncominDivdInvoiceList(IncomingList invoices)
{
    assignObservable(this, m_incoming, std::move(invoices),
                     &DivdInvoiceViewModel::incominDivdInvoiceListChanged);
}

void DivdInvoiceViewModel::setDateFilter(DateRangeFilterType filter)
{
    assignObservable(this, m_dateFilter, filter, &DivdInvoiceViewModel::dateFilterChanged);
}

void DivdInvoiceViewModel::setFilterModel(DivdInvoiceFilterModel filter)
{
    assignObservable(this, m_filterModel, std::move(filter),
                     &DivdInvoiceViewModel::filterModelChanged);
}

QDateTime DivdInvoiceViewModel::effectiveStart() const
{
    if (m_filterModel.startDate)
        return QDateTime(*m_filterModel.startDate, QTime(0, 0));
    return dateRangeStartDate(m_dateFilter);
}

QDateTime DivdInvoiceViewModel::effectiveEnd() const
{
    if (m_filterModel.endDate)
        return QDateTime(*m_filterModel.endDate, QTime(23, 59, 59));
    return dateRangeEndDate(m_dateFilter);
}

DivdInvoiceViewModel::Origin DivdInvoiceViewModel::currentOrigin() const
{
    return {m_companies.currentCompanyId(), m_companies.currentCompanyPeriodId(), effectiveStart(),
            effectiveEnd()};
}

bool DivdInvoiceViewModel::listIsCurrent() const
{
    return m_incomingOrigin && *m_incomingOrigin == currentOrigin();
}

void DivdInvoiceViewModel::onCompanyChanged()
{
    const auto current = m_companies.currentCompanyId();
    if (current == m_companyId)
        return;
    m_companyId = current;
    ++m_generation;
    m_incomingOrigin.reset();
    m_incomingTaken = false;
    m_portalPager.page = 1;
    m_backendPager.reset();
    setIncominDivdInvoiceList({});
    setInvoiceList({});
    setIncomingInvoiceCount(0);
    m_shownChoice.forget({m_dateFilter, m_filterModel});
}

void DivdInvoiceViewModel::checkStillFor(unsigned generation) const
{
    if (generation != m_generation)
        throw ShownFailure(QString());
}

QCoro::Task<portal::IncomingInvoiceResponseDto>
DivdInvoiceViewModel::fetchPage(portal::PortalListQuery query, unsigned generation,
                                DivdActionOrigin origin)
{
    QPointer self(this);
    checkStillFor(generation);
    auto answer = co_await m_auth.reportingForSession(
        m_auth.portalClient().fetchIncomingInvoices(std::move(query)), std::move(origin));
    if (!self)
        throw ShownFailure(QString());
    checkStillFor(generation);
    co_return answer;
}

QCoro::Task<> DivdInvoiceViewModel::fetchInvoiceList()
{
    QPointer self(this);
    const unsigned generation = m_generation;
    if (m_dateFilter != DateRangeFilterType::other)
        setFilterModel({});
    const Origin origin = currentOrigin();
    const DivdActionOrigin begunFrom = m_auth.actionOrigin();
    IncomingList collected;
    for (const auto &window : divd::dateWindows(origin.start.date(), origin.end.date())) {
        auto query = portal::incomingInvoiceListQuery(window.first, window.last);
        m_portalPager.page = 1;
        query.pageNo = 1;
        auto answer = co_await fetchPage(query, generation, begunFrom);
        if (answer.resultListDenormalized)
            collected.insert(collected.end(), answer.resultListDenormalized->begin(),
                             answer.resultListDenormalized->end());
        const qint64 total = answer.pageDetail ? answer.pageDetail->total.value_or(0) : 0;
        const qint64 pageCount = (std::max<qint64>(0, total) + portalPageSize - 1) / portalPageSize;
        while (m_portalPager.page < pageCount) {
            co_await sleepAtLeast(m_pagePause);
            if (!self)
                co_return;
            checkStillFor(generation);
            ++m_portalPager.page;
            query.pageNo = m_portalPager.page;
            answer = co_await fetchPage(query, generation, begunFrom);
            if (answer.resultListDenormalized)
                collected.insert(collected.end(), answer.resultListDenormalized->begin(),
                                 answer.resultListDenormalized->end());
        }
    }
    m_incomingOrigin = origin;
    m_incomingTaken = false;
    setIncominDivdInvoiceList({});
    setIncominDivdInvoiceList(divd::orderedIncomingInvoices(std::move(collected)));
}

QCoro::Task<> DivdInvoiceViewModel::sendInvoicesToService(const QObject *form)
{
    if (m_incoming.empty())
        co_return;
    const auto notSent = [] {
        // Sent already, or fetched for another company, period or range: nothing goes out.
        logInfo(QStringLiteral("Tax office invoices not sent: sent already, or of another range"));
    };
    if (m_incomingTaken || !m_incomingOrigin) {
        notSent();
        co_return;
    }
    QPointer self(this);
    const unsigned generation = m_generation;
    // Taken at once, so that a second tap sends nothing; given back when nothing is sent.
    m_incomingTaken = true;
    const auto giveBack = [self, generation] {
        if (self && self->m_generation == generation)
            self->m_incomingTaken = false;
    };
    const auto period = co_await m_companies.periodForWrite(formOr(form, this));
    if (!self || self->m_generation != generation)
        co_return;
    giveBack();
    if (!period)
        co_return;
    // The portal's list does not depend on the period: one fetched before the company's periods
    // were read is that company's list all the same.
    if (m_incomingOrigin && !m_incomingOrigin->companyPeriodId
        && m_incomingOrigin->companyId == m_companies.currentCompanyId())
        m_incomingOrigin->companyPeriodId = period;
    if (!listIsCurrent()) {
        notSent();
        co_return;
    }
    const IncomingList invoices = m_incoming;
    const Origin origin = *m_incomingOrigin;
    m_incomingTaken = true;
    try {
        co_await m_definitions.getCurrencies();
        if (!self)
            co_return;
        checkStillFor(generation);
        co_await postInvoices(invoices, origin);
    } catch (...) {
        giveBack();
        throw;
    }
    // Sent: a failed reload below does not make the list sendable again, and is shown as the
    // reload's own failure.
    if (!self)
        co_return;
    checkStillFor(generation);
    co_await refreshAfterWrite(m_messages, fetchInvoicesFromService());
}

QCoro::Task<> DivdInvoiceViewModel::postInvoices(IncomingList invoices, Origin origin)
{

    api::AppDvDInvoiceCheckStatusListDtoBuilder body;
    if (const auto &account = m_auth.selectedAccount())
        body.setAppDvDAccountId(account->id());
    body.setCompanyPeriodId(origin.companyPeriodId)
        .setStartDate(apiDate(origin.start))
        .setEndDate(apiDate(origin.end));
    for (const auto &invoice : invoices)
        body.invoices().add(divd::toCheckStatusItem(invoice, m_definitions.currencies()));
    const api::AppDvDInvoiceCheckStatusListDto sent = body.build();
    co_await showOnFailure(
        this, m_messages, accepted(withLoading(m_api.group<AppDvDApi>().checkInvoiceStatus(sent))));
}

QCoro::Task<> DivdInvoiceViewModel::fetchInvoicesFromService(bool loadMore)
{
    if (loadMore)
        return readInvoicesFromService(true);
    return m_shownChoice.run(this, Choice {m_dateFilter, m_filterModel},
                             readInvoicesFromService(false), [this](const Choice &shown) {
                                 m_backendPager.backToShownLoad();
                                 setDateFilter(shown.range);
                                 setFilterModel(shown.filter);
                             });
}

QCoro::Task<> DivdInvoiceViewModel::readInvoicesFromService(bool loadMore)
{
    QPointer self(this);
    const unsigned generation = m_generation;
    const FirstPageHold firstPage = m_backendPager.startPage(loadMore);
    const int skipCount = m_backendPager.skip();
    const int pageQuery = m_backendPager.query();
    const auto [start, end]
        = m_backendPager.criteria(loadMore, std::pair(effectiveStart(), effectiveEnd()));
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<AppDvDApi>().getInvoices(
            period, apiDate(start), apiDate(end), std::string("issueDate desc"), skipCount,
            PaginationHelper<api::AppDvDInvoiceDto>::pageSize)));
    if (!self)
        co_return;
    checkStillFor(generation);
    if (!m_backendPager.isLatest(pageQuery))
        co_return;
    QList<api::AppDvDInvoiceDto> items;
    if (answer.data && answer.data->items())
        items = QList<api::AppDvDInvoiceDto>(answer.data->items()->begin(),
                                             answer.data->items()->end());
    setIncomingInvoiceCount(answer.data ? answer.data->totalCount().value_or(0) : 0);
    setInvoiceList(m_backendPager.mergePage(loadMore, items, m_invoiceList));
}

QCoro::Task<> DivdInvoiceViewModel::exportInvoicesToExcel()
{
    QPointer self(this);
    const QDateTime start = effectiveStart();
    const QDateTime end = effectiveEnd();
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    if (!self)
        co_return;
    api::ExportAppDvdInvoiceFilterDtoBuilder filter;
    filter.setCompanyPeriodId(period)
        .setTransactionDateStart(apiDate(start))
        .setTransactionDateEnd(apiDate(end));
    if (const auto &account = m_auth.selectedAccount())
        filter.setAccountId(account->id());
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<AppDvDApi>().exportInvoiceListViaExcel(filter.build())));
    if (!self)
        co_return;
    saveExcelExport(*m_folders, m_messages, answer.data,
                    KitLocale::translate(QStringLiteral("divd_invoices_excel_name")), start, end);
}

QCoro::Task<> DivdInvoiceViewModel::syncAndSendInvoices()
{
    QPointer self(this);
    co_await fetchInvoiceList();
    if (self)
        co_await sendInvoicesToService();
}

QCoro::Task<> DivdInvoiceViewModel::syncPortalInvoices()
{
    co_await fetchInvoiceList();
}

QString DivdInvoiceViewModel::toString() const
{
    QStringList incoming;
    for (const auto &invoice : m_incoming)
        incoming.append(portal::portalText(invoice));
    QStringList rows;
    for (const auto &row : m_invoiceList)
        rows.append(QString::fromStdString(row.toString()));
    const auto dateText = [](const std::optional<QDate> &date) {
        return date ? date->toString(Qt::ISODate) : QStringLiteral("null");
    };
    const QStringList members {
        QStringLiteral("incominDivdInvoiceList: [") + incoming.join(QStringLiteral(", ")) + u']',
        QStringLiteral("invoiceList: [") + rows.join(QStringLiteral(", ")) + u']',
        QStringLiteral("incomingInvoiceCount: ") + QString::number(m_incomingInvoiceCount),
        QStringLiteral("dateFilter: ") + textForm(m_dateFilter),
        QStringLiteral("filterModel: DivdInvoiceFilterModel(startDate: ")
            + dateText(m_filterModel.startDate) + QStringLiteral(", endDate: ")
            + dateText(m_filterModel.endDate) + u')',
    };
    return members.join(QStringLiteral(",\n")) + QStringLiteral("\n    ");
}

} // namespace brantel
