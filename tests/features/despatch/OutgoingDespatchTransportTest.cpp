/*
 * Runs the transport plates of a despatch through their view model against a stubbed backend. The
 * draft id in the store decides the path: without one, applying the form keeps the plate in the
 * view model and sends nothing; with one, it writes the plate to the backend. The form, the two
 * plate lists and the modal stack are shared state, so the tests show a sheet, fill the form,
 * apply it and then look at all of these. The sheet tests repeat this through the list's rows, on
 * both sides of the draft.
 */
#include "features/despatch/entries/OutgoingDespatchTransportViewModel.h"

#include "platform/KitLocale.h"
#include "tests/features/despatch/DespatchFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace brantel;

namespace {

// The entry form's sheet, as the modal stack holds it.
const QUrl outgoingDespatchTransportEntrySheet(QStringLiteral("qrc:/test/EntrySheet.qml"));

const QString transportPath = QStringLiteral("/api/app/despatch-transport-equipment");
const QByteArray savedPlatesJson
    = R"({"status":{"success":true},"data":[{"id":"e1","type":10,"value":"34 ABC 12"}]})";

// Resolves the view model through the locator on each use and relies on getting the same instance,
// since one call fills the form and the next applies it.
class OutgoingDespatchTransportTest : public test::DespatchFixture
{
protected:
    OutgoingDespatchTransportViewModel &plates()
    {
        return locator.get<OutgoingDespatchTransportViewModel>();
    }

    // The sheet is opened before the form is filled because applying also acts on the modal stack:
    // a refused plate leaves the count at 1, a kept or saved one closes its sheet.
    void fill(const QString &plate)
    {
        modals().showSheet(outgoingDespatchTransportEntrySheet);
        plates().form()->setType(
            QVariant::fromValue(qint64(api::DespatchTransportEquipmentTypes::TrailerPlate)));
        plates().form()->setValue(plate);
    }
};

} // namespace

TEST_F(OutgoingDespatchTransportTest, PlatesBeforeTheDraftAreKeptAndAnEmptyOneIsRefused)
{
    // The type is set even here, so the empty value is the one thing left for the refusal to be
    // about.
    fill("");
    test::awaitTask(plates().applyTransportForm());
    EXPECT_EQ(message(), KitLocale::translate(QStringLiteral("required_fields_error")));
    EXPECT_EQ(modals().count(), 1);

    // The refused sheet is still open, so the plate is typed into it without another fill.
    plates().form()->setValue("34 ABC 12");
    test::awaitTask(plates().applyTransportForm());
    fill("06 XYZ 9");
    test::awaitTask(plates().applyTransportForm());
    // Loading row 0 makes the next apply replace that row instead of adding one: "34 ABC 12"
    // becomes "34 ABC 13", "06 XYZ 9" stays at index 1 and the size stays 2.
    plates().editUnsavedTransport(0);
    EXPECT_EQ(plates().form()->value(), "34 ABC 12");
    modals().showSheet(outgoingDespatchTransportEntrySheet);
    plates().form()->setValue("34 ABC 13");
    test::awaitTask(plates().applyTransportForm());

    EXPECT_TRUE(backend.requests().empty());
    ASSERT_EQ(plates().transportCreateBuilders().size(), 2);
    EXPECT_EQ(plates().transportCreateBuilders()[0].value(), "34 ABC 13");
    EXPECT_EQ(plates().transportCreateBuilders()[1].value(), "06 XYZ 9");
    EXPECT_EQ(plates().transportCreateBuilders()[0].type(),
              api::DespatchTransportEquipmentTypes::TrailerPlate);
}

TEST_F(OutgoingDespatchTransportTest, WithADraftPlatesAreSavedAndADeleteNamesTheEntry)
{
    store().setOutgoingDespatchDraftId("d1");
    // The answer to the POST holds an id and no plate, so the saved row comes from this read.
    backend.onJson("GET", transportPath, savedPlatesJson);
    backend.onJson("POST", transportPath, R"({"status":{"success":true},"data":{"id":"e1"}})");
    fill("34 ABC 12");
    test::awaitTask(plates().applyTransportForm());
    const auto created = only("POST", transportPath);
    EXPECT_EQ(query(created), "companyId=c1&despatchId=d1");
    EXPECT_EQ(QJsonDocument::fromJson(created.body).object()["value"].toString(), "34 ABC 12");
    ASSERT_EQ(plates().selectedDespatchTransports().size(), 1);

    // The form remembers which saved entry it was loaded from; that turns the next apply into a
    // PUT carrying e1 in its body.
    plates().editSavedTransport(0);
    backend.onJson("PUT", transportPath, R"({"status":{"success":true},"data":{"id":"e1"}})");
    modals().showSheet(outgoingDespatchTransportEntrySheet);
    plates().form()->setValue("34 ABC 99");
    test::awaitTask(plates().applyTransportForm());
    const QJsonObject update = QJsonDocument::fromJson(only("PUT", transportPath).body).object();
    EXPECT_EQ(update["id"].toString(), "e1");
    EXPECT_EQ(update["despatchId"].toString(), "d1");
    EXPECT_EQ(update["value"].toString(), "34 ABC 99");

    backend.onJson("DELETE", transportPath, test::okJson);
    modals().showSheet(outgoingDespatchTransportEntrySheet);
    test::awaitTask(plates().deleteUpdateTransport(std::string("e1")));
    EXPECT_EQ(query(only("DELETE", transportPath)), "companyId=c1&despatchId=e1")
        << "the entry's id goes under despatchId";
    EXPECT_EQ(modals().count(), 0);

    backend.onJson("PUT", transportPath, test::refusedJson, 400);
    // The list read still answers "34 ABC 12" after the update to "34 ABC 99", so the form is
    // loaded with the former, and the refused update must leave it there.
    plates().editSavedTransport(0);
    modals().showSheet(outgoingDespatchTransportEntrySheet);
    EXPECT_EQ(failureOf(plates().applyTransportForm()), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 1);
    EXPECT_EQ(plates().form()->value(), "34 ABC 12") << "the entry keeps its values";
}

TEST_F(OutgoingDespatchTransportTest, ARepeatCopiesTheSourcePlates)
{
    store().setOutgoingDespatchDraftId("src");
    backend.onJson("GET", transportPath, savedPlatesJson);
    test::awaitTask(plates().getDespatchTransportEquipments());
    // The plates leave the saved list and become unsaved ones, so they are sent as new entries
    // rather than as changes to the source's.
    plates().moveSavedTransportsToUnsaved();
    EXPECT_TRUE(plates().selectedDespatchTransports().isEmpty());
    ASSERT_EQ(plates().transportCreateBuilders().size(), 1);
    EXPECT_EQ(plates().transportCreateBuilders()[0].value(), "34 ABC 12");
}

// The section's sheets: the rows are the unsaved plates before the draft and the saved ones
// (read again first) after it; a row opens its plate's form in the list's place.
TEST_F(OutgoingDespatchTransportTest, TheSheetsShowThePlatesOfTheDraftsState)
{
    fill("06 XYZ 9");
    test::awaitTask(plates().applyTransportForm());
    EXPECT_EQ(plates().typeKey(), "") << "the form starts afresh";

    // The list opens asynchronously, hence the wait for its sheet; without a draft id it gets
    // there without a request.
    plates().showEntryList();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    EXPECT_TRUE(backend.requests().empty());
    QVariantList rows = plates().rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toMap().value("typeKey").toString(), "despatch_transport_trailer_plate");
    EXPECT_EQ(rows[0].toMap().value("detail").toString(), "06 XYZ 9");

    plates().editListed(0);
    EXPECT_EQ(modals().count(), 1) << "the form in the list's place";
    EXPECT_EQ(plates().form()->value(), "06 XYZ 9");
    EXPECT_EQ(plates().typeKey(), "despatch_transport_trailer_plate");
    plates().form()->setValue("06 XYZ 10");
    test::awaitTask(plates().applyTransportForm());
    ASSERT_EQ(plates().entryCount(), 1) << "an edit keeps its place";
    EXPECT_EQ(plates().rows()[0].toMap().value("detail").toString(), "06 XYZ 10");

    plates().openNewEntry();
    EXPECT_EQ(plates().form()->value(), "") << "a new plate starts empty";
    plates().chooseType(int(api::DespatchTransportEquipmentTypes::TrailerPlate));
    EXPECT_EQ(plates().typeKey(), "despatch_transport_trailer_plate");
    // The stack must be empty before the list is shown again below: a form sheet left open would
    // satisfy the wait for a count of 1 before the saved plates are read.
    modals().closeAll();
    // An unsaved row goes at once, with no dialog and no request, unlike the saved one further
    // down.
    plates().deleteListed(0);
    EXPECT_EQ(plates().entryCount(), 0);

    store().setOutgoingDespatchDraftId("d1");
    backend.onJson("GET", transportPath, savedPlatesJson);
    plates().showEntryList();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    rows = plates().rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].toMap().value("saved").toBool());
    EXPECT_EQ(rows[0].toMap().value("id").toString(), "e1");
    backend.onJson("DELETE", transportPath, test::okJson);
    // Deleting a saved row first puts up a dialog; the request goes out after its confirmation, so
    // the route is stubbed beforehand.
    plates().deleteListed(0);
    ASSERT_TRUE(topDialog()) << "a saved plate is deleted once confirmed";
    topDialog()->confirm();
    ASSERT_TRUE(test::waitUntil([&] { return sent("DELETE", transportPath) == 1; }));
    EXPECT_EQ(query(only("DELETE", transportPath)), "companyId=c1&despatchId=e1");
}
