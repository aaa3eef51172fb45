/*
 * Stages a marketplace connection check end to end and hands the services that run it to the
 * tests. A test sets the two backend steps with prepareTo and judge, lets a service run, then
 * reads what reached the backend through prepared and processed. The prepare answer carries the
 * address the relay calls next, so marketUrl is what leads a request from the fake backend to the
 * market server. The services sit in optionals that are empty until SetUp has run, so a derived
 * fixture calls this SetUp first.
 */
#pragma once

#include "features/company/CompanyStore.h"
#include "features/marketplace/MarketplaceConfServices.h"
#include "platform/SnackbarQueue.h"
#include "tests/features/company/CompanyFixture.h"

#include <boost/json.hpp>

#include <QStringList>

namespace brantel::test {

inline const QString connectionsPath = QStringLiteral("/api/app/company-marketplace");
inline const QString countsPath
    = QStringLiteral("/api/app/marketplace-order-invoice/marketplace-order-not-invoiced-counts");
inline const QString ordersPath = QStringLiteral("/api/app/marketplace-order");
inline const QString orderInvoicePath = QStringLiteral("/api/app/marketplace-order-invoice/");

// A page of orders "o<first>" on, of the given total, none cancelled.
inline QByteArray ordersPageJson(int first, int count, int total)
{
    // For first 3 and count 2 the ids are o3 and o4; a count of 0 gives an empty items array.
    QStringList items;
    for (int i = first; i < first + count; ++i)
        items << QStringLiteral(R"({"id":"o%1","orderNumber":"N%1","status":20})").arg(i);
    // The total is independent of count, so a page can announce more orders than it holds.
    return QStringLiteral(R"({"totalCount":%1,"items":[%2]})")
        .arg(total)
        .arg(items.join(u','))
        .toUtf8();
}

// Both relay paths end in a slash because the step name is appended to them as it stands.
inline const QString trendyolRelayPath = QStringLiteral("/api/app/marketplace-trendyol-order/");
inline const QString hepsiBuradaRelayPath
    = QStringLiteral("/api/app/marketplace-hepsi-burada-order/");

// The marketplace services against the fake backend, with company c1 and its period p1
// current, and a second loopback server standing in for the marketplace: the only origin the
// relay of these services may send to.
class MarketplaceFixture : public CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder().setId("c1").build());
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        // The market server's address is known only at run time, so the allowed origin is read
        // from it here.
        const RelayOrigins origins({market.baseUrl().toString()});
        trendyol.emplace(locator.get<ApiClient>(), messages(), companies(), origins);
        hepsiBurada.emplace(locator.get<ApiClient>(), messages(), companies(), origins);
        // Only changes that leave a snackbar visible are recorded.
        QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, &snackbars(), [this] {
            if (snackbars().isVisible())
                shown.append(snackbars().message());
        });
    }

    // A prepare answer whose request goes to the given address with credentials in a header.
    static QByteArray preparedJson(const QString &url)
    {
        // The inner data value is a string that itself holds JSON, hence the escaped quotes, and
        // X-Unset is a header with a null value.
        return QStringLiteral(R"({"status":{"success":true},"data":{"url":"%1",)"
                              R"("headers":{"Authorization":"Basic c2VjcmV0LWtleQ==",)"
                              R"("User-Agent":"42 - SelfIntegration","X-Unset":null},)"
                              R"("data":"{\"page\":0}","requestMethod":1,"method":"POST"}})")
            .arg(url)
            .toUtf8();
    }
    QString marketUrl(const QString &path = QStringLiteral("/suppliers/42/addresses")) const
    {
        // The path is appended directly, so it must begin with a slash.
        return market.baseUrl().toString() + path;
    }
    void prepareTo(const QString &relayPath, const QString &url)
    {
        backend.onJson("POST", relayPath + "verify-configuration-prepare-payload",
                       preparedJson(url));
    }
    void judge(const QString &relayPath, const QByteArray &json)
    {
        backend.onJson("POST", relayPath + "verify-configuration-process-result", json);
    }

    // The bodies posted back to the process step.
    std::vector<boost::json::object> processed(const QString &relayPath) const
    {
        // A body that is not a JSON object throws here and fails the test instead of being
        // skipped.
        std::vector<boost::json::object> bodies;
        for (const auto &request :
             backend.requestsTo("POST", relayPath + "verify-configuration-process-result"))
            bodies.push_back(boost::json::parse(request.body.toStdString()).as_object());
        return bodies;
    }
    std::size_t prepared(const QString &relayPath) const
    {
        // Counts the checks started for this relay over the whole test, across connections.
        return backend.requestsTo("POST", relayPath + "verify-configuration-prepare-payload")
            .size();
    }

    static api::CompanyMarketplaceTrendyolDto trendyolSettings()
    {
        return api::CompanyMarketplaceTrendyolDtoBuilder()
            .setSupplierId(42)
            .setApiKey("key-1")
            .setApiSecretKey("secret-1")
            .build();
    }
    static api::CompanyMarketplaceHepsiBuradaDto hepsiBuradaSettings()
    {
        return api::CompanyMarketplaceHepsiBuradaDtoBuilder()
            .setUsername("magaza")
            .setPassword("parola-1")
            .setMerchantId("m-7")
            .build();
    }

    // Declared before the services, so it is destroyed after them.
    FakeBackend market;
    std::optional<TrendyolConfService> trendyol;
    std::optional<HepsiBuradaConfService> hepsiBurada;
    QStringList shown;
};

} // namespace brantel::test
