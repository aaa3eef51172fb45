/*
 * Builds the choices for the other taxes of an invoice line and holds them as one list that is
 * replaced whole, with a change signal on each replacement. The list starts empty and gets its
 * entries from a reset or from a caller's own list. The text forms at the end print the choices
 * one after another.
 */
#include "features/invoices/lines/QuickOtherTaxesViewModel.h"

#include "features/invoices/InvoiceTextForms.h"
#include "platform/KitLocale.h"
#include "shell/StoreTextForm.h"

#include <QStringList>

namespace brantel {

QString OtherTaxChoice::toString() const
{
    // One arg() call fills all six markers in a single pass, so a "%2" inside a translated name
    // stays plain text.
    return QStringLiteral("OtherTaxChoice(taxName: %1, taxCode: %2, taxPercent: %3, "
                          "taxDescription: %4, asksPercent: %5, isChosen: %6)")
        .arg(taxName, taxCode, taxPercent ? QString::number(*taxPercent) : QStringLiteral("null"),
             taxDescription, asksPercent ? textFormOf(*asksPercent) : QStringLiteral("null"),
             textFormOf(isChosen));
}

void QuickOtherTaxesViewModel::setOtherTaxesList(QList<OtherTaxChoice> list)
{
    m_list = std::move(list);
    emit otherTaxesListChanged();
}

QList<OtherTaxChoice> QuickOtherTaxesViewModel::defaultOtherTaxes()
{
    auto choice = [](const char *name, const char *code, std::optional<double> percent,
                     const char *description, std::optional<bool> asks) {
        return OtherTaxChoice {KitLocale::translate(QString::fromLatin1(name)),
                               QString::fromLatin1(code),
                               percent,
                               KitLocale::translate(QString::fromLatin1(description)),
                               asks,
                               false};
    };
    // Only the first entry has a fixed percent: 0.02 is 2 %, so 20 on a base of 1000. The other
    // two leave it empty and ask for it.
    return {
        choice("accomidation", "0059", 0.02, "accomidation_desc", std::nullopt),
        choice("withholding", "0003", std::nullopt, "withholding_desc", true),
        choice("special_communication", "4080", std::nullopt, "special_communication_desc", true),
    };
}

void QuickOtherTaxesViewModel::resetOtherTaxes()
{
    setOtherTaxesList(defaultOtherTaxes());
    selectedOtherTaxText.clear();
}

QString QuickOtherTaxesViewModel::toString() const
{
    QStringList choices;
    for (const auto &choice : m_list)
        choices << choice.toString();
    return storeTextForm({{"otherTaxesList", u'[' + choices.join(QStringLiteral(", ")) + u']'}});
}

} // namespace brantel
