/*
 * Takes a payment for one invoice from a sheet: it picks an account, converts between the
 * account's and the invoice's currency, previews the effect and posts the receipt. Opening the
 * sheet resets the state, loads accounts, rates, receipts and the act's balances, and only then
 * shows it. The form holds what the user typed and the draft holds the currencies and the chosen
 * account, so the selecting methods write both. Applying validates, opens the conversion preview
 * and hands it a callback that does the posting. An amount beyond the open balance is posted as a
 * second receipt, and a gate keeps one payment running at a time and ties it to the sheet it began
 * on. Coroutines check a QPointer after awaiting, since this object may be gone by then.
 */
#include "features/finance/receipts/QuickPaymentViewModel.h"

#include "api/rest/ActBalanceApi.h"
#include "api/rest/ActQueryApi.h"
#include "api/rest/PaymentReceiptApi.h"
#include "features/acts/ActQueryStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/AccountRows.h"
#include "features/finance/DefinitionSaves.h"
#include "features/finance/FinanceFeature.h"
#include "features/finance/accounts/BankStore.h"
#include "features/finance/accounts/CashStore.h"
#include "features/finance/invoicelists/ExpenseViewModel.h"
#include "features/finance/invoicelists/IncomeViewModel.h"
#include "features/finance/invoicelists/InvoiceListRows.h"
#include "features/finance/receipts/ExchangeCurrencyViewModel.h"
#include "features/invoices/InvoicePaymentInfo.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/FixedPoint.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/forms/Validators.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

namespace {

// The currency id that the listed rates are quoted against. A listed rate can be used only when
// one side of the payment has this id.
constexpr std::int64_t lira = 949;

// An invoice without a direction compares unequal and so counts as outgoing, the same default
// invoiceRow uses.
bool isIncoming(const api::InvoiceDto &invoice)
{
    return invoice.direction() == api::InvoiceDirection::Incoming;
}

// A remaining total of 0 stands as 0, because value_or falls back to the full total only when the
// remaining one is absent.
double openAmountOf(const api::InvoiceDto &invoice)
{
    return invoice.remTotal().value_or(invoice.total().value_or(0));
}

// Null is checked apart from the conversion, because a null variant of a numeric type can still
// convert to 0. An emptied field must read as no number, not as zero.
std::optional<double> numberOf(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return value.isValid() && !value.isNull() && ok ? std::optional<double>(number) : std::nullopt;
}

std::optional<std::string> textOf(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<std::string>(text.toStdString());
}

} // namespace

// Divides a typed amount into what the invoice can take and the excess, both in the account's
// currency. With 100 typed at rate 30 against 2400 open, 100 converts to 3000, so 2400 / 30 = 80
// pays the invoice and 20 is the excess. At 80 typed the difference is 0 and the amount stays
// whole with no excess. A missing rate counts as 1, and a rate of 0 returns early, before the
// division.
InvoicePaymentSplit splitInvoicePayment(double typed, std::optional<double> rate, double openAmount)
{
    const double factor = rate.value_or(1);
    const double converted = round2(typed * factor);
    if (factor == 0 || converted - round2(openAmount) <= 0)
        return {typed, std::nullopt};
    const double paying = round2(openAmount / factor);
    return {paying, round2(typed - paying)};
}

// Gives the factor that turns an account amount into the invoice's currency. With a selling rate
// of 40, a lira account paying a foreign invoice gets 1 / 40 = 0.025, and a foreign account paying
// a lira invoice gets 40. Equal currencies give 1, and so do two different currencies that are
// both not lira, as the list has no direct rate for such a pair.
std::optional<double> accountCurrencyRate(std::optional<std::int64_t> accountCurrency,
                                          std::optional<std::int64_t> invoiceCurrency,
                                          const DefinitionStore &definitions)
{
    if (accountCurrency == invoiceCurrency || (accountCurrency != lira && invoiceCurrency != lira))
        return 1.0;
    const std::optional<std::int64_t> foreign
        = accountCurrency == lira ? invoiceCurrency : accountCurrency;
    std::optional<double> forex;
    // The first entry for the currency is used, even if it carries no selling rate. The check
    // after the loop then reports that there is no rate.
    for (const auto &rate : definitions.currencyRates())
        if (rate.currencyId() == foreign) {
            forex = rate.forexSelling();
            break;
        }
    // Without the day's rate there is none: the required rate asks for one, as at 1 a lira
    // would be posted against each unit of the foreign invoice.
    if (!forex || *forex <= 0)
        return std::nullopt;
    return accountCurrency == lira ? 1.0 / *forex : *forex;
}

QuickPaymentViewModel::QuickPaymentViewModel(QuickPaymentServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    // Whoever emits draftChanged need not emit totalChanged as well, since the total depends on
    // the amount and rate that a draft change may have touched.
    connect(this, &QuickPaymentViewModel::draftChanged, this, &QuickPaymentViewModel::totalChanged);
    // An account made on the spot from the sheet is offered at once.
    connect(&m_services.banks, &BankStore::bankAccountListChanged, this,
            &QuickPaymentViewModel::draftChanged);
    connect(&m_services.cash, &CashStore::cashAccountListChanged, this,
            &QuickPaymentViewModel::draftChanged);
    // The type alone keeps the account ids until an account is chosen.
    connect(&m_form, &forms::PaymentReceiptForm::accountTypeChanged, this,
            &QuickPaymentViewModel::draftChanged);
    // The field texts follow the form's own signals, so they also refresh when code sets the
    // amount or rate, as choosing an account or picking a listed rate does.
    connect(&m_form, &forms::PaymentReceiptForm::amountChanged, this,
            &QuickPaymentViewModel::amountTextChanged);
    connect(&m_form, &forms::PaymentReceiptForm::currencyExchangeRateChanged, this,
            &QuickPaymentViewModel::rateFieldTextChanged);
}

void QuickPaymentViewModel::setTransactionDate(const QDateTime &date)
{
    if (date == m_transactionDate)
        return;
    m_transactionDate = date;
    emit transactionDateChanged();
}

// Two optionals are compared, so an account currency not yet known differs from a known invoice
// currency and the rate counts as shown until an account is chosen.
bool QuickPaymentViewModel::showsRate() const
{
    return m_draft.currencyId() != m_draft.exchangeCurrencyId();
}

QString QuickPaymentViewModel::rateText() const
{
    const std::optional<double> rate = numberOf(m_form.currencyExchangeRate());
    return rate ? fixedPointText(*rate, 4) : QString();
}

// The invoice's open amount expressed in the account's currency: 2400 open at rate 30 proposes 80.
// A missing or zero rate counts as 1, which also keeps the division defined.
double QuickPaymentViewModel::proposedAmount() const
{
    if (!m_invoice)
        return 0;
    const std::optional<double> rate = numberOf(m_form.currencyExchangeRate());
    const double factor = rate && *rate != 0 ? *rate : 1.0;
    return round2(openAmountOf(*m_invoice) / factor);
}

QString QuickPaymentViewModel::proposedAmountText() const
{
    if (!m_invoice)
        return {};
    // The amount is in the account's currency, so its code is shown. Before an account is chosen
    // the invoice's code stands in.
    const std::optional<QString> code = chosenAccountCurrencyCode();
    const QString currency
        = code ? *code : QString::fromStdString(m_invoice->currencyCode().value_or(""));
    return translateWith(QStringLiteral("remaining_rem"),
                         {{"REM", formatNumberTr(proposedAmount(), 2)}, {"CURRENCY", currency}});
}

// The bank id is looked up first, then the cash id. The selecting methods empty the id of the
// other kind, so after a choice only one is set. None is returned when no set id is in the loaded
// lists.
std::optional<std::int64_t> QuickPaymentViewModel::chosenAccountCurrency() const
{
    if (const auto bankId = textOf(m_form.bankAccountId()))
        if (const auto bank = finance::findById(m_services.banks.bankAccountList(), *bankId))
            return bank->currencyId();
    if (const auto cashId = textOf(m_form.cashAccountId()))
        if (const auto cash = finance::findById(m_services.cash.cashAccountList(), *cashId))
            return cash->currencyId();
    return std::nullopt;
}

std::optional<QString> QuickPaymentViewModel::chosenAccountCurrencyCode() const
{
    std::optional<std::string> code;
    if (const auto bankId = textOf(m_form.bankAccountId())) {
        if (const auto bank = finance::findById(m_services.banks.bankAccountList(), *bankId))
            code = bank->currencyCode();
    } else if (const auto cashId = textOf(m_form.cashAccountId())) {
        if (const auto cash = finance::findById(m_services.cash.cashAccountList(), *cashId))
            code = cash->currencyCode();
    }
    return code ? std::optional<QString>(QString::fromStdString(*code)) : std::nullopt;
}

// The order matters: initStore clears the previous invoice's state before anything is awaited, and
// the sheet comes last so that it opens on loaded data. A failed load in initStore is shown and
// leaves by exception, so no sheet appears. The returned sheet is kept because the payment later
// closes exactly that one.
QCoro::Task<> QuickPaymentViewModel::openQuickPaymentSheet(QString titleKey,
                                                           api::InvoiceDto invoice)
{
    m_selectedActId = invoice.actId();
    QPointer<QuickPaymentViewModel> self(this);
    co_await initStore(invoice);
    if (!self)
        co_return;
    const std::optional<ActBalanceSummary> summary
        = co_await loadActSummary(invoice.actId(), invoice);
    if (!self)
        co_return;
    m_actSummary = summary;
    m_sheet = m_services.modals.showSheet(financeQmlUrl(FinanceQml::QuickPaymentSheet),
                                          {{QStringLiteral("titleKey"), titleKey}});
}

// Drops everything tied to the invoice, including an excess waiting to be sent again. Reopening
// the gate makes earlier openings no longer current, so a preview's callback that still arrives
// posts nothing. The form is loaded from the new draft after the reset, so that both start out
// empty.
void QuickPaymentViewModel::forgetCompanyData()
{
    m_invoice = std::nullopt;
    m_receipts.clear();
    m_selectedActId = std::nullopt;
    m_actSummary = std::nullopt;
    m_pendingExcess.reset();
    m_posting = api::PaymentReceiptCreateDtoBuilder();
    m_paying.reopen();
    m_draft = api::PaymentReceiptCreateDtoBuilder();
    m_form.load(m_draft);
    m_form.setStatus(RecordForm::Status::Idle);
    emit draftChanged();
    emit receiptsChanged();
}

QCoro::Task<> QuickPaymentViewModel::initStore(api::InvoiceDto invoice)
{
    m_invoice = invoice;
    m_pendingExcess.reset();
    m_posting = api::PaymentReceiptCreateDtoBuilder();
    // Another sheet: a payment of the one before, still under way, is that one's.
    m_paying.reopen();
    m_services.exchange.formOpened();
    m_draft = api::PaymentReceiptCreateDtoBuilder();
    // The invoice's currency is fixed here as the target of the conversion, and choosing an
    // account changes only the other side. The rate of 1 fits the account preselected below, which
    // has that same currency.
    m_draft.setAccountType(api::PaymentAccountTypes::Cash)
        .setExchangeCurrencyId(invoice.currencyId())
        .setCurrencyExchangeRate(1.0);
    setTransactionDate(QDateTime::currentDateTime());
    m_form.load(m_draft);
    m_form.setStatus(RecordForm::Status::Idle);
    emit draftChanged();
    QPointer<QuickPaymentViewModel> self(this);
    // The four loads are awaited together under one showOnFailure, so the loads added here need
    // not report their own errors.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_services.banks.getBankAccountList());
    loads.push_back(m_services.cash.getCashAccountList());
    loads.push_back(m_services.definitions.getCurrencyRate());
    loads.push_back(loadInvoicePaymentReceipts(invoice.id()));
    co_await showOnFailure(this, m_services.messages, awaitAll(std::move(loads)));
    if (!self)
        co_return;
    // The first cash account in the invoice's currency is preselected, in both draft and form. If
    // there is none, the sheet opens without an account and the user has to choose one before
    // applying.
    for (const auto &account : m_services.cash.cashAccountList())
        if (account.currencyId() == invoice.currencyId()) {
            m_draft.setCashAccountId(account.id()).setCurrencyId(account.currencyId());
            m_form.setCashAccountId(QString::fromStdString(account.id().value_or("")));
            break;
        }
    emit draftChanged();
}

QCoro::Task<>
QuickPaymentViewModel::loadInvoicePaymentReceipts(std::optional<std::string> invoiceId)
{
    if (!invoiceId)
        co_return;
    QPointer<QuickPaymentViewModel> self(this);
    const std::optional<std::string> period = co_await m_services.companies.periodForRead(this);
    // The failure is not caught here: initStore awaits this load inside its own showOnFailure. The
    // old receipts are replaced only after an answer has come, and an answer without items leaves
    // the list empty.
    const auto answer
        = co_await withLoading(m_services.api.group<PaymentReceiptApi>().getPaymentReceipts(
            period, m_services.companies.currentCompanyId(), invoiceId));
    if (!self)
        co_return;
    m_receipts.clear();
    if (answer.data && answer.data->items())
        m_receipts.assign(answer.data->items()->begin(), answer.data->items()->end());
    emit receiptsChanged();
}

// Builds the summary behind the payment info sheet, with the invoice's currency selecting the
// balance. An invoice without an act, or an answer without the act, gives none. The payment sheet
// still opens then, and showPaymentInfo does nothing.
QCoro::Task<std::optional<ActBalanceSummary>>
QuickPaymentViewModel::loadActSummary(std::optional<std::string> actId, api::InvoiceDto invoice)
{
    if (!actId)
        co_return std::nullopt;
    QPointer<QuickPaymentViewModel> self(this);
    const auto act = co_await showOnFailure(
        this, m_services.messages,
        withLoading(m_services.api.group<ActQueryApi>().getActById(*actId)));
    if (!self)
        co_return std::nullopt;
    const api::List<api::ActBalanceDto> balances = co_await loadActBalances(*actId);
    if (!self || !act.data || !act.data->data())
        co_return std::nullopt;
    co_return ActBalanceSummary(*act.data->data(), balancesOfAct(balances, actId),
                                invoice.currencyId());
}

// The id is taken by value because a coroutine's reference parameter could dangle once it
// suspends. An answer without data or items becomes an empty list, so the caller has one case to
// handle.
QCoro::Task<api::List<api::ActBalanceDto>> QuickPaymentViewModel::loadActBalances(std::string actId)
{
    const std::optional<std::string> period = co_await m_services.companies.periodForRead(this);
    const auto answer = co_await showOnFailure(
        this, m_services.messages,
        withLoading(m_services.api.group<ActBalanceApi>().getActBalances(actId, period)));
    co_return answer.data ? answer.data->items().value_or(api::List<api::ActBalanceDto>())
                          : api::List<api::ActBalanceDto>();
}

// An id that is not in the loaded list changes nothing. Otherwise the typed amount is cleared,
// because it was in the former account's currency and would mean another sum in the new one.
void QuickPaymentViewModel::selectCashAccount(const QString &accountId)
{
    const auto account
        = finance::findById(m_services.cash.cashAccountList(), accountId.toStdString());
    if (!account)
        return;
    m_form.setAccountType(QVariant::fromValue(int(api::PaymentAccountTypes::Cash)));
    m_form.setAmount(QVariant());
    m_form.setCashAccountId(accountId);
    m_form.setBankAccountId(QString());
    // The draft must have the new currency before the rate is applied, since
    // applyAccountCurrencyRate reads it from there. The form marks the other account with an empty
    // id, the draft with none.
    m_draft.setAccountType(api::PaymentAccountTypes::Cash)
        .setCashAccountId(account->id())
        .setBankAccountId(std::nullopt)
        .setCurrencyId(account->currencyId());
    applyAccountCurrencyRate();
}

// The mirror of selectCashAccount: the cash id is emptied here, so the lookups that try both kinds
// cannot find the former account.
void QuickPaymentViewModel::selectBankAccount(const QString &accountId)
{
    const auto account
        = finance::findById(m_services.banks.bankAccountList(), accountId.toStdString());
    if (!account)
        return;
    m_form.setAccountType(QVariant::fromValue(int(api::PaymentAccountTypes::Bank)));
    m_form.setAmount(QVariant());
    m_form.setBankAccountId(accountId);
    m_form.setCashAccountId(QString());
    m_draft.setAccountType(api::PaymentAccountTypes::Bank)
        .setBankAccountId(account->id())
        .setCashAccountId(std::nullopt)
        .setCurrencyId(account->currencyId());
    applyAccountCurrencyRate();
}

void QuickPaymentViewModel::applyAccountCurrencyRate()
{
    // Kept at full precision: the field shows 4 decimals, the money is converted at this.
    setRate(accountCurrencyRate(m_draft.currencyId(), m_draft.exchangeCurrencyId(),
                                m_services.definitions));
    emit draftChanged();
}

// Draft and form get the same rate. No rate is stored as a null value, which the required check
// can tell from a typed 0.
void QuickPaymentViewModel::setRate(std::optional<double> rate)
{
    m_draft.setCurrencyExchangeRate(rate);
    m_form.setCurrencyExchangeRate(rate ? QVariant(*rate) : QVariant());
}

void QuickPaymentViewModel::useProposedAmount()
{
    m_form.setAmount(proposedAmount());
    emit draftChanged();
}

// The rate counts as given when the two currencies are equal, since the sheet then has no rate to
// ask for.
bool QuickPaymentViewModel::formComplete()
{
    // The account the type names; the other one may still hold the preselected cash account.
    const bool accountChosen
        = isBank() ? !m_form.bankAccountId().isEmpty() : !m_form.cashAccountId().isEmpty();
    const bool rateGiven = !showsRate() || numberOf(m_form.currencyExchangeRate());
    // The form's validate stands first so that it runs on each attempt. Placed after the other
    // two, it would be skipped whenever one of them is false.
    return m_form.validate() && accountChosen && rateGiven;
}

// A rate that is not shown has no error. A missing one gets the required message, and 0 or a
// negative one gets the invalid message, as neither can convert an amount.
QString QuickPaymentViewModel::rateErrorOf(std::optional<double> rate) const
{
    if (!showsRate())
        return {};
    if (!rate)
        return requiredTextValidator()(QVariant()).value_or(QString());
    return *rate > 0 ? QString() : translated("invalid_currency_rate");
}

QString QuickPaymentViewModel::rateError() const
{
    return rateErrorOf(numberOf(m_form.currencyExchangeRate()));
}

// Checks the text as typed, without storing it. Text that does not parse as an amount is treated
// like an empty field and gets the required message.
QString QuickPaymentViewModel::rateFieldError(const QVariant &value) const
{
    const QString text = value.toString().trimmed();
    return rateErrorOf(text.isEmpty() ? std::nullopt : tryParseAmount(text));
}

// Posts nothing itself: it opens the preview, whose apply does the saving. A missing rate is
// already caught by formComplete, so the second check is left with rates of 0 or below. While a
// payment is running, another tap is ignored.
void QuickPaymentViewModel::apply()
{
    if (!m_invoice || m_paying.running())
        return;
    if (!formComplete()) {
        m_services.messages.showError(translated("required_fields_error"));
        return;
    }
    if (!rateError().isEmpty()) {
        m_services.messages.showInfo(translated("invalid_currency_rate"));
        return;
    }
    runAction(m_services.messages, openCurrencyExchange(*m_invoice));
}

void QuickPaymentViewModel::showPaymentInfo()
{
    if (m_invoice && m_actSummary)
        showInvoicePaymentInfoSheet(m_services.modals, m_receipts, *m_invoice, *m_actSummary);
}

// Reads the type from the form and not from the draft, because the form's type can change before
// an account of that type is chosen. Without a type this is false, so formComplete looks for a
// cash account.
bool QuickPaymentViewModel::isBank() const
{
    const std::optional<double> type = numberOf(m_form.accountType());
    return type && int(*type) == int(api::PaymentAccountTypes::Bank);
}

QString QuickPaymentViewModel::accountTypeText() const
{
    // Checked first because isBank is false for a missing type too, which would otherwise be shown
    // as cash.
    if (m_form.accountType().isNull())
        return {};
    return isBank() ? translated("payment_type_bank") : translated("payment_type_cash");
}

QString QuickPaymentViewModel::cashAccountText() const
{
    if (const auto id = textOf(m_form.cashAccountId()))
        if (const auto account = finance::findById(m_services.cash.cashAccountList(), *id))
            return QString::fromStdString(account->currencyName().value_or("")) + u' '
                + QString::fromStdString(account->typeName().value_or(""));
    return {};
}

QString QuickPaymentViewModel::bankAccountText() const
{
    if (const auto id = textOf(m_form.bankAccountId()))
        if (const auto account = finance::findById(m_services.banks.bankAccountList(), *id))
            return QString::fromStdString(account->generatedName().value_or(""));
    return {};
}

QString QuickPaymentViewModel::amountText() const
{
    const std::optional<double> amount = numberOf(m_form.amount());
    return amount ? formatNumberTr(*amount, 2) : QString();
}

// setRateText compares against this exact text to notice an unchanged field, so the format used
// here decides what counts as an edit.
QString QuickPaymentViewModel::rateFieldText() const
{
    const std::optional<double> rate = numberOf(m_form.currencyExchangeRate());
    return rate ? formatNumberTr(*rate, 4) : QString();
}

// The rate list helps only when one side is lira. Between two other currencies the rate is still
// asked for but has to be typed.
bool QuickPaymentViewModel::showsRateSheet() const
{
    return showsRate() && (m_draft.currencyId() == lira || m_draft.exchangeCurrencyId() == lira);
}

QString QuickPaymentViewModel::totalFieldKey() const
{
    const bool outgoing = m_invoice && !isIncoming(*m_invoice);
    return outgoing ? QStringLiteral("invoice_total_get_money")
                    : QStringLiteral("invoice_total_cost");
}

QString QuickPaymentViewModel::invoiceCurrencyCode() const
{
    return m_invoice ? QString::fromStdString(m_invoice->currencyCode().value_or("")) : QString();
}

QVariantMap QuickPaymentViewModel::invoiceRow() const
{
    return m_invoice ? invoiceListRow(
               *m_invoice, m_invoice->direction().value_or(api::InvoiceDirection::Outgoing))
                     : QVariantMap();
}

// The ids are the enum's integer values, the form in which the selecting methods store the type
// and isBank reads it back.
QVariantList QuickPaymentViewModel::accountTypeChoices() const
{
    return {QVariantMap {{QStringLiteral("id"), int(api::PaymentAccountTypes::Cash)},
                         {QStringLiteral("text"), translated("payment_type_cash")}},
            QVariantMap {{QStringLiteral("id"), int(api::PaymentAccountTypes::Bank)},
                         {QStringLiteral("text"), translated("payment_type_bank")}}};
}

// The text is put together as in cashAccountText, so a choice reads the same in the list and in
// the field once chosen.
QVariantList QuickPaymentViewModel::cashAccountChoices() const
{
    QVariantList choices;
    for (const auto &account : m_services.cash.cashAccountList())
        choices.append(
            QVariantMap {{QStringLiteral("id"), QString::fromStdString(account.id().value_or(""))},
                         {QStringLiteral("text"),
                          QString::fromStdString(account.currencyName().value_or("")) + u' '
                              + QString::fromStdString(account.typeName().value_or(""))}});
    return choices;
}

QVariantList QuickPaymentViewModel::bankAccountChoices() const
{
    QVariantList choices;
    for (const auto &account : m_services.banks.bankAccountList())
        choices.append(
            QVariantMap {{QStringLiteral("id"), QString::fromStdString(account.id().value_or(""))},
                         {QStringLiteral("text"),
                          QString::fromStdString(account.generatedName().value_or(""))}});
    return choices;
}

// Empty or unreadable text is stored as null and not as 0, so it reads as no amount. The amount's
// own text is refreshed through the form's signal, which leaves only the total to announce here.
void QuickPaymentViewModel::setAmountText(const QString &text)
{
    const QString typed = text.trimmed();
    const std::optional<double> amount = typed.isEmpty() ? std::nullopt : tryParseAmount(typed);
    m_form.setAmount(amount ? QVariant(*amount) : QVariant());
    emit totalChanged();
}

void QuickPaymentViewModel::setRateText(const QString &text)
{
    // For example, 1 / 40.5 is about 0.024691 and is shown with 4 decimals as 0.0247. Storing the
    // shown value would turn 1000 lira into 24.70 where the full rate gives 24.69.
    const QString typed = text.trimmed();
    // The field handing back the rate it shows keeps the full rate behind the 4 decimals.
    if (!typed.isEmpty() && typed == rateFieldText())
        return;
    // An emptied rate is no rate: the sheet's rule asks for one.
    setRate(typed.isEmpty() ? std::nullopt : tryParseAmount(typed));
    emit totalChanged();
}

void QuickPaymentViewModel::openRateSheet()
{
    runAction(m_services.messages, showRateSheet());
}

// Reloads the rates first, and a failure is shown without the sheet opening. The sheet is told the
// foreign side of the pair, or -1 if there is none, and whether the account is the lira side, in
// which case the picked rate has to be inverted.
QCoro::Task<> QuickPaymentViewModel::showRateSheet()
{
    QPointer<QuickPaymentViewModel> self(this);
    co_await showOnFailure(this, m_services.messages, m_services.definitions.getCurrencyRate());
    if (!self)
        co_return;
    const bool liraAccount = m_draft.currencyId() == lira;
    const std::optional<std::int64_t> currency
        = liraAccount ? m_draft.exchangeCurrencyId() : m_draft.currencyId();
    m_services.modals.showSheet(
        financeQmlUrl(FinanceQml::RateSheet),
        {{QStringLiteral("rates"), m_services.definitions.currencyRateRows()},
         {QStringLiteral("currencyId"), int(currency.value_or(-1))},
         {QStringLiteral("inverse"), liraAccount},
         {QStringLiteral("picker"), QVariant::fromValue<QObject *>(this)}});
}

// Takes a listed selling rate and turns it in the same direction as accountCurrencyRate: 40
// becomes 0.025 for a lira account and stays 40 for a foreign one. A missing, zero or negative
// rate is refused before the division and leaves the present rate in place.
void QuickPaymentViewModel::pickRate(const QVariant &forexSelling)
{
    const std::optional<double> selling = forexSelling.isValid() && !forexSelling.isNull()
        ? std::optional<double>(forexSelling.toDouble())
        : std::nullopt;
    if (!selling || *selling <= 0) {
        m_services.messages.showInfo(translated("invalid_currency_rate"));
        return;
    }
    setRate(m_draft.currencyId() == lira ? 1.0 / *selling : *selling);
    emit draftChanged();
}

// The typed amount in the invoice's currency, so 80 at rate 30 gives 2400. No amount counts as 0
// and a total of 0 gives an empty text, while a missing rate counts as 1.
QString QuickPaymentViewModel::totalText() const
{
    const double total = round2(numberOf(m_form.amount()).value_or(0)
                                * numberOf(m_form.currencyExchangeRate()).value_or(1));
    return total == 0 ? QString() : formatNumberTr(total, 2);
}

// Writes over whatever the given draft holds for the form's fields. It is used on the kept draft
// before the preview and on a copy when the receipt is built.
void QuickPaymentViewModel::writeFormInto(api::PaymentReceiptCreateDtoBuilder &draft) const
{
    m_form.writeTo(draft);
    // The account not chosen is held as an empty id.
    draft.setCashAccountId(finance::noneIfEmpty(draft.cashAccountId()))
        .setBankAccountId(finance::noneIfEmpty(draft.bankAccountId()));
}

QCoro::Task<> QuickPaymentViewModel::openCurrencyExchange(api::InvoiceDto invoice)
{
    // The model below reads from the draft, which has not received the typed amount yet, so the
    // form has to be written into it first.
    writeFormInto(m_draft);
    ExchangeCurrencyModel model;
    model.operation = ExchangeOperation::INVOICE;
    model.actId = m_selectedActId;
    model.currencyId = m_draft.currencyId();
    model.exchangeCurrencyId = m_draft.exchangeCurrencyId();
    model.invoiceId = invoice.id();
    model.cashAccountId = m_draft.cashAccountId();
    model.bankAccountId = m_draft.bankAccountId();
    model.amount = m_draft.amount();
    // The rate is passed on only when a conversion takes place. With equal currencies the model is
    // left without one.
    if (m_draft.currencyId() != m_draft.exchangeCurrencyId())
        model.currencyExchangeRate = m_draft.currencyExchangeRate();
    QPointer<QuickPaymentViewModel> self(this);
    // The opening is taken now and captured by the callback, so it stands for the sheet this
    // preview belongs to. Taken inside the callback, it would match whichever sheet is open by
    // then.
    const FormSaveGate::Opening opening = m_paying.opening();
    model.onApply = [self, invoice, opening]() -> QCoro::Task<> {
        // The preview of a sheet left since: the form holds another invoice's payment.
        if (!self || !opening.isCurrent())
            co_return;
        // Entering the gate fails while another payment runs, so a second tap on the preview's
        // apply ends here. The hold moves into the saving coroutine, which releases it when the
        // posting is done.
        FormSaveGate::Hold paying = self->m_paying.enter();
        if (!paying)
            co_return;
        co_await self->createPaymentReceiptDraft(invoice, std::move(paying));
    };
    co_await m_services.exchange.open(std::move(model));
}

api::PaymentReceiptCreateDtoBuilder
QuickPaymentViewModel::invoicePaymentDraft(const api::InvoiceDto &invoice) const
{
    // Works on a copy, so building the receipt leaves the kept draft as it was.
    api::PaymentReceiptCreateDtoBuilder typed = m_draft.build().toBuilder();
    writeFormInto(typed);
    api::PaymentReceiptCreateDtoBuilder draft;
    // The account's currency, or the one the draft has when the account is not listed any more.
    const std::optional<std::int64_t> currency = chosenAccountCurrency();
    // A description typed on the form wins, and a missing or empty one falls back to the
    // invoice's.
    const std::optional<std::string> description
        = typed.description() && !typed.description()->empty() ? typed.description()
                                                               : invoice.description();
    // The receipt starts from an empty builder, so it carries only the fields set here. Period,
    // act and target currency come from the invoice and not from the form. An incoming invoice is
    // paid out as a Payment, while an outgoing one brings money in as a Proceed.
    draft.setCompanyPeriodId(invoice.companyPeriodId())
        .setCompanyId(m_services.companies.currentCompanyId())
        .setActId(invoice.actId())
        .setAccountType(typed.accountType())
        .setCashAccountId(typed.cashAccountId())
        .setBankAccountId(typed.bankAccountId())
        .setCurrencyId(currency ? currency : typed.currencyId())
        .setExchangeCurrencyId(invoice.currencyId())
        .setCurrencyExchangeRate(typed.currencyExchangeRate().value_or(1.0))
        .setAmount(typed.amount().value_or(0))
        .setDescription(description)
        .setTransactionDate(apiDate(m_transactionDate))
        .setReceiptType(isIncoming(invoice) ? api::PaymentReceiptTypes::Payment
                                            : api::PaymentReceiptTypes::Proceed)
        .setAutoProcess(true)
        .setReferencedInvoiceId(invoice.id());
    return draft;
}

// The failure has already been shown when ShownFailure arrives, so it becomes a plain false and
// the caller can stop without a second message. Other exceptions pass through.
QCoro::Task<bool> QuickPaymentViewModel::post(api::PaymentReceiptCreateDto body)
{
    try {
        co_await showOnFailure(
            this, m_services.messages,
            accepted(withLoading(
                m_services.api.group<PaymentReceiptApi>().createPaymentReceiptDraft(body))));
    } catch (const ShownFailure &) {
        co_return false;
    }
    co_return true;
}

// Posts the invoice's part first and the excess second, as the excess receipt is a copy of the
// first. With 100 typed at rate 30 against 2400 open, 80 goes to the invoice and then 20 without
// it. If the second post fails, the sheets stay open and the next apply sends the 20 alone. The
// invoice is passed by value, because m_invoice may name another one after an await.
QCoro::Task<> QuickPaymentViewModel::createPaymentReceiptDraft(api::InvoiceDto invoice,
                                                               FormSaveGate::Hold paying)
{
    // The conversion sheet the save is tapped on, and the payment sheet below it.
    const ActionModal sheet(m_services.modals);
    const ActionModal paymentSheet(m_services.modals, m_sheet);
    if (!invoice.total())
        co_return;
    QPointer<QuickPaymentViewModel> self(this);
    // The invoice's receipt was taken before and only its excess failed: that alone goes again.
    std::optional<double> excess = m_pendingExcess;
    api::PaymentReceiptCreateDtoBuilder posting;
    // A retry starts from the receipt that was accepted, not from the form, so the excess keeps
    // the account, rate and date of the payment it belongs to.
    if (excess) {
        posting = m_posting.build().toBuilder();
    } else {
        posting = invoicePaymentDraft(invoice);
        const InvoicePaymentSplit split = splitInvoicePayment(
            posting.amount().value_or(0), posting.currencyExchangeRate(), openAmountOf(invoice));
        posting.setAmount(split.amount);
        const bool posted = co_await post(posting.build());
        if (!posted || !self)
            co_return;
        excess = split.excess;
        // Only the sheet it was typed on tries its excess again.
        if (excess && paying.ownsForm()) {
            // Saved before the excess is posted, because a failure there returns early. Without it
            // the next apply would post the invoice's part a second time.
            m_posting = posting.build().toBuilder();
            m_pendingExcess = excess;
        }
    }
    if (excess) {
        const bool drafted = co_await postExcessPaymentDraft(posting.build(), *excess);
        if (!drafted || !self)
            co_return;
    }
    // The gate is let go before the lists are refreshed, so a slow reload does not hold up another
    // payment.
    paying.release();
    // The sheets closed are this payment's own; another invoice's sheet opened since is left.
    sheet.close();
    paymentSheet.close();
    // Only the sheet this payment began on is marked clean and reports success. Clearing the
    // pending excess matters here, or a later apply would take it for one still to be sent.
    if (paying.ownsForm()) {
        m_pendingExcess.reset();
        m_form.markClean();
        m_services.messages.showSuccess(translated("invoice_payment_success"));
    }
    // The payment is already taken at this point, so these reloads run as refreshes after a write
    // and decide nothing about its success.
    co_await refreshAfterWrite(m_services.messages, refreshPaidInvoice(invoice));
    if (!self)
        co_return;
    co_await refreshAfterWrite(m_services.messages,
                               m_services.acts.refreshActBalances(invoice.actId()));
}

QCoro::Task<bool> QuickPaymentViewModel::postExcessPaymentDraft(api::PaymentReceiptCreateDto posted,
                                                                double amount)
{
    // What is left over goes to the act alone: the same receipt without the invoice.
    api::PaymentReceiptCreateDtoBuilder excess = posted.toBuilder();
    // Account, currency, rate, date, type and act stay as in the posted receipt. The amount is in
    // the account's currency, as the split returned it.
    excess.setReferencedInvoiceId(std::nullopt).setAmount(amount);
    co_return co_await post(excess.build());
}

// An incoming invoice is refreshed through the expense view model, any other through the income
// one. Only the function of the chosen side is called, so the other view model is not asked for.
QCoro::Task<> QuickPaymentViewModel::refreshPaidInvoice(api::InvoiceDto invoice)
{
    // Chosen before the await: a conditional around two awaits is not safe with this compiler.
    QCoro::Task<> reload = isIncoming(invoice)
        ? m_services.expense().refreshIncomingInvoice(invoice.id())
        : m_services.income().refreshInvoice(invoice.id());
    co_await std::move(reload);
}

} // namespace brantel
