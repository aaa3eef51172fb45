#pragma once

#include "api/records/act/ActCreateDto.h"
#include "api/records/act/ActDto.h"
#include "api/records/act/ActUpdateDto.h"
#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/AddressCreateDto.h"
#include "api/records/framework/ContactInfoBaseCreateDto.h"
#include "api/records/framework/ContactInfoBaseDto.h"
#include "api/records/invoice/InvoiceScenarios.h"
#include "features/acts/LookupFill.h"
#include "features/company/AddressContactEditor.h"
#include "forms/act/ActForm.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

namespace brantel {

class ActAddressViewModel;
class ActionPage;
class ActQueryStore;
class ActStore;
class ApiClient;
class AppSettingsStore;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;
class Navigator;

// An act's update request from its create builder: the shared fields and the additional
// e-mails; the active state is the builder's negated (unset counts as false), and the caller
// overwrites id and isDisabled.
api::ActUpdateDtoBuilder toActUpdateDto(api::ActCreateDtoBuilder &act);

// The fields a create stored for the act `id`, as its update would send them: a retry after a
// failed delivery address compares them with the form's and sends an update for a change.
api::ActUpdateDto createdActFields(api::ActCreateDtoBuilder &act, const std::string &id);
// Sends `now` as the act's update when it differs from `stored`; gives back what is stored then.
// A refusal is shown and passed on.
QCoro::Task<api::ActUpdateDto> updateChangedActFields(ApiClient &api, MessageStore &messages,
                                                      api::ActUpdateDto stored,
                                                      api::ActUpdateDto now);

// Runs `edited` on a change of any of the act form's fields but its names.
void onActFieldsEdited(forms::ActForm &form, QObject *context, std::function<void()> edited);

// The act form: an empty act to create or a loaded act to change, its contact and address
// steps, the tax-number check that fills the identity fields, and saving. Also the act list's
// enable, disable and delete.
// The scenario of a picked value; none for a value that names no scenario.
std::optional<api::InvoiceScenarios> scenarioOf(const QVariant &value);
// The currencies as the form pickers list them: id and name.
QVariantList currencyItems(const DefinitionStore &definitions);

class ActViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY updateActChanged)
    Q_PROPERTY(brantel::AddressContactEditor *editor READ editor CONSTANT)
    Q_PROPERTY(bool manualEntry READ manualEntry NOTIFY formChanged)
    Q_PROPERTY(brantel::forms::ActForm *form READ form CONSTANT)
    Q_PROPERTY(QVariantList currencies READ currencies NOTIFY definitionsChanged)
    Q_PROPERTY(QVariantList scenarios READ scenarios NOTIFY definitionsChanged)
    Q_PROPERTY(QVariantList actTypes READ actTypes CONSTANT)
    Q_PROPERTY(QStringList additionalEmails READ additionalEmails NOTIFY formChanged)
    Q_PROPERTY(bool showOpenAddress READ showOpenAddress NOTIFY formChanged)
public:
    ActViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
                 ActStore &acts, ActQueryStore &query, const CompanyStore &companies,
                 const AppSettingsStore &settings, DefinitionStore &definitions,
                 ActAddressViewModel &addresses, QObject *parent = nullptr);

    api::ActCreateDtoBuilder &actBuilder() { return m_actBuilder; }
    api::AddressBaseDtoBuilder &addressBuilder() { return m_addressBuilder; }
    api::ContactInfoBaseDtoBuilder &contactBuilder() { return m_contactBuilder; }
    const std::optional<api::ActDto> &updateAct() const { return m_updateAct; }
    bool isUpdateMode() const { return m_updateAct.has_value(); }
    AddressContactEditor *editor() { return &m_editor; }
    bool manualEntry() const { return m_manualEntry; }
    forms::ActForm *form() { return &m_form; }
    QVariantList currencies() const;
    QVariantList scenarios() const;
    static QVariantList actTypes();
    QStringList additionalEmails();
    bool showOpenAddress() const;

    QCoro::Task<> init();
    QCoro::Task<> loadAct(std::optional<std::string> id = std::nullopt);
    QCoro::Task<> submit();
    QCoro::Task<> toggleActivePassiveForAct(std::optional<std::string> id);
    QCoro::Task<> deleteAct(std::optional<std::string> id);
    QCoro::Task<> editActFromList(std::optional<std::string> id);
    void prepareAct();
    bool prepareCreate();
    // The tax-number check of the form; `fromButton` is the search button's run.
    QCoro::Task<> actDuplicateCheck(bool fromButton, bool taxNumberFocused = false);

    // The pages' entry points, started without waiting; failures are shown.
    Q_INVOKABLE void openNew();
    Q_INVOKABLE void save();
    Q_INVOKABLE void editFromList(const QString &id);
    Q_INVOKABLE void toggleActive(const QString &id);
    Q_INVOKABLE void confirmDelete(const QString &id);
    // A scenario brings its tax number and flags (export, public body).
    Q_INVOKABLE void pickScenario(const QVariant &value);
    Q_INVOKABLE void clearTaxNumber();
    Q_INVOKABLE void checkTaxNumber(bool fromButton, bool taxNumberFocused);
    Q_INVOKABLE void addEmail(const QString &email);
    Q_INVOKABLE void removeEmail(int index);
    // "TEMELFATURA" and so on, the key of a scenario's caption.
    Q_INVOKABLE static QString scenarioKey(const QVariant &value);
    Q_INVOKABLE static QString actTypeKey(const QVariant &value);
    // Digits of the tax number typed so far (0 when none).
    int taxNumberLength();

    // The company is left: the draft and the act edited go; every form starts so.
    void forgetCompanyData();

signals:
    void updateActChanged();
    void formChanged();
    void definitionsChanged();
    // Form fields to show new values: the form ("act", "contact", "address") and the values by
    // field name; a null value empties the field.
    // The tax-number field gives up the focus, so that its own check runs once.
    void releaseTaxNumberFocus();

private:
    // One save's record as the form held it when the save began: its later steps send it
    // whatever form is open by then.
    struct ActDraft
    {
        api::ActCreateDto act;
        api::AddressBaseDto address;
        api::ContactInfoBaseDto contact;
    };
    ActDraft draftOfForm();
    // The save's steps; `page` is the form page the save began on, left when it is done.
    QCoro::Task<> createNewAct(FormSaveGate::Hold saving, ActionPage page);
    QCoro::Task<> updateExistingAct(FormSaveGate::Hold saving, ActionPage page);
    // A retry of a new act whose delivery address failed: what was corrected in the act goes
    // first, then the delivery address.
    QCoro::Task<> completeNewAct(FormSaveGate::Hold saving, ActionPage page);
    // The rest of a new act's save once the act is made: its delivery address, then the list.
    QCoro::Task<> finishNewAct(FormSaveGate::Hold saving, ActionPage page, ActDraft draft,
                               std::string actId, bool contactLeftOut);
    QCoro::Task<> createDeliveryAddress(std::string actId, bool contactLeftOut, ActDraft draft);
    // loadAct for an opening begun on `page`: the form opens only while that page is on top.
    QCoro::Task<> loadActOver(std::optional<std::string> id, ActionPage page);
    // Shows the builder in the form; the form's edits go back into the builder.
    void showBuilder();
    void takeFormEdit();
    void clearTaxPayerFields();
    // A check of `number` begins: what an earlier fill of another number put in goes.
    LookupFill::Check beginCheck(const std::string &number);
    // The values a look-up fills, as the form holds them, and back.
    LookupValues lookupValues();
    void showLookupValues(const LookupValues &values);
    void applyTaxPayerLookup(const LookupFill::Check &check);
    // Asks whether to edit the act that already has the typed number instead.
    void offerExistingAct(const api::ActDto &existing, LookupFill::Check check);
    // Whether a check begun on that opening for that number still answers for the form.
    bool checkStands(const FormSaveGate::Opening &opening,
                     const std::optional<std::string> &checked);
    void selectDefaultScenario();
    // `found` holds the identity the look-up found; the tax office and the address are added.
    void fillFromTaxPayer(const LookupFill::Check &check, LookupValues found);
    void syncContactNames();
    void setUpdateAct(std::optional<api::ActDto> act);
    std::optional<api::ActDto> listedAct(const std::string &id) const;
    // A contact without both names is left out of the act and its addresses.
    static bool isContactLeftOut(const api::ContactInfoBaseDto &contact);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    ActStore &m_acts;
    ActQueryStore &m_query;
    const CompanyStore &m_companies;
    const AppSettingsStore &m_settings;
    DefinitionStore &m_definitions;
    ActAddressViewModel &m_addresses;
    api::ActCreateDtoBuilder m_actBuilder;
    api::AddressBaseDtoBuilder m_addressBuilder;
    api::ContactInfoBaseDtoBuilder m_contactBuilder;
    std::optional<api::ActDto> m_updateAct;
    AddressContactEditor m_editor;
    bool m_manualEntry = false;
    std::optional<std::string> m_savedTaxNumber;
    // What the tax number's look-ups put in, which the next one may clear.
    LookupFill m_fill;
    forms::ActForm m_form;
    bool m_showingBuilder = false;
    // The act a create made while its delivery address is still due, and its fields as stored.
    std::optional<api::ActDto> m_createdAct;
    std::optional<api::ActUpdateDto> m_createdFields;
    FormSaveGate m_saving;
    ActionGate m_rowAction;
};

} // namespace brantel
