/*
 * Checks the portal records as plain values, without a network. JSON goes in through
 * readPortalRecord or portalRecordFromJsonText, and the typed record is then compared, hashed,
 * printed or written back. The same is done for the request bodies of the list queries and for the
 * way PortalPager joins pages. Reading is strict and reports refusals as PortalReadError, while
 * writing names every key, so many expectations are whole strings in which order and nulls count.
 * The tests share two small helpers and no state.
 */
#include "features/taxoffice/portal_client/PortalInvoiceRecords.h"
#include "features/taxoffice/portal_client/PortalListQuery.h"
#include "features/taxoffice/portal_client/PortalOtherNoticeRecords.h"
#include "features/taxoffice/portal_client/PortalRecords.h"

#include <gtest/gtest.h>

namespace brantel::portal {
namespace {

// Returns by value because as_object() refers into the temporary that parse() made. A mistake in a
// test's own JSON surfaces as a Boost exception and not as PortalReadError, so it cannot pass for
// a refused read.
boost::json::object objectOf(std::string_view text)
{
    return boost::json::parse(text).as_object();
}

// A Boost.JSON object keeps the order of insertion, so the expected strings also fix the order in
// which toJson() adds its keys.
std::string jsonOf(const PortalListQuery &query)
{
    return boost::json::serialize(query.toJson());
}

TEST(PortalRecord, ReadsByKeyAndFailsOnAMissingRequiredKeyOrAnotherType)
{
    struct Case
    {
        const char *name;
        const char *json;
        bool reads;
    };
    // Unknown keys are ignored and an optional list may be null, but a required key that is null
    // fails just like a missing one. Nothing is converted: the number 5 is no text, and one wrong
    // entry in a list fails the whole record.
    const Case cases[] = {
        {"whole", R"({"cid":"c","captchaImgBase64":"AA==","messages":["a"],"extra":1})", true},
        {"messages null", R"({"cid":"c","captchaImgBase64":"AA==","messages":null})", true},
        {"cid missing", R"({"captchaImgBase64":"AA=="})", false},
        {"cid null", R"({"cid":null,"captchaImgBase64":"AA=="})", false},
        {"cid a number", R"({"cid":5,"captchaImgBase64":"AA=="})", false},
        {"a message not a text", R"({"cid":"c","captchaImgBase64":"AA==","messages":[1]})", false},
    };
    for (const auto &c : cases) {
        bool read = true;
        try {
            readPortalRecord<CaptchaDto>(objectOf(c.json));
        } catch (const PortalReadError &) {
            read = false;
        }
        EXPECT_EQ(read, c.reads) << c.name;
    }
    // "[1]" is valid JSON but no object, and "not json" does not parse at all; both must end in
    // the one exception that callers catch.
    EXPECT_THROW(portalRecordFromJsonText<CaptchaDto>("[1]"), PortalReadError);
    EXPECT_THROW(portalRecordFromJsonText<CaptchaDto>("not json"), PortalReadError);

    // A number beyond a double's range would be written back as no JSON at all ("Infinity").
    EXPECT_THROW(portalRecordFromJsonText<UserInfoDto>(R"({"messages":[{"a":1e400}]})"),
                 PortalReadError);
    // The range check covers typed fields as well as numbers deep inside free-form messages, and
    // both signs.
    EXPECT_THROW(portalRecordFromJsonText<IncomingInvoiceDto>(R"({"toplamTutar":-1e999})"),
                 PortalReadError);
    EXPECT_THROW(portalRecordFromJsonText<OtherNoticeResponseDto>(R"({"messages":{"x":[1e400]}})"),
                 PortalReadError);
    // 1e300 is still within a double's range, so it must read, and read back equal after being
    // written.
    const auto near = portalRecordFromJsonText<IncomingInvoiceDto>(R"({"toplamTutar":1e300})");
    EXPECT_EQ(near, portalRecordFromJsonText<IncomingInvoiceDto>(portalRecordJsonText(near)));
}

TEST(PortalRecord, CountsAreWholeNumbersOnly)
{
    EXPECT_EQ(
        readPortalRecord<NoticeCountResponseDto>(objectOf(R"({"gibOkunmamisTebligatSayisi":12})"))
            .gibOkunmamisTebligatSayisi,
        12);
    // No text is turned into a number. 12.0 is refused too, although its value is whole, because
    // Boost.JSON parses it as a double and not as an integer.
    for (const char *json :
         {R"({"gibOkunmamisTebligatSayisi":"12"})", R"({"gibOkunmamisTebligatSayisi":12.5})",
          R"({"gibOkunmamisTebligatSayisi":12.0})"}) {
        EXPECT_THROW(readPortalRecord<NoticeCountResponseDto>(objectOf(json)), PortalReadError)
            << json;
    }
}

TEST(PortalRecord, DebtAnswerKeepsItsRowsAndDebtsAsRead)
{
    // Amounts and tax codes stay texts, so "0015" keeps its leading zeros.
    const auto debts = readPortalRecord<DebtInformationResponseDto>(objectOf(
        R"({"messages":["m"],"borclar":[{"a":1}],"ozetBilgi":[{"tip":"1","toplam":"1234.5",)"
        R"("vergiKoduDetay":[{"vergiKodu":"0015","toplam":"1"}]}]})"));
    ASSERT_TRUE(debts.ozetBilgi);
    ASSERT_EQ(debts.ozetBilgi->size(), 1u);
    EXPECT_EQ(debts.ozetBilgi->front().toplam, "1234.5");
    ASSERT_TRUE(debts.ozetBilgi->front().vergiKoduDetay);
    EXPECT_EQ(debts.ozetBilgi->front().vergiKoduDetay->front().vergiKodu, "0015");
    // The entries of borclar are kept as raw JSON objects, with no type of their own.
    EXPECT_EQ(boost::json::serialize(debts.borclar->front()), R"({"a":1})");
    // One bad row fails the whole answer; it is not skipped.
    for (const char *json :
         {R"({"ozetBilgi":[1]})", R"({"borclar":["x"]})", R"({"messages":[{}]})"})
        EXPECT_THROW(readPortalRecord<DebtInformationResponseDto>(objectOf(json)), PortalReadError)
            << json;
}

TEST(PortalRecord, WritesEveryKeyInDeclaredOrderWithNulls)
{
    LoginDto login {"ABC12", "user", "pass", "cid-1"};
    EXPECT_EQ(portalRecordJsonText(login),
              R"({"dk":"ABC12","userid":"user","sifre":"pass","imageId":"cid-1"})");
    // Fields that are not set are written as null, so the receiver sees the same four keys for an
    // empty login.
    EXPECT_EQ(portalRecordJsonText(LoginDto {}),
              R"({"dk":null,"userid":null,"sifre":null,"imageId":null})");
    // One key goes in and every declared key comes out, in the nested row as well: {"tip":"2"} is
    // written with six keys, five of them null.
    const auto debts
        = readPortalRecord<DebtInformationResponseDto>(objectOf(R"({"ozetBilgi":[{"tip":"2"}]})"));
    EXPECT_EQ(portalRecordJsonText(debts),
              R"({"messages":null,"vergiNo":null,"tcKimlikNo":null,"hesaplamaZamani":null,)"
              R"("tumBorclar":null,"seciliBorclar":null,"borclar":null,"ozetBilgi":[{"tip":"2",)"
              R"("tipAciklama":null,"toplam":null,"toplamVabSum":null,"toplamGzSum":null,)"
              R"("vergiKoduDetay":null}]})");
}

TEST(PortalRecord, TextFormListsEveryFieldAndMasksSecrets)
{
    NoticeCountResponseDto counts;
    counts.gibOkunmamisTebligatSayisi = 3;
    EXPECT_EQ(portalText(counts),
              "NoticeCountResponseDto(gibOkunmusTebligatSayisi: null, "
              "gibOkunmamisTebligatSayisi: 3, gibArsivlenmisTebligatSayisi: null, "
              "digerKurumOkunmusTebligatSayisi: null, digerKurumOkunmamisTebligatSayisi: null, "
              "digerKurumArsivlenmisTebligatSayisi: null)");

    // The password prints as a fixed *** that does not give away its length, while the other
    // fields stay readable. The JSON form of the same record still holds the password, so only the
    // text form suits a log.
    const QString login = portalText(LoginDto {"ABC12", "user", "pass-word", "cid-1"});
    EXPECT_EQ(login, "LoginDto(dk: ABC12, userid: user, sifre: ***, imageId: cid-1)");
    LoginResponseDto answer {"tok-secret", true};
    EXPECT_FALSE(portalText(answer).contains("tok-secret")) << portalText(answer).toStdString();
    UserInfoDto info;
    info.token = "tok-secret";
    // A text and a number side by side: the text must print without quotes, giving [a, 5].
    info.messages = std::vector<boost::json::value> {boost::json::value("a"), 5};
    EXPECT_FALSE(portalText(info).contains("tok-secret"));
    EXPECT_TRUE(portalText(info).contains("messages: [a, 5]")) << portalText(info).toStdString();
}

TEST(PortalRecord, JsonValuesPrintAsValuesNotAsJsonText)
{
    UserInfoDto info;
    info.messages = std::vector<boost::json::value> {
        boost::json::parse(R"({"ad":"KDV","tutar":1.5E2,"oran":[1e-7,true,null]})")};
    // Doubles print without an exponent and with at least one decimal, so 1.5E2 becomes 150.0 and
    // 1e-7 becomes 0.0000001.
    EXPECT_TRUE(portalText(info).contains("messages: [{ad: KDV, tutar: 150.0, oran: [0.0000001, "
                                          "true, null]}]"))
        << portalText(info).toStdString();

    OtherNoticeDetailResponseDto answer;
    // The integer 2 prints as 2 and not as 2.0, since it was parsed as an integer. Maps and nested
    // objects share the same braces.
    answer.messages = PortalMap {{"hata", boost::json::parse(R"({"kod":"E1","adet":2})")}};
    EXPECT_TRUE(portalText(answer).contains("messages: {hata: {kod: E1, adet: 2}}"))
        << portalText(answer).toStdString();
}

TEST(PortalRecord, EqualityAndHashFollowTheValues)
{
    const char *json
        = R"({"messages":[],"ozetBilgi":[{"tip":"1"},{"tip":"2"}],"borclar":[{"a":1}]})";
    // Two separate reads of the same text, so equality cannot come from comparing a record with
    // itself.
    const auto a = readPortalRecord<DebtInformationResponseDto>(objectOf(json));
    const auto b = readPortalRecord<DebtInformationResponseDto>(objectOf(json));
    EXPECT_EQ(a, b);
    EXPECT_EQ(portalHash(a), portalHash(b));

    const auto reordered = readPortalRecord<DebtInformationResponseDto>(
        objectOf(R"({"messages":[],"ozetBilgi":[{"tip":"2"},{"tip":"1"}],"borclar":[{"a":1}]})"));
    EXPECT_NE(a, reordered) << "rows in another order";
    // Copying and then changing one field makes that field the only possible cause of the
    // difference.
    auto withoutMessages = a;
    withoutMessages.messages.reset();
    EXPECT_NE(a, withoutMessages) << "an empty list is not an absent one";
    auto otherDebt = a;
    otherDebt.borclar = std::vector {objectOf(R"({"a":2})")};
    EXPECT_NE(a, otherDebt) << "debts compare entry by entry";
}

TEST(PortalRecord, MapsCompareWhateverTheOrder)
{
    // The same two entries in opposite order. Equal maps must hash alike, so the hash may not
    // depend on the order in which entries are visited.
    const auto a = PortalValue<PortalMap>::read(boost::json::parse(R"({"x":1,"y":"b"})"), "m");
    const auto b = PortalValue<PortalMap>::read(boost::json::parse(R"({"y":"b","x":1})"), "m");
    EXPECT_EQ(a, b);
    EXPECT_EQ(PortalValue<PortalMap>::hash(a), PortalValue<PortalMap>::hash(b));
}

TEST(PortalListQuery, BodiesOfTheFourLists)
{
    EXPECT_EQ(jsonOf(debtSummaryQuery()),
              R"({"meta":{"filters":[],"pagination":{"pageNo":1,"pageSize":50},)"
              R"("sortFieldName":null,"sortType":null}})");
    // The notice list differs from the debt summary in its data part, its filter, its page size of
    // 10 instead of 50 and its sorting.
    EXPECT_EQ(jsonOf(noticeListQuery()),
              R"({"data":{"body":{"paging":true}},"meta":{"filters":[{"fieldName":"okunmaDurumu",)"
              R"("values":["3"]}],"pagination":{"pageNo":1,"pageSize":10},)"
              R"("sortFieldName":"faturaNo","sortType":"DESC"}})");
    EXPECT_EQ(jsonOf(otherNoticeListQuery()),
              R"({"meta":{"filters":[{"fieldName":"arsivDurum","values":["0"]}],)"
              R"("pagination":{"pageNo":1,"pageSize":10},"sortFieldName":"id","sortType":"ASC"}})");
    // Dates go out day first and padded with zeros: 5 January 2026 becomes "05/01/2026".
    auto invoices = incomingInvoiceListQuery(QDate(2026, 1, 5), QDate(2026, 1, 31));
    // Moving to another page changes pageNo alone; the dates, page size and sorting stay as built.
    invoices.pageNo = 2;
    EXPECT_EQ(jsonOf(invoices),
              R"({"data":{"duzenlenmeTarihiBas":"05/01/2026","duzenlenmeTarihiSon":"31/01/2026"},)"
              R"("meta":{"filters":[],"pagination":{"pageNo":2,"pageSize":10},)"
              R"("sortFieldName":"faturaNo","sortType":"DESC"}})");
    EXPECT_EQ(enumText(ArchiveStatuses::unArchived), "ArchiveStatuses.unArchived");
}

TEST(PortalPager, MergeReplacesOnAPlainLoadOrPageOneAndAppendsOtherwise)
{
    struct Case
    {
        const char *name;
        int page;
        bool loadMore;
        std::vector<int> rows;
        std::vector<int> expected;
    };
    const std::vector<int> shown {1, 2};
    // Rows are appended only when loadMore is set and the page is past the first: page 2 with {7,
    // 8} after {1, 2} gives {1, 2, 7, 8}. In the other cases the new rows replace the shown ones,
    // even with an empty list, so a reload can clear the screen.
    const Case cases[] = {
        {"plain load", 3, false, {7}, {7}},
        {"load more on page one", 1, true, {7}, {7}},
        {"load more", 2, true, {7, 8}, {1, 2, 7, 8}},
        {"load more without rows", 2, true, {}, {1, 2}},
        {"plain load without rows", 1, false, {}, {}},
    };
    for (const auto &c : cases) {
        PortalPager pager {c.page};
        EXPECT_EQ(pager.merge(c.loadMore, c.rows, shown), c.expected) << c.name;
    }
}

// Numbers print as their shortest decimal; equality and hash take JSON numbers by value and
// objects by their entries, whatever the order of their keys.
TEST(PortalRecord, NumbersPrintShortAndJsonComparesByValue)
{
    // 1e21 and 1e-7 are values that shortest-form printing often gives with an exponent; here they
    // must be written out in full. Whole values keep their ".0".
    const struct
    {
        double value;
        const char *text;
    } numbers[] = {{1234.56, "1234.56"},
                   {0.1, "0.1"},
                   {1046.0, "1046.0"},
                   {-2.5, "-2.5"},
                   {1e21, "1000000000000000000000.0"},
                   {1e-7, "0.0000001"}};
    for (const auto &n : numbers) {
        IncomingInvoiceDto invoice;
        invoice.toplamTutar = n.value;
        EXPECT_TRUE(portalText(invoice).contains(QStringLiteral("toplamTutar: ") + n.text))
            << portalText(invoice).toStdString();
    }

    // Key order is ignored at every depth but row order is not. Boost.JSON holds 1 and 1.0 as
    // different kinds, so comparing by value has to look past the kind, while 1 and "1" stay
    // different.
    const struct
    {
        const char *name;
        const char *one;
        const char *other;
        bool equal;
    } cases[] = {
        {"keys in another order", R"({"borclar":[{"a":1,"b":"x"}]})",
         R"({"borclar":[{"b":"x","a":1}]})", true},
        {"1 and 1.0", R"({"borclar":[{"a":1}]})", R"({"borclar":[{"a":1.0}]})", true},
        {"nested keys in another order", R"({"borclar":[{"n":{"p":1,"q":[2,3]}}]})",
         R"({"borclar":[{"n":{"q":[2.0,3],"p":1}}]})", true},
        {"another value", R"({"borclar":[{"a":1}]})", R"({"borclar":[{"a":2}]})", false},
        {"a key more", R"({"borclar":[{"a":1}]})", R"({"borclar":[{"a":1,"b":1}]})", false},
        {"a number and a text", R"({"borclar":[{"a":1}]})", R"({"borclar":[{"a":"1"}]})", false},
        {"rows in another order", R"({"borclar":[{"a":1},{"a":2}]})",
         R"({"borclar":[{"a":2},{"a":1}]})", false},
        {"empty and absent", R"({"borclar":[]})", R"({})", false},
    };
    for (const auto &c : cases) {
        const auto one = readPortalRecord<DebtInformationResponseDto>(objectOf(c.one));
        const auto other = readPortalRecord<DebtInformationResponseDto>(objectOf(c.other));
        EXPECT_EQ(one == other, c.equal) << c.name;
        // Hashes are compared only for equal records, because unequal ones are allowed to collide.
        if (c.equal) {
            EXPECT_EQ(portalHash(one), portalHash(other)) << c.name;
        }
    }
}

} // namespace
} // namespace brantel::portal
