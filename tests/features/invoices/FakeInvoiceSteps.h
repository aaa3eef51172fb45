/*
 * Stands in for the steps the outgoing invoice form takes for its receiver and its parts, so a
 * test can replace them with its own functions. Each override first looks at its group: with no
 * group set it forwards to the real form service, otherwise it calls the matching hook or falls
 * back to a neutral answer. The two groups are independent, so a test may fake the receiver and
 * keep the real lines and document references, or the other way round. Set a group before the form
 * runs the steps it covers.
 */
#pragma once

#include "features/invoices/outgoing/OutgoingInvoiceFormService.h"
#include "features/invoices/outgoing/OutgoingInvoiceSteps.h"
#include "platform/ServiceLocator.h"

#include <functional>

namespace brantel::test {

// Steps of the outgoing invoice form that do what a test hands in, group by group: in a group
// handed in, what is not filled in does nothing and a check answers "no"; a group not handed
// in is the form's own.
class FakeInvoiceSteps final : public OutgoingInvoiceSteps
{
public:
    // Some hooks go by other names than the steps they serve: initStore answers
    // initReceiverStep(), getActById answers loadReceiverAct(), and updateActScenario answers
    // moveReceiverToBasicScenario().
    struct Receiver
    {
        std::function<void()> resetReceiver;
        std::function<QCoro::Task<>()> initStore;
        std::function<void(std::optional<std::string> actId)> setInvoiceReceiverForUpdateRepeat;
        std::function<QCoro::Task<>(std::optional<std::string> actId)> getActById;
        std::function<bool()> hasSelectedAct;
        std::function<bool()> hasGibUserPkAlias;
        std::function<std::optional<api::DateTime>()> gibUserFirstCreationTime;
        std::function<QCoro::Task<>()> updateActScenario;
    };
    struct Parts
    {
        std::function<QCoro::Task<>(std::optional<std::string> invoiceId)> loadInvoiceItems;
        std::function<std::optional<std::string>()> firstItemWarehouseId;
        std::function<void()> resetDocRefViewModels;
        std::function<QCoro::Task<>(std::string invoiceId, bool sgk, bool charge)> loadDocRefs;
        std::function<void(OutgoingInvoiceDraft &draft)> attachDocRefsToDraft;
    };
    // Replaces the whole group; hooks from an earlier call are not merged in. A coroutine lambda
    // keeps its captures in the stored function, so do not replace the group while a task started
    // from it is still suspended.
    void setReceiver(Receiver hooks) { receiver = std::move(hooks); }
    void setParts(Parts hooks) { parts = std::move(hooks); }

    void resetReceiver() override
    {
        if (!receiver) {
            form().resetReceiver();
            return;
        }
        if (receiver->resetReceiver)
            receiver->resetReceiver();
    }
    QCoro::Task<> initReceiverStep() override
    {
        if (!receiver)
            return form().initReceiverStep();
        // The hook's own task is returned without a wrapping coroutine, so the hook is called at
        // once and its task is what the caller awaits.
        return receiver->initStore ? receiver->initStore() : nothing();
    }
    void setReceiverForUpdateRepeat(std::optional<std::string> actId) override
    {
        if (!receiver) {
            form().setReceiverForUpdateRepeat(std::move(actId));
            return;
        }
        if (receiver->setInvoiceReceiverForUpdateRepeat)
            receiver->setInvoiceReceiverForUpdateRepeat(std::move(actId));
    }
    QCoro::Task<> loadReceiverAct(std::optional<std::string> actId) override
    {
        if (!receiver)
            return form().loadReceiverAct(std::move(actId));
        return receiver->getActById ? receiver->getActById(std::move(actId)) : nothing();
    }
    bool hasReceiverAct() const override
    {
        if (!receiver)
            return form().hasReceiverAct();
        // An empty hook has to be tested before the call, since calling an empty std::function
        // throws std::bad_function_call. The short circuit turns it into the answer "no".
        return receiver->hasSelectedAct && receiver->hasSelectedAct();
    }
    bool receiverHasPkAlias() const override
    {
        if (!receiver)
            return form().receiverHasPkAlias();
        return receiver->hasGibUserPkAlias && receiver->hasGibUserPkAlias();
    }
    std::optional<api::DateTime> receiverRegisteredAt() const override
    {
        if (!receiver)
            return form().receiverRegisteredAt();
        // Without the hook the receiver has no registration time, which is the same answer as a
        // hook returning nullopt.
        return receiver->gibUserFirstCreationTime ? receiver->gibUserFirstCreationTime()
                                                  : std::nullopt;
    }
    QCoro::Task<> moveReceiverToBasicScenario() override
    {
        if (!receiver)
            return form().moveReceiverToBasicScenario();
        return receiver->updateActScenario ? receiver->updateActScenario() : nothing();
    }
    QCoro::Task<> loadInvoiceItems(std::optional<std::string> invoiceId) override
    {
        if (!parts)
            return form().loadInvoiceItems(std::move(invoiceId));
        return parts->loadInvoiceItems ? parts->loadInvoiceItems(std::move(invoiceId)) : nothing();
    }
    std::optional<std::string> firstItemWarehouseId() const override
    {
        if (!parts)
            return form().firstItemWarehouseId();
        return parts->firstItemWarehouseId ? parts->firstItemWarehouseId() : std::nullopt;
    }
    void resetDocRefs() override
    {
        if (!parts) {
            form().resetDocRefs();
            return;
        }
        if (parts->resetDocRefViewModels)
            parts->resetDocRefViewModels();
    }
    QCoro::Task<> loadDocRefs(std::string invoiceId, bool sgk, bool charge) override
    {
        if (!parts)
            return form().loadDocRefs(std::move(invoiceId), sgk, charge);
        return parts->loadDocRefs ? parts->loadDocRefs(std::move(invoiceId), sgk, charge)
                                  : nothing();
    }
    void attachDocRefsToDraft(OutgoingInvoiceDraft &draft) override
    {
        if (!parts) {
            form().attachDocRefsToDraft(draft);
            return;
        }
        if (parts->attachDocRefsToDraft)
            parts->attachDocRefsToDraft(draft);
    }

private:
    // A coroutine that finishes without doing anything, so a caller can await a step that has no
    // hook just like a real one.
    static QCoro::Task<> nothing() { co_return; }
    // Looked up at each call instead of being kept, so constructing this object does not need the
    // form service to exist yet.
    static OutgoingInvoiceFormService &form()
    {
        return serviceLocator().get<OutgoingInvoiceFormService>();
    }

    // An empty optional means the form's own steps are used. A group that is set but has no hooks
    // filled in is different: its steps do nothing.
    std::optional<Receiver> receiver;
    std::optional<Parts> parts;
};

} // namespace brantel::test
