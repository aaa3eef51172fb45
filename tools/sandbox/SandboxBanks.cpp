/*
 * Answers the bank, branch and bank account endpoints from arrays held in memory. Banks and
 * branches share the handlers list and save, whose parentKey argument is null for banks and names
 * the bank's key for branches. Bank accounts live in an array owned elsewhere, so serveAccounts
 * must have run before addAccount can add one or accountById can find one. New records of the
 * three kinds draw their ids from the single counter m_lastId.
 */
#include "tools/sandbox/SandboxBanks.h"

#include "tools/sandbox/SandboxData.h"

#include "SandboxPaths.h"

#include <string>

namespace brantel::sandbox {

using namespace replies;

// Both lists become this object's own arrays, so later saves leave the sample data as it was
// loaded.
SandboxBanks::SandboxBanks(const SandboxData &data)
    : m_banks(data.at("banks", "banks").as_array())
    , m_branches(data.at("banks", "branches").as_array())
{
}

// The handlers capture this, so the object must stay in place for as long as the routes are
// served. A PUT runs through the same save as its POST and differs by the update flag, which
// leaves the id prefix unused.
std::vector<Route> SandboxBanks::routes()
{
    return {
        {"GET", paths::BankApi::getBanks,
         [this](const Request &r) { return list(r, m_banks, nullptr, nullptr); }},
        {"POST", paths::BankApi::createBank,
         [this](const Request &r) { return save(r, m_banks, "bn-new-", false, nullptr); }},
        {"PUT", paths::BankApi::updateBank,
         [this](const Request &r) { return save(r, m_banks, "bn-new-", true, nullptr); }},
        {"GET", paths::BankApi::getBankBranches,
         [this](const Request &r) { return list(r, m_branches, "bankId", "BankId"); }},
        {"POST", paths::BankApi::createBankBranch,
         [this](const Request &r) { return save(r, m_branches, "bs-new-", false, "bankId"); }},
        {"PUT", paths::BankApi::updateBankBranch,
         [this](const Request &r) { return save(r, m_branches, "bs-new-", true, "bankId"); }},
        {"POST", paths::BankAccountApi::createBankAccount,
         [this](const Request &r) { return addAccount(r); }},
        {"GET", paths::BankAccountApi::getBankAccountById,
         [this](const Request &r) { return accountById(r); }},
    };
}

// A bank account of the list by the id before "/by-id", sample or added in the run.
SandboxBanks::Reply SandboxBanks::accountById(const Request &request) const
{
    // Segments count from the end of the path: in ".../ba-new-3/by-id" number 0 is "by-id" and
    // number 1 is "ba-new-3".
    if (segment(request.path, 0) != "by-id")
        return noRoute();
    const std::string id = segment(request.path, 1);
    if (m_accounts)
        for (const auto &entry : *m_accounts)
            if (textOf(entry.as_object(), "id") == id)
                return result(entry);
    return refusal(404, "Banka hesabı bulunamadı.");
}

SandboxBanks::Reply SandboxBanks::list(const Request &request, const boost::json::array &records,
                                       const char *parentKey, const char *parentQuery) const
{
    const std::string company = queryValue(request, "CompanyId").toStdString();
    const std::string parent
        = parentQuery ? queryValue(request, parentQuery).toStdString() : std::string();
    // Without the flag only the active ones; with it the passive ones too.
    const bool withPassive = queryFlag(request, "Disabled");
    boost::json::array shown;
    for (const auto &entry : records) {
        const auto &record = entry.as_object();
        const auto *disabled = record.if_contains("disabled");
        const bool isPassive = disabled && disabled->is_bool() && disabled->as_bool();
        // A request without a CompanyId is shown nothing, while an empty parent id lets the
        // branches of all the company's banks through.
        if (company.empty() || textOf(record, "companyId") != company
            || (parentQuery && !parent.empty() && textOf(record, parentKey) != parent)
            || (!withPassive && isPassive))
            continue;
        // The bank's name goes into a copy and is looked up on each call, so a renamed bank shows
        // at once on its branches.
        boost::json::object listed = record;
        if (parentKey)
            listed["bankName"] = bankNameOf(textOf(record, parentKey));
        shown.push_back(std::move(listed));
    }
    return result(std::move(shown));
}

SandboxBanks::Reply SandboxBanks::save(const Request &request, boost::json::array &records,
                                       const char *prefix, bool update, const char *parentKey)
{
    const std::optional<boost::json::object> body = bodyOf(request);
    if (!body || textOf(*body, "name").empty())
        return refusal(400, "Ad girilmeli.");
    // An update needs no parent, since a branch stays with its bank: only name and disabled are
    // taken over below.
    if (parentKey && !update && textOf(*body, parentKey).empty())
        return refusal(400, "Banka seçilmeli.");
    if (update) {
        for (auto &entry : records) {
            auto &record = entry.as_object();
            if (textOf(record, "id") != textOf(*body, "id"))
                continue;
            copyKeys(*body, record, {"name", "disabled"});
            return idResult(textOf(record, "id"));
        }
        return refusal(404, "Kayıt bulunamadı.");
    }
    boost::json::object fresh;
    // The counter does not restart per kind: the bank "bn-new-1" may be followed by the branch
    // "bs-new-2".
    fresh["id"] = prefix + std::to_string(++m_lastId);
    fresh["disabled"] = false;
    copyKeys(*body, fresh, {"companyId", "name"});
    if (parentKey)
        copyKeys(*body, fresh, {parentKey});
    records.push_back(fresh);
    return idResult(textOf(fresh, "id"));
}

} // namespace brantel::sandbox

namespace brantel::sandbox {

// Gives an empty name for an id of no bank.
std::string SandboxBanks::bankNameOf(const std::string &bankId) const
{
    for (const auto &entry : m_banks)
        if (textOf(entry.as_object(), "id") == bankId)
            return textOf(entry.as_object(), "name");
    return {};
}

SandboxBanks::Reply SandboxBanks::addAccount(const Request &request)
{
    const std::optional<boost::json::object> body = bodyOf(request);
    if (!body || !m_accounts)
        return refusal(400, "Geçersiz istek.");
    const boost::json::object *branch = nullptr;
    for (const auto &entry : m_branches)
        if (textOf(entry.as_object(), "id") == textOf(*body, "bankBranchId"))
            branch = &entry.as_object();
    if (!branch)
        return refusal(400, "Şube seçilmeli.");
    if (textOf(*body, "accountNumber").empty())
        return refusal(400, "Hesap numarası girilmeli.");
    struct Currency
    {
        std::int64_t id;
        const char *code;
        const char *name;
    };
    static const Currency currencies[]
        = {{949, "TRY", "Türk Lirası"}, {978, "EUR", "Euro"}, {840, "USD", "Amerikan Doları"}};
    const Currency *currency = nullptr;
    // An id outside this table is refused; 978, for instance, gives the code EUR and the name
    // Euro.
    for (const auto &known : currencies)
        if (known.id == intOf(*body, "currencyId"))
            currency = &known;
    if (!currency)
        return refusal(400, "Para birimi seçilmeli.");
    boost::json::object account;
    account["id"] = "ba-new-" + std::to_string(++m_lastId);
    copyKeys(
        *body, account,
        {"companyId", "bankBranchId", "accountNumber", "iban", "swiftNo", "type", "currencyId"});
    // The bank is reached through the branch, not taken from the body. Bank A, branch B and
    // currency 978 give the generated name "A - B - EUR". These names are stored with the account,
    // and a later rename through save does not touch them.
    const std::string bank = bankNameOf(textOf(*branch, "bankId"));
    account["bankName"] = bank;
    account["branchName"] = textOf(*branch, "name");
    account["currencyCode"] = currency->code;
    account["currencyName"] = currency->name;
    account["generatedName"] = bank + " - " + textOf(*branch, "name") + " - " + currency->code;
    account["rem"] = 0;
    account["disabled"] = false;
    m_accounts->push_back(account);
    return idResult(textOf(account, "id"));
}

} // namespace brantel::sandbox
