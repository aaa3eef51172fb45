// The pricing sheet of the line being edited and its other-taxes sheets.
#include "features/invoices/lines/OutgoingInvoiceItemPricingViewModel.h"

#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/lines/OutgoingInvoiceLine.h"
#include "features/invoices/lines/QuickOtherTaxesViewModel.h"
#include "features/stock/StockFormEditor.h"
#include "shell/MessageStore.h"
#include "ui_kit/format/FixedPoint.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

using api::InvoiceScenarios;

OutgoingInvoiceItemPricingViewModel::OutgoingInvoiceItemPricingViewModel(Services services,
                                                                         QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    // Direct connections run in the order they were made, so on a mode switch
    // calculateDiscountOnPercentChanged goes out before pricingChanged.
    connect(&m_services.line, &OutgoingInvoiceLine::changed, this,
            &OutgoingInvoiceItemPricingViewModel::pricingChanged);
    connect(&m_services.line, &OutgoingInvoiceLine::discountOnPercentChanged, this,
            &OutgoingInvoiceItemPricingViewModel::calculateDiscountOnPercentChanged);
    connect(&m_services.line, &OutgoingInvoiceLine::discountOnPercentChanged, this,
            &OutgoingInvoiceItemPricingViewModel::pricingChanged);
    connect(&m_services.otherTaxes, &QuickOtherTaxesViewModel::otherTaxesListChanged, this,
            &OutgoingInvoiceItemPricingViewModel::otherTaxRowsChanged);
}

bool OutgoingInvoiceItemPricingViewModel::calculateDiscountOnPercent() const
{
    return m_services.line.discountOnPercent();
}

void OutgoingInvoiceItemPricingViewModel::setCalculateDiscountOnPercent(bool value)
{
    // Nothing is emitted here: the notification comes back from the line through the connections
    // made in the constructor.
    m_services.line.setDiscountOnPercent(value);
}

// A snapshot read afresh from the line on each call, so whoever shows it depends on pricingChanged
// to read it again. The row of other taxes is offered for every scenario but Ihracat.
QVariantMap OutgoingInvoiceItemPricingViewModel::pricing() const
{
    const auto discount = line().discountPercent();
    QString discountText;
    // The line keeps the discount as a fraction in both modes and only the text differs. With a
    // unit price of 100, a quantity of 2 and a discount of 0.1, amount mode shows 100 * 2 * 0.1 =
    // 20. A missing price counts as 0 and a missing quantity as 1.
    if (m_services.line.discountOnPercent())
        discountText = discount ? formatRatePercent(*discount) : QString();
    else
        discountText = formatAmount(line().unitPrice().value_or(0)
                                    * round2(line().quantity().value_or(1)) * discount.value_or(0));
    const auto otv = line().otvPercent();
    return {
        {"percentMode", m_services.line.discountOnPercent()},
        {"otvCodes", StockFormEditor::otvTaxCodes()},
        {"discountText", discountText},
        {"otherTaxesText", m_services.otherTaxes.selectedOtherTaxText},
        {"otvText", otv ? formatRatePercent(*otv, true) : QString()},
        {"otvCode", line().otvTaxCode() ? QVariant(int(*line().otvTaxCode())) : QVariant()},
        {"otvCodeText", line().otvTaxCode() ? otvTaxCodeLabel(line().otvTaxCode()) : QString()},
        {"showOtherTaxes",
         m_services.invoices.selectedInvoiceScenario() != InvoiceScenarios::Ihracat},
    };
}

QString OutgoingInvoiceItemPricingViewModel::otvFieldText() const
{
    const auto otv = line().otvPercent();
    return otv ? formatRatePercent(*otv, true) : QString();
}

QString OutgoingInvoiceItemPricingViewModel::otvCodeFieldText() const
{
    return line().otvTaxCode() ? otvTaxCodeLabel(line().otvTaxCode()) : QString();
}

QString OutgoingInvoiceItemPricingViewModel::otherTaxesFieldText() const
{
    return m_services.otherTaxes.selectedOtherTaxText;
}

void OutgoingInvoiceItemPricingViewModel::setDiscountFieldText(const QString &text)
{
    // An unchanged text emits nothing, which keeps a field bound both ways from answering its own
    // echo.
    if (text == m_discountFieldText)
        return;
    m_discountFieldText = text;
    emit discountFieldTextChanged();
}

void OutgoingInvoiceItemPricingViewModel::openPricingSheet()
{
    // The field's text is separate state, so it is filled from the line before the sheet shows;
    // otherwise it would still hold what was typed the last time. The signals after it make the
    // other fields read the current line.
    setDiscountFieldText(pricing().value(QStringLiteral("discountText")).toString());
    emit pricingChanged();
    emit otvFieldTextChanged();
    emit otvCodeFieldTextChanged();
    emit otherTaxTextChanged(otherTaxesFieldText());
    m_services.modals.showSheet(invoicesQmlUrl(InvoicesQml::ItemPricingSheet));
}

void OutgoingInvoiceItemPricingViewModel::setDiscountText(const QVariant &value)
{
    const auto text = typedFieldText(value);
    setDiscountFieldText(text.value_or(QString()));
    // Empty or unreadable input counts as 0, while the field keeps the text as typed.
    const double typedValue = text ? tryParseAmount(*text).value_or(0) : 0;
    if (m_services.line.discountOnPercent()) {
        // Typed 15 is stored as 0.15.
        line().setDiscountPercent(typedValue / 100);
        return;
    }
    // The same base as in pricing() and applyPricing(); the three must change together, or an
    // amount would not read back as typed. For a price of 100 and a quantity of 2 the base is 200,
    // so a typed 20 is stored as 0.1, which pricing() turns into 20 again.
    const double base = line().unitPrice().value_or(0) * round2(line().quantity().value_or(1));
    // Without an amount to take it from, a discount amount has no fraction.
    line().setDiscountPercent(base != 0 ? std::optional(100 * typedValue / base / 100)
                                        : std::nullopt);
}

void OutgoingInvoiceItemPricingViewModel::toggleDiscountMode()
{
    // The field of the other mode starts empty.
    setDiscountFieldText(QString());
    setCalculateDiscountOnPercent(!m_services.line.discountOnPercent());
}

void OutgoingInvoiceItemPricingViewModel::clearDiscount()
{
    line().setDiscountPercent(std::nullopt);
    setDiscountFieldText(QString());
}

void OutgoingInvoiceItemPricingViewModel::chooseOtvCode(const QVariant &code)
{
    // Clearing the choice has to be caught before toInt(), which would turn a null value into 0
    // and store that as a code.
    if (!code.isValid() || code.isNull())
        line().setOtvTaxCode(std::nullopt);
    else
        line().setOtvTaxCode(api::OtvTaxCodes(code.toInt()));
    emit otvCodeFieldTextChanged();
}

void OutgoingInvoiceItemPricingViewModel::setOtvText(const QVariant &value)
{
    const auto text = typedFieldText(value);
    // Typed 20 is stored as 0.2. Empty or unreadable text stores 0, a set rate, whereas clearOtv()
    // leaves the rate unset and its field empty.
    line().setOtvPercent((text ? tryParseAmount(*text).value_or(0) : 0) / 100);
    // The field's echo: it keeps what was typed, and a later clear shows against it.
    emit otvFieldTextChanged();
}

void OutgoingInvoiceItemPricingViewModel::clearOtv()
{
    line().setOtvPercent(std::nullopt);
    emit otvFieldTextChanged();
}

namespace {

// Empties the code and rate of all three taxes. A line carries one of them at a time, so this runs
// before another is written.
void clearOtherTaxFields(api::InvoiceItemCreateDtoBuilder &line)
{
    line.setWithholdingTaxCode(std::nullopt)
        .setWithholdingTaxPercent(std::nullopt)
        .setAccommodationTaxCode(std::nullopt)
        .setAccommodationTaxPercent(std::nullopt)
        .setSpecialCommunicationTaxCode(std::nullopt)
        .setSpecialCommunicationTaxPercent(std::nullopt);
}

} // namespace

// Writes the chosen tax to the line and closes the top sheet. The tax is recognised by comparing
// its name with the translated labels, so the options must be named with those same texts; a name
// that matches none leaves the three taxes cleared.
void OutgoingInvoiceItemPricingViewModel::applyOtherTax(const OtherTaxChoice &option)
{
    clearOtherTaxFields(line());
    m_services.otherTaxes.selectedOtherTaxText = option.taxName + QStringLiteral(" - %")
        + formatRatePercent(option.taxPercent.value_or(0));
    std::optional<double> rate = option.taxPercent;
    // A rate above 1 is taken as a percentage: 20 becomes 0.2, while 0.2 stays as it is.
    if (rate && *rate > 1)
        *rate = *rate / 100;
    const auto code = lineFieldText(option.taxCode);
    if (option.taxName == translated("accomidation"))
        line().setAccommodationTaxCode(code).setAccommodationTaxPercent(rate);
    else if (option.taxName == translated("withholding"))
        line().setWithholdingTaxCode(code).setWithholdingTaxPercent(rate);
    else if (option.taxName == translated("special_communication"))
        line().setSpecialCommunicationTaxCode(code).setSpecialCommunicationTaxPercent(rate);
    emit otherTaxTextChanged(m_services.otherTaxes.selectedOtherTaxText);
    // The fields were set straight on the builder, so the line is told of the edit once they are
    // all in place.
    m_services.line.edited();
    m_services.modals.closeTop();
}

void OutgoingInvoiceItemPricingViewModel::clearOtherTaxesOfLine()
{
    m_services.otherTaxes.resetOtherTaxes();
    clearOtherTaxFields(line());
    emit otherTaxTextChanged(QString());
    m_services.line.edited();
}

void OutgoingInvoiceItemPricingViewModel::pickOtherTax()
{
    emit otherTaxRowsChanged();
    m_services.modals.showSheet(invoicesQmlUrl(InvoicesQml::QuickOtherTaxesSheet));
}

// The discount is already on the line from setDiscountText(); this checks the amount and asks for
// the total. False means a message was shown and no total was requested.
bool OutgoingInvoiceItemPricingViewModel::applyPricing(const QString &discountText)
{
    if (!m_services.line.discountOnPercent()) {
        const double amount = tryParseAmount(discountText).value_or(0);
        const double base = line().unitPrice().value_or(0) * round2(line().quantity().value_or(1));
        // With a base of 200, an amount of 200 passes and 250 is refused. Written as a negation,
        // the test also refuses a value that is not a number.
        if (!(amount <= base)) {
            m_services.messages.showError(translated("discount_cannot_be_higher_than_unit_price"));
            return false;
        }
    }
    m_services.line.requestTotal();
    return true;
}

FormHelper *OutgoingInvoiceItemPricingViewModel::otherTaxesPercentForm()
{
    return m_services.otherTaxes.otherTaxesPercentFormModel();
}

// Rows keep the order of otherTaxesList(), because toggleOtherTax() uses a row's index to find its
// option.
QVariantList OutgoingInvoiceItemPricingViewModel::otherTaxRows() const
{
    QVariantList rows;
    for (const auto &option : m_services.otherTaxes.otherTaxesList())
        rows.append(QVariantMap {{"name", option.taxName},
                                 {"rate",
                                  option.taxPercent
                                      ? QStringLiteral("% ") + formatRatePercent(*option.taxPercent)
                                      : QString()},
                                 {"description", option.taxDescription},
                                 {"selected", option.isChosen}});
    return rows;
}

void OutgoingInvoiceItemPricingViewModel::toggleOtherTax(int index)
{
    // A copy is changed and then handed back whole through setOtherTaxesList().
    auto list = m_services.otherTaxes.otherTaxesList();
    if (index < 0 || index >= list.size())
        return;
    // Tapping the chosen row again takes the choice away. Choosing a row drops the choice from
    // options with a different tax name.
    list[index].isChosen = !list[index].isChosen;
    for (auto &option : list)
        if (option.taxName != list[index].taxName)
            option.isChosen = false;
    m_services.otherTaxes.setOtherTaxesList(std::move(list));
    emit otherTaxRowsChanged();
}

namespace {

// The first chosen option, returned as a copy that stays valid when the list is replaced
// afterwards.
std::optional<OtherTaxChoice> chosenOption(const QList<OtherTaxChoice> &list)
{
    for (const auto &option : list)
        if (option.isChosen)
            return option;
    return std::nullopt;
}

} // namespace

void OutgoingInvoiceItemPricingViewModel::saveOtherTax()
{
    const auto chosen = chosenOption(m_services.otherTaxes.otherTaxesList());
    // An option that asks for its percent goes through the percent form first, and
    // applyOtherTaxPercent() then finishes the job. An unset flag counts as not asking, and such
    // an option is applied at once.
    if (!chosen || chosen->asksPercent.value_or(false)) {
        m_services.modals.showSheet(invoicesQmlUrl(InvoicesQml::QuickOtherTaxesPercentForm));
        return;
    }
    applyOtherTax(*chosen);
}

QString OutgoingInvoiceItemPricingViewModel::otherTaxPercentText() const
{
    const auto chosen = chosenOption(m_services.otherTaxes.otherTaxesList());
    if (!chosen || !chosen->taxPercent)
        return {};
    // The rate is held as a fraction, so 0.2 is shown as 20.
    return formatNumberTr(*chosen->taxPercent * 100, 2);
}

void OutgoingInvoiceItemPricingViewModel::setOtherTaxPercentText(const QVariant &value)
{
    const auto text = typedFieldText(value);
    double rate = text ? tryParseAmount(*text).value_or(0) : 0;
    // Typed 20 becomes 0.2, the form in which otherTaxPercentText() reads it back.
    if (rate > 1)
        rate = rate / 100;
    auto list = m_services.otherTaxes.otherTaxesList();
    // The rate goes to the chosen option in the list, not to the line, which receives it when
    // applyOtherTax() runs.
    for (auto &option : list)
        if (option.isChosen)
            option.taxPercent = rate;
    m_services.otherTaxes.setOtherTaxesList(std::move(list));
    emit otherTaxRowsChanged();
}

void OutgoingInvoiceItemPricingViewModel::applyOtherTaxPercent(bool formValid)
{
    if (!formValid) {
        m_services.messages.showError(translated("required_fields_error"));
        return;
    }
    // Two sheets are open here, so the percent form is closed first and applyOtherTax() then
    // closes the list of taxes beneath it. With invalid input neither closes, and the user can
    // correct the form.
    m_services.modals.closeTop();
    if (const auto chosen = chosenOption(m_services.otherTaxes.otherTaxesList()))
        applyOtherTax(*chosen);
}

} // namespace brantel
