#pragma once

#include "api/records/finance/BankAccountDto.h"
#include "api/records/finance/BankAccountTransDto.h"
#include "api/records/finance/BankAccountTransItemDto.h"
#include "api/records/finance/CashAccountDto.h"
#include "api/records/finance/CashAccountTransDto.h"
#include "api/records/finance/CashAccountTransItemDto.h"
#include "api/records/invoice/PublicLinkType.h"
#include "api/serialization/List.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/ShownChoice.h"
#include "ui_kit/lists/TransactionGridModel.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;
class ModalStack;
class Navigator;

// The grid of an account's movements: { titles, rows }; a line leaving the account (multiplier
// -1) shows its amount as debt, any other as what is to be paid in.
QVariantMap accountTransTable(const api::List<api::BankAccountTransItemDto> &items);
QVariantMap accountTransTable(const api::List<api::CashAccountTransItemDto> &items);

// The range a statement is read for: the chip and its days.
struct AccountStatementRange
{
    DateRangeFilterType type = DateRangeFilterType::today;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
};

// The date range of one account's statement; every change loads the statement again. A load
// that fails puts the chip and the date line back on the range of the statement shown, and only
// the latest load's answer is shown.
class AccountTransactionsRange : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::TransactionGridModel *grid READ grid CONSTANT)
    Q_PROPERTY(QString accountName READ accountName NOTIFY changed)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)
    Q_PROPERTY(int dateFilterType READ dateFilterTypeValue NOTIFY changed)
    Q_PROPERTY(QString currencyName READ currencyName NOTIFY changed)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY changed)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY changed)
public:
    AccountTransactionsRange(ApiClient &api, MessageStore &messages, ModalStack &modals,
                             Navigator &navigator, const CompanyStore &companies,
                             QObject *parent = nullptr);

    DateRangeFilterType dateFilter() const { return m_range; }
    const std::optional<QDateTime> &filterStartDate() const { return m_start; }
    const std::optional<QDateTime> &filterEndDate() const { return m_end; }
    const QVariantMap &dataSource() const { return m_table; }

    // Missing days come from the range type (`other` counts as today); starts the load.
    void setDateFilter(DateRangeFilterType type, std::optional<QDateTime> start = std::nullopt,
                       std::optional<QDateTime> end = std::nullopt);
    // The filter sheet's "yyyy-MM-dd" texts; one that does not read falls back to today. Closes
    // the sheet.
    Q_INVOKABLE void applyFilterSheet(const QString &startText, const QString &endText);

    virtual QCoro::Task<> load() = 0;

    // The page: the grid of dataSource, the account's name, "date_between" with the range's
    // first and last day, and the date chip.
    TransactionGridModel *grid() { return &m_grid; }
    virtual QString accountName() const = 0;
    QString rangeText() const;
    int dateFilterTypeValue() const { return int(m_range); }
    Q_INVOKABLE void chooseDateRange(int type);
    // The header's currency line and the remainder the statement reports, as money; "0.0"
    // before a statement came or when it has none.
    QString currencyName() const { return m_currencyName; }
    QString currencySymbol() const { return m_currencySymbol; }
    QString balanceText() const;
    // What the filter sheet's fields open with: the range type's own first and last day, not
    // the days a sheet chose before.
    Q_INVOKABLE QString typeStartText() const;
    Q_INVOKABLE QString typeEndText() const;
    // The export sheet's entry: the sheet closes, and the account's extract of the range is
    // shared as a public link. Without an account nothing more happens.
    Q_INVOKABLE void shareExtract();
    // The page's start-up load.
    Q_INVOKABLE void reload();

    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

signals:
    void changed();

protected:
    // Every open starts from today.
    void openRange(const QString &route);
    std::optional<api::DateTime> requestStart() const;
    std::optional<api::DateTime> requestEnd() const;
    // The account now shown, and the remainder of the statement that came for it.
    void showAccount(std::optional<std::string> id, std::optional<std::string> currencyName,
                     std::optional<std::string> currencySymbol);
    void showRemainder(std::optional<double> rem) { m_rem = rem; }
    virtual api::PublicLinkType extractType() const = 0;
    // The account and its statement, which belong to the company just left.
    virtual void forgetAccount() = 0;
    // Each load takes its number as it starts; only the latest one's answer is shown.
    quint64 startRead() { return ++m_reads; }
    bool isLatestRead(quint64 read) const { return read == m_reads; }

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    QVariantMap m_table;

private:
    void showTable();
    // The load for the range held now; failed while the latest, the range goes back.
    QCoro::Task<> loadForRange();
    // Another company became current: its account, lines and totals go, the range stays.
    void forgetCompanyData();

    TransactionGridModel m_grid;
    DateRangeFilterType m_range = DateRangeFilterType::today;
    std::optional<QDateTime> m_start;
    std::optional<QDateTime> m_end;
    std::optional<std::string> m_accountId;
    QString m_currencyName;
    QString m_currencySymbol;
    std::optional<double> m_rem;
    quint64 m_reads = 0;
    ShownChoice<AccountStatementRange> m_shownRange {AccountStatementRange()};
};

// A bank account's movements in the chosen range, with its totals.
class BankAccountTransactionsViewModel final : public AccountTransactionsRange
{
    Q_OBJECT
public:
    using AccountTransactionsRange::AccountTransactionsRange;

    const std::optional<api::BankAccountTransDto> &bankAccountTrans() const { return m_trans; }
    const api::List<api::BankAccountTransItemDto> &bankAccountTransItemList() const
    {
        return m_items;
    }
    const std::optional<api::BankAccountDto> &selectedBankAccount() const { return m_account; }

    void openBankAccountTransactions(api::BankAccountDto account);
    QCoro::Task<> getBankAccountTransList();
    QCoro::Task<> load() override { return getBankAccountTransList(); }
    QString accountName() const override;

protected:
    api::PublicLinkType extractType() const override
    {
        return api::PublicLinkType::BankAccountExtract;
    }
    void forgetAccount() override;

private:
    std::optional<api::BankAccountTransDto> m_trans;
    api::List<api::BankAccountTransItemDto> m_items;
    std::optional<api::BankAccountDto> m_account;
};

// A cash account's movements in the chosen range, with its totals.
class CashAccountTransactionsViewModel final : public AccountTransactionsRange
{
    Q_OBJECT
public:
    using AccountTransactionsRange::AccountTransactionsRange;

    const std::optional<api::CashAccountTransDto> &cashAccountTrans() const { return m_trans; }
    const api::List<api::CashAccountTransItemDto> &cashAccountTransItemList() const
    {
        return m_items;
    }
    const std::optional<api::CashAccountDto> &selectedCashAccount() const { return m_account; }

    void openCashAccountTransactions(api::CashAccountDto account);
    QCoro::Task<> getCashAccountTransList();
    QCoro::Task<> load() override { return getCashAccountTransList(); }
    QString accountName() const override;

protected:
    api::PublicLinkType extractType() const override
    {
        return api::PublicLinkType::CashAccountExtract;
    }
    void forgetAccount() override;

private:
    std::optional<api::CashAccountTransDto> m_trans;
    api::List<api::CashAccountTransItemDto> m_items;
    std::optional<api::CashAccountDto> m_account;
};

} // namespace brantel
