#pragma once

#include "api/records/act/ActCreateDto.h"
#include "api/records/act/ActDto.h"
#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/CityModelWithDistricts.h"
#include "api/records/framework/ContactInfoBaseDto.h"
#include "api/records/framework/CountryModel.h"
#include "api/records/invoice/InvoiceScenarios.h"
#include "ui_kit/forms/FormHelper.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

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
    // The fields' texts by field name, and the option lists that follow the picks.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)
    Q_PROPERTY(QStringList cityTexts READ cityTexts NOTIFY changed)
    Q_PROPERTY(QStringList scenarioTexts READ scenarioTexts NOTIFY changed)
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
    // A country clears the city, loads the country's cities and takes the first one.
    QCoro::Task<> onCountrySelect(std::optional<api::CountryModel> country);
    void onCitySelect(std::optional<api::CityModelWithDistricts> city);
    void onScenarioSelect(std::optional<api::InvoiceScenarios> scenario);
    QVariantMap texts();
    Q_INVOKABLE QStringList countryTexts() const;
    QStringList cityTexts() const;
    Q_INVOKABLE QStringList currencyTexts() const;
    Q_INVOKABLE QStringList actTypeTexts() const;
    QStringList scenarioTexts() const;
    Q_INVOKABLE bool hasSeveralCountries() const;
    Q_INVOKABLE void write(const QString &field, const QVariant &value);
    Q_INVOKABLE void lookUp(const QString &taxNumber);
    Q_INVOKABLE void clearTaxNumber();
    Q_INVOKABLE void pickCountry(int index);
    Q_INVOKABLE void pickCity(int index);
    Q_INVOKABLE void pickCurrency(int index);
    Q_INVOKABLE void pickActType(int index);
    Q_INVOKABLE void pickScenario(int index);
    // The save button: the form has been validated; failures are shown.
    Q_INVOKABLE void save();

    QString toString() const;

signals:
    void isEnabledChanged();
    void changed();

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
