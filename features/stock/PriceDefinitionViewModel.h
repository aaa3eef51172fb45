#pragma once

#include "api/records/act/ActDto.h"
#include "api/records/stock/StockPriceListCreateDto.h"
#include "api/records/stock/StockPriceListDto.h"
#include "api/records/stock/StockPriceListUpdateDto.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QDateTime>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;
class ModalStack;
class Navigator;
class QuickActViewModel;
class StockStore;

// Plain copies between the wire records of a definition and the form's builders.
api::StockPriceListCreateDtoBuilder
stockPriceListToCreateBuilder(const api::StockPriceListDto &from);
api::StockPriceListUpdateDtoBuilder
stockPriceListToUpdateBuilder(const api::StockPriceListDto &from);
api::StockPriceListUpdateDtoBuilder
stockPriceListCreateToUpdateBuilder(api::StockPriceListCreateDtoBuilder &from);

// The company's price definitions (named stock price lists for all acts or chosen ones, with
// optional dates): the paged list, the definition the two-step form edits with its acts, and
// its create, update and delete. The form's first step saves the definition, so its items step
// always works on a saved one.
class StockPriceDefinitionsViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int totalStockPriceDefinitions READ totalStockPriceDefinitions NOTIFY listChanged)
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectedChanged)
    Q_PROPERTY(QVariantList actRows READ actRows NOTIFY actListChanged)
    // The form's first step.
    Q_PROPERTY(QString formName READ formName NOTIFY formChanged)
    Q_PROPERTY(QString startDateText READ startDateText NOTIFY formChanged)
    Q_PROPERTY(QString endDateText READ endDateText NOTIFY formChanged)
    Q_PROPERTY(QString formDateLine READ formDateLine NOTIFY formChanged)
    Q_PROPERTY(QDateTime startLatest READ startLatest NOTIFY formChanged)
    Q_PROPERTY(QDateTime endEarliest READ endEarliest NOTIFY formChanged)
    // The definition whose acts the act list sheet shows.
    Q_PROPERTY(QVariantMap shownDefinition READ shownDefinition NOTIFY shownDefinitionChanged)
    // The act selection sheet.
    Q_PROPERTY(brantel::RecordListModel *pickerRows READ pickerRows CONSTANT)
    Q_PROPERTY(int pickerSelectedCount READ pickerSelectedCount NOTIFY pickerChanged)
    Q_PROPERTY(int pickerTotal READ pickerTotal NOTIFY pickerChanged)
    Q_PROPERTY(QString pickerSearchText READ pickerSearchText NOTIFY pickerChanged)
public:
    StockPriceDefinitionsViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                   Navigator &navigator, const CompanyStore &companies,
                                   StockStore &stocks, QuickActViewModel &quickActs,
                                   QObject *parent = nullptr);

    const QList<api::StockPriceListDto> &stockPriceDefinitions() const { return m_definitions; }
    int totalStockPriceDefinitions() const { return m_total; }
    const std::optional<api::StockPriceListDto> &selectedStockPriceDefinition() const
    {
        return m_selected;
    }
    const QList<api::ActDto> &actList() const { return m_actList; }
    bool isUpdateMode() const { return m_selected.has_value(); }
    api::StockPriceListCreateDtoBuilder &stockPriceListBuilder() { return m_builder; }

    void setStockPriceDefinitions(QList<api::StockPriceListDto> list);
    void setTotalStockPriceDefinitions(int total);
    void setSelectedStockPriceDefinition(std::optional<api::StockPriceListDto> definition);
    void setActList(QList<api::ActDto> acts);

    // The company is left: its definitions, their count, the picks and the form's draft go.
    void forgetCompanyData();
    QCoro::Task<> initStore();
    QCoro::Task<> openForm(std::optional<api::StockPriceListDto> stockPriceDefinition
                           = std::nullopt);
    QCoro::Task<> getStockPriceDefinitions(bool loadMore = false);
    QCoro::Task<> getStockPriceListActs(QList<std::string> ids);
    QCoro::Task<> deleteStockPriceDefinition(std::optional<std::string> id);
    QCoro::Task<> addActToStockPrice(api::StockPriceListUpdateDtoBuilder builder);
    // True when the form moves on: its definition is saved, and the form is still the one it
    // was sent from.
    QCoro::Task<bool> submit();
    // The first step's writes, sent from `opening`: a form opened since holds another
    // definition, which the answer leaves alone.
    QCoro::Task<> createStockPriceList(FormSaveGate::Opening opening);
    QCoro::Task<> updateStockPriceList(FormSaveGate::Opening opening);
    QCoro::Task<> getStockPriceDefinitionById(std::optional<std::string> id);
    QCoro::Task<> submitDefinition();

    // The list page.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void openNewForm();
    Q_INVOKABLE void openEditForm(const QString &id);
    // Asks first, then deletes the definition.
    Q_INVOKABLE void confirmDelete(const QString &id);
    Q_INVOKABLE void showActs(const QString &id);

    // The first step; `resolve` hears whether the form may move on.
    Q_INVOKABLE void setName(const QString &name);
    Q_INVOKABLE void pickStartDate(const QDateTime &day);
    Q_INVOKABLE void pickEndDate(const QDateTime &day);
    Q_INVOKABLE void clearStartDate();
    Q_INVOKABLE void clearEndDate();
    Q_INVOKABLE void removeAct(const QString &id);
    Q_INVOKABLE void submitStep(const QJSValue &resolve);
    // The completion of the second step.
    Q_INVOKABLE void complete();
    Q_INVOKABLE void returnHome();

    // The act selection sheet, for the form's acts or for the definition the act list shows.
    Q_INVOKABLE void openFormActPicker();
    Q_INVOKABLE void openDefinitionActPicker();
    Q_INVOKABLE void togglePickedAct(const QString &id);
    Q_INVOKABLE void confirmPickedActs();
    Q_INVOKABLE void pickerSearch(const QString &text);
    Q_INVOKABLE void pickerClear();
    Q_INVOKABLE void pickerLoadMore();
    Q_INVOKABLE void pickerAddAct();

    QString formName();
    QString startDateText();
    QString endDateText();
    QString formDateLine();
    QDateTime startLatest();
    QDateTime endEarliest() const;
    QVariantList actRows() const;
    QVariantMap shownDefinition() const;
    RecordListModel *rows() { return &m_rows; }
    RecordListModel *pickerRows() { return &m_pickerRows; }
    int pickerSelectedCount() const { return int(m_picked.size()); }
    int pickerTotal() const;
    QString pickerSearchText() const;

    // Opens the act selection sheet after the first page of acts has loaded; the chosen acts
    // go to onChosen. Acts already chosen are shown but cannot be picked.
    QCoro::Task<> showActSelectionSheet(std::function<void(QList<api::ActDto>)> onChosen,
                                        QList<api::ActDto> chosen,
                                        std::optional<api::StockPriceListDto> definition);

signals:
    void listChanged();
    void selectedChanged();
    void actListChanged();
    void formChanged();
    void shownDefinitionChanged();
    void pickerChanged();

private:
    // The list and then the acts of a definition, read after its acts were written; the acts
    // only while its act list is the one `shown`.
    QCoro::Task<> reloadWithActs(QList<std::string> ids, FormSaveGate::Opening shown);
    const api::StockPriceListDto *definitionById(const QString &id) const;
    QCoro::Task<> loadActs(QList<std::string> ids);
    // The list, and the saved definition into the form while `opening` still is the form.
    QCoro::Task<> reloadAfterSave(std::optional<std::string> id, FormSaveGate::Opening opening);
    QCoro::Task<> showActsOf(api::StockPriceListDto definition);
    bool isAlreadyChosen(const api::ActDto &act) const;
    void showPickerRows();
    void formWasChanged();

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    StockStore &m_stocks;
    QuickActViewModel &m_quickActs;
    QList<api::StockPriceListDto> m_definitions;
    int m_total = 0;
    std::optional<api::StockPriceListDto> m_selected;
    QList<api::ActDto> m_actList;
    api::StockPriceListCreateDtoBuilder m_builder;
    PaginationHelper<api::StockPriceListDto> m_paging;
    ListPager m_pager;
    RecordListModel m_rows;
    std::optional<api::StockPriceListDto> m_shown;
    // The act selection sheet shown now.
    std::function<void(QList<api::ActDto>)> m_onChosen;
    // The form's two saves, renewed with each opening of the form.
    FormSaveGate m_saving;
    FormSaveGate m_completing;
    // The act add of a definition's act list, renewed with each act list shown.
    FormSaveGate m_actSaving;
    ActionGate m_rowAction;
    QList<api::ActDto> m_alreadyChosen;
    std::optional<api::StockPriceListDto> m_pickerDefinition;
    QList<api::ActDto> m_picked;
    RecordListModel m_pickerRows;
};

} // namespace brantel
