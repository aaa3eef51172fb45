/*
 * Holds the texts the receiver step shows and carries the page's edits into the receiver's act. An
 * edit changes m_act, whose signal then writes that one field to m_receiver; the show methods fill
 * the same fields without writing back. m_receiver is a reference, so the builder must outlive
 * this object.
 */
#include "features/invoices/outgoing/OutgoingInvoiceReceiverFields.h"

namespace brantel {

namespace {

// Only a null text becomes none; an empty one is kept as "", so a field emptied by hand differs
// from one never filled.
std::optional<std::string> typed(const QString &text)
{
    return text.isNull() ? std::nullopt : std::optional(text.toStdString());
}

// None comes back as a null text, which keeps that difference in both directions.
QString shownText(const std::optional<std::string> &text)
{
    return text ? QString::fromStdString(*text) : QString();
}

} // namespace

OutgoingInvoiceReceiverFields::OutgoingInvoiceReceiverFields(api::ActCreateDtoBuilder &receiver,
                                                             QObject *parent)
    : QObject(parent)
    , m_receiver(receiver)
{
    using F = forms::ActForm;
    // Each edit goes into the receiver's act alone; its other fields stay as the step has them.
    const auto take = [this](auto write) {
        // m_showing is read when the signal arrives, not when the connection is made.
        return [this, write] {
            if (!m_showing)
                write(m_receiver, m_act);
        };
    };
    connect(&m_act, &F::vknTcknChanged, this,
            take([](auto &act, F &form) { act.setVknTckn(typed(form.vknTckn())); }));
    connect(&m_act, &F::nameChanged, this,
            take([](auto &act, F &form) { act.setName(typed(form.name())); }));
    connect(&m_act, &F::surnameChanged, this,
            take([](auto &act, F &form) { act.setSurname(typed(form.surname())); }));
    connect(&m_act, &F::titleChanged, this,
            take([](auto &act, F &form) { act.setTitle(typed(form.title())); }));
    connect(&m_act, &F::taxOfficeNameChanged, this,
            take([](auto &act, F &form) { act.setTaxOfficeName(typed(form.taxOfficeName())); }));
}

void OutgoingInvoiceReceiverFields::setText(QString &text, const QString &value)
{
    // QString treats null and empty as equal, so nullness is compared too: going from null to ""
    // is a change and is signalled.
    if (text == value && text.isNull() == value.isNull())
        return;
    text = value;
    emit textsChanged();
}

void OutgoingInvoiceReceiverFields::setLockedName(const QString &text)
{
    setText(m_lockedName, text);
    // Written even when the shown text stayed the same, so the title always follows what was set
    // last.
    m_receiver.setTitle(typed(text));
}

void OutgoingInvoiceReceiverFields::setInvoiceAddress(const QString &text)
{
    setText(m_invoiceAddress, text);
    emit invoiceAddressTyped(typed(text));
}

void OutgoingInvoiceReceiverFields::showAct(api::ActCreateDtoBuilder &shown)
{
    // Starts from a blank builder and copies five fields, so nothing else of the act reaches the
    // form.
    api::ActCreateDtoBuilder fields;
    fields.setVknTckn(shown.vknTckn())
        .setName(shown.name())
        .setSurname(shown.surname())
        .setTitle(shown.title())
        .setTaxOfficeName(shown.taxOfficeName());
    // Must span the whole load, because the form's change signals fire during it.
    m_showing = true;
    m_act.load(fields);
    m_showing = false;
}

void OutgoingInvoiceReceiverFields::showLockedName(const std::optional<std::string> &name)
{
    setText(m_lockedName, shownText(name));
}

void OutgoingInvoiceReceiverFields::showInvoiceAddress(const std::optional<std::string> &address)
{
    setText(m_invoiceAddress, shownText(address));
}

void OutgoingInvoiceReceiverFields::showDeliveryAddress(const std::optional<std::string> &address)
{
    setText(m_deliveryAddress, shownText(address));
}

void OutgoingInvoiceReceiverFields::showPkAlias(const std::optional<std::string> &alias)
{
    setText(m_pkAlias, shownText(alias));
}

void OutgoingInvoiceReceiverFields::showCountry(const QString &country)
{
    setText(m_country, country);
}

void OutgoingInvoiceReceiverFields::clear()
{
    // Only the shown values are emptied; the receiver's act keeps its own.
    api::ActCreateDtoBuilder none;
    showAct(none);
    showLockedName(std::nullopt);
    showInvoiceAddress(std::nullopt);
    showDeliveryAddress(std::nullopt);
    showPkAlias(std::nullopt);
    showCountry(QString());
}

} // namespace brantel
