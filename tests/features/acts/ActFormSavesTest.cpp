#include "tests/features/acts/ActsFixture.h"
#include "tests/support/SecondForm.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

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
    const auto contactForm
        = [&](std::optional<std::string> first, std::optional<std::string> second) {
              return [&, first, second](int n) {
                  navigator().pushNamedAndRemoveAll("/home");
                  contacts().openActContactList(act());
                  test::awaitTask(contacts().openFormForActContact(act(), n == 0 ? first : second));
                  return phone(n);
              };
          };
    const auto addressForm = [&](std::optional<std::string> first,
                                 std::optional<std::string> second) {
        return [&, first, second](int n) {
            navigator().pushNamedAndRemoveAll("/home");
            addresses().openActAddressList(act());
            const std::optional<std::string> id = n == 0 ? first : second;
            test::awaitTask(addresses().openFormForActAddress(
                act(), !id, id ? api::AddressTypes::Invoice : api::AddressTypes::Delivery, id));
            return street(n);
        };
    };
    const auto form = [&](const char *method, QString path, QString listPath, QStringList onList,
                          std::function<QByteArray(int)> open, std::function<void()> submit,
                          const char *success) {
        return test::formSave(
            method, std::move(path), std::move(listPath), std::move(onList), std::move(open),
            std::move(submit), success, shownTexts, [this] { messages().reset(); },
            FakeBackend::json(formSavesSavedJson), FakeBackend::refused("Kaydedilemedi"),
            QStringLiteral("Kaydedilemedi"));
    };
    const auto submitContact = [this] { contacts().submit(); };
    const auto submitAddress = [this] { addresses().submit(); };
    const std::pair<const char *, test::SecondFormSave> forms[] = {
        {"contact add",
         form("POST", formSavesContactPath, formSavesContactListPath, contactList,
              contactForm(std::nullopt, std::nullopt), submitContact, "T:act_contact_add_success")},
        {"contact change",
         form("PUT", formSavesContactPath, formSavesContactListPath, contactList,
              contactForm("k1", "k2"), submitContact, "T:act_contact_update_success")},
        {"address add",
         form("POST", test::actAddressPath, test::actAddressPath, addressList,
              addressForm(std::nullopt, std::nullopt), submitAddress, "T:act_address_add_success")},
        {"address change",
         form("PUT", test::actAddressPath, test::actAddressPath, addressList,
              addressForm("i1", "d1"), submitAddress, "T:act_address_update_success")},
    };
    for (const auto &[name, f] : forms)
        for (const auto &[caseName, answer] : test::firstAnswerCases) {
            SCOPED_TRACE(std::string(name) + ", answered " + caseName);
            ASSERT_NO_FATAL_FAILURE(test::saveTwoForms(backend, navigator(), f, answer));
        }
}
