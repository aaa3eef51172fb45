/*
 * Keeps an outgoing invoice's charge reference in step between three holders: the form, this
 * object's builder, which is what gets sent, and the draft's own reference. Typed fields and
 * picked dates are written to both the builder and the draft. Opening an invoice loads its stored
 * reference into the builder and the form, and saving needs the invoice's id first, as submit()
 * then chooses between creating and updating by the stored reference it knows. A successful create
 * records that reference, which turns later saves of the same invoice into updates.
 */
#include "features/invoices/outgoing/OutgoingInvoiceChargeDocRefViewModel.h"

#include "api/records/framework/IdModel.h"
#include "api/records/invoice/ApiResultOfInvoiceChargeDocRefDto.h"
#include "api/records/invoice/InvoiceChargeDocRefUpdateDto.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/rest/InvoiceChargeDocRefApi.h"
#include "features/invoices/InvoiceRefDates.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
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
    connect(&outgoing, &OutgoingInvoiceViewModel::outgoingInvoiceDraftBuilderChanged, this,
            &OutgoingInvoiceChargeDocRefViewModel::draftChanged);
    // Shown by the draft's type, whichever step chose it.
    connect(&outgoing.draft(), &OutgoingInvoiceDraft::headerChanged, this,
            &OutgoingInvoiceChargeDocRefViewModel::draftChanged);
    // One writer serves all three fields and reads the whole form each time, so it must not run
    // while the form is only partly filled; showBuilder() sees to that.
    for (auto signal : {&forms::InvoiceChargeDocRefForm::numberPlateChanged,
                        &forms::InvoiceChargeDocRefForm::vehicleIdentificationNumberChanged,
                        &forms::InvoiceChargeDocRefForm::chargeUnitNumberChanged})
        connect(&m_form, signal, this, &OutgoingInvoiceChargeDocRefViewModel::writeTyped);
}

// Without the flag, the first field loaded would run writeTyped(), which would copy the other
// fields' old texts over the builder being shown. The dates are read from the builder and not from
// the form, so they need a signal of their own.
void OutgoingInvoiceChargeDocRefViewModel::showBuilder()
{
    m_showing = true;
    m_form.load(m_builder);
    m_showing = false;
    emit datesChanged();
}

void OutgoingInvoiceChargeDocRefViewModel::writeTyped()
{
    if (m_showing)
        return;
    const std::optional<std::string> plate = idOf(m_form.numberPlate());
    const std::optional<std::string> vehicle = idOf(m_form.vehicleIdentificationNumber());
    const std::optional<std::string> unit = idOf(m_form.chargeUnitNumber());
    m_builder.setNumberPlate(plate).setVehicleIdentificationNumber(vehicle).setChargeUnitNumber(
        unit);
    OutgoingInvoiceDraft &draft = m_outgoing.draft();
    // Starts from a copy of the draft's reference and replaces just the typed fields, so the dates
    // already in the draft survive.
    api::InvoiceChargeDocRefCreateDtoBuilder ref
        = draft.builder().chargeDocRef().build().toBuilder();
    ref.setNumberPlate(plate).setVehicleIdentificationNumber(vehicle).setChargeUnitNumber(unit);
    draft.setChargeDocRef(std::move(ref));
}

// An equal reference sends no signal, so listeners are not woken by a repeated reset or reload.
void OutgoingInvoiceChargeDocRefViewModel::setSelectedDocRef(
    std::optional<api::InvoiceChargeDocRefDto> docRef)
{
    if (docRef == m_selected)
        return;
    m_selected = std::move(docRef);
    emit selectedDocRefChanged();
}

// Both halves must hold: Energy or EArsiv with Charge or InstantCharge shows the section, while
// Energy with any other type hides it. A draft with no scenario or no type hides it too.
bool OutgoingInvoiceChargeDocRefViewModel::isShown() const
{
    auto &draft = m_outgoing.outgoingInvoiceDraftBuilder();
    const auto scenario = draft.scenario();
    const auto type = draft.type();
    return (scenario == api::InvoiceScenarios::Energy || scenario == api::InvoiceScenarios::EArsiv)
        && (type == api::InvoiceTypes::Charge || type == api::InvoiceTypes::InstantCharge);
}

// Dropping the selected reference matters as much as emptying the fields, since a later submit()
// would otherwise still see the old one. The draft's reference is not touched here.
void OutgoingInvoiceChargeDocRefViewModel::reset()
{
    setSelectedDocRef(std::nullopt);
    m_builder = api::InvoiceChargeDocRefCreateDtoBuilder();
    showBuilder();
}

// The id is taken by value because a coroutine's reference parameter could dangle once it is
// suspended.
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
        // An invoice without a stored reference ends here with nothing selected, and the builder
        // stays as it was.
        if (!m_selected)
            co_return;
        // Copies the content but not the id or the invoice's id; those stay in m_selected, where
        // submit() and the update look for them. The handler below uses no member, so it also
        // holds when this object is gone by the time the call fails.
        api::InvoiceChargeDocRefCreateDtoBuilder builder;
        builder.setStartDate(m_selected->startDate())
            .setEndDate(m_selected->endDate())
            .setNumberPlate(m_selected->numberPlate())
            .setVehicleIdentificationNumber(m_selected->vehicleIdentificationNumber())
            .setChargeUnitNumber(m_selected->chargeUnitNumber());
        m_builder = std::move(builder);
        showBuilder();
    } catch (const TransportError &error) {
        // The invoice opens without its charge reference; the user sees nothing of it.
        qInfo().noquote() << error.text();
    }
}

// An invoice without an id has nothing to attach the reference to, so nothing is sent. For
// example, a reference loaded from invoice A and saved with invoice B is created anew for B.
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
    m_outgoing.draft().setChargeDocRef(m_builder.build().toBuilder());
    // A snapshot of what is sent. The builder can be edited during the wait, so the stored
    // reference below is filled from this body and matches what was accepted, not what was typed
    // since.
    const api::InvoiceChargeDocRefCreateDto body = m_builder.build();
    QPointer<OutgoingInvoiceChargeDocRefViewModel> self(this);
    // Taken before the wait, so that reporting a failure does not go through this object, which
    // may be gone by then.
    MessageStore &messages = m_messages;
    const auto answer = co_await showOnFailure(
        self, messages,
        accepted(withLoading(m_api.group<InvoiceChargeDocRefApi>().create(body, invoiceId))));
    // Without an id from the answer there is nothing a later update could name, so the selected
    // reference stays as it was.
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
    setSelectedDocRef(stored.build());
}

// The fields come from the builder and the id from the stored reference. That reference is not
// refreshed afterwards; submit() and this method need only its ids.
QCoro::Task<> OutgoingInvoiceChargeDocRefViewModel::updateInvoiceChargeDocRef()
{
    if (!m_selected)
        co_return;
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

QString OutgoingInvoiceChargeDocRefViewModel::startDateText()
{
    return refDateText(m_builder.startDate());
}

QString OutgoingInvoiceChargeDocRefViewModel::endDateText()
{
    return refDateText(m_builder.endDate());
}

// Any name other than "endDate" means the start date, here and in pickDate().
QDateTime OutgoingInvoiceChargeDocRefViewModel::dateValue(const QString &field)
{
    return refDateValue(field == u"endDate" ? m_builder.endDate() : m_builder.startDate());
}

// The date goes into the builder and into a copy of the draft's reference, which keeps that
// reference's other fields. The builder is written before datesChanged(), as the date texts are
// read from it. The text returned is that of the converted date, so the caller shows what was
// stored.
QString OutgoingInvoiceChargeDocRefViewModel::pickDate(const QString &field,
                                                       const QDateTime &picked)
{
    const api::DateTime date = pickedRefDate(picked);
    OutgoingInvoiceDraft &draft = m_outgoing.draft();
    api::InvoiceChargeDocRefCreateDtoBuilder ref
        = draft.builder().chargeDocRef().build().toBuilder();
    if (field == u"endDate") {
        ref.setEndDate(date);
        m_builder.setEndDate(date);
    } else {
        ref.setStartDate(date);
        m_builder.setStartDate(date);
    }
    draft.setChargeDocRef(std::move(ref));
    emit datesChanged();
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
