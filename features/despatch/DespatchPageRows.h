#pragma once

#include "api/records/despatch/DespatchDto.h"
#include "api/records/despatch/DespatchItemDto.h"
#include "api/records/despatch/DespatchScenarios.h"
#include "api/records/despatch/DespatchStatuses.h"
#include "api/records/despatch/DespatchTypes.h"
#include "api/records/stock/MeasurementUnitModel.h"
#include "api/serialization/List.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brantel {

// The labels both despatch lists, their cards and the details sheet show.
QString despatchStatusKey(std::optional<api::DespatchStatuses> status);
QString despatchScenarioKey(std::optional<api::DespatchScenarios> scenario);
QString despatchTypeKey(std::optional<api::DespatchTypes> type);
// The theme colour of a status: "primary" for the answers still open, "badge" for drafts and
// the refused or cancelled ones, "accent" for every other status.
QString despatchStatusTone(std::optional<api::DespatchStatuses> status);

// One despatch as its card shows it: id, actName, docNo, typeKey, hasInvoices, receiptWaiting,
// receiptImported, date, statusKey, statusTone, total.
QVariantMap despatchCardRow(const api::DespatchDto &despatch);
QVariantList despatchCardRows(const QList<api::DespatchDto> &despatches);

// The totals panel's rows of the despatch the backend summed: { key, text }, the zero discount,
// special consumption tax, withholding, insurance and shipping left out, the total last.
QVariantList despatchTotalsRows(const std::optional<api::DespatchDto> &despatch);

// A saved line as its row shows it: id, name, and the quantity with five decimals and its unit
// (the line's own, else "Adet" when the units hold it, else none).
QVariantMap despatchItemRow(const api::DespatchItemDto &item,
                            const api::List<api::MeasurementUnitModel> &units);

// The choices of the filter sheets' and the header's selectors, in wire order: { value, key }.
QVariantList despatchScenarioChoices();
QVariantList despatchTypeChoices();
QVariantList despatchStatusChoices();

} // namespace brantel
