/*
 * Ties each stored preference to its value type and its default, so that callers read and save by
 * key instead of by loose strings. readPreference and savePreference use the key's type to choose,
 * at compile time, one of the string, integer, double or bool functions of Preferences.h, which
 * add the app-wide prefix and reach the store. An optional type is stored as the type inside it. A
 * per-company key has to become an ordinary one through of() before it can be read, saved or
 * removed.
 */
#pragma once

#include "platform/Preferences.h"

#include <QLatin1String>
#include <QString>

#include <optional>
#include <type_traits>

namespace brantel {

// A stored preference: its name in the store (before the app-wide prefix) and what a read
// gives when nothing is stored. A key of std::optional<T> has no default.
template<typename T> struct PreferenceKey
{
    QString name;
    T fallback;
};

// The name of a preference kept per company, stored as "<company id>_<suffix>"; `logical`
// is the name the settings store publishes it under.
struct CompanyPreferenceName
{
    const char *logical;
    const char *suffix;
};

template<typename T> struct CompanyPreferenceKey
{
    CompanyPreferenceName name;
    T fallback;

    // Joins prefix and suffix with an underscore and keeps the default:
    // isCancelledInvoicesHidden.of("42") gives the key "42_is_cancelled_invoices_hidden" with
    // false. The prefix is used as it comes, so the same company must be passed in the same form
    // each time.
    PreferenceKey<T> of(const QString &companyPrefix) const
    {
        return {companyPrefix + u'_' + QLatin1String(name.suffix), fallback};
    }
};

// Every preference of the app. The stored names are what existing installations hold:
// they never change.
namespace prefs {

inline const PreferenceKey<QString> selectedLocale {QStringLiteral("selected_locale"),
                                                    QStringLiteral("tr")};
// Having no default keeps "nothing chosen yet" apart from every real id, a stored 0 included.
inline const PreferenceKey<std::optional<qint64>> selectedThemeId {
    QStringLiteral("selected_theme_id"), std::nullopt};
inline const PreferenceKey<bool> onboardingDone {QStringLiteral("onboarding_done"), false};
inline const PreferenceKey<std::optional<QString>> userId {QStringLiteral("user_id"), std::nullopt};
inline const PreferenceKey<std::optional<QString>> userName {QStringLiteral("user_name"),
                                                             std::nullopt};
inline const PreferenceKey<std::optional<QString>> userMail {QStringLiteral("user_mail"),
                                                             std::nullopt};
inline const PreferenceKey<std::optional<QString>> selectedCompany {
    QStringLiteral("selected_company_key"), std::nullopt};

inline const CompanyPreferenceKey<bool> isCancelledInvoicesHidden {
    {"isCancelledInvoicesHiddenKey", "is_cancelled_invoices_hidden"}, false};
inline const CompanyPreferenceKey<bool> useCompanyNameOnInvoiceTitle {
    {"useCompanyNameOnInvoiceTitleKey", "use_company_name_on_invoice_title"}, false};
// Reads as true until false is stored; a stored text other than exactly "true" or "false" also
// reads as this default.
inline const CompanyPreferenceKey<bool> showInvoiceNumbersWithText {
    {"showInvoiceNumbersWithTextKey", "show_invoice_numbers_with_text"}, true};
// The stored suffix starts with "user_" while the logical name does not, so neither name can be
// derived from the other.
inline const CompanyPreferenceKey<bool> showCompanyBalance {
    {"showCompanyBalanceKey", "user_show_company_balance"}, true};
inline const CompanyPreferenceKey<bool> collapseInvoiceDetails {
    {"collapseInvoiceDetailsKey", "user_collapse_invoice_details"}, false};
inline const CompanyPreferenceKey<bool> collapseStockReceiptDetails {
    {"collapseStockReceiptDetailsKey", "user_collapse_stock_receipt_details"}, false};
inline const CompanyPreferenceKey<double> defaultVatPercent {
    {"defaultVatPercentKey", "default_vat_percent"}, 0.2};
inline const CompanyPreferenceKey<qint64> defaultCurrencyId {
    {"defaultCurrencyIdKey", "default_currency_id"}, 949};
inline const CompanyPreferenceKey<qint64> defaultInvoiceTypeValue {
    {"defaultInvoiceTypeValueKey", "default_invoice_type"}, 10};
// A save takes a plain qint64, not an optional: going back to no ratio is done with
// removePreference.
inline const CompanyPreferenceKey<std::optional<qint64>> defaultTevkifatRatio {
    {"defaultTevkifatRatioKey", "default_tevkifat_ratio"}, std::nullopt};
inline const CompanyPreferenceKey<std::optional<QString>> defaultIstisnaReason {
    {"defaultIstisnaReasonKey", "default_istisna_reason"}, std::nullopt};
inline const CompanyPreferenceKey<std::optional<QString>> defaultOzelMatrahReason {
    {"defaultOzelMatrahReasonKey", "default_ozel_matrah_reason"}, std::nullopt};

// Every per-company name of the table above.
inline const CompanyPreferenceName companyPreferenceNames[] = {
    isCancelledInvoicesHidden.name,  useCompanyNameOnInvoiceTitle.name,
    showInvoiceNumbersWithText.name, showCompanyBalance.name,
    collapseInvoiceDetails.name,     collapseStockReceiptDetails.name,
    defaultVatPercent.name,          defaultCurrencyId.name,
    defaultInvoiceTypeValue.name,    defaultTevkifatRatio.name,
    defaultIstisnaReason.name,       defaultOzelMatrahReason.name,
};

} // namespace prefs

namespace detail {

// Maps a key's type to the type really written: qint64 stays qint64, and the specialisation below
// turns std::optional<qint64> into qint64 too.
template<typename T> struct StoredValue
{
    using type = T;
};
template<typename T> struct StoredValue<std::optional<T>>
{
    using type = T;
};

// The unnamed pointer only selects the overload, since functions cannot differ by return type
// alone. It is passed as null and must not be dereferenced.
inline std::optional<QString> readStoredValue(const QString &name, const QString *)
{
    return readPreferenceString(name);
}
inline std::optional<qint64> readStoredValue(const QString &name, const qint64 *)
{
    return readPreferenceInt(name);
}
inline std::optional<double> readStoredValue(const QString &name, const double *)
{
    return readPreferenceDouble(name);
}
inline std::optional<bool> readStoredValue(const QString &name, const bool *)
{
    return readPreferenceBool(name);
}

// True means that the store reports no error after taking the value; the file itself is written
// later by a worker thread.
inline bool saveStoredValue(const QString &name, const QString &value)
{
    return savePreferenceString(name, value);
}
inline bool saveStoredValue(const QString &name, qint64 value)
{
    return savePreferenceInt(name, value);
}
inline bool saveStoredValue(const QString &name, double value)
{
    return savePreferenceDouble(name, value);
}
inline bool saveStoredValue(const QString &name, bool value)
{
    return savePreferenceBool(name, value);
}

} // namespace detail

// The key's type cannot be deduced through this alias, so in savePreference the key alone decides
// it and the value converts to match.
template<typename T> using StoredPreferenceValue = typename detail::StoredValue<T>::type;

// The stored value, or the key's default when none is stored or it has another type.
template<typename T> T readPreference(const PreferenceKey<T> &key)
{
    const auto stored
        = detail::readStoredValue(key.name, static_cast<const StoredPreferenceValue<T> *>(nullptr));
    // With a std::optional<qint64> key, a stored 7 comes back as an optional holding 7, and
    // nothing stored gives the fallback, nullopt.
    return stored ? T(*stored) : key.fallback;
}

template<typename T>
bool savePreference(const PreferenceKey<T> &key, const StoredPreferenceValue<T> &value)
{
    // The value already has the key's stored type here, so an int passed for a qint64 key reaches
    // the qint64 overload without ambiguity.
    return detail::saveStoredValue(key.name, value);
}

// Later reads give the key's default again, whatever it then is; saving the default instead would
// fix today's value in the store. The call inside goes to the QString overload of Preferences.h.
template<typename T> bool removePreference(const PreferenceKey<T> &key)
{
    return removePreference(key.name);
}

} // namespace brantel
