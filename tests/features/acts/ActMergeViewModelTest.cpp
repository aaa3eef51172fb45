/*
 * Drives ActMergeViewModel against a fake backend, from opening the merge sheet to the POST that
 * merges one act into another. The usual order is openForA1, openPicker, pick, submit and
 * confirmMerge: submit checks the choice and raises a dialog, and only confirmMerge sends. The
 * number of open modals measures progress: one for the sheet, two with the picker or the dialog
 * over it. An answer has to be registered on the backend before the step that asks for it, and the
 * request log is cleared where a later count must start from zero.
 */
#include "tests/features/acts/ActsFixture.h"

#include "features/acts/ActMergeViewModel.h"
#include "tests/features/company/PeriodWriteRoads.h"
#include "tests/support/Settled.h"

#include <QTest>
#include <QUrlQuery>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString mergePath = QStringLiteral("/api/app/act/act-merge");

class ActMergeViewModelTest : public test::ActsFixture
{
protected:
    ActMergeViewModel &merge() { return locator.get<ActMergeViewModel>(); }

    // The merge sheet of a1, with the picker's first page answered by these acts.
    void openForA1(const QStringList &pickerActs)
    {
        showActs({test::actJson("a1", "Ege Ltd"), test::actJson("a2", "Anadolu Un")});
        merge().openForAct(QStringLiteral("a1"));
        // This counts all open modals, so the helper needs an empty stack; a test that calls it
        // again closes the earlier sheets first.
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
        // The picker reads the same path as the act list, so this answer also serves the list
        // reload after a merge.
        backend.onJson("GET", test::actQueryPath, test::pagedJson(pickerActs));
    }
    void openPicker()
    {
        // The count is taken relative to what is open, because the merge sheet already holds a
        // place under the picker.
        const int before = modals().count();
        merge().showActPicker();
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() == before + 1; }));
    }
};

} // namespace

TEST_F(ActMergeViewModelTest, ThePickedActIsMergedAfterTheConfirmAndTheListReloads)
{
    openForA1({test::actJson("a2", "Anadolu Un"),
               test::actJson("a3", "Kilitli AŞ", "1111111111", R"("isLocked":true)")});
    EXPECT_EQ(merge().fromName(), "Ege Ltd");
    EXPECT_EQ(merge().toName(), "");
    openPicker();
    const auto pages = backend.requestsTo("GET", test::actQueryPath);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages.front().query.toString(),
              "CompanyId=c1&CriteriaStr=&Sorting=legalName&SkipCount=0&MaxResultCount=20")
        << "every type, no other filter";
    ASSERT_EQ(merge().rows()->count(), 1) << "a locked act is not offered";
    merge().pick(QStringLiteral("a2"));
    EXPECT_EQ(modals().count(), 1) << "the picker closes, the merge sheet stays";
    EXPECT_EQ(merge().toName(), "Anadolu Un");

    backend.onJson("POST", mergePath, test::okEmpty);
    // The picker's page was one GET on the list's path. Left in the log, it would satisfy the wait
    // for one reload before any reload happened.
    backend.clearRequests();
    merge().submit();
    ASSERT_EQ(modals().count(), 2) << "the confirm dialog";
    EXPECT_EQ(sent("POST", mergePath), 0u) << "nothing before the confirm";
    merge().confirmMerge();
    EXPECT_EQ(shownMessage(), "T:act_merge_success");
    // Comparing the serialized text pins the order of the keys as well as their values, and shows
    // that nothing else is sent.
    EXPECT_EQ(boost::json::serialize(onlyBody("POST", mergePath)),
              R"({"companyPeriodId":"p1","fromActId":"a1","toActId":"a2"})");
    EXPECT_EQ(modals().count(), 0) << "the merge sheet closed";
    EXPECT_TRUE(test::waitUntil([&] { return sent("GET", test::actQueryPath) == 1u; }))
        << "the act list reloads";
}

TEST_F(ActMergeViewModelTest, AFailedCheckSaysWhichAndThenThatFieldsAreMissing)
{
    openForA1({test::actJson("a1", "Ege Ltd")});
    merge().submit();
    // One failed submit gives two messages in turn: the check that failed, then, once that one is
    // closed, the general one.
    EXPECT_EQ(snackbars().message(), "T:to_act_not_found");
    EXPECT_EQ(modals().count(), 1) << "no dialog";
    snackbars().closeAll();
    EXPECT_EQ(shownMessage(), "T:required_fields_error");

    snackbars().closeAll();
    openPicker();
    // The source act itself is picked, so a target is now present and the check for two different
    // acts is the one that fails.
    merge().pick(QStringLiteral("a1"));
    merge().submit();
    EXPECT_EQ(snackbars().message(), "T:act_same_error");
    EXPECT_EQ(sent("POST", mergePath), 0u);
}

TEST_F(ActMergeViewModelTest, ARefusedMergeKeepsTheSheetAndTheChoice)
{
    openForA1({test::actJson("a2", "Anadolu Un")});
    openPicker();
    merge().pick(QStringLiteral("a2"));
    backend.onJson("POST", mergePath, test::refusedJson, 400);
    merge().submit();
    merge().confirmMerge();
    EXPECT_EQ(shownMessage(), "Cari kaydedilemedi");
    EXPECT_EQ(modals().count(), 1) << "the merge sheet stays open";
    EXPECT_EQ(merge().toName(), "Anadolu Un");
}

// The merge is written in the company's period: a company without one sends nothing.
TEST_F(ActMergeViewModelTest, WithoutTheCompanysPeriodTheMergeIsNotSent)
{
    locator.get<CompanyStore>().setCompanyPeriods({});
    openForA1({test::actJson("a2", "Anadolu Un")});
    openPicker();
    merge().pick(QStringLiteral("a2"));
    // The POST would succeed if it were sent, so the missing period is the one thing that stops
    // this merge.
    backend.onJson("POST", mergePath, test::okEmpty);
    merge().submit();
    merge().confirmMerge();
    EXPECT_EQ(shownMessage(), "T:company_period_missing");
    EXPECT_EQ(sent("POST", mergePath), 0u);
    EXPECT_EQ(merge().toName(), "Anadolu Un") << "the choice stays for a later try";
}

// The merge takes the period when it is confirmed, not when its sheet opened: it waits for a
// read under way, reads a failed one again, and tells a read that fails again as that failure.
TEST_F(ActMergeViewModelTest, TheMergeTakesThePeriodOnceItIsReadAndAFailedReadIsToldAsOne)
{
    backend.allowUnrouted();
    backend.onJson("POST", mergePath, test::okEmpty);
    test::walkPeriodRoads(
        {{"act merge", "POST", mergePath,
          [&] {
              // Each road prepares the merge afresh, and openForA1 waits for exactly one modal.
              modals().closeAll();
              openForA1({test::actJson("a2", "Anadolu Un")});
              openPicker();
              merge().pick(QStringLiteral("a2"));
          },
          [&](QObject *form) {
              merge().submit(form);
              merge().confirmMerge();
          }}},
        test::periodRoadsContext(backend, locator.get<CompanyStore>(), snackbars()));
}

TEST_F(ActMergeViewModelTest, TheSearchStaysWithinOneMergeAndAFailedPageOpensNoPicker)
{
    openForA1({test::actJson("a2", "Anadolu Un")});
    merge().search(QStringLiteral("ana"));
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", test::actQueryPath) == 1; }));
    // With the search's own request gone from the log, front() below is the one the picker makes
    // as it opens.
    backend.clearRequests();
    openPicker();
    EXPECT_TRUE(QUrlQuery(backend.requestsTo("GET", test::actQueryPath).front().query)
                    .queryItemValue("CriteriaStr")
                == "ana");
    modals().closeTop();

    // A new merge form starts with an empty search.
    modals().closeAll();
    merge().openForAct(QStringLiteral("a1"));
    EXPECT_EQ(merge().searchText(), "");

    backend.on("GET", test::actQueryPath, FakeBackend::faulty(FakeBackend::Fault::DropMidBody));
    backend.clearRequests();
    const int before = modals().count();
    merge().showActPicker();
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", test::actQueryPath) == 1; }));
    ASSERT_TRUE(test::waitUntilSettled()) << "the read has failed";
    // No condition tells a sheet or message that never comes: a short spin gives one time.
    QTest::qWait(300);
    EXPECT_EQ(modals().count(), before) << "no picker";
    EXPECT_FALSE(snackbars().isVisible()) << "and no message";
    EXPECT_EQ(merge().rows()->count(), 1) << "the list keeps what it had";
}

TEST_F(ActMergeViewModelTest, AMergeTheBackendTookStaysDoneWhenTheListReloadAfterItFails)
{
    openForA1({test::actJson("a2", "Anadolu Un")});
    openPicker();
    merge().pick(QStringLiteral("a2"));
    backend.onJson("POST", mergePath, test::okEmpty);
    // Registered after the picker has had its page, so the refusal falls on the reload that
    // follows the merge.
    backend.failAnswer("GET", test::actQueryPath, 1, FakeBackend::refused("Liste okunamadı"));
    backend.clearRequests();
    shownTexts.clear();
    merge().submit();
    merge().confirmMerge();
    merge().confirmMerge();
    ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("Liste okunamadı"); }))
        << shownTexts.join(" | ").toStdString();
    EXPECT_EQ(sent("POST", mergePath), 1u) << "one merge for two taps";
    // shownTexts was emptied before submit, so index 0 means the first message since then.
    EXPECT_EQ(shownTexts.indexOf("T:act_merge_success"), 0) << "the merge's success first";
    EXPECT_EQ(modals().count(), 0) << "the merge sheet closed";
}
