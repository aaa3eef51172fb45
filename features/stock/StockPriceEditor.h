#pragma once

#include "api/records/stock/StockPriceCreateDto.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace brantel {

class AppSettingsStore;
class DefinitionStore;
class StockStore;

// The fields of a price form over a price builder that its view model owns; every change is
// written into the builder at once.
class StockPriceEditor final : public QObject
{
    Q_OBJECT
    // Bumped when the builder is replaced, so that the form reads it afresh.
    Q_PROPERTY(int revision READ revision NOTIFY replaced)
    Q_PROPERTY(QVariantList priceTypes READ priceTypes NOTIFY listsChanged)
    Q_PROPERTY(QVariantList currencies READ currencies NOTIFY listsChanged)
    Q_PROPERTY(QVariantList units READ units NOTIFY listsChanged)
public:
    StockPriceEditor(api::StockPriceCreateDtoBuilder &builder, DefinitionStore &definitions,
                     const StockStore &stocks, const AppSettingsStore &settings,
                     QObject *parent = nullptr);

    int revision() const { return m_revision; }
    void builderWasReplaced();
    void definitionsWereLoaded() { emit listsChanged(); }

    QVariantList priceTypes() const;
    QVariantList currencies() const;
    QVariantList units() const;

    // A new price starts in the company's default currency.
    Q_INVOKABLE void fillDefaultCurrency();
    Q_INVOKABLE QVariant priceTypeId();
    Q_INVOKABLE void pickPriceType(const QString &id);
    Q_INVOKABLE QString unitPriceText();
    Q_INVOKABLE void setUnitPrice(const QString &text);
    Q_INVOKABLE QVariant currencyId();
    Q_INVOKABLE void pickCurrency(const QVariant &id);
    Q_INVOKABLE QVariant unitId();
    Q_INVOKABLE void pickUnit(const QString &id);
    Q_INVOKABLE QVariant description();
    Q_INVOKABLE void setDescription(const QVariant &text);

signals:
    void replaced();
    void listsChanged();

private:
    api::StockPriceCreateDtoBuilder &m_builder;
    DefinitionStore &m_definitions;
    const StockStore &m_stocks;
    const AppSettingsStore &m_settings;
    int m_revision = 0;
};

} // namespace brantel
