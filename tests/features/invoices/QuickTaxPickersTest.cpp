/*
 * Drives the tax side of an invoice line against a fake backend: exemption reasons, withholding
 * ratios and other taxes, then the item form's state, stored lines and the delivery text. A test
 * registers a canned answer, awaits the view model's task and compares the resulting lists, texts
 * and messages. The view models are linked through the locator and the store, so a list loaded in
 * a picker, or an invoice put in the store, shows up in what the tax view model reports. Steps
 * within a test build on each other, because a later search or failure is judged against the list
 * left by the one before.
 */
#include "tests/features/invoices/InvoicePartsFixture.h"

#include "features/invoices/lines/OutgoingInvoiceItemDeliveryViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemTaxesViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/lines/QuickOtherTaxesViewModel.h"
#include "features/invoices/lines/QuickTaxExemptsViewModel.h"
#include "features/invoices/lines/QuickTevkifatViewModel.h"

#include <gtest/gtest.h>

using namespace brantel;
using api::InvoiceTypes;
using brantel::test::FakeBackend;

namespace {

const QString reasonsPath = QStringLiteral("/api/app/definitions/tax-exempt-reason");
const QString tevkifatPath = QStringLiteral("/api/app/definitions/tevkifat");

// One row for each way of being sorted: 301, 351 and 701 each belong to one type list, while 101
// has a code list that none of the three takes. The row without code carries code list 10, as 301
// does, so its absence from that list can only come from the missing code. 999 has no code list at
// all.
const QByteArray reasons = R"([
 {"code":"301","name":"KDV 11/1-a Mal ihracatı","codeList":10,"type":10},
 {"code":"351","name":"Kdv - İstisna olmayan diğer","codeList":20,"type":10},
 {"code":"701","name":"İhraç kayıtlı teslim","codeList":30,"type":10},
 {"code":"101","name":"ÖTV istisnası","codeList":40,"type":20},
 {"name":"Kodsuz gerekçe","codeList":10},
 {"code":"999","name":"Listesiz"}])";

// The accessors must reach the same objects the view models use among themselves: a list loaded
// through tevkifat() is the one taxes() picks from.
class QuickTaxPickersTest : public test::InvoicePartsFixture
{
protected:
    QuickTaxExemptsViewModel &exempts() { return locator.get<QuickTaxExemptsViewModel>(); }
    QuickTevkifatViewModel &tevkifat() { return locator.get<QuickTevkifatViewModel>(); }
    OutgoingInvoiceItemViewModel &items() { return locator.get<OutgoingInvoiceItemViewModel>(); }
    OutgoingInvoiceItemTaxesViewModel &taxes()
    {
        return locator.get<OutgoingInvoiceItemTaxesViewModel>();
    }

    // Puts an invoice with nothing but type and scenario into the store, which is where the view
    // models read them from. Plain ints are cast here so that the case tables can stay bare
    // numbers.
    void selectInvoice(int type, int scenario)
    {
        store().setSelectedInvoice(api::InvoiceDtoBuilder()
                                       .setType(api::InvoiceTypes(type))
                                       .setScenario(api::InvoiceScenarios(scenario))
                                       .build());
    }
    // Reduces a list to its codes in list order, so one comparison covers content, order and
    // length. An entry without code becomes "-" rather than being dropped.
    template<class List> static QStringList codes(const List &list)
    {
        QStringList out;
        for (const auto &entry : list)
            out << QString::fromStdString(entry.code().value_or("-"));
        return out;
    }
};

TEST_F(QuickTaxPickersTest, ExemptionReasonsAreSearchedAndSplitByCodeList)
{
    backend.onJson("GET", reasonsPath, reasons);
    test::awaitTask(exempts().getTaxEtemptReasons());
    EXPECT_EQ(codes(exempts().allTaxEtemptReasonsList()),
              QStringList({"301", "351", "701", "101", "-", "999"}));
    EXPECT_EQ(codes(exempts().istisnaTaxEtemptReasonsList()), QStringList({"301"}))
        << "a reason without code is in none of the type lists";
    EXPECT_EQ(codes(exempts().ozelMatrahTaxEtemptReasonsList()), QStringList({"351"}));
    EXPECT_EQ(codes(exempts().ihracTaxEtemptReasonsList()), QStringList({"701"}));

    // The search replaces the full list, and the three type lists shrink with it. 701 does not
    // match "KDV" and is gone from here on, which the case table below depends on.
    test::awaitTask(exempts().getTaxEtemptReasons(QStringLiteral("KDV")));
    EXPECT_EQ(codes(exempts().allTaxEtemptReasonsList()), QStringList({"301", "351", "-"}))
        << "both sides lower-cased; an entry without code passes";
    EXPECT_EQ(exempts().lastSearchKey(), "KDV");

    struct Case
    {
        int type;
        QStringList shown;
        // Empty for an invoice type that has no reason list of its own.
        std::optional<QString> listName;
    };
    // Runs on the result of the "KDV" search. Type 50 has a list name but shows nothing, since its
    // only reason, 701, was filtered out; type 40 shows nothing because no list belongs to it.
    const Case cases[] = {
        {20, {"301"}, QStringLiteral("select_istisna_reason")},
        {30, {"351"}, QStringLiteral("select_ozel_matrah_reason")},
        {50, {}, QStringLiteral("select_ihrac_reason")},
        {40, {}, std::nullopt},
    };
    // A failed EXPECT does not end the loop, so the type is streamed to tell which row failed.
    for (const auto &c : cases) {
        selectInvoice(c.type, 10);
        EXPECT_EQ(codes(exempts().taxEtemptReasonsList()), c.shown) << c.type;
        EXPECT_EQ(exempts().listName(), c.listName) << c.type;
    }

    backend.onJson("GET", reasonsPath, test::refusedJson, 500);
    EXPECT_TRUE(failureOf(exempts().getTaxEtemptReasons()));
    EXPECT_EQ(message(), "T:failed_to_get_tax_etempt_reasons")
        << "the fixed text, not the failure's";
    // Three is the size of the "KDV" result, not of the six loaded first: a failure keeps whatever
    // was there last.
    EXPECT_EQ(exempts().allTaxEtemptReasonsList().size(), 3u) << "the lists stay";
}

TEST_F(QuickTaxPickersTest, WithholdingRatiosAreSearchedAndAFailureKeepsThem)
{
    // 602 lacks a name and 603 lacks a ratio, so both incomplete shapes have to survive parsing.
    // Searching "Yapım" keeps 601 by its name and 602 for want of one, and drops 603.
    backend.onJson("GET", tevkifatPath,
                   R"([{"id":1,"code":"601","name":"Yapım işleri","ratio":0.4},)"
                   R"({"id":2,"code":"602","ratio":0.9},{"id":3,"code":"603","name":"Etüt"}])");
    test::awaitTask(tevkifat().getTevkifatRatios(QStringLiteral("Yapım")));
    EXPECT_EQ(codes(tevkifat().tevkifatRatioList()), QStringList({"601", "602"}))
        << "a ratio without name passes every search";
    // Without a search text all three come back, 603 included; this is the list the failure below
    // must leave alone.
    test::awaitTask(tevkifat().getTevkifatRatios());
    EXPECT_EQ(tevkifat().tevkifatRatioList().size(), 3u);

    shortenTimeOuts();
    // Here the answer itself is unreadable instead of carrying an error status, and the user still
    // gets the picker's own text.
    backend.on("GET", tevkifatPath, FakeBackend::faulty(FakeBackend::Fault::Garbage));
    EXPECT_TRUE(failureOf(tevkifat().getTevkifatRatios()));
    EXPECT_EQ(message(), "T:failed_to_get_tevkifat_ratios");
    EXPECT_EQ(tevkifat().tevkifatRatioList().size(), 3u);
}

// The tax field shows the picked withholding while the line keeps it, also once the picker's
// search has left it off the list; a cleared line shows none.
TEST_F(QuickTaxPickersTest, APickedWithholdingShowsWhileTheLineKeepsIt)
{
    backend.onJson("GET", tevkifatPath,
                   R"([{"id":1,"code":"601","name":"Yapım işleri","ratio":0.4},)"
                   R"({"id":3,"code":"603","name":"Etüt","ratio":0.7}])");
    test::awaitTask(tevkifat().getTevkifatRatios());
    // The argument is a position in the loaded list, not an id: 0 picks 601, whose id is 1. The
    // ratios therefore have to be loaded first.
    taxes().chooseTevkifat(0);
    const QString picked = taxes().taxes().value("tevkifatText").toString();
    // The ratio is stored as a fraction and shown as a percentage with a decimal comma: 0.4
    // becomes %40,00.
    EXPECT_EQ(picked, "601 - %40,00 - Yapım işleri");

    // Position 0 now holds 603. A text looked up again by position would change to 603, and one
    // looked up by code would go blank.
    test::awaitTask(tevkifat().getTevkifatRatios(QStringLiteral("Etüt")));
    ASSERT_EQ(codes(tevkifat().tevkifatRatioList()), QStringList({"603"}));
    EXPECT_EQ(taxes().taxes().value("tevkifatText").toString(), picked);

    taxes().clearTevkifat();
    EXPECT_EQ(taxes().taxes().value("tevkifatText").toString(), "");
    // The full list contains 601 again, so a pick that was merely hidden by the search would
    // reappear at this point.
    test::awaitTask(tevkifat().getTevkifatRatios());
    EXPECT_EQ(taxes().taxes().value("tevkifatText").toString(), "")
        << "an earlier pick does not come back";
}

TEST_F(QuickTaxPickersTest, OtherTaxesResetToTheThreeDefaults)
{
    QuickOtherTaxesViewModel &other = locator.get<QuickOtherTaxesViewModel>();
    // Set beforehand so that the reset has a text to clear; otherwise the last check would hold
    // without it.
    other.selectedOtherTaxText = "Konaklama - %2";
    other.resetOtherTaxes();
    // ASSERT rather than EXPECT, since the lines below index up to 2 and must not run on a shorter
    // list.
    ASSERT_EQ(other.otherTaxesList().size(), 3);
    EXPECT_EQ(other.otherTaxesList()[0].taxCode, "0059");
    // A fraction, so 0.02 stands for 2 percent.
    EXPECT_EQ(other.otherTaxesList()[0].taxPercent, 0.02);
    EXPECT_EQ(other.otherTaxesList()[0].taxName, "T:accomidation");
    EXPECT_EQ(other.otherTaxesList()[1].asksPercent, true);
    EXPECT_EQ(other.otherTaxesList()[2].taxCode, "4080");
    EXPECT_TRUE(other.selectedOtherTaxText.isEmpty());
}

TEST_F(QuickTaxPickersTest, ItemFormStateFollowsTheSelectedTypeAndScenario)
{
    struct Case
    {
        int type;
        int scenario;
        bool istisna, iade, tevkifat, exempt;
        const char *field;
    };
    // The first two rows differ only in scenario: type 20 stays an istisna invoice in both, but
    // the reasons are offered under 10 and not under 40. The field name is filled even where no
    // reasons are shown, and types 50, 110 and 60 share the ihrac one.
    const Case cases[] = {
        {20, 40, true, false, false, false, "product_and_services_istisna"},
        {20, 10, true, false, false, true, "product_and_services_istisna"},
        {30, 10, false, false, false, true, "product_and_services_ozel_matrah"},
        {50, 10, false, false, false, true, "product_and_services_ihrac"},
        {110, 10, false, false, true, false, "product_and_services_ihrac"},
        {60, 10, false, true, false, false, "product_and_services_ihrac"},
    };
    // All rows go through the same view model, so a flag left over from the previous selection
    // would fail the next row.
    for (const auto &c : cases) {
        selectInvoice(c.type, c.scenario);
        EXPECT_EQ(taxes().isIstisna(), c.istisna) << c.type;
        EXPECT_EQ(taxes().isIade(), c.iade) << c.type;
        EXPECT_EQ(taxes().showTevkifatRatios(), c.tevkifat) << c.type;
        EXPECT_EQ(taxes().showTaxExemptReasons(), c.exempt) << c.type << "/" << c.scenario;
        EXPECT_EQ(taxes().taxExemptsFieldName(), c.field) << c.type;
    }
}

TEST_F(QuickTaxPickersTest, StoredLinesLoadAndAFailureIsShown)
{
    const QString path = QStringLiteral("/api/app/invoice-query/i1/invoice-items");
    backend.onJson("GET", path,
                   test::listJson({R"({"id":"l1","warehouseId":"w1","totalPrice":100})",
                                   R"({"id":"l2","totalPrice":50})"}));
    test::awaitTask(items().loadInvoiceItems(std::string("i1")));
    EXPECT_EQ(items().invoiceItemList().size(), 2u);
    // Taken from l1; l2 has no warehouse, so reading the wrong line would not give w1.
    EXPECT_EQ(items().firstItemWarehouseId(), "w1");

    backend.onJson("GET", path, test::refusedJson, 400);
    // Unlike the exemption reasons, loading lines passes on the backend's own message, both in the
    // failure and on screen.
    EXPECT_EQ(failureOf(items().loadInvoiceItems(std::string("i1"))), "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(items().invoiceItemList().size(), 2u);

    // The two loads above are still in the request log and would hide whether the next call sends
    // anything.
    backend.clearRequests();
    // No invoice id means no lines: the list is emptied without asking the backend, whereas a
    // failed load keeps it.
    test::awaitTask(items().loadInvoiceItems(std::nullopt));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(items().invoiceItemList().empty());
}

TEST_F(QuickTaxPickersTest, DeliveryDetailTextNeedsBothDefinitions)
{
    backend.onJson("GET", "/api/app/definitions/invoice-delivery-terms",
                   R"({"data":[{"id":1,"code":"EXW","name":"Fabrikada teslim"}]})");
    backend.onJson("GET", "/api/app/definitions/transport-mode-codes",
                   R"({"data":[{"id":3,"code":"3","name":"Karayolu"}]})");
    // The detail holds ids only, so both definition lists must be loaded before the names can be
    // found.
    test::awaitTask(definitions().getInvoiceDeliveryTerms());
    test::awaitTask(definitions().getTransportModeCodes());
    OutgoingInvoiceItemDeliveryViewModel &delivery
        = locator.get<OutgoingInvoiceItemDeliveryViewModel>();
    api::InvoiceItemDeliveryDetailDtoBuilder detail;
    detail.setInvoiceDeliveryTermId(1).setTransportModeCodeId(3);
    delivery.setSelectedInvoiceItemDeliveryDetail(detail.build());
    EXPECT_EQ(delivery.selectedInvoiceItemDeliveryDetailString(), "Fabrikada teslim\nKarayolu");
    // Term 9 is not among the definitions while mode 3 still is. The text is then absent
    // altogether instead of showing "Karayolu" alone.
    detail.setInvoiceDeliveryTermId(9);
    delivery.setSelectedInvoiceItemDeliveryDetail(detail.build());
    EXPECT_FALSE(delivery.selectedInvoiceItemDeliveryDetailString());
}

} // namespace
