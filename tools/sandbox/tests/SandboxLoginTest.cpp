// The app's own login road against the sandbox that `scripts/run --sandbox` starts, so that the
// sample data cannot fall behind what the app reads after a login.

#include "BuildSettings.h"
#include "features/company/CompanyAddressViewModel.h"
#include "features/company/CompanyDocTemplateViewModel.h"
#include "features/company/CompanyStore.h"
#include "features/session/AuthStore.h"
#include "features/session/UserStore.h"
#include "tests/features/session/SessionFixture.h"
#include "tests/support/AppStateScope.h"
#include "tools/sandbox/SandboxBackend.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace brantel;

namespace {

// The sample data, with the sandbox's client secret replaced by the one this build sends.
void copySampleData(const QString &to)
{
    const QDir from(QStringLiteral(BRANTEL_SANDBOX_DATA_DIR));
    for (const QString &name : from.entryList({QStringLiteral("*.json")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(from.filePath(name), to + u'/' + name)) << name.toStdString();
    QFile auth(to + QStringLiteral("/auth.json"));
    ASSERT_TRUE(auth.open(QIODevice::ReadOnly));
    QJsonObject data = QJsonDocument::fromJson(auth.readAll()).object();
    auth.close();
    QJsonArray clients = data.value(QStringLiteral("clients")).toArray();
    QJsonObject client = clients.at(0).toObject();
    client.insert(QStringLiteral("clientSecret"), QString::fromUtf8(settings::oauthClientSecret));
    clients.replace(0, client);
    data.insert(QStringLiteral("clients"), clients);
    ASSERT_TRUE(auth.open(QIODevice::WriteOnly | QIODevice::Truncate));
    auth.write(QJsonDocument(data).toJson());
}

class SandboxLoginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        copySampleData(data.path());
        sandbox = std::make_unique<sandbox::SandboxBackend>(data.path(), 0, [](const QString &) {});
        test::startSession(locator, QStringLiteral("http://127.0.0.1:%1").arg(sandbox->port()),
                           data);
    }
    void TearDown() override { test::endSession(locator); }

    QTemporaryDir data;
    std::unique_ptr<sandbox::SandboxBackend> sandbox;
    test::AppStateScope app;
    ServiceLocator &locator = app.locator();
};

} // namespace

TEST_F(SandboxLoginTest, DemoUserLogsInAndReachesHomeInOneOfItsCompanies)
{
    AuthStore &auth = locator.get<AuthStore>();
    EXPECT_FALSE(test::awaitTask(
        auth.login(QStringLiteral("demo@brantelone.test"), QStringLiteral("wrong"))));
    ASSERT_TRUE(test::awaitTask(
        auth.login(QStringLiteral("demo@brantelone.test"), QStringLiteral("Demo1234!"))));
    test::awaitTask(auth.afterLogin());

    EXPECT_EQ(app.navigator().currentRoute(), "/home") << app.snackbars().message().toStdString();
    EXPECT_FALSE(locator.get<UserStore>().fullName().isEmpty());
    EXPECT_TRUE(locator.get<CompanyStore>().currentCompanyId().has_value());
}

TEST_F(SandboxLoginTest, CurrentCompanysAddressesAndTemplatesLoadFromTheSampleData)
{
    AuthStore &auth = locator.get<AuthStore>();
    ASSERT_TRUE(test::awaitTask(
        auth.login(QStringLiteral("demo@brantelone.test"), QStringLiteral("Demo1234!"))));
    test::awaitTask(auth.afterLogin());
    const std::optional<std::string> company = locator.get<CompanyStore>().currentCompanyId();
    ASSERT_TRUE(company);

    auto &addresses = locator.get<CompanyAddressViewModel>();
    addresses.openListForCompany(QString::fromStdString(*company));
    test::awaitTask(addresses.getCompanyAddressList());
    EXPECT_GE(addresses.rows()->count(), 2) << app.snackbars().message().toStdString();

    auto &templates = locator.get<CompanyDocTemplateViewModel>();
    templates.openListForCompany(QString::fromStdString(*company));
    test::awaitTask(templates.getCompanyDocTemplates());
    EXPECT_GE(templates.rows()->count(), 1) << app.snackbars().message().toStdString();
}
