#pragma once

#include "api/records/despatch/DespatchScenarios.h"
#include "api/records/despatch/DespatchTypes.h"
#include "features/despatch/DespatchPageRows.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "features/despatch/form/DespatchHeaderTexts.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <optional>

namespace brantel {

class DefinitionStore;

// The header fields both despatch forms keep over their create record's builder: the dates,
// scenario, type, currency and rate as the header step shows and changes them. The form's view
// model reads them as its properties and tells its headerChanged after each change.
template<typename Builder> class DespatchHeaderFields
{
public:
    QString issueDateText() const { return despatchHeaderDateText(m_despatch.issueDate()); }
    QString actualDateText() const
    {
        return despatchHeaderDateText(m_despatch.actualDespatchDate());
    }
    QString scenarioKey() const { return despatchScenarioKey(m_despatch.scenario()); }
    QString typeKey() const { return despatchTypeKey(m_despatch.type()); }
    QVariantList currencyNames() const { return despatchCurrencyNames(m_definitions); }
    QString currencyName() const
    {
        return despatchCurrencyName(m_definitions, m_despatch.currencyId());
    }
    // Any currency but the lira (none included) has its rate asked for.
    bool showsExchangeRate() const { return despatchShowsExchangeRate(m_despatch.currencyId()); }
    QString exchangeRateText() const { return m_rateText; }

protected:
    explicit DespatchHeaderFields(DefinitionStore &definitions)
        : m_definitions(definitions)
    {
    }

    void setIssueDateFrom(const QDateTime &picked)
    {
        m_despatch.setIssueDate(despatchDateFromPicked(despatchClampedIssueDate(picked)));
    }
    void setScenarioValue(int value)
    {
        m_despatch.setScenario(
            value < 0 ? std::nullopt : std::optional(static_cast<api::DespatchScenarios>(value)));
    }
    void setTypeValue(int value)
    {
        m_despatch.setType(value < 0 ? std::nullopt
                                     : std::optional(static_cast<api::DespatchTypes>(value)));
    }
    // False for an index out of the list.
    bool setCurrencyAt(int index)
    {
        const auto id = despatchCurrencyAt(m_definitions, index);
        if (!id)
            return false;
        const double rate = despatchExchangeRate(m_definitions, *id);
        m_despatch.setCurrencyId(id).setCurrencyExchangeRate(rate);
        m_rateText = despatchRateText(*id, rate);
        return true;
    }
    void setRateTyped(const QString &typed)
    {
        m_rateText = typed;
        m_despatch.setCurrencyExchangeRate(despatchTypedRate(typed));
    }

    DefinitionStore &m_definitions;
    // Read by the const field getters: a builder copies its record out on the first read.
    mutable Builder m_despatch;
    QString m_rateText;
};

} // namespace brantel
