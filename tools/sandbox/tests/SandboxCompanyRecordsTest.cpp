/*
 * Checks the sandbox's company endpoints: addresses, document number templates, images, the
 * company itself and its users' roles. The fixture starts a backend on the sample data and points
 * a client at its port; a test writes through the client, then reads the records again to see what
 * the write did. Most address and template lists go through the app's own DTO serializers, so an
 * answer the app could not read fails here too. googletest builds a new fixture for each test, and
 * each expects the sample's own records at its start. Within a test the steps build on each other
 * and must keep their order.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include "api/records/company/ApiResultListOfCompanyAddressDto.h"
#include "api/records/company/ApiResultListOfCompanyDocNoTemplateDto.h"
#include "api/records/company/ApiResultPagedOfCompanyDocNoTemplateDto.h"
#include "api/records/company/CompanyAddressDto.h"
#include "api/records/company/CompanyDocNoTemplateDto.h"
#include "api/serialization/Serializers.h"

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// The expected counts, ids and prefixes below belong to this company's sample records, so another
// id here would need other expectations too.
const char *const recordsCompany = "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10";

// The sandbox's company records as the address and template pages use them.
class SandboxCompanyRecordsTest : public testing::Test
{
protected:
    // The ids of the company's addresses, as the app reads the answer.
    std::vector<std::string> addressIds(const QString &query = {})
    {
        // The two-argument arg fills both markers in one pass, so a percent sign in the query is
        // not taken for a marker. An empty query leaves the plain path, a request without any
        // filter.
        const Answer answer = client.get(
            QStringLiteral("/api/app/company-address/%1/addresses%2").arg(recordsCompany, query));
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that has to return one.
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        const auto list
            = *brantel::api::serializers()
                   .readValue<brantel::api::ApiResultListOfCompanyAddressDto>(
                       answer.json(), brantel::api::ApiResultListOfCompanyAddressDto::fullType());
        std::vector<std::string> ids;
        // An address without an id still adds an entry, an empty string, so the size stays the
        // number of addresses answered.
        for (const auto &address : list.data().value())
            ids.push_back(address.id().value_or(""));
        return ids;
    }

    // Name and default mark of each template of the company.
    std::vector<std::pair<std::string, bool>> templates()
    {
        const Answer answer = client.get(
            QStringLiteral("/api/app/company-invoice-template?CompanyId=%1").arg(recordsCompany));
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        const auto page
            = *brantel::api::serializers()
                   .readValue<brantel::api::ApiResultPagedOfCompanyDocNoTemplateDto>(
                       answer.json(),
                       brantel::api::ApiResultPagedOfCompanyDocNoTemplateDto::fullType());
        std::vector<std::pair<std::string, bool>> rows;
        // The first of each pair is the template's id, which lets a test recognise the one it has
        // just created. A missing default mark counts as false, and the order is the answer's.
        for (const auto &docTemplate : page.items().value())
            rows.emplace_back(docTemplate.id().value_or(""),
                              docTemplate.isDefault().value_or(false));
        return rows;
    }

    // The default body is a JSON null, which is sent as no bytes at all; the DELETE calls rely on
    // that. The nested braces at the call sites become a JSON object because each inner pair
    // begins with a string key.
    Answer send(const QByteArray &method, const QString &path, const boost::json::value &body = {})
    {
        return client.send(method, path,
                           body.is_null() ? QByteArray()
                                          : QByteArray::fromStdString(boost::json::serialize(body)),
                           "application/json");
    }

    // Declared before the client because members are built in the order of declaration and the
    // client needs this backend's port. They are destroyed in reverse, so the client goes first.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

// Follows one address by counts. The sample has 5, one of them disabled: adding gives 5 shown of
// 6, disabling 4 of 6, deleting 4 of 5.
TEST_F(SandboxCompanyRecordsTest, AddressesAreAddedDisabledAndDeletedForTheRun)
{
    const auto shown = addressIds(QStringLiteral("?includeDisabled=false"));
    EXPECT_EQ(shown.size(), 4u) << "the disabled one is hidden";
    EXPECT_EQ(addressIds(QStringLiteral("?includeDisabled=true")).size(), 5u);
    // Compared by id and not by count, so a filter that let some other single address through
    // would fail.
    EXPECT_EQ(addressIds(QStringLiteral("?type=30")),
              (std::vector<std::string> {"adr-deniz-contact"}));

    const Answer created = send(
        "POST", "/api/app/company-address/address",
        {{"companyId", recordsCompany},
         {"address", {{"type", 20}, {"countryId", 225}, {"cityId", 2170}, {"street", "Yeni"}}},
         {"contact", {{"title", "contact"}, {"firstName", "Ali"}}}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());
    // Without a query the disabled address stays hidden: 4 shown and the new one make 5, where
    // counting the disabled one would give 6.
    EXPECT_EQ(addressIds().size(), 5u);

    // The update finds its address by the addressId in the body, which is the id the create answer
    // gave.
    const Answer disabled = send("PUT", "/api/app/company-address/address",
                                 {{"type", 20},
                                  {"countryId", 225},
                                  {"cityId", 2170},
                                  {"isDisabled", true},
                                  {"addressId", id},
                                  {"companyId", recordsCompany}});
    ASSERT_EQ(disabled.status, 200) << disabled.body.toStdString();
    EXPECT_EQ(addressIds(QStringLiteral("?includeDisabled=false")).size(), 4u);

    const Answer removed = send("DELETE",
                                QStringLiteral("/api/app/company-address/address"
                                               "?companyId=%1&addressId=%2")
                                    .arg(recordsCompany, QString::fromStdString(id)));
    ASSERT_EQ(removed.status, 200);
    // The address was disabled before it was deleted, so the list without disabled ones showed 4
    // either way. Only this count, 6 before and 5 now, tells a deleted address from a hidden one.
    EXPECT_EQ(addressIds(QStringLiteral("?includeDisabled=true")).size(), 5u);
    // Deleting an unknown id has to be reported, not answered as a success with nothing to do.
    EXPECT_EQ(send("DELETE",
                   QStringLiteral("/api/app/company-address/address?companyId=%1"
                                  "&addressId=none")
                       .arg(recordsCompany))
                  .status,
              404);
}

// Two templates may be the default at once when their types differ: the new one of type 30 ends
// with the mark and t-earsiv without it, while t-efatura keeps its own.
TEST_F(SandboxCompanyRecordsTest, ANewDefaultTakesTheMarkFromItsTypeOnly)
{
    ASSERT_EQ(templates().size(), 4u);
    const Answer created = send("POST", "/api/app/company-invoice-template",
                                {{"docNoPrefix", "EA2"},
                                 {"type", 30},
                                 {"name", "İkinci e-Arşiv"},
                                 {"companyId", recordsCompany}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());

    ASSERT_EQ(send("POST", "/api/app/company-invoice-template/set-default-doc-no-template",
                   {{"id", id}, {"companyId", recordsCompany}})
                  .status,
              200);
    const auto rows = templates();
    // Comparing the whole vector fixes the order too: the sample's templates first, the added one
    // last.
    const std::vector<std::pair<std::string, bool>> expected {{"t-earsiv", false},
                                                              {"t-efatura", true},
                                                              {"t-paper", false},
                                                              {"t-eirsaliye", false},
                                                              {id, true}};
    EXPECT_EQ(rows, expected);

    ASSERT_EQ(
        send("DELETE",
             QStringLiteral("/api/app/company-invoice-template/%1").arg(QString::fromStdString(id)))
            .status,
        200);
    // Only the count is checked after the deletion; which template is then the default is left
    // open.
    EXPECT_EQ(templates().size(), 4u);
}

TEST_F(SandboxCompanyRecordsTest, TheValidTemplatesOfAnActFollowHowItIsInvoiced)
{
    // Gives back the raw answer so the error cases at the end can look at its status. An empty act
    // leaves actId out of the query altogether, which is a different request from one naming an
    // unknown act.
    const auto validFor = [&](const QString &act) {
        return client.get(QStringLiteral("/api/app/company-invoice-template/valid-templates-for-act"
                                         "?companyId=%1%2")
                              .arg(recordsCompany, act.isEmpty() ? QString() : "&actId=" + act));
    };
    // Prefix and default mark of each template, as the app reads the answer.
    const auto rowsFor = [&](const char *act) {
        const Answer answer = validFor(QString::fromLatin1(act));
        EXPECT_EQ(answer.status, 200) << act << ": " << answer.body.toStdString();
        const auto list
            = *brantel::api::serializers()
                   .readValue<brantel::api::ApiResultListOfCompanyDocNoTemplateDto>(
                       answer.json(),
                       brantel::api::ApiResultListOfCompanyDocNoTemplateDto::fullType());
        std::vector<std::pair<std::string, bool>> rows;
        for (const auto &docTemplate : list.data().value())
            rows.emplace_back(docTemplate.docNoPrefix().value_or(""),
                              docTemplate.isDefault().value_or(false));
        return rows;
    };
    using Rows = std::vector<std::pair<std::string, bool>>;
    // One customer account, the reason for its expected templates, which is printed when the check
    // fails, and the rows themselves.
    struct Case
    {
        const char *act;
        const char *why;
        Rows expected;
    };
    // The same prefix can have different reasons: act-1001 gets EFT because it is registered,
    // act-1006 because it is abroad. act-1008 shows that a lock does not empty the list.
    const std::vector<Case> cases {
        {"act-1001", "a registered e-invoice user", {{"EFT", true}}},
        {"act-1003", "not registered: e-archive", {{"EAR", true}}},
        {"act-1008", "locked, not registered: e-archive", {{"EAR", true}}},
        {"act-1006", "an abroad customer gets export e-invoices", {{"EFT", true}}},
    };
    // Has to run before the template below is added, since EF2 would then join the EFT rows.
    for (const Case &c : cases)
        EXPECT_EQ(rowsFor(c.act), c.expected) << c.why;

    // A template added in the run is valid for the acts of its kind.
    ASSERT_EQ(send("POST", "/api/app/company-invoice-template",
                   {{"docNoPrefix", "EF2"},
                    {"type", 20},
                    {"name", "e-Fatura 2"},
                    {"companyId", recordsCompany}})
                  .status,
              200);
    // The added type 20 template appears beside EFT but does not take its mark, and the e-archive
    // customer's list stays as it was.
    EXPECT_EQ(rowsFor("act-1001"), (Rows {{"EFT", true}, {"EF2", false}}));
    EXPECT_EQ(rowsFor("act-1003"), (Rows {{"EAR", true}}));

    // The two failures are told apart: 404 for an act that does not exist, 400 for a request that
    // names none.
    EXPECT_EQ(validFor(QStringLiteral("act-none")).status, 404);
    EXPECT_EQ(validFor(QString()).status, 400);
}

// Each sample company can take the receiver step's quick account (`1112223334`, which the
// registry lists as an e-invoice user): it has a template for the invoices it would send it, one
// for an account the registry does not list, and a paper one for when it has no provider.
TEST_F(SandboxCompanyRecordsTest, EachSampleCompanyHasATemplateForEveryKindOfReceiver)
{
    using Rows = std::vector<std::pair<std::string, bool>>;
    // Reads the JSON itself because it serves two answer shapes. Here at() throws on a missing
    // prefix or mark, where the DTO helpers above would fill in an empty text or false.
    const auto prefixes = [&](const QString &path) {
        const Answer answer = client.get(path);
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        Rows rows;
        // Kept in a variable because the list below is a reference into it and is read until the
        // loop ends.
        const boost::json::value json = answer.json();
        // A list under "data", a page under "items".
        const boost::json::array &list = json.as_object().contains("items")
            ? json.at("items").as_array()
            : json.at("data").as_array();
        for (const auto &docTemplate : list)
            rows.emplace_back(std::string(docTemplate.at("docNoPrefix").as_string()),
                              docTemplate.at("isDefault").as_bool());
        return rows;
    };
    // For each company, the rows expected for the registered receiver, for the one the registry
    // does not list, and for paper.
    const struct
    {
        const char *name;
        QString company;
        Rows eInvoice;
        Rows other;
        Rows paper;
    } cases[] = {
        {"Deniz Gıda",
         QString::fromLatin1(recordsCompany),
         {{"EFT", true}},
         {{"EAR", true}},
         {{"KGT", false}}},
        {"Yıldız Lojistik",
         QStringLiteral("9d4c2b1a-6e5f-4a3b-8c7d-1e2f3a4b5c60"),
         {{"YEF", true}},
         {{"YLD", true}},
         {{"YKG", false}}},
    };
    for (const auto &c : cases) {
        // Adds the company's name to any failure until the end of this round of the loop.
        SCOPED_TRACE(c.name);
        // As the quick receiver form saves it, and one the registry does not list.
        std::vector<std::string> acts;
        // The order matters: acts[0] becomes the account the registry lists and acts[1] the one it
        // does not, and both are read by index below.
        for (const char *vknTckn : {"1112223334", "3330001112"}) {
            const Answer created = client.postJson("/api/app/act/act",
                                                   {{"type", 10},
                                                    {"title", "Hızlı Cari"},
                                                    {"vknTckn", vknTckn},
                                                    {"companyId", c.company.toStdString()},
                                                    {"countryId", 1},
                                                    {"mainCurrencyId", 949}});
            // Fatal, because after a failed creation the indexes below would reach past the end of
            // acts. It ends the whole test, so a later company is not tried.
            ASSERT_EQ(created.status, 200) << created.body.toStdString();
            acts.emplace_back(created.json().at("data").at("id").as_string());
        }
        // A pattern only: arg returns a new string and leaves this one unchanged, so it can be
        // filled once for each account.
        const QString valid = QStringLiteral("/api/app/company-invoice-template/"
                                             "valid-templates-for-act?companyId=%1&actId=%2");
        EXPECT_EQ(prefixes(valid.arg(c.company, QString::fromStdString(acts[0]))), c.eInvoice);
        EXPECT_EQ(prefixes(valid.arg(c.company, QString::fromStdString(acts[1]))), c.other);
        // The paper template is in neither receiver's expected rows, so it is looked up in the
        // company's general list, narrowed by Types=10.
        EXPECT_EQ(prefixes(QStringLiteral("/api/app/company-invoice-template?CompanyId=%1&Types=10")
                               .arg(c.company)),
                  c.paper);
    }
}

TEST_F(SandboxCompanyRecordsTest, ImagesAreKeptPerKindForTheRunAndCompaniesSaved)
{
    // The same address serves the reads and the DELETE below; the type in the query chooses which
    // of the company's images is meant.
    const QString logo = QStringLiteral("/api/app/company/image/%1?type=10").arg(recordsCompany);
    EXPECT_TRUE(client.get(logo).json().at("data").is_null()) << "no logo to start with";
    const Answer uploaded
        = send("POST", "/api/app/company/upload-image",
               {{"companyId", recordsCompany}, {"type", 10}, {"base64Content", "TE9HTw=="}});
    ASSERT_EQ(uploaded.status, 200) << uploaded.body.toStdString();
    // The content has to come back as the very text that was uploaded.
    EXPECT_EQ(client.get(logo).json().at("data").at("base64Content"), "TE9HTw==");
    EXPECT_TRUE(client.get(QStringLiteral("/api/app/company/image/%1?type=20").arg(recordsCompany))
                    .json()
                    .at("data")
                    .is_null())
        << "the signature is another image";
    // A company id alone is not enough: the type and the content are left out, and the upload is
    // refused.
    EXPECT_EQ(send("POST", "/api/app/company/upload-image", {{"companyId", recordsCompany}}).status,
              400);
    ASSERT_EQ(send("DELETE", logo).status, 200);
    EXPECT_TRUE(client.get(logo).json().at("data").is_null());

    const Answer created = send("POST", "/api/app/company/company", {{"name", "Yeni Firma"}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    EXPECT_EQ(created.json().at("data").at("name"), "Yeni Firma");
    // The answer carries the id that was sent, so the write changed that company and did not make
    // another.
    EXPECT_EQ(send("PUT", "/api/app/company/company", {{"id", recordsCompany}, {"name", "Deniz"}})
                  .json()
                  .at("data")
                  .at("id"),
              recordsCompany);
    // A company without a name is refused even though another field is filled in.
    EXPECT_EQ(send("POST", "/api/app/company/company", {{"vknTckn", "1"}}).status, 400);
}

// The users page reads back what its writes did: an invited user is listed with the role asked,
// a changed role is the row's new one, a removed user is gone.
TEST_F(SandboxCompanyRecordsTest, UsersAreInvitedGivenAnotherRoleAndRemovedForTheRun)
{
    const QString list
        = QStringLiteral("/api/app/company-role/roles-for-company/%1").arg(recordsCompany);
    // Fetches the list anew on each call, so it shows what the last write left behind. The result
    // 0 means the user is not listed, which is clear here because the roles in this test are 20
    // and 30.
    const auto roleOf = [&](const std::string &email) -> std::int64_t {
        const boost::json::value answer = client.get(list).json();
        for (const auto &user : answer.at("data").as_array())
            if (user.at("userEmail").as_string() == email)
                return user.at("roleType").as_int64();
        return 0;
    };
    // The starting role has to be known, or finding 30 after the change would prove nothing.
    ASSERT_EQ(roleOf("murat.kaya@deniz.example"), 20);

    const Answer invited = client.postJson(
        "/api/app/company-role/invite-user-to-role",
        {{"companyId", recordsCompany}, {"role", 30}, {"email", "yeni@deniz.example"}});
    ASSERT_EQ(invited.status, 200) << invited.body.toStdString();
    EXPECT_EQ(roleOf("yeni@deniz.example"), 30);
    // Asks for role 20 while the user already has 30, so inviting again is no way to change a
    // role.
    EXPECT_EQ(
        client
            .postJson(
                "/api/app/company-role/invite-user-to-role",
                {{"companyId", recordsCompany}, {"role", 20}, {"email", "yeni@deniz.example"}})
            .status,
        400)
        << "already a user of the company";

    // The companyRoleId names the row that ties a user to the company, not the user. The check
    // after it shows that this row is the sample user's.
    ASSERT_EQ(client
                  .postJson("/api/app/company-role/change-user-role",
                            {{"companyId", recordsCompany},
                             {"companyRoleId", "5b8e7c2a-role-3"},
                             {"newRole", 30},
                             {"notifyByEmail", false}})
                  .status,
              200);
    EXPECT_EQ(roleOf("murat.kaya@deniz.example"), 30);

    // The invitation's answer carries the id of the new row, and the removal takes that id as its
    // CompanyRoleId.
    const std::string id(invited.json().at("data").at("id").as_string());
    ASSERT_EQ(send("DELETE",
                   QStringLiteral("/api/app/company-role/user-role?CompanyId=%1"
                                  "&CompanyRoleId=%2")
                       .arg(recordsCompany, QString::fromStdString(id)))
                  .status,
              200);
    EXPECT_EQ(roleOf("yeni@deniz.example"), 0) << "removed";
}
