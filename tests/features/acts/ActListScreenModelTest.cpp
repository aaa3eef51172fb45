/*
 * Checks the act list screen: what a row's menu offers, how the export reaches the Downloads
 * folder and the share sheet, and how the filter sheet shapes the list request. SetUp puts in a
 * fake folder set that points at a temporary directory and a fake share sheet, so an export can be
 * read back from both. The filter is one object seen from two sides: tests set it through query()
 * or through the screen and watch the other, and TearDown resets it.
 */
#include "tests/features/acts/ActsFixture.h"

#include "platform/ShareSheet.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/format/DateHelpers.h"

#include <QDir>
#include <QTemporaryDir>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString exportPath
    = QStringLiteral("/api/app/act-query/export-filtered-act-details-content-file");

class ActListScreenModelTest : public test::ActsFixture
{
protected:
    void SetUp() override
    {
        ActsFixture::SetUp();
        auto folders = std::make_unique<FakeKnownFolders>();
        folders->downloadsFolder = downloads.path();
        listScreen().setKnownFolders(std::move(folders));
        auto sheet = std::make_unique<FakeShareSheet>();
        // The plain pointer is taken before the move hands over ownership. It can be used until
        // TearDown replaces the sheet.
        shares = sheet.get();
        setShareSheet(std::move(sheet));
        backend.onJson("GET", test::actQueryPath, test::pagedJson({}));
    }
    void TearDown() override
    {
        setShareSheet(nullptr);
        // Drops whatever balance kind, types or search text the test left in the filter.
        query().actListFilter() = ActListFilter();
        ActsFixture::TearDown();
    }

    QTemporaryDir downloads;
    FakeShareSheet *shares = nullptr;
};

} // namespace

TEST(ActRowMenu, GreysWhatALockedActOrAMainCurrencyBalanceForbids)
{
    const auto balance = [](std::int64_t currencyId, double rem) {
        return api::ActBalanceDtoBuilder()
            .setActId("a1")
            .setCurrencyId(currencyId)
            .setRem(rem)
            .build();
    };
    struct Case
    {
        const char *name;
        std::optional<bool> locked;
        std::optional<bool> disabled;
        std::vector<api::ActBalanceDto> balances;
        // Every entry in order, "-" before a greyed one.
        QStringList entries;
    };
    // A locked act greys five entries, keeps act_transactions and turnover_receipt_path, and has
    // no act_merge at all. A main currency balance greys delete even at 0, so its existence counts
    // and not its amount. The act's main currency is 949, so 12.5 in 840 leaves delete open.
    const Case cases[] = {
        {"plain act",
         std::nullopt,
         std::nullopt,
         {},
         {"edit", "set_disabled", "adress_and_contact_info", "act_contact_info", "delete",
          "act_transactions", "turnover_receipt_path", "act_merge"}},
        {"locked act",
         true,
         false,
         {},
         {"-edit", "-set_disabled", "-adress_and_contact_info", "-act_contact_info", "-delete",
          "act_transactions", "turnover_receipt_path"}},
        {"a balance of 0 in the main currency",
         false,
         std::nullopt,
         {balance(949, 0)},
         {"edit", "set_disabled", "adress_and_contact_info", "act_contact_info", "-delete",
          "act_transactions", "turnover_receipt_path", "act_merge"}},
        {"balances only in other currencies",
         false,
         true,
         {balance(840, 12.5)},
         {"edit", "set_enabled", "adress_and_contact_info", "act_contact_info", "delete",
          "act_transactions", "turnover_receipt_path", "act_merge"}},
    };
    for (const auto &c : cases) {
        const api::ActDto act = api::ActDtoBuilder()
                                    .setId("a1")
                                    .setMainCurrencyId(949)
                                    .setIsLocked(c.locked)
                                    .setIsDisabled(c.disabled)
                                    .build();
        QStringList shown;
        for (const MenuEntry &entry :
             actRowMenuEntries(ActBalanceSummary(act, api::List<api::ActBalanceDto>(c.balances))))
            shown << (entry.enabled ? QString() : QStringLiteral("-")) + entry.labelKey;
        EXPECT_EQ(shown, c.entries) << c.name;
    }
}

TEST_F(ActListScreenModelTest, TurnoverReceiptsWithoutTheirFeatureSayTheyAreNotThere)
{
    showActs({test::actJson("a1", "Ege")});
    ASSERT_EQ(listScreen().rows()->count(), 1);
    EXPECT_EQ(listScreen().rows()->get(0).value("menu").toList().size(), 8);
    // An empty opener stands for the absent feature; the screen then shows a message instead of
    // calling it.
    acts().setOpenTurnoverReceipts({});
    listScreen().openTurnover(QStringLiteral("a1"));
    EXPECT_EQ(shownMessage(), "T:turnover_receipts_not_available");

    std::optional<std::string> opened;
    acts().setOpenTurnoverReceipts([&opened](const api::ActDto &act) { opened = act.id(); });
    listScreen().openTurnover(QStringLiteral("a1"));
    EXPECT_EQ(opened, "a1") << "the finance feature's opener gets the act";
}

TEST_F(ActListScreenModelTest, TheChosenBalanceKindIsExportedIntoDownloadsAndOffered)
{
    FakeBackend::Reply workbook;
    // The length of 14 takes in the 13 characters and the literal's closing zero byte, so the
    // shared bytes have to keep a zero as well.
    workbook.body = QByteArray("PK\x03\x04 workbook", 14);
    workbook.contentType = "application/octet-stream";
    backend.on("POST", exportPath, workbook);
    query().actListFilter().balanceType = ActCreditBalanceType::creditor;
    query().actListFilter().criteriaStr = QStringLiteral("ege");
    EXPECT_TRUE(listScreen().exportByBalanceType()) << "the filter's choice needs no question";
    EXPECT_EQ(shownMessage(), "T:excel_file_created");

    const auto requests = backend.requestsTo("POST", exportPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().query.toString(), "outputType=70");
    // The creditor choice turns into hasCredit; the search text ege, set above, must not appear.
    EXPECT_EQ(requests.front().body, R"({"companyId":"c1","hasCredit":true})")
        << "no other part of the list filter goes into the export";
    const QStringList files = QDir(downloads.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.front().contains(dateOnlyText(QDateTime::currentDateTime())));
    // Test translations put T: before the key, and the file name carries that text without the
    // colon.
    EXPECT_TRUE(files.front().endsWith(u"_Tcreditor.xlsx")) << files.front().toStdString();
    // The offer to share may come after the export call has returned, so it is waited for.
    ASSERT_TRUE(test::waitUntil([&] { return !shares->shares.empty(); }));
    EXPECT_EQ(shares->shares.front().bytes, workbook.body);

    query().actListFilter().balanceType = std::nullopt;
    EXPECT_FALSE(listScreen().exportByBalanceType()) << "without a choice the user is asked";
}

TEST_F(ActListScreenModelTest, AFailedExportSavesNothingAndSaysWhy)
{
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
    };
    // The refusal arrives whole with status 400, while the other answer breaks off partway.
    // Neither may leave a file behind, not even a partial one.
    const Case cases[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400)},
        {"cut off", FakeBackend::faulty(FakeBackend::Fault::DropMidBody)},
    };
    for (const auto &c : cases) {
        snackbars().closeAll();
        backend.on("POST", exportPath, c.reply);
        listScreen().exportList(0);
        EXPECT_FALSE(shownMessage().isEmpty()) << c.name;
        // Requests pile up over the rounds, so the last one belongs to this round. The argument 0
        // shows up in it as hasDebit.
        EXPECT_EQ(backend.requestsTo("POST", exportPath).back().body,
                  R"({"companyId":"c1","hasDebit":true})");
        EXPECT_TRUE(QDir(downloads.path()).entryList(QDir::Files).isEmpty()) << c.name;
    }
    // A platform without a Downloads folder writes nowhere else.
    listScreen().setKnownFolders(std::make_unique<FakeKnownFolders>());
    // The backend answers well this time, which leaves the missing folder as the reason for the
    // message.
    backend.onJson("POST", exportPath, "bytes");
    snackbars().closeAll();
    listScreen().exportList(0);
    EXPECT_FALSE(shownMessage().isEmpty());
    EXPECT_TRUE(shares->shares.empty());
}

TEST_F(ActListScreenModelTest, TheFilterSheetEditsTheStoredFilter)
{
    EXPECT_FALSE(listScreen().filterActive());
    listScreen().prepareFilterSheet();
    EXPECT_EQ(listScreen().types().size(), 4) << "every type starts chosen";
    EXPECT_FALSE(listScreen().filterActive()) << "all four types filter nothing";
    // Takes 40 out of the four types; 10, 20 and 30 remain and are the ones in the query below.
    listScreen().toggleType(40);
    EXPECT_TRUE(listScreen().filterActive());
    listScreen().toggleBalance(0);
    EXPECT_EQ(listScreen().balanceType(), 0);
    listScreen().toggleBalance(0);
    EXPECT_EQ(listScreen().balanceType(), -1) << "tapping the chosen chip clears it";

    listScreen().toggleShowDisabled();
    // Counted from the start of the test: the first list request comes from this toggle, the
    // second from clearFilter().
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", test::actQueryPath) == 1; }));
    EXPECT_TRUE(backend.requestsTo("GET", test::actQueryPath)
                    .front()
                    .query.toString()
                    .startsWith("Types=10&Types=20&Types=30&CompanyId=c1"))
        << "the filter stays while showing disabled acts";
    EXPECT_TRUE(listScreen().showDisabled());

    listScreen().clearFilter();
    EXPECT_FALSE(listScreen().filterActive());
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", test::actQueryPath) == 2; }));
    // This choice is held by acts(), outside the filter that TearDown resets, so the test puts it
    // back itself.
    acts().setActShowDisabled(false);
}
