/*
 * Keeps the state of the invoice line form and passes changes in the stores on to the pages. A
 * builder holds the line being typed, m_updateDto the stored line being edited, if any, and
 * m_items the lines loaded for the draft. Resetting the form clears this state at once, reloads
 * the lists it depends on, and only then applies the default tax and warehouse, which are picked
 * from those lists. Tax choices live both in the builder, which is sent, and in the page fields,
 * which are shown, so the two have to be changed together.
 */
#include "features/invoices/OutgoingInvoiceItemViewModel.h"

#include "api/records/invoice/ApiResultListOfInvoiceItemDto.h"
#include "api/rest/InvoiceQueryApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/OutgoingInvoiceItemDeliveryViewModel.h"
#include "features/invoices/OutgoingInvoiceLine.h"
#include "features/invoices/QuickOtherTaxesViewModel.h"
#include "features/invoices/QuickTaxExemptsViewModel.h"
#include "features/invoices/QuickTevkifatViewModel.h"
#include "features/stock/StockStore.h"
#include "features/stock/WarehouseViewModel.h"
#include "net/ApiClient.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"

#include <QPointer>

namespace brantel {

using api::InvoiceTypes;

// m_itemBuilder is initialised from m_services, so m_services has to be declared before it in the
// class: members are initialised in the order of declaration, not in the order written here.
OutgoingInvoiceItemViewModel::OutgoingInvoiceItemViewModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_itemBuilder(m_services.line.builder)
{
    connect(&m_services.line, &OutgoingInvoiceLine::changed, this,
            &OutgoingInvoiceItemViewModel::formChanged);
    connect(&m_services.line, &OutgoingInvoiceLine::discountOnPercentChanged, this,
            &OutgoingInvoiceItemViewModel::formChanged);
    connect(&m_services.line, &OutgoingInvoiceLine::totalRequested, this,
            &OutgoingInvoiceItemViewModel::updateTotal);
    // A message shown after a refused save goes as soon as its field is typed or filled in.
    m_form.setChecksWhileEditing(true);
    // The totals panel reads the selected invoice and the collapsed setting, so a change in either
    // one refreshes it.
    connect(&m_services.invoices, &InvoiceStore::selectedInvoiceChanged, this,
            &OutgoingInvoiceItemViewModel::totalsChanged);
    connect(&m_services.settings, &AppSettingsStore::collapseInvoiceDetailsChanged, this,
            &OutgoingInvoiceItemViewModel::totalsChanged);
    connect(&m_services.stocks, &StockStore::stockBalanceListChanged, this,
            &OutgoingInvoiceItemViewModel::formChanged);
    connect(&m_services.stocks, &StockStore::stockPriceDefinitionListChanged, this,
            &OutgoingInvoiceItemViewModel::formChanged);
    // The cards show unit names and currency symbols from the definitions, so new definitions
    // count as a change of the line list. The next connection carries that on to the form, which
    // reads the same definitions.
    connect(&m_services.definitions, &DefinitionStore::definitionsChanged, this,
            &OutgoingInvoiceItemViewModel::invoiceItemListChanged);
    connect(this, &OutgoingInvoiceItemViewModel::invoiceItemListChanged, this,
            &OutgoingInvoiceItemViewModel::formChanged);
    connect(&m_services.tevkifat, &QuickTevkifatViewModel::tevkifatRatioListChanged, this,
            &OutgoingInvoiceItemViewModel::pickersChanged);
    connect(&m_services.taxExempts, &QuickTaxExemptsViewModel::listsChanged, this,
            &OutgoingInvoiceItemViewModel::pickersChanged);
}

void OutgoingInvoiceItemViewModel::setInvoiceItemBuilder(api::InvoiceItemCreateDtoBuilder builder)
{
    m_itemBuilder = std::move(builder);
    emit invoiceItemBuilderChanged();
    // Comes last, so that whatever it sets off already sees the new builder.
    m_services.line.edited();
}

void OutgoingInvoiceItemViewModel::setInvoiceItemUpdateDto(std::optional<api::InvoiceItemDto> item)
{
    // Setting an equal line sends no signals, so resetting a form that holds no stored line stays
    // quiet here.
    if (item == m_updateDto)
        return;
    m_updateDto = std::move(item);
    emit invoiceItemUpdateDtoChanged();
    emit formChanged();
}

void OutgoingInvoiceItemViewModel::setInvoiceItemList(api::List<api::InvoiceItemDto> list)
{
    m_items = std::move(list);
    emit invoiceItemListChanged();
}

void OutgoingInvoiceItemViewModel::setFormHasOverQuantity(bool value)
{
    if (value == m_overQuantity)
        return;
    m_overQuantity = value;
    emit stateChanged();
}

bool OutgoingInvoiceItemViewModel::isIstisna() const
{
    return m_services.invoices.selectedInvoiceType() == InvoiceTypes::Istisna;
}

bool OutgoingInvoiceItemViewModel::isIade() const
{
    return m_services.invoices.selectedInvoiceType() == InvoiceTypes::Iade;
}

bool OutgoingInvoiceItemViewModel::showTevkifatRatios() const
{
    // Wider than the limit check in validateItem, which covers Tevkifat alone: returns of such
    // invoices show the ratios too.
    const auto type = m_services.invoices.selectedInvoiceType();
    return type == InvoiceTypes::Tevkifat || type == InvoiceTypes::TevkifatIade;
}

bool OutgoingInvoiceItemViewModel::showTaxExemptReasons() const
{
    // The export scenario overrides the type: an Istisna invoice shows its reasons in other
    // scenarios, but not in this one.
    if (m_services.invoices.selectedInvoiceScenario() == api::InvoiceScenarios::Ihracat)
        return false;
    const auto type = m_services.invoices.selectedInvoiceType();
    return type == InvoiceTypes::Istisna || type == InvoiceTypes::OzelMatrah
        || type == InvoiceTypes::IhracatKayitli;
}

QString OutgoingInvoiceItemViewModel::taxExemptsFieldName() const
{
    // Returns a translation key, not finished text. The last key serves as the fallback for every
    // remaining type, and for no type at all.
    const auto type = m_services.invoices.selectedInvoiceType();
    if (type == InvoiceTypes::Istisna)
        return QStringLiteral("product_and_services_istisna");
    if (type == InvoiceTypes::OzelMatrah)
        return QStringLiteral("product_and_services_ozel_matrah");
    return QStringLiteral("product_and_services_ihrac");
}

QCoro::Task<> OutgoingInvoiceItemViewModel::loadInvoiceItems(std::optional<std::string> invoiceId)
{
    // Without an invoice the list is emptied, so lines of a previous draft don't stay on the page.
    if (!invoiceId) {
        setInvoiceItemList({});
        co_return;
    }
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    MessageStore &messages = m_services.messages;
    const auto answer = co_await showOnFailure(
        self, messages,
        withLoading(m_services.api.group<InvoiceQueryApi>().getInvoiceItems(*invoiceId)));
    if (!self)
        co_return;
    // An answer that carries no data also empties the list instead of leaving the old lines in
    // place.
    setInvoiceItemList(answer.data && answer.data->data() ? *answer.data->data()
                                                          : api::List<api::InvoiceItemDto>());
}

std::optional<std::string> OutgoingInvoiceItemViewModel::firstItemWarehouseId() const
{
    // Gives nothing both when there are no lines and when the first line has no warehouse.
    if (m_items.empty())
        return std::nullopt;
    return m_items.begin()->warehouseId();
}

QString OutgoingInvoiceItemViewModel::toString() const
{
    // The builder appears only as a fixed type name, so its contents are not part of this text.
    return storeTextForm({
        {"invoiceItemBuilder", QStringLiteral("InvoiceItemCreateDtoBuilder")},
        {"invoiceItemUpdateDto", recordTextForm(m_updateDto)},
        {"invoiceItemList", rangeText(m_items)},
        {"formHasOverQuantity", textFormOf(m_overQuantity)},
        {"calculateDiscountOnPercent", textFormOf(m_services.line.discountOnPercent())},
        {"isInvoiceItemUpdate", textFormOf(isInvoiceItemUpdate())},
        {"isIstisna", textFormOf(isIstisna())},
        {"isIade", textFormOf(isIade())},
        {"showTevkifatRatios", textFormOf(showTevkifatRatios())},
        {"showTaxExemptReasons", textFormOf(showTaxExemptReasons())},
        {"taxExemptsFieldName", taxExemptsFieldName()},
    });
}

namespace {

std::optional<std::string> unitIdNamed(const DefinitionStore &definitions, const char *name)
{
    // Compares the whole name exactly and takes the first match; an empty result means that no
    // loaded unit has this name.
    for (const auto &unit : definitions.measureUnits())
        if (unit.name() == std::optional<std::string>(name))
            return unit.id();
    return std::nullopt;
}

} // namespace

void OutgoingInvoiceItemViewModel::initItemForm()
{
    // Starts the reset and returns without waiting for the loads, which lets the sheet's close
    // handler call it directly.
    runAction(m_services.messages, resetItemForm());
}

QCoro::Task<> OutgoingInvoiceItemViewModel::resetItemForm()
{
    // Everything up to the first wait runs at once, so the old line is gone from the form before
    // the loads begin. Dropping the stored line also keeps the next save from being taken as an
    // update of it.
    setInvoiceItemUpdateDto(std::nullopt);
    api::InvoiceItemCreateDtoBuilder line;
    m_services.stocks.setStockBalanceList({});
    m_services.stocks.setStockPriceDefinitionList({});
    // The units held before the reload below.
    const auto adet = unitIdNamed(m_services.definitions, "Adet");
    const auto kwh = unitIdNamed(m_services.definitions, "Kilovat Saat");
    const auto type = m_services.invoices.selectedInvoiceType();
    const bool energy = type == InvoiceTypes::Charge || type == InvoiceTypes::InstantCharge;
    // A new line starts with quantity 1, the default VAT percent and the usual unit:
    // kilowatt-hours for energy invoices, pieces for the others. If no units are loaded yet, it
    // starts without one.
    line.setQuantity(1.0)
        .setMeasureUnitId(energy ? kwh : adet)
        .setVatPercent(m_services.settings.defaultVatPercent());
    setInvoiceItemBuilder(std::move(line));
    // Cleared after the builder is replaced, so that any total calculated in response to that
    // change is wiped as well.
    lineTotal = 0;
    m_totalText.clear();
    m_amountInWords.clear();
    setFormHasOverQuantity(false);

    QPointer<OutgoingInvoiceItemViewModel> self(this);
    m_services.otherTaxes.resetOtherTaxes();
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_services.definitions.getMeasureUnits());
    loads.push_back(m_services.warehouses.getWarehouseList());
    loads.push_back(m_services.stocks.getStockList());
    loads.push_back(m_services.taxExempts.getTaxEtemptReasons());
    loads.push_back(m_services.tevkifat.getTevkifatRatios());
    loads.push_back(loadInvoiceItems(m_services.invoices.outgoingInvoiceDraftId()));
    // The delivery detail of the line edited before would otherwise fill the new line's field.
    loads.push_back(serviceLocator().get<OutgoingInvoiceItemDeliveryViewModel>().initDeliveryForm(
        std::nullopt, std::nullopt));
    co_await withLoading(awaitAll(std::move(loads)));
    if (!self)
        co_return;
    // Has to follow the loads, because the default ratio or reason is looked up in the lists they
    // fill.
    applyDefaultItemTaxes();
    std::optional<std::string> warehouseId;
    for (const auto &warehouse : m_services.warehouses.warehouseList())
        if (warehouse.isDefault().value_or(false)) {
            warehouseId = warehouse.id();
            break;
        }
    // With no default warehouse the id is cleared. The builder is changed directly here, hence the
    // signal that follows.
    m_itemBuilder.setWarehouseId(warehouseId);
    emit formChanged();
}

void OutgoingInvoiceItemViewModel::applyDefaultItemTaxes()
{
    // The invoice type decides which default applies. A default that is not set, or not in the
    // loaded list, leaves the line without a choice. Types outside these two groups,
    // IhracatKayitli among them, get no default and have their tax choices cleared.
    const auto type = m_services.invoices.selectedInvoiceType();
    if (type == InvoiceTypes::Tevkifat || type == InvoiceTypes::TevkifatIade) {
        const auto wanted = m_services.settings.defaultTevkifatRatioId();
        for (const auto &ratio : m_services.tevkifat.tevkifatRatioList())
            if (wanted && ratio.id() == std::optional<std::int64_t>(*wanted)) {
                setTevkifatRatio(ratio);
                break;
            }
        return;
    }
    if (type == InvoiceTypes::Istisna || type == InvoiceTypes::OzelMatrah) {
        // The setting and the list are chosen by the same flag, so a reason code is looked up only
        // in the list of its own type.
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
    clearItemTaxes();
}

void OutgoingInvoiceItemViewModel::clearItemTaxes()
{
    m_itemBuilder.setTevkifatCode(std::nullopt)
        .setTevkifatRatio(std::nullopt)
        .setVatExemptCode(std::nullopt);
    // The page fields hold their own text, so clearing the builder alone would leave the old
    // choice on screen.
    setField(QStringLiteral("product_and_services_tax_exempts"), QVariant());
    setField(QStringLiteral("product_and_services_tevkifat"), QVariant());
    emit formChanged();
}

void OutgoingInvoiceItemViewModel::setTevkifatRatio(
    const std::optional<api::TevkifatRatioModel> &ratio)
{
    // An empty choice changes nothing; taking a choice away is the work of clearItemTaxes.
    if (!ratio)
        return;
    m_itemBuilder.setTevkifatCode(ratio->code()).setTevkifatRatio(ratio->ratio());
    setField(QStringLiteral("product_and_services_tevkifat"),
             textOr(ratio->code()) + QStringLiteral(" - %")
                 + formatRatePercent(ratio->ratio().value_or(0)) + QStringLiteral(" - ")
                 + textOr(ratio->name()));
    emit formChanged();
}

void OutgoingInvoiceItemViewModel::setTaxExemptReason(
    const std::optional<api::TaxExemptReasonModel> &reason)
{
    if (!reason)
        return;
    // Only the code goes into the line; the name is used just for the text in the field.
    m_itemBuilder.setVatExemptCode(reason->code());
    setField(QStringLiteral("product_and_services_tax_exempts"),
             textOr(reason->code()) + QStringLiteral(" - ") + textOr(reason->name()));
    emit formChanged();
}

void OutgoingInvoiceItemViewModel::copyItemTaxChoices(api::InvoiceItemCreateDtoBuilder &previous)
{
    // Carries the tax choice of an earlier builder over to the current one. Tevkifat goes first
    // and ends the copy, so an exemption code is taken only when the earlier line had neither a
    // tevkifat code nor a ratio. When a choice is carried over, the page fields stay as they are;
    // with nothing to carry, they are emptied.
    if (previous.tevkifatCode() || previous.tevkifatRatio()) {
        m_itemBuilder.setTevkifatCode(previous.tevkifatCode())
            .setTevkifatRatio(previous.tevkifatRatio());
        return;
    }
    if (previous.vatExemptCode()) {
        m_itemBuilder.setVatExemptCode(previous.vatExemptCode());
        return;
    }
    setField(QStringLiteral("product_and_services_tax_exempts"), QVariant());
    setField(QStringLiteral("product_and_services_tevkifat"), QVariant());
}

void OutgoingInvoiceItemViewModel::setField(const QString &name, const QVariant &value)
{
    // Touches only the page's field, not the builder, so callers set the matching builder value
    // themselves.
    m_form.setFieldValue(name, value);
}

} // namespace brantel
