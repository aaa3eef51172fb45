/*
 * Turns the bank store's banks, branches and bank accounts into row maps for the list pages and
 * into choices for the bank-account form. BankLists listens to the store: a list's change signal
 * rebuilds its rows through a cache for that record type and hands them to the matching model. The
 * load and flip methods only start a fetch, and the rows arrive later through those signals. The
 * free functions build a row, a menu or a label key from what they are given and keep no state.
 */
#include "features/finance/accounts/BankLists.h"

#include "features/finance/AccountRows.h"
#include "features/finance/accounts/BankStore.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "ui_kit/Icons.h"

namespace brantel {

// The order of the pushes is the order in the sheet. A bank with an id gets three entries, a
// branch with one gets two, and a branch without an id gets an empty menu.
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
    const bool isDisabled = disabled.value_or(false);
    // The label and icon tell what a tap will do, not the present state: a passive record offers
    // "set_enabled", an active one "set_disabled". The action key is "toggle" in both cases.
    entries.push_back({QStringLiteral("toggle"),
                       isDisabled ? QStringLiteral("set_enabled") : QStringLiteral("set_disabled"),
                       isDisabled ? icons::glyph("visibility") : icons::glyph("visibility_off")});
    return entries;
}

namespace {

// Works for a record type whose id, name and disabled are optional. Missing values become empty
// text or false, so the map has the same four keys for each record.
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

QString bankAccountTypeKey(const std::optional<api::BankAccountTypes> &type)
{
    if (!type)
        return {};
    using T = api::BankAccountTypes;
    // There is no default case, so a compiler that checks enum switches can point out a type added
    // later. A value outside the listed ones falls through to the empty key below.
    switch (*type) {
    case T::Deposit:
        return QStringLiteral("deposit");
    case T::DepositCurrency:
        return QStringLiteral("deposit_currency");
    case T::Draw:
        return QStringLiteral("draw");
    case T::DrawCurrency:
        return QStringLiteral("draw_currency");
    case T::CreditCard:
        return QStringLiteral("credit_card");
    case T::Credit:
        return QStringLiteral("credit");
    case T::Pos:
        return QStringLiteral("pos");
    case T::Cheque:
        return QStringLiteral("cheque");
    case T::ChequeInCollection:
        return QStringLiteral("cheque_in_collection");
    case T::ChequePledged:
        return QStringLiteral("cheque_pledged");
    case T::Repo:
        return QStringLiteral("repo");
    }
    return {};
}

QVariantMap bankAccountRow(const api::BankAccountDto &account)
{
    const auto text = [](const std::optional<std::string> &value) {
        return QString::fromStdString(value.value_or(""));
    };
    // Missing names count as empty text while the spaces between them stay. Bank "North", branch
    // "Main" and currency "EUR" give "North Main EUR".
    QVariantMap row
        = finance::accountRowOf(account,
                                text(account.bankName()) + u' ' + text(account.branchName()) + u' '
                                    + text(account.currencyName()),
                                true);
    QString subtitle;
    // The first value present wins and ends the search: without an account number, an account with
    // an IBAN shows the IBAN even if it has a SWIFT code. With none of the three the subtitle
    // stays empty.
    for (const auto &part : {account.accountNumber(), account.iban(), account.swiftNo()})
        if (part) {
            subtitle = text(part);
            break;
        }
    row[QStringLiteral("subtitle")] = subtitle;
    row[QStringLiteral("typeKey")] = bankAccountTypeKey(account.type());
    return row;
}

QVariantMap bankBranchChoice(const api::BankBranchDto &branch)
{
    return {{QStringLiteral("id"), QString::fromStdString(branch.id().value_or(""))},
            {QStringLiteral("text"),
             QString::fromStdString(branch.bankName().value_or("")) + u' '
                 + QString::fromStdString(branch.name().value_or(""))}};
}

// Connects to the store first and then shows all three lists once, because records loaded before
// this object existed will not raise a signal for it.
BankLists::BankLists(BankStore &banks, MessageStore &messages, QObject *parent)
    : QObject(parent)
    , m_store(banks)
    , m_messages(messages)
{
    connect(&m_store, &BankStore::bankListChanged, this, &BankLists::showBanks);
    connect(&m_store, &BankStore::bankBranchListChanged, this, &BankLists::showBranches);
    connect(&m_store, &BankStore::selectedBankChanged, this, &BankLists::selectedBankChanged);
    // The three show-disabled flags share one notify signal, so a change to one makes bindings
    // read all three again.
    connect(&m_store, &BankStore::bankShowDisabledChanged, this, &BankLists::showDisabledChanged);
    connect(&m_store, &BankStore::bankBranchShowDisabledChanged, this,
            &BankLists::showDisabledChanged);
    connect(&m_store, &BankStore::bankAccountListChanged, this, &BankLists::showAccounts);
    connect(&m_store, &BankStore::bankAccountShowDisabledChanged, this,
            &BankLists::showDisabledChanged);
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
    // The flag is flipped before the load starts, so the fetch is made under the new setting.
    m_store.setBankAccountShowDisabled(!m_store.bankAccountShowDisabled());
    loadAccounts();
}

void BankLists::openTransactions(const QString &accountId)
{
    // The row hands over just its id; the account is sought in the store's list, since the hook
    // takes a whole record.
    finance::openAccountOf(m_store.bankAccountList(), accountId, m_openTransactions);
}

void BankLists::openTurnover(const QString &accountId)
{
    finance::openAccountOf(m_store.bankAccountList(), accountId, m_openTurnover);
}

QVariantList BankLists::branchChoices() const
{
    QVariantList choices;
    for (const auto &branch : m_store.bankBranchList())
        if (branch.id())
            choices.append(bankBranchChoice(branch));
    return choices;
}

QVariantList BankLists::accountTypeChoices() const
{
    using T = api::BankAccountTypes;
    QVariantList choices;
    // Listed by hand because C++ cannot walk an enum. A new type has to be added here and in
    // bankAccountTypeKey, or it is missing from the picker or has no label. The choice's id is the
    // enum's number, and its text is translated at the time of the call.
    for (const T type :
         {T::Deposit, T::DepositCurrency, T::Draw, T::DrawCurrency, T::CreditCard, T::Credit,
          T::Pos, T::Cheque, T::ChequeInCollection, T::ChequePledged, T::Repo})
        choices.append(
            QVariantMap {{QStringLiteral("id"), int(type)},
                         {QStringLiteral("text"), KitLocale::translate(bankAccountTypeKey(type))}});
    return choices;
}

void BankLists::showAccounts()
{
    // Copies the store's list into the vector handed to the cache. Begin and end come from two
    // separate calls, so the getter must return a reference to one and the same list.
    const std::vector<api::BankAccountDto> records(m_store.bankAccountList().begin(),
                                                   m_store.bankAccountList().end());
    // A row of an unchanged record is reused, so bankAccountRow must depend on the record alone;
    // anything else it read could go stale in the cache.
    m_accountRows.showRows(m_accountCache.rows(records, bankAccountRow));
}

QString BankLists::selectedBankName() const
{
    const auto &bank = m_store.selectedBank();
    // With no bank selected, or one without a name, the page gets an empty string.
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

void BankLists::bankPageClosed()
{
    // Sets the flag rather than flipping it, so the result is the same whatever was shown. No load
    // is started from here, unlike in the flip methods.
    m_store.setBankShowDisabled(false);
}

void BankLists::branchPageClosed()
{
    m_store.setBankBranchShowDisabled(false);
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
    // The form's branch picker is built from this same list, so its property has to be announced
    // along with the new rows.
    emit branchChoicesChanged();
}

} // namespace brantel
