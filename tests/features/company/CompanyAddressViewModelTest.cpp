/*
 * Drives CompanyAddressViewModel through the address list, the address form and the options sheet,
 * with a fake backend answering and the navigator, snackbars and modal stack showing the outcome.
 * A typical test fills the rows with showList(), opens the form or the sheet, acts, and compares
 * the requests, pages, modals, message and rows. The view model keeps the selected company, the
 * rows and the editor between steps, so a company is opened before its list loads and a form
 * before its editor is typed into. Whether an address may go depends both on these rows and on the
 * invoice and contact addresses in CompanyStore.
 */
#include "features/company/CompanyAddressViewModel.h"

#include "features/company/AddressContactEditor.h"
#include "features/company/CompanyDocTemplateViewModel.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "platform/KitLocale.h"
#include "platform/SnackbarQueue.h"
#include "tests/features/company/CompanyFixture.h"
#include "tests/support/PageRoads.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include <functional>
#include <map>

#include <boost/json.hpp>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString addressPath = QStringLiteral("/api/app/company-address/address");
// A change of a contact has its own path, while an add sends address and contact together to the
// address path.
const QString contactPath = QStringLiteral("/api/app/company-address/address-contact");
// The path names c1, so tests that open another company register a path of their own.
const QString listPath = QStringLiteral("/api/app/company-address/c1/addresses");
// The data object matters: an answer to an add or a change carries one, while a delete is answered
// with the status alone.
const QByteArray companyAddressViewModelOk = R"({"status":{"success":true},"data":{"id":"new"}})";
// The message reaches the snackbar word for word, so tests can tell this refusal from a text the
// app supplies itself.
const QByteArray companyAddressViewModelRefused = R"({"error":{"message":"Adres kaydedilemedi"}})";

// One address of a list answer; a null text leaves the field out.
QString addressJson(const char *id, int type, const char *district = "Kadıköy",
                    const char *street = "Moda Cad. 12", bool disabled = false)
{
    // The object is built in pieces: the brace opened here is closed by the last one. Each piece
    // fills its own placeholders before it is appended, so a percent sign in a street cannot be
    // taken for a placeholder of a later piece.
    QString json = QStringLiteral(R"({"type":%1,"countryId":1,"cityId":34)").arg(type);
    if (district)
        json += QStringLiteral(R"(,"districtOther":"%1")").arg(QString::fromUtf8(district));
    if (street)
        json += QStringLiteral(R"(,"street":"%1")").arg(QString::fromUtf8(street));
    json += QStringLiteral(R"(,"isDisabled":%1,"id":"%2","companyId":"c1"})")
                .arg(disabled ? "true" : "false", id);
    return json;
}

// An empty list gives "data":[], which is not the same as an answer that lacks the data field.
QByteArray listJson(const QStringList &addresses)
{
    return QStringLiteral(R"({"status":{"success":true},"data":[%1]})")
        .arg(addresses.join(u','))
        .toUtf8();
}

// The address view model against the fake backend, on the list page above home.
class CompanyAddressViewModelTest : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, because the steps below use its locator, navigator and backend.
        CompanyFixture::SetUp();
        // Parameters show, so that a test sees what filled them.
        KitLocale::setTranslator([](const QString &key) {
            // Keys that end in "error" or start with "should_" get the address type appended, so a
            // filled message reads T:company_address_update_error(T:Fatura/Irsaliye). Other keys
            // only get the T: mark, the must_have ones included.
            return key.endsWith(u"error") || key.startsWith(u"should_")
                ? "T:" + key + "({ADDRESSTYPE})"
                : "T:" + key;
        });
        navigator().setRoutes({{"/home", {}},
                               {"/company-address-list", {}},
                               {"/company-address-form", {}},
                               {test::otherPageRoute, {}}},
                              {"/error", {}});
        // Home lies at the bottom of the stack, so the list page has something below it when it is
        // left.
        navigator().pushNamedAndRemoveAll("/home");
        // Opening a form or picking a country reads definitions. The star takes any country id,
        // and the answer names no cities.
        backend.onJson("GET", "/api/app/definitions/countries", "[]");
        backend.onJson("GET", "/api/app/definitions/country-details/*", R"({"id":1})");
        // Every write succeeds unless a test says otherwise. A test that puts a refusal on one of
        // these paths has to put the success back before it expects one.
        backend.onJson("POST", addressPath, companyAddressViewModelOk);
        backend.onJson("PUT", addressPath, companyAddressViewModelOk);
        backend.onJson("PUT", contactPath, companyAddressViewModelOk);
        backend.onJson("DELETE", addressPath, R"({"status":{"success":true}})");
    }
    void TearDown() override
    {
        // Modals are closed while the fixture's services still stand, so this comes before the
        // base's TearDown.
        modals().closeAll();
        CompanyFixture::TearDown();
    }

    CompanyAddressViewModel &vm() { return locator.get<CompanyAddressViewModel>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }

    static api::CompanyWithRolesDto company(const char *id, const char *name)
    {
        return api::CompanyWithRolesDtoBuilder().setId(id).setName(name).build();
    }

    // The list page of company c1 showing these addresses.
    void showList(const QStringList &addresses)
    {
        backend.onJson("GET", listPath, listJson(addresses));
        // The company has to be opened first, as the load below takes no argument and reads the
        // list of the selected company.
        vm().openCompanyAddressList(company("c1", "Deniz Gıda"));
        test::awaitTask(vm().getCompanyAddressList());
        // Forgets the load just made, so that a test counts its own requests from zero.
        backend.clearRequests();
    }

    // A delivery address typed into the open add form.
    void typeNewDeliveryAddress()
    {
        // The editor is used without a check, so a form must have been opened before this is
        // called.
        AddressContactEditor &editor = *vm().editor();
        // Comes before the typing: it gives a new address its country, 1, which would otherwise be
        // missing from what is sent.
        editor.prepareAddress();
        editor.address()->setCityId(34);
        // Type 20 is the delivery type, so the new address adds to neither the invoice nor the
        // contact addresses.
        editor.address()->setType(20);
        editor.address()->setDistrictOther("Üsküdar");
        editor.address()->setStreet("Depo Sok. 3");
    }

    // The options sheet of a row, as the list page opens it.
    void openSheet() { modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml"))); }

    void confirmTopDialog()
    {
        // A failed assertion here ends only this helper, and the calling test goes on.
        ASSERT_GT(modals().count(), 0);
        auto *dialog = modals().top()->properties().value("dialog").value<ConfirmDialogState *>();
        // The cast from the variant gives null when the top modal has no "dialog" property or one
        // of another type, as with a plain sheet.
        ASSERT_NE(dialog, nullptr);
        dialog->confirm();
    }

    // Two addresses of each kept type, so that every row may change or go.
    static QStringList fourRows()
    {
        // The order is used as well: d1 is at index 2, where the test on foreign answers looks for
        // it.
        return {addressJson("a1", 10), addressJson("a3", 10), addressJson("d1", 20),
                addressJson("d2", 20)};
    }
    // The store counts two invoice and two contact addresses, so none is the last of its type.
    void keepEveryTypeListed()
    {
        // The entries are blank, since only their number counts.
        const auto storeList = [](int count) {
            std::vector<api::CompanyAddressDto> list(std::size_t(count),
                                                     api::CompanyAddressDtoBuilder().build());
            return api::List<api::CompanyAddressDto>(std::move(list));
        };
        companies().setCompanyInvoiceAddresses(storeList(2));
        companies().setCompanyContactAddresses(storeList(2));
    }

    // Every address write, on the list of fourRows: a new delivery address, a1's street changed,
    // d1 disabled from its sheet, d2 deleted from its sheet.
    std::vector<test::WriteCase> writes()
    {
        // Each case holds a name, the step that opens its form or sheet, the tap, the method and
        // path of the request, and the success text. The lambdas use the fixture, so the cases
        // must not outlive the running test.
        return {
            {"add",
             [&] {
                 test::awaitTask(vm().openFormForCompanyAddress(company("c1", "Deniz Gıda")));
                 typeNewDeliveryAddress();
             },
             [&] { vm().submit(); }, "POST", addressPath, "T:company_address_add_success"},
            {"update",
             [&] {
                 // Giving an id makes the form change a1. The add case above leaves the id out.
                 test::awaitTask(vm().openFormForCompanyAddress(company("c1", "Deniz Gıda"), "a1"));
                 vm().editor()->address()->setStreet("Moda Cad. 14");
             },
             [&] { vm().submit(); }, "PUT", addressPath, "T:company_address_update_success"},
            {"disable", [&] { openSheet(); }, [&] { vm().toggleDisabled("d1"); }, "PUT",
             addressPath, "T:company_address_set_disabled_success"},
            {"delete", [&] { openSheet(); },
             [&] {
                 // The question stands over the sheet, which makes two modals. If a repeated tap
                 // opens no question there is nothing to confirm, and the check on the count keeps
                 // confirmTopDialog() from failing the test.
                 vm().confirmDelete("d2");
                 if (modals().count() == 2)
                     confirmTopDialog();
             },
             "DELETE", addressPath, "T:company_address_delete_success"},
        };
    }

    boost::json::object onlyBody(const QString &method, const QString &path)
    {
        // A wrong number of requests is reported but does not stop the test: with none the result
        // is an empty object, with several it is the first body.
        const auto requests = backend.requestsTo(method, path);
        EXPECT_EQ(requests.size(), 1u) << method.toStdString() << " " << path.toStdString();
        if (requests.empty())
            return {};
        return boost::json::parse(requests.front().body.toStdString()).as_object();
    }

    std::size_t sent(const QString &method, const QString &path)
    {
        // Counts since the last clearRequests(), so where a test clears decides what the number
        // means.
        return backend.requestsTo(method, path).size();
    }
};

} // namespace

TEST_F(CompanyAddressViewModelTest, ListShowsTheSelectedCompanysAddressesDisabledOnesOnRequest)
{
    // Company c9 is shown first, so that there is a row to lose when c1 opens.
    vm().openCompanyAddressList(company("c9", "Eski"));
    backend.onJson("GET", "/api/app/company-address/c9/addresses",
                   listJson({addressJson("a9", 10)}));
    test::awaitTask(vm().getCompanyAddressList());
    ASSERT_EQ(vm().rows()->count(), 1);

    // The three differ on purpose: a1 is complete, a2 has no district or street, and a3 is
    // disabled.
    backend.onJson("GET", listPath,
                   listJson({addressJson("a1", 10), addressJson("a2", 20, nullptr, nullptr),
                             addressJson("a3", 30, "Şişli", "Halaskargazi", true)}));
    vm().openCompanyAddressList(company("c1", "Deniz Gıda"));
    EXPECT_EQ(navigator().currentRoute(), "/company-address-list");
    // Checked before c1's load starts, so the zero can only come from opening the list.
    EXPECT_EQ(vm().rows()->count(), 0) << "another company's rows go before the page loads";
    EXPECT_EQ(vm().selectedCompanyName(), "Deniz Gıda");

    test::awaitTask(vm().getCompanyAddressList());
    auto requests = backend.requestsTo("GET", listPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().query.toString(), "includeDisabled=false") << "no type is sent";
    ASSERT_EQ(vm().rows()->count(), 3);
    const QVariantMap bare = vm().rows()->get(1);
    // The two missing texts read differently: the district is empty, the street a dash.
    EXPECT_EQ(bare.value("districtOther").toString(), "");
    EXPECT_EQ(bare.value("street").toString(), "-");
    EXPECT_EQ(bare.value("typeCaption").toString(), "Teslimat/Sevkiyat");
    // Each type has its caption: 10 gives Fatura/Irsaliye, 20 Teslimat/Sevkiyat and 30 Iletisim.
    EXPECT_EQ(vm().rows()->get(0).value("typeCaption").toString(), "Fatura/Irsaliye");
    EXPECT_EQ(vm().rows()->get(2).value("typeCaption").toString(), "Iletisim");
    EXPECT_TRUE(vm().rows()->get(2).value("isDisabled").toBool());

    vm().flipShowDisabled();
    // Flipping reloads by itself. The first load is still counted, so the reload makes it 2.
    ASSERT_TRUE(test::waitUntil([&] { return backend.requestsTo("GET", listPath).size() == 2; }));
    EXPECT_EQ(backend.requestsTo("GET", listPath).back().query.toString(), "includeDisabled=true");

    // The data field is missing altogether here, and the three rows held so far must go.
    backend.onJson("GET", listPath, R"({"status":{"success":true}})");
    test::awaitTask(vm().getCompanyAddressList());
    EXPECT_EQ(vm().rows()->count(), 0) << "an answer without data is an empty list";

    vm().listPageEnded();
    // The flip above had turned this on, so false shows that leaving the page reset it.
    EXPECT_FALSE(vm().addressShowDisabled()) << "leaving the page hides disabled ones again";
}

TEST_F(CompanyAddressViewModelTest, FailedLoadShowsWhyAndKeepsTheRows)
{
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        const char *message;
    };
    // In the last case data is an object where a list is due. Its text is left open with an empty
    // message, and the test only asks that something is shown.
    const Case cases[] = {
        {"refused", FakeBackend::json(companyAddressViewModelRefused, 400), "Adres kaydedilemedi"},
        {"reset", FakeBackend::faulty(FakeBackend::Fault::Reset),
         "T:deadline_exceeded_exception_message"},
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang),
         "T:deadline_exceeded_exception_message"},
        {"malformed", FakeBackend::json(R"({"status":{"success":true},"data":{"x":1}})"), ""},
    };
    // A backend that never answers is given up soon.
    HttpClient::Options &options = locator.get<ApiClient>().httpClient().options();
    // Far below the 10 s the wait allows, so the hanging case ends by the client's time limit and
    // not by the test's.
    options.connectTimeout = 800ms;
    options.receiveTimeout = 800ms;
    for (const auto &c : cases) {
        // Each round starts from a good load of two rows, so a count of 2 after the failure means
        // they were kept.
        showList({addressJson("a1", 10), addressJson("a2", 20)});
        // A snackbar left from the round before would end the wait below too early.
        snackbars().closeAll();
        backend.on("GET", listPath, c.reply);
        vm().reload();
        ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }, 10s)) << c.name;
        // Looks at the first character, which is zero for an empty text.
        if (*c.message) {
            EXPECT_EQ(snackbars().message(), c.message) << c.name;
        }
        EXPECT_FALSE(snackbars().message().isEmpty()) << c.name;
        EXPECT_EQ(vm().rows()->count(), 2) << c.name;
    }
}

TEST_F(CompanyAddressViewModelTest, LateListForAnotherCompanyIsDropped)
{
    FakeBackend::Reply slow = FakeBackend::json(listJson({addressJson("old", 10)}));
    // Long enough for c1 to be opened and loaded while c0's answer is still on its way.
    slow.delay = 400ms;
    backend.on("GET", "/api/app/company-address/c0/addresses", slow);
    vm().openCompanyAddressList(company("c0", "Önceki"));
    vm().reload();
    // Company c0's request must have reached the backend before the switch. Otherwise it might
    // never be sent, and the test would pass without a late answer.
    ASSERT_TRUE(
        test::waitUntil([&] { return sent("GET", "/api/app/company-address/c0/addresses") == 1; }));

    backend.onJson("GET", listPath, listJson({addressJson("a1", 10), addressJson("a2", 20)}));
    vm().openCompanyAddressList(company("c1", "Deniz Gıda"));
    test::awaitTask(vm().getCompanyAddressList());
    // Lasts longer than the 400 ms delay, so c0's answer has arrived by the time the rows are
    // checked.
    test::spinFor(600ms);
    ASSERT_EQ(vm().rows()->count(), 2);
    // Had the late answer been taken, one row with the id "old" would stand here.
    EXPECT_EQ(vm().rows()->get(0).value("id").toString(), "a1");
}

TEST_F(CompanyAddressViewModelTest, ACompanyWithAnEmptyIdIsRefusedBeforeAnyRequest)
{
    // Opens c1's list first, so that the route checked below is the list page.
    showList({addressJson("a1", 10)});
    vm().openCompanyAddressList(company("", "Adsız"));
    test::awaitTask(vm().getCompanyAddressList());
    EXPECT_EQ(snackbars().message(), "T:company_not_found");
    // Both ways in give the same text, so the first message has to go before the second is
    // checked.
    snackbars().closeAll();
    test::awaitTask(vm().openFormForCompanyAddress(company("", "Adsız"), std::string("a1")));
    EXPECT_EQ(snackbars().message(), "T:company_not_found");
    EXPECT_EQ(navigator().currentRoute(), "/company-address-list") << "no form opens";
    // Only address paths count, as requests for other data would not break the rule.
    for (const auto &request : backend.requests()) {
        EXPECT_FALSE(request.path.startsWith(u"/api/app/company-address"))
            << "sent " << request.method.toStdString() << " " << request.path.toStdString();
    }
}

TEST_F(CompanyAddressViewModelTest, EditOpensTheFormOnTheAddressAndItsContact)
{
    // The wanted address is second in the answer and the only one with a contact, so a form that
    // took the first entry would fail the checks below.
    backend.onJson(
        "GET", listPath,
        listJson(
            {addressJson("a1", 10),
             R"({"type":20,"countryId":1,"cityId":6,"districtId":601,"districtOther":"Çankaya",)"
             R"("street":"Atatürk Blv.","buildingNumber":"5","postalZone":"06100","note":"arka kapı",)"
             R"("isDisabled":false,"id":"a2","companyId":"c1","contactInfoBase":{"title":"contact",)"
             R"("firstName":"Ayşe","lastName":"Kaya","isPrimaryContact":true,"email":"ayse@x.test",)"
             R"("mainCellPhone":"05321112233","cellPhone":"05321112233","website":"x.test",)"
             R"("vknTckn":"1234567890","id":"k2"}})"}));
    vm().openCompanyAddressList(company("c1", "Deniz Gıda"));
    test::awaitTask(vm().openFormForCompanyAddress(company("c1", "Deniz Gıda"), "a2"));

    EXPECT_EQ(navigator().currentRoute(), "/company-address-form");
    EXPECT_TRUE(vm().companyAddressIsUpdate());
    const auto requests = backend.requestsTo("GET", listPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests.front().query.isEmpty()) << "neither type nor includeDisabled";
    // Comparing the text forms covers all the fields in one go. The id and companyId of the answer
    // are not among those expected in the form.
    EXPECT_EQ(vm().companyAddressDtoBuilder().build().toString(),
              api::AddressBaseDtoBuilder()
                  .setType(api::AddressTypes::Delivery)
                  .setCountryId(1)
                  .setCityId(6)
                  .setDistrictId(601)
                  .setDistrictOther("Çankaya")
                  .setStreet("Atatürk Blv.")
                  .setBuildingNumber("5")
                  .setPostalZone("06100")
                  .setNote("arka kapı")
                  .setIsDisabled(false)
                  .build()
                  .toString());
    AddressContactEditor &editor = *vm().editor();
    EXPECT_EQ(editor.contact()->firstName(), "Ayşe");
    EXPECT_EQ(editor.contact()->website(), "x.test");
    // The answer holds a tax number for the contact, but it is not copied into what the form would
    // send back.
    EXPECT_FALSE(vm().companyContactDtoBuilder().vknTckn()) << "the tax number stays behind";
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/definitions/countries").size() <= 1);
    // Opening the form does not wait for this request, so it may arrive after the awaited task has
    // ended.
    ASSERT_TRUE(test::waitUntil([&] {
        return sent("GET", "/api/app/definitions/country-details/1") == 1;
    })) << "the form loads the cities of country 1 as it opens";
}

TEST_F(CompanyAddressViewModelTest, EditOfAnAddressTheAnswerLacksOpensNoFormOrAnEmptyOne)
{
    backend.onJson("GET", listPath, listJson({addressJson("a1", 10)}));
    vm().openCompanyAddressList(company("c1", "Deniz Gıda"));
    // The list holds a1 alone, and a missing id must not fall back to it.
    test::awaitTask(vm().openFormForCompanyAddress(company("c1", "Deniz Gıda"), "gone"));
    EXPECT_EQ(navigator().currentRoute(), "/company-address-list") << "no form on another address";
    EXPECT_EQ(snackbars().message(), "T:no_data_found");
    EXPECT_FALSE(vm().companyAddressIsUpdate());

    backend.onJson("GET", listPath, listJson({}));
    // An empty list is handled differently from a missing id: the form opens, but to add an
    // address.
    test::awaitTask(vm().openFormForCompanyAddress(company("c1", "Deniz Gıda"), "a1"));
    EXPECT_EQ(navigator().currentRoute(), "/company-address-form");
    EXPECT_FALSE(vm().companyAddressIsUpdate()) << "no addresses: the form adds";

    // Back to the list page, so that the last check can tell that the failed load opened no form.
    navigator().pop();
    backend.onJson("GET", listPath, companyAddressViewModelRefused, 400);
    // This takes the company already selected and shows its own failure. There is no task to
    // await, so the message is polled.
    vm().openEditForm("a1");
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Adres kaydedilemedi"; }));
    EXPECT_EQ(navigator().currentRoute(), "/company-address-list");
}

TEST_F(CompanyAddressViewModelTest, AddSendsAddressAndContactThenReloadsClosesAndSaysSo)
{
    showList({addressJson("a1", 10)});
    test::awaitTask(vm().openFormForCompanyAddress(company("c1", "Deniz Gıda")));
    ASSERT_EQ(navigator().currentRoute(), "/company-address-form");
    AddressContactEditor &editor = *vm().editor();
    typeNewDeliveryAddress();
    // Preparing the contact marks it as primary and sets its title, which is why the body below
    // holds both although neither is typed.
    editor.prepareContact();
    editor.contact()->setFirstName("Ali");
    editor.contact()->setMainCellPhone("05329998877");
    editor.contact()->setMainPhone("02161234567");

    // The save is refused first and then accepted with the same input, which shows that the form
    // can be sent again after a failure.
    backend.onJson("POST", addressPath, companyAddressViewModelRefused, 400);
    vm().submit();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Adres kaydedilemedi"; }));
    EXPECT_EQ(navigator().currentRoute(), "/company-address-form") << "the form stays open";
    EXPECT_EQ(editor.address()->street(), "Depo Sok. 3") << "nothing typed is lost";
    // A refused save does not reload the list, and opening the form for a new address did not read
    // it either.
    EXPECT_EQ(sent("GET", listPath), 0u);

    backend.clearRequests();
    backend.onJson("POST", addressPath, companyAddressViewModelOk);
    test::awaitTask(vm().submitForCompanyAddress());
    // Compared as text, so the order of the fields counts too. Each typed phone number appears
    // under two names, mainCellPhone with cellPhone and mainPhone with phone, and fields without a
    // value are left out.
    EXPECT_EQ(boost::json::serialize(onlyBody("POST", addressPath)),
              R"({"companyId":"c1","address":{"type":20,"countryId":1,"cityId":34,)"
              R"("districtOther":"Üsküdar","street":"Depo Sok. 3"},)"
              R"("contact":{"title":"contact","firstName":"Ali","isPrimaryContact":true,)"
              R"("mainCellPhone":"05329998877","cellPhone":"05329998877",)"
              R"("mainPhone":"02161234567","phone":"02161234567"}})");
    EXPECT_EQ(sent("GET", listPath), 1u) << "the list reloads before the form closes";
    EXPECT_EQ(navigator().currentRoute(), "/company-address-list");
    EXPECT_EQ(snackbars().message(), "T:company_address_add_success");
}

// The save is held while the user goes on: its answer leaves the address form the save began on,
// never the page the user is on by then.
TEST_F(CompanyAddressViewModelTest, ALateSaveLeavesItsOwnFormPageWhereverTheUserWent)
{
    struct Form
    {
        const char *name;
        const char *method;
        std::function<void()> open;
        const char *success;
    };
    const Form forms[] = {
        {"add", "POST",
         [&] {
             test::awaitTask(vm().openFormForCompanyAddress(company("c1", "Deniz Gıda")));
             typeNewDeliveryAddress();
         },
         "T:company_address_add_success"},
        {"change", "PUT",
         [&] {
             test::awaitTask(vm().openFormForCompanyAddress(company("c1", "Deniz Gıda"), "a1"));
             vm().editor()->address()->setStreet("Moda Cad. 14");
         },
         "T:company_address_update_success"},
    };
    struct Case
    {
        test::PageRoad road;
        bool refused;
    };
    // Each road is tried with an accepted save, and one more case has the save refused while the
    // user stays on the form.
    std::vector<Case> cases;
    for (const test::PageRoad road : test::allPageRoads)
        cases.push_back({road, false});
    cases.push_back({test::PageRoad::Stays, true});
    keepEveryTypeListed();
    for (const Form &f : forms)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(f.name) + ": " + test::pageRoadName(c.road)
                         + (c.refused ? ", refused" : ""));
            // The round before may have ended on another page, so the stack is built again from
            // home.
            navigator().pushNamedAndRemoveAll("/home");
            snackbars().closeAll();
            showList(fourRows());
            f.open();
            // All roads start from these three pages. A different start would make the expected
            // pages below meaningless.
            ASSERT_EQ(navigator().stackNames(),
                      (QStringList {"/home", "/company-address-list", "/company-address-form"}));
            // The reload after the save brings the saved address.
            backend.onJson("GET", listPath, listJson(fourRows() << addressJson("new", 20)));
            // Opening the form for a change has read the list, and this drops that request with
            // the others.
            backend.clearRequests();
            ASSERT_TRUE(test::saveAcrossRoad(
                backend, f.method, addressPath,
                [&] {
                    // Its failure shown, as the tap's runner shows it.
                    return showOnFailure(messages(), vm().submitForCompanyAddress());
                },
                c.road, navigator(),
                c.refused ? FakeBackend::json(companyAddressViewModelRefused, 400)
                          : FakeBackend::json(companyAddressViewModelOk)));
            // Puts the plain success back on the path, whichever answer this round used.
            backend.onJson(f.method, addressPath, companyAddressViewModelOk);
            if (c.refused) {
                EXPECT_EQ(navigator().stackNames(),
                          (QStringList {"/home", "/company-address-list", "/company-address-form"}))
                    << "the form stays";
                EXPECT_EQ(snackbars().message(), "Adres kaydedilemedi");
                // After a refusal no page is left and no row is added, so the checks below do not
                // apply.
                continue;
            }
            // Works out the expected stacks from the road taken, the pages below the form and the
            // form's own route: one for the moment the answer comes, one for after a step back.
            const test::PagesAfterRoad pages = test::pagesAfterRoad(
                c.road, {"/home", "/company-address-list"}, "/company-address-form");
            EXPECT_EQ(navigator().stackNames(), pages.atAnswer);
            EXPECT_EQ(snackbars().message(), f.success);
            // Four rows were there before, and the reload brings the fifth, "new".
            EXPECT_TRUE(test::waitUntil([&] { return vm().rows()->count() == 5; }))
                << "the list shows the saved address";
            // One step back shows what lies beneath, where a form left in the stack would turn up.
            navigator().pop();
            EXPECT_EQ(navigator().stackNames(), pages.afterBack);
            EXPECT_EQ(sent(f.method, addressPath), 1u) << "sent once";
        }
}

TEST_F(CompanyAddressViewModelTest, AWebSiteTypedInANewAddressesContactIsSent)
{
    showList({addressJson("a1", 10)});
    test::awaitTask(vm().openFormForCompanyAddress(company("c1", "Deniz Gıda")));
    AddressContactEditor &editor = *vm().editor();
    editor.prepareAddress();
    editor.prepareContact();
    // Only the contact is looked at here. The address keeps what prepareAddress() gave it, which
    // the fake backend accepts.
    editor.contact()->setFirstName("Ali");
    editor.contact()->setWebsite("www.denizgida.test");
    test::awaitTask(vm().submitForCompanyAddress());
    // This makes a copy, which is needed because the parsed body is a temporary that ends with the
    // statement.
    const auto contact = onlyBody("POST", addressPath).at("contact").as_object();
    ASSERT_TRUE(contact.contains("website")) << boost::json::serialize(contact);
    EXPECT_EQ(contact.at("website"), "www.denizgida.test");
}

TEST_F(CompanyAddressViewModelTest, ChangingTheOnlyAddressOfItsTypeIsRefusedElseBothPartsGo)
{
    showList({addressJson("a1", 10), addressJson("a2", 20)});
    test::awaitTask(vm().openFormForCompanyAddress(company("c1", "Deniz Gıda"), "a1"));
    backend.clearRequests();
    // Address a1 is the only one of type 10, so making it type 20 would leave the company without
    // one of its kind.
    vm().editor()->address()->setType(20);
    test::awaitTask(vm().submitForCompanyAddress());
    EXPECT_TRUE(backend.requests().empty()) << "nothing is sent";
    EXPECT_EQ(navigator().currentRoute(), "/company-address-list");
    // The message names the type the address had, 10, and not the 20 it was to become.
    EXPECT_EQ(snackbars().message(), "T:company_address_update_error(T:Fatura/Irsaliye)");

    // Now a3 is also of type 10, so the same change is allowed.
    showList({addressJson("a1", 10), addressJson("a3", 10), addressJson("a2", 20)});
    test::awaitTask(vm().openFormForCompanyAddress(company("c1", "Deniz Gıda"), "a1"));
    backend.clearRequests();
    vm().editor()->address()->setType(20);
    vm().editor()->contact()->setEmail("yeni@deniz.test");
    // A change is sent as two requests, one for the address and one for the contact. Here the
    // first is accepted and the second refused.
    backend.onJson("PUT", contactPath, companyAddressViewModelRefused, 400);
    vm().submit();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Adres kaydedilemedi"; }));
    EXPECT_EQ(navigator().currentRoute(), "/company-address-form")
        << "a failed part keeps the form open";
    EXPECT_EQ(sent("PUT", addressPath), 1u) << "the other part may have gone through";

    backend.clearRequests();
    backend.onJson("PUT", contactPath, companyAddressViewModelOk);
    // The second try sends both parts again, the address included, although it was accepted
    // before.
    test::awaitTask(vm().submitForCompanyAddress());
    EXPECT_EQ(boost::json::serialize(onlyBody("PUT", addressPath)),
              R"({"type":20,"countryId":1,"cityId":34,"districtOther":"Kadıköy",)"
              R"("street":"Moda Cad. 12","isDisabled":false,"addressId":"a1","companyId":"c1"})");
    // The listed a1 has no contact, so the typed email is the only contact field to send, next to
    // the two ids.
    EXPECT_EQ(boost::json::serialize(onlyBody("PUT", contactPath)),
              R"({"email":"yeni@deniz.test","companyId":"c1","addressId":"a1"})");
    EXPECT_EQ(sent("GET", listPath), 1u);
    EXPECT_EQ(navigator().currentRoute(), "/company-address-list");
    EXPECT_EQ(snackbars().message(), "T:company_address_update_success");
}

TEST_F(CompanyAddressViewModelTest, EnablingAndDisablingSendOnlyTheSevenFields)
{
    // One row is enabled and one disabled, so the same call is seen working in both directions.
    showList({addressJson("a1", 20), addressJson("a2", 30, "Beşiktaş", "Barbaros", true)});
    struct Case
    {
        const char *id;
        const char *body;
        const char *message;
    };
    // The seven are type, country, city, district, the disabled flag and the two ids. The row's
    // street is not sent, and isDisabled is the opposite of what the row holds.
    const Case cases[] = {
        {"a1",
         R"({"type":20,"countryId":1,"cityId":34,"districtOther":"Kadıköy","isDisabled":true,)"
         R"("addressId":"a1","companyId":"c1"})",
         "T:company_address_set_disabled_success"},
        {"a2",
         R"({"type":30,"countryId":1,"cityId":34,"districtOther":"Beşiktaş","isDisabled":false,)"
         R"("addressId":"a2","companyId":"c1"})",
         "T:company_address_set_enabled_success"},
    };
    for (const auto &c : cases) {
        backend.clearRequests();
        openSheet();
        // Despite its name, with an id this changes that address. Showing disabled rows in the
        // list is flipShowDisabled()'s work.
        test::awaitTask(vm().toggleAddressShowDisabled(std::string(c.id)));
        EXPECT_EQ(boost::json::serialize(onlyBody("PUT", addressPath)), c.body) << c.id;
        EXPECT_EQ(modals().count(), 0) << "the sheet closes on success";
        EXPECT_EQ(snackbars().message(), c.message) << c.id;
        // The reload may still be running when the awaited task ends. Waiting for it also keeps a
        // late request out of the next round's count.
        ASSERT_TRUE(test::waitUntil([&] { return sent("GET", listPath) == 1; })) << c.id;
    }

    openSheet();
    // From here on the write is refused, to see that the sheet closes only after a success.
    backend.onJson("PUT", addressPath, companyAddressViewModelRefused, 400);
    vm().toggleDisabled("a1");
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Adres kaydedilemedi"; }));
    EXPECT_EQ(modals().count(), 1) << "the sheet stays open on a failure";
}

TEST_F(CompanyAddressViewModelTest, DeleteFollowsTheListAndStoreRules)
{
    struct Case
    {
        const char *name;
        QStringList list;
        int storeInvoices;
        int storeContacts;
        const char *rowId;
        const char *refusal; // empty: the delete is sent
    };
    // Two rules meet here. The shown list must hold another address of the same type, and for an
    // invoice or contact address the store must hold more than one. The first case has 2 and 2 in
    // the store, so its refusal comes from the list. The second has 1 and 1 and still goes
    // through, since the store's counts do not bind a delivery address.
    const Case cases[] = {
        {"one of each type",
         {addressJson("i", 10), addressJson("d", 20), addressJson("c", 30)},
         2,
         2,
         "i",
         "T:should_have_atleast_one_address_type(T:Fatura/Irsaliye)"},
        {"two deliveries", {addressJson("d1", 20), addressJson("d2", 20)}, 1, 1, "d2", ""},
        {"one contact in the store",
         {addressJson("c1", 30), addressJson("c2", 30)},
         2,
         1,
         "c1",
         "T:must_have_a_contact_address"},
        {"one invoice in the store",
         {addressJson("i1", 10), addressJson("i2", 10)},
         1,
         2,
         "i2",
         "T:must_have_a_invoice_address"},
        {"hidden disabled one does not count",
         {addressJson("d1", 20)},
         2,
         2,
         "d1",
         "T:should_have_atleast_one_address_type(T:Teslimat/Sevkiyat)"},
    };
    const auto storeList = [](int count) {
        std::vector<api::CompanyAddressDto> list(std::size_t(count),
                                                 api::CompanyAddressDtoBuilder().build());
        return api::List<api::CompanyAddressDto>(std::move(list));
    };
    for (const auto &c : cases) {
        companies().setCompanyInvoiceAddresses(storeList(c.storeInvoices));
        companies().setCompanyContactAddresses(storeList(c.storeContacts));
        showList(c.list);
        snackbars().closeAll();
        openSheet();
        vm().confirmDelete(c.rowId);
        // The sheet and the question above it make two. The question is asked even where the
        // delete will be refused.
        ASSERT_EQ(modals().count(), 2) << c.name << ": it asks over the sheet";
        confirmTopDialog();
        if (*c.refusal) {
            // Read directly after the confirmation without waiting, so the refusal has to come at
            // once and without a request.
            EXPECT_EQ(snackbars().message(), c.refusal) << c.name;
            EXPECT_TRUE(backend.requests().empty()) << c.name;
            EXPECT_EQ(modals().count(), 0) << c.name;
            continue;
        }
        // The reload follows the delete, so once it is seen the delete request, the message and
        // the closed modals can be checked.
        ASSERT_TRUE(test::waitUntil([&] { return sent("GET", listPath) == 1; })) << c.name;
        const auto deletes = backend.requestsTo("DELETE", addressPath);
        ASSERT_EQ(deletes.size(), 1u) << c.name;
        EXPECT_EQ(deletes.front().query.toString(),
                  QStringLiteral("companyId=c1&addressId=%1").arg(QString::fromLatin1(c.rowId)));
        EXPECT_EQ(snackbars().message(), "T:company_address_delete_success") << c.name;
        EXPECT_EQ(modals().count(), 0) << c.name;
    }

    // With two deliveries the delete would be allowed, so the cancel is the only reason that
    // nothing is sent.
    showList({addressJson("d1", 20), addressJson("d2", 20)});
    vm().confirmDelete("d1");
    // No sheet was opened this time, so the question is the only modal.
    auto *dialog = modals().top()->properties().value("dialog").value<ConfirmDialogState *>();
    dialog->cancel();
    // Gives a wrongly sent request time to show up.
    test::spinFor(100ms);
    EXPECT_TRUE(backend.requests().empty()) << "cancel sends nothing";
}

TEST_F(CompanyAddressViewModelTest, EditorWritesThePairedPhonesAndMarksThePrimaryContact)
{
    // The editor writes into these two builders, as the checks below read the results from them.
    // They are declared before it so that they outlive it.
    api::AddressBaseDtoBuilder address;
    api::ContactInfoBaseDtoBuilder contact;
    // The title and flag start with other values, so that prepareContact() is seen to overwrite
    // them.
    contact.setTitle(std::string("Müdür")).setIsPrimaryContact(false);
    AddressContactEditor editor(address, contact, locator.get<DefinitionStore>(),
                                locator.get<MessageStore>());

    editor.prepareAddress();
    EXPECT_EQ(address.countryId(), 1) << "a new address belongs to country 1";
    address.setCountryId(90);
    // Country 1 is filled in only where none is set, so a second call keeps the 90.
    editor.prepareAddress();
    EXPECT_EQ(address.countryId(), 90);

    editor.prepareContact();
    EXPECT_EQ(contact.title(), "contact");
    EXPECT_EQ(contact.isPrimaryContact(), true);
    // One write fills both names of the number, so the pair cannot drift apart.
    editor.contact()->setMainCellPhone("05321234567");
    editor.contact()->setMainPhone("02121234567");
    EXPECT_EQ(contact.cellPhone(), "05321234567");
    EXPECT_EQ(contact.mainCellPhone(), "05321234567");
    EXPECT_EQ(contact.phone(), "02121234567");
    EXPECT_EQ(contact.mainPhone(), "02121234567");

    editor.address()->setCityId(34);
    // An invalid variant stands for no choice. Taken as a country, it would have cleared the city
    // set just before.
    editor.pickCountry(QVariant());
    EXPECT_EQ(address.cityId(), 34) << "an empty pick changes nothing";

    // This exact path has to win over the starred one from SetUp, whose answer has no cities.
    backend.onJson("GET", "/api/app/definitions/country-details/82",
                   R"({"id":82,"cities":[{"id":820,"name":"Berlin","districts":[]}]})");
    editor.pickCountry(82);
    EXPECT_EQ(address.countryId(), 82);
    // The old city belongs to the former country. It goes at once, while the new cities arrive
    // with the answer, hence the wait below.
    EXPECT_FALSE(address.cityId()) << "another country clears the city";
    ASSERT_TRUE(test::waitUntil([&] { return editor.cities().size() == 1; }))
        << "and loads that country's cities";
    EXPECT_EQ(editor.cities().front().toMap().value("name").toString(), "Berlin");
    editor.address()->setType(99);
    // An unknown number is stored as no type, and its caption is empty text instead of that of
    // another type.
    EXPECT_FALSE(address.type()) << "no such type";
    EXPECT_EQ(AddressContactEditor::typeCaption(99), "");
}

TEST_F(CompanyAddressViewModelTest, ListOpensForOneOfTheUsersCompaniesById)
{
    answerCompanies({companyJson("c1", "Deniz Gıda"), companyJson("c2", "Yıldız")});
    // The companies must be loaded first, because openListForCompany() finds the id among them.
    test::awaitTask(companies().getCompanies());
    vm().openListForCompany("nope");
    EXPECT_EQ(navigator().currentRoute(), "/home") << "an unknown id opens nothing";
    vm().openListForCompany("c2");
    EXPECT_EQ(navigator().currentRoute(), "/company-address-list");
    EXPECT_EQ(vm().selectedCompanyName(), "Yıldız");
    // The document template view model opens by id in the same way, and its selected company is
    // its own: c1 here, c2 above.
    locator.get<CompanyDocTemplateViewModel>().openListForCompany("c1");
    EXPECT_EQ(locator.get<CompanyDocTemplateViewModel>().selectedCompanyName(), "Deniz Gıda");
}

// Each address write with every try of the list reload after it failing: two taps write once, the
// success comes first, the reload's failure after it, the form or sheet is left as on success,
// and the row reads what the write did.
TEST_F(CompanyAddressViewModelTest, AWriteTheBackendTookStaysDoneWhenTheListReloadAfterItFails)
{
    // Gives back a copy of the row, which stays valid when the list is replaced, or nothing when
    // the id is not listed.
    const auto listed = [&](const char *id) -> std::optional<api::CompanyAddressDto> {
        for (const auto &row : vm().companyAddressList())
            if (row.id() == id)
                return row;
        return std::nullopt;
    };
    // What each write left in the list while every reload fails; none checks nothing.
    const std::map<std::string, std::function<void()>> done {
        {"add", {}},
        {"update",
         [&] {
             // Ends this lambda when the row is missing, before the empty optional would be read
             // on the next line.
             ASSERT_TRUE(listed("a1"));
             EXPECT_EQ(listed("a1")->street(), "Moda Cad. 14") << "the row reads the saved street";
         }},
        {"disable",
         [&] {
             ASSERT_TRUE(listed("d1"));
             EXPECT_EQ(listed("d1")->isDisabled(), true) << "the row reads disabled";
         }},
        {"delete", [&] { EXPECT_FALSE(listed("d2")) << "the deleted address leaves the list"; }},
    };
    keepEveryTypeListed();
    for (const auto &c : writes()) {
        showList(fourRows());
        c.open();
        // Comes after opening, since the form for a1 reads the list as it opens.
        backend.clearRequests();
        // The success is looked for at index 0 below, so the texts must start empty for each
        // write.
        shownTexts.clear();
        messages().reset();
        // The checks are found by the write's name, and at() throws for an unknown one. A write
        // added to writes() therefore needs an entry in the map as well.
        ASSERT_TRUE(tapTwiceWhileEveryReadFails(listPath, c.act, done.at(c.name)))
            << c.name << ": " << shownTexts.join(" | ").toStdString();
        EXPECT_EQ(sent(c.method, addressPath), 1u) << c.name << ": one write for two taps";
        // The first text has to be the success. A reload failure shown before it would move it to
        // index 1 or later.
        EXPECT_EQ(shownTexts.indexOf(c.success), 0) << c.name << ": the write's success first";
        EXPECT_EQ(navigator().currentRoute(), "/company-address-list") << c.name;
        EXPECT_EQ(modals().count(), 0) << c.name;
    }
}

// A 200 that is not the backend's answer fails each address write: no success, the form keeps
// what was typed, the rows stay as they were and the list is not read again.
TEST_F(CompanyAddressViewModelTest, AnAnswerThatIsNotTheBackendsFailsEveryAddressWrite)
{
    keepEveryTypeListed();
    for (const auto &c : writes()) {
        for (const auto &bad : notWriteAnswers()) {
            showList(fourRows());
            // A failed add or change leaves its form open, so the stack is built again for each
            // answer. The rows that showList() loaded stay in the view model.
            navigator().pushNamedAndRemoveAll("/home");
            navigator().pushNamed("/company-address-list");
            c.open();
            // Taken after opening: the form's route for add and update, the list's for disable and
            // delete, which work from the sheet.
            const QString route = navigator().currentRoute();
            const QString street = vm().editor()->address()->street();
            ASSERT_TRUE(failsOnAnswer(c, bad.reply)) << c.name << ", " << bad.name;
            EXPECT_EQ(sent(c.method, addressPath), 1u) << c.name << ", " << bad.name;
            EXPECT_EQ(sent("GET", listPath), 0u) << c.name << ", " << bad.name;
            EXPECT_EQ(navigator().currentRoute(), route) << c.name << ", " << bad.name;
            EXPECT_EQ(vm().editor()->address()->street(), street) << c.name << ", " << bad.name;
            // Stops here on a wrong size, because the next check reads index 2.
            ASSERT_EQ(vm().companyAddressList().size(), 4u) << c.name << ", " << bad.name;
            // Index 2 is d1, the row the disable write aims at, so a change shown in spite of the
            // failure would be seen here.
            EXPECT_EQ(vm().companyAddressList()[2].isDisabled(), false)
                << c.name << ", " << bad.name;
            // After a failure the sheet may still be open, and the delete case counts on exactly
            // two modals, its own sheet and question.
            modals().closeAll();
            // Puts the good answer back for the next round. The one for a delete has no data
            // object.
            backend.onJson(c.method, addressPath,
                           c.method == std::string("DELETE") ? R"({"status":{"success":true}})"
                                                             : companyAddressViewModelOk);
        }
    }
}
