/*
 * Follows a StockForm from a builder to the screen and back: load() fills it, setters edit it,
 * validate() checks it and writeTo() puts it into a builder again. The tests watch the change
 * signals and the dirty flag along the way, which edits raise and a load clears. Number and choice
 * fields are QVariants, where an invalid one means no value. The last test reaches the same fields
 * through a QML binding.
 */
#include "api/records/stock/DefaultStockPriceCreateDto.h"
#include "forms/stock/StockForm.h"
#include "shell/LanguageStore.h"
#include "tests/support/AppStateScope.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace brantel;
using forms::StockForm;

namespace {

// Leaves the description, brand name and ÖTV percent unset, and the tests rely on these as absent
// fields. The company and the unit price serve as data the form must carry through unchanged.
api::StockCreateDtoBuilder filledStock()
{
    api::StockCreateDtoBuilder builder;
    builder.setName("Zeytinyağı")
        .setCode("ZY-1")
        .setCompanyId("c-1")
        .setType(api::StockTypes::Goods)
        .setVatPercent(20.0)
        .setStockTrackingEnabled(true)
        .setMeasureUnitId("u-1");
    builder.price().setUnitPrice(189.9);
    return builder;
}

} // namespace

TEST(RecordForm, ALoadFillsEveryFieldNotifiesWhatChangedAndLeavesTheFormClean)
{
    StockForm form;
    QSignalSpy names(&form, &StockForm::nameChanged);
    QSignalSpy descriptions(&form, &StockForm::descriptionChanged);
    // This edit makes the form dirty and fills a field the record lacks, so the load has both to
    // undo.
    form.setBrandName("Ege");
    ASSERT_TRUE(form.dirty());
    auto builder = filledStock();
    form.load(builder);
    EXPECT_EQ(form.name(), "Zeytinyağı");
    EXPECT_EQ(form.code(), "ZY-1");
    EXPECT_EQ(form.brandName(), "") << "a field the record lacks is emptied";
    // The type is held as the enum's integer, 10 for Goods, and a missing percentage is an invalid
    // QVariant, not 0.
    EXPECT_EQ(form.type(), QVariant(qint64(10)));
    EXPECT_EQ(form.vatPercent(), QVariant(20.0));
    EXPECT_EQ(form.otvPercent(), QVariant());
    EXPECT_TRUE(form.stockTrackingEnabled());
    EXPECT_FALSE(form.stockQuantityControlEnabled());
    EXPECT_FALSE(form.dirty());
    EXPECT_EQ(names.count(), 1);
    EXPECT_EQ(descriptions.count(), 0) << "absent before and after";

    form.load(builder);
    EXPECT_EQ(names.count(), 1) << "the same record again changes nothing";
}

TEST(RecordForm, AnEditNotifiesOnceAndMarksTheFormDirty)
{
    StockForm form;
    auto builder = filledStock();
    form.load(builder);
    // The spies are created after the load, so they count only the edits. Setting the same name
    // twice is one edit, and the dirty flag signals only when it turns, not for the second field.
    QSignalSpy names(&form, &StockForm::nameChanged);
    QSignalSpy dirty(&form, &StockForm::dirtyChanged);
    QSignalSpy edits(&form, &StockForm::fieldEdited);
    form.setName("Zeytin");
    form.setName("Zeytin");
    EXPECT_EQ(names.count(), 1);
    EXPECT_EQ(dirty.count(), 1);
    EXPECT_TRUE(form.dirty());
    form.setDescription("Sızma");
    EXPECT_EQ(edits.count(), 2) << "every edit, not only the first, is told";
    EXPECT_EQ(dirty.count(), 1);
    form.load(builder);
    EXPECT_EQ(edits.count(), 2) << "a load is no edit";
}

TEST(RecordForm, WritingPutsTheFormsFieldsIntoTheBuilderAndKeepsTheOthers)
{
    StockForm form;
    auto builder = filledStock();
    form.load(builder);
    form.setName("Zeytin");
    form.setDescription("");
    form.setVatPercent(QVariant());
    form.setType(qint64(20));
    // writeTo() fills the builder that was loaded, which is how the company and the price survive.
    // An absent text reads as "" in the form, yet only the description, which was set to "", is
    // written as empty text; the brand name stays absent.
    form.writeTo(builder);
    const api::StockCreateDto stock = builder.build();
    EXPECT_EQ(stock.name(), "Zeytin");
    EXPECT_EQ(stock.description(), "") << "an emptied box is the empty text";
    EXPECT_EQ(stock.brandName(), std::nullopt) << "an untouched absent field stays absent";
    EXPECT_EQ(stock.vatPercent(), std::nullopt);
    EXPECT_EQ(stock.type(), api::StockTypes::Services);
    EXPECT_EQ(stock.companyId(), "c-1") << "a field outside the form";
    ASSERT_TRUE(stock.price());
    EXPECT_EQ(stock.price()->unitPrice(), 189.9);
}

TEST(RecordForm, NumbersAndChoicesTakeOnlyWhatTheyCanHold)
{
    // One value goes to both fields, and an invalid QVariant is expected where a field refuses it.
    // The number field takes 10.5 as it is, while the choice takes only a whole number its enum
    // has: 10 is kept, but 11 and 10.5 are refused, with no rounding.
    struct Case
    {
        const char *name;
        QVariant given;
        QVariant vat;
        QVariant type;
    };
    const Case cases[] = {
        {"a number", QVariant(18.5), QVariant(18.5), QVariant()},
        {"a number as text", QVariant("8"), QVariant(8.0), QVariant()},
        {"a member's integer", QVariant(qint64(10)), QVariant(10.0), QVariant(qint64(10))},
        {"an integer the enum lacks", QVariant(11), QVariant(11.0), QVariant()},
        {"no whole number", QVariant(10.5), QVariant(10.5), QVariant()},
        {"text", QVariant("yirmi"), QVariant(), QVariant()},
        {"blank text", QVariant("  "), QVariant(), QVariant()},
        {"not a number", QVariant(qQNaN()), QVariant(), QVariant()},
        {"nothing", QVariant(), QVariant(), QVariant()},
    };
    for (const Case &c : cases) {
        // A new form for each case means that a refused value shows as empty and not as what an
        // earlier case left behind.
        StockForm form;
        form.setVatPercent(c.given);
        form.setType(c.given);
        EXPECT_EQ(form.vatPercent(), c.vat) << c.name;
        EXPECT_EQ(form.type(), c.type) << c.name;
    }
}

TEST(RecordForm, ValidationNamesTheFieldsThatFailTheirRules)
{
    test::AppStateScope app;
    // Only this test validates, and only this one sets up the app state and a LanguageStore,
    // before the form is made.
    app.locator().registerSingleton(std::make_unique<LanguageStore>());
    StockForm form;
    QSignalSpy errors(&form, &StockForm::errorsChanged);
    EXPECT_FALSE(form.validate());
    // The names are compared in alphabetical order, the order in which a QMap lists its keys.
    EXPECT_EQ(form.errors().keys(), (QStringList {"measureUnitId", "name"}));
    EXPECT_TRUE(form.rule("name").isValid()) << "the page's field takes the same rule";
    EXPECT_FALSE(form.rule("code").isValid()) << "a field without rules";

    form.setName("Zeytin");
    form.setMeasureUnitId("u-1");
    EXPECT_TRUE(form.validate());
    EXPECT_TRUE(form.errors().isEmpty());
    // From the empty form through the failure, two edits and the success, the errors change twice:
    // once when they appear and once when they go.
    EXPECT_EQ(errors.count(), 2);

    form.setStatus(RecordForm::Status::Failed, "Sunucuya ulaşılamadı");
    EXPECT_EQ(form.failureText(), "Sunucuya ulaşılamadı");
    form.setStatus(RecordForm::Status::Saving, "ignored");
    EXPECT_EQ(form.failureText(), "") << "a failure text only while failed";
}

TEST(RecordForm, APageBindsToAFieldBothWays)
{
    StockForm form;
    // The form is declared before the engine and the page after it, so the page is destroyed first
    // and the form last, and no binding outlives what it reads.
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("form", &form);
    QQmlComponent component(&engine);
    component.setData("import QtQml\n"
                      "QtObject {\n"
                      " property string shown: form.name\n"
                      " function type(text) { form.name = text }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> page(component.create());
    ASSERT_TRUE(page) << component.errorString().toStdString();
    auto builder = filledStock();
    form.load(builder);
    EXPECT_EQ(page->property("shown").toString(), "Zeytinyağı");
    // The function writes through the property, so it counts as an edit. It assigns form.name and
    // not shown, which keeps the binding of shown alive to follow the new name.
    QMetaObject::invokeMethod(page.get(), "type", Q_ARG(QVariant, "Zeytin"));
    EXPECT_EQ(form.name(), "Zeytin");
    EXPECT_EQ(page->property("shown").toString(), "Zeytin");
    EXPECT_TRUE(form.dirty());
}
