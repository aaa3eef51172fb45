#pragma once

#include "api/records/act/ActDto.h"
#include "api/records/finance/BankAccountDto.h"
#include "api/records/finance/CashAccountDto.h"
#include "api/records/finance/TurnOverReceiptCreateDto.h"
#include "api/records/finance/TurnOverReceiptDto.h"
#include "forms/finance/TurnoverReceiptForm.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/lists/RecordRows.h"
#include "ui_kit/lists/ShownChoice.h"
#include "ui_kit/modals/MenuEntry.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ActStore;
class ApiClient;
class BankStore;
class CashStore;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;
class Navigator;

// What the turnover receipts of one account need beside the REST client.
struct TurnoverReceiptServices
{
    ApiClient &api;
    MessageStore &messages;
    ModalStack &modals;
    Navigator &navigator;
    CompanyStore &companies;
    DefinitionStore &definitions;
    ActStore &acts;
    BankStore &banks;
    CashStore &cash;
};

// A receipt's row sheet: "edit", "delete" and "process" for a draft, "undo_process" for a
// processed one; every entry is listed, the others disabled.
std::vector<MenuEntry> turnoverReceiptRowMenuEntries(const api::TurnOverReceiptDto &receipt);

// What a row shows: id, title (the description), amount, currencyCode, isDebit, typeKey
// ("need_payment" for a debit, "debt" for a credit, empty without a type), isDraft, statusKey
// ("draft" or "processed") and menu.
QVariantMap turnoverReceiptRow(const api::TurnOverReceiptDto &receipt);

// The turnover receipts of one act, bank account or cash account: the list of one currency and
// date range page by page, a new receipt (processed at once) or a draft changed on the form,
// and a row processed, taken back or deleted. A change that moves the account's balance reloads
// the list that shows the account. A failed call is shown and passed on; the list, the form and
// the sheets stay as they were.
class TurnoverReceiptsViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::TurnoverReceiptForm *form READ form CONSTANT)
    Q_PROPERTY(
        QDateTime transactionDate READ transactionDate WRITE setTransactionDate NOTIFY formChanged)
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY formChanged)
    Q_PROPERTY(bool currencyChoosable READ currencyChoosable NOTIFY ownerChanged)
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString ownerName READ ownerName NOTIFY ownerChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY filtersChanged)
    Q_PROPERTY(int turnoverDateFilter READ dateFilterValue NOTIFY filtersChanged)
    Q_PROPERTY(int currency READ currencyValue NOTIFY filtersChanged)
    // What the form sheet shows of the working copy; the amount also as typed there.
    Q_PROPERTY(QString typeText READ typeText NOTIFY formChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY formChanged)
    Q_PROPERTY(QString currencyText READ currencyText NOTIFY formChanged)
    Q_PROPERTY(QString currencyCode READ currencyCode NOTIFY formChanged)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY amountTextChanged)
public:
    explicit TurnoverReceiptsViewModel(const TurnoverReceiptServices &services,
                                       QObject *parent = nullptr);

    const QList<api::TurnOverReceiptDto> &turnoverReceiptsList() const { return m_list; }
    api::TurnOverReceiptCreateDtoBuilder &turnOverReceiptBuilder() { return m_builder; }
    const std::optional<api::TurnOverReceiptDto> &updateTurnoverReceiptDto() const
    {
        return m_editing;
    }
    bool isUpdateMode() const { return m_editing.has_value(); }
    DateRangeFilterType turnoverDateFilter() const { return m_dateFilter; }
    CurrencyType turnoverCurrencyFilter() const { return m_currencyFilter; }
    const std::optional<QDateTime> &filterStartDate() const { return m_start; }
    const std::optional<QDateTime> &filterEndDate() const { return m_end; }
    forms::TurnoverReceiptForm *form() { return &m_form; }
    // The form's date and time, local wall-clock; the form has no date field.
    QDateTime transactionDate() const { return m_transactionDate; }
    void setTransactionDate(const QDateTime &date);
    // Only an act's receipt may be in another currency than its account's.
    bool currencyChoosable() const { return m_act.has_value(); }

    PaginationHelper<api::TurnOverReceiptDto> pager;
    // The clock the ranges and new receipts take; tests set it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    void openTurnoverReceipts(std::optional<api::ActDto> act = std::nullopt,
                              std::optional<api::BankAccountDto> bankAccount = std::nullopt,
                              std::optional<api::CashAccountDto> cashAccount = std::nullopt);
    QCoro::Task<> getTurnoverReceiptList(bool loadMore = false);
    QCoro::Task<> initStore();
    void editTurnoverReceipt(const api::TurnOverReceiptDto &receipt);
    // A new receipt, or the listed one with that id, on the form sheet.
    QCoro::Task<> openTurnoverReceiptForm(std::optional<std::string> receiptId = std::nullopt);
    // Puts into the receipt the period it goes out with (its own, when given, else the
    // company's of this moment); false when it goes out without.
    QCoro::Task<bool> takePeriod(std::optional<std::string> own, const QObject *form);
    // `form` is the sheet saved from (none: the view model): a save still waiting for the
    // period when it has gone sends nothing.
    QCoro::Task<> createTurnoverReceipt(const QObject *form = nullptr);
    QCoro::Task<> updateTurnoverReceipt(const QObject *form = nullptr);
    QCoro::Task<> processTurnoverReceipt(std::optional<std::string> receiptId);
    QCoro::Task<> undoProcessTurnoverReceipt(std::optional<std::string> receiptId);
    QCoro::Task<> deleteTurnoverReceipt(std::optional<std::string> receiptId);
    QCoro::Task<> refreshTurnoverReceipt(std::string receiptId);
    void setDateFilter(DateRangeFilterType type, std::optional<QDateTime> start = std::nullopt,
                       std::optional<QDateTime> end = std::nullopt);
    void setCurrencyFilter(CurrencyType currency);

    // The form's add button: with an amount, the save; else a hint.
    Q_INVOKABLE void submit(QObject *form = nullptr);
    Q_INVOKABLE void load(bool loadMore = false);

    // The page.
    RecordListModel *rows() { return &m_rows; }
    // The act's name above the list; empty for a bank or cash account.
    QString ownerName() const;
    // "<date_between> yyyy-MM-dd - yyyy-MM-dd ".
    QString rangeText() const;
    int dateFilterValue() const { return int(m_dateFilter); }
    int currencyValue() const { return int(m_currencyFilter); }
    // The next page once the end of the list is reached; never two at once, none past the last.
    Q_INVOKABLE void loadMore();
    // The date chips and the filter sheet: a type, with the sheet's own days (dates or null).
    Q_INVOKABLE void selectDateFilter(int type, const QVariant &start = {},
                                      const QVariant &end = {});
    Q_INVOKABLE void chooseCurrency(int currency);
    Q_INVOKABLE QVariantList currencyChoices() const;
    // The add button and the row sheet's entries ("edit", "delete", "process", "undo_process").
    Q_INVOKABLE void newReceipt();
    Q_INVOKABLE void runRowAction(const QString &action, const QString &receiptId);

    // The form sheet: the type's text, the date as "dd/MM/yyyy HH:mm", the currency's name and
    // its code (the amount's suffix), the amount with the kit's decimals.
    QString typeText() const;
    QString dateText() const;
    QString currencyText() const;
    QString currencyCode() const;
    QString amountText() const;
    // A text that does not read as an amount leaves the amount unset.
    void setAmountText(const QString &text);
    // Each {id, text}: Debit ("need_payment") then Credit ("debt"); the currencies.
    Q_INVOKABLE QVariantList transactionTypeChoices() const;
    Q_INVOKABLE QVariantList formCurrencyChoices() const;

signals:
    void listChanged();
    void formChanged();
    void amountTextChanged();
    void filtersChanged();
    void ownerChanged();

private:
    // What the list's rows are read for: the date chip with its days and the currency chip.
    struct Choice
    {
        DateRangeFilterType range = DateRangeFilterType::today;
        CurrencyType currency = CurrencyType::TRY;
        std::optional<QDateTime> start;
        std::optional<QDateTime> end;
    };
    Choice heldChoice() const { return {m_dateFilter, m_currencyFilter, m_start, m_end}; }
    QCoro::Task<> readTurnoverReceiptList(bool loadMore);
    // Another company became current: nothing of the last one stays shown or is asked for.
    void forgetCompanyData();
    QCoro::Task<bool> send(QCoro::Task<> call);
    QCoro::Task<> processing(std::optional<std::string> receiptId, bool process);
    QCoro::Task<> rowCommand(QCoro::Task<> call, std::string receiptId, const char *successKey,
                             bool draftAfter);
    // The listed receipt replaced by row, or dropped without one.
    void replaceRows(const std::string &receiptId, std::optional<api::TurnOverReceiptDto> row);
    void markDraft(const std::string &receiptId, bool draft);
    void reloadOwnerList();
    void setList(QList<api::TurnOverReceiptDto> list);
    std::optional<std::int64_t> formCurrencyId() const;

    TurnoverReceiptServices m_services;
    std::optional<api::ActDto> m_act;
    std::optional<api::BankAccountDto> m_bankAccount;
    std::optional<api::CashAccountDto> m_cashAccount;
    QList<api::TurnOverReceiptDto> m_list;
    api::TurnOverReceiptCreateDtoBuilder m_builder;
    std::optional<api::TurnOverReceiptDto> m_editing;
    DateRangeFilterType m_dateFilter = DateRangeFilterType::today;
    CurrencyType m_currencyFilter = CurrencyType::TRY;
    std::optional<QDateTime> m_start;
    std::optional<QDateTime> m_end;
    QDateTime m_transactionDate;
    forms::TurnoverReceiptForm m_form;
    // The receipt form's save, one per opening of the form; the row writes have their own gate.
    FormSaveGate m_formSaving;
    ActionGate m_saving;
    RecordListModel m_rows;
    RecordRows<api::TurnOverReceiptDto> m_rowCache;
    ListPager m_nextPages;
    // A first page that fails puts the chips and the paging back on those of the rows shown.
    ShownChoice<Choice> m_shownChoice {Choice()};
};

} // namespace brantel
