#pragma once

#include "api/records/finance/BankAccountDto.h"
#include "api/records/finance/BankAccountTypes.h"
#include "api/records/finance/BankBranchDto.h"
#include "api/records/finance/BankDto.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/lists/RecordRows.h"
#include "ui_kit/modals/MenuEntry.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class BankStore;
class MessageStore;

// A bank's or a branch's row sheet: "branches" (banks only), then "edit" and the active/passive
// toggle, the last two only for a record the backend has given an id.
std::vector<MenuEntry> bankRowMenuEntries(const std::optional<std::string> &id,
                                          const std::optional<bool> &disabled, bool withBranches);

// What a row shows: id, name, disabled, menu.
QVariantMap bankRow(const api::BankDto &bank);
QVariantMap bankBranchRow(const api::BankBranchDto &branch);

// The label key of a bank account's type ("deposit", "draw", ...); empty without a type.
QString bankAccountTypeKey(const std::optional<api::BankAccountTypes> &type);

// What a bank account's row shows: id, title (bank, branch and currency names), subtitle (the
// first of its account number, IBAN and SWIFT code), typeKey, rem, currencyCode, disabled, menu
// ("edit" and the active/passive toggle for an account with an id, its movements, its turnover
// receipts).
QVariantMap bankAccountRow(const api::BankAccountDto &account);

// A branch as the bank-account forms offer it: {id, text: "<bank> <branch>"}.
QVariantMap bankBranchChoice(const api::BankBranchDto &branch);

// The bank and branch pages' lists as the bank store holds them: each reload builds only the
// rows of records that are new or changed.
class BankLists final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *banks READ banks CONSTANT)
    Q_PROPERTY(brantel::RecordListModel *branches READ branches CONSTANT)
    Q_PROPERTY(brantel::RecordListModel *accounts READ accounts CONSTANT)
    Q_PROPERTY(bool accountShowDisabled READ accountShowDisabled NOTIFY showDisabledChanged)
    Q_PROPERTY(QString selectedBankName READ selectedBankName NOTIFY selectedBankChanged)
    Q_PROPERTY(bool bankShowDisabled READ bankShowDisabled NOTIFY showDisabledChanged)
    Q_PROPERTY(bool branchShowDisabled READ branchShowDisabled NOTIFY showDisabledChanged)
    Q_PROPERTY(QVariantList branchChoices READ branchChoices NOTIFY branchChoicesChanged)
public:
    BankLists(BankStore &banks, MessageStore &messages, QObject *parent = nullptr);

    RecordListModel *banks() { return &m_bankRows; }
    RecordListModel *branches() { return &m_branchRows; }
    RecordListModel *accounts() { return &m_accountRows; }
    bool accountShowDisabled() const;
    QString selectedBankName() const;
    bool bankShowDisabled() const;
    bool branchShowDisabled() const;

    // The pages' loads and the show-disabled buttons, which flip the flag and reload.
    Q_INVOKABLE void loadBanks();
    Q_INVOKABLE void loadBranches();
    Q_INVOKABLE void flipBankShowDisabled();
    Q_INVOKABLE void flipBranchShowDisabled();
    // The bank and branch pages' close: their lists go back to the active records.
    Q_INVOKABLE void bankPageClosed();
    Q_INVOKABLE void branchPageClosed();
    Q_INVOKABLE void loadAccounts();
    Q_INVOKABLE void flipAccountShowDisabled();
    // An account row's "account_transactions": its statement, through the hook.
    using OpenTransactions = std::function<void(const api::BankAccountDto &)>;
    void setOpenTransactions(OpenTransactions open) { m_openTransactions = std::move(open); }
    Q_INVOKABLE void openTransactions(const QString &accountId);
    // An account row's "turnover_receipt_path": its turnover receipts, through the hook.
    void setOpenTurnover(OpenTransactions open) { m_openTurnover = std::move(open); }
    Q_INVOKABLE void openTurnover(const QString &accountId);
    // The bank-account form's choices, each {id, text}: the store's branches (every bank's once
    // the form opened), the eleven account types in wire order.
    QVariantList branchChoices() const;
    Q_INVOKABLE QVariantList accountTypeChoices() const;

signals:
    void selectedBankChanged();
    void showDisabledChanged();
    void branchChoicesChanged();

private:
    void showBanks();
    void showBranches();
    void showAccounts();

    BankStore &m_store;
    MessageStore &m_messages;
    RecordListModel m_bankRows;
    RecordListModel m_branchRows;
    RecordRows<api::BankDto> m_bankCache;
    RecordRows<api::BankBranchDto> m_branchCache;
    RecordListModel m_accountRows;
    RecordRows<api::BankAccountDto> m_accountCache;
    OpenTransactions m_openTransactions;
    OpenTransactions m_openTurnover;
};

} // namespace brantel
