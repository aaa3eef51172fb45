/*
 * Checks how the app fills its service locator: which types it registers, in what order, whether
 * each is eager or lazy, and which of them exist once registration is done. Both tests build a
 * locator of their own, put a scope over it and run the app's real registration on it, so they
 * share no state but the constant expected list. The first walks the registrations against that
 * list by bare class name. The second takes its expectation from the locator itself, comparing the
 * eager registrations with the types made so far.
 */
#include "app/Dependencies.h"
#include "platform/ServiceLocator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using brantel::ServiceLocator;
using Kind = ServiceLocator::Kind;

namespace {

// The app's registration order: every store, view model and service, eager
// or lazy. Classes join the app over time; whatever is registered must keep
// this order and kind.
const std::vector<ServiceLocator::Registration> registrationOrder {
    {"AuthStore", Kind::Eager},
    {"AppStore", Kind::Lazy},
    {"MessageStore", Kind::Eager},
    {"AppVersionStore", Kind::Lazy},
    {"LanguageStore", Kind::Eager},
    {"ThemeStore", Kind::Eager},
    {"LoadingStore", Kind::Eager},
    {"ConnectivityStore", Kind::Eager},
    {"CompanyStore", Kind::Eager},
    {"UserStore", Kind::Eager},
    {"AppSettingsStore", Kind::Eager},
    {"InvoiceStore", Kind::Eager},
    {"ActStore", Kind::Eager},
    {"ActQueryStore", Kind::Eager},
    {"StockStore", Kind::Eager},
    {"BankStore", Kind::Eager},
    {"CashStore", Kind::Eager},
    {"DefinitionStore", Kind::Lazy},
    {"OnboardingStore", Kind::Lazy},
    {"SplashService", Kind::Lazy},
    {"RegisterViewModel", Kind::Lazy},
    {"HomeViewModel", Kind::Lazy},
    {"CompanyViewModel", Kind::Lazy},
    {"CompanyAddressViewModel", Kind::Lazy},
    {"CompanyDocTemplateViewModel", Kind::Lazy},
    {"CompanyUserViewModel", Kind::Lazy},
    {"ActViewModel", Kind::Lazy},
    {"ActAddressViewModel", Kind::Lazy},
    {"IncomeViewModel", Kind::Lazy},
    {"ExpenseViewModel", Kind::Lazy},
    {"ActContactViewModel", Kind::Lazy},
    {"ActTransactionsViewModel", Kind::Lazy},
    {"ActMergeViewModel", Kind::Lazy},
    {"StockViewModel", Kind::Lazy},
    {"StockPriceViewModel", Kind::Lazy},
    {"StockConversionViewModel", Kind::Lazy},
    {"StockBalanceViewModel", Kind::Lazy},
    {"CashViewModel", Kind::Lazy},
    {"CashAccountTransactionsViewModel", Kind::Lazy},
    {"QuickCashViewModel", Kind::Lazy},
    {"MarketplaceViewModel", Kind::Lazy},
    {"MarketplaceOrderViewModel", Kind::Lazy},
    {"MarketplaceOrderItemViewModel", Kind::Lazy},
    {"TrendyolConfService", Kind::Lazy},
    {"HepsiBuradaConfService", Kind::Lazy},
    {"TrendyolOrderService", Kind::Lazy},
    {"HepsiBuradaOrderService", Kind::Lazy},
    {"MarketplaceOrderFetchService", Kind::Lazy},
    {"QuickMarketplaceViewModel", Kind::Lazy},
    {"BankLists", Kind::Lazy},
    {"CashLists", Kind::Lazy},
    {"BankViewModel", Kind::Lazy},
    {"BankBranchViewModel", Kind::Lazy},
    {"BankAccountViewModel", Kind::Lazy},
    {"BankAccountTransactionsViewModel", Kind::Lazy},
    {"QuickBankViewModel", Kind::Lazy},
    {"QuickBankSheetsViewModel", Kind::Lazy},
    {"MeasureUnitViewModel", Kind::Lazy},
    {"SettingsViewModel", Kind::Lazy},
    {"InvoiceNoteViewModel", Kind::Lazy},
    {"OutgoingInvoiceViewModel", Kind::Lazy},
    {"OutgoingInvoiceLine", Kind::Lazy},
    {"OutgoingInvoiceItemTaxesViewModel", Kind::Lazy},
    {"OutgoingInvoiceItemViewModel", Kind::Lazy},
    {"OutgoingInvoiceItemPricingViewModel", Kind::Lazy},
    {"OutgoingInvoiceDespatchViewModel", Kind::Lazy},
    {"OutgoingInvoiceDeliveryViewModel", Kind::Lazy},
    {"OutgoingInvoiceReceiverViewModel", Kind::Lazy},
    {"OutgoingInvoiceReceiverFormViewModel", Kind::Lazy},
    {"IncomingInvoiceViewModel", Kind::Lazy},
    {"IncomingInvoiceItemViewModel", Kind::Lazy},
    {"IncomingInvoiceService", Kind::Lazy},
    {"PaymentViewModel", Kind::Lazy},
    {"GetMoneyViewModel", Kind::Lazy},
    {"QuickActViewModel", Kind::Lazy},
    {"QuickPaymentViewModel", Kind::Lazy},
    {"QuickStockViewModel", Kind::Lazy},
    {"QuickInvoiceNoteViewModel", Kind::Lazy},
    {"KvkkViewModel", Kind::Lazy},
    {"EInvoiceQuizViewModel", Kind::Lazy},
    {"TurnoverReceiptsViewModel", Kind::Lazy},
    {"QuickTaxExemptsViewModel", Kind::Lazy},
    {"QuickTevkifatViewModel", Kind::Lazy},
    {"ProfileViewModel", Kind::Lazy},
    {"DraftInvoicesViewModel", Kind::Lazy},
    {"NotificationsViewModel", Kind::Lazy},
    {"QuickResendMailViewModel", Kind::Lazy},
    {"OutgoingInvoiceFormService", Kind::Lazy},
    {"OutgoingInvoiceDocRefViewModel", Kind::Lazy},
    {"QuickOtherTaxesViewModel", Kind::Lazy},
    {"QuickInvoiceActionsViewModel", Kind::Lazy},
    {"QuickInvoiceQueryViewModel", Kind::Lazy},
    {"ExchangeCurrencyViewModel", Kind::Lazy},
    {"OutgoingInvoiceItemDeliveryViewModel", Kind::Lazy},
    {"InvoiceArchiveViewModel", Kind::Lazy},
    {"InvoiceArchiveFileViewModel", Kind::Lazy},
    {"WarehouseViewModel", Kind::Lazy},
    {"QuickStockPriceViewModel", Kind::Lazy},
    {"StockReceiptViewModel", Kind::Lazy},
    {"StockReceiptItemViewModel", Kind::Lazy},
    {"ExpenseMatchViewModel", Kind::Lazy},
    {"StockPriceDefinitionsViewModel", Kind::Lazy},
    {"StockPriceDefinitionsItemViewModel", Kind::Lazy},
    {"StockTransactionsViewModel", Kind::Lazy},
    {"OutgoingInvoiceSgkDocRefViewModel", Kind::Lazy},
    {"OutgoingDespatchDocViewModel", Kind::Lazy},
    {"OutgoingDespatchTransportViewModel", Kind::Lazy},
    {"OutgoingDespatchShipmentViewModel", Kind::Lazy},
    {"DespatchNoteViewModel", Kind::Lazy},
    {"QuickDespatchNoteViewModel", Kind::Lazy},
    {"OutgoingDespatchPartyViewModel", Kind::Lazy},
    {"OutgoingDespatchItemViewModel", Kind::Lazy},
    {"OutgoingDespatchViewModel", Kind::Lazy},
    {"IncomingDespatchDocViewModel", Kind::Lazy},
    {"IncomingDespatchTransportViewModel", Kind::Lazy},
    {"IncomingDespatchPartyViewModel", Kind::Lazy},
    {"IncomingDespatchItemViewModel", Kind::Lazy},
    {"IncomingDespatchViewModel", Kind::Lazy},
    {"DespatchStore", Kind::Lazy},
    {"DespatchListService", Kind::Lazy},
    {"IncomingDespatchMatchViewModel", Kind::Lazy},
    {"DespatchPagesViewModel", Kind::Lazy},
    {"OutgoingInvoiceChargeDocRefViewModel", Kind::Lazy},
    {"DivdAuthViewModel", Kind::Lazy},
    {"DivdAppViewModel", Kind::Lazy},
    {"DivdNoticeViewModel", Kind::Lazy},
    {"DivdOtherNoticeViewModel", Kind::Lazy},
    {"DivdInvoiceViewModel", Kind::Lazy},
    {"DivdInvoicePages", Kind::Lazy},
    {"InvoiceSchemaViewModel", Kind::Lazy},
    {"InvoiceSchemaInvoiceViewModel", Kind::Lazy},
};

// Drops everything up to the last "::", so a registered name can be compared with the bare class
// names of the list above. "brantel::AuthStore" has its "::" at index 7, and the text from index 9
// on is "AuthStore".
std::string unqualified(const std::string &name)
{
    // Searching from the end handles nested namespaces: in "a::b::C" the last "::" is at 4, which
    // leaves "C", where the first one would leave "b::C".
    const auto colon = name.rfind("::");
    // A name without "::" comes back whole; the check has to come first, because npos + 2 would
    // wrap round to 1 and cut off the first letter.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace

// The registrations have to be a subsequence of the expected list: entries that are not registered
// are passed over, but nothing may be registered that the list lacks, or that stands before an
// entry already matched.
TEST(RegisterDependencies, FollowsTheRegistrationOrderAndKinds)
{
    ServiceLocator locator;
    // Declared after the locator, so it is destroyed before it. It stands ahead of the
    // registration because eager types are made during that call, as the next test expects.
    brantel::ServiceLocatorScope scope(locator);
    brantel::registerDependencies(locator);

    // The first entry of the list that may still be matched; it only moves forward.
    auto next = registrationOrder.begin();
    for (const auto &registration : locator.registrations()) {
        const std::string name = unqualified(registration.typeName);
        // Starting from next rather than from the top is what checks the order. With AuthStore and
        // then MessageStore registered, the search skips AppStore and goes on; an AppStore
        // registered after that is no longer found.
        const auto found = std::find_if(next, registrationOrder.end(),
                                        [&](const auto &entry) { return entry.typeName == name; });
        // Has to end the test at once: the lines below read the found entry and step past it,
        // which the end iterator does not allow.
        ASSERT_NE(found, registrationOrder.end())
            << name << " is registered out of order or is not in the list";
        // Does not stop the loop, so one run reports every wrong kind up to the first name out of
        // place.
        EXPECT_EQ(registration.kind, found->kind) << name;
        // Stepping past the match means that a second registration of the same name fails too,
        // unless the list names it again further on.
        next = found + 1;
    }
}

// Nothing asks the locator for a type here, so whatever has been made was made by the registration
// itself.
TEST(RegisterDependencies, MakesOnlyTheEagerStoresInOrder)
{
    ServiceLocator locator;
    brantel::ServiceLocatorScope scope(locator);
    brantel::registerDependencies(locator);

    // Names are kept as the locator gives them, qualified or not, since both sides of the
    // comparison come from it.
    std::vector<std::string> eager;
    for (const auto &registration : locator.registrations()) {
        if (registration.kind == Kind::Eager)
            eager.push_back(registration.typeName);
    }
    // Vectors are equal only with the same names in the same order, so this fails if an eager type
    // is not made, if a lazy one is made along with them, or if one eager type is made ahead of
    // another registered before it.
    EXPECT_EQ(locator.madeTypeNames(), eager);
}
