/*
 * Keeps the records around a company, namely its addresses, document number templates, users,
 * images and form edits, in memory and answers the endpoints that read and change them. The
 * constructor fills lists keyed by company id from the sample data, and the write handlers change
 * those lists in place. Edits of the company itself go to m_saved instead, an overlay that
 * showSaved, showSavedInPeriods and users lay over answers as they are given out. A company or
 * period list shows an edit only once it has passed through the first two. New ids come from one
 * counter through nextId.
 */
#include "tools/sandbox/SandboxCompanyRecords.h"

#include "tools/sandbox/SandboxActs.h"
#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxReplies.h"

#include "SandboxPaths.h"

#include <QDate>

#include <tuple>

namespace brantel::sandbox {

namespace {

using namespace replies;

// The address fields an update owns: updateAddress sets each from the body or handles it as left
// out. A key that is not listed here, such as contactInfoBase, is beyond its reach.
const char *const addressKeys[] = {
    "type",       "latitude",      "longitude",  "countryId",      "cityId",
    "districtId", "districtOther", "street",     "buildingNumber", "buildingName",
    "room",       "floor",         "postalZone", "note",           "isDisabled",
};

// A role's wire number and the names the service answers with it.
void setRole(boost::json::object &user, std::int64_t role)
{
    // Numbers other than 10 and 30 get the personnel names but keep their own roleType: 20 gives
    // roleType 20 with "personnel". The three fields are written together so that they cannot
    // disagree.
    const char *id = role == 10 ? "owner" : role == 30 ? "accountant" : "personnel";
    const char *name = role == 10 ? "Company_Owner"
        : role == 30              ? "Company_Accountant"
                                  : "Company_Personnel";
    user["roleType"] = role;
    user["roleId"] = id;
    user["roleName"] = name;
}

// The fields the company form sends, by the type the company list reads them with.
const char *const savedTexts[] = {
    "name",           "vknTckn",      "mersisNo",     "tradeRegisterNo",
    "taxOfficeName",  "companyEmail", "companyPhone", "contactName",
    "contactSurname", "contactEmail", "partnerCode",
};
// Only JSON integers are kept for these: saveCompany stores a number sent as text or with a
// fraction as null.
const char *const savedNumbers[] = {"mainCurrencyId", "timeZoneOffset"};

} // namespace

SandboxCompanyRecords::SandboxCompanyRecords(const SandboxData &data)
{
    // A currencies entry that is no array leaves m_currencies empty, and currencyOf then finds
    // nothing. The maps below are stricter, as as_object and as_array throw on another type.
    if (const auto &currencies = data.at("definitions", "currencies"); currencies.is_array())
        m_currencies = currencies.as_array();
    // The roles are held as whole service answers, so the user list is taken out of "data"; an
    // answer without such an array gives the company no entry.
    for (const auto &[company, answer] : data.at("company_pages", "rolesForCompany").as_object())
        if (const auto *list = answer.as_object().if_contains("data"); list && list->is_array())
            m_users[std::string(company)] = list->as_array();
    for (const auto &[company, list] : data.at("company_records", "addresses").as_object())
        m_addresses[std::string(company)] = list.as_array();
    for (const auto &[company, list] : data.at("company_records", "docNoTemplates").as_object())
        m_templates[std::string(company)] = list.as_array();
}

// The handlers hold this, so the object must outlive their registration and must not move.
// templatesForAct has no entry here: it needs the acts, which its caller passes in.
std::vector<Route> SandboxCompanyRecords::routes()
{
    const QString address = paths::CompanyAddressApi::base;
    const QString templates = paths::CompanyInvoiceTemplateApi::base;
    return {
        {"GET", paths::CompanyAddressApi::getAddresses,
         [this](const Request &request) { return this->addresses(request); }},
        {"POST", paths::CompanyAddressApi::createAddress,
         bound(this, &SandboxCompanyRecords::createAddress)},
        {"PUT", paths::CompanyAddressApi::updateAddress,
         bound(this, &SandboxCompanyRecords::updateAddress)},
        {"DELETE", paths::CompanyAddressApi::deleteAddress,
         bound(this, &SandboxCompanyRecords::deleteAddress)},
        {"PUT", paths::CompanyAddressApi::updateAddressContact,
         bound(this, &SandboxCompanyRecords::updateAddressContact)},
        {"GET", paths::CompanyInvoiceTemplateApi::getCompanyInvoiceTemplates,
         [this](const Request &request) { return this->templates(request); }},
        {"POST", paths::CompanyInvoiceTemplateApi::createCompanyInvoiceTemplate,
         bound(this, &SandboxCompanyRecords::createTemplate)},
        {"PUT", paths::CompanyInvoiceTemplateApi::updateCompanyInvoiceTemplate,
         bound(this, &SandboxCompanyRecords::updateTemplate)},
        {"DELETE", paths::CompanyInvoiceTemplateApi::deleteCompanyInvoiceTemplate,
         bound(this, &SandboxCompanyRecords::deleteTemplate)},
        {"POST", paths::CompanyInvoiceTemplateApi::setDefaultDocNoTemplate,
         bound(this, &SandboxCompanyRecords::setDefaultTemplate)},
        {"GET", paths::CompanyApi::getCompanyImage,
         [this](const Request &request) { return this->image(request); }},
        {"DELETE", paths::CompanyApi::deleteCompanyImage,
         bound(this, &SandboxCompanyRecords::deleteImage)},
        {"POST", paths::CompanyApi::uploadCompanyImage,
         bound(this, &SandboxCompanyRecords::uploadImage)},
        {"GET", paths::CompanyRoleApi::rolesForCompany,
         [this](const Request &request) { return this->users(request); }},
        {"POST", paths::CompanyRoleApi::inviteUserToRole,
         bound(this, &SandboxCompanyRecords::inviteUser)},
        {"POST", paths::CompanyRoleApi::changeUserRole,
         bound(this, &SandboxCompanyRecords::changeUserRole)},
        {"DELETE", paths::CompanyRoleApi::deleteUserRole,
         bound(this, &SandboxCompanyRecords::removeUser)},
        {"PUT", paths::CompanyApi::putCompany, bound(this, &SandboxCompanyRecords::saveCompany)},
        {"PATCH", paths::CompanyApi::setUseCompanyNameOnInvoice,
         bound(this, &SandboxCompanyRecords::setUseCompanyNameOnInvoice)},
    };
}

Reply SandboxCompanyRecords::image(const Request &request) const
{
    const std::string companyId = segment(request.path, 0);
    const std::string type = queryValue(request, "type").toStdString();
    // Images are keyed by company id and the type as text. A type that is missing or no number
    // matches no key, so std::stoi is reached only with text that uploadImage made from an
    // integer. Having no image is a success with null, not a 404.
    const auto found = m_images.find({companyId, type});
    if (found == m_images.end())
        return result(nullptr);
    return result(boost::json::object {
        {"companyId", companyId}, {"type", std::stoi(type)}, {"base64Content", found->second}});
}

Reply SandboxCompanyRecords::uploadImage(const Request &request)
{
    const auto body = bodyOf(request);
    const auto *type = body ? body->if_contains("type") : nullptr;
    if (!body || textOf(*body, "companyId").empty() || !type || !type->is_int64()
        || textOf(*body, "base64Content").empty())
        return refusal(400, "An image needs a company, a type and its content.");
    // Type 1 is stored under the text "1", the form in which the queries of image and deleteImage
    // bring it. A second upload of the same type replaces the first.
    m_images[{textOf(*body, "companyId"), std::to_string(type->as_int64())}]
        = textOf(*body, "base64Content");
    return result(nullptr);
}

Reply SandboxCompanyRecords::deleteImage(const Request &request)
{
    // Erasing a key that is not there does nothing, so deleting twice succeeds both times.
    m_images.erase({segment(request.path, 0), queryValue(request, "type").toStdString()});
    return result(nullptr);
}

// A save replaces every field of the form: one left out, or of another type than the list's,
// is cleared, so that the list stays readable.
Reply SandboxCompanyRecords::saveCompany(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body || textOf(*body, "name").empty())
        return refusal(400, "A company needs a name.");
    const std::string id = textOf(*body, "id");
    if (id.empty())
        return refusal(400, "A company needs its id.");
    // The entry may already hold useCompanyNameOnInvoice; since that key is in neither list of
    // form fields, a save leaves it alone.
    boost::json::object &saved = m_saved[id];
    for (const char *key : savedTexts) {
        const auto *value = body->if_contains(key);
        // The null is stored, not skipped: showSaved takes it as the sign to erase the key,
        // whereas a missing key would let the old value show through.
        saved[key] = value && value->is_string() ? *value : boost::json::value(nullptr);
    }
    for (const char *key : savedNumbers) {
        const auto *value = body->if_contains(key);
        saved[key] = value && value->is_int64() ? *value : boost::json::value(nullptr);
    }
    return result(boost::json::object {{"id", id}, {"name", textOf(*body, "name")}});
}

Reply SandboxCompanyRecords::setUseCompanyNameOnInvoice(const Request &request)
{
    const QString value = queryValue(request, "value");
    if (value != u"true" && value != u"false")
        return refusal(400, "The switch needs a value of true or false.");
    // This may create an overlay entry with no name and no currency in it, so the readers of
    // m_saved have to cope with either missing.
    m_saved[segment(request.path, 0)]["useCompanyNameOnInvoice"] = value == u"true";
    return result(nullptr);
}

const boost::json::object *SandboxCompanyRecords::currencyOf(const boost::json::value &id) const
{
    // Ids are compared as JSON values, so a null or text id may be passed and matches no numeric
    // one. The pointer goes into m_currencies and is not the caller's to free.
    for (const auto &entry : m_currencies)
        if (const auto *currency = entry.if_object();
            currency && currency->if_contains("id") && currency->at("id") == id)
            return currency;
    return nullptr;
}

// Lays the saved fields over a company about to be given out and leaves one without edits
// untouched. The caller's object is changed, m_saved is not.
void SandboxCompanyRecords::showSaved(boost::json::object &company) const
{
    const auto found = m_saved.find(textOf(company, "id"));
    if (found == m_saved.end())
        return;
    const boost::json::object &saved = found->second;
    for (const auto &[key, value] : saved) {
        if (value.is_null())
            company.erase(key);
        else
            company[key] = value;
    }
    // After saveCompany the key is there even when its value is null; then no currency is found
    // and the three names are erased along with the id. After setUseCompanyNameOnInvoice alone the
    // key is missing and the names stay.
    if (const auto *id = saved.if_contains("mainCurrencyId")) {
        // The currency's names follow its id; none for an id of no currency.
        const boost::json::object *currency = currencyOf(*id);
        for (const auto &[key, from] :
             {std::pair {"mainCurrencyName", "name"}, std::pair {"mainCurrencySymbol", "symbol"},
              std::pair {"mainCurrencyCode", "code"}}) {
            if (currency && currency->contains(from))
                company[key] = currency->at(from);
            else
                company.erase(key);
        }
    }
    // The roles repeat the company's name, so they have to follow a rename as well.
    const std::string name = textOf(saved, "name");
    if (auto *roles = company.if_contains("roles"); roles && roles->is_array() && !name.empty())
        for (auto &role : roles->as_array())
            if (role.is_object())
                role.as_object()["companyName"] = name;
}

void SandboxCompanyRecords::showSavedInPeriods(boost::json::array &periods) const
{
    for (auto &entry : periods) {
        auto *period = entry.if_object();
        // An entry that is no object gets the end iterator too, so the one test below skips both
        // it and a company without edits.
        const auto found = period ? m_saved.find(textOf(*period, "companyId")) : m_saved.end();
        if (found == m_saved.end())
            continue;
        if (const std::string name = textOf(found->second, "name"); !name.empty())
            (*period)["companyName"] = name;
        const auto *id = found->second.if_contains("mainCurrencyId");
        // Unlike in showSaved, a cleared currency leaves the period's own one standing.
        if (!id || id->is_null())
            continue;
        (*period)["mainCurrencyId"] = *id;
        // The code has to change together with the id; for an id of no known currency it is
        // erased, so that it does not go on naming the old one.
        const boost::json::object *currency = currencyOf(*id);
        if (currency && currency->contains("code"))
            (*period)["mainCurrencyCode"] = currency->at("code");
        else
            period->erase("mainCurrencyCode");
    }
}

// An empty string means that no name was saved, and users then keeps the names it has.
std::string SandboxCompanyRecords::savedName(const std::string &companyId) const
{
    const auto found = m_saved.find(companyId);
    return found == m_saved.end() ? std::string() : textOf(found->second, "name");
}

std::string SandboxCompanyRecords::nextId(const char *prefix)
{
    // One counter serves every prefix, so the numbers do not restart per kind: "adr-new-1" may be
    // followed by "tpl-new-2".
    return std::string(prefix) + "-new-" + std::to_string(++m_lastId);
}

// The pointer goes into the company's array, so it is good only until an address is added or
// erased there. The lookup uses find, which keeps an unknown company from gaining an empty list.
boost::json::object *SandboxCompanyRecords::addressOf(const std::string &companyId,
                                                      const std::string &addressId)
{
    auto company = m_addresses.find(companyId);
    if (company == m_addresses.end())
        return nullptr;
    for (auto &address : company->second)
        if (textOf(address.as_object(), "id") == addressId)
            return &address.as_object();
    return nullptr;
}

// Looks through every company's list, as the template's id alone is given. The pointer is as
// short-lived as the one from addressOf.
boost::json::object *SandboxCompanyRecords::templateOf(const std::string &id)
{
    for (auto &[company, list] : m_templates)
        for (auto &docTemplate : list)
            if (textOf(docTemplate.as_object(), "id") == id)
                return &docTemplate.as_object();
    return nullptr;
}

// "/api/app/company-address/{id}/addresses": the company's addresses, disabled ones only
// when asked for, of one type when asked for.
Reply SandboxCompanyRecords::addresses(const Request &request) const
{
    if (segment(request.path, 0) != "addresses")
        return refusal(404, "The sandbox has no such endpoint.");
    // The id stands before the last segment: in ".../c1/addresses" segment 1 is "c1". An unknown
    // company gets an empty list, not a 404.
    const auto company = m_addresses.find(segment(request.path, 1));
    const bool includeDisabled = queryFlag(request, "includeDisabled");
    const QString type = queryValue(request, "type");
    boost::json::array shown;
    if (company != m_addresses.end())
        for (const auto &address : company->second) {
            const boost::json::object &object = address.as_object();
            const auto *disabled = object.if_contains("isDisabled");
            // An address without a boolean isDisabled counts as enabled.
            if (!includeDisabled && disabled && disabled->is_bool() && disabled->as_bool())
                continue;
            const auto *typeValue = object.if_contains("type");
            // The type is compared as text, "2" against the number 2. With a filter set, an
            // address without an integer type is left out.
            if (!type.isEmpty()
                && (!typeValue || !typeValue->is_int64()
                    || QString::number(typeValue->as_int64()) != type))
                continue;
            shown.push_back(address);
        }
    return result(std::move(shown));
}

Reply SandboxCompanyRecords::createAddress(const Request &request)
{
    const auto body = bodyOf(request);
    const boost::json::value *given = body ? body->if_contains("address") : nullptr;
    if (!given || !given->is_object())
        return refusal(400, "The address is missing.");
    const std::string companyId = textOf(*body, "companyId");
    boost::json::object address = given->as_object();
    const std::string id = nextId("adr");
    // Both ids are set after the copy, so that any the given address carries are overwritten.
    address["id"] = id;
    address["companyId"] = companyId;
    // The contact arrives beside the address but is stored inside it, where updateAddressContact
    // replaces it later.
    if (const auto *contact = body->if_contains("contact"); contact && contact->is_object())
        address["contactInfoBase"] = *contact;
    m_addresses[companyId].push_back(std::move(address));
    return result({{"id", id}});
}

Reply SandboxCompanyRecords::updateAddress(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "The address is missing.");
    boost::json::object *address
        = addressOf(textOf(*body, "companyId"), textOf(*body, "addressId"));
    if (!address)
        return refusal(404, "No such address.");
    // A field left out is erased, except type and isDisabled, which keep their value: a body with
    // "street" as its only field drops "floor" and leaves a disabled address disabled.
    for (const char *key : addressKeys) {
        if (const auto *value = body->if_contains(key))
            (*address)[key] = *value;
        else if (std::string_view(key) != "type" && std::string_view(key) != "isDisabled")
            address->erase(key);
    }
    return result({{"id", textOf(*body, "addressId")}});
}

Reply SandboxCompanyRecords::updateAddressContact(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "The contact is missing.");
    boost::json::object *address
        = addressOf(textOf(*body, "companyId"), textOf(*body, "addressId"));
    if (!address)
        return refusal(404, "No such address.");
    // Works on a copy: the two ids only locate the address and must not end up in the contact, yet
    // the answer still reads addressId from the body. The contact is replaced whole, so fields
    // left out are gone.
    boost::json::object contact = *body;
    contact.erase("companyId");
    contact.erase("addressId");
    (*address)["contactInfoBase"] = std::move(contact);
    return result({{"id", textOf(*body, "addressId")}});
}

Reply SandboxCompanyRecords::deleteAddress(const Request &request)
{
    const std::string companyId = queryValue(request, "companyId").toStdString();
    const std::string addressId = queryValue(request, "addressId").toStdString();
    auto company = m_addresses.find(companyId);
    // addressOf confirms the address first, so the loop below is sure to find it.
    if (company == m_addresses.end() || !addressOf(companyId, addressId))
        return refusal(404, "No such address.");
    boost::json::array &list = company->second;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (textOf(it->as_object(), "id") == addressId) {
            // The iterator is no longer valid after the erase, so the loop has to end here.
            list.erase(it);
            break;
        }
    return result(nullptr);
}

Reply SandboxCompanyRecords::users(const Request &request) const
{
    const std::string companyId = segment(request.path, 0);
    const auto company = m_users.find(companyId);
    // The list is copied, so the saved name goes only into the answer and m_users keeps its own.
    boost::json::array users = company != m_users.end() ? company->second : boost::json::array();
    if (const std::string name = savedName(companyId); !name.empty())
        for (auto &user : users)
            if (user.is_object())
                user.as_object()["companyName"] = name;
    return result(std::move(users));
}

void SandboxCompanyRecords::addUsers(const std::string &companyId, boost::json::array users)
{
    // try_emplace changes nothing when the company has an entry, even an empty one, so a repeated
    // call does not undo users invited or removed during the run.
    m_users.try_emplace(companyId, std::move(users));
}

Reply SandboxCompanyRecords::inviteUser(const Request &request)
{
    const auto body = bodyOf(request);
    const std::string companyId = body ? textOf(*body, "companyId") : std::string();
    const std::string email = body ? textOf(*body, "email") : std::string();
    // Without a body both texts are empty and the request ends here, which is what makes the later
    // uses of *body valid.
    if (companyId.empty() || email.find('@') == std::string::npos)
        return refusal(400, "Geçerli bir e-posta adresi girilmelidir.");
    boost::json::array &list = m_users[companyId];
    // An e-mail has to be unique within one company only; the same one may be invited to another.
    for (const auto &user : list)
        if (textOf(user.as_object(), "userEmail") == email)
            return refusal(400, "Bu kullanıcı zaten şirkette.");
    // The entry gets one id for the role and another for the user; changeUserRole and removeUser
    // look for the first. The e-mail doubles as the full name.
    boost::json::object user {{"id", nextId("role")},
                              {"companyId", companyId},
                              {"userId", nextId("user")},
                              {"userFullName", email},
                              {"userEmail", email}};
    // The fallback role is 20, which setRole names as personnel.
    setRole(user, intOf(*body, "role", 20));
    const std::string id = textOf(user, "id");
    list.push_back(std::move(user));
    return result(boost::json::object {{"id", id}});
}

Reply SandboxCompanyRecords::changeUserRole(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "Geçersiz istek.");
    const std::string id = textOf(*body, "companyRoleId");
    // The id sought is that of the role entry, not userId. setRole rewrites just the role fields,
    // so the user's name, e-mail and ids stay.
    for (auto &user : m_users[textOf(*body, "companyId")])
        if (textOf(user.as_object(), "id") == id) {
            setRole(user.as_object(), intOf(*body, "newRole", 20));
            return result(boost::json::object {{"id", id}});
        }
    return refusal(404, "Kullanıcı bulunamadı.");
}

Reply SandboxCompanyRecords::removeUser(const Request &request)
{
    const std::string id = queryValue(request, "CompanyRoleId").toStdString();
    boost::json::array &list = m_users[queryValue(request, "CompanyId").toStdString()];
    for (auto it = list.begin(); it != list.end(); ++it)
        if (textOf(it->as_object(), "id") == id) {
            // The return right after the erase keeps the loop from stepping on with an invalid
            // iterator.
            list.erase(it);
            return result(boost::json::object {{"id", id}});
        }
    return refusal(404, "Kullanıcı bulunamadı.");
}

Reply SandboxCompanyRecords::templates(const Request &request) const
{
    const std::string companyId = queryValue(request, "CompanyId").toStdString();
    const auto company = m_templates.find(companyId);
    // The types asked, each as its own "Types" item, as the app sends a list; none asks all.
    QStringList types;
    // One item may hold several types with commas too: "Types=20,30" and "Types=20&Types=30" both
    // give 20 and 30. Empty parts are skipped, so a bare "Types=" filters nothing.
    for (const QString &value : request.query.allQueryItemValues(QStringLiteral("Types")))
        types << value.split(u',', Qt::SkipEmptyParts);
    boost::json::array items;
    if (company != m_templates.end())
        for (const auto &docTemplate : company->second)
            if (types.isEmpty()
                || types.contains(QString::number(intOf(docTemplate.as_object(), "type"))))
                items.push_back(docTemplate);
    // Counted before items is moved away. All matches are handed on together, so the total is
    // simply their number.
    const std::size_t total = items.size();
    return paged(std::move(items), total);
}

Reply SandboxCompanyRecords::templatesForAct(const Request &request, const SandboxActs &acts) const
{
    const std::string actId = queryValue(request, "actId").toStdString();
    if (actId.empty())
        return refusal(400, "The act is missing.");
    // There are three outcomes: true, false, and no value for an act that cannot be told. The last
    // has to be ruled out before the value is read below.
    const std::optional<bool> electronic = acts.isEInvoiceUser(actId);
    if (!electronic)
        return refusal(404, "No such act.");
    // DocNoTemplateTypes: 20 e-invoice, 30 e-archive.
    const std::int64_t kind = *electronic ? 20 : 30;
    boost::json::array valid;
    const auto company = m_templates.find(queryValue(request, "companyId").toStdString());
    if (company != m_templates.end())
        for (const auto &docTemplate : company->second) {
            // A template without an integer type is passed over. As kind is 20 or 30, the paper
            // templates, type 10 in addDefaultTemplates, do not appear here.
            const auto *type = docTemplate.as_object().if_contains("type");
            if (type && type->is_int64() && type->as_int64() == kind)
                valid.push_back(docTemplate);
        }
    return result(std::move(valid));
}

void SandboxCompanyRecords::addDefaultTemplates(const std::string &companyId)
{
    // A company that has even one template is left as it is, so calling this again adds no second
    // set.
    auto &templates = m_templates[companyId];
    if (!templates.empty())
        return;
    const int year = QDate::currentDate().year();
    // There is one template per type, so each can be the default of its type at once, in keeping
    // with setDefaultTemplate.
    for (const auto &[type, name, prefix] :
         {std::tuple {20, "e-Fatura", "EFT"}, std::tuple {30, "e-Arşiv", "EAR"},
          std::tuple {10, "Kağıt fatura", "KGT"}})
        templates.push_back(boost::json::object {{"id", nextId("tpl")},
                                                 {"companyId", companyId},
                                                 {"type", type},
                                                 {"name", name},
                                                 {"docNoPrefix", prefix},
                                                 {"docNoYear", year},
                                                 {"docNoCounter", 0},
                                                 {"isDefault", true}});
}

Reply SandboxCompanyRecords::createTemplate(const Request &request)
{
    auto body = bodyOf(request);
    if (!body)
        return refusal(400, "The template is missing.");
    // The id, year, counter and default mark are set over whatever the body holds. A new template
    // does not start as default, so the present default of its type stays.
    const std::string id = nextId("tpl");
    (*body)["id"] = id;
    (*body)["docNoYear"] = 2025;
    (*body)["docNoCounter"] = 0;
    (*body)["isDefault"] = false;
    // The id was kept apart because the body is moved into the list here; the company's id is read
    // before the move.
    m_templates[textOf(*body, "companyId")].push_back(std::move(*body));
    return result({{"id", id}});
}

Reply SandboxCompanyRecords::updateTemplate(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "The template is missing.");
    boost::json::object *docTemplate = templateOf(textOf(*body, "id"));
    if (!docTemplate)
        return refusal(404, "No such template.");
    // These form fields are replaced, or erased when left out. The year, counter, default mark and
    // company are not among them and survive the edit.
    for (const char *key : {"docNoPrefix", "type", "description", "docNotes", "name"}) {
        if (const auto *value = body->if_contains(key))
            (*docTemplate)[key] = *value;
        else
            docTemplate->erase(key);
    }
    return result({{"id", textOf(*body, "id")}});
}

Reply SandboxCompanyRecords::deleteTemplate(const Request &request)
{
    const std::string id = segment(request.path, 0);
    // The path brings only the template's id, so the lists of all companies are searched. The
    // return after the erase leaves both loops before the invalid iterator could be used.
    for (auto &[company, list] : m_templates)
        for (auto it = list.begin(); it != list.end(); ++it)
            if (textOf(it->as_object(), "id") == id) {
                list.erase(it);
                return result(nullptr);
            }
    return refusal(404, "No such template.");
}

// The chosen template becomes the default of its type; the others of that type lose the mark.
Reply SandboxCompanyRecords::setDefaultTemplate(const Request &request)
{
    const auto body = bodyOf(request);
    boost::json::object *chosen = body ? templateOf(textOf(*body, "id")) : nullptr;
    if (!chosen)
        return refusal(404, "No such template.");
    // Null stands for a missing type. Templates that lack the key are passed over by the loop
    // below, so their marks are not cleared.
    const boost::json::value type = chosen->contains("type") ? chosen->at("type") : nullptr;
    // The chosen template is cleared too when it is in this list, so its own mark has to be set
    // after the loop. With types 20, 20 and 30 and the second chosen, the first loses its mark and
    // the third keeps its own.
    for (auto &docTemplate : m_templates[textOf(*body, "companyId")]) {
        boost::json::object &object = docTemplate.as_object();
        if (object.contains("type") && object.at("type") == type)
            object["isDefault"] = false;
    }
    (*chosen)["isDefault"] = true;
    return result(nullptr);
}

} // namespace brantel::sandbox
