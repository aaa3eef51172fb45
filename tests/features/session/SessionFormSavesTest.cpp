#include "features/session/ProfileViewModel.h"
#include "shell/MessageStore.h"
#include "tests/features/session/SessionFixture.h"
#include "tests/support/SecondForm.h"

#include <QStringList>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString formSavesDetailsPath = QStringLiteral("/api/app/user-profile/change-user-details");
const QString formSavesUserPath = QStringLiteral("/api/app/user-profile/user-details");

// The account's forms whose saves the loading overlay does not guard (it shows after a wait): the
// user may leave a form while its save waits and open it again.
class SessionFormSavesTest : public test::SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {"/profile", {}}}, {"/error", {}});
        auth().setTokenResponse(TokenResponse("a1", "Bearer", 3600, "r"));
        storeToken(*auth().tokenResponse());
        navigator().pushNamedAndRemoveAll("/home");
        backend.onJson("GET", formSavesUserPath,
                       R"({"status":{"success":true},"data":{"id":"u1","firstName":"Ayşe",)"
                       R"("lastName":"Kaya","cellPhone":"05321234567",)"
                       R"("email":"ayse@example.com","emailConfirmed":true}})");
        QObject::connect(&messages(), &MessageStore::messageChanged, &messages(), [this] {
            if (!messages().message().isEmpty())
                shown.append(messages().message());
        });
    }

    ProfileViewModel &profile() { return locator.get<ProfileViewModel>(); }
    MessageStore &messages() { return locator.get<MessageStore>(); }

    // Every message shown since the last form's save began.
    QStringList shown;
};

} // namespace

// A form left while its save waits, and opened again: its new opening's save goes out, and each
// answer tells of its own opening only. The first answer shows no success over the form opened
// again and still reads the user in; the second answer closes it with its own.
TEST_F(SessionFormSavesTest, ASecondFormSendsItsOwnSaveWhileTheFirstWaits)
{
    const auto profileForm = [this](int n) {
        navigator().pushNamedAndRemoveAll("/home");
        profile().openProfile();
        EXPECT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/profile"; }));
        const QString phone
            = n == 0 ? QStringLiteral("05329998877") : QStringLiteral("05441112233");
        profile().userDetails()->setCellPhone(phone);
        return phone.toUtf8();
    };
    const auto form = test::formSaves(
        shown, [this] { messages().reset(); }, FakeBackend::json(R"({"status":{"success":true}})"),
        FakeBackend::refused("Kayıt reddedildi"), QStringLiteral("Kayıt reddedildi"));
    const std::pair<const char *, test::SecondFormSave> forms[] = {
        {"the profile",
         form(
             "POST", formSavesDetailsPath, formSavesUserPath, {"/home"}, profileForm,
             [this] { profile().saveUserDetails(); }, "user_details_updated")},
    };
    test::saveEachFormTwice(backend, navigator(), forms);
}
