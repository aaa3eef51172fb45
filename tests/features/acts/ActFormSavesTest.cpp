/*
 * Puts every kind of act form through one scenario: start a save, leave the form while it waits,
 * then open and save a second form of the same kind. For each kind the test builds an opener,
 * which takes the round (0 or 1), fills in the form and returns the text it typed, and a submitter
 * that starts the save. These go into a table of rows with the paths, the page stack and the
 * success message, and a shared helper runs the table. SetUp scripts the reads and writes the
 * forms make, with two records wherever a change row opens a different one in each round.
 */
#include "tests/features/acts/ActsFixture.h"
#include "tests/support/SecondForm.h"

#include "features/acts/QuickActViewModel.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString formSavesContactPath = QStringLiteral("/api/app/act-contact/contact");
const QString formSavesContactListPath = QStringLiteral("/api/app/act-contact/a1/contacts");
// The same id n comes back whatever was written, so the two forms are told apart by their typed
// text and not by the ids in the answers.
const QByteArray formSavesSavedJson = R"({"status":{"success":true},"data":{"id":"n"}})";

// Each arg() call fills the lowest marker left, so the type has to come before the id: ("d1", 20)
// gives type 20 and id d1.
QString formSavesAddressJson(const char *id, int type)
{
    return QStringLiteral(R"({"type":%1,"countryId":1,"cityId":2170,"street":"Moda Cad. 12",)"
                          R"("isDisabled":false,"id":"%2","actId":"a1"})")
        .arg(type)
        .arg(id);
}

// The act's forms (the act, the quick act, its contacts and addresses), each of which can be left
// while its save waits: the loading overlay shows only after a wait.
class ActFormSavesTest : public test::ActsFixture
{
protected:
    void SetUp() override
    {
        ActsFixture::SetUp();
        for (const char *method : {"POST", "PUT"}) {
            backend.onJson(method, formSavesContactPath, formSavesSavedJson);
            backend.onJson(method, test::actAddressPath, formSavesSavedJson);
            backend.onJson(method, test::actPath, formSavesSavedJson);
        }
        // Two acts, because the change row loads a1 in its first round and a2 in its second.
        for (const char *id : {"a1", "a2"})
            backend.onJson("GET", QStringLiteral("/api/app/act-query/%1/by-id").arg(id),
                           "{\"status\":{\"success\":true},\"data\":"
                               + test::actJson(id, "Ege").toUtf8() + "}");
        backend.onJson("GET", test::actQueryPath, test::pagedJson({}));
        // The lookups by number find nobody: this one answers with an empty list and the next with
        // a success that has no data.
        backend.onJson("POST", "/api/app/gib-user/search-user", test::listJson({}));
        backend.onJson("GET", "/api/app/turmob/tax-payer-by-vkn-tckn",
                       R"({"status":{"success":true}})");
        backend.onJson("GET", formSavesContactListPath,
                       test::listJson({R"({"id":"k1","actId":"a1","firstName":"Zeynep"})",
                                       R"({"id":"k2","actId":"a1","firstName":"Ali"})"}));
        backend.onJson(
            "GET", test::actAddressPath,
            test::listJson({formSavesAddressJson("i1", 10), formSavesAddressJson("d1", 20)}));
        backend.onJson("GET", "/api/app/gib-user/gib-user-alias", test::listJson({}));
    }
    QuickActViewModel &quick() { return locator.get<QuickActViewModel>(); }
    // The id matches the contact list's path and the actId of the scripted contacts and addresses.
    static api::ActDto act()
    {
        return api::ActDtoBuilder().setId("a1").setLegalName("Ege").setActFullAddress("x").build();
    }
};

} // namespace

// A form left while its save waits, and another opened: that form's own save goes out, and each
// answer tells of its own form only. The first answer shows no success over the second form and
// still brings its record into the list; the second answer closes the second form with its own.
// A new act's save writes twice, the act then its delivery address, and may wait on either.
TEST_F(ActFormSavesTest, ASecondFormSendsItsOwnSaveWhileTheFirstWaits)
{
    // The page stacks expected beneath the forms; each row passes its own along with its opener.
    const QStringList contactList {"/home", "/act-contact-list"};
    const QStringList addressList {"/home", "/act-address-list"};
    // Round 0 is the form left waiting and round 1 the one opened after it. The number is typed
    // into the form and also returned as UTF-8 bytes, so a request body can be matched to its
    // form.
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
              // The two ids are captured by value, because they are parameters that end when
              // contactForm returns, while the opener runs later. Without ids both rounds add;
              // with k1 and k2, round 0 changes k1 and round 1 changes k2.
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
    // The act form, its own address step's street told apart.
    const auto actStreet = [this](int n) {
        const std::string typed = n == 0 ? "Bağdat Cad. 1" : "Moda Cad. 40";
        this->form().addressBuilder().setStreet(typed);
        return QByteArray::fromStdString(typed);
    };
    const auto actTitle = [this](int n) {
        const QString typed
            = n == 0 ? QStringLiteral("Ege Market") : QStringLiteral("Deniz Market");
        this->form().form()->setTitle(typed);
        return typed.toUtf8();
    };
    // Loading without an id starts a new act. Number, title and street differ between the rounds,
    // and the street is the one returned because it turns up in both writes, the act's and its
    // delivery address's.
    const auto newAct = [&](int n) {
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/act-list");
        test::awaitTask(this->form().loadAct());
        this->form().form()->setVknTckn(n == 0 ? "4810022334" : "1112223334");
        actTitle(n);
        this->form().contactBuilder().setFirstName("Mert").setLastName("Aydın");
        this->form().addressBuilder().setCountryId(1).setCityId(2171);
        return actStreet(n);
    };
    // Both acts are scripted with the name Ege, so the title typed here is what tells their saves
    // apart.
    const auto changedAct = [&](int n) {
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/act-list");
        test::awaitTask(this->form().loadAct(std::string(n == 0 ? "a1" : "a2")));
        return actTitle(n);
    };
    // The quick act form, opened from the picker's "+".
    const auto quickAct = [&](int n) {
        // This form opens straight over /home with no act list beneath it, which is why its rows
        // expect pickerPage.
        navigator().pushNamedAndRemoveAll("/home");
        test::awaitTask(quick().openForm());
        const QString number = n == 0 ? "4810022334" : "1112223334";
        // Typed and left: its check finds nobody, so the save takes it at once.
        quick().form()->setVknTckn(number);
        test::awaitTask(quick().quickActDuplicateCheck(number));
        const QByteArray typed = n == 0 ? "Bağdat Cad. 1" : "Moda Cad. 40";
        quick().setStreet(QString::fromUtf8(typed));
        return typed;
    };
    // Adds what the rows have in common: the log of shown texts, the reset of messages, the saved
    // answer, and the refusal with the text it has to show. The path names the write that waits,
    // the list path the read that brings the saved record back.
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
    // this-> is needed to reach the fixture's form(), since a plain form here names the lambda
    // declared above.
    const auto submitAct = [this] { this->form().save(); };
    const auto submitQuickAct = [this] { quick().save(); };
    const QStringList actList {"/home", "/act-list"};
    const QStringList pickerPage {"/home"};
    const QByteArray firstStreet = "Bağdat Cad. 1";
    const QByteArray secondStreet = "Moda Cad. 40";
    // A new act's save is two writes, the act then its delivery address: each form's act is
    // made with its own fields, and each act made gets its own form's delivery address.
    const auto ownActs = [&](test::FirstAnswer) {
        // The first act has gone out whatever its answer turns out to be, so both streets are
        // expected in either case.
        test::expectBodies(backend, "POST", test::actPath, {firstStreet, secondStreet});
    };
    const auto ownActsAndAddresses = [&](test::FirstAnswer answer) {
        ownActs(answer);
        // A delivery address is sent once its act is saved. If the first act is refused, its
        // address never goes out and the second form's street stands alone; otherwise both streets
        // are sent.
        if (answer == test::FirstAnswer::Failed)
            test::expectBodies(backend, "POST", test::actAddressPath, {secondStreet});
        else
            test::expectBodies(backend, "POST", test::actAddressPath, {firstStreet, secondStreet});
    };
    // A new act's save waiting on `path`.
    const auto newActSave = [&](QString path, QStringList onList,
                                std::function<QByteArray(int)> open, std::function<void()> submit) {
        // The message is the act's even when the delivery address is the write that waits, because
        // the two writes count as one save.
        return form("POST", std::move(path), test::actQueryPath, std::move(onList), std::move(open),
                    std::move(submit), "T:act_add_success");
    };
    // The rows for new acts end with a check on the bodies, which receives the outcome of the
    // first answer; the other rows leave it out. The address rows name one path twice, because its
    // list and its writes differ by method alone.
    const test::SecondFormRow forms[] = {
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
        {"act add, its act waiting", newActSave(test::actPath, actList, newAct, submitAct),
         ownActsAndAddresses},
        {"act add, its delivery address waiting",
         newActSave(test::actAddressPath, actList, newAct, submitAct), ownActs},
        {"act change",
         form("PUT", test::actPath, test::actQueryPath, actList, changedAct, submitAct,
              "T:act_update_success")},
        {"quick act add, its act waiting",
         newActSave(test::actPath, pickerPage, quickAct, submitQuickAct), ownActsAndAddresses},
        {"quick act add, its delivery address waiting",
         newActSave(test::actAddressPath, pickerPage, quickAct, submitQuickAct), ownActs},
    };
    // The rows hold closures that refer to this test's local variables, so they have to run before
    // the test returns.
    test::saveTwoFormsOfEach(backend, navigator(), forms);
}
