#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// What the sandbox is given it gives back: a draft's header, a line's delivery detail, the lines
// of the invoice a draft repeats, and each user's own notifications.
class SandboxGivenBackTest : public testing::Test
{
protected:
    boost::json::value data(const Answer &answer)
    {
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return answer.status == 200 ? answer.json().at("data") : boost::json::value();
    }

    boost::json::value invoice(const std::string &id)
    {
        return data(
            client.get(QString::fromStdString("/api/app/invoice-query/" + id + "/invoice-by-id")));
    }

    boost::json::array lines(const std::string &id)
    {
        const boost::json::value listed = data(
            client.get(QString::fromStdString("/api/app/invoice-query/" + id + "/invoice-items")));
        return listed.is_array() ? listed.as_array() : boost::json::array();
    }

    std::string createDraft(boost::json::object header)
    {
        header["actId"] = "act-1001";
        header["companyPeriodId"] = "p-2026-5b8e7c2a";
        header["scenario"] = 20;
        header["type"] = 10;
        header["issueDate"] = "2026-12-17T10:00:00Z";
        header["currencyId"] = 949;
        const boost::json::value created
            = data(client.postJson("/api/app/outgoing-invoice/draft", header));
        return created.is_object() ? std::string(created.at("id").as_string()) : std::string();
    }

    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

// The header fields a draft is created or changed with are in its read, so "Düzenle" shows them.
TEST_F(SandboxGivenBackTest, ADraftsHeaderIsInItsRead)
{
    const std::string id = createDraft({{"invoiceDeliveryTermId", 3},
                                        {"insurancePrice", 12.5},
                                        {"shippingPrice", 40},
                                        {"paymentMeanCodeId", 2}});
    ASSERT_FALSE(id.empty());
    const boost::json::value read = invoice(id);
    EXPECT_EQ(read.at("invoiceDeliveryTermId").as_int64(), 3);
    EXPECT_EQ(read.at("insurancePrice").to_number<double>(), 12.5);
    EXPECT_EQ(read.at("shippingPrice").to_number<double>(), 40);
    EXPECT_EQ(read.at("paymentMeanCodeId").as_int64(), 2);

    ASSERT_EQ(client
                  .sendJson("PUT", "/api/app/outgoing-invoice/invoice",
                            {{"id", id},
                             {"actId", "act-1001"},
                             {"companyPeriodId", "p-2026-5b8e7c2a"},
                             {"scenario", 20},
                             {"type", 10},
                             {"invoiceDeliveryTermId", 5}})
                  .status,
              200);
    EXPECT_EQ(invoice(id).at("invoiceDeliveryTermId").as_int64(), 5);
}

// A line created with its delivery detail reads the detail back by the line's id; a line made
// without one has none.
TEST_F(SandboxGivenBackTest, ALinesDeliveryDetailIsKeptFromItsCreation)
{
    const std::string draft = createDraft({});
    ASSERT_FALSE(draft.empty());
    const auto addLine = [&](boost::json::object line) {
        line["invoiceId"] = draft;
        line["name"] = "Zeytinyağı 5 l";
        line["quantity"] = 4;
        line["unitPrice"] = 350;
        line["vatPercent"] = 0.1;
        return std::string(
            data(client.postJson("/api/app/outgoing-invoice/item", line)).at("id").as_string());
    };
    const std::string withDetail = addLine({{"invoiceItemDeliveryDetail",
                                             {{"deliveryAddressId", "aa-1"},
                                              {"invoiceDeliveryTermId", 7},
                                              {"transportModeCodeId", 1},
                                              {"actualPackageQuantity", 2}}}});
    const std::string without = addLine({});
    const auto detailOf = [&](const std::string &item) {
        return data(client.get(QString::fromStdString(
            "/api/app/invoice-item-delivery-detail/by-id?invoiceItemId=" + item)));
    };
    const boost::json::value detail = detailOf(withDetail);
    ASSERT_TRUE(detail.is_object()) << boost::json::serialize(detail);
    EXPECT_EQ(detail.at("invoiceItemId").as_string(), withDetail);
    EXPECT_EQ(detail.at("invoiceDeliveryTermId").as_int64(), 7);
    EXPECT_EQ(detail.at("deliveryAddressId").as_string(), "aa-1");
    EXPECT_FALSE(detail.at("id").as_string().empty());
    EXPECT_TRUE(detailOf(without).is_null());
}

// "Tekrarla" creates a draft naming the invoice it repeats: the draft starts with that invoice's
// lines, under ids of its own, and its totals are theirs; the original keeps its lines.
TEST_F(SandboxGivenBackTest, ARepeatedInvoiceStartsWithTheOriginalsLines)
{
    const boost::json::array original = lines("i-8");
    ASSERT_FALSE(original.empty());
    const double originalTotal = invoice("i-8").at("total").to_number<double>();
    const std::string copy = createDraft({{"originalInvoiceId", "i-8"}});
    ASSERT_FALSE(copy.empty());
    const boost::json::array copied = lines(copy);
    ASSERT_EQ(copied.size(), original.size());
    for (std::size_t i = 0; i < copied.size(); ++i) {
        EXPECT_EQ(copied[i].at("name"), original[i].at("name"));
        EXPECT_EQ(copied[i].at("quantity"), original[i].at("quantity"));
        EXPECT_NE(copied[i].at("id"), original[i].at("id")) << "a line of its own";
    }
    EXPECT_NEAR(invoice(copy).at("total").to_number<double>(), originalTotal, 0.005);
    EXPECT_EQ(lines("i-8").size(), original.size());
    EXPECT_TRUE(lines(createDraft({})).empty()) << "a draft repeating nothing has no lines";
}

// The sample notifications are the demo user's; a user of the run has none of them.
TEST_F(SandboxGivenBackTest, EachUserHasHerOwnNotifications)
{
    // How many notifications the user has, and how many of them are unread.
    const auto counts = [&](const QByteArray &bearer) {
        const Answer answer = client.get("/api/app/app-notification/notifications", bearer);
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        const boost::json::value listed = answer.json();
        std::size_t unread = 0;
        for (const auto &entry : listed.at("data").as_array())
            unread += entry.at("isRead").as_bool() ? 0 : 1;
        return std::make_pair(listed.at("data").as_array().size(), unread);
    };
    using Counts = std::pair<std::size_t, std::size_t>;
    const QByteArray demo = client.signIn("demo@brantelone.test", "Demo1234!");
    const SandboxClient::Owner newUser = client.signUpWithCompany("bildirim@example.com");
    EXPECT_EQ(counts(demo), Counts(3, 2));
    EXPECT_EQ(counts(newUser.bearer), Counts(0, 0));

    ASSERT_EQ(client.postJson("/api/app/app-notification/mark-all-notifications-as-read", {}, demo)
                  .status,
              200);
    EXPECT_EQ(counts(demo), Counts(3, 0));
    EXPECT_EQ(counts(newUser.bearer), Counts(0, 0));
}
