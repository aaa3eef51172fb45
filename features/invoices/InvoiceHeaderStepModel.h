#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

namespace brantel {

class CompanyStore;
class DefinitionStore;
class InvoiceStore;
class MessageStore;
class OutgoingInvoiceItemViewModel;
class OutgoingInvoiceReceiverViewModel;
class OutgoingInvoiceSgkDocRefViewModel;
class OutgoingInvoiceViewModel;
class WarehouseViewModel;

// The invoice header step's side of the draft: the texts and options its fields show and the
// picks that write the draft (issue date, warehouse, currency and rate, scenario, type, number
// template, e-archive sending type, SGK document type, payee and note).
class InvoiceHeaderStepModel final : public QObject
{
    Q_OBJECT
    // Grows with every change the step shows, so that its bindings read again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    struct Services
    {
        MessageStore &messages;
        DefinitionStore &definitions;
        CompanyStore &companies;
        InvoiceStore &invoices;
        WarehouseViewModel &warehouses;
        OutgoingInvoiceViewModel &outgoing;
        OutgoingInvoiceReceiverViewModel &receiver;
        OutgoingInvoiceItemViewModel &items;
        OutgoingInvoiceSgkDocRefViewModel &sgk;
    };
    explicit InvoiceHeaderStepModel(Services services, QObject *parent = nullptr);

    int revision() const { return m_revision; }

    // The fields' texts, by field name, and what is shown.
    Q_INVOKABLE QVariantMap texts() const;
    Q_INVOKABLE QVariantMap shown() const;
    Q_INVOKABLE QStringList warehouseTexts() const;
    Q_INVOKABLE QStringList currencyTexts() const;
    Q_INVOKABLE QStringList scenarioTexts() const;
    Q_INVOKABLE QStringList typeTexts() const;
    Q_INVOKABLE QStringList templateTexts() const;
    Q_INVOKABLE QStringList eArchiveSendingTypeTexts() const;
    Q_INVOKABLE QStringList sgkDocTypeTexts() const;
    // The issue date picker's range and start, as local date-times.
    Q_INVOKABLE QDateTime earliestIssueDate() const;
    Q_INVOKABLE QDateTime issueDateValue() const;

    Q_INVOKABLE void pickIssueDate(const QDateTime &local);
    Q_INVOKABLE void pickWarehouse(int index);
    Q_INVOKABLE void pickCurrency(int index);
    Q_INVOKABLE void typeCurrencyRate(const QString &text);
    // The exchange-rate field's check: required, and a number above 0, as the lines in another
    // currency are divided by it.
    Q_INVOKABLE QVariant currencyRateRule() const;
    Q_INVOKABLE void pickScenario(int index);
    Q_INVOKABLE void pickInvoiceType(int index);
    Q_INVOKABLE void pickDocNoTemplate(int index);
    Q_INVOKABLE void pickEArchiveSendingType(int index);
    Q_INVOKABLE void pickSgkDocType(int index);
    Q_INVOKABLE void setDraftText(const QString &field, const QVariant &value);
    // The payee account chosen in the picker.
    Q_INVOKABLE void takePayeeIban(const QString &iban);

    QCoro::Task<> reloadTypesForScenario();
    void selectDefaultDocNoTemplate();

signals:
    void changed();

private:
    void touch();
    void draftChanged();
    void setField(const QString &name, const QVariant &value);
    void resetItemForm();

    Services m_services;
    int m_revision = 0;
};

} // namespace brantel
