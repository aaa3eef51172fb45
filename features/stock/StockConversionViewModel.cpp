/*
 * Keeps the unit conversions of the selected stock and the draft of the one being added or edited.
 * Opening the form fills the draft and shows the sheet; submitting turns the two typed quantities
 * into a multiplier and a divider in m_builder, then creates or updates depending on m_selected.
 * Each write ends in reloadAfter, which reads the list again through getStockConversionList into
 * setList. The view model may be destroyed while a request is awaited, so a QPointer to it is
 * tested after the wait before members are touched.
 */
#include "features/stock/StockConversionViewModel.h"

#include "api/records/framework/IdModel.h"
#include "api/records/stock/StockMeasurementConversionUpdateDto.h"
#include "api/rest/StockMeasurementConversionApi.h"
#include "features/definitions/DefinitionStore.h"
#include "features/stock/StockFeature.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockViewModel.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

QString conversionQuotientText(double multiplier, double divider)
{
    return numberToDisplayText(multiplier / divider);
}

StockConversionViewModel::StockConversionViewModel(ApiClient &api, MessageStore &messages,
                                                   ModalStack &modals, DefinitionStore &definitions,
                                                   StockViewModel &stocks, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_definitions(definitions)
    , m_stocks(stocks)
{
}

// The one place that assigns m_list, so the records and the rows shown for them change together.
// The base unit's name is looked up once, since every row is written against the selected stock's
// unit.
void StockConversionViewModel::setList(QList<api::StockMeasurementConversionDto> list)
{
    m_list = std::move(list);
    const QString base = unitName(baseUnitId());
    QVariantList rows;
    for (const auto &conversion : m_list) {
        const QString name = textOr(conversion.measurementName());
        // A multiplier of 12 and a divider of 1 with the units Box and Piece give "1 Box => 12
        // Piece". An absent multiplier counts as 0 and an absent divider as 1. The values go into
        // one arg() call because chained calls would replace a marker such as %2 found inside a
        // unit name.
        rows.append(QVariantMap {
            {"id", textOr(conversion.id())},
            {"title", name.isEmpty() ? QStringLiteral("-") : name},
            {"subtitle",
             QStringLiteral("1 %1 => %2 %3")
                 .arg(name,
                      conversionQuotientText(conversion.multiplier().value_or(0),
                                             conversion.divider().value_or(1)),
                      base)},
        });
    }
    m_rows.setRows(rows);
    emit listChanged();
}

// The form's fields are emptied before formChanged, so a listener that reads them sees the whole
// form cleared at once. Reopening the gate detaches a save still under way from the form, as it
// does when another sheet opens.
void StockConversionViewModel::forgetCompanyData()
{
    setList({});
    m_saving.reopen();
    m_selected.reset();
    m_reverted = false;
    m_builder = api::StockMeasurementConversionCreateDtoBuilder();
    m_initialQuantity.clear();
    m_toBeQuantity.clear();
    emit formChanged();
}

void StockConversionViewModel::setIsReverted(bool reverted)
{
    if (reverted == m_reverted)
        return;
    m_reverted = reverted;
    emit formChanged();
}

void StockConversionViewModel::setInitialQuantity(const QString &text)
{
    if (text == m_initialQuantity)
        return;
    // The text is kept as typed, even when it is not yet a number; sentence and submitForm do the
    // parsing.
    m_initialQuantity = text;
    emit formChanged();
}

void StockConversionViewModel::setToBeQuantity(const QString &text)
{
    if (text == m_toBeQuantity)
        return;
    m_toBeQuantity = text;
    emit formChanged();
}

QString StockConversionViewModel::otherUnitId() const
{
    return textOr(m_builder.measureUnitId());
}

void StockConversionViewModel::setOtherUnitId(const QString &id)
{
    if (id == otherUnitId())
        return;
    m_builder.setMeasureUnitId(idOf(id));
    emit formChanged();
}

QString StockConversionViewModel::baseUnitId() const
{
    const auto &stock = m_stocks.selectedStock();
    return stock ? textOr(stock->measureUnitId()) : QString();
}

QVariantList StockConversionViewModel::units() const
{
    return unitItems(m_definitions.measureUnits());
}

QString StockConversionViewModel::unitName(const QString &id) const
{
    // Without the test for an empty id, a unit that has no id would match it. An id that is not
    // found gives the empty text, which sentence treats as a missing unit.
    for (const auto &unit : m_definitions.measureUnits())
        if (!id.isEmpty() && textOr(unit.id()) == id)
            return textOr(unit.name());
    return {};
}

QString StockConversionViewModel::sentence() const
{
    const QString other = unitName(otherUnitId());
    const QString base = unitName(baseUnitId());
    if (other.isEmpty() || base.isEmpty() || m_initialQuantity.isEmpty()
        || m_toBeQuantity.isEmpty())
        return {};
    const std::optional<double> initial = tryParseAmount(m_initialQuantity);
    const std::optional<double> toBe = tryParseAmount(m_toBeQuantity);
    if (!initial || !toBe)
        return {};
    const auto &stock = m_stocks.selectedStock();
    const QString stockName = stock ? textOr(stock->name()) : QString();
    // Only the units change places when the direction flips. With 1 and 12 typed, the base unit
    // Piece, the other unit Box and a stock named Tea, the reverted form reads "1 Box Tea 12
    // Piece'ye eşit", the other one "1 Piece Tea 12 Box'ye eşit".
    const QString &first = m_reverted ? other : base;
    const QString &second = m_reverted ? base : other;
    return QStringLiteral("%1 %2 %3 %4 %5'ye eşit")
        .arg(numberToDisplayText(*initial), first, stockName, numberToDisplayText(*toBe), second);
}

QCoro::Task<> StockConversionViewModel::getStockConversionList()
{
    const auto &stock = m_stocks.selectedStock();
    if (!stock)
        co_return;
    QPointer<StockConversionViewModel> self(this);
    // The rows name the stock's own unit; without the units they still list.
    if (m_definitions.measureUnits().empty()) {
        try {
            co_await m_definitions.getMeasureUnits();
        } catch (const ShownFailure &shown) {
            // A request failure already shown to the user lets the load go on with an empty base
            // unit name; anything else is passed to the caller.
            if (!isShownRequestFailure(shown))
                throw;
        }
        if (!self)
            co_return;
    }
    const auto answer = co_await showOnFailure(
        self, m_messages,
        withLoading(m_api.group<StockMeasurementConversionApi>().getByStockId(
            stock->id().value_or(std::string()))));
    if (self)
        setList(toQList(answer.data ? answer.data->data() : std::nullopt));
}

QCoro::Task<> StockConversionViewModel::openConversionForm(
    std::optional<api::StockMeasurementConversionDto> conversion)
{
    // Another sheet: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    m_builder = api::StockMeasurementConversionCreateDtoBuilder();
    m_selected = conversion;
    m_reverted = false;
    emit formChanged();
    QPointer<StockConversionViewModel> self(this);
    co_await m_definitions.getMeasureUnits();
    if (!self)
        co_return;
    if (conversion)
        m_builder.setStockId(conversion->stockId())
            .setMeasureUnitId(conversion->measureUnitId())
            .setMultiplier(conversion->multiplier())
            .setDivider(conversion->divider());
    const auto &stock = m_stocks.selectedStock();
    // This replaces the stock id copied from the conversion, so the draft follows the selected
    // stock, or has no stock id when none is selected.
    m_builder.setStockId(stock ? stock->id() : std::nullopt);
    // The divider fills the first quantity and the multiplier the second, which is the layout
    // submit reads back when m_reverted is true. A conversion of 12 / 1 opens as 1,0000 and
    // 12,0000; a new one starts with 1,0000 and an empty second quantity.
    m_initialQuantity = conversion ? formatNumberTr(conversion->divider().value_or(1), 4)
                                   : QStringLiteral("1,0000");
    m_toBeQuantity
        = conversion ? formatNumberTr(conversion->multiplier().value_or(0), 4) : QString();
    // The sheet always opens reading the other unit first.
    m_reverted = true;
    emit formChanged();
    m_modals.showSheet(stockQmlUrl(StockQml::StockConversionFormSheet));
}

// Both directions give the same ratio. Reverted, "1 Box is 12 Piece" stores divider 1 and
// multiplier 12; not reverted, "12 Piece is 1 Box" has 12 as the first quantity, and the swap
// again stores divider 1 and multiplier 12. Both texts must be parseable, which submitForm checks
// first.
QCoro::Task<> StockConversionViewModel::submit()
{
    const double initial = parseAmount(m_initialQuantity);
    const double toBe = parseAmount(m_toBeQuantity);
    m_builder.setDivider(m_reverted ? initial : toBe).setMultiplier(m_reverted ? toBe : initial);
    // A save already under way makes enter return an empty hold, and this submit ends. Otherwise
    // the hold moves into the write, which releases it once the backend has answered.
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    if (isUpdateMode())
        co_await updateStockConversion(std::move(saving));
    else
        co_await createStockConversion(std::move(saving));
}

QCoro::Task<> StockConversionViewModel::reloadAfter(ActionModal sheet, QString successKey, bool say)
{
    sheet.close();
    if (say)
        m_messages.showSuccess(KitLocale::translate(successKey));
    co_await refreshAfterWrite(m_messages, getStockConversionList());
}

QCoro::Task<> StockConversionViewModel::createStockConversion(FormSaveGate::Hold saving)
{
    const ActionModal sheet(m_modals);
    if (!m_stocks.selectedStock())
        co_return;
    // A sheet without an other unit still asks; the backend's answer tells what is missing.
    api::StockMeasurementConversionCreateDtoBuilder body;
    body.setStockId(m_builder.stockId())
        .setMeasureUnitId(m_builder.measureUnitId().value_or(std::string()))
        .setMultiplier(m_builder.multiplier())
        .setDivider(m_builder.divider());
    // The body is a copy of the draft, fixed before the wait. Opening another sheet meanwhile
    // resets m_builder, so the code after the answer takes its values from sent.
    const api::StockMeasurementConversionCreateDto sent = body.build();
    QPointer<StockConversionViewModel> self(this);
    const auto answer = co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(
            m_api.group<StockMeasurementConversionApi>().createStockMeasurementConversion(sent))));
    if (!self)
        co_return;
    // The read after the write runs outside the gate; a sheet opened since is told nothing.
    saving.release();
    if (saving.ownsForm()) {
        // The conversion is saved: a retry from the sheet updates it.
        m_selected = api::StockMeasurementConversionDtoBuilder()
                         .setId(answer.data && answer.data->data() ? answer.data->data()->id()
                                                                   : std::nullopt)
                         .setStockId(sent.stockId())
                         .setMeasureUnitId(sent.measureUnitId())
                         .setMultiplier(sent.multiplier())
                         .setDivider(sent.divider())
                         .build();
        emit formChanged();
    }
    co_await reloadAfter(sheet, QStringLiteral("stock_conversion_created_successfully"),
                         saving.ownsForm());
}

QCoro::Task<> StockConversionViewModel::updateStockConversion(FormSaveGate::Hold saving)
{
    const ActionModal sheet(m_modals);
    if (!m_stocks.selectedStock() || !m_selected || !m_selected->id())
        co_return;
    api::StockMeasurementConversionUpdateDtoBuilder body;
    body.setStockId(m_builder.stockId())
        .setMeasureUnitId(m_builder.measureUnitId().value_or(std::string()))
        .setMultiplier(m_builder.multiplier())
        .setDivider(m_builder.divider())
        .setId(*m_selected->id());
    QPointer<StockConversionViewModel> self(this);
    co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(m_api.group<StockMeasurementConversionApi>()
                                 .updateStockMeasurementConversion(body.build()))));
    if (!self)
        co_return;
    saving.release();
    co_await reloadAfter(sheet, QStringLiteral("stock_conversion_updated_successfully"),
                         saving.ownsForm());
}

QCoro::Task<> StockConversionViewModel::deleteStockConversion(std::optional<std::string> id)
{
    const ActionModal sheet(m_modals);
    if (!id)
        co_return;
    ActionGate::Hold hold = m_rowAction.enter();
    if (!hold)
        co_return;
    QPointer<StockConversionViewModel> self(this);
    co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(
            m_api.group<StockMeasurementConversionApi>().deleteStockMeasurementConversion(*id))));
    if (!self)
        co_return;
    // The row leaves the local list at once, so it is gone even if the reload that follows fails.
    // The gate is released before that reload, so another delete can start while it runs.
    setList(withoutId(m_list, id));
    hold.release();
    co_await reloadAfter(sheet, QStringLiteral("stock_conversion_deleted_successfully"));
}

void StockConversionViewModel::reload()
{
    runAction(m_messages, getStockConversionList());
}

void StockConversionViewModel::openAddForm()
{
    runAction(m_messages, openConversionForm());
}

void StockConversionViewModel::openEditForm(const QString &id)
{
    // An id that is not in the list does nothing and leaves the options sheet open. The conversion
    // is passed by value, so a list replaced while the form waits for the units does not affect
    // it.
    for (const auto &conversion : m_list)
        if (textOr(conversion.id()) == id) {
            closeTopModal(m_modals);
            runAction(m_messages, openConversionForm(conversion));
            return;
        }
}

void StockConversionViewModel::confirmDelete(const QString &id)
{
    if (id.isEmpty())
        return;
    QPointer<StockConversionViewModel> self(this);
    m_modals.showAreYouSureDialog(
        [self, id = id.toStdString()] {
            if (self)
                runAction(self->m_messages, self->deleteStockConversion(id));
        },
        {}, QStringLiteral("are_you_sure_delete"));
}

void StockConversionViewModel::submitForm()
{
    // Blank and unreadable are told apart: a quantity of only spaces gives the required-fields
    // error, while text that is not a number gives the invalid-number notice.
    if (m_initialQuantity.trimmed().isEmpty() || m_toBeQuantity.trimmed().isEmpty()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        return;
    }
    if (!tryParseAmount(m_initialQuantity) || !tryParseAmount(m_toBeQuantity)) {
        m_messages.showInfo(KitLocale::translate(QStringLiteral("invalid_number")));
        return;
    }
    runAction(m_messages, submit());
}

} // namespace brantel
