#pragma once

#include "ui_kit/forms/FormHelper.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace brantel {

// One of the other taxes an invoice line can carry. A choice that asks for its percent takes
// the one the user enters; a fixed percent is taken as it is. Percents are fractions.
struct OtherTaxChoice
{
    QString taxName;
    QString taxCode;
    std::optional<double> taxPercent;
    QString taxDescription;
    std::optional<bool> asksPercent;
    bool isChosen = false;

    friend bool operator==(const OtherTaxChoice &, const OtherTaxChoice &) = default;
    QString toString() const;
};

// The fixed list of other taxes (accommodation, withholding, special communication) of the
// item forms' picker.
class QuickOtherTaxesViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        brantel::FormHelper *otherTaxesPercentFormModel READ otherTaxesPercentFormModel CONSTANT)
public:
    using QObject::QObject;

    const QList<OtherTaxChoice> &otherTaxesList() const { return m_list; }
    void setOtherTaxesList(QList<OtherTaxChoice> list);
    FormHelper *otherTaxesPercentFormModel() { return &m_percentForm; }
    QString selectedOtherTaxText;

    static QList<OtherTaxChoice> defaultOtherTaxes();
    // Fresh default choices and no chosen text.
    void resetOtherTaxes();

    QString toString() const;

signals:
    void otherTaxesListChanged();

private:
    QList<OtherTaxChoice> m_list;
    FormHelper m_percentForm {QStringLiteral("other_taxes_percent")};
};

} // namespace brantel
