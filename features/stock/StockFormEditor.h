#pragma once

#include "api/records/invoice/OtvTaxCodes.h"
#include "api/records/stock/StockCreateDto.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace brantel {

class DefinitionStore;

// The display text of a special consumption tax list; the empty text for none.
QString otvTaxCodeLabel(std::optional<api::OtvTaxCodes> code);

// The fields of a stock form over a stock builder that its view model owns: every change is
// written into the builder at once, the default price's amount and currency into both the sale
// and the purchase price.
class StockFormEditor final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool updateMode READ updateMode NOTIFY replaced)
    // Bumped when the builder is replaced, so that the form reads it afresh.
    Q_PROPERTY(int revision READ revision NOTIFY replaced)
    Q_PROPERTY(QVariantList currencies READ currencies NOTIFY listsChanged)
    Q_PROPERTY(QVariantList units READ units NOTIFY listsChanged)
    Q_PROPERTY(QVariantList vatRates READ vatRates NOTIFY listsChanged)
    Q_PROPERTY(QVariantList stockTypes READ stockTypes CONSTANT)
    Q_PROPERTY(QVariantList otvTaxCodes READ otvTaxCodes CONSTANT)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY currencyChanged)
public:
    StockFormEditor(api::StockCreateDtoBuilder &builder, DefinitionStore &definitions,
                    QObject *parent = nullptr);

    bool updateMode() const { return m_updateMode; }
    int revision() const { return m_revision; }
    // The owner put a new builder in place.
    void builderWasReplaced(bool updateMode);
    void definitionsWereLoaded() { emit listsChanged(); }

    QVariantList currencies() const;
    QVariantList units() const;
    QVariantList vatRates() const;
    static QVariantList stockTypes();
    static QVariantList otvTaxCodes();
    QString currencySymbol() const;

    // Text fields by wire key: name, code, brandName, modelName, description, gtip.
    Q_INVOKABLE QVariant field(const QString &key);
    Q_INVOKABLE void setField(const QString &key, const QVariant &value);
    // stockTrackingEnabled, stockQuantityControlEnabled; off when empty.
    Q_INVOKABLE bool flag(const QString &key);
    Q_INVOKABLE void setFlag(const QString &key, bool on);
    // The choices by value; each picker item is { value, label } or a reference list item.
    Q_INVOKABLE QVariant typeValue();
    Q_INVOKABLE void pickType(const QVariant &value);
    Q_INVOKABLE QVariant unitId();
    Q_INVOKABLE void pickUnit(const QString &id);
    Q_INVOKABLE QVariant vatRate();
    Q_INVOKABLE void pickVat(double rate);
    Q_INVOKABLE void pickCurrency(const QVariant &id);
    Q_INVOKABLE void setUnitPrice(const QString &text);
    Q_INVOKABLE QVariant otvTaxCode();
    Q_INVOKABLE void pickOtvTaxCode(const QVariant &value);
    Q_INVOKABLE QString otvPercentText();
    Q_INVOKABLE void setOtvPercent(const QString &text);

signals:
    void replaced();
    void listsChanged();
    void currencyChanged();

private:
    api::StockCreateDtoBuilder &m_builder;
    DefinitionStore &m_definitions;
    bool m_updateMode = false;
    int m_revision = 0;
};

} // namespace brantel
