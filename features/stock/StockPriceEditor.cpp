/*
 * Connects a price form to its builder and to the lists it chooses from. Edits stay in m_form
 * until writeForm() passes validation and copies them into the builder; builderWasReplaced() loads
 * them the other way. The price has its own text form, made by unitPriceText() and read back by
 * setUnitPrice().
 */
#include "features/stock/StockPriceEditor.h"

#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockStore.h"
#include "ui_kit/format/NumberFormat.h"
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
    // Price types come from the store and are announced here; currencies and units are announced
    // by the owner through definitionsWereLoaded().
    connect(&stocks, &StockStore::stockPriceTypeListChanged, this, &StockPriceEditor::listsChanged);
    connect(&m_form, &forms::StockPriceForm::unitPriceChanged, this,
            &StockPriceEditor::unitPriceTextChanged);
}

void StockPriceEditor::builderWasReplaced()
{
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
}

bool StockPriceEditor::writeForm()
{
    if (!m_form.validate())
        return false;
    m_form.writeTo(m_builder);
    return true;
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
    // Fills only an unset currency, so one loaded from the builder or already picked is kept.
    if (m_form.currencyId().isNull())
        m_form.setCurrencyId(m_settings.defaultCurrencyId());
}

QString StockPriceEditor::unitPriceText() const
{
    const QVariant value = m_form.unitPrice();
    if (value.isNull())
        return {};
    // The kit pads the fraction to five digits; the price field shows only the digits it has.
    QString text = formatQuantityTr(value.toDouble());
    // "12,50000" becomes "12,5" and "3,00000" becomes "3". Zeros are cut only when there is a
    // comma, otherwise "100" would shrink to "1".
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
        m_form.setUnitPrice(QVariant());
    else
        m_form.setUnitPrice(tryParseAmount(text).value_or(0));
}

} // namespace brantel
