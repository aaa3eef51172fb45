#pragma once

#include "api/records/act/ActBalanceDto.h"
#include "api/records/finance/PaymentReceiptCreateDto.h"
#include "api/records/finance/PaymentReceiptDto.h"
#include "api/records/invoice/InvoiceDto.h"
#include "api/serialization/List.h"
#include "features/acts/ActBalances.h"
#include "forms/finance/PaymentReceiptForm.h"
#include "shell/FormSaveGate.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ActQueryStore;
class ApiClient;
class BankStore;
class CashStore;
class CompanyStore;
class DefinitionStore;
class ExchangeCurrencyViewModel;
class ExpenseViewModel;
class IncomeViewModel;
class MessageStore;
class ModalRoute;
class ModalStack;

// What the quick payment of an invoice needs beside the REST client.
struct QuickPaymentServices
{
    ApiClient &api;
    MessageStore &messages;
    ModalStack &modals;
    const CompanyStore &companies;
    DefinitionStore &definitions;
    BankStore &banks;
    CashStore &cash;
    ExchangeCurrencyViewModel &exchange;
    std::function<IncomeViewModel &()> income;
    std::function<ExpenseViewModel &()> expense;
    // The act list, whose balances of the paid act are read again.
    ActQueryStore &acts;
};

// How much of a typed amount pays the invoice and what is left over, both in the account's
// currency. Amounts are kept to the cent: a conversion that lands a hair above what is open
// (100.00000000000001) pays it, not a second receipt of nothing.
struct InvoicePaymentSplit
{
    double amount = 0;
    std::optional<double> excess;
};
InvoicePaymentSplit splitInvoicePayment(double typed, std::optional<double> rate,
                                        double openAmount);

// The rate that turns an amount in the account's currency into the invoice's: 1 for the same
// currency or two foreign ones; else from the backend's rates, where a lira account takes
// 1 ÷ the invoice currency's rate (1 without one) and a lira invoice the account currency's
// rate (none without one).
std::optional<double> accountCurrencyRate(std::optional<std::int64_t> accountCurrency,
                                          std::optional<std::int64_t> invoiceCurrency,
                                          const DefinitionStore &definitions);

// The collection or payment of one invoice recorded from its action sheet: a draft receipt
// prefilled from the invoice into a cash account of its currency, the amount typed in the sheet,
// the conversion preview, and the post: one receipt for the invoice, and a second one without
// invoice for what exceeds its open amount. Once both are taken the sheets close, the success
// shows and then the invoice's row and the act's balances in the act list are fetched again,
// a failure of either fetch shown as its own. A
// refused post is shown, the sheets stay open and the form keeps what was typed; a retry sends
// only the receipts not yet taken. The account's currency and the rate typed are never replaced
// behind the user's back.
class QuickPaymentViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::PaymentReceiptForm *form READ form CONSTANT)
    Q_PROPERTY(QDateTime transactionDate READ transactionDate WRITE setTransactionDate NOTIFY
                   transactionDateChanged)
    Q_PROPERTY(bool showsRate READ showsRate NOTIFY draftChanged)
    Q_PROPERTY(QString rateText READ rateText NOTIFY draftChanged)
    Q_PROPERTY(QString proposedAmountText READ proposedAmountText NOTIFY draftChanged)
    Q_PROPERTY(bool isBank READ isBank NOTIFY draftChanged)
    Q_PROPERTY(QString accountTypeText READ accountTypeText NOTIFY draftChanged)
    Q_PROPERTY(QString cashAccountText READ cashAccountText NOTIFY draftChanged)
    Q_PROPERTY(QString bankAccountText READ bankAccountText NOTIFY draftChanged)
    // The form's amount and rate as their fields show them, and as typed there.
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY amountTextChanged)
    Q_PROPERTY(
        QString rateFieldText READ rateFieldText WRITE setRateText NOTIFY rateFieldTextChanged)
    Q_PROPERTY(bool showsRateSheet READ showsRateSheet NOTIFY draftChanged)
    Q_PROPERTY(QString totalFieldKey READ totalFieldKey NOTIFY draftChanged)
    Q_PROPERTY(QString invoiceCurrencyCode READ invoiceCurrencyCode NOTIFY draftChanged)
    // The invoice card's row, and whether a tap on it shows the payments recorded for it.
    Q_PROPERTY(QVariantMap invoiceRow READ invoiceRow NOTIFY draftChanged)
    Q_PROPERTY(bool hasPaymentInfo READ hasPaymentInfo NOTIFY draftChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY totalChanged)
public:
    explicit QuickPaymentViewModel(QuickPaymentServices services, QObject *parent = nullptr);

    api::PaymentReceiptCreateDtoBuilder &paymentDraftBuilder() { return m_draft; }
    const std::vector<api::PaymentReceiptDto> &paymentReceiptList() const { return m_receipts; }
    const std::optional<std::string> &selectedActId() const { return m_selectedActId; }
    const std::optional<api::InvoiceDto> &invoice() const { return m_invoice; }
    const std::optional<ActBalanceSummary> &actSummary() const { return m_actSummary; }
    forms::PaymentReceiptForm *form() { return &m_form; }
    // The sheet's date; the form has no date field.
    QDateTime transactionDate() const { return m_transactionDate; }
    void setTransactionDate(const QDateTime &date);

    // The rate field is on screen only while the account's currency is not the invoice's.
    bool showsRate() const;
    // The draft's rate with 4 decimals; empty without one.
    QString rateText() const;
    // What is still open on the invoice in the account's currency, to 2 decimals.
    double proposedAmount() const;
    QString proposedAmountText() const;

    QCoro::Task<> openQuickPaymentSheet(QString titleKey, api::InvoiceDto invoice);
    QCoro::Task<> initStore(api::InvoiceDto invoice);
    QCoro::Task<> openCurrencyExchange(api::InvoiceDto invoice);
    // Never fails to its caller: a failure is shown and ends it. A sheet opened since for
    // another invoice keeps its own form: this payment tells it nothing.
    QCoro::Task<> createPaymentReceiptDraft(api::InvoiceDto invoice, FormSaveGate::Hold paying);
    QCoro::Task<std::optional<ActBalanceSummary>> loadActSummary(std::optional<std::string> actId,
                                                                 api::InvoiceDto invoice);
    QCoro::Task<api::List<api::ActBalanceDto>> loadActBalances(std::string actId);
    QCoro::Task<> loadInvoicePaymentReceipts(std::optional<std::string> invoiceId);
    // Posts the receipt `posted` again for the amount, without the invoice.
    QCoro::Task<bool> postExcessPaymentDraft(api::PaymentReceiptCreateDto posted, double amount);
    QCoro::Task<> refreshPaidInvoice(api::InvoiceDto invoice);

    // The sheet's choices; each runs the rate rule.
    Q_INVOKABLE void selectCashAccount(const QString &accountId);
    Q_INVOKABLE void selectBankAccount(const QString &accountId);
    void applyAccountCurrencyRate();
    // What the sheet shows.
    bool isBank() const;
    QString accountTypeText() const;
    QString cashAccountText() const;
    QString bankAccountText() const;
    // The amount with 2 decimals; the rate in the field's own number form, 4 decimals, which
    // reads back unchanged.
    QString amountText() const;
    QString rateFieldText() const;
    bool showsRateSheet() const;
    // "invoice_total_get_money" for an outgoing invoice, else "invoice_total_cost".
    QString totalFieldKey() const;
    QString invoiceCurrencyCode() const;
    QVariantMap invoiceRow() const;
    bool hasPaymentInfo() const { return m_invoice && m_actSummary; }
    // The sheet's choices, each {id, text}.
    Q_INVOKABLE QVariantList accountTypeChoices() const;
    Q_INVOKABLE QVariantList cashAccountChoices() const;
    Q_INVOKABLE QVariantList bankAccountChoices() const;
    // The typed texts; an empty one leaves the value unset. A rate typed is taken as typed.
    void setAmountText(const QString &text);
    void setRateText(const QString &text);
    // The rate field's button (shown while one of the two currencies is the lira): the day's
    // rates of the foreign currency; a lira account reads them inverted.
    Q_INVOKABLE void openRateSheet();
    QCoro::Task<> showRateSheet();
    // The rate picked there: 1 ÷ its selling rate for a lira account, else the selling rate
    // itself, kept at full precision behind the 4 decimals shown; a rate that is not above 0
    // is refused.
    Q_INVOKABLE void pickRate(const QVariant &forexSelling);
    // The amount in the invoice's currency: the amount times the rate, to 2 decimals; empty
    // for 0.
    QString totalText() const;
    // The proposed amount into the amount field.
    Q_INVOKABLE void useProposedAmount();
    // The sheet's apply: with the form complete, the conversion preview; else a hint.
    Q_INVOKABLE void apply();
    // The rate field's error while the rate is shown: none given, or one not above 0.
    QString rateError() const;
    // The rate field's validator: the error of the rate the field holds.
    Q_INVOKABLE QString rateFieldError(const QVariant &value) const;
    // The invoice's card: the payments recorded for it, when its act was found.
    Q_INVOKABLE void showPaymentInfo();

    // The company is left: the invoice, its receipts, the act and the drafts go.
    void forgetCompanyData();

signals:
    void transactionDateChanged();
    void draftChanged();
    void receiptsChanged();
    // The amount or the rate typed: the total field follows.
    void totalChanged();
    void amountTextChanged();
    void rateFieldTextChanged();

private:
    QString rateErrorOf(std::optional<double> rate) const;
    // The rate the money is converted at, into the draft and the form.
    void setRate(std::optional<double> rate);
    std::optional<std::int64_t> chosenAccountCurrency() const;
    std::optional<QString> chosenAccountCurrencyCode() const;
    // The form's fields into the draft, the account not chosen as none.
    void writeFormInto(api::PaymentReceiptCreateDtoBuilder &draft) const;
    api::PaymentReceiptCreateDtoBuilder invoicePaymentDraft(const api::InvoiceDto &invoice) const;
    QCoro::Task<bool> post(api::PaymentReceiptCreateDto body);
    // The sheet's rules: both dropdowns, the account its type names, the amount and, while
    // shown, a rate above 0.
    bool formComplete();

    QuickPaymentServices m_services;
    // A builder's getters are not const.
    mutable api::PaymentReceiptCreateDtoBuilder m_draft;
    // The receipt of this opening's invoice the backend took, whose excess is still to go.
    api::PaymentReceiptCreateDtoBuilder m_posting;
    std::vector<api::PaymentReceiptDto> m_receipts;
    std::optional<std::string> m_selectedActId;
    std::optional<api::InvoiceDto> m_invoice;
    std::optional<ActBalanceSummary> m_actSummary;
    QDateTime m_transactionDate;
    forms::PaymentReceiptForm m_form;
    // The posts of one payment run once at a time for each opening of the sheet; a sheet opened
    // since for another invoice is free to send its own.
    FormSaveGate m_paying;
    // The excess whose receipt is still to go after the invoice's receipt was taken.
    std::optional<double> m_pendingExcess;
    // The payment sheet shown last: a save closes the one it was made on.
    QPointer<ModalRoute> m_sheet;
};

} // namespace brantel
