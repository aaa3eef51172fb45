#pragma once

#include "api/records/marketplace/CompanyMarketplaceCreateDto.h"
#include "api/records/marketplace/CompanyMarketplaceDto.h"
#include "api/records/marketplace/CompanyMarketplaceHepsiBuradaDto.h"
#include "api/records/marketplace/CompanyMarketplaceTrendyolDto.h"
#include "api/serialization/List.h"
#include "forms/marketplace/HepsiBuradaConfForm.h"
#include "forms/marketplace/MarketplaceConfForm.h"
#include "forms/marketplace/TrendyolConfForm.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/lists/RecordRows.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

namespace brantel {

class ActionModal;
class ActionPage;
class ApiClient;
class CompanyStore;
class HepsiBuradaConfService;
class MessageStore;
class ModalStack;
class Navigator;
class TrendyolConfService;

struct MarketplaceServices
{
    ApiClient &api;
    MessageStore &messages;
    ModalStack &modals;
    CompanyStore &companies;
    TrendyolConfService &trendyol;
    HepsiBuradaConfService &hepsiBurada;
    // The pages' roads (the settings entry, the connection list); none in a test of the state.
    Navigator *navigator = nullptr;
};

// The company's marketplace connections and the one being edited: the list with the count of
// orders not yet invoiced, the connection form for a new or a stored connection, a save that
// checks the credentials with the marketplace first, switching a connection on or off and
// deleting it. Lives for the process; every edit starts from resetConfForm.
class MarketplaceViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isTrendyolSelected READ isTrendyolSelected NOTIFY selectionChanged)
    Q_PROPERTY(bool isHepsiBuradaSelected READ isHepsiBuradaSelected NOTIFY selectionChanged)
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectedMarketplaceConfChanged)
    Q_PROPERTY(bool confShowDisabled READ confShowDisabled WRITE setConfShowDisabled NOTIFY
                   confShowDisabledChanged)
    Q_PROPERTY(int notInvoicedMarketplaceOrderCount READ notInvoicedMarketplaceOrderCount NOTIFY
                   notInvoicedMarketplaceOrderCountChanged)
    Q_PROPERTY(brantel::forms::MarketplaceConfForm *confForm READ confForm CONSTANT)
    Q_PROPERTY(brantel::forms::TrendyolConfForm *trendyolForm READ trendyolForm CONSTANT)
    Q_PROPERTY(brantel::forms::HepsiBuradaConfForm *hepsiBuradaForm READ hepsiBuradaForm CONSTANT)
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool noConnection READ noConnection NOTIFY noConnectionChanged)
    Q_PROPERTY(QVariantList eArchiveTemplates READ eArchiveTemplates NOTIFY templatesChanged)
    Q_PROPERTY(QVariantList eInvoiceTemplates READ eInvoiceTemplates NOTIFY templatesChanged)
    // The Trendyol supplier id as the box shows and types it: whole digits kept exact, beyond
    // what a JavaScript number holds.
    Q_PROPERTY(QString supplierIdText READ supplierIdText WRITE setSupplierIdText NOTIFY
                   supplierIdTextChanged)
public:
    explicit MarketplaceViewModel(MarketplaceServices services, QObject *parent = nullptr);

    bool isTrendyolSelected() const { return m_isTrendyolSelected; }
    bool isHepsiBuradaSelected() const { return m_isHepsiBuradaSelected; }
    // The marketplace the form edits; the other one's part is left out of a save.
    void selectMarketplace(api::MarketplaceTypes type);
    const std::optional<api::CompanyMarketplaceDto> &selectedMarketplaceConf() const
    {
        return m_selected;
    }
    bool isUpdateMode() const { return m_selected.has_value(); }
    bool confShowDisabled() const { return m_confShowDisabled; }
    void setConfShowDisabled(bool value);
    int notInvoicedMarketplaceOrderCount() const { return m_notInvoicedCount; }
    const api::List<api::CompanyMarketplaceDto> &companyMarketplaceList() const { return m_list; }
    forms::MarketplaceConfForm *confForm() { return &m_confForm; }
    forms::TrendyolConfForm *trendyolForm() { return &m_trendyolForm; }
    forms::HepsiBuradaConfForm *hepsiBuradaForm() { return &m_hepsiBuradaForm; }
    // The connection rows as the list page shows them, keyed by the connection's id.
    RecordListModel *rows() { return &m_rows; }
    // The form sheet opens as the first connection of a company that has none.
    bool noConnection() const { return m_noConnection; }
    // The company's document-number templates as the pickers offer them: id and text.
    QVariantList eArchiveTemplates() const;
    QVariantList eInvoiceTemplates() const;
    QString supplierIdText() const;
    // A text that is no whole number (empty, a lone minus sign) leaves no id.
    void setSupplierIdText(const QString &text);
    // Another company has become current: none of the last one's connections are kept.
    void forgetCompanyData();

    // The order list reloads its first page after a connection is updated or deleted; the
    // order view model hands its load in.
    void setOrdersReload(std::function<QCoro::Task<>()> reload)
    {
        m_ordersReload = std::move(reload);
    }

    QCoro::Task<> loadCompanyMarketplaces();
    QCoro::Task<> updateNotInvoicedCount(const api::List<api::CompanyMarketplaceDto> &list);
    QCoro::Task<> resetConfForm();
    QCoro::Task<> loadConfById(std::string id);
    QCoro::Task<> loadConfForm(std::optional<std::string> id = std::nullopt);
    void openConfFormSheet(bool resetForm = false);
    // The empty form; `noConnection` heads it as the company's first connection.
    QCoro::Task<> openConfForm(bool noConnection);
    // The settings entry: the orders page when the company has a connection, else the form
    // for its first one.
    QCoro::Task<> openMarketplace();
    // The connection list, read afresh before it opens.
    QCoro::Task<> openConfList();
    // The check, then the create or update; nothing while a save is under way. `form` is the
    // sheet saved from (none: the view model): a write still waiting when it has gone sends
    // nothing.
    QCoro::Task<> saveConf(const QObject *form = nullptr);
    // The check of the marketplace part of `body` with the marketplace.
    QCoro::Task<bool> verifyConfiguration(api::CompanyMarketplaceCreateDto body);
    QCoro::Task<> toggleActivePassiveForMarketplaceConf(std::string id,
                                                        const QObject *form = nullptr);
    QCoro::Task<> deleteConf(std::string id, const QObject *form = nullptr);

    // The pages' actions, started without waiting; failures are shown.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void openAddForm();
    Q_INVOKABLE void openEditForm(const QString &id);
    Q_INVOKABLE void chooseTrendyol() { selectMarketplace(api::MarketplaceTypes::Trendyol); }
    Q_INVOKABLE void chooseHepsiBurada() { selectMarketplace(api::MarketplaceTypes::HepsiBurada); }
    // A tap on either choice of the form's switch swaps the marketplace and empties the name
    // and the template choices; each marketplace's credentials keep what was typed into them.
    Q_INVOKABLE void switchMarketplace();
    Q_INVOKABLE void flipShowDisabled();
    // The connections page's end: the next opening hides the inactive ones. Nothing is loaded.
    Q_INVOKABLE void confPageEnded() { setConfShowDisabled(false); }
    Q_INVOKABLE void open() { start(openMarketplace()); }
    Q_INVOKABLE void openList() { start(openConfList()); }
    // Each names the sheet the user acts from: what waits for the period ends with it.
    // Asks first; a confirmed delete runs deleteConnection.
    Q_INVOKABLE void confirmDelete(const QString &id, QObject *form = nullptr);
    // Validates the form, then saves; a form that fails its rules says so and sends nothing.
    Q_INVOKABLE void submitConf(QObject *form = nullptr);
    Q_INVOKABLE void toggleActivePassive(const QString &id, QObject *form = nullptr);
    Q_INVOKABLE void deleteConnection(const QString &id, QObject *form = nullptr);

signals:
    void selectionChanged();
    void selectedMarketplaceConfChanged();
    void confShowDisabledChanged();
    void notInvoicedMarketplaceOrderCountChanged();
    void companyMarketplaceListChanged();
    // The connection form sheet is to open; the page layer shows it.
    void confFormSheetRequested(bool resetForm);
    void noConnectionChanged();
    void templatesChanged();
    void supplierIdTextChanged();

private:
    // The page on top now, for an opening that waits; none without a navigator.
    std::optional<ActionPage> pageOfNow() const;
    void start(QCoro::Task<> task);
    void showRows();
    // A toggle or delete the backend took: the connection's row reads its new state (none:
    // deleted) at once, whatever the reload after it brings; a disabled one leaves a list of
    // the active ones.
    void showConnectionWritten(const std::string &id, std::optional<bool> active);
    void setNoConnection(bool value);
    void setSelection(bool trendyol, bool hepsiBurada);
    void setSelected(std::optional<api::CompanyMarketplaceDto> connection);
    void setNotInvoicedCount(int count);
    // The create body from the forms, with the selected marketplace's part only.
    api::CompanyMarketplaceCreateDto formBody();
    void setFormsStatus(RecordForm::Status status, const QString &text = {});
    // The save itself, run once at a time by saveConf; `sheet` is the sheet it is sent from.
    QCoro::Task<> verifyAndSendConf(FormSaveGate::Hold saving, ActionModal sheet,
                                    const QObject *form);
    QCoro::Task<> createConf(FormSaveGate::Hold saving, ActionModal sheet,
                             api::CompanyMarketplaceCreateDto body);
    QCoro::Task<> updateConf(FormSaveGate::Hold saving, ActionModal sheet,
                             api::CompanyMarketplaceCreateDto body,
                             std::optional<std::string> connectionId);
    // Each template picker the form shows has a choice.
    bool templatesChosen() const;
    // The reads after a connection changed: the list, then the order list's first page; a
    // failure of either is shown as its own and leaves the change done.
    QCoro::Task<> refreshAfterChange();

    MarketplaceServices m_services;
    api::CompanyMarketplaceCreateDtoBuilder m_builder;
    api::CompanyMarketplaceTrendyolDtoBuilder m_trendyolConf;
    api::CompanyMarketplaceHepsiBuradaDtoBuilder m_hepsiBuradaConf;
    forms::MarketplaceConfForm m_confForm;
    forms::TrendyolConfForm m_trendyolForm;
    forms::HepsiBuradaConfForm m_hepsiBuradaForm;
    bool m_isTrendyolSelected = true;
    bool m_isHepsiBuradaSelected = false;
    std::optional<api::CompanyMarketplaceDto> m_selected;
    int m_notInvoicedCount = 0;
    bool m_confShowDisabled = false;
    api::List<api::CompanyMarketplaceDto> m_list;
    std::function<QCoro::Task<>()> m_ordersReload;
    RecordListModel m_rows;
    RecordRows<api::CompanyMarketplaceDto> m_rowCache;
    bool m_noConnection = false;
    // One request per tap of one opening of the form while it runs.
    FormSaveGate m_saving;
    ActionGate m_toggling;
    ActionGate m_deleting;
};

} // namespace brantel
