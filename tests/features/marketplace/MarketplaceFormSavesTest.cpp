#include "features/marketplace/MarketplaceViewModel.h"

#include "platform/Navigator.h"
#include "ui_kit/modals/ModalStack.h"

#include "tests/features/marketplace/MarketplaceFixture.h"
#include "tests/support/SecondForm.h"

#include <QPointer>

#include <functional>
#include <string>
#include <vector>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString formSavesPreparePath
    = test::trendyolRelayPath + "verify-configuration-prepare-payload";
const QByteArray formSavesIdJson = R"({"status":{"success":true},"data":{"id":"m9"}})";
const QUrl formSavesSheet(QStringLiteral("qrc:/test/Sheet.qml"));

// The connection form, a sheet over the connection list: the user may close it while its save
// waits (the loading overlay shows only after a wait) and open it again for another connection.
class MarketplaceFormSavesTest : public test::MarketplaceFixture
{
protected:
    void SetUp() override
    {
        MarketplaceFixture::SetUp();
        navigator().setRoutes({{"/home", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        connections.emplace(MarketplaceServices {locator.get<ApiClient>(), messages(), modals(),
                                                 companies(), *trendyol, *hepsiBurada});
        // The page layer's part: the sheet the form is shown in.
        QObject::connect(&*connections, &MarketplaceViewModel::confFormSheetRequested,
                         &*connections,
                         [this] { sheets.push_back(modals().showSheet(formSavesSheet)); });
        const QString connection
            = R"({"id":"m1","name":"Trendyol magaza","type":10,"isActive":true,)"
              R"("trendyol":{"supplierId":42,"apiKey":"key-1","apiSecretKey":"secret-1"}})";
        backend.onJson("GET", "/api/app/company-invoice-template", R"({"items":[]})");
        backend.onJson(
            "GET", test::connectionsPath,
            QStringLiteral(R"({"status":{"success":true},"data":[%1]})").arg(connection).toUtf8());
        backend.onJson(
            "GET", test::connectionsPath + "/by-id",
            QStringLiteral(R"({"status":{"success":true},"data":%1})").arg(connection).toUtf8());
        backend.onJson("GET", test::countsPath, R"({"status":{"success":true},"data":1})");
        prepareTo(test::trendyolRelayPath, marketUrl());
        judge(test::trendyolRelayPath, R"({"status":{"success":true}})");
        market.onJson("GET", "/suppliers/42/addresses", "{}");
        for (const char *method : {"POST", "PUT"})
            backend.onJson(method, test::connectionsPath, formSavesIdJson);
    }
    void TearDown() override
    {
        modals().closeAll();
        connections.reset();
        MarketplaceFixture::TearDown();
    }

    Navigator &navigator() { return locator.get<Navigator>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }
    // The pages, then a name for each connection sheet still open.
    QStringList screens() const
    {
        QStringList names = locator.get<Navigator>().stackNames();
        for (const QPointer<ModalRoute> &sheet : sheets)
            if (sheet && !sheet->isClosed())
                names << QStringLiteral("connection sheet");
        return names;
    }
    // The sheets open closed, as the user leaves one, then the form opened for a new
    // connection or for m1 and typed into; gives the key typed, which its check and its write
    // carry.
    QByteArray openForm(bool edit, int n)
    {
        modals().closeAll();
        if (edit)
            test::awaitTask(connections->loadConfForm(std::string("m1")));
        else
            test::awaitTask(connections->loadConfForm());
        const QString name = n == 0 ? QStringLiteral("Ege magaza") : QStringLiteral("Deniz magaza");
        connections->confForm()->setName(name);
        connections->trendyolForm()->setSupplierId(42);
        const QByteArray key = n == 0 ? "key-1" : "key-2";
        connections->trendyolForm()->setApiKey(QString::fromLatin1(key));
        connections->trendyolForm()->setApiSecretKey(QStringLiteral("secret-1"));
        return key;
    }

    std::optional<MarketplaceViewModel> connections;
    std::vector<QPointer<ModalRoute>> sheets;
};

} // namespace

// A connection sheet closed while its save waits, and another opened: that sheet's own save goes
// out, and each answer tells of its own sheet only. The first answer leaves the second sheet open,
// shows no success over it and puts no connection into it, and the list still reads the first
// connection in; the second answer closes the second sheet with its own success. The save is the
// marketplace's check, then the write: it may wait on either, and each write carries its own
// sheet's fields.
TEST_F(MarketplaceFormSavesTest, ASecondFormSendsItsOwnSaveWhileTheFirstWaits)
{
    const QStringList onList {"/home"};
    const auto form = [&](const char *method, QString path, bool edit, const char *success,
                          FakeBackend::Reply done) {
        return test::formSave(
            method, std::move(path), test::connectionsPath, onList,
            [this, edit](int n) { return openForm(edit, n); },
            [this] { connections->submitConf(); }, success, shownTexts,
            [this] { messages().reset(); }, std::move(done), FakeBackend::refused("Kaydedilemedi"),
            QStringLiteral("Kaydedilemedi"));
    };
    const QByteArray firstName = R"("name":"Ege magaza")";
    const QByteArray secondName = R"("name":"Deniz magaza")";
    // The check waited on: each sheet's connection is made with its own fields, the refused
    // check's none.
    const auto ownConnections = [&](test::FirstAnswer answer) {
        if (answer == test::FirstAnswer::Failed)
            test::expectBodies(backend, "POST", test::connectionsPath, {secondName});
        else
            test::expectBodies(backend, "POST", test::connectionsPath, {firstName, secondName});
    };
    const auto sheetsOpen = [this] { return screens(); };
    const test::SecondFormRow forms[] = {
        {"connection add",
         form("POST", test::connectionsPath, false, "T:marketplace_conf_create_success",
              FakeBackend::json(formSavesIdJson)),
         nullptr, sheetsOpen},
        {"connection change",
         form("PUT", test::connectionsPath, true, "T:marketplace_conf_update_success",
              FakeBackend::json(formSavesIdJson)),
         nullptr, sheetsOpen},
        {"connection add, its check waiting",
         form("POST", formSavesPreparePath, false, "T:marketplace_conf_create_success",
              FakeBackend::json(preparedJson(marketUrl()))),
         ownConnections, sheetsOpen},
    };
    test::saveTwoFormsOfEach(backend, navigator(), forms);
}
