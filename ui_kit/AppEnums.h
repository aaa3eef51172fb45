#pragma once

#include <QList>
#include <QMetaEnum>
#include <QObject>
#include <QString>

#include <optional>

// The app's own choices that pages, view models and kit elements pass around; none of them
// travels on the wire itself. The member order of the first eight is relied on (index
// switches, label tables, the order filters offer their values in).
namespace brantel::enums {
Q_NAMESPACE

enum class ActCreditBalanceType { debtor, creditor };
Q_ENUM_NS(ActCreditBalanceType)

enum class CurrencyType { CAD, JPY, GBP, USD, TRY, BGN, EUR };
Q_ENUM_NS(CurrencyType)

enum class DateRangeFilterType { today, thisWeek, thisMonth, lastMonth, thisYear, lastYear, other };
Q_ENUM_NS(DateRangeFilterType)

enum class ExpensePaymentStatuses { paid, unpaid, partiallyPaid };
Q_ENUM_NS(ExpensePaymentStatuses)

enum class IncomePaymentStatuses { paid, unpaid, partiallyPaid };
Q_ENUM_NS(IncomePaymentStatuses)

// The step buttons show `add` and `add/update` for the last two.
enum class StepAction { previous, next, add, addOrUpdate };
Q_ENUM_NS(StepAction)

enum class ExchangeCurrencyModelTypes { INVOICE, ACT, CASH, BANK };
Q_ENUM_NS(ExchangeCurrencyModelTypes)

enum class ExchangeOperation { INVOICE, PAYMENT, GETMONEY };
Q_ENUM_NS(ExchangeOperation)

enum class InvoiceArchiveExportModelType { excel, pdf, ubl };
Q_ENUM_NS(InvoiceArchiveExportModelType)

enum class ModuleType { definition, feature };
Q_ENUM_NS(ModuleType)

enum class FileTypes { pdf, png };
Q_ENUM_NS(FileTypes)

} // namespace brantel::enums

namespace brantel {

using enums::ActCreditBalanceType;
using enums::CurrencyType;
using enums::DateRangeFilterType;
using enums::ExchangeCurrencyModelTypes;
using enums::ExchangeOperation;
using enums::ExpensePaymentStatuses;
using enums::FileTypes;
using enums::IncomePaymentStatuses;
using enums::InvoiceArchiveExportModelType;
using enums::ModuleType;
using enums::StepAction;

// "CurrencyType.TRY": the type name, "." and the member name as declared.
template<typename Enum> QString textForm(Enum value)
{
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    return QString::fromLatin1(meta.enumName()) + u'.'
        + QString::fromLatin1(meta.valueToKey(static_cast<int>(value)));
}

// Every member in declaration order, as the filters list them.
template<typename Enum> QList<Enum> enumValues()
{
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    QList<Enum> values;
    values.reserve(meta.keyCount());
    for (int i = 0; i < meta.keyCount(); ++i)
        values.append(static_cast<Enum>(meta.value(i)));
    return values;
}

// The ISO 4217 numeric code that stands for the currency in requests and records.
int currencyId(CurrencyType currency);
// None when the id belongs to no member.
std::optional<CurrencyType> currencyFromId(int id);
// The currency of a stored id; TRY when the id matches no member.
CurrencyType currencyFromIdOrTry(std::optional<int> id);
// Translation key of the currency's display name.
QString currencyDisplayKey(CurrencyType currency);

// Translation keys of the filter labels, in member order.
QString labelKey(ActCreditBalanceType type);
QString labelKey(ExpensePaymentStatuses status);
QString labelKey(IncomePaymentStatuses status);

} // namespace brantel
