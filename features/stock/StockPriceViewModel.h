#pragma once

#include "api/records/stock/StockPriceCreateDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "features/stock/StockPriceEditor.h"
#include "features/stock/StockRows.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class DefinitionStore;
class MessageStore;
class ModalStack;
class Navigator;
class StockStore;
class StockViewModel;

// The prices of the stock chosen in the stock list: grouped by unit and currency for the price
// list, a new or edited price in the price form, a price made the default or deleted. After a
// change the prices and the first page of the stock list reload.
class StockPriceViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList groups READ groups NOTIFY listChanged)
    Q_PROPERTY(int stockPriceListCount READ stockPriceListCount NOTIFY listChanged)
    Q_PROPERTY(bool stockPriceIsUpdate READ stockPriceIsUpdate NOTIFY updateDtoChanged)
    Q_PROPERTY(brantel::StockPriceEditor *editor READ editor CONSTANT)
public:
    StockPriceViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                        Navigator &navigator, DefinitionStore &definitions, StockViewModel &stocks,
                        const StockStore &store, const AppSettingsStore &settings,
                        QObject *parent = nullptr);

    const QList<api::StockPriceDto> &stockPriceList() const { return m_list; }
    api::StockPriceCreateDtoBuilder &stockPriceBuilder() { return m_builder; }
    const std::optional<api::StockPriceDto> &stockPriceUpdateDto() const { return m_updateDto; }
    const PriceGroups &groupedStockMeasurePriceList() const { return m_groups; }
    int stockPriceListCount() const { return int(m_list.size()); }
    bool stockPriceIsUpdate() const { return m_updateDto.has_value(); }
    QVariantList groups() const;
    StockPriceEditor *editor() { return &m_editor; }

    // The company is left: the stock's prices and the form's draft go.
    void forgetCompanyData();
    QCoro::Task<> initStore();
    QCoro::Task<> getStockPriceList();
    QCoro::Task<> openForm(std::optional<std::string> priceId = std::nullopt);
    QCoro::Task<> addStockPrice();
    QCoro::Task<> saveStockPrice();
    QCoro::Task<> setPriceAsDefault(std::optional<std::string> id);
    QCoro::Task<> deleteStockPrice(std::optional<std::string> id);

    // The pages' actions, started without waiting; failures are shown.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void openAddForm();
    // Closes the options sheet, waits a moment, then opens the form on that price.
    Q_INVOKABLE void openEditForm(const QString &id);
    Q_INVOKABLE void confirmDelete(const QString &id);
    // Closes the options sheet, then makes the price the default.
    Q_INVOKABLE void makeDefault(const QString &id);
    Q_INVOKABLE void submit();

signals:
    void listChanged();
    void updateDtoChanged();

private:
    // After a write the backend took: the page left and the list read again.
    QCoro::Task<> finishPriceSave(FormSaveGate::Hold saving, ActionPage page,
                                  const char *successKey);
    void setList(QList<api::StockPriceDto> list);
    QCoro::Task<> reloadAfterChange();
    QCoro::Task<> editAfterPause(std::string id);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    DefinitionStore &m_definitions;
    StockViewModel &m_stocks;
    const StockStore &m_store;
    QList<api::StockPriceDto> m_list;
    PriceGroups m_groups;
    api::StockPriceCreateDtoBuilder m_builder;
    std::optional<api::StockPriceDto> m_updateDto;
    StockPriceEditor m_editor;
    FormSaveGate m_saving;
    ActionGate m_rowAction;
};

} // namespace brantel
