#pragma once

#include "api/records/invoice/InvoiceChargeDocRefCreateDto.h"
#include "api/records/invoice/InvoiceChargeDocRefDto.h"
#include "api/serialization/List.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;

// The charge reference (charging dates, number plate, vehicle and charge unit) of a charging
// invoice being edited. Its builder is what the draft's charge reference is made from.
class OutgoingInvoiceChargeDocRefViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectedDocRefChanged)
public:
    explicit OutgoingInvoiceChargeDocRefViewModel(ApiClient &api, QObject *parent = nullptr);

    const std::optional<api::InvoiceChargeDocRefDto> &selectedDocRef() const { return m_selected; }
    void setSelectedDocRef(std::optional<api::InvoiceChargeDocRefDto> docRef);
    const api::List<api::InvoiceChargeDocRefDto> &invoiceChargeDocRefList() const { return m_list; }
    api::InvoiceChargeDocRefCreateDtoBuilder &chargeDocRefBuilder() { return m_builder; }
    bool isUpdateMode() const { return m_selected.has_value(); }

    // Loads the invoice's stored reference; never fails: a failure goes to the console only.
    QCoro::Task<> getAndPrepInvoiceChargeDocRef(std::string invoiceId);
    // No selection and a new empty builder, as a new form starts.
    void reset();

    QString toString() const;

signals:
    void selectedDocRefChanged();

private:
    ApiClient &m_api;
    std::optional<api::InvoiceChargeDocRefDto> m_selected;
    api::List<api::InvoiceChargeDocRefDto> m_list;
    api::InvoiceChargeDocRefCreateDtoBuilder m_builder;
};

} // namespace brantel
