#pragma once

#include "api/records/company/CompanyDocNoTemplateCreateDto.h"
#include "api/records/company/CompanyDocNoTemplateDto.h"
#include "api/records/company/CompanyWithRolesDto.h"
#include "api/records/company/DocNoTemplateTypes.h"
#include "api/serialization/List.h"
#include "forms/company/DocNoTemplateForm.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;
class ModalStack;
class Navigator;

// The label of a template type as the form and lists show it; the empty text for none.
QString docNoTemplateTypeLabel(std::optional<api::DocNoTemplateTypes> type);

// A company's document-number templates: the list page's rows, the form's builder, and adding,
// changing, deleting a template and making one the default.
class CompanyDocTemplateViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString selectedCompanyName READ selectedCompanyName NOTIFY selectedCompanyChanged)
    Q_PROPERTY(
        bool companyDocTemplateIsUpdate READ companyDocTemplateIsUpdate NOTIFY updateTargetChanged)
    Q_PROPERTY(QVariantList templateTypes READ templateTypes CONSTANT)
    // The template's fields, bound both ways by the form page; every edit goes into the builder
    // (the prefix upper-cased, while the box keeps what was typed).
    Q_PROPERTY(brantel::forms::DocNoTemplateForm *form READ form CONSTANT)
public:
    CompanyDocTemplateViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                Navigator &navigator, const CompanyStore &companies,
                                QObject *parent = nullptr);
    ~CompanyDocTemplateViewModel() override;

    const std::optional<api::CompanyWithRolesDto> &selectedCompany() const
    {
        return m_selectedCompany;
    }
    const api::List<api::CompanyDocNoTemplateDto> &companyDocTemplateList() const { return m_list; }
    api::CompanyDocNoTemplateCreateDtoBuilder &companyDocTemplateBuilder() { return m_builder; }
    const std::optional<api::CompanyDocNoTemplateDto> &companyDocTemplateUpdateDto() const
    {
        return m_updateDto;
    }
    bool companyDocTemplateIsUpdate() const { return m_updateDto.has_value(); }
    QString selectedCompanyName() const;
    RecordListModel *rows() { return &m_rows; }
    forms::DocNoTemplateForm *form() { return &m_form; }
    // Each type as { value, label }, in the order the form offers them.
    static QVariantList templateTypes();

    void openCompanyDocNoTemplateList(api::CompanyWithRolesDto company);
    QCoro::Task<> getCompanyDocTemplates();
    QCoro::Task<> openFormForCompanyDocTemplate(api::CompanyWithRolesDto company,
                                                std::optional<std::string> id = std::nullopt);
    // Starts the change in edit mode, else the add, without waiting.
    void submitForCompanyDocTemplate();
    // One save of a form's opening at a time; a later opening's save goes out whatever the one
    // before still waits for.
    QCoro::Task<> addCompanyDocTemplate();
    QCoro::Task<> saveCompanyDocTemplate();
    QCoro::Task<> setDefault(api::CompanyDocNoTemplateDto docTemplate);
    QCoro::Task<> deleteCompanyDocTemplate(std::string id);

    Q_INVOKABLE static QString typeLabel(const QVariant &value);

    // The list of one of the user's companies, by its id (a QML page holds the id); an id
    // not among them opens nothing.
    Q_INVOKABLE void openListForCompany(const QString &companyId);
    // The pages' actions, started without waiting; failures are shown.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void openAddForm();
    // Closes the options sheet, then opens the form on that template.
    Q_INVOKABLE void openEditForm(const QString &id);
    // Asks first, over the options sheet.
    Q_INVOKABLE void confirmDelete(const QString &id);
    // Closes the options sheet, then makes the template the default.
    Q_INVOKABLE void makeDefault(const QString &id);
    Q_INVOKABLE void submit() { submitForCompanyDocTemplate(); }

    QString toString() const;

    // The session ends: the company looked at, its templates and the
    // form's draft go.
    void forgetCompanyData();

signals:
    void selectedCompanyChanged();
    void updateTargetChanged();
    void listChanged();

private:
    void setList(api::List<api::CompanyDocNoTemplateDto> list);
    void replaceBuilder(api::CompanyDocNoTemplateCreateDtoBuilder builder);
    std::optional<api::CompanyDocNoTemplateDto> templateOf(const QString &id) const;

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    std::optional<api::CompanyWithRolesDto> m_selectedCompany;
    api::List<api::CompanyDocNoTemplateDto> m_list;
    api::CompanyDocNoTemplateCreateDtoBuilder m_builder;
    std::optional<api::CompanyDocNoTemplateDto> m_updateDto;
    forms::DocNoTemplateForm m_form;
    RecordListModel m_rows;
    FormSaveGate m_saving;
    ActionGate m_rowAction;
};

} // namespace brantel
