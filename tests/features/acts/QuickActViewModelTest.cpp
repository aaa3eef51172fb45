#include "tests/features/acts/ActsFixture.h"

#include "features/acts/QuickActViewModel.h"

#include <QTest>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

class QuickActViewModelTest : public test::ActsFixture
{
protected:
    QuickActViewModel &quick() { return locator.get<QuickActViewModel>(); }
    QString pageQuery(std::size_t index)
    {
        const auto pages = backend.requestsTo("GET", test::actQueryPath);
        return pages.size() > index ? pages[index].query.toString() : QString();
    }
};

} // namespace

TEST_F(QuickActViewModelTest, ThePickerListsTheTypesWithTheirBalancesAndHandsTheChoiceBack)
{
    backend.onJson(
        "GET", test::actQueryPath,
        test::pagedJson({test::actJson("a1", "Ege Ltd", "1234567890", R"("isLocked":false)"),
                         test::actJson("a2", "Kilitli AŞ", "2", R"("isLocked":true)"),
                         test::actJson("a3", "Bilinmez AŞ", "3")},
                        41));
    backend.onJson("POST", test::balancesPath,
                   test::listJson({test::balanceJson("a1", 949, "TRY", 1500),
                                   test::balanceJson("a1", 840, "USD", -250.5),
                                   test::balanceJson("a1", 978, "EUR", 0)}));
    std::optional<api::ActDto> chosen;
    test::awaitTask(
        openQuickActPicker([&](api::ActDto act) { chosen = act; },
                           {api::ActTypes::Customer, api::ActTypes::CustomerAndSupplier}, false,
                           std::nullopt, QStringLiteral("ege")));
    EXPECT_EQ(pageQuery(0),
              "Types=10&Types=30&CompanyId=c1&CriteriaStr=ege&Sorting=legalName&"
              "SkipCount=0&MaxResultCount=20");
    EXPECT_EQ(boost::json::serialize(onlyBody("POST", test::balancesPath)),
              R"({"actIds":["a1","a2","a3"],"companyPeriodId":"p1"})")
        << "one balance request for the page";
    EXPECT_EQ(quick().actListLength(), 41);
    EXPECT_EQ(quick().searchText(), "ege");
    EXPECT_EQ(modals().count(), 1) << "the sheet";
    ASSERT_EQ(quick().rows()->count(), 1) << "locked and lock-unknown acts are left out";
    const QVariantList chips = quick().rows()->get(0).value("chips").toList();
    ASSERT_EQ(chips.size(), 2) << "a balance of 0 gives no chip";
    EXPECT_EQ(chips[0].toMap().value("text"), "1500.0 TRY T:need_payment");
    EXPECT_TRUE(chips[0].toMap().value("paymentDue").toBool());
    EXPECT_EQ(chips[1].toMap().value("text"), "250.5 USD T:debt");
    EXPECT_FALSE(chips[1].toMap().value("paymentDue").toBool());

    quick().choose(QStringLiteral("a1"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->legalName(), "Ege Ltd");
    EXPECT_EQ(modals().count(), 0) << "the sheet closes after the choice";
}

TEST_F(QuickActViewModelTest, PagingKeepsTheSearchAndTheTypes)
{
    backend.onJson("GET", test::actQueryPath, test::pagedJson({test::actJson("a1", "Ege Ltd")}));
    test::awaitTask(openQuickActPicker([](api::ActDto) {}, {api::ActTypes::Supplier}));
    quick().search(QStringLiteral("ana"));
    ASSERT_TRUE(test::waitUntil([&] { return sent("POST", test::balancesPath) == 2; }));
    QTest::qWait(50);
    backend.onJson("GET", test::actQueryPath, test::pagedJson({test::actJson("a2", "Anadolu Un")}));
    quick().loadMore();
    ASSERT_TRUE(test::waitUntil([&] { return quick().rows()->count() == 2; }));
    EXPECT_EQ(pageQuery(2).toStdString(),
              "Types=20&CompanyId=c1&CriteriaStr=ana&Sorting=legalName&"
              "SkipCount=20&MaxResultCount=20");
    // An empty last page asks for the same rows next time and changes nothing.
    backend.onJson("GET", test::actQueryPath, test::pagedJson({}));
    quick().loadMore();
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", test::actQueryPath) == 4; }));
    quick().loadMore();
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", test::actQueryPath) == 5; }));
    EXPECT_TRUE(pageQuery(4).contains("SkipCount=40"));
    EXPECT_EQ(quick().rows()->count(), 2);
}

TEST_F(QuickActViewModelTest, AFailedFirstPageSaysWhyAndShowsNoSheet)
{
    for (const auto &reply : {FakeBackend::json(test::refusedJson, 400),
                              FakeBackend::faulty(FakeBackend::Fault::DropMidBody)}) {
        snackbars().closeAll();
        backend.on("GET", test::actQueryPath, reply);
        bool thrown = false;
        try {
            test::awaitTask(openQuickActPicker([](api::ActDto) {}, {}));
        } catch (const std::exception &) {
            thrown = true;
        }
        EXPECT_TRUE(thrown);
        EXPECT_FALSE(shownMessage().isEmpty());
        EXPECT_EQ(modals().count(), 0);
    }
}
