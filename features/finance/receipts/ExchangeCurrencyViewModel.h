#pragma once

#include "api/records/act/ActBalanceDto.h"
#include "api/records/act/ActDto.h"
#include "api/serialization/List.h"
#include "features/finance/receipts/ExchangeCurrencyModel.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"

#include <QObject>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>

namespace brantel {

class ApiClient;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;

// The preview of what a receipt does to the balances it touches, shown before the receipt is
// saved: it loads the records behind the form's ids, then shows the conversion sheet, whose
// apply runs the form's saving step. A failed load is shown and ends the preview unshown.
class ExchangeCurrencyViewModel final : public QObject
{
    Q_OBJECT
public:
    ExchangeCurrencyViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                              const CompanyStore &companies, const DefinitionStore &definitions,
                              QObject *parent = nullptr);

    const ExchangeCurrencyModel &model() const { return m_model; }
    const std::optional<api::ActDto> &act() const { return m_act; }
    const api::List<api::ActBalanceDto> &actBalanceList() const { return m_actBalances; }
    const std::optional<ActBalanceSummary> &selectedActBalanceQuery() const
    {
        return m_selectedActBalance;
    }
    const std::optional<api::InvoiceDto> &invoice() const { return m_invoice; }
    const std::optional<api::CashAccountDto> &cashAccount() const { return m_cashAccount; }
    const std::optional<api::BankAccountDto> &bankAccount() const { return m_bankAccount; }

    // Loads what the model names and shows the sheet; ends once it is shown. While one preview
    // loads, another open of the same form does nothing.
    QCoro::Task<> open(ExchangeCurrencyModel model);
    // A form that previews here was opened afresh: its preview goes whatever the one of the
    // form before still loads, which then neither shows its sheet nor reads into this one.
    void formOpened();
    QCoro::Task<> loadConversionData();
    QCoro::Task<> loadInvoice();
    QCoro::Task<> loadCashAccount();
    QCoro::Task<> loadBankAccount();
    QCoro::Task<> loadAct();
    QCoro::Task<> loadActBalances();

    // What the sheet shows of the current model: the act line and one block per row.
    QVariantMap sheetContent() const;
    // The sheet's apply: the form's saving step, once at a time.
    Q_INVOKABLE void apply();

    // The company is left: the conversion asked for and what was read for it go.
    void forgetCompanyData();

private:
    QCoro::Task<> runApply();

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    const CompanyStore &m_companies;
    const DefinitionStore &m_definitions;
    ExchangeCurrencyModel m_model;
    std::optional<api::ActDto> m_act;
    api::List<api::ActBalanceDto> m_actBalances;
    std::optional<ActBalanceSummary> m_selectedActBalance;
    std::optional<api::InvoiceDto> m_invoice;
    std::optional<api::CashAccountDto> m_cashAccount;
    std::optional<api::BankAccountDto> m_bankAccount;
    ActionGate m_applying;
    // The preview's loads, one at a time for each opening of the form it is for.
    FormSaveGate m_opening;
};

// The text of a row's block: its balance, what moves and the balance after, the amounts in
// the row's currency (code), and the words to set in bold (numbers and currency codes).
struct ConversionBlock
{
    QString text;
    QStringList boldWords;
    // For an overpaid invoice: what is paid beyond its open balance.
    QString overpaymentText;
};
ConversionBlock conversionBlock(const CurrencyConversionRow &row, const QString &currencyCode,
                                const QStringList &currencyCodes);

} // namespace brantel
