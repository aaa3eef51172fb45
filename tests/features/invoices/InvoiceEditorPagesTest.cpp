/*
 * Walks the outgoing invoice form in a real window against a fake backend, from the choice of a
 * receiver through the header to the items and the success page. SetUp answers the routes, starts
 * the app and makes c1 the current company; the tests then type and tap through the page driver
 * and compare what fields show, what the draft holds and what was posted. Several of them go
 * through the quick receiver form, where a tax number is looked up before a save. The app works
 * asynchronously, so waits stand between the steps, and answers given later override earlier ones
 * for the same route.
 */
#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/outgoing/InvoiceHeaderStepModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceFormService.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "platform/Navigator.h"
#include "platform/SnackbarQueue.h"
#include "tests/app/PageFixture.h"
#include "tests/support/Settled.h"
#include "ui_kit/forms/FormField.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalRoute.h"

#include <QDir>
#include <QQuickItem>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString invoiceEditorPagesDraftPath = QStringLiteral("/api/app/outgoing-invoice/draft");

// Puts a JSON value into the success envelope that part of the routes answer with. The text goes
// in as it is, so a string value needs its own quotes, as "1.0.0" has below.
QByteArray invoiceEditorPagesData(const char *json)
{
    return QByteArray(R"({"status":{"success":true},"data":)") + json + "}";
}

// The outgoing invoice form in the real window, company c1 (in TRY) current, as a user walks it
// from the receiver to the items step and on to the success page.
class InvoiceEditorPagesTest : public test::PageFixture
{
protected:
    // The answers must all stand before bootstrap runs, as the app starts asking at once. The
    // broad wildcard comes first and the exact routes after it, so that they take precedence.
    void SetUp() override
    {
        PageFixture::SetUp();
        // Anything the form's lists ask for beyond what is answered below comes back empty.
        backend.onJson("GET", "/api/app/*", invoiceEditorPagesData("[]"));
        backend.onJson("GET", "/api/app/definitions/app-version",
                       invoiceEditorPagesData(R"("1.0.0")"));
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","roles":[]}]})");
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/*", R"({"data":[]})");
        backend.onJson("GET", "/api/app/invoice-query/invoices", R"({"totalCount":0,"items":[]})");
        backend.onJson("POST", "/api/app/company/get-company-balance", R"({"data":null})");
        backend.onJson("GET", "/api/app/definitions/countries",
                       R"([{"id":1,"name":"Turkey","nativeName":"Türkiye"}])");
        backend.onJson("GET", "/api/app/definitions/country-details/*",
                       R"({"id":1,"name":"Turkey","cities":[]})");
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"code":"TRY","name":"Türk Lirası"},)"
                       R"({"id":978,"code":"EUR","name":"Euro"}])");
        backend.onJson("GET", "/api/app/definitions/vat-rates",
                       invoiceEditorPagesData(R"([{"id":1,"rate":0},{"id":3,"rate":0.2}])"));
        backend.onJson("GET", "/api/app/definitions/withholding-limit-amount",
                       invoiceEditorPagesData("5000"));
        backend.onJson("GET", "/api/app/definitions/tax-exempt-reason", "[]");
        backend.onJson("GET", "/api/app/definitions/tevkifat", "[]");
        // Without an e-document provider the company issues paper invoices.
        backend.onJson("GET", "/api/app/company-invoice-template",
                       R"({"totalCount":1,"items":[{"id":"t-p","name":"Kağıt",)"
                       R"("docNoPrefix":"KGT","type":10}]})");
        // This template is marked as the default for the act, yet the header step is expected to
        // show the company's paper template t-p.
        backend.onJson("GET", "/api/app/company-invoice-template/valid-templates-for-act",
                       invoiceEditorPagesData(
                           R"([{"id":"t-ea","name":"e-Arşiv","docNoPrefix":"EAR","type":30,)"
                           R"("isDefault":true}])"));
        backend.onJson(
            "GET", "/api/app/warehouse",
            invoiceEditorPagesData(R"([{"id":"w1","name":"Merkez Depo","isDefault":true}])"));
        backend.onJson("GET", "/api/app/act-query",
                       QByteArray(R"({"totalCount":1,"items":[)") + act + "]}");
        // Two scenarios, 100 and 200, with the same two types in opposite order. The act below has
        // scenario 100, while the draft posted in the main road test carries 200.
        backend.onJson(
            "GET", "/api/app/act-query/*",
            invoiceEditorPagesData(R"([{"scenario":{"id":100},"types":[{"id":10},{"id":60}]},)"
                                   R"({"scenario":{"id":200},"types":[{"id":60},{"id":10}]}])"));
        // After the wildcard, which would answer it otherwise.
        backend.onJson("GET", "/api/app/act-query/a1/by-id", invoiceEditorPagesData(act));
        backend.onJson(
            "POST", "/api/app/act-balance/get-all-multiple",
            invoiceEditorPagesData(R"([{"actId":"a1","rem":-250.5,"currencyCode":"TRY"}])"));
        // Only address type 10 has an entry; a query for another type gets an empty list. The one
        // address, ad1, is what the draft later names as actAddressId.
        backend.on("GET", "/api/app/act-address", [](const FakeBackend::Request &r) {
            return FakeBackend::json(
                r.query.queryItemValue("type") == "10" ? invoiceEditorPagesData(
                    R"([{"id":"ad1","actId":"a1","type":10,"street":"Bağdat Cd. 5"}])")
                                                       : invoiceEditorPagesData("[]"));
        });
        backend.onJson("POST", "/api/app/gib-user/search-user", invoiceEditorPagesData("[]"));
        // This id ties the next two routes together: once the draft is saved as d-9, its lines and
        // the invoice itself are asked for under that id.
        backend.onJson("POST", invoiceEditorPagesDraftPath,
                       invoiceEditorPagesData(R"({"id":"d-9"})"));
        backend.onJson("GET", "/api/app/invoice-query/d-9/invoice-items",
                       invoiceEditorPagesData("[]"));
        // Type 60 makes the saved draft a return invoice, which lets the last step of the main
        // road test go straight to the success page.
        backend.onJson(
            "GET", "/api/app/invoice-query/d-9/invoice-by-id",
            invoiceEditorPagesData(R"({"id":"d-9","type":60,"status":10,"direction":20})"));

        test::awaitTask(bootstrap(shell), 20s);
        // The start ends on the onboarding page, as no company is chosen yet. The company is then
        // set by hand and the stack replaced by the home page, where the tests begin.
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        CompanyStore &companies = locator.get<CompanyStore>();
        companies.setCurrentCompany(api::CompanyWithRolesDtoBuilder()
                                        .setId(std::string("c1"))
                                        .setName(std::string("Deniz Gıda"))
                                        .setMainCurrencyId(949)
                                        .build());
        withActivePeriod(companies);
        navigator().pushNamedAndRemoveAll("/home");
    }
    // The active period a switch loads, which every draft write carries.
    static void withActivePeriod(CompanyStore &companies)
    {
        // Stands in for that load, so it is called after setCurrentCompany in both places that use
        // it.
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
    }
    void TearDown() override
    {
        // A draft saved by a test leaves its id in the store; it is cleared before the base class
        // takes the rest down, so that a later form does not take up that draft.
        locator.get<InvoiceStore>().setOutgoingInvoiceDraftId(std::nullopt);
        PageFixture::TearDown();
    }

    // Gathers the state of a test for its failure messages: the requests, the receiver form, the
    // draft's scenario, the sizes of two lists, the open modals and the last message. The
    // assertions stream it only when they fail, so it costs a passing run nothing.
    std::string sentSoFar()
    {
        std::string sent = requestsSoFar();
        auto &receiver = locator.get<OutgoingInvoiceReceiverViewModel>();
        FormField *vkn = receiver.receiverForm()->field("vkntckn");
        sent += std::string("act: ") + (receiver.hasSelectedAct() ? "yes" : "no")
            + " mounted: " + (receiver.receiverForm()->isMounted() ? "yes" : "no")
            + " field: " + (vkn ? vkn->text().toStdString() : "none") + "\n";
        auto &draft = locator.get<OutgoingInvoiceViewModel>().outgoingInvoiceDraftBuilder();
        // A draft without a scenario prints -1.
        sent += "scenario " + std::to_string(draft.scenario() ? int(*draft.scenario()) : -1)
            + " types " + std::to_string(locator.get<InvoiceStore>().validTypesForScenario().size())
            + " templates "
            + std::to_string(
                    locator.get<DefinitionStore>().companyDocNoTemplatesBasedOnAct().size())
            + "\n";
        return sent + "modals: " + std::to_string(modals().count()) + " "
            + snackbars().message().toStdString();
    }

    // The receiver search finds nothing for `search`: its sheet's add opens the quick form.
    void openQuickReceiverForm(const QString &search)
    {
        // Leaves the quick form open above the search sheet. The test must have answered act-query
        // with an empty list beforehand, or the search finds the act of SetUp.
        test::awaitTask(locator.get<OutgoingInvoiceViewModel>().openOutgoingInvoiceForm(), 20s);
        waitForPage("OutgoingInvoiceFormPage");
        typeIn("receiverSearch", "searchInput", search);
        driver.pressKey(Qt::Key_Return);
        ASSERT_TRUE(driver.find("actSearchRows", 10s)) << sentSoFar();
        tapIn("actSearchField", "searchAdd");
        waitForPage("OutgoingReceiverFormPage");
        snackbars().closeAll();
    }
    // The text a field of the quick form shows.
    QString quickFormText(const char *name)
    {
        // Looked up inside the quick form's page, since the receiver step beneath it has fields of
        // the same names, such as vkntckn_input. A field that is not found reads as an empty
        // string.
        QQuickItem *item = test::PageDriver::findAnyIn(driver.find("OutgoingReceiverFormPage"),
                                                       QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    // One city, Istanbul, and a quick save's writes taken.
    void answerQuickReceiverWrites()
    {
        // Takes the place of SetUp's answer, which lists no city at all. A test that wants other
        // cities has to give them after calling this.
        backend.onJson("GET", "/api/app/definitions/country-details/*",
                       R"({"id":1,"name":"Turkey","cities":[{"id":34,"name":"İstanbul",)"
                       R"("districts":[]}]})");
        backend.onJson("POST", "/api/app/act/act",
                       invoiceEditorPagesData(R"({"id":"a1","name":"Deniz"})"));
        backend.onJson("POST", "/api/app/act-address", invoiceEditorPagesData(R"({"id":"dl9"})"));
    }
    // The registry's city is no pick of the list: the one city is taken from the wheel.
    void pickTheOneCity()
    {
        const auto shown = [this](const char *name) { return quickFormText(name); };
        tapIn("OutgoingReceiverFormPage", "city_input");
        // The keys go to the window and not to an item, so the wheel must be open and at rest
        // before they are pressed.
        ASSERT_TRUE(driver.waitAtRest(driver.find("wheelPicker", 5s)));
        QTest::keyClick(window(), Qt::Key_Down);
        QTest::keyClick(window(), Qt::Key_Return);
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("wheelPicker"); }));
        // The field is filled after the wheel has gone, hence a second wait. The helper expects
        // İstanbul by name, so a longer list must keep it where one Down key lands.
        ASSERT_TRUE(test::waitUntil([&] { return shown("city_input") == "İstanbul"; }));
    }

    // The account a1 as the backend knows it, used both in the search list and in the by-id
    // answer. Its number 1234567890 is how tests recognise that this act became the receiver.
    static constexpr const char *act
        = R"({"id":"a1","vknTckn":"1234567890","type":30,"companyId":"c1",)"
          R"("title":"Güneş Yapı","legalName":"Güneş Yapı Ltd. Şti.","taxOfficeName":"Kadıköy",)"
          R"("countryId":1,"mainCurrencyId":949,"scenario":100,"isAbroadCustomer":false,)"
          R"("isLocked":false,"isDisabled":false})";
};

} // namespace

TEST_F(InvoiceEditorPagesTest, EveryRouteOpensWithoutAWarning)
{
    navigator().pushNamed("/outgoing-invoice-form");
    waitForPage("OutgoingInvoiceFormPage");
    // Pushed without the open action, as the home menu does: a new invoice starts here.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // The issue date is the sign that the defaults have been filled in: it is unset until
            // the form has started a new invoice.
            return locator.get<OutgoingInvoiceViewModel>()
                .outgoingInvoiceDraftBuilder()
                .issueDate()
                .has_value();
        },
        10s));
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-invoice-form") << "not pushed a second time";
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("ReceiverStep"); }))
        << "the steps are built once the defaults are in";
    navigator().pushNamed("/outgoing-receiver-form");
    waitForPage("OutgoingReceiverFormPage");
    navigator().pop();
    // Waits for the inner page to leave before the next pop, so that the two closings do not run
    // into each other.
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("OutgoingReceiverFormPage"); }));
    navigator().pop();
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("OutgoingInvoiceFormPage"); }));
}

TEST_F(InvoiceEditorPagesTest, MainRoadReceiverHeaderAndOnToTheSuccessPage)
{
    OutgoingInvoiceViewModel &outgoing = locator.get<OutgoingInvoiceViewModel>();
    // Unlike the test above, the form is opened through the view model's own action, which pushes
    // the page itself.
    test::awaitTask(outgoing.openOutgoingInvoiceForm(), 20s);
    waitForPage("OutgoingInvoiceFormPage");
    snackbars().closeAll();
    screenshot("invoice_form_receiver");

    // A name is no tax number: the act search sheet opens with the one act found.
    typeIn("receiverSearch", "searchInput", "Güneş");
    driver.pressKey(Qt::Key_Return);
    ASSERT_TRUE(driver.find("actSearchRow_0", 10s)) << sentSoFar();
    screenshot("invoice_form_act_search");
    tap("actSearchRow_0");
    // The number comes with the act, the street from a separate address request, so the two are
    // awaited one after the other.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("vkntckn_input") == "1234567890"; }, 10s))
        << sentSoFar();
    ASSERT_TRUE(test::waitUntil(
        [&] { return textOf("receiver_address_info_editor") == "Bağdat Cd. 5"; }, 10s));
    EXPECT_EQ(textOf("title_input"), "Güneş Yapı");
    snackbars().closeAll();
    screenshot("invoice_form_receiver_chosen");

    // Cleared, every field reads empty (no field is handed a missing value), then chosen again.
    tap("receiverClear");
    // Emptied fields are also what makes the second choice below a real one: without the clear,
    // the waits after it would be met by the old text.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("vkntckn_input").isEmpty(); }));
    EXPECT_TRUE(textOf("title_input").isEmpty());
    EXPECT_TRUE(textOf("receiver_address_info_editor").isEmpty());
    typeIn("receiverSearch", "searchInput", "Güneş");
    driver.pressKey(Qt::Key_Return);
    ASSERT_TRUE(driver.find("actSearchRow_0", 10s)) << sentSoFar();
    tap("actSearchRow_0");
    ASSERT_TRUE(test::waitUntil(
        [&] { return textOf("receiver_address_info_editor") == "Bağdat Cd. 5"; }, 10s));

    tap("nextStepButton");
    ASSERT_TRUE(driver.find("InvoiceHeaderStep", 5s));
    // The step is drawn before its lists have answered. A filled scenario is the sign that the
    // header's defaults are in, and the checks below rely on that.
    ASSERT_TRUE(test::waitUntil([&] { return !textOf("invoice_scenarios_input").isEmpty(); }));
    EXPECT_EQ(textOf("invoice_doc_no_template_input"), "Kağıt - KGT");
    EXPECT_EQ(textOf("invoice_currency_input"), "TRY - Türk Lirası");
    // The type reads as its Turkish label, never as the wire name.
    QStringList typeLabels;
    // Any of the thirteen labels will do here; what must not show is a raw code such as SATIS
    // where its translation differs.
    for (const char *code :
         {"SATIS", "ISTISNA", "OZELMATRAH", "TEVKIFAT", "TEVKIFATIADE", "IHRACKAYITLI", "IADE",
          "SGK", "HKSSATIS", "HKSKOMISYONCU", "KAGITFATURA", "SARJ", "ANLIKSARJ"}) {
        typeLabels << tr(code);
    }
    EXPECT_TRUE(typeLabels.contains(textOf("invoice_type_input")))
        << textOf("invoice_type_input").toStdString();
    typeIn("InvoiceHeaderStep", "invoice_note_editor", "Teslimat cuma");
    snackbars().closeAll();
    screenshot("invoice_form_header");

    // Continue saves the draft and opens the items step.
    tap("nextStepButton");
    // Waiting for exactly one post also catches a tap that saves the draft twice before the check.
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("POST", invoiceEditorPagesDraftPath).size() == 1; }, 10s));
    const auto body
        = boost::json::parse(
              backend.requestsTo("POST", invoiceEditorPagesDraftPath).front().body.toStdString())
              .as_object();
    EXPECT_EQ(body.at("actId"), "a1");
    EXPECT_EQ(body.at("actAddressId"), "ad1");
    EXPECT_EQ(body.at("templateId"), "t-p");
    // The scenario of the invoice, not the one of the act, which is 100.
    EXPECT_EQ(body.at("scenario"), 200);
    EXPECT_EQ(body.at("description"), "Teslimat cuma");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("OutgoingInvoiceItemsStep"); }, 10s));
    // The id comes from the answer to the save. From here on the form works on a stored draft
    // rather than a new one.
    EXPECT_EQ(locator.get<InvoiceStore>().outgoingInvoiceDraftId(), std::string("d-9"));
    snackbars().closeAll();
    // A draft without lines opens the item sheet at once; its close button leaves the step.
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("OutgoingInvoiceItemSheet"); }, 10s));
    screenshot("invoice_form_item_sheet");
    tap("itemSheetClose");
    // The sheet covers the step, so the next button can be tapped only once no modal is left.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    screenshot("invoice_form_items");

    // The draft came back as a return invoice: no end check, the success page opens.
    tap("nextStepButton");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/invoice-success", 10s));
}

// The header step's pickers: ready-made notes join the typed note once each, the rate sheet
// puts the day's rate over a typed one, and the issue date is a day and a time of it.
TEST_F(InvoiceEditorPagesTest, TheHeaderStepPicksANoteARateAndADateWithItsTime)
{
    backend.onJson("GET", "/api/app/invoice-note",
                   invoiceEditorPagesData(R"([{"id":"n1","note":"IBAN: TR00 0001"},)"
                                          R"({"id":"n2","note":"Vade 30 gün"}])"));
    // 35.25 is the number to look for below: the rate field shows it as "35,2500", with a decimal
    // comma and four places.
    backend.onJson("GET", "/api/app/definitions/currency-rates",
                   R"({"data":[{"currencyId":978,"currencyCode":"EUR","forexSelling":35.25}]})");
    test::awaitTask(locator.get<DefinitionStore>().getCurrencyRate());
    // A company keeping its books in lira: another currency asks for its rate.
    backend.onJson("GET", "/api/app/user-profile/my-companies",
                   R"({"data":[{"id":"c1","name":"Deniz Gıda","mainCurrencyId":949,"roles":[]}]})");
    // The company list is loaded again so that the current company comes from the new answer with
    // its main currency, and the active period is then set for it once more.
    CompanyStore &companies = locator.get<CompanyStore>();
    test::awaitTask(companies.getCompanies());
    companies.setCurrentCompany(companies.companies()[0]);
    withActivePeriod(companies);
    OutgoingInvoiceViewModel &outgoing = locator.get<OutgoingInvoiceViewModel>();
    test::awaitTask(outgoing.openOutgoingInvoiceForm(), 20s);
    waitForPage("OutgoingInvoiceFormPage");
    typeIn("receiverSearch", "searchInput", "Güneş");
    driver.pressKey(Qt::Key_Return);
    ASSERT_TRUE(driver.find("actSearchRow_0", 10s)) << sentSoFar();
    tap("actSearchRow_0");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("vkntckn_input") == "1234567890"; }, 10s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return textOf("receiver_address_info_editor") == "Bağdat Cd. 5"; }, 10s));
    snackbars().closeAll();
    tap("nextStepButton");
    ASSERT_TRUE(driver.find("InvoiceHeaderStep", 5s));
    ASSERT_TRUE(test::waitUntil([&] { return !textOf("invoice_scenarios_input").isEmpty(); }));
    // Lists and defaults still on their way could write over what is typed next, so the test waits
    // until nothing is pending.
    ASSERT_TRUE(test::waitUntilSettled(10s));
    // Held by reference, so that the checks below read the draft as the page changes it.
    auto &draft = outgoing.outgoingInvoiceDraftBuilder();

    typeIn("InvoiceHeaderStep", "invoice_note_editor", "Teslimat cuma");
    tapIn("InvoiceHeaderStep", "select_invoice_note");
    ASSERT_TRUE(driver.find("quickNoteRow_1", 10s));
    ASSERT_TRUE(driver.waitAtRest(driver.find("QuickInvoiceNoteSheet")));
    // No tick before the first tap, so the tick seen later comes from the taps and was not there
    // from the start.
    EXPECT_FALSE(isDrawn("quickNoteTick_1"));
    // Tapped twice on purpose: a second tap neither takes the note away nor adds it again. The
    // typed "Teslimat cuma" is kept and "Vade 30 gün" follows once on its own line.
    tap("quickNoteRow_1");
    tap("quickNoteRow_1");
    ASSERT_TRUE(test::waitUntil([&] { return isDrawn("quickNoteTick_1"); }));
    EXPECT_FALSE(isDrawn("quickNoteTick_0"));
    EXPECT_TRUE(driver.isShown("QuickInvoiceNoteSheet")) << "it stays for more";
    modals().closeAll();
    ASSERT_TRUE(test::waitUntil([&] {
        return textOf("invoice_note_editor") == "Teslimat cuma\nVade 30 gün";
    })) << textOf("invoice_note_editor").toStdString();
    EXPECT_EQ(draft.description(), std::string("Teslimat cuma\nVade 30 gün"));

    InvoiceHeaderStepModel *header = locator.get<OutgoingInvoiceFormService>().header();
    ASSERT_TRUE(header);
    const int euro = header->currencyTexts().indexOf(QStringLiteral("EUR - Euro"));
    ASSERT_GE(euro, 0);
    // The currency is picked through the step's model by its place in the list, without opening
    // the picker. The list text is searched for, so the order of the currencies does not matter.
    header->pickCurrency(euro);
    ASSERT_TRUE(test::waitUntil([&] { return textOf("invoice_currex_input") == "35,2500"; }, 5s))
        << textOf("invoice_currex_input").toStdString();
    // A typed 36 must reach the draft first; otherwise the rate sheet would put back 35.25 over
    // 35.25 and prove nothing.
    typeIn("InvoiceHeaderStep", "invoice_currex_input", "36");
    ASSERT_TRUE(test::waitUntil([&] { return draft.currencyExchangeRate() == 36.0; }));
    tapIn("InvoiceHeaderStep", "select_currency_exchange_rate");
    ASSERT_TRUE(driver.find("rateRow_EUR", 5s));
    tap("rateRow_EUR");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("invoice_currex_input") == "35,2500"; }, 5s))
        << textOf("invoice_currex_input").toStdString();
    // Text and draft are checked apart: the field shows the formatted rate while the draft holds
    // the plain number.
    EXPECT_EQ(draft.currencyExchangeRate(), 35.25);
    EXPECT_FALSE(driver.isShown("currencyRateSheet"));

    // The day, then the first time of its list: midnight, not the time the pick was made at.
    tap("invoice_issue_date_input");
    ASSERT_TRUE(driver.waitAtRest(driver.find("datePickerSheet", 5s)));
    // Confirmed as it opens, so the day stays the one the picker starts on, which is today.
    tap("datePickerOk");
    pickFirstListed();
    const QDate today = QDate::currentDate();
    ASSERT_TRUE(test::waitUntil([&] {
        // Leaving out the hour means midnight. The local day is compared in UTC fields because the
        // draft keeps the clock reading as typed, without moving it between zones.
        return draft.issueDate() == api::DateTime::utc(today.year(), today.month(), today.day());
    })) << textOf("invoice_issue_date_input").toStdString();
}

TEST_F(InvoiceEditorPagesTest, ContinueWithoutAReceiverStaysAndSaysWhatIsMissing)
{
    test::awaitTask(locator.get<OutgoingInvoiceViewModel>().openOutgoingInvoiceForm(), 20s);
    waitForPage("OutgoingInvoiceFormPage");
    snackbars().closeAll();
    // The form is untouched, so the step's required rules stop it: the message shows, the receiver
    // step stays and no draft is posted.
    tap("nextStepButton");
    waitForMessage(tr("required_fields_error"));
    EXPECT_TRUE(driver.isShown("ReceiverStep"));
    EXPECT_TRUE(backend.requestsTo("POST", invoiceEditorPagesDraftPath).empty());
}

TEST_F(InvoiceEditorPagesTest, AQuickReceiverIsTypedSavedAndTakenAsTheReceiver)
{
    // Replaces only the search list. The by-id route from SetUp still answers with the act a1,
    // which matters at the end of this test.
    backend.onJson("GET", "/api/app/act-query", R"({"totalCount":0,"items":[]})");
    backend.onJson(
        "GET", "/api/app/turmob/tax-payer-by-vkn-tckn",
        invoiceEditorPagesData(R"({"identityTitle":"Deniz Nakliyat A.Ş.","taxOfficeName":"Moda",)"
                               R"("taxPayerAddress":[{"street":"Moda Cd. 3","district":"Kadıköy",)"
                               R"("city":"İSTANBUL"}]})"));
    answerQuickReceiverWrites();
    openQuickReceiverForm("Deniz");
    screenshot("invoice_quick_receiver_empty");

    const auto shown = [this](const char *name) { return quickFormText(name); };
    // The typed number is looked up in the registry and fills the identity and the address.
    typeIn("OutgoingReceiverFormPage", "vkntckn_input", "1112223334");
    // Return starts the lookup here; the later tests leave it out to see that the save does the
    // lookup by itself.
    driver.pressKey(Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return shown("title_input") == "Deniz Nakliyat A.Ş."; }, 10s))
        << sentSoFar();
    EXPECT_EQ(shown("tax_office_input"), "Moda");
    EXPECT_EQ(shown("district_input"), "Kadıköy");
    snackbars().closeAll();
    screenshot("invoice_quick_receiver_filled");

    // The save needs a city from the list, so one is picked by hand before it.
    pickTheOneCity();

    // Messages come and go while the save runs, so they are collected as they appear and printed
    // if the receiver is not taken.
    QStringList messages;
    QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, [&] {
        if (snackbars().isVisible())
            messages << snackbars().message();
    });
    tapIn("OutgoingReceiverFormPage", "saveButton");
    // The address is written after the act, so once it has been posted the act's own request can
    // be read safely with front().
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("POST", "/api/app/act-address").size() == 1; }, 10s))
        << sentSoFar();
    const auto act = boost::json::parse(
                         backend.requestsTo("POST", "/api/app/act/act").front().body.toStdString())
                         .as_object();
    EXPECT_EQ(act.at("vknTckn"), "1112223334");
    EXPECT_EQ(act.at("title"), "Deniz Nakliyat A.Ş.");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("OutgoingReceiverFormPage"); }, 10s));
    // The posted number was 1112223334, but the save answers with id a1 and that act is then read
    // by id, which gives 1234567890. Seeing that number shows the receiver comes from the stored
    // account and not from the typed form.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("vkntckn_input") == "1234567890"; }, 10s))
        << "the saved act (a1 here) is the receiver: " << messages.join(" | ").toStdString();
    EXPECT_FALSE(driver.isShown("actSearchRows")) << "the search sheet is closed";
    snackbars().closeAll();
    screenshot("invoice_quick_receiver_taken");
}

// The number found in the registry is corrected in place to the number of an account the company
// has, and "Kaydet" tapped with the caret still in the field: the new number is looked up before
// anything is saved, and the account under it is offered.
TEST_F(InvoiceEditorPagesTest, AQuickReceiversCorrectedNumberIsCheckedBeforeItsSave)
{
    const QString egeNumber = QStringLiteral("4810022334");
    // Answers by the number asked for: Ege Market under its own number, an empty list for anything
    // else. The search for "Güneş" and the check of 1112223334 thus find no account.
    backend.on("GET", "/api/app/act-query", [egeNumber](const FakeBackend::Request &r) {
        return FakeBackend::json(
            r.query.queryItemValue("VknTckn") == egeNumber
                ? QByteArray(R"({"totalCount":1,"items":[{"id":"a-ege","vknTckn":"4810022334",)"
                             R"("title":"Ege Market","legalName":"Ege Market Ltd. Şti.",)"
                             R"("isLocked":false,"isAbroadCustomer":false}]})")
                : QByteArray(R"({"totalCount":0,"items":[]})"));
    });
    backend.onJson(
        "GET", "/api/app/turmob/tax-payer-by-vkn-tckn",
        invoiceEditorPagesData(R"({"identityTitle":"GÜNEŞ TEKSTİL SANAYİ VE TİCARET A.Ş.",)"
                               R"("taxOfficeName":"Bayrampaşa","taxPayerAddress":[{"street":)"
                               R"("Tekstilkent","district":"Esenler","city":"İSTANBUL"}]})"));
    answerQuickReceiverWrites();
    openQuickReceiverForm("Güneş");
    const auto shown = [this](const char *name) { return quickFormText(name); };
    typeIn("OutgoingReceiverFormPage", "vkntckn_input", "1112223334");
    driver.pressKey(Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil(
        [&] { return shown("title_input") == "GÜNEŞ TEKSTİL SANAYİ VE TİCARET A.Ş."; }, 10s))
        << sentSoFar();
    // After this the form is complete and could be saved as it stands, so only the check of the
    // new number can hold the save back.
    pickTheOneCity();

    // Corrected in place; the caret stays in the field as "Kaydet" is tapped.
    typeIn("OutgoingReceiverFormPage", "vkntckn_input", egeNumber);
    // Cleared after the typing, so that the requests looked at below are those that the tap on
    // save brings about.
    backend.clearRequests();
    snackbars().closeAll();
    tapIn("OutgoingReceiverFormPage", "saveButton");
    // Gives the confirm dialog on top of the modal stack, or null when there is no modal or the
    // top one carries no dialog. It is asked afresh each time, as the dialog may be gone by the
    // next step.
    const auto dialog = [this]() -> ConfirmDialogState * {
        ModalRoute *top = modals().count() > 0 ? modals().top() : nullptr;
        return top ? top->properties().value("dialog").value<ConfirmDialogState *>() : nullptr;
    };
    EXPECT_TRUE(test::waitUntil([&] { return dialog() != nullptr; }, 10s)) << sentSoFar();
    // An absence can be checked only once nothing is pending: a save sent a moment late would
    // otherwise slip past the next check.
    ASSERT_TRUE(test::waitUntilSettled(10s));
    EXPECT_TRUE(backend.requestsTo("POST", "/api/app/act/act").empty()) << sentSoFar();
    bool looked = false;
    for (const auto &request : backend.requestsTo("GET", "/api/app/act-query"))
        looked = looked || request.query.queryItemValue("VknTckn") == egeNumber;
    EXPECT_TRUE(looked) << "the new number is looked up";
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->titleKey(), "quick_act_already_exists");
    // The account of Ege Market is offered, so the title looked up for the first number has no
    // place in the form any more.
    EXPECT_NE(shown("title_input"), "GÜNEŞ TEKSTİL SANAYİ VE TİCARET A.Ş.")
        << "the old number's fill is not kept under the new one";
    screenshot("invoice_quick_receiver_corrected_number");
}

// "Kaydet" on the quick form with the caret still in a number not checked yet: the number is
// checked first, and the form's required rules then run on what the check left. Typed into the
// empty form, the registry fills it all and it is saved at once; GÜNEŞ TEKSTİL's fill corrected
// to the abroad number is cleared and left for the user to type.
TEST_F(InvoiceEditorPagesTest, KaydetChecksANumberNotCheckedYetBeforeTheRequiredFields)
{
    backend.onJson("GET", "/api/app/act-query", R"({"totalCount":0,"items":[]})");
    backend.on("GET", "/api/app/turmob/tax-payer-by-vkn-tckn",
               [](const FakeBackend::Request &request) {
                   // One number is known to the registry; any other gets a 404, which is the
                   // answer a lookup of the abroad number 2222222222 would meet.
                   if (request.query.queryItemValue("vknTckn") != "1112223334")
                       return FakeBackend::json(
                           R"({"error":{"message":"Vergi numarası kayıtlı değil."}})", 404);
                   return FakeBackend::json(invoiceEditorPagesData(
                       R"({"identityTitle":"GÜNEŞ TEKSTİL SANAYİ VE TİCARET A.Ş.",)"
                       R"("taxOfficeName":"ULUDAĞ","taxPayerAddress":[{"street":"ODUNLUK CAD.",)"
                       R"("district":"NİLÜFER","city":"BURSA"}]})"));
               });
    answerQuickReceiverWrites();
    // Must follow answerQuickReceiverWrites, which sets a one-city list for the same route.
    // İstanbul stays first for pickTheOneCity, and Bursa is added as the city the registry names.
    backend.onJson("GET", "/api/app/definitions/country-details/*",
                   R"({"id":1,"name":"Turkey","cities":[{"id":34,"name":"İstanbul",)"
                   R"("districts":[]},{"id":16,"name":"Bursa","districts":[]}]})");
    const auto shown = [this](const char *name) { return quickFormText(name); };
    // Tells whether an account check for this number was sent since the requests were last
    // cleared. Plain text searches use the same route but do not match the number.
    const auto checked = [this](const char *number) {
        for (const auto &request : backend.requestsTo("GET", "/api/app/act-query"))
            if (request.query.queryItemValue("VknTckn") == number)
                return true;
        return false;
    };
    // Reads the first act posted, so it may be called only after one has been sent; both uses wait
    // for the address that follows it.
    const auto made = [this] {
        return boost::json::parse(
                   backend.requestsTo("POST", "/api/app/act/act").front().body.toStdString())
            .as_object();
    };

    // Typed into the empty form, then "Kaydet".
    openQuickReceiverForm("Güneş");
    backend.clearRequests();
    typeIn("OutgoingReceiverFormPage", "vkntckn_input", "1112223334");
    // No Return before it: the number has been typed but not looked up, and the title and address
    // are still empty. Run before the lookup, the required rules would refuse the form.
    tapIn("OutgoingReceiverFormPage", "saveButton");
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("POST", "/api/app/act-address").size() == 1; }, 10s))
        << sentSoFar();
    EXPECT_TRUE(checked("1112223334"));
    auto act = made();
    EXPECT_EQ(act.at("title"), "GÜNEŞ TEKSTİL SANAYİ VE TİCARET A.Ş.");
    EXPECT_EQ(act.at("taxOfficeName"), "ULUDAĞ");
    // The registry gives the city as "BURSA"; the list's "Bursa" is found for it and its id is
    // sent, without a pick from the wheel.
    EXPECT_EQ(act.at("cityId"), 16);
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("OutgoingReceiverFormPage"); }, 10s));
    snackbars().closeAll();

    // GÜNEŞ TEKSTİL's fill, corrected in place to the abroad number.
    openQuickReceiverForm("Yurt dışı");
    typeIn("OutgoingReceiverFormPage", "vkntckn_input", "1112223334");
    driver.pressKey(Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil(
        [&] { return shown("title_input") == "GÜNEŞ TEKSTİL SANAYİ VE TİCARET A.Ş."; }, 10s))
        << sentSoFar();
    snackbars().closeAll();
    backend.clearRequests();
    // Again without Return. The form still shows the data of 1112223334, which would satisfy the
    // required rules if they ran before the check.
    typeIn("OutgoingReceiverFormPage", "vkntckn_input", "2222222222");
    tapIn("OutgoingReceiverFormPage", "saveButton");
    waitForMessage(tr("required_fields_error"));
    ASSERT_TRUE(test::waitUntilSettled());
    // The check did take place and the form was stopped after it, by the fields it had emptied.
    EXPECT_TRUE(checked("2222222222"));
    EXPECT_TRUE(backend.requestsTo("POST", "/api/app/act/act").empty()) << sentSoFar();
    EXPECT_EQ(shown("title_input"), "") << "the other number's fill is gone";
    EXPECT_EQ(shown("tax_office_input"), "");
    EXPECT_EQ(shown("open_address_editor"), "");
    QQuickItem *title = test::PageDriver::findAnyIn(driver.find("OutgoingReceiverFormPage"),
                                                    QStringLiteral("title_input"));
    ASSERT_TRUE(title);
    // Cleared is not enough: a field still locked after the registry's fill could not be typed
    // into, and the user would be stuck.
    EXPECT_TRUE(title->isEnabled()) << "the title is to be typed";
    screenshot("invoice_quick_receiver_abroad_cleared");

    typeIn("OutgoingReceiverFormPage", "title_input", "Sun Textiles Ltd.");
    typeIn("OutgoingReceiverFormPage", "district_input", "Mitte");
    typeIn("OutgoingReceiverFormPage", "open_address_editor", "Hauptstr. 5");
    pickTheOneCity();
    // Clears the earlier check of this number, so that a repeated one would show, and sets the
    // count of address posts back to zero.
    backend.clearRequests();
    tapIn("OutgoingReceiverFormPage", "saveButton");
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("POST", "/api/app/act-address").size() == 1; }, 10s))
        << sentSoFar();
    EXPECT_FALSE(checked("2222222222")) << "a number checked saves at once";
    act = made();
    EXPECT_EQ(act.at("vknTckn"), "2222222222");
    // The flag is not set by the test: it comes with the number 2222222222.
    EXPECT_EQ(act.at("isAbroadCustomer"), true);
    EXPECT_EQ(act.at("title"), "Sun Textiles Ltd.");
    // The key may be missing or null, but the tax office of the other company must not be sent as
    // text.
    EXPECT_FALSE(act.contains("taxOfficeName") && act.at("taxOfficeName").is_string());
}

// Pushed by itself and left again before its lists came in: the finished start does not bring
// the form back.
TEST_F(InvoiceEditorPagesTest, AFormLeftBeforeItsStartFinishedStaysClosed)
{
    // Makes sure that no invoice has been started yet; the same field, still unset at the end,
    // then shows that no defaults were filled in.
    ASSERT_FALSE(locator.get<OutgoingInvoiceViewModel>().outgoingInvoiceDraftBuilder().issueDate());
    navigator().pushNamed("/outgoing-invoice-form");
    // Left at once, with no wait between push and pop, so the start is still loading when its page
    // goes.
    navigator().pop();
    // Its start began: its loads end here, not over the next test, and it goes no further.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !backend.requestsTo("GET", "/api/app/warehouse").empty(); }, 10s));
    EXPECT_TRUE(test::waitUntilSettled(10s));
    EXPECT_FALSE(navigator().stackNames().contains("/outgoing-invoice-form"))
        << navigator().stackNames().join(' ').toStdString();
    EXPECT_FALSE(locator.get<OutgoingInvoiceViewModel>().outgoingInvoiceDraftBuilder().issueDate())
        << "no defaults are put into a form left";
}

// The sheet's "+" tapped at once on "4810022334", the number of Ege Market, before the sheet's
// search has run: the quick form opens on that number, and the act is offered once, over the
// form. "Hayır", then the form's arrow: nothing is offered again and the sheet is back.
TEST_F(InvoiceEditorPagesTest, PlusWithAnAccountTheCompanyHasOffersItOnceOverTheQuickForm)
{
    const QString egeNumber = QStringLiteral("4810022334");
    // Searches by text still find the act a1, so the sheet has rows to show; only a query by Ege
    // Market's number gets that account.
    backend.on("GET", "/api/app/act-query", [egeNumber](const FakeBackend::Request &r) {
        if (r.query.queryItemValue("VknTckn") == egeNumber)
            return FakeBackend::json(
                QByteArray(R"({"totalCount":1,"items":[{"id":"a-ege","vknTckn":"4810022334",)"
                           R"("title":"Ege Market","legalName":"Ege Market Ltd. Şti.",)"
                           R"("isLocked":false,"isAbroadCustomer":false}]})"));
        return FakeBackend::json(QByteArray(R"({"totalCount":1,"items":[)") + act + "]}");
    });
    // Counts the account checks for Ege's number; the comparison adds 1 or 0 for each request.
    const auto egeChecks = [&] {
        std::size_t n = 0;
        for (const auto &request : backend.requestsTo("GET", "/api/app/act-query"))
            n += request.query.queryItemValue("VknTckn") == egeNumber;
        return n;
    };
    const auto dialog = [this]() -> ConfirmDialogState * {
        ModalRoute *top = modals().count() > 0 ? modals().top() : nullptr;
        return top ? top->properties().value("dialog").value<ConfirmDialogState *>() : nullptr;
    };
    QStringList offered;
    // Notes the title whenever the number of modals changes with a confirm dialog on top. A dialog
    // raised a second time would leave a second entry even if it were gone again by the end.
    const QMetaObject::Connection watch
        = QObject::connect(&modals(), &ModalStack::countChanged, [&] {
              if (ConfirmDialogState *shown = dialog())
                  offered << shown->titleKey();
          });
    test::awaitTask(locator.get<OutgoingInvoiceViewModel>().openOutgoingInvoiceForm(), 20s);
    waitForPage("OutgoingInvoiceFormPage");
    typeIn("receiverSearch", "searchInput", "Ege");
    driver.pressKey(Qt::Key_Return);
    ASSERT_TRUE(driver.find("actSearchRows", 10s)) << sentSoFar();
    ASSERT_TRUE(driver.waitAtRest(driver.find("ActSearchSheet")));
    // The search for "Ege" must be over before the requests are cleared, so that it does not show
    // up among the ones counted later.
    settle();
    backend.clearRequests();

    // The field is found once beforehand, so the tap can follow the typing without another lookup
    // in between.
    QQuickItem *field = driver.find("actSearchField");
    ASSERT_TRUE(driver.retypeInto(field, "searchInput", egeNumber));
    // Tapped at once, mostly before the sheet's search wait ends; a slow machine may let the
    // search run first, and the form is to take the number as typed either way.
    ASSERT_TRUE(driver.tap(field, "searchAdd"));
    waitForPage("OutgoingReceiverFormPage");
    ASSERT_TRUE(test::waitUntil([&] { return dialog() != nullptr; }, 10s)) << sentSoFar();
    // The dialog has to stop moving before its button is tapped and before its picture is taken.
    ASSERT_TRUE(driver.waitAtRest(driver.find("confirmDialog", 5s)));
    EXPECT_EQ(dialog()->titleKey(), "quick_act_already_exists");
    // Being on top of the modal stack is not enough: the dialog must also be visible above the
    // page that was pushed over the sheet.
    EXPECT_FALSE(modals().top()->isCovered()) << "the dialog shows over the quick form";
    EXPECT_EQ(quickFormText("vkntckn_input"), egeNumber) << "the number as typed";
    screenshot("invoice_quick_receiver_existing_offered");

    tapIn("confirmDialog", "confirmDialogCancel");
    ASSERT_TRUE(test::waitUntil([&] { return dialog() == nullptr; }));
    // Gives a second offer time to appear after the refusal, and the same wait follows the way
    // back, where leaving the number field could start another check.
    ASSERT_TRUE(test::waitUntilSettled(10s));
    tapIn("OutgoingReceiverFormPage", "topBarBack");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("OutgoingReceiverFormPage"); }, 10s));
    ASSERT_TRUE(test::waitUntilSettled(10s));
    // The watcher writes into the local list by reference, so it is cut off before that list goes
    // out of scope.
    QObject::disconnect(watch);
    EXPECT_EQ(offered, QStringList({"quick_act_already_exists"})) << "offered once";
    EXPECT_EQ(dialog(), nullptr);
    // Covers the whole way: opening on the number, refusing the offer and leaving the form
    // together cost a single check.
    EXPECT_EQ(egeChecks(), 1u) << "one number, one check" << sentSoFar();
    EXPECT_TRUE(driver.isShown("actSearchRows")) << "the sheet is back";
}
