#pragma once

#include "forms/invoice/OutgoingInvoiceHeaderForm.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <qcoro/qcorotask.h>

namespace brantel {

class CompanyStore;
class DefinitionStore;
class InvoiceStore;
class MessageStore;
class OutgoingInvoiceDraft;
class OutgoingInvoiceSgkDocRefViewModel;
class OutgoingInvoiceViewModel;
class WarehouseViewModel;

// The invoice header step's side of the draft: the texts and options its fields show, the picks
// that write the draft (issue date, warehouse, currency and rate, scenario, type, number
// template, e-archive sending type, SGK document type) and the form of its typed fields (payee
// and note), which writes each edit into the draft and reads the draft again when it is
// replaced. The texts follow the draft, whichever step made the choice.
class InvoiceHeaderStepModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::OutgoingInvoiceHeaderForm *form READ form CONSTANT)
    // The texts of the picked values.
    Q_PROPERTY(QString issueDateText READ issueDateText NOTIFY changed)
    Q_PROPERTY(QString warehouseText READ warehouseText NOTIFY changed)
    Q_PROPERTY(QString currencyText READ currencyText NOTIFY changed)
    Q_PROPERTY(QString rateText READ rateText NOTIFY changed)
    // The draft's currency, -1 without one.
    Q_PROPERTY(int currencyId READ currencyId NOTIFY changed)
    Q_PROPERTY(QString scenarioText READ scenarioText NOTIFY changed)
    Q_PROPERTY(QString typeText READ typeText NOTIFY changed)
    Q_PROPERTY(QString docNoTemplateText READ docNoTemplateText NOTIFY changed)
    Q_PROPERTY(QString eArchiveSendingTypeText READ eArchiveSendingTypeText NOTIFY changed)
    Q_PROPERTY(QString sgkDocTypeText READ sgkDocTypeText NOTIFY changed)
    // What the step shows.
    Q_PROPERTY(bool showsCurrencyRate READ showsCurrencyRate NOTIFY changed)
    Q_PROPERTY(bool showsEArchive READ showsEArchive NOTIFY changed)
    Q_PROPERTY(bool showsSgk READ showsSgk NOTIFY changed)
    Q_PROPERTY(bool showsPayee READ showsPayee NOTIFY changed)
    Q_PROPERTY(bool showsBadge READ showsBadge NOTIFY changed)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    // "invoice", "archive" or "info".
    Q_PROPERTY(QString badgeKind READ badgeKind NOTIFY changed)
    Q_PROPERTY(bool showsMinDate READ showsMinDate NOTIFY changed)
    Q_PROPERTY(QString minDateText READ minDateText NOTIFY changed)
    Q_PROPERTY(QStringList warehouseTexts READ warehouseTexts NOTIFY changed)
    Q_PROPERTY(QStringList currencyTexts READ currencyTexts NOTIFY changed)
    Q_PROPERTY(QStringList scenarioTexts READ scenarioTexts NOTIFY changed)
    Q_PROPERTY(QStringList typeTexts READ typeTexts NOTIFY changed)
    Q_PROPERTY(QStringList templateTexts READ templateTexts NOTIFY changed)
public:
    struct Services
    {
        MessageStore &messages;
        DefinitionStore &definitions;
        CompanyStore &companies;
        InvoiceStore &invoices;
        WarehouseViewModel &warehouses;
        OutgoingInvoiceViewModel &outgoing;
        OutgoingInvoiceSgkDocRefViewModel &sgk;
    };
    explicit InvoiceHeaderStepModel(Services services, QObject *parent = nullptr);

    forms::OutgoingInvoiceHeaderForm *form() { return &m_form; }

    QString issueDateText() const;
    QString warehouseText() const;
    QString currencyText() const;
    QString rateText() const;
    int currencyId() const;
    QString scenarioText() const;
    QString typeText() const;
    QString docNoTemplateText() const;
    QString eArchiveSendingTypeText() const;
    QString sgkDocTypeText() const;
    bool showsCurrencyRate() const;
    bool showsEArchive() const;
    bool showsSgk() const;
    bool showsPayee() const;
    bool showsBadge() const;
    QString badgeText() const;
    QString badgeKind() const;
    bool showsMinDate() const;
    QString minDateText() const;
    QStringList warehouseTexts() const;
    QStringList currencyTexts() const;
    QStringList scenarioTexts() const;
    QStringList typeTexts() const;
    QStringList templateTexts() const;
    Q_INVOKABLE QStringList eArchiveSendingTypeTexts() const;
    Q_INVOKABLE QStringList sgkDocTypeTexts() const;
    // The issue date picker's range and start, as local date-times.
    Q_INVOKABLE QDateTime earliestIssueDate() const;
    Q_INVOKABLE QDateTime issueDateValue() const;

    Q_INVOKABLE void pickIssueDate(const QDateTime &local);
    Q_INVOKABLE void pickWarehouse(int index);
    Q_INVOKABLE void pickCurrency(int index);
    Q_INVOKABLE void typeCurrencyRate(const QString &text);
    // The rate sheet's rows, and the selling rate of the row picked there (none without one).
    Q_INVOKABLE QVariantList currencyRates() const;
    Q_INVOKABLE void pickCurrencyRate(const QVariant &forexSelling);
    // A note picked in the quick note sheet joins the note once, on a line of its own.
    Q_INVOKABLE void pickInvoiceNote(const QString &note);
    // The exchange-rate field's check: required, and a number above 0, as the lines in another
    // currency are divided by it.
    Q_INVOKABLE QVariant currencyRateRule() const;
    Q_INVOKABLE void pickScenario(int index);
    Q_INVOKABLE void pickInvoiceType(int index);
    Q_INVOKABLE void pickDocNoTemplate(int index);
    Q_INVOKABLE void pickEArchiveSendingType(int index);
    Q_INVOKABLE void pickSgkDocType(int index);
    // The payee account chosen in the picker.
    Q_INVOKABLE void takePayeeIban(const QString &iban);

    QCoro::Task<> reloadTypesForScenario();
    void selectDefaultDocNoTemplate();

signals:
    void changed();
    // The form answers these for the other steps: a picked issue date has the receiver's
    // registration checked again; a type about to change starts the items step's line again.
    void issueDatePicked();
    void typeChanging();

private:
    void touch();
    // The draft was replaced or changed under the form: the form reads it again.
    void reloadForm();
    void draftChanged();
    OutgoingInvoiceDraft &draft() const;

    Services m_services;
    forms::OutgoingInvoiceHeaderForm m_form;
    // Set while the form reads the draft, so that the reading writes nothing back.
    bool m_loadingForm = false;
};

} // namespace brantel
