#include "features/despatch/entries/IncomingDespatchEntryViewModels.h"

#include "platform/KitLocale.h"
#include "tests/features/despatch/DespatchFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace brantel;

namespace {

// The entry form's sheet, as the modal stack holds it.
const QUrl incomingDespatchEntriesEntrySheet(QStringLiteral("qrc:/test/EntrySheet.qml"));

const QString incomingDespatchEntriesDocRefPath = QStringLiteral("/api/app/despatch-doc-ref");
const QString transportPath = QStringLiteral("/api/app/despatch-transport-equipment");
const QByteArray createdJson = R"({"status":{"success":true},"data":{"id":"x1"}})";

// The incoming form's references and plates, with an outgoing draft open at the same time: the
// entries follow the incoming draft only.
class IncomingDespatchEntriesTest : public test::DespatchFixture
{
protected:
    void SetUp() override
    {
        DespatchFixture::SetUp();
        store().setOutgoingDespatchDraftId("out1");
        backend.onJson("GET", incomingDespatchEntriesDocRefPath,
                       R"({"status":{"success":true},"data":[{"id":"r1","docNo":"SIP-1"}]})");
        backend.onJson("GET", transportPath,
                       R"({"status":{"success":true},"data":[{"id":"e1","value":"34 ABC 12"}]})");
        backend.onJson("POST", incomingDespatchEntriesDocRefPath, createdJson);
        backend.onJson("POST", transportPath, createdJson);
    }

    IncomingDespatchDocViewModel &docs() { return locator.get<IncomingDespatchDocViewModel>(); }
    IncomingDespatchTransportViewModel &plates()
    {
        return locator.get<IncomingDespatchTransportViewModel>();
    }
    void fill()
    {
        modals().showSheet(incomingDespatchEntriesEntrySheet);
        docs().form()->setType(QVariant::fromValue(qint64(api::DespatchDocRefTypes::Order)));
        docs().form()->setDocNo("SIP-9");
        docs().setIssueDate(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        plates().form()->setType(
            QVariant::fromValue(qint64(api::DespatchTransportEquipmentTypes::TrailerPlate)));
        plates().form()->setValue("06 XYZ 9");
    }
};

} // namespace

TEST_F(IncomingDespatchEntriesTest, BeforeTheIncomingDraftEntriesAreKept)
{
    fill();
    test::awaitTask(docs().applyDocRefForm());
    modals().showSheet(incomingDespatchEntriesEntrySheet);
    test::awaitTask(plates().applyTransportForm());
    EXPECT_TRUE(backend.requests().empty()) << "the outgoing draft is not theirs";
    ASSERT_EQ(docs().docRefCreateBuilders().size(), 1);
    EXPECT_EQ(docs().docRefCreateBuilders()[0].docNo(), "SIP-9");
    ASSERT_EQ(plates().transportCreateBuilders().size(), 1);
    EXPECT_EQ(plates().transportCreateBuilders()[0].value(), "06 XYZ 9");
    EXPECT_TRUE(locator.get<OutgoingDespatchDocViewModel>().docRefCreateBuilders().isEmpty())
        << "the outgoing form's own lists are apart";
}

TEST_F(IncomingDespatchEntriesTest, WithTheIncomingDraftEntriesAreSavedOnIt)
{
    store().setIncomingDespatchDraftId("in1");
    test::awaitTask(docs().getDespatchDocRefs());
    test::awaitTask(plates().getDespatchTransportEquipments());
    EXPECT_EQ(query(only("GET", incomingDespatchEntriesDocRefPath)), "companyId=c1&despatchId=in1");
    EXPECT_EQ(query(only("GET", transportPath)), "companyId=c1&despatchId=in1");
    EXPECT_EQ(docs().selectedDespatchDocRefs().size(), 1);
    EXPECT_EQ(plates().selectedDespatchTransports().size(), 1);

    backend.clearRequests();
    fill();
    test::awaitTask(docs().applyDocRefForm());
    modals().showSheet(incomingDespatchEntriesEntrySheet);
    test::awaitTask(plates().applyTransportForm());
    EXPECT_EQ(query(only("POST", incomingDespatchEntriesDocRefPath)),
              "companyId=c1&despatchId=in1");
    const auto plate = only("POST", transportPath);
    EXPECT_EQ(query(plate), "companyId=c1&despatchId=in1");
    EXPECT_EQ(QJsonDocument::fromJson(plate.body).object()["value"].toString(), "06 XYZ 9");
    EXPECT_TRUE(docs().docRefCreateBuilders().isEmpty());

    // A plate's delete sends its id as the despatchId parameter.
    backend.onJson("DELETE", transportPath, test::okJson);
    test::awaitTask(plates().deleteUpdateTransport(std::string("e1")));
    EXPECT_EQ(query(only("DELETE", transportPath)), "companyId=c1&despatchId=e1");
}

TEST_F(IncomingDespatchEntriesTest, TheSheetsAddSavesWhicheverFormIsComplete)
{
    // Neither complete: nothing is saved.
    test::awaitTask(plates().addEntries());
    EXPECT_EQ(message(), KitLocale::translate(QStringLiteral("required_fields_error")));
    EXPECT_TRUE(plates().transportCreateBuilders().isEmpty());
    EXPECT_TRUE(docs().docRefCreateBuilders().isEmpty());

    // Only the plate complete: only the plate is kept.
    fill();
    docs().form()->setDocNo("");
    test::awaitTask(plates().addEntries());
    EXPECT_EQ(plates().transportCreateBuilders().size(), 1);
    EXPECT_TRUE(docs().docRefCreateBuilders().isEmpty());

    // Both complete on a draft: both saved, the plate first.
    store().setIncomingDespatchDraftId("in1");
    backend.clearRequests();
    fill();
    test::awaitTask(plates().addEntries());
    std::vector<QString> posted;
    for (const auto &request : backend.requests())
        if (request.method == "POST")
            posted.push_back(request.path);
    EXPECT_EQ(posted, (std::vector {transportPath, incomingDespatchEntriesDocRefPath}));
}

// The incoming form edits its entries on its step: the list sheet is told the incoming view
// model, and a listed entry picked there goes back into the step's form, no form sheet opened;
// the entry applied again takes its place in the list.
TEST_F(IncomingDespatchEntriesTest, AListedEntryGoesBackIntoTheStepsForm)
{
    docs().setDocRefCreateBuilders(
        {api::DespatchDocRefCreateDtoBuilder().setDocNo("SIP-1").build(),
         api::DespatchDocRefCreateDtoBuilder().setDocNo("SIP-2").build()});
    docs().showEntryList();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    EXPECT_EQ(modals().top()->properties().value("viewModel").value<QObject *>(), &docs());
    docs().editListed(1);
    EXPECT_EQ(modals().count(), 0) << "the list closed and no form sheet opened";
    EXPECT_EQ(docs().form()->docNo(), "SIP-2");
    EXPECT_TRUE(docs().isCreateUpdateMode());
    docs().form()->setDocNo("SIP-2b");
    docs().saveUnsavedDocRef();
    ASSERT_EQ(docs().docRefCreateBuilders().size(), 2);
    EXPECT_EQ(docs().docRefCreateBuilders()[1].docNo(), "SIP-2b");
    EXPECT_FALSE(docs().isCreateUpdateMode());
    EXPECT_TRUE(backend.requests().empty());
}
