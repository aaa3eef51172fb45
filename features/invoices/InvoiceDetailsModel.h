#pragma once

#include "api/records/invoice/InvoiceDto.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace brantel {

class InvoiceStore;
class MessageStore;
class ModalRoute;
class ModalStack;

// What the invoice details sheet shows of the brief the invoice store holds: the audit rows
// that have a value, the provider's status text, and whether the provider can be asked again.
// Follows the store's brief, so a refresh changes the open sheet in place.
class InvoiceDetailsModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(bool showRefresh READ showRefresh CONSTANT)
    Q_PROPERTY(QColor statusColor READ statusColor CONSTANT)
public:
    InvoiceDetailsModel(InvoiceStore &store, MessageStore &messages, api::InvoiceDto invoice,
                        QObject *parent = nullptr);

    // Each row: { labelKey, value }.
    QVariantList rows() const;
    QString description() const;
    bool showRefresh() const;
    QColor statusColor() const;

    // Asks the provider for the invoice's status, then reloads the brief.
    Q_INVOKABLE void refresh();

signals:
    void changed();

private:
    InvoiceStore &m_store;
    MessageStore &m_messages;
    api::InvoiceDto m_invoice;
};

// Opens the details sheet of the invoice over the current page.
ModalRoute *showInvoiceDetailsSheet(ModalStack &modals, InvoiceStore &store, MessageStore &messages,
                                    const api::InvoiceDto &invoice);

} // namespace brantel
