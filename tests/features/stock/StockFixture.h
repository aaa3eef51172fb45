/*
 * Sets a stock test up against a fake backend: JSON builders give the answers, and the fixture
 * makes a company and its period current, starts the navigator on the home page and registers the
 * definition lists. Single objects and fragments are built as QString, whole answers as
 * QByteArray, so objects are joined into lists first and encoded as UTF-8 last. A test adds its
 * own answers after the set-up, acts, and then checks the requests the backend recorded and the
 * texts that were shown.
 */
#pragma once

#include "features/company/CompanyStore.h"
#include "features/stock/StockStore.h"
#include "platform/SnackbarQueue.h"
#include "tests/features/company/CompanyFixture.h"
#include "ui_kit/modals/ModalStack.h"

#include <QUrlQuery>

#include <functional>

namespace brantel::test {

inline const QByteArray okJson = R"({"status":{"success":true},"data":null})";
inline const QByteArray idJson = R"({"status":{"success":true},"data":{"id":"new-1"}})";
inline const QByteArray refusedJson
    = R"({"error":{"message":"Kayıt reddedildi"},"status":{"success":false}})";

// A stock of a list answer; its prices are JSON objects as the backend sends them.
inline QString stockJson(const char *id, const char *name, bool active = true,
                         const QStringList &prices = {}, const char *unit = "u-adet")
{
    // All five values go in through one arg call, which replaces the markers in a single pass, so
    // a percent sign in a name or a nested price is left as it is. The marker %1 stands twice:
    // stockJson("s1", "Defter") gives the id s1 and the code K-s1, with an empty price array.
    return QStringLiteral(R"({"id":"%1","name":"%2","companyId":"c1","type":10,)"
                          R"("vatPercent":0.2,"isActive":%3,"code":"K-%1","measureUnitId":"%4",)"
                          R"("measurementUnitName":"Adet","stockTrackingEnabled":true,)"
                          R"("stockQuantityControlEnabled":false,"amountInWarehouse":5,)"
                          R"("prices":[%5]})")
        .arg(id, name, active ? "true" : "false", unit, prices.join(u','));
}

// Without a total the answer leaves totalCount out altogether instead of sending null or zero.
inline QByteArray pagedJson(const QStringList &items, std::optional<int> total = std::nullopt)
{
    const QString count = total ? QStringLiteral(R"("totalCount":%1,)").arg(*total) : QString();
    return QStringLiteral(R"({"status":{"success":true},%1"items":[%2]})")
        .arg(count, items.join(u','))
        .toUtf8();
}

inline QByteArray listJson(const QStringList &items)
{
    return QStringLiteral(R"({"status":{"success":true},"data":[%1]})")
        .arg(items.join(u','))
        .toUtf8();
}

inline QString priceJson(const char *id, const char *typeId, bool isDefault,
                         const char *unitName = "Adet", const char *code = "TRY",
                         double amount = 10, const char *unitId = "u-adet")
{
    // The first arg call fills %1 to %5 at once; each later one fills the lowest marker left, so
    // the amount lands in %6 and the unit id in %7. The calls must keep this order, and a unit
    // name or code must not hold a percent sign followed by a digit, since the later calls would
    // take it for a marker.
    return QStringLiteral(
               R"({"id":"%1","stockId":"s1","currencyId":949,"unitPrice":%6,)"
               R"("stockPriceTypeId":"%2","measureUnitId":"%7","isDefault":%3,)"
               R"("measureUnitName":"%4","currencyCode":"%5","currencyName":"Türk Lirası"})")
        .arg(id, typeId, isDefault ? "true" : "false", unitName, code)
        .arg(amount)
        .arg(unitId);
}

inline const QString priceTypesJson
    = QStringLiteral(R"([{"id":"pt-buy","type":10,"typeName":"Alış"},)"
                     R"({"id":"pt-sale","type":20,"typeName":"Satış"}])");

// The stock feature's stores and view models against the fake backend, with company c1 and
// its period p1 current, on a page above home.
class StockFixture : public CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        navigator().setRoutes({{"/home", {}},
                               {"/stock", {}},
                               {"/stock-form", {}},
                               {"/stock-price-list", {}},
                               {"/stock-price-form", {}},
                               {"/stock-balance-list", {}},
                               {"/quick-stock-form", {}},
                               {"/quick-stock-price-form", {}},
                               {"/warehouse", {}},
                               {"/warehouse-form", {}},
                               {"/stock-conversion-list", {}},
                               {"/stock-trans", {}},
                               {"/measure-unit", {}},
                               {"/measure-unit-form", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        // The main currency 949 is the id of the TRY entry in the currencies answered below.
        companies().setCurrentCompany(
            api::CompanyWithRolesDtoBuilder().setId("c1").setMainCurrencyId(949).build());
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"name":"Türk Lirası","code":"TRY","symbol":"₺"},)"
                       R"({"id":840,"name":"Amerikan Doları","code":"USD","symbol":"$"}])");
        backend.onJson("GET", "/api/app/definitions/vat-rates",
                       R"({"data":[{"name":"%10","rate":0.1},{"name":"%20","rate":0.2}]})");
        // The default unit stands second, so code that took the first entry for the default would
        // pick u-kg.
        backend.onJson("GET", "/api/app/definitions/measurement-units",
                       R"({"data":[{"id":"u-kg","name":"Kilogram","isDefault":false},)"
                       R"({"id":"u-adet","name":"Adet","isDefault":true}]})");
        backend.onJson("GET", "/api/app/stock-price-type",
                       QStringLiteral(R"({"status":{"success":true},"data":%1})")
                           .arg(priceTypesJson)
                           .toUtf8());
    }
    void TearDown() override
    {
        modals().closeAll();
        CompanyFixture::TearDown();
    }

    ModalStack &modals() { return locator.get<ModalStack>(); }
    StockStore &store() { return locator.get<StockStore>(); }

    FakeBackend::Request only(const QString &method, const QString &path)
    {
        const auto requests = backend.requestsTo(method, path);
        // An EXPECT is used since an ASSERT cannot return from a method that gives a value. With
        // no request the caller gets an empty one, and with several it gets the last in the list.
        EXPECT_EQ(requests.size(), 1u) << method.toStdString() << " " << path.toStdString();
        return requests.empty() ? FakeBackend::Request() : requests.back();
    }
    std::size_t sent(const QString &method, const QString &path) const
    {
        return backend.requestsTo(method, path).size();
    }

    // One write of a table whose follow-up read fails.
    struct WriteCase
    {
        const char *name;
        std::function<void()> open;
        std::function<void()> act;
        const char *method;
        QString request;
        const char *success;
        // What the write left, checked while every read after it fails; none checks nothing.
        std::function<void()> done = {};
    };
    // Opens the case, fails every read of `readPath` and taps the write twice: one write
    // reaches the backend, its success shows first and the read's failure after it, and the
    // write's own answer has set what it did.
    void tapWriteTwiceWithItsReadFailing(const WriteCase &c, const QString &readPath)
    {
        // The opening may send requests and show texts of its own, so the records are cleared only
        // after it; the count and the order checked below then belong to the taps.
        c.open();
        backend.clearRequests();
        snackbars().closeAll();
        messages().reset();
        shownTexts.clear();
        ASSERT_TRUE(tapTwiceWhileEveryReadFails(readPath, c.act, c.done))
            << c.name << ": " << shownTexts.join(" | ").toStdString();
        EXPECT_EQ(sent(QString::fromLatin1(c.method), c.request), 1u)
            << c.name << ": one write for two taps";
        EXPECT_EQ(shownTexts.indexOf(QString::fromLatin1(c.success)), 0)
            << c.name << ": the write's success first";
    }
    // The shown message, once one shows.
    QString message()
    {
        // The wait's result is dropped: when ten seconds pass without a snackbar, the text the
        // queue then holds is returned and the caller's comparison decides.
        test::waitUntil([&] { return snackbars().isVisible(); }, std::chrono::seconds(10));
        return snackbars().message();
    }
    // Waits until the backend has been asked so many times in all.
    void waitForRequests(std::size_t count)
    {
        // Counts requests of every method and path, and is met by more than asked for too.
        test::waitUntil([&] { return backend.requests().size() >= count; });
    }
};

} // namespace brantel::test
