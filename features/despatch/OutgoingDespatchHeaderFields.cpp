// The information step's header fields of the outgoing despatch form, and the form's road
// through its steps.
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/despatch/DespatchFormSteps.h"
#include "features/despatch/DespatchPageRows.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "features/despatch/OutgoingDespatchViewModel.h"
#include "features/despatch/QuickDespatchNoteViewModel.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/NumberFormat.h"

#include <QPointer>

namespace brantel {

namespace {

// The currency id whose rate is fixed at 1 and for which no exchange rate is shown.
constexpr std::int64_t lira = 949;
const AmountFormat rateFormat {QStringLiteral("TL"), 4, true};

QString text(const std::optional<std::string> &value)
{
    return value ? QString::fromStdString(*value) : QString();
}

// Day, month and hour are padded and the clock has 24 hours: 5 March at 2:07 pm starts with 05/03
// and ends with 14:07. A missing date gives an empty text.
QString pickedText(const std::optional<api::DateTime> &date)
{
    return date ? despatchDateToPicked(*date).toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                : QString();
}

} // namespace

void OutgoingDespatchViewModel::openNewForm()
{
    brantel::runAction(m_services.messages, openForm());
}

QString OutgoingDespatchViewModel::issueDateText() const
{
    return pickedText(m_despatch.issueDate());
}

QString OutgoingDespatchViewModel::actualDateText() const
{
    return pickedText(m_despatch.actualDespatchDate());
}

QString OutgoingDespatchViewModel::scenarioKey() const
{
    return despatchScenarioKey(m_despatch.scenario());
}

QString OutgoingDespatchViewModel::typeKey() const
{
    return despatchTypeKey(m_despatch.type());
}

// Lists the templates in the store's order without skipping any, because chooseTemplate takes a
// position in this same list. A template without a name therefore still fills its place with an
// empty text.
QVariantList OutgoingDespatchViewModel::templateNames() const
{
    QVariantList names;
    for (const auto &each : m_services.companies.companyEDespatchDocNoTemplates())
        names.append(text(each.name()));
    return names;
}

QString OutgoingDespatchViewModel::templateName() const
{
    // Two empty optionals compare equal, so the check for a chosen id keeps an unset choice from
    // matching a template without one.
    for (const auto &each : m_services.companies.companyEDespatchDocNoTemplates())
        if (m_despatch.templateId() && each.id() == m_despatch.templateId())
            return text(each.name());
    return {};
}

// The order matters as for the templates: chooseCurrency takes a position in this list.
QVariantList OutgoingDespatchViewModel::currencyNames() const
{
    QVariantList names;
    for (const auto &each : m_services.definitions.currencies())
        names.append(text(each.name()));
    return names;
}

QString OutgoingDespatchViewModel::currencyName() const
{
    for (const auto &each : m_services.definitions.currencies())
        if (m_despatch.currencyId() && each.id() == m_despatch.currencyId())
            return text(each.name());
    return {};
}

// An empty optional differs from every value, so the rate also shows while no currency is chosen.
bool OutgoingDespatchViewModel::showsExchangeRate() const
{
    return m_despatch.currencyId() != lira;
}

QString OutgoingDespatchViewModel::description() const
{
    return text(m_despatch.description());
}

// An emptied text is stored as no description. As description() reads both as empty, clearing a
// description that is not set changes nothing and emits nothing.
void OutgoingDespatchViewModel::setDescription(const QString &typed)
{
    if (typed == description())
        return;
    m_despatch.setDescription(typed.isEmpty() ? std::nullopt : std::optional(typed.toStdString()));
    emit headerChanged();
}

// Without a stored date the picker starts at the present moment; the header itself stays unset
// until a date is picked.
QDateTime OutgoingDespatchViewModel::issueDateValue() const
{
    const auto &date = m_despatch.issueDate();
    return date ? despatchDateToPicked(*date) : QDateTime::currentDateTime();
}

QDateTime OutgoingDespatchViewModel::actualDateValue() const
{
    const auto &date = m_despatch.actualDespatchDate();
    return date ? despatchDateToPicked(*date) : QDateTime::currentDateTime();
}

// Midnight on 1 January two calendar years back: during 2025 this is the start of 2023, whatever
// the month.
QDateTime OutgoingDespatchViewModel::earliestIssueDate() const
{
    return QDateTime(QDate(QDate::currentDate().year() - 2, 1, 1), QTime(0, 0));
}

void OutgoingDespatchViewModel::pickIssueDate(const QDateTime &picked)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Dates in the future are pulled back to now and too early ones up to the limit. std::clamp
    // returns a reference, possibly to the temporary from earliestIssueDate(), so the result must
    // be copied and not bound to a reference.
    const QDateTime held = std::clamp(picked, earliestIssueDate(), now);
    m_despatch.setIssueDate(despatchDateFromPicked(held));
    emit headerChanged();
}

// The actual despatch cannot be picked before the issue date: with an issue at 10:00, a pick of
// 09:30 that day becomes 10:00. There is no upper limit, and without an issue date the pick is
// kept as it is.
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

// A negative value clears the scenario; chooseType treats the type the same way.
void OutgoingDespatchViewModel::chooseScenario(int value)
{
    m_despatch.setScenario(value < 0 ? std::nullopt
                                     : std::optional(static_cast<api::DespatchScenarios>(value)));
    emit headerChanged();
}

void OutgoingDespatchViewModel::chooseType(int value)
{
    m_despatch.setType(value < 0 ? std::nullopt
                                 : std::optional(static_cast<api::DespatchTypes>(value)));
    emit headerChanged();
}

void OutgoingDespatchViewModel::chooseTemplate(int index)
{
    const auto &templates = m_services.companies.companyEDespatchDocNoTemplates();
    if (index < 0 || index >= int(templates.size()))
        return;
    m_despatch.setTemplateId(templates[std::size_t(index)].id());
    emit headerChanged();
}

void OutgoingDespatchViewModel::chooseCurrency(int index)
{
    const auto &currencies = m_services.definitions.currencies();
    if (index < 0 || index >= int(currencies.size()))
        return;
    const auto id = currencies[std::size_t(index)].id();
    m_despatch.setCurrencyId(id);
    // The rate text is set directly here, so this path has to emit headerChanged itself; the other
    // one leaves that to showRate.
    if (id == lira) {
        m_despatch.setCurrencyExchangeRate(1.0);
        m_rateText = QStringLiteral("1");
        emit headerChanged();
        return;
    }
    // The rate stays 1.0 when the currency has no entry in the rates, or when its first entry has
    // no forexSelling value.
    double rate = 1.0;
    for (const auto &each : m_services.definitions.currencyRates())
        if (each.currencyId() == id) {
            rate = each.forexSelling().value_or(1.0);
            break;
        }
    m_despatch.setCurrencyExchangeRate(rate);
    showRate();
}

// The typed text is kept exactly as entered and headerChanged is not emitted, so half-typed input
// is not reformatted under the user's hands. Empty or unreadable text stores a rate of 0.
void OutgoingDespatchViewModel::setExchangeRateText(const QString &typed)
{
    m_rateText = typed;
    m_despatch.setCurrencyExchangeRate(typed.isEmpty() ? 0.0 : tryParseAmount(typed).value_or(0.0));
}

// Rebuilds the shown text from the stored rate, with 1 standing in for an unset one, and
// overwrites whatever was typed before.
void OutgoingDespatchViewModel::showRate()
{
    m_rateText = formatAmount(m_despatch.currencyExchangeRate().value_or(1.0), rateFormat);
    emit headerChanged();
}

void OutgoingDespatchViewModel::submitHeader(const QJSValue &done)
{
    brantel::runAction(
        m_services.messages,
        [](QPointer<OutgoingDespatchViewModel> self, QJSValue done) -> QCoro::Task<> {
            // The step hears of a failure too, so that it stays where it is.
            bool saved = false;
            try {
                saved = co_await withLoading(self->submit());
            } catch (...) {
                if (self && done.isCallable())
                    done.call({QJSValue(false)});
                // Passed on after the callback has been told false, so that runAction still
                // receives the failure.
                throw;
            }
            if (self && done.isCallable())
                done.call({QJSValue(saved)});
        }(this, done));
}

void OutgoingDespatchViewModel::complete()
{
    showDespatchForm(m_services.navigator, QStringLiteral("/despatch-success"));
}

// The index counts in the order of despatchNoteList(); one out of range adds no note and emits
// nothing.
void OutgoingDespatchViewModel::pickNote(int index)
{
    const auto &notes = serviceLocator().get<QuickDespatchNoteViewModel>().despatchNoteList();
    if (index < 0 || index >= notes.size())
        return;
    appendDefaultDespatchNotes(notes[index]);
    emit headerChanged();
}

} // namespace brantel
