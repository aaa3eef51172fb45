/*
 * Carries the outgoing invoice form from its header step to the success page. Leaving the header
 * saves the draft first and only then rewrites its stored lines for a changed type. Finishing
 * takes the stored lines, reading them again when the held ones are out of date, runs the checks
 * that belong to the invoice type and opens the success page if they pass. The state lives in the
 * view models and stores handed in as Services, so the steps share it without knowing each other.
 * Requests are coroutines: the form can be gone when one resumes, which is why a QPointer to it is
 * tested after an await.
 */
#include "features/invoices/outgoing/OutgoingInvoiceFormService.h"

#include "api/records/framework/IdModel.h"
#include "api/records/invoice/InvoiceChargeDocRefCreateDto.h"
#include "api/records/invoice/InvoiceItemDeliveryDetailCreateDto.h"
#include "api/records/invoice/InvoiceItemUpdateDto.h"
#include "api/records/invoice/InvoiceSgkDocRefCreateDto.h"
#include "api/records/invoice/InvoiceSgkDocRefDto.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/records/stock/ApiResultOfStockDto.h"
#include "api/records/stock/StockDto.h"
#include "api/rest/OutgoingInvoiceApi.h"
#include "api/rest/StockQueryApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/StepLeave.h"
#include "features/invoices/lines/OutgoingInvoiceItemRecords.h"
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/outgoing/InvoiceHeaderStepModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceChargeDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDespatchViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverFormViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceSgkDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "features/invoices/outgoing/QuickBankViewModel.h"
#include "features/stock/WarehouseViewModel.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/forms/FormHelper.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <exception>
#include <vector>

namespace brantel {

namespace {

// Text that is set but empty counts as not filled in, the same as text that is not set.
bool present(const std::optional<std::string> &text)
{
    return text && !text->empty();
}

} // namespace

OutgoingInvoiceFormService::OutgoingInvoiceFormService(Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
}

// Destroying the held header step needs the full definition of InvoiceHeaderStepModel, which is
// included here.
OutgoingInvoiceFormService::~OutgoingInvoiceFormService() = default;

// Takes ownership of the header step. The connections use this service as their context object, so
// they end with either side and no lambda runs on a destroyed service.
void OutgoingInvoiceFormService::setHeader(std::unique_ptr<InvoiceHeaderStepModel> header)
{
    m_header = std::move(header);
    // What a header pick asks of the other steps; the steps do not reach each other.
    connect(m_header.get(), &InvoiceHeaderStepModel::issueDatePicked, this, [this] {
        runAction(m_services.messages, m_services.receiver.checkReceiverRegistrationDate(false));
    });
    connect(m_header.get(), &InvoiceHeaderStepModel::typeChanging, this, [this] {
        // Cleared before the item form is set up again, so that what initItemForm puts in is not
        // wiped.
        m_services.items.productAndServicesFormModel()->clearFields();
        m_services.items.initItemForm();
    });
}

void OutgoingInvoiceFormService::info(const char *key) const
{
    m_services.messages.showInfo(KitLocale::translate(QString::fromLatin1(key)));
}

// Every line must carry exactly one of the defined rates. With rates 1, 10 and 20, a line at 18
// fails and so does a line with no VAT at all. The first such line shows the message and ends the
// check; an empty list of lines passes.
bool OutgoingInvoiceFormService::validateVatPercentsInRange(
    const api::List<api::InvoiceItemDto> &items) const
{
    const auto &rates = m_services.definitions.vatPercents();
    for (const auto &item : items) {
        bool known = false;
        // The line's VAT is tested for being set before it is compared, because two empty
        // optionals compare equal and a line without a rate could otherwise match a definition
        // without one.
        for (const auto &rate : rates)
            if (item.vatPercent() && rate.rate() == item.vatPercent()) {
                known = true;
                break;
            }
        if (!known) {
            info("vat_percent_should_be_in_range");
            return false;
        }
    }
    return true;
}

// One line with VAT above or below zero is enough: lines at 0, 0 and 20 pass, lines all at 0 do
// not. An empty list passes the range check but fails here. The range check goes first and shows
// its own message, so only one message appears.
bool OutgoingInvoiceFormService::validateSatisVat(const api::List<api::InvoiceItemDto> &items) const
{
    if (!validateVatPercentsInRange(items))
        return false;
    for (const auto &item : items)
        if (item.vatPercent().value_or(0) != 0)
            return true;
    info("vat_percent_is_required_for_satis");
    return false;
}

// At least one line needs an exemption code, not all of them, and the rates of all lines must be
// defined ones.
bool OutgoingInvoiceFormService::validateOzelMatrahItems(
    const api::List<api::InvoiceItemDto> &items) const
{
    if (!validateVatPercentsInRange(items))
        return false;
    for (const auto &item : items)
        if (present(item.vatExemptCode()))
            return true;
    info("vat_exempt_code_is_required_for_ozel_matrah");
    return false;
}

bool OutgoingInvoiceFormService::validateTevkifatItems(
    const api::List<api::InvoiceItemDto> &items) const
{
    if (!validateVatPercentsInRange(items))
        return false;
    // The code and the ratio must sit on the same line: a code on one line and a ratio on another
    // do not pass.
    for (const auto &item : items)
        if (present(item.tevkifatCode()) && item.tevkifatRatio())
            return true;
    info("tevkifat_code_and_ratio_are_required");
    return false;
}

// Rates are not compared with the definitions here, unlike in the three checks above. On a change
// to this type updateItemsForInvoiceType brings the lines to 0 VAT, so what is left to ask for is
// an exemption code on at least one line.
bool OutgoingInvoiceFormService::validateIhracKayitliItems(
    const api::List<api::InvoiceItemDto> &items) const
{
    for (const auto &item : items)
        if (present(item.vatExemptCode()))
            return true;
    info("vat_exempt_code_is_required_for_ihrac_kayitli");
    return false;
}

// The type comes from the caller, the fields from the reference form's builder. What must be
// filled in depends on the type, and a missing type fails before any field is looked at.
bool OutgoingInvoiceFormService::validateSgkDocRef(std::optional<api::SgkDocRefTypes> sgkType) const
{
    using T = api::SgkDocRefTypes;
    if (!sgkType) {
        info("sgk_doc_ref_type_is_required");
        return false;
    }
    api::InvoiceSgkDocRefCreateDtoBuilder &ref = m_services.sgk.sgkDocRefBuilder();
    // Shows the message only on failure and hands the result back, so the short-circuiting chains
    // below stop at the first missing field and show one message. A Hospital reference with a
    // number and an issue date but no payer name shows the payer name message and never tests the
    // payer code.
    const auto check = [this](bool ok, const char *key) {
        if (!ok)
            info(key);
        return ok;
    };
    switch (*sgkType) {
    case T::Pharmacy:
    case T::Hospital:
    case T::Optic:
    case T::Medical:
        if (!check(present(ref.docNo()), "sgk_doc_ref_no_is_required")
            || !check(ref.issueDate().has_value(), "sgk_doc_ref_issue_date_is_required")
            || !check(present(ref.taxPayerName()), "sgk_doc_ref_tax_payer_name_is_required")
            || !check(present(ref.taxPayerCode()), "sgk_doc_ref_tax_payer_code_is_required"))
            return false;
        // Pharmacy needs both ends of the period on top of the four fields above; the other three
        // types are done here.
        if (*sgkType == T::Pharmacy)
            return check(ref.periodStart().has_value(), "sgk_doc_ref_period_start_is_required")
                && check(ref.periodEnd().has_value(), "sgk_doc_ref_period_end_is_required");
        return true;
    case T::Subscription:
    case T::GoodsAndServices:
        return check(present(ref.docNo()), "sgk_doc_ref_no_is_required");
    case T::Other:
        return true;
    }
    // Reached only by a value outside the cases above, which passes unchecked.
    return true;
}

bool OutgoingInvoiceFormService::validateChargeDocRef() const
{
    api::InvoiceChargeDocRefCreateDtoBuilder &ref = m_services.charge.chargeDocRefBuilder();
    // All conditions are worked out while the table is built; the order of its rows decides which
    // message is shown when several fields are missing.
    const struct
    {
        bool ok;
        const char *key;
    } checks[] = {
        {ref.startDate().has_value(), "charge_doc_ref_start_date_is_required"},
        {ref.endDate().has_value(), "charge_doc_ref_end_date_is_required"},
        {present(ref.numberPlate()), "charge_doc_ref_number_plate_is_required"},
        {present(ref.chargeUnitNumber()), "charge_doc_ref_charge_unit_number_is_required"},
        {present(ref.vehicleIdentificationNumber()),
         "charge_doc_ref_vehicle_identification_number_is_required"},
    };
    for (const auto &check : checks)
        if (!check.ok) {
            info(check.key);
            return false;
        }
    return true;
}

// Ends quietly when a check fails, because the check has already shown its message. An invoice
// without a type runs no check and goes on to the success page. The arguments are taken by value
// so that they stay in the coroutine's frame.
QCoro::Task<>
OutgoingInvoiceFormService::finishOutgoingInvoice(api::List<api::InvoiceItemDto> items,
                                                  std::optional<api::InvoiceTypes> type,
                                                  std::optional<api::SgkDocRefTypes> sgkType)
{
    using T = api::InvoiceTypes;
    bool passed = true;
    if (type) {
        switch (*type) {
        case T::Tevkifat:
            passed = validateTevkifatItems(items);
            break;
        case T::OzelMatrah:
            passed = validateOzelMatrahItems(items);
            break;
        case T::IhracatKayitli:
            passed = validateIhracKayitliItems(items);
            break;
        case T::Satis:
            passed = validateSatisVat(items);
            break;
        case T::Sgk:
            passed = validateSgkDocRef(sgkType);
            break;
        case T::Charge:
        case T::InstantCharge:
            passed = validateChargeDocRef();
            break;
        // Types without a rule of their own, such as Istisna, pass.
        default:
            break;
        }
    }
    if (!passed)
        co_return;
    const QString success = QStringLiteral("/invoice-success");
    // An invoice opened for a change was saved; a new one, even with its draft stored, created.
    const bool edited
        = m_services.outgoing.updateInvoice().has_value() && !m_services.outgoing.isRepeatMode();
    // The route is compared first so that finishing again does not stack a second success page on
    // the one already open.
    if (m_services.navigator.currentRoute() != success)
        m_services.navigator.pushNamed(success, QVariantMap {{QStringLiteral("edited"), edited}});
}

// Builds the changed line for a type that is not exempt, or returns nothing when the line needs no
// write. It sends nothing itself: updateItemsForInvoiceType passes the result to putLine. The
// target type makes no difference, so a change to Tevkifat also drops an old code and ratio, and
// validateTevkifatItems asks for them at the finish.
QCoro::Task<std::optional<api::InvoiceItemCreateDtoBuilder>>
OutgoingInvoiceFormService::itemUpdateForInvoiceType(api::InvoiceItemDto item,
                                                     api::InvoiceTypes /*type*/)
{
    // A line with neither code has nothing to drop and keeps its VAT. refusedLine foresees this
    // rewrite with the same test, so the two conditions must change together.
    if (!present(item.vatExemptCode()) && !present(item.tevkifatCode()))
        co_return std::nullopt;
    api::InvoiceItemCreateDtoBuilder update = toInvoiceItemCreateBuilder(item);
    // The line needs a rate again once its exemption goes: the default from the settings when it
    // has no stock, else the stock's own. A line exempt at 0 whose stock has 20 is written at 20.
    if (!item.stockId()) {
        update.setVatPercent(m_services.settings.defaultVatPercent());
    } else {
        const auto answer = co_await withLoading(
            m_services.api.group<StockQueryApi>().getStockById(*item.stockId()));
        const auto stock = answer.data ? answer.data->data() : std::nullopt;
        // An answer without a stock leaves the line's VAT as it was; a lookup that throws ends
        // this coroutine and is caught by the caller's loop.
        if (stock)
            update.setVatPercent(stock->vatPercent());
    }
    update.setVatExemptCode(std::nullopt)
        .setInvoiceItemDeliveryDetail(std::nullopt)
        .setGtip(std::nullopt)
        .setTevkifatCode(std::nullopt)
        .setTevkifatRatio(std::nullopt);
    co_return update;
}

// Writes the lines that the new type changes. PUTs are started one by one in the loop and run side
// by side, while the stock lookups are awaited in turn. The caller has checked the lines against
// the export rule before this runs.
QCoro::Task<>
OutgoingInvoiceFormService::updateItemsForInvoiceType(api::List<api::InvoiceItemDto> items,
                                                      api::InvoiceTypes type)
{
    QPointer<OutgoingInvoiceFormService> self(this);
    const bool exempt
        = type == api::InvoiceTypes::Istisna || type == api::InvoiceTypes::IhracatKayitli;
    std::vector<QCoro::Task<>> puts;
    // Kept for later because C++ does not allow co_await inside a catch block, and the started
    // PUTs must still be awaited.
    std::exception_ptr lookupFailure;
    for (const auto &item : items) {
        std::optional<api::InvoiceItemCreateDtoBuilder> update;
        if (exempt) {
            // A line at 20 goes to 0 and loses its withholding code and ratio; a line already at
            // 0, or without VAT, is not written.
            if (item.vatPercent().value_or(0) != 0) {
                update = toInvoiceItemCreateBuilder(item);
                update->setVatPercent(0.0)
                    .setTevkifatCode(std::nullopt)
                    .setTevkifatRatio(std::nullopt);
            }
        } else {
            // A failed stock lookup ends the rewrite before the later lines are started; the
            // lines already started still run to their end.
            try {
                update = co_await showOnFailure(m_services.messages,
                                                withLoading(itemUpdateForInvoiceType(item, type)));
            } catch (...) {
                lookupFailure = std::current_exception();
                break;
            }
            if (!self)
                co_return;
        }
        // Skips lines that need no change, and lines without an id, which the update could not
        // name.
        if (!update || !item.id())
            continue;
        puts.push_back(putLine(*update, item.id()));
    }
    // The PUTs under way are awaited before the lookup's failure is passed on, so that the caller
    // does not go on while lines are still being written.
    if (lookupFailure) {
        try {
            co_await awaitAll(std::move(puts));
        } catch (const ShownFailure &shown) {
            // Shown; the lookup's failure is the one passed on.
            if (shown.failure() && !isShownRequestFailure(shown))
                throw;
        }
        std::rethrow_exception(lookupFailure);
    }
    if (puts.empty())
        co_return;
    co_await awaitAll(std::move(puts));
    // The list is reloaded once, after the last line is stored; with no line changed, or when
    // awaitAll throws, this is not reached.
    if (self && m_services.invoices.listHooks().getOutgoingInvoices)
        runAction(m_services.messages, m_services.invoices.listHooks().getOutgoingInvoices());
}

// Saves the header and brings the lines in step with it, then answers `done` with whether the form
// may move on.
void OutgoingInvoiceFormService::leaveHeaderStep(const QJSValue &done, QObject *form)
{
    // The lambda captures nothing and gets the service and the form as parameters: parameters are
    // copied into the coroutine's frame, whereas captures stay in the closure, which may be gone
    // when the coroutine resumes.
    auto leave
        = [](QPointer<OutgoingInvoiceFormService> self, const QObject *form) -> QCoro::Task<bool> {
        // Each await on its own statement: an await inside a && runs whatever the left side
        // gave, and a header that was not saved must rewrite no line.
        const bool left = co_await self->saveDraftAfterHeaderStep(form);
        if (!left || !self)
            co_return false;
        // False here only leaves out the message about changed lines; the step is left all the
        // same.
        const bool rewritten = co_await self->syncItemsAfterTypeChange();
        if (rewritten && self)
            self->info("invoice_type_changed_desc");
        co_return bool(self);
    };
    // The first tap's save decides where the form goes; a second one while it runs stays.
    if (!runOnce(m_headerLeaving, m_services.messages,
                 [this, leave, done, form] { return answerStepLeave(leave(this, form), done); })) {
        // The refused tap is answered with false at once, so that its caller is not left waiting
        // for the first tap's save.
        QJSValue answer = done;
        if (answer.isCallable())
            answer.call({QJSValue(false)});
    }
}

void OutgoingInvoiceFormService::openItemSheetWhenEmpty()
{
    // Lines that could not be read are not known to be none.
    if (m_services.items.invoiceItemList().empty() && !m_services.items.linesUnread())
        m_services.items.openOutgoingInvoiceItemSheet();
}

// The service keeps ownership; the result is null until setHeader has run.
QObject *OutgoingInvoiceFormService::headerObject() const
{
    return m_header.get();
}

FormHelper *OutgoingInvoiceFormService::itemsForm()
{
    return m_services.items.productAndServicesFormModel();
}

void OutgoingInvoiceFormService::finishForm()
{
    // One tap finishes once while the lines are read again.
    runOnce(m_finishing, m_services.messages, [this] { return finishOnStoredLines(); });
}

QCoro::Task<> OutgoingInvoiceFormService::finishOnStoredLines()
{
    // Both are set up before the first await: they record the form and the page the finish was
    // tapped on.
    QPointer<OutgoingInvoiceFormService> self(this);
    // The success page follows the form it was finished on, not a page opened since.
    const ActionPage page(m_services.navigator);
    OutgoingInvoiceItemViewModel &items = m_services.items;
    // Copied, so that both reads below are for the same draft even if the store moves to another
    // one meanwhile.
    const auto draftId = m_services.invoices.outgoingInvoiceDraftId();
    api::List<api::InvoiceItemDto> lines = items.invoiceItemList();
    // Lines held from before a failed read or a line's write are not the draft's: its lines and
    // then the draft are read again, and a failed read is told as itself and finishes nothing.
    if (draftId && !items.holdsStoredLinesOf(draftId)) {
        co_await withLoading(items.reloadDraftItemsAndTotals(draftId));
        if (!self)
            co_return;
        lines = co_await items.storedLinesOf(draftId);
        // The page is tested only on this path: when the held lines are current, nothing was
        // awaited and the user had no time to leave.
        if (!self || !page.isOnTop())
            co_return;
    }
    std::optional<api::SgkDocRefTypes> sgkType;
    // A selected reference wins even when its own type is unset; the draft's reference is asked
    // only when none is selected.
    if (const auto &selected = m_services.sgk.selectedDocRef())
        sgkType = selected->type();
    else
        sgkType = m_services.outgoing.outgoingInvoiceDraftBuilder().sgkDocRef().type();
    co_await finishOutgoingInvoice(std::move(lines), m_services.invoices.selectedInvoiceType(),
                                   sgkType);
}

// Registers the form's service, its QML names and its two pages. The locator is asked for the
// other services inside the factory, so those lookups wait until the factory runs.
void registerOutgoingInvoiceForm(FeatureRegistry &registry)
{
    registry.lazy<OutgoingInvoiceFormService>([] {
        ServiceLocator &locator = serviceLocator();
        // The services are matched by position, so their order must follow the fields of Services.
        auto service
            = std::make_unique<OutgoingInvoiceFormService>(OutgoingInvoiceFormService::Services {
                locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<Navigator>(),
                locator.get<DefinitionStore>(), locator.get<AppSettingsStore>(),
                locator.get<InvoiceStore>(), locator.get<OutgoingInvoiceViewModel>(),
                locator.get<OutgoingInvoiceReceiverViewModel>(),
                locator.get<OutgoingInvoiceItemViewModel>(),
                locator.get<OutgoingInvoiceDocRefViewModel>(),
                locator.get<OutgoingInvoiceSgkDocRefViewModel>(),
                locator.get<OutgoingInvoiceChargeDocRefViewModel>(),
                locator.get<OutgoingInvoiceDespatchViewModel>()});
        // Set before the service is handed out, so that headerObject has a header from its first
        // use.
        service->setHeader(
            std::make_unique<InvoiceHeaderStepModel>(InvoiceHeaderStepModel::Services {
                locator.get<MessageStore>(), locator.get<DefinitionStore>(),
                locator.get<CompanyStore>(), locator.get<InvoiceStore>(),
                locator.get<WarehouseViewModel>(), locator.get<OutgoingInvoiceViewModel>(),
                locator.get<OutgoingInvoiceSgkDocRefViewModel>()}));
        return service;
    });

    registerPayeeBankAccountPicker(registry);

    registry.qmlTypes([] {
        // QML files reach these objects by this module and these names, so a change here must be
        // made there too.
        const char *uri = "Brantel.Invoices";
        registerLocatorSingleton<OutgoingInvoiceFormService>(uri, "OutgoingInvoiceForm");
        registerLocatorSingleton<OutgoingInvoiceReceiverFormViewModel>(uri, "QuickReceiver");
    });
    registry.route(QStringLiteral("/outgoing-invoice-form"),
                   invoicesQmlUrl(InvoicesQml::OutgoingInvoiceFormPage));
    registry.route(QStringLiteral("/outgoing-receiver-form"),
                   invoicesQmlUrl(InvoicesQml::OutgoingReceiverFormPage));
}

} // namespace brantel
