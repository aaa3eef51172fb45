/*
 * Declares the view model that a hand-entered incoming invoice form binds to, along with the
 * services it works on. The views read the mode, the buyer fields, the form and the buyer text
 * through properties, while C++ callers reach the draft through its builder. openForm is the entry
 * that runs the other steps in their required order; calling them singly means keeping that order
 * oneself.
 */
#pragma once

#include "api/records/act/ActDto.h"
#include "api/records/invoice/IncomingInvoiceCreateDto.h"
#include "api/records/invoice/IncomingInvoiceSaveDto.h"
#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceNoteDto.h"
#include "features/invoices/IncomingInvoiceBuyer.h"
#include "forms/invoice/IncomingInvoiceForm.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

namespace brantel {

class ActStore;
class ApiClient;
class AppSettingsStore;
class CompanyStore;
class DefinitionStore;
class IncomingInvoiceItemViewModel;
class InvoiceStore;
class MessageStore;
class ModalStack;
class Navigator;
class StockStore;

// The incoming (purchase) invoice entered by hand while its form is open: opening the form new
// or for a stored draft with the draft's defaults, and the supplier's fields filled from the
// chosen act. The lines are IncomingInvoiceItemViewModel's.
class IncomingInvoiceViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY modeChanged)
    Q_PROPERTY(brantel::IncomingInvoiceBuyer *buyer READ buyer CONSTANT)
    Q_PROPERTY(brantel::forms::IncomingInvoiceForm *invoiceForm READ invoiceForm CONSTANT)
    Q_PROPERTY(QString buyerText READ buyerText WRITE setBuyerText NOTIFY buyerTextChanged)
public:
    // A bundle of references, so copying it copies no service. The view model keeps such a copy,
    // and the services have to outlive it.
    struct Services
    {
        ApiClient &api;
        MessageStore &messages;
        ModalStack &modals;
        Navigator &navigator;
        InvoiceStore &invoices;
        CompanyStore &companies;
        // Const because the settings are just read here, for the default invoice type.
        const AppSettingsStore &settings;
        ActStore &acts;
        DefinitionStore &definitions;
        // The lines have their own view model; this one starts its loading when a form or a stored
        // invoice is opened.
        IncomingInvoiceItemViewModel &items;
        StockStore &stocks;
    };
    // Opens the act picker for suppliers; the chosen act goes to the callback.
    using PickSupplier = std::function<void(std::function<void(api::ActDto)>)>;

    explicit IncomingInvoiceViewModel(Services services, QObject *parent = nullptr);

    // Changes made through this reference send no signal and do not reach the form;
    // setIncomingInvoiceDraftBuilder does both.
    api::IncomingInvoiceCreateDtoBuilder &incomingInvoiceDraftBuilder() { return m_draft; }
    void setIncomingInvoiceDraftBuilder(api::IncomingInvoiceCreateDtoBuilder builder);
    api::IncomingInvoiceSaveDtoBuilder &incomingInvoiceSaveDtoBuilder() { return m_save; }
    const std::optional<api::InvoiceDto> &updateInvoice() const { return m_updateInvoice; }
    void setUpdateInvoice(std::optional<api::InvoiceDto> invoice);
    bool isUpdateMode() const;

    // This pointer and the form's below refer to members, so they stay the same for the life of
    // the view model and are not the caller's to delete.
    IncomingInvoiceBuyer *buyer() { return &m_buyer; }
    forms::IncomingInvoiceForm *invoiceForm() { return &m_form; }
    QString buyerText() const { return m_buyerText; }
    void setBuyerText(const QString &text);

    // Without an id a new invoice is opened and the supplier picker follows; with one the stored
    // invoice is loaded first.
    QCoro::Task<> openForm(std::optional<std::string> invoiceId = std::nullopt);
    QCoro::Task<> initStore();
    QCoro::Task<> setInvoiceForUpdate(std::string invoiceId);
    // The time is a parameter so that a caller can fix the issue date.
    void initDraftDefaults(const QDateTime &now = QDateTime::currentDateTime());
    void appendInvoiceNote(const api::InvoiceNoteDto &note);
    QCoro::Task<> loadBuyerAct(std::optional<std::string> actId);
    QCoro::Task<> selectBuyerAct(api::ActDto act);
    // Works on the act selected in the act store. If its details cannot be loaded, the buyer
    // fields and the selection are cleared and no exception is passed on for that failure.
    QCoro::Task<> fillBuyerForm();
    static api::IncomingInvoiceCreateDtoBuilder
    draftBuilderFromInvoice(const api::InvoiceDto &invoice);

    // A test stands in for the act picker; none puts the quick act picker back.
    void setSupplierPicker(PickSupplier pick) { m_pickSupplier = std::move(pick); }

    QString toString() const;

signals:
    void incomingInvoiceDraftBuilderChanged();
    void updateInvoiceChanged();
    // Follows both the update invoice and the draft ids of the invoice store, the two sources of
    // isUpdateMode.
    void modeChanged();
    void buyerTextChanged();

private:
    void pickSupplier();

    Services m_services;
    // Empty unless a replacement was set; pickSupplier then uses the quick act picker.
    PickSupplier m_pickSupplier;
    IncomingInvoiceBuyer m_buyer;
    forms::IncomingInvoiceForm m_form;
    QString m_buyerText;
    // The stored name and tax office stay here just until fillBuyerForm has moved them into
    // m_buyer.
    api::IncomingInvoiceCreateDtoBuilder m_draft;
    api::IncomingInvoiceSaveDtoBuilder m_save;
    std::optional<api::InvoiceDto> m_updateInvoice;
};

} // namespace brantel
