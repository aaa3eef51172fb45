/*
 * Feeds a stock form page from a builder and the definition store, and carries the page's edits
 * back. They take two paths: the form's own fields wait in m_form until writeForm() copies them
 * over, while the unit price and currency go straight into the builder. The builder is held by
 * reference, so builderWasReplaced() has to run after its content is exchanged, or the form goes
 * on showing the old record.
 */
#include "features/stock/StockFormEditor.h"

#include "api/records/stock/DefaultStockPriceCreateDto.h"
#include "features/definitions/DefinitionStore.h"
#include "features/stock/StockRows.h"
#include "ui_kit/format/NumberFormat.h"

#include <QVariantMap>

namespace brantel {

namespace {

// This order is the order otvTaxCodes() hands to the page; None is left out, so the list has no
// entry for it.
constexpr api::OtvTaxCodes listedOtvCodes[] = {
    api::OtvTaxCodes::Petrol,        api::OtvTaxCodes::GazozAlkolTutun,
    api::OtvTaxCodes::AlkolluIcecek, api::OtvTaxCodes::TutunMamulleri,
    api::OtvTaxCodes::KolaliGazoz,   api::OtvTaxCodes::DayanikliTuketim,
    api::OtvTaxCodes::MotorluTasit,
};

// Reads an id that comes from the page as a QVariant: "12" gives 12, while an invalid, null or
// non-numeric value gives nothing.
std::optional<qint64> wireOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 wire = value.toLongLong(&ok);
    return ok ? std::optional(wire) : std::nullopt;
}

} // namespace

QString otvTaxCodeLabel(std::optional<api::OtvTaxCodes> code)
{
    if (!code)
        return {};
    switch (*code) {
    case api::OtvTaxCodes::Petrol:
        return QStringLiteral("ÖTV 1. Liste");
    case api::OtvTaxCodes::MotorluTasit:
        return QStringLiteral("ÖTV 2. LİSTE");
    case api::OtvTaxCodes::GazozAlkolTutun:
        return QStringLiteral("ÖTV 3. Liste");
    case api::OtvTaxCodes::AlkolluIcecek:
        return QStringLiteral("ÖTV 4. Liste");
    case api::OtvTaxCodes::TutunMamulleri:
        return QStringLiteral("ÖTV 3A");
    case api::OtvTaxCodes::KolaliGazoz:
        return QStringLiteral("ÖTV 3B");
    case api::OtvTaxCodes::DayanikliTuketim:
        return QStringLiteral("ÖTV 3C");
    case api::OtvTaxCodes::None:
        break;
    }
    return {};
}

StockFormEditor::StockFormEditor(api::StockCreateDtoBuilder &builder, DefinitionStore &definitions,
                                 QObject *parent)
    : QObject(parent)
    , m_builder(builder)
    , m_definitions(definitions)
{
}

void StockFormEditor::builderWasReplaced(bool updateMode)
{
    // Set, like the form, before replaced() is emitted, because that signal makes bindings read
    // updateMode again.
    m_updateMode = updateMode;
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    emit replaced();
    // The symbol is looked up from the builder's price, so a new builder can change it too.
    emit currencyChanged();
}

QVariantList StockFormEditor::currencies() const
{
    return currencyItems(m_definitions.currencies());
}

QVariantList StockFormEditor::units() const
{
    return unitItems(m_definitions.measureUnits());
}

QVariantList StockFormEditor::vatRates() const
{
    QVariantList items;
    // A rate without a number is passed on as an invalid QVariant, which keeps it distinct from a
    // real rate of 0.
    for (const auto &rate : m_definitions.vatPercents())
        items.append(
            QVariantMap {{"name", rate.name() ? QString::fromStdString(*rate.name()) : QString()},
                         {"rate", rate.rate() ? QVariant(*rate.rate()) : QVariant()}});
    return items;
}

QVariantList StockFormEditor::stockTypes()
{
    return {QVariantMap {{"value", qint64(api::StockTypes::Goods)}, {"label", "product"}},
            QVariantMap {{"value", qint64(api::StockTypes::Services)}, {"label", "service"}}};
}

QVariantList StockFormEditor::otvTaxCodes()
{
    QVariantList items;
    for (auto code : listedOtvCodes)
        items.append(QVariantMap {{"value", qint64(code)}, {"label", otvTaxCodeLabel(code)}});
    return items;
}

QString StockFormEditor::currencySymbol() const
{
    const std::optional<std::int64_t> id = m_builder.price().saleCurrencyId();
    // The check on id matters: two empty optionals compare equal, so a price without a currency
    // would otherwise match a currency without an id.
    for (const auto &currency : m_definitions.currencies())
        if (id && currency.id() == id)
            return currency.symbol() ? currencySign(QString::fromStdString(*currency.symbol()))
                                     : QString();
    return {};
}

bool StockFormEditor::writeForm()
{
    // When a rule fails, the form's fields are not written to the builder, but a price or currency
    // set earlier is already in it.
    if (!m_form.validate())
        return false;
    m_form.writeTo(m_builder);
    return true;
}

void StockFormEditor::pickCurrency(const QVariant &id)
{
    // An id that cannot be read keeps the currencies already set and emits nothing.
    const std::optional<qint64> currency = wireOf(id);
    if (!currency)
        return;
    m_builder.price().setSaleCurrencyId(*currency).setPurchaseCurrencyId(*currency);
    emit currencyChanged();
}

void StockFormEditor::setUnitPrice(const QString &text)
{
    // What cannot be read yet (a sign being typed) counts as nothing typed.
    const double amount = tryParseAmount(text).value_or(0);
    m_builder.price().setSaleUnitPrice(amount).setPurchaseUnitPrice(amount);
}

void StockFormEditor::setOtvPercent(const QString &text)
{
    // Unlike the unit price, this stays in the form and reaches the builder only through
    // writeForm().
    m_form.setOtvPercent(tryParseAmount(text).value_or(0));
}

} // namespace brantel
