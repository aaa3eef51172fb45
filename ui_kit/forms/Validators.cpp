/*
 * Builds validators as lambdas that capture a message settled when they are made, so running one
 * needs nothing but the value. The single rules leave emptiness to required(): integer(), email()
 * and maxLength() let an absent value pass, so a mandatory field has to combine them with it.
 * composeValidators() does that, and the ready-made validators at the end list required() first.
 */
#include "ui_kit/forms/Validators.h"

#include "platform/KitLocale.h"

#include <QRegularExpression>

namespace brantel {

namespace {

QString localized(const char *turkish, const char *english)
{
    return KitLocale::isTurkish() ? QString::fromUtf8(turkish) : QString::fromUtf8(english);
}

// Counts elements of a list, entries of a map and characters of anything else's text form, so the
// number 12345 has length 5. An absent value gives none rather than 0, which lets maxLength() pass
// it and minLength() count it as 0.
std::optional<qsizetype> lengthOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return value.toList().size();
    case QMetaType::QVariantMap:
        return value.toMap().size();
    default:
        return value.toString().size();
    }
}

// Does not trim: a text of blanks is not empty here, so integer() rejects it.
bool isEmptyText(const QVariant &value)
{
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

} // namespace

namespace rules {

FieldValidator required(const std::optional<QString> &message)
{
    const QString text
        = message.value_or(localized("Bu alan boş olamaz.", "This field cannot be empty."));
    return [text](const QVariant &value) -> std::optional<QString> {
        if (!value.isValid() || value.isNull())
            return text;
        const auto type = value.typeId();
        // Lists and maps are judged by their count, because toString() gives an empty text for a
        // QVariantList or QVariantMap even when it is filled.
        if (type == QMetaType::QVariantList || type == QMetaType::QStringList
            || type == QMetaType::QVariantMap)
            return lengthOf(value) == 0 ? std::optional<QString>(text) : std::nullopt;
        if (value.toString().trimmed().isEmpty())
            return text;
        return std::nullopt;
    };
}

FieldValidator integer(const std::optional<QString> &message)
{
    const QString text = message.value_or(localized("Bu alan geçerli bir tamsayı gerektirir.",
                                                    "This field requires a valid integer."));
    return [text](const QVariant &value) -> std::optional<QString> {
        if (isEmptyText(value))
            return std::nullopt;
        // Only the form is tested and nothing is converted, so the number of digits has no limit
        // here. "+42" and "-7" pass, "4.0" and "4 2" do not.
        static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
        if (whole.match(value.toString()).hasMatch())
            return std::nullopt;
        return text;
    };
}

FieldValidator maxLength(int length, const std::optional<QString> &message)
{
    const QString text = message.value_or(
        KitLocale::isTurkish()
            ? QStringLiteral("Değerin uzunluğu %1 değerinden küçük veya eşit olmalıdır.")
                  .arg(length)
            : QStringLiteral("Value must have a length less than or equal to %1").arg(length));
    return [text, length](const QVariant &value) -> std::optional<QString> {
        const auto size = lengthOf(value);
        // A length equal to the limit passes, as it does in minLength().
        if (size && *size > length)
            return text;
        return std::nullopt;
    };
}

FieldValidator minLength(int length, const std::optional<QString> &message)
{
    const QString text = message.value_or(
        KitLocale::isTurkish()
            ? QStringLiteral("Değerin uzunluğu %1 değerinden büyük veya eşit olmalıdır.")
                  .arg(length)
            : QStringLiteral("Value must have a length greater than or equal to %1").arg(length));
    return [text, length](const QVariant &value) -> std::optional<QString> {
        if (lengthOf(value).value_or(0) < length)
            return text;
        return std::nullopt;
    };
}

FieldValidator email(const QString &message)
{
    return [message](const QVariant &value) -> std::optional<QString> {
        // Lower-cased first because the pattern in isEmailAddress() lists only a to z.
        if (isEmptyText(value) || isEmailAddress(value.toString().toLower()))
            return std::nullopt;
        return message;
    };
}

} // namespace rules

// The list is captured by copy, so the caller's may go away. Order decides which message shows: a
// blank value that breaks several rules reports the first one. An empty list accepts everything.
FieldValidator composeValidators(const QList<FieldValidator> &validators)
{
    return [validators](const QVariant &value) -> std::optional<QString> {
        for (const auto &validator : validators) {
            if (auto message = validator(value))
                return message;
        }
        return std::nullopt;
    };
}

bool isEmailAddress(const QString &text)
{
    static const QString wide
        = QStringLiteral(R"(\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF})");
    static const QString atom
        = QStringLiteral(R"([a-z0-9!#$%&'*+/=?^_`{|}~\-)") + wide + QStringLiteral("]+");
    static const QString quoted = QStringLiteral(R"("(?:[^"\\\r\n]|\\.)*")");
    static const QString inner = QStringLiteral(R"([a-z0-9\-._~)") + wide + u']';
    static const QString edge = QStringLiteral("[a-z0-9") + wide + u']';
    static const QString letterEdge = QStringLiteral("[a-z") + wide + u']';
    static const QString label = edge + "(?:" + inner + "*" + edge + ")?";
    static const QString lastLabel = letterEdge + "(?:" + inner + "*" + letterEdge + ")?";
    static const QString localPart = "(?:" + atom + "(?:\\." + atom + ")*|" + quoted + ")";
    static const QRegularExpression pattern("^" + localPart + "@(?:" + label + "\\.)+" + lastLabel
                                            + "$");
    return pattern.match(text).hasMatch();
}

FieldValidator requiredValidator(const std::optional<QString> &message)
{
    return rules::required(message);
}

FieldValidator requiredTextValidator()
{
    return composeValidators({rules::required()});
}

// The two limits together leave lengths 10 and 11. The integer rule stands before them, so "12a"
// is reported as no integer rather than as too short.
FieldValidator taxNumberValidator()
{
    return composeValidators(
        {rules::required(), rules::integer(), rules::maxLength(11), rules::minLength(10)});
}

// Accepts 6 to 24 characters, both ends included. required() trims only for its own test; blanks
// around the password still count towards its length.
FieldValidator passwordValidator()
{
    return composeValidators(
        {rules::required(KitLocale::translate(QStringLiteral("valid_passworrd_message"))),
         rules::maxLength(24, KitLocale::translate(QStringLiteral("max_password_length"))),
         rules::minLength(6, KitLocale::translate(QStringLiteral("min_password_length")))});
}

FieldValidator emailFieldValidator()
{
    return composeValidators(
        {rules::required(),
         rules::email(KitLocale::translate(QStringLiteral("please_type_valid_email")))});
}

QString invoiceScenarioProfileCode(const std::optional<QString> &scenario)
{
    if (!scenario)
        return {};
    // A table, since the code does not follow from the name: "Paper" gives "KAGITFATURA". Names
    // match exactly, so "temel" finds nothing.
    static const QList<std::pair<QString, QString>> codes = {
        {QStringLiteral("Temel"), QStringLiteral("TEMELFATURA")},
        {QStringLiteral("Ticari"), QStringLiteral("TICARIFATURA")},
        {QStringLiteral("YolcuBeraber"), QStringLiteral("YOLCUBERABERFATURA")},
        {QStringLiteral("Ihracat"), QStringLiteral("IHRACAT")},
        {QStringLiteral("Kamu"), QStringLiteral("KAMU")},
        {QStringLiteral("Hks"), QStringLiteral("HKS")},
        {QStringLiteral("Energy"), QStringLiteral("ENERJI")},
        {QStringLiteral("EArsiv"), QStringLiteral("EARSIVFATURA")},
        {QStringLiteral("Paper"), QStringLiteral("KAGITFATURA")},
    };
    for (const auto &[name, code] : codes) {
        if (name == *scenario)
            return code;
    }
    return {};
}

} // namespace brantel
