#pragma once

#include "api/records/stock/StockCreateDto.h"
#include "api/records/stock/StockDto.h"
#include "features/stock/StockFormEditor.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"

#include <QJSValue>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;
class Navigator;
class StockStore;
class StockViewModel;

// The quick stock sheet and form of the item pickers: a stock made on the fly with a short
// form, stock tracking switched on for a picked stock, and the sheet's search over the stock
// store's list.
class QuickStockViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::StockFormEditor *editor READ editor CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool sheetIsSale READ sheetIsSale NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetMarksUnavailable READ sheetMarksUnavailable NOTIFY sheetChanged)
public:
    using OnSelect = std::function<void(api::StockDto)>;

    QuickStockViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                        Navigator &navigator, const CompanyStore &companies,
                        DefinitionStore &definitions, const AppSettingsStore &settings,
                        StockStore &stocks, StockViewModel &stockForms, QObject *parent = nullptr);

    api::StockCreateDtoBuilder &stockBuilder() { return m_builder; }
    StockFormEditor *editor() { return &m_editor; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    bool sheetIsSale() const { return m_isSale; }
    bool sheetMarksUnavailable() const { return m_markUnavailable; }

    // The company is left: the draft and the form waiting for the new stock go.
    void forgetCompanyData();
    QCoro::Task<> initStore();
    QCoro::Task<> openForm();
    QCoro::Task<> saveQuickStock();
    QCoro::Task<> updateStockTracking(api::StockDto stock);

    // Loads the first page and the price types together, then opens the sheet and returns;
    // a failed load opens nothing and passes the failure on.
    QCoro::Task<> showQuickStockSheet(OnSelect onSelect, bool isSale = true,
                                      bool markUnavailable = false);
    Q_INVOKABLE void showSheet(const QJSValue &onSelect, bool isSale = true,
                               bool markUnavailable = false);

    // The sheet's actions.
    Q_INVOKABLE void sheetOpened();
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void openAddForm();
    // Closes the sheet, then hands the stock to the picker's caller.
    Q_INVOKABLE void pick(const QString &id);
    // The sheet is gone: the next stock list shown anywhere starts unfiltered.
    Q_INVOKABLE void sheetClosed();
    Q_INVOKABLE void submitForm();

signals:
    void searchTextChanged();
    void sheetChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    DefinitionStore &m_definitions;
    const AppSettingsStore &m_settings;
    StockStore &m_stocks;
    StockViewModel &m_stockForms;
    api::StockCreateDtoBuilder m_builder;
    StockFormEditor m_editor;
    QString m_searchText;
    bool m_isSale = true;
    bool m_markUnavailable = false;
    OnSelect m_onSelect;
    FormSaveGate m_saving;
};

} // namespace brantel
