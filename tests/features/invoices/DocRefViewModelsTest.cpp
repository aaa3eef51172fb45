/*
 * Drives the view models behind an outgoing invoice's charge, SGK, despatch and return references
 * and behind a line's delivery detail, and checks what they send, keep and show. A fake backend
 * stands in for the network: a test sets the answer for a method and path, runs a view model task
 * to its end or to its failure, then reads the recorded requests, the builders, the open sheets
 * and the messages. The view models come from one locator and write into a shared invoice draft,
 * so several tests check the draft next to the view model. An answer must be set before the call
 * that needs it, and the request log is often cleared just before the step whose requests are
 * counted.
 */
#include "tests/features/invoices/InvoicePartsFixture.h"
#include "tests/support/Settled.h"

#include "features/invoices/InvoiceRefDates.h"
#include "features/invoices/lines/OutgoingInvoiceItemDeliveryViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceLine.h"
#include "features/invoices/outgoing/OutgoingInvoiceChargeDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDespatchViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceFormService.h"
#include "features/invoices/outgoing/OutgoingInvoiceSgkDocRefViewModel.h"
#include "features/invoices/outgoing/ReceiverRules.h"
#include "platform/KitLocale.h"
#include "ui_kit/forms/Validators.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// The id has a blank in it, and the recorded path is compared with the blank as it stands, not in
// its escaped form.
const QString chargePath = QStringLiteral("/api/app/invoice-charge-doc-ref/by-invoice-id/i 1");
const QString sgkPath = QStringLiteral("/api/app/invoice-sgk-doc-ref/by-invoice-id");
const QString despatchPath = QStringLiteral("/api/app/invoice-despatch-doc-ref");
// Listing, creating and updating a return reference share this path and differ by method. Deleting
// adds the reference's id to it.
const QString returnPath = QStringLiteral("/api/app/invoice-doc-ref");
const QString chargeRefPath = QStringLiteral("/api/app/invoice-charge-doc-ref");
const QString sgkRefPath = QStringLiteral("/api/app/invoice-sgk-doc-ref");
const QString despatchesPath = QStringLiteral("/api/app/despatch-query/despatches");
const QString deliveryPath = QStringLiteral("/api/app/invoice-item-delivery-detail");

// A body that is not a JSON object gives an empty object here, so a later value() reads as "" or 0
// and the expectation on that field fails, with no crash on the way.
QJsonObject docRefViewModelsBodyOf(const FakeBackend::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// The text is looked up through the same translation call and key at run time, so the expectations
// do not depend on the wording of a language.
QString requiredFieldsError()
{
    return KitLocale::translate(QStringLiteral("required_fields_error"));
}

// Required fields of a sheet's form, as the sheet registers them.
class RequiredFields
{
public:
    // Attaches one field per name, each with a required validator, before the form is mounted. The
    // names must differ: emplace keeps the first of two equal names, so the destructor would not
    // know the second field. The form is held by reference and must outlive this object.
    RequiredFields(FormHelper &form, std::initializer_list<const char *> names)
        : m_form(form)
    {
        for (const char *name : names) {
            auto field = std::make_unique<FormField>();
            field->setName(QString::fromLatin1(name));
            field->setValidator(requiredValidator());
            field->attach(&form);
            m_fields.emplace(name, std::move(field));
        }
        form.mount();
    }
    // The form belongs to the view model and lives on after the test's fields. They are therefore
    // unregistered here, while they still exist, because the map frees them right after this body
    // and the form would be left with dangling pointers.
    ~RequiredFields()
    {
        m_form.unmount();
        for (auto &[name, field] : m_fields)
            m_form.unregisterField(field.get());
    }
    // The name must be one given to the constructor, since at() throws std::out_of_range for
    // another.
    void fill(const char *name, const char *text = "x")
    {
        m_fields.at(name)->setValueAsTyped(QString::fromUtf8(text));
    }
    // The "x" is there to satisfy the required check. The values a test really looks for are set
    // through the view model's setters after this call.
    void fillAll()
    {
        for (auto &[name, field] : m_fields)
            field->setValueAsTyped(QStringLiteral("x"));
    }
    QVariant value(const char *name) const { return m_fields.at(name)->value(); }

private:
    FormHelper &m_form;
    // Owns the fields. Each sits behind its own pointer, so the address the form was given stays
    // the same while the map grows.
    std::map<std::string, std::unique_ptr<FormField>> m_fields;
};

// Both placeholders are filled in a single arg() call, so a percent sign within the id would not
// be taken for the second one. Status 20 is among the statuses the picker asks for, and 07:15 UTC
// is the moment compared after a pick.
QString despatchJson(const char *id, const char *docNo)
{
    return QStringLiteral(R"({"id":"%1","docNo":"%2","issueDate":"2026-11-20T07:15:00Z",)"
                          R"("actName":"Güneş Yapı Ltd. Şti.","status":20})")
        .arg(id, docNo);
}

// The accessors return references to what the locator holds, not copies. A change made through the
// form service, such as resetDocRefs(), is therefore visible through sgk(), charge() and returns()
// at once.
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
    OutgoingInvoiceItemDeliveryViewModel &delivery()
    {
        return locator.get<OutgoingInvoiceItemDeliveryViewModel>();
    }
    OutgoingInvoiceItemViewModel &items() { return locator.get<OutgoingInvoiceItemViewModel>(); }
    OutgoingInvoiceLine &editedLine() { return locator.get<OutgoingInvoiceLine>(); }
    // A waiting return reference as the sheet's apply keeps it.
    void keepReturn(const char *docNo, const QDateTime &picked)
    {
        // Opening the form first starts a new entry, so apply adds to the waiting list. Without a
        // stored reference selected, applying sends nothing to the backend.
        returns().openDocRefForm(true);
        returns().setDocNo(QString::fromUtf8(docNo));
        returns().pickIssueDate(picked);
        test::awaitTask(returns().applyInvoiceDocRefForm());
    }
    // Gives the document numbers of the waiting references in list order, which is also the order
    // they are posted in. A builder without a number adds an empty string, so the size of the
    // result still equals the number of waiting entries.
    QStringList notCreatedNumbers()
    {
        QStringList numbers;
        for (const auto &builder : returns().notCreatedDocRefCreateBuilderList())
            numbers << QString::fromStdString(builder->docNo().value_or(""));
        return numbers;
    }
};

TEST_F(DocRefViewModelsTest, ChargeReferenceIsCopiedIntoItsBuilderAndAFailureIsSwallowed)
{
    backend.onJson(
        "GET", "/api/app/invoice-charge-doc-ref/by-invoice-id/*",
        test::dataJson(R"({"id":"r1","invoiceId":"i 1","numberPlate":"34 ABC 12",)"
                       R"("startDate":"2026-12-01T08:00:00Z","chargeUnitNumber":"U7"})"));
    // Requests sent before this point are dropped, so that front() below is the one made by this
    // load.
    backend.clearRequests();
    test::awaitTask(charge().getAndPrepInvoiceChargeDocRef("i 1"));
    EXPECT_EQ(backend.requests().front().path, chargePath) << "the id fills the path";
    EXPECT_TRUE(backend.requests().front().query.isEmpty());
    EXPECT_TRUE(charge().isUpdateMode());
    // Comparing the whole text form with a freshly built DTO also shows what must not be copied:
    // the answer's id and invoiceId have no place in the create body, and any extra field would
    // make the two texts differ.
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
    // failureOf() gives an empty result when the task ends without an error, so this states that
    // the broken connection never reaches the caller. The SGK and return loads behave differently
    // and pass theirs on.
    EXPECT_FALSE(failureOf(charge().getAndPrepInvoiceChargeDocRef("i 1")));
    EXPECT_FALSE(snackbars().isVisible()) << "no message of its own";
    EXPECT_TRUE(charge().isUpdateMode()) << "the earlier reference stays";

    // This answer ends update mode but leaves the number plate in the builder. The stored
    // reference and the builder's content are two separate states, and a load that brings no
    // reference clears just the first. Emptying the builder is the job of resetDocRefs().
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

    // Without a current company the companyId parameter is left out of the query altogether; it is
    // not sent empty.
    companies().setCurrentCompany(std::nullopt);
    backend.clearRequests();
    test::awaitTask(sgk().getAndPrepInvoiceSgkDocRef("i1"));
    EXPECT_EQ(queryOf(only("GET", sgkPath)), QStringList({"invoiceId=i1"}));

    // A refused load hands the backend's text to the caller and shows nothing itself, so whoever
    // awaits it has to deal with the error. The number from the earlier load, D-9, stays in the
    // builder.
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
    // The load fills the view model's list and the invoice draft together. The second reference
    // has no issueDate, and it must stay without one and not get a default date.
    test::awaitTask(despatch().getDespatchDocRefs("i1"));
    EXPECT_EQ(queryOf(only("GET", despatchPath)), QStringList({"invoiceId=i1", "companyId=c1"}));
    ASSERT_EQ(despatch().despatchDocRefs().size(), 2u);
    EXPECT_EQ(despatch().despatchDocRefs()[0].docNo(), "IRS-2");
    EXPECT_EQ(despatch().despatchDocRefs()[0].issueDate(),
              apiWallClock(api::DateTime::utc(2024, 3, 1, 9, 30)));
    EXPECT_FALSE(despatch().despatchDocRefs()[1].issueDate());
    // The draft is built again for this check, so it proves that the list was written into the
    // shared draft and is not merely held by the view model.
    const auto drafted = draft().build();
    ASSERT_TRUE(drafted.despatchDocRefs());
    EXPECT_EQ(*drafted.despatchDocRefs(), despatch().despatchDocRefs());

    // An empty answer has to replace the two earlier references. The draft then holds a list that
    // is present but empty, which is why the optional can be dereferenced here.
    backend.onJson("GET", despatchPath, test::listJson({}));
    test::awaitTask(despatch().getDespatchDocRefs("i1"));
    EXPECT_TRUE(draft().build().despatchDocRefs()->empty());

    // The envelope reads well but its data is a string where a list is expected. That counts as a
    // failure for the caller, again without a message on screen.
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
    // Without an invoice id there is nothing to list: no request goes out and the view model keeps
    // no invoice id.
    test::awaitTask(returns().getInvoiceDocRefList(std::nullopt));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_FALSE(returns().invoiceId());

    // Selects a reference that is not in the coming answer. The reload must drop this selection,
    // or the next apply would update an entry the list no longer has.
    returns().setCreatedSelectedDocRefToUpdate(
        api::InvoiceDocRefDtoBuilder().setId(std::string("old")).build());
    EXPECT_TRUE(returns().isUpdateMode());
    test::awaitTask(returns().getInvoiceDocRefList(std::string("i1")));
    EXPECT_EQ(queryOf(only("GET", returnPath)), QStringList({"companyId=c1", "invoiceId=i1"}));
    EXPECT_EQ(returns().invoiceDocRefList().size(), 1u);
    EXPECT_FALSE(returns().isUpdateMode());
    EXPECT_EQ(returns().invoiceId(), "i1");

    // This load both shows the error and passes it on, unlike the SGK and despatch loads, which
    // leave the message to the caller. The list read earlier keeps its one entry.
    backend.onJson("GET", returnPath, test::refusedJson, 500);
    EXPECT_EQ(failureOf(returns().getInvoiceDocRefList(std::string("i1"))), "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(returns().invoiceDocRefList().size(), 1u);
}

TEST_F(DocRefViewModelsTest, TheOutgoingFormLoadsResetsAndAttachesTheReferences)
{
    backend.onJson("GET", sgkPath, test::dataJson(R"({"id":"s1","docNo":"D-9"})"));
    backend.onJson("GET", "/api/app/invoice-charge-doc-ref/by-invoice-id/*",
                   test::dataJson(R"({"id":"r1","numberPlate":"06 XY 1"})"));
    backend.onJson("GET", despatchPath, test::listJson({}));
    backend.onJson("GET", returnPath, test::listJson({}));
    OutgoingInvoiceFormService &form = locator.get<OutgoingInvoiceFormService>();
    backend.clearRequests();
    // The second argument decides whether the SGK reference is read. With false its path is not
    // asked at all, while despatch and return references are still loaded once each. The second
    // call passes true, which makes D-9 available for the draft below.
    test::awaitTask(form.loadDocRefs("i1", false, true));
    EXPECT_EQ(sent("GET", sgkPath), 0u);
    EXPECT_EQ(sent("GET", despatchPath), 1u);
    EXPECT_EQ(sent("GET", returnPath), 1u);
    test::awaitTask(form.loadDocRefs("i1", true, true));

    // A draft of its own, apart from the fixture's shared one, so the two references found in it
    // can only have come from attachDocRefsToDraft().
    OutgoingInvoiceDraft draft;
    form.attachDocRefsToDraft(draft);
    EXPECT_EQ(draft.builder().build().sgkDocRef()->docNo(), "D-9");
    EXPECT_EQ(draft.builder().build().chargeDocRef()->numberPlate(), "06 XY 1");

    // Reset goes further than a load without a reference: it empties the charge builder as well as
    // ending update mode, and it forgets the invoice the return references were read for.
    form.resetDocRefs();
    EXPECT_FALSE(sgk().isUpdateMode());
    EXPECT_FALSE(charge().chargeDocRefBuilder().numberPlate());
    EXPECT_FALSE(returns().invoiceId());
}

TEST_F(DocRefViewModelsTest, ChargeSubmitCreatesOnceThenUpdatesAndLeavesOtherInvoicesAlone)
{
    backend.onJson("POST", chargeRefPath, test::idJson);
    backend.onJson("PUT", chargeRefPath, test::idJson);
    backend.clearRequests();
    test::awaitTask(charge().submit(std::nullopt));
    EXPECT_TRUE(backend.requests().empty()) << "no invoice, nothing sent";

    charge().form()->setNumberPlate("34 ABC 12");
    charge().form()->setVehicleIdentificationNumber("VIN-1");
    charge().form()->setChargeUnitNumber("U7");
    // pickDate() returns the text to show after the limit was applied. Three days ahead lies in
    // the future, so the text is the present moment, written to the minute.
    const QString start = charge().pickDate("startDate", QDateTime::currentDateTime().addDays(3));
    EXPECT_EQ(start, QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm"))
        << "a future moment is kept as now";
    EXPECT_EQ(draft().build().chargeDocRef()->numberPlate(), "34 ABC 12")
        << "the draft gets what the builder gets";
    EXPECT_EQ(draft().build().chargeDocRef()->startDate(),
              charge().chargeDocRefBuilder().startDate());

    // The first save has no stored reference, so it posts with the invoice id in the query. The id
    // in the answer, new-1, is kept together with the invoice it belongs to, and it is the id that
    // the next save puts in its body.
    test::awaitTask(charge().submit(std::string("i1")));
    const auto created = only("POST", chargeRefPath);
    EXPECT_EQ(queryOf(created), QStringList({"invoiceId=i1"}));
    EXPECT_EQ(docRefViewModelsBodyOf(created).value("vehicleIdentificationNumber").toString(),
              "VIN-1");
    EXPECT_TRUE(charge().isUpdateMode()) << "the new reference is kept";

    charge().form()->setChargeUnitNumber("U8");
    test::awaitTask(charge().submit(std::string("i1")));
    const auto updated = only("PUT", chargeRefPath);
    EXPECT_EQ(docRefViewModelsBodyOf(updated).value("id").toString(), "new-1");
    EXPECT_EQ(docRefViewModelsBodyOf(updated).value("chargeUnitNumber").toString(), "U8");

    // A repeat's loaded reference belongs to the source invoice.
    test::awaitTask(charge().submit(std::string("i2")));
    // The counts add up over the whole test: i1 was created and then updated, and i2 is created
    // anew although a reference is already held. That makes two posts and one put. Were the
    // invoice not compared, this save would overwrite the reference of i1.
    EXPECT_EQ(sent("POST", chargeRefPath), 2u);
    EXPECT_EQ(sent("PUT", chargeRefPath), 1u);

    // After the create above, the held reference belongs to i2, so saving i2 again takes the PUT
    // route and meets this refusal. The typed unit number U8 outlives the failure.
    backend.onJson("PUT", chargeRefPath, test::refusedJson, 400);
    EXPECT_EQ(failureOf(charge().submit(std::string("i2"))), "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(charge().chargeDocRefBuilder().chargeUnitNumber(), "U8") << "nothing typed is lost";
}

// A reference created without its new id is a failure: said and passed on, nothing kept as
// stored, so the next save creates it and does not update a reference without an id.
TEST_F(DocRefViewModelsTest, AReferenceCreatedWithoutItsIdFailsAndTheNextSaveCreatesIt)
{
    struct Case
    {
        const char *name;
        QString path;
        // A function and not a task, because the case starts the save twice: once against the
        // answer without an id and once against the good one.
        std::function<QCoro::Task<>()> submit;
        std::function<bool()> stored;
    };
    const Case cases[] = {
        {"charge", chargeRefPath, [this] { return charge().submit(std::string("i1")); },
         [this] { return charge().isUpdateMode(); }},
        {"sgk", sgkRefPath, [this] { return sgk().submit(std::string("i1")); },
         [this] { return sgk().isUpdateMode(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        snackbars().closeAll();
        // The envelope reports success but carries no data, so the only thing wrong is the absent
        // id. A check of the status alone would let this through.
        backend.onJson("POST", c.path, R"({"status":{"success":true}})");
        // Updates are answered well on purpose. If the view model wrongly chose PUT for the second
        // save, the save would succeed and show up in the count below.
        backend.onJson("PUT", c.path, test::idJson);
        backend.clearRequests();
        EXPECT_EQ(failureOf(c.submit()), "T:generic_network_error");
        EXPECT_EQ(message(), "T:generic_network_error");
        EXPECT_FALSE(c.stored());

        backend.onJson("POST", c.path, test::idJson);
        test::awaitTask(c.submit());
        EXPECT_TRUE(c.stored());
        // The log is not cleared between the two saves, so the failed create and the repeated one
        // both count.
        EXPECT_EQ(sent("POST", c.path), 2u);
        EXPECT_EQ(sent("PUT", c.path), 0u);
    }
}

TEST_F(DocRefViewModelsTest, ChargeSectionShowsForChargingTypesOfEnergyAndEArchive)
{
    struct Case
    {
        api::InvoiceScenarios scenario;
        api::InvoiceTypes type;
        bool shown;
    };
    // The last two cases each change one half of the first: Temel with the same type, then Energy
    // with a type that is not for charging. Both hide the section, so neither the scenario nor the
    // type is enough alone.
    for (const Case c :
         {Case {api::InvoiceScenarios::Energy, api::InvoiceTypes::Charge, true},
          Case {api::InvoiceScenarios::EArsiv, api::InvoiceTypes::InstantCharge, true},
          Case {api::InvoiceScenarios::Temel, api::InvoiceTypes::Charge, false},
          Case {api::InvoiceScenarios::Energy, api::InvoiceTypes::Satis, false}}) {
        draft().setScenario(c.scenario).setType(c.type);
        EXPECT_EQ(charge().isShown(), c.shown) << static_cast<int>(c.scenario);
    }
}

TEST_F(DocRefViewModelsTest, SgkUpdateSendsTheStoredTypeAndTheFieldsFollowTheChosenType)
{
    backend.onJson("GET", sgkPath,
                   test::dataJson(R"({"id":"s1","invoiceId":"i1","type":20,"docNo":"D-9",)"
                                  R"("issueDate":"2026-11-02T10:00:00Z"})"));
    backend.onJson("PUT", sgkRefPath, test::idJson);
    backend.onJson("POST", sgkRefPath, test::idJson);
    test::awaitTask(sgk().getAndPrepInvoiceSgkDocRef("i1"));
    EXPECT_EQ(sgk().layout().value("numberKey"), "evrakRefNo") << "Hospital";

    // Choosing a type changes the layout and the draft at once, while the stored reference keeps
    // its own type. The two meet in the update below: the draft says Pharmacy, 10, yet the body
    // carries the stored 20, along with the newly typed number.
    sgk().setSgkType(10);
    EXPECT_EQ(sgk().layout().value("nameKey"), "eczaneAdi");
    EXPECT_EQ(draft().build().sgkDocRef()->type(), api::SgkDocRefTypes::Pharmacy);
    sgk().form()->setDocNo("D-10");
    backend.clearRequests();
    test::awaitTask(sgk().submit(std::string("i1")));
    const auto put = only("PUT", sgkRefPath);
    // An update names the invoice in its body and only the company in the query. A create, further
    // down, has the invoice id in the query.
    EXPECT_EQ(queryOf(put), QStringList({"companyId=c1"}));
    EXPECT_EQ(docRefViewModelsBodyOf(put).value("type").toInt(), 20) << "the stored type";
    EXPECT_EQ(docRefViewModelsBodyOf(put).value("docNo").toString(), "D-10");
    EXPECT_EQ(docRefViewModelsBodyOf(put).value("invoiceId").toString(), "i1");

    // Reset also drops the stored reference s1, and this is why the save for i3 at the end goes
    // out as a POST. With no stored type left to prefer, that create sends the chosen type, 50.
    sgk().reset();
    EXPECT_EQ(sgk().layout().value("numberKey"), "sgk_doc_ref_no") << "no type chosen";
    // Layout keys can be empty: type 70 has no number key and no period, and type 50 has a number
    // key but no code key. Readers of the layout must cope with an empty key.
    sgk().setSgkType(70);
    EXPECT_EQ(sgk().layout().value("numberKey"), "");
    EXPECT_FALSE(sgk().layout().value("showPeriod").toBool());
    sgk().setSgkType(50);
    EXPECT_EQ(sgk().layout().value("numberKey"), "aboneNo");
    EXPECT_EQ(sgk().layout().value("codeKey"), "");

    test::awaitTask(sgk().submit(std::string("i3")));
    EXPECT_EQ(queryOf(only("POST", sgkRefPath)), QStringList({"companyId=c1", "invoiceId=i3"}));
    EXPECT_EQ(docRefViewModelsBodyOf(only("POST", sgkRefPath)).value("type").toInt(), 50);
}

TEST_F(DocRefViewModelsTest, DespatchReferencesEnteredByHandAreCheckedChangedAndDeleted)
{
    RequiredFields form(
        *despatch().despatchFormModel(),
        {"despatch_doc_ref_type", "despatch_doc_ref_doc_no", "despatch_doc_ref_issue_date"});
    despatch().openDespatchDocRefForm();
    ASSERT_EQ(modals().count(), 1);
    // The required fields are still empty, so apply stops with the shared message before anything
    // is added to the list.
    despatch().applyDespatchDocRefForm();
    EXPECT_EQ(message(), requiredFieldsError());
    EXPECT_EQ(modals().count(), 1) << "the sheet stays open";
    EXPECT_TRUE(despatch().despatchDocRefs().empty());

    for (const char *docNo : {"SIP-1", "SIP-2"}) {
        // In the first round the sheet from the refused apply is still open when this asks for it
        // again. The count of 0 at the end of the round shows that no second sheet was left
        // behind.
        despatch().openDespatchDocRefForm();
        form.fillAll();
        despatch().setDocRefType(10);
        despatch().form()->setDocNo(QString::fromLatin1(docNo));
        despatch().pickIssueDate(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        despatch().applyDespatchDocRefForm();
        EXPECT_EQ(modals().count(), 0);
    }
    ASSERT_EQ(despatch().despatchDocRefs().size(), 2u);
    EXPECT_EQ(despatch().despatchDocRefs()[0].issueDate(), api::DateTime::utc(2026, 3, 1, 10))
        << "the picked wall clock, marked UTC";
    EXPECT_FALSE(despatch().isUpdateMode()) << "closing the sheet cleared the form";
    EXPECT_TRUE(form.value("despatch_doc_ref_doc_no").toString().isEmpty());

    // The index is the position in the list, so 1 means SIP-2. Applying replaces that entry in
    // place: the list stays at two and the draft shows SIP-3 at the same position.
    despatch().editDespatchDocRef(1);
    EXPECT_TRUE(despatch().isUpdateMode());
    EXPECT_EQ(despatch().form()->docNo(), "SIP-2");
    form.fillAll();
    despatch().form()->setDocNo("SIP-3");
    despatch().applyDespatchDocRefForm();
    ASSERT_EQ(despatch().despatchDocRefs().size(), 2u);
    EXPECT_EQ(despatch().despatchDocRefs()[1].docNo(), "SIP-3");
    EXPECT_EQ(draft().build().despatchDocRefs()->size(), 2u);
    EXPECT_EQ((*draft().build().despatchDocRefs())[1].docNo(), "SIP-3");

    // Removal takes effect directly in the list and in the draft. These references live in memory
    // until the invoice is saved, so no request is awaited here.
    despatch().deleteDespatchDocRef(0);
    EXPECT_EQ(topDialog(), nullptr) << "nothing to confirm";
    ASSERT_EQ(despatch().despatchDocRefs().size(), 1u);
    EXPECT_EQ(draft().build().despatchDocRefs()->size(), 1u);
}

TEST_F(DocRefViewModelsTest, DespatchPickerListsTheReceiversSentNotesAndHidesThoseReferenced)
{
    // The first page brings two notes but announces a total of 21, one more than the page size of
    // 20, so a further page seems worth asking for. Each later page is empty, which is the edge
    // case tested below.
    backend.on("GET", despatchesPath, [](const FakeBackend::Request &r) {
        const bool first = r.query.queryItemValue("SkipCount") == "0";
        return FakeBackend::json(
            first ? test::pagedJson({despatchJson("d1", "IRS-1"), despatchJson("d2", "IRS-2")}, 21)
                  : test::pagedJson({}));
    });
    // The receiver must be chosen before the picker opens, since its tax number becomes the
    // VknTckn filter of the query.
    receiver().setSelectedAct(act("1234567890"));
    despatch().openDespatchDocRefForm();
    test::awaitTask(despatch().openDespatchPickerTask());
    EXPECT_EQ(queryOf(only("GET", despatchesPath)),
              QStringList({"CompanyId=c1", "CompanyPeriodId=p1", "VknTckn=1234567890",
                           "Direction=20", "Statuses=20", "Statuses=40", "Statuses=41",
                           "Statuses=42", "IsInvoiced=false", "SkipCount=0", "MaxResultCount=20"}));
    ASSERT_EQ(modals().count(), 1) << "the form sheet gave way to the picker";
    EXPECT_EQ(despatch().outgoingDespatchCount(), 21);
    EXPECT_EQ(despatch().despatchRows().size(), 2);

    // Picking turns the listed note into a reference: it takes over the id as despatchId, gets the
    // printed type and has its UTC issue date converted to the wall clock. The picker closes in
    // the same step.
    despatch().pickDespatchById("d1");
    EXPECT_EQ(modals().count(), 0);
    ASSERT_EQ(despatch().despatchDocRefs().size(), 1u);
    const auto picked = despatch().despatchDocRefs()[0];
    EXPECT_EQ(picked.despatchId(), "d1");
    EXPECT_EQ(picked.type(), api::DespatchDocRefTypes::DespatchPrinted);
    EXPECT_EQ(picked.issueDate(), apiWallClock(api::DateTime::utc(2026, 11, 20, 7, 15)));
    EXPECT_FALSE(despatch().docRefRows()[0].toMap().value("editable").toBool());
    despatch().editDespatchDocRef(0);
    EXPECT_FALSE(despatch().isUpdateMode()) << "a picked note is only removed";
    // The rows are the loaded notes without those already referenced: two loaded minus d1 leaves
    // d2. The loaded list itself is not shortened, as its size of 2 further down shows.
    ASSERT_EQ(despatch().despatchRows().size(), 1);
    EXPECT_EQ(despatch().despatchRows()[0].toMap().value("id"), "d2");

    // An empty further page keeps the list and the page count.
    test::awaitTask(despatch().getOutgoingDespatches(std::nullopt, true));
    // Asked twice because the first empty page must not move the position. Had the page count gone
    // up, the second request would skip 40; it still skips 20.
    test::awaitTask(despatch().getOutgoingDespatches(std::nullopt, true));
    EXPECT_EQ(despatch().outgoingDespatches().size(), 2u);
    EXPECT_EQ(backend.requestsTo("GET", despatchesPath).back().query.queryItemValue("SkipCount"),
              "20");

    // Once the reference is gone, its note is no longer filtered out and comes back among the
    // rows.
    despatch().deleteDespatchDocRef(0);
    EXPECT_EQ(despatch().despatchRows().size(), 2) << "pickable again";

    // A failed search changes nothing and shows nothing.
    shortenTimeOuts();
    backend.on("GET", despatchesPath, FakeBackend::faulty(FakeBackend::Fault::Garbage));
    EXPECT_TRUE(failureOf(despatch().getOutgoingDespatches(QString("IRS"))));
    EXPECT_EQ(despatch().outgoingDespatches().size(), 2u);
    EXPECT_FALSE(snackbars().isVisible());
}

TEST_F(DocRefViewModelsTest, WaitingReturnReferencesArePostedInOrderAndKeptWhenAPostFails)
{
    const QDateTime tenOClock(QDate(2026, 11, 3), QTime(10, 0));
    backend.clearRequests();
    keepReturn("R-1", tenOClock);
    keepReturn("R-2", tenOClock);
    keepReturn("R-3", tenOClock);
    EXPECT_TRUE(backend.requests().empty()) << "kept in memory only";
    EXPECT_EQ(notCreatedNumbers(), QStringList({"R-1", "R-2", "R-3"}));
    // The shown text has the form dd/MM/yyyy HH:mm, so its last five characters are the time.
    EXPECT_EQ(returns().docRefRows()[0].toMap().value("issueDate").toString().right(5), "10:00")
        << "shown as picked";

    // The second post is refused: the first is stored, the second and third still wait.
    int posts = 0;
    backend.on("POST", returnPath, [&posts](const FakeBackend::Request &) {
        return ++posts == 2 ? FakeBackend::json(test::refusedJson, 400)
                            : FakeBackend::json(test::idJson);
    });
    backend.onJson("GET", returnPath, test::listJson({}));
    EXPECT_EQ(failureOf(returns().createNotCreatedDocRefs(std::string("i1"))), "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    // An entry leaves the waiting list as soon as its own post succeeds and not when the whole run
    // does. Otherwise a second attempt would create R-1 twice.
    EXPECT_EQ(notCreatedNumbers(), QStringList({"R-2", "R-3"}));
    EXPECT_EQ(sent("GET", returnPath), 0u) << "no reload after a failure";

    backend.clearRequests();
    backend.onJson(
        "GET", returnPath,
        test::listJson(
            {R"({"id":"rr1","type":10,"docNo":"R-1","issueDate":"2026-11-03T10:00:00Z"})",
             R"({"id":"rr2","type":10,"docNo":"R-2","issueDate":"2026-11-03T10:00:00Z"})",
             R"({"id":"rr3","type":10,"docNo":"R-3","issueDate":"2026-11-03T10:00:00Z"})"}));
    // The repeated run sends just the two entries that still wait, then reads the list, which now
    // holds all three and belongs to invoice i1.
    test::awaitTask(returns().createNotCreatedDocRefs(std::string("i1")));
    const auto posted = backend.requestsTo("POST", returnPath);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(docRefViewModelsBodyOf(posted[0]).value("docNo").toString(), "R-2");
    EXPECT_EQ(docRefViewModelsBodyOf(posted[1]).value("docNo").toString(), "R-3");
    EXPECT_EQ(docRefViewModelsBodyOf(posted[0]).value("type").toInt(), 10);
    // The hour picked on the local clock, 10:00, is sent as 10:00 UTC without shifting it by the
    // zone's offset. Reading it back the same way gives the hour that was picked.
    EXPECT_EQ(docRefViewModelsBodyOf(posted[0]).value("issueDate").toString(),
              "2026-11-03T10:00:00.000Z");
    EXPECT_EQ(queryOf(posted[0]), QStringList({"companyId=c1", "invoiceId=i1"}));
    EXPECT_TRUE(returns().notCreatedDocRefCreateBuilderList().empty());
    EXPECT_EQ(returns().invoiceDocRefList().size(), 3u);
    EXPECT_EQ(returns().invoiceId(), "i1");

    backend.clearRequests();
    test::awaitTask(returns().createNotCreatedDocRefs(std::nullopt));
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(DocRefViewModelsTest, EditingAWaitingReturnReferenceReplacesThatVeryEntry)
{
    const QDateTime day(QDate(2026, 11, 3), QTime(9, 0));
    // Two entries have the same number and date, so a search by content would find the first. Only
    // the position can tell them apart, and the edit must reach the second.
    keepReturn("R-1", day);
    keepReturn("R-1", day);
    keepReturn("R-2", day);
    returns().editDocRef(1);
    EXPECT_TRUE(returns().isNotCreatedSelected());
    EXPECT_EQ(returns().formTexts().value("docNo"), "R-1");
    returns().setDocNo("R-9");
    test::awaitTask(returns().applyInvoiceDocRefForm());
    EXPECT_EQ(notCreatedNumbers(), QStringList({"R-1", "R-9", "R-2"})) << "the second, in place";
    EXPECT_FALSE(returns().isUpdateMode());
    EXPECT_FALSE(returns().docRefCreateBuilder().docNo()) << "the form starts clean";

    backend.clearRequests();
    returns().deleteDocRef(0);
    EXPECT_EQ(topDialog(), nullptr) << "nothing to confirm";
    // deleteDocRef() returns nothing to await, so the test waits until the removal is visible.
    // Three entries become two.
    ASSERT_TRUE(test::waitUntil([&] { return notCreatedNumbers().size() == 2; }));
    EXPECT_TRUE(backend.requests().empty()) << "nothing to the backend, no invoice to reload";
}

TEST_F(DocRefViewModelsTest, ApplyingAStoredReturnReferencePutsItAndARefusalKeepsTheSheetOpen)
{
    RequiredFields form(*returns().docRefFormModel(), {"doc_ref_no", "doc_ref_issue_date"});
    backend.onJson(
        "GET", returnPath,
        test::listJson(
            {R"({"id":"rr1","type":10,"docNo":"R-1","issueDate":"2026-11-03T10:00:00Z"})"}));
    // Loading also sets the invoice id on the view model. The update further down takes its
    // invoiceId from there.
    test::awaitTask(returns().getInvoiceDocRefList(std::string("i1")));
    returns().editDocRef(0);
    ASSERT_EQ(modals().count(), 1);
    EXPECT_TRUE(returns().isCreatedSelected());
    EXPECT_EQ(returns().formTexts().value("issueDate"), "03/11/2026 10:00")
        << "a stored date as it was typed";

    // The test's fields are still empty at this point, so the required check refuses the apply
    // although the stored reference itself is complete.
    returns().applyDocRefForm();
    EXPECT_EQ(message(), requiredFieldsError());
    EXPECT_EQ(modals().count(), 1);
    snackbars().closeAll();

    form.fillAll();
    returns().setDocNo("R-7");
    backend.onJson("PUT", returnPath, test::refusedJson, 400);
    backend.clearRequests();
    returns().applyDocRefForm();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 1) << "the sheet stays open";
    EXPECT_TRUE(returns().isCreatedSelected());
    EXPECT_EQ(returns().docRefCreateBuilder().docNo(), "R-7") << "what was typed stays";
    EXPECT_EQ(sent("GET", returnPath), 0u);
    snackbars().closeAll();

    backend.onJson("PUT", returnPath, test::idJson);
    backend.clearRequests();
    returns().applyDocRefForm();
    // The sheet closes only after the backend accepted the update, so its closing is the sign that
    // the PUT is done and can be looked at.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    const auto put = only("PUT", returnPath);
    EXPECT_EQ(queryOf(put), QStringList({"companyId=c1"}));
    EXPECT_EQ(docRefViewModelsBodyOf(put).value("type").toInt(), 10);
    EXPECT_EQ(docRefViewModelsBodyOf(put).value("id").toString(), "rr1");
    EXPECT_EQ(docRefViewModelsBodyOf(put).value("invoiceId").toString(), "i1");
    EXPECT_EQ(docRefViewModelsBodyOf(put).value("docNo").toString(), "R-7");
    EXPECT_EQ(docRefViewModelsBodyOf(put).value("issueDate").toString(), "2026-11-03T10:00:00.000Z")
        << "the stored date when none was picked";
    EXPECT_EQ(sent("GET", returnPath), 1u) << "the list is read again";
    EXPECT_FALSE(returns().isUpdateMode());

    backend.onJson("DELETE", "/api/app/invoice-doc-ref/*", test::okJson);
    backend.clearRequests();
    returns().deleteDocRef(0);
    EXPECT_EQ(topDialog(), nullptr) << "nothing to confirm";
    // The list is read again after the delete, so waiting for that GET makes sure that the DELETE
    // below has already been sent.
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", returnPath) == 1; }));
    EXPECT_EQ(only("DELETE", "/api/app/invoice-doc-ref/rr1").query.toString(), "companyId=c1");
}

TEST_F(DocRefViewModelsTest, ItemDeliveryOpensOnlyWithAReceiverAndStartsFromTheSavedDetail)
{
    backend.onJson(
        "GET", "/api/app/definitions/invoice-delivery-terms",
        R"({"data":[{"id":1,"code":"EXW","name":"Fabrikada Teslim"},{"id":2,"name":"Yolda"}]})");
    backend.onJson("GET", "/api/app/definitions/transport-mode-codes",
                   R"({"data":[{"id":3,"code":"3","name":"Karayolu"}]})");
    test::awaitTask(definitions().getInvoiceDeliveryTerms());
    test::awaitTask(definitions().getTransportModeCodes());
    // A term without a code keeps the separator, so the text starts with a blank and a dash.
    EXPECT_EQ(delivery().deliveryTermItems()[1].toMap().value("text"), " - Yolda");

    backend.clearRequests();
    test::awaitTask(delivery().openItemDeliveryFormTask(std::nullopt, std::string("it1")));
    EXPECT_TRUE(backend.requests().empty()) << "no receiver, nothing opens";
    EXPECT_EQ(modals().count(), 0);

    backend.onJson("GET", "/api/app/act-address",
                   test::listJson({test::addressJson("ad1", "Liman Cd. 1")}));
    backend.onJson("GET", deliveryPath + "/by-id",
                   test::dataJson(R"({"id":"dd1","invoiceItemId":"it1","deliveryAddressId":"ad1",)"
                                  R"("invoiceDeliveryTermId":1,"transportModeCodeId":3,)"
                                  R"("actualPackageQuantity":2,"insuranceValueAmount":99})"));
    // With a line id the saved detail is read as well as the receiver's addresses, and the sheet
    // opens once both are there. The ids in the detail are turned into texts with the definitions
    // loaded above: term 1 and transport mode 3 give the two lines of the summary.
    test::awaitTask(delivery().openItemDeliveryFormTask(std::string("a1"), std::string("it1")));
    EXPECT_EQ(queryOf(only("GET", deliveryPath + "/by-id")),
              QStringList({"companyId=c1", "invoiceItemId=it1"}));
    EXPECT_EQ(queryOf(only("GET", "/api/app/act-address")), QStringList({"actId=a1"}));
    EXPECT_EQ(modals().count(), 1);
    EXPECT_TRUE(delivery().isUpdateMode());
    EXPECT_EQ(delivery().selectedInvoiceItemDeliveryDetailString(), "Fabrikada Teslim\nKarayolu");
    EXPECT_EQ(delivery().shipToAddressText(), "Liman Cd. 1");
    EXPECT_EQ(delivery().deliveryTermText(), "EXW - Fabrikada Teslim");
    EXPECT_FALSE(delivery().deliveryDetailBuilder().insuranceValueAmount()) << "never copied";

    // A new line: the sheet starts empty, "add" hands the detail to the line.
    delivery().closeDeliveryForm();
    // No line id means a line that is not stored yet: nothing is read for it, update mode is off,
    // and the address of the detail shown before must not leak into the new sheet.
    test::awaitTask(delivery().openItemDeliveryFormTask(std::string("a1"), std::nullopt));
    EXPECT_FALSE(delivery().isUpdateMode());
    EXPECT_FALSE(delivery().deliveryDetailBuilder().deliveryAddressId());
    RequiredFields form(*delivery().deliveryFormModel(),
                        {"delivery_term", "transport_mode", "ship_to_address",
                         "actual_packaging_type_code", "actual_package_quantity"});
    test::awaitTask(delivery().submitDeliveryFormTask());
    EXPECT_EQ(message(), requiredFieldsError());
    EXPECT_EQ(modals().count(), 1);
    snackbars().closeAll();
    form.fillAll();
    delivery().setDeliveryTermId(2);
    delivery().setTransportModeId(3);
    delivery().setShipToAddressId("ad1");
    // A dot groups the thousands and a comma starts the decimals, so this reads as 1250.5.
    delivery().setPackageQuantityText("1.250,5");
    delivery().setGrossWeightText("");
    test::awaitTask(delivery().submitDeliveryFormTask());
    EXPECT_EQ(modals().count(), 0);
    // For a line that is not stored the detail is not sent on its own. It travels in the line's
    // builder and is saved with the line.
    const auto line = items().invoiceItemBuilder().build();
    ASSERT_TRUE(line.invoiceItemDeliveryDetail());
    EXPECT_EQ(line.invoiceItemDeliveryDetail()->actualPackageQuantity(), 1250.5);
    EXPECT_EQ(line.invoiceItemDeliveryDetail()->grossWeightMeasure(), 0.0) << "empty is 0";
    EXPECT_EQ(line.invoiceItemDeliveryDetail()->deliveryAddressId(), "ad1");
}

TEST_F(DocRefViewModelsTest, ItemDeliveryLoadFailuresShowAndOpenNothing)
{
    shortenTimeOuts();
    // Here the address read breaks off in the middle of its body. No line id is given, so the
    // addresses alone are enough to keep the sheet from opening.
    backend.on("GET", "/api/app/act-address", FakeBackend::faulty(FakeBackend::Fault::DropMidBody));
    backend.onJson("GET", deliveryPath + "/by-id", test::dataJson("null"));
    EXPECT_TRUE(failureOf(delivery().openItemDeliveryFormTask(std::string("a1"), std::nullopt)));
    EXPECT_FALSE(message().isEmpty());
    EXPECT_EQ(modals().count(), 0);

    // The addresses now load well, which leaves the detail as the only cause of the failure: its
    // id is a number where a string is expected.
    backend.onJson("GET", "/api/app/act-address", test::listJson({}));
    backend.onJson("GET", deliveryPath + "/by-id", R"({"data":{"id":5}})");
    EXPECT_TRUE(
        failureOf(delivery().openItemDeliveryFormTask(std::string("a1"), std::string("it1"))))
        << "an answer that does not read fails";
    EXPECT_EQ(modals().count(), 0);
}

TEST_F(DocRefViewModelsTest, ASavedDetailOfAStoredLineIsPutAndItsSummaryWritten)
{
    backend.onJson("GET", "/api/app/definitions/invoice-delivery-terms",
                   R"({"data":[{"id":1,"code":"EXW","name":"Fabrikada Teslim"}]})");
    backend.onJson("GET", "/api/app/definitions/transport-mode-codes",
                   R"({"data":[{"id":3,"name":"Karayolu"},{"id":4,"name":"Denizyolu"}]})");
    test::awaitTask(definitions().getInvoiceDeliveryTerms());
    test::awaitTask(definitions().getTransportModeCodes());
    backend.onJson("GET", "/api/app/act-address", test::listJson({}));
    backend.onJson("GET", deliveryPath + "/by-id",
                   test::dataJson(R"({"id":"dd1","invoiceItemId":"it1","deliveryAddressId":"ad1",)"
                                  R"("invoiceDeliveryTermId":1,"transportModeCodeId":3,)"
                                  R"("actualPackageQuantity":2,"handlingCode":"H1"})"));
    // Puts the stored line it1 under edit. Its id matches the detail's line, so saving goes to the
    // backend and the summary has a line to be written to.
    editedLine().setStoredLine(api::InvoiceItemDtoBuilder().setId(std::string("it1")).build());
    test::FormFields itemForm(*editedLine().fields(), {"invoice_item_delivery_form_title"});
    // The bound field is refreshed from the line's deliveryText when formChanged is signalled. The
    // last check therefore also covers that saving signals the change.
    itemForm.bind("invoice_item_delivery_form_title", editedLine(),
                  &OutgoingInvoiceLine::formChanged, "deliveryText");
    test::awaitTask(delivery().openItemDeliveryFormTask(std::string("a1"), std::string("it1")));
    ASSERT_EQ(modals().count(), 1);
    RequiredFields form(*delivery().deliveryFormModel(), {"transport_mode"});
    form.fillAll();
    delivery().setTransportModeId(4);

    // Only the transport mode was changed, from 3 to 4. The refusal must leave the sheet open with
    // that choice, because the next submit sends it without setting it again.
    backend.onJson("PUT", deliveryPath, test::refusedJson, 400);
    EXPECT_EQ(failureOf(delivery().submitDeliveryFormTask()), "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 1) << "a refused put keeps the sheet";
    snackbars().closeAll();

    backend.onJson("PUT", deliveryPath, test::idJson);
    backend.clearRequests();
    test::awaitTask(delivery().submitDeliveryFormTask());
    EXPECT_EQ(modals().count(), 0);
    const QJsonObject body = docRefViewModelsBodyOf(only("PUT", deliveryPath));
    EXPECT_EQ(body.value("id").toString(), "dd1");
    EXPECT_EQ(body.value("invoiceItemId").toString(), "it1");
    EXPECT_EQ(body.value("companyId").toString(), "c1");
    EXPECT_EQ(body.value("transportModeCodeId").toInt(), 4);
    // The handling code was never touched in the sheet and still has to be in the body. The PUT
    // sends the whole detail, so a value not carried over from the loaded one would be missing
    // from it.
    EXPECT_EQ(body.value("handlingCode").toString(), "H1");
    EXPECT_FALSE(body.contains("insuranceValueAmount"));
    // The summary follows the saved choice: the term is unchanged and mode 4 replaces Karayolu
    // with Denizyolu.
    EXPECT_EQ(itemForm.value("invoice_item_delivery_form_title").toString(),
              "Fabrikada Teslim\nDenizyolu");
}

// A 200 answer whose envelope says the backend did not save the reference is a failure: it is
// shown, passed on, and what was typed stays for the next save.
TEST_F(DocRefViewModelsTest, AReferenceWriteRefusedInItsEnvelopeIsShownAndLosesNothing)
{
    // The answer carries a usable id next to success:false. A write that looked only for an id, or
    // only at the HTTP status, would take it for stored.
    const QByteArray refusedIn200
        = R"({"status":{"success":false,"message":"Referans kaydedilmedi"},"data":{"id":"new-1"}})";
    backend.onJson("GET", "/api/app/act-address", test::listJson({}));
    backend.onJson("GET", deliveryPath + "/by-id",
                   test::dataJson(R"({"id":"dd1","invoiceItemId":"it1",)"
                                  R"("invoiceDeliveryTermId":1,"transportModeCodeId":3})"));
    backend.onJson("GET", returnPath, test::listJson({R"({"id":"rr1","type":10,"docNo":"R-1"})"}));
    // prepare brings the view model to the point just before saving, write starts the save, and
    // kept tells whether the typed content and the state before the save are still there.
    struct Case
    {
        const char *name;
        const char *method;
        QString path;
        std::function<void()> prepare;
        std::function<QCoro::Task<>()> write;
        std::function<bool()> kept;
    };
    const Case cases[] = {
        {"waiting return reference", "POST", returnPath,
         [this] { keepReturn("R-2", QDateTime(QDate(2026, 11, 3), QTime(10, 0))); },
         [this] { return returns().createNotCreatedDocRefs(std::string("i1")); },
         [this] { return notCreatedNumbers() == QStringList({"R-2"}); }},
        {"stored return reference", "PUT", returnPath,
         [this] {
             test::awaitTask(returns().getInvoiceDocRefList(std::string("i1")));
             returns().editDocRef(0);
             returns().setDocNo("R-7");
         },
         [this] { return returns().applyInvoiceDocRefForm(); },
         [this] {
             // The open sheet, the selection and the typed number are checked together, since
             // losing any one of them would stop the user from simply saving again.
             return modals().count() == 1 && returns().isCreatedSelected()
                 && returns().docRefCreateBuilder().docNo() == "R-7";
         }},
        {"charge reference", "POST", chargeRefPath,
         [this] { charge().form()->setVehicleIdentificationNumber("VIN-1"); },
         [this] { return charge().submit(std::string("i1")); },
         [this] {
             return !charge().isUpdateMode()
                 && charge().chargeDocRefBuilder().vehicleIdentificationNumber() == "VIN-1";
         }},
        {"SGK reference", "POST", sgkRefPath, [this] { sgk().form()->setDocNo("D-1"); },
         [this] { return sgk().submit(std::string("i1")); },
         [this] { return !sgk().isUpdateMode() && sgk().sgkDocRefBuilder().docNo() == "D-1"; }},
        {"line delivery detail", "PUT", deliveryPath,
         [this] {
             // Without a stored line the submit would hand the detail to the line's builder and
             // send no request, so there would be nothing to refuse.
             editedLine().setStoredLine(
                 api::InvoiceItemDtoBuilder().setId(std::string("it1")).build());
             test::awaitTask(
                 delivery().openItemDeliveryFormTask(std::string("a1"), std::string("it1")));
         },
         [this] { return delivery().submitDeliveryFormTask(); },
         [this] { return modals().count() == 1 && delivery().isUpdateMode(); }},
    };
    for (const auto &c : cases) {
        // The case before may have left its sheet and its message open, as a refused write is
        // meant to do. Both are closed so that the sheet count and the message belong to this
        // case.
        modals().closeAll();
        snackbars().closeAll();
        c.prepare();
        backend.onJson(c.method, c.path, refusedIn200);
        EXPECT_EQ(failureOf(c.write()), "Referans kaydedilmedi") << c.name;
        EXPECT_EQ(message(), "Referans kaydedilmedi") << c.name;
        EXPECT_TRUE(c.kept()) << c.name;
    }
}

TEST(InvoiceRefDates, APickedMomentStaysBetweenNewYearTwoYearsBackAndNow)
{
    const QDateTime now(QDate(2026, 12, 17), QTime(15, 40), Qt::LocalTime);
    // The lower limit is midnight on 1 January two calendar years back, not two years to the day:
    // for December 2026 it is the start of 2024.
    EXPECT_EQ(earliestRefDate(now), QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(pickedRefDate(now.addSecs(3600), now), pickedRefDate(now, now)) << "no future";
    // One hour before the lower limit is moved up to the limit itself. A moment outside the range
    // is thus corrected and never refused.
    EXPECT_EQ(pickedRefDate(QDateTime(QDate(2023, 12, 31), QTime(23, 0), Qt::LocalTime), now),
              api::DateTime::utc(2024, 1, 1));
    // The local wall clock, marked UTC, reads back as picked.
    const api::DateTime kept
        = pickedRefDate(QDateTime(QDate(2025, 6, 2), QTime(10, 5), Qt::LocalTime), now);
    EXPECT_EQ(kept, api::DateTime::utc(2025, 6, 2, 10, 5));
    EXPECT_EQ(refDateText(kept), "02/06/2025 10:05");
    // The way back takes the stored UTC fields as local time, so 10:05 remains 10:05 whatever the
    // zone. A normal conversion from UTC would shift it.
    EXPECT_EQ(refDateValue(kept, now), QDateTime(QDate(2025, 6, 2), QTime(10, 5), Qt::LocalTime));
    EXPECT_EQ(refDateText(std::nullopt), "");
}

TEST_F(DocRefViewModelsTest, AReturnPostThatTimesOutOrAnswersGarbageKeepsTheReferenceWaiting)
{
    shortenTimeOuts();
    keepReturn("R-1", QDateTime(QDate(2026, 11, 3), QTime(10, 0)));
    // One fault never answers and the other answers something unreadable. In both cases it is
    // unknown to the client whether the reference was stored, and the entry stays in the waiting
    // list. The second round posts the same entry again.
    for (const auto fault : {FakeBackend::Fault::Hang, FakeBackend::Fault::Garbage}) {
        backend.on("POST", returnPath, FakeBackend::faulty(fault));
        EXPECT_TRUE(failureOf(returns().createNotCreatedDocRefs(std::string("i1"))));
        EXPECT_FALSE(message().isEmpty());
        snackbars().closeAll();
        EXPECT_EQ(notCreatedNumbers(), QStringList({"R-1"})) << "nothing typed is lost";
    }
}

} // namespace

// A stored return reference's update and delete stay done when the list's read after them
// fails: one request although asked twice, the sheet closed, the read's own error shown.
TEST_F(DocRefViewModelsTest, AReturnReferenceWriteStaysDoneWhenTheListReadAfterItFails)
{
    RequiredFields form(*returns().docRefFormModel(), {"doc_ref_no", "doc_ref_issue_date"});
    backend.onJson(
        "GET", returnPath,
        test::listJson(
            {R"({"id":"rr1","type":10,"docNo":"R-1","issueDate":"2026-11-03T10:00:00Z"})"}));
    backend.onJson("PUT", returnPath, test::idJson);
    backend.onJson("DELETE", "/api/app/invoice-doc-ref/*", test::okJson);
    // This first read has to succeed and therefore comes before failAnswer() below. It supplies
    // the reference rr1 that is then updated and deleted.
    test::awaitTask(returns().getInvoiceDocRefList(std::string("i1")));
    recordShownMessages();
    backend.failAnswer("GET", returnPath, 1, FakeBackend::refused("Belgeler okunamadı"), true);

    returns().editDocRef(0);
    form.fillAll();
    backend.clearRequests();
    returns().applyDocRefForm();
    // Called again before the first update could be answered, like a double tap. The repeated call
    // must not lead to another PUT.
    returns().applyDocRefForm();
    ASSERT_TRUE(test::waitUntil([&] { return shown.contains("Belgeler okunamadı"); }));
    // The message alone does not prove that all work is over. Waiting until things have settled
    // gives a second PUT the chance to appear before the requests are counted.
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(sent("PUT", returnPath), 1u);
    EXPECT_EQ(modals().count(), 0) << "the sheet goes with the stored update";

    messages().reset();
    // The delete ends with the same error text as the update. Without emptying the record, the
    // next wait would be met at once by the old message.
    shown.clear();
    backend.clearRequests();
    returns().deleteDocRef(0);
    returns().deleteDocRef(0);
    ASSERT_TRUE(test::waitUntil([&] { return shown.contains("Belgeler okunamadı"); }));
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(sent("DELETE", "/api/app/invoice-doc-ref/rr1"), 1u);
    // The read after the delete fails and cannot bring a new list, so the view model has to take
    // the entry out itself. Otherwise a reference the backend no longer has would still be offered
    // for editing.
    EXPECT_TRUE(returns().invoiceDocRefList().empty()) << "the deleted reference leaves the list";
    EXPECT_TRUE(returns().docRefRows().isEmpty());
}
