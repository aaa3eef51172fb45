/*
 * Loads the records behind a receipt the user is about to save and shows a sheet with what each
 * balance will become. open() takes the form's model, fetches invoice, cash and bank account
 * together and then the act with its balances, and hands the sheet finished texts; apply() later
 * runs the saving step the form supplied. The loads write into the one shared m_model, so after a
 * wait the code checks that the object is alive and its form opening still current before it
 * touches a member.
 */
#include "features/finance/receipts/ExchangeCurrencyViewModel.h"

#include "api/rest/ActBalanceApi.h"
#include "api/rest/ActQueryApi.h"
#include "api/rest/BankAccountApi.h"
#include "api/rest/CashAccountApi.h"
#include "api/rest/InvoiceQueryApi.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/FinanceFeature.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ModalStack.h"

#include <algorithm>

#include <QPointer>

namespace brantel {

namespace {

QString amountText(double amount, const QString &code)
{
    AmountFormat format;
    format.symbol = currencySign(code);
    format.withoutSymbol = code.isEmpty();
    return formatAmount(amount, format);
}

// Undoes the grouping dots and the decimal comma, so 1.234,56 is tried as 1234.56. A number that
// ends a sentence still passes, since its full stop goes with the dots, and a lone dot becomes an
// empty word and fails.
bool readsAsNumber(QString word)
{
    word.remove(u'.');
    word.replace(u',', u'.');
    bool ok = false;
    word.toDouble(&ok);
    return ok;
}

// An absent or unknown id gives an empty code, which amountText prints without a symbol. The test
// of id keeps a row without a currency from matching any entry.
QString codeOf(const api::List<api::CurrencyModel> &currencies, std::optional<std::int64_t> id)
{
    for (const auto &currency : currencies)
        if (id && currency.id() == id)
            return QString::fromStdString(currency.code().value_or(std::string()));
    return {};
}

} // namespace

ConversionBlock conversionBlock(const CurrencyConversionRow &row, const QString &currencyCode,
                                const QStringList &currencyCodes)
{
    const QString type = translated(row.isPayment() ? "to_be_payed" : "to_be_get_money");
    ConversionBlock block;
    if (row.type == ExchangeCurrencyModelTypes::INVOICE) {
        block.text = translateWith(QStringLiteral("invoice_balance_desc"),
                                   {{"REM", amountText(row.balance, currencyCode)},
                                    {"AMOUNT", amountText(row.converted, currencyCode)},
                                    {"TYPE", type},
                                    {"NEWBALANCES", amountText(row.newBalance(), currencyCode)}});
        // With 100 open and 130 moving, the main text ends at a balance of 0 and this second one
        // names the extra 30. REM carries that extra here, not the open balance as above.
        if (row.isOverpaid())
            block.overpaymentText = translateWith(
                QStringLiteral("invoice_extra_balance_desc"),
                {{"REM", amountText(row.overpayment(), currencyCode)},
                 {"PAYMENT", translated(row.isPayment() ? "payment" : "get_money")}});
    } else {
        block.text = translateWith(QStringLiteral("account_balance_desc"),
                                   {{"BALANCE", amountText(row.balance, currencyCode)},
                                    {"ACCOUNT", row.directionText.value_or(QString())},
                                    {"AMOUNT", amountText(row.converted, currencyCode)},
                                    {"TYPE", type},
                                    {"NEWBALANCES", amountText(row.newBalance(), currencyCode)}});
    }
    // The words are picked from the finished text, so a translation may put them in any order. In
    // "paid 1.500,00 TRY now", with TRY among the codes, 1.500,00 and TRY are bold.
    for (const QString &word : block.text.split(u' ', Qt::SkipEmptyParts))
        if (readsAsNumber(word) || currencyCodes.contains(word)
            || std::any_of(currencyCodes.begin(), currencyCodes.end(),
                           [&word](const QString &code) { return currencySign(code) == word; }))
            block.boldWords.append(word);
    return block;
}

ExchangeCurrencyViewModel::ExchangeCurrencyViewModel(ApiClient &api, MessageStore &messages,
                                                     ModalStack &modals,
                                                     const CompanyStore &companies,
                                                     const DefinitionStore &definitions,
                                                     QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
    , m_definitions(definitions)
{
}

void ExchangeCurrencyViewModel::forgetCompanyData()
{
    m_model = ExchangeCurrencyModel();
    m_act = std::nullopt;
    m_actBalances = {};
    m_selectedActBalance = std::nullopt;
    m_invoice = std::nullopt;
    m_cashAccount = std::nullopt;
    m_bankAccount = std::nullopt;
    // Ends the current opening, so a load still waiting for the old company's answer finds itself
    // outdated and does not write into the cleared model.
    m_opening.reopen();
}

void ExchangeCurrencyViewModel::formOpened()
{
    // A preview still loading for the form left behind fails its check after this and opens no
    // sheet.
    m_opening.reopen();
}

QCoro::Task<> ExchangeCurrencyViewModel::open(ExchangeCurrencyModel model)
{
    // A second tap on the form's save while the preview loads would stack a second sheet,
    // and with it a second receipt.
    const FormSaveGate::Hold opening = m_opening.enter();
    if (!opening)
        co_return;
    QPointer<ExchangeCurrencyViewModel> self(this);
    // Replacing the whole model also drops the previous preview's records, so a load skipped for
    // want of an id leaves no old row. m_invoice, m_act and the other copies are not cleared here.
    m_model = std::move(model);
    co_await loadConversionData();
    // A form opened since shows its own preview: the one it left is not put over it.
    if (!self || !opening.ownsForm())
        co_return;
    // A new sheet takes its apply whatever became of the last one's.
    m_applying = ActionGate();
    // The content is a snapshot taken after the loads; later changes to m_model do not reach it.
    m_modals.showSheet(financeQmlUrl(FinanceQml::CurrencyConversionSheet),
                       {{QStringLiteral("content"), sheetContent()}});
}

QCoro::Task<> ExchangeCurrencyViewModel::loadConversionData()
{
    QPointer<ExchangeCurrencyViewModel> self(this);
    // A form opened since previews its own: what this one reads is not put into it.
    const FormSaveGate::Opening opening = m_opening.opening();
    // These three can overlap because each writes different fields of m_model: the invoice with
    // the receipt type, the cash account, the bank account.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(loadInvoice());
    loads.push_back(loadCashAccount());
    loads.push_back(loadBankAccount());
    co_await awaitAll(std::move(loads));
    if (!self || !opening.isCurrent())
        co_return;
    // loadAct returns at once without both ids and leaves m_act as it was, perhaps from an earlier
    // preview. This flag repeats its condition to keep that act out, so the two have to change
    // together.
    const bool loadsAct = m_model.actId && m_model.currencyId;
    co_await loadAct();
    // Only an act loaded for this model reaches its rows.
    if (!self || !opening.isCurrent() || !loadsAct || !m_act)
        co_return;
    m_selectedActBalance = ActBalanceSummary(*m_act, m_actBalances, m_model.exchangeCurrencyId);
    m_model.selectedActBalance = m_selectedActBalance;
}

QCoro::Task<> ExchangeCurrencyViewModel::loadInvoice()
{
    if (!m_model.invoiceId)
        co_return;
    QPointer<ExchangeCurrencyViewModel> self(this);
    const FormSaveGate::Opening opening = m_opening.opening();
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<InvoiceQueryApi>().getInvoiceById(*m_model.invoiceId)));
    if (!self || !opening.isCurrent())
        co_return;
    m_invoice = answer.data ? answer.data->data() : std::nullopt;
    m_model.invoice = m_invoice;
    // The invoice's direction replaces whatever receipt type the form gave: an incoming one
    // becomes Payment; anything else, an answer without an invoice included, becomes Proceed.
    m_model.receiptType = m_invoice && m_invoice->direction() == api::InvoiceDirection::Incoming
        ? api::PaymentReceiptTypes::Payment
        : api::PaymentReceiptTypes::Proceed;
}

QCoro::Task<> ExchangeCurrencyViewModel::loadCashAccount()
{
    if (!m_model.cashAccountId)
        co_return;
    QPointer<ExchangeCurrencyViewModel> self(this);
    const FormSaveGate::Opening opening = m_opening.opening();
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<CashAccountApi>().getCashAccountById(*m_model.cashAccountId)));
    if (!self || !opening.isCurrent())
        co_return;
    // An answer without data clears the field, and conversionRows then adds no cash row.
    m_cashAccount = answer.data ? answer.data->data() : std::nullopt;
    m_model.cashAccount = m_cashAccount;
}

QCoro::Task<> ExchangeCurrencyViewModel::loadBankAccount()
{
    if (!m_model.bankAccountId)
        co_return;
    QPointer<ExchangeCurrencyViewModel> self(this);
    const FormSaveGate::Opening opening = m_opening.opening();
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<BankAccountApi>().getBankAccountById(*m_model.bankAccountId)));
    if (!self || !opening.isCurrent())
        co_return;
    m_bankAccount = answer.data ? answer.data->data() : std::nullopt;
    m_model.bankAccount = m_bankAccount;
}

QCoro::Task<> ExchangeCurrencyViewModel::loadAct()
{
    if (!m_model.actId || !m_model.currencyId)
        co_return;
    QPointer<ExchangeCurrencyViewModel> self(this);
    const FormSaveGate::Opening opening = m_opening.opening();
    const auto answer = co_await showOnFailure(
        this, m_messages, withLoading(m_api.group<ActQueryApi>().getActById(*m_model.actId)));
    if (!self || !opening.isCurrent())
        co_return;
    m_act = answer.data ? answer.data->data() : std::nullopt;
    // Nothing is touched after this wait, so no check follows; loadConversionData makes its own
    // before it uses the act and its balances.
    co_await loadActBalances();
}

QCoro::Task<> ExchangeCurrencyViewModel::loadActBalances()
{
    if (!m_model.actId || !m_model.currencyId)
        co_return;
    QPointer<ExchangeCurrencyViewModel> self(this);
    const FormSaveGate::Opening opening = m_opening.opening();
    // Two waits need two checks: the act id is read from m_model only once the opening is known to
    // be current after the period arrived.
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    if (!self || !opening.isCurrent())
        co_return;
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<ActBalanceApi>().getActBalances(m_model.actId, period)));
    if (!self || !opening.isCurrent())
        co_return;
    // A missing list becomes an empty one, so balances of an earlier act do not stay beside the
    // new act.
    m_actBalances = answer.data ? answer.data->items().value_or(api::List<api::ActBalanceDto>())
                                : api::List<api::ActBalanceDto>();
}

QVariantMap ExchangeCurrencyViewModel::sheetContent() const
{
    const auto &currencies = m_definitions.currencies();
    QStringList codes;
    for (const auto &currency : currencies)
        if (currency.code())
            codes.append(QString::fromStdString(*currency.code()));
    QVariantList blocks;
    for (const CurrencyConversionRow &row : m_model.conversionRows()) {
        const ConversionBlock block
            = conversionBlock(row, codeOf(currencies, row.currencyId), codes);
        // A converted amount says which rate it used.
        const QString rateText = row.rate && *row.rate != 1
            ? translateWith(QStringLiteral("conversion_rate_used"),
                            {{"RATE", formatNumberTr(*row.rate, 4)}})
            : QString();
        blocks.append(QVariantMap {{QStringLiteral("type"), int(row.type)},
                                   {QStringLiteral("infoText"), row.infoText},
                                   {QStringLiteral("text"), block.text},
                                   {QStringLiteral("boldWords"), block.boldWords},
                                   {QStringLiteral("rateText"), rateText},
                                   {QStringLiteral("overpaymentText"), block.overpaymentText}});
    }
    QVariantMap content {{QStringLiteral("rows"), blocks}};
    // The act's name and balance are passed on whenever its summary exists, while its conversion
    // row also needs that summary to hold a balance.
    if (m_model.selectedActBalance) {
        content.insert(QStringLiteral("actName"),
                       QString::fromStdString(
                           m_model.selectedActBalance->act().name().value_or(std::string())));
        content.insert(QStringLiteral("actBalance"),
                       actBalanceCaption(*m_model.selectedActBalance));
    }
    return content;
}

void ExchangeCurrencyViewModel::apply()
{
    // A model without a saving step, such as the blank one left by forgetCompanyData, makes this
    // do nothing.
    if (!m_model.onApply)
        return;
    runOnce(m_applying, m_messages, [this] { return runApply(); });
}

QCoro::Task<> ExchangeCurrencyViewModel::runApply()
{
    // The saving step closes the sheet itself; a failed one leaves it open to try again.
    const auto step = m_model.onApply;
    // The local copy keeps the step's captures alive while it runs: open() or forgetCompanyData
    // may replace m_model, and the function in it, during the wait.
    co_await step();
}

} // namespace brantel
