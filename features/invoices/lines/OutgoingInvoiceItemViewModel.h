#pragma once

#include "api/records/invoice/InvoiceItemCreateDto.h"
#include "api/records/invoice/InvoiceItemDto.h"
#include "api/serialization/List.h"
#include "features/invoices/lines/ExportLineRule.h"
#include "features/invoices/lines/InvoiceLineDraft.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class DefinitionStore;
class FormHelper;
class InvoiceStore;
class MessageStore;
class ModalStack;
class OutgoingInvoiceItemDeliveryViewModel;
class OutgoingInvoiceItemTaxesViewModel;
class OutgoingInvoiceLine;
class QuickOtherTaxesViewModel;
class QuickTaxExemptsViewModel;
class QuickTevkifatViewModel;
class StockStore;
class WarehouseViewModel;

// The items step of the outgoing invoice: the draft's stored lines, their cards and the totals
// panel, and the item sheet that stores the line being edited (OutgoingInvoiceLine, with its
// taxes and delivery detail beside it). Every line is stored on the backend at once; the draft's
// totals are read back, never summed here.
class OutgoingInvoiceItemViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isInvoiceItemUpdate READ isInvoiceItemUpdate NOTIFY invoiceItemUpdateDtoChanged)
    Q_PROPERTY(bool formHasOverQuantity READ formHasOverQuantity NOTIFY stateChanged)
    // The items step: one card per stored line, and the count badge.
    Q_PROPERTY(QVariantList itemCards READ itemCards NOTIFY itemCardsChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY invoiceItemListChanged)
    // The draft's last read of its lines failed and none has landed since: the lines held are
    // not the draft's, and its totals are not known either.
    Q_PROPERTY(bool linesUnread READ linesUnread NOTIFY linesUnreadChanged)
    // The totals panel: the draft's figures as the backend last gave them.
    Q_PROPERTY(QVariantMap totals READ totals NOTIFY totalsChanged)
public:
    struct Services
    {
        ApiClient &api;
        MessageStore &messages;
        ModalStack &modals;
        DefinitionStore &definitions;
        InvoiceStore &invoices;
        AppSettingsStore &settings;
        StockStore &stocks;
        WarehouseViewModel &warehouses;
        QuickTaxExemptsViewModel &taxExempts;
        QuickTevkifatViewModel &tevkifat;
        QuickOtherTaxesViewModel &otherTaxes;
        InvoiceLineDraft draft;
        OutgoingInvoiceLine &line;
        OutgoingInvoiceItemTaxesViewModel &taxes;
        OutgoingInvoiceItemDeliveryViewModel &delivery;
    };
    explicit OutgoingInvoiceItemViewModel(Services services, QObject *parent = nullptr);

    api::InvoiceItemCreateDtoBuilder &invoiceItemBuilder();
    // The item sheet's fields (the edited line's).
    FormHelper *productAndServicesFormModel();
    const std::optional<api::InvoiceItemDto> &invoiceItemUpdateDto() const;
    bool isInvoiceItemUpdate() const;
    const api::List<api::InvoiceItemDto> &invoiceItemList() const { return m_items; }
    // The whole exemption list the lines' reasons are checked against (ExportLineRule).
    const api::List<api::TaxExemptReasonModel> &exemptReasons() const;
    // Reads the exemption list unless it is held for the current company; a failed read is
    // shown and passed on.
    QCoro::Task<> readExemptReasons();
    // The lines of the draft being edited (the invoice store's outgoing draft).
    void setInvoiceItemList(api::List<api::InvoiceItemDto> list);
    // The stored lines of that invoice, none without an id: the held ones when they are its
    // as last read, else read now (a failure is shown and passed on). Lines held from before a
    // failed read or a line's write are not taken.
    QCoro::Task<api::List<api::InvoiceItemDto>> storedLinesOf(std::optional<std::string> invoiceId);
    // Whether the lines held are the stored ones of that invoice as last read.
    bool holdsStoredLinesOf(const std::optional<std::string> &invoiceId) const;
    bool linesUnread() const { return m_linesUnread; }
    // A line of the draft is being written: the lines held may no longer be the stored ones,
    // and a read sent before the write lands nowhere.
    void linesWriteBegins();
    // A new invoice: no lines, and no answer of a read begun for another invoice lands.
    void startWithoutLines();
    // The company left: the draft's lines go.
    void forgetCompanyData();
    bool formHasOverQuantity() const { return m_overQuantity; }
    void setFormHasOverQuantity(bool value);

    // The stored lines of an invoice; without an id the list empties. A failure is shown and
    // passed on.
    QCoro::Task<> loadInvoiceItems(std::optional<std::string> invoiceId);
    // The draft's stored lines, then the draft with its totals into the invoice store; without
    // an id nothing happens. A failed line load skips the draft and is passed on; so does a
    // line load of an invoice the form has left, quietly.
    QCoro::Task<> reloadDraftItemsAndTotals(std::optional<std::string> draftId);
    // Starts the line editor on a new line: the line is reset at once, the lists it needs load
    // after (their failures are shown).
    void initItemForm();
    // As initItemForm, awaiting the loads; the first failure is passed on, and then neither the
    // default taxes nor the default warehouse are applied.
    QCoro::Task<> resetItemForm();
    // Opens the item sheet on the line as it stands; returns once it is open.
    Q_INVOKABLE void openOutgoingInvoiceItemSheet();
    // The warehouse of the first stored line.
    std::optional<std::string> firstItemWarehouseId() const;

    // What stays of the stock's balance in the invoice's warehouse with this line and the other
    // stored lines.
    double remainingQuantity();
    // The quantity field's check: the message key, or the empty text when valid.
    QString quantityError(const QString &text);

    // Storing, changing and deleting lines.
    bool validateItem();
    QCoro::Task<> addProductOrService();
    QCoro::Task<> addInvoiceItem();
    QCoro::Task<> updateInvoiceItem();
    // Check, store, close the sheet and reload the draft; a refused store keeps the sheet open.
    // A second save while one of the same sheet runs sends nothing; once the sheet is closed,
    // the save closes no sheet opened since, and one still checking sends nothing.
    QCoro::Task<> saveOutgoingInvoiceItem();
    QCoro::Task<> editOutgoingInvoiceItem(api::InvoiceItemDto item);
    QCoro::Task<> deleteDraftInvoiceItem(std::optional<std::string> itemId);
    QCoro::Task<> loadItemDeliveryDetailForEdit(const api::InvoiceItemDto &item);

    QVariantList itemCards() const;
    int itemCount() const { return int(m_items.size()); }
    QVariantMap totals() const;

    // The items step and the totals panel.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void editItem(const QString &id);
    Q_INVOKABLE void confirmDelete(const QString &id);
    Q_INVOKABLE void toggleDetails();
    // The item sheet: its close icon, the panel's back and the save of either bar.
    Q_INVOKABLE void closeSheet();
    Q_INVOKABLE void save(bool formValid, bool fromPanel);
    Q_INVOKABLE QVariant quantityRule();
    // The delivery detail of the line, through the delivery view model when it offers it.
    Q_INVOKABLE void openItemDelivery();

    QString toString() const;

signals:
    void invoiceItemUpdateDtoChanged();
    void invoiceItemListChanged();
    void stateChanged();
    void itemCardsChanged();
    void totalsChanged();
    void linesUnreadChanged();

private:
    // The export rule on the line being edited, on the invoice as last read or written.
    ExportLineVerdict exportVerdict() const;
    // Shows lines without taking them for the stored ones.
    void showLines(api::List<api::InvoiceItemDto> list);
    void setLinesUnread(bool unread);

    // The line's save, one at a time for each sheet opened: a sheet opened since sends its own.
    FormSaveGate m_saving;
    ActionGate m_deleting;
    Services m_services;
    api::List<api::InvoiceItemDto> m_items;
    // The invoice whose stored lines m_items holds (none: no invoice's), and the one the last
    // read or start asked for: an answer for another is dropped.
    std::optional<std::string> m_itemsOf;
    std::optional<std::string> m_itemsWanted;
    // Each read, line write and start takes the next number; a read's answer lands only when
    // nothing has landed, been written or started since it was sent.
    std::uint64_t m_linesEvents = 0;
    std::uint64_t m_linesSettledAt = 0;
    bool m_overQuantity = false;
    bool m_linesUnread = false;
};

} // namespace brantel
