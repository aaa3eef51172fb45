/*
 * Checks that two forms of one kind, the first left while its write still waits, do not disturb
 * each other. The fixture answers the reads the forms make, and the single test describes each
 * kind of save as a table row: a lambda that opens and fills form n and returns bytes telling the
 * two forms apart, a submit call and the success text. Pictures follow a road of their own, in
 * which the write is held at the fake backend and released by hand. That road needs the file
 * picker and the expected picture set up before it starts.
 */
#include "features/company/AddressContactEditor.h"
#include "platform/FilePicker.h"
#include "platform/ServiceLocator.h"
#include "shell/LoadingOverlay.h"
#include "tests/features/company/CompanyFormsFixture.h"
#include "tests/support/SecondForm.h"
#include "ui_kit/modals/ConfirmDialogState.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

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
// Fixed to c1, the id that company() gives to the address forms.
const QString formSavesAddressListPath = QStringLiteral("/api/app/company-address/c1/addresses");
const QString formSavesTemplatePath = QStringLiteral("/api/app/company-invoice-template");
const QString formSavesCompanyPath = QStringLiteral("/api/app/company/company");
const QString formSavesCompaniesPath = QStringLiteral("/api/app/user-profile/my-companies");
const QString formSavesRolesPath = QStringLiteral("/api/app/company-role/roles-for-company/c1");
const QString formSavesInvitePath = QStringLiteral("/api/app/company-role/invite-user-to-role");
const QString formSavesRolePath = QStringLiteral("/api/app/company-role/change-user-role");
// Serves both the GET that shows a picture and the DELETE that removes it; the method tells them
// apart.
QString formSavesImagePath(const char *companyId)
{
    return QStringLiteral("/api/app/company/image/%1").arg(companyId);
}

// The picture the backend holds for a company.
QString formSavesStoredImage(const char *companyId)
{
    // The content is the company id itself in Base64, "YzE=" for c1 and "YzI=" for c2, so a
    // picture shown on the wrong form is recognised at once.
    return QString::fromLatin1(QByteArray(companyId).toBase64());
}

const QString formSavesUploadPath = QStringLiteral("/api/app/company/upload-image");
// The id c9 belongs to none of the records answered in SetUp.
const QByteArray formSavesSavedJson = R"({"status":{"success":true},"data":{"id":"c9"}})";

// The items must already be JSON objects: they are joined with commas as they are. An empty list
// gives "data":[].
QByteArray formSavesListJson(const QStringList &items)
{
    return QStringLiteral(R"({"status":{"success":true},"data":[%1]})")
        .arg(items.join(u','))
        .toUtf8();
}

// Chained arg() calls fill the lowest marker first, so the type has to come before the id: 10 and
// "a1" give "type":10 and "id":"a1".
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

// Only the id varies, so c1 and c2 open with the same name and tax number; what tells their saves
// apart is the name typed afterwards.
QString formSavesCompanyJson(const char *id)
{
    return QStringLiteral(R"({"status":{"success":true},"data":{"id":"%1","ownerId":"u1",)"
                          R"("name":"Deniz Gıda","vknTckn":"1234567890","mainCurrencyId":949,)"
                          R"("timeZoneOffset":180,"taxOfficeName":"Kadıköy"}})")
        .arg(id);
}

// The records the first and the second form edit; none for a new record's forms.
using FormSavesEdits = std::optional<std::array<const char *, 2>>;

// With {"a1", "a3"}, n = 1 gives "a3"; without edits the result is nullopt, which opens the form
// on a new record. The index is not checked, so n has to be 0 or 1.
std::optional<std::string> formSavesEdited(const FormSavesEdits &edits, int n)
{
    if (!edits)
        return std::nullopt;
    return std::string((*edits)[std::size_t(n)]);
}

// What the first (0) and the second (1) form are given.
QString formSavesTyped(int n)
{
    // The two texts must differ, since the same text is typed into a form and returned as the mark
    // of its save.
    return n == 0 ? QStringLiteral("Barbaros Bulvarı 45") : QStringLiteral("Bağdat Caddesi 7");
}

// The company's forms whose saves the loading overlay does not guard (it shows after a wait),
// or that save without it: the user may leave a form while its save waits and open another.
class CompanyFormSavesTest : public test::CompanyFormsFixture
{
protected:
    void SetUp() override
    {
        CompanyFormsFixture::SetUp();
        // 949 is the main currency of the companies answered below.
        backend.onJson(
            "GET", "/api/app/definitions/currencies",
            R"([{"id":949,"name":"Türk Lirası","code":"TRY"},{"id":840,"name":"Dolar"}])");
        backend.onJson("GET", "/api/app/definitions/countries", "[]");
        // The star takes any country id. The answer carries no cities, so the new forms set city
        // 34 directly instead of picking it from a list.
        backend.onJson("GET", "/api/app/definitions/country-details/*", R"({"id":1})");
        // a1 and a3 are the two addresses that the change row edits.
        backend.onJson(
            "GET", formSavesAddressListPath,
            formSavesListJson({formSavesAddressJson("a1", 10), formSavesAddressJson("a3", 10),
                               formSavesAddressJson("d1", 20)}));
        // No row of the table names this path, so a contact saved along with an address gets its
        // answer here.
        backend.onJson("PUT", formSavesAddressContactPath, formSavesSavedJson);
        // This list comes as "items" with a "totalCount", not as "data", so formSavesListJson
        // cannot build it. The count has to follow the number of items.
        backend.onJson("GET", formSavesTemplatePath,
                       QStringLiteral(R"({"status":{"success":true},"totalCount":2,"items":[%1]})")
                           .arg(formSavesTemplateJson("t1") + ',' + formSavesTemplateJson("t2"))
                           .toUtf8());
        for (const char *id : {"c1", "c2"})
            backend.onJson("GET", QStringLiteral("/api/app/company/%1/by-id").arg(id),
                           formSavesCompanyJson(id).toUtf8());
        // Each company's pictures, as its form shows them.
        for (const char *id : {"c1", "c2"})
            backend.onJson("GET", formSavesImagePath(id),
                           QStringLiteral(R"({"status":{"success":true},"data":{"type":20,)"
                                          R"("base64Content":"%1"}})")
                               .arg(formSavesStoredImage(id))
                               .toUtf8());
        // r1 and r2 are the rows the role sheet opens. Both start as accountants, so choosing
        // Company_Personnel is a real change for either.
        backend.onJson(
            "GET", formSavesRolesPath,
            formSavesListJson({R"({"id":"r1","companyId":"c1","userId":"u-2","roleType":30,)"
                               R"("userFullName":"Can Yıldız","roleName":"Company_Accountant"})",
                               R"({"id":"r2","companyId":"c1","userId":"u-3","roleType":30,)"
                               R"("userFullName":"Ece Tan","roleName":"Company_Accountant"})"}));
    }
    void TearDown() override
    {
        // The picker is set through a free function and is not owned by the fixture; left in
        // place, it would go on answering with a path in this test's temporary folder.
        setFilePicker(nullptr);
        CompanyFormsFixture::TearDown();
    }

    // A picture written on a company's form, left while the write waits for another company's:
    // the second form's own write goes out, and the first answer, as the case says, leaves the
    // picture the second form shows; the second answer changes it.
    void writeTwoPictures(bool upload, test::FirstAnswer answer)
    {
        using test::FirstAnswer;
        // An upload names its company in the body, so both forms share one path, while a delete
        // names it in the path. The counts and the choice of held request below depend on this
        // difference.
        const auto pathOf = [upload](const char *id) {
            return upload ? formSavesUploadPath : formSavesImagePath(id);
        };
        const char *method = upload ? "POST" : "DELETE";
        // An ASSERT in here ends the lambda only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop as well.
        const auto tap = [this, upload] {
            if (upload) {
                companyForms().pickSign();
                return;
            }
            companyForms().confirmDeleteSign();
            // The delete waits for a confirmation, and its dialog state is reached through the top
            // modal's properties; with no modal up there would be nothing to read.
            ASSERT_GT(modals().count(), 0);
            modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
        };
        // Leaves whatever form is open by going back to home, then waits for the opening to
        // finish, so that the company's stored picture is there to compare right after the call.
        const auto open = [this](const char *id) {
            modals().closeAll();
            navigator().pushNamedAndRemoveAll("/home");
            navigator().pushNamed("/companies");
            test::awaitTask(companyForms().openCompanyForm(std::string(id)));
        };
        // What the second form shows once its own write is done.
        const QString written = upload ? m_picked : QString();
        // A held request is recorded by the backend but stays open until answerHeld releases it.
        FakeBackend::Reply held;
        held.noAnswer = true;
        const FakeBackend::Reply done = FakeBackend::json(R"({"status":{"success":true}})");
        // For an upload both rounds set the same path, with the same result as one.
        for (const char *id : {"c1", "c2"})
            backend.on(method, pathOf(id), held);
        // Earlier cases wrote to these same paths, so the counts have to start from zero.
        backend.clearRequests();
        // Both uploads are already counted on the shared path, and adding c2's would double them.
        // Two uploads count as 2 + 0, two deletes as 1 + 1.
        const auto sent = [&] {
            return backend.requestsTo(method, pathOf("c1")).size()
                + (upload ? 0u : backend.requestsTo(method, pathOf("c2")).size());
        };
        open("c1");
        ASSERT_NO_FATAL_FAILURE(tap());
        // The form may be left only once its write has reached the backend; otherwise no request
        // would be waiting for the late answer.
        ASSERT_TRUE(test::waitUntil([&] { return sent() == 1u; }));
        open("c2");
        ASSERT_EQ(companyForms().companySign(), formSavesStoredImage("c2"));
        // In MovedOn the first answer comes while the second form is open but has written nothing
        // yet.
        if (answer != FirstAnswer::MovedOn) {
            ASSERT_NO_FATAL_FAILURE(tap());
            ASSERT_TRUE(test::waitUntil([&] { return sent() == 2u; }))
                << "the second form's write goes out while the first waits";
        }
        // The closing 1 limits the release to a single request. It matters for uploads, where the
        // second form's write may be waiting on the same path and must stay held.
        ASSERT_EQ(
            backend.answerHeld(
                method, pathOf("c1"),
                answer == FirstAnswer::Failed ? FakeBackend::refused("Kayıt reddedildi") : done, 1),
            1u);
        // The overlay counts the writes still running: the second form's one, or none in MovedOn.
        // Reaching that number shows that the first answer has been dealt with; checking the
        // picture sooner could pass merely because nothing had happened yet.
        const int waiting = answer == FirstAnswer::MovedOn ? 0 : 1;
        ASSERT_TRUE(test::waitUntil(
            [&] { return serviceLocator().get<LoadingOverlay>().running() == waiting; }));
        // An upload shows the picked picture while it still waits, so the second form already has
        // it here. A delete takes the picture away only when answered, so c2's "YzI=" is still
        // expected, as it is in MovedOn, where nothing was written.
        EXPECT_EQ(companyForms().companySign(),
                  answer == FirstAnswer::MovedOn || !upload ? formSavesStoredImage("c2") : written)
            << "the first answer leaves the second form's picture";
        // Later writes are answered at once; a request already held is not released by this and
        // still needs answerHeld.
        for (const char *id : {"c1", "c2"})
            backend.on(method, pathOf(id), done);
        // In MovedOn the second form writes only now. In the other cases its write is the one
        // request left waiting, so exactly one must be released, from the shared path for an
        // upload and from c2's own for a delete.
        if (answer == FirstAnswer::MovedOn)
            ASSERT_NO_FATAL_FAILURE(tap());
        else
            ASSERT_EQ(backend.answerHeld(method, pathOf(upload ? "c1" : "c2"), done), 1u);
        ASSERT_TRUE(test::waitUntilSettled());
        // Counted after everything has settled, so a write repeated because of the first answer
        // would show up as a third.
        EXPECT_EQ(sent(), 2u) << "one write a form";
        // For uploads this returns both forms' requests, so the last one is taken as the second
        // form's and its body must name c2. For deletes the path alone proves it.
        const auto requests = backend.requestsTo(method, pathOf("c2"));
        ASSERT_FALSE(requests.empty());
        if (upload) {
            EXPECT_TRUE(requests.back().body.contains(R"("companyId":"c2")"))
                << requests.back().body.toStdString();
        }
        EXPECT_EQ(companyForms().companySign(), written) << "its own answer";
    }

    // Picks a picture for the uploads.
    void pickAPicture()
    {
        // A real image is drawn because resizeImage has to be able to decode it.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        // The PNG is encoded in memory first, as the same bytes are needed twice: for the file to
        // pick and for the expected result.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const QString path = m_dir.filePath(QStringLiteral("picked.png"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the file, so the picker's path leads to the whole picture.
        file.close();
        auto picker = std::make_unique<FakeFilePicker>();
        // Both forms pick this same file, which is why the uploads are told apart by company id
        // and not by content.
        picker->openAnswer = path;
        setFilePicker(std::move(picker));
        // The expected value goes through the view model's own resizing, so it stays right if the
        // target size or format changes.
        m_picked
            = QString::fromLatin1(test::awaitTask(CompanyViewModel::resizeImage(bytes)).toBase64());
    }

    // The folder is deleted with the fixture object, so the picked file lasts as long as the test.
    QTemporaryDir m_dir;
    // The picked picture as the form shows it.
    QString m_picked;

    // Makes the rows of the table, answered as the company's saves are.
    auto formRows()
    {
        // Gives back the function that makes one row. The refusal's text is passed twice, once
        // inside the answer and once by itself, and the two must stay equal.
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
    // The outer call fixes which records are edited, and the inner one opens and fills form n. The
    // edits are captured by value because the inner lambda runs after the outer call has returned.
    const auto addressForm = [this](FormSavesEdits edits) {
        return [this, edits](int n) {
            navigator().pushNamedAndRemoveAll("/home");
            addresses().openCompanyAddressList(company());
            // The list is loaded before the form opens over it, since it is the page the user
            // comes back to after the save.
            test::awaitTask(addresses().getCompanyAddressList());
            test::awaitTask(
                addresses().openFormForCompanyAddress(company(), formSavesEdited(edits, n)));
            AddressContactEditor &editor = *addresses().editor();
            // A new address starts empty and needs its other fields filled in; an edit keeps those
            // of its record and changes only the street.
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
            // Neither prefix is the stored EAR, so an edit changes the prefix as well as the name.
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
            // An edit gets these values from the by-id answer, so there only the name is typed
            // over.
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
        // The invitation is a modal and not a route, so the first one is closed separately from
        // the page stack.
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
        // Waits for both roles answered in SetUp, so that r1 and r2 are there to be picked. It is
        // an EXPECT because ASSERT cannot be used in a lambda that returns a value.
        EXPECT_TRUE(test::waitUntil([&] { return users().selectedCompanyUsers().size() == 2; }));
        // Any sheet will do here: it only has to lie beneath the role sheet, as the row's sheet
        // does in use.
        modals().openSheet(QStringLiteral("qrc:/row.qml"));
        const QString id = n == 0 ? QStringLiteral("r1") : QStringLiteral("r2");
        users().openChangeRoleSheet(id);
        users().chooseNewRole("Company_Personnel");
        // The chosen role is the same in both forms, so the mark is the id of the changed row: n =
        // 1 gives "companyRoleId":"r2".
        return QStringLiteral(R"("companyRoleId":"%1")").arg(id).toUtf8();
    };
    // The pages that remain once a form has closed: its list over home, without the form's own
    // route.
    const QStringList addressList {"/home", "/company-address-list"};
    const QStringList templateList {"/home", "/company-doc-template-list"};
    const QStringList companyList {"/home", "/companies"};
    const auto submitAddress = [this] { addresses().submit(); };
    const auto submitTemplate = [this] { templates().submit(); };
    const auto submitCompany = [this] { companyForms().submitForm(); };
    const auto submitInvitation = [this] { users().submitInvitation(); };
    const auto form = formRows();
    // Adding and changing a record share a path and differ by method, POST against PUT. The second
    // path is the list read that brings the saved record in; for templates it equals the first,
    // and for invitations and roles it is the role list of c1.
    const test::SecondFormRow forms[] = {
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
    test::saveTwoFormsOfEach(backend, navigator(), forms);
    // The company form's pictures are written on their own, and read by nothing after: the road
    // waits for the answer's end instead.
    ASSERT_NO_FATAL_FAILURE(pickAPicture());
    for (const bool upload : {true, false})
        for (const auto &[caseName, answer] : test::firstAnswerCases) {
            // writeTwoPictures leaves the first form with its write unanswered in each run, so an
            // answer on time has no place in it.
            if (answer == test::FirstAnswer::OnTime)
                continue;
            SCOPED_TRACE(std::string(upload ? "a picture's upload" : "a picture's delete")
                         + ", answered " + caseName);
            // Stops at the first failing combination, as writes it left held could spill into the
            // counts of the next.
            ASSERT_NO_FATAL_FAILURE(writeTwoPictures(upload, answer));
        }
}
