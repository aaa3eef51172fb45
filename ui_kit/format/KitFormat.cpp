/*
 * Offers the kit's formatting and date-filter rules to QML as calls on an object that keeps no
 * state of its own. Arguments arrive as plain numbers, texts and variants, are turned into the
 * types of the free functions, and structured results go back as maps whose string keys QML reads
 * by name. Picture URLs and styled words are put together here. The locale and today's date are
 * read at the call, so a text already shown changes only when QML asks again.
 */
#include "ui_kit/format/KitFormat.h"

#include "platform/KitLocale.h"
#include "ui_kit/PageLifecycle.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/WordSegments.h"
#include "ui_kit/forms/DateRangePicking.h"
#include "ui_kit/forms/FilterOptions.h"
#include "ui_kit/lists/TransactionGridModel.h"

#include <QBuffer>
#include <QDate>
#include <QImage>

namespace brantel {

namespace {

QVariantMap boundsMap(const DatePickerBounds &bounds)
{
    return {{"earliest", bounds.earliest}, {"latest", bounds.latest}, {"initial", bounds.initial}};
}

QVariantMap textsMap(const DateRangeTexts &texts)
{
    return {{"start", texts.start}, {"end", texts.end}};
}

std::optional<int> span(int days)
{
    // 0 stays a real span of zero days; only negative numbers stand for none.
    return days >= 0 ? std::optional<int>(days) : std::nullopt;
}

} // namespace

QVariantList KitFormat::dateRangeEntries(bool withYears) const
{
    QVariantList entries;
    // The type crosses to QML as its enum number, the same number filterPrefillDates casts back,
    // so an entry's type can be handed to it as it is.
    for (DateRangeFilterType type : offeredDateRanges(withYears))
        entries.append(
            QVariantMap {{"type", static_cast<int>(type)}, {"labelKey", dateRangeLabelKey(type)}});
    return entries;
}

QString KitFormat::currencyName(int currency) const
{
    return currencyDisplayName(static_cast<CurrencyType>(currency));
}

QString KitFormat::amount(double value, int decimalDigits) const
{
    AmountFormat format;
    format.decimalDigits = decimalDigits;
    return formatAmount(value, format);
}

QString KitFormat::money(double value, const QString &codeOrSign, int decimalDigits) const
{
    return formatMoney(value, codeOrSign, decimalDigits);
}

QString KitFormat::currencySign(const QString &codeOrSign) const
{
    // The namespace is needed: the bare name would find this method first and call itself without
    // end.
    return brantel::currencySign(codeOrSign);
}

QString KitFormat::vatPercent(double rate) const
{
    return formatVatPercent(rate);
}

QString KitFormat::monthTitle(int year, int month) const
{
    // The 1st stands for the whole month because every month has one; the pattern does not print
    // the day.
    return KitLocale::locale().toString(QDate(year, month, 1), QStringLiteral("MMMM yyyy"));
}

QString KitFormat::localeName() const
{
    return KitLocale::locale().name();
}

QVariantMap KitFormat::amountParts(double amount, int decimalDigits, bool hideDebt) const
{
    const AmountTextParts parts = amountTextParts(amount, decimalDigits, QString(), hideDebt);
    return {{"integerPart", parts.integerPart},
            {"decimals", parts.decimals},
            {"showDebt", parts.showDebt}};
}

QString KitFormat::rateText(const QVariant &forexSelling, bool inverse) const
{
    const bool present = forexSelling.isValid() && !forexSelling.isNull();
    if (!inverse)
        return present ? amount(forexSelling.toDouble(), 4) : QString();
    // A selling rate of 40 gives 1 / 40 = 0.025. A missing rate counts as 1, so the inverse row
    // shows 1 where the plain row stays empty.
    const double selling = present ? forexSelling.toDouble() : 1.0;
    return amount(1.0 / selling, 4);
}

QString KitFormat::amountTextCell(const QString &text) const
{
    return amountTextCellText(text);
}

QString KitFormat::escapeHtml(const QString &text) const
{
    return text.toHtmlEscaped();
}

QString KitFormat::imageDataUrl(const QString &base64) const
{
    // Strict decoding: a stray character, even a line break, makes the result empty, where Qt's
    // default would skip it and decode the rest.
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return {};
    QImage image;
    if (!image.loadFromData(decoded.decoded))
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Whatever format was read, the picture has been written again as PNG, so the media type in
    // the prefix always matches the bytes.
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString KitFormat::wordStyledHtml(const QString &text, const QJSValue &isBold) const
{
    QJSValue test = isBold;
    const auto segments = wordSegments(text, [&test](const QString &word) {
        // Without a callable test no word is bold. The script's result counts by JavaScript
        // truthiness, so a non-empty string is true.
        return test.isCallable() && test.call({word}).toBool();
    });
    QString html;
    // Each piece is escaped before it enters its span, so a "<" in the text shows as itself. The
    // text goes in with the last arg(), so a "%1" inside it is not taken for a placeholder. The
    // pre style keeps runs of spaces that rich text would otherwise collapse.
    for (const TextSegment &segment : segments)
        html += QStringLiteral("<span style=\"font-weight:%1; white-space:pre\">%2</span>")
                    .arg(segment.bold ? 700 : 500)
                    .arg(segment.text.toHtmlEscaped());
    return html;
}

QVariantMap KitFormat::startPickerBounds(const QString &start, const QString &end,
                                         const QVariant &firstDate) const
{
    // An undefined, null or unreadable variant converts to an invalid date, which is passed on as
    // no first date.
    const QDate first = firstDate.toDate();
    return boundsMap(brantel::startPickerBounds(
        {start, end}, first.isValid() ? std::optional<QDate>(first) : std::nullopt,
        QDate::currentDate()));
}

QVariantMap KitFormat::endPickerBounds(const QString &start, const QString &end) const
{
    return boundsMap(brantel::endPickerBounds({start, end}, QDate::currentDate()));
}

QVariantMap KitFormat::pickStart(const QString &start, const QString &end, const QDate &picked,
                                 int spanDays) const
{
    return textsMap(pickStartDate({start, end}, picked, span(spanDays)));
}

QVariantMap KitFormat::pickEnd(const QString &start, const QString &end, const QDate &picked,
                               int spanDays) const
{
    return textsMap(pickEndDate({start, end}, picked, span(spanDays)));
}

} // namespace brantel

namespace brantel {

QVariantMap KitFormat::filterPrefillDates(int type, const QVariant &start,
                                          const QVariant &end) const
{
    const auto dateOf = [](const QVariant &value) {
        // A variant that holds no readable date-time becomes none here, so an invalid date never
        // reaches the prefill rule.
        const QDateTime date = value.toDateTime();
        return date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
    };
    return textsMap(brantel::filterPrefillDates(static_cast<DateRangeFilterType>(type),
                                                dateOf(start), dateOf(end)));
}

} // namespace brantel
