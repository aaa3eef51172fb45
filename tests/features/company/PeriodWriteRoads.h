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
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brantel::test {

// A write that goes out with the company's period: the form opened (and filled) as a user would,
// then the save started and not awaited. The write's body carries the period as
// "companyPeriodId".
struct PeriodWrite
{
    const char *name;
    QString method;
    QString path;
    std::function<void()> open;
    std::function<void()> save;
};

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

// Walks each write on the roads where the company's periods are not there when it is made: read
// and failed once, still loading (the form opened and saved meanwhile), failing on every read,
// and a switch while the write waits. Only a company without an active period is refused with
// "company_period_missing"; each road is checked by what is sent and what is shown.
inline void walkPeriodRoads(const std::vector<PeriodWrite> &writes, const PeriodRoadsContext &ctx)
{
    FakeBackend &backend = ctx.backend;
    CompanyStore &companies = ctx.companies;
    const QString periodsPath = periodsPathOf(ctx.company);
    const QString missing = QStringLiteral("T:company_period_missing");
    const auto sentWrites
        = [&backend](const PeriodWrite &w) { return backend.requestsTo(w.method, w.path); };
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
        runInBackground(companies.getCompanyPeriods());
        ASSERT_EQ(companies.periodsState(), CompanyStore::PeriodsState::Loading);
    };
    // The form opened and saved while a read of the periods is under way: the save waits.
    const auto saveWhileLoading = [&](const PeriodWrite &w) {
        restore();
        holdPeriods();
        w.open();
        ctx.clearMessage();
        w.save();
        spinFor(std::chrono::milliseconds(50));
        EXPECT_TRUE(sentWrites(w).empty()) << "nothing before the period";
        EXPECT_NE(ctx.message(), missing);
    };

    for (const PeriodWrite &w : writes) {
        SCOPED_TRACE(w.name);
        {
            SCOPED_TRACE("the periods read failed once");
            restore();
            failPeriodsFromNowOn();
            backend.clearFailures();
            backend.onJson("GET", periodsPath, periodsJson("p1"));
            w.open();
            backend.clearRequests();
            ctx.clearMessage();
            w.save();
            ASSERT_TRUE(waitUntil([&] { return !sentWrites(w).empty(); }));
            EXPECT_EQ(sentPeriodOf(sentWrites(w).front()), "p1");
            EXPECT_EQ(backend.requestsTo("GET", periodsPath).size(), 1u) << "read again";
            EXPECT_NE(ctx.message(), missing);
        }
        {
            SCOPED_TRACE("opened and saved while the periods load");
            saveWhileLoading(w);
            // The read under way answers, and the waiting write goes out with its period.
            ASSERT_EQ(backend.answerHeld("GET", periodsPath, FakeBackend::json(periodsJson("p1"))),
                      1u);
            ASSERT_TRUE(waitUntil([&] { return !sentWrites(w).empty(); }));
            EXPECT_EQ(sentPeriodOf(sentWrites(w).front()), "p1");
            EXPECT_NE(ctx.message(), missing);
        }
        {
            SCOPED_TRACE("the periods read fails on every try");
            restore();
            failPeriodsFromNowOn();
            w.open();
            backend.clearRequests();
            ctx.clearMessage();
            w.save();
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
    }
    restore();
}

} // namespace brantel::test
