/*
 * Checks how a saved despatch becomes the header of an edit, a repeat or an update, how default
 * notes join a description, and how the store loads and searches notes. The note and builder tests
 * call plain functions and need no fixture; only the store test uses the fake backend. Both kinds
 * of header come from one builder function whose flag decides between keeping the saved dates and
 * dating everything now. The update is then made from a create builder, so a header field has to
 * survive both steps.
 */
#include "features/despatch/DespatchStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"

#include "tests/features/despatch/DespatchFixture.h"

using namespace brantel;

namespace {

api::DespatchNoteDto note(std::optional<std::string> text, bool isDefault = false)
{
    return api::DespatchNoteDtoBuilder().setNote(std::move(text)).setIsDefault(isDefault).build();
}

// Gives the copied header fields recognisable values, so a dropped one shows. The actual despatch
// date is left out on purpose: an edit must keep it empty while a repeat must fill it.
api::DespatchDto savedDespatch()
{
    return api::DespatchDtoBuilder()
        .setId("d1")
        .setCompanyPeriodId("p1")
        .setScenario(api::DespatchScenarios::Hks)
        .setType(api::DespatchTypes::Matbu)
        .setTemplateId("t1")
        .setIssueDate(api::DateTime::utc(2026, 3, 5, 12))
        .setActualDespatchDate(std::nullopt)
        .setCarrierId("a9")
        .setDescription("Kırılacak eşya")
        .setCurrencyId(949)
        .setCurrencyExchangeRate(1.0)
        .setReceiverPkAlias("urn:mail:pk@alici")
        .setCompanyAddressId("ca1")
        .build();
}

using OutgoingDespatchFormTest = test::DespatchFixture;

} // namespace

TEST(OutgoingDespatchNotes, ADefaultNoteGoesOnItsOwnLineOnce)
{
    // The fourth row shows that the note is looked for anywhere in the description: "A" occurs
    // inside a longer sentence, so it is not added. In the fifth, no description and no note stay
    // no value and do not become an empty string.
    struct Case
    {
        std::optional<std::string> description, note, expected;
    } cases[] = {
        {std::nullopt, "A", "A"},
        {"", "A", "A"},
        {"A", "B", "A\nB"},
        {"Önce A, sonra B", "A", "Önce A, sonra B"},
        {std::nullopt, std::nullopt, std::nullopt},
        {"A", std::nullopt, "A"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withDespatchNote(c.description, note(c.note)), c.expected)
            << c.description.value_or("<none>") << " + " << c.note.value_or("<none>");

    // Two defaults on an empty description, the second added again changes nothing.
    auto description = withDespatchNote(std::nullopt, note("A"));
    // "A" becomes "A\nB" here, and the repeated call finds "B" already there and returns the text
    // as it was.
    description = withDespatchNote(description, note("B"));
    description = withDespatchNote(description, note("B"));
    EXPECT_EQ(description, "A\nB");
}

TEST(OutgoingDespatchBuilders, AnEditKeepsTheDatesAndARepeatIsDatedNow)
{
    // A fixed moment passed in as the present, so the expected dates do not depend on the clock.
    const QDateTime now(QDate(2026, 5, 14), QTime(9, 30));
    const api::DespatchDto despatch = savedDespatch();

    // The flag is false for an edit and true for a repeat.
    api::OutgoingDespatchCreateDto edit
        = toOutgoingDespatchCreateBuilder(despatch, false, now).build();
    ASSERT_TRUE(edit.issueDate());
    EXPECT_EQ(edit.issueDate()->microsecondsSinceEpoch(),
              api::DateTime::utc(2026, 3, 5, 12).microsecondsSinceEpoch())
        << "sent back as it was typed";
    EXPECT_TRUE(edit.issueDate()->isUtc());
    EXPECT_FALSE(edit.actualDespatchDate()) << "no date stays none";

    api::OutgoingDespatchCreateDto repeat
        = toOutgoingDespatchCreateBuilder(despatch, true, now).build();
    // The wall clock is marked UTC without shifting it, 09:30 as 09:30Z, and milliseconds times
    // 1000 give the microseconds compared below.
    const auto today = QDateTime(now.date(), now.time(), Qt::UTC).toMSecsSinceEpoch() * 1000;
    ASSERT_TRUE(repeat.issueDate() && repeat.actualDespatchDate());
    EXPECT_EQ(repeat.issueDate()->microsecondsSinceEpoch(), today);
    // The source had no actual despatch date, yet the repeat gets one.
    EXPECT_EQ(repeat.actualDespatchDate()->microsecondsSinceEpoch(), today);

    // Apart from the dates, an edit and a repeat must carry the same header.
    for (const auto &header : {edit, repeat}) {
        EXPECT_EQ(header.companyPeriodId(), "p1");
        EXPECT_EQ(header.scenario(), api::DespatchScenarios::Hks);
        EXPECT_EQ(header.type(), api::DespatchTypes::Matbu);
        EXPECT_EQ(header.templateId(), "t1");
        EXPECT_EQ(header.carrierId(), "a9");
        EXPECT_EQ(header.description(), "Kırılacak eşya");
        EXPECT_EQ(header.currencyId(), 949);
        EXPECT_EQ(header.currencyExchangeRate(), 1.0);
        EXPECT_EQ(header.receiverPkAlias(), "urn:mail:pk@alici");
        EXPECT_EQ(header.companyAddressId(), "ca1");
        EXPECT_FALSE(header.originalDespatchId()) << "the caller names the source of a repeat";
        EXPECT_FALSE(header.despatchPartyCreateDtos());
    }
}

TEST(OutgoingDespatchBuilders, AnUpdateCarriesTheHeaderFields)
{
    api::OutgoingDespatchCreateDtoBuilder create = toOutgoingDespatchCreateBuilder(savedDespatch());
    // Built from a second builder, so the expected values do not come from the object handed to
    // the update.
    const api::OutgoingDespatchCreateDto header
        = toOutgoingDespatchCreateBuilder(savedDespatch()).build();
    const api::OutgoingDespatchUpdateDto update = toOutgoingDespatchUpdateBuilder(create).build();
    EXPECT_EQ(update.companyPeriodId(), header.companyPeriodId());
    EXPECT_EQ(update.scenario(), header.scenario());
    EXPECT_EQ(update.type(), header.type());
    EXPECT_EQ(update.templateId(), header.templateId());
    EXPECT_EQ(update.issueDate(), header.issueDate());
    EXPECT_EQ(update.actualDespatchDate(), header.actualDespatchDate());
    EXPECT_EQ(update.carrierId(), header.carrierId());
    EXPECT_EQ(update.description(), header.description());
    EXPECT_EQ(update.currencyId(), header.currencyId());
    EXPECT_EQ(update.currencyExchangeRate(), header.currencyExchangeRate());
    EXPECT_EQ(update.receiverPkAlias(), header.receiverPkAlias());
    // The header has no id to give, so the caller must set it before the update can name its
    // despatch.
    EXPECT_FALSE(update.id());
}

TEST_F(OutgoingDespatchFormTest, NotesLoadForTheCompanyAndASearchNeverNarrowsTheDefaults)
{
    const QString path = QStringLiteral("/api/app/despatch-note");
    // n4 has neither a text nor a default flag: it counts as a note but not as a default, and no
    // search text can match it.
    backend.onJson("GET", path,
                   R"({"status":{"success":true},"data":[)"
                   R"({"id":"n1","note":"Sevk adresine teslim","isDefault":true},)"
                   R"({"id":"n2","note":"Hafta içi teslim","isDefault":false},)"
                   R"({"id":"n3","note":"Kırılacak eşya","isDefault":true},)"
                   R"({"id":"n4"}]})");
    test::awaitTask(store().getDespatchNotes());
    EXPECT_EQ(query(only("GET", path)), "companyId=c1") << "includeDisabled is not sent";
    EXPECT_EQ(store().despatchNotes().size(), 4);
    // The defaults keep the order of the answer, n1 then n3, so index 1 is n3.
    ASSERT_EQ(store().defaultDespatchNotes().size(), 2);
    EXPECT_EQ(store().defaultDespatchNotes()[1].id(), "n3");

    // The backend answers the same four notes whatever the key, so the narrowing happens in the
    // app. It respects case: "teslim" finds n1 and n2, "Teslim" finds none, and an empty key
    // brings all four back.
    for (const auto &[key, ids] : std::vector<std::pair<QString, QStringList>> {
             {"teslim", {"n1", "n2"}}, {"Teslim", {}}, {"", {"n1", "n2", "n3", "n4"}}}) {
        test::awaitTask(store().getDespatchNotes(key));
        QStringList shown;
        for (const auto &each : store().despatchNotes())
            shown << QString::fromStdString(each.id().value_or(""));
        EXPECT_EQ(shown, ids) << key.toStdString();
        // The defaults are taken from the whole answer before the search applies; "Teslim" shows
        // no notes and still leaves two defaults.
        EXPECT_EQ(store().defaultDespatchNotes().size(), 2) << key.toStdString();
    }

    backend.onJson("GET", path, R"({"status":{"success":true}})");
    test::awaitTask(store().getDespatchNotes());
    EXPECT_TRUE(store().despatchNotes().isEmpty()) << "no data reads as no notes";
    EXPECT_TRUE(store().defaultDespatchNotes().isEmpty());

    // The load before this emptied the list, so a note is put in to show that a refusal, unlike an
    // answer without data, does not wipe it.
    store().setDespatchNotes({note("kalır")});
    backend.onJson("GET", path, test::refusedJson, 400);
    EXPECT_EQ(failureOf(store().getDespatchNotes()), "Kayıt reddedildi");
    EXPECT_EQ(store().despatchNotes().size(), 1) << "a refused load keeps the notes";
}
