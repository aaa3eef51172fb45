#pragma once

#include "api/records/act/ActDto.h"
#include "api/records/act/ActTypes.h"
#include "api/records/finance/PaymentAccountTypes.h"
#include "api/records/finance/PaymentReceiptCreateDto.h"
#include "api/records/finance/PaymentReceiptDto.h"
#include "api/records/finance/PaymentReceiptTypes.h"
#include "features/acts/ActBalances.h"
#include "features/finance/receipts/ExchangeCurrencyModel.h"
#include "forms/finance/PaymentReceiptForm.h"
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
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ActQueryStore;
class ActionPage;
class ApiClient;
class BankStore;
class CashStore;
class CompanyStore;
class DefinitionStore;
class ExchangeCurrencyViewModel;
class KnownFolders;
class MessageStore;
class ModalStack;
class Navigator;
class QuickActViewModel;

// What the filter sheet of a receipt list holds; all absent at first.
struct ReceiptFilter
{
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;
    std::optional<std::string> vknTckn;
    std::optional<bool> processedOnly;
};
using GetMoneyFilter = ReceiptFilter;
using PaymentFilter = ReceiptFilter;

// Collections and payments are one design: the kind says which receipts and which texts.
struct ReceiptKind
{
    api::PaymentReceiptTypes receiptType;
    // Starts the success keys: "<prefix>_draft_add_success", ...
    const char *keyPrefix;
    ExchangeOperation operation;
    const char *formRoute;
    // The acts the form's picker offers.
    std::vector<api::ActTypes> actTypes;
    bool isPayment;
};

// What the form's view model needs beside the REST client.
struct ReceiptServices
{
    ApiClient &api;
    MessageStore &messages;
    ModalStack &modals;
    Navigator &navigator;
    CompanyStore &companies;
    DefinitionStore &definitions;
    BankStore &banks;
    CashStore &cash;
    ExchangeCurrencyViewModel &exchange;
    QuickActViewModel &quickActs;
    // The act list, whose balances of the receipt's act are read again after a save.
    ActQueryStore &acts;
};

// A receipt row's sheet: edit and process a draft, undo a processed one, delete either.
std::vector<MenuEntry> receiptRowMenuEntries(const api::PaymentReceiptDto &receipt);

// What a row of the list shows: id, actName, date, amount (its absolute value), currencyCode,
// isDraft, statusKey, menu.
QVariantMap receiptRow(const api::PaymentReceiptDto &receipt);

// The list of a current account's collections or payments: its pages with their count and
// total, the date, currency and filter-sheet filters, and the commands of a row (process, undo
// the processing, delete); and the form of one receipt, new or a draft being edited, saved
// through the conversion preview. A failed list load is shown and passed on; a failed command
// or save is shown and ends without reload or success message, the draft kept as typed. A
// command or save the backend took shows its success first; the list reload after it shows its
// own failure, and a saved draft is updated by the next save, never made again.
class ReceiptViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int count READ receiptCount NOTIFY listChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY listChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY filtersChanged)
    Q_PROPERTY(int dateFilterType READ dateFilterTypeValue NOTIFY filtersChanged)
    Q_PROPERTY(int currency READ currencyValue NOTIFY filtersChanged)
    Q_PROPERTY(bool processedOnly READ processedOnly NOTIFY filtersChanged)
    Q_PROPERTY(bool isPayment READ isPayment CONSTANT)
    Q_PROPERTY(bool updateMode READ isUpdateMode NOTIFY formChanged)
    // The receipt's edited fields; the page binds the type and the description to it.
    Q_PROPERTY(brantel::forms::PaymentReceiptForm *form READ form CONSTANT)
    Q_PROPERTY(bool isBank READ isBank NOTIFY formChanged)
    Q_PROPERTY(QString accountTypeText READ accountTypeText NOTIFY formChanged)
    Q_PROPERTY(QString cashAccountText READ cashAccountText NOTIFY formChanged)
    Q_PROPERTY(QString bankAccountText READ bankAccountText NOTIFY formChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY formChanged)
    Q_PROPERTY(QString currencyText READ currencyText NOTIFY formChanged)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY formChanged)
    // The form's amount and rate as their fields show them, and as typed there.
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY amountTextChanged)
    Q_PROPERTY(QString rateText READ rateText WRITE setRateText NOTIFY rateTextChanged)
    Q_PROPERTY(bool showsRate READ showsRate NOTIFY formChanged)
    Q_PROPERTY(bool showsRateSheet READ showsRateSheet NOTIFY formChanged)
    Q_PROPERTY(bool hasAct READ hasAct NOTIFY formChanged)
    // The act card's row.
    Q_PROPERTY(QVariantMap act READ actRow NOTIFY formChanged)
public:
    ReceiptViewModel(ReceiptKind kind, const ReceiptServices &services, QObject *parent = nullptr);
    ~ReceiptViewModel() override;

    const QList<api::PaymentReceiptDto> &receiptList() const { return m_list; }
    int receiptCount() const { return m_count; }
    double receiptTotal() const { return m_total; }
    DateRangeFilterType dateRangeFilterType() const { return m_range; }
    CurrencyType currencyType() const { return m_currency; }

    ReceiptFilter filter;
    PaginationHelper<api::PaymentReceiptDto> pager;
    // The clock the date ranges are taken from; tests set it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    RecordListModel *rows() { return &m_rows; }
    // The server's sum in the chip's currency, a debt said so.
    QString totalText() const;
    // "date_between" with the span's first and last day.
    QString rangeText() const;
    int dateFilterTypeValue() const { return int(m_range); }
    int currencyValue() const { return int(m_currency); }
    bool processedOnly() const { return filter.processedOnly.value_or(false); }
    bool isPayment() const { return m_kind.isPayment; }

    // The list page's actions; each starts its work, failures are shown.
    Q_INVOKABLE void load();
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void chooseDateRange(int type);
    Q_INVOKABLE void chooseCurrency(int currency);
    Q_INVOKABLE QVariantList currencyChoices() const;
    Q_INVOKABLE void exportList();
    Q_INVOKABLE void newReceipt();
    // A row sheet's entries: the sheet closes, and after half a second the work starts (delete
    // asks first, under the sheet).
    Q_INVOKABLE void runRowAction(const QString &action, const QString &receiptId);
    // The filter sheet: the tax number and the processed-only switch are written at once.
    Q_INVOKABLE void setFilterVknTckn(const QString &text);
    Q_INVOKABLE void setFilterProcessedOnly(bool on);
    Q_INVOKABLE void applyFilter(const QString &startText, const QString &endText);

    QCoro::Task<> loadList(std::optional<QString> searchText = std::nullopt, bool loadMore = false);
    QCoro::Task<> processPaymentReceiptDraft(std::optional<std::string> receiptId);
    QCoro::Task<> undoProcessPaymentReceiptDraft(std::optional<std::string> receiptId);
    QCoro::Task<> deletePaymentReceiptDraft(std::optional<std::string> receiptId);
    // The settings list's entry: today's range with an empty filter (collections also in lira,
    // their first page loaded), after the currencies, then the list page.
    QCoro::Task<> openFromSettings();
    QCoro::Task<> applyDateRangeFilterType(DateRangeFilterType type);
    QCoro::Task<> applyCurrencyType(CurrencyType type);
    // The sheet's "yyyy-MM-dd" texts; one that does not read leaves its end open.
    QCoro::Task<> applyFilterSheet(const QString &startText, const QString &endText);

    // The form.
    api::PaymentReceiptCreateDtoBuilder &draftBuilder() { return m_draft; }
    const std::optional<api::PaymentReceiptDto> &updateDraft() const { return m_editing; }
    bool isUpdateMode() const { return m_editing.has_value(); }
    // The draft's edited fields: what is set there goes into the draft at once.
    forms::PaymentReceiptForm *form() { return &m_form; }
    const std::optional<api::ActDto> &selectedAct() const { return m_selectedAct; }
    const std::optional<ActBalanceSummary> &selectedActBalanceQuery() const
    {
        return m_selectedActBalance;
    }
    // The text of the form's "currency_exchange" field.
    const QString &exchangeRateText() const { return m_exchangeRateText; }

    QCoro::Task<> openForm(std::optional<std::string> receiptId = std::nullopt);

    // What the form page shows of the draft.
    bool isBank() const;
    QString accountTypeText() const;
    QString cashAccountText() const;
    QString bankAccountText() const;
    // The date as "dd/MM/yyyy HH:mm".
    QString dateText() const;
    // The amount's currency: its name and its symbol.
    QString currencyText() const;
    QString currencySymbol() const;
    // The amount with 2 decimals and the rate with 4; empty without one.
    QString amountText() const;
    QString rateText() const;
    // The rate field shows while the two currencies differ, its rate sheet while one of them is
    // the lira.
    bool showsRate() const;
    bool showsRateSheet() const;
    bool hasAct() const { return m_selectedAct.has_value(); }
    QVariantMap actRow() const;
    // The form's choices, each {id, text}: Cash and Bank, the accounts, the currencies.
    Q_INVOKABLE QVariantList accountTypeChoices() const;
    Q_INVOKABLE QVariantList cashAccountChoices() const;
    Q_INVOKABLE QVariantList bankAccountChoices() const;
    Q_INVOKABLE QVariantList amountCurrencyChoices() const;
    // The other account is cleared; the account's currency becomes the draft's, and the rate is
    // recomputed; the amount's currency stays.
    Q_INVOKABLE void chooseAccount(int type, const QString &accountId);
    Q_INVOKABLE void chooseAmountCurrency(qint64 currencyId);
    // The typed texts; an empty one or one that does not read leaves the value unset.
    void setAmountText(const QString &text);
    void setRateText(const QString &text);
    // The rate field's button (shown while one of the two currencies is the lira): the day's
    // rates of the foreign currency, loaded first; a lira amount reads them inverted.
    Q_INVOKABLE void openRateSheet();
    QCoro::Task<> showRateSheet();
    // The rate picked there: 1 ÷ its selling rate for a lira amount, else the selling rate itself;
    // a rate that is not above 0 is refused.
    Q_INVOKABLE void pickRate(const QVariant &forexSelling);
    // The draft's date as the local moment it stands for; now without one.
    Q_INVOKABLE QDateTime transactionDateValue() const;
    Q_INVOKABLE void pickTransactionDate(const QDateTime &moment);
    // Empties the act; the collection form then puts the default cash account back.
    Q_INVOKABLE void clearAct();
    // The act picker with the typed text.
    Q_INVOKABLE void searchAct(const QString &text);
    // The field keys the draft still lacks: the type, the account, the currency, the amount and,
    // while shown, the rate.
    QStringList missingFormFields() const;
    // Save: with every required field, the conversion preview; else a hint.
    // `form` is the form saved from: a save still waiting for the period when it has gone
    // opens no preview.
    Q_INVOKABLE void save(QObject *form = nullptr);
    // The list page's close: the date range, the currency, the filter and the pages go back to
    // their first state.
    Q_INVOKABLE void listPageClosed();
    // The form page reached by its route alone (not through openForm) opens the form in place.
    Q_INVOKABLE void formPageShown();
    Q_INVOKABLE void formPageClosed();
    QCoro::Task<> initStore();
    QCoro::Task<> selectAct(api::ActDto act);
    QCoro::Task<> loadActBalances(std::optional<api::ActDto> act);
    QCoro::Task<std::optional<api::PaymentReceiptDto>> loadPaymentReceipt(std::string receiptId);
    // The rate from the two currencies of the draft: the account's and the form's.
    void updateExchangeRateField();
    // Shows the conversion preview; its apply saves the draft.
    QCoro::Task<> submitForm(const QObject *form = nullptr);
    QCoro::Task<> createDraft(FormSaveGate::Hold saving);
    QCoro::Task<> updateDraftReceipt(FormSaveGate::Hold saving);

    // The list's span as a spreadsheet in the Downloads folder.
    QCoro::Task<> exportReceiptList();
    void setKnownFolders(std::unique_ptr<KnownFolders> folders);

    // The span the list asks for: the filter's own days, else the range type's.
    QDateTime rangeStart() const;
    QDateTime rangeEnd() const;

signals:
    void listChanged();
    void filtersChanged();
    void formChanged();
    void amountTextChanged();
    void rateTextChanged();

protected:
    QString successText(const char *suffix) const;

private:
    // What the list's rows are read for: the chips, the sheet's filter and the search.
    struct Choice
    {
        DateRangeFilterType range = DateRangeFilterType::today;
        ReceiptFilter filter;
        CurrencyType currency = CurrencyType::TRY;
        std::optional<QString> searchText;
    };
    QCoro::Task<> readList(std::optional<QString> searchText, bool loadMore);
    // A first page for a chip or the sheet that fails puts them, and the paging, back on those
    // of the rows shown. A failed search keeps what was searched: the end of the list asks its
    // first page in place of the rows shown.
    QCoro::Task<> loadForChoice(std::optional<QString> searchText, bool bySearch);
    void showRows();
    // After the list's own read, the act list reads again the balances of `balancesOf`.
    // The listed receipt taken by the backend reads `draftAfter`, or leaves without one.
    QCoro::Task<> command(QCoro::Task<> call, const char *successSuffix, bool closeSheet,
                          std::optional<std::string> balancesOf,
                          std::optional<std::string> receiptId, std::optional<bool> draftAfter);
    void showCommandDone(const std::optional<std::string> &receiptId,
                         std::optional<bool> draftAfter);
    // The act of a listed receipt.
    std::optional<std::string> actOfListed(const std::optional<std::string> &id) const;
    void applyNewDraftDefaults();
    // The draft changed here: the form and the page show it.
    void showDraft();
    // No receipt edited, no act, an empty draft shown in the form.
    void emptyDraft();
    void connectFormToDraft();
    void applyCashAccountForAct(const api::ActDto &act);
    // After a save the backend took: the success page takes the place of the form page the save
    // began on while the user is on it; else that page is left as soon as the user is back on it.
    // A form opened since holds another receipt: the save tells no success over it and leaves
    // its page alone. The act list reads again the balances of `actId`, the saved receipt's act.
    QCoro::Task<> afterSave(ActionPage page, const char *successSuffix, FormSaveGate::Hold saving,
                            std::optional<std::string> actId);
    // The draft as it is sent: only the account its type names.
    api::PaymentReceiptCreateDto sentDraft() const;

    // Another company became current: nothing of the last one's list stays shown.
    void forgetCompanyData();
    // An open form starts over under the company now current once its period is loaded, which
    // the draft and the act balances read.
    QCoro::Task<> startOverUnderNewCompany();
    // The form as openForm prepares it; a start-over at a company change keeps the form's page
    // where it is instead of opening another.
    QCoro::Task<> openFormAt(std::optional<std::string> receiptId, bool startOver);
    // Whether the draft has its company's period to be saved with (taking the current one when
    // it came after the form opened); without one the user is told and nothing is sent.
    // Puts into the draft the period it is saved with; false when it goes out without, or when
    // the form was opened again meanwhile (`opening` no longer holds the draft).
    QCoro::Task<bool> takeDraftPeriod(const QObject *form, FormSaveGate::Opening opening);

    ReceiptKind m_kind;
    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    CompanyStore &m_companies;
    DefinitionStore &m_definitions;
    BankStore &m_banks;
    CashStore &m_cash;
    ExchangeCurrencyViewModel &m_exchange;
    QuickActViewModel &m_quickActs;
    ActQueryStore &m_acts;
    // A builder's getters are not const.
    mutable api::PaymentReceiptCreateDtoBuilder m_draft;
    forms::PaymentReceiptForm m_form;
    std::optional<api::PaymentReceiptDto> m_editing;
    std::optional<api::ActDto> m_selectedAct;
    std::optional<ActBalanceSummary> m_selectedActBalance;
    QString m_exchangeRateText;
    bool m_formOpen = false;
    std::unique_ptr<KnownFolders> m_folders;
    // The draft's preview and its save: one at a time for each opening of the form; a form
    // opened since is free to send its own.
    FormSaveGate m_saving;
    FormSaveGate m_previewing;
    // Each row command: one at a time each.
    ActionGate m_processing;
    ActionGate m_undoing;
    ActionGate m_deleting;
    QList<api::PaymentReceiptDto> m_list;
    // The search of the list's latest load: its next pages are asked with it.
    std::optional<QString> m_searchText;
    RecordListModel m_rows;
    RecordRows<api::PaymentReceiptDto> m_rowCache;
    ListPager m_nextPages;
    ShownChoice<Choice> m_shownChoice {Choice()};
    int m_count = 0;
    double m_total = 0;
    DateRangeFilterType m_range = DateRangeFilterType::today;
    CurrencyType m_currency = CurrencyType::TRY;
};

// The collections (receipts of type Proceed).
class GetMoneyViewModel final : public ReceiptViewModel
{
    Q_OBJECT
public:
    explicit GetMoneyViewModel(const ReceiptServices &services, QObject *parent = nullptr);
};

// The payments (receipts of type Payment).
class PaymentViewModel final : public ReceiptViewModel
{
    Q_OBJECT
public:
    explicit PaymentViewModel(const ReceiptServices &services, QObject *parent = nullptr);
};

} // namespace brantel
