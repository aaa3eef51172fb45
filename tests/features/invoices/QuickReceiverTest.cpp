#include "features/invoices/outgoing/OutgoingInvoiceReceiverFormViewModel.h"
#include "platform/SnackbarQueue.h"
#include "tests/features/invoices/InvoicePartsFixture.h"

#include <boost/json.hpp>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString actPath = QStringLiteral("/api/app/act/act");
const QString addressPath = QStringLiteral("/api/app/act-address");

boost::json::object quickReceiverBodyOf(const FakeBackend::Request &request)
{
    return boost::json::parse(request.body.toStdString()).as_object();
}

bool absent(const boost::json::object &body, const char *key)
{
    return !body.contains(key) || body.at(key).is_null();
}

// The quick receiver form above the invoice form: save creates the act, then its delivery
// address, closes the form and takes the new act as the invoice's receiver.
class QuickReceiverTest : public test::InvoicePartsFixture
{
protected:
    void SetUp() override
    {
        InvoicePartsFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {"/outgoing-receiver-form", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/outgoing-receiver-form");
        backend.onJson("POST", actPath,
                       R"({"status":{"success":true},"data":{"id":"a-new","name":"Deniz"}})");
        backend.onJson("POST", addressPath, test::idJson);
        backend.onJson("GET", "/api/app/act-query/a-new/by-id",
                       test::dataJson(test::actJson("a-new", "1112223334")));
        form().newBuilders();
        form().form()->setVknTckn("1112223334");
        form().form()->setTitle("Deniz Nakliyat");
        form().setStreet("Moda Cd. 3");
        form().setDistrictOther("Kadıköy");
        backend.clearRequests();
    }
    OutgoingInvoiceReceiverFormViewModel &form()
    {
        return locator.get<OutgoingInvoiceReceiverFormViewModel>();
    }
    void save() { test::awaitTask(form().addAct(true)); }
};

} // namespace

TEST_F(QuickReceiverTest, SaveCreatesTheActThenItsDeliveryAddressAndTakesIt)
{
    QStringList shown;
    QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, [&] {
        if (snackbars().isVisible())
            shown << snackbars().message();
    });
    save();
    const auto act = quickReceiverBodyOf(only("POST", actPath));
    EXPECT_EQ(act.at("vknTckn").as_string(), "1112223334");
    EXPECT_EQ(act.at("title").as_string(), "Deniz Nakliyat");
    EXPECT_FALSE(act.at("isAbroadCustomer").as_bool());
    EXPECT_TRUE(absent(act, "actContact")) << "no names, no contact";
    EXPECT_TRUE(absent(act, "addressContact"));
    const auto &invoiceAddress = act.at("address").as_object();
    EXPECT_EQ(invoiceAddress.at("type").as_int64(), 10);
    EXPECT_EQ(invoiceAddress.at("street").as_string(), "Moda Cd. 3");

    const auto delivery = quickReceiverBodyOf(only("POST", addressPath));
    EXPECT_EQ(delivery.at("actId").as_string(), "a-new");
    EXPECT_EQ(delivery.at("address").as_object().at("type").as_int64(), 20);
    EXPECT_TRUE(absent(delivery, "contact"));

    EXPECT_EQ(navigator().currentRoute(), "/home") << "the form closes";
    EXPECT_TRUE(shown.contains("T:act_add_success")) << shown.join(", ").toStdString();
    ASSERT_TRUE(receiver().selectedAct());
    EXPECT_EQ(receiver().selectedAct()->id(), "a-new");
    EXPECT_EQ(draft().actId(), "a-new") << "the new act is the invoice's receiver";
}

TEST_F(QuickReceiverTest, TypedNamesGoAsTheContactAndTheAbroadNumberMarksTheAct)
{
    form().form()->setVknTckn("2222222222");
    form().form()->setName("Ayşe");
    form().form()->setSurname("Yılmaz");
    form().setEmail("ayse@example.com");
    save();
    const auto act = quickReceiverBodyOf(only("POST", actPath));
    EXPECT_TRUE(act.at("isAbroadCustomer").as_bool());
    ASSERT_FALSE(absent(act, "actContact"));
    EXPECT_EQ(act.at("actContact").as_object().at("firstName").as_string(), "Ayşe");
    EXPECT_EQ(act.at("actContact").as_object().at("email").as_string(), "ayse@example.com");
    ASSERT_FALSE(absent(act, "addressContact"));
    const auto delivery = quickReceiverBodyOf(only("POST", addressPath));
    ASSERT_FALSE(absent(delivery, "contact"));
    EXPECT_EQ(delivery.at("contact").as_object().at("lastName").as_string(), "Yılmaz");
}

TEST_F(QuickReceiverTest, AFailedSaveIsShownAndKeepsTheFormOpen)
{
    backend.onJson("POST", actPath, test::refusedJson, 400);
    save();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(sent("POST", addressPath), 0u) << "no address for an act not made";
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-receiver-form");

    snackbars().closeAll();
    backend.onJson("POST", actPath, "not json");
    save();
    EXPECT_FALSE(message().isEmpty()) << "a garbage answer is shown";
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-receiver-form");

    // Taken, but without the new act's id nothing can follow: said, and the form kept.
    snackbars().closeAll();
    backend.onJson("POST", actPath, R"({"status":{"success":true}})");
    save();
    EXPECT_EQ(message(), "T:generic_network_error");
    EXPECT_EQ(sent("POST", addressPath), 0u);
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-receiver-form");
    EXPECT_EQ(form().form()->title(), "Deniz Nakliyat");

    snackbars().closeAll();
    shortenTimeOuts();
    backend.on("POST", actPath, FakeBackend::faulty(FakeBackend::Fault::Hang));
    save();
    EXPECT_EQ(message(), "T:deadline_exceeded_exception_message");
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-receiver-form");
    EXPECT_FALSE(receiver().selectedAct());
}

TEST_F(QuickReceiverTest, AFailedDeliveryAddressIsShownAndKeepsTheFormOpen)
{
    backend.onJson("POST", addressPath, test::refusedJson, 400);
    save();
    EXPECT_EQ(sent("POST", actPath), 1u);
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-receiver-form");

    // The retry sends only what the backend did not take: the address of the act made before.
    snackbars().closeAll();
    backend.onJson("POST", addressPath, test::idJson);
    backend.clearRequests();
    save();
    EXPECT_EQ(sent("POST", actPath), 0u) << "no second act";
    const auto address = boost::json::parse(only("POST", addressPath).body.toStdString());
    EXPECT_EQ(address.at("actId"), "a-new");
    EXPECT_NE(navigator().currentRoute(), "/outgoing-receiver-form");
}

TEST_F(QuickReceiverTest, ACountryLoadsItsCitiesAndTakesTheFirst)
{
    backend.onJson("GET", "/api/app/definitions/country-details/49",
                   R"({"id":49,"cities":[{"id":490,"name":"Berlin","districts":[]},)"
                   R"({"id":491,"name":"Köln","districts":[]}]})");
    form().pickCountry(1);
    ASSERT_TRUE(test::waitUntil([&] { return form().actBuilder().cityId() == 490; }));
    EXPECT_EQ(form().actBuilder().countryId(), 49);
    EXPECT_EQ(form().cityText(), "Berlin");
    EXPECT_EQ(form().cityTexts(), QStringList({"Berlin", "Köln"}));
    form().pickCity(1);
    EXPECT_EQ(form().actBuilder().cityId(), 491);
    form().pickCountry(7);
    EXPECT_EQ(form().actBuilder().countryId(), 49) << "a pick out of the list changes nothing";
}
