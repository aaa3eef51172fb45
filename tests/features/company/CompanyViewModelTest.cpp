/*
 * Runs the company form, its picture tiles and the companies list against a fake backend, and
 * checks the requests sent, the texts shown, the current route and what the form still holds. The
 * fixture registers successful replies and starts on the companies route above home; a test then
 * overrides single replies before the action that should meet them. The view model, navigator,
 * snackbars and backend are shared by all steps of a test, so recorded requests and shown texts
 * are cleared before a step that counts or waits for them. Actions that return a task are awaited,
 * while button-like calls such as submitForm are followed by waiting for their visible effect.
 */
#include "features/company/CompanyViewModel.h"

#include "api/records/auth/UserDetailsDto.h"
#include "features/session/UserStore.h"
#include "platform/FilePicker.h"
#include "platform/SnackbarQueue.h"
#include "tests/features/company/CompanyFixture.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include <boost/json.hpp>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString companyPath = QStringLiteral("/api/app/company/company");
const QString imagePath = QStringLiteral("/api/app/company/image/c1");
const QString uploadPath = QStringLiteral("/api/app/company/upload-image");
const QString companiesPath = QStringLiteral("/api/app/user-profile/my-companies");
const QByteArray companyViewModelRefused = R"({"error":{"message":"Firma kaydedilemedi"}})";
const QByteArray done = R"({"status":{"success":true}})";

// Draws a plain picture in memory and returns its encoded bytes. The format argument decides the
// encoding, so "JPG" yields JPEG data in spite of the function's name; one test uses that to prove
// the upload is converted.
QByteArray pngOf(int width, int height, const char *format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The form's two saves: a new company typed in, and c1 renamed.
struct CompanySave
{
    // Used in failure messages only, to tell which save of a loop went wrong.
    const char *name;
    // Brings the form to the point where submitForm is the next step, with savedName already typed
    // in.
    std::function<void()> open;
    // The HTTP method of this save. Both saves go to companyPath, so the method is what tells
    // their requests apart.
    const char *method;
    const char *success;
    // The id the company is listed under after the save: c9 as the POST reply gives it, or c1,
    // which was listed before.
    const char *savedId;
    const char *savedName;
};

// The company view model against the fake backend, above home.
class CompanyViewModelTest : public test::CompanyFixture
{
protected:
    // The routes are set before the first push, and home lies under the companies page, so closing
    // the form has a known route to return to.
    void SetUp() override
    {
        CompanyFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {"/companies", {}}, {"/company-form", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/companies");
        // Two currencies let the tests tell the default from a stored value: a new company must
        // start with 949, while c1 is stored with 840.
        backend.onJson(
            "GET", "/api/app/definitions/currencies",
            R"([{"id":949,"name":"Türk Lirası","code":"TRY"},{"id":840,"name":"Dolar"}])");
        backend.onJson("GET", "/api/app/definitions/countries", "[]");
        backend.onJson("GET", "/api/app/definitions/country-details/*", R"({"id":1})");
        // The two writes answer with different ids, so a create adds c9 to the list and an update
        // stays with c1.
        backend.onJson("POST", companyPath, R"({"status":{"success":true},"data":{"id":"c9"}})");
        backend.onJson("PUT", companyPath, R"({"status":{"success":true},"data":{"id":"c1"}})");
        // The stored company carries an ownerId that an update must leave out, and a partner code
        // that locks the field. The other values come back in the exact PUT body that the edit
        // test expects.
        backend.onJson("GET", "/api/app/company/c1/by-id",
                       R"({"status":{"success":true},"data":{"id":"c1","ownerId":"u1",)"
                       R"("name":"Deniz Gıda","vknTckn":"1234567890","mainCurrencyId":840,)"
                       R"("timeZoneOffset":180,"taxOfficeName":"Kadıköy","partnerCode":"AB12"}})");
        backend.onJson("GET", "/api/app/company-address/*",
                       R"({"status":{"success":true},"data":[]})");
        // A success without data means there is no picture, so both tiles start empty unless a
        // test registers another reply before opening the form.
        backend.onJson("GET", imagePath, R"({"status":{"success":true}})");
        backend.onJson("POST", uploadPath, done);
        backend.onJson("DELETE", imagePath, done);
        auto picker = std::make_unique<FakeFilePicker>();
        // The pointer is taken before ownership moves away. It lets a test choose the picker's
        // next answer, and must not be used once TearDown has replaced the picker.
        m_picker = picker.get();
        setFilePicker(std::move(picker));
    }
    void TearDown() override
    {
        setFilePicker(nullptr);
        // The modal stack is reached through the locator, so open dialogs are closed before the
        // base fixture is torn down.
        modals().closeAll();
        CompanyFixture::TearDown();
    }

    // Looked up on every call. The tests rely on getting the same object each time, since they set
    // state through one call and read it through the next.
    CompanyViewModel &vm() { return locator.get<CompanyViewModel>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }
    // Reads the confirm dialog from the properties of the topmost modal. The result is null when
    // no modal is open, and also when the top one holds no such dialog, so a test can assert on it
    // before pressing a button.
    ConfirmDialogState *dialog()
    {
        return modals().count() > 0
            ? modals().top()->properties().value("dialog").value<ConfirmDialogState *>()
            : nullptr;
    }

    // Fills the form's own fields and the address builder, which are separate places. The save
    // merges them: in the create test the street comes from the builder and the contact's email
    // from the company email set here. The form must already be open as a new one.
    void fillCreateForm()
    {
        vm().form()->setVknTckn("1234567890");
        vm().form()->setName("Yeni Firma");
        vm().form()->setContactName("Ali");
        vm().form()->setTaxOfficeName("Beşiktaş");
        vm().form()->setCompanyEmail("ali@firma.test");
        vm().addressBuilder()
            .setCountryId(1)
            .setCityId(34)
            .setDistrictOther("Beşiktaş")
            .setStreet("Barbaros Bulvarı No:45");
    }

    // Opens the edit form of c1 with the images it answers.
    void openEdit()
    {
        // The wait covers the whole load, pictures included, so the requests cleared below are
        // those of the opening and later counts start from zero. A failed assertion here ends only
        // this helper, not the test that called it.
        test::awaitTask(vm().openCompanyForm(std::string("c1")));
        ASSERT_EQ(navigator().currentRoute(), "/company-form");
        backend.clearRequests();
    }

    // Writes the bytes to one fixed path, so a second call replaces the first picture. The file is
    // closed when the function returns, which puts the content on disk before the view model reads
    // it.
    QString pickedFile(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("picked"));
        QFile file(path);
        // An ASSERT needs a function returning void, so a failed open is reported with EXPECT and
        // the function goes on.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The companies list holding c1 only.
    void showCompanies()
    {
        backend.onJson("GET", companiesPath,
                       R"({"status":{"success":true},"data":[{"id":"c1","name":"Deniz Gıda"}]})");
        test::awaitTask(companies().getCompanies());
        backend.clearFailures();
    }

    // Describes both saves for the tests that loop over them. The lambdas act on this fixture, so
    // the result must not outlive the test.
    std::vector<CompanySave> saves()
    {
        return {
            {"create",
             [&] {
                 test::awaitTask(vm().openCompanyForm());
                 fillCreateForm();
             },
             "POST", "T:company_add_success", "c9", "Yeni Firma"},
            {"update",
             [&] {
                 openEdit();
                 vm().form()->setName("Deniz Gıda A.Ş.");
             },
             "PUT", "T:company_update_success", "c1", "Deniz Gıda A.Ş."},
        };
    }

    FakeFilePicker *m_picker = nullptr;
    // Removed together with the fixture, and the picked file with it.
    QTemporaryDir m_dir;
};

} // namespace

// A refused save comes first and a double press second, on the same open form. This order shows
// that a failure leaves neither a lock that blocks the next save nor address entries that would be
// sent again.
TEST_F(CompanyViewModelTest, CreateSendsTheAddressTwiceThenReloadsClosesAndSaysSo)
{
    test::awaitTask(vm().openCompanyForm());
    ASSERT_EQ(navigator().currentRoute(), "/company-form");
    EXPECT_FALSE(vm().isUpdateMode());
    EXPECT_EQ(vm().form()->mainCurrencyId().toLongLong(), 949)
        << "the per-company default currency";
    fillCreateForm();
    EXPECT_EQ(vm().contactBuilder().firstName(), "Ali") << "the owner's name is the contact's";
    // The form's contact name flows into the contact builder, but not the other way round.
    // Changing the builder to "Veli" must therefore leave "Ali" in the form.
    vm().form()->setContactName("Ali");
    vm().contactBuilder().setFirstName("Veli");
    EXPECT_EQ(vm().form()->contactName(), "Ali") << "the contact does not write back";

    backend.onJson("POST", companyPath, companyViewModelRefused, 400);
    vm().submitForm();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Firma kaydedilemedi"; }));
    EXPECT_EQ(navigator().currentRoute(), "/company-form") << "the form stays open";
    EXPECT_EQ(vm().form()->name(), "Yeni Firma") << "nothing typed is lost";

    // The later registration takes over from the refusal. The recorded requests are cleared as
    // well, or the refused POST would make the count below two instead of one.
    backend.onJson("POST", companyPath, R"({"status":{"success":true},"data":{"id":"c9"}})");
    backend.clearRequests();
    // Both presses come without a wait between them, so the second meets a save that is still
    // running.
    vm().submitForm();
    vm().submitForm();
    ASSERT_TRUE(
        test::waitUntil([&] { return snackbars().message() == "T:company_add_success"; }, 10s));
    const auto posts = backend.requestsTo("POST", companyPath);
    ASSERT_EQ(posts.size(), 1u) << "a second press while saving sends nothing";
    const auto body = boost::json::parse(posts.front().body.toStdString()).as_object();
    EXPECT_FALSE(body.contains("ownerId"));
    EXPECT_FALSE(body.contains("invoiceTemplates"));
    EXPECT_EQ(body.at("createDefaultDocNoTemplates"), true);
    EXPECT_EQ(body.at("mainCurrencyId"), 949);
    const auto &addresses = body.at("addresses").as_array();
    ASSERT_EQ(addresses.size(), 2u) << "a save after a failed one sends two entries, not four";
    // The same address and contact go out twice and only the type differs: 10 in the first entry,
    // 30 in the second. The order of the entries is checked too.
    EXPECT_EQ(addresses[0].at("address").at("type"), 10);
    EXPECT_EQ(addresses[1].at("address").at("type"), 30);
    EXPECT_EQ(addresses[0].at("address").at("street"), "Barbaros Bulvarı No:45");
    EXPECT_EQ(addresses[0].at("contact"), addresses[1].at("contact"));
    EXPECT_EQ(addresses[0].at("contact").at("email"), "ali@firma.test");
    // The success text can appear before the list has been asked for again, so the reload is
    // waited for instead of being checked at once.
    EXPECT_TRUE(test::waitUntil([&] {
        return backend.requestsTo("GET", companiesPath).size() == 1u;
    })) << "the list reloads";
    EXPECT_EQ(navigator().currentRoute(), "/companies") << "the form has closed";
}

// The form can be reached through openCompanyForm or by a bare push of its route. Both must end in
// a clean create form, even right after a stored company was opened and left.
TEST_F(CompanyViewModelTest, EveryRoadToTheNewCompanyFormOpensItReadyToSave)
{
    struct Road
    {
        const char *name;
        std::function<void()> open;
    };
    // The second road never calls openCompanyForm, so resetting the old state and loading the
    // definitions has to happen without it.
    const Road roads[] = {
        {"the companies page's new company", [&] { test::awaitTask(vm().openCompanyForm()); }},
        // Home's card for a user without a company pushes the route by itself.
        {"home's card", [&] { navigator().pushNamed("/company-form"); }},
    };
    const char *loads[] = {"/api/app/definitions/currencies", "/api/app/definitions/countries",
                           "/api/app/definitions/country-details/1"};
    for (const auto &road : roads) {
        // The last form opened was a stored company's, left unsaved.
        openEdit();
        navigator().pop();
        // Drops what opening c1 asked for, so the counts below belong to the road under test.
        backend.clearRequests();
        road.open();
        ASSERT_EQ(navigator().currentRoute(), "/company-form") << road.name;
        // What the page does once it is built.
        vm().formPageShown();
        for (const char *path : loads)
            EXPECT_TRUE(test::waitUntil([&] {
                return backend.requestsTo("GET", path).size() == 1;
            })) << road.name
                << ": " << path << " asked " << backend.requestsTo("GET", path).size();
        EXPECT_FALSE(vm().isUpdateMode()) << road.name;
        EXPECT_FALSE(vm().companyBuilder().name()) << road.name << ": nothing of the stored one";
        EXPECT_EQ(vm().form()->mainCurrencyId().toLongLong(), 949) << road.name;

        fillCreateForm();
        // Both roads end with the same success text. Left open, the first road's snackbar would
        // satisfy the second road's wait before anything was saved.
        snackbars().closeAll();
        vm().submitForm();
        ASSERT_TRUE(
            test::waitUntil([&] { return snackbars().message() == "T:company_add_success"; }, 10s))
            << road.name;
        // One POST and no PUT proves that the id of c1, opened just before, did not turn the
        // create into an update.
        EXPECT_EQ(backend.requestsTo("POST", companyPath).size(), 1u) << road.name;
        EXPECT_TRUE(backend.requestsTo("PUT", companyPath).empty()) << road.name;
        EXPECT_EQ(navigator().currentRoute(), "/companies") << road.name;
    }
}

// The web site is typed through the editor's contact and not through the form's fields. It must
// still reach the contact of each address entry.
TEST_F(CompanyViewModelTest, AWebSiteTypedInTheNewCompanysContactIsSent)
{
    test::awaitTask(vm().openCompanyForm());
    fillCreateForm();
    vm().editor()->contact()->setWebsite("www.yenifirma.test");
    vm().submitForm();
    ASSERT_TRUE(
        test::waitUntil([&] { return snackbars().message() == "T:company_add_success"; }, 10s));
    const auto posts = backend.requestsTo("POST", companyPath);
    ASSERT_EQ(posts.size(), 1u);
    const auto body = boost::json::parse(posts.front().body.toStdString()).as_object();
    for (const auto &entry : body.at("addresses").as_array()) {
        const auto &contact = entry.at("contact").as_object();
        // The key is looked for first because at() throws on a missing one, which would hide the
        // message that prints the entry.
        EXPECT_TRUE(contact.contains("website") && contact.at("website") == "www.yenifirma.test")
            << "both entries carry it: " << boost::json::serialize(entry);
    }
}

// The PUT body is compared as whole text, so the order of the keys counts and an extra key fails
// the test. The loaded ownerId must not appear, and fields that were never set, such as the
// company email, are left out instead of being sent as null.
TEST_F(CompanyViewModelTest, EditSendsTheThirteenFieldsAndTheIdButNoOwner)
{
    openEdit();
    EXPECT_TRUE(vm().isUpdateMode());
    EXPECT_TRUE(vm().partnerCodeLocked()) << "a stored partner code is not changed";
    EXPECT_EQ(vm().form()->mainCurrencyId().toLongLong(), 840)
        << "the stored currency, not the default";
    vm().form()->setName("Deniz Gıda A.Ş.");
    vm().form()->setCompanyPhone("02161234567");
    vm().submitForm();
    ASSERT_TRUE(
        test::waitUntil([&] { return snackbars().message() == "T:company_update_success"; }, 10s));
    const auto puts = backend.requestsTo("PUT", companyPath);
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(QString::fromUtf8(puts.front().body),
              R"({"name":"Deniz Gıda A.Ş.","vknTckn":"1234567890","mainCurrencyId":840,)"
              R"("taxOfficeName":"Kadıköy","timeZoneOffset":180,"companyPhone":"02161234567",)"
              R"("partnerCode":"AB12","id":"c1"})");
    EXPECT_EQ(navigator().currentRoute(), "/companies");
}

// The form is opened and edited once, and the three failures then follow each other on it. The
// typed name has to survive all of them, not just the first.
TEST_F(CompanyViewModelTest, FailedUpdateShowsWhyAndKeepsTheForm)
{
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        const char *message;
    };
    const Case cases[] = {
        {"refused", FakeBackend::json(companyViewModelRefused, 400), "Firma kaydedilemedi"},
        {"reset", FakeBackend::faulty(FakeBackend::Fault::Reset),
         "T:deadline_exceeded_exception_message"},
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang),
         "T:deadline_exceeded_exception_message"},
    };
    // The hanging reply ends only through a time-out, which has to come within the 10 seconds
    // waited below.
    shortenTimeOuts();
    openEdit();
    vm().form()->setName("Yeni ad");
    for (const auto &c : cases) {
        // The wait below looks only for a visible snackbar, so the previous case's must be gone.
        // The last two cases even share their text.
        snackbars().closeAll();
        backend.on("PUT", companyPath, c.reply);
        vm().submitForm();
        ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }, 10s)) << c.name;
        EXPECT_EQ(snackbars().message(), c.message) << c.name;
        EXPECT_EQ(navigator().currentRoute(), "/company-form") << c.name;
        EXPECT_EQ(vm().form()->name(), "Yeni ad") << c.name;
    }
}

// One view model goes through every outcome of opening in turn: not found, malformed, pictures
// failing, opened for edit, and opened for create. The failing openings come first, so the route
// must still be the companies page before each of them.
TEST_F(CompanyViewModelTest, OpeningTheForm)
{
    // An unknown company opens nothing and says so.
    backend.onJson("GET", "/api/app/company/c1/by-id", R"({"status":{"success":true}})");
    test::awaitTask(vm().openCompanyForm(std::string("c1")));
    EXPECT_EQ(navigator().currentRoute(), "/companies");
    EXPECT_EQ(snackbars().message(), "T:company_not_found");
    EXPECT_FALSE(vm().isUpdateMode());

    // A malformed answer says so through the page's entry and opens nothing.
    snackbars().closeAll();
    // The data is a text where an object is expected, so reading the answer fails. That must be
    // told apart from a company that does not exist, which is an answer without data.
    backend.onJson("GET", "/api/app/company/c1/by-id", R"({"data":"none"})");
    // This entry returns nothing to await, so the snackbar is the sign that the attempt has ended.
    vm().openEditForm("c1");
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }));
    EXPECT_FALSE(snackbars().message().isEmpty()) << snackbars().message().toStdString();
    EXPECT_NE(snackbars().message(), "T:company_not_found");
    EXPECT_EQ(navigator().currentRoute(), "/companies");

    // A company whose images fail to load does not open.
    backend.onJson("GET", "/api/app/company/c1/by-id",
                   R"({"status":{"success":true},"data":{"id":"c1","name":"Deniz"}})");
    backend.onJson("GET", imagePath, companyViewModelRefused, 400);
    // Here the failure comes out of the task itself, and the caller is the one to see it. The
    // company was read without trouble; the refused picture alone keeps the form closed.
    EXPECT_TRUE(failureOf(vm().openCompanyForm(std::string("c1"))).has_value());
    EXPECT_EQ(navigator().currentRoute(), "/companies");

    // Without an invoice address of the current company the form still opens; the images
    // come from one call per kind.
    backend.on("GET", imagePath, [](const FakeBackend::Request &request) {
        // The reply depends on the type in the query: 10 gets a picture, anything else gets an
        // answer without content. This shows that each tile is filled from its own call.
        return FakeBackend::json(
            request.query.queryItemValue("type") == "10"
                ? R"({"status":{"success":true},"data":{"companyId":"c1","type":10,"base64Content":"TE9HTw=="}})"
                : R"({"status":{"success":true},"data":{"companyId":"c1","type":20}})");
    });
    backend.clearRequests();
    test::awaitTask(vm().openCompanyForm(std::string("c1")));
    EXPECT_EQ(navigator().currentRoute(), "/company-form");
    const auto images = backend.requestsTo("GET", imagePath);
    ASSERT_EQ(images.size(), 2u);
    // The logo is asked for before the signature, and the test holds the calls to that order.
    EXPECT_EQ(images[0].query.toString(), "type=10");
    EXPECT_EQ(images[1].query.toString(), "type=20");
    EXPECT_EQ(vm().companyLogo(), "TE9HTw==");
    // The view model keeps the picture both as base64 text and decoded: "TE9HTw==" becomes the
    // four bytes "LOGO".
    EXPECT_EQ(vm().selectedLogoImageBytes(), "LOGO");
    EXPECT_EQ(vm().companySign(), "") << "an answer without content is no signature";
    EXPECT_TRUE(vm().selectedSignImageBytes().isEmpty());

    // Create mode starts from empty builders.
    test::awaitTask(vm().openCompanyForm());
    // The form was in update mode just before, so this also proves that opening it for a new
    // company drops the stored one.
    EXPECT_FALSE(vm().isUpdateMode());
    EXPECT_FALSE(vm().companyBuilder().name());
}

// A wide JPEG goes in and a small PNG must come out. The 700 by 400 picture shrinks by a factor of
// 4 to 175 by 100, so its proportions are kept.
TEST_F(CompanyViewModelTest, PickedImageGoesUpAsA175PixelPng)
{
    openEdit();
    m_picker->openAnswer = pickedFile(pngOf(700, 400, "JPG"));
    test::awaitTask(vm().pickImage(api::CompanyImageTypes::InvoiceSignature));
    const auto uploads = backend.requestsTo("POST", uploadPath);
    ASSERT_EQ(uploads.size(), 1u);
    const auto body = boost::json::parse(uploads.front().body.toStdString()).as_object();
    EXPECT_EQ(body.at("companyId"), "c1");
    EXPECT_EQ(body.at("type"), 20);
    const QByteArray sent = QByteArray::fromBase64(body.at("base64Content").as_string().c_str());
    // The signature bytes show that the picture was encoded anew, since the picked file was a
    // JPEG.
    EXPECT_TRUE(sent.startsWith("\x89PNG"));
    const QImage image = QImage::fromData(sent);
    EXPECT_EQ(image.size(), QSize(175, 100));
    EXPECT_EQ(vm().selectedSignImageBytes(), sent) << "the tile shows the new picture";
    EXPECT_FALSE(snackbars().isVisible()) << "a successful upload says nothing";

    // Cancelling changes nothing; a file that is no image says so and sends nothing.
    backend.clearRequests();
    // An empty answer stands for a cancelled picker. Cancelling and then picking an unreadable
    // file share the check below: neither may send a request.
    m_picker->openAnswer = std::nullopt;
    test::awaitTask(vm().pickImage(api::CompanyImageTypes::InvoiceLogo));
    m_picker->openAnswer = pickedFile("not a picture");
    test::awaitTask(vm().pickImage(api::CompanyImageTypes::InvoiceLogo));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(snackbars().message(), "T:company_image_unreadable");
    EXPECT_EQ(vm().companyLogo(), "");
}

// The picture itself is fine and the request does go out, so the refusal is the only reason for
// the tile to stay as it was.
TEST_F(CompanyViewModelTest, RefusedUploadSaysWhyAndTheTileKeepsWhatTheBackendHolds)
{
    openEdit();
    const QString before = vm().companySign();
    backend.onJson("POST", uploadPath, companyViewModelRefused, 400);
    m_picker->openAnswer = pickedFile(pngOf(50, 50));
    vm().pickSign();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Firma kaydedilemedi"; }));
    EXPECT_EQ(backend.requestsTo("POST", uploadPath).size(), 1u);
    EXPECT_EQ(vm().companySign(), before);
}

TEST_F(CompanyViewModelTest, DeletingAnImageAsksFirstThenSendsItsKind)
{
    // Registered before the form opens, because the pictures are read then. The reply is the same
    // for both kinds, but the test looks at the signature only.
    backend.onJson("GET", imagePath,
                   R"({"status":{"success":true},"data":{"type":20,"base64Content":"U0lHTg=="}})");
    openEdit();
    ASSERT_EQ(vm().companySign(), "U0lHTg==");

    vm().confirmDeleteSign();
    ASSERT_NE(dialog(), nullptr);
    dialog()->cancel();
    // No condition tells a request that is never sent: a short spin gives one time to arrive.
    QTest::qWait(50);
    EXPECT_TRUE(backend.requests().empty()) << "cancel sends nothing";

    // Confirming is tried with a refusal first, while there is still a picture to keep; the
    // accepted delete then empties the tile.
    backend.onJson("DELETE", imagePath, companyViewModelRefused, 400);
    vm().confirmDeleteSign();
    dialog()->confirm();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Firma kaydedilemedi"; }));
    EXPECT_EQ(vm().companySign(), "U0lHTg==") << "a refused delete keeps the picture";

    backend.onJson("DELETE", imagePath, done);
    // Forgets the refused DELETE, so the single request counted below is the accepted one.
    backend.clearRequests();
    vm().confirmDeleteSign();
    dialog()->confirm();
    ASSERT_TRUE(test::waitUntil([&] { return vm().companySign().isEmpty(); }));
    const auto deletes = backend.requestsTo("DELETE", imagePath);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes.front().query.toString(), "type=20");
}

// Blanks go wherever they stand, letters become capitals and the rest is cut to six: "ab 12" gives
// "AB12" and "abcdefg" gives "ABCDEF". The form's setter applies the same rule, so the field never
// holds the raw text typed here.
TEST_F(CompanyViewModelTest, PartnerCodeIsUpperCaseWithoutBlanksAndSixLong)
{
    const std::pair<const char *, const char *> cases[]
        = {{"ab 12", "AB12"}, {"abcdefg", "ABCDEF"}, {" x y ", "XY"}, {"", ""}};
    for (const auto &[typed, code] : cases)
        EXPECT_EQ(CompanyViewModel::partnerCodeOf(typed), code) << typed;
    vm().form()->setPartnerCode("ab c");
    EXPECT_EQ(vm().form()->partnerCode(), "ABC");
}

TEST_F(CompanyViewModelTest, RowsShowTheUsersRoleAndOnlyOwnersOpenTheUsers)
{
    // The rows depend on who is signed in. In c1 the role of u2 is listed first, so taking the
    // first role instead of the one of u1 would show Company_Personnel.
    locator.get<UserStore>().setCurrentUser(api::UserDetailsDtoBuilder().setId("u1").build());
    backend.onJson(
        "GET", companiesPath,
        R"({"status":{"success":true},"data":[)"
        R"({"id":"c1","name":"Deniz","vknTckn":"1234567890","roles":[)"
        R"({"userId":"u2","roleName":"Company_Personnel"},{"userId":"u1","roleName":"Company_Owner"}]},)"
        R"({"id":"c2","name":"Kara","roles":[{"userId":"u1","roleName":"Company_Accountant"}]},)"
        R"({"id":"c3"}]})");
    test::awaitTask(companies().getCompanies());
    const QVariantList rows = vm().companyRows();
    ASSERT_EQ(rows.size(), 3);
    const QVariantMap first = rows[0].toMap();
    EXPECT_EQ(first.value("vknTckn").toString(), "1234567890");
    EXPECT_EQ(first.value("roleName").toString(), "Company_Owner");
    EXPECT_TRUE(first.value("canOpenUsers").toBool());
    EXPECT_FALSE(rows[1].toMap().value("canOpenUsers").toBool());
    // c3 comes with neither name nor roles. Its row is still there, with an empty name and no way
    // to the users.
    EXPECT_EQ(rows[2].toMap().value("name").toString(), "");
    EXPECT_FALSE(rows[2].toMap().value("canOpenUsers").toBool()) << "no role, no users";
}

// A company saved while every try of the list read after it fails: two taps save once, the form
// closes with the success, the read's failure follows it, and the list shows the saved company.
TEST_F(CompanyViewModelTest, ASavedCompanyStaysSavedWhenTheListReadAfterItFails)
{
    // Tells a company that is not listed (no value) from one that is listed without a name (empty
    // text).
    const auto listedName = [&](const char *id) -> std::optional<std::string> {
        for (const auto &company : companies().companies())
            if (company.id() == id)
                return company.name().value_or("");
        return std::nullopt;
    };
    for (const CompanySave &c : saves()) {
        showCompanies();
        // The earlier save of the loop has already moved through the routes, so the stack is built
        // again for each one.
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/companies");
        c.open();
        backend.clearRequests();
        // The success is later expected at index 0, which works only if the texts shown while
        // opening the form are gone.
        shownTexts.clear();
        messages().reset();
        // Every try of the list read fails, so its retries give up too.
        backend.failAnswer("GET", companiesPath, 1, FakeBackend::refused("Liste okunamadı"), true);
        vm().submitForm();
        vm().submitForm();
        const auto readFailureShown
            = [&] { return !shownTexts.filter(QStringLiteral("Liste okunamadı")).isEmpty(); };
        // The read's failure is the last of the expected texts, so once it is there the write is
        // over and everything below can be checked without another wait.
        ASSERT_TRUE(test::waitUntil(readFailureShown, 10s))
            << c.name << ": " << shownTexts.join(" | ").toStdString();
        backend.clearFailures();
        EXPECT_EQ(listedName(c.savedId), c.savedName) << c.name << ": listed as saved";
        // The list started with c1 alone and could not be read again, so the change must come from
        // the write itself: a create adds c9 and makes two, an update renames c1 and leaves one.
        // The id is turned into a std::string because comparing two char pointers would compare
        // addresses.
        EXPECT_EQ(companies().companies().size(), std::string(c.savedId) == "c1" ? 1u : 2u)
            << c.name;
        EXPECT_EQ(backend.requestsTo(c.method, companyPath).size(), 1u)
            << c.name << ": one write for two taps";
        EXPECT_EQ(shownTexts.indexOf(c.success), 0) << c.name << ": the write's success first";
        EXPECT_EQ(navigator().currentRoute(), "/companies") << c.name << ": the form closed";
    }
}

// A 200 that is not the backend's answer saves nothing: the failure shows, the form stays with
// what was typed, and the list is neither read again nor changed.
TEST_F(CompanyViewModelTest, AnAnswerThatIsNotTheBackendsKeepsTheFormAndWhatWasTyped)
{
    // Every save meets every bad answer from a fresh list and a freshly opened form, so no case
    // leans on what the one before it left behind.
    for (const CompanySave &c : saves()) {
        for (const auto &bad : notWriteAnswers()) {
            showCompanies();
            navigator().pushNamedAndRemoveAll("/home");
            navigator().pushNamed("/companies");
            c.open();
            backend.on(c.method, companyPath, bad.reply);
            // Cleared after the form has opened and before the save, so a list request found below
            // could only come from the failed write.
            backend.clearRequests();
            shownTexts.clear();
            messages().reset();
            vm().submitForm();
            ASSERT_TRUE(waitForShownError()) << c.name << ", " << bad.name;
            EXPECT_FALSE(shownTexts.contains(c.success)) << c.name << ", " << bad.name;
            EXPECT_EQ(navigator().currentRoute(), "/company-form") << c.name << ", " << bad.name;
            EXPECT_EQ(vm().form()->name(), c.savedName) << c.name << ", " << bad.name;
            EXPECT_TRUE(backend.requestsTo("GET", companiesPath).empty())
                << c.name << ", " << bad.name;
            // Ends the test on a wrong size, because the next check reads the first element.
            ASSERT_EQ(companies().companies().size(), 1u) << c.name << ", " << bad.name;
            EXPECT_EQ(companies().companies()[0].name(), "Deniz Gıda")
                << c.name << ", " << bad.name;
        }
    }
}

// Each picture write while it runs and on an answer that is not the backend's: two taps send one
// request, and a failed write leaves the tile with what the backend holds. Nothing is read after
// a picture write.
TEST_F(CompanyViewModelTest, APictureWriteRunsOnceAndOnlyOnTheBackendsAnswerChangesTheTile)
{
    backend.onJson("GET", imagePath,
                   R"({"status":{"success":true},"data":{"type":20,"base64Content":"U0lHTg=="}})");
    struct Case
    {
        const char *name;
        const char *method;
        QString path;
        // One full press by the user. For the delete it includes confirming the dialog, so two
        // taps mean two confirmed dialogs.
        std::function<void()> tap;
    };
    const Case cases[] = {
        {"upload", "POST", uploadPath, [&] { vm().pickSign(); }},
        {"delete", "DELETE", imagePath,
         [&] {
             vm().confirmDeleteSign();
             ASSERT_NE(dialog(), nullptr);
             dialog()->confirm();
         }},
    };
    m_picker->openAnswer = pickedFile(pngOf(50, 50));
    for (const auto &c : cases) {
        openEdit();
        auto slow = FakeBackend::json(done);
        // The delay keeps the first write running while the second tap arrives; with an immediate
        // reply the two might simply follow each other.
        slow.delay = 150ms;
        backend.on(c.method, c.path, slow);
        c.tap();
        c.tap();
        // Either write changes the tile: an upload puts the new picture there and a delete empties
        // it. One condition therefore serves both cases.
        ASSERT_TRUE(test::waitUntil([&] { return vm().companySign() != "U0lHTg=="; })) << c.name;
        // Longer than the reply's delay of 150 ms, which gives a wrongly sent second request time
        // to show up in the count.
        test::spinFor(200ms);
        EXPECT_EQ(backend.requestsTo(c.method, c.path).size(), 1u) << c.name << ": two taps";
        for (const auto &bad : notWriteAnswers()) {
            // Opening again reads the picture anew, so the tile is back at "U0lHTg==" after the
            // successful write, and the request count starts from zero for each bad answer.
            openEdit();
            backend.on(c.method, c.path, bad.reply);
            shownTexts.clear();
            messages().reset();
            c.tap();
            ASSERT_TRUE(waitForShownError()) << c.name << ", " << bad.name;
            EXPECT_EQ(vm().companySign(), "U0lHTg==") << c.name << ", " << bad.name;
            EXPECT_EQ(backend.requestsTo(c.method, c.path).size(), 1u)
                << c.name << ", " << bad.name;
        }
    }
}
