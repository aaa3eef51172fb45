/*
 * Serves the run's invoices from JSON held in memory: the constructor copies them out of the
 * sample data, and routes() binds the handlers that search, change or render them. Status drives
 * an invoice's life: save() takes a draft (10) to signed (21), send() takes that to sent (20), and
 * changeStatus() covers cancelling (-100) and the ways back. When such a step puts an invoice on
 * or off the books, bookOnAct() hands a line to the acts, which must have been joined through
 * useActs() first, or nothing is booked. The handlers capture this, so the object has to outlive
 * its routes.
 */
#include "tools/sandbox/SandboxInvoices.h"

#include "tools/sandbox/SandboxActs.h"
#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/SandboxWorkbook.h"

#include "SandboxPaths.h"

#include <QUrlQuery>

#include <algorithm>

namespace brantel::sandbox {

namespace {

using namespace replies;

// An unreadable body gives an empty id, which the callers look up like any other and refuse when
// no invoice matches, so they need no separate check of the body.
std::string bodyInvoiceId(const Request &request)
{
    const auto body = bodyOf(request);
    return body ? textOf(*body, "invoiceId") : std::string();
}

} // namespace

// Besides copying the collections, this builds lookups from the sample acts and periods, so that
// an invoice can be traced to a name and a company without searching the data again. They are
// filled here once; acts made later are found through m_acts instead.
SandboxInvoices::SandboxInvoices(const SandboxData &data)
    : m_invoices(data.at("invoices", "invoices").as_array())
    , m_items(data.at("invoices", "items").as_object())
    , m_scenarios(data.at("invoices", "scenariosOfActs").as_array())
    , m_exportScenario(data.at("invoices", "exportScenarioOfAbroadActs"))
    , m_currencies(data.at("definitions", "currencies").as_array())
{
    for (const auto &entry : data.at("acts", "acts").as_array()) {
        const auto &act = entry.as_object();
        const std::string id = textOf(act, "id");
        // An act without an id could not be named by an invoice, and would leave an entry under
        // the empty key that invoices without an act would then find.
        if (id.empty())
            continue;
        const std::string title = textOf(act, "title");
        m_actNames[id]
            = !title.empty() ? title : textOf(act, "name") + " " + textOf(act, "surname");
        m_actCompanies[id] = textOf(act, "companyId");
    }
    // The periods are grouped by company id, so the object's key supplies the company. Each period
    // is turned round into id -> (company, name), and a company whose answer has no "data" array
    // adds none.
    for (const auto &[company, answer] : data.at("company", "companyPeriods").as_object())
        if (const auto *periods = answer.as_object().if_contains("data");
            periods && periods->is_array())
            for (const auto &period : periods->as_array())
                m_periods[textOf(period.as_object(), "id")]
                    = {std::string(company), textOf(period.as_object(), "name")};
}

// Sample periods are looked up first, because their ids need not follow the pattern that is taken
// apart below.
std::string SandboxInvoices::companyOfPeriod(const std::string &periodId) const
{
    if (const auto found = m_periods.find(periodId); found != m_periods.end())
        return found->second.first;
    // "p-<year>-<company id>"
    return QString::fromStdString(periodId).section(u'-', 2).toStdString();
}

// Tries the invoice's own fields before its act, from the most direct to the least. The first
// source that is named settles the answer: once a period is given, the act is not consulted, even
// if the period yields no company.
std::string SandboxInvoices::companyOf(const boost::json::object &invoice) const
{
    if (std::string company = textOf(invoice, "companyId"); !company.empty())
        return company;
    if (const std::string period = textOf(invoice, "companyPeriodId"); !period.empty())
        return companyOfPeriod(period);
    const std::string act = textOf(invoice, "actId");
    // An act of the run is one of the acts' own records.
    if (m_acts)
        for (const auto &entry : m_acts->actData())
            if (textOf(entry.as_object(), "id") == act)
                return textOf(entry.as_object(), "companyId");
    // Reached when the acts are not joined or do not hold this one; the sample acts noted by the
    // constructor are the last resort.
    const auto found = m_actCompanies.find(act);
    return found != m_actCompanies.end() ? found->second : std::string();
}

// The pointer leads into the acts' own records, so use it at once and do not keep it across a
// change to them. Before useActs() the answer is null for any id.
const boost::json::object *SandboxInvoices::actOf(const std::string &actId) const
{
    if (!m_acts || actId.empty())
        return nullptr;
    for (const auto &entry : m_acts->actData())
        if (entry.is_object() && textOf(entry.as_object(), "id") == actId)
            return &entry.as_object();
    return nullptr;
}

std::string SandboxInvoices::actTitle(const boost::json::object &act)
{
    const std::string title = textOf(act, "title");
    return !title.empty() ? title : textOf(act, "name") + " " + textOf(act, "surname");
}

// Fills the invoice in place. The currency fields are overwritten from the currency id, while the
// act's name and the paid flag are set just where they are missing, so calling it again on a saved
// invoice keeps its payment state.
void SandboxInvoices::describe(boost::json::object &invoice) const
{
    constexpr std::int64_t lira = 949;
    // The id is written back, so an invoice that named no currency carries 949 from here on. An id
    // absent from m_currencies leaves the code, name and symbol as they were.
    const std::int64_t currencyId = intOf(invoice, "currencyId", lira);
    invoice["currencyId"] = currencyId;
    for (const auto &entry : m_currencies) {
        const auto &currency = entry.as_object();
        if (intOf(currency, "id") != currencyId)
            continue;
        invoice["currencyCode"] = textOf(currency, "code");
        invoice["currencyName"] = textOf(currency, "name");
        // The sample invoices write the lira as "TL".
        invoice["currencySymbol"] = currencyId == lira ? "TL" : textOf(currency, "symbol");
    }
    // An account made in the run names its invoices as a sample one does.
    if (textOf(invoice, "actName").empty()) {
        // The live record comes first, so a title changed during the run is the one used; the
        // names noted at start serve the acts not found there.
        if (const auto *act = actOf(textOf(invoice, "actId")))
            invoice["actName"] = actTitle(*act);
        else if (const auto found = m_actNames.find(textOf(invoice, "actId"));
                 found != m_actNames.end())
            invoice["actName"] = found->second;
    }
    // A new invoice is unpaid, as the sample ones: no open amount stands for its whole total
    // (the lists read one as partly settled); its receipts then settle it.
    if (!invoice.contains("isPaid"))
        invoice["isPaid"] = false;
}

// Order matters here, since a later route wins over an earlier one that also matches. A new route
// whose path could be taken for an invoice id has to come after the first entry.
std::vector<Route> SandboxInvoices::routes()
{
    const QString query = paths::InvoiceQueryApi::base;
    const QString outgoing = paths::OutgoingInvoiceApi::base;
    const QString incoming = paths::IncomingInvoiceApi::base;
    auto ok = [](const Request &) { return result(nullptr); };
    std::vector<Route> routes {
        // First, so that the list and the counts below win over it.
        {"GET", paths::InvoiceQueryApi::getInvoiceById,
         [this](const Request &r) {
             // One pattern covers three endpoints, told apart by the end of the path. Both
             // suffixes must be tested before the fall-through, or items and briefs would be
             // answered with the whole invoice.
             if (r.path.endsWith("/invoice-items"))
                 return items(r);
             if (r.path.endsWith("/invoice-brief"))
                 return brief(r);
             return invoiceById(r);
         }},
        {"GET", paths::HomeInvoiceQueryApi::getInvoices,
         [this](const Request &r) { return invoices(r); }},
        {"GET", paths::HomeInvoiceQueryApi::getInvoiceCounts,
         [this](const Request &r) { return counts(r); }},
        {"POST", paths::OutgoingInvoiceApi::saveInvoice,
         [this](const Request &r) { return save(r); }},
        {"POST", paths::IncomingInvoiceApi::saveInvoice,
         [this](const Request &r) { return save(r); }},
        {"POST", paths::OutgoingInvoiceApi::sendToProvider,
         [this](const Request &r) { return send(r); }},
        {"POST", paths::OutgoingInvoiceApi::cancelInvoice,
         [this](const Request &r) {
             // The braces list the statuses a move may start from, and the last argument is where
             // it ends. A draft (10) is not among them, so it cannot be cancelled, and neither can
             // an invoice already at -100.
             return changeStatus(r, {20, 21, 30, 40, 50}, -100);
         }},
        {"POST", paths::OutgoingInvoiceApi::setCancelledInvoiceAsSent,
         [this](const Request &r) { return changeStatus(r, {-100}, 20); }},
        {"POST", paths::OutgoingInvoiceApi::setSavedInvoiceAsDraft,
         [this](const Request &r) { return changeStatus(r, {21}, 10); }},
        {"POST", paths::OutgoingInvoiceApi::getRejectReason,
         [this](const Request &r) { return rejectReason(r); }},
        {"POST", paths::OutgoingInvoiceApi::checkInvoiceResponses, ok},
        {"POST", paths::OutgoingInvoiceApi::exportInvoiceListFile,
         [this](const Request &r) { return listWorkbook(r, 20); }},
        {"POST", paths::IncomingInvoiceApi::exportInvoiceListFile,
         [this](const Request &r) { return listWorkbook(r, 10); }},
        {"GET", paths::OutgoingInvoiceApi::getOutgoingDocuments,
         [this](const Request &r) { return listDocuments(r, 20); }},
        {"GET", paths::IncomingInvoiceApi::getIncomingDocuments,
         [this](const Request &r) { return listDocuments(r, 10); }},
    };
    // Both directions offer these endpoints under their own base path, and the handlers find the
    // invoice by id alone, so the same ones serve either.
    for (const QString &base : {outgoing, incoming}) {
        routes.push_back({"GET", base + "/invoice-current-status", ok});
        routes.push_back({"POST", base + "/download-invoice-file",
                          [this](const Request &r) { return document(r); }});
        routes.push_back({"GET", base + "/draft-invoice-as-stream",
                          [this](const Request &r) { return document(r); }});
        routes.push_back({"GET", base + "/invoice-svc-document-link",
                          [this](const Request &r) { return link(r); }});
    }
    return routes;
}

boost::json::array SandboxInvoices::scenariosOf(const boost::json::object &act, bool eInvoiceUser,
                                                bool companyRegistered) const
{
    // InvoiceScenarios: 100 e-archive, 200 paper.
    constexpr std::int64_t eArchive = 100;
    constexpr std::int64_t paper = 200;
    boost::json::array scenarios;
    for (const auto &entry : m_scenarios) {
        const auto *scenario = entry.as_object().if_contains("scenario");
        // An entry without a scenario object counts as id 0, which the test below handles like any
        // id other than e-archive or paper.
        const std::int64_t id
            = scenario && scenario->is_object() ? intOf(scenario->as_object(), "id", 0) : 0;
        // The inequality acts as an exclusive or. For a registered company and an act outside the
        // registry, 100 gives true != false and is offered, while another id gives false != false
        // and is not; for an act in the registry both results swap. Paper passes before either
        // flag is looked at.
        const bool offered = id == paper || (companyRegistered && (id == eArchive) != eInvoiceUser);
        if (offered)
            scenarios.push_back(entry);
    }
    // An abroad customer is invoiced for export as well.
    if (companyRegistered && flagOf(act, "isAbroadCustomer"))
        scenarios.push_back(m_exportScenario);
    return scenarios;
}

// The pointer leads into m_invoices, so adding or erasing an invoice can invalidate it. Finish
// with it before changing the array.
boost::json::object *SandboxInvoices::invoiceOf(const std::string &id)
{
    for (auto &entry : m_invoices)
        if (textOf(entry.as_object(), "id") == id)
            return &entry.as_object();
    return nullptr;
}

const boost::json::object *SandboxInvoices::invoiceOf(const std::string &id) const
{
    // The other overload merely searches, so casting const away here changes nothing, and the
    // result becomes const again on return.
    return const_cast<SandboxInvoices *>(this)->invoiceOf(id);
}

// Filters the invoices one condition at a time, then sorts and pages what is left. A condition
// missing from the query lets every invoice through, except the company, which is required.
Reply SandboxInvoices::invoices(const Request &request) const
{
    std::vector<std::int64_t> statuses;
    // Statuses may be repeated in the query, and an invoice passes when it has one of them.
    for (const QString &value : request.query.allQueryItemValues(QStringLiteral("Statuses")))
        statuses.push_back(value.toLongLong());
    // The backend binds an enum from its number or its name; home sends the name.
    QString direction = queryValue(request, "Direction");
    if (direction == u"Incoming")
        direction = QStringLiteral("10");
    else if (direction == u"Outgoing")
        direction = QStringLiteral("20");
    // Each company sees its own invoices only; a query naming none finds nothing.
    const std::string company = queryValue(request, "CompanyId").toStdString();
    std::vector<boost::json::object> kept;
    for (const auto &entry : m_invoices) {
        const auto &invoice = entry.as_object();
        if (company.empty() || companyOf(invoice) != company)
            continue;
        if (!statuses.empty()
            && std::find(statuses.begin(), statuses.end(), intOf(invoice, "status"))
                == statuses.end())
            continue;
        if (!direction.isEmpty() && intOf(invoice, "direction") != direction.toLongLong())
            continue;
        if (!inDays(request, "IssueDateStart", "IssueDateEnd", textOf(invoice, "issueDate")))
            continue;
        bool fits = true;
        // The stored field is the query key in lower case, so "Scenario" is compared with
        // "scenario". A further numeric filter can join this list if its names follow the same
        // pattern.
        for (const char *key : {"Scenario", "Type"}) {
            const QString wanted = queryValue(request, key);
            const std::string field = QString::fromLatin1(key).toLower().toStdString();
            if (!wanted.isEmpty() && intOf(invoice, field.c_str()) != wanted.toLongLong())
                fits = false;
        }
        // The flag just narrows the list: without it, marketplace invoices appear among the
        // others.
        if (queryFlag(request, "IsMarketplaceInvoice")
            && textOf(invoice, "marketplaceOrderId").empty())
            fits = false;
        if (!fits)
            continue;
        // The lists' search and payment flags.
        const QString criteria = queryValue(request, "CriteriaStr");
        // The search text may match either the act's name or the document number, in any letter
        // case; an invoice is dropped when both miss.
        if (!criteria.isEmpty()
            && !QString::fromStdString(textOf(invoice, "actName"))
                    .contains(criteria, Qt::CaseInsensitive)
            && !QString::fromStdString(textOf(invoice, "docNo"))
                    .contains(criteria, Qt::CaseInsensitive))
            continue;
        const auto *paid = invoice.if_contains("isPaid");
        const bool isPaid = paid && paid->is_bool() && paid->as_bool();
        // The presence of remTotal marks a part payment, whatever its amount. An invoice with
        // isPaid false and a remTotal of 40 passes IsPartiallyPaid but neither IsPaid nor
        // IsUnpaid. The three states exclude each other, so sending two of the flags together
        // leaves an empty list.
        const bool partly = !isPaid && invoice.if_contains("remTotal");
        if (queryValue(request, "IsPaid") == u"true" && !isPaid)
            continue;
        if (queryValue(request, "IsUnpaid") == u"true" && (isPaid || partly))
            continue;
        if (queryValue(request, "IsPartiallyPaid") == u"true" && !partly)
            continue;
        kept.push_back(invoice);
    }
    // Dates are compared as text, which gives time order because they start with the year and are
    // written alike. Both keys put the newest first.
    const char *sortKey
        = queryValue(request, "Sorting").startsWith(u"issueDate") ? "issueDate" : "createdOn";
    // Stable, so invoices with the same date keep their stored order and do not move between pages
    // from one request to the next.
    std::stable_sort(kept.begin(), kept.end(), [sortKey](const auto &a, const auto &b) {
        return textOf(a, sortKey) > textOf(b, sortKey);
    });
    // The complete filtered list is handed over, not a page of it, along with liraTotal for the
    // sum and the function that shapes an invoice for the answer.
    return pagedWithTotalOf(kept, request, liraTotal, [](const boost::json::object &invoice) {
        return answeredInvoice(invoice);
    });
}

// An invoice without a currency counts as lira. A foreign total of 100 at a rate of 32.5 gives
// 3250, while one that carries no rate adds 0 to the sum, not its unconverted total.
double SandboxInvoices::liraTotal(const boost::json::object &invoice)
{
    const double total = numberOf(invoice, "total");
    return intOf(invoice, "currencyId", 949) == 949
        ? total
        : money(total * numberOf(invoice, "currencyExchangeRate", 0));
}

// Applies the list's filters again from a JSON body instead of a query, and turns the matches into
// a sheet. The first row holds the headings, so the values appended below must keep the same
// order.
Reply SandboxInvoices::listWorkbook(const Request &request, int direction) const
{
    const auto body = bodyOf(request);
    if (!body || textOf(*body, "companyId").empty())
        return refusal(400, "Firma seçilmedi.");
    QList<QVariantList> rows {{QStringLiteral("Belge No"), QStringLiteral("Cari"),
                               QStringLiteral("Tarih"), QStringLiteral("Tutar"),
                               QStringLiteral("Döviz")}};
    // The rows the list shows: its days, statuses and currency, as the body gives them.
    const QDateTime start
        = wallClockFields(QString::fromStdString(textOf(*body, "issueDateOnStart")));
    const QDateTime end = wallClockFields(QString::fromStdString(textOf(*body, "issueDateOnEnd")));
    const auto *statuses = body->if_contains("statuses");
    for (const auto &entry : m_invoices) {
        const auto &invoice = entry.as_object();
        if (intOf(invoice, "direction") != direction
            || companyOf(invoice) != textOf(*body, "companyId"))
            continue;
        const QDateTime issued
            = wallClockFields(QString::fromStdString(textOf(invoice, "issueDate")));
        // A missing or unreadable limit leaves that side open, and an invoice with no readable
        // date is kept whatever the limits. Both ends are inclusive: one issued exactly at the end
        // stays in.
        if (issued.isValid()
            && ((start.isValid() && issued < start) || (end.isValid() && issued > end)))
            continue;
        // An absent or empty list means all statuses. Entries that are not integers match nothing,
        // so a list made up of text alone would leave the sheet with its headings.
        if (statuses && statuses->is_array() && !statuses->as_array().empty()
            && std::none_of(statuses->as_array().begin(), statuses->as_array().end(),
                            [&](const boost::json::value &status) {
                                return status.is_int64()
                                    && status.as_int64() == intOf(invoice, "status");
                            }))
            continue;
        // Here 0 stands for all currencies, while an invoice without a currency is taken as lira
        // (949), as it is in liraTotal().
        const std::int64_t currency = intOf(*body, "currencyId", 0);
        if (currency != 0 && intOf(invoice, "currencyId", 949) != currency)
            continue;
        rows.append({QString::fromStdString(textOf(invoice, "docNo")),
                     QString::fromStdString(textOf(invoice, "actName")),
                     QString::fromStdString(textOf(invoice, "issueDate")).left(10),
                     numberOf(invoice, "total"),
                     QString::fromStdString(textOf(invoice, "currencyCode"))});
    }
    return bytes(excelWorkbook(direction == 10 ? QStringLiteral("Gider Listesi")
                                               : QStringLiteral("Gelir Listesi"),
                               rows),
                 excelContentType);
}

Reply SandboxInvoices::listDocuments(const Request &request, int direction) const
{
    if (queryValue(request, "CompanyId").isEmpty())
        return refusal(400, "Firma seçilmedi.");
    // The ids are printed in the document's title without being looked up, so an unknown id does
    // not cause a refusal.
    const QStringList ids = request.query.allQueryItemValues(QStringLiteral("InvoiceIds"));
    std::string title = direction == 10 ? "Gider faturalari" : "Gelir faturalari";
    title += ids.isEmpty() ? std::string(": tumu") : ": " + ids.join(u' ').toStdString();
    return bytes(pdfOf(title), "application/pdf");
}

// Builds the groups in a single pass: an invoice either raises the count of an existing group or
// starts a new one, so groups come out in the order they are first met.
Reply SandboxInvoices::counts(const Request &request) const
{
    // "/invoice-counts/{periodId}": the invoices of that period, or of its company issued in its
    // year when they name no period (the sample ones).
    const std::string period = segment(request.path, 0);
    const std::string company = companyOfPeriod(period);
    const auto known = m_periods.find(period);
    // For a period of the run the year is read from the id, "p-2026-c1" giving "2026". For a
    // sample period it is the stored name, which must therefore begin as the issue dates do.
    const std::string year = known != m_periods.end()
        ? known->second.second
        : QString::fromStdString(period).section(u'-', 1, 1).toStdString();
    boost::json::array counts;
    for (const auto &entry : m_invoices) {
        const auto &invoice = entry.as_object();
        // A named period has to be equal to the requested one. Without one, the issue date must
        // start with the year, so "2026-03-05" counts towards "p-2026-c1" if the company agrees.
        const std::string own = textOf(invoice, "companyPeriodId");
        if (company.empty() || companyOf(invoice) != company
            || (own.empty() ? textOf(invoice, "issueDate").rfind(year, 0) != 0 : own != period))
            continue;
        // Status, direction and scenario together make a group. Three invoices with 20, 20 and 100
        // give one entry with a count of 3, and its statusName is that of the first.
        auto same = std::find_if(counts.begin(), counts.end(), [&invoice](const auto &count) {
            const auto &c = count.as_object();
            return intOf(c, "status") == intOf(invoice, "status")
                && intOf(c, "direction") == intOf(invoice, "direction")
                && intOf(c, "scenario") == intOf(invoice, "scenario");
        });
        if (same != counts.end()) {
            auto &c = same->as_object();
            c["count"] = intOf(c, "count") + 1;
            continue;
        }
        counts.push_back({{"status", intOf(invoice, "status")},
                          {"statusName", textOf(invoice, "statusName")},
                          {"direction", intOf(invoice, "direction")},
                          {"scenario", intOf(invoice, "scenario")},
                          {"count", 1}});
    }
    return result(counts);
}

Reply SandboxInvoices::invoiceById(const Request &request) const
{
    // Segments are counted from the end of the path, 0 being the last, so the id is the part
    // before the closing word.
    const auto *invoice = invoiceOf(segment(request.path, 1));
    if (!invoice)
        return refusal(404, "Fatura bulunamadı.");
    // A draft noted "OKUNAMAZ" is saved but never read back: a read failing after a save.
    if (intOf(*invoice, "status") == 10 && textOf(*invoice, "description") == "OKUNAMAZ")
        return refusal(400, "Taslak okunamadı");
    return result(answeredInvoice(*invoice));
}

Reply SandboxInvoices::items(const Request &request) const
{
    // An invoice without stored items, or an unknown id, is answered with an empty list and not
    // with a refusal.
    const auto *list = m_items.if_contains(segment(request.path, 1));
    return result(list ? *list : boost::json::array());
}

Reply SandboxInvoices::brief(const Request &request) const
{
    const auto *invoice = invoiceOf(segment(request.path, 1));
    if (!invoice)
        return refusal(404, "Fatura bulunamadı.");
    boost::json::object brief {{"createdOn", textOf(*invoice, "createdOn")},
                               {"createdByName", "Demo Kullanıcı"},
                               {"integratorStatusDescription", textOf(*invoice, "statusName")}};
    // A change of the run is stamped when it was made.
    if (invoice->contains("updatedOn")) {
        brief["updatedOn"] = invoice->at("updatedOn");
        brief["updatedByName"] = "Demo Kullanıcı";
    }
    return result(brief);
}

// Signs a draft of either direction. The status test keeps an invoice from being signed twice,
// which would also book it twice.
Reply SandboxInvoices::save(const Request &request)
{
    const std::string id = bodyInvoiceId(request);
    auto *invoice = invoiceOf(id);
    if (!invoice || intOf(*invoice, "status") != 10)
        return refusal(400, "Yalnızca taslak faturalar imzalanabilir.");
    (*invoice)["status"] = 21;
    (*invoice)["statusName"] = "İmzalandı";
    // A sales invoice is numbered when it is signed, after the last of the company's series.
    if (intOf(*invoice, "direction", 20) == 20 && textOf(*invoice, "docNo").empty())
        (*invoice)["docNo"] = nextNumber(m_invoices, "docNo", "DNZ2026");
    // Booked after the number is given, because the line copies docNo; the other way round, a new
    // sale would stand on the statement without its number.
    bookOnAct(*invoice, 1);
    const bool paper = intOf(*invoice, "scenario") == 200;
    // The two directions share this handler but answer in different shapes: a purchase returns
    // "id", a sale "invoiceId" and whether it goes on to the provider, which is false for paper
    // (200).
    if (request.path.startsWith(QLatin1StringView(paths::IncomingInvoiceApi::base)))
        return result({{"id", id}});
    return result({{"invoiceId", id}, {"shouldSendToProvider", !paper}});
}

// Does nothing for an invoice without an act, or while no acts are joined; the caller's change of
// status stands all the same.
void SandboxInvoices::bookOnAct(const boost::json::object &invoice, int way)
{
    const std::string actId = textOf(invoice, "actId");
    if (!m_acts || actId.empty())
        return;
    const std::string id = textOf(invoice, "id");
    // A sale raises what the act owes, a purchase what it is owed.
    const bool purchase = intOf(invoice, "direction", 20) == 10;
    // The amount is stored unsigned and the multiplier carries the direction: a sale of 120 is 120
    // with 1, a purchase of 120 is 120 with -1. The total with taxes is preferred, and the plain
    // total stands in when it is missing.
    boost::json::object line {
        {"rootSource", purchase ? 10 : 20},
        {"rootSourceName", purchase ? "Alış Faturası" : "Satış Faturası"},
        {"invoiceId", id},
        {"multiplier", purchase ? -1 : 1},
        {"amount", numberOf(invoice, "totalTaxesIncluded", numberOf(invoice, "total"))},
        {"currencyId", intOf(invoice, "currencyId", 949)},
        {"currencyCode",
         textOf(invoice, "currencyCode").empty() ? std::string("TRY")
                                                 : textOf(invoice, "currencyCode")},
        {"documentNo", textOf(invoice, "docNo")},
        {"rootDocDate", textOf(invoice, "issueDate")}};
    copyKeys(invoice, line, {"description"});
    // Taking a line off passes the same contents together with the key "invoiceId", the field that
    // ties a statement line to its invoice.
    if (way > 0)
        m_acts->book(actId, textOf(invoice, "companyPeriodId"), std::move(line));
    else
        m_acts->unbook(actId, "invoiceId", std::move(line));
}

// Nothing is booked here, since signing has already put the invoice on the act's statement.
Reply SandboxInvoices::send(const Request &request)
{
    auto *invoice = invoiceOf(bodyInvoiceId(request));
    if (!invoice || intOf(*invoice, "status") != 21)
        return refusal(400, "Yalnızca imzalanmış faturalar gönderilebilir.");
    (*invoice)["status"] = 20;
    (*invoice)["statusName"] = "Gönderildi";
    return result({{"id", textOf(*invoice, "id")}});
}

Reply SandboxInvoices::changeStatus(const Request &request, std::vector<std::int64_t> from,
                                    std::int64_t to)
{
    auto *invoice = invoiceOf(bodyInvoiceId(request));
    if (!invoice || std::find(from.begin(), from.end(), intOf(*invoice, "status")) == from.end())
        return refusal(400, "Fatura bu durumda değiştirilemez.");
    // Drafts, rejected and cancelled invoices are not on the books.
    const std::int64_t status = intOf(*invoice, "status");
    const bool wasBooked = status != -100 && status != 10 && status != 50;
    (*invoice)["status"] = to;
    (*invoice)["statusName"] = to == -100 ? "İptal edildi" : (to == 10 ? "Taslak" : "Gönderildi");
    // Books just when the move crosses the line between booked and not. Going from 20 to -100
    // takes the invoice off, and -100 to 20 puts it back; 50 to -100 touches nothing, as a
    // rejected invoice was not booked.
    if (wasBooked && (to == -100 || to == 10))
        bookOnAct(*invoice, -1);
    else if (!wasBooked && to != -100)
        bookOnAct(*invoice, 1);
    return result({{"id", textOf(*invoice, "id")}});
}

Reply SandboxInvoices::rejectReason(const Request &request) const
{
    const auto *invoice = invoiceOf(bodyInvoiceId(request));
    if (!invoice)
        return refusal(404, "Fatura bulunamadı.");
    return result({{"id", textOf(*invoice, "id")}, {"note", textOf(*invoice, "rejectReason")}});
}

// As drafts alone pass the test, there is no line on an act's statement to take off.
Reply SandboxInvoices::deleteDraft(const Request &request)
{
    const std::string id = segment(request.path, 1);
    const auto *invoice = invoiceOf(id);
    if (!request.path.endsWith("/draft-invoice") || !invoice || intOf(*invoice, "status") != 10)
        return refusal(400, "Yalnızca taslak faturalar silinebilir.");
    // The search cannot come back empty, since invoiceOf() has just found the id. Erasing
    // invalidates the invoice pointer, so it must not be used after this.
    m_invoices.erase(std::find_if(m_invoices.begin(), m_invoices.end(), [&id](const auto &e) {
        return textOf(e.as_object(), "id") == id;
    }));
    return result(nullptr);
}

// Serves both the downloads, which send a JSON body, and the draft stream, which uses the query.
// The body is read when the query has no id, and its type then replaces the query's.
Reply SandboxInvoices::document(const Request &request) const
{
    std::string id = queryValue(request, "InvoiceId").toStdString();
    std::int64_t type = queryValue(request, "Type").toLongLong();
    if (id.empty()) {
        if (const auto body = bodyOf(request)) {
            id = textOf(*body, "invoiceId");
            type = intOf(*body, "type");
        }
    }
    const auto *invoice = invoiceOf(id);
    if (!invoice)
        return refusal(404, "Fatura bulunamadı.");
    const std::string title = textOf(*invoice, "actName") + " " + textOf(*invoice, "docNo");
    // A missing or unreadable type becomes 0 and so ends in the default PDF, where an invoice
    // without a number yet is headed "TASLAK".
    switch (type) {
    case 30:
        return bytes(QByteArray::fromStdString("<html><body><h1>" + title + "</h1></body></html>"),
                     "text/html");
    case 10:
    case 50:
        return bytes(QByteArray::fromStdString("<Invoice><ID>" + textOf(*invoice, "docNo")
                                               + "</ID></Invoice>"),
                     "application/xml");
    default:
        return bytes(
            pdfOf(textOf(*invoice, "docNo").empty() ? "TASLAK" : textOf(*invoice, "docNo")),
            "application/pdf");
    }
}

// The link is composed from the id alone, so the lookup serves just to refuse an unknown invoice.
Reply SandboxInvoices::link(const Request &request) const
{
    const std::string id = queryValue(request, "InvoiceId").toStdString();
    if (!invoiceOf(id))
        return refusal(404, "Fatura bulunamadı.");
    return result({{"content", "https://sandbox.brantelone.test/belge/" + id}});
}

} // namespace brantel::sandbox
