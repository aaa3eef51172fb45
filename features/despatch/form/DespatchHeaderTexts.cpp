#include "features/despatch/form/DespatchHeaderTexts.h"

#include "features/definitions/DefinitionStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "shell/ActionRunner.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/NumberFormat.h"

#include <QPointer>

#include <algorithm>

namespace brantel {

namespace {

constexpr std::int64_t lira = 949;
const AmountFormat rateFormat {QStringLiteral("TL"), 4, true};

QString despatchHeaderTextsText(const std::optional<std::string> &value)
{
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace

QString despatchHeaderDateText(const std::optional<api::DateTime> &date)
{
    return date ? formatDateTimeShort(despatchDateToPicked(*date)) : QString();
}

QDateTime despatchHeaderDateValue(const std::optional<api::DateTime> &date)
{
    return date ? despatchDateToPicked(*date) : QDateTime::currentDateTime();
}

QDateTime despatchEarliestIssueDate()
{
    return QDateTime(QDate(QDate::currentDate().year() - 2, 1, 1), QTime(0, 0));
}

QDateTime despatchClampedIssueDate(const QDateTime &picked)
{
    return std::clamp(picked, despatchEarliestIssueDate(), QDateTime::currentDateTime());
}

QVariantList despatchCurrencyNames(const DefinitionStore &definitions)
{
    QVariantList names;
    for (const auto &each : definitions.currencies())
        names.append(despatchHeaderTextsText(each.name()));
    return names;
}

QString despatchCurrencyName(const DefinitionStore &definitions, std::optional<std::int64_t> id)
{
    for (const auto &each : definitions.currencies())
        if (id && each.id() == id)
            return despatchHeaderTextsText(each.name());
    return {};
}

std::optional<std::int64_t> despatchCurrencyAt(const DefinitionStore &definitions, int index)
{
    const auto &currencies = definitions.currencies();
    if (index < 0 || index >= int(currencies.size()))
        return std::nullopt;
    return currencies[std::size_t(index)].id();
}

double despatchExchangeRate(const DefinitionStore &definitions, std::int64_t id)
{
    if (id == lira)
        return 1.0;
    for (const auto &each : definitions.currencyRates())
        if (each.currencyId() == id)
            return each.forexSelling().value_or(1.0);
    return 1.0;
}

QString despatchRateText(std::int64_t id, double rate)
{
    return id == lira ? QStringLiteral("1") : formatAmount(rate, rateFormat);
}

bool despatchShowsExchangeRate(std::optional<std::int64_t> currencyId)
{
    return currencyId != lira;
}

double despatchTypedRate(const QString &typed)
{
    return typed.isEmpty() ? 0.0 : tryParseAmount(typed).value_or(0.0);
}

namespace {

QCoro::Task<> saveHeader(QPointer<QObject> owner, FormSaveGate::Hold saving,
                         std::function<QCoro::Task<bool>()> submit, QJSValue done)
{
    bool saved = false;
    try {
        saved = co_await withLoading(submit());
    } catch (...) {
        if (owner && done.isCallable() && saving.ownsForm())
            done.call({QJSValue(false)});
        throw;
    }
    if (owner && done.isCallable() && saving.ownsForm())
        done.call({QJSValue(saved)});
}

} // namespace

void submitDespatchHeader(MessageStore &messages, FormSaveGate &gate, QObject *owner,
                          std::function<QCoro::Task<bool>()> submit, const QJSValue &done)
{
    // A second continue while the first save runs would post a second draft.
    FormSaveGate::Hold saving = gate.enter();
    if (!saving)
        return;
    runAction(messages,
              saveHeader(QPointer<QObject>(owner), std::move(saving), std::move(submit), done));
}

} // namespace brantel
