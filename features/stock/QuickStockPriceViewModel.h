#pragma once

#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockMeasurementConversionDto.h"
#include "api/records/stock/StockPriceCreateDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "features/stock/StockPriceEditor.h"
#include "features/stock/StockRows.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;
class Navigator;
class StockStore;

// The quick stock price sheet and form: one stock's prices narrowed to the units it is sold or
// bought in, split into sale and purchase prices, and a new price made on the fly.
class QuickStockPriceViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::StockPriceEditor *editor READ editor CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool sheetIsSale READ sheetIsSale NOTIFY sheetChanged)
    // The sheet's groups of its kind: [{ unit, rows }].
    Q_PROPERTY(QVariantList sheetGroups READ sheetGroups NOTIFY pricesChanged)
public:
    using OnSelect = std::function<void(api::StockPriceDto)>;

    QuickStockPriceViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                             Navigator &navigator, const CompanyStore &companies,
                             DefinitionStore &definitions, const StockStore &stocks,
                             const AppSettingsStore &settings, QObject *parent = nullptr);

    const std::optional<api::StockDto> &stock() const { return m_stock; }
    void setStock(std::optional<api::StockDto> stock);
    const QList<api::StockPriceDto> &stockPriceList() const { return m_prices; }
    const QList<api::StockMeasurementConversionDto> &stockMeasurementConversionList() const
    {
        return m_conversions;
    }
    api::StockPriceCreateDtoBuilder &stockPriceCreateBuilder() { return m_builder; }
    StockPriceEditor *editor() { return &m_editor; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    bool sheetIsSale() const { return m_isSale; }

    // Computed from the stock, its prices and conversions, and the store's price types.
    QList<api::StockPriceDto> stockPriceConversionList() const;
    QList<api::StockPriceDto> saleStockPriceList() const;
    QList<api::StockPriceDto> purchaseStockPriceList() const;
    PriceGroups groupedSaleStockMeasurePriceList() const;
    PriceGroups groupedPurchaseStockMeasurePriceList() const;
    QVariantList sheetGroups() const;

    // The company is left: the stock, its prices, the draft and the form waiting for a pick go.
    void forgetCompanyData();
    QCoro::Task<> initStore();
    QCoro::Task<> getStockPriceList();
    QCoro::Task<> getSelectedStockMeasurementConversions();
    QCoro::Task<> openForm(bool isSale);
    QCoro::Task<> submit();

    // Opens the sheet at once.
    void showQuickStockPriceSheet(OnSelect onSelect, bool isSale);
    // The sheet of a document line's stock, opened once its units and prices are loaded; the
    // first failed load is passed on and opens nothing.
    QCoro::Task<> showSheetForStock(std::optional<api::StockDto> stock, OnSelect onSelect,
                                    bool isSale);

    // The sheet's actions.
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void openAddForm();
    // Closes the sheet, then hands the price to the picker's caller.
    Q_INVOKABLE void pick(const QString &id);
    Q_INVOKABLE void submitForm();

signals:
    void searchTextChanged();
    void sheetChanged();
    void pricesChanged();

private:
    QList<api::StockPriceDto> ofType(const std::optional<api::StockPriceTypeDto> &type) const;

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    DefinitionStore &m_definitions;
    const StockStore &m_stocks;
    std::optional<api::StockDto> m_stock;
    QList<api::StockPriceDto> m_prices;
    QList<api::StockMeasurementConversionDto> m_conversions;
    api::StockPriceCreateDtoBuilder m_builder;
    StockPriceEditor m_editor;
    QString m_searchText;
    bool m_isSale = true;
    OnSelect m_onSelect;
    FormSaveGate m_saving;
};

// The prices in which at least one of unit name, currency name, symbol or code holds the text,
// both in lower case; every price when the text is empty.
QList<api::StockPriceDto> pricesMatching(const QList<api::StockPriceDto> &prices,
                                         const QString &text);

} // namespace brantel
