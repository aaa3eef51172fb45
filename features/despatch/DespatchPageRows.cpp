/*
 * Turns despatch records into the maps, lists and label keys that the despatch screens show. Enum
 * values become keys in one place, and the cards and the filter choices both take them from there,
 * so a card and a selector use the same label. The functions keep no state and leave their input
 * unchanged. A missing text or amount becomes an empty string or zero; the totals alone leave out
 * whole rows.
 */
#include "features/despatch/DespatchPageRows.h"

#include "api/records/despatch/ReceiptAdviceStatuses.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/NumberFormat.h"

#include <QDateTime>

namespace brantel {

namespace {

using Status = api::DespatchStatuses;

QString despatchPageRowsText(const std::optional<std::string> &value)
{
    return value ? QString::fromStdString(*value) : QString();
}

// The number of each enumerator goes out beside its key; a selector hands that number back and the
// view model casts it to the enum again. The list keeps the order of the values given.
template<typename Enum, typename KeyOf>
QVariantList choices(std::initializer_list<Enum> values, KeyOf keyOf)
{
    QVariantList list;
    for (Enum value : values)
        list.append(QVariantMap {{QStringLiteral("value"), int(value)},
                                 {QStringLiteral("key"), keyOf(value)}});
    return list;
}

} // namespace

// No status and a number outside the enum both give an empty string. The switch has no default, so
// a compiler that checks enum switches can point at a status added later without a key. The key of
// WaitingImport does not follow its name.
QString despatchStatusKey(std::optional<api::DespatchStatuses> status)
{
    if (!status)
        return {};
    switch (*status) {
    case Status::Draft:
        return QStringLiteral("draft");
    case Status::Sent:
        return QStringLiteral("sent");
    case Status::Saved:
        return QStringLiteral("saved");
    case Status::WaitingConfirmation:
        return QStringLiteral("waiting_confirmation");
    case Status::Accepted:
        return QStringLiteral("accepted");
    case Status::PartiallyAccepted:
        return QStringLiteral("partially_accepted");
    case Status::AutomaticallyAccepted:
        return QStringLiteral("automatically_accepted");
    case Status::Rejected:
        return QStringLiteral("rejected");
    case Status::WaitingImport:
        return QStringLiteral("waiting_to_be_processed");
    case Status::Cancelled:
        return QStringLiteral("cancelled");
    }
    return {};
}

// Unlike the status keys, these carry a prefix that names the field. A missing or unknown scenario
// gives an empty string.
QString despatchScenarioKey(std::optional<api::DespatchScenarios> scenario)
{
    if (!scenario)
        return {};
    switch (*scenario) {
    case api::DespatchScenarios::Temel:
        return QStringLiteral("despatch_scenario_temel");
    case api::DespatchScenarios::Hks:
        return QStringLiteral("despatch_scenario_hks");
    case api::DespatchScenarios::Paper:
        return QStringLiteral("despatch_scenario_paper");
    }
    return {};
}

QString despatchTypeKey(std::optional<api::DespatchTypes> type)
{
    if (!type)
        return {};
    switch (*type) {
    case api::DespatchTypes::Sevk:
        return QStringLiteral("despatch_type_sevk");
    case api::DespatchTypes::Matbu:
        return QStringLiteral("despatch_type_matbu");
    }
    return {};
}

// An empty optional equals none of the statuses compared here, so a despatch without a status gets
// "accent" while its key stays empty.
QString despatchStatusTone(std::optional<api::DespatchStatuses> status)
{
    if (status == Status::PartiallyAccepted || status == Status::WaitingConfirmation)
        return QStringLiteral("primary");
    if (status == Status::Draft || status == Status::Rejected || status == Status::Cancelled)
        return QStringLiteral("badge");
    return QStringLiteral("accent");
}

// The views read these entries by name, so a renamed key breaks them without a compile error.
QVariantMap despatchCardRow(const api::DespatchDto &despatch)
{
    // A missing list and an empty one both count as no invoices; the size is read only after the
    // first test.
    const auto &invoices = despatch.correlatedInvoiceIds();
    // Without a receipt status both receipt flags are false, since an empty optional equals no
    // value.
    const auto receipt = despatch.receiptAdviceStatus();
    return {
        {QStringLiteral("id"), despatchPageRowsText(despatch.id())},
        {QStringLiteral("actName"), despatchPageRowsText(despatch.actName())},
        {QStringLiteral("docNo"), despatchPageRowsText(despatch.docNo())},
        {QStringLiteral("typeKey"), despatchTypeKey(despatch.type())},
        {QStringLiteral("hasInvoices"), invoices && invoices->size() > 0},
        {QStringLiteral("receiptWaiting"), receipt == api::ReceiptAdviceStatuses::WaitingImport},
        {QStringLiteral("receiptImported"), receipt == api::ReceiptAdviceStatuses::Imported},
        {QStringLiteral("date"), wallClockLongText(despatch.issueDate())},
        {QStringLiteral("statusKey"), despatchStatusKey(despatch.status())},
        {QStringLiteral("statusTone"), despatchStatusTone(despatch.status())},
        {QStringLiteral("total"), despatch.total().value_or(0.0)},
    };
}

QVariantList despatchCardRows(const QList<api::DespatchDto> &despatches)
{
    QVariantList rows;
    for (const auto &despatch : despatches)
        rows.append(despatchCardRow(despatch));
    return rows;
}

// Without a despatch each field is empty and counts as zero, so the four rows marked always still
// appear, with zero amounts.
QVariantList despatchTotalsRows(const std::optional<api::DespatchDto> &despatch)
{
    struct Row
    {
        const char *key;
        std::optional<double> value;
        bool always;
    };
    // Takes the getter as a member pointer, so that one test for a missing despatch serves all the
    // rows.
    auto field = [&despatch](const std::optional<double> &(api::DespatchDto::*get)() const) {
        return despatch ? (*despatch.*get)() : std::nullopt;
    };
    using D = api::DespatchDto;
    const Row rows[] = {
        {"invoice_total_product_and_services_cost", field(&D::totalPriceSum), true},
        {"invoice_total_discount", field(&D::discountPriceSum), false},
        {"invoice_total_vat", field(&D::vatPriceSum), true},
        {"invoice_total_otv", field(&D::otvPriceSum), false},
        {"invoice_total_tevkifat", field(&D::tevkifatPriceSum), false},
        {"invoice_insurance_price", field(&D::insurancePrice), false},
        {"invoice_shipping_price", field(&D::shippingPrice), false},
        {"invoice_total_cost_with_taxes", field(&D::totalTaxesIncluded), true},
        {"invoice_total_cost", field(&D::total), true},
    };
    QVariantList out;
    for (const Row &row : rows) {
        // The test is on the exact value, before formatting: with a discount of 0 and a VAT of 0,
        // the discount row goes and the VAT row stays. A negative amount is kept.
        const double value = row.value.value_or(0);
        if (!row.always && value == 0)
            continue;
        out.append(QVariantMap {{QStringLiteral("key"), QString::fromUtf8(row.key)},
                                {QStringLiteral("text"), formatAmount(value)}});
    }
    return out;
}

QVariantMap despatchItemRow(const api::DespatchItemDto &item,
                            const api::List<api::MeasurementUnitModel> &units)
{
    QString unit;
    // A line without a unit id matches nothing. The loop does not stop at a match, so the last
    // unit with that id wins.
    for (const auto &each : units)
        if (item.measureUnitId() && each.id() == item.measureUnitId())
            unit = despatchPageRowsText(each.name());
    // Reached by a line with no unit id, by an id that the units do not hold and by a unit without
    // a name.
    if (unit.isEmpty())
        for (const auto &each : units)
            if (each.name() == std::string("Adet"))
                unit = despatchPageRowsText(each.name());
    // A missing quantity is shown as 0. The space is added only together with a unit, so the text
    // does not end in a blank.
    QString detail = formatNumberTr(item.quantity().value_or(0), 5);
    if (!unit.isEmpty())
        detail += u' ' + unit;
    return {{QStringLiteral("id"), despatchPageRowsText(item.id())},
            {QStringLiteral("name"), despatchPageRowsText(item.name())},
            {QStringLiteral("detail"), detail}};
}

QVariantList despatchScenarioChoices()
{
    using S = api::DespatchScenarios;
    return choices({S::Temel, S::Hks, S::Paper},
                   [](S value) { return despatchScenarioKey(value); });
}

QVariantList despatchTypeChoices()
{
    using T = api::DespatchTypes;
    return choices({T::Sevk, T::Matbu}, [](T value) { return despatchTypeKey(value); });
}

// The values are listed by hand: a new status needs an entry here as well as a key in
// despatchStatusKey, or the selector does not offer it.
QVariantList despatchStatusChoices()
{
    return choices({Status::Draft, Status::Sent, Status::Saved, Status::WaitingConfirmation,
                    Status::Accepted, Status::PartiallyAccepted, Status::AutomaticallyAccepted,
                    Status::Rejected, Status::WaitingImport, Status::Cancelled},
                   [](Status value) { return despatchStatusKey(value); });
}

} // namespace brantel
