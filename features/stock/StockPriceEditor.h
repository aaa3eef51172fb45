#pragma once

#include "api/records/stock/StockPriceCreateDto.h"
#include "forms/stock/StockPriceForm.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace brantel {

class AppSettingsStore;
class DefinitionStore;
class StockStore;

// The fields of a price form over a price builder that its view model owns: edited in `form`,
// which is loaded from the builder when it is replaced and written back on save.
class StockPriceEditor final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::StockPriceForm *form READ form CONSTANT)
    // The form's price as the price field shows it.
    Q_PROPERTY(QString unitPriceText READ unitPriceText NOTIFY unitPriceTextChanged)
    Q_PROPERTY(QVariantList priceTypes READ priceTypes NOTIFY listsChanged)
    Q_PROPERTY(QVariantList currencies READ currencies NOTIFY listsChanged)
    Q_PROPERTY(QVariantList units READ units NOTIFY listsChanged)
public:
    StockPriceEditor(api::StockPriceCreateDtoBuilder &builder, DefinitionStore &definitions,
                     const StockStore &stocks, const AppSettingsStore &settings,
                     QObject *parent = nullptr);

    forms::StockPriceForm *form() { return &m_form; }
    // The owner put a new builder in place: the form shows it.
    void builderWasReplaced();
    void definitionsWereLoaded() { emit listsChanged(); }
    // Before a save: the form's fields into the builder, when they pass their rules.
    bool writeForm();

    QVariantList priceTypes() const;
    QVariantList currencies() const;
    QVariantList units() const;

    // A new price starts in the company's default currency.
    Q_INVOKABLE void fillDefaultCurrency();
    QString unitPriceText() const;
    // The price as typed: an emptied field leaves it unset, what cannot be read is zero.
    Q_INVOKABLE void setUnitPrice(const QString &text);

signals:
    void listsChanged();
    void unitPriceTextChanged();

private:
    api::StockPriceCreateDtoBuilder &m_builder;
    DefinitionStore &m_definitions;
    const StockStore &m_stocks;
    const AppSettingsStore &m_settings;
    forms::StockPriceForm m_form;
};

} // namespace brantel
