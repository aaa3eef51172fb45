#pragma once

#include "api/records/invoice/InvoiceItemCreateDto.h"
#include "api/records/invoice/InvoiceItemDto.h"
#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "api/records/stock/StockPriceListItemDto.h"
#include "api/serialization/List.h"
#include "ui_kit/forms/FormHelper.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class DefinitionStore;
class InvoiceStore;
class MessageStore;
class ModalStack;
class QuickStockPriceViewModel;
class QuickStockViewModel;
class StockStore;

// The lines of the incoming invoice draft and the line being entered in the item form.
class IncomingInvoiceItemViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int itemCount READ itemCount NOTIFY invoiceItemListChanged)
    Q_PROPERTY(bool isInvoiceItemUpdate READ isInvoiceItemUpdate NOTIFY invoiceItemUpdateDtoChanged)
    Q_PROPERTY(bool canChangeMesaurementUnit READ canChangeMesaurementUnit WRITE
                   setCanChangeMesaurementUnit NOTIFY canChangeMesaurementUnitChanged)
    Q_PROPERTY(bool calculateDiscountOnPercent READ calculateDiscountOnPercent WRITE
                   setCalculateDiscountOnPercent NOTIFY calculateDiscountOnPercentChanged)
    Q_PROPERTY(
        brantel::FormHelper *productAndServicesFormModel READ productAndServicesFormModel CONSTANT)
    // What the item form shows of the line: name, code, unit, quantity, vat, unitPrice,
    // totalText, totalBar, amountInWords, discountLine, otvLine, hasTaxes; the stock's hasStock,
    // priceSymbol, showsRate, rate, rateCurrencyId, specialPricesCount and specialPricesText; and
    // the pricing sheet's discount, otvRate and otvCode texts.
    Q_PROPERTY(QVariantMap line READ line NOTIFY invoiceItemBuilderChanged)
    // The pricing sheet's fields, bound both ways: the discount in the current mode as typed
    // since the sheet opened (a mode switch empties it), and the line's ÖTV rate and code.
    Q_PROPERTY(
        QString discountText READ discountText WRITE setDiscountText NOTIFY discountTextChanged)
    Q_PROPERTY(
        QString otvRateText READ otvRateText WRITE setOtvRateText NOTIFY invoiceItemBuilderChanged)
    Q_PROPERTY(QString otvCodeText READ otvCodeText NOTIFY invoiceItemBuilderChanged)
    // The items step's rows and the totals panel of the reloaded draft.
    Q_PROPERTY(QVariantList itemCards READ itemCards NOTIFY itemCardsChanged)
    Q_PROPERTY(QVariantMap totals READ totals NOTIFY totalsChanged)
public:
    // The measurement unit a new line starts with.
    static constexpr const char *defaultUnitName = "Adet";

    struct Services
    {
        ApiClient &api;
        MessageStore &messages;
        ModalStack &modals;
        DefinitionStore &definitions;
        InvoiceStore &invoices;
        AppSettingsStore &settings;
        StockStore &stocks;
        QuickStockViewModel &quickStocks;
        QuickStockPriceViewModel &quickPrices;
    };
    explicit IncomingInvoiceItemViewModel(Services services, QObject *parent = nullptr);

    api::InvoiceItemCreateDtoBuilder &invoiceItemBuilder() { return m_builder; }
    void setInvoiceItemBuilder(api::InvoiceItemCreateDtoBuilder builder);
    void edited() { emit invoiceItemBuilderChanged(); }
    const api::List<api::InvoiceItemDto> &invoiceItemList() const { return m_items; }
    void setInvoiceItemList(api::List<api::InvoiceItemDto> items);
    const std::optional<api::InvoiceItemDto> &invoiceItemUpdateDto() const { return m_updating; }
    void setInvoiceItemUpdateDto(std::optional<api::InvoiceItemDto> item);
    bool canChangeMesaurementUnit() const { return m_canChangeUnit; }
    void setCanChangeMesaurementUnit(bool can);
    bool calculateDiscountOnPercent() const { return m_discountOnPercent; }
    void setCalculateDiscountOnPercent(bool onPercent);

    int itemCount() const { return int(m_items.size()); }
    bool isInvoiceItemUpdate() const { return m_updating.has_value(); }

    // A new empty line with its defaults, then the units, the first stock page and the draft's
    // lines; the first failure passes on after all ended, the new line staying in place.
    // unitsLoaded: the caller has just loaded the units, which are then not asked again.
    QCoro::Task<> initItemForm(bool unitsLoaded = false);
    // The company left: the draft's lines and the line being edited go.
    void forgetCompanyData();
    // The draft's lines; without a draft the list is emptied without a request. A failure is
    // shown and passed on.
    QCoro::Task<> loadInvoiceItems(std::optional<std::string> invoiceId);

    // The first failed check of the line, shown; true when the line may be stored.
    bool validateIncomingInvoiceItem();
    // The line into the draft: added, or the edited line changed. Without a draft nothing is
    // sent. A failure is shown; false then, so that the sheet keeps the typed line.
    QCoro::Task<bool> addProductOrService();
    // DELETE of a stored line; a failure is shown and passed on.
    QCoro::Task<> deleteItem(std::optional<std::string> itemId);

    FormHelper *productAndServicesFormModel() { return &m_fields; }
    // The line total in the invoice's currency, by the kit's line formula: a stock's price in
    // another currency is turned into lira by the line's rate, then into the invoice's
    // currency by the invoice's rate.
    double lineTotal();
    // The line total in the price's own currency.
    double itemCurrencyTotal();
    // The discount amount's base: the VAT-inclusive gross of the line.
    double lineGross();
    QVariantMap line();
    QVariantList itemCards() const;
    QVariantMap totals() const;

    // The line from a stock picked in the purchase-price picker: its balances and the
    // supplier's price lists are loaded, then its default purchase price (or the one special
    // price) fills a fresh line. A failed load is passed on and leaves the line as it was.
    QCoro::Task<> selectStock(api::StockDto stock);
    // The supplier of the invoice being typed, read from its header when a stock is picked.
    void setDraftActId(std::function<std::optional<std::string>()> actId);
    // The rate of a price in a currency other than the invoice's and the lira: the day's
    // selling rate; cleared otherwise.
    void applyPriceCurrencyRate(const std::optional<api::StockPriceDto> &price);
    void applyStockPrice(const api::StockPriceDto &price);
    void applySpecialPrice(const api::StockPriceListItemDto &entry);
    // The price the line names: among the picker's purchase prices, else the stock's own.
    std::optional<api::StockPriceDto> selectedPrice() const;

    // The item form.
    Q_INVOKABLE QVariantList unitTexts() const;
    Q_INVOKABLE QVariantList vatTexts() const;
    Q_INVOKABLE void renameItem(const QString &name);
    Q_INVOKABLE void setCodeText(const QString &code);
    Q_INVOKABLE void chooseUnit(int index);
    Q_INVOKABLE void chooseVat(int index);
    Q_INVOKABLE void setQuantityText(const QString &text);
    Q_INVOKABLE void increaseQuantity();
    Q_INVOKABLE void decreaseQuantity();
    Q_INVOKABLE void setUnitPriceText(const QString &text);
    Q_INVOKABLE void removeVatFromUnitPrice();
    // The stock: its picker, its purchase prices, the supplier's special prices and the rate of
    // a price in a foreign currency.
    Q_INVOKABLE void pickStock();
    Q_INVOKABLE void openStockPricePicker();
    Q_INVOKABLE void openSpecialPrices();
    Q_INVOKABLE QVariantList specialPriceRows() const;
    Q_INVOKABLE void pickSpecialPrice(int index);
    Q_INVOKABLE void setRateText(const QString &text);
    Q_INVOKABLE QVariantList currencyRates() const;
    Q_INVOKABLE void pickCurrencyRate(const QVariant &forexSelling);
    // The pricing sheet: the discount as a percent or as an amount of the gross, the ÖTV list
    // and its rate. It opens on the line's discount.
    void startPricing();
    QString discountText() const { return m_discountText; }
    QString otvRateText();
    QString otvCodeText();
    Q_INVOKABLE void setDiscountText(const QString &text);
    Q_INVOKABLE void toggleDiscountMode();
    Q_INVOKABLE QVariantList otvCodeTexts() const;
    Q_INVOKABLE void pickOtvCode(int index);
    Q_INVOKABLE void clearOtvCode();
    Q_INVOKABLE void setOtvRateText(const QString &text);
    Q_INVOKABLE void clearOtvRate();
    Q_INVOKABLE void toggleDetails();

    QString toString() const;

signals:
    void invoiceItemBuilderChanged();
    void invoiceItemListChanged();
    void invoiceItemUpdateDtoChanged();
    void canChangeMesaurementUnitChanged();
    void calculateDiscountOnPercentChanged();
    void itemCardsChanged();
    void totalsChanged();
    void discountTextChanged();

private:
    std::optional<api::StockDto> lineStock() const;
    std::optional<std::int64_t> priceCurrencyId() const;
    bool showsRate() const;
    double invoiceRate() const;
    // The line's discount as the current mode writes it: a percent, or an amount of the gross.
    QString lineDiscountText();
    void setDiscountFieldText(const QString &text);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    DefinitionStore &m_definitions;
    InvoiceStore &m_invoices;
    AppSettingsStore &m_settings;
    StockStore &m_stocks;
    QuickStockViewModel &m_quickStocks;
    QuickStockPriceViewModel &m_quickPrices;
    std::function<std::optional<std::string>()> m_draftActId;

    api::InvoiceItemCreateDtoBuilder m_builder;
    api::List<api::InvoiceItemDto> m_items;
    std::optional<api::InvoiceItemDto> m_updating;
    FormHelper m_fields {QStringLiteral("product_and_services_form")};
    bool m_canChangeUnit = true;
    bool m_discountOnPercent = false;
    QString m_discountText;
};

} // namespace brantel
