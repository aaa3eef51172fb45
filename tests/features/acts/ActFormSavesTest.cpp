#include "tests/features/acts/ActsFixture.h"
#include "tests/support/SecondForm.h"

#include <functional>
#include <optional>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString formSavesContactPath = QStringLiteral("/api/app/act-contact/contact");
const QString formSavesContactListPath = QStringLiteral("/api/app/act-contact/a1/contacts");
const QByteArray formSavesSavedJson = R"({"status":{"success":true},"data":{"id":"n"}})";

QString formSavesAddressJson(const char *id, int type)
{
    return QStringLiteral(R"({"type":%1,"countryId":1,"cityId":2170,"street":"Moda Cad. 12",)"
                          R"("isDisabled":false,"id":"%2","actId":"a1"})")
        .arg(type)
        .arg(id);
}

// The act's contact and address forms, each saved without the loading overlay.
class ActFormSavesTest : public test::ActsFixture
{
protected:
    void SetUp() override
    {
        ActsFixture::SetUp();
        for (const char *method : {"POST", "PUT"}) {
            backend.onJson(method, formSavesContactPath, formSavesSavedJson);
            backend.onJson(method, test::actAddressPath, formSavesSavedJson);
        }
        backend.onJson("GET", formSavesContactListPath,
                       test::listJson({R"({"id":"k1","actId":"a1","firstName":"Zeynep"})",
                                       R"({"id":"k2","actId":"a1","firstName":"Ali"})"}));
        backend.onJson(
            "GET", test::actAddressPath,
            test::listJson({formSavesAddressJson("i1", 10), formSavesAddressJson("d1", 20)}));
        backend.onJson("GET", "/api/app/gib-user/gib-user-alias", test::listJson({}));
    }
    static api::ActDto act()
    {
        return api::ActDtoBuilder().setId("a1").setLegalName("Ege").setActFullAddress("x").build();
    }
};

} // namespace

// A form left while its save waits, and another opened: that form's own save goes out, and each
// answer tells of its own form only. The first answer shows no success over the second form and
// still brings its record into the list; the second answer closes the second form with its own.
TEST_F(ActFormSavesTest, ASecondFormSendsItsOwnSaveWhileTheFirstWaits)
{
    struct Form
    {
        const char *name;
        const char *method;
        QString path;
        QString listPath;
        QStringList onList;
        // Opens the first (0) or the second (1) form and fills it in; what its request carries.
        std::function<QByteArray(int)> open;
        std::function<void()> submit;
        const char *success;
    };
    const QStringList contactList {"/home", "/act-contact-list"};
    const QStringList addressList {"/home", "/act-address-list"};
    const auto phone = [this](int n) {
        const QString typed
            = n == 0 ? QStringLiteral("05321110000") : QStringLiteral("05442220000");
        contacts().editor()->contact()->setMainCellPhone(typed);
        return typed.toUtf8();
    };
    const auto street = [this](int n) {
        const std::string typed = n == 0 ? "Bağdat Cad. 1" : "Moda Cad. 40";
        addresses().actAddressDtoBuilder().setStreet(typed);
        return QByteArray::fromStdString(typed);
    };
    const std::vector<Form> forms {
        {"contact add", "POST", formSavesContactPath, formSavesContactListPath, contactList,
         [&](int n) {
             contacts().openActContactList(act());
             test::awaitTask(contacts().openFormForActContact(act()));
             return phone(n);
         },
         [&] { contacts().submit(); }, "T:act_contact_add_success"},
        {"contact change", "PUT", formSavesContactPath, formSavesContactListPath, contactList,
         [&](int n) {
             contacts().openActContactList(act());
             test::awaitTask(
                 contacts().openFormForActContact(act(), std::string(n == 0 ? "k1" : "k2")));
             return phone(n);
         },
         [&] { contacts().submit(); }, "T:act_contact_update_success"},
        {"address add", "POST", test::actAddressPath, test::actAddressPath, addressList,
         [&](int n) {
             addresses().openActAddressList(act());
             test::awaitTask(
                 addresses().openFormForActAddress(act(), true, api::AddressTypes::Delivery));
             return street(n);
         },
         [&] { addresses().submit(); }, "T:act_address_add_success"},
        {"address change", "PUT", test::actAddressPath, test::actAddressPath, addressList,
         [&](int n) {
             addresses().openActAddressList(act());
             test::awaitTask(addresses().openFormForActAddress(
                 act(), false, api::AddressTypes::Invoice, std::string(n == 0 ? "i1" : "d1")));
             return street(n);
         },
         [&] { addresses().submit(); }, "T:act_address_update_success"},
    };
    using test::FirstAnswer;
    FakeBackend::Reply held;
    held.noAnswer = true;
    const FakeBackend::Reply saved = FakeBackend::json(formSavesSavedJson);
    for (const Form &f : forms)
        for (const auto &[caseName, answer] : test::firstAnswerCases) {
            SCOPED_TRACE(std::string(f.name) + ", answered " + caseName);
            // The store tells a message again once the last has gone.
            messages().reset();
            navigator().pushNamedAndRemoveAll("/home");
            const QByteArray first = f.open(0);
            const QStringList onForm = navigator().stackNames();
            ASSERT_EQ(onForm.size(), 3);
            ASSERT_TRUE(test::waitUntilSettled());
            backend.clearRequests();
            shownTexts.clear();
            const auto sent = [&] { return backend.requestsTo(f.method, f.path); };
            const auto said = [&](int times) {
                return test::waitUntil([&] { return shownTexts.count(f.success) == times; });
            };
            const auto back = [&] {
                // As Escape does; the second form opens from the list the first was opened from.
                navigator().pushNamedAndRemoveAll("/home");
                return f.open(1);
            };
            if (answer == FirstAnswer::OnTime) {
                f.submit();
                ASSERT_TRUE(said(1));
                EXPECT_EQ(navigator().stackNames(), f.onList);
                messages().reset();
                const QByteArray second = back();
                f.submit();
                ASSERT_TRUE(said(2));
                ASSERT_EQ(sent().size(), 2u);
                EXPECT_TRUE(sent()[1].body.contains(second));
                EXPECT_EQ(navigator().stackNames(), f.onList);
                ASSERT_TRUE(test::waitUntilSettled());
                continue;
            }
            backend.on(f.method, f.path, held);
            f.submit();
            ASSERT_TRUE(test::waitUntil([&] { return sent().size() == 1; }));
            EXPECT_TRUE(sent()[0].body.contains(first));
            const QByteArray second = back();
            ASSERT_EQ(navigator().stackNames(), onForm);
            if (answer != FirstAnswer::MovedOn) {
                f.submit();
                ASSERT_TRUE(test::waitUntil([&] { return sent().size() == 2; }))
                    << "the second form's save goes out while the first waits";
                EXPECT_TRUE(sent()[1].body.contains(second)) << sent()[1].body.toStdString();
            }
            const std::size_t reads = backend.requestsTo("GET", f.listPath).size();
            ASSERT_EQ(backend.answerHeld(f.method, f.path,
                                         answer == FirstAnswer::Failed
                                             ? FakeBackend::refused("Kaydedilemedi")
                                             : saved,
                                         1),
                      1u);
            if (answer == FirstAnswer::Failed) {
                ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("Kaydedilemedi"); }))
                    << "its own failure";
            } else {
                // The success would show before this read.
                ASSERT_TRUE(test::waitUntil([&] {
                    return backend.requestsTo("GET", f.listPath).size() > reads;
                })) << "the list reads the first record in";
            }
            EXPECT_EQ(navigator().stackNames(), onForm) << "the second form stays";
            EXPECT_FALSE(shownTexts.contains(f.success)) << shownTexts.join(" | ").toStdString();
            backend.on(f.method, f.path, saved);
            if (answer == FirstAnswer::MovedOn) {
                f.submit();
            } else {
                ASSERT_EQ(backend.answerHeld(f.method, f.path, saved), 1u);
            }
            ASSERT_TRUE(said(1)) << "the second form's own success";
            ASSERT_EQ(sent().size(), 2u) << "one request a form";
            EXPECT_TRUE(sent()[1].body.contains(second)) << sent()[1].body.toStdString();
            EXPECT_EQ(navigator().stackNames(), f.onList)
                << "the second form closes with its own answer";
            ASSERT_TRUE(test::waitUntilSettled());
        }
}
