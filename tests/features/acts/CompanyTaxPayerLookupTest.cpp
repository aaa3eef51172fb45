/*
 * Checks how a tax number typed into the company form is turned into name, owner and tax office.
 * The fixture fills the form with old values and then records what its change signals announce, so
 * a test can compare two results: the values held by the company builder and the values the fields
 * were told to show. Each test sets the number on the builder, awaits the lookup and checks which
 * old values were replaced, cleared or kept.
 */
#include "features/company/CompanyViewModel.h"
#include "tests/features/acts/ActsFixture.h"

using namespace brantel;

namespace {

const QString companyTaxPayerLookupTaxPayerPath
    = QStringLiteral("/api/app/turmob/tax-payer-by-vkn-tckn");
const QString companyTaxPayerLookupUsersPath = QStringLiteral("/api/app/gib-user/search-user");

// The company form's tax-number lookup, answered by the act feature's stores.
class CompanyTaxPayerLookupTest : public test::ActsFixture
{
protected:
    void SetUp() override
    {
        ActsFixture::SetUp();
        backend.onJson("POST", companyTaxPayerLookupUsersPath, test::listJson({}));
        forms::CompanyDetailsForm &form = *company().form();
        // These values are set before the signals are connected, so they reach the builder but not
        // shown. The checks that a field was never announced depend on this order.
        form.setName("typed name");
        form.setContactName("old owner");
        form.setContactSurname("old surname");
        form.setTaxOfficeName("old office");
        // What the form's fields are told to show.
        using F = forms::CompanyDetailsForm;
        const auto show = [&](auto changed, auto read, const char *field) {
            // Each call ties one signal to its own getter and key. The getter runs when the signal
            // fires, and insert overwrites, so only the latest value per field is kept.
            QObject::connect(&form, changed, &form,
                             [this, &form, read, field] { shown.insert(field, (form.*read)()); });
        };
        show(&F::nameChanged, &F::name, "company_name");
        show(&F::contactNameChanged, &F::contactName, "company_owner_name");
        show(&F::contactSurnameChanged, &F::contactSurname, "company_owner_surname");
        show(&F::taxOfficeNameChanged, &F::taxOfficeName, "tax_office");
    }

    CompanyViewModel &company() { return locator.get<CompanyViewModel>(); }
    static QString text(const std::optional<std::string> &value)
    {
        // The marker keeps a missing value apart from an empty one: nullopt reads "<unset>", while
        // an empty string stays empty.
        return value ? QString::fromStdString(*value) : QStringLiteral("<unset>");
    }

    // Last announced value by field name; a missing key means that the field's signal has not
    // fired since SetUp.
    QVariantMap shown;
};

} // namespace

TEST_F(CompanyTaxPayerLookupTest, FillsTheFormFromTheRegistryByTheNumbersLength)
{
    struct Case
    {
        const char *number;
        const char *answer;
        const char *name;
        const char *owner;
        const char *surname;
        const char *office;
    };
    // With ten digits the name comes from identityTitle and the owner is unset, although the
    // answer also holds Ali and Güneş. With eleven digits the name is joined from both parts,
    // "Ayşe" and "Kara" giving "Ayşe Kara", and the owner fields are filled as well.
    const Case cases[] = {
        {"1112223334",
         R"({"identityTitle":"GÜNEŞ TEKSTİL A.Ş.","name":"Ali","surname":"Güneş",)"
         R"("taxOfficeName":"ULUDAĞ"})",
         "GÜNEŞ TEKSTİL A.Ş.", "<unset>", "<unset>", "ULUDAĞ"},
        {"12345678901", R"({"name":"Ayşe","surname":"Kara","taxOfficeName":"Bornova"})",
         "Ayşe Kara", "Ayşe", "Kara", "Bornova"},
    };
    ASSERT_TRUE(company().canLookUpTaxPayer());
    // Both cases run on the same form, so the order matters: the first must clear the "old owner"
    // left by SetUp, and the second must fill the owner again.
    for (const Case &c : cases) {
        backend.onJson("GET", companyTaxPayerLookupTaxPayerPath,
                       QByteArray(R"({"status":{"success":true},"data":)") + c.answer + "}");
        company().companyBuilder().setVknTckn(std::string(c.number));
        test::awaitTask(company().lookUpTaxPayer());
        auto &builder = company().companyBuilder();
        EXPECT_EQ(text(builder.name()), QString::fromUtf8(c.name)) << c.number;
        EXPECT_EQ(text(builder.contactName()), QString::fromUtf8(c.owner)) << c.number;
        EXPECT_EQ(text(builder.contactSurname()), QString::fromUtf8(c.surname)) << c.number;
        EXPECT_EQ(text(builder.taxOfficeName()), QString::fromUtf8(c.office)) << c.number;
        EXPECT_EQ(shown.value("company_name").toString(), QString::fromUtf8(c.name)) << c.number;
        EXPECT_EQ(shown.value("tax_office").toString(), QString::fromUtf8(c.office)) << c.number;
    }
    // Checked after the loop because only the eleven-digit case, which runs last, puts an owner in
    // the form.
    EXPECT_EQ(shown.value("company_owner_name").toString(), "Ayşe");
}

TEST_F(CompanyTaxPayerLookupTest, AnUnknownNumberLeavesTheOwnerAndOfficeClearedAndTheNameAsTyped)
{
    // The registry refuses with a 404, yet the old owner and office must still go, so that they
    // are not taken for details of the new number.
    backend.onJson("GET", companyTaxPayerLookupTaxPayerPath, R"({"error":{"message":"Kayıt yok"}})",
                   404);
    company().companyBuilder().setVknTckn(std::string("1112223334"));
    test::awaitTask(company().lookUpTaxPayer());
    auto &builder = company().companyBuilder();
    EXPECT_EQ(text(builder.name()), "typed name");
    EXPECT_EQ(text(builder.contactName()), "<unset>");
    EXPECT_EQ(text(builder.taxOfficeName()), "<unset>");
    EXPECT_EQ(shown.value("tax_office"), QString()) << "the field is emptied";
    // The name is not just equal to the old one: its signal never fired, so the field was not
    // touched at all.
    EXPECT_FALSE(shown.contains("company_name"));
}

TEST_F(CompanyTaxPayerLookupTest, AShortNumberLooksNothingUpAndClearsNothing)
{
    // Nine digits, one short of the shorter accepted length. The old office must survive, which
    // shows that the length is checked before anything is cleared.
    company().companyBuilder().setVknTckn(std::string("123456789"));
    test::awaitTask(company().lookUpTaxPayer());
    EXPECT_TRUE(backend.requestsTo("GET", companyTaxPayerLookupTaxPayerPath).empty());
    EXPECT_EQ(text(company().companyBuilder().taxOfficeName()), "old office");
    EXPECT_TRUE(shown.isEmpty());
}
