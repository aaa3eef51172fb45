/*
 * Turns the store's banks, branches and bank accounts into display rows and keeps them in step
 * with it. Control goes one way: a load or a flipped flag goes to the store, the store's change
 * signal comes back to one of the show methods, and that rebuilds the rows through a row builder.
 * The flags and records stay in the store; what is held here is the rows and their caches.
 */
#include "features/finance/BankLists.h"

#include "features/finance/AccountRows.h"
#include "features/finance/BankStore.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "ui_kit/Icons.h"

namespace brantel {

// Builds the sheet in display order. A record without an id gets at most "branches", since edit
// and toggle need a record to address. For example, id "7", disabled true and withBranches true
// give branches, edit and a toggle labelled set_enabled.
std::vector<MenuEntry> bankRowMenuEntries(const std::optional<std::string> &id,
                                          const std::optional<bool> &disabled, bool withBranches)
{
    std::vector<MenuEntry> entries;
    if (withBranches)
        entries.push_back(
            {QStringLiteral("branches"), QStringLiteral("branches"), icons::glyph("call_split")});
    if (!id)
        return entries;
    entries.push_back({QStringLiteral("edit"), QStringLiteral("edit"), icons::glyph("edit")});
    // An absent mark counts as active. The toggle's label and icon name the change it makes, not
    // the present state.
    const bool isDisabled = disabled.value_or(false);
    entries.push_back({QStringLiteral("toggle"),
                       isDisabled ? QStringLiteral("set_enabled") : QStringLiteral("set_disabled"),
                       isDisabled ? icons::glyph("visibility") : icons::glyph("visibility_off")});
    return entries;
}

namespace {

// Serves any record with id, name and disabled. Missing values become "" or false in the row, but
// the menu gets the optionals themselves, so it can still tell a missing id from an empty one.
template<class Record> QVariantMap rowOf(const Record &record, bool withBranches)
{
    return {
        {QStringLiteral("id"), QString::fromStdString(record.id().value_or(""))},
        {QStringLiteral("name"), QString::fromStdString(record.name().value_or(""))},
        {QStringLiteral("disabled"), record.disabled().value_or(false)},
        {QStringLiteral("menu"),
         menuVariant(bankRowMenuEntries(record.id(), record.disabled(), withBranches))},
    };
}

} // namespace

QVariantMap bankRow(const api::BankDto &bank)
{
    return rowOf(bank, true);
}

QVariantMap bankBranchRow(const api::BankBranchDto &branch)
{
    return rowOf(branch, false);
}

// The editable argument is left at its default of false, so an account's sheet here has no "edit"
// entry, while the toggle still appears for an account with an id.
QVariantMap bankAccountRow(const api::BankAccountDto &account)
{
    return finance::accountRowOf(account,
                                 QString::fromStdString(account.generatedName().value_or("")));
}

BankLists::BankLists(BankStore &banks, MessageStore &messages, QObject *parent)
    : QObject(parent)
    , m_store(banks)
    , m_messages(messages)
{
    connect(&m_store, &BankStore::bankListChanged, this, &BankLists::showBanks);
    connect(&m_store, &BankStore::bankBranchListChanged, this, &BankLists::showBranches);
    connect(&m_store, &BankStore::selectedBankChanged, this, &BankLists::selectedBankChanged);
    // The three show-disabled signals of the store are merged into one, so a listener must read
    // all three flags again rather than assume which one changed.
    connect(&m_store, &BankStore::bankShowDisabledChanged, this, &BankLists::showDisabledChanged);
    connect(&m_store, &BankStore::bankBranchShowDisabledChanged, this,
            &BankLists::showDisabledChanged);
    connect(&m_store, &BankStore::bankAccountListChanged, this, &BankLists::showAccounts);
    connect(&m_store, &BankStore::bankAccountShowDisabledChanged, this,
            &BankLists::showDisabledChanged);
    // Lists the store already held before the connections were made raise no signal, so the rows
    // are filled once by hand.
    showBanks();
    showBranches();
    showAccounts();
}

bool BankLists::accountShowDisabled() const
{
    return m_store.bankAccountShowDisabled();
}

void BankLists::loadAccounts()
{
    runAction(m_messages, m_store.getBankAccountList());
}

void BankLists::flipAccountShowDisabled()
{
    // The flag is flipped before the load starts, so a load that reads it sees the new value. The
    // bank and branch flips keep the same order.
    m_store.setBankAccountShowDisabled(!m_store.bankAccountShowDisabled());
    loadAccounts();
}

void BankLists::openTransactions(const QString &accountId)
{
    // An unlisted id, or an unset m_openTransactions, does nothing. An account without an id has
    // "" in its row, and that finds no such account either.
    finance::openAccountOf(m_store.bankAccountList(), accountId, m_openTransactions);
}

void BankLists::showAccounts()
{
    // The records are copied into a vector for the cache, which is handed the row builder as a
    // function.
    const std::vector<api::BankAccountDto> records(m_store.bankAccountList().begin(),
                                                   m_store.bankAccountList().end());
    m_accountRows.showRows(m_accountCache.rows(records, bankAccountRow));
}

QString BankLists::selectedBankName() const
{
    const auto &bank = m_store.selectedBank();
    // No selected bank and a selected bank without a name both read as an empty string.
    return bank ? QString::fromStdString(bank->name().value_or("")) : QString();
}

bool BankLists::bankShowDisabled() const
{
    return m_store.bankShowDisabled();
}

bool BankLists::branchShowDisabled() const
{
    return m_store.bankBranchShowDisabled();
}

void BankLists::loadBanks()
{
    runAction(m_messages, m_store.getBankList());
}

void BankLists::loadBranches()
{
    // No bank is passed here; which branches are read is left to the store.
    runAction(m_messages, m_store.getBankBranchList());
}

void BankLists::flipBankShowDisabled()
{
    m_store.setBankShowDisabled(!m_store.bankShowDisabled());
    loadBanks();
}

void BankLists::flipBranchShowDisabled()
{
    m_store.setBankBranchShowDisabled(!m_store.bankBranchShowDisabled());
    loadBranches();
}

void BankLists::showBanks()
{
    const std::vector<api::BankDto> records(m_store.bankList().begin(), m_store.bankList().end());
    m_bankRows.showRows(m_bankCache.rows(records, bankRow));
}

void BankLists::showBranches()
{
    const std::vector<api::BankBranchDto> records(m_store.bankBranchList().begin(),
                                                  m_store.bankBranchList().end());
    m_branchRows.showRows(m_branchCache.rows(records, bankBranchRow));
}

} // namespace brantel
