/*
 * Walks a controller through three mounted forms, of which only the first holds a field, a
 * required one. Typing into that field or clearing it decides whether next() advances, stays,
 * jumps back or completes. The tests read the outcome from the current index, the completion
 * counter, the modal stack and the navigator.
 */
#include "FormField.h"
#include "FormHelper.h"
#include "KitQmlFixture.h"
#include "MultiStepController.h"

using namespace brantel;

namespace {

class MultiStepControllerTest : public test::KitQmlFixture
{
protected:
    void SetUp() override
    {
        KitQmlFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {"/onboarding", {}}, {"/register-with-code", {}},
                               {"/address-form", {}}},
                              {"/error", {}});
        for (FormHelper &form : forms)
            form.mount();
        required.setName("name");
        required.setValidator(requiredValidator());
        required.attach(&forms[0]);
    }

    FormHelper forms[3];
    FormField required;
    int completed = 0;
    // Declared last because it holds the addresses of the forms and a callback that increments
    // completed; those members must outlive it.
    MultiStepController controller{{&forms[0], &forms[1], &forms[2]}, {0}, [this] { ++completed; }};
};

} // namespace

TEST_F(MultiStepControllerTest, BackOnALaterStepGoesOneStepBackAndKeepsThePage)
{
    required.setValueAsTyped("Ada");
    controller.next();
    controller.next();
    ASSERT_EQ(controller.currentIndex(), 2);
    controller.back();
    EXPECT_EQ(controller.currentIndex(), 1);
    EXPECT_EQ(ModalStack::instance().count(), 0);
}

TEST_F(MultiStepControllerTest, BackOnTheFirstStepAsksThenResetsTheRoutes)
{
    struct Case
    {
        const char *page;
        const char *target;
    };
    // Confirming replaces the whole stack: /home and /register-with-code become /onboarding alone,
    // not a return to the /home beneath.
    for (const Case c : {Case{"/register-with-code", "/onboarding"}, Case{"/address-form", "/home"}}) {
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed(c.page);
        controller.back();
        ASSERT_EQ(ModalStack::instance().count(), 1) << c.page;
        auto *state = ModalStack::instance().top()->findChild<ConfirmDialogState *>();
        ASSERT_NE(state, nullptr);
        state->confirm();
        EXPECT_EQ(navigator().stackNames(), QStringList{c.target}) << c.page;
    }
}

TEST_F(MultiStepControllerTest, CheckedStepWithAnEmptyRequiredFieldStays)
{
    controller.next();
    EXPECT_EQ(controller.currentIndex(), 0);
    EXPECT_EQ(snackbars().message(), "required_fields_error");
    EXPECT_EQ(required.errorText().isEmpty(), false) << "the field's own message shows";
}

TEST_F(MultiStepControllerTest, CompleteJumpsToTheFirstInvalidStepOrCompletesOnce)
{
    required.setValueAsTyped("Ada");
    controller.next();
    controller.next();
    // Clears step 0 while the controller stands on step 2, so the next call tries to complete and
    // lands on index 0 with completed still 0. Once the field is refilled, three calls go 0 to 1,
    // 1 to 2, then complete.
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
