#pragma once

#include "features/company/CompanyStore.h"
#include "features/finance/accounts/BankStore.h"
#include "features/finance/accounts/CashStore.h"
#include "platform/SnackbarQueue.h"
#include "tests/features/company/CompanyFixture.h"
#include "tests/support/Settled.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QUrlQuery>

#include <functional>
#include <vector>

namespace brantel::test {

inline const QByteArray financeIdJson = R"({"status":{"success":true},"data":{"id":"r-1"}})";
inline const QByteArray financeRefusedJson
    = R"({"error":{"message":"Kayıt reddedildi"},"status":{"success":false}})";
// A refusal the backend answers with HTTP 200: only the envelope says it was not done.
inline const QByteArray financeRefusedOkJson
    = R"({"status":{"success":false,"message":"Kayıt reddedildi"}})";

// A save the backend or the network lets down: the message it shows (empty: any failure text),
// and whether the network layer may send the request again (a connection closed without an
// answer is retried below the app).
struct SaveFailure
{
    const char *name;
    FakeBackend::Reply reply;
    QString message;
    bool mayBeResent;
};

inline std::vector<SaveFailure> saveFailures()
{
    return {
        {"refused", FakeBackend::json(financeRefusedJson, 400), "Kayıt reddedildi", false},
        {"refused in a 200 answer", FakeBackend::json(financeRefusedOkJson), "Kayıt reddedildi",
         false},
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang),
         "T:deadline_exceeded_exception_message", false},
        {"garbage", FakeBackend::faulty(FakeBackend::Fault::Garbage), "", true},
        {"half a body", FakeBackend::faulty(FakeBackend::Fault::DropMidBody), "", false},
    };
}

// Answers to a write that are not the backend's: a captive portal's or a broken proxy's.
inline std::vector<SaveFailure> notBackendAnswers()
{
    FakeBackend::Reply html = FakeBackend::json("<html><body>Giriş yapın</body></html>");
    html.contentType = "text/html";
    FakeBackend::Reply redirect = FakeBackend::json("", 302);
    redirect.headers.append(
        qMakePair(QByteArray("Location"), QByteArray("http://portal.example/login")));
    return {
        {"an empty 200", FakeBackend::json(""), "T:generic_network_error", false},
        {"a redirect", redirect, "", false},
        {"an HTML page", html, "T:generic_network_error", false},
        {"JSON of another shape", FakeBackend::json(R"({"id":"r-1"})"), "T:generic_network_error",
         false},
        {"a page of rows", FakeBackend::json(R"({"items":[],"totalCount":0})"),
         "T:generic_network_error", false},
        {"a record without a status", FakeBackend::json(R"({"data":{"id":"r-1"}})"),
         "T:generic_network_error", false},
    };
}

// Every failure of a save: the backend's and those that are not its answers.
inline std::vector<SaveFailure> allSaveFailures()
{
    std::vector<SaveFailure> all = saveFailures();
    for (SaveFailure &failure : notBackendAnswers())
        all.push_back(std::move(failure));
    return all;
}

inline QByteArray financeListJson(const QStringList &items)
{
    return QStringLiteral(R"({"status":{"success":true},"data":[%1]})")
        .arg(items.join(u','))
        .toUtf8();
}

// The finance stores against the fake backend, with company c1 and its period p1 current.
class FinanceFixture : public CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        companies().setCurrentCompany(
            api::CompanyWithRolesDtoBuilder().setId("c1").setMainCurrencyId(949).build());
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, &snackbars(), [this] {
            if (snackbars().isVisible())
                shown.append(snackbars().message());
        });
    }

    // Every message shown, in order.
    QStringList shown;
    bool wasShown(const QString &message)
    {
        return test::waitUntil([&] { return shown.contains(message); });
    }

    BankStore &banks() { return locator.get<BankStore>(); }
    CashStore &cash() { return locator.get<CashStore>(); }

    FakeBackend::Request only(const QString &method, const QString &path)
    {
        const auto requests = backend.requestsTo(method, path);
        EXPECT_EQ(requests.size(), 1u) << method.toStdString() << " " << path.toStdString();
        return requests.empty() ? FakeBackend::Request() : requests.back();
    }
    static std::string queryOf(const FakeBackend::Request &request)
    {
        return request.query.toString(QUrl::FullyDecoded).toStdString();
    }

    // A form left while its preview's read of `path` waits, and another opened (`open` with 0,
    // then 1): the second's `save` shows its own preview, `sheets` modals open then, and the
    // first's read, answered `late`, puts no sheet over it. `path` answers `own` meanwhile.
    void previewTwoForms(const QString &path, const FakeBackend::Reply &own,
                         const FakeBackend::Reply &late, const std::function<void(int)> &open,
                         const std::function<void()> &save, int sheets)
    {
        FakeBackend::Reply held;
        held.noAnswer = true;
        backend.on("GET", path, held);
        open(0);
        save();
        ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("GET", path).empty(); }));
        backend.on("GET", path, own);
        open(1);
        save();
        const ModalStack &modals = locator.get<ModalStack>();
        ASSERT_TRUE(test::waitUntil([&] { return modals.count() == sheets; }))
            << "the second form's preview";
        ASSERT_EQ(backend.answerHeld("GET", path, late, 1), 1u);
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(modals.count(), sheets) << "no first preview over the second form";
    }
};

} // namespace brantel::test
