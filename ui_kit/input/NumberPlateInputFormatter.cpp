/*
 * Strips the blanks, checks the plate from left to right, cuts it where it stops fitting, and puts
 * the blanks back. The letter count found in one edit sets the length limit of the next.
 */
#include "ui_kit/input/NumberPlateInputFormatter.h"

namespace brantel {

namespace {

bool isPlateLetter(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool isProvinceCode(QStringView digits)
{
    bool ok = false;
    const int code = digits.toInt(&ok);
    return ok && code >= 1 && code <= 81;
}

QString withoutBlanks(const QString &text)
{
    return QString(text).remove(u' ');
}

} // namespace

TextEditingValue NumberPlateInputFormatter::formatEditUpdate(const TextEditingValue &oldValue,
                                                             const TextEditingValue &newValue)
{
    QString s = withoutBlanks(newValue.text.toUpper());
    // Deleting one of the blanks deletes the character before it instead.
    if (s == withoutBlanks(oldValue.text))
        s.chop(1);
    // Two province digits, the letters and up to four digits; this edit's own letter count is not
    // known yet.
    s.truncate(m_letters + 6);

    // A letter after one digit completes the code: "6A" becomes "06A". A lone letter is dropped.
    if ((s.size() == 1 || s.size() == 2) && isPlateLetter(s.back())) {
        if (s.size() == 1)
            s.clear();
        else
            s.prepend(u'0');
    }
    // "82A" falls back to "8", so the second digit can be typed again.
    if (s.size() > 2 && !isProvinceCode(QStringView(s).left(2)))
        s.truncate(1);
    if (s.size() > 2) {
        const QString letters = s.mid(2);
        if (!isPlateLetter(letters.front())) {
            s.truncate(2);
        } else {
            m_letters = 1;
            if (letters.size() > 1 && isPlateLetter(letters[1]))
                m_letters = 2;
            if (letters.size() > 2 && isPlateLetter(letters[2]))
                m_letters = 3;
        }
    }
    if (s.size() > 2) {
        if (s.size() >= 6 && isPlateLetter(s[5]))
            s.truncate(5);
        // With two letters, "34AB123" becomes "34 AB 123".
        s = s.left(2) + u' ' + s.mid(2, m_letters) + u' ' + s.mid(2 + m_letters);
    }
    return TextEditingValue::withCursorAtEnd(s);
}

} // namespace brantel
