/*
 * Keeps the charge reference of an invoice form in step with the server. Loading fills m_selected,
 * the stored record, and copies its fields into m_builder; typed texts and picked dates then go to
 * m_builder and the outgoing draft alike. submit sends the builder's values, as an update when
 * m_selected belongs to the given invoice, else as a create whose returned id goes into a new
 * m_selected. The coroutines that touch members after a request first check a QPointer, since the
 * view model may be gone by then.
 */
#include "features/invoices/OutgoingInvoiceChargeDocRefViewModel.h"

#include "api/records/framework/IdModel.h"
#include "api/records/invoice/ApiResultOfInvoiceChargeDocRefDto.h"
#include "api/records/invoice/InvoiceChargeDocRefUpdateDto.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/rest/InvoiceChargeDocRefApi.h"
#include "features/invoices/InvoiceRefDates.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/OutgoingInvoiceViewModel.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/PageValues.h"

#include <QDebug>
#include <QPointer>

namespace brantel {

OutgoingInvoiceChargeDocRefViewModel::OutgoingInvoiceChargeDocRefViewModel(
    ApiClient &api, MessageStore &messages, OutgoingInvoiceViewModel &outgoing, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_outgoing(outgoing)
{
    // Passes the draft's signal on, because shown depends on the draft's scenario and type and QML
    // rereads it on draftChanged.
    connect(&outgoing, &OutgoingInvoiceViewModel::outgoingInvoiceDraftBuilderChanged, this,
            &OutgoingInvoiceChargeDocRefViewModel::draftChanged);
}

void OutgoingInvoiceChargeDocRefViewModel::setSelectedDocRef(
    std::optional<api::InvoiceChargeDocRefDto> docRef)
{
    // An equal value emits nothing, so bindings on isUpdateMode are not evaluated again without a
    // change.
    if (docRef == m_selected)
        return;
    m_selected = std::move(docRef);
    emit selectedDocRefChanged();
}

bool OutgoingInvoiceChargeDocRefViewModel::isShown() const
{
    auto &draft = m_outgoing.outgoingInvoiceDraftBuilder();
    const auto scenario = draft.scenario();
    const auto type = draft.type();
    // Both halves must hold: EArsiv with Charge shows the section, while EArsiv with Satis or Kamu
    // with Charge does not.
    return (scenario == api::InvoiceScenarios::Energy || scenario == api::InvoiceScenarios::EArsiv)
        && (type == api::InvoiceTypes::Charge || type == api::InvoiceTypes::InstantCharge);
}

// The draft's own charge reference is left alone; only this object's selection and builder are
// emptied.
void OutgoingInvoiceChargeDocRefViewModel::reset()
{
    setSelectedDocRef(std::nullopt);
    m_builder = api::InvoiceChargeDocRefCreateDtoBuilder();
}

// The id is taken by value so that it lives in the coroutine frame; a reference could dangle once
// the first wait returns to the caller.
QCoro::Task<>
OutgoingInvoiceChargeDocRefViewModel::getAndPrepInvoiceChargeDocRef(std::string invoiceId)
{
    QPointer<OutgoingInvoiceChargeDocRefViewModel> self(this);
    try {
        const auto answer
            = co_await withLoading(m_api.group<InvoiceChargeDocRefApi>().getByInvoiceId(invoiceId));
        if (!self)
            co_return;
        setSelectedDocRef(answer.data ? answer.data->data() : std::nullopt);
        if (!m_selected)
            co_return;
        api::InvoiceChargeDocRefCreateDtoBuilder builder;
        builder.setStartDate(m_selected->startDate())
            .setEndDate(m_selected->endDate())
            .setNumberPlate(m_selected->numberPlate())
            .setVehicleIdentificationNumber(m_selected->vehicleIdentificationNumber())
            .setChargeUnitNumber(m_selected->chargeUnitNumber());
        // Filled aside and moved in at the end, so an exception while copying the fields leaves
        // the old builder whole.
        m_builder = std::move(builder);
    } catch (...) {
        // The invoice opens without its charge reference; the user sees nothing of it.
        qInfo().noquote() << failureText(std::current_exception());
    }
}

// With a selection that belongs to invoice A, submitting A updates it, while submitting B creates
// a new reference for B.
QCoro::Task<> OutgoingInvoiceChargeDocRefViewModel::submit(std::optional<std::string> invoiceId)
{
    if (!invoiceId)
        co_return;
    // A reference loaded from another invoice (a repeat) is never changed for this one.
    if (isUpdateMode() && m_selected->invoiceId() == invoiceId)
        co_await updateInvoiceChargeDocRef();
    else
        co_await createInvoiceChargeDocRef(*invoiceId);
}

QCoro::Task<> OutgoingInvoiceChargeDocRefViewModel::createInvoiceChargeDocRef(std::string invoiceId)
{
    m_outgoing.outgoingInvoiceDraftBuilder().setChargeDocRef(m_builder.build().toBuilder());
    // A fixed copy: fields edited while the request runs change m_builder, not the body sent or
    // the record kept below.
    const api::InvoiceChargeDocRefCreateDto body = m_builder.build();
    QPointer<OutgoingInvoiceChargeDocRefViewModel> self(this);
    MessageStore &messages = m_messages;
    const auto answer = co_await showOnFailure(
        self, messages,
        accepted(withLoading(m_api.group<InvoiceChargeDocRefApi>().create(body, invoiceId))));
    // A record without an id could not be updated later, so the selection then stays as it was.
    if (!self || !answer.data || !answer.data->data() || !answer.data->data()->id())
        co_return;
    // Kept as the invoice's stored reference, so the next save updates it.
    api::InvoiceChargeDocRefDtoBuilder stored;
    stored.setStartDate(body.startDate())
        .setEndDate(body.endDate())
        .setNumberPlate(body.numberPlate())
        .setVehicleIdentificationNumber(body.vehicleIdentificationNumber())
        .setChargeUnitNumber(body.chargeUnitNumber())
        .setId(answer.data->data()->id())
        .setInvoiceId(invoiceId);
    // With the invoice id set above, this selection makes the next submit for the same invoice
    // take the update path.
    setSelectedDocRef(stored.build());
}

QCoro::Task<> OutgoingInvoiceChargeDocRefViewModel::updateInvoiceChargeDocRef()
{
    // submit has checked this already, but the method is public and may be called on its own.
    if (!m_selected)
        co_return;
    // Only the id comes from the stored record; the values are the ones now in the builder.
    api::InvoiceChargeDocRefUpdateDtoBuilder update;
    update.setStartDate(m_builder.startDate())
        .setEndDate(m_builder.endDate())
        .setNumberPlate(m_builder.numberPlate())
        .setVehicleIdentificationNumber(m_builder.vehicleIdentificationNumber())
        .setChargeUnitNumber(m_builder.chargeUnitNumber())
        .setId(m_selected->id());
    QPointer<OutgoingInvoiceChargeDocRefViewModel> self(this);
    MessageStore &messages = m_messages;
    co_await showOnFailure(
        self, messages,
        accepted(withLoading(m_api.group<InvoiceChargeDocRefApi>().update(update.build()))));
}

QVariantMap OutgoingInvoiceChargeDocRefViewModel::fieldTexts()
{
    auto &builder = m_builder;
    return {
        {QStringLiteral("startDate"), refDateText(builder.startDate())},
        {QStringLiteral("endDate"), refDateText(builder.endDate())},
        {QStringLiteral("chargeUnitNumber"), textOr(builder.chargeUnitNumber())},
        {QStringLiteral("numberPlate"), textOr(builder.numberPlate())},
        {QStringLiteral("vehicleIdentificationNumber"),
         textOr(builder.vehicleIdentificationNumber())},
    };
}

void OutgoingInvoiceChargeDocRefViewModel::setText(const QString &field, const QString &value)
{
    // The branches below write to both the draft and the builder; an unknown field name changes
    // neither.
    auto &draft = m_outgoing.outgoingInvoiceDraftBuilder().chargeDocRef();
    const std::optional<std::string> text = idOf(value);
    if (field == u"chargeUnitNumber") {
        draft.setChargeUnitNumber(text);
        m_builder.setChargeUnitNumber(text);
    } else if (field == u"numberPlate") {
        draft.setNumberPlate(text);
        m_builder.setNumberPlate(text);
    } else if (field == u"vehicleIdentificationNumber") {
        draft.setVehicleIdentificationNumber(text);
        m_builder.setVehicleIdentificationNumber(text);
    }
}

QDateTime OutgoingInvoiceChargeDocRefViewModel::dateValue(const QString &field)
{
    // Any name but endDate reads the start date, and pickDate sorts names the same way.
    return refDateValue(field == u"endDate" ? m_builder.endDate() : m_builder.startDate());
}

QString OutgoingInvoiceChargeDocRefViewModel::pickDate(const QString &field,
                                                       const QDateTime &picked)
{
    const api::DateTime date = pickedRefDate(picked);
    auto &draft = m_outgoing.outgoingInvoiceDraftBuilder().chargeDocRef();
    if (field == u"endDate") {
        draft.setEndDate(date);
        m_builder.setEndDate(date);
    } else {
        draft.setStartDate(date);
        m_builder.setStartDate(date);
    }
    // Made by the same formatter as the dates in fieldTexts, so the page can show it without
    // reading all fields again.
    return refDateText(date);
}

QString OutgoingInvoiceChargeDocRefViewModel::toString() const
{
    return storeTextForm({
        {"selectedDocRef", recordTextForm(m_selected)},
        {"invoiceChargeDocRefList", rangeText(m_list)},
        {"isUpdateMode", textFormOf(isUpdateMode())},
    });
}

} // namespace brantel
