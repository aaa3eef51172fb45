#pragma once

#include "api/records/invoice/InvoiceItemCreateDto.h"
#include "api/records/invoice/InvoiceItemDto.h"
#include "api/records/invoice/TaxExemptReasonModel.h"
#include "api/records/invoice/TevkifatRatioModel.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

enum class InvoicesQml;
class AppSettingsStore;
class DefinitionStore;
class InvoiceStore;
class MessageStore;
class ModalStack;
class OutgoingInvoiceLine;
class QuickOtherTaxesViewModel;
class QuickTaxExemptsViewModel;
class QuickTevkifatViewModel;

// The taxes of the line being edited: its VAT, the withholding or the exemption reason the
// invoice's type asks for (with their pickers), and the other tax of a stored line taken back
// into the pricing sheet. Which fields show follows the invoice type and scenario selected in
// the invoice store when they are read.
class OutgoingInvoiceItemTaxesViewModel final : public QObject
{
    Q_OBJECT
    // What the item form's tax fields show.
    Q_PROPERTY(QVariantMap taxes READ taxes NOTIFY taxesChanged)
    // The tax pickers' rows.
    Q_PROPERTY(QVariantList tevkifatRows READ tevkifatRows NOTIFY pickersChanged)
    Q_PROPERTY(QVariantList taxExemptRows READ taxExemptRows NOTIFY pickersChanged)
    Q_PROPERTY(QString taxExemptTitle READ taxExemptTitle NOTIFY pickersChanged)
public:
    struct Services
    {
        MessageStore &messages;
        ModalStack &modals;
        const DefinitionStore &definitions;
        const InvoiceStore &invoices;
        const AppSettingsStore &settings;
        QuickTaxExemptsViewModel &taxExempts;
        QuickTevkifatViewModel &tevkifat;
        QuickOtherTaxesViewModel &otherTaxes;
        OutgoingInvoiceLine &line;
    };
    explicit OutgoingInvoiceItemTaxesViewModel(Services services, QObject *parent = nullptr);

    bool isIstisna() const;
    bool isIade() const;
    bool showTevkifatRatios() const;
    bool showTaxExemptReasons() const;
    QString taxExemptsFieldName() const;

    // The withholding or exemption the settings give the invoice's type, else none.
    void applyDefaultItemTaxes();
    void clearItemTaxes();
    void setTevkifatRatio(const std::optional<api::TevkifatRatioModel> &ratio);
    void setTaxExemptReason(const std::optional<api::TaxExemptReasonModel> &reason);
    // The other tax a stored line carries, chosen again in the other-taxes list.
    void applyOtherTaxesOfItem(const api::InvoiceItemDto &item);

    QVariantMap taxes() const;
    QVariantList tevkifatRows() const;
    QVariantList taxExemptRows() const;
    QString taxExemptTitle() const;

    // VAT.
    Q_INVOKABLE void chooseVatRate(int index);
    Q_INVOKABLE void setVatPercentText(const QVariant &text);
    Q_INVOKABLE void removeVatFromUnitPrice();
    // The withholding and the exemption, and their pickers.
    Q_INVOKABLE void pickTevkifat();
    Q_INVOKABLE void pickTaxExempt();
    Q_INVOKABLE void clearTevkifat();
    Q_INVOKABLE void clearTaxExempt();
    Q_INVOKABLE void searchTaxExempts(const QString &text);
    Q_INVOKABLE void searchTevkifat(const QString &text);
    Q_INVOKABLE void chooseTaxExempt(int index);
    Q_INVOKABLE void chooseTevkifat(int index);

signals:
    void taxesChanged();
    void pickersChanged();

private:
    // A pick's text, shown while the line keeps its code: the picker's search may have left the
    // picked entry off the list that the text is otherwise read from.
    struct Picked
    {
        std::optional<std::string> code;
        QString text;
    };
    static QString pickedOr(const std::optional<Picked> &picked,
                            const std::optional<std::string> &code, QString listed);

    api::InvoiceItemCreateDtoBuilder &line() const;
    // The picker opens once its list has loaded; a failed load is shown instead.
    void showPickerAfter(QCoro::Task<> load, InvoicesQml sheet);

    Services m_services;
    std::optional<Picked> m_exempt;
    std::optional<Picked> m_tevkifat;
};

} // namespace brantel
