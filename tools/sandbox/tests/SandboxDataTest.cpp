/*
 * Checks the sample files against themselves, without starting a backend: document totals against
 * their lines, items to match against invoice lines, invoice types against their scenarios, and
 * stock cards against warehouse balances. The tests read one shared copy through sample(), loaded
 * at the first call and constant afterwards, so they can run in any order. Records are tied
 * together by their ids, and a failure names the record it concerns.
 */
#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxReplies.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace brantel::sandbox;
using brantel::sandbox::replies::money;
using brantel::sandbox::replies::numberOf;
using brantel::sandbox::replies::textOf;

namespace {

// The sample files as they are, not as a run has changed them.
const SandboxData &sample()
{
    static const SandboxData data = SandboxData::load(QStringLiteral(BRANTEL_SANDBOX_DATA_DIR));
    return data;
}

// A line's total as a document adds it up: the net in kuruş, then its VAT in kuruş.
double lineTotal(const boost::json::object &line)
{
    const double net = money(numberOf(line, "quantity") * numberOf(line, "unitPrice"));
    return money(net + money(net * numberOf(line, "vatPercent")));
}

double sumOf(const boost::json::array &lines)
{
    // Rounded after each line, so that small floating-point errors do not pile up over a long
    // document. No lines give 0.
    double sum = 0;
    for (const auto &line : lines)
        sum = money(sum + lineTotal(line.as_object()));
    return sum;
}

// A document's totals against its lines: the total, and the total with taxes where it has one.
void expectTotalsOfLines(const boost::json::object &document, const boost::json::array &lines)
{
    SCOPED_TRACE(textOf(document, "id"));
    // Both totals are held against the same sum, which includes VAT. The tolerance only absorbs
    // floating-point noise: a difference of one kuruş, 0.01, still fails.
    EXPECT_NEAR(numberOf(document, "total"), sumOf(lines), 0.001);
    if (document.contains("totalTaxesIncluded")) {
        EXPECT_NEAR(numberOf(document, "totalTaxesIncluded"), sumOf(lines), 0.001);
    }
}

} // namespace

TEST(SandboxSampleData, EveryInvoiceTotalIsTheSumOfItsLines)
{
    const auto &lines = sample().at("invoices", "items").as_object();
    for (const auto &entry : sample().at("invoices", "invoices").as_array()) {
        const auto &invoice = entry.as_object();
        // Null when the invoice has no entry among the lines. Apart from a draft with a total,
        // that is accepted and its total goes unchecked.
        const auto *own = lines.if_contains(textOf(invoice, "id"));
        // A draft opens in the editor with its lines: one with a total has some.
        if (numberOf(invoice, "status") == 10 && numberOf(invoice, "total") != 0) {
            EXPECT_TRUE(own && !own->as_array().empty()) << textOf(invoice, "id");
        }
        if (own)
            expectTotalsOfLines(invoice, own->as_array());
    }
    // With no lines at all the loop would have compared nothing and still passed.
    EXPECT_FALSE(lines.empty());
}

TEST(SandboxSampleData, EveryDespatchTotalIsTheSumOfItsLines)
{
    // Keyed by the despatch's id. One without an entry is skipped, whatever its status.
    const auto &lines = sample().at("despatches", "items").as_object();
    for (const auto &entry : sample().at("despatches", "despatches").as_array()) {
        const auto &despatch = entry.as_object();
        if (const auto *own = lines.if_contains(textOf(despatch, "id")))
            expectTotalsOfLines(despatch, own->as_array());
    }
    EXPECT_FALSE(lines.empty());
}

TEST(SandboxSampleData, AnItemToMatchIsTheLineOfItsInvoice)
{
    // Gathers the lines of all invoices under their own ids, because an item to match names its
    // line directly.
    std::map<std::string, boost::json::object> lineById;
    for (const auto &[invoice, list] : sample().at("invoices", "items").as_object())
        for (const auto &line : list.as_array())
            lineById[textOf(line.as_object(), "id")] = line.as_object();
    for (const auto &entry : sample().at("stock_match", "items").as_array()) {
        const auto &item = entry.as_object();
        SCOPED_TRACE(textOf(item, "invoiceItemId"));
        const auto line = lineById.find(textOf(item, "invoiceItemId"));
        // Fatal, because the checks below read through the iterator, which must not be the end.
        ASSERT_NE(line, lineById.end()) << "its invoice lists it";
        EXPECT_EQ(textOf(line->second, "invoiceId"), textOf(item, "invoiceId"));
        EXPECT_EQ(numberOf(line->second, "quantity"), numberOf(item, "quantity"));
        EXPECT_EQ(numberOf(line->second, "unitPrice"), numberOf(item, "unitPrice"));
    }
}

TEST(SandboxSampleData, EveryInvoiceTypeIsOfferedInItsScenario)
{
    std::map<std::int64_t, std::set<std::int64_t>> typesOf;
    for (const auto &entry : sample().at("invoices", "scenariosOfActs").as_array()) {
        const auto &map = entry.as_object();
        // Entries that share a scenario add to one set, so its types may be spread over several of
        // them.
        auto &types = typesOf[map.at("scenario").at("id").as_int64()];
        for (const auto &type : map.at("types").as_array())
            types.insert(type.at("id").as_int64());
    }
    for (const auto &entry : sample().at("invoices", "invoices").as_array()) {
        const auto &invoice = entry.as_object();
        // A scenario that was never listed gets an empty set here, so its invoice fails the check
        // instead of breaking the lookup.
        EXPECT_TRUE(
            typesOf[invoice.at("scenario").as_int64()].contains(invoice.at("type").as_int64()))
            << textOf(invoice, "id");
    }
}

TEST(SandboxSampleData, EveryCardHoldsWhatItsWarehousesHold)
{
    const auto &balances = sample().at("stock", "balances").as_object();
    for (const auto &[company, stocks] : sample().at("stock", "stocks").as_object())
        for (const auto &entry : stocks.as_array()) {
            const auto &stock = entry.as_object();
            SCOPED_TRACE(textOf(stock, "id"));
            // Stays 0 when the stock has no balance rows, so such a card must show 0 too. Rows of
            // 10 in and 4 out, then 5 in and 0 out, have to say 6 and 5, and the card 11.
            double held = 0;
            if (const auto *rows = balances.if_contains(textOf(stock, "id")))
                for (const auto &row : rows->as_array()) {
                    const auto &balance = row.as_object();
                    EXPECT_EQ(numberOf(balance, "rem"),
                              numberOf(balance, "quantityIn") - numberOf(balance, "quantityOut"));
                    held += numberOf(balance, "rem");
                }
            EXPECT_EQ(numberOf(stock, "amountInWarehouse"), held);
        }
}
