/*
 * Checks the arithmetic of invoice lines through the HTTP answers: a line is posted, changed or
 * deleted, then the lines and the draft are read again and compared with figures worked out by
 * hand. Tests on the sample draft i-3 take its totals first and expect differences from them;
 * tests in a foreign currency create a draft of their own. Percentages travel as fractions, so 0.2
 * is 20 %. Amounts are doubles, so comparisons allow a tiny difference or are made in whole cents.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// The sandbox's answers to the item editor: lines stored on a draft, and the draft's totals
// read back after each change.
class SandboxInvoiceItemsTest : public testing::Test
{
protected:
    // The client below is built from this backend's port, so the order of the two has to stay.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};

    // Returns a copy of the draft as it is now, so one taken before a change keeps the old totals.
    // The status is checked with EXPECT because ASSERT returns without a value, which does not
    // compile in a function that returns one; a refusal without data then fails at the next
    // access.
    boost::json::value draft(const char *id)
    {
        const Answer answer
            = client.get(QStringLiteral("/api/app/invoice-query/%1/invoice-by-id").arg(id));
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return answer.json().at("data");
    }
    // The lines come in the order of the answer, and the sample draft's own line is expected
    // first.
    boost::json::array lines(const char *id)
    {
        const Answer answer
            = client.get(QStringLiteral("/api/app/invoice-query/%1/invoice-items").arg(id));
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return answer.json().at("data").as_array();
    }
    // For send, which takes bytes where postJson takes JSON.
    static QByteArray body(const boost::json::object &object)
    {
        return QByteArray::fromStdString(boost::json::serialize(object));
    }
};

// Converts whichever kind of number the parser chose: 216 is parsed as an integer and 845.5 as a
// double, and as_double would throw on the first.
double itemNumber(const boost::json::value &value)
{
    return value.to_number<double>();
}

} // namespace

TEST_F(SandboxInvoiceItemsTest, ADraftsLinesChangeItsTotals)
{
    // The sample draft's own line, and its totals, stay under the lines added here.
    const auto sample = draft("i-3");
    // A total that the draft does not carry counts as zero; at would throw on the missing key.
    const auto before = [&sample](const char *key) {
        return sample.as_object().contains(key) ? itemNumber(sample.at(key)) : 0.0;
    };
    ASSERT_EQ(lines("i-3").size(), 1u);
    // 2 × 100 is 200, the discount of 10 % is 20, VAT of 20 % on the remaining 180 is 36, and the
    // total is 180 + 36 = 216. VAT is thus taken after the discount.
    const Answer added = client.postJson("/api/app/outgoing-invoice/item",
                                         {{"invoiceId", "i-3"},
                                          {"name", "Çay 1 kg"},
                                          {"quantity", 2},
                                          {"unitPrice", 100},
                                          {"vatPercent", 0.2},
                                          {"discountPercent", 0.1},
                                          {"isVatIncluded", false}});
    ASSERT_EQ(added.status, 200) << added.body.toStdString();
    const std::string id(added.json().at("data").at("id").as_string());
    ASSERT_EQ(lines("i-3").size(), 2u);
    auto totals = draft("i-3");
    EXPECT_DOUBLE_EQ(itemNumber(totals.at("totalPriceSum")), before("totalPriceSum") + 200);
    EXPECT_DOUBLE_EQ(itemNumber(totals.at("discountPriceSum")), before("discountPriceSum") + 20);
    EXPECT_DOUBLE_EQ(itemNumber(totals.at("vatPriceSum")), before("vatPriceSum") + 36);
    EXPECT_DOUBLE_EQ(itemNumber(totals.at("total")), before("total") + 216);

    // Now 3 × 100 is 300 with no discount, VAT is 60, half of which is withheld, and the total is
    // 300 + 60 - 30 = 330.
    const Answer changed = client.send("PUT", "/api/app/outgoing-invoice/item",
                                       body({{"id", id},
                                             {"invoiceId", "i-3"},
                                             {"name", "Çay 1 kg"},
                                             {"quantity", 3},
                                             {"unitPrice", 100},
                                             {"vatPercent", 0.2},
                                             {"discountPercent", 0},
                                             {"tevkifatRatio", 0.5}}),
                                       "application/json");
    ASSERT_EQ(changed.status, 200) << changed.body.toStdString();
    totals = draft("i-3");
    // Still compared with the totals from before the first line, so figures of the old version
    // left in the sums, such as its VAT of 36, would show.
    EXPECT_DOUBLE_EQ(itemNumber(totals.at("vatPriceSum")), before("vatPriceSum") + 60);
    EXPECT_DOUBLE_EQ(itemNumber(totals.at("tevkifatPriceSum")), before("tevkifatPriceSum") + 30);
    EXPECT_DOUBLE_EQ(itemNumber(totals.at("total")), before("total") + 330);

    const Answer deleted
        = client.send("DELETE",
                      QStringLiteral("/api/app/outgoing-invoice/%1/draft-invoice-item")
                          .arg(QString::fromStdString(id)),
                      {}, {});
    ASSERT_EQ(deleted.status, 200) << deleted.body.toStdString();
    EXPECT_EQ(lines("i-3").size(), 1u);
    // An absolute figure, unlike the others: once the added line is gone, the draft's total has to
    // be exactly that of the sample line.
    EXPECT_DOUBLE_EQ(itemNumber(draft("i-3").at("total")), 845.5) << "the sample's own line";
}

TEST_F(SandboxInvoiceItemsTest, ALinesVatKeepsItsThirdDecimalAndTheTotalsTheirKurus)
{
    // The sample draft's own line stays beside the one added here.
    const auto sample = draft("i-3");
    const auto before = [&sample](const char *key) {
        return sample.as_object().contains(key) ? itemNumber(sample.at(key)) : 0.0;
    };
    // 2 × 1.085 is 2.17 and 20 % of it is 0.434. The line keeps that third decimal, while the
    // draft adds 0.43 of VAT and 2.60 in total, from 2.604.
    const Answer added = client.postJson("/api/app/outgoing-invoice/item",
                                         {{"invoiceId", "i-3"},
                                          {"name", "Simit"},
                                          {"quantity", 2},
                                          {"unitPrice", 1.085},
                                          {"vatPercent", 0.2},
                                          {"isVatIncluded", false}});
    ASSERT_EQ(added.status, 200) << added.body.toStdString();
    const auto stored = lines("i-3");
    ASSERT_EQ(stored.size(), 2u);
    // The added line comes after the sample's own, hence index 1.
    EXPECT_DOUBLE_EQ(itemNumber(stored[1].at("vatPrice")), 0.434);
    const auto totals = draft("i-3");
    EXPECT_DOUBLE_EQ(itemNumber(totals.at("vatPriceSum")), before("vatPriceSum") + 0.43);
    EXPECT_DOUBLE_EQ(itemNumber(totals.at("total")), before("total") + 2.60);
}

// A euro invoice reads its lines in euro: a lira price at the invoice's rate, a dollar price
// through lira at the line's own rate, a euro price as it is.
TEST_F(SandboxInvoiceItemsTest, AForeignInvoiceCountsEveryLineInItsOwnCurrency)
{
    const Answer created = client.postJson("/api/app/outgoing-invoice/draft",
                                           {{"actId", "act-1006"},
                                            {"scenario", 40},
                                            {"type", 20},
                                            {"currencyId", 978},
                                            {"currencyExchangeRate", 50}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());
    // One line's input and its expected total in euro. The price id decides which currency the
    // unit price is in, and the rate is given only where the line has its own.
    struct Case
    {
        const char *price;
        double unitPrice;
        std::optional<double> lineRate;
        double total;
    };
    const Case cases[] = {
        {"sp-d-01", 425, std::nullopt, 17.0}, // 2 × 425 ₺ / 50
        {"sp-d-02", 12.5, 40.0, 20.0}, // 2 × 12,5 $ × 40 / 50
        {"", 8.5, std::nullopt, 17.0}, // 2 × 8,5 €
    };
    double sum = 0;
    for (const auto &c : cases) {
        // VAT is zero, so a line's total is its converted price alone and shows the conversion
        // without any tax in it.
        boost::json::object line {{"invoiceId", id},          {"name", "Zeytinyağı"},
                                  {"stockId", "stk-d-01"},    {"quantity", 2},
                                  {"unitPrice", c.unitPrice}, {"vatPercent", 0}};
        if (*c.price)
            line["stockPriceId"] = c.price;
        // A line without its own rate leaves the key out, so that the invoice's rate of 50 applies
        // where one is needed.
        if (c.lineRate)
            line["currencyExchangeRate"] = *c.lineRate;
        const Answer added = client.postJson("/api/app/outgoing-invoice/item", line);
        ASSERT_EQ(added.status, 200) << added.body.toStdString();
        const std::string lineId(added.json().at("data").at("id").as_string());
        // The line is picked by its id, so earlier cases' lines on the same draft are not compared
        // with this case's total.
        for (const auto &stored : lines(id.c_str())) {
            if (stored.at("id").as_string() == lineId) {
                EXPECT_NEAR(itemNumber(stored.at("total")), c.total, 0.005) << c.price;
            }
        }
        // Adds the expected totals, not the answered ones: 17 + 20 + 17 makes 54 for the invoice.
        sum += c.total;
    }
    EXPECT_NEAR(itemNumber(draft(id.c_str()).at("total")), sum, 0.005);
}

TEST_F(SandboxInvoiceItemsTest, OnlyADraftTakesReadableLines)
{
    // The line itself is complete, so the refusal comes from the invoice i-2.
    const Answer sent = client.postJson(
        "/api/app/outgoing-invoice/item",
        {{"invoiceId", "i-2"}, {"name", "Kalem"}, {"quantity", 1}, {"unitPrice", 5}});
    EXPECT_EQ(sent.status, 400);
    EXPECT_FALSE(sent.json().at("status").at("success").as_bool());
    // Sent as raw bytes because postJson serializes a JSON value and could not send text that does
    // not parse.
    const Answer garbage
        = client.send("POST", "/api/app/outgoing-invoice/item", "{bozuk", "application/json");
    EXPECT_EQ(garbage.status, 400);
    const Answer missing
        = client.send("DELETE", "/api/app/outgoing-invoice/yok/draft-invoice-item", {}, {});
    // A line id that does not exist is told apart from a bad request by its 404.
    EXPECT_EQ(missing.status, 404);
}

// A euro invoice of lira-priced lines: every figure of a line is in whole cents of the euro, the
// line's total is its parts', and the invoice's totals add the lines' figures, so its total with
// taxes and its grand total agree to the cent.
TEST_F(SandboxInvoiceItemsTest, AForeignInvoicesFiguresComeFromOneComputation)
{
    const Answer created = client.postJson("/api/app/outgoing-invoice/draft",
                                           {{"actId", "act-1006"},
                                            {"scenario", 40},
                                            {"type", 20},
                                            {"currencyId", 978},
                                            {"currencyExchangeRate", 36.4217}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());
    struct Line
    {
        double quantity;
        double unitPrice;
        double vat;
        double discount;
    };
    // Chosen so that no price comes out in whole cents: 3 × 99.99 is 299.97 lira, about 8.236 euro
    // at 36.4217, and the other two give about 2.374 and 33.896. Each line therefore needs
    // rounding, and a sum of unrounded figures could drift from the sum of the rounded ones.
    for (const Line &l :
         {Line {3, 99.99, 0.2, 0.1}, Line {7, 12.35, 0.1, 0}, Line {1, 1234.56, 0.2, 0}}) {
        const Answer added = client.postJson("/api/app/outgoing-invoice/item",
                                             {{"invoiceId", id},
                                              {"name", "Zeytinyağı"},
                                              {"stockId", "stk-d-01"},
                                              {"stockPriceId", "sp-d-01"},
                                              {"quantity", l.quantity},
                                              {"unitPrice", l.unitPrice},
                                              {"vatPercent", l.vat},
                                              {"discountPercent", l.discount}});
        ASSERT_EQ(added.status, 200) << added.body.toStdString();
    }
    // Gives a whole number of cents as a double, so that sums with tiny binary errors can be
    // compared exactly.
    const auto cents = [](double value) { return std::round(value * 100); };
    double gross = 0, discount = 0, vat = 0, total = 0;
    for (const auto &entry : lines(id.c_str())) {
        const auto &line = entry.as_object();
        SCOPED_TRACE(boost::json::serialize(line));
        const double lineTotal = itemNumber(line.at("total"));
        // Fails if a third decimal is left: 8.236 would give 823.6 against 824.
        EXPECT_DOUBLE_EQ(lineTotal * 100, cents(lineTotal)) << "whole cents";
        // A line's VAT may have a third decimal, so it is rounded before it is added. The order
        // matters: three lines of 0.434 add up to 1.29 when each is rounded first, and to 1.30
        // when only the sum is.
        const double lineVat = std::round(itemNumber(line.at("vatPrice")) * 100) / 100;
        // Price less discount, plus otvPrice, plus the rounded VAT. The other parts are used as
        // answered.
        EXPECT_EQ(cents(lineTotal),
                  cents(itemNumber(line.at("totalPrice")) - itemNumber(line.at("discountPrice"))
                        + itemNumber(line.at("otvPrice")) + lineVat))
            << "the line's total is its parts'";
        gross += itemNumber(line.at("totalPrice"));
        discount += itemNumber(line.at("discountPrice"));
        vat += lineVat;
        total += lineTotal;
    }
    // Read after the last line was added, so its sums cover all three.
    const auto invoice = draft(id.c_str());
    EXPECT_EQ(cents(itemNumber(invoice.at("totalPriceSum"))), cents(gross));
    EXPECT_EQ(cents(itemNumber(invoice.at("discountPriceSum"))), cents(discount));
    EXPECT_EQ(cents(itemNumber(invoice.at("vatPriceSum"))), cents(vat));
    EXPECT_EQ(cents(itemNumber(invoice.at("total"))), cents(total)) << "the lines' totals";
    // No line was sent with a tevkifatRatio, so nothing is taken off between the two totals.
    EXPECT_EQ(cents(itemNumber(invoice.at("totalTaxesIncluded"))),
              cents(itemNumber(invoice.at("total"))))
        << "no withholding: with taxes is the grand total";
}
