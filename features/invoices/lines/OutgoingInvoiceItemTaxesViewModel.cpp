// The taxes of the line being edited: VAT, withholding, exemption and a stored line's other tax.
#include "features/invoices/lines/OutgoingInvoiceItemTaxesViewModel.h"

#include "api/records/invoice/VatRateModel.h"
#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/lines/OutgoingInvoiceLine.h"
#include "features/invoices/lines/QuickOtherTaxesViewModel.h"
#include "features/invoices/lines/QuickTaxExemptsViewModel.h"
#include "features/invoices/lines/QuickTevkifatViewModel.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "ui_kit/format/FixedPoint.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

namespace brantel {

namespace {

QString exemptText(const api::TaxExemptReasonModel &reason)
{
    return textOr(reason.code()) + QStringLiteral(" - ") + textOr(reason.name());
}

// An entry without a ratio is written here with a rate of 0, while tevkifatRows leaves the rate of
// the same entry blank.
QString tevkifatText(const api::TevkifatRatioModel &ratio)
{
    return textOr(ratio.code()) + QStringLiteral(" - %")
        + formatRatePercent(ratio.ratio().value_or(0)) + QStringLiteral(" - ")
        + textOr(ratio.name());
}

} // namespace

using api::InvoiceScenarios;
using api::InvoiceTypes;

OutgoingInvoiceItemTaxesViewModel::OutgoingInvoiceItemTaxesViewModel(Services services,
                                                                     QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    // taxes() keeps no copy of what it shows: it is worked out on each read from the line, the
    // definitions and the two picker lists. A change in one of these therefore has to raise
    // taxesChanged, or the bound fields keep their old values.
    connect(&m_services.line, &OutgoingInvoiceLine::formChanged, this,
            &OutgoingInvoiceItemTaxesViewModel::taxesChanged);
    connect(&m_services.definitions, &DefinitionStore::definitionsChanged, this,
            &OutgoingInvoiceItemTaxesViewModel::taxesChanged);
    connect(&m_services.tevkifat, &QuickTevkifatViewModel::tevkifatRatioListChanged, this,
            &OutgoingInvoiceItemTaxesViewModel::pickersChanged);
    connect(&m_services.taxExempts, &QuickTaxExemptsViewModel::listsChanged, this,
            &OutgoingInvoiceItemTaxesViewModel::pickersChanged);
    // The withholding and exemption texts may be looked up in the picker lists, so new lists also
    // refresh the fields. The link runs one way: an edit of the line does not make the pickers
    // rebuild their rows.
    connect(this, &OutgoingInvoiceItemTaxesViewModel::pickersChanged, this,
            &OutgoingInvoiceItemTaxesViewModel::taxesChanged);
}

// The builder belongs to the shared line and is reached through a reference, so even this const
// method hands out one that can be changed. A caller that writes to it must then tell the line,
// with edited() or requestTotal().
api::InvoiceItemCreateDtoBuilder &OutgoingInvoiceItemTaxesViewModel::line() const
{
    return m_services.line.builder;
}

// The remembered text counts only while its code equals the line's. With "A1" picked and "A1" on
// the line the picked text wins; once the line holds "B2", or no code, the text from the list is
// returned. This is why the clearing methods can leave m_exempt and m_tevkifat alone.
QString OutgoingInvoiceItemTaxesViewModel::pickedOr(const std::optional<Picked> &picked,
                                                    const std::optional<std::string> &code,
                                                    QString listed)
{
    return picked && code && picked->code == code ? picked->text : listed;
}

bool OutgoingInvoiceItemTaxesViewModel::isIstisna() const
{
    return m_services.invoices.selectedInvoiceType() == InvoiceTypes::Istisna;
}

bool OutgoingInvoiceItemTaxesViewModel::isIade() const
{
    return m_services.invoices.selectedInvoiceType() == InvoiceTypes::Iade;
}

bool OutgoingInvoiceItemTaxesViewModel::showTevkifatRatios() const
{
    const auto type = m_services.invoices.selectedInvoiceType();
    return type == InvoiceTypes::Tevkifat || type == InvoiceTypes::TevkifatIade;
}

bool OutgoingInvoiceItemTaxesViewModel::showTaxExemptReasons() const
{
    const auto type = m_services.invoices.selectedInvoiceType();
    // No default reason applies to an İhraç Kayıtlı line, so its field shows on an export
    // invoice too: the invoice could not carry the reason its end check asks for otherwise.
    if (type == InvoiceTypes::IhracatKayitli)
        return true;
    // This test has to stand before the one on the type: on an export invoice the field stays
    // hidden even for Istisna and OzelMatrah.
    if (m_services.invoices.selectedInvoiceScenario() == InvoiceScenarios::Ihracat)
        return false;
    return type == InvoiceTypes::Istisna || type == InvoiceTypes::OzelMatrah;
}

// Types other than Istisna and OzelMatrah share the last name, also those whose field does not
// show. Ask showTaxExemptReasons whether there is a field to name.
QString OutgoingInvoiceItemTaxesViewModel::taxExemptsFieldName() const
{
    const auto type = m_services.invoices.selectedInvoiceType();
    if (type == InvoiceTypes::Istisna)
        return QStringLiteral("product_and_services_istisna");
    if (type == InvoiceTypes::OzelMatrah)
        return QStringLiteral("product_and_services_ozel_matrah");
    return QStringLiteral("product_and_services_ihrac");
}

// The defaults are searched in the lists the pickers have loaded, so those loads must have
// finished first, as resetItemForm sees to. With no default set, or one the list lacks, the two
// early branches leave the line as it was.
void OutgoingInvoiceItemTaxesViewModel::applyDefaultItemTaxes()
{
    const auto type = m_services.invoices.selectedInvoiceType();
    if (type == InvoiceTypes::Tevkifat || type == InvoiceTypes::TevkifatIade) {
        const auto wanted = m_services.settings.defaultTevkifatRatioId();
        // The setting is tested before it is dereferenced, and wrapping it in an optional keeps an
        // entry without an id from matching.
        for (const auto &ratio : m_services.tevkifat.tevkifatRatioList())
            if (wanted && ratio.id() == std::optional<std::int64_t>(*wanted)) {
                setTevkifatRatio(ratio);
                break;
            }
        return;
    }
    if (type == InvoiceTypes::Istisna || type == InvoiceTypes::OzelMatrah) {
        // The list and the setting must be of the same type, so both follow this one flag. The
        // lists kept by type are used here, not the one the picker shows.
        const bool istisna = type == InvoiceTypes::Istisna;
        const auto wanted = istisna ? m_services.settings.defaultIstisnaReasonCode()
                                    : m_services.settings.defaultOzelMatrahReasonCode();
        const auto &list = istisna ? m_services.taxExempts.istisnaTaxEtemptReasonsList()
                                   : m_services.taxExempts.ozelMatrahTaxEtemptReasonsList();
        for (const auto &reason : list)
            if (wanted && reason.code() == std::optional(wanted->toStdString())) {
                setTaxExemptReason(reason);
                break;
            }
        return;
    }
    // Other types take neither a withholding nor a default reason, so what an earlier type may
    // have left on the line is taken off.
    clearItemTaxes();
}

void OutgoingInvoiceItemTaxesViewModel::clearItemTaxes()
{
    // The withholding's code and ratio are one choice and are written or cleared together
    // throughout this class. No total is requested here; clearTevkifat and clearTaxExempt do that
    // for a user's action.
    line()
        .setTevkifatCode(std::nullopt)
        .setTevkifatRatio(std::nullopt)
        .setVatExemptCode(std::nullopt);
    m_services.line.edited();
    emit taxesChanged();
}

// An empty ratio changes nothing; it does not clear the withholding. The total is left to the
// caller, as chooseTevkifat shows.
void OutgoingInvoiceItemTaxesViewModel::setTevkifatRatio(
    const std::optional<api::TevkifatRatioModel> &ratio)
{
    if (!ratio)
        return;
    line().setTevkifatCode(ratio->code()).setTevkifatRatio(ratio->ratio());
    // Remembered before the signals go out, because taxes() reads it when they make the form
    // refresh.
    m_tevkifat = Picked {ratio->code(), tevkifatText(*ratio)};
    m_services.line.edited();
    emit taxesChanged();
}

// Works as setTevkifatRatio does: an empty reason is ignored, the pick is remembered before the
// signals, and the total is the caller's to request.
void OutgoingInvoiceItemTaxesViewModel::setTaxExemptReason(
    const std::optional<api::TaxExemptReasonModel> &reason)
{
    if (!reason)
        return;
    line().setVatExemptCode(reason->code());
    m_exempt = Picked {reason->code(), exemptText(*reason)};
    m_services.line.edited();
    emit taxesChanged();
}

void OutgoingInvoiceItemTaxesViewModel::applyOtherTaxesOfItem(const api::InvoiceItemDto &item)
{
    // One code and its rate are taken, in a fixed order: accommodation, then withholding, then
    // special communication. A line with an accommodation code takes its rate from there even if
    // that rate is missing.
    std::optional<std::string> code;
    std::optional<double> rate;
    if (item.accommodationTaxCode()) {
        code = item.accommodationTaxCode();
        rate = item.accommodationTaxPercent();
    } else if (item.withholdingTaxCode()) {
        code = item.withholdingTaxCode();
        rate = item.withholdingTaxPercent();
    } else if (item.specialCommunicationTaxCode()) {
        code = item.specialCommunicationTaxCode();
        rate = item.specialCommunicationTaxPercent();
    }
    if (!code)
        return;
    // This is a copy, so the marks set below reach the other-taxes view model only through
    // setOtherTaxesList. On the early return its list and text stay untouched.
    auto list = m_services.otherTaxes.otherTaxesList();
    const OtherTaxChoice *found = nullptr;
    for (const auto &option : list) {
        const auto optionCode = std::optional(option.taxCode.toStdString());
        if (optionCode == item.accommodationTaxCode() || optionCode == item.withholdingTaxCode()
            || optionCode == item.specialCommunicationTaxCode()) {
            found = &option;
            break;
        }
    }
    if (!found)
        return;
    // Copied now because found points into the list, which is moved away before the text is put
    // together.
    const QString name = found->taxName;
    for (auto &option : list)
        if (option.taxCode.toStdString() == *code) {
            option.isChosen = true;
            option.taxPercent = rate;
        }
    m_services.otherTaxes.setOtherTaxesList(std::move(list));
    m_services.otherTaxes.selectedOtherTaxText
        = name + QStringLiteral(" - %") + formatRatePercent(rate.value_or(0));
}

QVariantMap OutgoingInvoiceItemTaxesViewModel::taxes() const
{
    QVariantMap taxes;
    const auto type = m_services.invoices.selectedInvoiceType();
    const bool export_ = m_services.invoices.selectedInvoiceScenario() == InvoiceScenarios::Ihracat;
    // The return type is tested first, so a return on an export invoice still gets the typed
    // percent field and not "none".
    taxes["vatMode"] = type == InvoiceTypes::Iade
        ? QStringLiteral("percent")
        : (export_ ? QStringLiteral("none") : QStringLiteral("select"));
    QVariantList vatNames;
    // Stays -1 when no defined rate equals the line's, and vatName is then empty. With rates 0.01,
    // 0.10 and 0.20 and a line at 0.20 it becomes 2; of two equal rates the earlier one is kept.
    int vatIndex = -1;
    int index = 0;
    for (const auto &rate : m_services.definitions.vatPercents()) {
        vatNames.append(textOr(rate.name()));
        if (vatIndex < 0 && rate.rate() == line().vatPercent())
            vatIndex = index;
        ++index;
    }
    taxes["vatNames"] = vatNames;
    taxes["vatIndex"] = vatIndex;
    taxes["vatName"] = vatIndex >= 0 ? vatNames.at(vatIndex).toString() : QString();
    const double vat = line().vatPercent().value_or(0);
    taxes["vatPercentText"] = formatRatePercent(vat);
    // A line that goes out without VAT has none to take out of its price.
    taxes["showRemoveVat"] = vat > 0 && !m_services.line.goesOutWithoutVat();
    taxes["removeVatText"] = formatVatPercent(vat) + u' ' + translated("invoice_remove_vat");

    taxes["showTevkifat"] = showTevkifatRatios();
    taxes["showExempts"] = showTaxExemptReasons();
    taxes["showTaxes"] = showTevkifatRatios() || showTaxExemptReasons();
    taxes["exemptsHint"] = taxExemptsFieldName();
    // Looked up for a code that was not picked here, such as one already on the line. The test
    // that the line has a code matters: two empty optionals compare equal, so a reason without a
    // code would otherwise match a line without one.
    QString exempt;
    for (const auto &reason : m_services.taxExempts.taxEtemptReasonsList())
        if (line().vatExemptCode() && reason.code() == line().vatExemptCode()) {
            exempt = exemptText(reason);
            break;
        }
    taxes["exemptText"] = pickedOr(m_exempt, line().vatExemptCode(), exempt);
    QString tevkifat;
    for (const auto &ratio : m_services.tevkifat.tevkifatRatioList())
        if (line().tevkifatCode() && ratio.code() == line().tevkifatCode()) {
            tevkifat = tevkifatText(ratio);
            break;
        }
    taxes["tevkifatText"] = pickedOr(m_tevkifat, line().tevkifatCode(), tevkifat);
    return taxes;
}

// VAT.

void OutgoingInvoiceItemTaxesViewModel::chooseVatRate(int index)
{
    // The index counts the entries of vatNames, which taxes() builds from this same list in the
    // same order. An index outside it, such as -1 for no selection, leaves the rate unchanged.
    const auto &rates = m_services.definitions.vatPercents();
    if (index < 0 || index >= int(rates.size()))
        return;
    line().setVatPercent((rates.begin() + index)->rate());
    m_services.line.requestTotal();
}

void OutgoingInvoiceItemTaxesViewModel::setVatPercentText(const QVariant &value)
{
    const auto text = typedFieldText(value);
    // The field takes a percentage and the line holds a fraction: 18 is stored as 0.18. An empty
    // or unreadable entry stores 0, not a missing rate.
    line().setVatPercent((text ? tryParseAmount(*text).value_or(0) : 0) / 100);
    m_services.line.requestTotal();
}

void OutgoingInvoiceItemTaxesViewModel::removeVatFromUnitPrice()
{
    // Takes the VAT out of a price that contains it: 120 at a rate of 0.20 becomes 120 / 1.20 =
    // 100. The flag goes off along with it, since the new price no longer contains VAT. If the
    // rate, price or quantity is missing, or the quantity is 0, the price shown is 0.
    line().setIsVatIncluded(false);
    const auto vat = line().vatPercent();
    const auto price = line().unitPrice();
    const auto quantity = line().quantity();
    m_services.line.showUnitPrice(
        (!vat || !price || !quantity || *quantity == 0) ? 0 : *price / (1 + *vat));
}

// The withholding and the exemption, and their pickers.

void OutgoingInvoiceItemTaxesViewModel::showPickerAfter(QCoro::Task<> load, InvoicesQml sheet)
{
    QPointer<OutgoingInvoiceItemTaxesViewModel> self(this);
    // The lambda captures nothing and gets what it needs as parameters, which are kept in the
    // coroutine's frame. Captures would be gone with the temporary lambda once the coroutine first
    // suspends.
    runAction(m_services.messages,
              [](QPointer<OutgoingInvoiceItemTaxesViewModel> self, QCoro::Task<> load,
                 InvoicesQml sheet) -> QCoro::Task<> {
                  // A load that throws leaves the coroutine here, so the sheet does not open. The
                  // view model may also be gone by the time the load ends, hence the guarded
                  // pointer.
                  co_await std::move(load);
                  if (self)
                      self->m_services.modals.showSheet(invoicesQmlUrl(sheet));
              }(self, std::move(load), sheet));
}

void OutgoingInvoiceItemTaxesViewModel::pickTevkifat()
{
    showPickerAfter(m_services.tevkifat.getTevkifatRatios(), InvoicesQml::QuickTevkifatSheet);
}

void OutgoingInvoiceItemTaxesViewModel::pickTaxExempt()
{
    showPickerAfter(m_services.taxExempts.getTaxEtemptReasons(), InvoicesQml::QuickTaxExemptsSheet);
}

void OutgoingInvoiceItemTaxesViewModel::clearTevkifat()
{
    // The remembered pick may stay, as pickedOr ignores it while the line has no code.
    line().setTevkifatCode(std::nullopt).setTevkifatRatio(std::nullopt);
    m_services.line.requestTotal();
    emit taxesChanged();
}

void OutgoingInvoiceItemTaxesViewModel::clearTaxExempt()
{
    line().setVatExemptCode(std::nullopt);
    m_services.line.requestTotal();
    emit taxesChanged();
}

// The rows keep the order of the list because chooseTevkifat takes a row's index back into it.
// Sorting or filtering here alone would make a tap choose another ratio.
QVariantList OutgoingInvoiceItemTaxesViewModel::tevkifatRows() const
{
    QVariantList rows;
    for (const auto &ratio : m_services.tevkifat.tevkifatRatioList())
        rows.append(QVariantMap {
            {"title", textOr(ratio.code()) + QStringLiteral(" - ") + textOr(ratio.name())},
            {"rate", ratio.ratio() ? formatRatePercent(*ratio.ratio()) : QString()}});
    return rows;
}

// Must read the same list as chooseTaxExempt, in the same order, since a row is known only by its
// index.
QVariantList OutgoingInvoiceItemTaxesViewModel::taxExemptRows() const
{
    QVariantList rows;
    for (const auto &reason : m_services.taxExempts.taxEtemptReasonsList())
        rows.append(QVariantMap {
            {"title", textOr(reason.code()) + QStringLiteral(" - ") + textOr(reason.name())}});
    return rows;
}

QString OutgoingInvoiceItemTaxesViewModel::taxExemptTitle() const
{
    const auto key = m_services.taxExempts.listName();
    return key ? KitLocale::translate(*key) : QString();
}

// An empty search is passed on as no search text at all, not as an empty one. The answer reaches
// the rows through the list's change signal.
void OutgoingInvoiceItemTaxesViewModel::searchTevkifat(const QString &text)
{
    runAction(
        m_services.messages,
        m_services.tevkifat.getTevkifatRatios(text.isEmpty() ? std::nullopt : std::optional(text)));
}

void OutgoingInvoiceItemTaxesViewModel::searchTaxExempts(const QString &text)
{
    runAction(m_services.messages,
              m_services.taxExempts.getTaxEtemptReasons(text.isEmpty() ? std::nullopt
                                                                       : std::optional(text)));
}

void OutgoingInvoiceItemTaxesViewModel::chooseTevkifat(int index)
{
    const auto &list = m_services.tevkifat.tevkifatRatioList();
    if (index < 0 || index >= int(list.size()))
        return;
    // Copied out of the list before the sheet closes, so the choice does not depend on what
    // happens to the list after that.
    const auto ratio = *(list.begin() + index);
    m_services.modals.closeTop();
    setTevkifatRatio(ratio);
    // Requested last, so that the line already holds the new code and ratio.
    m_services.line.requestTotal();
}

void OutgoingInvoiceItemTaxesViewModel::chooseTaxExempt(int index)
{
    const auto list = m_services.taxExempts.taxEtemptReasonsList();
    if (index < 0 || index >= int(list.size()))
        return;
    // The index is that of a row in taxExemptRows; one outside the list has been turned away
    // above, with the sheet still open.
    const auto reason = *(list.begin() + index);
    m_services.modals.closeTop();
    setTaxExemptReason(reason);
    m_services.line.requestTotal();
}

} // namespace brantel
