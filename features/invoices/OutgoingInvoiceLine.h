#pragma once

#include "api/records/invoice/InvoiceItemCreateDto.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>
#include <string>

namespace brantel {

// The line being edited on the item sheet, owned once and read and written by the item form,
// the pricing sheet and the tax pickers. A job that changes the builder says so with edited();
// one that needs the line total shown again asks with requestTotal().
class OutgoingInvoiceLine final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool discountOnPercent READ discountOnPercent WRITE setDiscountOnPercent NOTIFY
                   discountOnPercentChanged)
public:
    using QObject::QObject;

    api::InvoiceItemCreateDtoBuilder builder;

    bool discountOnPercent() const { return m_discountOnPercent; }
    void setDiscountOnPercent(bool value);

    void edited() { emit changed(); }
    void requestTotal() { emit totalRequested(); }

signals:
    void changed();
    void totalRequested();
    void discountOnPercentChanged();

private:
    bool m_discountOnPercent = false;
};

// A field's text as the line takes it.
inline std::optional<std::string> lineFieldText(const QString &text)
{
    return text.toStdString();
}

// The text a field handler was given; none for a field set to nothing.
inline std::optional<QString> typedFieldText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace brantel
