#pragma once

#include "api/records/act/ActCreateDto.h"
#include "api/records/act/ActDto.h"
#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/CityModelWithDistricts.h"
#include "api/records/framework/ContactInfoBaseDto.h"
#include "api/records/framework/CountryModel.h"
#include "api/records/invoice/InvoiceScenarios.h"
#include "features/acts/LookupFill.h"
#include "forms/act/ActForm.h"
#include "ui_kit/forms/FormHelper.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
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
    // The act's own fields.
    Q_PROPERTY(brantel::forms::ActForm *form READ form CONSTANT)
    // The page's fields, whose required rules the save checks once the number is checked.
    Q_PROPERTY(brantel::FormHelper *fields READ fields CONSTANT)
    // The address's and the contact's texts (nested in the act, so no fields of its form).
    Q_PROPERTY(QString districtOther READ districtOther WRITE setDistrictOther NOTIFY changed)
    Q_PROPERTY(QString street READ street WRITE setStreet NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(QString mainCellPhone READ mainCellPhone WRITE setMainCellPhone NOTIFY changed)
    // The picked place and the picks' shown texts, and the option lists that follow the picks.
    Q_PROPERTY(QString countryText READ countryText NOTIFY changed)
    Q_PROPERTY(QString cityText READ cityText NOTIFY changed)
    Q_PROPERTY(QString currencyText READ currencyText NOTIFY changed)
    Q_PROPERTY(QString actTypeText READ actTypeText NOTIFY changed)
    Q_PROPERTY(QString scenarioText READ scenarioText NOTIFY changed)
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
    forms::ActForm *form() { return &m_form; }
    FormHelper *fields() { return &m_fields; }
    QString districtOther() const;
    void setDistrictOther(const QString &text);
    QString street() const;
    void setStreet(const QString &text);
    QString email() const;
    void setEmail(const QString &text);
    QString mainCellPhone() const;
    void setMainCellPhone(const QString &text);
    QString countryText() const;
    QString cityText() const;
    QString currencyText() const;
    QString actTypeText() const;
    QString scenarioText() const;
    bool isEnabled() const { return m_isEnabled; }
    void setIsEnabled(bool enabled);

    // New empty builders for a customer-and-supplier, as each opening of the form starts.
    void newBuilders();
    QCoro::Task<> init();
    QCoro::Task<> setRequiredFields(QString searchText);
    QCoro::Task<> fetchAndSetAct(std::optional<std::string> taxNumber);
    QCoro::Task<std::optional<api::ActDto>> checkIfVknTcknExists(std::optional<std::string> number);
    void applyScenarioFlags();
    void setScenarioFromDefinitions();
    void clearReceiverFields();
    void setAbroadCustomer();
    void setCommunityCompany();

    // The quick receiver form (OutgoingInvoiceQuickReceiver.cpp): opened with the receiver
    // search text, it creates the act with its invoice and delivery address and, from the
    // invoice form, selects it as receiver.
    QCoro::Task<> openForm(QString searchText);
    // The same form for an invoice from a schema: the new act is not selected; once it and
    // its delivery address exist, the page closes and `created` gets its tax number, unless
    // `schemaForm` is gone by then.
    QCoro::Task<> openForSchema(QString searchText, QObject *schemaForm,
                                std::function<QCoro::Task<>(QString taxNumber)> created);
    // One save at a time: a second one while the first runs sends nothing. A number the form
    // has not checked is checked first, as leaving its field does, and the required rules then
    // run on what the check left. A tax number's check begun as the save is pressed ends with
    // the save.
    QCoro::Task<> addAct(bool forInvoiceForm = true);
    // `page` is the form's, `sheet` the act search sheet the form was opened from, if any: the
    // save leaves those and nothing else.
    QCoro::Task<> createActDeliveryAddressAndContact(std::optional<std::string> actId,
                                                     bool forInvoiceForm, bool contactLeftOut,
                                                     ActionPage page, ActionModal sheet);
    // A country clears the city, loads the country's cities and takes the first one.
    QCoro::Task<> onCountrySelect(std::optional<api::CountryModel> country);
    void onCitySelect(std::optional<api::CityModelWithDistricts> city);
    void onScenarioSelect(std::optional<api::InvoiceScenarios> scenario);
    Q_INVOKABLE QStringList countryTexts() const;
    QStringList cityTexts() const;
    Q_INVOKABLE QStringList currencyTexts() const;
    Q_INVOKABLE QStringList actTypeTexts() const;
    QStringList scenarioTexts() const;
    Q_INVOKABLE bool hasSeveralCountries() const;
    Q_INVOKABLE void lookUp(const QString &taxNumber);
    // The tax-number field is left: its number is looked up unless it was already.
    Q_INVOKABLE void leaveTaxNumber();
    Q_INVOKABLE void clearTaxNumber();
    Q_INVOKABLE void pickCountry(int index);
    Q_INVOKABLE void pickCity(int index);
    Q_INVOKABLE void pickCurrency(int index);
    Q_INVOKABLE void pickActType(int index);
    Q_INVOKABLE void pickScenario(int index);
    // The save button: the act is saved as addAct says, and failures are shown.
    Q_INVOKABLE void save();

    QString toString() const;

signals:
    void isEnabledChanged();
    void changed();

private:
    QCoro::Task<> saveAct(bool forInvoiceForm, ActionPage page, ActionModal sheet);
    // Whether a tax number's check begun with `saves` saves made, on `page`, goes no further: a
    // save began since or runs, the form's act is made, or the page is gone.
    bool checkEnded(std::uint64_t saves, const ActionPage &page, bool onPage) const;
    // "Evet" on an existing act: the form's page goes (the page the check began on when the form
    // was not opened through openForm), never the invoice form under it.
    QCoro::Task<> takeExistingAct(std::string taxNumber, ActionPage checkPage);
    // "Hayır": the definitions load again, and the number counts as checked.
    QCoro::Task<> startOver(LookupFill::Check check);
    // The check of a number on `page`: an act the company has under it is offered, else the
    // registry fills the form for it, and the number counts as checked; `ended` says when the
    // check goes no further, as does a number changed since.
    QCoro::Task<> checkNumber(std::string number, ActionPage page, std::function<bool()> ended);
    void offerExistingAct(const LookupFill::Check &check, const api::ActDto &existing,
                          const ActionPage &page);
    // What the registry found for the checked number goes in where the user typed nothing.
    void fillFromTaxPayer(const LookupFill::Check &check);
    // The values a look-up fills, as the form holds them, and back.
    LookupValues lookupValues();
    void showLookupValues(const LookupValues &values);
    // Whether the save may go on with the number the form holds: true for a number checked,
    // also one the save checks now and that check leaves in the form; false when the check
    // offered an act, failed or ended.
    QCoro::Task<bool> checkedForSave(ActionPage page);
    // The required rules of the page's fields and of the act; a missing field is said.
    bool requiredFieldsFilled();
    // Shows the act builder in the form (the names are the contact's); the form's edits go back
    // into the act, its names only for an 11-digit number and always into the contact.
    void showBuilder();
    enum class Edited { Other, Name, Surname };
    void takeFormEdit(Edited edited);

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
    forms::ActForm m_form;
    FormHelper m_fields;
    bool m_showingBuilder = false;
    // The country as its pick shows it, until the next opening.
    QString m_countryText;
    bool m_isEnabled = false;
    // Set while the form serves an invoice from a schema.
    QPointer<QObject> m_schemaForm;
    std::function<QCoro::Task<>(QString taxNumber)> m_createdForSchema;
    // The act a save created, so that a retry after its delivery address failed sends only that.
    std::optional<std::string> m_createdActId;
    // What the tax number's look-ups put in, and the number the form's check shows.
    LookupFill m_fill;
    bool m_saving = false;
    // Counts the saves begun.
    std::uint64_t m_saves = 0;
    // The form's page, once the opening has pushed it.
    std::optional<ActionPage> m_page;
    // The dialog offering the act the company has under a number, and that number.
    QPointer<ModalRoute> m_offer;
    std::string m_offeredNumber;
};

} // namespace brantel
