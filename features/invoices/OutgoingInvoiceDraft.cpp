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

void OutgoingInvoiceDraft::setStatus(Status status)
{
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
