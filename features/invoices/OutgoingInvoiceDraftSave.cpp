/*
 * Takes an outgoing invoice draft from the header step to the backend. saveDraftAfterHeaderStep()
 * completes the receiver, checks it, creates or updates the draft and reloads its items and
 * totals; an update also sends the references through saveDraftReferences(). Neighbouring view
 * models are reached through the optional hooks in m_editor, each tested before its call. Since
 * the object may be destroyed during an await, a QPointer to it is tested before members are used
 * again. A failed request makes the update answer false, while the create throws.
 */
#include "api/records/framework/IdModel.h"
#include "api/records/invoice/InvoiceChargeDocRefCreateDto.h"
#include "api/records/invoice/InvoiceDespatchDocRefCreateOrUpdateDto.h"
#include "api/records/invoice/InvoiceSgkDocRefCreateDto.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/rest/OutgoingInvoiceApi.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/OutgoingInvoiceViewModel.h"
#include "features/invoices/ReceiverRules.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/TranslatedMessages.h"

#include <QPointer>

namespace brantel {

namespace {

// The id of a save's answer. An answer the backend refused, or one without an id, fails with
// a message: taking it for a saved draft would leave the items step without an invoice.
std::string savedId(const RestResponse<api::ApiResultOfIdModel> &answer)
{
    throwWhenRefused(answer);
    const auto data = answer.data ? answer.data->data() : std::nullopt;
    if (!data || !data->id() || data->id()->empty())
        throw ApiException(translated("error_message"), answer.response.status,
                           answer.response.request);
    return *data->id();
}

// Puts the id check inside the task that showOnFailure() waits for, so a refused answer or a
// missing id is handled like a failed request. The task is taken by value so that this coroutine
// owns it until it is done.
QCoro::Task<std::string> savedIdOf(QCoro::Task<RestResponse<api::ApiResultOfIdModel>> save)
{
    co_return savedId(co_await std::move(save));
}

} // namespace

QCoro::Task<bool> OutgoingInvoiceViewModel::saveDraftAfterHeaderStep()
{
    QPointer<OutgoingInvoiceViewModel> self(this);
    // Has to come before the check and the save, because both read the draft this hook writes to.
    if (m_editor.applyLockedActReceiver)
        m_editor.applyLockedActReceiver();
    if (!validateReceiverForType())
        co_return false;
    const bool saved = isUpdateMode() ? co_await updateOutgoingInvoiceDraft()
                                      : co_await createOutgoingInvoiceDraft();
    if (!self || !saved)
        co_return false;
    if (m_editor.initItemForm)
        m_editor.initItemForm();
    co_await reloadDraftItemsAndTotals(m_invoices.outgoingInvoiceDraftId());
    co_return true;
}

// Also changes the draft: a reference that doesn't belong to the type is removed, even if a later
// check fails. With a type other than Sgk, Charge or InstantCharge, scenario Ihracat and a
// receiver not abroad, both references are cleared, then the error is shown and false returned.
bool OutgoingInvoiceViewModel::validateReceiverForType()
{
    api::OutgoingInvoiceCreateDtoBuilder &draft = *m_draft;
    const auto type = draft.type();
    if (type == api::InvoiceTypes::Sgk) {
        const auto taxNumber
            = m_editor.selectedActTaxNumber ? m_editor.selectedActTaxNumber() : std::nullopt;
        // An empty optional differs from the constant too, so a missing hook or a receiver without
        // a tax number is refused.
        if (taxNumber != std::string(sgkReceiverTaxNumber)) {
            m_messages.showError(translated("act_not_sgk_error"));
            return false;
        }
    } else {
        draft.setSgkDocRef(std::nullopt);
    }
    if (type == api::InvoiceTypes::Charge || type == api::InvoiceTypes::InstantCharge) {
        const auto &vin = draft.chargeDocRef().vehicleIdentificationNumber();
        if (!vin || vin->empty()) {
            m_messages.showError(translated("charge_doc_ref_empty"));
            return false;
        }
    } else {
        draft.setChargeDocRef(std::nullopt);
    }
    if (draft.scenario() == api::InvoiceScenarios::Ihracat
        && !(m_editor.isSelectedActAbroad && m_editor.isSelectedActAbroad())) {
        m_messages.showError(translated("act_abroad_customer_invoice_type_error"));
        return false;
    }
    return true;
}

QCoro::Task<bool> OutgoingInvoiceViewModel::createOutgoingInvoiceDraft()
{
    QPointer<OutgoingInvoiceViewModel> self(this);
    // Built before the request, so changes made to the draft during the await don't reach this
    // save.
    const api::OutgoingInvoiceCreateDto body = m_draft->build();
    // A failure is shown and passed on: the step stays and the draft id does not change.
    const std::string id = co_await showOnFailure(
        self, m_messages,
        savedIdOf(withLoading(m_api.group<OutgoingInvoiceApi>().createDraft(body))));
    if (!self)
        co_return false;
    // updateOutgoingInvoiceDraft() falls back on this id when m_updateInvoice is empty. It is
    // stored before the reload, so a reload that throws doesn't lose it.
    m_invoices.setOutgoingInvoiceDraftId(id);
    setRepeatInvoice(std::nullopt);
    if (m_invoices.listHooks().getOutgoingInvoices)
        runAction(m_messages, m_invoices.listHooks().getOutgoingInvoices());
    co_await reloadDraftItemsAndTotals(id);
    co_return true;
}

// Copies field by field, so a draft field not named here is not sent by an update. The SGK and
// charge references are not copied; saveDraftReferences() starts their hooks instead.
api::OutgoingInvoiceUpdateDtoBuilder
OutgoingInvoiceViewModel::toOutgoingInvoiceUpdateDto(api::OutgoingInvoiceCreateDtoBuilder &draft,
                                                     std::optional<std::string> id)
{
    api::OutgoingInvoiceUpdateDtoBuilder update;
    update.setDueDate(draft.dueDate())
        .setCompanyPeriodId(draft.companyPeriodId())
        .setScenario(draft.scenario())
        .setType(draft.type())
        .setIssueDate(draft.issueDate())
        .setDescription(draft.description())
        .setActId(draft.actId())
        .setCurrencyId(draft.currencyId())
        .setCurrencyExchangeRate(draft.currencyExchangeRate())
        .setTemplateId(draft.templateId())
        .setInvoiceItemNamePreference(draft.invoiceItemNamePreference())
        .setActAddressId(draft.actAddressId())
        .setActDeliveryAddressId(draft.actDeliveryAddressId())
        .setCompanyAddressId(draft.companyAddressId())
        .setCompanyContactAddressId(draft.companyContactAddressId())
        .setReceiverPkAlias(draft.receiverPkAlias())
        .setPayeeIban(draft.payeeIban())
        .setPayeeVknTckn(draft.payeeVknTckn())
        .setActName(draft.actName())
        .setActTaxOfficeName(draft.actTaxOfficeName())
        .setActFullAddress(draft.actFullAddress())
        .setActCountryId(draft.actCountryId())
        .setPaymentMeanCodeId(draft.paymentMeanCodeId())
        .setDeliveryDate(draft.deliveryDate())
        .setInsurancePrice(draft.insurancePrice())
        .setShippingPrice(draft.shippingPrice())
        .setInvoiceDeliveryTermId(draft.invoiceDeliveryTermId())
        .setDespatchDocRefs(api::ListBuilder<api::InvoiceDespatchDocRefCreateOrUpdateDto>(
            draft.despatchDocRefs().build()))
        .setEArchiveSendingType(draft.eArchiveSendingType())
        .setId(std::move(id));
    return update;
}

QCoro::Task<bool> OutgoingInvoiceViewModel::updateOutgoingInvoiceDraft()
{
    QPointer<OutgoingInvoiceViewModel> self(this);
    const std::optional<std::string> id
        = m_updateInvoice ? m_updateInvoice->id() : m_invoices.outgoingInvoiceDraftId();
    const api::OutgoingInvoiceUpdateDto body = toOutgoingInvoiceUpdateDto(*m_draft, id).build();
    // The id in the answer is not used; savedIdOf() is there for its check. Only ShownFailure
    // becomes false, other exceptions pass to the caller.
    try {
        co_await showOnFailure(
            self, m_messages,
            savedIdOf(withLoading(m_api.group<OutgoingInvoiceApi>().updateInvoice(body))));
    } catch (const ShownFailure &) {
        co_return false;
    }
    if (!self)
        co_return false;
    co_return co_await saveDraftReferences();
}

QCoro::Task<bool> OutgoingInvoiceViewModel::saveDraftReferences()
{
    QPointer<OutgoingInvoiceViewModel> self(this);
    const std::optional<std::string> id
        = m_updateInvoice ? m_updateInvoice->id() : m_invoices.outgoingInvoiceDraftId();
    const std::optional<std::string> updateId
        = m_updateInvoice ? m_updateInvoice->id() : std::nullopt;
    // Started first, awaited last: the only follow-up the update waits for.
    std::optional<QCoro::Task<>> returnRefs;
    // QCoro tasks begin running when they are created, so this save is under way before the calls
    // below. Without an id or a hook the optional stays empty and the method answers true without
    // waiting.
    if (id && m_editor.postPendingReturnDocRefs)
        returnRefs.emplace(m_editor.postPendingReturnDocRefs(*id));
    const auto &salesList = m_invoices.listHooks().getOutgoingInvoices;
    if (m_draft->type() == api::InvoiceTypes::Sgk && m_editor.submitSgkDocRef)
        runAction(m_messages, m_editor.submitSgkDocRef(updateId));
    if (salesList)
        runAction(m_messages, salesList());
    if (m_draft->scenario() == api::InvoiceScenarios::Energy && m_editor.submitChargeDocRef)
        runAction(m_messages, m_editor.submitChargeDocRef(id));
    if (salesList)
        runAction(m_messages, salesList());
    if (!returnRefs)
        co_return true;
    try {
        co_await withLoading(std::move(*returnRefs));
    } catch (...) {
        // The failing save has shown its own message.
        co_return false;
    }
    co_return bool(self);
}

QCoro::Task<bool> OutgoingInvoiceViewModel::syncItemsAfterTypeChange()
{
    const auto type = m_draft->type();
    // Goes on only when both types are known and differ, for example when itemsInvoiceType is Sgk
    // and the draft now says Charge.
    if (!itemsInvoiceType || !type || itemsInvoiceType == type)
        co_return false;
    QPointer<OutgoingInvoiceViewModel> self(this);
    // Set before the await, so a second call for the same type meanwhile stops at the test above.
    itemsInvoiceType = type;
    const api::List<api::InvoiceItemDto> items
        = m_editor.invoiceItems ? m_editor.invoiceItems() : api::List<api::InvoiceItemDto>();
    if (m_editor.updateItemsForInvoiceType)
        co_await m_editor.updateItemsForInvoiceType(items, *type);
    if (!self)
        co_return false;
    co_await reloadDraftItemsAndTotals(m_invoices.outgoingInvoiceDraftId());
    // True only if there are lines after the reload; the object is tested again because the reload
    // was awaited.
    co_return self &&m_editor.invoiceItems && !m_editor.invoiceItems().empty();
}

void OutgoingInvoiceViewModel::openNewFormUnlessOpened()
{
    // The flag counts for one call: it is cleared here, so the next call opens a new form.
    if (m_formOpened) {
        m_formOpened = false;
        return;
    }
    setFormReady(false);
    QPointer<OutgoingInvoiceViewModel> self(this);
    // self is a parameter, not a capture: parameters are copied into the coroutine, while a
    // capture would die with the temporary lambda as the coroutine still waits. The body starts at
    // once, so self is still set at its first use.
    runAction(m_messages, [](QPointer<OutgoingInvoiceViewModel> self) -> QCoro::Task<> {
        try {
            co_await self->openOutgoingInvoiceForm(std::nullopt, false, true);
        } catch (...) {
            // The page shows its steps anyway, on what did load; the failure is shown.
            if (self)
                self->setFormReady(true);
            throw;
        }
    }(self));
}

} // namespace brantel
