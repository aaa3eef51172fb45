#pragma once

#include "features/invoices/lines/OutgoingInvoiceLine.h"
#include "ui_kit/forms/FormHelper.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace brantel {

class InvoiceStore;
class MessageStore;
class ModalStack;
class QuickOtherTaxesViewModel;
struct OtherTaxChoice;

// The pricing sheet of the line being edited: its discount, its special consumption tax and its
// one other tax, with the other-taxes sheet and its percent form.
class OutgoingInvoiceItemPricingViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool calculateDiscountOnPercent READ calculateDiscountOnPercent NOTIFY
                   calculateDiscountOnPercentChanged)
    // The pricing sheet's first texts.
    Q_PROPERTY(QVariantMap pricing READ pricing NOTIFY pricingChanged)
    Q_PROPERTY(QVariantList otherTaxRows READ otherTaxRows NOTIFY otherTaxRowsChanged)
    // What the sheet's fields show; each tells only its own changes, so that one field's
    // edit leaves the others as typed.
    Q_PROPERTY(QString discountFieldText READ discountFieldText NOTIFY discountFieldTextChanged)
    Q_PROPERTY(QString otvFieldText READ otvFieldText NOTIFY otvFieldTextChanged)
    Q_PROPERTY(QString otvCodeFieldText READ otvCodeFieldText NOTIFY otvCodeFieldTextChanged)
    Q_PROPERTY(QString otherTaxesFieldText READ otherTaxesFieldText NOTIFY otherTaxTextChanged)
    Q_PROPERTY(brantel::FormHelper *otherTaxesPercentForm READ otherTaxesPercentForm CONSTANT)
public:
    struct Services
    {
        MessageStore &messages;
        ModalStack &modals;
        const InvoiceStore &invoices;
        QuickOtherTaxesViewModel &otherTaxes;
        OutgoingInvoiceLine &line;
    };
    explicit OutgoingInvoiceItemPricingViewModel(Services services, QObject *parent = nullptr);

    bool calculateDiscountOnPercent() const;
    void setCalculateDiscountOnPercent(bool value);
    QVariantMap pricing() const;
    QString discountFieldText() const { return m_discountFieldText; }
    QString otvFieldText() const;
    QString otvCodeFieldText() const;
    QString otherTaxesFieldText() const;
    // The pricing sheet's choice of one other tax.
    void applyOtherTax(const OtherTaxChoice &option);

    Q_INVOKABLE void openPricingSheet();
    Q_INVOKABLE void setDiscountText(const QVariant &text);
    Q_INVOKABLE void toggleDiscountMode();
    Q_INVOKABLE void clearDiscount();
    Q_INVOKABLE void chooseOtvCode(const QVariant &code);
    Q_INVOKABLE void setOtvText(const QVariant &text);
    Q_INVOKABLE void clearOtv();
    Q_INVOKABLE void clearOtherTaxesOfLine();
    Q_INVOKABLE void pickOtherTax();
    // False when the typed discount amount is above the line's amount (the message is shown).
    Q_INVOKABLE bool applyPricing(const QString &discountText);
    // The other-taxes sheet and its percent form.
    QVariantList otherTaxRows() const;
    FormHelper *otherTaxesPercentForm();
    Q_INVOKABLE void toggleOtherTax(int index);
    Q_INVOKABLE void saveOtherTax();
    Q_INVOKABLE QString otherTaxPercentText() const;
    Q_INVOKABLE void setOtherTaxPercentText(const QVariant &text);
    Q_INVOKABLE void applyOtherTaxPercent(bool formValid);

signals:
    void calculateDiscountOnPercentChanged();
    void pricingChanged();
    void otherTaxRowsChanged();
    // The pricing sheet's other-taxes field to show this text.
    void otherTaxTextChanged(const QString &text);
    void discountFieldTextChanged();
    void otvFieldTextChanged();
    void otvCodeFieldTextChanged();

private:
    api::InvoiceItemCreateDtoBuilder &line() const { return m_services.line.builder; }

    void setDiscountFieldText(const QString &text);

    Services m_services;
    // As typed: the line keeps a percent, which an amount's text does not come back from.
    QString m_discountFieldText;
};

} // namespace brantel
