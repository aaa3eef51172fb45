#include "features/invoices/OutgoingInvoiceLine.h"

namespace brantel {

void OutgoingInvoiceLine::setDiscountOnPercent(bool value)
{
    if (value == m_discountOnPercent)
        return;
    m_discountOnPercent = value;
    emit discountOnPercentChanged();
}

} // namespace brantel
