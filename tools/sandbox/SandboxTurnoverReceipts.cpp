/*
 * Keeps the turnover receipts in memory and answers the requests that list, read, save, process,
 * undo and delete them. A receipt is either a draft, which touches no balance, or processed, which
 * has moved the balances of the cash or bank account it names and booked a line on its act. Saving
 * with automatic processing, processing and undoing all go through one posting step, with a sign
 * that applies or takes back the same movement. That step reaches only the books handed over
 * beforehand, and drafts alone can be changed or deleted, so what was posted can be taken back
 * exactly.
 */
#include "tools/sandbox/SandboxTurnoverReceipts.h"

#include "tools/sandbox/SandboxActs.h"
#include "tools/sandbox/SandboxData.h"

#include "SandboxPaths.h"

#include <string>

namespace brantel::sandbox {

using namespace replies;

namespace {

// A missing or non-boolean flag counts as processed, so such a receipt can be neither updated nor
// deleted until it is undone.
bool turnoverIsDraft(const boost::json::object &receipt)
{
    const auto *draft = receipt.if_contains("isDraft");
    return draft && draft->is_bool() && draft->as_bool();
}

// The ids are ISO 4217 numeric codes. An id outside the list gives an empty string, not null, so
// the result can go straight into the JSON.
const char *currencyCodeOf(std::int64_t currencyId)
{
    switch (currencyId) {
    case 949:
        return "TRY";
    case 978:
        return "EUR";
    case 840:
        return "USD";
    case 826:
        return "GBP";
    default:
        return "";
    }
}

} // namespace

SandboxTurnoverReceipts::SandboxTurnoverReceipts(const SandboxData &data)
    : m_receipts(data.at("receipts", "turnoverReceipts").as_array())
{
    m_numbers.goOnAfter(data.at("acts", "transactions").as_object(), {"DF-"});
    m_numbers.giveInDateOrder(m_receipts, [](const auto &) { return std::string("DF-"); });
}

// The handlers capture this object by pointer, so it must stay alive and in place for as long as
// the routes are used.
std::vector<Route> SandboxTurnoverReceipts::routes()
{
    namespace api = paths::TurnOverReceiptApi;
    return {
        {"GET", api::getTurnOverReceipts, [this](const Request &r) { return list(r); }},
        {"GET", api::getTurnOverReceiptById, [this](const Request &r) { return byId(r); }},
        {"POST", api::createTurnOverReceiptDraft,
         [this](const Request &r) { return save(r, false); }},
        {"PUT", api::updateTurnOverReceiptDraft,
         [this](const Request &r) { return save(r, true); }},
        {"POST", api::processTurnOverReceipt,
         [this](const Request &r) { return setProcessed(r, true); }},
        {"POST", api::undoProcessTurnOverReceipt,
         [this](const Request &r) { return setProcessed(r, false); }},
        {"DELETE", api::deleteTurnOverReceipt, [this](const Request &r) { return remove(r); }},
    };
}

// Keeps pointers, not copies, so the acts and both arrays must outlive this object. Until this is
// called, processing still flips a receipt's state but posts nothing.
void SandboxTurnoverReceipts::useBooks(SandboxActs &acts, boost::json::array &cashAccounts,
                                       boost::json::array &bankAccounts)
{
    m_acts = &acts;
    m_cashAccounts = &cashAccounts;
    m_bankAccounts = &bankAccounts;
}

// Applies the receipt with way 1 and takes it back with way -1. A credit of 250 gives a move of
// -250: a balance of 1000 becomes 750, and the undo adds 250 again. This holds only while the
// amount, type and accounts stay unchanged between the two calls.
void SandboxTurnoverReceipts::post(const boost::json::object &receipt, int way)
{
    // A debit (10) raises the account's balance, a credit (20) lowers it.
    const double move
        = (intOf(receipt, "transactionType", 10) == 20 ? -1 : 1) * numberOf(receipt, "amount");
    const std::string id = textOf(receipt, "id");
    for (const auto &[key, accounts] : {std::pair {"cashAccountId", m_cashAccounts},
                                        std::pair {"bankAccountId", m_bankAccounts}}) {
        const std::string accountId = textOf(receipt, key);
        // Cash and bank are handled independently: a receipt naming both moves both, and one
        // naming neither goes straight on to the act.
        if (!accounts || accountId.empty())
            continue;
        for (auto &entry : *accounts) {
            auto &account = entry.as_object();
            if (textOf(account, "id") == accountId)
                account["rem"] = money(numberOf(account, "rem") + way * move);
        }
    }
    const std::string actId = textOf(receipt, "actId");
    if (!m_acts || actId.empty())
        return;
    // The amount goes in unsigned and the multiplier carries the direction, so a credit of 250 is
    // amount 250 with multiplier -1. The way is not part of the line; it decides between booking
    // and unbooking below.
    boost::json::object line {{"rootSource", 60},
                              {"rootSourceName", "Devir Fişi"},
                              {"turnOverReceiptId", id},
                              {"multiplier", move >= 0 ? 1 : -1},
                              {"amount", numberOf(receipt, "amount")},
                              {"currencyId", intOf(receipt, "currencyId", 949)},
                              {"currencyCode", textOf(receipt, "currencyCode")},
                              {"documentNo", m_numbers.of(id)}};
    copyKeys(receipt, line, {"description", "transactionDate"});
    line["rootDocDate"] = textOf(receipt, "transactionDate");
    if (way > 0)
        m_acts->book(actId, textOf(receipt, "companyPeriodId"), std::move(line));
    else
        m_acts->unbook(actId, "turnOverReceiptId", std::move(line));
}

// The pointer leads into the stored array, so adding or erasing receipts can invalidate it. Null
// means no such id.
boost::json::object *SandboxTurnoverReceipts::find(const std::string &id)
{
    for (auto &entry : m_receipts)
        if (textOf(entry.as_object(), "id") == id)
            return &entry.as_object();
    return nullptr;
}

SandboxTurnoverReceipts::Reply SandboxTurnoverReceipts::list(const Request &request) const
{
    const QString currency = queryValue(request, "CurrencyId");
    // The receipts of the one account asked for, of the days asked for.
    std::vector<boost::json::object> kept;
    for (const auto &entry : m_receipts) {
        const auto &receipt = entry.as_object();
        // Stays false when the request names no account, so such a request gets an empty list, not
        // every receipt.
        bool owner = false;
        for (const auto &[query, key] :
             {std::pair {"ActId", "actId"}, std::pair {"BankAccountId", "bankAccountId"},
              std::pair {"CashAccountId", "cashAccountId"}}) {
            const QString asked = queryValue(request, query);
            if (!asked.isEmpty())
                owner = textOf(receipt, key) == asked.toStdString();
        }
        if (!owner || (!currency.isEmpty() && intOf(receipt, "currencyId") != currency.toLongLong())
            || !inDays(request, "TransactionDateStart", "TransactionDateEnd",
                       textOf(receipt, "transactionDate")))
            continue;
        kept.push_back(receipt);
    }
    // Newest first. The dates are compared as text, which works for year-first dates: "2024-03-05"
    // sorts above "2024-02-28". Receipts of the same day keep their stored order.
    std::stable_sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) {
        return textOf(a, "transactionDate") > textOf(b, "transactionDate");
    });
    return pagedWithTotal(kept, request, "amount",
                          [](const boost::json::object &receipt) { return receipt; });
}

SandboxTurnoverReceipts::Reply SandboxTurnoverReceipts::byId(const Request &request) const
{
    const std::string id = queryValue(request, "Id").toStdString();
    for (const auto &entry : m_receipts)
        if (textOf(entry.as_object(), "id") == id)
            return result(entry);
    return refusal(404, "Devir fişi bulunamadı.");
}

// Creates or updates a receipt. The body is checked before anything is stored, so a refused
// creation leaves no half-filled receipt behind.
SandboxTurnoverReceipts::Reply SandboxTurnoverReceipts::save(const Request &request, bool update)
{
    const std::optional<boost::json::object> body = bodyOf(request);
    if (!body)
        return refusal(400, "Geçersiz istek.");
    if (numberOf(*body, "amount") <= 0)
        return refusal(400, "Tutar sıfırdan büyük olmalı.");
    if (textOf(*body, "description").empty())
        return refusal(400, "Açıklama girilmeli.");
    if (textOf(*body, "actId").empty() && textOf(*body, "bankAccountId").empty()
        && textOf(*body, "cashAccountId").empty())
        return refusal(400, "Hesap seçilmeli.");
    boost::json::object *receipt = nullptr;
    if (update) {
        receipt = find(textOf(*body, "id"));
        if (!receipt)
            return refusal(404, "Devir fişi bulunamadı.");
        // A processed receipt has already moved balances by its old amount. Raising it from 100 to
        // 150 here would make a later undo take back 150 and leave the balance 50 short.
        if (!turnoverIsDraft(*receipt))
            return refusal(400, "İşlenmiş fiş değiştirilemez.");
    } else {
        boost::json::object fresh;
        fresh["id"] = "tr-new-" + std::to_string(++m_lastId);
        m_receipts.push_back(std::move(fresh));
        // Taken after the append, because growing the array may move its elements.
        receipt = &m_receipts.back().as_object();
    }
    copyKeys(*body, *receipt,
             {"companyPeriodId", "companyId", "amount", "currencyId", "description", "receiptType",
              "transactionType", "transactionDate", "actId", "bankAccountId", "cashAccountId"});
    // The number is given once, at creation, and must be there before posting, which looks it up
    // by id for the act line.
    if (!update)
        m_numbers.give(*receipt, "DF-");
    (*receipt)["currencyCode"] = currencyCodeOf(intOf(*body, "currencyId"));
    // Only a boolean true processes the receipt at once; an absent or other value leaves a draft.
    const auto *autoProcess = body->if_contains("autoProcess");
    (*receipt)["isDraft"] = !(autoProcess && autoProcess->is_bool() && autoProcess->as_bool());
    if (!turnoverIsDraft(*receipt))
        post(*receipt, 1);
    return idResult(textOf(*receipt, "id"));
}

SandboxTurnoverReceipts::Reply SandboxTurnoverReceipts::setProcessed(const Request &request,
                                                                     bool processed)
{
    const std::optional<boost::json::object> body = bodyOf(request);
    boost::json::object *receipt = body ? find(textOf(*body, "id")) : nullptr;
    if (!receipt)
        return refusal(404, "Devir fişi bulunamadı.");
    // Lets through only a real change of state: processing needs a draft, undoing needs a
    // processed receipt. Without it, a repeated request would post the same amount twice.
    if (turnoverIsDraft(*receipt) != processed)
        return refusal(400, processed ? "Fiş zaten işlenmiş." : "Fiş zaten taslak.");
    (*receipt)["isDraft"] = !processed;
    post(*receipt, processed ? 1 : -1);
    return idResult(textOf(*receipt, "id"));
}

SandboxTurnoverReceipts::Reply SandboxTurnoverReceipts::remove(const Request &request)
{
    const std::string id = queryValue(request, "Id").toStdString();
    for (auto it = m_receipts.begin(); it != m_receipts.end(); ++it) {
        if (textOf(it->as_object(), "id") != id)
            continue;
        // Deleting a processed receipt would leave its movement in the balances with nothing to
        // undo it from, so it has to be undone first.
        if (!turnoverIsDraft(it->as_object()))
            return refusal(400, "İşlenmiş fiş silinemez.");
        // Erasing invalidates the iterator, so the loop must end here.
        m_receipts.erase(it);
        return idResult(id);
    }
    return refusal(404, "Devir fişi bulunamadı.");
}

} // namespace brantel::sandbox
