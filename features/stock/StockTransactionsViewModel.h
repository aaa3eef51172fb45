#pragma once

#include "api/records/stock/StockTranDto.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/lists/ShownChoice.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class KnownFolders;
class MessageStore;
class ModalStack;
class StockViewModel;

// The filters of the movement list beside its range type; all none when empty.
struct StockTransFilterState
{
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<int> rootSource;
    std::optional<std::string> warehouseId;
    std::optional<std::string> measureUnitId;
};

// What the movements are read for: the date chip and the filter sheet.
struct StockTransChoice
{
    DateRangeFilterType range = DateRangeFilterType::today;
    StockTransFilterState filter;
};

// The movements of the stock chosen in the stock list over a date range with optional
// filters, and their export as an Excel file into Downloads. The range type and the filters
// outlive the page and carry over to the next stock.
class StockTransactionsViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY tranChanged)
    Q_PROPERTY(int dateFilter READ dateFilter NOTIFY filterChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY filterChanged)
    // The filter sheet's choices, shown by its fields.
    Q_PROPERTY(QVariant rootSource READ rootSource NOTIFY filterChanged)
    Q_PROPERTY(QString warehouseId READ warehouseId NOTIFY filterChanged)
    Q_PROPERTY(QString measureUnitId READ measureUnitId NOTIFY filterChanged)
public:
    StockTransactionsViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                               const CompanyStore &companies, StockViewModel &stocks,
                               QObject *parent = nullptr);
    ~StockTransactionsViewModel() override;

    const std::optional<api::StockTranDto> &stockTran() const { return m_tran; }
    DateRangeFilterType stockTranDateFilter() const { return m_dateFilter; }
    void setStockTranDateFilter(DateRangeFilterType type);
    StockTransFilterState &filter() { return m_filter; }
    int transactionCount() const;
    double transactionTotal() const;
    int itemCount() const { return m_rows.count(); }
    int dateFilter() const { return int(m_dateFilter); }
    QString rangeText() const;
    RecordListModel *rows() { return &m_rows; }
    // Where the export is written; the system's folders unless a test gives others.
    void setKnownFolders(std::unique_ptr<KnownFolders> folders);

    // The company is left: its movements and the filter's warehouse and unit go; the range stays.
    void forgetCompanyData();
    QCoro::Task<> getStockTranList();
    QCoro::Task<> exportStockTransactions();

    // The pages' actions, started without waiting.
    Q_INVOKABLE void reload();
    // A new range type drops every filter, then loads.
    Q_INVOKABLE void chooseRange(int type);
    Q_INVOKABLE void setRootSource(const QVariant &source);
    Q_INVOKABLE void setWarehouse(const QString &id);
    Q_INVOKABLE void setMeasureUnit(const QString &id);
    QVariant rootSource() const;
    QString warehouseId() const;
    QString measureUnitId() const;
    // The start and end texts of the filter sheet, "yyyy-MM-dd"; a text that does not read
    // leaves the sheet open with a message.
    Q_INVOKABLE void apply(const QString &startText, const QString &endText);
    // Loads the units and the warehouses together, then opens the filter sheet.
    Q_INVOKABLE void openFilter();
    Q_INVOKABLE QVariantList rootSourceOptions() const;
    Q_INVOKABLE QVariantList warehouseOptions() const;
    Q_INVOKABLE QVariantList unitOptions() const;
    // The sheet's date fields start with the current type's span, today for a chosen range.
    Q_INVOKABLE QString typeStartText() const;
    Q_INVOKABLE QString typeEndText() const;
    // Closes the export menu, then exports.
    Q_INVOKABLE void exportExcel();

signals:
    void tranChanged();
    void filterChanged();

private:
    QCoro::Task<> readStockTranList();
    std::pair<QDateTime, QDateTime> requestRange() const;
    void setTran(std::optional<api::StockTranDto> tran);
    QCoro::Task<> applyThenClose(QDateTime start, QDateTime end);
    QCoro::Task<> loadThenOpenFilter();

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    const CompanyStore &m_companies;
    StockViewModel &m_stocks;
    std::unique_ptr<KnownFolders> m_folders;
    std::optional<api::StockTranDto> m_tran;
    DateRangeFilterType m_dateFilter = DateRangeFilterType::today;
    StockTransFilterState m_filter;
    // A read that fails puts the chip and the sheet back on those of the movements shown; only
    // the latest read's answer is shown.
    quint64 m_reads = 0;
    ShownChoice<StockTransChoice> m_shownChoice {StockTransChoice()};
    RecordListModel m_rows;
};

} // namespace brantel
