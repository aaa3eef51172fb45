/*
 * Holds the settings of the current company in memory and mirrors them in the preferences under
 * keys that start with the company id. load() builds those keys and fills the values, so it has to
 * run again for another company; until its first run changes stay in memory. The change and toggle
 * functions set a value first and then save what the store holds. The company name switch differs:
 * it is sent to the backend and takes effect after the answer.
 */
#include "features/company/AppSettingsStore.h"

#include "api/rest/CompanyApi.h"
#include "features/company/CompanyStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/WorkGeneration.h"
#include "platform/PreferenceKeys.h"
#include "shell/ActionRunner.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"

#include "api/records/result/ApiResult.h"

#include <QStringList>

#include <type_traits>

namespace brantel {

using api::InvoiceStatuses;

namespace {

// The order here is the order of the preferred statuses. A new status has to be added, or the
// binding in the constructor will leave it out.
constexpr InvoiceStatuses allInvoiceStatuses[] = {
    InvoiceStatuses::Draft,         InvoiceStatuses::Sent,
    InvoiceStatuses::Saved,         InvoiceStatuses::WaitingConfirmation,
    InvoiceStatuses::Accepted,      InvoiceStatuses::Rejected,
    InvoiceStatuses::WaitingImport, InvoiceStatuses::Imported,
    InvoiceStatuses::Discarded,     InvoiceStatuses::Cancelled,
};

// Lets save() tell at compile time whether a setting can be absent. The general case says no, and
// the specialization below says yes for std::optional.
template<typename T> struct IsOptional : std::false_type
{
};
template<typename T> struct IsOptional<std::optional<T>> : std::true_type
{
};

QString statusesTextForm(const std::vector<InvoiceStatuses> &statuses)
{
    QStringList names;
    for (const auto status : statuses) {
        const std::string_view name = api::enumMemberName(status);
        // A string_view need not end in a null character, so its length is passed along. An empty
        // list of statuses comes out as "[]".
        names.append(QStringLiteral("InvoiceStatuses.")
                     + QString::fromUtf8(name.data(), qsizetype(name.size())));
    }
    return u'[' + names.join(QStringLiteral(", ")) + u']';
}

} // namespace

AppSettingsStore::AppSettingsStore(const CompanyStore &companies, ApiClient &api,
                                   MessageStore &messages, QObject *parent)
    : QObject(parent)
    , m_companies(companies)
    , m_api(api)
    , m_messages(messages)
{
    // A binding, not a one-time value: reading the hidden flag inside makes the property depend on
    // it, so the list follows each change by itself. With the flag set it holds nine statuses,
    // without Cancelled, otherwise all ten.
    m_preferredInvoiceStatuses.setBinding([this] {
        const bool hidden = m_isCancelledInvoicesHidden.value();
        std::vector<InvoiceStatuses> statuses;
        for (const auto status : allInvoiceStatuses) {
            if (!(hidden && status == InvoiceStatuses::Cancelled))
                statuses.push_back(status);
        }
        return statuses;
    });
}

template<typename T>
void AppSettingsStore::save(const CompanyPreferenceKey<T> &key, const T &value,
                            const QString &storedKey)
{
    // Before the first load there is no company key to save under.
    if (storedKey.isEmpty())
        return;
    // Pairs the full key of the company with the fallback of the general one, as the given key
    // knows only the setting and not the company.
    const PreferenceKey<T> stored {storedKey, key.fallback};
    // Has to be decided at compile time: for a plain bool or double the branch with *value would
    // not compile.
    if constexpr (IsOptional<T>::value) {
        // Absent is stored as nothing, so the next load reads it as absent.
        if (value)
            savePreference(stored, *value);
        else
            removePreference(stored);
    } else {
        savePreference(stored, value);
    }
}

void AppSettingsStore::changeIsCancelledInvoicesHidden(bool hidden)
{
    // Set first, then save what the property returns, so that memory and preferences agree. The
    // other change functions keep this order.
    setIsCancelledInvoicesHidden(hidden);
    save(prefs::isCancelledInvoicesHidden, isCancelledInvoicesHidden());
}

void AppSettingsStore::changeDefaultVatPercent(double percent)
{
    setDefaultVatPercent(percent);
    save(prefs::defaultVatPercent, defaultVatPercent());
}

void AppSettingsStore::changeDefaultInvoiceTypeValue(qint64 value)
{
    setDefaultInvoiceTypeValue(value);
    save(prefs::defaultInvoiceTypeValue, defaultInvoiceTypeValue());
}

void AppSettingsStore::changeDefaultTevkifatRatioId(std::optional<qint64> id)
{
    // Passing no id clears the default, and save() then removes the stored entry.
    setDefaultTevkifatRatioId(id);
    save(prefs::defaultTevkifatRatio, defaultTevkifatRatioId());
}

void AppSettingsStore::changeDefaultIstisnaReasonCode(std::optional<QString> code)
{
    setDefaultIstisnaReasonCode(std::move(code));
    save(prefs::defaultIstisnaReason, defaultIstisnaReasonCode());
}

void AppSettingsStore::changeDefaultOzelMatrahReasonCode(std::optional<QString> code)
{
    setDefaultOzelMatrahReasonCode(std::move(code));
    save(prefs::defaultOzelMatrahReason, defaultOzelMatrahReasonCode());
}

void AppSettingsStore::toggleShowCompanyBalance()
{
    setShowCompanyBalance(!showCompanyBalance());
    save(prefs::showCompanyBalance, showCompanyBalance());
}

void AppSettingsStore::toggleCollapseInvoiceDetails()
{
    setCollapseInvoiceDetails(!collapseInvoiceDetails());
    save(prefs::collapseInvoiceDetails, collapseInvoiceDetails());
}

QCoro::Task<> AppSettingsStore::load()
{
    // Without a current company the id part of every key is "null".
    const auto companyId = m_companies.currentCompanyId();
    // The id and the suffix are joined by an underscore: company "7" gets keys of the form
    // "7_suffix".
    const QString prefix = companyId ? QString::fromStdString(*companyId) : QStringLiteral("null");
    // The keys change before the values, so code that runs on a setter's signal below already
    // finds the keys of the new company. The old ones are dropped so that none can be saved under
    // by mistake.
    m_preferenceKeys.clear();
    for (const auto &name : prefs::companyPreferenceNames)
        m_preferenceKeys.insert(QString::fromLatin1(name.logical),
                                prefix + u'_' + QString::fromLatin1(name.suffix));
    const auto read = [&prefix](const auto &key) { return readPreference(key.of(prefix)); };

    // These setters touch memory only; loading writes nothing back. There is no co_await in this
    // function, so the reads run through in one go and no other work on this thread comes between
    // them.
    setShowCompanyBalance(read(prefs::showCompanyBalance));
    setUseCompanyNameOnInvoiceTitle(read(prefs::useCompanyNameOnInvoiceTitle));
    setCollapseInvoiceDetails(read(prefs::collapseInvoiceDetails));
    setCollapseStockReceiptDetails(read(prefs::collapseStockReceiptDetails));
    setIsCancelledInvoicesHidden(read(prefs::isCancelledInvoicesHidden));
    setShowInvoiceNumbersWithText(read(prefs::showInvoiceNumbersWithText));
    setDefaultVatPercent(read(prefs::defaultVatPercent));
    setDefaultCurrencyId(read(prefs::defaultCurrencyId));
    setDefaultInvoiceTypeValue(read(prefs::defaultInvoiceTypeValue));
    // Absent when nothing is stored, so nothing of the previous company survives.
    setDefaultTevkifatRatioId(read(prefs::defaultTevkifatRatio));
    setDefaultIstisnaReasonCode(read(prefs::defaultIstisnaReason));
    setDefaultOzelMatrahReasonCode(read(prefs::defaultOzelMatrahReason));
    co_return;
}

QCoro::Task<> AppSettingsStore::setUseCompanyNameOnInvoice()
{
    // One request at a time: a second tap while the first runs sends nothing.
    const auto send = [this] { return sendUseCompanyNameOnInvoice(); };
    // The task is kept in m_companyNameSwitch, and the function that starts it is handed over
    // instead of a started task, so that a request goes out only if none is running.
    co_await awaitOnce(m_companyNameSwitch, send);
}

QCoro::Task<> AppSettingsStore::sendUseCompanyNameOnInvoice()
{
    // The id is kept as a copy because it is needed again after the wait, to see whether the same
    // company is still current.
    const auto companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    // The target is fixed before sending. Flipping the flag after the answer could go wrong if a
    // load changed it in between.
    const bool use = !useCompanyNameOnInvoiceTitle();
    // The key of the company asked about, should another become current meanwhile.
    const QString storedKey
        = m_preferenceKeys.value(QLatin1String(prefs::useCompanyNameOnInvoiceTitle.name.logical));
    // Kept for the company it was sent for, should another become current meanwhile.
    auto sent = [&] {
        // Lives just while the request is being created and is gone before the wait below, so it
        // does not touch work started by others meanwhile.
        const UnboundWork forItsCompany;
        return accepted(
            withLoading(m_api.group<CompanyApi>().setUseCompanyNameOnInvoice(*companyId, use)));
    }();
    // If this throws, the lines below are not reached, and both the property and the stored
    // preference keep their old value.
    co_await std::move(sent);
    // The value sent, should another company have become current meanwhile.
    if (m_companies.currentCompanyId() == companyId)
        setUseCompanyNameOnInvoiceTitle(use);
    // Saved even if the company has changed, since the answer holds for the one asked about. Its
    // own key is passed, because m_preferenceKeys may by now belong to another company.
    save(prefs::useCompanyNameOnInvoiceTitle, use, storedKey);
}

void AppSettingsStore::toggleUseCompanyNameOnInvoice()
{
    // For callers that do not wait: runAction() takes over the task and gets the message store for
    // its failures.
    runAction(m_messages, setUseCompanyNameOnInvoice());
}

QString AppSettingsStore::toString() const
{
    const auto optionalNumber = [](const std::optional<qint64> &value) {
        // An absent id prints as "null", which keeps it apart from an id of 0.
        return value ? QString::number(*value) : QStringLiteral("null");
    };
    // The percentage goes through QString::number() with its default format, so 18.0 reads "18"
    // and 8.5 reads "8.5".
    return storeTextForm({
        {"isCancelledInvoicesHidden", textFormOf(isCancelledInvoicesHidden())},
        {"useCompanyNameOnInvoiceTitle", textFormOf(useCompanyNameOnInvoiceTitle())},
        {"showInvoiceNumbersWithText", textFormOf(showInvoiceNumbersWithText())},
        {"showCompanyBalance", textFormOf(showCompanyBalance())},
        {"collapseInvoiceDetails", textFormOf(collapseInvoiceDetails())},
        {"collapseStockReceiptDetails", textFormOf(collapseStockReceiptDetails())},
        {"defaultVatPercent", QString::number(defaultVatPercent())},
        {"defaultCurrencyId", QString::number(defaultCurrencyId())},
        {"defaultInvoiceTypeValue", QString::number(defaultInvoiceTypeValue())},
        {"defaultTevkifatRatioId", optionalNumber(defaultTevkifatRatioId())},
        {"defaultIstisnaReasonCode", textFormOf(defaultIstisnaReasonCode())},
        {"defaultOzelMatrahReasonCode", textFormOf(defaultOzelMatrahReasonCode())},
        {"preferredInvoiceStatuses", statusesTextForm(preferredInvoiceStatuses())},
    });
}

} // namespace brantel
