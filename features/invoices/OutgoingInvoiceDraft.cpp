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

void OutgoingInvoiceDraft::setReceiver(std::optional<std::string> taxNumber, bool abroad)
{
    if (taxNumber == m_receiverTaxNumber && abroad == m_receiverAbroad)
        return;
    m_receiverTaxNumber = std::move(taxNumber);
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
    return m_receiverTaxNumber ? QString::fromStdString(*m_receiverTaxNumber) : QString();
}

} // namespace brantel
