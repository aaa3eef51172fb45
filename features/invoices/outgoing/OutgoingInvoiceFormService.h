#pragma once

#include "api/records/invoice/InvoiceItemCreateDto.h"
#include "api/records/invoice/InvoiceItemDto.h"
#include "api/records/invoice/InvoiceTypes.h"
#include "api/records/invoice/OutgoingInvoiceCreateDto.h"
#include "api/records/invoice/OutgoingInvoiceUpdateDto.h"
#include "api/records/invoice/SgkDocRefTypes.h"
#include "api/serialization/List.h"
#include "features/invoices/lines/ExportLineRule.h"
#include "features/invoices/outgoing/OutgoingInvoiceSteps.h"
#include "shell/WriteAction.h"

#include <QJSValue>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class DefinitionStore;
class FeatureRegistry;
class FormHelper;
class InvoiceHeaderStepModel;
class InvoiceStore;
class MessageStore;
class Navigator;
class OutgoingInvoiceChargeDocRefViewModel;
class OutgoingInvoiceDespatchViewModel;
class OutgoingInvoiceDocRefViewModel;
class OutgoingInvoiceItemViewModel;
class OutgoingInvoiceReceiverViewModel;
class OutgoingInvoiceSgkDocRefViewModel;
class OutgoingInvoiceViewModel;

// The outgoing invoice form around its steps: the draft saved when the header step is left, the
// stored lines rewritten when the invoice type changed, the end check by invoice type before
// the success page, and what opening the form asks of the steps (OutgoingInvoiceSteps). The
// steps share the draft (OutgoingInvoiceViewModel::draft()); only this form calls into them.
class OutgoingInvoiceFormService final : public QObject, public OutgoingInvoiceSteps
{
    Q_OBJECT
    // The items step's form: the line editor's.
    Q_PROPERTY(brantel::FormHelper *itemsForm READ itemsForm CONSTANT)
    // The header step's texts, options and picks.
    Q_PROPERTY(QObject *header READ headerObject CONSTANT)
public:
    struct Services
    {
        ApiClient &api;
        MessageStore &messages;
        Navigator &navigator;
        const DefinitionStore &definitions;
        const AppSettingsStore &settings;
        InvoiceStore &invoices;
        OutgoingInvoiceViewModel &outgoing;
        OutgoingInvoiceReceiverViewModel &receiver;
        OutgoingInvoiceItemViewModel &items;
        OutgoingInvoiceDocRefViewModel &docRefs;
        OutgoingInvoiceSgkDocRefViewModel &sgk;
        OutgoingInvoiceChargeDocRefViewModel &charge;
        OutgoingInvoiceDespatchViewModel &despatches;
    };
    explicit OutgoingInvoiceFormService(Services services, QObject *parent = nullptr);
    ~OutgoingInvoiceFormService() override;

    void setHeader(std::unique_ptr<InvoiceHeaderStepModel> header);
    InvoiceHeaderStepModel *header() const { return m_header.get(); }

    // The end check of the invoice's type; opens "/invoice-success" when it passes.
    QCoro::Task<> finishOutgoingInvoice(api::List<api::InvoiceItemDto> items,
                                        std::optional<api::InvoiceTypes> type,
                                        std::optional<api::SgkDocRefTypes> sgkType);
    // Each shows the first failing condition as an info message.
    bool validateVatPercentsInRange(const api::List<api::InvoiceItemDto> &items) const;
    bool validateSatisVat(const api::List<api::InvoiceItemDto> &items) const;
    bool validateOzelMatrahItems(const api::List<api::InvoiceItemDto> &items) const;
    bool validateTevkifatItems(const api::List<api::InvoiceItemDto> &items) const;
    bool validateIhracKayitliItems(const api::List<api::InvoiceItemDto> &items) const;
    bool validateSgkDocRef(std::optional<api::SgkDocRefTypes> sgkType) const;
    bool validateChargeDocRef() const;

    // The PUTs of the lines that the new type changes, run together; the first failure is
    // shown (each failing PUT shows its own) and passed on.
    QCoro::Task<> updateItemsForInvoiceType(api::List<api::InvoiceItemDto> items,
                                            api::InvoiceTypes type);
    // The line's update for a type that is not exempt; none when it needs none. A failed stock
    // lookup passes on.
    QCoro::Task<std::optional<api::InvoiceItemCreateDtoBuilder>>
    itemUpdateForInvoiceType(api::InvoiceItemDto item, api::InvoiceTypes type);

    // Saving the draft from the header step (OutgoingInvoiceDraftSave.cpp). Each save shows
    // its own failure and sets the draft's status; a failed request makes the result false,
    // nothing passes on.
    QCoro::Task<bool> saveDraftAfterHeaderStep(const QObject *form = nullptr);
    // Rewrites the stored lines when the type differs from the one they were laid out for;
    // true when there were lines. A failed rewrite passes on.
    QCoro::Task<bool> syncItemsAfterTypeChange();
    static api::OutgoingInvoiceUpdateDtoBuilder
    toOutgoingInvoiceUpdateDto(api::OutgoingInvoiceCreateDtoBuilder &draft,
                               std::optional<std::string> id);

    // The form page's hooks. Leaving the header step saves the draft and rewrites the lines
    // after a type change; done(true) lets the form move on.
    // `form` is the page saved from: a draft still waiting for the period when it has gone
    // sends nothing.
    Q_INVOKABLE void leaveHeaderStep(const QJSValue &done, QObject *form = nullptr);
    Q_INVOKABLE void openItemSheetWhenEmpty();
    Q_INVOKABLE void finishForm();
    FormHelper *itemsForm();

    // The steps, for opening the form (OutgoingInvoiceFormSteps.cpp).
    void resetReceiver() override;
    QCoro::Task<> initReceiverStep() override;
    void setReceiverForUpdateRepeat(std::optional<std::string> actId) override;
    QCoro::Task<> loadReceiverAct(std::optional<std::string> actId) override;
    bool hasReceiverAct() const override;
    bool receiverHasPkAlias() const override;
    std::optional<api::DateTime> receiverRegisteredAt() const override;
    QCoro::Task<> moveReceiverToBasicScenario() override;
    QCoro::Task<> loadInvoiceItems(std::optional<std::string> invoiceId) override;
    std::optional<std::string> firstItemWarehouseId() const override;
    void resetDocRefs() override;
    QCoro::Task<> loadDocRefs(std::string invoiceId, bool sgk, bool charge) override;
    void attachDocRefsToDraft(OutgoingInvoiceDraft &draft) override;

private:
    void info(const char *key) const;
    bool checkReceiverForType();
    // A header that changes the scenario or type of stored lines: each line of the invoice it
    // heads, as the rewrite after the save leaves it, must pass the export rule, or nothing is
    // saved (the items step's message is shown). The lines and the exemption list are read
    // when not held; a failed read is shown and refuses nothing of its own.
    QCoro::Task<bool> checkLinesForHeader();
    // The invoice whose stored lines the header heads; none for a new invoice.
    std::optional<std::string> linesInvoiceId() const;
    // The first of the lines that the export rule refuses under that header, each taken as
    // the rewrite for a changed type leaves it; none when all pass.
    std::optional<ExportLineVerdict> refusedLine(const api::List<api::InvoiceItemDto> &lines,
                                                 std::optional<api::InvoiceScenarios> scenario,
                                                 std::optional<api::InvoiceTypes> type,
                                                 bool rewrite) const;
    // The stored lines whose VAT the export rule changes though their type stays, stored so;
    // true when there were any. A failed PUT passes on.
    QCoro::Task<bool> storeLinesAtExportVat();
    QCoro::Task<> putLine(api::InvoiceItemCreateDtoBuilder &update, std::optional<std::string> id);
    // The end check on the draft's stored lines, read again when those held are not known to
    // be them.
    QCoro::Task<> finishOnStoredLines();
    QCoro::Task<bool> createDraft();
    QCoro::Task<bool> updateDraft();
    QCoro::Task<bool> saveDraftReferences();
    // The invoice being updated, else the saved draft.
    std::optional<std::string> savedDraftId() const;
    // The invoice list is another feature's: reached through its hook.
    void reloadInvoiceList();

    QObject *headerObject() const;

    Services m_services;
    std::unique_ptr<InvoiceHeaderStepModel> m_header;
    // The header step's draft save runs once at a time, and so does the finish.
    ActionGate m_headerLeaving;
    ActionGate m_finishing;
};

// The form's registration: the service, its QML singleton and the form's routes.
void registerOutgoingInvoiceForm(FeatureRegistry &registry);

} // namespace brantel
