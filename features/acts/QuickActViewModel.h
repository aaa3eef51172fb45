#pragma once

#include "api/records/act/ActCreateDto.h"
#include "api/records/act/ActDto.h"
#include "api/records/act/ActTypes.h"
#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/ContactInfoBaseDto.h"
#include "features/acts/ActBalances.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;
class Navigator;

// The chips of an act in the quick picker: one for each balance with something left, "1500.0
// TRY need_payment" or "250.5 TRY debt".
QVariantList actSearchChips(const ActBalanceSummary &row);

// The quick act picker that document forms choose their act with, shared by every caller:
// the paged, searched acts with their balances, and the sheet's choice handed to its caller.
class QuickActViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(int actListLength READ actListLength NOTIFY listChanged)
public:
    using OnSelect = std::function<void(api::ActDto act)>;

    QuickActViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                      Navigator &navigator, const CompanyStore &companies,
                      const AppSettingsStore &settings, DefinitionStore &definitions,
                      QObject *parent = nullptr);

    api::ActCreateDtoBuilder &actBuilder() { return m_actBuilder; }
    api::AddressBaseDtoBuilder &addressBuilder() { return m_addressBuilder; }
    api::ContactInfoBaseDtoBuilder &contactBuilder() { return m_contactBuilder; }
    const std::optional<QString> &savedAct() const { return m_savedAct; }
    const std::optional<QString> &lastSearchKey() const { return m_lastSearchKey; }
    const QList<ActBalanceSummary> &actQueryBalanceList() const { return m_rowsList; }
    int actListLength() const { return m_actListLength; }
    const QList<api::ActDto> &actList() const { return m_actList; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    RecordListModel *rows() { return &m_rows; }

    QCoro::Task<>
    getActQueryBalanceList(std::optional<QString> searchText = std::nullopt, bool loadMore = false,
                           std::optional<std::vector<api::ActTypes>> types = std::nullopt);
    // Loads the first page, then shows the sheet; the choice goes to onSelect only.
    QCoro::Task<> openPicker(OnSelect onSelect, std::vector<api::ActTypes> types,
                             bool includeLocked = true,
                             std::optional<api::ActTypes> newActType = std::nullopt,
                             std::optional<QString> searchText = std::nullopt);

    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void choose(const QString &actId);
    Q_INVOKABLE bool canAdd() const { return bool(m_openForm); }
    Q_INVOKABLE void add();

    // The quick act form, when its feature part is there, opens through this.
    void setOpenForm(std::function<void(std::optional<api::ActTypes>)> open)
    {
        m_openForm = std::move(open);
    }

signals:
    void searchTextChanged();
    void listChanged();

private:
    void showRows();

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    const AppSettingsStore &m_settings;
    DefinitionStore &m_definitions;
    api::ActCreateDtoBuilder m_actBuilder;
    api::AddressBaseDtoBuilder m_addressBuilder;
    api::ContactInfoBaseDtoBuilder m_contactBuilder;
    std::optional<QString> m_savedAct;
    std::optional<QString> m_lastSearchKey;
    QList<ActBalanceSummary> m_rowsList;
    int m_actListLength = 0;
    QList<api::ActDto> m_actList;
    PaginationHelper<api::ActDto> m_pagination;
    QString m_searchText;
    RecordListModel m_rows;
    // The sheet shown now.
    OnSelect m_onSelect;
    std::vector<api::ActTypes> m_types;
    bool m_includeLocked = true;
    std::optional<api::ActTypes> m_newActType;
    std::function<void(std::optional<api::ActTypes>)> m_openForm;
};

// The entry point that other features' forms pick their act through.
QCoro::Task<> openQuickActPicker(QuickActViewModel::OnSelect onSelect,
                                 std::vector<api::ActTypes> types, bool includeLocked = true,
                                 std::optional<api::ActTypes> newActType = std::nullopt,
                                 std::optional<QString> searchText = std::nullopt);

} // namespace brantel
