#include "features/stock/StockPriceEditor.h"

#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockStore.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/forms/BuilderTextFields.h"
#include "ui_kit/forms/PageValues.h"

#include <QVariantMap>

namespace brantel {

StockPriceEditor::StockPriceEditor(api::StockPriceCreateDtoBuilder &builder,
                                   DefinitionStore &definitions, const StockStore &stocks,
                                   const AppSettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_builder(builder)
    , m_definitions(definitions)
    , m_stocks(stocks)
    , m_settings(settings)
{
    connect(&stocks, &StockStore::stockPriceTypeListChanged, this, &StockPriceEditor::listsChanged);
}

void StockPriceEditor::builderWasReplaced()
{
    ++m_revision;
    emit replaced();
}

QVariantList StockPriceEditor::priceTypes() const
{
    QVariantList items;
    for (const auto &type : m_stocks.stockPriceTypeList())
        items.append(QVariantMap {
            {"id", optionalText(type.id())},
            {"typeName", type.typeName() ? QString::fromStdString(*type.typeName()) : QString()}});
    return items;
}

QVariantList StockPriceEditor::currencies() const
{
    return currencyItems(m_definitions.currencies());
}

QVariantList StockPriceEditor::units() const
{
    return unitItems(m_definitions.measureUnits());
}

void StockPriceEditor::fillDefaultCurrency()
{
    if (!m_builder.currencyId())
        m_builder.setCurrencyId(m_settings.defaultCurrencyId());
}

QVariant StockPriceEditor::priceTypeId()
{
    return optionalText(m_builder.stockPriceTypeId());
}

void StockPriceEditor::pickPriceType(const QString &id)
{
    m_builder.setStockPriceTypeId(id.toStdString());
}

QString StockPriceEditor::unitPriceText()
{
    const std::optional<double> price = m_builder.unitPrice();
    if (!price)
        return {};
    // The kit pads the fraction to five digits; the price field shows only the digits it has.
    QString text = formatQuantityTr(*price);
    if (text.contains(u',')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u','))
            text.chop(1);
    }
    return text;
}

void StockPriceEditor::setUnitPrice(const QString &text)
{
    // An emptied field leaves the price unset, so the required check holds.
    if (text.trimmed().isEmpty())
        m_builder.setUnitPrice(std::nullopt);
    else
        m_builder.setUnitPrice(tryParseAmount(text).value_or(0));
}

QVariant StockPriceEditor::currencyId()
{
    return optionalId(m_builder.currencyId());
}

void StockPriceEditor::pickCurrency(const QVariant &id)
{
    if (id.isValid() && !id.isNull())
        m_builder.setCurrencyId(id.toLongLong());
}

QVariant StockPriceEditor::unitId()
{
    return optionalText(m_builder.measureUnitId());
}

void StockPriceEditor::pickUnit(const QString &id)
{
    m_builder.setMeasureUnitId(id.toStdString());
}

QVariant StockPriceEditor::description()
{
    return optionalText(m_builder.description());
}

void StockPriceEditor::setDescription(const QVariant &text)
{
    m_builder.setDescription(BuilderTextFields<api::StockPriceCreateDtoBuilder>::textOf(text));
}

} // namespace brantel
