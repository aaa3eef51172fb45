/*
 * Loads a company's bank accounts, narrows them on the client to those with an IBAN and a matching
 * name, and hands the picked one to a stored callback. Opening, searching and refreshing all run
 * through the same load, which replaces the list as a whole and then signals it. The rows shown
 * and the pick share the order of that list, so a row's index is the only link between the sheet
 * and an account.
 */
#include "features/invoices/outgoing/QuickBankViewModel.h"

#include "api/records/finance/ApiResultListOfBankAccountDto.h"
#include "api/rest/BankAccountApi.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/outgoing/InvoiceHeaderStepModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceFormService.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/QmlSingletons.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

namespace brantel {

QuickBankViewModel::QuickBankViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                       const CompanyStore &companies, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
{
}

void QuickBankViewModel::setSearchText(const QString &text)
{
    // Without this check, a bound text field writing back the same text would be signalled again.
    // A change here loads nothing; search() does that.
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

QVariantList QuickBankViewModel::rows() const
{
    QVariantList rows;
    for (const auto &account : m_accounts)
        rows.append(
            QVariantMap {{"name", QString::fromStdString(account.generatedName().value_or(""))},
                         {"iban", QString::fromStdString(account.iban().value_or(""))}});
    return rows;
}

QCoro::Task<> QuickBankViewModel::loadBankAccounts(QString searchKey)
{
    // The view model may be destroyed while the request runs, so members are touched after the
    // wait only once this pointer is checked.
    QPointer<QuickBankViewModel> self(this);
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    const auto answer = co_await showOnFailure(
        m_messages,
        withLoading(m_api.group<BankAccountApi>().getBankAccounts(companyId, std::nullopt)));
    if (!self)
        co_return;
    const std::string key = searchKey.toStdString();
    std::vector<api::BankAccountDto> accounts;
    // The match is case-sensitive and done on bytes: "ank" finds "Bank A", "bank" does not. An
    // empty key matches every name, and an account without a name passes only then.
    for (const auto &account : vectorOf(answer.data ? answer.data->data() : std::nullopt))
        if (account.iban() && !account.iban()->empty()
            && account.generatedName().value_or("").find(key) != std::string::npos)
            accounts.push_back(account);
    m_accounts = std::move(accounts);
    emit bankAccountWithIbansChanged();
}

QCoro::Task<>
QuickBankViewModel::openQuickBankViewModel(std::function<void(api::BankAccountDto)> onPicked)
{
    QPointer<QuickBankViewModel> self(this);
    setSearchText(QString());
    co_await loadBankAccounts();
    if (!self)
        co_return;
    // Set only after the load, so a failed one leaves the earlier callback in place.
    m_onPicked = std::move(onPicked);
    m_modals.showSheet(invoicesQmlUrl(InvoicesQml::PayeeBankAccountSheet));
}

void QuickBankViewModel::forgetCompanyData()
{
    m_onPicked = {};
    m_accounts.clear();
    emit bankAccountWithIbansChanged();
}

void QuickBankViewModel::open()
{
    // The form service is looked up when an account is picked, not when the sheet opens.
    runAction(m_messages, openQuickBankViewModel([](api::BankAccountDto account) {
                  serviceLocator().get<OutgoingInvoiceFormService>().header()->takePayeeIban(
                      QString::fromStdString(account.iban().value_or("")));
              }));
}

void QuickBankViewModel::search(const QString &text)
{
    setSearchText(text);
    runAction(m_messages, loadBankAccounts(text));
}

void QuickBankViewModel::refresh()
{
    runAction(m_messages, loadBankAccounts());
}

void QuickBankViewModel::pick(int index)
{
    // Also covers a tap on a row that a reload has since removed, and a pick after
    // forgetCompanyData() emptied the callback.
    if (index < 0 || index >= int(m_accounts.size()) || !m_onPicked)
        return;
    m_onPicked(m_accounts[size_t(index)]);
}

void registerPayeeBankAccountPicker(FeatureRegistry &registry)
{
    registry.lazy<QuickBankViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<QuickBankViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>());
    });
    registry.qmlTypes([] {
        registerLocatorSingleton<QuickBankViewModel>("Brantel.Invoices", "PayeeBankAccounts");
    });
}

} // namespace brantel
