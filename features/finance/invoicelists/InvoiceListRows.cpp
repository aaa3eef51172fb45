/*
 * Turns an invoice into the map a list card shows and lists the choices of the filter sheet.
 * invoiceListRow derives the status tone, the payment chip and the export flag from status and
 * direction, so the same invoice can look different as a sale and as a purchase. The options
 * functions feed enum lists through optionsOf, which pairs each value with its label key. Nothing
 * here keeps state between calls.
 */
#include "features/finance/invoicelists/InvoiceListRows.h"

#include "api/records/invoice/InvoiceScenarios.h"
#include "api/records/invoice/InvoiceTypes.h"
#include "features/company/AppSettingsPageModel.h"
#include "features/invoices/InvoiceLabels.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/forms/Validators.h"

#include <QDateTime>

namespace brantel {

namespace {

using api::InvoiceStatuses;

// Shared by the status tone and the payment chip: a status added here turns its tone negative and
// also hides the chip.
bool isClosedStatus(InvoiceStatuses status)
{
    return status == InvoiceStatuses::Draft || status == InvoiceStatuses::Rejected
        || status == InvoiceStatuses::Cancelled;
}

QString statusTone(InvoiceStatuses status, api::InvoiceDirection direction)
{
    if (isClosedStatus(status))
        return QStringLiteral("negative");
    // WaitingImport gets its own tone for purchases alone; on a sale it falls through to positive,
    // like the other statuses that are not closed.
    if (status == InvoiceStatuses::WaitingImport && direction == api::InvoiceDirection::Incoming)
        return QStringLiteral("waiting");
    return QStringLiteral("positive");
}

// {value, labelKey} per value, in the given order.
template<typename Enum, typename Label>
QVariantList optionsOf(const std::vector<Enum> &values, Label labelOf)
{
    QVariantList options;
    // The value is widened to qint64, the type enumOf reads back when a choice is written into a
    // filter.
    for (const Enum value : values)
        options.append(QVariantMap {{QStringLiteral("value"), qint64(value)},
                                    {QStringLiteral("labelKey"), labelOf(value)}});
    return options;
}

QString text(const std::optional<std::string> &value)
{
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace

QVariantMap invoiceListRow(const api::InvoiceDto &invoice, api::InvoiceDirection direction)
{
    const bool incoming = direction == api::InvoiceDirection::Incoming;
    const std::optional<InvoiceStatuses> status = invoice.status();
    QString paymentKey;
    QString paymentTone;
    // Without a status, or with a closed one, both payment strings stay empty and the chip is
    // hidden. Otherwise isPaid decides first, a missing value counting as unpaid. An unpaid sale
    // without a remTotal gets didnt_get_money; one with a remTotal of 40 gets partial_payment.
    if (status && !isClosedStatus(*status)) {
        if (invoice.isPaid().value_or(false)) {
            paymentKey = incoming ? QStringLiteral("payed") : QStringLiteral("got_money");
            paymentTone = QStringLiteral("positive");
        } else if (!invoice.remTotal()) {
            paymentKey
                = incoming ? QStringLiteral("didnt_payed") : QStringLiteral("didnt_get_money");
            paymentTone = QStringLiteral("negative");
        } else {
            // A purchase keeps the unpaid label here and differs from a wholly unpaid one by its
            // tone alone.
            paymentKey
                = incoming ? QStringLiteral("didnt_payed") : QStringLiteral("partial_payment");
            paymentTone = QStringLiteral("partial");
        }
    }
    const auto &despatches = invoice.correlatedDespatchIds();
    return {
        {QStringLiteral("id"), text(invoice.id())},
        {QStringLiteral("actName"), text(invoice.actName())},
        {QStringLiteral("docNo"), text(invoice.docNo())},
        {QStringLiteral("total"), invoice.total().value_or(0.0)},
        {QStringLiteral("currencyCode"), text(invoice.currencyCode())},
        {QStringLiteral("typeKey"), invoice.type() ? invoiceTypeCode(*invoice.type()) : QString()},
        {QStringLiteral("date"), wallClockLongText(invoice.issueDate())},
        {QStringLiteral("statusKey"), status ? invoiceStatusKey(*status) : QString()},
        {QStringLiteral("statusTone"),
         status ? statusTone(*status, direction) : QStringLiteral("positive")},
        {QStringLiteral("paymentKey"), paymentKey},
        {QStringLiteral("paymentTone"), paymentTone},
        {QStringLiteral("exportable"), isExportableInvoice(invoice, direction)},
        {QStringLiteral("marketplace"), !incoming && invoice.marketplaceOrderId().has_value()},
        {QStringLiteral("despatches"), !incoming && despatches && !despatches->empty()},
    };
}

// Also decides which rows can be picked and how picks are counted, so a status added here changes
// the selection as well as the row's flag. An invoice without a status is never exportable.
bool isExportableInvoice(const api::InvoiceDto &invoice, api::InvoiceDirection direction)
{
    const std::optional<InvoiceStatuses> status = invoice.status();
    if (!status)
        return false;
    if (direction == api::InvoiceDirection::Incoming)
        return *status == InvoiceStatuses::Imported;
    return *status == InvoiceStatuses::Sent || *status == InvoiceStatuses::WaitingConfirmation;
}

// Draft, Saved and Accepted are offered in both directions. Sent, Rejected and Cancelled are
// offered for sales; WaitingConfirmation, WaitingImport and Imported for purchases.
std::vector<api::InvoiceStatuses> invoiceListFilterStatuses(api::InvoiceDirection direction)
{
    if (direction == api::InvoiceDirection::Incoming)
        return {InvoiceStatuses::Draft,
                InvoiceStatuses::Saved,
                InvoiceStatuses::WaitingConfirmation,
                InvoiceStatuses::Accepted,
                InvoiceStatuses::WaitingImport,
                InvoiceStatuses::Imported};
    return {InvoiceStatuses::Draft,    InvoiceStatuses::Sent,     InvoiceStatuses::Saved,
            InvoiceStatuses::Accepted, InvoiceStatuses::Rejected, InvoiceStatuses::Cancelled};
}

QVariantList invoiceStatusOptions(api::InvoiceDirection direction)
{
    return optionsOf(invoiceListFilterStatuses(direction), invoiceStatusKey);
}

QVariantList invoiceListTypeOptions()
{
    using api::InvoiceTypes;
    // Written out by hand: a member added to InvoiceTypes reaches the sheet once it is added here
    // too.
    return optionsOf(
        std::vector {InvoiceTypes::Satis, InvoiceTypes::Istisna, InvoiceTypes::OzelMatrah,
                     InvoiceTypes::Tevkifat, InvoiceTypes::IhracatKayitli, InvoiceTypes::Iade,
                     InvoiceTypes::Sgk, InvoiceTypes::HksSatis, InvoiceTypes::HksKomisyoncu,
                     InvoiceTypes::KagitFatura, InvoiceTypes::TevkifatIade, InvoiceTypes::Charge,
                     InvoiceTypes::InstantCharge},
        invoiceTypeCode);
}

QVariantList invoiceScenarioOptions()
{
    using api::InvoiceScenarios;
    return optionsOf(std::vector {InvoiceScenarios::Temel, InvoiceScenarios::Ticari,
                                  InvoiceScenarios::YolcuBeraber, InvoiceScenarios::Ihracat,
                                  InvoiceScenarios::Kamu, InvoiceScenarios::Hks,
                                  InvoiceScenarios::Energy, InvoiceScenarios::EArsiv,
                                  InvoiceScenarios::Paper},
                     [](InvoiceScenarios scenario) {
                         // The profile code is looked up by the member's name. The length is
                         // passed along because a string_view need not end in a null character.
                         const std::string_view name = api::enumMemberName(scenario);
                         return invoiceScenarioProfileCode(
                             QString::fromLatin1(name.data(), qsizetype(name.size())));
                     });
}

} // namespace brantel
