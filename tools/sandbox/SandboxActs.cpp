/*
 * Answers the sandbox's account requests from JSON lists held in memory: acts with their
 * addresses, contacts, balances and statement rows, plus look-ups of tax numbers. Construction
 * loads the lists, indexes place names and adds opening rows; routes() then binds methods and
 * paths to handlers that read and edit those same lists, so a change shows in the next reply.
 * Money lives in two places, the balance rows and the statement rows: book() adds to both and
 * unbook() takes from both. The statement reply is added up again from its rows on each request,
 * and the statement's Excel sheet is made from that reply.
 */
#include "tools/sandbox/SandboxActs.h"

#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxReplies.h"

#include "SandboxPaths.h"
#include "tools/sandbox/SandboxWorkbook.h"

#include <QUrl>

#include <algorithm>
#include <cmath>
#include <vector>

namespace brantel::sandbox {

namespace {

using namespace replies;

// Indexed by the wire type divided by ten, so 10 gives entry 1 and 40 gives entry 4. The blank
// entry only fills index 0, which completeAct() never picks.
const char *const typeNames[] = {"", "Müşteri", "Tedarikçi", "Müşteri ve Tedarikçi", "Taşıyıcı"};

// A statement row's time, "yyyy-MM-ddTHH:mm:ss": its first 19 characters compare as times.
std::string timeOf(const boost::json::object &line)
{
    return textOf(line, "rootDocDate").substr(0, 19);
}

// The display fields the backend adds to a stored act.
void completeAct(boost::json::object &act)
{
    // A type that is missing, not an integer or outside 10 to 40 falls back to entry 3, which
    // keeps the index inside the table. Type 20 gives 20 / 10 = 2, type 55 gives 3.
    const auto *type = act.if_contains("type");
    const std::int64_t wire = type && type->is_int64() ? type->as_int64() : 30;
    act["typeName"] = typeNames[wire >= 10 && wire <= 40 ? wire / 10 : 3];
    const std::string title = textOf(act, "title");
    // The title wins over the personal name. legalName is set anew on each call, so it follows an
    // edited title, and a legalName sent by the client is overwritten.
    act["legalName"] = !title.empty() ? title : textOf(act, "name") + " " + textOf(act, "surname");
    // A currency that is missing or not an integer counts as 949. Only 840 and 978 have codes of
    // their own here; any other id ends up as TRY.
    const auto *currency = act.if_contains("mainCurrencyId");
    const std::int64_t id = currency && currency->is_int64() ? currency->as_int64() : 949;
    act["mainCurrencyCode"] = id == 840 ? "USD" : id == 978 ? "EUR" : "TRY";
    // Added only when absent, so a lock already on the act survives the call that updateAct()
    // makes after merging.
    if (!act.contains("isLocked"))
        act["isLocked"] = false;
}

} // namespace

// The as_array() and as_object() calls throw when a section has another JSON kind, so construction
// fails at once instead of a handler failing later.
SandboxActs::SandboxActs(const SandboxData &data)
    : m_acts(data.at("acts", "acts").as_array())
    , m_balances(data.at("acts", "balances").as_array())
    , m_addresses(data.at("acts", "addresses").as_array())
    , m_contacts(data.at("acts", "contacts").as_array())
    , m_taxPayers(data.at("acts", "taxPayers").as_object())
    , m_gibUsers(data.at("acts", "gibUsers").as_object())
    , m_transactions(data.at("acts", "transactions").as_object())
{
    // Not an object keyed by id: the definitions' own check names the fault.
    const auto *countries = data.at("definitions", "countryDetails").if_object();
    // The conditional yields a temporary object in both cases, and the range-for keeps it alive
    // for the whole loop. Without a country table the loop runs over an empty object and both name
    // maps stay empty.
    for (const auto &[id, entry] : countries ? *countries : boost::json::object()) {
        if (!entry.is_object())
            continue;
        // The names are keyed by the numeric id inside each entry, not by the key of the table,
        // because acts refer to places by that number. The cities of all countries share one map,
        // so their ids have to be unique across countries.
        const auto &country = entry.as_object();
        m_countryNames[intOf(country, "id")] = textOf(country, "nativeName");
        if (const auto *cities = country.if_contains("cities"); cities && cities->is_array())
            for (const auto &city : cities->as_array())
                m_cityNames[intOf(city.as_object(), "id")] = textOf(city.as_object(), "name");
    }
    // Runs in the body because it needs the balances and the transactions loaded already. It must
    // happen once only for a loaded set, before any request reads a statement.
    openStatements();
}

// Derives the display names from countryId and cityId. An id that is absent or not an integer
// removes the name, so clearing a country leaves no old name behind; an integer id that the maps
// don't know leaves the name as it was.
void SandboxActs::namePlaces(boost::json::object &act) const
{
    const auto name = [&act](const std::map<std::int64_t, std::string> &names, const char *idKey,
                             const char *nameKey) {
        const auto *id = act.if_contains(idKey);
        if (!id || !id->is_int64()) {
            act.erase(nameKey);
            return;
        }
        if (const auto found = names.find(id->as_int64()); found != names.end())
            act[nameKey] = found->second;
    };
    name(m_countryNames, "countryId", "countryName");
    name(m_cityNames, "cityId", "cityName");
}

// A balance the sample statement does not account for opens the act's statement in that currency
// as a turnover at the start of the year, so that the statement ends where the card stands.
void SandboxActs::openStatements()
{
    for (const auto &entry : m_balances) {
        const auto &balance = entry.as_object();
        const std::string actId = textOf(balance, "actId");
        const std::int64_t currencyId = intOf(balance, "currencyId", 949);
        // operator[] creates the entry as null for an act that has a balance but no statement, so
        // it is turned into an array before use.
        auto &statement = m_transactions[actId];
        if (!statement.is_array())
            statement = boost::json::array();
        auto &lines = statement.as_array();
        double booked = 0;
        for (const auto &line : lines)
            if (intOf(line.as_object(), "currencyId", 949) == currencyId)
                booked += numberOf(line.as_object(), "multiplier", 1)
                    * numberOf(line.as_object(), "amount");
        // Only rows of the balance's own currency count; one act can hold rows of several
        // currencies in the same array. A row without a currency counts as 949.
        const double opening = numberOf(balance, "rem") - booked;
        // A difference below half a hundredth is what adding doubles can leave behind, not a
        // balance, and gets no opening row.
        if (std::abs(opening) < 0.005)
            continue;
        // The existing rows are shifted before the opening row is inserted. The other way round,
        // the opening row would be shifted too and show twice its amount.
        for (auto &line : lines)
            if (intOf(line.as_object(), "currencyId", 949) == currencyId)
                line.as_object()["balance"] = numberOf(line.as_object(), "balance") + opening;
        // The amount is stored without a sign and the multiplier carries the direction, as the
        // sums above expect: an opening of -300 becomes amount 300 with multiplier -1 and balance
        // -300.
        lines.insert(lines.begin(),
                     boost::json::object {{"rootSource", 50},
                                          {"rootSourceName", "Devir"},
                                          {"rootDocDate", "2026-01-01T00:00:00Z"},
                                          {"multiplier", opening >= 0 ? 1 : -1},
                                          {"amount", std::abs(opening)},
                                          {"currencyId", currencyId},
                                          {"currencyCode", textOf(balance, "currencyCode")},
                                          {"description", "Açılış devri"},
                                          {"documentNo", "DEVIR-2026"},
                                          {"balance", opening}});
    }
}

// Pairs each method and path with a handler. The lambdas hold a plain pointer to this object, so
// it must outlive the routes and must not be moved while they are in use.
std::vector<Route> SandboxActs::routes()
{
    const QString act = paths::ActApi::base;
    const QString query = paths::ActQueryApi::base;
    const QString address = paths::ActAddressApi::base;
    const QString contact = paths::ActContactApi::base;
    // The newest matching route wins, so the catch-alls of a prefix come first.
    return {
        {"DELETE", paths::ActApi::deleteAct,
         [this](const Request &request) { return actById(request); }},
        {"POST", paths::ActApi::setActive,
         [this](const Request &request) { return actById(request); }},
        {"GET", paths::ActQueryApi::getActById,
         [this](const Request &request) {
             // The cast picks the const overload of actById(), which only reads. The lambdas for
             // DELETE and POST call through a non-const pointer and so reach the overload that
             // edits.
             return static_cast<const SandboxActs *>(this)->actById(request);
         }},
        {"DELETE", paths::ActAddressApi::deleteActAddress,
         bound(this, &SandboxActs::deleteAddress)},
        {"GET", paths::ActContactApi::getActContacts, bound(this, &SandboxActs::contacts)},
        {"DELETE", paths::ActContactApi::deleteActContact,
         bound(this, &SandboxActs::deleteContact)},
        {"GET", paths::ActQueryApi::getActs, bound(this, &SandboxActs::acts)},
        {"POST", paths::ActQueryApi::exportActList, bound(this, &SandboxActs::exportActs)},
        {"POST", paths::ActBalanceApi::getAllMultiple, bound(this, &SandboxActs::balances)},
        {"GET", paths::ActBalanceApi::getActBalances, bound(this, &SandboxActs::balancesOfAct)},
        {"POST", paths::ActApi::createAct, bound(this, &SandboxActs::createAct)},
        {"PUT", paths::ActApi::updateAct, bound(this, &SandboxActs::updateAct)},
        {"GET", paths::ActAddressApi::getActAddresses, bound(this, &SandboxActs::addresses)},
        {"POST", paths::ActAddressApi::createActAddress, bound(this, &SandboxActs::createAddress)},
        {"PUT", paths::ActAddressApi::updateActAddress, bound(this, &SandboxActs::updateAddress)},
        {"PUT", paths::ActAddressApi::updateAddressContact,
         bound(this, &SandboxActs::updateAddressContact)},
        {"POST", paths::ActContactApi::createActContact, bound(this, &SandboxActs::saveContact)},
        {"PUT", paths::ActContactApi::updateActContact, bound(this, &SandboxActs::saveContact)},
        {"POST", paths::GibUserApi::searchUser, bound(this, &SandboxActs::searchUser)},
        {"GET", paths::GibUserApi::getGibUserAlias, bound(this, &SandboxActs::aliases)},
        {"GET", paths::TurmobApi::getTaxPayer, bound(this, &SandboxActs::taxPayer)},
        {"POST", paths::ActApi::getActTransactions, bound(this, &SandboxActs::transactions)},
        {"POST", paths::ActApi::mergeActs, bound(this, &SandboxActs::mergeActs)},
        {"POST", paths::ActQueryApi::exportActTransactions,
         bound(this, &SandboxActs::exportTransactions)},
    };
}

// One counter serves all prefixes, so a number never repeats between kinds: with the counter at 4,
// an act created with an address and a contact gets act-new-5, adr-new-6 and ct-new-7.
std::string SandboxActs::nextId(const char *prefix)
{
    return std::string(prefix) + "-new-" + std::to_string(++m_lastId);
}

// Returns a pointer into the list, or null when no entry has the id. The pointer holds only until
// the list grows or loses an entry, so callers finish with it before they add or erase.
boost::json::object *SandboxActs::find(boost::json::array &list, const std::string &id)
{
    for (auto &entry : list)
        if (textOf(entry.as_object(), "id") == id)
            return &entry.as_object();
    return nullptr;
}

const boost::json::object *SandboxActs::findAct(const std::string &id) const
{
    for (const auto &entry : m_acts)
        if (textOf(entry.as_object(), "id") == id)
            return &entry.as_object();
    return nullptr;
}

// No value means the act is unknown, which a caller has to tell apart from a plain no. An act
// flagged as a customer abroad counts as a yes without a look at the registry; the others are
// looked up by tax number.
std::optional<bool> SandboxActs::isEInvoiceUser(const std::string &actId) const
{
    const boost::json::object *act = findAct(actId);
    if (!act)
        return std::nullopt;
    return flagOf(*act, "isAbroadCustomer") || m_gibUsers.contains(textOf(*act, "vknTckn"));
}

// Looks at the sign of rem: above zero is a debit balance, below zero a credit balance, and
// exactly zero is neither. An act with several rows, say +100 in one currency and -50 in another,
// has both kinds. A row without rem makes at() throw.
bool SandboxActs::hasBalanceOfKind(const std::string &actId, bool debit) const
{
    for (const auto &entry : m_balances) {
        const auto &balance = entry.as_object();
        if (textOf(balance, "actId") != actId)
            continue;
        const double rem = balance.at("rem").to_number<double>();
        if (debit ? rem > 0 : rem < 0)
            return true;
    }
    return false;
}

// The company's acts that match the query, a page of them, sorted by legal name.
Reply SandboxActs::acts(const Request &request) const
{
    // The company is compared exactly, so a request without CompanyId doesn't list the acts of
    // every company.
    const std::string company = queryValue(request, "CompanyId").toStdString();
    const QString criteria = queryValue(request, "CriteriaStr").toLower();
    const QString number = queryValue(request, "VknTckn");
    const QStringList types = request.query.allQueryItemValues(QStringLiteral("Types"));
    const QString disabled = queryValue(request, "IsDisabled");
    const bool debit = queryFlag(request, "HasDebit");
    const bool credit = queryFlag(request, "HasCredit");
    std::vector<boost::json::object> matched;
    for (const auto &entry : m_acts) {
        const auto &act = entry.as_object();
        if (textOf(act, "companyId") != company)
            continue;
        const QString name = QString::fromStdString(textOf(act, "legalName"));
        const QString vkn = QString::fromStdString(textOf(act, "vknTckn"));
        // The search text may match part of the name, whatever its case, or part of the tax
        // number, while VknTckn further down has to match the whole number.
        if (!criteria.isEmpty() && !name.toLower().contains(criteria) && !vkn.contains(criteria))
            continue;
        if (!number.isEmpty() && vkn != number)
            continue;
        // Types may be repeated in the query and any one of them is enough; no Types means no
        // filter. The stored type is read only when there is a filter, and has to be an integer
        // then.
        if (!types.isEmpty() && !types.contains(QString::number(act.at("type").as_int64())))
            continue;
        // Disabled acts show only when asked for; the backend lists enabled ones as well.
        if (disabled != u"true" && flagOf(act, "isDisabled"))
            continue;
        // With both flags set an act needs a balance of each kind, so the flags narrow each other
        // instead of adding up.
        if ((debit && !hasBalanceOfKind(textOf(act, "id"), true))
            || (credit && !hasBalanceOfKind(textOf(act, "id"), false)))
            continue;
        matched.push_back(act);
    }
    // Sorted before paging, since otherwise each page would be in order only within itself. The
    // comparison follows the locale of the running system, so the place of letters such as Ç or Ş
    // can differ between machines.
    std::sort(matched.begin(), matched.end(), [](const auto &a, const auto &b) {
        return QString::fromStdString(textOf(a, "legalName"))
                   .localeAwareCompare(QString::fromStdString(textOf(b, "legalName")))
            < 0;
    });
    const int skip = queryValue(request, "SkipCount").toInt();
    const QString maxText = queryValue(request, "MaxResultCount");
    // Without MaxResultCount a page holds up to 1000 acts; a text that is no number turns into 0
    // and gives an empty page.
    const int max = maxText.isEmpty() ? 1000 : maxText.toInt();
    boost::json::array items;
    // With 45 matches, SkipCount 40 and MaxResultCount 20, the loop takes the indexes 40 to 44.
    // The reply holds 5 items but reports 45, so the client can tell how many pages there are.
    for (int i = skip; i < int(matched.size()) && i < skip + max; ++i)
        items.push_back(matched[std::size_t(i)]);
    return paged(std::move(items), matched.size());
}

Reply SandboxActs::actById(const Request &request) const
{
    // Served only when the invoiceScenarios callback is set; without it the request falls through
    // to the refusal for unknown endpoints.
    if (segment(request.path, 0) == "invoice-scenarios-by-act-id" && invoiceScenarios) {
        const auto *act = findAct(segment(request.path, 1));
        return act ? result(invoiceScenarios(*act)) : refusal(404, "No such account.");
    }
    if (segment(request.path, 0) != "by-id")
        return refusal(404, "The sandbox has no such endpoint.");
    const auto *act = findAct(segment(request.path, 1));
    // An unknown id is answered with a successful reply holding null, unlike the scenarios above
    // and the editing overload, which refuse with 404.
    return act ? result(*act) : result(nullptr);
}

Reply SandboxActs::exportActs(const Request &request) const
{
    if (queryValue(request, "outputType") != u"70")
        return refusal(400, "Only Excel is offered.");
    const auto body = bodyOf(request);
    const std::string company = body ? textOf(*body, "companyId") : std::string();
    QList<QVariantList> rows {{QStringLiteral("Unvan"), QStringLiteral("VKN/TCKN"),
                               QStringLiteral("Tür"), QStringLiteral("Şehir")}};
    for (const auto &entry : m_acts) {
        const auto &act = entry.as_object();
        // Without a company in the body no act matches and the sheet holds just its heading row.
        // The list's search filters play no part here; all acts of the company are written,
        // disabled ones included.
        if (company.empty() || textOf(act, "companyId") != company)
            continue;
        rows.append({QString::fromStdString(textOf(act, "legalName")),
                     QString::fromStdString(textOf(act, "vknTckn")),
                     QString::fromStdString(textOf(act, "typeName")),
                     QString::fromStdString(textOf(act, "cityName"))});
    }
    Reply reply;
    reply.contentType = excelContentType;
    reply.body = excelWorkbook(QStringLiteral("Cari Listesi"), rows);
    return reply;
}

Reply SandboxActs::balances(const Request &request) const
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "The filter is missing.");
    const std::string period = textOf(*body, "companyPeriodId");
    boost::json::array shown;
    // A body without an actIds array gives an empty list, not a refusal. The rows come in the
    // order of the stored balances, not in the order the ids were asked for.
    if (const auto *ids = body->if_contains("actIds"); ids && ids->is_array())
        for (const auto &entry : m_balances) {
            const auto &balance = entry.as_object();
            if (textOf(balance, "companyPeriodId") != period)
                continue;
            for (const auto &id : ids->as_array())
                if (id.is_string() && std::string(id.as_string()) == textOf(balance, "actId"))
                    shown.push_back(balance);
        }
    return result(std::move(shown));
}

// Adds one document to an act: its balance row in the line's currency and period moves first, then
// the line joins the statement. With rem 700, an amount of 250 and multiplier -1 the move is -250,
// so credit rises by 250, rem becomes 450 and the line carries balance 450.
void SandboxActs::book(const std::string &actId, const std::string &periodId,
                       boost::json::object line)
{
    const std::int64_t currencyId = intOf(line, "currencyId", 949);
    const double move = money(numberOf(line, "multiplier", 1) * numberOf(line, "amount"));
    // A document that names no period is booked in the period the act has balances in.
    std::string period = periodId;
    // The first balance row of the act decides; once period is filled the condition fails for the
    // remaining rows. An act without balance rows keeps the empty period, and the row created
    // below gets it.
    for (const auto &entry : m_balances)
        if (period.empty() && textOf(entry.as_object(), "actId") == actId)
            period = textOf(entry.as_object(), "companyPeriodId");
    boost::json::object *balance = nullptr;
    for (auto &entry : m_balances) {
        auto &row = entry.as_object();
        if (textOf(row, "actId") == actId && textOf(row, "companyPeriodId") == period
            && intOf(row, "currencyId") == currencyId)
            balance = &row;
    }
    // The first booking in a currency or period opens its balance row at zero, so the update below
    // needs no separate case.
    if (!balance) {
        m_balances.push_back({{"id", nextId("b")},
                              {"actId", actId},
                              {"companyPeriodId", period},
                              {"currencyId", currencyId},
                              {"currencyCode", textOf(line, "currencyCode")},
                              {"debit", 0.0},
                              {"credit", 0.0},
                              {"rem", 0.0}});
        // Taken after the push_back, which may move the whole array and would leave an earlier
        // pointer dangling.
        balance = &m_balances.back().as_object();
    }
    (*balance)[move >= 0 ? "debit" : "credit"]
        = money(numberOf(*balance, move >= 0 ? "debit" : "credit") + std::abs(move));
    (*balance)["rem"] = money(numberOf(*balance, "rem") + move);
    // This is the balance at the moment of booking, even when the line's date places it among
    // older rows. transactions() therefore works out its balances anew instead of reading this
    // one.
    line["balance"] = numberOf(*balance, "rem");
    auto &statement = m_transactions[actId];
    if (!statement.is_array())
        statement = boost::json::array();
    // Kept in the order of their times: after every row of the same time or earlier.
    auto &lines = statement.as_array();
    const std::string at = timeOf(line);
    // Stops at the first row with a strictly later time, so documents of the same second stay in
    // the order they were booked. With no later row the line goes to the end.
    const auto later = std::find_if(lines.begin(), lines.end(), [&at](const auto &entry) {
        return timeOf(entry.as_object()) > at;
    });
    lines.insert(later, std::move(line));
}

// Takes a document back out of an act. `key` names the field that holds the document's id, and
// `reversal` is a line as book() would take it: it serves to find the booked row, and is booked
// itself when there is none.
void SandboxActs::unbook(const std::string &actId, const char *key, boost::json::object reversal)
{
    const std::string documentId = textOf(reversal, key);
    auto *statement = m_transactions.if_contains(actId);
    // An act without a statement is searched as an empty array, which avoids creating an entry for
    // it. It is declared in the function's scope because `lines` may refer to it to the end.
    boost::json::array none;
    auto &lines = statement && statement->is_array() ? statement->as_array() : none;
    // The document's newest line: a reversal booked earlier in the run stays where it is.
    const auto newest = std::find_if(lines.rbegin(), lines.rend(), [&](const auto &entry) {
        // An empty id never matches; otherwise it could pair up with a row that has no id in this
        // field either.
        return !documentId.empty() && textOf(entry.as_object(), key) == documentId;
    });
    // Nothing to remove, so the opposite is booked: a document of multiplier 1 and amount 300 adds
    // a row of multiplier -1 and amount 300. The empty period lets book() choose the period of the
    // act's first balance row.
    if (newest == lines.rend()) {
        reversal["multiplier"] = -numberOf(reversal, "multiplier", 1);
        reversal["description"] = "İptal: " + textOf(reversal, "description");
        book(actId, std::string(), std::move(reversal));
        return;
    }
    // The base of a reverse iterator points one past its element, so one step back gives the
    // forward iterator that erase() needs.
    const auto found = std::prev(newest.base());
    const boost::json::object line = found->as_object();
    const std::int64_t currencyId = intOf(line, "currencyId", 949);
    const double move = money(numberOf(line, "multiplier", 1) * numberOf(line, "amount"));
    // The rows after the removed one had its move in their balances. Taking out +300 turns a later
    // balance of 1000 into 700; rows in other currencies stay as they are.
    for (auto later = found + 1; later != lines.end(); ++later) {
        auto &item = later->as_object();
        if (intOf(item, "currencyId", 949) == currencyId)
            item["balance"] = money(numberOf(item, "balance") - move);
    }
    lines.erase(found);
    for (auto &entry : m_balances) {
        auto &row = entry.as_object();
        if (textOf(row, "actId") != actId || intOf(row, "currencyId") != currencyId)
            continue;
        // Lowers the side that book() raised instead of raising the other one, so debit and credit
        // read as if the document had never been booked. A removed move of +300 lowers debit and
        // rem by 300 and leaves credit alone.
        const char *side = move >= 0 ? "debit" : "credit";
        row[side] = money(numberOf(row, side) - std::abs(move));
        row["rem"] = money(numberOf(row, "rem") - move);
        return;
    }
}

Reply SandboxActs::balancesOfAct(const Request &request) const
{
    const std::string act = queryValue(request, "ActId").toStdString();
    const std::string period = queryValue(request, "CompanyPeriodId").toStdString();
    boost::json::array shown;
    for (const auto &entry : m_balances) {
        const auto &balance = entry.as_object();
        if (textOf(balance, "actId") == act && textOf(balance, "companyPeriodId") == period)
            shown.push_back(balance);
    }
    // Read before the move: the order in which the arguments of one call are evaluated is not
    // fixed, so a size taken there could be that of an emptied array.
    const std::size_t count = shown.size();
    return paged(std::move(shown), count);
}

// Splits one request over three lists: the act itself, its address with the address contact inside
// it, and its contact person. The nested parts are taken out of the act and refer back to it by
// actId.
Reply SandboxActs::createAct(const Request &request)
{
    auto body = bodyOf(request);
    if (!body || (textOf(*body, "title").empty() && textOf(*body, "name").empty()))
        return refusal(400, "An account needs a title or a name.");
    const std::string id = nextId("act");
    boost::json::object act = *body;
    act.erase("address");
    act.erase("addressContact");
    act.erase("actContact");
    act["id"] = id;
    // The derived fields have to be set before the push_back below, which stores a copy; later
    // changes to `act` would not reach the list.
    completeAct(act);
    namePlaces(act);
    m_acts.push_back(act);
    if (const auto *address = body->if_contains("address"); address && address->is_object()) {
        boost::json::object stored = address->as_object();
        stored["id"] = nextId("adr");
        stored["actId"] = id;
        // The address contact has no list of its own, so it is kept only when an address comes
        // with it.
        if (const auto *contact = body->if_contains("addressContact");
            contact && contact->is_object())
            stored["contactInfo"] = contact->as_object();
        m_addresses.push_back(stored);
    }
    if (const auto *contact = body->if_contains("actContact"); contact && contact->is_object()) {
        boost::json::object stored = contact->as_object();
        stored["id"] = nextId("ct");
        stored["actId"] = id;
        m_contacts.push_back(stored);
    }
    return result(boost::json::object {{"id", id}, {"name", act["legalName"]}});
}

Reply SandboxActs::updateAct(const Request &request)
{
    const auto body = bodyOf(request);
    boost::json::object *act = body ? find(m_acts, textOf(*body, "id")) : nullptr;
    if (!act)
        return refusal(404, "No such account.");
    // Checked before anything is written, so a refused update leaves the act untouched.
    if (flagOf(*act, "isLocked"))
        return refusal(400, "A locked account cannot be changed.");
    // Only the fields in the body are overwritten, and fields left out keep their values. The
    // derived names are set after the merge so that they follow a new title, type, currency or
    // place.
    for (const auto &[key, value] : *body)
        (*act)[key] = value;
    completeAct(*act);
    namePlaces(*act);
    return result(boost::json::object {{"id", textOf(*act, "id")}, {"name", (*act)["legalName"]}});
}

// Carries out the two actions addressed by path, set-active and act, with the id as the second
// segment. The act is looked up first, so an unknown id is refused before the action is checked.
Reply SandboxActs::actById(const Request &request)
{
    const std::string action = segment(request.path, 0);
    const std::string id = segment(request.path, 1);
    boost::json::object *act = find(m_acts, id);
    if (!act)
        return refusal(404, "No such account.");
    if (request.method == u"POST" && action == "set-active") {
        (*act)["isDisabled"] = queryFlag(request, "isDisabled");
        return result(nullptr);
    }
    if (request.method == u"DELETE" && action == "act") {
        // Any row with rem above or below zero blocks the deletion; an act whose rows all stand at
        // exactly zero can go.
        if (hasBalanceOfKind(id, true) || hasBalanceOfKind(id, false))
            return refusal(400, "An account with a balance cannot be deleted.");
        for (auto it = m_acts.begin(); it != m_acts.end(); ++it)
            if (textOf(it->as_object(), "id") == id) {
                m_acts.erase(it);
                // The erase invalidates the iterator, so the loop has to end here.
                break;
            }
        return result(nullptr);
    }
    return refusal(404, "The sandbox has no such endpoint.");
}

Reply SandboxActs::addresses(const Request &request) const
{
    const std::string actId = queryValue(request, "actId").toStdString();
    const QString type = queryValue(request, "type");
    // Disabled addresses are included unless the query says "false", the opposite of the act list,
    // which hides disabled acts unless asked for them.
    const bool includeDisabled = queryValue(request, "includeDisabled") != u"false";
    boost::json::array shown;
    for (const auto &entry : m_addresses) {
        const auto &address = entry.as_object();
        if (textOf(address, "actId") != actId)
            continue;
        if (!type.isEmpty() && QString::number(address.at("type").as_int64()) != type)
            continue;
        if (!includeDisabled && flagOf(address, "isDisabled"))
            continue;
        shown.push_back(address);
    }
    return result(std::move(shown));
}

Reply SandboxActs::createAddress(const Request &request)
{
    const auto body = bodyOf(request);
    const auto *given = body ? body->if_contains("address") : nullptr;
    // Both the address object and an existing act are required, so no address is stored that
    // points to no act.
    if (!given || !given->is_object() || !findAct(textOf(*body, "actId")))
        return refusal(400, "The address or its account is missing.");
    boost::json::object address = given->as_object();
    const std::string id = nextId("adr");
    address["id"] = id;
    address["actId"] = textOf(*body, "actId");
    if (const auto *contact = body->if_contains("contact"); contact && contact->is_object()) {
        boost::json::object stored = contact->as_object();
        stored["id"] = nextId("ci");
        address["contactInfo"] = stored;
    }
    m_addresses.push_back(address);
    return result(boost::json::object {{"id", id}});
}

Reply SandboxActs::updateAddress(const Request &request)
{
    const auto body = bodyOf(request);
    boost::json::object *address = body ? find(m_addresses, textOf(*body, "id")) : nullptr;
    const auto *given = body ? body->if_contains("address") : nullptr;
    if (!address || !given || !given->is_object())
        return refusal(404, "No such address.");
    // Merges like updateAct(): only the fields sent are changed, so the stored contactInfo stays
    // unless the body brings one. updateAddressContact() is the way to replace just that part.
    for (const auto &[key, value] : given->as_object())
        (*address)[key] = value;
    return result(boost::json::object {{"id", textOf(*address, "id")}});
}

Reply SandboxActs::updateAddressContact(const Request &request)
{
    const auto body = bodyOf(request);
    boost::json::object *address = body ? find(m_addresses, textOf(*body, "addressId")) : nullptr;
    if (!address)
        return refusal(404, "No such address.");
    // The body is the contact itself plus the addressId that finds the address. The id is taken
    // out and the rest replaces the stored contact as a whole, so fields left out are gone
    // afterwards.
    boost::json::object contact = *body;
    contact.erase("addressId");
    (*address)["contactInfo"] = contact;
    return result(boost::json::object {{"id", textOf(*address, "id")}});
}

Reply SandboxActs::deleteAddress(const Request &request)
{
    const std::string id = segment(request.path, 0);
    for (auto it = m_addresses.begin(); it != m_addresses.end(); ++it)
        if (textOf(it->as_object(), "id") == id) {
            m_addresses.erase(it);
            return result(nullptr);
        }
    return refusal(404, "No such address.");
}

Reply SandboxActs::contacts(const Request &request) const
{
    if (segment(request.path, 0) != "contacts")
        return refusal(404, "The sandbox has no such endpoint.");
    const std::string actId = segment(request.path, 1);
    boost::json::array shown;
    for (const auto &entry : m_contacts)
        if (textOf(entry.as_object(), "actId") == actId)
            shown.push_back(entry);
    return result(std::move(shown));
}

// Serves both routes: POST adds a contact under a new id, any other method replaces an existing
// one.
Reply SandboxActs::saveContact(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "The contact is missing.");
    if (request.method == u"POST") {
        if (!findAct(textOf(*body, "actId")))
            return refusal(400, "No such account.");
        boost::json::object contact = *body;
        const std::string id = nextId("ct");
        contact["id"] = id;
        m_contacts.push_back(contact);
        return result(boost::json::object {{"id", id}});
    }
    boost::json::object *contact = find(m_contacts, textOf(*body, "id"));
    if (!contact)
        return refusal(404, "No such contact.");
    // The contact is replaced as a whole, and fields missing from the body are dropped. Its act is
    // read beforehand and put back, so an edit can't detach the contact or move it to another act.
    const std::string actId = textOf(*contact, "actId");
    *contact = *body;
    (*contact)["actId"] = actId;
    return result(boost::json::object {{"id", textOf(*contact, "id")}});
}

Reply SandboxActs::deleteContact(const Request &request)
{
    const std::string id = segment(request.path, 1);
    for (auto it = m_contacts.begin(); it != m_contacts.end(); ++it)
        if (textOf(it->as_object(), "id") == id) {
            m_contacts.erase(it);
            return result(nullptr);
        }
    return refusal(404, "No such contact.");
}

Reply SandboxActs::searchUser(const Request &request) const
{
    // The search text has to be the exact key of a registry entry. No match gives an empty list,
    // which the client can take as "not registered" rather than as an error.
    const auto *users = m_gibUsers.if_contains(queryValue(request, "criteria").toStdString());
    return result(users ? *users : boost::json::array());
}

Reply SandboxActs::aliases(const Request &request) const
{
    const std::string number = queryValue(request, "vknTckn").toStdString();
    boost::json::array shown;
    // The alias is built from the number itself, so each registered number has exactly one and an
    // unregistered number gets an empty list.
    if (m_gibUsers.contains(number))
        shown.push_back({{"identifier", number},
                         {"alias", "urn:mail:defaultpk@" + number + ".example"},
                         {"createdOn", "2024-01-10T00:00:00Z"}});
    return result(std::move(shown));
}

Reply SandboxActs::taxPayer(const Request &request) const
{
    const std::string number = queryValue(request, "vknTckn").toStdString();
    const auto *found = m_taxPayers.if_contains(number);
    if (!found)
        return refusal(404, "Vergi numarası kayıtlı değil.");
    return result(*found);
}

// Builds the statement of one act in one currency. Take rows of +1000 in January, -400 in February
// and +200 in March, and ask for February: 1000 is carried in, the February row shows balance 600,
// rem is 600, and the March row is never added.
Reply SandboxActs::transactions(const Request &request) const
{
    const auto body = bodyOf(request);
    if (!body || textOf(*body, "actId").empty())
        return refusal(400, "The act is missing.");
    const std::string actId = textOf(*body, "actId");
    const auto *currency = body->if_contains("currencyId");
    const std::int64_t currencyId = currency && currency->is_int64() ? currency->as_int64() : 949;
    const auto *source = body->if_contains("rootSource");
    // Both ends are "yyyy-MM-ddTHH:mm:ss.zzzZ": their first 19 characters compare as times.
    const std::string start = textOf(*body, "startDate").substr(0, 19);
    const std::string end = textOf(*body, "endDate").substr(0, 19);
    boost::json::array items;
    double rem = 0;
    // What the rows before the range add up to, carried into it.
    double carried = 0;
    if (const auto *list = m_transactions.if_contains(actId)) {
        // The rows in the order of their times, whenever they were booked, each with the balance
        // the rows up to it make.
        std::vector<const boost::json::object *> lines;
        for (const auto &entry : list->as_array()) {
            const auto *itemCurrency = entry.as_object().if_contains("currencyId");
            if (itemCurrency && itemCurrency->is_int64() && itemCurrency->as_int64() == currencyId)
                lines.push_back(&entry.as_object());
        }
        // Sorted here because the stored order isn't enough: mergeActs() appends the rows of one
        // act behind those of another. The stable sort keeps rows of equal time in their stored
        // order.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto *a, const auto *b) { return timeOf(*a) < timeOf(*b); });
        double running = 0;
        for (const auto *line : lines) {
            const std::string day = timeOf(*line);
            // The end is inclusive, so a row at exactly that second still counts. As the rows are
            // sorted, nothing after the first later one can belong to the range.
            if (!end.empty() && day > end)
                break;
            // Added up before the source and the start are checked, so a row that isn't shown
            // still counts in the balances of the rows after it.
            running = money(running + numberOf(*line, "multiplier", 1) * numberOf(*line, "amount"));
            // What the act owes at the range's end, whatever the range or the source shows.
            rem = running;
            if (source && source->is_int64() && line->at("rootSource") != *source)
                continue;
            if (!start.empty() && day < start) {
                carried = running;
                continue;
            }
            boost::json::object item = *line;
            item["balance"] = running;
            items.push_back(std::move(item));
        }
    }
    // As the cash statement: what the days start with stands first, as a row of its own, so the
    // rows add up to the balance. A statement of one source carries in nothing.
    if (std::fabs(carried) >= 0.005 && !(source && source->is_int64())) {
        const std::string day = textOf(*body, "startDate");
        items.insert(items.begin(),
                     boost::json::object {{"rootSourceName", "Devreden Bakiye"},
                                          {"amount", money(std::fabs(carried))},
                                          {"multiplier", carried < 0 ? -1 : 1},
                                          {"currencyId", currencyId},
                                          {"transactionDate", day},
                                          {"rootDocDate", day},
                                          {"balance", carried}});
    }
    boost::json::object statement;
    statement["actId"] = actId;
    statement["companyPeriodId"] = textOf(*body, "companyPeriodId");
    statement["currencyId"] = currencyId;
    statement["rem"] = rem;
    // Counted before the items are moved out in the next statement, and after the carried row was
    // inserted, so that row is part of the count.
    statement["itemsCount"] = items.size();
    statement["items"] = std::move(items);
    return result(std::move(statement));
}

Reply SandboxActs::exportTransactions(const Request &request) const
{
    if (queryValue(request, "outputType") != u"70")
        return refusal(400, "Only Excel is offered.");
    // The same rows the statement shows, as a sheet.
    const Reply listed = transactions(request);
    if (listed.status != 200)
        return listed;
    const auto statement = boost::json::parse(listed.body.toStdString()).at("data").as_object();
    QList<QVariantList> rows {{QStringLiteral("Belge Tarihi"), QStringLiteral("Belge No"),
                               QStringLiteral("İşlem Türü"), QStringLiteral("Açıklama"),
                               QStringLiteral("Borç"), QStringLiteral("Alacak"),
                               QStringLiteral("Bakiye")}};
    for (const auto &entry : statement.at("items").as_array()) {
        const auto &item = entry.as_object();
        const double amount = numberOf(item, "amount");
        const bool debt = numberOf(item, "multiplier") == -1;
        rows.append({QString::fromStdString(textOf(item, "rootDocDate")).left(10),
                     QString::fromStdString(textOf(item, "documentNo")),
                     QString::fromStdString(textOf(item, "rootSourceName")),
                     QString::fromStdString(textOf(item, "description")), debt ? amount : 0.0,
                     debt ? 0.0 : amount, numberOf(item, "balance")});
    }
    Reply reply;
    reply.contentType = excelContentType;
    reply.body = excelWorkbook(QStringLiteral("Cari Hareketleri"), rows);
    return reply;
}

// Moves the balances and statement rows of one act to another and then removes the emptied act.
// All checks come first, so a refused merge changes nothing; merging an act into itself is refused
// because the last step would delete it.
Reply SandboxActs::mergeActs(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "The merge is missing.");
    const std::string from = textOf(*body, "fromActId");
    const std::string to = textOf(*body, "toActId");
    if (from.empty() || to.empty() || from == to || !findAct(from) || !findAct(to))
        return refusal(400, "Both acts must be different acts of the company.");
    // Each balance row keeps its currency, period and sums; only its owner changes.
    for (auto &entry : m_balances)
        if (textOf(entry.as_object(), "actId") == from)
            entry.as_object()["actId"] = to;
    if (auto *moved = m_transactions.if_contains(from)) {
        // A copy, because adding the target's entry can make the object reallocate, and `moved`
        // would then point to freed memory.
        const boost::json::array items = moved->as_array();
        if (!m_transactions.contains(to))
            m_transactions[to] = boost::json::array();
        boost::json::array &target = m_transactions[to].as_array();
        // Appended without regard to time; transactions() puts the rows in order and works out
        // their balances anew when the statement is asked for.
        for (const auto &item : items)
            target.push_back(item);
        m_transactions.erase(from);
    }
    for (auto it = m_acts.begin(); it != m_acts.end(); ++it)
        if (textOf(it->as_object(), "id") == from) {
            m_acts.erase(it);
            break;
        }
    boost::json::object answer;
    answer["status"] = okStatus();
    return jsonReply(answer);
}

} // namespace brantel::sandbox
