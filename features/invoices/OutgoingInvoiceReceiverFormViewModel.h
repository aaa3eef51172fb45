#pragma once

#include "api/records/act/ActCreateDto.h"
#include "api/records/act/ActDto.h"
#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/ContactInfoBaseDto.h"
#include "ui_kit/forms/FormHelper.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;
class Navigator;
class OutgoingInvoiceReceiverViewModel;

// The receiver entered on the spot from the receiver step: the new act, its invoice address
// and its contact, filled from the typed tax number. An act the company already has with that
// number is offered first; otherwise the tax-payer registry and the e-invoice user list fill
// the identity fields, which are then not to be typed.
class OutgoingInvoiceReceiverFormViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(brantel::FormHelper *form READ form CONSTANT)
public:
    OutgoingInvoiceReceiverFormViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                         Navigator &navigator, const CompanyStore &companies,
                                         DefinitionStore &definitions,
                                         OutgoingInvoiceReceiverViewModel &receiver,
                                         QObject *parent = nullptr);

    api::ActCreateDtoBuilder &actBuilder() { return m_act; }
    api::AddressBaseDtoBuilder &addressBuilder() { return m_address; }
    api::ContactInfoBaseDtoBuilder &contactBuilder() { return m_contact; }
    FormHelper *form() { return &m_form; }
    bool isEnabled() const { return m_isEnabled; }
    void setIsEnabled(bool enabled);

    // New empty builders for a customer-and-supplier, as each opening of the form starts.
    void newBuilders();
    QCoro::Task<> init();
    QCoro::Task<> setRequiredFields(QString searchText);
    QCoro::Task<> fetchAndSetAct(std::optional<std::string> taxNumber);
    QCoro::Task<std::optional<api::ActDto>> checkIfVknTcknExists(std::optional<std::string> number);
    void applyScenarioFlags();
    void fillFromTaxPayer(const std::string &taxNumber);
    void fillAddressFromTaxPayer();
    void setScenarioFromDefinitions();
    void clearReceiverFields();
    void setAbroadCustomer();
    void setCommunityCompany();

    // The quick receiver form (OutgoingInvoiceQuickReceiver.cpp): opened with the receiver
    // search text, it creates the act with its invoice and delivery address and, from the
    // invoice form, selects it as receiver.
    QCoro::Task<> openForm(QString searchText);
    QCoro::Task<> addAct(bool forInvoiceForm = true);
    QCoro::Task<> createActDeliveryAddressAndContact(std::optional<std::string> actId,
                                                     bool forInvoiceForm, bool contactLeftOut);

    QString toString() const;

signals:
    void isEnabledChanged();

private:
    QCoro::Task<> takeExistingAct(std::string taxNumber);
    QCoro::Task<> startOver();
    void setField(const char *name, const QVariant &value);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    DefinitionStore &m_definitions;
    OutgoingInvoiceReceiverViewModel &m_receiver;
    api::ActCreateDtoBuilder m_act;
    api::AddressBaseDtoBuilder m_address;
    api::ContactInfoBaseDtoBuilder m_contact;
    FormHelper m_form {QStringLiteral("receiver_create")};
    bool m_isEnabled = false;
};

} // namespace brantel
