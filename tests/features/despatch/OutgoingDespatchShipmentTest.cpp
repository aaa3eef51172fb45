/*
 * Drives the entry of shipment stages and their drivers through one view model, with a fake
 * backend and the modal stack. A stage form collects drivers through a second form laid over it;
 * applying the stage keeps it as an unsaved record while there is no draft id, and with one it
 * sends a POST or PUT and reads the list again. The stage form, the driver list and the edit mode
 * are shared entry state: a successful apply resets them, while a refused one leaves them for
 * another try. Tests count the open modals to learn which forms have closed.
 */
#include "features/despatch/entries/OutgoingDespatchShipmentViewModel.h"

#include "platform/KitLocale.h"
#include "tests/features/despatch/DespatchFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// The entry form's sheet (and the driver form's over it), as the modal stack holds them.
const QUrl outgoingDespatchShipmentEntrySheet(QStringLiteral("qrc:/test/EntrySheet.qml"));
const QUrl driverSheet(QStringLiteral("qrc:/test/DriverSheet.qml"));

const QString stagePath = QStringLiteral("/api/app/despatch-shipment-stage");
const QString taxPayerPath = QStringLiteral("/api/app/turmob/tax-payer-by-vkn-tckn");

// The typeName and the first driver's title are not filled by the helpers below, so the update
// test can look for them to see that a save keeps what was not edited.
const QByteArray savedStagesJson
    = R"({"status":{"success":true},"data":[{"id":"s1","transportMeans":{"type":10,)"
      R"("identifier":"34 ABC 12","name":"Kamyon","typeName":"Karayolu"},"drivers":[)"
      R"({"title":"Şoför","firstName":"Ali","lastName":"Kaya","vknTckn":"12345678901"},)"
      R"({"firstName":"Veli","lastName":"Demir","vknTckn":"10987654321"}]}]})";

// The helpers play the user's part in the two forms. A test works without a draft until it sets a
// draft id in the store, and that id decides whether an apply sends requests.
class OutgoingDespatchShipmentTest : public test::DespatchFixture
{
protected:
    OutgoingDespatchShipmentViewModel &stages()
    {
        return locator.get<OutgoingDespatchShipmentViewModel>();
    }

    // The stage form opened over the sheet and filled as a user fills it.
    void fillStage(const QString &plate, const QString &name = QStringLiteral("Tır"))
    {
        // The test puts the sheet up itself, so that an apply has something to close: the count
        // falls on success and stays on a refusal.
        modals().showSheet(outgoingDespatchShipmentEntrySheet);
        stages().shipmentForm()->setType(
            QVariant::fromValue(qint64(api::TransportMeansTypes::Road)));
        stages().shipmentForm()->setIdentifier(plate);
        stages().shipmentForm()->setName(name);
    }
    // The driver form opened over the stage form, filled and applied.
    void addDriver(const QString &first, const QString &last, const QString &tckn, int index = -1)
    {
        // An index of -1 adds a driver at the end; 0 or more loads the driver at that place and
        // replaces it on apply.
        stages().openDriverForm(index);
        modals().showSheet(driverSheet);
        stages().driverForm()->setFirstName(first);
        stages().driverForm()->setLastName(last);
        stages().driverForm()->setVknTckn(tckn);
        // Closes the driver sheet when the driver is accepted. After a refusal the sheet stays
        // open and the caller has to close it.
        stages().applyDriverForm();
    }
    static QStringList driverNames(const QList<api::DespatchShipmentStageDriverDto> &drivers)
    {
        QStringList names;
        // A driver without a first name gives an empty entry, so the list keeps one name for each
        // driver, in order.
        for (const auto &driver : drivers)
            names << QString::fromStdString(driver.firstName().value_or(""));
        return names;
    }
    static QList<api::DespatchShipmentStageDriverDto>
    driversOf(const api::DespatchShipmentStageCreateDto &stage)
    {
        QList<api::DespatchShipmentStageDriverDto> drivers;
        // The drivers of a create record are optional; a stage without them gives an empty list.
        if (stage.drivers())
            for (const auto &driver : *stage.drivers())
                drivers.append(driver);
        return drivers;
    }
    static QJsonObject bodyOf(const FakeBackend::Request &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }
};

} // namespace

TEST_F(OutgoingDespatchShipmentTest, BeforeTheDraftAStageNeedsADriverAndIsKeptWithoutARequest)
{
    // All fields of the stage form are filled, so the missing driver is the only ground for the
    // refusal.
    fillStage("34 ABC 12");
    test::awaitTask(stages().applyShipmentForm());
    EXPECT_EQ(message(), KitLocale::translate(QStringLiteral("at_least_one_driver_required")));
    EXPECT_EQ(modals().count(), 1);
    EXPECT_TRUE(stages().shipmentCreateBuilders().isEmpty());

    addDriver("Ali", "Kaya", "12345678901");
    EXPECT_EQ(modals().count(), 1) << "the driver form closed";
    // This number has ten digits and the other driver's has eleven; both are accepted.
    addDriver("Veli", "Demir", "1098765432");
    EXPECT_EQ(driverNames(stages().driverBuilders()), QStringList({"Ali", "Veli"}));
    test::awaitTask(stages().applyShipmentForm());
    EXPECT_EQ(modals().count(), 0);
    // Without a draft id there is no despatch to save under, so the stage only waits in
    // shipmentCreateBuilders.
    EXPECT_TRUE(backend.requests().empty());
    ASSERT_EQ(stages().shipmentCreateBuilders().size(), 1);
    const api::DespatchShipmentStageCreateDto stage = stages().shipmentCreateBuilders()[0];
    EXPECT_EQ(stage.transportMeans()->type(), api::TransportMeansTypes::Road);
    EXPECT_EQ(stage.transportMeans()->identifier(), "34 ABC 12");
    EXPECT_EQ(stage.transportMeans()->name(), "Tır");
    EXPECT_EQ(stage.drivers()->size(), 2u);
    EXPECT_TRUE(stages().driverBuilders().isEmpty()) << "the entry is reset after an apply";
    EXPECT_TRUE(stages().shipmentForm()->identifier().isEmpty());
    EXPECT_EQ(stages().shipmentCount(), 1);

    // A stage form without its plate is refused as incomplete.
    snackbars().closeAll();
    // A valid driver is added below, so the message that follows can only be about the empty
    // plate.
    fillStage("");
    addDriver("Ali", "Kaya", "12345678901");
    test::awaitTask(stages().applyShipmentForm());
    EXPECT_EQ(message(), KitLocale::translate(QStringLiteral("required_fields_error")));
    EXPECT_EQ(stages().shipmentCreateBuilders().size(), 1);
}

TEST_F(OutgoingDespatchShipmentTest, AnEditedDriverKeepsItsPlaceAndAnIncompleteOneIsRefused)
{
    fillStage("34 ABC 12");
    addDriver("Ali", "Kaya", "12345678901");
    addDriver("Veli", "Demir", "10987654321");
    test::awaitTask(stages().applyShipmentForm());

    // Loads the stage and its drivers into the entry forms and remembers its place, which the
    // apply at the end of this test relies on.
    stages().editUnsavedShipment(0);
    EXPECT_TRUE(stages().isCreateUpdateMode());
    EXPECT_EQ(stages().shipmentForm()->identifier(), "34 ABC 12");
    EXPECT_EQ(driverNames(stages().driverBuilders()), QStringList({"Ali", "Veli"}));
    // editUnsavedShipment only fills the form and opens no sheet; with a sheet of its own the
    // count of two checked below would be three.
    modals().showSheet(outgoingDespatchShipmentEntrySheet);
    stages().openDriverForm(0);
    EXPECT_EQ(stages().driverForm()->lastName(), "Kaya");
    addDriver("Ayşe", "Kaya", "12345678901", 0);
    EXPECT_EQ(driverNames(stages().driverBuilders()), QStringList({"Ayşe", "Veli"}));

    // A driver without a valid tax number or names is not kept.
    for (const auto &[first, tckn] :
         std::vector<std::pair<QString, QString>> {{"Can", "123456789"}, {"", "12345678901"}}) {
        snackbars().closeAll();
        // The two pairs fail for different reasons: "Can" has a number of nine digits, and the
        // other has eleven digits but no first name. No index is passed, so a driver wrongly
        // accepted would be the third.
        addDriver(first, "Öz", tckn);
        EXPECT_EQ(message(), KitLocale::translate(QStringLiteral("required_fields_error")));
        // The stage sheet and the driver sheet over it are both still open, so the user can
        // correct the entry.
        EXPECT_EQ(modals().count(), 2);
        EXPECT_EQ(stages().driverBuilders().size(), 2);
        // The refused driver form is still on top; left there, the next pass would lay another one
        // over it.
        modals().closeTop();
    }

    // The changed driver list reaches the stage record only with this apply, which overwrites the
    // stage at index 0 and adds none.
    test::awaitTask(stages().applyShipmentForm());
    ASSERT_EQ(stages().shipmentCreateBuilders().size(), 1) << "changed in its place";
    EXPECT_EQ(driverNames(driversOf(stages().shipmentCreateBuilders()[0])),
              QStringList({"Ayşe", "Veli"}));
}

TEST_F(OutgoingDespatchShipmentTest, WithADraftEachApplySavesOnceAndReadsTheListAgain)
{
    store().setOutgoingDespatchDraftId("d1");
    backend.onJson("GET", stagePath, savedStagesJson);
    backend.onJson("POST", stagePath, R"({"status":{"success":true},"data":{"id":"s2"}})");
    // The stage's name may be empty, unlike its plate; it goes out as an empty string in the body
    // below.
    fillStage("06 XY 99", "");
    addDriver("Ali", "Kaya", "12345678901");
    test::awaitTask(stages().applyShipmentForm());
    const auto created = only("POST", stagePath);
    EXPECT_EQ(query(created), "companyId=c1&despatchId=d1");
    // The body is compared as text, so the order of the fields counts, and so does the absence of
    // those never filled, such as a driver's title.
    EXPECT_EQ(created.body,
              R"({"transportMeans":{"type":10,"identifier":"06 XY 99","name":""},)"
              R"("drivers":[{"firstName":"Ali","lastName":"Kaya","vknTckn":"12345678901"}]})");
    EXPECT_EQ(query(only("GET", stagePath)), "despatchId=d1&companyId=c1");
    // The entry comes from the list read after the save, not from the POST's answer: the list
    // holds s1, while the POST returned s2.
    ASSERT_EQ(stages().selectedDespatchShipments().size(), 1);
    EXPECT_TRUE(stages().shipmentCreateBuilders().isEmpty());
    EXPECT_EQ(modals().count(), 0);

    // A saved stage opens with its drivers; its change is a PUT that keeps what the form does
    // not edit.
    stages().editSavedShipment(0);
    EXPECT_TRUE(stages().isUpdateMode());
    EXPECT_EQ(driverNames(stages().driverBuilders()), QStringList({"Ali", "Veli"}));
    backend.onJson("PUT", stagePath, R"({"status":{"success":true},"data":{"id":"s1"}})");
    modals().showSheet(outgoingDespatchShipmentEntrySheet);
    // Only the plate is changed, so the type name, the driver's title and both drivers in the body
    // have to come from the saved stage.
    stages().shipmentForm()->setIdentifier("34 ABC 13");
    test::awaitTask(stages().applyShipmentForm());
    const auto updated = only("PUT", stagePath);
    EXPECT_EQ(query(updated), "companyId=c1");
    const QJsonObject body = bodyOf(updated);
    EXPECT_EQ(body["id"].toString(), "s1");
    EXPECT_EQ(body["despatchId"].toString(), "d1");
    EXPECT_EQ(body["transportMeans"].toObject()["identifier"].toString(), "34 ABC 13");
    EXPECT_EQ(body["transportMeans"].toObject()["typeName"].toString(), "Karayolu");
    EXPECT_EQ(body["drivers"].toArray()[0].toObject()["title"].toString(), "Şoför");
    EXPECT_EQ(body["drivers"].toArray().size(), 2);
    // The edit mode has to end with the save, or the next new stage would go out as a change of
    // s1.
    EXPECT_FALSE(stages().isUpdateMode());

    backend.onJson("DELETE", stagePath, test::okJson);
    modals().showSheet(outgoingDespatchShipmentEntrySheet);
    // Sends the request at once by the stage's id and then closes the open sheet.
    test::awaitTask(stages().deleteUpdateShipment(std::string("s1")));
    EXPECT_EQ(query(only("DELETE", stagePath)), "despatchStageId=s1&companyId=c1");
    EXPECT_EQ(modals().count(), 0);
}

TEST_F(OutgoingDespatchShipmentTest, ARefusedSaveIsShownAndTheStageStaysWithItsDrivers)
{
    store().setOutgoingDespatchDraftId("d1");
    for (const auto &c : test::refusedAnswers) {
        SCOPED_TRACE(c.name);
        snackbars().closeAll();
        backend.clearRequests();
        backend.onJson("POST", stagePath, c.body, c.status);
        fillStage("06 XY 99");
        addDriver("Ali", "Kaya", "12345678901");
        EXPECT_EQ(failureOf(stages().applyShipmentForm()), "Kayıt reddedildi");
        EXPECT_EQ(message(), "Kayıt reddedildi");
        // The sheet, the plate and the driver are still there after the refusal, so the user can
        // try again without typing them anew.
        EXPECT_EQ(modals().count(), 1);
        EXPECT_EQ(stages().shipmentForm()->identifier(), "06 XY 99");
        EXPECT_EQ(driverNames(stages().driverBuilders()), QStringList({"Ali"}));
        // The list is read again only after a save that succeeded.
        EXPECT_EQ(sent("GET", stagePath), 0u);
        modals().closeTop();
        // A refused apply keeps the drivers, so without this reset the next pass would add "Ali"
        // to a list that already has one.
        stages().resetShipmentEntry();
    }
}

TEST_F(OutgoingDespatchShipmentTest, ATaxNumberOfTenOrMoreFillsTheDriversNames)
{
    backend.onJson("GET", taxPayerPath,
                   R"({"status":{"success":true},"data":{"name":"Ali","surname":"Yılmaz"}})");
    // Nine, ten and eleven digits: the lookup starts at ten.
    struct Case
    {
        QString tckn;
        bool asked;
    } cases[] = {{"123456789", false}, {"1234567890", true}, {"12345678901", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tckn.toStdString());
        backend.clearRequests();
        // Opens an empty driver form in each pass, so names found for the number before cannot
        // pass for this one's.
        stages().openDriverForm();
        stages().driverForm()->setVknTckn(c.tckn);
        test::awaitTask(stages().getDriverInformationsFromTurmob(c.tckn));
        EXPECT_EQ(sent("GET", taxPayerPath), c.asked ? 1u : 0u);
        EXPECT_EQ(stages().driverForm()->firstName(), c.asked ? "Ali" : "");
        EXPECT_EQ(stages().driverForm()->lastName(), c.asked ? "Yılmaz" : "");
        if (c.asked) {
            EXPECT_EQ(query(only("GET", taxPayerPath)), "vknTckn=" + c.tckn);
        }
    }
    // No number at all is accepted too and has to end without a failure.
    test::awaitTask(stages().getDriverInformationsFromTurmob(std::nullopt));

    // An answer without data, or a failed one, leaves the names as typed.
    stages().openDriverForm();
    stages().driverForm()->setFirstName("Yazılan");
    // A success without data is not an error, but it brings no names, so the typed one must not be
    // overwritten with an empty one.
    backend.onJson("GET", taxPayerPath, R"({"status":{"success":true}})");
    test::awaitTask(stages().getDriverInformationsFromTurmob(QStringLiteral("12345678901")));
    backend.onJson("GET", taxPayerPath, test::refusedJson, 400);
    // A failed lookup reaches the caller as a failure, and the form still keeps what was typed.
    EXPECT_EQ(failureOf(stages().getDriverInformationsFromTurmob(QStringLiteral("12345678901"))),
              "Kayıt reddedildi");
    EXPECT_EQ(stages().driverForm()->firstName(), "Yazılan");
}

TEST_F(OutgoingDespatchShipmentTest, ARepeatTurnsTheSourceStagesWithTheirDriversIntoUnsavedOnes)
{
    // The draft id points at the source despatch here, so its stages are read as saved ones before
    // they are moved.
    store().setOutgoingDespatchDraftId("src");
    backend.onJson("GET", stagePath, savedStagesJson);
    test::awaitTask(stages().getDespatchShipmentEquipments());
    // Moves and does not copy: the saved list ends up empty, so a stage of the source cannot be
    // shown or changed as saved while its twin waits as unsaved.
    stages().moveSavedShipmentsToUnsaved();
    EXPECT_TRUE(stages().selectedDespatchShipments().isEmpty());
    ASSERT_EQ(stages().shipmentCreateBuilders().size(), 1);
    const api::DespatchShipmentStageCreateDto copy = stages().shipmentCreateBuilders()[0];
    EXPECT_EQ(copy.transportMeans()->identifier(), "34 ABC 12");
    EXPECT_EQ(driverNames(driversOf(copy)), QStringList({"Ali", "Veli"}));
}

// The section's sheets: the list shows the unsaved stages before the draft and the saved ones
// after it (read again first), a row opens its stage's form in the list's place, and a delete
// or a removed driver needs no question.
TEST_F(OutgoingDespatchShipmentTest, TheSheetsShowTheStagesOfTheDraftsState)
{
    fillStage("34 ABC 12");
    addDriver("Ali", "Kaya", "12345678901");
    addDriver("Veli", "Demir", "10987654321");
    test::awaitTask(stages().applyShipmentForm());
    EXPECT_EQ(stages().typeKey(), "") << "the form starts afresh";

    // Before the draft: the list asks nothing.
    stages().showStageList();
    // The list may open after the call has returned, so the test waits here just as it does for a
    // draft, where a request comes first.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    EXPECT_TRUE(backend.requests().empty());
    QVariantList rows = stages().stageRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toMap().value("typeKey").toString(), "despatch_transport_road");
    EXPECT_EQ(rows[0].toMap().value("identifier").toString(), "34 ABC 12");
    // This flag tells a row's two sources apart: false for a stage still waiting in
    // shipmentCreateBuilders, true for one read from the backend.
    EXPECT_FALSE(rows[0].toMap().value("saved").toBool());

    stages().editStage(0);
    EXPECT_EQ(modals().count(), 1) << "the form in the list's place";
    EXPECT_TRUE(stages().isCreateUpdateMode());
    EXPECT_EQ(stages().shipmentForm()->identifier(), "34 ABC 12");
    EXPECT_EQ(stages().typeKey(), "despatch_transport_road");
    const QVariantList drivers = stages().driverRows();
    ASSERT_EQ(drivers.size(), 2);
    EXPECT_EQ(drivers[1].toMap().value("name").toString(), "Veli Demir");
    // Takes the driver out of the form's own list only. The stage record keeps both until an
    // apply, as the check after closing the form shows.
    stages().removeDriver(0);
    ASSERT_EQ(stages().driverRows().size(), 1);
    EXPECT_EQ(stages().driverRows()[0].toMap().value("vknTckn").toString(), "10987654321");
    modals().closeAll();
    EXPECT_EQ(stages().shipmentCreateBuilders()[0].drivers()->size(), 2u)
        << "a cancelled form changes nothing";

    stages().openNewStage();
    EXPECT_EQ(modals().count(), 1);
    // The form was left in edit mode when it was cancelled. Opening a new stage has to end that
    // mode, or an apply would overwrite stage 0.
    EXPECT_FALSE(stages().isCreateUpdateMode());
    EXPECT_EQ(stages().shipmentForm()->identifier(), "");
    EXPECT_EQ(stages().driverCount(), 0);
    // An unsaved stage is removed at once, and the open form closes with it.
    stages().deleteStage(0);
    EXPECT_TRUE(stages().shipmentCreateBuilders().isEmpty());
    EXPECT_EQ(modals().count(), 0);

    // With the draft: the list is read again first and shows the saved stages.
    store().setOutgoingDespatchDraftId("d1");
    backend.onJson("GET", stagePath, savedStagesJson);
    stages().showStageList();
    // The sheet opens once the answer is in, so the rows read next are those of the saved stage.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    EXPECT_EQ(query(only("GET", stagePath)), "despatchId=d1&companyId=c1");
    rows = stages().stageRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].toMap().value("saved").toBool());
    EXPECT_EQ(rows[0].toMap().value("id").toString(), "s1");
    backend.onJson("DELETE", stagePath, test::okJson);
    // A saved stage puts up a dialog first, unlike the unsaved one above; the request and the
    // closing of the list follow its confirmation.
    stages().deleteStage(0);
    ASSERT_TRUE(topDialog()) << "a saved stage is deleted once confirmed";
    topDialog()->confirm();
    // The delete runs on after confirm has returned, so its request is checked only once the
    // sheets are gone.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    EXPECT_EQ(query(only("DELETE", stagePath)), "despatchStageId=s1&companyId=c1");
}
