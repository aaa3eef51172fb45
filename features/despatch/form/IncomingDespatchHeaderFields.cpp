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
    setIssueDateFrom(picked);
    emit headerChanged();
}

void IncomingDespatchViewModel::pickActualDate(const QDateTime &picked)
{
    m_despatch.setActualDespatchDate(despatchDateFromPicked(despatchClampedIssueDate(picked)));
    emit headerChanged();
}

void IncomingDespatchViewModel::chooseScenario(int value)
{
    setScenarioValue(value);
    emit headerChanged();
}

void IncomingDespatchViewModel::chooseType(int value)
{
    setTypeValue(value);
    emit headerChanged();
}

void IncomingDespatchViewModel::chooseCurrency(int index)
{
    if (setCurrencyAt(index))
        emit headerChanged();
}

void IncomingDespatchViewModel::setExchangeRateText(const QString &typed)
{
    setRateTyped(typed);
}

void IncomingDespatchViewModel::submitHeader(const QJSValue &done, QObject *form)
{
    submitDespatchHeader(
        m_services.messages, m_submitting, this, [this, form] { return submit(form); }, done);
}

void IncomingDespatchViewModel::complete()
{
    showDespatchForm(m_services.navigator, QStringLiteral("/despatch-success"));
}

} // namespace brantel
