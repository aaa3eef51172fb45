#include "tools/sandbox/SandboxReceipts.h"

#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/SandboxWorkbook.h"

#include "SandboxPaths.h"

#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace brantel::sandbox {

namespace {

using namespace replies;

} // namespace

SandboxReceipts::SandboxReceipts(const SandboxData &data)
    : m_receipts(data.at("receipts", "receipts").as_array())
    , m_cashAccounts(data.at("receipts", "cashAccounts").as_array())
    , m_acts(data.at("acts", "acts").as_array())
    , m_currencies(data.at("definitions", "currencies").as_array())
{
}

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
         [this](const Request &r) { return cashAccountTransactions(r); }},
        {"POST", paths::CashAccountApi::createCashAccount,
         [this](const Request &r) { return saveCashAccount(r, false); }},
        {"PUT", paths::CashAccountApi::updateCashAccount,
         [this](const Request &r) { return saveCashAccount(r, true); }},
    };
}

boost::json::object *SandboxReceipts::receiptOf(const std::string &id)
{
    for (auto &entry : m_receipts)
        if (textOf(entry.as_object(), "id") == id)
            return &entry.as_object();
    return nullptr;
}

Reply SandboxReceipts::list(const Request &request) const
{
    const QStringList types = request.query.allQueryItemValues(QStringLiteral("ReceiptType"));
    const QString company = queryValue(request, "CompanyId");
    const QString currency = queryValue(request, "CurrencyId");
    const QString actName = queryValue(request, "ActName");
    const QString isDraft = queryValue(request, "IsDraft");
    // The sample receipts have no dates to narrow by: every range lists them.
    std::vector<boost::json::object> kept;
    for (const auto &entry : m_receipts) {
        const auto &receipt = entry.as_object();
        if (!company.isEmpty() && textOf(receipt, "companyId") != company.toStdString())
            continue;
        if (!types.isEmpty() && !types.contains(QString::number(intOf(receipt, "receiptType"))))
            continue;
        if (!currency.isEmpty() && intOf(receipt, "currencyId") != currency.toLongLong())
            continue;
        if (!actName.isEmpty()
            && !QString::fromStdString(textOf(receipt, "actName"))
                    .contains(actName, Qt::CaseInsensitive))
            continue;
        const auto *draft = receipt.if_contains("isDraft");
        const bool receiptDraft = draft && draft->is_bool() && draft->as_bool();
        if (isDraft == u"false" && receiptDraft)
            continue;
        kept.push_back(receipt);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) {
        return textOf(a, "transactionDate") > textOf(b, "transactionDate");
    });
    return pagedWithTotal(kept, request, "amount",
                          [](const boost::json::object &receipt) { return receipt; });
}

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
    m_receipts.erase(found);
    return idResult(id);
}

Reply SandboxReceipts::setDraft(const Request &request, bool draft)
{
    const auto body = bodyOf(request);
    boost::json::object *receipt = body ? receiptOf(textOf(*body, "id")) : nullptr;
    if (!receipt)
        return refusal(404, "Tahsilat / ödeme bulunamadı.");
    const auto *current = receipt->if_contains("isDraft");
    const bool isDraft = current && current->is_bool() && current->as_bool();
    if (isDraft == draft)
        return refusal(400, draft ? "Fiş zaten taslak." : "Fiş zaten işlenmiş.");
    (*receipt)["isDraft"] = draft;
    return idResult(textOf(*receipt, "id"));
}

Reply SandboxReceipts::save(const Request &request, bool update)
{
    const auto body = bodyOf(request);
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
    } else {
        fresh["id"] = "pr-new-" + std::to_string(++m_lastId);
        fresh["receiptType"] = intOf(*body, "receiptType", 10);
        fresh["accountType"] = intOf(*body, "accountType", 10);
        const auto *autoProcess = body->if_contains("autoProcess");
        fresh["isDraft"] = !(autoProcess && autoProcess->is_bool() && autoProcess->as_bool());
        stored = &fresh;
    }
    copyKeys(*body, *stored,
             {"companyId", "companyPeriodId", "actId", "bankAccountId", "cashAccountId", "amount",
              "currencyId", "exchangeCurrencyId", "currencyExchangeRate", "description",
              "transactionDate"});
    const std::string actId = textOf(*stored, "actId");
    for (const auto &act : m_acts)
        if (textOf(act.as_object(), "id") == actId)
            (*stored)["actName"] = textOf(act.as_object(), "title");
    for (const auto &currency : m_currencies)
        if (intOf(currency.as_object(), "id") == intOf(*stored, "currencyId"))
            (*stored)["currencyCode"] = textOf(currency.as_object(), "code");
    const std::string id = textOf(*stored, "id");
    if (!update)
        m_receipts.push_back(std::move(fresh));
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
        if (intOf(receipt, "receiptType") != type)
            continue;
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

Reply SandboxReceipts::cashAccounts(const Request &request) const
{
    const std::string company = queryValue(request, "CompanyId").toStdString();
    boost::json::array shown;
    for (const auto &entry : m_cashAccounts)
        if (company.empty() || textOf(entry.as_object(), "companyId") == company)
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
            copyKeys(*body, account, {"disabled"});
            return idResult(textOf(account, "id"));
        }
        return refusal(404, "Kasa bulunamadı.");
    }
    const std::int64_t currencyId = intOf(*body, "currencyId", 0);
    if (currencyId == 0)
        return refusal(400, "Para birimi seçilmeli.");
    boost::json::object fresh;
    fresh["id"] = "ka-new-" + std::to_string(++m_lastId);
    fresh["currencyId"] = currencyId;
    fresh["rem"] = 0.0;
    fresh["disabled"] = false;
    copyKeys(*body, fresh, {"companyId", "type"});
    for (const auto &currency : m_currencies)
        if (intOf(currency.as_object(), "id", -1) == currencyId) {
            fresh["currencyName"] = textOf(currency.as_object(), "name");
            fresh["currencyCode"] = textOf(currency.as_object(), "code");
        }
    m_cashAccounts.push_back(fresh);
    return idResult(textOf(fresh, "id"));
}

Reply SandboxReceipts::cashAccountTransactions(const Request &request) const
{
    const std::optional<boost::json::object> body = bodyOf(request);
    const std::string accountId = body ? textOf(*body, "cashAccountId") : std::string();
    boost::json::array items;
    for (const auto &entry : m_receipts) {
        const auto &receipt = entry.as_object();
        const auto *draft = receipt.if_contains("isDraft");
        if (textOf(receipt, "cashAccountId") != accountId
            || (draft && draft->is_bool() && draft->as_bool()))
            continue;
        const bool payment = intOf(receipt, "receiptType", 10) == 20;
        boost::json::object line;
        line["actName"] = textOf(receipt, "actName");
        line["amount"] = std::fabs(numberOf(receipt, "amount"));
        line["multiplier"] = payment ? -1.0 : 1.0;
        line["rootSourceName"] = payment ? "Ödeme" : "Tahsilat";
        copyKeys(receipt, line, {"description", "transactionDate"});
        items.push_back(line);
    }
    boost::json::object statement;
    statement["items"] = items;
    for (const auto &account : m_cashAccounts)
        if (textOf(account.as_object(), "id") == accountId)
            statement["rem"] = numberOf(account.as_object(), "rem");
    return result(statement);
}

} // namespace brantel::sandbox
