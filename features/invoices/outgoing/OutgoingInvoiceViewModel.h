#pragma once

#include "api/records/company/CompanyDocNoTemplateDto.h"
#include "api/records/invoice/ApiResultOfOutgoingInvoiceSaveResultDto.h"
#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceNoteDto.h"
#include "api/records/invoice/OutgoingInvoiceCreateDto.h"
#include "api/records/invoice/OutgoingInvoiceUpdateDto.h"
#include "api/records/stock/WarehouseDto.h"
#include "features/invoices/outgoing/OutgoingInvoiceDraft.h"
#include "shell/WriteAction.h"
#include "ui_kit/forms/FormHelper.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brantel {

class ActionModal;
class ActionPage;
class ApiClient;
class CompanyStore;
class DefinitionStore;
class InvoiceStore;
class MessageStore;
class ModalStack;
class Navigator;
class OutgoingInvoiceSteps;
struct OutgoingInvoiceEntryWork;
class StockStore;
class WarehouseViewModel;

// The outgoing invoice being prepared and the actions on outgoing invoices: opening the form
// new, for update or to repeat an invoice with the draft's defaults; signing and sending to the
// provider; cancelling, reverting a cancellation, returning to draft, deleting a draft and the
// receiver's reject reason.
class OutgoingInvoiceViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY modeChanged)
    Q_PROPERTY(bool isRepeatMode READ isRepeatMode NOTIFY modeChanged)
    // False while a form page pushed by itself waits for its lists and defaults.
    Q_PROPERTY(bool formReady READ formReady NOTIFY formReadyChanged)
    Q_PROPERTY(brantel::FormHelper *invoiceForm READ invoiceForm CONSTANT)
    Q_PROPERTY(brantel::OutgoingInvoiceDraft *draft READ draftObject CONSTANT)
public:
    // The text in the answer of a signing that asks for a later issue date.
    static const QString issueDateTooEarlySentence;

    OutgoingInvoiceViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                             Navigator &navigator, DefinitionStore &definitions,
                             InvoiceStore &invoices, CompanyStore &companies, StockStore &stocks,
                             WarehouseViewModel &warehouses, std::function<int()> homeTabIndex,
                             QObject *parent = nullptr);
    ~OutgoingInvoiceViewModel() override;

    api::OutgoingInvoiceCreateDtoBuilder &outgoingInvoiceDraftBuilder()
    {
        return m_draft->builder();
    }
    // Puts into the draft the period it is saved with: a stored or repeated invoice keeps its
    // own, a new one takes the company's of this moment. False when it goes out without.
    QCoro::Task<bool> takePeriodForDraft(const QObject *form = nullptr);
    // The invoice being prepared, shared by the form's steps.
    OutgoingInvoiceDraft &draft() { return *m_draft; }
    void setOutgoingInvoiceDraftBuilder(api::OutgoingInvoiceCreateDtoBuilder builder);
    const std::optional<api::InvoiceDto> &updateInvoice() const { return m_updateInvoice; }
    void setUpdateInvoice(std::optional<api::InvoiceDto> invoice);
    const std::optional<api::InvoiceDto> &repeatInvoice() const { return m_repeatInvoice; }
    void setRepeatInvoice(std::optional<api::InvoiceDto> invoice);
    const std::optional<api::WarehouseDto> &selectedWarehouse() const { return m_warehouse; }
    void setSelectedWarehouse(std::optional<api::WarehouseDto> warehouse);
    const std::optional<api::CompanyDocNoTemplateDto> &selectedDocNoTemplate() const
    {
        return m_template;
    }
    void setSelectedDocNoTemplate(std::optional<api::CompanyDocNoTemplateDto> docNoTemplate);

    bool isUpdateMode() const;
    bool isRepeatMode() const { return m_repeatInvoice.has_value(); }
    std::optional<api::DateTime> minAllowedInvoiceDate() const;
    // The type the item list was last laid out for.
    std::optional<api::InvoiceTypes> itemsInvoiceType;

    FormHelper *invoiceForm() { return &m_form; }

    // Opening the form.
    // In place: the form page is already showing (it was pushed by itself), so nothing is
    // pushed; its steps are built once the lists and defaults are in.
    QCoro::Task<> openOutgoingInvoiceForm(std::optional<std::string> invoiceId = std::nullopt,
                                          bool repeat = false, bool inPlace = false);
    QCoro::Task<> initStore();
    QCoro::Task<> setInvoiceForUpdate(std::string invoiceId);
    QCoro::Task<> setInvoiceForRepeat(std::string invoiceId);
    void initDraftDefaults(const QDateTime &now = QDateTime::currentDateTime());
    // The company left: an open form starts over empty (its draft, the invoice it updates or
    // repeats, the warehouse and number template picked).
    void forgetCompanyData();
    void appendInvoiceNote(const api::InvoiceNoteDto &note);
    static api::OutgoingInvoiceCreateDtoBuilder
    draftBuilderFromInvoice(const api::InvoiceDto &invoice);

    // The action sheet's "sign": closes the sheet, then asks first for a total above 100000 (no
    // wait) or an issue date 8 or more whole days old (5 s wait), and signs after OK.
    void confirmAndSignOutgoingInvoice(std::optional<api::InvoiceDto> invoice,
                                       const QDateTime &now = QDateTime::currentDateTimeUtc());
    // Whole days from the issue date (now without one) to now, truncated toward zero.
    static qint64 wholeDaysSinceIssue(const api::InvoiceDto &invoice, const QDateTime &now);

    // Signing and sending; a send or sign the backend refused is shown as failed.
    QCoro::Task<> saveOutgoingInvoiceDraft(std::optional<api::InvoiceDto> invoice);
    QCoro::Task<> sendOutgoingInvoice(std::optional<api::InvoiceDto> invoice);
    // Starts a write on a stored invoice (sign, send, cancel, revert, back to draft, delete)
    // unless one runs: a second tap while it runs sends nothing.
    template<typename Start> void runWrite(Start start)
    {
        runOnce(m_writing, m_messages, std::move(start));
    }
    QCoro::Task<bool> checkEArchiveReceiver(std::optional<api::InvoiceDto> invoice,
                                            bool fromSend = false);
    void onOutgoingInvoiceSaved(
        const std::optional<api::ApiResultOfOutgoingInvoiceSaveResultDto> &answer,
        const api::InvoiceDto &invoice);

    // State actions.
    QCoro::Task<> cancelInvoiceBody(std::optional<std::string> invoiceId);
    QCoro::Task<> cancelInvoiceWithNote(std::string invoiceId, QString note);
    QCoro::Task<> setCancelledInvoiceAsSent(std::string invoiceId);
    QCoro::Task<> setSavedInvoiceAsDraft(std::string invoiceId);
    QCoro::Task<> deleteDraftInvoice(std::string invoiceId);
    QCoro::Task<std::optional<QString>> getRejectReason(std::string invoiceId);
    // The action sheet's "delete_or_reject": delete a draft, cancel an e-archive invoice (each
    // after a question), or show a rejected invoice's reason in the cancel-with-note sheet.
    QCoro::Task<> deleteOrReject(std::optional<api::InvoiceDto> invoice);

    // The rejection-reason sheet: the receiver's reason (none when it could not be loaded), a
    // note, and the cancellation with that note.
    void showOutgoingInvoiceCancelForm(const api::InvoiceDto &invoice,
                                       const std::optional<QString> &reason);
    // The form page opened without openOutgoingInvoiceForm (the home menu pushes the route):
    // starts a new invoice in place. Returns at once; failures are shown.
    Q_INVOKABLE void openNewFormUnlessOpened();
    void markFormOpened() { m_formOpened = true; }
    bool formReady() const { return m_formReady; }
    void setFormReady(bool ready);

    // What opening the form asks of its steps: the form's own (OutgoingInvoiceFormService)
    // unless a test stood in with others; none puts the form's back.
    void setSteps(OutgoingInvoiceSteps *steps) { m_steps = steps; }

    // The cancel-with-note sheet's button: asks first, then cancels with the typed note; the
    // sheet stays open with the note when it fails.
    Q_INVOKABLE void confirmCancelWithNote(const QString &invoiceId, const QString &note);

    QString toString() const;

signals:
    void outgoingInvoiceDraftBuilderChanged();
    void updateInvoiceChanged();
    void repeatInvoiceChanged();
    void selectedWarehouseChanged();
    void selectedDocNoTemplateChanged();
    void modeChanged();
    void formReadyChanged();

private:
    ActionGate m_writing;
    QCoro::Task<> refreshInvoice(std::optional<std::string> invoiceId);
    // Empties the draft and the steps (the lines but for their own start).
    void resetForm();
    // Empties the draft and the steps and loads what the form picks from.
    QCoro::Task<> resetAndLoadForForm();
    void pushFormUnlessShown();
    // After a cancel or its revert the backend took: the rows read `now` at once.
    // `sheet` is the one the action began from.
    QCoro::Task<> closeRefreshAndSayCancelled(ActionModal sheet, std::string invoiceId,
                                              api::InvoiceStatuses now);
    // `page` is the one the signing began on, which a confirmed date question leaves.
    void showSignFailure(const QString &text, const ActionPage &page);
    OutgoingInvoiceDraft *draftObject() { return m_draft.get(); }
    OutgoingInvoiceSteps &steps();
    // Whether the opening `opening` of the form has ended: a later opening began, the company
    // was left, or the page it began on is gone. It then goes no further.
    bool openingEnded(std::uint64_t opening) const;
    // Whether that opening goes on to show the form: it has not ended, and a form it pushes
    // opens only while the page it began on is on top (a page opened over it stays on top).
    bool formShows(std::uint64_t opening) const;

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    DefinitionStore &m_definitions;
    InvoiceStore &m_invoices;
    CompanyStore &m_companies;
    StockStore &m_stocks;
    WarehouseViewModel &m_warehouses;
    std::function<int()> m_homeTabIndex;
    OutgoingInvoiceSteps *m_steps = nullptr;
    bool m_formOpened = false;
    // Counts the openings of the form; the page the last one began on.
    std::uint64_t m_openings = 0;
    QPointer<const QObject> m_openingPage;
    bool m_openingOnPage = false;
    bool m_openingPushes = false;
    bool m_formReady = true;
    FormHelper m_form;

    // Held by pointer: the view model's const readers may build its record.
    std::unique_ptr<OutgoingInvoiceDraft> m_draft;
    std::optional<api::InvoiceDto> m_updateInvoice;
    std::optional<api::InvoiceDto> m_repeatInvoice;
    std::optional<api::WarehouseDto> m_warehouse;
    std::optional<api::CompanyDocNoTemplateDto> m_template;
};

// The action sheet's outgoing entries as this view model does them; `outgoing` is called on
// each tap.
OutgoingInvoiceEntryWork
outgoingInvoiceEntryWork(std::function<OutgoingInvoiceViewModel &()> outgoing);

} // namespace brantel
