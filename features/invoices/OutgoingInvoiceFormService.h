#pragma once

#include "api/records/invoice/InvoiceItemCreateDto.h"
#include "api/records/invoice/InvoiceItemDto.h"
#include "api/records/invoice/InvoiceTypes.h"
#include "api/records/invoice/SgkDocRefTypes.h"
#include "api/serialization/List.h"
#include "features/invoices/OutgoingInvoiceEditorHooks.h"

#include <QJSValue>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class DefinitionStore;
class FeatureRegistry;
class FormHelper;
class InvoiceHeaderStepModel;
class InvoiceStore;
class MessageStore;
class Navigator;
class OutgoingInvoiceChargeDocRefViewModel;
class OutgoingInvoiceItemViewModel;
class OutgoingInvoiceSgkDocRefViewModel;
class OutgoingInvoiceViewModel;

// The outgoing invoice form's checks around its steps: the end check by invoice type before the
// success page, and the stored lines rewritten when the invoice type changed. Also the form
// page's step hooks.
class OutgoingInvoiceFormService final : public QObject
{
    Q_OBJECT
    // The items step's form: the line editor's.
    Q_PROPERTY(brantel::FormHelper *itemsForm READ itemsForm CONSTANT)
    // The header step's texts, options and picks.
    Q_PROPERTY(QObject *header READ headerObject CONSTANT)
public:
    struct Services
    {
        ApiClient &api;
        MessageStore &messages;
        Navigator &navigator;
        const DefinitionStore &definitions;
        const AppSettingsStore &settings;
        InvoiceStore &invoices;
        OutgoingInvoiceViewModel &outgoing;
        OutgoingInvoiceItemViewModel &items;
        OutgoingInvoiceSgkDocRefViewModel &sgk;
        OutgoingInvoiceChargeDocRefViewModel &charge;
    };
    explicit OutgoingInvoiceFormService(Services services, QObject *parent = nullptr);
    ~OutgoingInvoiceFormService() override;

    void setHeader(std::unique_ptr<InvoiceHeaderStepModel> header);
    InvoiceHeaderStepModel *header() const { return m_header.get(); }

    // The end check of the invoice's type; opens "/invoice-success" when it passes.
    QCoro::Task<> finishOutgoingInvoice(api::List<api::InvoiceItemDto> items,
                                        std::optional<api::InvoiceTypes> type,
                                        std::optional<api::SgkDocRefTypes> sgkType);
    // Each shows the first failing condition as an info message.
    bool validateVatPercentsInRange(const api::List<api::InvoiceItemDto> &items) const;
    bool validateSatisVat(const api::List<api::InvoiceItemDto> &items) const;
    bool validateOzelMatrahItems(const api::List<api::InvoiceItemDto> &items) const;
    bool validateTevkifatItems(const api::List<api::InvoiceItemDto> &items) const;
    bool validateIhracKayitliItems(const api::List<api::InvoiceItemDto> &items) const;
    bool validateSgkDocRef(std::optional<api::SgkDocRefTypes> sgkType) const;
    bool validateChargeDocRef() const;

    // The PUTs of the lines that the new type changes, run together; the first failure is
    // shown (each failing PUT shows its own) and passed on.
    QCoro::Task<> updateItemsForInvoiceType(api::List<api::InvoiceItemDto> items,
                                            api::InvoiceTypes type);
    // The line's update for a type that is not exempt; none when it needs none. A failed stock
    // lookup passes on.
    QCoro::Task<std::optional<api::InvoiceItemCreateDtoBuilder>>
    itemUpdateForInvoiceType(api::InvoiceItemDto item, api::InvoiceTypes type);

    // The form page's hooks. Leaving the header step saves the draft and rewrites the lines
    // after a type change; done(true) lets the form move on.
    Q_INVOKABLE void leaveHeaderStep(const QJSValue &done);
    Q_INVOKABLE void openItemSheetWhenEmpty();
    Q_INVOKABLE void finishForm();
    FormHelper *itemsForm();

private:
    void info(const char *key) const;

    QObject *headerObject() const;

    Services m_services;
    std::unique_ptr<InvoiceHeaderStepModel> m_header;
};

// The form's registration: the service, its QML singleton and the form's routes.
void registerOutgoingInvoiceForm(FeatureRegistry &registry);
// The view models the draft save calls, each looked up when it runs.
OutgoingInvoiceEditorHooks outgoingInvoiceEditorHooks();

} // namespace brantel
