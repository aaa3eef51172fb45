/*
 * Drives the incoming invoice form's view model against a fake backend and checks what ends up in
 * the draft, the buyer fields, the route and the snackbars. The fixture gives the form's reads
 * working replies; a test then replaces single replies and calls openForm, without an id for a new
 * invoice or with "s1" for a stored one. View models, stores and settings come out of one locator,
 * so they keep their state when a test opens the form a second time. Supplier picking is a
 * callback that the fixture holds in choose, and a test calls it in the user's place. Tests that
 * loop over a table share one fixture for all passes, so they put replies and route back before
 * each pass.
 */
#include "features/invoices/incoming/IncomingInvoiceViewModel.h"

#include "features/acts/ActStore.h"
#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/incoming/IncomingInvoiceItemViewModel.h"
#include "tests/features/invoices/InvoiceFixture.h"
#include "ui_kit/format/ApiDates.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// The ids in these paths tie the replies to invoice s1 and act a1; a test that opens another id or
// picks another act needs replies of its own.
const QString byIdPath = QStringLiteral("/api/app/invoice-query/s1/invoice-by-id");
const QString incomingInvoiceViewModelItemsPath
    = QStringLiteral("/api/app/invoice-query/s1/invoice-items");
const QString actByIdPath = QStringLiteral("/api/app/act-query/a1/by-id");
// The error body sent with status 400 or 500. Its message is the exact text the snackbar has to
// show when a fetch is refused.
const QString incomingInvoiceViewModelRefused
    = QStringLiteral(R"({"error":{"message":"Fatura bulunamadı"}})");

// A stored incoming draft of act a1; extra is spliced in as JSON members.
QByteArray storedJson(const QString &extra = {})
{
    // The stored values differ from the defaults on purpose: period p0 against p1, currency 840
    // against 949, rate 32.5 against 1.0. A test can therefore tell from the draft which side won.
    // The spliced text follows other members, so extra has to begin with a comma, as in
    // ,"vknTckn":"1234567890".
    return test::dataJson(test::invoiceJson("s1", 10, 10, "2026-11-01T10:00:00.000Z",
                                            QStringLiteral(R"(,"companyPeriodId":"p0",)"
                                                           R"("currencyId":840,)"
                                                           R"("currencyExchangeRate":32.5,)"
                                                           R"("actTaxOfficeName":"Kadıköy")")
                                                + extra));
}

// The tax office here is Bornova while the stored invoice says Kadıköy, which shows whose value
// reaches the buyer. Text passed as extra lands just before the closing brace and must start with
// a comma.
QByteArray actJson(const char *vkn, const char *extra = "")
{
    return test::dataJson(
        QStringLiteral(R"({"id":"a1","type":20,"vknTckn":"%1","title":"Ege Gıda A.Ş.",)"
                       R"("taxOfficeName":"Bornova","actFullAddress":"Alsancak, İzmir"%2})")
            .arg(QString::fromLatin1(vkn), QString::fromLatin1(extra)));
}

const QString scenariosPath = QStringLiteral("/api/app/act-query/a1/invoice-scenarios-by-act-id");

// The act's scenarios: the paper one offers sales and returns, the commercial one sales only.
QByteArray scenariosJson()
{
    // Type 60 stands under scenario 200 alone, so a type list of 10 and 60 can't have come from
    // the commercial scenario, which would give 10 by itself.
    return test::listJson(
        {R"({"scenario":{"id":20,"name":"Ticari"},"types":[{"id":10}]})",
         R"({"scenario":{"id":200,"name":"Kağıt"},"types":[{"id":10},{"id":60}]})"});
}

// Starts a test on /home with the form's replies in place and a supplier picker that records
// instead of showing anything.
class IncomingInvoiceViewModelTest : public test::InvoiceFixture
{
protected:
    // The base fixture is set up first, since the steps after it work on its navigator, backend
    // and locator. Tests override these replies later by registering the same path again.
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        // Two pages to start from and the form itself: a change of currentRoute to the form's
        // route is how the tests see that it was opened.
        navigator().setRoutes({{"/home", {}}, {"/expense", {}}, {"/incoming-invoice-form", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        answerFormLoads();
        for (const char *path : {"/api/app/act-contact/*", "/api/app/gib-user/*"})
            backend.onJson("GET", path, test::okJson);
        // Three notes are marked as default so that an empty description means something: with no
        // notes on offer, a purchase would start without one in any case.
        backend.onJson("GET", "/api/app/invoice-note",
                       test::listJson({R"({"id":"n1","note":"IBAN: TR00","isDefault":true})",
                                       R"({"id":"n2","note":"Teşekkürler","isDefault":true})",
                                       R"({"id":"n3","note":"IBAN","isDefault":true})"}));
        backend.onJson("GET", "/api/app/stock-query", test::pagedJson({}));
        backend.onJson("GET", "/api/app/act-address", test::listJson({}));
        backend.onJson("GET", byIdPath, storedJson());
        // One line is on offer for s1, so a new invoice that read it by mistake would not end up
        // with an item count of 0.
        backend.onJson("GET", incomingInvoiceViewModelItemsPath,
                       test::listJson({R"({"id":"l1","name":"Un"})"}));
        backend.onJson("GET", actByIdPath, actJson("1234567890"));
        backend.onJson("GET", scenariosPath, scenariosJson());
        backend.onJson("GET", "/api/app/act-query/a2/invoice-scenarios-by-act-id", scenariosJson());
        incoming().setSupplierPicker([this](std::function<void(api::ActDto)> chosen) {
            ++pickerOpened;
            choose = std::move(chosen);
        });
        // The value 10 is the type the new invoice test expects to find as Satis; the test with 15
        // overwrites it before it opens the form.
        settings().setDefaultInvoiceTypeValue(10);
    }
    void TearDown() override
    {
        // The picker's lambda holds this fixture's address and writes to its members. It is taken
        // out before the fixture goes, or a later call would write into a destroyed object.
        incoming().setSupplierPicker({});
        InvoiceFixture::TearDown();
    }

    IncomingInvoiceViewModel &incoming() { return locator.get<IncomingInvoiceViewModel>(); }
    IncomingInvoiceItemViewModel &items() { return locator.get<IncomingInvoiceItemViewModel>(); }
    ActStore &acts() { return locator.get<ActStore>(); }
    AppSettingsStore &settings() { return locator.get<AppSettingsStore>(); }
    // Builds a record from the draft as it stands at the call. A record kept in a variable doesn't
    // follow later changes, so tests call this again after each step they check.
    api::IncomingInvoiceCreateDto draft()
    {
        return incoming().incomingInvoiceDraftBuilder().build();
    }

    int pickerOpened = 0;
    // Empty until the view model has opened the picker. Calling an empty std::function throws, so
    // the test asserts it before use.
    std::function<void(api::ActDto)> choose;
};

} // namespace

TEST_F(IncomingInvoiceViewModelTest, ANewInvoiceGetsTheDefaultsButNotTheCompanysNotes)
{
    // The lower bound lies five seconds before the call, so an issue date cut down to whole
    // seconds still passes.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-5);
    test::awaitTask(incoming().openForm());

    EXPECT_EQ(navigator().currentRoute(), "/incoming-invoice-form");
    EXPECT_EQ(pickerOpened, 1);
    EXPECT_FALSE(incoming().isUpdateMode());
    const auto record = draft();
    EXPECT_EQ(record.companyPeriodId(), "p1");
    EXPECT_EQ(record.type(), api::InvoiceTypes::Satis);
    EXPECT_EQ(record.currencyId(), 949);
    EXPECT_EQ(record.currencyExchangeRate(), 1.0);
    // Asserted rather than expected, because the next check dereferences the optional. That check
    // multiplies the bound by 1000 to turn its milliseconds into the microseconds of the other
    // side.
    ASSERT_TRUE(record.issueDate());
    // Now as the user's clock reads it, in any zone.
    EXPECT_GE(wallClockInstant(*record.issueDate()).microsecondsSinceEpoch(),
              before.toMSecsSinceEpoch() * 1000);
    // The company's default notes are for the invoices it sends: a purchase starts without.
    EXPECT_FALSE(record.description());
    // The two sides differ when there is no text: the draft holds no description at all, while the
    // form's field reads as an empty string.
    EXPECT_EQ(incoming().invoiceForm()->description(), "");
    EXPECT_EQ(sent("GET", "/api/app/invoice-note"), 0u);
    EXPECT_EQ(sent("GET", byIdPath), 0u);

    // Without a draft the lines are emptied without asking the backend.
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", "/api/app/stock-query") >= 1u; }))
        << "the lines' form is prepared";
    // This loop is worth something only after the wait above it: run earlier, it could pass just
    // because the lines' work had not begun. It matches the end of the path, so a request for the
    // lines of any invoice id is caught.
    for (const auto &request : backend.requests())
        EXPECT_FALSE(request.path.endsWith("/invoice-items")) << request.path.toStdString();
    EXPECT_EQ(items().itemCount(), 0);

    // The chosen supplier fills the buyer's fields.
    ASSERT_TRUE(choose);
    backend.clearRequests();
    choose(api::ActDtoBuilder()
               .setId("a2")
               .setVknTckn("9876543210")
               .setTitle("Marmara Ltd.")
               .setTaxOfficeName("Üsküdar")
               .setActFullAddress("Kadıköy, İstanbul")
               .build());
    // The picker's callback returns nothing to await, so the test polls for the title before it
    // reads the other buyer fields.
    test::waitUntil([&] { return incoming().buyer()->title() == "Marmara Ltd."; });
    EXPECT_EQ(incoming().buyer()->vknTckn(), "9876543210");
    EXPECT_EQ(incoming().buyer()->taxOffice(), "Üsküdar");
    EXPECT_EQ(incoming().buyer()->receiverAddressInfo(), "Kadıköy, İstanbul");
    EXPECT_EQ(draft().actId(), "a2");
    EXPECT_EQ(draft().actFullAddress(), "Kadıköy, İstanbul");
}

// The page and the supplier picker show at the tap; the steps take input once the lists are in
// and the defaults written from them; a failed list leaves the form on what did load.
TEST_F(IncomingInvoiceViewModelTest, ANewInvoiceShowsAtOnceAndTakesInputOnceItsListsAreIn)
{
    // One pass of the loop: the reply to put on path, the company address the draft should end
    // with, and whether the task of openForm throws.
    struct Case
    {
        const char *name;
        const char *path;
        FakeBackend::Reply reply;
        std::optional<std::string> addressId;
        bool fails;
    };
    // The 800 ms delay opens a gap in which the page is already up but a list is still out. With
    // an instant reply the checks for the waiting state could come too late.
    FakeBackend::Reply addresses
        = FakeBackend::json(test::listJson({R"({"id":"ca1","street":"Moda Cd."})"}));
    addresses.delay = std::chrono::milliseconds(800);
    FakeBackend::Reply refusedLate = FakeBackend::refused();
    refusedLate.delay = std::chrono::milliseconds(800);
    const Case cases[] = {
        {"the addresses answer late", "/api/app/company-address/*", addresses, "ca1", false},
        {"the price types are refused", "/api/app/stock-price-type", refusedLate, std::nullopt,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: first the usual replies, then an empty price type list, and the
        // case's own reply last so that it replaces whichever of them has the same path. This also
        // removes the refusal or delay of the pass before.
        answerFormLoads();
        backend.onJson("GET", "/api/app/stock-price-type", test::listJson({}));
        backend.on("GET", c.path, c.reply);
        // Each pass starts from another page. Otherwise the route would still be the form's from
        // the pass before, and the wait below would succeed at once.
        navigator().pushNamedAndRemoveAll("/expense");
        pickerOpened = 0;
        // The task is held, not awaited, so that the checks can look at the form while the lists
        // are still loading. It is awaited further down, where its failure shows as an exception.
        auto open = incoming().openForm();
        ASSERT_TRUE(test::waitUntil(
            [&] { return navigator().currentRoute() == "/incoming-invoice-form"; }));
        EXPECT_EQ(pickerOpened, 1) << "the supplier is asked for beside the lists";
        EXPECT_FALSE(incoming().formReady()) << "the steps wait for the lists";
        EXPECT_FALSE(draft().companyPeriodId()) << "the defaults wait for the lists";
        // A refused list makes the task throw, yet the form still becomes ready: period p1 and
        // currency 949 are written from the lists that did arrive.
        if (c.fails)
            EXPECT_ANY_THROW(test::awaitTask(std::move(open)));
        else
            test::awaitTask(std::move(open));
        EXPECT_TRUE(incoming().formReady());
        EXPECT_EQ(navigator().currentRoute(), "/incoming-invoice-form");
        EXPECT_EQ(draft().companyPeriodId(), "p1");
        EXPECT_EQ(draft().companyAddressId(), c.addressId);
        EXPECT_EQ(draft().currencyId(), 949);
    }
}

TEST_F(IncomingInvoiceViewModelTest, ADefaultTypeThatNoTypeHasLeavesTheTypeEmpty)
{
    // A number without a matching type must leave the draft's type unset, not carry 15 on as an
    // unknown enum value.
    settings().setDefaultInvoiceTypeValue(15);
    test::awaitTask(incoming().openForm());
    EXPECT_FALSE(draft().type());
}

TEST_F(IncomingInvoiceViewModelTest, AStoredDraftMovesItsActNameIntoTheBuyerFields)
{
    // The inputs are the tax number and the stored act name; title, firstName and lastName are
    // what the buyer fields should read afterwards.
    struct Case
    {
        const char *name;
        const char *vkn;
        const char *actName;
        QString title;
        QString firstName;
        QString lastName;
    };
    // The length of the number decides: ten digits mean a company, whose name goes to the title,
    // and eleven a person, whose name is split at its last space. "Ayşe Nur Kaya" gives "Ayşe Nur"
    // and "Kaya"; "Ayşe" has no space and leaves the surname empty.
    const Case cases[] = {
        {"company", "1234567890", "Ege Dağıtım A.Ş.", "Ege Dağıtım A.Ş.", "", ""},
        // What the stored name does not name stays as the act holds it.
        {"person", "12345678901", "Ayşe Nur Kaya", "Ege Gıda A.Ş.", "Ayşe Nur", "Kaya"},
        {"person of one word", "12345678901", "Ayşe", "Ege Gıda A.Ş.", "Ayşe", ""},
    };
    for (const Case &entry : cases) {
        // The name and type are swapped by plain text replacement, which does nothing if the
        // fixture's JSON is worded differently. Type 100 is put in place of 10 because 10 is also
        // the default and could not show that the stored type was kept.
        backend.onJson("GET", byIdPath,
                       storedJson(QStringLiteral(R"(,"vknTckn":"%1")").arg(entry.vkn))
                           .replace("Güneş Yapı Ltd. Şti.", entry.actName)
                           .replace(R"("type":10)", R"("type":100)"));
        backend.onJson("GET", actByIdPath, actJson(entry.vkn));
        // Clears the record of the pass before, so the count of line requests and the picker count
        // below belong to this pass.
        backend.clearRequests();
        pickerOpened = 0;
        test::awaitTask(incoming().openForm(std::string("s1")));

        EXPECT_TRUE(incoming().isUpdateMode()) << entry.name;
        EXPECT_EQ(pickerOpened, 0) << entry.name;
        EXPECT_EQ(store().incomingInvoiceDraftId(), "s1") << entry.name;
        EXPECT_EQ(incoming().buyer()->title(), entry.title) << entry.name;
        EXPECT_EQ(incoming().buyer()->name(), entry.firstName) << entry.name;
        EXPECT_EQ(incoming().buyer()->surname(), entry.lastName) << entry.name;
        EXPECT_EQ(incoming().buyer()->vknTckn(), QString::fromLatin1(entry.vkn)) << entry.name;
        // The stored tax office wins over the act's and leaves the draft.
        EXPECT_EQ(incoming().buyer()->taxOffice(), "Kadıköy") << entry.name;
        const auto record = draft();
        // The name and tax office now live in the buyer fields, so the record must not hold a
        // second copy of them.
        EXPECT_FALSE(record.actName()) << entry.name;
        EXPECT_FALSE(record.actTaxOfficeName()) << entry.name;
        // The header defaults overwrite the period; type, date, currency and rate stay the stored.
        EXPECT_EQ(record.companyPeriodId(), "p1") << entry.name;
        EXPECT_EQ(record.type(), api::InvoiceTypes::KagitFatura) << entry.name;
        EXPECT_EQ(record.issueDate(), api::DateTime::utc(2026, 12, 1, 9)) << entry.name;
        EXPECT_EQ(record.currencyId(), 840) << entry.name;
        EXPECT_EQ(record.currencyExchangeRate(), 32.5) << entry.name;
        EXPECT_EQ(record.docNo(), "GIB2026000000001") << entry.name;
        EXPECT_FALSE(record.description()) << entry.name << ": no default notes on a stored draft";
        EXPECT_GE(sent("GET", incomingInvoiceViewModelItemsPath), 1u) << entry.name;
        ASSERT_TRUE(incoming().updateInvoice()) << entry.name;
    }
}

TEST_F(IncomingInvoiceViewModelTest, TheChosenAddressOrElseTheFullAddressGoesToTheDraft)
{
    // Without addresses the act's full address is shown and sent.
    test::awaitTask(incoming().openForm(std::string("s1")));
    EXPECT_EQ(incoming().buyer()->receiverAddressInfo(), "Alsancak, İzmir");
    EXPECT_EQ(draft().actFullAddress(), "Alsancak, İzmir");
    EXPECT_FALSE(draft().actAddressId());

    // The same view model opens s1 again, now with an address on offer. The street has to replace
    // the full address left by the first opening, and the draft gains the address id it lacked
    // before.
    backend.onJson("GET", "/api/app/act-address",
                   test::listJson({R"({"id":"ad1","street":"Kıbrıs Şehitleri Cd. 5",)"
                                   R"("actId":"a1","countryId":1,"cityId":35})"}));
    test::awaitTask(incoming().openForm(std::string("s1")));
    EXPECT_EQ(incoming().buyer()->receiverAddressInfo(), "Kıbrıs Şehitleri Cd. 5");
    EXPECT_EQ(incoming().buyer()->buyerAddressInfo(), "Kıbrıs Şehitleri Cd. 5");
    EXPECT_EQ(draft().actAddressId(), "ad1");
}

TEST_F(IncomingInvoiceViewModelTest, AStoredInvoiceWithoutActOpensAsANewInvoice)
{
    // The member is cut out together with its trailing comma, which keeps the rest valid JSON.
    backend.onJson("GET", byIdPath, storedJson().replace(R"("actId":"a1",)", ""));
    test::awaitTask(incoming().openForm(std::string("s1")));
    EXPECT_FALSE(incoming().updateInvoice());
    EXPECT_FALSE(incoming().isUpdateMode());
    EXPECT_EQ(pickerOpened, 1);
    // The currency is the default 949 and not the stored 840, so none of the stored header is
    // carried into the new invoice here. Without an act id there is also nothing to ask for at the
    // act's path.
    EXPECT_EQ(draft().currencyId(), 949);
    EXPECT_EQ(sent("GET", actByIdPath), 0u);
}

TEST_F(IncomingInvoiceViewModelTest, AFailedFetchIsShownAndStopsBeforeTheForm)
{
    // An empty shown means that a message must appear but its wording isn't checked, as for the
    // connection dropped half way, where the backend sends no message of its own.
    struct Case
    {
        const char *name;
        QString path;
        FakeBackend::Reply reply;
        QString shown;
    };
    const Case cases[] = {
        {"refused invoice", byIdPath,
         FakeBackend::json(incomingInvoiceViewModelRefused.toUtf8(), 400), "Fatura bulunamadı"},
        {"invoice cut half way", byIdPath, FakeBackend::faulty(FakeBackend::Fault::DropMidBody),
         ""},
        {"refused act", actByIdPath,
         FakeBackend::json(incomingInvoiceViewModelRefused.toUtf8(), 400), "Fatura bulunamadı"},
    };
    for (const Case &entry : cases) {
        // Both replies are put back before the failing one is set, since a refusal from an earlier
        // pass would otherwise stop this one at the wrong fetch.
        backend.onJson("GET", byIdPath, storedJson());
        backend.onJson("GET", actByIdPath, actJson("1234567890"));
        backend.on("GET", entry.path, entry.reply);
        navigator().pushNamedAndRemoveAll("/home");
        // A message left from the pass before would make the visibility check pass on its own.
        snackbars().closeAll();
        EXPECT_ANY_THROW(test::awaitTask(incoming().openForm(std::string("s1")))) << entry.name;
        EXPECT_EQ(navigator().currentRoute(), "/home") << entry.name;
        EXPECT_TRUE(snackbars().isVisible()) << entry.name;
        if (!entry.shown.isEmpty()) {
            EXPECT_EQ(snackbars().message(), entry.shown) << entry.name;
        }
        // The counter isn't reset in this loop, so zero here covers the earlier passes too.
        EXPECT_EQ(pickerOpened, 0) << entry.name;
    }
}

TEST_F(IncomingInvoiceViewModelTest, FailedActDetailsForgetTheActAndKeepTheForm)
{
    test::awaitTask(incoming().openForm());
    // Sets a title, a search text and a document number by hand: the first two must be cleared
    // with the act, the last must survive.
    incoming().buyer()->setTitle("Eski Tedarikçi");
    incoming().setBuyerText("Eski");
    incoming().invoiceForm()->setDocNo("A-1");
    backend.onJson("GET", "/api/app/act-address", incomingInvoiceViewModelRefused.toUtf8(), 500);
    snackbars().closeAll();
    // Unlike a failed openForm, a failed selection does not throw; the task ends normally and the
    // outcome is read from the cleared fields.
    test::awaitTask(incoming().selectBuyerAct(
        api::ActDtoBuilder().setId("a2").setVknTckn("9876543210").build()));
    EXPECT_FALSE(acts().selectedAct());
    EXPECT_EQ(incoming().buyer()->title(), "");
    EXPECT_EQ(incoming().buyerText(), "");
    EXPECT_FALSE(draft().actId());
    // The step back closes the act store's own message; the form and what is typed stay.
    EXPECT_EQ(navigator().currentRoute(), "/incoming-invoice-form");
    EXPECT_FALSE(snackbars().isVisible());
    EXPECT_EQ(incoming().invoiceForm()->docNo(), "A-1");
}

// A fresh session has read no act's scenarios: the picked supplier brings the paper types, so
// the required type list has something to offer; a failed read keeps the act picked.
TEST_F(IncomingInvoiceViewModelTest, ThePickedSupplierBringsThePaperTypes)
{
    test::awaitTask(incoming().openForm());
    ASSERT_TRUE(incoming().typeChoices().isEmpty());
    const auto a1 = api::ActDtoBuilder()
                        .setId("a1")
                        .setVknTckn("9876543210")
                        .setTitle("Marmara Ltd.")
                        .setActFullAddress("Kadıköy, İstanbul")
                        .build();
    test::awaitTask(incoming().selectBuyerAct(a1));
    QStringList ids;
    for (const QVariant &choice : incoming().typeChoices())
        ids << choice.toMap().value("id").toString();
    // The order is compared too: 10 then 60, as the paper scenario lists them.
    EXPECT_EQ(ids, (QStringList {"10", "60"}));

    // The list from the first pick is emptied by hand. Otherwise its types would still be there
    // after the refused read, and the last check could not tell a failed read from a good one.
    store().setValidTypesForScenario({});
    backend.onJson("GET", scenariosPath, incomingInvoiceViewModelRefused.toUtf8(), 500);
    test::awaitTask(incoming().selectBuyerAct(a1));
    EXPECT_EQ(draft().actId(), "a1");
    EXPECT_TRUE(incoming().typeChoices().isEmpty());
}
