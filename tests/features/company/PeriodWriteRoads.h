#pragma once

#include "api/records/company/CompanyPeriodDto.h"
#include "api/records/company/CompanyWithRolesDto.h"
#include "features/company/CompanyStore.h"
#include "platform/SnackbarQueue.h"
#include "shell/ActionRunner.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/Settled.h"
#include "tests/support/TestAwait.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brantel::test {

inline std::optional<QString> sentPeriodOf(const FakeBackend::Request &request);

// A request that goes out with the company's period: the form opened (and filled) as a user
// would, then the save started from the form (the page or sheet it is given) and not awaited.
// The period is where `periodOf` finds it: by default the body's "companyPeriodId".
struct PeriodWrite
{
    const char *name;
    QString method;
    QString path;
    std::function<void()> open;
    std::function<void(QObject *form)> save;
    std::function<std::optional<QString>(const FakeBackend::Request &)> periodOf = sentPeriodOf;
    // A read waits on its view model, not on a form; it has no road where the form is left.
    bool endsWithForm = true;
};

// The period as a query value, for a delete or a read that names it in its query.
inline std::function<std::optional<QString>(const FakeBackend::Request &)>
queriedPeriod(const char *key = "CompanyPeriodId")
{
    const QString name = QString::fromLatin1(key);
    return [name](const FakeBackend::Request &request) -> std::optional<QString> {
        if (!request.query.hasQueryItem(name))
            return std::nullopt;
        return request.query.queryItemValue(name);
    };
}

// What the roads need of a feature's fixture: the company the forms work under (current, with
// its active period "p1" answered by its periods route), another to switch to, and the message
// the user sees.
struct PeriodRoadsContext
{
    FakeBackend &backend;
    CompanyStore &companies;
    api::CompanyWithRolesDto company;
    api::CompanyWithRolesDto other;
    std::function<QString()> message;
    std::function<void()> clearMessage;
};

// The context of a fixture whose company is current with its period read, against the snackbar
// that shows the user's messages; the other company is "c2".
inline PeriodRoadsContext periodRoadsContext(FakeBackend &backend, CompanyStore &companies,
                                             SnackbarQueue &snackbars)
{
    return {backend,
            companies,
            companies.currentCompany().value_or(api::CompanyWithRolesDtoBuilder().build()),
            api::CompanyWithRolesDtoBuilder().setId("c2").build(),
            [&snackbars] { return snackbars.isVisible() ? snackbars.message() : QString(); },
            [&snackbars] { snackbars.closeAll(); }};
}

inline QString periodsPathOf(const api::CompanyWithRolesDto &company)
{
    return QStringLiteral("/api/app/company/company-periods/")
        + QString::fromStdString(company.id().value_or(std::string()));
}

inline QByteArray periodsJson(const char *id)
{
    return QStringLiteral(R"({"data":[{"id":"p0","isActive":false},{"id":"%1","isActive":true}]})")
        .arg(QString::fromLatin1(id))
        .toUtf8();
}

inline std::optional<QString> sentPeriodOf(const FakeBackend::Request &request)
{
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    if (!body.contains(QStringLiteral("companyPeriodId")))
        return std::nullopt;
    return body.value(QStringLiteral("companyPeriodId")).toString();
}

// Walks each write on the roads where the company's periods are not there when it is made: not
// read yet, read and failed once, still loading (the form opened and saved meanwhile), failing
// on every read, a switch while the write waits, and the form left while it waits. Only a
// company without an active period is refused with "company_period_missing"; each road is
// checked by what is sent (once, with the company's period, or not at all) and what is shown.
inline void walkPeriodRoads(const std::vector<PeriodWrite> &writes, const PeriodRoadsContext &ctx)
{
    FakeBackend &backend = ctx.backend;
    CompanyStore &companies = ctx.companies;
    const QString periodsPath = periodsPathOf(ctx.company);
    const QString missing = QStringLiteral("T:company_period_missing");
    const auto sentWrites
        = [&backend](const PeriodWrite &w) { return backend.requestsTo(w.method, w.path); };
    // The form the user saves from; each road makes its own.
    std::unique_ptr<QObject> form;
    // The company as the fixture has it: current, its periods read.
    const auto restore = [&] {
        // What the last road's write started after it (its reads) ends first.
        EXPECT_TRUE(waitUntilSettled(std::chrono::seconds(20)));
        backend.clearFailures();
        backend.onJson("GET", periodsPath, periodsJson("p1"));
        if (companies.currentCompanyId() != ctx.company.id())
            companies.setCurrentCompany(ctx.company);
        awaitTask(companies.getCompanyPeriods());
        ASSERT_EQ(companies.periodsState(), CompanyStore::PeriodsState::Active);
        backend.clearRequests();
        ctx.clearMessage();
        form = std::make_unique<QObject>();
    };
    const auto failPeriodsFromNowOn = [&] {
        backend.failAnswer("GET", periodsPath, 1, FakeBackend::refused("Dönemler okunamadı"), true);
        awaitTask(companies.getCompanyPeriods(), std::chrono::seconds(20));
        ASSERT_EQ(companies.periodsState(), CompanyStore::PeriodsState::ReadFailed);
    };
    // A read of the periods under way, whose answer does not come.
    const auto holdPeriods = [&] {
        FakeBackend::Reply held;
        held.noAnswer = true;
        backend.on("GET", periodsPath, held);
        const std::size_t heldBefore = backend.heldCount("GET", periodsPath);
        runInBackground(companies.getCompanyPeriods());
        ASSERT_EQ(companies.periodsState(), CompanyStore::PeriodsState::Loading);
        // The read reaches the backend when it does: the test answers it once it has.
        ASSERT_TRUE(waitUntil([&] { return backend.heldCount("GET", periodsPath) > heldBefore; }))
            << "the periods read never came";
    };
    // The form open, and saved while a read of the periods is under way: the save waits.
    const auto saveWhileLoading = [&](const PeriodWrite &w) {
        restore();
        w.open();
        holdPeriods();
        ctx.clearMessage();
        w.save(form.get());
        spinFor(std::chrono::milliseconds(50));
        EXPECT_TRUE(sentWrites(w).empty()) << "nothing before the period";
        EXPECT_NE(ctx.message(), missing);
    };
    // Sent once, with the company's period, and not refused for want of one.
    const auto expectSentOnceWith = [&](const PeriodWrite &w, const char *period) {
        ASSERT_TRUE(waitUntil([&] { return !sentWrites(w).empty(); }));
        EXPECT_TRUE(waitUntilSettled(std::chrono::seconds(20)));
        ASSERT_EQ(sentWrites(w).size(), 1u) << "sent once";
        EXPECT_EQ(w.periodOf(sentWrites(w).front()), period);
        EXPECT_NE(ctx.message(), missing);
    };

    for (const PeriodWrite &w : writes) {
        SCOPED_TRACE(w.name);
        {
            SCOPED_TRACE("the periods not read yet");
            restore();
            // Back to the company without reading its periods (as a switch leaves it).
            companies.setCurrentCompany(ctx.other);
            companies.setCurrentCompany(ctx.company);
            ASSERT_EQ(companies.periodsState(), CompanyStore::PeriodsState::NotLoaded);
            form = std::make_unique<QObject>();
            w.open();
            ctx.clearMessage();
            w.save(form.get());
            // The periods are read on the way (by the form's reads, or by the write itself).
            expectSentOnceWith(w, "p1");
            EXPECT_EQ(companies.periodsState(), CompanyStore::PeriodsState::Active);
        }
        {
            SCOPED_TRACE("the periods read failed once");
            restore();
            // The form open, then a read of the periods fails (the network back by the save).
            w.open();
            failPeriodsFromNowOn();
            backend.clearFailures();
            backend.onJson("GET", periodsPath, periodsJson("p1"));
            backend.clearRequests();
            ctx.clearMessage();
            w.save(form.get());
            expectSentOnceWith(w, "p1");
            EXPECT_EQ(backend.requestsTo("GET", periodsPath).size(), 1u) << "read again";
        }
        {
            SCOPED_TRACE("saved while the periods load");
            saveWhileLoading(w);
            // The read under way answers, and the waiting write goes out with its period.
            ASSERT_EQ(backend.answerHeld("GET", periodsPath, FakeBackend::json(periodsJson("p1"))),
                      1u);
            expectSentOnceWith(w, "p1");
        }
        {
            SCOPED_TRACE("the periods read fails on every try");
            restore();
            w.open();
            failPeriodsFromNowOn();
            backend.clearRequests();
            ctx.clearMessage();
            w.save(form.get());
            ASSERT_TRUE(
                waitUntil([&] { return !ctx.message().isEmpty(); }, std::chrono::seconds(20)));
            EXPECT_TRUE(ctx.message().startsWith(
                QStringLiteral("Exception: Request Failed after 3 attempts")))
                << ctx.message().toStdString();
            EXPECT_TRUE(ctx.message().contains(QStringLiteral("Dönemler okunamadı")));
            EXPECT_EQ(backend.requestsTo("GET", periodsPath).size(), 3u) << "read again";
            EXPECT_TRUE(sentWrites(w).empty());
        }
        {
            SCOPED_TRACE("a switch while the write waits for the period");
            saveWhileLoading(w);
            backend.onJson("GET", periodsPathOf(ctx.other), periodsJson("p2"));
            companies.setCurrentCompany(ctx.other);
            // The last company's read answers late, and the next company's periods come.
            backend.answerHeld("GET", periodsPath, FakeBackend::json(periodsJson("p1")));
            awaitTask(companies.getCompanyPeriods());
            spinFor(std::chrono::milliseconds(100));
            EXPECT_TRUE(sentWrites(w).empty()) << "the write was the last company's";
            EXPECT_EQ(ctx.message(), QString()) << "it ends quietly";
        }
        if (w.endsWithForm) {
            SCOPED_TRACE("the form left while the write waits for the period");
            saveWhileLoading(w);
            form.reset();
            ASSERT_EQ(backend.answerHeld("GET", periodsPath, FakeBackend::json(periodsJson("p1"))),
                      1u);
            EXPECT_TRUE(waitUntilSettled(std::chrono::seconds(20)));
            spinFor(std::chrono::milliseconds(100));
            EXPECT_TRUE(sentWrites(w).empty()) << "the form it was saved from has gone";
            EXPECT_EQ(ctx.message(), QString()) << "it ends quietly";
        }
    }
    restore();
}

} // namespace brantel::test
