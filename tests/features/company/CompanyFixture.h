#pragma once

#include "features/company/CompanyStore.h"
#include "net/ApiClient.h"
#include "net/HttpClient.h"
#include "net/TransportError.h"
#include "net/WorkGeneration.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/LoadingOverlay.h"
#include "shell/MessageStore.h"
#include "tests/features/session/SessionFixture.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace brantel::test {

// One write of a page for a table of writes: `open` prepares it, `act` makes it, and the backend
// takes it as `method` to `path`; `success` is the message it shows when taken.
struct WriteCase
{
    const char *name;
    std::function<void()> open;
    std::function<void()> act;
    const char *method;
    QString path;
    const char *success;
};

// The app's stores against a fake backend; texts show as "T:" and their key.
class CompanyFixture : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        KitLocale::setTranslator([](const QString &key) { return "T:" + key; });
        QObject::connect(&messages(), &MessageStore::messageChanged, &messages(), [this] {
            if (!messages().message().isEmpty())
                shownTexts.append(messages().message());
        });
    }
    void TearDown() override
    {
        KitLocale::setTranslator({});
        SessionFixture::TearDown();
    }

    CompanyStore &companies() { return locator.get<CompanyStore>(); }
    MessageStore &messages() { return locator.get<MessageStore>(); }

    // The shared client gives up on a silent backend soon.
    void shortenTimeOuts()
    {
        HttpClient::Options &options = locator.get<ApiClient>().httpClient().options();
        options.connectTimeout = std::chrono::milliseconds(800);
        options.receiveTimeout = std::chrono::milliseconds(800);
    }

    // The text of what the call failed with; none when it did not fail.
    template<typename T> static std::optional<QString> failureOf(QCoro::Task<T> call)
    {
        try {
            awaitTask(std::move(call), std::chrono::seconds(20));
        } catch (const WorkEndedError &) {
            // Ended with its company or session: dropped, and nothing is shown.
            return std::nullopt;
        } catch (const TransportError &error) {
            return error.text();
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        }
        return std::nullopt;
    }

    // Awaits work that its company's or session's end may stop: that end is how it stops.
    template<typename T> static void awaitEndedWork(QCoro::Task<T> work)
    {
        try {
            awaitTask(std::move(work));
        } catch (const WorkEndedError &) {
        }
    }

    void selectCompany(const char *id)
    {
        companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder().setId(id).build());
    }

    // A company of the list answer, with the users who hold a role in it.
    static QString companyJson(const char *id, const char *name, QStringList roleUserIds = {},
                               bool withRoles = true)
    {
        QStringList roles;
        for (const auto &user : roleUserIds)
            roles << QStringLiteral(R"({"userId":"%1","roleType":10})").arg(user);
        const QString rolesPart
            = withRoles ? QStringLiteral(R"(,"roles":[%1])").arg(roles.join(u',')) : QString();
        return QStringLiteral(R"({"id":"%1","name":"%2"%3})").arg(id, name, rolesPart);
    }

    // Every message shown, in order; a test empties it where it starts to look.
    QStringList shownTexts;

    // True once a message has been shown since shownTexts was emptied and the last one shown is
    // an error.
    bool waitForShownError()
    {
        return test::waitUntil(
            [&] { return !shownTexts.isEmpty() && messages().type() == MessageType::Error; });
    }

    // Makes the write answered by `reply`: true when its failure shows and its success does not.
    bool failsOnAnswer(const WriteCase &write, const FakeBackend::Reply &reply)
    {
        backend.on(write.method, write.path, reply);
        backend.clearRequests();
        shownTexts.clear();
        messages().reset();
        write.act();
        const bool failed = waitForShownError();
        test::spinFor(std::chrono::milliseconds(50));
        return failed && !shownTexts.contains(write.success);
    }

    // How a write's first run ends while a second tap comes: a late success, or no answer until
    // the client gives up (the shared client's time-out shortened).
    enum class FirstRun { SlowAnswer, TimeOut };
    // Taps the write twice, 60 ms apart, while the first run lasts; waits until both have ended
    // and a while after. How many requests of `method` to `path` reached the backend.
    std::size_t requestsForTwoTaps(const QString &method, const QString &path,
                                   const std::function<void()> &tap, FirstRun run,
                                   const QByteArray &success = R"({"status":{"success":true}})")
    {
        using namespace std::chrono_literals;
        FakeBackend::Reply answer = FakeBackend::json(success);
        if (run == FirstRun::SlowAnswer) {
            answer.delay = 400ms;
        } else {
            shortenTimeOuts();
            answer = FakeBackend::faulty(FakeBackend::Fault::Hang);
        }
        backend.on(method, path, answer);
        backend.clearRequests();
        tap();
        // Tapped again 60 ms in: before the first run's answer or time-out, however late a busy
        // machine wakes.
        test::spinThen(60ms, tap);
        test::waitUntil([&] { return !backend.requestsTo(method, path).empty(); });
        // Past the first run's end: a second request queued behind it would have gone by then.
        test::spinFor(run == FirstRun::SlowAnswer ? 900ms : 1500ms);
        return backend.requestsTo(method, path).size();
    }

    // Taps the write twice while every answer of GET `readPath` fails, until the read's failure
    // shows; checks what the write left (`done`, if any) before the route answers again. False
    // when the read's failure never showed.
    bool tapTwiceWhileEveryReadFails(const QString &readPath, const std::function<void()> &tap,
                                     const std::function<void()> &done)
    {
        const QString failure = QStringLiteral("Liste okunamadı");
        backend.failAnswer("GET", readPath, 1, FakeBackend::refused(failure.toUtf8()), true);
        tap();
        tap();
        const bool readFailed = test::waitUntil([&] { return shownTexts.contains(failure); });
        if (readFailed && done)
            done();
        backend.clearFailures();
        return readFailed;
    }

    // What loading a company reads beside its own data (the act forms' lists, the e-invoice
    // registration status, the balance), answered empty for a test that does not look at it.
    void answerCompanyLoads()
    {
        backend.onJson("GET", "/api/app/definitions/currencies", "[]");
        backend.onJson("GET", "/api/app/definitions/countries", "[]");
        backend.onJson("GET", "/api/app/definitions/country-details/*", R"({"id":1})");
        backend.onJson("GET", "/api/app/invoice-svc-provider-registration-tran/current-status/*",
                       R"({"status":{"success":true}})");
        backend.onJson("POST", "/api/app/company/get-company-balance",
                       R"({"status":{"success":true}})");
    }

    // How the work a user began ends while its write is on its way: another company made
    // current, or a logout (as a refresh token the backend refused also ends it).
    struct Leaving
    {
        const char *name;
        std::function<void(CompanyFixture &)> leave;
    };
    static std::vector<Leaving> waysOfLeaving()
    {
        return {{"a switch of company", [](CompanyFixture &f) { f.selectCompany("c2"); }},
                {"a logout", [](CompanyFixture &f) { runInBackground(f.auth().logout()); }}};
    }

    // Starts `act`, whose write goes as `method` to `path` and is answered `reply` 600 ms after
    // it arrived; once it has arrived, leaves as `leaving` says, then waits past the answer
    // until the work under way has ended. Whatever the test shows of the answer is since then.
    void leaveWhileWriting(const Leaving &leaving, const QString &method, const QString &path,
                           FakeBackend::Reply reply, const std::function<void()> &act)
    {
        using namespace std::chrono_literals;
        reply.delay = 600ms;
        backend.on(method, path, reply);
        backend.clearRequests();
        shownTexts.clear();
        messages().reset();
        act();
        ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo(method, path).empty(); }))
            << leaving.name << ": the write never went out";
        leaving.leave(*this);
        test::spinFor(900ms);
        test::waitUntil([] { return serviceLocator().get<LoadingOverlay>().running() == 0; });
        test::spinFor(100ms);
    }

    void answerCompanies(const QStringList &companiesJson)
    {
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       QStringLiteral(R"({"status":{"success":true},"data":[%1]})")
                           .arg(companiesJson.join(u','))
                           .toUtf8());
    }
};

} // namespace brantel::test
