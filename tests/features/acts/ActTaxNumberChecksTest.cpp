#include "features/acts/QuickActViewModel.h"
#include "tests/features/acts/ActsFixture.h"
#include "tests/support/Settled.h"

#include <functional>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString checksTaxPayerPath = QStringLiteral("/api/app/turmob/tax-payer-by-vkn-tckn");
const QString checksUsersPath = QStringLiteral("/api/app/gib-user/search-user");

// The registry's answer for a company of that title.
QByteArray registryTitled(const char *title, const char *office)
{
    return QStringLiteral(R"({"status":{"success":true},"data":{"identityTitle":"%1",)"
                          R"("taxOfficeName":"%2"}})")
        .arg(QString::fromUtf8(title), QString::fromUtf8(office))
        .toUtf8();
}

// A form whose tax number is checked as the user leaves the field.
struct CheckedForm
{
    const char *name;
    std::function<QCoro::Task<>()> open;
    std::function<void(const QString &)> type;
    std::function<QCoro::Task<>()> check;
    std::function<QString()> title;
    std::function<QString()> taxOffice;
};

class ActTaxNumberChecksTest : public test::ActsFixture
{
protected:
    void SetUp() override
    {
        ActsFixture::SetUp();
        backend.onJson("GET", test::actQueryPath, test::pagedJson({}));
        backend.onJson("POST", checksUsersPath, test::listJson({}));
    }

    QuickActViewModel &quick() { return locator.get<QuickActViewModel>(); }

    std::vector<CheckedForm> forms()
    {
        return {
            {"the act form", [this] { return form().loadAct(); },
             [this](const QString &number) { form().form()->setVknTckn(number); },
             [this] { return form().actDuplicateCheck(false); },
             [this] { return form().form()->title(); },
             [this] { return form().form()->taxOfficeName(); }},
            {"the quick act form", [this] { return quick().openForm(); },
             [this](const QString &number) { quick().form()->setVknTckn(number); },
             [this] {
                 return quick().quickActDuplicateCheck(
                     QString::fromStdString(quick().actBuilder().vknTckn().value_or("")));
             },
             [this] { return quick().form()->title(); },
             [this] { return quick().form()->taxOfficeName(); }},
        };
    }
};

} // namespace

// A check answers for the number and the form it was begun for: once the number is corrected
// (and checked again) or another form is opened, its late answer fills nothing, offers no act
// and tells no failure; on time it fills the form.
TEST_F(ActTaxNumberChecksTest, ALateCheckFillsOnlyTheFormAndNumberItWasFor)
{
    enum class Then { OnTime, NumberCorrected, NumberCorrectedAndFailed, FormReopened };
    const std::pair<const char *, Then> cases[] = {
        {"on time", Then::OnTime},
        {"after the number was corrected and checked", Then::NumberCorrected},
        {"refused, after the number was corrected and checked", Then::NumberCorrectedAndFailed},
        {"after another form was opened", Then::FormReopened},
    };
    for (const CheckedForm &f : forms())
        for (const auto &[caseName, then] : cases) {
            SCOPED_TRACE(std::string(f.name) + ", answered " + caseName);
            navigator().pushNamedAndRemoveAll("/home");
            test::awaitTask(f.open());
            messages().reset();
            shownTexts.clear();
            FakeBackend::Reply held;
            held.noAnswer = true;
            backend.on("GET", checksTaxPayerPath, held);
            backend.clearRequests();
            f.type(QStringLiteral("1112223334"));
            auto first = f.check();
            ASSERT_TRUE(test::waitUntil(
                [&] { return backend.requestsTo("GET", checksTaxPayerPath).size() == 1; }));
            const FakeBackend::Reply registryAnswer
                = FakeBackend::json(registryTitled("GÜNEŞ TEKSTİL A.Ş.", "Bornova"));
            if (then == Then::OnTime) {
                ASSERT_EQ(backend.answerHeld("GET", checksTaxPayerPath, registryAnswer), 1u);
                test::awaitTask(std::move(first));
                EXPECT_EQ(f.title(), "GÜNEŞ TEKSTİL A.Ş.");
                EXPECT_EQ(f.taxOffice(), "Bornova");
                continue;
            }
            if (then == Then::FormReopened) {
                test::awaitTask(f.open());
            } else {
                backend.onJson("GET", checksTaxPayerPath,
                               registryTitled("EGE MARKET A.Ş.", "Karşıyaka"));
                f.type(QStringLiteral("4810022334"));
                test::awaitTask(f.check());
                ASSERT_EQ(f.title(), "EGE MARKET A.Ş.");
            }
            const QString shownTitle = f.title();
            const QString shownOffice = f.taxOffice();
            const FakeBackend::Reply refused
                = FakeBackend::json(R"({"error":{"message":"Sicil okunamadı"}})", 500);
            ASSERT_EQ(backend.answerHeld("GET", checksTaxPayerPath,
                                         then == Then::NumberCorrectedAndFailed ? refused
                                                                                : registryAnswer),
                      1u);
            test::awaitTask(std::move(first));
            ASSERT_TRUE(test::waitUntilSettled());
            EXPECT_EQ(f.title(), shownTitle) << "the form shows what its own number found";
            EXPECT_EQ(f.taxOffice(), shownOffice);
            EXPECT_FALSE(shownTexts.contains(QStringLiteral("Sicil okunamadı")))
                << shownTexts.join(" | ").toStdString();
        }
}

// An act found under a number the user has corrected since is no act to offer for the form.
TEST_F(ActTaxNumberChecksTest, AnActFoundUnderACorrectedNumberIsNotOffered)
{
    for (const CheckedForm &f : forms()) {
        SCOPED_TRACE(f.name);
        navigator().pushNamedAndRemoveAll("/home");
        test::awaitTask(f.open());
        modals().closeAll();
        FakeBackend::Reply held;
        held.noAnswer = true;
        backend.on("GET", test::actQueryPath, held);
        backend.clearRequests();
        f.type(QStringLiteral("1234567890"));
        auto check = f.check();
        ASSERT_TRUE(test::waitUntil(
            [&] { return backend.requestsTo("GET", test::actQueryPath).size() == 1; }));
        f.type(QStringLiteral("4810022334"));
        ASSERT_EQ(backend.answerHeld(
                      "GET", test::actQueryPath,
                      FakeBackend::json(test::pagedJson({test::actJson("a1", "Ege Market")}))),
                  1u);
        test::awaitTask(std::move(check));
        EXPECT_EQ(modals().count(), 0) << "no act offered for the corrected number";
        EXPECT_TRUE(backend.requestsTo("GET", checksTaxPayerPath).empty())
            << "nothing looked up for the number left";
        backend.onJson("GET", test::actQueryPath, test::pagedJson({}));
    }
}
