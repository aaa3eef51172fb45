#pragma once

#include "api/serialization/DateTime.h"
#include "shell/FormSaveGate.h"

#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace brantel {

class ActionGate;
class DefinitionStore;
class MessageStore;

// The header fields both despatch forms show: dates as the pickers give them, the currencies
// by name and the rate of the one chosen.

// "dd/MM/yyyy HH:mm" of a header date; empty without one.
QString despatchHeaderDateText(const std::optional<api::DateTime> &date);
// The picker's start: the date held, else now.
QDateTime despatchHeaderDateValue(const std::optional<api::DateTime> &date);
// The issue date's earliest choice: 1 January of the year before last.
QDateTime despatchEarliestIssueDate();
// A picked issue date kept between the earliest choice and now.
QDateTime despatchClampedIssueDate(const QDateTime &picked);

QVariantList despatchCurrencyNames(const DefinitionStore &definitions);
QString despatchCurrencyName(const DefinitionStore &definitions, std::optional<std::int64_t> id);
// The currency at a picker index; none outside the list.
std::optional<std::int64_t> despatchCurrencyAt(const DefinitionStore &definitions, int index);
// The lira's rate is 1; another currency's is the day's selling rate, 1 without one.
double despatchExchangeRate(const DefinitionStore &definitions, std::int64_t id);
// The rate field's text: "1" for the lira, else the rate with four decimals.
QString despatchRateText(std::int64_t id, double rate);
bool despatchShowsExchangeRate(std::optional<std::int64_t> currencyId);
// A typed rate; an empty or unreadable text counts as 0.
double despatchTypedRate(const QString &text);

// A header step's continue: the form's save under the loading overlay, then `done` called with
// whether the saved draft is loaded (false on a failure too, so that the step stays where it
// is; the failure is shown). Nothing is called back once `owner` is gone, nor once the form was
// opened again: `done` is the step of the form left. The gate is the form opening's.
void submitDespatchHeader(MessageStore &messages, FormSaveGate &gate, QObject *owner,
                          std::function<QCoro::Task<bool>()> submit, const QJSValue &done);

} // namespace brantel
