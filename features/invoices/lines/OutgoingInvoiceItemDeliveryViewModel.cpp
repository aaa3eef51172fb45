/*
 * Edits the delivery detail of one line of an export invoice, from opening its sheet to saving it.
 * Opening loads the receiver's addresses and the line's stored detail side by side, then shows the
 * sheet; the fields read and write one builder, and each change is announced by one shared signal.
 * Submitting either sends an update of the stored detail or puts the built detail into the line's
 * own builder, then writes the summary and closes the sheet. Three states must be kept apart: the
 * detail as loaded, the builder being edited and the summary text of the last save. The coroutines
 * check a QPointer to the view model after each wait, since it may be gone by then.
 */
#include "features/invoices/lines/OutgoingInvoiceItemDeliveryViewModel.h"

#include "api/records/act/ApiResultListOfActAddressDto.h"
#include "api/records/invoice/ApiResultOfInvoiceItemDeliveryDetailDto.h"
#include "api/records/invoice/InvoiceItemDeliveryDetailUpdateDto.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/rest/ActAddressApi.h"
#include "api/rest/InvoiceItemDeliveryDetailApi.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceRefDates.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/lines/OutgoingInvoiceLine.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

#include <vector>

namespace brantel {

namespace {

// An unset amount shows as an empty field rather than as 0, so a quantity nobody entered can be
// told from one entered as zero.
QString amountText(const std::optional<double> &value)
{
    AmountFormat format;
    format.decimalDigits = 4;
    return value ? formatAmount(*value, format) : QString();
}

// An empty or unreadable text is 0.
double amountOf(const QString &text)
{
    return tryParseAmount(text).value_or(0);
}

// A term is listed as its code and name together: code FOB with name Free On Board reads "FOB -
// Free On Board".
template<typename Model> QString termText(const Model &term)
{
    return textOr(term.code()) + QStringLiteral(" - ") + textOr(term.name());
}

// Gives nullopt both for no id and for an id the list does not hold, so callers can tell a missing
// entry from a text. The early return matters: entry ids are optional too, and two empty optionals
// compare equal, so an unset id would match an entry without one.
template<typename List>
std::optional<QString> nameOf(const List &list, std::optional<std::int64_t> id)
{
    if (!id)
        return std::nullopt;
    for (const auto &entry : list)
        if (entry.id() == id)
            return textOr(entry.name());
    return std::nullopt;
}

template<typename List, typename Text>
QString textOf(const List &list, std::optional<std::int64_t> id, Text text)
{
    if (!id)
        return {};
    for (const auto &entry : list)
        if (entry.id() == id)
            return text(entry);
    return {};
}

// A value that does not convert to a whole number, such as an invalid QVariant, becomes nullopt
// and so clears the choice. 0 converts and is kept as an id.
std::optional<std::int64_t> idOfChoice(const QVariant &id)
{
    bool ok = false;
    const qlonglong value = id.toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

// The way back from idOfChoice: no id becomes an invalid QVariant, which QML sees as undefined,
// not as 0.
QVariant choiceOf(std::optional<std::int64_t> id)
{
    return id ? QVariant::fromValue(*id) : QVariant();
}

// The first fourteen fields, `deliveryAddressId` to `totalTransportHandlingUnitQuantity`.
template<typename Source, typename Target> void copyDetail(Source &from, Target &to)
{
    // Serves both directions of the form: the loaded detail into the edit builder, and the edit
    // builder into the update request. The detail's own id, its line's id and the company are not
    // among these fields, so an update has to add them itself. A new field of the form must be
    // added here or it is lost on both ways.
    to.setDeliveryAddressId(from.deliveryAddressId())
        .setInvoiceDeliveryTermId(from.invoiceDeliveryTermId())
        .setTransportModeCodeId(from.transportModeCodeId())
        .setActualPackageNo(from.actualPackageNo())
        .setActualPackageQuantity(from.actualPackageQuantity())
        .setActualPackagingTypeCodeId(from.actualPackagingTypeCodeId())
        .setGrossWeightMeasure(from.grossWeightMeasure())
        .setNetWeightMeasure(from.netWeightMeasure())
        .setGrossVolumeMeasure(from.grossVolumeMeasure())
        .setNetVolumeMeasure(from.netVolumeMeasure())
        .setHandlingCode(from.handlingCode())
        .setHandlingInstructions(from.handlingInstructions())
        .setTotalGoodsItemQuantity(from.totalGoodsItemQuantity())
        .setTotalTransportHandlingUnitQuantity(from.totalTransportHandlingUnitQuantity());
}

} // namespace

OutgoingInvoiceItemDeliveryViewModel::OutgoingInvoiceItemDeliveryViewModel(
    Services services, std::function<void(const api::ActDto &act)> addActAddress, QObject *parent)
    : QObject(parent)
    , m_api(services.api)
    , m_messages(services.messages)
    , m_modals(services.modals)
    , m_companies(services.companies)
    , m_definitions(services.definitions)
    , m_draft(std::move(services.draft))
    , m_line(services.line)
    , m_addActAddress(std::move(addActAddress))
{
    // This object is the context, so the callback ends with it and the captured pointer is not
    // used afterwards.
    m_draft.whenChanged(this, [this] { emit draftChanged(); });
    connect(&m_definitions, &DefinitionStore::definitionsChanged, this,
            &OutgoingInvoiceItemDeliveryViewModel::definitionsChanged);
    // The choices' texts come from the definitions and the receiver's addresses.
    connect(&m_definitions, &DefinitionStore::definitionsChanged, this,
            &OutgoingInvoiceItemDeliveryViewModel::detailChanged);
}

// An equal detail is ignored without a signal. Only the loaded detail changes here; the builder
// behind the fields is filled separately by whoever loads it.
void OutgoingInvoiceItemDeliveryViewModel::setSelectedInvoiceItemDeliveryDetail(
    std::optional<api::InvoiceItemDeliveryDetailDto> detail)
{
    if (detail == m_selected)
        return;
    m_selected = std::move(detail);
    emit selectedChanged();
}

// The second signal is needed because shipToAddressText finds its street in this list: the chosen
// id may stay the same while its text changes.
void OutgoingInvoiceItemDeliveryViewModel::setActAddressList(api::List<api::ActAddressDto> list)
{
    m_addresses = std::move(list);
    emit actAddressListChanged();
    emit detailChanged();
}

bool OutgoingInvoiceItemDeliveryViewModel::isShown() const
{
    return m_draft.scenario() == api::InvoiceScenarios::Ihracat;
}

// Needs both names: with the term or the mode unset, or absent from the loaded definitions, there
// is no summary at all instead of half of one.
std::optional<QString>
OutgoingInvoiceItemDeliveryViewModel::selectedInvoiceItemDeliveryDetailString() const
{
    if (!m_selected)
        return std::nullopt;
    const auto term
        = nameOf(m_definitions.invoiceDeliveryTerms(), m_selected->invoiceDeliveryTermId());
    const auto mode = nameOf(m_definitions.transportModeCodes(), m_selected->transportModeCodeId());
    if (!term || !mode)
        return std::nullopt;
    return *term + u'\n' + *mode;
}

void OutgoingInvoiceItemDeliveryViewModel::forgetSavedSummary()
{
    m_savedSummary.reset();
}

// The saved summary goes first, so a listener that reads deliverySummary on selectedChanged no
// longer gets the old company's text.
void OutgoingInvoiceItemDeliveryViewModel::forgetCompanyData()
{
    forgetSavedSummary();
    setSelectedInvoiceItemDeliveryDetail(std::nullopt);
    setActAddressList({});
    replaceDetail(DetailBuilder());
    m_form.clearFields();
}

// The summary of the last save wins, because saving leaves the loaded detail as it was: after a
// change of term, m_selected would still give the old one.
QString OutgoingInvoiceItemDeliveryViewModel::deliverySummary() const
{
    return m_savedSummary ? *m_savedSummary
                          : selectedInvoiceItemDeliveryDetailString().value_or(QString());
}

QVariantList OutgoingInvoiceItemDeliveryViewModel::deliveryTermItems() const
{
    QVariantList items;
    for (const auto &term : m_definitions.invoiceDeliveryTerms())
        items.append(
            QVariantMap {{QStringLiteral("id"), QVariant::fromValue(term.id().value_or(0))},
                         {QStringLiteral("text"), termText(term)}});
    return items;
}

QVariantList OutgoingInvoiceItemDeliveryViewModel::transportModeItems() const
{
    QVariantList items;
    for (const auto &mode : m_definitions.transportModeCodes())
        items.append(
            QVariantMap {{QStringLiteral("id"), QVariant::fromValue(mode.id().value_or(0))},
                         {QStringLiteral("text"), textOr(mode.name())}});
    return items;
}

QVariantList OutgoingInvoiceItemDeliveryViewModel::packagingTypeItems() const
{
    QVariantList items;
    for (const auto &type : m_definitions.packagingTypeCodes())
        items.append(
            QVariantMap {{QStringLiteral("id"), QVariant::fromValue(type.id().value_or(0))},
                         {QStringLiteral("text"), textOr(type.name())}});
    return items;
}

QVariantList OutgoingInvoiceItemDeliveryViewModel::addressItems() const
{
    QVariantList items;
    for (const auto &address : m_addresses)
        items.append(QVariantMap {{QStringLiteral("id"), textOr(address.id())},
                                  {QStringLiteral("text"), textOr(address.street())}});
    return items;
}

QCoro::Task<>
OutgoingInvoiceItemDeliveryViewModel::initDeliveryForm(std::optional<std::string> actId,
                                                       std::optional<std::string> itemId)
{
    QPointer<OutgoingInvoiceItemDeliveryViewModel> self(this);
    std::vector<QCoro::Task<>> loads;
    loads.push_back(loadActAddresses(std::move(actId)));
    loads.push_back(loadInvoiceItemDeliveryDetail(std::move(itemId)));
    // The two loads can run in either order, as one writes the addresses and the other the detail
    // and its builder. What follows needs the outcome of the detail load, so it waits for both.
    co_await awaitAll(std::move(loads));
    if (!self)
        co_return;
    // Without a stored detail the fields start empty, so nothing from a line edited before shows
    // up. With one, the line's builder gets its own copy through build and toBuilder; later typing
    // changes m_builder alone until it is submitted.
    if (!m_selected)
        replaceDetail(api::InvoiceItemDeliveryDetailCreateDtoBuilder());
    else
        m_line.builder.setInvoiceItemDeliveryDetail(m_builder.build().toBuilder());
}

QCoro::Task<>
OutgoingInvoiceItemDeliveryViewModel::loadActAddresses(std::optional<std::string> actId)
{
    if (!actId)
        co_return;
    QPointer<OutgoingInvoiceItemDeliveryViewModel> self(this);
    MessageStore &messages = m_messages;
    const auto answer = co_await showOnFailure(
        self, messages, withLoading(m_api.group<ActAddressApi>().getActAddresses(*actId)));
    if (!self)
        co_return;
    // Either the answer or its data may be missing. Both cases give an empty list, which replaces
    // the addresses of the act loaded before.
    setActAddressList(answer.data && answer.data->data() ? *answer.data->data()
                                                         : api::List<api::ActAddressDto>());
}

QCoro::Task<> OutgoingInvoiceItemDeliveryViewModel::loadInvoiceItemDeliveryDetail(
    std::optional<std::string> itemId)
{
    // A line without an id has nothing stored to ask for, so no request is made and the detail of
    // the previous line is dropped. initDeliveryForm then empties the builder.
    if (!itemId) {
        setSelectedInvoiceItemDeliveryDetail(std::nullopt);
        co_return;
    }
    QPointer<OutgoingInvoiceItemDeliveryViewModel> self(this);
    MessageStore &messages = m_messages;
    const auto answer
        = co_await showOnFailure(self, messages,
                                 withLoading(m_api.group<InvoiceItemDeliveryDetailApi>().getById(
                                     *itemId, m_companies.currentCompanyId())));
    if (!self)
        co_return;
    setSelectedInvoiceItemDeliveryDetail(answer.data ? answer.data->data() : std::nullopt);
    // The stored values become the starting point of the edit. The ids stay behind in m_selected,
    // where updateInvoiceItemDeliveryDetail picks them up.
    if (m_selected) {
        api::InvoiceItemDeliveryDetailCreateDtoBuilder builder;
        copyDetail(*m_selected, builder);
        replaceDetail(std::move(builder));
    }
}

QCoro::Task<>
OutgoingInvoiceItemDeliveryViewModel::openItemDeliveryFormTask(std::optional<std::string> actId,
                                                               std::optional<std::string> itemId)
{
    if (!actId)
        co_return;
    QPointer<OutgoingInvoiceItemDeliveryViewModel> self(this);
    co_await initDeliveryForm(std::move(actId), std::move(itemId));
    // The sheet is checked after the load, not before it: two quick taps may both load, but the
    // second to finish finds m_sheet set and opens nothing.
    if (!self || m_sheet)
        co_return;
    m_sheet = m_modals.showSheet(invoicesQmlUrl(InvoicesQml::InvoiceItemDeliveryFormSheet));
    // Clearing the pointer lets the form open again. The handler holds the QPointer, as the sheet
    // may close after this view model has gone.
    m_sheet->setOnClosed([self] {
        if (self)
            self->m_sheet = nullptr;
    });
}

void OutgoingInvoiceItemDeliveryViewModel::openItemDeliveryForm(const QString &actId,
                                                                const QString &itemId)
{
    runAction(m_messages, openItemDeliveryFormTask(idOf(actId), idOf(itemId)));
}

QCoro::Task<> OutgoingInvoiceItemDeliveryViewModel::submitDeliveryFormTask()
{
    if (!m_form.validate()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        co_return;
    }
    // Only a stored detail on a stored line is sent by itself. A stored line that has no detail
    // yet takes the path below, like a new line, and its detail goes into the line's builder.
    if (isUpdateMode() && m_line.isUpdate()) {
        co_await updateInvoiceItemDeliveryDetail();
        co_return;
    }
    // showDeliverySummary sets the builder only for a new line, so a stored line getting its first
    // detail depends on this assignment.
    m_line.builder.setInvoiceItemDeliveryDetail(m_builder.build().toBuilder());
    showDeliverySummary();
    closeDeliveryForm();
}

void OutgoingInvoiceItemDeliveryViewModel::submitDeliveryForm()
{
    runAction(m_messages, submitDeliveryFormTask());
}

QCoro::Task<> OutgoingInvoiceItemDeliveryViewModel::updateInvoiceItemDeliveryDetail()
{
    // The guard has to mean that m_selected is set, since its ids are read below without another
    // check.
    if (!isUpdateMode())
        co_return;
    api::InvoiceItemDeliveryDetailUpdateDtoBuilder update;
    copyDetail(m_builder, update);
    update.setInvoiceItemId(m_selected->invoiceItemId())
        .setId(m_selected->id())
        .setCompanyId(m_companies.currentCompanyId());
    QPointer<OutgoingInvoiceItemDeliveryViewModel> self(this);
    MessageStore &messages = m_messages;
    // The request is built in full before the wait. The summary and the closing come after the
    // answer, so the sheet is still open while the update runs.
    co_await showOnFailure(
        self, messages,
        accepted(withLoading(m_api.group<InvoiceItemDeliveryDetailApi>().update(update.build()))));
    if (!self)
        co_return;
    showDeliverySummary();
    closeDeliveryForm();
}

void OutgoingInvoiceItemDeliveryViewModel::showDeliverySummary()
{
    // A stored line is left out here: its detail has either been sent as an update or been put
    // into the builder by the submit.
    if (!m_line.isUpdate())
        m_line.builder.setInvoiceItemDeliveryDetail(m_builder.build().toBuilder());
    const QString term
        = nameOf(m_definitions.invoiceDeliveryTerms(), m_builder.invoiceDeliveryTermId())
              .value_or(QString());
    const QString mode = nameOf(m_definitions.transportModeCodes(), m_builder.transportModeCodeId())
                             .value_or(QString());
    // Unlike the summary of a loaded detail, a missing name only leaves its half empty: no term
    // and mode Sea gives an empty first line and Sea below it.
    m_savedSummary = term + u'\n' + mode;
    // Comes last, so that whatever reacts to the edit already finds the new detail and summary in
    // place.
    m_line.edited();
}

// Does not reset m_sheet itself; the sheet's closed handler does. Without an open sheet nothing
// happens.
void OutgoingInvoiceItemDeliveryViewModel::closeDeliveryForm()
{
    if (m_sheet)
        m_modals.close(m_sheet);
}

bool OutgoingInvoiceItemDeliveryViewModel::canAddAddress() const
{
    return m_draft.receiver().has_value();
}

// Both checks are needed: the receiver is dereferenced, and calling an empty std::function throws.
void OutgoingInvoiceItemDeliveryViewModel::addAddress()
{
    if (canAddAddress() && m_addActAddress)
        m_addActAddress(*m_draft.receiver());
}

void OutgoingInvoiceItemDeliveryViewModel::replaceDetail(DetailBuilder builder)
{
    m_builder = std::move(builder);
    emit detailChanged();
}

// Every field setter passes through here, so a change to one field announces them all. Value is
// deduced from the builder's setter and from the argument alike, which is why the amount setters
// wrap their number in std::optional: a bare double would not match.
template<typename Value>
void OutgoingInvoiceItemDeliveryViewModel::setDetail(
    DetailBuilder &(DetailBuilder::*set)(std::optional<Value>), std::optional<Value> value)
{
    (m_builder.*set)(std::move(value));
    emit detailChanged();
}

QVariant OutgoingInvoiceItemDeliveryViewModel::deliveryTermId()
{
    return choiceOf(m_builder.invoiceDeliveryTermId());
}

void OutgoingInvoiceItemDeliveryViewModel::setDeliveryTermId(const QVariant &id)
{
    setDetail(&DetailBuilder::setInvoiceDeliveryTermId, idOfChoice(id));
}

// Shows code and name as in the term list, whereas the summary uses the name alone.
QString OutgoingInvoiceItemDeliveryViewModel::deliveryTermText()
{
    return textOf(m_definitions.invoiceDeliveryTerms(), m_builder.invoiceDeliveryTermId(),
                  [](const auto &term) { return termText(term); });
}

QVariant OutgoingInvoiceItemDeliveryViewModel::transportModeId()
{
    return choiceOf(m_builder.transportModeCodeId());
}

void OutgoingInvoiceItemDeliveryViewModel::setTransportModeId(const QVariant &id)
{
    setDetail(&DetailBuilder::setTransportModeCodeId, idOfChoice(id));
}

QString OutgoingInvoiceItemDeliveryViewModel::transportModeText()
{
    return nameOf(m_definitions.transportModeCodes(), m_builder.transportModeCodeId())
        .value_or(QString());
}

QString OutgoingInvoiceItemDeliveryViewModel::shipToAddressId()
{
    return textOr(m_builder.deliveryAddressId());
}

void OutgoingInvoiceItemDeliveryViewModel::setShipToAddressId(const QString &id)
{
    setDetail(&DetailBuilder::setDeliveryAddressId, idOf(id));
}

QString OutgoingInvoiceItemDeliveryViewModel::shipToAddressText()
{
    const auto &id = m_builder.deliveryAddressId();
    // The test for an id keeps an address without one from matching while no address is chosen.
    for (const auto &address : m_addresses)
        if (address.id() && address.id() == id)
            return textOr(address.street());
    return {};
}

QVariant OutgoingInvoiceItemDeliveryViewModel::packagingTypeId()
{
    return choiceOf(m_builder.actualPackagingTypeCodeId());
}

void OutgoingInvoiceItemDeliveryViewModel::setPackagingTypeId(const QVariant &id)
{
    setDetail(&DetailBuilder::setActualPackagingTypeCodeId, idOfChoice(id));
}

QString OutgoingInvoiceItemDeliveryViewModel::packagingTypeText()
{
    return nameOf(m_definitions.packagingTypeCodes(), m_builder.actualPackagingTypeCodeId())
        .value_or(QString());
}

QString OutgoingInvoiceItemDeliveryViewModel::packageNo()
{
    return textOr(m_builder.actualPackageNo());
}

void OutgoingInvoiceItemDeliveryViewModel::setPackageNo(const QString &text)
{
    setDetail(&DetailBuilder::setActualPackageNo, idOf(text));
}

QString OutgoingInvoiceItemDeliveryViewModel::packageQuantityText()
{
    return amountText(m_builder.actualPackageQuantity());
}

// Clearing the field stores 0, not an unset value, and so does text that is no number. Only a
// quantity that was never edited stays unset. The weight, volume and other quantity setters below
// work the same way.
void OutgoingInvoiceItemDeliveryViewModel::setPackageQuantityText(const QString &text)
{
    setDetail(&DetailBuilder::setActualPackageQuantity, std::optional(amountOf(text)));
}

QString OutgoingInvoiceItemDeliveryViewModel::grossWeightText()
{
    return amountText(m_builder.grossWeightMeasure());
}

void OutgoingInvoiceItemDeliveryViewModel::setGrossWeightText(const QString &text)
{
    setDetail(&DetailBuilder::setGrossWeightMeasure, std::optional(amountOf(text)));
}

QString OutgoingInvoiceItemDeliveryViewModel::netWeightText()
{
    return amountText(m_builder.netWeightMeasure());
}

void OutgoingInvoiceItemDeliveryViewModel::setNetWeightText(const QString &text)
{
    setDetail(&DetailBuilder::setNetWeightMeasure, std::optional(amountOf(text)));
}

QString OutgoingInvoiceItemDeliveryViewModel::grossVolumeText()
{
    return amountText(m_builder.grossVolumeMeasure());
}

void OutgoingInvoiceItemDeliveryViewModel::setGrossVolumeText(const QString &text)
{
    setDetail(&DetailBuilder::setGrossVolumeMeasure, std::optional(amountOf(text)));
}

QString OutgoingInvoiceItemDeliveryViewModel::netVolumeText()
{
    return amountText(m_builder.netVolumeMeasure());
}

void OutgoingInvoiceItemDeliveryViewModel::setNetVolumeText(const QString &text)
{
    setDetail(&DetailBuilder::setNetVolumeMeasure, std::optional(amountOf(text)));
}

QString OutgoingInvoiceItemDeliveryViewModel::handlingCode()
{
    return textOr(m_builder.handlingCode());
}

void OutgoingInvoiceItemDeliveryViewModel::setHandlingCode(const QString &text)
{
    setDetail(&DetailBuilder::setHandlingCode, idOf(text));
}

QString OutgoingInvoiceItemDeliveryViewModel::handlingInstructions()
{
    return textOr(m_builder.handlingInstructions());
}

void OutgoingInvoiceItemDeliveryViewModel::setHandlingInstructions(const QString &text)
{
    setDetail(&DetailBuilder::setHandlingInstructions, idOf(text));
}

QString OutgoingInvoiceItemDeliveryViewModel::transportHandlingQuantityText()
{
    return amountText(m_builder.totalTransportHandlingUnitQuantity());
}

void OutgoingInvoiceItemDeliveryViewModel::setTransportHandlingQuantityText(const QString &text)
{
    setDetail(&DetailBuilder::setTotalTransportHandlingUnitQuantity, std::optional(amountOf(text)));
}

QString OutgoingInvoiceItemDeliveryViewModel::goodsItemQuantityText()
{
    return amountText(m_builder.totalGoodsItemQuantity());
}

void OutgoingInvoiceItemDeliveryViewModel::setGoodsItemQuantityText(const QString &text)
{
    setDetail(&DetailBuilder::setTotalGoodsItemQuantity, std::optional(amountOf(text)));
}

// Describes the detail as loaded, not the values being typed: the builder and the saved summary
// are left out.
QString OutgoingInvoiceItemDeliveryViewModel::toString() const
{
    return storeTextForm({
        {"selectedInvoiceItemDeliveryDetail", recordTextForm(m_selected)},
        {"actAddressList", rangeText(m_addresses)},
        {"isUpdateMode", textFormOf(isUpdateMode())},
        {"selectedInvoiceItemDeliveryDetailString",
         textFormOf(selectedInvoiceItemDeliveryDetailString())},
    });
}

} // namespace brantel
