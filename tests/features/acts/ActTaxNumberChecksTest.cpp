/*
 * Checks how two act forms, the full one and the quick one, treat a tax number look-up whose
 * answer comes on time, late, refused or for a number since corrected. A check first queries the
 * acts for that number and then asks the registry, so a case can stop it at either step by holding
 * or refusing the matching route. Both forms are wrapped in the same set of callbacks, and nearly
 * every scenario runs over the two. The rule behind the cases is that a look-up may fill or clear
 * what an earlier look-up put in, but not what the user typed.
 */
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
    // Both values go in with a single arg() call, so a "%2" inside the title would not be taken
    // for the place of the office. The text is inserted without JSON escaping: a title or office
    // passed here must hold no quote or backslash.
    return QStringLiteral(R"({"status":{"success":true},"data":{"identityTitle":"%1",)"
                          R"("taxOfficeName":"%2"}})")
        .arg(QString::fromUtf8(title), QString::fromUtf8(office))
        .toUtf8();
}

const QByteArray notRegistered = R"({"error":{"message":"Vergi numarası kayıtlı değil."}})";

// A form whose tax number is checked as the user leaves the field.
struct CheckedForm
{
    // Each callback reaches one form through its own view model, so a scenario is written once. In
    // check and search the caller gets a task to hold or await, while leave returns nothing and
    // its work has to be waited for until things settle.
    const char *name;
    std::function<QCoro::Task<>()> open;
    std::function<void(const QString &)> type;
    std::function<QCoro::Task<>()> check;
    std::function<QString()> title;
    std::function<QString()> taxOffice;
    // The field left again, as the page tells it; the search button's check.
    std::function<void()> leave;
    std::function<QCoro::Task<>()> search;
    std::function<void(const QString &)> typeTitle;
    std::function<void(const QString &)> typeTaxOffice;
};

class ActTaxNumberChecksTest : public test::ActsFixture
{
protected:
    // The base set-up runs first, as the backend is used right after it. By default no act has the
    // number and no registered user is found, so a check goes on to the registry, whose reply each
    // case sets for itself.
    void SetUp() override
    {
        ActsFixture::SetUp();
        backend.onJson("GET", test::actQueryPath, test::pagedJson({}));
        backend.onJson("POST", checksUsersPath, test::listJson({}));
    }

    QuickActViewModel &quick() { return locator.get<QuickActViewModel>(); }

    // The requests of a tax number's check: the act query, the registry and the user list.
    std::size_t lookUps()
    {
        // The act list is read from the same path as the duplicate query, so an act request counts
        // only when it carries VknTckn. The comparison yields 0 or 1 for each request, which is
        // what gets added up.
        std::size_t n = 0;
        for (const auto &request : backend.requests())
            n += (request.path == test::actQueryPath && request.query.hasQueryItem("VknTckn"))
                || request.path == checksUsersPath || request.path == checksTaxPayerPath;
        return n;
    }
    // A check of `number` whose registry answer is held until `answer` is called.
    template<class Check>
    void checkHeld(Check check, const std::function<void()> &meanwhile,
                   const FakeBackend::Reply &answer)
    {
        // The assertions here return from this helper alone, and the calling case goes on after
        // it. An assertion passed in through `meanwhile` behaves the same way, ending just that
        // callback.
        FakeBackend::Reply held;
        held.noAnswer = true;
        backend.on("GET", checksTaxPayerPath, held);
        // The wait below looks for exactly one registry request, so those of an earlier check have
        // to be cleared first.
        backend.clearRequests();
        auto running = check();
        ASSERT_TRUE(test::waitUntil(
            [&] { return backend.requestsTo("GET", checksTaxPayerPath).size() == 1; }));
        // Runs while the check is truly under way: the registry has been asked and has not
        // answered. What it changes on the form is there before the answer arrives.
        meanwhile();
        ASSERT_EQ(backend.answerHeld("GET", checksTaxPayerPath, answer), 1u);
        test::awaitTask(std::move(running));
    }

    // The callbacks capture the fixture, so the list must not outlive the case. The order counts
    // too: the act form comes first and the quick form second, and the export scenario case pairs
    // its own callbacks with them by index.
    std::vector<CheckedForm> forms()
    {
        return {
            {"the act form", [this] { return form().loadAct(); },
             [this](const QString &number) { form().form()->setVknTckn(number); },
             [this] { return form().actDuplicateCheck(false); },
             [this] { return form().form()->title(); },
             [this] { return form().form()->taxOfficeName(); },
             [this] { form().checkTaxNumber(false, false); },
             [this] { return form().actDuplicateCheck(true); },
             [this](const QString &text) { form().form()->setTitle(text); },
             [this](const QString &text) { form().form()->setTaxOfficeName(text); }},
            {"the quick act form", [this] { return quick().openForm(); },
             [this](const QString &number) { quick().form()->setVknTckn(number); },
             [this] {
                 // The number is read back from the builder, so typing it into the form has to
                 // reach the builder before the check starts. With no number set, the check is
                 // given an empty string.
                 return quick().quickActDuplicateCheck(
                     QString::fromStdString(quick().actBuilder().vknTckn().value_or("")));
             },
             [this] { return quick().form()->title(); },
             [this] { return quick().form()->taxOfficeName(); },
             [this] { quick().leaveTaxNumber(); },
             [this] {
                 return quick().quickActDuplicateCheck(
                     QString::fromStdString(quick().actBuilder().vknTckn().value_or("")));
             },
             [this](const QString &text) { quick().form()->setTitle(text); },
             [this](const QString &text) { quick().form()->setTaxOfficeName(text); }},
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
            // Each round begins from the home page with a newly opened form, and the messages are
            // cleared after opening, so that a text found later belongs to this round.
            navigator().pushNamedAndRemoveAll("/home");
            test::awaitTask(f.open());
            messages().reset();
            shownTexts.clear();
            FakeBackend::Reply held;
            held.noAnswer = true;
            backend.on("GET", checksTaxPayerPath, held);
            backend.clearRequests();
            f.type(QStringLiteral("1112223334"));
            // The task is kept and not awaited yet. It stays stopped at the held registry request
            // while the form changes underneath it.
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
                // Opening the form again types no number. What makes the old answer stale here is
                // the new form, not a different number.
                test::awaitTask(f.open());
            } else {
                // The new reply serves the second request, while the first one stays held. The
                // later check therefore finishes before the earlier one, and EGE MARKET is on the
                // form when the answer for 1112223334 arrives.
                backend.onJson("GET", checksTaxPayerPath,
                               registryTitled("EGE MARKET A.Ş.", "Karşıyaka"));
                f.type(QStringLiteral("4810022334"));
                test::awaitTask(f.check());
                ASSERT_EQ(f.title(), "EGE MARKET A.Ş.");
            }
            // Remembered after the newer form or check has settled. The late answer names GÜNEŞ
            // TEKSTİL and Bornova, so any part of it that got through would change one of the two
            // values.
            const QString shownTitle = f.title();
            const QString shownOffice = f.taxOffice();
            const FakeBackend::Reply refused
                = FakeBackend::json(R"({"error":{"message":"Sicil okunamadı"}})", 500);
            ASSERT_EQ(backend.answerHeld("GET", checksTaxPayerPath,
                                         then == Then::NumberCorrectedAndFailed ? refused
                                                                                : registryAnswer),
                      1u);
            // The stale check must still run to its end and not hang. The wait after it leaves
            // room for a message or a fill that would come slightly later.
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
        // Held at the act query this time, one step before the registry, so the number can be
        // corrected before the check knows whether an act exists.
        backend.on("GET", test::actQueryPath, held);
        backend.clearRequests();
        f.type(QStringLiteral("1234567890"));
        auto check = f.check();
        ASSERT_TRUE(test::waitUntil(
            [&] { return backend.requestsTo("GET", test::actQueryPath).size() == 1; }));
        // Typed without starting another check. The answer is stale simply because the field now
        // holds 4810022334, and no newer look-up has to take its place.
        f.type(QStringLiteral("4810022334"));
        ASSERT_EQ(backend.answerHeld(
                      "GET", test::actQueryPath,
                      FakeBackend::json(test::pagedJson({test::actJson("a1", "Ege Market")}))),
                  1u);
        test::awaitTask(std::move(check));
        EXPECT_EQ(modals().count(), 0) << "no act offered for the corrected number";
        EXPECT_TRUE(backend.requestsTo("GET", checksTaxPayerPath).empty())
            << "nothing looked up for the number left";
        // Puts back the quick answer, so that the next form does not open while the route still
        // holds its replies.
        backend.onJson("GET", test::actQueryPath, test::pagedJson({}));
    }
}

// "Yeni Cari" with a number the registry does not know: the title and the tax office are typed
// by hand. A look-up of that number after it clears nothing the user typed, and leaving the
// field again asks nothing: answered on time, late, refused, or for a corrected number.
TEST_F(ActTaxNumberChecksTest, WhatTheUserTypedStaysThroughTheLookUps)
{
    enum class Road { LeftAgain, SearchedOnTime, SearchedLate, SearchFailed, Corrected };
    const std::pair<const char *, Road> roads[] = {
        {"the field left again", Road::LeftAgain},
        {"searched again, answered on time", Road::SearchedOnTime},
        {"searched again, the registry answering late with a record", Road::SearchedLate},
        {"searched again, the act query refused", Road::SearchFailed},
        {"corrected to another number the registry does not know", Road::Corrected},
    };
    for (const CheckedForm &f : forms())
        for (const auto &[roadName, road] : roads) {
            SCOPED_TRACE(std::string(f.name) + ", " + roadName);
            navigator().pushNamedAndRemoveAll("/home");
            test::awaitTask(f.open());
            // Set anew for each road: the one that refuses the act query leaves a 500 behind, and
            // the late one leaves the registry holding its answers.
            backend.onJson("GET", test::actQueryPath, test::pagedJson({}));
            backend.onJson("GET", checksTaxPayerPath, notRegistered, 404);
            f.type(QStringLiteral("5550001112"));
            // The number is checked before anything is typed into the other fields. The registry
            // does not know it and fills nothing, so the title and the office that follow are
            // purely the user's own.
            test::awaitTask(f.check());
            f.typeTitle(QStringLiteral("Deniz Nakliyat"));
            f.typeTaxOffice(QStringLiteral("Moda"));
            // From here on lookUps() counts what the road itself causes, without the first check.
            backend.clearRequests();
            messages().reset();
            shownTexts.clear();
            QString title = QStringLiteral("Deniz Nakliyat");
            switch (road) {
            case Road::LeftAgain:
                // Leaving the field gives no task to await, so the zero is read after things have
                // settled; read at once, it could miss a request about to go out.
                f.leave();
                ASSERT_TRUE(test::waitUntilSettled());
                EXPECT_EQ(lookUps(), 0u) << "a number checked is not looked up again";
                break;
            case Road::SearchedOnTime:
                test::awaitTask(f.search());
                EXPECT_GT(lookUps(), 0u);
                break;
            case Road::SearchedLate:
                // The user corrects the title while the registry is slow to answer.
                checkHeld(
                    f.search, [&] { f.typeTitle(QStringLiteral("Deniz Lojistik")); },
                    FakeBackend::json(registryTitled("GÜNEŞ TEKSTİL A.Ş.", "Bornova")));
                title = QStringLiteral("Deniz Lojistik");
                break;
            case Road::SearchFailed: {
                backend.onJson("GET", test::actQueryPath, R"({"error":{"message":"Okunamadı"}})",
                               500);
                // The end of this search is recognised by its message on the screen, and the
                // settling after it lets any late clearing of the fields happen before they are
                // compared.
                auto failed = f.search();
                ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("Okunamadı"); }))
                    << shownTexts.join(" | ").toStdString();
                ASSERT_TRUE(test::waitUntilSettled());
                break;
            }
            case Road::Corrected:
                // The number changes from 5550001112 to 5550001113 and a real look-up follows. The
                // title stays all the same, because no registry answer had put it there.
                f.type(QStringLiteral("5550001113"));
                test::awaitTask(f.check());
                EXPECT_GT(lookUps(), 0u);
                break;
            }
            EXPECT_EQ(f.title(), title) << "what the user typed stays";
            EXPECT_EQ(f.taxOffice(), "Moda");
        }
}

// A number the registry filled, then corrected to one it does not know: the look-up clears the
// title and the tax office that fill put in, never a value the user typed over it; so too when
// its answer comes late or the act query is refused.
TEST_F(ActTaxNumberChecksTest, ALookUpClearsOnlyWhatTheFillOfAnotherNumberPutIn)
{
    enum class Answer { OnTime, Late, Refused };
    const std::pair<const char *, Answer> answers[] = {
        {"answered on time", Answer::OnTime},
        {"answered late", Answer::Late},
        {"the act query refused", Answer::Refused},
    };
    for (const CheckedForm &f : forms())
        for (const auto &[answerName, answer] : answers)
            for (const bool officeTyped : {false, true}) {
                SCOPED_TRACE(std::string(f.name) + ", " + answerName
                             + (officeTyped ? ", the office typed over the fill" : ""));
                navigator().pushNamedAndRemoveAll("/home");
                test::awaitTask(f.open());
                // The refused round leaves a 500 on this route, and the first check below needs an
                // act query that succeeds in order to get as far as the registry.
                backend.onJson("GET", test::actQueryPath, test::pagedJson({}));
                backend.onJson("GET", checksTaxPayerPath,
                               registryTitled("GÜNEŞ TEKSTİL A.Ş.", "Uludağ"));
                f.type(QStringLiteral("1112223334"));
                test::awaitTask(f.check());
                ASSERT_EQ(f.title(), "GÜNEŞ TEKSTİL A.Ş.");
                ASSERT_EQ(f.taxOffice(), "Uludağ");
                // Typing Bornova over Uludağ makes the office the user's own, while the title is
                // still the registry's. The next look-up has to tell the two fields apart: it
                // clears the title and keeps the office.
                if (officeTyped)
                    f.typeTaxOffice(QStringLiteral("Bornova"));
                shownTexts.clear();
                f.type(QStringLiteral("5550001112"));
                const FakeBackend::Reply unknown = FakeBackend::json(notRegistered, 404);
                if (answer == Answer::OnTime) {
                    backend.on("GET", checksTaxPayerPath, unknown);
                    test::awaitTask(f.check());
                } else if (answer == Answer::Late) {
                    // With the registry still silent, the title is already empty. The old fill is
                    // thus removed when the check of the new number starts, and does not wait for
                    // its outcome.
                    checkHeld(
                        f.check,
                        [&] {
                            EXPECT_EQ(f.title(), "")
                                << "the fill goes as the check of the new number begins";
                        },
                        unknown);
                } else {
                    // The registry route still holds the record of GÜNEŞ TEKSTİL in this branch.
                    // The empty title expected below therefore also shows that nothing was filled
                    // from it after the act query had failed.
                    backend.onJson("GET", test::actQueryPath,
                                   R"({"error":{"message":"Okunamadı"}})", 500);
                    auto failed = f.check();
                    ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("Okunamadı"); }));
                    ASSERT_TRUE(test::waitUntilSettled());
                }
                EXPECT_EQ(f.title(), "") << "the fill of the number before goes";
                EXPECT_EQ(f.taxOffice(), officeTyped ? "Bornova" : "");
            }
}

// The export scenario replaces a number the registry filled the form for with the abroad number:
// that fill goes, so none of it is saved under the abroad number, and what the user typed over
// it stays.
TEST_F(ActTaxNumberChecksTest, TheExportScenarioKeepsNoFillOfTheNumberItReplaces)
{
    // Listed in the order of forms(), since the loop takes both by the same index: picks[0]
    // belongs to the act form and picks[1] to the quick form. A form added there needs its
    // scenario callback here at the same place.
    const std::function<void(const QVariant &)> picks[] = {
        [this](const QVariant &scenario) { form().pickScenario(scenario); },
        [this](const QVariant &scenario) { quick().pickScenario(scenario); },
    };
    const std::vector<CheckedForm> checked = forms();
    for (std::size_t i = 0; i < checked.size(); ++i) {
        const CheckedForm &f = checked[i];
        SCOPED_TRACE(f.name);
        navigator().pushNamedAndRemoveAll("/home");
        test::awaitTask(f.open());
        backend.onJson("GET", checksTaxPayerPath, registryTitled("GÜNEŞ TEKSTİL A.Ş.", "Uludağ"));
        f.type(QStringLiteral("1112223334"));
        test::awaitTask(f.check());
        ASSERT_EQ(f.title(), "GÜNEŞ TEKSTİL A.Ş.");
        // The title stays as the registry filled it and the office becomes the user's, so a single
        // pick shows both halves of the rule.
        f.typeTaxOffice(QStringLiteral("Bornova"));
        // Picking the scenario is the only step between the fill and the checks: no look-up is
        // started here, so the pick itself has to clear the title.
        picks[i](qint64(api::InvoiceScenarios::Ihracat));
        EXPECT_EQ(f.title(), "") << "the fill of the number replaced goes";
        EXPECT_EQ(f.taxOffice(), "Bornova") << "what the user typed stays";
    }
    // The quick act form saved at once: nothing of GÜNEŞ TEKSTİL under the abroad number.
    backend.onJson("POST", test::actPath, R"({"status":{"success":true},"data":{"id":"a9"}})");
    // Saving the quick form posts the act and an address, and both routes get a successful answer
    // with an id.
    backend.onJson("POST", test::actAddressPath,
                   R"({"status":{"success":true},"data":{"id":"d9"}})");
    backend.clearRequests();
    // The quick form is still as the last round of the loop left it, with the scenario picked, the
    // title cleared and Bornova typed. It has to come last in forms() for this save to mean
    // anything.
    test::awaitTask(quick().addAct());
    const auto act = onlyBody("POST", test::actPath);
    // The number typed was 1112223334, so the one sent shows that the pick replaced it in the
    // builder as well.
    EXPECT_EQ(act.at("vknTckn"), "2222222222");
    EXPECT_EQ(act.at("isAbroadCustomer"), true);
    // The title may be left out of the body or sent as null; what it must not be is a text. The
    // office goes along, as the user typed it.
    EXPECT_FALSE(act.contains("title") && act.at("title").is_string());
    EXPECT_EQ(act.at("taxOfficeName"), "Bornova");
}
