/*
 * Changes the shared draft and tells its listeners. The receiver and status setters return early
 * on equal values, while the header setters write into the builder and emit headerChanged() even
 * when nothing differs, so a listener that writes the header back must end that loop itself.
 * setBuilder() swaps the whole record and emits only builderReplaced(), leaving receiver,
 * registration and status as they were.
 */
#include "features/invoices/OutgoingInvoiceDraft.h"

namespace brantel {

OutgoingInvoiceDraft::OutgoingInvoiceDraft(QObject *parent)
    : QObject(parent)
{
}

void OutgoingInvoiceDraft::setBuilder(api::OutgoingInvoiceCreateDtoBuilder builder)
{
    m_builder = std::move(builder);
    emit builderReplaced();
}

std::optional<std::string> OutgoingInvoiceDraft::receiverTaxNumber() const
{
    return m_receiver ? m_receiver->vknTckn() : std::nullopt;
}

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
    // Id and rate are both written before the one signal, so a listener doesn't see the new
    // currency with the old rate.
    m_builder.setCurrencyId(id).setCurrencyExchangeRate(rate);
    emit headerChanged();
}

void OutgoingInvoiceDraft::setCurrencyExchangeRate(std::optional<double> rate)
{
    m_builder.setCurrencyExchangeRate(rate);
    emit headerChanged();
}

void OutgoingInvoiceDraft::setStatus(Status status)
{
    // A second failure is signalled only if the status changed in between, as in Failed, Saving,
    // Failed.
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

QString OutgoingInvoiceDraft::receiverTaxNumberText() const
{
    const auto number = receiverTaxNumber();
    return number ? QString::fromStdString(*number) : QString();
}

} // namespace brantel
