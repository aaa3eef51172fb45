#pragma once

#include "api/records/stock/StockCreateDto.h"
#include "api/records/stock/StockDto.h"
#include "features/stock/StockFormEditor.h"
#include "features/stock/StockListFilter.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;
class Navigator;
class StockStore;

// The stock list page and the stock form: the company's stocks page by page with the list's
// own filter and active/passive switch, a new or edited stock, deleting and switching a stock,
// and the ways to a stock's prices and balances.
class StockViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(brantel::StockFormEditor *editor READ editor CONSTANT)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY listChanged)
    Q_PROPERTY(bool stockShowActive READ stockShowActive NOTIFY showActiveChanged)
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY updateStockChanged)
    Q_PROPERTY(bool filterSet READ filterSet NOTIFY filterChanged)
    // The filter sheet's fields, written in place as the user works.
    Q_PROPERTY(QString filterSearchText READ filterSearchText NOTIFY filterChanged)
    Q_PROPERTY(QVariant filterVatRate READ filterVatRate NOTIFY filterChanged)
    Q_PROPERTY(QVariant filterStockType READ filterStockType NOTIFY filterChanged)
    Q_PROPERTY(QString selectedStockName READ selectedStockName NOTIFY selectedStockChanged)
public:
    StockViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
                   const CompanyStore &companies, DefinitionStore &definitions,
                   const AppSettingsStore &settings, const StockStore &stocks,
                   QObject *parent = nullptr);

    api::StockCreateDtoBuilder &stockBuilder() { return m_builder; }
    const std::optional<api::StockDto> &updateStock() const { return m_updateStock; }
    void setUpdateStock(std::optional<api::StockDto> stock);
    const QList<api::StockDto> &stockList() const { return m_list; }
    int totalCount() const { return m_totalCount; }
    bool stockShowActive() const { return m_showActive; }
    void setStockShowActive(bool show);
    bool isUpdateMode() const { return m_updateStock.has_value(); }
    bool filterSet() const { return filter.isSet(); }
    const std::optional<api::StockDto> &selectedStock() const { return m_selectedStock; }
    void setSelectedStock(std::optional<api::StockDto> stock);
    QString selectedStockName() const;
    RecordListModel *rows() { return &m_rows; }
    StockFormEditor *editor() { return &m_editor; }

    StockListFilter filter;
    PaginationHelper<api::StockDto> paging;
    ListPager nextPages;

    QCoro::Task<> initStore();
    QCoro::Task<> openForm(std::optional<api::StockDto> stock = std::nullopt);
    QCoro::Task<> getStockList(bool loadMore = false);
    QCoro::Task<> deleteStock(std::optional<std::string> id);
    // Starts the switch and returns; the reload and the message follow its answer.
    void toggleActivePassiveForStock(std::optional<std::string> id);
    QCoro::Task<> getAndReplaceStockById(std::optional<std::string> id);
    // The form's writes, sent from `opening`: true when the backend took it.
    QCoro::Task<bool> saveStock(FormSaveGate::Opening opening);
    QCoro::Task<bool> addStock(FormSaveGate::Opening opening);
    QCoro::Task<> submit();
    QCoro::Task<> openStockPriceList(api::StockDto stock);
    QCoro::Task<> openStockBalances(api::StockDto stock);
    QCoro::Task<> openStockConversionList(api::StockDto stock);
    QCoro::Task<> openStockTransactions(api::StockDto stock);

    // The home entry: the first page and the price types together under the loading overlay,
    // then the list page; a failed load opens nothing.
    QCoro::Task<> openStockList();
    Q_INVOKABLE void openList();

    // The pages' actions, started without waiting; failures are shown.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void openAddForm();
    // Closes the options sheet, waits a moment, then opens the form on that stock.
    Q_INVOKABLE void openEditForm(const QString &id);
    // Asks first; the options sheet stays open under the question.
    Q_INVOKABLE void confirmDelete(const QString &id);
    Q_INVOKABLE void toggleActive(const QString &id);
    // Close the options sheet, then open the stock's page once its data is there.
    Q_INVOKABLE void openPrices(const QString &id);
    Q_INVOKABLE void openBalances(const QString &id);
    Q_INVOKABLE void openConversions(const QString &id);
    Q_INVOKABLE void openTransactions(const QString &id);
    Q_INVOKABLE void flipShowActive();
    Q_INVOKABLE void clearFilter();
    Q_INVOKABLE void submitForm();
    QString filterSearchText() const;
    Q_INVOKABLE void setFilterSearchText(const QString &text);
    QVariant filterVatRate() const;
    Q_INVOKABLE void pickFilterVat(const QVariant &rate, const QString &name);
    QVariant filterStockType() const;
    Q_INVOKABLE void pickFilterStockType(const QVariant &value);
    // Loads the first page, then closes the filter sheet; it stays open when the load fails.
    Q_INVOKABLE void applyFilter();
    // The list page ends: the next visit starts on the first page, unfiltered, active stocks.
    Q_INVOKABLE void listPageEnded();
    // A stock's price list page ends: the stock list's filter starts empty again.
    Q_INVOKABLE void priceListPageEnded();
    // The company is left: its stocks, their count, the picked stock and the form's draft go.
    void forgetCompanyData();

signals:
    void listChanged();
    void showActiveChanged();
    void updateStockChanged();
    void filterChanged();
    void selectedStockChanged();

private:
    // Selects the stock, awaits the load of the page's data, then opens the page's route.
    QCoro::Task<> openAfterLoad(api::StockDto stock, std::function<QCoro::Task<>()> load,
                                QString route);
    // Closes the row's menu and opens the page of the row's stock.
    void openFromRow(const QString &id, QCoro::Task<> (StockViewModel::*open)(api::StockDto));
    void setList(QList<api::StockDto> list);
    // The list's rows with the prices of the sale and purchase types known now.
    void showRows();
    std::optional<api::StockDto> stockOf(const QString &id) const;
    QCoro::Task<> toggleThenReload(std::string id, bool wasActive);
    QCoro::Task<> editAfterPause(api::StockDto stock);
    QCoro::Task<> applyThenClose();

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    DefinitionStore &m_definitions;
    const AppSettingsStore &m_settings;
    const StockStore &m_stocks;
    api::StockCreateDtoBuilder m_builder;
    std::optional<api::StockDto> m_updateStock;
    QList<api::StockDto> m_list;
    int m_totalCount = 0;
    bool m_showActive = true;
    std::optional<api::StockDto> m_selectedStock;
    RecordListModel m_rows;
    StockFormEditor m_editor;
    // Held while a write runs; the read after it runs outside.
    FormSaveGate m_saving;
    ActionGate m_rowAction;
};

// Starts the three reference loads together and waits for all; fails with the first failure.
QCoro::Task<> loadStockFormDefinitions(DefinitionStore &definitions, bool withVatRates);

} // namespace brantel
