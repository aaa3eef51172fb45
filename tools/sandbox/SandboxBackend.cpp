/*
 * Runs a local backend that answers the app's HTTP calls from sample data and from what the run
 * has changed. The constructor loads the data, builds the feature parts, links them to one another
 * and registers their routes through serve. A request to a closed route passes the check in
 * refused, its handler and a check of the answer's rows; then the dates are converted, a bare
 * write is enveloped and the call is logged. The first check traces the ids a request names
 * through the parts' collections to a company or period and compares these with what the signed-in
 * user has.
 */
#include "tools/sandbox/SandboxBackend.h"

#include "SandboxPaths.h"
#include "tools/sandbox/PortRelay.h"

#include <QDateTime>
#include <QUrl>

#include <boost/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <map>
#include <type_traits>
#include <variant>

namespace brantel::sandbox {

namespace {

using namespace replies;

// Names the flag that ends a route entry. For a route that has it, serve leaves out both the token
// and company check before the handler and the check of the answer after it.
constexpr bool open = true;

Reply pingAnswer()
{
    // One reading of the clock serves both members, so the local and the UTC time name the same
    // instant.
    const QDateTime now = QDateTime::currentDateTime();
    boost::json::object data;
    data["serverTime"] = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
    data["serverTimeUtc"]
        = now.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")).toStdString();
    return result(std::move(data));
}

// Whether the path is the template's, each "{name}" standing for one segment.
bool pathFits(const QString &path, const char *pattern)
{
    // The leading slash gives an empty first segment on both sides, which compares equal.
    // "/api/app/act/7/act" fits "/api/app/act/{id}/act", while "/api/app/act//act" does not,
    // because a parameter needs a segment that is not empty.
    const QStringList parts = path.split(u'/');
    const QStringList wanted = QString::fromLatin1(pattern).split(u'/');
    // A trailing slash adds an empty segment, so such a path has a different count and does not
    // fit.
    if (parts.size() != wanted.size())
        return false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = wanted.at(i);
        const bool parameter = part.startsWith(u'{') && part.endsWith(u'}');
        if (parameter ? parts.at(i).isEmpty() : parts.at(i) != part)
            return false;
    }
    return true;
}

// Whether the request is one of the app's writes that takes its answer only as an envelope.
bool takesEnvelope(const Request &request)
{
    if (request.method == u"GET")
        return false;
    // A write marked answersFile is passed over, which leaves the body of its answer as the
    // handler made it.
    for (const paths::Write &write : paths::writes) {
        if (!write.answersFile && request.method == QLatin1String(write.method)
            && pathFits(request.path, write.path))
            return true;
    }
    return false;
}

bool isEnvelope(const QByteArray &body)
{
    // Parsing with an error code keeps a body that is not JSON from throwing; it simply counts as
    // no envelope, and enveloped then decides what becomes of it.
    boost::system::error_code error;
    const boost::json::value value
        = boost::json::parse(std::string_view(body.constData(), size_t(body.size())), error);
    const auto *object = error ? nullptr : value.if_object();
    // One of the four members is enough: {"data": null} counts as an envelope, {"id": "x"} does
    // not.
    return object
        && (object->contains("status") || object->contains("data") || object->contains("items")
            || object->contains("totalCount"));
}

// Counted in serve and read through envelopedWrites. It belongs to the process and not to one
// backend, so two backends add to the same number.
std::atomic<int> envelopedCount {0};

} // namespace

int SandboxBackend::envelopedWrites()
{
    return envelopedCount.load();
}

// The success of a write with no envelope, put in one: the app takes no other answer to a write.
std::optional<Reply> SandboxBackend::enveloped(const Request &request, const Reply &reply)
{
    // No value means that the reply goes out unchanged: a refusal, a reply with a fault set, a
    // request that takesEnvelope does not list, or a body that has its envelope already.
    if (reply.status < 200 || reply.status > 299 || reply.fault != test::FakeBackend::Fault::None
        || !takesEnvelope(request) || isEnvelope(reply.body))
        return std::nullopt;
    boost::system::error_code error;
    // An empty body would be a parse error, so it is turned into null data first. The error is
    // left unset in that case, and the write still counts as a success.
    boost::json::value data = reply.body.trimmed().isEmpty()
        ? boost::json::value(nullptr)
        : boost::json::parse(std::string_view(reply.body.constData(), size_t(reply.body.size())),
                             error);
    if (error)
        return failure(500, "SandboxError", "The sandbox answered a write with no JSON.");
    Reply wrapped = result(std::move(data));
    // The handler's own status is put back over the one that result sets, so a 201 stays a 201.
    wrapped.status = reply.status;
    return wrapped;
}

// Members are constructed in the order in which the class declares them, whatever the order of
// this list. A part handed to another, as m_stock is to m_stockReceipts, therefore has to be
// declared before the part whose constructor uses it. An exception from the data or from a lookup
// in routes leaves the constructor, so a half-built backend cannot be used.
SandboxBackend::SandboxBackend(const QString &dataFolder, quint16 port, LogSink log)
    : m_data(SandboxData::load(dataFolder))
    , m_auth(m_data)
    , m_consent(m_data)
    , m_accounts(m_data, m_auth)
    , m_companyRecords(m_data)
    , m_home(m_data, m_auth)
    , m_acts(m_data)
    , m_stock(m_data)
    , m_stockReceipts(m_data, m_stock)
    , m_priceDefinitions(m_data, m_stock)
    , m_receipts(m_data)
    , m_banks(m_data)
    , m_stockMatch(m_data, m_stock)
    , m_turnoverReceipts(m_data)
    , m_invoices(m_data)
    , m_invoiceParts(m_data, m_invoices)
    , m_invoiceArchive(m_invoices)
    , m_despatches(m_data)
    , m_invoiceActions(m_invoices, m_invoiceItems)
    , m_invoiceEditor(m_data, m_invoices)
    , m_invoiceSchemas(m_data, m_invoices, m_acts)
    , m_invoiceNotes(m_data)
    , m_taxOffice(m_data)
    , m_marketplace(m_data)
    , m_log(std::move(log))
{
    // Registered first, so every route of the table wins over them.
    for (const char *method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        // The catch-alls are open, so an unknown path is answered by noRoute and not with a 401
        // about the token.
        serve({QString::fromLatin1(method), QStringLiteral("*"),
               [](const Request &) { return noRoute(); }, open});
    }
    for (const Route &route : routes())
        serve(route);
    // The records each feature keeps for the run; they win over stored answers.
    const auto serveAll = [this](const auto &routes) {
        for (const auto &route : routes)
            serve(route);
    };
    serveAll(m_companyRecords.routes());
    // The one route of a new company: every user lists the company she creates as her own,
    // with a period of this year and its number templates.
    serve({QStringLiteral("POST"), paths::CompanyApi::postCompany,
           signedIn([this](const Request &request, const QString &user) {
               // The pointer says where this answer holds the new company's id. The sign-up that
               // registers a user and a company together holds it one level deeper, at
               // "/data/company/id".
               return startCompany(m_accounts.createCompany(request, user, storedDetails(user)),
                                   "/data/id");
           })});
    serveAll(m_home.routes());
    serveAll(m_acts.routes());
    serveAll(m_stock.routes());
    serveAll(m_stockReceipts.routes());
    serveAll(m_priceDefinitions.routes());
    serveAll(m_receipts.routes());
    // These links are made after construction because some run both ways: m_receipts is given the
    // turnover receipts, and m_turnoverReceipts is given the cash accounts of m_receipts. Neither
    // could receive the other as a finished object in its constructor.
    m_receipts.useBooks(m_acts, m_invoices, m_invoiceEditor.bankAccounts());
    m_receipts.useTurnovers(m_turnoverReceipts.receiptData());
    m_turnoverReceipts.useBooks(m_acts, m_receipts.cashAccountData(),
                                m_invoiceEditor.bankAccounts());
    m_despatches.useStock(m_stock);
    m_priceDefinitions.useActs(m_acts);
    m_invoiceItems.useStock(m_stock);
    // The callbacks from here on capture `this` and reach other members through it. The parts that
    // hold them are members themselves, so they end with the backend, but the backend must stay at
    // its address.
    m_invoiceItems.keepDeliveryDetail
        = [this](const std::string &item, boost::json::object detail) {
              m_invoiceParts.keepDeliveryDetail(item, std::move(detail));
          };
    m_invoiceEditor.copyDeliveryDetail = [this](const std::string &from, const std::string &to) {
        m_invoiceParts.copyDeliveryDetail(from, to);
    };
    m_invoiceEditor.keepDespatchRefs
        = [this](const std::string &invoice, const boost::json::array &refs) {
              m_invoiceParts.keepDespatchRefs(invoice, refs);
          };
    m_invoiceEditor.workOut
        = [this](boost::json::object &invoice) { m_invoiceItems.workOut(invoice); };
    m_invoices.useActs(m_acts);
    // The scenarios depend on both sides: whether the act is invoiced electronically and whether
    // its company has an e-invoice registration. An act unknown to the run gives no value in
    // isEInvoiceUser and counts here as not electronic.
    m_acts.invoiceScenarios = [this](const boost::json::object &act) {
        return m_invoices.scenariosOf(
            act, m_acts.isEInvoiceUser(textOf(act, "id")).value_or(false),
            hasEInvoiceRegistration(QString::fromStdString(textOf(act, "companyId"))));
    };
    m_marketplace.useInvoices(m_invoices);
    m_stockMatch.useInvoices(m_invoices);
    // A company's name as its periods carry it, sample or of the run.
    m_invoiceArchive.companyName = [this](const std::string &id) {
        // A name saved in the run wins, then the first stored period, then the first period of a
        // company created in the run. An id that none of these knows gives an empty text.
        if (std::string saved = m_companyRecords.savedName(id); !saved.empty())
            return saved;
        const QString company = QString::fromStdString(id);
        const auto *stored
            = storedMember(QStringLiteral("company"), QStringLiteral("companyPeriods"), company);
        const auto *periods
            = stored && stored->is_object() ? stored->get_object().if_contains("data") : nullptr;
        // Keeps the run's periods alive while `list` points into them; a temporary would be gone
        // before the name is read.
        std::optional<boost::json::array> ofRun;
        if (!periods || !periods->is_array())
            ofRun = m_accounts.periodsOf(company);
        const boost::json::array *list = periods && periods->is_array() ? &periods->get_array()
            : ofRun                                                     ? &*ofRun
                                                                        : nullptr;
        return list && !list->empty() && list->front().is_object()
            ? textOf(list->front().get_object(), "companyName")
            : std::string();
    };
    // The banks, both kinds of receipts and booksTotals turn to the invoice editor for the bank
    // accounts, so a change of where these are kept concerns them together.
    m_banks.serveAccounts(m_invoiceEditor.bankAccounts());
    serveAll(m_banks.routes());
    serveAll(m_turnoverReceipts.routes());
    serveAll(m_invoices.routes());
    serveAll(m_stockMatch.routes());
    serveAll(m_invoiceParts.routes());
    serveAll(m_invoiceArchive.routes());
    serveAll(m_invoiceSchemas.routes());
    serveAll(m_invoiceNotes.routes());
    serveAll(m_despatches.routes());
    serveAll(m_invoiceEditor.routes());
    serveAll(m_invoiceItems.routes());
    serveAll(m_invoiceActions.routes());
    serveAll(m_taxOffice.routes());
    serveAll(m_marketplace.routes());
    // With port 0 the app calls the backend's own port. Another value puts a PortRelay in front of
    // it, built last, when the routes are registered.
    if (port != 0)
        m_relay = std::make_unique<PortRelay>(port, m_backend.port());
}

// Defined here, where PortRelay is a complete type, because a unique_ptr needs the full type to
// delete what it owns.
SandboxBackend::~SandboxBackend() = default;

quint16 SandboxBackend::port() const
{
    // publicLink builds its addresses from this value as well, so links lead through the relay
    // whenever there is one.
    return m_relay ? m_relay->port() : m_backend.port();
}

// The endpoints the app calls. A new page adds its endpoints here and its
// sample answers to the data file of their family.
std::vector<Route> SandboxBackend::routes()
{
    const QString definitions = paths::DefinitionsApi::base;
    const QString registration = paths::UserRegistrationApi::base;
    return {
        // Open: what the app reads before anyone is signed in, the sign-up's lists among them.
        {"GET", definitions + "/ping", [](const Request &) { return pingAnswer(); }, open},
        {"GET", paths::DefinitionsApi::getAppVersion, stored("app", "appVersion"), open},
        {"GET", paths::DefinitionsApi::getCountries, stored("definitions", "countries"), open},
        {"GET", paths::DefinitionsApi::getCountryDetails,
         storedById("definitions", "countryDetails"), open},
        {"GET", paths::DefinitionsApi::getCurrencies, stored("definitions", "currencies"), open},
        {"GET", paths::DefinitionsApi::getCurrencyRates, stored("definitions", "currencyRates")},
        {"GET", paths::DefinitionsApi::getVatRates, stored("definitions", "vatRates")},
        {"GET", paths::DefinitionsApi::getWithholdingLimitAmount,
         stored("definitions", "withholdingLimitAmount")},
        {"GET", paths::DefinitionsApi::getPackagingTypeCodes,
         stored("definitions", "packagingTypeCodes")},
        {"GET", paths::DefinitionsApi::getTransportModeCodes,
         stored("definitions", "transportModeCodes")},
        {"GET", paths::DefinitionsApi::getMeasurementUnits,
         stored("definitions", "measurementUnits")},
        {"GET", paths::DefinitionsApi::getInvoiceDeliveryTerms,
         stored("definitions", "invoiceDeliveryTerms")},
        {"GET", paths::UserProfileApi::getMyCompanies,
         [this, stored = storedByUser("company", "myCompanies")](const Request &request) {
             // A user of the data files has her stored companies, a user of this run none; the
             // companies she created in the run follow.
             const std::optional<QString> user = m_auth.userOf(request);
             // The stored handler answers a request without a user by 401. Below, it also answers
             // for a user whose stored entry holds no list, so such an entry goes out as it
             // stands.
             if (!user)
                 return stored(request);
             boost::json::array companies;
             if (const auto *listed = storedMember("company", "myCompanies", user->toLower())) {
                 const auto *data
                     = listed->is_object() ? listed->get_object().if_contains("data") : nullptr;
                 if (!data || !data->is_array())
                     return stored(request);
                 companies = data->get_array();
             }
             for (auto &company : m_accounts.companiesOf(*user))
                 companies.push_back(std::move(company));
             // Runs over the joined list, so edits saved in the run show on stored companies and
             // on those created in the run alike.
             for (auto &company : companies)
                 if (company.is_object())
                     m_companyRecords.showSaved(company.as_object());
             return result(std::move(companies));
         }},
        // Before the company routes below, which win over it for their paths.
        {"GET", paths::CompanyApi::getCompanyById,
         signedIn([this](const Request &request, const QString &user) {
             return companyById(request, user);
         })},
        {"GET", paths::CompanyApi::getCompanyPeriods,
         [this](const Request &request) {
             // Section -1 is the last segment of the path, here the company's id.
             const QString id = request.path.section(u'/', -1);
             boost::json::array periods;
             if (const auto *stored = storedMember("company", "companyPeriods", id)) {
                 const auto *data
                     = stored->is_object() ? stored->get_object().if_contains("data") : nullptr;
                 // A stored entry without a list of periods cannot take the saved names, so it is
                 // answered unchanged.
                 if (!data || !data->is_array())
                     return jsonReply(*stored);
                 periods = data->get_array();
             } else if (auto ofRun = m_accounts.periodsOf(id)) {
                 periods = std::move(*ofRun);
             } else {
                 return failure(404, "NotFound", "No such record in the sandbox.");
             }
             // Stored periods and those of the run meet here, so a company renamed in the run
             // shows its new name in both. The change is made on the copy in `periods`, which
             // leaves the data files' entry as it was read.
             m_companyRecords.showSavedInPeriods(periods);
             return result(std::move(periods));
         }},
        {"POST", paths::CompanyApi::getCompanyBalance,
         signedIn(
             [this](const Request &request, const QString &) { return companyBalance(request); })},
        // A company registered in this run has applied for nothing yet.
        {"GET", paths::InvoiceSvcProviderRegistrationTranApi::getCurrentStatus,
         storedById("company", "registrationStatus",
                    [this](const QString &id) -> std::optional<boost::json::value> {
                        // No value sends storedById on to its 404; a value becomes the data of a
                        // successful answer.
                        if (!m_accounts.hasCompany(id))
                            return std::nullopt;
                        return boost::json::object {{"status", 0}};
                    })},
        {"GET", paths::DespatchSvcRegistrationRequestApi::getRegistrationRequest,
         storedById("company", "despatchRequests",
                    [this](const QString &id) -> std::optional<boost::json::value> {
                        if (!m_accounts.hasCompany(id))
                            return std::nullopt;
                        // A JSON null is a value to storedById: the answer is a success whose data
                        // is null, where std::nullopt would end in a 404.
                        return boost::json::value(nullptr);
                    })},
        {"POST", paths::DespatchSvcRegistrationRequestApi::createRegistrationRequest,
         signedIn([](const Request &request, const QString &) {
             // The id is derived from the company's: a path ending in "/c1" gives "dsp-c1".
             // Nothing is stored, so asking again gives the same id.
             return result({{"id", "dsp-" + request.path.section(u'/', -1).toStdString()}});
         })},
        {"GET", paths::InvoiceSvcProviderApi::getCompanyRegistrations,
         storedById("company", "providerRegistrations",
                    [this](const QString &id) -> std::optional<boost::json::value> {
                        // A new company is registered with no provider yet.
                        if (!m_accounts.hasCompany(id))
                            return std::nullopt;
                        return boost::json::array();
                    })},
        {"GET", paths::CompanyInvoiceTemplateApi::getValidTemplatesForAct,
         [this](const Request &request) {
             return m_companyRecords.templatesForAct(request, m_acts);
         }},
        // The e-invoice registration request.
        {"POST", paths::InvoiceSvcProviderRegistrationTranApi::sendRegistrationRequest,
         stored("company_pages", "accepted")},
        {"POST", paths::PublicLinkApi::createPublicLink,
         [this](const Request &request) { return publicLink(request); }},
        {"GET", "/public/*", [](const Request &request) { return publicPage(request); }, open},
        {"GET", "/live-chat", [](const Request &request) { return liveChatPage(request); }, open},
        {"POST", "/connect/token",
         [this](const Request &request) { return m_auth.answer(request); }, open},
        {"GET", paths::UserProfileApi::getUserDetails,
         [this, stored = storedByUser("account", "userDetails")](const Request &request) {
             // Registered and edited users answer with their details of this run.
             const std::optional<QString> user = m_auth.userOf(request);
             const auto edited = user ? m_accounts.detailsOf(*user) : std::nullopt;
             if (!edited)
                 return stored(request);
             return result(*edited);
         }},
        {"POST", paths::UserProfileApi::changeUserDetails,
         signedIn([this](const Request &request, const QString &user) {
             // storedDetails gives null for a user who has no entry in the data files, such as one
             // registered in this run.
             return m_accounts.changeUserDetails(request, user, storedDetails(user));
         })},
        {"POST", paths::UserProfileApi::changePassword,
         signedIn([this](const Request &request, const QString &user) {
             return m_accounts.changePassword(request, user);
         })},
        {"POST", paths::UserProfileApi::setUserIsPassive,
         signedIn([this](const Request &request, const QString &user) {
             return m_accounts.setUserIsPassive(request, user);
         })},
        // The consent service, on its own base path, checks its own app key and tokens.
        {"POST", "/consent/getToken",
         [this](const Request &request) { return m_consent.getToken(request); }, open},
        {"POST", "/consent/getApp",
         [this](const Request &request) { return m_consent.getApp(request); }, open},
        {"POST", "/consent/checkUserConsent",
         [this](const Request &request) { return m_consent.checkUserConsent(request); }, open},
        {"POST", "/consent/setUserConsent",
         [this](const Request &request) { return m_consent.setUserConsent(request); }, open},
        {"POST", paths::UserProfileApi::sendResetPasswordToken,
         [this](const Request &request) { return m_accounts.sendResetCode(request); }, open},
        {"POST", paths::UserProfileApi::resetPassword,
         [this](const Request &request) { return m_accounts.resetPassword(request); }, open},
        {"POST", paths::UserRegistrationApi::resendEmailConfirmation,
         [this](const Request &request) { return m_accounts.resendConfirmation(request); }, open},
        {"POST", paths::UserRegistrationApi::registerUser,
         [this](const Request &request) { return m_accounts.registerUser(request); }, open},
        {"POST", paths::UserRegistrationApi::registerUserAndCompany,
         [this](const Request &request) {
             return startCompany(m_accounts.registerUserAndCompany(request), "/data/company/id");
         },
         open},
    };
}

// A company the answer says was registered in the run starts with its invoice templates, a
// lira cash account and its owner among its users.
SandboxBackend::Reply SandboxBackend::startCompany(Reply registered, const char *idPointer)
{
    // Anything but a 200 is passed on untouched, so a refused registration leaves no templates,
    // cash account or users behind.
    if (registered.status != 200)
        return registered;
    boost::system::error_code error;
    const boost::json::value answer = boost::json::parse(registered.body.toStdString(), error);
    // An answer without the pointer's member sets `error` and gives null. The registration is then
    // answered as it is, with nothing set up for it.
    const auto *id = error ? nullptr : answer.find_pointer(idPointer, error);
    if (id && id->is_string()) {
        const std::string companyId(id->as_string());
        m_companyRecords.addDefaultTemplates(companyId);
        m_receipts.addDefaultCashAccount(companyId);
        m_companyRecords.addUsers(companyId, m_accounts.usersOf(QString::fromStdString(companyId)));
    }
    return registered;
}

// The stored answer as it is; a missing one fails at start, not at the first call.
SandboxBackend::Handler SandboxBackend::stored(const QString &family, const QString &key) const
{
    // The result is dropped on purpose: the lookup runs here for its failure alone. The handler
    // repeats it on each call by the captured names.
    m_data.at(family, key);
    return [this, family, key](const Request &) { return jsonReply(m_data.at(family, key)); };
}

// One member of a stored object, named by the last segment of the path; for an id the data
// files do not know, the list that `ofThisRun` gives, if any.
SandboxBackend::Handler SandboxBackend::storedById(const QString &family, const QString &key,
                                                   RunList ofThisRun) const
{
    // The shape is checked while the routes are built, so an entry of the wrong kind stops the
    // start and the handler can tell an unknown id from unusable data.
    if (!m_data.at(family, key).is_object())
        throw SandboxDataError("\"" + key.toStdString() + "\" of " + family.toStdString()
                               + ".json is not an object keyed by id");
    return [this, family, key, ofThisRun = std::move(ofThisRun)](const Request &request) {
        const QString id = request.path.section(u'/', -1);
        if (const auto *found = storedMember(family, key, id))
            return jsonReply(*found);
        // Calling an empty std::function throws, so `ofThisRun` is tested first. Its value is put
        // into an envelope by result, whereas a stored entry already is a whole answer and goes
        // out through jsonReply.
        if (const auto list = ofThisRun ? ofThisRun(id) : std::nullopt)
            return result(*list);
        return failure(404, "NotFound", "No such record in the sandbox.");
    };
}

// An endpoint of the signed-in user: a request without a token of this run is refused.
SandboxBackend::Handler
SandboxBackend::signedIn(std::function<Reply(const Request &, const QString &)> handler) const
{
    // serve has already refused a closed route without a token; the lookup is repeated here
    // because the handler needs the user's name. An open route wrapped in this would still ask for
    // the token.
    return [this, handler = std::move(handler)](const Request &request) {
        const std::optional<QString> user = m_auth.userOf(request);
        if (!user)
            return failure(401, "Unauthorized", "The request carries no token of this run.");
        return handler(request, *user);
    };
}

const boost::json::value *SandboxBackend::storedMember(const QString &family, const QString &key,
                                                       const QString &member) const
{
    const auto &stored = m_data.at(family, key);
    // Null stands for an unknown member and for an entry that is no object. The pointer leads into
    // m_data, so callers must not keep it beyond the backend or change what it shows.
    return stored.is_object() ? stored.get_object().if_contains(member.toStdString()) : nullptr;
}

// An e-invoice provider registration of the company with its e-invoice activation, as the
// sample registrations say; a company of the run has applied for none.
bool SandboxBackend::hasEInvoiceRegistration(const QString &companyId) const
{
    // InvoiceSvcProviderActivationTypes: 10 e-invoice.
    constexpr std::int64_t eInvoice = 10;
    // Walks from the company's entry to its registrations and on to their activations. A level
    // that is absent or has another shape counts as no registration, so the answer is false and
    // not an error.
    const auto *stored = storedMember(QStringLiteral("company"),
                                      QStringLiteral("providerRegistrations"), companyId);
    const auto *registrations
        = stored && stored->is_object() ? stored->get_object().if_contains("data") : nullptr;
    if (!registrations || !registrations->is_array())
        return false;
    // One activation of type 10 in one registration is enough. An activation without a type reads
    // as 0 and does not match.
    for (const auto &registration : registrations->get_array()) {
        const auto *activations = registration.is_object()
            ? registration.get_object().if_contains("activations")
            : nullptr;
        if (activations && activations->is_array())
            for (const auto &activation : activations->get_array())
                if (activation.is_object() && intOf(activation.get_object(), "type", 0) == eInvoice)
                    return true;
    }
    return false;
}

const boost::json::value *SandboxBackend::storedDetails(const QString &user) const
{
    // The stored keys are in lower case, while a token carries the account's own spelling; without
    // the conversion a user stored as "Ada" would not find the entry "ada".
    return storedMember(QStringLiteral("account"), QStringLiteral("userDetails"), user.toLower());
}

// The stored answer of the user whose token the request carries, keyed by the
// user's lower-cased name.
SandboxBackend::Handler SandboxBackend::storedByUser(const QString &family,
                                                     const QString &key) const
{
    if (!m_data.at(family, key).is_object())
        throw SandboxDataError("\"" + key.toStdString() + "\" of " + family.toStdString()
                               + ".json is not an object keyed by user");
    return [this, family, key](const Request &request) {
        const std::optional<QString> user = m_auth.userOf(request);
        if (!user)
            return failure(401, "Unauthorized", "The request carries no token of this run.");
        // Looked up in lower case like storedDetails, so the spelling of the account does not
        // matter. A user of the run without an entry gets the 404, which is why routes wraps this
        // handler where run data may exist.
        const auto *found = storedMember(family, key, user->toLower());
        if (!found)
            return failure(404, "NotFound", "The sandbox has nothing of this user.");
        return jsonReply(*found);
    };
}

// One of the user's companies, by the id before "/by-id", as it was last saved.
Reply SandboxBackend::companyById(const Request &request, const QString &user) const
{
    // The company is taken by value, so the saved fields go onto a copy and the sample data stays
    // as it was read.
    const auto savedCompany = [this](boost::json::object company) {
        m_companyRecords.showSaved(company);
        return result(std::move(company));
    };
    if (!request.path.endsWith(QStringLiteral("/by-id")))
        return noRoute();
    // Section -2 to -2 is the last segment but one: a path ending in "/c1/by-id" gives "c1".
    const std::string id = request.path.section(u'/', -2, -2).toStdString();
    const auto &byUser = m_data.at(QStringLiteral("company"), QStringLiteral("myCompanies"));
    const auto *list = byUser.is_object()
        ? byUser.get_object().if_contains(user.toLower().toStdString())
        : nullptr;
    const auto *companies
        = list && list->is_object() ? list->get_object().if_contains("data") : nullptr;
    // The search stays within the lists of this user, stored ones first and then those created in
    // the run. A company of somebody else is therefore answered like an unknown one.
    if (companies && companies->is_array()) {
        for (const auto &company : companies->get_array()) {
            const auto *companyId
                = company.is_object() ? company.get_object().if_contains("id") : nullptr;
            if (companyId && companyId->is_string() && companyId->get_string() == id)
                return savedCompany(company.get_object());
        }
    }
    for (const auto &company : m_accounts.companiesOf(user)) {
        const auto *companyId
            = company.is_object() ? company.get_object().if_contains("id") : nullptr;
        if (companyId && companyId->is_string() && companyId->get_string() == id)
            return savedCompany(company.get_object());
    }
    return failure(404, "NotFound", "No such company in the sandbox.");
}

// The balance of the period the filter names: the stored figures of a sample one, the books'
// sums of every one.
Reply SandboxBackend::companyBalance(const Request &request) const
{
    boost::system::error_code error;
    const auto body = boost::json::parse(request.body.toStdString(), error);
    const auto *fields = body.if_object();
    const auto *period = fields ? fields->if_contains("companyPeriodId") : nullptr;
    // A failed parse leaves a null value, which has no fields, so looking for the period above is
    // harmless even before `error` is tested.
    if (error || !period || !period->is_string())
        return failure(400, "Validation", "A balance filter needs a period id.");
    const auto &balances = m_data.at(QStringLiteral("company"), QStringLiteral("companyBalances"));
    const auto *found
        = balances.is_object() ? balances.get_object().if_contains(period->get_string()) : nullptr;
    // The stored entry supplies the members that booksTotals does not set, the period's id among
    // them, which booksTotals reads to choose the records. The sums themselves are replaced.
    if (found)
        return result(booksTotals(found->at("data").as_object(), fields->if_contains("startDate"),
                                  fields->if_contains("endDate")));
    // A period of a company registered in this run: what its books hold, as for a sample one.
    const QString periodId = QString::fromStdString(std::string(period->get_string()));
    // A period id of the run has the company's id after its second dash, and later dashes belong
    // to that id: "a-b-c-d" gives "c-d".
    const QString companyId = periodId.section(u'-', 2);
    const auto periods = m_accounts.periodsOf(companyId);
    // Knowing the company is not enough: the whole id has to equal that of the company's first
    // period, so a made-up year before a real company id gets a 404.
    if (!periods || periods->empty() || periods->at(0).at("id") != period->get_string())
        return failure(404, "NotFound", "No balance of this period in the sandbox.");
    return result(booksTotals({{"companyPeriodId", period->get_string()},
                               {"companyPeriodName", periods->at(0).at("name")},
                               {"currencyId", 949},
                               {"currencyCode", "TRY"}},
                              fields->if_contains("startDate"), fields->if_contains("endDate")));
}

// The company's figures in lira as sums of the books: what the acts owe and are owed, the cash
// and bank balances, and the invoices of each direction issued between the filter's days.
boost::json::object SandboxBackend::booksTotals(boost::json::object totals,
                                                const boost::json::value *start,
                                                const boost::json::value *end) const
{
    constexpr std::int64_t lira = 949;
    // Every figure is in the company's lira, as the answer's one currency says: a foreign
    // balance at the day's selling rate, an invoice at its own rate, as the invoice list sums.
    std::map<std::int64_t, double> rates {{lira, 1.0}};
    // The map starts with lira at 1.0, so lira amounts convert even if the list has no entry for
    // them. An entry for lira in the list would replace that value.
    if (const auto *list = m_data.at(QStringLiteral("definitions"), QStringLiteral("currencyRates"))
                               .as_object()
                               .if_contains("data");
        list && list->is_array())
        for (const auto &entry : list->as_array())
            rates[intOf(entry.as_object(), "currencyId")]
                = numberOf(entry.as_object(), "forexSelling");
    // A record without a currency counts as lira. An amount of 10 at a rate of 32.5 gives 325; a
    // currency without a rate is multiplied by 0 and so adds nothing to the sums.
    const auto inLira = [&rates](const boost::json::object &record, const char *amountKey) {
        const auto rate = rates.find(intOf(record, "currencyId", lira));
        return money(numberOf(record, amountKey) * (rate != rates.end() ? rate->second : 0.0));
    };
    const std::string period = textOf(totals, "companyPeriodId");
    double receivable = 0;
    double payable = 0;
    for (const auto &entry : m_acts.balanceData()) {
        const auto &balance = entry.as_object();
        if (textOf(balance, "companyPeriodId") != period)
            continue;
        // The two sides are kept apart and not netted: balances of 300 and -120 give 300
        // receivable and 120 payable. The absolute value makes both figures positive.
        const double rem = inLira(balance, "rem");
        (rem >= 0 ? receivable : payable) += std::abs(rem);
    }
    // Accounts and invoices name a company while the totals name a period, so isPeriodOf has to
    // relate the two.
    const auto ofCompany
        = [&period](const std::string &companyId) { return isPeriodOf(period, companyId); };
    const auto sumOf = [&ofCompany, &inLira](const boost::json::array &accounts) {
        double sum = 0;
        for (const auto &entry : accounts) {
            const auto &account = entry.as_object();
            // A disabled account is left out of the sums whatever its balance, for cash and bank
            // alike.
            if (!flagOf(account, "disabled") && ofCompany(textOf(account, "companyId")))
                sum += inLira(account, "rem");
        }
        return sum;
    };
    const double cash = sumOf(m_receipts.cashAccountData());
    const double bank = sumOf(m_invoiceEditor.bankAccounts());
    // An absent value, one that is no text and one that cannot be read give an invalid time. For
    // the filter's days this leaves that side of the range open.
    const auto at = [](const boost::json::value *value) {
        return value && value->is_string() ? QDateTime::fromString(
                   QString::fromUtf8(value->as_string().c_str()), Qt::ISODateWithMs)
                                           : QDateTime();
    };
    const QDateTime from = at(start);
    const QDateTime to = at(end);
    double incoming = 0;
    double outgoing = 0;
    for (const auto &entry : m_invoices.invoiceData()) {
        const auto &invoice = entry.as_object();
        const QDateTime issued = at(invoice.if_contains("issueDate"));
        // Drafts, rejected, discarded and cancelled invoices are no turnover.
        const std::int64_t status = intOf(invoice, "status");
        // Both bounds are inclusive: an invoice issued exactly at the start or the end counts.
        if (status == 10 || status == 50 || status == 80 || status == -100
            || !ofCompany(m_invoices.companyOf(invoice)) || (from.isValid() && issued < from)
            || (to.isValid() && issued > to))
            continue;
        (intOf(invoice, "direction") == 10 ? incoming : outgoing)
            += SandboxInvoices::liraTotal(invoice);
    }
    // Sums of kuruş amounts, held in kuruş again.
    totals["actDebit"] = money(receivable);
    totals["actCredit"] = money(payable);
    // Cash and bank are told one by one and as their sum, so 100.10 and 200.20 also give an
    // accountRem of 300.30.
    totals["cashAccountRem"] = money(cash);
    totals["bankAccountRem"] = money(bank);
    totals["accountRem"] = money(cash + bank);
    totals["filteredIncomingInvoicesTotal"] = money(incoming);
    totals["filteredOutgoingInvoicesTotal"] = money(outgoing);
    return totals;
}

// The stored addresses of the company before "/addresses", of the type asked for.
// A new link for each request, pointing at a page of the sandbox itself.
Reply SandboxBackend::publicLink(const Request &request) const
{
    if (!m_auth.userOf(request))
        return failure(401, "Unauthorized", "The request carries no token of this run.");
    boost::system::error_code error;
    const auto body = boost::json::parse(request.body.toStdString(), error);
    const auto *fields = body.if_object();
    const auto *reference = fields ? fields->if_contains("referenceId") : nullptr;
    const auto *type = fields ? fields->if_contains("type") : nullptr;
    // The type has to be a whole number in the JSON; "3" in quotes is refused.
    if (error || !reference || !reference->is_string() || !type || !type->is_int64())
        return failure(400, "Validation", "A public link needs a type and a reference id.");
    // Makes "type/id" with the id encoded, so type 3 and id "a/b" give "3/a%2Fb" and a slash in
    // the id adds no segment. The id is put in last because its percent signs could otherwise be
    // taken for placeholders.
    const QString document
        = QStringLiteral("%1/%2")
              .arg(type->as_int64())
              .arg(QString::fromUtf8(QUrl::toPercentEncoding(
                  QString::fromStdString(std::string(reference->get_string())))));
    const QString origin = QStringLiteral("http://127.0.0.1:%1/public/").arg(port());
    // Starting from a copy of the request's fields sends them back beside the two links.
    boost::json::object link = *fields;
    link["viewerLink"] = (origin + "view/" + document).toStdString();
    link["htmlLink"] = (origin + "html/" + document).toStdString();
    return result(std::move(link));
}

// What a public link shows in the browser: a plain page naming the document.
Reply SandboxBackend::publicPage(const Request &request)
{
    Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    // Section 3 drops the empty segment before the first slash, "public" and the kind of view:
    // "/public/view/3/x" gives "3/x". Decoding comes before escaping, because a "%3C" escaped
    // first would be decoded into a bare "<" afterwards.
    const QString document
        = QUrl::fromPercentEncoding(request.path.section(u'/', 3).toUtf8()).toHtmlEscaped();
    reply.body = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                "<title>BrantelOne</title></head><body><h1>BrantelOne</h1>"
                                "<p>Sandbox document %1</p></body></html>")
                     .arg(document)
                     .toUtf8();
    return reply;
}

// The support page's outside live chat: a plain page greeting the visitor it was given.
Reply SandboxBackend::liveChatPage(const Request &request)
{
    Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    // A parameter the query lacks gives an empty text, so the page is served without a name or an
    // e-mail as well.
    const auto item = [&](const char *key) {
        return request.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded)
            .toHtmlEscaped();
    };
    // Both texts are handed to one arg call, which fills the placeholders in a single pass; with
    // two calls a "%2" inside the name would be replaced by the e-mail.
    reply.body = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                "<title>Canlı Destek</title></head>"
                                "<body style=\"font-family:sans-serif\"><h2>Canlı Destek</h2>"
                                "<p>Sandbox sohbeti</p><p id=\"visitor\">%1</p>"
                                "<p id=\"email\">%2</p><p>Merhaba, size nasıl yardımcı "
                                "olabiliriz?</p></body></html>")
                     .arg(item("name"), item("email"))
                     .toUtf8();
    return reply;
}

namespace {

// The users' dates leave as the hosted service answers them, whatever form a part keeps.
void answerInServiceForm(Reply &reply)
{
    // Pages and files pass unchanged, as does a body that does not parse. Other bodies are parsed
    // and written anew, so their spacing may differ from what the handler produced while their
    // content apart from the dates does not.
    if (!reply.contentType.startsWith("application/json") || reply.body.isEmpty())
        return;
    boost::system::error_code error;
    boost::json::value body = boost::json::parse(reply.body.toStdString(), error);
    if (error)
        return;
    answerWallClockDates(body);
    reply.body = QByteArray::fromStdString(boost::json::serialize(body));
}

// The app's call the request is, by method and the most literal segments of its path; none
// when the app has no such call.
const paths::Call *callOf(const Request &request)
{
    const paths::Call *best = nullptr;
    qsizetype bestLiterals = -1;
    for (const paths::Call &call : paths::calls) {
        if (request.method != QLatin1String(call.method) || !pathFits(request.path, call.path))
            continue;
        // Slashes less opening braces count the literal segments: "/api/app/act/{id}/act" has five
        // slashes and one parameter, so 4, and beats "/api/app/act/{id}/{key}" with 3 for a
        // request that fits both.
        const qsizetype literals = QString::fromLatin1(call.path).count(u'/')
            - QString::fromLatin1(call.path).count(u'{');
        // The comparison is strict, so of two calls with equally many literal segments the one
        // listed first stays. Starting at -1 lets a path of parameters alone be chosen too.
        if (literals > bestLiterals) {
            best = &call;
            bestLiterals = literals;
        }
    }
    return best;
}

// The calls whose "{id}" of the path, or "id" of the body, is a company's own.
bool idIsCompany(const paths::Call &call)
{
    // The names have to match those of the call table. A further call whose id is a company's
    // belongs in this list, or namedBy treats that id as a record's and looks for it in the
    // collections.
    for (const char *name :
         {"CompanyApi.getCompanyById", "CompanyAddressApi.getAddresses", "CompanyApi.putCompany"})
        if (qstrcmp(call.name, name) == 0)
            return true;
    return false;
}

// A record named by a request. One its path names must exist: a kind the owner lookup does
// not walk is refused rather than passed.
struct NamedRecord
{
    std::string id;
    bool mustExist = false;
};

// Companies and periods are compared directly with the user's reach; records first have to be
// traced to an owner by ownerOf.
struct Named
{
    std::vector<std::string> companies;
    std::vector<std::string> periods;
    std::vector<NamedRecord> records;
};

// The parameters of a path that name a record of a kind the sandbox keeps; a notification is
// a user's own.
bool namesKeptKind(const QString &name)
{
    // The names arrive in lower case and, for a list of ids, without the plural "s", so
    // "invoiceIds" is compared as "invoiceid".
    return name == u"id" || name == u"invoiceid" || name == u"stockid";
}

// Every id a request names, as a company, a period or a record: each parameter of its path,
// each member of its query, and each member of its body at any depth, lists of ids among
// them.
Named namedBy(const Request &request)
{
    Named named;
    // "Id" ends a name that names a record; "IsPaid" does not.
    const auto add = [&named](const QString &given, const std::string &value, bool mustExist) {
        const QString name = given.toLower();
        // An id made of zeros and dashes names no record: taking both out of "0000-0000" leaves
        // nothing, and it is skipped like an empty one.
        if (value.empty() || QString::fromStdString(value).remove(u'0').remove(u'-').isEmpty())
            return;
        // The company and period names are tested before the general "Id" ending, which
        // "companyId" would satisfy too and which would make it a record to look up. Names ending
        // in "uuid" or "ettn" are dropped and not treated as ids of records.
        if (name == u"companyid" || name == u"companyids" || name == u"setcompanyid")
            named.companies.push_back(value);
        else if (name == u"companyperiodid" || name == u"companyperiodids" || name == u"periodid")
            named.periods.push_back(value);
        else if (name.endsWith(u"uuid") || name.endsWith(u"ettn"))
            return;
        else if (name == u"id" || name == u"ids" || given.endsWith(u"Id") || given.endsWith(u"ID")
                 || given.endsWith(u"Ids"))
            named.records.push_back(
                {value,
                 mustExist && namesKeptKind(name.endsWith(u"ids") ? name.chopped(1) : name)});
    };
    const paths::Call *call = callOf(request);
    const bool company = call && idIsCompany(*call);
    // A path outside the app's calls has no known parameters, so just its query and body are read.
    if (call) {
        // callOf has already fitted the path to the template, so both lists have the same length
        // and reading `parts` at the same index stays in range.
        const QStringList parts = request.path.split(u'/');
        const QStringList wanted = QString::fromLatin1(call->path).split(u'/');
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            if (!wanted.at(i).startsWith(u'{'))
                continue;
            // Takes the braces off: "{id}" has four characters, and the two from position 1 are
            // "id".
            const QString key = wanted.at(i).mid(1, wanted.at(i).size() - 2);
            const std::string value = QUrl::fromPercentEncoding(parts.at(i).toUtf8()).toStdString();
            add(key == u"id" && company ? QStringLiteral("companyId") : key, value, true);
        }
    }
    // An id of the query or the body is only checked when it is a record's: a new record's
    // own id, or a definition's, is not yet, or never, one.
    for (const auto &[key, value] : request.query.queryItems(QUrl::FullyDecoded))
        add(key, value.toStdString(), false);
    // A std::function because the lambda calls itself by name, which a plain `auto` lambda cannot
    // do without being passed along.
    const std::function<void(const boost::json::value &, const QString &, int)> walk =
        [&](const boost::json::value &value, const QString &key, int depth) {
            if (depth > 16)
                return;
            if (value.is_string()) {
                // Depth 1 is a direct member of the body. For putCompany the "id" of {"id": "c1"}
                // is thus a company's, while an "id" inside a nested object is still taken as a
                // record's.
                const bool own = depth == 1 && key.compare(u"id", Qt::CaseInsensitive) == 0;
                add(own && company ? QStringLiteral("companyId") : key,
                    std::string(value.get_string()), false);
            } else if (const auto *list = value.if_array()) {
                // Entries keep the name of their list, so {"actIds": ["a", "b"]} adds both ids as
                // if each stood under "actIds".
                for (const auto &entry : *list)
                    walk(entry, key, depth + 1);
            } else if (const auto *members = value.if_object()) {
                for (const auto &[name, member] : *members)
                    walk(member, QString::fromUtf8(name.data(), qsizetype(name.size())), depth + 1);
            }
        };
    boost::system::error_code error;
    // An empty body becomes a null value without an error, and walking it adds nothing. A body
    // that does not parse is skipped here and left to the handler.
    const boost::json::value body = request.body.trimmed().isEmpty()
        ? boost::json::value()
        : boost::json::parse(
            std::string_view(request.body.constData(), size_t(request.body.size())), error);
    if (!error)
        // A body that is a list is a list of ids.
        walk(body, body.is_array() ? QStringLiteral("ids") : QString(), 0);
    return named;
}

// The company, period or record a record is of: the company or period it names, else the key
// it is kept under, else the record it belongs to.
struct Found
{
    std::string company;
    std::string period;
    std::string parent;

    // An empty Found still says that the record exists; that no such record was found is told by
    // an empty optional.
    bool empty() const { return company.empty() && period.empty() && parent.empty(); }
};

Found ownerFields(const boost::json::object &record, const Found &kept)
{
    // What the record says of itself goes first, then the owner inherited from around it, then the
    // record it points to. A line with "invoiceId" v1 inside a record of company c1 is of c1;
    // standing alone, its parent is v1.
    Found own {textOf(record, "companyId"), textOf(record, "companyPeriodId"), {}};
    if (!own.empty())
        return own;
    if (!kept.empty())
        return kept;
    // The order decides when a record names several parents: one with both an "invoiceId" and an
    // "actId" is traced through the invoice.
    for (const char *key : {"stockReceiptId", "invoiceId", "despatchId", "invoiceItemId",
                            "despatchItemId", "actId", "stockId", "companyMarketplaceId",
                            "marketplaceOrderId", "cashAccountId", "bankAccountId", "bankId"})
        if (std::string parent = textOf(record, key); !parent.empty())
            return {{}, {}, std::move(parent)};
    return {};
}

// Declared ahead because findIn, findInArray and findInObject call one another. They pass `depth`
// along, and findIn ends the descent by it.
std::optional<Found> findIn(const boost::json::value &value, const std::string &id,
                            const Found &kept, bool inRecord, int depth);
std::optional<Found> findInArray(const boost::json::array &list, const std::string &id,
                                 const Found &kept, bool inRecord, int depth);

std::optional<Found> findInObject(const boost::json::object &object, const std::string &id,
                                  const Found &kept, bool inRecord, int depth)
{
    const std::string own = textOf(object, "id");
    // An object without an id is a mere container and hands on the owner it was given.
    const Found owner = own.empty() ? kept : ownerFields(object, kept);
    if (!own.empty() && own == id)
        return owner;
    for (const auto &[key, member] : object) {
        // Plain members cannot hold a record, so just objects and lists are searched.
        if (!member.is_structured())
            continue;
        // Outside a record a key is the id of the record the values belong to.
        const Found under = own.empty() && !inRecord ? Found {{}, {}, std::string(key)} : owner;
        // From an object with an id downwards `inRecord` stays set, so member names such as
        // "lines" are not mistaken for ids there. Outside one, {"a1": [{"id": "x"}]} gives x the
        // parent a1.
        if (auto found = findIn(member, id, under, inRecord || !own.empty(), depth + 1))
            return found;
    }
    return std::nullopt;
}

std::optional<Found> findInArray(const boost::json::array &list, const std::string &id,
                                 const Found &kept, bool inRecord, int depth)
{
    for (const auto &entry : list)
        if (auto found = findIn(entry, id, kept, inRecord, depth + 1))
            return found;
    return std::nullopt;
}

std::optional<Found> findIn(const boost::json::value &value, const std::string &id,
                            const Found &kept, bool inRecord, int depth)
{
    // Ends the descent in deeply nested data; a record further down counts as not found along this
    // branch.
    if (depth > 12)
        return std::nullopt;
    if (const auto *object = value.if_object())
        return findInObject(*object, id, kept, inRecord, depth);
    if (const auto *list = value.if_array())
        return findInArray(*list, id, kept, inRecord, depth);
    return std::nullopt;
}

// The owner of the record of the id in one collection; none when it has no such record.
std::optional<Found> findInCollection(const Collection &collection, const std::string &id)
{
    // A key is either a company's id, which settles the owner at once, or the id of another
    // record, which ownerOf then traces in turn.
    const auto keptUnder = [&collection](const std::string &key) {
        return collection.keys == Collection::Keys::Company ? Found {key, {}, {}}
                                                            : Found {{}, {}, key};
    };
    const auto findInValue = [&id](const auto &value, const Found &kept) {
        // The type is chosen at compile time because findIn takes a JSON value: an array or object
        // passed to it would first be copied into a temporary one.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, boost::json::array>)
            return findInArray(value, id, kept, false, 1);
        else if constexpr (std::is_same_v<std::decay_t<decltype(value)>, boost::json::object>)
            return findInObject(value, id, kept, false, 1);
        else
            return findIn(value, id, kept, false, 1);
    };
    // Serves both a JSON object and a standard map, since entries of either can be taken apart
    // into key and value. The first value that holds the id ends the search.
    const auto keyed = [&](const auto &byKey) -> std::optional<Found> {
        for (const auto &[key, value] : byKey)
            if (auto found = findInValue(value, keptUnder(key)))
                return found;
        return std::nullopt;
    };
    return std::visit(
        [&](const auto &records) -> std::optional<Found> {
            using Records = std::decay_t<decltype(records)>;
            if constexpr (std::is_same_v<Records, std::monostate>) {
                // A collection registered without records has nothing to search.
                return std::nullopt;
            } else if constexpr (std::is_same_v<Records, const boost::json::array *>) {
                return findInArray(*records, id, {}, false, 0);
            } else if constexpr (std::is_same_v<Records, const boost::json::object *>) {
                return keyed(*records);
            } else if constexpr (std::is_same_v<Records,
                                                const std::map<std::string, std::string> *>) {
                // This kind maps a record's id straight to its company's, so a lookup replaces the
                // walk.
                const auto owner = records->find(id);
                return owner != records->end() ? std::optional<Found>(Found {owner->second, {}, {}})
                                               : std::nullopt;
            } else if constexpr (std::is_same_v<Records,
                                                const std::vector<boost::json::object> *>) {
                for (const auto &record : *records)
                    if (auto found = findInObject(record, id, {}, false, 1))
                        return found;
                return std::nullopt;
            } else {
                return keyed(*records);
            }
        },
        collection.records);
}

// Whether a record of the answer, or a row of its list, is of a company out of reach.
template<typename Reach> bool answersOthers(const Reply &reply, const Reach &reach)
{
    // Refusals and answers that are no JSON hold no records to check, so they are let through
    // without parsing.
    if (reply.status < 200 || reply.status > 299
        || !reply.contentType.startsWith("application/json"))
        return false;
    boost::system::error_code error;
    const boost::json::value body = boost::json::parse(reply.body.toStdString(), error);
    const auto *answer = error ? nullptr : body.if_object();
    if (!answer)
        return false;
    // A row that names neither a company nor a period is not counted as somebody else's, since
    // there is nothing to compare.
    const auto othersIn = [&reach](const boost::json::value &record) {
        const auto *fields = record.if_object();
        if (!fields)
            return false;
        const std::string company = textOf(*fields, "companyId");
        const std::string period = textOf(*fields, "companyPeriodId");
        return (!company.empty() && !reach.companies.contains(company))
            || (!period.empty() && !reach.periods.contains(period));
    };
    // "data" may be the record itself or a list of rows, so both the value and its entries are
    // tested.
    for (const char *key : {"data", "items"}) {
        const auto *value = answer->if_contains(key);
        if (!value)
            continue;
        if (othersIn(*value))
            return true;
        if (const auto *rows = value->if_array())
            for (const auto &row : *rows)
                if (othersIn(row))
                    return true;
    }
    return false;
}

} // namespace

SandboxBackend::Reach SandboxBackend::reachOf(const QString &user) const
{
    // Worked out anew for each request, so a company created by the previous request is within
    // reach at once.
    Reach reach;
    const auto *stored
        = storedMember(QStringLiteral("company"), QStringLiteral("myCompanies"), user.toLower());
    const auto *listed
        = stored && stored->is_object() ? stored->as_object().if_contains("data") : nullptr;
    boost::json::array companies
        = listed && listed->is_array() ? listed->as_array() : boost::json::array();
    for (auto &company : m_accounts.companiesOf(user))
        companies.push_back(std::move(company));
    for (const auto &company : companies) {
        const std::string id = company.is_object() ? textOf(company.as_object(), "id") : "";
        if (id.empty())
            continue;
        reach.companies.insert(id);
        const QString companyId = QString::fromStdString(id);
        const auto *periods
            = storedMember(QStringLiteral("company"), QStringLiteral("companyPeriods"), companyId);
        const auto *data
            = periods && periods->is_object() ? periods->as_object().if_contains("data") : nullptr;
        // Stored periods win; the run is asked when the data files have none for the company. The
        // result needs a name of its own because `list` points into it.
        const auto ofRun = data ? std::nullopt : m_accounts.periodsOf(companyId);
        const boost::json::array *list
            = data && data->is_array() ? &data->as_array() : (ofRun ? &*ofRun : nullptr);
        for (const auto &period : list ? *list : boost::json::array())
            if (period.is_object())
                reach.periods.insert(textOf(period.as_object(), "id"));
    }
    return reach;
}

Collections SandboxBackend::collections() const
{
    Collections all {
        noRecordsIn("SandboxAccounts::m_details", "the users' details, answered by their login"),
        noRecordsIn("SandboxAccounts::m_companies",
                    "the companies of the run, named and checked as companies"),
        noRecordsIn("SandboxConsent::m_consents", "the consent texts every user reads"),
        noRecordsIn("SandboxData::m_families", "the data files as read; each part keeps its own"),
    };
    // ownerOf searches in this order and takes the first collection that leads to a company or
    // period. A part left out has ids that ownerOf does not know: in a path, one of a kept kind is
    // answered with 404, and in a query or body it passes unchecked as a new record's id would.
    for (Collections of :
         {m_companyRecords.collections(), m_home.collections(), m_acts.collections(),
          m_stock.collections(), m_stockReceipts.collections(), m_priceDefinitions.collections(),
          m_receipts.collections(), m_banks.collections(), m_stockMatch.collections(),
          m_turnoverReceipts.collections(), m_invoices.collections(), m_invoiceParts.collections(),
          m_despatches.collections(), m_invoiceEditor.collections(), m_invoiceSchemas.collections(),
          m_invoiceNotes.collections(), m_taxOffice.collections(), m_marketplace.collections()})
        all.insert(all.end(), of.begin(), of.end());
    return all;
}

std::optional<SandboxBackend::Owner> SandboxBackend::ownerOf(const std::string &id) const
{
    // The list is gathered once here and handed down through the recursion, so following a parent
    // does not build it again.
    return ownerOf(id, collections(), 0);
}

// An id may stand in more than one collection (a line and the invoice it was imported as):
// the first that tells a company answers. A record belongs to another, which belongs to a
// company; a loop or a lost parent is of no company.
std::optional<SandboxBackend::Owner> SandboxBackend::ownerOf(const std::string &id,
                                                             const Collections &all, int hops) const
{
    // Tells a record without a traceable owner, which gives an empty Owner, from an id that no
    // collection holds, which gives no value.
    bool known = false;
    for (const Collection &collection : all) {
        const std::optional<Found> found = findInCollection(collection, id);
        if (!found)
            continue;
        known = true;
        if (!found->company.empty() || !found->period.empty())
            return Owner {found->company, found->period};
        // A record that names itself or a chain of more than eight steps is given up, and the
        // search goes on in the next collection.
        if (found->parent.empty() || found->parent == id || hops >= 8)
            continue;
        // For a line l1 whose "invoiceId" is v1, the first round finds the parent v1; the second
        // finds v1 with "companyId" c1, and c1 becomes the owner of l1.
        if (const auto owner = ownerOf(found->parent, all, hops + 1);
            owner && (!owner->company.empty() || !owner->period.empty()))
            return owner;
    }
    return known ? std::optional<Owner>(Owner {}) : std::nullopt;
}

std::optional<SandboxBackend::Reply> SandboxBackend::refused(const Request &request,
                                                             Reach &reach) const
{
    const std::optional<QString> user = m_auth.userOf(request);
    if (!user)
        return failure(401, "Unauthorized", "The request carries no token of this run.");
    // Also handed back to serve, which needs the same reach for checking the answer.
    reach = reachOf(*user);
    const Named named = namedBy(request);
    bool missing = false;
    // The three kinds are checked in turn and the first id out of reach ends the search. That may
    // leave `missing` unset, which does no harm because the 403 below is answered before it is
    // read.
    const bool others
        = std::any_of(named.companies.begin(), named.companies.end(),
                      [&reach](const std::string &id) { return !reach.companies.contains(id); })
        || std::any_of(named.periods.begin(), named.periods.end(),
                       [&reach](const std::string &id) { return !reach.periods.contains(id); })
        || std::any_of(named.records.begin(), named.records.end(), [&](const NamedRecord &named) {
               const auto owner = ownerOf(named.id);
               if (!owner) {
                   // An id from the query or the body that no collection knows passes here; one
                   // from the path with a kept kind is noted and leads to the 404 once nothing
                   // else is out of reach.
                   missing = missing || named.mustExist;
                   return false;
               }
               return (!owner->company.empty() && !reach.companies.contains(owner->company))
                   || (!owner->period.empty() && !reach.periods.contains(owner->period));
           });
    if (others)
        return failure(403, "Forbidden", "The company is not one of the user's.");
    if (missing)
        return refusal(404, "Kayıt bulunamadı.");
    return std::nullopt;
}

void SandboxBackend::serve(const Route &route)
{
    m_table.emplace_back(route.method, route.path);
    // The route is captured by value because the tables that the parts return are temporaries and
    // are gone when a request arrives.
    m_backend.on(route.method, route.path, [this, route](const Request &request) {
        Reply reply;
        // A handler may throw, for instance when as_object meets data of another shape. The
        // exception ends here as a 500 with its message, so one failing call does not stop the
        // run.
        try {
            Reach reach;
            const std::optional<Reply> refusal
                = route.open ? std::nullopt : refused(request, reach);
            // After a refusal the handler does not run, so a refused write changes nothing in the
            // parts.
            reply = refusal ? *refusal : route.handler(request);
            // A record read by its own id answers only a user of its company.
            if (!route.open && !refusal && answersOthers(reply, reach))
                reply = failure(403, "Forbidden", "The record is not of the user's companies.");
        } catch (const std::exception &error) {
            reply = failure(500, "SandboxError", error.what());
        }
        // Runs after the reply is final, whether it came from the handler, a refusal or an
        // exception, and before the envelope, so the wrapped data already has its converted dates.
        answerInServiceForm(reply);
        QString note;
        if (auto wrapped = enveloped(request, reply)) {
            reply = std::move(*wrapped);
            note = QStringLiteral(" (put in the envelope)");
            ++envelopedCount;
        }
        // Never the body, the query or the headers: they carry passwords and tokens.
        m_log(QStringLiteral("%1 %2 %3%4")
                  .arg(request.method, request.path)
                  .arg(reply.status)
                  .arg(note));
        // A long run keeps no record of what was sent.
        m_backend.clearRequests();
        return reply;
    });
}

} // namespace brantel::sandbox
