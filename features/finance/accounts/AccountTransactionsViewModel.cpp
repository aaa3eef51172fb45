/*
 * Builds the statement page of a bank or cash account: a grid of movements, a date range, a
 * balance and a shareable extract. Opening an account stores it, sets the range to today and
 * starts a load. The load waits for the company period, asks the API for the statement, and puts
 * the answer into the table and the remainder. The shared base holds the range, the table and the
 * counter that tells the latest load; the two subclasses hold the account and its statement. State
 * is written first and `changed` emitted after it, because that signal also refreshes the grid.
 */
#include "features/finance/accounts/AccountTransactionsViewModel.h"

#include "api/records/finance/BankAccountTransFilterDto.h"
#include "api/records/finance/CashAccountTransFilterDto.h"
#include "api/rest/BankAccountApi.h"
#include "api/rest/CashAccountApi.h"
#include "features/company/CompanyStore.h"
#include "features/company/PublicLinks.h"
#include "net/ApiClient.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

namespace {

// One template serves bank and cash items, which offer the same getters. An empty list still gives
// the titles and the summed columns, so the grid has its headings before a statement comes.
template<typename Item> QVariantMap transTable(const api::List<Item> &items)
{
    QVariantList rows;
    for (const Item &item : items) {
        // Just an exact -1 counts as leaving. An amount of 50 with multiplier -1 gives debt 50 and
        // need_payment 0; with any other multiplier it gives debt 0 and need_payment 50.
        const bool leaving = item.multiplier() == -1.0;
        QString date;
        if (const auto &when = item.transactionDate())
            date = dateOnlyText(wallClockOf(*when));
        // The amounts stay numbers, so the grid formats them and sums its two columns; an item
        // without an amount leaves both empty.
        QVariant debt;
        QVariant needPayment;
        if (const std::optional<double> amount = item.amount()) {
            debt = leaving ? *amount : 0.0;
            needPayment = leaving ? 0.0 : *amount;
        }
        // The cells stand in the order of the titles built below: date, act, transaction type,
        // description, debt, need_payment. A change to one order needs the same change in the
        // other.
        rows.append(QVariant(
            QVariantList {date, QString::fromStdString(item.actName().value_or(std::string())),
                          QString::fromStdString(item.rootSourceName().value_or(std::string())),
                          QString::fromStdString(item.description().value_or(std::string())), debt,
                          needPayment}));
    }
    QStringList titles;
    for (const char *key : {"transaction_date", "act", "transaction_type", "description"})
        titles.append(translated(key));
    // The summed columns are named by their translated titles, so the same strings go into both
    // lists and must stay equal for the grid to match them.
    const QStringList summed {translated("debt"), translated("need_payment")};
    titles.append(summed);
    return {{QStringLiteral("titles"), titles},
            {QStringLiteral("summed"), summed},
            {QStringLiteral("rows"), rows}};
}

// The statement replaces the totals; its lines and the grid change only when it has lines.
template<typename Trans, typename Item>
void takeStatement(std::optional<Trans> answer, std::optional<Trans> &trans, api::List<Item> &items,
                   QVariantMap &table)
{
    trans = std::move(answer);
    // A statement whose list is present but empty does pass this test, and so empties the grid.
    if (trans && trans->items()) {
        items = *trans->items();
        table = transTable(items);
    }
}

// Surrounding blanks are dropped. Text in another format, or a day that does not exist such as
// "2024-02-30", gives no value, and the caller then falls back to the range type's own day.
std::optional<QDate> accountTransactionsDayOf(const QString &text)
{
    const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

} // namespace

QVariantMap accountTransTable(const api::List<api::BankAccountTransItemDto> &items)
{
    return transTable(items);
}

QVariantMap accountTransTable(const api::List<api::CashAccountTransItemDto> &items)
{
    return transTable(items);
}

AccountTransactionsRange::AccountTransactionsRange(ApiClient &api, MessageStore &messages,
                                                   ModalStack &modals, Navigator &navigator,
                                                   const CompanyStore &companies, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_table(transTable(api::List<api::BankAccountTransItemDto>()))
{
    // Every `changed` copies m_table into the grid, so code that replaces the table has only to
    // emit the signal. Nothing has been emitted yet at construction, hence the direct call to
    // showTable below.
    connect(this, &AccountTransactionsRange::changed, this, &AccountTransactionsRange::showTable);
    connect(&m_companies, &CompanyStore::companyLeft, this,
            &AccountTransactionsRange::forgetCompanyData);
    showTable();
}

void AccountTransactionsRange::forgetCompanyData()
{
    // The account goes before `changed` is emitted, so that accountName already reads empty when
    // the page asks again. A load still waiting for the company period then finds no account and
    // ends without a request.
    forgetAccount();
    showAccount(std::nullopt, std::nullopt, std::nullopt);
    m_table = transTable(api::List<api::BankAccountTransItemDto>());
    m_shownRange.forget({m_range, m_start, m_end});
    emit changed();
}

void AccountTransactionsRange::showTable()
{
    const QStringList titles = m_table.value(QStringLiteral("titles")).toStringList();
    if (titles != m_grid.columnTitles())
        m_grid.setColumns(titles, m_table.value(QStringLiteral("summed")).toStringList());
    m_grid.setRowsFromList(m_table.value(QStringLiteral("rows")).toList());
}

QString AccountTransactionsRange::rangeText() const
{
    // Either day may be missing, as before the first setDateFilter; its place then stays blank.
    return translated("date_between") + u' ' + (m_start ? dateOnlyText(*m_start) : QString())
        + QStringLiteral(" - ") + (m_end ? dateOnlyText(*m_end) : QString());
}

void AccountTransactionsRange::chooseDateRange(int type)
{
    // The number must be that of a DateRangeFilterType value, as the cast does not check it. No
    // days are passed, so both come from the type.
    setDateFilter(static_cast<DateRangeFilterType>(type));
}

void AccountTransactionsRange::setDateFilter(DateRangeFilterType type,
                                             std::optional<QDateTime> start,
                                             std::optional<QDateTime> end)
{
    m_range = type;
    // Each end falls back on its own: a start of 1 March with no end keeps 1 March and takes the
    // end day from the type.
    m_start = start ? *start : dateRangeStartDate(type, now());
    m_end = end ? *end : dateRangeEndDate(type, now());
    // The chip and date line move at once, before the answer comes. The range must be set by now,
    // because loadForRange copies it and the load reads it for its request.
    emit changed();
    runAction(m_messages, loadForRange());
}

QCoro::Task<> AccountTransactionsRange::loadForRange()
{
    AccountStatementRange chosen {m_range, m_start, m_end};
    return m_shownRange.run(this, std::move(chosen), load(),
                            [this](const AccountStatementRange &shown) {
                                // The members are written directly, not through setDateFilter,
                                // which would start another load.
                                m_range = shown.type;
                                m_start = shown.start;
                                m_end = shown.end;
                                emit changed();
                            });
}

void AccountTransactionsRange::applyFilterSheet(const QString &startText, const QString &endText)
{
    const auto start = accountTransactionsDayOf(startText);
    const auto end = accountTransactionsDayOf(endText);
    // Both days are held at midnight. requestEnd later widens the last one to the end of its day,
    // so the same day typed twice still covers that whole day.
    setDateFilter(DateRangeFilterType::other,
                  start ? std::optional<QDateTime>(QDateTime(*start, QTime(0, 0))) : std::nullopt,
                  end ? std::optional<QDateTime>(QDateTime(*end, QTime(0, 0))) : std::nullopt);
    closeTopModal(m_modals);
}

QString AccountTransactionsRange::balanceText() const
{
    return m_rem ? formatAmount(*m_rem) : QStringLiteral("0.0");
}

void AccountTransactionsRange::showAccount(std::optional<std::string> id,
                                           std::optional<std::string> currencyName,
                                           std::optional<std::string> currencySymbol)
{
    // Emits nothing itself; callers emit `changed` once the rest of their state is in place.
    // Clearing the remainder keeps the previous account's balance from showing under the new name.
    m_accountId = std::move(id);
    m_currencyName = QString::fromStdString(currencyName.value_or(""));
    m_currencySymbol = currencySign(QString::fromStdString(currencySymbol.value_or("")));
    m_rem.reset();
}

QString AccountTransactionsRange::typeStartText() const
{
    return dateOnlyText(dateRangeStartDate(m_range, now()));
}

QString AccountTransactionsRange::typeEndText() const
{
    return dateOnlyText(dateRangeEndDate(m_range, now()));
}

void AccountTransactionsRange::shareExtract()
{
    closeTopModal(m_modals);
    if (!m_accountId)
        return;
    PublicLinkOptions options;
    if (m_start)
        options.startDate = m_start->date();
    if (m_end)
        options.endDate = m_end->date();
    runAction(
        m_messages,
        sharePublicLink(QString::fromStdString(*m_accountId), extractType(), std::move(options)));
}

void AccountTransactionsRange::reload()
{
    // A load already running is not cancelled; the new one takes a higher number, and the older
    // answer is dropped when it comes.
    runAction(m_messages, loadForRange());
}

void AccountTransactionsRange::openRange(const QString &route)
{
    // Another account's lines do not stay on screen while this one's load.
    m_table = transTable(api::List<api::BankAccountTransItemDto>());
    // Done before setDateFilter starts the load, so that a failed first load goes back to today
    // and not to the range of the account shown before.
    m_shownRange.forget({DateRangeFilterType::today,
                         dateRangeStartDate(DateRangeFilterType::today, now()),
                         dateRangeEndDate(DateRangeFilterType::today, now())});
    setDateFilter(DateRangeFilterType::today);
    m_navigator.pushNamed(route);
}

std::optional<api::DateTime> AccountTransactionsRange::requestStart() const
{
    // The filter takes whole days: the start is moved to the beginning of its day here, the end to
    // the close of its day in requestEnd.
    return m_start ? std::optional<api::DateTime>(apiDate(startOfDay(*m_start))) : std::nullopt;
}

std::optional<api::DateTime> AccountTransactionsRange::requestEnd() const
{
    return m_end ? std::optional<api::DateTime>(apiDate(endOfDay(*m_end))) : std::nullopt;
}

void BankAccountTransactionsViewModel::openBankAccountTransactions(api::BankAccountDto account)
{
    // The account is stored and the old statement cleared before openRange, which starts the load
    // at once; without m_account that load would end immediately. The parameter is moved from, so
    // the later reads go through m_account.
    m_account = std::move(account);
    showAccount(m_account->id(), m_account->currencyName(), m_account->currencySymbol());
    m_trans.reset();
    m_items = {};
    openRange(QStringLiteral("/bank-account-trans-list"));
}

QCoro::Task<> BankAccountTransactionsViewModel::getBankAccountTransList()
{
    if (!m_account)
        co_return;
    const quint64 read = startRead();
    QPointer owner(this);
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    // During the wait the view model may have been destroyed or the company left, which clears the
    // account. The filter is built after this check, so it takes the account and range held now,
    // not those at the start of the load.
    if (!owner || !m_account)
        co_return;
    const api::BankAccountTransFilterDto filter = api::BankAccountTransFilterDtoBuilder()
                                                      .setBankAccountId(m_account->id())
                                                      .setCompanyPeriodId(period)
                                                      .setStartDate(requestStart())
                                                      .setEndDate(requestEnd())
                                                      .build();
    // Noted just before the request, to be compared with the current company when the answer
    // arrives.
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    QPointer<BankAccountTransactionsViewModel> self(this);
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<BankAccountApi>().getBankAccountTransactions(filter)));
    // An answer for the company left is not shown under another, nor one a later load follows.
    if (!self || m_companies.currentCompanyId() != companyId || !isLatestRead(read))
        co_return;
    takeStatement(answer.data ? answer.data->data() : std::nullopt, m_trans, m_items, m_table);
    // Reads m_trans, so it follows takeStatement; `changed` comes last, when table and remainder
    // belong to the same answer.
    showRemainder(m_trans ? m_trans->rem() : std::nullopt);
    emit changed();
}

void BankAccountTransactionsViewModel::forgetAccount()
{
    m_account.reset();
    m_trans.reset();
    m_items = {};
}

QString BankAccountTransactionsViewModel::accountName() const
{
    return m_account ? QString::fromStdString(m_account->generatedName().value_or("")) : QString();
}

void CashAccountTransactionsViewModel::forgetAccount()
{
    // Clears just what this class holds; forgetCompanyData empties the table and emits `changed`
    // afterwards.
    m_account.reset();
    m_trans.reset();
    m_items = {};
}

QString CashAccountTransactionsViewModel::accountName() const
{
    if (!m_account)
        return {};
    // A cash account is named by its currency and type, as in "EUR Main". A missing part is left
    // empty, but the blank between them stays.
    return QString::fromStdString(m_account->currencyName().value_or("")) + u' '
        + QString::fromStdString(m_account->typeName().value_or(""));
}

void CashAccountTransactionsViewModel::openCashAccountTransactions(api::CashAccountDto account)
{
    m_account = std::move(account);
    showAccount(m_account->id(), m_account->currencyName(), m_account->currencySymbol());
    m_trans.reset();
    m_items = {};
    openRange(QStringLiteral("/cash-account-trans-list"));
}

QCoro::Task<> CashAccountTransactionsViewModel::getCashAccountTransList()
{
    if (!m_account)
        co_return;
    // The number is taken before the first wait, so loads rank by when they began. If load 4 is
    // waiting when a range change starts load 5, the answer to 4 is dropped even if it arrives
    // last.
    const quint64 read = startRead();
    QPointer owner(this);
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    if (!owner || !m_account)
        co_return;
    const api::CashAccountTransFilterDto filter = api::CashAccountTransFilterDtoBuilder()
                                                      .setCashAccountId(m_account->id())
                                                      .setCompanyPeriodId(period)
                                                      .setStartDate(requestStart())
                                                      .setEndDate(requestEnd())
                                                      .build();
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    // The pointer is tested first after the wait, since the other checks read members of an object
    // that may be gone.
    QPointer<CashAccountTransactionsViewModel> self(this);
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<CashAccountApi>().getCashAccountTransactions(filter)));
    // An answer for the company left is not shown under another, nor one a later load follows.
    if (!self || m_companies.currentCompanyId() != companyId || !isLatestRead(read))
        co_return;
    takeStatement(answer.data ? answer.data->data() : std::nullopt, m_trans, m_items, m_table);
    showRemainder(m_trans ? m_trans->rem() : std::nullopt);
    emit changed();
}

} // namespace brantel
