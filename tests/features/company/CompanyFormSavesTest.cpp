#include "features/company/AddressContactEditor.h"
#include "features/company/CompanyAddressViewModel.h"
#include "features/company/CompanyDocTemplateViewModel.h"
#include "features/company/CompanyUserViewModel.h"
#include "features/company/CompanyViewModel.h"
#include "tests/features/company/CompanyFixture.h"
#include "tests/support/SecondForm.h"
#include "ui_kit/modals/ModalStack.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString formSavesAddressPath = QStringLiteral("/api/app/company-address/address");
const QString formSavesAddressContactPath
    = QStringLiteral("/api/app/company-address/address-contact");
const QString formSavesAddressListPath = QStringLiteral("/api/app/company-address/c1/addresses");
const QString formSavesTemplatePath = QStringLiteral("/api/app/company-invoice-template");
const QString formSavesCompanyPath = QStringLiteral("/api/app/company/company");
const QString formSavesCompaniesPath = QStringLiteral("/api/app/user-profile/my-companies");
const QString formSavesRolesPath = QStringLiteral("/api/app/company-role/roles-for-company/c1");
const QString formSavesInvitePath = QStringLiteral("/api/app/company-role/invite-user-to-role");
const QString formSavesRolePath = QStringLiteral("/api/app/company-role/change-user-role");
const QByteArray formSavesSavedJson = R"({"status":{"success":true},"data":{"id":"c9"}})";

QByteArray formSavesListJson(const QStringList &items)
{
    return QStringLiteral(R"({"status":{"success":true},"data":[%1]})")
        .arg(items.join(u','))
        .toUtf8();
}

QString formSavesAddressJson(const char *id, int type)
{
    return QStringLiteral(R"({"type":%1,"countryId":1,"cityId":34,"districtOther":"Kadıköy",)"
                          R"("street":"Moda Cad. 12","isDisabled":false,"id":"%2",)"
                          R"("companyId":"c1"})")
        .arg(type)
        .arg(id);
}

QString formSavesTemplateJson(const char *id)
{
    return QStringLiteral(R"({"docNoPrefix":"EAR","type":30,"name":"e-Arşiv","companyId":"c1",)"
                          R"("id":"%1","isDefault":false})")
        .arg(id);
}

QString formSavesCompanyJson(const char *id)
{
    return QStringLiteral(R"({"status":{"success":true},"data":{"id":"%1","ownerId":"u1",)"
                          R"("name":"Deniz Gıda","vknTckn":"1234567890","mainCurrencyId":949,)"
                          R"("timeZoneOffset":180,"taxOfficeName":"Kadıköy"}})")
        .arg(id);
}

// The records the first and the second form edit; none for a new record's forms.
using FormSavesEdits = std::optional<std::array<const char *, 2>>;

std::optional<std::string> formSavesEdited(const FormSavesEdits &edits, int n)
{
    if (!edits)
        return std::nullopt;
    return std::string((*edits)[std::size_t(n)]);
}

// What the first (0) and the second (1) form are given.
QString formSavesTyped(int n)
{
    return n == 0 ? QStringLiteral("Barbaros Bulvarı 45") : QStringLiteral("Bağdat Caddesi 7");
}

// The company's forms whose saves the loading overlay does not guard (it shows after a wait),
// or that save without it: the user may leave a form while its save waits and open another.
class CompanyFormSavesTest : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        navigator().setRoutes({{"/home", {}},
                               {"/companies", {}},
                               {"/company-form", {}},
                               {"/company-users", {}},
                               {"/company-address-list", {}},
                               {"/company-address-form", {}},
                               {"/company-doc-template-list", {}},
                               {"/company-doc-template-form", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        answerCompanies({companyJson("c1", "Deniz Gıda"), companyJson("c2", "Yıldız Lojistik")});
        test::awaitTask(companies().getCompanies());
        backend.onJson(
            "GET", "/api/app/definitions/currencies",
            R"([{"id":949,"name":"Türk Lirası","code":"TRY"},{"id":840,"name":"Dolar"}])");
        backend.onJson("GET", "/api/app/definitions/countries", "[]");
        backend.onJson("GET", "/api/app/definitions/country-details/*", R"({"id":1})");
        backend.onJson(
            "GET", formSavesAddressListPath,
            formSavesListJson({formSavesAddressJson("a1", 10), formSavesAddressJson("a3", 10),
                               formSavesAddressJson("d1", 20)}));
        backend.onJson("PUT", formSavesAddressContactPath, formSavesSavedJson);
        backend.onJson("GET", formSavesTemplatePath,
                       QStringLiteral(R"({"status":{"success":true},"totalCount":2,"items":[%1]})")
                           .arg(formSavesTemplateJson("t1") + ',' + formSavesTemplateJson("t2"))
                           .toUtf8());
        for (const char *id : {"c1", "c2"})
            backend.onJson("GET", QStringLiteral("/api/app/company/%1/by-id").arg(id),
                           formSavesCompanyJson(id).toUtf8());
        backend.onJson("GET", "/api/app/company/image/*", R"({"status":{"success":true}})");
        backend.onJson(
            "GET", formSavesRolesPath,
            formSavesListJson({R"({"id":"r1","companyId":"c1","userId":"u-2","roleType":30,)"
                               R"("userFullName":"Can Yıldız","roleName":"Company_Accountant"})",
                               R"({"id":"r2","companyId":"c1","userId":"u-3","roleType":30,)"
                               R"("userFullName":"Ece Tan","roleName":"Company_Accountant"})"}));
    }
    void TearDown() override
    {
        modals().closeAll();
        CompanyFixture::TearDown();
    }

    CompanyAddressViewModel &addresses() { return locator.get<CompanyAddressViewModel>(); }
    CompanyDocTemplateViewModel &templates() { return locator.get<CompanyDocTemplateViewModel>(); }
    CompanyViewModel &companyForms() { return locator.get<CompanyViewModel>(); }
    CompanyUserViewModel &users() { return locator.get<CompanyUserViewModel>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }

    static api::CompanyWithRolesDto company()
    {
        return api::CompanyWithRolesDtoBuilder().setId("c1").setName("Deniz Gıda").build();
    }

    // Makes the rows of the table, answered as the company's saves are.
    auto formRows()
    {
        return test::formSaves(
            shownTexts, [this] { messages().reset(); }, FakeBackend::json(formSavesSavedJson),
            FakeBackend::refused("Kayıt reddedildi"), QStringLiteral("Kayıt reddedildi"));
    }
};

} // namespace

// A form left while its save waits, and another opened: that form's own save goes out, and each
// answer tells of its own form only. The first answer shows no success over the second form and
// still brings its record into the list; the second answer closes the second form with its own.
TEST_F(CompanyFormSavesTest, ASecondFormSendsItsOwnSaveWhileTheFirstWaits)
{
    const auto addressForm = [this](FormSavesEdits edits) {
        return [this, edits](int n) {
            navigator().pushNamedAndRemoveAll("/home");
            addresses().openCompanyAddressList(company());
            test::awaitTask(addresses().getCompanyAddressList());
            test::awaitTask(
                addresses().openFormForCompanyAddress(company(), formSavesEdited(edits, n)));
            AddressContactEditor &editor = *addresses().editor();
            if (!edits) {
                editor.prepareAddress();
                editor.address()->setCityId(34);
                editor.address()->setType(20);
                editor.address()->setDistrictOther("Üsküdar");
            }
            editor.address()->setStreet(formSavesTyped(n));
            return formSavesTyped(n).toUtf8();
        };
    };
    const auto templateForm = [this](FormSavesEdits edits) {
        return [this, edits](int n) {
            navigator().pushNamedAndRemoveAll("/home");
            templates().openCompanyDocNoTemplateList(company());
            test::awaitTask(templates().getCompanyDocTemplates());
            test::awaitTask(
                templates().openFormForCompanyDocTemplate(company(), formSavesEdited(edits, n)));
            templates().form()->setType(30);
            templates().form()->setDocNoPrefix(n == 0 ? QStringLiteral("GIB")
                                                      : QStringLiteral("ABC"));
            templates().form()->setName(formSavesTyped(n));
            return formSavesTyped(n).toUtf8();
        };
    };
    const auto companyForm = [this](FormSavesEdits edits) {
        return [this, edits](int n) {
            navigator().pushNamedAndRemoveAll("/home");
            navigator().pushNamed("/companies");
            test::awaitTask(companyForms().openCompanyForm(formSavesEdited(edits, n)));
            forms::CompanyDetailsForm &details = *companyForms().form();
            if (!edits) {
                details.setVknTckn("1234567890");
                details.setContactName("Ali");
                details.setTaxOfficeName("Beşiktaş");
                companyForms().addressBuilder().setCountryId(1).setCityId(34).setStreet("No:45");
            }
            details.setName(formSavesTyped(n));
            return formSavesTyped(n).toUtf8();
        };
    };
    // The invitation is a sheet over the users page: the page stays as it was.
    const auto inviteSheet = [this](int n) {
        modals().closeAll();
        navigator().pushNamedAndRemoveAll("/home");
        users().openCompanyUsers("c1");
        users().openInviteSheet();
        const QString email
            = n == 0 ? QStringLiteral("ayse@example.test") : QStringLiteral("can@example.test");
        users().setInvitationEmail(email);
        return email.toUtf8();
    };
    // The role sheet opens over a user's row sheet, on the users page.
    const auto roleSheet = [this](int n) {
        modals().closeAll();
        navigator().pushNamedAndRemoveAll("/home");
        users().openCompanyUsers("c1");
        EXPECT_TRUE(test::waitUntil([&] { return users().selectedCompanyUsers().size() == 2; }));
        modals().openSheet(QStringLiteral("qrc:/row.qml"));
        const QString id = n == 0 ? QStringLiteral("r1") : QStringLiteral("r2");
        users().openChangeRoleSheet(id);
        users().chooseNewRole("Company_Personnel");
        return QStringLiteral(R"("companyRoleId":"%1")").arg(id).toUtf8();
    };
    const QStringList addressList {"/home", "/company-address-list"};
    const QStringList templateList {"/home", "/company-doc-template-list"};
    const QStringList companyList {"/home", "/companies"};
    const auto submitAddress = [this] { addresses().submit(); };
    const auto submitTemplate = [this] { templates().submit(); };
    const auto submitCompany = [this] { companyForms().submitForm(); };
    const auto submitInvitation = [this] { users().submitInvitation(); };
    const auto form = formRows();
    const std::pair<const char *, test::SecondFormSave> forms[] = {
        {"a new address",
         form("POST", formSavesAddressPath, formSavesAddressListPath, addressList,
              addressForm(std::nullopt), submitAddress, "T:company_address_add_success")},
        {"an address's change",
         form("PUT", formSavesAddressPath, formSavesAddressListPath, addressList,
              addressForm(std::array {"a1", "a3"}), submitAddress,
              "T:company_address_update_success")},
        {"a new document number template",
         form("POST", formSavesTemplatePath, formSavesTemplatePath, templateList,
              templateForm(std::nullopt), submitTemplate, "T:company_doc_template_add_success")},
        {"a document number template's change",
         form("PUT", formSavesTemplatePath, formSavesTemplatePath, templateList,
              templateForm(std::array {"t1", "t2"}), submitTemplate,
              "T:company_doc_template_update_success")},
        {"a new company",
         form("POST", formSavesCompanyPath, formSavesCompaniesPath, companyList,
              companyForm(std::nullopt), submitCompany, "T:company_add_success")},
        {"a company's change",
         form("PUT", formSavesCompanyPath, formSavesCompaniesPath, companyList,
              companyForm(std::array {"c1", "c2"}), submitCompany, "T:company_update_success")},
        {"an invitation",
         form("POST", formSavesInvitePath, formSavesRolesPath, {"/home", "/company-users"},
              inviteSheet, submitInvitation, "T:company_user_invited")},
        {"a user's role",
         form(
             "POST", formSavesRolePath, formSavesRolesPath, {"/home", "/company-users"}, roleSheet,
             [this] { users().submitRoleChange(); }, "T:company_user_role_changed")},
    };
    test::saveEachFormTwice(backend, navigator(), forms);
}
