/*
 * Checks how the app settings page model turns stored settings and offered lists into row texts
 * and pickers, and turns a choice back into a setting saved under a key that starts with the
 * company id. The fixture selects a company, loads its settings and reads the VAT rates before a
 * test begins. Model and tests work on the same settings store, so a change made on one side can
 * be read on the other. The company name switch and open() also depend on the backend: the first
 * changes only once its request is accepted, the second reads its lists before it shows the page.
 */
#include "features/company/AppSettingsPageModel.h"
#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "platform/Preferences.h"
#include "tests/features/company/CompanyFixture.h"

using namespace brantel;
using api::InvoiceTypes;

namespace {

const QString patchPath = QStringLiteral("/api/app/company/set-use-company-name-on-invoice/c1");
const QString tevkifatPath = QStringLiteral("/api/app/definitions/tevkifat");
const QString reasonsPath = QStringLiteral("/api/app/definitions/tax-exempt-reason");

// The app settings page's model over the settings of company c1, loaded with nothing stored,
// the VAT rates 10 % and 20 % offered, no withholding ratio or exemption reason.
class AppSettingsPageModelTest : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        // Comes before the load because the settings belong to a company: their keys begin with
        // its id, as in c1_default_vat_percent.
        selectCompany("c1");
        test::awaitTask(settings().load());
        backend.onJson("GET", "/api/app/definitions/vat-rates",
                       R"({"data":[{"id":1,"name":"KDV 10","rate":0.1},)"
                       R"({"id":2,"name":"KDV 20","rate":0.2}]})");
        // Puts the two rates into the definition store now, so texts and pickers can be read
        // without opening the page.
        test::awaitTask(locator.get<DefinitionStore>().getVATPercents());
        // These two are just made answerable here. Nothing reads them until a test calls open(),
        // which then gets empty lists unless it registered others.
        backend.onJson("GET", tevkifatPath, "[]");
        backend.onJson("GET", reasonsPath, "[]");
    }

    AppSettingsStore &settings() { return locator.get<AppSettingsStore>(); }
    // Builds the model on first use and returns the same one afterwards, which lets a test prepare
    // settings or preferences before the model exists.
    AppSettingsPageModel &page()
    {
        if (!m_page)
            m_page = std::make_unique<AppSettingsPageModel>(settings(),
                                                            locator.get<DefinitionStore>());
        return *m_page;
    }

    // Two ratios, so that a choice can be told from its position: index 1 is id 602 with ratio
    // 0.9, shown as %90,00.
    static api::List<api::TevkifatRatioModel> ratios()
    {
        return api::List<api::TevkifatRatioModel>({api::TevkifatRatioModelBuilder()
                                                       .setId(601)
                                                       .setCode("601")
                                                       .setName("Yapım işleri")
                                                       .setRatio(0.4)
                                                       .build(),
                                                   api::TevkifatRatioModelBuilder()
                                                       .setId(602)
                                                       .setCode("602")
                                                       .setName("Etüt")
                                                       .setRatio(0.9)
                                                       .build()});
    }
    static api::List<api::TaxExemptReasonModel> reasons(const char *code, const char *name)
    {
        return api::List<api::TaxExemptReasonModel>(
            {api::TaxExemptReasonModelBuilder().setCode(code).setName(name).build()});
    }

    // A member of the derived fixture, so the model is destroyed before anything the base fixture
    // owns.
    std::unique_ptr<AppSettingsPageModel> m_page;
};

} // namespace

// The codes have a spelling of their own and cannot be derived from the enumerator names: Charge
// gives SARJ and IhracatKayitli gives IHRACKAYITLI.
TEST(InvoiceTypeCode, NamesEveryTypeByItsProfileCode)
{
    EXPECT_EQ(invoiceTypeCode(InvoiceTypes::Satis), "SATIS");
    EXPECT_EQ(invoiceTypeCode(InvoiceTypes::IhracatKayitli), "IHRACKAYITLI");
    EXPECT_EQ(invoiceTypeCode(InvoiceTypes::Charge), "SARJ");
    EXPECT_EQ(invoiceTypeCode(InvoiceTypes::InstantCharge), "ANLIKSARJ");
}

TEST_F(AppSettingsPageModelTest, DefaultsShowTwentyPercentSalesAndNoReasons)
{
    EXPECT_EQ(page().vatText(), "%20");
    EXPECT_EQ(page().invoiceTypeText(), "SATIS");
    EXPECT_EQ(page().tevkifatText(), "");
    EXPECT_EQ(page().istisnaText(), "");
    EXPECT_EQ(page().ozelMatrahText(), "");
    EXPECT_TRUE(page().showCancelledInvoices());
    EXPECT_FALSE(page().useCompanyNameOnInvoice());

    // The default of 0.2 is the second of the two rates, hence index 1. Labels carry the bare
    // number and search labels the form with the percent sign.
    const QVariantMap vat = page().pickerOf("vat_percent");
    EXPECT_EQ(vat.value("labels").toStringList(), (QStringList {"10", "20"}));
    EXPECT_EQ(vat.value("searchLabels").toStringList(), (QStringList {"%10", "%20"}));
    EXPECT_EQ(vat.value("index").toInt(), 1);
    const QVariantMap types = page().pickerOf("invoice_type");
    EXPECT_EQ(types.value("labels").toStringList().size(), 13);
    // The profile codes, as keys of their Turkish labels.
    EXPECT_EQ(types.value("labels").toStringList().at(4), "IHRACKAYITLI");
    EXPECT_TRUE(types.value("labelsAreKeys").toBool());
    EXPECT_FALSE(vat.value("labelsAreKeys").toBool()) << "a rate is no key";
    // No reasons are loaded, so there is no position to mark, and -1 stands for no selection.
    EXPECT_EQ(page().pickerOf("product_and_services_istisna").value("index").toInt(), -1);
}

// With 0.1 and 0.2 offered, a stored 0.18 matches neither: the text falls back to %0 and the
// picker marks nothing. Showing the row must not write that fallback over the stored rate.
TEST_F(AppSettingsPageModelTest, AStoredRateNotOfferedShowsNoneAndStays)
{
    settings().setDefaultVatPercent(0.18);
    EXPECT_EQ(page().vatText(), "%0");
    EXPECT_EQ(page().pickerOf("vat_percent").value("index").toInt(), -1);
    EXPECT_EQ(settings().defaultVatPercent(), 0.18);
}

TEST_F(AppSettingsPageModelTest, ChoicesAreSetAndSavedUnderTheCompanysKeys)
{
    page().setTevkifatRatios(ratios());
    page().setIstisnaReasons(reasons("301", "Mal ihracatı"));
    page().setOzelMatrahReasons(reasons("801", "Milli piyango"));

    // A choice names its row by key and its entry by position in that row's list, so the ratios
    // and reasons have to be set first.
    page().choose("vat_percent", 0);
    page().choose("invoice_type", 3);
    page().choose("product_and_services_tevkifat", 1);
    page().choose("product_and_services_istisna", 0);
    page().choose("product_and_services_ozel_matrah", 0);

    // The value is saved, not the position: index 0 becomes the rate 0.1, index 3 the type 40 and
    // index 1 the ratio id 602. A list that later comes in another order still finds the same
    // entry.
    EXPECT_EQ(readPreferenceDouble("c1_default_vat_percent"), 0.1);
    EXPECT_EQ(readPreferenceInt("c1_default_invoice_type"), 40);
    EXPECT_EQ(readPreferenceInt("c1_default_tevkifat_ratio"), 602);
    EXPECT_EQ(readPreferenceString("c1_default_istisna_reason"), "301");
    EXPECT_EQ(readPreferenceString("c1_default_ozel_matrah_reason"), "801");
    EXPECT_EQ(page().vatText(), "%10");
    EXPECT_EQ(page().invoiceTypeText(), "TEVKIFAT");
    EXPECT_EQ(page().tevkifatText(), "602 - Etüt - %90,00");
    EXPECT_EQ(page().istisnaText(), "301 - Mal ihracatı");
    EXPECT_EQ(page().ozelMatrahText(), "801 - Milli piyango");

    // A choice from an empty list or beyond it saves nothing.
    page().setTevkifatRatios({});
    page().choose("product_and_services_tevkifat", 0);
    page().choose("vat_percent", 7);
    EXPECT_EQ(settings().defaultTevkifatRatioId(), 602);
    EXPECT_EQ(page().tevkifatText(), "") << "the id stays, no ratio carries it now";
    EXPECT_EQ(readPreferenceDouble("c1_default_vat_percent"), 0.1);
}

// The setting is kept the other way round from the switch: the page shows cancelled invoices while
// the stored hidden flag is false. Flipping it also narrows the preferred statuses to nine.
TEST_F(AppSettingsPageModelTest, CancelledInvoicesSwitchFlipsAndSaves)
{
    page().toggleShowCancelledInvoices();
    EXPECT_TRUE(settings().isCancelledInvoicesHidden());
    EXPECT_FALSE(page().showCancelledInvoices());
    EXPECT_EQ(readPreferenceBool("c1_is_cancelled_invoices_hidden"), true);
    EXPECT_EQ(settings().preferredInvoiceStatuses().size(), 9u);
}

// Three attempts in turn: refused inside a successful response, accepted, and refused by status
// code. The switch and the stored flag move just with the second.
TEST_F(AppSettingsPageModelTest, CompanyNameSwitchFollowsTheBackend)
{
    backend.onJson("PATCH", patchPath, R"({"status":{"success":false,"message":"Kapalı"}})");
    page().toggleUseCompanyNameOnInvoice();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Kapalı"; }));
    EXPECT_FALSE(page().useCompanyNameOnInvoice()) << "a refusal inside a 200 changes nothing";
    EXPECT_FALSE(readPreferenceBool("c1_use_company_name_on_invoice_title"));
    // Drops the refused attempt, so the counts below start from the accepted one.
    backend.clearRequests();
    snackbars().closeAll();

    backend.onJson("PATCH", patchPath, R"({"status":{"success":true}})");
    page().toggleUseCompanyNameOnInvoice();
    ASSERT_TRUE(test::waitUntil([&] { return page().useCompanyNameOnInvoice(); }));
    auto patches = backend.requestsTo("PATCH", patchPath);
    ASSERT_EQ(patches.size(), 1u);
    // The request carries the state wanted, not the present one, and carries it in the query with
    // an empty body.
    EXPECT_EQ(patches.front().query.queryItemValue("value"), "true");
    EXPECT_TRUE(patches.front().body.isEmpty());
    EXPECT_EQ(readPreferenceBool("c1_use_company_name_on_invoice_title"), true);

    backend.onJson("PATCH", patchPath, R"({"error":{"message":"Değiştirilemedi"}})", 400);
    page().toggleUseCompanyNameOnInvoice();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Değiştirilemedi"; }));
    patches = backend.requestsTo("PATCH", patchPath);
    // Nothing was cleared since the accepted change, so there are two requests and the last is the
    // new one. It asks for false because the switch is on by now.
    ASSERT_EQ(patches.size(), 2u);
    EXPECT_EQ(patches.back().query.queryItemValue("value"), "false");
    EXPECT_TRUE(page().useCompanyNameOnInvoice()) << "a refused change leaves the switch";
    EXPECT_EQ(readPreferenceBool("c1_use_company_name_on_invoice_title"), true);
}

// An answer that is not the backend's word on the change leaves the switch and what is stored.
TEST_F(AppSettingsPageModelTest, CompanyNameSwitchAnsweredInAnotherShapeStaysAsItWas)
{
    // None of these bodies has a status that says success, so none may count as consent, even
    // though the request itself went through.
    const std::pair<const char *, QByteArray> answers[] = {
        {"a page of rows", R"({"items":[],"totalCount":0})"},
        {"no status", R"({"data":true})"},
        {"empty", ""},
    };
    for (const auto &[name, body] : answers) {
        SCOPED_TRACE(name);
        // The wait below looks for a visible message, and one left from the round before would end
        // it at once.
        snackbars().closeAll();
        backend.onJson("PATCH", patchPath, body);
        page().toggleUseCompanyNameOnInvoice();
        ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }));
        EXPECT_EQ(snackbars().message(), "T:generic_network_error");
        EXPECT_FALSE(page().useCompanyNameOnInvoice());
        EXPECT_FALSE(readPreferenceBool("c1_use_company_name_on_invoice_title"));
    }
}

TEST_F(AppSettingsPageModelTest, OpeningLoadsTheRatesAndTheSettingsFirst)
{
    navigator().setRoutes({{"/home", {}}, {"/app-settings", {}}}, {"/error", {}});
    navigator().pushNamedAndRemoveAll("/home");
    // Drops the rates request made in SetUp. The one counted below is then open()'s own, which
    // shows that it reads the rates again although they are already loaded.
    backend.clearRequests();
    page().open();
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/app-settings"; }));
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/definitions/vat-rates").size(), 1u);

    navigator().pop();
    backend.onJson("GET", "/api/app/definitions/vat-rates", R"({"error":{"message":"Yok"}})", 500);
    page().open();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }));
    // A page that does not open gives nothing to wait for, so a push that came late gets this time
    // to show itself before the route is checked.
    test::spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(navigator().currentRoute(), "/home");
}

TEST_F(AppSettingsPageModelTest, OpeningLoadsTheRatiosAndReasonsTheLastRowsPickFrom)
{
    navigator().setRoutes({{"/home", {}}, {"/app-settings", {}}}, {"/error", {}});
    navigator().pushNamedAndRemoveAll("/home");
    // Written straight to the preferences, past the settings store that SetUp loaded with nothing
    // stored. The texts below can be right only if open() loads the settings again.
    savePreferenceInt("c1_default_tevkifat_ratio", 602);
    savePreferenceString("c1_default_istisna_reason", "301");
    savePreferenceString("c1_default_ozel_matrah_reason", "351");
    backend.onJson("GET", tevkifatPath,
                   R"([{"id":601,"code":"601","name":"Yapım işleri","ratio":0.4},)"
                   R"({"id":602,"code":"602","name":"Etüt","ratio":0.9}])");
    // One answer serves two rows, sorted by codeList: the entry with 10 goes to the istisna row
    // and the one with 20 to the ozel matrah row. That is why a single request is expected for
    // both.
    backend.onJson("GET", reasonsPath,
                   R"([{"code":"301","name":"Mal ihracatı","codeList":10},)"
                   R"({"code":"351","name":"İstisna olmayan diğer","codeList":20}])");
    backend.clearRequests();
    page().open();
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/app-settings"; }));
    EXPECT_EQ(backend.requestsTo("GET", tevkifatPath).size(), 1u);
    EXPECT_EQ(backend.requestsTo("GET", reasonsPath).size(), 1u);
    EXPECT_EQ(page().tevkifatText(), "602 - Etüt - %90,00");
    EXPECT_EQ(page().istisnaText(), "301 - Mal ihracatı");
    EXPECT_EQ(page().ozelMatrahText(), "351 - İstisna olmayan diğer");
    EXPECT_EQ(
        page().pickerOf("product_and_services_tevkifat").value("labels").toStringList().size(), 2);

    // A failed list has said so itself, and the page opens all the same.
    navigator().pop();
    // Just the ratios fail this time, the reasons are still answered as before. Unlike failed VAT
    // rates, this does not keep the page from opening.
    backend.onJson("GET", tevkifatPath, R"({"error":{"message":"Yok"}})", 500);
    page().open();
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/app-settings"; }));
    EXPECT_EQ(snackbars().message(), "T:failed_to_get_tevkifat_ratios");
    EXPECT_EQ(page().istisnaText(), "301 - Mal ihracatı");
}
