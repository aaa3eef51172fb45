/*
 * Separates references that are stored from those that so far are only builders, and holds one
 * optional selection for each kind. isUpdateMode() is true as soon as either is set; each setter
 * changes one and leaves the other alone, so both can be set at once. The loaded list and the
 * selections are replaced through emitting setters, while the builders are handed out for direct
 * change.
 */
#pragma once

#include "api/records/invoice/InvoiceDocRefCreateDto.h"
#include "api/records/invoice/InvoiceDocRefDto.h"
#include "api/serialization/List.h"
#include "ui_kit/forms/FormHelper.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;

// The return references of an outgoing invoice: the earlier invoices a return invoice refers
// to, stored as records of their own, and those entered before the invoice exists.
class OutgoingInvoiceDocRefViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectionChanged)
    Q_PROPERTY(brantel::FormHelper *docRefFormModel READ docRefFormModel CONSTANT)
public:
    OutgoingInvoiceDocRefViewModel(ApiClient &api, MessageStore &messages,
                                   const CompanyStore &companies, QObject *parent = nullptr);

    FormHelper *docRefFormModel() { return &m_form; }
    const api::List<api::InvoiceDocRefDto> &invoiceDocRefList() const { return m_list; }
    void setInvoiceDocRefList(api::List<api::InvoiceDocRefDto> list);
    // Callers may add or remove builders themselves, and no signal tells of it. reset() clears the
    // vector, which ends the life of each builder in it.
    std::vector<std::unique_ptr<api::InvoiceDocRefCreateDtoBuilder>> &
    notCreatedDocRefCreateBuilderList()
    {
        return m_notCreated;
    }
    const std::optional<api::InvoiceDocRefDto> &createdSelectedDocRefToUpdate() const
    {
        return m_createdSelected;
    }
    void setCreatedSelectedDocRefToUpdate(std::optional<api::InvoiceDocRefDto> ref);
    const std::optional<api::InvoiceDocRefCreateDto> &notCreatedSelectedDocRefToUpdate() const
    {
        return m_notCreatedSelected;
    }
    void setNotCreatedSelectedDocRefToUpdate(std::optional<api::InvoiceDocRefCreateDto> ref);
    api::InvoiceDocRefCreateDtoBuilder &docRefCreateBuilder() { return m_builder; }
    // Set by getInvoiceDocRefList() before its request, so after a failed load it names the
    // invoice that was asked for, not the one whose references are in the list.
    const std::optional<std::string> &invoiceId() const { return m_invoiceId; }

    bool isCreatedSelected() const { return m_createdSelected.has_value(); }
    bool isNotCreatedSelected() const { return m_notCreatedSelected.has_value(); }
    bool isUpdateMode() const { return isCreatedSelected() || isNotCreatedSelected(); }

    // Loads the invoice's stored return references; a failure is shown and passed on.
    QCoro::Task<> getInvoiceDocRefList(std::optional<std::string> invoiceId);
    void reset();

    QString toString() const;

signals:
    void invoiceDocRefListChanged();
    void selectionChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    const CompanyStore &m_companies;
    FormHelper m_form {QStringLiteral("doc_ref_form")};
    api::List<api::InvoiceDocRefDto> m_list;
    // Held by pointer so that a builder keeps its address when the vector grows.
    std::vector<std::unique_ptr<api::InvoiceDocRefCreateDtoBuilder>> m_notCreated;
    std::optional<api::InvoiceDocRefDto> m_createdSelected;
    std::optional<api::InvoiceDocRefCreateDto> m_notCreatedSelected;
    api::InvoiceDocRefCreateDtoBuilder m_builder;
    std::optional<std::string> m_invoiceId;
};

} // namespace brantel
