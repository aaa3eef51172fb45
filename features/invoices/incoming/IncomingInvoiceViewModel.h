#pragma once

#include "api/records/act/ActDto.h"
#include "api/records/invoice/IncomingInvoiceCreateDto.h"
#include "api/records/invoice/IncomingInvoiceSaveDto.h"
#include "api/records/invoice/IncomingInvoiceUpdateDto.h"
#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceItemDto.h"
#include "api/records/invoice/InvoiceNoteDto.h"
#include "features/invoices/incoming/IncomingInvoiceBuyer.h"
#include "forms/invoice/IncomingInvoiceForm.h"
#include "shell/WriteAction.h"
#include "ui_kit/forms/FormHelper.h"

#include <QDate>
#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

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
class ModalRoute;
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
    Q_PROPERTY(brantel::FormHelper *buyerFormModel READ buyerFormModel CONSTANT)
    Q_PROPERTY(brantel::FormHelper *invoiceFormModel READ invoiceFormModel CONSTANT)
    // What the header step shows: issueDate, type, currency, rate (texts) and showsRate.
    Q_PROPERTY(QVariantMap header READ header NOTIFY headerChanged)
    // The loaded types of the scenario as {id: wire value, text}.
    Q_PROPERTY(QVariantList typeChoices READ typeChoices NOTIFY typeChoicesChanged)
    // A locked party's names, title and tax office are typed for this invoice.
    Q_PROPERTY(bool partyLocked READ partyLocked NOTIFY incomingInvoiceDraftBuilderChanged)
    // False while a new form's lists load: its steps take no input until the defaults are in.
    Q_PROPERTY(bool formReady READ formReady NOTIFY formReadyChanged)
public:
    struct Services
    {
        ApiClient &api;
        MessageStore &messages;
        ModalStack &modals;
        Navigator &navigator;
        InvoiceStore &invoices;
        CompanyStore &companies;
        const AppSettingsStore &settings;
        ActStore &acts;
        DefinitionStore &definitions;
        IncomingInvoiceItemViewModel &items;
        StockStore &stocks;
    };
    // Opens the act picker for suppliers; the chosen act goes to the callback.
    using PickSupplier = std::function<void(std::function<void(api::ActDto)>)>;

    explicit IncomingInvoiceViewModel(Services services, QObject *parent = nullptr);
    ~IncomingInvoiceViewModel() override;

    api::IncomingInvoiceCreateDtoBuilder &incomingInvoiceDraftBuilder() { return m_draft; }
    void setIncomingInvoiceDraftBuilder(api::IncomingInvoiceCreateDtoBuilder builder);
    api::IncomingInvoiceSaveDtoBuilder &incomingInvoiceSaveDtoBuilder() { return m_save; }
    const std::optional<api::InvoiceDto> &updateInvoice() const { return m_updateInvoice; }
    void setUpdateInvoice(std::optional<api::InvoiceDto> invoice);
    // The company left: an open form starts over empty (its draft, the invoice it updates, the
    // supplier typed), and an open still loading for it fills nothing.
    void forgetCompanyData();
    bool isUpdateMode() const;

    IncomingInvoiceBuyer *buyer() { return &m_buyer; }
    forms::IncomingInvoiceForm *invoiceForm() { return &m_form; }
    QString buyerText() const { return m_buyerText; }
    void setBuyerText(const QString &text);
    FormHelper *buyerFormModel() { return &m_buyerFormModel; }
    FormHelper *invoiceFormModel() { return &m_invoiceFormModel; }

    // A new invoice's page shows at once, its supplier picker beside the lists; a stored draft's
    // once the draft is read.
    QCoro::Task<> openForm(std::optional<std::string> invoiceId = std::nullopt);
    bool formReady() const { return m_formReady; }
    QCoro::Task<> initStore();
    QCoro::Task<> setInvoiceForUpdate(std::string invoiceId);
    void initDraftDefaults(const QDateTime &now = QDateTime::currentDateTime());
    void appendInvoiceNote(const api::InvoiceNoteDto &note);
    QCoro::Task<> loadBuyerAct(std::optional<std::string> actId);
    QCoro::Task<> selectBuyerAct(api::ActDto act);
    QCoro::Task<> fillBuyerForm();
    static api::IncomingInvoiceCreateDtoBuilder
    draftBuilderFromInvoice(const api::InvoiceDto &invoice);

    // The header stored on the backend: created the first time, updated afterwards, then the
    // draft and its lines read back. True once a draft exists.
    // `form` is the page saved from (none: the view model): a draft still waiting for the
    // period when it has gone sends nothing.
    QCoro::Task<bool> saveIncomingInvoiceDraftStep(const QObject *form = nullptr);
    QCoro::Task<> createIncomingInvoiceDraft();
    QCoro::Task<> updateIncomingInvoiceDraft();
    // A locked party's typed name and tax office go with the draft.
    void fillDraftActFields();
    static api::IncomingInvoiceUpdateDtoBuilder
    toIncomingInvoiceUpdateDto(api::IncomingInvoiceCreateDtoBuilder &draft);
    // The draft's lines, then the draft with its totals; nothing without an id. A failure is
    // shown and passed on.
    QCoro::Task<> reloadIncomingInvoiceDraft(std::optional<std::string> draftId);

    // A failure is shown and passed on; the sheet that asked stays open.
    QCoro::Task<> cancelIncomingInvoice(std::string invoiceId, QString note);
    QCoro::Task<> confirmOrRejectInvoice(std::string invoiceId, bool accepted, QString note);

    // The header step.
    QVariantMap header();
    QVariantList typeChoices() const;
    Q_INVOKABLE void pickTypeId(int wire);
    Q_INVOKABLE QVariantList currencyTexts() const;
    Q_INVOKABLE void selectCurrency(int index);
    Q_INVOKABLE void setRateText(const QString &text);
    Q_INVOKABLE void pickCurrencyRate(const QVariant &forexSelling);
    // The day's rates for the currency rate sheet.
    Q_INVOKABLE QVariantList currencyRates() const;
    Q_INVOKABLE QDateTime issueDateValue();
    Q_INVOKABLE QDateTime earliestIssueDate() const;
    Q_INVOKABLE void pickIssueDate(const QDateTime &date);
    // A note picked in the quick note sheet.
    Q_INVOKABLE void appendPickedNote(const QString &note);
    // Whether the note field holds the note already, so the sheet ticks it.
    Q_INVOKABLE bool hasNote(const QString &note) const;

    // The form's steps: leaving the header saves it (done(bool) says whether the form moves
    // on); the items step opens the item sheet while the draft has no lines; finishing ends
    // on the success page.
    Q_INVOKABLE void leaveHeaderStep(const QJSValue &done, QObject *form = nullptr);
    Q_INVOKABLE void openItemSheetWhenEmpty();

    // The party step.
    bool partyLocked() const;
    Q_INVOKABLE void searchSupplier(const QString &text);
    // A tap on the tax number opens the supplier picker while no supplier is chosen.
    Q_INVOKABLE void tapSupplierTaxNumber();
    Q_INVOKABLE void clearBuyer();
    Q_INVOKABLE void typeAddress(const QString &text);
    // The supplier's invoice addresses with a street, for the address picker; none means the
    // address is typed.
    Q_INVOKABLE QVariantList supplierAddressRows() const;
    Q_INVOKABLE int supplierAddressIndex();
    Q_INVOKABLE void pickSupplierAddress(int index);
    // The acts' address form for the supplier, a new invoice address.
    Q_INVOKABLE void openSupplierAddressForm();

    // The item sheet: opened for a new line or for a stored one, its save (checked, stored,
    // the draft read back, then closed) and its close; a row's delete asks first.
    QCoro::Task<> openIncomingInvoiceItemSheet();
    QCoro::Task<> editIncomingInvoiceItem(api::InvoiceItemDto item);
    QCoro::Task<> saveIncomingInvoiceItem();
    QCoro::Task<> deleteIncomingInvoiceItem(std::optional<std::string> itemId);
    Q_INVOKABLE void openItemSheet();
    Q_INVOKABLE void editItem(const QString &itemId);
    Q_INVOKABLE void saveItem();
    Q_INVOKABLE void closeItemSheet();
    Q_INVOKABLE void askDeleteItem(const QString &itemId);
    Q_INVOKABLE void refreshItems();
    Q_INVOKABLE void openPricingSheet();
    Q_INVOKABLE void finishForm();

    // The cancel and reject sheets of an incoming invoice, and their confirmed requests.
    Q_INVOKABLE void showCancelSheet(const QString &invoiceId);
    Q_INVOKABLE void showRejectSheet(const QString &invoiceId);
    Q_INVOKABLE void confirmCancel(const QString &invoiceId, const QString &note);
    Q_INVOKABLE void confirmReject(const QString &invoiceId, const QString &note);

    // The provider import dialog over the purchase list: the current month's first and last
    // days as "yyyy-MM-dd", and apply.
    Q_INVOKABLE void openProviderImport();
    Q_INVOKABLE QVariantMap providerImportRange() const;
    static QVariantMap providerImportRangeOf(QDate today);
    Q_INVOKABLE void applyProviderImport(const QString &start, const QString &end);

    // A test stands in for the act picker; none puts the quick act picker back.
    void setSupplierPicker(PickSupplier pick) { m_pickSupplier = std::move(pick); }

    QString toString() const;

signals:
    void incomingInvoiceDraftBuilderChanged();
    void updateInvoiceChanged();
    void modeChanged();
    void buyerTextChanged();
    void headerChanged();
    void typeChoicesChanged();
    void formReadyChanged();

private:
    // A fresh draft and buyer; gives the open's number.
    int startForm();
    QCoro::Task<> loadFormLists();
    // The item form, the defaults from the lists, and the steps take input.
    void fillOpenedForm();
    QCoro::Task<> openNewForm();
    void setFormReady(bool ready);
    void pickSupplier(std::optional<QString> searchText = std::nullopt);
    // What a locked party's fields hold goes to the act's details before the draft is stored.
    void takeTypedParty();
    void showNoteSheet(const QString &invoiceId, bool reject);
    // Asks first; a yes sends the cancellation, or the rejection, with the note.
    void confirmNote(const QString &invoiceId, const QString &note, bool reject);
    // After a cancel, accept or reject the backend took: the row reads `now` at once.
    QCoro::Task<> closeRefreshAndSay(std::string invoiceId, const char *successKey,
                                     api::InvoiceStatuses now);

    Services m_services;
    PickSupplier m_pickSupplier;
    IncomingInvoiceBuyer m_buyer;
    forms::IncomingInvoiceForm m_form;
    QString m_buyerText;
    FormHelper m_buyerFormModel {QStringLiteral("buyer_form")};
    FormHelper m_invoiceFormModel {QStringLiteral("invoice_form")};
    QString m_rateText;
    QPointer<ModalRoute> m_noteSheet;
    QPointer<ModalRoute> m_itemSheet;
    api::IncomingInvoiceCreateDtoBuilder m_draft;
    api::IncomingInvoiceSaveDtoBuilder m_save;
    std::optional<api::InvoiceDto> m_updateInvoice;
    // A header or line save under way: one tap sends one request.
    bool m_headerSaving = false;
    // A line's delete runs once at a time.
    ActionGate m_deletingItem;
    // The note sheet's cancel or reject: one request while it runs.
    ActionGate m_answering;
    bool m_formReady = true;
    int m_opens = 0;
    bool m_itemSaving = false;
};

} // namespace brantel
