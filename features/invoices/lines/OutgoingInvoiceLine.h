#pragma once

#include "api/records/invoice/InvoiceItemCreateDto.h"
#include "api/records/invoice/InvoiceItemDto.h"
#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "api/records/stock/StockPriceListItemDto.h"
#include "features/invoices/lines/InvoiceLineDraft.h"
#include "ui_kit/forms/FormHelper.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class DefinitionStore;
class InvoiceStore;
class MessageStore;
class ModalStack;
class QuickOtherTaxesViewModel;
class StockStore;

// The line being edited on the item sheet, owned once and read and written by the item form,
// the pricing sheet, the taxes and the delivery detail: its builder, the stored line it changes
// (none for a new line), the item form's fields and the line total. A job that changes the
// builder from outside says so with edited(); one that needs the total shown again asks with
// requestTotal().
class OutgoingInvoiceLine final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool discountOnPercent READ discountOnPercent WRITE setDiscountOnPercent NOTIFY
                   discountOnPercentChanged)
    Q_PROPERTY(bool isUpdate READ isUpdate NOTIFY storedLineChanged)
    Q_PROPERTY(brantel::FormHelper *productAndServicesFormModel READ fields CONSTANT)
    // What the item form's line sections show.
    Q_PROPERTY(QVariantMap form READ form NOTIFY formChanged)
    // The texts of the item form's own fields: the line's values, or a field's text as it was
    // typed or filled in while the line keeps the value read from it.
    Q_PROPERTY(QString nameText READ nameText NOTIFY formChanged)
    Q_PROPERTY(QString codeText READ codeText NOTIFY formChanged)
    Q_PROPERTY(QString quantityText READ quantityText NOTIFY formChanged)
    Q_PROPERTY(QString gtipText READ gtipText NOTIFY formChanged)
    Q_PROPERTY(QString exchangeRateText READ exchangeRateText NOTIFY formChanged)
    Q_PROPERTY(QString unitPriceText READ unitPriceText NOTIFY formChanged)
    // The delivery detail's summary of an export line.
    Q_PROPERTY(QString deliveryText READ deliveryText NOTIFY formChanged)
public:
    struct Services
    {
        MessageStore &messages;
        ModalStack &modals;
        DefinitionStore &definitions;
        const InvoiceStore &invoices;
        StockStore &stocks;
        InvoiceLineDraft draft;
        QuickOtherTaxesViewModel &otherTaxes;
    };
    explicit OutgoingInvoiceLine(Services services, QObject *parent = nullptr);

    api::InvoiceItemCreateDtoBuilder builder;

    // Starts the line over on this builder.
    void reset(api::InvoiceItemCreateDtoBuilder line);
    // The company left: an empty line, editing no stored line.
    void forgetCompanyData();
    const std::optional<api::InvoiceItemDto> &storedLine() const { return m_storedLine; }
    void setStoredLine(std::optional<api::InvoiceItemDto> item);
    bool isUpdate() const { return m_storedLine.has_value(); }

    bool discountOnPercent() const { return m_discountOnPercent; }
    void setDiscountOnPercent(bool value);
    FormHelper *fields() { return &m_form; }

    void edited() { emit changed(); }
    void requestTotal() { updateTotal(); }

    // The line total: the formula's, before any division by the invoice rate, and the shown one.
    double lineTotal = 0;
    double computeLineTotal();
    // The line leaves its VAT out: it has an exemption reason, or it is a line of an export
    // invoice whose type takes one (without it the line is refused, never stored with VAT).
    bool goesOutWithoutVat();
    // A line of an exempt type (İstisna, İhraç Kayıtlı) on an export invoice: the form has no
    // VAT field there, and the line goes out as the exempt line it is, at VAT 0.
    bool isExportExemptLine() const;
    void updateTotal();
    void clearTotal();
    // A unit price worked out for the line (not typed): into the line and its field.
    void showUnitPrice(double price);
    QString totalText() const { return m_totalText; }
    QString amountInWords() const { return m_amountInWords; }
    // The figures of the form's total bar.
    QString totalBarText();
    // The stock the line was filled from, when the stock list has it.
    std::optional<api::StockDto> lineStock() const;

    // Fillings.
    QCoro::Task<> fillItemFromStock(api::StockDto stock);
    void setExchangeRateForPrice(const std::optional<api::StockPriceDto> &price);
    void onStockPriceSelected(const api::StockPriceDto &price);
    void onSpecialPriceSelected(const api::StockPriceListItemDto &entry);

    QVariantMap form();
    QString nameText();
    QString codeText();
    QString quantityText();
    QString gtipText();
    QString exchangeRateText();
    QString unitPriceText();
    QString deliveryText() const;

    // The item form's own fields.
    Q_INVOKABLE void setNameText(const QString &text);
    Q_INVOKABLE void setCodeText(const QString &text);
    Q_INVOKABLE void chooseUnit(int index);
    Q_INVOKABLE void setQuantityText(const QVariant &text);
    Q_INVOKABLE void increaseQuantity();
    Q_INVOKABLE void decreaseQuantity();
    Q_INVOKABLE void setGtipText(const QString &text);
    Q_INVOKABLE void setExchangeRateText(const QVariant &text);
    Q_INVOKABLE void setUnitPriceText(const QVariant &text);
    Q_INVOKABLE QVariant gtipRule() const;
    Q_INVOKABLE void pickStock();
    Q_INVOKABLE void openStockPricePicker();
    Q_INVOKABLE QVariantList currencyRates() const;
    Q_INVOKABLE void pickCurrencyRate(const QVariantMap &rate);
    Q_INVOKABLE void openBalances();
    Q_INVOKABLE void openSpecialPrices();
    // The special-price sheet's rows: { name, stockName, price, currency, discount }.
    Q_INVOKABLE QVariantList specialPriceRows() const;
    Q_INVOKABLE void pickSpecialPrice(int index);
    // The item form came on screen: its first total.
    Q_INVOKABLE void formOpened();

signals:
    void changed();
    void storedLineChanged();
    void discountOnPercentChanged();
    void formChanged();

private:
    // A field's text and the value the line read from it.
    struct ShownText
    {
        std::optional<double> value;
        QString text;
    };
    static QString shownOr(const std::optional<ShownText> &shown, std::optional<double> value,
                           QString derived);
    // A text filled into a field while the form is on screen is taken as if typed; before the
    // form shows, its fields start from the line.
    void fillQuantityText(const QString &text);
    void fillUnitPriceText(const QVariant &text);
    void fillExchangeRateText(const QVariant &text);
    // A stock taken into the line keeps the withholding or exemption the line had.
    void keepTaxChoicesOf(api::InvoiceItemCreateDtoBuilder &previous);
    std::optional<api::StockPriceDto> selectedPrice() const;
    std::optional<std::int64_t> invoiceCurrencyId() const;
    std::optional<std::int64_t> priceCurrencyId() const;
    double invoiceRate() const;
    bool showsExchangeRate() const;
    double lineTotalWithoutRate();
    double lineTotalOf(bool withRate);

    Services m_services;
    FormHelper m_form {QStringLiteral("product_and_services_form")};
    std::optional<api::InvoiceItemDto> m_storedLine;
    bool m_discountOnPercent = false;
    std::optional<ShownText> m_quantityShown;
    std::optional<ShownText> m_exchangeRateShown;
    std::optional<ShownText> m_unitPriceShown;
    QString m_totalText;
    QString m_amountInWords;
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

// The line's fields as the kit's line-total formula takes them, with or without the rate.
struct LineTotalInput;
LineTotalInput lineTotalInputOf(api::InvoiceItemCreateDtoBuilder &line, bool withRate = true);

} // namespace brantel
