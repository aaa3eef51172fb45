#pragma once

#include "api/records/invoice/OtvTaxCodes.h"
#include "api/records/stock/StockCreateDto.h"
#include "forms/stock/StockForm.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace brantel {

class DefinitionStore;

// The display text of a special consumption tax list; the empty text for none.
QString otvTaxCodeLabel(std::optional<api::OtvTaxCodes> code);

// The fields of a stock form over a stock builder that its view model owns: the stock's own
// fields are edited in `form` (loaded from the builder when it is replaced, written back on
// save); the default price's amount and currency go into the builder at once, into both the
// sale and the purchase price.
class StockFormEditor final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool updateMode READ updateMode NOTIFY replaced)
    Q_PROPERTY(brantel::forms::StockForm *form READ form CONSTANT)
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
    forms::StockForm *form() { return &m_form; }
    // The owner put a new builder in place: the form shows it.
    void builderWasReplaced(bool updateMode);
    void definitionsWereLoaded() { emit listsChanged(); }
    // Before a save: the form's fields into the builder, when they pass their rules.
    bool writeForm();

    QVariantList currencies() const;
    QVariantList units() const;
    QVariantList vatRates() const;
    static QVariantList stockTypes();
    static QVariantList otvTaxCodes();
    QString currencySymbol() const;

    Q_INVOKABLE void pickCurrency(const QVariant &id);
    Q_INVOKABLE void setUnitPrice(const QString &text);
    // The percent as typed; what cannot be read counts as zero.
    Q_INVOKABLE void setOtvPercent(const QString &text);

signals:
    void replaced();
    void listsChanged();
    void currencyChanged();

private:
    api::StockCreateDtoBuilder &m_builder;
    DefinitionStore &m_definitions;
    forms::StockForm m_form;
    bool m_updateMode = false;
};

} // namespace brantel
