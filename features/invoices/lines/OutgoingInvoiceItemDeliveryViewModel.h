#pragma once

#include "api/records/act/ActAddressDto.h"
#include "api/records/act/ActDto.h"
#include "api/records/invoice/InvoiceItemDeliveryDetailCreateDto.h"
#include "api/records/invoice/InvoiceItemDeliveryDetailDto.h"
#include "api/serialization/List.h"
#include "features/invoices/lines/InvoiceLineDraft.h"
#include "ui_kit/forms/FormHelper.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalRoute;
class ModalStack;
class OutgoingInvoiceLine;

// The delivery detail of one line of an export invoice, which a new line carries inside itself
// and a stored line changes through its own endpoint (the invoice's own delivery is
// OutgoingInvoiceDeliveryViewModel's), and whether the invoice shows delivery data at all.
class OutgoingInvoiceItemDeliveryViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectedChanged)
    Q_PROPERTY(brantel::FormHelper *deliveryFormModel READ deliveryFormModel CONSTANT)
    // Export invoices carry delivery data.
    Q_PROPERTY(bool shown READ isShown NOTIFY draftChanged)
    // The choices, each {id, text}.
    Q_PROPERTY(QVariantList deliveryTermItems READ deliveryTermItems NOTIFY definitionsChanged)
    Q_PROPERTY(QVariantList transportModeItems READ transportModeItems NOTIFY definitionsChanged)
    Q_PROPERTY(QVariantList packagingTypeItems READ packagingTypeItems NOTIFY definitionsChanged)
    Q_PROPERTY(QVariantList addressItems READ addressItems NOTIFY actAddressListChanged)
    // The detail being edited, field by field as the sheet binds it both ways: the choices by
    // id with their texts, the texts (empty when unset) and the amounts as the field writes
    // them (an empty or unreadable one is 0).
    Q_PROPERTY(
        QVariant deliveryTermId READ deliveryTermId WRITE setDeliveryTermId NOTIFY detailChanged)
    Q_PROPERTY(QString deliveryTermText READ deliveryTermText NOTIFY detailChanged)
    Q_PROPERTY(
        QVariant transportModeId READ transportModeId WRITE setTransportModeId NOTIFY detailChanged)
    Q_PROPERTY(QString transportModeText READ transportModeText NOTIFY detailChanged)
    Q_PROPERTY(
        QString shipToAddressId READ shipToAddressId WRITE setShipToAddressId NOTIFY detailChanged)
    Q_PROPERTY(QString shipToAddressText READ shipToAddressText NOTIFY detailChanged)
    Q_PROPERTY(
        QVariant packagingTypeId READ packagingTypeId WRITE setPackagingTypeId NOTIFY detailChanged)
    Q_PROPERTY(QString packagingTypeText READ packagingTypeText NOTIFY detailChanged)
    Q_PROPERTY(QString packageNo READ packageNo WRITE setPackageNo NOTIFY detailChanged)
    Q_PROPERTY(QString packageQuantityText READ packageQuantityText WRITE setPackageQuantityText
                   NOTIFY detailChanged)
    Q_PROPERTY(
        QString grossWeightText READ grossWeightText WRITE setGrossWeightText NOTIFY detailChanged)
    Q_PROPERTY(QString netWeightText READ netWeightText WRITE setNetWeightText NOTIFY detailChanged)
    Q_PROPERTY(
        QString grossVolumeText READ grossVolumeText WRITE setGrossVolumeText NOTIFY detailChanged)
    Q_PROPERTY(QString netVolumeText READ netVolumeText WRITE setNetVolumeText NOTIFY detailChanged)
    Q_PROPERTY(QString handlingCode READ handlingCode WRITE setHandlingCode NOTIFY detailChanged)
    Q_PROPERTY(QString handlingInstructions READ handlingInstructions WRITE setHandlingInstructions
                   NOTIFY detailChanged)
    Q_PROPERTY(QString transportHandlingQuantityText READ transportHandlingQuantityText WRITE
                   setTransportHandlingQuantityText NOTIFY detailChanged)
    Q_PROPERTY(QString goodsItemQuantityText READ goodsItemQuantityText WRITE
                   setGoodsItemQuantityText NOTIFY detailChanged)
public:
    struct Services
    {
        ApiClient &api;
        MessageStore &messages;
        ModalStack &modals;
        const CompanyStore &companies;
        const DefinitionStore &definitions;
        InvoiceLineDraft draft;
        OutgoingInvoiceLine &line;
    };
    // `addActAddress` opens the acts' address form for an act: here the receiver in the draft.
    OutgoingInvoiceItemDeliveryViewModel(Services services,
                                         std::function<void(const api::ActDto &act)> addActAddress,
                                         QObject *parent = nullptr);

    FormHelper *deliveryFormModel() { return &m_form; }
    const std::optional<api::InvoiceItemDeliveryDetailDto> &
    selectedInvoiceItemDeliveryDetail() const
    {
        return m_selected;
    }
    void setSelectedInvoiceItemDeliveryDetail(std::optional<api::InvoiceItemDeliveryDetailDto> d);
    const api::List<api::ActAddressDto> &actAddressList() const { return m_addresses; }
    void setActAddressList(api::List<api::ActAddressDto> list);
    api::InvoiceItemDeliveryDetailCreateDtoBuilder &deliveryDetailBuilder() { return m_builder; }

    bool isUpdateMode() const { return m_selected.has_value(); }
    bool isShown() const;
    // The delivery term's name, a line feed and the transport mode's name; none when either
    // is not among the definitions.
    std::optional<QString> selectedInvoiceItemDeliveryDetailString() const;
    // What the line's delivery field shows: the summary last saved from the sheet, else the
    // stored detail's.
    QString deliverySummary() const;
    // A new line, or a stored one opened: a summary saved for the line before goes.
    void forgetSavedSummary();
    // The company left: the receiver's addresses and the line's delivery detail go.
    void forgetCompanyData();
    QVariantList deliveryTermItems() const;
    QVariantList transportModeItems() const;
    QVariantList packagingTypeItems() const;
    QVariantList addressItems() const;

    // Both loads side by side; then the sheet starts from the saved detail, else empty.
    QCoro::Task<> initDeliveryForm(std::optional<std::string> actId,
                                   std::optional<std::string> itemId);
    // Loads fail with a message and pass the failure on.
    QCoro::Task<> loadActAddresses(std::optional<std::string> actId);
    QCoro::Task<> loadInvoiceItemDeliveryDetail(std::optional<std::string> itemId);
    QCoro::Task<> openItemDeliveryFormTask(std::optional<std::string> actId,
                                           std::optional<std::string> itemId);
    QCoro::Task<> submitDeliveryFormTask();
    QCoro::Task<> updateInvoiceItemDeliveryDetail();
    void showDeliverySummary();

    // The item form's delivery field: loads, then opens the sheet; nothing without a receiver.
    Q_INVOKABLE void openItemDeliveryForm(const QString &actId, const QString &itemId);
    // The sheet's add or update button.
    Q_INVOKABLE void submitDeliveryForm();
    Q_INVOKABLE void closeDeliveryForm();
    Q_INVOKABLE bool canAddAddress() const;
    Q_INVOKABLE void addAddress();
    QVariant deliveryTermId();
    void setDeliveryTermId(const QVariant &id);
    QString deliveryTermText();
    QVariant transportModeId();
    void setTransportModeId(const QVariant &id);
    QString transportModeText();
    QString shipToAddressId();
    void setShipToAddressId(const QString &id);
    QString shipToAddressText();
    QVariant packagingTypeId();
    void setPackagingTypeId(const QVariant &id);
    QString packagingTypeText();
    QString packageNo();
    void setPackageNo(const QString &text);
    QString packageQuantityText();
    void setPackageQuantityText(const QString &text);
    QString grossWeightText();
    void setGrossWeightText(const QString &text);
    QString netWeightText();
    void setNetWeightText(const QString &text);
    QString grossVolumeText();
    void setGrossVolumeText(const QString &text);
    QString netVolumeText();
    void setNetVolumeText(const QString &text);
    QString handlingCode();
    void setHandlingCode(const QString &text);
    QString handlingInstructions();
    void setHandlingInstructions(const QString &text);
    QString transportHandlingQuantityText();
    void setTransportHandlingQuantityText(const QString &text);
    QString goodsItemQuantityText();
    void setGoodsItemQuantityText(const QString &text);

    QString toString() const;

signals:
    void selectedChanged();
    void actAddressListChanged();
    void draftChanged();
    void definitionsChanged();
    void detailChanged();

private:
    using DetailBuilder = api::InvoiceItemDeliveryDetailCreateDtoBuilder;
    // A field of the detail set to a new value; the sheet's bindings follow.
    template<typename Value>
    void setDetail(DetailBuilder &(DetailBuilder::*set)(std::optional<Value>),
                   std::optional<Value> value);
    void replaceDetail(DetailBuilder builder);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    const CompanyStore &m_companies;
    const DefinitionStore &m_definitions;
    InvoiceLineDraft m_draft;
    OutgoingInvoiceLine &m_line;
    std::function<void(const api::ActDto &act)> m_addActAddress;
    FormHelper m_form {QStringLiteral("invoice_item_delivery_form")};
    std::optional<api::InvoiceItemDeliveryDetailDto> m_selected;
    std::optional<QString> m_savedSummary;
    api::List<api::ActAddressDto> m_addresses;
    api::InvoiceItemDeliveryDetailCreateDtoBuilder m_builder;
    QPointer<ModalRoute> m_sheet;
};

} // namespace brantel
