// The information step's header fields of the outgoing despatch form, and the form's road
// through its steps.
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/despatch/DespatchPageRows.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "features/despatch/form/DespatchFormSteps.h"
#include "features/despatch/form/DespatchHeaderTexts.h"
#include "features/despatch/form/OutgoingDespatchViewModel.h"
#include "features/despatch/notes/QuickDespatchNoteViewModel.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/NumberFormat.h"

#include <QPointer>

namespace brantel {

namespace {

// No value and an empty value both come out as the empty text, so a caller cannot tell them apart.
QString outgoingDespatchHeaderFieldsText(const std::optional<std::string> &value)
{
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace

void OutgoingDespatchViewModel::openNewForm()
{
    brantel::runAction(m_services.messages, openForm());
}

// Row i here is template i of the company store; chooseTemplate takes that index back, so neither
// may filter or sort alone.
QVariantList OutgoingDespatchViewModel::templateNames() const
{
    QVariantList names;
    for (const auto &each : m_services.companies.companyEDespatchDocNoTemplates())
        names.append(outgoingDespatchHeaderFieldsText(each.name()));
    return names;
}

QString OutgoingDespatchViewModel::templateName() const
{
    // The draft holds the template's id only, so its name is looked up here. The templateId() test
    // keeps a draft without a template from matching a template without an id, since two empty
    // optionals compare equal.
    for (const auto &each : m_services.companies.companyEDespatchDocNoTemplates())
        if (m_despatch.templateId() && each.id() == m_despatch.templateId())
            return outgoingDespatchHeaderFieldsText(each.name());
    return {};
}

QString OutgoingDespatchViewModel::description() const
{
    return outgoingDespatchHeaderFieldsText(m_despatch.description());
}

// A text equal to the one held returns early, so a field refreshed by headerChanged cannot set off
// another change.
void OutgoingDespatchViewModel::setDescription(const QString &typed)
{
    if (typed == description())
        return;
    // An emptied field is kept as no description, not as an empty string.
    m_despatch.setDescription(typed.isEmpty() ? std::nullopt : std::optional(typed.toStdString()));
    emit headerChanged();
}

QDateTime OutgoingDespatchViewModel::issueDateValue() const
{
    return despatchHeaderDateValue(m_despatch.issueDate());
}

QDateTime OutgoingDespatchViewModel::actualDateValue() const
{
    return despatchHeaderDateValue(m_despatch.actualDespatchDate());
}

QDateTime OutgoingDespatchViewModel::earliestIssueDate() const
{
    return despatchEarliestIssueDate();
}

void OutgoingDespatchViewModel::pickIssueDate(const QDateTime &picked)
{
    setIssueDateFrom(picked);
    emit headerChanged();
}

// An actual date before the issue date is raised to it: issued on the 10th at 14:00 and picked as
// the 10th at 09:00, it is kept as 14:00. With no issue date the pick stands.
void OutgoingDespatchViewModel::pickActualDate(const QDateTime &picked)
{
    QDateTime held = picked;
    if (const auto &issued = m_despatch.issueDate()) {
        const QDateTime earliest = despatchDateToPicked(*issued);
        if (held < earliest)
            held = earliest;
    }
    m_despatch.setActualDespatchDate(despatchDateFromPicked(held));
    emit headerChanged();
}

void OutgoingDespatchViewModel::chooseScenario(int value)
{
    setScenarioValue(value);
    emit headerChanged();
}

void OutgoingDespatchViewModel::chooseType(int value)
{
    setTypeValue(value);
    emit headerChanged();
}

void OutgoingDespatchViewModel::chooseTemplate(int index)
{
    const auto &templates = m_services.companies.companyEDespatchDocNoTemplates();
    // An index outside the list, such as -1 for no choice, keeps the template chosen before.
    if (index < 0 || index >= int(templates.size()))
        return;
    m_despatch.setTemplateId(templates[std::size_t(index)].id());
    emit headerChanged();
}

void OutgoingDespatchViewModel::chooseCurrency(int index)
{
    if (setCurrencyAt(index))
        emit headerChanged();
}

void OutgoingDespatchViewModel::setExchangeRateText(const QString &typed)
{
    setRateTyped(typed);
}

void OutgoingDespatchViewModel::showRate()
{
    // A missing rate is shown as 1, but only in the text: the draft's own rate stays empty.
    m_rateText = formatAmount(m_despatch.currencyExchangeRate().value_or(1.0),
                              {QStringLiteral("TL"), 4, true});
    emit headerChanged();
}

void OutgoingDespatchViewModel::submitHeader(const QJSValue &done, QObject *form)
{
    // submit goes in as a closure, so the save starts only when submitDespatchHeader calls it,
    // with m_submitting at hand.
    submitDespatchHeader(
        m_services.messages, m_submitting, this, [this, form] { return submit(form); }, done);
}

void OutgoingDespatchViewModel::complete()
{
    showDespatchForm(m_services.navigator, QStringLiteral("/despatch-success"));
}

void OutgoingDespatchViewModel::pickNote(int index)
{
    const auto &notes = m_services.notes.despatchNoteList();
    // The index is checked against the note list as it is now; one outside it adds nothing.
    if (index < 0 || index >= notes.size())
        return;
    appendDefaultDespatchNotes(notes[index]);
    emit headerChanged();
}

} // namespace brantel
