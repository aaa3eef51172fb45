/*
 * Keeps a list of stock receipts and takes one receipt at a time through its form: header, items,
 * summary and processing. openForm fills m_builder and m_selected, submitHeader sends the builder
 * as a create or an update, complete loads the balances that summary reads, and processFromSummary
 * processes the selected receipt. The items themselves live in StockReceiptItemViewModel, fetched
 * through the service locator. The methods are coroutines, so after a wait they check that the
 * view model still exists and, where it matters, that the form or list query they began with is
 * still the current one. m_rowAction lets one process, undo or delete run at a time.
 */
#include "features/stock/StockReceiptViewModel.h"

#include "api/records/framework/IdModel.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/records/stock/ApiResultOfStockReceiptDto.h"
#include "api/records/stock/ApiResultPagedOfStockReceiptDto.h"
#include "api/records/stock/StockReceiptUpdateDto.h"
#include "api/records/stock/WarehouseDto.h"
#include "api/rest/StockApi.h"
#include "api/rest/StockReceiptApi.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/stock/StepSave.h"
#include "features/stock/StockFeature.h"
#include "features/stock/StockReceiptItemViewModel.h"
#include "features/stock/StockRowMenus.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockStore.h"
#include "features/stock/WarehouseViewModel.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/UsableId.h"
#include "platform/KitLocale.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <algorithm>

namespace brantel {

namespace {

// Every warehouse and unit of one stock.
constexpr int itemBalanceRowLimit = 1000;

} // namespace

// Gives the message keys for a receipt type, not translated texts. Without a type the keys come
// back empty, and summary tests singularName for that before it translates.
StockReceiptTypeTexts stockReceiptTypeTexts(std::optional<api::StockReceiptTypes> type)
{
    if (!type)
        return {};
    switch (*type) {
    case api::StockReceiptTypes::Entry:
        return {"stock_receipts_entry", "stock_receipts_entry_desc", "stock_receipts_entry_add",
                "stock_receipt_entry"};
    case api::StockReceiptTypes::Exit:
        return {"stock_receipts_exit", "stock_receipts_exit_desc", "stock_receipts_exit_add",
                "stock_receipt_exit"};
    case api::StockReceiptTypes::Adjustment:
        return {"stock_receipts_adjustment", "stock_receipts_adjustment_desc",
                "stock_receipts_adjustment_add", "stock_receipt_adjustment"};
    case api::StockReceiptTypes::Loss:
        return {"stock_receipts_loss", "stock_receipts_loss_desc", "stock_receipts_loss_add",
                "stock_receipt_loss"};
    case api::StockReceiptTypes::Transfer:
        return {"stock_receipts_transfer", "stock_receipts_transfer_desc",
                "stock_receipts_transfer_add", "stock_receipt_transfer"};
    }
    // The switch has no default, so a value outside the five enumerators ends here with empty
    // keys.
    return {};
}

// An optional without a value is unequal to both enumerators, so a missing type counts as
// outgoing, along with Exit, Loss and Transfer. The decreasing flag in summary differs here: it is
// false without a type.
bool isOutgoingReceipt(std::optional<api::StockReceiptTypes> type)
{
    return type != api::StockReceiptTypes::Entry && type != api::StockReceiptTypes::Adjustment;
}

// The references are kept, not owned, so the objects behind them must outlive this view model.
StockReceiptViewModel::StockReceiptViewModel(ApiClient &api, MessageStore &messages,
                                             ModalStack &modals, Navigator &navigator,
                                             CompanyStore &companies, DefinitionStore &definitions,
                                             StockStore &stocks, WarehouseViewModel &warehouses,
                                             QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_definitions(definitions)
    , m_stocks(stocks)
    , m_warehouses(warehouses)
{
}

// Replaces the records and rebuilds the rows from them. Changes to single receipts go through here
// too, so the draft mark and the row menu stay in step with m_list, from which receiptOf later
// takes its record.
void StockReceiptViewModel::setStockReceiptList(QList<api::StockReceiptDto> list)
{
    m_list = std::move(list);
    QVariantList rows;
    for (const auto &receipt : m_list) {
        // The target warehouse decides whether a row reads as a transfer, not the receipt type.
        // With a target the title is "source → target" and the row is not heavy.
        const bool transfer = receipt.targetWarehouseId().has_value();
        rows.append(QVariantMap {
            {"id", textOr(receipt.id())},
            {"title",
             transfer ? QStringLiteral("%1 → %2").arg(textOr(receipt.warehouseName()),
                                                      textOr(receipt.targetWarehouseName()))
                      : textOr(receipt.warehouseName())},
            {"heavy", !transfer},
            {"description", textOr(receipt.description())},
            {"date", wallClockLongText(receipt.transactionDate())},
            {"isDraft", receipt.isDraft().value_or(false)},
            {"menu", menuVariant(stockReceiptRowMenuEntries(receipt))},
        });
    }
    m_rows.setRows(rows);
    emit listChanged();
}

// Emits only on a change. getStockReceiptList sets the total before the list, so a handler of this
// signal can still meet the old rows beside the new total.
void StockReceiptViewModel::setTotalStockReceipt(int total)
{
    if (total == m_total)
        return;
    m_total = total;
    emit listChanged();
}

// Unlike the total and the type, this emits without comparing, so the header is read again even
// when the same receipt is set once more.
void StockReceiptViewModel::setSelectedStockReceipt(std::optional<api::StockReceiptDto> receipt)
{
    m_selected = std::move(receipt);
    emit selectedChanged();
    emit headerChanged();
}

void StockReceiptViewModel::setSelectedReceiptType(std::optional<api::StockReceiptTypes> type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
}

void StockReceiptViewModel::forgetCompanyData()
{
    m_paging.reset();
    setTotalStockReceipt(0);
    setStockReceiptList({});
    setSelectedStockReceipt(std::nullopt);
    // Reopening ends the opening that a running save or read holds, so its late answer does not
    // fill the emptied form.
    m_saving.reopen();
    m_builder = api::StockReceiptCreateDtoBuilder();
    // The signal sent by setSelectedStockReceipt came while the old builder was still in place, so
    // the header has to be announced again now that the draft is gone.
    emit headerChanged();
}

// Reads the first page for the current period and type and replaces the list with it. The offset
// and the query number are taken before the first wait, so they belong to this call even if
// another read starts meanwhile.
QCoro::Task<> StockReceiptViewModel::getStockReceiptList()
{
    QPointer<StockReceiptViewModel> self(this);
    const FirstPageHold firstPage = m_paging.startPage(false);
    const int skip = m_paging.skip();
    const int pageQuery = m_paging.query();
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    // m_type is read here, after the wait for the period, so the request carries the type chosen
    // by then.
    const auto answer = co_await withLoading(m_api.group<StockReceiptApi>().getStockReceiptList(
        skip, PaginationHelper<api::StockReceiptDto>::pageSize, period, m_type));
    // If the user picks one type and then another, two reads can be under way; the answer of the
    // earlier one is dropped even when it arrives last.
    if (!self || !m_paging.isLatest(pageQuery))
        co_return;
    const auto &page = answer.data;
    // An answer without a page counts as an empty one: total 0 and no rows.
    setTotalStockReceipt(page ? int(page->totalCount().value_or(0)) : 0);
    setStockReceiptList(
        m_paging.mergePage(false, toQList(page ? page->items() : std::nullopt), m_list));
}

// Reads one receipt into the selection and then its items. Without an id nothing is read and the
// selection stays.
QCoro::Task<> StockReceiptViewModel::getStockReceiptById(std::optional<std::string> id)
{
    if (!id)
        co_return;
    // A form opened while the read waits holds another receipt: the answer lands nowhere.
    const FormSaveGate::Opening opening = m_saving.opening();
    QPointer<StockReceiptViewModel> self(this);
    const auto answer = co_await showOnFailure(
        self, m_messages, withLoading(m_api.group<StockReceiptApi>().getStockReceiptById(*id)));
    const std::optional<api::StockReceiptDto> receipt
        = answer.data ? answer.data->data() : std::nullopt;
    if (!self || !opening.isCurrent())
        co_return;
    // An answer without a record clears the selection. createStockReceipt and updateStockReceipt
    // therefore look at m_selected after this read and put their own copy back. The selection must
    // be set before the item list is read, since the items are those of the selected receipt.
    setSelectedStockReceipt(receipt);
    co_await serviceLocator().get<StockReceiptItemViewModel>().getStockReceiptItemList();
}

// Sends the header as a new receipt. True means the receipt was created, even if its form has been
// left since; false means no usable id came back or the view model is gone.
QCoro::Task<bool> StockReceiptViewModel::createStockReceipt(FormSaveGate::Opening opening)
{
    QPointer<StockReceiptViewModel> self(this);
    // What is sent, kept for the answer: a form opened since holds another header.
    const api::StockReceiptCreateDto sent = m_builder.build();
    const auto answer = co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(m_api.group<StockReceiptApi>().createStockReceipt(sent))));
    const std::optional<std::string> id
        = answer.data && answer.data->data() ? answer.data->data()->id() : std::nullopt;
    // Without an id nothing can follow; the header stays as entered.
    if (!self || !isUsableId(id))
        co_return false;
    // The receipt exists but another form is open. True still lets submit reload the list, while
    // the selection of the newer form stays untouched.
    if (!opening.isCurrent())
        co_return true;
    // The receipt exists: the header is now its own, so a retry updates it.
    const api::StockReceiptDto saved = api::StockReceiptDtoBuilder()
                                           .setId(id)
                                           .setCompanyPeriodId(sent.companyPeriodId())
                                           .setDescription(sent.description())
                                           .setType(sent.type())
                                           .setTransactionDate(sent.transactionDate())
                                           .setWarehouseId(sent.warehouseId())
                                           .setTargetWarehouseId(sent.targetWarehouseId())
                                           .setIsDraft(true)
                                           .build();
    // Selected before the re-read, so the form already holds the new id if that read brings
    // nothing. The record is built from what was sent, not from m_builder, which may have changed
    // during the wait.
    setSelectedStockReceipt(saved);
    co_await refreshAfterWrite(m_messages, getStockReceiptById(id));
    if (self && opening.isCurrent() && !m_selected)
        setSelectedStockReceipt(saved);
    co_return true;
}

// Sends the header under the selected receipt's id. The builder is copied into the update body
// before the first wait, so later typing does not alter the request.
QCoro::Task<bool> StockReceiptViewModel::updateStockReceipt(FormSaveGate::Opening opening)
{
    api::StockReceiptUpdateDtoBuilder body;
    body.setCompanyPeriodId(m_builder.companyPeriodId())
        .setDescription(m_builder.description())
        .setType(m_builder.type())
        .setTransactionDate(m_builder.transactionDate())
        .setWarehouseId(m_builder.warehouseId())
        .setTargetWarehouseId(m_builder.targetWarehouseId())
        .setId(m_selected ? m_selected->id() : std::nullopt);
    // Kept because the re-read below can clear m_selected; the copy serves as the fallback both
    // for the id and for the selection.
    const std::optional<api::StockReceiptDto> before = m_selected;
    QPointer<StockReceiptViewModel> self(this);
    const auto answer = co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(m_api.group<StockReceiptApi>().updateStockReceipt(body.build()))));
    const std::optional<std::string> id
        = answer.data && answer.data->data() ? answer.data->data()->id() : std::nullopt;
    if (!self)
        co_return false;
    if (!opening.isCurrent())
        co_return true;
    // The id in the answer goes first. An answer without one is followed by a read under the id
    // the receipt had before the save.
    std::optional<std::string> readId = id;
    if (!readId && before)
        readId = before->id();
    co_await refreshAfterWrite(m_messages, getStockReceiptById(readId));
    if (self && opening.isCurrent() && !m_selected)
        setSelectedStockReceipt(before);
    co_return true;
}

// Creates or updates the header and reloads the list. The result tells the form whether to go to
// its next step: true only if the save was taken and the same form is still open.
QCoro::Task<bool> StockReceiptViewModel::submit(const QObject *form)
{
    // The form the header is sent from; a form opened since holds another receipt.
    const FormSaveGate::Opening opening = m_saving.opening();
    QPointer<StockReceiptViewModel> self(this);
    // Without the company's period the receipt goes nowhere; the user is told why.
    const auto period = co_await m_companies.periodForWrite(formOr(form, this));
    if (!self || !period || !opening.isCurrent())
        co_return false;
    // Period and type are set here, after the check on the opening, because m_builder is shared by
    // all openings; set any later form's builder would be changed by an earlier submit.
    m_builder.setCompanyPeriodId(period).setType(m_type);
    bool taken = false;
    if (isUpdateMode())
        taken = co_await updateStockReceipt(opening);
    else
        taken = co_await createStockReceipt(opening);
    // A form that is still current but has no selected receipt cannot go on, since the items and
    // the processing need the receipt's id.
    if (!self || !taken || (opening.isCurrent() && !m_selected))
        co_return false;
    // The list reads the saved receipt in, whichever form is open now.
    co_await refreshAfterWrite(m_messages, getStockReceiptList());
    // The step of a form left meanwhile does not move on.
    co_return !self.isNull() && opening.isCurrent();
}

QCoro::Task<> StockReceiptViewModel::submitReceipt()
{
    if (serviceLocator().get<StockReceiptItemViewModel>().stockReceiptItemList().isEmpty()) {
        // A refused completion, as a form refused for its missing fields: an error.
        m_messages.showError(KitLocale::translate(QStringLiteral("stock_receipt_item_empty")));
        co_return;
    }
    QPointer<StockReceiptViewModel> self(this);
    // The balances have to be in place before the sheet opens, because summary only reads
    // m_itemBalances and loads nothing itself.
    co_await withLoading(loadItemBalances());
    if (self)
        m_modals.showSheet(stockQmlUrl(StockQml::StockReceiptSummarySheet));
}

// Loads the balances of the stocks on the receipt, one request after another.
QCoro::Task<> StockReceiptViewModel::loadItemBalances()
{
    // Each stock is asked for once: items of stocks A, B and A give the two ids A and B. The ids
    // are copied before the first wait, so a change to the item list during the requests does not
    // disturb the loop.
    std::vector<std::string> stockIds;
    for (const auto &item :
         serviceLocator().get<StockReceiptItemViewModel>().stockReceiptItemList())
        if (item.stockId()
            && std::find(stockIds.begin(), stockIds.end(), *item.stockId()) == stockIds.end())
            stockIds.push_back(*item.stockId());
    QPointer<StockReceiptViewModel> self(this);
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    QList<api::StockBalanceDto> balances;
    for (const std::string &stockId : stockIds) {
        const std::optional<std::string> id = stockId;
        const auto answer
            = co_await m_api.group<StockApi>().getStockBalances(itemBalanceRowLimit, period, id);
        if (!self)
            co_return;
        if (answer.data && answer.data->items())
            for (const auto &balance : *answer.data->items())
                balances.append(balance);
    }
    // The new balances replace the old ones in one go after the last answer, so a summary read
    // meanwhile does not see a half-filled list.
    m_itemBalances = std::move(balances);
}

// Ends a finished process, undo or delete. Success is reported before the reload, because the
// write stands whatever the reload brings. The hold is moved in by the caller so that it can be
// given up here and not only when the caller ends.
QCoro::Task<> StockReceiptViewModel::reloadAndSay(QString successKey, ActionGate::Hold hold)
{
    m_messages.showSuccess(KitLocale::translate(successKey));
    // The write is done: the next row's action need not wait for the reload.
    hold.release();
    co_await refreshAfterWrite(m_messages, getStockReceiptList());
}

// Sets the draft mark in a copy of the list and hands that to setStockReceiptList, which rebuilds
// the rows. m_selected is a separate copy of the record and has to be changed on its own.
void StockReceiptViewModel::markReceiptDraft(const std::string &id, bool draft)
{
    QList<api::StockReceiptDto> list = m_list;
    for (auto &receipt : list)
        if (receipt.id() == id)
            receipt = receipt.toBuilder().setIsDraft(draft).build();
    setStockReceiptList(std::move(list));
    if (m_selected && m_selected->id() == id)
        setSelectedStockReceipt(m_selected->toBuilder().setIsDraft(draft).build());
}

// Takes a deleted receipt out without waiting for the reload. A receipt that is not in the loaded
// list leaves the total alone as well.
void StockReceiptViewModel::dropReceipt(const std::string &id)
{
    QList<api::StockReceiptDto> list = m_list;
    const qsizetype dropped
        = list.removeIf([&](const auto &receipt) { return receipt.id() == id; });
    if (dropped == 0)
        return;
    setStockReceiptList(std::move(list));
    // Lowered by the number of rows removed and held at 0: a total of 41 with one row dropped
    // becomes 40.
    setTotalStockReceipt(std::max(0, m_total - int(dropped)));
}

// Processes one receipt. The gate is entered before the first wait, so a second row action started
// meanwhile gets an empty hold and returns without sending anything.
QCoro::Task<> StockReceiptViewModel::processStockReceipt(std::optional<std::string> id)
{
    ActionGate::Hold hold = m_rowAction.enter();
    if (!id || !hold)
        co_return;
    QPointer<StockReceiptViewModel> self(this);
    co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(m_api.group<StockReceiptApi>().processStockReceipt(*id))));
    if (!self)
        co_return;
    // Processed: the row reads so at once, so that a failed reload does not offer it again.
    markReceiptDraft(*id, false);
    co_await reloadAndSay(QStringLiteral("stock_receipt_processed_successfully"), std::move(hold));
}

QCoro::Task<> StockReceiptViewModel::undoProcessStockReceipt(std::string id)
{
    ActionGate::Hold hold = m_rowAction.enter();
    if (!hold)
        co_return;
    QPointer<StockReceiptViewModel> self(this);
    co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(m_api.group<StockReceiptApi>().undoProcessStockReceipt(id))));
    if (!self)
        co_return;
    // The reverse of processStockReceipt: the row is a draft again before the reload, so it does
    // not depend on that read to show the new state.
    markReceiptDraft(id, true);
    co_await reloadAndSay(QStringLiteral("stock_receipt_undo_processed_successfully"),
                          std::move(hold));
}

QCoro::Task<> StockReceiptViewModel::deleteStockReceipt(std::string id)
{
    // Made before the first wait, so it is taken from the modal stack as it stands when the delete
    // starts, not as it is when the answer arrives.
    const ActionModal sheet(m_modals);
    ActionGate::Hold hold = m_rowAction.enter();
    if (!hold)
        co_return;
    QPointer<StockReceiptViewModel> self(this);
    co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(m_api.group<StockReceiptApi>().deleteStockReceipt(id))));
    if (!self)
        co_return;
    dropReceipt(id);
    // The selection is dropped with the receipt, so the form state does not keep the id of a
    // receipt that no longer exists.
    if (m_selected && m_selected->id() == id)
        setSelectedStockReceipt(std::nullopt);
    sheet.close();
    co_await reloadAndSay(QStringLiteral("stock_receipt_deleted_successfully"), std::move(hold));
}

// Prepares the form for a new receipt, or for the given one, and then shows its page. The receipt
// is passed by value because the list it came from may be replaced while the loads run.
QCoro::Task<> StockReceiptViewModel::openForm(std::optional<api::StockReceiptDto> receipt)
{
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    const ActionPage page(m_navigator);
    QPointer<StockReceiptViewModel> self(this);
    std::vector<QCoro::Task<>> loads;
    // QCoro tasks start when they are created, so the three loads run side by side and awaitAll
    // waits for them together.
    loads.push_back(m_warehouses.getWarehouseList());
    loads.push_back(m_definitions.getCurrencyRate());
    loads.push_back(m_stocks.getStockPriceTypeList());
    co_await withLoading(awaitAll(std::move(loads)));
    if (!self)
        co_return;
    // Filled only after the loads, because the default warehouse is looked up in the list just
    // read. A new receipt starts with the current time and the first warehouse marked as default,
    // or with none if no warehouse is marked.
    m_builder = api::StockReceiptCreateDtoBuilder();
    m_builder.setTransactionDate(apiDate(QDateTime::currentDateTime()));
    std::optional<std::string> defaultWarehouse;
    for (const auto &warehouse : m_warehouses.warehouseList())
        if (warehouse.isDefault().value_or(false)) {
            defaultWarehouse = warehouse.id();
            break;
        }
    m_builder.setWarehouseId(defaultWarehouse);
    // For a new receipt this clears the selection, so the form does not go on with the receipt
    // edited before.
    setSelectedStockReceipt(receipt);
    if (receipt) {
        // The stored date goes back as the user typed it, whichever form it was answered in.
        m_builder = api::StockReceiptCreateDtoBuilder();
        m_builder.setCompanyPeriodId(receipt->companyPeriodId())
            .setDescription(receipt->description())
            .setType(receipt->type())
            .setTransactionDate(wallClockApiDate(receipt->transactionDate()))
            .setWarehouseId(receipt->warehouseId())
            .setTargetWarehouseId(receipt->targetWarehouseId());
    }
    emit headerChanged();
    // If the user has gone to another page during the loads, the form is not pushed over it.
    if (page.isOnTop())
        m_navigator.pushNamed(QStringLiteral("/stock-receipt-form"));
}

// Returns a copy of the listed receipt. An empty id finds nothing, so a receipt without an id
// cannot be matched by accident.
std::optional<api::StockReceiptDto> StockReceiptViewModel::receiptOf(const QString &id) const
{
    for (const auto &receipt : m_list)
        if (!id.isEmpty() && textOr(receipt.id()) == id)
            return receipt;
    return std::nullopt;
}

// Takes the type as a number and casts it only if it is one of those listed. Other numbers clear
// the type, and the list is then read without one.
void StockReceiptViewModel::chooseType(int type)
{
    switch (type) {
    case 10:
    case 20:
    case 30:
    case 40:
    case 50:
        setSelectedReceiptType(static_cast<api::StockReceiptTypes>(type));
        break;
    default:
        setSelectedReceiptType(std::nullopt);
    }
    // The view model and the page are passed as arguments, not captured: a coroutine's parameters
    // are copied into its frame, while captures would end with this temporary lambda at the first
    // wait.
    runAction(m_messages,
              [](QPointer<StockReceiptViewModel> self, ActionPage page) -> QCoro::Task<> {
                  co_await self->getStockReceiptList();
                  if (self && page.isOnTop())
                      pushOnce(self->m_navigator, QStringLiteral("/stock-receipt-list"));
              }(this, ActionPage(m_navigator)));
}

void StockReceiptViewModel::reload()
{
    runAction(m_messages, getStockReceiptList());
}

void StockReceiptViewModel::openAddForm()
{
    runAction(m_messages, openForm());
}

void StockReceiptViewModel::openEditForm(const QString &id)
{
    const auto receipt = receiptOf(id);
    if (!receipt)
        return;
    closeTopModal(m_modals);
    runAction(m_messages, openForm(receipt));
}

void StockReceiptViewModel::processFromList(const QString &id)
{
    // Checked before the modal is closed, so a tap during a running action leaves the menu open.
    // processStockReceipt would refuse it too, but only after the menu had gone.
    if (m_rowAction.running())
        return;
    closeTopModal(m_modals);
    runAction(m_messages, processStockReceipt(idOf(id)));
}

void StockReceiptViewModel::undoFromList(const QString &id)
{
    if (id.isEmpty() || m_rowAction.running())
        return;
    closeTopModal(m_modals);
    runAction(m_messages, undoProcessStockReceipt(id.toStdString()));
}

// The dialog may be answered long after this call, so the callback holds its own copy of the id
// and a guarded pointer to the view model.
void StockReceiptViewModel::confirmDelete(const QString &id)
{
    if (id.isEmpty())
        return;
    QPointer<StockReceiptViewModel> self(this);
    m_modals.showAreYouSureDialog(
        [self, id = id.toStdString()] {
            if (self)
                runAction(self->m_messages, self->deleteStockReceipt(id));
        },
        {}, QStringLiteral("are_you_sure_delete"));
}

QDateTime StockReceiptViewModel::transactionDateValue() const
{
    const auto &date = m_builder.transactionDate();
    return date ? wallClockOf(*date) : QDateTime::currentDateTime();
}

// Changes the day and keeps the time of day: with 14:35 entered, picking 3 March gives 3 March
// 14:35. The pick is turned into local time first, otherwise the kept time would be set on a date
// in another time zone.
void StockReceiptViewModel::pickTransactionDate(const QDateTime &picked)
{
    if (!picked.isValid())
        return;
    QDateTime local = picked.toLocalTime();
    local.setTime(transactionDateValue().time());
    pickTransactionDateTime(local);
}

void StockReceiptViewModel::pickTransactionDateTime(const QDateTime &picked)
{
    if (!picked.isValid())
        return;
    QDateTime local = picked.toLocalTime();
    const QDateTime now = QDateTime::currentDateTime();
    // A receipt cannot be dated in the future. If it is 10:00 and the kept time is 14:35, picking
    // today gives 10:00.
    if (local > now)
        local = now;
    m_builder.setTransactionDate(apiDate(local));
    emit headerChanged();
}

QString StockReceiptViewModel::transactionDateText() const
{
    return wallClockShortText(m_builder.transactionDate());
}

QVariantList StockReceiptViewModel::warehouses() const
{
    QVariantList items;
    for (const auto &warehouse : m_warehouses.warehouseList())
        items.append(
            QVariantMap {{"id", textOr(warehouse.id())}, {"name", textOr(warehouse.name())}});
    return items;
}

// Names are looked up in the loaded warehouse list, so the result is empty for a missing id and
// also for a warehouse that is not in that list.
QString StockReceiptViewModel::warehouseNameOf(const std::optional<std::string> &id) const
{
    if (!id)
        return {};
    for (const auto &warehouse : m_warehouses.warehouseList())
        if (warehouse.id() == id)
            return textOr(warehouse.name());
    return {};
}

QString StockReceiptViewModel::warehouseName() const
{
    return warehouseNameOf(m_builder.warehouseId());
}

QString StockReceiptViewModel::targetWarehouseName() const
{
    return warehouseNameOf(m_builder.targetWarehouseId());
}

void StockReceiptViewModel::chooseWarehouse(const QString &id)
{
    // The source warehouse is fixed once the receipt is being updated; chooseTargetWarehouse has
    // no such limit.
    if (isUpdateMode())
        return;
    m_builder.setWarehouseId(idOf(id));
    emit headerChanged();
}

void StockReceiptViewModel::chooseTargetWarehouse(const QString &id)
{
    m_builder.setTargetWarehouseId(idOf(id));
    emit headerChanged();
}

QString StockReceiptViewModel::description() const
{
    return textOr(m_builder.description());
}

void StockReceiptViewModel::setDescription(const QString &text)
{
    // Writing back the text already held changes nothing and sends no signal, so a field bound to
    // this property does not set off a round of updates.
    if (text == description())
        return;
    m_builder.setDescription(idOf(text));
    emit headerChanged();
}

// Sends the header once per opening of the form. The hold is moved into the step's task, so the
// form stays blocked beyond the end of this method.
void StockReceiptViewModel::submitHeader(const QJSValue &done, QObject *form)
{
    // A second tap of this form sends nothing; another form's save goes out.
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        return;
    runAction(m_messages, tellStep(this, done, std::move(saving), withLoading(submit(form))));
}

void StockReceiptViewModel::complete()
{
    runAction(m_messages, submitReceipt());
}

// Builds what the summary sheet shows from the header draft, the listed items and the balances
// that submitReceipt loaded before. It sends no request.
QVariantMap StockReceiptViewModel::summary() const
{
    // The type comes from the builder. For a new receipt it is set there by submit, so before the
    // header is saved the type name and badge are empty.
    const auto type = m_builder.type();
    const QString source = warehouseName();
    bool hasTarget = false;
    // A target counts only if its warehouse is in the loaded list; an id that is not found gives
    // the sentence and title without a target.
    for (const auto &warehouse : m_warehouses.warehouseList())
        hasTarget = hasTarget
            || (m_builder.targetWarehouseId() && warehouse.id() == m_builder.targetWarehouseId());
    const QString target = targetWarehouseName();
    const QString typeName = stockReceiptTypeTexts(type).singularName.isEmpty()
        ? QString()
        : KitLocale::translate(stockReceiptTypeTexts(type).singularName);
    QString sentence
        = KitLocale::translate(hasTarget ? QStringLiteral("stock_receipt_transfer_info_desc")
                                         : QStringLiteral("stock_receipt_info_desc"));
    // The leading @ keeps the markers apart: "@WAREHOUSE" does not occur inside
    // "@TARGETWAREHOUSE", so replacing one does not cut into the other.
    sentence.replace(QStringLiteral("@TARGETWAREHOUSE"), target)
        .replace(QStringLiteral("@WAREHOUSE"), source)
        .replace(QStringLiteral("@RECEIPTTYPE"), typeName);
    // The names are split at spaces because the bold parts are given word by word: "Main Depot"
    // gives "Main" and "Depot".
    QStringList bold
        = source.split(u' ', Qt::SkipEmptyParts) + typeName.split(u' ', Qt::SkipEmptyParts);
    if (hasTarget)
        bold += target.split(u' ', Qt::SkipEmptyParts);

    // Loss, Exit and Transfer take stock out of the source warehouse. Entry, Adjustment and a
    // missing type are added to it.
    const bool decreasing = type == api::StockReceiptTypes::Loss
        || type == api::StockReceiptTypes::Exit || type == api::StockReceiptTypes::Transfer;
    const bool adjustment = type == api::StockReceiptTypes::Adjustment;
    // The balance of the item's own stock: a receipt may hold several stocks.
    auto remOf = [&](const api::StockReceiptItemDto &item,
                     const std::optional<std::string> &warehouseId, const QString &unit) {
        // A balance must match in warehouse, stock and unit name, and the first match is taken.
        // Nothing is converted between units, so an item in a unit without a balance line starts
        // from 0, as does one without a warehouse id.
        for (const auto &balance : m_itemBalances)
            if (warehouseId && balance.warehouseId() == warehouseId
                && balance.stockId() == item.stockId() && textOr(balance.measureUnitName()) == unit)
                return balance.rem().value_or(0);
        return 0.0;
    };
    QVariantList rows;
    for (const auto &item :
         serviceLocator().get<StockReceiptItemViewModel>().stockReceiptItemList()) {
        const QString unit = textOr(item.measureUnitName());
        const double quantity = item.quantity().value_or(0);
        const QString movement = numberToDisplayText(quantity) + u' ' + unit;
        const double sourceRem = remOf(item, m_builder.warehouseId(), unit);
        // With a balance of 12 and a quantity of 5, an exit leaves 7 and an entry gives 17. The
        // result is not held at 0, so an exit of 15 shows -3.
        const double sourceAfter = decreasing ? sourceRem - quantity : sourceRem + quantity;
        // The target gains the quantity whatever the type: a balance of 3 and a movement of 5 give
        // 8. Without a target the values are still filled in, and hasTarget tells the sheet that
        // they do not apply.
        const double targetRem = remOf(item, m_builder.targetWarehouseId(), unit);
        rows.append(QVariantMap {
            {"stockName", textOr(item.stockName())},
            {"unitName", unit},
            {"hasPrice", item.unitPrice().has_value()},
            {"unitPrice", item.unitPrice().value_or(0)},
            {"currencyName", textOr(item.currencyName())},
            {"movement", movement},
            {"adjustment", adjustment},
            {"decreasing", decreasing},
            {"sourceName", source},
            {"sourceRem", numberToDisplayText(sourceRem)},
            {"sourceAfter", numberToDisplayText(sourceAfter) + u' ' + unit},
            {"hasTarget", hasTarget},
            {"targetName", target},
            {"targetRem", numberToDisplayText(targetRem)},
            {"targetAfter", numberToDisplayText(targetRem + quantity) + u' ' + unit},
        });
    }
    return {
        {"title", hasTarget ? QStringLiteral("%1 → %2").arg(source, target) : source},
        {"description", description()},
        {"date", wallClockLongText(m_builder.transactionDate())},
        {"badgeKey", stockReceiptTypeTexts(type).singularName},
        {"sentence", sentence},
        {"boldWords", bold},
        {"rows", rows},
    };
}

// Processes the receipt from the summary sheet, then closes the sheet and, if the form is
// underneath, leaves the form. The route and the page are noted before the wait, because the user
// may have moved on by the time the answer is there.
QCoro::Task<> StockReceiptViewModel::processThenLeave(std::optional<std::string> id)
{
    const ActionModal sheet(m_modals);
    // A second tap while the first runs neither processes nor leaves.
    if (m_rowAction.running())
        co_return;
    // The summary over the form leaves the form; elsewhere the page stays.
    const bool fromForm = m_navigator.currentRoute() == QStringLiteral("/stock-receipt-form");
    const ActionPage page(m_navigator);
    QPointer<StockReceiptViewModel> self(this);
    co_await processStockReceipt(id);
    if (!self)
        co_return;
    sheet.close();
    if (fromForm)
        page.leave();
}

// The id is copied at the tap, so a change of selection during the wait does not process another
// receipt.
void StockReceiptViewModel::processFromSummary()
{
    runAction(m_messages, processThenLeave(m_selected ? m_selected->id() : std::nullopt));
}

} // namespace brantel
