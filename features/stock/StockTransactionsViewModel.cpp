/*
 * Shows the movements of the selected stock within a date range and a filter, and exports them to
 * Excel. The plain setters change the filter and emit filterChanged without reading; reload,
 * chooseRange and apply start a read through getStockTranList. That read waits for the company
 * period, builds the request from the filter as it then stands, and passes the answer to setTran,
 * which turns each movement into a display row. List and export take their dates from
 * requestRange, so both cover the same days.
 */
#include "features/stock/StockTransactionsViewModel.h"

#include "api/records/company/DocumentFileOutputTypes.h"
#include "api/records/framework/ExportStockTransDocumentFilterDto.h"
#include "api/records/stock/StockTranFilterDto.h"
#include "api/records/stock/StockTranItemDto.h"
#include "api/rest/StockApi.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/stock/StockFeature.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockViewModel.h"
#include "features/stock/WarehouseViewModel.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/documents/ExcelExporter.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QTimeZone>

#include <cmath>

namespace brantel {

namespace {

// The row titles and the filter options both take their names from here, so a source reads the
// same in both places.
QString rootSourceKey(std::optional<api::RootSources> source)
{
    using S = api::RootSources;
    if (!source)
        return {};
    switch (*source) {
    case S::PaymentReceipt:
        return QStringLiteral("root_source_payment");
    case S::ProceedReceipt:
        return QStringLiteral("root_source_proceed");
    case S::PurchaseInvoice:
        return QStringLiteral("root_source_purchase");
    case S::SalesInvoice:
        return QStringLiteral("root_source_sales");
    case S::TurnOverReceipt:
        return QStringLiteral("root_source_turnover_receipt");
    case S::TurnOver:
        return QStringLiteral("root_source_turnover");
    case S::StockEntryReceipt:
        return QStringLiteral("root_source_stock_entry");
    case S::StockExitReceipt:
        return QStringLiteral("root_source_stock_exit");
    case S::StockAdjustmentReceipt:
        return QStringLiteral("root_source_stock_adjustment");
    case S::StockLossReceipt:
        return QStringLiteral("root_source_stock_loss");
    case S::StockTransferReceipt:
        return QStringLiteral("root_source_stock_transfer");
    case S::IncomingDespatch:
        return QStringLiteral("root_source_incoming_despatch");
    case S::OutgoingDespatch:
        return QStringLiteral("root_source_outgoing_despatch");
    }
    // Reached by a value outside the named sources, which is possible because setRootSource and
    // the request builder work with plain integers.
    return {};
}

// Red marks goods going out, green goods coming in. Most sources have a fixed direction; a
// transfer runs both ways, so its multiplier decides: -1 is the leaving side.
QString rowColour(const api::StockTranItemDto &item)
{
    using S = api::RootSources;
    const QString in = QStringLiteral("#37B08B");
    const QString out = QStringLiteral("#DF4D79");
    if (!item.source())
        return QStringLiteral("transparent");
    switch (*item.source()) {
    case S::StockTransferReceipt:
        return item.multiplier().value_or(0) == -1 ? out : in;
    case S::SalesInvoice:
    case S::PaymentReceipt:
    case S::StockExitReceipt:
    case S::StockLossReceipt:
    case S::OutgoingDespatch:
        return out;
    default:
        return in;
    }
}

// Two boxes at 50 with multiplier 12, divider 1 and rate 1 give a base quantity of 24 and an
// amount of 100. At rate 30 the amount is 3000 and the price text shows the rate as well.
QVariantMap tranRow(const api::StockTranItemDto &item)
{
    using S = api::RootSources;
    QString title = KitLocale::translate(rootSourceKey(item.source()));
    // These two sources can go either way, so the title says which; for the others the source name
    // is enough.
    if (item.source() == S::StockAdjustmentReceipt || item.source() == S::StockTransferReceipt)
        title += QStringLiteral(" (%1)").arg(KitLocale::translate(
            item.multiplier().value_or(0) == 1 ? QStringLiteral("in") : QStringLiteral("out")));
    const double quantity = item.quantity().value_or(0);
    const double unitPrice = item.unitPrice().value_or(0);
    const double rate = item.currencyExchangeRate().value_or(1);
    // A missing or zero divider counts as 1, which keeps the division below defined. With quantity
    // 3, multiplier 1 and divider 12 the base quantity is 0.25.
    const double divider = item.measureUnitConversionDivider().value_or(1) == 0
        ? 1
        : item.measureUnitConversionDivider().value_or(1);
    const double base = quantity * item.measureUnitConversionMultiplier().value_or(1) / divider;
    const QString code = currencySign(textOr(item.transCurrencyCode()));
    // The exact comparison holds for a missing rate too, since that was set to 1 above. Both texts
    // begin with a space because they are joined directly behind the unit name.
    const QString price = rate == 1
        ? QStringLiteral(" x %1 %2").arg(formatAmount(unitPrice), code)
        : QStringLiteral(" x (%1 %2 x %3)").arg(formatAmount(unitPrice), code, formatAmount(rate));
    const QString tranUnit = textOr(item.tranMeasureUnitName());
    const QString baseUnit = textOr(item.stockDefaultMeasureUnitName());
    // With two different units the row shows the entered quantity and, separately, its base
    // quantity. With one unit the base quantity takes the main place and the second text stays
    // empty.
    const bool otherUnit = tranUnit != baseUnit;
    // The amount multiplies the entered quantity, not the base one, as the unit price is per
    // entered unit. The texts are filled by one arg call with several strings, which replaces in a
    // single pass, so a percent sign in a unit name is not taken for a placeholder.
    return {
        {"title", title},
        {"colour", rowColour(item)},
        {"docNo", textOr(item.invoiceDocNo())},
        {"date", instantLongText(item.createdAt())},
        {"actName", textOr(item.actName())},
        {"quantity",
         otherUnit ? QStringLiteral("%1 %2%3").arg(numberToDisplayText(quantity), tranUnit, price)
                   : QStringLiteral("%1 %2%3").arg(numberToDisplayText(base), baseUnit, price)},
        {"baseQuantity",
         otherUnit ? QStringLiteral("%1 %2").arg(numberToDisplayText(base), baseUnit) : QString()},
        {"amount", unitPrice * quantity * rate},
        {"warehouse", textOr(item.warehouseName())},
    };
}

} // namespace

// Keeps references to the services it is given, so they must outlive it. Nothing is read here; the
// first list comes with a later call.
StockTransactionsViewModel::StockTransactionsViewModel(ApiClient &api, MessageStore &messages,
                                                       ModalStack &modals,
                                                       const CompanyStore &companies,
                                                       StockViewModel &stocks, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
    , m_stocks(stocks)
    , m_folders(std::make_unique<SystemKnownFolders>())
{
}

StockTransactionsViewModel::~StockTransactionsViewModel() = default;

void StockTransactionsViewModel::setKnownFolders(std::unique_ptr<KnownFolders> folders)
{
    // Takes ownership and destroys the previous folders. The export dereferences the pointer
    // without a check, so null must not be passed.
    m_folders = std::move(folders);
}

void StockTransactionsViewModel::setStockTranDateFilter(DateRangeFilterType type)
{
    m_dateFilter = type;
    emit filterChanged();
}

int StockTransactionsViewModel::transactionCount() const
{
    // The count comes from the answer itself, not from the rows; it is 0 until an answer has
    // arrived.
    return m_tran ? m_tran->itemsCount().value_or(0) : 0;
}

double StockTransactionsViewModel::transactionTotal() const
{
    return m_tran ? m_tran->itemsAmountTotal().value_or(0) : 0;
}

void StockTransactionsViewModel::forgetCompanyData()
{
    setTran(std::nullopt);
    // Warehouse and unit ids belong to the company that was left, so they go. The date range and
    // the source mean the same in the next company and stay.
    m_filter.warehouseId.reset();
    m_filter.measureUnitId.reset();
    // Comes after the two resets, because the choice is copied here and would otherwise carry the
    // old ids along.
    m_shownChoice.forget({m_dateFilter, m_filter});
    emit filterChanged();
}

// The one place where the answer and its rows change, which keeps them in step. Without an answer
// the rows become empty, and the signal follows once they are in place.
void StockTransactionsViewModel::setTran(std::optional<api::StockTranDto> tran)
{
    m_tran = std::move(tran);
    QVariantList rows;
    if (m_tran && m_tran->items())
        for (const auto &item : *m_tran->items()) {
            QVariantMap row = tranRow(item);
            // The line amounts are in the list's currency: named as the price texts name
            // theirs, not by the amount element's own "TL".
            row.insert(QStringLiteral("currencyCode"), textOr(m_tran->currencyCode()));
            rows.append(row);
        }
    m_rows.setRows(rows);
    emit tranChanged();
}

// The chosen dates count when the type is "other" and both are set; otherwise the type alone gives
// the range. Choosing 3 May and 5 May covers the start of the 3rd to the end of the 5th, so the
// last day is included in full.
std::pair<QDateTime, QDateTime> StockTransactionsViewModel::requestRange() const
{
    if (m_dateFilter == DateRangeFilterType::other && m_filter.startDate && m_filter.endDate)
        return {startOfDay(*m_filter.startDate), endOfDay(*m_filter.endDate)};
    return {dateRangeStartDate(m_dateFilter), dateRangeEndDate(m_dateFilter)};
}

QString StockTransactionsViewModel::rangeText() const
{
    const auto [start, end] = requestRange();
    return QStringLiteral("%1 %2 - %3")
        .arg(KitLocale::translate(QStringLiteral("date_between")), dateOnlyText(start),
             dateOnlyText(end));
}

// Not a coroutine itself: it pairs the current choice with its read and returns the task. When an
// earlier choice is handed back, the lambda restores type and filter together and emits, so the
// controls match the list again.
QCoro::Task<> StockTransactionsViewModel::getStockTranList()
{
    return m_shownChoice.run(this, StockTransChoice {m_dateFilter, m_filter}, readStockTranList(),
                             [this](const StockTransChoice &shown) {
                                 m_dateFilter = shown.range;
                                 m_filter = shown.filter;
                                 emit filterChanged();
                             });
}

QCoro::Task<> StockTransactionsViewModel::readStockTranList()
{
    // Numbers this read. If reads 4 and 5 are both under way, m_reads is 5, and the answer to 4 is
    // dropped even when it arrives last.
    const quint64 read = ++m_reads;
    QPointer<StockTransactionsViewModel> owner(this);
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    // Everything below uses members, so a view model destroyed during the wait must stop here.
    if (!owner)
        co_return;
    // Range, stock and filter are read after the period has arrived and with no further wait
    // between them, so the request describes one moment.
    const auto [start, end] = requestRange();
    const auto &stock = m_stocks.selectedStock();
    api::StockTranFilterDtoBuilder filter;
    filter.setStockId(stock ? stock->id() : std::nullopt)
        .setCompanyPeriodId(period)
        .setStartDate(apiDate(start))
        .setEndDate(apiDate(end))
        .setWarehouseId(m_filter.warehouseId)
        .setTranMeasureUnitId(m_filter.measureUnitId);
    // The filter holds the source as the integer QML passes, so it is turned back into the enum
    // here.
    if (m_filter.rootSource)
        filter.setRootSource(api::RootSources(*m_filter.rootSource));
    QPointer<StockTransactionsViewModel> self(this);
    const auto answer
        = co_await withLoading(m_api.group<StockApi>().getStockTransactions(filter.build()));
    // The pointer is tested before m_reads, which is itself a member of the object that may be
    // gone.
    if (self && read == m_reads)
        setTran(answer.data ? answer.data->data() : std::nullopt);
}

QCoro::Task<> StockTransactionsViewModel::exportStockTransactions()
{
    QPointer<StockTransactionsViewModel> owner(this);
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    if (!owner)
        co_return;
    const auto [start, end] = requestRange();
    const auto &stock = m_stocks.selectedStock();
    api::ExportStockTransDocumentFilterDtoBuilder filter;
    // The request carries period, stock and range; the warehouse, unit and source chosen for the
    // list are not part of it.
    filter.setCompanyPeriodId(period)
        .setStockId(stock ? stock->id() : std::nullopt)
        .setOutputType(api::DocumentFileOutputTypes::Excel)
        .setStartDate(apiDate(start))
        .setEndDate(apiDate(end));
    QPointer<StockTransactionsViewModel> self(this);
    std::optional<QByteArray> bytes;
    const auto answer = co_await showOnFailure(
        self, m_messages,
        withLoading(m_api.group<StockApi>().exportStockTransactionDocument(filter.build())));
    bytes = answer.data;
    // Folders and messages are members, so the check must come before the file is saved. An answer
    // without data is passed on as an empty optional.
    if (!self)
        co_return;
    saveExcelExport(*m_folders, m_messages, bytes,
                    KitLocale::translate(QStringLiteral("stock_transactions")), start, end);
}

void StockTransactionsViewModel::reload()
{
    runAction(m_messages, getStockTranList());
}

void StockTransactionsViewModel::chooseRange(int type)
{
    setStockTranDateFilter(DateRangeFilterType(type));
    // A new range starts from an empty filter: warehouse, unit, source and chosen dates are all
    // dropped. The setter above has already emitted once, so the signal is sent again for the
    // cleared values.
    m_filter = StockTransFilterState();
    emit filterChanged();
    runAction(m_messages, getStockTranList());
}

void StockTransactionsViewModel::setRootSource(const QVariant &source)
{
    // An invalid or null value means no source. It has to be sorted out first, because toInt would
    // turn it into 0 and that would be sent as a choice.
    m_filter.rootSource
        = source.isValid() && !source.isNull() ? std::optional(source.toInt()) : std::nullopt;
    emit filterChanged();
}

void StockTransactionsViewModel::setWarehouse(const QString &id)
{
    m_filter.warehouseId = idOf(id);
    emit filterChanged();
}

void StockTransactionsViewModel::setMeasureUnit(const QString &id)
{
    m_filter.measureUnitId = idOf(id);
    emit filterChanged();
}

QVariant StockTransactionsViewModel::rootSource() const
{
    // Without a source the result is an invalid QVariant, which setRootSource accepts back as no
    // choice.
    return m_filter.rootSource ? QVariant(*m_filter.rootSource) : QVariant();
}

QString StockTransactionsViewModel::warehouseId() const
{
    return textOr(m_filter.warehouseId);
}

QString StockTransactionsViewModel::measureUnitId() const
{
    return textOr(m_filter.measureUnitId);
}

void StockTransactionsViewModel::apply(const QString &startText, const QString &endText)
{
    const QDate start = QDate::fromString(startText, QStringLiteral("yyyy-MM-dd"));
    const QDate end = QDate::fromString(endText, QStringLiteral("yyyy-MM-dd"));
    // Empty text and impossible days such as 2023-02-30 both parse to an invalid date. The check
    // comes before any change, so the previous filter and the list stay as they were.
    if (!start.isValid() || !end.isValid()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        return;
    }
    // Both dates go in as the start of their day; requestRange later stretches the end to the
    // close of its day.
    runAction(m_messages, applyThenClose(start.startOfDay(), end.startOfDay()));
}

// The dates are taken by value, so the coroutine owns them and does not depend on the caller's
// temporaries.
QCoro::Task<> StockTransactionsViewModel::applyThenClose(QDateTime start, QDateTime end)
{
    const ActionModal sheet(m_modals);
    // Unlike chooseRange this keeps warehouse, unit and source, as they are applied together with
    // the dates.
    setStockTranDateFilter(DateRangeFilterType::other);
    m_filter.startDate = start;
    m_filter.endDate = end;
    emit filterChanged();
    QPointer<StockTransactionsViewModel> self(this);
    // An exception from the read leaves the coroutine here, so the close below is not reached.
    co_await getStockTranList();
    if (self)
        sheet.close();
}

void StockTransactionsViewModel::openFilter()
{
    runAction(m_messages, loadThenOpenFilter());
}

QCoro::Task<> StockTransactionsViewModel::loadThenOpenFilter()
{
    ServiceLocator &locator = serviceLocator();
    // QCoro tasks start running when they are called, so the two loads are under way side by side
    // before the wait for both.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(locator.get<DefinitionStore>().getMeasureUnits());
    loads.push_back(locator.get<WarehouseViewModel>().getWarehouseList());
    QPointer<StockTransactionsViewModel> self(this);
    co_await awaitAll(std::move(loads));
    // The sheet opens after both loads, because its warehouse and unit options are read from the
    // lists they fill.
    if (self)
        m_modals.showSheet(stockQmlUrl(StockQml::StockTransFilterSheet));
}

// The order here is the order of the options, and each value is the integer setRootSource expects.
// A new source needs an entry both here and in rootSourceKey, or it lacks an option or a name.
QVariantList StockTransactionsViewModel::rootSourceOptions() const
{
    using S = api::RootSources;
    QVariantList options;
    for (S source :
         {S::PurchaseInvoice, S::SalesInvoice, S::PaymentReceipt, S::ProceedReceipt, S::TurnOver,
          S::TurnOverReceipt, S::StockEntryReceipt, S::StockExitReceipt, S::StockAdjustmentReceipt,
          S::StockLossReceipt, S::StockTransferReceipt, S::IncomingDespatch, S::OutgoingDespatch})
        options.append(QVariantMap {{"value", int(source)},
                                    {"name", KitLocale::translate(rootSourceKey(source))}});
    return options;
}

// Reads the list as the warehouse view model holds it now and starts no load; loadThenOpenFilter
// has to run first.
QVariantList StockTransactionsViewModel::warehouseOptions() const
{
    QVariantList options;
    for (const auto &warehouse : serviceLocator().get<WarehouseViewModel>().warehouseList())
        options.append(
            QVariantMap {{"id", textOr(warehouse.id())}, {"name", textOr(warehouse.name())}});
    return options;
}

QVariantList StockTransactionsViewModel::unitOptions() const
{
    return unitItems(serviceLocator().get<DefinitionStore>().measureUnits());
}

// Follows the range type alone, while rangeText also takes the chosen dates into account.
QString StockTransactionsViewModel::typeStartText() const
{
    return dateOnlyText(dateRangeStartDate(m_dateFilter));
}

QString StockTransactionsViewModel::typeEndText() const
{
    return dateOnlyText(dateRangeEndDate(m_dateFilter));
}

void StockTransactionsViewModel::exportExcel()
{
    // The modal is closed before the export starts. The export belongs to this view model and runs
    // on without it.
    closeTopModal(m_modals);
    runAction(m_messages, exportStockTransactions());
}

} // namespace brantel
