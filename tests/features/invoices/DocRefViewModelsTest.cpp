#include "tests/features/invoices/InvoicePartsFixture.h"

#include "features/invoices/OutgoingInvoiceChargeDocRefViewModel.h"
#include "features/invoices/OutgoingInvoiceDespatchViewModel.h"
#include "features/invoices/OutgoingInvoiceDocRefViewModel.h"
#include "features/invoices/OutgoingInvoiceParts.h"
#include "features/invoices/OutgoingInvoiceSgkDocRefViewModel.h"
#include "features/invoices/ReceiverRules.h"

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString chargePath = QStringLiteral("/api/app/invoice-charge-doc-ref/by-invoice-id/i 1");
const QString sgkPath = QStringLiteral("/api/app/invoice-sgk-doc-ref/by-invoice-id");
const QString despatchPath = QStringLiteral("/api/app/invoice-despatch-doc-ref");
const QString returnPath = QStringLiteral("/api/app/invoice-doc-ref");

class DocRefViewModelsTest : public test::InvoicePartsFixture
{
protected:
    OutgoingInvoiceChargeDocRefViewModel &charge()
    {
        return locator.get<OutgoingInvoiceChargeDocRefViewModel>();
    }
    OutgoingInvoiceSgkDocRefViewModel &sgk()
    {
        return locator.get<OutgoingInvoiceSgkDocRefViewModel>();
    }
    OutgoingInvoiceDespatchViewModel &despatch()
    {
        return locator.get<OutgoingInvoiceDespatchViewModel>();
    }
    OutgoingInvoiceDocRefViewModel &returns()
    {
        return locator.get<OutgoingInvoiceDocRefViewModel>();
    }
};

TEST_F(DocRefViewModelsTest, ChargeReferenceIsCopiedIntoItsBuilderAndAFailureIsSwallowed)
{
    backend.onJson(
        "GET", "/api/app/invoice-charge-doc-ref/by-invoice-id/*",
        test::dataJson(R"({"id":"r1","invoiceId":"i 1","numberPlate":"34 ABC 12",)"
                       R"("startDate":"2026-12-01T08:00:00Z","chargeUnitNumber":"U7"})"));
    backend.clearRequests();
    test::awaitTask(charge().getAndPrepInvoiceChargeDocRef("i 1"));
    EXPECT_EQ(backend.requests().front().path, chargePath) << "the id fills the path";
    EXPECT_TRUE(backend.requests().front().query.isEmpty());
    EXPECT_TRUE(charge().isUpdateMode());
    EXPECT_EQ(QString::fromStdString(charge().chargeDocRefBuilder().build().toString()),
              QString::fromStdString(api::InvoiceChargeDocRefCreateDtoBuilder()
                                         .setStartDate(api::DateTime::utc(2026, 12, 1, 8))
                                         .setNumberPlate(std::string("34 ABC 12"))
                                         .setChargeUnitNumber(std::string("U7"))
                                         .build()
                                         .toString()));

    shortenTimeOuts();
    backend.on("GET", "/api/app/invoice-charge-doc-ref/by-invoice-id/*",
               FakeBackend::faulty(FakeBackend::Fault::Reset));
    EXPECT_FALSE(failureOf(charge().getAndPrepInvoiceChargeDocRef("i 1")));
    EXPECT_FALSE(snackbars().isVisible()) << "no message of its own";
    EXPECT_TRUE(charge().isUpdateMode()) << "the earlier reference stays";

    backend.onJson("GET", "/api/app/invoice-charge-doc-ref/by-invoice-id/*", test::okJson);
    test::awaitTask(charge().getAndPrepInvoiceChargeDocRef("i 1"));
    EXPECT_FALSE(charge().isUpdateMode());
    EXPECT_TRUE(charge().chargeDocRefBuilder().numberPlate()) << "the builder keeps its content";
}

TEST_F(DocRefViewModelsTest, SgkReferenceSendsCompanyAndInvoiceAndPassesFailuresOn)
{
    backend.onJson("GET", sgkPath,
                   test::dataJson(R"({"id":"s1","invoiceId":"i1","type":2,"docNo":"D-9",)"
                                  R"("taxPayerName":"Eczane","taxPayerCode":"E1"})"));
    test::awaitTask(sgk().getAndPrepInvoiceSgkDocRef("i1"));
    EXPECT_EQ(queryOf(only("GET", sgkPath)), QStringList({"invoiceId=i1", "companyId=c1"}));
    EXPECT_EQ(sgk().sgkDocRefBuilder().docNo(), "D-9");
    EXPECT_TRUE(sgk().sgkDocRefBuilder().type());

    companies().setCurrentCompany(std::nullopt);
    backend.clearRequests();
    test::awaitTask(sgk().getAndPrepInvoiceSgkDocRef("i1"));
    EXPECT_EQ(queryOf(only("GET", sgkPath)), QStringList({"invoiceId=i1"}));

    backend.onJson("GET", sgkPath, test::refusedJson, 400);
    EXPECT_EQ(failureOf(sgk().getAndPrepInvoiceSgkDocRef("i1")), "Kayıt reddedildi");
    EXPECT_FALSE(snackbars().isVisible());
    EXPECT_EQ(sgk().sgkDocRefBuilder().docNo(), "D-9");
}

TEST_F(DocRefViewModelsTest, DespatchReferencesGoIntoTheDraftAsWallClockDates)
{
    backend.onJson("GET", despatchPath,
                   test::listJson({R"({"id":"x1","type":20,"docNo":"IRS-2","despatchId":"d2",)"
                                   R"("issueDate":"2024-03-01T09:30:00Z"})",
                                   R"({"id":"x2","type":10,"docNo":"SIP-1"})"}));
    test::awaitTask(despatch().getDespatchDocRefs("i1"));
    EXPECT_EQ(queryOf(only("GET", despatchPath)), QStringList({"invoiceId=i1", "companyId=c1"}));
    ASSERT_EQ(despatch().despatchDocRefs().size(), 2u);
    EXPECT_EQ(despatch().despatchDocRefs()[0].docNo(), "IRS-2");
    EXPECT_EQ(despatch().despatchDocRefs()[0].issueDate(),
              apiWallClock(api::DateTime::utc(2024, 3, 1, 9, 30)));
    EXPECT_FALSE(despatch().despatchDocRefs()[1].issueDate());
    const auto drafted = draft().build();
    ASSERT_TRUE(drafted.despatchDocRefs());
    EXPECT_EQ(*drafted.despatchDocRefs(), despatch().despatchDocRefs());

    backend.onJson("GET", despatchPath, test::listJson({}));
    test::awaitTask(despatch().getDespatchDocRefs("i1"));
    EXPECT_TRUE(draft().build().despatchDocRefs()->empty());

    backend.onJson("GET", despatchPath, R"({"data":"not a list"})");
    EXPECT_TRUE(failureOf(despatch().getDespatchDocRefs("i1")));
    EXPECT_FALSE(snackbars().isVisible());
}

TEST_F(DocRefViewModelsTest, ReturnReferencesReloadClearsTheSelectionsAndShowsAFailure)
{
    backend.onJson("GET", returnPath,
                   test::listJson({R"({"id":"rr1","type":10,"docNo":"GIB2026000000007",)"
                                   R"("issueDate":"2026-11-02T10:00:00Z"})"}));
    backend.clearRequests();
    test::awaitTask(returns().getInvoiceDocRefList(std::nullopt));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_FALSE(returns().invoiceId());

    returns().setCreatedSelectedDocRefToUpdate(
        api::InvoiceDocRefDtoBuilder().setId(std::string("old")).build());
    EXPECT_TRUE(returns().isUpdateMode());
    test::awaitTask(returns().getInvoiceDocRefList(std::string("i1")));
    EXPECT_EQ(queryOf(only("GET", returnPath)), QStringList({"companyId=c1", "invoiceId=i1"}));
    EXPECT_EQ(returns().invoiceDocRefList().size(), 1u);
    EXPECT_FALSE(returns().isUpdateMode());
    EXPECT_EQ(returns().invoiceId(), "i1");

    backend.onJson("GET", returnPath, test::refusedJson, 500);
    EXPECT_EQ(failureOf(returns().getInvoiceDocRefList(std::string("i1"))), "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(returns().invoiceDocRefList().size(), 1u);
}

TEST_F(DocRefViewModelsTest, TheOutgoingFormsHooksLoadResetAndAttachTheReferences)
{
    backend.onJson("GET", sgkPath, test::dataJson(R"({"id":"s1","docNo":"D-9"})"));
    backend.onJson("GET", "/api/app/invoice-charge-doc-ref/by-invoice-id/*",
                   test::dataJson(R"({"id":"r1","numberPlate":"06 XY 1"})"));
    backend.onJson("GET", despatchPath, test::listJson({}));
    backend.onJson("GET", returnPath, test::listJson({}));
    const auto hooks = outgoingInvoicePartsHooks();
    backend.clearRequests();
    test::awaitTask(hooks.loadDocRefs("i1", false, true));
    EXPECT_EQ(sent("GET", sgkPath), 0u);
    EXPECT_EQ(sent("GET", despatchPath), 1u);
    EXPECT_EQ(sent("GET", returnPath), 1u);
    test::awaitTask(hooks.loadDocRefs("i1", true, true));

    api::OutgoingInvoiceCreateDtoBuilder draft;
    hooks.attachDocRefsToDraft(draft);
    EXPECT_EQ(draft.build().sgkDocRef()->docNo(), "D-9");
    EXPECT_EQ(draft.build().chargeDocRef()->numberPlate(), "06 XY 1");

    hooks.resetDocRefViewModels();
    EXPECT_FALSE(sgk().isUpdateMode());
    EXPECT_FALSE(charge().chargeDocRefBuilder().numberPlate());
    EXPECT_FALSE(returns().invoiceId());
}

} // namespace
