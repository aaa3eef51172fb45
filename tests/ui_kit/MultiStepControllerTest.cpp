/*
 * Drives a MultiStepController over three mounted forms and checks which step is current, which
 * message shows and which hooks and completions run. The fixture wires forms, steps and counters
 * together, and the tests move the controller with next, previous and back. A leave through a hook
 * takes effect only after an overlay delay, so tests that depend on its outcome spin the event
 * loop or wait for a condition. The last two tests build a one-step controller of their own to
 * follow a completion that throws.
 */
#include "ui_kit/forms/MultiStepController.h"
#include "net/BuildHttpClient.h"
#include "net/HttpClient.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/LogCapture.h"
#include "tests/ui_kit/KitQmlFixture.h"
#include "ui_kit/forms/FormField.h"
#include "ui_kit/forms/FormHelper.h"
#include "ui_kit/forms/FormStep.h"

#include <stdexcept>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// The steps hold pointers to the forms and the controller holds pointers to the steps, so the
// members must stay declared in this order; destruction then runs in reverse and the controller
// goes first. GoogleTest builds a new fixture for each test, so the counters start at zero.
class MultiStepControllerTest : public test::KitQmlFixture
{
protected:
    void SetUp() override
    {
        KitQmlFixture::SetUp();
        navigator().setRoutes({{"/home", {}},
                               {"/onboarding", {}},
                               {"/register-with-code", {}},
                               {"/address-form", {}}},
                              {"/error", {}});
        for (FormHelper &form : forms)
            form.mount();
        // Step 0 is the one the controller checks and the one form that gets a field here, so an
        // empty name blocks it until a test types one.
        required.setName("name");
        required.setValidator(requiredValidator());
        required.attach(&forms[0]);
    }

    // Step 1 leaves forward through a hook that gives the answer set here.
    void leaveStep1Forward(std::function<bool()> answer)
    {
        steps[1].setLeaveAction(StepAction::next);
        steps[1].setLeaveHook([this, answer]() -> QCoro::Task<bool> {
            // Counting comes before the answer, so a leave whose answer throws is counted too.
            ++leaves;
            co_return answer();
        });
    }

    // Waits out the loading overlay's delay under which the leave hooks run.
    static void settleHooks() { test::spinFor(350ms); }

    FormHelper forms[3];
    FormStep steps[3] {{&forms[0], 0}, {&forms[1], 1}, {&forms[2], 2}};
    FormField required;
    int completed = 0;
    int leaves = 0;
    // The completion never suspends, so a test can read the counter directly after the call to
    // next that completes the form.
    MultiStepController controller {
        QList<FormStep *> {&steps[0], &steps[1], &steps[2]}, {0}, [this]() -> QCoro::Task<> {
            ++completed;
            co_return;
        }};
};

} // namespace

TEST_F(MultiStepControllerTest, BackOnALaterStepGoesOneStepBackAndKeepsThePage)
{
    // Without a name the checked first step would hold the controller at 0 and the two moves below
    // would not reach step 2.
    required.setValueAsTyped("Ada");
    controller.next();
    controller.next();
    ASSERT_EQ(controller.currentIndex(), 2);
    controller.back();
    EXPECT_EQ(controller.currentIndex(), 1);
    EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 0);
}

TEST_F(MultiStepControllerTest, BackOnTheFirstStepAsksThenResetsTheRoutes)
{
    struct Case
    {
        const char *page;
        const char *target;
    };
    for (const Case c :
         {Case {"/register-with-code", "/onboarding"}, Case {"/address-form", "/home"}}) {
        // Each round starts from a stack of /home with the page on top. The page decides the
        // target: confirming on /register-with-code leaves /onboarding as the single entry, on
        // /address-form it leaves /home.
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed(c.page);
        controller.back();
        ASSERT_EQ(serviceLocator().get<ModalStack>().count(), 1) << c.page;
        auto *state = serviceLocator().get<ModalStack>().top()->findChild<ConfirmDialogState *>();
        ASSERT_NE(state, nullptr);
        state->confirm();
        EXPECT_EQ(navigator().stackNames(), QStringList {c.target}) << c.page;
    }
}

TEST_F(MultiStepControllerTest, TheBackStepOfThePageReachesTheGuardOnlyWhileItsPageIsOnTop)
{
    navigator().pushNamedAndRemoveAll("/home");
    navigator().pushNamed("/address-form");
    QObject page;
    serviceLocator().get<ModalStack>().setBackGuard(&page, [this] { controller.back(); });
    required.setValueAsTyped("Ada");
    controller.next();
    ASSERT_EQ(controller.currentIndex(), 1);
    serviceLocator().get<ModalStack>().backStep();
    EXPECT_EQ(controller.currentIndex(), 0);
    EXPECT_EQ(navigator().stackNames().size(), 2) << "the page stays";
    // With another page on top, the same back step pops that page instead of running the guard.
    // Had the guard run, the controller on step 0 would have asked for confirmation and
    // /onboarding would still be current.
    navigator().pushNamed("/onboarding");
    serviceLocator().get<ModalStack>().backStep();
    EXPECT_EQ(navigator().currentRoute(), "/address-form") << "a page above is not guarded";
}

TEST_F(MultiStepControllerTest, CheckedStepWithAnEmptyRequiredFieldStays)
{
    controller.next();
    EXPECT_EQ(controller.currentIndex(), 0);
    EXPECT_EQ(snackbars().message(), "required_fields_error");
    EXPECT_EQ(required.errorText().isEmpty(), false) << "the field's own message shows";
}

TEST_F(MultiStepControllerTest, UncheckedInvalidStepWithoutLeaveHookStillMovesOn)
{
    FormField other;
    other.setName("other");
    other.setValidator(requiredValidator());
    other.attach(&forms[1]);
    required.setValueAsTyped("Ada");
    controller.next();
    // The second form is invalid at this point, but step 1 is not in the checked list, so this
    // call shows the field's message, marks the form completed and still moves to 2.
    controller.next();
    EXPECT_EQ(controller.currentIndex(), 2);
    EXPECT_FALSE(other.errorText().isEmpty()) << "its messages show";
    EXPECT_TRUE(forms[1].isCompleted());
}

TEST_F(MultiStepControllerTest, LeaveHookRunsOnlyWithEveryEarlierStepValid)
{
    leaveStep1Forward([] { return true; });
    required.setValueAsTyped("Ada");
    controller.next();
    // Emptying the name after step 0 was passed makes an earlier step invalid while the controller
    // stands on step 1. The next call finds that before it gets to the leave hook.
    required.setValueAsTyped({});
    controller.next();
    EXPECT_EQ(controller.currentIndex(), 0) << "jumps back to the first invalid step";
    EXPECT_EQ(snackbars().message(), "required_fields_error");
    EXPECT_EQ(leaves, 0);
}

TEST_F(MultiStepControllerTest, LeaveHookThatRefusesOrFailsKeepsTheStepWithoutAMessage)
{
    struct Case
    {
        const char *name;
        std::function<bool()> answer;
    };
    const Case cases[] = {
        {"refuses", [] { return false; }},
        {"fails", []() -> bool { throw std::runtime_error("leave failed"); }},
    };
    for (const Case &c : cases) {
        leaveStep1Forward(c.answer);
        required.setValueAsTyped("Ada");
        controller.next();
        ASSERT_EQ(controller.currentIndex(), 1);
        // A message left over from getting here would hide the result, so the visibility check
        // below covers the refused leave alone.
        snackbars().closeAll();
        controller.next();
        settleHooks();
        EXPECT_EQ(controller.currentIndex(), 1) << c.name;
        EXPECT_FALSE(snackbars().isVisible()) << c.name;
        EXPECT_FALSE(forms[1].isCompleted()) << c.name;
        // Returns to step 0, where the next case begins.
        controller.back();
    }
}

TEST_F(MultiStepControllerTest, AcceptedLeaveShowsTheInfoAfterItAndEntersTheNextStep)
{
    leaveStep1Forward([] { return true; });
    steps[1].setInfoMessageKey("step_info");
    steps[1].setInfoAfterLeaveHook([]() -> QCoro::Task<bool> { co_return true; });
    int entered = 0;
    steps[2].setEnterHook([&entered]() -> QCoro::Task<> {
        ++entered;
        co_return;
    });
    required.setValueAsTyped("Ada");
    controller.next();
    controller.next();
    // The move waits for the held leave, so the index cannot be checked directly after next.
    ASSERT_TRUE(test::waitUntil([&] { return controller.currentIndex() == 2; }));
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(snackbars().message(), "step_info");
    EXPECT_EQ(entered, 1);
    controller.previous();
    EXPECT_EQ(controller.currentIndex(), 1);
    EXPECT_EQ(entered, 1) << "going back enters nothing";
}

// A leave is held under the overlay for a while; a back press meanwhile is the user's last
// word: the form stays where the back put it, and nothing is entered or saved after it.
TEST_F(MultiStepControllerTest, ABackPressDuringALeaveKeepsTheFormWhereTheBackPutIt)
{
    struct Case
    {
        const char *name;
        int leaving;
        StepAction direction;
    };
    const Case cases[] = {
        {"a leave forward", 1, StepAction::next},
        {"a leave back", 2, StepAction::previous},
    };
    required.setValueAsTyped("Ada");
    int entered = 0;
    steps[2].setEnterHook([&entered]() -> QCoro::Task<> {
        ++entered;
        co_return;
    });
    for (const Case &c : cases) {
        // A hook left from the previous case would hold the walk below, which never spins the
        // event loop. Without hooks each next moves at once and the loop ends.
        for (FormStep &step : steps)
            step.setLeaveHook({});
        while (controller.currentIndex() < c.leaving)
            controller.next();
        ASSERT_EQ(controller.currentIndex(), c.leaving) << c.name;
        // The walk marks forms as completed and may enter step 2, so both traces are cleared;
        // whatever shows up later comes from the interrupted leave.
        forms[c.leaving].setCompleted(false);
        entered = 0;
        leaves = 0;
        steps[c.leaving].setLeaveAction(c.direction);
        steps[c.leaving].setLeaveHook([this]() -> QCoro::Task<bool> {
            ++leaves;
            co_return true;
        });
        if (c.direction == StepAction::next)
            controller.next();
        else
            controller.previous();
        // The hook has already run, but the move that follows its answer is still held. The back
        // press lands in that gap: leaving step 1 forward it goes to 0, and a leave that went on
        // would end on another step.
        ASSERT_EQ(leaves, 1) << c.name;
        controller.back();
        ASSERT_EQ(controller.currentIndex(), c.leaving - 1) << c.name;
        settleHooks();
        EXPECT_EQ(controller.currentIndex(), c.leaving - 1) << c.name << ": no move after it";
        EXPECT_EQ(entered, 0) << c.name;
        EXPECT_FALSE(forms[c.leaving].isCompleted()) << c.name;
        // Stops at 0 because one more back there would open the confirmation dialog.
        while (controller.currentIndex() > 0)
            controller.back();
    }
}

TEST_F(MultiStepControllerTest, PreviousOnTheFirstStepDoesNothing)
{
    // Unlike back, previous has no first-step behaviour of its own: no move and no message.
    controller.previous();
    EXPECT_EQ(controller.currentIndex(), 0);
    EXPECT_FALSE(snackbars().isVisible());
}

TEST_F(MultiStepControllerTest, CompleteJumpsToTheFirstInvalidStepOrCompletesOnce)
{
    required.setValueAsTyped("Ada");
    controller.next();
    controller.next();
    // The name is emptied on the last step, where next means complete. Completion looks at the
    // steps again and jumps to 0 instead of calling the completion.
    required.setValueAsTyped({});
    controller.next();
    EXPECT_EQ(controller.currentIndex(), 0);
    EXPECT_EQ(completed, 0);
    required.setValueAsTyped("Ada");
    controller.next();
    controller.next();
    controller.next();
    EXPECT_EQ(completed, 1);
}

TEST_F(MultiStepControllerTest, FailuresOfTheTasksNobodyAwaitsReachTheLog)
{
    test::LogCapture capture;
    FormHelper form;
    form.mount();
    FormStep only {&form, 0};
    MultiStepController single {QList<FormStep *> {&only}, {}, []() -> QCoro::Task<> {
                                    throw std::runtime_error("completion broke");
                                    // Unreachable, but it makes the lambda a coroutine. Without it
                                    // the exception would leave the call itself instead of being
                                    // stored in the returned task.
                                    co_return;
                                }};
    single.next();
    EXPECT_TRUE(test::waitUntil([&] { return capture.text().contains("completion broke"); }))
        << capture.text().toStdString();
}

TEST_F(MultiStepControllerTest, ARefusedRequestOfTheCompletionIsShownOnceAndEndsIt)
{
    test::FakeBackend backend;
    backend.onJson("POST", "/api/app/forms/save", R"({"error":{"message":"Kayıt reddedildi"}})",
                   400);
    const auto client = buildHttpClient(backend.baseUrl().toString(), {}, std::nullopt, false);
    test::LogCapture capture;
    FormHelper form;
    form.mount();
    FormStep only {&form, 0};
    bool ranOn = false;
    MultiStepController single {
        QList<FormStep *> {&only}, {}, [http = client.get(), ran = &ranOn]() -> QCoro::Task<> {
            // The 400 answer surfaces as an exception at this co_await, which ends the coroutine
            // before the flag is set.
            co_await http->send(http->request("POST", QStringLiteral("/api/app/forms/save")));
            *ran = true;
        }};
    MessageStore &messages = locator.get<MessageStore>();
    int shown = 0;
    QObject::connect(&messages, &MessageStore::messageChanged, &messages, [&shown, &messages] {
        // Clearing the message also signals a change, so empty texts are not counted.
        if (!messages.message().isEmpty())
            ++shown;
    });

    single.next();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Kayıt reddedildi"; }));
    // Gives a second showing time to arrive before the count is read.
    test::spinFor(50ms);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(ranOn) << "nothing after the failed request runs";
    const QString log = capture.text();
    EXPECT_EQ(log.count(QStringLiteral("│ ERROR ")), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("POST /api/app/forms/save"))) << log.toStdString();
    // The server's text would be in the log if the exception had also been reported as uncaught,
    // as in the test above. The single error entry is the one for the request.
    EXPECT_FALSE(log.contains(QStringLiteral("Kayıt reddedildi"))) << "no uncaught entry";
}
