#pragma once

#include "api/records/finance/BankAccountCreateDto.h"
#include "api/records/finance/BankAccountDto.h"
#include "api/records/finance/BankBranchCreateDto.h"
#include "api/records/finance/BankBranchDto.h"
#include "api/records/finance/BankCreateDto.h"
#include "api/records/finance/BankDto.h"
#include "api/serialization/List.h"
#include "forms/finance/BankAccountForm.h"
#include "forms/finance/BankBranchForm.h"
#include "forms/finance/BankForm.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class BankStore;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;
class QuickBankViewModel;

// The quick bank-account, branch and bank sheets, stacked over another form: each makes its
// record on the spot, closes only itself and fills the sheet below it (a new bank into the
// branch sheet, a new branch into the bank-account sheet). The pickers offer the active banks
// and branches whatever the definition lists show. A failed save is shown, the sheet stays open
// as typed and nothing is reloaded. A branch made over the bank-account form page goes into
// that form, the one below the sheet; an account made over a form's account field goes to that
// form alone, also when the list read after the save fails (the list then keeps the account as
// posted until the next read).
class QuickBankSheetsViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::BankForm *bankForm READ bankForm CONSTANT)
    Q_PROPERTY(brantel::forms::BankBranchForm *bankBranchForm READ bankBranchForm CONSTANT)
    Q_PROPERTY(brantel::forms::BankAccountForm *bankAccountForm READ bankAccountForm CONSTANT)
    Q_PROPERTY(QString branchText READ branchText NOTIFY branchTextChanged)
    Q_PROPERTY(QString bankText READ bankText NOTIFY bankTextChanged)
    Q_PROPERTY(QVariantList branchChoices READ branchChoices NOTIFY bankBranchListChanged)
    Q_PROPERTY(QVariantList bankChoices READ bankChoices NOTIFY bankListChanged)
public:
    QuickBankSheetsViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                             const CompanyStore &companies, const AppSettingsStore &settings,
                             BankStore &banks, QuickBankViewModel &picker,
                             const DefinitionStore &definitions, QObject *parent = nullptr);

    const api::List<api::BankDto> &bankList() const { return m_banks; }
    const api::List<api::BankBranchDto> &bankBranchList() const { return m_branches; }
    api::BankCreateDtoBuilder &bankBuilder() { return m_bankBuilder; }
    api::BankBranchCreateDtoBuilder &bankBranchBuilder() { return m_branchBuilder; }
    api::BankAccountCreateDtoBuilder &bankAccountBuilder() { return m_accountBuilder; }
    const std::optional<api::BankAccountDto> &createdBankAccount() const { return m_created; }
    forms::BankForm *bankForm() { return &m_bankForm; }
    forms::BankBranchForm *bankBranchForm() { return &m_branchForm; }
    forms::BankAccountForm *bankAccountForm() { return &m_accountForm; }
    // The branch picked in the bank-account sheet ("<bank> <branch>"), and the bank picked in
    // the branch sheet.
    const QString &branchText() const { return m_branchText; }
    const QString &bankText() const { return m_bankText; }

    // The active banks and branches of the company; the branch load shows its failure.
    QCoro::Task<> getBankList();
    QCoro::Task<> getBankBranchList();

    // The account sheet for no form in particular (the payee IBAN picker's).
    Q_INVOKABLE void openQuickBankAccountSheet();
    // The account sheet over a form's account field: the account its save makes is told to
    // that form alone (accountMade). A sheet cancelled tells nobody.
    Q_INVOKABLE void openQuickBankAccountSheetFor(QObject *opener);
    QCoro::Task<> saveQuickBankAccount();
    Q_INVOKABLE void openQuickBankBranchSheet();
    // The branch sheet over another bank-account form, which takes the branch made.
    Q_INVOKABLE void openQuickBankBranchSheetFor(brantel::forms::BankAccountForm *accountForm);
    QCoro::Task<> saveQuickBankBranch();
    Q_INVOKABLE void openQuickBankSheet();
    QCoro::Task<> saveQuickBank();

    // The sheets' choices, each {id, text}: the branches ("<bank> <branch>"), the banks.
    QVariantList branchChoices() const;
    QVariantList bankChoices() const;
    // The pickers of the sheets.
    Q_INVOKABLE void selectBranch(const QString &branchId);
    Q_INVOKABLE void selectBank(const QString &bankId);
    // The sheets' saves: with what the sheet needs filled in, the save; else a hint.
    Q_INVOKABLE void submitBankAccount();
    Q_INVOKABLE void submitBankBranch();
    Q_INVOKABLE void submitBank();

    // The company is left: its banks and branches, the drafts and the account made go.
    void forgetCompanyData();

signals:
    void bankListChanged();
    void bankBranchListChanged();
    void createdBankAccountChanged();
    // The account the sheet `opener` opened has made; a form takes it only when it is `opener`.
    void accountMade(QObject *opener, const QString &accountId);
    void branchTextChanged();
    void bankTextChanged();

private:
    // After an add: the list read again and the new record picked from it, into the sheet below
    // while it is the one the record was made for.
    QCoro::Task<> pickCreatedBankAccount(std::optional<std::string> id, api::BankAccountDto made,
                                         QPointer<QObject> opener);
    QCoro::Task<> pickCreatedBranch(std::optional<std::string> id,
                                    QPointer<forms::BankAccountForm> target,
                                    FormSaveGate::Opening accountSheet);
    QCoro::Task<> pickCreatedBank(std::optional<std::string> id, FormSaveGate::Opening branchSheet);
    void setBranch(const std::optional<api::BankBranchDto> &branch);
    void setBank(const std::optional<api::BankDto> &bank);
    bool refuseIncomplete(bool complete);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    const CompanyStore &m_companies;
    const AppSettingsStore &m_settings;
    BankStore &m_store;
    QuickBankViewModel &m_picker;
    const DefinitionStore &m_definitions;
    api::List<api::BankDto> m_banks;
    api::List<api::BankBranchDto> m_branches;
    api::BankCreateDtoBuilder m_bankBuilder;
    api::BankBranchCreateDtoBuilder m_branchBuilder;
    api::BankAccountCreateDtoBuilder m_accountBuilder;
    std::optional<api::BankAccountDto> m_created;
    forms::BankForm m_bankForm;
    FormSaveGate m_savingBank;
    forms::BankBranchForm m_branchForm;
    FormSaveGate m_savingBranch;
    forms::BankAccountForm m_accountForm;
    FormSaveGate m_savingAccount;
    QString m_branchText;
    QString m_bankText;
    // The form below the branch sheet; none while that is this view model's own sheet.
    QPointer<forms::BankAccountForm> m_branchTarget;
    // The form below the account sheet; none while it was opened for no form.
    QPointer<QObject> m_accountOpener;
};

} // namespace brantel
