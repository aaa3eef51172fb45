/*
 * Keeps the document-number templates of one selected company for a list page and a form page, and
 * runs the calls behind them. Opening the list sets the company and empties the rows; a separate
 * read fills them. Opening the form resets the draft and, for an edit, reads the company's
 * templates again and copies the wanted one in; submitting then updates or adds, depending on
 * whether an update target is held. Writes change the local rows or leave that to the reload that
 * follows them. While a read waits, the user can move to another company or form, so its answer is
 * checked against the current one before use.
 */
#include "features/company/CompanyDocTemplateViewModel.h"

#include "api/records/company/CompanyDocNoTemplateUpdateDefaultDto.h"
#include "api/records/company/CompanyDocNoTemplateUpdateDto.h"
#include "api/rest/CompanyInvoiceTemplateApi.h"
#include "features/company/CompanyRowMenus.h"
#include "features/company/CompanyStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Logger.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/FormSaveGate.h"
#include "shell/MessageStore.h"
#include "shell/OpeningRead.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QVariantMap>

namespace brantel {

namespace {

// Both paths have to equal the ones registerCompanyFeature gives the registry; the list path is
// also compared with the current route before a push.
const QString companyDocTemplateListRoute = QStringLiteral("/company-doc-template-list");
const QString companyDocTemplateFormRoute = QStringLiteral("/company-doc-template-form");

// The order here is the order templateTypes offers, and templateTypeOf accepts nothing outside it.
// A new type needs an entry here and a case in docNoTemplateTypeLabel.
constexpr api::DocNoTemplateTypes allTypes[] = {
    api::DocNoTemplateTypes::PaperInvoice,    api::DocNoTemplateTypes::EInvoice,
    api::DocNoTemplateTypes::EArchiveInvoice, api::DocNoTemplateTypes::EDespatch,
    api::DocNoTemplateTypes::PaperDespatch,
};

// Turns a value from QML back into a type by comparing its number with each entry of allTypes, so
// an unknown number gives no type instead of an enum value that does not exist.
std::optional<api::DocNoTemplateTypes> templateTypeOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    // A value that is not a number, such as the text "abc", leaves ok false and falls through to
    // no type.
    const qint64 wire = value.toLongLong(&ok);
    for (auto type : allTypes)
        if (ok && qint64(type) == wire)
            return type;
    return std::nullopt;
}

// Flattens a template into the roles a list row reads. A missing counter reads as 0 and a missing
// default flag as false, and the menu is worked out here, so it is renewed only when the rows are.
QVariantMap displayRow(const api::CompanyDocNoTemplateDto &docTemplate)
{
    return {
        {"id", textOr(docTemplate.id())},
        {"name", textOr(docTemplate.name())},
        {"docNoPrefix", textOr(docTemplate.docNoPrefix())},
        {"docNoCounter", qint64(docTemplate.docNoCounter().value_or(0))},
        {"isDefault", docTemplate.isDefault().value_or(false)},
        {"menu", menuVariant(companyDocTemplateRowMenuEntries(docTemplate))},
    };
}

} // namespace

// The labels are fixed texts returned as they stand; no translation lookup happens here.
QString docNoTemplateTypeLabel(std::optional<api::DocNoTemplateTypes> type)
{
    if (!type)
        return {};
    switch (*type) {
    case api::DocNoTemplateTypes::PaperInvoice:
        return QStringLiteral("KAGITFATURA");
    case api::DocNoTemplateTypes::EInvoice:
        return QStringLiteral("EFATURA");
    case api::DocNoTemplateTypes::EArchiveInvoice:
        return QStringLiteral("EARSIVFATURA");
    case api::DocNoTemplateTypes::EDespatch:
        return QStringLiteral("EIRSALIYE");
    case api::DocNoTemplateTypes::PaperDespatch:
        return QStringLiteral("IRSALIYE");
    }
    // Reached only by a number outside the enum's cases. The switch has no default, so a compiler
    // can warn when a new type lacks its label.
    return {};
}

CompanyDocTemplateViewModel::CompanyDocTemplateViewModel(ApiClient &api, MessageStore &messages,
                                                         ModalStack &modals, Navigator &navigator,
                                                         const CompanyStore &companies,
                                                         QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
{
    // Ties the form to m_builder itself, which is why later drafts are assigned into that same
    // member.
    writeEditsInto(m_form, m_builder);
    // Setting the prefix from inside its own change signal ends after one extra round: "abc" is
    // set to "ABC", and if that signals again, the text already equals its upper-case form and
    // nothing more is set.
    connect(&m_form, &forms::DocNoTemplateForm::docNoPrefixChanged, this, [this] {
        const QString upper = m_form.docNoPrefix().toUpper();
        if (upper != m_form.docNoPrefix())
            m_form.setDocNoPrefix(upper);
    });
}

CompanyDocTemplateViewModel::~CompanyDocTemplateViewModel() = default;

QString CompanyDocTemplateViewModel::selectedCompanyName() const
{
    return m_selectedCompany ? textOr(m_selectedCompany->name()) : QString();
}

QVariantList CompanyDocTemplateViewModel::templateTypes()
{
    // The value is the type's number as qint64, the same form templateTypeOf compares with, so a
    // choice made from this list can be turned back into its label.
    QVariantList items;
    for (auto type : allTypes)
        items.append(
            QVariantMap {{"value", qint64(type)}, {"label", docNoTemplateTypeLabel(type)}});
    return items;
}

void CompanyDocTemplateViewModel::forgetCompanyData()
{
    // Comes first so that a save still under way belongs to an earlier opening and no longer to
    // the form.
    m_saving.reopen();
    m_builder = api::CompanyDocNoTemplateCreateDtoBuilder();
    m_updateDto = std::nullopt;
    emit updateTargetChanged();
    // Without a selected company, a list answer that arrives later is dropped by
    // getCompanyDocTemplates.
    m_selectedCompany = std::nullopt;
    emit selectedCompanyChanged();
    setList({});
}

// The one place that assigns m_list. Going through it keeps the typed list and the rows shown in
// the same order and content.
void CompanyDocTemplateViewModel::setList(api::List<api::CompanyDocNoTemplateDto> list)
{
    m_list = std::move(list);
    QVariantList rows;
    for (const auto &docTemplate : m_list)
        rows.append(displayRow(docTemplate));
    m_rows.setRows(rows);
    // Sent last, so a listener finds both the list and the rows already replaced.
    emit listChanged();
}

// Puts a new draft in place and shows it in the form. Callers set or clear m_updateDto before
// calling, because the signal sent here also tells the pages whether the form is adding or
// changing.
void CompanyDocTemplateViewModel::replaceBuilder(api::CompanyDocNoTemplateCreateDtoBuilder builder)
{
    m_builder = std::move(builder);
    // Loads after the assignment; the other way round the form would show the former draft.
    m_form.load(m_builder);
    emit updateTargetChanged();
}

std::optional<api::CompanyDocNoTemplateDto>
CompanyDocTemplateViewModel::templateOf(const QString &id) const
{
    // A template without an id equals no text and is therefore never found.
    const std::string wanted = id.toStdString();
    for (const auto &docTemplate : m_list)
        if (docTemplate.id() == wanted)
            return docTemplate;
    return std::nullopt;
}

void CompanyDocTemplateViewModel::openCompanyDocNoTemplateList(api::CompanyWithRolesDto company)
{
    m_selectedCompany = std::move(company);
    emit selectedCompanyChanged();
    // Empties the rows before the page shows, so those of the company looked at before do not
    // appear under the new name.
    setList({});
    // When the list page is already on top it only changes company; a second push would stack the
    // same page twice.
    if (m_navigator.currentRoute() != companyDocTemplateListRoute)
        m_navigator.pushNamed(companyDocTemplateListRoute);
}

QCoro::Task<> CompanyDocTemplateViewModel::getCompanyDocTemplates()
{
    if (!m_selectedCompany)
        co_return;
    // Copied before the wait, because m_selectedCompany can be replaced meanwhile and the answer
    // has to be compared with the company it was asked for.
    const std::optional<std::string> companyId = m_selectedCompany->id();
    QPointer<CompanyDocTemplateViewModel> self(this);
    const auto answer = co_await withLoading(
        m_api.group<CompanyInvoiceTemplateApi>().getCompanyInvoiceTemplates(companyId));
    // A late answer for a company that is no longer shown is dropped.
    if (!self || !m_selectedCompany || m_selectedCompany->id() != companyId)
        co_return;
    // An answer without data or without items counts as an empty list and clears the rows.
    const auto &items = answer.data ? answer.data->items() : std::nullopt;
    setList(items.value_or(api::List<api::CompanyDocNoTemplateDto>()));
}

QCoro::Task<>
CompanyDocTemplateViewModel::openFormForCompanyDocTemplate(api::CompanyWithRolesDto company,
                                                           std::optional<std::string> id)
{
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    // The target is cleared before the empty draft goes in, so the form starts as an add and
    // becomes an edit only once the template has been found.
    m_updateDto = std::nullopt;
    replaceBuilder(api::CompanyDocNoTemplateCreateDtoBuilder());
    m_selectedCompany = std::move(company);
    emit selectedCompanyChanged();
    // What is read for this opening lands only in it: once another form is opened, or the user
    // has left the list it opens from, its answer goes nowhere and no form opens.
    const ActionPage page(m_navigator);
    // The opening is taken after the reopen above and so stands for this form. The self pointer is
    // tested first, since the object may be gone by the time the answer comes.
    const auto stands
        = [self = QPointer<CompanyDocTemplateViewModel>(this), opening = m_saving.opening(), page] {
              return self && opening.isCurrent() && page.isOnTop();
          };
    if (id) {
        const auto answer = co_await readOfOpening(
            stands,
            withLoading(m_api.group<CompanyInvoiceTemplateApi>().getCompanyInvoiceTemplates(
                m_selectedCompany->id())));
        // Checked before a member is touched again; from here to the end nothing waits, so the
        // result holds for the steps below.
        if (!stands())
            co_return;
        const auto &items = answer.data ? answer.data->items() : std::nullopt;
        if (items && !items->empty()) {
            std::optional<api::CompanyDocNoTemplateDto> found;
            for (const auto &docTemplate : *items)
                if (docTemplate.id() == id) {
                    found = docTemplate;
                    break;
                }
            // The form never opens on another template than the one asked for.
            if (!found) {
                logError(QStringLiteral("document-number template %1 not among the company's")
                             .arg(QString::fromStdString(*id)));
                m_messages.showError(KitLocale::translate(QStringLiteral("no_data_found")));
                // Ends before the push, with the draft empty and no update target set.
                co_return;
            }
            // Takes over only what the create builder carries. The template's id is not among
            // these fields; it stays in m_updateDto, from where saveCompanyDocTemplate reads it.
            api::CompanyDocNoTemplateCreateDtoBuilder builder;
            builder.setDocNoPrefix(found->docNoPrefix())
                .setType(found->type())
                .setDescription(found->description())
                .setDocNotes(found->docNotes())
                .setName(found->name())
                .setCompanyId(found->companyId());
            // Set before replaceBuilder, whose signal makes the pages read
            // companyDocTemplateIsUpdate again.
            m_updateDto = found;
            replaceBuilder(std::move(builder));
        }
    }
    if (page.isOnTop())
        m_navigator.pushNamed(companyDocTemplateFormRoute);
}

void CompanyDocTemplateViewModel::submitForCompanyDocTemplate()
{
    if (companyDocTemplateIsUpdate())
        runAction(m_messages, saveCompanyDocTemplate());
    else
        runAction(m_messages, addCompanyDocTemplate());
}

QCoro::Task<> CompanyDocTemplateViewModel::addCompanyDocTemplate()
{
    if (!m_selectedCompany)
        co_return;
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    // A fresh draft has no company, so it is filled in here, just before the build.
    m_builder.setCompanyId(m_selectedCompany->id());
    const ActionPage page(m_navigator);
    QPointer<CompanyDocTemplateViewModel> self(this);
    co_await accepted(
        m_api.group<CompanyInvoiceTemplateApi>().createCompanyInvoiceTemplate(m_builder.build()));
    // The wait may outlast the object; past this point the gate, the messages and the list are
    // used again.
    if (!self)
        co_return;
    // The read after the write runs outside the gate; a form opened since is told nothing.
    saving.release();
    page.leave();
    if (saving.ownsForm())
        m_messages.showSuccess(
            KitLocale::translate(QStringLiteral("company_doc_template_add_success")));
    co_await refreshAfterWrite(m_messages, getCompanyDocTemplates());
}

QCoro::Task<> CompanyDocTemplateViewModel::saveCompanyDocTemplate()
{
    if (!m_updateDto)
        co_return;
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    // Built once before the wait, so edits typed while the call runs change neither what is sent
    // nor the row written back afterwards.
    const api::CompanyDocNoTemplateCreateDto fields = m_builder.build();
    api::CompanyDocNoTemplateUpdateDtoBuilder body;
    body.setDocNoPrefix(fields.docNoPrefix())
        .setType(fields.type())
        .setDescription(fields.description())
        .setDocNotes(fields.docNotes())
        .setName(fields.name())
        .setCompanyId(fields.companyId())
        .setId(m_updateDto->id());
    const api::CompanyDocNoTemplateUpdateDto sent = body.build();
    const ActionPage page(m_navigator);
    QPointer<CompanyDocTemplateViewModel> self(this);
    co_await accepted(m_api.group<CompanyInvoiceTemplateApi>().updateCompanyInvoiceTemplate(sent));
    if (!self)
        co_return;
    saving.release();
    // The row reads as saved at once, whatever the reload after it brings.
    std::vector<api::CompanyDocNoTemplateDto> rows;
    // Rebuilds the list in its old order. The saved row starts from the listed one, so fields the
    // form does not edit, such as the counter and the default flag, keep their values.
    for (const auto &listed : m_list) {
        rows.push_back(listed.id() != sent.id() ? listed
                                                : listed.toBuilder()
                                                      .setDocNoPrefix(sent.docNoPrefix())
                                                      .setType(sent.type())
                                                      .setDescription(sent.description())
                                                      .setDocNotes(sent.docNotes())
                                                      .setName(sent.name())
                                                      .build());
    }
    setList(api::List<api::CompanyDocNoTemplateDto>(std::move(rows)));
    page.leave();
    if (saving.ownsForm())
        m_messages.showSuccess(
            KitLocale::translate(QStringLiteral("company_doc_template_update_success")));
    co_await refreshAfterWrite(m_messages, getCompanyDocTemplates());
}

QCoro::Task<> CompanyDocTemplateViewModel::setDefault(api::CompanyDocNoTemplateDto docTemplate)
{
    api::CompanyDocNoTemplateUpdateDefaultDtoBuilder body;
    body.setId(docTemplate.id()).setCompanyId(docTemplate.companyId());
    co_await accepted(withLoading(
        m_api.group<CompanyInvoiceTemplateApi>().setDefaultDocNoTemplate(body.build())));
    // The template reads as its type's default at once, and the one it replaces no more.
    std::vector<api::CompanyDocNoTemplateDto> rows;
    // With two e-invoice templates A (default) and B and a paper one C, choosing B sets B to true
    // and A to false, while C is copied unchanged.
    for (const auto &listed : m_list) {
        const bool chosen = listed.id() == docTemplate.id();
        // Takes in all other rows of the same type, whether or not they were the default; setting
        // false again changes nothing.
        const bool replaced = !chosen && listed.type() == docTemplate.type();
        rows.push_back(chosen || replaced ? listed.toBuilder().setIsDefault(chosen).build()
                                          : listed);
    }
    setList(api::List<api::CompanyDocNoTemplateDto>(std::move(rows)));
    m_messages.showSuccess(
        KitLocale::translate(QStringLiteral("company_doc_template_set_default_success")));
    co_await refreshAfterWrite(m_messages, getCompanyDocTemplates());
}

QCoro::Task<> CompanyDocTemplateViewModel::deleteCompanyDocTemplate(std::string id)
{
    // Taken before the wait and closed only after the row has left the list.
    const ActionModal sheet(m_modals);
    co_await accepted(
        withLoading(m_api.group<CompanyInvoiceTemplateApi>().deleteCompanyInvoiceTemplate(id)));
    // Deleted: the row leaves the list at once, also when the reload fails.
    std::vector<api::CompanyDocNoTemplateDto> rows;
    // A row without an id differs from any id and stays.
    for (const auto &listed : m_list)
        if (listed.id() != id)
            rows.push_back(listed);
    setList(api::List<api::CompanyDocNoTemplateDto>(std::move(rows)));
    sheet.close();
    m_messages.showSuccess(
        KitLocale::translate(QStringLiteral("company_doc_template_delete_success")));
    // Started without waiting, unlike after the other writes, so the delete finishes without the
    // reload and a row action is not held up by it.
    runAction(m_messages, refreshAfterWrite(m_messages, getCompanyDocTemplates()));
}

QString CompanyDocTemplateViewModel::typeLabel(const QVariant &value)
{
    return docNoTemplateTypeLabel(templateTypeOf(value));
}

void CompanyDocTemplateViewModel::openListForCompany(const QString &companyId)
{
    // Compares with the companies the store holds at this moment and stops at the first match.
    for (const auto &company : m_companies.companies())
        if (company.id() == companyId.toStdString()) {
            openCompanyDocNoTemplateList(company);
            return;
        }
}

void CompanyDocTemplateViewModel::reload()
{
    runAction(m_messages, getCompanyDocTemplates());
}

void CompanyDocTemplateViewModel::openAddForm()
{
    if (m_selectedCompany)
        runAction(m_messages, openFormForCompanyDocTemplate(*m_selectedCompany));
}

void CompanyDocTemplateViewModel::openEditForm(const QString &id)
{
    // An empty text passed on would still be a filled optional and take the edit branch, so it is
    // turned away here.
    if (id.isEmpty() || !m_selectedCompany)
        return;
    closeTopModal(m_modals);
    // The company goes in by value, because the coroutine assigns m_selectedCompany and must not
    // read from the member it replaces.
    runAction(m_messages, openFormForCompanyDocTemplate(*m_selectedCompany, id.toStdString()));
}

void CompanyDocTemplateViewModel::confirmDelete(const QString &id)
{
    if (id.isEmpty())
        return;
    // The dialog can be answered much later, so its callback holds a guarded pointer and its own
    // copy of the id.
    QPointer<CompanyDocTemplateViewModel> self(this);
    m_modals.showAreYouSureDialog([self, id = id.toStdString()] {
        if (self)
            runOnce(self->m_rowAction, self->m_messages,
                    [self, id] { return self->deleteCompanyDocTemplate(id); });
    });
}

void CompanyDocTemplateViewModel::makeDefault(const QString &id)
{
    // Looks up the whole record, since setDefault needs the template's company and type besides
    // its id. An id no longer listed ends here and leaves the sheet open.
    const std::optional<api::CompanyDocNoTemplateDto> docTemplate = templateOf(id);
    if (!docTemplate)
        return;
    closeTopModal(m_modals);
    // Uses the same gate as the delete, and its own copy of the record, which a reload of the list
    // cannot change.
    runOnce(m_rowAction, m_messages, [this, chosen = *docTemplate] { return setDefault(chosen); });
}

QString CompanyDocTemplateViewModel::toString() const
{
    QStringList rows;
    for (const auto &docTemplate : m_list)
        rows << QString::fromStdString(docTemplate.toString());
    // The builder is given by its type name only, so the draft's contents do not appear in this
    // text.
    return storeTextForm({
        {"selectedCompany", recordTextForm(m_selectedCompany)},
        {"companyDocTemplateList", QStringLiteral("[") + rows.join(u", ") + QStringLiteral("]")},
        {"companyDocTemplateBuilder", QStringLiteral("CompanyDocNoTemplateCreateDtoBuilder")},
        {"companyDocTemplateUpdateDto", recordTextForm(m_updateDto)},
        {"companyDocTemplateIsUpdate", textFormOf(companyDocTemplateIsUpdate())},
    });
}

} // namespace brantel
