#pragma once

#include "api/records/invoice/InvoiceSgkDocRefCreateDto.h"
#include "api/records/invoice/InvoiceSgkDocRefDto.h"
#include "api/serialization/List.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;

// The SGK reference (type, dates, document number, tax payer) of an Sgk invoice being edited.
// Its builder is what the draft's SGK reference is made from.
class OutgoingInvoiceSgkDocRefViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectedDocRefChanged)
public:
    OutgoingInvoiceSgkDocRefViewModel(ApiClient &api, const CompanyStore &companies,
                                      QObject *parent = nullptr);

    const api::List<api::InvoiceSgkDocRefDto> &invoiceSgkDocRefList() const { return m_list; }
    const std::optional<api::InvoiceSgkDocRefDto> &selectedDocRef() const { return m_selected; }
    void setSelectedDocRef(std::optional<api::InvoiceSgkDocRefDto> docRef);
    api::InvoiceSgkDocRefCreateDtoBuilder &sgkDocRefBuilder() { return m_builder; }
    bool isUpdateMode() const { return m_selected.has_value(); }

    // Loads the invoice's stored reference; a failure passes on without a message.
    QCoro::Task<> getAndPrepInvoiceSgkDocRef(std::string invoiceId);
    void reset();

    QString toString() const;

signals:
    void selectedDocRefChanged();

private:
    ApiClient &m_api;
    const CompanyStore &m_companies;
    api::List<api::InvoiceSgkDocRefDto> m_list;
    std::optional<api::InvoiceSgkDocRefDto> m_selected;
    api::InvoiceSgkDocRefCreateDtoBuilder m_builder;
};

} // namespace brantel
