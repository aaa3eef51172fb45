#pragma once

#include "api/records/company/CompanyAddressDto.h"
#include "api/records/company/CompanyCreateDto.h"
#include "api/records/company/CompanyDto.h"
#include "api/records/company/CompanyImageTypes.h"
#include "api/records/company/CompanyUpdateDto.h"
#include "api/records/company/CompanyWithRolesDto.h"
#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/ContactInfoBaseDto.h"
#include "features/company/AddressContactEditor.h"
#include "forms/company/CompanyDetailsForm.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"

#include <QByteArray>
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

class ApiClient;
class AppSettingsStore;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;
class Navigator;

// The companies page's rows and the company form: creating a company with its first address
// and contact, changing a stored one, and the stored company's logo and signature.
class CompanyViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY updateTargetChanged)
    Q_PROPERTY(bool canLookUpTaxPayer READ canLookUpTaxPayer CONSTANT)
    Q_PROPERTY(bool partnerCodeLocked READ partnerCodeLocked NOTIFY updateTargetChanged)
    Q_PROPERTY(brantel::AddressContactEditor *editor READ editor CONSTANT)
    // The company's own fields, bound both ways by the page; every edit goes into the builder.
    Q_PROPERTY(brantel::forms::CompanyDetailsForm *form READ form CONSTANT)
    Q_PROPERTY(QString companyLogo READ companyLogo NOTIFY imagesChanged)
    Q_PROPERTY(QString companySign READ companySign NOTIFY imagesChanged)
    Q_PROPERTY(QVariantList currencies READ currencies NOTIFY currenciesChanged)
    Q_PROPERTY(QVariantList companyRows READ companyRows NOTIFY companyRowsChanged)
public:
    CompanyViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                     Navigator &navigator, CompanyStore &companies, DefinitionStore &definitions,
                     AppSettingsStore &settings, QObject *parent = nullptr);
    ~CompanyViewModel() override;

    api::CompanyCreateDtoBuilder &companyBuilder() { return m_companyBuilder; }
    api::AddressBaseDtoBuilder &addressBuilder() { return m_addressBuilder; }
    api::ContactInfoBaseDtoBuilder &contactBuilder() { return m_contactBuilder; }
    const std::optional<api::CompanyDto> &updateCompany() const { return m_updateCompany; }
    const std::optional<api::CompanyAddressDto> &updateAddress() const { return m_updateAddress; }
    QString companyLogo() const { return m_companyLogo; }
    QString companySign() const { return m_companySign; }
    bool isUpdateMode() const { return m_updateCompany.has_value(); }
    QByteArray selectedLogoImageBytes() const;
    QByteArray selectedSignImageBytes() const;
    bool partnerCodeLocked() const;
    AddressContactEditor *editor() { return &m_editor; }
    forms::CompanyDetailsForm *form() { return &m_form; }
    QVariantList currencies() const;
    // The user's companies as the page lists them: id, name, vknTckn, the signed-in user's
    // roleName and whether that role may open the users page.
    QVariantList companyRows() const;

    QCoro::Task<> openCompanyForm(std::optional<std::string> companyId = std::nullopt);
    // Starts the currencies, the countries and the cities of country 1 without waiting.
    void init();
    // The form page was built. Reached by its route alone (home's card for a user without a
    // company pushes it), it opens as openCompanyForm opens a new company: an empty create
    // form with its pickers' lists loading, so that it can be saved.
    Q_INVOKABLE void formPageShown();
    // Starts the create or the update without waiting; a failure is shown.
    Q_INVOKABLE void submitForm();
    QCoro::Task<> addCompany();
    QCoro::Task<> saveCompany();

    QCoro::Task<> getCompanyImageAndLogo(std::string companyId);
    QCoro::Task<> pickImage(api::CompanyImageTypes type);
    // The picture at 175 pixels wide, as PNG; fails when the bytes are no readable image.
    static QCoro::Task<QByteArray> resizeImage(QByteArray bytes);
    QCoro::Task<> setCompanyImageAndLogo(std::string companyId, QString base64,
                                         api::CompanyImageTypes type);
    QCoro::Task<> deleteCompanyImageOrLogo(api::CompanyImageTypes type);

    // A partner code as the form keeps it: upper case, without blanks, six characters at most.
    Q_INVOKABLE static QString partnerCodeOf(const QString &typed);

    // The pages' actions, started without waiting; failures are shown.
    Q_INVOKABLE void openCreateForm();
    // Opens the form on that company once its row's sheet has gone.
    Q_INVOKABLE void openEditForm(const QString &companyId);
    Q_INVOKABLE void refreshCompanies();
    Q_INVOKABLE void pickLogo() { startPick(api::CompanyImageTypes::InvoiceLogo); }
    Q_INVOKABLE void pickSign() { startPick(api::CompanyImageTypes::InvoiceSignature); }
    // Asks first, then deletes.
    Q_INVOKABLE void confirmDeleteLogo() { confirmDelete(api::CompanyImageTypes::InvoiceLogo); }
    Q_INVOKABLE void confirmDeleteSign()
    {
        confirmDelete(api::CompanyImageTypes::InvoiceSignature);
    }

    QString toString() const;

    // A tax-number lookup was handed in (the act feature does).
    bool canLookUpTaxPayer() const;
    // Clears the owner's name, surname and the tax office, looks the typed number up and fills
    // the form from the answer (numbers shorter than 10 characters look nothing up).
    QCoro::Task<> lookUpTaxPayer();
    Q_INVOKABLE void startTaxPayerLookup();

    // The session ends: the company edited, its images and the form's draft go.
    void forgetCompanyData();

signals:
    void updateTargetChanged();
    void imagesChanged();
    void currenciesChanged();
    void companyRowsChanged();

private:
    void replaceBuilders();
    // openEditForm's wait for the sheet to go, then the opening.
    QCoro::Task<> openEditFormAfterSheet(std::string companyId);
    // Whether what this opening of the form reads from now on still answers for it: no other
    // opening came since, and the page it opens from is still on top.
    std::function<bool()> readsOfThisOpening();
    // Create mode from scratch, its lists loading.
    void startEmptyForm();
    // Shows the company builder in the form, with the per-company default currency when it
    // holds none.
    void showBuilder();
    // The form shows what a tax-number lookup cleared or filled; the owner is the contact's.
    void showTaxPayerFill();
    // The id of the company being edited; empty in create mode.
    std::string editedCompanyId() const;
    void setImage(api::CompanyImageTypes type, QString base64);
    void startPick(api::CompanyImageTypes type);
    // The companies list's row of the company an update was sent for, with its fields.
    api::CompanyWithRolesDto updatedRow(const api::CompanyUpdateDto &sent) const;
    void confirmDelete(api::CompanyImageTypes type);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    CompanyStore &m_companies;
    DefinitionStore &m_definitions;
    AppSettingsStore &m_settings;
    api::CompanyCreateDtoBuilder m_companyBuilder;
    api::AddressBaseDtoBuilder m_addressBuilder;
    api::ContactInfoBaseDtoBuilder m_contactBuilder;
    std::optional<api::CompanyDto> m_updateCompany;
    std::optional<api::CompanyAddressDto> m_updateAddress;
    QString m_companyLogo;
    QString m_companySign;
    // Its edits go into the company builder; in create mode the owner's name, e-mail and phone
    // also go into the contact.
    forms::CompanyDetailsForm m_form;
    bool m_showingBuilder = false;
    // openCompanyForm has prepared the form and its loads for the page it pushes.
    bool m_formPrepared = false;
    // A save of this opening is on its way; a second press sends nothing more.
    FormSaveGate m_saving;
    // One picture write of this opening at a time, the upload and the delete alike.
    FormSaveGate m_imageWriting;
    AddressContactEditor m_editor;
};

} // namespace brantel
