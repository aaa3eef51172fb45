#pragma once

#include "api/records/finance/PaymentReceiptDto.h"
#include "api/records/finance/PaymentReceiptTypes.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/PaginationHelper.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;
class ModalStack;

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
};

// The list of a current account's collections or payments: its pages with their count and
// total, the date, currency and filter-sheet filters, and the commands of a row (process, undo
// the processing, delete). A failed list load is shown and passed on; a failed command is
// shown and ends without reload or success message.
class ReceiptViewModel : public QObject
{
    Q_OBJECT
public:
    ReceiptViewModel(ReceiptKind kind, ApiClient &api, MessageStore &messages, ModalStack &modals,
                     const CompanyStore &companies, QObject *parent = nullptr);

    const QList<api::PaymentReceiptDto> &receiptList() const { return m_list; }
    int receiptCount() const { return m_count; }
    double receiptTotal() const { return m_total; }
    DateRangeFilterType dateRangeFilterType() const { return m_range; }
    CurrencyType currencyType() const { return m_currency; }

    ReceiptFilter filter;
    PaginationHelper<api::PaymentReceiptDto> pager;
    // The clock the date ranges are taken from; tests set it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    QCoro::Task<> loadList(std::optional<QString> searchText = std::nullopt, bool loadMore = false);
    QCoro::Task<> processPaymentReceiptDraft(std::optional<std::string> receiptId);
    QCoro::Task<> undoProcessPaymentReceiptDraft(std::optional<std::string> receiptId);
    QCoro::Task<> deletePaymentReceiptDraft(std::optional<std::string> receiptId);
    QCoro::Task<> applyDateRangeFilterType(DateRangeFilterType type);
    QCoro::Task<> applyCurrencyType(CurrencyType type);
    // The sheet's "yyyy-MM-dd" texts; one that does not read leaves its end open.
    QCoro::Task<> applyFilterSheet(const QString &startText, const QString &endText);

    // The span the list asks for: the filter's own days, else the range type's.
    QDateTime rangeStart() const;
    QDateTime rangeEnd() const;

signals:
    void listChanged();
    void filtersChanged();

protected:
    QString successText(const char *suffix) const;

private:
    QCoro::Task<> command(QCoro::Task<> call, const char *successSuffix, bool closeSheet);

    ReceiptKind m_kind;
    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    const CompanyStore &m_companies;
    QList<api::PaymentReceiptDto> m_list;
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
    GetMoneyViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                      const CompanyStore &companies, QObject *parent = nullptr);
};

// The payments (receipts of type Payment).
class PaymentViewModel final : public ReceiptViewModel
{
    Q_OBJECT
public:
    PaymentViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                     const CompanyStore &companies, QObject *parent = nullptr);
};

} // namespace brantel
