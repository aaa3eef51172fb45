/*
 * Formats a decimal number on each edit. formatEditUpdate() walks once over a copy of the new
 * text, asks the accept methods about each character, and removes the rejected ones; group
 * separators from the previous edit go the same way. Scan carries what the pass has learnt, and
 * finish() then adds a missing zero, decimals and new group separators. EditBuffer keeps the
 * selection in step with all of this. The constructor brings the maximum into the shape that the
 * digit-by-digit comparison needs.
 */
#include "ui_kit/input/ThousandsDecimalFormatter.h"

#include "ui_kit/input/EditBuffer.h"

#include <QRegularExpression>

namespace brantel {

namespace {

enum class Comparison { Below, Equal, Above };

} // namespace

// State of one pass from left to right; positions refer to the buffer with the rejected characters
// already removed.
struct ThousandsDecimalFormatter::Scan
{
    bool negative = false;
    bool anyAccepted = false;
    // Set even by a leading zero that is dropped, so that finish() knows to put one "0" back.
    bool digitSeen = false;
    bool nonZeroSeen = false;
    QString integerDigits;
    // Index of the accepted decimal separator; negative while the pass is still in the integer
    // part.
    int separator = -1;
    int fractionDigits = 0;
    // Equal makes the fraction count against the maximum; Above drops all further integer digits.
    Comparison integerToMax = Comparison::Below;
    // Set once a fraction digit differs from the maximum's: Below accepts the rest, Above drops
    // the rest.
    std::optional<Comparison> fractionToMax;
};

ThousandsDecimalFormatter::ThousandsDecimalFormatter(const Options &options)
    : m_options(options)
{
    if (!options.maxValue)
        return;
    // Leading zeros are skipped. A text that does not match sets no maximum.
    static const QRegularExpression pattern(QStringLiteral(R"(^0*([1-9][0-9]*)(\.([0-9]+))?$)"));
    const auto match = pattern.match(*options.maxValue);
    if (!match.hasMatch())
        return;
    QString integer = match.captured(1);
    if (m_options.integerDigits && integer.size() > *m_options.integerDigits)
        integer = integer.right(*m_options.integerDigits);
    // The integer part may be no longer than the maximum's, so digits need comparing only at full
    // length; anything shorter is below it.
    m_options.integerDigits = static_cast<int>(integer.size());
    QString fraction = match.captured(3);
    if (m_options.decimalDigits) {
        // Cut or padded to the allowed decimals, so both fractions line up by position: "5" with
        // two decimals becomes "50".
        fraction
            = fraction.left(*m_options.decimalDigits).leftJustified(*m_options.decimalDigits, u'0');
    }
    m_maxInteger = integer;
    m_maxFraction = fraction;
}

ThousandsDecimalFormatter ThousandsDecimalFormatter::money()
{
    return ThousandsDecimalFormatter({.allowNegative = true,
                                      .overrideDecimalPoint = true,
                                      .decimalDigits = 5,
                                      .decimalSeparator = u',',
                                      .groupDigits = 3,
                                      .groupSeparator = u'.'});
}

ThousandsDecimalFormatter ThousandsDecimalFormatter::amount()
{
    return ThousandsDecimalFormatter({.allowNegative = true,
                                      .overrideDecimalPoint = true,
                                      .decimalDigits = 4,
                                      .decimalSeparator = u',',
                                      .groupDigits = 3,
                                      .groupSeparator = u'.'});
}

ThousandsDecimalFormatter ThousandsDecimalFormatter::quantity(bool allowNegative)
{
    return ThousandsDecimalFormatter({.allowNegative = allowNegative,
                                      .overrideDecimalPoint = true,
                                      .decimalDigits = 5,
                                      .decimalSeparator = u',',
                                      .groupDigits = 5,
                                      .groupSeparator = u'.'});
}

ThousandsDecimalFormatter ThousandsDecimalFormatter::wholePercent()
{
    return ThousandsDecimalFormatter({.insertDecimalPoint = true,
                                      .integerDigits = 3,
                                      .decimalDigits = 0,
                                      .maxValue = QStringLiteral("100")});
}

ThousandsDecimalFormatter ThousandsDecimalFormatter::decimalPercent()
{
    return ThousandsDecimalFormatter({.integerDigits = 3,
                                      .decimalDigits = 2,
                                      .maxValue = QStringLiteral("100.00"),
                                      .decimalSeparator = u',',
                                      .groupDigits = 3,
                                      .groupSeparator = u'.'});
}

bool ThousandsDecimalFormatter::acceptIntegerDigit(Scan &scan, QChar digit) const
{
    scan.digitSeen = true;
    if (digit != u'0')
        scan.nonZeroSeen = true;
    // Leading zeros are refused before they count towards the limit, so "007" leaves "7". After a
    // digit went above the maximum the rest is refused too: with 100 as the maximum, "1010" stays
    // "10", where the last 0 would otherwise complete "100".
    if (!scan.nonZeroSeen || scan.integerToMax == Comparison::Above)
        return false;
    const auto count = scan.integerDigits.size() + 1;
    const auto &limit = m_options.integerDigits;
    if (limit && count > *limit)
        return false;
    // Both texts have the same length here, so the first differing digit decides.
    if (limit && count == *limit && m_maxInteger && m_maxInteger->size() == *limit) {
        const QString digits = scan.integerDigits + digit;
        for (qsizetype i = 0; i < digits.size(); ++i) {
            if (digits[i] < m_maxInteger->at(i)) {
                scan.integerToMax = Comparison::Below;
                return true;
            }
            if (digits[i] > m_maxInteger->at(i)) {
                scan.integerToMax = Comparison::Above;
                return false;
            }
        }
        scan.integerToMax = Comparison::Equal;
    }
    return true;
}

bool ThousandsDecimalFormatter::acceptFractionDigit(Scan &scan, QChar digit) const
{
    const auto &limit = m_options.decimalDigits;
    if (limit && scan.fractionDigits >= *limit)
        return false;
    // The fraction matters only when the integer part equals the maximum's. The limit test above
    // keeps the index below within m_maxFraction.
    const bool againstMax = scan.integerToMax == Comparison::Equal && m_maxFraction && limit
        && m_maxFraction->size() == *limit && !scan.fractionToMax;
    if (againstMax) {
        const QChar max = m_maxFraction->at(scan.fractionDigits);
        // With 100.00 as the maximum, "100,01" passes its first 0 as equal and loses the 1,
        // leaving "100,0".
        if (digit < max)
            scan.fractionToMax = Comparison::Below;
        else if (digit > max)
            scan.fractionToMax = Comparison::Above;
    }
    return scan.fractionToMax != Comparison::Above;
}

// A second separator: the point moves to it, or it is dropped.
bool ThousandsDecimalFormatter::acceptFurtherSeparator(Scan &scan, EditBuffer &buffer,
                                                       int index) const
{
    if (!m_options.overrideDecimalPoint || m_options.decimalDigits == 0)
        return false;
    if (index == scan.separator + 1)
        return false;
    const auto &selection = buffer.selection();
    // A cursor right behind the first separator means that one was just typed, so it stays and the
    // older one goes: a comma typed after the 1 of "12,5" gives "1,2,5" and then "1,25".
    if (selection.isCollapsed() && selection.baseOffset == scan.separator + 1)
        return false;
    return true;
}

// Grouping has to come last, because it shifts the positions that the steps before it rely on. On
// a removal no zero or decimals are filled in, or the user could not delete them.
void ThousandsDecimalFormatter::finish(Scan &scan, EditBuffer &buffer, bool isRemoval) const
{
    const int integerStart = scan.negative ? 1 : 0;
    // ",5" becomes "0,5". A typed "0" was dropped by the pass as a leading zero and returns here,
    // with the cursor behind it.
    if (!isRemoval && scan.integerDigits.isEmpty() && (scan.separator >= 0 || scan.digitSeen)) {
        buffer.insert(integerStart, QStringLiteral("0"), true);
        scan.integerDigits = QStringLiteral("0");
        if (scan.separator >= 0)
            ++scan.separator;
    }
    if (buffer.size() == 0)
        return;

    const int decimals = m_options.decimalDigits.value_or(0);
    if (scan.separator < 0) {
        // With no decimals the point stands alone ("5."), which still reads back as the number.
        if (m_options.insertDecimalPoint && !isRemoval)
            buffer.insert(buffer.size(), m_options.decimalSeparator + QString(decimals, u'0'),
                          false);
    } else if (scan.fractionDigits == 0 && !isRemoval) {
        // Zeros go in behind the cursor: with five decimals "5," becomes "5,00000" and the cursor
        // stays after the comma. A 3 typed there pushes the last zero over the limit, giving
        // "5,30000".
        buffer.insert(buffer.size(), QString(m_options.decimalDigits.value_or(1), u'0'), false);
    }

    if (!m_options.groupDigits || *m_options.groupDigits <= 0)
        return;
    const int integerEnd = scan.separator >= 0
        ? scan.separator
        : integerStart + static_cast<int>(scan.integerDigits.size());
    // Runs from right to left so that an insertion does not move the places still to come:
    // "1234567" in threes becomes "1234.567", then "1.234.567". Stopping above integerStart keeps
    // a separator from standing before the first digit, as in "-123".
    for (int at = integerEnd - *m_options.groupDigits; at > integerStart;
         at -= *m_options.groupDigits)
        buffer.insert(at, QString(m_options.groupSeparator), true);
}

TextEditingValue ThousandsDecimalFormatter::formatEditUpdate(const TextEditingValue &oldValue,
                                                             const TextEditingValue &newValue)
{
    if (newValue.text.isEmpty())
        return newValue;
    // Only a text shorter by exactly one character counts as a removal; a longer cut is completed
    // like typing.
    const bool isRemoval = oldValue.text.size() == newValue.text.size() + 1;

    EditBuffer buffer(newValue);
    Scan scan;
    // Start of the current run of rejected characters. The run is removed in one go when the next
    // accepted character arrives.
    int droppedFrom = -1;
    int i = 0;
    while (i < buffer.size()) {
        const QChar c = buffer.at(i);
        bool accepted = false;
        bool movesPoint = false;
        // A minus counts only before anything else was accepted, so "5-" loses it.
        if (!scan.anyAccepted && m_options.allowNegative && c == u'-') {
            accepted = true;
            scan.negative = true;
        } else if (scan.separator < 0) {
            // isDigit() is also true for digits of other scripts, which the limit of 128 keeps
            // out.
            if (c.isDigit() && c.unicode() < 128)
                accepted = acceptIntegerDigit(scan, c);
            else if (c == m_options.decimalSeparator)
                accepted = m_options.decimalDigits != 0;
        } else if (c.isDigit() && c.unicode() < 128) {
            accepted = acceptFractionDigit(scan, c);
        } else if (c == m_options.decimalSeparator) {
            movesPoint = acceptFurtherSeparator(scan, buffer, i);
            accepted = movesPoint;
        }

        if (!accepted) {
            if (droppedFrom < 0)
                droppedFrom = i;
            ++i;
            continue;
        }
        if (droppedFrom >= 0) {
            buffer.remove(droppedFrom, i);
            // The accepted character now stands where the run began, so the pass goes on from
            // there.
            i = droppedFrom;
            droppedFrom = -1;
        }
        scan.anyAccepted = true;
        if (movesPoint) {
            // Moves the point: "1,2,5" with the second comma just typed becomes "12,5", and the
            // digits counted as fraction so far join the integer part.
            buffer.remove(scan.separator, scan.separator + 1);
            --i;
            // A zero that stood alone before the old point would now lead other digits: "0,1,2"
            // becomes "01,2" and then "1,2".
            if (buffer.at(0) == u'0' && i >= 2) {
                buffer.remove(0, 1);
                --i;
            }
            const auto &limit = m_options.integerDigits;
            // Digits taken over from the fraction may exceed the integer limit; the surplus just
            // before the new point is cut.
            if (limit && i > *limit) {
                buffer.remove(*limit, i);
                i = *limit;
            }
            scan.integerDigits.clear();
            for (int k = 0; k < i; ++k) {
                if (buffer.at(k).isDigit())
                    scan.integerDigits += buffer.at(k);
            }
            scan.separator = i;
            scan.fractionDigits = 0;
        } else if (scan.separator < 0 && c == m_options.decimalSeparator) {
            scan.separator = i;
        } else if (c.isDigit()) {
            if (scan.separator < 0)
                scan.integerDigits += c;
            else
                ++scan.fractionDigits;
        }
        ++i;
    }
    // Rejected characters at the very end have no accepted one after them to trigger their
    // removal.
    if (droppedFrom >= 0)
        buffer.remove(droppedFrom, buffer.size());

    finish(scan, buffer, isRemoval);
    return buffer.value();
}

} // namespace brantel
