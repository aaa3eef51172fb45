/*
 * Checks the figures and texts of the currency conversion preview. A model holds the typed amount,
 * the rate and the loaded records; conversionRows() turns it into one row for each party whose
 * balance moves, and conversionBlock() turns a row into the text shown. The first test compares
 * whole tables of rows, the second the formatting with templates of its own.
 */
#include "features/finance/receipts/ExchangeCurrencyModel.h"
#include "features/finance/receipts/ExchangeCurrencyViewModel.h"

#include "tests/features/finance/FinanceFixture.h"

using namespace brantel;

namespace {

using Types = ExchangeCurrencyModelTypes;

// Numeric currency codes as in ISO 4217.
constexpr std::int64_t lira = 949;
constexpr std::int64_t euro = 978;
constexpr std::int64_t dollar = 840;

// The act gets a single balance, in the same currency the summary is asked for, so its balance()
// finds one.
ActBalanceSummary actWithBalance(std::int64_t currency, double rem)
{
    const auto act = api::ActDtoBuilder().setId("a1").setName("Ege Ltd").build();
    const auto balance
        = api::ActBalanceDtoBuilder().setActId("a1").setCurrencyId(currency).setRem(rem).build();
    return ActBalanceSummary(act, api::List<api::ActBalanceDto>(std::vector {balance}), currency);
}

class ExchangeCurrencyModelTest : public test::FinanceFixture
{
};

} // namespace

TEST_F(ExchangeCurrencyModelTest, RowsFollowTheOperation)
{
    struct Expected
    {
        Types type;
        std::int64_t currency;
        double balance;
        // The amount moved, in the row's own currency. That is why rows of one case can show
        // different figures, such as 120 euro and 6000 lira.
        double converted;
        double newBalance;
        // Empty where the row has no direction text, as for invoices.
        QString direction;
    };
    struct Case
    {
        const char *name;
        ExchangeCurrencyModel model;
        std::vector<Expected> rows;
    };

    // A euro sales invoice with 100 open, collected into a lira cash account.
    ExchangeCurrencyModel invoice;
    invoice.operation = ExchangeOperation::INVOICE;
    invoice.amount = 6000;
    invoice.currencyId = lira;
    invoice.exchangeCurrencyId = euro;
    // The typed 6000 lira are the account's currency and become 6000 × 0.02 = 120 euro. The act
    // goes from 40 to -80 and the cash account from 5000 to 11000, while the invoice stops at 0
    // instead of going to -20.
    invoice.currencyExchangeRate = 0.02;
    invoice.receiptType = api::PaymentReceiptTypes::Proceed;
    invoice.selectedActBalance = actWithBalance(euro, 40);
    invoice.invoice = api::InvoiceDtoBuilder().setCurrencyId(euro).setRemTotal(100).build();
    invoice.cashAccount
        = api::CashAccountDtoBuilder().setId("k1").setCurrencyId(lira).setRem(5000).build();

    // Same currency: no rate, everything moves as typed; the open amount falls back to the total.
    ExchangeCurrencyModel sameCurrency;
    sameCurrency.operation = ExchangeOperation::INVOICE;
    sameCurrency.amount = 50;
    // No remTotal, so 80 is the open amount and 80 - 50 leaves 30. The bank account has no rem
    // either and starts from 0. With no receipt type set, the money still goes to the account.
    sameCurrency.invoice = api::InvoiceDtoBuilder().setCurrencyId(lira).setTotal(80).build();
    sameCurrency.bankAccount = api::BankAccountDtoBuilder().setCurrencyId(lira).build();

    // A payment of 10 dollars from a lira bank account at 35.
    ExchangeCurrencyModel payment;
    payment.operation = ExchangeOperation::PAYMENT;
    payment.amount = 10;
    payment.currencyId = lira;
    payment.exchangeCurrencyId = dollar;
    // Here the amount is typed in the act's currency and the rate leads to the account's: 10
    // dollars take 10 × 35 = 350 lira from the bank, 1000 to 650, and lift the act from -5 to 5.
    payment.currencyExchangeRate = 35;
    payment.receiptType = api::PaymentReceiptTypes::Payment;
    payment.selectedActBalance = actWithBalance(dollar, -5);
    payment.bankAccount = api::BankAccountDtoBuilder().setCurrencyId(lira).setRem(1000).build();

    // The act has no balance in the receipt's currency: no act row.
    ExchangeCurrencyModel noActBalance = payment;
    // Done in two steps: first an act that has a euro balance alone, then the same act and
    // balances asked for in dollars, so the lookup finds nothing.
    noActBalance.selectedActBalance = actWithBalance(euro, 3);
    noActBalance.selectedActBalance
        = ActBalanceSummary(noActBalance.selectedActBalance->act(),
                            noActBalance.selectedActBalance->balances(), dollar);

    const std::vector<Case> cases {
        {"invoice in another currency",
         invoice,
         {{Types::ACT, euro, 40, 120, -80, "T:from_act"},
          {Types::INVOICE, euro, 100, 120, 0, ""},
          {Types::CASH, lira, 5000, 6000, 11000, "T:to_cash_account"}}},
        {"invoice in the same currency",
         sameCurrency,
         {{Types::INVOICE, lira, 80, 50, 30, ""},
          {Types::BANK, lira, 0, 50, 50, "T:to_bank_account"}}},
        {"payment",
         payment,
         {{Types::ACT, dollar, -5, 10, 5, "T:to_act"},
          {Types::BANK, lira, 1000, 350, 650, "T:from_bank_account"}}},
        {"no act balance in that currency",
         noActBalance,
         {{Types::BANK, lira, 1000, 350, 650, "T:from_bank_account"}}},
        {"nothing loaded", ExchangeCurrencyModel(), {}},
    };
    for (const auto &entry : cases) {
        const auto rows = entry.model.conversionRows();
        // Stops the test on a wrong count, because the loop below indexes the rows by the expected
        // size.
        ASSERT_EQ(rows.size(), qsizetype(entry.rows.size())) << entry.name;
        for (std::size_t i = 0; i < entry.rows.size(); ++i) {
            const auto &row = rows[qsizetype(i)];
            const auto &want = entry.rows[i];
            EXPECT_EQ(row.type, want.type) << entry.name << " " << i;
            EXPECT_EQ(row.currencyId, want.currency) << entry.name << " " << i;
            EXPECT_DOUBLE_EQ(row.balance, want.balance) << entry.name << " " << i;
            EXPECT_DOUBLE_EQ(row.converted, want.converted) << entry.name << " " << i;
            EXPECT_DOUBLE_EQ(row.newBalance(), want.newBalance) << entry.name << " " << i;
            EXPECT_EQ(row.directionText.value_or(QString()), want.direction)
                << entry.name << " " << i;
        }
    }
    // Row 1 is the invoice. Its new balance is held at 0, so the excess is reported apart: 120 -
    // 100 = 20.
    const auto invoiceRow = invoice.conversionRows()[1];
    EXPECT_TRUE(invoiceRow.isOverpaid());
    EXPECT_DOUBLE_EQ(invoiceRow.overpayment(), 20);
    EXPECT_EQ(invoiceRow.infoText, "T:invoice_balance_info");
    EXPECT_FALSE(invoice.conversionRows()[2].isOverpaid()) << "only an invoice is overpaid";
}

TEST_F(ExchangeCurrencyModelTest, BlocksShowAmountsInTheRowCurrencyWithNumbersInBold)
{
    // The two templates place the values so that the result shows which value fills which
    // placeholder; other keys come back with the "T:" prefix.
    KitLocale::setTranslator([](const QString &key) -> QString {
        if (key == "account_balance_desc")
            return "{BALANCE} {ACCOUNT} {AMOUNT} {TYPE} => {NEWBALANCES}";
        if (key == "invoice_extra_balance_desc")
            return "{REM} {PAYMENT}";
        return "T:" + key;
    });
    CurrencyConversionRow bank;
    bank.type = Types::BANK;
    bank.balance = 100;
    // As a payment this is taken off: 100 - 350.5 = -250.5, the negative case the caption is
    // about.
    bank.converted = 350.5;
    bank.receiptType = api::PaymentReceiptTypes::Payment;
    bank.directionText = "T:from_bank_account";
    const auto block = conversionBlock(bank, "TRY", {"TRY", "USD"});
    EXPECT_EQ(block.text,
              "100,00 TL T:from_bank_account 350,50 TL T:to_be_payed => 250,50 TL "
              "T:debt")
        << "a negative balance shows as its size and the debt caption";
    // Amounts and currency words are listed in text order, repeats included. TRY appears as TL,
    // and USD is missing because it does not occur in the text.
    EXPECT_EQ(block.boldWords, QStringList({"100,00", "TL", "350,50", "TL", "250,50", "TL"}));
    EXPECT_TRUE(block.overpaymentText.isEmpty());

    CurrencyConversionRow invoice;
    invoice.type = Types::INVOICE;
    invoice.balance = 100;
    // 1120 paid on 100 open leaves 1020 over, which fills {REM}; the euro keeps its code.
    invoice.converted = 1120;
    EXPECT_EQ(conversionBlock(invoice, "EUR", {"EUR"}).overpaymentText, "1.020,00 EUR T:get_money");
}
