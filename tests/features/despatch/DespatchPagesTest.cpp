/*
 * Drives the despatch pages in the real window with taps, typing and keys, then checks what is
 * shown and what the fake backend was sent. The fixture registers answers for the requests, starts
 * the app, sets company c1 and its period and goes to the home page; a test then replaces the
 * answers it cares about before the step that asks for them. Stores and view models come from the
 * locator the pages use, so a test can open a flow or read a draft id directly. Loads, route
 * changes and animations end later than the tap that starts them, so most steps wait for a
 * condition before they check.
 */
#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/despatch/DespatchPagesViewModel.h"
#include "features/despatch/DespatchStore.h"
#include "features/despatch/form/IncomingDespatchItemViewModel.h"
#include "features/despatch/form/OutgoingDespatchItemViewModel.h"
#include "features/despatch/form/OutgoingDespatchPartyViewModel.h"
#include "features/despatch/form/OutgoingDespatchViewModel.h"
#include "features/despatch/match/IncomingDespatchMatchViewModel.h"
#include "features/despatch/notes/QuickDespatchNoteViewModel.h"
#include "features/home/HomeViewModel.h"
#include "platform/Navigator.h"
#include "platform/SnackbarQueue.h"
#include "tests/app/PageFixture.h"
#include "tests/support/Settled.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// Both lists ask at this one address. The Direction parameter tells them apart, with 10 for
// incoming, so a test that counts requests here has to look at it when both lists matter.
const QString queryPath = QStringLiteral("/api/app/despatch-query/despatches");
const QString despatchPagesDraftPath = QStringLiteral("/api/app/outgoing-despatch/draft");
const QString despatchPagesOutgoingBase = QStringLiteral("/api/app/outgoing-despatch");

// Wraps a JSON fragment in the backend's success envelope. The fragment goes in as it is and has
// to be valid JSON by itself: data("null") gives a null payload and data("[]") an empty list.
QByteArray data(const QByteArray &json)
{
    return R"({"status":{"success":true},"data":)" + json + "}";
}

// Wraps rows, already joined by commas, as one page of a list. The total is given apart from the
// rows, so paged(draftPage(), 45) is twenty rows out of 45 and leaves more to load. The rows go in
// with the last arg call, so a percent sign with digits inside them is not taken for a place
// marker.
QByteArray paged(const QByteArray &items, int total)
{
    return QStringLiteral(R"({"status":{"success":true},"totalCount":%1,"items":[%2]})")
        .arg(total)
        .arg(QString::fromUtf8(items))
        .toUtf8();
}

const QByteArray draftRow
    = R"({"id":"d-1","docNo":"IRS2026000000011","direction":20,"status":10,"scenario":10,)"
      R"("type":10,"actName":"Güneş Yapı Ltd. Şti.","issueDate":"2026-12-01T09:30:00Z",)"
      R"("total":1180})";
// Second in the fixture's outgoing answer, so this is outgoingDespatchRow_1, the row
// openOutgoingList waits for.
const QByteArray sentRow
    = R"({"id":"d-2","docNo":"IRS2026000000010","direction":20,"status":40,"scenario":10,)"
      R"("type":10,"actName":"Ege Market A.Ş.","issueDate":"2026-11-28T14:00:00Z",)"
      R"("total":560,"correlatedInvoiceIds":["inv-1"]})";
// openIncomingListWithStatus changes the status by replacing the exact text "status":40, so that
// spelling, with no space in it, has to stay.
const QByteArray incomingRow
    = R"({"id":"in-1","docNo":"GLN2026000000004","direction":10,"status":40,"scenario":10,)"
      R"("type":10,"actName":"Anadolu Tedarik","issueDate":"2026-11-30T08:00:00Z","total":920})";
// The draft the form saves, as the backend reads it back.
const QByteArray savedDraft
    = R"({"id":"d-9","docNo":"","direction":20,"status":10,"scenario":10,"type":10,)"
      R"("actName":"Güneş Yapı Ltd. Şti.","issueDate":"2026-12-18T09:00:00Z",)"
      R"("actualDespatchDate":"2026-12-18T09:00:00Z","templateId":"t-e","currencyId":949,)"
      R"("currencyExchangeRate":1,"companyPeriodId":"p1",)"
      R"("totalPriceSum":1000,"vatPriceSum":200,"totalTaxesIncluded":1200,"total":1200})";

// A full page of twenty drafts, d-0 to d-19.
QByteArray draftPage()
{
    QStringList rows;
    // The copies differ in their id alone, made by replacing the text d-1, which occurs once in
    // draftRow. Another value holding that text there would be changed along with the id.
    for (int i = 0; i < 20; ++i)
        rows << QString::fromUtf8(
            QByteArray(draftRow).replace("d-1", "d-" + QByteArray::number(i)));
    return rows.join(u',').toUtf8();
}

// The one act that both the search and the lookup by id return. The party step shows it by its
// number 1234567890, and the carrier box by its legal name, not its title.
constexpr const char *act
    = R"({"id":"a1","vknTckn":"1234567890","type":10,"companyId":"c1",)"
      R"("title":"Güneş Yapı","legalName":"Güneş Yapı Ltd. Şti.","taxOfficeName":"Kadıköy",)"
      R"("countryId":1,"mainCurrencyId":949,"isLocked":false,"isDisabled":false})";

// The despatch pages in the real window, company c1 current with e-despatch in use.
class DespatchPagesTest : public test::PageFixture
{
protected:
    // At rest, and the loads the page started have answered (no sooner than the overlay's
    // delay); a page whose answer hangs on purpose is only at rest.
    void waitForPage(const QString &name)
    {
        // A fatal assertion leaves only the function it stands in. The macro passes the base
        // method's failure on, so that a page that never came is not waited for a second time; the
        // tests wrap their own helpers for the same reason.
        ASSERT_NO_FATAL_FAILURE(PageFixture::waitForPage(name));
        (void)test::waitUntilSettled(3s);
    }
    void SetUp() override
    {
        // The base sets up first, and the answers are in place before bootstrap runs, so whatever
        // the start of the app asks for already has one.
        PageFixture::SetUp();
        // Anything the pages ask for beyond what is answered below comes back empty.
        backend.onJson("GET", "/api/app/*", data("[]"));
        backend.onJson("GET", "/api/app/definitions/app-version", data(R"("1.0.0")"));
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","roles":[]}]})");
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/*", R"({"data":[]})");
        backend.onJson("GET", "/api/app/invoice-query/invoices", paged("", 0));
        backend.onJson("POST", "/api/app/company/get-company-balance", R"({"data":null})");
        backend.onJson("GET", "/api/app/despatch-svc-registration-request/registration-request/c1",
                       data(R"({"status":20})"));
        backend.onJson("GET", "/api/app/definitions/countries",
                       R"([{"id":1,"name":"Turkey","nativeName":"Türkiye"}])");
        backend.onJson("GET", "/api/app/definitions/country-details/*",
                       R"({"id":1,"name":"Turkey","cities":[{"id":34,"name":"İSTANBUL"}]})");
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"code":"TRY","name":"Türk Lirası"},)"
                       R"({"id":840,"code":"USD","name":"Amerikan Doları"}])");
        backend.onJson("GET", "/api/app/definitions/currency-rates", R"({"data":[]})");
        // One rate is enough for most tests. The test of a new line's form replaces it with three,
        // to have a position in the picker to check.
        backend.onJson("GET", "/api/app/definitions/vat-rates",
                       R"({"data":[{"name":"%20","rate":0.2}]})");
        backend.onJson("GET", "/api/app/definitions/measurement-units",
                       R"({"data":[{"id":"u-adet","name":"Adet","isDefault":true}]})");
        // The default template. Its id, t-e, has to turn up in the create request of a new draft,
        // although no test picks a template.
        backend.onJson("GET", "/api/app/company-invoice-template",
                       paged(R"({"id":"t-e","name":"e-İrsaliye","docNoPrefix":"IRS","type":40,)"
                             R"("isDefault":true})",
                             1));
        backend.onJson("GET", "/api/app/company-address/c1/addresses",
                       data(R"([{"id":"ca1","type":10,"countryId":1,"cityId":34,)"
                            R"("street":"Rıhtım Cd. 1"}])"));
        backend.onJson("POST", despatchPagesOutgoingBase + "/check-statuses", data("null"));
        backend.onJson("GET", "/api/app/incoming-despatch/despatch-and-check-statuses", data("[]"));
        // Worked out per request, as both lists ask here: Direction 10 gets the one incoming row
        // with a total of 1, anything else the draft and the sent row with a total of 2.
        backend.on("GET", queryPath, [](const FakeBackend::Request &r) {
            return FakeBackend::json(r.query.queryItemValue("Direction") == "10"
                                         ? paged(incomingRow, 1)
                                         : paged(draftRow + "," + sentRow, 2));
        });
        backend.onJson("GET", "/api/app/act-query", paged(act, 1));
        backend.onJson("GET", "/api/app/act-query/a1/by-id", data(act));
        backend.onJson("POST", "/api/app/act-balance/get-all-multiple", data("[]"));
        // This address has no postal zone, and typeTheMissingPostalZone rests on that: with a zone
        // here the party step would pass at the first tap and the refusal would never show.
        backend.onJson("GET", "/api/app/act-address",
                       data(R"([{"id":"ad1","actId":"a1","type":10,"countryId":1,)"
                            R"("cityId":34,"districtOther":"Kadıköy","street":"Bağdat Cd. 5"}])"));
        backend.onJson("GET", "/api/app/gib-user/gib-user-alias",
                       data(R"([{"alias":"urn:mail:irsaliyepk@gunes.com.tr"}])"));
        // Creating and updating both answer d-9, the id whose despatch and items are answered just
        // below, so the form can read back what it saved.
        backend.onJson("POST", despatchPagesDraftPath, data(R"({"id":"d-9"})"));
        backend.onJson("PUT", despatchPagesDraftPath, data(R"({"id":"d-9"})"));
        backend.onJson("GET", "/api/app/despatch-query/d-9/despatch-by-id", data(savedDraft));
        backend.onJson("GET", "/api/app/despatch-query/d-9/despatch-items", data("[]"));

        // Runs the app's start to its end. Reaching the onboarding route is the sign that it is
        // over, and the company is put in place only after that.
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        CompanyStore &companies = locator.get<CompanyStore>();
        // Sets the company straight in the store, with no sign-in and no company choice. Its
        // currency 949 is Türk Lirası in the list above, the one the new forms are expected to
        // show.
        companies.setCurrentCompany(api::CompanyWithRolesDtoBuilder()
                                        .setId(std::string("c1"))
                                        .setName(std::string("Deniz Gıda"))
                                        .setMainCurrencyId(949)
                                        .build());
        // The active period. Its id p1 has to travel in the create request as companyPeriodId.
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        // Home takes the place of the whole route stack, so a page popped in a test leads back to
        // home and not to onboarding.
        navigator().pushNamedAndRemoveAll("/home");
    }
    void TearDown() override
    {
        // Both draft ids are cleared while the stores can still be reached, before the base tears
        // down. Tests set them by saving or by hand, and a draft id decides whether the next save
        // creates a despatch or updates one.
        locator.get<DespatchStore>().setOutgoingDespatchDraftId(std::nullopt);
        locator.get<DespatchStore>().setIncomingDespatchDraftId(std::nullopt);
        PageFixture::TearDown();
    }

    // Text for failure messages: the requests so far, the route, the number of open modals and the
    // snackbar's message. A wait that runs out says little by itself; this tells a request that
    // never went out from one that did while the page stayed put.
    std::string sentSoFar()
    {
        return requestsSoFar() + "route " + navigator().currentRoute().toStdString() + " modals "
            + std::to_string(modals().count()) + " " + snackbars().message().toStdString();
    }
    // Body of the newest request with that method and path, or an empty object when there was
    // none. Reading a field of an empty object gives an empty string, zero or false, so a check
    // against a real value fails cleanly, while a check for an empty or false one would pass. Wait
    // for the request before reading it.
    QJsonObject lastBody(const QString &method, const QString &path)
    {
        const auto requests = backend.requestsTo(method, path);
        return requests.empty() ? QJsonObject()
                                : QJsonDocument::fromJson(requests.back().body).object();
    }
    // The party step refuses an address without a postal zone, then moves on with it typed.
    void typeTheMissingPostalZone()
    {
        tap("nextStepButton");
        waitForMessage(tr("required_fields_error"));
        // Still on the party step: a form that showed the message and moved on all the same would
        // fail here.
        EXPECT_TRUE(driver.isShown("OutgoingDespatchPartyStep"));
        typeIn("OutgoingDespatchPartyStep", "party_postal_zone_input", "34710");
        tap("nextStepButton");
        ASSERT_TRUE(driver.find("OutgoingDespatchInformationStep", 5s)) << sentSoFar();
    }
    // A new despatch with its receiver picked, on its information step.
    void openInformationStep()
    {
        // The new form brings up the receiver picker by itself, so its first row is waited for
        // without a tap in between.
        locator.get<OutgoingDespatchViewModel>().openNewForm();
        waitForPage("OutgoingDespatchFormPage");
        ASSERT_TRUE(driver.find("quickActRow_0", 10s)) << sentSoFar();
        tap("quickActRow_0");
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }, 10s)) << sentSoFar();
        ASSERT_TRUE(test::waitUntil([&] { return textOf("vkntckn_input") == "1234567890"; }, 10s))
            << sentSoFar();
        // The address arrives after the party; a postal zone typed earlier would be replaced.
        ASSERT_TRUE(test::waitUntil([&] { return !textOf("party_city_input").isEmpty(); }, 10s))
            << sentSoFar();
        typeIn("OutgoingDespatchPartyStep", "party_postal_zone_input", "34710");
        // Messages are closed before the tap and again once the step is reached, so that an old
        // one is not taken for the answer to what the calling test does next.
        snackbars().closeAll();
        tap("nextStepButton");
        ASSERT_TRUE(driver.find("OutgoingDespatchInformationStep", 5s)) << sentSoFar();
        snackbars().closeAll();
    }
    // The incoming list with its one row in that status, the outgoing one with a draft.
    void openIncomingListWithStatus(int status)
    {
        // Registered before the list opens, so that its first load already has the wanted status:
        // for 30 the text "status":40 becomes "status":30. The status is captured by value, since
        // the handler is called after this method has returned. Outgoing requests get the draft
        // alone, so a test that uses this cannot go on to openOutgoingList, which waits for a
        // second row.
        backend.on("GET", queryPath, [status](const FakeBackend::Request &r) {
            const QByteArray row
                = QByteArray(incomingRow)
                      .replace(R"("status":40)",
                               QStringLiteral(R"("status":%1)").arg(status).toUtf8());
            return FakeBackend::json(
                r.query.queryItemValue("Direction") == "10" ? paged(row, 1) : paged(draftRow, 1));
        });
        // The argument says whether the outgoing flow is meant: false leads to the incoming list,
        // true to the outgoing one.
        locator.get<HomeViewModel>().openDespatchFlow(false);
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/incoming-despatch-list-screen", 10s))
            << sentSoFar();
        waitForPage("IncomingDespatchListPage");
        ASSERT_TRUE(driver.find("incomingDespatchRow_0", 5s));
        snackbars().closeAll();
    }
    // Enters through the home view model, as the home page does. Waiting for row 1 and not row 0
    // makes sure that both rows of the fixture's answer are there before the test goes on.
    void openOutgoingList()
    {
        locator.get<HomeViewModel>().openDespatchFlow(true);
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/outgoing-despatch-list-screen", 10s))
            << sentSoFar();
        waitForPage("OutgoingDespatchListPage");
        ASSERT_TRUE(driver.find("outgoingDespatchRow_1", 5s)) << sentSoFar();
        snackbars().closeAll();
    }
};

} // namespace

// Opens each page by its bare route, without the store values and view model calls a real flow
// would have made first, so each page has to cope with starting from nothing.
TEST_F(DespatchPagesTest, EveryRouteOpensWithoutAWarning)
{
    const std::pair<const char *, const char *> routes[] = {
        {"/outgoing-despatch-list-screen", "OutgoingDespatchListPage"},
        {"/incoming-despatch-list-screen", "IncomingDespatchListPage"},
        {"/despatch-success", "DespatchSuccessPage"},
        {"/outgoing-despatch-form-screen", "OutgoingDespatchFormPage"},
        {"/quick-despatch-note-form", "QuickDespatchNoteFormPage"},
        {"/incoming-despatch-form-screen", "IncomingDespatchFormPage"},
        {"/despatch_stock-unmatched", "DespatchStockUnmatchedPage"},
        {"/despatch_stock-rematch", "DespatchStockRematchPage"},
        {"/despatch-note", "DespatchNotePage"},
        {"/despatch-note-form", "DespatchNoteFormPage"},
    };
    for (const auto &[route, name] : routes) {
        navigator().pushNamed(route);
        waitForPage(name);
        EXPECT_EQ(navigator().currentRoute(), route);
        // A page may have opened a sheet by itself, as the outgoing form does with its receiver
        // picker. Closing the modals first leaves the pop to take away the page.
        modals().closeAll();
        navigator().pop();
        // The next route is pushed only once this page is gone, so that two pages are never in
        // play together.
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown(name); })) << route;
    }
}

// From the home menu to the list, a new despatch through its three steps to the success page,
// and from there to signing and sending it.
TEST_F(DespatchPagesTest, MainRoadANewDespatchIsSavedSignedAndSent)
{
    ASSERT_NO_FATAL_FAILURE(openOutgoingList());
    EXPECT_EQ(textOf("despatchCount"), tr("piece").replace("@PIECE", "2"));
    screenshot("despatch_outgoing_list");

    // A row's sheet offers what a draft allows.
    tap("outgoingDespatchRow_0");
    ASSERT_TRUE(driver.find("DespatchActionSheet", 5s));
    // A draft can be signed and deleted but not yet sent to the provider. Sending comes up after
    // signing, further down.
    EXPECT_TRUE(driver.isShown("optionTile_sign"));
    EXPECT_TRUE(driver.isShown("optionTile_delete"));
    EXPECT_FALSE(driver.isShown("optionTile_despatch_send_to_provider"));
    screenshot("despatch_outgoing_action_sheet");
    modals().closeAll();

    // The new despatch opens on its parties with the receiver picker.
    tap("addActionButton");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/outgoing-despatch-form-screen", 10s))
        << sentSoFar();
    waitForPage("OutgoingDespatchFormPage");
    ASSERT_TRUE(driver.find("quickActRow_0", 10s)) << sentSoFar();
    screenshot("despatch_form_receiver_picker");
    tap("quickActRow_0");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }, 10s)) << sentSoFar();
    // Waited for apart from the sheet's closing: the picker going away does not yet mean that the
    // party's fields are filled.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("vkntckn_input") == "1234567890"; }, 10s))
        << sentSoFar();
    snackbars().closeAll();
    screenshot("despatch_form_parties");

    // The act's address has no postal zone: the step stays and says what is missing.
    ASSERT_NO_FATAL_FAILURE(typeTheMissingPostalZone());

    // The information step: the header of a new despatch, the carrier still open.
    EXPECT_FALSE(textOf("despatch_issue_date_input").isEmpty());
    EXPECT_EQ(textOf("despatch_currency_input"), "Türk Lirası");
    EXPECT_EQ(textOf("carrierName"), tr("despatch_carrier_not_selected"));
    snackbars().closeAll();
    screenshot("despatch_form_information");

    // Leaving it forwards saves the draft; the items step opens its sheet on an empty draft.
    tap("nextStepButton");
    // The request goes out some time after the tap, so it is waited for before its body is read;
    // read too soon, lastBody would give empty values.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !backend.requestsTo("POST", despatchPagesDraftPath).empty(); }, 10s))
        << sentSoFar();
    const QJsonObject created = lastBody("POST", despatchPagesDraftPath);
    EXPECT_EQ(created.value("companyPeriodId").toString(), "p1");
    EXPECT_EQ(created.value("templateId").toString(), "t-e");
    ASSERT_TRUE(driver.find("OutgoingDespatchItemFormSheet", 10s)) << sentSoFar();
    // The id comes from the create request's answer. From here on the form works on a saved draft.
    EXPECT_EQ(locator.get<DespatchStore>().outgoingDespatchDraftId(), std::string("d-9"));
    snackbars().closeAll();
    screenshot("despatch_form_item_sheet");
    tap("despatchItemClose");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));

    // A line saved elsewhere shows in the list with its quantity and unit.
    backend.onJson("GET", "/api/app/despatch-query/d-9/despatch-items",
                   data(R"([{"id":"i1","despatchId":"d-9","name":"Çimento 50 kg",)"
                        R"("quantity":12,"measureUnitId":"u-adet","unitPrice":250}])"));
    // The list was read while the draft had no lines. The answer changed above reaches it only
    // through a new read, which this asks for.
    locator.get<OutgoingDespatchItemViewModel>().reload();
    ASSERT_TRUE(driver.find("despatchItemRow_0", 5s)) << sentSoFar();
    snackbars().closeAll();
    screenshot("despatch_form_items");

    // Complete leads to the success page, whose actions open the saved draft's sheet.
    tap("nextStepButton");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/despatch-success", 10s)) << sentSoFar();
    waitForPage("DespatchSuccessPage");
    screenshot("despatch_success");
    // Signing posts here. The answer is registered now, before the sheet that offers signing is
    // opened.
    backend.onJson("POST", despatchPagesOutgoingBase + "/save", data("null"));
    tap("despatchSuccessActions");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/outgoing-despatch-list-screen", 10s));
    ASSERT_TRUE(driver.find("DespatchActionSheet", 5s)) << sentSoFar();

    // Signing asks whether to send at once; yes sends it to the provider.
    backend.onJson("POST", despatchPagesOutgoingBase + "/send-to-provider", data("null"));
    tap("optionTile_sign");
    ASSERT_TRUE(driver.find("confirmDialog", 10s)) << sentSoFar();
    // By the time the question shows, the signing has already been posted to /save. The question
    // decides only about sending.
    EXPECT_EQ(lastBody("POST", despatchPagesOutgoingBase + "/save").value("despatchId").toString(),
              "d-9");
    screenshot("despatch_send_question");
    tap("confirmDialogOk");
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return !backend.requestsTo("POST", despatchPagesOutgoingBase + "/send-to-provider")
                        .empty();
        },
        10s))
        << sentSoFar();
    EXPECT_EQ(lastBody("POST", despatchPagesOutgoingBase + "/send-to-provider")
                  .value("despatchId")
                  .toString(),
              "d-9");
}

// The filter sheet narrows the list by what was chosen; cancel loads nothing.
TEST_F(DespatchPagesTest, TheFilterSheetLoadsTheChosenRange)
{
    ASSERT_NO_FATAL_FAILURE(openOutgoingList());
    tap("despatchFilterButton");
    ASSERT_TRUE(driver.find("DespatchFilterSheet", 5s));
    screenshot("despatch_filter_sheet");
    // The reads made by opening the list are dropped, so that an empty record after the cancel
    // shows that the cancel itself asked for nothing.
    backend.clearRequests();
    tap("despatchFilterCancel");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    EXPECT_TRUE(backend.requestsTo("GET", queryPath).empty());

    tap("despatchFilterButton");
    ASSERT_TRUE(driver.find("DespatchFilterSheet", 5s));
    typeIn("DespatchFilterSheet", "filter_search_title_input", "Güneş");
    tap("despatchFilterApply");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }, 10s)) << sentSoFar();
    ASSERT_FALSE(backend.requestsTo("GET", queryPath).empty());
    // The newest query is the one that counts, since it is the one the sheet's button caused. It
    // has to carry the typed title.
    EXPECT_EQ(backend.requestsTo("GET", queryPath).back().query.queryItemValue("CriteriaStr"),
              "Güneş");
    // Applying the sheet leaves the date filter on "other", even though just a title was typed and
    // no date was touched.
    EXPECT_EQ(locator.get<DespatchStore>().outgoingDespatchDateFilter(),
              DateRangeFilterType::other);
}

// Enter on a sheet runs its main button, also from its one line of text, which has the keys
// when the sheet opens; in a sheet's one note it makes a new line. Escape closes doing nothing.
TEST_F(DespatchPagesTest, EnterOnASheetRunsItsMainActionAndEscapeClosesIt)
{
    DespatchStore &despatches = locator.get<DespatchStore>();
    struct Case
    {
        const char *sheet;
        QVariantMap properties;
        // Tells from its effect whether the main button has run: the date filter changed to
        // "other", or the reject form's message about missing fields. It has to be false after
        // Escape and true after Enter, which is why each version also looks at the number of open
        // modals.
        std::function<bool()> ran;
        // The sheet's only typing field, which takes the keys as the sheet opens.
        const char *lone = nullptr;
    };
    const Case cases[] = {
        {"DespatchFilterSheet",
         {{"outgoing", true}},
         [&] {
             return modals().count() == 0
                 && despatches.outgoingDespatchDateFilter() == DateRangeFilterType::other;
         },
         "filter_search_title_input"},
        {"IncomingDespatchImportSheet",
         {},
         [&] {
             return modals().count() == 0
                 && despatches.incomingDespatchDateFilter() == DateRangeFilterType::other;
         }},
        {"DespatchRejectForm",
         {{"despatchId", "in-1"}},
         [&] {
             // Here "ran" means one modal still open: the empty reason is refused, so the form
             // stays. The end of the loop closes it.
             return modals().count() == 1 && snackbars().message() == tr("required_fields_error");
         },
         "reject_reason_editor"},
    };
    // The reject form's Enter with no reason is refused with the required fields' message.
    expectError(tr("required_fields_error"));
    // The sheets are opened straight through the modals, one after another, over this one page.
    ASSERT_NO_FATAL_FAILURE(openOutgoingList());
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.sheet);
        const QUrl source(QStringLiteral("qrc:/brantel/qml/Brantel/Despatch/%1.qml").arg(name));
        // Both filters go back to "today" before each sheet, so that "other" can come only from
        // this round and not from the one before.
        despatches.setOutgoingDespatchDateFilter(DateRangeFilterType::today);
        despatches.setIncomingDespatchDateFilter(DateRangeFilterType::today);
        snackbars().closeAll();

        modals().showSheet(source, c.properties);
        // The key is pressed only once the sheet is at rest. While it is still opening, its field
        // may not yet have the keys.
        ASSERT_TRUE(driver.waitAtRest(driver.find(name, 5s))) << c.sheet;
        driver.pressKey(Qt::Key_Escape);
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; })) << c.sheet;
        EXPECT_FALSE(c.ran()) << c.sheet << ": Escape runs nothing";

        modals().showSheet(source, c.properties);
        ASSERT_TRUE(driver.waitAtRest(driver.find(name, 5s))) << c.sheet;
        // Null when no item has the keys, so the checks below test it before asking for its type.
        QQuickItem *focused = driver.focusedItem();
        if (c.lone) {
            EXPECT_EQ(driver.focusedName(), c.lone) << c.sheet << ": its one field has the keys";
        } else {
            // The types are asked for by class name, because Qt declares these two classes in
            // private headers.
            EXPECT_FALSE(
                focused
                && (focused->inherits("QQuickTextInput") || focused->inherits("QQuickTextEdit")))
                << c.sheet << ": no field holds the keys";
        }
        // A multi-line editor keeps Return for itself. The reason starts out empty, so after one
        // Return its whole text is a single new line, and the sheet's button must not have run.
        if (focused && focused->inherits("QQuickTextEdit")) {
            driver.pressKey(Qt::Key_Return);
            EXPECT_EQ(focused->property("text").toString(), "\n") << c.sheet << ": a new line";
            EXPECT_FALSE(c.ran()) << c.sheet;
            // The sheet itself holding the keys, Enter is its main button.
            driver.find(QStringLiteral("sheetPanel"))->forceActiveFocus();
        }
        driver.pressKey(Qt::Key_Return);
        // The action's effect may come after the key press has returned, so the condition is
        // polled and not read once.
        EXPECT_TRUE(test::waitUntil(c.ran, 10s)) << c.sheet << ": " << sentSoFar();
        modals().closeAll();
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    }
}

// A waiting incoming despatch is rejected only with a reason; deleting a draft asks first.
TEST_F(DespatchPagesTest, RejectingNeedsAReasonAndDeletingAsksFirst)
{
    // The row read again after the answer was sent.
    backend.onJson("GET", "/api/app/despatch-query/in-1/despatch-by-id", data(incomingRow));
    // With status 30 the row's sheet offers both confirming and rejecting, which the next steps
    // need.
    ASSERT_NO_FATAL_FAILURE(openIncomingListWithStatus(30));
    screenshot("despatch_incoming_list");

    tap("incomingDespatchRow_0");
    ASSERT_TRUE(driver.find("DespatchActionSheet", 5s));
    EXPECT_TRUE(driver.isShown("optionTile_confirm_despatch"));
    screenshot("despatch_incoming_action_sheet");
    tap("optionTile_reject_despatch");
    ASSERT_TRUE(driver.find("DespatchRejectForm", 5s));
    const QString advicePath = QStringLiteral("/api/app/incoming-despatch/send-receipt-advice");
    // An answer is ready even for the tap that has to be refused. If the form sent the empty
    // reason after all, the request would be on record and the check below would fail.
    backend.onJson("POST", advicePath, data("null"));
    tap("rejectApply");
    waitForMessage(tr("required_fields_error"));
    EXPECT_TRUE(backend.requestsTo("POST", advicePath).empty());
    EXPECT_TRUE(driver.isShown("DespatchRejectForm"));
    typeIn("DespatchRejectForm", "reject_reason_editor", "Eksik teslim");
    screenshot("despatch_reject_form");

    // A refused send is shown, and the form stays with the reason as typed.
    backend.onJson("POST", advicePath, R"({"error":{"message":"Yanıt gönderilemedi"}})", 500);
    tap("rejectApply");
    waitForMessage("Yanıt gönderilemedi");
    // Exactly one: the tap without a reason sent nothing, and the failed send is not repeated by
    // itself.
    EXPECT_EQ(backend.requestsTo("POST", advicePath).size(), 1u);
    ASSERT_TRUE(driver.isShown("DespatchRejectForm"));
    EXPECT_EQ(textOf("reject_reason_editor"), "Eksik teslim");
    screenshot("despatch_reject_refused");

    snackbars().closeAll();
    // The failed request is dropped from the record, or the wait below would end on it at once,
    // before the second send.
    backend.clearRequests();
    // An answer registered again for the same method and path takes the place of the earlier one:
    // success first, then the error 500, now success again.
    backend.onJson("POST", advicePath, data("null"));
    tap("rejectApply");
    ASSERT_TRUE(
        test::waitUntil([&] { return !backend.requestsTo("POST", advicePath).empty(); }, 10s))
        << sentSoFar();
    EXPECT_EQ(lastBody("POST", advicePath).value("rejectReason").toString(), "Eksik teslim");
    // The default of true matters: were isAccepted missing from the body, toBool(true) would give
    // true and the check would fail. It passes only when the body really says false.
    EXPECT_FALSE(lastBody("POST", advicePath).value("isAccepted").toBool(true));
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }, 10s));

    // An outgoing draft's delete asks first; no keeps it.
    locator.get<HomeViewModel>().openDespatchFlow(true);
    // The steps of openOutgoingList are repeated here with row 0, because the handler set by
    // openIncomingListWithStatus answers the outgoing list with one row and that helper waits for
    // a second.
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/outgoing-despatch-list-screen", 10s));
    waitForPage("OutgoingDespatchListPage");
    ASSERT_TRUE(driver.find("outgoingDespatchRow_0", 5s));
    // d-1 is the id of draftRow, the one outgoing row this test has.
    const QString deletePath = despatchPagesOutgoingBase + "/d-1/draft-despatch";
    backend.onJson("DELETE", deletePath, data("null"));
    tap("outgoingDespatchRow_0");
    ASSERT_TRUE(driver.find("DespatchActionSheet", 5s));
    tap("optionTile_delete");
    ASSERT_TRUE(driver.find("confirmDialog", 5s));
    screenshot("despatch_delete_question");
    tap("confirmDialogCancel");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("confirmDialog"); }));
    EXPECT_TRUE(backend.requestsTo("DELETE", deletePath).empty());
    // The action sheet is still open under the question, so delete can be tapped again without
    // opening the row anew.
    tap("optionTile_delete");
    ASSERT_TRUE(driver.find("confirmDialog", 5s));
    tap("confirmDialogOk");
    ASSERT_TRUE(
        test::waitUntil([&] { return !backend.requestsTo("DELETE", deletePath).empty(); }, 10s))
        << sentSoFar();
}

// The backend imports the despatch and the row's read fails on every try: the row reads what
// the import made of it at once, and its sheet does not offer the import again.
TEST_F(DespatchPagesTest, AnImportedDespatchIsNotOfferedAgainWhenItsRowCannotBeRead)
{
    const QString importPath = QStringLiteral("/api/app/incoming-despatch/import");
    const QString rowPath = QStringLiteral("/api/app/despatch-query/in-1/despatch-by-id");
    // The import succeeds but its answer holds no despatch, so the row's new status cannot come
    // from there.
    backend.onJson("POST", importPath, R"({"status":{"success":true}})");
    backend.onJson("GET", rowPath, data(incomingRow));
    backend.failAnswer("GET", rowPath, 1, FakeBackend::refused(), true);
    ASSERT_NO_FATAL_FAILURE(openIncomingListWithStatus(60));
    // Reads the status key straight off the badge in the first row, before translation. The row is
    // looked up again on each call, since the list may have put a new item in its place. A missing
    // row or badge gives an empty string, which no expected key equals.
    const auto rowStatus = [&] {
        QQuickItem *row = driver.find("incomingDespatchRow_0");
        QQuickItem *badge = row ? test::PageDriver::findAnyIn(row, "despatchCardStatus") : nullptr;
        return badge ? badge->property("key").toString() : QString();
    };
    EXPECT_EQ(rowStatus(), "waiting_to_be_processed");

    tap("incomingDespatchRow_0");
    ASSERT_TRUE(driver.find("DespatchActionSheet", 5s));
    tap("optionTile_proccess");
    // This is the message of the failed read, not of the import, which was answered with success.
    waitForMessage("Okunamadı");
    EXPECT_EQ(backend.requestsTo("POST", importPath).size(), 1u);
    // The number of tries for the read is left open, as it may be repeated after a failure. The
    // import changes data and has to have gone out exactly once.
    EXPECT_GE(backend.requestsTo("GET", rowPath).size(), 1u);
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }, 10s));
    // The status went from waiting_to_be_processed to waiting_confirmation although no read of the
    // row succeeded, so it was set on the app's side once the import was answered.
    EXPECT_EQ(rowStatus(), "waiting_confirmation") << "the row shows the import done";

    tap("incomingDespatchRow_0");
    ASSERT_TRUE(driver.find("DespatchActionSheet", 5s));
    // Waited for first, so that the sheet has its options. On a sheet still empty, the next check
    // for a missing option would pass without meaning anything.
    ASSERT_TRUE(driver.find("optionTile_confirm_despatch", 5s));
    EXPECT_FALSE(driver.isShown("optionTile_proccess")) << "the import is not offered again";
    EXPECT_EQ(backend.requestsTo("POST", importPath).size(), 1u);
}

// A shipment stage needs its type, identifier and a driver; kept before the draft exists, it
// travels in the draft's create request.
TEST_F(DespatchPagesTest, AShipmentStageWithItsDriverTravelsInTheNewDraft)
{
    ASSERT_NO_FATAL_FAILURE(openInformationStep());
    EXPECT_EQ(textOf("shipmentSummary"), tr("despatch_shipment_list_empty"));
    tap("shipmentAdd");
    ASSERT_TRUE(driver.find("DespatchShipmentFormSheet", 5s));
    // The first of two refusals. With nothing filled in, the form complains about its required
    // fields and says nothing yet of the driver.
    tap("shipmentApply");
    waitForMessage(tr("required_fields_error"));

    // The first entry of the wheel is the type that is sent as 10 at the end of the test.
    ASSERT_NO_FATAL_FAILURE(pickFromWheel("despatch_shipment_type_input", 0));
    typeIn("DespatchShipmentFormSheet", "despatch_shipment_identifier_input", "34 ABC 12");
    typeIn("DespatchShipmentFormSheet", "despatch_shipment_name_input", "Kamyon");
    // Now that the fields are filled only the driver is missing, and that has a message of its
    // own.
    tap("shipmentApply");
    waitForMessage(tr("at_least_one_driver_required"));
    EXPECT_TRUE(driver.isShown("DespatchShipmentFormSheet"));

    tap("driverAdd");
    ASSERT_TRUE(driver.find("DespatchShipmentDriverFormSheet", 5s));
    typeIn("DespatchShipmentDriverFormSheet", "vkntckn_input", "12345678901");
    typeIn("DespatchShipmentDriverFormSheet", "first_name_input", "Ali");
    typeIn("DespatchShipmentDriverFormSheet", "last_name_input", "Kaya");
    screenshot("despatch_shipment_driver_form");
    tap("driverApply");
    // The driver's sheet lies over the stage's, so its own disappearance is waited for; the number
    // of modals does not drop to zero here.
    ASSERT_TRUE(
        test::waitUntil([&] { return !driver.isShown("DespatchShipmentDriverFormSheet"); }));
    ASSERT_TRUE(driver.find("driverRow_0", 5s));
    screenshot("despatch_shipment_form");
    tap("shipmentApply");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }, 5s)) << sentSoFar();
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-despatch-form-screen");
    EXPECT_EQ(textOf("shipmentSummary"), tr("despatch_shipment_list").replace("@COUNT", "1"));
    // Applying the stage sends nothing to the stage address. The form keeps it, and the summary
    // already counts it.
    EXPECT_TRUE(backend.requestsTo("POST", "/api/app/despatch-shipment-stage").empty());
    screenshot("despatch_form_shipment");

    tap("nextStepButton");
    ASSERT_TRUE(test::waitUntil(
        [&] { return !backend.requestsTo("POST", despatchPagesDraftPath).empty(); }, 10s))
        << sentSoFar();
    const QJsonArray sent
        = lastBody("POST", despatchPagesDraftPath).value("shipmentStageCreateDtos").toArray();
    // Fatal, because the lines after it read the first entry. A count of one also shows that the
    // two refused applies left no stage behind.
    ASSERT_EQ(sent.size(), 1);
    // The vehicle's fields sit in an object of their own inside the stage, while the drivers are a
    // list beside it.
    const QJsonObject means = sent[0].toObject().value("transportMeans").toObject();
    EXPECT_EQ(means.value("type").toInt(), 10);
    EXPECT_EQ(means.value("identifier").toString(), "34 ABC 12");
    EXPECT_EQ(means.value("name").toString(), "Kamyon");
    const QJsonArray drivers = sent[0].toObject().value("drivers").toArray();
    ASSERT_EQ(drivers.size(), 1);
    EXPECT_EQ(drivers[0].toObject().value("vknTckn").toString(), "12345678901");
    EXPECT_EQ(drivers[0].toObject().value("lastName").toString(), "Kaya");
}

// Escape while the information step's save is held under the overlay takes the form back to
// its parties, and there it stays: no jump to the items, no item sheet, one save.
TEST_F(DespatchPagesTest, EscapeWhileTheHeaderIsSavedKeepsTheFormOnItsParties)
{
    ASSERT_NO_FATAL_FAILURE(openInformationStep());
    tap("nextStepButton");
    // Pressed straight after the tap with nothing awaited in between, so that it comes while the
    // save is still under way. A wait here could let the save end first and the case would be
    // gone.
    driver.pressKey(Qt::Key_Escape);
    // Going back does not call the save off: the request still reaches the backend, and what
    // matters is what the form does with the answer.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !backend.requestsTo("POST", despatchPagesDraftPath).empty(); }, 10s))
        << sentSoFar();
    (void)test::waitUntilSettled(3s);
    // To show that something does not happen, it needs time in which it could have. A late jump to
    // the items or a late item sheet would come after the answer, so the test waits on a little
    // longer before looking.
    test::spinFor(300ms);
    EXPECT_TRUE(driver.isShown("OutgoingDespatchPartyStep")) << sentSoFar();
    EXPECT_FALSE(driver.isShown("OutgoingDespatchItemFormSheet"));
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(backend.requestsTo("POST", despatchPagesDraftPath).size(), 1u);
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-despatch-form-screen");

    // The next continue goes to the information step, as from any parties step.
    snackbars().closeAll();
    tap("nextStepButton");
    // The draft exists by now, yet going on from the parties has to stop at this step and must not
    // pick up the interrupted move to the items.
    ASSERT_TRUE(driver.find("OutgoingDespatchInformationStep", 5s)) << sentSoFar();
    EXPECT_FALSE(driver.isShown("OutgoingDespatchItemFormSheet"));
}

// A trailer plate needs its type and value; kept before the draft exists, its list shows it,
// and it travels in the draft's create request.
TEST_F(DespatchPagesTest, ATrailerPlateTravelsInTheNewDraft)
{
    ASSERT_NO_FATAL_FAILURE(openInformationStep());
    tap("transportAdd");
    ASSERT_TRUE(driver.find("DespatchTransportFormSheet", 5s));
    tap("transportApply");
    waitForMessage(tr("required_fields_error"));
    EXPECT_TRUE(driver.isShown("DespatchTransportFormSheet"));
    // A field's message shows while its rule fails and goes once the field is put right.
    const auto shownError = [&](const QString &field) {
        // Finds a field's error label by the field's name with "_error" added. The result is empty
        // when the label shows nothing and also when there is no such label, so a check for an
        // empty text means something only after the label has been seen with a text, as happens
        // first below.
        QQuickItem *text = test::PageDriver::findIn(driver.root(), field + "_error");
        return text ? text->property("text").toString() : QString();
    };
    EXPECT_FALSE(shownError("despatch_transport_value").isEmpty());
    EXPECT_FALSE(shownError("despatch_transport_type").isEmpty());
    // The two mistakes are put right one at a time, with the other message checked to remain. A
    // form that cleared all its messages at the first change would fail.
    typeIn("DespatchTransportFormSheet", "despatch_transport_value_input", "34 DEF 56");
    EXPECT_TRUE(test::waitUntil([&] { return shownError("despatch_transport_value").isEmpty(); }))
        << "the typed plate still shows " << shownError("despatch_transport_value").toStdString();
    EXPECT_FALSE(shownError("despatch_transport_type").isEmpty()) << "the type is still missing";
    ASSERT_NO_FATAL_FAILURE(pickFromWheel("despatch_transport_type_input", 0));
    EXPECT_TRUE(test::waitUntil([&] { return shownError("despatch_transport_type").isEmpty(); }))
        << "the picked type still shows " << shownError("despatch_transport_type").toStdString();
    tap("transportApply");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }, 5s)) << sentSoFar();
    EXPECT_TRUE(backend.requestsTo("POST", "/api/app/despatch-transport-equipment").empty());

    tap("transportInfo");
    ASSERT_TRUE(driver.find("transportRow_0", 5s));
    // One plate only: the apply that was refused did not leave a row behind.
    EXPECT_FALSE(driver.isShown("transportRow_1"));
    tap("transportRow_0");
    ASSERT_TRUE(driver.find("DespatchTransportFormSheet", 5s));
    EXPECT_EQ(modals().count(), 1) << "the form in the list's place";
    // The form opens with the kept plate in it. It took the list's place, so the cancel below
    // leaves no modal open at all.
    EXPECT_EQ(textOf("despatch_transport_value_input"), "34 DEF 56");
    tap("transportCancel");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }, 5s));

    tap("nextStepButton");
    ASSERT_TRUE(test::waitUntil(
        [&] { return !backend.requestsTo("POST", despatchPagesDraftPath).empty(); }, 10s))
        << sentSoFar();
    const QJsonArray sent
        = lastBody("POST", despatchPagesDraftPath).value("transportEquipmentCreateDtos").toArray();
    ASSERT_EQ(sent.size(), 1);
    // Picked as the first entry of the wheel, the type travels as 10, next to the plate as it was
    // typed.
    EXPECT_EQ(sent[0].toObject().value("type").toInt(), 10);
    EXPECT_EQ(sent[0].toObject().value("value").toString(), "34 DEF 56");
}

// The description's note picker lists the company's notes; a search narrows them and a picked
// one goes to the end of the description, which the saved draft carries.
TEST_F(DespatchPagesTest, APickedNoteGoesIntoTheDescription)
{
    backend.onJson("GET", "/api/app/despatch-note",
                   data(R"([{"id":"n1","note":"Kırılacak eşya","isDefault":false},)"
                        R"({"id":"n2","note":"Soğuk zincir","isDefault":false}])"));
    ASSERT_NO_FATAL_FAILURE(openInformationStep());
    typeIn("OutgoingDespatchInformationStep", "despatch_description_editor", "Teslim kapıda");
    tap("select_despatch_note");
    ASSERT_TRUE(driver.find("QuickDespatchNoteSheet", 5s));
    ASSERT_TRUE(driver.find("despatchNoteRow_1", 5s)) << sentSoFar();
    // The picker asks for the notes of the current company, the c1 put in the store by SetUp.
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/despatch-note")
                  .back()
                  .query.queryItemValue("companyId"),
              "c1");
    // The word is found in the second note alone, so that note moves up from row 1 to row 0. Row 1
    // going away is the sign that the search has taken effect, and row 0 is then the one to tap.
    typeIn("QuickDespatchNoteSheet", "searchInput", "zincir");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("despatchNoteRow_1"); }, 5s));
    screenshot("despatch_note_picker");
    tap("despatchNoteRow_0");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }, 5s));
    // Checked by its start and its end, which leaves open how the note is separated from the text
    // typed before it.
    EXPECT_TRUE(textOf("despatch_description_editor").startsWith("Teslim kapıda"))
        << textOf("despatch_description_editor").toStdString();
    EXPECT_TRUE(textOf("despatch_description_editor").endsWith("Soğuk zincir"))
        << textOf("despatch_description_editor").toStdString();

    tap("nextStepButton");
    ASSERT_TRUE(test::waitUntil(
        [&] { return !backend.requestsTo("POST", despatchPagesDraftPath).empty(); }, 10s))
        << sentSoFar();
    const QString sent = lastBody("POST", despatchPagesDraftPath).value("description").toString();
    EXPECT_TRUE(sent.startsWith("Teslim kapıda") && sent.endsWith("Soğuk zincir"))
        << sent.toStdString();
    // The other note, which was never picked, must not have come along.
    EXPECT_FALSE(sent.contains("Kırılacak"));
}

// The note picker's add opens the note form; a note is required, and a saved one is what the
// picker then shows.
TEST_F(DespatchPagesTest, ANoteAddedFromThePickerIsListedByItsText)
{
    const QString notePath = QStringLiteral("/api/app/despatch-note");
    // The answer follows the record of requests: one note until something has been posted, two
    // from then on. The new note can therefore show only if the picker reads its notes again after
    // the save. The path is captured by value, since the handler is kept by the backend.
    backend.on("GET", notePath, [this, notePath](const FakeBackend::Request &) {
        return FakeBackend::json(
            backend.requestsTo("POST", notePath).empty()
                ? data(R"([{"id":"n1","note":"Kırılacak eşya"}])")
                : data(
                    R"([{"id":"n1","note":"Kırılacak eşya"},{"id":"n2","note":"Yan yatırmayın"}])"));
    });
    backend.onJson("POST", notePath, data(R"({"id":"n2"})"));
    ASSERT_NO_FATAL_FAILURE(openInformationStep());
    tap("select_despatch_note");
    ASSERT_TRUE(driver.find("despatchNoteRow_0", 5s)) << sentSoFar();
    tap("searchAdd");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/quick-despatch-note-form", 5s));
    waitForPage("QuickDespatchNoteFormPage");
    tap("saveButton");
    // The empty note is refused on the page itself, as the check for no request after it confirms.
    waitForMessage(tr("required_fields_error"));
    EXPECT_TRUE(backend.requestsTo("POST", notePath).empty());
    typeIn("QuickDespatchNoteFormPage", "despatch_note_note_editor", "Yan yatırmayın");
    screenshot("despatch_quick_note_form");
    tap("saveButton");
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("POST", notePath).empty(); }, 10s))
        << sentSoFar();
    EXPECT_EQ(lastBody("POST", notePath).value("note").toString(), "Yan yatırmayın");
    EXPECT_EQ(lastBody("POST", notePath).value("companyId").toString(), "c1");
    // Saving goes back to the despatch form by itself, and the picker is there again without being
    // opened anew.
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/outgoing-despatch-form-screen", 10s));
    // The backend lists two notes by now, and one row means that the picker is narrowed. Read it
    // together with the search text checked next, which is the new note's own text and does not
    // occur in the old one.
    ASSERT_TRUE(test::waitUntil(
        [&] { return driver.isShown("despatchNoteRow_0") && !driver.isShown("despatchNoteRow_1"); },
        10s))
        << "the picker shows the notes holding the new text";
    EXPECT_EQ(locator.get<QuickDespatchNoteViewModel>().searchText(), "Yan yatırmayın");
}

// A received despatch note entered by hand: the add button of the incoming list, the carrier and
// the sender with its address, the header with a referenced order, saved as an incoming draft
// that carries them, then its items and the success page.
TEST_F(DespatchPagesTest, MainRoadAnIncomingDespatchIsEnteredAndSaved)
{
    const QString incomingDraft = QStringLiteral("/api/app/incoming-despatch/draft");
    backend.onJson("POST", incomingDraft, data(R"({"id":"in-9"})"));
    // Makes the incoming draft out of savedDraft by replacing text: another id, direction 10, a
    // number and the carrier. Each replacement needs the exact spelling used there; if one no
    // longer matched, the old value would stay without any error.
    backend.onJson(
        "GET", "/api/app/despatch-query/in-9/despatch-by-id",
        data(QByteArray(savedDraft)
                 .replace(R"("id":"d-9")", R"("id":"in-9")")
                 .replace(R"("direction":20)", R"("direction":10)")
                 .replace(R"("docNo":"")", R"("docNo":"GLN2026000000077","carrierId":"a1")")));
    locator.get<HomeViewModel>().openDespatchFlow(false);
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/incoming-despatch-list-screen", 10s))
        << sentSoFar();
    waitForPage("IncomingDespatchListPage");
    snackbars().closeAll();
    tap("addActionButton");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/incoming-despatch-form-screen", 10s))
        << sentSoFar();
    waitForPage("IncomingDespatchFormPage");
    EXPECT_EQ(textOf("carrierName"), tr("despatch_carrier_not_selected"));
    // The party of a received despatch is its sender, not a receiver.
    EXPECT_EQ(textOf("stepTitle_0"), tr("despatch_sender_form_title"));
    EXPECT_EQ(textOf("despatch_sender_form_title_text"), tr("despatch_sender_form_title"));
    EXPECT_EQ(textOf("partySearchHint"), tr("supplier_search"));

    // The carrier, then the sender found by name and its saved address.
    tap("carrierPick");
    ASSERT_TRUE(driver.find("quickActRow_0", 10s)) << sentSoFar();
    tap("quickActRow_0");
    ASSERT_TRUE(
        test::waitUntil([&] { return textOf("carrierName") == "Güneş Yapı Ltd. Şti."; }, 10s))
        << sentSoFar();
    // The sender's search below shows its hits under the same row names as the carrier's picker.
    // The picker has to be gone first, or its old row could be found and tapped instead.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }, 10s));
    // Typed into the search box within the sender's part and run with Return, unlike the carrier,
    // which is picked from the rows its picker shows at once.
    typeIn("receiverSearch", "searchInput", "Güneş");
    driver.pressKey(Qt::Key_Return);
    ASSERT_TRUE(driver.find("quickActRow_0", 10s)) << sentSoFar();
    tap("quickActRow_0");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("vkntckn_input") == "1234567890"; }, 10s))
        << sentSoFar();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }, 10s));
    // Opens the act's saved addresses to pick from. The city is waited for before the postal zone
    // is typed, since an address that arrived later could replace what was typed.
    tap("despatch_party_address_form_title_button");
    ASSERT_TRUE(driver.find("listSearchRow_0", 5s)) << sentSoFar();
    tap("listSearchRow_0");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("party_city_input") == "İSTANBUL"; }, 10s))
        << sentSoFar();
    typeIn("IncomingDespatchPartyStep", "party_postal_zone_input", "34710");
    snackbars().closeAll();
    screenshot("despatch_incoming_form_parties");

    // The header: the sender's number is asked for, the actual date picked.
    tap("nextStepButton");
    ASSERT_TRUE(driver.find("IncomingDespatchHeaderStep", 5s)) << sentSoFar();
    EXPECT_EQ(textOf("despatch_scenario_input"), tr("despatch_scenario_paper"));
    EXPECT_EQ(textOf("despatch_currency_input"), "Türk Lirası");
    // With Türk Lirası chosen, which is also the company's main currency, the step has no box for
    // an exchange rate.
    EXPECT_FALSE(driver.isShown("despatch_exchange_rate_input"));
    snackbars().closeAll();
    // Tried without a number first: the refusal has to come from the step itself, with no draft
    // sent.
    tap("nextStepButton");
    waitForMessage(tr("required_fields_error"));
    EXPECT_TRUE(backend.requestsTo("POST", incomingDraft).empty());
    typeIn("IncomingDespatchHeaderStep", "despatch_doc_no_input", "GLN2026000000077");
    tap("despatch_actual_date_input");
    ASSERT_TRUE(driver.find("datePickerOk", 5s));
    tap("datePickerOk");
    // The date picker's OK is not the end of it. A list to choose from follows, and its first
    // entry is taken.
    pickFirstListed();
    ASSERT_TRUE(test::waitUntil([&] { return !textOf("despatch_actual_date_input").isEmpty(); }));
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));

    // An order typed into the reference form is kept by the step's add, its form emptied.
    tapIn("IncomingDespatchRefsTransportPanel", "despatch_doc_type_input");
    ASSERT_TRUE(driver.waitAtRest(driver.find("wheelPicker", 5s)));
    // One step down from the entry the wheel opens on, then taken with Return.
    QTest::keyClick(window(), Qt::Key_Down);
    QTest::keyClick(window(), Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("wheelPicker"); }));
    // The header has a box of this same name for the despatch's own number, filled above. Naming
    // the panel keeps the two apart, and the lookup of the emptied box below does the same.
    typeIn("IncomingDespatchRefsTransportPanel", "despatch_doc_no_input", "SIP-118");
    tapIn("IncomingDespatchRefsTransportPanel", "despatch_doc_issue_date_input");
    ASSERT_TRUE(driver.find("datePickerOk", 5s));
    tap("datePickerOk");
    pickFirstListed();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    tap("stepActionButton");
    // The counter going to one shows that the order was taken over, and the emptied number box
    // that the form is ready for another.
    ASSERT_TRUE(test::waitUntil([&] {
        return textOf("docRefSummary") == tr("despatch_doc_list").replace("@COUNT", "1");
    })) << sentSoFar();
    QQuickItem *refNumber = test::PageDriver::findIn(
        driver.find("IncomingDespatchRefsTransportPanel"), "despatch_doc_no_input");
    ASSERT_NE(refNumber, nullptr);
    EXPECT_EQ(refNumber->property("text").toString(), "");
    snackbars().closeAll();
    screenshot("despatch_incoming_form_header");

    // Leaving the header saves the draft with the sender first, the company second, the
    // carrier and the order; the items step shows the saved draft's totals.
    tap("nextStepButton");
    ASSERT_TRUE(
        test::waitUntil([&] { return !backend.requestsTo("POST", incomingDraft).empty(); }, 10s))
        << sentSoFar();
    const QJsonObject created = lastBody("POST", incomingDraft);
    EXPECT_EQ(created.value("docNo").toString(), "GLN2026000000077");
    EXPECT_EQ(created.value("carrierId").toString(), "a1");
    // The number sent for the paper scenario, which the step showed without anyone picking it.
    EXPECT_EQ(created.value("scenario").toInt(), 30);
    const QJsonArray parties = created.value("despatchPartyCreateDtos").toArray();
    // Two parties although only the sender was entered by hand: the form adds the company itself.
    // The order is part of the check, with the sender at index 0.
    ASSERT_EQ(parties.size(), 2);
    EXPECT_EQ(parties[0].toObject().value("actVknTckn").toString(), "1234567890");
    EXPECT_EQ(parties[0].toObject().value("postalZone").toString(), "34710");
    const QJsonArray refs = created.value("docRefCreateDtos").toArray();
    ASSERT_EQ(refs.size(), 1);
    EXPECT_EQ(refs[0].toObject().value("docNo").toString(), "SIP-118");
    // The incoming form shows its items in a section and a sheet that carry the outgoing names, so
    // these names do not tell which form is open.
    ASSERT_TRUE(driver.find("OutgoingDespatchItemListSection", 10s)) << sentSoFar();
    EXPECT_EQ(locator.get<DespatchStore>().incomingDespatchDraftId(), std::string("in-9"));

    // The item sheet is the incoming one: its save goes to the incoming group.
    backend.onJson("POST", "/api/app/incoming-despatch/item", data(R"({"id":"l-1"})"));
    // The same button that took over the order on the header step opens the item sheet on this
    // step.
    tap("stepActionButton");
    ASSERT_TRUE(driver.find("OutgoingDespatchItemFormSheet", 10s)) << sentSoFar();
    snackbars().closeAll();
    screenshot("despatch_incoming_form_item_sheet");
    tap("despatchItemClose");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    backend.onJson("GET", "/api/app/despatch-query/in-9/despatch-items",
                   data(R"([{"id":"i1","despatchId":"in-9","name":"Çimento 50 kg",)"
                        R"("quantity":12,"measureUnitId":"u-adet","unitPrice":250}])"));
    // The incoming view model, not the outgoing one: each form reads its lines through its own.
    locator.get<IncomingDespatchItemViewModel>().reload();
    ASSERT_TRUE(driver.find("despatchItemRow_0", 5s)) << sentSoFar();
    snackbars().closeAll();
    screenshot("despatch_incoming_form_items");

    // Back on the header and forward again: the saved draft is updated, not posted again.
    backend.onJson("PUT", incomingDraft, data(R"({"id":"in-9"})"));
    tap("previousStepButton");
    ASSERT_TRUE(driver.find("IncomingDespatchHeaderStep", 5s));
    // The number came back from the stored draft, which answers the same number that was typed.
    ASSERT_TRUE(test::waitUntil([&] {
        return textOf("despatch_doc_no_input") == "GLN2026000000077";
    })) << "the saved draft's number";
    tap("nextStepButton");
    ASSERT_TRUE(
        test::waitUntil([&] { return !backend.requestsTo("PUT", incomingDraft).empty(); }, 10s))
        << sentSoFar();
    // Still the one POST from the first time. The draft's id is known by now, so the second save
    // is a PUT, and that id goes in its body.
    EXPECT_EQ(backend.requestsTo("POST", incomingDraft).size(), 1u);
    EXPECT_EQ(lastBody("PUT", incomingDraft).value("id").toString(), "in-9");
    ASSERT_TRUE(driver.find("OutgoingDespatchItemListSection", 10s)) << sentSoFar();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));

    tap("nextStepButton");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/despatch-success", 10s)) << sentSoFar();
    waitForPage("DespatchSuccessPage");
}

// The incoming list's match button: the unmatched items by their despatch note, one pending
// with the stock the backend proposes, one made a new service, one tied to a stock found in the
// stock sheet with a profit on its price; "match" sends them together and closes the page.
TEST_F(DespatchPagesTest, MainRoadUnmatchedItemsAreMatchedTogether)
{
    // Three items are to be settled in three ways: l1 with a stock searched for, l2 as a new
    // service and l3 with the stock the backend assigned. The final comparison has one text for
    // each.
    const QString applyPath = QStringLiteral("/api/app/stock-match/apply-despatch-items-matches");
    backend.onJson(
        "GET", "/api/app/stock-match/unmatched-despatch-items",
        data(R"([{"despatchId":"in-1","despatchItemId":"l1","docNo":"GLN2026000000004",)"
             R"("name":"Un 50 kg","unitPrice":400,"currencyCode":"TRY","measureUnitName":"Çuval"},)"
             R"({"despatchId":"in-1","despatchItemId":"l2","docNo":"GLN2026000000004",)"
             R"("name":"Nakliye","unitPrice":150,"measureUnitName":"Sefer"},)"
             R"({"despatchId":"in-2","despatchItemId":"l3","docNo":"GLN2026000000005",)"
             R"("name":"Streç film","assignedStock":{"id":"s9","name":"Streç Film 17 mic"}}])"));
    backend.onJson("GET", "/api/app/stock-query",
                   R"({"totalCount":1,"items":[{"id":"s1","name":"Un Tip 550","type":10}]})");
    backend.onJson("GET", "/api/app/stock-price-type", R"({"data":[]})");
    backend.onJson("POST", applyPath, data("null"));
    locator.get<HomeViewModel>().openDespatchFlow(false);
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/incoming-despatch-list-screen", 10s));
    waitForPage("IncomingDespatchListPage");
    snackbars().closeAll();
    tap("despatchMatchButton");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/despatch_stock-unmatched", 10s)) << sentSoFar();
    waitForPage("DespatchStockUnmatchedPage");
    ASSERT_TRUE(driver.find("matchRow_2", 5s));
    // One of three from the start: l3 arrives with an assigned stock and counts without a tap,
    // while l1 and l2 have none.
    EXPECT_EQ(textOf("matchCounter"), "1/" + tr("piece").replace("@PIECE", "3"));
    EXPECT_TRUE(driver.isShown("addActionButton")) << "the proposed stock is pending";

    // The rows hold buttons of the same names, so each tap says which row it means. The two taps
    // on row 1 make l2 a new stock and then a service, which is sent as createNewStock with stock
    // type 20.
    tapIn("matchRow_1", "matchNewStock");
    tapIn("matchRow_1", "matchAsService");
    tapIn("matchRow_0", "matchSearchStock");
    ASSERT_TRUE(driver.find("matchPickerRow_0", 10s)) << sentSoFar();
    tap("matchPickerRow_0");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    // Used once a stock is tied to the row. The 25 percent go on top of the item's unit price of
    // 400, which makes 400 * 1.25 = 500 as the sale price sent for l1.
    tapIn("matchRow_0", "matchAddProfit");
    ASSERT_TRUE(driver.waitAtRest(driver.find("ProfitPercentSheet", 5s)));
    typeIn("ProfitPercentSheet", "percent_input", "25");
    tap("profitApply");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    EXPECT_EQ(textOf("matchCounter"), "3/" + tr("piece").replace("@PIECE", "3"));
    snackbars().closeAll();
    screenshot("despatch_stock_unmatched");

    tap("addActionButton");
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("POST", applyPath).empty(); }))
        << sentSoFar();
    waitForMessage(tr("stock_matched_successfully"));
    EXPECT_EQ(navigator().currentRoute(), "/incoming-despatch-list-screen");
    const QJsonArray items = lastBody("POST", applyPath).value("items").toArray();
    ASSERT_EQ(items.size(), 3);
    // Each entry becomes one short text of item, stock and sale price, with "new" and the stock
    // type where a stock is to be made: "l2 new 20 0". A sale price that is not in the body reads
    // as 0.
    QStringList sent;
    for (const auto &each : items) {
        const QJsonObject entry = each.toObject();
        sent << entry.value("despatchItemId").toString() + " "
                + (entry.value("createNewStock").toBool()
                       ? "new " + QString::number(entry.value("stockType").toInt())
                       : entry.value("stockId").toString())
                + " " + QString::number(entry.value("salePrice").toDouble());
    }
    // Sorted, so that the order of the items in the request does not matter. Each text begins with
    // the item's id, which makes the sorted order l1, l2, l3.
    sent.sort();
    EXPECT_EQ(sent, QStringList({"l1 s1 500", "l2 new 20 0", "l3 s9 0"}));
}

// An incoming despatch matched again: its card lists all its items in a sheet, its rows the
// items that may be matched again.
TEST_F(DespatchPagesTest, TheRematchPageShowsTheDespatchAndItsItems)
{
    backend.onJson("GET", "/api/app/despatch-query/in-1/despatch-items",
                   data(R"([{"id":"l1","name":"Un 50 kg","quantity":20,"measureUnitId":"u-adet"},)"
                        R"({"id":"l2","name":"Nakliye","quantity":1}])"));
    backend.onJson("GET", "/api/app/stock-match/despatch-items-for-rematch",
                   data(R"([{"despatchId":"in-1","despatchItemId":"l1","name":"Un 50 kg",)"
                        R"("unitPrice":400,"matchedStock":{"id":"s1","name":"Un Tip 550"}}])"));
    // The despatch is built here instead of being picked from the list. Its id in-1 has to match
    // the one in the items address answered above.
    const auto despatch = api::DespatchDtoBuilder()
                              .setId("in-1")
                              .setDocNo("GLN2026000000004")
                              .setActName("Anadolu Tedarik")
                              .setDirection(api::DespatchDirection::Incoming)
                              .setStatus(api::DespatchStatuses::Accepted)
                              .build();
    // The view model loads the items and opens the page, so the test pushes no route itself.
    test::awaitTask(locator.get<IncomingDespatchMatchViewModel>().openRematch(despatch));
    waitForPage("DespatchStockRematchPage");
    ASSERT_TRUE(driver.find("matchRow_0", 5s));
    // None of one: the item's matchedStock is the match it already has, not a new choice. With
    // nothing pending there is nothing to send, hence no button. An assignedStock, as in the test
    // of the unmatched items, does count.
    EXPECT_EQ(textOf("matchCounter"), "0/" + tr("piece").replace("@PIECE", "1"));
    EXPECT_FALSE(driver.isShown("addActionButton"));
    snackbars().closeAll();
    screenshot("despatch_stock_rematch");
    tap("rematchDespatch");
    ASSERT_TRUE(driver.find("despatchItemsRow_1", 5s));
    // Two items in the sheet against one row on the page: l2 belongs to the despatch but is not
    // among those that may be matched again.
    EXPECT_EQ(textOf("despatchItemsCount"), tr("piece").replace("@PIECE", "2"));
    screenshot("despatch_stock_rematch_items");
}

// The despatch notes as the settings open them: a note made default from its row's sheet, the
// disabled ones asked for, and a new note added through the form.
TEST_F(DespatchPagesTest, MainRoadDespatchNotesAreMadeDefaultAndAdded)
{
    const QString notePath = QStringLiteral("/api/app/despatch-note");
    const QByteArray notes
        = R"([{"id":"n1","note":"Mallar hasarsız teslim edilmiştir.","isDefault":true},)"
          R"({"id":"n2","note":"Soğuk zincir korunarak taşınmalıdır.","isDefault":false}])";
    backend.onJson("GET", notePath, data(notes));
    backend.onJson("PUT", notePath, data(R"({"id":"n2"})"));
    backend.onJson("POST", notePath, data(R"({"id":"n3"})"));
    navigator().pushNamed("/despatch-note");
    waitForPage("DespatchNotePage");
    ASSERT_TRUE(driver.find("despatchNoteRow_1", 5s)) << sentSoFar();
    EXPECT_TRUE(driver.isShown("despatchNoteDefault_0"));
    EXPECT_FALSE(driver.isShown("despatchNoteDefault_1"));
    snackbars().closeAll();
    screenshot("despatch_notes");

    tap("despatchNoteRow_1");
    ASSERT_TRUE(driver.waitAtRest(driver.find("DespatchNoteSheet", 5s)));
    screenshot("despatch_note_sheet");
    tap("optionTile_make_default");
    waitForMessage(tr("despatch_note_update_success"));
    const auto puts = backend.requestsTo("PUT", notePath);
    // Exactly one update went out, for the note that becomes the default. The note that was the
    // default before gets no request of its own.
    ASSERT_EQ(puts.size(), 1u);
    const QJsonObject sent = QJsonDocument::fromJson(puts[0].body).object();
    EXPECT_EQ(sent.value("id").toString(), "n2");
    EXPECT_TRUE(sent.value("isDefault").toBool());
    // The update carries the note's text along with the new flag, not the flag alone.
    EXPECT_EQ(sent.value("note").toString(), "Soğuk zincir korunarak taşınmalıdır.");

    tap("despatchNoteShowDisabled");
    // The newest read decides, since earlier ones on this page went out before the button was
    // tapped. The test for an empty record has to come first, as back() needs at least one entry.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto gets = backend.requestsTo("GET", notePath);
        return !gets.empty() && gets.back().query.queryItemValue("includeDisabled") == "true";
    })) << sentSoFar();
    EXPECT_EQ(driver.find("despatchNoteShowDisabled")->property("key").toString(), "hide")
        << "the button says what a click does: hide the disabled notes again";

    tap("addActionButton");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/despatch-note-form", 5s)) << sentSoFar();
    waitForPage("DespatchNoteFormPage");
    tap("saveButton");
    waitForMessage(tr("required_fields_error"));
    EXPECT_TRUE(backend.requestsTo("POST", notePath).empty());
    typeIn("DespatchNoteFormPage", "despatch_note_note_editor", "Teslimde imza alınır.");
    snackbars().closeAll();
    screenshot("despatch_note_form");
    // Taken right before the save, because opening the page and asking for the disabled notes have
    // already read the list. Only the growth from here on counts.
    const std::size_t readsBefore = backend.requestsTo("GET", notePath).size();
    tap("saveButton");
    waitForMessage(tr("despatch_note_add_success"));
    EXPECT_EQ(lastBody("POST", notePath).value("note").toString(), "Teslimde imza alınır.");
    EXPECT_EQ(navigator().currentRoute(), "/despatch-note");
    // The page's list and the picker's notes are read again after the save.
    ASSERT_TRUE(test::waitUntil([&] {
        return backend.requestsTo("GET", notePath).size() >= readsBefore + 2;
    })) << sentSoFar();

    // Left (and ended) and opened again, the page lists the enabled notes only.
    navigator().pop();
    // Qt carries out a deferred delete only when control returns to a suitable event loop, which a
    // test that keeps polling may never offer. The events are therefore delivered by hand on each
    // try, until the page is out of the tree.
    ASSERT_TRUE(test::waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !test::PageDriver::findAnyIn(driver.root(), "DespatchNotePage");
    }));
    backend.clearRequests();
    navigator().pushNamed("/despatch-note");
    waitForPage("DespatchNotePage");
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("GET", notePath).empty(); }))
        << sentSoFar();
    EXPECT_EQ(backend.requestsTo("GET", notePath).back().query.queryItemValue("includeDisabled"),
              "false");
    // The wish to see the disabled notes ended with the page that held it: the new page asks for
    // enabled ones and its button offers to show the rest.
    EXPECT_EQ(driver.find("despatchNoteShowDisabled")->property("key").toString(), "show");
}

// A list page that ends resets its list's paging, so that the next fetch starts at the top.
TEST_F(DespatchPagesTest, LeavingAListStartsItsPagingAfresh)
{
    // Twenty rows out of 45 leave two more pages, so the paging has somewhere to go.
    backend.onJson("GET", queryPath, paged(draftPage(), 45));
    DespatchStore &despatches = locator.get<DespatchStore>();
    for (const bool outgoing : {true, false}) {
        // Names the direction in each failure message, since the same lines run for both lists.
        SCOPED_TRACE(outgoing ? "outgoing" : "incoming");
        locator.get<HomeViewModel>().openDespatchFlow(outgoing);
        const char *page = outgoing ? "OutgoingDespatchListPage" : "IncomingDespatchListPage";
        ASSERT_TRUE(driver.waitForRoute(
            navigator(),
            outgoing ? "/outgoing-despatch-list-screen" : "/incoming-despatch-list-screen", 10s))
            << sentSoFar();
        waitForPage(page);
        // The argument true asks for the page after the ones already loaded, false for the first
        // one again.
        if (outgoing)
            test::awaitTask(despatches.getOutgoingDespatches(true));
        else
            test::awaitTask(despatches.getIncomingDespatches(true));
        const auto paging = [&] {
            return (outgoing ? despatches.outgoingPaging() : despatches.incomingPaging()).page();
        };
        // Two pages so far: the one loaded when the list opened and the one just asked for.
        EXPECT_EQ(paging(), 2);
        navigator().pop();
        // The popped page is deleted later; its end is what resets the paging.
        EXPECT_TRUE(test::waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Zero is the state before any page has been loaded, so the next fetch will ask for
            // the first rows and not for those after the fortieth.
            return paging() == 0;
        })) << paging();
    }
}

// A list's load-more listener comes with its first-load timer, half a second after the page
// starts: the end of the list reached sooner asks for no next page, reached later it does.
TEST_F(DespatchPagesTest, AListAsksForItsNextPageOnlyOnceItsFirstHalfSecondIsOver)
{
    backend.onJson("GET", queryPath, paged(draftPage(), 45));
    DespatchStore &despatches = locator.get<DespatchStore>();
    for (const bool outgoing : {true, false}) {
        SCOPED_TRACE(outgoing ? "outgoing" : "incoming");
        // The opener's first page, loaded before the page starts.
        if (outgoing)
            test::awaitTask(despatches.getOutgoingDespatches(false));
        else
            test::awaitTask(despatches.getIncomingDespatches(false));
        // Counts the requests of this direction for the second page, the ones that skip the first
        // twenty rows. The last comparison picks the direction: with outgoing true it holds for
        // requests whose Direction is not 10, with outgoing false for those where it is.
        const auto nextPages = [&] {
            int count = 0;
            for (const auto &request : backend.requestsTo("GET", queryPath))
                count += request.query.queryItemValue("SkipCount") == "20"
                    && (request.query.queryItemValue("Direction") == "10") != outgoing;
            return count;
        };
        // Pushed straight by its route, as the first page is already in the store. The time that
        // matters runs from the page's start.
        navigator().pushNamed(outgoing ? "/outgoing-despatch-list-screen"
                                       : "/incoming-despatch-list-screen");
        // Waits for the list only and not with waitForPage, which also waits for everything to
        // settle and could use up the half second this test is about.
        QQuickItem *list
            = driver.find(outgoing ? "outgoingDespatchRows" : "incomingDespatchRows", 5s);
        ASSERT_TRUE(list);
        // Raised by name on the list itself, as though its end had been reached, so the moment is
        // set by the test and not by scrolling.
        ASSERT_TRUE(QMetaObject::invokeMethod(list, "loadMore"));
        test::spinFor(150ms);
        EXPECT_EQ(nextPages(), 0) << "the list asked for more before its first half second";
        // 150 ms is well inside the first half second, and 150 + 450 = 600 ms is past it.
        test::spinFor(450ms);
        ASSERT_TRUE(QMetaObject::invokeMethod(list, "loadMore"));
        EXPECT_TRUE(test::waitUntil([&] { return nextPages() == 1; }, 5s)) << nextPages();
        // Two pages of twenty. The backend answers both with the same ids, so this counts rows and
        // not different despatches.
        ASSERT_TRUE(test::waitUntil([&] {
            return (outgoing ? despatches.outgoingDespatches() : despatches.incomingDespatches())
                       .size()
                == 40;
        }));
        navigator().pop();
        ASSERT_TRUE(test::waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !driver.isShown(outgoing ? "OutgoingDespatchListPage"
                                            : "IncomingDespatchListPage");
        }));
    }
}

// A price picked for an incoming line is shown in its box and is the price the line keeps: the
// box's change handler takes the value the view model put there on to the line.
TEST_F(DespatchPagesTest, APickedPriceIsTheIncomingLinesPrice)
{
    // With a draft id in the store, the item form can be opened by its view model alone, without
    // the page and its earlier steps.
    locator.get<DespatchStore>().setIncomingDespatchDraftId("in-9");
    auto &items = locator.get<IncomingDespatchItemViewModel>();
    items.initStore();
    items.showItemForm();
    ASSERT_TRUE(driver.find("OutgoingDespatchItemFormSheet", 10s)) << sentSoFar();
    typeIn("OutgoingDespatchItemFormSheet", "product_and_services_unit_price_input", "9");
    // Shows first that typing in the box reaches the line. The picked price then has an old value,
    // 9, to replace.
    ASSERT_EQ(items.despatchItemBuilder().unitPrice(), 9.0);

    // Hands the view model a price as if it had been picked. It has to reach the box as "7,50000",
    // with five decimals and a comma.
    items.onStockPriceSelected(api::StockPriceDtoBuilder().setId("p-kg").setUnitPrice(7.5).build());
    ASSERT_TRUE(test::waitUntil([&] {
        return textOf("product_and_services_unit_price_input") == "7,50000";
    })) << textOf("product_and_services_unit_price_input").toStdString();
    // The text has to be read back as the same number. A handler that took the comma for a
    // separator of thousands would put 750000 on the line.
    EXPECT_TRUE(test::waitUntil([&] { return items.despatchItemBuilder().unitPrice() == 7.5; }))
        << "the line keeps the price shown";
    EXPECT_EQ(items.despatchItemBuilder().stockPriceId(), "p-kg");
    tap("despatchItemClose");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
}

// A new line's form: its VAT picker opens on the VAT the field shows, the price "0,0000" is typed
// over, not after its decimals, the VAT comes out of a typed price once, and the despatch's totals
// under the form read as amounts.
TEST_F(DespatchPagesTest, ANewLinesFormStartsFromItsValuesAndTakesTheVatOutOnce)
{
    backend.onJson("GET", "/api/app/definitions/vat-rates",
                   R"({"data":[{"name":"%0","rate":0},{"name":"%10","rate":0.1},)"
                   R"({"name":"%20","rate":0.2}]})");
    // The rates are read into the store again after the new answer is registered, so that the form
    // opens with all three.
    test::awaitTask(locator.get<DefinitionStore>().getVATPercents());
    // The form belongs to a saved draft, so the draft's id and the despatch its totals come from
    // are put in the store before it opens.
    locator.get<DespatchStore>().setOutgoingDespatchDraftId("d-9");
    locator.get<DespatchStore>().setSelectedDespatch(api::DespatchDtoBuilder()
                                                         .setId("d-9")
                                                         .setTotalPriceSum(110)
                                                         .setVatPriceSum(11)
                                                         .setTotalTaxesIncluded(1210.5)
                                                         .setTotal(1210.5)
                                                         .build());
    auto &items = locator.get<OutgoingDespatchItemViewModel>();
    items.openNewItem();
    ASSERT_TRUE(driver.find("OutgoingDespatchItemFormSheet", 10s)) << sentSoFar();
    waitForPage("OutgoingDespatchItemFormSheet");
    // 1210.5 reads as an amount with a dot for the thousands, a comma and two decimals.
    EXPECT_EQ(textOf("despatchTotalAmount"), "1.210,50");

    ASSERT_EQ(textOf("product_and_services_kdv_input"), "%20");
    tap("product_and_services_kdv_input");
    QQuickItem *wheel = driver.find("wheelPicker", 5s);
    ASSERT_NE(wheel, nullptr);
    // %20 is the third rate in the list, index 2. A picker that always opened at its start would
    // stand at 0.
    EXPECT_EQ(wheel->property("currentIndex").toInt(), 2) << "the picker opens on %20";
    ASSERT_TRUE(driver.waitAtRest(wheel));
    QTest::keyClick(window(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("wheelPicker"); }));
    // Leaving the wheel with Escape keeps the line's rate.
    EXPECT_EQ(items.despatchItemBuilder().vatPercent(), 0.2);

    ASSERT_EQ(textOf("product_and_services_unit_price_input"), "0,0000");
    // One tap and then typing, with nothing cleared by hand in between. Added after the old text,
    // the digits would give "0,0000120".
    tap("product_and_services_unit_price_input");
    driver.typeText("120");
    EXPECT_EQ(textOf("product_and_services_unit_price_input"), "120");
    EXPECT_EQ(items.despatchItemBuilder().unitPrice(), 120.0);

    tap("removeVat");
    // The price 120 holds 20 percent VAT, so without it 120 / 1.2 = 100. The line's total puts the
    // VAT back, 100 * 1.2 = 120, and stays at the amount that was typed.
    ASSERT_TRUE(test::waitUntil([&] { return items.despatchItemBuilder().unitPrice() == 100.0; }))
        << textOf("product_and_services_unit_price_input").toStdString();
    EXPECT_EQ(textOf("product_and_services_unit_price_input"), "100");
    EXPECT_EQ(textOf("despatchItemTotal"), "120,00");
    // A second removal would make it 100 / 1.2, about 83.33. No change is expected here, so there
    // is no condition to wait for: pending events are run once and the values are read again.
    tap("removeVat");
    QCoreApplication::processEvents();
    EXPECT_EQ(items.despatchItemBuilder().unitPrice(), 100.0) << "the VAT comes out once";
    EXPECT_EQ(textOf("despatchItemTotal"), "120,00");

    tap("despatchItemClose");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
}

// The receiver's address picker adds an address through the act address form: the form fits the
// window, its save makes the new address the receiver's party address, and the postal code it
// lacks is typed on the party step, which asks for it.
TEST_F(DespatchPagesTest, AnAddressAddedFromThePickerIsTheReceiversAddress)
{
    const QByteArray known = R"({"id":"ad1","actId":"a1","type":10,"countryId":1,"cityId":34,)"
                             R"("districtOther":"Kadıköy","street":"Bağdat Cd. 5"})";
    const QByteArray added = R"({"id":"ad2","actId":"a1","type":10,"countryId":1,"cityId":34,)"
                             R"("districtOther":"Moda","street":"Yeni Sk. 3"})";
    // Shared by the two handlers below: the list of addresses holds the second one only after the
    // first POST. It also lets the test check that the address was saved once.
    int posted = 0;
    backend.on("POST", "/api/app/act-address", [&](const FakeBackend::Request &) {
        ++posted;
        return FakeBackend::json(data(R"({"id":"ad2"})"));
    });
    backend.on("GET", "/api/app/act-address", [&](const FakeBackend::Request &) {
        return FakeBackend::json(data("[" + known + (posted > 0 ? "," + added : "") + "]"));
    });
    locator.get<OutgoingDespatchViewModel>().openNewForm();
    waitForPage("OutgoingDespatchFormPage");
    ASSERT_TRUE(driver.find("quickActRow_0", 10s)) << sentSoFar();
    tap("quickActRow_0");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }, 10s)) << sentSoFar();
    // The act's known address comes in first, so that the new one later has a different street to
    // replace.
    ASSERT_TRUE(
        test::waitUntil([&] { return textOf("party_open_address_editor") == "Bağdat Cd. 5"; }, 10s))
        << sentSoFar();
    snackbars().closeAll();

    // Asks for the new address on the view model itself, without going through the picker's own
    // button.
    locator.get<OutgoingDespatchPartyViewModel>().addActAddress(false);
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/act-address-form", 10s)) << sentSoFar();
    waitForPage("ActAddressFormPage");
    QQuickItem *form = driver.find("ActAddressFormPage");
    for (const char *name : {"district_input", "building_name_input", "room_number_input",
                             "postal_code_input", "open_address_editor"}) {
        SCOPED_TRACE(name);
        QQuickItem *field = test::PageDriver::findIn(form, QString::fromLatin1(name));
        ASSERT_NE(field, nullptr);
        // The field's place in the window. Its own x counts from its parent, so the corners are
        // mapped to the scene first. The check is for the left and right edges and not for the
        // height.
        const QRectF box = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
        EXPECT_LE(box.right(), window()->width()) << "the field runs past the window";
        EXPECT_GE(box.left(), 0);
    }
    typeIn("ActAddressFormPage", "district_input", "Moda");
    typeIn("ActAddressFormPage", "open_address_editor", "Yeni Sk. 3");
    // Tapped within the address page by name, because the despatch form underneath has a button
    // called nextStepButton too.
    tapIn("ActAddressFormPage", "nextStepButton");
    // The contact step slides in.
    ASSERT_TRUE(driver.waitAtRest(driver.find("actContactForm", 5s)));
    // The same button ends the second step as well, and there it saves the address.
    tapIn("ActAddressFormPage", "nextStepButton");
    ASSERT_TRUE(test::waitUntil([&] { return posted == 1; }, 10s)) << sentSoFar();
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/outgoing-despatch-form-screen", 10s))
        << sentSoFar();
    // The new street stands in the party's fields without having been picked from the list.
    ASSERT_TRUE(
        test::waitUntil([&] { return textOf("party_open_address_editor") == "Yeni Sk. 3"; }, 10s))
        << textOf("party_open_address_editor").toStdString();
    EXPECT_EQ(textOf("party_district_input"), "Moda");
    snackbars().closeAll();

    // The new address has no postal code: the step says so and takes it typed.
    ASSERT_NO_FATAL_FAILURE(typeTheMissingPostalZone());
    // Typing the postal zone on the party step changes the despatch's party alone and posts no
    // address again.
    EXPECT_EQ(posted, 1);
}

// The import tapped again while its first request gets no answer until the client gives up
// sends one request: the second tap neither goes out beside the first nor after its failure.
TEST_F(DespatchPagesTest, TwoImportTapsOnAHangingAnswerSendOneRequest)
{
    const QString importPath = QStringLiteral("/api/app/incoming-despatch/import");
    // Status 60 is the one whose sheet offers the import, as in the test of the row that cannot be
    // read.
    ASSERT_NO_FATAL_FAILURE(openIncomingListWithStatus(60));
    // One round for each kind of second tap that secondTaps holds, with its name in the failure
    // messages.
    for (const SecondTap &second : secondTaps) {
        SCOPED_TRACE(second.name);
        // Each round starts from the bare list, whatever the one before left open, and opens the
        // sheet anew so that the option handed over below belongs to it.
        modals().closeAll();
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
        tap("incomingDespatchRow_0");
        ASSERT_TRUE(driver.find("DespatchActionSheet", 5s));
        // The expected count is for both taps together: the first sends the request, and the
        // second must add none, neither while the first is pending nor after it has failed.
        EXPECT_EQ(requestsForTwoTapsOnAHang(driver.find("optionTile_proccess"), "POST", importPath,
                                            second),
                  1u)
            << sentSoFar();
    }
}
