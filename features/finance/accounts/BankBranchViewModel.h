#pragma once

#include "api/records/finance/BankBranchCreateDto.h"
#include "api/records/finance/BankBranchDto.h"
#include "api/records/finance/BankDto.h"
#include "forms/finance/BankBranchForm.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class BankStore;
class CompanyStore;
class MessageStore;
class ModalStack;
class Navigator;

// The branches of the bank chosen in the bank list: the branch list opened for that bank, a new
// or an edited branch in the branch form, a listed branch made passive or active again. The
// list is the bank store's, reloaded after each change.
class BankBranchViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool bankBranchIsUpdate READ bankBranchIsUpdate NOTIFY updateBankBranchChanged)
    Q_PROPERTY(brantel::forms::BankBranchForm *form READ form CONSTANT)
public:
    BankBranchViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                        Navigator &navigator, const CompanyStore &companies, BankStore &banks,
                        QObject *parent = nullptr);

    api::BankBranchCreateDtoBuilder &bankBranchBuilder() { return m_builder; }
    const std::optional<api::BankBranchDto> &updateBankBranch() const { return m_updateBranch; }
    bool bankBranchIsUpdate() const { return m_updateBranch.has_value(); }
    forms::BankBranchForm *form() { return &m_form; }

    void openBankBranchList(const api::BankDto &bank);
    // A new branch belongs to the bank selected in the store when it is saved.
    void openFormForBankBranch(const std::optional<api::BankDto> &bank,
                               std::optional<std::string> branchId = std::nullopt);
    QCoro::Task<> addBankBranch();
    QCoro::Task<> saveBankBranch();
    QCoro::Task<> toggleActivePassiveForBankBranch(std::string branchId);

    // The pages' actions, started without waiting; failures are shown.
    // Closes the bank row's options sheet, then opens that bank's branches.
    Q_INVOKABLE void openBranchesOf(const QString &bankId);
    Q_INVOKABLE void openAddForm();
    // Closes the row's options sheet, then opens the form on that branch.
    Q_INVOKABLE void openEditForm(const QString &branchId);
    Q_INVOKABLE void submitForBankBranch();
    Q_INVOKABLE void toggleActivePassive(const QString &branchId);

    // The company is left: the branch edited and the draft go.
    void forgetCompanyData();

signals:
    void updateBankBranchChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    BankStore &m_banks;
    api::BankBranchCreateDtoBuilder m_builder;
    std::optional<api::BankBranchDto> m_updateBranch;
    forms::BankBranchForm m_form;
    FormSaveGate m_saving;
    ActionGate m_toggling;
};

} // namespace brantel
