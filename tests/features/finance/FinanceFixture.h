#pragma once

#include "features/company/CompanyStore.h"
#include "features/finance/BankStore.h"
#include "features/finance/CashStore.h"
#include "platform/SnackbarQueue.h"
#include "tests/features/company/CompanyFixture.h"

#include <QUrlQuery>

namespace brantel::test {

inline const QByteArray financeIdJson = R"({"status":{"success":true},"data":{"id":"r-1"}})";
inline const QByteArray financeRefusedJson
    = R"({"error":{"message":"Kayıt reddedildi"},"status":{"success":false}})";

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
};

} // namespace brantel::test
