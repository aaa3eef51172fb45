/*
 * Loads the pages of a receipt list and runs the commands on its rows, with the kind deciding
 * which receipts are asked for and which texts are shown. The filter methods change the state,
 * emit filtersChanged and load the first page again. A row command wraps its request in a
 * coroutine and hands it to command, which awaits it, reloads the list and reports success. No
 * request goes out without a current company id.
 */
#include "features/finance/ReceiptViewModel.h"

#include "api/records/finance/PaymentReceiptParam.h"
#include "api/rest/PaymentReceiptApi.h"
#include "features/company/CompanyStore.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

namespace {

// Spaces around the text are dropped, but the rest must be a real day in exactly this form. An
// empty text, another order of the parts or a 30th of February all give no day.
std::optional<QDate> dayOf(const QString &text)
{
    const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

} // namespace

ReceiptViewModel::ReceiptViewModel(ReceiptKind kind, ApiClient &api, MessageStore &messages,
                                   ModalStack &modals, const CompanyStore &companies,
                                   QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
{
}

// Joins the kind's prefix and the suffix into one key: "get_money" with "_draft_delete_success"
// looks up "get_money_draft_delete_success".
QString ReceiptViewModel::successText(const char *suffix) const
{
    return KitLocale::translate(QString::fromLatin1(m_kind.keyPrefix) + QLatin1String(suffix));
}

QDateTime ReceiptViewModel::rangeStart() const
{
    // A day from the filter sheet wins over the range type, which is why applyDateRangeFilterType
    // has to clear the filter.
    if (filter.startDate)
        return QDateTime(*filter.startDate, QTime(0, 0));
    return startOfDay(dateRangeStartDate(m_range, now()));
}

QDateTime ReceiptViewModel::rangeEnd() const
{
    // Taken to the last full second, so that receipts of the end day itself are within the span.
    if (filter.endDate)
        return QDateTime(*filter.endDate, QTime(23, 59, 59));
    return endOfDay(dateRangeEndDate(m_range, now()));
}

QCoro::Task<> ReceiptViewModel::loadList(std::optional<QString> searchText, bool loadMore)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    // The same loadMore has to reach skipCount here and mergePage below, so that the rows asked
    // for fit the way they are joined to the list.
    const int skip = pager.skipCount(loadMore);
    // An empty search text is sent as no name filter at all, like a missing one.
    std::optional<std::string> actName;
    if (searchText && !searchText->isEmpty())
        actName = searchText->toStdString();
    // The filter is turned round for the request: processedOnly true asks for isDraft false. When
    // it is false or absent no condition is sent, so drafts and processed receipts both come; it
    // does not mean drafts alone.
    const std::optional<bool> isDraft
        = filter.processedOnly.value_or(false) ? std::optional<bool>(false) : std::nullopt;
    const api::List<api::PaymentReceiptTypes> types(
        std::vector<api::PaymentReceiptTypes>(1, m_kind.receiptType));
    QPointer<ReceiptViewModel> self(this);
    const auto answer = co_await showOnFailure(
        m_messages,
        withLoading(m_api.group<PaymentReceiptApi>().getPaymentReceipts(
            std::nullopt, companyId, std::nullopt, actName, filter.vknTckn, currencyId(m_currency),
            apiDate(rangeStart()), apiDate(rangeEnd()), types, isDraft, skip,
            PaginationHelper<api::PaymentReceiptDto>::pageSize)));
    if (!self)
        co_return;
    const auto &page = answer.data;
    QList<api::PaymentReceiptDto> items;
    if (page && page->items())
        for (const auto &item : *page->items())
            items.append(item);
    // Count and total are replaced by each reply, also when loading more, while the rows are
    // merged. A reply without data sets both to zero.
    m_count = page ? int(page->totalCount().value_or(0)) : 0;
    m_total = page ? page->totalAmount().value_or(0) : 0;
    m_list = pager.mergePage(loadMore, items, m_list);
    emit listChanged();
}

// QCoro tasks start when they are created, so the request is already under way here, and awaiting
// it brings out its failure. An exception from the call or from the reload leaves the sheet open
// and shows no success.
QCoro::Task<> ReceiptViewModel::command(QCoro::Task<> call, const char *successSuffix,
                                        bool closeSheet)
{
    QPointer<ReceiptViewModel> self(this);
    co_await showOnFailure(m_messages, std::move(call));
    if (!self)
        co_return;
    co_await loadList();
    if (!self)
        co_return;
    if (closeSheet)
        closeTopModal(m_modals);
    m_messages.showSuccess(successText(successSuffix));
}

QCoro::Task<> ReceiptViewModel::processPaymentReceiptDraft(std::optional<std::string> receiptId)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId || !receiptId)
        co_return;
    const api::PaymentReceiptParam param
        = api::PaymentReceiptParamBuilder().setId(receiptId).setCompanyId(companyId).build();
    // The body is a parameter taken by value, so the coroutine's frame keeps its own copy for as
    // long as the request runs.
    auto call = [](ApiClient &api, api::PaymentReceiptParam body) -> QCoro::Task<> {
        co_await withLoading(api.group<PaymentReceiptApi>().processPaymentReceipt(body));
    };
    co_await command(call(m_api, param), "_draft_process_success", false);
}

QCoro::Task<> ReceiptViewModel::undoProcessPaymentReceiptDraft(std::optional<std::string> receiptId)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    const api::PaymentReceiptParam param
        = api::PaymentReceiptParamBuilder().setId(receiptId).setCompanyId(companyId).build();
    auto call = [](ApiClient &api, api::PaymentReceiptParam body) -> QCoro::Task<> {
        co_await withLoading(api.group<PaymentReceiptApi>().undoProcessPaymentReceipt(body));
    };
    co_await command(call(m_api, param), "_draft_undo_process_success", false);
}

QCoro::Task<> ReceiptViewModel::deletePaymentReceiptDraft(std::optional<std::string> receiptId)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId || !receiptId)
        co_return;
    auto call = [](ApiClient &api, std::string id, std::string company) -> QCoro::Task<> {
        co_await withLoading(api.group<PaymentReceiptApi>().deletePaymentReceipt(id, company));
    };
    // The row's sheet, still open under the confirmation, closes once the list is back.
    co_await command(call(m_api, *receiptId, *companyId), "_draft_delete_success", true);
}

QCoro::Task<> ReceiptViewModel::applyDateRangeFilterType(DateRangeFilterType type)
{
    m_range = type;
    // Drops the whole sheet filter, the vknTckn and processedOnly conditions included. If the old
    // days stayed, rangeStart and rangeEnd would go on preferring them to the new type.
    filter = ReceiptFilter();
    emit filtersChanged();
    co_await loadList();
}

QCoro::Task<> ReceiptViewModel::applyCurrencyType(CurrencyType type)
{
    m_currency = type;
    emit filtersChanged();
    co_await loadList();
}

QCoro::Task<> ReceiptViewModel::applyFilterSheet(const QString &startText, const QString &endText)
{
    // Both days are overwritten, while the filter's other two fields stay as they stand and go out
    // with the next load.
    filter.startDate = dayOf(startText);
    filter.endDate = dayOf(endText);
    m_range = DateRangeFilterType::other;
    emit filtersChanged();
    QPointer<ReceiptViewModel> self(this);
    co_await loadList();
    // Closed after the load, so a load that throws leaves the sheet open with its entries.
    if (self)
        closeTopModal(m_modals);
}

GetMoneyViewModel::GetMoneyViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                     const CompanyStore &companies, QObject *parent)
    : ReceiptViewModel({api::PaymentReceiptTypes::Proceed, "get_money"}, api, messages, modals,
                       companies, parent)
{
}

// With this prefix a processed draft reports "payment_draft_process_success"; the texts for each
// command suffix have to exist under both prefixes.
PaymentViewModel::PaymentViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                   const CompanyStore &companies, QObject *parent)
    : ReceiptViewModel({api::PaymentReceiptTypes::Payment, "payment"}, api, messages, modals,
                       companies, parent)
{
}

} // namespace brantel
