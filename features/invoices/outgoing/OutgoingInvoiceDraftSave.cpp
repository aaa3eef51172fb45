#include "api/records/framework/IdModel.h"
#include "api/records/invoice/InvoiceChargeDocRefCreateDto.h"
#include "api/records/invoice/InvoiceDespatchDocRefCreateOrUpdateDto.h"
#include "api/records/invoice/InvoiceItemUpdateDto.h"
#include "api/records/invoice/InvoiceSgkDocRefCreateDto.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/rest/OutgoingInvoiceApi.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/lines/ExportLineRule.h"
#include "features/invoices/lines/OutgoingInvoiceItemRecords.h"
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceChargeDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceFormService.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceSgkDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "features/invoices/outgoing/ReceiverRules.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/WorkGeneration.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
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

bool isPresent(const std::optional<std::string> &text)
{
    return text && !text->empty();
}

QCoro::Task<std::string> savedIdOf(QCoro::Task<RestResponse<api::ApiResultOfIdModel>> save)
{
    co_return savedId(co_await std::move(save));
}

} // namespace

// The header step's continue: the receiver step puts in what it holds, the draft is checked
// against its type, created or updated, its references saved, and the items step starts on a
// new line of the saved draft. Every call below is to an object of this form; the invoice
// list's reload is the only hook.
QCoro::Task<bool> OutgoingInvoiceFormService::saveDraftAfterHeaderStep(const QObject *form)
{
    QPointer<OutgoingInvoiceFormService> self(this);
    OutgoingInvoiceDraft &draft = m_services.outgoing.draft();
    m_services.receiver.applyLockedActReceiver();
    const bool hasPeriod = co_await m_services.outgoing.takePeriodForDraft(form);
    if (!self)
        co_return false;
    if (!hasPeriod || !checkReceiverForType()) {
        draft.setStatus(OutgoingInvoiceDraft::Status::Failed);
        co_return false;
    }
    const bool linesFit = co_await checkLinesForHeader();
    if (!self)
        co_return false;
    if (!linesFit) {
        draft.setStatus(OutgoingInvoiceDraft::Status::Failed);
        co_return false;
    }
    draft.setStatus(OutgoingInvoiceDraft::Status::Saving);
    bool saved = false;
    try {
        if (m_services.outgoing.isUpdateMode())
            saved = co_await updateDraft();
        else
            saved = co_await createDraft();
    } catch (const WorkEndedError &) {
        throw; // the draft is another company's by now
    } catch (...) {
        if (self)
            draft.setStatus(OutgoingInvoiceDraft::Status::Failed);
        throw;
    }
    if (!self)
        co_return false;
    draft.setStatus(saved ? OutgoingInvoiceDraft::Status::Saved
                          : OutgoingInvoiceDraft::Status::Failed);
    if (!saved)
        co_return false;
    // The draft is stored: the step's result is the write's, whatever the read after it does.
    // The read comes first, so that the new line takes the defaults of the type just saved (a
    // draft opened for editing holds no read invoice yet, one whose type changed an old one).
    co_await refreshAfterWrite(
        m_services.messages,
        m_services.items.reloadDraftItemsAndTotals(m_services.invoices.outgoingInvoiceDraftId()));
    if (!self)
        co_return false;
    m_services.items.initItemForm();
    co_return true;
}

bool OutgoingInvoiceFormService::checkReceiverForType()
{
    OutgoingInvoiceDraft &draft = m_services.outgoing.draft();
    api::OutgoingInvoiceCreateDtoBuilder &record = draft.builder();
    const auto type = record.type();
    if (type == api::InvoiceTypes::Sgk) {
        if (draft.receiverTaxNumber() != std::string(sgkReceiverTaxNumber)) {
            m_services.messages.showError(translated("act_not_sgk_error"));
            return false;
        }
    } else {
        draft.setSgkDocRef(std::nullopt);
    }
    if (type == api::InvoiceTypes::Charge || type == api::InvoiceTypes::InstantCharge) {
        const auto &vin = record.chargeDocRef().vehicleIdentificationNumber();
        if (!vin || vin->empty()) {
            m_services.messages.showError(translated("charge_doc_ref_empty"));
            return false;
        }
    } else {
        draft.setChargeDocRef(std::nullopt);
    }
    if (record.scenario() == api::InvoiceScenarios::Ihracat && !draft.receiverAbroad()) {
        m_services.messages.showError(translated("act_abroad_customer_invoice_type_error"));
        return false;
    }
    return true;
}

std::optional<std::string> OutgoingInvoiceFormService::linesInvoiceId() const
{
    // A repeat's draft is made with the lines of the invoice it repeats.
    if (const auto &repeated = m_services.outgoing.repeatInvoice())
        return repeated->id();
    return m_services.outgoing.isUpdateMode() ? savedDraftId() : std::nullopt;
}

QCoro::Task<bool> OutgoingInvoiceFormService::checkLinesForHeader()
{
    api::OutgoingInvoiceCreateDtoBuilder &record
        = m_services.outgoing.outgoingInvoiceDraftBuilder();
    const auto scenario = record.scenario();
    const auto type = record.type();
    // The scenario and type the stored lines were made for: the invoice as last read or
    // written, else the one the form opened. Lines kept under the same header were held to
    // the rule when they were made.
    std::optional<api::InvoiceScenarios> madeScenario
        = m_services.invoices.selectedInvoiceScenario();
    std::optional<api::InvoiceTypes> madeType = m_services.invoices.selectedInvoiceType();
    if (!madeScenario && !madeType) {
        const auto &opened = m_services.outgoing.updateInvoice()
            ? m_services.outgoing.updateInvoice()
            : m_services.outgoing.repeatInvoice();
        if (opened) {
            madeScenario = opened->scenario();
            madeType = opened->type();
        }
    }
    const auto &laidOut = m_services.outgoing.itemsInvoiceType;
    const bool rewrite = laidOut && type && laidOut != type;
    if (!rewrite && madeScenario == scenario && madeType == type)
        co_return true;
    // Only an export header of a type that takes a reason refuses a line; a new invoice has
    // none yet.
    const std::optional<std::string> invoiceId = linesInvoiceId();
    if (!exportLineTakesReason(scenario, type) || !invoiceId)
        co_return true;
    QPointer<OutgoingInvoiceFormService> self(this);
    api::List<api::InvoiceItemDto> lines;
    try {
        lines = co_await m_services.items.storedLinesOf(invoiceId);
        if (!self || lines.empty())
            co_return bool(self);
        co_await m_services.items.readExemptReasons();
    } catch (const ShownFailure &) {
        // The read that failed has said so: nothing is decided on lines or reasons not read.
        co_return false;
    }
    if (!self)
        co_return false;
    if (const auto refused = refusedLine(lines, scenario, type, rewrite)) {
        m_services.messages.showError(exportLineRefusalMessage(*refused));
        co_return false;
    }
    co_return true;
}

std::optional<ExportLineVerdict>
OutgoingInvoiceFormService::refusedLine(const api::List<api::InvoiceItemDto> &lines,
                                        std::optional<api::InvoiceScenarios> scenario,
                                        std::optional<api::InvoiceTypes> type, bool rewrite) const
{
    const bool exempt
        = type == api::InvoiceTypes::Istisna || type == api::InvoiceTypes::IhracatKayitli;
    for (const auto &item : lines) {
        ExportLineTaxes taxes {item.vatPercent(), item.vatExemptCode()};
        // The rewrite for a type that is not exempt drops the reason of a line it changes.
        if (rewrite && !exempt
            && (isPresent(item.vatExemptCode()) || isPresent(item.tevkifatCode())))
            taxes.vatExemptCode.reset();
        ExportLineVerdict verdict
            = exportLineVerdict(scenario, type, std::move(taxes), m_services.items.exemptReasons());
        if (verdict.refused)
            return verdict;
    }
    return std::nullopt;
}

QCoro::Task<bool> OutgoingInvoiceFormService::createDraft()
{
    QPointer<OutgoingInvoiceFormService> self(this);
    OutgoingInvoiceViewModel &outgoing = m_services.outgoing;
    const api::OutgoingInvoiceCreateDto body = outgoing.outgoingInvoiceDraftBuilder().build();
    // A failure is shown and passed on: the step stays and the draft id does not change.
    const std::string id = co_await showOnFailure(
        self, m_services.messages,
        savedIdOf(withLoading(m_services.api.group<OutgoingInvoiceApi>().createDraft(body))));
    if (!self)
        co_return false;
    m_services.invoices.setOutgoingInvoiceDraftId(id);
    outgoing.draft().setStoredReceiver(receiverEntriesOf(body));
    // The steps after this one follow the draft as written until it is read back.
    m_services.invoices.setWrittenHeader({body.scenario(), body.type(), body.currencyId()});
    outgoing.setRepeatInvoice(std::nullopt);
    reloadInvoiceList();
    // The draft is stored: the step moves on although reading it back fails.
    co_await refreshAfterWrite(m_services.messages, m_services.items.reloadDraftItemsAndTotals(id));
    co_return bool(self);
}

api::OutgoingInvoiceUpdateDtoBuilder
OutgoingInvoiceFormService::toOutgoingInvoiceUpdateDto(api::OutgoingInvoiceCreateDtoBuilder &draft,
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

std::optional<std::string> OutgoingInvoiceFormService::savedDraftId() const
{
    const auto &invoice = m_services.outgoing.updateInvoice();
    return invoice ? invoice->id() : m_services.invoices.outgoingInvoiceDraftId();
}

QCoro::Task<bool> OutgoingInvoiceFormService::updateDraft()
{
    QPointer<OutgoingInvoiceFormService> self(this);
    const api::OutgoingInvoiceUpdateDto body
        = toOutgoingInvoiceUpdateDto(m_services.outgoing.outgoingInvoiceDraftBuilder(),
                                     savedDraftId())
              .build();
    try {
        co_await showOnFailure(
            self, m_services.messages,
            savedIdOf(withLoading(m_services.api.group<OutgoingInvoiceApi>().updateInvoice(body))));
    } catch (const ShownFailure &) {
        co_return false;
    }
    if (!self)
        co_return false;
    m_services.outgoing.draft().setStoredReceiver(receiverEntriesOf(body));
    m_services.invoices.setWrittenHeader({body.scenario(), body.type(), body.currencyId()});
    co_return co_await saveDraftReferences();
}

QCoro::Task<bool> OutgoingInvoiceFormService::saveDraftReferences()
{
    QPointer<OutgoingInvoiceFormService> self(this);
    api::OutgoingInvoiceCreateDtoBuilder &draft = m_services.outgoing.outgoingInvoiceDraftBuilder();
    const std::optional<std::string> id = savedDraftId();
    const auto &updated = m_services.outgoing.updateInvoice();
    const std::optional<std::string> updateId = updated ? updated->id() : std::nullopt;
    // Started first, awaited last: the only follow-up the update waits for.
    std::optional<QCoro::Task<>> returnRefs;
    if (id)
        returnRefs.emplace(m_services.docRefs.createNotCreatedDocRefs(*id));
    if (draft.type() == api::InvoiceTypes::Sgk)
        runAction(m_services.messages, m_services.sgk.submit(updateId));
    reloadInvoiceList();
    if (draft.scenario() == api::InvoiceScenarios::Energy)
        runAction(m_services.messages, m_services.charge.submit(id));
    reloadInvoiceList();
    if (!returnRefs)
        co_return true;
    try {
        co_await withLoading(std::move(*returnRefs));
    } catch (const ShownFailure &shown) {
        // The failing save has shown its own message.
        if (shown.failure() && !isShownRequestFailure(shown))
            throw;
        co_return false;
    }
    co_return bool(self);
}

void OutgoingInvoiceFormService::reloadInvoiceList()
{
    if (const auto &reload = m_services.invoices.listHooks().getOutgoingInvoices)
        runAction(m_services.messages, reload());
}

QCoro::Task<bool> OutgoingInvoiceFormService::syncItemsAfterTypeChange()
{
    OutgoingInvoiceViewModel &outgoing = m_services.outgoing;
    const auto type = outgoing.outgoingInvoiceDraftBuilder().type();
    QPointer<OutgoingInvoiceFormService> self(this);
    api::List<api::InvoiceItemDto> lines;
    if (!outgoing.itemsInvoiceType || !type || outgoing.itemsInvoiceType == type) {
        // No rewrite for the type, but the header may have made the lines export ones of an
        // exempt type: those go out at the export rule's VAT.
        const bool stored = co_await storeLinesAtExportVat();
        if (!stored || !self)
            co_return false;
    } else {
        // The saved draft's own lines; a failed read rewrites nothing, and the next continue
        // tries again.
        lines = co_await m_services.items.storedLinesOf(savedDraftId());
        if (!self)
            co_return false;
        // No line is made exempt without its reason: a line the export rule refuses stops the
        // rewrite before any line is written, and the next continue checks the lines again.
        const auto scenario = outgoing.outgoingInvoiceDraftBuilder().scenario();
        if (!lines.empty() && exportLineTakesReason(scenario, type)) {
            co_await m_services.items.readExemptReasons();
            if (!self)
                co_return false;
            if (const auto refused = refusedLine(lines, scenario, type, true)) {
                const QString text = exportLineRefusalMessage(*refused);
                m_services.messages.showError(text);
                throw ShownFailure(text);
            }
        }
        outgoing.itemsInvoiceType = type;
        co_await updateItemsForInvoiceType(std::move(lines), *type);
        if (!self)
            co_return false;
    }
    // The items are rewritten: a failed read after them is the read's own.
    co_await refreshAfterWrite(
        m_services.messages,
        m_services.items.reloadDraftItemsAndTotals(m_services.invoices.outgoingInvoiceDraftId()));
    co_return self && !m_services.items.invoiceItemList().empty();
}

// A stored line's PUT with the fields of `update`, its failure shown where it fails.
QCoro::Task<> OutgoingInvoiceFormService::putLine(api::InvoiceItemCreateDtoBuilder &update,
                                                  std::optional<std::string> id)
{
    api::InvoiceItemUpdateDtoBuilder body;
    copyInvoiceLineFields(update, body);
    body.setId(std::move(id));
    m_services.items.linesWriteBegins();
    return showOnFailure(
        m_services.messages,
        withLoading([](ApiClient &api, api::InvoiceItemUpdateDto dto) -> QCoro::Task<> {
            const auto answer = co_await api.group<OutgoingInvoiceApi>().updateItem(dto);
            throwWhenRefused(answer);
        }(m_services.api, body.build())));
}

QCoro::Task<bool> OutgoingInvoiceFormService::storeLinesAtExportVat()
{
    api::OutgoingInvoiceCreateDtoBuilder &record
        = m_services.outgoing.outgoingInvoiceDraftBuilder();
    if (!exportLineTakesReason(record.scenario(), record.type()))
        co_return false;
    QPointer<OutgoingInvoiceFormService> self(this);
    api::List<api::InvoiceItemDto> lines;
    lines = co_await m_services.items.storedLinesOf(savedDraftId());
    if (!self || lines.empty())
        co_return false;
    co_await m_services.items.readExemptReasons();
    if (!self)
        co_return false;
    std::vector<QCoro::Task<>> puts;
    for (const auto &item : lines) {
        const ExportLineTaxes stored {item.vatPercent(), item.vatExemptCode()};
        const ExportLineVerdict verdict = exportLineVerdict(
            record.scenario(), record.type(), stored, m_services.items.exemptReasons());
        // A refused line stopped the header before its save.
        if (verdict.refused || verdict.taxes == stored || !item.id())
            continue;
        api::InvoiceItemCreateDtoBuilder update = toInvoiceItemCreateBuilder(item);
        update.setVatPercent(verdict.taxes.vatPercent);
        puts.push_back(putLine(update, item.id()));
    }
    if (puts.empty())
        co_return false;
    co_await awaitAll(std::move(puts));
    co_return true;
}

void OutgoingInvoiceViewModel::openNewFormUnlessOpened()
{
    if (m_formOpened) {
        m_formOpened = false;
        return;
    }
    setFormReady(false);
    QPointer<OutgoingInvoiceViewModel> self(this);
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
