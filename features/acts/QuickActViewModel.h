#pragma once

#include "api/records/act/ActCreateDto.h"
#include "api/records/act/ActDto.h"
#include "api/records/act/ActTypes.h"
#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/CityModelWithDistricts.h"
#include "api/records/framework/ContactInfoBaseDto.h"
#include "features/acts/ActBalances.h"
#include "features/acts/LookupFill.h"
#include "forms/act/ActForm.h"
#include "shell/FormSaveGate.h"
#include "ui_kit/forms/FormHelper.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/modals/ModalRoute.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace brantel {

class ActStore;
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
    // The quick act form, and its page's fields, whose required rules the save checks.
    Q_PROPERTY(brantel::forms::ActForm *form READ form CONSTANT)
    Q_PROPERTY(brantel::FormHelper *fields READ fields CONSTANT)
    // The contact's and the address's texts and the picked place (the form edits the act's own).
    Q_PROPERTY(QString districtOther READ districtOther WRITE setDistrictOther NOTIFY formChanged)
    Q_PROPERTY(QString street READ street WRITE setStreet NOTIFY formChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY formChanged)
    Q_PROPERTY(QString mainCellPhone READ mainCellPhone WRITE setMainCellPhone NOTIFY formChanged)
    Q_PROPERTY(QVariant countryId READ countryId NOTIFY formChanged)
    Q_PROPERTY(QVariant cityId READ cityId NOTIFY formChanged)
    Q_PROPERTY(bool editable READ editable NOTIFY formChanged)
    Q_PROPERTY(QVariantList currencies READ currencies NOTIFY formChanged)
    Q_PROPERTY(QVariantList countries READ countries NOTIFY formChanged)
    Q_PROPERTY(QVariantList cities READ cities NOTIFY formChanged)
    Q_PROPERTY(QVariantList scenarios READ scenarios NOTIFY formChanged)
public:
    using OnSelect = std::function<void(api::ActDto act)>;

    QuickActViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                      Navigator &navigator, const CompanyStore &companies,
                      const AppSettingsStore &settings, DefinitionStore &definitions,
                      ActStore &acts, QObject *parent = nullptr);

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
    // The next page of the acts shown: of their search and types, through the list's one gate.
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void choose(const QString &actId);
    Q_INVOKABLE bool canAdd() const { return true; }
    Q_INVOKABLE void add();

    // The quick act form: fresh builders with the defaults, then its page.
    QCoro::Task<> openForm(std::optional<api::ActTypes> type = std::nullopt);
    QCoro::Task<> quickActDuplicateCheck(std::optional<QString> number);
    // One save at a time. A number the form has not checked is checked first, as leaving its
    // field does, and the required rules then run on what the check left.
    QCoro::Task<> addAct();
    forms::ActForm *form() { return &m_form; }
    FormHelper *fields() { return &m_fields; }
    QString districtOther();
    void setDistrictOther(const QString &text);
    QString street();
    void setStreet(const QString &text);
    QString email();
    void setEmail(const QString &text);
    QString mainCellPhone();
    void setMainCellPhone(const QString &text);
    QVariant countryId();
    QVariant cityId();
    bool editable() const { return m_editable; }
    QVariantList currencies() const;
    QVariantList countries() const;
    QVariantList cities() const;
    QVariantList scenarios() const;

    int taxNumberLength();
    bool isAbroad();
    Q_INVOKABLE void checkTaxNumber(const QString &number);
    Q_INVOKABLE void checkTypedTaxNumber();
    // The tax-number field is left: its number is checked unless it was already.
    Q_INVOKABLE void leaveTaxNumber();
    Q_INVOKABLE void clearTaxNumber();
    Q_INVOKABLE void pickCountry(const QVariant &id);
    Q_INVOKABLE void pickCity(const QVariant &id);
    Q_INVOKABLE void pickCurrency(const QVariant &id);
    Q_INVOKABLE void pickType(const QVariant &value);
    Q_INVOKABLE void pickScenario(const QVariant &value);
    Q_INVOKABLE void save();

    // The company is left: the picker's acts, the form waiting for a pick, the open picker and
    // the new act's draft go.
    void forgetCompanyData();

signals:
    void searchTextChanged();
    void listChanged();
    void formChanged();

private:
    // Whether a check begun on that opening for that number still answers for the form.
    bool checkStands(const FormSaveGate::Opening &opening,
                     const std::optional<std::string> &checked);
    void showRows();
    // Shows the builders in the form (the names are the contact's); the form's edits go back
    // into the act, its names only for an 11-digit number and always into the contact.
    void showBuilder();
    enum class Edited { Other, Name, Surname };
    void takeFormEdit(Edited edited);
    QCoro::Task<> loadFormDefinitions();
    void clearTaxPayerData();
    // The values a look-up fills, as the form holds them, and back.
    LookupValues lookupValues();
    void showLookupValues(const LookupValues &values);
    // Asks whether to take the act that already has the checked number instead.
    void offerExistingAct(const api::ActDto &existing, LookupFill::Check check);
    void fillFromTaxPayer(const LookupFill::Check &check);
    // Whether the save may go on with the number the form holds: true for a number checked,
    // also one the save checks now and that check leaves in the form.
    QCoro::Task<bool> checkedForSave();
    void applyScenarioRules();
    QCoro::Task<> chooseCountry(std::int64_t countryId);
    void chooseCity(const api::CityModelWithDistricts &city);
    QCoro::Task<> adoptExistingAct(QString number);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    // The picker's sheet, which a choice closes.
    QPointer<ModalRoute> m_sheet;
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
    ListPager m_pager;
    FormSaveGate m_saving;
    QString m_searchText;
    RecordListModel m_rows;
    // The sheet shown now.
    OnSelect m_onSelect;
    std::vector<api::ActTypes> m_types;
    bool m_includeLocked = true;
    std::optional<api::ActTypes> m_newActType;
    ActStore &m_acts;
    forms::ActForm m_form;
    FormHelper m_fields;
    bool m_showingBuilder = false;
    bool m_editable = false;
    std::optional<std::string> m_savedNumber;
    // What the tax number's look-ups put in, which the next one may clear.
    LookupFill m_fill;
};

// The entry point that other features' forms pick their act through.
QCoro::Task<> openQuickActPicker(QuickActViewModel::OnSelect onSelect,
                                 std::vector<api::ActTypes> types, bool includeLocked = true,
                                 std::optional<api::ActTypes> newActType = std::nullopt,
                                 std::optional<QString> searchText = std::nullopt);

} // namespace brantel
