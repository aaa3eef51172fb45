#pragma once

#include "api/records/act/ActDto.h"
#include "api/records/invoice/InvoiceChargeDocRefCreateDto.h"
#include "api/records/invoice/InvoiceDespatchDocRefCreateOrUpdateDto.h"
#include "api/records/invoice/InvoiceSgkDocRefCreateDto.h"
#include "api/records/invoice/OutgoingInvoiceCreateDto.h"
#include "api/serialization/List.h"
#include "features/invoices/outgoing/ReceiverEntries.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace brantel {

// The outgoing invoice being prepared, shared by the form's steps: the record sent on save and
// what the steps tell each other through it. The receiver step writes the receiver it picked;
// the form reads it when it checks the receiver against the invoice type, the despatch picker
// when it looks for the receiver's despatches, and a line's delivery detail when it adds an
// address to the receiver. A step writes its choices into the record only through the setters
// below, each of which says what changed, so the other steps' fields follow them; the steps
// read the record through builder(), whose readers are not const. The save's status tells
// the page whether it may move on.
class OutgoingInvoiceDraft final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString receiverTaxNumber READ receiverTaxNumberText NOTIFY receiverChanged)
    Q_PROPERTY(bool receiverAbroad READ receiverAbroad NOTIFY receiverChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
public:
    enum class Status { Idle, Saving, Saved, Failed };
    Q_ENUM(Status)

    explicit OutgoingInvoiceDraft(QObject *parent = nullptr);

    api::OutgoingInvoiceCreateDtoBuilder &builder() { return m_builder; }
    // A new record: what an earlier one stored or kept of its receiver is forgotten.
    void setBuilder(api::OutgoingInvoiceCreateDtoBuilder builder);

    // What the stored invoice holds of its receiver: the invoice opened to be updated or
    // repeated, then the draft as last saved; none before anything is stored.
    const std::optional<ReceiverEntries> &storedReceiver() const { return m_storedReceiver; }
    void setStoredReceiver(std::optional<ReceiverEntries> entries);
    // Keeps what the record holds of its receiver, as the user left it, for its act to take back
    // when it is picked again: a read failed and the receiver goes. Nothing without an act.
    void keepReceiverForRepick();
    // What was kept for the next pick, given once.
    std::optional<ReceiverEntries> takeKeptReceiver();

    const std::optional<api::ActDto> &receiver() const { return m_receiver; }
    std::optional<std::string> receiverTaxNumber() const;
    bool receiverAbroad() const { return m_receiverAbroad; }
    void setReceiver(std::optional<api::ActDto> act, bool abroad);
    // The receiver's e-invoice registration as the receiver step found it, and the note it has
    // on it (a registration after the issue date), none without one.
    bool receiverEInvoiceUser() const { return m_receiverEInvoiceUser; }
    const std::optional<QString> &receiverRegistrationNote() const { return m_registrationNote; }
    void setReceiverRegistration(bool eInvoiceUser, std::optional<QString> note);

    // The header's choices, written into the record; each says headerChanged().
    void setScenario(std::optional<api::InvoiceScenarios> scenario);
    void setType(std::optional<api::InvoiceTypes> type);
    void setTemplateId(std::optional<std::string> id);
    void setIssueDate(std::optional<api::DateTime> date);
    void setEArchiveSendingType(std::optional<api::InvoiceEArchiveSendingTypes> type);
    void setCurrency(std::optional<std::int64_t> id, std::optional<double> rate);
    void setCurrencyExchangeRate(std::optional<double> rate);
    // The header's typed texts; each says headerChanged().
    void setDescription(std::optional<std::string> description);
    void setPayeeIban(std::optional<std::string> iban);
    void setPayeeVknTckn(std::optional<std::string> taxNumber);

    // The parties' entries in the record; each says partiesChanged().
    void setCompany(std::optional<std::string> periodId, std::optional<std::string> addressId);
    void setCompanyContactAddressId(std::optional<std::string> id);
    void setActId(std::optional<std::string> id);
    void setActAddressId(std::optional<std::string> id);
    void setActDeliveryAddressId(std::optional<std::string> id);
    void setActFullAddress(std::optional<std::string> address);
    void setActCountryId(std::optional<std::int64_t> id);
    // A locked act's name and tax office as typed: the record names the default act.
    void setLockedActName(std::optional<std::string> name, std::optional<std::string> taxOffice);
    // No receiver: its act, addresses, country and alias go.
    void clearReceiverEntries();
    // The receiver's entries but its act's id, as `entries` holds them; the record names the
    // default act again when it is saved. Says partiesChanged() and aliasChanged().
    void setReceiverEntries(const ReceiverEntries &entries);
    // Says aliasChanged().
    void setReceiverPkAlias(std::optional<std::string> alias);

    // The document references in the record; each says docRefsChanged().
    void setSgkDocRef(std::optional<api::InvoiceSgkDocRefCreateDtoBuilder> ref);
    void setChargeDocRef(std::optional<api::InvoiceChargeDocRefCreateDtoBuilder> ref);
    void setDespatchDocRefs(api::List<api::InvoiceDespatchDocRefCreateOrUpdateDto> refs);

    // The invoice's own delivery; each says deliveryChanged().
    void setDeliveryDate(std::optional<api::DateTime> date);
    void setInvoiceDeliveryTermId(std::optional<std::int64_t> id);
    void setInsurancePrice(std::optional<double> price);
    void setShippingPrice(std::optional<double> price);

    Status status() const { return m_status; }
    void setStatus(Status status);

signals:
    // The whole record was replaced (a new, updated or repeated invoice).
    void builderReplaced();
    void receiverChanged();
    // A choice of the header changed (scenario, type, number template, issue date, e-archive
    // sending type, currency or rate, note or payee).
    void headerChanged();
    // The receiver's act, name, addresses or country, or the company's addresses.
    void partiesChanged();
    void aliasChanged();
    // The SGK, charge or despatch references.
    void docRefsChanged();
    // The invoice's delivery date, term, insurance or carriage value.
    void deliveryChanged();
    void statusChanged();

private:
    QString receiverTaxNumberText() const;

    api::OutgoingInvoiceCreateDtoBuilder m_builder;
    std::optional<ReceiverEntries> m_storedReceiver;
    std::optional<ReceiverEntries> m_keptReceiver;
    std::optional<api::ActDto> m_receiver;
    bool m_receiverAbroad = false;
    bool m_receiverEInvoiceUser = false;
    std::optional<QString> m_registrationNote;
    Status m_status = Status::Idle;
};

} // namespace brantel
