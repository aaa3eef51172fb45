// The header step's fields of the incoming despatch form, and the form's road through its
// steps.
#include "features/despatch/DespatchPageRows.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "features/despatch/form/DespatchFormSteps.h"
#include "features/despatch/form/DespatchHeaderTexts.h"
#include "features/despatch/form/IncomingDespatchViewModel.h"
#include "shell/ActionRunner.h"
#include "shell/WithLoading.h"

#include <QPointer>

namespace brantel {

void IncomingDespatchViewModel::openNewForm()
{
    brantel::runAction(m_services.messages, openForm());
}

QString IncomingDespatchViewModel::issueDateText() const
{
    return despatchHeaderDateText(m_despatch.issueDate());
}

QString IncomingDespatchViewModel::actualDateText() const
{
    return despatchHeaderDateText(m_despatch.actualDespatchDate());
}

QString IncomingDespatchViewModel::scenarioKey() const
{
    return despatchScenarioKey(m_despatch.scenario());
}

QString IncomingDespatchViewModel::typeKey() const
{
    return despatchTypeKey(m_despatch.type());
}

QString IncomingDespatchViewModel::docNo() const
{
    const auto &number = m_despatch.docNo();
    return number ? QString::fromStdString(*number) : QString();
}

void IncomingDespatchViewModel::setDocNo(const QString &typed)
{
    if (typed == docNo())
        return;
    m_despatch.setDocNo(typed.isEmpty() ? std::nullopt : std::optional(typed.toStdString()));
    emit headerChanged();
}

QVariantList IncomingDespatchViewModel::currencyNames() const
{
    return despatchCurrencyNames(m_services.definitions);
}

QString IncomingDespatchViewModel::currencyName() const
{
    return despatchCurrencyName(m_services.definitions, m_despatch.currencyId());
}

bool IncomingDespatchViewModel::showsExchangeRate() const
{
    return despatchShowsExchangeRate(m_despatch.currencyId());
}

QDateTime IncomingDespatchViewModel::issueDateValue() const
{
    return despatchHeaderDateValue(m_despatch.issueDate());
}

QDateTime IncomingDespatchViewModel::actualDateValue() const
{
    return despatchHeaderDateValue(m_despatch.actualDespatchDate());
}

QDateTime IncomingDespatchViewModel::earliestDate() const
{
    return despatchEarliestIssueDate();
}

void IncomingDespatchViewModel::pickIssueDate(const QDateTime &picked)
{
    m_despatch.setIssueDate(despatchDateFromPicked(despatchClampedIssueDate(picked)));
    emit headerChanged();
}

void IncomingDespatchViewModel::pickActualDate(const QDateTime &picked)
{
    m_despatch.setActualDespatchDate(despatchDateFromPicked(despatchClampedIssueDate(picked)));
    emit headerChanged();
}

void IncomingDespatchViewModel::chooseScenario(int value)
{
    m_despatch.setScenario(value < 0 ? std::nullopt
                                     : std::optional(static_cast<api::DespatchScenarios>(value)));
    emit headerChanged();
}

void IncomingDespatchViewModel::chooseType(int value)
{
    m_despatch.setType(value < 0 ? std::nullopt
                                 : std::optional(static_cast<api::DespatchTypes>(value)));
    emit headerChanged();
}

void IncomingDespatchViewModel::chooseCurrency(int index)
{
    const auto id = despatchCurrencyAt(m_services.definitions, index);
    if (!id)
        return;
    const double rate = despatchExchangeRate(m_services.definitions, *id);
    m_despatch.setCurrencyId(id).setCurrencyExchangeRate(rate);
    m_rateText = despatchRateText(*id, rate);
    emit headerChanged();
}

void IncomingDespatchViewModel::setExchangeRateText(const QString &typed)
{
    m_rateText = typed;
    m_despatch.setCurrencyExchangeRate(despatchTypedRate(typed));
}

void IncomingDespatchViewModel::submitHeader(const QJSValue &done)
{
    submitDespatchHeader(
        m_services.messages, m_submitting, this, [this] { return submit(); }, done);
}

void IncomingDespatchViewModel::complete()
{
    showDespatchForm(m_services.navigator, QStringLiteral("/despatch-success"));
}

} // namespace brantel
