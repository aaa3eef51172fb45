/*
 * Turns the cash store's accounts into the rows of the cash page and supplies the type and
 * currency choices of its form. Loads and flag changes go to the store, whose signals come back
 * here; a changed list rebuilds the rows through a cache. Opening an account's transactions or
 * turnover looks it up in the store's list and goes out through a hook set from outside.
 */
#include "features/finance/accounts/CashLists.h"

#include "features/definitions/DefinitionStore.h"
#include "features/finance/AccountRows.h"
#include "features/finance/accounts/CashStore.h"
#include "forms/finance/CashAccountForm.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "ui_kit/Icons.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/MenuEntry.h"

namespace brantel {

QString cashAccountTypeKey(const std::optional<api::CashAccountTypes> &type)
{
    if (!type)
        return {};
    switch (*type) {
    case api::CashAccountTypes::Cash:
        return QStringLiteral("cash_account");
    case api::CashAccountTypes::Cheque:
        return QStringLiteral("cheque_account");
    case api::CashAccountTypes::Warrant:
        return QStringLiteral("warrant_account");
    }
    // Reached by a number outside the three types, which typeText can cast in.
    return {};
}

namespace {

QString translatedKey(const QString &key)
{
    return key.isEmpty() ? QString() : KitLocale::translate(key);
}

} // namespace

QVariantList currencyChoicesOf(const DefinitionStore &definitions)
{
    QVariantList choices;
    // A currency without an id is left out, as there would be nothing to choose it by; one without
    // a name stays, with an empty text.
    for (const auto &currency : definitions.currencies())
        if (currency.id())
            choices.append(QVariantMap {
                {QStringLiteral("id"), qint64(*currency.id())},
                {QStringLiteral("text"), QString::fromStdString(currency.name().value_or(""))}});
    return choices;
}

QVariantMap cashAccountRow(const api::CashAccountDto &account)
{
    return finance::accountRowOf(account,
                                 QString::fromStdString(account.currencyName().value_or("")) + u' '
                                     + translatedKey(cashAccountTypeKey(account.type())));
}

CashLists::CashLists(CashStore &cash, const DefinitionStore &definitions, MessageStore &messages,
                     std::function<qint64()> defaultCurrency, QObject *parent)
    : QObject(parent)
    , m_cash(cash)
    , m_definitions(definitions)
    , m_messages(messages)
    , m_defaultCurrency(std::move(defaultCurrency))
{
    connect(&m_cash, &CashStore::cashAccountListChanged, this, &CashLists::showRows);
    connect(&m_cash, &CashStore::showDisabledChanged, this, &CashLists::showDisabledChanged);
    // The store may already hold a list, for which no signal will come any more.
    showRows();
}

bool CashLists::showDisabled() const
{
    return m_cash.showDisabled();
}

void CashLists::load()
{
    // A failed load keeps the rows shown; the list pages say nothing of it.
    runInBackground(m_cash.getCashAccountList());
}

void CashLists::flipShowDisabled()
{
    // The flag has to change first, because the load reads it while building its request: from
    // false, the flip stores true and the request asks with true.
    m_cash.setShowDisabled(!m_cash.showDisabled());
    load();
}

void CashLists::pageClosed()
{
    m_cash.setShowDisabled(false);
}

QVariantList CashLists::typeChoices() const
{
    QVariantList choices;
    // The enum's number is the id, which typeText casts back; the loop's order is the order of the
    // choices.
    for (const auto type : {api::CashAccountTypes::Cash, api::CashAccountTypes::Cheque,
                            api::CashAccountTypes::Warrant})
        choices.append(
            QVariantMap {{QStringLiteral("id"), qint64(type)},
                         {QStringLiteral("text"), translatedKey(cashAccountTypeKey(type))}});
    return choices;
}

QVariantList CashLists::currencyChoices() const
{
    return currencyChoicesOf(m_definitions);
}

QString CashLists::typeText(const QVariant &type) const
{
    // An unset variant would convert to 0 and be looked up as the type of that number.
    if (type.isNull() || !type.isValid())
        return {};
    return translatedKey(cashAccountTypeKey(static_cast<api::CashAccountTypes>(type.toLongLong())));
}

QString CashLists::currencyText(const QVariant &currencyId) const
{
    if (currencyId.isNull() || !currencyId.isValid())
        return {};
    for (const auto &currency : m_definitions.currencies())
        if (currency.id() == currencyId.toLongLong())
            return QString::fromStdString(currency.name().value_or(""));
    return {};
}

void CashLists::openTransactions(const QString &accountId)
{
    finance::openAccountOf(m_cash.cashAccountList(), accountId, m_openTransactions);
}

void CashLists::openTurnover(const QString &accountId)
{
    finance::openAccountOf(m_cash.cashAccountList(), accountId, m_openTurnover);
}

void CashLists::startForm(forms::CashAccountForm *form) const
{
    // A currency already chosen is kept. The default is asked for at this moment, so it need not
    // be known when this object is built.
    if (form && (form->currencyId().isNull() || !form->currencyId().isValid()))
        form->setCurrencyId(QVariant(m_defaultCurrency()));
}

void CashLists::showRows()
{
    const std::vector<api::CashAccountDto> records(m_cash.cashAccountList().begin(),
                                                   m_cash.cashAccountList().end());
    // The cache is a member because it must outlive the call: the rows of unchanged accounts are
    // taken from the last run.
    m_rows.showRows(m_cache.rows(records, cashAccountRow));
}

} // namespace brantel
