/*
 * Loads a MultiStepForm in QML and drives it as a user would, with taps, typed text and the page's
 * back step. The fixture's root exposes the form, the answer of the leave check and a completion
 * counter, so tests steer and observe the page through root properties and object names. Leaving
 * the second step resolves a promise first, so tests wait for the third step instead of reading
 * the index at once.
 */
#include "tests/ui_kit/KitQmlFixture.h"
#include "ui_kit/forms/FormHelper.h"

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// A three-step form page: a required name on the checked first step, a leave check on the
// second that the test answers, a completion that counts.
class MultiStepFormTest : public test::KitQmlFixture
{
protected:
    void SetUp() override
    {
        KitQmlFixture::SetUp();
        navigator().setRoutes(
            {{"/home", {}}, {"/onboarding", {}}, {"/register", {}}, {"/address-form", {}}},
            {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
    }

    void loadForm()
    {
        // The leave check reads leaveAnswer when it is called, so a test can refuse one attempt
        // and accept the next without reloading. The footer builder returns a 120 px item for
        // index 2 and null for the others.
        load(QStringLiteral(
            "property int completed: 0\n"
            "property bool leaveAnswer: true\n"
            "property alias form: form\n"
            "FormHelper { id: f0; name: \"step_person\" }\n"
            "FormHelper { id: f1; name: \"step_address\" }\n"
            "FormHelper { id: f2; name: \"step_contact\" }\n"
            "Component { id: lastFooter; Rectangle { objectName: \"lastStepFooter\";"
            " implicitHeight: 120 } }\n"
            "MultiStepForm { id: form; width: 450; height: 750; checkedSteps: [0]\n"
            " onComplete: function() { root.completed++; return true }\n"
            " footerBuilder: index => index === 2 ? lastFooter : null\n"
            " FormStep { form: f0; index: 0; content: Component { AppForm { helper: f0;"
            "  width: 400\n"
            "  AppTextField { objectName: \"nameField\"; width: 400; labelKey: \"name\";"
            "   validator: Rules.required() } } } }\n"
            " FormStep { form: f1; index: 1; leaveAction: 1;"
            "  onLeave: function() { return new Promise(resolve => resolve(root.leaveAnswer)) }\n"
            "  content: Component { AppForm { helper: f1 } } }\n"
            " FormStep { form: f2; index: 2; content: Component { AppForm { helper: f2 } } }\n"
            "}\n"));
    }

    int current()
    {
        return rootProperty("form").value<QObject *>()->property("currentIndex").toInt();
    }

    void typeName()
    {
        // The tap puts the focus into the input, which the typed characters need.
        tap("name_input");
        typeText("Ada");
    }

    void next()
    {
        tap("nextStepButton");
        // Lets the throttles run out, so that a test can tap again directly afterwards.
        passThrottles();
    }
};

} // namespace

TEST_F(MultiStepFormTest, CheckedFirstStepKeepsAnEmptyRequiredFieldAndShowsBothMessages)
{
    loadForm();
    next();
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(snackbars().message(), "required_fields_error");
    EXPECT_EQ(snackbars().title(), "info_title") << "missing fields are an information message";
    EXPECT_EQ(snackbars().background(), QColor("#FF8F00"));
    EXPECT_EQ(find("stepDot_0")->property("dotState").toString(), "current");
}

TEST_F(MultiStepFormTest, StepsKeepTheirInputAndTheTimelineMarksFinishedSteps)
{
    loadForm();
    typeName();
    next();
    ASSERT_EQ(current(), 1);
    EXPECT_EQ(find("stepDot_0")->property("dotState").toString(), "done");
    EXPECT_EQ(find("stepTitle_1")->property("text").toString(), "step_address");
    EXPECT_FALSE(isShown("nameField")) << "only the current step shows";
    tap("previousStepButton");
    passThrottles();
    ASSERT_EQ(current(), 0);
    // The field was hidden while step 1 showed, and its text is still there on return.
    EXPECT_EQ(find("nameField")->property("text").toString(), "Ada");
}

TEST_F(MultiStepFormTest, RefusedLeaveKeepsTheStepAndCompletionRunsOnce)
{
    loadForm();
    typeName();
    next();
    rootItem()->setProperty("leaveAnswer", false);
    next();
    EXPECT_EQ(current(), 1) << "the leave check said no";
    rootItem()->setProperty("leaveAnswer", true);
    next();
    ASSERT_TRUE(test::waitUntil([&] { return current() == 2; }));
    // The same button serves both purposes: on the last step its key changes and the tap below
    // completes the form.
    EXPECT_EQ(find("nextStepButton")->property("key").toString(), "complete");
    next();
    EXPECT_EQ(rootProperty("completed").toInt(), 1);
}

TEST_F(MultiStepFormTest, AStepsFooterTakesItsRoomOnlyWhileThatStepIsShown)
{
    loadForm();
    QQuickItem *body = find("stepperBody");
    ASSERT_TRUE(body);
    // Measured on step 0, which has no footer, as the height the other steps are compared with.
    const qreal full = body->height();
    typeName();
    next();
    next();
    ASSERT_TRUE(test::waitUntil([&] { return current() == 2; }));
    ASSERT_TRUE(find("lastStepFooter"));
    // The body gives up exactly the footer's implicit height, and the wait allows for a layout
    // that settles later.
    EXPECT_TRUE(test::waitUntil([&] { return body->height() == full - 120; }))
        << "the last step's body is " << full - body->height() << " px short";
    // Going back through both steps shows that the room is returned on leaving step 2 and stays
    // returned.
    for (const int step : {1, 0}) {
        tap("previousStepButton");
        passThrottles();
        ASSERT_EQ(current(), step);
        EXPECT_TRUE(test::waitUntil([&] { return body->height() == full; }))
            << "step " << step << " is " << full - body->height() << " px short";
    }
}

TEST_F(MultiStepFormTest, BackStepOfThePageGuardsTheForm)
{
    // The page below the form decides where a confirmed back leads: /register ends on /onboarding,
    // which replaces the whole stack, /home included.
    navigator().pushNamed("/register");
    loadForm();
    typeName();
    next();
    serviceLocator().get<ModalStack>().backStep();
    EXPECT_EQ(current(), 0) << "a later step goes one step back";
    EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 0);
    serviceLocator().get<ModalStack>().backStep();
    // The dialog needs time to open before its button can be tapped.
    settle();
    ASSERT_EQ(serviceLocator().get<ModalStack>().count(), 1) << "the first step asks";
    tap("confirmDialogOk");
    EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"});
}
