#pragma once

#include "api/records/act/ActBalanceDto.h"
#include "api/records/act/ActDto.h"
#include "api/records/act/ActTransDto.h"
#include "api/records/act/ActTransFilterDto.h"
#include "api/records/act/ActTransItemDto.h"
#include "api/serialization/List.h"
#include "shell/WriteAction.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/ShownChoice.h"
#include "ui_kit/lists/TransactionGridModel.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace brantel {

class ActQueryStore;
class ApiClient;
class CompanyStore;
class KnownFolders;
class MessageStore;
class ModalStack;
class Navigator;

// The parts of the statement filter that the page does not watch.
struct ActTransListFilter
{
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;
    std::optional<api::RootSources> rootSource;
};

// What a statement is read for: the date chip, the sheet's filter and the currency chip.
struct ActTransChoice
{
    DateRangeFilterType range = DateRangeFilterType::today;
    ActTransListFilter filter;
    CurrencyType currency = CurrencyType::TRY;
};

// Translation key of a source kind; empty for a value it does not know.
QString rootSourceText(std::optional<api::RootSources> source);

// The grid rows of a statement: seven cells an item, in the order received.
namespace ActTransDataSource {
QStringList columns();
QStringList amountColumns();
// "dd/MM/yyyy HH:mm" on the 24-hour clock (a 12-hour hour without a marker reads 14:05 as
// 02:05), from the value as received.
QString dateText(const std::optional<api::DateTime> &date);
QVariantList row(const api::ActTransItemDto &item);
} // namespace ActTransDataSource

// One act's account statement: its transactions over a date range in one currency, with the
// remaining balance, the export and the shareable extract link. A read that fails puts the chips
// and the filter back on those of the statement shown; only the latest read's answer is shown.
class ActTransactionsViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::TransactionGridModel *grid READ grid CONSTANT)
    Q_PROPERTY(QString actName READ actName NOTIFY changed)
    Q_PROPERTY(bool hasMultipleBalance READ actHasMultipleBalance NOTIFY changed)
    Q_PROPERTY(int dateFilter READ dateFilterValue NOTIFY changed)
    Q_PROPERTY(int currencyFilter READ currencyFilterValue NOTIFY changed)
    Q_PROPERTY(QVariantList currencies READ currencies NOTIFY changed)
    Q_PROPERTY(QString currencyText READ currencyText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString startText READ startText NOTIFY changed)
    Q_PROPERTY(QString endText READ endText NOTIFY changed)
    Q_PROPERTY(QString rangeStartText READ rangeStartText NOTIFY changed)
    Q_PROPERTY(QString rangeEndText READ rangeEndText NOTIFY changed)
    Q_PROPERTY(QVariant rootSource READ rootSourceValue NOTIFY changed)
    Q_PROPERTY(QVariantList rootSources READ rootSources CONSTANT)
public:
    ActTransactionsViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                             Navigator &navigator, const CompanyStore &companies,
                             ActQueryStore &query, QObject *parent = nullptr);
    ~ActTransactionsViewModel() override;

    const std::optional<api::ActTransDto> &actTrans() const { return m_actTrans; }
    const QList<api::ActTransItemDto> &actTransItemList() const { return m_items; }
    DateRangeFilterType actTransDateFilter() const { return m_dateFilter; }
    CurrencyType actCurrencyFilter() const { return m_currencyFilter; }
    const std::optional<api::ActDto> &selectedAct() const { return m_selectedAct; }
    const std::optional<QList<api::ActBalanceDto>> &actBalanceList() const { return m_balances; }
    bool actHasMultipleBalance() const;
    ActTransListFilter &filter() { return m_filter; }
    TransactionGridModel *grid() { return &m_grid; }

    // Tests point the export at a folder of their own.
    void setKnownFolders(std::unique_ptr<KnownFolders> folders);
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }

    void openActTransactions(api::ActDto act);
    void initFilters();
    QCoro::Task<> getActTransList();
    QCoro::Task<> exportActTransactionsExcel();
    QCoro::Task<> shareActExtractLink(std::optional<CurrencyType> currency = std::nullopt);
    // The request's range: the custom days when set, else the date filter's.
    QDateTime requestStart() const;
    QDateTime requestEnd() const;

    QString actName() const;
    int dateFilterValue() const { return int(m_dateFilter); }
    int currencyFilterValue() const { return int(m_currencyFilter); }
    QVariantList currencies() const;
    QString currencyText() const;
    QString totalText() const;
    QString startText() const;
    QString endText() const;
    QString rangeStartText() const;
    QString rangeEndText() const;
    QVariant rootSourceValue() const;
    QVariantList rootSources() const;

    // The act of the listed row with this id.
    Q_INVOKABLE void openForAct(const QString &actId);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void selectDateFilter(int type);
    Q_INVOKABLE void selectCurrency(int currency);
    // The filter sheet writes the source kind at once; -1 clears it.
    Q_INVOKABLE void setRootSource(int source);
    // Switches to the custom range of the two texts (yyyy-MM-dd), reloads, then closes.
    Q_INVOKABLE void applyFilterSheet(const QString &start, const QString &end);
    Q_INVOKABLE void exportExcel();
    // With one currency the link is made at once (true); else the page asks which (false).
    Q_INVOKABLE bool exportPdf();
    Q_INVOKABLE void shareLink(bool onlySelectedCurrency);

    // The company is left: the act, its balances and its transactions go.
    void forgetCompanyData();

signals:
    void changed();

private:
    api::ActTransFilterDto requestFilter(std::optional<std::string> period) const;
    QCoro::Task<> readActTransList();
    ActTransChoice heldChoice() const { return {m_dateFilter, m_filter, m_currencyFilter}; }
    QDateTime now() const;

    ApiClient &m_api;
    MessageStore &m_messages;
    ActionGate m_sharing;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    ActQueryStore &m_query;
    std::unique_ptr<KnownFolders> m_folders;
    std::function<QDateTime()> m_now;
    std::optional<api::ActTransDto> m_actTrans;
    QList<api::ActTransItemDto> m_items;
    DateRangeFilterType m_dateFilter = DateRangeFilterType::today;
    CurrencyType m_currencyFilter = CurrencyType::TRY;
    std::optional<api::ActDto> m_selectedAct;
    std::optional<QList<api::ActBalanceDto>> m_balances;
    ActTransListFilter m_filter;
    TransactionGridModel m_grid;
    quint64 m_reads = 0;
    ShownChoice<ActTransChoice> m_shownChoice {ActTransChoice()};
};

} // namespace brantel
