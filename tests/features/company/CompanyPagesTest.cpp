/*
 * Drives the company, address and document template pages through the real window and checks both
 * what they show and what they send. SetUp gives the fake backend fixed answers, starts the app
 * and waits for the onboarding route; a test then opens a page through a view model or the
 * navigator and taps and types by object name. Page loads and saves finish later, so the tests
 * wait for a row, route, message or request before the next step. The fake backend records
 * requests, which lets a test compare bodies and count reloads. Its lists stay as stubbed, so a
 * saved item is checked by its request and message, not by a new row.
 */
#include "app/Bootstrap.h"
#include "features/company/CompanyAddressViewModel.h"
#include "features/company/CompanyDocTemplateViewModel.h"
#include "features/company/CompanyStore.h"
#include "features/company/CompanyViewModel.h"
#include "platform/FilePicker.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/SnackbarQueue.h"
#include "shell/TapThrottle.h"
#include "tests/app/PageFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/Settled.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/TopBarSources.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// The fixed addresses of company c1. Tests count the GETs to this path to tell when the list has
// loaded again.
const QString listPath = QStringLiteral("/api/app/company-address/c1/addresses");
// One path takes both the POST that adds an address and the PUT that changes one, so the tests
// tell them apart by method.
const QString addressPath = QStringLiteral("/api/app/company-address/address");
// Serves the list by GET and the add by POST; the set-default call is this path with a suffix.
const QString templatePath = QStringLiteral("/api/app/company-invoice-template");

// The address and template pages in the real window, driven by taps and typing.
class CompanyPagesTest : public test::PageFixture
{
protected:
    // The answers are in place before bootstrap runs, so requests made during start-up already
    // find them. A fatal assertion in here makes GoogleTest skip the test body.
    void SetUp() override
    {
        PageFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/definitions/countries",
                       R"([{"id":1,"name":"Turkey","nativeName":"Türkiye"}])");
        // One country with two cities. Wheel entry 0 is İstanbul, id 34, which is the cityId
        // expected in the address POST; the tests also wait for exactly two cities before they
        // open the wheel.
        backend.onJson("GET", "/api/app/definitions/country-details/1",
                       R"({"id":1,"name":"Turkey","cities":[{"id":34,"name":"İstanbul",)"
                       R"("districts":[]},{"id":6,"name":"Ankara","districts":[]}]})");
        // Rows follow this order: addressRow_0 is a1 (type 10), addressRow_1 is a2 (type 20) and
        // addressRow_2 is a4 (type 30). The tests rely on both the position and the type, so a
        // reordered list changes which address a tap reaches.
        backend.onJson(
            "GET", listPath,
            R"({"status":{"success":true},"data":[)"
            R"({"type":10,"countryId":1,"cityId":34,"districtOther":"Kadıköy",)"
            R"("street":"Caferağa Mah. Moda Cad. No:12","isDisabled":false,"id":"a1"},)"
            R"({"type":20,"countryId":1,"cityId":34,"districtOther":"Üsküdar",)"
            R"("street":"Altunizade Mah. Depo Sok. No:3","isDisabled":false,"id":"a2"},)"
            R"({"type":30,"countryId":1,"cityId":6,"districtOther":"Çankaya",)"
            R"("street":"Kızılay Mah. Atatürk Bulvarı No:1","isDisabled":false,"id":"a4"}]})");
        backend.onJson("POST", addressPath, R"({"status":{"success":true},"data":{"id":"a3"}})");
        backend.onJson("PUT", addressPath, R"({"status":{"success":true},"data":{"id":"a2"}})");
        // The first item is the default one with counter 42, the second is not default. The list
        // test checks both cases by row number.
        backend.onJson(
            "GET", templatePath,
            R"({"status":{"success":true},"totalCount":2,"items":[)"
            R"({"docNoPrefix":"EAR","type":30,"name":"e-Arşiv","companyId":"c1","id":"t1",)"
            R"("docNoYear":2025,"docNoCounter":42,"isDefault":true},)"
            R"({"docNoPrefix":"KGT","type":10,"name":"Kağıt fatura","companyId":"c1","id":"t2",)"
            R"("docNoYear":2025,"docNoCounter":3,"isDefault":false}]})");
        backend.onJson("POST", templatePath, R"({"status":{"success":true},"data":{"id":"t3"}})");
        backend.onJson("POST", templatePath + "/set-default-doc-no-template",
                       R"({"status":{"success":true}})");
        QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
        // The start-up task gets 20 seconds, then the onboarding route another 10. Later tests
        // push their pages on top of that route.
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        // The user works in a company, as on every road to these pages.
        locator.get<TopBarSources>().setCurrentCompany(QStringLiteral("Deniz Gıda A.Ş."));
    }

    // Carries the id c1 that the stubbed paths and the expected request bodies use, and the name
    // that the list page shows as the selected company.
    static api::CompanyWithRolesDto company()
    {
        return api::CompanyWithRolesDtoBuilder().setId("c1").setName("Deniz Gıda A.Ş.").build();
    }

    // Waits until the button, stepper and save bar throttles are free, so that a tap right after
    // another one is not swallowed. A failed assertion here returns from this helper only: the
    // calling test is marked failed but runs on to its next line.
    void tap(const QString &name)
    {
        ASSERT_TRUE(test::waitUntil([] {
            return !TapThrottle::buttons().isBusy() && !TapThrottle::stepper().isBusy()
                && !TapThrottle::saveBar().isBusy();
        }));
        ASSERT_TRUE(driver.tap(name)) << "nothing to tap: " << name.toStdString();
    }

    // The Turkish label of a key; a key without one fails the test.
    static QString label(const char *key)
    {
        // An untranslated key comes back unchanged, which is how a lacking label is noticed. The
        // check is not fatal, so the key itself is returned and the caller's comparison still
        // runs.
        const QString text = KitLocale::translate(QString::fromUtf8(key));
        EXPECT_NE(text, QString::fromUtf8(key)) << "no label for " << key;
        return text;
    }
    // A row without a chip gives an empty string, so the caller's comparison with a label fails
    // with a readable message instead of reading a property through a null pointer.
    static QString chipOf(QQuickItem *row)
    {
        QQuickItem *chip = test::PageDriver::findAnyIn(row, "rowChipText");
        return chip ? chip->property("text").toString() : QString();
    }
};

} // namespace

// Opens the pages by route name alone, with no company or address chosen through a view model
// first, so they have to come up without that state.
TEST_F(CompanyPagesTest, EveryRouteOpensWithoutAWarning)
{
    for (const char *route :
         {"/company-address-list", "/company-address-form", "/company-doc-template-list",
          "/company-doc-template-form", "/companies", "/company-form"}) {
        // Clears the stack before each route, so a page never opens on top of the one tested
        // before it.
        navigator().pushNamedAndRemoveAll("/onboarding");
        navigator().pushNamed(route);
        ASSERT_TRUE(driver.waitForRoute(navigator(), route, 5s)) << route;
        ASSERT_TRUE(driver.waitAtRest(driver.topPage())) << route;
    }
    // Leaves the last form as well, so its closing is also exercised before the test ends.
    navigator().pushNamedAndRemoveAll("/onboarding");
    ASSERT_TRUE(driver.waitAtRest(driver.topPage()));
}

// Follows one address list through an add, a disable and an edit that is given up. The order
// matters: the request counts further down build on the steps before them.
TEST_F(CompanyPagesTest, AddressesListAddAndDisable)
{
    CompanyAddressViewModel &vm = locator.get<CompanyAddressViewModel>();
    vm.openCompanyAddressList(company());
    ASSERT_NE(page("CompanyAddressListPage"), nullptr);
    // Finding the last of the three rows means the whole list is there, so the rows above can be
    // read without waiting.
    ASSERT_NE(driver.find("addressRow_2", 5s), nullptr) << "the list loads after the page opens";
    EXPECT_EQ(shownText("selectedCompanyName"), "Deniz Gıda A.Ş.");
    // Each type's chip by its Turkish label.
    EXPECT_EQ(chipOf(driver.find("addressRow_0")), label("Fatura/Irsaliye"));
    EXPECT_EQ(chipOf(driver.find("addressRow_1")), tr("Teslimat/Sevkiyat"));
    EXPECT_EQ(chipOf(driver.find("addressRow_2")), label("Iletisim"));
    screenshot(QStringLiteral("company_address_list"));

    tap("addActionButton");
    ASSERT_NE(page("CompanyAddressFormPage"), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return !shownText("open_address_error").isEmpty(); }))
        << "required fields say so from the start";
    // The wheel can only offer a city once the list has arrived, so this wait has to come before
    // the pick.
    ASSERT_TRUE(test::waitUntil([&] { return vm.editor()->cities().size() == 2; }))
        << "the cities load as the form opens";
    EXPECT_FALSE(driver.isShown("country_input")) << "one country needs no picker";
    pickFromWheel("city_input", 0);
    type("district_input", "Beşiktaş");
    type("open_address_editor", "Barbaros Bulvarı No:45");
    // Entry 1 is the delivery type: its label is checked below and it goes out as type 20.
    pickFromWheel("address_type_input", 1);
    EXPECT_EQ(shownText("address_type_error"), "");
    EXPECT_EQ(shownText("address_type_input"), tr("Teslimat/Sevkiyat"));
    screenshot(QStringLiteral("company_address_form"));

    // The same button serves both steps: here it moves on to the contact, and on the contact step
    // it sends the form.
    tap("nextStepButton");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("first_name_input"); }));
    type("first_name_input", "Ali");
    type("email_input", "abc");
    EXPECT_FALSE(shownText("email_error").isEmpty()) << "a wrong e-mail is refused";
    // Typing replaces what the box held; the body sent later has only this address, with no trace
    // of the refused one.
    type("email_input", "ali@deniz.test");
    type("cellphone_input", "05321234567");
    screenshot(QStringLiteral("company_address_contact"));
    tap("nextStepButton");

    ASSERT_TRUE(driver.waitForRoute(navigator(), "/company-address-list", 10s));
    const auto posts = backend.requestsTo("POST", addressPath);
    ASSERT_EQ(posts.size(), 1u);
    const auto body = boost::json::parse(posts.front().body.toStdString()).as_object();
    // Boost.JSON keeps object keys in the order they were parsed, so this compares the order of
    // the fields as well as their values. An extra field in the address would also fail it.
    EXPECT_EQ(boost::json::serialize(body.at("address")),
              R"({"type":20,"countryId":1,"cityId":34,"districtOther":"Beşiktaş",)"
              R"("street":"Barbaros Bulvarı No:45"})");
    EXPECT_EQ(body.at("contact").at("email"), "ali@deniz.test");
    EXPECT_EQ(body.at("contact").at("cellPhone"), "05321234567");
    EXPECT_EQ(snackbars().message(), tr("company_address_add_success"));

    // Row 1 is still a2, as the stubbed list does not take in the address just added.
    tap("addressRow_1");
    ASSERT_NE(driver.find("optionsSheet"), nullptr);
    screenshot(QStringLiteral("company_address_options"));
    tap("optionTile_set_disabled");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("optionsSheet"); }, 5s));
    const auto puts = backend.requestsTo("PUT", addressPath);
    ASSERT_EQ(puts.size(), 1u);
    // The whole body is compared as text. Disabling sends the address back with isDisabled set to
    // true, its id under the name addressId, and the company's id added.
    EXPECT_EQ(QString::fromUtf8(puts.front().body),
              R"({"type":20,"countryId":1,"cityId":34,"districtOther":"Üsküdar",)"
              R"("isDisabled":true,"addressId":"a2","companyId":"c1"})");

    // The list has loaded again after the change; the message bar goes out of the way.
    ASSERT_TRUE(test::waitUntil([&] { return backend.requestsTo("GET", listPath).size() == 3; }));
    snackbars().closeAll();
    ASSERT_TRUE(test::waitUntilSettled());
    tap("addressRow_0");
    ASSERT_NE(driver.find("optionsSheet"), nullptr);
    tap("optionTile_edit");
    ASSERT_NE(page("CompanyAddressFormPage"), nullptr);
    // The form shows a moment after its page is found, so the field is awaited before its text is
    // read.
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("district_input"); }));
    EXPECT_EQ(shownText("district_input"), "Kadıköy") << "the form opens on the address";
    tap("topBarBack");
    ASSERT_NE(driver.find("confirmDialog"), nullptr) << "leaving the first step asks first";
    // Cancel must leave the form open; the route is checked right after the dialog has gone.
    tap("confirmDialogCancel");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("confirmDialog"); }));
    EXPECT_EQ(navigator().currentRoute(), "/company-address-form");
    // The app's back step takes the same way.
    serviceLocator().get<ModalStack>().backStep();
    ASSERT_NE(driver.find("confirmDialog"), nullptr);
    tap("confirmDialogOk");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/company-address-list", 5s))
        << "back goes to the list, not home";
}

// The address form's messages show from the start and go as its fields fill; the fields stay
// where they are meanwhile, so a click meant for one does not land in another.
TEST_F(CompanyPagesTest, TheAddressFormsFieldsStayPutAsItsMessagesGo)
{
    CompanyAddressViewModel &vm = locator.get<CompanyAddressViewModel>();
    vm.openCompanyAddressList(company());
    ASSERT_NE(driver.find("addressRow_2", 5s), nullptr);
    tap("addActionButton");
    ASSERT_NE(page("CompanyAddressFormPage"), nullptr);
    // The starting positions have to be taken with the message on show, otherwise there would be
    // nothing to compare against.
    ASSERT_TRUE(test::waitUntil([&] { return !shownText("open_address_error").isEmpty(); }));
    ASSERT_TRUE(test::waitUntil([&] { return vm.editor()->cities().size() == 2; }));
    QQuickItem *form = driver.find("companyAddressForm");
    ASSERT_NE(form, nullptr);
    // Measures from the form's own origin, so a move of the form as a whole does not count as a
    // shift. A field that is not found gives -1.
    const auto yOf = [&](const char *name) {
        QQuickItem *item = driver.find(form, name);
        return item ? item->mapToItem(form, QPointF(0, 0)).y() : -1.0;
    };
    const char *below[] = {"open_address_editor", "address_type_input", "postal_code_input"};
    std::vector<double> before;
    for (const char *name : below)
        before.push_back(yOf(name));
    pickFromWheel("city_input", 0);
    type("district_input", "Beşiktaş");
    type("open_address_editor", "Barbaros Bulvarı No:45");
    // Filling the fields clears the message, and the layout then gets time to settle; a position
    // read earlier could miss a shift still under way.
    ASSERT_TRUE(test::waitUntil([&] { return shownText("open_address_error").isEmpty(); }));
    ASSERT_TRUE(test::waitUntilSettled());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // A field absent both times would give -1 twice and pass the comparison below, so the
        // first reading must be a real position.
        EXPECT_GE(before[i], 0) << below[i];
        // The comparison is exact: a shift of even a fraction of a pixel fails it.
        EXPECT_EQ(yOf(below[i]), before[i]) << below[i];
    }
}

// Walks the template list, the refused empty form, a valid save by keyboard and the change of
// default. The stubbed list keeps t1 as default throughout, so the last step is judged by its
// request and message.
TEST_F(CompanyPagesTest, TemplatesListAddAndMakeDefault)
{
    locator.get<CompanyDocTemplateViewModel>().openCompanyDocNoTemplateList(company());
    ASSERT_NE(page("CompanyDocTemplateListPage"), nullptr);
    ASSERT_NE(driver.find("templateRow_1", 5s), nullptr);
    QQuickItem *first = driver.find("templateRow_0");
    // The chip shows the next to the total label the docNoCounter of the first stubbed template,
    // 42.
    EXPECT_EQ(test::PageDriver::findAnyIn(first, "rowChipText")->property("text").toString(),
              tr("total_counter") + ": 42");
    EXPECT_TRUE(test::PageDriver::findAnyIn(first, "rowSecondLine")->isVisible())
        << "the default template says so";
    EXPECT_EQ(test::PageDriver::findAnyIn(first, "rowSecondLine")->property("text").toString(),
              label("default"));
    // The second line exists in this row too but is hidden. The lookup returns hidden items as
    // well, so visibility is what tells the default template from the others.
    EXPECT_FALSE(
        test::PageDriver::findAnyIn(driver.find("templateRow_1"), "rowSecondLine")->isVisible());
    screenshot(QStringLiteral("company_doc_template_list"));

    tap("addActionButton");
    ASSERT_NE(page("CompanyDocTemplateFormPage"), nullptr);
    ASSERT_TRUE(test::waitUntil(
        [&] { return !shownText("company_doc_no_template_name_error").isEmpty(); }));
    EXPECT_FALSE(shownText("company_doc_no_template_type_error").isEmpty());
    expectError(tr("required_fields_error"));
    // Saves the untouched form: the name and type messages are already on show, and the tap has to
    // add the message bar without sending a request.
    tap("saveButton");
    ASSERT_TRUE(
        test::waitUntil([&] { return snackbars().message() == tr("required_fields_error"); }));
    EXPECT_TRUE(backend.requestsTo("POST", templatePath).empty())
        << "an invalid form sends nothing";

    // The five types by their Turkish labels, in the offered order.
    tap("company_doc_no_template_type_input");
    // The wheel must be at rest before its entries are read and the keys below are pressed.
    ASSERT_TRUE(driver.waitAtRest(driver.find("wheelPicker")));
    const char *typeKeys[] {"KAGITFATURA", "EFATURA", "EARSIVFATURA", "EIRSALIYE", "IRSALIYE"};
    for (int i = 0; i < 5; ++i) {
        QQuickItem *entry = driver.find(QStringLiteral("wheelEntry_%1").arg(i));
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->property("text").toString(), label(typeKeys[i]));
    }
    screenshot(QStringLiteral("company_doc_template_types"));
    // Two presses of Down end on entry 1, EFATURA, so the first press lands on entry 0 when
    // nothing was chosen before. Return takes the entry and closes the wheel.
    QTest::keyClick(window(), Qt::Key_Down);
    QTest::keyClick(window(), Qt::Key_Down);
    QTest::keyClick(window(), Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("wheelPicker"); }));
    EXPECT_EQ(shownText("company_doc_no_template_type_error"), "");
    EXPECT_EQ(shownText("company_doc_no_template_type_input"), label("EFATURA"));
    type("company_doc_no_template_name_input", "İade faturaları");
    // Three rules meet here: the fourth character is dropped, the box keeps the lower case, and
    // the request carries upper case. So iadx shows as iad and is sent as IAD.
    type("company_doc_no_template_docNo_prefix_input", "iadx");
    EXPECT_EQ(shownText("company_doc_no_template_docNo_prefix_input"), "iad")
        << "the box keeps three characters as typed";
    screenshot(QStringLiteral("company_doc_template_form"));
    // Enter in a field saves, as the save button does.
    test::PageDriver::waitOutTapThrottles();
    // The key press does not go through tap(), so the throttles had to be waited out separately.
    // Focus is still in the prefix box, the last field typed into.
    driver.pressKey(Qt::Key_Return);

    ASSERT_TRUE(driver.waitForRoute(navigator(), "/company-doc-template-list", 10s));
    const auto posts = backend.requestsTo("POST", templatePath);
    ASSERT_EQ(posts.size(), 1u);
    // Type 20 is the EFATURA entry chosen by keyboard. The comparison is on the raw text, so field
    // order counts and no default flag may be sent.
    EXPECT_EQ(QString::fromUtf8(posts.front().body),
              R"({"docNoPrefix":"IAD","type":20,"name":"İade faturaları","companyId":"c1"})");
    EXPECT_EQ(snackbars().message(), tr("company_doc_template_add_success"));

    tap("templateRow_0");
    ASSERT_NE(driver.find("optionsSheet"), nullptr);
    EXPECT_FALSE(driver.isShown("optionTile_make_default")) << "the default one has no entry";
    serviceLocator().get<ModalStack>().closeAll();
    // The sheet has to be gone before the next row is tapped, or the tap could meet the sheet
    // instead of the list.
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("optionsSheet"); }));
    tap("templateRow_1");
    ASSERT_NE(driver.find("optionsSheet"), nullptr);
    screenshot(QStringLiteral("company_doc_template_options"));
    tap("optionTile_make_default");
    ASSERT_TRUE(test::waitUntil([&] {
        return backend.requestsTo("POST", templatePath + "/set-default-doc-no-template").size()
            == 1;
    }));
    ASSERT_TRUE(test::waitUntil(
        [&] { return snackbars().message() == tr("company_doc_template_set_default_success"); }));
}

// Takes the company pages from the list through a three-step create, then an edit with a logo
// added and removed. It adds its own answers to those of SetUp, as the other tests do not need
// them all.
TEST_F(CompanyPagesTest, CompaniesListCreateAndEdit)
{
    const QString companyPath = QStringLiteral("/api/app/company/company");
    // The create request is expected to carry 949, the first entry, although the test never picks
    // a currency.
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":949,"name":"Türk Lirası"},{"id":840,"name":"ABD Doları"}])");
    backend.onJson("GET", "/api/app/user-profile/my-companies",
                   R"({"status":{"success":true},"data":[)"
                   R"({"id":"c1","name":"Deniz Gıda A.Ş.","vknTckn":"1234567890"},)"
                   R"({"id":"c2","name":"Kara Lojistik","vknTckn":"9876543210"}]})");
    backend.onJson(
        "GET", "/api/app/company/c1/by-id",
        R"({"status":{"success":true},"data":{"id":"c1","name":"Deniz Gıda A.Ş.",)"
        R"("vknTckn":"1234567890","mainCurrencyId":949,"taxOfficeName":"Kadıköy",)"
        R"("contactName":"Ayşe","contactSurname":"Demir","companyEmail":"info@deniz.test"}})");
    // A successful answer without data stands for a company with no picture, which leaves the
    // tiles on their placeholder.
    backend.onJson("GET", "/api/app/company/image/c1", R"({"status":{"success":true}})");
    backend.onJson("POST", companyPath, R"({"status":{"success":true},"data":{"id":"c3"}})");
    backend.onJson("PUT", companyPath, R"({"status":{"success":true},"data":{"id":"c1"}})");
    // The typed tax number is looked up; this one is in neither registry.
    backend.onJson("GET", "/api/app/turmob/tax-payer-by-vkn-tckn",
                   R"({"status":{"success":true}})");
    backend.onJson("POST", "/api/app/gib-user/search-user",
                   R"({"status":{"success":true},"data":[]})");
    // Fills the store before the page opens, so the list has its two companies to show.
    test::awaitTask(locator.get<CompanyStore>().getCompanies());

    navigator().pushNamed("/companies");
    ASSERT_NE(page("CompaniesPage"), nullptr);
    ASSERT_NE(driver.find("companyRow_1", 5s), nullptr);
    screenshot(QStringLiteral("companies"));

    tap("addActionButton");
    ASSERT_NE(page("CompanyFormPage"), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("company_name_input"); }));
    type("vkntckn_input", "1112223334");
    type("company_name_input", "Yeni Firma Ltd.");
    type("company_owner_name_input", "Ali");
    type("company_owner_surname_input", "Yılmaz");
    type("tax_office_input", "Beşiktaş");
    type("company_email_input", "ali@yeni.test");
    // The space is dropped and the letters are raised: ab 1 becomes AB1 in the form, in the box
    // and in the request.
    type("company_partner_code_input", "ab 1");
    EXPECT_EQ(locator.get<CompanyViewModel>().form()->partnerCode(), "AB1");
    EXPECT_EQ(shownText("company_partner_code_input"), "AB1") << "the box shows the code as kept";
    screenshot(QStringLiteral("company_form_create"));
    tap("nextStepButton");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("first_name_input"); }));
    EXPECT_EQ(shownText("first_name_input"), "Ali") << "the owner is the contact to start with";
    EXPECT_EQ(shownText("email_input"), "ali@yeni.test");
    tap("nextStepButton");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("district_input"); }));
    EXPECT_FALSE(driver.isShown("address_type_input")) << "the type is not asked";
    // The address step reuses the field names of the address form, and city entry 0 is again
    // İstanbul.
    pickFromWheel("city_input", 0);
    type("district_input", "Beşiktaş");
    type("open_address_editor", "Barbaros Bulvarı No:45");
    screenshot(QStringLiteral("company_form_address"));
    tap("nextStepButton");

    ASSERT_TRUE(driver.waitForRoute(navigator(), "/companies", 10s))
        << snackbars().message().toStdString();
    // The company goes out in one POST at the end of the last step, with its contact and addresses
    // inside.
    const auto posts = backend.requestsTo("POST", companyPath);
    ASSERT_EQ(posts.size(), 1u);
    const auto body = boost::json::parse(posts.front().body.toStdString()).as_object();
    EXPECT_EQ(body.at("name"), "Yeni Firma Ltd.");
    EXPECT_EQ(body.at("mainCurrencyId"), 949);
    EXPECT_EQ(body.at("partnerCode"), "AB1");
    // One address was filled in, yet two are sent; the first also carries the contact from the
    // step before.
    EXPECT_EQ(body.at("addresses").as_array().size(), 2u);
    EXPECT_EQ(body.at("addresses").at(0).at("contact").at("firstName"), "Ali");
    ASSERT_TRUE(
        test::waitUntil([&] { return snackbars().message() == tr("company_add_success"); }));

    snackbars().closeAll();
    ASSERT_TRUE(test::waitUntilSettled());
    tap("companyRow_0");
    ASSERT_NE(driver.find("optionsSheet"), nullptr);
    // The stubbed companies come without a role, so the tile is present in the sheet but disabled.
    EXPECT_FALSE(driver.find("optionTile_users")->property("enabled").toBool())
        << "only an owner opens users";
    screenshot(QStringLiteral("companies_options"));
    tap("optionTile_edit");
    ASSERT_NE(page("CompanyFormPage"), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("logoTile"); }, 5s));
    EXPECT_EQ(shownText("company_name_input"), "Deniz Gıda A.Ş.");
    // Without pictures both tiles show the placeholder, not a broken picture.
    for (const char *tile : {"logoTile", "signTile"}) {
        QQuickItem *item = driver.find(QString::fromLatin1(tile));
        ASSERT_NE(item, nullptr) << tile;
        QQuickItem *placeholder = test::PageDriver::findAnyIn(item, "imagePlaceholder");
        EXPECT_TRUE(placeholder->isVisible()) << tile;
        // In Qt Quick an Image status of 1 is Ready, so the placeholder must have loaded its
        // source and not merely be visible.
        EXPECT_EQ(placeholder->property("status").toInt(), 1) << tile << ": the artwork loads";
        EXPECT_FALSE(test::PageDriver::findAnyIn(item, "pickedImage")->isVisible()) << tile;
    }
    screenshot(QStringLiteral("company_form_empty_tiles"));

    // A picked picture goes up at once; removing it asks first.
    QTemporaryDir dir;
    // The temporary directory is deleted with its object at the end of the test, so the picture
    // stays on disk through the upload and the preview.
    const QString picked = dir.filePath(QStringLiteral("logo.png"));
    QImage logo(400, 400, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(picked));
    // The fake answers the open dialog at once with the picture's path, so no system dialog
    // appears. Ownership passes to the application with the move.
    auto picker = std::make_unique<FakeFilePicker>();
    picker->openAnswer = picked;
    setFilePicker(std::move(picker));
    backend.onJson("POST", "/api/app/company/upload-image", R"({"status":{"success":true}})");
    backend.onJson("DELETE", "/api/app/company/image/c1", R"({"status":{"success":true}})");
    QQuickItem *logoTile = driver.find("logoTile");
    EXPECT_FALSE(test::PageDriver::findAnyIn(logoTile, "imageClearButton")->isVisible());
    // Looks for the pick area inside the logo tile, as the logo and signature tiles share their
    // inner object names. This tap does not wait for the throttles as tap() does.
    ASSERT_TRUE(driver.tap(logoTile, "imagePickArea"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("POST", "/api/app/company/upload-image").size() == 1; }));
    setFilePicker(nullptr);
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::PageDriver::findAnyIn(logoTile, "pickedImage")->isVisible(); }));
    screenshot(QStringLiteral("company_form_logo"));
    ASSERT_TRUE(driver.tap(logoTile, "imageClearButton"));
    ASSERT_NE(driver.find("confirmDialog"), nullptr) << "removing the logo asks first";
    // No request may go out while the question is still open; the DELETE is expected only after
    // OK.
    EXPECT_TRUE(backend.requestsTo("DELETE", "/api/app/company/image/c1").empty());
    tap("confirmDialogOk");
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("DELETE", "/api/app/company/image/c1").size() == 1; }));
    // The tile must go back to its placeholder after the removal, without the form being opened
    // again.
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::PageDriver::findAnyIn(logoTile, "imagePlaceholder")->isVisible(); }));

    // The new text replaces the loaded name, so the PUT must hold this name whole and still carry
    // the id c1.
    type("company_name_input", "Deniz Gıda Ticaret A.Ş.");
    screenshot(QStringLiteral("company_form_edit"));
    tap("saveButton");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/companies", 10s));
    const auto puts = backend.requestsTo("PUT", companyPath);
    ASSERT_EQ(puts.size(), 1u);
    const auto update = boost::json::parse(puts.front().body.toStdString()).as_object();
    EXPECT_EQ(update.at("id"), "c1");
    EXPECT_EQ(update.at("name"), "Deniz Gıda Ticaret A.Ş.");
    ASSERT_TRUE(
        test::waitUntil([&] { return snackbars().message() == tr("company_update_success"); }));
}

// "Edit" on a company, then "new company" 150 ms later, before the edit has read anything: the new
// company's form opens and stays new and empty under its own title, whatever the edit would have
// read; the edit reads nothing once the user has gone on.
TEST_F(CompanyPagesTest, ANewCompanysFormOpenedWhileAnEditWaitsStaysNew)
{
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":949,"name":"Türk Lirası"}])");
    backend.onJson("GET", "/api/app/user-profile/my-companies",
                   R"({"status":{"success":true},"data":[)"
                   R"({"id":"c1","name":"Deniz Gıda A.Ş.","vknTckn":"1234567890"}]})");
    // The edit would have real values to put in the form if it did read, so the empty fields
    // checked below mean something.
    backend.onJson("GET", "/api/app/company/c1/by-id",
                   R"({"status":{"success":true},"data":{"id":"c1","name":"Deniz Gıda A.Ş.",)"
                   R"("vknTckn":"1234567890","mainCurrencyId":949,"taxOfficeName":"Kadıköy",)"
                   R"("companyEmail":"info@deniz.test"}})");
    backend.onJson("GET", "/api/app/company/image/c1", R"({"status":{"success":true}})");
    test::awaitTask(locator.get<CompanyStore>().getCompanies());
    navigator().pushNamed("/companies");
    ASSERT_NE(page("CompaniesPage"), nullptr);
    tap("companyRow_0");
    ASSERT_NE(driver.find("optionsSheet"), nullptr);
    // Forgets what was requested so far, so the by-id check at the end counts only reads made
    // after the tap on edit.
    backend.clearRequests();
    tap("optionTile_edit");
    // The sheet must be off the modal stack first, so that the 150 ms run from its closing and the
    // add button is free to be tapped.
    ASSERT_TRUE(test::waitUntil([&] { return locator.get<ModalStack>().count() == 0; }));
    test::spinFor(150ms);
    // As the user's finger: the sheet's tiles keep their own throttle, which the add button
    // does not share.
    QQuickItem *add = driver.find("addActionButton");
    ASSERT_NE(add, nullptr);
    // Taps the button's centre in scene coordinates directly, since tap() would first wait for
    // throttles and so stretch the 150 ms.
    driver.tapAt(add->mapToScene(QPointF(add->width() / 2, add->height() / 2)));
    ASSERT_NE(page("CompanyFormPage"), nullptr);
    // Leaves a late edit ample time to load or to open its own form; checking at once would pass
    // before it had the chance.
    test::spinFor(1500ms);
    ASSERT_TRUE(test::waitUntilSettled());
    QQuickItem *title = test::PageDriver::findAnyIn(driver.topPage(), "topBarTitle");
    ASSERT_NE(title, nullptr);
    // Compares the title's translation key, so the check holds whatever the language.
    EXPECT_EQ(title->property("key").toString().toStdString(), "new_company");
    for (const char *field :
         {"vkntckn_input", "company_name_input", "tax_office_input", "company_email_input"})
        EXPECT_EQ(shownText(QString::fromLatin1(field)).toStdString(), "") << field;
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/company/c1/by-id").empty());
    // Exactly one form on the stack: the edit has neither opened a second one nor replaced the
    // route on top.
    EXPECT_EQ(navigator().stackNames().count("/company-form"), 1);
    EXPECT_EQ(navigator().currentRoute(), "/company-form");
}

// "Complete" on the new company's last step with the first step's required fields empty jumps
// back to that step and says why, while the step shows; nothing is sent.
TEST_F(CompanyPagesTest, CompletingWithTheFirstStepEmptyJumpsBackToItWithTheMessage)
{
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":949,"name":"Türk Lirası"}])");
    navigator().pushNamed("/company-form");
    ASSERT_NE(page("CompanyFormPage"), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("company_name_input"); }));
    // The first step lets the user go on with its required fields empty; they are only enforced
    // when the form is completed.
    tap("nextStepButton");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("first_name_input"); }));
    type("first_name_input", "Ali");
    type("last_name_input", "Yılmaz");
    type("email_input", "ali@yeni.test");
    tap("nextStepButton");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("district_input"); }));
    pickFromWheel("city_input", 0);
    type("district_input", "Beşiktaş");
    type("open_address_editor", "Barbaros Bulvarı No:45");
    // Clears earlier messages, so the one found afterwards comes from the tap on the last step.
    snackbars().closeAll();
    tap("nextStepButton");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("company_name_input"); }));
    // On screen, not only queued.
    const auto shownMessage = [&] {
        // A timeout of zero makes each look immediate, and waitUntil does the repeating. While no
        // message is on screen the result is an empty string.
        QQuickItem *text = driver.find("snackbarMessage", 0ms);
        return text ? text->property("text").toString() : QString();
    };
    EXPECT_TRUE(test::waitUntil([&] { return shownMessage() == tr("required_fields_error"); }, 2s))
        << "shown: " << shownMessage().toStdString();
    screenshot(QStringLiteral("company_form_jump_back"));
    EXPECT_TRUE(driver.isShown("company_name_input")) << "the message shows on the first step";
    EXPECT_TRUE(backend.requestsTo("POST", "/api/app/company/company").empty());
}
