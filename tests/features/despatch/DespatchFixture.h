/*
 * Sets the stage for despatch tests: JSON bodies in the backend's shape, and a fixture that puts a
 * known company, period, route stack and set of stubbed answers in place before a test runs. The
 * free functions build bodies; SetUp and the tests register them with the fake backend by method
 * and path, and a later registration for the same path takes over. Stores and services come from
 * the locator, so a test acts on the shared instances. Request helpers then read back what the
 * backend recorded, and message helpers read the snackbar queue. A derived SetUp has to call this
 * one first.
 */
#pragma once

#include "api/records/company/InvoiceSvcProviderActivationDto.h"
#include "features/company/CompanyStore.h"
#include "features/despatch/DespatchListService.h"
#include "features/despatch/DespatchStore.h"
#include "features/despatch/form/OutgoingDespatchItemViewModel.h"
#include "features/stock/QuickStockPriceViewModel.h"
#include "features/stock/StockStore.h"
#include "net/ApiClient.h"
#include "platform/SnackbarQueue.h"
#include "tests/features/company/CompanyFixture.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include <QUrlQuery>

#include <boost/json.hpp>

namespace brantel::test {

inline const QByteArray okJson = R"({"status":{"success":true},"data":null})";
// The text sits under "error" here, while the done answer in refusedAnswers carries it under
// "status", so the two bodies exercise both places a message can come from.
inline const QByteArray refusedJson
    = R"({"error":{"message":"Kayıt reddedildi"},"status":{"success":false}})";

// The two refusals a save must show as failures: an error answer, and a done answer whose
// envelope says no; both carry the message "Kayıt reddedildi".
struct RefusedAnswer
{
    const char *name;
    QByteArray body;
    int status;
};
// The first entry copies refusedJson when the array is initialised, so refusedJson has to stay
// defined above it.
inline const RefusedAnswer refusedAnswers[] = {
    {"an error answer", refusedJson, 400},
    {"a done answer whose envelope says no",
     R"({"status":{"success":false,"message":"Kayıt reddedildi"}})", 200},
};

inline QString despatchJson(const char *id, const char *docNo, int direction = 20, int status = 10)
{
    // The first call fills %1 and %2 together; each chained call then fills the lowest marker
    // left, so direction must come before status.
    return QStringLiteral(R"({"id":"%1","docNo":"%2","direction":%3,"status":%4,)"
                          R"("scenario":10,"type":10,"actName":"Güneş Yapı",)"
                          R"("issueDate":"2026-03-05T12:00:00Z"})")
        .arg(id, docNo)
        .arg(direction)
        .arg(status);
}

// Without a total the answer has no "totalCount" field at all, which is different from a total of
// 0. A total of 3 gives "totalCount":3 in front of "items".
inline QByteArray pagedJson(const QStringList &items, std::optional<int> total = std::nullopt)
{
    // The trailing comma belongs to this piece, so the JSON stays valid when the piece is empty.
    const QString count = total ? QStringLiteral(R"("totalCount":%1,)").arg(*total) : QString();
    return QStringLiteral(R"({"status":{"success":true},%1"items":[%2]})")
        .arg(count, items.join(u','))
        .toUtf8();
}

// An import answer naming `count` despatch notes.
inline QByteArray importedJson(int count)
{
    // A count of 2 gives the ids d0 and d1; a count of 0 gives an empty "data" array, an import
    // that found nothing.
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << QStringLiteral(R"({"id":"d%1"})").arg(i);
    return QStringLiteral(R"({"status":{"success":true},"data":[%1]})")
        .arg(ids.join(u','))
        .toUtf8();
}

// The despatch store and its import against the fake backend, with company c1 and its period
// p1 current and no provider registration.
class DespatchFixture : public CompanyFixture
{
protected:
    static inline const QString queryPath = QStringLiteral("/api/app/despatch-query/despatches");
    static inline const QString checkPath
        = QStringLiteral("/api/app/outgoing-despatch/check-statuses");
    static inline const QString importPath
        = QStringLiteral("/api/app/incoming-despatch/despatch-and-check-statuses");

    void SetUp() override
    {
        CompanyFixture::SetUp();
        navigator().setRoutes({{"/home", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder().setId("c1").build());
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        // By default the status check succeeds and both the import and the list come back empty,
        // so a test only stubs the answers it cares about.
        backend.onJson("POST", checkPath, okJson);
        backend.onJson("GET", importPath, importedJson(0));
        backend.onJson("GET", queryPath, pagedJson({}, 0));
    }

    void TearDown() override
    {
        // The modal stack is reached through the locator, so it is emptied before the base class
        // tears its own part down.
        modals().closeAll();
        CompanyFixture::TearDown();
    }

    DespatchStore &store() { return locator.get<DespatchStore>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }
    // Null when no modal is open, and also when the top modal has no "dialog" property of this
    // type, so callers check the pointer before using it.
    ConfirmDialogState *topDialog()
    {
        if (!modals().top())
            return nullptr;
        return modals().top()->properties().value("dialog").value<ConfirmDialogState *>();
    }
    DespatchListService &imports() { return locator.get<DespatchListService>(); }

    void registerProvider()
    {
        // The activations list is left empty; only the id "reg-1" matters, which import requests
        // then carry.
        companies().setInvoiceSvcProviderRegistrationWithActivations(
            api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto>(std::vector {
                api::InvoiceSvcProviderRegistrationWithActivationsDtoBuilder()
                    .setId("reg-1")
                    .setActivations(api::ListBuilder<api::InvoiceSvcProviderActivationDto>())
                    .build()}));
    }

    // Expects exactly one matching request. The check does not stop the test: with none it hands
    // back an empty request, with several the last one, so the caller's own comparison still runs.
    FakeBackend::Request only(const QString &method, const QString &path)
    {
        const auto requests = backend.requestsTo(method, path);
        EXPECT_EQ(requests.size(), 1u) << method.toStdString() << " " << path.toStdString();
        return requests.empty() ? FakeBackend::Request() : requests.back();
    }
    std::size_t sent(const QString &method, const QString &path) const
    {
        return backend.requestsTo(method, path).size();
    }
    QString query(const FakeBackend::Request &request) const
    {
        // Decoded, so that expectations can be written as plain text with colons, such as
        // "StartDate=2026-01-01T00:00:00.000Z".
        return request.query.toString(QUrl::FullyDecoded);
    }
    // The loads of a despatch form's opening and of its saved draft, all empty but for Türkiye
    // with İstanbul and the lira and the dollar.
    void stubFormLoads()
    {
        const QByteArray none = R"({"status":{"success":true},"data":[]})";
        backend.onJson("GET", "/api/app/definitions/countries",
                       R"([{"id":1,"name":"Turkey","nativeName":"Türkiye"}])");
        backend.onJson("GET", "/api/app/definitions/country-details/*",
                       R"({"id":1,"cities":[{"id":2170,"name":"İSTANBUL"}]})");
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"code":"TRY"},{"id":840,"code":"USD"}])");
        backend.onJson("GET", "/api/app/definitions/currency-rates", R"({"data":[]})");
        for (const char *path : {"/api/app/despatch-party", "/api/app/despatch-doc-ref",
                                 "/api/app/despatch-transport-equipment",
                                 "/api/app/despatch-shipment-stage", "/api/app/stock-price-type"})
            backend.onJson("GET", QString::fromLatin1(path), none);
        backend.onJson("GET", "/api/app/definitions/vat-rates", R"({"data":[]})");
        backend.onJson("GET", "/api/app/definitions/measurement-units", R"({"data":[]})");
    }
    // A stock record as the backend sends it.
    api::StockDto stockFromJson(const QByteArray &json)
    {
        // Goes through the client's own serializers, so the record is read as a real answer would
        // be; malformed JSON throws and fails the test.
        return locator.get<ApiClient>()
            .serializers()
            .readValue<api::StockDto>(boost::json::parse(json.toStdString()),
                                      api::FullType("StockDto"))
            .value();
    }
    // The item step's price picker opened on a new line of `stock` whose typed unit price is 9,
    // offering the prices of `pricesJson`, and `priceId` picked there.
    void pickStockPrice(OutgoingDespatchItemViewModel &items, const api::StockDto &stock,
                        const QByteArray &pricesJson, const QString &priceId)
    {
        // The stock has to be listed and both answers stubbed before the item step starts and the
        // stock is selected.
        locator.get<StockStore>().setStockList({stock});
        backend.onJson("GET", "/api/app/stock-price", pricesJson);
        backend.onJson("GET", "/api/app/stock-measurement-conversion/*",
                       R"({"status":{"success":true},"data":[]})");
        items.initStore();
        items.onStockSelect(stock);
        items.setUnitPriceText("9");
        awaitTask(items.showStockPriceListScreen());
        // This fixes two preconditions: `stock` must have the id "s1", and no price request may
        // have been recorded earlier in the test. The modal count below likewise needs an empty
        // stack at the start.
        EXPECT_EQ(query(only("GET", "/api/app/stock-price")), "stockId=s1");
        EXPECT_EQ(modals().count(), 1) << "the price picker is open";
        locator.get<QuickStockPriceViewModel>().pick(priceId);
    }
    // The shown message; empty when none shows.
    QString message() { return snackbars().isVisible() ? snackbars().message() : QString(); }
    // Every message shown from now on, in order (a later one replaces an earlier one on screen).
    void recordMessages()
    {
        shownMessages.clear();
        // A second call only empties the list. Connecting again would record each message twice.
        if (recording)
            return;
        recording = true;
        QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, &messageWatch, [this] {
            // Changes that leave nothing on screen, such as a closing message, are skipped.
            if (snackbars().isVisible())
                shownMessages << snackbars().message();
        });
    }
    QStringList shownMessages;
    bool recording = false;
    // Context object of the recording connection. Declared last, it is destroyed before the list
    // the lambda writes to, which ends the connection in time.
    QObject messageWatch;
};

} // namespace brantel::test
