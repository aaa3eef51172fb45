/*
 * Serves the delivery section's date, term, insurance and carriage straight from the draft's
 * builder and writes each change back to the draft. Only the two amount texts are kept here, as
 * typed, and they take precedence over the draft's numbers. When the draft is replaced, showDraft
 * drops them and the section reads the draft again.
 */
#include "features/invoices/outgoing/OutgoingInvoiceDeliveryViewModel.h"

#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceRefDates.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"

namespace brantel {

namespace {

// The draft's amounts as a line's delivery amounts show: four decimals.
QString shownAmount(const std::optional<double> &value)
{
    // An unset amount shows as an empty field, while a stored 0 still shows as a number.
    return value ? formatAmount(*value, AmountFormat {.decimalDigits = 4}) : QString();
}

} // namespace

OutgoingInvoiceDeliveryViewModel::OutgoingInvoiceDeliveryViewModel(
    const DefinitionStore &definitions, OutgoingInvoiceViewModel &outgoing, QObject *parent)
    : QObject(parent)
    , m_definitions(definitions)
    , m_outgoing(outgoing)
{
    OutgoingInvoiceDraft &draft = outgoing.draft();
    connect(&draft, &OutgoingInvoiceDraft::deliveryChanged, this,
            &OutgoingInvoiceDeliveryViewModel::deliveryChanged);
    connect(&draft, &OutgoingInvoiceDraft::builderReplaced, this,
            &OutgoingInvoiceDeliveryViewModel::showDraft);
    connect(&outgoing, &OutgoingInvoiceViewModel::outgoingInvoiceDraftBuilderChanged, this,
            &OutgoingInvoiceDeliveryViewModel::showDraft);
    // The term's text is looked up in the definitions, so a draft shown before they arrive needs
    // this second refresh.
    connect(&definitions, &DefinitionStore::definitionsChanged, this,
            &OutgoingInvoiceDeliveryViewModel::deliveryChanged);
}

void OutgoingInvoiceDeliveryViewModel::showDraft()
{
    // The typed texts go before the signals, since a binding reads its getter again while the
    // signal is being emitted.
    m_insuranceText.reset();
    m_carriageText.reset();
    emit deliveryChanged();
    emit insuranceTextChanged();
    emit carriageTextChanged();
}

QString OutgoingInvoiceDeliveryViewModel::dateText() const
{
    // The current time is only displayed here. The draft's date stays unset until pickDate writes
    // one.
    const auto &date = m_outgoing.draft().builder().deliveryDate();
    return date ? refDateText(date) : formatDateTimeShort(QDateTime::currentDateTime());
}

QString OutgoingInvoiceDeliveryViewModel::termText() const
{
    const auto id = m_outgoing.draft().builder().invoiceDeliveryTermId();
    if (!id)
        return {};
    for (const auto &term : m_definitions.invoiceDeliveryTerms())
        if (term.id() == id)
            return textOr(term.code()) + QStringLiteral(" - ") + textOr(term.name());
    return {};
}

QString OutgoingInvoiceDeliveryViewModel::insuranceText() const
{
    // An engaged but empty text means the user cleared the field, so it stays empty although the
    // draft then holds 0.
    return m_insuranceText ? *m_insuranceText
                           : shownAmount(m_outgoing.draft().builder().insurancePrice());
}

void OutgoingInvoiceDeliveryViewModel::setInsuranceText(const QString &text)
{
    // An unset text equals no string, so the first write goes through even when it is empty.
    if (m_insuranceText == text)
        return;
    m_insuranceText = text;
    // Text that can't be read, such as "abc", stores 0 while the field keeps "abc".
    m_outgoing.draft().setInsurancePrice(tryParseAmount(text).value_or(0));
    emit insuranceTextChanged();
}

QString OutgoingInvoiceDeliveryViewModel::carriageText() const
{
    return m_carriageText ? *m_carriageText
                          : shownAmount(m_outgoing.draft().builder().shippingPrice());
}

void OutgoingInvoiceDeliveryViewModel::setCarriageText(const QString &text)
{
    if (m_carriageText == text)
        return;
    m_carriageText = text;
    m_outgoing.draft().setShippingPrice(tryParseAmount(text).value_or(0));
    emit carriageTextChanged();
}

QDateTime OutgoingInvoiceDeliveryViewModel::dateValue() const
{
    return refDateValue(m_outgoing.draft().builder().deliveryDate());
}

void OutgoingInvoiceDeliveryViewModel::pickDate(const QDateTime &picked)
{
    // Nothing is emitted here: the shown date follows the draft's deliveryChanged, forwarded in
    // the constructor.
    m_outgoing.draft().setDeliveryDate(pickedRefDate(picked));
}

void OutgoingInvoiceDeliveryViewModel::chooseTerm(const QVariant &id)
{
    // An id that doesn't convert clears the term: "7" selects term 7, an invalid variant leaves
    // none.
    bool ok = false;
    const qlonglong value = id.toLongLong(&ok);
    m_outgoing.draft().setInvoiceDeliveryTermId(ok ? std::optional<std::int64_t>(value)
                                                   : std::nullopt);
}

} // namespace brantel
