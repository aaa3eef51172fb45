/*
 * Answers receipt and cash account requests from arrays in memory and carries processed receipts
 * into the balances they touch. The handlers that save, process, undo and delete meet in post(),
 * which moves the account, the act's books and the referenced invoice together, forwards or back.
 * A draft has moved nothing, so the handlers look at the draft flag before they call it.
 * useBooks() has to run before bank accounts, acts and invoices take part; until then those steps
 * are skipped. Account statements are worked out backwards, from the present balance and the
 * movements that led to it.
 */
#include "tools/sandbox/SandboxReceipts.h"

#include "tools/sandbox/SandboxActs.h"
#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxInvoices.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/SandboxWorkbook.h"

#include "SandboxPaths.h"

#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace brantel::sandbox {

namespace {

using namespace replies;

// Tells whether the receipt is still off the books: post() with -1 may run only where this is
// false, or a balance would lose money it never got.
bool isDraft(const boost::json::object &receipt)
{
    return flagOf(receipt, "isDraft");
}

// Accepts a null array, so callers can pass the bank accounts before useBooks() has set them. An
// empty id finds nothing, which lets callers pass an optional reference straight from a receipt.
// The result points into the array and is good only until entries are added or erased.
boost::json::object *recordOf(boost::json::array *records, const std::string &id)
{
    if (!records || id.empty())
        return nullptr;
    for (auto &entry : *records)
        if (textOf(entry.as_object(), "id") == id)
            return &entry.as_object();
    return nullptr;
}

// The cast only reuses the search above; the record comes back const, so nothing is written
// through it.
const boost::json::object *recordOf(const boost::json::array *records, const std::string &id)
{
    return recordOf(const_cast<boost::json::array *>(records), id);
}

// The receipt's amount in the account's currency: a receipt from an invoice is typed in it, any
// other in the receipt's own currency, which the rate turns into the account's.
double accountAmountOf(const boost::json::object &receipt)
{
    // The rate applies only to a receipt without an invoice whose two currencies differ: 100 at a
    // rate of 40 gives 4000. With an invoice, equal currencies or no exchange currency, the 100
    // stays as typed.
    const double amount = numberOf(receipt, "amount");
    if (!textOf(receipt, "referencedInvoiceId").empty() || !receipt.contains("exchangeCurrencyId")
        || intOf(receipt, "exchangeCurrencyId") == intOf(receipt, "currencyId"))
        return money(amount);
    return money(amount * numberOf(receipt, "currencyExchangeRate", 1));
}

// The receipt's amount in its own currency, the one the act and the invoice move in.
double ownAmountOf(const boost::json::object &receipt)
{
    // The mirror of accountAmountOf(): here the receipt with an invoice is the one multiplied, so
    // 100 at a rate of 0.025 gives 2.5. For a given receipt at most one of the two functions
    // applies the rate.
    const double amount = numberOf(receipt, "amount");
    if (textOf(receipt, "referencedInvoiceId").empty() || !receipt.contains("exchangeCurrencyId")
        || intOf(receipt, "exchangeCurrencyId") == intOf(receipt, "currencyId"))
        return money(amount);
    return money(amount * numberOf(receipt, "currencyExchangeRate", 1));
}

// Collections and payments are numbered apart.
std::string seriesOf(const boost::json::object &receipt)
{
    // Type 20 is a payment and anything else, a missing type included, a collection. The
    // constructor names the same two prefixes, so a new series has to be added in both places.
    return intOf(receipt, "receiptType", 10) == 20 ? "TD-" : "TH-";
}

// Falls back from the exchange currency to the account's currency and then to 949, the lira.
std::int64_t ownCurrencyOf(const boost::json::object &receipt)
{
    return intOf(receipt, "exchangeCurrencyId", intOf(receipt, "currencyId", 949));
}

// An invoice's open amount after `paid` more is settled (less when negative): paid in full at
// nought, nothing settled back at its total.
void settle(boost::json::object &invoice, double paid)
{
    // With a total of 100 and no remTotal, paying 40 leaves 60 open. Paying 60 more stores nought
    // and marks the invoice paid; taking both back ends at 100 and erases remTotal, since a
    // missing one means that the whole total is open.
    const double total = numberOf(invoice, "total", numberOf(invoice, "totalTaxesIncluded"));
    const double open = money(numberOf(invoice, "remTotal", total) - paid);
    // Half a hundredth of tolerance keeps a rounding remainder from holding an invoice open, and
    // below from leaving a remTotal just short of the total.
    invoice["isPaid"] = open <= 0.005;
    if (open <= 0.005)
        invoice["remTotal"] = 0.0;
    else if (open >= total - 0.005)
        invoice.erase("remTotal");
    else
        invoice["remTotal"] = open;
}

} // namespace

SandboxReceipts::SandboxReceipts(const SandboxData &data)
    : m_receipts(data.at("receipts", "receipts").as_array())
    , m_cashAccounts(data.at("receipts", "cashAccounts").as_array())
    , m_acts(data.at("acts", "acts").as_array())
    , m_currencies(data.at("definitions", "currencies").as_array())
{
    // The numbering is told of the sample transactions before the receipts get their numbers, and
    // seriesOf() picks the series for each receipt.
    m_numbers.goOnAfter(data.at("acts", "transactions").as_object(), {"TH-", "TD-"});
    m_numbers.giveInDateOrder(m_receipts, seriesOf);
}

// The handlers capture this, so the object has to stay in place for as long as the routes are in
// use. Process and undo share setDraft(), and create and update share save(), told apart by the
// flag.
std::vector<Route> SandboxReceipts::routes()
{
    return {
        {"GET", paths::PaymentReceiptApi::getPaymentReceipts,
         [this](const Request &r) { return list(r); }},
        {"GET", paths::PaymentReceiptApi::getPaymentReceiptById,
         [this](const Request &r) { return byId(r); }},
        {"DELETE", paths::PaymentReceiptApi::deletePaymentReceipt,
         [this](const Request &r) { return remove(r); }},
        {"POST", paths::PaymentReceiptApi::processPaymentReceipt,
         [this](const Request &r) { return setDraft(r, false); }},
        {"POST", paths::PaymentReceiptApi::undoProcessPaymentReceipt,
         [this](const Request &r) { return setDraft(r, true); }},
        {"POST", paths::PaymentReceiptApi::createPaymentReceiptDraft,
         [this](const Request &r) { return save(r, false); }},
        {"PUT", paths::PaymentReceiptApi::updatePaymentReceiptDraft,
         [this](const Request &r) { return save(r, true); }},
        {"POST", paths::PaymentReceiptApi::exportPaymentReceiptListFile,
         [this](const Request &r) { return workbook(r); }},
        {"GET", paths::CashAccountApi::getCashAccounts,
         [this](const Request &r) { return cashAccounts(r); }},
        {"GET", paths::CashAccountApi::getCashAccountById,
         [this](const Request &r) { return cashAccountById(r); }},
        {"POST", paths::CashAccountApi::getCashAccountTransactions,
         [this](const Request &r) { return accountTransactions(r, false); }},
        {"POST", paths::BankAccountApi::getBankAccountTransactions,
         [this](const Request &r) { return accountTransactions(r, true); }},
        {"POST", paths::CashAccountApi::createCashAccount,
         [this](const Request &r) { return saveCashAccount(r, false); }},
        {"PUT", paths::CashAccountApi::updateCashAccount,
         [this](const Request &r) { return saveCashAccount(r, true); }},
    };
}

// Only the addresses are kept, so all three have to outlive this object, and the bank account
// array itself must not be replaced by another.
void SandboxReceipts::useBooks(SandboxActs &acts, SandboxInvoices &invoices,
                               boost::json::array &bankAccounts)
{
    m_books = &acts;
    m_invoices = &invoices;
    m_bankAccounts = &bankAccounts;
}

// With way 1 the receipt goes on the books, with -1 it comes off. The amounts are worked out anew
// from the receipt's fields at each call, so a take-back has to see the receipt exactly as it was
// when it was posted. Nothing here checks the draft flag or guards against a second posting; that
// is up to the callers.
void SandboxReceipts::post(const boost::json::object &receipt, int way)
{
    const bool payment = intOf(receipt, "receiptType", 10) == 20;
    const std::string id = textOf(receipt, "id");
    // A collection brings money in and lowers what the act owes; a payment the other way.
    boost::json::object *account = recordOf(&m_cashAccounts, textOf(receipt, "cashAccountId"));
    // The bank account is looked up only when no cash account was found, so one receipt moves a
    // single account.
    if (!account)
        account = recordOf(m_bankAccounts, textOf(receipt, "bankAccountId"));
    // The two signs multiply: a payment of 50 changes the balance by 1 * -1 * 50 = -50, and its
    // take-back by -1 * -1 * 50 = +50.
    if (account)
        (*account)["rem"] = money(numberOf(*account, "rem")
                                  + way * (payment ? -1 : 1) * accountAmountOf(receipt));
    const std::string actId = textOf(receipt, "actId");
    if (m_books && !actId.empty()) {
        // The act's multiplier is the opposite of the account's sign, and the amount is in the
        // receipt's own currency, not in the account's as above.
        boost::json::object line {{"rootSource", payment ? 30 : 40},
                                  {"rootSourceName", payment ? "Ödeme" : "Tahsilat"},
                                  {"paymentReceiptId", id},
                                  {"multiplier", payment ? 1 : -1},
                                  {"amount", ownAmountOf(receipt)},
                                  {"currencyId", ownCurrencyOf(receipt)},
                                  {"currencyCode", textOf(receipt, "exchangeCurrencyCode")}};
        line["documentNo"] = m_numbers.of(id);
        copyKeys(receipt, line, {"description", "transactionDate", "currencyExchangeRate"});
        line["rootDocDate"] = textOf(receipt, "transactionDate");
        // Both directions build the same line; the take-back also names paymentReceiptId as the
        // key that ties the line to its receipt.
        if (way > 0)
            m_books->book(actId, textOf(receipt, "companyPeriodId"), std::move(line));
        else
            m_books->unbook(actId, "paymentReceiptId", std::move(line));
    }
    if (m_invoices) {
        boost::json::object *invoice
            = recordOf(&m_invoices->invoiceData(), textOf(receipt, "referencedInvoiceId"));
        // A plain receipt has no invoice id and so finds none here. The receipt's type plays no
        // part: way alone decides whether the invoice is settled or opened again.
        if (invoice)
            settle(*invoice, way * ownAmountOf(receipt));
    }
}

// The names of the receipt's two currencies and of its account, as the backend adds them.
void SandboxReceipts::nameCurrencies(boost::json::object &receipt) const
{
    // Filled in first, so that a receipt in a single currency gets the exchange names too, and
    // post() later finds the exchange code for its line.
    if (!receipt.contains("exchangeCurrencyId"))
        receipt["exchangeCurrencyId"] = intOf(receipt, "currencyId", 949);
    for (const auto &entry : m_currencies) {
        const auto &currency = entry.as_object();
        // Each side is the stem of its keys: "exchangeCurrency" reads exchangeCurrencyId and
        // writes exchangeCurrencyCode, Name and Symbol. The search does not stop at a match,
        // because the two sides may be different currencies.
        for (const char *side : {"currency", "exchangeCurrency"}) {
            if (intOf(currency, "id") != intOf(receipt, (std::string(side) + "Id").c_str()))
                continue;
            receipt[std::string(side) + "Code"] = textOf(currency, "code");
            receipt[std::string(side) + "Name"] = textOf(currency, "name");
            receipt[std::string(side) + "Symbol"] = textOf(currency, "symbol");
        }
    }
    // A cash account's name is put together from its currency and type names, while a bank account
    // brings its own ready made.
    if (const auto *account = recordOf(&m_cashAccounts, textOf(receipt, "cashAccountId")))
        receipt["accountName"]
            = textOf(*account, "currencyName") + " " + textOf(*account, "typeName");
    else if (const auto *bank = recordOf(m_bankAccounts, textOf(receipt, "bankAccountId")))
        receipt["accountName"] = textOf(*bank, "generatedName");
}

// The pointer leads into m_receipts and is void once a receipt is added or erased, so callers
// finish with it before that.
boost::json::object *SandboxReceipts::receiptOf(const std::string &id)
{
    for (auto &entry : m_receipts)
        if (textOf(entry.as_object(), "id") == id)
            return &entry.as_object();
    return nullptr;
}

// A receipt has to pass every filter that the query sets; apart from the company, a filter left
// out lets all receipts through.
Reply SandboxReceipts::list(const Request &request) const
{
    // The type may be repeated in the query, and a receipt of any one of the named types is kept.
    const QStringList types = request.query.allQueryItemValues(QStringLiteral("ReceiptType"));
    const QString company = queryValue(request, "CompanyId");
    const QString currency = queryValue(request, "CurrencyId");
    const QString actName = queryValue(request, "ActName");
    const QString isDraft = queryValue(request, "IsDraft");
    std::vector<boost::json::object> kept;
    for (const auto &entry : m_receipts) {
        const auto &receipt = entry.as_object();
        // Each company lists its own receipts; a query naming none finds nothing.
        if (company.isEmpty() || textOf(receipt, "companyId") != company.toStdString())
            continue;
        if (!inDays(request, "TransactionDateStart", "TransactionDateEnd",
                    textOf(receipt, "transactionDate")))
            continue;
        if (!types.isEmpty() && !types.contains(QString::number(intOf(receipt, "receiptType"))))
            continue;
        if (!currency.isEmpty() && intOf(receipt, "currencyId") != currency.toLongLong())
            continue;
        if (!actName.isEmpty()
            && !QString::fromStdString(textOf(receipt, "actName"))
                    .contains(actName, Qt::CaseInsensitive))
            continue;
        // A missing flag or one that is not a boolean counts as processed. A query value other
        // than exactly "true" or "false" filters nothing.
        const auto *draft = receipt.if_contains("isDraft");
        const bool receiptDraft = draft && draft->is_bool() && draft->as_bool();
        if ((isDraft == u"false" && receiptDraft) || (isDraft == u"true" && !receiptDraft))
            continue;
        kept.push_back(receipt);
    }
    // Newest first. The dates are compared as text, which follows time as long as they share one
    // year-first form; receipts of the same moment keep their stored order.
    std::stable_sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) {
        return textOf(a, "transactionDate") > textOf(b, "transactionDate");
    });
    // The total is in the accounts' currency, the one the list is filtered by.
    // A row's amount is in its `currencyCode` too, the account's, as the total is: a plain
    // receipt typed in a foreign currency is listed converted; the receipt keeps what was typed.
    return pagedWithTotalOf(kept, request, accountAmountOf, [](const boost::json::object &receipt) {
        boost::json::object row = receipt;
        row["amount"] = accountAmountOf(receipt);
        return row;
    });
}

// The amount goes out as typed, without the conversion that the list applies to its rows.
Reply SandboxReceipts::byId(const Request &request) const
{
    const std::string id = queryValue(request, "Id").toStdString();
    for (const auto &entry : m_receipts)
        if (textOf(entry.as_object(), "id") == id)
            return result(entry);
    return refusal(404, "Tahsilat / ödeme bulunamadı.");
}

Reply SandboxReceipts::remove(const Request &request)
{
    const std::string id = queryValue(request, "Id").toStdString();
    const auto found = std::find_if(m_receipts.begin(), m_receipts.end(), [&](const auto &entry) {
        return textOf(entry.as_object(), "id") == id;
    });
    if (found == m_receipts.end())
        return refusal(404, "Tahsilat / ödeme bulunamadı.");
    // The take-back comes before the erase, because post() reads the account, act and amount from
    // the receipt itself.
    if (!isDraft(found->as_object()))
        post(found->as_object(), -1);
    m_receipts.erase(found);
    return idResult(id);
}

Reply SandboxReceipts::setDraft(const Request &request, bool draft)
{
    const auto body = bodyOf(request);
    // An unreadable body and an unknown id end in the same refusal.
    boost::json::object *receipt = body ? receiptOf(textOf(*body, "id")) : nullptr;
    if (!receipt)
        return refusal(404, "Tahsilat / ödeme bulunamadı.");
    const auto *current = receipt->if_contains("isDraft");
    const bool isDraft = current && current->is_bool() && current->as_bool();
    // Refusing a change to the state it already has is what keeps a receipt from being posted or
    // taken back twice in a row.
    if (isDraft == draft)
        return refusal(400, draft ? "Fiş zaten taslak." : "Fiş zaten işlenmiş.");
    (*receipt)["isDraft"] = draft;
    // The flag is already changed here, which does no harm, since post() does not read it.
    post(*receipt, draft ? -1 : 1);
    return idResult(textOf(*receipt, "id"));
}

// The order carries the result: check the request, take the old state off the books, copy the
// fields, derive the names, number and store a new receipt, then post it. Changing an amount of
// 100 to 150 on a processed collection thus moves the account by -100 and then +150.
Reply SandboxReceipts::save(const Request &request, bool update)
{
    const auto body = bodyOf(request);
    // Both checks stand before anything is touched, so a refused request leaves the receipt and
    // the books as they were. They hold for updates too: the body has to carry a positive amount
    // and an account even when neither changes.
    if (!body || !body->if_contains("amount") || numberOf(*body, "amount") <= 0)
        return refusal(400, "Tutar girilmeli.");
    if (textOf(*body, "cashAccountId").empty() && textOf(*body, "bankAccountId").empty())
        return refusal(400, "Kasa ya da banka hesabı seçilmeli.");
    boost::json::object *stored = nullptr;
    boost::json::object fresh;
    if (update) {
        stored = receiptOf(textOf(*body, "id"));
        if (!stored)
            return refusal(404, "Tahsilat / ödeme bulunamadı.");
        // A processed receipt comes off the books and goes on again as changed.
        if (!isDraft(*stored))
            post(*stored, -1);
    } else {
        // The counter is shared with the cash accounts, so a first receipt "pr-new-1" may be
        // followed by an account "ka-new-2".
        fresh["id"] = "pr-new-" + std::to_string(++m_lastId);
        // The type, the account type and the invoice reference are set only at creation; an update
        // does not copy them, so a receipt keeps its series and its invoice.
        fresh["receiptType"] = intOf(*body, "receiptType", 10);
        fresh["accountType"] = intOf(*body, "accountType", 10);
        fresh["isDraft"] = true;
        copyKeys(*body, fresh, {"referencedInvoiceId"});
        stored = &fresh;
    }
    copyKeys(*body, *stored,
             {"companyId", "companyPeriodId", "actId", "bankAccountId", "cashAccountId", "amount",
              "currencyId", "exchangeCurrencyId", "currencyExchangeRate", "description",
              "transactionDate"});
    // A receipt into a bank account names no cash account, and the other way round.
    if (!textOf(*stored, "bankAccountId").empty() && body->contains("bankAccountId"))
        stored->erase("cashAccountId");
    // Asking what the body contains tells the new choice from the old: moving a receipt from bank
    // to cash sends only the cash account, and the stored bank account goes. If the body names
    // both, the bank account has already won above.
    if (!textOf(*stored, "cashAccountId").empty() && body->contains("cashAccountId"))
        stored->erase("bankAccountId");
    const std::string actId = textOf(*stored, "actId");
    // An account of the run names its receipts as a sample one does.
    for (const auto &act : m_books ? m_books->actData() : m_acts)
        if (textOf(act.as_object(), "id") == actId)
            (*stored)["actName"] = SandboxInvoices::actTitle(act.as_object());
    // Runs after one of the accounts was dropped, since the account name follows from the one
    // left, and before post(), which needs the exchange currency's code.
    nameCurrencies(*stored);
    // Copied now, because a new receipt is moved into the array before the reply is made.
    const std::string id = textOf(*stored, "id");
    if (!update) {
        // The number has to exist before post() asks for it by the receipt's id.
        m_numbers.give(fresh, seriesOf(fresh));
        m_receipts.push_back(std::move(fresh));
        // The local object has been moved from, so the pointer turns to the stored entry;
        // otherwise the flag and the posting below would miss it.
        stored = &m_receipts.back().as_object();
    }
    // A saved draft is processed at once when asked; a processed one moves again as changed.
    if (flagOf(*body, "autoProcess") || (update && !isDraft(*stored))) {
        (*stored)["isDraft"] = false;
        // Reached once at most per save: a processed receipt was taken off above, and a draft had
        // nothing to take off. Without autoProcess a draft stays a draft.
        post(*stored, 1);
    }
    return idResult(id);
}

Reply SandboxReceipts::workbook(const Request &request) const
{
    const auto body = bodyOf(request);
    if (!body || textOf(*body, "companyId").empty())
        return refusal(400, "Firma seçilmedi.");
    const std::int64_t type = intOf(*body, "type", 10);
    QList<QVariantList> rows {{QStringLiteral("Cari"), QStringLiteral("Tarih"),
                               QStringLiteral("Tutar"), QStringLiteral("Döviz")}};
    for (const auto &entry : m_receipts) {
        const auto &receipt = entry.as_object();
        // Only type and company are compared, so drafts are exported too, in stored order.
        if (intOf(receipt, "receiptType") != type
            || textOf(receipt, "companyId") != textOf(*body, "companyId"))
            continue;
        // Ten characters keep the day of an ISO date: "2024-05-03T10:00:00" becomes "2024-05-03".
        rows.append({QString::fromStdString(textOf(receipt, "actName")),
                     QString::fromStdString(textOf(receipt, "transactionDate")).left(10),
                     numberOf(receipt, "amount"),
                     QString::fromStdString(textOf(receipt, "currencyCode"))});
    }
    Reply reply;
    reply.body = excelWorkbook(
        type == 20 ? QStringLiteral("Ödemeler") : QStringLiteral("Tahsilatlar"), rows);
    reply.contentType = excelContentType;
    return reply;
}

// Without a company the answer is an empty list, not a refusal. Disabled accounts are listed with
// the others.
Reply SandboxReceipts::cashAccounts(const Request &request) const
{
    const std::string company = queryValue(request, "CompanyId").toStdString();
    boost::json::array shown;
    for (const auto &entry : m_cashAccounts)
        if (!company.empty() && textOf(entry.as_object(), "companyId") == company)
            shown.push_back(entry);
    return result(std::move(shown));
}

Reply SandboxReceipts::cashAccountById(const Request &request) const
{
    const std::string id = segment(request.path, 1);
    for (const auto &entry : m_cashAccounts)
        if (textOf(entry.as_object(), "id") == id)
            return result(entry);
    return refusal(404, "Kasa bulunamadı.");
}

Reply SandboxReceipts::saveCashAccount(const Request &request, bool update)
{
    const std::optional<boost::json::object> body = bodyOf(request);
    if (!body)
        return refusal(400, "Kasa bilgileri okunamadı.");
    if (update) {
        for (auto &entry : m_cashAccounts) {
            auto &account = entry.as_object();
            if (textOf(account, "id") != textOf(*body, "id"))
                continue;
            // An existing account can only be enabled or disabled here; its currency and balance
            // stay, as posted receipts have built on them.
            copyKeys(*body, account, {"disabled"});
            return idResult(textOf(account, "id"));
        }
        return refusal(404, "Kasa bulunamadı.");
    }
    // A missing currency reads as 0 and is refused, so an account is not created without one.
    const std::int64_t currencyId = intOf(*body, "currencyId", 0);
    if (currencyId == 0)
        return refusal(400, "Para birimi seçilmeli.");
    boost::json::object fresh = newCashAccount(currencyId);
    copyKeys(*body, fresh, {"companyId", "type"});
    // The array gets a copy, which leaves the local object readable for the reply.
    m_cashAccounts.push_back(fresh);
    return idResult(textOf(fresh, "id"));
}

// Builds the account with an empty balance but does not store it: the caller adds the company and
// appends it. A currency that is not among the known ones leaves the name and code out.
boost::json::object SandboxReceipts::newCashAccount(std::int64_t currencyId)
{
    boost::json::object fresh;
    fresh["id"] = "ka-new-" + std::to_string(++m_lastId);
    fresh["currencyId"] = currencyId;
    fresh["rem"] = 0.0;
    fresh["disabled"] = false;
    for (const auto &currency : m_currencies)
        if (intOf(currency.as_object(), "id", -1) == currencyId) {
            fresh["currencyName"] = textOf(currency.as_object(), "name");
            fresh["currencyCode"] = textOf(currency.as_object(), "code");
        }
    return fresh;
}

// Does nothing if the company has an account of any currency, even a disabled one, so a repeated
// call adds no second one.
void SandboxReceipts::addDefaultCashAccount(const std::string &companyId)
{
    for (const auto &entry : m_cashAccounts)
        if (textOf(entry.as_object(), "companyId") == companyId)
            return;
    constexpr std::int64_t lira = 949;
    boost::json::object account = newCashAccount(lira);
    account["companyId"] = companyId;
    account["typeName"] = "Merkez Kasa";
    m_cashAccounts.push_back(std::move(account));
}

// The key says which kind of account is meant, cashAccountId or bankAccountId. Receipts and
// turnovers come out as lines of one shape, a positive amount with the direction in the
// multiplier, oldest first.
std::vector<boost::json::object> SandboxReceipts::movementsOf(const char *key,
                                                              const std::string &accountId) const
{
    std::vector<boost::json::object> lines;
    for (const auto &entry : m_receipts) {
        const auto &receipt = entry.as_object();
        // Drafts stay out because they are not in the balance from which the statement counts
        // back.
        if (textOf(receipt, key) != accountId || isDraft(receipt))
            continue;
        const bool payment = intOf(receipt, "receiptType", 10) == 20;
        boost::json::object line;
        line["actName"] = textOf(receipt, "actName");
        line["amount"] = std::fabs(accountAmountOf(receipt));
        line["multiplier"] = payment ? -1.0 : 1.0;
        line["rootSourceName"] = payment ? "Ödeme" : "Tahsilat";
        copyKeys(receipt, line, {"description", "transactionDate"});
        lines.push_back(std::move(line));
    }
    // A turnover receipt's debit raises the account's balance, its credit lowers it.
    if (m_turnovers)
        for (const auto &entry : *m_turnovers) {
            const auto &receipt = entry.as_object();
            if (textOf(receipt, key) != accountId || isDraft(receipt))
                continue;
            boost::json::object line;
            // A turnover's amount is taken as it stands, with no exchange rate applied.
            line["amount"] = std::fabs(numberOf(receipt, "amount"));
            line["multiplier"] = intOf(receipt, "transactionType", 10) == 20 ? -1.0 : 1.0;
            line["rootSourceName"] = "Devir Fişi";
            copyKeys(receipt, line, {"description", "transactionDate"});
            lines.push_back(std::move(line));
        }
    // Parsed times are compared here, not text. Lines of the same moment keep the order in which
    // they were added, receipts before turnovers.
    std::stable_sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) {
        return wallClockFields(QString::fromStdString(textOf(a, "transactionDate")))
            < wallClockFields(QString::fromStdString(textOf(b, "transactionDate")));
    });
    return lines;
}

// Say the account holds 500 after +200 in January and -50 in March. Taking both off gives 350
// before the first movement. With a start in February, January's 200 goes into the opening row of
// 550, March is listed, and the closing balance is 500 again.
Reply SandboxReceipts::accountTransactions(const Request &request, bool bank) const
{
    const std::optional<boost::json::object> body = bodyOf(request);
    const char *key = bank ? "bankAccountId" : "cashAccountId";
    const std::string accountId = body ? textOf(*body, key) : std::string();
    const boost::json::array *accounts = bank ? m_bankAccounts : &m_cashAccounts;
    const boost::json::object *account = recordOf(accounts, accountId);
    // As the backend: an unknown bank account is refused, an unknown cash box has no lines.
    if (!account && bank)
        return refusal(404, "Banka hesabı bulunamadı.");
    // A missing body gives an invalid time, and an invalid bound is not applied below.
    const auto dayOf = [&body](const char *field) {
        return body ? wallClockFields(QString::fromStdString(textOf(*body, field))) : QDateTime();
    };
    const QDateTime start = dayOf("startDate");
    const QDateTime end = dayOf("endDate");
    const auto moveOf = [](const boost::json::object &line) {
        return numberOf(line, "multiplier", 1) * numberOf(line, "amount");
    };
    const std::vector<boost::json::object> movements = movementsOf(key, accountId);
    // What the account held before its first movement of the run's books.
    double carried = account ? numberOf(*account, "rem") : 0;
    for (const auto &line : movements)
        carried -= moveOf(line);
    boost::json::array items;
    for (const auto &line : movements) {
        const QDateTime at
            = wallClockFields(QString::fromStdString(textOf(line, "transactionDate")));
        // A later movement is neither listed nor carried, so the closing balance is the one at the
        // end date. A movement exactly on either bound is listed.
        if (end.isValid() && at > end)
            continue;
        if (start.isValid() && at < start)
            carried += moveOf(line);
        else
            items.push_back(line);
    }
    // The closing balance is summed before the opening row is inserted; afterwards the carried
    // amount would count twice.
    double rem = money(carried);
    for (const auto &line : items)
        rem = money(rem + moveOf(line.as_object()));
    // What the days start with stands first, as a row of its own.
    if (std::fabs(carried) >= 0.005) {
        boost::json::object opening {{"rootSourceName", "Devreden Bakiye"},
                                     {"amount", money(std::fabs(carried))},
                                     {"multiplier", carried < 0 ? -1.0 : 1.0}};
        // Without a start date the opening row has no date, as it then stands for what came before
        // all movements.
        if (start.isValid())
            opening["transactionDate"] = start.toString(Qt::ISODate).toStdString();
        items.insert(items.begin(), std::move(opening));
    }
    boost::json::object statement;
    statement["items"] = items;
    // An unknown cash account gets its items without a balance or currency.
    if (account) {
        statement["rem"] = rem;
        copyKeys(*account, statement, {"currencyId", "currencyCode", "currencyName"});
    }
    return result(statement);
}

} // namespace brantel::sandbox
