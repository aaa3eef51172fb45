#include "tests/ui_kit/KitQmlFixture.h"
#include "ui_kit/forms/FormField.h"
#include "ui_kit/forms/FormHelper.h"

using namespace brantel;
using namespace std::chrono_literals;

namespace {

class FormsTest : public test::KitQmlFixture
{
protected:
    // A form of three fields: a required name, a tax number and an e-mail address.
    void loadForm()
    {
        load(QStringLiteral(
            "property alias helper: helper\n"
            "property var changes: []\n"
            "FormHelper { id: helper; name: \"act\" }\n"
            "AppForm { id: form; helper: helper; width: 400\n"
            " AppTextField { objectName: \"nameField\"; width: 400; labelKey: \"name\";"
            "  initialValue: \"Ada\"; validator: Rules.required(\"name_required\");"
            "  onChanged: value => root.changes = root.changes.concat([value]) }\n"
            " AppTextField { objectName: \"taxField\"; width: 400; labelKey: \"vkntckn\";"
            "  kind: \"taxNumber\"; validator: Rules.taxNumber() }\n"
            " AppTextField { objectName: \"mailField\"; width: 400; labelKey: \"email\";"
            "  kind: \"email\" }\n"
            " AppTextField { width: 400; labelKey: \"phone\"; kind: \"phone\" }\n"
            " AppTextField { width: 400; labelKey: \"mobile\"; kind: \"phone\" }\n"
            "}\n"));
        helper = qvariant_cast<FormHelper *>(rootProperty("helper"));
        ASSERT_NE(helper, nullptr);
    }
    QString boxText(const QString &field)
    {
        return find(field + "_input")->property("text").toString();
    }
    QString errorText(const QString &field)
    {
        QQuickItem *error = find(field + "_error", 300ms);
        return error ? error->property("text").toString() : QString();
    }
    void typeInto(const QString &field, const QString &text)
    {
        QQuickItem *input = find(field + "_input");
        ASSERT_NE(input, nullptr);
        input->forceActiveFocus();
        typeText(text);
        QCoreApplication::processEvents();
    }

    FormHelper *helper = nullptr;
};

} // namespace

TEST_F(FormsTest, ValidationShowsMessagesOnlyWhenTheFormIsValidated)
{
    loadForm();
    ASSERT_TRUE(helper->isMounted());
    typeInto("vkntckn", "123");
    EXPECT_TRUE(errorText("vkntckn").isEmpty()) << "no validation while typing";
    EXPECT_FALSE(helper->isValid());
    EXPECT_TRUE(errorText("vkntckn").isEmpty()) << "the silent check shows nothing";
    EXPECT_FALSE(helper->validate());
    EXPECT_FALSE(errorText("vkntckn").isEmpty());
    EXPECT_TRUE(errorText("name").isEmpty()) << "the name field holds its initial value";
}

TEST_F(FormsTest, TypingPassesThroughTheFieldsFormatter)
{
    loadForm();
    struct Case
    {
        const char *field;
        const char *typed;
        const char *shown;
    };
    const Case cases[] = {
        {"vkntckn", "12a3456789012", "12345678901"},
        {"email", "Ali.Şen@X.com", "ali.sen@x.com"},
        {"phone", "5a3b-2", "0532"}, // digits only, then the leading zero
        {"mobile", "+90 (532) 123 45 67", "09053212345"},
    };
    for (const Case &c : cases) {
        typeInto(c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(boxText(c.field), QString::fromUtf8(c.shown)) << c.field;
        EXPECT_EQ(helper->field(c.field)->text(), QString::fromUtf8(c.shown)) << c.field;
    }
}

// A counter shows only under a field with a maximum length: an IBAN, not a tax number.
TEST_F(FormsTest, OnlyAFieldWithAMaximumLengthShowsACounter)
{
    load(QStringLiteral("FormHelper { id: helper }\n"
                        "AppForm { helper: helper; width: 400\n"
                        " AppTextField { width: 400; labelKey: \"vkntckn\"; kind: \"taxNumber\" }\n"
                        " AppTextField { width: 400; labelKey: \"iban\"; kind: \"iban\" }\n"
                        " AppTextField { width: 400; labelKey: \"code\"; maxLength: 6 }\n"
                        "}\n"));
    typeInto("vkntckn", "123456789012");
    EXPECT_EQ(boxText("vkntckn"), "12345678901") << "the formatter still stops at eleven digits";
    EXPECT_FALSE(isShown("vkntckn_counter"));
    ASSERT_NE(find("iban_counter"), nullptr);
    EXPECT_EQ(find("iban_counter")->property("text").toString(), "0/34");
    ASSERT_NE(find("code_counter"), nullptr);
    EXPECT_EQ(find("code_counter")->property("text").toString(), "0/6");
}

// A note starts two lines high, grows to four and then scrolls inside, keeping the line typed
// in view; the general field wraps a long text and grows, a password stays on one line.
TEST_F(FormsTest, ANoteKeepsBetweenTwoAndFourLinesAndTheGeneralFieldWraps)
{
    load(QStringLiteral("FormHelper { id: helper }\n"
                        "AppForm { helper: helper; width: 400\n"
                        " AppTextField { objectName: \"note\"; width: 400; labelKey: \"note\";"
                        "  kind: \"multiline\" }\n"
                        " AppTextField { objectName: \"title\"; width: 400; labelKey: \"title\" }\n"
                        " AppTextField { objectName: \"secret\"; width: 400; labelKey: \"secret\";"
                        "  kind: \"password\" }\n"
                        "}\n"));
    QQuickItem *editor = find("note_editor");
    ASSERT_NE(editor, nullptr);
    // The field's label, box and message: only the box changes here. The text is laid out
    // before the next frame, which a busy machine draws later.
    const auto boxHeight = [&](const char *field) {
        EXPECT_TRUE(driver.waitUntilStill()) << field;
        return find(QString::fromUtf8(field))->height();
    };
    QList<qreal> heights {boxHeight("note")};
    tap("note_editor");
    for (int line = 1; line <= 7; ++line) {
        typeText(QStringLiteral("line %1").arg(line));
        heights.append(boxHeight("note"));
        driver.pressKey(Qt::Key_Return);
    }
    typeText(QStringLiteral("line 8"));
    heights.append(boxHeight("note"));
    // heights[n] is the box with n lines (an empty box shows one).
    EXPECT_EQ(heights[1], heights[0]);
    EXPECT_EQ(heights[2], heights[0]) << "two lines high from the start";
    EXPECT_GT(heights[3], heights[2]);
    EXPECT_GT(heights[4], heights[3]);
    EXPECT_EQ(heights[8], heights[4]) << "no higher than four lines";
    QQuickItem *scroller = find("note_scroller");
    EXPECT_TRUE(scroller && scroller->property("contentY").toReal() > 0)
        << "scrolled to the line typed";

    const qreal oneLine = boxHeight("title");
    const qreal password = boxHeight("secret");
    tap("title_input");
    typeText(QStringLiteral("Deniz Gıda Sanayi ve Ticaret Limited Şirketi Kadıköy Şubesi"));
    EXPECT_GT(boxHeight("title"), oneLine) << "a long title wraps and the box grows";
    tap("secret_input");
    typeText(QStringLiteral("a long secret that never wraps onto a second line at all"));
    EXPECT_EQ(boxHeight("secret"), password);
}

TEST_F(FormsTest, SetFieldValueActsAsTypedAndUnknownNamesAreIgnored)
{
    loadForm();
    helper->setFieldValue("name", "Grace");
    EXPECT_EQ(boxText("name"), "Grace");
    EXPECT_EQ(rootProperty("changes").toStringList(), QStringList {"Grace"});
    helper->setFieldValue("no_such_field", "x");
    EXPECT_EQ(rootProperty("changes").toStringList(), QStringList {"Grace"});
    helper->setCountry("TR");
    EXPECT_EQ(rootProperty("changes").toStringList(), QStringList {"Grace"})
        << "no country field, nothing happens";
}

TEST_F(FormsTest, ClearFieldsEmptiesThenResetsToTheInitialValues)
{
    loadForm();
    typeInto("vkntckn", "1234567890");
    helper->setFieldValue("name", "Grace");
    helper->validate();
    helper->clearFields();
    EXPECT_EQ(boxText("name"), "Ada") << "reset to the field's own initial value";
    EXPECT_EQ(boxText("vkntckn"), "");
    EXPECT_TRUE(errorText("vkntckn").isEmpty()) << "a reset clears the messages";
    EXPECT_TRUE(rootProperty("changes").toList().last().isNull())
        << "clearing reports nothing to onChanged first";
    test::spinFor(300ms);
    EXPECT_EQ(boxText("name"), "Ada");
}

TEST_F(FormsTest, SaveKeepsACopyOfTheValues)
{
    loadForm();
    typeInto("email", "a@b.co");
    helper->save();
    typeInto("email", "m");
    EXPECT_EQ(helper->savedValues().value("email").toString(), "a@b.co");
    EXPECT_EQ(helper->savedValues().value("name").toString(), "Ada");
}

TEST(FormHelperTest, FormOffScreenCountsAsValidAndIgnoresEverything)
{
    FormHelper helper("address");
    FormField field;
    field.setName("city");
    field.setValidator(requiredValidator());
    field.attach(&helper);
    EXPECT_TRUE(helper.validate());
    EXPECT_TRUE(helper.isValid());
    helper.setFieldValue("city", "Ankara");
    EXPECT_TRUE(field.value().isNull());
    helper.mount();
    EXPECT_FALSE(helper.isValid());
    helper.setFieldValue("city", "Ankara");
    EXPECT_TRUE(helper.validate());
}

TEST_F(FormsTest, AFormCheckedWhileEditingShowsOnlyWhatTheUserTouchedUntilASubmit)
{
    load(QStringLiteral(
        "property alias helper: helper\n"
        "FormHelper { id: helper; name: \"pw\"; checksWhileEditing: true }\n"
        "AppForm { helper: helper; width: 400\n"
        " AppTextField { width: 400; labelKey: \"password\"; validator: Rules.password() }\n"
        " AppTextField { width: 400; labelKey: \"code\"; validator: Rules.required(\"need\") }\n"
        " AppTextField { width: 400; labelKey: \"note\"; validator: Rules.required(\"say\") }\n"
        "}\n"));
    helper = qvariant_cast<FormHelper *>(rootProperty("helper"));
    ASSERT_NE(helper, nullptr);
    const auto shown = [&](const char *field) {
        QQuickItem *error = test::PageDriver::findAnyIn(rootItem(), QString(field) + "_error");
        return error && error->isVisible() ? error->property("text").toString() : QString();
    };
    const auto errors = [&] {
        return QStringList {shown("password"), shown("code"), shown("note")};
    };
    EXPECT_EQ(errors(), (QStringList {{}, {}, {}})) << "a new form is not red";

    typeInto("password", "abc");
    EXPECT_EQ(errors(), (QStringList {"min_password_length", {}, {}}))
        << "only the edited field shows its message";
    ASSERT_TRUE(driver.retypeInto(rootItem(), "password_input", {}));
    EXPECT_EQ(errors(), (QStringList {"valid_passworrd_message", {}, {}})) << "typed, then cleared";
    typeInto("password", "secret1");
    EXPECT_EQ(errors(), (QStringList {{}, {}, {}}));

    EXPECT_FALSE(helper->validate());
    EXPECT_EQ(errors(), (QStringList {{}, "need", "say"})) << "a submit shows them all";
    helper->setFieldValue("code", "42");
    EXPECT_EQ(errors(), (QStringList {{}, {}, "say"})) << "and keeps checking them";

    helper->clearFields();
    test::spinFor(300ms);
    helper->setFieldValue("code", "");
    EXPECT_EQ(errors(), (QStringList {{}, {}, {}})) << "a cleared form starts untouched again";
}

TEST_F(FormsTest, AFieldFollowsItsBoundValueButKeepsWhatTheUserTypes)
{
    // The page writes the field's edits back trimmed, as a form's setter may normalise them.
    load(QStringLiteral(
        "property alias helper: helper\n"
        "property alias record: record\n"
        "property var changes: []\n"
        "QtObject { id: record; property string name: \"Ada\"; property var city: null }\n"
        "FormHelper { id: helper; name: \"bound\" }\n"
        "AppForm { helper: helper; width: 400\n"
        " AppTextField { width: 400; labelKey: \"name\"; initialValue: record.name;"
        "  validator: Rules.required(\"name_required\");"
        "  onChanged: value => { root.changes = root.changes.concat([value]);"
        "   record.name = (value ?? \"\").trim() } }\n"
        " AppTextField { width: 400; labelKey: \"note\"; kind: \"multiline\";"
        "  initialValue: record.name }\n"
        " DropdownField { width: 400; labelKey: \"city\"; itemText: item => item.name;"
        "  items: [{ name: \"Ankara\" }, { name: \"İzmir\" }]; selectedValue: record.city }\n"
        "}\n"));
    helper = qvariant_cast<FormHelper *>(rootProperty("helper"));
    ASSERT_NE(helper, nullptr);
    QObject *record = qvariant_cast<QObject *>(rootProperty("record"));
    ASSERT_NE(record, nullptr);
    const auto editorText = [&] { return find("note_editor")->property("text").toString(); };
    ASSERT_EQ(boxText("name"), "Ada");

    record->setProperty("name", "Grace");
    EXPECT_EQ(boxText("name"), "Grace") << "a value loaded from elsewhere is shown";
    EXPECT_EQ(helper->field("name")->text(), "Grace");
    EXPECT_EQ(editorText(), "Grace") << "a multi-line box follows too";
    // The change handler takes it on, so what the box shows is what the record holds; the field
    // is not counted as touched by the user.
    EXPECT_TRUE(test::waitUntil([&] {
        return rootProperty("changes").toList() == QVariantList {QStringLiteral("Grace")};
    })) << "a value from elsewhere reaches the page's change handler";
    EXPECT_FALSE(helper->field("name")->hasInteracted());

    typeInto("name", " ");
    EXPECT_EQ(record->property("name").toString(), "Grace");
    EXPECT_EQ(boxText("name"), "Grace ") << "the page's echo of an edit leaves the box as typed";
    typeInto("name", "H");
    EXPECT_EQ(boxText("name"), "Grace H");
    EXPECT_EQ(record->property("name").toString(), "Grace H");

    record->setProperty("name", "");
    EXPECT_EQ(boxText("name"), "");
    test::spinFor(50ms);
    EXPECT_FALSE(rootProperty("changes").toList().contains(QString()))
        << "a box emptied from outside reports nothing: the record is empty already";
    EXPECT_FALSE(helper->validate());
    EXPECT_EQ(errorText("name"), "name_required");
    record->setProperty("name", "Ada");
    EXPECT_EQ(boxText("name"), "Ada");
    EXPECT_TRUE(errorText("name").isEmpty()) << "a shown message follows the new value";

    record->setProperty("city", QVariantMap {{"name", "İzmir"}});
    EXPECT_EQ(boxText("city"), "İzmir") << "a picker shows its new selected value";
    record->setProperty("city", QVariant());
    EXPECT_EQ(boxText("city"), "") << "and none when it goes";
}

TEST_F(FormsTest, ANormalisedEchoOfAnEditShowsWhileTheUsersOwnTextAndNumbersStayAsTyped)
{
    // The code is kept upper-case without blanks; the amount as a number the page writes its
    // own way; the note as typed; the prefix upper-case, but its box shows it as typed.
    load(QStringLiteral(
        "property alias record: record\n"
        "QtObject { id: record; property string code; property var amount: null;"
        " property string note; property string prefix }\n"
        "FormHelper { id: helper; name: \"echo\" }\n"
        "AppForm { helper: helper; width: 400\n"
        " AppTextField { width: 400; labelKey: \"code\"; initialValue: record.code;"
        "  onChanged: value => record.code = (value ?? \"\").toUpperCase().replace(/\\s/g, \"\") "
        "}\n"
        " AppTextField { width: 400; labelKey: \"amount\"; kind: \"amount\";"
        "  initialValue: record.amount === null ? \"\" : record.amount.toFixed(2).replace(\".\", "
        "\",\");"
        "  onChanged: value => record.amount = value ? Number(value.replace(\",\", \".\")) : null "
        "}\n"
        " AppTextField { width: 400; labelKey: \"note\"; initialValue: record.note;"
        "  onChanged: value => record.note = value ?? \"\" }\n"
        " AppTextField { width: 400; labelKey: \"prefix\"; keepsTypedText: true;"
        "  initialValue: record.prefix; onChanged: value => record.prefix = value.toUpperCase() }\n"
        "}\n"));
    QObject *record = qvariant_cast<QObject *>(rootProperty("record"));
    ASSERT_NE(record, nullptr);
    const auto caret = [&](const char *field) {
        return find(QString(field) + "_input")->property("cursorPosition").toInt();
    };
    const auto moveCaret = [&](const char *field, int at) {
        find(QString(field) + "_input")->setProperty("cursorPosition", at);
    };

    typeInto("code", "ab");
    EXPECT_EQ(boxText("code"), "AB") << "the kept code shows, not the typed one";
    EXPECT_EQ(caret("code"), 2);
    moveCaret("code", 1);
    typeText("x");
    EXPECT_EQ(boxText("code"), "AXB");
    EXPECT_EQ(caret("code"), 2) << "the caret stays behind what was typed";
    moveCaret("code", 3);
    typeText(" c");
    EXPECT_EQ(record->property("code").toString(), "AXBC");
    EXPECT_EQ(boxText("code"), "AXBC") << "a blank the page drops leaves the box too";
    EXPECT_EQ(caret("code"), 4);

    typeInto("amount", "1,");
    EXPECT_EQ(record->property("amount").toDouble(), 1.0);
    EXPECT_EQ(boxText("amount"), "1,0000")
        << "the number written back (\"1,00\") does not replace the typing";
    typeText("5");
    EXPECT_EQ(boxText("amount"), "1,5000");
    EXPECT_EQ(record->property("amount").toDouble(), 1.5);
    record->setProperty("amount", 2.25);
    EXPECT_EQ(boxText("amount"), "2,25") << "a number from elsewhere shows";

    typeInto("note", "hello");
    moveCaret("note", 2);
    typeText("y");
    EXPECT_EQ(boxText("note"), "heyllo") << "the plain echo leaves text and caret alone";
    EXPECT_EQ(caret("note"), 3);

    typeInto("prefix", "ab");
    EXPECT_EQ(record->property("prefix").toString(), "AB");
    EXPECT_EQ(boxText("prefix"), "ab") << "a field may keep its typed text";
    record->setProperty("prefix", "CD");
    EXPECT_EQ(boxText("prefix"), "CD") << "but still follows a value from elsewhere";
}
