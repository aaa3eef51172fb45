/*
 * Adds the country code to a lone digit or to a bare number entered into an empty field, then
 * limits the length and puts the cursor at the end.
 */
#include "ui_kit/input/IbanInputFormatter.h"

#include <QRegularExpression>

namespace brantel {

namespace {

constexpr qsizetype ibanLength = 34;

bool readsAsNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    return number.match(text).hasMatch();
}

bool startsWithTwoLetters(const QString &text)
{
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]{2}"));
    return letters.match(text).hasMatch();
}

} // namespace

TextEditingValue IbanInputFormatter::formatEditUpdate(const TextEditingValue &oldValue,
                                                      const TextEditingValue &newValue)
{
    const QString &text = newValue.text;
    if (text.isEmpty())
        return newValue;
    // The old text does not matter here: "5" becomes "TR5" with the cursor at 3, even when it is
    // what a deletion left over.
    if (text.size() == 1 && readsAsNumber(text))
        return {QStringLiteral("TR") + text, TextSelection::collapsed(3), {}};
    QString result = text;
    // A pasted IBAN without its country code.
    if (oldValue.text.isEmpty() && !startsWithTwoLetters(text) && readsAsNumber(text))
        result.prepend(QStringLiteral("TR"));
    // Cut after the prefix, which counts towards the limit: 33 bare digits lose their last one.
    result.truncate(ibanLength);
    return TextEditingValue::withCursorAtEnd(result);
}

} // namespace brantel
