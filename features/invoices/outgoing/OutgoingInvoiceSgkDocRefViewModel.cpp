/*
 * Keeps the SGK reference of an outgoing invoice in two places, its own builder and the draft's
 * reference, and sends it to the server once the invoice has an id. Typed fields, picked dates and
 * the chosen type are each written to both; a load or a reset fills the builder and the form
 * without writing to the draft. The loaded reference decides whether a save updates or creates.
 * The network calls are coroutines that copy the company id before they wait and, where they go on
 * to touch members, first check that the object still exists.
 */
#include "features/invoices/outgoing/OutgoingInvoiceSgkDocRefViewModel.h"

#include "api/records/framework/IdModel.h"
#include "api/records/invoice/ApiResultOfInvoiceSgkDocRefDto.h"
#include "api/records/invoice/InvoiceSgkDocRefUpdateDto.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/rest/InvoiceSgkDocRefApi.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceRefDates.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/PageValues.h"

#include <QPointer>

namespace brantel {

OutgoingInvoiceSgkDocRefViewModel::OutgoingInvoiceSgkDocRefViewModel(
    ApiClient &api, MessageStore &messages, const CompanyStore &companies,
    OutgoingInvoiceViewModel &outgoing, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_companies(companies)
    , m_outgoing(outgoing)
{
    connect(&outgoing, &OutgoingInvoiceViewModel::outgoingInvoiceDraftBuilderChanged, this,
            &OutgoingInvoiceSgkDocRefViewModel::draftChanged);
    // Shown by the draft's type, whichever step chose it.
    connect(&outgoing.draft(), &OutgoingInvoiceDraft::headerChanged, this,
            &OutgoingInvoiceSgkDocRefViewModel::draftChanged);
    // The same signal is forwarded twice because `shown` is reread on draftChanged and `layout` on
    // sgkTypeChanged.
    connect(&outgoing, &OutgoingInvoiceViewModel::outgoingInvoiceDraftBuilderChanged, this,
            &OutgoingInvoiceSgkDocRefViewModel::sgkTypeChanged);
    // One slot serves the three fields, as it rereads the whole form whichever of them changed.
    for (auto signal : {&forms::InvoiceSgkDocRefForm::docNoChanged,
                        &forms::InvoiceSgkDocRefForm::taxPayerNameChanged,
                        &forms::InvoiceSgkDocRefForm::taxPayerCodeChanged})
        connect(&m_form, signal, this, &OutgoingInvoiceSgkDocRefViewModel::writeTyped);
}

void OutgoingInvoiceSgkDocRefViewModel::showBuilder()
{
    // writeTyped reads all three fields at each signal, so a signal raised halfway through the
    // load would put fields not yet loaded over the builder's values.
    m_showing = true;
    m_form.load(m_builder);
    m_showing = false;
    // The date texts are computed from the builder rather than kept in the form, so they need
    // their own signal after the builder is replaced.
    emit datesChanged();
}

void OutgoingInvoiceSgkDocRefViewModel::writeTyped()
{
    if (m_showing)
        return;
    const std::optional<std::string> docNo = idOf(m_form.docNo());
    const std::optional<std::string> name = idOf(m_form.taxPayerName());
    const std::optional<std::string> code = idOf(m_form.taxPayerCode());
    m_builder.setDocNo(docNo).setTaxPayerName(name).setTaxPayerCode(code);
    OutgoingInvoiceDraft &draft = m_outgoing.draft();
    // Works on a copy of the draft's reference, so its type and dates stay as they are; the copy
    // takes effect when it is handed back through setSgkDocRef.
    api::InvoiceSgkDocRefCreateDtoBuilder ref = draft.builder().sgkDocRef().build().toBuilder();
    ref.setDocNo(docNo).setTaxPayerName(name).setTaxPayerCode(code);
    draft.setSgkDocRef(std::move(ref));
}

void OutgoingInvoiceSgkDocRefViewModel::setSelectedDocRef(
    std::optional<api::InvoiceSgkDocRefDto> docRef)
{
    // An equal reference raises no signal, so isUpdateMode is not reread for nothing.
    if (docRef == m_selected)
        return;
    m_selected = std::move(docRef);
    emit selectedDocRefChanged();
}

bool OutgoingInvoiceSgkDocRefViewModel::isShown() const
{
    return m_outgoing.outgoingInvoiceDraftBuilder().type() == api::InvoiceTypes::Sgk;
}

// Chooses the text keys by the builder's type, not the draft's. With no type, or one without a
// branch here, the general keys and the period stay. Pharmacy gives "evrakNo", "eczaneAdi" and
// "eczaneSicilNo" with the period; Subscription gives "aboneNo" alone; Other gives three empty
// keys and no period, so none of these fields is asked for.
QVariantMap OutgoingInvoiceSgkDocRefViewModel::layout()
{
    using T = api::SgkDocRefTypes;
    QString number = QStringLiteral("sgk_doc_ref_no");
    QString name = QStringLiteral("sgk_doc_ref_tax_payer_name");
    QString code = QStringLiteral("sgk_doc_ref_tax_payer_code");
    bool period = true;
    const auto type = m_builder.type();
    if (type == T::Hospital) {
        number = QStringLiteral("evrakRefNo");
        name = QStringLiteral("saglikTesisAdi");
        code = QStringLiteral("saglikTesisKodu");
    } else if (type == T::Pharmacy) {
        number = QStringLiteral("evrakNo");
        name = QStringLiteral("eczaneAdi");
        code = QStringLiteral("eczaneSicilNo");
    } else if (type == T::Optic) {
        number = QStringLiteral("evrakNo");
        name = QStringLiteral("optikAdi");
        code = QStringLiteral("optikTesisKodu");
    } else if (type == T::Medical) {
        number = QStringLiteral("evrakNo");
        name = QStringLiteral("satisMerkeziAdi");
        code = QStringLiteral("satisMerkeziKodu");
    } else if (type == T::Subscription || type == T::GoodsAndServices || type == T::Other) {
        number = type == T::Subscription  ? QStringLiteral("aboneNo")
            : type == T::GoodsAndServices ? QStringLiteral("harcamaBirimNo")
                                          : QString();
        name.clear();
        code.clear();
        period = false;
    }
    return {{QStringLiteral("numberKey"), number},
            {QStringLiteral("showPeriod"), period},
            {QStringLiteral("nameKey"), name},
            {QStringLiteral("codeKey"), code}};
}

void OutgoingInvoiceSgkDocRefViewModel::reset()
{
    // Dropping the stored reference also ends update mode, so the next submit creates.
    setSelectedDocRef(std::nullopt);
    m_builder = api::InvoiceSgkDocRefCreateDtoBuilder();
    showBuilder();
    emit sgkTypeChanged();
}

QCoro::Task<> OutgoingInvoiceSgkDocRefViewModel::getAndPrepInvoiceSgkDocRef(std::string invoiceId)
{
    // The object can be destroyed while the request runs; the guarded pointer is then null and no
    // member may be touched.
    QPointer<OutgoingInvoiceSgkDocRefViewModel> self(this);
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    const auto answer = co_await withLoading(
        m_api.group<InvoiceSgkDocRefApi>().getByInvoiceId(invoiceId, companyId));
    if (!self)
        co_return;
    // An answer without a reference empties the selection and so leaves update mode; the builder
    // and the form then keep what they held.
    setSelectedDocRef(answer.data ? answer.data->data() : std::nullopt);
    if (!m_selected)
        co_return;
    api::InvoiceSgkDocRefCreateDtoBuilder builder;
    builder.setIssueDate(m_selected->issueDate())
        .setPeriodStart(m_selected->periodStart())
        .setPeriodEnd(m_selected->periodEnd())
        .setDocNo(m_selected->docNo())
        .setTaxPayerName(m_selected->taxPayerName())
        .setTaxPayerCode(m_selected->taxPayerCode())
        .setType(m_selected->type());
    // The builder is replaced before the form and the signals, since the form, the date texts and
    // the layout are all read from it.
    m_builder = std::move(builder);
    showBuilder();
    emit sgkTypeChanged();
}

QCoro::Task<> OutgoingInvoiceSgkDocRefViewModel::submit(std::optional<std::string> invoiceId)
{
    if (!invoiceId)
        co_return;
    // A reference loaded from another invoice (a repeat) is never changed for this one.
    if (isUpdateMode() && m_selected->invoiceId() == invoiceId)
        co_await updateInvoiceSgkDocRef();
    else
        co_await createInvoiceSgkDocRef(*invoiceId);
}

QCoro::Task<> OutgoingInvoiceSgkDocRefViewModel::createInvoiceSgkDocRef(std::string invoiceId)
{
    // A load fills the builder without the draft, so the draft is brought level with what is about
    // to be sent.
    m_outgoing.draft().setSgkDocRef(m_builder.build().toBuilder());
    // The body is a snapshot: fields edited while the request runs change the builder but not what
    // was sent.
    const api::InvoiceSgkDocRefCreateDto body = m_builder.build();
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    QPointer<OutgoingInvoiceSgkDocRefViewModel> self(this);
    MessageStore &messages = m_messages;
    const auto answer = co_await showOnFailure(
        self, messages,
        accepted(
            withLoading(m_api.group<InvoiceSgkDocRefApi>().create(body, invoiceId, companyId))));
    // Without an id in the answer there is nothing a later update could name, so the selection
    // stays as it was.
    if (!self || !answer.data || !answer.data->data() || !answer.data->data()->id())
        co_return;
    // Kept as the invoice's stored reference, so the next save updates it.
    api::InvoiceSgkDocRefDtoBuilder stored;
    // Built from the sent body, not from the builder, so that it matches what the server received
    // even if the user has typed on meanwhile.
    stored.setIssueDate(body.issueDate())
        .setPeriodStart(body.periodStart())
        .setPeriodEnd(body.periodEnd())
        .setDocNo(body.docNo())
        .setTaxPayerName(body.taxPayerName())
        .setTaxPayerCode(body.taxPayerCode())
        .setType(body.type())
        .setId(answer.data->data()->id())
        .setInvoiceId(invoiceId);
    setSelectedDocRef(stored.build());
}

QCoro::Task<> OutgoingInvoiceSgkDocRefViewModel::updateInvoiceSgkDocRef()
{
    if (!m_selected)
        co_return;
    api::InvoiceSgkDocRefUpdateDtoBuilder update;
    update.setIssueDate(m_builder.issueDate())
        .setPeriodStart(m_builder.periodStart())
        .setPeriodEnd(m_builder.periodEnd())
        .setDocNo(m_builder.docNo())
        .setTaxPayerName(m_builder.taxPayerName())
        .setTaxPayerCode(m_builder.taxPayerCode())
        .setType(m_selected->type())
        .setId(m_selected->id())
        .setInvoiceId(m_selected->invoiceId());
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    QPointer<OutgoingInvoiceSgkDocRefViewModel> self(this);
    MessageStore &messages = m_messages;
    co_await showOnFailure(self, messages,
                           accepted(withLoading(m_api.group<InvoiceSgkDocRefApi>().update(
                               update.build(), companyId))));
}

void OutgoingInvoiceSgkDocRefViewModel::setSgkType(int wire)
{
    // Zero and negative numbers mean no type; a positive one is cast as it is, without a check
    // that the enum names it.
    const std::optional<api::SgkDocRefTypes> type
        = wire > 0 ? std::optional(static_cast<api::SgkDocRefTypes>(wire)) : std::nullopt;
    // The section's own first: the draft's listeners read it.
    m_builder.setType(type);
    OutgoingInvoiceDraft &draft = m_outgoing.draft();
    api::InvoiceSgkDocRefCreateDtoBuilder ref = draft.builder().sgkDocRef().build().toBuilder();
    ref.setType(type);
    draft.setSgkDocRef(std::move(ref));
    emit sgkTypeChanged();
}

void OutgoingInvoiceSgkDocRefViewModel::chooseType(api::SgkDocRefTypes type)
{
    setSgkType(static_cast<int>(type));
    // Emptying the form writes the empty fields into both builders.
    m_form.setDocNo({});
    // Each setter that changes its field runs writeTyped, which writes all three. After the number
    // is emptied the builders still hold the old name and code; they are empty once the last
    // setter has run.
    m_form.setTaxPayerName({});
    m_form.setTaxPayerCode({});
}

QString OutgoingInvoiceSgkDocRefViewModel::issueDateText()
{
    return refDateText(m_builder.issueDate());
}

QString OutgoingInvoiceSgkDocRefViewModel::periodStartText()
{
    return refDateText(m_builder.periodStart());
}

QString OutgoingInvoiceSgkDocRefViewModel::periodEndText()
{
    return refDateText(m_builder.periodEnd());
}

QDateTime OutgoingInvoiceSgkDocRefViewModel::dateValue(const QString &field)
{
    if (field == u"periodStart")
        return refDateValue(m_builder.periodStart());
    if (field == u"periodEnd")
        return refDateValue(m_builder.periodEnd());
    // Any other field name falls back to the issue date, and pickDate does the same; the two must
    // agree, or the picker would start from one date and store another.
    return refDateValue(m_builder.issueDate());
}

QString OutgoingInvoiceSgkDocRefViewModel::pickDate(const QString &field, const QDateTime &picked)
{
    const api::DateTime date = pickedRefDate(picked);
    OutgoingInvoiceDraft &draft = m_outgoing.draft();
    api::InvoiceSgkDocRefCreateDtoBuilder ref = draft.builder().sgkDocRef().build().toBuilder();
    if (field == u"periodStart") {
        ref.setPeriodStart(date);
        m_builder.setPeriodStart(date);
    } else if (field == u"periodEnd") {
        ref.setPeriodEnd(date);
        m_builder.setPeriodEnd(date);
    } else {
        ref.setIssueDate(date);
        m_builder.setIssueDate(date);
    }
    // Handed to the draft after the section's builder has the date, so that a listener of the
    // draft finds both alike.
    draft.setSgkDocRef(std::move(ref));
    emit datesChanged();
    // Formatted by the same function as the date properties, so the answered text equals what the
    // matching property now shows.
    return refDateText(date);
}

QString OutgoingInvoiceSgkDocRefViewModel::toString() const
{
    return storeTextForm({
        {"invoiceSgkDocRefList", rangeText(m_list)},
        {"selectedDocRef", recordTextForm(m_selected)},
        {"isUpdateMode", textFormOf(isUpdateMode())},
    });
}

} // namespace brantel
