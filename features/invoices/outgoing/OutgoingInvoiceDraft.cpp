/*
 * Wraps the invoice record so that each write through a setter is followed by a signal for the
 * group of fields it belongs to. The record's setters emit even when the value is unchanged, while
 * those for the receiver, its registration and the save status compare first and stay silent.
 * Receiver, registration and status live beside the record, so replacing the record does not touch
 * them. A write made directly through builder() emits nothing, and the other steps would not
 * follow it.
 */
#include "features/invoices/outgoing/OutgoingInvoiceDraft.h"

#include <utility>

namespace brantel {

OutgoingInvoiceDraft::OutgoingInvoiceDraft(QObject *parent)
    : QObject(parent)
{
}

// The two snapshots belong to the previous record; if they stayed, takeKeptReceiver could put an
// old invoice's addresses into a new one. m_receiver, its registration and the status are kept, so
// the caller has to set them if they no longer fit.
void OutgoingInvoiceDraft::setBuilder(api::OutgoingInvoiceCreateDtoBuilder builder)
{
    m_builder = std::move(builder);
    m_storedReceiver.reset();
    m_keptReceiver.reset();
    // Sent last, so slots already see the new record. No group signal goes with it, so anything
    // that follows headerChanged or partiesChanged has to listen to this one too.
    emit builderReplaced();
}

void OutgoingInvoiceDraft::setStoredReceiver(std::optional<ReceiverEntries> entries)
{
    m_storedReceiver = std::move(entries);
}

void OutgoingInvoiceDraft::keepReceiverForRepick()
{
    // Without an act id nothing is taken, and a snapshot kept earlier stays in place.
    if (m_builder.actId())
        m_keptReceiver = receiverEntriesOf(m_builder);
}

std::optional<ReceiverEntries> OutgoingInvoiceDraft::takeKeptReceiver()
{
    // Empties the member while returning its value, so a second call gets nothing and the entries
    // cannot be applied twice.
    return std::exchange(m_keptReceiver, std::nullopt);
}

std::optional<std::string> OutgoingInvoiceDraft::receiverTaxNumber() const
{
    // Empty both when there is no receiver and when the receiver has no number.
    return m_receiver ? m_receiver->vknTckn() : std::nullopt;
}

// Sets the receiver the steps share, but not the record's act id, which goes through setActId.
// Both values are compared, so the same act with a different abroad flag still signals.
void OutgoingInvoiceDraft::setReceiver(std::optional<api::ActDto> act, bool abroad)
{
    if (act == m_receiver && abroad == m_receiverAbroad)
        return;
    m_receiver = std::move(act);
    m_receiverAbroad = abroad;
    emit receiverChanged();
}

void OutgoingInvoiceDraft::setReceiverRegistration(bool eInvoiceUser, std::optional<QString> note)
{
    if (eInvoiceUser == m_receiverEInvoiceUser && note == m_registrationNote)
        return;
    m_receiverEInvoiceUser = eInvoiceUser;
    m_registrationNote = std::move(note);
    emit receiverChanged();
}

// Like the other record setters it emits unconditionally, so a slot on headerChanged that calls a
// header setter without a check of its own would trigger itself again and again.
void OutgoingInvoiceDraft::setScenario(std::optional<api::InvoiceScenarios> scenario)
{
    m_builder.setScenario(scenario);
    emit headerChanged();
}

void OutgoingInvoiceDraft::setType(std::optional<api::InvoiceTypes> type)
{
    m_builder.setType(type);
    emit headerChanged();
}

void OutgoingInvoiceDraft::setTemplateId(std::optional<std::string> id)
{
    m_builder.setTemplateId(std::move(id));
    emit headerChanged();
}

void OutgoingInvoiceDraft::setIssueDate(std::optional<api::DateTime> date)
{
    m_builder.setIssueDate(date);
    emit headerChanged();
}

void OutgoingInvoiceDraft::setEArchiveSendingType(
    std::optional<api::InvoiceEArchiveSendingTypes> type)
{
    m_builder.setEArchiveSendingType(type);
    emit headerChanged();
}

void OutgoingInvoiceDraft::setCurrency(std::optional<std::int64_t> id, std::optional<double> rate)
{
    // Currency and rate are written together before the one signal, so no listener sees the new
    // currency with the old rate.
    m_builder.setCurrencyId(id).setCurrencyExchangeRate(rate);
    emit headerChanged();
}

void OutgoingInvoiceDraft::setCurrencyExchangeRate(std::optional<double> rate)
{
    m_builder.setCurrencyExchangeRate(rate);
    emit headerChanged();
}

void OutgoingInvoiceDraft::setDescription(std::optional<std::string> description)
{
    m_builder.setDescription(std::move(description));
    emit headerChanged();
}

void OutgoingInvoiceDraft::setPayeeIban(std::optional<std::string> iban)
{
    m_builder.setPayeeIban(std::move(iban));
    emit headerChanged();
}

void OutgoingInvoiceDraft::setPayeeVknTckn(std::optional<std::string> taxNumber)
{
    m_builder.setPayeeVknTckn(std::move(taxNumber));
    emit headerChanged();
}

void OutgoingInvoiceDraft::setCompany(std::optional<std::string> periodId,
                                      std::optional<std::string> addressId)
{
    m_builder.setCompanyPeriodId(std::move(periodId)).setCompanyAddressId(std::move(addressId));
    emit partiesChanged();
}

void OutgoingInvoiceDraft::setCompanyContactAddressId(std::optional<std::string> id)
{
    m_builder.setCompanyContactAddressId(std::move(id));
    emit partiesChanged();
}

void OutgoingInvoiceDraft::setActId(std::optional<std::string> id)
{
    // Only the id changes. Addresses, alias and country of the previous act stay until
    // clearReceiverEntries or setReceiverEntries replaces them.
    m_builder.setActId(std::move(id));
    emit partiesChanged();
}

void OutgoingInvoiceDraft::setActAddressId(std::optional<std::string> id)
{
    m_builder.setActAddressId(std::move(id));
    emit partiesChanged();
}

void OutgoingInvoiceDraft::setActDeliveryAddressId(std::optional<std::string> id)
{
    m_builder.setActDeliveryAddressId(std::move(id));
    emit partiesChanged();
}

void OutgoingInvoiceDraft::setActFullAddress(std::optional<std::string> address)
{
    m_builder.setActFullAddress(std::move(address));
    emit partiesChanged();
}

void OutgoingInvoiceDraft::setActCountryId(std::optional<std::int64_t> id)
{
    m_builder.setActCountryId(id);
    emit partiesChanged();
}

void OutgoingInvoiceDraft::setLockedActName(std::optional<std::string> name,
                                            std::optional<std::string> taxOffice)
{
    m_builder.setActName(std::move(name)).setActTaxOfficeName(std::move(taxOffice));
    // Marks the typed name as belonging to the default act; setReceiverEntries unsets the mark
    // again.
    m_builder.setIsDefaultAct(true);
    emit partiesChanged();
}

void OutgoingInvoiceDraft::clearReceiverEntries()
{
    // The act's name, tax office and default-act mark are not touched here, nor is m_receiver.
    // Both signals wait until all six fields are empty, so a slot does not meet a half-cleared
    // receiver.
    m_builder.setActId(std::nullopt)
        .setActAddressId(std::nullopt)
        .setActDeliveryAddressId(std::nullopt)
        .setReceiverPkAlias(std::nullopt)
        .setActCountryId(std::nullopt)
        .setActFullAddress(std::nullopt);
    emit partiesChanged();
    emit aliasChanged();
}

void OutgoingInvoiceDraft::setReceiverEntries(const ReceiverEntries &entries)
{
    // A full replacement, not a merge: a field that is empty in entries empties the record's field
    // too. The act id is left out, so the caller sets it separately. The default-act mark becomes
    // unset, which is not the same as false.
    m_builder.setActAddressId(entries.actAddressId)
        .setActDeliveryAddressId(entries.actDeliveryAddressId)
        .setReceiverPkAlias(entries.receiverPkAlias)
        .setActFullAddress(entries.actFullAddress)
        .setActCountryId(entries.actCountryId)
        .setActName(entries.actName)
        .setActTaxOfficeName(entries.actTaxOfficeName)
        .setIsDefaultAct(std::nullopt);
    emit partiesChanged();
    emit aliasChanged();
}

void OutgoingInvoiceDraft::setReceiverPkAlias(std::optional<std::string> alias)
{
    m_builder.setReceiverPkAlias(std::move(alias));
    emit aliasChanged();
}

void OutgoingInvoiceDraft::setSgkDocRef(std::optional<api::InvoiceSgkDocRefCreateDtoBuilder> ref)
{
    m_builder.setSgkDocRef(std::move(ref));
    emit docRefsChanged();
}

void OutgoingInvoiceDraft::setChargeDocRef(
    std::optional<api::InvoiceChargeDocRefCreateDtoBuilder> ref)
{
    m_builder.setChargeDocRef(std::move(ref));
    emit docRefsChanged();
}

void OutgoingInvoiceDraft::setDespatchDocRefs(
    api::List<api::InvoiceDespatchDocRefCreateOrUpdateDto> refs)
{
    // The record's builder takes a list builder, so the finished list is wrapped first. An empty
    // list goes in as an empty list, not as an unset value.
    m_builder.setDespatchDocRefs(
        api::ListBuilder<api::InvoiceDespatchDocRefCreateOrUpdateDto>(std::move(refs)));
    emit docRefsChanged();
}

void OutgoingInvoiceDraft::setDeliveryDate(std::optional<api::DateTime> date)
{
    m_builder.setDeliveryDate(date);
    emit deliveryChanged();
}

void OutgoingInvoiceDraft::setInvoiceDeliveryTermId(std::optional<std::int64_t> id)
{
    m_builder.setInvoiceDeliveryTermId(id);
    emit deliveryChanged();
}

void OutgoingInvoiceDraft::setInsurancePrice(std::optional<double> price)
{
    // The optional is passed on as it is, so no price and a price of 0.0 remain different inputs.
    m_builder.setInsurancePrice(price);
    emit deliveryChanged();
}

void OutgoingInvoiceDraft::setShippingPrice(std::optional<double> price)
{
    m_builder.setShippingPrice(price);
    emit deliveryChanged();
}

void OutgoingInvoiceDraft::setStatus(Status status)
{
    // Repeating a status is silent. A second failed save is still announced as long as Saving was
    // set in between: Failed, Saving, Failed gives a signal for each change.
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

QString OutgoingInvoiceDraft::receiverTaxNumberText() const
{
    const auto number = receiverTaxNumber();
    // Turns a missing number into an empty string, since the property is a plain QString.
    return number ? QString::fromStdString(*number) : QString();
}

} // namespace brantel
