#pragma once

#include "api/records/finance/CashAccountDto.h"
#include "api/records/finance/CashAccountTypes.h"
#include "api/records/framework/CurrencyModel.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/lists/RecordRows.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <optional>

namespace brantel {

class CashStore;
class DefinitionStore;
class MessageStore;
namespace forms {
class CashAccountForm;
}

// The label key of a cash account's type: "cash_account", "cheque_account",
// "warrant_account"; empty without a type.
QString cashAccountTypeKey(const std::optional<api::CashAccountTypes> &type);

// The currencies of the definitions as a form's choices, each {id, text: its name}.
QVariantList currencyChoicesOf(const DefinitionStore &definitions);

// What a row shows: id, title (the currency's name and the type's label), rem, currencyCode,
// disabled, menu (the active/passive toggle, for an account with an id).
QVariantMap cashAccountRow(const api::CashAccountDto &account);

// The cash page's list as the cash store holds it, and the choices of the cash form: each
// reload builds only the rows of accounts that are new or changed.
class CashLists final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool showDisabled READ showDisabled NOTIFY showDisabledChanged)
public:
    // `defaultCurrency` is the company's default currency the form starts from.
    CashLists(CashStore &cash, const DefinitionStore &definitions, MessageStore &messages,
              std::function<qint64()> defaultCurrency, QObject *parent = nullptr);

    RecordListModel *rows() { return &m_rows; }
    bool showDisabled() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void flipShowDisabled();
    // Leaving the page: the next visit lists the active accounts again; nothing reloads now.
    Q_INVOKABLE void pageClosed();
    // The form's choices, each {id, text}: the three types, the currencies.
    Q_INVOKABLE QVariantList typeChoices() const;
    Q_INVOKABLE QVariantList currencyChoices() const;
    Q_INVOKABLE QString typeText(const QVariant &type) const;
    Q_INVOKABLE QString currencyText(const QVariant &currencyId) const;
    // The row sheet's "account_transactions": the account's statement, through the hook.
    using OpenTransactions = std::function<void(const api::CashAccountDto &)>;
    void setOpenTransactions(OpenTransactions open) { m_openTransactions = std::move(open); }
    Q_INVOKABLE void openTransactions(const QString &accountId);
    // The row sheet's "turnover_receipt_path": its turnover receipts, through the hook.
    void setOpenTurnover(OpenTransactions open) { m_openTurnover = std::move(open); }
    Q_INVOKABLE void openTurnover(const QString &accountId);
    // A form without a currency gets the default one.
    Q_INVOKABLE void startForm(brantel::forms::CashAccountForm *form) const;

signals:
    void showDisabledChanged();

private:
    void showRows();

    CashStore &m_cash;
    const DefinitionStore &m_definitions;
    MessageStore &m_messages;
    std::function<qint64()> m_defaultCurrency;
    RecordListModel m_rows;
    RecordRows<api::CashAccountDto> m_cache;
    OpenTransactions m_openTransactions;
    OpenTransactions m_openTurnover;
};

} // namespace brantel
