/*
 * Turns a formatter name into a new formatter by comparing it with the known names in turn. Every
 * call makes an object of its own, which the caller owns. That matters for the number plate
 * formatter, which remembers its letter count between edits and would mix up two fields that
 * shared it.
 */
#include "ui_kit/input/InputFormatterCatalog.h"

#include "ui_kit/input/BlankStrippingInputFormatter.h"
#include "ui_kit/input/DigitsOnlyInputFormatter.h"
#include "ui_kit/input/IbanInputFormatter.h"
#include "ui_kit/input/NumberPlateInputFormatter.h"
#include "ui_kit/input/PhoneInputFormatter.h"
#include "ui_kit/input/ThousandsDecimalFormatter.h"
#include "ui_kit/input/TurkishToAsciiInputFormatter.h"
#include "ui_kit/input/UpperCaseInputFormatter.h"
#include "ui_kit/input/VknTcknInputFormatter.h"

namespace brantel {

std::unique_ptr<TextInputFormatter> makeInputFormatter(const QString &name)
{
    if (name == u"money")
        return std::make_unique<ThousandsDecimalFormatter>(ThousandsDecimalFormatter::money());
    // Differs from "money" only in allowing four decimals instead of five.
    if (name == u"amount")
        return std::make_unique<ThousandsDecimalFormatter>(ThousandsDecimalFormatter::amount());
    if (name == u"quantity")
        return std::make_unique<ThousandsDecimalFormatter>(
            ThousandsDecimalFormatter::quantity(true));
    // The same formatter as "quantity", except that a minus sign is dropped.
    if (name == u"unsignedQuantity")
        return std::make_unique<ThousandsDecimalFormatter>(
            ThousandsDecimalFormatter::quantity(false));
    // Both percent formatters cap the value at 100; this one takes no decimals, the next takes
    // two.
    if (name == u"wholePercent")
        return std::make_unique<ThousandsDecimalFormatter>(
            ThousandsDecimalFormatter::wholePercent());
    if (name == u"decimalPercent")
        return std::make_unique<ThousandsDecimalFormatter>(
            ThousandsDecimalFormatter::decimalPercent());
    if (name == u"phone")
        return std::make_unique<PhoneInputFormatter>();
    if (name == u"iban")
        return std::make_unique<IbanInputFormatter>();
    if (name == u"vknTckn")
        return std::make_unique<VknTcknInputFormatter>();
    if (name == u"email")
        return std::make_unique<TurkishToAsciiInputFormatter>();
    if (name == u"plate")
        return std::make_unique<NumberPlateInputFormatter>();
    if (name == u"digits")
        return std::make_unique<DigitsOnlyInputFormatter>();
    if (name == u"noBlanks")
        return std::make_unique<BlankStrippingInputFormatter>();
    if (name == u"upperCase")
        return std::make_unique<UpperCaseInputFormatter>();
    // The comparison is case-sensitive, so "Money" ends here too and the caller has to expect
    // null.
    return nullptr;
}

} // namespace brantel
