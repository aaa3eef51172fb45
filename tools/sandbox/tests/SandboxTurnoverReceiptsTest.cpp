/*
 * Drives the sandbox's turnover receipt endpoints through a client and checks what they list,
 * refuse and change. GoogleTest builds a new fixture for each test, so each starts its own backend
 * and client. The first test only reads lists; the second takes one receipt from draft to
 * deletion, and its steps must keep their order because later requests act on the state that
 * earlier ones left.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

const QString turnoverCompany = QStringLiteral("5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10");
const QString path = QStringLiteral("/api/app/turn-over-receipt");

// The sandbox's turnover receipts as the turnover page and its form use them.
class SandboxTurnoverReceiptsTest : public testing::Test
{
protected:
    // The ids listed for the query, and whether each is a draft.
    std::vector<std::pair<std::string, bool>> listed(const QString &query)
    {
        const Answer answer = client.get(path + "?CompanyId=" + turnoverCompany + "&" + query);
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
        // with a result cannot do.
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        std::vector<std::pair<std::string, bool>> out;
        // Kept in a named value because the loop walks an array inside it; a temporary from json()
        // could be gone before the first item is read.
        const boost::json::value page = answer.json();
        for (const auto &item : page.at("items").as_array())
            out.emplace_back(std::string(item.at("id").as_string()), item.at("isDraft").as_bool());
        return out;
    }

    // Declared before the client, which is built from the port the backend reports; the backend is
    // also destroyed after the client.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxTurnoverReceiptsTest, EachAccountListsItsOwnReceiptsInTheAskedCurrency)
{
    using Listed = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(listed("CashAccountId=ka-1&CurrencyId=949"),
              (Listed {{"tr-2", true}, {"tr-1", false}}))
        << "the latest first";
    EXPECT_EQ(listed("BankAccountId=ba-1&CurrencyId=949"), (Listed {{"tr-3", true}}));
    EXPECT_EQ(listed("ActId=act-1001&CurrencyId=949"), (Listed {{"tr-4", false}}));
    // The account that lists two receipts for 949 has none for 978, so the currency narrows the
    // list as well as the account.
    EXPECT_EQ(listed("CashAccountId=ka-1&CurrencyId=978"), Listed {});
    EXPECT_EQ(listed("CurrencyId=949"), Listed {}) << "no account, no receipts";
}

TEST_F(SandboxTurnoverReceiptsTest, AReceiptIsAddedChangedProcessedTakenBackAndDeleted)
{
    boost::json::object receipt {{"companyId", turnoverCompany.toStdString()},
                                 {"cashAccountId", "ka-2"},
                                 {"receiptType", 10},
                                 {"transactionType", 20},
                                 {"currencyId", 978},
                                 {"amount", 0},
                                 {"description", "Devir"},
                                 {"autoProcess", false}};
    EXPECT_EQ(client.postJson(path + "/draft", receipt).status, 400) << "no amount";
    // Only the amount differs from the refused body, so it alone decides between 400 and 200.
    receipt["amount"] = 125.5;
    const Answer added = client.postJson(path + "/draft", receipt);
    ASSERT_EQ(added.status, 200) << added.body.toStdString();
    const std::string id(added.json().at("data").at("id").as_string());
    using Listed = std::vector<std::pair<std::string, bool>>;
    // Exactly one entry, so the refused post left nothing behind.
    EXPECT_EQ(listed("CashAccountId=ka-2&CurrencyId=978"), (Listed {{id, true}}));

    receipt["id"] = id;
    receipt["amount"] = 130;
    ASSERT_EQ(client.putJson(path + "/draft", receipt).status, 200);
    const Answer read = client.get(path + "/by-id?Id=" + QString::fromStdString(id));
    ASSERT_EQ(read.status, 200);
    const boost::json::value stored = read.json();
    // 130 is sent as an integer; to_number takes whichever number kind comes back, where as_double
    // would fail on an integer.
    EXPECT_EQ(stored.at("data").at("amount").to_number<double>(), 130);
    // The requests carry only currencyId 978, so the code comes from the backend.
    EXPECT_EQ(stored.at("data").at("currencyCode").as_string(), "EUR");

    const boost::json::object param {{"id", id}, {"companyId", turnoverCompany.toStdString()}};
    ASSERT_EQ(client.postJson(path + "/process", param).status, 200);
    EXPECT_EQ(client.putJson(path + "/draft", receipt).status, 400) << "processed stays so";
    EXPECT_EQ(client.send("DELETE", path + "?Id=" + QString::fromStdString(id), {}, {}).status, 400)
        << "only a draft is deleted";
    // The receipt is a draft again, so the delete that answered 400 above now answers 200.
    ASSERT_EQ(client.postJson(path + "/undo-process", param).status, 200);
    ASSERT_EQ(client.send("DELETE", path + "?Id=" + QString::fromStdString(id), {}, {}).status,
              200);
    EXPECT_EQ(listed("CashAccountId=ka-2&CurrencyId=978"), Listed {});

    // A receipt asked to be processed at once is listed processed.
    receipt.erase("id");
    receipt["autoProcess"] = true;
    const Answer processed = client.postJson(path + "/draft", receipt);
    ASSERT_EQ(processed.status, 200);
    // The list was empty before this post, so the front entry is the new receipt.
    EXPECT_FALSE(listed("CashAccountId=ka-2&CurrencyId=978").front().second);
}
