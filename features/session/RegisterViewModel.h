#pragma once

#include "api/records/auth/UserCreateDto.h"
#include "api/records/company/CompanyCreateDto.h"
#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/ContactInfoBaseDto.h"
#include "api/records/framework/CountryWithCitiesModel.h"
#include "forms/auth/RegisterUserForm.h"
#include "forms/company/CompanyDetailsForm.h"
#include "forms/framework/AddressForm.h"
#include "shell/WriteAction.h"

#include <QObject>
#include <QProperty>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace brantel {

class ActionPage;
class ApiClient;
class DefinitionStore;
class MessageStore;
class ModalStack;
class ProfileViewModel;
class Navigator;
class KvkkViewModel;

// The records that the registration pages edit, the reference data they need, and the three
// registrations: a user with a new company, a user with an invitation code, a user without a
// company. The state outlives the pages; the sign-up sheet's entries reset what their page
// edits.
class RegisterViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant email READ emailValue WRITE setEmailValue NOTIFY emailChanged)
    // Items of the pickers: { id, name } for currencies and cities, { id, name, nativeName }
    // for countries.
    Q_PROPERTY(QVariantList currencies READ currencies NOTIFY definitionsChanged)
    Q_PROPERTY(QVariantList countries READ countries NOTIFY definitionsChanged)
    Q_PROPERTY(QVariantList cities READ cities NOTIFY definitionsChanged)
    Q_PROPERTY(QVariant defaultCurrencyId READ defaultCurrencyId CONSTANT)
    // The user, the company and its address as the pages edit them, bound both ways; every edit
    // goes into the builder the form stands for.
    Q_PROPERTY(brantel::forms::RegisterUserForm *user READ user CONSTANT)
    Q_PROPERTY(brantel::forms::CompanyDetailsForm *company READ company CONSTANT)
    Q_PROPERTY(brantel::forms::AddressForm *address READ address CONSTANT)
public:
    // The consents recorded after a registration: the personal-data clarification text and the
    // responsibility declaration.
    static constexpr std::int64_t clarificationConsentId = 6;
    static constexpr std::int64_t responsibilityConsentId = 11;
    static constexpr std::int64_t defaultCountryId = 1;

    QString toString() const;

    // The default currency of a new company comes from the app settings of the company
    // feature, handed in by the composition.
    RegisterViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                      Navigator &navigator, DefinitionStore &definitions, KvkkViewModel &kvkk,
                      ProfileViewModel &profile, std::function<QVariant()> defaultCurrencyId,
                      QObject *parent = nullptr);
    ~RegisterViewModel() override;

    api::UserCreateDtoBuilder &userBuilder() { return m_userBuilder; }
    void setUserBuilder(api::UserCreateDtoBuilder builder);
    api::CompanyCreateDtoBuilder &companyBuilder() { return m_companyBuilder; }
    void setCompanyBuilder(api::CompanyCreateDtoBuilder builder);
    api::AddressBaseDtoBuilder &addressBuilder() { return m_addressBuilder; }
    void setAddressBuilder(api::AddressBaseDtoBuilder builder);
    api::ContactInfoBaseDtoBuilder &contactInfoBuilder() { return m_contactInfoBuilder; }
    const api::CountryWithCitiesModel &countryDetails() const { return m_countryDetails; }
    std::optional<QString> email() const { return m_email; }
    void setEmail(std::optional<QString> email);

    QCoro::Task<> initStore();
    QCoro::Task<> openRegister();
    QCoro::Task<> openRegisterWithCode();
    QCoro::Task<> openRegisterWithoutCompany();
    Q_INVOKABLE void openResendMailForm();
    // The login page's sheet of the other ways in: the three registrations and the mail.
    Q_INVOKABLE void showSignUpOptions();

    QCoro::Task<> registerUserAndCompany();
    QCoro::Task<> registerUserWithCode();
    QCoro::Task<> registerUserWithoutCompany();

    // The sheet's entries and the pages' completions, started without waiting.
    Q_INVOKABLE void startRegister();
    Q_INVOKABLE void startRegisterWithCode();
    Q_INVOKABLE void startRegisterWithoutCompany();
    Q_INVOKABLE void completeRegisterUserAndCompany();
    Q_INVOKABLE void completeRegisterUserWithCode();
    Q_INVOKABLE void completeRegisterUserWithoutCompany();
    // The typed passwords are forgotten, as when the page is left.
    Q_INVOKABLE void clearPasswords();
    // The cities of the chosen country, loaded without waiting.
    Q_INVOKABLE void loadCountry(qint64 countryId);

    forms::RegisterUserForm *user() { return &m_userForm; }
    forms::CompanyDetailsForm *company() { return &m_companyForm; }
    forms::AddressForm *address() { return &m_addressForm; }

    QVariantList currencies() const;
    QVariantList countries() const;
    QVariantList cities() const;
    QVariant defaultCurrencyId() const;

signals:
    void emailChanged();
    void definitionsChanged();

private:
    // The back steps of the consents are those of `page`, the registration page they follow.
    QCoro::Task<> acceptRegistrationConsents(ActionPage page);
    QVariant emailValue() const;
    void setEmailValue(const QVariant &value);
    bool consentsGiven();
    QCoro::Task<> saveUserMail();
    void showRegistered();
    api::UserCreateDto userToSend();

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    ProfileViewModel &m_profile;
    DefinitionStore &m_definitions;
    std::function<QVariant()> m_defaultCurrencyId;
    KvkkViewModel &m_kvkk;
    api::CountryWithCitiesModel m_countryDetails;
    api::UserCreateDtoBuilder m_userBuilder;
    api::CompanyCreateDtoBuilder m_companyBuilder;
    api::AddressBaseDtoBuilder m_addressBuilder;
    api::ContactInfoBaseDtoBuilder m_contactInfoBuilder;
    std::optional<QString> m_email;
    forms::RegisterUserForm m_userForm;
    forms::CompanyDetailsForm m_companyForm;
    forms::AddressForm m_addressForm;
    ActionGate m_registering;
};

} // namespace brantel
